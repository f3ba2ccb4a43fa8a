#pragma once
// One long frame (a stall of the machine) against many short ones, for a vehicle's air: the
// compressor and the brake stepped together from a charged train, in emergency, recharging an
// empty pipe, and under the cab signal's venting. The long frame must land where the short ones
// land, leave no volume below the open air and no pipe above what feeds it, and the train must
// recharge alike in the minute after.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "frame/stato_frame.h"
#include "supervision/stato_supervision.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/stato_mezzi.h"

namespace vardomix::prova_stallo {

// `alimentazione`: the main reservoirs and the main pipe taken together (the pipe is refilled
// from the reservoirs at the start of each frame, the cylinders draw on it later in the frame,
// so a long frame leaves that one fill in the reservoirs rather than the pipe).
struct aria {
  double alimentazione, principale, condotta, volume_b, cilindri, forza;
};

inline aria leggi_aria() {
  const double volume = volume_serbatoi_principali + volume_condotta_principale;
  return aria{(aria_serbatoi_principali + aria_condotta_principale) / volume - 1, pressione_condotta_principale,
              pressione_condotta, pressione_volume_b, pressione_manometro_cilindri, forza_frenante};
}

// What a vehicle offers the comparison: its start (the fixture's), its own brake-pipe and
// volume-b air, and one step of its compressor and brake at `passo_tempo`.
struct mezzo_aria {
  void (*prepara)();
  void (*aria_volume_a)(double quantita);
  void (*aria_volume_b)(double quantita);
  void (*passo)();
};

struct caso_stallo {
  const char* nome;
  double rubinetto, condotta;
  int32_t rs;  // the cab signal venting the pipe
  // Whether the long frame must leave the pipe, and the air that feeds it, where the short ones
  // do. The cab signal's venting takes at most 0.3 of the pipe's volume in a frame, however
  // long: one long frame lowers the pipe by 0.3 bar, where short ones hold it at the balance of
  // venting and feeding (about 0.9 bar) while the valve's feed into it draws on the reservoirs
  // all along. Volume b, which the distributors follow, has no such cap and lands alike.
  bool condotta_uguale;
};

inline void parti(const mezzo_aria& m, const caso_stallo& c) {
  m.prepara();
  aria_serbatoi_principali = (8.3 + 1) * volume_serbatoi_principali;
  pressione_serbatoi_principali = 8.3;
  aria_condotta_principale = (7 + 1) * volume_condotta_principale;
  pressione_condotta_principale = 7;
  valvola_sicurezza_aperta = 0;
  pressione_moderabile = 0;
  velocita_moderabile = -10;
  rs_frenatura = c.rs;
  rs_sovravelocita = rs_scarica_iniziale = 0;
  leva_freno_moderabile = 0;
  pressione_rubinetto_freno = c.rubinetto;
  m.aria_volume_a(-aria_condotta + (c.condotta + 1) * volume_condotta);
  m.aria_volume_b(-aria_volume_b + (c.condotta + 1) * capacita_volume_b);
  pressione_barilotto = c.condotta;
  pressione_serbatoio_comando = pressione_riferimento_distributore = 5;
}

inline void passi(const mezzo_aria& m, double dt, long n) {
  passo_tempo = dt;
  for (long i = 0; i < n; ++i) m.passo();
}

inline void confronta_stallo(const mezzo_aria& m) {
  for (const caso_stallo c : {caso_stallo{"emergency", 0.0, 5.0, 0, true}, caso_stallo{"recharging", 5.0, 0.0, 0, true},
                              caso_stallo{"cab-signal venting", 5.0, 5.0, 1, false}}) {
    SCOPED_TRACE(c.nome);
    aria dopo[2], ripreso[2];
    for (int lungo = 0; lungo < 2; ++lungo) {
      SCOPED_TRACE(lungo == 1 ? "one frame of 14 s" : "1,000 frames of 14 ms");
      parti(m, c);
      if (lungo == 1) passi(m, 14, 1);
      else passi(m, 0.014, 1000);
      dopo[lungo] = leggi_aria();
      EXPECT_GE(aria_condotta, volume_condotta * (1 - 1e-12));
      EXPECT_GE(aria_volume_b, capacita_volume_b * (1 - 1e-12));
      EXPECT_GE(aria_serbatoi_principali, volume_serbatoi_principali);
      EXPECT_LE(pressione_condotta, 5.5);
      EXPECT_LE(pressione_condotta_principale, 7.0 + 1e-9);
      EXPECT_LE(pressione_serbatoi_principali, 10.2);
      rs_frenatura = 0;
      pressione_rubinetto_freno = 5.0;
      passi(m, 0.014, std::lround(60 / 0.014));
      ripreso[lungo] = leggi_aria();
    }
    EXPECT_GT(dopo[1].principale, 5.5);
    if (c.condotta_uguale) {
      EXPECT_NEAR(dopo[1].condotta, dopo[0].condotta, 0.5);
      EXPECT_NEAR(dopo[1].alimentazione, dopo[0].alimentazione, 0.5);
    }
    EXPECT_NEAR(dopo[1].volume_b, dopo[0].volume_b, 0.5);
    EXPECT_NEAR(dopo[1].cilindri, dopo[0].cilindri, 0.5);
    EXPECT_NEAR(ripreso[1].condotta, ripreso[0].condotta, 0.1);
    EXPECT_NEAR(ripreso[1].volume_b, ripreso[0].volume_b, 0.1);
    EXPECT_NEAR(ripreso[1].cilindri, ripreso[0].cilindri, 0.1);
    EXPECT_NEAR(ripreso[1].forza, ripreso[0].forza, 0.05 * ripreso[0].forza + 100);
    EXPECT_GT(ripreso[0].condotta, 4.5);
  }
}

}  // namespace vardomix::prova_stallo
