#pragma once
// The frame's logic sets captions, check marks, enabled and visible states of the main
// window's menus and controls by name; the window shell connects these hooks to its
// controls once they exist. Until then the calls change nothing, so the logic runs (and is
// tested) without a window.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace vardomix {

enum class proprieta_controllo { Checked, Enabled, Visible };

// (control name, element index or −1, property, value)
inline std::function<void(std::string_view, int16_t, proprieta_controllo, bool)> gancio_proprieta_controllo;
// (control name, element index or −1, caption)
inline std::function<void(std::string_view, int16_t, const std::string&)> gancio_didascalia;

inline void imposta_proprieta(std::string_view controllo, proprieta_controllo p, bool valore,
                              int16_t indice = -1) {
  if (gancio_proprieta_controllo) gancio_proprieta_controllo(controllo, indice, p, valore);
}
inline void imposta_didascalia(std::string_view controllo, int16_t indice, const std::string& testo) {
  if (gancio_didascalia) gancio_didascalia(controllo, indice, testo);
}

}  // namespace vardomix
