#include "scenery/signals/cartelli.h"

namespace vardomix {

// Minimal body until lineside signals and signs is built, for each of these: the boards are
// not drawn yet.
void disegna_cartello_cfs(int32_t, int32_t, int32_t) {}
void disegna_tabella_fermata(int32_t, int32_t, int32_t) {}
void disegna_cartello_indicatore(int32_t, const std::string&) {}
void disegna_abbassamento_archetti(int32_t, int32_t) {}
void disegna_pl(int32_t, int32_t) {}
void disegna_cartello_giallo_pl(int32_t, int32_t) {}
void disegna_cartello_progressiva_pl(int32_t, int32_t) {}
void disegna_cartello_tip(int32_t, int32_t) {}
void disegna_tavola(int32_t) {}
void disegna_tavola_striscia_gialla() {}
void disegna_cartello_tratto_neutro_sx(int32_t, int32_t, int32_t) {}
void disegna_cartello_tratto_neutro_dx(int32_t, int32_t, int32_t) {}
void disegna_cartello_tratto_neutro_b1(int32_t, int32_t) {}
void disegna_cartello_tratto_neutro_b4(int32_t, int32_t) {}
void disegna_tampone_sx(int32_t, int32_t) {}
void disegna_tampone_dx(int32_t, int32_t) {}
void disegna_tampone_b1(int32_t) {}
void disegna_tampone_b4(int32_t) {}

}  // namespace vardomix
