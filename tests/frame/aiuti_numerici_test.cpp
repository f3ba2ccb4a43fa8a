/*
 * Pins the numeric helpers to worked values: minimum and maximum, brake-block friction, clamped
 * ramps, stepwise approach to a target, pantograph arcs and substring counting. Most tests walk a
 * table of inputs and expected results. Two kinds of program-wide state matter: the approach tests
 * set passo_tempo before calling, and the arc test reseeds the random generator before each draw
 * it compares.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>

#include "frame/aiuti_numerici.h"
#include "frame/stato_frame.h"
#include "platform/orologio.h"

namespace prova_aiuti_numerici {

using namespace vardomix;

TEST(MinimoMassimo, PareggiETipi) {
  static_assert(std::is_same_v<decltype(minimo(3, 2.5)), double>);
  EXPECT_EQ(minimo(3, 2.5), 2.5);
  EXPECT_EQ(massimo(3, 2.5), 3.0);
  // Ties: minimo gives its first argument, massimo its second.
  const double piu_zero = 0.0, meno_zero = -0.0;
  // The two zeros compare equal, so only the sign bit shows which argument came back.
  EXPECT_FALSE(std::signbit(minimo(piu_zero, meno_zero)));
  EXPECT_TRUE(std::signbit(massimo(piu_zero, meno_zero)));
  EXPECT_EQ(minimo(5, 5), 5);
  static_assert(minimo(int16_t(7), int32_t(9)) == 7);
}

TEST(AttritoCeppi, CurveDelleDueFamiglie) {
  struct Caso {
    double v, automotrice, locomotiva;
  };
  // The two families differ only near standstill, and the sign of the speed is ignored. At exactly
  // 10 the upper segment must apply: the lower one would give 1.75 - 9 * 0.061111 = 1.200001,
  // which the comparison rejects.
  const Caso casi[] = {
      {0.00005, 2.9, 3.6},  {-0.00005, 2.9, 3.6}, {0.5, 1.75, 1.75},
      {1, 1.75, 1.75},      {5.5, 1.75 - 4.5 * 0.061111, 1.75 - 4.5 * 0.061111},
      {10, 1.2, 1.2},       {-10, 1.2, 1.2},
      {250 / 3.6, 1.2 - (250 / 3.6 - 10) * 0.005, 1.2 - (250 / 3.6 - 10) * 0.005},
  };
  for (const auto& c : casi) {
    EXPECT_DOUBLE_EQ(calcola_attrito_ceppi_automotrice(c.v), c.automotrice) << c.v;
    EXPECT_DOUBLE_EQ(calcola_attrito_ceppi_locomotiva(c.v), c.locomotiva) << c.v;
  }
  EXPECT_NEAR(calcola_attrito_ceppi_locomotiva(250 / 3.6), 0.903, 0.001);
}

TEST(Rampe, CrescenteEDecrescente) {
  EXPECT_DOUBLE_EQ(calcola_frazione_crescente(13, 14, 13.5), 0.5);
  EXPECT_DOUBLE_EQ(calcola_frazione_crescente(13, 14, 13), 0);
  EXPECT_DOUBLE_EQ(calcola_frazione_crescente(13, 14, 14), 1);
  EXPECT_DOUBLE_EQ(calcola_frazione_crescente(13, 14, 12), 0);
  EXPECT_DOUBLE_EQ(calcola_frazione_crescente(13, 14, 15), 1);
  EXPECT_DOUBLE_EQ(calcola_frazione_decrescente(18, 20, 17), 1);
  // The fraction falls from 1 at 18 to 0 at 20, so 19.5 gives (20 - 19.5) / 2 = 0.25.
  EXPECT_DOUBLE_EQ(calcola_frazione_decrescente(18, 20, 19.5), 0.25);
  EXPECT_DOUBLE_EQ(calcola_frazione_decrescente(18, 20, 21), 0);
}

TEST(Avvicinamento, ConRallentamentoVicinoAllObiettivo) {
  // Fixes the step length: at rate 10 a full step is 10 * 0.1 = 1.
  passo_tempo = 0.1;
  struct Caso {
    double valore, obiettivo, velocita, atteso;
  };
  const Caso casi[] = {
      {98, 100, 10, 98 + 10.0 / 6 * 0.1},  // within 3 %: a sixth of the rate
      {95, 100, 10, 95 + 10.0 / 3 * 0.1},  // within 6 %: a third
      {50, 100, 10, 51},                   // far: the whole rate
      {99.95, 100, 10, 100},               // never past the target
      {-98, -100, 10, -99},                // no slowing toward a negative target
      {120, 100, 10, 119},                 // downward
      {100, 100, 10, 100},
  };
  for (const auto& c : casi)
    EXPECT_NEAR(avvicina_valore(c.valore, c.obiettivo, c.velocita), c.atteso, 1e-12) << c.valore;
}

TEST(Avvicinamento, Proporzionale) {
  passo_tempo = 0.1;
  EXPECT_DOUBLE_EQ(avvicina_valore_proporzionale(0, 1, 10), 0.1);
  EXPECT_DOUBLE_EQ(avvicina_valore_proporzionale(0, 50, 10), 1.0);
  // The step is the gap times passo_tempo, 4 * 0.1 = 0.4 downward; a gap of 50 above is capped at
  // the rate, giving 1.
  EXPECT_DOUBLE_EQ(avvicina_valore_proporzionale(5, 1, 10), 4.6);
}

TEST(ArcoPantografo, IntervalloEIntensitaSuUnoStessoNumeroCasuale) {
  const double ks[] = {1.5, 1.1, 0.8, 0.6, 0.4, 0.4};
  const double classi[] = {1, 2, 3, 4, 2.5, 0};
  for (int i = 0; i < 6; ++i) {
    Randomize_seme(77);
    const double r = Rnd();
    // Reseeding makes the helper's first draw equal r; an extra draw before it would break the
    // match.
    Randomize_seme(77);
    EXPECT_DOUBLE_EQ(calcola_intervallo_arco(classi[i], 3), r * ks[i] + 0.3) << classi[i];
  }
  Randomize_seme(5);
  const double r = Rnd();
  Randomize_seme(5);
  // 32^0.2 is 2, hence the factor 2 - 0.3.
  EXPECT_DOUBLE_EQ(calcola_intensita_arco(4, 32), r * (2 * 0.05) * (2 - 0.3));
  EXPECT_EQ(calcola_intensita_arco(4, 0), 0);   // |I|^0.2 − 0.3 below 0 gives no arc
  EXPECT_EQ(calcola_intensita_arco(-1, 500), 0);
}

TEST(ContaOccorrenze, SenzaMaiuscoleESovrapposte) {
  struct Caso {
    const char* testo;
    const char* cercato;
    int32_t atteso;
  };
  // Matches may overlap, so "aa" is found at positions 0 and 1 of "aaa". An empty search string
  // counts once per character of the text.
  const Caso casi[] = {
      {"aaa", "aa", 2},
      {"Vettura R e r", "R", 3},
      {"ALe 642 + Le 803 + ale", "Ale", 2},
      {"Sp Sp sp", "Sp", 3},
      {"abc", "", 3},
      {"", "", 0},
      {"ab", "abc", 0},
      {"\xc0 \xe0", "\xe0", 2},  // À and à
  };
  for (const auto& c : casi) EXPECT_EQ(conta_occorrenze(c.testo, c.cercato), c.atteso) << c.testo << " / " << c.cercato;
}

}  // namespace prova_aiuti_numerici
