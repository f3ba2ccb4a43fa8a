// Keys through the main window as the window system gives them: each press and release is a
// key event queued to the program's window, taken by the program's own event processing at the
// end of a frame, through the application's key filter and the window's focus, to
// Form_KeyDown and Form_KeyUp. A stroke whose press and release are both queued before one
// frame's events are processed is "pressed and released within one frame"; a held key is its
// press, then the window system's auto-repeat (a release and a press both marked as repeats),
// then its release. Each run is a whole program start on its scenario, in a process of its own.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "frame/avvio.h"
#include "frame/form1.h"
#include "frame/stato_frame.h"
#include "frame/testi.h"
#include "platform/finestre_messaggio.h"
#include "platform/orologio.h"
#include "scenario/stato_scenario.h"
#include "supervision/stato_supervision.h"
#include "tests/support/cartella_prova.h"
#include "tests/support/processo_prova.h"
#include "vehicles/e444r/corsa_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e646/stato_e646.h"

namespace vardomix::prova_tasti_finestra {
namespace {

// A key as the X keyboard gives it: the toolkit's key, its text and its hardware code.
struct tasto_x {
  int chiave;
  const char* testo;
  quint32 codice;
  Qt::KeyboardModifiers modificatori = Qt::NoModifier;
};
constexpr tasto_x tasto_p{Qt::Key_P, "p", 33};
constexpr tasto_x tasto_z{Qt::Key_Z, "z", 52};
constexpr tasto_x tasto_e{Qt::Key_E, "e", 26};
constexpr tasto_x tasto_h{Qt::Key_H, "h", 43};
constexpr tasto_x tasto_4{Qt::Key_4, "4", 13};  // the digit row
constexpr tasto_x tasto_spazio{Qt::Key_Space, " ", 65};
constexpr tasto_x tasto_pagina_giu{Qt::Key_PageDown, "", 117};
constexpr tasto_x tasto_esc{Qt::Key_Escape, "\x1b", 9};

void verifica(bool condizione, const std::string& testo);

// Queues a press or a release to the program's window, as the window system does.
void accoda(const tasto_x& t, bool premuto, bool ripetuto = false) {
  QWidget* finestra = Form1.widget_esistente();
  if (finestra == nullptr || finestra->windowHandle() == nullptr) {
    verifica(false, "no window to take the key");
    return;
  }
  QCoreApplication::postEvent(
      finestra->windowHandle(),
      new QKeyEvent(premuto ? QEvent::KeyPress : QEvent::KeyRelease, t.chiave, t.modificatori, t.codice, 0, 0,
                    QString::fromLatin1(t.testo), ripetuto));
}
void colpo(const tasto_x& t) {  // pressed and released before the next frame takes its events
  accoda(t, true);
  accoda(t, false);
}

// What a run does at each frame (after its events) and at each pass of the pause loop; it
// writes its failures into `errori`.
struct copione {
  std::function<void(int quadro)> al_quadro;
  std::function<void(int passo)> in_pausa = [](int) {};
  int quadri = 0;  // the run ends after this many frames
};
copione* in_corso = nullptr;
int quadro_corrente = 0, passo_pausa = 0;
std::string errori;

void osserva(passo_corsa p) {
  if (p == passo_corsa::pausa) {
    in_corso->in_pausa(++passo_pausa);
    if (passo_pausa > 5000) {  // a script that never resumes ends its run
      verifica(false, "still paused after 5000 passes of the pause loop");
      esci_scenario = 1;
      tipo_mezzo = "";
      richiesta_carica_scenario = 0;
    }
    return;
  }
  if (p != passo_corsa::attesa) return;
  in_corso->al_quadro(++quadro_corrente);
  orologio_prova_avanza(1000.0 / 70);
  if (quadro_corrente >= in_corso->quadri) {
    esci_scenario = 1;
    tipo_mezzo = "";
    richiesta_carica_scenario = 0;
  }
}

void verifica(bool condizione, const std::string& testo) {
  if (!condizione && errori.size() < 2000) errori += testo + "\n";
}

// The scenario <line>,<train> run from the program's start with the script, in a child process;
// the child's failures come back through a pipe.
std::string corri(const char* linea, const char* treno, copione c) {
  return in_processo_figlio([&] {
    CartellaProva cartella;
    cartella.scrivi("scenari/percorso_iniziale.inf", std::string("\"") + linea + "\",\"" + treno + "\"\r\n");
    imposta_risposta_finestre([](const std::string&, int stile, const std::string&) {
      return (stile & 7) == vbYesNo ? vbNo : risposta_predefinita(stile);
    });
    in_corso = &c;
    quadro_corrente = passo_pausa = 0;
    errori.clear();
    osservatore_corsa = &osserva;
    Form_Load();
    osservatore_corsa = nullptr;
    verifica(quadro_corrente >= c.quadri,
             "the run ended after " + std::to_string(quadro_corrente) + " frames");
    for (const auto& f : finestre_richieste()) verifica(false, "message: " + f.prompt);
    return errori;
  });
}

// One stroke within one frame acts once: P pauses (and the run stays paused until the next P),
// Z flips the E.646's compressor push-button C1 and 4 its CD switch, each exactly once, and
// Space acknowledges the cab signal's alarm.
TEST(TastiFinestra, UnColpoDentroUnQuadroAgisceUnaVolta) {
  const std::string esito =
      corri("Prato_Vaiano", "2310",
            {[](int q) {
               static int32_t c1 = 0, cd = 0;
               if (q == 20) {
                 c1 = interruttore_compressori;
                 cd = interruttore_cd;
                 colpo(tasto_z);
                 colpo(tasto_4);
               }
               if (q == 21 || q == 60) {
                 const std::string quando = " in frame " + std::to_string(q);
                 verifica(interruttore_compressori == (c1 == 0 ? 1 : 0),
                          "Z at frame 20: C1 at " + std::to_string(interruttore_compressori) + quando);
                 verifica(interruttore_cd == (cd == 0 ? 1 : 0),
                          "4 at frame 20: CD at " + std::to_string(interruttore_cd) + quando);
               }
               if (q == 30) {
                 allarme_rs = 2;  // the cab signal asks for its acknowledgement
                 rs_frenatura = 0;
                 colpo(tasto_spazio);
               }
               if (q == 31)
                 verifica(allarme_rs == 0,
                          "Space at frame 30: the alarm still asks (" + std::to_string(allarme_rs) + ")");
               if (q == 40) colpo(tasto_p);
               if (q == 41) verifica(pausa_attiva == -1, "P at frame 40: frame 41 ended unpaused");
               if (q == 42)
                 verifica(passo_pausa >= 30 && pausa_attiva == 0,
                          "resumed after " + std::to_string(passo_pausa) +
                              " passes of the pause loop, not at the second P");
             },
             [](int passo) {
               verifica(quadro_corrente == 41, "paused after frame " + std::to_string(quadro_corrente));
               if (passo == 30) colpo(tasto_p);
               verifica(passo <= 31, "a second P did not resume the run");
             },
             70});
  EXPECT_EQ(esito, "");
}

// The E.645's brake valve after a pause: paused by P, E (the valve toward braking) struck three
// times, each held for four passes of the pause loop (about 20 ms), and Z (the push-button C1,
// which acts on the press alone) once, then resumed by P. Nothing moves while paused, and the
// run after Continua is the run of a pause without the strokes, value for value: the valve, its
// setting, the brake pipe and C1.
struct valvola {
  double rubinetto = 0, velocita = 0, condotta = 0, c1 = 0;
};
valvola letta() {
  return {pressione_rubinetto_freno, velocita_leva_freno_continuo, pressione_condotta,
          double(interruttore_compressori)};
}

std::string pausa_e645(bool con_colpi) {
  static bool colpi;
  colpi = con_colpi;
  return corri("Prato_Vaiano", "53417",
               {[](int q) {
                  if (q == 20) colpo(tasto_p);
                  if (q == 200) {
                    const valvola v = letta();
                    const double n[4] = {v.rubinetto, v.velocita, v.condotta, v.c1};
                    std::string t = "valve";
                    for (double x : n) t += " " + std::to_string(x);
                    errori += t + "\n";  // the run's figures, compared between the two runs
                  }
                },
                [](int passo) {
                  static valvola in_pausa;
                  if (passo == 1) in_pausa = letta();
                  if (colpi && (passo == 10 || passo == 20 || passo == 30)) accoda(tasto_e, true);
                  if (colpi && (passo == 14 || passo == 24 || passo == 34)) accoda(tasto_e, false);
                  if (colpi && passo == 36) colpo(tasto_z);
                  if (passo == 40) {
                    const valvola v = letta();
                    verifica(v.rubinetto == in_pausa.rubinetto && v.velocita == 0 &&
                                 v.condotta == in_pausa.condotta && v.c1 == in_pausa.c1,
                             "the strokes while paused acted: the valve at " + std::to_string(v.rubinetto) +
                                 " bar, speed " + std::to_string(v.velocita) + ", C1 " +
                                 std::to_string(v.c1));
                    colpo(tasto_p);
                  }
                },
                200});
}

TEST(TastiFinestra, UnTastoBattutoInPausaNonFaNullaNeAlloraNeDopo) {
  const std::string senza = pausa_e645(false), con = pausa_e645(true);
  ASSERT_NE(senza.find("valve "), std::string::npos) << senza;
  EXPECT_EQ(con, senza)
      << "the run after the pause with three strokes of E and one of Z against the run without them";
}

// A held key: the horn of the E.646 sounds from the press through the window system's
// auto-repeat (each repeat a release and a press, both marked as repeats) until the release;
// the valve key E moves the valve the whole time and stops it at the release.
TEST(TastiFinestra, UnTastoTenutoConLaRipetizioneAutomatica) {
  const std::string esito = corri(
      "Prato_Vaiano", "2310",
      {[](int q) {
         static double rubinetto = 0;
         if (q == 20) {
           accoda(tasto_h, true);
           accoda(tasto_e, true);
         }
         if (q > 20 && q < 60 && q % 3 == 0)
           for (const tasto_x* t : {&tasto_h, &tasto_e}) {
             accoda(*t, false, true);
             accoda(*t, true, true);
           }
         if (q == 22) rubinetto = pressione_rubinetto_freno;
         if (q > 20 && q <= 60) {
           verifica(pulsante_tromba == 1, "the horn silent in frame " + std::to_string(q) + " with H held");
           verifica(velocita_leva_freno_continuo == -80,
                    "the valve still in frame " + std::to_string(q) + " with E held");
         }
         if (q == 60) {
           verifica(pressione_rubinetto_freno < rubinetto,
                    "the valve did not move toward braking with E held");
           accoda(tasto_h, false);
           accoda(tasto_e, false);
         }
         if (q > 60) {
           verifica(pulsante_tromba == 0, "the horn on in frame " + std::to_string(q) + " after the release");
           verifica(velocita_leva_freno_continuo == 0,
                    "the valve moving in frame " + std::to_string(q) + " after the release");
         }
       },
       [](int) {}, 80});
  EXPECT_EQ(esito, "");
}

// P pauses under a document: Page Down opens the train sheet over the scene, P pauses the run
// there (the simulated clock stands while the sheet stays on show), and a second P resumes it.
TEST(TastiFinestra, PPausaAncheSottoUnDocumento) {
  static double ora_in_pausa;
  const std::string esito = corri(
      "Prato_Vaiano", "2310",
      {[](int q) {
         if (q == 20) colpo(tasto_pagina_giu);
         if (q == 21) verifica(Form1.Text1.Visible(), "Page Down at frame 20 opened no document");
         if (q == 30) colpo(tasto_p);
         if (q == 31) {
           verifica(pausa_attiva == -1, "P at frame 30 under the document: frame 31 ended unpaused");
           ora_in_pausa = ora_simulata;
         }
         if (q == 32) verifica(pausa_attiva == 0, "the second P did not resume the run");
       },
       [](int passo) {
         verifica(quadro_corrente == 31, "paused after frame " + std::to_string(quadro_corrente));
         if (passo == 60) {
           verifica(ora_simulata == ora_in_pausa, "the clock ran on in the pause");
           verifica(Form1.Text1.Visible(), "the document went in the pause");
           colpo(tasto_p);
         }
       },
       40});
  EXPECT_EQ(esito, "");
}

// Esc with nothing open asks whether to leave, and No resumes the run, whatever state it was in:
// a run paused with P runs again after Esc and No, and a further P pauses it.
TEST(TastiFinestra, EscENoRiprendonoUnaCorsaFermataConP) {
  const std::string esito = corri(
      "Prato_Vaiano", "2310",
      {[](int q) {
         if (q == 20) colpo(tasto_p);
         if (q == 22) {
           const auto& f = finestre_richieste();
           verifica(f.size() == 1 && f[0].prompt == testi(42), "Esc in the pause did not ask whether to leave");
           azzera_finestre_richieste();
           verifica(pausa_attiva == 0, "No to the question left the run paused");
         }
         if (q == 30) colpo(tasto_p);
         if (q == 31) verifica(pausa_attiva == -1, "P after the question did not pause");
       },
       [](int passo) {
         if (quadro_corrente == 21 && passo == 10) colpo(tasto_esc);
         if (quadro_corrente == 21 && passo == 12) verifica(false, "the run stayed paused after Esc and No");
         static int primo_passo = 0;  // the passes count on from the first pause
         if (quadro_corrente == 31 && primo_passo == 0) primo_passo = passo;
         if (quadro_corrente == 31 && passo == primo_passo + 10) colpo(tasto_p);
       },
       40});
  EXPECT_EQ(esito, "");
}

}  // namespace
}  // namespace vardomix::prova_tasti_finestra
