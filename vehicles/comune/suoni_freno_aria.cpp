#include "vehicles/comune/suoni_freno_aria.h"

#include <algorithm>
#include <cmath>

#include "frame/form2.h"
#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "sound/buffer_suoni.h"
#include "sound/stato_sound.h"
#include "supervision/stato_supervision.h"
#include "vehicles/e444r/stato_e444r.h"  // the brake model's pressures, kept with the other run globals there

namespace vardomix {

namespace {

void imposta_volume(const buffer_suono& b, double volume) {
  if (b) b->SetVolume(CLng(volume));
}

void suona_in_ciclo(const buffer_suono& b) {
  if (b && !suona(b)) b->Play(DSBPLAY_LOOPING);
}

// The hiss while the brake pipe follows the equalising reservoir: d > 0 the pipe vents (the
// brake applies), d < 0 it fills (the brake releases).
void ramo_condotta(double d) {
  if (stato_suono_freno > 1) stato_suono_freno = 0;
  if (suona(buffer_freno) && d <= 0) {
    buffer_freno->Stop();
    stato_suono_freno = 0;
  }
  if (suona(buffer_sfreno) && d >= 0) {
    buffer_sfreno->Stop();
    stato_suono_freno = 0;
  }
  if (stato_suono_freno == 0) {
    // A hiss starts quietly; from the next tick on it follows d.
    const buffer_suono* b = d > 0.01 ? &buffer_freno : (d < -0.01 ? &buffer_sfreno : nullptr);
    if (b) {
      volume_suono_freno = -7000;
      imposta_volume(*b, volume_suono_freno);
      if (*b) (*b)->Play(DSBPLAY_LOOPING);
      stato_suono_freno = 1;
    }
    return;
  }
  if (stato_suono_freno != 1) return;
  // Application: toward full volume with a time constant of 0.5 s while the pipe vents fast,
  // otherwise by how fast it vents, slewed; too quiet a hiss stops.
  if (d > 0.1 && volume_suono_freno != 0) {
    volume_suono_freno = std::min(0.0, volume_suono_freno - (volume_suono_freno - 10) * intervallo_suoni * 2 / 1000);
    imposta_volume(buffer_freno, volume_suono_freno);
  }
  if (d > 0 && d <= 0.1) {
    volume_suono_freno = std::pow(d, 0.2) * 10300 - 6500;
    if (volume_suono_freno < -2000) volume_suono_freno = d * 187250 - 5000;
    if (volume_suono_freno < -4000) {
      ferma_se_suona(buffer_freno);
      stato_suono_freno = 0;
    } else {
      avvicina_volume_aria(volume_suono_freno, volume_suono_freno_precedente, intervallo_suoni);
      imposta_volume(buffer_freno, volume_suono_freno);
    }
  }
  // Release: the same with a time constant of 1/3 s.
  if (d < -0.1 && volume_suono_freno != 0) {
    volume_suono_freno = std::min(0.0, volume_suono_freno - (volume_suono_freno - 10) * intervallo_suoni * 3 / 1000);
    imposta_volume(buffer_sfreno, volume_suono_freno);
  }
  if (d >= -0.1 && d < 0) {
    volume_suono_freno = std::pow(std::fabs(d), 0.2) * 10300 - 6500;
    if (volume_suono_freno < -2000) volume_suono_freno = -6500 - d * 284000;
    if (volume_suono_freno < -3500) {
      ferma_se_suona(buffer_sfreno);
      stato_suono_freno = 0;
    } else {
      avvicina_volume_aria(volume_suono_freno, volume_suono_freno_precedente, intervallo_suoni);
      imposta_volume(buffer_sfreno, volume_suono_freno);
    }
  }
}

// The rapid or emergency venting: full (or, under a cab-signal or overspeed intervention,
// −700) while the pipe holds 1 bar, fading as it empties.
void ramo_rapida(const suoni_freno_mezzo& m) {
  const double p = pressione_condotta;
  m.pressione_suono_freno = p;
  const bool intervento = rs_frenatura + rs_sovravelocita != 0;
  if (stato_suono_freno < 2) {
    stato_suono_freno = 2;
    double volume = 0;
    if (intervento) {
      m.ora_rapida_rs = ora_simulata;
      volume = -700;
    }
    volume_suono_freno = volume;
    imposta_volume(buffer_rapida, volume);
    suona_in_ciclo(buffer_rapida);
    ferma_se_suona(buffer_freno);
    ferma_se_suona(buffer_sfreno);
  }
  if (p < 1 && stato_suono_freno < 3) {
    double volume = 22973 - 20000 * std::pow(3 - p, 0.2);
    if (p < 0.05) volume = -1858 - (0.05 - p) * 50000;
    if (intervento) volume -= 700;
    if (volume < (intervento ? -3700 : -3000)) {
      stato_suono_freno = 3;
    } else {
      volume_suono_freno = volume;
      imposta_volume(buffer_rapida, volume);
    }
  }
  if (p > 0.02 && stato_suono_freno == 3) {
    volume_suono_freno = -8000;
    imposta_volume(buffer_rapida, -8000);
    suona_in_ciclo(buffer_rapida);
    stato_suono_freno = 2;
  }
}

}  // namespace

void avvicina_volume_aria(double& volume, double precedente, int32_t intervallo) {
  if (intervallo == 0) return;
  const double r = std::fabs(volume - precedente) / intervallo;
  if (volume > -4500 && r > 3) volume = volume > precedente ? precedente + 3.0 * intervallo : precedente - 3.0 * intervallo;
  if (volume > 0) volume = 0;
}

void suoni_freno_aria(const suoni_freno_mezzo& m) {
  // 1. The pressure the hiss follows and its difference from the equalising reservoir.
  double p = pressione_condotta;
  if (p < 5.3 && std::fabs(p - pressione_barilotto) < 0.1) p = pressione_moderabile + pressione_volume_b;
  m.pressione_suono_freno = p;
  double d = p - pressione_barilotto;
  if (std::fabs(d) < 0.005) d = 0;
  if (pressione_moderabile > 0 && pressione_rubinetto_freno > 4.999 && pressione_rubinetto_freno < 5.1999) {
    const double s = m.sfiato_suono_sovraccarica;
    if (pressione_barilotto - 0.001 < pressione_moderabile + pressione_volume_b && d < s) d = s;
    if (pressione_barilotto - 0.001 < pressione_condotta && d < s) d = s;
  }
  if (velocita_moderabile > 0) d = -0.3;
  if (pressione_serbatoi_principali < 0.3) d = 0;

  if (pressione_rubinetto_freno > 2.85 && rs_frenatura + rs_sovravelocita == 0)
    ramo_condotta(d);
  else
    ramo_rapida(m);
  if (stato_suono_freno != 2) ferma_se_suona(buffer_rapida);
  volume_suono_freno_precedente = volume_suono_freno;

  // 5. The cab-signal alarm, kept back 0.3 s after a rapid sound an intervention started.
  if (allarme_rs != 0 && suono_rs_attivo == 0) {
    if (m.ora_rapida_rs == 0 || std::fabs(ora_simulata - m.ora_rapida_rs) > 0.3) {
      m.ora_rapida_rs = 0;
      if (buffer_rs) {
        buffer_rs->SetCurrentPosition(0);
        buffer_rs->Play(DSBPLAY_LOOPING);
      }
      suono_rs_attivo = 1;
    }
  }
  if (allarme_rs == 0 && suono_rs_attivo == 1) {
    ferma_se_suona(buffer_rs);
    suono_rs_attivo = 0;
  }

  // 6. The brake-pipe discharge heard when the cab signalling is switched in.
  if (rs_scarica_iniziale == 1) {
    if (buffer_rs_inserzione && !suona(buffer_rs_inserzione)) {
      buffer_rs_inserzione->SetVolume(CLng(-std::max(300.0, (5 - m.pressione_suono_freno) * 500)));
      if (m.inserzione_da_capo) buffer_rs_inserzione->SetCurrentPosition(0);
      buffer_rs_inserzione->Play(0);
    }
    rs_scarica_iniziale = 2;
    Form2.Timer_rs_scarica_iniziale.Enabled(true);
  }
}

}  // namespace vardomix
