#pragma once
// The heads of the stations drawn over the track bed.
namespace vardomix {

// End of the platforms of a two-track terminus, drawn by the layout-24 track bed.
void testa_stazione_fine_marciapiede_2binari();
// End of the platforms of the current station 157 m before its end (layout-7 track bed): a
// ballast block hides the track bed beyond the buffer stops, a strip closes the platform ends,
// and the near and far references of the head are kept for the buffer stops.
void testa_stazione_fine_marciapiede();

// The shed of a terminus across the end of its tracks, drawn around the projected reference the
// station pass leaves 150 m before the end: back wall (rettangolo_testa), floor, ceiling, side
// walls, front frame with an insulator per track, doors and, when the track bed of this frame
// left its references, the buffer stops. Also holds the fog off the shed until the train is close.
void testa_stazione();          // seven tracks (layouts 7 and 760)
void testa_stazione_2binari();  // two tracks (layout 24)

}  // namespace vardomix
