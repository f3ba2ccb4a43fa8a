/*
 * Checks which table column a curve class selects, then samples values that the lookup functions
 * return or write through their reference arguments; the tests share no state and need no fixture.
 */
#include "scenery/stations/fili_stazioni.h"

#include <gtest/gtest.h>

namespace vardomix::prova_fili_stazioni {
namespace {

TEST(FiliStazioni, ClassiSopraVentiPrendonoLaPrimaColonnaLeNegativeQuellaAltro) {
  // Column 12 also takes classes without a column of their own: 4, 20 and -20 land there with -23,
  // while 23 gets column 0.
  const struct {
    int32_t classe;
    size_t colonna;
  } casi[] = {{23, 0}, {30, 0}, {37, 0}, {16, 1}, {8, 2}, {3, 3}, {2, 4}, {1, 5}, {0, 6}, {-1, 7}, {-2, 8},
              {-3, 9}, {-8, 10}, {-16, 11}, {-23, 12}, {-30, 12}, {-37, 12}, {4, 12}, {20, 12}, {-20, 12}};
  for (const auto& c : casi) EXPECT_EQ(colonna_classe_curva(c.classe), c.colonna) << c.classe;
  EXPECT_DOUBLE_EQ(fn301(30), 5.03);
  EXPECT_DOUBLE_EQ(fn301(-30), 4.63);
}

TEST(FiliStazioni, CorrezioniAUnValore) {
  for (int32_t classe : {16, 2, 1, -1, -2, -3}) EXPECT_EQ(fn302(classe), 0.0) << classe;
  EXPECT_DOUBLE_EQ(fn402(-3), 0.27);
  // The sign flips between -2 and -3, so both neighbours are checked.
  for (int32_t classe : {3, 2, 1, 0, -1, -2}) EXPECT_DOUBLE_EQ(fn402(classe), -0.27) << classe;
  EXPECT_DOUBLE_EQ(fn401(-16), 0.78);
}

TEST(FiliStazioni, TabelleAQuattroETreUscite) {
  // None of the expected results is 9, so an output left unwritten by the calls before its first
  // check fails there.
  double a = 9, b = 9, c = 9, d = 9;
  fnvdingresso2b1(23, a, b, c, d);
  EXPECT_DOUBLE_EQ(d, 7.6);
  fnvdingresso2b1(-23, a, b, c, d);
  EXPECT_DOUBLE_EQ(a, 3.21);
  EXPECT_DOUBLE_EQ(b, 2.85);
  EXPECT_DOUBLE_EQ(c, -6.97);
  EXPECT_DOUBLE_EQ(d, 7.6);
  fnvdstb2(0, a, b, c, d);
  EXPECT_DOUBLE_EQ(a, 2.5);
  EXPECT_DOUBLE_EQ(b, 4.97);
  EXPECT_DOUBLE_EQ(c, -6.33);
  EXPECT_DOUBLE_EQ(d, 8.65);
  fnvdingresso_23_2b1(-16, a, b, c);
  EXPECT_DOUBLE_EQ(a, 2.18);
  EXPECT_DOUBLE_EQ(b, -0.96);
  EXPECT_DOUBLE_EQ(c, -9.88);
  fnvduscita_2360_b1(16, a, b, c);
  EXPECT_DOUBLE_EQ(a, 1.02);
  EXPECT_DOUBLE_EQ(b, 3.93);
  EXPECT_DOUBLE_EQ(c, -7.22);
}

}  // namespace
}  // namespace vardomix::prova_fili_stazioni
