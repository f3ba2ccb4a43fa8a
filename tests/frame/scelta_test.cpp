// The scenario chooser, the first-scenario file and the second window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/avvio.h"
#include "frame/form1.h"
#include "frame/form5.h"
#include "frame/messaggi.h"
#include "frame/scelta_scenario.h"
#include "frame/stato_frame.h"
#include "frame/testi.h"
#include "platform/file_vb.h"
#include "platform/finestre_messaggio.h"
#include "platform/gdi.h"
#include "platform/percorsi.h"
#include "scenario/caricamento.h"
#include "scenario/stato_scenario.h"
#include "scenario/tipi_scenario.h"
#include "tests/support/cartella_prova.h"

namespace vardomix::prova_scelta {
namespace {

// Runs the scenario chooser on a test folder, with yes/no boxes answered by risposta_si_no. The
// tests follow one chain: open the list, select a file, confirm, then read the names and the load
// request left in globals.
class Scelta : public ::testing::Test {
protected:
  void SetUp() override {
    collega_form1();
    percorso_programma = cartella_base();
    // chiesto compares prompts with texts looked up by number, which needs the texts to be loaded.
    ASSERT_GT(carica_testi(), 0);
    azzera_finestre_richieste();
    imposta_risposta_finestre([this](const std::string&, int stile, const std::string&) {
      // The low three bits of the style hold the button set: vbYesNo (4) plus the question icon
      // (32) is 36, and 36 & 7 = 4. Other boxes get their default answer.
      return (stile & 7) == vbYesNo ? risposta_si_no : risposta_predefinita(stile);
    });
    esci_scenario = 0;
    richiesta_carica_scenario = 0;
    richiesta_scenario_salvato = 0;
    nome_percorso = "Prato_Vaiano";
    nome_treno = "544";
  }
  void TearDown() override {
    Form1.Frame1.Visible(false);
    Form1.seconda_finestra.Checked(false);
    Form5.Hide();
    // The answer function refers to this fixture and must not outlive it.
    imposta_risposta_finestre(nullptr);
    esci_scenario = 0;
    richiesta_carica_scenario = 0;
    pausa_attiva = 0;
    testi.svuota();
  }
  // The name is compared with its case. −1 means not listed, so the result serves both as a check
  // and to select an entry.
  static int indice_file(const std::string& nome) {
    for (int k = 0; k < Form1.File1.ListCount(); ++k)
      if (Form1.File1.List(k) == nome) return k;
    return -1;
  }
  bool chiesto(int testo) const {
    for (const auto& f : finestre_richieste())
      if (f.prompt == testi(testo)) return true;
    return false;
  }
  CartellaProva cartella;
  int risposta_si_no = vbNo;
};

TEST_F(Scelta, OkSenzaSceltaRidaSoloIMenu) {
  ASSERT_TRUE(cartella.scrivi("scenari/Altra_Linea_7.SIM", "x"));
  ASSERT_TRUE(cartella.scrivi("scenari/note.txt", "x"));
  scegli_percorso_treno_Click();
  EXPECT_TRUE(Form1.Frame1.Visible());
  EXPECT_EQ(Form1.Frame1.Caption(), testi(530));
  EXPECT_FALSE(Form1.file_.Enabled());
  EXPECT_GE(indice_file("Prato_Vaiano_544.si3"), 0);
  EXPECT_GE(indice_file("Altra_Linea_7.SIM"), 0);  // either form, any case
  EXPECT_LT(indice_file("note.txt"), 0);
  EXPECT_EQ(Label7.Caption(), "");

  // Confirming with nothing selected ends like Command5_Click: the frame closes, the menu is
  // enabled again and no load is requested.
  Command4_Click();
  EXPECT_FALSE(Form1.Frame1.Visible());
  EXPECT_TRUE(Form1.file_.Enabled());
  EXPECT_EQ(esci_scenario, 0);
  EXPECT_EQ(richiesta_carica_scenario, 0);
  EXPECT_EQ(nome_percorso, "Prato_Vaiano");

  scegli_percorso_treno_Click();
  Command5_Click();
  EXPECT_FALSE(Form1.Frame1.Visible());
  EXPECT_TRUE(Form1.file_.Enabled());
  EXPECT_EQ(esci_scenario, 0);
}

TEST_F(Scelta, UnoScenarioContrassegnatoChiedePrimaDiCaricare) {
  tipo_scenario marcato;
  // This parameter set to 1 is the mark that makes the chooser show box 570.
  marcato.condizioni_iniziali.parametri[26] = 1;
  ASSERT_TRUE(scrivi_file_scenario(cartella.nativo("scenari/Montagna_9.si3"), marcato));
  // No comes first because Yes changes nome_percorso and esci_scenario, which the No case expects
  // untouched.
  for (int risposta : {vbNo, vbYes}) {
    risposta_si_no = risposta;
    azzera_finestre_richieste();
    scegli_percorso_treno_Click();
    Form1.File1.ListIndex(indice_file("Montagna_9.si3"));
    EXPECT_EQ(Label7.Caption(), "Montagna_9.si3");
    Command4_Click();
    EXPECT_TRUE(chiesto(570));
    if (risposta == vbNo) {
      EXPECT_EQ(esci_scenario, 0);
      EXPECT_EQ(nome_percorso, "Prato_Vaiano");
      EXPECT_TRUE(Form1.file_.Enabled());
    } else {
      EXPECT_EQ(esci_scenario, 1);
      EXPECT_EQ(richiesta_carica_scenario, -1);
      // The file name is split at its last underscore: Montagna_9 gives Montagna and 9, while
      // Prato_Vaiano_544 keeps Prato_Vaiano whole.
      EXPECT_EQ(nome_percorso, "Montagna");
      EXPECT_EQ(nome_treno, "9");
    }
  }

  // An unmarked scenario is chosen without a question, also by a double click.
  esci_scenario = 0;
  azzera_finestre_richieste();
  scegli_percorso_treno_Click();
  Form1.File1.ListIndex(indice_file("Prato_Vaiano_544.si3"));
  File1_DblClick();
  EXPECT_FALSE(chiesto(570));
  EXPECT_EQ(esci_scenario, 1);
  EXPECT_EQ(nome_percorso, "Prato_Vaiano");
}

TEST_F(Scelta, UnoScenarioVecchioSiSceglieESiCaricaConvertito) {
  // The older-form fixture: a ".sim" is too short to carry the marker, so nothing is asked.
  for (const char* nome : {"Vecchia_100.sim", "Vecchia_linea.dat", "Vecchia_100.dat"}) {
    const auto byte = leggi_file_intero(fixture(std::string("vecchio/") + nome));
    ASSERT_TRUE(byte) << nome;
    ASSERT_TRUE(cartella.scrivi(std::string("scenari/") + nome, std::string(byte->begin(), byte->end())));
  }
  // No is the answer that stops a marked scenario from loading, so the request flags below also
  // show that no question came up.
  risposta_si_no = vbNo;
  scegli_percorso_treno_Click();
  ASSERT_GE(indice_file("Vecchia_100.sim"), 0);
  // A .dat file in the same folder is not offered as a choice.
  EXPECT_LT(indice_file("Vecchia_100.dat"), 0);
  Form1.File1.ListIndex(indice_file("Vecchia_100.sim"));
  Command4_Click();
  EXPECT_FALSE(chiesto(570));
  EXPECT_EQ(esci_scenario, 1);
  EXPECT_EQ(richiesta_carica_scenario, -1);
  EXPECT_EQ(nome_percorso, "Vecchia");
  EXPECT_EQ(nome_treno, "100");

  std::vector<std::string> errori;
  // The hook fills a local vector by reference, so it is cleared before the vector goes away.
  gancio_errore_fatale = [&errori](const std::string& t) { errori.push_back(t); };
  EXPECT_EQ(carica_scenario(), 0);
  gancio_errore_fatale = nullptr;
  EXPECT_TRUE(errori.empty()) << (errori.empty() ? "" : errori.front());
  // The loaded scenario carries version 3000 although its files are of the older form.
  EXPECT_EQ(scenario.versione, 3000);
  EXPECT_EQ(scenario.titolo_treno, "100");
  EXPECT_EQ(scenario.stazioni[1].nome, "Vecchia Centrale");
}

TEST_F(Scelta, ScenarioCorrenteComeIniziale) {
  nome_percorso = "Montagna";
  nome_treno = "9";
  risposta_si_no = vbNo;
  percorso_corrente_iniziale_Click();
  // Read after the No answer: had that already written the file, the Yes below would leave it
  // equal and the comparison would fail.
  const auto prima = cartella.leggi("scenari/percorso_iniziale.inf");
  risposta_si_no = vbYes;
  percorso_corrente_iniziale_Click();
  EXPECT_TRUE(chiesto(52));
  EXPECT_NE(cartella.leggi("scenari/percorso_iniziale.inf"), prima);
  EXPECT_EQ(cartella.leggi("scenari/percorso_iniziale.inf"), std::string("\"Montagna\",\"9\"\r\n"));
  // Cleared so that the name found afterwards must have been read back from the file.
  nome_percorso.clear();
  ASSERT_TRUE(leggi_percorso_iniziale());
  EXPECT_EQ(nome_percorso, "Montagna");
}

TEST_F(Scelta, SecondaFinestra) {
  EXPECT_EQ(Form5.Caption(), "Form3");
  seconda_finestra_Click();
  EXPECT_TRUE(Form1.seconda_finestra.Checked());
  EXPECT_TRUE(Form5.Visible());

  // The scene is repeated stretched over the whole drawing area.
  PictureBox& scena = Form1.Picture2;
  // Outline and fill get the same colour, so the corner pixels compared below match whichever part
  // of the rectangle the stretching picks.
  scena.ForeColor = RGB(10, 200, 30);
  scena.FillColor = RGB(10, 200, 30);
  Rectangle(&scena, 0, 0, scena.ScaleWidth() + 1, scena.ScaleHeight() + 1);
  disegna_seconda_finestra();
  EXPECT_EQ(GetPixel(&Form5, 0, 0), RGB(10, 200, 30));
  EXPECT_EQ(GetPixel(&Form5, Form5.ScaleWidth() - 1, Form5.ScaleHeight() - 1), RGB(10, 200, 30));

  // Its own close box unchecks the item; the item opens it again.
  int16_t annulla = 0;
  Form5_QueryUnload(annulla, vbFormControlMenu);
  // annulla staying 0 lets the close go on; the handler also unchecks the menu item, which keeps
  // the mark in step with the window.
  EXPECT_EQ(annulla, 0);
  EXPECT_FALSE(Form1.seconda_finestra.Checked());
  EXPECT_FALSE(Form5.Visible());
  seconda_finestra_Click();
  EXPECT_TRUE(Form5.Visible());
  seconda_finestra_Click();
  EXPECT_FALSE(Form5.Visible());
  EXPECT_FALSE(Form1.seconda_finestra.Checked());
}

}  // namespace
}  // namespace vardomix::prova_scelta
