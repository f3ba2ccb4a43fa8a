#include <gtest/gtest.h>

#include <functional>

#include "platform/gdi.h"
#include "platform/numeri.h"
#include "scenery/stations/letti_stazioni_7_460.h"
#include "tests/view/ambiente_vista.h"
#include "view/letti_stazione.h"
#include "view/letto_binario.h"
#include "view/righe_stazione.h"
#include "view/traversine_vicine23.h"

namespace prova_letti_stazione {

using namespace vardomix;

namespace {

constexpr int32_t MARCIAPIEDE = RGB(200, 30, 200);
constexpr int32_t BORDO = RGB(30, 200, 200);
constexpr int32_t SENTINELLA = -32000;

class LettiStazione : public ::testing::Test {
protected:
  void SetUp() override {
    prova::stato_iniziale();
    prova::linea_retta();
    prova::camera_a(1000);
    tela_scena = &tela;
    colore_massicciata = RGB(130, 120, 100);
    colore_traversine = RGB(60, 50, 40);
    colore_traversine_sfumate = RGB(100, 90, 80);
    colore_rotaie = RGB(90, 90, 90);
    colore_stazione_marciapiede = MARCIAPIEDE;
    colore_stazione_marciapiede_bordo = BORDO;
    stazione_corrente = 1;
  }
  void TearDown() override {
    prova::stato_iniziale();
    scenario.stazioni[1] = tipo_stazione{};
    scenario.stazioni[2] = tipo_stazione{};
  }
  tipo_stazione& S() { return scenario.stazioni[1]; }
  void stazione(uint8_t tipo, int32_t inizio, int32_t fine) {
    S() = tipo_stazione{};
    S().tipo = tipo, S().inizio = inizio, S().fine = fine, S().centro = (inizio + fine) / 2;
  }
  // One builder call for row r at line metre m (no fraction).
  void riga(void (*costruttore)(int32_t&, int32_t&), int32_t r, int32_t m) {
    riga_corrente = r;
    metro_disegno = m;
    frazione_metro = 0;
    int32_t ir = 0, is = 0;
    costruttore(ir, is);
  }
  int conta(int32_t colore, int x0, int x1) {
    int n = 0;
    for (int y = 0; y < 400; ++y)
      for (int x = x0; x < x1; ++x) n += GetPixel(&tela, x, y) == colore;
    return n;
  }
  Superficie tela{600, 400, RGB(0, 0, 0)};
};

}  // namespace

// Eased offsets of the layout-24 spread tracks and the side track of the 23 and bu2 layouts.
TEST_F(LettiStazione, ScostamentiAddolciti) {
  struct caso {
    const char* nome;
    void (*costruttore)(int32_t&, int32_t&);
    int32_t lunghezza, da_inizio;
    double o1, o2;
  } casi[] = {
      {"24, 40 m", stazione24, 1000, 40, -1250, -6219.35},
      {"24, 60 m", stazione24, 1000, 60, -2165.06, -6800},
      {"24, station of 100 m, 30 m", stazione24, 100, 30, -2417.92, -6800 * rampa_transizione(30.0 / 50)},
      {"bu2, 30 m", stazionebu2, 1000, 30, 0, -4348.88},
      {"bu2, 65 m", stazionebu2, 1000, 65, 0, -10000},
      {"23, 30 m", stazione23, 1000, 30, 0, -4348.88},
      {"2360, 110 m", stazione2360, 1000, 110, 0, -10000},
      {"2360, 60 m", stazione2360, 1000, 60, 0, -10000 * rampa_transizione(110.0 / 160)},
      {"bu260, at the start", stazionebu260, 1000, 0, 0, -10000 * rampa_transizione(50.0 / 160)},
  };
  for (const auto& c : casi) {
    stazione(21, 2000, 2000 + c.lunghezza);
    S().lato_marciapiede = 1;
    prima_riga_stazione_fatta = 1;
    stato_testate_marciapiedi.fill(3);  // platforms done: platform B leaves the offset alone
    riga(c.costruttore, 2, 2000 + c.da_inizio);
    EXPECT_NEAR(scostamento_binario_stazione_1, c.o1, 0.01) << c.nome;
    EXPECT_NEAR(scostamento_binario_stazione_2, c.o2, 0.01) << c.nome;
  }
  // The frame's first in-station row keeps the side track on its place.
  for (auto* k : {stazione24, stazione23, stazionebu2}) {
    stazione(21, 2000, 3000);
    S().lato_marciapiede = 1;
    prima_riga_stazione_fatta = 0;
    stato_testate_marciapiedi.fill(3);
    riga(k, 2, 2400);
    EXPECT_EQ(scostamento_binario_stazione_2, 0);
    EXPECT_EQ(prima_riga_stazione_fatta, 1);
  }
}

TEST_F(LettiStazione, Stazione24CoppiaDiComunicazioni) {
  stazione(21, 2000, 3000);
  S().scambi_centrali = 1;
  S().binario_laterale = 1;
  riga(stazione24, 40, S().centro - 75);  // m = 25
  EXPECT_DOUBLE_EQ(scostamenti_comunicazioni[0], 2225);
  EXPECT_DOUBLE_EQ(scostamenti_comunicazioni[1], 2225);
  EXPECT_DOUBLE_EQ(scostamenti_comunicazioni[3], 2225);
  EXPECT_DOUBLE_EQ(scostamenti_comunicazioni[2], 2202.75);
  EXPECT_EQ(S().binario_laterale, 0);  // no spread tracks: the train runs through on the main track
  riga(stazione24, 40, S().centro - 30);
  EXPECT_EQ(scostamenti_comunicazioni[0], 4440);
  EXPECT_EQ(scostamenti_comunicazioni[2], 4360);
}

TEST_F(LettiStazione, CorrezioneFineMarciapiede) {
  EXPECT_EQ(correzione_fine_marciapiede(posizione_treno + 11, -20, 84), 0);  // no nearer row to measure
  // An end halfway between row 60 and the farther row 59 lifts the pair by about a pixel.
  const double meta = (distanze_righe[59] - distanze_righe[60]) / 20.0;
  const double d = correzione_fine_marciapiede(posizione_treno + distanze_righe[60] / 10.0 + meta, -20, 60);
  EXPECT_LT(d, -0.5);
  EXPECT_GT(d, -2.5);
}

// The nearest row 100 m before a station with crossovers: track 3 lies on track 2.
TEST_F(LettiStazione, Comunicazione3SulSecondoBinario) {
  stazione(21, 2000, 2400);
  S().scambi_esterni = 1;
  prova::camera_a(2000 - 100 - 10.2);
  disegna_stazione24_m_t_r();
  const int r = 84;
  EXPECT_EQ(punti_traversine_sfumate[340 + r].x, 437);
  EXPECT_EQ(punti_traversine_sfumate[509 - r].x, 550);
  EXPECT_EQ(punti_traversine_sfumate[170 + r].x, 430);
  EXPECT_EQ(punti_traversine_sfumate[339 - r].x, 549);
}

// Platforms appear only within 340.2 m before the start; none without station rows or under cover.
TEST_F(LettiStazione, MarciapiediVisibili) {
  struct caso {
    const char* nome;
    double prima;  // m before the start
    bool coperta;
    bool visibili;
  } casi[] = {
      {"340 m before", 340, false, true},
      {"341 m before", 341, false, false},
      {"100 m before, covered", 100, true, false},
  };
  for (const auto& c : casi) {
    stazione(21, 2000, 2300);
    S().scambi_esterni = 1;
    segmenti_linea.assign(segmenti_linea.size(), tipo_segmento{});
    if (c.coperta) segmenti_linea[static_cast<size_t>(CLng(S().centro / 50.0))].galleria = 1;
    tela = Superficie{600, 400, RGB(0, 0, 0)};
    prova::camera_a(2000 - c.prima);
    disegna_stazione24_m_t_r();
    EXPECT_GT(righe_marciapiedi[0], 0) << c.nome;
    EXPECT_EQ(conta(MARCIAPIEDE, 0, 600) > 0, c.visibili) << c.nome;
  }
}

// Single-track stations: which platforms a layout code gives.
TEST_F(LettiStazione, MarciapiediBu1PerCodice) {
  struct caso {
    uint8_t tipo;
    double a, b;
  } casi[] = {{111, 8000, 21000}, {114, 21000, 8000}, {115, 0, 21000}, {127, 21000, 0}, {119, 0, 0}, {120, 0, 0}};
  for (const auto& c : casi) {
    estensione_marciapiede_a = estensione_marciapiede_b = 5000;  // left by an earlier station
    stazione(c.tipo, 2000, 2300);
    tela = Superficie{600, 400, RGB(0, 0, 0)};
    prova::camera_a(1950);
    disegna_stazionebu1_m_t_r();
    EXPECT_EQ(estensione_marciapiede_a, c.a) << int(c.tipo);
    EXPECT_EQ(estensione_marciapiede_b, c.b) << int(c.tipo);
    EXPECT_EQ(conta(MARCIAPIEDE, 310, 600) > 0, c.a > 0) << int(c.tipo);  // right of the track
    EXPECT_EQ(conta(MARCIAPIEDE, 0, 290) > 0, c.b > 0) << int(c.tipo);    // left of it
  }
  // The 8 m platform is narrower than the 21 m one at the same distance.
  stazione(111, 2000, 2300);
  prova::camera_a(1950);
  disegna_stazionebu1_m_t_r();
  const int r = 60;  // well inside the station
  ASSERT_GT(righe_marciapiedi[0], 0);
  ASSERT_GT(righe_marciapiedi[2], 0);
  (void)r;
  const POINTAPI* a = punti_marciapiede_a.data();
  const POINTAPI* b = punti_marciapiede_b.data();
  const int la = a[99 + 1].x - a[100 - 1].x, lb = b[99 + 1].x - b[100 - 1].x;
  EXPECT_LT(std::abs(la), std::abs(lb));
}

// With the train slow, every far sleeper band drawn has its points written in this frame.
TEST_F(LettiStazione, NessunaFasciaLontanaVecchia) {
  struct caso {
    const char* nome;
    uint8_t tipo;
    std::function<void()> letto;
  } casi[] = {
      {"24", 21, disegna_stazione24_m_t_r},  {"23", 75, disegna_stazione23_m_t_r},
      {"bu2", 91, disegna_stazionebu2_m_t_r}, {"bu1", 111, disegna_stazionebu1_m_t_r},
      {"7", 1, disegna_stazione7_m_t_r},      {"460", 51, disegna_stazione460_m_t_r},
  };
  for (const auto& c : casi) {
    for (uint8_t codice : {uint8_t(0), uint8_t(3)}) {
      stazione(c.tipo, 2000, 2300);
      S().scambi_esterni = codice == 0 ? 1 : 0;
      S().codice_scambi = codice;
      treno_lento = 1;
      for (auto& p : punti_traversine_lontane) p.x = SENTINELLA;
      prova::camera_a(1850);
      c.letto();
      ASSERT_EQ(numero_fasce_lontane, 4) << c.nome;
      for (int k = 0; k < numero_fasce_lontane; ++k)
        for (int i = 0; i < 88; ++i)
          ASSERT_NE(punti_traversine_lontane[static_cast<size_t>(88 * k + i)].x, SENTINELLA)
              << c.nome << " band " << k << " point " << i;
    }
  }
}

TEST_F(LettiStazione, SingoloBinarioSenzaComunicazioni) {
  binari_prima_dopo = {1, 1};
  stazione(1, 2000, 2300);
  S().scambi_esterni = 1;
  prova::camera_a(2000 - 100 - 10.2);  // nearest row on the entry crossover
  disegna_stazione7_m_t_r();
  for (int r : {60, 84}) {
    EXPECT_EQ(punti_traversine_sfumate[340 + r].x, punti_traversine_sfumate[r].x) << r;
    EXPECT_EQ(punti_rotaie[170 * 4 + r].x, punti_rotaie[r].x) << r;
  }
}

TEST_F(LettiStazione, RiempimentoInizioStazione7) {
  stazione(1, 2000, 2300);
  treno_lento = 1;
  for (int c : {13, 20, 30}) {
    punti_poligono.fill(POINTAPI{SENTINELLA, SENTINELLA});
    prova::camera_a(2000 + c);
    disegna_stazione7_m_t_r();
    if (c == 20) {
      EXPECT_EQ(punti_poligono[2].x, punti_traversine_vicine[158].x);
      EXPECT_EQ(punti_poligono[59].y, punti_traversine_vicine[158].y);
      EXPECT_EQ(punti_poligono[0].x, punti_traversine_lontane[396].x);
    } else {
      EXPECT_EQ(punti_poligono[0].x, SENTINELLA) << c;
    }
  }
}

// Near sleepers of the side-track layouts.
TEST_F(LettiStazione, TraversineVicine23) {
  stazione(75, 2000, 2600);
  S().codice_scambi = 3;
  S().binario_laterale = 1;
  prova::camera_a(2200);
  treno_lento = 1;
  traversine_vicine23();
  EXPECT_EQ(numero_traversine_vicine, 104);
  EXPECT_EQ(scostamento_binario_stazione_2, -10000);  // deep inside: the side track at −10 m
  S().caratteristica_3 = 1;                          // no lateral offset in this station
  traversine_vicine23();
  EXPECT_EQ(scostamento_binario_stazione_2, 0);
  // Single-track mode: tracks 2 and 4 on tracks 1 and 3, and the mode ends with the call.
  S().caratteristica_3 = 0;
  traversine_binario_unico = 1;
  traversine_vicine23();
  EXPECT_EQ(traversine_binario_unico, 0);
  for (int j = 0; j < 104; j += 2)
    for (int p = 0; p < 4; ++p) ASSERT_EQ(punti_traversine_vicine[4 * (j + 1) + p].x, punti_traversine_vicine[4 * j + p].x);
  // Open line: two tracks only.
  stazione_corrente = 0;
  traversine_vicine23();
  EXPECT_EQ(numero_traversine_vicine, 52);
  EXPECT_EQ(numero_fasce_lontane, 2);
}

}  // namespace prova_letti_stazione
