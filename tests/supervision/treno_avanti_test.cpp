// The train ahead: its creation at a start object, the start when the driven train comes
// close or at its time, its acceleration and braking by class, its targets, stops and end,
// the point it occupies and the aspects of the signals behind it.
#include <gtest/gtest.h>

#include <cmath>

#include "frame/stato_frame.h"
#include "scenario/stato_scenario.h"
#include "supervision/aspetti_segnali.h"
#include "supervision/codici_oggetti.h"
#include "supervision/ricerca_oggetti.h"
#include "supervision/stato_supervision.h"
#include "supervision/treno_avanti.h"
#include "tests/support/linea_prova.h"
#include "tests/support/veicolo_prova.h"

namespace vardomix::prova_treno_avanti {
namespace {

class TrenoAvanti : public ::testing::Test {
 protected:
  void SetUp() override {
    carica_linea_prova();
    passo_tempo = 0.1;
  }
  // Frames of the train-ahead step only, the driven train standing where it is.
  static void passi(int n) {
    for (int i = 0; i < n; ++i) treno_avanti();
  }
  // A running train ahead at `testa` whose targets are those the test puts in the lists.
  static void in_marcia(double testa, double velocita, int32_t classe) {
    posizione_treno_avanti = testa;
    velocita_treno_avanti = velocita;
    in_marcia_treno_avanti = 1;
    fine_treno_avanti = 100000;
    classe_treno_avanti = classe;
    scansione_obiettivi_treno_avanti = numero_tratti_linea;  // no scan
    punto_ricerca_treno_avanti = 0;
    obiettivi_treno_avanti_1 = {};
    obiettivi_treno_avanti_2 = {};
    obiettivi_treno_avanti_3 = {};
  }
};

TEST_F(TrenoAvanti, PartenzaQuandoIlTrenoSiAvvicina) {
  // Start object at 5,000 m: run to 6,000 m, 72 km/h, class 0, starts within 2,000 m.
  aggiungi_oggetto(100, oggetto_treno_avanti_partenza, 60, 20, 72, 0);
  VeicoloProva::metti(1000);
  // The start scan goes one section per frame, from the train's section on.
  passi(80);
  EXPECT_EQ(posizione_treno_avanti, 0);
  passi(1);
  ASSERT_EQ(posizione_treno_avanti, 5000);
  EXPECT_EQ(fine_treno_avanti, 6000);
  EXPECT_EQ(distanza_avvio_treno_avanti, 2000);
  EXPECT_NEAR(obiettivi_treno_avanti_1[0].velocita, 20, 1e-9);
  EXPECT_EQ(obiettivi_treno_avanti_1[0].posizione, 4990);
  // The signals behind it protect its rear, then the departure signal of the station behind.
  EXPECT_EQ(treno_avanti_segnale, 4900);
  passi(19);
  EXPECT_EQ(treno_avanti_segnale, 3900);

  VeicoloProva::metti(2990);
  passi(10);
  EXPECT_EQ(in_marcia_treno_avanti, 0);
  EXPECT_EQ(posizione_treno_avanti, 5000);
  VeicoloProva::metti(3010);
  passi(1);
  EXPECT_EQ(in_marcia_treno_avanti, 1);
  // Class 0 accelerates at 0.02 m/s².
  passi(99);
  EXPECT_NEAR(velocita_treno_avanti, 0.02 * 10, 1e-9);
  EXPECT_NEAR(posizione_treno_avanti, 5000 + 0.5 * 0.02 * 10 * 10, 1e-6);
}

TEST_F(TrenoAvanti, PartenzaAOrarioEAnnullamento) {
  // Start at 08:00:30 (word 2 × 3 s), cancel distance 1,000 m and class 3 (word 4 = 1003).
  aggiungi_oggetto(100, oggetto_treno_avanti_orario, 60, 9610, 72, 1003);
  VeicoloProva::metti(1000);
  passi(100);
  ASSERT_EQ(posizione_treno_avanti, 5000);
  EXPECT_EQ(ora_avvio_treno_avanti, 28830);
  EXPECT_EQ(classe_treno_avanti, 3);
  EXPECT_EQ(distanza_annullamento_treno_avanti, 1000);
  EXPECT_EQ(in_marcia_treno_avanti, 0);
  ora_simulata = 28831;
  passi(1);
  EXPECT_EQ(in_marcia_treno_avanti, 1);
  EXPECT_NEAR(velocita_treno_avanti, (0.05 * 3 + 0.02) * 0.1, 1e-12);

  // The driven train already within the cancel distance at the start time: no train ahead.
  carica_linea_prova();
  passo_tempo = 0.1;
  aggiungi_oggetto(100, oggetto_treno_avanti_orario, 60, 9610, 72, 1003);
  VeicoloProva::metti(1000);
  passi(100);
  VeicoloProva::metti(4100);
  ora_simulata = 28831;
  passi(1);
  EXPECT_EQ(posizione_treno_avanti, 0);
  EXPECT_EQ(ora_avvio_treno_avanti, 1000000);
  EXPECT_EQ(treno_avanti_segnale, 0);
}

TEST_F(TrenoAvanti, FrenaturaPerClasseEPerLista) {
  struct Caso {
    int32_t lista, classe;
    double attesa;  // permitted speed toward a 10 m/s target 100 m ahead, from 20 m/s allowed
  };
  const Caso casi[] = {
      {1, 0, std::sqrt(100 + 2 * 0.3 * 100)},
      {2, 0, std::sqrt(100 + 2 * 0.1 * 100)},
      {3, 0, std::sqrt(100 + 2 * 0.1 * 100)},
      {1, 5, std::sqrt(100 + 2 * 0.45 * 100)},
      {2, 5, std::sqrt(100 + 2 * 0.4 * 100)},
  };
  for (const auto& c : casi) {
    in_marcia(5000, 15, c.classe);
    obiettivi_treno_avanti_1[0] = {20, 4990};
    auto& l = c.lista == 1 ? obiettivi_treno_avanti_1 : (c.lista == 2 ? obiettivi_treno_avanti_2 : obiettivi_treno_avanti_3);
    l[1] = {10, 5100};
    treno_avanti();
    EXPECT_NEAR(velocita_ammessa_treno_avanti, c.attesa, 1e-9) << c.lista << " " << c.classe;
    // Above the permitted speed it brakes at the rate of lists 2 and 3.
    EXPECT_NEAR(velocita_treno_avanti, 15 - (0.06 * c.classe + 0.1) * 0.1, 1e-9) << c.lista << " " << c.classe;
  }
  // Targets 5,000 m ahead or more do not brake it yet; a passed one is its limit.
  in_marcia(5000, 5, 0);
  obiettivi_treno_avanti_1[0] = {20, 4990};
  obiettivi_treno_avanti_2[0] = {0, 10000};
  treno_avanti();
  EXPECT_NEAR(velocita_ammessa_treno_avanti, 20, 1e-9);
}

TEST_F(TrenoAvanti, SostaEFineCorsa) {
  in_marcia(5000, 30, 0);
  obiettivi_treno_avanti_1[0] = {20, 4990};
  fine_treno_avanti = 5500;
  posizione_sosta_treno_avanti = 5002;
  durata_sosta_treno_avanti = 1;
  treno_avanti();
  EXPECT_NEAR(velocita_ammessa_treno_avanti, std::sqrt(2 * 0.1 * 2), 1e-9);
  EXPECT_EQ(in_sosta_treno_avanti, 0);
  passi(1);  // past the stop: it stands and dwells
  EXPECT_EQ(in_sosta_treno_avanti, 1);
  EXPECT_EQ(velocita_treno_avanti, 0);
  const double ferma = posizione_treno_avanti;
  passi(8);
  EXPECT_EQ(posizione_treno_avanti, ferma);
  passi(2);
  EXPECT_EQ(in_sosta_treno_avanti, 0);
  EXPECT_EQ(posizione_sosta_treno_avanti, 0);
  // At the end of its run it leaves the line.
  posizione_treno_avanti = 5499.99;
  velocita_treno_avanti = 10;
  passi(1);
  EXPECT_EQ(posizione_treno_avanti, 0);
  EXPECT_EQ(ora_avvio_treno_avanti, 1000000);
  EXPECT_EQ(treno_avanti_segnale, 0);
}

TEST_F(TrenoAvanti, ObiettiviDallaLinea) {
  // A restriction of 60 km/h from 2,000 m to 2,500 m, a stop object with a 20…30 s dwell and
  // a speed target of 50 km/h.
  aggiungi_oggetto(40, oggetto_inizio_rallentamento, 60);
  aggiungi_oggetto(50, oggetto_fine_rallentamento, 60);
  aggiungi_oggetto(55, oggetto_treno_avanti_obiettivo, 20, 30, 0, 0, 1);
  aggiungi_oggetto(58, oggetto_treno_avanti_obiettivo, 50, 0, 0, 0, 2);
  aggiungi_oggetto(30, oggetto_treno_avanti_partenza, 100, 0, 72, 0);
  VeicoloProva::metti(500);
  passi(30);
  ASSERT_EQ(posizione_treno_avanti, 1500);
  passi(40);  // the target scan reaches 3,500 m
  EXPECT_NEAR(obiettivi_treno_avanti_3[0].velocita, 60 / 3.6, 1e-9);
  EXPECT_EQ(obiettivi_treno_avanti_3[0].posizione, 1950);
  EXPECT_EQ(obiettivi_treno_avanti_3[1].velocita, 1111);
  EXPECT_EQ(obiettivi_treno_avanti_3[1].posizione, 2452);
  EXPECT_EQ(posizione_sosta_treno_avanti, 2750);
  EXPECT_GE(durata_sosta_treno_avanti, 20);
  EXPECT_LE(durata_sosta_treno_avanti, 30);
  EXPECT_NEAR(obiettivi_treno_avanti_1[1].velocita, 50 / 3.6, 1e-9);
  EXPECT_EQ(obiettivi_treno_avanti_1[1].posizione, 2900);
}

TEST_F(TrenoAvanti, ListaPienaTrattieneLaScansione) {
  in_marcia(1000, 0, 0);
  in_marcia_treno_avanti = 0;
  for (int i = 0; i < 8; ++i) obiettivi_treno_avanti_3[static_cast<size_t>(i)] = {10, 2000.0 + i};
  aggiungi_oggetto(60, oggetto_inizio_rallentamento, 30);
  scansione_obiettivi_treno_avanti = 60;
  fine_treno_avanti = 5000;
  // The ninth target waits: the scan stays on the section.
  treno_avanti();
  EXPECT_EQ(scansione_obiettivi_treno_avanti, 60);
  EXPECT_EQ(obiettivi_treno_avanti_3[7].posizione, 2007);
  // Once an entry is free it goes in and the scan moves on.
  obiettivi_treno_avanti_3[4] = {};
  treno_avanti();
  EXPECT_EQ(scansione_obiettivi_treno_avanti, 61);
  EXPECT_EQ(obiettivi_treno_avanti_3[4].posizione, 2950);
}

TEST_F(TrenoAvanti, SfoltimentoDeiBersagliSuperati) {
  in_marcia(3000, 0, 0);
  // List 2: a restriction passed, its end passed, and a target ahead.
  obiettivi_treno_avanti_2[0] = {1111, 2500};
  obiettivi_treno_avanti_2[1] = {30 / 3.6, 2000};
  obiettivi_treno_avanti_2[2] = {10, 4000};
  lista_sfoltimento_treno_avanti = 2;
  sfoltisci_obiettivi_treno_avanti();
  EXPECT_EQ(obiettivi_treno_avanti_2[0].posizione, 2500);
  EXPECT_EQ(obiettivi_treno_avanti_2[1].posizione, 0);
  EXPECT_EQ(obiettivi_treno_avanti_2[2].posizione, 4000);
  EXPECT_EQ(lista_sfoltimento_treno_avanti, 3);
}

TEST_F(TrenoAvanti, SegnaliDietroIlTrenoAvanti) {
  // Two green block signals at 5,000 m and 4,400 m; the occupied point is 5,020 m.
  togli_oggetti(linea_prova::sezione_protezione, oggetto_segnale_linea);
  const int32_t s1 = aggiungi_oggetto(100, oggetto_segnale_linea, 40, 10, 10, 6);
  const int32_t s2 = aggiungi_oggetto(88, oggetto_segnale_linea, 40, 10, 10, 6);
  treno_avanti_segnale = 5020;
  VeicoloProva::metti(3000);

  mt_aspetto_segnale_linea(100, s1);
  EXPECT_EQ(aspetto_segnale[0], 20);
  EXPECT_EQ(aspetto_segnale[1], 10);
  EXPECT_EQ(stop_treno_avanti, -1);

  // Inside a cab-signal zone the signal 600 m back shows yellow over yellow, outside yellow alone.
  struct Caso {
    bool zona;
    int16_t luce2;
  };
  for (const Caso c : {Caso{true, 30}, Caso{false, 10}}) {
    scenario.tratte_rs[0] = c.zona ? tipo_tratta_rs{0, 20000, 9} : tipo_tratta_rs{};
    mt_aspetto_segnale_linea(88, s2);
    EXPECT_EQ(aspetto_segnale[0], 30) << c.zona;
    EXPECT_EQ(aspetto_segnale[1], c.luce2) << c.zona;
    EXPECT_EQ(aspetto_segnale[2], 10) << c.zona;
    EXPECT_EQ(stop_treno_avanti, 0);
  }
  // With no train ahead the programmed aspect stays.
  treno_avanti_segnale = 0;
  mt_aspetto_segnale_linea(88, s2);
  EXPECT_EQ(aspetto_segnale[0], 40);
}

TEST_F(TrenoAvanti, PuntoOccupatoDalSegnaleDiProtezione) {
  // The train ahead at 3,400 m: the walk back finds the protection signal at 3,000 m.
  in_marcia(3400, 0, 0);
  in_marcia_treno_avanti = 0;
  distanza_avvio_treno_avanti = 1;  // it waits for the driven train
  VeicoloProva::metti(1000);
  passi(1);
  EXPECT_EQ(treno_avanti_segnale, 3300);
  passi(6);
  EXPECT_EQ(treno_avanti_segnale, 3000);
  // Once the position menu has removed it, there is none for the rest of the run.
  treno_avanti_disattivato = 1;
  passi(1);
  EXPECT_EQ(posizione_treno_avanti, 0);
  EXPECT_EQ(treno_avanti_segnale, 0);
}

TEST(PassoCatenaSegnali, Tabella) {
  struct Caso {
    int32_t stato, a, b, c, distanza;
    int32_t stato_dopo, a_dopo, b_dopo, c_dopo;
  };
  scenario.tratte_rs = {};  // outside any cab-signal zone
  const Caso casi[] = {
      {1, 4, 1, 1, 400, 2, 3, 3, 1},   {1, 4, 1, 1, 600, 3, 3, 1, 1},  {1, 4, 1, 1, 1300, 0, 3, 1, 1},
      {1, 2, 4, 1, 500, 2, 2, 3, 3},   {1, 2, 4, 0, 500, 2, 2, 3, 0},  {1, 2, 4, 1, 700, 4, 2, 3, 1},
      {2, 2, 4, 1, 300, 4, 2, 3, 1},   {2, 4, 1, 1, 300, 3, 3, 1, 1},  {3, 2, 4, 1, 300, 5, 2, 5, 1},
      {3, 4, 1, 1, 300, 6, 5, 1, 1},   {4, 2, 5, 7, 300, 7, 2, 5, 6},  {4, 5, 7, 1, 300, 8, 5, 6, 1},
      {1, 4, 1, 1, 40, 1, 4, 1, 1},    {0, 4, 1, 1, 300, 0, 4, 1, 1},  {5, 4, 1, 1, 300, 5, 4, 1, 1},
  };
  for (const auto& c : casi) {
    int32_t a = c.a, b = c.b, cc = c.c, stato = c.stato, q = 5000;
    passo_catena_segnali(a, b, cc, stato, q, 5000 - c.distanza);
    EXPECT_EQ(stato, c.stato_dopo) << c.stato << " " << c.a << c.b << c.c << " " << c.distanza;
    EXPECT_EQ(a * 100 + b * 10 + cc, c.a_dopo * 100 + c.b_dopo * 10 + c.c_dopo)
        << c.stato << " " << c.a << c.b << c.c << " " << c.distanza;
    const bool applicato = c.stato_dopo != c.stato || a != c.a || b != c.b || cc != c.c;
    EXPECT_EQ(q, applicato ? 5000 - c.distanza : 5000);
  }
}

}  // namespace
}  // namespace vardomix::prova_treno_avanti
