#pragma once
// The harshness of the stop just made, for the two multiple units: a deceleration above
// 0.4 m/s² and a late extra brake force cost service points with passengers.
namespace vardomix {

void taf_valuta_fermata();

}  // namespace vardomix
