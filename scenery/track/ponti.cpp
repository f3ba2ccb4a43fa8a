/*
 * Keeps small tables of bridges, crossing rivers, roads and railways, and overpasses near the
 * train, and draws the parts of roads and railways that run across the view. Each call of
 * ponte_fiume_strada_ferrovia_varie does one sorting step and looks at a few sections, handing
 * object codes 86 and 87 to the storing functions, which reuse slots that are empty or out of
 * range. The drawing functions project a line metre and collect quadrilaterals in the shared
 * buffer punti_poligono_2, which must be painted before anything else writes to it.
 */
#include "scenery/track/ponti.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "frame/stato_frame.h"
#include "platform/gdi.h"
#include "platform/numeri.h"
#include "scenery/stations/stato_stations.h"
#include "scenery/track/stato_track.h"
#include "supervision/ricerca_oggetti.h"
#include "view/colori_distanza.h"
#include "view/colori_scena.h"
#include "view/proiezione.h"
#include "view/stato_view.h"

namespace vardomix {

void ponte_fiume_strada_ferrovia_varie() {
  // One bubble step: the table drifts into decreasing order of position (farthest first), so
  // that the crossings are painted far to near.
  indice_ordinamento_attraversamenti += 1;
  if (indice_ordinamento_attraversamenti >= 5) indice_ordinamento_attraversamenti = 0;
  const size_t j = static_cast<size_t>(indice_ordinamento_attraversamenti);
  // One neighbouring pair per call, with j running from 0 to 4, so a new entry needs several calls
  // to reach its place. Empty slots, at position 0, drift to the end.
  if (attraversamenti_posizione[j] < attraversamenti_posizione[j + 1]) {
    // The five arrays describe one crossing by a common index and have to be swapped together.
    for (auto* a : {&attraversamenti_posizione, &attraversamenti_larghezza, &attraversamenti_parametro2,
                    &attraversamenti_tipo, &attraversamenti_codice})
      std::swap((*a)[j], (*a)[j + 1]);
  }
  // Seven sections of the 6 km behind the train; past the train the scan starts again behind.
  const double P = posizione_treno;
  if (!(P > 100)) return;
  // Seven sections of 15 slots make 105 lookups, which keeps the cost of a call constant.
  for (int k = 0; k < 7; ++k) {
    sezione_scansione += 1;
    const double b = std::max(P - 6000, 100.0);
    if (sezione_scansione * 50.0 > P) sezione_scansione = CLng(b / 50);
    if (sezione_scansione < b / 50) sezione_scansione = CLng(P / 50);
    for (int32_t slot = 0; slot < 15; ++slot) {
      const int32_t codice = oggetto_tratto(sezione_scansione, slot).codice;
      if (codice == 86) disegna_ponte_memorizza_dati(sezione_scansione, slot);
      if (codice == 87) disegna_fiume_strada_ferrovia_memorizza_dati(sezione_scansione, slot);
    }
  }
}

void disegna_ponte_memorizza_dati(int32_t sezione, int32_t slot) {
  const tipo_oggetto& o = oggetto_tratto(sezione, slot);
  if (o.valore != 1) return;
  const int32_t inizio = sezione * 50 - (o.parametri[2] == 0 ? 90 : 97);
  // The start metre identifies a bridge, so meeting the same object again does not take a second
  // slot.
  if (std::find(ponti_inizio.begin(), ponti_inizio.end(), inizio) != ponti_inizio.end()) return;
  const double P = posizione_treno;
  for (size_t j = 0; j < ponti_inizio.size(); ++j) {
    // A slot is reusable when empty, more than 700 m ahead or ended more than 200 m behind. If
    // none qualifies the bridge is dropped until its section is examined again.
    if (ponti_inizio[j] == 0 || ponti_inizio[j] > P + 700 || ponti_fine[j] < P - 200) {
      ponti_inizio[j] = inizio;
      // For section 40 and a length parameter of 120, the first form spans 1910 to 2030. The other
      // starts at 1903 and counts whole 50 m pieces: 1903 + 44 + 100 = 2047.
      ponti_fine[j] = o.parametri[2] == 0
                          ? inizio + o.parametri[1]
                          : inizio + 44 + 50 * static_cast<int32_t>(Int(o.parametri[1] / 50.0));
      return;
    }
  }
}

void disegna_fiume_strada_ferrovia_memorizza_dati(int32_t sezione, int32_t slot) {
  const tipo_oggetto& o = oggetto_tratto(sezione, slot);
  // Here valore is an offset in metres, not a switch: 30 in section 40 gives 2000 + 30 - 100 =
  // 1930.
  const int32_t q = o.valore + sezione * 50 - 100;
  const auto& pos = attraversamenti_posizione;
  if (std::find(pos.begin(), pos.end(), q) != pos.end()) return;
  const double P = posizione_treno;
  for (size_t j = 0; j < pos.size(); ++j) {
    if (pos[j] == 0 || pos[j] > P + 800 || pos[j] + attraversamenti_larghezza[j] < P - 300) {
      // The entry takes the first reusable slot whatever its position; the sorting step moves it
      // into order later.
      attraversamenti_posizione[j] = q;
      attraversamenti_larghezza[j] = o.parametri[1];
      attraversamenti_parametro2[j] = o.parametri[2];
      attraversamenti_tipo[j] = o.parametri[3];
      attraversamenti_codice[j] = o.parametri[4];
      return;
    }
  }
}

void disegna_cavalcavia_memorizza_dati(int32_t inizio, int32_t fine) {
  // Only the start is compared, so a second call with the same start and another end leaves the
  // stored end unchanged.
  if (std::find(inizi_cavalcavia.begin(), inizi_cavalcavia.end(), inizio) != inizi_cavalcavia.end()) return;
  const double P = posizione_treno;
  for (size_t j = 0; j < inizi_cavalcavia.size(); ++j) {
    if (inizi_cavalcavia[j] == 0 || inizi_cavalcavia[j] > P + 600 || fini_cavalcavia[j] < P - 50) {
      inizi_cavalcavia[j] = inizio;
      fini_cavalcavia[j] = fine;
      return;
    }
  }
}

namespace {

// Reference of a ground feature across the view at line metre m: the projected point 2 m
// right, 4.2 m up, moved 5.75 m to the left.
struct riga_strada {
  double X = 0, Y = 0, W = 0, R = 0;
};
riga_strada riferimento(int32_t m) {
  // The values are returned as copies because the next projection overwrites the globals;
  // strada_ferrovia holds four such references at once.
  proietta_punto(m, 2, 4.2, -1);
  return {proiezione_x - 5.75 * proiezione_larghezza, proiezione_y, proiezione_larghezza, proiezione_altezza_ridotta};
}

// The most quadrilaterals one call queues (the point buffer holds four points each, the count
// table one entry each).
constexpr int32_t massimo_quadrilateri = 1000;

void colore_pieno(int32_t c) {
  penna_scena(c);
  riempimento_scena(c);
}

void fascia(int32_t y1, int32_t y2) {
  // Writes to the first four points of the shared buffer, so it must not be called between queuing
  // quadrilaterals and painting them.
  punti_poligono_2[0] = {0, y1};
  punti_poligono_2[1] = {600, y1};
  punti_poligono_2[2] = {600, y2};
  punti_poligono_2[3] = {0, y2};
  risultato_api = Polygon(tela_scena, punti_poligono_2.data(), 4);
}

// Queues quadrilateral k of punti_poligono_2 (false once the buffer is full).
bool quadrilatero(int32_t& k, POINTAPI a, POINTAPI b, POINTAPI c, POINTAPI d) {
  if (k >= massimo_quadrilateri) return false;
  POINTAPI* p = punti_poligono_2.data() + 4 * k;
  p[0] = a, p[1] = b, p[2] = c, p[3] = d;
  ++k;
  return true;
}

void quadrilateri(int32_t k) {
  // Relies on vertici_poligoni holding 4 in its first k entries; with nothing queued no call is
  // made.
  if (k > 0) risultato_api = PolyPolygon(tela_scena, punti_poligono_2.data(), vertici_poligoni.data(), k);
}

int32_t px(double v) { return arrotonda_pixel(v); }

}  // namespace

void strada_riga(int32_t n, double h, int32_t tratteggiata) {
  const double d = n - posizione_treno;
  if (!(d >= 14 && d <= 180) || tela_scena == nullptr) return;
  const riga_strada r = riferimento(n);
  const int32_t y1 = px((h + 5.75) * r.R + r.Y);
  const int32_t y2 = px(0.15 * r.R + y1 - 1);
  // The white blends into the asphalt colour with distance: the share is 0.5 at 125 m and about
  // 0.87 at 180 m.
  colore_pieno(calcola_colore_distanza(mescola_colori(colore_strada_riga_bianca, colore_strada_asfalto, (d - 50) / 150),
                                       d, 0, 1));
  if (tratteggiata == 0) {
    fascia(y1, y2);
    return;
  }
  // Dashes 4 m apart, leaning towards the vanishing point on each side of the reference.
  int32_t k = 0;
  // The dash that crosses the edge is queued before the test ends the loop. With X = 250 and W =
  // 10 the dashes fall at 250, 210 and so on to -30, eight in all. A full buffer ends the loop
  // too.
  for (double o = 0;; o -= 4) {
    const int32_t x = px(o * r.W + r.X);
    const POINTAPI b{px(x + 0.3 * r.W), y1};
    if (!quadrilatero(k, {px(x - 1.5 * r.W), y1}, b, {x, y2}, {px(x - 1.8 * r.W), y2}) || !(b.x > 0)) break;
  }
  for (double o = 0;; o += 4) {
    const int32_t x = px(o * r.W + r.X);
    const POINTAPI a{px(x - 1.8 * r.W), y1};
    if (!quadrilatero(k, a, {px(x - 0.5 * r.W), y1}, {x, y2}, {px(x - 1.3 * r.W), y2}) || !(a.x < 600)) break;
  }
  quadrilateri(k);
}

void strada_spartitraffico(int32_t n, double h) {
  const double d = n - posizione_treno;
  if (!(d >= 14 && d <= 170) || tela_scena == nullptr) return;
  const riga_strada r = riferimento(n);
  // The rail lies at 5.2 and the posts below reach down to 5.75, the level at which strada_riga
  // puts a line for the same h.
  const int32_t y1 = px((h + 5.2) * r.R + r.Y);
  const int32_t y2 = px(0.05 * r.R + y1);
  colore_pieno(calcola_colore_distanza(
      mescola_colori(colore_strada_spartitraffico, colore_strada_asfalto, (d - 50) / 150), d, 0, 1));
  fascia(y1, y2);
  // The kerb: a post every metre.
  const int32_t yb = px((h + 5.75) * r.R + r.Y);
  // Posts are one metre apart, so a small W needs many of them; the limit in quadrilatero then
  // cuts the row short instead of overrunning the buffer.
  int32_t k = 0;
  for (double o = 0;; o -= 1) {
    const int32_t x = px(o * r.W + r.X);
    const POINTAPI b{x, y1};
    if (!quadrilatero(k, {px(x - 0.04 * r.W), y1}, b, {x, yb}, {px(x - 0.04 * r.W), yb}) || !(b.x > 0)) break;
  }
  for (double o = 0;; o += 1) {
    const int32_t x = px(o * r.W + r.X);
    const POINTAPI a{px(x - 0.04 * r.W), y1};
    if (!quadrilatero(k, a, {x, y1}, {x, yb}, {px(x - 0.04 * r.W), yb}) || !(a.x < 600)) break;
  }
  quadrilateri(k);
}

void strada_ferrovia(int32_t n, int32_t tipo) {
  const double d = n - posizione_treno;
  // The nearest row used is n - 8, so the lower limit of 13.5 m keeps it at least 5.5 m ahead of
  // the train.
  if (!(d >= 13.5 && d <= 300) || tela_scena == nullptr) return;
  struct riga_binario {
    double X, y, W, R;
  };
  auto riga = [](int32_t m) {
    const riga_strada r = riferimento(m);
    return riga_binario{r.X, r.Y + 8.25 * r.R, r.W, r.R};
  };
  // A and B are the far and near edges of the ballast, C and D the far and near rails.
  riga_binario A = riga(n), B = riga(n - 8);
  const riga_binario C = riga(n - 3), D = riga(n - 5);

  colore_pieno(calcola_colore_distanza(colore_massicciata, d, 0, 1));
  fascia(px(A.y), px(B.y));

  if (d < 70) {
    colore_pieno(calcola_colore_distanza(colore_traversine, d, 0, 1));
    const int32_t yt = px(C.y - 0.2 * C.R), yb = px(D.y + 0.22 * D.R);
    int32_t k = 0;
    for (double o = 0;; o -= 0.5) {
      const int32_t x0 = px(o * C.W + C.X);
      const POINTAPI b{x0, yt};
      if (!quadrilatero(k, {px(x0 - 0.11 * C.W), yt}, b, {px(x0 - 1.3 * D.W), yb}, {px(x0 - 1.41 * D.W), yb}) ||
          !(b.x > -20))
        break;
    }
    // Starting at 10 leaves a gap in the sleepers from 0 to 10 m of the reference, about 3.75 m
    // left to 6.25 m right of the line.
    for (double o = 10;; o += 0.5) {
      const int32_t x0 = px(o * C.W + C.X);
      const POINTAPI a{px(x0 - 0.11 * C.W), yt};
      if (!quadrilatero(k, a, {x0, yt}, {px(x0 + 2.2 * D.W), yb}, {px(x0 + 2.09 * D.W), yb}) || !(a.x < 630))
        break;
    }
    quadrilateri(k);
  }

  // The two rails across the view, a pixel heavier near the line.
  penna_scena(calcola_colore_distanza(mescola_colori(colore_rotaie, colore_massicciata, (d - 50) / 150), d, 0, 1));
  for (int volta = 0; volta < (d < 40 ? 2 : 1); ++volta) {
    // The second pass, below 40 m, repeats both rails one pixel lower.
    const int32_t yc = px(C.y) + volta, yd = px(D.y) + volta;
    const POINTAPI linee[4] = {{0, yc}, {600, yc}, {600, yd}, {0, yd}};
    risultato_api = PolyPolyline(tela_scena, linee, vertici_polilinee.data(), 2);
  }

  if (tipo == 0) return;
  if (tipo == 1) std::swap(A, B);  // the masts stand on the near side
  int32_t k = 0;
  int32_t y_filo = 0;
  bool primo = true;
  auto palo = [&](double o) {
    const int32_t x = px(A.W * o + A.X);
    const int32_t sinistra = px(x - 0.15 * A.W), cima = px(A.y - 4 * A.R), base = px(A.y);
    if (!quadrilatero(k, {sinistra, cima}, {x, cima}, {x, base}, {sinistra, base})) return false;
    const POINTAPI p1{sinistra, px(cima + 0.95 * A.R)};
    const POINTAPI p2{p1.x, px(p1.y - 0.1 * A.R)};
    // Slope from the arm's root to the vanishing point near (300, 187). Since p1.x is an integer,
    // the offset 300.01 keeps the divisor from being zero.
    const double s = (p1.y - 187 + 0.001) / (p1.x - 300.01);
    // The arm follows that slope, towards the vanishing point for type 1 and away from it for type
    // 2. Its length grows with distance from the centre: p1.x = 150 and B.W = 10 give 150 / 30 *
    // 10 * 0.3 = 15 pixels.
    const double l = (300.0 - p1.x) / 30 * B.W * (tipo == 2 ? -0.3 : 0.3);
    const double q = std::sqrt(s * s + 1);
    const POINTAPI p0{px(p1.x + l / q), px(p1.y + l * s / q)};
    const POINTAPI p3{p0.x, px(p0.y - 0.1 * A.R)};
    // The first mast alone fixes the height of the wire, which is drawn as one level line across
    // the view.
    if (primo) y_filo = px(p0.y - 0.1 * A.W), primo = false;
    return quadrilatero(k, p0, p1, p2, p3);
  };
  for (double o = -14;; o -= 20) {
    // Each mast queues two quadrilaterals, so 4 * k - 8 is the first corner of the latest mast.
    // When palo fails, the short circuit skips this read.
    if (!palo(o) || !(punti_poligono_2[static_cast<size_t>(4 * k - 8)].x > -20)) break;
  }
  for (double o = 26;; o += 20) {
    if (!palo(o) || !(punti_poligono_2[static_cast<size_t>(4 * k - 8)].x < 630)) break;
  }
  auto filo = [&] {
    if (!(d < 60)) return;
    penna_scena(calcola_colore_distanza(colore_linea_aerea, d, 0, 0.3));
    const POINTAPI linea[2] = {{0, y_filo}, {600, y_filo}};
    risultato_api = Polyline(tela_scena, linea, 2);
  };
  // Type 1 masts stand on the near side and must cover the wire; otherwise the wire is drawn over
  // the masts. It has its own points, so the queued masts survive, but it changes the pen, hence
  // colore_pieno after it.
  if (tipo == 1) filo();
  colore_pieno(calcola_colore_distanza(colore_palone1_struttura, d, 0, 1));
  quadrilateri(k);
  if (tipo != 1) filo();
}

// Compares the points now in punti_poligono_2 with the stored outline, pixel for pixel, so the
// caller must have written the new outline there first.
bool cavalcavia_test_sezione() {
  for (size_t i = 0; i < ultimo_settore_cavalcavia.size(); ++i)
    if (punti_poligono_2[i].x != ultimo_settore_cavalcavia[i].x ||
        punti_poligono_2[i].y != ultimo_settore_cavalcavia[i].y)
      return false;
  return true;
}

void cavalcavia_ridisegna_rotaie_sopra() {
  const double P = posizione_treno;
  int32_t v = 0;
  for (size_t j = 0; j < inizi_cavalcavia.size(); ++j) {
    const double s = inizi_cavalcavia[j], e = fini_cavalcavia[j];
    if (!(s < P + 45 && P + 45 < e + 20)) continue;
    // Depth of the point 45 m ahead of the train, measured to the nearer end, the far end extended
    // by 20 m. For an overpass from 1000 to 1040 and the train at 975, the point 1020 gives
    // min(20, 40) = 20, a blend of 0.25.
    const int32_t d = CLng(std::min(std::fabs(P + 45 - s), std::fabs(P + 45 - e - 20)));
    v = std::max(v, d);
  }
  if (v == 0 || tela_scena == nullptr) return;
  // Deeper under the overpass the rail tops shine only in the headlights.
  penna_scena(mescola_colori(colore_rotaie_parte_superiore_giorno, colore_rotaie_parte_superiore_riflesso,
                             std::min(1.0, v / 80.0)));
  // Repaints the rail surface points already stored: four polylines when there is no current
  // station, eight otherwise.
  risultato_api = PolyPolyline(tela_scena, std::span<const POINTAPI>(punti_superficie_rotaie),
                               std::span<const int32_t>(vertici_superficie_rotaie), stazione_corrente < 1 ? 4 : 8);
}

}  // namespace vardomix
