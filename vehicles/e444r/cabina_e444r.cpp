/*
 * Binds each text key of the E.444R's cab layout file to the global variables that receive its
 * coordinates, and has the shared reader fill them. The tables hold pointers, not values, so they
 * can be constant while the layout itself lives in the shared state. e444r_carica_cabina passes
 * three runs of keys to the reader: the first table, the cab-signal run shared with other
 * vehicles, then the second table. A false result from the reader ends the program.
 */
#include "vehicles/e444r/cabina_e444r.h"

#include "frame/messaggi.h"
#include "frame/stato_frame.h"
#include "vehicles/e444r/stato_e444r.h"

namespace vardomix {

namespace {

// Short names for the two special rules, which keep the table rows on one line. An entry without a
// rule takes the default of voce_cabina.
constexpr regola_chiave_cabina solo_x = regola_chiave_cabina::solo_x;
constexpr regola_chiave_cabina nome_breve = regola_chiave_cabina::nome_breve;

// For a position held as one structure: the entry stores the addresses of its x and y members, so
// the argument must be an object that lives as long as the table.
#define P(chiave, punto) voce_cabina{chiave, &(punto).x, &(punto).y}
// For positions held in two parallel arrays: the same index i picks the x and the y.
// "antislittante asse 2" takes element 2 of both arrays, while "antislittante spia" and
// "antislittante prova" use element 0 of two different pairs.
#define A(chiave, ax, ay, i) voce_cabina{chiave, &(ax)[i], &(ay)[i]}

// The E.444R's 75 keys in the order they are tested: its own, the shared cab-signal run, its own.
const voce_cabina cabina_e444r_1[] = {
    voce_cabina{"finestra esterna", &posizione_finestra_esterna, nullptr, solo_x},
    P("tachimetro", posizione_tachimetro),
    P("voltmetro linea", posizione_voltmetro_linea),
    P("amperometro linea 1", posizione_amperometro_principale),
    P("amperometro linea 2", posizione_amperometro_secondario),
    P("doppio manometro", posizione_doppio_manometro),
    P("manometro cilindri freno 1", posizione_manometro_cilindri),
    P("manometro cilindri freno 2", posizione_manometro_cilindri_2),
    P("manometro serbatoi", posizione_manometro_serbatoi),
    P("voltmetro batteri", posizione_voltmetro_batterie),
    P("amperometro batteri", posizione_amperometro_batterie),
    P("voltmetro gs 1", posizione_voltmetro_gs_1),
    P("voltmetro gs 2", posizione_voltmetro_gs_2),
    P("freno continuo", posizione_freno_continuo),
    A("antislittante spia", posizioni_x_antislittante_intervento, posizioni_y_antislittante_intervento, 0),
    A("antislittante asse 1", posizioni_x_antislittante, posizioni_y_antislittante, 1),
    A("antislittante asse 2", posizioni_x_antislittante, posizioni_y_antislittante, 2),
    A("antislittante asse 3", posizioni_x_antislittante, posizioni_y_antislittante, 3),
    A("antislittante asse 4", posizioni_x_antislittante, posizioni_y_antislittante, 4),
    A("antislittante intervento asse 1", posizioni_x_antislittante_intervento, posizioni_y_antislittante_intervento, 1),
    A("antislittante intervento asse 2", posizioni_x_antislittante_intervento, posizioni_y_antislittante_intervento, 2),
    A("antislittante intervento asse 3", posizioni_x_antislittante_intervento, posizioni_y_antislittante_intervento, 3),
    A("antislittante intervento asse 4", posizioni_x_antislittante_intervento, posizioni_y_antislittante_intervento, 4),
    voce_cabina{"leva invertitore", &leva_invertitore_x, &leva_invertitore_y},
    P("leva indebolimento campi", posizione_leva_indebolimento_campi),
    P("leva comando manuale", posizione_leva_comando_manuale),
    P("leva combinazione", posizione_leva_combinazione),
    P("leva regolazione avviamento", posizione_leva_regolazione_avviamento),
    P("freno moderabile", posizione_freno_moderabile),
    P("orologio digitale", posizione_orologio),
    P("orologio a lancette", posizione_orologio_lancette),
    P("fischio", posizione_fischio),
    P("tromba", posizione_tromba),
    P("sabbiere", posizione_sabbiere),
    P("chiave banco", posizione_chiave_banco),
    P("ir comando chiusura", posizione_ir_comando_chiusura),
    P("ir comando apertura", posizione_ir_comando_apertura),
    P("interruttore cc", posizione_interruttore_cc),
    P("interruttore t1", posizione_interruttore_t1),
    P("interruttore t2", posizione_interruttore_t2),
    P("interruttore cd", posizione_interruttore_cd),
    P("interruttore gs", posizione_interruttore_gs),
    P("interruttore vr", posizione_interruttore_vr),
    A("spia pmf 135", posizioni_x_spie_pmf, posizioni_y_spie_pmf, 0),
    A("spia pmf 130", posizioni_x_spie_pmf, posizioni_y_spie_pmf, 1),
    A("spia pmf 125", posizioni_x_spie_pmf, posizioni_y_spie_pmf, 2),
    A("rs spia pmf 105", posizioni_x_spie_pmf, posizioni_y_spie_pmf, 3),
    P("interruttore fari bassi", posizione_interruttore_fari_bassi),
    P("interruttore faro", posizione_interruttore_fari_alti),
};

// The keys tested after the cab-signal run: 15 entries, which with the 49 of the first table make
// the 64 that the assertion below expects (75 - 11). A key added to or removed from either table
// needs the total there changed too. The 11 is a plain number, so a change in the shared run is
// not noticed here.
const voce_cabina cabina_e444r_2[] = {
    P("rs spia vm", posizione_rs_spia_vm),
    P("rs spia sv", posizione_rs_spia_sv),
    P("rec comando", posizione_rec_comando),
    P("rec spia", posizione_rec_spia),
    P("spia ir aperto", posizione_spia_ir_aperto),
    P("spia fari", posizione_spia_fari),
    voce_cabina{"altri comandi", &posizione_altri_comandi.x, &posizione_altri_comandi.y, nome_breve},
    P("bipolare", posizione_bipolare),
    P("interruttore primo alzamento", posizione_interruttore_primo_alzamento),
    P("selettore pmf", posizione_selettore_pmf),
    P("freno a mano", posizione_freno_a_mano),
    P("esclusione motori", posizione_esclusione_motori),
    P("ridisegna segnale", posizione_ridisegna_segnale),
    P("display", posizione_display),
    A("antislittante prova", posizioni_x_antislittante, posizioni_y_antislittante, 0),
};

#undef P
#undef A

// With the 11 cab-signal keys, 75.
static_assert(std::size(cabina_e444r_1) + std::size(cabina_e444r_2) == 75 - 11);

}  // namespace

void e444r_carica_cabina(const std::string& percorso) {
  // The order of the three runs in the list is the order in which keys are tested, so the shared
  // run has to stay between the two local ones.
  if (!leggi_file_cabina(percorso, {cabina_e444r_1, voci_cabina_rs, cabina_e444r_2})) segnala_errore_fatale("  20B\r\n" + testi(90));
}

}  // namespace vardomix
