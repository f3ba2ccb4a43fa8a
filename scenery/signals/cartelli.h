#pragma once
// Lineside boards and the level-crossing signs beside the track. `lato` is 0 for the board on
// the left of the track, 1 for the one on the right; `slot` is the object slot (0…14) of the
// section that describes the board.
#include <cstdint>
#include <string>
#include <vector>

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
// An indicator board carrying the text: up to three lines, each a group "(…)".
void disegna_cartello_indicatore(int32_t sezione, const std::string& testo);
// The lines of an indicator text; a group without its ")" runs to the end, no "(" gives none.
std::vector<std::string> righe_cartello_indicatore(const std::string& testo);
// Lower-pantograph board, the level crossing, the yellow and chainage level-crossing boards and
// the "tip" board of that slot. (The crossings' signals are in segnali_pl.h, the
// cab-signalling board in cartello_rs.h.)
void disegna_abbassamento_archetti(int32_t sezione, int32_t slot);
void disegna_pl(int32_t sezione, int32_t slot);
void disegna_cartello_giallo_pl(int32_t sezione, int32_t slot);
void disegna_cartello_progressiva_pl(int32_t sezione, int32_t slot);
void disegna_cartello_tip(int32_t sezione, int32_t slot);
// The chainage text of the crossing chainage board: " 12+045".
std::string testo_progressiva_pl(int32_t km, int32_t metri);
// The boards on the poles (objects 99 and 100) of section n, on the board frames the pole
// pass leaves (tavola_*, palo_tavola_*).
void disegna_tavola(int32_t n);
// The yellow stripe inside rettangolo_testo, in the current pen.
void disegna_tavola_striscia_gialla();
// Neutral-section board of kind 0 or 1 hanging from the wire of the train's track, the second
// track, station track b1 or b4 at the metre; stazione 1 places it by the station tracks.
void disegna_cartello_tratto_neutro_sx(int32_t tipo, int32_t metro, int32_t stazione);
void disegna_cartello_tratto_neutro_dx(int32_t tipo, int32_t metro, int32_t stazione);
void disegna_cartello_tratto_neutro_b1(int32_t tipo, int32_t metro);
void disegna_cartello_tratto_neutro_b4(int32_t tipo, int32_t metro);
// One neutral-section board (kind 0 start, else end) with its bottom edge centred on (x, y) px;
// metro gives its colour distance.
void disegna_cartello_tratto_neutro(int32_t tipo, int32_t x, int32_t y, int32_t metro);
// One lower-pantograph board of the kind with its top-left corner at (x, y) px.
void disegna_cartello_abbassamento_archetti(int32_t tipo, int32_t x, int32_t y);
// True when the metre lies strictly inside the current station and that station has its first
// extra track beside the line (its pole geometry then places the catenary boards).
bool stazione_geometria_pali(int32_t metro);
// The end of a wire at the metre on the same four tracks.
void disegna_tampone_sx(int32_t metro, int32_t stazione);
void disegna_tampone_dx(int32_t metro, int32_t stazione);
void disegna_tampone_b1(int32_t metro);
void disegna_tampone_b4(int32_t metro);

}  // namespace vardomix
