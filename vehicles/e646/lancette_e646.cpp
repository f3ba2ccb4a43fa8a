// The E.646 desk's needles, brake handles and clock read-out.
#include <cmath>
#include <string>

#include "frame/form1.h"
#include "frame/stato_frame.h"
#include "platform/gdi.h"
#include "platform/numeri.h"
#include "supervision/stato_supervision.h"
#include "vehicles/comune/due_cifre.h"
#include "vehicles/e444r/spie_aiuti_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e646/banco_e646.h"
#include "vehicles/e646/scale_e646.h"
#include "vehicles/e646/stato_e646.h"

namespace vardomix {

namespace {

Superficie& vista() { return Form1.Picture2; }

// A point of the main window in the view picture.
POINTAPI in_vista(const POINTAPI& p) { return {p.x - posizione_finestra_esterna, p.y + scostamento_vista}; }

// The clipped needle of the sector meters: a triangle from the tip down to the line 14 px
// above the pivot, so that the pivot itself stays hidden.
void lancetta_tagliata(const POINTAPI& c, double angolo, COLORREF colore) {
  // Limits the angle to the two stops of the sector, so that a value off the scale leaves the
  // needle resting on a stop. The callers can therefore pass the raw angle of their scale.
  const double a = std::min(e646_settore_fermo_alto, std::max(e646_settore_fermo_basso, angolo));
  const POINTAPI p0 = e444r_punto_polare(c.x, c.y, 43.3, a);
  const double yb = c.y - 14;
  // Carries the line from the tip through a point 11 px from the pivot on to the height yb, so the
  // sides keep the taper of a whole needle. With the tip 43 px straight above the pivot and d =
  // -0.2, that point is 2.2 px left and 10.8 px above the pivot, which puts the corner 2.2 * 29 /
  // 32.2, about 2 px, left of centre. The tip and that point must differ in height, since their
  // difference is the divisor.
  auto base = [&](double d) {
    const double qx = c.x + 11 * std::cos(a + d), qy = c.y + 11 * std::sin(a + d);
    return POINTAPI{int32_t(CLng(p0.x + (p0.x - qx) * (yb - p0.y) / (p0.y - qy))), int32_t(yb)};
  };
  // The polygon call takes its corners from this shared array and is told only how many to use, so
  // each shape must be filled and drawn before the next one overwrites it.
  punti_poligono[0] = p0;
  punti_poligono[1] = base(-0.2);
  punti_poligono[2] = base(0.2);
  e444r_poligono(e444r_banco(), 3, colore, colore);
}

// The seven-point needle: tip (r0, a), then three pairs symmetric about the needle.
void lancetta_sette(Superficie& su, const POINTAPI& c, double a, double r0, double r1, double d1, double r2, double d2,
                    double r3, double d3, COLORREF colore) {
  // The corners run round the outline: tip, one flank, the tail, then back up the other flank;
  // another order would make the sides cross. Offsets close to 3.14 rad, such as 2.8 and 3.09, lie
  // behind the pivot and form the tail.
  punti_poligono[0] = e444r_punto_polare(c.x, c.y, r0, a);
  punti_poligono[1] = e444r_punto_polare(c.x, c.y, r1, a - d1);
  punti_poligono[2] = e444r_punto_polare(c.x, c.y, r2, a - d2);
  punti_poligono[3] = e444r_punto_polare(c.x, c.y, r3, a - d3);
  punti_poligono[4] = e444r_punto_polare(c.x, c.y, r3, a + d3);
  punti_poligono[5] = e444r_punto_polare(c.x, c.y, r2, a + d2);
  punti_poligono[6] = e444r_punto_polare(c.x, c.y, r1, a + d1);
  e444r_poligono(su, 7, colore, colore);
}

// The needle of the small pressure gauges in the view (tip 23 px; the two points beside the
// tip are not quite symmetric).
void lancetta_manometro(const POINTAPI& posizione, double p, COLORREF colore) {
  const double a = e646_angolo_manometro(p);
  // The gauge positions are kept in main window coordinates, while these needles are drawn in the
  // view picture, so the centre is converted first.
  const POINTAPI c = in_vista(posizione);
  const double forma[7][2] = {{23, a},          {14, a - 0.055}, {5, a - 2.8}, {7, a - 3.045},
                              {7, a + 3.045},   {5, a + 2.8},    {14, a + 0.05}};
  for (size_t k = 0; k < 7; ++k) punti_poligono[k] = e444r_punto_polare(c.x, c.y, forma[k][0], forma[k][1]);
  e444r_poligono(vista(), 7, colore, colore);
}

// A brake handle: the lever from the hub r1 to the end r2, then the 12-sided knob at the end.
void leva_freno(Superficie& su, const POINTAPI& c, double a, double r1, double r2, double rk, COLORREF leva_bordo,
                COLORREF leva_interno, COLORREF manopola_bordo, COLORREF manopola_interno, POINTAPI& manopola) {
  // The lever narrows outwards, because the corners stand 0.25 rad off the axis at the hub and
  // 0.03 at the end. With radii 15 and 60 it is about 7 px wide at the hub and 4 px at the knob.
  punti_poligono[0] = e444r_punto_polare(c.x, c.y, r1, a + 0.25);
  punti_poligono[1] = e444r_punto_polare(c.x, c.y, r1, a - 0.25);
  punti_poligono[2] = e444r_punto_polare(c.x, c.y, r2, a - 0.03);
  punti_poligono[3] = e444r_punto_polare(c.x, c.y, r2, a + 0.03);
  e444r_poligono(su, 4, leva_bordo, leva_interno);
  // The knob's centre goes back to the caller, which can keep it as the place where the mouse
  // takes hold of the handle.
  manopola = e444r_punto_polare(c.x, c.y, r2, a);
  // 0.5236 rad is a twelfth of a turn, so the 12 corners close the circle. The lever has to be
  // drawn by now, as its corners are overwritten here.
  for (int k = 0; k < 12; ++k) punti_poligono[k] = e444r_punto_polare(manopola.x, manopola.y, rk, k * 0.5236);
  e444r_poligono(su, 12, manopola_bordo, manopola_interno);
}

// True when the time differs from the one last written on the desk. The background and the digits
// both ask this, so they are renewed in the same frames.
bool ora_cambiata() { return ore != ore_disegnate || minuti != minuti_disegnati || secondi != secondi_disegnati; }

}  // namespace

// The angle is not limited here, unlike the line voltmeter's below, which applies the same stops
// as the drawn sector needle.
double e646_angolo_manometro(double p) { return scala_e646_manometro.angolo(p); }
double e646_angolo_voltmetro_linea(double v) {
  return std::min(e646_settore_fermo_alto, std::max(e646_settore_fermo_basso, scala_e646_voltmetro_linea.angolo(v)));
}
double e646_angolo_freno_moderabile(double leva) { return scala_e646_freno_moderabile.angolo(leva); }

// Notes the pressure as drawn before drawing it. The other needles keep such a copy too, which
// tells what the desk is showing at the moment.
void e646_lancetta_serbatoi() {
  pressione_serbatoi_principali_disegnata = pressione_serbatoi_principali;
  lancetta_manometro(posizione_manometro_serbatoi, pressione_serbatoi_principali,
                     colore_manometro_lancetta_serbatoi_principali.rgb);
}

void e646_lancetta_cilindri() {
  pressione_manometro_cilindri_disegnata = pressione_manometro_cilindri;
  lancetta_manometro(posizione_manometro_cilindri, pressione_manometro_cilindri,
                     colore_manometro_lancetta_cilindri_freno_1.rgb);
}

void e646_lancetta_voltmetro_linea() {
  tensione_voltmetro_disegnata = tensione_voltmetro;
  lancetta_tagliata(posizione_voltmetro_linea, scala_e646_voltmetro_linea.angolo(tensione_voltmetro),
                    colore_voltmetro_linea_lancetta.rgb);
}

void e646_lancetta_amperometro_linea() {
  // The needle shows the motor current less the drop caused by wheel slip, so it dips during a
  // slip while the current itself is left untouched.
  lancetta_tagliata(posizione_amperometro_principale,
                    scala_e646_amperometro_motori.angolo(corrente_amperometro - calo_corrente_slittamento),
                    colore_amperometro_linea_lancetta.rgb);
  corrente_amperometro_precedente = corrente_amperometro;
}

void e646_lancetta_amperometro_ausiliari() {
  lancetta_tagliata(posizione_amperometro_ausiliari, scala_e646_amperometro_ausiliari.angolo(corrente_servizi_ausiliari),
                    colore_amperometro_ausiliari_lancetta.rgb);
  corrente_servizi_ausiliari_disegnata = corrente_servizi_ausiliari;
}

void e646_lancetta_amperometro_batterie() {
  lancetta_tagliata(posizione_amperometro_batterie, scala_e646_amperometro_batterie.angolo(corrente_batterie),
                    colore_amperometro_batterie_lancetta.rgb);
  corrente_batterie_disegnata = corrente_batterie;
}

void e646_lancetta_voltmetro_batterie() {
  lancetta_tagliata(posizione_voltmetro_batterie, scala_e646_voltmetro_batterie.angolo(tensione_batterie),
                    colore_voltmetro_batterie_lancetta.rgb);
  tensione_batterie_disegnata = tensione_batterie;
}

void e646_lancetta_tachimetro() {
  // With axle 2's slip lamp flickering the speedometer (driven from that axle) drops to zero.
  const double a = lampeggio_spie_slittamento[2] == 1
                       ? scala_e646_tachimetro.angolo(0)
                       : scala_e646_tachimetro.angolo(std::abs(velocita_treno) + velocita_slittamento);
  // The speed enters the scale without its sign and with the slip added: a train running backwards
  // at 10 with a slip of 2 reads 12.
  lancetta_sette(e444r_banco(), posizione_tachimetro, a, 54, 31, 0.055, 11, 2.8, 16, 3.09,
                 colore_tachimetro_lancetta.rgb);
  velocita_disegnata = velocita_slittamento + velocita_treno;
}

void e646_lancette_doppio_manometro() {
  const POINTAPI c = in_vista(posizione_doppio_manometro);
  double a = scala_e646_condotta.angolo(pressione_condotta);
  // Within 0.01 of 5 the needle takes a fixed angle, practically upright (a quarter turn short of
  // a full circle is 4.712 rad). Pressures of 4.995 and 5.005 thus give the same picture and the
  // needle does not tremble at the running pressure.
  if (std::abs(pressione_condotta - 5) < 0.01) a = 4.713;
  // Tiny remainders around zero, negative ones included, are drawn exactly on the zero mark.
  if (std::abs(pressione_condotta) < 0.01) a = scala_e646_condotta.angolo(0);
  lancetta_sette(vista(), c, a, 30, 27, 0.06, 6, 2.85, 8, 3.05, colore_doppio_manometro_lancetta_condotta.rgb);
  // The reservoir needle uses the scale of the small gauges, not the pipe's. It is shorter, shares
  // the pivot and is drawn second, so it lies on top where the two meet.
  double b = scala_e646_manometro.angolo(pressione_barilotto);
  if (std::abs(pressione_barilotto - 5) < 0.01) b = 4.705;
  if (std::abs(pressione_barilotto) < 0.01) b = scala_e646_manometro.angolo(0);
  lancetta_sette(vista(), c, b, 27, 19.7, 0.055, 3.3, 2.8, 4, 3.05, colore_doppio_manometro_lancetta_barilotto.rgb);
  pressione_barilotto_disegnata = pressione_barilotto;
  pressione_condotta_disegnata = pressione_condotta;
}

void e646_disegna_freno_continuo() {
  POINTAPI manopola{};
  leva_freno(e444r_banco(), posizione_freno_continuo, scala_e646_freno_continuo.angolo(pressione_rubinetto_freno), 15, 60, 8,
             colore_freno_continuo_leva_bordo.rgb, colore_freno_continuo_leva_interno.rgb,
             colore_freno_continuo_manopola_bordo.rgb, colore_freno_continuo_manopola_interno.rgb, manopola);
  // The mouse press compares the cursor with this point: within 10 px across and 15 px up or down
  // it takes hold of the knob, elsewhere on the brake it moves the handle at a fixed rate.
  leva_freno_continuo_x = manopola.x;
  leva_freno_continuo_y = manopola.y;
  pressione_rubinetto_freno_disegnata = pressione_rubinetto_freno;
}

void e646_disegna_freno_moderabile() {
  // Drawn on the desk and again into the view, where the handle reaches over the ledge.
  const double angolo = e646_angolo_freno_moderabile(leva_freno_moderabile);
  POINTAPI manopola{};
  const COLORREF lb = colore_freno_moderabile_leva_bordo.rgb, li = colore_freno_moderabile_leva_interno.rgb;
  const COLORREF mb = colore_freno_moderabile_manopola_bordo.rgb, mi = colore_freno_moderabile_manopola_interno.rgb;
  leva_freno(e444r_banco(), posizione_freno_moderabile, angolo, 12, 50, 7, lb, li, mb, mi, manopola);
  // This knob position is in view coordinates and is dropped; the one kept below for the mouse
  // comes from the desk drawing, whose coordinates match the clicks.
  POINTAPI nella_vista{};
  leva_freno(vista(), in_vista(posizione_freno_moderabile), angolo, 12, 50, 7, lb, li, mb, mi, nella_vista);
  leva_freno_moderabile_x = manopola.x;
  leva_freno_moderabile_y = manopola.y;
  leva_freno_moderabile_disegnata = leva_freno_moderabile;
}

void e646_sfondo_orologio() {
  // Must run before e646_disegna_orologio, which marks the new time as drawn; called after it,
  // this would find no change and the new digits would land on the old ones.
  if (ora_cambiata()) e444r_copia_sul_banco(148, posizione_orologio.x, posizione_orologio.y);
}

void e646_disegna_orologio() {
  if (!ora_cambiata()) return;
  Superficie& banco = e444r_banco();
  banco.ForeColor = colore_orologio_cifre.rgb;
  banco.FontSize = 12;
  banco.FontName = "arial";
  banco.FontBold = true;
  // Vertical centring works only together with the single-line flag. Without clipping, a glyph
  // wider than its 20 px box is still drawn whole.
  constexpr uint32_t formato = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP;  // 293
  const POINTAPI& o = posizione_orologio;
  // Writes a text centred in a box 20 px high, with da and a as its left and right edges counted
  // from the clock's corner.
  auto scrivi = [&](const std::string& t, int32_t da, int32_t a) {
    testo_disegno = t;
    rettangolo_testo = RECT{o.x + da, o.y, o.x + a, o.y + 20};
    DrawTextA(&banco, testo_disegno, int32_t(t.size()), &rettangolo_testo, formato);
  };
  scrivi(due_cifre(secondi), 70, 90);
  scrivi(due_cifre(minuti), 35, 55);
  scrivi(due_cifre(ore), 0, 20);
  // The colons are centred at 62 and 26, about midway between the centres of the digit pairs at
  // 10, 45 and 80.
  scrivi(":", 52, 72);
  scrivi(":", 16, 36);
  // Stored last: from here on ora_cambiata is false until the time moves on.
  ore_disegnate = ore;
  minuti_disegnati = minuti;
  secondi_disegnati = secondi;
}

}  // namespace vardomix
