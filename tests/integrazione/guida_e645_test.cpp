// The E.645 driven headless on the test clock: the freight 53417 from Prato Centrale to Vernio
// with eight wagons (690 t), through the E.645's own run procedure, desk and sounds. Every
// command goes through the main window's key handlers with the codes of the installed key
// file (645/tasti_645.txt). The locomotive is ready (breaker closed, pantograph up); the driver
// puts the reverser forward on the clear signal, notches the master controller up by the
// motor current through the groupings, keeps below the line's limits and the slow-down for
// works, answers the cab signal, passes the neutral section with the breaker open, runs
// through the two halts without stopping, stops on the loop at Vaiano, leaves when the
// departure is free and stops at Vernio, where the run ends with the evaluation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "frame/avvio.h"
#include "frame/form1.h"
#include "frame/orologio_simulato.h"
#include "frame/stato_frame.h"
#include "frame/tastiera_mouse.h"
#include "platform/finestre_messaggio.h"
#include "platform/orologio.h"
#include "scenario/stato_scenario.h"
#include "scenario/tipi_scenario.h"
#include "scenery/stations/stato_stations.h"
#include "sound/stato_sound.h"
#include "supervision/stato_supervision.h"
#include "tests/integrazione/guida_tasti.h"
#include "tests/support/cartella_prova.h"
#include "vehicles/e444r/corsa.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e645/stato_e645.h"
#include "vehicles/e646/stato_e646.h"

namespace vardomix {
namespace {

constexpr tasto_guida RS_RICONOSCIMENTO{32, 0};   // (15) space
constexpr tasto_guida RS_PRERICONOSCIMENTO{32, 1}; // (16) Shift+space
constexpr tasto_guida RS_RIARMO{82, 2};           // (14) Ctrl+R
constexpr tasto_guida INVERTITORE_AVANTI{38, 2};  // (21) Ctrl+Up
constexpr tasto_guida FRENO_FRENA{69, 0};         // (23) E: the valve's pressure falls
constexpr tasto_guida FRENO_SFRENA{68, 0};        // (24) D: it rises
constexpr tasto_guida RONCOLA_PASSO{112, 0};      // (63) F1: command 1, one notch
constexpr tasto_guida RONCOLA_SU{113, 0};         // (64) F2: command 2, up to the next running notch
constexpr tasto_guida RONCOLA_GIU{115, 0};        // (60) F4: command 4, down
constexpr tasto_guida RONCOLA_TRANSIZIONE{118, 0};  // (66) F7: command 7, across a transition
constexpr tasto_guida IR_APERTURA{79, 0};         // (39) O
constexpr tasto_guida IR_CHIUSURA{73, 0};         // (40) I, held
constexpr tasto_guida PULSANTE_V{51, 0};          // (36) 3: the blowers' button V
constexpr tasto_guida PULSANTE_C1{90, 0};         // (79) Z: compressor 1
constexpr tasto_guida PULSANTE_C2{88, 0};         // (80) X: compressor 2
constexpr tasto_guida SABBIERE{75, 0};            // (19) K, held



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

struct autista {
  tasto_tenuto giu{RONCOLA_GIU}, frena{FRENO_FRENA}, sfrena{FRENO_SFRENA}, sabbia{SABBIERE};
  int attesa_passo = 0;   // frames before the next notch
  int calma = 0;          // frames without notching up after a slip
  int slittamenti = 0;    // slips met
  bool in_marcia = false, arresto = false;
  double punto_fermata = 0;
  double corrente_massima = 0;
  int transizioni = 0;
  int attesa = 0;
  bool frenatura_in_marcia = false;
  int tratto_neutro_fase = 0;  // 0 before, 1 breaker open, 2 closing, 3 closed again, 4 loads back on
  int riconoscimenti = 0;      // cab-signal acknowledgements given
  int prericonoscimenti = 0;   // and pre-acknowledgements
  double segnale_prericonosciuto = 0;

  void porta_valvola(double p) {
    frena.tieni(pressione_rubinetto_freno > p + 0.03);
    sfrena.tieni(pressione_rubinetto_freno < p - 0.03);
  }

  void ogni_quadro() {
    if (allarme_rs == 2 && rs_frenatura == 0) {
      batti(RS_RICONOSCIMENTO);
      ++riconoscimenti;
    }
    // Under code 120, a few seconds before the protection signal whose route carries no code
    // (the loop at Vaiano, the terminus at Vernio), the drop to no code is pre-acknowledged.
    for (double segnale : {6690.0, 17090.0}) {
      const double d = segnale - posizione_treno;
      if (codice_rs == 120 && d > 0 && d < std::max(10.0, velocita_treno * 8) && segnale != segnale_prericonosciuto) {
        batti(RS_PRERICONOSCIMENTO);
        segnale_prericonosciuto = segnale;
        ++prericonoscimenti;
      }
    }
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
    // A slip: sand, and the handle back a notch or two until the wheels grip again; the heavy
    // train is then notched up more gently for a while.
    const bool slitta = assi_slittanti[0] > 0 || velocita_slittamento > 0.1;
    if (slitta && calma == 0) ++slittamenti;
    if (slitta) calma = 60;
    sabbia.tieni(slitta || (trazione && kmh() < 8));
    if (calma > 0) --calma;
    if (trazione) {
      // One notch at a time while the current is low, never with the handle still moving;
      // across a transition once it is lower.
      const double corrente_ammessa = calma > 0 ? 220 : kmh() < 30 ? 300 : 330;
      giu.tieni(slitta && tacca > 1);
      if (giu.giu && comando_roncola == 0) {
        rilascia(giu.t);
        premi(giu.t);
      }
      if (attesa_passo > 0) --attesa_passo;
      else if (!slitta && !transizione && tacca < 60 && corrente_motori < corrente_ammessa && assestato) {
        batti(RONCOLA_PASSO);
        attesa_passo = 3;
      }
      if (attesa > 0) --attesa;
      else if (!slitta && transizione && assestato && corrente_motori < 260 && tacca < 52) {
        batti(RONCOLA_TRANSIZIONE);
        ++transizioni;
        attesa = 5;
        attesa_passo = 5;
      }
    } else if (kmh() > obiettivo - 1 || tacca > 0) {
      giu.tieni(leva_roncola > 0 && (kmh() > obiettivo - 1 || neutro));
      if (giu.giu && comando_roncola == 0) {
        rilascia(giu.t);
        premi(giu.t);
      }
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

class GuidaE645 : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(cartella.scrivi("scenari/percorso_iniziale.inf", "\"Prato_Vaiano\",\"53417\"\r\n"));
    azzera_finestre_richieste();
    imposta_risposta_finestre([](const std::string& prompt, int stile, const std::string&) {
      std::printf("finestra: %s\n", prompt.c_str());
      // The evaluation's reload question is answered yes; a run-ending question no.
      return prompt == testi(42) ? vbYes : (stile & 7) == vbYesNo ? vbNo : risposta_predefinita(stile);
    });
  }
  void TearDown() override {
    osservatore_corsa = nullptr;
    imposta_risposta_finestre(nullptr);
  }
  CartellaProva cartella;
};

TEST_F(GuidaE645, MerceDaPratoCentraleAVernioConLaSostaAVaiano) {
  autista a;
  bool partito = false, valutazione_in_pausa = false, suoni_dell_e645 = false;
  int stazione = 3;  // the next stop: Vaiano's loop, then Vernio
  std::vector<int> fermate;
  std::vector<int> transiti;      // halts passed without stopping
  double t_partenza = 0, partenza_vaiano = 0, velocita_rallentamento = 0, velocita_minima_transito = 1e9;
  int quadri = 0;
  std::vector<std::string> problemi;
  auto punto_fermata = [](int s) {
    const tipo_stazione& st = scenario.stazioni[static_cast<size_t>(s)];
    // The freight's stops are set back from the departure signals in the timetable.
    if (st.distanza_fermata > 0) return static_cast<double>(st.fine - st.distanza_fermata);
    return std::min(st.fine - 64.0, std::nearbyint(st.centro + lunghezza_treno / 2));
  };

  static std::function<void(passo_corsa)> osserva;
  osserva = [&](passo_corsa p) {
    if (p == passo_corsa::avvio_finito) {
      a.punto_fermata = punto_fermata(stazione);
      EXPECT_EQ(tipo_mezzo, "645");
      EXPECT_EQ(ir_chiuso, 1);
      EXPECT_EQ(pantografo_1_alzato + pantografo_2_alzato, 1);
      EXPECT_EQ(circuiti_comando_alimentati, 1);
      EXPECT_EQ(tacca, 0);
      EXPECT_EQ(servizio_viaggiatori, 1);
      EXPECT_GT(massa_treno, 650000);  // eight loaded and empty wagons behind it
      // Its own sound set and motor stream.
      suoni_dell_e645 = buffer_motori != nullptr && e645.motori.posizione_scrittura_motori > 0;
      EXPECT_NE(scenario.stazioni[3].binario_laterale, 0);  // Vaiano: the loop
    }
    if (p == passo_corsa::pausa) {
      // The evaluation is on the scene and the run paused, a reload asked for: leave.
      valutazione_in_pausa = tempo_fine_scenario > 6 && pausa_attiva == -1 && richiesta_carica_scenario == -1;
      esci_scenario = 1;
      tipo_mezzo = "";
      richiesta_carica_scenario = 0;
    }
    if (p != passo_corsa::attesa) return;
    ++quadri;
    rilascia_battuti();
    a.ogni_quadro();

    const double x = posizione_treno;
    if (x >= 15200 && x < 15700 + lunghezza_treno) velocita_rallentamento = std::max(velocita_rallentamento, kmh());
    for (int s : {2, 4}) {
      const tipo_stazione& st = scenario.stazioni[static_cast<size_t>(s)];
      if (x >= st.inizio && x <= st.fine) {
        velocita_minima_transito = std::min(velocita_minima_transito, kmh());
        if (transiti.empty() || transiti.back() != s) transiti.push_back(s);
      }
    }

    if (!partito && partenza_libera == 1 && ora_simulata >= scenario.stazioni[1].orario &&
        (rs_attiva == 0 || codice_rs >= 180)) {
      batti(INVERTITORE_AVANTI);
      a.in_marcia = true;
      partito = true;
      t_partenza = ora_simulata;
    }
    // At each stop: inside the stopping window and evaluated without a harsh stop.
    if (a.in_marcia && a.arresto && velocita_treno == 0 && fermata_effettuata == 1 && stazione_corrente == stazione) {
      std::printf("fermo a %d: %.1f m, %.0f s, errore %.0f, errori %.2f penalita %.1f\n", stazione, posizione_treno,
                  ora_simulata - t_partenza, errore_fermata, errori_conduzione, penalita_servizio);
      EXPECT_LE(errore_fermata, 10) << stazione;
      EXPECT_DOUBLE_EQ(penalita_arresto_brusco, 0) << stazione;
      fermate.push_back(stazione);
      a.in_marcia = false;
    }
    // Off again from the loop once the departure is free.
    if (!a.in_marcia && partito && stazione == 3 && !fermate.empty() && fermate.back() == 3 && partenza_libera == 1) {
      partenza_vaiano = ora_simulata;
      stazione = 5;
      a.in_marcia = true;
      a.arresto = false;
      a.punto_fermata = punto_fermata(stazione);
    }
    if (ir_chiuso == 0 && partito && (a.tratto_neutro_fase == 0 || a.tratto_neutro_fase == 4))
      problemi.push_back("breaker open at " + std::to_string(posizione_treno));
    orologio_prova_avanza(velocita_treno == 0 ? 500 : 200);
    if (quadri > 60000 || (partito && ora_simulata - t_partenza > 5400)) {
      esci_scenario = 1;
      tipo_mezzo = "";
    }
  };
  osservatore_corsa = [](passo_corsa p) { osserva(p); };
  Form_Load();

  std::printf("quadri %d, fermate %zu, corrente massima %.0f A, transizioni %d, riconoscimenti %d, errori %.2f, "
              "penalita %.1f, punti %.1f, rallentamento %.1f km/h, transito minimo %.1f km/h\n",
              quadri, fermate.size(), a.corrente_massima, a.transizioni, a.riconoscimenti, errori_conduzione,
              penalita_servizio, punti_penalita, velocita_rallentamento, velocita_minima_transito);
  EXPECT_TRUE(partito);
  EXPECT_TRUE(suoni_dell_e645);
  EXPECT_EQ(fermate, (std::vector<int>{3, 5}));
  // Both halts run through without stopping.
  EXPECT_EQ(transiti, (std::vector<int>{2, 4}));
  EXPECT_GT(velocita_minima_transito, 20);
  EXPECT_TRUE(problemi.empty()) << (problemi.empty() ? "" : problemi.front());
  EXPECT_FALSE(fine_programma);
  for (const auto& f : finestre_richieste()) {
    if (f.prompt == testi(42)) continue;
    EXPECT_NE(f.stile & 7, vbYesNo) << f.prompt;
  }
  // Up through the groupings by the current, never a trip of the maximum-current relays.
  EXPECT_GE(a.transizioni, 2);
  EXPECT_LT(a.corrente_massima, 700);
  EXPECT_EQ(a.tratto_neutro_fase, 4);
  EXPECT_EQ(spia_rmx_123 + spia_rmx_456 + spia_rmx_789 + spia_rmx_101112 + spia_rmx_generale, 0);
  // Off the loop only once its departure was given, not before the timetable's 10:28.
  EXPECT_GE(partenza_vaiano, 10 * 3600 + 28 * 60);
  // The cab signal was answered every time (the drop to no code before the loop at Vaiano
  // pre-acknowledged), and the slow-down for works kept.
  EXPECT_GT(a.riconoscimenti, 0);
  EXPECT_GE(a.prericonoscimenti, 1);
  EXPECT_LE(velocita_rallentamento, 60);
  // The run ended at Vernio with the evaluation on the scene.
  EXPECT_EQ(arrivo_registrato, 1);
  EXPECT_TRUE(valutazione_in_pausa);
  EXPECT_LT(errori_conduzione, 200);
  EXPECT_DOUBLE_EQ(punti_penalita, 0);
}

}  // namespace
}  // namespace vardomix
