#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "frame/form2.h"
#include "frame/messaggi.h"
#include "frame/stato_frame.h"
#include "platform/file_vb.h"
#include "platform/numeri.h"
#include "platform/percorsi.h"
#include "sound/buffer_suoni.h"
#include "sound/stato_sound.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e646/stato_e646.h"
#include "vehicles/e646/suoni_e646.h"

namespace vardomix {

namespace {

// The locomotive whose set is being loaded: "646", or "645" (the same set in its own folder,
// each name with its own prefix).
std::string sigla_set = "646";

std::string file_646(const std::string& nome) {
  return percorso_programma + "\\" + sigla_set + "\\suoni\\" + sigla_set + "_" + nome + ".wav";
}

// One file of the set into its slot. False when the load ended the program (the slot then
// stays empty), so that nothing after it is read.
bool carica(buffer_suono& slot, const std::string& nome) {
  slot.reset();
  carica_suono(slot, file_646(nome), 0);
  return slot != nullptr;
}

// A piece kept as bytes: loaded and copied out; the slot keeps the buffer.
bool carica_pezzo(buffer_suono& slot, const std::string& nome, std::vector<uint8_t>& campioni) {
  if (!carica(slot, nome)) return false;
  campioni = leggi_tutto(slot);
  return true;
}

void pezzi_incompatibili(const char* codice) { segnala_errore_fatale(std::string(codice) + "\r\n" + testi(90)); }

int64_t ultimo_indice(const std::vector<uint8_t>& campioni) { return static_cast<int64_t>(campioni.size()) - 1; }

int32_t byte_al_secondo(const buffer_suono& b) {
  b->GetFormat(formato_suono);
  return formato_suono.byte_al_secondo;
}

int32_t durata_ms(const buffer_suono& b) {
  const int32_t al_secondo = byte_al_secondo(b);
  return al_secondo > 0 ? CLng(b->byte_dati() * 1000.0 / al_secondo) : 0;
}

// Start piece, loop and end piece of a machine sound: the loop stays in the slot and must be
// at least as long as the start piece, which the streaming plays from the loop buffer's tail.
bool carica_due_pezzi(buffer_suono& slot, buffer_suono& slot_fine, const char* inizio, const char* centro,
                      const char* fine, std::vector<uint8_t>& campioni_inizio, std::vector<uint8_t>& campioni_centro) {
  if (!carica_pezzo(slot, inizio, campioni_inizio)) return false;
  slot.reset();
  if (!carica_pezzo(slot, centro, campioni_centro)) return false;
  if (ultimo_indice(campioni_centro) < ultimo_indice(campioni_inizio)) {
    pezzi_incompatibili("  6C");
    return false;
  }
  return carica(slot_fine, fine);
}

// Start, end and loop piece of a spliced sound, in that order; the end piece gives the
// sound's end block and end length. The end routines write the end piece into the loop's
// buffer at the play cursor, so the loop must outlast the end piece by half a second.
bool carica_tre_pezzi(buffer_suono& slot, const char* inizio, const char* fine, const char* centro,
                      std::vector<uint8_t>& campioni_inizio, std::vector<uint8_t>& campioni_fine,
                      std::vector<uint8_t>& campioni_centro, int32_t& blocco, int32_t& durata_fine,
                      double* frequenza = nullptr) {
  if (!carica_pezzo(slot, inizio, campioni_inizio)) return false;
  slot.reset();
  if (!carica_pezzo(slot, fine, campioni_fine)) return false;
  blocco = CLng(2 * Int(0.1 * byte_al_secondo(slot)));
  durata_fine = durata_ms(slot);
  if (frequenza) *frequenza = slot->GetFrequency();
  slot.reset();
  if (!carica_pezzo(slot, centro, campioni_centro)) return false;
  if (ultimo_indice(campioni_centro) < ultimo_indice(campioni_inizio)) {
    pezzi_incompatibili("  6F");
    return false;
  }
  if (durata_ms(slot) < int64_t(durata_fine) + 500) {
    pezzi_incompatibili("  7F");
    return false;
  }
  return true;
}

bool carica_tutti(std::initializer_list<std::pair<buffer_suono*, const char*>> voci) {
  for (const auto& [slot, nome] : voci)
    if (!carica(*slot, nome)) return false;
  return true;
}

// A machine loop back in its steady state: its splice timers off, the loop written over the
// whole buffer (removing any start piece), playing from wherever the cursor stands.
void riprendi_ciclo(buffer_suono& slot, const std::vector<uint8_t>& centro, ControlloTimer& t1, ControlloTimer& t2) {
  t1.Enabled(false);
  t2.Enabled(false);
  if (!slot) return;
  const int32_t n = std::min<int32_t>(slot->byte_dati(), static_cast<int32_t>(centro.size()));
  if (n > 0) slot->WriteBuffer(0, n, centro.data(), 0);
  slot->Play(DSBPLAY_LOOPING);
}

}  // namespace

void e646_carica_suoni() { e646_carica_suoni_di("646"); }

void e646_carica_suoni_di(const char* sigla) {
  sigla_set = sigla;
  rilascia_suoni();

  if (!carica(buffer_fondo, "fondo_1")) return;
  frequenza_fondo = buffer_fondo->GetFrequency();
  suono_fondo_numero = 1;
  livello_suono_fondo_1 = 5;
  livello_suono_fondo_2 = 5;

  // The speed recorder is optional.
  if (esiste_file(percorso_nativo(file_646("tachigrafo"))) && !carica(buffer_tachigrafo, "tachigrafo")) return;

  if (!carica_tutti({{&buffer_freno, "freno"},
                     {&buffer_sfreno, "sfreno"},
                     {&buffer_rapida, "rapida"},
                     {&buffer_freno_m, "freno_m"},
                     {&buffer_sfreno_m, "sfreno_m"},
                     {&buffer_pantografo1_su, "pantografo1_on"},
                     {&buffer_pantografo1_giu, "pantografo1_off"},
                     {&buffer_pantografo2_su, "pantografo2_on"},
                     {&buffer_pantografo2_giu, "pantografo2_off"}}))
    return;

  if (!carica_due_pezzi(buffer_vm, buffer_vm_fine, "vminizio", "vmcentro", "vmfine", campioni_vm_inizio,
                        campioni_vm_centro))
    return;
  if (!carica_due_pezzi(buffer_compressore_1, buffer_compressore_1_fine, "compressore1_inizio", "compressore1_centro",
                        "compressore1_fine", campioni_compressore_1_inizio, campioni_compressore_1_centro))
    return;
  if (!carica_due_pezzi(buffer_compressore_2, buffer_compressore_2_fine, "compressore2_inizio", "compressore2_centro",
                        "compressore2_fine", campioni_compressore_2_inizio, campioni_compressore_2_centro))
    return;

  // Slots loaded more than once keep the last file; every file must nevertheless be there.
  if (!carica_tutti({{&buffer_ic, "ic"},
                     {&buffer_comando_1, "ce_aprichiudi_1"},
                     {&buffer_comando_2, "ce_aprichiudi_1"},
                     {&buffer_comando_3, "ce_aprichiudi_1"},
                     {&buffer_comando_4, "ce_aprichiudi_1"},
                     {&buffer_freno_a_mano, "ce_com_ven"},
                     {&buffer_freno_a_mano, "freno_a_mano"},
                     {&buffer_freno_a_mano, "freno_a_mano"},
                     {&buffer_bipolare, "bipolare_on"},
                     {&buffer_bipolare, "bipolare_off"},
                     {&buffer_comando_5, "ce_aprichiudi_1"},
                     {&buffer_comando_6, "bipolare_on"},
                     {&buffer_comando_6, "bipolare_off"},
                     {&buffer_comando_7, "ce_aprichiudi_1"},
                     {&buffer_invertitore_zero, "invertitore0"},
                     {&buffer_invertitore_marcia, "invertitore"},
                     {&buffer_invertitore, "invertitore"}}))
    return;

  // Motors: the file gives the buffer its size, format and rate; the sound is synthesised.
  if (!carica(buffer_motori, "Motori")) return;
  byte_suono_motori = buffer_motori->byte_dati();
  campioni_motori.assign(static_cast<size_t>(std::max(byte_suono_motori, 0)), 0);
  blocco_suono_motori = CLng(2 * Int(0.15 * byte_al_secondo(buffer_motori)));
  if (byte_suono_motori < int64_t(blocco_suono_motori) + 300) return pezzi_incompatibili("  6D");
  if (formato_suono.bit_per_campione != 16) return pezzi_incompatibili("  6D");
  frequenza_motori = buffer_motori->GetFrequency();

  if (!carica_tutti({{&buffer_apri, "cep_apri"},
                     {&buffer_apri_2, "cep_apri"},
                     {&buffer_apri_a, "cep_apri_a"},
                     {&buffer_chiudi_apri, "ce_aprichiudi_1"},
                     {&buffer_chiudi_apri_2, "ce_aprichiudi_2"},
                     {&buffer_transizione, "transizione_a"},
                     {&buffer_cem, "cem"},
                     {&buffer_roncola_s, "roncola_s"},
                     {&buffer_roncola_a, "roncola_a"},
                     {&buffer_roncola_fcne, "roncola_fcne"},
                     {&buffer_roncola_rbc, "roncola_rbc"},
                     {&buffer_roncola_r2, "roncola_r2"},
                     {&buffer_roncola_fcsa, "roncola_fcsa"},
                     {&buffer_roncola_fi, "roncola_fi"}}))
    return;

  // Tunnel: two entry pieces and the loop.
  if (!carica_pezzo(buffer_galleria, "gall_i", campioni_galleria_i)) return;
  buffer_galleria.reset();
  if (!carica_pezzo(buffer_galleria, "gall_iv", campioni_galleria_iv)) return;
  buffer_galleria.reset();
  if (!carica_pezzo(buffer_galleria, "gall", campioni_galleria)) return;
  if (ultimo_indice(campioni_galleria) < ultimo_indice(campioni_galleria_i)) return pezzi_incompatibili("  6C");
  if (ultimo_indice(campioni_galleria) < ultimo_indice(campioni_galleria_iv)) return pezzi_incompatibili("  6C");

  if (!carica_tutti({{&buffer_sl_nota, "sl_nota"},
                     {&buffer_sabbia, "sabbia"},
                     {&buffer_rs_chiave_su, "rs_chiave_on"},
                     {&buffer_rs_chiave_giu, "rs_chiave_off"},
                     {&buffer_rs, "rs"},
                     {&buffer_rs_inserzione, "rsins"}}))
    return;
  // The switch-in discharge lasts as long as its sound; an interval of 0 would never fire
  // and leave the discharge on for good.
  Form2.Timer_rs_scarica_iniziale.Interval(std::max(1, durata_ms(buffer_rs_inserzione)));

  if (!carica_tutti({{&buffer_interruttore_su, "int_on_banco"},
                     {&buffer_interruttore_giu, "int_off_banco"},
                     {&buffer_ir_apertura, "ir_apertura"},
                     {&buffer_fis_bp, "fis_bp"},
                     {&buffer_porte_apertura, "porte_apertura"},
                     {&buffer_porte_chiusura, "porte_chiusura"}}))
    return;

  if (!carica_tre_pezzi(buffer_fischio, "fiinizio", "fifine", "ficentro", campioni_fischio_inizio,
                        campioni_fischio_fine, campioni_fischio_centro, blocco_fischio, durata_fischio_fine))
    return;
  if (!carica_tre_pezzi(buffer_tromba, "trinizio", "trfine", "trcentro", campioni_tromba_inizio,
                        campioni_tromba_fine, campioni_tromba_centro, blocco_tromba, durata_tromba_fine))
    return;
  if (!carica_tre_pezzi(buffer_compressore_pa, "comp_painizio", "comp_pafine", "comp_pacentro",
                        campioni_compressore_pa_inizio, campioni_compressore_pa_fine,
                        campioni_compressore_pa_centro, blocco_compressore_pa, durata_compressore_pa_fine,
                        &frequenza_compressore_pa))
    return;

  // Placeholders in the band buffers until the first points, joint or squeal sound.
  if (!carica_tutti({{&buffer_compressore_pa_sfiato, "comp_pasfiato"},
                     {&buffer_valvola_sp, "valvola_sp"},
                     {&buffer_scambi, "cep_apri"},
                     {&buffer_giunzioni_1, "cep_apri"},
                     {&buffer_giunzioni_2, "cep_apri"},
                     {&buffer_stridio, "cep_apri"},
                     {&buffer_campana_pl, "pl_campana"},
                     {&buffer_ponte, "ponte"}}))
    return;
  frequenza_campana_pl = buffer_campana_pl->GetFrequency();
  frequenza_ponte = buffer_ponte->GetFrequency();
  if (!carica_tutti({{&buffer_aggancio_maglia, "agganciomaglia"},
                     {&buffer_aggancio_scarica, "aggancioscarica"},
                     {&buffer_aggancio_respingenti, "agganciorespingenti"},
                     {&buffer_taglio_maglia, "tagliomaglia"},
                     {&buffer_taglio_scarica, "taglioscarica"},
                     {&buffer_pioggia, "pioggia"}}))
    return;
  frequenza_pioggia = buffer_pioggia->GetFrequency();
  e646_precarica_suoni_giunzioni();
}

void e646_ripristina_suoni() {
  stato_suono_freno = 0;
  suono_sl_nota_attivo = 0;
  suono_sabbia_attivo = 0;
  suono_rs_attivo = 0;
  suono_primo_alzamento_attivo = 0;

  if (pulsante_v != 0 && ausiliari_alimentati == 1) {
    suono_motoventilatori_attivo = 1;
    riprendi_ciclo(buffer_vm, campioni_vm_centro, Form2.Timer_vm1, Form2.Timer_vm2);
  } else {
    suono_motoventilatori_attivo = 0;
    ferma_se_suona(buffer_vm);
  }
  if (compressore_in_moto == 1) {
    suono_compressore_attivo = 1;
    riprendi_ciclo(buffer_compressore_1, campioni_compressore_1_centro, Form2.Timer_compressori11,
                   Form2.Timer_compressori12);
  } else {
    suono_compressore_attivo = 0;
    ferma_se_suona(buffer_compressore_1);
  }
  if (compressore_2_in_moto == 1) {
    suono_compressore_2_attivo = 1;
    riprendi_ciclo(buffer_compressore_2, campioni_compressore_2_centro, Form2.Timer_compressori21,
                   Form2.Timer_compressori22);
  } else {
    suono_compressore_2_attivo = 0;
    ferma_se_suona(buffer_compressore_2);
  }
}

}  // namespace vardomix
