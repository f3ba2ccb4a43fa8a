// The E.646 desk elements that lie in the view's opening, painted into the view every frame
// over the desk overlay (the scene is drawn anew in each frame and would wipe them).
#include "frame/form1.h"
#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "scenario/stato_scenario.h"
#include "sound/stato_sound.h"
#include "supervision/stato_supervision.h"
#include "vehicles/e444r/spie_aiuti_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e646/banco_e646.h"
#include "vehicles/e646/stato_e646.h"

namespace vardomix {

namespace {

// Turns desk coordinates into view coordinates: with the opening at x 200, a lamp at desk x 300 is
// painted at 100 in Picture2.
void in_vista(int slot, const POINTAPI& p) {
  e444r_copia_sprite(Form1.Picture2, slot, p.x - posizione_finestra_esterna, p.y + scostamento_vista);
}

}  // namespace

bool e646_fase_75_accesa(double ora) {
  if (scenario.condizioni_iniziali.spia_75_lampeggiante == 0) return true;
  // Counts tenths of a second in a cycle of 14: lit for 0 to 7, dark for 8 to 13. At 10.0 s the
  // count 100 leaves 2, lit; at 10.6 s it leaves 8, dark.
  return Mod(Int(ora * 10), 14) <= 7;
}

void e646_disegna_elementi_vista() {
  in_vista(pulsante_apertura_porte_sx != 0 ? 96 : 97, posizione_pulsante_apertura_porte_sx);
  in_vista(pulsante_chiusura_porte_sx != 0 ? 98 : 99, posizione_pulsante_chiusura_porte_sx);
  in_vista(pulsante_apertura_porte_dx != 0 ? 100 : 101, posizione_pulsante_apertura_porte_dx);
  in_vista(pulsante_chiusura_porte_dx != 0 ? 102 : 103, posizione_pulsante_chiusura_porte_dx);
  // The code lamps have no dark picture here: an unlit one is simply not painted, and the freshly
  // drawn scene shows in its place.
  if (codice_rs == 0) in_vista(117, posizione_rs_spia_ac);
  if (codice_rs == 120) in_vista(121, posizione_rs_spia_120);
  if (codice_rs == 180) in_vista(123, posizione_rs_spia_180);
  if (codice_rs == 270) in_vista(125, posizione_rs_spia_270);
  if (codice_rs == 75 && e646_fase_75_accesa(Timer())) in_vista(119, posizione_rs_spia_75);
  const int32_t modo = scenario.condizioni_iniziali.stato_rs;
  in_vista(modo == 0 ? 105 : modo == 1 ? 104 : 106, posizione_rs_chiave);
  // This lamp and the next light at exactly 1, whereas the ones after them light at any non-zero
  // value.
  in_vista(rs_spia_ripetizione_accesa == 1 ? 113 : 114, posizione_rs_spia_ripetizione_accesa);
  in_vista(rs_spia_supero_rosso == 1 ? 115 : 116, posizione_rs_spia_supero_rosso);
  in_vista(rs_spia_riconoscimento != 0 ? 107 : 108, posizione_rs_riconoscimento);
  in_vista(rs_spia_prericonoscimento != 0 ? 109 : 110, posizione_rs_prericonoscimento);
  in_vista(rs_spia_riarmo_freno != 0 ? 111 : 112, posizione_rs_riarmo_freno);
  // The values come from e646_combinatore, and both lamps can be lit during a grouping change.
  in_vista(spia_serie != 0 ? 72 : 73, posizione_spia_serie);
  in_vista(spia_serie_parallelo != 0 ? 74 : 75, posizione_spia_serie_parallelo);
}

}  // namespace vardomix
