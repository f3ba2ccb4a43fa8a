#pragma once
// Overpasses: structures spanning the track, seen from the cab as a rectangular opening the
// train runs into. A plain object 88 covers the 50 m before its section; a long overpass runs
// from an object 88 whose parameter byte is 1 (p1 its length) to one whose fourth parameter is
// 1 (p1 its length, p1 mod 50 its end inside the section). The drawing works out the extent,
// publishes it to the catenary, poles, rain and sounds, draws the opening and the inside band
// by band with the ground under it darkened and fogged, and at the entrance of a long overpass
// its portal with embankments, railing and, when p3 is 2, a row of poles on top.
#include <array>
#include <cstdint>

#include "platform/gdi.h"

namespace vardomix {

// The overpass (object 88) of that slot.
void disegna_cavalcavia(int32_t s, int32_t slot);

// Darkens one canvas row (r − 1 from the top; rows outside 0…377 are left alone) from
// point 0's x to x_fine − 2 by the factor 1 − scurimento, then fogs it by the open-air
// distance of metre m. Point 0's x and x_fine are limited to 0…599 in place.
void cavalcavia_sfuma(int32_t r, std::array<POINTAPI, 5000>& punti, int32_t& x_fine, double scurimento,
                      int32_t m);

}  // namespace vardomix
