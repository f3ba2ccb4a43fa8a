#pragma once
// Streamed sounds: a start piece, a loop piece and an end piece played seamlessly from one
// looping buffer. The start piece is written so that it ends at the buffer's end; two timers
// of the hidden form put the loop piece back, half by half, behind the play cursor; the end
// piece is written over the loop at the next waveform peak, and a timer stops the buffer
// once it has played. Horn, whistle and first-raising compressor are driven here; the
// compressors, the blowers and the tunnel noise use the same timers from their own updates.
#include <cstdint>
#include <vector>

#include "platform/timer.h"
#include "sound/stato_sound.h"

namespace vardomix {

// Starts a streamed sound: the start piece is written so that it ends at the buffer's end
// (a start piece longer than the loop gives only its last bytes), the position goes to its
// first byte, the buffer plays looping, the first refill timer is enabled and the end timer
// (when there is one) disabled. Nothing happens on an empty slot.
void avvia_suono_a_flusso(const buffer_suono& buffer, const std::vector<uint8_t>& inizio,
                          const std::vector<uint8_t>& centro, ControlloTimer& primo,
                          ControlloTimer* fine = nullptr);
// The two refill steps with H = Int(size of the loop / 2): the first writes loop bytes
// 0 … H − 1 once the play cursor is past H, then hands over to the second, which writes the
// rest once the cursor is back before H. Each is a no-op on an empty slot.
void riempi_prima_meta(const buffer_suono& buffer, const std::vector<uint8_t>& centro,
                       ControlloTimer& primo, ControlloTimer& secondo);
void riempi_seconda_meta(const buffer_suono& buffer, const std::vector<uint8_t>& centro,
                         ControlloTimer& secondo);
// Byte offset at which the end piece takes over: from the play cursor plus one block less
// the lead, the next waveform peak of the loop (8-bit data compared unsigned, 16-bit
// signed). The search is bounded to one pass over the loop; without a peak it stays at
// its starting point.
int32_t posizione_giunzione_fine(const std::vector<uint8_t>& centro, int32_t cursore,
                                 int32_t blocco, int32_t anticipo, int16_t bit_per_campione);

// Horn and whistle: started with enough air and battery, ended after their shortest blast.
void suoni_tromba_fischio();
// The first-raising compressor's sound and its safety-valve blow.
void suoni_compressore_primo_alzamento();
// The end splices.
void suoni_tromba_fine();
void suoni_fischio_fine();
void suoni_cpa_fine();

// Timer handlers of the hidden form.
void Timer_tromba1_Timer();
void Timer_tromba2_Timer();
void Timer_tromba3_Timer();
void Timer_fischio1_Timer();
void Timer_fischio2_Timer();
void Timer_fischio3_Timer();
void Timer_cpa1_Timer();
void Timer_cpa2_Timer();
void Timer_cpa3_Timer();
void Timer_compressori11_Timer();
void Timer_compressori12_Timer();
void Timer_compressori21_Timer();
void Timer_compressori22_Timer();
void Timer_vm1_Timer();
void Timer_vm2_Timer();
void Timer_gall_1_Timer();
void Timer_gall_2_Timer();
// One-shot end of the E.444R's notch-off click: clears the click selector and takes the
// manual-command state as seen.
void Timer_suoni_disinserzione_Timer();

}  // namespace vardomix
