#pragma once
// Poles, portals, wires, signals and heads of the station layouts 7, 760 and 460, drawn in the
// station frame: in every section the right-hand pole group beside the running line and the
// left-hand group beyond the station tracks (full detail within 170 m, a sketch beyond), the
// signal gantry and departure signals 50 m before the end, the dwarf signals at the end, the
// head of a terminus, the name boards, and the contact wires from the nearest poles to the
// point above the train.
namespace vardomix {

void disegna_stazione7_paloni_oggetti();
void disegna_stazione760_paloni_oggetti();
void disegna_stazione460_paloni_oggetti();

// The two steps of each layout the frame calls (exposed for checks).
void sezione_stazione7();
void sezione_stazione760();
void sezione_stazione460();
void fili_vicini_stazione7();
void fili_vicini_stazione760();
void fili_vicini_stazione460();

}  // namespace vardomix
