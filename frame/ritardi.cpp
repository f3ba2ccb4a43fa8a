/*
 * Handles the ticks of the hidden form's delay timers, mostly by stopping the timer and recording
 * in shared state that the delay is over.
 */
#include "frame/ritardi.h"

#include "frame/form2.h"
#include "frame/stato_frame.h"
#include "supervision/stato_supervision.h"
#include "vehicles/e444r/stato_e444r.h"

namespace vardomix {

void Timer_444r_attesa_transizione_Timer() { Form2.Timer_444r_attesa_transizione.Enabled(false); }

void Timer_444r_gs_ritardo_attivazione_Timer() {
  ControlloTimer& t = Form2.Timer_444r_gs_ritardo_attivazione;
  // Starting from 1, the ticks give 2 (next wait 4 s), 3 (next wait 6 s) and 4, which stops the
  // timer.
  stato_banco += 1;
  if (stato_banco == 2) t.Interval(4000);
  if (stato_banco == 3) t.Interval(6000);
  if (stato_banco >= 4) t.Enabled(false);
}

void Timer_generale_Timer(int16_t indice) {
  // Element 0 is refused like an index past the end, before the array is read.
  if (indice < 1 || indice >= static_cast<int16_t>(Form2.Timer_generale.size())) return;
  Form2.Timer_generale[static_cast<size_t>(indice)].Enabled(false);
}

void Timer_ir_Timer() { ir_chiuso = 1; }

void Timer_pantografo1s_Timer() {
  Form2.Timer_pantografo1s.Enabled(false);
  pantografo_1_alzato = 1;
}

void Timer_pantografo2s_Timer() {
  Form2.Timer_pantografo2s.Enabled(false);
  pantografo_2_alzato = 1;
}

// Writes the same flag as Timer_pantografo1s_Timer, so if both timers run, the later tick decides.
void Timer_pantografo1g_Timer() {
  Form2.Timer_pantografo1g.Enabled(false);
  pantografo_1_alzato = 0;
}

void Timer_pantografo2g_Timer() {
  Form2.Timer_pantografo2g.Enabled(false);
  pantografo_2_alzato = 0;
}

void Timer_ritardo_ac_frenatura_Timer() {
  Form2.Timer_ritardo_ac_frenatura.Enabled(false);
  rs_frenatura = 1;
}

void Timer_ritardo_marmotta_segnale_Timer() {
  // Must precede the switch-off: otherwise a tick during the pause would use up the delay without
  // setting the flag.
  if (pausa_attiva == -1) return;
  Form2.Timer_ritardo_marmotta_segnale.Enabled(false);
  ritardo_marmotta_scaduto = 1;
}

void Timer_rs_scarica_iniziale_Timer() {
  Form2.Timer_rs_scarica_iniziale.Enabled(false);
  rs_scarica_iniziale = 0;
}

void Timer1_Timer() {
  if (pausa_attiva == -1) return;
  Form2.Timer1.Enabled(false);
}

}  // namespace vardomix
