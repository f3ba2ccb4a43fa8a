/*
 * Draws the driver's handles at the position given by their current values and stores where they
 * landed. Brake handles get an angle from a scale and are drawn as a tapered shaft with a round
 * knob at its end; sliding levers go through leva_scorrevole, which turns the value into a height
 * and copies a masked sprite. The value drawn is stored even for a handle that is not on the desk.
 * The straight-air handle is drawn twice, on the desk and on the scene, from one angle function.
 */
#include "vehicles/e444r/leve_e444r.h"

#include "frame/form1.h"
#include "frame/stato_frame.h"
#include "platform/gdi.h"
#include "platform/numeri.h"
#include "vehicles/e444r/scale_e444r.h"
#include "vehicles/e444r/spie_aiuti_e444r.h"
#include "vehicles/e444r/stato_e444r.h"

namespace vardomix {

namespace {

// A sliding lever: its knob drawn through the knob's mask (the knob's near-white pixels let
// the track show through) at the height the value gives along the track.
void leva_scorrevole(double valore, double& disegnata, int32_t x, int32_t y, int manopola, int maschera, double corsa,
                     int32_t& y_min, int32_t& y_max) {
  const int32_t h = e444r_altezza_sprite(maschera);
  const int32_t cima = e444r_cima_manopola(valore, corsa, y);
  if (e444r_sul_banco(x, y)) {
    // The order of the two copies matters. MERGEPAINT turns the track white where the mask is
    // black and leaves it alone where the mask is white; SRCAND then puts the knob into the white
    // area. Reversed, the knob would be whitened out.
    e444r_copia_sprite(e444r_banco(), maschera, x, cima, MERGEPAINT);
    e444r_copia_sprite(e444r_banco(), manopola, x, cima, SRCAND);
  }
  disegnata = valore;
  // The vertical range kept for the knob starts 2 pixels above it and ends on its last row: top
  // 100 and height 20 give 98 to 119. The height is the mask's, so knob and mask must be equally
  // tall.
  y_min = cima - 2;
  y_max = cima + h - 1;
}

// The 12-gon knob of a brake handle around its centre.
void manopola_freno(Superficie& su, const POINTAPI& centro, double raggio, COLORREF bordo, COLORREF interno) {
  // 0.5236 rad is 30 degrees, so twelve steps close the circle.
  for (int k = 0; k < 12; ++k) punti_poligono[size_t(k)] = e444r_punto_polare(centro.x, centro.y, raggio, k * 0.5236);
  e444r_poligono(su, 12, bordo, interno);
}

// The shaft of a brake handle from radius `base` to `lunghezza` around the pivot.
void asta_freno(Superficie& su, double x, double y, double t, double base, double lunghezza, COLORREF bordo, COLORREF interno) {
  // The shaft narrows outwards: with base 15 and length 60 it is about 3.7 pixels to each side at
  // the base and 1.8 at the end.
  punti_poligono[0] = e444r_punto_polare(x, y, base, t + 0.25);
  punti_poligono[1] = e444r_punto_polare(x, y, base, t - 0.25);
  punti_poligono[2] = e444r_punto_polare(x, y, lunghezza, t - 0.03);
  punti_poligono[3] = e444r_punto_polare(x, y, lunghezza, t + 0.03);
  e444r_poligono(su, 4, bordo, interno);
}

// Used by both drawings of this handle, so that the two parts stay in line.
double angolo_freno_moderabile() { return scala_e444r_freno_moderabile.angolo(leva_freno_moderabile); }

}  // namespace

// With value 0.25, travel 40 and track at 100 the top is 0.75 × 40 + 100 = 130. The value is not
// limited here, so one outside 0 to 1 puts the knob beyond the track.
int32_t e444r_cima_manopola(double valore, double corsa, int32_t y_binario) { return CLng((1 - valore) * corsa + y_binario); }

void e444r_disegna_freno_continuo() {
  const double t = scala_e444r_freno_continuo.angolo(pressione_rubinetto_freno);
  pressione_rubinetto_freno_disegnata = pressione_rubinetto_freno;
  const POINTAPI& p = posizione_freno_continuo;
  // The knob centre is updated after this test, so for a handle that is not on the desk it keeps
  // its earlier value.
  if (!e444r_sul_banco(p)) return;
  asta_freno(e444r_banco(), p.x, p.y, t, 15, 60, colore_freno_continuo_leva_bordo.rgb, colore_freno_continuo_leva_interno.rgb);
  const POINTAPI c = e444r_punto_polare(p.x, p.y, 60, t);
  leva_freno_continuo_x = c.x;
  leva_freno_continuo_y = c.y;
  // The knob comes after the shaft in order to cover its end; its centre lies at the shaft's full
  // length.
  manopola_freno(e444r_banco(), c, 8, colore_freno_continuo_manopola_bordo.rgb, colore_freno_continuo_manopola_interno.rgb);
}

void e444r_disegna_freno_moderabile() {
  const double t = angolo_freno_moderabile();
  leva_freno_moderabile_disegnata = leva_freno_moderabile;
  const POINTAPI& p = posizione_freno_moderabile;
  if (!e444r_sul_banco(p)) return;
  asta_freno(e444r_banco(), p.x, p.y, t, 12, 50, RGB(72, 72, 72), RGB(220, 255, 255));
  const POINTAPI c = e444r_punto_polare(p.x, p.y, 50, t);
  leva_freno_moderabile_x = c.x;
  leva_freno_moderabile_y = c.y;
  manopola_freno(e444r_banco(), c, 7, RGB(0, 0, 0), RGB(0, 0, 0));
}

void e444r_disegna_freno_moderabile_leva() {
  const POINTAPI& p = posizione_freno_moderabile;
  if (!e444r_sul_banco(p)) return;
  // The scene canvas is drawn anew every frame and the desk is laid over it: this keeps the
  // part of the handle that rises above the desk's edge visible over the scenery.
  Superficie& scena = Form1.Picture2;
  // Moves the pivot from desk to canvas coordinates. The drawn value and the knob centre are left
  // alone, since those belong to the desk painter.
  const double x = p.x - posizione_finestra_esterna, y = p.y + scostamento_vista;
  const double t = angolo_freno_moderabile();
  asta_freno(scena, x, y, t, 12, 50, colore_freno_moderabile_leva_bordo.rgb, colore_freno_moderabile_leva_interno.rgb);
  const POINTAPI c = e444r_punto_polare(x, y, 50, t);
  manopola_freno(scena, c, 7, colore_freno_moderabile_manopola_bordo.rgb, colore_freno_moderabile_manopola_interno.rgb);
}

void e444r_disegna_leva_regolazione() {
  const POINTAPI& p = posizione_leva_regolazione_avviamento;
  // The knob sprite is passed first and its mask second, here and in the levers below; the mask is
  // the number just before the knob.
  leva_scorrevole(leva_regolazione_avviamento, leva_regolazione_avviamento_disegnata, p.x, p.y, 31, 30, corsa_leva_regolazione,
                  leva_regolazione_avviamento_y_min, leva_regolazione_avviamento_y_max);
}

void e444r_disegna_leva_combinazione() {
  const POINTAPI& p = posizione_leva_combinazione;
  leva_scorrevole(leva_combinazione, leva_combinazione_disegnata, p.x, p.y, 28, 27, corsa_leva_combinazione,
                  leva_combinazione_y_min, leva_combinazione_y_max);
}

void e444r_disegna_leva_indebolimento() {
  const POINTAPI& p = posizione_leva_indebolimento_campi;
  leva_scorrevole(leva_indebolimento_campi, leva_indebolimento_campi_disegnata, p.x, p.y, 81, 80,
                  corsa_leva_indebolimento_campi, leva_indebolimento_campi_y_min, leva_indebolimento_campi_y_max);
}

void e444r_disegna_leva_comando_manuale() {
  const POINTAPI& p = posizione_leva_comando_manuale;
  leva_scorrevole(leva_comando_manuale, leva_comando_manuale_disegnata, p.x, p.y, 25, 24, corsa_leva_comando_manuale,
                  leva_comando_manuale_y_min, leva_comando_manuale_y_max);
}

void e444r_disegna_leva_invertitore() {
  // This lever takes its place from two separate coordinates rather than a point, but is drawn
  // like the others.
  leva_scorrevole(leva_invertitore, leva_invertitore_disegnata, leva_invertitore_x, leva_invertitore_y, 135, 134,
                  corsa_leva_invertitore, leva_invertitore_y_min, leva_invertitore_y_max);
}

}  // namespace vardomix
