/*
 * Ties the extra files of a scenario to the numbers its track objects use, and carries out two
 * kinds of object while the train runs. The index is rebuilt from the folder by
 * memorizza_altri_file. ogg_ep remembers a trigger position from its object and, once the train
 * has passed it, looks for the program, asks the driver and starts it. ogg_cambia_scenario sets a
 * flag at its object and then waits for a positive next start position. The driver's answers and
 * the notices already given are held in two maps keyed by route and train.
 */
#include "supervision/altri_file.h"

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "documents/stato_documents.h"
#include "frame/messaggi.h"
#include "frame/pausa.h"
#include "frame/stato_frame.h"
#include "platform/file_vb.h"
#include "platform/finestre_messaggio.h"
#include "platform/numeri.h"
#include "platform/percorsi.h"
#include "platform/processi.h"
#include "platform/testo.h"
#include "scenario/concatenamento.h"
#include "sound/stato_sound.h"
#include "supervision/codici_oggetti.h"
#include "supervision/ricerca_oggetti.h"
#include "supervision/stato_supervision.h"

namespace vardomix {

namespace {

// Texts of the table: the files left out, and the question before a scenario program runs.
constexpr int testo_file_esclusi = 1171;
constexpr int testo_programma_esterno = 1173;
constexpr int testo_programma_domanda = 1175;

// The text is in a one-byte character set, not UTF-8. The blank after the escape matters: a
// hexadecimal digit there would be read as part of it.
const std::string avviso_file_mancante =
    "Lo scenario prevede un file che non \xE8 stato trovato. Il programma prosegue senza il file.";

// The answers of the driver, by scenario, for the life of the program: a scenario's files are
// reported once and its programs asked for once.
std::map<std::string, bool>& programmi_consentiti() {
  static std::map<std::string, bool> m;
  return m;
}
std::map<std::string, bool>& esclusi_segnalati() {
  static std::map<std::string, bool> m;
  return m;
}

// Serves both as the start of the file names and as the key of the two maps above, so scenarios
// with the same route and train share one answer.
std::string nome_scenario() { return nome_percorso + "_" + nome_treno; }

// A program of the scenario: its native path and its name in the scenario folder.
struct programma_scenario {
  std::string nativo;
  std::string nome;
};

// The scenario's program N, or an empty path when the scenario folder has none: a regular
// executable file whose real place (links followed) is inside the scenario folder.
programma_scenario trova_programma(int32_t n) {
  namespace fs = std::filesystem;
  const std::string cartella = percorso_nativo(percorso_programma + "\\scenari");
  std::error_code e;
  // The folder is resolved as well as the file. If it were itself reached through a link, the
  // resolved program path would not start with the unresolved folder path.
  const fs::path cartella_reale = fs::weakly_canonical(fs::path(cartella), e);
  if (e) return {};
  // The first name that passes every check wins: for N = 3 the form without a blank is taken
  // before "_eseguibile 3".
  for (const char* spazi : {"", " ", "  "}) {
    const std::string nome = nome_scenario() + "_eseguibile" + spazi + std::to_string(n);
    if (!nome_sicuro(nome)) continue;
    const std::string nativo = percorso_nativo(percorso_programma + "\\scenari\\" + nome);
    // weakly_canonical also accepts a path that does not exist, so it is the regular-file test
    // below that proves the file is there.
    const fs::path reale = fs::weakly_canonical(fs::path(nativo), e);
    if (e || !fs::is_regular_file(reale, e)) continue;
    if (!dentro_cartella(reale.string(), cartella_reale.string())) continue;
    const fs::perms p = fs::status(reale, e).permissions();
    if (e) continue;
    // One execute bit, of the owner, the group or the others, is enough.
    if ((p & (fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec)) == fs::perms::none) continue;
    return {nativo, nome};
  }
  return {};
}

// Whether the driver lets this scenario start its programs (asked once; No is the default).
bool programma_consentito(const std::string& nome_file) {
  auto& risposte = programmi_consentiti();
  const auto trovata = risposte.find(nome_scenario());
  if (trovata != risposte.end()) return trovata->second;
  const std::string domanda =
      testi(testo_programma_esterno) + "\r\n" + nome_file + "\r\n\r\n" + testi(testo_programma_domanda);
  const bool in_pausa = pausa_attiva == -1;
  // The simulation stands still while the question is open. It is resumed only if it was running
  // before, so a pause already in force outlasts the answer.
  if (!in_pausa) ferma_simulazione(1);
  const int risposta = MsgBox(domanda, vbYesNo + vbQuestion + vbDefaultButton2, testi(0));
  if (!in_pausa) riprendi_simulazione();
  risultato_api = risposta;
  // A No is stored too, so a refusal is not asked about again; closing the box with any result
  // other than Yes counts as No.
  risposte[nome_scenario()] = risposta == vbYes;
  return risposta == vbYes;
}

}  // namespace

int32_t numero_dopo_parola(const std::string& nome, const std::string& parola) {
  // Only the first place where the word occurs counts. For the word "suono", "suono_12.wav" skips
  // the underscore, reads "12.wav" and gives 12.
  const size_t p = nome.find(parola);
  if (p == std::string::npos) return 0;
  size_t i = p + parola.size();
  while (i < nome.size() && !std::isdigit(static_cast<unsigned char>(nome[i]))) ++i;
  if (i >= nome.size()) return 0;
  return CLng(Val(nome.substr(i)));
}

void memorizza_altri_file() {
  // The lists are emptied first, so a number without a file in this scenario cannot still point to
  // a file of the previous one.
  file_messaggi_scenario.fill({});
  file_suoni_scenario.fill({});
  file_consegne_scenario.fill({});
  file_immagini_scenario.fill({});
  int32_t consegne = 0;

  const std::string prefisso = nome_scenario() + "_";
  std::vector<std::string> esclusi;  // " 60x " + name
  auto registra = [&](const std::string& X, const std::string& nome, const char* parola, auto& lista,
                      const char* codice, const std::string& valore) {
    // Element 0 is never filled, because 0 also means that no number was found. A later file with
    // the same number replaces the earlier one.
    const int32_t n = numero_dopo_parola(X, parola);
    if (n < 1 || n >= static_cast<int32_t>(lista.size())) {
      esclusi.push_back(std::string(codice) + nome);
      return false;
    }
    lista[static_cast<size_t>(n)] = valore;
    return true;
  };

  const std::string cartella = percorso_nativo(percorso_programma + "\\scenari");
  for (const std::string& nome : elenca_file(cartella, prefisso + "*")) {
    // Keeps substr within the name, as a start beyond its end would throw.
    if (nome.size() < prefisso.size()) continue;
    const std::string X = nome.substr(prefisso.size());
    // The kind tests are not exclusive: a name holding two kind words is entered under both.
    if (X.find("messaggio") != std::string::npos)
      registra(X, nome, "messaggio", file_messaggi_scenario, " 603 ", X);
    if (X.find("wav") != std::string::npos && X.find("suono") != std::string::npos)
      registra(X, nome, "suono", file_suoni_scenario, " 604 ", X);
    if (X.find("consegnarit") != std::string::npos) {
      // The last four characters are cut as the extension: "consegnarit2.pdf" is stored as
      // "consegnarit2".
      const std::string senza_estensione = X.size() > 4 ? X.substr(0, X.size() - 4) : std::string{};
      if (registra(X, nome, "consegnarit", file_consegne_scenario, " 605 ", senza_estensione)) ++consegne;
    }
    if (X.find("immagine") != std::string::npos)
      registra(X, nome, "immagine", file_immagini_scenario, " 604 ", X);
  }

  // A file the scenario's objects cannot name is of no use to it: it is left out and the
  // driver is told once.
  if (!esclusi.empty() && !esclusi_segnalati()[nome_scenario()]) {
    esclusi_segnalati()[nome_scenario()] = true;
    std::string elenco = testi(testo_file_esclusi);
    for (const std::string& e : esclusi) elenco += "\r\n" + e;
    risultato_api = MsgBox(elenco, vbOKOnly + vbInformation, testi(0));
  }

  // The train's own documents share the limit with those to hand over: 40 files and 19 documents
  // make 59 and pass, one more of either is fatal.
  for (const std::string& d : documenti_treno)
    if (!d.empty()) ++consegne;
  if (consegne > 59) segnala_errore_fatale(" 606 \r\n" + testi(161));
}

void ogg_ep() {
  const double s = posizione_treno / 50;
  int32_t slot = 0;
  if (cerca_oggetto_tratto(s, oggetto_eseguibile, slot)) {
    // The object is read once, on the first frame in its zone. Without this flag the trigger would
    // be armed again on each frame, and the program started repeatedly.
    if (zona_eseguibile == 0) {
      zona_eseguibile = 1;
      const tipo_oggetto& o = oggetto_tratto(s, slot);
      // CLng rounds to the nearest section: at 1230 m, s is 24.6, so the base is 25 · 50 = 1250 m,
      // and a fourth parameter of 30 puts the trigger at 1280 m.
      posizione_innesco_eseguibile = 50 * CLng(s) + o.parametri[4];
      numero_file_eseguibile = o.parametri[1];
      pausa_eseguibile = o.parametri[2];
      fermo_eseguibile = o.parametri[3];
    }
  } else {
    zona_eseguibile = 0;
  }

  // A position below 1 means that nothing is armed.
  if (posizione_innesco_eseguibile < 1 || posizione_innesco_eseguibile >= posizione_treno) return;
  // Returning before the position is cleared keeps the trigger armed until the train stands.
  if (fermo_eseguibile != 0 && velocita_treno != 0) return;
  // Cleared before the search and the question, so a missing file or a refusal also uses up the
  // trigger and is not repeated on the next frame.
  posizione_innesco_eseguibile = 0;

  const programma_scenario programma = trova_programma(numero_file_eseguibile);
  if (programma.nativo.empty()) {
    mostra_informazione(avviso_file_mancante);
    return;
  }
  // The pause is requested before the question, so it applies even when the driver answers No.
  if (pausa_eseguibile == 1) richiesta_pausa = -1;
  if (!programma_consentito(programma.nome)) return;
  avvia_programma(programma.nativo, percorso_nativo(percorso_programma + "\\scenari"));
}

void ogg_cambia_scenario() {
  if (cambio_scenario_attivato == 0) {
    // Cleared on each frame until the flag is set, so a stop made before the object was met does
    // not start the change.
    posizione_partenza_successiva = 0;
    int32_t slot = 0;
    const double s = posizione_treno / 50;
    if (cerca_oggetto_tratto(s, oggetto_cambio_scenario, slot)) {
      cambio_scenario_attivato = 1;
      parametro_cambio_scenario = oggetto_tratto(s, slot).parametri[1];
    }
  }
  if (cambio_scenario_attivato == 1 && posizione_partenza_successiva > 0) {
    // With parameter 1 the next scenario is loaded with position 0; otherwise the registered
    // position is left for it.
    if (parametro_cambio_scenario == 1) posizione_partenza_successiva = 0;
    carica_scenario_successivo();
  }
}

}  // namespace vardomix
