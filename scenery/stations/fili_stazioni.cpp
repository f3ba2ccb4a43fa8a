#include "scenery/stations/fili_stazioni.h"

namespace vardomix {

// Straight-track placeholders until the tables are filled in: every near end at 0.
double fn301(int32_t&) { return 0; }
double fn401(int32_t&) { return 0; }
double fn302(int32_t&) { return 0; }
double fn402(int32_t&) { return 0; }
void fnvdingressob1(int32_t&, double& a, double& b, double& d, double& e) { a = b = d = e = 0; }
void fnvdingressob2(int32_t&, double& a, double& b, double& d, double& e) { a = b = d = e = 0; }
void fnvdingresso2b1(int32_t&, double& a, double& b, double& d, double& e) { a = b = d = e = 0; }
void fnvdingresso2b2(int32_t&, double& a, double& b, double& d, double& e) { a = b = d = e = 0; }
void fnvdstb1(int32_t&, double& a, double& b, double& d, double& e) { a = b = d = e = 0; }
void fnvdstb2(int32_t&, double& a, double& b, double& d, double& e) { a = b = d = e = 0; }
void fnvdingresso_23_b1(int32_t&, double& a, double& b, double& d) { a = b = d = 0; }
void fnvdingresso_23_b2(int32_t&, double& a, double& b, double& d) { a = b = d = 0; }
void fnvdingresso_23_2b1(int32_t&, double& a, double& b, double& d) { a = b = d = 0; }
void fnvdst_23_b1(int32_t&, double& a, double& b, double& d) { a = b = d = 0; }
void fnvdst_23_b2(int32_t&, double& a, double& b, double& d) { a = b = d = 0; }

}  // namespace vardomix
