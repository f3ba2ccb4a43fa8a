#pragma once
// Adhesion and wheel slip of the E.444R's four axles: the adhesion limit of the current
// 50 m section (sanding, a bonus after strong braking), the cap on the tractive effort, the
// random slips near and above the limit, the effort lost and the driving errors.
namespace vardomix {

// Called by e444r_moto right after the tractive effort is set.
void e444r_aderenza();

}  // namespace vardomix
