#pragma once
// Starting another program, as a scenario may ask.
#include <string>

namespace vardomix {

// Starts the executable file at the native path with the working folder given (empty: the
// file's own folder) and no arguments, without a shell and without waiting for it. False
// when the path is not an executable regular file, the folder does not exist, or the
// system cannot start it. The caller decides which paths are acceptable (a program named
// by a scenario must lie inside the scenario folder).
bool avvia_programma(const std::string& percorso_nativo, const std::string& cartella_lavoro);

}  // namespace vardomix
