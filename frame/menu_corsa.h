#pragma once
// The run menus: the train position (with the time frame Frame5 for a new time of day), the
// brake-valve return to the running position, and the competition mode.
#include <string>

namespace vardomix {

void cambia_posizione_treno_Click();
void gara__Click();
void freno_marcia_no_Click();
void freno_marcia_piccolo_Click();
void freno_marcia_grande_Click();
void freno_marcia_tempo_Click();

// A number typed by the driver: the leading number of the text with the blanks inside it
// skipped ("15 00 m" reads 1500); 0 when there is none.
double numero_digitato(const std::string& testo);
// The remainder of a whole number by a modulus, always 0 … modulo − 1 (typed hours and
// minutes: −1 hours is 23).
int32_t resto_positivo(int32_t valore, int32_t modulo);

}  // namespace vardomix
