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

inline double scarto_zona = 0;                // m: offset added to positions in run-recording samples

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
inline int32_t modo_scelta_file = 0;                   // 1: the file chooser shows the run-recording archive

}  // namespace vardomix
