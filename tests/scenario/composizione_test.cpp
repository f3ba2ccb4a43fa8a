// The consist computation on the installed catalogue; expected values worked out by hand from
// the catalogue lines (E.444R 84 t / 100 t braked / 16.9 m; UIC-X Bz 41 t / 56 t / 26.4 m …).
#include <gtest/gtest.h>

#include "frame/messaggi.h"
#include "frame/stato_frame.h"
#include "platform/finestre_messaggio.h"
#include "platform/percorsi.h"
#include "scenario/configurazione_treno.h"
#include "scenario/controlli_configurazione.h"
#include "scenario/stato_scenario.h"
#include "tests/support/cartella_prova.h"
#include "vehicles/ale642/stato_ale642.h"
#include "vehicles/e444r/stato_e444r.h"

namespace vardomix::prova_composizione {
namespace {

// Checks the consist computation end to end. A test fills scenario.rotabili or names a train,
// ripristina() pushes it through configurazione_treno_aggiorna(), and the results are read from
// the global train state and from the dialog's controls. Both are shared by the whole process, so
// SetUp() puts the scenario, pressures, hooks and catalogue lists in a known state before each
// test. Fatal errors land in errori and message boxes in finestre_richieste(), which lets a test
// check that a consist was accepted or how it was refused.
class Composizione : public ::testing::Test {
protected:
  void SetUp() override {
    // Must come before configurazione_treno_inizializza(), which reads the catalogue from
    // help/treno.inf under this folder.
    percorso_programma = cartella_base();
    scenario_caricato = 0;
    gancio_errore_fatale = [this](const std::string& t) { errori.push_back(t); };
    imposta_risposta_finestre([](const std::string&, int stile, const std::string&) { return risposta_predefinita(stile); });
    azzera_finestre_richieste();
    scenario = tipo_scenario{};
    scenario.tipo_porte = 3;
    // The expected air contents depend on these pressures: content is volume times gauge pressure
    // plus one. With 5.0 here the factor is 6, and with 8.0 below it is 9.
    pressione_condotta = 5.0;
    pressione_moderabile = 0;
    pressione_condotta_principale = 8.0;
    pressione_serbatoi_principali = 8.0;
    configurazione_treno_inizializza();
  }
  void TearDown() override {
    // The hook captures this fixture, so leaving it installed would keep a pointer to a destroyed
    // object for whichever test runs next.
    gancio_errore_fatale = nullptr;
    imposta_risposta_finestre(nullptr);
  }
  // Mode 1 rebuilds the consist from scenario.mezzi and the scenario's rows; the two-unit TAF case
  // uses mode 0 to compute from what the dialog has selected. The mode is passed through a
  // variable because the call takes a non-const reference.
  void ripristina(const std::string& mezzi) {
    scenario.mezzi = mezzi;
    int32_t modo = 1;
    configurazione_treno_aggiorna(modo);
  }
  static void riga(int i, const std::string& tipo, const std::string& numero, const std::string& escluso = "0") {
    // Clearing the record first matters: fields left from an earlier consist would make an unknown
    // type look complete, and it would be accepted instead of refused.
    scenario.rotabili[static_cast<size_t>(i)] = {};
    scenario.rotabili[static_cast<size_t>(i)].tipo = tipo;
    scenario.rotabili[static_cast<size_t>(i)].numero = numero;
    scenario.rotabili[static_cast<size_t>(i)].freno_escluso = escluso;
  }
  CartellaProva cartella;
  std::vector<std::string> errori;
};

// Mass is 84 + 6 × 41 = 330 t and braked mass 100 + 6 × 56 = 436 t, so the percentage is 436 / 330
// = 132.1 and the class 130. Length is 16.9 + 6 × 26.4 = 175.3 m, which the dialog shows as 175.
TEST_F(Composizione, LocomotivaConSeiCarrozze) {
  riga(0, "UIC-X Bz", "6");
  ripristina("444R");
  ASSERT_TRUE(errori.empty());
  EXPECT_EQ(tipo_mezzo, "444R");
  EXPECT_EQ(numero_rotabili_rimorchiati, 6);
  EXPECT_EQ(taglio_escluso, 0);
  EXPECT_DOUBLE_EQ(massa_treno, 330000);
  EXPECT_DOUBLE_EQ(massa_rimorchiata, 246000);
  EXPECT_DOUBLE_EQ(massa_frenata_treno, 436000);
  EXPECT_DOUBLE_EQ(massa_frenata_locomotiva, 100000);
  EXPECT_NEAR(percentuale_massa_frenata, 132.1212, 1e-4);
  EXPECT_EQ(velocita_massima_treno, 130);
  EXPECT_NEAR(rapidita_frenatura, 55 * 0.0056, 1e-12);
  EXPECT_NEAR(quota_massa_frenata_ft, 100000.0 / 436000, 1e-12);  // only the locomotive has blocks
  EXPECT_NEAR(lunghezza_treno, 175.3, 1e-9);
  EXPECT_DOUBLE_EQ(lunghezza_composizione, lunghezza_treno);
  EXPECT_EQ(servizio_viaggiatori, 2);
  EXPECT_EQ(fine_rallentamento_in_coda, 0);
  EXPECT_EQ(tipo_porte, 3);
  EXPECT_NEAR(volume_condotta_principale, 731.2, 1e-9);
  EXPECT_NEAR(volume_condotta, 200.24, 1e-9);
  // 5 bar gauge gives the factor 6: 200.24 × 6 = 1201.44.
  EXPECT_NEAR(aria_condotta, 200.24 * 6, 1e-9);
  EXPECT_NEAR(capacita_volume_b, 200.24, 1e-9);
  EXPECT_EQ(Text_treno_massa(0).Text(), " 330");
  EXPECT_EQ(Text_treno_pmf(0).Text(), " 132.1");
  EXPECT_EQ(Text_treno_pmf_arrotondata(0).Text(), " 130");
  EXPECT_EQ(Text_treno_lunghezza(0).Text(), " 175");
  EXPECT_EQ(Combo1(0).Text(), "0.229");
  EXPECT_EQ(Combo9.Text(), " 55");
  EXPECT_EQ(Combo_rotabili_ft(0).Text(), "Dischi");
  EXPECT_EQ(Combo_loc_ft.Text(), "Ceppi");
}

// Cut-out vehicles leave the braked mass but stay in the train: with 2 of 10 coaches cut out, 100
// + 8 × 56 = 548 t remains.
TEST_F(Composizione, FreniEsclusiEMerci) {
  riga(0, "UIC-X Bz", "10", "2");
  ripristina("444R");
  EXPECT_DOUBLE_EQ(massa_frenata_treno, 100000 + 8 * 56000.0);
  EXPECT_EQ(numero_rotabili_freno_escluso, 2);

  riga(0, "Eaos carico", "10");
  ripristina("646");
  EXPECT_DOUBLE_EQ(massa_treno, 910000);
  EXPECT_DOUBLE_EQ(massa_frenata_treno, 692000);
  // 692 / 910 is 76.04 %, which drops to the multiple of 5 below it.
  EXPECT_EQ(velocita_massima_treno, 75);
  // The rate is the mean of the vehicles' own rates weighted by braked mass: (50 × 112 + 40 × 580)
  // / 692 = 41.6, then scaled by 0.0056.
  EXPECT_NEAR(rapidita_frenatura, (50 * 112000.0 + 40 * 580000.0) / 692000 * 0.0056, 1e-12);
  EXPECT_DOUBLE_EQ(quota_massa_frenata_ft, 1);
  EXPECT_EQ(Combo1(0).Text(), " 1");
  EXPECT_EQ(fine_rallentamento_in_coda, 1);  // a wagon in the train
  EXPECT_EQ(servizio_viaggiatori, 1);
}

// With no rows filled the locomotive alone is the train, so its length is the whole length and its
// block brakes make up all the braked mass.
TEST_F(Composizione, LocomotivaIsolata) {
  ripristina("444R");
  EXPECT_EQ(numero_rotabili_rimorchiati, 0);
  EXPECT_EQ(taglio_escluso, 1);
  EXPECT_EQ(fine_rallentamento_in_coda, 0);
  EXPECT_NEAR(lunghezza_treno, 16.9, 1e-12);
  EXPECT_DOUBLE_EQ(quota_massa_frenata_ft, 1);
  EXPECT_EQ(Combo1(0).Text(), " 1");
}

// The class is rounded down, not to the nearest: 125 t braked on 100 t gives 125, while 124.9 %
// gives 120.
TEST_F(Composizione, ClasseDellaPercentualeArrotondataPer5) {
  // A row not in the catalogue but complete is added to its row: 84 + 16 t, 100 + 25 t braked.
  auto prova = [&](const std::string& mf) {
    configurazione_treno_inizializza();  // an added row lasts until the next catalogue load
    scenario.rotabili[0] = {"Prova", "1", "0", "10", "16", mf, "P", "100", "50", "ceppi", "vettura"};
    ripristina("444R");
  };
  prova("25");
  EXPECT_EQ(velocita_massima_treno, 125);
  prova("24.9");
  EXPECT_EQ(velocita_massima_treno, 120);
  // The added type goes to the end of row 0's list only; the other rows keep the plain catalogue
  // list.
  EXPECT_EQ(Combo_rotabili_tipo(0).List(Combo_rotabili_tipo(0).ListCount() - 1), "Prova");
  EXPECT_NE(Combo_rotabili_tipo(1).List(Combo_rotabili_tipo(1).ListCount() - 1), "Prova");
  // An unknown row without all its fields stays empty, with message 242.
  riga(0, "Sconosciuta", "3");
  ripristina("444R");
  EXPECT_EQ(numero_rotabili_rimorchiati, 0);
  ASSERT_FALSE(finestre_richieste().empty());
  EXPECT_EQ(finestre_richieste().back().stile, vbOKOnly);
}

// A door type that the locomotive does not offer is replaced by 3, its option is disabled, and the
// user is told with an information box.
TEST_F(Composizione, PorteNonOfferteDallaE444R) {
  scenario.tipo_porte = 2;
  ripristina("444R");
  EXPECT_EQ(tipo_porte, 3);
  EXPECT_TRUE(Option1(3).Value());
  EXPECT_FALSE(Option1(2).Value());
  EXPECT_FALSE(Option1(2).Enabled());
  ASSERT_FALSE(finestre_richieste().empty());
  EXPECT_EQ(finestre_richieste().back().stile, vbInformation);
}

// One unit has 288 t braked on 240 t, which is 120 %, yet the class is 105: for the TAF it does
// not follow the percentage.
TEST_F(Composizione, TafUnaEDueUnita) {
  ripristina("TAF (ALe 426 + Le 736 + Le 736 + ALe 506)");
  ASSERT_TRUE(errori.empty());
  EXPECT_EQ(tipo_mezzo, "TAF");
  EXPECT_DOUBLE_EQ(massa_treno, 240000);
  EXPECT_DOUBLE_EQ(massa_frenata_treno, 288000);
  EXPECT_DOUBLE_EQ(lunghezza_treno, 104);
  EXPECT_DOUBLE_EQ(volume_condotta, 140);
  EXPECT_DOUBLE_EQ(capacita_volume_b, 140);
  EXPECT_DOUBLE_EQ(volume_condotta_principale, 650);
  EXPECT_DOUBLE_EQ(aria_condotta_principale, 9 * 650.0);  // no 5-bar limit
  EXPECT_DOUBLE_EQ(rapidita_frenatura, 2.0);
  EXPECT_EQ(velocita_massima_treno, 105);
  EXPECT_DOUBLE_EQ(quota_massa_frenata_ft, 0);
  EXPECT_EQ(tipo_porte, 5);
  EXPECT_EQ(servizio_viaggiatori, 2);
  EXPECT_EQ(fine_rallentamento_in_coda, 1);
  EXPECT_EQ(Text_treno_pmf(2).Text(), " 120");
  EXPECT_EQ(Combo3(0).ListCount(), 3);
  // One entry for each possible cut-out count, zero included: 0 to 6 here, and 0 to 12 once two
  // units are selected.
  EXPECT_EQ(Combo3(1).ListCount(), 7);
  EXPECT_TRUE(Command10(1).Enabled());
  EXPECT_FALSE(Label33(15).Visible());

  // Six carrying bogies cut out: no percentage, the class stays 105.
  scenario.condizioni_iniziali.parametri[9] = 6;
  // Parameter 8 takes off 18 t for each bogie and parameter 9 takes off 42 t. The full 288 t is 2
  // × 18 + 6 × 42, so 18 t is left here.
  scenario.condizioni_iniziali.parametri[8] = 1;
  ripristina("TAF (ALe 426 + Le 736 + Le 736 + ALe 506)");
  EXPECT_EQ(Text_treno_pmf(2).Text(), "No");
  EXPECT_EQ(velocita_massima_treno, 105);
  EXPECT_DOUBLE_EQ(massa_frenata_treno, 288000 - 18000 - 6 * 42000.0);

  // Two units, chosen in the dialog: shown but not confirmable.
  int due = -1;
  for (int k = 0; k < Combo_taf.ListCount(); ++k)
    if (Combo_taf.List(k).find(") + (") != std::string::npos) due = k;
  ASSERT_GE(due, 0);
  configurazione_in_aggiornamento = -1;  // selecting from code with the computation held
  Combo_taf.ListIndex(due);
  configurazione_in_aggiornamento = 0;
  // Mode 0 keeps the dialog's selection. scenario.mezzi still names the single unit, so a restore
  // with mode 1 would not give the doubled mass and length.
  int32_t aggiorna = 0;
  configurazione_treno_aggiorna(aggiorna);
  EXPECT_DOUBLE_EQ(massa_treno, 480000);
  EXPECT_DOUBLE_EQ(lunghezza_treno, 208);
  EXPECT_DOUBLE_EQ(volume_condotta_principale, 1300);
  EXPECT_EQ(Combo3(1).ListCount(), 13);
  EXPECT_FALSE(Command10(1).Enabled());
  EXPECT_TRUE(Label33(15).Visible());
}

// The three cars are 26 m each, 78 m in all.
TEST_F(Composizione, Ale642TreCasse) {
  ripristina("642 (Ale 642 + R 562 + Sp 763)");
  ASSERT_TRUE(errori.empty());
  EXPECT_EQ(tipo_mezzo, "642");
  EXPECT_DOUBLE_EQ(massa_treno, 149000);
  EXPECT_DOUBLE_EQ(massa_frenata_treno, 172000);
  // This percentage is not braked mass over train mass, which would be 172 / 149 = 115.4 and class
  // 115. It uses 191 / 171 = 111.7, hence class 110.
  EXPECT_NEAR(percentuale_massa_frenata, 191.0 / 171 * 100, 1e-9);
  EXPECT_EQ(velocita_massima_treno, 110);
  EXPECT_EQ(Text_treno_pmf(1).Text(), " 110");
  EXPECT_DOUBLE_EQ(rapidita_frenatura, 1.0);
  // Only the motor car's 47 t is block braked.
  EXPECT_NEAR(quota_massa_frenata_ft, 47.0 / 172, 1e-12);
  EXPECT_EQ(Combo1(1).Text(), "0.273");
  EXPECT_DOUBLE_EQ(lunghezza_treno, 78);
  EXPECT_DOUBLE_EQ(volume_condotta_principale, 1170);
  EXPECT_NEAR(volume_condotta, 106.8, 1e-9);
  EXPECT_DOUBLE_EQ(volume_serbatoi_principali, 746);
  EXPECT_DOUBLE_EQ(aria_serbatoi_principali, 9 * 746.0);
  EXPECT_NEAR(portata_compressore, 1400.0 / 60, 1e-12);
  EXPECT_EQ(variante_682, 0);
  EXPECT_EQ(suono_gs_sotto_carico, -1);
  EXPECT_DOUBLE_EQ(posizione_relativa_pantografo_1, -2.5);
  EXPECT_DOUBLE_EQ(posizione_relativa_pantografo_2, -21);
  EXPECT_DOUBLE_EQ(posizione_relativa_pantografo_3, 0);
  EXPECT_EQ(motrici_gruppo_di_testa, 1);
  for (int k : {2, 3, 4}) EXPECT_EQ(Combo3(k).ListCount(), 3);
  EXPECT_EQ(tipo_porte, 5);

  // One motor-car bogie cut out, capped at the number of motor cars.
  scenario.condizioni_iniziali.parametri[8] = 3;
  ripristina("642 (Ale 642 + R 562 + Sp 763)");
  EXPECT_EQ(Combo3(2).ListIndex(), 1);
  // The 3 requested is capped to 1, since there is one motor car, and one bogie is worth 23.5 t:
  // 172 - 23.5 = 148.5. The percentage becomes (191 - 23.5) / 171 = 97.95, so the class is 95.
  EXPECT_DOUBLE_EQ(massa_frenata_treno, 148500);
  EXPECT_EQ(velocita_massima_treno, 95);
  EXPECT_NEAR(quota_massa_frenata_ft, 23.5 / 148.5, 1e-12);
}

// Pantographs sit 2.5 m and 21 m behind the front of their motor car, and each vehicle ahead adds
// 26 m. On vehicle 3 that gives -2.5 - 52 = -54.5 and -21 - 52 = -73; on vehicle 4, -80.5 and -99.
TEST_F(Composizione, Ale642GruppiEPantografi) {
  struct Caso {
    const char* linea;
    double p1, p2, p3, p4;
    int32_t motrici, variante;
  };
  const Caso casi[] = {
      // Two groups, one motor car in the first: 3 and 4 from the last motor car of the second.
      {"(Ale 642 + R 562 + Sp 763) (Ale 642 + R 562 + Sp 763)", -2.5, -21, -80.5, -99, 1, 0},
      // Driven from the semi-pilot: the motor car is vehicle 3.
      {"(Sp 763 + R 562 + Ale 642)", -54.5, -73, 0, 0, 1, 1},
      // The mark after the second motor car: 1 and 2 from it, 3 and 4 from the third.
      {"(Ale 642 + R 562 + Ale 642) (Ale 642 + R 562 + Sp 763)", -54.5, -73, -80.5, -99, 2, 0},
      // No mark, two motor cars: the second one's pantographs.
      {"(Ale 642 + R 562 + Ale 642)", -54.5, -73, 0, 0, 2, 0},
  };
  for (const Caso& c : casi) {
    // Set again for each case, because a train driven from the semi-pilot resets it to 0 and the
    // next case would inherit that.
    commutatore_ce = 1;
    ripristina(std::string("642 ") + c.linea);
    ASSERT_TRUE(errori.empty()) << c.linea;
    EXPECT_DOUBLE_EQ(posizione_relativa_pantografo_1, c.p1) << c.linea;
    EXPECT_DOUBLE_EQ(posizione_relativa_pantografo_2, c.p2) << c.linea;
    EXPECT_DOUBLE_EQ(posizione_relativa_pantografo_3, c.p3) << c.linea;
    EXPECT_DOUBLE_EQ(posizione_relativa_pantografo_4, c.p4) << c.linea;
    EXPECT_EQ(motrici_gruppo_di_testa, c.motrici) << c.linea;
    EXPECT_EQ(variante_682, c.variante) << c.linea;
    EXPECT_EQ(commutatore_ce, c.variante ? 0 : 1) << c.linea;
  }
  ripristina("642 (Ale 642 + R 562 + Sp 763) (Ale 642 + R 562 + Sp 763)");
  // The position counts from zero: the second motor car is the fourth vehicle.
  EXPECT_EQ(posizione_seconda_motrice, 3);
}

// A bad locomotive code gives 702, an unknown TAF consist 703 and an unknown ALe 642 consist 704.
TEST_F(Composizione, ErroriFataliDelRipristino) {
  struct Caso {
    const char* mezzi;
    const char* codice;
  };
  for (const Caso c : {Caso{"999", "702"}, Caso{"444R 646", "702"}, Caso{"TAF (nessuna)", "703"},
                       Caso{"642 (Ale)", "704"}}) {
    errori.clear();
    ripristina(c.mezzi);
    ASSERT_EQ(errori.size(), 1u) << c.mezzi;
    EXPECT_EQ(errori[0], std::string(c.codice) + "\r\n") << c.mezzi;
    // The hold flag must be released on the error path too, or it would still be set when the next
    // consist is computed.
    EXPECT_EQ(configurazione_in_aggiornamento, 0);
  }
}

// Selecting an entry runs the dialog's handlers, so the totals change without an explicit update
// call. Count lists start at zero, so index and count are the same number.
TEST_F(Composizione, RigheDelDialogo) {
  ripristina("444R");
  // A type chosen in an empty row gives it count 1; a count below the cut-out count lowers it.
  Combo_rotabili_tipo(1).ListIndex(2);
  EXPECT_EQ(Combo_rotabili_numero(1).ListIndex(), 1);
  EXPECT_TRUE(Combo_rotabili_numero(1).Enabled());
  Combo_rotabili_numero(1).ListIndex(5);
  Combo_rotabili_freno_escluso(1).ListIndex(3);
  EXPECT_EQ(numero_rotabili_freno_escluso, 3);
  Combo_rotabili_numero(1).ListIndex(2);
  EXPECT_EQ(Combo_rotabili_freno_escluso(1).ListIndex(), 2);
  EXPECT_EQ(Combo_rotabili_freno_escluso(1).ListCount(), 3);
  Combo_rotabili_numero(1).ListIndex(4);
  // Raising the count again does not bring back the earlier 3 cut-outs; the lowered value stays.
  EXPECT_EQ(Combo_rotabili_freno_escluso(1).ListIndex(), 2);
  EXPECT_EQ(numero_rotabili_rimorchiati, 4);
  // Count 0 empties the type and locks the row.
  Combo_rotabili_numero(1).ListIndex(0);
  EXPECT_EQ(Combo_rotabili_tipo(1).ListIndex(), 0);
  EXPECT_FALSE(Combo_rotabili_numero(1).Enabled());
  EXPECT_EQ(numero_rotabili_rimorchiati, 0);
}

}  // namespace
}  // namespace vardomix::prova_composizione
