#pragma once
// Shared state of the sound playback: the device, the named sound-buffer slots, the records
// the buffer queries fill, the sample pieces of the streamed sounds and the state of the line,
// scenario and door sounds. Other subsystems append here.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/directsound.h"

namespace vardomix {

// --- device --------------------------------------------------------------------------------
// Stands for the sound library's root object: it exists from the first opening of the device
// until rilascia_directx.
struct tipo_oggetto_directx {};
inline std::unique_ptr<tipo_oggetto_directx> oggetto_directx;  // the library's root object
inline std::shared_ptr<DirectSound> dispositivo_suono;         // the sound device (default output)

// --- buffer slots ----------------------------------------------------------------------------
// A slot is empty (null) or holds one buffer with the whole sample data of one wave file.
using buffer_suono = std::shared_ptr<BufferSuono>;

// Every slot, in the set's fixed order. buffer_invertitore closes the list: the E.646 and the
// railcars load their reverser click into it besides the two named reverser slots.
#define VARDOMIX_BUFFER_SUONO(X)                                                              \
  X(buffer_fondo) X(buffer_tachigrafo) X(buffer_freno) X(buffer_sfreno) X(buffer_rapida)     \
  X(buffer_freno_m) X(buffer_sfreno_m) X(buffer_pantografo1_su) X(buffer_pantografo1_giu)    \
  X(buffer_pantografo2_su) X(buffer_pantografo2_giu) X(buffer_vm) X(buffer_vm_fine)          \
  X(buffer_compressore_1) X(buffer_compressore_1_fine) X(buffer_compressore_2)               \
  X(buffer_compressore_2_fine) X(buffer_ic) X(buffer_comando_1) X(buffer_comando_2)          \
  X(buffer_comando_3) X(buffer_motori) X(buffer_comando_4) X(buffer_freno_a_mano)            \
  X(buffer_bipolare) X(buffer_comando_5) X(buffer_comando_6) X(buffer_comando_7)             \
  X(buffer_comando_8) X(buffer_inserzione_trazione_1) X(buffer_inserzione_trazione_2)        \
  X(buffer_inserzione_fe) X(buffer_intermedio_fe) X(buffer_gse_compressore) X(buffer_apri)   \
  X(buffer_apri_2) X(buffer_apri_a) X(buffer_chiudi) X(buffer_chiudi_apri)                   \
  X(buffer_chiudi_apri_2) X(buffer_galleria) X(buffer_sl_nota) X(buffer_sabbia) X(buffer_rs) \
  X(buffer_rs_inserzione) X(buffer_rs_chiave_su) X(buffer_rs_chiave_giu)                     \
  X(buffer_interruttore_su) X(buffer_interruttore_giu) X(buffer_interruttore_su_2)           \
  X(buffer_interruttore_giu_2) X(buffer_ir_apertura) X(buffer_gs) X(buffer_gs_carico)        \
  X(buffer_gs_inizio) X(buffer_gs_fine) X(buffer_gs_carico_vuoto) X(buffer_gs_vuoto_carico)  \
  X(buffer_fis_bp) X(buffer_porte_chiusura) X(buffer_porte_apertura) X(buffer_tromba)        \
  X(buffer_fischio) X(buffer_compressore_pa) X(buffer_compressore_pa_sfiato)                 \
  X(buffer_transizione) X(buffer_cem) X(buffer_roncola_s) X(buffer_roncola_a)                \
  X(buffer_roncola_fcne) X(buffer_roncola_rbc) X(buffer_roncola_r2) X(buffer_roncola_fcsa)   \
  X(buffer_roncola_fi) X(buffer_valvola_sp) X(buffer_scambi) X(buffer_stridio)               \
  X(buffer_giunzioni_1) X(buffer_giunzioni_2) X(buffer_campana_pl) X(buffer_ponte)           \
  X(buffer_aggancio_maglia) X(buffer_aggancio_automatico) X(buffer_aggancio_scarica)         \
  X(buffer_aggancio_respingenti) X(buffer_taglio_scarica) X(buffer_taglio_maglia)            \
  X(buffer_pioggia) X(buffer_scenario_1) X(buffer_scenario_2) X(buffer_scenario_3)           \
  X(buffer_invertitore_zero) X(buffer_invertitore_marcia) X(buffer_lcm_a) X(buffer_lcm_b)    \
  X(buffer_lcm_c) X(buffer_lca_a) X(buffer_lca_b) X(buffer_lv_varia) X(buffer_lv_neutra)     \
  X(buffer_azionamenti_f1) X(buffer_azionamenti_f2) X(buffer_azionamenti_f3)                 \
  X(buffer_invertitore)

#define VARDOMIX_DICHIARA_BUFFER(nome) inline buffer_suono nome;
VARDOMIX_BUFFER_SUONO(VARDOMIX_DICHIARA_BUFFER)
#undef VARDOMIX_DICHIARA_BUFFER

// --- records filled by the buffer queries ---------------------------------------------------
// Each record is the platform's own, with the program's names for the fields it reads. They
// are single shared records and are never copied.
struct tipo_caratteristiche_buffer : DSBCAPS {
  tipo_caratteristiche_buffer() = default;
  tipo_caratteristiche_buffer(const tipo_caratteristiche_buffer&) = delete;
  tipo_caratteristiche_buffer& operator=(const tipo_caratteristiche_buffer&) = delete;
  int32_t& flag = lFlags;
  int32_t& byte_buffer = lBufferBytes;  // buffer size in bytes
};
struct tipo_formato_suono : WAVEFORMATEX {
  tipo_formato_suono() = default;
  tipo_formato_suono(const tipo_formato_suono&) = delete;
  tipo_formato_suono& operator=(const tipo_formato_suono&) = delete;
  int16_t& canali = nChannels;
  int32_t& campioni_al_secondo = nSamplesPerSec;
  int32_t& byte_al_secondo = nAvgBytesPerSec;  // average bytes per second
  int16_t& allineamento_blocco = nBlockAlign;
  int16_t& bit_per_campione = wBitsPerSample;
};
struct tipo_cursore_suono : DSCURSORS {
  tipo_cursore_suono() = default;
  tipo_cursore_suono(const tipo_cursore_suono&) = delete;
  tipo_cursore_suono& operator=(const tipo_cursore_suono&) = delete;
  int32_t& cursore_lettura = lPlay;    // byte offset being heard
  int32_t& cursore_scrittura = lWrite;
};
inline DSBUFFERDESC descrizione_buffer;             // description passed to buffer creation (flags only)
inline tipo_caratteristiche_buffer caratteristiche_buffer;  // filled by GetCaps
inline tipo_cursore_suono cursore_suono;            // filled by GetCurrentPosition
inline tipo_formato_suono formato_suono;            // filled by GetFormat

// --- streamed sounds: sample pieces, blocks, end durations -----------------------------------
// Each array holds every byte of one piece as its buffer held it (index 0 … size − 1).
inline std::vector<uint8_t> campioni_tromba_inizio, campioni_tromba_centro, campioni_tromba_fine;
inline std::vector<uint8_t> campioni_fischio_inizio, campioni_fischio_centro, campioni_fischio_fine;
inline std::vector<uint8_t> campioni_compressore_pa_inizio, campioni_compressore_pa_centro,
    campioni_compressore_pa_fine;
inline std::vector<uint8_t> campioni_compressore_1_inizio, campioni_compressore_1_centro;
inline std::vector<uint8_t> campioni_compressore_2_inizio, campioni_compressore_2_centro;
inline std::vector<uint8_t> campioni_vm_inizio, campioni_vm_centro;
inline std::vector<uint8_t> campioni_galleria_i;   // tunnel entry piece above 8 m/s
inline std::vector<uint8_t> campioni_galleria_iv;  // tunnel entry piece above 35 m/s
inline std::vector<uint8_t> campioni_galleria;     // tunnel loop piece

inline int32_t blocco_tromba = 0;            // bytes of 0.2 s of the horn's end piece
inline int32_t blocco_fischio = 0;           // bytes of 0.2 s of the whistle's end piece
inline int32_t blocco_compressore_pa = 0;    // bytes of 0.2 s of the first-raising compressor's end piece
inline int32_t durata_tromba_fine = 0;       // ms: length of the horn's end piece
inline int32_t durata_fischio_fine = 0;      // ms: length of the whistle's end piece
inline int32_t durata_compressore_pa_fine = 0;  // ms: length of the first-raising compressor's end piece

// Traction-motor whine: synthesised in code into the looping motor buffer, whose file only
// gives its size, format and rate.
inline std::vector<uint8_t> campioni_motori;  // staging block of the synthesis, sized to the motor buffer
inline int32_t byte_suono_motori = 0;         // bytes of the motor buffer
inline int32_t blocco_suono_motori = 0;       // bytes kept written ahead of the motor buffer's cursor (about 0.3 s)

// Base frequencies read right after loading (Hz).
inline int32_t frequenza_fondo = 0;          // Hz: buffer_fondo
inline int32_t frequenza_campana_pl = 0;     // Hz: buffer_campana_pl
inline int32_t frequenza_ponte = 0;          // Hz: buffer_ponte
inline int32_t frequenza_pioggia = 0;        // Hz: buffer_pioggia
inline double frequenza_compressore_pa = 0;  // Hz: buffer_compressore_pa
inline int32_t frequenza_motori = 0;         // Hz: buffer_motori
inline double frequenza_gs = 0;              // Hz: buffer_gs (static-converter hum)

// --- horn, whistle, first-raising compressor ----------------------------------------------
// (the horn button, the whistle valve and the two "sounding" flags are vehicle state:
// vehicles/e444r/stato_e444r.h)
inline int32_t tempo_tromba = 0;             // ms since the horn started
inline int32_t tempo_fischio = 0;            // ms since the whistle started
inline int32_t attenuazione_fischio = 0;     // hundredths of dB: whistle
inline int32_t attenuazione_fischio_bp = 0;  // hundredths of dB: low-pressure hiss beside the whistle
inline int32_t suono_tromba_preparato = 0;   // 0 until the horn's buffer has been cleared at run start
inline int32_t suono_primo_alzamento_attivo = 0;  // 1 while the first-raising compressor sounds
inline int32_t tempo_suono_primo_alzamento = 0;   // ms since that sound started
inline int32_t intervallo_suoni = 0;         // ms since the previous sound tick (after scaling)

// --- vehicle sound loops that the restore after a pause clears -----------------------------
inline int32_t suono_slittamento_attivo = 0;    // 1 while the slip note loops
inline int32_t suono_sabbia_attivo = 0;         // 1 while the sanding loop plays
inline int32_t suono_rs_attivo = 0;             // 1 while the cab-signal alarm loops
inline int32_t suono_compressore_attivo = 0;    // compressor state last taken over by the sound update
inline int32_t suono_compressore_2_attivo = 0;  // the same for the second compressor
inline double volume_suono_freno = 0;           // hundredths of dB: the brake-air sound playing now
inline double volume_suono_freno_precedente = 0;  // hundredths of dB: the same at the end of the previous tick

// --- line sounds ----------------------------------------------------------------------------
inline int32_t tipo_suono_ponte = 0;           // bridge sound in force: 0 none, 1, 2, 3 (set by the bridge drawing)
inline int32_t& ponte_precedente = tipo_suono_ponte;
inline int32_t suono_fondo_cella_fatta = 0;    // 1 once the background-noise object of the section was applied
inline int32_t suono_fondo_numero = 1;         // number n of the background-noise file in use
inline int32_t livello_suono_fondo_1 = 5;      // first noise level of the stretch (5 neutral)
inline int32_t livello_suono_fondo_2 = 5;      // second noise level of the stretch (5 neutral)

inline int32_t stridio_suono = 0;              // number of the squeal file of the zone ahead, 0 none pending
inline int32_t stridio_posizione = 0;          // m: start of the squeal zone
inline int32_t stridio_lunghezza = 0;          // m: length of the squeal zone
inline double stridio_velocita_soglia = 0;     // m/s: below this the squeal fades
inline double stridio_velocita_massima = 0;    // m/s: above this the squeal fades
inline double volume_stridio = 0;              // hundredths of dB: squeal fade-in and speed window
inline double volume_stridio_uscita = 0;       // hundredths of dB: squeal fade-out past the zone

// Points and rail-joint marks queued by the scan ahead of the train (sound number 0 = free).
inline int32_t scambio1 = 0;                   // sound number of the first pending points
inline int32_t scambio1_posizione = 0;         // m: where the train reaches them
inline int32_t scambio2 = 0;                   // sound number of the second pending points
inline int32_t scambio2_posizione = 0;         // m
inline int32_t giunzioni1_suono = 0;           // sound number of rail-joint slot 1 (played)
inline int32_t giunzioni1_posizione = 0;       // m: start of its joint section
inline int32_t giunzioni1_velocita = 0;        // km/h: below it the section sounds as single clicks
inline int32_t giunzioni2_suono = 0;           // slot 2 (played)
inline int32_t giunzioni2_posizione = 0;       // m
inline int32_t giunzioni2_velocita = 0;        // km/h
inline int32_t giunzioni3_suono = 0;           // slot 3 (waits for a free slot)
inline int32_t giunzioni3_posizione = 0;       // m
inline int32_t giunzioni3_velocita = 0;        // km/h

inline int32_t passaggio_livello_attraversato = 0;  // class of the level crossing under the train, 0 elsewhere
inline int32_t velocita_passaggio_livello = 0;      // km/h: speed cap at a level crossing, 0 none

inline int32_t volume_galleria = 0;            // hundredths of dB: tunnel and overpass noise
inline int32_t suono_galleria_attivo = 0;      // 1 while the tunnel or overpass noise runs
inline double distanza_suono_ponte = 0;        // m: distance term of the bridge drumming, 0 … 10

// --- scenario sounds --------------------------------------------------------------------------
// One queued sound event of the scenario (every field a Long).
struct tipo_evento_suono {
  int32_t numero_suono = 0;       // index into file_suoni_scenario; 0 free or done, 300 a command entry
  int32_t durata = 0;             // ms of play; 0 = once to the end
  int32_t ritardo = 0;            // ms of delay before the start
  int32_t condizione = 0;         // trigger kind (run supervision)
  int32_t attenuazione = 0;       // hundredths of dB
  int32_t posizione_innesco = 0;  // m: trigger position
  int32_t ritardo_residuo = 0;    // ms of the delay still to run while the start timer waits
};
inline constexpr int numero_eventi_suono = 30;
inline std::array<tipo_evento_suono, numero_eventi_suono + 1> eventi_suono_scenario{};  // 1 … 30 used
inline constexpr int numero_file_suoni_scenario = 100;
// Element N: end of the file name of the scenario's sound N (after route + "_" + train + "_").
inline std::array<std::string, numero_file_suoni_scenario> file_suoni_scenario{};

// --- doors ----------------------------------------------------------------------------------
inline int32_t pulsante_apertura_porte_dx = 0;            // right door button: 1 pressed, 0 released
inline int32_t pulsante_apertura_porte_sx = 0;            // left door button: 1 pressed, 0 released
inline int32_t pulsante_apertura_porte_dx_disegnato = -1; // last drawn value; −1 forces a redraw
inline int32_t pulsante_apertura_porte_sx_disegnato = -1; // last drawn value; −1 forces a redraw

}  // namespace vardomix
