#pragma once
// The view ahead of the open line, drawn back to front in the order of the run procedures'
// drawing block: background and sky, track bed with the ground, bridge deck and near
// sleepers, fog, distant mountains, poles and objects.
#include <functional>

#include "platform/superficie.h"

namespace vardomix {

// Draws the open-line view for the current position (the camera of this frame, set by
// aggiorna_riferimenti_posizione) onto `tela`, which becomes the scene canvas tela_scena.
// `passo_suoni`, when given, is the vehicle's sound tick, called between the drawing steps.
void disegna_scena_linea_aperta(Superficie& tela, const std::function<void()>& passo_suoni = {});

}  // namespace vardomix
