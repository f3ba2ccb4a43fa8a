#pragma once
// Points and rail-joint sounds of the E.444R, from its own recordings (the routine all
// vehicles share is vehicles/comune/suoni_binario.h).
#include <cstdint>
#include <string>

namespace vardomix {

// The band file names below the program folder ("\444r\suoni\…"): points, joint section,
// single joint click (band 0).
std::string e444r_file_scambi(int32_t numero, int32_t banda);
std::string e444r_file_giunzioni(int32_t numero, int32_t banda);

// Scans the cell the train enters, queues its marks, plays the points that fell due and
// keeps their volume following the speed; drops marks the train has backed away from.
void e444r_suoni_scambi();
// Plays the two rail-joint slots (band recording or single clicks), then the wheel squeal.
void e444r_suoni_giunzioni();

}  // namespace vardomix
