#pragma once
// Shared state of the documents, information rows and run recording. Other subsystems append here.
#include <array>
#include <cstdint>
#include <string>

namespace vardomix {

// Display switches of the information rows (1 = shown).
inline int32_t mostra_fotogrammi = 0;         // frame rate
inline int32_t mostra_penalita = 0;           // the three penalty counters
inline int32_t mostra_pendenza = 0;           // gradient
inline int32_t mostra_progressiva = 0;        // kilometre chainage
inline int32_t mostra_velocita_ammessa = 0;   // permitted speed
inline int32_t mostra_velocita_linea = 0;     // line speed
inline int32_t pendenza_mostrata = 0;        // negated gradient last computed for the gradient row (per mille)
inline int32_t cambio_pagina_in_corso = 0;    // re-entrancy guard of the document page change

// One run-recording sample, 6 bytes in scenari\zona.tmp (little-endian, in this order).
struct tipo_campione_zona {
  int16_t velocita = 0;    // hundredths of a m/s, the speed's absolute value
  int16_t odometro = 0;    // m: distance marker 0…500, a saw-tooth with corners every 500 m
  uint8_t ora = 0;         // hour of the simulated clock
  uint8_t indicatori = 0;  // cab-signal flags, bits 0…4
  bool operator==(const tipo_campione_zona&) const = default;
};

inline double scarto_zona = 0;                // m: offset added to positions in run-recording samples
inline double ora_ultimo_campione_zona = 0;   // s on the simulated clock: the 2-s grid of the samples
inline double posizione_ultimo_campione_zona = 0;  // m: train position at the last written sample
inline tipo_campione_zona campione_zona;           // the sample being written or read
inline tipo_campione_zona campione_zona_precedente;  // the sample read before it (chart)
inline std::string nome_proposto_zona;             // name offered when archiving a chart
inline int32_t zona_archiviata = 0;                // 1 once the new chart is archived or discarded

inline int32_t evento_rs_registrazione = 0;    // cab-signal event waiting to be written in the run recording

// Document lists of the scenario ("" = empty) and the viewer's state.
inline std::array<std::string, 60> documenti_treno{};   // train documents 0…59
inline std::array<std::string, 30> documenti_linea{};   // line documents 0…29
inline std::array<std::string, 20> documenti_mezzo{};   // traction-unit documents 0…19
inline int32_t tipo_documento_visualizzato = 0;        // list being viewed: 0 train, 1 line, 2 traction unit
inline int32_t indice_documento_treno = 0;             // index in that list
inline int32_t indice_documento_linea = 0;
inline int32_t indice_documento_mezzo = 0;
inline int32_t documento_aperto = 0;                   // −1 while a document picture is shown
inline std::string file_testo_visualizzato;            // program path of the rich-text file in the help window
// File chooser and viewer mode: 0 documents, 1 a chart just built (Zone\temp), 2 the chart archive (Zone).
inline int32_t modo_scelta_file = 0;

}  // namespace vardomix
