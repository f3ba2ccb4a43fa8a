/*
 * Routes a named input event to the matching handler of the vehicle selected at the moment of the
 * call; key events pass only code and shift, mouse events also the position.
 */
#include "frame/input.h"

#include "frame/stato_frame.h"
#include "vehicles/mezzi.h"

namespace vardomix {

void inoltra_evento_mezzo(const std::string& evento, int16_t codice, int16_t shift, float x, float y) {
  const bool premuto = evento == "KeyDown", rilasciato = evento == "KeyUp";
  const bool mouse_giu = evento == "MouseDown", mouse_su = evento == "MouseUp";
  const mezzo* m = trova_mezzo(tipo_mezzo);
  if (!m) return;
  if (premuto) m->tasto_premuto(codice, shift);
  if (rilasciato) m->tasto_rilasciato(codice, shift);
  if (mouse_giu) m->mouse_premuto(codice, shift, x, y);
  if (mouse_su) m->mouse_rilasciato(codice, shift, x, y);
}

}  // namespace vardomix
