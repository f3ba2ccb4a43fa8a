#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QScreen>
#include <QWidget>
#include <vector>

#include "platform/controlli_qt.h"
#include "platform/finestre_messaggio.h"
#include "platform/orologio.h"
#include "platform/timer.h"

namespace prova_finestre_messaggio {

using namespace vardomix;

namespace {

struct Finestre : ::testing::Test {
  void SetUp() override { azzera_finestre_richieste(); }
  void TearDown() override {
    imposta_risposta_finestre({});
    imposta_risposta_input({});
    mostra_finestre_senza_schermo(false);
    orologio_prova_attiva(false);
  }
};

}  // namespace

TEST_F(Finestre, LaRispostaDiProvaRispondeERegistra) {
  imposta_risposta_finestre([](const std::string& prompt, int stile, const std::string&) {
    return prompt == "Terminare la corsa?" && (stile & 7) == vbYesNo ? vbYes : vbOK;
  });
  EXPECT_EQ(MsgBox("Terminare la corsa?", vbYesNo + vbQuestion + vbDefaultButton2, "  Linea  Treno "), vbYes);
  EXPECT_EQ(MsgBox("Velocit\xe0 superata", vbInformation), vbOK);
  const auto& r = finestre_richieste();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].prompt, "Terminare la corsa?");
  EXPECT_EQ(r[0].stile, 292);
  EXPECT_EQ(r[0].titolo, "  Linea  Treno ");
  EXPECT_FALSE(r[0].input);
  EXPECT_EQ(r[1].prompt, "Velocit\xe0 superata");
  EXPECT_EQ(r[1].stile, 64);
}

TEST_F(Finestre, InputBoxConLaRispostaDiProva) {
  imposta_risposta_input([](const std::string&, const std::string&, const std::string& predefinito) {
    return predefinito + "5";
  });
  EXPECT_EQ(InputBox("Ore", "Posizione del treno", "1"), "15");
  ASSERT_EQ(finestre_richieste().size(), 1u);
  EXPECT_TRUE(finestre_richieste()[0].input);
  EXPECT_EQ(finestre_richieste()[0].titolo, "Posizione del treno");
  EXPECT_EQ(finestre_richieste()[0].predefinito, "1");
}

TEST_F(Finestre, SenzaSchermoRispondeIlPulsantePredefinito) {
  struct {
    int stile;
    int risposta;
  } casi[] = {
      {vbOKOnly, vbOK},
      {vbOKOnly + vbInformation, vbOK},
      {vbYesNo, vbYes},
      {vbYesNo + vbQuestion + vbDefaultButton2, vbNo},
      {vbOKCancel + vbDefaultButton2, vbCancel},
      {vbYesNoCancel + vbDefaultButton3, vbCancel},
      {vbYesNo + vbDefaultButton3, vbYes},  // no third button: the first
  };
  for (const auto& c : casi) EXPECT_EQ(MsgBox("?", c.stile), c.risposta) << c.stile;
  EXPECT_EQ(InputBox("Minuti", "", "30"), "30");
  EXPECT_EQ(finestre_richieste().size(), 8u);
}

TEST_F(Finestre, ITimerScattanoMentreLaFinestraEAperta) {
  // The box is really shown; a timer of the program closes it, so it must fire while the
  // box's own loop runs.
  mostra_finestre_senza_schermo(true);
  orologio_prova_attiva(true);
  orologio_prova_imposta(1000, 3600);
  ControlloTimer timer("Timer_prova");
  int scatti = 0;
  timer.evento = [&] {
    ++scatti;
    if (QWidget* finestra = QApplication::activeModalWidget()) finestra->close();
  };
  timer.Interval(100);
  timer.Enabled(true);
  QTimer::singleShot(0, [] { orologio_prova_avanza(150); });
  // A safety net, so that a fault fails the test instead of hanging it.
  QTimer::singleShot(20000, [] {
    if (QWidget* finestra = QApplication::activeModalWidget()) finestra->close();
  });
  const int risposta = MsgBox("Attendere", vbOKOnly + vbInformation, "Vardomix");
  EXPECT_EQ(scatti, 1);
  EXPECT_EQ(risposta, vbOK);  // closed: the escape button, OK
  timer.Enabled(false);
}

// The boxes open at the centre of the main window, wherever it stands, even when no window
// is active (no window manager, or focus elsewhere).
TEST_F(Finestre, MessaggioEDomandaAlCentroDellaFinestraPrincipale) {
  mostra_finestre_senza_schermo(true);
  QWidget principale;
  principale.setGeometry(40, 30, 797, 576);
  principale.show();
  QApplication::processEvents();
  const QPoint centro = principale.frameGeometry().center();
  std::vector<QPoint> centri;
  auto misura = [&centri] {
    if (QWidget* w = QApplication::activeModalWidget()) {
      centri.push_back(w->frameGeometry().center());
      w->close();
    }
  };
  QTimer::singleShot(0, &principale, misura);
  QTimer::singleShot(20000, &principale, misura);  // cancelled with the window
  MsgBox("Posizione del treno modificata", vbOKOnly);
  QTimer::singleShot(0, &principale, misura);
  QTimer::singleShot(20000, &principale, misura);  // cancelled with the window
  InputBox("Nuova posizione del treno", "Posizione", "2689");
  ASSERT_EQ(centri.size(), 2u);
  for (const QPoint& c : centri) {
    EXPECT_NEAR(c.x(), centro.x(), 2);
    EXPECT_NEAR(c.y(), centro.y(), 2);
  }
}

// A main window partly off the screen: the dialog goes to its centre but stays whole on the
// screen.
TEST_F(Finestre, DialogoCentratoMaDentroLoSchermo) {
  QWidget principale;
  principale.setGeometry(40, 30, 797, 576);
  QWidget dialogo;
  dialogo.resize(300, 120);
  centra_su_madre(dialogo, &principale);
  const QPoint centro = principale.frameGeometry().center();
  EXPECT_EQ(dialogo.pos(), centro - QPoint(150, 60));
  ASSERT_NE(principale.screen(), nullptr);
  const QRect utile = principale.screen()->availableGeometry();
  principale.move(utile.left() - 700, utile.top() + 10);
  centra_su_madre(dialogo, &principale);
  EXPECT_EQ(dialogo.x(), utile.left());
  centra_su_madre(dialogo, nullptr);  // no main window: left where it is
  EXPECT_EQ(dialogo.x(), utile.left());
}

}  // namespace prova_finestre_messaggio
