// The train-configuration dialog on the default scenario: the rules of its lists, the
// brake characteristics, the restore and the confirmation with and without a change of
// traction unit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/form1.h"
#include "frame/messaggi.h"
#include "frame/stato_frame.h"
#include "frame/testi.h"
#include "platform/finestre_messaggio.h"
#include "platform/percorsi.h"
#include "scenario/caricamento.h"
#include "scenario/configurazione_dialogo.h"
#include "scenario/controlli_configurazione.h"
#include "scenario/stato_scenario.h"
#include "supervision/stato_supervision.h"
#include "tests/support/programma_prova.h"
#include "vehicles/e444r/stato_e444r.h"

namespace vardomix::prova_dialogo {
namespace {

int indice_di(const ComboBox& lista, const std::string& testo) {
  for (int k = 0; k < lista.ListCount(); ++k)
    if (lista.List(k) == testo) return k;
  return -1;
}

class Dialogo : public ProvaProgramma {
protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(prepara_finestre());
    ASSERT_NO_FATAL_FAILURE(carica_scenario_predefinito());
    pausa_attiva = -1;  // the Treno menu has paused the run
    configurazione_treno_Click();
  }
  void TearDown() override {
    cancella_frame_configurazione();
    rilascia_finestre();
    esci_scenario = 0;
    pausa_attiva = 0;
  }
  bool chiesto(int testo) const {
    for (const auto& f : finestre_richieste())
      if (f.prompt == testi(testo)) return true;
    return false;
  }
  static void scegli_mezzo(const std::string& codice) {
    Combo_mezzo_di_trazione.ListIndex(indice_di(Combo_mezzo_di_trazione, codice));
  }
};

TEST_F(Dialogo, SiApreSulTelaioDelMezzoInUso) {
  EXPECT_TRUE(Configurazione.Visible());
  EXPECT_TRUE(Configurazione_vetture_carri.Visible());
  EXPECT_FALSE(Configurazione_taf.Visible());
  EXPECT_EQ(Configurazione_vetture_carri.Top(), Configurazione.Top() + Configurazione.Height());
  EXPECT_EQ(Combo_mezzo_di_trazione.List(Combo_mezzo_di_trazione.ListIndex()), "444R");
  EXPECT_FALSE(Form1.treno_.Enabled());  // run menus idle while the dialog is open
}

TEST_F(Dialogo, ContoEFrenoEsclusoDiUnaRiga) {
  // Row 1 holds four coaches; cut out three, then lower the count to two.
  ComboBox& numero = Combo_rotabili_numero(1);
  ComboBox& escluso = Combo_rotabili_freno_escluso(1);
  ASSERT_EQ(numero.ListIndex(), 4);
  escluso.ListIndex(3);
  numero.ListIndex(2);
  EXPECT_EQ(escluso.ListCount(), 3);
  EXPECT_EQ(escluso.ListIndex(), 2);
  numero.ListIndex(5);  // raising it does not bring the old cut-out back
  EXPECT_EQ(escluso.ListIndex(), 2);
  EXPECT_EQ(numero_rotabili_freno_escluso, 2);

  numero.ListIndex(0);  // count 0 empties the row
  EXPECT_EQ(Combo_rotabili_tipo(1).ListIndex(), 0);
  EXPECT_FALSE(numero.Enabled());
  EXPECT_FALSE(escluso.Enabled());

  // An empty row given a type gets one vehicle; a wagon alone clears passenger service.
  for (int i = 0; i < numero_rotabili_scenario; ++i) Combo_rotabili_numero(i).ListIndex(0);
  ComboBox& tipo = Combo_rotabili_tipo(3);
  tipo.ListIndex(indice_di(tipo, "Eaos carico"));
  EXPECT_EQ(Combo_rotabili_numero(3).ListIndex(), 1);
  EXPECT_TRUE(Combo_rotabili_numero(3).Enabled());
  EXPECT_EQ(Check3(0).Value(), vbUnchecked);
  tipo.ListIndex(indice_di(tipo, "UIC-X Bz"));
  EXPECT_EQ(Check3(0).Value(), vbChecked);
  EXPECT_EQ(Check3(2).Value(), vbChecked);  // the three boxes agree
  EXPECT_EQ(numero_rotabili_rimorchiati, 1);
}

TEST_F(Dialogo, CondottaPrincipaleTolta) {
  struct caso {
    double prima, dopo;
  };
  for (const caso c : {caso{8, 5}, caso{4, 4}}) {
    Check_condotta_principale.Value(vbChecked);
    pressione_condotta_principale = c.prima;
    Check_condotta_principale.Value(vbUnchecked);
    EXPECT_DOUBLE_EQ(pressione_condotta_principale, c.dopo);
    EXPECT_DOUBLE_EQ(aria_condotta_principale, (c.dopo + 1) * volume_condotta_principale);
  }
}

TEST_F(Dialogo, UnTafDiDueUnitaNonSiConferma) {
  scegli_mezzo("TAF");
  EXPECT_TRUE(Configurazione_taf.Visible());
  EXPECT_FALSE(Configurazione_vetture_carri.Visible());
  const int due = indice_di(Combo_taf, "(ALe 426 + Le 736 + Le 736 + ALe 506) + (ALe 506 + Le 736 + Le 736 + ALe 426)");
  ASSERT_GE(due, 0);
  Combo_taf.ListIndex(due);
  EXPECT_FALSE(Command10(1).Enabled());
  EXPECT_TRUE(Label33(15).Visible());
  Combo_taf.ListIndex(0);
  EXPECT_TRUE(Command10(1).Enabled());
  EXPECT_FALSE(Label33(15).Visible());
}

TEST_F(Dialogo, CaratteristicheFreno) {
  Combo_rotabili_numero(3).ListIndex(0);
  Command13_Click();
  EXPECT_TRUE(Configurazione_parametro_freno.Visible());
  EXPECT_EQ(Combo2.List(Combo2.ListIndex()), "444R");
  EXPECT_EQ(Combo4.List(Combo4.ListIndex()), Combo_rotabili_tipo(0).List(Combo_rotabili_tipo(0).ListIndex()));
  EXPECT_FALSE(Combo_mezzo_di_trazione.Enabled());
  EXPECT_FALSE(Command10(0).Enabled());
  EXPECT_FALSE(Combo_rotabili_tipo(2).Enabled());
  Command12_Click();
  EXPECT_FALSE(Configurazione_parametro_freno.Visible());
  EXPECT_TRUE(Command10(0).Enabled());
  EXPECT_TRUE(Combo_rotabili_tipo(3).Enabled());
  EXPECT_TRUE(Combo_rotabili_numero(0).Enabled());
  EXPECT_FALSE(Combo_rotabili_numero(3).Enabled());  // an empty row keeps its count locked
}

TEST_F(Dialogo, RipristinoSoloPerIlMezzoInUso) {
  Combo_rotabili_numero(1).ListIndex(9);
  scegli_mezzo("646");
  Command11_Click(0);
  EXPECT_TRUE(chiesto(246));
  EXPECT_EQ(Combo_rotabili_numero(1).ListIndex(), 9);

  azzera_finestre_richieste();
  scegli_mezzo("444R");
  Command11_Click(0);
  EXPECT_FALSE(chiesto(246));
  EXPECT_EQ(Combo_rotabili_numero(1).ListIndex(), 4);
}

TEST_F(Dialogo, CambioDiMezzoRifiutato) {
  // No to the question, then a scenario that cuts the train: the running vehicle comes back.
  for (int variante = 0; variante < 2; ++variante) {
    scenario.taglio_finale = static_cast<uint8_t>(variante);
    azzera_finestre_richieste();
    scegli_mezzo("646");
    risposta_si_no = vbNo;
    Command10_Click(0);
    EXPECT_TRUE(chiesto(variante == 0 ? 240 : 248));
    EXPECT_FALSE(chiesto(variante == 0 ? 248 : 240));
    EXPECT_EQ(Combo_mezzo_di_trazione.List(Combo_mezzo_di_trazione.ListIndex()), "444R");
    EXPECT_TRUE(Configurazione.Visible());
    EXPECT_EQ(esci_scenario, 0);
    EXPECT_EQ(tipo_mezzo, "444R");
  }
}

TEST_F(Dialogo, CambioDiMezzoAccettatoRiavviaLoScenario) {
  scenario.scritte[299] = "Prato_Vaiano_545";
  penalita_servizio = 40;
  ora_simulata += 600;
  scegli_mezzo("646");
  risposta_si_no = vbYes;
  Command10_Click(0);
  EXPECT_EQ(esci_scenario, 1);
  EXPECT_EQ(tipo_mezzo, "646");
  EXPECT_TRUE(scenario.scritte[299].empty());
  EXPECT_DOUBLE_EQ(penalita_servizio, penalita_servizio_iniziale);
  EXPECT_DOUBLE_EQ(ora_simulata, ora_simulata_iniziale);
  EXPECT_FALSE(Configurazione.Visible());
  EXPECT_EQ(pausa_attiva, -1);  // a restart does not resume the old run
}

TEST_F(Dialogo, ConfermaSenzaCambioRiprendeLaCorsa) {
  Combo_rotabili_numero(1).ListIndex(2);
  Check3(0).Value(vbUnchecked);
  posizione_treno = 5000;
  fermata_effettuata = 1;
  velocita_treno = 0;
  porte_aperte = 0;
  Command10_Click(0);
  EXPECT_FALSE(Configurazione.Visible());
  EXPECT_EQ(pausa_attiva, 0);
  EXPECT_EQ(esci_scenario, 0);
  EXPECT_EQ(servizio_viaggiatori, 1);
  EXPECT_EQ(freno_da_reinizializzare, -1);
  EXPECT_EQ(numero_rotabili_rimorchiati, 4);
  EXPECT_DOUBLE_EQ(posizione_treno, 5000);  // placed again where it stood
  EXPECT_EQ(tipo_porte, 3);
  EXPECT_EQ(porte_aperte, 1);  // doors of type 3 stay open at every stop
  EXPECT_TRUE(Form1.treno_.Enabled());

  // A train standing closer to the line start than its own length plus 25 m is placed from
  // the scenario's start.
  configurazione_treno_Click();
  posizione_treno = lunghezza_treno + 10;
  Command10_Click(0);
  EXPECT_GE(posizione_treno, lunghezza_treno + 20);
  EXPECT_NE(posizione_treno, lunghezza_treno + 10);
}

}  // namespace
}  // namespace vardomix::prova_dialogo
