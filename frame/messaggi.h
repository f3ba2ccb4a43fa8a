#pragma once
// Message boxes of the whole program and the fatal end (pause and resume around them).
//
// The fatal end: segnala_errore_fatale shows its box, stops the sound timers, releases the
// sounds and the sound device, closes the open files, and ends the program. In the program
// (app/main.cpp sets termina_processo) the process ends there and the call never returns. In
// tests nothing is set: the call returns after the shutdown with fine_programma set and the
// run-leaving flags set (esci_scenario 1, tipo_mezzo "", no pending load), so that the run
// procedure and the outer loop of Form_Load end at their next test and Form_Load returns
// without running its normal shutdown. Later fatal calls in the same life return at once.
#include <functional>
#include <string>

namespace vardomix {

// Fatal error: the box (text 12 followed by the text, OK, title text 0), then the orderly end
// of the program. Tests may set the hook, which then receives the text instead of everything
// else; the call returns.
void segnala_errore_fatale(const std::string& testo);
inline std::function<void(const std::string& testo)> gancio_errore_fatale;
// How the program ends the process after the shutdown of a fatal error (set by app/main.cpp);
// when empty the fatal call returns through the flags above.
inline std::function<void(int codice)> termina_processo;
// The shutdown shared by the fatal error and the answer No to the run-ending question: sound
// timers off, sounds and device released, files closed, then the end (as above).
void chiusura_per_errore();

// Information box (OK, information icon, the program's title); the run goes on afterwards.
void mostra_informazione(const std::string& messaggio);
// Ends the run with a Yes/No question titled with the line and the train; returns on Yes
// (the same scenario is loaded again), ends the program on No.
void termina_corsa_con_domanda(const std::string& messaggio);
// Ends the run with an OK box; returns (the same scenario is loaded again).
void termina_corsa(const std::string& messaggio);

// Notices a moved main window and asks whether to keep the new place.
void finestra_conferma_spostamento();

}  // namespace vardomix
