/*
 * Reads the layout records one at a time and writes their coordinates through the pointers in the
 * caller's table, so the vehicles' position variables change as the file is read. The shared runs
 * at the end bind keys to such variables and are offered as spans for those tables. The search
 * does not stop at the first match, so one record can set several elements.
 */
#include "vehicles/comune/file_cabina.h"

#include "platform/file_vb.h"
#include "platform/percorsi.h"
#include "vehicles/e444r/stato_e444r.h"

namespace vardomix {

namespace {

// Letters A…Z to a…z; the keys are plain ASCII, so nothing else needs folding.
std::string minuscolo(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

}  // namespace

bool leggi_file_cabina(const std::string& percorso, tabella_cabina tabella) {
  const std::string nativo = percorso_nativo(percorso);
  if (!esiste_file(nativo)) return false;
  // A layout file has a few dozen lines; a megabyte is far beyond any.
  auto lettore = LettoreCampi::da_file(nativo, size_t(1) << 20);
  // Nothing has been stored yet, so this failure also leaves the positions as they were.
  if (!lettore) return false;
  LettoreCampi& l = *lettore;
  while (!l.fine()) {
    std::string nome;
    int32_t x = 0, y = 0;
    l.leggi(nome);
    if (l.fine()) break;
    l.leggi(x);
    if (l.fine()) break;
    // No end test follows this read, since the last y may be the last field of the file.
    l.leggi(y);
    const std::string trovato = minuscolo(nome);
    for (std::span<const voce_cabina> parte : tabella)
      for (const voce_cabina& v : parte) {
        // The key may stand anywhere in the name, and must be lower case itself or it would never
        // match.
        if (trovato.find(v.chiave) == std::string::npos) continue;
        // A name of 15 characters passes and one of 16 does not; only this key is skipped, the
        // others are still tested.
        if (v.regola == regola_chiave_cabina::nome_breve && nome.size() > 15) continue;
        if (v.regola == regola_chiave_cabina::senza_parallelo && trovato.find("parallelo") != std::string::npos)
          continue;
        *v.x = x;
        if (v.regola != regola_chiave_cabina::solo_x) *v.y = y;
      }
  }
  return true;
}

namespace {

#define P(chiave, punto) voce_cabina{chiave, &(punto).x, &(punto).y}

// The runs are tested where each vehicle lists them, so their keys keep the vehicle's order.
const voce_cabina rs[] = {
    P("rs chiave", posizione_rs_chiave),
    P("rs riconoscimento", posizione_rs_riconoscimento),
    P("rs prericonoscimento", posizione_rs_prericonoscimento),
    P("rs riarmo freno", posizione_rs_riarmo_freno),
    P("rs spia ripetizione accesa", posizione_rs_spia_ripetizione_accesa),
    P("rs spia supero rosso", posizione_rs_spia_supero_rosso),
    P("rs spia ac", posizione_rs_spia_ac),
    P("rs spia 75", posizione_rs_spia_75),
    P("rs spia 120", posizione_rs_spia_120),
    P("rs spia 180", posizione_rs_spia_180),
    P("rs spia 270", posizione_rs_spia_270),
};

const voce_cabina porte[] = {
    P("pulsante apertura porte sx", posizione_pulsante_apertura_porte_sx),
    P("pulsante chiusura porte sx", posizione_pulsante_chiusura_porte_sx),
    P("pulsante apertura porte dx", posizione_pulsante_apertura_porte_dx),
    P("pulsante chiusura porte dx", posizione_pulsante_chiusura_porte_dx),
};

// Short keys match widely: a record named "lancetta orologio" would also set posizione_orologio.
const voce_cabina freni_comandi[] = {
    P("freno continuo", posizione_freno_continuo),
    P("freno moderabile", posizione_freno_moderabile),
    P("orologio", posizione_orologio),
    P("fischio", posizione_fischio),
    P("tromba", posizione_tromba),
    P("sabbiere", posizione_sabbiere),
    P("chiave banco", posizione_chiave_banco),
    P("interruttore cc", posizione_interruttore_cc),
    P("interruttore t1", posizione_interruttore_t1),
    P("interruttore t2", posizione_interruttore_t2),
};

#undef P

}  // namespace

// The spans copy nothing and view the static arrays above; the header's extern declarations give
// these constants external linkage.
const std::span<const voce_cabina> voci_cabina_rs{rs};
const std::span<const voce_cabina> voci_cabina_porte{porte};
const std::span<const voce_cabina> voci_cabina_freni_comandi{freni_comandi};

}  // namespace vardomix
