/*
 * Measures painted gauges from their pixels and sets up the window and desk files such tests work
 * on. Rectangles are copied out of a surface as crops that keep surface coordinates, so angles,
 * radii and rows found in them can be compared with the painter's own numbers. A needle is found
 * from the difference between two crops, while ticks and numbers are found in one crop by how far
 * their brightness departs from the median background. On a dial or a strip the ticks are located
 * first, because the search for numbers starts from where they lie. A finder with too little ink
 * to go on returns an empty optional instead of a guess.
 */
#include "tests/support/banco_prova.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "frame/finestra_principale.h"
#include "frame/form1.h"
#include "frame/messaggi.h"
#include "frame/stato_frame.h"
#include "platform/finestre_messaggio.h"
#include "platform/gdi.h"
#include "platform/percorsi.h"
#include "view/stato_view.h"

namespace vardomix::banco_prova {

namespace {

constexpr double due_pi = 6.283185307179586;

// Format-free brightness: the mean of the three channels.
double luce(uint32_t p) { return ((p >> 16 & 255u) + (p >> 8 & 255u) + (p & 255u)) / 3.0; }

// Takes its own copy because nth_element reorders the list. With an even count it gives the upper
// of the two middle values, so 1, 2, 3, 4 gives 3.
double mediana(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// Brightness at a point between pixel centres (bilinear).
double luce_in(const ritaglio& r, double x, double y) {
  // Whole coordinates are pixel centres. floor, unlike a plain cast, also rounds down below zero:
  // x = -0.5 gives column -1 and a fraction of 0.5.
  const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
  const double fx = x - x0, fy = y - y0;
  // Neighbours outside the crop count as black, so a sample on the crop's edge is darkened and can
  // pass for ink on a light face.
  auto l = [&r](int i, int j) { return r.dentro(i, j) ? luce(r.at(i, j)) : 0.0; };
  return (l(x0, y0) * (1 - fx) + l(x0 + 1, y0) * fx) * (1 - fy) + (l(x0, y0 + 1) * (1 - fx) + l(x0 + 1, y0 + 1) * fx) * fy;
}

// How strongly a brightness stands out from the background, 0…1 (half the channel range counts
// in full).
double inchiostro(double l, double fondo) { return std::min(1.0, std::fabs(l - fondo) / 128.0); }

}  // namespace

// Takes surface coordinates, not offsets into the crop. The 0 given outside cannot be told from a
// black pixel, so callers that care test dentro first.
uint32_t ritaglio::at(int x, int y) const {
  if (!dentro(x, y)) return 0;
  return pixel[size_t(y - y0) * size_t(w) + size_t(x - x0)];
}

// The crop may hang over the surface's edge: it keeps the size asked for, and the pixels with no
// source stay 0.
ritaglio ritaglia(const Superficie& s, int x, int y, int w, int h) {
  ritaglio r{x, y, w, h, std::vector<uint32_t>(size_t(w) * size_t(h), 0)};
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      const int px = x + i, py = y + j;
      if (px >= 0 && py >= 0 && px < s.larghezza() && py < s.altezza()) r.pixel[size_t(j) * size_t(w) + size_t(i)] = s.riga(py)[px];
    }
  return r;
}

// Puts a crop back where it was taken from, for instance to undo a drawing. Parts hanging over the
// surface's edge are skipped.
void rimetti(Superficie& s, const ritaglio& r) {
  for (int j = 0; j < r.h; ++j)
    for (int i = 0; i < r.w; ++i) {
      const int px = r.x0 + i, py = r.y0 + j;
      if (px >= 0 && py >= 0 && px < s.larghezza() && py < s.altezza()) s.riga(py)[px] = r.pixel[size_t(j) * size_t(r.w) + size_t(i)];
    }
  // The rows were written directly through their pointers, so the surface is told of the change
  // once, at the end.
  s.segna_modificata();
}

// Both crops must have the same origin and size, since one index serves both and the positions
// come from the first. The centroid weighs every changed pixel alike, and the result is empty when
// none lies at r_min or beyond.
std::optional<centroide> pixel_cambiati(const ritaglio& prima, const ritaglio& dopo, double cx, double cy, double r_min) {
  centroide c;
  double sx = 0, sy = 0;
  for (int j = 0; j < prima.h; ++j)
    for (int i = 0; i < prima.w; ++i) {
      const size_t k = size_t(j) * size_t(prima.w) + size_t(i);
      if (prima.pixel[k] == dopo.pixel[k]) continue;
      const double x = prima.x0 + i, y = prima.y0 + j;
      const double r = std::hypot(x - cx, y - cy);
      // Taken before the r_min test, so the reach covers all changed pixels and not just those in
      // the centroid.
      c.r_massimo = std::max(c.r_massimo, r);
      if (r < r_min) continue;
      sx += x;
      sy += y;
      ++c.pixel;
    }
  if (c.pixel == 0) return std::nullopt;
  c.x = sx / c.pixel;
  c.y = sy / c.pixel;
  return c;
}

// The first pass finds how far the change reaches from the pivot, the second takes the centroid of
// its outer part alone, so that what changed near the pivot, such as a short tail, does not pull
// the angle. With a reach of 40 px only pixels from 18 px outwards count. Rows grow downwards, so
// angles run clockwise on the screen from 0 at the right, and the result lies between 0 and two
// pi.
std::optional<double> angolo_lancetta(const ritaglio& prima, const ritaglio& dopo, double cx, double cy) {
  const auto tutto = pixel_cambiati(prima, dopo, cx, cy);
  if (!tutto) return std::nullopt;
  const auto esterno = pixel_cambiati(prima, dopo, cx, cy, 0.45 * tutto->r_massimo);
  if (!esterno) return std::nullopt;
  double a = std::atan2(esterno->y - cy, esterno->x - cx);
  if (a < 0) a += due_pi;
  return a;
}

double differenza_angolo(double a, double b) {
  double d = std::fmod(a - b, due_pi);
  if (d > due_pi / 2) d -= due_pi;
  if (d < -due_pi / 2) d += due_pi;
  return d;
}

namespace {

// The face's own brightness: the median over the ring from radius 6 to r.
double fondo_quadrante(const ritaglio& f, double cx, double cy, double r) {
  // A median holds as long as ticks, digits and other ink cover less than half of the ring.
  std::vector<double> l;
  for (int j = 0; j < f.h; ++j)
    for (int i = 0; i < f.w; ++i) {
      const double d = std::hypot(f.x0 + i - cx, f.y0 + j - cy);
      if (d >= 6 && d <= r) l.push_back(luce(f.pixel[size_t(j) * size_t(f.w) + size_t(i)]));
    }
  return mediana(l);
}

double inchiostro_polare(const ritaglio& f, double cx, double cy, double fondo, double r, double a) {
  return inchiostro(luce_in(f, cx + r * std::cos(a), cy + r * std::sin(a)), fondo);
}

// Half the smallest angular step between neighbouring angles of a list.
double mezzo_passo(std::vector<double> angoli) {
  std::sort(angoli.begin(), angoli.end());
  // Starting from 1 caps the result at 0.5 rad, which is also what a single angle gives. The gap
  // from the last angle round to the first is not looked at.
  double minimo = 1;
  for (size_t i = 1; i < angoli.size(); ++i) minimo = std::min(minimo, angoli[i] - angoli[i - 1]);
  return minimo / 2;
}

}  // namespace

std::optional<tacca_quadrante> tacca_su_quadrante(const ritaglio& faccia, double cx, double cy, double r_faccia,
                                                  const std::vector<double>& angoli_tacche, double atteso) {
  if (angoli_tacche.size() < 2) return std::nullopt;
  const double fondo = fondo_quadrante(faccia, cx, cy, r_faccia);
  const double meta = mezzo_passo(angoli_tacche);
  // Each radius is scored by the mean ink at the tick angles less the mean ink halfway between
  // them. A plain circle inks both alike and scores about 0, while a ring of separate ticks scores
  // towards 1.
  double migliore = 0, raggio = 0;
  for (double r = 6; r <= r_faccia; r += 0.5) {
    double su = 0, tra = 0;
    for (double a : angoli_tacche) {
      su += inchiostro_polare(faccia, cx, cy, fondo, r, a);
      tra += inchiostro_polare(faccia, cx, cy, fondo, r, a + meta);
    }
    const double punteggio = (su - tra) / double(angoli_tacche.size());
    if (punteggio > migliore) migliore = punteggio, raggio = r;
  }
  if (migliore < 0.3) return std::nullopt;  // no ring of ticks on this face
  // The tick: the ink of the chosen ring, a pixel either side, within half a step of `atteso`.
  double peso = 0, somma = 0;
  for (double dr = -1; dr <= 1; dr += 0.5)
    for (double da = -meta * 0.9; da <= meta * 0.9; da += 0.002) {
      const double k = inchiostro_polare(faccia, cx, cy, fondo, raggio + dr, atteso + da);
      if (k < 0.2) continue;
      peso += k;
      somma += k * da;
    }
  if (peso <= 0) return std::nullopt;
  // The mean is taken over offsets from the expected angle, so a tick lying across the zero angle
  // needs no special care. The result stays near atteso and is not brought into a 0 to two pi
  // range.
  return tacca_quadrante{atteso + somma / peso, raggio};
}

std::optional<double> numero_su_quadrante(const ritaglio& faccia, double cx, double cy, double r_tacche,
                                          const std::vector<double>& angoli_numeri, double atteso, double r_mozzo) {
  const double fondo = fondo_quadrante(faccia, cx, cy, r_tacche);
  // The numbers' ring: inside the ticks by at least 3 px, where the numbered angles carry the
  // most ink in a disc of 2 px.
  auto disco = [&](double r, double a) {
    // The disc holds 13 samples, so one number adds at most 13 to a ring's score.
    const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
    double k = 0;
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx)
        if (dx * dx + dy * dy <= 4) k += inchiostro(luce_in(faccia, x + dx, y + dy), fondo);
    return k;
  };
  double migliore = 0, raggio = 0;
  for (double r = std::max(7.0, r_mozzo + 4.5); r <= r_tacche - 3; r += 0.5) {
    double k = 0;
    for (double a : angoli_numeri) k += disco(r, a);
    if (k > migliore) migliore = k, raggio = r;
  }
  // Also reached when hub and ticks leave no room for a ring, as the loop then never runs.
  if (raggio == 0) return std::nullopt;
  // The number's ink: the pixels within 5 px of its ring, and within half a number step (at
  // most 0.5 rad) of `atteso`.
  const double meta = angoli_numeri.size() > 1 ? std::min(0.5, mezzo_passo(angoli_numeri)) : 0.5;
  double peso = 0, sx = 0, sy = 0;
  for (int j = 0; j < faccia.h; ++j)
    for (int i = 0; i < faccia.w; ++i) {
      const double x = faccia.x0 + i, y = faccia.y0 + j;
      const double r = std::hypot(x - cx, y - cy);
      // Besides the band round the ring, this keeps out the ink of the ticks and of the hub.
      if (std::fabs(r - raggio) > 5 || r > r_tacche - 2 || r < r_mozzo + 2) continue;
      if (std::fabs(differenza_angolo(std::atan2(y - cy, x - cx), atteso)) > meta) continue;
      const double k = inchiostro(luce(faccia.pixel[size_t(j) * size_t(faccia.w) + size_t(i)]), fondo);
      if (k < 0.3) continue;
      peso += k, sx += k * x, sy += k * y;
    }
  if (peso < 3) return std::nullopt;  // no number there
  // The angle of the ink's centroid lies between minus pi and pi, unlike that of angolo_lancetta,
  // so compare the two through differenza_angolo.
  return std::atan2(sy / peso - cy, sx / peso - cx);
}

namespace {

// The brightness of the face region's background: the median of the rectangle.
double fondo_rettangolo(const ritaglio& f, int x_da, int x_a, int y_da, int y_a) {
  std::vector<double> l;
  for (int y = y_da; y < y_a; ++y)
    for (int x = x_da; x < x_a; ++x)
      if (f.dentro(x, y)) l.push_back(luce(f.at(x, y)));
  return mediana(l);
}

double mezzo_passo_righe(std::vector<double> righe) {
  std::sort(righe.begin(), righe.end());
  // With fewer than two rows the result is huge, so callers check the count first.
  double minimo = 1e9;
  for (size_t i = 1; i < righe.size(); ++i) minimo = std::min(minimo, righe[i] - righe[i - 1]);
  return minimo / 2;
}

// The centroid row of the ink in columns x_da…x_a − 1 within `meta` rows of `atteso`.
std::optional<double> riga_inchiostro(const ritaglio& f, int x_da, int x_a, double atteso, double meta, double soglia) {
  // The window is rounded outwards for the background, and the loop then drops rows beyond meta.
  // For atteso 20 and meta 3.5 the median covers rows 16 to 24, the centroid rows 17 to 23.
  const int y_da = int(std::floor(atteso - meta)), y_a = int(std::ceil(atteso + meta)) + 1;
  const double fondo = fondo_rettangolo(f, x_da, x_a, y_da, y_a);
  double peso = 0, somma = 0;
  for (int y = y_da; y < y_a; ++y) {
    if (std::fabs(y - atteso) > meta) continue;
    for (int x = x_da; x < x_a; ++x) {
      if (!f.dentro(x, y)) continue;
      const double k = inchiostro(luce(f.at(x, y)), fondo);
      if (k < soglia) continue;
      peso += k;
      somma += k * y;
    }
  }
  if (peso < 1) return std::nullopt;
  return somma / peso;
}

}  // namespace

// The strip's counterpart of the dial search: columns take the place of radii. It needs at least
// two tick rows and at least one column.
std::optional<tacca_striscia> tacca_su_striscia(const ritaglio& faccia, int x_da, int x_a,
                                                const std::vector<double>& righe_tacche, double atteso) {
  if (righe_tacche.size() < 2) return std::nullopt;
  const double meta = mezzo_passo_righe(righe_tacche);
  const int y_da = faccia.y0, y_a = faccia.y0 + faccia.h;
  std::vector<double> punteggi;
  for (int x = x_da; x < x_a; ++x) {
    // Each column has its own background, so a change of shade from column to column is not taken
    // for ink.
    const double fondo = fondo_rettangolo(faccia, x, x + 1, y_da, y_a);
    double su = 0, tra = 0;
    for (double r : righe_tacche) {
      // A tick covers the two rows about its centre.
      su += inchiostro(luce_in(faccia, x, r), fondo);
      tra += inchiostro(luce_in(faccia, x, r + meta), fondo);
    }
    punteggi.push_back((su - tra) / double(righe_tacche.size()));
  }
  const double massimo = *std::max_element(punteggi.begin(), punteggi.end());
  if (massimo < 0.3) return std::nullopt;
  // The run of columns round the best one that score at least half of it.
  const int migliore = int(std::max_element(punteggi.begin(), punteggi.end()) - punteggi.begin());
  // Scores 0.1, 0.5, 0.8, 0.3 have a best of 0.8 and a limit of 0.4, so the run is the second and
  // third columns. colonna_a is one past the last.
  int da = migliore, a = migliore;
  while (da > 0 && punteggi[size_t(da - 1)] >= massimo / 2) --da;
  while (a + 1 < int(punteggi.size()) && punteggi[size_t(a + 1)] >= massimo / 2) ++a;
  tacca_striscia t;
  t.colonna_da = x_da + da;
  t.colonna_a = x_da + a + 1;
  const auto riga = riga_inchiostro(faccia, t.colonna_da, t.colonna_a, atteso, meta * 0.9, 0.3);
  if (!riga) return std::nullopt;
  t.riga = *riga;
  return t;
}

std::optional<double> numero_su_striscia(const ritaglio& faccia, const tacca_striscia& tacche,
                                         const std::vector<double>& righe_numeri, double atteso) {
  // A number's digits are about 5 rows high: its ink lies within 3.5 rows of its centre.
  const double meta = righe_numeri.size() > 1 ? std::min(3.5, mezzo_passo_righe(righe_numeri)) : 3.5;
  // Searches eleven columns to the right of the ticks, leaving one column free so that their edge
  // is not read as a digit.
  return riga_inchiostro(faccia, tacche.colonna_a + 1, tacche.colonna_a + 12, atteso, meta, 0.3);
}

// The hook keeps a reference to fatali, so the list must outlive the window's use up to
// chiudi_finestra, which removes the hook.
void apri_finestra(const std::string& cartella, std::vector<std::string>& fatali) {
  imposta_risposta_finestre([](const std::string&, int stile, const std::string&) { return risposta_predefinita(stile); });
  collega_form1();
  sistema_finestre();
  percorso_programma = cartella;
  altezza_scena = 287;
  scostamento_vista = 0;
  layout_banco_completo = -1;
  banco_presente = 0;
  fatali.clear();
  gancio_errore_fatale = [&fatali](const std::string& t) { fatali.push_back(t); };
}

void chiudi_finestra() {
  Form1.Picture_comandi.Visible(false);
  gancio_errore_fatale = nullptr;
  imposta_risposta_finestre(nullptr);
}

// Does nothing unless the environment variable names a folder, so ordinary runs write no pictures.
void foto_se_richiesta(const Superficie& s, const std::string& nome) {
  const char* cartella = std::getenv("VARDOMIX_FOTO_BANCO");
  if (cartella == nullptr || *cartella == 0) return;
  s.salva_bmp(std::string(cartella) + "/" + nome + ".bmp");
}

// Rewrites both files in place, so a second call on the same files shifts the desk again. Use it
// on a copy of the program folder.
bool sposta_banco(const std::string& desk_bmp, const std::string& layout, int margine,
                  const std::function<bool(const std::string& nome)>& del_pannello) {
  Superficie banco;
  if (!banco.carica_bmp(desk_bmp)) return false;
  Superficie grande(banco.larghezza() + 2 * margine, banco.altezza() + 2 * margine);
  // fuori_area takes this same colour to mean that nothing was drawn there.
  grande.riempi(colore_margine);
  for (int y = 0; y < banco.altezza(); ++y)
    std::copy(banco.riga(y), banco.riga(y) + banco.larghezza(), grande.riga(y + margine) + margine);
  if (!grande.salva_bmp(desk_bmp)) return false;

  // Records "name",x,y; the window's horizontal offset ("finestra esterna") moves too, so that
  // the view's strip is cut where the opening now is.
  std::ifstream in(layout, std::ios::binary);
  if (!in) return false;
  std::stringstream tutto;
  tutto << in.rdbuf();
  // Closed here because the same path is opened for writing below.
  in.close();
  std::string uscita, riga;
  std::istringstream righe(tutto.str());
  while (std::getline(righe, riga)) {
    // The stream is binary, so getline leaves the carriage return on. It is removed here and put
    // back when the record is written.
    if (!riga.empty() && riga.back() == '\r') riga.pop_back();
    if (riga.empty()) continue;
    // Searching from the last quote lets a name contain commas.
    const size_t fine_nome = riga.rfind('"');
    const size_t virgola = riga.find(',', fine_nome);
    const size_t virgola2 = riga.find(',', virgola + 1);
    if (fine_nome == std::string::npos || virgola == std::string::npos || virgola2 == std::string::npos) return false;
    const std::string nome = riga.substr(1, fine_nome - 1);
    int x = std::stoi(riga.substr(virgola + 1, virgola2 - virgola - 1));
    int y = std::stoi(riga.substr(virgola2 + 1));
    // With a margin of 40 a record at 100,50 moves to 140,90. Records of the panel, and those at
    // 0,0, keep their place.
    if (!del_pannello(nome) && !(x == 0 && y == 0)) x += margine, y += margine;
    uscita += riga.substr(0, virgola) + "," + std::to_string(x) + "," + std::to_string(y) + "\r\n";
  }
  std::ofstream out(layout, std::ios::binary | std::ios::trunc);
  out << uscita;
  return bool(out);
}

// Lists at most `quanti` pixels, in coordinates of the enlarged surface, where the area itself
// starts at margine,margine. An empty list means that no pixel outside differs from the margin
// colour, provided quanti is above 0.
std::vector<std::string> fuori_area(const Superficie& s, int margine, int w, int h, int quanti) {
  std::vector<std::string> fuori;
  // GetPixel wants a non-const surface; the pixels are only read here.
  Superficie& superficie = const_cast<Superficie&>(s);
  for (int y = 0; y < s.altezza(); ++y)
    for (int x = 0; x < s.larghezza(); ++x) {
      if (x >= margine && x < margine + w && y >= margine && y < margine + h) continue;
      if (GetPixel(&superficie, x, y) == colore_margine) continue;
      if (int(fuori.size()) < quanti) fuori.push_back(std::to_string(x) + "," + std::to_string(y));
    }
  return fuori;
}

}  // namespace vardomix::banco_prova
