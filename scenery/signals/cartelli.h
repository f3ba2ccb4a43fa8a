#pragma once
// Lineside boards and the level-crossing signs beside the track. `lato` is 0 for the board on
// the left of the track, 1 for the one on the right; `slot` is the object slot (0…14) of the
// section that describes the board.
#include <cstdint>
#include <string>

namespace vardomix {

// Slow-down end and start boards of the section.
void disegna_rallentamento_fine(int32_t sezione, int32_t lato);
void disegna_rallentamento_inizio(int32_t sezione, int32_t lato);
// Slow-down warning board, slow-down boards, maximum-speed indicators, the "cfs" board and the
// stop board described by that slot.
void disegna_rallentamento_avviso(int32_t sezione, int32_t lato, int32_t slot);
void disegna_tavole_rallentamento(int32_t sezione, int32_t lato, int32_t slot);
void disegna_indicatori_vmax(int32_t sezione, int32_t lato, int32_t slot);
void disegna_cartello_cfs(int32_t sezione, int32_t lato, int32_t slot);
void disegna_tabella_fermata(int32_t sezione, int32_t lato, int32_t slot);
// An indicator board carrying the text.
void disegna_cartello_indicatore(int32_t sezione, const std::string& testo);
// Lower-pantograph board, the level crossing, the yellow and chainage level-crossing boards and
// the "tip" board of that slot. (The crossings' signals are in segnali_pl.h, the
// cab-signalling board in cartello_rs.h.)
void disegna_abbassamento_archetti(int32_t sezione, int32_t slot);
void disegna_pl(int32_t sezione, int32_t slot);
void disegna_cartello_giallo_pl(int32_t sezione, int32_t slot);
void disegna_cartello_progressiva_pl(int32_t sezione, int32_t slot);
void disegna_cartello_tip(int32_t sezione, int32_t slot);

}  // namespace vardomix
