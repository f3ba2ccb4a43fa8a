#pragma once
// The nearest-station searches along the line.

namespace vardomix {

// The current station stazione_corrente (within 1,250 m ahead, until 220 m past its end).
void stazione_vicina();
// The next station stazione_successiva within 2,000 m ahead.
void stazione_vicina_2000();

}  // namespace vardomix
