#pragma once
// The TAF's handles and slow controls, moved once per frame by the time step.
namespace vardomix {

// Brake valve handle with its return to the running position, straight-air handle, whistle
// valve, spring brake, the manual and automatic torque levers, the speed lever with its zones
// and set-speed steps, the reverser lever and the left monitor's pages. In desk mode the
// physical desk moves them and this does nothing.
void taf_leve();

}  // namespace vardomix
