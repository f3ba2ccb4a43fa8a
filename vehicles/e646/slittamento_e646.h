#pragma once
// The slip routine of each motor grouping and cut-out, run by the adhesion step.
#include <cstdint>

namespace vardomix {

// The slip grade of this frame from the excess effort over the adhesion limit (0: no slip
// start); near the limit it builds up the slip tendency instead.
int32_t e646_accumulo_slittamento();
// Moves the ammeter's dip towards the current the slipping motors no longer draw.
void e646_insegui_corrente_slittamento(double& corrente_slittante);
// Ends the wheel slip.
void e646_azzera_slittamento();

void e646_slittamento_variante_1();  // series
void e646_slittamento_variante_2();  // series, a group cut out
void e646_slittamento_variante_3();  // series-parallel, a group cut out
void e646_slittamento_variante_4();  // series-parallel
void e646_slittamento_variante_5();  // parallel
void e646_slittamento_variante_6();  // super-parallel
void e646_slittamento_variante_7();  // parallel, a group cut out

// The starting resistors' temperatures with their penalties.
void e646_temperature_reostato();

}  // namespace vardomix
