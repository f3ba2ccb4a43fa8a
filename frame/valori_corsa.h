#pragma once
// What one run leaves behind must not reach the next one. Before each scenario is loaded, or a
// saved one restored, every value of the run state goes back to what it was when the program
// loaded its first scenario; the loader and the vehicle's start-up then set what the new run
// starts from, so a run starts the same whatever ran before it in the session. Untouched: the
// driver's settings (the information rows, the frame rate, the view offset) and what a
// scenario chain hands to its next scenario and the loader keeps or sets afresh itself (the
// clock, the penalties, the sand, the train's position, the run recording's offset and the
// chain flag). The start position of a chain is kept only for a chain.
namespace vardomix {

// The outer loop calls it before each load and each restore; the first call only takes note.
void riporta_valori_corsa();
// The outer loop calls it before a run that starts without a load: a change of traction unit in
// the train configuration restarts the scenario with the new vehicle. The run's timers stop and
// the scene canvas and the vehicles' own records go back as above; the shared values stay, the
// train just computed for the new vehicle among them.
void riporta_valori_mezzo();

}  // namespace vardomix
