#pragma once
// Record types of the program frame: the text table.
#include <array>
#include <cstdint>
#include <string>

namespace vardomix {

// One record of the text table: two texts of any length (code page 1252).
struct tipo_voce_testi {
  std::array<std::string, 2> testo;
};

// The text table: 601 records used everywhere as one flat list of 1,202 texts; entry i is
// text (i mod 2) of record (i div 2). Entries are read by their flat number; a number outside
// 0 … 1201 reads an empty text and a write to it is lost, so a wrong index can never reach
// memory outside the table.
class tabella_testi {
public:
  static constexpr int numero_record = 601;
  static constexpr int numero_voci = 2 * numero_record;  // 1,202

  std::array<tipo_voce_testi, numero_record> voci;

  std::string& operator()(int indice) {
    if (indice < 0 || indice >= numero_voci) {
      fuori_tabella_.clear();
      return fuori_tabella_;
    }
    return voci[static_cast<size_t>(indice / 2)].testo[static_cast<size_t>(indice % 2)];
  }
  const std::string& operator()(int indice) const {
    static const std::string vuoto;
    if (indice < 0 || indice >= numero_voci) return vuoto;
    return voci[static_cast<size_t>(indice / 2)].testo[static_cast<size_t>(indice % 2)];
  }
  std::string& operator[](int indice) { return (*this)(indice); }
  const std::string& operator[](int indice) const { return (*this)(indice); }

  // Every entry empty.
  void svuota() {
    for (auto& v : voci) v.testo[0].clear(), v.testo[1].clear();
  }

private:
  std::string fuori_tabella_;
};

// The key binding of one driver's command: two alternatives, each a virtual-key code and the
// shift state (bits 1 Shift, 2 Ctrl, 4 Alt) that must accompany it; key code 0 = no binding.
struct tipo_tasto {
  int16_t codice1 = 0;
  int16_t modificatori1 = 0;
  int16_t codice2 = 0;
  int16_t modificatori2 = 0;
};

}  // namespace vardomix
