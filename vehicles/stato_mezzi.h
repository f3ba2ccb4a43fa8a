#pragma once
// Working values that several vehicle modules share by name: the routines one vehicle's model
// borrows from another (the stop evaluation, the pipe overcharge release, the auxiliary current,
// the shared needles) read and write them whichever vehicle runs. One vehicle runs at a time;
// each sets them at its start.
#include <cstdint>

#include "platform/gdi.h"

namespace vardomix {

inline double consumo_condotta_principale = 0;         // air-use coefficient: the main-reservoir pipe leaks it per m of train, the control reservoir with it
inline double corrente_servizi_ausiliari = 0;          // A: auxiliary-services current
inline double corsa_leva_coppia_manuale = 50;          // px travel of the master controller's drag, at least 1
inline double leva_coppia_manuale_presa = 0;           // the master controller's value when grabbed
inline int32_t leva_coppia_manuale_y_min = 0;          // px: its knob's band as last drawn
inline int32_t leva_coppia_manuale_y_max = 0;
inline int32_t linea_ricettiva = 1;                      // 1 while the catenary takes the current fed back by the brake
inline double ora_slittamento = 0;                        // s: time of the last slip (anti-slip lamps)
inline double percorso_due_pantografi = 0;                // m run with both pantographs on the wire
inline double pressione_serbatoio_comando = 0;            // bar: control reservoir of the distributors
inline int32_t pulsante_primo_alzamento_premuto = 0;     // panel button of the first-raising compressor
inline int32_t pulsante_prova_blocco_porte = 0;          // door-lock test (1 while held)
inline int32_t spia_carrello_frenato = 0;                // braked-bogie lamp
inline double tempo_compressore_primo_alzamento = 0;     // s of first-raising compressor run left (the TAF's timer)
inline double velocita_leva_coppia_manuale = 0;          // the master controller's rate per s; exactly 1 = dragged
inline POINTAPI posizione_spia_porte_chiuse{0, 0};          // px: the desk's door-lock lamp, from the cab layout

// Copies of desk elements as last drawn (−1 forces the next drawing) and lamp positions that
// several desks share by name.
inline int32_t interruttore_compressori_disegnato = -1;
inline int32_t interruttore_freno_a_molla_disegnato = -1;
inline POINTAPI posizione_spia_carrello_frenato{0, 0};            // braked bogie lamp
inline POINTAPI posizione_spia_sospensioni{0, 0};                 // air suspension lamp
inline int32_t pulsante_chiusura_porte_dx_disegnato = -1;
inline int32_t pulsante_chiusura_porte_sx_disegnato = -1;
inline int32_t pulsante_prova_blocco_porte_disegnato = -1;
inline int32_t spia_rele_max_rec_disegnata = -1;

}  // namespace vardomix
