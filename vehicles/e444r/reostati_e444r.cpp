/*
 * Integrates the temperature of the four rheostat groups from cooling and motor current, then
 * charges errors or ends the run when they overheat. The blower state is chosen last, so cooling
 * works with the state left by the previous frame. Switches, speed, wheel slip and the hottest
 * group decide that state.
 */
#include "vehicles/e444r/reostati_e444r.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "frame/messaggi.h"
#include "frame/stato_frame.h"
#include "platform/orologio.h"
#include "supervision/stato_supervision.h"
#include "vehicles/e444r/aiuti_e444r.h"
#include "vehicles/e444r/stato_e444r.h"

namespace vardomix {

namespace {

// Slot 0 is null, so groups are indexed from 1 to 4 like the coefficient tables.
std::array<double*, 5> gruppi() {
  return {nullptr, &temperatura_reostato_1, &temperatura_reostato_2, &temperatura_reostato_3, &temperatura_reostato_4};
}

double r(int n) { return resistenze_reostato[static_cast<size_t>(n)]; }

// Whether group g is in the circuit at notch n, and the resistance step it contributes.
bool gruppo_inserito(int g, int32_t n) {
  // Example: notch 50 heats groups 2, 3 and 4, notch 45 none.
  switch (g) {
    case 4: return n < 45 || (n >= 46 && n <= 69);
    case 3: return n < 22 || (n >= 46 && n <= 60);
    case 2: return n < 12 || (n >= 46 && n <= 55);
    default: return n < 3;
  }
}

double salto_resistenza(int g) {
  switch (g) {
    case 4: return r(44) - r(45);
    case 3: return r(21) - r(22);
    case 2: return r(11) - r(12);
    default: return r(2) - r(3);
  }
}

}  // namespace

void e444r_temperature_reostato() {
  const auto t = gruppi();
  const double dt = passo_tempo;
  const double fattore_ventilazione = stato_ventilatori_reostato == 1 ? 1 : 0.5;
  const double i2 = corrente_motori * corrente_motori;
  for (int g = 1; g <= 4; ++g) {
    double& temperatura = *t[static_cast<size_t>(g)];
    temperatura -= (temperatura - 20) * dt * coefficiente_raffreddamento_reostato[static_cast<size_t>(g)] *
                   fattore_ventilazione;
  }
  for (int g = 1; g <= 4; ++g) {
    if (!gruppo_inserito(g, tacca)) continue;
    double& temperatura = *t[static_cast<size_t>(g)];
    const double capacita = capacita_termica_reostato[static_cast<size_t>(g)];
    // A group without a positive heat capacity is skipped, since the capacity is a divisor below.
    if (!(capacita > 0)) continue;
    temperatura += i2 * salto_resistenza(g) * (1 + (temperatura - 20) * coefficiente_termico_reostato) * dt / 4186 /
                   0.12 / capacita;
  }

  double piu_calda = 0;
  for (int g = 1; g <= 4; ++g) piu_calda = std::max(piu_calda, *t[static_cast<size_t>(g)]);
  if (piu_calda > 800) {
    e444r.motivo_fine_corsa = 82;
    termina_corsa_con_domanda(testi(82));
    return;
  }
  for (int g = 1; g <= 4; ++g) {
    const double temperatura = *t[static_cast<size_t>(g)];
    // Above 550 degrees a group costs one error per second, between 450 and 550 half of one.
    if (temperatura > 550) errori_conduzione += dt;
    else if (temperatura > 450) errori_conduzione += dt / 2;
  }

  // Blowers.
  int32_t s = piu_calda > 130 ? 1 : 0;
  if (piu_calda > 650) {
    // State 2 cools at half rate, just as 0 does; only state 1 gives full ventilation.
    stato_ventilatori_reostato = 2;
    return;
  }
  const double adesso = Timer();
  if (std::abs(velocita_treno) < 70 / 3.6 && tacca > 0) {
    s = 1;
    // The time recorded here keeps the blowers requested for 40 s after the condition ends, while
    // stato_banco is 4.
    ora_richiesta_ventilazione = adesso;
  }
  if (assi_antislittante[1] + assi_antislittante[2] + assi_antislittante[3] + assi_antislittante[4] > 0) {
    s = 1;
    ora_richiesta_ventilazione = adesso;
  }
  if (stato_banco == 4) {
    if (interruttore_vr == 1) s = 1;
    if (secondi_trascorsi_da(ora_richiesta_ventilazione) < 40) s = 1;
  }
  if (interruttore_vr == 1 && interruttore_vr != interruttore_vr_disegnato) ora_richiesta_ventilazione = adesso;
  if (s == 1 && stato_banco != 4) s = 2;
  // Comes last because missing supply overrides every request above.
  if (tensione_linea < 1200 && interruttore_t1 == 0 && interruttore_t2 == 0) s = 0;
  stato_ventilatori_reostato = s;
}

}  // namespace vardomix
