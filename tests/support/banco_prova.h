#pragma once
// Reading a desk as a driver does, from its pixels: where a needle or a bar was drawn (the
// pixels a painter changed), where a dial face has its tick and its number for a value, where
// an edgewise meter's face has them; and the desk drawn with a margin round it, to see whether
// anything is drawn outside the window's drawing area.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/superficie.h"

namespace vardomix::banco_prova {

// A copy of a rectangle of a surface (pixels outside the surface read as 0).
struct ritaglio {
  int x0 = 0, y0 = 0, w = 0, h = 0;
  std::vector<uint32_t> pixel;
  uint32_t at(int x, int y) const;  // surface coordinates
  bool dentro(int x, int y) const { return x >= x0 && y >= y0 && x < x0 + w && y < y0 + h; }
};
ritaglio ritaglia(const Superficie& s, int x, int y, int w, int h);
// Puts a copy back where it was taken.
void rimetti(Superficie& s, const ritaglio& r);

// The centroid of the pixels that differ between two copies of the same rectangle, taking only
// those at least r_min from (cx, cy); nullopt when none differ there. x, y are pixel indices
// (a pixel's centre is its index, as the painters place their points).
struct centroide {
  double x = 0, y = 0;
  int pixel = 0;
  double r_massimo = 0;  // the farthest changed pixel from the centre
};
std::optional<centroide> pixel_cambiati(const ritaglio& prima, const ritaglio& dopo, double cx, double cy,
                                        double r_min = 0);
// The angle of a needle drawn about (cx, cy) (screen radians in 0…2π, clockwise from the
// right): the centroid of its changed pixels in the outer 55 % of its length.
std::optional<double> angolo_lancetta(const ritaglio& prima, const ritaglio& dopo, double cx, double cy);

// A dial face's tick: the face read on the ring where the ticks at `angoli_tacche` stand out
// most from the face between them (the ring is searched from radius 6 to r_faccia); at that
// ring, the angle of the tick nearest `atteso` (the centroid of its ink within half a tick
// step). Angles in radians, any turn.
struct tacca_quadrante {
  double angolo = 0;
  double raggio = 0;
};
std::optional<tacca_quadrante> tacca_su_quadrante(const ritaglio& faccia, double cx, double cy, double r_faccia,
                                                  const std::vector<double>& angoli_tacche, double atteso);
// The angle of the number nearest `atteso` inside the tick ring (`r_tacche`): the centroid of
// its ink, on the ring where the numbers at `angoli_numeri` show the most ink, outside the hub
// (the cap on the pivot, `r_mozzo` px, and its soft edge) whose ink is no number's.
std::optional<double> numero_su_quadrante(const ritaglio& faccia, double cx, double cy, double r_tacche,
                                          const std::vector<double>& angoli_numeri, double atteso,
                                          double r_mozzo = 0);

// An edgewise meter's face, columns x_da ≤ x < x_a (surface coordinates): the columns where
// the ticks at `righe_tacche` (rows, surface coordinates, a tick's centre) stand out most; the
// centroid row of the tick nearest `atteso`, and of the ink of its number in the 11 columns
// right of the ticks. Rows are pixel indices.
struct tacca_striscia {
  double riga = 0;
  int colonna_da = 0, colonna_a = 0;  // the tick columns found
};
std::optional<tacca_striscia> tacca_su_striscia(const ritaglio& faccia, int x_da, int x_a,
                                                const std::vector<double>& righe_tacche, double atteso);
std::optional<double> numero_su_striscia(const ritaglio& faccia, const tacca_striscia& tacche,
                                         const std::vector<double>& righe_numeri, double atteso);

// The main window as a desk test needs it: message boxes answered, the window laid out, the
// program folder at `cartella`, the view 287 px high and not offset, the desk layout for the
// screen, and the fatal reports collected into `fatali` instead of ending the program; and the
// hooks taken back.
void apri_finestra(const std::string& cartella, std::vector<std::string>& fatali);
void chiudi_finestra();

// The angle difference a − b brought into −π…π.
double differenza_angolo(double a, double b);

// Writes the surface as "<nome>.bmp" into the folder named by VARDOMIX_FOTO_BANCO, when it is
// set: the pictures to look at while changing a desk.
void foto_se_richiesta(const Superficie& s, const std::string& nome);

// The desk drawn with a margin: a copy of a desk picture laid `margine` pixels right of and
// below the top-left corner of a larger picture in one colour that no desk uses, and of the cab
// layout file with every desk position moved by the same margin (the panel's positions, in
// panel pixels, named by `del_pannello`, stay). Written over the originals in the program
// folder copy at `cartella` (native paths).
inline constexpr uint32_t colore_margine = 0x00FE01FDu;  // R 253, G 1, B 254
bool sposta_banco(const std::string& desk_bmp, const std::string& layout, int margine,
                  const std::function<bool(const std::string& nome)>& del_pannello);
// The pixels outside the drawing area (margine, margine)…(margine + w, margine + h) that are no
// longer the margin's colour: each as "x,y" (surface coordinates), at most `quanti`.
std::vector<std::string> fuori_area(const Superficie& s, int margine, int w, int h, int quanti = 10);

}  // namespace vardomix::banco_prova
