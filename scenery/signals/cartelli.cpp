#include "scenery/signals/cartelli.h"

namespace vardomix {

// Minimal body until lineside signals and signs is built, for each of these: the boards are
// not drawn yet.
void disegna_rallentamento_fine(int32_t, int32_t) {}
void disegna_rallentamento_inizio(int32_t, int32_t) {}
void disegna_rallentamento_avviso(int32_t, int32_t, int32_t) {}
void disegna_tavole_rallentamento(int32_t, int32_t, int32_t) {}
void disegna_indicatori_vmax(int32_t, int32_t, int32_t) {}
void disegna_cartello_cfs(int32_t, int32_t, int32_t) {}
void disegna_tabella_fermata(int32_t, int32_t, int32_t) {}
void disegna_cartello_indicatore(int32_t, const std::string&) {}
void disegna_abbassamento_archetti(int32_t, int32_t) {}
void disegna_segnale_protezione_pl_senza_barriere(int32_t, int32_t) {}
void disegna_segnale_attenzione_pl_senza_barriere(int32_t, int32_t) {}
void disegna_pl(int32_t, int32_t) {}
void disegna_cartello_giallo_pl(int32_t, int32_t) {}
void disegna_cartello_progressiva_pl(int32_t, int32_t) {}
void disegna_cartello_rs(int32_t, int32_t) {}
void disegna_cartello_tip(int32_t, int32_t) {}
void disegna_tavola(int32_t) {}
void disegna_cartello_tratto_neutro_sx(int32_t, int32_t, int32_t) {}
void disegna_cartello_tratto_neutro_dx(int32_t, int32_t, int32_t) {}
void disegna_cartello_tratto_neutro_b1(int32_t, int32_t) {}
void disegna_cartello_tratto_neutro_b4(int32_t, int32_t) {}
void disegna_tampone_sx(int32_t, int32_t) {}
void disegna_tampone_dx(int32_t, int32_t) {}
void disegna_tampone_b1(int32_t) {}
void disegna_tampone_b4(int32_t) {}

}  // namespace vardomix
