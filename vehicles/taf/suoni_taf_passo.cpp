// The TAF's sound tick (line sounds, brake air, motor streaming, points and joints, the
// brake-valve notches, battery hum and lever detents) and its per-frame sound update.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "frame/form1.h"
#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "scenario/stato_scenario.h"
#include "sound/buffer_suoni.h"
#include "sound/stato_sound.h"
#include "sound/suoni_flusso.h"
#include "sound/suoni_linea.h"
#include "sound/suoni_vari.h"
#include "vehicles/ale642/stato_ale642.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/taf/stato_suoni_taf.h"
#include "vehicles/taf/stato_taf.h"
#include "vehicles/taf/suoni_taf.h"
#include "vehicles/taf/suoni_taf_freno.h"
#include "vehicles/taf/suoni_taf_giunzioni.h"
#include "vehicles/taf/suoni_taf_motori.h"
#include "view/pioggia.h"
#include "view/stato_view.h"

namespace vardomix {

namespace {

// The checkbox counts only when a physical desk is present (banco_presente not 0); without one the
// switch noises are on whatever the form says.
bool rumori_interruttori() { return banco_presente == 0 || Form1.riproduci_rumori_interruttori_banco_.Checked(); }
bool rumori_leve() { return banco_presente == 0 || Form1.riproduci_rumori_leve_banco_.Checked(); }

void clic(const buffer_suono& b) { suona_una_volta(b, 0); }

// x follows the target at `passo` per tick and stops `banda` short of it.
void insegui(double& x, double obiettivo, double passo, double banda) {
  // With band 0.03, target 5.2 and step 0.105, x goes from 5 to 5.105, then would reach 5.21 and
  // is set back to 5.17. Inside the band x stays put, so small jitter of the target doesn't move
  // it.
  if (x + banda < obiettivo) {
    x += passo;
    if (x + banda > obiettivo) x = obiettivo - banda;
  } else if (x - banda > obiettivo) {
    x -= passo;
    if (x - banda < obiettivo) x = obiettivo + banda;
  }
}

// No dead band here: min and max stop the step at the target, so x lands on it exactly and then
// stays there.
double verso(double x, double obiettivo, double passo) {
  return x < obiettivo ? std::min(obiettivo, x + passo) : std::max(obiettivo, x - passo);
}

void tacche_rubinetto(int32_t dt) {
  double& x = stato_taf.pressione_rubinetto_suono;
  // The sound works on a delayed copy of the valve pressure. It moves 0.007 per ms, 0.105 in a 15
  // ms interval, and rests up to 0.03 away from the real value.
  insegui(x, pressione_rubinetto_freno, 0.007 * dt, 0.03);
  if (x < 4) x = 4;
  int32_t zona = 0;
  if (x < 4.3)
    zona = 4;
  else if (x < 4.685)
    zona = 3;
  else if (x < 4.785)
    zona = 2;
  else if (x < 4.885)
    zona = 1;
  // The zone is published on each tick, even when no click is due. Zone 0 is 4.885 and above, zone
  // 4 is below 4.3.
  zona_rubinetto_freno = zona;
  // The value -1 means that no zone has been recorded yet, so the first tick is silent. The zone
  // is stored below even with the noises off, so switching them on doesn't release a late click.
  if (zona != zona_rubinetto_freno_suonata && zona_rubinetto_freno_suonata != -1 && rumori_leve()) {
    // Indexed by the zone just entered, not by the one left; the two end zones share a buffer.
    const buffer_suono* b[] = {&buffer_freno_a_mano, &buffer_comando_1, &buffer_comando_2, &buffer_comando_3,
                               &buffer_freno_a_mano};
    clic(*b[zona]);
  }
  zona_rubinetto_freno_suonata = zona;
}

// The voltage picks a target volume and pitch, and the current values glide towards them. Above 25
// the full hum is chosen without looking at batterie_inserite; between 14 and 25 the batteries
// must be connected. Volumes are hundredths of a decibel, so -500 is -5 dB.
void ronzio_batterie(int32_t dt) {
  tipo_taf& t = stato_taf;
  if (tensione_batterie > 25) {
    t.volume_batterie_obiettivo = -500;
    t.frequenza_batterie_obiettivo = frequenza_fondo_batterie;
  } else if (batterie_inserite == 1 && tensione_batterie > 14) {
    t.volume_batterie_obiettivo = -900;
    t.frequenza_batterie_obiettivo = 0.92 * frequenza_fondo_batterie;
  } else {
    t.volume_batterie_obiettivo = -5000;
    t.frequenza_batterie_obiettivo = 0.7 * frequenza_fondo_batterie;
  }
  double k = tempo_da_accensione < 5 ? 1 : 0.5;
  // A wide gap overrides the slower rates. A fade from -900 to -5000 runs at 1.2 per ms until 500
  // remain, about 3000 ms, then at 0.2 per ms (k 0.5) for another 2500 ms.
  if (std::fabs(t.volume_batterie - t.volume_batterie_obiettivo) > 500) k = 3;
  t.frequenza_batterie = verso(t.frequenza_batterie, t.frequenza_batterie_obiettivo, 0.8 * dt);
  t.volume_batterie = verso(t.volume_batterie, t.volume_batterie_obiettivo, k * 0.4 * dt);
  if (buffer_vm) {
    if (std::fabs(t.volume_batterie - t.volume_batterie_impostato) > 1) buffer_vm->SetVolume(CLng(t.volume_batterie));
    if (std::fabs(t.frequenza_batterie - t.frequenza_batterie_impostata) > 1)
      buffer_vm->SetFrequency(CLng(t.frequenza_batterie));
    // Pitch and volume are set again before the start because the tests above skip changes of 1 or
    // less.
    if (batterie_inserite == 1 && !suona(buffer_vm)) {
      buffer_vm->SetFrequency(CLng(t.frequenza_batterie));
      buffer_vm->SetVolume(CLng(t.volume_batterie));
      buffer_vm->Play(DSBPLAY_LOOPING);
    } else if (batterie_inserite != 1 && suona(buffer_vm) && t.volume_batterie < -4500) {
      buffer_vm->Stop();
    }
  }
  t.volume_batterie_impostato = t.volume_batterie;
  t.frequenza_batterie_impostata = t.frequenza_batterie;
}

// The dead band gives each detent some hysteresis. The 0.06 detent clicks on the way up once the
// lever passes 0.09, and on the way down once it falls below 0.03, so a lever held near the
// threshold doesn't rattle. y and precedente belong to one lever and must keep their values
// between ticks.
void scatti_leva(double leva, double& y, double& precedente, int32_t dt) {
  insegui(y, leva, 0.001 * dt, 0.03);
  // Without this cap y would follow the lever far beyond the last detent and take long to come
  // back; from 0.2 it is only 0.04, or 40 ms, above the 0.16 threshold.
  if (y > 0.2) y = 0.2;
  if (rumori_leve()) {
    auto attraversa = [&](double soglia) {
      return (y > soglia && precedente <= soglia) || (y < soglia && precedente >= soglia);
    };
    if (attraversa(0.06)) clic(buffer_lcm_a);
    if (attraversa(0.16)) clic(buffer_lcm_b);
  }
  precedente = y;
}

// Milliseconds between two readings of the tick counter, whichever came first (a wrap of the
// counter is the short way round).
int32_t distanza_tick(int32_t adesso, int32_t prima) {
  // Working in 64 bits keeps the subtraction from overflowing. From 2147483640 to -2147483640 the
  // raw distance is 4294967280, more than half a turn, so the result is 16 ms. A distance of
  // exactly half a turn doesn't fit an int32_t, hence the final min.
  constexpr int64_t giro = int64_t(1) << 32;
  int64_t d = std::llabs(int64_t(adesso) - int64_t(prima));
  if (d > giro / 2) d = giro - d;
  return static_cast<int32_t>(std::min<int64_t>(d, std::numeric_limits<int32_t>::max()));
}

// One desk switch: a click when it changed since it was last drawn.
void interruttore(int32_t valore, int32_t disegnato, const buffer_suono& su, const buffer_suono& giu) {
  // A drawn value of -1 means the switch has not been drawn yet, so its initial position makes no
  // noise.
  if (valore == disegnato || disegnato == -1) return;
  clic(valore == 1 ? su : giu);
}

// Releases the slot and reloads it from the file for the new state, then clicks it.
void ricarica_e_clic(buffer_suono& b, const char* file) {
  // The two states share one slot, so the old sound is stopped before its buffer is released and
  // replaced.
  ferma_se_suona(b);
  b.reset();
  carica_suono(b, percorso_programma + "\\Taf\\suoni\\" + file, 0);
  clic(b);
}

}  // namespace

void taf_passo_suoni() {
  const int32_t adesso = GetTickCount();
  const int32_t dt = distanza_tick(adesso, stato_taf.tick_suoni);
  // tick_suoni is left alone on this early return, so short intervals add up: with calls every 10
  // ms, the second one sees 20 ms and runs.
  if (dt < 15) return;
  // The scaled interval must be set before the helpers further down, which use it as their time
  // step.
  intervallo_suoni = CLng(dt * scala_tempo_suoni);
  stato_taf.tick_suoni = adesso;

  suoni_galleria();
  suoni_ponte();
  taf_suoni_freno();
  riproduci_suoni_moderabile(0);
  suoni_tromba_fischio();
  suoni_compressore_primo_alzamento();
  taf_flusso_motori();
  if (buffer_motori && !suona(buffer_motori)) {
    buffer_motori->SetVolume(-500);
    buffer_motori->Play(DSBPLAY_LOOPING);
  }
  riproduci_campana_pl();
  taf_suoni_scambi();
  taf_suoni_giunzioni();
  suono_pioggia();

  tacche_rubinetto(intervallo_suoni);
  ronzio_batterie(intervallo_suoni);
  scatti_leva(leva_coppia_manuale, leva_coppia_manuale_suono, leva_coppia_manuale_suono_precedente, intervallo_suoni);
  scatti_leva(leva_coppia_automatica, leva_coppia_automatica_suono, leva_coppia_automatica_suono_precedente,
              intervallo_suoni);
  if (zona_leva_velocita != zona_leva_velocita_suonata && rumori_leve())
    clic(zona_leva_velocita == 2 ? buffer_lv_neutra : buffer_lv_varia);
  zona_leva_velocita_suonata = zona_leva_velocita;
}

void taf_aggiorna_suoni() {
  // Rolling noise.
  const double v = velocita_treno;
  // Level 5 leaves the speed unchanged and each level away from it counts for 20%: level 7 turns
  // 100 into 140. The first level drives the volume, the second the pitch.
  const double vel1 = std::fabs(v * (1 + 0.2 * (livello_suono_fondo_1 - 5)));
  const double vel2 = std::fabs(v * (1 + 0.2 * (livello_suono_fondo_2 - 5)));
  double a = -9900;
  // The volume curve has two joined slopes: -9000 at 10 rising to -2000 at 15, then 30 per unit of
  // speed. Speed 65 gives -500, and the -200 ceiling is reached at 75.
  if (vel1 > 15)
    a = CLng((vel1 - 15) * 1500 / 50 - 2000);
  else if (vel1 > 10)
    a = CLng((vel1 - 10) * 7000 / 5 - 9000);
  a = std::min(a, -200.0);
  double c = passaggio_livello_attraversato;
  // The level-crossing effect fades with speed: at 50 it keeps 60% of its strength, and from 80 it
  // is gone.
  if (vel1 > 31) c = std::max(0.0, c * (1 - 0.02 * (vel1 - 30)));
  if (buffer_fondo) {
    // The attenuation shrinks by 10% when c is 1. DirectSound volumes end at 0, hence the limit.
    buffer_fondo->SetVolume(CLng(std::min(0.0, a * (1 - 0.1 * c))));
    // The pitch reaches its base value at speed 70 and is held there; the crossing factor is
    // applied after this cap and can still raise it.
    const int32_t f = std::min(CLng((0.3 + 0.01 * vel2) * frequenza_fondo), frequenza_fondo);
    buffer_fondo->SetFrequency(CLng((1 + 0.1 * c) * f));
    if (!suona(buffer_fondo)) buffer_fondo->Play(DSBPLAY_LOOPING);
  }

  if (compressore_in_moto != compressore_in_moto_disegnato && compressore_in_moto_disegnato != -1)
    clic(buffer_compressore_1);
  compressore_in_moto_disegnato = compressore_in_moto;

  // Starting the loop needs live control circuits and no power-on sequence in progress, but
  // stopping it here depends on the switch alone.
  if (interruttore_prova_lampade == 1) {
    if (suono_prova_attivo == 0 && circuiti_comando_alimentati == 1 && sequenza_accensione == 0 && buffer_sl_nota) {
      buffer_sl_nota->Play(DSBPLAY_LOOPING);
      suono_prova_attivo = 1;
    }
  } else if (suono_prova_attivo != 0) {
    ferma_se_suona(buffer_sl_nota);
    suono_prova_attivo = 0;
  }

  // Sand needs at least 4 in the main reservoirs. Slipping of the first axle in the array starts
  // the sound without a press on the sander control.
  const bool sabbia = (sabbiere > 0 || assi_slittanti[0] == 1) && pressione_serbatoi_principali >= 4 &&
                      circuiti_comando_alimentati != 0;
  if (sabbia && suono_sabbia_attivo == 0) {
    if (buffer_sabbia) {
      buffer_sabbia->SetCurrentPosition(0);
      buffer_sabbia->Play(DSBPLAY_LOOPING);
    }
    suono_sabbia_attivo = 1;
  } else if (!sabbia && suono_sabbia_attivo != 0) {
    ferma_se_suona(buffer_sabbia);
    suono_sabbia_attivo = 0;
  }

  if (interruttore_bipolare != interruttore_bipolare_disegnato && interruttore_bipolare_disegnato != -1 &&
      rumori_interruttori())
    ricarica_e_clic(buffer_bipolare, interruttore_bipolare == 1 ? "Taf_bipolare_on.wav" : "Taf_bipolare_off.wav");

  if (batterie_inserite != batterie_inserite_disegnate && batterie_inserite_disegnate != -1)
    ricarica_e_clic(buffer_comando_4, batterie_inserite == 1 ? "Taf_batterie_on.wav" : "Taf_batterie_off.wav");
  batterie_inserite_disegnate = batterie_inserite;

  // The request is cleared once served. While the T1 switch is still undrawn it stays pending.
  if (manovra_pantografo_1 == 1 && interruttore_t1_disegnato != -1) {
    manovra_pantografo_1 = 0;
    ferma_se_suona(buffer_pantografo1_giu);
    if (buffer_pantografo1_su) {
      buffer_pantografo1_su->SetCurrentPosition(0);
      buffer_pantografo1_su->Play(0);
    }
  }
  if (manovra_pantografo_1 == 2 && interruttore_t1_disegnato != -1) {
    manovra_pantografo_1 = 0;
    // Air content over volume, less 1, gives the pressure above atmospheric; a zero volume counts
    // as no pressure. Pressure 3 gives d = 1000, pressure 5 or more gives 0, the loudest, and at
    // 0.6 or less nothing is played.
    const double p = volume_cilindro_pantografo_1 != 0 ? aria_cilindro_pantografo_1 / volume_cilindro_pantografo_1 - 1 : 0;
    const int32_t d = CLng(2500 - 500 * std::min(p, 5.0));
    ferma_se_suona(buffer_pantografo1_su);
    if (d < 2200) suona_una_volta(buffer_pantografo1_giu, -d);
  }

  // A change shows only while value and drawn copy differ, so this has to run before the drawn
  // copies are refreshed.
  if (rumori_interruttori()) {
    interruttore(interruttore_t1, interruttore_t1_disegnato, buffer_interruttore_su, buffer_interruttore_giu);
    interruttore(interruttore_t2, interruttore_t2_disegnato, buffer_interruttore_su, buffer_interruttore_giu);
    interruttore(interruttore_gs, interruttore_gs_disegnato, buffer_interruttore_su, buffer_interruttore_giu);
    interruttore(interruttore_cd, interruttore_cd_disegnato, buffer_interruttore_su, buffer_interruttore_giu);
    interruttore(interruttore_cc, interruttore_cc_disegnato, buffer_interruttore_su, buffer_interruttore_giu);
    interruttore(chiave_banco, chiave_banco_disegnata, buffer_chiudi, buffer_apri);
    // The four small switches share one click; the last of them that changed decides.
    int32_t ultimo = -1;
    const std::pair<int32_t, int32_t> piccoli[] = {
        {interruttore_fari_bassi, interruttore_fari_bassi_disegnato},
        {interruttore_fari_alti, interruttore_fari_alti_disegnato},
        {interruttore_prova_lampade, interruttore_prova_lampade_disegnato},
        {interruttore_freno_a_molla, interruttore_freno_a_molla_disegnato},
    };
    // "Last" means the position in the list, not the time: headlights switched on and lamp test
    // released in the same update give one "down" click.
    for (const auto& [valore, disegnato] : piccoli)
      if (valore != disegnato && disegnato != -1) ultimo = valore;
    if (ultimo == 1) clic(buffer_interruttore_su_2);
    if (ultimo == 0) clic(buffer_interruttore_giu_2);
  }

  if (ir_chiuso_disegnato != -1 && Mod(pantografi_chiusura_ir, 2) == 1) {
    if (ir_chiuso == 0 && ir_chiuso_disegnato == 1) clic(buffer_ir_apertura);
    if (ir_chiuso == 1 && ir_chiuso_disegnato == 0) clic(buffer_chiudi_apri);
  }

  if (scenario.condizioni_iniziali.stato_rs != rs_modo_disegnato && rs_modo_disegnato != -1)
    clic(scenario.condizioni_iniziali.stato_rs == 1 ? buffer_rs_chiave_su : buffer_rs_chiave_giu);

  // Only the step from no arc to some arc triggers the sound; a change between two non-zero
  // intensities doesn't.
  if (intensita_arco_precedente == 0 && intensita_arco > 0) suoni_arco(intensita_arco);

  if (valvola_sicurezza_aperta == 1) {
    // Repeating Play on each update is harmless, since DirectSound lets a buffer that is already
    // playing carry on.
    if (buffer_valvola_sp) buffer_valvola_sp->Play(DSBPLAY_LOOPING);
  } else {
    ferma_se_suona(buffer_valvola_sp);
  }

  // The unset mark is -2 here because -1 is the reverse direction.
  if (senso_marcia != senso_marcia_suonato && senso_marcia_suonato != -2 && rumori_leve()) {
    const buffer_suono& b = senso_marcia != 0 ? buffer_invertitore_marcia : buffer_invertitore_zero;
    if (b) {
      b->SetVolume(0);
      b->Play(0);
    }
  }
  senso_marcia_suonato = senso_marcia;

  if (CLng(scenario.condizioni_iniziali.parametri[3]) == 1 && buffer_tachigrafo && !suona(buffer_tachigrafo))
    buffer_tachigrafo->Play(DSBPLAY_LOOPING);
}

}  // namespace vardomix
