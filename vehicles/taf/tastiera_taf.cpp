/*
 * Turns key and mouse events into the shared state of the driver's desk: switch positions, button
 * flags and lever commands. A lever is not moved here; the handlers leave a speed and a target or
 * grab value for it, and a release sets the speed back to 0. Several buttons hold 1 when pressed
 * by key and 2 when pressed by mouse, so that each release handler lets go only of its own press.
 * Press and release must therefore both be delivered, or a control stays held.
 */
#include "vehicles/taf/tastiera_taf.h"

#include <cmath>

#include "frame/stato_frame.h"
#include "frame/tasti.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "scenario/stato_scenario.h"
#include "sound/stato_sound.h"
#include "supervision/ripetizione_segnali.h"
#include "supervision/stato_supervision.h"
#include "vehicles/e444r/aiuti_e444r.h"
#include "vehicles/ale642/stato_ale642.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/taf/banco_taf.h"
#include "vehicles/taf/stato_taf.h"

namespace vardomix {

namespace {

constexpr double lontano = 1000000;  // a key's target that is never reached

// Anything other than 1 becomes 1, so the result is always 0 or 1.
void alterna(int32_t& v) { v = v == 1 ? 0 : 1; }

// The desk switches of the pantographs, GS and CD: off when on or with the key out, else on
// (a running power-on sequence then pauses for 20 s).
void interruttore_da_tasto(int32_t& v) {
  if (v == 1 || chiave_banco != 1) {
    v = 0;
    return;
  }
  v = 1;
  if (sequenza_accensione == 1) attesa_sequenza_accensione = 20;
}

// The mouse version can leave the power-on sequence running: GS is called with pausa false, while
// the same switch worked from the keyboard does trigger the 20 s pause. With the desk key out, the
// switch can only go off.
void interruttore_da_mouse(int32_t& v, bool pausa) {
  if (v == 0 && chiave_banco == 1) {
    v = 1;
    if (pausa && sequenza_accensione == 1) attesa_sequenza_accensione = 20;
  } else {
    v = 0;
  }
}

// The bounds are strict, so a point exactly on an edge is outside.
bool dentro(double X, double Y, double x0, double x1, double y0, double y1) {
  return x0 < X && X < x1 && y0 < Y && Y < y1;
}

// A press on a vertical lever: grab the knob, or step toward the click.
void leva_verticale(double Y, double& v, double& velocita, double& presa, double corsa, int32_t y_min, int32_t y_max,
                    double passo) {
  const double c = corsa_valida(corsa);
  if (y_min <= Y && Y <= y_max) {
    // A grab stores the value the lever has at that moment as the reference for the drag, and
    // speed 1 in place of a step rate.
    presa = v;
    velocita = 1;
    return;
  }
  // The middle of the knob's range is the point that should end up under the click. With a range
  // of 100 to 120, m is 110; for c = 200 a click at 90 gives a target of v + 19 / 200 = v + 0.095,
  // and one at 130 gives v - 0.1. Screen y grows downward, so a click above raises the value.
  const double m = CLng((y_min + y_max) / 2.0);
  if (Y < y_min) {
    velocita = passo;
    presa = v + (m - Y - 1) / c;
  } else {
    velocita = -passo;
    presa = v + (m - Y) / c;
  }
}

void maniglia_freno(double X, double Y, const POINTAPI& p, int32_t kx, int32_t ky, double valore, double& presa,
                    double& velocita, bool frena_in_alto) {
  // A press close to the knob grabs it. Elsewhere in the handle's area the half that was clicked
  // decides the direction.
  if (std::abs(X - kx) < 10 && std::abs(Y - ky) < 15) {
    presa = valore;
    velocita = 1;
    return;
  }
  const bool in_alto = Y <= p.y;
  // For the continuous brake frena_in_alto is true, so a click in the upper half gives -80 and
  // lowers the valve pressure. For the other handle it is false, and the upper half gives 80.
  velocita = in_alto == frena_in_alto ? -80 : 80;
}

}  // namespace

void taf_tasto_premuto(int16_t& KeyCode, int16_t& Shift) {
  const int16_t k = KeyCode, s = Shift;
  // The tests that follow are separate ifs, not a chain, so a key assigned to two commands carries
  // out both, in this order.
  auto t = [k, s](const tipo_tasto& r) { return verifica_tasto(r, k, s); };
  const bool pannello = taf_pannello_visibile();
  const bool alimentati = circuiti_comando_alimentati == 1;
  int32_t& modo_rs = scenario.condizioni_iniziali.stato_rs;

  if (t(tasto_altri_comandi)) taf_mostra_altri_comandi();
  if (t(tasto_bipolare) && pannello) alterna(interruttore_bipolare);
  // Two variables are set, but the key release clears only pulsante_primo_alzamento_premuto;
  // interruttore_primo_alzamento stays at 1.
  if (t(tasto_interruttore_primo_alzamento) && pannello) {
    pulsante_primo_alzamento_premuto = 1;
    interruttore_primo_alzamento = 1;
  }
  if (t(tasto_accensione) && pannello) interruttore_accensione = 1;
  if (t(tasto_spegnimento) && pannello) interruttore_spegnimento = 1;
  // The test for 0 keeps a repeated key press, or a key pressed during a mouse press, from
  // overwriting a 2 with 1. The horn and whistle below follow the same rule.
  if (t(tasto_sabbiere) && sabbiere == 0) sabbiere = 1;
  if (t(tasto_tromba) && pulsante_tromba == 0) pulsante_tromba = 1;
  if (t(tasto_fischio) && pulsante_fischio == 0) pulsante_fischio = 1;
  // With a target this far away the lever has nothing to stop at on the way, so it keeps its speed
  // until the key release sets it to 0. The other lever keys work alike.
  if (t(tasto_freno_continuo_meno)) {
    velocita_leva_freno_continuo = -80;
    pressione_rubinetto_freno_presa = -lontano;
  }
  if (t(tasto_freno_continuo_piu)) {
    velocita_leva_freno_continuo = 80;
    pressione_rubinetto_freno_presa = lontano;
  }
  if (t(tasto_freno_moderabile_meno)) {
    velocita_leva_freno_moderabile = -80;
    leva_freno_moderabile_presa = -lontano;
  }
  if (t(tasto_freno_moderabile_piu)) {
    velocita_leva_freno_moderabile = 80;
    leva_freno_moderabile_presa = lontano;
  }
  if (t(tasto_rs_riarmo_freno)) p_riarmo_freno();
  if (t(tasto_rs_riconoscimento)) p_riconoscimento();
  if (t(tasto_rs_prericonoscimento)) p_prericonoscimento();
  if (t(tasto_rs_modo_0)) modo_rs = 0;
  if (t(tasto_rs_modo_1)) modo_rs = 1;
  // Mode 2 can be entered only from mode 1; from mode 0 the key does nothing.
  if (t(tasto_rs_modo_2) && modo_rs == 1) modo_rs = 2;
  if (t(tasto_ir_comando_apertura)) ir_comando_apertura = 1;
  if (t(tasto_ir_comando_chiusura)) ir_comando_chiusura = 1;
  if (t(tasto_interruttore_t1)) interruttore_da_tasto(interruttore_t1);
  if (t(tasto_interruttore_t2)) interruttore_da_tasto(interruttore_t2);
  if (t(tasto_interruttore_gs)) interruttore_da_tasto(interruttore_gs);
  if (t(tasto_interruttore_cd)) interruttore_da_tasto(interruttore_cd);
  if (t(tasto_interruttore_cc)) alterna(interruttore_cc);
  if (t(tasto_fari_bassi)) alterna(interruttore_fari_bassi);
  if (t(tasto_fari_alti)) alterna(interruttore_fari_alti);
  if (t(tasto_prova)) interruttore_prova_lampade = 1;
  if (t(tasto_freno_a_mano)) alterna(interruttore_freno_a_molla);
  // The tolerance lets a tiny residual speed count as standing.
  const bool fermo = std::abs(velocita_treno) < 0.001;
  if (t(tasto_apertura_porte_sx) && alimentati) {
    // The key flag records that the button is held even on a moving train, while the opening
    // command itself is given only at a standstill. Both need live control circuits.
    pulsante_apertura_porte_sx_tasto = 1;
    if (fermo) pulsante_apertura_porte_sx = 1;
  }
  if (t(tasto_chiusura_porte_sx) && alimentati) pulsante_chiusura_porte_sx = 1;
  if (t(tasto_apertura_porte_dx) && alimentati) {
    pulsante_apertura_porte_dx_tasto = 1;
    if (fermo) pulsante_apertura_porte_dx = 1;
  }
  if (t(tasto_chiusura_porte_dx) && alimentati) pulsante_chiusura_porte_dx = 1;
  if (t(tasto_invertitore_zero)) comando_invertitore = 0;
  if (t(tasto_invertitore_avanti)) comando_invertitore = 1;
  if (t(tasto_invertitore_indietro)) comando_invertitore = -1;
  // The keys move the torque levers at 0.32, a little slower than the 0.4 of a mouse click beside
  // the knob.
  if (t(tasto_coppia_manuale_piu)) {
    velocita_leva_coppia_manuale = 0.32;
    leva_coppia_manuale_presa = lontano;
  }
  if (t(tasto_coppia_manuale_meno)) {
    velocita_leva_coppia_manuale = -0.32;
    leva_coppia_manuale_presa = -lontano;
  }
  if (t(tasto_coppia_automatica_piu)) {
    velocita_leva_coppia_automatica = 0.32;
    leva_coppia_automatica_presa = lontano;
  }
  if (t(tasto_coppia_automatica_meno)) {
    velocita_leva_coppia_automatica = -0.32;
    leva_coppia_automatica_presa = -lontano;
  }
  if (t(tasto_velocita_piu)) {
    velocita_leva_velocita = 0.8;
    leva_velocita_presa = lontano;
  }
  if (t(tasto_velocita_meno)) {
    velocita_leva_velocita = -0.8;
    leva_velocita_presa = -lontano;
  }
  if (t(tasto_velocita_meno_bis)) {
    velocita_leva_velocita = -0.8;
    leva_velocita_presa = -123456;
  }
  if (t(tasto_selezione_1)) pagina_monitor_sx = 1;
  if (t(tasto_selezione_2)) pagina_monitor_sx = 2;
  if (t(tasto_selezione_3)) pagina_monitor_sx = 3;
}

void taf_tasto_rilasciato(int16_t& KeyCode, int16_t& Shift) {
  (void)Shift;
  const int16_t k = KeyCode;
  // Released whatever modifier keys are held as the key comes up.
  auto t = [k](const tipo_tasto& r) { return verifica_tasto(r, k, shift_qualsiasi); };
  if (t(tasto_prova)) interruttore_prova_lampade = 0;
  // Only a press made by key is undone here; a value of 2 belongs to the mouse and waits for
  // taf_mouse_rilasciato.
  if (t(tasto_sabbiere) && sabbiere == 1) sabbiere = 0;
  if (t(tasto_tromba) && pulsante_tromba == 1) pulsante_tromba = 0;
  if (t(tasto_fischio) && pulsante_fischio == 1) pulsante_fischio = 0;
  // Releasing either key of a pair stops the lever, even if the opposite key is still down.
  if (t(tasto_freno_continuo_meno) || t(tasto_freno_continuo_piu)) velocita_leva_freno_continuo = 0;
  if (t(tasto_freno_moderabile_meno) || t(tasto_freno_moderabile_piu)) velocita_leva_freno_moderabile = 0;
  // Only the held flag is cleared; the opening command given at the press is left standing. The
  // closing commands, by contrast, last just as long as their keys.
  if (t(tasto_apertura_porte_sx)) pulsante_apertura_porte_sx_tasto = 0;
  if (t(tasto_apertura_porte_dx)) pulsante_apertura_porte_dx_tasto = 0;
  if (t(tasto_chiusura_porte_sx)) pulsante_chiusura_porte_sx = 0;
  if (t(tasto_chiusura_porte_dx)) pulsante_chiusura_porte_dx = 0;
  if (t(tasto_coppia_manuale_piu) || t(tasto_coppia_manuale_meno)) velocita_leva_coppia_manuale = 0;
  if (t(tasto_coppia_automatica_piu) || t(tasto_coppia_automatica_meno)) velocita_leva_coppia_automatica = 0;
  if (t(tasto_velocita_piu) || t(tasto_velocita_meno_bis) || t(tasto_velocita_meno)) velocita_leva_velocita = 0;
  if (t(tasto_interruttore_primo_alzamento)) pulsante_primo_alzamento_premuto = 0;
  if (t(tasto_accensione)) interruttore_accensione = 0;
  if (t(tasto_spegnimento)) interruttore_spegnimento = 0;
  if (t(tasto_ir_comando_apertura)) ir_comando_apertura = 0;
  if (t(tasto_ir_comando_chiusura)) ir_comando_chiusura = 0;
}

void taf_mouse_premuto(int16_t Button, int16_t Shift, float X, float Y) {
  (void)Button, (void)Shift;
  const POINTAPI& ac = posizione_altri_comandi;
  if (dentro(X, Y, ac.x, ac.x + 110, ac.y, ac.y + 30)) taf_mostra_altri_comandi();
  // In this state the press goes to the other-controls panel alone, and none of the desk areas
  // below is tested.
  if (pressione_su_pannello == -1) {
    taf_clic_altri_comandi(X, Y);
    return;
  }
  const bool alimentati = circuiti_comando_alimentati == 1;
  const bool fermo = std::abs(velocita_treno) < 0.001;
  // Areas are given as offsets from a control's position, so moving a control on the desk moves
  // its sensitive area with it.
  auto box = [X, Y](const POINTAPI& p, double x0, double x1, double y0, double y1) {
    return dentro(X, Y, p.x + x0, p.x + x1, p.y + y0, p.y + y1);
  };
  // The value 2 marks a mouse press, which the key release handler leaves alone.
  if (box(posizione_sabbiere, 0, 30, 0, 30)) sabbiere = 2;
  if (box(posizione_tromba, 0, 30, 0, 30)) pulsante_tromba = 2;
  if (box(posizione_fischio, 0, 30, 0, 30)) pulsante_fischio = 2;
  if (alimentati) {
    if (box(posizione_pulsante_apertura_porte_sx, 0, 20, 0, 20)) {
      pulsante_apertura_porte_sx_mouse = 1;
      if (fermo) pulsante_apertura_porte_sx = 1;
    }
    if (box(posizione_pulsante_chiusura_porte_sx, 0, 20, 0, 20)) {
      pulsante_chiusura_porte_sx = 1;
      // Closing by mouse also withdraws a standing opening command on that side, so the two are
      // not active together.
      pulsante_apertura_porte_sx = 0;
    }
    if (box(posizione_pulsante_apertura_porte_dx, 0, 20, 0, 20)) {
      pulsante_apertura_porte_dx_mouse = 1;
      if (fermo) pulsante_apertura_porte_dx = 1;
    }
    if (box(posizione_pulsante_chiusura_porte_dx, 0, 20, 0, 20)) {
      pulsante_chiusura_porte_dx = 1;
      pulsante_apertura_porte_dx = 0;
    }
  }
  if (box(posizione_rs_riconoscimento, -3, 15, -3, 15)) p_riconoscimento();
  if (box(posizione_rs_prericonoscimento, -3, 15, -3, 15)) p_prericonoscimento();
  if (box(posizione_rs_riarmo_freno, -3, 15, -3, 15)) p_riarmo_freno();
  int32_t& modo_rs = scenario.condizioni_iniziali.stato_rs;
  // Without this flag one click could count twice where the lamp and key areas overlap: the lamp
  // would take the mode from 1 to 2, then the key branch, finding a mode other than 1, would put
  // it back to 1.
  bool supero_rosso = false;
  if (box(posizione_rs_spia_supero_rosso, -2, 9, -2, 9) && modo_rs == 1) {
    modo_rs = 2;
    supero_rosso = true;
  }
  if (!supero_rosso && box(posizione_rs_chiave, -5, 25, -5, 27)) {
    // The key switches off only from mode 1 and then clears the alarm as well. From mode 0 or 2 it
    // leads to mode 1.
    if (modo_rs == 1) {
      modo_rs = 0;
      allarme_rs = 0;
    } else {
      modo_rs = 1;
    }
  }
  if (box(posizione_freno_continuo, -25, 69, -73, 87))
    maniglia_freno(X, Y, posizione_freno_continuo, leva_freno_continuo_x, leva_freno_continuo_y, pressione_rubinetto_freno,
                   pressione_rubinetto_freno_presa, velocita_leva_freno_continuo, true);
  if (box(posizione_freno_moderabile, -40, 60, -60, 60))
    maniglia_freno(X, Y, posizione_freno_moderabile, leva_freno_moderabile_x, leva_freno_moderabile_y,
                   leva_freno_moderabile, leva_freno_moderabile_presa, velocita_leva_freno_moderabile, false);
  if (box(posizione_chiave_banco, 0, 25, 0, 25)) {
    // The key goes in at once but comes out only with T1, T2, GS and CD all at 0. CC is not part
    // of this lock.
    if (chiave_banco == 0) chiave_banco = 1;
    else if (interruttore_t1 == 0 && interruttore_t2 == 0 && interruttore_gs == 0 && interruttore_cd == 0)
      chiave_banco = 0;
  }
  if (box(posizione_ir_comando_apertura, -2, 22, -2, 22)) ir_comando_apertura = 1;
  if (box(posizione_ir_comando_chiusura, -2, 22, -2, 22)) ir_comando_chiusura = 1;
  if (box(posizione_interruttore_cc, -2, 20, 0, 20)) alterna(interruttore_cc);
  if (box(posizione_interruttore_t1, -2, 14, 0, 25)) interruttore_da_mouse(interruttore_t1, true);
  if (box(posizione_interruttore_t2, -2, 14, 0, 25)) interruttore_da_mouse(interruttore_t2, true);
  if (box(posizione_interruttore_cd, -2, 14, 0, 25)) interruttore_da_mouse(interruttore_cd, true);
  if (box(posizione_interruttore_gs, -2, 14, 0, 25)) interruttore_da_mouse(interruttore_gs, false);
  if (box(posizione_interruttore_fari_bassi, -4, 13, -6, 25)) alterna(interruttore_fari_bassi);
  if (box(posizione_interruttore_fari_alti, -4, 13, -6, 25)) alterna(interruttore_fari_alti);
  if (box(posizione_interruttore_prova_lampade, -4, 13, -6, 25)) alterna(interruttore_prova_lampade);
  if (box(posizione_interruttore_freno_a_molla, -4, 13, -6, 25)) alterna(interruttore_freno_a_molla);

  auto leva_box = [&box](int32_t x, int32_t y, const POINTAPI& d) {
    return box(POINTAPI{x, y}, -2, d.x + 1, -4, d.y + 3);
  };
  if (leva_box(leva_coppia_manuale_x, leva_coppia_manuale_y, dimensione_leva_coppia_manuale))
    leva_verticale(Y, leva_coppia_manuale, velocita_leva_coppia_manuale, leva_coppia_manuale_presa,
                   corsa_leva_coppia_manuale, leva_coppia_manuale_y_min, leva_coppia_manuale_y_max, 0.4);
  if (leva_box(leva_coppia_automatica_x, leva_coppia_automatica_y, dimensione_leva_coppia_automatica))
    leva_verticale(Y, leva_coppia_automatica, velocita_leva_coppia_automatica, leva_coppia_automatica_presa,
                   corsa_leva_coppia_automatica, leva_coppia_automatica_y_min, leva_coppia_automatica_y_max, 0.4);
  if (leva_box(leva_velocita_x, leva_velocita_y, dimensione_leva_velocita))
    leva_verticale(Y, leva_velocita, velocita_leva_velocita, leva_velocita_presa, corsa_leva_velocita,
                   leva_velocita_y_min, leva_velocita_y_max, 0.8);
  if (leva_box(leva_invertitore_x, leva_invertitore_y, dimensione_leva_invertitore)) {
    if (leva_invertitore_y_min <= Y && Y <= leva_invertitore_y_max) {
      // Grabbing the knob starts a drag from the current position and gives no command yet.
      leva_invertitore_presa = leva_invertitore;
      leva_invertitore_trascinata = 1;
    } else {
      // Clicks beside the knob are judged from the lever's centre. With the centre at 200 and a
      // travel of 60, a click less than 20 away selects zero, one at 170 forward and one at 230
      // reverse.
      const double c = CLng(leva_invertitore_y + dimensione_leva_invertitore.y / 2.0 - 2);
      if (std::abs(Y - c) < corsa_leva_invertitore / 3) comando_invertitore = 0;
      else comando_invertitore = Y <= c ? 1 : -1;
    }
  }

  // The sensors are tested before the page's boxes, so a click that changes the page is checked
  // against the boxes of the new page.
  const POINTAPI* sensori[3] = {&posizione_sensore_f1, &posizione_sensore_f2, &posizione_sensore_f3};
  for (int i = 0; i < 3; ++i)
    if (std::abs(X - sensori[i]->x) < 15 && std::abs(Y - sensori[i]->y) < 10) {
      pagina_monitor_sx = i + 1;
      ora_comando_monitor_sx = Timer();
    }
  const POINTAPI& dc = dimensione_casella_attivazione;
  auto casella = [&](int i) { return box(posizioni_casella_attivazione[static_cast<size_t>(i)], -4, dc.x + 90, -3, dc.y + 1); };
  // The exclusions: only with the key out, the train standing and the monitor powered.
  if (tensione_batterie >= soglia_tensione_batterie && pagina_monitor_sx == 2 && sequenza_accensione != 1 &&
      chiave_banco != 1 && std::abs(velocita_treno) <= 0.1) {
    for (int i = 1; i <= 3; ++i) {
      if (!casella(i)) continue;
      // The time is stamped even when the exclusion is then refused, and the loop ends at the
      // first box hit.
      ora_comando_monitor_sx = Timer();
      // A unit excluded by the scenario or marked faulty can't be toggled, so the driver can't
      // bring it back from the monitor.
      if (i == 1 && motori_esclusi_scenario != 1 && unita_motrice_1_guasta == 0) alterna(unita_motrice_1_attiva);
      if (i == 2 && motori_esclusi_scenario != 2 && unita_motrice_2_guasta == 0) alterna(unita_motrice_2_attiva);
      if (i == 3 && freno_elettrico_escluso_scenario == 0) alterna(freno_elettrico_escluso);
      break;
    }
  }
  if (pagina_monitor_sx == 3) {
    // Index 0 is a filler so that box numbers 1 to 4 can be used directly; box 2 sets 1300.
    const double correnti[5] = {0, 1500, 1300, 1000, 600};
    for (int i = 1; i <= 4; ++i)
      if (casella(i)) {
        corrente_impostata = correnti[i];
        ora_comando_monitor_sx = Timer();
      }
  }
}

// The pointer position is ignored, so a control is let go even if the mouse was dragged off it
// before the release.
void taf_mouse_rilasciato(int16_t Button, int16_t Shift, float X, float Y) {
  (void)Button, (void)Shift, (void)X, (void)Y;
  // Only presses made by mouse end here; a horn held by key, with value 1, goes on sounding.
  if (sabbiere == 2) sabbiere = 0;
  if (pulsante_tromba == 2) pulsante_tromba = 0;
  if (pulsante_fischio == 2) pulsante_fischio = 0;
  pulsante_chiusura_porte_sx = 0;
  pulsante_chiusura_porte_dx = 0;
  pulsante_apertura_porte_sx_mouse = 0;
  pulsante_apertura_porte_dx_mouse = 0;
  // Lever speeds carry no mark of where they came from, so this also halts a lever being moved by
  // a key that is still held.
  velocita_leva_freno_continuo = 0;
  velocita_leva_freno_moderabile = 0;
  velocita_leva_coppia_manuale = 0;
  velocita_leva_coppia_automatica = 0;
  velocita_leva_velocita = 0;
  leva_invertitore_trascinata = 0;
  ir_comando_apertura = 0;
  ir_comando_chiusura = 0;
  // The mouse press toggles the lamp test, and this reset makes it last only while the button is
  // held, as with the key.
  interruttore_prova_lampade = 0;
  interruttore_spegnimento = 0;
  interruttore_accensione = 0;
  pulsante_primo_alzamento_premuto = 0;
}

}  // namespace vardomix
