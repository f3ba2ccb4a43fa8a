#include "scenery/signals/cartelli.h"

namespace vardomix {

// Minimal body until lineside signals and signs is built, for each of these: the boards are
// not drawn yet.
void disegna_cartello_cfs(int32_t, int32_t, int32_t) {}
void disegna_tabella_fermata(int32_t, int32_t, int32_t) {}
void disegna_cartello_indicatore(int32_t, const std::string&) {}
void disegna_cartello_tip(int32_t, int32_t) {}

}  // namespace vardomix
