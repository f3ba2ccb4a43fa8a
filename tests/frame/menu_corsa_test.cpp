// The run menus on the default scenario: the train position with its time frame, the brake
// valve's return setting and the competition mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "documents/stato_documents.h"
#include "frame/finestra_principale.h"
#include "frame/form1.h"
#include "frame/menu_corsa.h"
#include "frame/messaggi.h"
#include "frame/stato_frame.h"
#include "frame/testi.h"
#include "platform/finestre_messaggio.h"
#include "platform/percorsi.h"
#include "platform/numeri.h"
#include "platform/timer.h"
#include "scenario/caricamento.h"
#include "scenario/stato_scenario.h"
#include "sound/stato_sound.h"
#include "supervision/punteggio.h"
#include "supervision/stato_supervision.h"
#include "tests/support/programma_prova.h"

namespace vardomix::prova_menu_corsa {
namespace {

// Spaces are skipped and reading stops at the first character that cannot belong to a number, so
// "15 00" is 1500 and text without digits is 0.
TEST(NumeroDigitato, CifreConSpaziEAltro) {
  struct caso {
    const char* testo;
    double valore;
  };
  const caso casi[] = {{"-1500", -1500}, {"1500 m", 1500}, {"15 00", 1500}, {" 2.5x", 2.5}, {"abc", 0}, {"", 0}};
  for (const caso& c : casi) EXPECT_DOUBLE_EQ(numero_digitato(c.testo), c.valore) << c.testo;
}

// The result lies between 0 and modulo − 1 even for negative input, where the % operator of C++
// gives −61 % 60 = −1; here that becomes 59.
TEST(RestoPositivo, OreEMinutiDigitati) {
  struct caso {
    int32_t valore, modulo, resto;
  };
  const caso casi[] = {{25, 24, 1}, {75, 60, 15}, {-1, 24, 23}, {-60, 60, 0}, {-61, 60, 59}, {23, 24, 23}};
  for (const caso& c : casi) EXPECT_EQ(resto_positivo(c.valore, c.modulo), c.resto) << c.valore;
}

// Runs the menu handlers on the loaded default scenario, with scripted answers in place of the
// dialogs: risposta answers the input box, and risposta_orario fills in the time frame while a
// handler waits in it.
class MenuCorsa : public ProvaProgramma {
protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(prepara_finestre());
    imposta_risposta_input([this](const std::string&, const std::string&, const std::string&) { return risposta; });
    ASSERT_NO_FATAL_FAILURE(carica_scenario_predefinito());
    richiesta_carica_scenario = 0;
    gara_attiva = 0;
    pausa_attiva = -1;  // the Treno menu has paused the run
    const tipo_stazione& prima = scenario.stazioni[1];
    const tipo_stazione& seconda = scenario.stazioni[2];
    // The tests travel up to 600 m past the end of station 1, so the gap must be longer than that
    // for each destination to stay short of station 2.
    ASSERT_GT(seconda.inizio, prima.fine + 600);
    tra_le_stazioni = prima.fine + 300;
    // The station table ends at the first entry with inizio 0; orario_ultima keeps the time of the
    // last entry before it.
    for (int i = 2; i < numero_stazioni_scenario && scenario.stazioni[static_cast<size_t>(i)].inizio != 0; ++i)
      orario_ultima = scenario.stazioni[static_cast<size_t>(i)].orario;
  }
  void TearDown() override {
    rilascia_finestre();
    // The answer function captures this fixture, so it must be removed before the object is
    // destroyed.
    imposta_risposta_input(nullptr);
    pausa_attiva = 0;
    gara_attiva = 0;
    esci_scenario = 0;
  }
  // The driver's answer in the time frame, given while the frame waits.
  void rispondi_orario(const std::string& ore_digitate, const std::string& minuti_digitati, bool esc = false) {
    risposta_orario.Interval(20);
    // Set this up before the click, which waits inside the frame for an answer. The strings are
    // captured by copy because the timer fires after this function has returned, and the timer
    // disables itself so that it answers once.
    risposta_orario.evento = [=, this] {
      risposta_orario.Enabled(false);
      EXPECT_TRUE(Form1.Frame5.Visible());
      Form1.Text2(0).Text(ore_digitate);
      Form1.Text2(1).Text(minuti_digitati);
      if (esc)
        esito_finestra_orario = 2;
      else
        Command18_Click();
    };
    risposta_orario.Enabled(true);
  }
  bool chiesto(int testo) const {
    for (const auto& f : finestre_richieste())
      if (f.prompt == testi(testo)) return true;
    return false;
  }
  std::string risposta;
  double tra_le_stazioni = 0;
  double orario_ultima = 0;
  ControlloTimer risposta_orario{"risposta_orario"};
};

// Each click sets the return setting and leaves its own item alone checked. 0.26 and 0.261 belong
// to different items, so the two values must not be rounded together.
TEST_F(MenuCorsa, RichiamoDelRubinetto) {
  struct caso {
    void (*clic)();
    Menu Form1_t::*voce;
    double regime;
  };
  const caso casi[] = {{freno_marcia_no_Click, &Form1_t::freno_marcia_no, 0},
                       {freno_marcia_grande_Click, &Form1_t::freno_marcia_grande, 0.26},
                       {freno_marcia_piccolo_Click, &Form1_t::freno_marcia_piccolo, 0.2},
                       {freno_marcia_tempo_Click, &Form1_t::freno_marcia_tempo, 0.261}};
  for (const caso& c : casi) {
    c.clic();
    EXPECT_DOUBLE_EQ(regime_freno, c.regime);
    for (Menu Form1_t::*v : {&Form1_t::freno_marcia_no, &Form1_t::freno_marcia_piccolo, &Form1_t::freno_marcia_grande,
                             &Form1_t::freno_marcia_tempo})
      EXPECT_EQ((Form1.*v).Checked(), v == c.voce);
  }
}

// Typed as "-1234 metri", the destination is 1234: sign and unit are dropped. Open doors and a
// pending sound event are set up because the move must clear them; with No to a new time, the
// clock takes the last station's time.
TEST_F(MenuCorsa, SpostamentoConIlSegnoTolto) {
  scarto_zona = 998;
  eventi_suono_scenario[3].numero_suono = 5;
  eventi_suono_scenario[3].condizione = 2;
  porte_aperte = 1;
  const double p0 = posizione_treno;
  risposta = "-" + std::to_string(static_cast<int>(tra_le_stazioni)) + " metri";
  risposta_si_no = vbNo;  // no new time of day
  cambia_posizione_treno_Click();
  ASSERT_FALSE(finestre_richieste().empty());
  EXPECT_TRUE(finestre_richieste()[0].input);
  EXPECT_EQ(finestre_richieste()[0].predefinito, CStr(Fix(p0)));
  EXPECT_TRUE(chiesto(260));
  EXPECT_DOUBLE_EQ(posizione_treno, static_cast<int>(tra_le_stazioni));
  EXPECT_DOUBLE_EQ(ora_simulata, orario_ultima);
  EXPECT_EQ(treno_avanti_disattivato, 1);
  EXPECT_EQ(eventi_suono_scenario[3].numero_suono, 0);
  EXPECT_EQ(eventi_suono_scenario[3].condizione, 0);
  EXPECT_EQ(porte_aperte, 0);
  EXPECT_EQ(porte_chiuse, 1);
  EXPECT_GT(scarto_zona, -1000);
  EXPECT_LT(scarto_zona, 1000);
  EXPECT_TRUE(Form1.treno_.Enabled());
  EXPECT_EQ(pausa_attiva, -1);  // the run stays paused
}

// Positions are compared in whole metres: at 120.3 the answer 120.7 is no move, just like an empty
// one. Neither brings up box 260 or changes the clock.
TEST_F(MenuCorsa, RispostaVuotaONelloStessoMetroNonSposta) {
  for (const std::string& r : {std::string(), CStr(Fix(posizione_treno)) + ".7"}) {
    const double p0 = posizione_treno, ora = ora_simulata;
    risposta = r;
    eventi_suono_scenario[1].numero_suono = 9;
    azzera_finestre_richieste();
    cambia_posizione_treno_Click();
    EXPECT_DOUBLE_EQ(posizione_treno, p0) << r;
    EXPECT_DOUBLE_EQ(ora_simulata, ora) << r;
    EXPECT_FALSE(chiesto(260)) << r;
    EXPECT_EQ(eventi_suono_scenario[1].numero_suono, 0) << r;  // the sounds are dropped all the same
  }
}

// Hours and minutes are reduced separately, without a carry: 25:75 gives 1:15, or 4,500 s, and
// −1:−5 gives 23:55. Leaving with Esc falls back to the last station's time.
TEST_F(MenuCorsa, OrarioDellaFinestraOreEMinuti) {
  struct caso {
    const char* ore;
    const char* minuti;
    bool esc;
    double atteso;  // < 0: the last station's time
  };
  const caso casi[] = {{"25", "75", false, 1 * 3600 + 15 * 60},
                       {"-1", "-5", false, 23 * 3600 + 55 * 60},
                       {"9", "30", true, -1}};
  double destinazione = tra_le_stazioni;
  for (const caso& c : casi) {
    // Each case needs a new metre, since an answer within the current one moves nothing and leaves
    // the clock alone.
    destinazione += 100;
    risposta = std::to_string(static_cast<int>(destinazione));
    risposta_si_no = vbYes;
    rispondi_orario(c.ore, c.minuti, c.esc);
    cambia_posizione_treno_Click();
    EXPECT_DOUBLE_EQ(ora_simulata, c.atteso < 0 ? orario_ultima : c.atteso) << c.ore << ":" << c.minuti;
    EXPECT_FALSE(Form1.Frame5.Visible());
    EXPECT_DOUBLE_EQ(posizione_treno, static_cast<int>(destinazione));
  }
}

TEST_F(MenuCorsa, GaraSoloConIlCodiceDelloScenario) {
  risposta_si_no = vbNo;
  gara__Click();
  EXPECT_EQ(gara_attiva, 0);
  EXPECT_FALSE(chiesto(46));

  // v_rigoroso is checked first so that the refusal can be seen to put v_tollerante back.
  Form1.v_rigoroso.Checked(true);
  Form1.v_tollerante.Checked(false);
  risposta_si_no = vbYes;
  scenario.codice_gara = codice_gara_atteso() + 1;
  gara__Click();
  EXPECT_EQ(gara_attiva, 0);
  ASSERT_TRUE(chiesto(46));
  EXPECT_EQ(finestre_richieste().back().titolo,
            "  Linea  " + scenario.titolo_linea + "  Treno " + scenario.titolo_treno);
  EXPECT_TRUE(Form1.v_tollerante.Checked());
  EXPECT_FALSE(Form1.v_rigoroso.Checked());
  EXPECT_EQ(esci_scenario, 0);

  scenario.codice_gara = codice_gara_atteso();
  // A nonzero distance shows that the accepted start clears it.
  distanza_gara_con_rs = 55;
  gara__Click();
  EXPECT_EQ(gara_attiva, -1);
  EXPECT_EQ(richiesta_carica_scenario, -1);
  EXPECT_EQ(esci_scenario, 1);
  EXPECT_EQ(distanza_gara_con_rs, 0);
}

}  // namespace
}  // namespace vardomix::prova_menu_corsa
