// Indicator board with up to three lines of text, the stop board on its striped post, the cfs
// board ("C", crossed-out "C", "F", "S") and the tip board with its triangle.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "frame/stato_frame.h"
#include "platform/gdi.h"
#include "scenery/signals/aiuti_segnali.h"
#include "scenery/signals/cartelli.h"
#include "scenery/track/stato_track.h"
#include "supervision/ricerca_oggetti.h"
#include "view/colori_distanza.h"
#include "view/colori_scena.h"
#include "view/proiezione.h"
#include "view/stato_view.h"

namespace vardomix {

using segnali::R;

namespace {

// The board's rows as pieces of its name, without copying them.
struct righe_cartello {
  // The pieces point into the name passed to righe_del_nome, so a record must not outlive that
  // string. Only the first n entries are filled.
  std::array<std::string_view, 3> riga;
  size_t n = 0;
};

// Takes up to three bracketed groups in order; text outside brackets is skipped, and a name
// without "(" gives n = 0. "(AB)(CD)" gives the rows AB and CD.
righe_cartello righe_del_nome(const std::string& nome) {
  righe_cartello righe;
  // Positions are 0-based here; each "(" after the first is searched from the previous group's
  // last character (its own "(" when it is empty), as the boards in the scenarios expect.
  size_t da = 0;
  for (int g = 0; g < 3; ++g) {
    const size_t aperta = nome.find('(', da);
    if (aperta == std::string::npos) break;
    const size_t chiusa = nome.find(')', aperta);
    // An unterminated group runs to the end of the string.
    const size_t fine = chiusa == std::string::npos ? nome.size() : chiusa;
    righe.riga[righe.n++] = std::string_view(nome).substr(aperta + 1, fine - aperta - 1);
    // For "(AB)(CD)" the first group opens at 0 and holds two characters, so the next search
    // starts at 2, on the B, and finds the bracket at 4. After an empty group the search meets the
    // same bracket again, so "()" fills all three rows with empty text.
    da = aperta + righe.riga[righe.n - 1].size();
  }
  return righe;
}

}  // namespace

// Copies each piece into a string of its own, so the result stays valid after the name is gone,
// unlike the views of righe_del_nome.
std::vector<std::string> righe_cartello_indicatore(const std::string& nome) {
  const righe_cartello r = righe_del_nome(nome);
  std::vector<std::string> righe;
  for (size_t i = 0; i < r.n; ++i) righe.emplace_back(r.riga[i]);
  return righe;
}

// Places the board 15 m before metre 50 * i, hence the tunnel flag of section i - 1 and the 15
// taken off the distance. The row views point into nome, which the caller keeps alive for the
// whole call. A name without groups still gives a narrow board with no text.
void disegna_cartello_indicatore(int32_t i, const std::string& nome) {
  if (tela_scena == nullptr) return;
  if (distanza_disegno < 21) return;
  const righe_cartello righe = righe_del_nome(nome);
  // The first row alone sets the width of the board; a longer second or third row is written on
  // past its right edge.
  const double len1 = righe.n == 0 ? 0 : static_cast<double>(righe.riga[0].size());
  proietta_punto(50 * i - 15, 1.5, 8, -1);
  const double s = proiezione_larghezza, h = proiezione_altezza;
  const double c = s / 2.6;
  // The text starts further left the longer the first row is, which keeps the right edge in place.
  // With s = 26 a character cell is 10 pixels wide; four characters put x0 at 130 + 48.14 pixels
  // left of the projected point and the right edge 43 pixels right of x0.
  const double x0 = proiezione_x - 5 * s - (len1 + 0.814) * c;
  proiezione_x = x0;
  const double y0 = proiezione_y;
  const int32_t sinistra = R(x0 - 0.1 * s), alto = R(y0 + 5.5 * h), destra = R(x0 + (len1 + 0.3) * c),
                basso = R(y0 + 7 * h);
  const double d = distanza_oggetto - 15;
  int32_t scritta = 0;
  // In a tunnel the board is a plain panel: the same colour serves for edge and field, and no
  // posts are drawn.
  if (tratto_linea(i - 1).galleria != 0) {
    const int32_t f = calcola_colore_distanza(colore_cartello_indicatore_fondo_galleria, d, 0, 1);
    segnali::rettangolo_tavola(sinistra, alto, destra, basso, f, f);
    scritta = calcola_colore_distanza(colore_cartello_indicatore_scritta_galleria, d, 1, 1);
  } else {
    auto colore = [&](int32_t k) { return calcola_colore_distanza(k, d, 0, 1); };
    segnali::rettangolo_tavola(sinistra, alto, destra, basso, colore(colore_cartello_indicatore_bordo),
                               colore(colore_cartello_indicatore_fondo));
    const int32_t pb = colore(colore_cartello_indicatore_palo_bordo), pf = colore(colore_cartello_indicatore_palo_fondo);
    // The posts stand at 20 and 80 per cent of the board width: for edges at 100 and 200 the first
    // begins at 120 and the second ends at 180.
    const int32_t lp = R(sinistra + 0.2 * (destra - sinistra)), lq = R(sinistra + 0.8 * (destra - sinistra));
    rettangolo_cartello_b = RECT{lp, basso, R(lp + 0.2 * s), R(basso + h)};
    segnali::rettangolo_tavola(lp, basso, R(lp + 0.2 * s), R(basso + h), pb, pf);
    // The second post is given right edge first; the rectangle is the same.
    const int32_t lq2 = R(lq - 0.2 * s);
    segnali::rettangolo_tavola(std::min(lq, lq2), basso, std::max(lq, lq2), R(basso + h), pb, pf);
    scritta = colore(colore_cartello_indicatore_scritta);
  }
  penna_scena(scritta);
  const int32_t dimensione = segnali::dimensione_carattere(h / 4.2);
  // Tops of the rows, each 0.8 * s high. Two rows meet exactly, as 0.2 + 0.8 = 1.0; three rows are
  // only 0.62 * s apart and so overlap by 0.18 * s. A single row takes the place of the middle one
  // of three.
  std::array<int32_t, 3> cime{};
  switch (righe.n) {
    case 1: cime = {R(alto + 0.62 * s), 0, 0}; break;
    case 2: cime = {R(alto + 0.2 * s), R(alto + s), 0}; break;
    case 3: cime = {alto, R(alto + 0.62 * s), R(alto + 1.24 * s)}; break;
    default: break;
  }
  for (size_t r = 0; r < righe.n; ++r) {
    const int32_t cima = cime[r], fondo = R(cima + 0.8 * s);
    for (size_t k = 0; k < righe.riga[r].size(); ++k) {
      // One call per character, each centred in a cell of width c, so the columns line up between
      // rows whatever the width of the glyphs.
      segnali::scrivi(std::string(1, righe.riga[r][k]), R(x0 + k * c), cima, R(x0 + (k + 1) * c), fondo, dimensione, false,
                      scritta, segnali::formato_centrato);
    }
  }
}

namespace {

// The anchor of a post-mounted board: left or right of the line, a tunnel bringing it 1 m nearer
// the track and 1/3 m lower.
void ancora_cartello(int32_t metro, int32_t lato, int32_t t) {
  // The result is left in the shared projection values, so callers read proiezione_x and
  // proiezione_y only after this call. The sideways shift of 5.75 is in metres, turned into pixels
  // by the width just projected.
  if (lato == 1) {
    proietta_punto(metro, 1.85 - t, 4.2 - t / 3.0, -1);
    proiezione_x += 5.75 * proiezione_larghezza;
  } else {
    proietta_punto(metro, 2.0 + t, 4.2 - t / 3.0, -1);
    proiezione_x -= 5.75 * proiezione_larghezza;
  }
}

// A rectangle in one colour with all four edges raised to at least 0.
void rettangolo_positivo(int32_t a, int32_t b, int32_t c, int32_t d, int32_t colore) {
  segnali::rettangolo_tavola(std::max(a, 0), std::max(b, 0), std::max(c, 0), std::max(d, 0), colore, colore);
}

}  // namespace

// Built from the back forward: striped post, white board, two black panels, dots, then the
// optional plate below. Later shapes cover earlier ones, so the order matters. The board stands 33
// m before metre 50 * n, in section n - 1, whose tunnel flag picks the colours and leaves out the
// post.
void disegna_tabella_fermata(int32_t n, int32_t lato, int32_t i) {
  if (tela_scena == nullptr) return;
  const tipo_oggetto o = oggetto_tratto(n, i);
  const int32_t t = tratto_linea(n - 1).galleria != 0 ? 1 : 0;
  ancora_cartello(50 * n - 33, lato, t);
  const double x0 = proiezione_x, y0 = proiezione_y, s = proiezione_larghezza, v = proiezione_altezza_ridotta;
  const double d = distanza_oggetto - 33;
  const int32_t W = calcola_colore_distanza(
      t != 0 ? colore_tabella_orientamento_fermata_bianco_galleria : colore_tabella_orientamento_fermata_bianco, d, t, 1);
  const int32_t K = calcola_colore_distanza(colore_tabella_orientamento_fermata_nero, d, t, 1);

  // The top of the post is rounded in the same two steps as Bt and Bb further down, so it meets
  // the lower edge of the board without a gap. The width never falls below one pixel, which keeps
  // a distant post visible.
  const int32_t Pl = R(x0 - 0.09 * s), Pt = R(R(y0 + 2.5 * v) + 1.1 * v), Pr = R(Pl + std::max(1.0, 0.18 * s)),
                Pb = R(y0 + 5.75 * v);
  if (t == 0) {
    segnali::rettangolo_tavola(Pl, Pt, Pr, Pb, K, K);
    const int32_t w = Pr - Pl;
    // Five slanted stripes that drop by the post's width while crossing it, so they run at 45
    // degrees. With v = 50 they start 5, 24, 43, 62 and 81 pixels below Pt and are 7 pixels thick.
    // They use 20 entries of the shared polygon buffer.
    for (size_t k = 0; k < 5; ++k) {
      const int32_t Y = R(Pt + (0.38 * k + 0.1) * v);
      punti_poligono[4 * k] = {Pl, Y};
      punti_poligono[4 * k + 1] = {Pr, Y + w};
      punti_poligono[4 * k + 2] = {Pr, R(Y + w + 0.14 * v)};
      punti_poligono[4 * k + 3] = {Pl, R(Y + 0.14 * v)};
      vertici_poligoni[k] = 4;
    }
    penna_scena(W);
    riempimento_scena(W);
    PolyPolygon(tela_scena, punti_poligono.data(), vertici_poligoni.data(), 5);
  }
  const int32_t Bl = R(x0 - 0.75 * s), Bt = R(y0 + 2.5 * v), Br = R(x0 + 0.75 * s), Bb = R(Bt + 1.1 * v);
  rettangolo_positivo(Bl, Bt, Br, Bb, W);
  // The black panels stop at least one pixel inside the white board, which leaves a frame, and at
  // Pl and Pr, which leaves a white column as wide as the post for the dots.
  const int32_t ft = R(Bt + std::max(1.0, 0.08 * v)), fb = R(Bb - std::max(1.0, 0.08 * v));
  rettangolo_positivo(R(Bl + std::max(1.0, 0.08 * s)), ft, Pl, fb, K);
  rettangolo_positivo(Pr, ft, R(Br - std::max(1.0, 0.08 * s)), fb, K);
  riempimento_scena(W);
  penna_scena(K);
  // Detail follows the scale: no dots up to 18 pixels per metre, single pixels up to 25.5,
  // ellipses above that.
  if (s > 18) {
    for (int32_t k = 0; k < 6; ++k) {
      const int32_t M = R(Bt + (0.165 * k + 0.08) * v), Mb = R(M + 0.13 * v);
      const int32_t a = R(Pl + 0.03 * s), b = R(Pr - 0.03 * s);
      if (s > 25.5)
        Ellipse(tela_scena, a, M, b, Mb);
      else
        SetPixel(tela_scena, R((Pl + Pr) / 2.0), R((M + Mb) / 2.0), K);
    }
  }
  // Parameter 1 selects the plate under the board: 0 none, 1 a single diagonal band, any other
  // value two parallel strips.
  const int32_t p1 = o.parametri[1];
  if (p1 != 0) {
    const int32_t fondo = R(Bb + 0.6 * v);
    rettangolo_positivo(Bl, Bb, Br, fondo, K);
    const double G = Br - Bl, H = fondo - Bb;
    penna_scena(W);
    riempimento_scena(W);
    if (p1 == 1) {
      // One six-sided shape: a band from the lower left to the upper right corner, its ends
      // filling both corners.
      const POINTAPI fascia[6] = {{R(Bl + 0.09 * G), fondo}, {Bl, fondo}, {Bl, R(fondo - 0.09 * H)},
                                  {R(Br - 0.09 * G), Bb},    {Br, Bb},    {Br, R(Bb + 0.09 * H)}};
      Polygon(tela_scena, fascia, 6);
    } else {
      // Two strips on either side of the same diagonal, the first below it and the second above
      // it, sent as two polygons of four points.
      punti_poligono[0] = {Br, R(Bb + 0.25 * H)};
      punti_poligono[1] = {Br, R(Bb + 0.4 * H)};
      punti_poligono[2] = {R(Bl + 0.35 * G), fondo};
      punti_poligono[3] = {R(Bl + 0.19 * G), fondo};
      punti_poligono[4] = {R(Br - 0.35 * G), Bb};
      punti_poligono[5] = {Bl, R(fondo - 0.4 * H)};
      punti_poligono[6] = {Bl, R(fondo - 0.25 * H)};
      punti_poligono[7] = {R(Br - 0.19 * G), Bb};
      vertici_poligoni[0] = vertici_poligoni[1] = 4;
      PolyPolygon(tela_scena, punti_poligono.data(), vertici_poligoni.data(), 2);
    }
  }
}

// Parameter 1 picks the letter. The board stands 37 m before metre 50 * n, so the tunnel flag
// comes from section n - 1. In the open a post is drawn first and the board then covers its top.
void disegna_cartello_cfs(int32_t n, int32_t lato, int32_t i) {
  if (tela_scena == nullptr) return;
  const int32_t k = oggetto_tratto(n, i).parametri[1];
  const int32_t t = tratto_linea(n - 1).galleria != 0 ? 1 : 0;
  ancora_cartello(50 * n - 37, lato, t);
  const double x0 = proiezione_x, y0 = proiezione_y, s = proiezione_larghezza, v = proiezione_altezza_ridotta;
  const double d = distanza_oggetto - 37;
  int32_t W = 0, K = 0;
  if (t == 0) {
    const int32_t palo = calcola_colore_distanza(colore_cartello_cfs_palo, d, 0, 1);
    const int32_t sinistra = R(x0 - 0.1 * s);
    segnali::rettangolo_tavola(sinistra, R(std::max(0.0, y0 + 2.2 * v)), R(sinistra + std::max(1.0, 0.15 * s)),
                               R(y0 + 5.75 * v), palo, palo);
    W = calcola_colore_distanza(colore_cartello_cfs_bianco, d, 0, 1);
    K = calcola_colore_distanza(colore_cartello_cfs_nero, d, 0, 1);
  } else {
    W = calcola_colore_distanza(colore_cartello_cfs_bianco_galleria, d, 1, 1);
    K = calcola_colore_distanza(colore_cartello_cfs_nero_galleria, d, 1, 1);
  }
  RECT r{R(x0 - 0.39 * s), R(y0 + 2 * v), R(x0 + 0.39 * s), 0};
  r.Bottom = R(r.Top + v);
  // In a tunnel only kind 1 gets a panel; the other letters are written in white straight on the
  // scene.
  if (t == 0 || k == 1) {
    segnali::rettangolo_tavola(r.Left, r.Top, r.Right, r.Bottom, W, W);
    const double ex = std::max(1.0, 0.05 * s), ey = std::max(1.0, 0.05 * v);
    r = RECT{R(r.Left + ex), R(r.Top + ey), R(r.Right - ex), R(r.Bottom - ey)};
    // Kind 1 has a white field for its black letter, so its edge merges with the field; the other
    // kinds have a black field inside a white edge.
    const int32_t c = k == 1 ? W : K;
    segnali::rettangolo_tavola(r.Left, r.Top, r.Right, r.Bottom, c, c);
  }
  const int32_t dimensione = segnali::dimensione_carattere(s / 2.1);
  // A kind without a letter of its own shows a blank board.
  switch (k) {
    case 0: segnali::scrivi("C", r.Left, r.Top, r.Right, r.Bottom, dimensione, false, W, segnali::formato_centrato); break;
    case 1:
      segnali::scrivi("C", r.Left, r.Top, r.Right, r.Bottom, dimensione, true, K, segnali::formato_centrato);
      // The stroke is written after the letter and in a larger size, so that it crosses the whole
      // C.
      segnali::scrivi("/", r.Left, r.Top, r.Right, r.Bottom, segnali::dimensione_carattere(s / 1.5), false, K,
                      segnali::formato_centrato);
      break;
    case 2: segnali::scrivi("F", r.Left, r.Top, r.Right, r.Bottom, dimensione, false, W, segnali::formato_centrato); break;
    case 3: segnali::scrivi("S", r.Left, r.Top, r.Right, r.Bottom, dimensione, false, W, segnali::formato_centrato); break;
    default: break;
  }
}

// The slot is not used: the board is placed by the section alone, on the left at metre 50 * n.
// That metre opens section n, so the tunnel flag is read from n and not from n - 1.
void disegna_cartello_tip(int32_t n, int32_t) {
  if (tela_scena == nullptr) return;
  const int32_t t = tratto_linea(n).galleria != 0 ? 1 : 0;
  ancora_cartello(50 * n, 0, t);
  const double x0 = proiezione_x, y0 = proiezione_y, s = proiezione_larghezza;
  const double d = distanza_oggetto;
  const int32_t L = R(x0 - 1.1 * s), T = R(y0 + 2 * s), Rr = R(L + 1.2 * s), B = R(T + s);
  // The mixing weight (s - 10) / 20 is 0 at 10 pixels per metre and reaches 1 at 30, so the edge
  // emerges from the field colour as the train approaches.
  if (t == 0) {
    // The border shows only on a near board.
    segnali::rettangolo_tavola(
        L, T, Rr, B,
        calcola_colore_distanza(mescola_colori(colore_cartello_tip_fondo, colore_cartello_tip_bordo, (s - 10) / 20), d, 0,
                                0.7),
        calcola_colore_distanza(colore_cartello_tip_fondo, d, 0, 1));
  } else {
    const int32_t f = calcola_colore_distanza(colore_cartello_tip_fondo_galleria, d, 1, 1);
    segnali::rettangolo_tavola(L, T, Rr, B, f, f);
  }
  const POINTAPI apice{Rr - 1, R(T + (B - T) / 2.0)};
  // Each line takes two points, so half the size of the buffer is the limit; the loop stops there
  // instead of writing past the end.
  const int32_t massimo_linee = static_cast<int32_t>(punti_polilinea.size() / 2);
  int32_t linee = 0;
  // Fills the triangle with a fan of lines, one from each pixel row of the left side to the apex
  // halfway up the right side. With T = 100 and B = 120 the rows run from 101 to 118, giving 18
  // lines.
  for (int32_t r = T + 1; r <= B - 2 && linee < massimo_linee; ++r) {
    punti_polilinea[2 * static_cast<size_t>(linee)] = {L + 1, r};
    punti_polilinea[2 * static_cast<size_t>(linee) + 1] = apice;
    vertici_polilinee[static_cast<size_t>(linee)] = 2;
    ++linee;
  }
  // A board less than three pixels high has no row between its edges, so there is nothing to hand
  // to PolyPolyline.
  if (linee == 0) return;
  penna_scena(calcola_colore_distanza(t != 0 ? colore_cartello_tip_triangolo_galleria : colore_cartello_tip_triangolo, d,
                                      t, 1));
  PolyPolyline(tela_scena, punti_polilinea.data(), vertici_polilinee.data(), linee);
}

}  // namespace vardomix
