#include "vehicles/e444r/suoni_e444r_giunzioni.h"

#include "platform/numeri.h"
#include "vehicles/comune/suoni_binario.h"
#include "tests/support/linea_prova.h"
#include "tests/vehicles/e444r_suoni_prova.h"

namespace prova_e444r_suoni_giunzioni {

using namespace vardomix;
using namespace vardomix::prova;

namespace {

constexpr double kmh = 1 / 3.6;

class SuoniE444rGiunzioni : public ProvaSuoniE444r {
 protected:
  void SetUp() override {
    ProvaSuoniE444r::SetUp();
    carica_linea_prova();
    cella_scansione_suoni = 0;
  }
  // The train at x m and v km/h, one sound tick (points, then joints).
  static void passo(double x, double v) {
    posizione_treno = x;
    velocita_treno = v * kmh;
    e444r_suoni_scambi();
    e444r_suoni_giunzioni();
  }
  bool fatale_su(const std::string& fine_percorso) const {
    return fatali.size() == 1 && fatali[0].size() >= fine_percorso.size() &&
           fatali[0].compare(fatali[0].size() - fine_percorso.size(), fine_percorso.size(), fine_percorso) == 0;
  }
};

}  // namespace

TEST(SuoniE444rBande, LaBandaEIlPrimoValoreSuperatoStrettamente) {
  const struct {
    double kmh;
    int32_t banda;
  } casi[] = {{0, 5},      {10, 5},    {10.01, 10}, {95, 75},   {95.01, 95}, {100, 95},
              {-100, 95},  {119, 95},  {120.5, 120}, {225, 185}, {226, 225}, {400, 225}};
  for (const auto& c : casi) EXPECT_EQ(banda_velocita(c.kmh * kmh), c.banda) << c.kmh;
}

// The points file is the one of the speed band in which the train reaches them (a sound
// number without files names the file it wanted).
TEST_F(SuoniE444rGiunzioni, GliScambiSuonanoIlFileDellaBandaDiVelocita) {
  const struct {
    double kmh;
    const char* file;
  } casi[] = {{100, "\\444r\\suoni\\444_scambi_9_95.wav"}, {95, "\\444r\\suoni\\444_scambi_9_75.wav"},
              {10, "\\444r\\suoni\\444_scambi_9_5.wav"}};
  aggiungi_oggetto(30, 50, 9, 0, 0, 10);  // points at 1,510 m
  for (const auto& c : casi) {
    fatali.clear();
    cella_scansione_suoni = 0;
    passo(1480, c.kmh);  // the cell is scanned about 25 m before it
    ASSERT_EQ(scambio1, 9);
    EXPECT_EQ(scambio1_posizione, 1510);
    EXPECT_TRUE(fatali.empty());
    passo(1510, c.kmh);
    EXPECT_TRUE(fatale_su(c.file)) << c.kmh << ": " << (fatali.empty() ? "" : fatali[0]);
    EXPECT_EQ(scambio1, 0);
  }
}

// While the points sound plays its volume follows the speed.
TEST_F(SuoniE444rGiunzioni, IlVolumeDegliScambiSegueLaVelocita) {
  aggiungi_oggetto(30, 50, 1, 0, 0, 10);
  passo(1480, 10);
  passo(1511, 10);
  ASSERT_TRUE(suona(buffer_scambi));
  EXPECT_EQ(buffer_scambi->GetVolume(), -926);
  const struct {
    double kmh;
    int32_t volume;
  } casi[] = {{20, 0}, {15, 0}, {14, -185}, {2, -2407}, {1.9, -9990}, {0, -9990}};
  for (const auto& c : casi) {
    passo(1512, c.kmh);
    EXPECT_EQ(buffer_scambi->GetVolume(), c.volume) << c.kmh;
  }
  EXPECT_TRUE(fatali.empty());
}

// Two points in one cell queue both and a third is ignored; when both fall due in one tick
// only the second sounds, and both slots are freed.
TEST_F(SuoniE444rGiunzioni, DueScambiInCodaEIlSecondoVinceNelloStessoPasso) {
  aggiungi_oggetto(30, 50, 8, 0, 0, 10);
  aggiungi_oggetto(30, 50, 9, 0, 0, 12);
  aggiungi_oggetto(30, 50, 7, 0, 0, 14);
  passo(1480, 50);
  EXPECT_EQ(scambio1, 8);
  EXPECT_EQ(scambio2, 9);
  EXPECT_EQ(scambio2_posizione, 1512);
  passo(1515, 50);
  EXPECT_TRUE(fatale_su("444_scambi_9_45.wav")) << (fatali.empty() ? "" : fatali[0]);
  EXPECT_EQ(scambio1 + scambio2 + scambio1_posizione + scambio2_posizione, 0);
}

// A joint section crossed at 4 km/h with a single-click limit of 30 km/h: four clicks, at the
// joint and 2.6, 9.0 and 11.6 m on, each quieter and lower than the one before; the slot is
// free again once the last click has sounded.
TEST_F(SuoniE444rGiunzioni, UnaGiunzioneLentaSuonaUnoScattoPerSala) {
  aggiungi_oggetto(30, 51, 1, 30, 0, 10);
  passo(1480, 4);
  ASSERT_EQ(giunzioni1_suono, 1);
  ASSERT_EQ(giunzioni1_velocita, 30);
  const double partenza = 1510.25;
  const int32_t proprio = 22050;
  const int32_t abbassato = CLng((1 - 4 * kmh / 340) * proprio);
  const struct {
    double oltre;  // m past the joint
    bool scatto;
    int32_t volume, frequenza;
  } casi[] = {{0, true, -278, proprio},         {1.0, false, 0, 0},             {2.65, true, -678, abbassato},
              {8.9, false, 0, 0},               {9.05, true, -1278, abbassato}, {11.65, true, -1678, abbassato}};
  for (const auto& c : casi) {
    passo(partenza + c.oltre, 4);
    EXPECT_EQ(suona(buffer_giunzioni_1), c.scatto) << c.oltre;
    if (c.scatto) {
      EXPECT_EQ(buffer_giunzioni_1->GetVolume(), c.volume) << c.oltre;
      EXPECT_EQ(buffer_giunzioni_1->GetFrequency(), c.frequenza) << c.oltre;
    }
    EXPECT_EQ(giunzioni1_suono, 1) << c.oltre;
    ascolta(FREQUENZA_MISCELATORE / 2);  // the click plays out
  }
  passo(partenza + 12, 4);
  EXPECT_EQ(giunzioni1_suono, 0);
  EXPECT_EQ(e444r.giunzioni1_in_corso, 0);
  EXPECT_TRUE(fatali.empty());
}

// Everything stops 20 m after the joint: a tick that finds the train past every wheelset and
// past the end plays the remaining clicks and cuts them.
TEST_F(SuoniE444rGiunzioni, TuttoTaceVentiMetriDopoLaGiunzione) {
  aggiungi_oggetto(32, 51, 1, 30, 0, 10);
  passo(1580, 4);
  passo(1610.25, 4);
  ASSERT_TRUE(suona(buffer_giunzioni_1));
  passo(1630.5, 4);
  EXPECT_FALSE(suona(buffer_giunzioni_1));
  EXPECT_EQ(buffer_giunzioni_1->GetVolume(), -1678);
  EXPECT_EQ(giunzioni1_suono, 0);
  EXPECT_EQ(e444r.ruote_giunzioni1[2] + e444r.ruote_giunzioni1[3] + e444r.ruote_giunzioni1[4], 0);
}

// Above the single-click limit the band recording plays once; the slot is free once it ends.
TEST_F(SuoniE444rGiunzioni, SopraIlLimiteSuonaLaRegistrazioneDellaBanda) {
  aggiungi_oggetto(30, 51, 9, 30, 0, 10);
  passo(1480, 60);
  passo(1511, 60);
  EXPECT_TRUE(fatale_su("444_rotaie_giunzioni_9_45.wav")) << (fatali.empty() ? "" : fatali[0]);
  fatali.clear();
  giunzioni1_suono = 0;
  e444r.giunzioni1_in_corso = e444r.giunzioni1_banda = 0;

  aggiungi_oggetto(31, 51, 1, 30, 0, 10);
  passo(1530, 60);
  passo(1561, 60);
  ASSERT_TRUE(fatali.empty());
  EXPECT_TRUE(suona(buffer_giunzioni_1));
  EXPECT_EQ(e444r.giunzioni1_banda, 1);
  EXPECT_EQ(buffer_giunzioni_1->GetVolume(), 0);
  ascolta(3 * FREQUENZA_MISCELATORE);  // longer than any band recording
  passo(1600, 60);
  EXPECT_EQ(giunzioni1_suono, 0);
  EXPECT_EQ(e444r.giunzioni1_banda, 0);
}

// With both played slots busy a third section waits in slot 3; the next joint mark moves it
// up only if a played slot has come free, and otherwise drops it.
TEST_F(SuoniE444rGiunzioni, UnaTerzaSezioneInAttesaVienePersa) {
  aggiungi_oggetto(30, 51, 1, 30, 0, 10);
  aggiungi_oggetto(30, 51, 2, 30, 0, 20);
  aggiungi_oggetto(30, 51, 3, 30, 0, 30);
  passo(1480, 80);
  EXPECT_EQ(giunzioni1_suono, 1);
  EXPECT_EQ(giunzioni2_suono, 2);
  EXPECT_EQ(giunzioni3_suono, 3);
  aggiungi_oggetto(31, 51, 2, 40, 0, 5);
  passo(1530, 80);  // slots 1 and 2 still wait for their joints
  EXPECT_EQ(giunzioni3_suono, 2);
  EXPECT_EQ(giunzioni3_posizione, 1555);
  EXPECT_EQ(giunzioni3_velocita, 40);
}

// A squeal zone is handed to the squeal player in m/s; marks the train has backed more than
// 150 m away from are forgotten; the scan never reads past the end of the table.
TEST_F(SuoniE444rGiunzioni, StridioOblioEFineDellaTabella) {
  aggiungi_oggetto(30, 52, 2, 120, 90, 10, 36);
  aggiungi_oggetto(30, 50, 1, 0, 0, 40);
  passo(1480, 50);
  EXPECT_EQ(stridio_suono, 2);
  EXPECT_EQ(stridio_posizione, 1510);
  EXPECT_EQ(stridio_lunghezza, 120);
  EXPECT_DOUBLE_EQ(stridio_velocita_massima, 90 / 3.6);
  EXPECT_DOUBLE_EQ(stridio_velocita_soglia, 36 / 3.6);
  ASSERT_EQ(scambio1, 1);
  stridio_suono = 0;
  passo(1355, -20);  // 155 m short of the points
  EXPECT_EQ(scambio1, 0);
  EXPECT_EQ(scambio1_posizione, 0);

  const double fine_tabella = 50.0 * double(segmenti_linea.size());
  for (double x = fine_tabella - 100; x < fine_tabella + 200; x += 20) passo(x, 100);
  EXPECT_TRUE(fatali.empty());
}

// The cell scan runs once per cell and again only after the train has backed off two cells;
// a new run scans its line from the start.
TEST_F(SuoniE444rGiunzioni, OgniCellaSiEsaminaUnaVolta) {
  aggiungi_oggetto(30, 50, 1, 0, 0, 10);
  passo(1480, 20);
  scambio1 = scambio1_posizione = 0;
  passo(1490, 20);
  EXPECT_EQ(scambio1, 0);  // not queued again
  passo(1420, -20);        // back to cell 28: the stored cell drops to 29
  passo(1480, 20);
  EXPECT_EQ(scambio1, 1);
  cella_scansione_suoni = 500;
  e444r_carica_suoni();
  EXPECT_EQ(cella_scansione_suoni, 0);
}

}  // namespace prova_e444r_suoni_giunzioni
