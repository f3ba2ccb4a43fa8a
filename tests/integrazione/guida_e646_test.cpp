// The E.646 driven headless on the test clock: the regional 2310 from Prato Centrale to Vernio
// with six MDVC coaches, through the E.646's own run procedure. Every command goes through the
// main window's key handlers with the codes of the installed key file (646/tasti_646.txt).
// The locomotive is ready (breaker closed, pantograph up); the driver puts the reverser forward
// on the clear signal, notches the master controller up by the motor current, one grouping
// after another through the transitions, holds the speed below the line's limits, answers the
// cab signal, passes the neutral section with the breaker open and brakes to the stop at each
// station. Every stop is evaluated; a saved run state taken at the first gives back every
// value it binds; the run ends with the evaluation at Vernio.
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
#include "scenario/stato_salvato_corsa.h"
#include "scenario/stato_scenario.h"
#include "scenario/tipi_scenario.h"
#include "scenery/stations/stato_stations.h"
#include "supervision/stato_supervision.h"
#include "tests/integrazione/guida_e646_famiglia.h"
#include "tests/support/cartella_prova.h"
#include "vehicles/e444r/corsa_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e646/stato_e646.h"

namespace vardomix::prova_guida_e646 {
using namespace guida_e646_famiglia;
namespace {

// The E.646 runs up the master controller with its notch-up key held, the handle stopping by
// itself at each running notch, and lets it go at a transition.
struct autista : autista_e646_famiglia {
  tasto_tenuto su{RONCOLA_SU};
  void sali(bool voglio) override {
    su.tieni(voglio);
    ripremi(su);
  }
  void smetti_di_salire() override { su.tieni(false); }
  bool transizione_consentita() override { return !su.giu; }
};

class GuidaE646 : public guida_prato_vaiano {
 protected:
  GuidaE646() : guida_prato_vaiano("2310") {}
};

// Every value the E.646 binds under a key of the saved run state, with a way to spoil it.
struct valore_legato {
  const char* nome;
  std::function<double()> leggi;
  std::function<void()> guasta;
};
std::vector<valore_legato> valori_legati() {
  auto d = [](const char* n, double& v) {
    return valore_legato{n, [&v] { return v; }, [&v] { v = v * 3 + 17.25; }};
  };
  auto l = [](const char* n, int32_t& v) {
    return valore_legato{n, [&v] { return static_cast<double>(v); }, [&v] { v = v * 3 + 17; }};
  };
  tipo_e646& s = e646;
  return {l("aumento_indebolimento_richiesto", aumento_indebolimento_richiesto),
          d("ora_riarmo_indebolimento", ora_riarmo_indebolimento),
          l("blocco_trazione_condotta", blocco_trazione_condotta),
          l("moto_roncola", moto_roncola),
          l("regime_roncola", regime_roncola),
          l("armamento_ir", armamento_ir),
          l("comando_roncola", comando_roncola),
          l("tacca_suono_precedente", tacca_suono_precedente),
          d("tempo_sovraccarica", s.tempo_sovraccarica),
          l("regolatore_compressori", regolatore_compressori),
          l("ausiliari_alimentati", ausiliari_alimentati),
          l("ir_chiuso_sotto_tensione", ir_chiuso_sotto_tensione),
          l("cem_in_movimento", cem_in_movimento),
          l("posizione_cem", posizione_cem),
          l("motori_esclusi_scenario", motori_esclusi_scenario),
          d("pressione_serbatoio_comando", pressione_serbatoio_comando),
          l("freno_alta_velocita", freno_alta_velocita),
          d("riempimento_cilindri_treno", s.riempimento_cilindri_treno),
          d("riempimento_cilindri_treno_precedente", s.riempimento_cilindri_treno_precedente),
          d("fattore_freno_alta_velocita", fattore_freno_alta_velocita),
          d("perdita_condotta_principale", perdita_condotta_principale),
          d("frazione_moderabile_cilindri", frazione_moderabile_cilindri),
          d("frazione_moderabile_comandata", frazione_moderabile_comandata),
          d("lavoro_frenatura_controllato", lavoro_frenatura_controllato),
          d("forza_frenante_locomotiva", forza_frenante_locomotiva),
          d("pressione_cilindri_diretta_precedente", s.pressione_cilindri_diretta_precedente),
          l("pattinamento_con_trazione", pattinamento_con_trazione),
          l("transizione_aggruppamento", transizione_aggruppamento),
          d("ora_penalita_antislittante", s.ora_penalita_antislittante),
          l("trazione_opposta_segnalata", trazione_opposta_segnalata),
          l("tacca_roncola_precedente", tacca_roncola_precedente),
          d("velocita_slittamento", velocita_slittamento),
          d("tempo_controlli", s.tempo_controlli),
          d("ora_slittamento", ora_slittamento),
          d("resistenza_linea", s.resistenza_linea),
          l("classe_arco_linea", s.classe_arco_linea),
          d("posizione_esame_pantografi", s.posizione_esame_pantografi),
          d("attesa_arco", s.attesa_arco),
          // Named fields of the E.646's own state.
          d("leva_roncola", leva_roncola),
          l("tacca_roncola", tacca_roncola),
          d("posizione_invertitore_646", posizione_invertitore_646),
          l("aggruppamento_motori", aggruppamento_motori),
          l("aggruppamento_motori_richiesto", aggruppamento_motori_richiesto),
          l("aggruppamento_motori_tacca", aggruppamento_motori_tacca),
          d("pressione_moderabile", pressione_moderabile),
          d("velocita_moderabile", velocita_moderabile),
          d("pressione_cilindri_richiesta", pressione_cilindri_richiesta),
          d("lavoro_frenatura", lavoro_frenatura)};
}

TEST_F(GuidaE646, DaPratoCentraleAVernioConLaValutazione) {
  autista a;
  bool partito = false, salvato = false, valutazione_in_pausa = false;
  int stazione = 2;  // the next stop
  std::vector<int> fermate;
  double t_partenza = 0;
  int quadri = 0;
  std::vector<std::string> problemi;
  guida([&](passo_corsa p) {
    if (p == passo_corsa::avvio_finito) {
      a.punto_fermata = punto_fermata_al_centro(stazione);
      EXPECT_EQ(tipo_mezzo, "646");
      locomotiva_pronta();
      EXPECT_EQ(posizione_cem, 1);  // series, nothing cut out
      EXPECT_GT(pressione_serbatoi_principali, 6);
    }
    if (p == passo_corsa::pausa) lascia_la_valutazione(valutazione_in_pausa);
    if (p != passo_corsa::attesa) return;
    ++quadri;
    rilascia_battuti();
    a.ogni_quadro();

    parti_col_via_libera(a, partito, t_partenza);
    // Every stop evaluated; off again once boarding is complete and the departure is free.
    if (fermo_in_stazione(a, stazione, t_partenza)) {
      fermate.push_back(stazione);
      if (!salvato) {
        salvato = true;
        // A save → restore round trip gives back every value the run state binds.
        const std::vector<uint8_t> prima = componi_stato_corsa();
        std::vector<double> valori;
        for (const auto& v : valori_legati()) valori.push_back(v.leggi());
        for (const auto& v : valori_legati()) v.guasta();
        ASSERT_TRUE(applica_stato_corsa(prima));
        const auto legati = valori_legati();
        for (size_t i = 0; i < legati.size(); ++i) EXPECT_DOUBLE_EQ(legati[i].leggi(), valori[i]) << legati[i].nome;
      }
    }
    if (!a.in_marcia && partito && stazione < 5 && partenza_libera == 1 && salita_completata == 1 &&
        !fermate.empty() && fermate.back() == stazione) {
      ++stazione;
      riparti(a, punto_fermata_al_centro(stazione));
    }
    fine_quadro(a, partito, t_partenza, quadri, 40000, 3600, problemi);
  });

  std::printf("quadri %d, fermate %zu, corrente massima %.0f A, transizioni %d, errori %.2f, penalita %.1f, punti %.1f\n",
              quadri, fermate.size(), a.corrente_massima, a.transizioni, errori_conduzione, penalita_servizio,
              punti_penalita);
  arrivo_a_vernio(a, partito, valutazione_in_pausa, problemi);
  EXPECT_TRUE(salvato);
  EXPECT_EQ(fermate, (std::vector<int>{2, 3, 4, 5}));
  // The loads put back on after the neutral section.
  EXPECT_EQ(pulsante_v + interruttore_compressori + pulsante_c2, 3);
}

}  // namespace
}  // namespace vardomix::prova_guida_e646
