/*
 * Paints a station building module by module, far parts before near ones, since later polygons
 * cover earlier ones. The entry function matches the given metre against the module positions of
 * the current station and calls the right or left drawer, which places the module by
 * metro_disegno; the metre passed must therefore be that same one. World points are taken beside
 * the line, projected to pixels and collected in the shared punti_poligono, whose slots are reused
 * from one part to the next.
 */
#include "scenery/track/fabbricati.h"

#include <array>

#include "frame/stato_frame.h"
#include "platform/gdi.h"
#include "platform/numeri.h"
#include "scenario/stato_scenario.h"
#include "scenery/stations/stato_stations.h"
#include "scenery/track/stato_track.h"
#include "view/colori_distanza.h"
#include "view/colori_scena.h"
#include "view/proiezione.h"
#include "view/stato_view.h"

namespace vardomix {

namespace {

// Walk-metre offsets of modules 1…9 from the anchor: module 1, then alternately beyond and
// before it.
constexpr std::array<int32_t, 9> scostamenti_moduli{-50, 0, -100, 50, -150, 100, -200, 150, -250};

struct punto_mondo {
  double x;
  double y;
};

// The offset runs along the normal of the step from this metre to the next, positive to the right;
// it is in metres as long as neighbouring line points lie 1 m apart.
punto_mondo punto(int32_t metro, double scostamento) {
  const tipo_punto& a = punto_linea_vista(metro);
  const tipo_punto& b = punto_linea_vista(int64_t(metro) + 1);
  return {a.x + scostamento * (b.y - a.y), a.y + scostamento * (a.x - b.x)};
}

// Goes from da towards a: f = 0 gives da, f = 1 gives a.
punto_mondo verso(const punto_mondo& da, const punto_mondo& a, double f) {
  return {da.x - (da.x - a.x) * f, da.y - (da.y - a.y) * f};
}

POINTAPI pixel(const punto_mondo& p, double altezza) {
  double xx = 0, yy = 0;
  trasforma_coordinate(xx, yy, p.x, p.y, altezza);
  return {CLng((centro_orizzontale + xx) * scala_orizzontale), CLng((centro_verticale + yy) * scala_verticale)};
}

auto& vertici() { return punti_poligono; }

// One corner more than 1,000,000 pixels out drops the whole shape, as happens when a point
// projects close to the eye.
bool vertici_sani(size_t da, size_t quanti) {
  for (size_t k = da; k < da + quanti; ++k) {
    const POINTAPI& p = punti_poligono[k];
    if (std::abs(p.x) > 1000000 || std::abs(p.y) > 1000000) return false;
  }
  return true;
}

void poligono(size_t da) {
  if (vertici_sani(da, 4)) risultato_api = Polygon(tela_scena, &punti_poligono[da], 4);
}

// One module; lato +1 right, −1 left. The limits are distances of the module's far end from
// the train at which its parts stop being drawn as the train comes up to it.
void modulo(int32_t lato) {
  if (stazione_corrente <= 0 || stazione_corrente >= numero_stazioni_scenario || tela_scena == nullptr) return;
  const tipo_stazione& st = scenario.stazioni[static_cast<size_t>(stazione_corrente)];
  const int32_t t = posizione_treno_intera, m = metro_disegno;
  // Shifts all the distance limits below by side and by side track: with s = -17 the module needs
  // its far end more than 40 m ahead, with s = 8 only 15 m.
  const double s = lato > 0 ? (st.binario_laterale != 0 ? -17 : -3) : (st.binario_laterale != 0 ? 8 : 0);
  const double D = (m - 30) - t;
  if (!(D > 23 - s)) return;
  // The track-facing side is seen when its far end lies nearer the view axis than its near end.
  auto visto = [lato](const POINTAPI& lontano, const POINTAPI& vicino) {
    return lato > 0 ? lontano.x < vicino.x : vicino.x < lontano.x;
  };
  const double d = distanza_oggetto - 50;
  penna_scena(calcola_colore_distanza(colore_stazione_fabbricato_viaggiatori_bordo, d, 0, 6.0));
  riempimento_scena(calcola_colore_distanza(colore_stazione_fabbricato_viaggiatori_struttura, d, 0, 6.0));
  auto& v = vertici();

  const punto_mondo P = punto(m - 30, 17 * lato);
  const punto_mondo Q = punto(m - 70, 17 * lato);
  // The near end is held at least 21 - s metres ahead of the train, so the wall is shortened
  // instead of running past the eye. The far end passed the 23 - s test, so it stays beyond this
  // point.
  const int32_t vicino = (m - 70) - t < 21 - s ? CLng(t - s + 21) : m - 70;
  const punto_mondo N = punto(vicino, 17 * lato), N1 = punto(vicino, 22 * lato);
  v[0] = pixel(N, 0);
  v[1] = pixel(N, 8);
  v[2] = pixel(P, 8);
  v[3] = pixel(P, 0);
  int32_t faccia = 1;
  if (visto(v[3], v[0])) {
    faccia = 2;
    poligono(0);
    // Doors are measured from the true near end Q, not the shortened one, so they keep their place
    // on the wall: 0.1 to 0.2 of 40 m is 4 to 8 m from Q.
    auto porta = [&](size_t da, double f1, double f2) {
      v[da] = pixel(verso(Q, P, f1), 0);
      v[da + 1] = pixel(verso(Q, P, f1), 4.5);
      v[da + 2] = pixel(verso(Q, P, f2), 4.5);
      v[da + 3] = pixel(verso(Q, P, f2), 0);
      poligono(da);
    };
    if (D > 54 - s) porta(4, 0.1, 0.2);
    if (D > 27 - s) porta(8, 0.9, 0.8);
  }

  // Here the near end is more than 22 - s metres ahead, so it has not been shortened and the end
  // wall stands at its true place.
  if (D > 62 - s) {
    v[0] = pixel(N1, 0);
    v[1] = pixel(N1, 8);
    v[2] = pixel(N, 8);
    v[3] = pixel(N, 0);
    const double W = v[3].x - v[0].x, H = v[1].y - v[0].y;
    // Fractions of the wall's pixel width and height; the windows only fill slots 4 to 11 and are
    // painted later with the wall.
    auto finestra = [&](size_t da, double a, double b) {
      v[da] = {CLng(v[0].x + a * W), CLng(v[0].y + 0.4 * H)};
      v[da + 1] = {CLng(v[0].x + a * W), CLng(v[0].y + 0.8 * H)};
      v[da + 2] = {CLng(v[0].x + b * W), CLng(v[0].y + 0.8 * H)};
      v[da + 3] = {CLng(v[0].x + b * W), CLng(v[0].y + 0.4 * H)};
    };
    finestra(4, 0.2, 0.4);
    finestra(8, 0.6, 0.8);
  } else {
    faccia = 0;
  }

  // No end wall is lost by this return: when one is pending, D > 62 - s puts the porch's far end
  // beyond 46 - s.
  if (!((m - 46) - t > 19 - s)) return;
  auto parete_testata = [&] {
    poligono(0);
    if (vertici_sani(4, 8)) {
      const std::array<int32_t, 2> n{4, 4};
      risultato_api = PolyPolygon(tela_scena, &v[4], n.data(), 2);
    }
  };
  const punto_mondo P2 = punto(m - 46, 15 * lato);
  const int32_t vicino2 = (m - 54) - t < 18 - s ? CLng(t - s + 18) : m - 54;
  const punto_mondo N2 = punto(vicino2, 15 * lato), N3 = punto(vicino2, 17.2 * lato);
  v[12] = pixel(N2, 0);
  v[13] = pixel(N2, 4);
  v[14] = pixel(P2, 4);
  v[15] = pixel(P2, 0);
  if (visto(v[15], v[12])) {
    poligono(12);
    v[12] = pixel(verso(N2, P2, 0.1), 3.6);
    v[13] = pixel(verso(N2, P2, 0.1), 1.5);
    v[14] = pixel(verso(N2, P2, 0.9), 1.5);
    v[15] = pixel(verso(N2, P2, 0.9), 3.6);
    poligono(12);
  }
  // With the track side visible the end wall goes under the porch's end face; otherwise it is
  // painted last and covers the porch.
  if (faccia == 2) parete_testata();
  if ((m - 46) - t > 27 - s) {
    v[12] = pixel(N3, 0);
    v[13] = pixel(N3, 4);
    v[14] = pixel(N2, 4);
    v[15] = pixel(N2, 0);
    poligono(12);
  }
  if (faccia == 1) parete_testata();
}

}  // namespace

void disegna_fabbricato_viaggiatori_dx() { modulo(1); }
void disegna_fabbricato_viaggiatori_sx() { modulo(-1); }

void disegna_fabbricato_viaggiatori(int32_t& metro, int32_t& in_vista, int32_t& lato) {
  if (stazione_corrente <= 0 || stazione_corrente >= numero_stazioni_scenario) return;
  const tipo_stazione& st = scenario.stazioni[static_cast<size_t>(stazione_corrente)];
  const int32_t n = st.caratteristica_5;  // fabbricato: modules, more than 9 give 9
  // The offsets differ, so at most one module matches a metre. With three modules anchored at a
  // station end of 1000, they stand at 950, 1000 and 900.
  for (int32_t k = 1; k <= 9 && k <= n; ++k) {
    const int32_t d = scostamenti_moduli[static_cast<size_t>(k - 1)];
    int32_t posto = 0;
    if (st.caratteristica_1 == 1)  // posa_cartelli_nome: from the station end
      posto = st.fine + d;
    else if (in_vista != 0)
      posto = st.caratteristica_2 == 1 ? st.centro + d : st.centro + d + 100;
    else
      continue;
    if (posto == metro) {
      if (lato == 0)
        disegna_fabbricato_viaggiatori_sx();
      else
        disegna_fabbricato_viaggiatori_dx();
      return;
    }
  }
}

}  // namespace vardomix
