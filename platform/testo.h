#pragma once
// Texts inside the program are strings of code page 1252 bytes, one byte per character, as
// the data files hold them. They become UTF-8 only where they meet the window system or a
// native file name.
#include <string>
#include <vector>

namespace vardomix {

std::string utf8_da_cp1252(const std::string& testo);
// Characters outside code page 1252 become '?'.
std::string cp1252_da_utf8(const std::string& testo);

// The runtime's string functions (positions from 1, as the data formats count them).
std::string UCase(const std::string& s);
std::string LCase(const std::string& s);
std::string Trim(const std::string& s);  // spaces at both ends (tabs stay), as LTrim and RTrim
std::string LTrim(const std::string& s);
std::string RTrim(const std::string& s);
std::string Left(const std::string& s, long n);
std::string Right(const std::string& s, long n);
std::string Mid(const std::string& s, long inizio, long n = -1);
// Position (from 1) of cerca in s from inizio, 0 when absent; confronto_testo ignores case.
long InStr(long inizio, const std::string& s, const std::string& cerca, bool confronto_testo = false);
inline long InStr(const std::string& s, const std::string& cerca) {
  return InStr(1, s, cerca);
}
std::string Replace(const std::string& s, const std::string& da, const std::string& a);
std::vector<std::string> Split(const std::string& s, const std::string& separatore);
// Case-insensitive equality in code page 1252.
bool uguale_senza_maiuscole(const std::string& a, const std::string& b);

}  // namespace vardomix
