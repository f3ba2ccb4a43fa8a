#pragma once
// The ALe 642's part of the saved run state: the working values of its models that the run
// state keeps under a key of their own (the named shared variables are saved by name).

namespace vardomix {

// Binds every ALe 642 key of the run state to the unit's variable. Called at the start of the
// ALe 642's run procedure, before a saved run state is restored.
void ale642_collega_stato_corsa();

}  // namespace vardomix
