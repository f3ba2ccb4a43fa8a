#pragma once
// The E.444R's handles: the driver's commands become handle positions and the desk states
// that follow them (starting current, engaged combination, reverser, field-weakening and
// manual-notching requests, brake valves, hand brake, whistle, main-breaker closing, REC lamp,
// desk power-up, static-converter voltages and the blower letters of the display).
namespace vardomix {

// One frame step with passo_tempo; the first of the vehicle models in every frame.
void e444r_leve();

// The physical-desk hook: does nothing.
void e444r_passo_banco();

}  // namespace vardomix
