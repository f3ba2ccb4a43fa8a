#pragma once
// Scenario chaining (a scenario names the next one in its last text) and the train sheet.
#include <cstdint>
#include <string>

namespace vardomix {

// Requests the next scenario of the chain: the run returns and the outer loop loads it,
// keeping the clock, the penalties and the run recording.
void carica_scenario_successivo();
// Splits R + "_" + T + "." + extension at the last "_" before the first "." into
// nome_percorso and nome_treno; a name that cannot be split, or whose parts would leave the
// scenario folder, ends the run with the question of text 66 and leaves the names unchanged.
void nome_percorso_nome_treno(const std::string& nome_file);
// Splits the current scenario's train sheet (R_T_scheda_treno.txt) into its parts
// "R_T_scheda_treno n<k>.txt" when it holds several sheets.
void dividi_scheda_treno();
// 1 when the path names a ".txt" file whose text holds the mark of an unfilled sheet
// ("..................."), respectively "NESSUNA PRESCRIZIONE"; else 0.
int32_t verifica_scheda_non_compilata(const std::string& percorso);
int32_t verifica_nessuna_prescrizione(const std::string& percorso);

}  // namespace vardomix
