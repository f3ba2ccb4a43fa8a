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
// Lower-pantograph board, the unguarded level crossing's protection and warning signals, the
// level crossing, the yellow and chainage level-crossing boards, the cab-signalling board and
// the "tip" board of that slot.
void disegna_abbassamento_archetti(int32_t sezione, int32_t slot);
void disegna_segnale_protezione_pl_senza_barriere(int32_t sezione, int32_t slot);
void disegna_segnale_attenzione_pl_senza_barriere(int32_t sezione, int32_t slot);
void disegna_pl(int32_t sezione, int32_t slot);
void disegna_cartello_giallo_pl(int32_t sezione, int32_t slot);
void disegna_cartello_progressiva_pl(int32_t sezione, int32_t slot);
void disegna_cartello_rs(int32_t sezione, int32_t slot);
void disegna_cartello_tip(int32_t sezione, int32_t slot);
// The boards on the poles (objects 99 and 100) of section n, on the board frames the pole
// pass leaves (tavola_*, palo_tavola_*).
void disegna_tavola(int32_t n);
// Neutral-section board of kind 0 or 1 hanging from the wire of the train's track, the second
// track, station track b1 or b4 at the metre; stazione 1 places it by the station tracks.
void disegna_cartello_tratto_neutro_sx(int32_t tipo, int32_t metro, int32_t stazione);
void disegna_cartello_tratto_neutro_dx(int32_t tipo, int32_t metro, int32_t stazione);
void disegna_cartello_tratto_neutro_b1(int32_t tipo, int32_t metro);
void disegna_cartello_tratto_neutro_b4(int32_t tipo, int32_t metro);
// The end of a wire at the metre on the same four tracks.
void disegna_tampone_sx(int32_t metro, int32_t stazione);
void disegna_tampone_dx(int32_t metro, int32_t stazione);
void disegna_tampone_b1(int32_t metro);
void disegna_tampone_b4(int32_t metro);

}  // namespace vardomix
