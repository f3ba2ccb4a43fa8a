/*
 * Drives the unit's sounds from a periodic tick that measures the elapsed milliseconds, then
 * refreshes the brake air, the motor whine and the handle clicks from the shared simulation state.
 * The whine is synthesised into a looping ring buffer just ahead of its play cursor; the other
 * sounds here are buffers started, stopped or faded. The interval must be worked out first,
 * because the fades and the click followers advance by it. What has to survive between ticks sits
 * in stato_ale642 and in the shared sound variables. Volumes are DirectSound hundredths of a
 * decibel, 0 being full.
 */
#include "vehicles/ale642/suoni_ale642.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "frame/aiuti_numerici.h"
#include "frame/form2.h"
#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "scenario/stato_scenario.h"
#include "sound/buffer_suoni.h"
#include "sound/stato_sound.h"
#include "sound/suoni_flusso.h"
#include "sound/suoni_linea.h"
#include "sound/suoni_vari.h"
#include "supervision/stato_supervision.h"
#include "vehicles/ale642/stato_ale642.h"
#include "vehicles/comune/armoniche.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e444r/suoni_e444r_giunzioni.h"
#include "vehicles/e646/stato_e646.h"
#include "vehicles/taf/stato_taf.h"
#include "view/pioggia.h"

namespace vardomix {

namespace {

// Rewinds before playing, so a click still sounding starts again from its beginning. A missing
// buffer is skipped.
void suona_a_pieno(const buffer_suono& b) {
  if (!b) return;
  b->SetCurrentPosition(0);
  b->SetVolume(0);
  b->Play(0);
}

void imposta_volume(const buffer_suono& b, double volume) {
  if (b) b->SetVolume(CLng(volume));
}

void in_ciclo(const buffer_suono& b) {
  if (b) b->Play(DSBPLAY_LOOPING);
}

// Milliseconds between two readings of the tick counter, the short way round its wrap.
int32_t distanza_tick(int32_t adesso, int32_t prima) {
  constexpr int64_t giro = int64_t(1) << 32;
  // The subtraction is done in 64 bits because the signed tick count jumps from 2147483647 to
  // -2147483648: the raw distance 4294967295 then becomes 1 ms.
  int64_t d = std::llabs(int64_t(adesso) - int64_t(prima));
  if (d > giro / 2) d = giro - d;
  return static_cast<int32_t>(std::min<int64_t>(d, std::numeric_limits<int32_t>::max()));
}

// The brake valve's click as it crosses 4.885 bar, followed at 7 mbar per ms.
void click_rubinetto(int32_t dt) {
  const double p = pressione_rubinetto_freno;
  double& f = stato_ale642.pressione_rubinetto_suono;
  // The follower rests 0.03 bar short of the valve, which gives the click hysteresis: rising it
  // comes at about 4.915 bar, falling at about 4.855, so small movements round the threshold do
  // not repeat it.
  if (f + 0.03 < p)
    f = std::min(f + 0.007 * dt, p - 0.03);
  else if (f - 0.03 > p)
    f = std::max(f - 0.007 * dt, p + 0.03);
  // The floor spares the follower a long climb from 0; from 4.0 it needs about 126 ms to reach
  // 4.885.
  if (f < 4.0) f = 4.0;
  rubinetto_freno_sotto_soglia = f < 4.885 ? 1 : 0;
  if (rubinetto_freno_sotto_soglia != rubinetto_freno_sotto_soglia_precedente &&
      rubinetto_freno_sotto_soglia_precedente != -1)
    suona_a_pieno(buffer_comando_3);
  rubinetto_freno_sotto_soglia_precedente = rubinetto_freno_sotto_soglia;
}

// The master controller as its clicks follow it (1 % per 10 ms, held within 0.06 of the
// handle, no further than 0.27): a click rising through 0.09, and falling through 0.09 and 0.26.
void click_regolatore(int32_t dt) {
  const double m = leva_coppia_manuale;
  double& s = leva_coppia_manuale_ritardata;
  if (s + 0.06 < m)
    s = std::min(s + 0.01 * dt, m - 0.06);
  else if (s - 0.06 > m)
    s = std::max(s - 0.01 * dt, m + 0.06);
  // The cap lets a handle coming back from full click without delay: the follower leaves 0.27 as
  // soon as the handle is under 0.21 and passes 0.26 just under 0.20.
  if (s > 0.27) s = 0.27;
  const double q = leva_coppia_manuale_ritardata_precedente;
  if (s > 0.09 && q <= 0.09) suona_a_pieno(buffer_lcm_a);
  if (s < 0.09 && q >= 0.09) suona_a_pieno(buffer_lcm_c);
  if (s < 0.26 && q >= 0.26) suona_a_pieno(buffer_lcm_b);
  leva_coppia_manuale_ritardata_precedente = s;
}

}  // namespace

void ale642_passo_suoni() {
  const int32_t adesso = GetTickCount();
  intervallo_suoni = distanza_tick(adesso, stato_ale642.ora_passo_suoni);
  // A call that comes too early leaves ora_passo_suoni alone, so its milliseconds count towards
  // the next tick.
  if (intervallo_suoni < 15) return;
  intervallo_suoni = CLng(intervallo_suoni * scala_tempo_suoni);
  stato_ale642.ora_passo_suoni = adesso;
  const int32_t dt = intervallo_suoni;

  suoni_galleria();
  suoni_ponte();
  ale642_suoni_freno();
  riproduci_suoni_moderabile(1);
  suoni_tromba_fischio();
  if (variante_682 != 1) suoni_compressore_primo_alzamento();

  // The motors grow louder with the effort; while the wheels slip the sound falls slowly.
  const double sforzo = std::fabs(forza_trazione_motrice);
  // 70000 N gives -1200, and the cap of -300 is reached at 133000 N; below 100 N the motors are
  // practically silent.
  double volume = minimo(-300.0, sforzo / 70 - 2200);
  if (sforzo < 100) volume = -9990;
  if (assi_slittanti[2] == 1 && assi_slittanti[0] == 1) {
    // Only the fall is slowed, by 8 units in 20 ms; a louder target is taken at once.
    stato_ale642.volume_motori -= 0.4 * dt;
    if (stato_ale642.volume_motori < volume) stato_ale642.volume_motori = volume;
    volume = stato_ale642.volume_motori;
  } else {
    stato_ale642.volume_motori = volume;
  }
  if (variante_682 == 1) volume = -9990;
  if (motori_esclusi > 0) {
    // At 20 m/s a cut-out costs 2500 + 1400 = 3900 units. The floor keeps the result inside
    // DirectSound's range, which ends at -10000.
    volume -= 2500;
    if (std::fabs(velocita_treno) > 10) volume -= std::fabs(velocita_treno) * 70;
    volume = massimo(volume, -9990.0);
  }
  imposta_volume(buffer_motori, volume);
  // The ring is filled before the loop is started, so playback does not begin on samples never
  // written.
  ale642_flusso_motori();
  if (buffer_motori && buffer_motori->GetStatus() == 0) in_ciclo(buffer_motori);

  riproduci_campana_pl();
  ale642_suoni_scambi();
  ale642_suoni_giunzioni();
  suono_pioggia();

  click_rubinetto(dt);
  click_regolatore(dt);

  if (assi_slittanti[2] == 1) {
    // The slip speed gains 10 m/s per second and decays at half that rate. The whine has already
    // been written in this tick, so it follows the new value from the next one.
    velocita_slittamento += 0.01 * dt;
  } else if (velocita_slittamento > 0) {
    velocita_slittamento -= 0.005 * dt;
    if (velocita_slittamento < 0) velocita_slittamento = 0;
  }
}

// Tops up the ring so that the written samples lead the play cursor by one block, generating them
// from the speed and carrying phase and write position over to the next call.
void ale642_flusso_motori() {
  const int32_t dimensione = byte_suono_motori;
  const int32_t blocco = blocco_suono_motori;
  if (!buffer_motori || dimensione < 4 || campioni_motori.size() < static_cast<size_t>(dimensione)) return;

  buffer_motori->GetCurrentPosition(cursore_suono);
  const int32_t p = cursore_suono.cursore_lettura;
  int32_t& w = stato_ale642.posizione_scrittura_motori;
  if (w < 0 || w >= dimensione) w = 0;
  // The lead is measured across the end of the ring: with 10000 bytes, a block of 2000, the cursor
  // at 9500 and w at 500, it is 1000 and 1000 more are written.
  int32_t n = w >= p ? blocco - (w - p) : blocco - (dimensione - p + w);
  // If the cursor has overtaken w, the apparent lead is almost a whole ring and n is negative.
  // With the cursor at 5000 and w at 4600, 400 + 2000 bytes are written, ending one block past the
  // cursor.
  if (n < 1) n = CLng(minimo(double(std::abs(p - w)) + blocco, 0.8 * dimensione));
  // A sample takes two bytes; an odd count would split one and misalign all that follow.
  if (n % 2 != 0) ++n;
  n = std::min(n, dimensione & ~1);
  stato_ale642.byte_da_scrivere_motori = n;

  const double x = std::fabs(velocita_treno) + velocita_slittamento;
  const double v_kmh = 3.6 * std::fabs(velocita_treno);
  stato_ale642.velocita_suono_motori = x;
  // The odd harmonics, weighted 1, 1/3, 1/5 and 1/7 below, thin out with speed: the seventh is
  // gone at 15 m/s, the fifth at 20, the third at 25 and the fundamental at 45.
  const double a1 = massimo(0.0, 1 - x / 45), a3 = massimo(0.0, 1 - x / 25);
  const double a5 = massimo(0.0, 1 - x / 20), a7 = massimo(0.0, 1 - x / 15);
  double b4 = 0, b2 = 0;
  // The even harmonics enter only in these speed bands, which use the train's speed without the
  // slip, while pitch and fading follow the wheels.
  if (v_kmh > 13 && v_kmh < 20)
    b4 = 0.4 * minimo(calcola_frazione_crescente(13, 14, v_kmh), calcola_frazione_decrescente(18, 20, v_kmh));
  if (v_kmh > 55 && v_kmh < 65)
    b2 = 0.3 * minimo(calcola_frazione_crescente(55, 57, v_kmh), calcola_frazione_decrescente(61, 65, v_kmh));
  else if (v_kmh > 25 && v_kmh < 35)
    b2 = 0.3 * minimo(calcola_frazione_crescente(25, 26, v_kmh), calcola_frazione_decrescente(28, 35, v_kmh));
  const double ampiezza = 0.15 * calcola_frazione_crescente(0, 15, 3.6 * x);
  // Scaling with the sampling rate keeps the pitch independent of it: at 11025 Hz and 10 m/s the
  // step is 10 / 72.6 = 0.138 rad per sample, about 242 Hz.
  const double divisore = frequenza_motori * 72.6 / 11025;
  stato_ale642.ampiezza_motori = ampiezza;
  stato_ale642.divisore_fase_motori = divisore;
  const double passo = divisore > 0 ? x / divisore : 0;

  double fase = stato_ale642.fase_motori;
  uint8_t* dati = campioni_motori.data();
  for (int32_t i = 0; i + 1 < n; i += 2) {
    fase += passo;
    int32_t s = 0;
    if (ampiezza != 0) {
      seni_multipli h(fase);
      const double s1 = h.seno(), s2 = h.avanza(), s3 = h.avanza(), s4 = h.avanza();
      const double s5 = h.avanza();
      // The sixth harmonic is unused, but the generator moves one harmonic at a time and must pass
      // it to reach the seventh.
      h.avanza();
      const double s7 = h.avanza();
      const double onda = a1 * s1 + a3 * s3 / 3 + a5 * s5 / 5 + a7 * s7 / 7 + b2 * s2 + b4 * s4;
      s = std::clamp(CLng(onda * ampiezza * 32700), -32768, 32767);
    }
    const uint16_t c = static_cast<uint16_t>(static_cast<int16_t>(s));
    dati[i] = static_cast<uint8_t>(c & 0xFF);
    dati[i + 1] = static_cast<uint8_t>(c >> 8);
  }
  // Every harmonic is a whole multiple of the fundamental: whole turns of phase may go.
  stato_ale642.fase_motori = std::fmod(fase, 2 * 3.14159265358979323846);
  buffer_motori->WriteBuffer(w, n, dati, 0);
  w += n;
  // One subtraction is enough, as w was inside the ring and n is at most its size.
  if (w >= dimensione) w -= dimensione;
}

// Limits the change to 3 units per ms by rewriting obiettivo: from -5000 towards -2000 in 20 ms it
// becomes -4940. Targets at or below -4500 pass unlimited, and a zero step returns before the
// division.
void ale642_avvicina_volume(double& obiettivo, double& precedente, int32_t& passo) {
  if (passo == 0) return;
  const double r = std::fabs(obiettivo - precedente) / passo;
  if (obiettivo > -4500 && r > 3) {
    obiettivo = obiettivo > precedente ? precedente + 3.0 * passo : precedente - 3.0 * passo;
    if (obiettivo > 0) obiettivo = 0;
  }
}

// Chooses the brake-air sound from d, the driving pressure minus pressione_barilotto: positive
// plays buffer_freno, negative buffer_sfreno. In stato_suono_freno 0 is idle, 1 one of these
// loops, 2 the emergency vent and 3 that vent faded out.
void ale642_suoni_freno() {
  double p = pressione_condotta;
  if (pressione_condotta < 5.3 && std::fabs(pressione_condotta - pressione_barilotto) < 0.1)
    p = pressione_moderabile + pressione_volume_b;
  stato_ale642.pressione_suono_freno = p;

  double d = p - pressione_barilotto;
  if (std::fabs(p - pressione_barilotto) < 0.005) d = 0;
  if (pressione_moderabile > 0 && pressione_rubinetto_freno > 4.999 && pressione_rubinetto_freno < 5.1999) {
    // The minimum of 0.02 bar keeps a soft hiss going, about -1790 by the volume law below.
    if (pressione_barilotto - 0.001 < pressione_moderabile + pressione_volume_b && d < 0.02) d = 0.02;
    if (pressione_barilotto - 0.001 < pressione_condotta && d < 0.02) d = 0.02;
  }
  if (pressione_serbatoi_principali < 0.3) d = 0;

  const bool intervento_rs = rs_frenatura + rs_sovravelocita > 0;
  if (pressione_rubinetto_freno > 2.85 && !intervento_rs) {
    if (stato_suono_freno > 1) stato_suono_freno = 0;
    // A loop stops once d no longer has its sign, and the state returns to 0 so that the opposite
    // loop can start in the same call.
    if (suona(buffer_freno) && d <= 0) {
      buffer_freno->Stop();
      stato_suono_freno = 0;
    }
    if (suona(buffer_sfreno) && d >= 0) {
      buffer_sfreno->Stop();
      stato_suono_freno = 0;
    }
    if (stato_suono_freno == 0) {
      if (d > 0.01) {
        volume_suono_freno = -7000;
        imposta_volume(buffer_freno, volume_suono_freno);
        in_ciclo(buffer_freno);
        stato_suono_freno = 1;
      }
      if (d < -0.01) {
        volume_suono_freno = -7000;
        imposta_volume(buffer_sfreno, volume_suono_freno);
        in_ciclo(buffer_sfreno);
        stato_suono_freno = 1;
      }
    }
    if (stato_suono_freno == 1) {
      // Application side.
      double v = volume_suono_freno;
      if (d > 0.1 && v != 0) {
        // An exponential approach to 10 instead of 0, so that 0 is really reached and then
        // clamped; 20 ms take -5000 to about -4800.
        v -= (v - 10) * intervallo_suoni * 2 / 1000.0;
        if (v > 0) v = 0;
        imposta_volume(buffer_freno, v);
        volume_suono_freno = v;
      } else if (d > 0 && d <= 0.1) {
        // At 0.1 bar the law gives about 0, joining the full volume used above that. Under -2000 a
        // steeper line takes over: 0.01 bar gives about -3128, and the loop stops near 0.0053 bar.
        v = 10300 * std::pow(d, 0.2) - 6500;
        if (v < -2000) v = 187250 * d - 5000;
        if (v < -4000) {
          ferma_se_suona(buffer_freno);
          stato_suono_freno = 0;
        } else {
          ale642_avvicina_volume(v, volume_suono_freno_precedente, intervallo_suoni);
          imposta_volume(buffer_freno, v);
        }
        volume_suono_freno = v;
      }
      // Release side.
      v = volume_suono_freno;
      if (d < -0.1 && v != 0) {
        v -= (v - 10) * intervallo_suoni * 3 / 1000.0;
        if (v > 0) v = 0;
        imposta_volume(buffer_sfreno, v);
        volume_suono_freno = v;
      } else if (d >= -0.1 && d < 0) {
        v = 10300 * std::pow(std::fabs(d), 0.2) - 6500;
        // The release line is steeper still, so this loop already stops near 0.0106 bar.
        if (v < -2000) v = -6500 + 284000 * std::fabs(d);
        if (v < -3500) {
          ferma_se_suona(buffer_sfreno);
          stato_suono_freno = 0;
        } else {
          ale642_avvicina_volume(v, volume_suono_freno_precedente, intervallo_suoni);
          imposta_volume(buffer_sfreno, v);
        }
        volume_suono_freno = v;
      }
    }
  } else {
    p = pressione_condotta;
    stato_ale642.pressione_suono_freno = p;
    if (stato_suono_freno < 2) {
      stato_suono_freno = 2;
      double inizio = 0;
      if (intervento_rs) {
        inizio = -700;
        stato_ale642.ora_rapida_rs = ora_simulata;
      }
      imposta_volume(buffer_rapida, inizio);
      if (!suona(buffer_rapida)) in_ciclo(buffer_rapida);
      ferma_se_suona(buffer_freno);
      ferma_se_suona(buffer_sfreno);
    }
    if (p < 1.0 && stato_suono_freno < 3) {
      const double meno = intervento_rs ? 700 : 0;
      // The two laws meet: about 0 at 1 bar and -1858 at 0.05 bar, then 500 units less per 0.01
      // bar. The 700 of an RS vent shifts volume and threshold alike, so both fade out near 0.027
      // bar.
      double v = 22973 - 20000 * std::pow(3 - p, 0.2) - meno;
      if (p < 0.05) v = -1858 - (0.05 - p) * 50000 - meno;
      volume_suono_freno = v;
      if (v < (intervento_rs ? -3700 : -3000))
        stato_suono_freno = 3;
      else
        imposta_volume(buffer_rapida, v);
    }
    // While more than 0.02 bar remains the loop is kept running almost inaudibly and the state
    // goes back to 2, otherwise the stop below would end it.
    if (p > 0.02 && stato_suono_freno == 3) {
      imposta_volume(buffer_rapida, -8000);
      if (!suona(buffer_rapida)) in_ciclo(buffer_rapida);
      stato_suono_freno = 2;
    }
  }
  if (stato_suono_freno != 2) ferma_se_suona(buffer_rapida);
  volume_suono_freno_precedente = volume_suono_freno;

  // The cab-signal alarm, held back more than 0.3 s after an emergency vent of the RS.
  if (allarme_rs != 0 && suono_rs_attivo == 0 &&
      (stato_ale642.ora_rapida_rs == 0 || std::fabs(stato_ale642.ora_rapida_rs - ora_simulata) > 0.3)) {
    stato_ale642.ora_rapida_rs = 0;
    if (buffer_rs) {
      buffer_rs->SetCurrentPosition(0);
      in_ciclo(buffer_rs);
    }
    suono_rs_attivo = 1;
  } else if (allarme_rs == 0 && suono_rs_attivo != 0) {
    ferma_se_suona(buffer_rs);
    suono_rs_attivo = 0;
  }

  // The pipe discharge of the cab signalling's switching in lasts as long as its sound.
  if (rs_scarica_iniziale == 1) {
    if (buffer_rs_inserzione && !suona(buffer_rs_inserzione)) {
      buffer_rs_inserzione->SetVolume(CLng(-massimo(300.0, (5 - p) * 500)));
      buffer_rs_inserzione->Play(0);
    }
    // The 2 makes this run once per request, even when the buffer is missing or already playing.
    rs_scarica_iniziale = 2;
    Form2.Timer_rs_scarica_iniziale.Enabled(true);
  }
}

}  // namespace vardomix
