#pragma once
// Program paths are written with backslashes below the program folder (code page 1252).
// They become native paths here, each component found without regard to case, so "Taf",
// "TAF" and "taf" name one folder. Names that come from data files are checked before they
// become part of a path.
#include <string>

namespace vardomix {

// Registers the program folder (native, UTF-8). A program path that begins with this
// folder's program form (cartella_base()) is mapped onto the native folder exactly, so a
// folder whose name holds characters outside code page 1252 still works.
void imposta_cartella_base(const std::string& cartella_nativa);
// The registered folder: native, and as program text (code page 1252, characters outside
// it as '?'), both without a trailing separator; empty before registration.
const std::string& cartella_base_nativa();
const std::string& cartella_base();

// "…\\scenari\\x.si3" → the native path (UTF-8, '/'), each existing component matched
// case-insensitively (an exact match wins); components that do not exist are kept as
// written. '/' in a program path counts as a separator too.
std::string percorso_nativo(const std::string& percorso);
// A name read from data (route, train, file, program) is acceptable as one path component:
// not empty, no '\\', '/' or ':', not "." or "..", no control characters.
bool nome_sicuro(const std::string& nome);
// The native path lies inside the folder (after resolving "." and ".." textually); the
// folder itself counts as inside.
bool dentro_cartella(const std::string& percorso_nativo, const std::string& cartella_nativa);
// A file a data file names (a scenario's message, picture or sound): a regular file whose
// real place, symbolic links followed, is inside the registered program folder.
bool file_dati_sicuro(const std::string& percorso_nativo);

}  // namespace vardomix
