#pragma once
// Near ends of the station contact wires: where, across the line, the wires of the entry and
// exit zones of a station end above the train, by the curve class of the line at the pole
// section next to the train (test_curva). Values in metres, positive to the right.
//
// The one-value tables give a correction the caller adds to a base offset. The others give,
// in order: the term subtracted from the near-end stagger of the third wire, the near end of
// the first wire, the near end of the fourth wire and (two-track layout only) the near end of
// the second wire.
#include <cstddef>
#include <cstdint>

namespace vardomix {

// Column of a curve class: 0 for the classes above 20 (23, 30, 37), then 16, 8, 3, 2, 1, 0,
// −1, −2, −3, −8, −16, and 12 ("other") for every other value, −23, −30 and −37 included.
size_t colonna_classe_curva(int32_t classe);

double fn301(int32_t classe);
double fn401(int32_t classe);
double fn302(int32_t classe);
double fn402(int32_t classe);
void fnvdingressob1(int32_t classe, double& primo, double& secondo, double& terzo, double& quarto);
void fnvdingressob2(int32_t classe, double& primo, double& secondo, double& terzo, double& quarto);
void fnvdingresso2b1(int32_t classe, double& primo, double& secondo, double& terzo, double& quarto);
void fnvdingresso2b2(int32_t classe, double& primo, double& secondo, double& terzo, double& quarto);
void fnvdstb1(int32_t classe, double& primo, double& secondo, double& terzo, double& quarto);
void fnvdstb2(int32_t classe, double& primo, double& secondo, double& terzo, double& quarto);
void fnvdingresso_23_b1(int32_t classe, double& primo, double& secondo, double& terzo);
void fnvdingresso_23_b2(int32_t classe, double& primo, double& secondo, double& terzo);
void fnvdingresso_23_2b1(int32_t classe, double& primo, double& secondo, double& terzo);
void fnvdst_23_b1(int32_t classe, double& primo, double& secondo, double& terzo);
void fnvdst_23_b2(int32_t classe, double& primo, double& secondo, double& terzo);
void fnvdingresso_2360_b1(int32_t classe, double& primo, double& secondo, double& terzo);
void fnvdingresso_2360_b2(int32_t classe, double& primo, double& secondo, double& terzo);
void fnvdingresso_2360_2b1(int32_t classe, double& primo, double& secondo, double& terzo);
void fnvduscita_2360_b1(int32_t classe, double& primo, double& secondo, double& terzo);

}  // namespace vardomix
