#pragma once
// Offsets of the contact wires next to the train at the heads and inside the stations, by the
// curve class of the last pole (0, ±1, ±2, ±3, ±8, ±16, other classes below 21, 21 and above):
// each table writes the near offsets (m) of the span ending at the eye.
#include <cstdint>

namespace vardomix {

// primo: the term taken off the stagger of the train's wire; secondo, terzo: near lateral
// offsets of the second and of the station-track wire.
void fnvdst_23_b1(int32_t classe, double& primo, double& secondo, double& terzo);
void fnvdst_23_b2(int32_t classe, double& primo, double& secondo, double& terzo);
void fnvdingresso_23_b1(int32_t classe, double& primo, double& secondo, double& terzo);
void fnvdingresso_23_b2(int32_t classe, double& primo, double& secondo, double& terzo);
void fnvdingresso_23_2b1(int32_t classe, double& primo, double& secondo, double& terzo);
void fnvdingresso_2360_b1(int32_t classe, double& primo, double& secondo, double& terzo);
void fnvdingresso_2360_b2(int32_t classe, double& primo, double& secondo, double& terzo);
void fnvdingresso_2360_2b1(int32_t classe, double& primo, double& secondo, double& terzo);
void fnvduscita_2360_b1(int32_t classe, double& primo, double& secondo, double& terzo);
// Curve terms of the exit-side wire of the two-track stations.
double fn301(int32_t classe);
double fn302(int32_t classe);

}  // namespace vardomix
