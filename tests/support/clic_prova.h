#pragma once
// A desk worked with the mouse, control by control: each control of a table is pressed at the
// middle of where it is drawn and at the four pixels just inside its rim, and must answer
// while no other control of the table moves; pressed just past the left edge of its press area
// it must not answer; where its press area reaches beyond the drawn element, a press just
// inside that edge must still work it.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/gdi.h"

namespace vardomix::clic_prova {

using punto = std::pair<double, double>;

struct rettangolo {
  double x, y, w, h;
};

// The middle of a drawn element and the four pixels just inside its rim.
std::vector<punto> punti_dentro(const rettangolo& r);
// A sprite slot's picture laid at a position.
rettangolo sprite_a(int slot, const POINTAPI& p);

struct comando {
  std::string nome;
  bool sul_pannello;
  std::function<rettangolo()> disegnato;          // where it is drawn (after the painters ran)
  std::function<punto(const rettangolo&)> fuori;  // just past the left edge of its press area
  std::function<double()> valore;
  double atteso;                                  // the value a press on it gives
  int gruppo = -1;  // elements working one control (the selector's two places, the wheel's sides)
  std::function<void()> stato = [] {};  // what it needs besides the common state
  // Just inside the left edge of its press area, where that lies beyond the drawn element.
  std::function<std::optional<punto>(const rettangolo&)> bordo = [](const rettangolo&) { return std::nullopt; };
};

// Gives every control without a group one of its own.
void gruppi_propri(std::vector<comando>& tabella);

// The presses of the table. `prepara` sets the common state (before each press), `premi` makes
// a press on the main window or the panel, `rilascia` lets the button go.
void verifica_comandi(const std::vector<comando>& tabella, const std::function<void()>& prepara,
                      const std::function<void(bool sul_pannello, const punto&)>& premi,
                      const std::function<void()>& rilascia);

}  // namespace vardomix::clic_prova
