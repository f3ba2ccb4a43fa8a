#include "scenery/stations/fili_stazioni.h"

namespace vardomix {

// Until the tables by curve class are in, every class reads the straight-track values: the
// train's wire on its stagger, the second wire 3.5 m to its right, the station-track wire
// 7.8 m to its left.
namespace {
void rettilineo(double& u1, double& u2, double& u3, double& u4) {
  u1 = 0;
  u2 = 3.5;
  u3 = -7.8;
  u4 = 0;
}
}  // namespace

void fnvdst_23_b1(int32_t, double& u1, double& u2, double& u3, double& u4) { rettilineo(u1, u2, u3, u4); }
void fnvdst_23_b2(int32_t, double& u1, double& u2, double& u3, double& u4) { rettilineo(u1, u2, u3, u4); }
void fnvdingresso_23_b1(int32_t, double& u1, double& u2, double& u3, double& u4) { rettilineo(u1, u2, u3, u4); }
void fnvdingresso_23_b2(int32_t, double& u1, double& u2, double& u3, double& u4) { rettilineo(u1, u2, u3, u4); }
void fnvdingresso_23_2b1(int32_t, double& u1, double& u2, double& u3, double& u4) { rettilineo(u1, u2, u3, u4); }
void fnvdingresso_2360_b1(int32_t, double& u1, double& u2, double& u3, double& u4) { rettilineo(u1, u2, u3, u4); }
void fnvdingresso_2360_b2(int32_t, double& u1, double& u2, double& u3, double& u4) { rettilineo(u1, u2, u3, u4); }
void fnvdingresso_2360_2b1(int32_t, double& u1, double& u2, double& u3, double& u4) { rettilineo(u1, u2, u3, u4); }
void fnvduscita_2360_b1(int32_t, double& u1, double& u2, double& u3, double& u4) { rettilineo(u1, u2, u3, u4); }
double fn301(int32_t) { return 0; }
double fn302(int32_t) { return 0; }

}  // namespace vardomix
