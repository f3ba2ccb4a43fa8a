#pragma once
// Shared state of the TAF's sounds: the working values the sound steps share by name, and the
// motor-sound speed table (pitch segments of the two motor voices).
#include "vehicles/stato_mezzi.h"
#include <array>
#include <cstdint>

#include "vehicles/taf/stato_taf.h"  // interruttore_bipolare_disegnato, kept by the desk

namespace vardomix {

inline int32_t zona_rubinetto_freno = 0;            // 0…4: zone of the slewed brake-valve pressure
inline int32_t zona_rubinetto_freno_suonata = -1;   // its value at the previous tick; −1 = no click yet
inline int32_t suono_prova_attivo = 0;              // 1 while the lamp-test tone loops
inline int32_t suono_allarme_rs_attivo = 0;         // 1 while the cab-signal alarm loops
inline int32_t compressore_in_moto_disegnato = -1;  // compressor state last clicked; −1 none
inline double ampiezza_motori_obiettivo = 0;        // target of the motor voices' master amplitude
inline double ampiezza_ronzio_obiettivo = 0;        // target of the hum tone's amplitude
inline double frequenza_fondo_batterie = 0;      // Hz: the battery hum as loaded

// Speed table of the motor voices: segment i runs from T(i) (m/s) with the pitch rising from
// A(i) to B(i) Hz at T(i + 1); row 13 only ends segment 12.
inline std::array<double, 14> tabella_velocita_suono{0.5 / 3.6,   1.3 / 3.6,  2.1 / 3.6,   2.9 / 3.6,  3.8 / 3.6,
                                                     4.772 / 3.6, 5.816 / 3.6, 7.008 / 3.6, 8.38 / 3.6, 10.38 / 3.6,
                                                     15.64 / 3.6, 23.62 / 3.6, 39.38 / 3.6, 65.7 / 3.6};
inline std::array<double, 14> tabella_frequenza_inizio{454, 454, 454, 454, 454, 454, 454,
                                                       454, 454, 450, 420, 475, 590, 1080};
inline std::array<double, 14> tabella_frequenza_fine{521, 521, 521, 521, 521, 521, 521,
                                                     521, 521, 598, 633, 885, 1080, 1080};

}  // namespace vardomix
