/*
 * Turns the brake pressures into loop volumes, one step per tick. The sign of a pressure
 * difference picks the application or the release loop and its size sets the volume, while
 * emergency braking or an intervention switches to the exhaust loop. stato_suono_freno carries the
 * state between ticks: 0 silent, 1 service loop, 2 exhaust, 3 exhaust faded out. The alarm and
 * discharge steps come last because they use the intervention time and the pressure R left by the
 * brake part.
 */
#include "vehicles/taf/suoni_taf_freno.h"

#include <algorithm>
#include <cmath>

#include "frame/form2.h"
#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "sound/buffer_suoni.h"
#include "sound/stato_sound.h"
#include "supervision/stato_supervision.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/taf/stato_suoni_taf.h"
#include "vehicles/taf/stato_taf.h"

namespace vardomix {

namespace {

void volume(const buffer_suono& b, double v) {
  if (b) b->SetVolume(CLng(v));
}

void suona_in_ciclo(const buffer_suono& b) {
  if (b && !suona(b)) b->Play(DSBPLAY_LOOPING);
}

}  // namespace

// Leaves precedente untouched, so the caller must store the new volume itself. From -3000 toward
// -1000 with dt 20 the step is cut to 60, giving -2940. A target of -4500 or lower is taken at
// once.
void taf_avvicina_volume(double& v, double& precedente, int32_t& dt) {
  if (dt == 0) return;
  const double velocita = std::fabs(v - precedente) / dt;
  if (v > -4500 && velocita > 3) {
    v = v > precedente ? precedente + 3.0 * dt : precedente - 3.0 * dt;
    if (v > 0) v = 0;
  }
}

void taf_suoni_freno() {
  tipo_taf& t = stato_taf;
  double& V = volume_suono_freno;
  int32_t& S = stato_suono_freno;
  int32_t dt = intervallo_suoni;
  const double sovraccarica = pressione_moderabile;

  // 1–4. The pressure difference that drives the hiss.
  double R = pressione_condotta;
  // With the pipe within 0.1 of pressione_barilotto, its own value would give almost no
  // difference, so the valve-side sum takes over.
  if (pressione_condotta < 5.3 && std::fabs(pressione_condotta - pressione_barilotto) < 0.1)
    R = sovraccarica + pressione_volume_b;
  t.pressione_suono_freno = R;
  double D = R - pressione_barilotto;
  if (std::fabs(D) < 0.005) D = 0;
  // Raises D to at least 0.02, enough to start the application loop, whose curve below gives about
  // -1790 there. The reservoir test must stay after this, as it has to win with 0.
  if (sovraccarica > 0 && pressione_rubinetto_freno > 4.999 && pressione_rubinetto_freno < 5.1999) {
    if (pressione_barilotto - 0.001 < sovraccarica + pressione_volume_b && D < 0.02) D = 0.02;
    if (pressione_barilotto - 0.001 < pressione_condotta && D < 0.02) D = 0.02;
  }
  if (pressione_serbatoi_principali < 0.3) D = 0;

  const bool intervento = rs_frenatura + rs_sovravelocita > 0;
  if (pressione_rubinetto_freno > 2.85 && !intervento) {
    // 5. Service application or release.
    if (S > 1) S = 0;
    // A D of zero stops either loop. A change of sign stops the opposite one and frees S, so the
    // other loop can start in this same tick.
    if (suona(buffer_freno) && D <= 0) {
      buffer_freno->Stop();
      S = 0;
    }
    if (suona(buffer_sfreno) && D >= 0) {
      buffer_sfreno->Stop();
      S = 0;
    }
    if (S == 0) {
      const buffer_suono* b = D > 0.01 ? &buffer_freno : D < -0.01 ? &buffer_sfreno : nullptr;
      if (b && *b) {
        V = -7000;
        (*b)->SetVolume(-7000);
        (*b)->Play(DSBPLAY_LOOPING);
        S = 1;
      }
    } else if (S == 1) {
      if (D > 0.1 && V != 0) {
        // Aims at 10 rather than 0 so that the cap is really reached: from -7000 with dt 20 the
        // volume rises by 280.4 to -6719.6.
        V = std::min(0.0, V - (V - 10) * dt * 2 / 1000);
        volume(buffer_freno, V);
      } else if (D > 0 && D <= 0.1) {
        // The curve gives about 0 at D = 0.1, meeting the branch above. Under -2000, near D =
        // 0.016, a steeper line takes over and reaches the -4000 cutoff near 0.0053, below the
        // 0.01 needed to start.
        V = std::pow(D, 0.2) * 10300 - 6500;
        if (V < -2000) V = D * 187250 - 5000;
        if (V < -4000) {
          ferma_se_suona(buffer_freno);
          S = 0;
        } else {
          taf_avvicina_volume(V, volume_suono_freno_precedente, dt);
          volume(buffer_freno, V);
        }
      }
      if (D < -0.1 && V != 0) {
        V = std::min(0.0, V - (V - 10) * dt * 3 / 1000);
        volume(buffer_sfreno, V);
      } else if (D >= -0.1 && D < 0) {
        V = std::pow(std::fabs(D), 0.2) * 10300 - 6500;
        if (V < -2000) V = -6500 + std::fabs(D) * 284000;
        if (V < -3500) {
          ferma_se_suona(buffer_sfreno);
          S = 0;
        } else {
          taf_avvicina_volume(V, volume_suono_freno_precedente, dt);
          volume(buffer_sfreno, V);
        }
      }
    }
  } else {
    // 6. Emergency braking or a cab-signal intervention: the pipe exhausts at once.
    R = pressione_condotta;
    t.pressione_suono_freno = R;
    const double g = intervento ? -700 : 0;
    if (S < 2) {
      S = 2;
      if (intervento) t.ora_intervento_rs = ora_simulata;
      volume(buffer_rapida, g);
      suona_in_ciclo(buffer_rapida);
      ferma_se_suona(buffer_freno);
      ferma_se_suona(buffer_sfreno);
    }
    if (R < 1 && S < 3) {
      // Continuous at both ends: about 0 at R = 1 and -1858 at R = 0.05, where the steep line
      // begins. g shifts the curve and the cutoff alike.
      V = 22973 - std::pow(3 - R, 0.2) * 20000 + g;
      if (R < 0.05) V = -1858 - (0.05 - R) * 50000 + g;
      if (V < -3000 + g)
        S = 3;
      else
        volume(buffer_rapida, V);
    }
    if (R > 0.02 && S == 3) {
      volume(buffer_rapida, -8000);
      suona_in_ciclo(buffer_rapida);
      S = 2;
    }
  }
  // Also ends the exhaust after a return to service braking, where S has already dropped to 0 or
  // 1.
  if (S != 2) ferma_se_suona(buffer_rapida);
  volume_suono_freno_precedente = V;

  // 9. The cab-signal alarm, held back briefly after an intervention's exhaust started.
  if (allarme_rs != 0 && suono_allarme_rs_attivo == 0 &&
      (t.ora_intervento_rs == 0 || std::fabs(ora_simulata - t.ora_intervento_rs) > 0.3)) {
    t.ora_intervento_rs = 0;
    if (buffer_rs) {
      buffer_rs->SetCurrentPosition(0);
      buffer_rs->Play(DSBPLAY_LOOPING);
    }
    suono_allarme_rs_attivo = 1;
  } else if (allarme_rs == 0 && suono_allarme_rs_attivo != 0) {
    ferma_se_suona(buffer_rs);
    suono_allarme_rs_attivo = 0;
  }

  // 10. The initial discharge when cab signalling is switched in.
  if (rs_scarica_iniziale == 1) {
    if (buffer_rs_inserzione && !suona(buffer_rs_inserzione)) {
      // Quieter with a lower pressure: R = 3 gives -1000, and from 4.4 up it stays at -300.
      buffer_rs_inserzione->SetVolume(CLng(-std::max(300.0, (5 - R) * 500)));
      buffer_rs_inserzione->Play(0);
    }
    // Marks the request as taken, so the next tick does not start the discharge again.
    rs_scarica_iniziale = 2;
    Form2.Timer_rs_scarica_iniziale.Enabled(true);
  }
}

}  // namespace vardomix
