#pragma once
// The heads of the stations drawn over the track bed.
namespace vardomix {

// End of the platforms of a two-track terminus, drawn by the layout-24 track bed.
void testa_stazione_fine_marciapiede_2binari();
// End of the platforms of the current station 157 m before its end (layout-7 track bed).
void testa_stazione_fine_marciapiede();
// The head of a two-track terminus (layout 24), around the reference projection the pass
// leaves, its back wall in rettangolo_testa.
void testa_stazione_2binari();

}  // namespace vardomix
