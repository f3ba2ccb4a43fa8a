#pragma once
// The values the E.646's sound procedures keep between calls (the E.645 runs the same code).
// Zero at program start and never reset: the motor stream's phase and write position carry
// over from one run to the next.
#include <array>
#include <cstdint>

namespace vardomix {

// The motor-sound synthesis's own values; the E.645 keeps its own copy, so that its phase and
// write position are not the E.646's.
struct tipo_sintesi_motori {
  double fase_motori = 0;                  // rad, never wrapped
  int32_t posizione_scrittura_motori = 0;  // next byte of the motor buffer to write
  int32_t byte_da_scrivere_motori = 0;     // bytes of this top-up (even)
  double velocita_suono_motori = 0;        // m/s setting the pitch
  double guadagno_motori = 0;              // 0…0.8
  std::array<double, 6> ampiezze_armoniche{};  // 1st, 3rd, 5th, 7th, 9th, 11th
  double peso_seconda_armonica = 0;
  double peso_quarta_armonica = 0;
};

struct tipo_suoni_e646 : tipo_sintesi_motori {  // the E.646's motor synthesis, and the rest
  // Sound tick
  int32_t ora_passo_suoni = 0;             // ms (tick counter) of the last working tick
  double volume_motori = 0;                // 1/100 dB applied at this tick
  double volume_motori_precedente = 0;     // 1/100 dB applied at the previous tick
  int32_t suoni_tacca_abilitati = 0;       // 1 when notch changes may sound in this tick
  double ora_cambio_aggruppamento = 0;     // s (wall clock) a grouping last took effect
  int32_t alternanza_scatti = 0;           // toggles while owed clicks are played
  int32_t sequenza_esclusione = 0;         // countdown of the cut-out's contactor sequence
  int32_t volume_apri_a = 0;               // 1/100 dB
  int32_t volume_apertura_ir = 0;          // 1/100 dB
  int32_t corrente_apertura_ir = 0;        // A, scaled by the grouping
  // Brake air and cab-signal alarm
  double pressione_suono_freno = 0;        // bar the hiss follows
  double ora_frenatura_rs = 0;             // s (simulated) a cab-signal rapid sound started; 0 none
  // Per-frame sounds
  double velocita_rumore_volume = 0;       // m/s setting the rolling-noise volume
  double velocita_rumore_frequenza = 0;    // m/s setting its pitch
  double rinforzo_passaggio_livello = 0;   // level-crossing boost
  int32_t frequenza_rumore = 0;            // Hz given to the rolling noise
  int32_t appoggio_suoni = 0;              // working value
  double tempo_suono_motoventilatori = 0;  // s since the blower sound started
  double tempo_suono_compressore_1 = 0;    // s since compressor 1's sound started
  double tempo_suono_compressore_2 = 0;
  int32_t sabbia_suono_richiesto = 0;      // 1 when sanding should sound this frame
  int32_t suono_freno_a_mano_attivo = 0;   // 1 while the hand-brake ratchet loops
  // Points and rail joints
  int32_t scambio_da_suonare = 0;          // points sound number to play in this tick (0 none)
  int32_t giunzioni1_attiva = 0, giunzioni2_attiva = 0;  // 1 while the slot plays a stretch
  int32_t giunzioni1_fascia = 0, giunzioni2_fascia = 0;  // 1 in band mode (a recorded run)
  std::array<double, 7> giunzioni1_assi{};  // m: [2..6] where the following axles click; 0 done
  std::array<double, 7> giunzioni2_assi{};  // m: [2..4] used
  double giunzioni1_fine = 0, giunzioni2_fine = 0;            // m: where the slot's sound is cut
  double giunzioni1_frequenza = 0, giunzioni2_frequenza = 0;  // Hz of the click as loaded
};
inline tipo_suoni_e646 suoni_e646;

}  // namespace vardomix
