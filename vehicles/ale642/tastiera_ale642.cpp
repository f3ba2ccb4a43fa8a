/*
 * Turns key presses and releases into desk state held in shared globals. Both handlers test the
 * event against one command after another and do not stop at the first match, so a key bound to
 * two commands works both. Switches change on the press alone, while momentary buttons are set by
 * the press and most are cleared by the release. A lever key gives its lever a speed and a grab
 * value of the same sign, and the release takes away only the speed.
 */
#include "vehicles/ale642/tastiera_ale642.h"

#include "frame/form1.h"
#include "frame/stato_frame.h"
#include "frame/tasti.h"
#include "scenario/stato_scenario.h"
#include "sound/stato_sound.h"
#include "supervision/ripetizione_segnali.h"
#include "supervision/stato_supervision.h"
#include "vehicles/ale642/banco_ale642.h"
#include "vehicles/ale642/leve_ale642.h"
#include "vehicles/ale642/stato_ale642.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/taf/stato_taf.h"

namespace vardomix {

namespace {

constexpr double presa_tasti = 1000000;  // grab value of a key: only the ends stop the lever

void commuta(int32_t& interruttore) { interruttore = interruttore == 0 ? 1 : 0; }

// T1, T2, GS and the compressors switch off freely but on only with the desk key in.
void commuta_con_chiave(int32_t& interruttore) {
  // With the switch at 1 the key state is not looked at. From any other value the press gives 1
  // with the desk key in and 0 without it.
  if (interruttore == 1) {
    interruttore = 0;
  } else {
    interruttore = chiave_banco == 1 ? 1 : 0;
  }
}

}  // namespace

void ale642_tasto_premuto(int16_t& KeyCode, int16_t& Shift) {
  auto tasto = [&](const tipo_tasto& t) { return verifica_tasto(t, KeyCode, Shift); };
  int32_t& rs = scenario.condizioni_iniziali.stato_rs;

  if (tasto(tasto_altri_comandi)) ale642_mostra_altri_comandi();
  // Read after the command above, so that an event which shows or hides the panel is judged by the
  // panel's new state. The battery, first-raising and handbrake keys work only while it is
  // visible.
  const bool pannello = Form1.Picture_comandi.Visible();
  if (tasto(tasto_bipolare) && pannello) commuta(batterie_inserite);
  if (tasto(tasto_interruttore_primo_alzamento) && pannello) commuta(interruttore_primo_alzamento);
  if (tasto(tasto_freno_a_mano) && pannello) {
    // A press during the movement reverses it. From rest the direction depends on the position: at
    // 0 it starts with 1, and from any other position, say 0.4, with -1.
    if (verso_freno_a_mano != 0) {
      verso_freno_a_mano = -verso_freno_a_mano;
    } else {
      verso_freno_a_mano = freno_a_mano == 0 ? 1 : -1;
    }
  }
  // The test for 0 makes the repeated events of a held key harmless. It also leaves any value
  // other than 0 alone, just as the release handler clears only a 1.
  if (tasto(tasto_sabbiere) && sabbiere == 0) sabbiere = 1;
  if (tasto(tasto_tromba) && pulsante_tromba == 0) pulsante_tromba = 1;
  if (tasto(tasto_fischio) && pulsante_fischio == 0) pulsante_fischio = 1;
  if (tasto(tasto_freno_continuo_meno)) {
    velocita_leva_freno_continuo = -80;
    pressione_rubinetto_freno_presa = -presa_tasti;
  }
  if (tasto(tasto_freno_continuo_piu)) {
    velocita_leva_freno_continuo = 80;
    pressione_rubinetto_freno_presa = presa_tasti;
  }
  if (tasto(tasto_freno_moderabile_meno)) {
    velocita_leva_freno_moderabile = -80;
    leva_freno_moderabile_presa = -presa_tasti;
  }
  if (tasto(tasto_freno_moderabile_piu)) {
    velocita_leva_freno_moderabile = 80;
    leva_freno_moderabile_presa = presa_tasti;
  }
  if (tasto(tasto_rs_riarmo_freno)) p_riarmo_freno();
  if (tasto(tasto_rs_riconoscimento)) p_riconoscimento();
  if (tasto(tasto_rs_prericonoscimento)) p_prericonoscimento();
  if (tasto(tasto_rs_modo_0)) rs = 0;
  if (tasto(tasto_rs_modo_1)) rs = 1;
  // Mode 2 can be reached from mode 1 only; from 0 the key does nothing. azzera_ripetizione_cabina
  // treats the step from 1 to 2 as a case of its own.
  if (tasto(tasto_rs_modo_2) && rs == 1) rs = 2;
  if (tasto(tasto_ir_comando_apertura)) ir_comando_apertura = 1;
  if (tasto(tasto_ir_comando_chiusura)) ir_comando_chiusura = 1;
  if (tasto(tasto_interruttore_t1)) commuta_con_chiave(interruttore_t1);
  if (tasto(tasto_interruttore_t2)) commuta_con_chiave(interruttore_t2);
  if (tasto(tasto_interruttore_gs)) commuta_con_chiave(interruttore_gs);
  if (tasto(tasto_interruttore_cd)) commuta_con_chiave(interruttore_compressori);
  if (tasto(tasto_interruttore_cc)) commuta(interruttore_cc);
  if (tasto(tasto_fari_bassi)) commuta(interruttore_fari_bassi);
  if (tasto(tasto_fari_alti)) commuta(interruttore_fari_alti);
  if (tasto(tasto_prova)) interruttore_prova_lampade = 1;
  if (tasto(tasto_apertura_porte_sx)) pulsante_apertura_porte_sx = 1;
  if (tasto(tasto_apertura_porte_dx)) pulsante_apertura_porte_dx = 1;
  // Closing a side also withdraws its opening button. The release handler does not clear the
  // opening buttons, so within these handlers this press is what brings them back to 0.
  if (tasto(tasto_chiusura_porte_sx)) {
    pulsante_chiusura_porte_sx = 1;
    pulsante_apertura_porte_sx = 0;
  }
  if (tasto(tasto_chiusura_porte_dx)) {
    pulsante_chiusura_porte_dx = 1;
    pulsante_apertura_porte_dx = 0;
  }
  // The reverser is locked while the traction lever is off its zero end: at 0.05 these three keys
  // are ignored.
  if (leva_coppia_manuale < 0.033) {
    if (tasto(tasto_invertitore_zero)) comando_invertitore = 0;
    if (tasto(tasto_invertitore_avanti)) comando_invertitore = 1;
    if (tasto(tasto_invertitore_indietro)) comando_invertitore = -1;
  }
  // The lever moves only with a direction set. The release handler has no such condition, so the
  // lever's speed still goes to 0 if the direction was lost while the key was held.
  if (senso_marcia != 0) {
    if (tasto(tasto_coppia_manuale_piu)) {
      velocita_leva_coppia_manuale = 0.32;
      leva_coppia_manuale_presa = presa_tasti;
    }
    if (tasto(tasto_coppia_manuale_meno)) {
      velocita_leva_coppia_manuale = -0.32;
      leva_coppia_manuale_presa = -presa_tasti;
    }
  }
  if (tasto(tasto_coppia_automatica_meno)) ale642_selettore_corrente();
  if (tasto(tasto_sblocco_porte)) sblocco_porte = sblocco_porte != 1 ? 1 : 0;
}

void ale642_tasto_rilasciato(int16_t& KeyCode, int16_t& Shift) {
  // This fixed value goes to the test in place of the real Shift, so a release is matched
  // regardless of the modifiers still held. Otherwise letting go of Shift before the key could
  // leave a button pressed or a lever moving.
  int16_t ogni_modificatore = 12345;
  auto tasto = [&](const tipo_tasto& t) { return verifica_tasto(t, KeyCode, ogni_modificatore); };
  (void)Shift;
  if (tasto(tasto_prova)) interruttore_prova_lampade = 0;
  if (tasto(tasto_sabbiere) && sabbiere == 1) sabbiere = 0;
  if (tasto(tasto_tromba) && pulsante_tromba == 1) pulsante_tromba = 0;
  if (tasto(tasto_fischio) && pulsante_fischio == 1) pulsante_fischio = 0;
  // Either key of the pair stops the lever, even if the other is still down. The grab value stays
  // as the press left it.
  if (tasto(tasto_freno_continuo_meno) || tasto(tasto_freno_continuo_piu)) velocita_leva_freno_continuo = 0;
  if (tasto(tasto_freno_moderabile_meno) || tasto(tasto_freno_moderabile_piu)) velocita_leva_freno_moderabile = 0;
  if (tasto(tasto_chiusura_porte_sx)) pulsante_chiusura_porte_sx = 0;
  if (tasto(tasto_chiusura_porte_dx)) pulsante_chiusura_porte_dx = 0;
  if (tasto(tasto_coppia_manuale_piu) || tasto(tasto_coppia_manuale_meno)) velocita_leva_coppia_manuale = 0;
  if (tasto(tasto_ir_comando_apertura)) ir_comando_apertura = 0;
  if (tasto(tasto_ir_comando_chiusura)) ir_comando_chiusura = 0;
}

}  // namespace vardomix
