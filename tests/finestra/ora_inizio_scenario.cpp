// Sets the start time of day of a scenario record in place: the window tests of the stabled
// units start their own copy of the shipped scenario a few minutes before its departure, so
// that the real-time wait between the power-up and the departure signal stays short while the
// unit's start-up, its air and the departure itself are the shipped ones.
//
// Usage: ora_inizio_scenario <scenario .si3> [<hh:mm:ss>]
// Without a time it prints the record's start time as hh:mm:ss.
#include <cstdio>
#include <string>

#include "scenario/tipi_scenario.h"

int main(int argc, char** argv) {
  using namespace vardomix;
  int ore = 0, minuti = 0, secondi = 0;
  char resto = 0;
  if (argc == 2) {
    tipo_scenario s;
    const esito_lettura letto = leggi_file_scenario(argv[1], s);
    if (!letto.letto || letto.troncato) {
      std::fprintf(stderr, "ora_inizio_scenario: cannot read the scenario record %s\n", argv[1]);
      return 1;
    }
    std::printf("%02d:%02d:%02d\n", s.ore, s.minuti, s.secondi);
    return 0;
  }
  if (argc != 3 || std::sscanf(argv[2], "%d:%d:%d%c", &ore, &minuti, &secondi, &resto) != 3 || ore < 0 ||
      ore > 23 || minuti < 0 || minuti > 59 || secondi < 0 || secondi > 59) {
    std::fprintf(stderr, "usage: ora_inizio_scenario <scenario .si3> [<hh:mm:ss>]\n");
    return 2;
  }
  tipo_scenario s;
  const esito_lettura letto = leggi_file_scenario(argv[1], s);
  if (!letto.letto || letto.troncato) {
    std::fprintf(stderr, "ora_inizio_scenario: cannot read the scenario record %s\n", argv[1]);
    return 1;
  }
  s.ore = ore;
  s.minuti = minuti;
  s.secondi = secondi;
  if (!scrivi_file_scenario(argv[1], s)) {
    std::fprintf(stderr, "ora_inizio_scenario: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
