#pragma once
// The competition value of a built scenario: what Opzioni › Gara compares with the record's
// codice_gara before it lets a competition run start. The builder stores it in every scenario
// record it makes, so a scenario never carries a value written by hand and a change to its
// object table changes its value with it.
#include <cstdint>
#include <vector>

#include "scenario/tipi_scenario.h"

namespace vardomix {

// The check sum of an object table as Opzioni › Gara computes it on the loaded table.
int32_t codice_tratte_di(const std::vector<tipo_segmento>& segmenti);
// The value the program computes for this scenario record and object table once loaded: the
// check value of the titles plus the check sum of the table as the run finds it at its start
// (scenario pictures not yet shown).
int32_t codice_gara_di(const tipo_scenario& scenario, const std::vector<tipo_segmento>& segmenti);

}  // namespace vardomix
