/*
 * Turns mouse presses on the desk into control states and levers' rates, and ends the momentary
 * ones on release. A press is tested against one rectangle after another without stopping at the
 * first hit, so overlapping areas can both act. Levers are not moved here: a press stores a grab
 * value or target and a rate, and the release sets the rate back to zero. A press on the open
 * controls panel is handed over whole and never reaches the desk tests.
 */
#include <cmath>
#include <cstdlib>

#include "frame/form2.h"
#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "scenario/stato_scenario.h"
#include "sound/stato_sound.h"
#include "supervision/ripetizione_segnali.h"
#include "supervision/stato_supervision.h"
#include "vehicles/ale642/banco_ale642.h"
#include "vehicles/ale642/leve_ale642.h"
#include "vehicles/ale642/stato_ale642.h"
#include "vehicles/ale642/tastiera_ale642.h"
#include "vehicles/e444r/aiuti_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/taf/stato_taf.h"

namespace vardomix {

namespace {

// Strictly inside (p.x + x0, p.x + x1) × (p.y + y0, p.y + y1).
bool dentro(const POINTAPI& p, int32_t x0, int32_t x1, int32_t y0, int32_t y1, double x, double y) {
  return x > p.x + x0 && x < p.x + x1 && y > p.y + y0 && y < p.y + y1;
}

void commuta(int32_t& interruttore) { interruttore = interruttore == 0 ? 1 : 0; }
// Switching off works at any time, switching on only with the desk key in; without the key the
// switch simply stays at 0.
void commuta_con_chiave(int32_t& interruttore) {
  if (interruttore == 1) {
    interruttore = 0;
  } else {
    interruttore = chiave_banco == 1 ? 1 : 0;
  }
}

// Width and height of a sprite slot (0 when it is not loaded).
void misura(int slot, int32_t& w, int32_t& h) {
  w = h = 0;
  if (Form2.Picture13.esiste(slot)) {
    w = Form2.Picture13(slot).Width();
    h = Form2.Picture13(slot).Height();
  }
}

// A press within 10 pixels sideways and 15 up or down of the knob grabs it: the present value is
// kept as the starting point and the rate 1 marks the grab. Elsewhere the handle gets a steady
// rate, -80 from the pivot's height upwards and +80 below it.
void maniglia_freno(const POINTAPI& perno, int32_t manopola_x, int32_t manopola_y, double valore, double& presa,
                    double& velocita, double x, double y) {
  if (std::fabs(x - manopola_x) < 10 && std::fabs(y - manopola_y) < 15) {
    presa = valore;
    velocita = 1;
  } else {
    velocita = y <= perno.y ? -80 : 80;
  }
}

void manipolatore_mouse(double y) {
  // The distance from the lever's centre to the pointer becomes the target. With the lever drawn
  // from 200 to 220, c is 210; if corsa is 100, a press at 169 aims 0.40 higher and one at 231
  // aims 0.21 lower. A press on the lever itself keeps its value and sets the rate 1, as for the
  // brake handles.
  const int32_t c = CLng((leva_coppia_manuale_y_min + leva_coppia_manuale_y_max) / 2.0);
  const double corsa = corsa_valida(corsa_leva_coppia_manuale);
  if (y < leva_coppia_manuale_y_min) {
    velocita_leva_coppia_manuale = 0.4;
    leva_coppia_manuale_presa = leva_coppia_manuale + (c - y - 1) / corsa;
  } else if (y > leva_coppia_manuale_y_max) {
    velocita_leva_coppia_manuale = -0.4;
    leva_coppia_manuale_presa = leva_coppia_manuale + (c - y) / corsa;
  } else {
    leva_coppia_manuale_presa = leva_coppia_manuale;
    velocita_leva_coppia_manuale = 1;
  }
}

void invertitore_mouse(double y, int32_t h) {
  if (y >= leva_invertitore_y_min && y <= leva_invertitore_y_max) {
    leva_invertitore_presa = leva_invertitore;
    leva_invertitore_trascinata = 1.0;
    return;
  }
  // Off the lever, the press picks a position by height. With h 60 and the lever area at 100, c is
  // 128; a travel of 30 makes 119 to 137 neutral, anything higher forward (1) and anything lower
  // reverse (-1).
  const int32_t c = CLng(h / 2.0 + leva_invertitore_y - 2);
  if (std::fabs(y - c) < corsa_leva_invertitore / 3.0) {
    comando_invertitore = 0;
  } else {
    comando_invertitore = y <= c ? 1 : -1;
  }
}

}  // namespace

void ale642_mouse_premuto(int16_t Button, int16_t Shift, float X, float Y) {
  (void)Button;
  (void)Shift;
  const double x = X, y = Y;
  // A press on the open panel is in the panel's pixels: it belongs to the panel alone, even
  // where the panel covers the desk's panel button.
  if (pressione_su_pannello == -1) {
    ale642_clic_altri_comandi(X, Y);
    return;
  }
  if (dentro(posizione_altri_comandi, 0, 110, 0, 30, x, y)) ale642_mostra_altri_comandi();

  // The value 2 marks a press made by mouse, and the release clears only that value, so a horn or
  // whistle held with another value is not cut off by it.
  if (dentro(posizione_tromba, 0, 30, 0, 30, x, y)) pulsante_tromba = 2;
  if (dentro(posizione_fischio, 0, 30, 0, 30, x, y)) pulsante_fischio = 2;
  // The opening buttons stay set after the mouse is released; in these handlers only a press on
  // the closing button of the same side resets them.
  if (dentro(posizione_pulsante_apertura_porte_sx, 0, 20, 0, 20, x, y)) pulsante_apertura_porte_sx = 1;
  if (dentro(posizione_pulsante_chiusura_porte_sx, 0, 20, 0, 20, x, y)) {
    pulsante_chiusura_porte_sx = 1;
    pulsante_apertura_porte_sx = 0;
  }
  if (dentro(posizione_pulsante_apertura_porte_dx, 0, 20, 0, 20, x, y)) pulsante_apertura_porte_dx = 1;
  if (dentro(posizione_pulsante_chiusura_porte_dx, 0, 20, 0, 20, x, y)) {
    pulsante_chiusura_porte_dx = 1;
    pulsante_apertura_porte_dx = 0;
  }
  if (dentro(posizione_rs_riconoscimento, -3, 15, -3, 15, x, y)) p_riconoscimento();
  if (dentro(posizione_rs_prericonoscimento, -3, 15, -3, 15, x, y)) p_prericonoscimento();
  if (dentro(posizione_rs_riarmo_freno, -3, 15, -3, 15, x, y)) p_riarmo_freno();
  int32_t& rs = scenario.condizioni_iniziali.stato_rs;
  bool supero_rosso = false;
  if (dentro(posizione_rs_spia_supero_rosso, -2, 9, -2, 9, x, y) && rs == 1) {
    rs = 2;
    supero_rosso = true;
  }
  // The flag keeps one click from acting twice. Without it, a click in both areas would set the
  // state to 2 and the key branch would put it straight back to 1.
  if (!supero_rosso && dentro(posizione_rs_chiave, -5, 25, -5, 27, x, y)) {
    if (rs == 1) {
      rs = 0;
      allarme_rs = 0;
    } else {
      rs = 1;
    }
  }
  if (dentro(posizione_freno_continuo, -25, 69, -73, 87, x, y))
    maniglia_freno(posizione_freno_continuo, leva_freno_continuo_x, leva_freno_continuo_y, pressione_rubinetto_freno,
                   pressione_rubinetto_freno_presa, velocita_leva_freno_continuo, x, y);
  if (dentro(posizione_freno_moderabile, -40, 60, -60, 60, x, y))
    maniglia_freno(posizione_freno_moderabile, leva_freno_moderabile_x, leva_freno_moderabile_y, leva_freno_moderabile,
                   leva_freno_moderabile_presa, velocita_leva_freno_moderabile, x, y);
  if (dentro(posizione_chiave_banco, 0, 25, 0, 25, x, y)) {
    if (chiave_banco == 1) {
      // The desk key comes out only when all four of these switches are at 0, which matches
      // commuta_con_chiave() refusing to turn them on without it.
      if (interruttore_compressori + interruttore_gs + interruttore_t1 + interruttore_t2 == 0) chiave_banco = 0;
    } else {
      chiave_banco = 1;
    }
  }
  if (dentro(posizione_ir_comando_apertura, -2, 22, -2, 22, x, y)) ir_comando_apertura = 1;
  if (dentro(posizione_ir_comando_chiusura, -2, 22, -2, 22, x, y)) ir_comando_chiusura = 1;
  if (dentro(posizione_interruttore_cc, -2, 20, 0, 20, x, y)) commuta(interruttore_cc);
  if (dentro(posizione_interruttore_t1, -2, 14, 0, 25, x, y)) commuta_con_chiave(interruttore_t1);
  if (dentro(posizione_interruttore_t2, -2, 14, 0, 25, x, y)) commuta_con_chiave(interruttore_t2);
  if (dentro(posizione_interruttore_gs, -2, 14, 0, 25, x, y)) commuta_con_chiave(interruttore_gs);
  if (dentro(posizione_interruttore_compressori, -2, 14, 0, 25, x, y)) commuta_con_chiave(interruttore_compressori);
  if (dentro(posizione_interruttore_fari_bassi, -5, 20, -5, 20, x, y)) commuta(interruttore_fari_bassi);
  if (dentro(posizione_interruttore_fari_alti, -4, 13, -6, 25, x, y)) commuta_con_chiave(interruttore_fari_alti);
  // The release handler zeroes this switch, so the toggle works as a push button and the lamp test
  // lasts only while the mouse is held.
  if (dentro(posizione_interruttore_prova_lampade, -4, 13, -6, 25, x, y)) commuta(interruttore_prova_lampade);
  int32_t w = 0, h = 0;
  misura(23, w, h);
  // Interlocked with the reverser: the controller answers the mouse only once a direction is set.
  // Slot 23's size sets the click area, which shrinks to a few pixels while the sprite is not
  // loaded.
  if (senso_marcia != 0 && dentro(POINTAPI{leva_coppia_manuale_x, leva_coppia_manuale_y}, -2, w + 1, -4, h + 3, x, y))
    manipolatore_mouse(y);
  misura(133, w, h);
  // The other half of the interlock: the reverser can be moved only with the controller
  // practically at zero.
  if (leva_coppia_manuale < 0.033 && dentro(POINTAPI{leva_invertitore_x, leva_invertitore_y}, -2, w + 1, -4, h + 3, x, y))
    invertitore_mouse(y, h);
  if (dentro(posizione_pulsante_prova_blocco_porte, 0, 20, 0, 20, x, y)) pulsante_prova_blocco_porte = 1;
  if (dentro(posizione_pulsante_dx_prova_blocco_porte, 0, 20, 0, 20, x, y)) pulsante_dx_prova_blocco_porte = 1;
  if (dentro(posizione_interruttore_porte, 0, 20, 0, 20, x, y)) sblocco_porte = sblocco_porte == 1 ? 0 : 1;
  if (dentro(posizione_interruttore_freno_a_molla, 0, 20, 0, 20, x, y)) interruttore_freno_a_molla = 1;
  if (dentro(posizione_commutatore_motori, 0, 20, 0, 20, x, y)) commuta(commutatore_motori);
  if (dentro(posizione_selettore_corrente_avviamento, 0, 20, 0, 20, x, y)) ale642_selettore_corrente();
}

// The pointer's position is ignored on purpose of the hold itself: a button pressed and then left
// with the mouse still down is released all the same. Zeroing the rates also ends any lever grab.
void ale642_mouse_rilasciato(int16_t Button, int16_t Shift, float X, float Y) {
  (void)Button, (void)Shift, (void)X, (void)Y;
  if (sabbiere == 2) sabbiere = 0;
  if (pulsante_tromba == 2) pulsante_tromba = 0;
  if (pulsante_fischio == 2) pulsante_fischio = 0;
  pulsante_chiusura_porte_sx = pulsante_chiusura_porte_dx = 0;
  ir_comando_apertura = ir_comando_chiusura = 0;
  pulsante_prova_blocco_porte = pulsante_dx_prova_blocco_porte = 0;
  interruttore_prova_lampade = 0;
  interruttore_freno_a_molla = 0;
  pulsante_primo_alzamento_premuto = 0;
  velocita_leva_freno_continuo = velocita_leva_freno_moderabile = velocita_leva_coppia_manuale = 0;
  leva_invertitore_trascinata = 0;
}

}  // namespace vardomix
