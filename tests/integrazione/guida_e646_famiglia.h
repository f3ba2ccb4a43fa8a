#pragma once
// The scripted driver of the E.646 family (the E.646 and the E.645 share one key file and one
// master controller) on Prato–Vaiano: the keys, the line's speeds, the fixture that starts the
// program on a train of the line, and the driver's habits that both locomotives are driven
// with (cab-signal answers, the target speed from the limits ahead, the neutral section, the
// master controller back down, braking to the stopping point). How each one notches up, and
// what else it does on the way, is its drive's own: the hooks of autista_e646_famiglia.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "frame/avvio.h"
#include "frame/form1.h"
#include "frame/orologio_simulato.h"
#include "frame/stato_frame.h"
#include "frame/tastiera_mouse.h"
#include "frame/testi.h"
#include "platform/finestre_messaggio.h"
#include "platform/orologio.h"
#include "scenario/stato_scenario.h"
#include "scenario/tipi_scenario.h"
#include "scenery/stations/stato_stations.h"
#include "supervision/stato_supervision.h"
#include "tests/integrazione/guida_tasti.h"
#include "tests/support/cartella_prova.h"
#include "vehicles/e444r/corsa_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e646/stato_e646.h"

namespace vardomix::guida_e646_famiglia {
namespace {

// The bindings of the installed key file (646/tasti_646.txt; the E.645's 645/tasti_645.txt
// binds the same keys), with the binding's number in brackets.
constexpr tasto_guida RS_RICONOSCIMENTO{32, 0};     // (15) space
constexpr tasto_guida RS_RIARMO{82, 2};             // (14) Ctrl+R
constexpr tasto_guida INVERTITORE_AVANTI{38, 2};    // (21) Ctrl+Up
constexpr tasto_guida FRENO_FRENA{69, 0};           // (23) E: the valve's pressure falls
constexpr tasto_guida FRENO_SFRENA{68, 0};          // (24) D: it rises
constexpr tasto_guida RONCOLA_PASSO{112, 0};        // (63) F1: command 1, one notch
constexpr tasto_guida RONCOLA_SU{113, 0};           // (64) F2: command 2, up to the next running notch
constexpr tasto_guida RONCOLA_GIU{115, 0};          // (60) F4: command 4, down
constexpr tasto_guida RONCOLA_TRANSIZIONE{118, 0};  // (66) F7: command 7, across a transition
constexpr tasto_guida IR_APERTURA{79, 0};           // (39) O
constexpr tasto_guida IR_CHIUSURA{73, 0};           // (40) I, held
constexpr tasto_guida PULSANTE_V{51, 0};            // (36) 3: the blowers' button V
constexpr tasto_guida PULSANTE_C1{90, 0};           // (79) Z: compressor 1
constexpr tasto_guida PULSANTE_C2{88, 0};           // (80) X: compressor 2

// The line speeds of Prato–Vaiano, km/h, with the slow-down for works.
double limite(double x) {
  if (x >= 15200 && x < 15700) return 60;
  struct tratto {
    double a, v;
  };
  static const tratto limiti[] = {{1300, 60},   {2000, 100},  {4000, 120},  {5900, 130},  {6700, 115},
                                  {8600, 120},  {9200, 100},  {10600, 120}, {11100, 95},  {12500, 120},
                                  {13200, 110}, {14950, 120}, {15450, 90},  {16750, 110}, {30000, 120}};
  for (const tratto& t : limiti)
    if (x < t.a) return t.v;
  return 120;
}
constexpr double tratto_neutro = 11060;

// The stopping point of a station for a train that stops by the middle of the platform, short
// of the departure signal.
double punto_fermata_al_centro(int s) {
  const tipo_stazione& st = scenario.stazioni[static_cast<size_t>(s)];
  if (st.distanza_fermata > 0) return st.fine - st.distanza_fermata;  // written by the scenario
  return std::min(st.fine - 64.0, std::nearbyint(st.centro + lunghezza_treno / 2));
}

// The program started on Prato–Vaiano with the given train; the evaluation's reload question
// is answered yes, a run-ending question no, so that the test sees why a run would end.
class guida_prato_vaiano : public ::testing::Test {
 protected:
  explicit guida_prato_vaiano(std::string treno) : treno_(std::move(treno)) {}
  void SetUp() override {
    ASSERT_TRUE(cartella.scrivi("scenari/percorso_iniziale.inf", "\"Prato_Vaiano\",\"" + treno_ + "\"\r\n"));
    rispondi_come_la_guida();
  }
  void TearDown() override {
    fine_della_guida();
  }
  CartellaProva cartella;

 private:
  std::string treno_;
};

// Any other key pressed meanwhile stopped the handle: a held key of the master controller is
// pressed again.
void ripremi(tasto_tenuto& k) {
  if (k.giu && comando_roncola == 0) {
    rilascia(k.t);
    premi(k.t);
  }
}

struct autista_e646_famiglia {
  tasto_tenuto giu{RONCOLA_GIU}, frena{FRENO_FRENA}, sfrena{FRENO_SFRENA};
  bool in_marcia = false, arresto = false;
  double punto_fermata = 0;
  double corrente_massima = 0;
  int transizioni = 0;
  int attesa = 0;  // frames before the transition key may be struck again
  bool frenatura_in_marcia = false;
  int tratto_neutro_fase = 0;  // 0 before, 1 breaker open, 2 closing, 3 closed again, 4 loads back on
  int riconoscimenti = 0;      // cab-signal acknowledgements given

  virtual ~autista_e646_famiglia() = default;

  // Where the two drivers differ, called at the point of the frame where each does it, so
  // that both press their keys in the same order as ever: the frame's keys are one drive.
  virtual void prima_del_riarmo() {}                        // after the cab signal's answer
  virtual void prima_della_trazione(bool /*trazione*/) {}  // before the master controller moves
  virtual bool giu_in_trazione() { return false; }          // the handle back while under power
  virtual double corrente_ammessa() { return 330; }         // A: another notch below it
  // Under power: voglio, the handle settled off a transition and the current low enough for
  // another notch. The E.646 holds its notch-up key, the E.645 strikes one notch at a time.
  virtual void sali(bool voglio) = 0;
  virtual void smetti_di_salire() {}                        // power off: let a held key go
  virtual bool transizione_consentita() = 0;                // besides a low current and settled handle
  virtual void dopo_transizione() {}

  void porta_valvola(double p) {
    frena.tieni(pressione_rubinetto_freno > p + 0.03);
    sfrena.tieni(pressione_rubinetto_freno < p - 0.03);
  }

  void ogni_quadro() {
    if (allarme_rs == 2 && rs_frenatura == 0) {
      batti(RS_RICONOSCIMENTO);
      ++riconoscimenti;
    }
    prima_del_riarmo();
    if (rs_frenatura == 2) batti(RS_RIARMO);
    corrente_massima = std::max(corrente_massima, corrente_motori);
    if (!in_marcia) return;
    const double x = posizione_treno;
    const double d = punto_fermata - x;
    // Braking starts when the stop needs 0.22 m/s²; short of the board the train creeps on.
    if (!arresto && x > punto_fermata - 1500 && velocita_treno * velocita_treno / (2 * std::max(1.0, d)) > 0.22)
      arresto = true;
    double obiettivo = 200;
    for (double k = -lunghezza_treno; k <= 1000; k += 50) {
      // Room to slow down at an easy 0.25 m/s² for the limits ahead.
      const double w = limite(x + k) / 3.6;
      obiettivo = std::min(obiettivo, std::sqrt(w * w + 2 * 0.25 * std::max(0.0, k - 150)) * 3.6);
    }
    obiettivo -= 8;
    if (velocita_ammessa > 0) obiettivo = std::min<double>(obiettivo, velocita_ammessa - 8);
    if (codice_rs >= 0 && codice_rs <= 120) obiettivo = std::min(obiettivo, 50.0);
    // Stopped short of the board: creep on to it.
    if (arresto) obiettivo = velocita_treno < 0.3 && d > 20 ? 12 : 0;

    // The neutral section: the breaker opened before it with the blowers and compressors off
    // (no arc with the train supply on), closed again past it, then the loads back on.
    if (tratto_neutro_fase == 0 && x > tratto_neutro - 110) {
      for (tasto_guida t : {IR_APERTURA, PULSANTE_V, PULSANTE_C1, PULSANTE_C2}) batti(t);
      tratto_neutro_fase = 1;
    } else if (tratto_neutro_fase == 1 && x > tratto_neutro + 60 + lunghezza_treno) {
      premi(IR_CHIUSURA);
      tratto_neutro_fase = 2;
    } else if (tratto_neutro_fase == 2 && armamento_ir == 2) {
      rilascia(IR_CHIUSURA);  // armed: the breaker closes as the button comes up
      tratto_neutro_fase = 3;
    } else if (tratto_neutro_fase == 3 && ir_chiuso == 1) {
      for (tasto_guida t : {PULSANTE_V, PULSANTE_C1, PULSANTE_C2}) batti(t);
      tratto_neutro_fase = 4;
    }
    // The neutral section is coasted through, traction off.
    const bool neutro = x > tratto_neutro - 160 && x < tratto_neutro + 60 + lunghezza_treno;
    const bool trazione = kmh() < obiettivo - 5 && !neutro && ir_chiuso == 1 && pressione_condotta > 4.8 &&
                          pressione_rubinetto_freno >= 5.05;
    const bool transizione = tacca == 32 || tacca == 43 || tacca == 52;
    const bool assestato = aggruppamento_motori == aggruppamento_motori_richiesto && moto_roncola != 1;
    prima_della_trazione(trazione);
    if (trazione) {
      // Up by the current while it is low, never with the handle still moving; across a
      // transition once it is lower.
      giu.tieni(giu_in_trazione());
      ripremi(giu);
      sali(!transizione && tacca < 60 && corrente_motori < corrente_ammessa() && assestato);
      if (attesa > 0) --attesa;
      else if (transizione && transizione_consentita() && assestato && corrente_motori < 260 && tacca < 52) {
        batti(RONCOLA_TRANSIZIONE);
        ++transizioni;
        attesa = 5;
        dopo_transizione();
      }
    } else if (kmh() > obiettivo - 1 || tacca > 0) {
      smetti_di_salire();
      giu.tieni(leva_roncola > 0 && (kmh() > obiettivo - 1 || neutro));
      ripremi(giu);
    }
    // Braking to the stop: the deceleration the board needs, turned into a valve pressure; on
    // the line a clear excess of speed is braked away.
    double p = 5.1;
    if (!arresto && tacca == 0 && kmh() > obiettivo + 6) frenatura_in_marcia = true;
    if (kmh() < obiettivo) frenatura_in_marcia = false;
    if (frenatura_in_marcia && !arresto) p = 4.6;
    if (arresto && tacca == 0) {
      const double a = velocita_treno * velocita_treno / (2 * std::max(1.0, d));
      if (a > 0.12) p = 5.0 - std::clamp(a * 1.7, 0.35, 1.4);
      // The last metres on a light application, so that the stop is not a harsh one.
      if (velocita_treno < 2.5 && p < 4.7) p = 4.7;
      if (velocita_treno < 0.01 && d < 20) p = 4.5;
    }
    porta_valvola(p);
  }
};

// The steps of the run both drives take alike, called from the run observer.

// The evaluation is on the scene and the run paused, a reload asked for: leave.
void lascia_la_valutazione(bool& valutazione_in_pausa) {
  valutazione_in_pausa = tempo_fine_scenario > 6 && pausa_attiva == -1 && richiesta_carica_scenario == -1;
  esci_scenario = 1;
  tipo_mezzo = "";
  richiesta_carica_scenario = 0;
}

// The locomotive ready when the run starts: breaker closed, one pantograph up, the control
// circuits fed, the master controller at zero.
void locomotiva_pronta() {
  EXPECT_EQ(ir_chiuso, 1);
  EXPECT_EQ(pantografo_1_alzato + pantografo_2_alzato, 1);
  EXPECT_EQ(circuiti_comando_alimentati, 1);
  EXPECT_EQ(tacca, 0);
}

// Off from Prato Centrale at the timetable's time on the clear signal: the reverser forward.
void parti_col_via_libera(autista_e646_famiglia& a, bool& partito, double& t_partenza) {
  if (!partito && partenza_libera == 1 && ora_simulata >= scenario.stazioni[1].orario &&
      (rs_attiva == 0 || codice_rs >= 180)) {
    batti(INVERTITORE_AVANTI);
    a.in_marcia = true;
    partito = true;
    t_partenza = ora_simulata;
  }
}

// Stopped at the station the driver braked for: inside the stopping window and evaluated
// without a harsh stop. True at the frame it is seen, the driver then at rest.
bool fermo_in_stazione(autista_e646_famiglia& a, int stazione, double t_partenza) {
  if (!(a.in_marcia && a.arresto && velocita_treno == 0 && fermata_effettuata == 1 && stazione_corrente == stazione))
    return false;
  std::printf("fermo a %d: %.1f m, %.0f s, errore %.0f, errori %.2f penalita %.1f\n", stazione, posizione_treno,
              ora_simulata - t_partenza, errore_fermata, errori_conduzione, penalita_servizio);
  EXPECT_LE(errore_fermata, 10) << stazione;
  EXPECT_DOUBLE_EQ(penalita_arresto_brusco, 0) << stazione;
  a.in_marcia = false;
  return true;
}

// Off again towards the next stopping point.
void riparti(autista_e646_famiglia& a, double punto_fermata) {
  a.in_marcia = true;
  a.arresto = false;
  a.punto_fermata = punto_fermata;
}

// The end of a frame: the breaker is open only on the way through the neutral section; the
// test clock on by a frame (longer ones at rest, the run is long); a run that never arrives is
// cut off after so many frames or seconds from the departure.
void fine_quadro(const autista_e646_famiglia& a, bool partito, double t_partenza, int quadri, int quadri_massimi,
                 double durata_massima, std::vector<std::string>& problemi) {
  if (ir_chiuso == 0 && partito && (a.tratto_neutro_fase == 0 || a.tratto_neutro_fase == 4))
    problemi.push_back("breaker open at " + std::to_string(posizione_treno));
  orologio_prova_avanza(velocita_treno == 0 ? 500 : 200);
  if (quadri > quadri_massimi || (partito && ora_simulata - t_partenza > durata_massima)) {
    esci_scenario = 1;
    tipo_mezzo = "";
  }
}

// The program run from its start to its end, the drive watching every step of the run.
void guida(std::function<void(passo_corsa)> osservatore) {
  static std::function<void(passo_corsa)> osserva;
  osserva = std::move(osservatore);
  osservatore_corsa = [](passo_corsa p) { osserva(p); };
  Form_Load();
}

// What both drives end with: off and through without a fault, no run-ending question asked
// on the way (the evaluation's reload question apart), up through the groupings by the
// current without a trip of the maximum-current relays, the neutral section passed, and the
// run ended at Vernio with the evaluation on the scene. The transitions are taken at a low
// current; what they cost is the jerk of the current.
void arrivo_a_vernio(const autista_e646_famiglia& a, bool partito, bool valutazione_in_pausa,
                     const std::vector<std::string>& problemi) {
  EXPECT_TRUE(partito);
  EXPECT_TRUE(problemi.empty()) << (problemi.empty() ? "" : problemi.front());
  EXPECT_FALSE(fine_programma);
  for (const auto& f : finestre_richieste()) {
    if (f.prompt == testi(42)) continue;
    EXPECT_NE(f.stile & 7, vbYesNo) << f.prompt;
  }
  EXPECT_GE(a.transizioni, 2);
  EXPECT_LT(a.corrente_massima, 700);
  EXPECT_EQ(a.tratto_neutro_fase, 4);
  EXPECT_EQ(spia_rmx_123 + spia_rmx_456 + spia_rmx_789 + spia_rmx_101112 + spia_rmx_generale, 0);
  EXPECT_EQ(arrivo_registrato, 1);
  EXPECT_TRUE(valutazione_in_pausa);
  EXPECT_LT(errori_conduzione, 200);
  EXPECT_DOUBLE_EQ(punti_penalita, 0);
}

}  // namespace
}  // namespace vardomix::guida_e646_famiglia
