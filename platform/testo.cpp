/*
 * Converts texts between code page 1252 and UTF-8 and offers string functions that count positions
 * from 1 on the one-byte form. Both conversions pass through a code point: a byte becomes one by
 * table and is then encoded, while UTF-8 is decoded, checked and looked up in the same table.
 * Since a character is one byte, slicing and searching are plain byte arithmetic, and changing
 * case never changes a length. Two byte functions hold the case rules for everything that folds or
 * ignores case. The functions share no changing state.
 */
#include "platform/testo.h"

#include <cstdint>

namespace vardomix {

namespace {

// Code points of the bytes 0x80–0x9F; the five bytes the code page leaves unassigned map to
// the control characters of the same number, so every byte survives a round trip.
constexpr char32_t alti[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                               0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                               0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                               0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Only 0x80–0x9F needs the table: 0x80 gives 0x20AC, while 0xE8 is already its own code point.
char32_t codice_da_byte(unsigned char b) {
  return (b >= 0x80 && b < 0xA0) ? alti[b - 0x80] : char32_t(b);
}

// The byte of a code point, or -1 when the code page has none.
int byte_da_codice(char32_t c) {
  // Code points 0x80–0x9F must not pass here as themselves: the table finds 0x81 at its own byte,
  // but 0x80 is not in it and gives -1.
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return int(c);
  for (int i = 0; i < 32; ++i) {
    if (alti[i] == c) return 0x80 + i;
  }
  return -1;
}

// Three bytes are enough because the highest code point in the table is 0x2122. 0x20AC, for
// instance, becomes E2 82 AC.
void aggiungi_utf8(std::string& uscita, char32_t c) {
  if (c < 0x80) {
    uscita += char(c);
  } else if (c < 0x800) {
    uscita += char(0xC0 | (c >> 6));
    uscita += char(0x80 | (c & 0x3F));
  } else {
    uscita += char(0xE0 | (c >> 12));
    uscita += char(0x80 | ((c >> 6) & 0x3F));
    uscita += char(0x80 | (c & 0x3F));
  }
}

unsigned char maiuscola(unsigned char c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  // 0xF7 is the division sign, and 32 below it lies the multiplication sign, not a capital. 0xFF
  // is handled below because 32 less would give 0xDF, the sharp s.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  switch (c) {
    case 0x9A:
      return 0x8A;  // š
    case 0x9C:
      return 0x8C;  // œ
    case 0x9E:
      return 0x8E;  // ž
    case 0xFF:
      return 0x9F;  // ÿ
    default:
      return c;
  }
}

unsigned char minuscola(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  // The range stops at 0xDE so that 0xDF, a small letter already, stays as it is; 0xD7 is the
  // multiplication sign.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  switch (c) {
    case 0x8A:
      return 0x9A;
    case 0x8C:
      return 0x9C;
    case 0x8E:
      return 0x9E;
    case 0x9F:
      return 0xFF;
    default:
      return c;
  }
}

}  // namespace

std::string utf8_da_cp1252(const std::string& testo) {
  std::string uscita;
  uscita.reserve(testo.size() + testo.size() / 4);
  for (const char b : testo) aggiungi_utf8(uscita, codice_da_byte(static_cast<unsigned char>(b)));
  return uscita;
}

std::string cp1252_da_utf8(const std::string& testo) {
  std::string uscita;
  uscita.reserve(testo.size());
  const size_t n = testo.size();
  size_t i = 0;
  while (i < n) {
    const unsigned char b = static_cast<unsigned char>(testo[i]);
    char32_t c = 0;
    size_t lunghezza = 0;
    char32_t minimo = 0;
    if (b < 0x80) {
      c = b;
      lunghezza = 1;
    } else if (b >= 0xC2 && b <= 0xDF) {
      c = b & 0x1F;
      lunghezza = 2;
      minimo = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
      c = b & 0x0F;
      lunghezza = 3;
      minimo = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
      c = b & 0x07;
      lunghezza = 4;
      minimo = 0x10000;
    }
    // A lead byte of 0x80–0xC1 or above 0xF4 has left lunghezza at 0 and fails here, as does a
    // sequence cut off by the end of the text.
    bool valido = lunghezza > 0 && i + lunghezza <= n;
    // Each following byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    for (size_t k = 1; valido && k < lunghezza; ++k) {
      const unsigned char seguito = static_cast<unsigned char>(testo[i + k]);
      if ((seguito & 0xC0) != 0x80)
        valido = false;
      else
        c = (c << 6) | (seguito & 0x3F);
    }
    // minimo refuses overlong forms: E0 80 AF decodes to 0x2F, below 0x800. Surrogates are not
    // characters either.
    if (valido && (c < minimo || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) valido = false;
    if (!valido) {
      // A malformed sequence costs one '?' per byte that cannot start a character.
      uscita += '?';
      // Moving on by one byte only keeps what follows a broken sequence: E2 41 gives "?A".
      ++i;
      continue;
    }
    const int byte = byte_da_codice(c);
    // A well-formed character that the code page lacks costs a single '?' for its whole sequence.
    uscita += byte < 0 ? '?' : char(byte);
    i += lunghezza;
  }
  return uscita;
}

std::string UCase(const std::string& s) {
  std::string r = s;
  for (char& c : r) c = char(maiuscola(static_cast<unsigned char>(c)));
  return r;
}

std::string LCase(const std::string& s) {
  std::string r = s;
  for (char& c : r) c = char(minuscola(static_cast<unsigned char>(c)));
  return r;
}

std::string LTrim(const std::string& s) {
  const size_t inizio = s.find_first_not_of(' ');
  return inizio == std::string::npos ? std::string() : s.substr(inizio);
}

std::string RTrim(const std::string& s) {
  const size_t fine = s.find_last_not_of(' ');
  return fine == std::string::npos ? std::string() : s.substr(0, fine + 1);
}

std::string Trim(const std::string& s) {
  return LTrim(RTrim(s));
}

std::string Left(const std::string& s, long n) {
  if (n <= 0) return {};
  // The cast to size_t is sound only because n <= 0 has already returned; a negative n would turn
  // into a huge count.
  return s.substr(0, size_t(n) < s.size() ? size_t(n) : s.size());
}

std::string Right(const std::string& s, long n) {
  if (n <= 0) return {};
  if (size_t(n) >= s.size()) return s;
  return s.substr(s.size() - size_t(n));
}

std::string Mid(const std::string& s, long inizio, long n) {
  // A start below 1 moves to 1 without shortening n, so Mid("abc", 0, 2) gives "ab".
  if (inizio < 1) inizio = 1;
  const size_t da = size_t(inizio - 1);
  // This also keeps substr from throwing on a start beyond the end.
  if (da >= s.size() || n == 0) return {};
  if (n < 0) return s.substr(da);
  return s.substr(da, size_t(n));
}

long InStr(long inizio, const std::string& s, const std::string& cerca, bool confronto_testo) {
  if (inizio < 1) inizio = 1;
  // These tests come before the one for an empty cerca, so a start past the end gives 0 even then.
  if (s.empty() || size_t(inizio) > s.size()) return 0;
  if (cerca.empty()) return inizio;
  if (!confronto_testo) {
    const size_t p = s.find(cerca, size_t(inizio - 1));
    return p == std::string::npos ? 0 : long(p + 1);
  }
  // Folding keeps one byte per character, so a position in the folded copy holds in s too.
  const size_t p = UCase(s).find(UCase(cerca), size_t(inizio - 1));
  return p == std::string::npos ? 0 : long(p + 1);
}

std::string Replace(const std::string& s, const std::string& da, const std::string& a) {
  // An empty da would be found at p again and again without p advancing.
  if (da.empty()) return s;
  std::string r;
  r.reserve(s.size());
  size_t p = 0;
  for (;;) {
    // The search runs over s, not r, so inserted text is not searched again: replacing "aa" by "a"
    // in "aaa" gives "aa".
    const size_t q = s.find(da, p);
    if (q == std::string::npos) break;
    r.append(s, p, q - p);
    r += a;
    p = q + da.size();
  }
  r.append(s, p, std::string::npos);
  return r;
}

std::vector<std::string> Split(const std::string& s, const std::string& separatore) {
  // An empty text has no parts at all, whereas "a;" split at ";" has two, the second empty.
  if (s.empty()) return {};
  if (separatore.empty()) return {s};
  std::vector<std::string> parti;
  size_t p = 0;
  for (;;) {
    const size_t q = s.find(separatore, p);
    if (q == std::string::npos) break;
    parti.push_back(s.substr(p, q - p));
    p = q + separatore.size();
  }
  parti.push_back(s.substr(p));
  return parti;
}

bool uguale_senza_maiuscole(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (maiuscola(static_cast<unsigned char>(a[i])) != maiuscola(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

}  // namespace vardomix
