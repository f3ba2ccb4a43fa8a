#pragma once
// Track beds of the station layouts 7 and 760 (codes 1…8, 41…48) and 460 (codes 51…54): the
// open line's 85 rows with the second main track kept apart around the station, the two pairs
// of crossovers before the start and past the end, the rows inside handed to the station's row
// routine, then ground, ballast, sleepers, rails, platforms and platform ends in that order.
namespace vardomix {

void disegna_stazione7_m_t_r();
void disegna_stazione460_m_t_r();

}  // namespace vardomix
