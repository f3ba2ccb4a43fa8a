#pragma once
// Documents of the scenario (train, line and traction-unit documents) and the run-recording
// chart offered before leaving a scenario.
#include <cstdint>
#include <string>

#include "documents/elenchi_documenti.h"
#include "documents/stampa_documenti.h"
#include "documents/testi_guida.h"
#include "documents/visore_documenti.h"

namespace vardomix {

// When a run recording is under way: asks whether to show it (modo 0) or shows it at once.
void visualizza_zona_prima_di_uscire(int32_t& modo);

// Draws the information rows over the scene (each row only when its switch is 1).
void scrivi_informazioni();
// Draws the stop and departure information panel on the scene canvas.
void scrivi_informazioni_fermata_partenza();

// Document bar: leave (in run-recording mode also stores the chart).
void Command19_Click();
// When a run recording exists: asks whether to show its chart, and shows it on Yes.
void visualizza_zona_prima_di_uscire_dal_programma();
// Help menu items and the run-recording chart and archive.
void zona_estrai_Click();
void zona_archivio_Click();
// Shows a chart picture in the document area (the chooser's file name in archive mode).
void zona_visualizza(const std::string& nome);

}  // namespace vardomix
