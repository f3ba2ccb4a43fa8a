#pragma once
// Driver evaluation and the end of the run.
#include <cstdint>
#include <string>
#include <vector>

namespace vardomix {

// A signal passed at danger: the run ends, at once or when the train has stopped.
void mt_test_superamento_segnale();
// Runs the scenario-end timer on; past 6 s loads the next scenario or shows the final message.
void concludi_scenario();
// A driving error for every 140 s (then 20 s) with an overcharged brake pipe above 30 km/h.
void verifica_sovraccarica_condotta();
// Service penalties while the locomotive, or the multiple unit, is not ready.
void verifica_tempo_preparazione_locomotiva();
void verifica_tempo_preparazione_automotrice();
// Samples the tractive effort every 0.2 s (at once with flag 1) and penalises sudden rises.
void verifica_strappo_trazione(int32_t subito);
// The final evaluation written over the scene; in a competition run (total below 10,000) also
// the score codes and the score file punteggio.txt.
void scrivi_messaggio_finale();
// The rows of the final evaluation: arrival time, service penalties, driving errors, penalty
// points and their total.
std::vector<std::string> righe_messaggio_finale();
// The total of the evaluation: the sum of the integer parts of the three counters.
int64_t totale_valutazione();

}  // namespace vardomix
