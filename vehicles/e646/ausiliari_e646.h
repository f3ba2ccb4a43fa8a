#pragma once
// The E.646's auxiliary supplies (the E.645 runs the same code): the auxiliaries ammeter, the
// battery and the control circuits, the two main compressors with their governor, the
// main-reservoir pipe, the first-raising compressor with the three cylinders it feeds, and
// the two helpers that add air to the brake pipe and to its companion volume.
namespace vardomix {

// Adds air (may be negative) to the brake pipe; its pressure follows, never below 0.
void e646_aria_volume_a(double quantita);
// The same for volume b, the companion of the brake pipe.
void e646_aria_volume_b(double quantita);

// One frame step of each model.
void e646_corrente_ausiliari();
void e646_compressore();
void e646_batteria_servizi();
void e646_compressore_primo_alzamento();

}  // namespace vardomix
