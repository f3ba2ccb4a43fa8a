#include "vehicles/taf/suoni_taf.h"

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
#include "vehicles/ale642/stato_ale642.h"
#include "vehicles/comune/binario_taf_ale642.h"
#include "vehicles/comune/suoni_binario.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/taf/stato_suoni_taf.h"
#include "vehicles/taf/stato_taf.h"
#include "vehicles/taf/suoni_taf_giunzioni.h"

namespace vardomix {

namespace {

std::string file_taf(const std::string& nome) { return percorso_programma + "\\Taf\\suoni\\" + nome + ".wav"; }

// One file into its slot; false when the load ended the program, so that nothing after it
// is read.
bool carica(buffer_suono& slot, const std::string& nome) {
  slot.reset();
  carica_suono(slot, file_taf(nome), 0);
  return slot != nullptr;
}

// A piece kept as bytes (the loop piece stays loaded; the caller releases the others).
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

// Start, end and loop piece of a spliced sound, in that order: the loop must be at least as
// long as the start piece ("  6F") and its last byte index must not fall below the end
// piece's length in ms plus 500 ("  7F"), so that the end splice always finds room.
bool carica_tre_pezzi(buffer_suono& slot, const std::string& inizio, const std::string& fine,
                      const std::string& centro, std::vector<uint8_t>& campioni_inizio,
                      std::vector<uint8_t>& campioni_fine, std::vector<uint8_t>& campioni_centro,
                      int32_t& blocco, int32_t& durata_fine, double* frequenza = nullptr) {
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
  if (ultimo_indice(campioni_centro) < int64_t(durata_fine) + 500) {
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

}  // namespace

void taf_carica_suoni() {
  rilascia_suoni();

  if (!carica(buffer_fondo, "taf_fondo_1")) return;
  frequenza_fondo = buffer_fondo->GetFrequency();
  suono_fondo_numero = 1;
  livello_suono_fondo_1 = 5;
  livello_suono_fondo_2 = 5;

  // The speed recorder is the only optional file.
  if (esiste_file(percorso_nativo(file_taf("Taf_tachigrafo"))))
    if (!carica(buffer_tachigrafo, "taf_tachigrafo")) return;

  if (!carica_tutti({{&buffer_freno, "Taf_freno"},
                     {&buffer_sfreno, "Taf_sfreno"},
                     {&buffer_rapida, "Taf_rapida"},
                     {&buffer_freno_m, "Taf_freno_m"},
                     {&buffer_sfreno_m, "Taf_sfreno_m"},
                     {&buffer_pantografo1_su, "taf_pantografo1_on"},
                     {&buffer_pantografo1_giu, "Taf_pantografo1_off"},
                     {&buffer_vm, "taf_fondo_batterie_on"}}))
    return;
  frequenza_fondo_batterie = buffer_vm->GetFrequency();
  // Both files of each switch must exist; the buffer keeps the second.
  if (!carica_tutti({{&buffer_comando_4, "Taf_batterie_off"},
                     {&buffer_comando_4, "Taf_batterie_on"},
                     {&buffer_bipolare, "Taf_bipolare_off"},
                     {&buffer_bipolare, "Taf_bipolare_on"},
                     {&buffer_invertitore_zero, "Taf_invertitore_a_zero"},
                     {&buffer_invertitore_marcia, "Taf_invertitore_avanti_indietro"},
                     {&buffer_invertitore, "Taf_invertitore_avanti_indietro"}}))
    return;

  // Motors: the file gives the buffer its size, format and rate; the sound is synthesised.
  if (!carica(buffer_motori, "Taf_Motori")) return;
  byte_suono_motori = buffer_motori->byte_dati();
  campioni_motori.assign(static_cast<size_t>(std::max(byte_suono_motori, 0)), 0);
  buffer_motori->GetFormat(formato_suono);
  blocco_suono_motori = CLng(2 * Int(0.15 * formato_suono.byte_al_secondo));
  if (byte_suono_motori < int64_t(blocco_suono_motori) + 300) return pezzi_incompatibili("  6D");
  if (formato_suono.bit_per_campione != 16) return pezzi_incompatibili("  6D");
  frequenza_motori = buffer_motori->GetFrequency();

  if (!carica_tutti({{&buffer_chiudi_apri, "Taf_ir_chiusura"}, {&buffer_ir_apertura, "Taf_ir_apertura"}})) return;

  // Tunnel: two entry pieces and the loop.
  if (!carica_pezzo(buffer_galleria, "Taf_gall_i", campioni_galleria_i)) return;
  buffer_galleria.reset();
  if (!carica_pezzo(buffer_galleria, "Taf_gall_iv", campioni_galleria_iv)) return;
  buffer_galleria.reset();
  if (!carica_pezzo(buffer_galleria, "Taf_gall", campioni_galleria)) return;
  if (ultimo_indice(campioni_galleria) < ultimo_indice(campioni_galleria_i)) return pezzi_incompatibili("  6C");
  if (ultimo_indice(campioni_galleria) < ultimo_indice(campioni_galleria_iv)) return pezzi_incompatibili("  6C");

  if (!carica_tutti({{&buffer_sl_nota, "Taf_suono_test"},
                     {&buffer_sabbia, "Taf_sabbia"},
                     {&buffer_rs_chiave_su, "Taf_rs_chiave_on"},
                     {&buffer_rs_chiave_giu, "Taf_rs_chiave_off"},
                     {&buffer_rs, "Taf_rs"},
                     {&buffer_rs_inserzione, "Taf_rsins"}}))
    return;
  // The switch-in discharge lasts as long as its sound; an interval of 0 would never fire
  // and leave the discharge on for good.
  Form2.Timer_rs_scarica_iniziale.Interval(std::max(1, durata_ms(buffer_rs_inserzione)));

  if (!carica_tutti({{&buffer_interruttore_su, "Taf_int_on_banco"},
                     {&buffer_interruttore_giu, "Taf_int_off_banco"},
                     {&buffer_interruttore_su_2, "Taf_int_on"},
                     {&buffer_interruttore_giu_2, "Taf_int_off"},
                     {&buffer_apri, "Taf_chiave_banco_off"},
                     {&buffer_chiudi, "Taf_chiave_banco_on"},
                     {&buffer_fis_bp, "taf_fis_bp"},
                     {&buffer_porte_apertura, "taf_porte_apertura"},
                     {&buffer_porte_chiusura, "taf_porte_chiusura"}}))
    return;

  if (!carica_tre_pezzi(buffer_fischio, "Taf_fiinizio", "Taf_fifine", "Taf_ficentro", campioni_fischio_inizio,
                        campioni_fischio_fine, campioni_fischio_centro, blocco_fischio, durata_fischio_fine))
    return;
  if (!carica_tre_pezzi(buffer_tromba, "Taf_trinizio", "Taf_trfine", "Taf_trcentro", campioni_tromba_inizio,
                        campioni_tromba_fine, campioni_tromba_centro, blocco_tromba, durata_tromba_fine))
    return;
  if (!carica_tre_pezzi(buffer_compressore_pa, "taf_comp_painizio", "taf_comp_pafine", "taf_comp_pacentro",
                        campioni_compressore_pa_inizio, campioni_compressore_pa_fine,
                        campioni_compressore_pa_centro, blocco_compressore_pa, durata_compressore_pa_fine,
                        &frequenza_compressore_pa))
    return;

  // The band buffers hold a placeholder until the first points, joint or squeal sound.
  if (!carica_tutti({{&buffer_compressore_1, "taf_compressore_on_off"},
                     {&buffer_valvola_sp, "taf_valvola_sp"},
                     {&buffer_scambi, "Taf_suono_test"},
                     {&buffer_giunzioni_1, "Taf_suono_test"},
                     {&buffer_giunzioni_2, "Taf_suono_test"},
                     {&buffer_stridio, "Taf_suono_test"},
                     {&buffer_campana_pl, "Taf_pl_campana"}}))
    return;
  frequenza_campana_pl = buffer_campana_pl->GetFrequency();
  if (!carica(buffer_ponte, "Taf_ponte")) return;
  frequenza_ponte = buffer_ponte->GetFrequency();
  if (!carica_tutti({{&buffer_aggancio_automatico, "Taf_aggancioautomatico"}, {&buffer_pioggia, "Taf_pioggia"}}))
    return;
  frequenza_pioggia = buffer_pioggia->GetFrequency();

  // Four copies of the brake-valve notch, so that successive clicks can overlap.
  if (!carica_tutti({{&buffer_freno_a_mano, "Taf_rubinetto_freno_fe"},
                     {&buffer_comando_1, "Taf_rubinetto_freno_fe"},
                     {&buffer_comando_2, "Taf_rubinetto_freno_fe"},
                     {&buffer_comando_3, "Taf_rubinetto_freno_fe"},
                     {&buffer_lcm_a, "Taf_lcm_a"},
                     {&buffer_lcm_b, "Taf_lcm_b"},
                     {&buffer_lca_a, "Taf_lca_a"},
                     {&buffer_lca_b, "Taf_lca_b"},
                     {&buffer_lv_neutra, "Taf_lv_neutra"},
                     {&buffer_lv_varia, "Taf_lv_incrementa_decrementa"}}))
    return;
  precarica_suoni_scambi_giunzioni(binario_taf_ale642::file_scambi, binario_taf_ale642::file_giunzioni);

  // Start values of the sound steps for this run.
  zona_rubinetto_freno_suonata = -1;
  compressore_in_moto_disegnato = -1;
  senso_marcia_suonato = -2;
  zona_leva_velocita_suonata = 2;
  leva_coppia_manuale_suono = leva_coppia_manuale_suono_precedente = leva_coppia_manuale;
  leva_coppia_automatica_suono = leva_coppia_automatica_suono_precedente = leva_coppia_automatica;
}

void taf_ripristina_suoni() {
  stato_suono_freno = 0;
  suono_allarme_rs_attivo = 0;
  suono_prova_attivo = 0;
  suono_sabbia_attivo = 0;
  suono_primo_alzamento_attivo = 0;
}

}  // namespace vardomix
