// The traction and brake interlock the manual describes for the E.444R, on the default
// scenario: braking with the series grouping left in cuts and locks traction, F3 and the
// starting current then do nothing while the notch display shows the interlock, and the
// manual's way back (valve to running, pipe recharged, F1, F3) restores traction. The
// manual's first drive itself is tests/integrazione/leggimi_prato_vaiano_544_test.cpp. Every
// key goes through the main window's key handlers with the codes of the installed key file.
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

namespace vardomix::prova_guida_leggimi {
namespace {

struct tasto_guida {
  int16_t codice;
  int16_t shift;
};
// The installed key file 444r/tasti_444r.txt (shift bits: 2 Ctrl).
constexpr tasto_guida SPAZIO{32, 0};              // (15) acknowledge
constexpr tasto_guida INVERTITORE_AVANTI{38, 2};  // (21) Ctrl+Up
constexpr tasto_guida RUBINETTO_FRENA{69, 0};     // (23) E, held
constexpr tasto_guida RUBINETTO_SFRENA{68, 0};    // (24) D, held
constexpr tasto_guida F1{112, 0};                 // (27) combinator to 0
constexpr tasto_guida F3{114, 0};                 // (28) series
constexpr tasto_guida SU{38, 0};                  // (30) starting current up, held
constexpr tasto_guida GIU{40, 0};                 // (31) starting current down, held

void premi(tasto_guida t) {
  int16_t k = t.codice;
  Form_KeyDown(k, t.shift);
}
void rilascia(tasto_guida t) {
  int16_t k = t.codice;
  Form_KeyUp(k, t.shift);
}
void batti(tasto_guida t) {
  premi(t);
  rilascia(t);
}

// The manual's driver: a list of moments, each waiting for its condition, then acting.
struct momento {
  std::string nome;
  std::function<bool()> quando;
  std::function<void()> fai;
};

class GuidaDelLeggimi : public ::testing::Test {
 protected:
  void SetUp() override {
    rispondi_come_la_guida();
  }
  void TearDown() override {
    fine_della_guida();
  }
  CartellaProva cartella;
};

// The brake valve held towards a pressure with E / D, as a driver watches the gauge.
struct rubinetto {
  bool frena = false, sfrena = false;
  void porta(double p) {
    const bool f = pressione_rubinetto_freno > p + 0.03, s = pressione_rubinetto_freno < p - 0.03;
    if (f != frena) f ? premi(RUBINETTO_FRENA) : rilascia(RUBINETTO_FRENA);
    if (s != sfrena) s ? premi(RUBINETTO_SFRENA) : rilascia(RUBINETTO_SFRENA);
    frena = f;
    sfrena = s;
  }
};

TEST_F(GuidaDelLeggimi, PartenzaFermataERipartenzaDopoIlFreno) {
  rubinetto r;
  double obiettivo_rubinetto = 5.1;  // running position
  bool frenatura = false;
  double t0 = 0;
  double x_partenza = 0, x_ripartenza = 0, v_massima = 0;
  int tacca_dopo_f3_frenato = -1;
  double corrente_dopo_f3_frenato = -1;
  int interdizione_mostrata = 0;
  int tacca_prima_di_giu = 0;
  double corrente_prima_di_giu = 0;
  auto dopo = [&](double s) { return [&t0, s] { return ora_simulata >= t0 + s; }; };
  constexpr double punto_santa_lucia = 2689;

  std::vector<momento> copione = {
      // The train stands ready; the departure signal clears at 7:42:55.
      {"segnale", [] { return partenza_libera == 1 && codice_rs == 290; }, [] { batti(INVERTITORE_AVANTI); }},
      {"serie", dopo(1), [] { batti(F3); }},
      {"corrente", dopo(0.5), [] { premi(SU); }},
      {"", dopo(1), [&] {
         rilascia(SU);
         x_partenza = posizione_treno;
       }},
      // Under way on the series notches, ↓ lowers the starting current only: the notch
      // already taken stays and the current with it.
      {"in serie", [] { return tacca == 45; }, [&] {
         tacca_prima_di_giu = tacca;
         corrente_prima_di_giu = corrente_motori;
         premi(GIU);
       }},
      {"", dopo(1.5), [&] {
         rilascia(GIU);
         EXPECT_LT(corrente_regolazione, 320);
         EXPECT_EQ(tacca, tacca_prima_di_giu);
         EXPECT_GT(corrente_motori, 0.5 * corrente_prima_di_giu);
         premi(SU);
       }},
      {"", dopo(1), [] { rilascia(SU); }},
      // F1 to coast below the 60 km/h of the station throat, F3 again past it.
      {"F1", [] { return velocita_treno * 3.6 > 52; }, [] { batti(F1); }},
      {"F3 in linea", [] { return posizione_treno > 1350; }, [] { batti(F3); }},
      // The brake valve from about 2,250 m, the combination left in series.
      {"frenatura", [] { return posizione_treno > 2250; }, [&] { frenatura = true; }},
      {"fermo", [] { return velocita_treno == 0 && posizione_treno > 2400; }, [&] {
         EXPECT_NEAR(posizione_treno, punto_santa_lucia, 60);
         // Braking with a grouping engaged cut the traction and locked it.
         EXPECT_EQ(blocco_trazione_rubinetto, -1);
       }},
      // F3 and ↑ with the valve still braking: nothing, the display shows the interlock.
      {"F3 frenato", [] { return partenza_libera == 1; }, [&] {
         batti(F3);
         premi(SU);
       }},
      {"", dopo(2), [&] {
         rilascia(SU);
         tacca_dopo_f3_frenato = tacca;
         corrente_dopo_f3_frenato = corrente_motori;
         interdizione_mostrata = display_interdizione_trazione;
       }},
      // The manual's way back: valve to running, pipe recharged, combinator to 0, series.
      {"rubinetto in marcia", dopo(0.5), [&] {
         frenatura = false;
         obiettivo_rubinetto = 5.1;
       }},
      {"F1", [] { return pressione_condotta > 4.5 && pressione_rubinetto_freno > 5.0; }, [] { batti(F1); }},
      {"F3", dopo(1), [&] {
         batti(F3);
         x_ripartenza = posizione_treno;
       }},
      {"ripartito", [&] { return posizione_treno > x_ripartenza + 50; }, [] {}},
  };

  size_t prossimo = 0;
  int quadri = 0;
  static std::function<void(passo_corsa)> osserva;
  osserva = [&](passo_corsa p) {
    if (p == passo_corsa::avvio_finito) t0 = ora_simulata;
    if (p == passo_corsa::pausa) {
      esci_scenario = 1;
      tipo_mezzo = "";
      richiesta_carica_scenario = 0;
    }
    if (p != passo_corsa::attesa) return;
    ++quadri;
    v_massima = std::max(v_massima, velocita_treno * 3.6);
    if (allarme_rs == 2 && rs_frenatura == 0) batti(SPAZIO);
    if (frenatura) {
      // The deceleration the stop needs, turned into a valve pressure by eye.
      const double d = std::max(1.0, punto_santa_lucia - posizione_treno);
      const double a = velocita_treno * velocita_treno / (2 * d);
      obiettivo_rubinetto = velocita_treno < 0.01 ? 4.5 : a > 0.1 ? 5.0 - std::clamp(a * 1.7, 0.35, 1.4) : 5.1;
    }
    r.porta(obiettivo_rubinetto);
    while (prossimo < copione.size() && copione[prossimo].quando()) {
      copione[prossimo].fai();
      if (!copione[prossimo].nome.empty())
        std::printf("%-20s %8.1f s %7.1f m %5.1f km/h tacca %d corrente %.0f rubinetto %.2f condotta %.2f\n",
                    copione[prossimo].nome.c_str(), ora_simulata, posizione_treno, velocita_treno * 3.6, tacca,
                    corrente_motori, pressione_rubinetto_freno, pressione_condotta);
      t0 = ora_simulata;
      ++prossimo;
    }
    orologio_prova_avanza(velocita_treno == 0 ? 200 : 100);
    if (prossimo == copione.size() || quadri > 30000) {
      esci_scenario = 1;
      tipo_mezzo = "";
      richiesta_carica_scenario = 0;
    }
  };
  osservatore_corsa = [](passo_corsa p) { osserva(p); };
  Form_Load();

  EXPECT_EQ(prossimo, copione.size()) << "stuck at: " << (prossimo < copione.size() ? copione[prossimo].nome : "");
  EXPECT_GT(x_partenza, 0);
  EXPECT_GT(v_massima, 40);
  EXPECT_EQ(tacca_dopo_f3_frenato, 0);
  EXPECT_EQ(corrente_dopo_f3_frenato, 0);
  EXPECT_EQ(interdizione_mostrata, 1);
  EXPECT_FALSE(fine_programma);
}

}  // namespace
}  // namespace vardomix::prova_guida_leggimi
