#pragma once
// Sounds of the ALe 642.
#include <cstdint>
#include <string>

namespace vardomix {

// The sound tick: returns at once unless at least 15 ms of the tick counter have passed
// since its own last update (intervallo_suoni then holds the time measured); then tunnel,
// bridge, brake air, straight-air brake, horn and whistle, first-raising compressor, the
// motor volume and whine, bell, points, joints, rain, the brake valve's click, the master
// controller's clicks and the slip speed. The frame-rate governor calls it while it waits.
void ale642_passo_suoni();

// After a pause (and once at run start): clears the sound-state flags, so that the next sound
// steps start again what the state calls for.
void ale642_ripristina_suoni();

// Stops the old sounds and loads the ALe 642's sound files; a missing or unfit file ends the
// program.
void ale642_carica_suoni();
// Synthesises the motor whine for the wheel speed just ahead of the play cursor of the ring.
void ale642_flusso_motori();
// Brake-pipe hiss (application, release), emergency vent, cab-signal alarm and the cab
// signalling's switch-in discharge.
void ale642_suoni_freno();
// Limits how fast a hiss volume moves between ticks: 3 hundredths of a dB per ms, above −45 dB.
void ale642_avvicina_volume(double& obiettivo, double& precedente, int32_t& passo);
// The per-frame sound update: running noise, the clicks of switches, selectors, handle detents
// and contactors (each once, when its state changed), pantograph manoeuvres, the breaker's
// closing sequence, the static converter and the drives.
void ale642_aggiorna_suoni();

// Track sounds (the TAF's recordings): the look-ahead scan and the points; the joints.
void ale642_suoni_scambi();
void ale642_suoni_giunzioni();

}  // namespace vardomix
