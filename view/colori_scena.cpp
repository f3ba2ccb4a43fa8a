/*
 * Fills the shared table voci_colori_scena from text files: the base file, then route files met
 * along the line. Both go through carica_file_colori, which finds entries with voce_colore_scena
 * and overwrites them. Loading leaves the lit colours as they were: mt_file_colori calls
 * luminosita_colori itself, but after carica_colori_scena_base that is left to the caller. A flag
 * keeps a route file from being loaded again while the train stays in its section.
 */
#include "view/colori_scena.h"

#include <string_view>
#include <unordered_map>

#include "frame/messaggi.h"
#include "frame/stato_frame.h"
#include "platform/file_vb.h"
#include "platform/percorsi.h"
#include "scenario/stato_scenario.h"
#include "supervision/ricerca_oggetti.h"
#include "view/luminosita.h"

namespace vardomix {

namespace {

// Set while the train is in a section whose colour-file object has been handled.
bool file_colori_attivo = false;

// Built at the first lookup and then kept. Its keys are views of the literals in
// chiavi_colori_scena, and a key listed twice would keep its first entry.
const std::unordered_map<std::string_view, int32_t>& indice_chiavi() {
  static const std::unordered_map<std::string_view, int32_t> indice = [] {
    std::unordered_map<std::string_view, int32_t> m;
    for (const auto& c : chiavi_colori_scena) m.emplace(c.chiave, c.voce);
    return m;
  }();
  return indice;
}

// A program path (backslashes, below the program folder) or an already native one.
std::string nativo(const std::string& percorso) { return percorso_nativo(percorso); }

}  // namespace

tipo_colore_scena* voce_colore_scena(const std::string& chiave) {
  const auto& m = indice_chiavi();
  const auto it = m.find(chiave);
  if (it == m.end()) return nullptr;
  // Even positions hold outdoor entries, odd ones the tunnel entry of the same element: "stazione
  // marciapiede galleria" is 2 × ec_stazione_marciapiede + 1.
  return &voci_colori_scena[static_cast<size_t>(it->second)];
}

int32_t carica_file_colori(const std::string& percorso) {
  auto lettore = LettoreCampi::da_file(nativo(percorso), size_t(16) << 20);
  if (!lettore) return colori_non_aperti;
  LettoreCampi& l = *lettore;
  while (!l.fine()) {
    std::string chiave;
    l.leggi(chiave);
    if (l.fine()) return colori_troncati;
    std::array<int32_t, 5> numeri{};
    for (size_t k = 0; k < numeri.size(); ++k) {
      l.leggi(numeri[k]);
      // After the fifth number the file may end, as the record is complete; an end after one of
      // the first four leaves fields missing.
      if (k < 4 && l.fine()) return colori_troncati;
    }
    // An unknown key has had its numbers read by now, which keeps the reader at the start of the
    // next record.
    if (tipo_colore_scena* v = voce_colore_scena(chiave)) {
      v->rosso = static_cast<uint8_t>(numeri[0] & 255);
      v->verde = static_cast<uint8_t>(numeri[1] & 255);
      v->blu = static_cast<uint8_t>(numeri[2] & 255);
      v->luce_minima = static_cast<uint8_t>(numeri[3] & 255);
      v->riflesso_fari = static_cast<uint8_t>(numeri[4] & 255);
    }
  }
  return colori_letti;
}

int32_t carica_colori_scena_base() {
  const std::string percorso = percorso_programma + "\\bmp\\colori.txt";
  const int32_t esito = carica_file_colori(percorso);
  if (esito == colori_troncati) segnala_errore_fatale("  1526\r\n" + testi(90));
  // The file is part of the installation: without it there is no scene to draw.
  if (esito == colori_non_aperti) segnala_errore_fatale("  53\r\nnon trovato il file " + percorso);
  return esito;
}

// Without this, a settle within the same section would skip the route file although the table may
// have been refilled from the base one.
void azzera_file_colori() { file_colori_attivo = false; }

void mt_file_colori() {
  const double sezione = posizione_treno / 50;
  int32_t slot = 0;
  if (!cerca_oggetto_tratto(sezione, 92, slot)) {
    file_colori_attivo = false;
    return;
  }
  if (file_colori_attivo) return;
  // Set before the search, so a file that is not found is reported once per stay, not on each
  // call.
  file_colori_attivo = true;

  const int32_t n = oggetto_tratto(sezione, slot).parametri[1];
  std::string trovato;
  // Route and train names come from the scenario: a name that would leave the scenario
  // folder names no file.
  if (nome_sicuro(nome_percorso) && nome_sicuro(nome_treno)) {
    const std::string base = percorso_programma + "\\scenari\\" + nome_percorso + "_" + nome_treno + "_colori";
    // With n 5 the names end in "_colori5.txt", then with one and two blanks before the 5; the
    // first that exists is taken.
    for (const char* spazi : {"", " ", "  "}) {
      const std::string candidato = base + spazi + std::to_string(n) + ".txt";
      if (esiste_file(nativo(candidato))) {
        trovato = candidato;
        break;
      }
    }
  }
  // A name refused by nome_sicuro also ends here. The table is unchanged, so no relighting is due.
  if (trovato.empty()) {
    mostra_informazione(
        "Lo scenario prevede un file che definisce i colori che non \xE8 stato trovato. Il programma prosegue "
        "senza il file.");
    return;
  }
  if (carica_file_colori(trovato) != colori_letti) segnala_errore_fatale("  1526\r\n" + testi(90));
  luminosita_colori();
}

}  // namespace vardomix
