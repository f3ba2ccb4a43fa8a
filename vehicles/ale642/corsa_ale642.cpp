/*
 * Supplies the ALe 642's side of a shared run loop: a table of functions and flags that
 * ale642_corsa hands to esegui_corsa. The part written here is the partial redraw of the desk,
 * where an instrument is repainted when its value has moved past a threshold. The background step
 * decides which ones moved, keeps the answer in mossi and pastes clean patches over the old
 * needles; the instrument step later paints from that same answer. The background step therefore
 * has to come before the instrument step in a frame. Some entries are functions of the E.444R and
 * the TAF used as they are.
 */
#include "vehicles/ale642/corsa_ale642.h"

#include <cmath>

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
#include "frame/testi.h"
#include "platform/eventi.h"
#include "platform/finestre_messaggio.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "scenario/stato_salvato_corsa.h"
#include "scenario/stato_scenario.h"
#include "scenery/track/aggancio_immagini.h"
#include "scenery/track/stato_track.h"
#include "sound/stato_sound.h"
#include "sound/suoni_vari.h"
#include "supervision/eventi_messaggi.h"
#include "supervision/eventi_meteo.h"
#include "supervision/eventi_scenario.h"
#include "supervision/orchestratore.h"
#include "supervision/ripetizione_segnali.h"
#include "supervision/stabilizzazione.h"
#include "supervision/stato_supervision.h"
#include "supervision/valutazione.h"
#include "vehicles/ale642/ausiliari_ale642.h"
#include "vehicles/ale642/avvio_ale642.h"
#include "vehicles/ale642/banco_ale642.h"
#include "vehicles/ale642/leve_ale642.h"
#include "vehicles/ale642/moto_ale642.h"
#include "vehicles/ale642/pantografi_ale642.h"
#include "vehicles/ale642/servizi_ale642.h"
#include "vehicles/ale642/stato_ale642.h"
#include "vehicles/ale642/stato_salvato_ale642.h"
#include "vehicles/ale642/suoni_ale642.h"
#include "vehicles/ale642/trazione_ale642.h"
#include "vehicles/comune/corsa_comune.h"
#include "vehicles/e444r/corsa_e444r.h"
#include "vehicles/e444r/manovre_e444r.h"
#include "vehicles/e444r/ridisegno_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/taf/stato_taf.h"
#include "vehicles/taf/banco_taf.h"
#include "view/pioggia.h"
#include "view/sfondo.h"
#include "view/stato_view.h"

namespace vardomix {

namespace {

// The comparison is strict and works on the size of the change, so direction doesn't matter. With
// the speedometer's 0.03, a needle drawn at 50.00 stays put at 50.02 and is redrawn at 50.04.
// Because the reference is a stored value, slow creep adds up until it crosses the threshold
// instead of being lost frame by frame.
bool mosso(double valore, double disegnato, double soglia) { return std::fabs(valore - disegnato) > soglia; }

// The twelve instruments of the desk: which moved past their threshold since they were drawn.
enum strumento : int {
  // The enumerators index the flag array, so they must stay contiguous from zero.
  tachimetro,
  freno_continuo,
  freno_moderabile,
  voltmetro_linea,
  amperometro_linea,
  amperometro_ramo,
  doppio_manometro,
  manometro_cilindri,
  manometro_serbatoi,
  voltmetro_batterie,
  leva_invertitore_banco,
  leva_coppia_banco,
  // Sizes the flag array, so it has to stay last: an instrument added after it would index past
  // the end.
  numero_strumenti
};

// All flags start false, which means an instrument nobody sets is left untouched on screen.
// Reading goes through the operator, while strumenti_mossi writes to the array directly.
struct da_ridisegnare {
  bool e[numero_strumenti] = {};
  bool operator[](strumento i) const { return e[i]; }
};

// Only compares: the stored drawn values are not updated here. The needle functions do that, as
// ale642_lancetta_serbatoi does for the main reservoirs; a painter that failed to store its value
// would be called again in each frame.
da_ridisegnare strumenti_mossi() {
  da_ridisegnare d;
  d.e[tachimetro] = mosso(velocita_treno, velocita_disegnata, 0.03);
  d.e[freno_continuo] = mosso(pressione_rubinetto_freno, pressione_rubinetto_freno_disegnata, 0.01);
  d.e[freno_moderabile] = mosso(leva_freno_moderabile, leva_freno_moderabile_disegnata, 0.01);
  d.e[voltmetro_linea] = mosso(tensione_voltmetro, tensione_voltmetro_disegnata, 1);
  d.e[amperometro_linea] = mosso(corrente_amperometro, corrente_amperometro_precedente, 0.5);
  d.e[amperometro_ramo] = mosso(corrente_ramo, corrente_ramo_disegnata, 0.5);
  // Two needles share one face. The patch wipes both, so movement of either must bring both back;
  // the cylinder gauge and the battery meter follow the same rule.
  d.e[doppio_manometro] = mosso(pressione_barilotto, pressione_barilotto_disegnata, 0.005) ||
                          mosso(pressione_condotta, pressione_condotta_disegnata, 0.005);
  d.e[manometro_cilindri] = mosso(pressione_manometro_cilindri, pressione_manometro_cilindri_disegnata, 0.001) ||
                            mosso(pressione_manometro_cilindri_2, pressione_manometro_cilindri_2_disegnata, 0.001);
  d.e[manometro_serbatoi] = mosso(pressione_serbatoi_principali, pressione_serbatoi_principali_disegnata, 0.001);
  d.e[voltmetro_batterie] = mosso(tensione_batterie, tensione_batterie_disegnata, 0.01) ||
                            mosso(corrente_batterie, corrente_batterie_disegnata, 0.01);
  d.e[leva_invertitore_banco] = mosso(leva_invertitore, leva_invertitore_disegnata, 0.002);
  d.e[leva_coppia_banco] = mosso(leva_coppia_manuale, leva_coppia_manuale_disegnata, 0.002);
  return d;
}

// A background patch of the sprite cache pasted on the main window at (x, y), whole.
void posa(int slot, double x, double y) {
  // A slot with no image is skipped silently. The needle is then painted over whatever is already
  // on the window.
  if (!Form2.Picture13.esiste(slot)) return;
  PictureBox& s = Form2.Picture13(slot);
  risultato_api = BitBlt(&Form1, CLng(x), CLng(y), s.Width(), s.Height(), &s, 0, 0, SRCCOPY);
}
// The slot is tested here as well as in posa because its width and height are read before posa is
// reached. Halves stay fractional until posa converts them: a patch 45 wide centred on x = 100 is
// passed on as 77.5.
void posa_centrata(int slot, const POINTAPI& p) {
  if (!Form2.Picture13.esiste(slot)) return;
  PictureBox& s = Form2.Picture13(slot);
  posa(slot, p.x - s.Width() / 2.0, p.y - s.Height() / 2.0);
}

// Pasting a patch erases the old needle or lever, so this must precede disegna_strumenti. The slot
// numbers tie each instrument to its own image. Round gauges are placed by their centre, the
// others by their top left corner.
void posa_sfondi(const da_ridisegnare& d) {
  if (d[tachimetro]) posa_centrata(0, posizione_tachimetro);
  // The stored position is a reference point 68 pixels below the top of the patch; the
  // straight-air lever has the same arrangement with 30.
  if (d[freno_continuo]) posa(2, posizione_freno_continuo.x, posizione_freno_continuo.y - 68);
  if (d[freno_moderabile]) posa(4, posizione_freno_moderabile.x, posizione_freno_moderabile.y - 30);
  if (d[voltmetro_linea]) posa(7, posizione_voltmetro_linea.x, posizione_voltmetro_linea.y);
  if (d[amperometro_linea]) posa(3, posizione_amperometro_principale.x, posizione_amperometro_principale.y);
  if (d[amperometro_ramo]) posa(32, posizione_amperometro_secondario.x, posizione_amperometro_secondario.y);
  if (d[doppio_manometro]) posa_centrata(1, posizione_doppio_manometro);
  if (d[manometro_cilindri]) posa_centrata(33, posizione_manometro_cilindri);
  if (d[manometro_serbatoi]) posa_centrata(6, posizione_manometro_serbatoi);
  if (d[voltmetro_batterie]) posa(5, posizione_voltmetro_batterie.x, posizione_voltmetro_batterie.y);
  if (d[leva_invertitore_banco]) posa(133, leva_invertitore_x, leva_invertitore_y);
  if (d[leva_coppia_banco]) posa(23, leva_coppia_manuale_x, leva_coppia_manuale_y);
}

// Takes the same flags as posa_sfondi, and the two lists must cover the same instruments: one
// present only there would be wiped and not repainted, one present only here would leave old
// needles behind.
void disegna_strumenti(const da_ridisegnare& d) {
  if (d[tachimetro]) ale642_lancetta_tachimetro();
  if (d[freno_continuo]) ale642_disegna_freno_continuo();
  if (d[freno_moderabile]) ale642_disegna_freno_moderabile();
  if (d[voltmetro_linea]) ale642_lancetta_voltmetro_linea();
  if (d[amperometro_linea]) ale642_lancetta_amperometro_linea();
  if (d[amperometro_ramo]) ale642_lancetta_amperometro_ramo();
  if (d[doppio_manometro]) ale642_lancette_doppio_manometro();
  if (d[manometro_cilindri]) taf_lancetta_cilindri();
  if (d[manometro_serbatoi]) ale642_lancetta_serbatoi();
  if (d[voltmetro_batterie]) ale642_lancetta_voltmetro_batterie();
  if (d[leva_coppia_banco]) ale642_disegna_leva_coppia_manuale();
  if (d[leva_invertitore_banco]) ale642_disegna_leva_invertitore();
}

// The instruments that moved in this frame, from their backgrounds to their painters.
da_ridisegnare mossi;

// The comparison is made once and stored. Were strumenti to compare again, a value changed by a
// step in between could select an instrument whose background had not been pasted.
void sfondi() {
  mossi = strumenti_mossi();
  posa_sfondi(mossi);
}

// The table holds a single function for this step, so the lamps and the other controls are joined
// here.
void spie() {
  ale642_disegna_spie();
  ale642_disegna_altri_comandi();
}

// The shared landscape drawing receives the sound step as a callback. The table also lists that
// step under passo_suoni, so it has more than one way of being reached.
void paesaggio() { e444r_disegna_paesaggio(&ale642_passo_suoni); }
void strumenti() { disegna_strumenti(mossi); }

// The E.444R's desk step has no entry of its own in this table and rides along after the clock.
void orologio() {
  ale642_disegna_orologio();
  e444r_passo_banco();
}

bool pannello_visibile() { return Form1.Picture_comandi.Visible(); }
// Turns the loader's result into the yes or no the table expects: any non-zero value counts as
// damaged.
bool colori_danneggiati() { return ale642_carica_colori() != 0; }

// The levers go first so that the models after them work with this frame's controller position,
// breaker state and desk supply, not with those of the frame before.
void modelli() {
  ale642_leve();
  ale642_compressore_primo_alzamento();
  ale642_batteria_servizi();
  ale642_corrente_ausiliari();
  ale642_trazione();
}

// The ALe 642 has no physical desk: in desk mode the program ends after the box.
const passi_corsa passi_ale642{.testo_banco_rifiutato = 643,
                               .collega_stato = &ale642_collega_stato_corsa,
                               .inizializza = &ale642_inizializza,
                               .carica_bitmap = &ale642_carica_bitmap,
                               .carica_suoni = &ale642_carica_suoni,
                               .condizioni_iniziali = &ale642_condizioni_iniziali,
                               .pantografi_linea = &ale642_pantografi_linea,
                               .colori_danneggiati = &colori_danneggiati,
                               .flusso_motori = &ale642_flusso_motori,
                               .ripristina_suoni = &ale642_ripristina_suoni,
                               .inizio_rs = &ale642_inizio_rs,
                               .sfondo_orologio = &ale642_sfondo_orologio,
                               .modelli = &modelli,
                               .verifica_preparazione = &verifica_tempo_preparazione_automotrice,
                               .passo_suoni = &ale642_passo_suoni,
                               .aggiorna_suoni = &ale642_aggiorna_suoni,
                               .azzera_rs = &ale642_azzera_rs,
                               .disegna_rs = &ale642_disegna_rs,
                               .suoni_porte = true,
                               .moto = &ale642_moto,
                               .compressore = &ale642_compressore,
                               .sfondi = &sfondi,
                               .spie = &spie,
                               .paesaggio = &paesaggio,
                               .sovrapponi_cabina = &e444r_sovrapponi_cabina,
                               .strumenti = &strumenti,
                               .orologio = &orologio,
                               .pannello_visibile = &pannello_visibile};

}  // namespace

// Blocks until the run is over. The table is constant, so nothing in it has to be reset between
// one run and the next.
void ale642_corsa() { esegui_corsa(passi_ale642); }

}  // namespace vardomix
