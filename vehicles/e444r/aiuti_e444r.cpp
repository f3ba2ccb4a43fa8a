/*
 * Gives the E.444R's models elapsed clock time, bounds-checked reads of the line table and a test
 * of the scenario's vehicle list.
 */
#include "vehicles/e444r/aiuti_e444r.h"

#include "frame/aiuti_numerici.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "scenario/stato_scenario.h"

namespace vardomix {

double secondi_trascorsi_da(double istante) {
  double d = Timer() - istante;
  // Past midnight the clock restarts: from 86390 to 10 gives −86380, corrected to 20. This holds
  // for spans under a day.
  if (d < 0) d += 86400;
  return d;
}

namespace {

const tipo_segmento* tratto(double sezione) {
  const int32_t s = CLng(sezione);
  // The sign is tested first, since a negative index cast to size_t would become huge.
  if (s < 0 || static_cast<size_t>(s) >= segmenti_linea.size()) return nullptr;
  return &segmenti_linea[static_cast<size_t>(s)];
}

}  // namespace

int32_t pendenza_tratto(double sezione) {
  const tipo_segmento* t = tratto(sezione);
  return t ? t->pendenza : 100;
}

int32_t aderenza_tratto(double sezione) {
  const tipo_segmento* t = tratto(sezione);
  return t ? t->aderenza : 100;
}

bool e444r_elencato() {
  return conta_occorrenze(scenario.mezzi, "444R") > 0;
}

}  // namespace vardomix
