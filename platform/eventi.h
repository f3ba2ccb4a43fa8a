#pragma once
// The application object and the yield.
#include <string>

namespace vardomix {

// Creates the application (call once, first thing in main and in the test main).
void inizializza_applicazione(int& argc, char** argv);
// Processes pending window events (keys, mouse, paint, serial input) and fires due timers.
void DoEvents();
// Folder of the executable, without a trailing separator.
std::string cartella_programma();
// True when another instance of the program is already running (the first instance holds
// a lock in the program folder).
bool altra_istanza_attiva(const std::string& cartella);
// Ends the application's event processing.
void termina_applicazione();
// Destroys the application object (last thing in main, before static destruction).
void chiudi_applicazione();

}  // namespace vardomix
