/*
 * Registers the junctions met while sections are drawn, lays out each diverging track metre by
 * metre, and draws the catenary supports along it. disegna_bivio finds or fills an entry of bivi,
 * has disegna_bivio_memorizza compute its points and extent once, then goes on to the wide portal.
 * disegna_bivio_paloni reads the same entries to set separate poles beyond that extent. An entry
 * with posizione 0 is free; the ballast pass in bivi_m_t_r.cpp frees entries, and the row walk
 * there stores the correzione_bivio the portal uses.
 */
#include "scenery/track/bivi.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "scenery/track/palone1.h"
#include "scenery/track/paloni.h"
#include "scenery/track/stato_track.h"
#include "supervision/ricerca_oggetti.h"
#include "view/proiezione.h"
#include "view/stato_view.h"
#include "view/visibilita.h"

namespace vardomix {

namespace {

constexpr int32_t numero_bivi = static_cast<int32_t>(std::tuple_size_v<decltype(bivi)>);

// Heading of a vector; dx = 0 counts as a tiny positive dx.
double direzione_vettore(double dx, double dy) {
  // The tiny value avoids a division by zero, and NaN when dy is 0 as well. atan only covers −π/2
  // to π/2, so a vector with dx < 0 gets half a turn more: (−1, 0) gives π.
  if (dx == 0) dx = 1e-10;
  const double a = std::atan(dy / dx);
  return dx < 0 ? a + std::numbers::pi : a;
}

double direzione_tra(const tipo_punto& da, const tipo_punto& a) { return direzione_vettore(a.x - da.x, a.y - da.y); }

bool coperta(double metro) { return tratto_linea(CLng(metro / 50.0)).galleria != 0; }

// A mast of three tapering sections from 8 m down to the rail at pixel x0, width w0.
void tre_barre(int32_t x0, int32_t w0, double Y, double A, bool con_limiti) {
  int32_t x1 = 0, x2 = 0, w1 = 0, w2 = 0;
  tre_sezioni_palo(x0, x1, x2, w0, w1, w2);
  // One value out of range drops the whole mast, so it never appears with a section missing.
  if (con_limiti && (controllo_limiti(x2, Y, w2, 1.1 * A, x1, Y + A) != 0 ||
                     controllo_limiti(w1, 2.1 * A, x0, Y + 3 * A, w0, 5 * A) != 0))
    return;
  palone1_barra_verticale(x2, Y, w2, 1.1 * A);
  palone1_barra_verticale(x1, Y + A, w1, 2.1 * A);
  palone1_barra_verticale(x0, Y + 3 * A, w0, 5 * A);
}

// The near pole pair of one junction entry at metre m (the outer one only on double track).
void paloni_vicini(int32_t m, int32_t j, double S) {
  auto ok = [](double a, double b, double c, double d, double e, double f) {
    return controllo_limiti(a, b, c, d, e, f) == 0;
  };
  if (numero_binari == 2) {
    proietta_punto_bivio(m, 7.5, 8, -1, j);
    const double X = proiezione_x - 5.6 * proiezione_larghezza, Y = proiezione_y;
    const double W = proiezione_larghezza, A = proiezione_altezza;
    if (ok(X + (S + 1.45) * W, Y + 1.4 * A, X + 2.6 * W, Y + 1.4 * A, 3.2 * W, -0.85 * A)) {
      palone1_isolatore_alto(arrotonda_pixel(X + (S + 1.45) * W), arrotonda_pixel(Y + 1.4 * A), W);
      palone1_linea_inclinata(X + 2.6 * W, Y + 1.4 * A, 3.2 * W, -0.85 * A);
    }
    if (ok(X + (S + 1.71) * W, Y + 1.5 * A, W, X + (S + 1.32) * W, Y + 1.5 * A, W)) {
      // The two offsets keep the arm's anchor almost fixed while its direction flips: S = 0.2
      // gives 1.52 W turned −1, S = −0.2 gives 1.51 W turned +1.
      if (S >= 0)
        palone1_poligolazione(X + (S + 1.32) * W, Y + 1.5 * A, W, -1);
      else
        palone1_poligolazione(X + (S + 1.71) * W, Y + 1.5 * A, W, +1);
      palone1_barra_orizzontale(X, Y + 1.4 * A, 5.7 * W, 0.17 * A);
    }
    tre_barre(arrotonda_pixel(X + 5.5 * W), arrotonda_pixel(0.5 * W + 0.4), Y, A, true);
  }
  proietta_punto_bivio(m, 1.4, 8, -1, j);
  const double X = proiezione_x - 5.9 * proiezione_larghezza, Y = proiezione_y;
  const double W = proiezione_larghezza, A = proiezione_altezza;
  if (ok(X + (S + 4.4) * W, Y + 1.4 * A, X + 0.27 * W, Y + 0.6 * A, 3.2 * W, 0.85 * A)) {
    palone1_isolatore_alto(arrotonda_pixel(X + (S + 4.4) * W), arrotonda_pixel(Y + 1.4 * A), W);
    palone1_linea_inclinata(X + 0.27 * W, Y + 0.6 * A, 3.2 * W, 0.85 * A);
  }
  if (ok(X + (S + 4.35) * W, Y + 1.5 * A, W, X + (S + 4.7) * W, Y + 1.5 * A, W)) {
    if (S > 0)
      palone1_poligolazione(X + (S + 4.35) * W, Y + 1.5 * A, W, -1);
    else
      palone1_poligolazione(X + (S + 4.7) * W, Y + 1.5 * A, W, +1);
  }
  if (ok(X + 0.3 * W, Y + 1.4 * A, 5.7 * W, 0.17 * A, 0, 0))
    palone1_barra_orizzontale(X + 0.3 * W, Y + 1.4 * A, 5.7 * W, 0.17 * A);
  tre_barre(arrotonda_pixel(X), arrotonda_pixel(0.5 * W + 0.4), Y, A, true);
}

}  // namespace

int32_t controllo_limiti(double a, double b, double c, double d, double e, double f) {
  for (const double v : {a, b, c, d, e, f})
    if (v > 3000 || !(v >= -2000)) return 1;
  return 0;
}

void disegna_bivio_memorizza(int32_t indice) {
  if (indice < 0 || indice >= numero_bivi) return;
  tipo_bivio& b = bivi[static_cast<size_t>(indice)];
  const int64_t j = b.posizione;
  auto L = [](int64_t m) -> const tipo_punto& { return punto_linea_vista(m); };
  auto& B = b.punti;
  // Point e lies e metres along the branch from the junction: two points come from the line, the
  // rest are steps of length 1. Direction 0 follows rising metres, any other falling ones, and
  // readers must index accordingly.
  B[0] = L(j);
  B[1] = b.direzione == 0 ? L(j + 1) : L(j - 1);

  double inc = 0, limite = 0;
  const bool programma = b.tipo != 1 && b.direzione != 0;  // the fixed bend schedule
  if (b.tipo == 1) {
    // Turn per metre in radians, applied until its sum passes limite. With 0.003 and a limit of
    // 0.4, 134 steps bend (0.402 rad) and the rest runs straight.
    const double c = b.curvatura == 1 ? 0.003 : (b.curvatura == 2 ? 0.0011 : 0.007);
    if (b.direzione == 0) {
      inc = b.lato == 1 ? -c : c;
      limite = 0.4;
    } else {
      inc = b.lato == 0 ? -c : c;
      limite = 0.9;
    }
  } else if (b.direzione == 0) {
    // The branch goes on with the turn the line made just before the junction. The loop subtracts
    // inc, hence the earlier heading minus the later one.
    inc = direzione_tra(L(j - 2), L(j - 1)) - direzione_tra(L(j - 1), L(j));
    // Headings jump by a full turn where a vector crosses straight down the y axis; the line's
    // turn over one metre is always the small angle.
    inc = std::remainder(inc, 2 * std::numbers::pi);
    limite = 0.4;
  }
  double accumulo = 0;
  for (size_t e = 2; e < B.size(); ++e) {
    if (programma) {
      // Points 150 to 449 turn by 0.004 each, 1.2 rad in all; the track is straight before and
      // after.
      if (e == 150) inc = b.lato == 1 ? 0.004 : -0.004;
      if (e == 450) inc = 0;
    }
    const double t = direzione_tra(B[e - 2], B[e - 1]);
    B[e] = {B[e - 1].x + std::cos(t - inc), B[e - 1].y + std::sin(t - inc)};
    if (!programma) {
      accumulo += std::fabs(inc);
      if (accumulo > limite) inc = 0;
    }
  }
  // The extent is the first metre where branch and line are more than distanza_limite apart; 401
  // remains when they stay closer for all 400 m.
  b.estensione = 401;
  for (int32_t a = 0; a <= 400; ++a) {
    const tipo_punto& l = L(b.direzione == 0 ? j + a : j - a);
    const double d = std::hypot(B[static_cast<size_t>(a)].x - l.x, B[static_cast<size_t>(a)].y - l.y);
    if (b.distanza_limite < d) {
      b.estensione = a;
      break;
    }
  }
}

void disegna_bivio(int32_t n, int32_t i) {
  const tipo_oggetto& o = oggetto_tratto(n, i);
  const int32_t p4 = o.parametri[4];
  int32_t indice = -1;
  const int32_t y = n * 50;
  if (p4 != 0) {
    // A referring slot counts sections back to its junction, offset by 10: in section 100,
    // parameter 12 means 5000 − (600 − 500) = 4900, and parameter 8 means 5100.
    const int32_t obiettivo = y - (p4 * 50 - 500);
    for (int32_t k = 0; k < numero_bivi; ++k)
      if (bivi[static_cast<size_t>(k)].posizione == obiettivo) indice = k;
    if (indice < 0) return;
  } else {
    for (int32_t k = 0; k < numero_bivi; ++k)
      if (bivi[static_cast<size_t>(k)].posizione == y) indice = k;
    if (indice < 0) {
      for (int32_t k = 0; k < numero_bivi && indice < 0; ++k)
        if (bivi[static_cast<size_t>(k)].posizione == 0) indice = k;
      if (indice < 0) return;  // table full: retried every frame
      tipo_bivio& b = bivi[static_cast<size_t>(indice)];
      b.posizione = y;
      // Parameter 1 packs two values: 51 gives direction 1 and a limit of 5 m. All fields must be
      // set before disegna_bivio_memorizza, which reads them from the table.
      b.direzione = Mod(o.parametri[1], 10);
      b.distanza_limite = static_cast<int32_t>(Int(o.parametri[1] / 10.0));
      b.lato = o.parametri[2];
      b.tipo = o.parametri[3];
      b.curvatura = o.valore;
      disegna_bivio_memorizza(indice);
    }
  }
  const tipo_bivio& b = bivi[static_cast<size_t>(indice)];
  if (bivio_no_palone(y, indice)) {
    const int32_t ib = b.direzione != 0 ? b.posizione - y : y - b.posizione;
    disegna_bivio_palone_largo(y, ib, indice);
  }
}

void disegna_bivio_paloni() {
  const int32_t tipo_salvato = tipo_palone;
  // Any positive type is drawn as type 1 here. The caller's value is put back after the loop, so
  // the loop body must skip with continue and never return.
  if (tipo_palone > 0) tipo_palone = 1;
  bivio_in_disegno = 1;
  const int32_t m = metro_disegno;
  const double P = posizione_treno;
  for (int32_t j = 0; j < numero_bivi; ++j) {
    const tipo_bivio& b = bivi[static_cast<size_t>(j)];
    if (b.posizione <= 0) continue;
    if (b.direzione == 1 && coperta(b.posizione)) continue;
    int32_t da = 0, a = 0;
    // Separate poles stand from the extent out to 650 m. For a junction at 5000 with extent 120
    // that is 4350 to 4880 with direction 1, and 5120 to 5650 with direction 0, cut off at the
    // train.
    if (b.direzione != 0) {
      da = b.posizione - 650;
      a = b.posizione - b.estensione;
    } else {
      da = std::max(b.posizione + b.estensione, CLng(P));
      a = b.posizione + 650;
    }
    if (m < da || m > a || coperta(m)) continue;
    const int32_t k = b.direzione == 0 ? m - b.posizione : b.posizione - m;
    const double S = b.lato == 1 ? 0.2 : -0.2;
    fuori_vista = 0;
    if (m - P > 170 || std::fabs(b.posizione - P) > 400) {
      double t = 0.7;
      test_visibile_bivio(j, k, t);
      if (fuori_vista != 0) continue;
      proietta_punto_bivio(m, 7.35, 8, +1, j);
      double X = proiezione_x - 5 * proiezione_larghezza;
      double Y = proiezione_y, W = proiezione_larghezza, A = proiezione_altezza;
      if (controllo_limiti(X, Y + 1.4 * A, 5.5 * W, X + 5.5 * W, Y, 8 * A) == 0)
        palone1_palone_lontanoa(X, Y + 1.4 * A, 5.5 * W, 1, X + 5.5 * W, Y, 1, 8 * A);
      proietta_punto_bivio(m, -8.5, 8, -1, j);
      X = proiezione_x - 6 * proiezione_larghezza + 10 * proiezione_larghezza;
      Y = proiezione_y, W = proiezione_larghezza, A = proiezione_altezza;
      if (controllo_limiti(X, Y + 1.4 * A, 5.5 * W, X, Y, 8 * A) == 0)
        palone1_palone_lontanob(X, Y + 1.4 * A, 5.5 * W, 1, X, Y, 1, 8 * A);
    } else {
      double t = 1.3;
      test_visibile_bivio(j, k, t);
      if (fuori_vista != 0) continue;
      paloni_vicini(m, j, S);
    }
  }
  bivio_in_disegno = 0;
  tipo_palone = tipo_salvato;
}

void disegna_bivio_palone_largo(int32_t it, int32_t ib, int32_t indice) {
  if (indice < 0 || indice >= numero_bivi) return;
  const tipo_bivio& b = bivi[static_cast<size_t>(indice)];
  const double P = posizione_treno;
  if (P + 5 > it || coperta(it)) return;
  if (tipo_palone > 0) tipo_palone = 1;
  proietta_punto(it, 1.5, 8, -1);
  double X = proiezione_x - 6 * proiezione_larghezza;
  const double Y1 = proiezione_y, W1 = proiezione_larghezza, A1 = proiezione_altezza;
  const double D0 = scostamento_palone_largo;
  // D0 is the offset left by the previous portal; this one's own offset is stored only further
  // down, so the order of the two matters.
  punti_polilinea[1] = {arrotonda_pixel(X + (D0 + 4.52) * W1), arrotonda_pixel(Y1 + 2.17 * A1)};
  X += b.lato != 0 ? 7 * W1 : -5 * W1;
  const double X1 = X;
  bivio_in_disegno = 1;
  const int32_t m1 = arrotonda_pixel(X + 5.5 * W1);
  tre_barre(m1, arrotonda_pixel(0.5 * W1 + 0.4), Y1, A1, false);

  const tipo_punto& q = punto_bivio_vista(indice, ib);
  // Only the horizontal place of the second mast comes from the branch point. Its size and height
  // stay those of the line's projection, which keeps the beam level.
  double xx = 0, yy = 0;
  trasforma_coordinate2(xx, yy, q.x, q.y, 0);
  X = (centro_orizzontale + xx) * scala_orizzontale;
  if (b.direzione == 1) {
    const tipo_punto& l = punto_linea_vista(it);
    // 0.445 / (it − P) equals the 4.45 / d of cammina_righe, where d is ten times the metres
    // ahead. The early return for P + 5 > it keeps the divisor well above zero.
    X += (0.445 / (it - P + 1e-8)) * std::hypot(l.x - q.x, l.y - q.y) * correzione_bivio[static_cast<size_t>(indice)] *
         0.0006;
  }
  const double W = W1, A = A1, Y = Y1;
  X += b.lato != 0 ? -13 * W : 5 * W;
  const int32_t m2 = arrotonda_pixel(X + 5.5 * W);
  tre_barre(m2, arrotonda_pixel(0.5 * W + 0.4), Y, A, false);

  int32_t c = 0;
  test_curva_bivio(c, ib, indice);
  const double D = c > 0 ? 0.2 : -0.2;
  scostamento_palone_largo = D;
  // s points from the first mast to the second, so subtracting s · 5.1 W moves the arm back
  // towards the first on either side. A further arm at 9.1 W needs two tracks and masts more than
  // 19 W apart.
  const double s = X > X1 ? 1 : (X < X1 ? -1 : 0);
  if (std::fabs(X - X1) / W > 19 && numero_binari == 2)
    palone1_poligolazione(m2 - s * 9.1 * W + D * W, Y + 1.5 * A, W, -1);
  palone1_poligolazione(m2 - s * 5.1 * W + D * W, Y + 1.5 * A, W, -1);
  palone1_barra_orizzontale(std::min(m1, m2) + 0.15 * W, Y + 1.4 * A, std::abs(m2 - m1) + 0.15 * W, 0.22 * A);
  bivio_in_disegno = 0;
}

}  // namespace vardomix
