// The ALe 642 on the line: raising the pantographs on the first-raising air, the neutral
// sections and the stretches without wire with their messages, outage zones with bad words,
// the compressors' governor and start delay, the battery with no capacity, the desk supply
// with its power-up and the protection-lamp test, and the panel button of the main window.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "frame/form1.h"
#include "frame/testi.h"
#include "platform/finestre_messaggio.h"
#include "scenario/tabelle_derivate.h"
#include "tests/vehicles/ale642_prova.h"
#include "vehicles/ale642/tastiera_ale642.h"

namespace vardomix::prova_ale642_linea {
namespace {

using namespace prova_ale642;

void passo_linea(double dt = 0.1) {
  passo_tempo = dt;
  ale642_pantografi_linea(1);
  interruttore_t1_disegnato = interruttore_t1;
  interruttore_t2_disegnato = interruttore_t2;
}

void avanza_orologio(double secondi) {
  orologio_prova_avanza(secondi * 1000);
  esegui_timer_scaduti();
}

class Ale642Linea : public ::testing::Test {
 protected:
  void SetUp() override {
    azzera_finestre_richieste();
    // A run-ending question is answered "Yes" (reload), so that the program goes on.
    imposta_risposta_finestre([](const std::string&, int stile, const std::string&) {
      return (stile & 7) == vbYesNo ? vbYes : risposta_predefinita(stile);
    });
    prepara();
    ale642_compressore_primo_alzamento();  // the first-raising pressure of the first frame
  }
  void TearDown() override {
    imposta_risposta_finestre(nullptr);
    Form2.Timer1.Enabled(false);
    esci_scenario = 0;
    richiesta_carica_scenario = 0;
  }
};

TEST_F(Ale642Linea, AlzataSoloSopraQuattroBar) {
  pantografo_1_alzato = 0;
  Form2.Timer_pantografo1s.Enabled(false);
  interruttore_t1 = 1;
  interruttore_t1_disegnato = 0;  // the switch has just been raised
  pressione_primo_alzamento = 4.0;
  passo_linea();
  EXPECT_EQ(manovra_pantografo_1, 1);
  EXPECT_FALSE(Form2.Timer_pantografo1s.Enabled());
  passo_linea();
  EXPECT_FALSE(Form2.Timer_pantografo1s.Enabled());

  pressione_primo_alzamento = 4.01;  // the air came: the raise starts by itself
  passo_linea();
  EXPECT_TRUE(Form2.Timer_pantografo1s.Enabled());
  avanza_orologio(3.9);
  EXPECT_EQ(pantografo_1_alzato, 0);
  avanza_orologio(0.2);
  EXPECT_EQ(pantografo_1_alzato, 1);

  pantografo_2_alzato = 1;
  pressione_primo_alzamento = 1.4;
  passo_linea();
  EXPECT_EQ(pantografo_1_alzato + pantografo_2_alzato, 0);
  EXPECT_EQ(tensione_linea, 0);
}

// One raised pantograph into a kind-1 neutral section at 2,010–2,030 m with a current held
// at `ampere`: the message code of the entry, and the box shown 3 s later.
struct esito_tratto {
  int32_t codice;
  int stile;
  std::string testo;
};
esito_tratto nel_tratto_neutro(double ampere) {
  aggiungi_oggetto(40, 30, 10, 30, 1, 1);
  pantografo_1_alzato = 1;
  pantografo_2_alzato = 0;
  interruttore_t2 = 0;
  stato_banco = 0;  // no converter load: the current is the motors'
  corrente_motori = ampere;
  stato_ale642.corrente_pantografo = ampere;
  posizione_treno = 1990;
  passo_linea();
  esito_tratto e{};
  while (posizione_treno < 2025 && e.codice == 0) {
    posizione_treno += 1;
    passo_linea();
    e.codice = stato_ale642.codice_messaggio;
  }
  azzera_finestre_richieste();
  avanza_orologio(2.9);
  passo_linea();
  EXPECT_TRUE(finestre_richieste().empty());  // not yet: the box waits 3 s
  avanza_orologio(0.2);
  passo_linea();
  if (!finestre_richieste().empty()) {
    e.stile = finestre_richieste().back().stile;
    e.testo = finestre_richieste().back().prompt;
  }
  return e;
}

TEST_F(Ale642Linea, TrattoNeutroSottoCaricoLeggero) {
  const esito_tratto e = nel_tratto_neutro(300);
  EXPECT_EQ(e.codice, 201);
  EXPECT_EQ(e.stile & 7, vbOKOnly);  // an information box: the run goes on
  EXPECT_EQ(e.testo, testi(402));
  EXPECT_EQ(esci_scenario, 0);
}

TEST_F(Ale642Linea, TrattoNeutroSottoCaricoForte) {
  const esito_tratto e = nel_tratto_neutro(301);
  EXPECT_EQ(e.codice, 202);
  EXPECT_EQ(e.stile & 7, vbYesNo);  // the run-ending question
  EXPECT_EQ(e.testo.rfind(testi(404), 0), 0u);
  EXPECT_EQ(esci_scenario, 1);
}

TEST_F(Ale642Linea, PantografoDoveNonCeLinea) {
  memorizza_paloni(2100, 0);  // no catenary from 2,100 m
  pantografo_1_alzato = 1;
  pantografo_2_alzato = 0;
  interruttore_t2 = 0;
  posizione_treno = 2060;
  passo_linea();
  EXPECT_EQ(stato_ale642.codice_messaggio, 200);  // 50 m ahead of the pantograph has no mast
  azzera_finestre_richieste();
  avanza_orologio(3.1);
  passo_linea();
  ASSERT_FALSE(finestre_richieste().empty());
  EXPECT_EQ(finestre_richieste().back().stile & 7, vbYesNo);
  EXPECT_EQ(finestre_richieste().back().prompt.rfind(testi(400), 0), 0u);
}

TEST_F(Ale642Linea, ZonaDiInterruzioneConParoleNegative) {
  for (const auto& [p1, p2, attesa] : {std::tuple{4, 0, 8.0}, {-9, 0, 0.0}, {-4, -9, 0.0}}) {
    prepara();
    ale642_compressore_primo_alzamento();
    aggiungi_oggetto(20, 31, static_cast<int16_t>(p1), static_cast<int16_t>(p2));
    zona_interruzione_linea = 0;
    tempo_mancanza_tensione = 0;
    posizione_treno = 1000;
    passo_linea(0);  // no time passes: the outage as it was started
    EXPECT_TRUE(std::isfinite(tempo_mancanza_tensione));
    EXPECT_DOUBLE_EQ(tempo_mancanza_tensione, attesa) << p1 << " " << p2;
  }
}

TEST_F(Ale642Linea, RegolatoreEAvvioRitardatoDeiCompressori) {
  passo_tempo = 0.05;
  // The governor: after a cut-out 7.0 bar does not call, below 6.5 it does, above 7.6 it stops.
  auto a_pressione = [](double p) {
    aria_serbatoi_principali = (p + 1) * volume_serbatoi_principali;
    pressione_serbatoi_principali = p;
    ale642_compressore();
    return richiesta_compressore;
  };
  richiesta_compressore = 0;
  EXPECT_EQ(a_pressione(7.0), 0);
  EXPECT_EQ(a_pressione(6.49), 1);
  EXPECT_EQ(a_pressione(7.0), 1);
  EXPECT_EQ(a_pressione(7.61), 0);

  // Desk from state 3 to 4: the compressors start 8 s (real time) later.
  stato_banco = 3;
  a_pressione(6.0);
  stato_banco = 4;
  interruttore_compressori = 1;
  avanza_orologio(7.9);
  a_pressione(6.0);
  EXPECT_EQ(compressore_in_moto, 0);
  avanza_orologio(0.2);
  a_pressione(6.0);
  EXPECT_EQ(compressore_in_moto, 1);
  const double prima = aria_serbatoi_principali;
  ale642_compressore();
  EXPECT_GT(aria_serbatoi_principali, prima);
}

TEST_F(Ale642Linea, BatteriaSenzaCapacita) {
  capacita_batterie = 0;
  batterie_inserite = 1;
  stato_banco = 0;
  carica_batterie = 50;
  passo_tempo = 0.1;
  for (int i = 0; i < 50; ++i) ale642_batteria_servizi();
  EXPECT_TRUE(std::isfinite(carica_batterie));
  EXPECT_LT(carica_batterie, 50);  // discharging as a battery of capacity 1
  EXPECT_TRUE(std::isfinite(tensione_batterie));
  stato_banco = 4;
  for (int i = 0; i < 50; ++i) ale642_batteria_servizi();
  EXPECT_TRUE(std::isfinite(carica_batterie));
  EXPECT_LE(carica_batterie, 100);
}

TEST_F(Ale642Linea, AccensioneDelBancoInQuindiciSecondi) {
  // Supply conditions met from a desk that is off.
  stato_banco = 0;
  stato_ale642.tempo_avviamento_banco = 0;
  double quando_4 = -1;
  for (int i = 0; i < 200 && quando_4 < 0; ++i) {
    fotogramma(0.1);
    if (stato_banco == 4) quando_4 = (i + 1) * 0.1;
  }
  EXPECT_NEAR(quando_4, 15.1, 0.15);
  // One frame without line voltage drops it to 0 and blinks the converter lamp for 3 s.
  tensione_linea = 0;
  pantografo_1_alzato = 0;
  ale642_leve();
  EXPECT_EQ(stato_banco, 0);
  EXPECT_DOUBLE_EQ(stato_ale642.tempo_spegnimento_banco, 3);
}

TEST_F(Ale642Linea, ChiaveInseritaProvaLeProtezioni) {
  prepara(pronta(), 2);
  per(1);
  ASSERT_EQ(stato_banco, 4);
  // The key taken out and put in again: both motor coaches' lamps, steady, for 3 s.
  chiave_banco = 0;
  fotogramma(0.1);
  chiave_banco = 1;
  fotogramma(0.1);
  EXPECT_EQ(numero_motrici, 2);
  EXPECT_EQ(spia_intervento_protezione_at1, 1);
  EXPECT_EQ(spia_intervento_protezione_at2, 1);
  EXPECT_EQ(spia_intervento_protezione_at3, 0);
  EXPECT_EQ(lampeggio_spie_protezione, 0);
  EXPECT_EQ(stato_banco, 0);  // the desk supply is off while they are lit
  per(2.8, 0.1);
  EXPECT_EQ(spia_intervento_protezione_at1, 1);
  per(0.3, 0.1);
  EXPECT_EQ(spia_intervento_protezione_at1 + spia_intervento_protezione_at2, 0);
}

TEST_F(Ale642Linea, PulsanteDelPannelloSoloDallaFinestra) {
  // The panel opens with its pictures, read from the installed program folder.
  const std::string cartella_prima = percorso_programma;
  percorso_programma = VARDOMIX_PROGRAMMA_BUILD;
  posizione_altri_comandi = POINTAPI{10, 10};
  Form1.Picture_comandi.Visible(false);
  // A press on the panel at the panel's own (20, 20) is not a press of the desk's button.
  pressione_su_pannello = -1;
  ale642_mouse_premuto(1, 0, 20, 20);
  EXPECT_FALSE(Form1.Picture_comandi.Visible());
  pressione_su_pannello = 0;
  ale642_mouse_premuto(1, 0, 20, 20);
  EXPECT_TRUE(Form1.Picture_comandi.Visible());
  ale642_mouse_rilasciato(1, 0, 20, 20);
  Form1.Picture_comandi.Visible(false);
  posizione_altri_comandi = POINTAPI{0, 0};
  percorso_programma = cartella_prima;
}

}  // namespace
}  // namespace vardomix::prova_ale642_linea
