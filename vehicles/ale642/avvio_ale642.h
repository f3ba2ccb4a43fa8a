#pragma once
// The three steps that prepare one ALe 642 run, called once each by the run procedure: the
// constants and the start state from the scenario record, the air pre-charge with the initial
// electrical state and the per-run reset, and the cab-signal start after a possible restore.
namespace vardomix {

void ale642_inizializza();
void ale642_condizioni_iniziali();
void ale642_inizio_rs();

// True when the scenario lists the ALe 642 among its vehicles (its code inside scenario.mezzi,
// without regard to case).
bool ale642_elencato();

}  // namespace vardomix
