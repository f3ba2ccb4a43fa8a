#pragma once
// The slip routine of each motor grouping and cut-out, run by the adhesion step.
namespace vardomix {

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
