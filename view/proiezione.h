#pragma once
// Camera and projection: every element of the view ahead is placed on the scene canvas by one
// perspective projection from the flat world plane, the eye 3 m above the rail. The results
// are left in the shared projection variables of stato_view.h (proiezione_x, proiezione_y,
// proiezione_larghezza, proiezione_altezza, ...), valid until the next projection.
#include <cstdint>

#include "scenario/tipi_scenario.h"

namespace vardomix {

// The route point of metre i; a metre outside the route reads the nearest end point (an
// empty route reads the origin), so a drawer can never read outside the table.
const tipo_punto& punto_linea_vista(int64_t i);
// Point k of the diverging track of junction n (0…4), clamped likewise.
const tipo_punto& punto_bivio_vista(int32_t n, int64_t k);

// The point of metre i at lateral offset q (m, positive to the right) and height h (m), and a
// second point at offset q + w and height h − 1.
void proietta_punto(int32_t i, double q, double h, int32_t w);
// The same for junction track n of bivi, i being a line metre.
void proietta_punto_bivio(int32_t i, double q, double h, int32_t w, int32_t n);
// Cheap form for horizontal bands: only the vertical results are meaningful.
void proietta_punto_rapido(int32_t i, double q, double h, int32_t w);
// The free world point (x, y) at height h: normalised screen coordinates into xx and yy; the
// caller turns them into pixels.
void trasforma_coordinate(double& xx, double& yy, double x, double y, double h);
// As trasforma_coordinate with the small-angle horizontal formula.
void trasforma_coordinate2(double& xx, double& yy, double x, double y, double h);
// Intersection of the line through (x1, y1), (x2, y2) with the line through (x3, y3), (x4, y4).
void intersezione_rette(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                        double& x, double& y);
// Lateral offset (m) of the station element of track group 1…5 of the current station;
// −10 when the group has nothing.
double calcola_distanza_laterale_stazione(int32_t gruppo);

}  // namespace vardomix
