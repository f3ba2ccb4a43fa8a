#include "scenery/track/palone1.h"

namespace vardomix {

// Minimal bodies until the catenary is built: the pole parts draw nothing.
void palone1_barra_verticale(int32_t, double, int32_t, double) {}
void palone1_barra_orizzontale(double, double, double, double) {}
void palone1_linea_inclinata(double, double, double, double) {}
void palone1_isolatore_alto(int32_t, int32_t, double) {}
void palone1_poligolazione(double, double, double, double) {}
void palone1_palone_lontanoa(double, double, double, double, double, double, double, double) {}
void palone1_palone_lontanob(double, double, double, double, double, double, double, double) {}

}  // namespace vardomix
