#pragma once
// The scripted E.444R driver of the end-to-end drives: key codes, the cold start, the script
// steps, the fixture and the driver's habits (cab-signal answers, holding the speed below the
// limit ahead, the neutral section, braking to the stop board). Each drive describes its line
// in its own test file, and its fixture hands it to GuidaProva.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>
#include "frame/avvio.h"
#include "frame/form1.h"
#include "frame/form2.h"
#include "frame/orologio_simulato.h"
#include "frame/stato_frame.h"
#include "frame/tastiera_mouse.h"
#include "frame/testi.h"
#include "platform/finestre_messaggio.h"
#include "platform/orologio.h"
#include "scenario/stato_scenario.h"
#include "scenario/tipi_scenario.h"
#include "scenery/stations/stato_stations.h"
#include "scenery/track/stato_track.h"
#include "supervision/stato_supervision.h"
#include "tests/integrazione/guida_tasti.h"
#include "tests/support/cartella_prova.h"
#include "vehicles/e444r/corsa_e444r.h"
#include "vehicles/e444r/stato_e444r.h"

namespace vardomix::guida_prova {
namespace {

// What the driver knows of the line.
struct tratto_limite {
  double da, a, v;  // m, m, km/h
};
struct linea_guida {
  std::string scenario;           // scenario file below the program folder
  std::string percorso_iniziale;  // first-scenario file to write, empty to keep the built one
  int ore, minuti;                // the crew's arrival, five minutes before the departure
  std::vector<tratto_limite> limiti;  // line speeds
  tratto_limite rallentamento;        // a slow-down inside them
  double parallelo_sopra;         // km/h: straight into parallel above this speed
  bool capolinea;                 // stop 170 m before the end of a terminus
  double tratto_neutro;           // m: start of the neutral section
};
// The line of the drive that runs, set by the fixture before anything else.
const linea_guida* linea_in_corso = nullptr;
const linea_guida& linea_di_guida() { return *linea_in_corso; }

// Key codes of the installed key file 444r/tasti_444r.txt (shift bits: 1 Shift, 2 Ctrl).
constexpr tasto_guida RS_RICONOSCIMENTO{32, 0};  // (15) space
constexpr tasto_guida RS_RIARMO{82, 2};          // (14) Ctrl+R
constexpr tasto_guida INVERTITORE_AVANTI{38, 2}; // (21) Ctrl+Up
constexpr tasto_guida INVERTITORE_ZERO{78, 0};   // (20) N
// On the E.444R binding (23) lowers the brake valve's pressure (brakes) and (24) raises it.
constexpr tasto_guida FRENO_FRENA{69, 0};        // (23) E, held
constexpr tasto_guida FRENO_SFRENA{68, 0};       // (24) D, held
constexpr tasto_guida MODERABILE_SFRENA{87, 0};  // (25) W, held
constexpr tasto_guida COMBINAZIONE_ZERO{112, 0}; // (27) F1
constexpr tasto_guida COMBINAZIONE_SERIE{114, 0};     // (28) F3
constexpr tasto_guida COMBINAZIONE_PARALLELO{115, 0}; // (29) F4
constexpr tasto_guida REGOLAZIONE_SU{38, 0};     // (30) Up, held
constexpr tasto_guida PANTOGRAFO_T1{49, 0};      // (34) 1
constexpr tasto_guida GS{51, 0};                 // (36) 3
constexpr tasto_guida REC{54, 0};                // (38) 6
constexpr tasto_guida IR_APERTURA{79, 0};        // (39) O
constexpr tasto_guida IR_CHIUSURA{73, 0};        // (40) I, held
constexpr tasto_guida FARI{70, 0};               // (41) F
constexpr tasto_guida PANNELLO{77, 0};           // (43) M
constexpr tasto_guida BATTERIE{66, 0};           // (44) B
constexpr tasto_guida PRIMO_ALZAMENTO{55, 0};    // (45) 7
constexpr tasto_guida FRENO_A_MANO{76, 0};       // (46) L
constexpr tasto_guida CC{57, 0};                 // (49) 9

double ora() { return ora_simulata; }
constexpr double hms(int h, int m, int s) { return h * 3600.0 + m * 60 + s; }

// The cold locomotive: the default scenario's record with everything off, the main reservoirs
// down to 3 bar, the brake pipe empty, hand brake and direct brake on; the crew arrives five
// minutes before the departure.
void scenario_a_freddo(tipo_scenario& s) {
  tipo_condizioni_iniziali& c = s.condizioni_iniziali;
  c.batteria = 0;
  c.carica_batterie = 80;
  c.pantografo1 = c.pantografo2 = 0;
  c.interruttore_gs = c.interruttore_cd = c.interruttore_cc = c.interruttore_vr = 0;
  c.interruttore_compressori = 0;
  c.rec_comando = c.interruttore_rapido = 0;
  c.interruttore_fari_bassi = c.interruttore_fari_alti = 0;
  c.pressione_primo_alzamento = 0;
  c.pressione_serbatoi_principali = 3;
  c.pressione_condotta_principale = 3;
  c.pressione_cilindri = 0;  // the brake pipe
  c.pressione_volume_freno = 0;
  c.tempo_precarica = 0;
  c.freno_a_mano = 1;
  c.leva_freno_moderabile = 100;
  c.parametri[13] = 1;  // the desk key is in
  s.ore = linea_di_guida().ore;
  s.minuti = linea_di_guida().minuti;
  s.secondi = 0;
}

// One step of the script: it waits until `quando` holds, then `fai` presses keys.
struct passo {
  std::string nome;
  std::function<bool()> quando;
  std::function<void()> fai;
};

// What the test records at the milestones.
struct traguardo {
  std::string nome;
  double ora, posizione, velocita;
  double penalita, errori, punti;
};

class GuidaProva : public ::testing::Test {
 protected:
  // The drive's line.
  virtual const linea_guida& linea() const = 0;
  void SetUp() override {
    linea_in_corso = &linea();
    tipo_scenario s;
    const std::string file = cartella.nativo(linea_di_guida().scenario);
    ASSERT_TRUE(leggi_file_scenario(file, s).letto);
    scenario_a_freddo(s);
    ASSERT_TRUE(scrivi_file_scenario(file, s));
    // The program starts with this scenario.
    if (!linea_di_guida().percorso_iniziale.empty()) {
      ASSERT_TRUE(cartella.scrivi("scenari/percorso_iniziale.inf", linea_di_guida().percorso_iniziale));
    }
    rispondi_come_la_guida();
  }
  void TearDown() override {
    fine_della_guida();
  }
  CartellaProva cartella;
};

// --- the driver's habits ------------------------------------------------------------------

enum class modo_guida { fermo, marcia, arresto };

struct autista {
  modo_guida modo = modo_guida::fermo;
  int stazione_arresto = 0;  // station to stop at in modo arresto
  bool freno_tenuto = false, sfreno_tenuto = false;
  double pressione_obiettivo = 5.0;  // brake valve the driver aims at
  int riconoscimenti = 0;
  bool avviamento = true;
  double ripresa_dopo = 0;  // no traction before this time (after a wheel slip)
  int slittamenti = 0;
  bool frenatura_in_marcia = false;
  int tratto_neutro = 0;    // 0 before, 1 breaker open for the neutral section, 2 closed again
  double velocita_massima = 0;

  // The limit ahead: line speed and the slow-down, km/h, as the driver knows the line.
  static double limite(double x) {
    const linea_guida& l = linea_di_guida();
    double v = 200;
    for (const auto& r : l.limiti)
      if (r.da <= x && x < r.a) v = r.v;
    // The slow-down lies inside the other ranges: it wins there.
    if (l.rallentamento.da <= x && x < l.rallentamento.a) v = l.rallentamento.v;
    return v;
  }
  // The lowest limit from the head to 800 m ahead, with room to brake to it.
  double obiettivo() const {
    const double x = posizione_treno;
    double v = std::min(limite(x), limite(x - lunghezza_treno));
    for (double d = 50; d <= 1200; d += 50) {
      const double w = limite(x + d);
      // 0.3 m/s² is an easy service brake.
      const double consentita = std::sqrt(std::pow(w / 3.6, 2) + 2 * 0.25 * std::max(0.0, d - 150)) * 3.6;
      v = std::min(v, consentita);
    }
    // The speed in force as the desk shows it, and the cab signal's warnings ahead.
    if (velocita_ammessa > 0) v = std::min<double>(v, velocita_ammessa);
    if (codice_rs == 180) v = std::min(v, 70.0);
    // Code 75 or 120: the next signal is at stop.
    if (codice_rs >= 0 && codice_rs <= 120) v = std::min(v, 50.0);
    return v - 7;
  }

  void tieni_freno(bool frena, bool sfrena) {
    if (frena != freno_tenuto) {
      frena ? premi(FRENO_FRENA) : rilascia(FRENO_FRENA);
      freno_tenuto = frena;
    }
    if (sfrena != sfreno_tenuto) {
      sfrena ? premi(FRENO_SFRENA) : rilascia(FRENO_SFRENA);
      sfreno_tenuto = sfrena;
    }
  }
  void porta_valvola(double p) {
    const double r = pressione_rubinetto_freno;
    tieni_freno(r > p + 0.03, r < p - 0.03);
  }
  // F1 twice from parallel: the first press goes through the transition.
  void trazione_via() {
    if (combinazione_richiesta != 0) batti(COMBINAZIONE_ZERO);
  }
  void trazione_su() {
    if (combinazione_richiesta == 0)
      batti(kmh() > linea_di_guida().parallelo_sopra ? COMBINAZIONE_PARALLELO : COMBINAZIONE_SERIE);
  }

  static double punto_fermata(int s) {
    const tipo_stazione& st = scenario.stazioni[static_cast<size_t>(s)];
    // A stopping point the scenario writes is the one the program keeps.
    if (st.distanza_fermata > 0) return st.fine - st.distanza_fermata;
    if (linea_di_guida().capolinea && st.caratteristica_2 == 1) return st.fine - 170;  // the terminus
    // Shortened platforms bring the stop 125 m before the end.
    const double da_fine = st.fine - (st.opzione_1 != 0 ? 125 : st.caratteristica_3 == 1 ? 71 : 64);
    return std::min(da_fine, std::nearbyint(st.centro + lunghezza_treno / 2));
  }

  void ogni_quadro() {
    velocita_massima = std::max(velocita_massima, kmh());
    // The alarm asks for the acknowledgement: the space bar at once.
    if (allarme_rs == 2 && rs_frenatura == 0) {
      batti(RS_RICONOSCIMENTO);
      ++riconoscimenti;
    }
    if (rs_frenatura == 2) batti(RS_RIARMO);
    // The first-raising compressor is kept between 5 and 6 bar until the main compressors run.
    if (interruttore_primo_alzamento == 1 && pressione_primo_alzamento > 6.0) batti(PRIMO_ALZAMENTO);
    if (avviamento && interruttore_primo_alzamento == 0 && pressione_primo_alzamento < 5 && stato_banco < 4)
      batti(PRIMO_ALZAMENTO);
    // In the parallel grouping from 75 km/h.
    if (combinazione_richiesta == 2 && kmh() > 75) batti(COMBINAZIONE_PARALLELO);

    switch (modo) {
      case modo_guida::fermo:
        break;
      case modo_guida::marcia: {
        const double v = kmh(), o = obiettivo();
        // The neutral section is passed without current.
        const double n = linea_di_guida().tratto_neutro;
        const bool neutro = posizione_treno > n - 160 && posizione_treno < n + 60 + lunghezza_treno;
        // A slipping axle: traction off at once, back after a few seconds.
        bool slitta = false;
        for (int i = 1; i <= 4; ++i) slitta = slitta || assi_slittanti[i] != 0 || assi_antislittante[i] != 0;
        if (slitta && combinazione_richiesta != 0) {
          trazione_via();
          ripresa_dopo = ora() + 4;
          ++slittamenti;
        }
        // The neutral section: the breaker opened before it (no arc with the train supply on),
        // closed again past it.
        if (tratto_neutro == 0 && posizione_treno > n - 110) {
          batti(IR_APERTURA);
          tratto_neutro = 1;
        } else if (tratto_neutro == 1 && posizione_treno > n + 60 + lunghezza_treno) {
          premi(IR_CHIUSURA);
          tratto_neutro = 2;
        } else if (tratto_neutro == 2 && ir_chiuso == 1) {
          rilascia(IR_CHIUSURA);
          tratto_neutro = 3;
        }
        // Traction only with the brake valve in the running position (5.0 bar or more).
        if (v < o - 6 && !neutro && ora() > ripresa_dopo && ir_chiuso == 1 && pressione_condotta > 4.8 &&
            pressione_rubinetto_freno >= 5.05)
          trazione_su();
        if (v > o - 1 || neutro) trazione_via();
        // The train brake only for a clear excess, held steady until the speed is back: every
        // change of brake force under way costs service points.
        if (v > o + 6) frenatura_in_marcia = true;
        if (v < o) frenatura_in_marcia = false;
        porta_valvola(frenatura_in_marcia ? 4.6 : 5.1);
        break;
      }
      case modo_guida::arresto: {
        trazione_via();
        const double d = punto_fermata(stazione_arresto) - posizione_treno;
        const double v = velocita_treno;
        const double a = v * v / (2 * std::max(1.0, d));
        // From the needed deceleration to a brake-valve pressure: 0.5 bar for about
        // 0.3 m/s², with some lead at low speed where the blocks bite harder.
        double p = 5.1;
        if (a > 0.12) p = 5.0 - std::clamp(a * 1.7, 0.35, 1.4);
        if (v < 0.01) p = 4.5;  // at rest the brake holds the train
        // The brake test: release, apply below 4.3 bar for 10 s, release again.
        if (stato_prova_freno == 2 || stato_prova_freno == 4) p = 5.1;
        if (stato_prova_freno == 3) p = 3.9;
        porta_valvola(p);
        break;
      }
    }
  }
};

}  // namespace
}  // namespace vardomix::guida_prova
