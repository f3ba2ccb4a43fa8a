#pragma once
// Change handlers of the train-configuration dialog's lists and boxes. A selection made from
// code raises them as a click does; while configurazione_in_aggiornamento is set they do only
// their own immediate work and start no new computation.
#include <cstdint>

#include "platform/controlli.h"

namespace vardomix {

// Wires the handlers below to the dialog's controls (once; further calls do nothing).
void collega_eventi_configurazione();

void Combo_mezzo_di_trazione_Click();
void Combo_642_Click();
void Combo_taf_Click();
void Combo3_Click(int16_t Index);
void Combo_rotabili_freno_escluso_Click(int16_t Index);
// Rebuilds the row's cut-out list for its new count (keeping the cut-out count, at most the
// count); count 0 empties the row's type.
void Combo_rotabili_numero_Click(int16_t Index);
// The row's value lists follow its type; an empty type empties and locks the row.
void Combo_rotabili_tipo_Click(int16_t Index);
void Check3_Click(int16_t Index);
void Option1_Click(int16_t Index);
void Check_condotta_principale_Click();

// Selects an entry of a list unless it is already the selected one (so that a handler that
// selects in another list never starts the same handler again).
void seleziona_voce(ComboBox& lista, int indice);

// The menu item "Configurazione treno": opens the dialog (the run is paused by the menu).
void configurazione_treno_Click();

// Confirm (button k of frame k: 0 locomotive-hauled, 1 TAF, 2 ALe 642): a change of traction
// unit is asked for and restarts the scenario; otherwise the train is placed again with its
// new consist and the run resumes. Refused changes leave the dialog open.
void Command10_Click(int16_t Index);
// Restores the scenario's configuration, for the running traction unit only.
void Command11_Click(int16_t Index);
// Closes and opens the brake characteristics of the locomotive-hauled train.
void Command12_Click();
void Command13_Click();
// Hides the dialog's frames.
void cancella_frame_configurazione();

// Places the dialog's controls in their frames (sizes, positions, list styles) and registers
// them by name, so that the captions of the text table reach them. Done once before the
// main window is laid out; further calls do nothing.
void disponi_configurazione();

}  // namespace vardomix
