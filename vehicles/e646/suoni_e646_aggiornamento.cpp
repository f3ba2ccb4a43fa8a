/*
 * Turns the current state of the train and cab into sound, one pass per call of
 * e646_aggiorna_suoni. Rolling noise is recomputed in full on each pass, while the other sounds
 * mostly react to a change: a value is compared with its drawn or last sounded copy, or a request
 * with an active flag, and a buffer is started or stopped when they differ. A drawn copy of -1
 * means that nothing has been drawn yet and mutes the click. Most of those copies are only read
 * here, so they must be brought up to date after this pass, not before it. Volumes are DirectSound
 * attenuations in hundredths of a decibel, 0 being the loudest.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "frame/form2.h"
#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "scenario/stato_scenario.h"
#include "sound/buffer_suoni.h"
#include "sound/stato_sound.h"
#include "sound/suoni_vari.h"
#include "vehicles/ale642/stato_ale642.h"
#include "vehicles/e444r/aiuti_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e444r/suoni_e444r.h"
#include "vehicles/e646/stato_e646.h"
#include "vehicles/e646/suoni_e646.h"
#include "vehicles/e646/suoni_e646_stato.h"
#include "vehicles/stato_mezzi.h"
#include "view/stato_view.h"

namespace vardomix {

namespace {

// Rewinding first makes a repeated click start over at once, since Play on a buffer already
// sounding would merely let it run on.
void suona_da_capo(const buffer_suono& b, int32_t volume = 0) {
  if (!b) return;
  b->SetVolume(volume);
  b->SetCurrentPosition(0);
  b->Play(0);
}

std::string file_646(const char* nome) { return percorso_programma + "\\646\\suoni\\646_" + nome + ".wav"; }

// A slot of the click pool reloaded with its own file before it sounds.
void ricarica(buffer_suono& slot, const char* nome) {
  // The slot may hold a duplicate of another sound, because suona_polifonico borrows the idle
  // slots of the same pool; hence the fresh load rather than a plain rewind.
  ferma_se_suona(slot);
  slot.reset();
  carica_suono(slot, file_646(nome), 0);
}

// Rolling noise: louder above 10 m/s, higher with speed; a level crossing under the train
// makes it louder and higher.
void rumore_rotolamento() {
  tipo_suoni_e646& m = suoni_e646;
  const double v = velocita_treno;
  // Level 5 is neutral and each step away from it changes the speed used by a fifth: at 20 m/s,
  // level 6 gives 24 and level 4 gives 16. Volume and pitch have separate levels, and fabs makes
  // reverse running sound the same.
  m.velocita_rumore_volume = std::fabs(v + (livello_suono_fondo_1 - 5) * v * 0.2);
  m.velocita_rumore_frequenza = std::fabs(v + (livello_suono_fondo_2 - 5) * v * 0.2);
  const double s = m.velocita_rumore_volume;
  int32_t volume = -9900;
  // The two ramps meet at -2000 when s is 15. At 12 the lower one gives 2 * 1400 - 9000 = -6200;
  // at 40 the upper one gives 25 * 30 - 2000 = -1250. At 10 or less the noise stays at -9900,
  // practically silent.
  if (s > 15)
    volume = CLng((s - 15) * 1500 / 50 - 2000);
  else if (s > 10)
    volume = CLng((s - 10) * 7000 / 5 - 9000);
  volume = std::min(volume, -200);
  double b = passaggio_livello_attraversato;
  // The crossing's effect fades with speed: a value of 1 is down to 0.5 at s = 55 and to nothing
  // from 80 on, where max keeps it from going negative.
  if (s > 31) b = std::max(0.0, b - b * (s - 30) * 0.02);
  m.rinforzo_passaggio_livello = b;
  // The pitch reaches the file's own rate at a speed of 70 and is capped there. The crossing is
  // applied after the cap, so it can still lift the pitch above that rate, by a tenth when b is 1.
  int32_t f = std::min(CLng((m.velocita_rumore_frequenza * 0.01 + 0.3) * frequenza_fondo), frequenza_fondo);
  f = CLng((b * 0.1 + 1) * f);
  m.frequenza_rumore = f;
  if (!buffer_fondo) return;
  // Volume is negative, so taking a tenth of it away makes the noise louder: -2000 with b = 1
  // becomes -1800.
  buffer_fondo->SetVolume(CLng(std::min(0.0, volume - volume * b * 0.1)));
  buffer_fondo->SetFrequency(f);
  if (!suona(buffer_fondo)) buffer_fondo->Play(DSBPLAY_LOOPING);
}

// One machine sound of start piece, loop and run-down: the blowers or a compressor.
struct macchina {
  buffer_suono& ciclo;
  buffer_suono& fine;
  const std::vector<uint8_t>& inizio;
  const std::vector<uint8_t>& centro;
  int32_t& attivo;
  double& tempo;
  ControlloTimer& timer_1;
  ControlloTimer& timer_2;
  double fattore;           // run-down bytes skipped per byte of start heard
  int32_t volume_ripresa;   // volume of the contactor heard on a restart during the run-down
  bool volume_fine_zero;    // the run-down's volume set to 0 before it plays
};

// The start piece is written over the tail of the loop buffer and playback begins at that tail, so
// the cursor runs through the start and wraps to byte 0, straight into the loop, without a gap.
// This needs a loop at least as long as the start piece, which carica_due_pezzi checks at load
// time.
void avvia(macchina& m) {
  const int32_t ultimo_inizio = static_cast<int32_t>(m.inizio.size()) - 1;
  const int32_t scarto = static_cast<int32_t>(m.centro.size()) - 1 - ultimo_inizio;
  int32_t partenza = scarto;
  if (m.ciclo && !m.inizio.empty() && scarto >= 0)
    m.ciclo->WriteBuffer(scarto, static_cast<int32_t>(m.inizio.size()), m.inizio.data(), 0);
  if (suona(m.fine)) {
    // Restarted while running down: the start picks up at the speed the run-down reached.
    int32_t play = 0, write = 0;
    m.fine->GetCurrentPosition(play, write);
    partenza = std::min(CLng((m.fine->byte_dati() - play) / m.fattore + scarto), ultimo_inizio - 200);
    m.fine->Stop();
    ricarica(buffer_comando_4, "ce_com_ven");
    suona_da_capo(buffer_comando_4, m.volume_ripresa);
  }
  if (m.ciclo) {
    m.ciclo->SetCurrentPosition(std::max(partenza, 0));
    m.ciclo->Play(DSBPLAY_LOOPING);
  }
  m.timer_1.Enabled(true);
  m.attivo = 1;
  // Counts the time since the start; ferma reads it to tell whether the start piece is still being
  // heard.
  m.tempo = 0;
}

void ferma(macchina& m) {
  if (m.fine) {
    m.fine->SetCurrentPosition(0);
    // Past 4 the machine counts as being at full speed and the run-down plays from its beginning.
    if (m.tempo < 4 && m.ciclo) {
      // Stopped during the start: the run-down begins where its speed matches.
      int32_t play = 0, write = 0;
      m.ciclo->GetCurrentPosition(play, write);
      const int64_t scarto = int64_t(m.centro.size()) - int64_t(m.inizio.size());
      const int64_t n = m.fine->byte_dati();
      // The less of the start was heard, the nearer to its end the run-down begins. With fattore
      // 4, a run-down of 400000 bytes and 50000 bytes of start heard, it begins at 400000 - 200000
      // = 200000. A cursor that has already wrapped into the loop gives a q beyond n, which the
      // range test rejects, leaving the run-down at 0.
      const int64_t q = n - static_cast<int64_t>(m.fattore * (play - scarto));
      if (10 < q && q < n - 10) m.fine->SetCurrentPosition(static_cast<int32_t>(q));
    }
    if (m.volume_fine_zero) m.fine->SetVolume(0);
    m.fine->Play(0);
  }
  // Stopped only now, after its cursor has been read above.
  ferma_se_suona(m.ciclo);
  m.timer_1.Enabled(false);
  m.timer_2.Enabled(false);
  m.attivo = 0;
}

void macchine() {
  tipo_suoni_e646& s = suoni_e646;
  // The members are references to the globals, so these structs can be rebuilt on each call while
  // flags, timers and elapsed times carry over from one call to the next.
  macchina vm{buffer_vm, buffer_vm_fine, campioni_vm_inizio, campioni_vm_centro, suono_motoventilatori_attivo,
              s.tempo_suono_motoventilatori, Form2.Timer_vm1, Form2.Timer_vm2, 4, 0, false};
  macchina c1{buffer_compressore_1, buffer_compressore_1_fine, campioni_compressore_1_inizio,
              campioni_compressore_1_centro, suono_compressore_attivo, s.tempo_suono_compressore_1,
              Form2.Timer_compressori11, Form2.Timer_compressori12, 2, 0, true};
  macchina c2{buffer_compressore_2, buffer_compressore_2_fine, campioni_compressore_2_inizio,
              campioni_compressore_2_centro, suono_compressore_2_attivo, s.tempo_suono_compressore_2,
              Form2.Timer_compressori21, Form2.Timer_compressori22, 2, -400, true};

  if (pulsante_v != 0 && suono_motoventilatori_attivo == 0 && ausiliari_alimentati == 1) avvia(vm);
  s.tempo_suono_motoventilatori += passo_tempo;
  if ((pulsante_v == 0 || ausiliari_alimentati == 0) && suono_motoventilatori_attivo != 0) ferma(vm);

  if (compressore_in_moto > 0 && suono_compressore_attivo == 0) avvia(c1);
  s.tempo_suono_compressore_1 += passo_tempo;
  if (compressore_in_moto == 0 && suono_compressore_attivo != 0) ferma(c1);

  if (compressore_2_in_moto > 0 && suono_compressore_2_attivo == 0) avvia(c2);
  s.tempo_suono_compressore_2 += passo_tempo;
  if (compressore_2_in_moto == 0 && suono_compressore_2_attivo != 0) ferma(c2);
}

void nota_e_sabbia() {
  int32_t n = 0;
  for (int i = 1; i <= 6; ++i) n += assi_slittanti[size_t(i)] + lampeggio_spie_slittamento[size_t(i)];
  const bool slittamento_recente = secondi_trascorsi_da(ora_slittamento) < 10;
  const bool nota = pulsante_v > 0 && (slittamento_recente || n > 0 || pulsante_s == 1);
  // The note starts only once the blowers are marked as sounding, a flag that macchine sets; that
  // is why macchine runs earlier in the pass.
  if (nota && suono_sl_nota_attivo == 0 && suono_motoventilatori_attivo == 1) {
    if (buffer_sl_nota) buffer_sl_nota->Play(DSBPLAY_LOOPING);
    suono_sl_nota_attivo = 1;
  } else if (!nota && suono_sl_nota_attivo != 0) {
    ferma_se_suona(buffer_sl_nota);
    suono_sl_nota_attivo = 0;
  }

  int32_t& sabbia = suoni_e646.sabbia_suono_richiesto;
  sabbia = sabbiere > 0 || (assi_slittanti[0] > 0 && pulsante_v > 0) || (slittamento_recente && trazione_inserita > 0)
               ? 1
               : 0;
  // Without at least 4 in the main reservoirs, or without live control circuits, no sand sounds
  // whatever asked for it.
  if (pressione_serbatoi_principali < 4 || circuiti_comando_alimentati == 0) sabbia = 0;
  if (sabbia == 1 && suono_sabbia_attivo == 0) {
    if (buffer_sabbia) {
      buffer_sabbia->SetCurrentPosition(0);
      buffer_sabbia->Play(DSBPLAY_LOOPING);
    }
    suono_sabbia_attivo = 1;
  } else if (sabbia == 0 && suono_sabbia_attivo != 0) {
    ferma_se_suona(buffer_sabbia);
    suono_sabbia_attivo = 0;
  }
}

void pantografo(int32_t& manovra, int32_t disegnato, double aria, double volume_cilindro, const buffer_suono& su,
                const buffer_suono& giu) {
  // Returns before manovra is cleared, so a movement requested before the first drawing stays
  // pending and sounds later.
  if (disegnato == -1) return;
  if (manovra == 1) {
    manovra = 0;
    ferma_se_suona(giu);
    if (su) {
      su->SetCurrentPosition(0);
      su->Play(0);
    }
  } else if (manovra == 2) {
    manovra = 0;
    // The fuller the cylinder, the louder the descent: a ratio aria / volume of 3 gives pieno 2
    // and a volume of -1500, and from 6 upwards it is 0. With pieno at 0.6 or less, livello is
    // 2200 or more and nothing plays; a zero cylinder volume ends there too, without a division by
    // zero.
    const double pieno = volume_cilindro > 0 ? aria / volume_cilindro - 1 : 0;
    const int32_t livello = CLng(2500 - 500 * std::min(5.0, pieno));
    suoni_e646.appoggio_suoni = livello;
    ferma_se_suona(su);
    if (livello < 2200) suona_da_capo(giu, -livello);
  }
}

void clic_interruttori() {
  struct riga {
    int32_t valore, disegnato;
    const buffer_suono& su;
    const buffer_suono& giu;
    int32_t volume;
  };
  const riga righe[] = {
      {interruttore_t1, interruttore_t1_disegnato, buffer_interruttore_su, buffer_interruttore_giu, 0},
      {interruttore_t2, interruttore_t2_disegnato, buffer_interruttore_su, buffer_interruttore_giu, 0},
      {pulsante_v, pulsante_v_disegnato, buffer_interruttore_su, buffer_interruttore_giu, 0},
      {interruttore_cd, interruttore_cd_disegnato, buffer_interruttore_su, buffer_interruttore_giu, 0},
      {interruttore_compressori, interruttore_compressori_disegnato, buffer_interruttore_su, buffer_interruttore_giu, 0},
      {pulsante_c2, pulsante_c2_disegnato, buffer_interruttore_su, buffer_interruttore_giu, 0},
      {interruttore_s, interruttore_s_disegnato, buffer_interruttore_su, buffer_interruttore_giu, 0},
      {interruttore_cc, interruttore_cc_disegnato, buffer_interruttore_su, buffer_interruttore_giu, 0},
      {interruttore_fari_bassi, interruttore_fari_bassi_disegnato, buffer_interruttore_su, buffer_interruttore_giu, -700},
      {interruttore_fari_alti, interruttore_fari_alti_disegnato, buffer_interruttore_su, buffer_interruttore_giu, -700},
      {rec_comando, rec_comando_disegnato, buffer_interruttore_su, buffer_interruttore_su, 0},
  };
  // Nothing here updates disegnato, so a click would repeat on each call until the drawn value
  // catches up.
  for (const riga& r : righe)
    if (r.valore != r.disegnato && r.disegnato != -1) suona_da_capo(r.valore == 1 ? r.su : r.giu, r.volume);
}

void freno_a_mano_suono() {
  const double h = freno_a_mano;
  int32_t& attivo = suoni_e646.suono_freno_a_mano_attivo;
  if (h != freno_a_mano_disegnato && freno_a_mano_disegnato != -1) {
    // Loudest at mid travel: 0 at h = 0.5, falling to -1000 at either end.
    const int32_t volume = CLng(-std::fabs(h - 0.5) * 2000);
    if (attivo == 0) {
      attivo = 1;
      ricarica(buffer_freno_a_mano, "freno_a_mano");
      if (buffer_freno_a_mano) {
        buffer_freno_a_mano->SetVolume(volume);
        buffer_freno_a_mano->SetCurrentPosition(0);
        buffer_freno_a_mano->Play(DSBPLAY_LOOPING);
      }
    }
    if (buffer_freno_a_mano) buffer_freno_a_mano->SetVolume(volume);
  }
  // The loop ends only at a stop, exactly 0 or 1, not when the value merely ceases to change.
  if ((h == 0 || h == 1) && attivo > 0) {
    attivo = 0;
    ferma_se_suona(buffer_freno_a_mano);
  }
}

}  // namespace

void e646_aggiorna_suoni() {
  rumore_rotolamento();
  macchine();
  if (indebolimento_campo != indebolimento_campo_disegnato) {
    ferma_se_suona(buffer_ic);
    // Passing the buffer its own volume keeps whatever level it already had, where the default
    // would reset it to 0.
    suona_da_capo(buffer_ic, buffer_ic ? buffer_ic->GetVolume() : 0);
  }
  nota_e_sabbia();

  if (batterie_inserite != batterie_inserite_disegnate && batterie_inserite_disegnate != -1) {
    ricarica(buffer_bipolare, batterie_inserite == 1 ? "bipolare_on" : "bipolare_off");
    suona_da_capo(buffer_bipolare);
  }
  // Unlike most of the drawn copies, this one is updated here, so anything later in the pass can
  // no longer see the change.
  batterie_inserite_disegnate = batterie_inserite;
  if (interruttore_primo_alzamento != interruttore_primo_alzamento_disegnato &&
      interruttore_primo_alzamento_disegnato != -1)
    suona_da_capo(interruttore_primo_alzamento == 1 ? buffer_interruttore_su : buffer_interruttore_giu);

  pantografo(manovra_pantografo_1, interruttore_t1_disegnato, aria_cilindro_pantografo_1, volume_cilindro_pantografo_1,
             buffer_pantografo1_su, buffer_pantografo1_giu);
  pantografo(manovra_pantografo_2, interruttore_t2_disegnato, aria_cilindro_pantografo_2, volume_cilindro_pantografo_2,
             buffer_pantografo2_su, buffer_pantografo2_giu);
  clic_interruttori();

  if (spia_rec != spia_rec_disegnata && spia_rec_disegnata != -1) {
    if (rec_comando == 1)
      e646_suona_polifonico_a(-100);
    else
      e444r_suona_apri(-100);
  }
  // The breaker: its opening, the arming of its closing and the closing itself.
  if (ir_chiuso_disegnato != -1) {
    if (ir_chiuso == 0 && ir_chiuso_disegnato == 1) e646_suona_apertura_ir();
    // Moving from 1 to 2 makes the arming click sound once; the closing below puts the state back
    // to 0, ready for the next arming.
    if (armamento_ir == 1) {
      armamento_ir = 2;
      e646_suona_polifonico_b(0);
    }
    if (ir_chiuso == 1 && ir_chiuso_disegnato == 0) {
      armamento_ir = 0;
      e646_suona_polifonico_a(0);
    }
  }
  if (scenario.condizioni_iniziali.stato_rs != rs_modo_disegnato && rs_modo_disegnato != -1)
    suona_da_capo(scenario.condizioni_iniziali.stato_rs == 1 ? buffer_rs_chiave_su : buffer_rs_chiave_giu);
  if (intensita_arco_precedente == 0 && intensita_arco > 0) suoni_arco(intensita_arco);
  if (valvola_sicurezza_aperta == 1) {
    // Repeating this on each pass is harmless, as Play on a buffer that is already looping does
    // not restart it.
    if (buffer_valvola_sp) buffer_valvola_sp->Play(DSBPLAY_LOOPING);
  } else {
    ferma_se_suona(buffer_valvola_sp);
  }
  // Here -2 stands for nothing sounded yet, in place of the -1 used for the drawn copies.
  if (senso_marcia != senso_marcia_suonato && senso_marcia_suonato != -2) {
    const buffer_suono& b = senso_marcia == 0 ? buffer_invertitore_zero : buffer_invertitore_marcia;
    if (b) {
      b->SetVolume(0);
      b->Play(0);
    }
  }
  senso_marcia_suonato = senso_marcia;
  // The recorder's file is optional at load time, so the slot can be empty.
  if (CLng(scenario.condizioni_iniziali.parametri[3]) == 1 && buffer_tachigrafo && !suona(buffer_tachigrafo))
    buffer_tachigrafo->Play(DSBPLAY_LOOPING);
  freno_a_mano_suono();
}

}  // namespace vardomix
