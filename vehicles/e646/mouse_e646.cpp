// The E.646 desk worked with the mouse: a press on an element's box sets its state, the release
// lets the momentary controls go. Boxes are open: a press on their edge hits nothing.
#include <cmath>
#include <string>

#include "frame/stato_frame.h"
#include "scenario/stato_scenario.h"
#include "sound/stato_sound.h"
#include "supervision/ripetizione_segnali.h"
#include "supervision/stato_supervision.h"
#include "vehicles/ale642/stato_ale642.h"
#include "vehicles/e444r/spie_aiuti_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e645/corsa_e645.h"
#include "vehicles/e646/pannello_e646.h"
#include "vehicles/e646/stato_e646.h"
#include "vehicles/e646/tastiera_e646.h"

namespace vardomix {

namespace {

// x0 < X < x1 and y0 < Y < y1.
bool dentro(double X, double Y, double x0, double x1, double y0, double y1) { return x0 < X && X < x1 && y0 < Y && Y < y1; }
// The same test with the box given as offsets from an element's corner or pivot, in the order
// left, right, top, bottom.
bool dentro(double X, double Y, const POINTAPI& p, double dx0, double dx1, double dy0, double dy1) {
  return dentro(X, Y, p.x + dx0, p.x + dx1, p.y + dy0, p.y + dy1);
}
// Any value other than 0 goes back to 0, not just 1.
void commuta(int32_t& v) { v = v == 0 ? 1 : 0; }

}  // namespace

void e646_mouse_premuto(int16_t Button, int16_t Shift, float fx, float fy) {
  (void)Shift;
  const double X = fx, Y = fy;
  if (dentro(X, Y, posizione_altri_comandi, 0, 110, 0, 30)) {
    if (tipo_mezzo == "645") e645_mostra_altri_comandi();
    else e646_mostra_altri_comandi();
  }
  // While the panel takes the clicks, nothing on the desk beneath it reacts. Past this point the
  // tests are independent, so a click where two boxes overlap works both.
  if (pressione_su_pannello == -1) {
    e646_clic_altri_comandi(X, Y);
    return;
  }
  int32_t& stato_rs = scenario.condizioni_iniziali.stato_rs;
  if (dentro(X, Y, posizione_rs_riconoscimento, 0, 27, 0, 27)) p_riconoscimento();
  if (dentro(X, Y, posizione_rs_prericonoscimento, 0, 27, 0, 27)) p_prericonoscimento();
  if (dentro(X, Y, posizione_rs_riarmo_freno, 0, 27, 0, 27)) p_riarmo_freno();
  // The pass-at-danger lamp lies on the key: a click on it does not turn the key as well.
  bool supero = false;
  if (dentro(X, Y, posizione_rs_spia_supero_rosso, -2, 9, -2, 9) && stato_rs == 1) {
    stato_rs = 2;
    // Without this mark the key test below would see state 2 and set it straight back to 1.
    supero = true;
  }
  // Turning the key from 1 switches off and clears the alarm; from any other state, 2 included, it
  // goes to 1.
  if (!supero && dentro(X, Y, posizione_rs_chiave, -5, 25, -5, 27)) {
    if (stato_rs == 1) {
      stato_rs = 0;
      allarme_rs = 0;
    } else {
      stato_rs = 1;
    }
  }
  // The value 2 marks a control held by the mouse. The release clears only that value, so one set
  // to something else stays on.
  if (dentro(X, Y, posizione_sabbiere, 0, 30, 0, 30)) sabbiere = 2;
  if (dentro(X, Y, posizione_tromba, 0, 30, 0, 30)) pulsante_tromba = 2;
  if (dentro(X, Y, posizione_fischio, 0, 30, 0, 200)) pulsante_fischio = 2;
  {
    const double w = e444r_larghezza_sprite(130), h = e444r_altezza_sprite(130);
    const POINTAPI& p = posizione_leva_indebolimento_campi;
    // The half of the knob that is clicked gives the direction, right to weaken the field and left
    // to restore it; the box reaches 5 px beyond the picture.
    if (dentro(X, Y, p, -5, 5 + w, -5, 5 + h)) leva_indebolimento_campi = X > p.x + w / 2 ? 14 : -14;
  }
  {
    const double w = e444r_larghezza_sprite(134), h = e444r_altezza_sprite(134);
    const POINTAPI p{leva_invertitore_x, leva_invertitore_y};
    // The reverser is locked unless the controller handle is exactly at zero. The middle third of
    // the lever selects the centre, below it 14, above it -14: with the top at 100 and a height of
    // 30, a click at 112 counts as 115 and centres it.
    if (leva_roncola == 0 && dentro(X, Y, p, -5, 5 + w, -5, 5 + h)) {
      const double y3 = Y + 3;
      if (y3 > p.y + 0.33 * h && y3 < p.y + 0.66 * h) posizione_invertitore_646 = 0;
      else posizione_invertitore_646 = y3 > p.y + h / 2 ? 14 : -14;
    }
  }
  if (dentro(X, Y, posizione_freno_continuo, -25, 72, -87, 87)) {
    // Taking the knob itself stores the present value as the start of the drag, and rate 1 tells
    // rubinetto_freno to follow the cursor. A click elsewhere moves the handle at 0.8 per second,
    // below the pivot raising the pressure and above it lowering it.
    if (std::abs(Y - leva_freno_continuo_y) < 15 && std::abs(X - leva_freno_continuo_x) < 10) {
      pressione_rubinetto_freno_presa = pressione_rubinetto_freno;
      velocita_leva_freno_continuo = 1;
    } else {
      velocita_leva_freno_continuo = Y > posizione_freno_continuo.y ? 80 : -80;
    }
  }
  if (dentro(X, Y, posizione_freno_moderabile, -40, 60, -60, 60)) {
    if (std::abs(Y - leva_freno_moderabile_y) < 15 && std::abs(X - leva_freno_moderabile_x) < 10) {
      leva_freno_moderabile_presa = leva_freno_moderabile;
      velocita_leva_freno_moderabile = 1;
    } else {
      // Opposite in sign to the automatic brake: here a click above the pivot increases the
      // braking.
      velocita_leva_freno_moderabile = Y > posizione_freno_moderabile.y ? -80 : 80;
    }
  }
  if (dentro(X, Y, posizione_ir_comando_apertura, 0, 24, 0, 35)) ir_comando_apertura = 1;
  if (dentro(X, Y, posizione_ir_comando_chiusura, 0, 24, 0, 35)) ir_comando_chiusura = 1;
  if (dentro(X, Y, posizione_rec_comando, -5, 36, -5, 35)) commuta(rec_comando);
  // Switches with the same box size and the same toggling action. They keep their state after the
  // release.
  const std::pair<const POINTAPI*, int32_t*> pulsantiera[] = {
      {&posizione_interruttore_cc, &interruttore_cc},   {&posizione_interruttore_t1, &interruttore_t1},
      {&posizione_interruttore_t2, &interruttore_t2},   {&posizione_interruttore_compressori, &interruttore_compressori},
      {&posizione_pulsante_c2, &pulsante_c2},           {&posizione_interruttore_cd, &interruttore_cd},
      {&posizione_interruttore_vr, &pulsante_v},        {&posizione_pulsante_s, &interruttore_s}};
  for (const auto& [p, v] : pulsantiera)
    if (dentro(X, Y, *p, 0, 20, 0, 30)) commuta(*v);
  if (dentro(X, Y, POINTAPI{posizioni_x_antislittante[0], posizioni_y_antislittante[0]}, 0, 20, 0, 20)) pulsante_s = 1;
  if (dentro(X, Y, posizione_interruttore_fari_bassi, 0, 18, 0, 25)) commuta(interruttore_fari_bassi);
  if (dentro(X, Y, posizione_interruttore_fari_alti, 0, 18, 0, 25)) commuta(interruttore_fari_alti);
  if (dentro(X, Y, posizione_pulsante_prova_blocco_porte, 0, 20, 0, 20)) pulsante_prova_blocco_porte = 1;
  if (dentro(X, Y, posizione_pulsante_apertura_porte_sx, 0, 20, 0, 20)) pulsante_apertura_porte_sx = 1;
  if (dentro(X, Y, posizione_pulsante_chiusura_porte_sx, 0, 20, 0, 20)) {
    pulsante_chiusura_porte_sx = 1;
    // Opening stays set when the mouse is released, so closing has to cancel it, here and on the
    // right side.
    pulsante_apertura_porte_sx = 0;
  }
  if (dentro(X, Y, posizione_pulsante_apertura_porte_dx, 0, 20, 0, 20)) pulsante_apertura_porte_dx = 1;
  if (dentro(X, Y, posizione_pulsante_chiusura_porte_dx, 0, 20, 0, 20)) {
    pulsante_chiusura_porte_dx = 1;
    pulsante_apertura_porte_dx = 0;
  }
  if (dentro(X, Y, posizione_pulsante_reset_spie_rmx, 0, 20, 0, 20)) pulsante_reset_spie_rmx = 1;
  if (dentro(X, Y, posizione_roncola_perno, -80, 0, -60, 60)) {
    // Below the pivot the commands raise the handle: the left button by a single notch, the right
    // up to the next running notch, any other a step that also passes it. Above the pivot they
    // lower it.
    if (Y > posizione_roncola_perno.y) comando_roncola = Button == 1 ? 1 : Button == 2 ? 2 : 7;
    else comando_roncola = Button == 1 ? 5 : Button == 2 ? 4 : 6;
  }
}

// Does not look at where or with which button the release happens, so a momentary control is let
// go even if the cursor has left its box.
void e646_mouse_rilasciato(int16_t Button, int16_t Shift, float X, float Y) {
  (void)Button, (void)Shift, (void)X, (void)Y;
  if (sabbiere == 2) sabbiere = 0;
  if (pulsante_tromba == 2) pulsante_tromba = 0;
  if (pulsante_fischio == 2) pulsante_fischio = 0;
  pulsante_chiusura_porte_sx = pulsante_chiusura_porte_dx = 0;
  // A zero rate ends a drag as well as a steady movement, and the handles are then free to spring
  // back from their end positions.
  velocita_leva_freno_continuo = velocita_leva_freno_moderabile = 0;
  leva_indebolimento_campi = 0;
  pulsante_s = elettrovalvola_cem_dx = elettrovalvola_cem_sx = 0;
  ir_comando_apertura = ir_comando_chiusura = 0;
  pulsante_prova_blocco_porte = pulsante_reset_spie_rmx = 0;
  // The controller does not stop dead: with no command, an armed single step begins and a moving
  // handle goes on to its notch.
  comando_roncola = 0;
}

}  // namespace vardomix
