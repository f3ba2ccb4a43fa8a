/*
 * Turns the locomotive's state into sound, one tick at a time: levels and loops follow forces and
 * currents, while clicks come from comparing a value with the one last sounded. The record
 * suoni_e646 and a few shared variables carry that memory from tick to tick. The code is not
 * purely an observer, because a requested motor grouping comes into force here, once its
 * transition sound has ended.
 */
#include "vehicles/e646/suoni_e646.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "sound/buffer_suoni.h"
#include "sound/stato_sound.h"
#include "sound/suoni_flusso.h"
#include "sound/suoni_linea.h"
#include "sound/suoni_vari.h"
#include "vehicles/e444r/aiuti_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e444r/suoni_e444r.h"
#include "vehicles/e645/suoni_e645.h"
#include "vehicles/e646/stato_e646.h"
#include "vehicles/e646/suoni_e646_stato.h"
#include "view/pioggia.h"

namespace vardomix {

namespace {

// Milliseconds between two readings of the tick counter, whichever came first; the signed
// 32-bit counter wraps, and a difference beyond half its range is the short way round.
int32_t distanza_tick(int32_t adesso, int32_t prima) {
  constexpr int64_t giro = int64_t(1) << 32;
  // Widened to 64 bits so the subtraction cannot overflow. From 2147483640 to −2147483640 the
  // plain difference is 4294967280, which the next line turns into 16 ms.
  int64_t d = std::llabs(int64_t(adesso) - int64_t(prima));
  if (d > giro / 2) d = giro - d;
  return static_cast<int32_t>(std::min<int64_t>(d, std::numeric_limits<int32_t>::max()));
}

void suona_da_capo(const buffer_suono& b) {
  if (!b) return;
  // Play on a buffer that is already sounding would just let it run on, so it is rewound first.
  b->SetCurrentPosition(0);
  b->Play(0);
}

// The motors grow louder with the effort, tractive or braking; slipping wheels keep them
// audible; the level moves toward its target in steps, so a sudden change is not a jump.
void volume_motori() {
  tipo_suoni_e646& m = suoni_e646;
  const double f = std::fabs(forza_trazione);
  // Levels are in 1/100 dB. The two slopes meet at 80000 N, near −1350: 100000 N gives −1225,
  // 40000 N about −1832, and from 256000 N the cap of −250 holds.
  double v = std::min(-250.0, f / 160 - 1850);
  if (f < 80000) v = std::min(-250.0, f / 83 - 2314);
  if (f < 100) v = -9890;
  if (velocita_slittamento_obiettivo > 0) v = std::max(-1900.0, v);
  // The distance is taken from the level last set, not from the last target. Going from −9890 to
  // −1225 the level passes −6890, −3890, −3190 and −2990; each step is smaller than its threshold,
  // so it cannot overshoot, and a gap of 100 or less is closed at once.
  const double d = v - m.volume_motori_precedente;
  const double segno = d > 0 ? 1 : -1;
  if (std::fabs(d) > 4000)
    v = m.volume_motori_precedente + 3000 * segno;
  else if (std::fabs(d) > 2000)
    v = m.volume_motori_precedente + 700 * segno;
  else if (std::fabs(d) > 500)
    v = m.volume_motori_precedente + 200 * segno;
  else if (std::fabs(d) > 100)
    v = m.volume_motori_precedente + 100 * segno;
  m.volume_motori = m.volume_motori_precedente = v;
  if (buffer_motori) buffer_motori->SetVolume(CLng(v));
}

void scatto_salita(int32_t n) {
  if (n == 1)
    e646_suona_polifonico_a(-100);
  else if (n >= 2 && n <= 5)
    e646_suona_polifonico_a(-500);
  else if (n >= 6 && n <= 29)
    e646_suona_polifonico_a(-1000);
  else if (n >= 30 && n <= 32)
    e646_suona_polifonico_a(-400);
  else if (n == 33 || n == 44 || n == 53)
    e444r_suona_apri(-600);
  else if (n == 34 || n == 43 || n == 45 || n == 52 || n == 54 || n == 60)
    e646_suona_polifonico_b(-400);
  else if ((n >= 35 && n <= 42) || (n >= 46 && n <= 51) || (n >= 55 && n <= 59))
    e646_suona_polifonico_b(-1000);
}

// The argument is the notch arrived at, so the long ranges lie one lower than in scatto_salita:
// the contactor heard climbing to 29 is heard again on reaching 28. Notches 32, 43 and 52 are
// silent on the way down.
void scatto_discesa(int32_t n) {
  if (n == 0)
    e646_suona_apri_a();
  else if ((n >= 1 && n <= 4) || n == 31 || n == 33 || n == 42 || n == 44 || n == 51 || n == 53 || n == 59)
    e444r_suona_apri(-300);
  else if (n >= 5 && n <= 28)
    e646_suona_polifonico_a(-500);
  else if (n == 29 || n == 30)
    e444r_suona_apri(-1000);
  else if ((n >= 34 && n <= 41) || (n >= 45 && n <= 50) || (n >= 54 && n <= 58))
    e646_suona_polifonico_b(-500);
}

// The clicks of the master controller's notches, heard only while the motors are fed and
// not in the middle of a grouping change.
void suoni_tacca() {
  tipo_suoni_e646& m = suoni_e646;
  // With a change requested, clicks stay enabled only while the flag is 1, that is, until
  // cambio_aggruppamento starts the transition sound; they then stay off until the new grouping is
  // in force.
  m.suoni_tacca_abilitati =
      aggruppamento_motori_richiesto == aggruppamento_motori || transizione_aggruppamento == 1 ? 1 : 0;
  if (secondi_trascorsi_da(m.ora_cambio_aggruppamento) < 0.1 || ir_chiuso == 0 || trazione_esclusa == 1 ||
      pressione_serbatoi_principali < 5.5)
    m.suoni_tacca_abilitati = 0;
  if (m.suoni_tacca_abilitati == 1) {
    if (scatti_tacca_pendenti > 0) {
      // While clicks are owed the reference follows the notch, so handle moves add none of their
      // own. The alternation sounds one every second tick: three owed clicks take five ticks when
      // it starts from 0.
      tacca_suono_precedente = tacca;
      m.alternanza_scatti = m.alternanza_scatti == 0 ? 1 : 0;
      if (m.alternanza_scatti == 1) {
        --scatti_tacca_pendenti;
        e646_suona_polifonico_b(-1000);
      }
    }
    // Only the notch reached counts, so several notches passed between two ticks give a single
    // click.
    if (tacca > tacca_suono_precedente) scatto_salita(tacca);
    if (tacca < tacca_suono_precedente) scatto_discesa(tacca);
    tacca_suono_precedente = tacca;
  } else if (tacca == 0 && tacca_suono_precedente > 0 && ir_chiuso == 1 && trazione_esclusa == 0) {
    e646_suona_apri_a();
    tacca_suono_precedente = 0;
  }
}

// A grouping change takes effect once its transition sound has finished; the notches passed
// meanwhile are owed as clicks.
void cambio_aggruppamento() {
  tipo_suoni_e646& m = suoni_e646;
  if (aggruppamento_motori_richiesto == aggruppamento_motori) return;
  // The first tick starts the sound and clears the flag, later ticks wait while it plays, and the
  // tick after its end changes the grouping. Without a buffer the change comes on the next tick.
  if (transizione_aggruppamento == 1) {
    transizione_aggruppamento = 0;
    if (buffer_transizione) buffer_transizione->Play(0);
    return;
  }
  if (buffer_transizione && buffer_transizione->GetStatus() == 1) return;
  aggruppamento_motori = aggruppamento_motori_richiesto;
  m.ora_cambio_aggruppamento = Timer();
  // If the notch already asks for yet another grouping, no clicks are owed for this one.
  if (aggruppamento_motori_tacca != aggruppamento_motori) return;
  const int32_t t = tacca;
  if (t == 34 || t == 42 || t == 45 || t == 51 || t == 54 || t == 59 || (t >= 1 && t <= 4) || (t >= 29 && t <= 31))
    tacca_suono_precedente = t;
  if (ir_chiuso != 1) return;
  // The count replaces any left over. Examples: grouping 3 at notch 59 owes 6 clicks, grouping 2
  // at notch 50 owes 3, grouping 1 at notch 42 owes 3 and grouping 0 at notch 27 owes 6.
  if (aggruppamento_motori == 3 && t > 55) scatti_tacca_pendenti = CLng((t - 55) * 1.5);
  if (aggruppamento_motori == 2 && t > 46) scatti_tacca_pendenti = t - 47;
  if (aggruppamento_motori == 1 && t > 35) scatti_tacca_pendenti = CLng((t - 36) / 2.0);
  if (aggruppamento_motori == 0 && t > 2) scatti_tacca_pendenti = CLng((t - 3) / 4.0);
}

// A traction cut-out drops the contactors one after another, one every second tick.
void sequenza_esclusione() {
  int32_t& s = suoni_e646.sequenza_esclusione;
  if (trazione_esclusa == 1 && s == 0) {
    // The countdown steps before it is compared, so the starting value itself is silent. Notch 2
    // starts at 6 and clicks at 4 and 2; notches 1 to 4 give as many clicks as their number,
    // higher ones five. The count then rests at 1, which prevents a new start until the cut-out
    // ends.
    s = tacca == 0 ? 1 : tacca == 1 ? 4 : tacca == 2 ? 6 : tacca == 3 ? 8 : tacca == 4 ? 10 : 12;
    tacca_suono_precedente = tacca;
  }
  if (s > 1) --s;
  if (trazione_esclusa == 0) s = 0;
  if (s == 2)
    e646_suona_apri_a();
  else if (s == 4 || s == 10)
    e444r_suona_apri(-600);
  else if (s == 6 || s == 8)
    e444r_suona_apri(-300);
}

void suoni_roncola() {
  if (posizione_cem != posizione_cem_suonata) {
    posizione_cem_suonata = posizione_cem;
    suona_da_capo(buffer_cem);
  }
  std::pair<int32_t*, buffer_suono*> richieste[] = {
      {&richiesta_suono_roncola_s, &buffer_roncola_s},       {&richiesta_suono_roncola_a, &buffer_roncola_a},
      {&richiesta_suono_roncola_fcne, &buffer_roncola_fcne}, {&richiesta_suono_roncola_rbc, &buffer_roncola_rbc},
      {&richiesta_suono_roncola_fi, &buffer_roncola_fi},     {&richiesta_suono_roncola_fcsa, &buffer_roncola_fcsa},
  };
  for (auto& [richiesta, b] : richieste) {
    if (*richiesta != 1) continue;
    *richiesta = 0;
    // The request was cleared beforehand, so it is used up even when its buffer is not loaded.
    suona_da_capo(*b);
  }
  // The speed-mode key's own click.
  if (richiesta_suono_roncola_r2 == 1) {
    richiesta_suono_roncola_r2 = 0;
    suona_da_capo(buffer_roncola_r2);
  }
  // The handle travelling down: a ratchet while it runs, one click a notch in the slow mode.
  if (regime_roncola != 1) {
    if (roncola_in_discesa == 1) {
      // Started only when silent, otherwise each tick would rewind the ratchet.
      if (buffer_roncola_r2 && !suona(buffer_roncola_r2)) {
        buffer_roncola_r2->SetCurrentPosition(0);
        buffer_roncola_r2->Play(DSBPLAY_LOOPING);
      }
    } else {
      ferma_se_suona(buffer_roncola_r2);
    }
  } else if (roncola_in_discesa == 1 && tacca_roncola != tacca_roncola_suonata) {
    ferma_se_suona(buffer_roncola_r2);
    suona_da_capo(buffer_roncola_r2);
  }
  // Updated in all speed modes, so entering mode 1 does not click for notches passed earlier.
  tacca_roncola_suonata = tacca_roncola;
}

}  // namespace

void e646_passo_suoni() {
  tipo_suoni_e646& m = suoni_e646;
  const int32_t adesso = GetTickCount();
  intervallo_suoni = distanza_tick(adesso, m.ora_passo_suoni);
  // The stored time moves only on a working tick, so short intervals add up: calls 6 ms apart work
  // on the third, at 18 ms.
  if (intervallo_suoni < 15) return;
  intervallo_suoni = CLng(intervallo_suoni * scala_tempo_suoni);
  m.ora_passo_suoni = adesso;

  suoni_galleria();
  suoni_ponte();
  e646_suoni_freno();
  riproduci_suoni_moderabile(1);
  suoni_tromba_fischio();
  suoni_compressore_primo_alzamento();
  volume_motori();
  if (tipo_mezzo == "645")
    e645_flusso_motori();
  else
    e646_flusso_motori();
  if (buffer_motori && !suona(buffer_motori)) buffer_motori->Play(DSBPLAY_LOOPING);
  riproduci_campana_pl();
  e646_suoni_scambi();
  e646_suoni_giunzioni();
  suono_pioggia();
  // The clicks come before the grouping change and so judge the state the previous tick left;
  // clicks newly owed are heard from a later tick.
  suoni_tacca();
  cambio_aggruppamento();
  sequenza_esclusione();
  suoni_roncola();
}

void e646_suona_apri_a() {
  const double i = corrente_amperometro_precedente;
  suoni_e646.volume_apri_a = i > 450 ? 0 : i > 350 ? -100 : i > 250 ? -350 : i > 150 ? -700 : -800;
  if (!buffer_apri_a) return;
  buffer_apri_a->SetVolume(suoni_e646.volume_apri_a);
  suona_da_capo(buffer_apri_a);
}

void e646_suona_apertura_ir() {
  // The ammeter current is multiplied by the factor the notch implies, changing at 33, 44 and 53.
  // 300 A at notch 45 counts as 900 and plays at −300, while at notch 20 it stays 300 and plays at
  // −600.
  int32_t corrente = CLng(corrente_amperometro_precedente);
  if (tacca >= 53)
    corrente *= 4;
  else if (tacca > 43)
    corrente *= 3;
  else if (tacca > 32)
    corrente *= 2;
  suoni_e646.corrente_apertura_ir = corrente;
  suoni_e646.volume_apertura_ir =
      corrente > 1500 ? 0 : corrente > 1000 ? -100 : corrente > 800 ? -300 : corrente > 500 ? -400 : -600;
  if (!buffer_ir_apertura) return;
  buffer_ir_apertura->SetVolume(suoni_e646.volume_apertura_ir);
  suona_da_capo(buffer_ir_apertura);
}

}  // namespace vardomix
