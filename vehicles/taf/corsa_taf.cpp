/*
 * Supplies the shared run procedure with the TAF's own steps and can redraw the whole picture in
 * one go. taf_corsa hands esegui_corsa a table of functions, some of them wrapping several model
 * or painter calls. Moving desk elements are drawn in two passes joined by the flags in mossi:
 * sfondi decides what moved and lays clean backgrounds, and strumenti later paints those same
 * elements, so sfondi has to come first in a frame. taf_disegna_una_volta bypasses the thresholds
 * with a flag set of its own and leaves mossi untouched.
 */
#include "vehicles/taf/corsa_taf.h"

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
#include "scenery/stations/famiglie_stazioni.h"
#include "scenery/stations/ricerca_stazioni.h"
#include "scenery/track/aggancio_immagini.h"
#include "scenery/track/montagne.h"
#include "scenery/track/stato_track.h"
#include "sound/suoni_vari.h"
#include "supervision/eventi_meteo.h"
#include "supervision/eventi_messaggi.h"
#include "supervision/eventi_scenario.h"
#include "supervision/orchestratore.h"
#include "supervision/ripetizione_segnali.h"
#include "supervision/stabilizzazione.h"
#include "supervision/stato_supervision.h"
#include "supervision/valutazione.h"
#include "vehicles/ale642/ausiliari_ale642.h"
#include "vehicles/comune/corsa_comune.h"
#include "vehicles/e444r/corsa_e444r.h"
#include "vehicles/e444r/manovre_e444r.h"
#include "vehicles/ale642/stato_ale642.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/taf/accensione_taf.h"
#include "vehicles/taf/avvio_taf.h"
#include "vehicles/taf/banco_taf.h"
#include "vehicles/taf/batteria_taf.h"
#include "vehicles/taf/compressori_taf.h"
#include "vehicles/taf/leve_taf.h"
#include "vehicles/taf/moto_taf.h"
#include "vehicles/taf/pantografi_taf.h"
#include "vehicles/taf/stato_salvato_taf.h"
#include "vehicles/taf/stato_taf.h"
#include "vehicles/taf/suoni_taf.h"
#include "vehicles/taf/trazione_taf.h"
#include "view/nebbia.h"
#include "view/sfondo.h"
#include "view/pioggia.h"
#include "view/sfondo.h"
#include "view/stato_view.h"

namespace vardomix {

namespace {

// The test is strict and symmetric: the order of the two values does not matter, and a difference
// equal to the threshold is no move.
bool mosso(double valore, double disegnato, double soglia) { return std::fabs(valore - disegnato) > soglia; }
// A position of 0, 0 is treated as an element that is not on the desk; a single coordinate may be
// 0.
bool sul_banco(int32_t x, int32_t y) { return x != 0 || y != 0; }

// The moving desk elements of the frame, worked out once for the patches and the painters.
struct da_ridisegnare {
  // Each flag governs both the patch and the painter of its element: a patch alone would wipe the
  // needle, a painter alone would leave the old needle beneath the new one.
  bool tachimetro, chilonewton, freno_continuo, freno_moderabile, voltmetro_linea, amperometro_linea;
  bool corrente_impostata, velocita_impostata, voltmetro_digitale, doppio_manometro, cilindri, serbatoi;
  bool voltmetro_batterie, invertitore, coppia_manuale, coppia_automatica, velocita;
};

da_ridisegnare elementi_da_ridisegnare() {
  da_ridisegnare d{};
  // Five displays belong to page 1 of the left monitor; while another page is shown their flags
  // stay false, so no patch is pasted over that page.
  const bool pagina_1 = pagina_monitor_sx_mostrata == 1;
  // The comparison is with the value last painted, not with the last frame, so slow changes add
  // up: after a painting at 50.00, a speed of 50.02 is left alone and 50.04 is redrawn.
  d.tachimetro = mosso(velocita_treno, velocita_disegnata, 0.03);
  d.chilonewton = mosso(forza_trazione_unita_2 + forza_trazione_unita_1, forza_trazione_unita_disegnata, 200) ||
                  mosso(forza_trazione_totale, forza_trazione_totale_disegnata, 200);
  d.freno_continuo = mosso(pressione_rubinetto_freno_disegnata, pressione_rubinetto_freno, 0.01);
  d.freno_moderabile = mosso(leva_freno_moderabile_disegnata, leva_freno_moderabile, 0.01);
  d.voltmetro_linea = pagina_1 && mosso(tensione_voltmetro, tensione_voltmetro_disegnata, 1);
  d.amperometro_linea = pagina_1 && mosso(corrente_amperometro, corrente_amperometro_precedente, 0.5);
  d.corrente_impostata = pagina_1 && mosso(vardomix::corrente_impostata, corrente_impostata_disegnata, 1);
  // A change of exactly 1 leaves the old read-out standing: from 80, a setting of 81 is not
  // redrawn and 82 is.
  d.velocita_impostata = pagina_1 && std::abs(vardomix::velocita_impostata - velocita_impostata_disegnata) > 1;
  d.voltmetro_digitale = pagina_1 && mosso(tensione_voltmetro_digitale, tensione_voltmetro_digitale_disegnata, 0.5);
  // Both needles sit on one background patch, so a move of either has to repaint the pair.
  d.doppio_manometro = mosso(pressione_barilotto, pressione_barilotto_disegnata, 0.005) ||
                       mosso(pressione_condotta, pressione_condotta_disegnata, 0.005);
  d.cilindri = mosso(pressione_manometro_cilindri, pressione_manometro_cilindri_disegnata, 0.001) ||
               mosso(pressione_manometro_cilindri_2, pressione_manometro_cilindri_2_disegnata, 0.001);
  d.serbatoi = mosso(pressione_serbatoi_principali, pressione_serbatoi_principali_disegnata, 0.001);
  d.voltmetro_batterie = mosso(tensione_batterie, tensione_batterie_disegnata, 0.01);
  d.invertitore = mosso(leva_invertitore_disegnata, leva_invertitore, 0.002);
  d.coppia_manuale = mosso(leva_coppia_manuale_disegnata, leva_coppia_manuale, 0.002);
  d.coppia_automatica = mosso(leva_coppia_automatica_disegnata, leva_coppia_automatica, 0.002);
  d.velocita = mosso(leva_velocita_disegnata, leva_velocita, 0.002);
  return d;
}

void centrata(int slot, const POINTAPI& p) { taf_copia_sfondo_centrata(slot, p.x, p.y); }
// dy shifts the patch from the stored position, for example 68 rows up for the continuous brake.
void se_sul_banco(int slot, int32_t x, int32_t y, int32_t dy) {
  if (sul_banco(x, y)) taf_copia_sfondo(slot, x, y + dy);
}

// Drawing block, step 1: the clean backgrounds of the elements that moved, in table order.
void posa_sfondi(const da_ridisegnare& d) {
  // Gauges take a patch centred on their position, the rest one placed by its top-left corner. The
  // patches all go down before a painter runs, since a later patch could wipe a neighbour's fresh
  // drawing where the two overlap.
  if (d.tachimetro) centrata(0, posizione_tachimetro);
  if (d.chilonewton) centrata(34, posizione_chilonewton);
  if (d.freno_continuo) se_sul_banco(2, posizione_freno_continuo.x, posizione_freno_continuo.y, -68);
  if (d.freno_moderabile) se_sul_banco(4, posizione_freno_moderabile.x, posizione_freno_moderabile.y, -43);
  if (d.voltmetro_linea) centrata(7, posizione_voltmetro_linea);
  if (d.amperometro_linea) centrata(3, posizione_amperometro_principale);
  if (d.corrente_impostata) taf_copia_sfondo(66, posizione_corrente_impostata.x, posizione_corrente_impostata.y);
  if (d.velocita_impostata) taf_copia_sfondo(67, posizione_velocita_impostata.x, posizione_velocita_impostata.y);
  if (d.voltmetro_digitale)
    taf_copia_sfondo(32, posizione_voltmetro_linea_digitale.x, posizione_voltmetro_linea_digitale.y);
  if (d.doppio_manometro) centrata(1, posizione_doppio_manometro);
  if (d.cilindri) centrata(33, posizione_manometro_cilindri);
  if (d.serbatoi) centrata(6, posizione_manometro_serbatoi);
  if (d.voltmetro_batterie) taf_copia_sfondo(5, posizione_voltmetro_batterie.x, posizione_voltmetro_batterie.y);
  if (d.invertitore) se_sul_banco(133, leva_invertitore_x, leva_invertitore_y, 0);
  if (d.coppia_manuale) se_sul_banco(23, leva_coppia_manuale_x, leva_coppia_manuale_y, 0);
  if (d.coppia_automatica) se_sul_banco(26, leva_coppia_automatica_x, leva_coppia_automatica_y, 0);
  if (d.velocita) se_sul_banco(29, leva_velocita_x, leva_velocita_y, 0);
}

// Drawing block, step 10: the painters of the elements that moved, in their order.
void disegna_elementi(const da_ridisegnare& d) {
  if (d.tachimetro) taf_lancetta_tachimetro();
  if (d.chilonewton) taf_lancetta_chilonewton();
  if (d.freno_continuo) taf_disegna_freno_continuo();
  if (d.freno_moderabile) taf_disegna_freno_moderabile();
  // The flags were worked out earlier in the frame, so the page is tested again: after a page
  // change in between, page 1's needles would land on another page.
  if (pagina_monitor_sx_mostrata == 1) {
    if (d.voltmetro_linea) taf_lancetta_voltmetro_linea();
    if (d.amperometro_linea) taf_lancetta_amperometro_linea();
    if (d.corrente_impostata) taf_scrivi_corrente_impostata();
    if (d.velocita_impostata) taf_scrivi_velocita_impostata();
    if (d.voltmetro_digitale) taf_scrivi_voltmetro_linea();
  }
  if (d.doppio_manometro) ale642_lancette_doppio_manometro();
  if (d.cilindri) taf_lancetta_cilindri();
  if (d.serbatoi) ale642_lancetta_serbatoi();
  if (d.voltmetro_batterie) taf_lancetta_voltmetro_batterie();
  if (d.coppia_manuale) taf_disegna_leva_coppia_manuale();
  if (d.coppia_automatica) taf_disegna_leva_coppia_automatica();
  if (d.velocita) taf_disegna_leva_velocita();
  // The reverser is painted last although its patch goes down before those of the other levers, so
  // it ends on top wherever handles overlap.
  if (d.invertitore) taf_disegna_leva_invertitore();
}

// The scenery by the current station's layout code; nothing for a code of no family.
void paesaggio() {
  // Reset ahead of the early return, so it is cleared even for a station code without a family.
  stato_disegno_galleria = 0;
  const famiglia_stazione f = famiglia_stazione_corrente();
  // Only letto is tested: a family that has it must supply paloni_oggetti as well, which is called
  // below without a check.
  if (f.letto == nullptr) return;
  f.letto();
  // Sound steps between the drawing parts keep the sound from waiting for the whole scene to be
  // finished.
  taf_passo_suoni();
  disegna_nebbia();
  taf_passo_suoni();
  disegna_montagne_lontane();
  taf_passo_suoni();
  f.paloni_oggetti();
}

// The elements that moved in this frame, from their backgrounds to their painters.
da_ridisegnare mossi;

void sfondi() {
  mossi = elementi_da_ridisegnare();
  posa_sfondi(mossi);
}

void spie() {
  taf_disegna_spie();
  taf_ridisegna_spia_slittamento();
  taf_disegna_altri_comandi();
}

// Takes the flags saved by sfondi instead of comparing again: a value that crossed its threshold
// in between has no fresh background and would be painted over its old needle.
void strumenti() { disegna_elementi(mossi); }

void orologio() {
  taf_disegna_orologio();
  e444r_passo_banco();
}

bool colori_danneggiati() { return taf_carica_colori() != 0; }

void modelli() {
  taf_leve();
  // Runs ahead of the battery, so a run started here can add its load of 30 in the same step,
  // while the voltage and circuit state it reads are those from before the battery's update.
  taf_compressore_primo_alzamento();
  taf_batteria_servizi();
  ale642_corrente_ausiliari();
  taf_accensione_interruttore();
  taf_trazione();
}

// Designated initialisers must follow the member order of passi_corsa, and a member left out takes
// its default. The local wrappers serve where one step needs several calls or another return type.
const passi_corsa passi_taf{.collega_stato = &taf_collega_stato_corsa,
                            .inizializza = &taf_inizializza,
                            .carica_bitmap = &taf_carica_bitmap,
                            .carica_scheda_banco = &taf_carica_scheda_banco,
                            .carica_suoni = &taf_carica_suoni,
                            .condizioni_iniziali = &taf_condizioni_iniziali,
                            .pantografi_linea = &taf_pantografi_linea,
                            .colori_danneggiati = &colori_danneggiati,
                            .flusso_motori = &taf_flusso_motori,
                            .ripristina_suoni = &taf_ripristina_suoni,
                            .inizio_rs = &taf_inizio_rs,
                            .banco_al_quadro = true,
                            .passo_pausa = &passo_pausa_banco,
                            .sfondo_orologio = &taf_sfondo_orologio,
                            .modelli = &modelli,
                            .verifica_preparazione = &verifica_tempo_preparazione_automotrice,
                            .passo_suoni = &taf_passo_suoni,
                            .aggiorna_suoni = &taf_aggiorna_suoni,
                            .azzera_rs = &taf_azzera_rs,
                            .disegna_rs = &taf_disegna_rs,
                            .suoni_porte = true,
                            .moto = &taf_moto,
                            .compressore = &taf_compressore,
                            .sfondi = &sfondi,
                            .spie = &spie,
                            .paesaggio = &paesaggio,
                            .sovrapponi_cabina = &taf_sovrapponi_cabina,
                            .strumenti = &strumenti,
                            .orologio = &orologio,
                            .pannello_visibile = &taf_pannello_visibile};

}  // namespace

void taf_corsa() { esegui_corsa(passi_taf); }

void taf_disegna_una_volta() {
  Form1_t& f = Form1;
  taf_sfondo_orologio();
  stazione_vicina();
  montagna_vicina();
  stazione_vicina_2000();
  aggiorna_riferimenti_posizione();
  disegna_sfondo();
  taf_disegna_rs();

  // Every background under a moving element, then every lamp and switch marked to be drawn.
  da_ridisegnare tutto{};
  // Thresholds are ignored here, but page 1's elements are still flagged only while that page is
  // shown. The same set drives the patches now and the painters after the scenery.
  tutto.tachimetro = tutto.chilonewton = tutto.freno_continuo = tutto.freno_moderabile = true;
  const bool pagina_1 = pagina_monitor_sx_mostrata == 1;
  tutto.voltmetro_linea = tutto.amperometro_linea = tutto.corrente_impostata = pagina_1;
  tutto.velocita_impostata = tutto.voltmetro_digitale = pagina_1;
  tutto.doppio_manometro = tutto.cilindri = tutto.serbatoi = tutto.voltmetro_batterie = true;
  tutto.invertitore = tutto.coppia_manuale = tutto.coppia_automatica = tutto.velocita = true;
  posa_sfondi(tutto);
  freno_a_mano_disegnato = -1;
  // A copy of -1 matches neither off (0) nor on (1), so taf_disegna_spie finds a change: a switch
  // at 0 whose copy was also 0 would be skipped. A new lamp or switch with its own drawn copy
  // needs an entry here, or a full redraw may leave it unpainted.
  for (int32_t* copia : {&interruttore_t1_disegnato, &interruttore_t2_disegnato, &interruttore_gs_disegnato,
                         &interruttore_cd_disegnato, &interruttore_cc_disegnato, &ir_comando_apertura_disegnato,
                         &ir_comando_chiusura_disegnato, &interruttore_fari_alti_disegnato, &ir_chiuso_disegnato,
                         &chiave_banco_disegnata, &rec_comando_disegnato, &spia_rec_disegnata,
                         &pulsante_tromba_disegnato, &sabbiere_disegnato, &pulsante_fischio_disegnato,
                         &interruttore_fari_bassi_disegnato, &batterie_inserite_disegnate,
                         &interruttore_primo_alzamento_disegnato, &motori_esclusi_disegnati,
                         &interruttore_freno_a_molla_disegnato, &spia_freno_a_molla_disegnata})
    *copia = -1;
  taf_disegna_spie();
  taf_disegna_altri_comandi();

  // Directs the scene drawing to Picture2, so it has to be set before paesaggio runs.
  tela_scena = &f.Picture2;
  paesaggio();
  disegna_aggancio_estensione_disegno();
  // The picture is made taller by the view offset and then moved up by as much, so its lower edge
  // stays put: with a scene height of 400 and an offset of 20 it spans -20 to 400.
  f.Picture2.Height(altezza_scena + scostamento_vista);
  taf_sovrapponi_cabina();
  f.Picture2.Refresh();
  f.Picture2.Top(-scostamento_vista);

  // The painters record what they draw, so after this pass the following frames go back to
  // redrawing only what moves.
  disegna_elementi(tutto);
  taf_disegna_orologio();
  f.Refresh();
  f.Picture2.Refresh();
}

}  // namespace vardomix
