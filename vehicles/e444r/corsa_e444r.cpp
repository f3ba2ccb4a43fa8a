/*
 * Binds the E.444R's own functions into the table that the shared run procedure esegui_corsa works
 * through, and decides which desk elements need redrawing. Simulated values are compared with the
 * values last drawn; the resulting flags are kept in mossi, first to lay clean backgrounds and
 * later in the frame to call the matching painters. The backgrounds step must therefore run before
 * the instruments step. The pause loop and the physical desk's pause step are also defined here,
 * outside the table's private functions.
 */
#include "vehicles/e444r/corsa_e444r.h"

#include <cmath>

#include "desk_link/banco.h"
#include "documents/documenti.h"
#include "documents/registrazione_zona.h"
#include "frame/finestra_principale.h"
#include "frame/form1.h"
#include "frame/form5.h"
#include "frame/frequenza_quadri.h"
#include "frame/messaggi.h"
#include "frame/orologio_simulato.h"
#include "frame/pausa.h"
#include "frame/stato_frame.h"
#include "frame/tasti.h"
#include "platform/eventi.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "scenario/stato_salvato_corsa.h"
#include "scenario/stato_scenario.h"
#include "scenery/track/aggancio_immagini.h"
#include "scenery/track/stato_track.h"
#include "supervision/eventi_scenario.h"
#include "supervision/orchestratore.h"
#include "supervision/ripetizione_segnali.h"
#include "supervision/stato_supervision.h"
#include "supervision/valutazione.h"
#include "vehicles/comune/corsa_comune.h"
#include "vehicles/e444r/banco_canali_e444r.h"
#include "vehicles/e444r/batteria_e444r.h"
#include "vehicles/e444r/circuito_trazione_e444r.h"
#include "vehicles/e444r/colori_mezzo_e444r.h"
#include "vehicles/e444r/compressori_e444r.h"
#include "vehicles/e444r/costanti_e444r.h"
#include "vehicles/e444r/lancette_e444r.h"
#include "vehicles/e444r/leve_e444r.h"
#include "vehicles/e444r/manovre_e444r.h"
#include "vehicles/e444r/moto_e444r.h"
#include "vehicles/e444r/orologio_banco_e444r.h"
#include "vehicles/e444r/pannello_e444r.h"
#include "vehicles/e444r/pantografi_e444r.h"
#include "vehicles/e444r/reostati_e444r.h"
#include "vehicles/e444r/ripetizione_cabina_e444r.h"
#include "vehicles/e444r/spie_e444r.h"
#include "vehicles/e444r/spie_aiuti_e444r.h"
#include "vehicles/e444r/stato_salvato_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e444r/suoni_e444r.h"
#include "vehicles/e444r/tacche_e444r.h"
#include "view/pioggia.h"
#include "view/sfondo.h"
#include "view/stato_view.h"

namespace vardomix {

namespace {

// The moving desk elements: which of them moved past their threshold since they were drawn.
// Worked out once per frame when the patches are laid, and used again for the painters.
enum elemento_banco : int {
  tachimetro,
  freno_a_mano_pannello,
  freno_continuo,
  freno_moderabile,
  leva_invertitore,
  leva_regolazione,
  leva_combinazione,
  leva_indebolimento,
  leva_comando_manuale,
  amperometro_batterie,
  voltmetro_gs_1,
  voltmetro_gs_2,
  doppio_manometro,
  amperometri_linea,
  manometri_cilindri,
  manometro_serbatoi,
  voltmetro_linea,
  voltmetro_batterie,
  // Must stay last: its value is the number of elements and sizes the flag array in
  // da_ridisegnare.
  numero_elementi
};

// The comparison is with the value last drawn, not with that of the previous frame, so a slow
// drift adds up until it crosses the threshold. A difference exactly equal to the threshold does
// not count as a move.
bool mosso(double valore, double disegnato, double soglia) { return std::fabs(valore - disegnato) > soglia; }

// One flag per desk element, all false at first. Flags are written through e and read through the
// operator, which takes an elemento_banco, so a plain integer is not accepted as an index there.
struct da_ridisegnare {
  bool e[numero_elementi] = {};
  bool operator[](elemento_banco i) const { return e[i]; }
};

da_ridisegnare elementi_da_ridisegnare() {
  da_ridisegnare d;
  // Speeds are in metres per second, so 0.03 is about 0.1 km/h. The train speed and the cab-signal
  // speed limit share one instrument, and a move of either redraws it whole.
  d.e[tachimetro] = mosso(velocita_treno, velocita_disegnata, 0.03) ||
                    mosso(velocita_limite_rs, velocita_limite_rs_disegnata, 0.03);
  d.e[freno_a_mano_pannello] = mosso(freno_a_mano, freno_a_mano_disegnato, 0.0001);
  d.e[freno_continuo] = mosso(pressione_rubinetto_freno, pressione_rubinetto_freno_disegnata, 0.01);
  d.e[freno_moderabile] = mosso(leva_freno_moderabile, leva_freno_moderabile_disegnata, 0.01);
  // Inside this unnamed namespace the bare name leva_invertitore means the enumerator, which hides
  // the state variable of the same name. The vardomix:: prefix reaches the variable; without it
  // the enumerator's constant would be compared and the handle's movement would go unnoticed. The
  // same holds for leva_combinazione and leva_comando_manuale below.
  d.e[leva_invertitore] = mosso(vardomix::leva_invertitore, leva_invertitore_disegnata, 0.002);
  d.e[leva_regolazione] = mosso(leva_regolazione_avviamento, leva_regolazione_avviamento_disegnata, 0.002);
  d.e[leva_combinazione] = mosso(vardomix::leva_combinazione, leva_combinazione_disegnata, 0.002);
  d.e[leva_indebolimento] = mosso(leva_indebolimento_campi, leva_indebolimento_campi_disegnata, 0.002);
  d.e[leva_comando_manuale] = mosso(vardomix::leva_comando_manuale, leva_comando_manuale_disegnata, 0.002);
  d.e[amperometro_batterie] = mosso(corrente_batterie, corrente_batterie_disegnata, 0.01);
  d.e[voltmetro_gs_1] = mosso(tensione_gs_1, tensione_gs_1_disegnata, 0.5);
  d.e[voltmetro_gs_2] = mosso(tensione_gs_2, tensione_gs_2_disegnata, 0.5);
  // Two pressures are shown on the same gauge, so either one moving calls for its background and
  // both needles again.
  d.e[doppio_manometro] = mosso(pressione_barilotto, pressione_barilotto_disegnata, 0.005) ||
                          mosso(pressione_condotta, pressione_condotta_disegnata, 0.005);
  // The reference here is corrente_amperometro_precedente. e444r_condizioni_iniziali sets it to
  // 1.0, so a current of 0 at the start already differs by more than 0.5 and the ammeters get
  // drawn.
  d.e[amperometri_linea] = mosso(corrente_amperometro, corrente_amperometro_precedente, 0.5);
  d.e[manometri_cilindri] = mosso(pressione_manometro_cilindri, pressione_manometro_cilindri_disegnata, 0.001);
  d.e[manometro_serbatoi] = mosso(pressione_serbatoi_principali, pressione_serbatoi_principali_disegnata, 0.001);
  d.e[voltmetro_linea] = mosso(tensione_voltmetro, tensione_voltmetro_disegnata, 1);
  d.e[voltmetro_batterie] = mosso(tensione_batterie, tensione_batterie_disegnata, 0.01);
  return d;
}

void centrata(int slot, const POINTAPI& p) { e444r_copia_centrata(slot, p.x, p.y); }
// Nothing is copied when the position is not on the desk. The test uses the unshifted point; dy is
// applied only to the copy, and a negative dy moves it upwards.
void se_sul_banco(int slot, const POINTAPI& p, int32_t dy) {
  if (e444r_sul_banco(p)) e444r_copia_sul_banco(slot, p.x, p.y + dy);
}

// Drawing block, step 1: the clean backgrounds of the elements that moved, in table order.
void posa_sfondi(const da_ridisegnare& d) {
  if (d[tachimetro]) centrata(0, posizione_tachimetro);
  // The handbrake belongs to the panel, so its background is laid only while the panel is visible.
  if (d[freno_a_mano_pannello] && e444r_pannello_visibile()) {
    // The sprite pointer may be null, in which case this background is skipped. The stored
    // position is the centre, so half the width and half the height are taken off to get the top
    // left corner: a sprite 40 wide centred at x = 100 is copied at x = 80.
    if (PictureBox* s = e444r_sprite(84)) {
      const int32_t x = posizione_freno_a_mano.x - CLng(s->larghezza() / 2.0);
      const int32_t y = posizione_freno_a_mano.y - CLng(s->altezza() / 2.0);
      e444r_copia_sprite(Form1.Picture_comandi, 84, x, y);
    }
  }
  if (d[freno_continuo]) se_sul_banco(2, posizione_freno_continuo, -68);
  if (d[freno_moderabile]) se_sul_banco(4, posizione_freno_moderabile, -43);
  if (d[leva_invertitore]) se_sul_banco(133, POINTAPI{leva_invertitore_x, leva_invertitore_y}, 0);
  if (d[leva_regolazione]) se_sul_banco(29, posizione_leva_regolazione_avviamento, 0);
  if (d[leva_combinazione]) se_sul_banco(26, posizione_leva_combinazione, 0);
  if (d[leva_indebolimento]) se_sul_banco(79, posizione_leva_indebolimento_campi, 0);
  if (d[leva_comando_manuale]) se_sul_banco(23, posizione_leva_comando_manuale, 0);
  if (d[amperometro_batterie]) centrata(12, posizione_amperometro_batterie);
  if (d[voltmetro_gs_1]) centrata(158, posizione_voltmetro_gs_1);
  if (d[voltmetro_gs_2]) centrata(159, posizione_voltmetro_gs_2);
  if (d[doppio_manometro]) centrata(1, posizione_doppio_manometro);
  // One flag serves both ammeters, so both backgrounds are laid together. The two cylinder gauges
  // below work the same way.
  if (d[amperometri_linea]) {
    centrata(3, posizione_amperometro_principale);
    centrata(53, posizione_amperometro_secondario);
  }
  if (d[manometri_cilindri]) {
    centrata(33, posizione_manometro_cilindri);
    centrata(34, posizione_manometro_cilindri_2);
  }
  if (d[manometro_serbatoi]) centrata(6, posizione_manometro_serbatoi);
  if (d[voltmetro_linea]) centrata(7, posizione_voltmetro_linea);
  if (d[voltmetro_batterie]) centrata(5, posizione_voltmetro_batterie);
}

// Drawing block, step 8: the painters of the elements that moved, in their drawing order.
void disegna_elementi(const da_ridisegnare& d) {
  if (d[tachimetro]) e444r_lancetta_tachimetro();
  if (d[doppio_manometro]) e444r_lancette_doppio_manometro();
  if (d[freno_continuo]) e444r_disegna_freno_continuo();
  // Called in every frame, whether or not freno_moderabile is flagged; the painter on the next
  // line is the one that depends on the flag.
  e444r_disegna_freno_moderabile_leva();
  if (d[freno_moderabile]) e444r_disegna_freno_moderabile();
  if (d[leva_regolazione]) e444r_disegna_leva_regolazione();
  if (d[leva_combinazione]) e444r_disegna_leva_combinazione();
  if (d[amperometri_linea]) e444r_lancetta_amperometro_linea();
  if (d[leva_indebolimento]) e444r_disegna_leva_indebolimento();
  if (d[leva_comando_manuale]) e444r_disegna_leva_comando_manuale();
  if (d[leva_invertitore]) e444r_disegna_leva_invertitore();
  if (d[manometri_cilindri]) e444r_lancetta_cilindri();
  if (d[manometro_serbatoi]) e444r_lancetta_serbatoi();
  if (d[voltmetro_linea]) e444r_lancetta_voltmetro_linea();
  if (d[voltmetro_batterie]) e444r_lancetta_voltmetro_batterie();
  if (d[amperometro_batterie]) e444r_lancetta_amperometro_batterie();
  if (d[voltmetro_gs_1]) e444r_lancetta_voltmetro_gs1();
  if (d[voltmetro_gs_2]) e444r_lancetta_voltmetro_gs2();
}

// The elements that moved in this frame, from their backgrounds to their painters.
da_ridisegnare mossi;

// Stores the flags for the whole frame. strumenti reads them later, so running it before this
// function would paint according to the previous frame's movements and leave freshly laid
// backgrounds without their needles or handles.
void sfondi() {
  mossi = elementi_da_ridisegnare();
  posa_sfondi(mossi);
}

void spie() {
  e444r_disegna_spie();
  e444r_disegna_altri_comandi();
}

void dopo_frequenza() {
  e444r_stato_spie();
  e444r_disegna_antislittante();
}

// The sound step is handed to the landscape drawing as a callback. The same function is also
// registered in the table as passo_suoni.
void paesaggio() { e444r_disegna_paesaggio(&e444r_passo_suoni); }
void strumenti() { disegna_elementi(mossi); }

void orologio() {
  e444r_disegna_display();
  e444r_disegna_orologio();
  e444r_controlli_al_secondo();
}

// The check is also the load: calling it reads the instrument colours. Only the truncated result
// counts as damaged; every other outcome of the load gives false.
bool colori_danneggiati() { return e444r_carica_colori() == colori_mezzo_troncati; }

// Order matters: the first-raising compressor runs before the battery model and so works with the
// battery voltages as they stood before this frame's battery step. The main compressor is not
// here; it has its own entry in the table, compressore.
void modelli() {
  e444r_leve();
  e444r_compressore_primo_alzamento();
  e444r_batteria_servizi();
  e444r_trazione();
}

// Designated initialisers must follow the order in which passi_corsa declares its members, so a
// new entry has to go in at the matching place. An entry left out takes the member's default
// value.
const passi_corsa passi_e444r{.collega_stato = &e444r_collega_stato_corsa,
                              .inizializza = &e444r_inizializza,
                              .carica_bitmap = &e444r_carica_bitmap,
                              .carica_scheda_banco = &e444r_carica_scheda_banco,
                              .carica_suoni = &e444r_carica_suoni,
                              .condizioni_iniziali = &e444r_condizioni_iniziali,
                              .pantografi_linea = &e444r_pantografi_linea,
                              .colori_danneggiati = &colori_danneggiati,
                              .flusso_motori = &e444r_flusso_motori,
                              .ripristina_suoni = &e444r_ripristina_suoni,
                              .inizio_rs = &e444r_inizio_rs,
                              .banco_al_quadro = true,
                              .passo_pausa = &passo_pausa_banco,
                              .sfondo_orologio = &e444r_sfondo_orologio,
                              .modelli = &modelli,
                              .verifica_preparazione = &verifica_tempo_preparazione_locomotiva,
                              .passo_suoni = &e444r_passo_suoni,
                              .aggiorna_suoni = &e444r_aggiorna_suoni,
                              .azzera_rs = &e444r_azzera_rs,
                              .disegna_rs = &e444r_disegna_rs,
                              .moto = &e444r_moto,
                              .compressore = &e444r_compressore,
                              .temperature_reostato = &e444r_temperature_reostato,
                              .dopo_rs = &aggiorna_velocita_consentita_rs,
                              .sfondi = &sfondi,
                              .spie = &spie,
                              .dopo_frequenza = &dopo_frequenza,
                              .paesaggio = &paesaggio,
                              .sovrapponi_cabina = &e444r_sovrapponi_cabina,
                              .strumenti = &strumenti,
                              .orologio = &orologio,
                              .pannello_visibile = &e444r_pannello_visibile};

}  // namespace

void e444r_corsa() { esegui_corsa(passi_e444r); }

// With no pause active the loop is skipped and the result is true, unless fine_programma is
// already set.
bool ciclo_pausa_corsa(void (*passo_mezzo)()) {
  while (pausa_attiva == -1) {
    // Window events are served here, so the pause, exit and program-end flags can change while the
    // loop runs.
    DoEvents();
    finestra_conferma_spostamento();
    // Leaves at once, keeping esci_scenario at the value it was given and tipo_mezzo untouched.
    // This test comes before the one on fine_programma, so when both are set the exit code is not
    // overwritten with 1.
    if (esci_scenario != 0) return false;
    ogg_messaggio();
    if (passo_mezzo != nullptr) passo_mezzo();
    if (osservatore_corsa != nullptr) osservatore_corsa(passo_corsa::pausa);
    // Breaks out instead of returning, so that the end of the program is handled in one place
    // below, which also covers fine_programma being set without a pause.
    if (fine_programma) break;
    // The pause costs no processor: the window system is asked again a few ms later.
    attesa_ms(5);
  }
  if (fine_programma) {
    esci_scenario = 1;
    tipo_mezzo = "";
    return false;
  }
  return true;
}

void passo_pausa_banco() {
  // −1 marks the physical desk as present; with any other value the pause step does nothing.
  if (banco_presente != -1) return;
  e444r_passo_banco();
  banco_taratura_comandi_progressivi();
}

}  // namespace vardomix
