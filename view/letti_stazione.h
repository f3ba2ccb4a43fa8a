#pragma once
// The station track beds of the families 24, 23, bu2 and bu1: doubled tracks, crossovers,
// platforms and the terminus head, row by row over the 85 track-bed rows.
namespace vardomix {

void disegna_stazione24_m_t_r();
void disegna_stazione23_m_t_r();
void disegna_stazionebu2_m_t_r();
void disegna_stazionebu1_m_t_r();

}  // namespace vardomix
