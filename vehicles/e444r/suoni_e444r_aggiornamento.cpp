#include "vehicles/e444r/suoni_e444r_aggiornamento.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "frame/form1.h"
#include "frame/form2.h"
#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "scenario/stato_scenario.h"
#include "sound/buffer_suoni.h"
#include "sound/stato_sound.h"
#include "sound/suoni_flusso.h"
#include "sound/suoni_vari.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e444r/suoni_e444r.h"
#include "view/stato_view.h"

namespace vardomix {

namespace {

// Position 0, play once, at the volume the buffer has.
void suona_da_capo(const buffer_suono& b) {
  if (!b) return;
  b->SetCurrentPosition(0);
  b->Play(0);
}

void suona_in_ciclo(const buffer_suono& b) {
  if (b) b->Play(DSBPLAY_LOOPING);
}

// Seconds between two readings of the clock in seconds since midnight, the short way round
// midnight.
double distanza_orologio(double adesso, double prima) {
  double d = std::fabs(adesso - prima);
  if (d > 43200) d = 86400 - d;
  return d;
}

// 1. Rolling noise: louder above 10 m/s, higher with speed; a level crossing under the train
// makes it louder and higher.
void rumore_rotolamento() {
  const double v = velocita_treno;
  const double s1 = std::fabs(v + (livello_suono_fondo_1 - 5) * v * 0.2);
  const double s2 = std::fabs(v + (livello_suono_fondo_2 - 5) * v * 0.2);
  e444r.velocita_rumore_volume = s1;
  e444r.velocita_rumore_frequenza = s2;
  int32_t volume = -9900;
  if (s1 > 15)
    volume = CLng((s1 - 15) * 1500 / 50 - 2000);
  else if (s1 > 10)
    volume = CLng((s1 - 10) * 7000 / 5 - 9000);
  if (volume > -200) volume = -200;
  double p = passaggio_livello_attraversato;
  if (s1 > 31) p = std::max(0.0, p - p * (s1 - 30) * 0.02);
  e444r.fattore_passaggio_livello = p;
  if (!buffer_fondo) return;
  buffer_fondo->SetVolume(CLng(std::min(0.0, volume - volume * p * 0.1)));
  int32_t f = std::min(CLng((s2 * 0.01 + 0.3) * frequenza_fondo), frequenza_fondo);
  f = CLng((p * 0.1 + 1) * f);
  e444r.frequenza_rumore = f;
  if (f > 0) buffer_fondo->SetFrequency(f);
  if (!suona(buffer_fondo)) buffer_fondo->Play(DSBPLAY_LOOPING);
}

// 2. Traction-motor blowers: started with the reverser set and the desk at 3 or more, run
// down 4 s after the reverser went back to 0 (or at once with the desk off).
void motoventilatori() {
  const int32_t scarto = static_cast<int32_t>(campioni_vm_centro.size()) - static_cast<int32_t>(campioni_vm_inizio.size());
  if (senso_marcia != 0) {
    e444r.tempo_invertitore_neutro = 0;
    if (suono_motoventilatori_attivo == 0 && stato_banco >= 3) {
      e444r.tempo_motoventilatori = 0;
      // While the run-down is still in its first half the restart waits.
      if (e444r_verifica_meta_buffer() == 0) {
        if (buffer_vm) {
          // The start piece ends exactly at the end of the loop buffer; the timers then put
          // the loop back, half by half.
          if (!campioni_vm_inizio.empty() && scarto >= 0)
            buffer_vm->WriteBuffer(scarto, static_cast<int32_t>(campioni_vm_inizio.size()), campioni_vm_inizio.data(), 0);
          buffer_vm->SetCurrentPosition(std::max(scarto, 0));
          buffer_vm->Play(DSBPLAY_LOOPING);
        }
        Form2.Timer_vm1.Enabled(true);
        suono_motoventilatori_attivo = 1;
        ferma_se_suona(buffer_vm_fine);
      }
    }
  }
  if (senso_marcia == 0 && !Form2.Timer_vm1.Enabled() && !Form2.Timer_vm2.Enabled())
    e444r.tempo_invertitore_neutro += passo_tempo;
  e444r.tempo_motoventilatori += passo_tempo;
  if ((e444r.tempo_invertitore_neutro > 4 || stato_banco == 0) && suono_motoventilatori_attivo != 0) {
    // Stopped during the start: the run-down begins at the speed reached, four bytes of it
    // skipped for every byte of the start piece heard.
    if (e444r.tempo_motoventilatori < 2 && buffer_vm && buffer_vm_fine) {
      buffer_vm->GetCurrentPosition(cursore_suono);
      const int64_t sentiti = int64_t(cursore_suono.cursore_lettura) - scarto;
      const int64_t dimensione = buffer_vm_fine->byte_dati();
      const int64_t y = dimensione - 4 * sentiti;
      if (10 < y && y < dimensione - 10) buffer_vm_fine->SetCurrentPosition(static_cast<int32_t>(y));
    }
    if (buffer_vm_fine) buffer_vm_fine->Play(0);
    ferma_se_suona(buffer_vm);
    Form2.Timer_vm1.Enabled(false);
    Form2.Timer_vm2.Enabled(false);
    suono_motoventilatori_attivo = 0;
  }
}

// The click of a notch that went up.
void scatto_salita(int32_t nuova, int32_t salto) {
  switch (nuova) {
    case 1: e444r_suona_chiudi(-400); return;
    case 12: case 17: case 22: case 27: case 32: case 37:
      if (salto == 1) e444r_suona_chiudi_apri(-200);
      return;
    case 46: e444r_suona_apri(-100); return;
    case 47: e444r_suona_chiudi(-600); return;
    case 48: e444r_suona_apri(0); return;
    case 49: e444r_suona_chiudi(-800); return;
    case 56: case 61: case 66:
      if (salto == 1) e444r_suona_chiudi_apri(0);
      return;
    default: e444r_suona_chiudi(nuova < 45 ? -800 : -1000); return;
  }
}

// The click of a notch that went down.
void scatto_discesa(int32_t nuova) {
  switch (nuova) {
    case 0: e444r_suona_apri_a(); return;
    case 46: e444r_suona_chiudi(-600); return;
    case 47: e444r_suona_apri(0); return;
    case 48: e444r_suona_chiudi(-1000); return;
    case 49: e444r_suona_apri(-200); return;
    default: e444r_suona_apri(-400); return;
  }
}

// 3. Notches and the switch-off clatter of a fast run-down.
void scatti_tacche() {
  if (discesa_tacche_rapida != 0) {
    if (discesa_tacche_rapida == 1) suona_da_capo(buffer_comando_1);
    if (discesa_tacche_rapida == 2) suona_da_capo(buffer_comando_2);
    if (discesa_tacche_rapida == 3) suona_da_capo(buffer_comando_3);
    discesa_tacche_rapida = 10;  // each run-down clicks once
    if (!suona(buffer_comando_1) && !suona(buffer_comando_2) && !suona(buffer_comando_3))
      Form2.Timer_suoni_disinserzione.Enabled(true);
    return;
  }
  ferma_se_suona(buffer_comando_1);
  ferma_se_suona(buffer_comando_2);
  ferma_se_suona(buffer_comando_3);
  if (tacca > tacca_precedente)
    scatto_salita(tacca, tacca - tacca_precedente);
  else if (tacca < tacca_precedente)
    scatto_discesa(tacca);
  if (comando_manuale_inserito != comando_manuale_inserito_precedente) {
    if (comando_manuale_inserito == 1)
      e444r_suona_chiudi(-1000);
    else
      e444r_suona_apri(-900);
    comando_manuale_inserito_precedente = comando_manuale_inserito;
  }
}

// 5. Anti-slip contactors, silent while button S is held and for a second after.
void antislittante() {
  const double ora = Timer();
  if (distanza_orologio(ora, e444r.ora_pulsante_s) > 1 && pulsante_s == 0 && circuiti_comando_alimentati == 1) {
    for (size_t asse = 1; asse <= 4; ++asse) {
      if (assi_antislittante[asse] == 1 && assi_esclusi[asse] == 0)
        e444r_suona_chiudi(-800);
      else if (assi_antislittante[asse] != 1 && assi_esclusi[asse] == 1)
        e444r_suona_apri(-200);
    }
  }
  if (pulsante_s == 1) e444r.ora_pulsante_s = ora;
}

// 6. Slip note; 7. sanding (the anti-slip device sands, and sounds, by itself).
void slittamento_e_sabbia() {
  int32_t somma = 0;
  for (size_t asse = 1; asse <= 4; ++asse) somma += assi_slittanti[asse] + lampeggio_spie_slittamento[asse];
  const bool nota = somma != 0 || (pulsante_s == 1 && circuiti_comando_alimentati == 1);
  if (nota && suono_slittamento_attivo == 0) {
    suona_in_ciclo(buffer_sl_nota);
    suono_slittamento_attivo = 1;
  } else if (!nota && suono_slittamento_attivo != 0) {
    ferma_se_suona(buffer_sl_nota);
    suono_slittamento_attivo = 0;
  }

  const int32_t q = assi_esclusi[1] + assi_esclusi[2] + assi_esclusi[3] + assi_antislittante[4] == 0 ? 1 : 0;
  if ((sabbiere > 0 || q == 0) && suono_sabbia_attivo == 0 && pressione_serbatoi_principali > 4 &&
      circuiti_comando_alimentati == 1) {
    if (buffer_sabbia) {
      buffer_sabbia->SetCurrentPosition(0);
      buffer_sabbia->Play(DSBPLAY_LOOPING);
    }
    suono_sabbia_attivo = 1;
  } else if (sabbiere == 0 && q == 1 && suono_sabbia_attivo != 0) {
    ferma_se_suona(buffer_sabbia);
    suono_sabbia_attivo = 0;
  }
}

// 8. A pantograph raising or lowering: the lowering vents louder the fuller its cylinder,
// and not at all below 0.6 bar.
void pantografo(int32_t& manovra, double aria, double volume_cilindro, const buffer_suono& su, const buffer_suono& giu) {
  if (manovra == 1) {
    manovra = 0;
    ferma_se_suona(giu);
    suona_da_capo(su);
  } else if (manovra == 2) {
    manovra = 0;
    const double p = volume_cilindro > 0 ? aria / volume_cilindro - 1 : 0;
    const int32_t k = CLng(2500 - 500 * std::min(p, 5.0));
    ferma_se_suona(su);
    if (k < 2200 && giu) {
      giu->SetVolume(-k);
      suona_da_capo(giu);
    }
  }
}

// 11, 12. The static converter's hum, raised in pitch and volume by each load it feeds.
void convertitore_statico() {
  if (stato_banco < 2) {
    ferma_se_suona(buffer_gs);
  } else if (buffer_gs && !suona(buffer_gs)) {
    buffer_gs->SetVolume(-1300);
    buffer_gs->Play(DSBPLAY_LOOPING);
  }
  int32_t f = CLng(frequenza_gs);
  int32_t volume = -1300;
  if (suono_motoventilatori_attivo != 0) {
    f = CLng(frequenza_gs * 3 / 100 + f);
    volume += 100;
  }
  if (compressore_in_moto == 1) {
    f = CLng(frequenza_gs * 3 / 100 + f);
    volume += 100;
  }
  if (stato_ventilatori_reostato > 0) {
    f = CLng(frequenza_gs * 2 / 100 + f);
    volume += 100;
  }
  e444r.frequenza_gs_voluta = f;
  e444r.volume_gs_voluto = volume;
  if (f != e444r.frequenza_gs_impostata || volume != e444r.volume_gs_impostato) {
    e444r.frequenza_gs_impostata = f;
    e444r.volume_gs_impostato = volume;
    if (buffer_gs) {
      if (f > 0) buffer_gs->SetFrequency(f);
      buffer_gs->SetVolume(volume);
    }
  }
}

// 17. The hand-brake ratchet: loops while the wheel turns, loudest at mid travel, and stops
// only when the brake reaches either end.
void freno_a_mano_suono() {
  if (freno_a_mano != freno_a_mano_disegnato && freno_a_mano_disegnato != -1) {
    const int32_t volume = CLng(std::min(0.0, -2000 * std::fabs(freno_a_mano - 0.5)));
    if (e444r.suono_freno_a_mano_attivo == 0) {
      e444r.suono_freno_a_mano_attivo = 1;
      ferma_se_suona(buffer_freno_a_mano);
      buffer_freno_a_mano.reset();
      carica_suono(buffer_freno_a_mano, percorso_programma + "\\444r\\suoni\\444_freno_a_mano.wav", 0);
      if (buffer_freno_a_mano) {
        buffer_freno_a_mano->SetVolume(volume);
        buffer_freno_a_mano->SetCurrentPosition(0);
        buffer_freno_a_mano->Play(DSBPLAY_LOOPING);
      }
    }
    if (buffer_freno_a_mano) buffer_freno_a_mano->SetVolume(volume);
  }
  if ((freno_a_mano == 0 || freno_a_mano == 1) && e444r.suono_freno_a_mano_attivo != 0) {
    e444r.suono_freno_a_mano_attivo = 0;
    ferma_se_suona(buffer_freno_a_mano);
  }
}

// 19. The desk switches: a change since the last drawing clicks once.
void interruttori_banco() {
  struct riga {
    int32_t valore;
    int32_t disegnato;
    const buffer_suono& su;  // the value is 1
    int32_t volume_su;
    const buffer_suono& giu;  // any other value
    int32_t volume_giu;
  };
  const riga righe[] = {
      {batterie_inserite, batterie_inserite_disegnate, buffer_bipolare, 0, buffer_bipolare, 0},
      {interruttore_primo_alzamento, interruttore_primo_alzamento_disegnato, buffer_interruttore_su, 0,
       buffer_interruttore_giu, 0},
      {velocita_massima_treno, velocita_massima_treno_disegnata, buffer_interruttore_su, 0, buffer_interruttore_su, 0},
      {interruttore_t1, interruttore_t1_disegnato, buffer_interruttore_su, 0, buffer_interruttore_giu, 0},
      {interruttore_t2, interruttore_t2_disegnato, buffer_interruttore_su, 0, buffer_interruttore_giu, 0},
      {interruttore_gs, interruttore_gs_disegnato, buffer_interruttore_su, 0, buffer_interruttore_giu, 0},
      {interruttore_cd, interruttore_cd_disegnato, buffer_interruttore_su, 0, buffer_interruttore_giu, 0},
      {interruttore_vr, interruttore_vr_disegnato, buffer_interruttore_su, 0, buffer_interruttore_giu, 0},
      {interruttore_cc, interruttore_cc_disegnato, buffer_interruttore_su, 0, buffer_interruttore_giu, 0},
      {interruttore_fari_bassi, interruttore_fari_bassi_disegnato, buffer_interruttore_su, -300,
       buffer_interruttore_giu, -300},
      {interruttore_fari_alti, interruttore_fari_alti_disegnato, buffer_interruttore_su, -500,
       buffer_interruttore_giu, -300},
      {pulsante_s, pulsante_s_disegnato, buffer_interruttore_su, -600, buffer_interruttore_giu, -300},
      {scenario.condizioni_iniziali.stato_rs, rs_modo_disegnato, buffer_rs_chiave_su, 0, buffer_rs_chiave_giu, 0},
      {rec_comando, rec_comando_disegnato, buffer_interruttore_su, 0, buffer_interruttore_su, 0},
      {chiave_banco, chiave_banco_disegnata, buffer_comando_5, 0, buffer_comando_6, 0},
  };
  for (const riga& r : righe) {
    if (r.valore == r.disegnato || r.disegnato == -1) continue;
    if (r.valore == 1)
      suona_una_volta(r.su, r.volume_su);
    else
      suona_una_volta(r.giu, r.volume_giu);
  }
}

}  // namespace

void e444r_aggiorna_suoni() {
  rumore_rotolamento();
  motoventilatori();
  scatti_tacche();

  // 4. Field weakening.
  if (indebolimento_campo != indebolimento_campo_disegnato && indebolimento_campo_disegnato != -1) {
    ferma_se_suona(buffer_ic);
    suona_da_capo(buffer_ic);
  }

  antislittante();
  slittamento_e_sabbia();
  pantografo(manovra_pantografo_1, aria_cilindro_pantografo_1, volume_cilindro_pantografo_1, buffer_pantografo1_su,
             buffer_pantografo1_giu);
  pantografo(manovra_pantografo_2, aria_cilindro_pantografo_2, volume_cilindro_pantografo_2, buffer_pantografo2_su,
             buffer_pantografo2_giu);

  // 9. REC; 10. main breaker.
  if (spia_rec != spia_rec_disegnata && spia_rec_disegnata != -1) {
    if (rec_comando == 1)
      e444r_suona_chiudi(-500);
    else
      e444r_suona_apri(0);
  }
  if (ir_chiuso != ir_chiuso_disegnato && ir_chiuso_disegnato != -1) {
    if (ir_chiuso == 1)
      e444r_suona_chiudi(0);
    else
      e444r_suona_apertura_ir();
  }

  convertitore_statico();
  // 13. The compressor state the sounds have taken over.
  if (compressore_in_moto != suono_compressore_attivo && stato_banco == 4) suono_compressore_attivo = compressore_in_moto;
  // 14. Pantograph arc.
  if (intensita_arco_precedente == 0 && intensita_arco > 0) suoni_arco(intensita_arco);
  // 15. Safety valve.
  if (valvola_sicurezza_aperta == 1)
    suona_in_ciclo(buffer_valvola_sp);
  else
    ferma_se_suona(buffer_valvola_sp);
  // 16. Speed recorder, when the scenario fits one (never stopped here).
  if (CLng(scenario.condizioni_iniziali.parametri[3]) == 1 && buffer_tachigrafo && !suona(buffer_tachigrafo))
    buffer_tachigrafo->Play(DSBPLAY_LOOPING);
  freno_a_mano_suono();

  // 18. With the physical desk in use its own switches click only when the menu asks so.
  if (banco_presente != 0 && !Form1.riproduci_rumori_interruttori_banco_.Checked()) return;
  interruttori_banco();
}

}  // namespace vardomix
