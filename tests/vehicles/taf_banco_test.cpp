// The TAF desk: its colour and layout files, lever travels and knob rows, the needles as the
// drawing calls show them, the read-out text, the lamps' power-up delays, the monitor's
// set-current boxes and the further-controls panel's bipolar switch.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "desk_link/stato_desk_link.h"
#include "frame/messaggi.h"
#include "frame/stato_frame.h"
#include "platform/gdi.h"
#include "platform/orologio.h"
#include "scenario/stato_scenario.h"
#include "supervision/stato_supervision.h"
#include "tests/support/cartella_prova.h"
#include "tests/vehicles/e444r_banco_prova.h"
#include "vehicles/ale642/stato_ale642.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/taf/accensione_taf.h"
#include "vehicles/taf/banco_taf.h"
#include "vehicles/taf/stato_taf.h"

namespace vardomix::prova_taf_banco {
namespace {

class BancoTaf : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { cartella = std::make_unique<CartellaProva>(); }
  static void TearDownTestSuite() { cartella.reset(); }
  void SetUp() override {
    percorso_programma = cartella->percorso();
    fatali.clear();
    gancio_errore_fatale = [this](const std::string& t) { fatali.push_back(t); };
    prova_banco::prepara();
  }
  void TearDown() override {
    gancio_errore_fatale = nullptr;
    registro_gdi = nullptr;
  }

  static std::unique_ptr<CartellaProva> cartella;
  std::vector<std::string> fatali;
};
std::unique_ptr<CartellaProva> BancoTaf::cartella;

TEST_F(BancoTaf, FileDeiColori) {
  colore_orologio_cifre = {};
  colore_velocita_impostata = {};
  ASSERT_TRUE(cartella->scrivi("Taf/colori_taf.txt",
                               "\"orologio cifre\",300,1,2\r\n\"velocit\xE0 impostata\",0,255,0\r\n"
                               "\"Orologio cifre\",9,9,9\r\n"));
  EXPECT_EQ(taf_carica_colori(), 0);
  EXPECT_EQ(colore_orologio_cifre.rosso, 44);  // low eight bits
  EXPECT_EQ(colore_orologio_cifre.rgb, 44 + 256 * 1 + 65536 * 2);
  EXPECT_EQ(colore_velocita_impostata.rgb, 256 * 255);

  // A record without its last blue number: the run procedure turns 1 into "  1526".
  ASSERT_TRUE(cartella->scrivi("Taf/colori_taf.txt", "\"orologio cifre\",1,2,3\r\n\"tachimetro lancetta\",1,2"));
  EXPECT_EQ(taf_carica_colori(), 1);
  EXPECT_EQ(colore_orologio_cifre.rosso, 1);
  EXPECT_TRUE(fatali.empty());
}

TEST_F(BancoTaf, FileDellaCabina) {
  posizione_altri_comandi = {0, 0};
  posizione_tachimetro = {0, 0};
  ASSERT_TRUE(cartella->scrivi("Taf/cabina_TAF.txt",
                               "\"altri comandi\",6,520\r\n"
                               "\"altri comandi extra\",1,1\r\n"  // 19 characters: not the opener
                               "\"TACHIMETRO\",330,350\r\n"
                               "\"manometro cilindri\",1,2\r\n\"manometro cilindri freno\",760,337\r\n"
                               "\"casella attivazione 3\",120,355\r\n"
                               "\"leva velocit\xE0\",560,428\r\n"
                               "\"spia slittamento\",230,412\r\n"));
  taf_carica_cabina(percorso_programma + "\\TAF\\cabina_TAF.txt");
  EXPECT_EQ(posizione_altri_comandi.x, 6);
  EXPECT_EQ(posizione_altri_comandi.y, 520);
  EXPECT_EQ(posizione_tachimetro.x, 330);
  EXPECT_EQ(posizione_manometro_cilindri.x, 760);
  EXPECT_EQ(posizioni_casella_attivazione[3].y, 355);
  EXPECT_EQ(leva_velocita_x, 560);
  EXPECT_EQ(posizioni_x_antislittante[0], 230);
  EXPECT_TRUE(fatali.empty());

  taf_carica_cabina(percorso_programma + "\\TAF\\manca.txt");
  ASSERT_EQ(fatali.size(), 1u);
  EXPECT_EQ(fatali[0].substr(0, 5), "  20B");
}

TEST_F(BancoTaf, LeveCorsaERigaDellaManopola) {
  EXPECT_EQ(taf_corsa_leva(200, 40), 160);
  EXPECT_EQ(taf_corsa_leva(40, 40), 1);  // never 0: the handlers divide by it
  EXPECT_EQ(taf_corsa_leva(30, 40), 1);
  EXPECT_EQ(taf_y_manopola(0.25, 160, 300), 420);
  EXPECT_EQ(taf_y_manopola(1, 160, 300), 300);
  EXPECT_EQ(taf_y_manopola(0, 160, 300), 460);
  EXPECT_EQ(taf_y_manopola(0.5, 1, 420), 420);   // 420.5 → 420
  EXPECT_EQ(taf_y_manopola(0.5, 3, 420), 422);   // 421.5 → 422

  // The hit band follows the knob as drawn, also for a lever not on this desk.
  prova_banco::sprite(30, 26, 14);
  prova_banco::sprite(31, 26, 14);
  leva_velocita_x = 560;
  leva_velocita_y = 300;
  corsa_leva_velocita = 160;
  leva_velocita = 0.25;
  taf_disegna_leva_velocita();
  EXPECT_EQ(leva_velocita_y_min, 418);
  EXPECT_EQ(leva_velocita_y_max, 420 + 14 - 1);
  EXPECT_DOUBLE_EQ(leva_velocita_disegnata, 0.25);
}

TEST_F(BancoTaf, LancetteSulRegistroDelleChiamate) {
  std::vector<chiamata_gdi> chiamate;
  registro_gdi = &chiamate;

  posizione_voltmetro_linea = {145, 338};
  tensione_voltmetro = 0;
  taf_lancetta_voltmetro_linea();
  ASSERT_FALSE(chiamate.empty());
  const POINTAPI punta = chiamate.back().figure.at(0).at(0);
  EXPECT_EQ(punta.x, 145 - 14);
  EXPECT_EQ(punta.y, 338 + 17);

  chiamate.clear();
  posizione_freno_continuo = {612, 488};
  pressione_rubinetto_freno = 5.0;
  taf_disegna_freno_continuo();
  EXPECT_EQ(leva_freno_continuo_x, 612 + 33);
  EXPECT_EQ(leva_freno_continuo_y, 488 + 50);

  chiamate.clear();
  posizione_voltmetro_batterie = {672, 372};
  tensione_batterie = 40;  // past the top of the scale: held at 30 V
  taf_lancetta_voltmetro_batterie();
  ASSERT_FALSE(chiamate.empty());
  EXPECT_EQ(chiamate.back().figure.at(0).at(0).y, 372 + 5);
}

TEST_F(BancoTaf, LettureMonitorEPannello) {
  EXPECT_EQ(taf_testo_lettura(1500.0 / 2), " 750");
  EXPECT_EQ(taf_testo_lettura(-3), "-3");
  EXPECT_EQ(taf_testo_lettura(80.5), " 80");  // halves to even

  const struct {
    double corrente;
    int casella;
  } casi[] = {{600, 4}, {1000, 3}, {1300, 2}, {1500, 1}, {999.6, 3}, {0, 1}};
  for (const auto& c : casi) EXPECT_EQ(taf_casella_corrente(c.corrente), c.casella) << c.corrente;

  EXPECT_EQ(taf_pagina_schermo_dx(1), 1);
  EXPECT_EQ(taf_pagina_schermo_dx(3), 3);
  EXPECT_EQ(taf_pagina_schermo_dx(4), 3);
  EXPECT_EQ(taf_pagina_schermo_dx(14), 10);

  // The bipolar switch's lever reaches above its plate.
  const POINTAPI bipolare{20, 30};
  EXPECT_TRUE(taf_bipolare_colpito(30, 30 - 15, bipolare, 40, 50));
  EXPECT_FALSE(taf_bipolare_colpito(30, 30 + 50 + 15, bipolare, 40, 50));
}

TEST_F(BancoTaf, SpieSiAccendonoDopoLAccensione) {
  posizione_spia_ir_aperto = {110, 412};
  posizione_spia_attesa = {182, 412};
  prova_banco::sprite(21, 20, 14);
  prova_banco::sprite(22, 20, 14);
  prova_banco::sprite(52, 20, 14);
  prova_banco::sprite(53, 20, 14);
  tensione_batterie = 24;
  soglia_tensione_batterie = 16;
  interruttore_prova_lampade = 0;
  ir_chiuso = 0;
  sequenza_accensione = 1;
  const struct {
    double tempo;
    bool attesa, interruttore;
  } casi[] = {{1.9, false, false}, {2, true, false}, {8.9, true, false}, {9, true, true}};
  for (const auto& c : casi) {
    tempo_da_accensione = c.tempo;
    ir_chiuso_disegnato = -1;
    taf_disegna_spie();
    const COLORREF attesa = prova_banco::pixel(185, 415), ir = prova_banco::pixel(113, 415);
    EXPECT_EQ(attesa, prova_banco::colore_slot(c.attesa ? 52 : 53)) << c.tempo;
    EXPECT_EQ(ir, prova_banco::colore_slot(c.interruttore ? 21 : 22)) << c.tempo;
  }
}

// The door lamp gets power 20 s into the monitors' count, which runs only with the desk key in
// and from 13 s after power-up: powered up with the key out, the lamp stays dark; 20 s after
// the key goes in it shows the closed doors.
TEST_F(BancoTaf, LaSpiaPorteAspettaLaChiaveDelBanco) {
  posizione_spia_porte_chiuse = {250, 412};
  prova_banco::sprite(68, 20, 14);
  prova_banco::sprite(69, 20, 14);
  tensione_batterie = 24;
  soglia_tensione_batterie = 16;
  interruttore_prova_lampade = 0;
  porte_chiuse = 1;
  batterie_inserite = 0;
  interruttore_bipolare = 1;
  chiave_banco = chiave_banco_disegnata = 0;
  interruttore_t1 = interruttore_t2 = 0;
  sequenza_accensione = 0;
  durata_sequenza_accensione = attesa_sequenza_accensione = 0;
  passo_tempo = 0.1;
  interruttore_accensione = 0;
  taf_accensione_interruttore();
  interruttore_accensione = 1;
  orologio_prova_avanza(1000);  // the power-on button held 1 s
  taf_accensione_interruttore();
  ASSERT_EQ(batterie_inserite, 1);
  interruttore_accensione = 0;
  auto per = [](double secondi) {
    for (long i = 0, n = std::lround(secondi / passo_tempo); i < n; ++i) {
      taf_accensione_interruttore();
      taf_disegna_spie();
      chiave_banco_disegnata = chiave_banco;
      orologio_prova_avanza(passo_tempo * 1000);
    }
  };
  auto porta = [] { return prova_banco::pixel(253, 415); };
  per(40);
  EXPECT_EQ(porta(), prova_banco::colore_slot(69));
  chiave_banco = 1;
  per(19.5);
  EXPECT_EQ(porta(), prova_banco::colore_slot(69));
  per(1);
  EXPECT_EQ(porta(), prova_banco::colore_slot(68));
  chiave_banco = chiave_banco_disegnata = 0;
}

TEST_F(BancoTaf, MappaDeiCanaliETaratura) {
  const std::string taratura_buona = "512,512\r\n0,1023\r\n0,1023\r\n0,1023\r\n0,1023\r\n0,1023\r\n0,1023\r\n0,1023\r\n"
                                     "0.1\r\n0.9\r\n0.25\r\n0.5\r\n0.75\r\n3\r\n";
  canale_i8 = 77;
  ASSERT_TRUE(cartella->scrivi("taf/banco_taf_scheda.txt",
                               "\"(I1) pausa (I2) segnale\"\r\n5\r\n6\r\n\"(p3media)\",0\r\n\"(P4MEDIA)\",50\r\n"
                               "\"(P23) freno\",1\r\n\"(i7) chiave\",8\r\n\"(I8) spia\",abc\r\n"));
  ASSERT_TRUE(cartella->scrivi("taf/banco_taf_scheda_potenziometri.dat", taratura_buona));
  taf_carica_scheda_banco();
  EXPECT_TRUE(fatali.empty());
  EXPECT_EQ(canale_i1, 5);
  EXPECT_EQ(canale_i2, 6);
  EXPECT_EQ(canale_p23, 1);
  EXPECT_EQ(canale_i7, 8);  // the tag in lower case, text around it
  EXPECT_EQ(canale_i8, 77);  // not a number: left as it was
  EXPECT_EQ(potenziometri[3].campioni, 1);
  EXPECT_EQ(potenziometri[4].campioni, 20);
  EXPECT_EQ(potenziometri[1].grezzo_minimo, 512);
  EXPECT_EQ(potenziometri[1].grezzo_massimo, 514);
  EXPECT_EQ(ritardo_spegnimento_rs, 3);

  // A calibration cut short, and no calibration, end the start-up alike.
  ASSERT_TRUE(cartella->scrivi("taf/banco_taf_scheda_potenziometri.dat", "0,1023\r\n0,1023\r\n"));
  taf_carica_scheda_banco();
  ASSERT_EQ(fatali.size(), 1u);
  EXPECT_EQ(fatali[0].rfind("B6: non trovato il file ", 0), 0u);
  fatali.clear();
  taf_carica_scheda_banco();  // the channel map is still there; now drop it
  fatali.clear();
  cartella->rimuovi("taf/banco_taf_scheda.txt");
  taf_carica_scheda_banco();
  ASSERT_EQ(fatali.size(), 1u);
  EXPECT_NE(fatali[0].find("banco_taf_scheda.txt"), std::string::npos);
}

TEST_F(BancoTaf, LampadeDeiCodiciDiCabina) {
  posizione_rs_chiave = {460, 406};
  posizione_rs_spia_75 = {340, 412};
  posizione_rs_spia_270 = {400, 412};
  for (int n = 104; n <= 126; ++n) prova_banco::sprite(n, 18, 12);
  rs_attiva = 1;
  scenario.condizioni_iniziali.stato_rs = rs_modo_disegnato = 1;
  const COLORREF acceso = prova_banco::colore_slot(119), spento = prova_banco::colore_slot(120);
  auto lampada_75 = [] { return prova_banco::pixel(345, 415); };

  // Flashing: lit 8 tenths of every 14, in phase with the wall clock.
  orologio_prova_attiva(true);
  scenario.condizioni_iniziali.spia_75_lampeggiante = 1;
  codice_rs = codice_rs_visualizzato = 75;
  const struct {
    double ora;
    bool acceso;
  } casi[] = {{36000.05, true}, {36000.45, false}, {36001.05, true}};
  for (const auto& c : casi) {
    orologio_prova_imposta(0, c.ora);
    taf_disegna_rs();
    EXPECT_EQ(lampada_75(), c.acceso ? acceso : spento) << c.ora;
  }
  orologio_prova_attiva(false);

  // Steady: lit once on the change to 75, then left alone.
  scenario.condizioni_iniziali.spia_75_lampeggiante = 0;
  codice_rs_visualizzato = 180;
  taf_disegna_rs();
  EXPECT_EQ(lampada_75(), acceso);
  SetPixel(&Form1, 345, 415, prova_banco::sfondo);
  taf_disegna_rs();
  EXPECT_EQ(lampada_75(), prova_banco::sfondo);

  // 270 → 280: the 270 lamp goes dark and no lamp lights.
  codice_rs_visualizzato = 270;
  codice_rs = 280;
  taf_disegna_rs();
  EXPECT_EQ(prova_banco::pixel(405, 415), prova_banco::colore_slot(126));
  EXPECT_EQ(codice_rs_limite, 270);
  EXPECT_EQ(codice_rs_visualizzato, 280);
}

}  // namespace
}  // namespace vardomix::prova_taf_banco
