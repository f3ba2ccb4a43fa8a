#pragma once
// Small shared sound procedures: the door buttons' sounds, the straight-air brake hiss whose
// loudness follows how fast the brake moves, the one-shots of coupling and uncoupling, the
// pantograph-arc hook and the restore of the sounds when a paused run resumes.
#include <cstdint>

namespace vardomix {

// Right, then left door button: a change since the desk last drew it plays the opening
// (pressed) or closing (released) sound once; a forced redraw (drawn value −1) plays nothing.
// Runs before the desk drawing copies the buttons into their drawn values.
void riproduci_suoni_porte();
// The straight-air hiss: c = level − lagged level (direzione ≠ 0) or the reverse (0);
// applying (c < −0.01) loops buffer_freno_m, releasing (c > 0.01) buffer_sfreno_m, at
// round(min(7500, 15000 |c|^0.3)) − 7500; otherwise both stop.
void riproduci_suoni_moderabile(int32_t direzione);
// One-shots at full volume from the start.
void suono_aggancio_respingenti();
void suono_aggancio_automatico();
void suono_aggancio_maglia();
void suono_taglio_scarica();
void suono_taglio_maglia();
// The pantograph-arc sound hook: it does nothing.
void suoni_arco(double intensita = 0);
// Resuming a paused run: the running vehicle restores its sounds, then every queued scenario
// sound that was waiting on its delay gets its start timer back with the delay left.
void suoni_ripristina();

}  // namespace vardomix
