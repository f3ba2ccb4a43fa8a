#include "scenery/stations/ricerca_stazioni.h"

#include "frame/stato_frame.h"
#include "scenario/stato_scenario.h"
#include "scenery/stations/stato_stations.h"

namespace vardomix {

namespace {

// Scans the stations from 1 (records whose end is 0 skipped); every station starting less than
// `avanti` m ahead and ending (plus 220 m) beyond the train is taken, and the scan stops at the
// first one whose end plus `arresto` m still lies beyond the train.
int32_t cerca_stazione(double avanti, double arresto) {
  int32_t trovata = 0;
  for (int32_t i = 1; i < numero_stazioni_scenario; ++i) {
    const tipo_stazione& s = scenario.stazioni[static_cast<size_t>(i)];
    if (s.fine == 0) continue;
    if (s.inizio < posizione_treno + avanti && s.fine + 220 > posizione_treno) {
      trovata = i;
      if (s.fine + arresto > posizione_treno) break;
    }
  }
  return trovata;
}

}  // namespace

// Minimal body until stations is built.
void stazione_vicina() { stazione_corrente = cerca_stazione(distanza_ricerca_stazione, 75); }

// Minimal body until stations is built.
void stazione_vicina_2000() { stazione_successiva = cerca_stazione(2000, 0); }

}  // namespace vardomix
