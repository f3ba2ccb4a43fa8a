/*
 * Turns the switches and the control circuits into runs of the raise and lowering timers. Each
 * pantograph is first tested for a change of switch or circuits, then for a state that disagrees
 * with the command, which needs no change. The shared air limit and the line voltage come last,
 * once both have been stepped.
 */
#include "vehicles/comune/comando_pantografo.h"

#include "frame/form2.h"
#include "platform/timer.h"
#include "supervision/stato_supervision.h"
#include "vehicles/e444r/stato_e444r.h"  // the circuits and the air, kept with the other run globals there

namespace vardomix {

void comando_pantografo(int32_t interruttore, int32_t disegnato, int32_t alzato, int32_t& manovra,
                        ControlloTimer& alzata, ControlloTimer& discesa, bool ferma_l_altra) {
  const bool comandi = circuiti_comando_alimentati == 1;
  manovra = 0;
  // disegnato is not updated here, so the request repeats at each call while the difference lasts;
  // the Enabled tests keep a running timer from being set again.
  if (interruttore != disegnato || circuiti_comando_alimentati != circuiti_comando_alimentati_precedente) {
    if (interruttore == 1 && comandi) {
      // Reported even at 4 bar or less, when the timer is not started yet.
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

void comando_pantografi(bool ferma_l_altra) {
  comando_pantografo(interruttore_t1, interruttore_t1_disegnato, pantografo_1_alzato, manovra_pantografo_1,
                     Form2.Timer_pantografo1s, Form2.Timer_pantografo1g, ferma_l_altra);
  comando_pantografo(interruttore_t2, interruttore_t2_disegnato, pantografo_2_alzato, manovra_pantografo_2,
                     Form2.Timer_pantografo2s, Form2.Timer_pantografo2g, ferma_l_altra);
  // Between 1.5 and 4 bar a raised pantograph stays up, but no new raise starts.
  if (pressione_primo_alzamento < 1.5) {
    pantografo_1_alzato = 0;
    pantografo_2_alzato = 0;
  }
  if (pantografo_1_alzato == 0 && pantografo_2_alzato == 0) tensione_linea = 0;
}

}  // namespace vardomix
