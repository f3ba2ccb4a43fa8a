#pragma once
// The current drawn by the auxiliary services of a multiple unit, once per frame (the TAF's
// run procedure calls it too): nothing below desk state 2, otherwise the converter's load with
// the main compressors that run.
namespace vardomix {

void ale642_corrente_ausiliari();

}  // namespace vardomix
