#pragma once
// The lettering of the view made ready at scenario load. The lineside boards are lettered at
// a size that follows their distance (a station's name, the kilometre posts, the signals'
// boards, the speed and level-crossing boards), and the desk clocks count the seconds: each
// text at each size would be made the first time it is drawn, allocating in the middle of a
// run. Every text the loaded scenario can show is made here at every size its board can be
// drawn at, so that a running frame only finds them.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace vardomix {

// The texts a scenario can show, each in its weight with the sizes (points, from the smallest
// to the largest) it can be drawn at; every size between is made ready.
class scritte_possibili {
 public:
  void aggiungi(std::string_view testo, bool grassetto, int32_t punti_massimi, int32_t punti_minimi = 1);
  using voce = std::pair<std::string, bool>;     // text, bold
  using misure = std::pair<int32_t, int32_t>;    // smallest and largest size
  const std::map<voce, misure>& voci() const { return voci_; }

 private:
  std::map<voce, misure> voci_;
};

// What the loaded scenario (its stations, its line's objects) and the desks can show.
scritte_possibili scritte_della_scena();

// Makes ready every text of scritte_della_scena() at every size; what is ready already (a
// scenario loaded again) is only looked up.
void prepara_scritte_scena();

}  // namespace vardomix
