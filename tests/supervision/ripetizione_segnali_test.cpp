// Cab signalling: the code the line transmits with its carry-back over the block sections, the
// 2 s settling of the code in force, the acknowledgement and the brake intervention with its
// re-arming, the pre-acknowledgement, the battery and the code-speed supervision.
#include <gtest/gtest.h>

#include "frame/form2.h"
#include "frame/stato_frame.h"
#include "scenario/stato_scenario.h"
#include "supervision/codici_oggetti.h"
#include "supervision/ricerca_oggetti.h"
#include "supervision/ripetizione_segnali.h"
#include "supervision/stato_supervision.h"
#include "tests/support/linea_prova.h"
#include "tests/support/veicolo_prova.h"
#include "vehicles/e444r/stato_e444r.h"

namespace vardomix::prova_ripetizione_segnali {
namespace {

// The fixture line with one full cab-signal zone, the E.444R's nine codes and the equipment on.
class RipetizioneSegnali : public ::testing::Test {
 protected:
  void SetUp() override {
    carica_linea_prova();
    scenario.tratte_rs[0] = {0, 20000, 9};
    scenario.condizioni_iniziali.parametro_rs = 2200;
    scenario.condizioni_iniziali.stato_rs = 1;
    codici_rs_mezzo = 9;
    tensione_batterie = 24;
    rs_attiva = 1;
    Form2.Timer_ritardo_ac_frenatura.Enabled(false);
  }
  void TearDown() override { Form2.Timer_ritardo_ac_frenatura.Enabled(false); }

  // An empty line: no signals at all.
  static void linea_vuota() {
    togli_oggetti(linea_prova::sezione_partenza_1, oggetto_segnale_partenza);
    togli_oggetti(linea_prova::sezione_partenza_2, oggetto_segnale_partenza);
    togli_oggetti(linea_prova::sezione_protezione, oggetto_segnale_linea);
  }

  static int32_t codice_linea_a(double posizione) {
    VeicoloProva::metti(posizione);
    aggiorna_ripetizione_segnali();
    return codice_rs_linea;
  }
};

// One frame of the scripted vehicle followed by what the vehicle's lamp painter does.
bool fotogramma_con_spie(VeicoloProva& treno, double v) {
  const bool ok = treno.fotogramma(v);
  if (codice_rs_visualizzato != codice_rs) {
    posizione_cambio_codice_rs = posizione_treno;
    codice_rs_limite = codice_rs_visualizzato;
  }
  codice_rs_visualizzato = codice_rs;
  return ok;
}

bool attendi(VeicoloProva& treno, double secondi) {
  const int n = static_cast<int>(secondi / treno.passo() + 0.5);
  for (int i = 0; i < n; ++i)
    if (!fotogramma_con_spie(treno, 0)) return false;
  return true;
}

TEST_F(RipetizioneSegnali, CodiceRiportatoDalSegnaleRosso) {
  linea_vuota();
  // A red signal with lamp 2 dark at 10,000 m, block length 2,200 m.
  aggiungi_oggetto(200, oggetto_segnale_linea, 20, 10, 10, 6);
  struct Caso {
    double distanza;
    int32_t atteso;
  };
  const Caso casi[] = {{1300, 75}, {2000, 180}, {3000, 270}, {5000, 280}, {8000, 290}};
  for (const auto& c : casi) EXPECT_EQ(codice_linea_a(10000 - c.distanza), c.atteso) << c.distanza;

  // Red over yellow gives 120; green gives 290.
  oggetto_tratto(200, 0).parametri[2] = 30;
  EXPECT_EQ(codice_linea_a(8700), 120);
  oggetto_tratto(200, 0).parametri = {0, 40, 10, 10, 6};
  EXPECT_EQ(codice_linea_a(8700), 290);
}

TEST_F(RipetizioneSegnali, ZoneEMezzoAQuattroCodici) {
  linea_vuota();
  aggiungi_oggetto(200, oggetto_segnale_linea, 20, 10, 10, 6);
  // A four-code zone looks 4,200 m ahead and gives at most 270.
  scenario.tratte_rs[0].codice = 4;
  EXPECT_EQ(codice_linea_a(5000), 270);
  EXPECT_EQ(codice_linea_a(8700), 75);
  // A vehicle with four codes treats a full zone the same way.
  scenario.tratte_rs[0].codice = 9;
  codici_rs_mezzo = 0;
  EXPECT_EQ(codice_linea_a(5000), 270);
  // Outside every zone there is no code.
  scenario.tratte_rs[0] = {0, 4000, 9};
  codici_rs_mezzo = 9;
  EXPECT_EQ(codice_linea_a(5000), 0);
  // The end of the zone ahead is a 180 point; a change to the next zone a 270 point.
  EXPECT_EQ(codice_linea_a(3000), 180);
  scenario.tratte_rs[1] = {4000, 20000, 9};
  EXPECT_EQ(codice_linea_a(3000), 270);
}

TEST_F(RipetizioneSegnali, PuntiDellaLinea) {
  // The fixture line: the green protection signal at 3,000 m and the stations' signals.
  struct Caso {
    const char* caso;
    uint8_t codice;
    int16_t w1, w3;
    int32_t atteso;
  };
  const Caso casi[] = {
      {"imposed code", oggetto_codice_rs_imposto, 120, 0, 120},
      {"restriction start", oggetto_inizio_rallentamento, 60, 0, 180},
      {"end of a restriction below 110", oggetto_fine_rallentamento, 100, 0, 180},
      {"end of a restriction from 110", oggetto_fine_rallentamento, 110, 0, 290},
  };
  for (const auto& c : casi) {
    const int32_t slot = aggiungi_oggetto(30, c.codice, c.w1, 0, c.w3);
    EXPECT_EQ(codice_linea_a(1000), c.atteso) << c.caso;
    oggetto_tratto(30, slot) = {};
  }
  // The point occupied by a train ahead counts once a point lies before it.
  treno_avanti_segnale = 2000;
  EXPECT_EQ(codice_linea_a(1000), 290);
  aggiungi_oggetto(30, oggetto_segnale_linea, 40, 10, 10, 6);
  EXPECT_EQ(codice_linea_a(1000), 75);
}

TEST_F(RipetizioneSegnali, SoppressioniDelCodice) {
  VeicoloProva::metti(1000);
  // A junction that suppresses the code, with no signal ahead of it.
  const int32_t slot = aggiungi_oggetto(22, oggetto_bivio, 1, 0, 0, 0);
  EXPECT_EQ(codice_linea_a(1000), 0);
  oggetto_tratto(22, slot) = {};
  EXPECT_EQ(codice_linea_a(1000), 290);

  // Object 13 under the train keeps the code at 0 for 15 s after the train left it.
  aggiungi_oggetto(20, oggetto_soppressione_rs);
  EXPECT_EQ(codice_linea_a(1000), 0);
  EXPECT_DOUBLE_EQ(fine_soppressione_rs, ora_simulata + 15);
  ora_simulata += 14;
  EXPECT_EQ(codice_linea_a(1100), 0);
  ora_simulata += 1.5;
  EXPECT_EQ(codice_linea_a(1100), 290);
  EXPECT_EQ(fine_soppressione_rs, 0);

  // A signal passed at danger, or the train creeping past its departure station.
  segnale_superato_chiuso = 1;
  EXPECT_EQ(codice_linea_a(1100), 0);
  segnale_superato_chiuso = 0;
  tolleranza_partenza = 100;
  EXPECT_EQ(codice_linea_a(1100), 0);
}

TEST(ProgressioneCodici, UnPasso) {
  const int32_t casi[][2] = {{0, 120}, {75, 180}, {120, 180}, {180, 270}, {270, 280}, {280, 290}, {290, 290}, {-2, -2}, {100, 100}};
  for (const auto& c : casi) {
    int32_t codice = c[0];
    avanza_codice_rs(codice);
    EXPECT_EQ(codice, c[1]) << c[0];
  }
}

TEST_F(RipetizioneSegnali, FineTrattaEZonaAlTreno) {
  scenario.tratte_rs[0] = {1000, 5000, 4};
  scenario.tratte_rs[1] = {5000, 9000, 9};
  scenario.tratte_rs[2] = {9500, 12000, 9};
  EXPECT_EQ(fine_tratta_rs(5000), 2);
  EXPECT_EQ(fine_tratta_rs(9000), 1);
  EXPECT_EQ(fine_tratta_rs(12000), 1);
  EXPECT_EQ(fine_tratta_rs(4950), 0);
  EXPECT_EQ(fine_tratta_rs(0), 0);  // the unused records are no zones
  togli_oggetti(linea_prova::sezione_protezione, oggetto_segnale_linea);
  VeicoloProva::metti(4999);
  EXPECT_EQ(codice_tratta_rs(), 4);
  VeicoloProva::metti(5000);
  EXPECT_EQ(codice_tratta_rs(), 9);
  VeicoloProva::metti(9200);
  EXPECT_EQ(codice_tratta_rs(), 0);
  // Near a line signal the zones are taken 30 m earlier.
  aggiungi_oggetto(100, oggetto_segnale_linea, 40, 10, 10, 6);
  VeicoloProva::metti(4975);
  EXPECT_EQ(codice_tratta_rs(), 9);
}

// The code in force, the acknowledgement and the brake on the test clock. An imposed code
// 500 m ahead of the standing train sets the line code.
class RiconoscimentoRs : public RipetizioneSegnali {
 protected:
  void SetUp() override {
    RipetizioneSegnali::SetUp();
    slot_ = aggiungi_oggetto(30, oggetto_codice_rs_imposto, 270);
    VeicoloProva::metti(1000);
  }
  // The line transmits `da` and the desk shows it, quiet.
  void in_vigore(int16_t da) {
    imponi(da);
    aggiorna_ripetizione_segnali();
    codice_rs = codice_rs_visualizzato = da;
    ora_cambio_codice_rs = 0;
    allarme_rs = 0;
    rs_spia_riconoscimento = 0;
  }
  void imponi(int16_t codice) { oggetto_tratto(30, slot_).parametri[1] = codice; }

  int32_t slot_ = 0;
};

TEST_F(RiconoscimentoRs, IlCodiceCambiaDopoDueSecondi) {
  in_vigore(270);
  VeicoloProva treno;
  imponi(180);
  ASSERT_TRUE(attendi(treno, 1.8));
  EXPECT_EQ(codice_rs_linea, 180);
  EXPECT_EQ(codice_rs, 270);
  EXPECT_EQ(allarme_rs, 0);
  ASSERT_TRUE(attendi(treno, 0.5));
  EXPECT_EQ(codice_rs, 180);
  EXPECT_EQ(allarme_rs, 2);
  EXPECT_EQ(rs_spia_riconoscimento, 1);
}

TEST_F(RiconoscimentoRs, UnRitornoEntroDueSecondiNonDaAllarme) {
  in_vigore(270);
  VeicoloProva treno;
  imponi(180);
  ASSERT_TRUE(attendi(treno, 1.2));
  imponi(270);
  ASSERT_TRUE(attendi(treno, 1.2));
  // A second short change is measured from its own start.
  imponi(180);
  ASSERT_TRUE(attendi(treno, 1.5));
  imponi(270);
  ASSERT_TRUE(attendi(treno, 4));
  EXPECT_EQ(codice_rs, 270);
  EXPECT_EQ(allarme_rs, 0);
  EXPECT_EQ(rs_frenatura, 0);
}

TEST_F(RiconoscimentoRs, RiconoscimentoMancatoFrena) {
  in_vigore(270);
  VeicoloProva treno;
  imponi(180);
  while (allarme_rs != 2) ASSERT_TRUE(fotogramma_con_spie(treno, 0));
  const double richiesta = ora_richiesta_riconoscimento;
  ASSERT_TRUE(attendi(treno, 2.9));
  EXPECT_EQ(rs_frenatura, 0);
  ASSERT_TRUE(attendi(treno, 0.2));
  EXPECT_EQ(rs_frenatura, 1);
  EXPECT_EQ(rs_spia_riconoscimento, 0);
  // The acknowledgement comes too late; re-arming is refused until 60 s after the request.
  p_riconoscimento();
  EXPECT_EQ(allarme_rs, 2);
  p_riarmo_freno();
  EXPECT_EQ(rs_frenatura, 1);
  while (ora_simulata < richiesta + 59.9) ASSERT_TRUE(fotogramma_con_spie(treno, 0));
  EXPECT_EQ(rs_frenatura, 1);
  ASSERT_TRUE(attendi(treno, 0.2));
  EXPECT_EQ(rs_frenatura, 2);
  EXPECT_EQ(rs_spia_riarmo_freno, 1);
  EXPECT_EQ(allarme_rs, 0);
  p_riarmo_freno();
  EXPECT_EQ(rs_frenatura, 0);
  EXPECT_EQ(rs_spia_riarmo_freno, 0);
}

TEST_F(RiconoscimentoRs, RiconoscimentoInTempo) {
  in_vigore(270);
  VeicoloProva treno;
  imponi(180);
  while (allarme_rs != 2) ASSERT_TRUE(fotogramma_con_spie(treno, 0));
  ASSERT_TRUE(attendi(treno, 2.5));
  p_riconoscimento();
  EXPECT_EQ(allarme_rs, 0);
  EXPECT_EQ(rs_spia_riconoscimento, 0);
  ASSERT_TRUE(attendi(treno, 5));
  EXPECT_EQ(rs_frenatura, 0);
}

TEST_F(RiconoscimentoRs, CaduteCheSaltanoCodiciFrenanoComunque) {
  struct Caso {
    int16_t da, a;
    bool frena;  // brakes 1.2 s after the change although acknowledged at once
  };
  const Caso casi[] = {{290, 75, true}, {290, 180, true}, {120, 75, true}, {180, 75, false}, {270, 180, false}};
  for (const auto& c : casi) {
    in_vigore(c.da);
    rs_frenatura = 0;
    Form2.Timer_ritardo_ac_frenatura.Enabled(false);
    VeicoloProva treno;
    imponi(c.a);
    while (codice_rs != c.a) ASSERT_TRUE(fotogramma_con_spie(treno, 0));
    p_riconoscimento();
    ASSERT_TRUE(attendi(treno, 1.0));
    EXPECT_EQ(rs_frenatura, 0) << c.da << " -> " << c.a;
    ASSERT_TRUE(attendi(treno, 0.4));
    EXPECT_EQ(rs_frenatura, c.frena ? 1 : 0) << c.da << " -> " << c.a;
  }
}

TEST_F(RiconoscimentoRs, CadutaAZeroPrericonosciuta) {
  in_vigore(120);
  VeicoloProva treno;
  // Code 120 asks for the pre-acknowledgement: its lamp comes 4 s later.
  ASSERT_TRUE(attendi(treno, 3.8));
  EXPECT_EQ(rs_spia_prericonoscimento, 0);
  ASSERT_TRUE(attendi(treno, 0.6));
  EXPECT_EQ(rs_spia_prericonoscimento, 1);
  p_prericonoscimento();
  EXPECT_EQ(rs_spia_prericonoscimento, 0);
  // The drop to no code is then accepted with the short tone.
  imponi(0);
  while (codice_rs != 0) ASSERT_TRUE(fotogramma_con_spie(treno, 0));
  EXPECT_EQ(allarme_rs, 1);
  EXPECT_EQ(rs_spia_riconoscimento, 0);
  ASSERT_TRUE(attendi(treno, 2));
  EXPECT_EQ(rs_frenatura, 0);
  EXPECT_EQ(allarme_rs, 0);
}

TEST_F(RiconoscimentoRs, CadutaAZeroSenzaPrericonoscimentoFrena) {
  in_vigore(120);
  VeicoloProva treno;
  imponi(0);
  while (codice_rs != 0) ASSERT_TRUE(fotogramma_con_spie(treno, 0));
  p_riconoscimento();
  ASSERT_TRUE(attendi(treno, 1.3));
  EXPECT_EQ(rs_frenatura, 1);
}

TEST_F(RiconoscimentoRs, PrericonoscimentoNonSeguitoFrena) {
  in_vigore(290);
  VeicoloProva treno;
  rs_spia_prericonoscimento = 1;
  p_prericonoscimento();
  ASSERT_TRUE(attendi(treno, 11.9));
  EXPECT_EQ(rs_frenatura, 0);
  ASSERT_TRUE(attendi(treno, 0.2));
  EXPECT_EQ(rs_frenatura, 1);
  EXPECT_EQ(ora_prericonoscimento, 1000000);
}

TEST_F(RiconoscimentoRs, BatteriaScarica) {
  in_vigore(290);
  VeicoloProva treno;
  tensione_batterie = 13.9;
  ASSERT_TRUE(attendi(treno, 0.2));
  EXPECT_EQ(rs_attiva, 0);
  EXPECT_EQ(rs_frenatura, 1);
  EXPECT_EQ(allarme_rs, 0);
  // Between 14 and 16 V it stays off; above 16 V it powers up braking and asks to acknowledge.
  tensione_batterie = 15;
  ASSERT_TRUE(attendi(treno, 0.2));
  EXPECT_EQ(rs_attiva, 0);
  tensione_batterie = 24;
  ASSERT_TRUE(attendi(treno, 0.2));
  EXPECT_EQ(rs_attiva, 1);
  EXPECT_EQ(rs_frenatura, 1);
  EXPECT_EQ(allarme_rs, 2);
  ASSERT_TRUE(attendi(treno, 60.2));
  EXPECT_EQ(rs_frenatura, 2);
  p_riarmo_freno();
  EXPECT_EQ(rs_frenatura, 0);
  // With the selector off nothing powers up.
  tensione_batterie = 10;
  ASSERT_TRUE(attendi(treno, 0.2));
  scenario.condizioni_iniziali.stato_rs = 0;
  tensione_batterie = 24;
  ASSERT_TRUE(attendi(treno, 0.2));
  EXPECT_EQ(rs_attiva, 0);
}

TEST_F(RiconoscimentoRs, ReimpostazioneDopoIlPosizionamento) {
  in_vigore(290);
  imponi(120);
  rs_reimposta = -1;
  aggiorna_ripetizione_segnali();
  EXPECT_EQ(codice_rs, 120);
  EXPECT_EQ(rs_reimposta, 0);
  EXPECT_DOUBLE_EQ(ora_richiesta_prericonoscimento, ora_simulata - 4);
}

TEST_F(RipetizioneSegnali, VelocitaConsentitaDelCodice) {
  tetto_velocita_290 = 150 / 3.6;
  tetto_velocita_280 = 130 / 3.6;
  tetto_velocita_270 = 100 / 3.6;
  tetto_velocita_180 = 20;  // m/s
  passo_tempo = 0.1;
  // A more permissive code: the limit rises to the ceiling of 270 at 5 m/s per s, without
  // overspeed while it rises.
  codice_rs = 270;
  codice_rs_limite = 180;
  velocita_limite_rs = 20;
  velocita_treno = 20.4;
  aggiorna_velocita_consentita_rs();
  EXPECT_NEAR(velocita_limite_rs, 20.5, 1e-9);
  EXPECT_EQ(rs_sovravelocita, 0);
  for (int i = 0; i < 20; ++i) aggiorna_velocita_consentita_rs();
  EXPECT_NEAR(velocita_limite_rs, 100 / 3.6, 1e-9);
  EXPECT_EQ(codice_rs_limite, 270);
  EXPECT_EQ(rs_sovravelocita, 0);
  // Above the limit: overspeed braking, which turns to 2 once back under it.
  velocita_treno = 29;
  aggiorna_velocita_consentita_rs();
  EXPECT_EQ(rs_sovravelocita, 1);
  velocita_treno = 25;
  aggiorna_velocita_consentita_rs();
  EXPECT_EQ(rs_sovravelocita, 2);
  EXPECT_EQ(rs_spia_riarmo_freno, 1);
  p_riarmo_freno();
  EXPECT_EQ(rs_sovravelocita, 0);
  // A restrictive code: the limit follows the braking curve from where the code changed.
  codice_rs = 180;
  posizione_cambio_codice_rs = posizione_treno - 1100;
  aggiorna_velocita_consentita_rs();
  EXPECT_NEAR(velocita_limite_rs, 100 * 0.05 + 20, 1e-9);
  EXPECT_EQ(codice_rs_limite, 270);
  posizione_cambio_codice_rs = posizione_treno - 1300;
  aggiorna_velocita_consentita_rs();
  EXPECT_NEAR(velocita_limite_rs, 20, 1e-9);
  EXPECT_EQ(codice_rs_limite, 180);
}

}  // namespace
}  // namespace vardomix::prova_ripetizione_segnali
