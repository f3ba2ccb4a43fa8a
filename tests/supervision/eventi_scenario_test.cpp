// The dispatcher: the order in which the handlers' settings stand, the gates of the scenario
// sounds and of the change-of-cab task, and the brake-test object.
#include <gtest/gtest.h>

#include "supervision/eventi_scenario.h"
#include "tests/supervision/eventi_prova.h"
#include "vehicles/e444r/stato_e444r.h"

namespace vardomix::prova::prova_eventi_scenario {
namespace {

class Dispatcher : public ProvaEventi {};

TEST_F(Dispatcher, MessageObjectWinsOverTheSuddenClosingInTheSameSection) {
  aggiungi_oggetto(40, 40, 1, 3285, 0, 0, 9);
  aggiungi_oggetto(40, 45, 3, 0, 0, 50, 8);
  file_scenario("messaggio3.txt", "Messaggio dello scenario.");
  memorizza_altri_file();
  posizione_treno = 2010;
  oggetti_vari();
  EXPECT_EQ(chiusura_segnale_attivata, 1);
  EXPECT_EQ(messaggio_scenario, 3);
  EXPECT_EQ(altezza_messaggio_scenario, 50);
  EXPECT_EQ(messaggio_attesa_arresto, 0);
  EXPECT_TRUE(finestra_aperta());
  EXPECT_EQ(Form1.RichTextBox2.Height(), 50);
}

TEST_F(Dispatcher, ScenarioSoundsOnlyBeyondTheLineStart) {
  aggiungi_oggetto(0, 48, 1, 0, 0, 99 * 100);  // a kind that never fires: stays queued
  ultima_sezione_suoni = -1;
  posizione_treno = 0;
  oggetti_vari();
  EXPECT_EQ(eventi_suono_scenario[1].numero_suono, 0);
  posizione_treno = 0.5;
  oggetti_vari();
  EXPECT_EQ(eventi_suono_scenario[1].numero_suono, 1);
}

TEST_F(Dispatcher, BrakeTestObjectSeenOverItsSectionAndTheRequestStays) {
  aggiungi_oggetto(40, 46, 25);
  for (double p : {1974.9, 2025.1}) {
    posizione_treno = p;
    oggetti_vari();
    EXPECT_EQ(prova_freno_richiesta, 0) << p;
  }
  for (double p : {1975.0, 2025.0}) {
    prova_freno_richiesta = 0;
    posizione_treno = p;
    oggetti_vari();
    EXPECT_EQ(prova_freno_richiesta, 1) << p;
    EXPECT_EQ(attesa_prova_freno, 25);
  }
  posizione_treno = 2500;
  oggetti_vari();
  EXPECT_EQ(prova_freno_richiesta, 1);
}

TEST_F(Dispatcher, ChangeOfCabTaskOnlyWhenItsValueIsExactlyOne) {
  tipo_mezzo = "444R";
  pressione_condotta = 5;  // the cab has not been left: a running end is held at 1 s
  for (double valore : {0.0, 2.0, 0.5, 1.0}) {
    scenario.condizioni_iniziali.parametri[7] = valore;
    tempo_fine_scenario = 3;
    oggetti_vari();
    EXPECT_EQ(tempo_fine_scenario, valore == 1.0 ? 1.0 : 3.0) << valore;
  }
  tempo_fine_scenario = 0;
}

TEST_F(Dispatcher, UncouplingStartedByTheStopRunsFromTheDispatcher) {
  stato_taglio = 1;
  oggetti_vari();
  EXPECT_TRUE(Form2.Timer_taglio_scarica1.Enabled());
}

}  // namespace
}  // namespace vardomix::prova::prova_eventi_scenario
