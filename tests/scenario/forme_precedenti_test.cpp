// The older scenario forms: a small older scenario written here by our own writer and loaded
// through the scenario loader, the time code table, the background and chainage rules, and
// older files that cannot be converted.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "frame/messaggi.h"
#include "frame/stato_frame.h"
#include "frame/testi.h"
#include "platform/file_vb.h"
#include "platform/finestre_messaggio.h"
#include "platform/percorsi.h"
#include "scenario/caricamento.h"
#include "scenario/forme_precedenti.h"
#include "scenario/stato_scenario.h"
#include "supervision/stato_supervision.h"
#include "tests/support/cartella_prova.h"

namespace vardomix::prova_forme_precedenti {
namespace {

constexpr int32_t lunghezza_vecchia = 1000;  // m: 8,001 points, 161 sections

// The header records of an older scenario for line "Vecchia", train "100".
std::array<tipo_voce_sim, numero_voci_sim> intestazione() {
  std::array<tipo_voce_sim, numero_voci_sim> v{};
  v[84].fine = lunghezza_vecchia;
  v[84].inizio = 120;  // consist factor
  v[84].centro = 5;    // hauled vehicles
  v[85].nome = "Vecchia";
  v[85].interi[0] = etichetta_formato_sim;
  v[86].nome = "100";
  v[86].inizio = 0;
  v[86].fine = 8000;
  v[86].centro = 0x104;  // low byte 4: a four-code zone
  v[86].interi = {3600, 0, 7, 45, 30};  // sand, -, 07:45:30
  return v;
}

std::string byte_sim(const std::array<tipo_voce_sim, numero_voci_sim>& v) {
  ScrittoreBinario s;
  for (const auto& r : v) scrivi(s, r);
  return std::string(s.dati().begin(), s.dati().end());
}

// The three older files of line "Vecchia", train "100", as our own writer makes them: two
// stations with an indicator-board text between them; a geometry of one point a metre along
// x written as Variants of several numeric kinds; an object table with a signal timed 150 s,
// an extra board and two indicator boards. The same bytes are kept in tests/fixtures/vecchio
// for the tests of other parts (rewritten from here with VARDOMIX_RISCRIVI_FIXTURE=1).
struct file_vecchi {
  std::string sim, linea, oggetti;
};

file_vecchi scenario_vecchio() {
  file_vecchi f;
  auto v = intestazione();
  v[1] = {5, 100, 600, 350, 1, "Vecchia Centrale", {30, 40, 11, 12, 13}, {44, 150, 1, 0}, 27000};
  v[2] = {0, 0, 0, 0, 0, "Cartello di prova", {}, {}, 0};
  v[3] = {22, 800, 950, 900, 1, "Capolinea", {}, {3, 1, 0, 0}, 27600};
  f.sim = byte_sim(v);

  ScrittoreBinario g;
  const int32_t punti = lunghezza_vecchia + margine_linea;
  for (int32_t i = 0; i <= punti; ++i) {
    if (i % 3 == 0) {
      g.scrivi(variante_double);
      g.scrivi(static_cast<double>(i));
    } else if (i % 3 == 1) {
      g.scrivi(variante_long);
      g.scrivi(i);
    } else {
      g.scrivi(variante_single);
      g.scrivi(static_cast<float>(i));
    }
    g.scrivi(variante_integer);
    g.scrivi(int16_t{-2});
  }
  f.linea.assign(g.dati().begin(), g.dati().end());

  ScrittoreBinario o;
  for (int i = 0; i <= numero_tratti_per_lunghezza(lunghezza_vecchia); ++i) {
    tipo_oggetto_vecchio r;
    r.velocita = 20;
    r.pendenza = 100;
    r.aderenza = 100;
    if (i == 4) r = {1, {0, 40, 10, 10, 6}, 150, 0, 0, 20, 103, 90};
    if (i == 5) r.tabella_aggiunta = 7;
    if (i == 6 || i == 9) r.codice = 14;
    scrivi(o, r);
  }
  f.oggetti.assign(o.dati().begin(), o.dati().end());
  return f;
}

class FormePrecedenti : public ::testing::Test {
protected:
  void SetUp() override {
    percorso_programma = cartella_base();
    gancio_errore_fatale = [this](const std::string& t) { errori.push_back(t); };
    imposta_risposta_finestre([](const std::string&, int stile, const std::string&) { return risposta_predefinita(stile); });
  }
  void TearDown() override {
    gancio_errore_fatale = nullptr;
    imposta_risposta_finestre(nullptr);
  }
  // Converts an older scenario file of these records.
  bool converti(const std::array<tipo_voce_sim, numero_voci_sim>& v) {
    EXPECT_TRUE(cartella.scrivi("scenari/prova.sim", byte_sim(v)));
    return converti_sim(cartella.nativo("scenari/prova.sim"));
  }
  CartellaProva cartella;
  std::vector<std::string> errori;
};

TEST(CodiceTempo, TabellaDeiSecondi) {
  struct caso {
    int32_t secondi;
    int codice;
  };
  // x^(2/3) up to 100 s, then 100 + (x − 100)^(2/3), 200 + (x − 200)^(2/3); nearest integer.
  const caso casi[] = {{0, 0},    {1, 1},     {2, 2},     {8, 4},     {27, 9},    {100, 22},
                       {101, 101}, {108, 104}, {150, 114}, {200, 122}, {201, 201}, {255, 214}};
  for (const caso& c : casi) EXPECT_EQ(codice_tempo(c.secondi), c.codice) << c.secondi;
}

TEST_F(FormePrecedenti, UnoScenarioVecchioSiCaricaConvertito) {
  const file_vecchi f = scenario_vecchio();
  ASSERT_TRUE(cartella.scrivi("scenari/Vecchia_100.sim", f.sim));
  ASSERT_TRUE(cartella.scrivi("scenari/Vecchia_linea.dat", f.linea));
  ASSERT_TRUE(cartella.scrivi("scenari/Vecchia_100.dat", f.oggetti));

  nome_percorso = "Vecchia";
  nome_treno = "100";
  ASSERT_EQ(carica_scenario(), 0);
  EXPECT_TRUE(errori.empty());

  EXPECT_EQ(scenario.versione, 3000);
  EXPECT_EQ(scenario.titolo_linea, "Vecchia");
  EXPECT_EQ(scenario.lunghezza, lunghezza_vecchia);
  EXPECT_EQ(scenario.ore * 3600 + scenario.minuti * 60 + scenario.secondi, 7 * 3600 + 45 * 60 + 30);
  EXPECT_EQ(scenario.sabbia, 3600);
  EXPECT_EQ(scenario.tratte_rs[0].codice, 4);
  EXPECT_EQ(scenario.condizioni_iniziali.stato_rs, 1);
  EXPECT_EQ(scenario.condizioni_iniziali.parametro_rs, 2200);
  EXPECT_DOUBLE_EQ(scenario.condizioni_iniziali.pressione_condotta, 5.1);

  const tipo_stazione& s1 = scenario.stazioni[1];
  EXPECT_EQ(s1.nome, "Vecchia Centrale");
  EXPECT_EQ(s1.binario_laterale, 1);
  EXPECT_EQ(s1.binari[1][1], 2);
  EXPECT_EQ(s1.binari[1][2], 30);
  EXPECT_EQ(s1.binari[1][4], 44);
  EXPECT_EQ(s1.binari[2][3], 13);
  EXPECT_EQ(s1.binari[5][2], 1);
  EXPECT_EQ(s1.tempo_partenza, 114);
  EXPECT_EQ(s1.orario, 27000);
  EXPECT_EQ(s1.sosta_minima, 10);
  EXPECT_EQ(s1.codice_scambi, 1);       // layout 5
  EXPECT_EQ(s1.caratteristica_2, 1);
  EXPECT_EQ(s1.caratteristica_5, 0);
  EXPECT_EQ(s1.lato_porte, 0);          // on a side track
  const tipo_stazione& s3 = scenario.stazioni[3];
  EXPECT_EQ(s3.binario_laterale, 0);    // forced for layout 22
  EXPECT_EQ(s3.caratteristica_5, 1);
  EXPECT_EQ(s3.tempo_partenza, 0);      // a code 1 past the first station
  EXPECT_EQ(scenario.scritte[0], "Cartello di prova");

  const tipo_rotabile& r = scenario.rotabili[0];
  EXPECT_EQ(scenario.mezzi, "444R");
  EXPECT_EQ(r.tipo, "rotabile non definito");
  EXPECT_EQ(r.numero, "5");
  // ((5 × 50 + 80) × 120 / 100 − 5760 / 84) × 1.03 / 5 = 67.4…
  EXPECT_EQ(r.mf, "67");
  EXPECT_EQ(numero_rotabili_rimorchiati, 5);

  EXPECT_DOUBLE_EQ(punti_linea[3].x, 3);
  EXPECT_DOUBLE_EQ(punti_linea[4].x, 4);
  EXPECT_DOUBLE_EQ(punti_linea[8000].x, 8000);
  EXPECT_DOUBLE_EQ(punti_linea[5].y, -2);

  ASSERT_EQ(segmenti_linea.size(), 161u);
  const tipo_segmento& segnale = segmenti_linea[4];
  EXPECT_EQ(segnale.oggetti[0].codice, 1);
  EXPECT_EQ(segnale.oggetti[0].parametri[4], 6);
  EXPECT_EQ(segnale.oggetti[0].valore, 114);
  EXPECT_EQ(segnale.pendenza, 103);
  EXPECT_EQ(segnale.tensione, 136);
  EXPECT_EQ(segnale.modello_tensione, 102);
  EXPECT_EQ(segmenti_linea[5].oggetti[1].codice, 100);
  EXPECT_EQ(segmenti_linea[5].oggetti[1].parametri[1], 7);
  EXPECT_EQ(segmenti_linea[6].oggetti[0].parametri[1], 0);
  EXPECT_EQ(segmenti_linea[9].oggetti[0].parametri[1], 1);
}

TEST_F(FormePrecedenti, SfondiDaiTreInizi) {
  struct caso {
    int32_t a, b, c;  // starts of backgrounds 1, 3, 2
    std::vector<std::pair<int32_t, int>> attesi;
  };
  const std::vector<caso> casi = {
      {0, 0, 0, {{0, 3}}},
      {100, 0, 300, {{0, 1}, {300, 2}}},
      {500, 200, 300, {{0, 3}, {300, 2}, {500, 1}}},
      {100, 0, 100, {{0, 3}, {100, 2}, {100, 1}}},  // no strict smallest
      {0, 400, 0, {{0, 3}}},
      {700, 700, 50, {{0, 2}, {700, 3}, {700, 1}}},
  };
  for (const caso& c : casi) {
    auto v = intestazione();
    v[85].inizio = c.a;
    v[85].fine = c.b;
    v[85].centro = c.c;
    ASSERT_TRUE(converti(v));
    for (size_t k = 0; k < 3; ++k) {
      const tipo_sfondo& s = scenario.sfondi[k];
      if (k < c.attesi.size()) {
        EXPECT_EQ(s.inizio, c.attesi[k].first) << c.a << " " << c.b << " " << c.c << " entry " << k;
        EXPECT_EQ(s.immagine, c.attesi[k].second) << c.a << " " << c.b << " " << c.c << " entry " << k;
      } else {
        EXPECT_EQ(s.immagine, 0) << c.a << " " << c.b << " " << c.c << " entry " << k;
      }
    }
  }
}

TEST_F(FormePrecedenti, LaProgressivaDalMetroZeroDiventaLaPrima) {
  auto v = intestazione();
  v[81] = {0, 500, 12000, 0, 0, "", {}, {}, 0};
  v[82] = {0, 2000, 13500, 1, 0, "", {}, {}, 0};  // descending
  v[83] = {0, 0, 9000, 0, 0, "", {}, {}, 0};
  ASSERT_TRUE(converti(v));
  const auto& p = scenario.progressive;
  EXPECT_EQ(p[0].da_metro, 0);
  EXPECT_EQ(p[0].valore, 9000);
  EXPECT_EQ(p[1].da_metro, 500);
  EXPECT_EQ(p[2].da_metro, 2000);
  EXPECT_EQ(p[2].valore, 13400);
  EXPECT_EQ(p[3].valore, 0);

  v = intestazione();
  v[85].interi[0] = 609;  // not the older form's tag: the loader will refuse the version
  ASSERT_TRUE(converti(v));
  EXPECT_EQ(scenario.versione, 0);
}

TEST_F(FormePrecedenti, FileVecchiInutilizzabili) {
  scenario = tipo_scenario{};
  scenario.titolo_linea = "invariato";
  EXPECT_FALSE(converti_sim(cartella.nativo("scenari/assente.sim")));
  EXPECT_EQ(scenario.titolo_linea, "invariato");

  punti_linea.assign(3, tipo_punto{1, 1});
  ScrittoreBinario testo;  // a string Variant is not a coordinate
  for (int i = 0; i < 6; ++i) {
    testo.scrivi(int16_t{8});
    testo.scrivi(std::string("1"));
  }
  ASSERT_TRUE(cartella.scrivi("scenari/x_linea.dat", std::string(testo.dati().begin(), testo.dati().end())));
  EXPECT_FALSE(converti_linea_dat(cartella.nativo("scenari/x_linea.dat")));
  EXPECT_DOUBLE_EQ(punti_linea[2].x, 1);
  EXPECT_FALSE(converti_dat(cartella.nativo("scenari/assente.dat")));
}

// An older file cut short reads as zero or empty from where it ends, as the older program
// read it: the three files convert, with what they lack zero.
TEST_F(FormePrecedenti, FileVecchiTroncatiSiConvertonoConZeri) {
  const std::string sim = byte_sim(intestazione());
  // The last record loses its seconds and what follows them.
  ASSERT_TRUE(cartella.scrivi("scenari/corto.sim", sim.substr(0, sim.size() - 10)));
  ASSERT_TRUE(converti_sim(cartella.nativo("scenari/corto.sim")));
  EXPECT_EQ(scenario.titolo_linea, "Vecchia");
  EXPECT_EQ(scenario.ore, 7);
  EXPECT_EQ(scenario.minuti, 45);
  EXPECT_EQ(scenario.secondi, 0);
  // Cut inside the header records: the format tag is gone, so the loader will refuse the
  // version rather than guess one.
  ASSERT_TRUE(cartella.scrivi("scenari/corto.sim", sim.substr(0, sim.size() / 3)));
  ASSERT_TRUE(converti_sim(cartella.nativo("scenari/corto.sim")));
  EXPECT_EQ(scenario.versione, 0);

  punti_linea.assign(3, tipo_punto{1, 1});
  ScrittoreBinario breve;  // one coordinate of three points
  breve.scrivi(variante_double);
  breve.scrivi(4.5);
  breve.scrivi(variante_double);  // its value cut short
  ASSERT_TRUE(cartella.scrivi("scenari/x_linea.dat", std::string(breve.dati().begin(), breve.dati().end())));
  ASSERT_TRUE(converti_linea_dat(cartella.nativo("scenari/x_linea.dat")));
  EXPECT_DOUBLE_EQ(punti_linea[0].x, 4.5);
  EXPECT_DOUBLE_EQ(punti_linea[0].y, 0);
  EXPECT_DOUBLE_EQ(punti_linea[2].x, 0);

  segmenti_linea.assign(2, tipo_segmento{});
  tipo_oggetto_vecchio primo;
  primo.codice = 14;
  primo.velocita = 20;
  ScrittoreBinario oggetti;
  scrivi(oggetti, primo);
  std::string byte_oggetti(oggetti.dati().begin(), oggetti.dati().end());
  ASSERT_TRUE(cartella.scrivi("scenari/x.dat", byte_oggetti + std::string(14, '\0')));  // one byte short of two
  ASSERT_TRUE(converti_dat(cartella.nativo("scenari/x.dat")));
  EXPECT_EQ(segmenti_linea[0].oggetti[0].codice, 14);
  EXPECT_EQ(segmenti_linea[0].velocita, 20);
  EXPECT_EQ(segmenti_linea[1].oggetti[0].codice, 0);
  EXPECT_EQ(segmenti_linea[1].tensione, 136);
  ASSERT_TRUE(cartella.scrivi("scenari/x.dat", std::string()));  // empty: every section zero
  ASSERT_TRUE(converti_dat(cartella.nativo("scenari/x.dat")));
  EXPECT_EQ(segmenti_linea[0].oggetti[0].codice, 0);
  EXPECT_EQ(segmenti_linea[0].velocita, 0);
}

TEST(FixtureVecchia, SonoIByteDelNostroScrittore) {
  const file_vecchi f = scenario_vecchio();
  const std::pair<const char*, const std::string*> file[] = {
      {"vecchio/Vecchia_100.sim", &f.sim}, {"vecchio/Vecchia_linea.dat", &f.linea}, {"vecchio/Vecchia_100.dat", &f.oggetti}};
  const bool riscrivi = std::getenv("VARDOMIX_RISCRIVI_FIXTURE") != nullptr;
  for (const auto& [nome, byte] : file) {
    if (riscrivi) {
      ASSERT_TRUE(scrivi_file_intero(fixture(nome), *byte)) << nome;
    }
    const auto letto = leggi_file_intero(fixture(nome));
    ASSERT_TRUE(letto) << nome;
    EXPECT_EQ(std::string(letto->begin(), letto->end()), *byte) << nome;
  }
}

}  // namespace
}  // namespace vardomix::prova_forme_precedenti
