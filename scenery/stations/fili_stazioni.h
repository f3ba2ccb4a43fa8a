#pragma once
// Near-end positions of the station contact wires in the entry and exit zones, by the curve
// class of the line at the pole section next to the train.
#include <cstdint>

namespace vardomix {

// One correction each, added by the caller to a base offset (m).
double fn301(int32_t& c);
double fn401(int32_t& c);
double fn302(int32_t& c);
double fn402(int32_t& c);
// Layout 24: four near ends (m).
void fnvdingressob1(int32_t& c, double& a, double& b, double& d, double& e);
void fnvdingressob2(int32_t& c, double& a, double& b, double& d, double& e);
void fnvdingresso2b1(int32_t& c, double& a, double& b, double& d, double& e);
void fnvdingresso2b2(int32_t& c, double& a, double& b, double& d, double& e);
void fnvdstb1(int32_t& c, double& a, double& b, double& d, double& e);
void fnvdstb2(int32_t& c, double& a, double& b, double& d, double& e);
// Layout 23: three near ends (m).
void fnvdingresso_23_b1(int32_t& c, double& a, double& b, double& d);
void fnvdingresso_23_b2(int32_t& c, double& a, double& b, double& d);
void fnvdingresso_23_2b1(int32_t& c, double& a, double& b, double& d);
void fnvdst_23_b1(int32_t& c, double& a, double& b, double& d);
void fnvdst_23_b2(int32_t& c, double& a, double& b, double& d);

}  // namespace vardomix
