#pragma once
// The straight-air brake level of the TAF and the ALe 642, and the lag of a brake cylinder's
// pressure: the level follows the handle's target at a proportional rate, never above 1, and a
// release ends exactly at 0; a pressure follows its target the same way round.

namespace vardomix {

// The level after one frame (passo_tempo) towards `obiettivo` at `velocita` a second (no
// faster than the remaining distance). A level coming down ends at 0 once below 0.001; a
// level on its way up is left alone, or at short frames (velocita × passo_tempo below 0.001,
// or a small target) the brake would be snapped back to 0 every frame and never apply.
double avvicina_livello_moderabile(double livello, double obiettivo, double velocita);

// A cylinder pressure after one frame of its lag: it moves by (obiettivo − pressione) ×
// passo_tempo × rapidita. The same rule as the level's: coming down it ends at 0 once below
// `soglia_rilascio`, on its way up it is left alone. Snapped on the way up too, the first step
// of an application is lost at short frames while it stays below 0.001 bar, and every later one
// with it: at 1000 frames a second the ALe 642's second bogie stayed unbraked for the first 1.5 s of
// a straight-air application (0.1 s at 70 frames), and an automatic application aiming at less
// than 1.67 bar on bogie 1 or 2.38 bar on bogie 2 never showed on the gauges nor counted
// against the straight-air brake's extra work. The TAF's automatic cylinders follow the same
// rule with their own release threshold of 0.01 bar (`soglia_rilascio`): snapped on the way up
// too, the first step of an application from 0 (target × passo_tempo × 0.6) was lost below
// 0.01 bar, so at 70 frames a second any application aiming at less than about 1.17 bar, and
// at 1000 frames a second any up to the full 3.5 bar, never left 0.
double avvicina_pressione_cilindri(double pressione, double obiettivo, double rapidita,
                                   double soglia_rilascio = 0.001);

}  // namespace vardomix
