/*
 * Checks text conversion between Windows-1252 and UTF-8, and the string functions that work on the
 * single-byte form. Conversion is tested first as a round trip over all byte values, then against
 * fixed pairs and malformed input. The case and substring tests take their accented letters as raw
 * code page bytes such as \xE0, not as UTF-8.
 */
#include "platform/testo.h"

#include <gtest/gtest.h>

namespace prova_testo {

using namespace vardomix;

TEST(Testo, OgniByteDellaCodePageFaIlGiroCompleto) {
  std::string tutti;
  // Starts at 0, so the string also holds a NUL byte and the conversions must go by length, not
  // stop at a terminator.
  for (int b = 0; b < 256; ++b) tutti += char(b);
  const std::string utf8 = utf8_da_cp1252(tutti);
  // A round trip would also pass if both directions shared the same mistake; the fixed pairs below
  // rule that out.
  EXPECT_EQ(cp1252_da_utf8(utf8), tutti);
  struct Caso {
    unsigned char byte;
    const char* utf8;
  };
  // 0x81, 0x8D, 0x8F, 0x90 and 0x9D have no character in the code page and map to the code point
  // of equal value, which keeps the round trip lossless.
  const Caso casi[] = {
      {0x41, "A"},        {0x80, "\xE2\x82\xAC"}, {0x81, "\xC2\x81"}, {0x8D, "\xC2\x8D"},
      {0x8F, "\xC2\x8F"}, {0x90, "\xC2\x90"},     {0x9D, "\xC2\x9D"}, {0x92, "\xE2\x80\x99"},
      {0x9F, "\xC5\xB8"}, {0xA0, "\xC2\xA0"},     {0xE0, "\xC3\xA0"}, {0xFF, "\xC3\xBF"},
  };
  for (const auto& c : casi) {
    EXPECT_EQ(utf8_da_cp1252(std::string(1, char(c.byte))), c.utf8) << int(c.byte);
    EXPECT_EQ(cp1252_da_utf8(c.utf8), std::string(1, char(c.byte))) << int(c.byte);
  }
}

TEST(Testo, UTF8FuoriCodePageOMalformato) {
  struct Caso {
    const char* utf8;
    const char* cp1252;
  };
  const Caso casi[] = {
      {"citt\xC3\xA0", "citt\xE0"},
      {"\xCE\xA9", "?"},  // Greek capital omega
      {"a\xF0\x9F\x98\x80"
       "b",
       "a?b"},        // outside the basic plane
      {"\xC3", "?"},  // cut short at the end
      {"\xE2\x82"
       "x",
       "??x"},
      {"\xC0\xAF", "??"},            // overlong
      {"\xED\xA0\x80", "???"},       // surrogate
      {"\xF5\x80\x80\x80", "????"},  // beyond U+10FFFF
      {"\x80"
       "a",
       "?a"},  // stray continuation byte
  };
  for (const auto& c : casi) EXPECT_EQ(cp1252_da_utf8(c.utf8), c.cp1252) << c.utf8;
}

TEST(Testo, MaiuscoleEMinuscoleNellaCodePage) {
  // The distance between cases varies: \xE0 to \xC0 is 0x20, \x9A to \x8A is 0x10, and \xFF goes
  // to \x9F.
  EXPECT_EQ(UCase("citt\xE0 \xE8 \xF9 \x9A\x9C\x9E\xFF abc1"), "CITT\xC0 \xC8 \xD9 \x8A\x8C\x8E\x9F ABC1");
  EXPECT_EQ(LCase("CITT\xC0 \x8A\x9F XYZ"), "citt\xE0 \x9A\xFF xyz");
  // Subtracting 0x20 blindly would turn \xF7 into \xD7, a different sign.
  EXPECT_EQ(UCase("\xDF\xD7\xF7"), "\xDF\xD7\xF7");  // sharp s, times and division stay
  EXPECT_EQ(LCase("\xD7"), "\xD7");
  EXPECT_TRUE(uguale_senza_maiuscole("Citt\xE0", "CITT\xC0"));
  EXPECT_TRUE(uguale_senza_maiuscole("Taf", "TAF"));
  EXPECT_FALSE(uguale_senza_maiuscole("Taf", "TAFF"));
  EXPECT_FALSE(uguale_senza_maiuscole("a", "\xE1"));
}

TEST(Testo, FunzioniDelleStringhe) {
  // Only spaces are trimmed; the tab stays and shields nothing but itself.
  EXPECT_EQ(Trim("  \tab c  "), "\tab c");
  EXPECT_EQ(LTrim("  a "), "a ");
  EXPECT_EQ(RTrim("  a "), "  a");
  EXPECT_EQ(Trim("   "), "");
  struct Taglio {
    long a, b;
    const char* mid;
  };
  // Positions count from 1, and a start of 0 acts like 1. Length -1 means up to the end, and a
  // length that runs too far is cut: 5 and 10 give "ef".
  const Taglio tagli[] = {{1, 3, "abc"}, {2, -1, "bcdef"}, {5, 10, "ef"}, {7, 1, ""},
                          {0, 2, "ab"},  {3, 0, ""},       {6, 1, "f"}};
  for (const auto& t : tagli) EXPECT_EQ(Mid("abcdef", t.a, t.b), t.mid) << t.a << "," << t.b;
  EXPECT_EQ(Left("abc", 2), "ab");
  EXPECT_EQ(Left("abc", 9), "abc");
  EXPECT_EQ(Left("abc", -1), "");
  EXPECT_EQ(Right("abc", 2), "bc");
  EXPECT_EQ(Right("abc", 9), "abc");
  EXPECT_EQ(Right("abc", 0), "");

  struct Ricerca {
    long inizio;
    const char* s;
    const char* cerca;
    bool testo;
    long atteso;
  };
  // The result counts from the start of the string, not from inizio: searching "bc" from 3 gives
  // 5. An empty search text returns inizio while that lies inside the string, otherwise 0.
  const Ricerca ricerche[] = {
      {1, "abcabc", "bc", false, 2},  {3, "abcabc", "bc", false, 5},
      {6, "abcabc", "bc", false, 0},  {1, "abc", "", false, 1},
      {3, "abc", "", false, 3},       {4, "abc", "", false, 0},
      {1, "", "", false, 0},          {1, "aLe 642", "ALE", false, 0},
      {1, "aLe 642", "ALE", true, 1}, {1, "Citt\xE0", "\xC0", true, 5},
      {0, "abc", "a", false, 1},      {1, "ab", "abc", false, 0},
  };
  for (const auto& r : ricerche)
    EXPECT_EQ(InStr(r.inizio, r.s, r.cerca, r.testo), r.atteso) << r.inizio << " " << r.s << " " << r.cerca;

  EXPECT_EQ(Replace("a.b.c", ".", ", "), "a, b, c");
  // Matches are taken from the left without overlap: the first two letters become b and the last a
  // remains.
  EXPECT_EQ(Replace("aaa", "aa", "b"), "ba");
  EXPECT_EQ(Replace("abc", "", "x"), "abc");
  // The parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(Split("a,,b", ","), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(Split("a, b", ", "), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(Split("abc", ""), (std::vector<std::string>{"abc"}));
  // Empty text gives no elements at all, whereas a lone separator gives two empty ones.
  EXPECT_TRUE(Split("", ",").empty());
  EXPECT_EQ(Split(",", ","), (std::vector<std::string>{"", ""}));
}

}  // namespace prova_testo
