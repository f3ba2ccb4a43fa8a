// Start-up of an ALe 642 run from the scenario record: the brake valve's clamps, the pre-charge
// steps, values taken only for a scenario written for the ALe 642, the per-run resets that a
// previous run must not leak into; the starting-current selector and the key handlers.
#include <gtest/gtest.h>

#include "frame/form1.h"
#include "frame/stato_frame.h"
#include "frame/tasti.h"
#include "frame/testi.h"
#include "platform/finestre_messaggio.h"
#include "vehicles/ale642/corsa_ale642.h"
#include "vehicles/ale642/tastiera_ale642.h"
#include "tests/vehicles/ale642_prova.h"

namespace vardomix::prova_ale642_avvio {
namespace {

using namespace prova_ale642;

TEST(Ale642Avvio, RubinettoDelFrenoAllAvvio) {
  for (const auto& [scenario_bar, rubinetto] : {std::pair{5.0, 5.1}, {6.0, 5.4}, {2.0, 2.73}, {4.2, 4.2}}) {
    tipo_condizioni_iniziali ci = pronta();
    ci.pressione_condotta = scenario_bar;
    prepara(ci);
    EXPECT_DOUBLE_EQ(pressione_rubinetto_freno, rubinetto) << scenario_bar;
  }
}

TEST(Ale642Avvio, PassiDellaPrecaricaArrotondatiAlPari) {
  // With the pipe empty the equalising reservoir climbs 0.7 bar/s, 0.14 bar per 0.2 s step:
  // its pressure after the start-up counts the pre-charge steps.
  for (const auto& [precarica, passi] : {std::pair{0.3, 2}, {0.5, 2}, {2.5, 12}, {0.0, 0}}) {
    tipo_condizioni_iniziali ci = pronta();
    ci.pressione_cilindri = 0;
    ci.tempo_precarica = precarica;
    prepara(ci);
    EXPECT_NEAR(pressione_barilotto, 0.14 * passi, 1e-9) << precarica;
  }
}

TEST(Ale642Avvio, ValoriDelloScenarioSoloSeElencato) {
  tipo_condizioni_iniziali ci = pronta();
  ci.regolazione_iniziale = 40;
  ci.parametri[14] = 3;
  ci.parametri[20] = 1;
  ci.parametri[11] = 1;
  ci.parametri[25] = 90;  // raised to 105
  prepara(ci);
  EXPECT_DOUBLE_EQ(leva_coppia_manuale, 0.4);
  EXPECT_EQ(selettore_corrente_avviamento, 3);
  EXPECT_EQ(motori_esclusi, 1);
  EXPECT_EQ(interruttore_frenatura_elettrica, 1);
  EXPECT_EQ(velocita_massima_treno, 105);

  carica_linea_prova();
  scenario.mezzi = "TAF";
  composizione();
  scenario.condizioni_iniziali = ci;
  ale642_inizializza();
  ale642_condizioni_iniziali();
  ale642_inizio_rs();
  EXPECT_DOUBLE_EQ(leva_coppia_manuale, 0);
  EXPECT_EQ(selettore_corrente_avviamento, 0);
  EXPECT_EQ(motori_esclusi, 0);
  EXPECT_EQ(interruttore_frenatura_elettrica, 0);
}

TEST(Ale642Avvio, ChiaveInseritaDaOgniInterruttoreEPorteChiuseInMoto) {
  tipo_condizioni_iniziali ci = pronta();
  ci.parametri[13] = 0;
  prepara(ci);
  EXPECT_EQ(chiave_banco, 1);  // the pantograph and GS switches are on

  ci = tipo_condizioni_iniziali{};
  ci.parametri[13] = 0;
  ci.velocita_iniziale = 40;
  prepara(ci);
  EXPECT_EQ(chiave_banco, 0);
  EXPECT_EQ(porte_chiuse, 1);
  EXPECT_EQ(porte_aperte, 0);
}

TEST(Ale642Avvio, NienteResiduiDiUnaCorsaPrecedente) {
  // A stabling hold, a change-of-cab hold and a blowing safety valve left by an earlier run.
  stato_ale642.tempo_stazionamento = 10;
  stato_ale642.tempo_cambio_banco = 10;
  valvola_sicurezza_aperta = 1;
  prepara();
  EXPECT_EQ(stato_ale642.tempo_stazionamento, 0);
  EXPECT_EQ(stato_ale642.tempo_cambio_banco, 0);
  EXPECT_EQ(valvola_sicurezza_aperta, 0);
}

TEST(Ale642Avvio, RipetizioneSegnaliSenzaBatteria) {
  tipo_condizioni_iniziali ci = pronta();
  ci.stato_rs = 1;
  prepara(ci);
  EXPECT_EQ(rs_attiva, 1);
  ci.batteria = 0;
  ci.interruttore_cc = 0;
  ci.interruttore_rapido = 0;  // no desk supply charging the battery either
  prepara(ci);
  EXPECT_EQ(rs_attiva, 0);  // the battery fell to 0 V in the start-up steps
}

// The bindings of the key file for the commands tested here.
void tasti_ale642() {
  azzera_tasti();
  aggiungi_tasto(tasto_coppia_automatica_meno, 0, 39);
  aggiungi_tasto(tasto_invertitore_avanti, 2, 38);
  aggiungi_tasto(tasto_coppia_manuale_piu, 0, 38);
  aggiungi_tasto(tasto_interruttore_t1, 0, 49);
  aggiungi_tasto(tasto_freno_a_mano, 0, 76);
  aggiungi_tasto(tasto_sblocco_porte, 0, 101);
}

TEST(Ale642Avvio, RifiutaIlBancoFisico) {
  // With the physical desk in use the ALe 642 does not start: one box, and an empty vehicle
  // code so that the program ends.
  prepara();
  azzera_finestre_richieste();
  imposta_risposta_finestre([](const std::string&, int stile, const std::string&) { return risposta_predefinita(stile); });
  banco_presente = -1;
  esci_scenario = 0;
  posizione_treno = 4321;
  ale642_corsa();
  banco_presente = 0;
  imposta_risposta_finestre(nullptr);
  ASSERT_EQ(finestre_richieste().size(), 1u);
  EXPECT_EQ(finestre_richieste()[0].prompt, testi(643));
  EXPECT_EQ(finestre_richieste()[0].stile & 7, vbOKOnly);
  EXPECT_EQ(esci_scenario, 1);
  EXPECT_EQ(tipo_mezzo, "");
  EXPECT_DOUBLE_EQ(posizione_treno, 4321);  // nothing of the run was set up
  esci_scenario = 0;
}

void premi(int16_t codice, int16_t shift = 0) {
  int16_t k = codice;
  ale642_tasto_premuto(k, shift);
}

TEST(Ale642Tasti, SelettoreDellaCorrenteDiAvviamento) {
  prepara();
  tasti_ale642();
  selettore_corrente_avviamento = 1;
  stato_ale642.verso_selettore = 0;
  std::vector<int32_t> visti;
  for (int i = 0; i < 7; ++i) {
    premi(39);  // (61) right arrow
    visti.push_back(selettore_corrente_avviamento);
  }
  EXPECT_EQ(visti, (std::vector<int32_t>{0, 1, 2, 3, 2, 1, 0}));
}

TEST(Ale642Tasti, CondizioniDeiComandi) {
  prepara();
  tasti_ale642();
  // The reverser only with the controller below 0.033.
  leva_coppia_manuale = 0.05;
  premi(38, 2);
  EXPECT_EQ(comando_invertitore, 0);
  leva_coppia_manuale = 0.03;
  premi(38, 2);
  EXPECT_EQ(comando_invertitore, 1);
  // The controller keys do nothing with the reverser in neutral.
  senso_marcia = 0;
  premi(38);
  EXPECT_EQ(velocita_leva_coppia_manuale, 0);
  senso_marcia = 1;
  premi(38);
  EXPECT_DOUBLE_EQ(velocita_leva_coppia_manuale, 0.32);
  // T1 switches on only with the desk key in.
  interruttore_t1 = 0;
  chiave_banco = 0;
  premi(49);
  EXPECT_EQ(interruttore_t1, 0);
  chiave_banco = 1;
  premi(49);
  EXPECT_EQ(interruttore_t1, 1);
  // The hand-brake key acts only with the panel open; from 0.4 it starts releasing.
  Form1.Picture_comandi.Visible(false);
  freno_a_mano = 0.4;
  verso_freno_a_mano = 0;
  premi(76);
  EXPECT_EQ(verso_freno_a_mano, 0);
  Form1.Picture_comandi.Visible(true);
  premi(76);
  EXPECT_EQ(verso_freno_a_mano, -1);
  Form1.Picture_comandi.Visible(false);
  // The door release twice is back where it was.
  const int32_t prima = sblocco_porte;
  premi(101);
  premi(101);
  EXPECT_EQ(sblocco_porte, prima);
}

}  // namespace
}  // namespace vardomix::prova_ale642_avvio
