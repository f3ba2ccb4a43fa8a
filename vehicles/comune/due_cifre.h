#pragma once
// The desk clocks' hours, minutes and seconds: two characters, a "0" first below 10.
#include <cstdint>
#include <cstdio>
#include <string>

namespace vardomix {

inline std::string due_cifre(int32_t n) {
  char testo[16];
  std::snprintf(testo, sizeof testo, "%02d", n);
  return std::string(testo).substr(0, 2);
}

}  // namespace vardomix
