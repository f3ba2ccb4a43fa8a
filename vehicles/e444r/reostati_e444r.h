#pragma once
// Temperatures of the four groups of the E.444R's starting rheostat and its blowers.
namespace vardomix {

// One frame step (after e444r_moto, e444r_compressore and aggiorna_riferimenti_posizione).
// A group above 800 degrees ends the run with a question.
void e444r_temperature_reostato();

}  // namespace vardomix
