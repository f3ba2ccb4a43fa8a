// The E.444R's pantographs on the line: raising needs first-raising air above 4 bar, too
// little air drops them at once, the path of the pantographs is scanned finely enough that a
// short neutral section is never skipped, and two raised pantographs bridging a neutral
// section are penalised once.
#include <gtest/gtest.h>

#include "tests/vehicles/e444r_prova.h"

namespace vardomix::prova_e444r_pantografi {
namespace {

using namespace prova_e444r;

void passo_linea(double dt) {
  passo_tempo = dt;
  e444r_pantografi_linea(1);
  interruttore_t1_disegnato = interruttore_t1;
  interruttore_t2_disegnato = interruttore_t2;
}

void avanza_orologio(double secondi) {
  orologio_prova_avanza(secondi * 1000);
  esegui_timer_scaduti();
}

TEST(E444rPantografi, AlzataSoloConAriaSopraQuattroBar) {
  prepara(400);
  pantografo_1_alzato = 0;
  interruttore_t1 = 1;
  interruttore_t1_disegnato = 0;  // the switch has just been raised
  pressione_primo_alzamento = 3.9;
  passo_linea(0.05);
  EXPECT_EQ(manovra_pantografo_1, 1);
  EXPECT_FALSE(Form2.Timer_pantografo1s.Enabled());
  EXPECT_EQ(tensione_linea, 0);

  pressione_primo_alzamento = 4.5;  // the air came back: the raise starts by itself
  passo_linea(0.05);
  EXPECT_TRUE(Form2.Timer_pantografo1s.Enabled());
  avanza_orologio(3.9);
  EXPECT_EQ(pantografo_1_alzato, 0);
  avanza_orologio(0.2);
  EXPECT_EQ(pantografo_1_alzato, 1);

  pantografo_2_alzato = 1;
  pressione_primo_alzamento = 1.4;
  passo_linea(0.05);
  EXPECT_EQ(pantografo_1_alzato, 0);
  EXPECT_EQ(pantografo_2_alzato, 0);
}

TEST(E444rPantografi, UnTrattoNeutroCortoNonSfuggeAllaScansione) {
  // A 1 m section of kind 1 at 2,010 m passed at 40 m/s in 0.1 s frames (4 m per frame).
  prepara(400);
  aggiungi_oggetto(40, 30, 10, 11, 1, 1);
  pantografo_2_alzato = 0;
  interruttore_t2 = 0;
  posizione_treno = 1990;
  passo_linea(0.1);
  ASSERT_EQ(e444r.avviso_dato, 0);
  while (posizione_treno < 2040) {
    posizione_treno += 4;
    passo_linea(0.1);
  }
  EXPECT_EQ(e444r.avviso_dato, 1);  // the entry was handled: the notice is pending or shown
  Form2.Timer1.Enabled(false);
}

TEST(E444rPantografi, DuePantografiACavalloDelTrattoNeutro) {
  // A 5 m section at 2,010–2,015 m; pantographs 9 m apart are both on live catenary while it
  // lies between them: 100 points once, and the time step in every frame of the bridging.
  prepara(400);
  aggiungi_oggetto(40, 30, 10, 15, 0, 1);
  pantografo_1_alzato = pantografo_2_alzato = 1;
  interruttore_t1 = interruttore_t2 = 1;
  posizione_treno = 2000;
  passo_linea(0.1);
  punti_penalita = 0;
  int frame_a_cavallo = 0;
  while (posizione_treno < 2040) {
    posizione_treno += 0.5;
    passo_linea(0.1);
    if (e444r.pantografi_a_ponte == 1) ++frame_a_cavallo;
  }
  ASSERT_GT(frame_a_cavallo, 0);
  EXPECT_NEAR(punti_penalita, 100 + 0.1 * frame_a_cavallo, 1e-9);
  Form2.Timer1.Enabled(false);
}

}  // namespace
}  // namespace vardomix::prova_e444r_pantografi
