#include "data/tools/linea/codice_gara.h"

#include <utility>

#include "scenario/stato_scenario.h"
#include "supervision/codici_oggetti.h"
#include "supervision/punteggio.h"

namespace vardomix {

int32_t codice_gara_di(const tipo_scenario& s, const std::vector<tipo_segmento>& segmenti) {
  // The program's own check runs on its loaded scenario: it is given this one for the time of
  // the computation, so that the value is the program's by construction, and gets its own back.
  tipo_scenario scenario_caricato = std::exchange(scenario, s);
  std::vector<tipo_segmento> tabella_caricata = std::exchange(segmenti_linea, segmenti);
  // Every run starts with the pictures' parameter bytes cleared (they hold the slot of a
  // picture on show), and the driver asks for a competition from a running scenario.
  for (tipo_segmento& sezione : segmenti_linea)
    for (tipo_oggetto& o : sezione.oggetti)
      if (o.codice == oggetto_rilascio_immagine) o.valore = 0;
  const int32_t valore = codice_gara_atteso();
  scenario = std::move(scenario_caricato);
  segmenti_linea = std::move(tabella_caricata);
  return valore;
}

}  // namespace vardomix
