#pragma once
// The pieces of the run procedure that every vehicle runs alike, each vehicle passing its own steps.
#include <functional>

namespace vardomix {

// The run: the vehicle's set-up, then its frames until one says the run is left; when the
// program is ending the run is marked left and no vehicle stays chosen. The observer sees the
// end of the set-up (when it succeeded) and the return.
void esegui_corsa(const std::function<bool()>& avvio, const std::function<bool()>& quadro);

// Drawing block: the desk over the view; a canvas moved by a view change gets its height back
// and is put in place again. sovrapponi draws the vehicle's desk over the view.
void cabina_sulla_vista(void (*sovrapponi)());

}  // namespace vardomix
