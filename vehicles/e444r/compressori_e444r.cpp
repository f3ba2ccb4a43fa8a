/*
 * Advances the locomotive's two air systems by one frame step. Each volume is held as an amount of
 * air that feeds, leaks and users change, and the pressures are then worked out again from those
 * amounts. Decisions in the main-reservoir step therefore rest on the pressures left by the
 * previous step. The first-raising reservoir can be topped up from the main reservoirs, whose
 * pressure e444r_compressore sets.
 */
#include "vehicles/e444r/compressori_e444r.h"

#include "frame/aiuti_numerici.h"
#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "scenario/controlli_configurazione.h"
#include "sound/stato_sound.h"
#include "vehicles/comune/cilindri_primo_alzamento.h"
#include "vehicles/comune/flussi_aria.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e444r/suoni_e444r.h"
#include "vehicles/e444r/volumi_aria_e444r.h"

namespace vardomix {

void e444r_compressore() {
  const double dt = passo_tempo;
  const double p = pressione_serbatoi_principali;

  // Governor.
  if (p < 8.4 && stato_banco == 4) compressore_in_moto = 1;
  // Between 8.4 and 9.5 neither test fires and the compressor keeps its last state, so it does not
  // switch back and forth around one pressure. The next test comes after this one so that
  // interruttore_cd can keep it running above 9.5.
  if (p > 9.5 || stato_banco < 4) compressore_in_moto = 0;
  if (interruttore_cd == 1 && stato_banco == 4) compressore_in_moto = 1;
  compressore_2_in_moto = compressore_in_moto;
  // Delivery falls as the pressure rises: with portata_compressore at 42 it is 42 per unit of dt
  // at zero pressure and about 35 at 9.5 (42 * 50 / 59.5).
  if (compressore_in_moto == 1) aria_serbatoi_principali += dt * portata_compressore * 50 / (p + 50);

  // Main-reservoir pipe along the train, or fed from the train side of the brake pipe. Each feed
  // stops where it closes its gap or evens the two volumes out, so that one long frame (a stall
  // of the machine) lands where the short ones would have.
  const double pcp = pressione_condotta_principale;
  const double vs = volume_serbatoi_principali, vp = volume_condotta_principale;
  if (Check_condotta_principale.Value() == vbChecked) {
    const double flusso = fino_alla_pari((minimo(7.0, p) - pcp) * quota_del_passo(0.2) * vp, p, vs, pcp, vp);
    // A negative result is dropped, so this branch never returns air from the pipe to the
    // reservoirs.
    if (flusso > 0) {
      aria_serbatoi_principali -= flusso;
      aria_condotta_principale += flusso;
    }
  } else {
    const double flusso = fino_alla_pari((pressione_volume_b - pcp) * dt * 1000, pressione_volume_b, capacita_volume_b, pcp, vp);
    if (flusso > 0) {
      if (pcp + 0.5 < p) {
        const double q = fino_alla_pari(12 * dt, p, vs, pcp, vp, 0.5);
        aria_serbatoi_principali -= q;
        aria_condotta_principale += q;
      }
      aria_condotta_principale += flusso;
      e444r_aria_volume_b(-flusso);
    }
  }
  if (pcp > 0)
    aria_condotta_principale = perdita_fino_all_aperto(aria_condotta_principale, lunghezza_treno * dt * perdita_condotta_principale, vp);

  // Air users.
  if (pulsante_tromba > 0 && circuiti_comando_alimentati == 1) aria_serbatoi_principali -= 5 * dt;
  if (pulsante_fischio > 0) aria_serbatoi_principali -= 5 * dt;
  if ((sabbiere > 0 && circuiti_comando_alimentati == 1) || suono_sabbiere_attivo == 1) aria_serbatoi_principali -= 5 * dt;
  // A step up in notch costs a fixed amount, unlike the uses above, which scale with dt.
  if (tacca > tacca_precedente) aria_serbatoi_principali -= 2;
  if (indebolimento_campo != indebolimento_campo_disegnato && circuiti_comando_alimentati == 1)
    aria_serbatoi_principali -= 1;

  // Safety valve.
  if (p > 10.2) valvola_sicurezza_aperta = 1;
  // Between 9.8 and 10.2 the valve keeps its state.
  if (p < 9.8) valvola_sicurezza_aperta = 0;
  if (valvola_sicurezza_aperta == 1) {
    // However long the frame, the valve blows off to just under its closing pressure, where it
    // shuts, and no further.
    aria_serbatoi_principali -= minimo(((p - 9.8) * 100 + 0.5 * portata_compressore) * dt,
                                       massimo(0.0, aria_serbatoi_principali - (9.79 + 1) * vs));
    errori_conduzione += dt;
  }

  // The users above subtract without checking what is left, so the amounts are floored at zero
  // before the pressures are derived.
  aria_serbatoi_principali = massimo(0.0, aria_serbatoi_principali);
  aria_condotta_principale = massimo(0.0, aria_condotta_principale);
  pressione_condotta_principale = pressione_in_volume(aria_condotta_principale, volume_condotta_principale);
  pressione_serbatoi_principali = pressione_in_volume(aria_serbatoi_principali, volume_serbatoi_principali);
}

void e444r_compressore_primo_alzamento() {
  const double dt = passo_tempo;
  const double volume = volume_serbatoio_primo_alzamento;
  stato_compressore_primo_alzamento = 0;
  if (interruttore_primo_alzamento == 1 && tensione_batterie_servizi > 10) {
    stato_compressore_primo_alzamento = 1;
    e444r_frequenza_compressore_pa(
        CLng(frequenza_compressore_pa + (tensione_batterie_servizi - 24) * 350 - 200 * pressione_primo_alzamento));
    aria_serbatoio_primo_alzamento +=
        dt * 1.5 / (pressione_primo_alzamento + 1.3) * ((tensione_batterie - 22) / 15 + 1);
  }
  pressione_primo_alzamento = pressione_in_volume(aria_serbatoio_primo_alzamento, volume);

  // Topped up from the main reservoirs; the pressure follows in the next frame.
  if (pressione_primo_alzamento < pressione_serbatoi_principali && pressione_primo_alzamento < 6)
    aria_serbatoio_primo_alzamento = (minimo(6.0, pressione_serbatoi_principali) + 1) * volume;

  aria_serbatoio_primo_alzamento -= dt * pressione_primo_alzamento * 0.002;
  // Air equal to the volume means zero pressure, so the leak cannot pull the reservoir below that.
  aria_serbatoio_primo_alzamento = massimo(aria_serbatoio_primo_alzamento, volume);

  cilindri_primo_alzamento();

  if (pressione_primo_alzamento > 6.5) {
    errori_conduzione += 0.25;
    if (interruttore_primo_alzamento == 1) stato_compressore_primo_alzamento = 2;
    // 7.45 * volume is a pressure of 6.45, just under the 6.5 limit, so the test does not fire
    // again until more air has been pumped in.
    aria_serbatoio_primo_alzamento = 7.45 * volume;
  }
  if (pressione_primo_alzamento == 0 && pressione_primo_alzamento_disegnata != 0) pressione_primo_alzamento_disegnata = 1;
}

}  // namespace vardomix
