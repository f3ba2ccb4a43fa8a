/*
 * Draws the parts of one type of pole on the scene canvas, adding detail as the pixel size grows.
 * The skip tests and most colours come from shared state, so tipo_palone, metro_disegno and
 * distanza_oggetto must describe the current pole before a part is called. Pen and fill stay
 * selected between drawing calls, so each colour change has to come just before the shapes it is
 * for. A pair of far poles needs palone1_palone_lontanoa first and palone1_palone_lontanob second,
 * because the first only stores points in punti_poligono.
 */
#include "scenery/track/palone1.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "frame/stato_frame.h"
#include "platform/gdi.h"
#include "platform/numeri.h"
#include "scenery/track/paloni.h"
#include "scenery/track/stato_track.h"
#include "view/colori_distanza.h"
#include "view/colori_scena.h"
#include "view/stato_view.h"

namespace vardomix {

namespace {

// Fades by the shared object distance, so parts drawn for the same pole match only while that
// distance stays unchanged.
int32_t sfumato(int32_t colore, double fattore) {
  return calcola_colore_distanza(colore, distanza_oggetto, 0, fattore);
}

void colori(int32_t penna, int32_t riempimento) {
  penna_scena(penna);
  riempimento_scena(riempimento);
}

bool senza_tipo_1() { return tipo_palone != 1; }
// The full set of reasons to skip. The insulator and the registration arm test fewer conditions
// and therefore still appear inside a junction span.
bool salta_tutte() {
  return cavalcavia_in_disegno != 0 || bivio_no_paloneb(metro_disegno) || senza_tipo_1();
}

// The two points of a line (x, y, l, h) as the far poles and the stay draw it.
void linea(POINTAPI* p, double x, double y, double l, double h) {
  // The end point is one pixel short of the full extent: x = 100 and l = 10 end at 109. A negative
  // length also loses one, so l = -10 ends at 89.
  p[0] = {arrotonda_pixel(x), arrotonda_pixel(y)};
  p[1] = {arrotonda_pixel(x + l - 1), arrotonda_pixel(y + h - 1)};
}

void lontano_memorizza(size_t primo, double x1, double y1, double l1, double h1, double x2, double y2, double l2,
                       double h2) {
  linea(&punti_poligono[primo], x1, y1, l1, h1);
  linea(&punti_poligono[primo + 2], x2, y2, l2, h2);
}

}  // namespace

void palone1_barra_verticale(int32_t x, double y, int32_t w, double h) {
  if (salta_tutte()) return;
  colori(sfumato(colore_palone1_struttura, 2), sfumato(colore_palone1_struttura_sfumatura1, 2));
  Rectangle(tela_scena, x, arrotonda_pixel(y), x + w, arrotonda_pixel(y + h));
  // The bands are inset by 3 and 6 pixels a side, so they need a minimum width. A mast 16 wide
  // gets bands from x + 3 to x + 13 and from x + 6 to x + 10.
  if (w > 5) {
    colori(sfumato(colore_palone1_struttura_sfumatura2, 1), sfumato(colore_palone1_struttura_sfumatura3, 1));
    Rectangle(tela_scena, x + 3, arrotonda_pixel(y + 1), x + w - 3, arrotonda_pixel(y + h - 1));
  }
  if (w >= 10) {
    colori(sfumato(colore_palone1_struttura_sfumatura4, 1), sfumato(colore_palone1_struttura_sfumatura5, 1));
    Rectangle(tela_scena, x + 6, arrotonda_pixel(y + 2), x + w - 6, arrotonda_pixel(y + h - 2));
  }
}

void palone1_barra_orizzontale(double x, double y, double l, double h) {
  if (salta_tutte()) return;
  colori(sfumato(colore_palone1_struttura, 2), sfumato(colore_palone1_struttura_sfumatura1, 2));
  // Adding h to the rounded top keeps the thickness steady while y moves by fractions. With h =
  // 3.3, tops at 10.4 and 10.6 both give 3 pixels; rounding y + h directly would make the first
  // one 4.
  const double alto = arrotonda_pixel(y);
  Rectangle(tela_scena, arrotonda_pixel(x), arrotonda_pixel(y), arrotonda_pixel(x + l), arrotonda_pixel(alto + h));
  if (h > 5) {
    colori(sfumato(colore_palone1_struttura_sfumatura2, 1), sfumato(colore_palone1_struttura_sfumatura3, 1));
    Rectangle(tela_scena, arrotonda_pixel(x), arrotonda_pixel(y + 2), arrotonda_pixel(x + l), arrotonda_pixel(alto + h - 2));
  }
}

void palone1_linea_inclinata(double x, double y, double l, double h) {
  if (salta_tutte()) return;
  penna_scena(sfumato(colore_palone1_struttura, 2));
  POINTAPI p[2];
  linea(p, x, y, l, h);
  Polyline(tela_scena, p, 2);
  // The length is signed because the stay can lean either way, hence the absolute value. The
  // second line goes one pixel below, the third one pixel above, giving a thickness of up to
  // three.
  if (std::abs(l) >= 30) {
    POINTAPI q[2] = {{p[0].x, p[0].y + 1}, {p[1].x, p[1].y + 1}};
    Polyline(tela_scena, q, 2);
  }
  if (std::abs(l) >= 70) {
    POINTAPI q[2] = {{p[0].x, p[0].y - 1}, {p[1].x, p[1].y - 1}};
    Polyline(tela_scena, q, 2);
  }
}

void palone1_isolatore_alto(int32_t x, int32_t y, double W) {
  if (cavalcavia_in_disegno != 0 || senza_tipo_1()) return;
  if (W < 6.5) return;
  int32_t sinistra = arrotonda_pixel(x + 0.04 * W);
  int32_t alto = y;
  int32_t destra = arrotonda_pixel(sinistra + 0.08 * W);
  // The support grows upwards from y, so basso ends up above alto on the screen. At W = 20 it is 3
  // pixels tall.
  int32_t basso = arrotonda_pixel(alto - 0.15 * W);
  const int32_t sostegno = sfumato(colore_palone1_sostegno_isolatore_alto, 1);
  colori(sostegno, sostegno);
  Rectangle(tela_scena, std::max(sinistra, 0), std::max(alto, 0), destra + 1, basso);
  const int32_t isolatore = sfumato(colore_palone1_isolatore_alto, 2);
  penna_scena(isolatore);
  if (W >= 18) {
    // Three discs of at most three rows, with two points a row, fill the 18 places exactly;
    // another disc or row needs a larger array.
    std::array<POINTAPI, 18> righe{};
    size_t n = 0;
    int32_t riga = basso;
    auto aggiungi = [&](double da, double a) {
      righe[n++] = {arrotonda_pixel(da), riga};
      righe[n++] = {arrotonda_pixel(a), riga};
      // Rows are stacked upwards from the top of the support, the two wide ones of a disc before
      // the narrow neck.
      --riga;
    };
    for (int disco = 0; disco < 3; ++disco) {
      aggiungi(sinistra - 0.07 * W, destra + 0.07 * W);
      if (W > 22) aggiungi(sinistra - 0.07 * W, destra + 0.07 * W);
      aggiungi(sinistra - 0.01 * W, destra + 0.01 * W);
    }
    PolyPolyline(tela_scena, std::span<const POINTAPI>(righe.data(), n), std::span<const int32_t>(vertici_polilinee),
                 static_cast<int>(n / 2));
  } else {
    // Below 18 pixels per metre a single block 0.2 W tall stands on the support in place of the
    // discs.
    sinistra = arrotonda_pixel(sinistra + 0.01 * W);
    destra = arrotonda_pixel(destra + 0.01 * W);
    alto = basso;
    basso = arrotonda_pixel(alto - 0.2 * W);
    riempimento_scena(isolatore);
    Rectangle(tela_scena, std::max(sinistra, 0), std::max(alto, 0), destra + 1, basso);
  }
}

void palone1_poligolazione(double x, double y, double W, double d) {
  if (senza_tipo_1()) return;
  const bool sotto_cavalcavia = cavalcavia_in_disegno != 0;
  int32_t colore_cavalcavia = 0;
  if (sotto_cavalcavia) {
    // The mixing weight follows the distance in metres to the nearer end of the overpass: 75 m
    // gives 0.5, and from 150 m it stays at 1. The fade then uses the pole's distance from the
    // train, not distanza_oggetto.
    const double vicinanza =
        std::min(std::abs(double(metro_disegno) - cavalcavia_fine), std::abs(double(metro_disegno) - cavalcavia_inizio));
    const int32_t c = mescola_colori(colore_cavalcavia_poligonazione, 0, limita(vicinanza / 150, 0, 1));
    colore_cavalcavia = calcola_colore_distanza(c, metro_disegno - posizione_treno, 1, 3);
    // Under an overpass this one colour remains selected for the whole part, which is why the
    // later colour changes are skipped there.
    colori(colore_cavalcavia, colore_cavalcavia);
  } else {
    penna_scena(sfumato(colore_palone1_sostegno_poligonazione, 2));
  }
  const POINTAPI p0{arrotonda_pixel(x), arrotonda_pixel(y)};
  // Offsets start from the rounded p0, so the arm keeps its shape as it moves. With W = 20 and d =
  // 1 it runs 24 pixels left and 12 down; d = -1 mirrors it.
  const POINTAPI p1{arrotonda_pixel(p0.x - 1.2 * W * d), arrotonda_pixel(p0.y + 0.6 * W)};
  std::array<POINTAPI, 10> braccio{p0, p1};
  int n = 2;
  // Thickens the arm by running the same polyline back and forth one or two pixels away. Four
  // pairs on top of the first two points make ten, the size of the array.
  auto coppia = [&](int32_t dy) {
    braccio[static_cast<size_t>(n++)] = {p0.x, p0.y + dy};
    braccio[static_cast<size_t>(n++)] = {p1.x, p1.y + dy};
  };
  if (W > 8) coppia(-1);
  if (W > 15) coppia(+1);
  if (W > 30) coppia(-2);
  if (W > 33) coppia(+2);
  Polyline(tela_scena, braccio.data(), n);
  if (!sotto_cavalcavia) penna_scena(sfumato(colore_palone1_tirante_poligonazione, 2));
  // The steady arm starts just below the far end of the registration arm and returns under it: at
  // W = 20, 22 pixels back and about 7 down.
  const POINTAPI q0{p1.x, arrotonda_pixel(p1.y + 0.02 * W)};
  const POINTAPI q1{arrotonda_pixel(q0.x + 1.1 * W * d), arrotonda_pixel(q0.y + 0.33 * W)};
  std::array<POINTAPI, 4> tirante{q0, q1, {q0.x, q0.y + 1}, {q1.x, q1.y + 1}};
  Polyline(tela_scena, tirante.data(), W > 30 ? 4 : 2);
  const int32_t sinistra = arrotonda_pixel(p1.x - 0.1 * W);
  const int32_t destra = arrotonda_pixel(sinistra + 0.25 * W);
  const int32_t alto = arrotonda_pixel(p1.y - 0.1 * W);
  const int32_t basso = arrotonda_pixel(alto + 0.25 * W);
  if (!sotto_cavalcavia)
    colori(sfumato(colore_palone1_bordo_isolatore_poligonazione, 2), sfumato(colore_palone1_isolatore_poligonazione, 2));
  Ellipse(tela_scena, sinistra, alto, destra, basso);
  // The bracket around p0 appears only under an overpass, where the mast itself is not drawn.
  if (sotto_cavalcavia)
    Rectangle(tela_scena, arrotonda_pixel(p0.x - 0.1 * W), arrotonda_pixel(p0.y - 0.6 * W), arrotonda_pixel(p0.x + 0.2 * W), arrotonda_pixel(p0.y + 0.25 * W - 1));
}

void palone1_sostegno_segnali(int32_t x, double y, int32_t w, double h) {
  colori(sfumato(colore_palone1_struttura, 2), sfumato(colore_palone1_struttura_sfumatura1, 2));
  Rectangle(tela_scena, x, arrotonda_pixel(y), x + w, arrotonda_pixel(y + h));
}

void palone1_palone_lontano(double x1, double y1, double l1, double h1, double x2, double y2, double l2, double h2) {
  if (salta_tutte()) return;
  penna_scena(sfumato(colore_palone1_struttura, 2));
  // Overwrites points 0 to 3, so this must not be called between the two halves of a pole pair.
  lontano_memorizza(0, x1, y1, l1, h1, x2, y2, l2, h2);
  if (l2 + h2 != 0)
    PolyPolyline(tela_scena, std::span<const POINTAPI>(punti_poligono), std::span<const int32_t>(vertici_polilinee), 2);
  else
    Polyline(tela_scena, std::span<const POINTAPI>(punti_poligono), 2);
}

void palone1_palone_lontanoa(double x1, double y1, double l1, double h1, double x2, double y2, double l2, double h2) {
  if (salta_tutte()) return;
  // The points wait for palone1_palone_lontanob, which must follow for the same pair or it would
  // draw the lines of an earlier one.
  lontano_memorizza(0, x1, y1, l1, h1, x2, y2, l2, h2);
}

void palone1_palone_lontanob(double x1, double y1, double l1, double h1, double x2, double y2, double l2, double h2) {
  if (salta_tutte()) return;
  lontano_memorizza(4, x1, y1, l1, h1, x2, y2, l2, h2);
  // One pen serves all the lines, so a stored right pole takes the fade distance in force at this
  // call.
  penna_scena(sfumato(colore_palone1_struttura, 2));
  const std::span<const POINTAPI> punti(punti_poligono);
  const std::span<const int32_t> numeri(vertici_polilinee);
  if (fase_transizione_binari == 2 || zona_fili_stazione == 1)
    PolyPolyline(tela_scena, punti, numeri, 4);
  else
    PolyPolyline(tela_scena, punti.subspan(4), numeri, 2);
}

}  // namespace vardomix
