#pragma once
// Shared state of the TAF multiple unit that other subsystems set or read by name (the saved
// run state among them). The unit's private model state lives in its own record; others
// append here.
#include <array>
#include <cstdint>

namespace vardomix {

// --- Traction and electric brake -------------------------------------------------------------
inline double forza_trazione_totale = 0;       // N: demanded total effort, signed (negative = electric braking)
inline double forza_trazione_unita_1 = 0;      // N: effort of motor unit 1
inline double forza_trazione_unita_2 = 0;      // N: effort of motor unit 2
inline int32_t frenatura_elettrica_attiva = 0; // 1 while the electric brake is active
inline double corrente_impostata = 0;          // A: set current of the automatic regulation
inline int32_t velocita_impostata = 0;         // km/h: set speed of the automatic regulation, 0…140
inline double leva_coppia_manuale = 0;         // manual torque lever 0…1
inline double leva_coppia_manuale_disegnata = -1;  // its value last drawn; −1 forces a redraw

// --- Desk switches and the second unit's brake -------------------------------------------------
inline int32_t interruttore_bipolare = 0;         // battery bipolar switch 0/1
inline int32_t interruttore_prova_lampade = 0;    // lamp-test switch 0/1
inline int32_t interruttore_freno_a_molla = 0;    // spring-brake switch 0/1
inline double pressione_cilindri_treno_2 = 0;     // normalised cylinder level of the second unit
inline double pressione_manometro_cilindri_2 = 0; // bar: second cylinder gauge

}  // namespace vardomix
