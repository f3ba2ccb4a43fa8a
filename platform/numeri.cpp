/*
 * Integer operators that round their operands first, and conversions between text and doubles. Mod
 * and DivInt pass both operands through CLng, so halves go to even and huge values saturate before
 * the division. Val copies the leading number into a buffer of its own and leaves the conversion
 * to from_chars, while Str only adds a blank to what CStr produces.
 */
#include "platform/numeri.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace vardomix {

int32_t arrotonda_pixel(double valore) {
  constexpr double limite = 1e6;
  // NaN fails both comparisons in limita and passes through unchanged; CLng then turns it into 0.
  return CLng(limita(valore, -limite, limite));
}

double Int(double valore) {
  return std::floor(valore);
}
double Fix(double valore) {
  return std::trunc(valore);
}

int32_t Mod(double a, double b) {
  // Held in 64 bits because -2147483648 % -1 overflows in 32. Mod(-7.5, 3) rounds to -8 and 3 and
  // gives -2.
  const int64_t x = CLng(a);
  const int64_t y = CLng(b);
  if (y == 0) return 0;
  return static_cast<int32_t>(x % y);  // C++ keeps the sign of the dividend
}

int32_t DivInt(double a, double b) {
  const int64_t x = CLng(a);
  const int64_t y = CLng(b);
  if (y == 0) return 0;
  const int64_t q = x / y;
  // Reached only by -2147483648 / -1, whose 2147483648 becomes 2147483647.
  if (q > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(q);
}

double Val(const std::string& testo) {
  const size_t n = testo.size();
  size_t i = 0;
  while (i < n && (testo[i] == ' ' || testo[i] == '\t')) ++i;
  bool negativo = false;
  if (i < n && (testo[i] == '+' || testo[i] == '-')) {
    negativo = testo[i] == '-';
    ++i;
  }
  // Mantissa: digits with at most one point, at least one digit.
  std::string numero = "0";
  size_t cifre = 0;
  bool punto = false;
  int cifre_intere = 0;   // integer digits after the leading zeros
  int zeri_decimali = 0;  // zeros after the point before the first significant digit
  bool significativa = false;
  for (; i < n; ++i) {
    const char c = testo[i];
    if (c >= '0' && c <= '9') {
      ++cifre;
      if (c != '0') significativa = true;
      if (!punto && significativa) ++cifre_intere;
      if (punto && !significativa) ++zeri_decimali;
      numero += c;
    } else if (c == '.' && !punto) {
      punto = true;
      numero += c;
    } else {
      break;
    }
  }
  // Zero returns early whatever its sign or exponent, so "-0" gives plain 0.
  if (cifre == 0 || !significativa) return 0;
  // Exponent: only when at least one digit follows the letter (and its sign).
  int64_t esponente = 0;
  if (i < n && (testo[i] == 'e' || testo[i] == 'E')) {
    size_t j = i + 1;
    bool esponente_negativo = false;
    if (j < n && (testo[j] == '+' || testo[j] == '-')) {
      esponente_negativo = testo[j] == '-';
      ++j;
    }
    // The letter is copied only once a digit is certain, so "3e+" reads 3.
    if (j < n && testo[j] >= '0' && testo[j] <= '9') {
      numero += 'e';
      if (esponente_negativo) numero += '-';
      for (; j < n && testo[j] >= '0' && testo[j] <= '9'; ++j) {
        numero += testo[j];
        // The counter stops growing from 100000000 on, so a long run of digits cannot overflow it.
        if (esponente < 100000000) esponente = esponente * 10 + (testo[j] - '0');
      }
      if (esponente_negativo) esponente = -esponente;
    }
  }
  double valore = 0;
  const auto esito = std::from_chars(numero.data(), numero.data() + numero.size(), valore);
  // from_chars leaves valore unchanged here, so the counters decide: "1e400" gives 400 and the
  // largest double, "0.001e-400" gives -403 and 0.
  if (esito.ec == std::errc::result_out_of_range) {
    // Decimal magnitude of the number decides between overflow and underflow.
    const int64_t grandezza = cifre_intere > 0 ? esponente + cifre_intere - 1 : esponente - zeri_decimali - 1;
    valore = grandezza >= 0 ? std::numeric_limits<double>::max() : 0.0;
  } else if (esito.ec != std::errc()) {
    return 0;
  }
  if (std::isinf(valore)) valore = std::numeric_limits<double>::max();
  return negativo ? -valore : valore;
}

std::string CStr(double valore) {
  if (std::isnan(valore)) return "NaN";
  if (std::isinf(valore)) return valore > 0 ? "Inf" : "-Inf";
  if (valore == 0) return "0";
  char testo[64];
  // Fifteen digits hide binary rounding: 0.1 + 0.2 gives .3.
  const auto esito = std::to_chars(testo, testo + sizeof testo, valore, std::chars_format::general, 15);
  std::string s(testo, esito.ptr);
  for (char& c : s) {
    if (c == 'e') c = 'E';
  }
  // No zero before the point: "0.5" → ".5", "-0.5" → "-.5".
  if (s.rfind("0.", 0) == 0)
    s.erase(0, 1);
  else if (s.rfind("-0.", 0) == 0)
    s.erase(1, 1);
  return s;
}

std::string Str(double valore) {
  std::string s = CStr(valore);
  if (s[0] != '-') s.insert(s.begin(), ' ');
  return s;
}

}  // namespace vardomix
