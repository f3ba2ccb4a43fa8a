#pragma once
// The E.646 and E.645 driven the way their README sections tell a newcomer, and nothing more:
// every key is one the section names, pressed when the section says, and every wait looks at
// what the driver sees — the information rows and the stop panel as they are written over the
// scene, the needles (speedometer, motor ammeter, brake gauge), the handle of the master
// controller and the grouping lamps as the desk draws them, the cab signal's alarm as it is
// heard. Frames are 1/70 s, the program's default frame rate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "documents/informazioni.h"
#include "frame/avvio.h"
#include "frame/form1.h"
#include "frame/orologio_simulato.h"
#include "frame/stato_frame.h"
#include "frame/tastiera_mouse.h"
#include "frame/testi.h"
#include "platform/finestre_messaggio.h"
#include "platform/orologio.h"
#include "scenario/stato_scenario.h"
#include "scenery/stations/stato_stations.h"
#include "supervision/stato_supervision.h"
#include "tests/integrazione/guida_tasti.h"
#include "tests/support/cartella_prova.h"
#include "vehicles/e444r/corsa_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e646/stato_e646.h"

namespace vardomix::leggimi_e646_famiglia {
namespace {

// The keys the README sections name, as the installed key files bind them (646/tasti_646.txt;
// 645/tasti_645.txt binds the same), with the binding's number in brackets.
constexpr tasto_guida SPAZIO{32, 0};               // (15) cab signal: acknowledge
constexpr tasto_guida CTRL_R{82, 2};               // (14) cab signal: brake reset
constexpr tasto_guida CTRL_SU{38, 2};              // (21) reverser forward
constexpr tasto_guida TASTO_E{69, 0};              // (23) brake valve towards braking, held
constexpr tasto_guida TASTO_D{68, 0};              // (24) brake valve towards release, held
constexpr tasto_guida TASTO_F1{112, 0};            // (63) master controller, command 1: one notch
constexpr tasto_guida TASTO_F4{115, 0};            // (60) command 4: down, held
constexpr tasto_guida TASTO_F7{118, 0};            // (66) command 7: across a transition
constexpr tasto_guida CTRL_F8{119, 2};             // (8) row: permitted speed
constexpr tasto_guida CTRL_F9{120, 2};             // (9) row: line speed 1000 m ahead
constexpr tasto_guida CTRL_F10{121, 2};            // (10) row: chainage

constexpr double quadro_ms = 1000.0 / 70;  // the default 70 frames a second

// The test clock on by one frame. Clock readings do not move it (they do by default), so
// that a frame lasts exactly what the drive gives it: 1/70 s, as the frame-rate governor
// makes it for a user, from the departure permission through the pull-away and from the
// braking point to the stop; longer frames while standing and cruising keep the drive short.
struct passo_quadri {
  passo_quadri() { orologio_prova_passo_lettura(0); }
  ~passo_quadri() { orologio_prova_passo_lettura(1); }
  void avanza(bool fine) { orologio_prova_avanza(fine ? quadro_ms : 200); }
};

// --- what the driver reads -----------------------------------------------------------------

// The texts written over the scene this frame: the information rows and the stop panel.
std::vector<std::string> testi_sulla_vista() {
  std::vector<std::string> t;
  for (const testo_scena& r : righe_informazioni()) t.push_back(r.testo);
  for (const testo_scena& r : righe_fermata_partenza()) t.push_back(r.testo);
  return t;
}
// The value written after a caption (text number), or NaN when no row shows it.
double valore_riga(const std::vector<std::string>& testi_vista, int voce) {
  const std::string didascalia = testi(voce);
  for (const std::string& t : testi_vista) {
    const size_t p = t.find(didascalia);
    if (p == std::string::npos) continue;
    return std::strtod(t.c_str() + p + didascalia.size(), nullptr);
  }
  return std::nan("");
}
bool mostrato(const std::vector<std::string>& testi_vista, int voce) {
  for (const std::string& t : testi_vista)
    if (t.find(testi(voce)) != std::string::npos) return true;
  return false;
}
// The chainage row "Progressiva km 81.650", in metres.
double progressiva_m(const std::vector<std::string>& testi_vista) { return valore_riga(testi_vista, 124) * 1000; }

// The needles and the handle, from the values the desk draws them from.
double tachimetro() { return std::abs(velocita_treno) * 3.6; }   // km/h
double amperometro_motori() { return corrente_amperometro; }      // A
double manometro_condotta() { return pressione_condotta; }        // bar, the brake pipe's needle
double maniglia_rubinetto() { return pressione_rubinetto_freno; }  // bar, the brake valve's handle
int tacca_disegnata() { return tacca_roncola; }                    // the handle's notch on its dial
bool roncola_a_zero() { return leva_roncola <= 0.0001; }

// The grouping lamps as the desk draws them: series, series-parallel, parallel, super-parallel.
int spia_aggruppamento(int g) {
  return g == 0 ? spia_serie : g == 1 ? spia_serie_parallelo : g == 2 ? spia_parallelo : spia_super_parallelo;
}

// --- the README's driver -----------------------------------------------------------------

// One stop of the README: the chainage (m) of its stopping point as the section gives it.
struct fermata_leggimi {
  const char* nome;
  double progressiva_punto;  // m
};

struct macchinista_leggimi {
  // What the section sets.
  double corrente_massima_salita = 300;            // A: F1 struck only below it
  double corrente_transizione = 200;               // A: F7 only below it
  int tacca_massima = 60;
  double secondi_tra_tacche = 1;                   // s: F1 struck at most this often
  // After F7: with a value, F1 again only once the new grouping's lamp is lit alone and this
  // long after it; without, as soon as one grouping lamp is lit.
  double secondi_dopo_transizione = -1;            // s
  std::vector<fermata_leggimi> fermate;

  // What the driver keeps.
  tasto_tenuto f4{TASTO_F4}, e{TASTO_E}, d{TASTO_D};
  int prossima = 0;          // the next stop in `fermate`
  enum class fase { attesa, marcia, arresto, fermo } stato = fase::attesa;
  int attesa_quadri = 0;     // frames before the next single stroke
  double ora_passo = 0;      // the last F1
  bool in_transizione = false;
  int aggruppamento_atteso = 0;  // the grouping F7 crosses to
  int riconoscimenti = 0, riarmi = 0, transizioni = 0;
  std::vector<std::string> diario;
  std::vector<double> arresti;  // distance rows read at each stop (m)

  void annota(const std::string& s) {
    char b[64];
    std::snprintf(b, sizeof b, "%02d:%02d:%02d ", ore, minuti, secondi);
    diario.push_back(b + s);
    std::printf("%s%s\n", b, s.c_str());
  }

  // The brake valve held towards the pressure the driver aims at, watching its needle.
  void valvola_a(double p) {
    e.tieni(maniglia_rubinetto() > p + 0.03);
    d.tieni(maniglia_rubinetto() < p - 0.03);
  }
  void rilascia_valvola() {
    e.tieni(false);
    d.tieni(false);
  }

  // The cab signal: Space when its alarm sounds, Ctrl+R when its re-arm lamp is lit steady
  // after a brake.
  void ripetizione_segnali() {
    if (allarme_rs == 2 && rs_frenatura == 0) {
      batti(SPAZIO);
      ++riconoscimenti;
    }
    if (rs_frenatura == 2 && rs_spia_riarmo_freno == 1) {
      batti(CTRL_R);
      ++riarmi;
    }
  }

  // Power: the handle up with F1, a notch a second while the ammeter is below the README's
  // current, across the transitions with F7 once the current has fallen; off with F4 held to 0.
  void trazione(double obiettivo) {
    const double v = tachimetro();
    const int n = tacca_disegnata();
    if (attesa_quadri > 0) --attesa_quadri;
    if (v > obiettivo) {
      f4.tieni(!roncola_a_zero());
      return;
    }
    if (f4.giu) {
      f4.tieni(!roncola_a_zero());
      if (f4.giu) return;
    }
    if (v > obiettivo - 8) return;  // close to the target: hold the notch
    const bool transizione = n == 32 || n == 43 || n == 52;
    // The grouping lamps: both lit while the drum turns to the next grouping.
    const int lampade = spia_serie + spia_serie_parallelo + spia_parallelo + spia_super_parallelo;
    if (in_transizione) {
      if (secondi_dopo_transizione < 0) {
        if (lampade == 1 && !transizione) in_transizione = false;
      } else if (lampade == 1 && spia_aggruppamento(aggruppamento_atteso) == 1) {
        in_transizione = false;
        ora_passo = ora_simulata + secondi_dopo_transizione - secondi_tra_tacche;
        annota("grouping lamp " + std::to_string(aggruppamento_atteso) + " alone, " +
               std::to_string(amperometro_motori()) + " A");
      }
      return;
    }
    if (transizione && n < tacca_massima) {
      if (attesa_quadri == 0 && amperometro_motori() < corrente_transizione) {
        batti(TASTO_F7);
        aggruppamento_atteso = n == 32 ? 1 : n == 43 ? 2 : 3;
        ++transizioni;
        in_transizione = true;
        attesa_quadri = 3;
        annota("F7 at notch " + std::to_string(n));
      }
      return;
    }
    // One notch a second (F1, or as the section says) while the ammeter is below the README's current.
    if (n < tacca_massima && amperometro_motori() < corrente_massima_salita && ora_simulata > ora_passo + secondi_tra_tacche) {
      batti(TASTO_F1);
      ora_passo = ora_simulata;
    }
  }
};

// The program on Prato–Vaiano with one train; the reload question after the evaluation is
// answered yes, any run-ending question no.
class guida_leggimi : public ::testing::Test {
 protected:
  explicit guida_leggimi(std::string treno) : treno_(std::move(treno)) {}
  void SetUp() override {
    ASSERT_TRUE(cartella.scrivi("scenari/percorso_iniziale.inf", "\"Prato_Vaiano\",\"" + treno_ + "\"\r\n"));
    azzera_finestre_richieste();
    imposta_risposta_finestre([](const std::string& prompt, int stile, const std::string&) {
      std::printf("finestra: %s\n", prompt.c_str());
      return prompt == testi(42) ? vbYes : (stile & 7) == vbYesNo ? vbNo : risposta_predefinita(stile);
    });
  }
  void TearDown() override {
    osservatore_corsa = nullptr;
    imposta_risposta_finestre(nullptr);
  }
  CartellaProva cartella;

 private:
  std::string treno_;
};

void guida_leggimi_corsa(std::function<void(passo_corsa)> osservatore) {
  static std::function<void(passo_corsa)> osserva;
  osserva = std::move(osservatore);
  osservatore_corsa = [](passo_corsa p) { osserva(p); };
  Form_Load();
}

}  // namespace
}  // namespace vardomix::leggimi_e646_famiglia
