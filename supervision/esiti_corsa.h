#pragma once
// How the run supervision tells the driver: the rule breaches that end the run (the question
// box titled with the line and the train) and the notices after which the run goes on. Every
// such message of the supervision goes through here.
#include <functional>
#include <string>

namespace vardomix {

// Ends the run with the question box showing text `indice` of the table, followed by `coda`.
void termina_corsa_testo(int indice, const std::string& coda = {});
// Information box with text `indice`; the run goes on.
void avviso_testo(int indice);

// What the supervision told the driver, for tests and diagnostics: called before the box.
struct esito_supervisione {
  bool fine_corsa = false;  // true: the run ends; false: a notice
  int testo = 0;            // text-table entry
  std::string messaggio;    // the whole message shown
};
inline std::function<void(const esito_supervisione&)> gancio_esiti_supervisione;

}  // namespace vardomix
