#pragma once
// The TAF's battery, the control circuits and the headlights.
namespace vardomix {

// One battery step: the loads of the switched-on services, charging from the converter while
// the desk is on or discharging into the loads, the voltmeter, the services' voltage and the
// ammeter moving toward their targets, the control circuits with their 2 V hysteresis.
void taf_batteria_servizi();

}  // namespace vardomix
