#pragma once
// Points and rail-joint sounds. The object table ahead of the train marks points (code 50),
// the start of rail-joint sections (51) and wheel-squeal zones (52); the marks are queued as
// the train approaches and played, from one recording per speed band, when it reaches them.
// Below a section's own speed limit a joint sounds instead as single clicks, one per
// wheelset, each quieter and lower than the one before.
#include <array>
#include <cstdint>
#include <string>

#include "sound/suoni_precaricati.h"

namespace vardomix {

// Speed band of |v| (m/s): the first of 225, 185, 150, 120, 95, 75, 60, 45, 35, 25, 20, 15,
// 10 km/h that the speed strictly exceeds, 5 when none.
inline constexpr std::array<int32_t, 14> e444r_bande_velocita{225, 185, 150, 120, 95, 75, 60, 45, 35, 25, 20, 15, 10, 5};
int32_t e444r_banda_velocita(double velocita);

// The band file names below the program folder ("\444r\suoni\…"): points, joint section,
// single joint click (band 0).
std::string e444r_file_scambi(int32_t numero, int32_t banda);
std::string e444r_file_giunzioni(int32_t numero, int32_t banda);

// At the vehicle's sound load: loads ahead the points recordings (buffer_scambi) and the
// rail-joint ones (buffer_giunzioni_1 and _2, with the single click of band 0) of every number
// the line's object table gives those marks, in every speed band, from the vehicle's file
// families, and the line's own running noises and squeals; the E.646, the TAF and the ALe 642
// call it with theirs.
void precarica_suoni_scambi_giunzioni(file_suono_numerato scambi, file_suono_numerato giunzioni);

// Scans the cell the train enters, queues its marks, plays the points that fell due and
// keeps their volume following the speed; drops marks the train has backed away from.
void e444r_suoni_scambi();
// Plays the two rail-joint slots (band recording or single clicks), then the wheel squeal.
void e444r_suoni_giunzioni();

}  // namespace vardomix
