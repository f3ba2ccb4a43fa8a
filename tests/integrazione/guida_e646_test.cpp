// The E.646 driven headless on the test clock: the regional 2310 from Prato Centrale with six
// MDVC coaches, through the E.646's own run procedure. Every command goes through the main
// window's key handlers with the codes of the installed key file (646/tasti_646.txt). The
// locomotive is ready (breaker closed, pantograph up); the driver puts the reverser forward on
// the clear signal, notches the master controller up by the motor current, one grouping after
// another through the transitions, holds the speed below the line's limit, answers the cab
// signal and brakes to the stop at Prato Santa Lucia; the stop is evaluated and a saved run
// state taken there gives back every value it binds.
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
#include "tests/support/cartella_prova.h"
#include "vehicles/e444r/corsa.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e646/stato_e646.h"

namespace vardomix {
namespace {

struct tasto_guida {
  int16_t codice;
  int16_t shift;
};
constexpr tasto_guida RS_RICONOSCIMENTO{32, 0};   // (15) space
constexpr tasto_guida RS_RIARMO{82, 2};           // (14) Ctrl+R
constexpr tasto_guida INVERTITORE_AVANTI{38, 2};  // (21) Ctrl+Up
constexpr tasto_guida FRENO_FRENA{69, 0};         // (23) E: the valve's pressure falls
constexpr tasto_guida FRENO_SFRENA{68, 0};        // (24) D: it rises
constexpr tasto_guida RONCOLA_PASSO{112, 0};      // (63) F1: command 1, one notch
constexpr tasto_guida RONCOLA_SU{113, 0};         // (64) F2: command 2, up to the next running notch
constexpr tasto_guida RONCOLA_GIU{115, 0};        // (60) F4: command 4, down
constexpr tasto_guida RONCOLA_TRANSIZIONE{118, 0};  // (66) F7: command 7, across a transition

void premi(tasto_guida t) {
  int16_t k = t.codice;
  Form_KeyDown(k, t.shift);
}
void rilascia(tasto_guida t) {
  int16_t k = t.codice;
  Form_KeyUp(k, t.shift);
}
std::vector<tasto_guida> da_rilasciare;
void batti(tasto_guida t) {
  premi(t);
  da_rilasciare.push_back(t);
}

double kmh() { return velocita_treno * 3.6; }

// A key held while `voglio`, pressed and released only on a change.
struct tasto_tenuto {
  tasto_guida t;
  bool giu = false;
  void tieni(bool voglio) {
    if (voglio == giu) return;
    voglio ? premi(t) : rilascia(t);
    giu = voglio;
  }
};

// The line speeds of Prato–Vaiano up to Santa Lucia, km/h.
double limite(double x) {
  if (x < 1300) return 60;
  if (x < 2000) return 100;
  return 120;
}

struct autista {
  tasto_tenuto su{RONCOLA_SU}, giu{RONCOLA_GIU}, frena{FRENO_FRENA}, sfrena{FRENO_SFRENA};
  bool in_marcia = false, arresto = false;
  double punto_fermata = 0;
  double corrente_massima = 0;
  int transizioni = 0;
  int attesa = 0;  // frames before the next stroke of the transition key (its step runs once it is up)

  void porta_valvola(double p) {
    frena.tieni(pressione_rubinetto_freno > p + 0.03);
    sfrena.tieni(pressione_rubinetto_freno < p - 0.03);
  }

  void ogni_quadro() {
    if (allarme_rs == 2 && rs_frenatura == 0) batti(RS_RICONOSCIMENTO);
    if (rs_frenatura == 2) batti(RS_RIARMO);
    corrente_massima = std::max(corrente_massima, corrente_motori);
    if (!in_marcia) return;
    const double x = posizione_treno;
    const double d = punto_fermata - x;
    // Braking starts when the stop needs 0.22 m/s²; short of the board the train creeps on.
    if (!arresto && x > punto_fermata - 1500 && velocita_treno * velocita_treno / (2 * std::max(1.0, d)) > 0.22)
      arresto = true;
    double obiettivo = std::min(limite(x), limite(x - lunghezza_treno)) - 8;
    if (codice_rs >= 0 && codice_rs <= 120) obiettivo = std::min(obiettivo, 50.0);
    // Stopped short of the board: creep on to it.
    if (arresto) obiettivo = velocita_treno < 0.3 && d > 20 ? 12 : 0;

    const bool trazione = kmh() < obiettivo - 5 && ir_chiuso == 1 && pressione_condotta > 4.8 &&
                          pressione_rubinetto_freno >= 5.05;
    const bool transizione = tacca == 32 || tacca == 43 || tacca == 52;
    const bool assestato = aggruppamento_motori == aggruppamento_motori_richiesto && moto_roncola != 1;
    if (trazione) {
      giu.tieni(false);
      // Up by the current: continuously while it is low, across a transition once it is lower.
      su.tieni(!transizione && tacca < 60 && corrente_motori < 330 && assestato);
      if (attesa > 0) --attesa;
      else if (transizione && !su.giu && assestato && corrente_motori < 260 && tacca < 52) {
        batti(RONCOLA_TRANSIZIONE);
        ++transizioni;
        attesa = 5;
      }
    } else if (kmh() > obiettivo - 1 || tacca > 0) {
      su.tieni(false);
      giu.tieni(leva_roncola > 0 && kmh() > obiettivo - 1);
    }
    // Braking to the stop: the deceleration the board needs, turned into a valve pressure.
    double p = 5.1;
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

class GuidaE646 : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(cartella.scrivi("scenari/percorso_iniziale.inf", "\"Prato_Vaiano\",\"2310\"\r\n"));
    azzera_finestre_richieste();
    imposta_risposta_finestre([](const std::string& prompt, int stile, const std::string&) {
      std::printf("finestra: %s\n", prompt.c_str());
      return (stile & 7) == vbYesNo ? vbNo : risposta_predefinita(stile);
    });
  }
  void TearDown() override {
    osservatore_corsa = nullptr;
    imposta_risposta_finestre(nullptr);
  }
  CartellaProva cartella;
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

TEST_F(GuidaE646, DaPratoCentraleAllaFermataDiSantaLucia) {
  autista a;
  a.punto_fermata = 2800 + 0;  // refined once the scenario is loaded
  bool partito = false, fermo = false, salvato = false;
  double t_partenza = 0;
  int quadri = 0;
  std::vector<std::string> problemi;

  static std::function<void(passo_corsa)> osserva;
  osserva = [&](passo_corsa p) {
    if (p == passo_corsa::avvio_finito) {
      const tipo_stazione& st = scenario.stazioni[2];
      a.punto_fermata = std::min(st.fine - 64.0, std::nearbyint(st.centro + lunghezza_treno / 2));
      std::printf("avvio: tipo %s pos %.0f ir %d pant %d/%d V %.0f batt %.1f cond %.2f serb %.2f rs %d\n",
                  tipo_mezzo.c_str(), posizione_treno, ir_chiuso, pantografo_1_alzato, pantografo_2_alzato,
                  tensione_linea, tensione_batterie, pressione_condotta, pressione_serbatoi_principali,
                  scenario.condizioni_iniziali.stato_rs);
      EXPECT_EQ(tipo_mezzo, "646");
      EXPECT_EQ(ir_chiuso, 1);
      EXPECT_EQ(pantografo_1_alzato + pantografo_2_alzato, 1);
      EXPECT_EQ(circuiti_comando_alimentati, 1);
      EXPECT_EQ(tacca, 0);
      EXPECT_EQ(posizione_cem, 1);  // series, nothing cut out
    }
    if (p == passo_corsa::pausa) {
      esci_scenario = 1;
      tipo_mezzo = "";
      richiesta_carica_scenario = 0;
    }
    if (p != passo_corsa::attesa) return;
    ++quadri;
    for (tasto_guida t : da_rilasciare) rilascia(t);
    da_rilasciare.clear();
    a.ogni_quadro();

    if (!partito && partenza_libera == 1 && ora_simulata >= scenario.stazioni[1].orario &&
        (rs_attiva == 0 || codice_rs >= 180)) {
      batti(INVERTITORE_AVANTI);
      a.in_marcia = true;
      partito = true;
      t_partenza = ora_simulata;
      std::printf("partenza %.0f s, RS %d\n", ora_simulata, codice_rs);
    }
    if (partito && !fermo && a.arresto && velocita_treno == 0 && fermata_effettuata == 1) {
      fermo = true;
      std::printf("fermo a %.1f m dopo %.0f s, vmax corrente %.0f A, transizioni %d, errori %.2f penalita %.1f\n",
                  posizione_treno, ora_simulata - t_partenza, a.corrente_massima, a.transizioni, errori_conduzione,
                  penalita_servizio);
    }
    if (fermo && !salvato) {
      salvato = true;
      // A save → restore round trip gives back every value the run state binds.
      const std::vector<uint8_t> prima = componi_stato_corsa();
      std::vector<double> valori;
      for (const auto& v : valori_legati()) valori.push_back(v.leggi());
      for (const auto& v : valori_legati()) v.guasta();
      ASSERT_TRUE(applica_stato_corsa(prima));
      const auto legati = valori_legati();
      for (size_t i = 0; i < legati.size(); ++i)
        EXPECT_DOUBLE_EQ(legati[i].leggi(), valori[i]) << legati[i].nome;
      esci_scenario = 1;
      tipo_mezzo = "";
    }
    if (ir_chiuso == 0 && partito && !fermo) problemi.push_back("breaker open at " + std::to_string(posizione_treno));
    orologio_prova_avanza(velocita_treno == 0 ? 500 : 200);
    if (quadri > 20000 || (partito && ora_simulata - t_partenza > 900)) {
      esci_scenario = 1;
      tipo_mezzo = "";
    }
  };
  osservatore_corsa = [](passo_corsa p) { osserva(p); };
  Form_Load();

  EXPECT_TRUE(partito);
  EXPECT_TRUE(fermo);
  EXPECT_TRUE(salvato);
  EXPECT_TRUE(problemi.empty()) << problemi.front();
  EXPECT_FALSE(fine_programma);
  for (const auto& f : finestre_richieste()) EXPECT_NE(f.stile & 7, vbYesNo) << f.prompt;
  // Up through the groupings by the current: at least series → series-parallel → parallel,
  // never a trip of the maximum-current relays.
  EXPECT_GE(a.transizioni, 2);
  EXPECT_LT(a.corrente_massima, 700);
  EXPECT_EQ(spia_rmx_123 + spia_rmx_456 + spia_rmx_789 + spia_rmx_101112 + spia_rmx_generale, 0);
  // The stop at Santa Lucia: inside the stopping window, evaluated without a harsh stop.
  EXPECT_EQ(stazione_corrente, 2);
  EXPECT_LE(errore_fermata, 10);
  EXPECT_DOUBLE_EQ(penalita_arresto_brusco, 0);
  // The transitions are taken at a low current; what they cost is the jerk of the current.
  EXPECT_LT(errori_conduzione, 50);
}

}  // namespace
}  // namespace vardomix
