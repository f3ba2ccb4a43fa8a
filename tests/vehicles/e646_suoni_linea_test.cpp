#include <cmath>
#include <string>
#include <vector>

#include "frame/form2.h"
#include "frame/stato_frame.h"
#include "scenario/stato_scenario.h"
#include "sound/buffer_suoni.h"
#include "sound/stato_sound.h"
#include "tests/sound/supporto_suono.h"
#include "tests/support/linea_prova.h"
#include "tests/vehicles/e444r_banco_prova.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e646/aderenza_e646.h"
#include "vehicles/e646/banco_e646.h"
#include "vehicles/e646/stato_e646.h"
#include "vehicles/e646/suoni_e646.h"
#include "vehicles/e646/suoni_e646_stato.h"

namespace prova_e646_suoni_linea {

using namespace vardomix;
using namespace vardomix::prova;

namespace {

constexpr double kmh = 1 / 3.6;

class SuoniE646Linea : public ProvaSuono {
 protected:
  void SetUp() override {
    ProvaSuono::SetUp();
    carica_linea_prova();
    suoni_e646 = tipo_suoni_e646{};
    tipo_mezzo = "646";
    e646_carica_suoni();
    ASSERT_TRUE(fatali.empty()) << fatali.front();
    cella_scansione_suoni = 0;
    scambio1 = scambio2 = 0;
    giunzioni1_suono = giunzioni2_suono = giunzioni3_suono = 0;
    stridio_suono = 0;
    passaggio_livello_attraversato = 0;
    pulsante_v = 0;
    ausiliari_alimentati = 0;
    compressore_in_moto = compressore_2_in_moto = 0;
  }
  void TearDown() override {
    segmenti_linea.clear();
    velocita_treno = 0;
    passaggio_livello_attraversato = 0;
    ProvaSuono::TearDown();
  }
  static void passo(double x, double v) {
    posizione_treno = x;
    velocita_treno = v * kmh;
    e646_suoni_scambi();
    e646_suoni_giunzioni();
  }
};

}  // namespace

// Rolling noise at level 5: silent up to 10 m/s, steep to 15 m/s, then slowly up to a ceiling
// of −200; a level crossing of class 10 below 30 m/s makes it full and doubles its pitch.
TEST_F(SuoniE646Linea, IlRumoreDiRotolamentoSegueLaVelocita) {
  livello_suono_fondo_1 = livello_suono_fondo_2 = 5;
  const struct {
    double v;
    int32_t volume;
  } casi[] = {{10, -9900}, {12, -6200}, {15, -2000}, {45, -1100}, {75, -200}, {100, -200}};
  for (const auto& c : casi) {
    velocita_treno = c.v;
    e646_aggiorna_suoni();
    EXPECT_EQ(buffer_fondo->GetVolume(), c.volume) << c.v;
    EXPECT_TRUE(suona(buffer_fondo));
  }
  velocita_treno = 20;
  e646_aggiorna_suoni();
  const int32_t frequenza = suoni_e646.frequenza_rumore;
  passaggio_livello_attraversato = 10;
  e646_aggiorna_suoni();
  EXPECT_EQ(buffer_fondo->GetVolume(), 0);
  EXPECT_EQ(suoni_e646.frequenza_rumore, 2 * frequenza);
  // Level 0 silences it at any speed.
  passaggio_livello_attraversato = 0;
  livello_suono_fondo_1 = 0;
  e646_aggiorna_suoni();
  EXPECT_EQ(buffer_fondo->GetVolume(), -9900);
}

// The blowers start with their start piece written at the tail of the loop buffer and the
// splice timer on; switched off they run down and the loop stops.
TEST_F(SuoniE646Linea, IVentilatoriPartonoEDecelerano) {
  passo_tempo = 0.05;
  pulsante_v = 1;
  ausiliari_alimentati = 1;
  e646_aggiorna_suoni();
  EXPECT_EQ(suono_motoventilatori_attivo, 1);
  EXPECT_TRUE(suona(buffer_vm));
  EXPECT_TRUE(Form2.Timer_vm1.Enabled());
  const std::vector<uint8_t> dati = leggi_tutto(buffer_vm);
  const size_t scarto = campioni_vm_centro.size() - campioni_vm_inizio.size();
  EXPECT_TRUE(std::equal(campioni_vm_inizio.begin(), campioni_vm_inizio.end(), dati.begin() + long(scarto)));
  ausiliari_alimentati = 0;
  e646_aggiorna_suoni();
  EXPECT_EQ(suono_motoventilatori_attivo, 0);
  EXPECT_FALSE(suona(buffer_vm));
  EXPECT_TRUE(suona(buffer_vm_fine));
  EXPECT_FALSE(Form2.Timer_vm1.Enabled());
}

// Below the stretch's limit a joint clicks once per axle (six clicks, later ones quieter and
// lower); above it one recorded run of the band plays.
TEST_F(SuoniE646Linea, LeGiunzioniSonoClicOppureRegistrazione) {
  aggiungi_oggetto(30, 51, 1, 60, 0, 10);  // joints at 1,510 m, clicks below 60 km/h
  passo(1480, 40);
  ASSERT_EQ(giunzioni1_suono, 1);
  passo(1510, 40);
  ASSERT_TRUE(suona(buffer_giunzioni_1));
  const int32_t frequenza = buffer_giunzioni_1->GetFrequency();
  std::vector<int32_t> volumi;
  for (double x = 1510.5; x < 1540; x += 0.5) {
    const std::array<double, 7> assi = suoni_e646.giunzioni1_assi;
    passo(x, 40);
    for (size_t i = 2; i <= 6; ++i)
      if (assi[i] > 0 && suoni_e646.giunzioni1_assi[i] == 0) volumi.push_back(buffer_giunzioni_1->GetVolume());
  }
  EXPECT_EQ(volumi, (std::vector<int32_t>{-300, -700, -1100, -1500, -2000}));
  EXPECT_LT(buffer_giunzioni_1->GetFrequency(), frequenza);
  EXPECT_EQ(suoni_e646.giunzioni1_attiva, 0);

  aggiungi_oggetto(40, 51, 1, 60, 0, 10);  // again at 2,010 m, now passed at 80 km/h
  passo(1980, 80);
  passo(2010, 80);
  EXPECT_EQ(suoni_e646.giunzioni1_fascia, 1);
  EXPECT_TRUE(suona(buffer_giunzioni_1));
  EXPECT_TRUE(fatali.empty());
}

// Points play the band file of the speed; a missing band file ends the run with "  6A".
TEST_F(SuoniE646Linea, GliScambiSuonanoLaBandaEUnFileMancanteEFatale) {
  aggiungi_oggetto(30, 50, 2, 0, 0, 10);
  passo(1480, 100);
  ASSERT_EQ(scambio1, 2);
  passo(1510, 100);
  EXPECT_TRUE(suona(buffer_scambi));
  EXPECT_EQ(buffer_scambi->GetVolume(), 0);
  EXPECT_TRUE(fatali.empty());
  aggiungi_oggetto(40, 50, 7, 0, 0, 10);  // a sound number without files
  passo(1980, 100);
  passo(2010, 100);
  ASSERT_EQ(fatali.size(), 1u);
  EXPECT_EQ(fatali[0].substr(0, 4), "  6A");
}

// The anti-slip test (button V pressed above 6 km/h) lights the six axle lamps for 10 s of the
// clock and starts the slip note and, with traction on, the sanding sound, whatever the
// simulated time of the run; started just before midnight it lasts its 10 s too.
TEST_F(SuoniE646Linea, LaProvaAntislittanteAccendeSpieNotaESabbiaPerDieciSecondi) {
  prova_banco::prepara();
  for (int i = 0; i <= 6; ++i) {
    posizioni_x_antislittante[size_t(i)] = 100 + 30 * i;
    posizioni_y_antislittante[size_t(i)] = 500;
  }
  for (int slot = 22; slot <= 36; ++slot) prova_banco::sprite(slot, 20, 10);
  // How many of the six axle lamps show their slot: lit 22 + axle, dark 29 + axle.
  auto lampade_da = [](int base) {
    int n = 0;
    for (int i = 1; i <= 6; ++i)
      if (prova_banco::pixel(posizioni_x_antislittante[size_t(i)] + 5, 505) == prova_banco::colore_slot(base + i)) ++n;
    return n;
  };
  auto accese = [&] { return lampade_da(22); };
  auto spente = [&] { return lampade_da(29); };
  for (const double ora : {36000.0, 86400.0 - 5}) {
    SCOPED_TRACE(ora);
    orologio_prova_imposta(1000000, ora);
    ora_simulata = 500;  // the run's own clock, far from the time of day
    passo_tempo = 0.05;
    assi_slittanti.fill(0);
    lampeggio_spie_slittamento.fill(0);
    spie_slittamento_disegnate.fill(-1);
    prova_antislittante_attiva = 0;
    pulsante_s = sabbiere = 0;
    circuiti_comando_alimentati = 1;
    ausiliari_alimentati = 1;
    trazione_inserita = 1;
    pressione_serbatoi_principali = 8;
    velocita_treno = 7 * kmh;
    pulsante_v = 1;
    pulsante_v_disegnato = 0;
    e646_aggiorna_suoni();  // the blowers run: the note needs them
    ASSERT_EQ(suono_motoventilatori_attivo, 1);
    e646_aderenza();
    pulsante_v_disegnato = 1;  // drawn pressed: the test is not stamped again
    e646_disegna_antislittante();
    e646_aggiorna_suoni();
    EXPECT_EQ(accese(), 6);
    EXPECT_TRUE(suona(buffer_sl_nota));
    EXPECT_TRUE(suona(buffer_sabbia));

    orologio_prova_avanza(9900);
    e646_aderenza();
    e646_disegna_antislittante();
    e646_aggiorna_suoni();
    EXPECT_EQ(accese(), 6);
    EXPECT_TRUE(suona(buffer_sl_nota));
    EXPECT_TRUE(suona(buffer_sabbia));

    orologio_prova_avanza(200);
    e646_aderenza();
    e646_disegna_antislittante();
    e646_aggiorna_suoni();
    EXPECT_EQ(spente(), 6);
    EXPECT_FALSE(suona(buffer_sl_nota));
    EXPECT_FALSE(suona(buffer_sabbia));
  }
  pulsante_v = 0;
  ausiliari_alimentati = trazione_inserita = circuiti_comando_alimentati = 0;
  e646_aggiorna_suoni();
}

}  // namespace prova_e646_suoni_linea
