// Signal aspects: the judgements on lamp digits, the timing codes of line and departure
// signals, the dwarf signals and the brake test.
#include <gtest/gtest.h>

#include <cmath>

#include "frame/form2.h"
#include "frame/stato_frame.h"
#include "scenario/stato_scenario.h"
#include "scenery/stations/stato_stations.h"
#include "supervision/aspetti_segnali.h"
#include "supervision/codici_oggetti.h"
#include "supervision/ricerca_oggetti.h"
#include "supervision/stato_supervision.h"
#include "tests/support/linea_prova.h"
#include "tests/support/veicolo_prova.h"
#include "vehicles/e444r/stato_e444r.h"

namespace vardomix::prova_aspetti_segnali {
namespace {

class AspettiSegnali : public ::testing::Test {
 protected:
  void SetUp() override { carica_linea_prova(); }
};

TEST_F(AspettiSegnali, VelocitaDiDeviata) {
  struct Caso {
    int a, b, c;
    int velocita, bandiera;  // expected; −1 = untouched
  };
  const Caso casi[] = {
      {2, 5, 7, 100, -1}, {5, 7, 0, 100, -1}, {3, 1, 0, 30, 1}, {2, 3, 1, 30, 1}, {3, 4, 0, 30, -1},
      {2, 3, 4, 30, -1},  {5, 6, 0, 60, -1},  {2, 5, 6, 60, -1}, {4, 1, 1, -1, -1}, {2, 1, 1, -1, -1},
  };
  for (const auto& c : casi) {
    appoggio_intero_6 = appoggio_intero_7 = -1;
    velocita_segnale(c.a, c.b, c.c);
    EXPECT_EQ(appoggio_intero_6, c.velocita) << c.a << c.b << c.c;
    EXPECT_EQ(appoggio_intero_7, c.bandiera) << c.a << c.b << c.c;
  }
}

TEST_F(AspettiSegnali, ViaLiberaPerTransito) {
  struct Caso {
    int a, b, c;
    bool atteso;
  };
  const Caso casi[] = {
      {0, 0, 0, true}, {2, 3, 4, true}, {4, 1, 1, true},  {2, 4, 1, true},  {3, 4, 0, true},
      {6, 0, 0, true}, {3, 3, 0, false}, {2, 1, 1, false}, {3, 0, 0, false}, {2, 3, 3, false},
  };
  for (const auto& c : casi) EXPECT_EQ(segnale_via_libera_per_transito(c.a, c.b, c.c), c.atteso) << c.a << c.b << c.c;
}

TEST_F(AspettiSegnali, SegnaleDiLineaTemporizzato) {
  const int32_t s = linea_prova::sezione_protezione;  // words 40, 10, 10: green over dark
  VeicoloProva::metti(1000);  // far from the signal: no closure, no 30 km/h rule
  const double nessuna = 1000000;
  struct Caso {
    uint8_t codice;
    double eta_avvistamento, eta_avvicinamento;  // s since the stamp; nessuna = none
    bool programmato;
  };
  const Caso casi[] = {
      {0, nessuna, nessuna, true},
      {99, nessuna, nessuna, true},
      {150, 353, nessuna, false},  // 50^1.5 = 353.6 s after the 14-section stamp
      {150, 354, nessuna, true},
      {150, nessuna, 59, false},   // or 60 s after the 5-section stamp
      {150, nessuna, 61, true},
      {100, 1, nessuna, true},
      {210, nessuna, 31, false},   // 10^1.5 = 31.6 s after the 5-section stamp
      {210, nessuna, 32, true},
      {210, 151, nessuna, false},  // or 31.6 + 120 s after the 14-section stamp
      {210, 152, nessuna, true},
  };
  int32_t slot = 0;
  ASSERT_TRUE(cerca_oggetto_tratto(s, oggetto_segnale_linea, slot));
  for (const auto& c : casi) {
    segmenti_linea[static_cast<size_t>(s)].oggetti[static_cast<size_t>(slot)].valore = c.codice;
    ora_avvistamento_segnale = c.eta_avvistamento == nessuna ? nessuna : ora_simulata - c.eta_avvistamento;
    ora_avvicinamento_segnale = c.eta_avvicinamento == nessuna ? nessuna : ora_simulata - c.eta_avvicinamento;
    mt_aspetto_segnale_linea(s, slot);
    if (c.programmato) {
      EXPECT_EQ(aspetto_segnale, (std::array<int16_t, 4>{40, 10, 10, 1})) << int(c.codice);
    } else {
      EXPECT_EQ(aspetto_segnale, (std::array<int16_t, 4>{20, 10, 10, 0})) << int(c.codice);
    }
  }
}

TEST_F(AspettiSegnali, ArrestoConservaIlSecondoSegnale) {
  // Governing yellow over a second green; lamps 2 and 3 below 10 are kept as they are.
  const int32_t slot = aggiungi_oggetto(80, oggetto_segnale_linea, 34, 5, 13, 6, 150);
  VeicoloProva::metti(1000);
  mt_aspetto_segnale_linea(80, slot);
  EXPECT_EQ(aspetto_segnale, (std::array<int16_t, 4>{24, 5, 13, 0}));
}

// Drives the train from 3,400 m into station 2 and stops it at the stopping point; returns the
// simulated time of the registered stop.
double ferma_alla_stazione_2(VeicoloProva& treno) {
  VeicoloProva::metti(3400, 10);
  EXPECT_TRUE(treno.fino_a(10, linea_prova::punto_fermata_2));
  EXPECT_TRUE(treno.sosta(0.6));
  EXPECT_EQ(fermata_effettuata, 1);
  return ora_fermata;
}

// Stands until the departure signals are assigned (the 3 s delay starts); the time then.
double attendi_assegnazione(VeicoloProva& treno, double massimo) {
  const double inizio = ora_simulata;
  while (!Form2.Timer_ritardo_marmotta_segnale.Enabled() && ora_simulata - inizio < massimo) treno.fotogramma(0);
  return ora_simulata;
}

TEST_F(AspettiSegnali, PartenzaCodice20DopoLaFermata) {
  struct Caso {
    int32_t orario;  // s since midnight
    double atteso;   // s after the registered stop at which the signals are assigned
  };
  const double ritardo = std::pow(20.0, 1.5);  // 89.44 s
  const Caso casi[] = {{7 * 3600 + 50 * 60, ritardo},  // scheduled long before: the delay counts
                       {0, 0}};                        // filled below: scheduled 200 s after the stop
  for (size_t i = 0; i < 2; ++i) {
    carica_linea_prova();
    tipo_stazione& st = stazione_prova(2);
    st.tempo_partenza = 20;
    VeicoloProva treno(0.05);
    double orario = casi[i].orario;
    double atteso = casi[i].atteso;
    if (i == 1) {
      // The stop will fall at about 08:00:37; schedule the departure 200 s after that.
      orario = 8 * 3600 + 37 + 200;
    }
    st.orario = static_cast<int32_t>(orario);
    const double fermata = ferma_alla_stazione_2(treno);
    if (i == 1) atteso = orario - fermata;
    EXPECT_EQ(partenza_libera, 0);
    EXPECT_EQ(luce_partenza(2, 1), 2);  // held at stop

    const double assegnazione = attendi_assegnazione(treno, 400);
    EXPECT_GT(assegnazione - fermata, atteso - 0.06) << i;
    EXPECT_LE(assegnazione - fermata, atteso + 1.06) << i;
    // The first assignment only starts the 3 s delay.
    EXPECT_EQ(luce_partenza(2, 1), 2);
    treno.sosta(2.9);
    EXPECT_EQ(luce_partenza(2, 1), 2);
    treno.sosta(0.2);
    EXPECT_EQ(luce_partenza(2, 1), 4) << i;
    EXPECT_EQ(segnale_partenza_assegnato, 1);
    EXPECT_FALSE(treno.corsa_terminata());
  }
}

TEST_F(AspettiSegnali, PartenzaCodice1AlMinutoPieno) {
  struct Caso {
    int32_t orario;
    double da, a;  // the assignment falls within [da, a) s since midnight
  };
  // The clock's seconds are the simulated time rounded: 08:00:59.5 already shows 08:01:00.
  const Caso casi[] = {
      {8 * 3600 + 15 * 60, 8 * 3600 + 15 * 60, 8 * 3600 + 15 * 60 + 4},  // train waiting: at 08:15:00–03
      {8 * 3600 + 20, 8 * 3600 + 59.5, 8 * 3600 + 64},                   // train late: the next full minute
  };
  for (const auto& c : casi) {
    carica_linea_prova();
    stazione_prova(2).tempo_partenza = 1;
    stazione_prova(2).orario = c.orario;
    VeicoloProva treno(0.25);
    ferma_alla_stazione_2(treno);
    const double assegnazione = attendi_assegnazione(treno, 1200);
    EXPECT_GE(assegnazione, c.da);
    EXPECT_LT(assegnazione, c.a);
    EXPECT_EQ(assegnazione_partenza_eseguita, 1);
  }
}

TEST_F(AspettiSegnali, PartenzaTemporizzataDallIngresso) {
  // The 3 s delay has already run out: an assignment shows at once.
  struct Caso {
    uint8_t codice;
    uint8_t chiusura_esclusa;
    double eta_ingresso, eta_centro;  // s since the train passed the start and the centre
    bool aperto;
  };
  const double mai = -1;  // stamp none
  const Caso casi[] = {
      {0, 0, mai, mai, true},
      {110, 0, 31, mai, false},   // 10^1.5 = 31.6 s after entering
      {110, 0, 32, mai, true},
      {210, 0, mai, 31, false},   // 10^1.5 s after the centre …
      {210, 0, mai, 32, true},
      {210, 0, 1153, mai, false}, // … or 110^1.5 = 1153.8 s after entering
      {210, 0, 1154, mai, true},
      {50, 0, 3600, 3600, false}, // held until the scheduled time
      {50, 1, 3600, 3600, true},  // unless the station never closes its signal
  };
  for (const auto& c : casi) {
    carica_linea_prova();
    tipo_stazione& st = stazione_prova(2);
    st.tempo_partenza = c.codice;
    st.chiusura_esclusa = c.chiusura_esclusa;
    stazione_corrente = 2;
    ritardo_marmotta_scaduto = 1;
    VeicoloProva::metti(3700);
    ora_ingresso_stazione = c.eta_ingresso == mai ? 1000000 : ora_simulata - c.eta_ingresso;
    ora_centro_stazione = c.eta_centro == mai ? 1000000 : ora_simulata - c.eta_centro;
    partenza_libera = 0;
    mt_aspetto_segnale_partenza();
    EXPECT_EQ(luce_partenza(2, 1), c.aperto ? 4 : 2) << int(c.codice) << " " << c.eta_ingresso << " " << c.eta_centro;
    EXPECT_EQ(segnale_partenza_assegnato, c.aperto ? 1 : 0);
    if (!c.aperto) {
      EXPECT_EQ(partenza_libera, 0);
      EXPECT_GE(tempo_sosta, 2);
    }
    if (c.aperto && c.codice >= 100) {
      EXPECT_EQ(partenza_libera, 1);  // no stop was registered: the train may run through
    }
  }
}

TEST_F(AspettiSegnali, MarmottaDiLinea) {
  // Dwarf at 2,000 m showing 3 and 3 once the train is within 50 m.
  const int32_t slot = aggiungi_oggetto(40, oggetto_marmotta_linea, 3, 3, 0, 0, 50);
  struct Passo {
    double posizione;
    int32_t luce1;
    int32_t aperta;
  };
  const Passo passi[] = {{1900, 1, 0}, {1951, 3, 1}, {1940, 3, 1} /* latched */, {2004, 3, 1}, {2006, 3, 0}};
  marmotte_attive = 1;
  VeicoloProva treno;  // records the end of the run, if any
  for (const auto& p : passi) {
    VeicoloProva::metti(p.posizione);
    mt_aspetto_marmotta_linea(40, slot);
    EXPECT_EQ(aspetto_marmotta_linea_1, p.luce1) << p.posizione;
    EXPECT_EQ(marmotta_linea_aperta, p.aperta) << p.posizione;
  }
  EXPECT_FALSE(treno.corsa_terminata());

  // Held at stop (byte 100): passing it ends the run with text 76, through the orchestrator.
  segmenti_linea[40].oggetti[static_cast<size_t>(slot)].valore = 100;
  VeicoloProva::metti(1990, 5);
  treno.marcia(5, 4);
  EXPECT_EQ(treno.testo_fine_corsa(), 76);
  EXPECT_GT(posizione_treno, 2005);
  EXPECT_LT(posizione_treno, 2005.6);
}

TEST_F(AspettiSegnali, MarmotteDellaStazione) {
  tipo_stazione& st = stazione_prova(2);
  st.marmotta = 110;  // opens 10^1.5 = 31.6 s after entering the station
  st.binari[2][6] = 3;
  stazione_corrente = 2;
  VeicoloProva::metti(3700);
  aspetti_marmotte_stazione[2] = 1;
  ora_ingresso_stazione = ora_simulata - 31;
  partenza_libera = 1;
  mt_aspetto_marmotta_stazione();
  EXPECT_EQ(aspetti_marmotte_stazione[2], 1);
  EXPECT_EQ(partenza_libera, 0);  // held while the dwarf is closed
  EXPECT_GT(tempo_sosta, 0);
  ora_ingresso_stazione = ora_simulata - 32;
  mt_aspetto_marmotta_stazione();
  EXPECT_EQ(aspetti_marmotte_stazione[2], 3);

  // Passing the station's own dwarf at stop ends the run with text 76.
  marmotte_attive = 1;
  aspetti_marmotte_stazione[2] = 1;
  ora_ingresso_stazione = 1000000;
  VeicoloProva treno;
  VeicoloProva::metti(st.fine - 30);
  mt_aspetto_marmotta_stazione();
  EXPECT_EQ(treno.testo_fine_corsa(), 76);
}

TEST_F(AspettiSegnali, ProvaFreno) {
  passo_tempo = 0.5;
  stato_prova_freno = 1;
  attesa_prova_freno = 5;
  partenza_libera = 1;
  struct Passo {
    double condotta, forza;  // bar, N during the step
    double secondi;
    int32_t stato;           // state after the step
  };
  const Passo passi[] = {
      {5.0, 0, 5.0, 1},     // waiting: the timer must exceed 5 s
      {5.0, 0, 0.5, 2},
      {4.9, 0, 2.0, 2},     // pipe not charged
      {5.0, 4000, 1.0, 2},  // brakes not released
      {5.0, 0, 0.5, 3},
      {4.0, 50000, 6.0, 3},  // brake applied: 6 s counted
      {4.5, 50000, 20.0, 3}, // pipe back above 4.3 bar: the count holds
      {4.0, 50000, 4.5, 4},  // 10.5 s in all
      {4.0, 6000, 10.0, 4},  // not released
      {5.0, 0, 5.0, 4},
      {5.0, 0, 0.5, 0},
  };
  for (const auto& p : passi) {
    pressione_condotta = p.condotta;
    forza_frenante = p.forza;
    for (int i = 0; i < std::lround(p.secondi / passo_tempo); ++i) mt_prova_freno();
    EXPECT_EQ(stato_prova_freno, p.stato) << p.condotta << " " << p.forza << " " << p.secondi;
    EXPECT_EQ(partenza_libera, 0);  // held throughout
  }
  EXPECT_EQ(prova_freno_eseguita, 1);
  EXPECT_GT(tempo_sosta, 0.1);
  EXPECT_NE(tempo_sosta, 2.0);  // a fresh dwell, not the hold
}

}  // namespace
}  // namespace vardomix::prova_aspetti_segnali
