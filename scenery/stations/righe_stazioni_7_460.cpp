#include "scenery/stations/righe_stazioni_7_460.h"

#include "frame/stato_frame.h"
#include "scenario/stato_scenario.h"
#include "scenery/stations/stato_stations.h"
#include "view/letti_stazione.h"
#include "view/stato_view.h"

namespace vardomix {

namespace {

// Until the station geometry of these layouts is built, a row inside the station is the
// approach row with its crossovers at rest: both line tracks, the station tracks on the second.
void riga_linea(int32_t& ir, int32_t& is, bool piu_binari) {
  const int32_t i = stazione_corrente > 0 && stazione_corrente < numero_stazioni_scenario ? stazione_corrente : 0;
  const tipo_stazione& S = scenario.stazioni[static_cast<size_t>(i)];
  const double pos = metro_disegno + frazione_metro;
  distanza_inizio_stazione = pos - S.inizio;
  distanza_fine_stazione = S.fine - pos;
  for (int n = 0; n < 8; ++n) scostamenti_comunicazioni[n] = 0;
  riga_fuori_stazione(fattore_transizione_binari, ir, is, piu_binari);
}

}  // namespace

void stazione7(int32_t& ir, int32_t& is) { riga_linea(ir, is, true); }
void stazione760(int32_t& ir, int32_t& is) { riga_linea(ir, is, true); }
void stazione460(int32_t& ir, int32_t& is) { riga_linea(ir, is, false); }

}  // namespace vardomix
