/*
 * Turns the layout code of the current station into two drawers, one for the track bed and one for
 * the poles and objects, with the open line's own pair when the station index is 0.
 */
#include "scenery/stations/famiglie_stazioni.h"

#include "scenario/stato_scenario.h"
#include "scenery/stations/disegno_stazioni.h"
#include "scenery/stations/letti_stazioni_7_460.h"
#include "scenery/stations/stato_stations.h"
#include "scenery/track/paloni_oggetti.h"
#include "view/letti_stazione.h"
#include "view/letto_binario.h"

namespace vardomix {

// The code ranges don't overlap, so the order of the tests has no effect; a gap such as 9 or 63
// falls through to the null pair, which a caller must test before calling.
famiglia_stazione famiglia_stazione_per_codice(int32_t codice) {
  if (codice >= 1 && codice <= 8) return {disegna_stazione7_m_t_r, disegna_stazione7_paloni_oggetti};
  if (codice == 11 || codice == 12 || (codice >= 21 && codice <= 28) || codice == 61 || codice == 62)
    return {disegna_stazione24_m_t_r, disegna_stazione24_paloni_oggetti};
  // Codes 41 to 48 reuse the bed drawer of codes 1 to 8; that drawer picks its row routine by the
  // record's codice_scambi, not by this code.
  if (codice >= 41 && codice <= 48) return {disegna_stazione7_m_t_r, disegna_stazione760_paloni_oggetti};
  if (codice >= 51 && codice <= 54) return {disegna_stazione460_m_t_r, disegna_stazione460_paloni_oggetti};
  if (codice == 75 || codice == 76) return {disegna_stazione23_m_t_r, disegna_stazione23_paloni_oggetti};
  if (codice == 85 || codice == 86) return {disegna_stazione23_m_t_r, disegna_stazione2360_paloni_oggetti};
  if (codice == 91 || codice == 92) return {disegna_stazionebu2_m_t_r, disegna_stazionebu2_paloni_oggetti};
  if (codice == 101 || codice == 102) return {disegna_stazionebu2_m_t_r, disegna_stazionebu260_paloni_oggetti};
  if (codice >= 111 && codice <= 128) return {disegna_stazionebu1_m_t_r, disegna_stazionebu1_paloni_oggetti};
  return {nullptr, nullptr};
}

famiglia_stazione famiglia_stazione_corrente() {
  if (stazione_corrente == 0) return {disegna_m_t_r, disegna_paloni_oggetti};
  if (stazione_corrente < 0 || stazione_corrente >= numero_stazioni_scenario) return {nullptr, nullptr};
  return famiglia_stazione_per_codice(scenario.stazioni[static_cast<size_t>(stazione_corrente)].tipo);
}

}  // namespace vardomix
