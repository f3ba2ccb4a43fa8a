#pragma once
// The light engine 94541 as its card drives it, from Carmignanello up to the coaches' buffers in
// Vernio's stub track: for its drive (tests/integrazione/leggimi_prato_vaiano_94541_test.cpp)
// and for the card-step test's approach to the coupling.

#include <iterator>

#include "tests/integrazione/leggimi_e444r.h"

namespace vardomix::leggimi_e444r_94541 {
namespace {
using namespace leggimi_e444r;

constexpr tasto_guida TASTO_F2{113, 0};    // (51) combination M, manual notching
constexpr tasto_guida TASTO_S{83, 0};      // (26) straight air brake: apply, held
constexpr tasto_guida CTRL_DESTRA{39, 2};  // (52) manual-control lever: one notch more
constexpr double km_respingenti = 63.050;  // the coaches' buffers, on the chainage row

// The card's run-in to the coaches: km/h on the speedometer against the metres to their buffers
// (the chainage row less 63.050), the speed from which the engine rolls on up the stub's
// slight grade to meet them at walking pace.
double velocita_accosto(double metri) {
  struct punto { double metri, kmh; };
  static const punto tabella[] = {{30, 5}, {50, 7.5}, {100, 10}, {200, 12.5}, {300, 15}};
  if (metri <= tabella[0].metri) return tabella[0].kmh;
  for (size_t i = 1; i < std::size(tabella); ++i)
    if (metri <= tabella[i].metri)
      return tabella[i - 1].kmh + (tabella[i].kmh - tabella[i - 1].kmh) * (metri - tabella[i - 1].metri) /
                                      (tabella[i].metri - tabella[i - 1].metri);
  return tabella[std::size(tabella) - 1].kmh;
}

// Standing against the buffers: the needle at 0 with the chainage row at 63.050.
bool ai_respingenti() { return fermo_letto() && progressiva_mostrata() <= km_respingenti + 0.0005; }

struct corsa_94541 {
  explicit corsa_94541(guida_leggimi& guida) : g(guida) {}
  guida_leggimi& g;
  bool accosto = false;  // the run-in to the coaches, held to the table
  leggimi_valutazione::reazione r_freno, r_sfreno;
  double f3_alle = -1;  // when the last 30 m's tap began (F3), until its F1

  // The rows and the wait for "Partenza consentita" at Carmignanello.
  void alla_partenza() {
    g.righe();
    g.partenza_consentita("Carmignanello");
  }

  // Away from the grade's brake, through the slow-down for works on REGOL. A at 300, up to
  // Vernio, braked from km 64.500 and run in to the coaches' buffers; done once the engine
  // stands against them (the coupling left to the caller).
  void alle_carrozze() {
    lettore_banco::tasto_mano& W = tasto(TASTO_W);
    g.aggiungi({
        {"invertitore avanti", [] { return true; }, [] { colpo(CTRL_SU); }},
        {"F3", [] { return invertitore_in_av(); }, [] { colpo(TASTO_F3); }},
        {"tacca 1: W", [] { return tacca_mostrata() == 1; }, [this, &W] {
           g.km_tacca_1 = progressiva_mostrata();
           W.premi();
         }},
        {"cilindri a 0", [] { return cilindri_a_zero(); }, [&W] { W.lascia_alla_lettura(); }, true},
        {"50 m: su", [this] { return std::abs(progressiva_mostrata() - g.km_tacca_1) >= 0.050; }, [this] { g.su.premi(); }},
        {"REGOL. A a 650", [] { return regolazione_a_650(); }, [this] {
           g.su.lascia_alla_lettura();
           g.tieni_sotto = true;
         }, true},
    });
    g.nota("40 km/h", [] { return tachimetro_letto() >= 40; }, [this] { g.lento = true; });
    // Through the slow-down on REGOL. A at 300: the gear keeps notch 1, and the light engine
    // cannot gather speed up the grade.
    frenata_a_300("km 67.200 rallentamento", 67.2);
    g.aggiungi({{"55 km/h: D", [] { return tachimetro_letto() <= 55; }, [this] { g.valvola(5.1); }}});
    // F1 at 50, F3 at 40.
    g.nota("riga 60: 10-20 sotto", [] { return velocita_ammessa_mostrata() == 60; }, [this] {
      g.margine_f1 = 10;
      g.margine_f3 = 20;
      g.tieni_sotto = true;
    });
    g.aggiungi({
        {"riga 110: su", [] { return velocita_ammessa_mostrata() == 110; }, [this] {
           g.margine_f1 = 5;
           g.margine_f3 = 15;
           g.su.premi();
         }},
        {"REGOL. A a 650", [] { return regolazione_a_650(); }, [this] {
           g.su.lascia_alla_lettura();
           g.lento = true;
         }, true},
    });
    frenata_a_300("km 64.500 per Vernio", 64.5);
    g.aggiungi({
        {"sotto i 20 km/h: D", [] { return tachimetro_letto() < 20; }, [this] {
           g.valvola(5.1);
           accosto = true;
         }},
        // Standing against them, a tap towards them done (its F1 given, the COMB. lever at 0 and
        // the notch display showing no notch).
        {"respingenti: fermo", [this] { return ai_respingenti() && f3_alle < 0 && combinatore_a_0() && tacca_mostrata() == 0; },
         [this] {
           accosto = false;
           g.lento = false;
         }, true},
    });
  }

  // From the chainage `km`: F1, the first application once the COMB. lever is at 0, and ↓ until
  // REGOL. A is back at 300.
  void frenata_a_300(const std::string& nome, double km) {
    g.aggiungi({
        {nome, [km] { return progressiva_mostrata() <= km; }, [this] {
           g.tieni_sotto = false;
           g.lento = false;
           colpo(TASTO_F1);
         }},
        {"COMB. a 0: E", [] { return combinatore_a_0(); }, [this] { g.valvola(4.6); }},
        {"giu: REGOL. A a 300", [this] { return g.valvola_ferma(); }, [this] { g.giu.premi(); }},
        {"REGOL. A a 300", [] { return regolazione_a_300(); }, [this] { g.giu.lascia_alla_lettura(); }, true},
    });
  }

  // Each frame, from the caller's own: the run-in held to the card's table against the metres to
  // the buffers, coarse frames until the last 30 m.
  void quadro() {
    if (!accosto) return;
    g.lento = progressiva_mostrata() > km_respingenti + 0.030;
    if (!g.valvola_ferma()) return;
    const double metri = (progressiva_mostrata() - km_respingenti) * 1000, v = tachimetro_letto();
    if (metri > 30) {
      // A whole division under the table: a push (F3, F1 as soon as the display shows notch 1);
      // half a division over it: the brake valve to step 1, back to running once the needle is
      // half a division under.
      const double tabella = velocita_accosto(metri);
      if (g.su_spunto(g.r_f3, v <= tabella - 5 && combinatore_a_0() && rubinetto_in_marcia())) colpo(TASTO_F3);
      if (g.su_spunto(g.r_f1, tacca_mostrata() >= 1 && !combinatore_a_0())) colpo(TASTO_F1);
      if (g.su_spunto(r_freno, v >= tabella + 2.5 && combinatore_a_0() && rubinetto_in_marcia())) g.valvola(4.75);
      if (g.su_spunto(r_sfreno, v <= tabella - 2.5 && !rubinetto_in_marcia())) g.valvola(5.1);
    } else {
      // In the last 30 m, standing short, a tap: F3 and F1 at once after it (notch 1 held for a
      // reaction time runs the engine onto the buffers too fast).
      if (f3_alle < 0 && g.su_spunto(g.r_f3, fermo_letto() && combinatore_a_0())) {
        colpo(TASTO_F3);
        f3_alle = adesso();
      }
      if (f3_alle >= 0 && adesso() - f3_alle >= 0.5 && !mano_e444r().occupata()) {
        colpo(TASTO_F1);
        f3_alle = -1;
      }
    }
  }
};

}  // namespace
}  // namespace vardomix::leggimi_e444r_94541
