#include "frame/input.h"

#include "frame/stato_frame.h"
#include "vehicles/ale642/tastiera_ale642.h"
#include "vehicles/e444r/tastiera.h"
#include "vehicles/e646/tastiera_e646.h"
#include "vehicles/taf/tastiera_taf.h"

namespace vardomix {

void inoltra_evento_mezzo(const std::string& evento, int16_t codice, int16_t shift, float x, float y) {
  const bool premuto = evento == "KeyDown", rilasciato = evento == "KeyUp";
  const bool mouse_giu = evento == "MouseDown", mouse_su = evento == "MouseUp";
  if (tipo_mezzo == "444R") {
    if (premuto) e444r_tasto_premuto(codice, shift);
    if (rilasciato) e444r_tasto_rilasciato(codice, shift);
    if (mouse_giu) e444r_mouse_premuto(codice, shift, x, y);
    if (mouse_su) e444r_mouse_rilasciato(codice, shift, x, y);
  } else if (tipo_mezzo == "646" || tipo_mezzo == "645") {  // the E.645 runs the E.646's code
    if (premuto) e646_tasto_premuto(codice, shift);
    if (rilasciato) e646_tasto_rilasciato(codice, shift);
    if (mouse_giu) e646_mouse_premuto(codice, shift, x, y);
    if (mouse_su) e646_mouse_rilasciato(codice, shift, x, y);
  } else if (tipo_mezzo == "TAF") {
    if (premuto) taf_tasto_premuto(codice, shift);
    if (rilasciato) taf_tasto_rilasciato(codice, shift);
    if (mouse_giu) taf_mouse_premuto(codice, shift, x, y);
    if (mouse_su) taf_mouse_rilasciato(codice, shift, x, y);
  } else if (tipo_mezzo == "642") {
    if (premuto) ale642_tasto_premuto(codice, shift);
    if (rilasciato) ale642_tasto_rilasciato(codice, shift);
    if (mouse_giu) ale642_mouse_premuto(codice, shift, x, y);
    if (mouse_su) ale642_mouse_rilasciato(codice, shift, x, y);
  }
}

}  // namespace vardomix
