#include "vehicles/e646/banco_e646.h"

#include "frame/form2.h"
#include "frame/stato_frame.h"
#include "sound/stato_sound.h"
#include "supervision/stato_supervision.h"
#include "vehicles/ale642/stato_ale642.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e646/stato_e646.h"

namespace vardomix {

// Minimal bodies until the E.646's desk is built: no desk file is read and nothing is drawn;
// each painter only takes the value it would draw as drawn, so that the change tests of the
// frame and the sound update see the desk as up to date.

void e646_invalida_disegni_banco() {
  spia_serie_disegnata = spia_serie_parallelo_disegnata = spia_parallelo_disegnata = spia_super_parallelo_disegnata = -1;
  interruttore_compressori_disegnato = pulsante_c2_disegnato = -1;
  porte_chiuse_disegnato = -1;
  spia_rmx_generale_disegnata = spia_rmx_123_disegnata = spia_rmx_456_disegnata = spia_rmx_789_disegnata = -1;
  spia_rmx_101112_disegnata = spia_rele_differenziale_disegnata = spia_rele_max_rec_disegnata = -1;
  pulsante_apertura_porte_sx_disegnato = pulsante_chiusura_porte_sx_disegnato = -1;
  pulsante_apertura_porte_dx_disegnato = pulsante_chiusura_porte_dx_disegnato = -1;
  spie_indebolimento_disegnate = -1;
  posizione_invertitore_646_disegnata = 0;
}

void e646_disegna_elementi_vista() {}
void e646_disegna_manopola() { freno_a_mano_disegnato = freno_a_mano; }

}  // namespace vardomix
