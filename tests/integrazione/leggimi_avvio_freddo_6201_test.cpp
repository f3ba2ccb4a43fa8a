// The E.444R of regional 6201 woken from cold, loaded at 5:40 for the 5:48 departure, at a
// person's pace from 2.5 to 20 s between the actions, each key a press and a release queued to
// the main window as the window system gives them, the desk read as the driver reads it.
//
// What the start must beat: from the load the desk-not-ready count runs, and from 5:45 (300 s
// of it) every 5 s costs a service penalty until the locomotive counts as ready, the line
// voltmeter past 1 kV and the REC lamp lit. REC lights only once the main reservoirs are past
// 6 bar (they start at 3), and the main compressors run only once the desk is up. The cab
// signal, powered with the battery, brakes for its first minute: with the brake valve at
// running the valve feeds the vented brake pipe from the main reservoirs, and until Ctrl+R the
// compressors fill a pipe that never holds, so the reservoirs stay near 3 bar and REC dark
// however long one waits. The start that beats 5:45 holds the valve at its emergency stop
// until the re-arm; and with T1 raised before the first-raising compressor, and that
// compressor off again as soon as LINEA kV is up, its reservoir stays under 6.5 bar.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

#include "tests/integrazione/leggimi_e444r_seconda_linea.h"

namespace vardomix::prova_leggimi_avvio_freddo_6201 {
namespace {
using namespace leggimi_e444r_seconda_linea;

using AvvioFreddo6201 = LeggimiE444R;

// A key of the key file (code, shift bits 1 Shift, 2 Ctrl) pressed or released as the X
// keyboard gives it to the main window: the toolkit's key, its text and, for the digit row,
// its hardware code. The window takes it at the end of the frame, through its key filter.
void alla_finestra(tasto_guida t, bool premuto) {
  QWidget* finestra = Form1.widget_esistente();
  ASSERT_TRUE(finestra != nullptr && finestra->windowHandle() != nullptr);
  int chiave = t.codice;
  quint32 codice = 0;
  QString testo;
  if (t.codice >= 'A' && t.codice <= 'Z') {
    testo = (t.shift & 2) != 0 ? QString(QChar(t.codice - 'A' + 1)) : QString(QChar(t.codice - 'A' + 'a'));
  } else if (t.codice >= '0' && t.codice <= '9') {
    codice = t.codice == '0' ? 19 : quint32(10 + t.codice - '1');
    testo = QChar(t.codice);
  } else {
    ASSERT_TRUE(false) << "no window key for code " << t.codice;
  }
  Qt::KeyboardModifiers m = Qt::NoModifier;
  if ((t.shift & 1) != 0) m |= Qt::ShiftModifier;
  if ((t.shift & 2) != 0) m |= Qt::ControlModifier;
  QCoreApplication::postEvent(finestra->windowHandle(),
                              new QKeyEvent(premuto ? QEvent::KeyPress : QEvent::KeyRelease, chiave, m, codice, 0, 0, testo));
}

// The driver's hand on the window's keyboard while it lives, at `passo` s between actions.
struct mano_alla_finestra {
  std::string reazione;
  explicit mano_alla_finestra(double passo) {
    if (const char* r = std::getenv("VARDOMIX_REAZIONE_S")) reazione = r;
    setenv("VARDOMIX_REAZIONE_S", std::to_string(passo).c_str(), 1);
    lettore_banco::tasto_giu = [](tasto_guida t) { alla_finestra(t, true); };
    lettore_banco::tasto_su = [](tasto_guida t) { alla_finestra(t, false); };
  }
  ~mano_alla_finestra() {
    lettore_banco::tasto_giu = vardomix::premi;
    lettore_banco::tasto_su = vardomix::rilascia;
    if (reazione.empty()) unsetenv("VARDOMIX_REAZIONE_S");
    else setenv("VARDOMIX_REAZIONE_S", reazione.c_str(), 1);
  }
};

struct esito_6201 {
  double ora_banco = -1;          // s of day: the desk up (its display lit)
  double ora_rec = -1;            // s of day: the REC lamp lit on the desk
  double serbatoi_al_rec = -1;    // bar: the main reservoirs then
  double minimo_serbatoi = 1e9;   // bar: the main reservoirs at their lowest
  double ora_7 = -1;              // s of day: the first-raising compressor switched on
  double primo_errore = -1;       // s of day: the first driving error
  // At 5:48, the departure: the REC lamp, the main reservoirs, the service penalties (the
  // desk-not-ready count's; nothing else costs any while standing) and the driving errors.
  bool rec_alle_548 = false;
  double serbatoi_alle_548 = -1, penalita_alle_548 = -1, errori_alle_548 = -1;
};

// The 6201 loaded and woken `o`'s way at `passo` s between the actions, watched to 5:48.
esito_6201 avvia(const avvio_freddo& o, double passo) {
  const mano_alla_finestra mano(passo);
  autista_seconda_linea g;
  esito_6201 e;
  g.ora_fine = hms(5, 48, 1);
  g.ogni_quadro_prova = [&e] {
    const double t = adesso();
    e.minimo_serbatoi = std::min(e.minimo_serbatoi, pressione_serbatoi_principali);
    if (e.ora_banco < 0 && stato_banco == 4) e.ora_banco = t;
    if (e.ora_7 < 0 && interruttore_primo_alzamento == 1) e.ora_7 = t;
    if (e.primo_errore < 0 && errori_conduzione > 0) e.primo_errore = t;
    if (e.ora_rec < 0 && spia_rec_accesa()) {
      e.ora_rec = t;
      e.serbatoi_al_rec = pressione_serbatoi_principali;
    }
  };
  g.avvio_da_freddo(o);
  // Then standing, waiting for the departure.
  g.nota("avviata", [] { return true; }, [&g] { g.in_attesa = true; });
  g.nota("5:48", [] { return adesso() >= hms(5, 48, 0); }, [&e] {
    e.rec_alle_548 = spia_rec_accesa();
    e.serbatoi_alle_548 = pressione_serbatoi_principali;
    e.penalita_alle_548 = penalita_servizio;
    e.errori_alle_548 = errori_conduzione;
  });
  g.guida();
  const auto ora = [](double t) {
    if (t < 0) return std::string("never");
    char s[16];
    std::snprintf(s, sizeof s, "%d:%02d:%02d", int(t) / 3600, int(t) / 60 % 60, int(t) % 60);
    return std::string(s);
  };
  std::printf("%.1f s between actions: desk up %s, REC lit %s (reservoirs %.2f bar, lowest %.2f); at 5:48 REC %s, "
              "reservoirs %.2f bar, %.0f service penalties, %.2f driving errors (the first %.0f s after 7)\n",
              passo, ora(e.ora_banco).c_str(), ora(e.ora_rec).c_str(), e.serbatoi_al_rec, e.minimo_serbatoi,
              e.rec_alle_548 ? "lit" : "dark", e.serbatoi_alle_548, e.penalita_alle_548, e.errori_alle_548,
              e.primo_errore < 0 ? -1 : e.primo_errore - e.ora_7);
  return e;
}

// The 6201's start: REC lit before the departure at every pace, and before the desk-not-ready
// count's 5:45 up to 10 s between the actions (at 20 s it lights at about 5:45:04, at the
// limit); the first-raising compressor, off once LINEA kV is up, costs no driving error up to
// 5 s, and none before it has run 20 s.
TEST_F(AvvioFreddo6201, PrimaDelle548AOgniPasso) {
  prepara("\"Borgonuovo_Roccalta\",\"6201\"\r\n");
  for (const double passo : {2.5, 5.0, 10.0, 20.0}) {
    SCOPED_TRACE(std::to_string(passo) + " s between actions");
    const esito_6201 e = avvia({}, passo);
    ASSERT_GT(e.ora_rec, 0) << "the REC lamp never lit";
    EXPECT_LT(e.ora_rec, hms(5, 48, 0));
    EXPECT_TRUE(e.rec_alle_548);
    // The lamp lights on the reservoirs' 6 bar; with the valve at its stop they kept their air.
    EXPECT_GT(e.serbatoi_al_rec, 6);
    EXPECT_LT(e.serbatoi_al_rec, 6.2);
    EXPECT_GT(e.minimo_serbatoi, 2);
    if (passo <= 10) {
      EXPECT_LT(e.ora_rec, hms(5, 45, 0));
      EXPECT_EQ(e.penalita_alle_548, 0);
    } else {
      EXPECT_LE(e.penalita_alle_548, 1);
    }
    if (passo <= 5) {
      EXPECT_EQ(e.errori_alle_548, 0);
    }
    if (e.primo_errore > 0) {
      EXPECT_GT(e.primo_errore - e.ora_7, 20);
    }
  }
}

// The card's older order, the valve left at running (the cab signal's first brake empties the
// reservoirs, down to a tenth of a bar at 20 s between the actions): REC some minutes after the
// desk, past 5:45, the desk-not-ready penalties running. And a start that never re-arms the
// cab signal (Ctrl+R missed, or struck while RIA still blinks): the compressors run against
// the vented pipe, the reservoirs stay between 2 and 3.5 bar, REC dark at 5:48 and the
// penalties at some 35.
TEST_F(AvvioFreddo6201, RubinettoInMarciaORiarmoMancato) {
  prepara("\"Borgonuovo_Roccalta\",\"6201\"\r\n");
  {
    SCOPED_TRACE("the older order, 20 s between actions");
    const esito_6201 e = avvia({.rubinetto_al_fermo = false, .primo_alzamento_breve = false}, 20);
    ASSERT_GT(e.ora_banco, 0);
    ASSERT_GT(e.ora_rec, 0) << "the REC lamp never lit";
    EXPECT_LT(e.minimo_serbatoi, 1);
    EXPECT_GT(e.ora_rec, e.ora_banco + 120);
    EXPECT_GT(e.ora_rec, hms(5, 45, 30));
    EXPECT_GE(e.penalita_alle_548, 10);
    EXPECT_GT(e.serbatoi_al_rec, 6);
    EXPECT_LT(e.serbatoi_al_rec, 6.2);
  }
  {
    SCOPED_TRACE("no re-arm, 2.5 s between actions");
    const esito_6201 e = avvia({.rubinetto_al_fermo = false, .riarmo = false}, 2.5);
    ASSERT_GT(e.ora_banco, 0);
    EXPECT_LT(e.ora_banco, hms(5, 41, 30));
    EXPECT_LT(e.ora_rec, 0) << "REC lit with the cab signal braking";
    EXPECT_FALSE(e.rec_alle_548);
    EXPECT_GT(e.serbatoi_alle_548, 2);
    EXPECT_LT(e.serbatoi_alle_548, 3.5);
    EXPECT_GE(e.penalita_alle_548, 30);
  }
}

}  // namespace
}  // namespace vardomix::prova_leggimi_avvio_freddo_6201
