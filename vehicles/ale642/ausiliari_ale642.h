#pragma once
// The auxiliary-services current of the multiple units (the TAF draws it from here too).
namespace vardomix {

// Sets corrente_servizi_ausiliari from the desk state and the running compressors.
void ale642_corrente_ausiliari();

}  // namespace vardomix
