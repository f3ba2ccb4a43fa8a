#pragma once
// Program paths are written with backslashes below the program folder (code page 1252).
// They become native paths here, each component found without regard to case, so "Taf",
// "TAF" and "taf" name one folder. Names that come from data files are checked before they
// become part of a path.
#include <string>

namespace vardomix {

// "…\\scenari\\x.si3" → the native path (UTF-8, '/'), each existing component matched
// case-insensitively; components that do not exist are kept as written.
std::string percorso_nativo(const std::string& percorso);
// A name read from data (route, train, file, program) is acceptable as one path component:
// not empty, no '\\', '/' or ':', not "." or "..", no control characters.
bool nome_sicuro(const std::string& nome);
// The native path lies inside the folder (after resolving "." and ".." textually).
bool dentro_cartella(const std::string& percorso_nativo, const std::string& cartella_nativa);

}  // namespace vardomix
