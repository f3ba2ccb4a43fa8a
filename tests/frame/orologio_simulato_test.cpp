/*
 * Checks how one frame advances the simulated clock, how the train position becomes an eye and a
 * reference point on the line, and how the run state is reset. The clock tests fix the tick
 * counter at chosen values, so a time step is the exact difference from tick_precedente. The
 * position tests lay out a line and, where needed, one station, then read the view globals that
 * aggiorna_riferimenti_posizione fills; spostamento_stazione gives the sideways shift.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "frame/orologio_simulato.h"
#include "frame/stato_frame.h"
#include "platform/orologio.h"
#include "scenario/stato_scenario.h"
#include "scenery/stations/stato_stations.h"
#include "scenery/track/stato_track.h"
#include "sound/stato_sound.h"
#include "view/stato_view.h"

namespace prova_orologio_simulato {

using namespace vardomix;

namespace {

// The tick counter reads exactly the given value (no step per reading).
void tick_a(int64_t ms) {
  orologio_prova_passo_lettura(0);
  orologio_prova_imposta(ms, 36000);
}

}  // namespace

TEST(Orologio, PassoDelFotogrammaEOrarioSimulato) {
  tick_a(5000);
  tick_precedente = 4950;
  ora_simulata = 3599.45;
  scala_tempo_suoni = 0.5;
  aggiorna_orologio();
  EXPECT_DOUBLE_EQ(passo_tempo, 0.05);
  EXPECT_DOUBLE_EQ(passo_tempo_reale, 0.05);
  EXPECT_DOUBLE_EQ(tick_secondi, 5.0);
  EXPECT_DOUBLE_EQ(tick_precedente, 5000);
  EXPECT_DOUBLE_EQ(scala_tempo_suoni, 1.0);
  // 3,599.5 rounds to 3,600 (halves to even): 1:00:00.
  EXPECT_NEAR(ora_simulata, 3599.5, 1e-9);
  EXPECT_EQ(ore, 1);
  EXPECT_EQ(minuti, 0);
  EXPECT_EQ(secondi, 0);
}

// A counter that reads lower than before gives a step of 0 instead of −2 s, yet tick_precedente
// still follows it, so the next frame measures from 1000.
TEST(Orologio, ContatoreTornatoIndietroDaPassoZero) {
  tick_a(1000);
  tick_precedente = 3000;
  ora_simulata = 100;
  aggiorna_orologio();
  EXPECT_EQ(passo_tempo, 0);
  EXPECT_EQ(passo_tempo_reale, 0);
  EXPECT_EQ(ora_simulata, 100);
  EXPECT_EQ(tick_precedente, 1000);
}

// 2147483637 + 30 wraps to −2147483629. That frame has no step; the next one subtracts two
// negative readings and gets its 40 ms again.
TEST(Orologio, ContatoreCheSuperaIl32BitDaPassoZero) {
  tick_a(2147483647LL - 10);
  tick_precedente = 0;
  aggiorna_orologio();
  const double ora = ora_simulata;
  orologio_prova_avanza(30);  // the signed 32-bit counter wraps to a negative value
  aggiorna_orologio();
  EXPECT_LT(tick_precedente, 0);
  EXPECT_EQ(passo_tempo, 0);
  EXPECT_EQ(ora_simulata, ora);
  orologio_prova_avanza(40);
  aggiorna_orologio();
  EXPECT_NEAR(passo_tempo, 0.04, 1e-12);
}

// 86399.6 rounds to 86400 and shows as 0:00:00. The displayed time is reduced by whole days while
// ora_simulata is left as it is, so it can hold values above 86400.
TEST(Orologio, MezzanotteNonFermaLOrologio) {
  tick_a(1000);
  tick_precedente = 1000;
  ora_simulata = 86399.6;
  aggiorna_orologio();
  EXPECT_EQ(ore, 0);
  EXPECT_EQ(minuti, 0);
  EXPECT_EQ(secondi, 0);
  EXPECT_DOUBLE_EQ(ora_simulata, 86399.6);
  ora_simulata = 86400 + 2 * 3600 + 5 * 60 + 7;
  aggiorna_orologio();
  EXPECT_EQ(ore, 2);
  EXPECT_EQ(minuti, 5);
  EXPECT_EQ(secondi, 7);
}

// Clocks more than 43,000 s apart are both moved on by 43,000 s within the day before subtracting:
// 10 and 86390 become 43010 and 42990, which gives 20. Negative differences are returned as 0.
TEST(Orologio, DifferenzaSecondiAttraversoLaMezzanotte) {
  struct Caso {
    int32_t a, b, atteso;
  };
  const Caso casi[] = {
      {10, 86390, 20},       // across midnight
      {86390, 10, 0},        // a not later than b
      {50000, 6900, 0},      // 43,100 apart: shifted to 6,600 and 49,900
      {49900, 6900, 43000},  // exactly 43,000 apart: not shifted
      {3600, 3600, 0},
      {90000, 3500, 100},    // a clock past 86,400 is reduced first
  };
  for (const auto& c : casi) EXPECT_EQ(differenza_secondi(c.a, c.b), c.atteso) << c.a << " " << c.b;
}

// --- position references -------------------------------------------------------------

class RiferimentiPosizione : public ::testing::Test {
protected:
  // The index of a point equals its metre and its x, so expected values can be read off directly.
  // The distances start at −1 to tell "not written" from a computed 0.
  void SetUp() override {
    // A straight line along x, one point per metre.
    punti_linea.assign(3000, tipo_punto{});
    for (size_t i = 0; i < punti_linea.size(); ++i) punti_linea[i] = {double(i), 0};
    stazione_corrente = 0;
    corda_direzione_vista = 10;
    distanza_inizio_stazione = -1;
    distanza_fine_stazione = -1;
  }
  void TearDown() override {
    punti_linea.clear();
    scenario.stazioni[1] = tipo_stazione{};
    stazione_corrente = 0;
  }
  // Makes station 1 current, 400 m long with its centre at 1200.
  void stazione(uint8_t codice_scambi, uint8_t laterale, uint8_t marciapiede = 1) {
    tipo_stazione& s = scenario.stazioni[1];
    s.tipo = 1;
    s.inizio = 1000;
    s.fine = 1400;
    s.codice_scambi = codice_scambi;
    s.binario_laterale = laterale;
    s.lato_marciapiede = marciapiede;
    stazione_corrente = 1;
  }
};

// The quarter metre interpolates between points 500 and 501, and the reference point lies the
// chord of 10 m behind, at 490.25.
TEST_F(RiferimentiPosizione, LineaApertaOcchioSullaLinea) {
  posizione_treno = 500.25;
  aggiorna_riferimenti_posizione();
  EXPECT_EQ(posizione_treno_intera, 500);
  EXPECT_DOUBLE_EQ(frazione_metro, 0.25);
  EXPECT_DOUBLE_EQ(vista_x, 500.25);
  EXPECT_DOUBLE_EQ(vista_y, 0);
  EXPECT_EQ(posizione_riferimento_vista, 490);
  EXPECT_DOUBLE_EQ(riferimento_vista_x, 490.25);
  EXPECT_NEAR(direzione_vista_dx, 10, 1e-9);
  EXPECT_DOUBLE_EQ(angolo_vista, 0);
  EXPECT_EQ(spostamento_laterale_vista, 0);
  EXPECT_EQ(distanza_inizio_stazione, -1);  // untouched on the open line
}

// atan covers half a circle, so a constant is added for a negative dx. It is 3.1415, not full π,
// and the exact comparison would notice the difference.
TEST_F(RiferimentiPosizione, VistaVersoOvestAggiungeLaCostante) {
  for (size_t i = 0; i < punti_linea.size(); ++i) punti_linea[i] = {-double(i), 0};
  posizione_treno = 500;
  aggiorna_riferimenti_posizione();
  EXPECT_LT(direzione_vista_dx, 0);
  EXPECT_DOUBLE_EQ(angolo_vista, std::atan(pendenza_direzione_vista) + 3.1415);
}

TEST_F(RiferimentiPosizione, Ale642PuntoDiRiferimento19MetriIndietro) {
  corda_direzione_vista = 18.64;
  posizione_treno = 700.9;
  aggiorna_riferimenti_posizione();
  EXPECT_EQ(posizione_riferimento_vista, 681);
}

// The shift fades in as d / L to the power 2 − 2d / L. For code 2, L is 120 and d starts 50 m
// before the station: at 1020 d is 70, the factor about 0.638 and the shift about −4.34 m. At d =
// L the power is 0 and the factor 1.
TEST_F(RiferimentiPosizione, SpostamentoLateraleInStazione) {
  struct Caso {
    uint8_t codice, laterale, marciapiede;
    double posizione;
    double atteso;  // shift of the eye (c = 0)
    const char* nome;
  };
  const Caso casi[] = {
      {2, 1, 1, 1020, -6.8 * std::pow(70.0 / 120, 2 - 140.0 / 120), "codice 2, 20 m dopo l'inizio"},
      {1, 1, 1, 1200, -6.8, "centro della stazione"},
      {1, 0, 1, 1200, -2.5, "binario di corsa spostato"},
      {1, 0, 0, 1200, 0, "senza marciapiede"},
      {3, 1, 1, 1065, -10, "esattamente a d = L: nessuna dissolvenza"},
      {5, 1, 1, 1200, 0, "codice 5: mai spostato"},
      {1, 1, 1, 990, 0, "prima della stazione"},
      {2, 1, 1, 960, -6.8 * std::pow(10.0 / 120, 2 - 20.0 / 120), "codice 2, 40 m prima dell'inizio"},
  };
  for (const auto& c : casi) {
    stazione(c.codice, c.laterale, c.marciapiede);
    posizione_treno = c.posizione;
    const double s = spostamento_stazione(static_cast<int32_t>(std::floor(c.posizione)), 0);
    EXPECT_NEAR(s, c.atteso, 1e-12) << c.nome;
  }
}

// The distances follow posizione_treno, not the 951 passed in: the one to the far end is 1400 −
// 950 + 50 = 500.
TEST_F(RiferimentiPosizione, InizioStazioneDissolveAZero) {
  stazione(4, 0, 1);
  posizione_treno = 950;  // at the start of the widened range: d = 0 + 50 − 50
  EXPECT_EQ(spostamento_stazione(951, 0), 0);
  EXPECT_DOUBLE_EQ(distanza_inizio_stazione, 0);
  EXPECT_DOUBLE_EQ(distanza_fine_stazione, 500);
}

// The reference point is at 1190, so the distances are 1190 − 1000 = 190 and 1400 − 1190 = 210;
// for the eye both would be 200.
TEST_F(RiferimentiPosizione, OcchioSpostatoDiLatoEDistanzeDelRiferimento) {
  stazione(1, 1, 1);
  posizione_treno = 1200;
  aggiorna_riferimenti_posizione();
  // The sideways vector of a track along +x is (0, −1): a shift of −6.8 m moves the eye to y = +6.8.
  EXPECT_DOUBLE_EQ(vista_y, 6.8);
  EXPECT_DOUBLE_EQ(riferimento_vista_y, 6.8);
  EXPECT_DOUBLE_EQ(spostamento_laterale_vista, -6.8);
  // The distances are those of the reference point (c = 10 m).
  EXPECT_DOUBLE_EQ(distanza_inizio_stazione, 190);
  EXPECT_DOUBLE_EQ(distanza_fine_stazione, 210);
}

// A point before the line takes the first one, a position past the end still gives a finite x, an
// empty line gives 0 and an impossible station index gives no shift.
TEST_F(RiferimentiPosizione, FuoriDallaLineaNonLeggeOltreLaTabella) {
  posizione_treno = 5;  // the reference point lies before the line start
  aggiorna_riferimenti_posizione();
  EXPECT_DOUBLE_EQ(riferimento_vista_x, 0.0);
  posizione_treno = 1e9;
  aggiorna_riferimenti_posizione();
  EXPECT_TRUE(std::isfinite(vista_x));
  punti_linea.clear();
  aggiorna_riferimenti_posizione();
  EXPECT_EQ(vista_x, 0);
  stazione_corrente = 5000;  // not a station index
  aggiorna_riferimenti_posizione();
  EXPECT_EQ(spostamento_laterale_vista, 0);
}

TEST(AzzeraVariabiliCorsa, RipristinaLoStatoDellaScena) {
  pioggia_x_minimo = 10;
  pioggia_y_massimo = 20;
  limite_pioggia_cavalcavia = 7;
  oggetto_nebbia_trovato = 1;
  // stato_galleria_disegno, set here, and stato_disegno_galleria, checked for 0 below, are
  // separate names.
  stato_galleria_disegno = 2;
  ponte_in_vista = 3;
  ponte_precedente = 0;
  suono_fondo_cella_fatta = 1;
  azzera_variabili_corsa();
  EXPECT_EQ(finestra_pioggia.Left, -50);
  EXPECT_EQ(finestra_pioggia.Right, 650);
  EXPECT_EQ(finestra_pioggia.Top, -50);
  EXPECT_EQ(finestra_pioggia.Bottom, 428);
  EXPECT_EQ(pioggia_uscita_cavalcavia, 0);
  EXPECT_EQ(oggetto_nebbia_trovato, 0);
  EXPECT_EQ(stato_disegno_galleria, 0);
  EXPECT_EQ(tipo_suono_ponte, 3);  // the bridge found is carried over once
  EXPECT_EQ(tipo_suono_ponte_rilevato, 0);
  EXPECT_EQ(suono_fondo_cella_fatta, 0);
}

}  // namespace prova_orologio_simulato
