#pragma once
// Handlers of the hidden form's one-shot delay timers. Each one-shot handler switches its own
// timer off and sets one flag; the two that respect the pause keep running while the run is
// paused, so their delay ends at the first tick after it.
#include <cstdint>

namespace vardomix {

void Timer_444r_attesa_transizione_Timer();      // only stops itself
void Timer_444r_gs_ritardo_attivazione_Timer();  // desk power-up: stato_banco += 1; 6 s, 4 s, 6 s; stops at 4
void Timer_generale_Timer(int16_t indice);       // only stops its element
void Timer_ir_Timer();                           // ir_chiuso := 1 at every tick (does not stop)
void Timer_pantografo1s_Timer();                 // pantografo_1_alzato := 1
void Timer_pantografo2s_Timer();                 // pantografo_2_alzato := 1
void Timer_pantografo1g_Timer();                 // pantografo_1_alzato := 0
void Timer_pantografo2g_Timer();                 // pantografo_2_alzato := 0
void Timer_ritardo_ac_frenatura_Timer();         // rs_frenatura := 1
void Timer_ritardo_marmotta_segnale_Timer();     // unless paused: ritardo_marmotta_scaduto := 1
void Timer_rs_scarica_iniziale_Timer();          // rs_scarica_iniziale := 0
void Timer1_Timer();                             // unless paused: only stops itself

}  // namespace vardomix
