/*
 * Draws the ballast, sleepers and rails of the diverging tracks, one pass for each, plus the rail
 * tops alone for tunnels. In every pass cammina_righe places the branch centre on each screen row,
 * and a callback turns it into edge points. Outlines are stored outwards from the middle of a
 * buffer, one edge downwards and the other upwards, so the filled slice is already a closed
 * polygon. Heights are taken from punti_massicciata and punti_rotaie, which must be filled
 * beforehand. The ballast pass also frees the table entries of junctions out of range.
 */
#include "scenery/track/bivi_m_t_r.h"

#include <cmath>
#include <cstdlib>
#include <span>

#include "frame/stato_frame.h"
#include "platform/gdi.h"
#include "platform/numeri.h"
#include "scenery/track/bivi.h"
#include "scenery/track/stato_track.h"
#include "supervision/stato_supervision.h"
#include "view/colori_distanza.h"
#include "view/colori_scena.h"
#include "view/proiezione.h"
#include "view/stato_view.h"
#include "view/traversine_vicine.h"
#include "view/visibilita.h"

namespace vardomix {

namespace {

constexpr int32_t numero_bivi = static_cast<int32_t>(std::tuple_size_v<decltype(bivi)>);

bool partecipa(const tipo_bivio& b) {
  // Direction 1 counts as soon as it is registered, because its branch lies before the junction;
  // the others wait until the junction is less than 900 m ahead.
  return b.posizione > 0 && (b.direzione == 1 || b.posizione < posizione_treno + 900);
}

// Walks the track-bed rows from `prima` to 84 for junction entry j and hands each row on the
// diverging side to `aggiungi`(r, X, W): X the branch centre on the screen (px), W the pixels
// of one millimetre at the row. Rows out of view before the first row in view come with X
// clamped; the walk ends where the branch, once in view, leaves it. True when it was in view.
template <class F>
bool cammina_righe(int32_t j, int32_t prima, F&& aggiungi) {
  const tipo_bivio& b = bivi[static_cast<size_t>(j)];
  const double P = posizione_treno;
  bool in_vista = false;
  for (int32_t r = prima; r <= 84; ++r) {
    const double d = distanze_righe[static_cast<size_t>(r)];
    // d is in tenths of a metre. With P = 1000.2 and d = 45 the row lies at 1004.7, so c = 1005
    // and f = −0.3: f is negative whenever the metre was rounded up.
    const int32_t c = CLng(d / 10 + P);
    metro_disegno = c;
    const double f = d / 10 + P - c;
    frazione_metro = f;
    const int32_t k = c - b.posizione;
    const double W = 4.45 / d;
    if (!((b.direzione != 0 && k < 0) || (b.direzione == 0 && k > 0))) continue;
    const int32_t ak = std::abs(k);
    // With direction 1 the branch index grows backwards along the line, so the higher index comes
    // first and A to C still runs towards rising metres.
    const tipo_punto& A = b.direzione == 0 ? punto_bivio_vista(j, k) : punto_bivio_vista(j, ak + 1);
    const tipo_punto& C = b.direzione == 0 ? punto_bivio_vista(j, k + 1) : punto_bivio_vista(j, ak);
    const double qx = A.x + (C.x - A.x) * f, qy = A.y + (C.y - A.y) * f;
    const double dx = qx - vista_x, dy = qy - vista_y;
    coordinata_laterale = dx * direzione_vista_dy - dy * direzione_vista_dx;
    coordinata_profondita = dy * direzione_vista_dy + dx * direzione_vista_dx;
    angolo_appoggio = coordinata_laterale / coordinata_profondita;
    x_proiettata = 1.2 * angolo_appoggio;
    double X = (centro_orizzontale + x_proiettata) * scala_orizzontale;
    fuori_vista = 0;
    if (b.direzione == 1 && k <= 0) {
      // Shifts the branch sideways, to the left when lato is 1. corr acts as thousandths of the
      // gap to the line: with P = 1000 and the junction at 1300 it is 320, so a 5 m gap at W =
      // 0.01, 50 px wide, gains 16 px. From 20 m before the junction on it is 0. It is kept per
      // junction for the portal in bivi.cpp.
      double corr = b.posizione - 20 > P ? b.posizione + 20 - P : 0;
      if (b.lato == 1) corr = -corr;
      correzione_bivio[static_cast<size_t>(j)] = corr;
      const tipo_punto& l = punto_linea_vista(c);
      const tipo_punto& q = punto_bivio_vista(j, ak);
      X += W * std::hypot(l.x - q.x, l.y - q.y) * corr;
      if (X > 2000) fuori_vista = -1;
      if (X < -1000) fuori_vista = 1;
    }
    if (fuori_vista == 0) {
      double t = r <= 9 ? 0.7 : 1.2;
      test_visibile_bivio(j, b.direzione != 0 ? ak : k, t);
    }
    // A fuori_vista of 1 means out on the left, any other nonzero value out on the right. The
    // clamped X keeps pixel values small while the outline still reaches past the edge.
    if (fuori_vista == 0) in_vista = true;
    else if (fuori_vista == 1) X = -1000;
    else X = 1500;
    if (fuori_vista != 0 && in_vista) break;
    aggiungi(r, X, W);
  }
  return in_vista;
}

int32_t y_massicciata(size_t i) { return punti_massicciata[i].y; }
// Each rail takes 170 entries: row r sits at r on one edge and at 169 − r on the other. Only y is
// borrowed, so branch and line share the same screen rows.
int32_t y_rotaie(size_t i) { return punti_rotaie[i].y; }

void poligono(const std::span<const POINTAPI> punti, int32_t primo, int32_t n) {
  if (n <= 0 || primo < 0) return;
  risultato_api = Polygon(tela_scena, punti.subspan(static_cast<size_t>(primo)), n);
}

// Rail-top polylines of rows 20 to 84, left in punti_poligono (u points per line).
void linee_superiori(int32_t u) {
  if (u <= 0) return;
  const std::span<const POINTAPI> p(punti_poligono);
  risultato_api = Polyline(tela_scena, p.subspan(static_cast<size_t>(71 - u)), u);
  risultato_api = Polyline(tela_scena, p.subspan(71), u);
  if (numero_binari == 2) {
    risultato_api = Polyline(tela_scena, p.subspan(static_cast<size_t>(211 - u)), u);
    risultato_api = Polyline(tela_scena, p.subspan(211), u);
  }
}

void memorizza_superiori(int32_t r, double X, double W, int32_t& u) {
  // Rows 20 to 84 give at most 65 points a line, so the four lines fill 6–70, 71–135, 146–210 and
  // 211–275 without overlap. The first of each pair is stored backwards to end at 70 or 210, where
  // linee_superiori expects it.
  const size_t ru = static_cast<size_t>(r), rs = static_cast<size_t>(169 - r);
  const size_t a = static_cast<size_t>(70 - u), b = static_cast<size_t>(71 + u);
  punti_poligono[a] = {arrotonda_pixel(X + 780 * W), y_rotaie(ru)};
  punti_poligono[b] = {arrotonda_pixel(X - 780 * W), y_rotaie(rs)};
  punti_poligono[a + 140] = {arrotonda_pixel(X + 3660 * W), y_rotaie(170 + ru)};
  punti_poligono[b + 140] = {arrotonda_pixel(X + 5240 * W), y_rotaie(339 - ru)};
  ++u;
}

}  // namespace

void disegna_bivio_m_t_r_massicciata() {
  const double P = posizione_treno;
  for (tipo_bivio& b : bivi)
    if (P - 400 > b.posizione || b.posizione > P + 1050) b.posizione = 0;
  bivio_in_disegno = 0;
  if (tela_scena == nullptr) return;
  const double destra = numero_binari == 1 ? 1980 : 6580;
  for (int32_t j = 0; j < numero_bivi; ++j) {
    if (!partecipa(bivi[static_cast<size_t>(j)])) continue;
    int32_t n = 0;
    const bool vista = cammina_righe(j, 0, [&](int32_t r, double X, double W) {
      punti_poligono_2[static_cast<size_t>(100 - n)] = {arrotonda_pixel(X - 1930 * W), y_massicciata(size_t(r))};
      // With n rows the outline occupies 101 − n to 100 + n, at most 16 to 185. n counts stored
      // rows, not r, so skipped rows leave no hole.
      punti_poligono_2[static_cast<size_t>(101 + n)] = {arrotonda_pixel(X + destra * W),
                                                        y_massicciata(size_t(169 - r))};
      ++n;
    });
    if (!vista) continue;
    penna_scena(colore_massicciata);
    riempimento_scena(colore_massicciata);
    poligono(punti_poligono_2, 101 - n, 2 * n);
  }
}

void disegna_bivio_m_t_r_traversine() {
  if (tela_scena == nullptr) return;
  for (int32_t j = 0; j < numero_bivi; ++j) {
    if (!partecipa(bivi[static_cast<size_t>(j)])) continue;
    righe_traversine_bivio = 0;
    int32_t n = 0;
    const bool lento = treno_lento != 0;
    const bool vista = cammina_righe(j, 0, [&](int32_t r, double X, double W) {
      const size_t ru = static_cast<size_t>(r), rs = static_cast<size_t>(169 - r);
      const POINTAPI a{arrotonda_pixel(X - 1290 * W), y_rotaie(ru)};
      const POINTAPI b{arrotonda_pixel(X + 1290 * W), y_rotaie(rs)};
      const POINTAPI c{arrotonda_pixel(X + 2980 * W), y_rotaie(170 + ru)};
      const POINTAPI d{arrotonda_pixel(X + 5700 * W), y_rotaie(339 - ru)};
      // At normal speed all rows form one plain band in the faded colour. For a slow train only
      // rows up to 43 are kept, in punti_poligono, and righe_traversine_bivio tells
      // traversine_vicine_bivio how many there are; it must restart at 0 for each junction.
      if (!lento) {
        punti_poligono_2[static_cast<size_t>(100 - n)] = a;
        punti_poligono_2[static_cast<size_t>(101 + n)] = b;
        punti_poligono_2[static_cast<size_t>(300 - n)] = c;
        punti_poligono_2[static_cast<size_t>(301 + n)] = d;
        ++n;
      } else if (r <= 43) {
        const int32_t t = righe_traversine_bivio;
        punti_poligono[static_cast<size_t>(50 - t)] = a;
        punti_poligono[static_cast<size_t>(51 + t)] = b;
        punti_poligono[static_cast<size_t>(150 - t)] = c;
        punti_poligono[static_cast<size_t>(151 + t)] = d;
        righe_traversine_bivio = t + 1;
      }
    });
    if (!vista) continue;
    if (lento) {
      traversine_vicine_bivio(j);
    } else if (n > 0) {
      penna_scena(colore_traversine_sfumate);
      riempimento_scena(colore_traversine_sfumate);
      poligono(punti_poligono_2, 101 - n, 2 * n);
      if (numero_binari == 2) poligono(punti_poligono_2, 301 - n, 2 * n);
    }
  }
}

void disegna_bivio_m_t_r_rotaie() {
  if (tela_scena == nullptr) return;
  for (int32_t j = 0; j < numero_bivi; ++j) {
    const tipo_bivio& bv = bivi[static_cast<size_t>(j)];
    if (!partecipa(bv)) continue;
    int32_t n = 0, t = 0, u = 0;
    const bool vista = cammina_righe(j, 0, [&](int32_t r, double X, double W) {
      const size_t ru = static_cast<size_t>(r), rs = static_cast<size_t>(169 - r);
      // Each rail is widened by 0.4 mm per pixel of its distance from screen column 300. A rail
      // 200 px away gets s = 80, so its edges move from 670 and 860 to 590 and 940 mm.
      const double s1 = std::fabs(X - 670 * W - 300) * 0.4, s2 = std::fabs(X + 860 * W - 300) * 0.4;
      const double s3 = std::fabs(X + 3740 * W - 300) * 0.4, s4 = std::fabs(X + 5320 * W - 300) * 0.4;
      if (r >= 1) {
        const double bordi[4][2] = {{-(860 + s1), -(670 - s1)},
                                    {670 - s2, 860 + s2},
                                    {3530 - s3, 3710 + s3},
                                    {5085 - s4, 5265 + s4}};
        for (size_t q = 0; q < 4; ++q) {
          punti_poligono_2[100 + 200 * q - size_t(n)] = {arrotonda_pixel(X + bordi[q][0] * W), y_rotaie(170 * q + ru)};
          punti_poligono_2[101 + 200 * q + size_t(n)] = {arrotonda_pixel(X + bordi[q][1] * W),
                                                         y_rotaie(170 * q + 169 - ru)};
        }
        ++n;
      }
      if (r >= 2 && r <= 19) {
        // Rows 2 to 19 are 18 at most, which is why each rail has a block of 18 entries. Their
        // tops are set as single pixels, while later rows become lines.
        punti_rotaie_bivio[size_t(t)] = {arrotonda_pixel(X + 780 * W), y_rotaie(ru)};
        punti_rotaie_bivio[18 + size_t(t)] = {arrotonda_pixel(X - 780 * W), y_rotaie(rs)};
        punti_rotaie_bivio[36 + size_t(t)] = {arrotonda_pixel(X + 3660 * W), y_rotaie(170 + ru)};
        punti_rotaie_bivio[54 + size_t(t)] = {arrotonda_pixel(X + 5240 * W), y_rotaie(339 - ru)};
        ++t;
      } else if (r >= 20) {
        memorizza_superiori(r, X, W, u);
      }
    });
    if (!vista) continue;
    penna_scena(colore_rotaie);
    riempimento_scena(colore_rotaie);
    poligono(punti_poligono_2, 101 - n, 2 * n);
    poligono(punti_poligono_2, 301 - n, 2 * n);
    if (numero_binari == 2) {
      poligono(punti_poligono_2, 501 - n, 2 * n);
      poligono(punti_poligono_2, 701 - n, 2 * n);
    }
    int32_t penna = colore_rotaie_parte_superiore_giorno;
    // metro_disegno still holds the metre of the last row the walk looked at. With direction 1 the
    // mixing factor grows with its distance before the junction: 100 m gives 0.3.
    if (bv.direzione == 1)
      penna = mescola_colori(colore_rotaie_parte_superiore_giorno, colore_rotaie,
                             (metro_disegno - bv.posizione) * -0.003);
    penna_scena(penna);
    linee_superiori(u);
    for (int32_t k = 0; k < t; ++k) {
      const size_t i = static_cast<size_t>(k);
      risultato_api = SetPixel(tela_scena, punti_rotaie_bivio[i].x, punti_rotaie_bivio[i].y, colore_rotaie_parte_superiore);
      risultato_api =
          SetPixel(tela_scena, punti_rotaie_bivio[18 + i].x, punti_rotaie_bivio[18 + i].y, colore_rotaie_parte_superiore);
      if (numero_binari == 2) {
        risultato_api = SetPixel(tela_scena, punti_rotaie_bivio[36 + i].x, punti_rotaie_bivio[36 + i].y,
                                 colore_rotaie_parte_superiore);
        risultato_api = SetPixel(tela_scena, punti_rotaie_bivio[54 + i].x, punti_rotaie_bivio[54 + i].y,
                                 colore_rotaie_parte_superiore);
      }
    }
  }
}

void disegna_bivio_galleria_rotaie() {
  if (tela_scena == nullptr) return;
  for (int32_t j = 0; j < numero_bivi; ++j) {
    if (!partecipa(bivi[static_cast<size_t>(j)])) continue;
    int32_t u = 0;
    const bool vista = cammina_righe(j, 19, [&](int32_t r, double X, double W) {
      // Row 19 takes part only in the view test and stores nothing. If the branch leaves the view
      // right after it, u stays 0 and linee_superiori draws nothing.
      if (r >= 20) memorizza_superiori(r, X, W, u);
    });
    if (!vista) continue;
    penna_scena(colore_rotaie_parte_superiore_riflesso);
    linee_superiori(u);
  }
}

}  // namespace vardomix
