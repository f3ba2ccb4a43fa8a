// The ALe 642's sound set: every buffer loaded from 642\suoni\, the pieces the spliced sounds
// need kept as bytes, and the checks that the files fit together.
#include <algorithm>
#include <initializer_list>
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
#include "vehicles/ale642/stato_ale642.h"
#include "vehicles/ale642/suoni_ale642.h"
#include "vehicles/comune/binario_taf_ale642.h"
#include "vehicles/comune/suoni_binario.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e646/stato_e646.h"

namespace vardomix {

namespace {

// Each file of the set is named here by its last part alone, so "freno" becomes
// percorso_programma\642\suoni\642_freno.wav.
std::string file_642(const std::string& nome) { return percorso_programma + "\\642\\suoni\\642_" + nome + ".wav"; }

// The files of a row into one slot, in order, each replacing the one before; false when a
// load ended the program (nothing after it is read).
bool carica(buffer_suono& slot, std::initializer_list<const char*> nomi) {
  for (const char* nome : nomi) {
    // The slot is emptied before the load so that the null test below tells about this name alone;
    // a buffer left by the previous name would otherwise pass it.
    slot.reset();
    carica_suono(slot, file_642(nome), 0);
    if (!slot) return false;
  }
  return true;
}

// The bytes are copied out while the buffer stays in the slot, so a caller can still read the
// format, length and frequency before it empties the slot. On a failed load the vector keeps its
// earlier content.
bool carica_pezzo(buffer_suono& slot, const char* nome, std::vector<uint8_t>& campioni) {
  if (!carica(slot, {nome})) return false;
  campioni = leggi_tutto(slot);
  return true;
}

// The result is always false, so a check can report and give up in one return. The code passed in
// stands on the line above the common text testi(90) and tells which check failed.
bool incompatibili(const char* codice) {
  segnala_errore_fatale(std::string(codice) + "\r\n" + testi(90));
  return false;
}

// The size is made signed before 1 is taken off, so an empty vector gives -1 instead of wrapping
// round to a huge value. Four bytes give 3.
int64_t ultimo_indice(const std::vector<uint8_t>& campioni) { return static_cast<int64_t>(campioni.size()) - 1; }

// Besides giving the length, this leaves the sound's format in the shared formato_suono, which
// carica_tre_pezzi reads straight afterwards. 44,100 bytes at 22,050 a second give 2000 ms; a byte
// rate of 0 gives 0 and avoids the division.
int32_t durata_ms(const buffer_suono& b) {
  b->GetFormat(formato_suono);
  return formato_suono.byte_al_secondo > 0 ? CLng(b->byte_dati() * 1000.0 / formato_suono.byte_al_secondo) : 0;
}

// A start / end / loop set: the start piece and the end piece live on as bytes, the loop
// stays in the buffer; the loop must be at least as long as the start piece and its last
// byte index not below the end piece's length in ms plus 500.
bool carica_tre_pezzi(buffer_suono& slot, const char* inizio, const char* fine, const char* centro,
                      std::vector<uint8_t>& campioni_inizio, std::vector<uint8_t>& campioni_fine,
                      std::vector<uint8_t>& campioni_centro, int32_t& blocco, int32_t& durata_fine,
                      double* frequenza = nullptr) {
  if (!carica_pezzo(slot, inizio, campioni_inizio)) return false;
  slot.reset();
  if (!carica_pezzo(slot, fine, campioni_fine)) return false;
  // This must run while the end piece is still in the slot, and before the next line: it fills
  // formato_suono, from which the block size is taken.
  durata_fine = durata_ms(slot);
  // A fifth of a second in bytes. Rounding down before doubling keeps the count even, so 16-bit
  // samples are not split: at 11,025 bytes a second, 1102.5 becomes 1102 and the block 2204.
  blocco = CLng(2 * Int(0.1 * formato_suono.byte_al_secondo));
  if (frequenza) *frequenza = slot->GetFrequency();
  slot.reset();
  if (!carica_pezzo(slot, centro, campioni_centro)) return false;
  // Equal lengths pass; a start piece one byte longer than the loop stops the load with 6F.
  if (ultimo_indice(campioni_centro) < ultimo_indice(campioni_inizio)) return incompatibili("  6F");
  if (ultimo_indice(campioni_centro) < int64_t(durata_fine) + 500) return incompatibili("  7F");
  return true;
}

// Loads run strictly in the order written, and the first failure leaves at once with false, so the
// slots and values further down are not set. Values taken from a buffer are read only after its
// load has returned true, when the slot cannot be null.
bool carica_tutto() {
  if (!carica(buffer_fondo, {"fondo_1"})) return false;
  frequenza_fondo = buffer_fondo->GetFrequency();
  suono_fondo_numero = 1;
  livello_suono_fondo_1 = 5;
  livello_suono_fondo_2 = 5;

  // The speed recorder is optional.
  if (esiste_file(percorso_nativo(file_642("tachigrafo"))) && !carica(buffer_tachigrafo, {"tachigrafo"})) return false;

  // The && chain loads from left to right and stops at the first failure. Reordering the calls
  // changes nothing in the slots, but replacing && with & would go on loading after the program
  // has been ended.
  if (!(carica(buffer_comando_4, {"comp_pa_avviso_on"}) && carica(buffer_freno_a_mano, {"freno_a_mano"}) &&
        carica(buffer_bipolare, {"bipolare_off", "bipolare_on"}) && carica(buffer_fis_bp, {"fis_bp"}) &&
        carica(buffer_porte_apertura, {"porte_apertura"}) && carica(buffer_porte_chiusura, {"porte_chiusura"}) &&
        carica(buffer_pantografo1_su, {"pantografo1_on"}) && carica(buffer_pantografo1_giu, {"pantografo1_off"}) &&
        carica(buffer_pantografo2_su, {"pantografo2_on"}) && carica(buffer_pantografo2_giu, {"pantografo2_off"}) &&
        carica(buffer_freno, {"freno"}) && carica(buffer_sfreno, {"sfreno"}) && carica(buffer_rapida, {"rapida"}) &&
        carica(buffer_freno_m, {"freno_m"}) && carica(buffer_sfreno_m, {"sfreno_m"}) &&
        carica(buffer_comando_5, {"moderabile_neutra"}) && carica(buffer_comando_6, {"moderabile_frenatura"}) &&
        carica(buffer_comando_7, {"moderabile_sfrenatura"}) && carica(buffer_lcm_a, {"lcm_a"}) &&
        carica(buffer_lcm_b, {"lcm_b"}) && carica(buffer_lcm_c, {"lcm_c"}) && carica(buffer_invertitore, {"lcm_c"}) &&
        carica(buffer_invertitore_zero, {"invertitore_a_zero"}) &&
        carica(buffer_invertitore_marcia, {"invertitore_avanti_indietro"})))
    return false;

  // Motors: the file gives the ring its size, format and rate; the whine is synthesised.
  if (!carica(buffer_motori, {"motori"})) return false;
  byte_suono_motori = buffer_motori->byte_dati();
  // A negative byte count would become an enormous size_t, hence the floor of 0. The ring starts
  // filled with zeros, which is silence in 16-bit sound.
  campioni_motori.assign(static_cast<size_t>(std::max(byte_suono_motori, 0)), 0);
  buffer_motori->GetFormat(formato_suono);
  // Three tenths of a second in bytes, again forced even: at 22,050 bytes a second, 3307.5 is cut
  // to 3307 and doubled to 6614. The file must then hold at least 6914 bytes to pass the next
  // check, whose sum is made in 64 bits so that it cannot overflow.
  blocco_suono_motori = CLng(2 * Int(0.15 * formato_suono.byte_al_secondo));
  if (byte_suono_motori < int64_t(blocco_suono_motori) + 300) return incompatibili("  6D");
  // Code 6D therefore has two causes, a file that is too short or one that is not 16-bit.
  if (formato_suono.bit_per_campione != 16) return incompatibili("  6D");
  frequenza_motori = buffer_motori->GetFrequency();

  if (!(carica(buffer_chiudi_apri, {"ir_chiusura_1"}) && carica(buffer_chiudi_apri_2, {"ir_chiusura_2"})))
    return false;

  // Tunnel: two entry pieces kept as bytes, the loop in the buffer.
  if (!carica_pezzo(buffer_galleria, "gall_i", campioni_galleria_i)) return false;
  buffer_galleria.reset();
  if (!carica_pezzo(buffer_galleria, "gall_iv", campioni_galleria_iv)) return false;
  buffer_galleria.reset();
  if (!carica_pezzo(buffer_galleria, "gall", campioni_galleria)) return false;
  // Both entry pieces are measured against the loop, which has to be loaded before the checks. A
  // piece of 40,000 bytes passes with a loop of 40,000 and one of 40,001 fails.
  if (ultimo_indice(campioni_galleria_i) > ultimo_indice(campioni_galleria)) return incompatibili("  6C");
  if (ultimo_indice(campioni_galleria_iv) > ultimo_indice(campioni_galleria)) return incompatibili("  6C");

  if (!(carica(buffer_sl_nota, {"suono_test"}) && carica(buffer_rs_chiave_su, {"rs_chiave_on"}) &&
        carica(buffer_rs_chiave_giu, {"rs_chiave_off"}) && carica(buffer_rs, {"rs"}) &&
        carica(buffer_rs_inserzione, {"rsins"})))
    return false;
  // The switch-in discharge lasts as long as its sound (an interval of 0 would never end it).
  Form2.Timer_rs_scarica_iniziale.Interval(std::max(1, durata_ms(buffer_rs_inserzione)));

  if (!carica_tre_pezzi(buffer_fischio, "fiinizio", "fifine", "ficentro", campioni_fischio_inizio,
                        campioni_fischio_fine, campioni_fischio_centro, blocco_fischio, durata_fischio_fine))
    return false;
  if (!carica_tre_pezzi(buffer_tromba, "trinizio", "trfine", "trcentro", campioni_tromba_inizio,
                        campioni_tromba_fine, campioni_tromba_centro, blocco_tromba, durata_tromba_fine))
    return false;
  // Of the three start / end / loop sets, this one alone asks for the frequency. The value comes
  // from the end piece, read before the loop takes its place in the slot.
  if (!carica_tre_pezzi(buffer_compressore_pa, "comp_painizio", "comp_pafine", "comp_pacentro",
                        campioni_compressore_pa_inizio, campioni_compressore_pa_fine,
                        campioni_compressore_pa_centro, blocco_compressore_pa, durata_compressore_pa_fine,
                        &frequenza_compressore_pa))
    return false;

  // Where a row has several names, the last one stays in the slot. buffer_bipolare was left with
  // bipolare_on further up; this row replaces it and ends with int_fanali_off, while
  // buffer_comando_8 ends with reset_protezione_at. The order of the names thus decides what each
  // slot holds after loading.
  if (!(carica(buffer_compressore_pa_sfiato, {"comp_pasfiato"}) &&
        carica(buffer_bipolare, {"commutatore_posizione_a", "commutatore_posizione_b", "int_automatico_on",
                                 "int_automatico_off", "int_fanali_on", "int_fanali_off"}) &&
        carica(buffer_comando_8, {"int_porte_on", "int_porte_off", "selettore_corrente", "selettore_motori_12",
                                  "selettore_motori_34", "reset_protezione_at"}) &&
        carica(buffer_interruttore_su, {"int_on_banco"}) && carica(buffer_interruttore_giu, {"int_off_banco"}) &&
        carica(buffer_apri, {"chiave_banco_off"}) && carica(buffer_chiudi, {"chiave_banco_on"}) &&
        carica(buffer_compressore_1, {"compressore_on"}) && carica(buffer_compressore_2, {"compressore_off"}) &&
        carica(buffer_valvola_sp, {"valvola_sp"})))
    return false;
  // Placeholders until the track code loads the points, joint and squeal files by speed band.
  if (!(carica(buffer_scambi, {"suono_test"}) && carica(buffer_giunzioni_1, {"suono_test"}) &&
        carica(buffer_giunzioni_2, {"suono_test"}) && carica(buffer_stridio, {"suono_test"})))
    return false;
  if (!carica(buffer_campana_pl, {"pl_campana"})) return false;
  frequenza_campana_pl = buffer_campana_pl->GetFrequency();
  if (!carica(buffer_ponte, {"ponte"})) return false;
  frequenza_ponte = buffer_ponte->GetFrequency();
  if (!(carica(buffer_aggancio_automatico, {"aggancioautomatico"}) && carica(buffer_pioggia, {"pioggia"})))
    return false;
  frequenza_pioggia = buffer_pioggia->GetFrequency();

  if (!(carica(buffer_apri_a, {"contattori_at"}) && carica(buffer_comando_3, {"rubinetto_freno_fe"}) &&
        carica(buffer_inserzione_trazione_1, {"trazione_inserzione_1"}) &&
        carica(buffer_inserzione_trazione_2, {"trazione_inserzione_2"}) &&
        carica(buffer_comando_1, {"trazione_disinserzione"}) && carica(buffer_comando_2, {"trazione_intermedio"}) &&
        carica(buffer_inserzione_fe, {"fe_inserzione"}) && carica(buffer_intermedio_fe, {"fe_intermedio"}) &&
        carica(buffer_gs, {"gse_centro", "gs_pilota_centro", "gs_centro_a_vuoto"}) &&
        carica(buffer_gs_carico, {"gs_centro_a_carico"})))
    return false;
  // The frequency is that of the loaded running sound, gs_centro_a_carico, and not of buffer_gs,
  // which now holds gs_centro_a_vuoto.
  frequenza_gs = buffer_gs_carico->GetFrequency();
  if (!carica(buffer_gs_inizio, {"gs_pilota_inizio", "gse_inizio", "gs_inizio_sotto_carico", "gs_inizio_a_vuoto"}))
    return false;

  // The converter's run-down lasts as long as its longest end piece, in whole seconds.
  int32_t piu_lunga = 0;
  bool prima = true;
  // The three end pieces are loaded one after the other to measure them. The slot keeps gs_fine,
  // the last, whichever of them is the longest.
  for (const char* nome : {"gse_fine", "gs_pilota_fine", "gs_fine"}) {
    if (!carica(buffer_gs_fine, {nome})) return false;
    const int32_t ms = durata_ms(buffer_gs_fine);
    if (prima || ms >= piu_lunga) piu_lunga = ms;
    prima = false;
  }
  // Pieces of 3200, 4100 and 2800 ms leave 4100 as the longest and give 4 seconds.
  durata_gs_fine = CLng(piu_lunga / 1000.0);

  if (!carica(buffer_gs_carico_vuoto, {"gs_carico_vuoto"})) return false;
  // The lengths of the two load-change pieces are kept in bytes, unlike the run-down above, which
  // is kept in seconds.
  byte_gs_carico_vuoto = buffer_gs_carico_vuoto->byte_dati();
  if (!carica(buffer_gs_vuoto_carico, {"gs_vuoto_carico"})) return false;
  byte_gs_vuoto_carico = buffer_gs_vuoto_carico->byte_dati();
  variante_682_suoni_gs = 0;
  commutatore_ce_suoni_gs = 0;

  return carica(buffer_gse_compressore, {"gse_centro_compressore_on"}) &&
         carica(buffer_azionamenti_f1, {"azionamenti_f1"}) && carica(buffer_azionamenti_f2, {"azionamenti_f2"}) &&
         carica(buffer_azionamenti_f3, {"azionamenti_f3"});
}

}  // namespace

// The old buffers go first, then the set is loaded. The points and joint recordings are preloaded
// only after a complete load, with the same two name functions that ale642_suoni_scambi and
// ale642_suoni_giunzioni use to play them. After a failure, the slots filled so far stay filled.
void ale642_carica_suoni() {
  rilascia_suoni();
  if (carica_tutto()) precarica_suoni_scambi_giunzioni(binario_taf_ale642::file_scambi, binario_taf_ale642::file_giunzioni);
}

// Only the state marks go back to 0; no buffer is stopped, released or reloaded here, so this can
// be called without loading the set again.
void ale642_ripristina_suoni() {
  stato_suono_freno = 0;
  suono_sl_nota_attivo = 0;
  suono_sabbia_attivo = 0;
  suono_rs_attivo = 0;
  suono_primo_alzamento_attivo = 0;
}

}  // namespace vardomix
