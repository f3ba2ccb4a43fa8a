/*
 * Steps the air of three cylinders, each flow worked out from the gauge pressure at the start of
 * the step. The cylinders draw one after another on the same reservoir air, but
 * pressione_primo_alzamento is not recomputed between them.
 */
#include "vehicles/comune/cilindri_primo_alzamento.h"

#include "frame/aiuti_numerici.h"
#include "frame/stato_frame.h"
#include "vehicles/e444r/stato_e444r.h"  // the air quantities, kept with the other run globals there

namespace vardomix {

namespace {

// One small cylinder fed from the first-raising reservoir.
void cilindro(double& aria, double volume, bool riempie, double carica, double scarico, double perdita) {
  const double dt = passo_tempo;
  const double c = pressione_in_volume(aria, volume);
  if (riempie) {
    const double flusso = dt * (pressione_primo_alzamento - c) * carica;
    aria += flusso;
    // The reservoir loses exactly what the cylinder gains; with the cylinder at the higher
    // pressure flusso is negative and air goes back.
    aria_serbatoio_primo_alzamento -= flusso;
  } else {
    aria -= dt * c * scarico;
  }
  aria -= dt * c * perdita;
  // Air equal to volume means 0 bar, so a long step cannot leave a vacuum.
  aria = massimo(aria, volume);
}

}  // namespace

double pressione_in_volume(double aria, double volume) {
  // For example, 12 of air in a volume of 2 gives 12 / 2 - 1 = 5 bar.
  return volume > 0 ? massimo(0.0, aria / volume - 1) : 0;
}

void cilindri_primo_alzamento() {
  const bool comandi = circuiti_comando_alimentati == 1;
  cilindro(aria_cilindro_pantografo_1, volume_cilindro_pantografo_1, interruttore_t1 == 1 && comandi,
           coefficiente_carica_pantografo_1, coefficiente_scarico_pantografo_1, coefficiente_perdita_pantografo_1);
  cilindro(aria_cilindro_pantografo_2, volume_cilindro_pantografo_2, interruttore_t2 == 1 && comandi,
           coefficiente_carica_pantografo_2, coefficiente_scarico_pantografo_2, coefficiente_perdita_pantografo_2);
  cilindro(aria_cilindro_interruttore_rapido, volume_cilindro_interruttore_rapido,
           ir_comando_chiusura == 1 && ir_chiuso == 0, coefficiente_carica_interruttore_rapido,
           coefficiente_scarico_interruttore_rapido, coefficiente_perdita_interruttore_rapido);
}

}  // namespace vardomix
