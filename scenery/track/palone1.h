#pragma once
// The drawing parts of a type-1 catenary pole: mast sections, cantilever bar, inclined stay,
// the insulator at the cantilever's top, the registration arm with its steady arm and
// insulator, the signal support and the far-pole sketch. The callers compute every position
// and size (px) from a projected reference point; the parts only draw on the scene canvas,
// in the pole colours faded by distanza_oggetto.
//
// Apart from palone1_sostegno_segnali, a part draws nothing where no type-1 pole stands
// (tipo_palone not 1); most also skip inside a junction span and while an overpass is drawn
// (see each part).
#include <cstdint>

namespace vardomix {

// One mast section from row y down h px, with up to two inner shading bands (all skip rules).
void palone1_barra_verticale(int32_t x, double y, int32_t w, double h);
// The cantilever bar (all skip rules).
void palone1_barra_orizzontale(double x, double y, double l, double h);
// The inclined stay, heavier from 30 and 70 px of length (all skip rules).
void palone1_linea_inclinata(double x, double y, double l, double h);
// The insulator at the cantilever's top: nothing below 6.5 px per metre, a pair of blocks up
// to 18, three discs from 18 (skips under an overpass and where the type is not 1).
void palone1_isolatore_alto(int32_t x, int32_t y, double W);
// Registration arm, steady arm and arm insulator from (x, y), direction d = ±1 (skips only
// where the type is not 1; under an overpass it takes the overpass colour and a bracket).
void palone1_poligolazione(double x, double y, double W, double d);
// A signal support mast (always drawn).
void palone1_sostegno_segnali(int32_t x, double y, int32_t w, double h);
// A far pole: one line, or two when l2 + h2 is not 0.
void palone1_palone_lontano(double x1, double y1, double l1, double h1, double x2, double y2, double l2, double h2);
// The right far pole: stores its two lines as points 0…3 of punti_poligono, draws nothing.
void palone1_palone_lontanoa(double x1, double y1, double l1, double h1, double x2, double y2, double l2, double h2);
// The left far pole: stores points 4…7 and draws all four lines on double track or in a
// station's outer wire zone, only its own two otherwise.
void palone1_palone_lontanob(double x1, double y1, double l1, double h1, double x2, double y2, double l2, double h2);

}  // namespace vardomix
