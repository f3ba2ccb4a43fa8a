// Slow-down boards of a temporary speed restriction: the end board, the start board, the
// warning board with its speed table and the striped boards. Each object stands for a left-hand
// board and, when its second word is not 0, a right-hand one.
#include <array>
#include <span>
#include <string>

#include "frame/stato_frame.h"
#include "platform/gdi.h"
#include "scenery/signals/aiuti_segnali.h"
#include "scenery/signals/cartelli.h"
#include "scenery/signals/stato_signals.h"
#include "scenery/track/stato_track.h"
#include "supervision/quantita_linea.h"
#include "supervision/ricerca_oggetti.h"
#include "supervision/stato_supervision.h"
#include "view/colori_distanza.h"
#include "view/colori_scena.h"
#include "view/proiezione.h"
#include "view/stato_view.h"

namespace vardomix {

using segnali::R;

namespace {

// The kind sets the metre a board stands at: 47 m back from metre 50·s for the end board, 50 for
// the start board and 43 for the other two.
enum class tipo_rallentamento { fine, inizio, avviso, tavole };

// Where one board stands and how it is shaded: reference point, apparent metre sizes, the
// covered flag and the distance its colours are taken at.
struct posa_rallentamento {
  double X = 0, Y = 0, W = 0, H = 0;
  bool coperto = false;
  int32_t t = 0;       // self-lit flag: 1 when covered
  double d = 0;        // m: distance of the colours
  int32_t colore(int32_t c) const { return calcola_colore_distanza(c, d, t, 1); }
  int32_t nero() const { return calcola_colore_distanza(0, d, t, 1); }
  // Lamp fill and outline: only fog dims the lamp; a near lamp gets a dark rim.
  void luce(int32_t c) const {
    // The rim's mix factor is 0 at W = 10 and 0.5 at W = 20, so a small lamp is not swallowed by
    // its own outline.
    riempimento_scena(applica_nebbia(c, R(d)));
    penna_scena(applica_nebbia(mescola_colori(c, 0, (W - 10) / 20), R(d)));
  }
};

// Places a board for the four drawing functions and must run before they paint, because it also
// fixes the shading. It projects the point, copies the scales, moves the point outward and
// corrects it for tunnels and kilometre posts.
posa_rallentamento posa(int32_t s, int32_t lato, tipo_rallentamento tipo) {
  posa_rallentamento p;
  const int32_t k = tipo == tipo_rallentamento::fine ? 47 : tipo == tipo_rallentamento::inizio ? 50 : 43;
  const bool destra = lato == 1;
  // With s = 10 the boards stand at metres 450 to 457, all in section 9, hence the look at section
  // s − 1.
  p.coperto = tratto_linea(s - 1).galleria != 0;
  p.t = p.coperto ? 1 : 0;
  p.d = distanza_oggetto - k;
  if (destra)
    proietta_punto(50 * s - k, 2.35, 8, 1);
  else
    proietta_punto(50 * s - k, 1.5, 8, -1);
  p.W = proiezione_larghezza;
  p.H = proiezione_altezza;
  // X is a reference to the left of the board, whose middle lies near X + 1.3·W. That is why the
  // factors differ: the middles come out at 4.8·W on the right and 4.7·W on the left.
  p.X = destra ? proiezione_x + 3.5 * p.W : proiezione_x - 6 * p.W;
  p.Y = proiezione_y;
  if (p.coperto && tipo != tipo_rallentamento::tavole) p.Y += 0.7 * p.H;
  // Beside a kilometre post (chainage …050 rising, …950 falling) the board steps aside.
  if (!p.coperto && (tipo == tipo_rallentamento::fine || tipo == tipo_rallentamento::inizio)) {
    // This call has to come before progressiva_corrente is read. A rising chainage of 12050 leaves
    // 50 and triggers the shift; end boards then move towards the line and start boards away from
    // it.
    calcola_progressiva();
    const int32_t r = Mod(progressiva_corrente, 1000);
    if ((progressiva_decrescente == 0 && r == 50) || (progressiva_decrescente != 0 && r == 950)) {
      if (tipo == tipo_rallentamento::fine)
        p.X += destra ? -0.2 * p.W : 0.37 * p.W;
      else
        p.X += destra ? 0.2 * p.W : -0.27 * p.W;
    }
  }
  proiezione_x = p.X;
  proiezione_y = p.Y;
  return p;
}

// The post down to rail level, open line only; its colour is taken at distanza_palo.
void palo(const posa_rallentamento& p, double alto_m, double lunghezza_m, double distanza_palo) {
  if (p.coperto) return;
  // The post is 0.1·W wide about X + 1.3·W, the middle line of the boards. The callers' top and
  // length add up to about 8·H, for instance 6.5 + 1.5 or 7.5 + 0.5, so the feet reach the same
  // level.
  const int32_t sinistra = R(p.X + 1.25 * p.W), destra = R(sinistra + 0.1 * p.W);
  const int32_t alto = R(p.Y + alto_m * p.H), basso = R(alto + lunghezza_m * p.H);
  const int32_t c = calcola_colore_distanza(colore_rallentamento_palo, distanza_palo, 0, 1);
  segnali::rettangolo_tavola(sinistra, alto, destra, basso, c, c);
}

// The frame shared by the end and start boards.
RECT cornice(const posa_rallentamento& p) {
  RECT r;
  r.Left = R(p.X + 0.9 * p.W);
  r.Top = R(p.Y + 5.5 * p.H);
  r.Right = R(p.X + 1.7 * p.W);
  r.Bottom = R(r.Top + p.H);
  return r;
}

void ellisse(int32_t sinistra, int32_t alto, int32_t destra, int32_t basso) {
  Ellipse(tela_scena, sinistra, alto, destra, basso);
}

}  // namespace

void disegna_rallentamento_fine(int32_t s, int32_t lato) {
  if (tela_scena == nullptr) return;
  const posa_rallentamento p = posa(s, lato, tipo_rallentamento::fine);
  // Post, frame, field and lamp must be painted in this order, since they overlap; the frame hides
  // the post's upper end.
  palo(p, 6.45, 1.5, p.d);
  const RECT c = cornice(p);
  if (p.coperto) {
    segnali::rettangolo_tavola(c.Left, c.Top, c.Right, c.Bottom, p.nero(), p.colore(colore_rallentamento_fine_cornice_galleria));
  } else {
    // The white field melts into the red frame at a distance, the frame's rim shows only near.
    const int32_t fondo = p.colore(mescola_colori(colore_rallentamento_fine_fondo, colore_rallentamento_fine_cornice,
                                                  (p.W - 7.5) * 0.2));
    // The two mixes start at different sizes: the field's factor runs from 0 at W = 7.5 to 1 at
    // 12.5, the rim's from 0 at 17 to 1 at 37.
    const int32_t bordo = p.colore(mescola_colori(fondo, colore_rallentamento_fine_cornice_bordo, (p.W - 17) * 0.05));
    segnali::rettangolo_tavola(c.Left, c.Top, c.Right, c.Bottom, bordo, fondo);
  }
  // One inset serves all four sides; the fixed 0.4 pixel helps the frame to survive at small
  // sizes: W = 10 gives 1.5.
  const double e = 0.11 * p.W + 0.4;
  const int32_t campo = p.colore(p.coperto ? colore_rallentamento_fine_fondo_galleria : colore_rallentamento_fine_fondo);
  segnali::rettangolo_tavola(R(c.Left + e), R(c.Top + e), R(c.Right - e), R(c.Bottom - e), campo, campo);
  p.luce(colore_rallentamento_fine_luci);
  const int32_t alto = R(p.Y + 5.905 * p.H);
  // The lamp is widened by a fixed 0.95 pixel on either side, so it stays about 1.9 pixels wide
  // even when 0.19·W shrinks to almost nothing.
  ellisse(R(p.X + 1.2 * p.W - 0.95), alto, R(p.X + 1.39 * p.W + 0.95), R(alto + 0.145 * p.H + 1.9));
}

void disegna_rallentamento_inizio(int32_t s, int32_t lato) {
  if (tela_scena == nullptr) return;
  const posa_rallentamento p = posa(s, lato, tipo_rallentamento::inizio);
  palo(p, 6.5, 1.5, p.d);
  const RECT c = cornice(p);
  if (p.coperto)
    segnali::rettangolo_tavola(c.Left, c.Top, c.Right, c.Bottom, p.nero(), p.colore(colore_rallentamento_inizio_cornice_galleria));
  else
    segnali::rettangolo_tavola(c.Left, c.Top, c.Right, c.Bottom, p.colore(colore_rallentamento_inizio_cornice_bordo),
                               p.colore(colore_rallentamento_inizio_cornice));
  const int32_t campo = p.colore(p.coperto ? colore_rallentamento_inizio_fondo_galleria : colore_rallentamento_inizio_fondo);
  segnali::rettangolo_tavola(R(c.Left + 0.12 * p.W), R(c.Top + 0.1 * p.H), R(c.Right - 0.12 * p.W),
                             R(c.Bottom - 0.1 * p.H), campo, campo);
  p.luce(colore_rallentamento_inizio_luci);
  // Both lamps share top and bottom, which keeps the pair level; their middles lie 0.3·W apart.
  const int32_t alto = R(p.Y + 5.905 * p.H), basso = R(alto + 0.145 * p.H + 1.8);
  ellisse(R(p.X + 1.05 * p.W - 0.9), alto, R(p.X + 1.24 * p.W + 0.9), basso);
  ellisse(R(p.X + 1.35 * p.W - 0.9), alto, R(p.X + 1.54 * p.W + 0.9), basso);
}

void disegna_rallentamento_avviso(int32_t s, int32_t lato, int32_t slot) {
  if (tela_scena == nullptr) return;
  const tipo_oggetto o = oggetto_tratto(s, slot);
  const posa_rallentamento p = posa(s, lato, tipo_rallentamento::avviso);
  const double X = p.X, Y = p.Y, W = p.W, H = p.H;
  // The post is shaded with 50 m taken off the object's distance, while the board takes off 43, so
  // p.d cannot be passed here.
  palo(p, 6.5, 1.5, distanza_oggetto - 50);

  const int32_t c = R(X + 1.3 * W), a = R(c - 0.43 * W), b = R(c + 0.43 * W);
  std::array<POINTAPI, 6> esagono{{{a, R(Y + 5.7 * H)},
                                   {c, R(Y + 5.5 * H)},
                                   {b, R(Y + 5.7 * H)},
                                   {b, R(Y + 6.4 * H)},
                                   {c, R(Y + 6.6 * H)},
                                   {a, R(Y + 6.4 * H)}}};
  if (p.coperto) {
    riempimento_scena(p.colore(colore_rallentamento_avviso_cornice_galleria));
    penna_scena(p.nero());
  } else {
    riempimento_scena(p.colore(colore_rallentamento_avviso_cornice));
    penna_scena(p.colore(colore_rallentamento_avviso_cornice_bordo));
  }
  Polygon(tela_scena, esagono.data(), 6);
  // At W = 5 the inset would be just half a pixel, so up to that size the frame colour fills the
  // whole hexagon.
  if (W > 5) {
    std::array<POINTAPI, 6> interno = esagono;
    interno[0] = {R(esagono[0].x + 0.1 * W), R(esagono[0].y + 0.05 * H)};
    interno[1] = {esagono[1].x, R(esagono[1].y + 0.1 * H)};
    interno[2] = {R(esagono[2].x - 0.1 * W), interno[0].y};
    interno[3] = {interno[2].x, R(esagono[3].y - 0.05 * H)};
    interno[4] = {esagono[4].x, R(esagono[4].y - 0.1 * H)};
    interno[5] = {interno[0].x, interno[3].y};
    const int32_t f = p.colore(p.coperto ? colore_rallentamento_avviso_fondo_galleria : colore_rallentamento_avviso_fondo);
    penna_scena(f);
    riempimento_scena(f);
    Polygon(tela_scena, interno.data(), 6);
  }
  p.luce(colore_rallentamento_avviso_luci);
  {
    const int32_t alto = R(Y + 5.83 * H);
    ellisse(R(X + 1.04 * W - 0.2), alto, R(X + 1.23 * W + 1.2), R(alto + 0.145 * H + 1.4));
    const int32_t alto2 = R(Y + 6.13 * H - 0.7);
    ellisse(R(X + 1.4 * W - 0.7), alto2, R(X + 1.59 * W + 0.7), R(alto2 + 0.145 * H + 1.4));
  }
  // The speed table is lit: its colours fade to black, not to the haze.
  const int32_t r = R(X + 1.78 * W), t = R(Y + 6.7 * H);
  // The table is one W wide and hangs 0.1·H below the hexagon's lower tip, in front of the post.
  // Its left edge is taken from the rounded right edge.
  const RECT tabella{R(r - W), t, r, R(t + 0.45 * H)};
  auto lucente = [&](int32_t k) { return calcola_colore_distanza(k, p.d, 1, 1); };
  if (p.coperto)
    segnali::rettangolo_tavola(tabella.Left, tabella.Top, tabella.Right, tabella.Bottom, lucente(0),
                               lucente(colore_rallentamento_tabella_vmax_fondo_galleria));
  else
    segnali::rettangolo_tavola(tabella.Left, tabella.Top, tabella.Right, tabella.Bottom,
                               lucente(colore_rallentamento_tabella_vmax_bordo),
                               lucente(colore_rallentamento_tabella_vmax_fondo));
  // The left board shows the first word and the right board the second, printed as they are
  // without a factor.
  const int32_t velocita = lato == 1 ? o.parametri[2] : o.parametri[1];
  segnali::scrivi(std::to_string(velocita), tabella.Left, tabella.Top, tabella.Right, tabella.Bottom,
                  segnali::dimensione_carattere(H / 3.9), false, calcola_colore_distanza(0, distanza_oggetto - 50, 0, 1),
                  segnali::formato_centrato);
}

void disegna_tavole_rallentamento(int32_t s, int32_t lato, int32_t slot) {
  if (tela_scena == nullptr) return;
  const tipo_oggetto o = oggetto_tratto(s, slot);
  const posa_rallentamento p = posa(s, lato, tipo_rallentamento::tavole);
  // The board covers 6.25·H to 7.5·H, so the post starts where it ends and needs just 0.5·H.
  palo(p, 7.5, 0.5, p.d);
  const int32_t sinistra = R(p.X + 1.1 * p.W), alto = R(p.Y + 6.25 * p.H);
  const int32_t destra = R(sinistra + 0.4 * p.W), basso = R(alto + 1.25 * p.H);
  if (p.coperto) {
    const int32_t c = p.colore(colore_rallentamento_tavole_fondo_galleria);
    segnali::rettangolo_tavola(sinistra, alto, destra, basso, c, c);
  } else {
    segnali::rettangolo_tavola(
        sinistra, alto, destra, basso,
        p.colore(mescola_colori(colore_rallentamento_tavole_fondo, colore_rallentamento_tavole_bordo, (p.W - 10) / 20)),
        p.colore(colore_rallentamento_tavole_fondo));
  }
  // A stripe is 0.1·H − 1 pixels high, which is below zero at H = 8, so small boards stay plain;
  // at H = 20 it is 1 pixel.
  if (!(p.H > 8)) return;
  // Stripe heights above the board's lower edge, in units of H. The arrays are static, so the span
  // chosen below can go on pointing into them after the switch.
  static constexpr std::array<double, 1> una{0.65};
  static constexpr std::array<double, 3> tre{0.65, 0.35, 0.95};
  static constexpr std::array<double, 4> quattro{0.55, 0.8, 0.3, 1.05};
  static constexpr std::array<double, 2> due{0.55, 0.8};
  std::span<const double> profondita;
  switch (o.parametri[1]) {
    case 1: profondita = una; break;
    case 3: profondita = tre; break;
    case 4: profondita = quattro; break;
    // Words other than 1, 3 and 4 give two stripes.
    default: profondita = due; break;
  }
  appoggio_intero_2 = static_cast<int32_t>(profondita.size());
  size_t i = 0;
  for (double k : profondita) {
    // On a board 1.25·H high, a value of 1.05 puts the stripe 0.2·H below the upper edge.
    const int32_t y = R(basso - k * p.H), y2 = R(y + 0.1 * p.H - 1);
    punti_poligono[i++] = {sinistra, y};
    punti_poligono[i++] = {sinistra, y2};
    punti_poligono[i++] = {destra - 1, y2};
    punti_poligono[i++] = {destra - 1, y};
    // By now i has moved on by four: after the first stripe it is 4, which gives index 0.
    vertici_poligoni[i / 4 - 1] = 4;
  }
  const int32_t c = p.coperto ? p.nero() : p.colore(colore_rallentamento_tavole_strisce);
  penna_scena(c);
  riempimento_scena(c);
  PolyPolygon(tela_scena, punti_poligono.data(), vertici_poligoni.data(), appoggio_intero_2);
}

}  // namespace vardomix
