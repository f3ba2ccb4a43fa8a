// The scenario loader on small scenarios written with the program's own writers.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <csignal>
#include <random>

#include "documents/registrazione_zona.h"
#include "frame/form1.h"
#include "frame/form2.h"
#include "frame/messaggi.h"
#include "frame/stato_frame.h"
#include "frame/testi.h"
#include "platform/file_vb.h"
#include "platform/finestre_messaggio.h"
#include "platform/percorsi.h"
#include "scenario/caricamento.h"
#include "scenario/stato_scenario.h"
#include "scenery/stations/stato_stations.h"
#include "supervision/stato_supervision.h"
#include "tests/support/cartella_prova.h"
#include "vehicles/e444r/stato_e444r.h"

namespace vardomix::prova_caricamento {
namespace {

tipo_scenario scenario_prova(int32_t lunghezza = 1000) {
  tipo_scenario s;
  s.titolo_linea = "Prova";
  s.titolo_treno = "1";
  s.lunghezza = lunghezza;
  s.versione = 4000;
  s.ore = 8;
  s.minuti = 30;
  s.sabbia = 300;
  s.modo_fermate = 1;
  s.mezzi = "444R";
  s.tipo_porte = 3;
  s.rotabili[0].tipo = "UIC-X Bz";
  s.rotabili[0].numero = "3";
  s.rotabili[0].freno_escluso = "0";
  s.condizioni_iniziali.prova_freno_iniziale = 20;
  auto& st = s.stazioni[1];
  st.tipo = 1;
  st.inizio = 200;
  st.fine = 500;
  st.centro = 350;
  st.nome = "Prova Centrale";
  return s;
}

class Caricamento : public ::testing::Test {
protected:
  void SetUp() override {
    percorso_programma = cartella_base();
    // The start screen's waiting picture belongs to the window's data, which this test does not
    // need: its absence is not counted.
    gancio_errore_fatale = [this](const std::string& t) {
      if (t.rfind("  4587", 0) != 0) errori.push_back(t);
    };
    imposta_risposta_finestre([](const std::string&, int stile, const std::string&) { return risposta_predefinita(stile); });
    scenario_successivo_caricato = 0;
    zona_registrazione_attiva = 0;
    scenario_caricato = 0;
    nome_percorso = "Prova";
    nome_treno = "1";
  }
  void TearDown() override {
    zona_chiudi_file();
    gancio_errore_fatale = nullptr;
    imposta_risposta_finestre(nullptr);
  }
  std::string scenari(const std::string& nome) const { return cartella.nativo("scenari/" + nome); }
  // The three files of a scenario; the two tables may be shorter than the route asks.
  void scrivi_scenario(const tipo_scenario& s, const std::string& nome_file = "Prova_1", int32_t punti = -1) {
    ASSERT_TRUE(scrivi_file_scenario(scenari(nome_file + ".si3"), s));
    const int32_t n = punti >= 0 ? punti : numero_punti_per_lunghezza(s.lunghezza) + 1;
    std::vector<tipo_punto> p(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) p[static_cast<size_t>(i)] = {double(i), 0};
    ASSERT_TRUE(scrivi_file_punti(scenari(s.titolo_linea + "_linea.da3"), p));
    std::vector<tipo_segmento> seg(static_cast<size_t>(punti >= 0 ? 3 : numero_tratti_per_lunghezza(s.lunghezza) + 1));
    seg[0].velocita = 20;
    ASSERT_TRUE(scrivi_file_segmenti(scenari(s.titolo_linea + "_" + s.titolo_treno + ".da3"), seg));
  }
  CartellaProva cartella;
  std::vector<std::string> errori;
};

TEST_F(Caricamento, ScenarioCompletoEStatoDiPartenza) {
  scrivi_scenario(scenario_prova());
  stazione_corrente = 5;
  ora_avvio_treno_avanti = 3;
  velocita_moderabile = 2;
  salita_completata = 0;
  treno_lento = 0;
  penalita_servizio = 7;
  ASSERT_EQ(carica_scenario(), 0);
  EXPECT_TRUE(errori.empty()) << (errori.empty() ? "" : errori[0]);
  EXPECT_EQ(numero_punti_linea, 8000);
  EXPECT_EQ(numero_tratti_linea, 160);
  EXPECT_EQ(punti_linea.size(), 8001u);
  EXPECT_EQ(segmenti_linea.size(), 161u);
  EXPECT_EQ(punti_linea[8000].x, 8000.0);
  EXPECT_EQ(segmenti_linea[0].velocita, 20);
  EXPECT_EQ(scenario.stazioni[1].nome, "Prova Centrale");
  EXPECT_EQ(ora_simulata, 8 * 3600 + 30 * 60);
  EXPECT_EQ(ora_simulata_iniziale, ora_simulata);
  EXPECT_EQ(ore, 8);
  EXPECT_EQ(riserva_sabbia, 300);
  EXPECT_EQ(stato_prova_freno, 1);
  EXPECT_EQ(attesa_prova_freno, 20);
  EXPECT_EQ(marmotte_attive, 1);
  EXPECT_EQ(penalita_servizio, 0);
  EXPECT_EQ(scenario_caricato, 1);
  EXPECT_EQ(tipo_mezzo, "444R");
  EXPECT_NEAR(lunghezza_treno, 16.9 + 3 * 26.4, 1e-9);
  EXPECT_EQ(stazione_corrente, 0);
  EXPECT_EQ(ora_avvio_treno_avanti, 10000000);
  EXPECT_EQ(scansione_partenza_treno_avanti, 8);
  EXPECT_EQ(lunghezza_treno_avanti, 100);
  EXPECT_EQ(velocita_moderabile, -10);
  EXPECT_EQ(salita_completata, 1);
  EXPECT_EQ(treno_lento, 1);
  EXPECT_EQ(ora_fermata, ora_simulata);
  EXPECT_EQ(ora_ingresso_stazione, 1000000);
}

TEST_F(Caricamento, ITitoliNominanoGliAltriFile) {
  tipo_scenario s = scenario_prova();
  scrivi_scenario(s, "Chiesto_X");
  nome_percorso = "Chiesto";
  nome_treno = "X";
  ASSERT_EQ(carica_scenario(), 0);
  EXPECT_EQ(nome_percorso, "Prova");
  EXPECT_EQ(nome_treno, "1");
}

TEST_F(Caricamento, LunghezzeAiLimiti) {
  scrivi_scenario(scenario_prova(0));
  ASSERT_EQ(carica_scenario(), 0);
  EXPECT_EQ(punti_linea.size(), 7001u);
  EXPECT_EQ(numero_tratti_linea, 140);
  // The longest route loads (its tables may be shorter than it: the rest stays zero).
  scrivi_scenario(scenario_prova(1999999), "Prova_1", 10);
  ASSERT_EQ(carica_scenario(), 0);
  EXPECT_EQ(numero_tratti_linea, 40140);
  EXPECT_EQ(punti_linea.size(), 2007000u);
  EXPECT_EQ(punti_linea[9].x, 9.0);
  EXPECT_EQ(punti_linea[10].x, 0.0);
  for (int32_t l : {2000000, -1, -2000000000}) {
    scrivi_scenario(scenario_prova(l), "Prova_1", 10);
    EXPECT_EQ(carica_scenario(), errore_lunghezza_linea) << l;
    EXPECT_EQ(numero_tratti_linea, 40140) << "nothing sized for " << l;
  }
}

TEST_F(Caricamento, FileMancanti) {
  EXPECT_EQ(carica_scenario(), errore_scenario_mancante);
  // Only the older form, one byte long: it reads as zeros, so it carries no format version.
  ASSERT_TRUE(cartella.scrivi("scenari/Prova_1.sim", "x"));
  EXPECT_EQ(carica_scenario(), errore_versione_scenario);
  ASSERT_EQ(errori.size(), 1u);
  EXPECT_EQ(errori[0].substr(0, 4), "52\r\n");
  errori.clear();
  // With both forms the current one is read.
  scrivi_scenario(scenario_prova());
  EXPECT_EQ(carica_scenario(), 0);
  cartella.rimuovi("scenari/Prova_1.da3");
  EXPECT_EQ(carica_scenario(), errore_oggetti_mancanti);
  cartella.rimuovi("scenari/Prova_linea.da3");
  EXPECT_EQ(carica_scenario(), errore_geometria_mancante);
}

TEST_F(Caricamento, RecordInaccettabili) {
  scrivi_scenario(scenario_prova());
  ASSERT_EQ(carica_scenario(), 0);
  const int32_t tratti = numero_tratti_linea;

  tipo_scenario s = scenario_prova(50000);
  s.versione = 1234;
  scrivi_scenario(s, "Prova_1", 10);
  EXPECT_EQ(carica_scenario(), errore_versione_scenario);
  ASSERT_EQ(errori.size(), 1u);
  EXPECT_EQ(errori[0].substr(0, 4), "52\r\n");
  EXPECT_EQ(numero_tratti_linea, tratti);

  struct Caso {
    const char* cosa;
    void (*guasta)(tipo_scenario&);
  };
  const Caso casi[] = {
      {"titolo con separatore", [](tipo_scenario& r) { r.titolo_linea = "../Prova"; }},
      {"titolo vuoto", [](tipo_scenario& r) { r.titolo_treno = ""; }},
      {"titolo con due punti", [](tipo_scenario& r) { r.titolo_treno = "c:1"; }},
  };
  for (const Caso& c : casi) {
    tipo_scenario g = scenario_prova();
    c.guasta(g);
    ASSERT_TRUE(scrivi_file_scenario(scenari("Prova_1.si3"), g));
    EXPECT_EQ(carica_scenario(), errore_scenario_mancante) << c.cosa;
  }
  for (const char* nome : {"..", "a\\b", "a/b", ""}) {
    nome_percorso = nome;
    EXPECT_EQ(carica_scenario(), errore_scenario_mancante) << nome;
  }
}

// The place of the version field in the file: the first byte that differs when only the
// version differs.
size_t posizione_versione() {
  tipo_scenario a = scenario_prova(), b = scenario_prova();
  b.versione = 0;
  const auto ba = byte_di(a), bb = byte_di(b);
  size_t k = 0;
  while (k < ba.size() && ba[k] == bb[k]) ++k;
  return k;
}

TEST_F(Caricamento, FileTroncatiOCasualiNonFannoDanni) {
  scrivi_scenario(scenario_prova());
  const auto completo = byte_di(scenario_prova());
  // A file that ends early reads as zero or empty from where it ends: cut before the whole
  // version it holds no format version (the format error), cut after it the scenario loads
  // with the rest of the record zero.
  const size_t versione = posizione_versione();
  ASSERT_LT(versione + 4, completo.size());
  std::vector<size_t> lunghezze;
  for (size_t n = 0; n < 120; ++n) lunghezze.push_back(n);
  for (size_t n = 120; n < completo.size(); n += 89) lunghezze.push_back(n);
  for (size_t n = versione; n < versione + 12; ++n) lunghezze.push_back(n);
  for (size_t n = completo.size() - 40; n < completo.size(); ++n) lunghezze.push_back(n);
  for (size_t n : lunghezze) {
    errori.clear();
    ASSERT_TRUE(scrivi_file_intero(scenari("Prova_1.si3"), std::vector<uint8_t>(completo.begin(), completo.begin() + n)));
    nome_percorso = "Prova";
    nome_treno = "1";
    const int16_t esito = carica_scenario();
    // 4000 needs only the version's two low bytes; the missing high bytes read as zero.
    if (n < versione + 2) {
      EXPECT_EQ(esito, errore_versione_scenario) << n;
      EXPECT_EQ(errori.size(), 1u) << n;
    } else {
      ASSERT_EQ(esito, 0) << n;
      EXPECT_TRUE(errori.empty()) << n;
      EXPECT_EQ(scenario.stazioni[1].nome, "Prova Centrale") << n;
      EXPECT_EQ(scenario.lunghezza, 1000) << n;
      // The initial conditions come after the version: whole or zero, never a guess.
      const int16_t prova = scenario.condizioni_iniziali.prova_freno_iniziale;
      EXPECT_TRUE(prova == 20 || prova == 0) << n;
    }
  }
  errori.clear();
  std::mt19937 g(2024);
  for (int prova = 0; prova < 150; ++prova) {
    std::vector<uint8_t> b;
    if (prova % 2 == 0) {
      b.resize(g() % 40000);
      for (auto& x : b) x = static_cast<uint8_t>(g());
    } else {
      b = completo;  // a valid record with a few bytes changed
      for (int k = 0; k < 4; ++k) b[g() % b.size()] = static_cast<uint8_t>(g());
    }
    ASSERT_TRUE(scrivi_file_intero(scenari("Prova_1.si3"), b));
    nome_percorso = "Prova";
    nome_treno = "1";
    const int16_t esito = carica_scenario();
    EXPECT_TRUE(esito == 0 || esito == 52 || (esito >= 1012 && esito <= 1015)) << esito;
  }
  errori.clear();
  // Damaged tables load: what is missing stays zero.
  scrivi_scenario(scenario_prova());
  auto linea = *cartella.leggi("scenari/Prova_linea.da3");
  ASSERT_TRUE(cartella.scrivi("scenari/Prova_linea.da3", linea.substr(0, 1000 * 16 + 7)));
  auto oggetti = *cartella.leggi("scenari/Prova_1.da3");
  ASSERT_TRUE(cartella.scrivi("scenari/Prova_1.da3", oggetti.substr(0, 77)));
  EXPECT_EQ(carica_scenario(), 0);
  EXPECT_EQ(punti_linea[999].x, 999.0);
  EXPECT_EQ(punti_linea[1001].x, 0.0);
}

TEST_F(Caricamento, TutteLe299StazioniPieneSiCaricano) {
  // A list that fills every record has no empty record after its last station.
  tipo_scenario s = scenario_prova(20000);
  for (int i = 1; i < numero_stazioni_scenario; ++i) {
    auto& st = s.stazioni[static_cast<size_t>(i)];
    st.tipo = 1;
    st.inizio = 60 * i;
    st.fine = 60 * i + 40;
    st.centro = 60 * i + 20;
    st.nome = "S" + std::to_string(i);
  }
  scrivi_scenario(s);
  ASSERT_EQ(carica_scenario(), 0);
  EXPECT_EQ(scenario.stazioni[299].nome, "S299");
  EXPECT_TRUE(errori.empty());
}

TEST_F(Caricamento, ScenarioConcatenatoTieneOrologioEPenalita) {
  scrivi_scenario(scenario_prova());
  ASSERT_EQ(carica_scenario(), 0);
  tipo_scenario s = scenario_prova();
  s.condizioni_iniziali.parametri[0] = 60;
  scrivi_scenario(s);
  scenario_successivo_caricato = 1;
  ore = 10, minuti = 0, secondi = 0;
  penalita_servizio = 4;
  punti_penalita = 2;
  riserva_sabbia = 55;
  ASSERT_EQ(carica_scenario(), 0);
  EXPECT_EQ(ora_simulata, 36060);
  EXPECT_EQ(penalita_servizio, 4);
  EXPECT_EQ(punti_penalita, 2);
  EXPECT_EQ(riserva_sabbia, 55);
  EXPECT_EQ(penalita_servizio_iniziale, 4);
  s.condizioni_iniziali.parametri[1] = 1;  // penalties cleared even when chained
  scrivi_scenario(s);
  ASSERT_EQ(carica_scenario(), 0);
  EXPECT_EQ(penalita_servizio, 0);
}

// A chained scenario carries the recording on, filling the time it skips with standing samples;
// on a full disk (the process's file size limit, which stops every write beyond it as a full
// disk does) the recording stops with the notice of any other failed recording write, once,
// and the new scenario runs; the samples written stay a recording to take out.
TEST_F(Caricamento, ScenarioConcatenatoSuDiscoPienoFermaLaRegistrazioneUnaVolta) {
  ASSERT_GT(carica_testi(), 0);
  ASSERT_FALSE(testi(1181).empty());
  scrivi_scenario(scenario_prova());
  ASSERT_EQ(carica_scenario(), 0);
  zona_chiudi_file();
  Form1.zona_estrai.Enabled(false);
  Form1.zona_inserisci.Enabled(true);
  zona_inserisci_Click();
  ASSERT_TRUE(registrazione_zona_in_corso());
  tipo_scenario s = scenario_prova();
  s.condizioni_iniziali.parametri[0] = 60;  // 60 s later: 30 fill samples
  scrivi_scenario(s);
  scenario_successivo_caricato = 1;
  zona_registrazione_attiva = 1;
  ore = 10, minuti = 0, secondi = 0;
  ora_simulata = 36000;
  azzera_finestre_richieste();

  rlimit prima{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &prima), 0);
  const auto gestore = std::signal(SIGXFSZ, SIG_IGN);
  rlimit pieno = prima;
  pieno.rlim_cur = 3 * 6;  // room for three samples
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &pieno), 0);
  const int16_t esito = carica_scenario();
  ::setrlimit(RLIMIT_FSIZE, &prima);
  std::signal(SIGXFSZ, gestore);

  EXPECT_EQ(esito, 0);
  EXPECT_EQ(ora_simulata, 36060);
  std::vector<std::string> caselle;
  for (const auto& f : finestre_richieste()) caselle.push_back(f.prompt);
  EXPECT_EQ(caselle, std::vector<std::string>{testi(1181) + "\r\n" + testi(1179)});
  EXPECT_TRUE(registrazione_zona_in_corso());
  EXPECT_FALSE(Form1.zona_inserisci.Enabled());
  EXPECT_EQ(cartella.leggi("scenari/zona.tmp")->size(), 3u * 6);
  // The run goes on: later frames write nothing and ask nothing.
  ora_ultimo_campione_zona = ora_simulata;
  for (int i = 0; i < 50; ++i) {
    ora_simulata += 0.1;
    zona_memorizza();
  }
  EXPECT_EQ(finestre_richieste().size(), 1u);
  EXPECT_EQ(cartella.leggi("scenari/zona.tmp")->size(), 3u * 6);
  EXPECT_TRUE(errori.empty()) << (errori.empty() ? "" : errori[0]);
  testi.svuota();
}

TEST(ImmaginiGenerale, SlotDaUnoA169NascostiComeLoZero) {
  carica_immagini_generale();
  EXPECT_EQ(Form2.Picture13.LBound(), 0);
  EXPECT_EQ(Form2.Picture13.UBound(), 169);
  EXPECT_EQ(Form2.Picture13.Count(), 170);
  EXPECT_FALSE(Form2.Picture13(1).Visible());
  EXPECT_FALSE(Form2.Picture13(169).Visible());
}

TEST(CampioniZona, RiempimentoDelVuoto) {
  auto brevi = campioni_riempimento_zona(36000, 36010, 100, 1234.7);
  ASSERT_EQ(brevi.size(), 5u);
  EXPECT_EQ(brevi[0].ora, 10);
  EXPECT_EQ(brevi[0].odometro, 166);  // |1334 mod 1000 − 500|
  EXPECT_EQ(brevi[0].velocita, 0);
  EXPECT_TRUE(campioni_riempimento_zona(36010, 36010, 0, 0).empty());
  // More than 5 hours: only the last 6 minutes, the hour before the new one marked by the old.
  auto lunghi = campioni_riempimento_zona(0, 18100, 0, 0);
  ASSERT_EQ(lunghi.size(), 180u);
  EXPECT_EQ(lunghi[0].ora, 0);
  EXPECT_EQ(lunghi[129].ora, 0);
  EXPECT_EQ(lunghi[130].ora, 5);
  // Across midnight.
  EXPECT_EQ(campioni_riempimento_zona(86390, 86400 + 10, 0, 0).size(), 10u);
}

}  // namespace
}  // namespace vardomix::prova_caricamento
