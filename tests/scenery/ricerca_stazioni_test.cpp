// Which station the scene works with as the train runs along a table of stations.
#include "scenery/stations/ricerca_stazioni.h"

#include <gtest/gtest.h>

#include "frame/stato_frame.h"
#include "scenario/stato_scenario.h"
#include "scenery/stations/stato_stations.h"

namespace vardomix::prova_ricerca_stazioni {
namespace {

class RicercaStazioni : public ::testing::Test {
 protected:
  void SetUp() override {
    scenario.stazioni.fill(tipo_stazione{});
    distanza_ricerca_stazione = 1250;
  }
  void TearDown() override { scenario.stazioni.fill(tipo_stazione{}); }
  static void metti(int32_t i, int32_t inizio, int32_t fine) {
    scenario.stazioni[static_cast<size_t>(i)].inizio = inizio;
    scenario.stazioni[static_cast<size_t>(i)].fine = fine;
  }
  static int32_t a(double posizione) {
    posizione_treno = posizione;
    stazione_corrente = 77;
    stazione_vicina();
    return stazione_corrente;
  }
};

TEST_F(RicercaStazioni, UnaTabellaVuotaNonDaNessunaStazione) {
  EXPECT_EQ(a(0), 0);
  EXPECT_EQ(a(123456.5), 0);
  // A record with a start but no end is an empty entry too.
  metti(1, 100, 0);
  EXPECT_EQ(a(100), 0);
}

TEST_F(RicercaStazioni, LaStazioneDiventaCorrenteMenoDi1250MetriPrima) {
  metti(1, 5000, 5600);
  EXPECT_EQ(a(5000 - 1249.9), 1);
  EXPECT_EQ(a(5000 - 1250.0), 0);
  // It stays current until the train is 220 m past its end, exactly 220 m no longer.
  EXPECT_EQ(a(5600 + 219.9), 1);
  EXPECT_EQ(a(5600 + 220.0), 0);
}

TEST_F(RicercaStazioni, LasciataDaPocoCedeAllaSuccessivaSeInVista) {
  metti(1, 1000, 1400);
  metti(2, 3000, 3500);
  metti(3, 6000, 6600);
  const struct {
    int32_t inizio_4;
    int32_t attesa;
  } casi[] = {{6700 + 1000, 4}, {6700 + 1300, 3}};
  for (const auto& c : casi) {
    metti(4, c.inizio_4, c.inizio_4 + 500);
    EXPECT_EQ(a(6600 + 100), c.attesa) << c.inizio_4;
  }
  // 74 m past the end the station still stops the search before the next one.
  metti(4, 6700, 7200);
  EXPECT_EQ(a(6600 + 74), 3);
}

TEST_F(RicercaStazioni, SenzaStazioniAvantiNonCeNeCorrente) {
  metti(1, 1000, 1400);
  EXPECT_EQ(a(200), 1);
  EXPECT_EQ(a(3000), 0);
  // Empty records between stations are skipped.
  metti(3, 4000, 4500);
  EXPECT_EQ(a(3500), 3);
}

}  // namespace
}  // namespace vardomix::prova_ricerca_stazioni
