// The ALe 642's colour and cab layout files: its key tables on the shared vehicle-file readers.
#include "frame/messaggi.h"
#include "frame/stato_frame.h"
#include "frame/testi.h"
#include "vehicles/ale642/banco_ale642.h"
#include "vehicles/ale642/stato_ale642.h"
#include "vehicles/ale642/stato_banco_ale642.h"
#include "vehicles/comune/file_cabina.h"
#include "vehicles/e444r/colori_mezzo_e444r.h"
#include "vehicles/e444r/stato_e444r.h"

namespace vardomix {

namespace {

// The own colour keys, exact case; the brake handles' follow them.
const voce_colore_mezzo colori_ale642[] = {
    {"tachimetro lancetta", &colore_tachimetro_lancetta},
    {"doppio manometro lancetta barilotto", &colore_doppio_manometro_lancetta_barilotto},
    {"doppio manometro lancetta condotta", &colore_doppio_manometro_lancetta_condotta},
    {"manometro lancetta cilindri freno 1", &colore_manometro_lancetta_cilindri_freno_1},
    {"manometro lancetta cilindri freno 2", &colore_manometro_lancetta_cilindri_freno_2},
    {"manometro lancetta serbatoi principali", &colore_manometro_lancetta_serbatoi_principali},
    {"voltmetro linea lancetta", &colore_voltmetro_linea_lancetta},
    {"amperometro totale lancetta", &colore_amperometro_linea_lancetta},
    {"amperometro ramo lancetta", &colore_amperometro_ramo_lancetta},
    {"voltmetro amperometro batterie lancetta", &colore_voltmetro_batterie_lancetta},
    {"orologio cifre", &colore_orologio_cifre},
};

// Goes with the entry for the outside window, whose y pointer is null: that position is a single
// x, which the bitmap loader pairs with a y of 0.
constexpr regola_chiave_cabina solo_x = regola_chiave_cabina::solo_x;
// Needed for "altri comandi", which is also the beginning of the panel's longer keys. Under the
// plain rule a name such as "altri comandi bipolare" would set the panel's own position as well as
// the bipolar switch's.
constexpr regola_chiave_cabina nome_breve = regola_chiave_cabina::nome_breve;

// Stores the addresses of the point's two members, so reading the file writes straight into the
// desk positions. The rule is left out and takes its default; entries that need another rule, or
// whose x and y are separate variables, are written out in full.
#define P(chiave, punto) voce_cabina{chiave, &(punto).x, &(punto).y}
// The same for a position held in parallel x and y arrays; both take the same index, so a lamp's
// two coordinates cannot come from different elements.
#define A(chiave, ax, ay, i) voce_cabina{chiave, &(ax)[i], &(ay)[i]}

// Every key in the order it is tested ("è" in code page 1252); a name containing several keys
// sets each of them.
const voce_cabina cabina_ale642_1[] = {
    voce_cabina{"finestra esterna", &posizione_finestra_esterna, nullptr, solo_x},
    P("tachimetro", posizione_tachimetro),
    P("voltmetro linea", posizione_voltmetro_linea),
    P("amperometro totale", posizione_amperometro_principale),
    P("amperometro ramo", posizione_amperometro_secondario),
    P("voltmetro amperometro batteri", posizione_voltmetro_batterie),
    P("selettore_corrente impostata", posizione_selettore_corrente_avviamento),
    P("doppio manometro", posizione_doppio_manometro),
    P("manometro cilindri", posizione_manometro_cilindri),
    P("manometro serbatoi", posizione_manometro_serbatoi),
};

// The keys are split over four tables so that the shared lists can be tested between them in
// ale642_carica_cabina. Two keys here differ by one letter: "interruttore faro" sets the high
// lights' switch and "interruttore fari" the low lights' one.
const voce_cabina cabina_ale642_2[] = {
    P("interruttore compressori", posizione_interruttore_compressori),
    P("interruttore gs", posizione_interruttore_gs),
    P("interruttore faro", posizione_interruttore_fari_alti),
    P("interruttore fari", posizione_interruttore_fari_bassi),
    P("ir comando chiusura", posizione_ir_comando_chiusura),
    P("ir comando apertura", posizione_ir_comando_apertura),
    P("pulsante prova lampade", posizione_interruttore_prova_lampade),
};

// The left button's variable has no side in its name, while the right one's has "dx"; the bitmap
// loader pairs them the same way, with slots 26 and 28. These two stand in a table of their own
// because they are tested after the shared door keys and before the shared cab-signal ones.
const voce_cabina cabina_ale642_3[] = {
    P("pulsante sx prova blocco porte", posizione_pulsante_prova_blocco_porte),
    P("pulsante dx prova blocco porte", posizione_pulsante_dx_prova_blocco_porte),
};

// The slip and fault lamps use array elements 0 and 1, but the excluded-motor lamps use 1 to 4, so
// those arrays need at least five elements. The keys with "pilota" fill a second set of panel
// positions; as that word stands in the middle, "altri comandi pilota freno a mano" does not
// contain "altri comandi freno a mano" and leaves the first set alone. "selettore corrente di
// avviamento" writes the same point as "selettore_corrente impostata" in the first table, so a
// layout may use either name.
const voce_cabina cabina_ale642_4[] = {
    P("spia ir chiuso", posizione_spia_ir_chiuso),
    P("spia ir aperto", posizione_spia_ir_aperto),
    P("spia rel\xE8 differenziale", posizione_spia_rele_differenziale),
    P("spia rel\xE8 max rec", posizione_spia_rele_max_rec),
    P("spia armoniche 50hz", posizione_spia_armoniche_50hz),
    P("spia avaria gruppo statico", posizione_spia_avaria_gruppo_statico),
    P("spia mancanza ventilazione", posizione_spia_mancanza_ventilazione),
    P("spia compressori", posizione_spia_compressori),
    P("spia carica batterie", posizione_spia_carica_batterie),
    P("spia sospensioni pneumatiche", posizione_spia_sospensioni),
    P("spia carrello frenato", posizione_spia_carrello_frenato),
    A("spia slittamento", posizioni_x_antislittante, posizioni_y_antislittante, 0),
    A("spia antislittante guasto", posizioni_x_antislittante, posizioni_y_antislittante, 1),
    P("spia incendio", posizione_spia_incendio),
    P("spia intervento protezione at1", posizione_spia_intervento_protezione_at1),
    P("spia intervento protezione at2", posizione_spia_intervento_protezione_at2),
    P("spia intervento protezione at3", posizione_spia_intervento_protezione_at3),
    P("spia intervento protezione at4", posizione_spia_intervento_protezione_at4),
    P("spia max corrente motori 12", posizione_spia_max_corrente_motori_12),
    P("spia max corrente motori 34", posizione_spia_max_corrente_motori_34),
    P("spia inserita trazione", posizione_spia_inserita_trazione),
    P("spia inserita frenatura", posizione_spia_inserita_frenatura),
    P("spia coasting", posizione_spia_coasting),
    P("spia sx porte chiuse", posizione_spia_porte_chiuse),
    P("spia dx porte chiuse", posizione_spia_dx_porte_chiuse),
    P("spia faro", posizione_spia_faro),
    voce_cabina{"leva di coppia manuale", &leva_coppia_manuale_x, &leva_coppia_manuale_y},
    voce_cabina{"leva invertitore", &leva_invertitore_x, &leva_invertitore_y},
    voce_cabina{"altri comandi", &posizione_altri_comandi.x, &posizione_altri_comandi.y, nome_breve},
    P("ridisegna segnale", posizione_ridisegna_segnale),
    P("pulsante volt amper batterie", posizione_interruttore_freno_a_molla),
    P("commutatore motori 12/34", posizione_commutatore_motori),
    P("selettore corrente di avviamento", posizione_selettore_corrente_avviamento),
    P("interruttore porte", posizione_interruttore_porte),
    P("altri comandi bipolare", posizione_bipolare),
    P("altri comandi interruttore primo alzamento", posizione_interruttore_primo_alzamento),
    P("altri comandi interruttore frenatura elettrica", posizione_interruttore_frenatura_elettrica),
    P("altri comandi commutatore schl", posizione_commutatore_schl),
    P("altri comandi commutatore schm", posizione_commutatore_schm),
    P("altri comandi commutatore kc", posizione_commutatore_kc),
    P("altri comandi commutatore ce", posizione_commutatore_ce),
    P("altri comandi spia compressore 1", posizione_spia_compressore_1),
    P("altri comandi spia compressore 2", posizione_spia_compressore_2),
    P("altri comandi spia compressore primo alzamento", posizione_spia_compressore_primo_alzamento),
    P("altri comandi freno a mano", posizione_freno_a_mano),
    P("altri comandi spia freno a mano", posizione_spia_freno_a_mano),
    A("altri comandi spia 1 motori12 esclusi", posizioni_x_spie_motori_esclusi, posizioni_y_spie_motori_esclusi, 1),
    A("altri comandi spia 2 motori12 esclusi", posizioni_x_spie_motori_esclusi, posizioni_y_spie_motori_esclusi, 2),
    A("altri comandi spia 3 motori12 esclusi", posizioni_x_spie_motori_esclusi, posizioni_y_spie_motori_esclusi, 3),
    A("altri comandi spia 4 motori12 esclusi", posizioni_x_spie_motori_esclusi, posizioni_y_spie_motori_esclusi, 4),
    P("altri comandi pilota bipolare", posizione_pilota_bipolare),
    P("altri comandi pilota interruttore primo alzamento", posizione_pilota_interruttore_primo_alzamento),
    P("altri comandi pilota interruttore frenatura elettrica", posizione_pilota_interruttore_frenatura_elettrica),
    P("altri comandi pilota commutatore schm", posizione_pilota_commutatore_schm),
    P("altri comandi pilota commutatore schl", posizione_pilota_commutatore_schl),
    P("altri comandi pilota commutatore kc", posizione_pilota_commutatore_kc),
    P("altri comandi pilota spia compressore 1", posizione_pilota_spia_compressore_1),
    P("altri comandi pilota spia compressore 2", posizione_pilota_spia_compressore_2),
    P("altri comandi pilota spia compressore primo alzamento", posizione_pilota_spia_compressore_primo_alzamento),
    P("altri comandi pilota freno a mano", posizione_pilota_freno_a_mano),
    P("altri comandi pilota spia freno a mano", posizione_pilota_spia_freno_a_mano),
    A("altri comandi pilota spia 1 motori12 esclusi", posizioni_x_pilota_spie_motori_esclusi,
      posizioni_y_pilota_spie_motori_esclusi, 1),
    A("altri comandi pilota spia 2 motori12 esclusi", posizioni_x_pilota_spie_motori_esclusi,
      posizioni_y_pilota_spie_motori_esclusi, 2),
    A("altri comandi pilota spia 3 motori12 esclusi", posizioni_x_pilota_spie_motori_esclusi,
      posizioni_y_pilota_spie_motori_esclusi, 3),
    A("altri comandi pilota spia 4 motori12 esclusi", posizioni_x_pilota_spie_motori_esclusi,
      posizioni_y_pilota_spie_motori_esclusi, 4),
};

#undef P
#undef A

}  // namespace

// Has to run before ale642_carica_bitmap, which cuts the dials and the switched-off looks out of
// the desk at the positions read here. With old positions the patches would hold the wrong piece
// of desk, even if the layout were read correctly later.
void ale642_carica_cabina(const std::string& percorso) {
  // The lists are given in the order their keys are tested, own and shared ones in turn. A new key
  // belongs in the table whose place in this order suits it, and a new table has no effect until
  // it is added here. A false result from the reader ends in the fatal message with text 90.
  if (!leggi_file_cabina(percorso, {cabina_ale642_1, voci_cabina_freni_comandi, cabina_ale642_2, voci_cabina_porte,
                                    cabina_ale642_3, voci_cabina_rs, cabina_ale642_4}))
    segnala_errore_fatale("  20B\r\n" + testi(90));
}

// A result of 0 does not prove that the colours were read: it is also what comes back after the
// fatal message for a missing file.
int ale642_carica_colori() {
  // The colour file has a fixed place under the program folder, unlike the cab layout, whose path
  // the caller supplies.
  const std::string percorso = percorso_programma + "\\642\\colori_ale642.txt";
  // The desk's own keys come first and the shared brake-handle keys second. The reader writes
  // through the pointers in both lists, so the colours are in place as soon as it returns.
  const int32_t esito = carica_colori_mezzo(percorso, {colori_ale642, voci_colore_freni});
  // Without its colour file the desk cannot be drawn: the program ends with the path.
  if (esito == colori_mezzo_mancanti) {
    // Uses the same heading and wording as the missing-bitmap message in the bitmap loader, so
    // that an absent file reads alike wherever it is noticed.
    segnala_errore_fatale("  53\r\nnon trovato il file " + percorso);
    // Non-zero is kept for a file that ends inside a record. Returning the missing-file code here
    // would make the caller treat a file that is not there as one cut short, after its own message
    // has already been raised.
    return 0;
  }
  // Passes on the reader's result unchanged; the missing-file value has been dealt with above and
  // cannot reach the caller from here.
  return esito;
}

}  // namespace vardomix
