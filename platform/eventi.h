#pragma once
// The application object, the yield, the previous-instance test and the screen.
#include <string>

namespace vardomix {

// Creates the application (call once, first thing in main and in the test main) and
// registers the program's fonts.
void inizializza_applicazione(int& argc, char** argv);
// True between inizializza_applicazione and chiudi_applicazione.
bool applicazione_esistente();
// The yield: processes pending window events (keys, mouse, paint, serial input), then fires
// due timers. Costs microseconds when nothing is pending.
void DoEvents();
// Folder of the executable, without a trailing separator.
std::string cartella_programma();
// True when another instance of the program is already running for this folder (native
// path): the first instance holds a lock file in the folder (or, when the folder cannot be
// written, in the user's runtime folder under a name made from the folder's path) for as
// long as it runs. Asking again in the instance that holds the lock gives false.
bool altra_istanza_attiva(const std::string& cartella);
// Ends the application's event processing.
void termina_applicazione();
// Releases every window-system object of the controls, then destroys the application (last
// thing in main). Controls destroyed afterwards are safe.
void chiudi_applicazione();

// The primary screen in pixels, and its colour depth in bits per pixel (0 without an
// application).
int larghezza_schermo();
int altezza_schermo();
int bit_per_pixel_schermo();
// Twips per pixel, as the toolkit reckons them at 96 dpi.
constexpr int TwipsPerPixelX = 15;
constexpr int TwipsPerPixelY = 15;

}  // namespace vardomix
