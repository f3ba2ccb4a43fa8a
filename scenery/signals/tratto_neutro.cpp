// Neutral-section boards hanging at the catenary, the short wire pieces at the two ends of a
// neutral section, and the lower-pantograph boards, on the own track (sx), the other track (dx)
// and the station tracks b1 and b4.
#include <algorithm>
#include <cmath>

#include "frame/stato_frame.h"
#include "platform/gdi.h"
#include "scenario/stato_scenario.h"
#include "scenery/signals/aiuti_segnali.h"
#include "scenery/signals/cartelli.h"
#include "scenery/stations/stato_stations.h"
#include "scenery/track/stato_track.h"
#include "supervision/ricerca_oggetti.h"
#include "view/colori_distanza.h"
#include "view/colori_scena.h"
#include "view/proiezione.h"
#include "view/stato_view.h"

namespace vardomix {

using segnali::R;

namespace {

enum class binario { sx, dx, b1, b4 };

// How a board or piece is placed on one track: projection offset and side, whether the
// right-hand station pole correction applies, and the extra shift across the line (in metres)
// after the projection.
struct posa_binario {
  double q;
  int32_t w;
  bool correzione;
  double spostamento;  // metres across, times s
};

// fs: the pole row lies in a station whose pole geometry applies; extra: the dx/b4 shift past
// the station's right-hand pole row, which differs by element.
posa_binario posa(binario b, bool fs, double extra) {
  const double St = scostamento_pali_stazione / 1000, B1 = scostamento_binario_stazione_1 / 1000,
               D = scostamento_pali_destri_stazione / 1000;
  switch (b) {
    case binario::sx:
      if (!fs) return {1.5, -1, false, -6};
      [[fallthrough]];
    case binario::b1:
      return {St + 1.5, -1, false, -6 - St + B1};
    case binario::dx:
      if (!fs) return {2.35, 1, false, 0};
      [[fallthrough]];
    case binario::b4:
      return {St + 2.35, 1, true, -St - D - extra};
  }
  return {1.5, -1, false, -6};
}

// Projects the point of the track at metre p, height h, and moves it as the placement says.
void proietta(const posa_binario& k, int32_t p, double h) {
  proietta_punto(p, k.q, h, k.w);
  if (k.correzione) {
    proiezione_x -= correzione_palo_destro_stazione;
    proiezione_y += correzione_palo_destro_stazione;
  }
  proiezione_x += k.spostamento * proiezione_larghezza;
}

// The x of the span's wire (end points a, b) at screen row y.
int32_t x_sul_filo(double y, size_t a) {
  const POINTAPI A = punti_polilinea[a], B = punti_polilinea[a + 1];
  return R((y - A.y) * (B.x - A.x) / (B.y - A.y + 0.0001) + A.x);
}

size_t punti_filo(binario b) {
  switch (b) {
    case binario::sx: return 0;
    case binario::dx: return 2;
    case binario::b1: return 4;
    case binario::b4: return 6;
  }
  return 0;
}

struct colori_cartello {
  int32_t bordo, fondo, righe;
};

// The shared colours of both board families; in a tunnel self-lit, with a black border.
colori_cartello colori(double distanza) {
  if (tratto_linea(R(metro_disegno / 50.0)).galleria != 0)
    return {0, calcola_colore_distanza(colore_abbassamento_archetti_tratto_neutro_fondo_galleria, distanza, 1, 1),
            calcola_colore_distanza(colore_abbassamento_archetti_tratto_neutro_righe_galleria, distanza, 1, 1)};
  return {calcola_colore_distanza(colore_abbassamento_archetti_tratto_neutro_bordo, distanza, 0, 1),
          calcola_colore_distanza(colore_abbassamento_archetti_tratto_neutro_fondo, distanza, 0, 1),
          calcola_colore_distanza(colore_abbassamento_archetti_tratto_neutro_righe, distanza, 0, 1)};
}

// A rectangle from two corners in any order, its left and top clamped to 0.
void barra(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const int32_t sinistra = std::min(x1, x2), destra = std::max(x1, x2);
  const int32_t alto = std::min(y1, y2), basso = std::max(y1, y2);
  Rectangle(tela_scena, sinistra < 0 ? 0 : sinistra, alto < 0 ? 0 : alto, destra, basso);
}

void cartello_tratto_neutro(binario b, int32_t n, int32_t p, bool fs) {
  if (tela_scena == nullptr) return;
  const double d = p - posizione_treno;
  if (d < 9 || d > 70) return;
  const double extra = b == binario::b4 ? 4.2 : 5.4;
  proietta(posa(b, fs, extra), p, 8);
  const double s = proiezione_larghezza, h = proiezione_altezza;
  int32_t X = 0, Y = 0;
  if (Mod(p, 50) == 0) {
    // At a pole.
    const double a = b == binario::sx ? 3.8 : b == binario::dx ? 2.2 : b == binario::b1 ? -0.4 : 5.1;
    X = R(proiezione_x + a * s);
    Y = R(proiezione_y + 1.75 * h);
  } else {
    // On the wire, where the span's wire line crosses the board's row.
    const double yy = proiezione_y + (b == binario::sx ? 2.17 : 2.2) * h;
    X = x_sul_filo(yy, punti_filo(b));
    Y = R(yy);
  }
  disegna_cartello_tratto_neutro(n, X, Y, p);
}

void tampone(binario b, int32_t p, bool fs) {
  if (tela_scena == nullptr) return;
  const posa_binario k = posa(b, fs, 0);
  const double c = b == binario::sx ? 2.17 : 2.2;
  const size_t filo = punti_filo(b);
  // Only the rows come from the projection; the wire line gives the x.
  auto estremo = [&](int32_t metro, double altezza, int32_t& x, int32_t& y) {
    proietta_punto(metro, k.q, altezza, k.w);
    if (k.correzione) proiezione_y += correzione_palo_destro_stazione;
    const double yy = proiezione_y + c * proiezione_altezza;
    x = x_sul_filo(yy, filo);
    y = R(yy);
  };
  const bool rialzato = (b == binario::sx && fs) || b == binario::b1;
  int32_t xa = 0, ya = 0, xb = 0, yb = 0;
  estremo(p, 8, xa, ya);
  estremo(p + 2, 8 + (rialzato ? altezza_extra_palo_stazione : 0), xb, yb);
  const double s = proiezione_larghezza;
  if (s < 4) return;
  if (std::abs(yb - ya) < 1) yb = ya - 1;
  const int32_t e = b == binario::b1 ? 1 : -1;
  struct scarto {
    int32_t x, y;
  };
  scarto scarti[7] = {{0, 0}, {1, 0}, {-1, 0}};
  int32_t linee = 3;
  if (s > 8) {
    scarti[linee++] = {0, -1};
    scarti[linee++] = {e, -1};
  }
  if (s > 20) scarti[linee++] = {2 * e, -1};
  if (s > 25) scarti[linee++] = {2 * e, -2};
  for (int32_t i = 0; i < linee; ++i) {
    const size_t j = 2 * static_cast<size_t>(i);
    punti_poligono[j] = {xa + scarti[i].x, ya + scarti[i].y};
    punti_poligono[j + 1] = {xb + scarti[i].x, yb + scarti[i].y};
    vertici_polilinee[static_cast<size_t>(i)] = 2;
  }
  const bool colore_galleria = b == binario::sx || b == binario::dx;
  int32_t colore = 0;
  if (colore_galleria && tratto_linea(R(p / 50.0)).galleria != 0)
    colore = calcola_colore_distanza(colore_tampone_galleria, p - posizione_treno, 1, 1);
  else
    colore = calcola_colore_distanza_nebbia(colore_tampone);
  penna_scena(colore);
  PolyPolyline(tela_scena, punti_poligono.data(), vertici_polilinee.data(), linee);
}

}  // namespace

void disegna_cartello_tratto_neutro(int32_t n, int32_t x, int32_t y, int32_t p) {
  if (tela_scena == nullptr) return;
  const colori_cartello k = colori(p - posizione_treno);
  const double s = proiezione_larghezza;
  const int32_t sinistra = R(x - 0.43 * s), alto = R(y - 0.8 * s), destra = R(x + 0.43 * s), basso = y;
  penna_scena(k.bordo);
  riempimento_scena(k.fondo);
  barra(sinistra, alto, destra, basso);
  penna_scena(k.righe);
  riempimento_scena(k.righe);
  const int32_t destra_a = R(destra - 0.07 * s - 1), basso_a = R(basso - 0.07 * s - 1);
  const int32_t sinistra_a = R(sinistra + 0.07 * s + 1), alto_a = R(basso_a - 0.19 * s);
  barra(sinistra_a, alto_a, destra_a, basso_a);
  int32_t basso_b = R(alto_a - 0.16 * s + 1);
  const int32_t alto_b = R(basso_b - 0.19 * s);
  // The end board's bars run down to the bottom bar: a "U".
  if (n != 0) basso_b = alto_a;
  barra(sinistra_a, alto_b, R(sinistra_a + 0.18 * s), basso_b);
  barra(destra_a, alto_b, R(destra_a - 0.18 * s), basso_b);
}

void disegna_cartello_tratto_neutro_sx(int32_t tipo, int32_t metro, int32_t stazione) {
  cartello_tratto_neutro(binario::sx, tipo, metro, stazione == 1);
}
void disegna_cartello_tratto_neutro_dx(int32_t tipo, int32_t metro, int32_t stazione) {
  cartello_tratto_neutro(binario::dx, tipo, metro, stazione == 1);
}
void disegna_cartello_tratto_neutro_b1(int32_t tipo, int32_t metro) {
  cartello_tratto_neutro(binario::b1, tipo, metro, true);
}
void disegna_cartello_tratto_neutro_b4(int32_t tipo, int32_t metro) {
  cartello_tratto_neutro(binario::b4, tipo, metro, true);
}

void disegna_tampone_sx(int32_t metro, int32_t stazione) { tampone(binario::sx, metro, stazione == 1); }
void disegna_tampone_dx(int32_t metro, int32_t stazione) { tampone(binario::dx, metro, stazione == 1); }
void disegna_tampone_b1(int32_t metro) { tampone(binario::b1, metro, true); }
void disegna_tampone_b4(int32_t metro) { tampone(binario::b4, metro, true); }

void disegna_cartello_abbassamento_archetti(int32_t n, int32_t x, int32_t y) {
  if (tela_scena == nullptr) return;
  const double s = proiezione_larghezza;
  const int32_t destra = R(x + 0.9 * s), basso = R(y + 0.9 * s);
  const colori_cartello k = colori(distanza_oggetto);
  penna_scena(k.bordo);
  riempimento_scena(k.fondo);
  barra(x, y, destra, basso);
  penna_scena(k.righe);
  riempimento_scena(k.righe);
  switch (n) {
    case 2: {
      const int32_t sinistra = R(x + 0.32 * s);
      barra(sinistra, y + 1, R(sinistra + 0.25 * s), basso - 1);
      break;
    }
    case 1: {
      const int32_t alto = R(y + 0.32 * s);
      barra(x + 1, alto, destra - 1, R(alto + 0.25 * s));
      break;
    }
    case 0: {
      const int32_t alto1 = R(y + 0.19 * s);
      barra(R(x + 0.26 * s), alto1, destra - 1, R(alto1 + 0.17 * s));
      const int32_t alto2 = R(y + 0.52 * s);
      barra(x + 1, alto2, R(destra - 0.26 * s), R(alto2 + 0.19 * s));
      break;
    }
    default:
      break;  // a plain board
  }
}

bool stazione_geometria_pali(int32_t metro) {
  if (stazione_corrente <= 0 || stazione_corrente >= numero_stazioni_scenario) return false;
  const tipo_stazione& st = scenario.stazioni[static_cast<size_t>(stazione_corrente)];
  return st.inizio < metro && metro < st.fine && st.primo_binario_aggiuntivo != 0;
}

void disegna_abbassamento_archetti(int32_t pos, int32_t i) {
  if (tela_scena == nullptr) return;
  const tipo_oggetto o = oggetto_tratto(pos, i);
  const int32_t p4 = o.parametri[4];
  if (p4 < 0) return;
  const int32_t metro = pos * 50;
  const bool fs = stazione_geometria_pali(metro);
  struct voce {
    binario b;
    int32_t cifra;
    double extra, a, bb;
  };
  const voce voci[4] = {{binario::sx, p4 % 10, 0, 2.4, 1.16},
                        {binario::dx, p4 / 10 % 10, 7.3, 2.7, 1.14},
                        {binario::b1, p4 / 100 % 10, 0, -1.81, 1.17},
                        {binario::b4, p4 / 1000 % 10, 3.7, 3.2, 1.17}};
  for (const voce& v : voci) {
    if (v.cifra != 1) continue;
    if ((v.b == binario::b1 || v.b == binario::b4) && !fs) continue;
    proietta(posa(v.b, fs, v.extra), metro, 8);
    const int32_t X = R(proiezione_x + v.a * proiezione_larghezza), Y = R(proiezione_y + v.bb * proiezione_altezza);
    disegna_cartello_abbassamento_archetti(o.parametri[1], X, Y);
  }
}

}  // namespace vardomix
