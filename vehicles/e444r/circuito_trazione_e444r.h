#pragma once
// The E.444R's rheostatic traction circuit: line-voltage relay, combinator and transitions,
// the notching automaton over the 70 notches of the starting rheostat, the motor current,
// current relays and breaker trip, automatic field weakening, notching penalties, ammeter.
namespace vardomix {

// One frame step (after e444r_leve, e444r_compressore_primo_alzamento, e444r_batteria_servizi).
void e444r_trazione();

// Notching-rate evaluation of the steps from notch 1 to 7 at low speed.
void e444r_valuta_tacche();

// Maximum-current relay: at notch 50 it ends the run; elsewhere one driving error of 50.
void e444r_messaggio_tacca_50();

}  // namespace vardomix
