#include "vehicles/e444r/suoni_e444r_set.h"

#include <algorithm>
#include <string>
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
#include "vehicles/comune/suoni_binario.h"
#include "vehicles/e444r/suoni_e444r_giunzioni.h"

namespace vardomix {

namespace {

std::string file_444r(const std::string& nome) { return percorso_programma + "\\444r\\suoni\\444_" + nome + ".wav"; }

// One file of the set into its slot. False when the load ended the program (the slot then
// stays empty), so that nothing after it is read.
bool carica(buffer_suono& slot, const std::string& nome) {
  slot.reset();
  carica_suono(slot, file_444r(nome), 0);
  return slot != nullptr;
}

// A piece kept only as bytes: loaded, copied out, and (unless it is the loop piece, which
// stays in the buffer) released again.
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

// Bytes of about 0.2 s of an end piece (a whole number of 16-bit samples), and its length in ms.
int32_t blocco_fine(const buffer_suono& b) { return CLng(2 * Int(0.1 * byte_al_secondo(b))); }
int32_t durata_ms(const buffer_suono& b) {
  const int32_t al_secondo = byte_al_secondo(b);
  return al_secondo > 0 ? CLng(b->byte_dati() * 1000.0 / al_secondo) : 0;
}

// The checks of a start / loop / end set: the loop at least as long as the start piece, and
// its last byte index not below the end piece's length in ms plus 500.
bool pezzi_compatibili(const std::vector<uint8_t>& inizio, const std::vector<uint8_t>& centro, int32_t durata_fine) {
  if (ultimo_indice(centro) < ultimo_indice(inizio)) {
    pezzi_incompatibili("  6F");
    return false;
  }
  if (ultimo_indice(centro) < int64_t(durata_fine) + 500) {
    pezzi_incompatibili("  7F");
    return false;
  }
  return true;
}

// Start, end and loop piece of a spliced sound, in that order; the end piece gives the
// sound's end block and end length.
bool carica_tre_pezzi(buffer_suono& slot, const std::string& inizio, const std::string& fine,
                      const std::string& centro, std::vector<uint8_t>& campioni_inizio,
                      std::vector<uint8_t>& campioni_fine, std::vector<uint8_t>& campioni_centro,
                      int32_t& blocco, int32_t& durata_fine, double* frequenza = nullptr) {
  if (!carica_pezzo(slot, inizio, campioni_inizio)) return false;
  slot.reset();
  if (!carica_pezzo(slot, fine, campioni_fine)) return false;
  blocco = blocco_fine(slot);
  durata_fine = durata_ms(slot);
  if (frequenza) *frequenza = slot->GetFrequency();
  slot.reset();
  if (!carica_pezzo(slot, centro, campioni_centro)) return false;
  return pezzi_compatibili(campioni_inizio, campioni_centro, durata_fine);
}

}  // namespace

void e444r_carica_suoni() {
  rilascia_suoni();

  if (!carica(buffer_fondo, "fondo_1")) return;
  frequenza_fondo = buffer_fondo->GetFrequency();
  suono_fondo_numero = 1;
  livello_suono_fondo_1 = 5;
  livello_suono_fondo_2 = 5;

  // The speed recorder is optional and lives in the folder "444", not "444r".
  const std::string tachigrafo = percorso_programma + "\\444\\suoni\\444_tachigrafo.wav";
  if (esiste_file(percorso_nativo(tachigrafo))) {
    carica_suono(buffer_tachigrafo, tachigrafo, 0);
    if (!buffer_tachigrafo) return;
  }

  const std::pair<buffer_suono*, const char*> primi[] = {
      {&buffer_freno, "freno"},
      {&buffer_sfreno, "sfreno"},
      {&buffer_rapida, "rapida"},
      {&buffer_freno_m, "freno_m"},
      {&buffer_sfreno_m, "sfreno_m"},
      {&buffer_pantografo1_su, "pantografo1_on"},
      {&buffer_pantografo1_giu, "pantografo1_off"},
      {&buffer_pantografo2_su, "pantografo2_on"},
      {&buffer_pantografo2_giu, "pantografo2_off"},
      {&buffer_comando_5, "chiave_banco_off"},
      {&buffer_comando_6, "chiave_banco_on"},
  };
  for (const auto& [slot, nome] : primi)
    if (!carica(*slot, nome)) return;

  // Blowers: the start piece is kept as bytes, the loop stays in the buffer.
  if (!carica_pezzo(buffer_vm, "vminizio", campioni_vm_inizio)) return;
  buffer_vm.reset();
  if (!carica_pezzo(buffer_vm, "vmcentro", campioni_vm_centro)) return;
  if (ultimo_indice(campioni_vm_centro) < ultimo_indice(campioni_vm_inizio)) return pezzi_incompatibili("  6C");

  const std::pair<buffer_suono*, const char*> comandi[] = {
      {&buffer_vm_fine, "vmfine"}, {&buffer_ic, "ic"},         {&buffer_comando_1, "dis1"},
      {&buffer_comando_2, "dis2"}, {&buffer_comando_3, "dis3"},
  };
  for (const auto& [slot, nome] : comandi)
    if (!carica(*slot, nome)) return;

  // Motors: the file gives the buffer its size, format and rate; the sound is synthesised.
  if (!carica(buffer_motori, "motori")) return;
  byte_suono_motori = buffer_motori->byte_dati();
  campioni_motori.assign(static_cast<size_t>(std::max(byte_suono_motori, 0)), 0);
  buffer_motori->GetFormat(formato_suono);
  blocco_suono_motori = CLng(2 * Int(0.15 * formato_suono.byte_al_secondo));
  if (byte_suono_motori < int64_t(blocco_suono_motori) + 300) return pezzi_incompatibili("  6D");
  if (formato_suono.bit_per_campione != 16) return pezzi_incompatibili("  6D");
  frequenza_motori = buffer_motori->GetFrequency();

  const std::pair<buffer_suono*, const char*> contattori[] = {
      {&buffer_apri, "apri"},     {&buffer_apri_2, "apri"},           {&buffer_apri_a, "apri_a"},
      {&buffer_chiudi, "chiudi"}, {&buffer_chiudi_apri, "chiudi_apri"},
  };
  for (const auto& [slot, nome] : contattori)
    if (!carica(*slot, nome)) return;

  // Tunnel: two entry pieces and the loop.
  if (!carica_pezzo(buffer_galleria, "gall_i", campioni_galleria_i)) return;
  buffer_galleria.reset();
  if (!carica_pezzo(buffer_galleria, "gall_iv", campioni_galleria_iv)) return;
  buffer_galleria.reset();
  if (!carica_pezzo(buffer_galleria, "gall", campioni_galleria)) return;
  if (ultimo_indice(campioni_galleria) < ultimo_indice(campioni_galleria_i)) return pezzi_incompatibili("  6C");
  if (ultimo_indice(campioni_galleria) < ultimo_indice(campioni_galleria_iv)) return pezzi_incompatibili("  6C");

  const std::pair<buffer_suono*, const char*> cabina[] = {
      {&buffer_sl_nota, "sl_nota"},
      {&buffer_sabbia, "sabbia"},
      {&buffer_rs_chiave_su, "rs_chiave_on"},
      {&buffer_rs_chiave_giu, "rs_chiave_off"},
      {&buffer_rs, "rs"},
      {&buffer_rs_inserzione, "rsins"},
  };
  for (const auto& [slot, nome] : cabina)
    if (!carica(*slot, nome)) return;
  // The switch-in discharge lasts as long as its sound; an interval of 0 would never fire
  // and leave the discharge on for good.
  Form2.Timer_rs_scarica_iniziale.Interval(std::max(1, durata_ms(buffer_rs_inserzione)));

  const std::pair<buffer_suono*, const char*> interruttori[] = {
      {&buffer_bipolare, "bipolare"},           {&buffer_freno_a_mano, "freno_a_mano"},
      {&buffer_interruttore_su, "int_on_banco"}, {&buffer_interruttore_giu, "int_off_banco"},
      {&buffer_ir_apertura, "ir_apertura"},     {&buffer_gs, "gs"},
  };
  for (const auto& [slot, nome] : interruttori)
    if (!carica(*slot, nome)) return;
  frequenza_gs = buffer_gs->GetFrequency();
  if (!carica(buffer_fis_bp, "fis_bp")) return;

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
  const std::pair<buffer_suono*, const char*> resto[] = {
      {&buffer_compressore_pa_sfiato, "comp_pasfiato"},
      {&buffer_valvola_sp, "valvola_sp"},
      {&buffer_scambi, "chiudi"},
      {&buffer_giunzioni_1, "chiudi"},
      {&buffer_giunzioni_2, "chiudi"},
      {&buffer_stridio, "chiudi"},
      {&buffer_campana_pl, "pl_campana"},
      {&buffer_ponte, "ponte"},
      {&buffer_aggancio_maglia, "agganciomaglia"},
      {&buffer_aggancio_scarica, "aggancioscarica"},
      {&buffer_aggancio_respingenti, "agganciorespingenti"},
      {&buffer_taglio_maglia, "tagliomaglia"},
      {&buffer_taglio_scarica, "taglioscarica"},
      {&buffer_pioggia, "pioggia"},
  };
  for (const auto& [slot, nome] : resto)
    if (!carica(*slot, nome)) return;
  frequenza_campana_pl = buffer_campana_pl->GetFrequency();
  frequenza_ponte = buffer_ponte->GetFrequency();
  frequenza_pioggia = buffer_pioggia->GetFrequency();
  precarica_suoni_scambi_giunzioni(e444r_file_scambi, e444r_file_giunzioni);

  // A new run scans its line from the start and has no joint clicks under way from the
  // last one; the static-converter hum is applied afresh to its new buffer.
  cella_scansione_suoni = 0;
  e444r.giunzioni1_in_corso = e444r.giunzioni2_in_corso = 0;
  e444r.giunzioni1_banda = e444r.giunzioni2_banda = 0;
  e444r.ruote_giunzioni1.fill(0);
  e444r.ruote_giunzioni2.fill(0);
  e444r.fine_giunzioni1 = e444r.fine_giunzioni2 = 0;
  e444r.frequenza_gs_impostata = e444r.volume_gs_impostato = 0;
  e444r.suono_freno_a_mano_attivo = 0;
}

void e444r_ripristina_suoni() {
  stato_suono_freno = 0;
  suono_slittamento_attivo = 0;
  suono_sabbia_attivo = 0;
  suono_rs_attivo = 0;
  suono_primo_alzamento_attivo = 0;
  if (senso_marcia != 0 && stato_banco >= 3) {
    suono_motoventilatori_attivo = 1;
    Form2.Timer_vm1.Enabled(false);
    Form2.Timer_vm2.Enabled(false);
    if (buffer_vm) {
      const int32_t n = std::min<int32_t>(buffer_vm->byte_dati(), static_cast<int32_t>(campioni_vm_centro.size()));
      if (n > 0) buffer_vm->WriteBuffer(0, n, campioni_vm_centro.data(), 0);
      buffer_vm->Play(DSBPLAY_LOOPING);
    }
  } else {
    suono_motoventilatori_attivo = 0;
    ferma_se_suona(buffer_vm);
  }
}

}  // namespace vardomix
