/*
 * Gives the form's timers their periods and ties each one's tick to the function that does the
 * work. The constructor runs in two passes, first the intervals and then the events, and it
 * switches no timer on, so nothing here starts counting. Later, when a timer elapses, its event
 * calls the matching handler; arrays of timers share one handler, which is told the element's
 * index. The handlers are called without a pointer to the form.
 */
#include "frame/form2.h"

#include "desk_link/banco.h"

#include "frame/ritardi.h"
#include "sound/suoni_flusso.h"
#include "sound/suoni_scenario.h"
#include "supervision/aggancio.h"
#include "supervision/fermate.h"

namespace vardomix {

Form2_t::Form2_t() {
  // Intervals as the form holds them; every timer starts disabled.
  Timer_444r_attesa_transizione.Interval(1600);
  Timer_444r_gs_ritardo_attivazione.Interval(3000);
  // Intervals are in milliseconds, so element 1 elapses after 0.7 s and element 2 after 0.4 s.
  // Element 0 gets neither an interval nor an event in this constructor.
  Timer_generale[1].Interval(700);
  Timer_generale[2].Interval(400);
  Timer_ir.Interval(1);
  Timer_pantografo1s.Interval(4000);
  Timer_pantografo2s.Interval(4000);
  Timer_pantografo1g.Interval(1000);
  Timer_pantografo2g.Interval(1000);
  Timer_ritardo_ac_frenatura.Interval(1200);
  Timer_ritardo_marmotta_segnale.Interval(3000);
  // Replaced by the vehicle's sound loader with the length of its switch-in sound; a second
  // until then, so that the initial discharge can never last for ever.
  Timer_rs_scarica_iniziale.Interval(1000);
  Timer1.Interval(3000);
  Timer_mt_fermata_treno.Interval(500);
  Timer_movimento_treno.Interval(3000);
  // The two periods differ by 10 s: started together, the second timer would elapse at 30 s and
  // the first at 40 s.
  Timer_taglio_scarica1.Interval(40000);
  Timer_taglio_scarica2.Interval(30000);
  Timer_taglio_sgancio_maglia.Interval(30000);
  Timer_aggancio_errore.Interval(3000);
  timer_aggancio_meccanico.Interval(15000);
  timer_aggancio_pneumatico.Interval(15000);
  timer_aggancio_fine.Interval(30000);
  // The two desk timers run at independent rates: over 3 s of continuous running, 250 ms allows 12
  // connection checks and 150 ms allows 20 transmissions.
  Timer_banco_controllo_connessione.Interval(250);
  Timer_banco_trasmissione_dati.Interval(150);

  // Sound streaming.
  for (ControlloTimer* t : {&Timer_compressori11, &Timer_compressori12, &Timer_compressori21, &Timer_compressori22,
                            &Timer_vm1, &Timer_vm2, &Timer_cpa1, &Timer_cpa2, &Timer_gall_1, &Timer_gall_2,
                            &Timer_tromba1, &Timer_tromba2})
    t->Interval(30);
  // This group ticks three times as often as the one above, 10 ms against 30 ms, so a timer moved
  // between the lists changes how often its handler runs.
  for (ControlloTimer* t : {&Timer_cpa3, &Timer_fischio1, &Timer_fischio2, &Timer_fischio3, &Timer_tromba3})
    t->Interval(10);
  Timer_suoni_disinserzione.Interval(700);

  // A timer added to the form needs its own line in this pass, since setting an interval does not
  // bind a handler.
  Timer_444r_attesa_transizione.evento = [] { Timer_444r_attesa_transizione_Timer(); };
  Timer_444r_gs_ritardo_attivazione.evento = [] { Timer_444r_gs_ritardo_attivazione_Timer(); };
  // The index is captured by value because the lambda outlives the loop; a reference would dangle
  // by the time the timer ticks. The bound follows the array: with a size of 3, elements 1 and 2
  // are wired and 0 is skipped.
  for (int16_t i = 1; i < static_cast<int16_t>(Timer_generale.size()); ++i)
    Timer_generale[static_cast<size_t>(i)].evento = [i] { Timer_generale_Timer(i); };
  Timer_ir.evento = [] { Timer_ir_Timer(); };
  Timer_pantografo1s.evento = [] { Timer_pantografo1s_Timer(); };
  Timer_pantografo2s.evento = [] { Timer_pantografo2s_Timer(); };
  Timer_pantografo1g.evento = [] { Timer_pantografo1g_Timer(); };
  Timer_pantografo2g.evento = [] { Timer_pantografo2g_Timer(); };
  Timer_ritardo_ac_frenatura.evento = [] { Timer_ritardo_ac_frenatura_Timer(); };
  Timer_ritardo_marmotta_segnale.evento = [] { Timer_ritardo_marmotta_segnale_Timer(); };
  Timer_rs_scarica_iniziale.evento = [] { Timer_rs_scarica_iniziale_Timer(); };
  Timer1.evento = [] { Timer1_Timer(); };
  Timer_banco_controllo_connessione.evento = [] { Timer_banco_controllo_connessione_Timer(); };
  Timer_banco_trasmissione_dati.evento = [] { Timer_banco_trasmissione_dati_Timer(); };
  Timer_mt_fermata_treno.evento = [] { Timer_mt_fermata_treno_Timer(); };
  Timer_movimento_treno.evento = [] { Timer_movimento_treno_Timer(); };
  Timer_taglio_scarica1.evento = [] { Timer_taglio_scarica1_Timer(); };
  Timer_taglio_scarica2.evento = [] { Timer_taglio_scarica2_Timer(); };
  Timer_taglio_sgancio_maglia.evento = [] { Timer_taglio_sgancio_maglia_Timer(); };
  Timer_aggancio_errore.evento = [] { Timer_aggancio_errore_Timer(); };
  timer_aggancio_meccanico.evento = [] { timer_aggancio_meccanico_Timer(); };
  timer_aggancio_pneumatico.evento = [] { timer_aggancio_pneumatico_Timer(); };
  timer_aggancio_fine.evento = [] { timer_aggancio_fine_Timer(); };
  Timer_compressori11.evento = [] { Timer_compressori11_Timer(); };
  Timer_compressori12.evento = [] { Timer_compressori12_Timer(); };
  Timer_compressori21.evento = [] { Timer_compressori21_Timer(); };
  Timer_compressori22.evento = [] { Timer_compressori22_Timer(); };
  Timer_vm1.evento = [] { Timer_vm1_Timer(); };
  Timer_vm2.evento = [] { Timer_vm2_Timer(); };
  Timer_cpa1.evento = [] { Timer_cpa1_Timer(); };
  Timer_cpa2.evento = [] { Timer_cpa2_Timer(); };
  Timer_cpa3.evento = [] { Timer_cpa3_Timer(); };
  Timer_fischio1.evento = [] { Timer_fischio1_Timer(); };
  Timer_fischio2.evento = [] { Timer_fischio2_Timer(); };
  Timer_fischio3.evento = [] { Timer_fischio3_Timer(); };
  Timer_gall_1.evento = [] { Timer_gall_1_Timer(); };
  Timer_gall_2.evento = [] { Timer_gall_2_Timer(); };
  Timer_tromba1.evento = [] { Timer_tromba1_Timer(); };
  Timer_tromba2.evento = [] { Timer_tromba2_Timer(); };
  Timer_tromba3.evento = [] { Timer_tromba3_Timer(); };
  Timer_suoni_disinserzione.evento = [] { Timer_suoni_disinserzione_Timer(); };
  // No interval is set in this constructor for the scenario start and stop timers, so they keep
  // their initial one until other code assigns it.
  for (int16_t i = 1; i < static_cast<int16_t>(Timer_suono_scenario_start.size()); ++i)
    Timer_suono_scenario_start[static_cast<size_t>(i)].evento = [i] { Timer_suono_scenario_start_Timer(i); };
  // The stop timers are counted by their own array's size, so the two arrays need not have the
  // same length.
  for (int16_t k = 1; k < static_cast<int16_t>(Timer_suono_scenario_stop.size()); ++k)
    Timer_suono_scenario_stop[static_cast<size_t>(k)].evento = [k] { Timer_suono_scenario_stop_Timer(k); };
}

}  // namespace vardomix
