/*
 * Table-driven checks of number conversions: rounding to even with saturation, floor and
 * truncation, integer division and remainder on rounded operands, reading a number from the start
 * of a text, and writing one with up to 15 significant digits. A table row holds an input and the
 * exact results it must give. The last test repeats a few conversions while the C library uses a
 * decimal comma, because the results must not depend on the process locale.
 */
#include "platform/numeri.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

namespace prova_numeri {

using namespace vardomix;

namespace {
constexpr double nan_ = std::numeric_limits<double>::quiet_NaN();
constexpr double infinito = std::numeric_limits<double>::infinity();
constexpr double massimo_double = std::numeric_limits<double>::max();

// Switches the C library to a locale whose decimal separator is a comma, for one scope.
class LocaleVirgola {
 public:
  // setlocale returns null for a locale that is not installed, so the names are tried in turn. One
  // that loads but does not use a comma is passed over, and if none fits the "C" locale is put
  // back and attivo_ stays false.
  LocaleVirgola() {
    for (const char* nome : {"it_IT.UTF-8", "it_IT.utf8", "it_IT", "de_DE.UTF-8", "fr_FR.UTF-8"}) {
      if (std::setlocale(LC_ALL, nome)) {
        attivo_ = std::localeconv()->decimal_point[0] == ',';
        if (attivo_) return;
      }
    }
    std::setlocale(LC_ALL, "C");
  }
  // The locale belongs to the whole process, so it must be reset before another test runs. This
  // also happens when the test leaves early through GTEST_SKIP.
  ~LocaleVirgola() { std::setlocale(LC_ALL, "C"); }
  bool attivo() const { return attivo_; }

 private:
  bool attivo_ = false;
};
}  // namespace

TEST(Numeri, ArrotondamentoAlPariESaturazione) {
  struct Caso {
    double v;
    int32_t lng;
    int16_t intero;
    uint8_t byte;
  };
  // Ties go to the even neighbour, and clamping to the target range comes after rounding: 255.5
  // becomes 256, which CLng keeps and CByte cuts to 255. NaN gives 0 in all three types.
  const Caso casi[] = {
      {0.5, 0, 0, 0},
      {1.5, 2, 2, 2},
      {2.5, 2, 2, 2},
      {-2.5, -2, -2, 0},
      {-0.5, 0, 0, 0},
      {-1.5, -2, -2, 0},
      {3.4999999, 3, 3, 3},
      {254.5, 254, 254, 254},
      {255.5, 256, 256, 255},
      {32767.5, 32768, 32767, 255},
      {-32768.5, -32768, -32768, 0},
      {nan_, 0, 0, 0},
      {1e12, INT32_MAX, INT16_MAX, 255},
      {-1e12, INT32_MIN, INT16_MIN, 0},
      {infinito, INT32_MAX, INT16_MAX, 255},
      {-infinito, INT32_MIN, INT16_MIN, 0},
      {2147483646.5, 2147483646, INT16_MAX, 255},
  };
  for (const auto& c : casi) {
    EXPECT_EQ(CLng(c.v), c.lng) << c.v;
    EXPECT_EQ(CInt(c.v), c.intero) << c.v;
    EXPECT_EQ(CByte(c.v), c.byte) << c.v;
  }
  // This is 2^52 + 1, where doubles are 1 apart. Adding 0.5 and taking the floor would yield
  // 4503599627370498.
  EXPECT_EQ(arrotonda_pari(4503599627370497.0), 4503599627370497.0);  // already whole
  // -0.0 compares equal to 0.0, so only the sign bit shows that no negative zero comes out.
  EXPECT_FALSE(std::signbit(arrotonda_pari(-0.5)));
  EXPECT_EQ(arrotonda_pari(nan_), 0);
}

TEST(Numeri, IntFixModDivisioneIntera) {
  EXPECT_EQ(Int(-7.5), -8);
  EXPECT_EQ(Fix(-7.5), -7);
  EXPECT_EQ(Int(7.9), 7);
  EXPECT_EQ(Fix(7.9), 7);
  struct Caso {
    double a, b;
    int32_t mod, div;
  };
  // The quotient is cut toward zero and the remainder takes the sign of the dividend: -7 = -2 * 3
  // - 1. A divisor that is or rounds to 0 gives 0 for both. In the last row the true quotient,
  // 2147483648, does not fit in 32 bits and saturates.
  const Caso casi[] = {
      {-7, 3, -1, -2},
      {7, -3, 1, -2},
      {7.5, 2, 0, 4},    // 7.5 rounds to 8 first
      {6.5, 4, 2, 1},    // 6.5 rounds to 6
      {2.5, 1.5, 0, 1},  // 2 Mod 2
      {5, 0, 0, 0},
      {5, 0.4, 0, 0},  // the divisor rounds to 0
      {-2147483648.0, -1, 0, INT32_MAX},
  };
  for (const auto& c : casi) {
    EXPECT_EQ(Mod(c.a, c.b), c.mod) << c.a << " Mod " << c.b;
    EXPECT_EQ(DivInt(c.a, c.b), c.div) << c.a << " \\ " << c.b;
  }
}

TEST(Numeri, NumeroIniziale) {
  struct Caso {
    const char* testo;
    double atteso;
  };
  // The longest valid start of the text counts, so "1e+" is read as 1 and "0x10" stops after the
  // 0. A value too large is clamped to the largest double, one too small becomes 0, and a zero
  // mantissa stays 0 whatever its exponent.
  const Caso casi[] = {
      {" 12", 12},
      {"12abc", 12},
      {"abc", 0},
      {"", 0},
      {"2.5", 2.5},
      {"-3.5e2", -350},
      {" .5", 0.5},
      {"-.5", -0.5},
      {"1 2", 1},
      {"2.5.6", 2.5},
      {"+7", 7},
      {"- 7", 0},
      {"1e", 1},
      {"1e+", 1},
      {"1E3x", 1000},
      {"12e-1", 1.2},
      {"\t-0.25", -0.25},
      {".", 0},
      {"-", 0},
      {"3,5", 3},
      {"007", 7},
      {"0x10", 0},
      {"1e-400", 0},
      {"1e400", massimo_double},
      {"-1e400", -massimo_double},
      {"0.000e999999999999", 0},
      {"00000000000000000000000000000000000000001e-5", 1e-5},
      {"123456789012345678901234567890", 1.2345678901234568e29},
  };
  for (const auto& c : casi) EXPECT_DOUBLE_EQ(Val(c.testo), c.atteso) << '"' << c.testo << '"';
  EXPECT_FALSE(std::signbit(Val("-0")));
}

TEST(Numeri, StrComeIlRuntime) {
  struct Caso {
    double v;
    const char* str;
  };
  // A space stands where the minus would be, and the zero before the point is dropped. Fifteen
  // significant digits hide binary noise: 0.1 + 0.2 is held as 0.30000000000000004 and prints as
  // .3. Exponent form starts at 1E+15, and .00001 is already written as 1E-05.
  const Caso casi[] = {
      {0, " 0"},
      {-0.0, " 0"},
      {0.5, " .5"},
      {-0.5, "-.5"},
      {1.5, " 1.5"},
      {-2, "-2"},
      {100, " 100"},
      {0.1 + 0.2, " .3"},
      {1.0 / 3.0, " .333333333333333"},
      {2.0 / 3.0, " .666666666666667"},
      {123456789012345.0, " 123456789012345"},
      {999999999999999.0, " 999999999999999"},
      {1e15, " 1E+15"},
      {1e16, " 1E+16"},
      {1234567890123456.0, " 1.23456789012346E+15"},
      {-1e100, "-1E+100"},
      {0.0001, " .0001"},
      {0.00001, " 1E-05"},
      {1.5e-7, " 1.5E-07"},
      {3.14159265358979, " 3.14159265358979"},
  };
  for (const auto& c : casi) EXPECT_EQ(Str(c.v), c.str) << c.v;
  // CStr writes the same digits without the leading space.
  EXPECT_EQ(CStr(0.5), ".5");
  EXPECT_EQ(CStr(-3), "-3");
  EXPECT_EQ(CStr(1e16), "1E+16");
}

TEST(Numeri, IndipendentiDalSeparatoreDecimaleDelSistema) {
  LocaleVirgola virgola;
  if (!virgola.attivo()) GTEST_SKIP() << "no locale with a decimal comma is installed";
  EXPECT_DOUBLE_EQ(Val("2.5"), 2.5);
  // The comma ends the number here too, although strtod would read 1.5 in this locale.
  EXPECT_DOUBLE_EQ(Val("1,5"), 1);
  EXPECT_DOUBLE_EQ(Val("-3.5e2"), -350);
  EXPECT_EQ(Str(2.5), " 2.5");
  EXPECT_EQ(Str(-0.125), "-.125");
  EXPECT_EQ(CStr(1.5e-7), "1.5E-07");
}

}  // namespace prova_numeri
