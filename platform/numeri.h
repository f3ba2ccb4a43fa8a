#pragma once
// The arithmetic rules of the language the program's data and formulas were made with.
// Every store of a real value into an integer variable rounds to the nearest integer with
// halves to even; these helpers are the one place that does it.
#include <cstdint>
#include <limits>
#include <string>

namespace vardomix {

// Nearest integer, halves to even; NaN gives 0; out-of-range values saturate. Defined here:
// the drawing code rounds every projected coordinate, millions of times a second.
inline double arrotonda_pari(double valore) {
  // Below 2^52 adding and taking away 2^52 (even) leaves the nearest integer, halves to even,
  // in the default rounding; from 2^52 on every double is an integer already. NaN fails both
  // tests and gives 0; + 0.0 turns -0 into 0.
  constexpr double due_52 = 4503599627370496.0;
  if (valore >= 0) return valore < due_52 ? (valore + due_52) - due_52 + 0.0 : valore;
  if (valore < 0) return valore > -due_52 ? (valore - due_52) + due_52 + 0.0 : valore;
  return 0;
}

namespace dettaglio_numeri {
template <typename T>
inline T satura(double valore) {
  const double r = arrotonda_pari(valore);
  if (r <= double(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
  if (r >= double(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
  return static_cast<T>(r);
}
}  // namespace dettaglio_numeri

inline int32_t CLng(double valore) { return dettaglio_numeri::satura<int32_t>(valore); }
inline int16_t CInt(double valore) { return dettaglio_numeri::satura<int16_t>(valore); }
inline uint8_t CByte(double valore) { return dettaglio_numeri::satura<uint8_t>(valore); }
// A screen coordinate: the nearest integer, halves to even, kept within ±1,000,000 px (far
// beyond any canvas, so that points near or behind the eye cannot overflow the pixel
// arithmetic that follows); NaN gives 0.
int32_t arrotonda_pixel(double valore);
// Store into a Single.
inline float CSng(double valore) {
  return static_cast<float>(valore);
}

// Int: the largest integer not above the value. Fix: the value truncated toward zero.
double Int(double valore);
double Fix(double valore);
// a Mod b: both operands rounded to integers first, the result has the sign of a; b = 0 gives 0.
int32_t Mod(double a, double b);
// Integer division a \ b of the rounded operands, truncated; b = 0 gives 0.
int32_t DivInt(double a, double b);

// The leading-number rule: the longest decimal number at the start of a text — blanks
// (spaces, tabs) skipped before it, an optional sign, digits with at most one '.', an
// optional exponent (E or e, optional sign, digits) — with '.' as the decimal point
// whatever the locale; no number gives 0. "1 2" reads 1. A number too large for a Double
// gives the largest Double of its sign, never an infinity.
double Val(const std::string& testo);
// A number as the runtime's Str writes it: a leading blank for non-negative values,
// no leading zero before the point (" .5", "-.5"), up to 15 significant digits, the
// exponent form from 1E+15 up and below 1E-04 (" 1E+16", " 1.5E-07").
std::string Str(double valore);
// As Str but without the leading blank (CStr of a number).
std::string CStr(double valore);

// Clamp helpers.
inline double limita(double v, double lo, double hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}

}  // namespace vardomix
