#pragma once
// Positions and colours of the ALe 642 desk that no other vehicle has (pixels of the main
// window; the panel's elements in pixels of the further-controls panel).
#include "vehicles/stato_mezzi.h"
#include <array>
#include <cstdint>
#include <string>

#include "platform/gdi.h"
#include "vehicles/e444r/colori_mezzo_e444r.h"

namespace vardomix {

inline POINTAPI posizione_spia_ir_chiuso{0, 0};                   // main breaker closed lamp
inline POINTAPI posizione_spia_rele_differenziale{0, 0};          // differential relay lamp
inline POINTAPI posizione_spia_rele_max_rec{0, 0};                // overcurrent relay lamp
inline POINTAPI posizione_spia_armoniche_50hz{0, 0};              // 50 Hz harmonics lamp
inline POINTAPI posizione_spia_avaria_gruppo_statico{0, 0};       // static converter fault lamp
inline POINTAPI posizione_spia_mancanza_ventilazione{0, 0};       // ventilation failure lamp
inline POINTAPI posizione_spia_compressori{0, 0};                 // compressors lamp
inline POINTAPI posizione_spia_carica_batterie{0, 0};             // battery charging lamp
inline POINTAPI posizione_spia_incendio{0, 0};                    // fire lamp
inline POINTAPI posizione_spia_intervento_protezione_at1{0, 0};   // protection tripped lamps
inline POINTAPI posizione_spia_intervento_protezione_at2{0, 0};
inline POINTAPI posizione_spia_intervento_protezione_at3{0, 0};
inline POINTAPI posizione_spia_intervento_protezione_at4{0, 0};
inline POINTAPI posizione_spia_max_corrente_motori_12{0, 0};      // motor overcurrent lamps
inline POINTAPI posizione_spia_max_corrente_motori_34{0, 0};
inline POINTAPI posizione_spia_inserita_trazione{0, 0};           // traction engaged lamp
inline POINTAPI posizione_spia_inserita_frenatura{0, 0};          // electric brake engaged lamp
inline POINTAPI posizione_spia_coasting{0, 0};                    // coasting lamp
inline POINTAPI posizione_spia_dx_porte_chiuse{0, 0};             // doors closed lamp, right
inline POINTAPI posizione_spia_faro{0, 0};                        // headlight lamp
inline POINTAPI posizione_spia_compressore_1{0, 0};               // panel: compressor lamps
inline POINTAPI posizione_spia_compressore_2{0, 0};
inline POINTAPI posizione_spia_compressore_primo_alzamento{0, 0};
inline POINTAPI posizione_spia_freno_a_mano{0, 0};                // panel: hand brake lamp
inline POINTAPI posizione_pilota_spia_compressore_1{0, 0};        // pilot panel lamps
inline POINTAPI posizione_pilota_spia_compressore_2{0, 0};
inline POINTAPI posizione_pilota_spia_compressore_primo_alzamento{0, 0};
inline POINTAPI posizione_pilota_spia_freno_a_mano{0, 0};
inline std::array<int32_t, 5> posizioni_x_spie_motori_esclusi{};        // panel: [1..4] cut-out motor lamps
inline std::array<int32_t, 5> posizioni_y_spie_motori_esclusi{};
inline std::array<int32_t, 5> posizioni_x_pilota_spie_motori_esclusi{};  // pilot panel: [1..4]
inline std::array<int32_t, 5> posizioni_y_pilota_spie_motori_esclusi{};

inline tipo_colore_strumento colore_amperometro_ramo_lancetta;  // branch ammeter needle

}  // namespace vardomix

namespace vardomix {

// What the desk's painters keep between calls (the needle angle, the battery bar), for the
// whole program: a new run starts from where the last one left them.
struct tipo_banco_ale642 {
  double angolo_lancetta_tachimetro = 0;          // rad
  double posizione_barra_voltmetro_batterie = 0;  // px below the meter's layout y
};
inline tipo_banco_ale642 banco_ale642;

// Time of day (s since midnight) for the flashing lamps; null: the system clock. Tests inject it.
inline double (*orologio_lampeggio)() = nullptr;

inline int32_t spia_faro = 0;  // headlight lamp, worked out by the lamp painter
inline int32_t spia_faro_disegnata = -1;

}  // namespace vardomix

namespace vardomix {

// Last-drawn copies of the desk's buttons, switches and lamps (−1 forces the next draw).
inline int32_t pulsante_dx_prova_blocco_porte_disegnato = -1;
inline int32_t spia_armoniche_50hz_disegnata = -1;
inline int32_t spia_avaria_gruppo_statico_disegnata = -1;
inline int32_t spia_compressori_disegnata = -1;
inline int32_t spia_carica_batterie_disegnata = -1;
inline int32_t spia_sospensioni_disegnata = -1;
inline int32_t spia_carrello_frenato_disegnata = -1;
inline int32_t spia_incendio_disegnata = -1;
inline int32_t spia_max_corrente_motori_12_disegnata = -1;
inline int32_t spia_max_corrente_motori_34_disegnata = -1;
inline int32_t spia_inserita_trazione_disegnata = -1;
inline int32_t spia_inserita_frenatura_disegnata = -1;
inline int32_t spia_coasting_disegnata = -1;
// The further-controls panel's switches as last painted are in stato_ale642.h: the sound
// update keeps them too while the panel is hidden.

}  // namespace vardomix
