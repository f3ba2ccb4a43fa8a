#include "vehicles/comune/comando_pantografo.h"

#include "platform/timer.h"
#include "vehicles/e444r/stato_e444r.h"  // the circuits and the air, kept with the other run globals there

namespace vardomix {

void comando_pantografo(int32_t interruttore, int32_t disegnato, int32_t alzato, int32_t& manovra,
                        ControlloTimer& alzata, ControlloTimer& discesa, bool ferma_l_altra) {
  const bool comandi = circuiti_comando_alimentati == 1;
  manovra = 0;
  if (interruttore != disegnato || circuiti_comando_alimentati != circuiti_comando_alimentati_precedente) {
    if (interruttore == 1 && comandi) {
      manovra = 1;
      if (pressione_primo_alzamento > 4 && !alzata.Enabled()) {
        discesa.Enabled(false);
        alzata.Interval(4000);
        alzata.Enabled(true);
      }
    } else if ((interruttore == 0 && comandi) || (!comandi && circuiti_comando_alimentati_precedente == 1)) {
      manovra = 2;
      if (!discesa.Enabled()) {
        alzata.Enabled(false);
        discesa.Interval(1000);
        discesa.Enabled(true);
      }
    }
  }
  // The raise starts by itself once the air has come back.
  if (interruttore == 1 && comandi && pressione_primo_alzamento > 4 && alzato == 0 && !alzata.Enabled()) {
    if (ferma_l_altra) discesa.Enabled(false);
    alzata.Interval(4000);
    alzata.Enabled(true);
  }
  if (alzato == 1 && (interruttore == 0 || !comandi) && !discesa.Enabled()) {
    if (ferma_l_altra) alzata.Enabled(false);
    discesa.Interval(1000);
    discesa.Enabled(true);
  }
}

}  // namespace vardomix
