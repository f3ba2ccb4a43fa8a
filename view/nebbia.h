#pragma once
// Fog over the view. Weather fog hides the upper part of the view behind solid fog colour down
// to a threshold row that falls with the fog's density, with a gradient of about 80 rows below
// it (raised by up to 30 rows towards the middle of the view); when the weather fog ends, the
// fog thins out with the distance travelled. A fog bank on the line ahead (object 80) shows as
// a distant band along the horizon. The overlay also sets the fog distance and threshold that
// the distance colours use for everything drawn after it.
namespace vardomix {

// Lays the fog over the scene canvas (after the track bed, before the mountains and objects).
void disegna_nebbia();
// The band of a fog bank ahead: solid between its projected top and soglia_nebbia, faded
// above and below.
void disegna_nebbia_lontana();

}  // namespace vardomix
