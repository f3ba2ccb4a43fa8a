#pragma once
// The TAF's part of the saved run state: its working values bound to the layout's keys.
namespace vardomix {

// Binds the TAF's variables to their keys of the saved run state (once per run, before any
// restore; the keys a locomotive binds as well are taken over for the TAF's run).
void taf_collega_stato_corsa();

}  // namespace vardomix
