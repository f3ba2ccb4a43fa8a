// The TAF started from a stand on a climb at a person's pace: the brake valve brought back to
// running (D held, let go 0.3 s after the handle is seen there), then one or two seconds later
// the blue knob raised to its middle mark (→ held, 1.6 s), the set speed 75 km/h. What the driver
// sees on the kN gauge (its needle: the units' effort; its marker: the effort the levers and the
// regulation ask for) and how far the unit rolls back, by the way it was held standing. The
// unit is the shipped one (240 t, 288 t braked, a 140 l brake pipe).
// - On the brake valve at the stopping setting (4.4 bar) or deeper (3.4 bar), at Castagneto
//   (2 per mille): the pipe is back above 4.5 bar within a second or two and the unit pulls
//   away as its brakes let go.
// - On the valve's emergency position (the pipe emptied), and after the cab signal's brake
//   re-armed with Ctrl+R: the knob comes up while the pipe is still below 4.5 bar. Its lock
//   cuts the traction, and with the knob up that cut holds until the knob has been back at the
//   bottom, long after the pipe is up: the needle stays at 0 while the marker stands at the
//   knob's 127 kN, the brakes let go a few seconds later and the unit runs back (some 23 m in
//   the first minute on the 2 per mille, 200 m on the 15 per mille climb near km 19.06, 100 m
//   on the 8 per mille before Vaiano), until the driver brakes it again.
// - At a set speed of 0 (↓, which pulls the speed lever to the bottom): nothing is locked, the
//   regulation asks for nothing, the marker stands left of 0 and the unit rolls back as well.
// - The cab-signal stop held first on the straight-air brake (S fully over), re-armed, the knob
//   raised once the pipe's red needle reads 5 bar and W once the needle shows the pull: it does
//   not roll back.
// Whatever held it, the knob brought to the bottom, the unit stopped on the straight-air brake
// and the knob raised again take the traction back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "frame/orologio_simulato.h"
#include "frame/stato_frame.h"
#include "platform/orologio.h"
#include "platform/timer.h"
#include "scenario/stato_scenario.h"
#include "supervision/stato_supervision.h"
#include "tests/support/linea_prova.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/taf/freno_taf.h"
#include "vehicles/taf/leve_taf.h"
#include "vehicles/taf/moto_taf.h"
#include "vehicles/taf/stato_taf.h"
#include "vehicles/taf/trazione_taf.h"

namespace vardomix::prova_taf_partenza_salita {
namespace {

constexpr double quadro = 1.0 / 70;  // the program's default frame rate
constexpr double lontano = 1e6;      // a held key's target, never reached

// How the unit stands before the start.
enum class tenuta { valvola, rs, rs_moderabile };
constexpr double emergenza = 2.73;  // the valve at the end of its travel

struct caso {
  const char* nome;
  double pendenza;  // per mille, rising forwards
  tenuta come;
  double valvola;   // the brake valve while standing (bar)
  double pausa;     // s from the valve at running (or the re-arm) to the knob
  double velocita_impostata;  // V imp, km/h
  // What comes of it.
  bool tira;           // the needle shows the pull within 10 s of the knob
  double indietro_min, indietro_max;  // m rolled back in the minute after the knob
};

struct esito {
  double indietro = 0, velocita_indietro = 0;  // m, km/h (at most)
  double indietro_fermo = 0;                   // m rolled back by the time it stands again
  double indietro_60 = 0;                      // m rolled back in the first minute after the knob
  double rulla_dopo = -1;                      // s from the knob until it starts rolling back
  double ago_massimo = 0, indice = 0;          // kN: the needle at most, the marker at the end
  double condotta_alla_leva = 0;               // bar, as the knob left the bottom
  double tira_dopo = -1;                       // s from the knob to a needle past 20 kN
  int32_t blocco_leve = 0, blocco_condotta = 0, contro_invertitore = 0;
};

class TafPartenzaSalita : public ::testing::Test {
 protected:
  void SetUp() override {
    carica_linea_prova();
    tipo_mezzo = "TAF";
    massa_treno = 240000;
    massa_frenata_treno = 288000;
    rapidita_frenatura = 2;
    quota_massa_frenata_ft = 0;
    volume_condotta = capacita_volume_b = 140;
    volume_condotta_principale = 650;
    volume_serbatoi_principali = 1000;
    lunghezza_treno = 104;
    stato_taf = tipo_taf{};
    passo_tempo = quadro;
    banco_presente = 0;
    regime_freno = 0.2;
    // The electric brake's speeds of the shipped scenarios: on above 36 km/h, off below 35 (10
    // with the air applied).
    auto& p = scenario.condizioni_iniziali.parametri;
    p[16] = 0;
    p[18] = 35;
    p[19] = 36;
    p[23] = 10;
    // A unit ready to go: breaker closed, desk powered, reverser forward, set speed 75,
    // the brake released and charged, both levers at the bottom.
    ir_chiuso = circuiti_comando_alimentati = 1;
    stato_banco = 4;
    sequenza_accensione = 0;
    stato_aggancio = 0;
    corrente_impostata = 1500;
    tensione_linea = 3600;
    tensione_linea_2 = 0;
    linea_ricettiva = 1;
    unita_motrice_1_attiva = unita_motrice_2_attiva = 1;
    assi_slittanti.fill(0);
    tempi_slittamento.fill(0);
    for (auto& s : segmenti_linea) s.aderenza = 100;
    blocco_trazione_leve = trazione_esclusa = trazione_esclusa_freno = 0;
    blocco_trazione_condotta = 0;
    frenatura_elettrica_attiva = 0;
    freno_elettrico_escluso = 0;
    leva_coppia_manuale = leva_coppia_automatica = 0;
    velocita_leva_coppia_manuale = velocita_leva_coppia_automatica = 0;
    leva_coppia_manuale_presa = leva_coppia_automatica_presa = 0;
    leva_in_comando = 0;
    comando_invertitore = 1;
    leva_invertitore = 1;
    senso_marcia = 1;
    velocita_impostata = 75;
    leva_velocita = 0.712;
    velocita_leva_velocita = 0;
    zona_leva_velocita_precedente = 2;
    forza_trazione = forza_trazione_totale = forza_trazione_unita_1 = forza_trazione_unita_2 = 0;
    velocita_treno = 0;
    accelerazione_treno = 0;
    posizione_treno = 2000;
    forza_aggancio = 0;
    aggancio_contatto = 0;
    rs_frenatura = rs_sovravelocita = rs_scarica_iniziale = 0;
    pressione_moderabile = 0;
    freno_a_mano = 0;
    verso_freno_a_mano = 0;
    interruttore_freno_a_molla = 0;
    leva_freno_moderabile = 0;
    velocita_leva_freno_moderabile = 0;
    comando_freno_moderabile = comando_freno_moderabile_ritardato = 0;
    pressione_cilindri_treno = pressione_cilindri_treno_2 = 0;
    pressione_rubinetto_freno = 5.1;
    velocita_leva_freno_continuo = 0;
    taf_aria_volume_a(-aria_condotta + 6 * volume_condotta);
    taf_aria_volume_b(-aria_volume_b + 6 * capacita_volume_b);
    pressione_barilotto = 5;
    pressione_serbatoio_comando = 5;
    forza_frenante = 0;
    servizio_viaggiatori = 0;
  }

  // One frame of the unit's models in the run's order (handles, traction, motion with the
  // pneumatic brake), the compressors keeping the reservoirs up.
  void quadro_taf() {
    aria_serbatoi_principali = 10 * volume_serbatoi_principali;
    pressione_serbatoi_principali = 9;
    aria_condotta_principale = 9 * volume_condotta_principale;
    pressione_condotta_principale = 8;
    posizione_treno_intera = static_cast<int32_t>(std::lround(posizione_treno));
    taf_leve();
    taf_trazione();
    taf_moto();
    orologio_prova_avanza(quadro * 1000);
    ora_simulata += quadro;
    esegui_timer_scaduti();
  }
  void per(double secondi, const std::function<void()>& ogni = nullptr) {
    for (long i = 0, n = std::lround(secondi / quadro); i < n; ++i) {
      if (ogni) ogni();
      quadro_taf();
    }
  }
  // A key held until a reading shows, let go 0.3 s later (at least 0.2 s down).
  void tieni(double& velocita, double& presa, double verso_velocita, const std::function<bool()>& fino) {
    velocita = verso_velocita;
    presa = verso_velocita > 0 ? lontano : -lontano;
    double tenuto = 0, dopo = -1;
    while (dopo < 0.3 || tenuto < 0.2) {
      quadro_taf();
      tenuto += quadro;
      if (dopo >= 0) dopo += quadro;
      else if (fino()) dopo = 0;
      if (tenuto > 30) break;
    }
    velocita = 0;
  }
  static double ago() { return (forza_trazione_unita_1 + forza_trazione_unita_2) / 1000; }

  // The unit held standing on the climb, then started at a person's pace; the minute after the
  // knob is watched.
  esito parti(const caso& c) {
    for (auto& s : segmenti_linea) s.pendenza = static_cast<uint8_t>(100 + c.pendenza);
    velocita_impostata = static_cast<int32_t>(c.velocita_impostata);
    esito e;
    if (c.come == tenuta::valvola) {
      // Stopped and held on the brake valve: E held to its setting.
      tieni(velocita_leva_freno_continuo, pressione_rubinetto_freno_presa, -80,
            [&] { return pressione_rubinetto_freno <= c.valvola + 0.24; });
      per(30);
    } else {
      // The cab signal's brake: the pipe vented, the valve left at running.
      rs_frenatura = 1;
      per(25);
      if (c.come == tenuta::rs_moderabile) {
        tieni(velocita_leva_freno_moderabile, leva_freno_moderabile_presa, 80,
              [] { return leva_freno_moderabile >= 1.07; });
        per(2);
      }
      rs_frenatura = 0;  // Ctrl+R
    }
    EXPECT_EQ(velocita_treno, 0) << "held standing";
    const double partenza = posizione_treno;
    auto guarda = [&] {
      e.indietro = std::max(e.indietro, partenza - posizione_treno);
      e.velocita_indietro = std::max(e.velocita_indietro, -velocita_treno * 3.6);
    };
    if (c.come == tenuta::valvola) {
      // D until the handle is seen at running.
      tieni(velocita_leva_freno_continuo, pressione_rubinetto_freno_presa, 80,
            [] { return pressione_rubinetto_freno >= 4.86; });
    }
    if (c.come == tenuta::rs_moderabile) {
      // The pipe's red needle at 5 bar before the knob.
      for (double s = 0; pressione_condotta < 4.75 && s < 300; s += quadro) quadro_taf();
    }
    per(c.pausa, guarda);
    e.condotta_alla_leva = pressione_condotta;
    double t = 0;
    tieni(velocita_leva_coppia_automatica, leva_coppia_automatica_presa, 0.32,
          [] { return leva_coppia_automatica >= 0.495; });
    t += 1.6;
    bool moderabile_tolto = c.come != tenuta::rs_moderabile;
    // The two minutes after the knob: W once the needle shows the pull (held on S).
    per(120 - t, [&] {
      guarda();
      t += quadro;
      e.ago_massimo = std::max(e.ago_massimo, ago());
      if (t <= 60) e.indietro_60 = e.indietro;
      if (e.rulla_dopo < 0 && velocita_treno < 0) e.rulla_dopo = t;
      if (e.tira_dopo < 0 && ago() > 20) e.tira_dopo = t;
      if (!moderabile_tolto && e.tira_dopo >= 0) {
        moderabile_tolto = true;
        velocita_leva_freno_moderabile = -80;
        leva_freno_moderabile_presa = -lontano;
      }
      if (moderabile_tolto && c.come == tenuta::rs_moderabile && leva_freno_moderabile <= 0) velocita_leva_freno_moderabile = 0;
    });
    e.indice = forza_trazione_totale / 1000;
    e.blocco_leve = blocco_trazione_leve;
    e.blocco_condotta = blocco_trazione_condotta;
    std::printf("%-56s pipe at the knob %.2f bar, needle at most %.0f kN, marker %.0f kN, back %.1f m in a minute, %.1f m in two "
                "at up to %.1f km/h, rolling from %.1f s, pulls after %.1f s, latches: levers %d pipe %d\n",
                c.nome, e.condotta_alla_leva, e.ago_massimo, e.indice, e.indietro_60, e.indietro, e.velocita_indietro,
                e.rulla_dopo, e.tira_dopo,
                e.blocco_leve, e.blocco_condotta);
    if (e.tira_dopo < 0) riprendi(e);
    return e;
  }

  // What takes the traction back: the knob to the bottom (←), the unit stopped on the
  // straight-air brake (S fully over), the knob raised again and W once the needle pulls.
  void riprendi(esito& e) {
    tieni(velocita_leva_coppia_automatica, leva_coppia_automatica_presa, -0.32, [] { return leva_coppia_automatica <= 0.005; });
    tieni(velocita_leva_freno_moderabile, leva_freno_moderabile_presa, 80, [] { return leva_freno_moderabile >= 1.07; });
    const double partenza = posizione_treno + e.indietro;
    for (double s = 0; velocita_treno != 0 && s < 120; s += quadro) quadro_taf();
    EXPECT_EQ(velocita_treno, 0) << "stopped on the straight-air brake";
    e.indietro_fermo = partenza - posizione_treno;
    per(2);
    // (At a set speed of 0, ↑ held until V imp reads 75 first.)
    if (velocita_impostata == 0) velocita_impostata = 75;
    tieni(velocita_leva_coppia_automatica, leva_coppia_automatica_presa, 0.32, [] { return leva_coppia_automatica >= 0.495; });
    double tira = -1;
    for (double s = 0; s < 10 && tira < 0; s += quadro) {
      quadro_taf();
      if (ago() > 20) tira = s;
    }
    EXPECT_GE(tira, 0) << "the knob raised again pulls";
    std::printf("%56s stopped on S %.1f m back, the knob raised again pulls after %.1f s\n", "", e.indietro_fermo, tira);
  }
};

TEST_F(TafPartenzaSalita, LaLevaAlzataPrimaCheLaCondottaSiaSu) {
  const caso casi[] = {
      {"Castagneto, held at 4.4 bar, knob 1 s after", 2, tenuta::valvola, 4.4, 1, 75, true, 0, 0.5},
      {"Castagneto, held at 4.4 bar, knob 2 s after", 2, tenuta::valvola, 4.4, 2, 75, true, 0, 0.5},
      {"Castagneto, held at 3.4 bar, knob 1 s after", 2, tenuta::valvola, 3.4, 1, 75, true, 0, 0.5},
      {"Castagneto, held at emergency, knob 1 s after", 2, tenuta::valvola, emergenza, 1, 75, false, 15, 40},
      {"Castagneto, held at emergency, knob 2 s after", 2, tenuta::valvola, emergenza, 2, 75, false, 15, 40},
      {"Castagneto, held at 4.4 bar, V imp 0", 2, tenuta::valvola, 4.4, 1, 0, false, 15, 40},
      {"15 per mille, cab-signal brake, knob 1 s after Ctrl+R", 15, tenuta::rs, 5.1, 1, 75, false, 150, 300},
      {"15 per mille, cab-signal brake, knob 2 s after Ctrl+R", 15, tenuta::rs, 5.1, 2, 75, false, 150, 300},
      {"8 per mille, cab-signal brake, knob 1 s after Ctrl+R", 8, tenuta::rs, 5.1, 1, 75, false, 70, 150},
      {"15 per mille, cab-signal brake held on S, knob at 5 bar", 15, tenuta::rs_moderabile, 5.1, 1, 75, true, 0, 0.5},
  };
  for (const caso& c : casi) {
    SCOPED_TRACE(c.nome);
    SetUp();
    const esito e = parti(c);
    if (c.tira) {
      EXPECT_GE(e.tira_dopo, 0);
      EXPECT_LT(e.tira_dopo, 10);
      EXPECT_EQ(e.blocco_leve, 0);
    } else if (c.velocita_impostata == 0) {
      // No lock at the knob: at a set speed of 0 the regulation asks for nothing standing and
      // for braking rolling back, which the electric brake does not give against the reverser
      // (past 1 m/s back the lock of running against the reverser follows).
      EXPECT_LT(e.ago_massimo, 1);
      EXPECT_LE(e.indice, 0);
      EXPECT_GT(e.condotta_alla_leva, 4.5);
    } else {
      // The needle never left 0 while the marker shows the knob's effort.
      EXPECT_LT(e.ago_massimo, 1);
      EXPECT_GT(e.indice, 100);
      EXPECT_EQ(e.blocco_leve, 1);
      EXPECT_EQ(e.blocco_condotta, 0) << "the pipe is up again: only the lever latch holds";
      // The pipe was still below the latch's 4.5 bar as the knob left the bottom.
      EXPECT_LT(e.condotta_alla_leva, 4.5);
    }
    EXPECT_GE(e.indietro_60, c.indietro_min);
    EXPECT_LE(e.indietro_60, c.indietro_max);
  }
}

// The service brake on the level as the driver works it: E held from running for a time, the
// valve then left alone until the unit stands, at a speed above the electric brake's 36 km/h
// (which then brakes on with the air down to 10 km/h) and below it. The figures the manual's
// brake table gives: the valve's setting, the mean deceleration from the key to the stand and
// the distance, the times the brake takes to bite (a quarter, a half and nine tenths of its
// steady force, counted from the press of E) and, from the press of D back to running, to let
// go (the needle and the air's force below a tenth).
TEST_F(TafPartenzaSalita, FrenoDiServizioInPiano) {
  struct prova {
    double kmh, tenuto;       // the speed as E is pressed; E held, s
    double valvola, ritardo;  // what comes of it: the valve (bar), the steady deceleration (m/s²)
  };
  // Above 36 km/h the electric brake adds 25 kN below 4.9 bar, 50 kN below 4.8 and 75 kN below
  // 4.7; the air brakes only below 4.6 bar.
  const prova prove[] = {{48, 0.2, 4.94, 0},    {48, 0.5, 4.70, 0.21}, {48, 0.86, 4.41, 0.50}, {80, 0.86, 4.41, 0.50},
                         {48, 1.1, 4.22, 0.79}, {30, 0.5, 4.70, 0},    {30, 0.86, 4.41, 0.22}, {30, 1.1, 4.22, 0.43}};
  for (const prova& p : prove) {
    SetUp();
    for (auto& c : segmenti_linea) c.pendenza = 100;
    velocita_treno = p.kmh / 3.6;
    const double x0 = posizione_treno;
    auto totale = [] { return forza_frenante + lavoro_frenatura - std::min(0.0, forza_trazione_unita_1 + forza_trazione_unita_2); };
    velocita_leva_freno_continuo = -80;
    pressione_rubinetto_freno_presa = -lontano;
    double t = 0;
    for (; t < p.tenuto; t += quadro) quadro_taf();
    velocita_leva_freno_continuo = 0;
    const double valvola = pressione_rubinetto_freno;
    // The steady force: what it reaches 8 s on (or at the stand).
    double massimo_f = 0, t25 = -1, t50 = -1, t90 = -1;
    std::vector<std::pair<double, double>> forze;
    for (; t < 120 && velocita_treno > 0; t += quadro) {
      quadro_taf();
      forze.emplace_back(t, totale());
      if (t < 8) massimo_f = std::max(massimo_f, totale());
    }
    for (const auto& [tt, f] : forze) {
      if (t25 < 0 && f >= 0.25 * massimo_f) t25 = tt;
      if (t50 < 0 && f >= 0.5 * massimo_f) t50 = tt;
      if (t90 < 0 && f >= 0.9 * massimo_f) t90 = tt;
    }
    const double metri = posizione_treno - x0, durata = t;
    std::printf("from %.0f km/h E %.2f s: valve %.2f bar, steady %.0f kN (%.2f m/s2), stands after %.1f s and %.0f m "
                "(%.2f m/s2 mean), bites %.1f / %.1f / %.1f s\n",
                p.kmh, p.tenuto, valvola, massimo_f / 1000, massimo_f / massa_treno, durata, metri,
                p.kmh / 3.6 / durata, t25, t50, t90);
    EXPECT_NEAR(valvola, p.valvola, 0.02);
    EXPECT_NEAR(massimo_f / massa_treno, p.ritardo, 0.03);
    // The air bites in 1.5 to 2 s to half its force, the electric brake sooner.
    if (p.ritardo > 0) {
      EXPECT_LE(t50, 2.6);
      EXPECT_LE(t90, 4.1);
    }
  }
  // Released: from 60 km/h, E held 0.86 s and the brake left 10 s to bite, then D held until the
  // handle is seen at running.
  struct rilascio {
    double kmh, fino_a;  // D let go once the valve is at this
  };
  for (const rilascio r : {rilascio{60, 5.0}, rilascio{30, 5.0}, rilascio{60, 4.85}, rilascio{60, 4.75}}) {
    const double kmh = r.kmh;
    SetUp();
    for (auto& c : segmenti_linea) c.pendenza = 100;
    velocita_treno = kmh / 3.6;
    velocita_leva_freno_continuo = -80;
    pressione_rubinetto_freno_presa = -lontano;
    per(0.86);
    velocita_leva_freno_continuo = 0;
    per(10);
    const double v0 = velocita_treno * 3.6;
    auto aria = [] { return forza_frenante + lavoro_frenatura; };
    auto elettrico = [] { return -std::min(0.0, forza_trazione_unita_1 + forza_trazione_unita_2); };
    const double aria0 = aria(), elettrico0 = elettrico();
    velocita_leva_freno_continuo = 80;
    pressione_rubinetto_freno_presa = lontano;
    double t = 0, t_elettrico = -1, t_aria50 = -1, t_aria = -1, x0 = posizione_treno;
    bool lasciato = false;
    for (; t < 30; t += quadro) {
      quadro_taf();
      if (!lasciato && pressione_rubinetto_freno >= r.fino_a) {
        lasciato = true;
        velocita_leva_freno_continuo = 0;
      }
      if (t_elettrico < 0 && elettrico() < 0.1 * std::max(1.0, elettrico0)) t_elettrico = t;
      if (t_aria50 < 0 && aria() < 0.5 * aria0) t_aria50 = t;
      if (t_aria < 0 && aria() < 0.1 * aria0) t_aria = t;
      if (t_elettrico >= 0 && t_aria >= 0) break;
    }
    std::printf("released to %.2f bar from %.0f km/h (electric %.0f kN, air %.0f kN): electric below a tenth %.1f s, "
                "air half %.1f s, gone %.1f s, %.0f m run meanwhile; 30 s on the electric brake %.0f kN\n",
                pressione_rubinetto_freno, v0, elettrico0 / 1000, aria0 / 1000, t_elettrico, t_aria50, t_aria,
                posizione_treno - x0, elettrico() / 1000);
    // The air lets go in some 2.6 s whatever; the electric brake within a second at running,
    // while below 4.9 bar it brakes on with the air gone until the unit is below 35 km/h.
    EXPECT_LT(t_aria, 3.5);
    if (r.fino_a >= 5 || kmh < 36) EXPECT_LT(t_elettrico, 1.5);
    else EXPECT_GT(t_elettrico, 8);
  }
}

}  // namespace
}  // namespace vardomix::prova_taf_partenza_salita
