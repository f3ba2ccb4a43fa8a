// The E.444R's judgements: the stop (harsh deceleration, braking work) and the two scenario
// tasks that end a run only after 4 s in the required state (stabling, change of cab).
#include <gtest/gtest.h>

#include "tests/vehicles/e444r_prova.h"
#include "vehicles/e444r/stazionamento_e444r.h"
#include "vehicles/e444r/valutazione_fermata_e444r.h"

namespace vardomix::prova_e444r_valutazioni {
namespace {

using namespace prova_e444r;

TEST(E444rValutazioni, ArrestoBrusco) {
  struct caso {
    double decelerazione;  // m/s² of (0.85 + 0.7 × share) × brake force / mass
    int32_t servizio;
    double penalita_arresto;
    double penalita_servizio;
  };
  for (const caso c : {caso{0.4, 2, 0, 0}, caso{0.5, 2, 10, 10}, caso{0.5, 1, 10, 0}}) {
    prepara(400);
    quota_massa_frenata_ft = 0.5;
    forza_frenante = c.decelerazione * massa_treno / (0.85 + 0.7 * 0.5);
    lavoro_frenatura = 0;
    servizio_viaggiatori = c.servizio;
    penalita_arresto_brusco = 0;
    penalita_servizio = 0;
    e444r_valuta_fermata();
    EXPECT_NEAR(penalita_arresto_brusco, c.penalita_arresto, 1e-9) << c.decelerazione;
    EXPECT_NEAR(penalita_servizio, c.penalita_servizio, 1e-9) << c.decelerazione;
  }
}

TEST(E444rValutazioni, LavoroDiFrenaturaAllArresto) {
  // 6000 N of the locomotive's own brake with six coaches: 6000 × (6/5 + 1) / 3000 = 4.4;
  // traction against the motion adds 50; traction still applied gives back up to 50, never
  // below the counter before the braking-work term.
  struct caso {
    int32_t contro_moto;
    double trazione;
    double penalita;
  };
  for (const caso c : {caso{0, 0, 4.4}, caso{1, 100000, 54.4}, caso{0, 100000, 0}}) {
    prepara(400);
    forza_frenante = 0;
    lavoro_frenatura = 6000;
    numero_rotabili_rimorchiati = 6;
    servizio_viaggiatori = 2;
    trazione_contro_moto = c.contro_moto;
    forza_trazione = c.trazione;
    penalita_servizio = 0;
    e444r_valuta_fermata();
    EXPECT_NEAR(penalita_servizio, c.penalita, 1e-9) << c.contro_moto << " " << c.trazione;
  }
}

void stabilita(double freno_mano) {
  rec_comando = interruttore_gs = interruttore_t1 = interruttore_t2 = 0;
  pressione_condotta = 3.0;
  pressione_rubinetto_freno = 3.0;
  freno_a_mano = freno_mano;
  batterie_inserite = 0;
}

TEST(E444rValutazioni, Stazionamento) {
  struct caso {
    double freno_mano;
    double fine_prima;
    double fine_dopo;
  };
  for (const caso c : {caso{0.9, 0, 1.0}, caso{0.89, 0, 0}, caso{1.0, 3.0, 3.0}}) {
    prepara(400);
    stabilita(c.freno_mano);
    e444r.tempo_stazionamento = 0;
    tempo_fine_scenario = c.fine_prima;
    for (int i = 0; i < 90; ++i) {  // 4.5 s
      passo_tempo = 0.05;
      e444r_verifica_stazionamento();
    }
    EXPECT_DOUBLE_EQ(tempo_fine_scenario, c.fine_dopo) << c.freno_mano;
  }
}

void cabina_lasciata() {
  senso_marcia = 0;
  rec_comando = 0;
  chiave_banco = 0;
  pressione_condotta = 0.1;
  pressione_rubinetto_freno = 3.0;
  scenario.condizioni_iniziali.stato_rs = 0;
  batterie_inserite = 1;
  leva_freno_moderabile = 0;
}

TEST(E444rValutazioni, CambioBancoTrattieneLaFineScenario) {
  prepara(400);
  e444r.tempo_cambio_banco = 0;
  // Missing (batteries off): a running scenario end is held at 1.0 in every frame.
  cabina_lasciata();
  batterie_inserite = 0;
  tempo_fine_scenario = 3.0;
  passo_tempo = 0.05;
  e444r_verifica_cambio_banco();
  EXPECT_DOUBLE_EQ(tempo_fine_scenario, 1.0);
  // The pipe at 0.3 bar is not empty enough either.
  cabina_lasciata();
  pressione_condotta = 0.3;
  tempo_fine_scenario = 2.0;
  e444r_verifica_cambio_banco();
  EXPECT_DOUBLE_EQ(tempo_fine_scenario, 1.0);
  // Met: held while 4 s have not passed, then it runs on; the check never starts it.
  cabina_lasciata();
  for (int i = 0; i < 79; ++i) e444r_verifica_cambio_banco();
  tempo_fine_scenario = 2.0;
  e444r_verifica_cambio_banco();
  EXPECT_DOUBLE_EQ(tempo_fine_scenario, 1.0);
  e444r_verifica_cambio_banco();
  tempo_fine_scenario = 2.0;
  e444r_verifica_cambio_banco();
  EXPECT_DOUBLE_EQ(tempo_fine_scenario, 2.0);
  tempo_fine_scenario = 0;
  e444r_verifica_cambio_banco();
  EXPECT_DOUBLE_EQ(tempo_fine_scenario, 0);
}

}  // namespace
}  // namespace vardomix::prova_e444r_valutazioni
