// Start-up of an E.444R run from the scenario record: the start position, the values taken
// only for a scenario written for the E.444R, the brake valve's clamps and the pre-charge.
#include <gtest/gtest.h>

#include "tests/vehicles/e444r_prova.h"

namespace vardomix::prova_e444r_avvio {
namespace {

using namespace prova_e444r;

TEST(E444rAvvio, PosizioneDiPartenza) {
  struct caso {
    uint8_t tipo_stazione;
    int32_t fine_stazione;
    double posizione_iniziale;
    double posizione_successiva;
    double attesa;
  };
  // Train 150 m long.
  for (const caso c : {caso{7, 5000, 0, 0, 170},       // types 7 and 8: train length + 20 m
                       caso{8, 5000, 0, 0, 170},
                       caso{1, 1000, 0, 0, 884},        // end of the station − 116 m
                       caso{1, 200, 0, 0, 170},         // never below train length + 20 m
                       caso{1, 1000, 1500, 0, 1500},    // a larger scenario position wins
                       caso{1, 1000, 1500, 2500, 2500}}) {  // the chained scenario's position wins
    carica_linea_prova();
    scenario.stazioni[1].tipo = c.tipo_stazione;
    scenario.stazioni[1].fine = c.fine_stazione;
    scenario.condizioni_iniziali.posizione_iniziale = c.posizione_iniziale;
    posizione_partenza_successiva = c.posizione_successiva;
    e444r_inizializza();
    EXPECT_DOUBLE_EQ(posizione_treno, c.attesa) << int(c.tipo_stazione) << " " << c.fine_stazione;
    EXPECT_EQ(posizione_treno_intera, static_cast<int32_t>(c.attesa));
  }
  posizione_partenza_successiva = 0;
}

TEST(E444rAvvio, RubinettoDelFrenoAllAvvio) {
  struct caso {
    double scenario;
    double rubinetto;
  };
  for (const caso c : {caso{5.0, 5.1}, caso{2.0, 2.73}, caso{6.0, 5.4}, caso{4.2, 4.2}}) {
    carica_linea_prova();
    scenario.condizioni_iniziali.pressione_condotta = c.scenario;
    e444r_inizializza();
    EXPECT_DOUBLE_EQ(pressione_rubinetto_freno, c.rubinetto) << c.scenario;
  }
}

TEST(E444rAvvio, ValoriDelloScenarioSoloSeScrittoPerLaE444R) {
  struct caso {
    const char* mezzi;
    double corrente;
    int32_t indebolimento;
    int32_t motori_esclusi;
  };
  for (const caso c : {caso{"444R", 600, 2, 1}, caso{"646", 300, 5, 0}}) {
    carica_linea_prova();
    composizione(400);
    scenario.mezzi = c.mezzi;
    tipo_condizioni_iniziali& ci = scenario.condizioni_iniziali;
    ci.corrente_regolazione = 600;
    ci.indebolimento_campo = 2;
    ci.parametri[20] = 1;
    e444r_inizializza();
    e444r_condizioni_iniziali();
    EXPECT_DOUBLE_EQ(corrente_regolazione, c.corrente) << c.mezzi;
    EXPECT_DOUBLE_EQ(leva_regolazione_avviamento, (c.corrente - 300) / 700);
    EXPECT_EQ(indebolimento_campo, c.indebolimento);
    EXPECT_EQ(motori_esclusi, c.motori_esclusi);
  }
}

TEST(E444rAvvio, SerieConTrazioneInserita) {
  carica_linea_prova();
  composizione(400);
  scenario.mezzi = "444R";
  tipo_condizioni_iniziali& ci = scenario.condizioni_iniziali;
  ci.invertitore_iniziale = 1;
  ci.regolazione_iniziale = 50;  // / 25 = series
  ci.trazione_inserita = 1;
  ci.velocita_iniziale = 36;
  ci.corrente_regolazione = 900;
  e444r_inizializza();
  e444r_condizioni_iniziali();
  EXPECT_EQ(tacca, 45);
  EXPECT_DOUBLE_EQ(corrente_regolazione, 350);
  EXPECT_EQ(senso_marcia, 1);
  EXPECT_DOUBLE_EQ(leva_combinazione, 0.5);
  EXPECT_DOUBLE_EQ(velocita_treno, 10);
  EXPECT_EQ(porte_aperte, 0);
}

TEST(E444rAvvio, LaPrecaricaGiraUnaVoltaOgniDueDecimi) {
  // With the brake pipe empty the equalising reservoir rises 0.7 bar/s × 0.2 s per step of the
  // pre-charge; the steps are tempo_precarica / 0.2 rounded half to even.
  struct caso {
    double durata;
    int passi;
  };
  for (const caso c : {caso{0, 0}, caso{0.2, 1}, caso{0.5, 2}, caso{1.0, 5}, caso{1.1, 6}}) {
    carica_linea_prova();
    composizione(400);
    tipo_condizioni_iniziali& ci = scenario.condizioni_iniziali;
    ci.pressione_serbatoi_principali = 8;
    ci.pressione_condotta = 5.0;
    ci.pressione_cilindri = 0;
    ci.tempo_precarica = c.durata;
    e444r_inizializza();
    e444r_condizioni_iniziali();
    EXPECT_NEAR(pressione_barilotto, 0.14 * c.passi, 1e-9) << c.durata;
  }
}

}  // namespace
}  // namespace vardomix::prova_e444r_avvio
