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
#include "tests/integrazione/guida_e646_famiglia.h"
#include "tests/support/cartella_prova.h"
#include "vehicles/e444r/corsa_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e645/stato_e645.h"
#include "vehicles/e646/stato_e646.h"

namespace vardomix::prova_guida_e645 {
using namespace guida_e646_famiglia;
namespace {

constexpr tasto_guida RS_PRERICONOSCIMENTO{32, 1};  // (16) Shift+space
constexpr tasto_guida SABBIERE{75, 0};              // (19) K, held

// The heavy freight: the master controller one notch at a time, sand and the handle back on a
// slip, and the drop to no code ahead pre-acknowledged.
struct autista : autista_e646_famiglia {
  tasto_tenuto sabbia{SABBIERE};
  int attesa_passo = 0;  // frames before the next notch
  int calma = 0;         // frames without notching up after a slip
  int slittamenti = 0;   // slips met
  bool slitta = false;
  int prericonoscimenti = 0;  // cab-signal pre-acknowledgements given
  double segnale_prericonosciuto = 0;

  void prima_del_riarmo() override {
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
  }
  void prima_della_trazione(bool trazione) override {
    // A slip: sand, and the handle back a notch or two until the wheels grip again; the heavy
    // train is then notched up more gently for a while.
    slitta = assi_slittanti[0] > 0 || velocita_slittamento > 0.1;
    if (slitta && calma == 0) ++slittamenti;
    if (slitta) calma = 60;
    sabbia.tieni(slitta || (trazione && kmh() < 8));
    if (calma > 0) --calma;
  }
  bool giu_in_trazione() override { return slitta && tacca > 1; }
  double corrente_ammessa() override { return calma > 0 ? 220 : kmh() < 30 ? 300 : 330; }
  void sali(bool voglio) override {
    if (attesa_passo > 0) --attesa_passo;
    else if (!slitta && voglio) {
      batti(RONCOLA_PASSO);
      attesa_passo = 3;
    }
  }
  bool transizione_consentita() override { return !slitta; }
  void dopo_transizione() override { attesa_passo = 5; }
};

class GuidaE645 : public guida_prato_vaiano {
 protected:
  GuidaE645() : guida_prato_vaiano("53417") {}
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
    return punto_fermata_al_centro(s);
  };

  guida([&](passo_corsa p) {
    if (p == passo_corsa::avvio_finito) {
      a.punto_fermata = punto_fermata(stazione);
      EXPECT_EQ(tipo_mezzo, "645");
      locomotiva_pronta();
      EXPECT_EQ(servizio_viaggiatori, 1);
      EXPECT_GT(massa_treno, 650000);  // eight loaded and empty wagons behind it
      // Its own sound set and motor stream.
      suoni_dell_e645 = buffer_motori != nullptr && e645.motori.posizione_scrittura_motori > 0;
      EXPECT_NE(scenario.stazioni[3].binario_laterale, 0);  // Vaiano: the loop
    }
    if (p == passo_corsa::pausa) lascia_la_valutazione(valutazione_in_pausa);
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

    parti_col_via_libera(a, partito, t_partenza);
    if (fermo_in_stazione(a, stazione, t_partenza)) fermate.push_back(stazione);
    // Off again from the loop once the departure is free.
    if (!a.in_marcia && partito && stazione == 3 && !fermate.empty() && fermate.back() == 3 && partenza_libera == 1) {
      partenza_vaiano = ora_simulata;
      stazione = 5;
      riparti(a, punto_fermata(stazione));
    }
    fine_quadro(a, partito, t_partenza, quadri, 60000, 5400, problemi);
  });

  std::printf("quadri %d, fermate %zu, corrente massima %.0f A, transizioni %d, riconoscimenti %d, errori %.2f, "
              "penalita %.1f, punti %.1f, rallentamento %.1f km/h, transito minimo %.1f km/h\n",
              quadri, fermate.size(), a.corrente_massima, a.transizioni, a.riconoscimenti, errori_conduzione,
              penalita_servizio, punti_penalita, velocita_rallentamento, velocita_minima_transito);
  arrivo_a_vernio(a, partito, valutazione_in_pausa, problemi);
  EXPECT_TRUE(suoni_dell_e645);
  EXPECT_EQ(fermate, (std::vector<int>{3, 5}));
  // Both halts run through without stopping.
  EXPECT_EQ(transiti, (std::vector<int>{2, 4}));
  EXPECT_GT(velocita_minima_transito, 20);
  // Off the loop only once its departure was given, not before the timetable's 10:28.
  EXPECT_GE(partenza_vaiano, 10 * 3600 + 28 * 60);
  // The cab signal was answered every time (the drop to no code before the loop at Vaiano
  // pre-acknowledged), and the slow-down for works kept.
  EXPECT_GT(a.riconoscimenti, 0);
  EXPECT_GE(a.prericonoscimenti, 1);
  EXPECT_LE(velocita_rallentamento, 60);
}

}  // namespace
}  // namespace vardomix::prova_guida_e645
