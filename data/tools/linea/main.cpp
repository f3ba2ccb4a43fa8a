// Builds the scenario files of a line from its readable description:
//   strumento_linea_<name> <description.txt> <catalogue source treno.txt> <scenari folder>
//                          [--iniziale] [--treno <name>]...
// The description format is documented at the top of compilatore_linea.cpp and in
// data/linee/LEGGIMI.md. A description may carry several trains on its line: the route file is
// written once, each train gets its own scenario record and object table. With --iniziale the
// tool also writes percorso_iniziale.inf, which makes the first train the scenario the program
// starts with. Each --treno names a train the build expects, in order: when given, the
// description must hold exactly those trains, so that the build rule's list of outputs stays
// true. A faulty description stops the tool with the line number and a message, and nothing
// is written.
#include <cstdio>
#include <string>
#include <vector>

#include "data/tools/linea/compilatore_linea.h"
#include "platform/file_vb.h"
#include "platform/testo.h"

int main(int argc, char** argv) {
  using namespace vardomix;
  bool iniziale = false;
  bool uso_errato = argc < 4;
  std::vector<std::string> attesi;
  for (int i = 4; i < argc && !uso_errato; ++i) {
    const std::string a = argv[i];
    if (a == "--iniziale") {
      iniziale = true;
    } else if (a == "--treno" && i + 1 < argc) {
      attesi.push_back(argv[++i]);
    } else {
      uso_errato = true;
    }
  }
  if (uso_errato) {
    std::fprintf(stderr, "uso: %s <descrizione.txt> <treno.txt> <cartella scenari> [--iniziale] [--treno <nome>]...\n",
                 argv[0]);
    return 2;
  }
  const std::string descrizione = argv[1];
  const auto testo = leggi_file_intero(descrizione, size_t(16) << 20);
  if (!testo) {
    std::fprintf(stderr, "linea: non leggo %s\n", descrizione.c_str());
    return 1;
  }
  tipo_catalogo catalogo;
  std::string problema;
  if (!leggi_catalogo_sorgente(argv[2], catalogo, problema)) {
    std::fprintf(stderr, "linea: %s\n", problema.c_str());
    return 1;
  }
  std::vector<linea_compilata> treni;
  errore_linea errore;
  if (!compila_treni(std::string(testo->begin(), testo->end()), &catalogo, treni, errore)) {
    std::fprintf(stderr, "%s:%s\n", descrizione.c_str(), errore.messaggio.c_str());
    return 1;
  }
  if (!attesi.empty()) {
    std::vector<std::string> trovati;
    for (const auto& t : treni) trovati.push_back(utf8_da_cp1252(t.scenario.titolo_treno));
    if (trovati != attesi) {
      std::string elenco;
      for (const auto& t : trovati) elenco += " " + t;
      std::fprintf(stderr, "%s: i treni della descrizione (%s ) non sono quelli della regola di compilazione\n",
                   descrizione.c_str(), elenco.c_str());
      return 1;
    }
  }
  if (!scrivi_treni(treni, argv[3], iniziale, problema)) {
    std::fprintf(stderr, "linea: %s\n", problema.c_str());
    return 1;
  }
  for (const auto& t : treni)
    for (const auto& r : riepilogo_linea(t)) std::printf("%s\n", r.c_str());
  return 0;
}
