#include "supervision/punteggio.h"

#include <array>
#include <cstdlib>

#include "frame/stato_frame.h"
#include "platform/file_vb.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "platform/percorsi.h"
#include "platform/testo.h"
#include "scenario/stato_scenario.h"
#include "supervision/stato_supervision.h"

namespace vardomix {

namespace {

// The encoding's fixed choices. Changing any of them invalidates every competition value
// already written into scenarios.
constexpr int64_t base_nomi = 104729;
constexpr int64_t modulo_nomi = 999983;
constexpr const char* riempitivo_nomi = "vardomix-gara-controllo-nomi";
constexpr size_t caratteri_nomi = 25;
constexpr int64_t modulo_tratte = 1000003;
// Digit mapping of the score code: position i of the result takes digit permutazione[i] of
// the number, through a multiplier prime to 10 and an offset.
constexpr std::array<int, 4> permutazione = {0, 2, 3, 1};  // units, hundreds, thousands, tens
constexpr std::array<int, 4> moltiplicatori = {7, 3, 9, 1};
constexpr std::array<int, 4> scostamenti = {3, 1, 5, 7};

// A signed 16-bit word as a non-negative value.
int64_t parola(int16_t w) { return static_cast<int64_t>(w) + 32768; }

std::string numero(int64_t n) { return std::to_string(n); }

}  // namespace

int32_t calcola_controllo_nomi() {
  std::string t = LCase(scenario.titolo_treno + scenario.titolo_linea) + riempitivo_nomi;
  int64_t somma = base_nomi;
  for (size_t i = 0; i < caratteri_nomi && i < t.size(); ++i)
    somma += static_cast<int64_t>(i + 1) * static_cast<unsigned char>(t[i]);
  return static_cast<int32_t>(somma % modulo_nomi);
}

int32_t calcola_controllo_tratte() {
  int64_t somma = 0;
  for (const tipo_segmento& s : segmenti_linea) {
    int64_t sezione = 0, peso = 1;
    // Not the code bytes: a document object clears its own once reached, and a scenario
    // driven that far is still the scenario its value was written for.
    for (const tipo_oggetto& o : s.oggetti) {
      for (size_t w = 1; w <= 4; ++w) sezione += peso++ * parola(o.parametri[w]);
      sezione += peso++ * o.valore;
    }
    for (uint8_t b : {s.galleria, s.velocita, s.pendenza, s.aderenza, s.tensione, s.modello_tensione}) sezione += peso++ * b;
    somma = (somma * 31 + sezione) % modulo_tratte;
  }
  return static_cast<int32_t>(somma);
}

int32_t codice_gara_atteso() { return calcola_controllo_nomi() + calcola_controllo_tratte(); }

int32_t scrivi_codice_punteggio(int32_t n) {
  int64_t v = std::llabs(static_cast<int64_t>(n)) % 10000;
  std::array<int, 4> cifre{};  // units first
  for (int& c : cifre) {
    c = static_cast<int>(v % 10);
    v /= 10;
  }
  int32_t codice = 1;
  for (size_t i = 0; i < 4; ++i)
    codice = codice * 10 + (cifre[static_cast<size_t>(permutazione[i])] * moltiplicatori[i] + scostamenti[i]) % 10;
  return codice;
}

std::vector<std::string> righe_file_punteggio(int64_t totale, int32_t codice_1, int32_t codice_2) {
  auto riga = [](int indice, const std::string& valore) { return " " + testi(indice) + " " + valore; };
  return {
      " " + testi(0) + " 3.00 ",
      riga(126, data_breve()),
      riga(128, nome_treno),
      riga(130, nome_percorso),
      riga(132, numero(ore_arrivo) + " : " + numero(minuti_arrivo) + " : " + numero(secondi_arrivo)),
      riga(100, numero(static_cast<int64_t>(Int(penalita_servizio)))),
      riga(102, numero(static_cast<int64_t>(Int(errori_conduzione)))),
      riga(172, numero(static_cast<int64_t>(Int(punti_penalita)))),
      riga(106, numero(totale)),
      riga(104, numero(static_cast<int64_t>(Int(distanza_gara_con_rs)))),
      riga(110, numero(codice_1) + numero(codice_2)),
      "",
  };
}

bool scrivi_file_punteggio(int64_t totale, int32_t codice_1, int32_t codice_2) {
  return scrivi_righe(percorso_nativo(percorso_programma + "\\punteggio.txt"),
                      righe_file_punteggio(totale, codice_1, codice_2));
}

}  // namespace vardomix
