#pragma once
// The route builder: turns the readable description of a line (the format is described at the
// top of compilatore_linea.cpp and in data/linee/LEGGIMI.md) into the three scenario records
// the program loads: the scenario record, the route geometry (one point per metre, each
// exactly 1 m from the previous) and the object table of 50 m sections.
#include <cstdint>
#include <string>
#include <vector>

#include "scenario/catalogo.h"
#include "scenario/tipi_scenario.h"

namespace vardomix {

// A description error: the line of the description (from 1; 0 = the description as a whole)
// and a message in the form the tool prints.
struct errore_linea {
  int riga = 0;
  std::string messaggio;
};

// One station of the timetable as the builder checks it (times in s since midnight, -1 = none).
// A station the train runs through has no arrival nor departure but its passing time.
struct fermata_linea {
  std::string nome;              // UTF-8
  int32_t punto_fermata = 0;     // m, where the head of the train stops (passes, for a transit)
  int32_t arrivo = -1;
  int32_t partenza = -1;
  int32_t transito = -1;         // passing time of a station the train does not stop at
  double percorrenza_stimata = 0;    // s, from the previous stop, by normal driving
  double percorrenza_prevista = 0;   // s, from the previous departure to this arrival (or passing)
};

// Everything the builder makes from one description.
struct linea_compilata {
  tipo_scenario scenario;
  std::vector<tipo_punto> punti;        // 0 .. lunghezza + 7,000
  std::vector<tipo_segmento> segmenti;  // 0 .. numero_tratti_per_lunghezza(lunghezza)
  double lunghezza_treno = 0;           // m, traction unit plus the hauled rows
  std::vector<fermata_linea> fermate;   // the stations in line order with their check
};

// Builds every train of a description (UTF-8), in the order of their 'treno' statements: the
// line's statements (before the first 'treno') followed by the train's block. The catalogue,
// when given, supplies the values of the traction unit and of the hauled rows, whose names
// must be in it. False with `errore` filled at the first fault (naming the train when the
// description has several).
bool compila_treni(const std::string& testo, const tipo_catalogo* catalogo, std::vector<linea_compilata>& treni,
                   errore_linea& errore);
// The same for a description of exactly one train.
bool compila_linea(const std::string& testo, const tipo_catalogo* catalogo, linea_compilata& linea,
                   errore_linea& errore);

// Reads the readable catalogue source (data/catalogo/treno.txt: UTF-8, '#' lines are notes) the
// same way the catalogue tool does. False with `errore` filled when it cannot be used.
bool leggi_catalogo_sorgente(const std::string& percorso, tipo_catalogo& catalogo, std::string& errore);

// File names of a route R and train T inside the scenario folder.
std::string nome_file_scenario(const std::string& linea, const std::string& treno);  // R_T.si3
std::string nome_file_punti(const std::string& linea);                                // R_linea.da3
std::string nome_file_segmenti(const std::string& linea, const std::string& treno);  // R_T.da3

// Writes the files of the trains of one line into the scenario folder (native path, created
// when missing): the route once, from the first train, and each train's scenario record and
// object table; when `iniziale` is set, also percorso_iniziale.inf naming the route and the
// first train. The names are the titles of the scenario records. False with `errore` filled
// when a file cannot be written.
bool scrivi_treni(const std::vector<linea_compilata>& treni, const std::string& cartella_scenari, bool iniziale,
                  std::string& errore);
// The same for one train.
bool scrivi_linea(const linea_compilata& linea, const std::string& cartella_scenari, bool iniziale,
                  std::string& errore);

// The summary the tool prints: stations with their place and the timetable check.
std::vector<std::string> riepilogo_linea(const linea_compilata& linea);

}  // namespace vardomix
