/*
 * Paces the locomotive's sound work by the tick counter and gives the rest of the program small
 * play, query and stop calls. e444r_passo_suoni measures the time since its last working call,
 * leaves it scaled in intervallo_suoni and then runs the sound steps in a fixed order. The
 * one-shots and queries act directly on the shared buffers and timers, and the two queries that
 * read a play cursor both overwrite cursore_suono.
 */
#include "vehicles/e444r/suoni_e444r.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "frame/form2.h"
#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "sound/buffer_suoni.h"
#include "sound/stato_sound.h"
#include "sound/suoni_flusso.h"
#include "sound/suoni_linea.h"
#include "sound/suoni_vari.h"
#include "vehicles/e444r/stato_e444r.h"
#include "view/pioggia.h"

namespace vardomix {

namespace {

// Milliseconds between two readings of the tick counter, whichever came first. The counter
// is a signed 32-bit number that wraps: a difference beyond half its range is the short way
// round the wrap.
int32_t distanza_tick(int32_t adesso, int32_t prima) {
  constexpr int64_t giro = int64_t(1) << 32;
  int64_t d = std::llabs(int64_t(adesso) - int64_t(prima));
  // From 2147483640 to −2147483640 the plain difference is 4294967280, which becomes 4294967296 −
  // 4294967280 = 16 ms.
  if (d > giro / 2) d = giro - d;
  // Exactly half a turn is one more than an int32_t can hold, hence the limit.
  return static_cast<int32_t>(std::min<int64_t>(d, std::numeric_limits<int32_t>::max()));
}

}  // namespace

void e444r_passo_suoni() {
  const int32_t adesso = GetTickCount();
  intervallo_suoni = distanza_tick(adesso, e444r.ultimo_tick_suoni);
  // An early return leaves ultimo_tick_suoni alone, so short gaps add up: with calls 6 ms apart
  // the third one, at 18 ms, does the work.
  if (intervallo_suoni < 15) return;
  intervallo_suoni = CLng(intervallo_suoni * scala_tempo_suoni);
  e444r.ultimo_tick_suoni = adesso;

  suoni_galleria();
  suoni_ponte();
  e444r_suoni_freno();
  riproduci_suoni_moderabile(1);
  suoni_tromba_fischio();
  suoni_compressore_primo_alzamento();

  // The motors grow louder with the effort, tractive or braking, up to −300 at 285 kN.
  const double sforzo = std::fabs(forza_trazione);
  // An effort of 150000 gives 1000 − 2200 = −1200; below 100 the next line makes the motors
  // practically silent.
  double volume = std::min(-300.0, sforzo / 150 - 2200);
  if (sforzo < 100) volume = -9990;
  if (buffer_motori) buffer_motori->SetVolume(CLng(volume));
  e444r_flusso_motori();
  if (buffer_motori && !suona(buffer_motori)) buffer_motori->Play(DSBPLAY_LOOPING);

  riproduci_campana_pl();
  e444r_suoni_scambi();
  e444r_suoni_giunzioni();
  suono_pioggia();
}

void e444r_suona_apri(double volume) {
  // The complement swaps 0 and −1, so the test for 0 picks the other buffer at each call.
  e444r.alternanza_apri = ~e444r.alternanza_apri;
  suona_una_volta(e444r.alternanza_apri == 0 ? buffer_apri : buffer_apri_2, CLng(volume));
}

void e444r_suona_chiudi(int32_t volume) { suona_una_volta(buffer_chiudi, volume); }

void e444r_suona_chiudi_apri(double volume) { suona_una_volta(buffer_chiudi_apri, CLng(volume)); }

void e444r_suona_apri_a() {
  const double corrente = corrente_amperometro_precedente;
  int32_t volume = -800;
  if (corrente > 700)
    volume = 0;
  else if (corrente > 550)
    volume = -100;
  else if (corrente > 400)
    volume = -350;
  else if (corrente > 300)
    volume = -700;
  suona_una_volta(buffer_apri_a, volume);
}

void e444r_suona_apertura_ir() { suona_una_volta(buffer_ir_apertura, 0); }

int32_t e444r_verifica_meta_buffer() {
  if (!suona(buffer_vm_fine)) return 0;
  buffer_vm_fine->GetCaps(caratteristiche_buffer);
  buffer_vm_fine->GetCurrentPosition(cursore_suono);
  return cursore_suono.cursore_lettura <= caratteristiche_buffer.byte_buffer / 2.0 ? 1 : 0;
}

bool e444r_suono_vm_in_corso() { return buffer_vm && buffer_vm->GetStatus() != 0; }

bool e444r_timer_vm1_attivo() { return Form2.Timer_vm1.Enabled(); }

bool e444r_timer_vm2_attivo() { return Form2.Timer_vm2.Enabled(); }

double e444r_avanzamento_vm() {
  // With fewer than two bytes in the loop piece the divisor below would be 0 or negative.
  if (!buffer_vm || campioni_vm_centro.size() < 2) return 0;
  buffer_vm->GetCurrentPosition(cursore_suono);
  const double ultimo_centro = static_cast<double>(campioni_vm_centro.size()) - 1;
  // The size is cast before 1 is taken off, so an empty start piece gives −1 and not a huge
  // unsigned number.
  const double ultimo_inizio = static_cast<double>(campioni_vm_inizio.size()) - 1;
  return (cursore_suono.cursore_lettura + (ultimo_centro - ultimo_inizio)) / ultimo_centro;
}

void e444r_ferma_timer_vm() {
  Form2.Timer_vm1.Enabled(false);
  Form2.Timer_vm2.Enabled(false);
}

void e444r_frequenza_compressore_pa(int32_t frequenza) {
  if (buffer_compressore_pa) buffer_compressore_pa->SetFrequency(frequenza);
}

}  // namespace vardomix
