/*
 * Reads and sets the panel's shown state directly on its picture box, keeping no copy.
 */
#include "vehicles/e444r/pannello_e444r.h"

#include "frame/form1.h"
#include "vehicles/e444r/stato_e444r.h"

namespace vardomix {

bool e444r_pannello_visibile() { return Form1.Picture_comandi.Visible(); }

void e444r_pannello_visibile(bool visibile) { Form1.Picture_comandi.Visible(visibile); }

}  // namespace vardomix
