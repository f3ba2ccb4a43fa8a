#pragma once
// The stations' own drawers that the run procedures' scenery dispatch calls by the layout code
// of the current station: two track beds and the poles and objects of each station family.
namespace vardomix {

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
