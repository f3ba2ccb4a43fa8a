#pragma once
// The frame-rate governor and the animation menu. No timer paces the run procedures: each
// frame loop runs as fast as it can, and the governor, called once per frame, holds the rate
// near the chosen target with a busy wait that it spends in the running vehicle's sound tick.
#include <cstdint>
#include <string>

namespace vardomix {

// Counts frames per second (fotogrammi_al_secondo) and every 0.3 s of real time adjusts the
// busy-wait length ritardo_fotogramma, then spends it in four passes, each followed by the
// running vehicle's sound tick. Reads passo_tempo_reale, never passo_tempo.
void regola_frequenza_quadri();
// The counting part of one call: the frame counts and, when a 0.3 s window closes, the new
// wait length within 0 … 10,000,000. The governor runs it, then spends the wait.
void conta_fotogrammi(double dt);

// The sound tick of the vehicle code ("645" runs the E.646's); nullptr for any other code.
using passo_suoni_t = void (*)();
passo_suoni_t passo_suoni_del_mezzo(const std::string& codice);

// The animation items fas1 … fas10: each unchecks all ten, checks its own and sets the target.
// Targets in frames per second of items 1 … 10.
int32_t fotogrammi_voce_animazione(int numero);
void disattiva_fsa();
void fas1_Click();
void fas2_Click();
void fas3_Click();
void fas4_Click();
void fas5_Click();
void fas6_Click();
void fas7_Click();
void fas8_Click();
void fas9_Click();
void fas10_Click();

}  // namespace vardomix
