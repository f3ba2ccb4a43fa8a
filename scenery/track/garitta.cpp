#include "scenery/track/garitta.h"

#include <algorithm>
#include <cmath>

#include "frame/aiuti_numerici.h"
#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "scenery/signals/stato_signals.h"
#include "scenery/track/stato_track.h"
#include "view/colori_distanza.h"
#include "view/colori_scena.h"
#include "view/proiezione.h"
#include "view/stato_view.h"

namespace vardomix {

namespace {

// The hut's two bands are arcs of a ring 6 m wide and 5.4 m high round a centre 2.88 m above the
// rail; their lower ends reach 0.8 m below the ground. The scene has no depth test, so that part
// would be painted over the field, a long curved tail beside the track: each band ends where its
// arc meets the ground, 2.88 / 5.4 of the ring's height below the centre.
const double seno_suolo = std::asin(2.88 / 5.4);
const double pi = 3.14159265358979;
const double theta_suolo_sinistra = pi + seno_suolo;   // the left band, angles above pi
const double theta_suolo_destra = 2 * pi - seno_suolo;  // the right band, angles below 2 pi

}  // namespace

void disegna_garitta(int32_t sezione) {
  // The right band slides outwards with the hut's distance.
  const double t = (metro_disegno - posizione_treno_intera - 55) / 130.0;
  auto proietta = [](int32_t metro) {
    proietta_punto(metro, 1.3, 2.88, 1);
    proiezione_altezza = 0.9 * proiezione_altezza;
  };
  auto vertici = [t](int32_t k, double theta) {
    const double x = proiezione_x, y = proiezione_y, w = proiezione_larghezza, h = proiezione_altezza;
    const double a = std::min(theta, theta_suolo_sinistra), b = std::max(theta + 2.39, theta_suolo_destra);
    punti_poligono[static_cast<size_t>(k)] = {CLng(x + 6 * w * std::cos(a)), CLng(y - 6 * h * std::sin(a))};
    punti_poligono[static_cast<size_t>(12 + k)] = {CLng((6 * std::cos(b) + 2.7 - t) * w + x),
                                                   CLng(y - 6 * h * std::sin(b))};
  };
  double theta = 3.9;
  proietta(50 * sezione - 51);
  for (int32_t k = 0; k <= 5; ++k) {
    vertici(k, theta);
    theta -= 0.15;
  }
  proietta(50 * sezione - 53);
  for (int32_t k = 6; k <= 11; ++k) {
    theta += 0.15;
    vertici(k, theta);
  }
  const int32_t c = calcola_colore_distanza(colore_garitta, metro_disegno - posizione_treno_intera - 60, 1, 0.7);
  penna_scena(c);
  riempimento_scena(c);
  risultato_api = PolyPolygon(tela_scena, punti_poligono.data(), vertici_garitta.data(), numero_binari == 1 ? 1 : 2);
}

void disegna_palo_segnale(double x, double y, double larghezza, double altezza, int32_t galleria, int32_t strisce) {
  const double A = y + 0.15 * altezza;
  const double B = 0.6 * altezza / 8 / 2;  // 0.0375 of the height
  const int32_t sinistra = CLng(x);
  const int32_t destra = CLng(larghezza + sinistra);
  if (galleria == 0) risultato_api = Rectangle(tela_scena, sinistra, CLng(y), destra, CLng(y + altezza));
  if (strisce != 1) return;
  const int32_t nero = calcola_colore_distanza(colore_segnale_tavole_nero, distanza_segnale, 0, 2.0);
  penna_scena(nero);
  riempimento_scena(nero);
  risultato_api = Rectangle(tela_scena, sinistra, CLng(A + 0.04 * altezza), destra, CLng(A + 0.66 * altezza));
  const int32_t bianco = calcola_colore_distanza(
      galleria != 0 ? colore_segnale_tavole_bianco_galleria : colore_segnale_tavole_bianco, distanza_segnale, 0, 2.0);
  penna_scena(bianco);
  riempimento_scena(bianco);
  for (int32_t k = 0; k <= 8; ++k) {
    const int32_t alto = CLng(A + (2 * k + 1) * B);
    risultato_api = Rectangle(tela_scena, sinistra, alto, destra, CLng(alto + B));
  }
}

void disegna_tavola_strisce(int32_t n) {
  riga_corrente = 0;
  int32_t linee = 0;
  const int32_t quadrilateri = std::clamp<int32_t>(n, 0, static_cast<int32_t>(punti_poligono.size() / 4));
  for (int32_t q = 0; q < quadrilateri; ++q) {
    const POINTAPI a = punti_poligono[static_cast<size_t>(4 * q)];
    const POINTAPI b = punti_poligono[static_cast<size_t>(4 * q + 1)];
    const int32_t y3 = punti_poligono[static_cast<size_t>(4 * q + 3)].y;
    const int64_t righe64 = minimo(int64_t(y3) - a.y, int64_t(27));
    // A board whose lower edge lies above its upper one has no stripe rows: it adds nothing,
    // and the other boards keep theirs.
    if (righe64 < 0) continue;
    const int32_t righe = static_cast<int32_t>(righe64);
    const int32_t punti = 4 * (righe + 1);
    if (riga_corrente + punti > static_cast<int32_t>(punti_poligono_2.size()) ||
        linee >= static_cast<int32_t>(vertici_polilinee_2.size()))
      break;
    for (int32_t k = 0; k <= righe; ++k) {
      auto& p = punti_poligono_2;
      const size_t i = static_cast<size_t>(riga_corrente);
      p[i] = {a.x, CLng(double(a.y) + k)};
      p[i + 1] = {b.x, CLng(double(b.y) + k)};
      p[i + 2] = {b.x, CLng(double(b.y) + k + 1)};
      p[i + 3] = p[i + 2];
      riga_corrente += 4;
    }
    vertici_polilinee_2[static_cast<size_t>(linee)] = punti;
    ++linee;
  }
  if (linee > 0) risultato_api = PolyPolyline(tela_scena, punti_poligono_2.data(), vertici_polilinee_2.data(), linee);
}

}  // namespace vardomix
