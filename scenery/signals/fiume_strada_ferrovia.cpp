/*
 * Paints what passes under the line as flat bands between two screen rows, each row found by
 * projecting a metre of the route at a given depth. The entry point walks the recorded crossings
 * and hands each to the river, road or railway painter according to its type and code. The ground
 * under the overpasses comes last and covers crossings at the same place. Stretches are cut off a
 * few metres ahead of the train, because points at or behind the viewer cannot be projected
 * usefully.
 */
#include "scenery/signals/fiume_strada_ferrovia.h"

#include <algorithm>
#include <array>
#include <vector>

#include "frame/stato_frame.h"
#include "platform/gdi.h"
#include "scenario/stato_scenario.h"
#include "scenery/signals/aiuti_segnali.h"
#include "scenery/track/ponti.h"
#include "scenery/track/stato_track.h"
#include "view/colori_distanza.h"
#include "view/colori_scena.h"
#include "view/proiezione.h"
#include "view/stato_view.h"

namespace vardomix {

using segnali::R;

namespace {

// Screen row of the level D height units below the ground at metre m. The metre is kept on
// the route (with the point after it) so that a crossing near its end never reads past it.
int32_t riga(double m, double D) {
  // The last usable index is the one before the final point; a route with fewer than two points
  // gives 0 instead of a negative limit for the clamp.
  const int32_t ultimo = std::max(0, static_cast<int32_t>(punti_linea.size()) - 2);
  proietta_punto(std::clamp(R(m), 0, ultimo), 2.0, 4.2, -1);
  return R(proiezione_y + (D + 5.75) * proiezione_altezza_ridotta);
}

// A band across the whole view between two rows.
void fascia(int32_t y_lontano, int32_t y_vicino, int32_t colore) {
  // The band takes the full 600 pixels of the view's width, so only the rows depend on the
  // distance.
  const POINTAPI p[4] = {{0, y_lontano}, {600, y_lontano}, {600, y_vicino}, {0, y_vicino}};
  penna_scena(colore);
  riempimento_scena(colore);
  Polygon(tela_scena, p, 4);
}

int32_t sfumato(int32_t colore, double distanza) { return calcola_colore_distanza(colore, distanza, 0, 1); }

// Bank width and water depth grow with the river's width L: 18 m gives banks of 7 m and a depth of
// 0.9, 148 m gives the upper limits of 40 m and 2. Each bank slopes between ground level and the
// water.
void fiume(double S, double L) {
  const double P = posizione_treno;
  const double f = (L - 18) / 130;
  const double sponda = R(std::min(40.0, 33 * f + 7));
  const double fondo = std::min(2.0, 1.1 * f + 0.9);
  if (P + 10 >= S + L) return;
  double ma = S, mb = S + sponda, mc = S + L - sponda, md = S + L;
  // A distant river shows more bank and less water.
  mb = R(mb + std::max(0.0, (S - P - 50) / 10));
  for (double* m : {&ma, &mb, &mc, &md}) *m = R(std::max(*m, P + 9));
  for (double* m : {&mc, &md}) *m = R(std::min(*m, P + 800));
  fascia(riga(mb, fondo), riga(ma, 0), sfumato(colore_fiume_sponda, mb - P));
  fascia(riga(mc, fondo), riga(mb, fondo), sfumato(colore_fiume_acqua, mb - P));
  fascia(riga(md, 0), riga(mc, fondo), sfumato(colore_fiume_sponda, md - P));
}

struct segno_strada {
  enum { continua, tratteggiata, spartitraffico } tipo;
  double posizione;  // fraction of the width from the far edge
};

// K sets the width in metres and the markings. Everything lies 2.5 units below the ground, and
// nothing is drawn once the far edge is within 16 m.
void strada(double S, int32_t K) {
  const double P = posizione_treno;
  double w = 0;
  if (K >= 1 && K <= 3)
    w = 10;
  else if (K >= 4 && K <= 6)
    w = 14;
  else if (K == 7)
    w = 21;
  else if (K == 8)
    w = 28;
  else if (K == 9)
    w = 37;
  else
    return;  // a kind without a width draws nothing
  if (P + 16 >= S + w) return;
  const int32_t ma = R(std::max(S, P + 14)), mb = R(std::max(S + w, P + 14));
  fascia(riga(mb, 2.5), riga(ma, 2.5), sfumato(colore_strada_asfalto, mb - P));
  using s = segno_strada;
  // The markings of each kind: a constant table, so that nothing is built at its first use.
  struct segni_tipo {
    int n;
    std::array<segno_strada, 8> g;
  };
  // Indexed by K, which the width test above has already limited to 1–9; entry 0 only keeps the
  // index aligned.
  static constexpr std::array<segni_tipo, 10> segni = {{
      {0, {}},
      {0, {}},
      {1, {{{s::tratteggiata, 0.5}}}},
      {1, {{{s::continua, 0.5}}}},
      {0, {}},
      {1, {{{s::tratteggiata, 0.5}}}},
      {1, {{{s::continua, 0.5}}}},
      {6, {{{s::continua, 0.95}, {s::tratteggiata, 0.72}, {s::continua, 0.5}, {s::spartitraffico, 0.5},
            {s::tratteggiata, 0.24}, {s::continua, 0.05}}}},
      {6, {{{s::continua, 0.84}, {s::tratteggiata, 0.67}, {s::continua, 0.5}, {s::spartitraffico, 0.5},
            {s::tratteggiata, 0.32}, {s::continua, 0.11}}}},
      {8, {{{s::continua, 0.08}, {s::tratteggiata, 0.21}, {s::tratteggiata, 0.35}, {s::continua, 0.5},
            {s::spartitraffico, 0.5}, {s::tratteggiata, 0.62}, {s::tratteggiata, 0.74}, {s::continua, 0.89}}}},
  }};
  const segni_tipo& tipo = segni[static_cast<size_t>(K)];
  for (int i = 0; i < tipo.n; ++i) {
    const segno_strada& g = tipo.g[static_cast<size_t>(i)];
    // The central divider always lies at half the width; its position in the table is not read.
    // Other marks count back from the far edge: for kind 7, 21 m wide, 0.95 falls about 1 m past
    // S.
    if (g.tipo == s::spartitraffico)
      strada_spartitraffico(R(S + w / 2), 2.5);
    else
      strada_riga(R(S + w - g.posizione * w), 2.5, g.tipo == s::tratteggiata ? 1 : 0);
  }
}

// Groups 1 to 4 are that many tracks 6 m apart. Groups 5 to 8 are fixed layouts drawn from the
// farthest track to the nearest, so nearer ones overlap those behind. Other values draw nothing.
void ferrovia(int32_t S, int32_t gruppo) {
  if (gruppo >= 1 && gruppo <= 4) {
    for (int32_t k = 0; k < gruppo; ++k) strada_ferrovia(S + 6 * k, 0);
    return;
  }
  switch (gruppo) {
    case 5: strada_ferrovia(S, 1); break;
    case 6:
      strada_ferrovia(S + 6, 2);
      strada_ferrovia(S, 1);
      break;
    case 7:
      strada_ferrovia(S + 12, 2);
      strada_ferrovia(S + 6, 2);
      strada_ferrovia(S, 1);
      break;
    case 8:
      strada_ferrovia(S + 20, 2);
      strada_ferrovia(S + 14, 1);
      strada_ferrovia(S + 6, 2);
      strada_ferrovia(S, 1);
      break;
    default: break;
  }
}

}  // namespace

void cavalcavia_visibili(int32_t x, int32_t& posizione_vicina, int32_t& posizione_lontana) {
  posizione_vicina = 0;
  posizione_lontana = 0;
  if (x < 0 || x >= static_cast<int32_t>(inizi_cavalcavia.size())) return;
  const double s = inizi_cavalcavia[static_cast<size_t>(x)], e = fini_cavalcavia[static_cast<size_t>(x)];
  const double P = posizione_treno;
  int32_t lontana = 0;
  // With the train at 1000, an overpass from 1400 to 1600 gives 1400 and 1500, and one from 1005
  // to 1050 gives 1009 and 1050. One that ends by 1009 or starts at 1500 or later keeps both
  // zeros.
  if (P + 9 < e && e < P + 500)
    lontana = static_cast<int32_t>(e);
  else if (e >= P + 500 && s < P + 500)
    lontana = R(P + 500);
  else
    return;
  posizione_lontana = lontana;
  posizione_vicina = P + 9 < s ? static_cast<int32_t>(s) : R(P + 9);
}

void disegna_fiume_strada_ferrovia_mtr() {
  if (tela_scena == nullptr) return;
  const double P = posizione_treno;
  for (size_t j = 0; j < attraversamenti_posizione.size(); ++j) {
    const int32_t S = attraversamenti_posizione[j];
    if (!(P + 700 > S)) continue;
    // The last three digits are the kind of road and the thousands the railway group: 5 is road 5,
    // 3000 is three tracks. A road kind takes precedence over a group in the same code.
    const int32_t K = attraversamenti_codice[j];
    if (attraversamenti_tipo[j] == 1)
      fiume(S, attraversamenti_larghezza[j]);
    else if (Mod(K, 1000) > 0)
      strada(S, Mod(K, 1000));
    else if (Int(K / 1000.0) > 0)
      ferrovia(S, static_cast<int32_t>(Int(K / 1000.0)));
  }
  for (int32_t x = 0; x < static_cast<int32_t>(inizi_cavalcavia.size()); ++x) {
    int32_t vicina = 0, lontana = 0;
    cavalcavia_visibili(x, vicina, lontana);
    if (vicina + lontana > 0) fascia(riga(lontana, 0), riga(vicina, 0), colore_cavalcavia_cemento);
  }
}

}  // namespace vardomix
