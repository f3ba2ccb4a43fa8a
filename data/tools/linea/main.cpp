// Builds the scenario files of a line from its readable description:
//   strumento_linea_<name> <description.txt> <catalogue source treno.txt> <scenari folder> [--iniziale]
// The description format is documented at the top of compilatore_linea.cpp and in
// data/linee/LEGGIMI.md. With --iniziale the tool also writes percorso_iniziale.inf, which makes
// this scenario the one the program starts with. A faulty description stops the tool with the
// line number and a message, and nothing is written.
#include <cstdio>
#include <string>

#include "data/tools/linea/compilatore_linea.h"
#include "platform/file_vb.h"

int main(int argc, char** argv) {
  using namespace vardomix;
  if (argc != 4 && !(argc == 5 && std::string(argv[4]) == "--iniziale")) {
    std::fprintf(stderr, "uso: %s <descrizione.txt> <treno.txt> <cartella scenari> [--iniziale]\n", argv[0]);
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
  linea_compilata linea;
  errore_linea errore;
  if (!compila_linea(std::string(testo->begin(), testo->end()), &catalogo, linea, errore)) {
    std::fprintf(stderr, "%s:%s\n", descrizione.c_str(), errore.messaggio.c_str());
    return 1;
  }
  if (!scrivi_linea(linea, argv[3], argc == 5, problema)) {
    std::fprintf(stderr, "linea: %s\n", problema.c_str());
    return 1;
  }
  for (const auto& r : riepilogo_linea(linea)) std::printf("%s\n", r.c_str());
  return 0;
}
