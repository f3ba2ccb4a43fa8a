#pragma once
// The straight-air brake level of the TAF and the ALe 642: the level follows the handle's
// target at a proportional rate, never above 1, and a release ends exactly at 0.

namespace vardomix {

// The level after one frame (passo_tempo) towards `obiettivo` at `velocita` a second (no
// faster than the remaining distance). A level coming down ends at 0 once below 0.001; a
// level on its way up is left alone, or at short frames (velocita × passo_tempo below 0.001,
// or a small target) the brake would be snapped back to 0 every frame and never apply.
double avvicina_livello_moderabile(double livello, double obiettivo, double velocita);

}  // namespace vardomix
