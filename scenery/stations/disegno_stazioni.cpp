#include "scenery/stations/disegno_stazioni.h"

#include "scenery/stations/passo_stazioni.h"
#include "scenery/stations/stato_stations.h"
#include "scenery/track/paloni_oggetti.h"
#include "view/letto_binario.h"

namespace vardomix {

// Minimal bodies until the stations subsystem is built: the open line's track bed and its
// poles and objects stand in for the station's own.
void disegna_stazione7_m_t_r() {
  testa_stazione_disegnata = 0;
  disegna_m_t_r();
}
void disegna_stazione460_m_t_r() {
  testa_stazione_disegnata = 0;
  disegna_m_t_r();
}
// Until each layout's own poles, portals, signals and wires are built, its pass runs the
// station frame with the open line's poles: boards, buildings, posts and the signal inset are
// the station's own. Layouts 7, 760, 460 and 24 stand their building on the left, the others
// on the right.
namespace {
constexpr strati_stazione strati_sinistra = strati_linea_aperta;
constexpr strati_stazione strati_destra{paloni_linea_sezione, fili_linea_vicini, 1};
}  // namespace

void disegna_stazione7_paloni_oggetti() { passo_stazione(strati_sinistra); }
void disegna_stazione760_paloni_oggetti() { passo_stazione(strati_sinistra); }
void disegna_stazione460_paloni_oggetti() { passo_stazione(strati_sinistra); }
void disegna_stazione24_paloni_oggetti() { passo_stazione(strati_sinistra); }
void disegna_stazione23_paloni_oggetti() { passo_stazione(strati_destra); }
void disegna_stazione2360_paloni_oggetti() { passo_stazione(strati_destra); }
void disegna_stazionebu2_paloni_oggetti() { passo_stazione(strati_destra); }
void disegna_stazionebu260_paloni_oggetti() { passo_stazione(strati_destra); }
void disegna_stazionebu1_paloni_oggetti() { passo_stazione(strati_sinistra); }

}  // namespace vardomix
