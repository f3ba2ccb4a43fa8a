#include "scenario/concatenamento.h"

#include <vector>

#include "documents/documenti.h"
#include "documents/registrazione_zona.h"
#include "frame/messaggi.h"
#include "frame/stato_frame.h"
#include "platform/file_vb.h"
#include "platform/finestre_messaggio.h"
#include "platform/percorsi.h"
#include "platform/testo.h"
#include "scenario/stato_scenario.h"
#include "supervision/stato_supervision.h"

namespace vardomix {

namespace {

constexpr const char* marca_scheda_multipla = "...................";  // 19 dots
constexpr const char* separatore_schede = ".............";            // 13 dots
// A train sheet is split into at most this many parts (a train's sheets for one run).
constexpr int parti_scheda_massime = 100;

std::string cartella_scenari() { return percorso_programma + "\\scenari\\"; }

// The whole file as single-byte text, when the path names a ".txt" file.
bool testo_file_txt(const std::string& percorso, std::string& testo) {
  if (InStr(1, percorso, ".txt", true) == 0) return false;
  const auto byte = leggi_file_intero(percorso_nativo(percorso), size_t(64) << 20);
  if (!byte) return false;
  testo.assign(byte->begin(), byte->end());
  return true;
}

}  // namespace

void carica_scenario_successivo() {
  const std::string& successivo = scenario.scritte[numero_scritte_scenario - 1];
  if (successivo.size() < 3) return;
  if (cambio_scenario_attivato != 0) {
    zona_registrazione_attiva = registrazione_zona_in_corso() ? 1 : 0;
  } else if (registrazione_zona_in_corso()) {
    if (MsgBox(testi(560), vbYesNo + vbQuestion + vbDefaultButton2, testi(0)) == vbYes) {
      zona_registrazione_attiva = 1;
    } else {
      int32_t subito = 1;
      visualizza_zona_prima_di_uscire(subito);
    }
  }
  tempo_fine_scenario = 0;
  scenario_successivo_caricato = 1;
  nome_percorso_nome_treno(successivo + ".da3");
  richiesta_carica_scenario = -1;
  richiesta_scenario_salvato = 0;
  esci_scenario = 1;
}

void nome_percorso_nome_treno(const std::string& n) {
  const long d = InStr(n, ".");
  long b = d;
  while (b > 0 && Mid(n, b, 1) != "_") --b;
  if (b >= 2) {
    const std::string percorso = Left(n, b - 1);
    const std::string treno = Mid(n, b + 1, d - b - 1);
    // The two names become parts of file names that are read and written: they must stay
    // inside the scenario folder.
    if (nome_sicuro(percorso) && nome_sicuro(treno)) {
      nome_percorso = percorso;
      nome_treno = treno;
      return;
    }
  }
  termina_corsa_con_domanda(testi(66));
}

void dividi_scheda_treno() {
  const std::string base = cartella_scenari() + nome_percorso + "_" + nome_treno + "_scheda_treno";
  const std::string scheda = base + ".txt";
  if (!esiste_file(percorso_nativo(scheda)) || verifica_scheda_non_compilata(scheda) != 1) return;
  const auto righe = leggi_righe(percorso_nativo(scheda));
  if (!righe) return;
  int k = 1;
  std::vector<std::string> parte;
  auto scrivi_parte = [&] { scrivi_righe(percorso_nativo(base + " n" + std::to_string(k) + ".txt"), parte); };
  for (const auto& riga : *righe) {
    // A file of separators alone would write a file per line: past the last part the
    // program keeps, separators stay lines of that part.
    if (riga.find(separatore_schede) != std::string::npos && k < parti_scheda_massime) {
      scrivi_parte();
      parte.clear();
      ++k;
    } else {
      parte.push_back(riga);
    }
  }
  scrivi_parte();  // the last part, even when empty
}

int32_t verifica_scheda_non_compilata(const std::string& percorso) {
  std::string testo;
  if (!testo_file_txt(percorso, testo)) return 0;
  return testo.find(marca_scheda_multipla) != std::string::npos ? 1 : 0;
}

int32_t verifica_nessuna_prescrizione(const std::string& percorso) {
  std::string testo;
  if (!testo_file_txt(percorso, testo)) return 0;
  return InStr(1, testo, "NESSUNA PRESCRIZIONE", true) > 0 ? 1 : 0;
}

}  // namespace vardomix
