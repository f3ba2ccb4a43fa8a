/*
 * Moves air between reservoirs, pipes and cylinders, one time step at a time. The amounts of air
 * are the state that gets added to and drawn from; pressures are derived from them, so flows
 * within a step largely work with the pressure found before it. The main compressors fill the main
 * reservoirs, which feed the main pipe and the consumers and hold up the first-raising reservoir;
 * that one supplies the pantograph and breaker cylinders. The two brake volumes change through
 * their own calls, which renew the pressure at once.
 */
#include "vehicles/taf/compressori_taf.h"

#include <cmath>

#include "frame/aiuti_numerici.h"
#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "scenario/stato_scenario.h"
#include "sound/stato_sound.h"
#include "vehicles/comune/flussi_aria.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/taf/stato_taf.h"

namespace vardomix {

namespace {

// Air is counted in volumes at atmospheric pressure, so the gauge pressure is the ratio less 1: 8
// volumes of air in 1 of space give 7 bar, and a ratio of 1 or less gives 0. The volume must not
// be 0.
double pressione_di(double aria, double volume) { return massimo(0.0, aria / volume - 1); }

void preleva_serbatoi(double q) { aria_serbatoi_principali -= q; }

// A cylinder filled from the first-raising reservoir while commanded, vented otherwise, always
// leaking; its air never below its volume.
void cilindro(bool riempi, double& aria, double volume, double carica, double scarico, double perdita) {
  const double dt = passo_tempo;
  const double c = pressione_di(aria, volume);
  if (riempi) {
    // The flow turns negative when the cylinder's pressure exceeds the reservoir's, and air then
    // goes back; using the same q on both sides keeps their sum unchanged.
    const double q = dt * (pressione_primo_alzamento - c) * carica;
    aria += q;
    aria_serbatoio_primo_alzamento -= q;
  } else {
    aria -= dt * c * scarico;
  }
  aria -= dt * c * perdita;
  aria = massimo(aria, volume);
}

}  // namespace

void taf_aria_volume_a(double aria) {
  aria_condotta += aria;
  pressione_condotta = pressione_di(aria_condotta, volume_condotta);
}

void taf_aria_volume_b(double aria) {
  aria_volume_b += aria;
  pressione_volume_b = pressione_di(aria_volume_b, capacita_volume_b);
}

void taf_compressore() {
  const double dt = passo_tempo;
  const double p = pressione_serbatoi_principali;
  // From 8 to 9 bar neither limit applies, and while the desk is ready the compressors keep their
  // state.
  if (p < 8 && stato_banco == 4) {
    compressore_in_moto = 1;
    if (carica_con_due_compressori == 1) compressore_2_in_moto = 1;
  }
  if (p > 9) carica_con_due_compressori = 0;
  if (p > 9 || stato_banco < 4) compressore_in_moto = compressore_2_in_moto = 0;
  // This comes after the governor so that the switch overrides it: both compressors run on even
  // above 9 bar.
  if (interruttore_cd == 1 && stato_banco == 4) compressore_in_moto = compressore_2_in_moto = 1;
  // Delivery per compressor falls as the pressure rises: 50 / (p + 50) is 1 at 0 bar and about
  // 0.86 at 8.
  const double mandata = portata_compressore * 0.5 * dt * 50 / (p + 50);
  if (compressore_in_moto == 1) aria_serbatoi_principali += mandata;
  if (compressore_2_in_moto == 1) aria_serbatoi_principali += mandata;

  // The reducer feeds the main pipe towards 7 bar, or towards the reservoirs' own pressure
  // below that: at most what closes the gap, and never more than evens the two volumes out, so
  // that one long frame (a stall of the machine) lands where the short ones would have.
  const double vs = volume_serbatoi_principali, vp = volume_condotta_principale;
  double flusso = minimo(0.2 * dt, 1.0) * (minimo(p, 7.0) - pressione_condotta_principale) * vp;
  flusso = fino_alla_pari(flusso, p, vs, pressione_condotta_principale, vp);
  if (flusso > 0) {
    preleva_serbatoi(flusso);
    aria_condotta_principale += flusso;
  }
  if (pressione_condotta_principale > 0) {
    // The train's leaks empty the pipe down to the open air, not below it.
    const double consumo = lunghezza_treno * dt * consumo_condotta_principale;
    aria_condotta_principale = perdita_fino_all_aperto(aria_condotta_principale, consumo, vp);
  }

  if (pulsante_tromba != 0 && circuiti_comando_alimentati == 1) preleva_serbatoi(5 * dt);
  if (pulsante_fischio != 0) preleva_serbatoi(5 * dt);
  if (assi_slittanti[0] == 1 || (sabbiere != 0 && circuiti_comando_alimentati == 1)) preleva_serbatoi(5 * dt);

  // p is still the pressure from the start of the step, so a valve that has blown down to 9.19
  // shuts on the next step, when p is seen below 9.2.
  if (valvola_sicurezza_aperta == 0 && p > 9.6) valvola_sicurezza_aperta = 1;
  else if (valvola_sicurezza_aperta == 1 && p < 9.2) valvola_sicurezza_aperta = 0;
  if (valvola_sicurezza_aperta == 1) {
    // However long the frame, the valve blows off to just under its closing pressure, where it
    // shuts, and no further.
    preleva_serbatoi(minimo(((p - 9.2) * 100 + portata_compressore * 0.5) * dt,
                            massimo(0.0, aria_serbatoi_principali - (9.19 + 1) * vs)));
    errori_conduzione += dt;
  }

  aria_serbatoi_principali = massimo(0.0, aria_serbatoi_principali);
  aria_condotta_principale = massimo(0.0, aria_condotta_principale);
  pressione_condotta_principale = pressione_di(aria_condotta_principale, volume_condotta_principale);
  pressione_serbatoi_principali = pressione_di(aria_serbatoi_principali, volume_serbatoi_principali);

  const double q = pressione_serbatoi_principali;
  if (sospensioni_alimentate == 0 && q > 5.7) sospensioni_alimentate = 1;
  else if (sospensioni_alimentate == 1 && q < 5.3) sospensioni_alimentate = 0;
}

void taf_compressore_primo_alzamento() {
  const double dt = passo_tempo;
  const bool alimentati = circuiti_comando_alimentati == 1;
  stato_compressore_primo_alzamento = 0;
  if (tempo_compressore_primo_alzamento > 0) {
    stato_compressore_primo_alzamento = 1;
    if (buffer_compressore_pa)
      buffer_compressore_pa->SetFrequency(
          CLng(frequenza_compressore_pa + (tensione_batterie_servizi - 24) * 350 - pressione_primo_alzamento * 200));
    // Delivery drops with back pressure and grows with voltage: at 22 V it is about 1.15 per
    // second at 0 bar and 0.24 at 5 bar, and 27 V adds a third.
    aria_serbatoio_primo_alzamento +=
        dt * 1.5 / (pressione_primo_alzamento + 1.3) * ((tensione_batterie - 22) / 15 + 1);
  }
  pressione_primo_alzamento = pressione_di(aria_serbatoio_primo_alzamento, volume_serbatoio_primo_alzamento);
  // The main reservoirs lift this one at once to their own pressure, at most 6 bar.
  // pressione_primo_alzamento is not renewed here, so the leak, the cylinders and the cut-out
  // below still use the lower value.
  if (pressione_primo_alzamento < pressione_serbatoi_principali && pressione_primo_alzamento < 6)
    aria_serbatoio_primo_alzamento = (minimo(6.0, pressione_serbatoi_principali) + 1) * volume_serbatoio_primo_alzamento;
  aria_serbatoio_primo_alzamento -= dt * pressione_primo_alzamento * 0.002;
  aria_serbatoio_primo_alzamento = massimo(aria_serbatoio_primo_alzamento, volume_serbatoio_primo_alzamento);

  cilindro(interruttore_t1 == 1 && alimentati, aria_cilindro_pantografo_1, volume_cilindro_pantografo_1,
           coefficiente_carica_pantografo_1, coefficiente_scarico_pantografo_1, coefficiente_perdita_pantografo_1);
  cilindro(ir_comando_chiusura == 1 && ir_chiuso == 0 && alimentati, aria_cilindro_interruttore_rapido,
           volume_cilindro_interruttore_rapido, coefficiente_carica_interruttore_rapido,
           coefficiente_scarico_interruttore_rapido, coefficiente_perdita_interruttore_rapido);

  // During the start-up sequence the request becomes a wait of 20 and is cleared here, so the
  // direct start below does not see it.
  if (sequenza_accensione == 1 && interruttore_primo_alzamento == 1) {
    attesa_sequenza_accensione = 20;
    interruttore_primo_alzamento = 0;
  }
  if (chiave_banco == 1 && alimentati && !(tempo_compressore_primo_alzamento > 0) && interruttore_primo_alzamento == 1) {
    tempo_compressore_primo_alzamento = 240;
    interruttore_primo_alzamento = 0;
  }
  if (tempo_compressore_primo_alzamento > 0) tempo_compressore_primo_alzamento -= dt;
  // Passing 5.5 bar or losing the circuits ends the run early and drops a pending request, which
  // could otherwise start another 240 s.
  if (pressione_primo_alzamento > 5.5 || !alimentati) {
    tempo_compressore_primo_alzamento = 0;
    interruttore_primo_alzamento = 0;
  }
  if (pressione_primo_alzamento == 0 && pressione_primo_alzamento_disegnata != 0) pressione_primo_alzamento_disegnata = 1;
}

}  // namespace vardomix
