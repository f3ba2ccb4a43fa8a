/*
 * Works out, frame by frame, how much tractive effort the rail can carry, cuts forza_trazione to
 * suit and lets axles slip at random. The limit comes first because the cap, the slip draws and
 * the timers all compare the net effort with it. A slip is a remaining time in durate_slittamento;
 * the axle loop turns it into the flag that assi_che_slittano adds up. A slip drawn in one frame
 * therefore costs effort from the next.
 */
#include "vehicles/e444r/aderenza_e444r.h"

#include <cmath>

#include "frame/messaggi.h"
#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "supervision/stato_supervision.h"
#include "vehicles/e444r/aiuti_e444r.h"
#include "vehicles/e444r/stato_e444r.h"

namespace vardomix {

namespace {

int32_t assi_che_slittano() {
  return assi_slittanti[1] + assi_slittanti[2] + assi_slittanti[3] + assi_slittanti[4];
}

bool in_zona_scambi() {
  for (const auto& z : zone_scambi) {
    if (z.inizio == 0) continue;  // free record
    // The zone reaches 20 beyond its end: one from 1000 to 1100 counts for positions above 1000
    // and below 1120.
    if (posizione_treno > z.inizio && posizione_treno - 20 < z.fine) return true;
  }
  return false;
}

void azzera_asse(size_t i) {
  assi_slittanti[i] = 0;
  assi_antislittante[i] = 0;
  durate_slittamento[i] = 0;
  tempi_slittamento_continuo[i] = 0;
}

}  // namespace

void e444r_aderenza() {
  const double dt = passo_tempo;
  // Taken before the axle loop, which can clear these flags, so that the limit and the timer in
  // step 6 see the same state.
  const bool antislittante_in_entrata =
      assi_antislittante[1] + assi_antislittante[2] + assi_antislittante[3] + assi_antislittante[4] > 0;

  // 1. Bonus after strong braking.
  if (forza_frenante_locomotiva > 25000) tempo_aderenza_aggiuntiva = 10;
  if (tempo_aderenza_aggiuntiva > 0) {
    aderenza_aggiuntiva = 45000;
    tempo_aderenza_aggiuntiva -= dt;
  } else {
    aderenza_aggiuntiva = 0;
  }

  // 2. Limit.
  const double c = aderenza_tratto(posizione_treno_intera / 50.0);
  if ((antislittante_in_entrata || sabbiere > 0) && riserva_sabbia > 0) {
    // Sand raises the rail's share by a quarter but not the bonus: at 100 percent the limit is
    // 300000, or 345000 with the bonus.
    limite_aderenza = aderenza_aggiuntiva + c * 240000 / 100 * 1.25;
    riserva_sabbia -= dt;
    if (in_zona_scambi()) punti_penalita += 5 * dt;  // sand in the turnouts
  } else {
    limite_aderenza = c * 240000 / 100 + aderenza_aggiuntiva;
  }
  if (motori_esclusi == 1) limite_aderenza *= 3.0 / 4.0;
  const double a = limite_aderenza;

  // 3. Cap on the effort.
  double n = std::abs(forza_trazione) - forza_frenante_locomotiva;
  if (n > 1.3 * a) {
    // The braking force is added back because n is net of it: with a = 240000 and 10000 of braking
    // the effort stops at 322000, leaving n at 312000.
    forza_trazione = segno(forza_trazione) * std::abs(1.3 * a + forza_frenante_locomotiva);
    n = std::abs(forza_trazione) - forza_frenante_locomotiva;
  }

  // 4. Axles.
  for (size_t i = 1; i <= 4; ++i) {
    if (motori_esclusi == 1 && i == 2) {
      azzera_asse(i);
      assi_esclusi[i] = 1;
      continue;
    }
    if (durate_slittamento[i] > 0) {
      assi_slittanti[i] = 1;
      // A slip runs out only while the axle's anti-slip acts; otherwise the continuous time grows
      // until it passes 15 and ends the run.
      if (assi_antislittante[i] != 0) {
        if (n < 0.7 * a) durate_slittamento[i] -= 2 * dt;
        else if (n < a) durate_slittamento[i] -= dt;
        else if (prova_antislittante_attiva != 0) durate_slittamento[i] -= 1.5 * dt;
      }
      tempi_slittamento_continuo[i] += dt;
    } else {
      assi_slittanti[i] = 0;
      tempi_slittamento_continuo[i] = 0;
      // The cycle counter opens these draws for one frame about once per second, so their odds
      // hardly depend on the frame rate.
      if ((assi_che_slittano() < 3 || prova_antislittante_attiva == 0) && ciclo_estrazioni_slittamento > 1) {
        const bool anteriore = i <= 2;
        if (tempo_vicino_limite_aderenza > 20 && assi_antislittante[i] == 0 && n > a - 40000 &&
            Rnd() < (anteriore ? 0.16 : 0.045))
          durate_slittamento[i] = 2 + 5 * Rnd();
        if (n > a && assi_antislittante[i] == 0 && Rnd() < (anteriore ? 0.4 : 0.2))
          durate_slittamento[i] = 5 + 4 * Rnd();
      }
    }
    if (tempi_slittamento_continuo[i] > 15) {
      e444r.motivo_fine_corsa = 60;
      termina_corsa_con_domanda(testi(60));
      return;
    }
  }

  // 5. A random axle may start slipping well above the limit, every frame.
  const int32_t k = 1 + static_cast<int32_t>(Int(Rnd() * 4));
  // Rnd() = 0.6 gives Int(2.4) = 2, hence axle 3.
  e444r.asse_corrente = k;
  const size_t ik = static_cast<size_t>(k);
  if (!(motori_esclusi == 1 && k == 2) && n > 1.2 * a && assi_antislittante[ik] == 0 && durate_slittamento[ik] <= 0 &&
      assi_che_slittano() < 3 && Rnd() < 0.1)
    durate_slittamento[ik] = 5 + 4 * Rnd();

  // 6. Timers.
  if (tempo_vicino_limite_aderenza > 25) tempo_vicino_limite_aderenza -= 25;
  ciclo_estrazioni_slittamento = dt + (ciclo_estrazioni_slittamento > 1 ? ciclo_estrazioni_slittamento - 1
                                                                        : ciclo_estrazioni_slittamento);
  if (n > a - 40000 || antislittante_in_entrata) tempo_vicino_limite_aderenza += dt;

  // 7. Effort lost on the slipping axles.
  const int32_t s = assi_che_slittano();
  // Two slipping axles turn 200000 into 140000. The cut would compound if the effort were not set
  // afresh before each call.
  forza_trazione -= forza_trazione * 0.15 * s;
  errori_conduzione += s * dt;
}

}  // namespace vardomix
