#include "scenery/stations/disegno_stazioni.h"

#include "scenery/stations/stato_stations.h"
#include "scenery/track/paloni_oggetti.h"
#include "view/letto_binario.h"

namespace vardomix {

// Minimal bodies until the stations subsystem is built: the open line's track bed and its
// poles and objects stand in for the station's own.
void disegna_stazione7_paloni_oggetti() { disegna_paloni_oggetti(); }
void disegna_stazione760_paloni_oggetti() { disegna_paloni_oggetti(); }
void disegna_stazione460_paloni_oggetti() { disegna_paloni_oggetti(); }
void disegna_stazione24_paloni_oggetti() { disegna_paloni_oggetti(); }
void disegna_stazione23_paloni_oggetti() { disegna_paloni_oggetti(); }
void disegna_stazione2360_paloni_oggetti() { disegna_paloni_oggetti(); }
void disegna_stazionebu2_paloni_oggetti() { disegna_paloni_oggetti(); }
void disegna_stazionebu260_paloni_oggetti() { disegna_paloni_oggetti(); }
void disegna_stazionebu1_paloni_oggetti() { disegna_paloni_oggetti(); }

}  // namespace vardomix
