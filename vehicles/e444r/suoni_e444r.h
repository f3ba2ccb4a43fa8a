#pragma once
// Sounds of the E.444R: the sound tick with the contactor and switch one-shots (here), and
// the sound set, per-frame update, points and joints, motor synthesis and brake-air sounds
// (their own headers, included here so that one include serves the run procedure).
#include <cstdint>

#include "vehicles/e444r/suoni_e444r_aggiornamento.h"
#include "vehicles/e444r/suoni_e444r_freno.h"
#include "vehicles/e444r/suoni_e444r_giunzioni.h"
#include "vehicles/e444r/suoni_e444r_motori.h"
#include "vehicles/e444r/suoni_e444r_set.h"

namespace vardomix {

// The sound tick: returns at once unless at least 15 ms of the tick counter have passed
// since the last tick that worked (intervallo_suoni then holds the unscaled time measured);
// otherwise tunnel, bridge, brake air, straight-air brake, horn and whistle, first-raising
// compressor, motor volume from the tractive effort and the motor synthesis, level-crossing
// bell, points, joints and rain. The run procedure calls it 38 times in a frame and the
// frame-rate governor four times in each wait.
void e444r_passo_suoni();

// One-shot clicks: position 0, the volume given, play once; a new call restarts the click.
// The opening click alternates between its two buffers (the first call uses the second one),
// so that two quick openings overlap instead of cutting each other off.
void e444r_suona_apri(double volume);
void e444r_suona_chiudi(int32_t volume);
void e444r_suona_chiudi_apri(double volume);
// The line contactors opening under load: louder the more current the ammeter last showed.
void e444r_suona_apri_a();
// The main breaker opening, at full volume.
void e444r_suona_apertura_ir();
// 1 while the blower run-down plays in the first half of its data, else 0.
int32_t e444r_verifica_meta_buffer();

// What the models read of the blower sound: whether its buffer plays, whether the streaming
// timers Timer_vm1 and Timer_vm2 run, and how far the play cursor has gone into the loop
// piece (cursor + size of the loop piece − size of the start piece, as a fraction of the loop
// piece; 0 when nothing streams).
bool e444r_suono_vm_in_corso();
bool e444r_timer_vm1_attivo();
bool e444r_timer_vm2_attivo();
double e444r_avanzamento_vm();
// Switches the blower streaming timers off (run start).
void e444r_ferma_timer_vm();

// Pitch of the first-raising compressor sound, Hz.
void e444r_frequenza_compressore_pa(int32_t frequenza);

}  // namespace vardomix
