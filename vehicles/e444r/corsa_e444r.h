#pragma once
// The E.444R's run procedure: one whole scenario run, set-up then one frame per pass.
#include <cstdint>

#include "vehicles/e444r/bitmap_e444r.h"
#include "vehicles/e444r/ridisegno_e444r.h"

namespace vardomix {

// Runs one whole E.444R run on the loaded scenario. Set-up in this order: constants and start
// state with the cab layout, key bindings, desk bitmaps, desk channel map and calibration,
// sounds, initial conditions with the air pre-charge, position references, pantograph and line
// reset, the saved run state when asked, instrument colours (a record cut short ends the
// program, "  1526"), the first full drawing, the motor stream, the start tick, resume, sound
// restore and the cab-signal start. Then one frame per pass: reset, pause loop, clock, vehicle
// models, supervision checks, sounds, cab-signal mode change, orchestrator, scenario events and
// motion, the drawing block, the yield. Returns as soon as esci_scenario is non-zero at one of
// its exit points (also inside the pause loop), never clearing it; when fine_programma is set
// it sets esci_scenario to 1 and tipo_mezzo to "" and returns.
void e444r_corsa();

// The points of a run that an observer may follow (tests): each is reported as it is reached.
enum class passo_corsa : uint8_t {
  avvio_finito,        // set-up done, before the first frame
  inizio_quadro,       // a frame begins (after its reset)
  pausa,               // one pass of the pause loop
  orologio,            // the frame's time step and the simulated clock are set
  modelli,             // the vehicle models of the frame have run
  suoni,               // supervision checks, sound tick and update, cab-signal mode change have run
  moto,                // orchestrator, scenario events and motion have run
  disegno,             // the drawing block is done
  attesa,              // the frame's yield is done
  uscita,              // the run procedure returns
};
inline void (*osservatore_corsa)(passo_corsa) = nullptr;

// The pause loop every run procedure runs at the start of a frame while the run is paused:
// it yields to the window system, serves the move-the-train window and the message window,
// runs the vehicle's own step (nullptr: none) and reports passo_corsa::pausa, a few ms apart.
// False when the run is left in it: esci_scenario set, or fine_programma (then esci_scenario
// becomes 1 and tipo_mezzo "").
bool ciclo_pausa_corsa(void (*passo_mezzo)());
// The step of the pause loop of the vehicles with a physical desk (E.444R, TAF): in desk mode
// the desk's channels and the live lever calibration.
void passo_pausa_banco();

}  // namespace vardomix
