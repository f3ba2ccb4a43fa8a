/*
 * Checks a clock that runs either on a settable test time or on real time, and a seeded random
 * generator. The fixture turns the test clock on before each of its tests; these set a tick count
 * and a time of day, then move time by explicit steps, by waits or by a fixed amount per reading.
 * The same movement carries the tick counter, the seconds since midnight and the date. One test
 * turns the test clock off to read the real one.
 */
#include "platform/orologio.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

namespace prova_orologio {

using namespace vardomix;

namespace {
class Orologio : public ::testing::Test {
 protected:
  void SetUp() override {
    orologio_prova_attiva(true);
    // Activation brings back a default step that moves the clock at each reading. Zero keeps time
    // still, so the tests can expect exact values.
    orologio_prova_passo_lettura(0);
  }
  void TearDown() override { orologio_prova_attiva(true); }
};

// Elapsed milliseconds between two readings of the wrapping counter.
uint32_t trascorsi(int32_t da, int32_t a) {
  // Unsigned subtraction works modulo 2^32 and stays right across the wrap: from 2147483646 to
  // -2147483647 it gives 3, where a signed difference would overflow.
  return uint32_t(a) - uint32_t(da);
}
}  // namespace

TEST_F(Orologio, IlContatoreSiRiavvolgeOltre2Alla31) {
  const int64_t limite = int64_t(1) << 31;
  struct Caso {
    int64_t tick;
    double avanza;
    int32_t atteso;
  };
  // The counter shows the low 32 bits of a 64-bit tick as a signed number: 2^31 - 2 plus 3 is 2^31
  // + 1, read as INT32_MIN + 1. A tick of 2^32 - 1 reads as -1, and one more gives 0.
  const Caso casi[] = {
      {limite - 2, 0, INT32_MAX - 1},
      {limite - 2, 3, INT32_MIN + 1},
      {(int64_t(1) << 32) - 1, 1, 0},
      {-5, 0, -5},
  };
  for (const auto& c : casi) {
    orologio_prova_imposta(c.tick, 0);
    const int32_t prima = GetTickCount();
    orologio_prova_avanza(c.avanza);
    const int32_t dopo = GetTickCount();
    EXPECT_EQ(dopo, c.atteso) << c.tick;
    EXPECT_EQ(trascorsi(prima, dopo), uint32_t(c.avanza)) << c.tick;
  }
}

TEST_F(Orologio, OgniLetturaMuoveLOrologioDopoLaLettura) {
  orologio_prova_imposta(1000, 0);
  orologio_prova_passo_lettura(5);
  EXPECT_EQ(GetTickCount(), 1000);
  EXPECT_EQ(GetTickCount(), 1005);
  EXPECT_DOUBLE_EQ(orologio_ms_assoluti(), 1010);
  // A busy wait on the counter ends, also across the wrap.
  orologio_prova_imposta((int64_t(1) << 31) - 50, 0);
  const int32_t inizio = GetTickCount();
  int letture = 0;
  while (trascorsi(inizio, GetTickCount()) < 100) ++letture;
  // The first reading leaves the clock 5 ms ahead, so the nth reading in the loop sees 5n. The
  // 20th sees 100 and ends the loop, after 19 increments.
  EXPECT_EQ(letture, 19);
  EXPECT_LT(GetTickCount(), 0);
}

TEST_F(Orologio, OraDelGiornoEDataPassanoLaMezzanotte) {
  struct Caso {
    int giorno, mese, anno;
    const char* dopo;
  };
  const Caso casi[] = {
      {31, 12, 2001, "01/01/2002"},
      {28, 2, 2004, "29/02/2004"},
      {28, 2, 2100, "01/03/2100"},
      {9, 6, 2010, "10/06/2010"},
  };
  for (const auto& c : casi) {
    // Half a second before midnight, so one second more gives 0.5 on the next day. The tick
    // counter does not restart with the day: 7 + 1000 = 1007. Among the dates, 2004 is a leap year
    // and 2100 is not.
    orologio_prova_imposta(7, 86399.5);
    orologio_prova_imposta_data(c.giorno, c.mese, c.anno);
    EXPECT_DOUBLE_EQ(Timer(), 86399.5);
    orologio_prova_avanza(1000);
    EXPECT_DOUBLE_EQ(Timer(), 0.5);
    EXPECT_EQ(data_breve(), c.dopo);
    EXPECT_EQ(GetTickCount(), 1007);
  }
  // Thirty hours later, in many small steps: no drift.
  orologio_prova_imposta(0, 21600);
  orologio_prova_imposta_data(1, 1, 2001);
  // 108000 seconds from 06:00 make 21600 + 108000 = 129600 = 86400 + 43200, which is noon of the
  // following day.
  for (int i = 0; i < 108000; ++i) orologio_prova_avanza(1000);
  EXPECT_NEAR(Timer(), 43200, 1e-6);
  EXPECT_EQ(data_breve(), "02/01/2001");
}

TEST_F(Orologio, AttesaEPassiNegativiSulTestClock) {
  orologio_prova_imposta(100, 10);
  // A wait moves the test clock by its length, so ticks go from 100 to 350 and the time of day
  // from 10 to 10.25. The negative amounts below must change neither.
  attesa_ms(250);
  EXPECT_EQ(GetTickCount(), 350);
  orologio_prova_avanza(-1000);
  attesa_ms(-5);
  EXPECT_EQ(GetTickCount(), 350);
  EXPECT_DOUBLE_EQ(Timer(), 10.25);
}

TEST_F(Orologio, AttivazioneRiparteDaUnIstanteNoto) {
  orologio_prova_imposta(123456, 500);
  orologio_prova_attiva(true);
  EXPECT_TRUE(orologio_prova_attivo());
  EXPECT_EQ(GetTickCount(), 0);
  EXPECT_EQ(GetTickCount(), 1);  // the default reading step
  // 36000 is 10:00, and the two tick readings above have each added 1 ms.
  EXPECT_DOUBLE_EQ(Timer(), 36000.002);
  EXPECT_EQ(data_breve(), "01/01/2001");
}

TEST(OrologioReale, ContatoreMonotonoEOraPlausibile) {
  orologio_prova_attiva(false);
  const int32_t a = GetTickCount();
  attesa_ms(2);
  const int32_t b = GetTickCount();
  const double t = Timer();
  const std::string data = data_breve();
  // Back to the test clock before anything is asserted: a failing ASSERT returns at once and would
  // leave the real clock on for later tests.
  orologio_prova_attiva(true);
  EXPECT_GE(trascorsi(a, b), 2u);
  EXPECT_GE(t, 0);
  EXPECT_LT(t, 86400);
  ASSERT_EQ(data.size(), 10u);
  EXPECT_EQ(data[2], '/');
  EXPECT_EQ(data[5], '/');
}

TEST(Casuale, UniformeInZeroUnoERiproducibile) {
  // A fixed seed makes the run repeatable, so the statistical limits below either hold on each run
  // or on none.
  Randomize_seme(42);
  double somma = 0, minimo = 1, massimo = 0;
  std::set<double> diversi;
  int decili[10] = {};
  for (int i = 0; i < 100000; ++i) {
    const double r = Rnd();
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
    somma += r;
    minimo = std::min(minimo, r);
    massimo = std::max(massimo, r);
    // The assertions above guard this index: an r of 1.0 would select element 10, past the end.
    ++decili[int(r * 10)];
    if (i < 1000) diversi.insert(r);
  }
  EXPECT_NEAR(somma / 100000, 0.5, 0.01);
  // The count in one tenth has a standard deviation of about 95, so 500 leaves more than five of
  // them.
  for (int d : decili) EXPECT_NEAR(d, 10000, 500);
  EXPECT_EQ(diversi.size(), 1000u);
  Randomize_seme(42);
  const double primo = Rnd();
  Randomize_seme(42);
  EXPECT_EQ(Rnd(), primo);
  Randomize_seme(43);
  EXPECT_NE(Rnd(), primo);
}

}  // namespace prova_orologio
