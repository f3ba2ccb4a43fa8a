#pragma once
// The kilometre post: a low post with four blue bands carrying the kilometre number as
// stacked digits (units at the bottom); in a tunnel a plate on the wall without bands.
#include <cstdint>
#include <string>

namespace vardomix {

// The post of the walk metre i (the post stands 48 m before it) on the right (lato = 1, only
// on double track) or on the left (any other value), for the chainage progressiva_corrente.
void disegna_cippo(int32_t& i, int32_t& lato);
// The digits a post shows for the chainage (m), from the bottom up: the kilometre rounded to
// the nearest, units, then tens from 10 km, hundreds from 100 km.
std::string cifre_cippo(int32_t progressiva);

}  // namespace vardomix
