/*
 * Paints the mountains over tunnel entrances ahead of the train, going from far to near so that
 * closer ones cover those behind. montagna_vicina sets the index from which the distant pass and
 * the ridge search start, so it has to run before them once the train has moved. disegna_montagna
 * prepares the colours, turns a shape table into world corners in the shared vertici_montagna and
 * passes corner numbers to the face drawers. The entrance wall has its own drawer, which also
 * reads distanza_montagna and corner 0, so both must be current when it is called. Visibility
 * tests answer through fuori_vista.
 */
#include "scenery/track/montagne.h"

#include <algorithm>
#include <cmath>

#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "scenario/stato_scenario.h"
#include "scenery/track/facce.h"
#include "scenery/track/gallerie.h"
#include "scenery/track/stato_track.h"
#include "supervision/codici_oggetti.h"
#include "supervision/ricerca_oggetti.h"
#include "view/colori_distanza.h"
#include "view/luminosita.h"
#include "view/proiezione.h"
#include "view/stato_view.h"
#include "view/visibilita.h"

namespace vardomix {

namespace {

constexpr int32_t codice_colori_montagna = 90;

// A non-zero tunnel code counts as covered, whichever mountain shape that code selects.
bool coperta(double sezione) { return tratto_linea(sezione).galleria != 0; }

// The four working colours of the mountain being painted.
struct colori_montagna {
  int32_t faccia = 0, bordo_faccia = 0, portale = 0, bordo_portale = 0;
};

// Puts the four shared records back to their defaults before applying overrides, so one tunnel's
// recolouring cannot carry over to the next. The records then hold the lit colours, while the
// returned copy is also faded for distance.
colori_montagna colori_per(int32_t s) {
  colore_montagna = {128, 96, 80, 0};
  colore_montagna_bordo = {48, 48, 48, 0};
  colore_portale_galleria = {119, 119, 119, 0};
  colore_portale_galleria_bordo = {51, 51, 51, 0};
  // Object 90 in the tunnel's first section recolours one record for this tunnel only.
  const tipo_segmento& t = tratto_linea(s / 50.0);
  for (const tipo_oggetto& o : t.oggetti) {
    if (o.codice != codice_colori_montagna) continue;
    // Stays null for a value outside 0 to 3, and the object is then ignored.
    tipo_colore_montagna* c = nullptr;
    switch (o.valore) {
      case 0: c = &colore_montagna; break;
      case 1: c = &colore_montagna_bordo; break;
      case 2: c = &colore_portale_galleria; break;
      case 3: c = &colore_portale_galleria_bordo; break;
      default: break;
    }
    if (c == nullptr) continue;
    // Only the low byte is kept, so 300 is stored as 44. The components start at parameter 1;
    // parameter 0 is not read here.
    c->rosso = static_cast<uint8_t>(o.parametri[1] & 0xFF);
    c->verde = static_cast<uint8_t>(o.parametri[2] & 0xFF);
    c->blu = static_cast<uint8_t>(o.parametri[3] & 0xFF);
  }
  auto accendi = [](tipo_colore_montagna& c, double riflesso) {
    c.colore = luminosita_calcola_colore_esterno(c.rosso, c.verde, c.blu, 0, riflesso);
  };
  accendi(colore_montagna, -1);
  accendi(colore_montagna_bordo, -1);
  accendi(colore_portale_galleria, 0);
  accendi(colore_portale_galleria_bordo, 0);
  // This is 4 m less than the distance to the mountain's origin at s - 15. One distance serves all
  // four colours, so the wall and the portal fade together.
  const double d = s - posizione_treno - 19;
  return {calcola_colore_distanza(colore_montagna.colore, d, 0, 15),
          calcola_colore_distanza(colore_montagna_bordo.colore, d, 0, 15),
          calcola_colore_distanza(colore_portale_galleria.colore, d, 0, 15),
          calcola_colore_distanza(colore_portale_galleria_bordo.colore, d, 0, 15)};
}

double distanza_occhio(const tipo_punto_montagna& v) { return std::hypot(v.x - vista_x, v.y - vista_y); }

// Scales each axis separately about the view centre and rounds to whole pixels.
POINTAPI schermo(double x, double y, double z) {
  double xx = 0, yy = 0;
  trasforma_coordinate(xx, yy, x, y, z);
  return {CLng((centro_orizzontale + xx) * scala_orizzontale), CLng((centro_verticale + yy) * scala_verticale)};
}

tipo_punto_montagna a_terra(const tipo_punto& p, double z) { return {p.x, p.y, z}; }

// The ridge over the open gap between a tunnel and the previous one ending 1 to 4 sections
// before it.
void disegna_crinale(int32_t s, int32_t o, int32_t d, const colori_montagna& c) {
  const int32_t p = posizione_treno_intera;
  double t = std::fabs(std::atan(20.0 / d)) + 0.575;
  test_visibile(o, t);
  if (fuori_vista != 0) return;
  const int32_t n = CLng(s / 50.0);
  // G lies 9 m before the end of the previous tunnel. With s = 1000, n is 20; if section 18 (900
  // to 950) is covered, G is 941. When none of the three sections tested is covered, the
  // four-section gap is assumed.
  int32_t G = 50 * n - 209;
  if (coperta(n - 2)) G = 50 * n - 59;
  else if (coperta(n - 3)) G = 50 * n - 109;
  else if (coperta(n - 4)) G = 50 * n - 159;
  double J = 0;
  // From more than 25 m short of G the ridge is seen through the previous tunnel, so that tunnel
  // must be found and its bends checked. Closer in, J stays 0 and is not consulted.
  if (G - p > 25) {
    int32_t j = 0;
    // The search covers the nearest mountain and the five after it. An end must match G + 9
    // exactly, and without a match no ridge is drawn.
    const int32_t ultimo = std::min(indice_montagna_vicina + 5, numero_montagne);
    for (int32_t k = std::max(indice_montagna_vicina, 1); k <= ultimo; ++k)
      if (fine_montagna(k) == G + 9) {
        j = k;
        break;
      }
    if (j == 0) return;
    int32_t q = inizio_montagna(j) - 14;
    if (G - p > 100) {
      // Keeps the divisor below at 50 m or more, even when the previous tunnel's entrance is close
      // to the train or already behind it.
      if (q - p < 50) q = p + 50;
      const double D = distanza_da_retta(punto_linea_vista(G), punto_linea_vista(p), punto_laterale(q, 1.6));
      // By similar triangles, a 6 m half-width at q is stretched to the distance of G and compared
      // with how far the line bends away. With G 300 m and q 100 m ahead it becomes 18, so a
      // deviation above 24 m hides the ridge and drawing stops.
      if (6.0 * (G - p) / (q - p) - D < -6) return;
    }
    const double D2 = distanza_da_retta(punto_linea_vista(o), punto_linea_vista(p), punto_laterale(G, 1.6));
    // The same comparison for the entrance wall, seen through the opening at G. Below, the wall is
    // left out when J is -12 or less, while the side slopes are still drawn.
    J = 6.0 * (o - p) / (G - p) - D2;
  }
  double h = 62, cr = 35;
  int32_t mc = o + 30;
  // The ridge is cut down to about what the opening at G lets through: a ray at height 5.4 over G
  // is extended to the mountain, plus 5.4 more. With d = 88, G - p = 44 and o = 985, h is 16.2, cr
  // about 15 and mc 993. Nearer than 17 m the full 62 m ridge is used.
  if (G - p >= 17) {
    h = d * 5.4 / (G - p) + 5.4;
    cr = h / 62 * 27 + 8;
    mc = CLng(h / 62 * 30 + o);
  }
  // Corners 1, 4, 5 and 8 stand at G, 2 and 3 are the feet of the entrance wall and 6 and 7 form
  // the ridge. Corner 0 belongs to no face; the entrance drawer uses it as the point towards which
  // it pulls the feet.
  auto& V = vertici_montagna;
  V[0] = a_terra(punto_linea_vista(o), 0);
  V[1] = a_terra(punto_laterale(G, -22), 0);
  V[2] = a_terra(punto_laterale(o, -9), 0);
  V[3] = a_terra(punto_laterale(o, 12), 0);
  V[4] = a_terra(punto_laterale(G, 22), 0);
  V[5] = a_terra(punto_laterale(G, 25), 10);
  V[6] = a_terra(punto_laterale(mc, cr), h);
  V[7] = a_terra(punto_laterale(mc, -cr), h);
  V[8] = a_terra(punto_laterale(G, -31), 10);
  const double dR = montagna_forma_3[3].x, dL = montagna_forma_3[2].x;
  if (G - p > 25) {
    if (J > -12) disegna_quadrilatero_ingresso_galleria(3, 2, 7, 6, c.bordo_faccia, c.faccia, c.bordo_portale, c.portale, o, dR, dL);
    disegna_quadrilatero(4, 3, 6, 5, c.bordo_faccia, c.faccia);
    disegna_quadrilatero(2, 1, 8, 7, c.bordo_faccia, c.faccia);
  } else {
    disegna_quadrilatero_ingresso_galleria(3, 2, 7, 6, c.bordo_faccia, c.faccia, c.bordo_portale, c.portale, o, dR, dL);
    if (d > 13) {
      disegna_quadrilatero(4, 3, 6, 5, c.bordo_faccia, c.faccia);
      disegna_quadrilatero(2, 1, 8, 7, c.bordo_faccia, c.faccia);
    }
  }
}

}  // namespace

void montagna_vicina() {
  // Mountains are numbered from 1, so 0 means that none ends beyond the train. A tunnel the train
  // is still inside counts as the nearest, because the test looks at its end.
  indice_montagna_vicina = 0;
  const int32_t ultimo = std::min(numero_montagne, massimo_montagne);
  for (int32_t j = 1; j <= ultimo; ++j)
    if (fini_montagne[static_cast<size_t>(j)] > posizione_treno) {
      indice_montagna_vicina = j;
      return;
    }
}

void disegna_montagne_lontane() {
  const int32_t vicina = indice_montagna_vicina;
  int32_t c = vicina;
  indice_montagna_lontana = c;
  // Steps past the mountains that begin within the visibility distance; the first one beyond it
  // starts the distant group.
  while (c <= numero_montagne && inizio_montagna(c) <= posizione_treno_intera + distanza_visibilita) {
    ++c;
    indice_montagna_lontana = c;
  }
  if (c > numero_montagne) return;
  // Counts downwards so that the farthest is painted first. If the visible ones already use up the
  // five after the nearest, the loop does not run.
  for (int32_t j = std::min(vicina + 5, numero_montagne); j >= c; --j) {
    disegna_montagna(inizio_montagna(j));
  }
}

void disegna_montagna(int32_t s) {
  const double P = posizione_treno;
  const colori_montagna c = colori_per(s);
  const int32_t o = s - 15;  // the origin, 15 m before the tunnel mouth
  distanza_montagna = CLng(o - P);
  const int32_t d = distanza_montagna;
  // Nothing is painted once the origin is less than 5 m ahead, which also keeps the divisions by d
  // below away from zero.
  if (d < 5) return;
  // For very distant mountains a wide test, just under a quarter turn, rejects those out of view
  // before any corner is computed.
  if (d > 1000) {
    double t = 1.57075;
    test_visibile(o, t);
    if (fuori_vista != 0) return;
  }
  const int32_t b = tratto_linea(s / 50.0).galleria;
  if (b == 3) {
    disegna_crinale(s, o, d, c);
    return;
  }
  const tipo_punto_montagna* forma = nullptr;
  int32_t vertici = 16;
  int32_t lato_destro = 1, lato_sinistro = 1;
  if (b == 1) {
    forma = montagna_forma_1.data();
  } else if (b == 2 || b == 4) {
    forma = b == 2 ? montagna_forma_2.data() : montagna_forma_4.data();
    vertici = 8;
  } else if (b >= 6 && b <= 29) {
    // The code packs two side shapes in base 5 after subtracting 5: 6 gives right 0 and left 1, 10
    // gives right 1 and left 0, 17 gives 2 and 2. A 0 leaves that side's faces undrawn. Code 5
    // would mean no sides at all and falls through to the return.
    lato_destro = (b - 5) / 5;
    lato_sinistro = (b - 5) % 5;
    forma = montagne_forme_variabili[static_cast<size_t>(lato_destro)][static_cast<size_t>(lato_sinistro)].data();
  } else {
    return;
  }
  // The shape's y axis follows the line at the origin, its x axis points to the right.
  const tipo_punto& V0 = punto_linea_vista(o);
  const tipo_punto& V1 = punto_linea_vista(int64_t(o) + 1);
  // The tiny addend avoids a division by zero where the line runs exactly along the y axis. atan
  // covers only half a turn, so a negative dx needs the other half added.
  const double dx = V1.x - V0.x + 1e-13;
  double theta = std::atan((V1.y - V0.y) / dx);
  if (dx < 0) theta += 3.1415;
  auto& V = vertici_montagna;
  V[0] = {V0.x, V0.y, 0};
  for (int32_t v = 1; v <= vertici; ++v) {
    const tipo_punto_montagna& f = forma[v];
    const double rho = std::hypot(f.x, f.y);
    const double y = f.y + 1e-13;
    // The angle is measured from straight ahead, negative to the right. A corner 10 m right and 10
    // m ahead gives -0.785 and a radius of 14.14; with theta 0 it lands at (+10, -10) from the
    // origin. Corners behind the origin take the extra half turn.
    double phi = -std::atan(f.x / y);
    if (y < 0) phi -= 3.1415;
    V[static_cast<size_t>(v)] = {V0.x + rho * std::cos(phi + theta), V0.y + rho * std::sin(phi + theta), f.z};
  }
  const bool grande = vertici == 16;
  double t = std::fabs(std::atan((grande ? 48.0 : 20.0) / d)) + 0.575;
  test_visibile(o, t);
  // Only the entrance wall depends on this test; the side faces below are drawn even when it
  // fails. From 900 m the wall is a plain face without the portal.
  if (fuori_vista == 0) {
    if (grande) {
      if (d >= 900) disegna_quadrilatero(8, 1, 10, 9, c.bordo_faccia, c.faccia);
      else disegna_quadrilatero_ingresso_galleria(8, 1, 10, 9, c.bordo_faccia, c.faccia, c.bordo_portale, c.portale, o, 20, -8);
    } else {
      const double dR = b == 2 ? 20 : 30, dL = b == 2 ? -20 : -24;
      if (d >= 900) disegna_quadrilatero(3, 2, 7, 6, c.bordo_faccia, c.faccia);
      else disegna_quadrilatero_ingresso_galleria(3, 2, 7, 6, c.bordo_faccia, c.faccia, c.bordo_portale, c.portale, o, dR, dL);
    }
  }
  auto faccia = [&c](int32_t a1, int32_t a2, int32_t a3, int32_t a4) {
    disegna_quadrilatero(a1, a2, a3, a4, c.bordo_faccia, c.faccia);
  };
  if (grande) {
    if (d < 12) return;
    auto destro = [&] {
      if (lato_destro == 0) return;
      faccia(8, 5, 14, 16);
      faccia(7, 8, 9, 16);
      faccia(5, 6, 15, 14);
      faccia(6, 7, 16, 15);
    };
    // There is no depth buffer, so the side whose foot is farther from the eye goes first and the
    // nearer side paints over it.
    if (distanza_occhio(V[1]) <= distanza_occhio(V[8])) {
      destro();
      if (lato_sinistro > 0) {
        faccia(4, 1, 10, 12);
        faccia(1, 2, 11, 10);
        faccia(3, 4, 13, 12);
        faccia(2, 3, 12, 11);
      }
    } else {
      if (lato_sinistro > 0) {
        faccia(4, 1, 10, 11);
        faccia(1, 2, 11, 10);
        faccia(3, 4, 13, 12);
        faccia(2, 3, 12, 11);
      }
      destro();
    }
  } else {
    if (d < 22) return;
    faccia(2, 1, 8, 7);
    if (distanza_occhio(V[3]) <= distanza_occhio(V[2])) {
      faccia(1, 4, 5, 8);
      faccia(4, 3, 6, 5);
    } else {
      faccia(4, 3, 6, 5);
      faccia(1, 4, 5, 8);
    }
  }
}

void disegna_quadrilatero_ingresso_galleria(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t bordo_faccia,
                                            int32_t riempimento_faccia, int32_t bordo_portale,
                                            int32_t riempimento_portale, int32_t o, double dR, double dL) {
  // Leaves the screen position and the pixel scales of the entrance in the shared projection
  // variables, which must be read before another projection replaces them.
  proietta_punto(o, 0, 2.88, 1);
  double X = proiezione_x;
  const double Y = proiezione_y, W = proiezione_larghezza, Ha = 0.75 * proiezione_altezza;
  // On a single track the opening moves 1.6 m to the left and is drawn at 0.8 of the width.
  const bool unico = numero_binari == 1;
  if (unico) X -= 1.6 * W;
  double Wa = W - 2 * fattore_fuori_asse(punto_linea_vista(o));
  if (unico) Wa *= 0.8;
  auto& g = punti_galleria;
  for (int32_t N = 0; N <= 17; ++N) {
    // Eighteen steps sweep from -40 to 220 degrees, from the right foot over the crown to the left
    // foot. Outer points fill 17 down to 0 and inner ones 18 up to 35, so the array runs round the
    // ring as one closed polygon. The same pairs are stored as joints between the portal stones.
    const double a = -0.6981 + 0.26692 * N;
    const POINTAPI interno{CLng(X + (6 * std::cos(a) + 2) * Wa), CLng(Y - 6 * std::sin(a) * Ha)};
    const POINTAPI esterno{CLng(X + (7.2 * std::cos(a) + 2) * Wa), CLng(Y - 7.2 * std::sin(a) * Ha)};
    g[static_cast<size_t>(18 + N)] = interno;
    g[static_cast<size_t>(17 - N)] = esterno;
    punti_traversine_vicine[static_cast<size_t>(50 + 2 * N)] = interno;
    punti_traversine_vicine[static_cast<size_t>(51 + 2 * N)] = esterno;
  }
  // The outer feet sit level with the inner ones, a little wider.
  g[17].y = g[18].y;
  g[0].y = g[35].y;
  g[17].x = CLng(g[17].x + 0.5 * Wa);
  g[0].x = CLng(g[0].x - 0.5 * Wa);
  // Copies points 54 to 71 in reverse into 36 to 53. The polygons drawn here stop at index 35, so
  // they are not affected.
  if (stato_fine_galleria > 0 && meta_sezione_galleria == 0)
    for (int32_t N = 0; N <= 17; ++N) g[static_cast<size_t>(53 - N)] = g[static_cast<size_t>(54 + N)];

  penna_scena(bordo_portale);
  riempimento_scena(riempimento_portale);
  risultato_api = Polygon(tela_scena, g.data(), 36);
  // Starting at 52 with 16 pairs leaves out the joints at both feet, whose outer points have just
  // been moved.
  risultato_api = PolyPolyline(tela_scena, punti_traversine_vicine.data() + 52, vertici_polilinee.data(), 16);

  penna_scena(bordo_faccia);
  riempimento_scena(riempimento_faccia);
  const int32_t d = distanza_montagna;
  if (d < 10) {
    // So close that only the wall left of the ring is in the view.
    g[6] = {-2, -2};
    g[7] = {-2, 382};
    risultato_api = Polygon(tela_scena, g.data(), 8);
    return;
  }
  const auto& V = vertici_montagna;
  auto vertice = [](int32_t i) -> tipo_punto_montagna {
    if (i < 0 || i >= static_cast<int32_t>(vertici_montagna.size())) return {};
    return vertici_montagna[static_cast<size_t>(i)];
  };
  tipo_punto_montagna v1 = vertice(a1), v2 = vertice(a2);
  // When the train is closer than dR, the right foot is drawn in towards corner 0 in proportion:
  // at d = 10 with dR = 20 it keeps half its offset. The left foot gets the same treatment below,
  // where dL is negative and the minus sign cancels that of f.
  if (d < dR) {
    const double f = d / dR;
    v1.x = V[0].x + (v1.x - V[0].x) * f;
    v1.y = V[0].y + (v1.y - V[0].y) * f;
  }
  POINTAPI p = schermo(v1.x, v1.y, v1.z);
  // A foot far off the right edge is raised by a growing amount, about 4 pixels at x = 700. The
  // left foot has a similar correction beyond -10.
  if (p.x > 600) {
    p.y = CLng(p.y - std::pow(p.x - 600.0, 1.3) * 0.011);
    p.x = CLng(p.x + 4.0);
  }
  // The ring is already painted, so its inner points can be overwritten. The wall follows the
  // outer arc from left foot to right foot, then the right foot, the two top corners and the left
  // foot, which leaves the opening uncovered.
  g[18] = p;
  const tipo_punto_montagna v4 = vertice(a4), v3 = vertice(a3);
  g[19] = schermo(v4.x, v4.y, v4.z);
  g[20] = schermo(v3.x, v3.y, v3.z);
  if (d + dL < 0) {
    const double f = d / dL;
    v2.x = V[0].x - (v2.x - V[0].x) * f;
    v2.y = V[0].y - (v2.y - V[0].y) * f;
  }
  p = schermo(v2.x, v2.y, v2.z);
  if (p.x < -10) {
    p.y = CLng(p.y - std::pow(-double(p.x), 1.6) * 0.0017);
    p.x = CLng(p.x - 4.0);
  }
  g[21] = p;
  risultato_api = Polygon(tela_scena, g.data(), 22);
}



}  // namespace vardomix
