// The E.646 desk's reverser, field-weakening knob and master-controller ("sickle") handle.
#include <cmath>
#include <string>

#include "frame/form1.h"
#include "frame/stato_frame.h"
#include "platform/gdi.h"
#include "platform/numeri.h"
#include "vehicles/e444r/spie_aiuti_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e646/banco_e646.h"
#include "vehicles/e646/scale_e646.h"
#include "vehicles/e646/stato_e646.h"

namespace vardomix {

namespace {

constexpr double forza_ridisegno = 1.2345;  // a last-drawn value no lever takes

// The point at radius r and angle a around the pivot, on the plus side (+1) or the far side (−1).
POINTAPI lato(int segno, double r, double a) {
  const POINTAPI& p = posizione_roncola_perno;
  // With segno at -1 both offsets change sign, which equals half a turn: radius 104 at angle 0
  // lands 104 pixels left of the pivot.
  return {int32_t(CLng(p.x + segno * r * std::cos(a))), int32_t(CLng(p.y + segno * r * std::sin(a)))};
}

// The vertices travel in the shared punti_poligono, whose first n points must be filled just
// before the call, since only their count is passed on.
void poligono(int n, const tipo_colore_strumento& bordo, const tipo_colore_strumento& fondo) {
  e444r_poligono(e444r_banco(), n, bordo.rgb, fondo.rgb);
}

}  // namespace

// The angle is in radians, as the sines and cosines of e646_disegna_roncola take it.
double e646_angolo_roncola(double leva) { return scala_e646_roncola.angolo(leva); }

// Repaints what differs from its last-drawn copy. A moved handle brings back the whole background,
// which wipes the two small levers and the lamps, so their copies are spoiled to have them drawn
// again. The handle itself is left to e646_disegna_roncola, which must follow while
// ridisegna_roncola is still 1.
void e646_disegna_leve() {
  if (leva_roncola != leva_roncola_disegnata || ridisegna_roncola == 1) {
    ridisegna_roncola = 1;
    const POINTAPI& p = posizione_roncola_perno;
    e444r_copia_sul_banco(127, p.x - 110, p.y - 100);
    leva_indebolimento_campi_disegnata = posizione_invertitore_646_disegnata = forza_ridisegno;
    indebolimento_campo_disegnato = spie_indebolimento_disegnate = -1;
    spia_serie_disegnata = spia_serie_parallelo_disegnata = spia_parallelo_disegnata = spia_super_parallelo_disegnata = -1;
    spia_rec_disegnata = -1;
  }
  if (posizione_invertitore_646 != posizione_invertitore_646_disegnata) {
    const int s = posizione_invertitore_646 == 14 ? 133 : posizione_invertitore_646 == -14 ? 134 : 135;
    e444r_copia_sul_banco(s, leva_invertitore_x, leva_invertitore_y);
    posizione_invertitore_646_disegnata = posizione_invertitore_646;
    // A repainted reverser forces the knob to be painted after it, so the knob's picture ends up
    // on top.
    leva_indebolimento_campi_disegnata = forza_ridisegno;
  }
  if (leva_indebolimento_campi != leva_indebolimento_campi_disegnata) {
    const int s = leva_indebolimento_campi == 14 ? 130 : leva_indebolimento_campi == -14 ? 131 : 132;
    e444r_copia_sul_banco(s, posizione_leva_indebolimento_campi.x, posizione_leva_indebolimento_campi.y);
    leva_indebolimento_campi_disegnata = leva_indebolimento_campi;
  }
}

void e646_disegna_roncola() {
  // The flag also tells that e646_disegna_leve has restored the background; drawing without that
  // would leave the handle's old position visible.
  if (ridisegna_roncola == 0) return;
  ridisegna_roncola = 0;
  tacca_precedente = tacca;
  leva_roncola_disegnata = leva_roncola;
  const double b = e646_angolo_roncola(leva_roncola);
  angolo_appoggio = b;
  const POINTAPI& p = posizione_roncola_perno;

  // The bar, its long arm on the far side.
  const double barra[14][3] = {{+1, 23.5, 0.2}, {+1, 12, 0.4},  {+1, 12, 0.7},    {+1, 12, 1.3},   {-1, 12, -1.4},
                               {-1, 54, -0.095}, {-1, 104, -0.05}, {-1, 104, 0.05}, {-1, 54, 0.095}, {-1, 12, 1.4},
                               {+1, 12, -1.3},  {+1, 12, -0.7}, {+1, 12, -0.4},   {+1, 23.5, -0.2}};
  // Each row holds side, radius and angle relative to the handle; adding b to every angle turns
  // the shape rigidly about the pivot.
  for (int k = 0; k < 14; ++k) punti_poligono[k] = lato(int(barra[k][0]), barra[k][1], b + barra[k][2]);
  poligono(14, colore_roncola_barra_bordo, colore_roncola_barra_fondo);

  // The combination button at the end and its strut, pushed in as far as the handle is.
  const double d = spinta_roncola;
  // With d at 3 the outer edge moves in from 109 to 106 while the base stays at 104, on the end of
  // the bar. The strut below shifts towards the pivot by the same 3.
  const double pulsante[8][2] = {{104, -0.01},    {107 - d, -0.01}, {107 - d, -0.03}, {109 - d, -0.03},
                                 {109 - d, 0.03}, {107 - d, 0.03},  {107 - d, 0.01},  {104, 0.01}};
  for (int k = 0; k < 8; ++k) punti_poligono[k] = lato(-1, pulsante[k][0], b + pulsante[k][1]);
  poligono(8, colore_roncola_pulsante_combinazione, colore_roncola_pulsante_combinazione);
  const double puntone[4][2] = {{48 - d, 0.064}, {56 - d, 0.06}, {60 - d, -0.01}, {48 - d, -0.01}};
  for (int k = 0; k < 4; ++k) punti_poligono[k] = lato(-1, puntone[k][0], b + puntone[k][1]);
  poligono(4, colore_roncola_puntone_combinazione, colore_roncola_puntone_combinazione);

  // The grip, turned as far as the latch is lifted, around its centre M on the arm.
  const double mx = p.x - 81 * std::cos(b + 0.12), my = p.y - 81 * std::sin(b + 0.12);
  // The latch lift is added to the grip's angle alone. Its centre stays 81 pixels from the pivot,
  // so the grip turns in place on the arm.
  const double g = b + nottolino_roncola;
  auto in_m = [&](double r, double a) { return POINTAPI{int32_t(CLng(mx + r * std::cos(a))), int32_t(CLng(my + r * std::sin(a)))}; };
  punti_poligono[0] = in_m(3, g - 0.7);
  const double maniglia[6][2] = {{3, 1.5}, {3, 0.7}, {6, -1.21}, {21, -0.48}, {26, -0.9}, {17, -1.81}};
  for (int k = 0; k < 6; ++k) punti_poligono[k + 1] = in_m(-maniglia[k][0], g + maniglia[k][1]);
  poligono(7, colore_roncola_maniglia_bordo, colore_roncola_maniglia_fondo);
  SetPixel(&e444r_banco(), int32_t(CLng(mx)), int32_t(CLng(my)), colore_roncola_maniglia_perno.rgb);

  // The exclusion strut, moved out as the grip turns.
  const double e = 15 * nottolino_roncola;
  // A lift of 0.4 gives 6 pixels, so the strut's outer end goes from 76 to 82.
  const double esclusione[4][2] = {{76 + e, -0.075}, {76 + e, -0.09}, {71.5 + e, -0.08}, {71.5 + e, -0.095}};
  for (int k = 0; k < 4; ++k) punti_poligono[k] = lato(-1, esclusione[k][0], b + esclusione[k][1]);
  poligono(4, colore_roncola_puntone_esclusione, colore_roncola_puntone_esclusione);

  // The desk plate over the handle, through its mask.
  e444r_copia_sprite(e444r_banco(), 129, posizione_roncola_semicerchio.x, posizione_roncola_semicerchio.y, MERGEPAINT);
  e444r_copia_sprite(e444r_banco(), 128, posizione_roncola_semicerchio.x, posizione_roncola_semicerchio.y, SRCAND);

  // For a while after the stage key, the handle's stage on its arm.
  if (tempo_regime_roncola > 0) {
    Superficie& banco = e444r_banco();
    // The text box is 30 pixels square, centred 20 pixels from the pivot along the long arm: with
    // the pivot's x at 200 and b at 0 it spans 165 to 195.
    const int32_t sinistra = int32_t(CLng(p.x - 15 - 20 * std::cos(b)));
    const int32_t alto = int32_t(CLng(p.y - 15 - 20 * std::sin(b)));
    rettangolo_testo = RECT{sinistra, alto, sinistra + 30, alto + 30};
    banco.ForeColor = 34 + 256 * 34 + 65536 * 34;
    banco.FontSize = 14;
    banco.FontName = "arial";
    banco.FontBold = true;
    testo_disegno = e646_testo_stadio_roncola(regime_roncola);
    DrawTextA(&banco, testo_disegno, int32_t(testo_disegno.size()), &rettangolo_testo,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
  }
}

std::string e646_testo_stadio_roncola(int32_t stadio) {
  // A number that is not negative gets a space where a negative one has its minus sign: 5 becomes
  // " 5" and -2 stays "-2".
  std::string testo = stadio >= 0 ? " " : "";
  testo += std::to_string(stadio);
  return testo;
}

}  // namespace vardomix
