#pragma once
// The E.646's part of the saved run state: the working values of its models that the run
// state keeps under a key of their own (the named shared variables are saved by name).

namespace vardomix {

// Binds every E.646 key of the run state to the locomotive's variable. Called at the start of
// the E.646's run procedure, before a saved run state is restored; calling it again only binds
// the same variables again.
void e646_collega_stato_corsa();

}  // namespace vardomix
