/*
 * Holds each brake-pipe volume as an amount of air and derives its gauge pressure from that
 * amount. The valve logic runs on one signed timer, velocita_moderabile: above zero a filling
 * burst is running, below zero it counts the time since the last one.
 */
#include "vehicles/e444r/volumi_aria_e444r.h"

#include <cmath>

#include "frame/aiuti_numerici.h"
#include "frame/stato_frame.h"
#include "platform/orologio.h"
#include "vehicles/e444r/aiuti_e444r.h"
#include "vehicles/e444r/stato_e444r.h"

namespace vardomix {

namespace {

double pressione_di(double aria, double volume) {
  if (!(volume > 0)) return 0;
  // The amount at 0 bar equals the volume, so air of 6 × volume reads 5 bar.
  return massimo(0.0, aria / volume - 1);
}

}  // namespace

void e444r_aria_volume_a(double quantita) {
  aria_condotta += quantita;
  pressione_condotta = pressione_di(aria_condotta, volume_condotta);
}

void e444r_aria_volume_b(double quantita) {
  aria_volume_b += quantita;
  pressione_volume_b = pressione_di(aria_volume_b, capacita_volume_b);
}

double e444r_curva_forza_frenante(double p) {
  // The two branches meet at 4: 4^2.7 × 0.0711 + 1 gives about 4.0.
  if (p >= 4) return p;
  const double positiva = p > 0 ? p : 0;  // no power of a negative pressure
  return std::pow(positiva, 2.7) * 0.0711 + 0.25 * p;
}

void e444r_distributore_freno() {
  tipo_e444r& s = e444r;
  const double dt = passo_tempo;
  s.scarto_regime = 0;
  if (regime_freno == 0.23) s.scarto_regime = 0.03;
  if (regime_freno >= 0.26) s.scarto_regime = 0.06;

  if (pressione_rubinetto_freno > 5.2 + s.scarto_regime && velocita_moderabile < -3 && pressione_condotta < 5.4) {
    // With a pipe at 3.5 and no overcharge term the burst lasts 1.5 × 15 / 1.9 + 2, about 13.8 s.
    velocita_moderabile = minimo(15.0, (pressione_moderabile + 5 - pressione_condotta) * 15 / 1.9 + 2);
    velocita_moderabile = minimo(velocita_moderabile, 2 * secondi_trascorsi_da(s.ora_condotta_carica));
  }
  if (pressione_rubinetto_freno > 5 && pressione_condotta - pressione_moderabile > 4.8) s.ora_condotta_carica = Timer();
  if (velocita_moderabile > 0)
    pressione_cilindri_richiesta = massimo(0.0, minimo(7.2, pressione_serbatoi_principali - 0.1));

  if (pressione_rubinetto_freno >= 5.1999) {
    // Stopping near -0.7 keeps a held overcharge position from reaching the -3 that a new burst
    // needs.
    if (velocita_moderabile > -0.7) velocita_moderabile -= dt;
  } else if (velocita_moderabile > 0) {
    velocita_moderabile = -(10 + dt);
  } else {
    velocita_moderabile -= dt;
  }

  if (pressione_rubinetto_freno > 5.2 + s.scarto_regime && (pressione_barilotto > 4.99 || pressione_condotta > 4.99))
    pressione_moderabile = 0.4;
  // The term fades from 0.4 to 0 in 180 s.
  if (pressione_moderabile > 0 && pressione_rubinetto_freno > 4.999 && pressione_rubinetto_freno < 5.1999)
    pressione_moderabile = massimo(0.0, pressione_moderabile - dt * 0.4 / 180);
}

}  // namespace vardomix
