#pragma once
// Line quantities at a position: kilometre chainage, line speed ahead, catenary voltage.
#include <array>
#include <cstdint>

#include "scenario/progressiva.h"
#include "scenario/tipi_scenario.h"

namespace vardomix {

// progressiva_corrente and progressiva_decrescente of metro_disegno.
void calcola_progressiva();
// velocita_linea: the line speed 1,000 m ahead of the train, km/h.
void calcola_velocita_linea_avanti();
// tensione_linea at the train (modo 0 resets the model) with the section's resistance grade,
// fixed-class flag and low-voltage class.
void calcola_tensione_linea(int32_t& modo, double& resistenza, int32_t& tipo_resistenza, int32_t& classe);
// The low-voltage trip of the catenary class: an outage of 12 s and 100 penalty points.
void verifica_tensione_linea_bassa(int32_t& classe, double& tempo_interruzione);

}  // namespace vardomix
