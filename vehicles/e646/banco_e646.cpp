/*
 * Marks the desk's last-drawn copies as stale and paints the hand-brake wheel from plain shapes.
 * The reset draws nothing itself: it changes the stored copies, so that the painters find a
 * difference on their next pass. The wheel is a ring, then four spokes, then two discs painted
 * over them. Ring and spokes share the buffer punti_poligono, so each shape must go to
 * e444r_poligono before the next one fills it.
 */
#include "vehicles/e646/banco_e646.h"

#include "frame/form1.h"
#include "frame/form2.h"
#include "platform/gdi.h"
#include "vehicles/e444r/spie_aiuti_e444r.h"
#include "vehicles/e646/pannello_e646.h"
#include "frame/stato_frame.h"
#include "sound/stato_sound.h"
#include "supervision/stato_supervision.h"
#include "vehicles/ale642/stato_ale642.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e646/stato_e646.h"

namespace vardomix {

// The start-of-run reset of the desk's last-drawn copies, and the hand-brake wheel of the
// further-controls panel.

void e646_invalida_disegni_banco() {
  spia_serie_disegnata = spia_serie_parallelo_disegnata = spia_parallelo_disegnata = spia_super_parallelo_disegnata = -1;
  interruttore_compressori_disegnato = pulsante_c2_disegnato = -1;
  porte_chiuse_disegnato = -1;
  spia_rmx_generale_disegnata = spia_rmx_123_disegnata = spia_rmx_456_disegnata = spia_rmx_789_disegnata = -1;
  spia_rmx_101112_disegnata = spia_rele_differenziale_disegnata = spia_rele_max_rec_disegnata = -1;
  pulsante_apertura_porte_sx_disegnato = pulsante_chiusura_porte_sx_disegnato = -1;
  pulsante_apertura_porte_dx_disegnato = pulsante_chiusura_porte_dx_disegnato = -1;
  spie_indebolimento_disegnate = -1;
  // Reset to 0 where the copies above take -1: the marker has to lie outside the positions the
  // reverser can have.
  posizione_invertitore_646_disegnata = 0;
}

// Each half is its own closed outline, out along the outer arc and back along the inner one. It
// takes 2 * passi + 3 entries of punti_poligono, 23 for the wheel's 10 steps, so more steps need a
// buffer that holds them.
void e646_disegna_settore(Superficie& su, int32_t x, int32_t y, int32_t r_interno, int32_t r_esterno, int32_t penna,
                          int32_t riempimento, int32_t passi) {
  constexpr double pi = 3.1415;
  auto meta = [&](double verso) {
    int k = 0;
    double t = 0;
    for (int j = 0; j <= passi; ++j, ++k) {
      punti_poligono[k] = e444r_punto_polare(x, y, r_esterno, t);
      t += verso * pi / passi;
    }
    for (int j = 0; j <= passi; ++j, ++k) {
      // The outer loop leaves t one step past the half turn; stepping back before the point is
      // taken starts the inner arc exactly at pi.
      t -= verso * pi / passi;
      punti_poligono[k] = e444r_punto_polare(x, y, r_interno, t);
    }
    punti_poligono[k] = punti_poligono[0];
    e444r_poligono(su, k + 1, COLORREF(penna), COLORREF(riempimento));
  };
  meta(+1);  // the lower half
  meta(-1);  // the upper half
}

void e646_disegna_manopola() {
  const double f = freno_a_mano;
  // Recorded even while the panel is hidden, so comparing against this copy cannot tell that the
  // wheel still has to be painted when the panel opens.
  freno_a_mano_disegnato = f;
  if (!e646_altri_comandi_visibili()) return;
  Superficie& pannello = Form1.Picture_comandi;
  const POINTAPI& c = posizione_freno_a_mano;
  e646_disegna_settore(pannello, c.x, c.y, 40, 46, 0, 0, 10);
  constexpr double pi = 3.1415;
  for (int i = 0; i < 4; ++i) {
    // 37.698 is 12 * 3.1415, so a change of 1 in freno_a_mano turns the wheel six times; 0.25
    // gives one and a half turns.
    const double fi = i * pi * 2 / 4 + f * 37.698;
    punti_poligono[0] = e444r_punto_polare(c.x, c.y, 40, fi - 0.04);
    punti_poligono[1] = e444r_punto_polare(c.x, c.y, 40, fi + 0.04);
    punti_poligono[2] = e444r_punto_polare(c.x, c.y, 2, fi + pi / 2);
    punti_poligono[3] = e444r_punto_polare(c.x, c.y, 2, fi - pi / 2);
    e444r_poligono(pannello, 4, 0, 0);
  }
  const POINTAPI k = e444r_punto_polare(c.x, c.y, 41, f * 37.698 - pi / 2);
  Ellipse(&pannello, k.x - 9, k.y - 9, k.x + 9, k.y + 9);
  Ellipse(&pannello, c.x - 9, c.y - 9, c.x + 9, c.y + 9);
}

}  // namespace vardomix
