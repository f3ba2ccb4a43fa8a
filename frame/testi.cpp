/*
 * Keeps the program's numbered texts, moving them between a binary file and a table and from there
 * to the window's captions. Entries are found in the file by position alone, each as a length and
 * its bytes, so one lost entry would shift all that follow. Loading a file and saving one both put
 * the program title in entry 0. The captions are taken from the shared table testi, so the texts
 * must be loaded before testi_messaggi runs.
 */
#include "frame/testi.h"

#include <algorithm>
#include <fstream>

#include "frame/ganci_finestra.h"
#include "frame/stato_frame.h"
#include "platform/file_vb.h"
#include "platform/numeri.h"
#include "platform/percorsi.h"
#include "platform/stampa.h"

namespace vardomix {

namespace {

// The longest a table file can usefully be: every entry at the largest length.
constexpr size_t massima_lunghezza_file = size_t(tabella_testi::numero_voci) * (2 + 65535);

}  // namespace

// Decodes entries until the table is full or the data runs out. The table is cleared first, so the
// entries after an early stop are empty, not left over from before.
void leggi_tabella_testi(const std::vector<uint8_t>& dati, tabella_testi& tabella) {
  tabella.svuota();
  size_t pos = 0;
  for (int i = 0; i < tabella_testi::numero_voci; ++i) {
    // pos never passes the size, so this unsigned subtraction cannot wrap; one or no byte left is
    // too short for a length and ends the reading.
    if (dati.size() - pos < 2) break;
    // The low byte comes first: bytes 44 and 1 give 44 + 256 = 300.
    const size_t lunghezza = size_t(dati[pos]) | (size_t(dati[pos + 1]) << 8);
    pos += 2;
    // An entry whose text runs past the end of the file is not taken: the file ended early.
    if (dati.size() - pos < lunghezza) break;
    tabella(i).assign(reinterpret_cast<const char*>(dati.data() + pos), lunghezza);
    pos += lunghezza;
  }
}

// Writes entry 0 as the table holds it, where scrivi_file_testi puts the program title instead.
std::vector<uint8_t> dati_tabella_testi(const tabella_testi& tabella) {
  ScrittoreBinario scrittore;
  for (int i = 0; i < tabella_testi::numero_voci; ++i) scrittore.scrivi(tabella(i));
  return scrittore.dati();
}

// Returns the size of the file on disk, even when only part of it was read, and 0 when it is
// missing, not a regular file or empty. In those cases the table holds just the title.
int64_t leggi_file_testi(const std::string& percorso_nativo_file, tabella_testi& tabella) {
  tabella.svuota();
  // A pipe or a device in the file's place would block the start-up: only a regular file
  // is opened, anything else reads as missing.
  std::ifstream file;
  if (file_regolare(percorso_nativo_file)) file.open(percorso_nativo_file, std::ios::binary);
  int64_t lunghezza = 0;
  if (file.is_open()) {
    file.seekg(0, std::ios::end);
    const std::streamoff fine = file.tellg();
    file.seekg(0, std::ios::beg);
    // tellg gives -1 on failure, so this test covers that as well as an empty file.
    if (fine > 0) {
      lunghezza = static_cast<int64_t>(fine);
      // Only the part that can hold the 1,202 entries is read.
      const size_t da_leggere = std::min<size_t>(static_cast<size_t>(fine), massima_lunghezza_file);
      // At most 1,202 entries of 2 + 65,535 bytes, or 78,775,474 bytes, are reserved however large
      // the file is.
      std::vector<uint8_t> dati(da_leggere);
      file.read(reinterpret_cast<char*>(dati.data()), static_cast<std::streamsize>(da_leggere));
      // A read can stop short. The unread tail of the buffer is zero and would pass for entries of
      // length 0 or for part of a text, so it is cut off before decoding.
      dati.resize(static_cast<size_t>(std::max<std::streamsize>(file.gcount(), 0)));
      leggi_tabella_testi(dati, tabella);
    }
  }
  // This must follow the reading, which clears the table and fills entry 0 from the file.
  tabella(0) = titolo_programma;
  return lunghezza;
}

bool scrivi_file_testi(const std::string& percorso_nativo_file, const tabella_testi& tabella) {
  ScrittoreBinario scrittore;
  scrittore.scrivi(std::string(titolo_programma));
  for (int i = 1; i < tabella_testi::numero_voci; ++i) scrittore.scrivi(tabella(i));
  return scrittore.salva(percorso_nativo_file);
}

std::string percorso_file_testi() {
  return percorso_nativo(percorso_programma + "\\help\\" + "testi.dat");
}

int64_t carica_testi() { return leggi_file_testi(percorso_file_testi(), testi); }

bool salva_testi() {
  // The file would get the title anyway; setting it here keeps the table in memory equal to what
  // is saved.
  testi(0) = titolo_programma;
  return scrivi_file_testi(percorso_file_testi(), testi);
}

// Val takes the number at the start of a text, so 12 km gives 12 and a text without a leading
// number gives 0.
double numero_testo(int indice) { return Val(testi(indice)); }

// CLng rounds halves to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
int32_t intero_testo(int indice) { return CLng(Val(testi(indice))); }

const std::vector<didascalia_testo>& didascalie_testi_messaggi() {
  // Each row gives a control's name, its index in a control array or -1 for a single control, the
  // entry of testi and a suffix. The second apri row puts entry 11 followed by a blank and 2 on
  // apri(1), which lets three menu items share one text.
  static const std::vector<didascalia_testo> elenco = {
      // File menu
      {"file_", -1, 3, ""},
      {"scegli_percorso_treno", -1, 5, ""},
      {"percorso_corrente_iniziale", -1, 7, ""},
      {"apri_", -1, 9, ""},
      {"apri", 0, 11, " 1"},
      {"apri", 1, 11, " 2"},
      {"apri", 2, 11, " 3"},
      {"salva_", -1, 13, ""},
      {"salva", 0, 15, " 1"},
      {"salva", 1, 15, " 2"},
      {"salva", 2, 15, " 3"},
      {"stampa_", -1, 17, ""},
      {"imposta_stampante", -1, 19, ""},
      {"salva_preferenze", -1, 21, ""},
      {"fine_", -1, 23, ""},
      // Options menu
      {"controllo_limiti_velocita", -1, 27, ""},
      {"v_rigoroso", -1, 29, ""},
      {"v_tollerante", -1, 31, ""},
      {"v_nessun_controllo", -1, 33, ""},
      {"visualizza_messaggi_attivato", -1, 37, ""},
      {"visualizza_messaggi_disattivato", -1, 39, ""},
      {"opzioni_", -1, 41, ""},
      {"messaggi_aviso", -1, 43, ""},
      {"gara_", -1, 45, ""},
      {"visualizzazione_", -1, 47, ""},
      {"disegna_segnale_", -1, 49, ""},
      {"animazione_", -1, 51, ""},
      {"visualizza_scroll_finestra", -1, 53, ""},
      {"visualizza_info_fermata_partenza", -1, 61, ""},
      {"rub_freno", -1, 63, ""},
      {"freno_marcia_no", -1, 65, ""},
      {"freno_marcia_piccolo", -1, 67, ""},
      {"freno_marcia_grande", -1, 69, ""},
      {"freno_marcia_tempo", -1, 71, ""},
      // Train, documents, pause and help menus, run recording
      {"treno_", -1, 75, ""},
      {"configurazione_treno", -1, 77, ""},
      {"cambia_posizione_treno", -1, 79, ""},
      {"documenti_", -1, 81, ""},
      {"documenti_treno_", -1, 83, ""},
      {"documenti_linea_", -1, 85, ""},
      {"Documenti_mezzo_di_trazione_", -1, 87, ""},
      {"continua_", -1, 89, ""},
      {"pausa_", -1, 91, ""},
      {"informazioni_", -1, 93, ""},
      {"istruzioni_programma_", -1, 95, ""},
      {"istruzioni_brevi_programma_", -1, 97, ""},
      {"informazioni_programma_", -1, 99, ""},
      {"comandi_tastiera_", -1, 101, ""},
      {"note_percorso", -1, 103, ""},
      {"zona_", -1, 107, ""},
      {"zona_inserisci", -1, 109, ""},
      {"zona_estrai", -1, 111, ""},
      {"zona_archivio", -1, 113, ""},
      // Driver's desk menu
      {"banco_di_guida_", -1, 629, ""},
      {"porta_seriale_", -1, 631, ""},
      {"taratura_comandi_progressivi_", -1, 633, ""},
      {"taratura_comando_freno_continuo_", -1, 635, ""},
      {"taratura_leva_combinazioni_", -1, 637, ""},
      {"chiave_ripetizione_segnali_", -1, 639, ""},
      {"riproduci_rumori_interruttori_banco_", -1, 641, ""},
      {"riproduci_rumori_leve_banco_", -1, 655, ""},
      // Document bar and print box
      {"Command2", -1, 183, ""},
      {"Command3", -1, 185, ""},
      {"Command1", -1, 187, ""},
      {"Command9", -1, 187, ""},
      {"Command6", -1, 189, ""},
      {"Command7", -1, 191, ""},
      {"Command8", -1, 193, ""},
      {"Command16", -1, 197, ""},
      {"Command12", -1, 199, ""},
      {"Command19", -1, 199, ""},
      {"Command20", -1, 199, ""},
      // Train-configuration dialog
      {"Check3", 0, 440, ""},
      {"Check3", 1, 440, ""},
      {"Check3", 2, 440, ""},
      {"Command11", 0, 442, ""},
      {"Command11", 1, 442, ""},
      {"Command11", 2, 442, ""},
      {"Command10", 0, 444, ""},
      {"Command10", 1, 444, ""},
      {"Command10", 2, 444, ""},
      {"Label33", 15, 446, ""},
      {"Label33", 6, 448, ""},
      {"Label33", 12, 448, ""},
      {"Label6", 2, 450, ""},
      {"Label6", 1, 452, ""},
      {"Label11", 0, 454, ""},
      {"Label11", 1, 454, ""},
      {"Label17", 6, 456, ""},
      {"Label17", 5, 456, ""},
      {"Label17", 13, 456, ""},
      {"Label17", 7, 458, ""},
      {"Label17", 11, 458, ""},
      {"Label17", 9, 460, ""},
      {"Label17", 10, 460, ""},
      {"Label33", 4, 462, ""},
      {"Label33", 2, 464, ""},
      {"Label33", 3, 466, ""},
      {"Label31", -1, 468, ""},
      {"Label5", -1, 468, ""},
      {"Label30", -1, 470, ""},
      {"Label23", -1, 470, ""},
      {"Label29", -1, 472, ""},
      {"Frame3", -1, 474, ""},
      {"Option1", 5, 476, ""},
      {"Option1", 4, 478, ""},
      {"Option1", 3, 480, ""},
      {"Option1", 2, 482, ""},
      {"Option1", 1, 484, ""},
      {"Option1", 0, 486, ""},
      {"Check_condotta_principale", -1, 488, ""},
      {"Command13", -1, 490, ""},
      {"Label17", 4, 492, ""},
      {"Label12", -1, 494, ""},
      {"Label10", -1, 496, ""},
      {"Label22", -1, 498, ""},
      {"Label21", -1, 500, ""},
      {"Label20", -1, 502, ""},
      {"Label19", -1, 504, ""},
      {"Label18", -1, 506, ""},
      {"Label17", 0, 508, ""},
      {"Label17", 3, 510, ""},
      {"Label17", 2, 512, ""},
      {"Label17", 1, 514, ""},
      {"Label4", -1, 518, ""},
      {"Label6", 4, 520, ""},
      {"Label6", 3, 522, ""},
      {"Label33", 1, 524, ""},
      {"Label6", 0, 526, ""},
      {"Label2", -1, 528, ""},
      {"Label33", 0, 562, ""},
      {"Label32", 0, 564, ""},
      {"Label33", 9, 566, ""},
      {"Label33", 7, 566, ""},
      {"Label33", 14, 568, ""},
      // Scenario chooser, time frame, message-window button
      {"Command4", -1, 534, ""},
      {"Command5", -1, 544, ""},
      {"Command17", 2, 544, ""},
      {"Frame5", -1, 536, ""},
      {"Command18", -1, 538, ""},
      {"Label14", 1, 540, ""},
      {"Label14", 0, 542, ""},
      // Desk calibration frames
      {"Label13", 0, 601, ""},
      {"Label13", 1, 603, ""},
      {"Label13", 2, 605, ""},
      {"Label3", -1, 607, ""},
      {"Label15", -1, 609, ""},
      {"Label13", 3, 611, ""},
      {"Label13", 4, 613, ""},
      {"Label13", 5, 615, ""},
      {"Label13", 6, 617, ""},
      {"Label13", 7, 619, ""},
  };
  return elenco;
}

// Builds each caption anew from the current texts, so it has to run again after testi changes. An
// empty entry gives an empty caption, or the bare suffix where there is one.
void testi_messaggi() {
  for (const auto& d : didascalie_testi_messaggi())
    imposta_didascalia(d.controllo, d.indice, testi(d.voce) + std::string(d.aggiunta));
  // The item is switched by whether a printer is found at the time of this call.
  imposta_proprieta("imposta_stampante", proprieta_controllo::Enabled, stampante_installata());
}

}  // namespace vardomix
