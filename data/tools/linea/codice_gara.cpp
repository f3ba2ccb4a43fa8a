#include "data/tools/linea/codice_gara.h"

#include <algorithm>
#include <string>

#include "platform/testo.h"
#include "supervision/codici_oggetti.h"

namespace vardomix {

namespace {

// The encoding Opzioni › Gara checks, computed here on the builder's own records rather than
// through the program's loaded scenario: a test compares the two on random tables, so that a
// change to either one shows before a scenario is shipped with a value the menu refuses.
// Its constants are the program's; changing one invalidates every value already written.
constexpr int64_t partenza_titoli = 104729;
constexpr int64_t modulo_titoli = 999983;
constexpr const char* coda_titoli = "vardomix-gara-controllo-nomi";
constexpr size_t caratteri_pesati = 25;
constexpr int64_t modulo_tabella = 1000003;
constexpr int64_t moltiplicatore_sezioni = 31;
constexpr int64_t valori_per_slot = 5;  // four words and the parameter byte

// Train and line titles, lower-cased, with the filler: each of the first characters weighted
// by its place (1, 2, …).
int64_t valore_titoli(const tipo_scenario& s) {
  const std::string testo = LCase(s.titolo_treno + s.titolo_linea) + coda_titoli;
  int64_t v = partenza_titoli;
  const size_t contati = std::min(testo.size(), caratteri_pesati);
  for (size_t posto = 1; posto <= contati; ++posto) v += int64_t(posto) * static_cast<unsigned char>(testo[posto - 1]);
  return v % modulo_titoli;
}

// One section: slot i's word w (offset to be never negative) weighs 5·i + w, its parameter
// byte 5·i + 5; the trailing bytes follow the fifteenth slot. The code bytes are left out: the
// run clears some of them as their objects are reached.
int64_t valore_sezione(const tipo_segmento& sezione) {
  int64_t v = 0;
  int64_t base = 0;
  for (const tipo_oggetto& slot : sezione.oggetti) {
    for (int64_t w = 1; w <= 4; ++w) v += (base + w) * (int64_t(slot.parametri[size_t(w)]) - INT16_MIN);
    v += (base + valori_per_slot) * slot.valore;
    base += valori_per_slot;
  }
  const uint8_t coda[] = {sezione.galleria, sezione.velocita, sezione.pendenza,
                          sezione.aderenza, sezione.tensione, sezione.modello_tensione};
  for (uint8_t b : coda) v += ++base * b;
  return v;
}

}  // namespace

int32_t codice_tratte_di(const std::vector<tipo_segmento>& segmenti) {
  int64_t v = 0;
  for (const tipo_segmento& sezione : segmenti) v = (v * moltiplicatore_sezioni + valore_sezione(sezione)) % modulo_tabella;
  return int32_t(v);
}

int32_t codice_gara_di(const tipo_scenario& s, const std::vector<tipo_segmento>& segmenti) {
  // Every run starts with the pictures' parameter bytes cleared (they hold the slot of a
  // picture on show), and the driver asks for a competition from a running scenario.
  std::vector<tipo_segmento> all_avvio = segmenti;
  for (tipo_segmento& sezione : all_avvio)
    for (tipo_oggetto& o : sezione.oggetti)
      if (o.codice == oggetto_rilascio_immagine) o.valore = 0;
  return int32_t(valore_titoli(s) + codice_tratte_di(all_avvio));
}

}  // namespace vardomix
