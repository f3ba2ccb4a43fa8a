// The whole program headless: start-up against a temporary program folder, the outer loop
// over the default scenario, leaving through the menu or Esc, and the fatal start-up cases.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "frame/avvio.h"
#include "frame/finestra_principale.h"
#include "frame/form1.h"
#include "frame/stato_frame.h"
#include "frame/tastiera_mouse.h"
#include "platform/file_vb.h"
#include "platform/finestre_messaggio.h"
#include "platform/percorsi.h"
#include "platform/tasti.h"
#include "platform/timer.h"
#include "scenario/stato_scenario.h"
#include "tests/support/cartella_prova.h"

namespace prova_shell_avvio {

using namespace vardomix;

namespace {

class Avvio : public ::testing::Test {
protected:
  void SetUp() override {
    azzera_finestre_richieste();
    // The question before leaving is answered Yes, every other box with its default button.
    imposta_risposta_finestre([](const std::string& prompt, int stile, const std::string&) {
      return prompt == testi(42) ? vbYes : risposta_predefinita(stile);
    });
    dimentica_immagine_attesa();
  }
  void TearDown() override {
    imposta_risposta_finestre(nullptr);
    azione.Enabled(false);
  }

  // Runs the whole program; `durante` runs once the first run has started (from a timer of
  // the hidden form's kind, during the run procedure's yields), as often as the timer fires.
  void esegui(std::function<void()> durante) {
    azione.Interval(100);
    azione.evento = [this, durante] {
      if (ultimo_tipo_mezzo.empty()) return;  // the start-up's own yields: no run yet
      // A program that would not end is stopped here, and the test fails on its counts.
      if (++scatti > 50) {
        esci_scenario = 1;
        tipo_mezzo = "";
        richiesta_carica_scenario = 0;
        return;
      }
      durante();
    };
    azione.Enabled(true);
    Form_Load();
    azione.Enabled(false);
  }

  bool chiesto(const std::string& prompt) const {
    for (const auto& f : finestre_richieste())
      if (f.prompt == prompt) return true;
    return false;
  }

  CartellaProva cartella;
  ControlloTimer azione{"azione_di_prova"};
  int scatti = 0;
};

}  // namespace

TEST_F(Avvio, ParteMostraLoSchermoInizialeEsceDalMenuFine) {
  bool schermo_iniziale = false;
  std::string didascalia, voce_file;
  esegui([&] {
    // The run has taken the start screen's place: the scene canvas over the desk is shown.
    schermo_iniziale = Form1.Visible() && Form1.Picture2.Visible() && !Form1.Image2.Visible();
    didascalia = Form1.Caption();
    voce_file = Form1.file_.Caption();
    Form1.fine_.scegli();
  });
  EXPECT_EQ(scatti, 1);
  EXPECT_TRUE(schermo_iniziale);
  EXPECT_EQ(Form1.Image2.Picture().larghezza(), 797);
  EXPECT_EQ(Form1.Image2.Picture().altezza(), 575);
  EXPECT_EQ(didascalia, "     Scenario     Prato_Vaiano_544");
  EXPECT_EQ(voce_file, "File");
  EXPECT_EQ(ultimo_tipo_mezzo, "444R");
  EXPECT_TRUE(chiesto(testi(42)));
  EXPECT_FALSE(fine_programma);  // a normal end, not a fatal one
  EXPECT_FALSE(Form1.Visible());
  // Only questions and notices that the start-up may give on a small screen were asked.
  for (const auto& f : finestre_richieste())
    EXPECT_TRUE(f.prompt == testi(42) || f.prompt == testi(48) || f.prompt == testi(321)) << f.prompt;
}

TEST_F(Avvio, EscSiFinisceIlProgrammaAncheDuranteLaValutazioneFinale) {
  bool ricaricato = false;
  esegui([&] {
    if (scatti == 1) {
      // As the final evaluation leaves it: the reload asked for, the run paused.
      richiesta_carica_scenario = -1;
      Form1.pausa_.scegli();
      int16_t esc = VK_ESCAPE;
      Form_KeyDown(esc, 0);
    } else {
      ricaricato = true;  // a second run started: leave it through the menu
      Form1.fine_.scegli();
    }
  });
  EXPECT_FALSE(ricaricato);
  EXPECT_TRUE(chiesto(testi(42)));
}

TEST_F(Avvio, SenzaTestiDatIlProgrammaFinisceConIlSuoMessaggio) {
  cartella.rimuovi("help/testi.dat");
  esegui([] {});
  EXPECT_EQ(scatti, 0);
  ASSERT_EQ(finestre_richieste().size(), 1u);
  EXPECT_EQ(finestre_richieste()[0].prompt, "6: non trovato il file testi.dat");
  EXPECT_EQ(finestre_richieste()[0].stile, vbOKOnly);
  EXPECT_EQ(finestre_richieste()[0].titolo, "Vardomix");
  EXPECT_TRUE(fine_programma);
  EXPECT_EQ(ultimo_tipo_mezzo, "");
}

TEST_F(Avvio, UnTestiDatVuotoEComeMancante) {
  ASSERT_TRUE(cartella.scrivi("help/testi.dat", ""));
  esegui([] {});
  ASSERT_EQ(finestre_richieste().size(), 1u);
  EXPECT_EQ(finestre_richieste()[0].prompt, "6: non trovato il file testi.dat");
}

// A pipe in the text table's place would block the start-up for ever (nothing writes to
// it): it counts as missing.
TEST_F(Avvio, UnTuboAlPostoDiTestiDatEComeMancante) {
  cartella.rimuovi("help/testi.dat");
  ASSERT_EQ(mkfifo(cartella.nativo("help/testi.dat").c_str(), 0600), 0);
  esegui([] {});
  ASSERT_EQ(finestre_richieste().size(), 1u);
  EXPECT_EQ(finestre_richieste()[0].prompt, "6: non trovato il file testi.dat");
}

TEST_F(Avvio, SenzaImmagineDAttesaIlProgrammaFinisce) {
  cartella.rimuovi("bmp/immagine_attesa.bmp");
  esegui([] {});
  EXPECT_EQ(scatti, 0);
  EXPECT_TRUE(chiesto(testi(12) + "  4587\r\n" + testi(90)));
  EXPECT_TRUE(fine_programma);
}

TEST_F(Avvio, SenzaFileDeiTastiIlProgrammaFinisceAllInizioDellaCorsa) {
  cartella.rimuovi("444r/tasti_444r.txt");
  esegui([] {});
  EXPECT_EQ(scatti, 0);
  EXPECT_TRUE(chiesto(testi(12) + "  12F\r\n" + testi(90)));
  EXPECT_EQ(ultimo_tipo_mezzo, "444R");
}

TEST_F(Avvio, IlPrimoScenarioMancanteVieneCreato) {
  cartella.rimuovi("scenari/percorso_iniziale.inf");
  percorso_programma = cartella_base();
  ASSERT_TRUE(leggi_percorso_iniziale());
  EXPECT_EQ(cartella.leggi("scenari/percorso_iniziale.inf"), "\"Prato_Vaiano\",\"544\"\r\n");
  EXPECT_EQ(nome_percorso, "Prato_Vaiano");
  EXPECT_EQ(nome_treno, "544");
}

TEST_F(Avvio, IlPrimoScenarioSiLeggeComeCampiTraVirgolette) {
  percorso_programma = cartella_base();
  const struct {
    const char* file;
    const char* percorso;
    const char* treno;
  } casi[] = {
      {"\"Linea_Nord\",\"2101\"\r\n", "Linea_Nord", "2101"},
      {"  \"Con, virgola\" , \"7\"\r\n", "Con, virgola", "7"},
      {"Senza_virgolette,12\r\n", "Senza_virgolette", "12"},
      {"\"Solo_linea\"", "Solo_linea", ""},
  };
  for (const auto& c : casi) {
    ASSERT_TRUE(cartella.scrivi("scenari/percorso_iniziale.inf", c.file));
    ASSERT_TRUE(leggi_percorso_iniziale());
    EXPECT_EQ(nome_percorso, c.percorso) << c.file;
    EXPECT_EQ(nome_treno, c.treno) << c.file;
  }
}

TEST_F(Avvio, UnErroreDiCaricamentoDelPrimoScenarioEFatale) {
  ASSERT_TRUE(cartella.scrivi("scenari/percorso_iniziale.inf", "\"Non_esiste\",\"1\"\r\n"));
  esegui([] {});
  EXPECT_EQ(scatti, 0);
  EXPECT_TRUE(chiesto(testi(12) + "1012\r\n" + testi(150)));
  EXPECT_TRUE(fine_programma);
}

// At the start the temporaries that a save or a print of a killed program left half written go,
// wherever they are in the program folder; the files themselves and the temporaries of a
// program still running stay.
TEST_F(Avvio, ITemporaneiDiUnProgrammaInterrottoSiRimuovonoAllAvvio) {
  const pid_t figlio = fork();
  if (figlio == 0) _exit(0);
  int stato = 0;
  waitpid(figlio, &stato, 0);
  const std::string morto = std::to_string(figlio), vivo = std::to_string(getpid());
  const struct {
    std::string file;
    bool resta;
  } casi[] = {
      {"scenari/.percorso_iniziale.inf.tmp-" + morto + "-0", false},
      {"help/.testi.dat.tmp-" + morto + "-4", false},
      {"Zone/temp/.temp.bmp.tmp-" + morto + "-2", false},
      {".stampa_20240101_1.pdf.tmp-" + morto + "-9", false},
      {".punteggio.txt.tmp-" + vivo + "-1", true},
      {"scenari/appunti.tmp-" + morto + "-1", true},
  };
  for (const auto& c : casi) ASSERT_TRUE(cartella.scrivi(c.file, "mezzo scritto"));
  esegui([] { Form1.fine_.scegli(); });
  EXPECT_EQ(scatti, 1);
  for (const auto& c : casi) EXPECT_EQ(cartella.leggi(c.file).has_value(), c.resta) << c.file;
  EXPECT_TRUE(cartella.leggi("scenari/percorso_iniziale.inf").has_value());
}

}  // namespace prova_shell_avvio
