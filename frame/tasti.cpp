/*
 * Binds keyboard commands to keys and tests key events against the bindings. One static table
 * pairs each tag of the key file with a command's record, and clearing, lookup and reading all go
 * through it. Loading runs from the chosen vehicle to its file name, then to the file's text and
 * last to the records, which are emptied before new bindings go in. The records are shared state,
 * so a load that stops early leaves the previous bindings in force.
 */
#include "frame/tasti.h"

#include "frame/messaggi.h"
#include "frame/stato_frame.h"
#include "platform/file_vb.h"
#include "platform/percorsi.h"
#include "scenario/configurazione_treno.h"
#include "scenario/controlli_configurazione.h"
#include "vehicles/mezzi.h"

namespace vardomix {

// The wildcard is looked for in the query only; otherwise the stored shift state must be equal, so
// a binding kept with shift 1 does not answer a query with shift 0.
bool verifica_tasto(const tipo_tasto& tasto, int16_t codice, int16_t shift) {
  if (codice == tasto.codice1 && (shift == tasto.modificatori1 || shift == shift_qualsiasi)) return true;
  return codice == tasto.codice2 && (shift == tasto.modificatori2 || shift == shift_qualsiasi);
}

// A zero key code marks the first alternative as free, so a binding with code 0 leaves it free and
// the next one lands there. The shift state comes before the code here but after it in
// verifica_tasto; both are int16_t, so swapped arguments still compile.
void aggiungi_tasto(tipo_tasto& tasto, int16_t shift, int16_t codice) {
  if (tasto.codice1 == 0) {
    tasto.codice1 = codice;
    tasto.modificatori1 = shift;
  } else {
    tasto.codice2 = codice;
    tasto.modificatori2 = shift;
  }
}

void azzera_tasto(tipo_tasto& tasto) { tasto = tipo_tasto{}; }

const std::vector<comando_tasto>& comandi_tasti() {
#define VOCE(tag, nome) comando_tasto{tag, &nome, #nome}
  // Built on the first call and kept for the whole run. The row order counts: it decides which
  // pair of numbers goes to which tag when one field holds several.
  static const std::vector<comando_tasto> tabella = {
      VOCE(1, tasto_pausa),
      VOCE(2, tasto_ridisegna_segnale),
      VOCE(3, tasto_pagina_precedente),
      VOCE(4, tasto_pagina_successiva),
      VOCE(5, tasto_mostra_fotogrammi),
      VOCE(6, tasto_mostra_penalita),
      VOCE(7, tasto_mostra_pendenza),
      VOCE(8, tasto_mostra_velocita_ammessa),
      VOCE(9, tasto_mostra_velocita_linea),
      VOCE(10, tasto_mostra_progressiva),
      VOCE(11, tasto_rs_modo_0),
      VOCE(12, tasto_rs_modo_1),
      VOCE(13, tasto_rs_modo_2),
      VOCE(14, tasto_rs_riarmo_freno),
      VOCE(15, tasto_rs_riconoscimento),
      VOCE(16, tasto_rs_prericonoscimento),
      VOCE(17, tasto_tromba),
      VOCE(18, tasto_fischio),
      VOCE(19, tasto_sabbiere),
      VOCE(20, tasto_invertitore_zero),
      VOCE(21, tasto_invertitore_avanti),
      VOCE(22, tasto_invertitore_indietro),
      VOCE(23, tasto_freno_continuo_meno),
      VOCE(24, tasto_freno_continuo_piu),
      VOCE(25, tasto_freno_moderabile_meno),
      VOCE(26, tasto_freno_moderabile_piu),
      VOCE(27, tasto_combinazione_zero),
      VOCE(28, tasto_combinazione_2),
      VOCE(29, tasto_combinazione_4),
      VOCE(30, tasto_regolazione_su),
      VOCE(31, tasto_regolazione_giu),
      VOCE(32, tasto_indebolimento_campi_piu),
      VOCE(33, tasto_indebolimento_campi_meno),
      VOCE(34, tasto_interruttore_t1),
      VOCE(35, tasto_interruttore_t2),
      VOCE(36, tasto_interruttore_gs),
      VOCE(37, tasto_interruttore_cd),
      VOCE(38, tasto_rec_comando),
      VOCE(39, tasto_ir_comando_apertura),
      VOCE(40, tasto_ir_comando_chiusura),
      VOCE(41, tasto_fari_bassi),
      VOCE(42, tasto_fari_alti),
      VOCE(43, tasto_altri_comandi),
      VOCE(44, tasto_bipolare),
      VOCE(45, tasto_interruttore_primo_alzamento),
      VOCE(46, tasto_freno_a_mano),
      VOCE(47, tasto_esclusione_motori),
      VOCE(48, tasto_interruttore_vr),
      VOCE(49, tasto_interruttore_cc),
      VOCE(50, tasto_prova),
      VOCE(51, tasto_combinazione_1),
      VOCE(52, tasto_comando_manuale_piu),
      VOCE(53, tasto_comando_manuale_meno),
      VOCE(54, tasto_selettore_pmf),
      VOCE(60, tasto_velocita_meno_bis),
      VOCE(61, tasto_coppia_automatica_meno),
      VOCE(62, tasto_coppia_manuale_meno),
      VOCE(63, tasto_coppia_manuale_piu),
      VOCE(64, tasto_coppia_automatica_piu),
      VOCE(65, tasto_velocita_piu),
      VOCE(66, tasto_velocita_meno),
      VOCE(67, tasto_roncola_passo),
      VOCE(70, tasto_apertura_porte_sx),
      VOCE(71, tasto_apertura_porte_dx),
      VOCE(72, tasto_chiusura_porte_sx),
      VOCE(73, tasto_chiusura_porte_dx),
      VOCE(74, tasto_accensione),
      VOCE(75, tasto_spegnimento),
      VOCE(76, tasto_selezione_1),
      VOCE(77, tasto_selezione_2),
      VOCE(78, tasto_selezione_3),
      VOCE(79, tasto_pulsante_c1),
      VOCE(80, tasto_pulsante_c2),
      VOCE(81, tasto_sblocco_porte),
  };
#undef VOCE
  return tabella;
}

// Numbers in the gaps, such as 55 or 68, fall through the search and give null.
tipo_tasto* tasto_del_tag(int tag) {
  for (const auto& c : comandi_tasti())
    if (c.tag == tag) return c.record;
  return nullptr;
}

void azzera_tasti() {
  for (const auto& c : comandi_tasti()) azzera_tasto(*c.record);
}

std::string file_tasti_mezzo(const std::string& codice_mezzo) {
  const mezzo* m = trova_mezzo(codice_mezzo);
  return m ? m->file_tasti : "";
}

void leggi_tasti(const std::string& testo) {
  // Without this a second load would add to the old bindings, and the first alternative would keep
  // its former key.
  azzera_tasti();
  LettoreCampi lettore(testo);
  std::string riga;  // the field just read
  while (!lettore.fine()) {
    lettore.leggi(riga);
    // The loop goes on after a match because riga keeps the description while the numbers are read
    // into other variables. Each match takes its two fields from the same reader, so they are not
    // examined as descriptions afterwards.
    for (const auto& c : comandi_tasti()) {
      // Tags are matched with their parentheses, so "(1)" is not found in "(10)".
      std::string etichetta = "(";
      etichetta += std::to_string(c.tag);
      etichetta += ')';
      if (riga.find(etichetta) == std::string::npos) continue;
      int16_t shift = 0;
      int16_t codice = 0;
      lettore.leggi(shift);
      lettore.leggi(codice);
      aggiungi_tasto(*c.record, shift, codice);
    }
  }
}

void carica_tasti() {
  // The file of the vehicle chosen in the train configuration; remembered for a later call
  // whose selection names none of the five vehicles.
  static std::string file_scelto;
  // The catalogue's other names of the TAF ("506", "426") and any letter case name the
  // vehicle's own file, as they name its run procedure.
  const std::string file = file_tasti_mezzo(codice_mezzo_di_trazione(Combo_mezzo_di_trazione.Text()));
  // An empty name leaves the earlier choice alone; on a first call file_scelto then stays empty
  // and the test below reports it.
  if (!file.empty()) file_scelto = file;
  const std::string percorso = percorso_nativo(percorso_programma + file_scelto);
  if (file_scelto.empty() || !esiste_file(percorso)) {
    segnala_errore_fatale("  12F\r\n" + testi(90));
    return;
  }
  const auto byte = leggi_file_intero(percorso, size_t(4) << 20);
  // The file can exist and still not be readable, so the result is checked again before it is
  // dereferenced.
  if (!byte) {
    segnala_errore_fatale("  12F\r\n" + testi(90));
    return;
  }
  leggi_tasti(std::string(byte->begin(), byte->end()));
}

}  // namespace vardomix
