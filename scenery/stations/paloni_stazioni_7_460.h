#pragma once
// Poles, portals, wires, signals and heads of the station layouts 7, 760 and 460, drawn in the
// station frame: in every section the right-hand pole group beside the running line and the
// left-hand group beyond the station tracks (full detail within 170 m, a sketch beyond), the
// signal gantry and departure signals 50 m before the end, the dwarf signals at the end, the
// head of a terminus, the name boards, and the contact wires from the nearest poles to the
// point above the train.
#include <cstdint>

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

// Which way the registration arms of a section turn (c1, c2 the left-hand pole's arms over
// the station tracks and the line, c3, c4 the right-hand pole's): with the wire stagger
// everywhere, turned at the end sections and 50 m inside the ends.
struct segni_mensole {
  double c1, c2, c3, c4;
};
segni_mensole segni_mensole_stazione(int32_t di, int32_t df, double stagger);

}  // namespace vardomix
