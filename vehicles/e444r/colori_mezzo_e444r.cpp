/*
 * Reads a vehicle's colour file record by record and writes each colour into the global variable
 * its key points to. The reader is shared: a vehicle passes its path and a list of key tables, and
 * gets back a code that says whether the file was missing, cut short or read to its end. The
 * brake-handle keys are a separate table, published for other desks, and the E.444R adds its own.
 * Only e444r_carica_colori reacts to a missing file, by ending the program.
 */
#include "vehicles/e444r/colori_mezzo_e444r.h"

#include "frame/messaggi.h"
#include "frame/stato_frame.h"
#include "platform/file_vb.h"
#include "platform/percorsi.h"
#include "vehicles/e444r/stato_e444r.h"

namespace vardomix {

int32_t carica_colori_mezzo(const std::string& percorso, tabella_colori_mezzo tabella) {
  // A colour file is a few hundred bytes; anything past a megabyte is not one.
  auto lettore = LettoreCampi::da_file(percorso_nativo(percorso), size_t(1) << 20);
  if (!lettore) return colori_mezzo_mancanti;
  LettoreCampi& l = *lettore;
  while (!l.fine()) {
    std::string chiave;
    l.leggi(chiave);
    int32_t canali[3] = {0, 0, 0};
    for (int k = 0; k < 3; ++k) {
      // Checked before each channel, so a file that ends after the key or after one or two
      // channels is reported as cut, and the incomplete record changes nothing.
      if (l.fine()) return colori_mezzo_troncati;
      l.leggi(canali[k]);
    }
    // The search does not stop at the first match, so a key present in two tables sets both
    // colours. A key repeated in the file overwrites the earlier record.
    for (std::span<const voce_colore_mezzo> parte : tabella)
      for (const voce_colore_mezzo& voce : parte) {
        if (chiave != voce.chiave) continue;
        tipo_colore_strumento& c = *voce.colore;
        // Only the low 8 bits are kept: 300 becomes 44 and 256 becomes 0.
        c.rosso = static_cast<uint8_t>(canali[0] & 255);
        c.verde = static_cast<uint8_t>(canali[1] & 255);
        c.blu = static_cast<uint8_t>(canali[2] & 255);
        // Built from the reduced channels, so it always agrees with them. Red 255, green 128, blue
        // 0 give 255 + 32768 = 33023; the largest value, 16777215, fits easily.
        c.rgb = c.rosso + 256 * c.verde + 65536 * c.blu;
      }
  }
  return colori_mezzo_letti;
}

namespace {

const voce_colore_mezzo colori_freni[] = {
    {"freno moderabile manopola interno", &colore_freno_moderabile_manopola_interno},
    {"freno moderabile manopola bordo", &colore_freno_moderabile_manopola_bordo},
    {"freno moderabile leva bordo", &colore_freno_moderabile_leva_bordo},
    {"freno moderabile leva interno", &colore_freno_moderabile_leva_interno},
    {"freno continuo leva bordo", &colore_freno_continuo_leva_bordo},
    {"freno continuo leva interno", &colore_freno_continuo_leva_interno},
    {"freno continuo manopola bordo", &colore_freno_continuo_manopola_bordo},
    {"freno continuo manopola interno", &colore_freno_continuo_manopola_interno},
};

}  // namespace

// The array is private to this source, and other vehicles reach it through this span. A const at
// namespace scope would be private too; the extern declaration in the header, included above, is
// what makes it visible.
const std::span<const voce_colore_mezzo> voci_colore_freni{colori_freni};

namespace {

// The E.444R's own keys ("à" in code page 1252); the brake handles' follow them.
const voce_colore_mezzo colori_e444r[] = {
    {"tachimetro lancetta", &colore_tachimetro_lancetta},
    {"indicatore tetto velocit\xE0 rs", &colore_indicatore_tetto_velocita_rs},
    {"doppio manometro lancetta barilotto", &colore_doppio_manometro_lancetta_barilotto},
    {"doppio manometro lancetta condotta", &colore_doppio_manometro_lancetta_condotta},
    {"manometro lancetta cilindri freno 1", &colore_manometro_lancetta_cilindri_freno_1},
    {"manometro lancetta cilindri freno 2", &colore_manometro_lancetta_cilindri_freno_2},
    {"manometro lancetta serbatoi principali", &colore_manometro_lancetta_serbatoi_principali},
    {"voltmetro linea lancetta", &colore_voltmetro_linea_lancetta},
    {"amperometro linea lancetta", &colore_amperometro_linea_lancetta},
    {"voltmetro linea digitale", &colore_voltmetro_linea_digitale},
    {"amperometro linea digitale", &colore_amperometro_linea_digitale},
    {"voltmetro batterie lancetta", &colore_voltmetro_batterie_lancetta},
    {"amperometro batterie lancetta", &colore_amperometro_batterie_lancetta},
    {"orologio cifre", &colore_orologio_cifre},
    {"orologio lancetta ore", &colore_orologio_lancetta_ore},
    {"orologio lancetta minuti", &colore_orologio_lancetta_minuti},
    {"orologio lancetta secondi", &colore_orologio_lancetta_secondi},
    {"voltmetro lancetta gs1", &colore_voltmetro_lancetta_gs1},
    {"voltmetro lancetta gs2", &colore_voltmetro_lancetta_gs2},
};

}  // namespace

// A cut file does not stop here: the colours read so far stay applied and the caller receives the
// code.
int32_t e444r_carica_colori() {
  const std::string percorso = percorso_programma + "\\444r\\colori_444r.txt";
  const int32_t esito = carica_colori_mezzo(percorso, {colori_e444r, voci_colore_freni});
  // Without its colour file the desk cannot be drawn: the program ends with the path.
  if (esito == colori_mezzo_mancanti) segnala_errore_fatale("  53\r\nnon trovato il file " + percorso);
  return esito;
}

}  // namespace vardomix
