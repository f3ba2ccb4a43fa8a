#pragma once
// Scenarios that end with a manoeuvre: the uncoupling of the locomotive from its train after
// the final stop (three steps timed by Form2 timers, the last one by the driver pushing the
// locomotive back against the train), the timers of the coupling to standing vehicles (the
// coupling movement itself belongs to the coupling view), and the stabling and change-of-cab
// tasks, which the running vehicle checks. They end the scenario through tempo_fine_scenario.
namespace vardomix {

// Every frame, by stato_taglio: 1 waits for the first brake-pipe discharge, 2 for the second
// (counted only with the train standing and the REC switch off), 3 holds the locomotive on the
// coupler link until it has been pushed back for 30 s, 4 lets it run off and ends the task
// 7 s after it has come to rest (15 s after the link was lifted when it never moved).
void ogg_taglio();
// The task checks of the running vehicle, by tipo_mezzo.
void ogg_stazionamento();
void ogg_cambio_banco();
// The end of a coupling or an uncoupling: the stabling task when the scenario asks for it
// (element 2 of its tuning values), else the end of the scenario.
void fine_manovra_aggancio();

// Timer handlers of the hidden form (one-shot; while the run is paused they wait).
void Timer_taglio_scarica1_Timer();
void Timer_taglio_scarica2_Timer();
void Timer_taglio_sgancio_maglia_Timer();
void Timer_aggancio_errore_Timer();
void timer_aggancio_meccanico_Timer();
void timer_aggancio_pneumatico_Timer();
void timer_aggancio_fine_Timer();

}  // namespace vardomix
