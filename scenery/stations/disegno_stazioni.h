#pragma once
// The stations' own drawers that the run procedures' scenery dispatch calls by the layout code
// of the current station: two track beds and the poles and objects of each station family.
namespace vardomix {

// Track beds of layouts 1…8 and 41…48, and of 51…54.
void disegna_stazione7_m_t_r();
void disegna_stazione460_m_t_r();

// Poles and objects, drawn after the track bed.
void disegna_stazione7_paloni_oggetti();
void disegna_stazione760_paloni_oggetti();
void disegna_stazione460_paloni_oggetti();
void disegna_stazione24_paloni_oggetti();
void disegna_stazione23_paloni_oggetti();
void disegna_stazione2360_paloni_oggetti();
void disegna_stazionebu2_paloni_oggetti();
void disegna_stazionebu260_paloni_oggetti();
void disegna_stazionebu1_paloni_oggetti();

}  // namespace vardomix
