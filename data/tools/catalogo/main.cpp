// Writes the rolling-stock catalogue help/treno.inf from its readable UTF-8 source:
//   strumento_catalogo <treno.txt> <treno.inf>
// Lines starting with '#' are notes of the source and are dropped; every other line is
// converted to code page 1252 and ended with CR LF; the check line follows. The result is
// read back with the program's own parser before it is written, so a catalogue the program
// would refuse is never installed.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_vb.h"
#include "platform/testo.h"
#include "scenario/catalogo.h"

namespace {

int errore(const std::string& testo) {
  std::fprintf(stderr, "catalogo: %s\n", testo.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace vardomix;
  if (argc != 3) return errore("uso: strumento_catalogo <treno.txt> <treno.inf>");
  const std::string sorgente = argv[1];
  const std::string destinazione = argv[2];

  const auto righe_utf8 = leggi_righe(sorgente);
  if (!righe_utf8) return errore("non leggo " + sorgente);

  std::vector<std::string> righe;
  for (size_t i = 0; i < righe_utf8->size(); ++i) {
    const std::string& r = (*righe_utf8)[i];
    if (!r.empty() && r[0] == '#') continue;
    std::string cp = cp1252_da_utf8(r);
    if (utf8_da_cp1252(cp) != r)
      return errore("riga " + std::to_string(i + 1) + ": carattere fuori dalla code page 1252");
    if (contiene_senza_maiuscole(cp, marcatore_controllo))
      return errore("riga " + std::to_string(i + 1) + ": il marcatore di controllo è riservato");
    righe.push_back(std::move(cp));
  }

  const std::vector<uint8_t> byte = componi_catalogo(righe);
  tipo_catalogo catalogo;
  std::string dettaglio;
  if (analizza_catalogo(byte, catalogo, &dettaglio) != esito_catalogo::valido) return errore(dettaglio);

  // What the program needs of a catalogue beyond its form.
  for (const char* codice : {"444R", "646", "645", "TAF", "642"}) {
    bool trovato = false;
    for (const auto& v : catalogo.mezzi_trazione) trovato = trovato || v.tipo == codice;
    if (!trovato) return errore(std::string("manca il mezzo di trazione ") + codice);
  }
  if (catalogo.composizioni_642.empty() || catalogo.composizioni_taf.empty())
    return errore("servono almeno una composizione ALe 642 e una TAF");
  for (const auto* elenco : {&catalogo.composizioni_642, &catalogo.composizioni_taf})
    for (const auto& c : *elenco)
      if (c.empty() || c[0] != '(') return errore("composizione che non inizia con '(': \"" + c + "\"");

  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(destinazione).parent_path(), ec);
  if (!scrivi_file_intero(destinazione, byte)) return errore("non scrivo " + destinazione);
  std::printf("catalogo: %zu mezzi, %zu rotabili, %zu composizioni ALe 642, %zu TAF\n",
              catalogo.mezzi_trazione.size(), catalogo.rotabili.size(), catalogo.composizioni_642.size(),
              catalogo.composizioni_taf.size());
  return 0;
}
