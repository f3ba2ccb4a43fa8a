// Menus and preferences: the two menu states, the preferences of the text table applied and
// saved, and a save that cannot be written.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <filesystem>
#include <string>

#include "desk_link/stato_desk_link.h"
#include "documents/stato_documents.h"
#include "frame/form1.h"
#include "frame/menu.h"
#include "frame/pausa.h"
#include "frame/stato_frame.h"
#include "frame/testi.h"
#include "frame/valori_avvio.h"
#include "platform/finestre_messaggio.h"
#include "platform/percorsi.h"
#include "scenario/controlli_configurazione.h"
#include "tests/support/cartella_prova.h"

namespace prova_shell_menu {

using namespace vardomix;

namespace {

class Preferenze : public ::testing::Test {
protected:
  void SetUp() override {
    collega_form1();
    percorso_programma = cartella_base();
    ASSERT_GT(carica_testi(), 0);
    azzera_finestre_richieste();
    imposta_risposta_finestre([](const std::string&, int stile, const std::string&) { return risposta_predefinita(stile); });
    banco_presente = 0;
  }
  void TearDown() override {
    imposta_risposta_finestre(nullptr);
    testi.svuota();
  }
  CartellaProva cartella;
};

}  // namespace

TEST_F(Preferenze, LeVociSonoApplicateAllAvvio) {
  struct caso {
    const char* v501;
    const char* v503;
    const char* v507;
    const char* v651;
    int32_t scostamento;
    bool scroll;
    double regime;
    Menu Form1_t::*voce_freno;
    int32_t porta;
    Menu Form1_t::*voce_com;  // nullptr: none checked
  };
  const caso casi[] = {
      {" 5", "1", "2.5", "2", 5, true, 0.26, &Form1_t::freno_marcia_grande, 2, &Form1_t::com2_},
      {" 0", "0", "3.5", "7", 0, false, 0, &Form1_t::freno_marcia_no, 7, nullptr},
      {"12abc", "", "", "4", 12, false, 0, &Form1_t::freno_marcia_no, 4, &Form1_t::com4_},
      {"-30", "3", "1", "", 0, true, 0.2, &Form1_t::freno_marcia_piccolo, 0, nullptr},
      {"9999", "1", "3", "1", 136, true, 0.261, &Form1_t::freno_marcia_tempo, 1, &Form1_t::com1_},
  };
  for (const auto& c : casi) {
    testi(501) = c.v501;
    testi(503) = c.v503;
    testi(507) = c.v507;
    testi(651) = c.v651;
    carica_preferenze();
    EXPECT_EQ(scostamento_vista, c.scostamento) << c.v501;
    EXPECT_EQ(altezza_scena, 297);
    EXPECT_EQ(Form1.Picture2.Top(), -c.scostamento);
    EXPECT_EQ(Form1.Picture2.Height(), c.scostamento + 297);
    EXPECT_EQ(Form1.visualizza_scroll_finestra.Checked(), c.scroll) << c.v503;
    EXPECT_DOUBLE_EQ(regime_freno, c.regime) << c.v507;
    for (Menu Form1_t::*m : {&Form1_t::freno_marcia_no, &Form1_t::freno_marcia_piccolo, &Form1_t::freno_marcia_grande,
                             &Form1_t::freno_marcia_tempo})
      EXPECT_EQ((Form1.*m).Checked(), m == c.voce_freno) << c.v507 << " " << (Form1.*m).Name();
    EXPECT_EQ(porta_com, c.porta);
    for (Menu Form1_t::*m : {&Form1_t::com1_, &Form1_t::com2_, &Form1_t::com3_, &Form1_t::com4_})
      EXPECT_EQ((Form1.*m).Checked(), m == c.voce_com) << c.v651 << " " << (Form1.*m).Name();
  }
}

TEST_F(Preferenze, SalvataggioERilettura) {
  testi(501) = " 5";
  testi(503) = "0";
  testi(507) = "2";
  testi(627) = "1";
  testi(651) = "3";
  testi(657) = "1";
  carica_preferenze();
  // Out of desk mode the start-up defaults uncheck both desk-noise items.
  inizializza_valori_avvio();
  EXPECT_FALSE(Form1.riproduci_rumori_interruttori_banco_.Checked());
  testi(700) = "una voce qualsiasi";
  salva_preferenze_Click();
  EXPECT_TRUE(finestre_richieste().empty());

  tabella_testi riletta;
  ASSERT_GT(leggi_file_testi(percorso_file_testi(), riletta), 0);
  EXPECT_EQ(riletta(0), "Vardomix");
  EXPECT_EQ(riletta(501), " 5");
  EXPECT_EQ(riletta(503), "0");
  EXPECT_EQ(riletta(507), "2");
  EXPECT_EQ(riletta(627), "0");
  EXPECT_EQ(riletta(651), "3");
  EXPECT_EQ(riletta(657), "0");
  EXPECT_EQ(riletta(700), "una voce qualsiasi");
  for (int i = 1; i < tabella_testi::numero_voci; ++i) EXPECT_EQ(riletta(i), testi(i)) << i;

  // Applied again, the saved preferences give back the same settings.
  testi = riletta;
  carica_preferenze();
  EXPECT_EQ(scostamento_vista, 5);
  EXPECT_FALSE(Form1.visualizza_scroll_finestra.Checked());
  EXPECT_TRUE(Form1.freno_marcia_grande.Checked());
  EXPECT_EQ(porta_com, 3);
}

TEST_F(Preferenze, UnoScostamentoNulloSiScriveConLoSpazio) {
  testi(501) = "0";
  carica_preferenze();
  salva_preferenze_Click();
  EXPECT_EQ(testi(501), " 0");
}

TEST_F(Preferenze, UnSalvataggioImpossibileLoDiceELasciaLeCoseComeSono) {
  // In place of the file, a folder that the new table cannot replace.
  cartella.rimuovi("help/testi.dat");
  std::filesystem::create_directories(cartella.nativo("help/testi.dat/dentro"));
  salva_preferenze_Click();
  ASSERT_EQ(finestre_richieste().size(), 1u);
  EXPECT_EQ(finestre_richieste()[0].prompt, testi(1161));
  EXPECT_EQ(finestre_richieste()[0].stile, vbOKOnly + vbInformation);
  EXPECT_TRUE(std::filesystem::is_directory(cartella.nativo("help/testi.dat/dentro")));
  // Nothing half-written is left beside it.
  int voci = 0;
  for (const auto& v : std::filesystem::directory_iterator(cartella.nativo("help"))) {
    (void)v;
    ++voci;
  }
  EXPECT_EQ(voci, 1 + int(std::filesystem::exists(cartella.nativo("help/treno.inf"))) +
                      int(std::filesystem::exists(cartella.nativo("help/.keep"))) +
                      int(std::filesystem::exists(cartella.nativo("help/istruzioni brevi.rtf"))) +
                      int(std::filesystem::exists(cartella.nativo("help/manuale Vardomix.rtf"))) +
                      int(std::filesystem::exists(cartella.nativo("help/manuale Tolvane.rtf"))));
}

TEST_F(Preferenze, StatiDeiMenu) {
  gara_attiva = 0;
  pausa_attiva = 0;
  documenti_linea.fill("");
  documenti_linea[1] = "Prato_Vaiano_linea_orario.txt";
  menu_attiva();
  EXPECT_TRUE(Form1.file_.Enabled());
  EXPECT_TRUE(Form1.pausa_.Visible());
  EXPECT_FALSE(Form1.continua_.Visible());
  // An empty first name disables the submenu, whatever follows it.
  EXPECT_FALSE(Form1.documenti_linea_.Enabled());

  gara_attiva = -1;
  pausa_attiva = -1;
  menu_attiva();
  EXPECT_TRUE(Form1.file_.Enabled());
  EXPECT_FALSE(Form1.scegli_percorso_treno.Enabled());
  EXPECT_FALSE(Form1.apri_.Enabled());
  EXPECT_FALSE(Form1.salva_.Enabled());
  EXPECT_FALSE(Form1.percorso_corrente_iniziale.Enabled());
  EXPECT_FALSE(Form1.treno_.Visible());
  EXPECT_FALSE(Form1.pausa_.Visible());
  EXPECT_TRUE(Form1.continua_.Visible());

  menu_disattiva();
  for (Menu* m : {&Form1.file_, &Form1.opzioni_, &Form1.treno_, &Form1.pausa_, &Form1.continua_,
                  &Form1.informazioni_, &Form1.documenti_, &Form1.stampa_})
    EXPECT_FALSE(m->Enabled()) << m->Name();
  EXPECT_TRUE(Form1.Picture2.Visible());
  gara_attiva = 0;
  pausa_attiva = 0;
  documenti_linea.fill("");
}

TEST_F(Preferenze, LeDidascalieVengonoDallaTabella) {
  testi_messaggi();
  EXPECT_EQ(Form1.file_.Caption(), testi(3));
  EXPECT_EQ(Form1.fine_.Caption(), testi(23));
  EXPECT_EQ(Form1.apri(1).Caption(), testi(11) + " 2");
  EXPECT_EQ(Form1.Command19.Caption(), testi(199));
  EXPECT_EQ(Form1.Label14(0).Caption(), testi(542));
  // The hooks of the frame's logic reach the controls by name, and read them back.
  imposta_proprieta("fas3", proprieta_controllo::Checked, true);
  EXPECT_TRUE(Form1.fas3.Checked());
  EXPECT_TRUE(leggi_proprieta("fas3", proprieta_controllo::Checked));
  imposta_proprieta("Command17", proprieta_controllo::Visible, true, 2);
  EXPECT_TRUE(Form1.Command17(2).Visible());
  imposta_proprieta("nessun_controllo_con_questo_nome", proprieta_controllo::Visible, true);
  Form1.Command17(2).Visible(false);
  Form1.fas3.Checked(false);
}

// The train-position menu's time frame: the label level with each box names what the box holds
// (the hours in the first box, the minutes in the second), so that a driver who types the hour
// beside "Ore" sets the hour.
TEST_F(Preferenze, LaCorniceDellOraDiceOreAccantoAlleOre) {
  testi_messaggi();
  const auto accanto = [](TextBox& casella) -> std::string {
    for (int16_t i = 0; i <= 1; ++i) {
      Label& l = Form1.Label14(i);
      if (l.Top() < casella.Top() + casella.Height() && casella.Top() < l.Top() + l.Height() &&
          l.Left() + l.Width() <= casella.Left())
        return l.Caption();
    }
    return "";
  };
  EXPECT_EQ(accanto(Form1.Text2(0)), testi(542));  // Ore
  EXPECT_EQ(accanto(Form1.Text2(1)), testi(540));  // Minuti
}

// The driver clicks "?" while the train runs: opening the head pauses the run, so Continua
// takes the place of Pausa before it; "?" stays where it was clicked, and its menu opens
// under it.
TEST_F(Preferenze, IlPuntoInterrogativoSiApreDoveLoSiClicca) {
  testi_messaggi();
  tipo_mezzo = "";  // no vehicle draws
  gara_attiva = 0;
  pausa_attiva = 0;
  richiesta_pausa = 0;
  Configurazione.Visible(false);
  menu_attiva();
  Form1.Show();
  auto* barra = qobject_cast<QMenuBar*>(Form1.barra_menu());
  ASSERT_NE(barra, nullptr);
  QAction* testa = Form1.informazioni_.azione_qt();
  ASSERT_NE(testa, nullptr);
  const QRect posto = barra->actionGeometry(testa);
  ASSERT_FALSE(posto.isEmpty());

  const QPoint punto = posto.center();
  QMouseEvent giu(QEvent::MouseButtonPress, punto, barra->mapToGlobal(punto), Qt::LeftButton, Qt::LeftButton,
                  Qt::NoModifier);
  QApplication::sendEvent(barra, &giu);
  QMouseEvent su(QEvent::MouseButtonRelease, punto, barra->mapToGlobal(punto), Qt::LeftButton, Qt::NoButton,
                 Qt::NoModifier);
  QApplication::sendEvent(barra, &su);

  EXPECT_EQ(pausa_attiva, -1);
  EXPECT_TRUE(Form1.continua_.Visible());
  EXPECT_FALSE(Form1.pausa_.Visible());
  EXPECT_EQ(barra->actionGeometry(testa), posto);
  QMenu* menu = Form1.informazioni_.menu_qt();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->isVisible());
  EXPECT_EQ(menu->pos().x(), barra->mapToGlobal(barra->actionGeometry(testa).bottomLeft()).x());
  menu->hide();

  // Back to running: Pausa comes back in the same place.
  riprendi_simulazione();
  EXPECT_TRUE(Form1.pausa_.Visible());
  EXPECT_EQ(barra->actionGeometry(testa), posto);
  Form1.Hide();
  pausa_attiva = 0;
}

}  // namespace prova_shell_menu
