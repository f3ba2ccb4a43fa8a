#include "scenery/stations/fili_stazioni.h"

namespace vardomix {

// Until the tables by curve class are in, every class reads the straight-track values: the
// train's wire on its stagger, the second wire 3.5 m to its right, the station-track wire
// 7.8 m to its left.
namespace {
void rettilineo(double& primo, double& secondo, double& terzo) {
  primo = 0;
  secondo = 3.5;
  terzo = -7.8;
}
}  // namespace

void fnvdst_23_b1(int32_t, double& primo, double& secondo, double& terzo) { rettilineo(primo, secondo, terzo); }
void fnvdst_23_b2(int32_t, double& primo, double& secondo, double& terzo) { rettilineo(primo, secondo, terzo); }
void fnvdingresso_23_b1(int32_t, double& primo, double& secondo, double& terzo) { rettilineo(primo, secondo, terzo); }
void fnvdingresso_23_b2(int32_t, double& primo, double& secondo, double& terzo) { rettilineo(primo, secondo, terzo); }
void fnvdingresso_23_2b1(int32_t, double& primo, double& secondo, double& terzo) { rettilineo(primo, secondo, terzo); }
void fnvdingresso_2360_b1(int32_t, double& primo, double& secondo, double& terzo) { rettilineo(primo, secondo, terzo); }
void fnvdingresso_2360_b2(int32_t, double& primo, double& secondo, double& terzo) { rettilineo(primo, secondo, terzo); }
void fnvdingresso_2360_2b1(int32_t, double& primo, double& secondo, double& terzo) { rettilineo(primo, secondo, terzo); }
void fnvduscita_2360_b1(int32_t, double& primo, double& secondo, double& terzo) { rettilineo(primo, secondo, terzo); }
double fn301(int32_t) { return 0; }
double fn302(int32_t) { return 0; }

}  // namespace vardomix
