/*
 * Supplies the common run loop with the steps of this vehicle, as one constant table of function
 * pointers. Starting a run stores the chosen variant and then enters esegui_corsa; four entries
 * reach the variant through small forwarding functions, the others are the same for both vehicles.
 * For the desk, one step finds which instruments moved and lays clean background over them, and a
 * later one draws their needles from the same flags, kept in a file-level variable.
 */
#include "vehicles/e646/corsa_e646.h"

#include <cmath>

#include "documents/documenti.h"
#include "documents/registrazione_zona.h"
#include "frame/finestra_principale.h"
#include "frame/form1.h"
#include "frame/form2.h"
#include "frame/form5.h"
#include "frame/frequenza_quadri.h"
#include "frame/messaggi.h"
#include "frame/orologio_simulato.h"
#include "frame/pausa.h"
#include "frame/stato_frame.h"
#include "frame/tasti.h"
#include "platform/eventi.h"
#include "platform/finestre_messaggio.h"
#include "platform/gdi.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "scenario/stato_salvato_corsa.h"
#include "scenario/stato_scenario.h"
#include "scenery/track/aggancio_immagini.h"
#include "scenery/track/stato_track.h"
#include "sound/suoni_vari.h"
#include "supervision/eventi_scenario.h"
#include "supervision/orchestratore.h"
#include "supervision/ripetizione_segnali.h"
#include "supervision/stato_supervision.h"
#include "supervision/valutazione.h"
#include "vehicles/comune/corsa_comune.h"
#include "vehicles/e444r/corsa_e444r.h"
#include "vehicles/e444r/manovre_e444r.h"
#include "vehicles/e444r/ridisegno_e444r.h"
#include "vehicles/e444r/spie_aiuti_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e646/ausiliari_e646.h"
#include "vehicles/e646/avvio_e646.h"
#include "vehicles/e646/banco_e646.h"
#include "vehicles/e646/combinatore_e646.h"
#include "vehicles/e646/leve_e646.h"
#include "vehicles/e646/moto_e646.h"
#include "vehicles/e646/pannello_e646.h"
#include "vehicles/e646/pantografi_e646.h"
#include "vehicles/e646/rs_e646.h"
#include "vehicles/e646/slittamento_e646.h"
#include "vehicles/e646/stato_salvato_e646.h"
#include "vehicles/e646/suoni_e646.h"
#include "vehicles/e646/trazione_e646.h"
#include "view/pioggia.h"
#include "view/sfondo.h"
#include "view/stato_view.h"

namespace vardomix {

namespace {

constexpr int testo_banco_rifiutato = 643;

// The E.646's own step of the pause loop: the sickle handle's last-drawn value goes to 1.
void passo_pausa_roncola() { leva_roncola_disegnata = 1.0; }

// A change of exactly the threshold does not count as movement; the comparison is strict.
bool mosso(double valore, double disegnato, double soglia) { return std::fabs(valore - disegnato) > soglia; }

// The instruments whose shown value moved past its threshold since it was last drawn, worked
// out once when the patches are laid and used again for the needles.
struct strumenti_mossi {
  // The flags are filled by position in strumenti_da_ridisegnare, so a new or moved field must
  // change place in both.
  bool tachimetro, freno_continuo, freno_moderabile, voltmetro_linea, amperometro, ausiliari, voltmetro_batterie,
      amperometro_batterie;
};

strumenti_mossi strumenti_da_ridisegnare() {
  // Compares what the needle shows, not the bare train speed: slip speed is added here, and the
  // slip's current drop is taken off for the ammeter.
  return {mosso(velocita_treno + velocita_slittamento, velocita_disegnata, 0.03),
          mosso(pressione_rubinetto_freno, pressione_rubinetto_freno_disegnata, 0.01),
          mosso(leva_freno_moderabile, leva_freno_moderabile_disegnata, 0.01),
          mosso(tensione_voltmetro, tensione_voltmetro_disegnata, 1),
          mosso(corrente_motori - calo_corrente_slittamento, corrente_amperometro_precedente, 0.5),
          mosso(corrente_servizi_ausiliari, corrente_servizi_ausiliari_disegnata, 0.01),
          mosso(tensione_batterie, tensione_batterie_disegnata, 0.01),
          mosso(corrente_batterie, corrente_batterie_disegnata, 0.01)};
}

// The clean background of an instrument from its slot onto the main window; a fixed size of
// 0 takes the slot's own. Nothing while the slot holds no picture.
void toppa(int slot, const POINTAPI& p, int32_t dx, int32_t dy, int32_t w = 0, int32_t h = 0) {
  PictureBox* s = e444r_sprite(slot);
  if (s == nullptr || s->vuota()) return;
  // A width of 0 replaces both sizes, so a height given without a width is ignored.
  if (w == 0) w = s->larghezza(), h = s->altezza();
  // A plain SRCCOPY overwrites the whole rectangle, which removes the old needle before the new
  // one is drawn.
  risultato_api = BitBlt(&Form1, p.x + dx, p.y + dy, w, h, s, 0, 0, SRCCOPY);
}

// The offsets run from each instrument's reference point to the top left corner of its patch. The
// speedometer's 126 by 126 patch starts at -63, -63 and so is centred on that point.
void posa_toppe(const strumenti_mossi& m) {
  if (m.tachimetro) toppa(0, posizione_tachimetro, -63, -63, 126, 126);
  if (m.freno_continuo) toppa(2, posizione_freno_continuo, 0, -68);
  if (m.freno_moderabile) toppa(4, posizione_freno_moderabile, 0, -43);
  if (m.voltmetro_linea) toppa(7, posizione_voltmetro_linea, -35, -45);
  if (m.amperometro) toppa(3, posizione_amperometro_principale, -35, -45);
  if (m.ausiliari) toppa(1, posizione_amperometro_ausiliari, -35, -45);
  if (m.voltmetro_batterie) toppa(5, posizione_voltmetro_batterie, -35, -45);
  if (m.amperometro_batterie) toppa(6, posizione_amperometro_batterie, -35, -45);
}

// Needs the same flags that were given to posa_toppe: a needle drawn without its patch would leave
// the old one visible beside it.
void disegna_lancette(const strumenti_mossi& m) {
  if (m.tachimetro) e646_lancetta_tachimetro();
  if (m.freno_continuo) e646_disegna_freno_continuo();
  if (m.voltmetro_linea) e646_lancetta_voltmetro_linea();
  if (m.amperometro) e646_lancetta_amperometro_linea();
  if (m.ausiliari) e646_lancetta_amperometro_ausiliari();
  if (m.voltmetro_batterie) e646_lancetta_voltmetro_batterie();
  if (m.amperometro_batterie) e646_lancetta_amperometro_batterie();
  // No flag guards the calls from here on. The flag of the straight-air lever decides about its
  // patch alone.
  e646_disegna_freno_moderabile();
  e646_lancetta_cilindri();
  e646_lancette_doppio_manometro();
  e646_lancetta_serbatoi();
  e646_disegna_fischio();
  e646_disegna_elementi_vista();
}

// The instruments that moved in this frame, from their patches to their needles.
strumenti_mossi mossi;

void sfondi() {
  e646_lampeggi_spie();
  e646_disegna_leve();
  // Stored for strumenti(), which must run after this step in the same frame. Working the flags
  // out again there could give a different set from the patches already laid.
  mossi = strumenti_da_ridisegnare();
  posa_toppe(mossi);
}

void spie() {
  e646_disegna_spie();
  e646_disegna_altri_comandi();
}

// The landscape drawing is shared with the E.444R and receives this vehicle's sound step as a
// callback.
void paesaggio() { e444r_disegna_paesaggio(&e646_passo_suoni); }
void strumenti() { disegna_lancette(mossi); }

void orologio() {
  e646_disegna_orologio();
  // The scenario checks ride on the clock step and count their own seconds from passo_tempo, so
  // this step has to run once per frame.
  e646_controlli_al_secondo();
}

bool colori_danneggiati() { return e646_carica_colori() != 0; }

void pantografi_linea(int32_t modo) { e646_pantografi_linea(modo); }

// The variant of the run in progress: the E.646's own steps or the E.645's.
const variante_corsa_e646* variante = nullptr;

// The table below is constant and its pointers are fixed, so these forwarders look up the variant
// at the moment of the call. They need variante to be set.
void carica_bitmap() { variante->carica_bitmap(); }
void carica_suoni() { variante->carica_suoni(); }
void flusso_motori() { variante->flusso_motori(); }

// The handles come first because the drum works from what they ask. Traction comes last: a
// maximum-current trip there calls e646_correnti_motori, which reads the grouping and cut-out the
// drum has just settled.
void modelli() {
  e646_leve();
  e646_combinatore();
  e646_compressore_primo_alzamento();
  e646_batteria_servizi();
  e646_corrente_ausiliari();
  variante->trazione();
}

// Designated initialisers must follow the order in which passi_corsa declares its members, so a
// new step goes in at its declared place.
const passi_corsa passi_e646{.testo_banco_rifiutato = testo_banco_rifiutato,
                             .collega_stato = &e646_collega_stato_corsa,
                             .inizializza = &e646_inizializza,
                             .carica_bitmap = &carica_bitmap,
                             .carica_suoni = &carica_suoni,
                             .condizioni_iniziali = &e646_condizioni_iniziali,
                             .pantografi_linea = &pantografi_linea,
                             .colori_danneggiati = &colori_danneggiati,
                             .flusso_motori = &flusso_motori,
                             .ripristina_suoni = &e646_ripristina_suoni,
                             .inizio_rs = &e646_inizio_rs,
                             .passo_pausa = &passo_pausa_roncola,
                             .sfondo_orologio = &e646_sfondo_orologio,
                             .modelli = &modelli,
                             .verifica_preparazione = &verifica_tempo_preparazione_locomotiva,
                             .passo_suoni = &e646_passo_suoni,
                             .aggiorna_suoni = &e646_aggiorna_suoni,
                             .azzera_rs = &e646_azzera_rs,
                             .disegna_rs = &e646_disegna_rs,
                             .suoni_porte = true,
                             .moto = &e646_moto,
                             .compressore = &e646_compressore,
                             .temperature_reostato = &e646_temperature_reostato,
                             .sfondi = &sfondi,
                             .spie = &spie,
                             .dopo_spie = &e646_disegna_antislittante,
                             .paesaggio = &paesaggio,
                             .dopo_aggancio = &e646_disegna_roncola,
                             .sovrapponi_cabina = &e444r_sovrapponi_cabina,
                             .strumenti = &strumenti,
                             .orologio = &orologio,
                             .pannello_visibile = &e646_altri_comandi_visibili};

// Gives the traction call the plain shape, no arguments and no result, that the variant's pointer
// requires.
void e646_trazione_propria() { e646_trazione(); }

}  // namespace

const variante_corsa_e646& variante_e646() {
  // A function-local static is built at the first call and lives until the program ends, so the
  // address kept during a run stays valid. The values are matched to the members by position.
  static const variante_corsa_e646 v{&e646_carica_bitmap, &e646_carica_suoni, &e646_flusso_motori,
                                     &e646_trazione_propria, &e646.trazione};
  return v;
}

void e646_esegui_corsa(const variante_corsa_e646& v) {
  // Keeps the address, not a copy: the caller's variant has to outlive the run. It is set before
  // the loop starts because the loop's steps go through it.
  variante = &v;
  esegui_corsa(passi_e646);
}

void e646_corsa() { e646_esegui_corsa(variante_e646()); }


}  // namespace vardomix
