// Driver evaluation and the end of the run: brake-pipe overcharge, preparation time, traction
// jerks, the signal passed at danger, the end of the scenario with the final evaluation, the
// competition's score codes and its score file; and a run on the default scenario that ignores
// the cab signalling.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "frame/form1.h"
#include "frame/messaggi.h"
#include "frame/stato_frame.h"
#include "frame/testi.h"
#include "platform/gdi.h"
#include "platform/orologio.h"
#include "platform/percorsi.h"
#include "scenario/caricamento.h"
#include "scenario/stato_scenario.h"
#include "scenery/stations/stato_stations.h"
#include "documents/stato_documents.h"
#include "supervision/codici_oggetti.h"
#include "supervision/controllo_velocita.h"
#include "supervision/punteggio.h"
#include "supervision/ricerca_oggetti.h"
#include "supervision/stato_supervision.h"
#include "supervision/valutazione.h"
#include "tests/support/cartella_prova.h"
#include "tests/support/linea_prova.h"
#include "tests/support/veicolo_prova.h"
#include "vehicles/e444r/stato_e444r.h"
#include "view/colori_scena_nomi.h"

namespace vardomix::prova_valutazione {
namespace {

class Valutazione : public ::testing::Test {
 protected:
  void SetUp() override {
    carica_linea_prova();
    tempo_sovraccarico_condotta = 0;
    tempo_penalita_banco = {};
    campioni_trazione = {};
    ore_campioni_trazione = {};
    tempo_campione_trazione = 0;
    pausa_controllo_strappi = 0;
    forza_trazione = 0;
  }
};

TEST_F(Valutazione, SovraccaricaDellaCondotta) {
  passo_tempo = 0.5;
  velocita_treno = 100 / 3.6;
  pressione_condotta = 5.3;
  pressione_rubinetto_freno = 5.4;
  auto per = [](double secondi) {
    for (int i = 0; i < static_cast<int>(secondi / passo_tempo + 0.5); ++i) verifica_sovraccarica_condotta();
  };
  per(140);
  EXPECT_EQ(errori_conduzione, 0);
  per(0.5);
  EXPECT_EQ(errori_conduzione, 1);
  per(19.5);
  EXPECT_EQ(errori_conduzione, 1);
  per(1);
  EXPECT_EQ(errori_conduzione, 2);
  // The valve below 5.2 bar starts the count again; 30 km/h or less does not count.
  pressione_rubinetto_freno = 5.1;
  per(0.5);
  EXPECT_EQ(tempo_sovraccarico_condotta, 0);
  pressione_rubinetto_freno = 5.4;
  velocita_treno = 30 / 3.6;
  per(200);
  EXPECT_EQ(errori_conduzione, 2);
}

TEST_F(Valutazione, TempoDiPreparazioneDelBanco) {
  passo_tempo = 0.5;
  stato_banco = 0;
  // At station 1, 20 minutes before its time, nobody waits for the desk.
  stazione_corrente = 1;
  stazione_prova(1).orario = static_cast<int32_t>(ora_simulata) + 1200;
  for (int i = 0; i < 600; ++i) verifica_tempo_preparazione_automotrice();
  EXPECT_EQ(tempo_banco_spento, 0);
  // From 900 s before it the time counts; at 300 s one point each time 5 s have passed there
  // (every 11 steps of 0.5 s), in passenger service.
  ora_simulata += 301;
  for (int i = 0; i < 600; ++i) verifica_tempo_preparazione_automotrice();
  EXPECT_EQ(tempo_banco_spento, 300);
  EXPECT_EQ(penalita_servizio, 0);
  for (int i = 0; i < 10; ++i) verifica_tempo_preparazione_automotrice();
  EXPECT_EQ(penalita_servizio, 1);
  for (int i = 0; i < 88; ++i) verifica_tempo_preparazione_automotrice();
  EXPECT_EQ(penalita_servizio, 9);
  // The desk ready: the time falls twice as fast, 150 s to 0, and nothing more is charged.
  stato_banco = 2;
  for (int i = 0; i < 299; ++i) verifica_tempo_preparazione_automotrice();
  EXPECT_EQ(tempo_banco_spento, 1);
  verifica_tempo_preparazione_automotrice();
  EXPECT_EQ(tempo_banco_spento, 0);
  EXPECT_EQ(penalita_servizio, 9);

  // The locomotives count as ready with the line voltmeter above 1,000 V and the REC lamp on.
  stazione_corrente = 0;
  struct Caso {
    double voltmetro;
    int32_t rec;
    bool pronta;
  };
  for (const Caso c : {Caso{3600, 1, true}, Caso{3600, 0, false}, Caso{1000, 1, false}}) {
    tempo_banco_spento = 10;
    tensione_voltmetro = c.voltmetro;
    spia_rec = c.rec;
    verifica_tempo_preparazione_locomotiva();
    EXPECT_EQ(tempo_banco_spento, c.pronta ? 9 : 10.5) << c.voltmetro << " " << c.rec;
  }
  // Once the arrival at the last station is registered nothing counts.
  arrivo_registrato = 1;
  spia_rec = 0;
  verifica_tempo_preparazione_locomotiva();
  EXPECT_EQ(tempo_banco_spento, 10.5);
}

// The tractive effort steps from 0 to `salita` within the sampled window of a moving train.
void strappo(double salita) {
  passo_tempo = 0.1;
  velocita_treno = 10;
  forza_trazione = 0;
  for (int i = 0; i < 18; ++i) {
    ora_simulata += passo_tempo;
    verifica_strappo_trazione(0);
  }
  forza_trazione = -salita;  // the sign of the reverser does not matter
  for (int i = 0; i < 2; ++i) {
    ora_simulata += passo_tempo;
    verifica_strappo_trazione(0);
  }
}

TEST_F(Valutazione, StrappiDiTrazione) {
  struct Caso {
    double salita, errori, servizio;
  };
  const Caso casi[] = {{150000, 0, 0},   {150001, 5, 25},  {175000, 5, 25},   {175001, 10, 50},
                       {200001, 15, 75}, {225000, 15, 75}, {225001, 20, 100}, {400000, 20, 100}};
  for (const auto& c : casi) {
    errori_conduzione = penalita_servizio = 0;
    campioni_trazione = {};
    strappo(c.salita);
    EXPECT_EQ(errori_conduzione, c.errori) << c.salita;
    EXPECT_EQ(penalita_servizio, c.servizio) << c.salita;
  }
  // The same rise is not counted twice.
  errori_conduzione = 0;
  for (int i = 0; i < 20; ++i) {
    ora_simulata += passo_tempo;
    verifica_strappo_trazione(0);
  }
  EXPECT_EQ(errori_conduzione, 0);
  // Without passengers only the driving errors count; standing, nothing counts.
  servizio_viaggiatori = 1;
  penalita_servizio = 0;
  strappo(160000);
  EXPECT_EQ(errori_conduzione, 5);
  EXPECT_EQ(penalita_servizio, 0);
  // A sample taken at once pauses the test for 12 samples.
  errori_conduzione = 0;
  verifica_strappo_trazione(1);
  EXPECT_EQ(pausa_controllo_strappi, 12);
  strappo(300000);
  EXPECT_EQ(errori_conduzione, 0);
}

TEST_F(Valutazione, SegnaleRossoSuperatoTerminaLaCorsa) {
  // The protection signal at 3,000 m at red; no cab signalling.
  oggetto_tratto(linea_prova::sezione_protezione, 0).parametri = {0, 20, 10, 10, 6};
  VeicoloProva::metti(2700, 10);
  VeicoloProva treno;
  ASSERT_TRUE(treno.fino_a(10, 2965));
  EXPECT_EQ(segnale_superato_chiuso, 1);
  EXPECT_EQ(tipo_superamento_segnale, 38);
  const double passaggio = ora_superamento_segnale;
  ASSERT_TRUE(treno.marcia(10, passaggio + 4.9 - ora_simulata));
  treno.marcia(10, 0.3);
  EXPECT_TRUE(treno.corsa_terminata());
  EXPECT_EQ(treno.testo_fine_corsa(), 76);
}

TEST_F(Valutazione, ConLaFrenaturaRsLaCorsaFinisceAllaFermata) {
  oggetto_tratto(linea_prova::sezione_protezione, 0).parametri = {0, 20, 10, 10, 6};
  rs_frenatura = 1;
  VeicoloProva::metti(2900, 10);
  VeicoloProva treno;
  ASSERT_TRUE(treno.marcia(10, 10));
  EXPECT_EQ(segnale_superato_chiuso, 1);
  treno.sosta(1);
  EXPECT_EQ(treno.testo_fine_corsa(), 76);
}

TEST_F(Valutazione, SegnaleVerdeEAutorizzazione) {
  // Green: nothing.
  VeicoloProva::metti(2900, 10);
  VeicoloProva treno;
  ASSERT_TRUE(treno.marcia(10, 12));
  EXPECT_EQ(segnale_superato_chiuso, 0);
  // Red with the authorisation received: no pass at danger, and the authorisation is used up
  // 100 m past the signal.
  oggetto_tratto(linea_prova::sezione_protezione, 0).parametri = {0, 20, 10, 10, 6};
  VeicoloProva::metti(2900, 8);
  autorizzazione_ricevuta = 1;
  ASSERT_TRUE(treno.fino_a(8, 3090));
  EXPECT_EQ(segnale_superato_chiuso, 0);
  EXPECT_EQ(autorizzazione_ricevuta, 0);
}

TEST_F(Valutazione, FineBinarioDellaStazioneDiTesta) {
  stazione_prova(2).caratteristica_2 = 1;
  stazione_corrente = 2;
  VeicoloProva::metti(3700, 5);
  mt_test_superamento_segnale();
  EXPECT_EQ(esci_scenario, 0);
  VeicoloProva treno;
  treno.fino_a(5, 3745);
  EXPECT_EQ(treno.testo_fine_corsa(), 84);
}

// The final evaluation on the scene of the main window, with the entries of the text table.
class FineScenario : public Valutazione {
 protected:
  void SetUp() override {
    Valutazione::SetUp();
    collega_form1();
    tipo_mezzo = "";
    pausa_attiva = 0;
    richiesta_carica_scenario = 0;
    scostamento_vista = 0;
    Form1.Picture2.Move(0, 0, 600, 297);
    colore_informazioni_scritta = RGB(255, 255, 0);
    colore_finestra_scritta = RGB(255, 255, 255);
    mostra_fotogrammi = mostra_penalita = mostra_pendenza = mostra_velocita_ammessa = mostra_velocita_linea = 1;
    mostra_progressiva = 1;
    Form1.treno_.Enabled(true);
    Form1.file_.Enabled(true);
    Form1.opzioni_.Enabled(true);
    penalita_servizio = 12.7;
    errori_conduzione = 3.2;
    punti_penalita = 100;
    ore_arrivo = 8;
    minuti_arrivo = 6;
    secondi_arrivo = 5;
    nome_percorso = "Linea_prova";
    nome_treno = "1";
  }
  void TearDown() override { pausa_attiva = 0; }

  static int pixel_scritti() {
    int n = 0;
    for (int y = 0; y < 120; ++y)
      for (int x = 10; x < 510; ++x)
        if (GetPixel(&Form1.Picture2, x, y) == RGB(255, 255, 0)) ++n;
    return n;
  }
};

TEST_F(FineScenario, DopoSeiSecondiLaValutazione) {
  CartellaProva cartella;
  percorso_programma = cartella.percorso();
  ASSERT_GT(carica_testi(), 0);
  cartella.rimuovi("punteggio.txt");
  passo_tempo = 0.25;
  tempo_fine_scenario = 0.5;
  concludi_scenario();
  EXPECT_EQ(tempo_fine_scenario, 0.5);  // not yet started
  tempo_fine_scenario = 1.0;
  tempo_sosta = 5;
  for (int i = 0; i < 20; ++i) {
    concludi_scenario();
    ASSERT_EQ(pausa_attiva, 0);
  }
  EXPECT_EQ(tempo_fine_scenario, 6);
  EXPECT_EQ(tempo_sosta, 0);
  concludi_scenario();
  EXPECT_EQ(pausa_attiva, -1);
  EXPECT_EQ(richiesta_carica_scenario, -1);
  // The five rows about the run are switched off; the chainage row stays on.
  EXPECT_EQ(mostra_fotogrammi + mostra_penalita + mostra_pendenza + mostra_velocita_ammessa + mostra_velocita_linea, 0);
  EXPECT_EQ(mostra_progressiva, 1);
  EXPECT_GT(pixel_scritti(), 100);
  // Not a competition: no score file, the menus as they were.
  EXPECT_FALSE(cartella.leggi("punteggio.txt"));
  EXPECT_TRUE(Form1.treno_.Enabled());

  const auto righe = righe_messaggio_finale();
  ASSERT_EQ(righe.size(), 5u);
  EXPECT_EQ(righe[0], testi(98) + "  8 : 6 : 5  " + testi(136));
  EXPECT_EQ(righe[1], testi(100) + "  12");
  EXPECT_EQ(righe[2], testi(102) + "  3");
  EXPECT_EQ(righe[3], testi(172) + "  100");
  EXPECT_EQ(righe[4], testi(106) + "  115");
}

TEST_F(FineScenario, FileDelPunteggioDiGara) {
  CartellaProva cartella;
  percorso_programma = cartella.percorso();
  ASSERT_GT(carica_testi(), 0);
  gara_attiva = -1;
  distanza_gara_con_rs = 12345.6;
  scrivi_messaggio_finale();
  EXPECT_EQ(gara_attiva, 0);
  EXPECT_FALSE(Form1.treno_.Enabled());
  EXPECT_FALSE(Form1.file_.Enabled());
  EXPECT_FALSE(Form1.opzioni_.Enabled());

  const auto testo = cartella.leggi("punteggio.txt");
  ASSERT_TRUE(testo);
  // Twelve lines, each ended by CR LF, all but the last starting with a blank.
  std::vector<std::string> righe;
  size_t inizio = 0;
  for (size_t fine; (fine = testo->find("\r\n", inizio)) != std::string::npos; inizio = fine + 2)
    righe.push_back(testo->substr(inizio, fine - inizio));
  EXPECT_EQ(inizio, testo->size());
  ASSERT_EQ(righe.size(), 12u);
  for (size_t i = 0; i < 11; ++i) EXPECT_EQ(righe[i].substr(0, 1), " ") << i;
  EXPECT_EQ(righe[11], "");
  const std::string attese[] = {
      " " + testi(0) + " 3.00 ",
      " " + testi(126) + " " + data_breve(),
      " " + testi(128) + " 1",
      " " + testi(130) + " Linea_prova",
      " " + testi(132) + " 8 : 6 : 5",
      " " + testi(100) + " 12",
      " " + testi(102) + " 3",
      " " + testi(172) + " 100",
      " " + testi(106) + " 115",
      " " + testi(104) + " 12345",
      " " + testi(110) + " " + std::to_string(scrivi_codice_punteggio(1234 + 115)) +
          std::to_string(scrivi_codice_punteggio(calcola_controllo_nomi())),
  };
  for (size_t i = 0; i < 11; ++i) EXPECT_EQ(righe[i], attese[i]) << i;
}

TEST_F(FineScenario, TotaleDaDiecimilaNonScriveIlPunteggio) {
  CartellaProva cartella;
  percorso_programma = cartella.percorso();
  cartella.rimuovi("punteggio.txt");
  gara_attiva = -1;
  punti_penalita = 10000 - 15 + 0.5;  // total 10,000
  scrivi_messaggio_finale();
  EXPECT_EQ(totale_valutazione(), 10000);
  EXPECT_EQ(gara_attiva, -1);
  EXPECT_FALSE(cartella.leggi("punteggio.txt"));
}

TEST(CodiciDiGara, CodiceDelPunteggio) {
  // Only the last four digits count, and different ones give different codes of five digits.
  std::set<int32_t> codici;
  for (int32_t n = 0; n < 10000; ++n) {
    const int32_t c = scrivi_codice_punteggio(n);
    EXPECT_GE(c, 10000);
    EXPECT_LE(c, 19999);
    codici.insert(c);
  }
  EXPECT_EQ(codici.size(), 10000u);
  EXPECT_EQ(scrivi_codice_punteggio(21349), scrivi_codice_punteggio(1349));
}

TEST(CodiciDiGara, ControlliDiNomiETratte) {
  carica_linea_prova();
  const int32_t nomi = calcola_controllo_nomi();
  const int32_t tratte = calcola_controllo_tratte();
  EXPECT_EQ(codice_gara_atteso(), nomi + tratte);
  scenario.titolo_linea = "LINEA_PROVA";
  EXPECT_EQ(calcola_controllo_nomi(), nomi);  // case does not count
  scenario.titolo_linea = "Linea_prove";
  EXPECT_NE(calcola_controllo_nomi(), nomi);
  // Any word, byte or section value of the table changes the check sum.
  oggetto_tratto(100, 3).parametri[2] = 1;
  EXPECT_NE(calcola_controllo_tratte(), tratte);
  oggetto_tratto(100, 3).parametri[2] = 0;
  EXPECT_EQ(calcola_controllo_tratte(), tratte);
  tratto_linea(7).modello_tensione = 1;
  EXPECT_NE(calcola_controllo_tratte(), tratte);
}

// The default scenario driven by the scripted vehicle, which ignores the cab signalling: the
// code drops on the approach to Vaiano ask for acknowledgements, the missed one brakes the
// train, and running on past Vaiano's departure signal at stop ends the run.
TEST(ScenarioPredefinitoRs, RiconoscimentoIgnoratoESegnaleRosso) {
  CartellaProva cartella;
  azzera_stato_supervisione();
  percorso_programma = cartella.percorso();
  ASSERT_NO_FATAL_FAILURE(carica_scenario_predefinito_senza_fatali());
  const tipo_stazione& vaiano = scenario.stazioni[3];
  ASSERT_EQ(vaiano.nome, "Vaiano");
  v_nessun_controllo_Click();

  // On the open line past Prato Santa Lucia, the cab signalling powered and settled.
  VeicoloProva::metti(3300, 25);
  tensione_batterie = 24;
  codici_rs_mezzo = 9;
  rs_attiva = 1;
  rs_reimposta = -1;
  VeicoloProva treno(0.1);
  auto fotogramma = [&] {
    const bool ok = treno.fotogramma(25);
    if (codice_rs_visualizzato != codice_rs) {
      posizione_cambio_codice_rs = posizione_treno;
      codice_rs_limite = codice_rs_visualizzato;
    }
    codice_rs_visualizzato = codice_rs;
    return ok;
  };
  ASSERT_TRUE(fotogramma());
  EXPECT_GT(codice_rs, 180);
  EXPECT_EQ(rs_frenatura, 0);

  bool richiesta = false;
  while (rs_frenatura == 0 && posizione_treno < vaiano.inizio) {
    ASSERT_TRUE(fotogramma());
    richiesta = richiesta || allarme_rs == 2;
  }
  EXPECT_TRUE(richiesta);
  EXPECT_EQ(rs_frenatura, 1);
  EXPECT_LT(posizione_treno, vaiano.inizio);

  // The departure signal still shows stop: passing it is noted, and the run ends when the
  // train stops (the cab signalling is braking).
  while (segnale_superato_chiuso == 0 && posizione_treno < vaiano.fine) ASSERT_TRUE(fotogramma());
  EXPECT_EQ(segnale_superato_chiuso, 1);
  EXPECT_GT(posizione_treno, vaiano.fine - 100);
  ASSERT_TRUE(treno.marcia(25, 6));  // no end while the cab signalling brakes
  treno.sosta(1);
  EXPECT_EQ(treno.testo_fine_corsa(), 76);
}

}  // namespace
}  // namespace vardomix::prova_valutazione
