#pragma once
// Settling the scenario's lasting state at the start position: when a run starts elsewhere than
// at the line start, or the train is moved, the weather, the scenery colours, the bridges
// ahead, the number of tracks, the consents to pass closed signals, the background noise and
// the pole types are rebuilt as if the train had run from the start, by stepping
// posizione_treno over the line and calling the handlers; the transient state of pictures,
// coupling and sounds is cleared.
namespace vardomix {

// Called once by every run procedure during its set-up and by the train-position menu.
void scenario_stabilizza();

}  // namespace vardomix
