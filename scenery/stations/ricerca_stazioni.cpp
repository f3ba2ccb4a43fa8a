#include "scenery/stations/ricerca_stazioni.h"

#include "frame/stato_frame.h"
#include "scenario/stato_scenario.h"
#include "scenery/stations/stato_stations.h"

namespace vardomix {

// Stations stand in line order, so the scan can stop at the first one the train has not yet
// left by 75 m; a station left less than 220 m ago stays current until a later one qualifies,
// so the scene keeps drawing its far end while the train runs off it.
void stazione_vicina() {
  stazione_corrente = 0;
  for (int32_t i = 1; i < numero_stazioni_scenario; ++i) {
    const tipo_stazione& s = scenario.stazioni[static_cast<size_t>(i)];
    if (s.fine <= 0) continue;
    if (!(s.inizio < posizione_treno + distanza_ricerca_stazione)) continue;
    if (!(posizione_treno < s.fine + 220.0)) continue;
    stazione_corrente = i;
    if (s.fine + 75.0 > posizione_treno) break;
  }
}

// The first station starting less than 2,000 m ahead that the train has not left by 220 m.
void stazione_vicina_2000() {
  stazione_successiva = 0;
  for (int32_t i = 1; i < numero_stazioni_scenario; ++i) {
    const tipo_stazione& s = scenario.stazioni[static_cast<size_t>(i)];
    if (s.fine == 0) continue;
    if (s.inizio < posizione_treno + 2000 && s.fine + 220 > posizione_treno) {
      stazione_successiva = i;
      if (s.fine > posizione_treno) break;
    }
  }
}

}  // namespace vardomix
