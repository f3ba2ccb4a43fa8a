/*
 * Advances the train's air brake by one time step, from the brake valve's pressure to braking
 * forces, cylinder pressures and gauge values. The valve sets a target for the equalising
 * reservoir, which the pipe and volume b follow unless the cab signal is venting them. Their drop
 * below the control reservoir then gives the braking demand q, from which train force and cylinder
 * pressures are derived. The state lives in globals and in stato_ale642, and the numbered sections
 * rely on their order. The control reservoir is updated last, so the drop is measured against its
 * value from the previous step.
 */
#include "vehicles/ale642/freno_ale642.h"

#include <cmath>

#include "frame/aiuti_numerici.h"
#include "frame/stato_frame.h"
#include "platform/orologio.h"
#include "scenario/controlli_configurazione.h"
#include "scenario/stato_scenario.h"
#include "sound/stato_sound.h"
#include "supervision/stato_supervision.h"
#include "vehicles/ale642/servizi_ale642.h"
#include "vehicles/ale642/stato_ale642.h"
#include "vehicles/comune/flussi_aria.h"
#include "vehicles/comune/freno_moderabile.h"
#include "vehicles/e444r/aiuti_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/taf/stato_taf.h"
#include "vehicles/taf/freno_taf.h"

namespace vardomix {

namespace {

// Clamps x to the range from -a to a; a must not be negative.
double limitato(double x, double a) { return massimo(-a, minimo(a, x)); }

// Air is counted as volume times absolute pressure, hence the -1 to get back to a gauge reading.
// With a volume of 500 and 4500 of air the gauge shows 8; taking 50 leaves 4450 / 500 - 1 = 7.9. A
// negative amount puts air back.
void preleva_serbatoi(double aria) {
  aria_serbatoi_principali -= aria;
  pressione_serbatoi_principali = massimo(0.0, aria_serbatoi_principali / volume_serbatoi_principali - 1);
}
// Same bookkeeping for the main-reservoir pipe, which pays for the cylinder fill in section 11.
void preleva_condotta_principale(double aria) {
  aria_condotta_principale -= aria;
  pressione_condotta_principale = massimo(0.0, aria_condotta_principale / volume_condotta_principale - 1);
}
// Applies both changes of one step together, the pipe's first and volume b's second. Positive
// amounts fill, negative ones vent.
void aria_coppia(double s_c, double s_v) {
  ale642_aria_volume_a(s_c);
  ale642_aria_volume_b(s_v);
}

}  // namespace

// The names declared as references (B, K, p1, p2, pm2, g) write straight into the stored state. C,
// V and M are snapshots, which is why they are declared again after air has been moved; using an
// older copy further down would mix two moments of the step.
void ale642_freno_pneumatico() {
  tipo_ale642& st = stato_ale642;
  const double dt = passo_tempo;
  const double R = pressione_rubinetto_freno;
  const double adesso = Timer();

  // 1. Target of the equalising reservoir.
  double x = 0.13;
  // Below 4.6 the target drops faster than the valve itself. At R = 4.0 the offset is 0.13 - 0.27
  // = -0.14, so the target is 3.86; at R = 5.0 the sum 5.13 is cut to 5.0 on the next lines.
  if (R < 4.6) x = 0.13 - (4.6 - R) * 0.45;
  // The overcharge holds the offset up to −0.66 × overcharge; without one there is no floor,
  // or the valve's fall below 4.31 bar would be lost and the target would stay at the setting.
  if (pressione_moderabile > 0 && -0.66 * pressione_moderabile > x) x = -0.66 * pressione_moderabile;
  // The target must stay 0.1 under the main reservoirs, since they cannot feed more than they
  // hold. With empty reservoirs this gives -0.1, which the following line lifts to zero.
  double T = minimo(pressione_moderabile + minimo(R + x, 5.0), pressione_serbatoi_principali - 0.1);
  T = massimo(T, 0.0);
  pressione_cilindri_richiesta = T;

  // 2. Overcharge memory.
  taf_sovraccarica_condotta();
  // Read after the overcharge step, whereas T was formed before it. From here on O is the
  // overcharge in force for this step.
  const double O = pressione_moderabile;

  double& B = pressione_barilotto;
  const double M0 = pressione_serbatoi_principali;
  // With all three cab-signal flags at zero the valve is in command; otherwise control passes to
  // the venting branch.
  if (rs_sovravelocita + rs_scarica_iniziale + rs_frenatura == 0) {
    // 4. Equalising reservoir.
    const double y = minimo(T, 5.4);
    st.obiettivo_barilotto = y;
    if (y > B) {
      // The added 0.05 lets the reservoir actually arrive instead of creeping up for ever, and the
      // outer limit stops it overshooting. A gap of 0.2 with a step of 0.1 s raises it by 0.25 ×
      // 0.1 = 0.025; the speed is capped at 0.7 per second.
      B = minimo(y, B + minimo(y - B + 0.05, 0.7) * dt);
    } else if (T < B) {
      // The test uses T and not y: a reservoir above 5.4 but not above T meets neither condition
      // and holds its pressure.
      B = massimo(y, B - minimo(B - y + 0.05, 0.7) * dt);
    }
    // 5. Pipe and volume b.
    const double C = pressione_condotta, V = pressione_volume_b, M = M0;
    // At 2.85 or less the valve no longer regulates, and both volumes are emptied in the other
    // branch.
    if (R > 2.85) {
      // Each flow heads for the relay's pressure, or for the reservoirs' where they are too low
      // to feed it, and stops there however long the frame (a stall of the machine).
      double a = limitato(B - C, 0.5), verso_c = B;
      // Reservoirs less than 2 above the pipe slow the feed to half that difference. With C = 4.8
      // and both B and M at 5.0, the drive falls from 0.2 to 0.1.
      if (C < M && M - C < 2 && (M - C) / 2 < a) a = (M - C) / 2, verso_c = M;
      double s_c = fino_a(dt * a * (0.21 * volume_condotta + 210), C, verso_c, volume_condotta);
      // Volume b is steered to B less the overcharge, so the overcharge itself does not reach it.
      double b = limitato(B - V - O, 0.5), verso_v = B - O;
      if (V < M && M - V - O < 2 && (M - V - O) / 2 < b) b = (M - V - O) / 2, verso_v = M - O;
      double s_v = dt * 85 * b;
      if (s_v > 0) s_v *= 1.1;
      s_v = fino_a(s_v, V, verso_v, capacita_volume_b);
      if (C > 5.4) {
        double s0 = s_c;
        const double c = limitato(T - C, 0.7);
        const double s1 = fino_a(dt * c * (1.02 * volume_condotta + 85), C, T, volume_condotta);
        // A falling pipe loses at least 0.12 per cent of its air in the step, even when the
        // relay's own drive is smaller.
        if (s0 < 0) s0 = minimo(s0, -0.0012 * aria_condotta);
        // Between 5.4 and 6.2 the normal flow fades into the one that heads for T, avoiding a jump
        // at either end. At 5.8 each counts for half.
        if (C < 6.2) {
          const double f = (C - 5.4) / (6.2 - 5.4);
          s_c = (1 - f) * s0 + f * s1;
        } else {
          s_c = s1;
        }
      }
      // Only filling is charged to the reservoirs. Air vented from volume b is gone and must not
      // be credited back to them.
      if (s_v > 0) preleva_serbatoi(s_v);
      aria_coppia(s_c, s_v);
    } else {
      // The emptying slows in stages as the pipe falls. At C = 4.0 a step of 0.1 s removes 127.5 ×
      // 0.1 × 1.2 = 15.3 of air. Both volumes use the stage chosen from the pipe.
      const double k = C > 3.2 ? 127.5 : (C > 2.5 ? 85 : 51);
      aria_coppia(fino_a(-k * dt * minimo(C, 1.2), C, 0, volume_condotta),
                  fino_a(-k * dt * minimo(V, 1.2), V, 0, capacita_volume_b));
    }
  } else {
    // 6. Cab-signal venting.
    aria_coppia(fino_a(massimo(-65 * dt * minimo(pressione_condotta, 4.0), -0.3 * volume_condotta),
                       pressione_condotta, 0, volume_condotta),
                fino_a(-65 * dt * minimo(pressione_volume_b, 4.0), pressione_volume_b, 0, capacita_volume_b));
    // Taken after the venting above, so the feed below answers to the pressures it left.
    const double C = pressione_condotta, V = pressione_volume_b, M = pressione_serbatoi_principali;
    if (R > 2.85) {
      // Scales the feed by the valve's position: 1 at R = 5, about 0.44 at R = 2.9.
      const double g = std::pow(R / 5, 1.5);
      // The reservoirs feed a volume up to the relay's pressure (or take back from it while they
      // stand lower). A frame longer than the venting takes to empty the volume (a stall of the
      // machine) has vented it to the open air first: the feed then stops where venting and
      // feeding balance, where short frames hold it.
      const auto dai_serbatoi = [&](double p, double volume) {
        // A volume above the relay's pressure gets no feed.
        if (p > B) return 0.0;
        const double q = 15 * dt * minimo(M - p, 4.0) * g;
        double verso = minimo(B, M);
        if (65 * dt >= volume) verso = minimo(verso, bilancio_scarica_rs(M, g));
        return fino_a(q, p, q > 0 ? verso : M, volume);
      };
      const double s_c = dai_serbatoi(C, volume_condotta);
      const double s_v = dai_serbatoi(V, capacita_volume_b);
      aria_coppia(s_c, s_v);
      preleva_serbatoi(s_c);
      // Draws the equalising reservoir down along with the vented pipe. At a pipe pressure of 2.5
      // the aim is the square root of 2.25 plus 2.5, that is 4.0, unless T or O + 5 is lower.
      const double r = minimo(minimo(std::sqrt(0.9 * pressione_condotta) + pressione_condotta, T), O + 5);
      B = B - quota_del_passo(1) * (B - r);
    } else {
      aria_coppia(fino_a(-30 * dt * C, C, 0, volume_condotta), fino_a(-30 * dt * V, V, 0, capacita_volume_b));
      // Falls by 1 per second while above 1, then in proportion to what is left, and cannot go
      // below zero.
      B = B - minimo(minimo(B, 1.0) * dt, B);
    }
  }

  const double C = pressione_condotta, V = pressione_volume_b, M = pressione_serbatoi_principali;
  const double P = pressione_condotta_principale;
  double& K = pressione_serbatoio_comando;

  // 7. Drop seen by the distributors.
  const double u = minimo(P / 4, 1.0);
  // The drop is taken from the mean of the two volumes: K = 5.0, C = 4.4 and V = 4.6 give 0.5.
  // Under 0.05, negative values included, it counts as released, so small ripples don't brake the
  // train.
  double d = K - (V + C) / 2;
  if (d < 0.05) d = 0;
  // Demand saturates at 1.4, the full-service value the formulas below divide by. A weak
  // main-reservoir pipe reduces it: at P = 2 only half remains.
  const double q = minimo(d, 1.4) * u;

  // 8. Cut-out bogies.
  const int32_t w = Combo3(2).ListIndex();
  const int32_t n_voci = Combo3(2).ListCount();
  const int32_t n = n_voci - 1;
  freno_escluso_primo_carrello = w > 0 ? 1 : 0;
  // The meaning of a list position depends on the list's length: the second bogie goes out at
  // position 2 of a three-entry list but at 3 of a five-entry one.
  freno_escluso_secondo_carrello = ((w == 2 && n_voci == 3) || (w == 3 && n_voci == 5) || w >= 4) ? 1 : 0;
  const int32_t c3 = Combo3(3).ListIndex();
  const bool semipilota_1_escluso = c3 > 0;
  const bool semipilota_2_escluso = (c3 == 2 && Combo3(3).ListCount() == 3) || c3 >= 3;
  // Counts the bogies left for electric braking. The larger of the two exclusions is subtracted,
  // not their sum: n = 4, w = 1 and two motors excluded leave 2.
  int32_t e = n;
  if (motori_esclusi == 0) e = n - w;
  else if (motori_esclusi == 1) e = n - massimo(w, 1);
  else if (motori_esclusi == 2) e = n - massimo(w, 2);
  e = massimo(e, 0);

  // 9. Electric-brake blend.
  double m = massa_frenata_treno;
  double s = quota_massa_frenata_ft;
  if (frenatura_elettrica_attiva == 1) {
    st.ora_frenatura_elettrica = adesso;
    if (e > 0) {
      const double k = C > 3.1 ? 2.5 : 0.7;
      const double r = e * 23500 * k / 3;
      // A removed mass as large as the braked mass leaves nothing to blend.
      if (r < massa_frenata_treno) {
        m = massa_frenata_treno - r;
        // The removed mass comes wholly out of the share s. With 200000 braked, s = 0.5 and r =
        // 39167, m is 160833 and s becomes 60833 / 160833, about 0.38.
        s = massimo(0.0, minimo(1.0, (quota_massa_frenata_ft * massa_frenata_treno - r) / m));
      } else {
        m = 0;
        s = 0;
      }
    }
  }
  st.massa_frenata_efficace = m;
  // Keeps the motor coach's automatic cylinders empty during electric braking and for 5 seconds
  // after it, as long as the valve stands above 4.8.
  const int32_t h = (R > 4.8 && secondi_trascorsi_da(st.ora_frenatura_elettrica) < 5) ? 1 : 0;

  // 10. Train brake force.
  const double F = massimo(0.0, q * 0.745 * 0.85 * m);
  // The two parts build up with the same lag but are kept apart, because only the variable one is
  // multiplied by the speed-dependent friction f.
  forza_frenante_fissa += ((1 - s) * F - forza_frenante_fissa) * quota_del_passo(rapidita_frenatura);
  forza_frenante_variabile += (s * F - forza_frenante_variabile) * quota_del_passo(rapidita_frenatura);
  const double f = calcola_attrito_ceppi_automotrice(std::fabs(velocita_treno));
  forza_frenante = forza_frenante_variabile * f + forza_frenante_fissa;
  if (forza_frenante < 1) forza_frenante = 0;

  // 11. Cylinder fill.
  // The cylinders' fill draws on the main-reservoir pipe: filled past their target by a long
  // frame, they emptied it.
  livello_riempimento_cilindri =
      massimo(0.0, livello_riempimento_cilindri + (0.7285 * q - livello_riempimento_cilindri) * quota_del_passo(1));
  // Only a rising level takes air; on release the cylinders exhaust and nothing returns to the
  // pipe.
  if (livello_riempimento_cilindri > livello_riempimento_cilindri_precedente)
    preleva_condotta_principale((livello_riempimento_cilindri - livello_riempimento_cilindri_precedente) * 0.0028 * m);
  livello_riempimento_cilindri_precedente = livello_riempimento_cilindri;

  // 12. Cylinders of the driver's vehicle.
  double& p1 = pressione_cilindri_treno;
  double& p2 = pressione_cilindri_treno_2;
  const bool semipilota = variante_682 == 1;
  auto avvicina = [](double& p, double obiettivo, double rapidita) { p = avvicina_pressione_cilindri(p, obiettivo, rapidita); };
  if (!semipilota) {
    double o1 = q * 3.0 / 1.4;
    if (freno_escluso_primo_carrello == 1 || h == 1) {
      o1 = 0;
    } else if (frenatura_elettrica_attiva == 1 && motori_esclusi == 0) {
      // Electric braking replaces most of the air: full demand asks for 0.5 instead of 3.0, or 2.3
      // once the pipe is at 3.1 or below.
      o1 = C > 3.1 ? q * 0.5 / 1.4 : q * 2.3 / 1.4;
    }
    double o2 = q * 3.0 * 0.95 / 1.4;
    if (freno_escluso_secondo_carrello == 1 || h == 1) {
      o2 = 0;
    } else if (frenatura_elettrica_attiva == 1) {
      o2 = C > 3.1 ? q * 0.5 * 0.95 / 1.4 : q * 2.3 * 0.95 / 1.4;
    }
    avvicina(p1, o1, 0.6);
    avvicina(p2, o2, 0.6 * 0.7);
    st.forza_automatico_carrello_1 = f * 1.4 * 0.7285 * 0.85 * 23500 * p1 / 3.0;
    // The second bogie's full pressure is 2.85, so dividing by 0.95 too makes it count as full
    // force: 2.85 / 3.0 / 0.95 = 1.
    st.forza_automatico_carrello_2 = f * 1.4 * 0.7285 * 0.85 * 23500 * p2 / 3.0 / 0.95;
  } else {
    avvicina(p1, semipilota_1_escluso ? 0 : q * 3.8 / 1.4, 0.6);
    if (semipilota_2_escluso) {
      avvicina(p2, 0, 0.6);
    } else {
      avvicina(p2, q * 3.8 * 0.95 / 1.4, 0.6 * 0.7);
    }
  }
  const double fa1_sp = p1 * 27741.28 / 3.8, fa2_sp = p2 * 27741.28 / 3.8 / 0.95;

  // 13. Force lags jumped to their targets after the consist changed.
  if (freno_da_reinizializzare == -1) {
    freno_da_reinizializzare = 0;
    forza_frenante_fissa = (1 - s) * F;
    forza_frenante_variabile = s * F;
  }

  // 14. Straight-air brake.
  double z = 0;
  // The lever's middle band holds the level reached, above it the brake applies and below it z
  // stays 0 and releases. Reservoirs at 1.9 allow only half the full level.
  if (leva_freno_moderabile >= 0.33 && leva_freno_moderabile <= 0.66) {
    z = minimo(livello_freno_moderabile, M);
  } else if (leva_freno_moderabile > 0.66) {
    z = minimo(3.8, M) / 3.8;
  }
  livello_freno_moderabile_richiesto = z;
  livello_freno_moderabile = avvicina_livello_moderabile(livello_freno_moderabile, z, 0.09);
  double pm1 = livello_freno_moderabile * 3.8;
  double& pm2 = st.pressione_cilindri_moderabile_2;
  pm2 = avvicina_pressione_cilindri(pm2, livello_freno_moderabile * 3.8 * 0.95, 2);
  // Cutting out the bogie zeroes this copy, so the lagged pressure behind it keeps its own course.
  double pm2_efficace = pm2;
  double Fm1 = 0, Fm2 = 0;
  if (!semipilota) {
    if (freno_escluso_primo_carrello == 1) pm1 = 0;
    if (freno_escluso_secondo_carrello == 1) pm2_efficace = 0;
    Fm1 = f * 1.4 * 0.7285 * 0.85 * 23500 * pm1 / 3.0;
    Fm2 = f * 1.4 * 0.7285 * 0.85 * 23500 * pm2_efficace / 3.0 / 0.95;
    // Only the excess of the straight-air force over the automatic one counts, bogie by bogie, so
    // the two brakes don't add up on the same cylinders. 10000 against 6000 gives 4000.
    lavoro_frenatura = massimo(0.0, Fm1 - st.forza_automatico_carrello_1) + massimo(0.0, Fm2 - st.forza_automatico_carrello_2);
  } else {
    if (semipilota_1_escluso) pm1 = 0;
    if (semipilota_2_escluso) pm2_efficace = 0;
    Fm1 = pm1 * 27741.28 / 3.8;
    Fm2 = pm2_efficace * 27741.28 / 3.8 / 0.95;
    lavoro_frenatura = massimo(0.0, Fm1 - fa1_sp) + massimo(0.0, Fm2 - fa2_sp);
  }
  st.pressione_cilindri_moderabile_1 = pm1;
  st.forza_moderabile_carrello_1 = Fm1;
  st.forza_moderabile_carrello_2 = Fm2;

  // 15. Gauges and the straight-air air.
  pressione_manometro_cilindri = minimo(massimo(p1, pm1), M);
  pressione_manometro_cilindri_2 = minimo(massimo(p2, pm2_efficace), M);
  if (lavoro_frenatura > st.lavoro_frenatura_precedente)
    preleva_serbatoi((lavoro_frenatura - st.lavoro_frenatura_precedente) * 0.002);
  st.lavoro_frenatura_precedente = lavoro_frenatura;
  // Moves the stored drawn value away from zero, so strumenti_mossi sees a change well over its
  // 0.001 and the needle is brought down to rest.
  if (pressione_manometro_cilindri == 0 && pressione_manometro_cilindri_disegnata != 0)
    pressione_manometro_cilindri_disegnata = 1.0;

  // 16. Braked-bogie lamp.
  double& g = st.forza_spia_frenatura;
  g = minimo(g, 1e15);
  g += (massimo(lavoro_frenatura, F) - g) * quota_del_passo(0.4 * rapidita_frenatura);
  // The lamp lights above 1000 and goes out below 10, so it does not flicker in between. It also
  // needs more than 3 seconds since the force was last under 10.
  if (spia_carrello_frenato == 0) {
    if (secondi_trascorsi_da(st.ora_spia_spenta) > 3 && g > 1000) spia_carrello_frenato = 1;
  } else if (g < 10) {
    spia_carrello_frenato = 0;
  }
  if (g < 10) st.ora_spia_spenta = adesso;

  // 17. Hand brake.
  if (freno_a_mano > 0.5) lavoro_frenatura += semipilota ? 20000 : 20000 * f;

  // 18. Largest motor-bogie force.
  if (w > motori_esclusi) {
    forza_frenante_motrici = 0;
  } else {
    forza_frenante_motrici = massimo(st.forza_automatico_carrello_1, st.forza_automatico_carrello_2);
    if (n == 2 && !semipilota) forza_frenante_motrici = massimo(forza_frenante_motrici, massimo(Fm1, Fm2));
  }

  // 19. Checks.
  if (std::fabs(ora_simulata - ultimo_controllo_freno) > 5) {
    // The absolute difference lets the check run also when the simulated clock has been set back.
    ultimo_controllo_freno = ora_simulata;
    if (V < 2.8 && std::fabs(velocita_treno) > 0.1) {
      if (servizio_viaggiatori == 2) penalita_servizio += 5;
      errori_conduzione += 5;
    }
  }
  if (leva_freno_moderabile > 0.2 && std::fabs(velocita_treno) > 0.3) {
    if (servizio_viaggiatori == 2 && lavoro_frenatura > 1000) penalita_servizio += dt;
    errori_conduzione += dt;
  }

  // 20. Control reservoir.
  const double mx = massimo(P, pressione_volume_b);
  // The reservoir takes up a higher pressure at once but is held to 5.0, so it remembers the
  // released state while the pipe falls. It leaks only when both sources are under 2; without this
  // memory there would be no drop to measure.
  if (K < mx) K = minimo(mx, 5.0);
  K = massimo(K, pressione_volume_b);
  K = minimo(K, 5.0);
  if (mx < 2) K = massimo(mx, K - coefficiente_perdita_serbatoio_comando * dt * 0.2);
}

}  // namespace vardomix
