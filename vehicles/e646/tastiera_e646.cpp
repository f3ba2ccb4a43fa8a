/*
 * Turns key presses and releases into changes of the shared cab-control variables. A press tests
 * the key and Shift against one binding after another, so a single key may work several controls.
 * Controls that act while held get a value on press and return to zero on release, while switches
 * flip on press and ignore the release. The handle's stage key also needs its release, which
 * rearms it for the next step.
 */
#include "vehicles/e646/tastiera_e646.h"

#include "frame/form1.h"
#include "frame/stato_frame.h"
#include "frame/tasti.h"
#include "platform/percorsi.h"
#include "scenario/stato_scenario.h"
#include "sound/buffer_suoni.h"
#include "sound/stato_sound.h"
#include "supervision/ripetizione_segnali.h"
#include "supervision/stato_supervision.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e645/corsa_e645.h"
#include "vehicles/e646/pannello_e646.h"
#include "vehicles/e646/stato_e646.h"

namespace vardomix {

namespace {

// Given to verifica_tasto on release in place of the real Shift, so the modifiers held at that
// moment are not what the release handler compares.
constexpr int16_t qualsiasi_shift = 12345;

void inverti(int32_t& interruttore) { interruttore = interruttore == 0 ? 1 : 0; }

// The E.645 shares these handlers but has its own panel, so the choice is made on the vehicle code
// at each call.
void mostra_altri_comandi() {
  if (tipo_mezzo == "645") e645_mostra_altri_comandi();
  else e646_mostra_altri_comandi();
}

// The click of the new speed mode: stages 1, 2, 3, 4 play r1, r2, r3, r2.
const char* file_regime(int32_t regime) {
  switch (regime) {
    case 1: return "\\646\\suoni\\646_roncola_r1.wav";
    case 3: return "\\646\\suoni\\646_roncola_r3.wav";
    default: return "\\646\\suoni\\646_roncola_r2.wav";
  }
}

// Advances one stage per press: the latch set here blocks further calls until the key's release
// clears it. Stage 4 wraps to 1, which loads the r1 click. The buffer is stopped before the new
// file is loaded into it.
void regime_successivo() {
  if (tasto_roncola_passo_premuto != 0) return;
  tempo_regime_roncola = 3;
  tasto_roncola_passo_premuto = 1;
  regime_roncola = regime_roncola >= 4 ? 1 : regime_roncola + 1;
  ferma_se_suona(buffer_roncola_r2);
  carica_suono(buffer_roncola_r2, percorso_programma + file_regime(regime_roncola), 0);
  richiesta_suono_roncola_r2 = 1;
}

}  // namespace

void e646_tasto_premuto(int16_t& KeyCode, int16_t& Shift) {
  const int16_t k = KeyCode, sh = Shift;
  auto tasto = [k, sh](const tipo_tasto& t) { return verifica_tasto(t, k, sh); };
  // Read before the panel key is handled, so the panel-only switches below follow the visibility
  // from before this key press.
  const bool pannello = e646_altri_comandi_visibili();

  if (tasto(tasto_altri_comandi)) mostra_altri_comandi();
  // Only a control at rest is set, and the release clears it only from 1, so any other value is
  // left alone by both handlers.
  if (tasto(tasto_sabbiere) && sabbiere == 0) sabbiere = 1;
  if (tasto(tasto_tromba) && pulsante_tromba == 0) pulsante_tromba = 1;
  if (tasto(tasto_fischio) && pulsante_fischio == 0) pulsante_fischio = 1;
  // The reverser moves only with leva_roncola at zero; otherwise its three keys do nothing.
  if (leva_roncola == 0) {
    if (tasto(tasto_invertitore_zero)) posizione_invertitore_646 = 0;
    if (tasto(tasto_invertitore_avanti)) posizione_invertitore_646 = 14;
    if (tasto(tasto_invertitore_indietro)) posizione_invertitore_646 = -14;
  }
  if (tasto(tasto_indebolimento_campi_piu)) leva_indebolimento_campi = 14;
  if (tasto(tasto_indebolimento_campi_meno)) leva_indebolimento_campi = -14;
  if (tasto(tasto_freno_continuo_meno)) {
    velocita_leva_freno_continuo = -80;
    pressione_rubinetto_freno_presa = -1000000;
  }
  if (tasto(tasto_freno_continuo_piu)) {
    velocita_leva_freno_continuo = 80;
    pressione_rubinetto_freno_presa = 1000000;
  }
  if (tasto(tasto_freno_moderabile_meno)) {
    velocita_leva_freno_moderabile = -80;
    pressione_rubinetto_freno_presa = -1000000;
  }
  if (tasto(tasto_freno_moderabile_piu)) {
    velocita_leva_freno_moderabile = 80;
    pressione_rubinetto_freno_presa = 1000000;
  }
  if (tasto(tasto_rs_riarmo_freno)) p_riarmo_freno();
  if (tasto(tasto_rs_riconoscimento)) p_riconoscimento();
  if (tasto(tasto_rs_prericonoscimento)) p_prericonoscimento();
  // A reference, so the assignments below change the scenario's own state. Mode 2 is accepted only
  // from mode 1: pressed in mode 0, its key has no effect.
  int32_t& modo_rs = scenario.condizioni_iniziali.stato_rs;
  if (tasto(tasto_rs_modo_0)) modo_rs = 0;
  if (tasto(tasto_rs_modo_1)) modo_rs = 1;
  if (tasto(tasto_rs_modo_2) && modo_rs == 1) modo_rs = 2;
  if (pannello) {
    if (tasto(tasto_bipolare)) inverti(batterie_inserite);
    if (tasto(tasto_interruttore_primo_alzamento)) inverti(interruttore_primo_alzamento);
    if (tasto(tasto_freno_a_mano)) {
      // While the hand brake is moving, the key reverses it. At rest the direction comes from its
      // state: -1 if it is applied at all, 1 if it is fully off.
      if (verso_freno_a_mano != 0) verso_freno_a_mano = -verso_freno_a_mano;
      else verso_freno_a_mano = freno_a_mano != 0 ? -1 : 1;
    }
  }
  if (tasto(tasto_ir_comando_apertura)) ir_comando_apertura = 1;
  if (tasto(tasto_ir_comando_chiusura)) ir_comando_chiusura = 1;
  if (tasto(tasto_rec_comando)) inverti(rec_comando);
  if (tasto(tasto_interruttore_t1)) inverti(interruttore_t1);
  if (tasto(tasto_interruttore_t2)) inverti(interruttore_t2);
  if (tasto(tasto_interruttore_gs)) inverti(pulsante_v);
  if (tasto(tasto_pulsante_c1)) inverti(interruttore_compressori);
  if (tasto(tasto_pulsante_c2)) inverti(pulsante_c2);
  if (tasto(tasto_interruttore_cd)) inverti(interruttore_cd);
  if (tasto(tasto_interruttore_cc)) inverti(interruttore_cc);
  if (tasto(tasto_fari_bassi)) inverti(interruttore_fari_bassi);
  if (tasto(tasto_fari_alti)) inverti(interruttore_fari_alti);
  if (tasto(tasto_prova)) pulsante_s = 1;

  // Any key stops the handle; the last matching handle binding wins.
  comando_roncola = 0;
  // The position in this array plus one is the command number, so reordering it changes what the
  // keys do: tasto_velocita_piu, at index 2, gives command 3.
  const tipo_tasto* comandi[7] = {&tasto_coppia_manuale_piu, &tasto_coppia_automatica_piu, &tasto_velocita_piu,
                                  &tasto_velocita_meno_bis,  &tasto_coppia_automatica_meno, &tasto_coppia_manuale_meno,
                                  &tasto_velocita_meno};
  for (int i = 0; i < 7; ++i)
    if (tasto(*comandi[i])) comando_roncola = i + 1;
  if (tasto(tasto_roncola_passo)) regime_successivo();

  if (tasto(tasto_apertura_porte_sx)) pulsante_apertura_porte_sx = 1;
  // Closing also withdraws the opening request of the same side. The release handler never clears
  // an opening request, so here it lasts until the closing key is pressed.
  if (tasto(tasto_chiusura_porte_sx)) {
    pulsante_chiusura_porte_sx = 1;
    pulsante_apertura_porte_sx = 0;
  }
  if (tasto(tasto_apertura_porte_dx)) pulsante_apertura_porte_dx = 1;
  if (tasto(tasto_chiusura_porte_dx)) {
    pulsante_chiusura_porte_dx = 1;
    pulsante_apertura_porte_dx = 0;
  }
}

void e646_tasto_rilasciato(int16_t& KeyCode, int16_t& Shift) {
  (void)Shift;
  const int16_t k = KeyCode;
  auto tasto = [k](const tipo_tasto& t) { return verifica_tasto(t, k, qualsiasi_shift); };
  if (tasto(tasto_prova)) pulsante_s = 0;
  if (tasto(tasto_sabbiere) && sabbiere == 1) sabbiere = 0;
  if (tasto(tasto_tromba) && pulsante_tromba == 1) pulsante_tromba = 0;
  if (tasto(tasto_fischio) && pulsante_fischio == 1) pulsante_fischio = 0;
  if (tasto(tasto_indebolimento_campi_piu) || tasto(tasto_indebolimento_campi_meno)) leva_indebolimento_campi = 0;
  if (tasto(tasto_freno_continuo_meno) || tasto(tasto_freno_continuo_piu)) velocita_leva_freno_continuo = 0;
  if (tasto(tasto_freno_moderabile_meno) || tasto(tasto_freno_moderabile_piu)) velocita_leva_freno_moderabile = 0;
  // Releasing any of the seven handle keys stops the handle, even if another of them is still
  // held.
  for (const tipo_tasto* t : {&tasto_coppia_manuale_piu, &tasto_coppia_automatica_piu, &tasto_velocita_piu,
                              &tasto_velocita_meno_bis, &tasto_coppia_automatica_meno, &tasto_coppia_manuale_meno,
                              &tasto_velocita_meno})
    if (tasto(*t)) comando_roncola = 0;
  if (tasto(tasto_roncola_passo)) tasto_roncola_passo_premuto = 0;
  if (tasto(tasto_chiusura_porte_sx)) pulsante_chiusura_porte_sx = 0;
  if (tasto(tasto_chiusura_porte_dx)) pulsante_chiusura_porte_dx = 0;
  // Either key's release clears both breaker commands, so neither can stay set from an overlapping
  // press.
  if (tasto(tasto_ir_comando_apertura) || tasto(tasto_ir_comando_chiusura)) ir_comando_apertura = ir_comando_chiusura = 0;
}

}  // namespace vardomix
