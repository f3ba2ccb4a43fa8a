// The run orchestrator: the three-frame cycle, the turnout zones, the standing look-ahead, the
// time stamps, the creep penalty at a stop and the competition distance.
#include <gtest/gtest.h>

#include "frame/stato_frame.h"
#include "scenario/stato_scenario.h"
#include "scenery/stations/stato_stations.h"
#include "scenery/track/stato_track.h"
#include "supervision/codici_oggetti.h"
#include "supervision/orchestratore.h"
#include "supervision/stato_supervision.h"
#include "tests/support/linea_prova.h"
#include "tests/support/veicolo_prova.h"
#include "vehicles/e444r/stato_e444r.h"
#include "view/stato_view.h"

namespace vardomix::prova_orchestratore {
namespace {

class Orchestratore : public ::testing::Test {
 protected:
  void SetUp() override { carica_linea_prova(); }
};

TEST_F(Orchestratore, CicloDiTreFotogrammi) {
  VeicoloProva::metti(3000);  // station 2 starts 500 m ahead
  velocita_ammessa = -1;
  struct Passo {
    int32_t fase;
    bool velocita;     // the speed supervision has run
    int32_t successiva, corrente;
  };
  const Passo passi[] = {{1, false, 0, 0}, {2, true, 2, 0}, {0, true, 2, 2}, {1, true, 2, 2}};
  for (const auto& p : passi) {
    mt_treno();
    EXPECT_EQ(contatore_fasi, p.fase);
    EXPECT_EQ(velocita_ammessa != -1, p.velocita) << p.fase;
    EXPECT_EQ(stazione_successiva, p.successiva) << p.fase;
    EXPECT_EQ(stazione_corrente, p.corrente) << p.fase;
  }
  // A counter left out of its range starts the cycle again.
  contatore_fasi = 7;
  mt_treno();
  EXPECT_EQ(contatore_fasi, 1);
}

TEST_F(Orchestratore, ZoneDegliScambi) {
  tipo_stazione& st = stazione_prova(2);
  stazione_corrente = 2;
  bivi[0].posizione = 3500;
  bivi[0].direzione = 1;
  bivi[0].curvatura = 0;
  VeicoloProva::metti(3560);  // the tail at 3,410 m

  // Four zones due: junction, the station's start, the turnouts before it and (double track)
  // those at its start; only the first three are recorded.
  st.codice_scambi = 1;
  st.scambi_esterni = 1;
  mt_treno_scambi();
  EXPECT_EQ(zone_scambi[0].inizio, 3480);
  EXPECT_EQ(zone_scambi[0].fine, 3500);
  EXPECT_EQ(zone_scambi[1].inizio, 3500);
  EXPECT_EQ(zone_scambi[1].fine, 3520);
  EXPECT_EQ(zone_scambi[2].inizio, 3300);
  EXPECT_EQ(zone_scambi[2].fine, 3320);

  // No turnout flags: only the junction remains.
  st.codice_scambi = 0;
  st.scambi_esterni = 0;
  mt_treno_scambi();
  EXPECT_EQ(zone_scambi[0].inizio, 3480);
  EXPECT_EQ(zone_scambi[1].inizio, 0);

  // A change from double to single track: a zone of 40 m, 40 m before the change.
  bivi[0].posizione = 0;
  binari_prima_dopo = {1, 2};
  posizione_cambio_binari = 3500;
  lunghezza_cambio_binari = 2;
  mt_treno_scambi();
  EXPECT_EQ(zone_scambi[0].inizio, 3460);
  EXPECT_EQ(zone_scambi[0].fine, 3500);
  EXPECT_EQ(zone_scambi[1].inizio, 0);
}

TEST_F(Orchestratore, AutorizzazioneATrenoFermo) {
  const int32_t s = linea_prova::sezione_protezione;  // the signal at 3,000 m
  const int32_t slot_dettagli = aggiungi_oggetto(s, oggetto_dettagli_segnale);
  struct Caso {
    int16_t parola;    // word 2 of the signal's features
    uint8_t temporizzazione;  // the signal's timing code
    double velocita;
    int32_t atteso;
  };
  const Caso casi[] = {
      {120, 0, 0, 1},     {-120, 0, 0, 1}, {480, 0, 0, 1}, {60, 0, 0, 0},
      {120, 0, 0.0001, 0},  // only a train at exactly 0 looks ahead
      {120, 150, 0, 0},     // a signal held at stop by its timing gives nothing
  };
  int32_t slot_segnale = 0;
  for (int32_t k = 0; k < numero_oggetti_tratto; ++k)
    if (segmenti_linea[static_cast<size_t>(s)].oggetti[static_cast<size_t>(k)].codice == oggetto_segnale_linea) slot_segnale = k;
  for (const auto& c : casi) {
    segmenti_linea[static_cast<size_t>(s)].oggetti[static_cast<size_t>(slot_dettagli)].parametri[2] = c.parola;
    segmenti_linea[static_cast<size_t>(s)].oggetti[static_cast<size_t>(slot_segnale)].valore = c.temporizzazione;
    autorizzazione_ricevuta = 0;
    VeicoloProva::metti(2900, c.velocita);
    mt_avvio_avanzamento();
    EXPECT_EQ(autorizzazione_ricevuta, c.atteso) << c.parola << " " << int(c.temporizzazione) << " " << c.velocita;
  }
}

TEST_F(Orchestratore, MarcheTemporali) {
  stazione_corrente = 2;
  const double nessuna = 1000000;
  struct Passo {
    double posizione;
    bool avvistamento, avvicinamento;  // stamps of the signal at 3,000 m
    bool ingresso, centro;              // stamps of station 2 (3,500…3,900, centro 3,700)
  };
  const Passo passi[] = {
      {2270, false, false, false, false}, {2280, true, false, false, false},  // 14 sections ahead
      {2720, true, false, false, false},  {2730, true, true, false, false},   // 5 sections ahead
      {3020, true, true, false, false},   {3030, false, false, false, false}, // passed
      {3510, false, false, true, false},  {3710, false, false, true, true},
      {3930, false, false, false, false},                                     // 25 m past the end
  };
  for (const auto& p : passi) {
    VeicoloProva::metti(p.posizione);
    ora_simulata += 1;
    temporizzazioni();
    EXPECT_EQ(ora_avvistamento_segnale != nessuna, p.avvistamento) << p.posizione;
    EXPECT_EQ(ora_avvicinamento_segnale != nessuna, p.avvicinamento) << p.posizione;
    EXPECT_EQ(ora_ingresso_stazione != nessuna, p.ingresso) << p.posizione;
    EXPECT_EQ(ora_centro_stazione != nessuna, p.centro) << p.posizione;
  }
  // A stamp keeps the time it was first set.
  VeicoloProva::metti(2280);
  temporizzazioni();
  const double prima = ora_avvistamento_segnale;
  ora_simulata += 10;
  temporizzazioni();
  EXPECT_EQ(ora_avvistamento_segnale, prima);
}

TEST_F(Orchestratore, PenalitaPerMovimentoAllaFermata) {
  struct Caso {
    int32_t servizio;
    int32_t arrivo;
    double attesa;
  };
  // Creeping 0.5 m at 0.1 m/s: 200 points once, then 1 point for each further 0.1 m.
  const Caso casi[] = {{2, 0, 204}, {2, 1, 0}, {1, 0, 0}};
  for (const auto& c : casi) {
    carica_linea_prova();
    servizio_viaggiatori = c.servizio;
    stazione_prova(1).lato_porte = 5;  // no doors expected: no waiting penalty
    VeicoloProva treno;
    VeicoloProva::metti(475, 5);
    ASSERT_TRUE(treno.fino_a(5, 575));  // station 1's stopping point
    treno.sosta(0.6);
    ASSERT_EQ(fermata_effettuata, 1);
    ASSERT_EQ(partenza_libera, 0);
    ASSERT_EQ(penalita_servizio, 0);
    arrivo_registrato = c.arrivo;
    treno.marcia(0.1, 5);
    EXPECT_NEAR(penalita_servizio, c.attesa, 1.0) << c.servizio << " " << c.arrivo;
    EXPECT_EQ(movimento_in_stazione, 1);
  }
}

TEST_F(Orchestratore, DistanzaDiGara) {
  gara_attiva = -1;
  tensione_batterie = 24;  // the cab signalling keeps its power
  VeicoloProva::metti(1000, 10);
  VeicoloProva treno;
  rs_attiva = 1;
  treno.marcia(10, 2);
  rs_attiva = 0;
  treno.marcia(10, 2);
  EXPECT_NEAR(distanza_gara_con_rs, 20, 1e-6);
}

}  // namespace
}  // namespace vardomix::prova_orchestratore
