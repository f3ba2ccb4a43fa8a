/*
 * Holds the table of vehicle rows and searches it in order for an exact code, giving nullptr when
 * none matches.
 */
#include "vehicles/mezzi.h"

namespace vardomix {

namespace {

const mezzo* const righe[] = {&mezzo_e444r, &mezzo_e646, &mezzo_e645, &mezzo_taf, &mezzo_ale642};

}  // namespace

std::span<const mezzo* const> mezzi_registrati() { return righe; }

const mezzo* trova_mezzo(std::string_view codice) {
  for (const mezzo* m : righe)
    if (codice == m->codice) return m;
  return nullptr;
}

}  // namespace vardomix
