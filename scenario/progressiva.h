#pragma once
// The kilometre chainage rule of a line, shared by the run (what the driver is shown) and the
// line builder (what is written on boards and posts).
#include <array>
#include <cstdint>

#include "scenario/tipi_scenario.h"

namespace vardomix {

// The kilometre chainage of a line metre by the chainage entries: the last entry that is in use
// (entry 0 always, the others when their first metre is not 0) and that the metre lies past
// gives metro + valore, or valore − metro for a descending one; before every entry, the metre.
// `decrescente` receives whether the entry used descends.
int32_t progressiva_di(const std::array<tipo_progressiva, numero_progressive>& voci, int32_t metro,
                       bool* decrescente = nullptr);

}  // namespace vardomix
