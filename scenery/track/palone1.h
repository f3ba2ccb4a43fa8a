#pragma once
// Parts of the type-1 catenary pole, placed in pixels from a projected reference point.
#include <cstdint>

namespace vardomix {

void palone1_barra_verticale(int32_t x, double y, int32_t w, double h);
void palone1_barra_orizzontale(double x, double y, double l, double h);
void palone1_linea_inclinata(double x, double y, double l, double h);
void palone1_isolatore_alto(int32_t x, int32_t y, double W);
void palone1_poligolazione(double x, double y, double W, double d);
void palone1_palone_lontanoa(double x1, double y1, double l1, double h1, double x2, double y2, double l2, double h2);
void palone1_palone_lontanob(double x1, double y1, double l1, double h1, double x2, double y2, double l2, double h2);

}  // namespace vardomix
