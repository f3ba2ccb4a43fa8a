/*
 * Advances the brake by one time step, from the handle pressure to the forces the motion step
 * uses. taf_freno_pneumatico turns the handle into a target pressure, moves air through
 * alimentazione, or through scarica_rs during a cab-signal intervention, and derives cylinder
 * pressures and forces from the resulting pipe pressure. Air contents and pressures are shared
 * state, so the order of the withdrawals matters: later steps see what earlier ones took. The
 * control reservoir is updated last, so the pipe's drop is measured against the value left by the
 * step before.
 */
#include "vehicles/taf/freno_taf.h"

#include <algorithm>
#include <cmath>

#include "frame/aiuti_numerici.h"
#include "frame/stato_frame.h"
#include "platform/orologio.h"
#include "scenario/controlli_configurazione.h"
#include "scenario/stato_scenario.h"
#include "supervision/stato_supervision.h"
#include "vehicles/e444r/aiuti_e444r.h"
#include "vehicles/comune/flussi_aria.h"
#include "vehicles/comune/freno_moderabile.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/taf/compressori_taf.h"
#include "vehicles/taf/stato_taf.h"

namespace vardomix {

namespace {

double sgn(double x) { return x > 0 ? 1 : (x < 0 ? -1 : 0); }

// The content counts volumes of air at atmospheric pressure, so gauge pressure is content / volume
// − 1: nine volumes give 8 bar. A negative q puts air back.
void preleva_serbatoi(double q) {
  aria_serbatoi_principali -= q;
  pressione_serbatoi_principali = massimo(0.0, aria_serbatoi_principali / volume_serbatoi_principali - 1);
}

void preleva_condotta_principale(double q) {
  aria_condotta_principale -= q;
  pressione_condotta_principale = massimo(0.0, aria_condotta_principale / volume_condotta_principale - 1);
}

// The bogies with their brake cut out: the selections of the TAF consist's two bogie lists.
int carrelli_motori_esclusi() { return std::max(0, Combo3(0).ListIndex()); }
// ListIndex is −1 with nothing selected, which counts as no bogie cut out.
int carrelli_portanti_esclusi() { return std::max(0, Combo3(1).ListIndex()); }

void alimentazione(double P, double Pt) {
  tipo_taf& t = stato_taf;
  const double dt = passo_tempo;
  const double Pm = pressione_serbatoi_principali, Ps = pressione_moderabile;
  double& Pb = pressione_barilotto;
  const double T = minimo(Pt, 5.4);
  t.obiettivo_barilotto = T;
  // The relay moves by at most 0.7 bar/s. The added 0.05 keeps the last part moving, so it arrives
  // instead of creeping closer, and the outer minimo stops it on the target.
  if (T > Pb) Pb = minimo(T, Pb + dt * minimo(T - Pb + 0.05, 0.7));
  else if (Pt < Pb) Pb = massimo(T, Pb - dt * minimo(Pb - T + 0.05, 0.7));
  const double Pc = pressione_condotta, Pv = pressione_volume_b;
  double qa = 0, qb = 0;
  // Above 2.85 bar the handle regulates; from there down the else branch dumps both volumes. The
  // handle's lowest position, 2.73, lies in that range.
  if (P > 2.85) {
    // Each flow heads for the relay's pressure, or for the reservoirs' where they are too low to
    // feed it.
    double ka = sgn(Pb - Pc) * minimo(std::abs(Pb - Pc), 0.5), verso_a = Pb;
    // With the reservoirs less than 2 bar above the pipe, half the difference can limit the flow:
    // relay at 5, pipe at 4.5 and reservoirs at 5.2 give 0.35 instead of 0.5. Reservoirs below the
    // pipe make the value negative, and air leaves the pipe.
    if (Pm - Pc < 2 && (Pm - Pc) / 2 < ka) ka = (Pm - Pc) / 2, verso_a = Pm;
    qa = fino_a(dt * ka * (0.21 * volume_condotta + 210), Pc, verso_a, volume_condotta);
    // Volume b follows the relay less the overcharge: with the relay at 5.4 and 0.4 stored, it
    // settles at 5.
    double kb = sgn(Pb - Pv - Ps) * minimo(std::abs(Pb - Pv - Ps), 0.5), verso_b = Pb - Ps;
    if (Pv < Pm && Pm - Pv - Ps < 2 && (Pm - Pv - Ps) / 2 < kb) kb = (Pm - Pv - Ps) / 2, verso_b = Pm - Ps;
    qb = dt * 85 * kb;
    if (qb > 0) qb *= 1.1;
    qb = fino_a(qb, Pv, verso_b, capacita_volume_b);
    if (Pc > 5.4) {
      double q0 = qa;
      const double ka2 = sgn(Pt - Pc) * minimo(std::abs(Pt - Pc), 0.7);
      qa = fino_a(dt * ka2 * (1.02 * volume_condotta + 85), Pc, Pt, volume_condotta);
      if (q0 < 0) q0 = minimo(q0, -0.0012 * aria_condotta);
      // Between 5.4 and 6.2 bar the relay's flow passes gradually into the direct flow towards Pt:
      // at 5.8 bar each counts half. From 6.2 up the direct flow stands alone.
      if (Pc < 6.2) {
        const double w = (Pc - 5.4) / (6.2 - 5.4);
        qa = (1 - w) * q0 + w * qa;
      }
    }
    if (qb > 0) preleva_serbatoi(qb);
  } else {
    // The pipe's pressure picks one coefficient for both volumes. A pipe at 5 bar loses 127.5 ×
    // 1.2 = 153 units of air per second, one at 1 bar loses 51.
    const double e = Pc > 3.2 ? -127.5 : (Pc > 2.5 ? -85 : -51);
    qa = fino_a(dt * e * minimo(Pc, 1.2), Pc, 0, volume_condotta);
    qb = fino_a(dt * e * minimo(Pv, 1.2), Pv, 0, capacita_volume_b);
  }
  t.flusso_condotta = qa;
  t.flusso_volume_b = qb;
  taf_aria_volume_a(qa);
  taf_aria_volume_b(qb);
}

// From 4 bar up each volume is vented at 260 units per second, while the feed further down returns
// about 65 at most, so both pressures fall even with the handle in the running position. The
// pipe's loss in one step is also held to 0.3 of its volume.
void scarica_rs(double P, double Pt) {
  const double dt = passo_tempo;
  taf_aria_volume_a(fino_a(massimo(dt * -65 * minimo(4.0, pressione_condotta), -0.3 * volume_condotta),
                           pressione_condotta, 0, volume_condotta));
  taf_aria_volume_b(fino_a(dt * -65 * minimo(4.0, pressione_volume_b), pressione_volume_b, 0, capacita_volume_b));
  const double Pm = pressione_serbatoi_principali;
  double& Pb = pressione_barilotto;
  if (P > 2.85) {
    const double f = std::pow(P / 5, 1.5);
    // The reservoirs feed a volume up to the relay's pressure (or take back from it while they
    // stand lower).
    const auto dai_serbatoi = [&](double p, double volume) {
      if (p > Pb) return 0.0;
      const double q = dt * 15 * minimo(4.0, Pm - p) * f;
      return fino_a(q, p, q > 0 ? minimo(Pb, Pm) : Pm, volume);
    };
    const double qa = dai_serbatoi(pressione_condotta, volume_condotta);
    const double qb = dai_serbatoi(pressione_volume_b, capacita_volume_b);
    taf_aria_volume_a(qa);
    taf_aria_volume_b(qb);
    preleva_serbatoi(qa);
    const double Pc = pressione_condotta;
    // The relay sinks with the pipe but stays above it: at 1.6 bar in the pipe the root adds 1.2,
    // which gives 2.8, unless Pt or 5 bar plus the overcharge is lower.
    const double y = minimo(minimo(Pc + std::sqrt(0.9 * massimo(0.0, Pc)), Pt), pressione_moderabile + 5);
    Pb -= minimo(dt, 1.0) * (Pb - y);
  } else {
    // With the handle at 2.85 or below, this venting adds to the one at the top, nothing is fed
    // back, and the relay loses at most 1 bar/s.
    taf_aria_volume_a(fino_a(dt * -30 * pressione_condotta, pressione_condotta, 0, volume_condotta));
    taf_aria_volume_b(fino_a(dt * -30 * pressione_volume_b, pressione_volume_b, 0, capacita_volume_b));
    Pb -= minimo(dt * minimo(Pb, 1.0), Pb);
  }
}

}  // namespace

// Each step spent above 5.2 sets the store back to 0.4. It drains by about 0.0022 bar/s while the
// handle is between 4.999 and 5.1999; during a brake application it stays frozen and still counts
// in the target.
void taf_sovraccarica_condotta() {
  const double P = pressione_rubinetto_freno;
  if (P > 5.2 && (pressione_barilotto > 4.99 || pressione_condotta > 4.99)) {
    pressione_moderabile = 0.4;
  } else {
    if (!(pressione_moderabile > 0)) {
      velocita_moderabile = 0;
      return;
    }
    if (P > 4.999 && P < 5.1999) pressione_moderabile = massimo(0.0, pressione_moderabile - passo_tempo * 0.4 / 180);
  }
  velocita_moderabile = 0;
}

void taf_freno_pneumatico() {
  tipo_taf& t = stato_taf;
  const double dt = passo_tempo;
  taf_sovraccarica_condotta();

  // 1. The valve's target.
  const double P = pressione_rubinetto_freno, Ps = pressione_moderabile;
  // Handle positions from 4.6 up ask for the full 5 bar, since 4.6 + 0.4 already reaches the cap;
  // 4.5 gives 4.855. Lower down k would turn negative, and the overcharge bounds it: with none
  // stored, a handle at 3.5 gives exactly 3.5.
  double k = 0.4;
  if (P < 4.6) k = 0.4 - (4.6 - P) * 0.45;
  if (k < -0.66 * Ps) k = -0.66 * Ps;
  pressione_cilindri_richiesta = massimo(0.0, minimo(Ps + minimo(P + k, 5.0), pressione_serbatoi_principali - 0.1));
  const double Pt = pressione_cilindri_richiesta;

  // 3, 4. Feed, or the cab signal's venting.
  if (rs_sovravelocita == 0 && rs_scarica_iniziale == 0 && rs_frenatura == 0) alimentazione(P, Pt);
  else scarica_rs(P, Pt);

  // 5. Distributors, cylinders and the brake force.
  const double Pc = pressione_condotta, Pk = pressione_serbatoio_comando;
  // The distributors answer to the pipe's drop below the control reservoir, from 0.05 up to 1.4
  // bar. A main-reservoir pipe under 4 bar weakens them in proportion.
  const double g = minimo(pressione_condotta_principale / 4, 1.0);
  double caduta = Pk - Pc;
  if (caduta < 0.05) caduta = 0;
  const double D = minimo(1.4, caduta) * g;
  const int motori_esclusi_freno = carrelli_motori_esclusi();
  const int portanti_esclusi_freno = carrelli_portanti_esclusi();
  t.massa_frenata = massa_frenata_treno;
  bool miscelato = true;
  // With the pipe above 2.3 bar, each unit braking electrically takes its 18000 of braked mass out
  // of the air brake's total. For unit 1 the motor cylinders are also sent to 0.
  if (frenatura_elettrica_attiva == 1 && Pc > 2.3) {
    if (unita_motrice_1_attiva == 1 && motori_esclusi_freno == 0) {
      miscelato = false;
      t.massa_frenata -= 18000;
      t.ora_sostituzione_freno_elettrico = Timer();
    }
    if (unita_motrice_2_attiva == 1 && motori_esclusi_freno < 2) t.massa_frenata -= 18000;
  }
  // For 5 s after the last replacement a handle above 4.8 keeps the motor cylinders' target at 0,
  // so a drop still left in the pipe does not fill them.
  if (P > 4.8 && secondi_trascorsi_da(t.ora_sostituzione_freno_elettrico) < 5) miscelato = false;
  const double F = massimo(0.0, D * 0.7285 * 0.87 * t.massa_frenata);

  const double obiettivo_spia = massimo(lavoro_frenatura, F);
  t.forza_frenante_filtrata += (obiettivo_spia - t.forza_frenante_filtrata) * dt * 0.4 * rapidita_frenatura;
  t.forza_frenante_filtrata = minimo(t.forza_frenante_filtrata, 1e15);
  // The lamp needs more than 1000 of filtered force and 3 s since that force was last below 10.
  // Between 10 and 1000 it keeps its state, which prevents flicker.
  if (t.forza_frenante_filtrata > 1000 && secondi_trascorsi_da(t.ora_forza_frenante_nulla) > 3) spia_carrello_frenato = 1;
  if (t.forza_frenante_filtrata < 10) {
    spia_carrello_frenato = 0;
    t.ora_forza_frenante_nulla = Timer();
  }

  // The lag never carries the force past its target: on a frame longer than 1 / rapidita_frenatura
  // (half a second) it did, by dt × rapidita_frenatura times the distance: one 3 s frame of a
  // full application made the force six times its target, which stopped the unit from 58 km/h
  // within that frame and scored the stop's jolt at some 500 points instead of 50.
  forza_frenante += (F - forza_frenante) * minimo(1.0, dt * rapidita_frenatura);
  if (forza_frenante < 1) forza_frenante = 0;

  // The cylinders' fill draws on the main-reservoir pipe: filled past their target by a long
  // frame, they emptied it.
  aria_cilindri = massimo(0.0, aria_cilindri + (D * 0.7285 - aria_cilindri) * minimo(1.0, dt));
  // Only a rise takes air; what the cylinders release is not returned to the pipe.
  if (aria_cilindri > aria_cilindri_precedente)
    preleva_condotta_principale((aria_cilindri - aria_cilindri_precedente) * 0.0026 * t.massa_frenata);
  aria_cilindri_precedente = aria_cilindri;

  // A cylinder ends at 0 once below 0.01 bar on its way down only: snapped on the way up too,
  // a light application (or any at short frames) would never leave 0.
  constexpr double rilascio_cilindri = 0.01;
  const double obiettivo_motori = miscelato ? D * 3.5 / 1.4 : 0;
  pressione_cilindri_treno =
      avvicina_pressione_cilindri(pressione_cilindri_treno, obiettivo_motori, 0.6, rilascio_cilindri);
  if (motori_esclusi_freno >= 1) pressione_cilindri_treno = 0;
  // 18358.2 is 18000 × 1.4 × 0.7285, the force at the full 3.5 bar. The trailer bogies' 42835.8 is
  // the same product for 42000, reached at 2.9 bar.
  t.forza_automatico_motori = pressione_cilindri_treno * 18358.2 / 3.5;
  pressione_cilindri_treno_2 =
      avvicina_pressione_cilindri(pressione_cilindri_treno_2, D * 2.9 / 1.4, 0.6, rilascio_cilindri);
  if (portanti_esclusi_freno >= 2) pressione_cilindri_treno_2 = 0;
  t.forza_automatico_portanti = pressione_cilindri_treno_2 * 42835.8 / 2.9;
  if (freno_da_reinizializzare == -1) {
    freno_da_reinizializzare = 0;
    forza_frenante = F;
  }

  // 6. Straight-air brake.
  const double Pm = pressione_serbatoi_principali;
  // The first 0.08 of the lever's travel does nothing; 0.54 gives half the command. Reservoirs
  // below 5 bar scale it down further.
  const double h = massimo(0.0, (leva_freno_moderabile - 0.08) / 0.92);
  const double s = minimo(5.0, Pm) / 5;
  comando_freno_moderabile = avvicina_livello_moderabile(comando_freno_moderabile, h * s, 0.14);
  comando_freno_moderabile_ritardato =
      minimo(1.0, comando_freno_moderabile_ritardato + (comando_freno_moderabile - comando_freno_moderabile_ritardato) * dt * 1.4);
  t.pressione_moderabile_motori = comando_freno_moderabile * 5;
  t.pressione_moderabile_portanti += (comando_freno_moderabile * 5 * 0.97 - t.pressione_moderabile_portanti) * dt * 2;
  // After a restored save the trailer pressure skips its lag and starts level with the motor
  // bogies'.
  if (ripristino_salvataggio_freni != 0) {
    t.pressione_moderabile_portanti = t.pressione_moderabile_motori;
    ripristino_salvataggio_freni = 0;
  }
  if (t.pressione_moderabile_portanti < 0.001) t.pressione_moderabile_portanti = 0;
  if (motori_esclusi_freno >= 1) t.pressione_moderabile_motori = 0;
  if (portanti_esclusi_freno >= 2) t.pressione_moderabile_portanti = 0;
  t.forza_moderabile_motori = t.pressione_moderabile_motori / 3.5 * 1.4 * 0.7285 * 18000;
  t.forza_moderabile_portanti = t.pressione_moderabile_portanti / 2.9 * 1.4 * 0.7285 * 42000;
  // forza_frenante already holds the automatic brake, so straight air adds just its excess on the
  // same bogies: 10000 against 8000 on the motor bogies counts as 2000.
  lavoro_frenatura = massimo(0.0, t.forza_moderabile_motori - t.forza_automatico_motori) +
                     massimo(0.0, t.forza_moderabile_portanti - t.forza_automatico_portanti);
  pressione_manometro_cilindri = minimo(massimo(pressione_cilindri_treno, t.pressione_moderabile_motori), 0.97 * Pm);
  pressione_manometro_cilindri_2 =
      minimo(massimo(pressione_cilindri_treno_2, t.pressione_moderabile_portanti), 0.97 * Pm);
  if (lavoro_frenatura > t.forza_frenante_aggiuntiva_precedente)
    preleva_serbatoi((lavoro_frenatura - t.forza_frenante_aggiuntiva_precedente) * 0.002);
  t.forza_frenante_aggiuntiva_precedente = lavoro_frenatura;
  if (pressione_manometro_cilindri == 0 && pressione_manometro_cilindri_disegnata != 0)
    pressione_manometro_cilindri_disegnata = 1;

  // 7. Spring brake, and the one that applies itself as the main reservoirs empty.
  t.forza_freno_a_molla = 0;
  // The spring brake raises a weaker force to its own level and is not added to it.
  // freno_a_mano_disegnato serves as the previous step's value: releasing costs air, 55 units for
  // each tenth.
  if (freno_a_mano > 0.05) {
    forza_frenante = massimo(forza_frenante, freno_a_mano * 1.4 * 0.7285 * t.massa_frenata / 2.2);
    t.forza_freno_a_molla = freno_a_mano * 1.4 * 0.7285 * 18000 / 2.2;
    if (freno_a_mano < freno_a_mano_disegnato) preleva_serbatoi((freno_a_mano_disegnato - freno_a_mano) * 550);
  }
  freno_a_mano_disegnato = freno_a_mano;
  // Read again because the straight-air and spring brakes may just have drawn air. At 2.5 bar half
  // of the full force applies.
  const double Pm2 = pressione_serbatoi_principali;
  if (Pm2 < 5) {
    forza_frenante = massimo(forza_frenante, (5 - Pm2) / 5 * 1.4 * 0.7285 * t.massa_frenata);
    t.forza_freno_a_molla = (5 - Pm2) / 5 * 1.4 * 0.7285 * 18000;
  }

  // 8. The motor bogies' brake forces, for the wheel-slide tests.
  forza_frenante_motrice =
      motori_esclusi_freno >= 1
          ? 0
          : massimo(massimo(t.forza_automatico_motori, t.forza_moderabile_motori), t.forza_freno_a_molla);
  forza_frenante_motrice_2 = motori_esclusi_freno >= 2 ? 0 : massimo(t.forza_freno_a_molla, D * 0.7285 * 18000);

  // 9. Penalties.
  const bool viaggiatori = servizio_viaggiatori == 2;
  // The absolute difference lets the check run also after the clock has been set back.
  if (std::abs(ora_simulata - ultimo_controllo_freno) > 5) {
    ultimo_controllo_freno = ora_simulata;
    if (pressione_volume_b < 2.8 && std::abs(velocita_treno) > 0.1) {
      errori_conduzione += 5;
      if (viaggiatori) penalita_servizio += 5;
    }
  }
  if (leva_freno_moderabile > 0.2 && std::abs(velocita_treno) > 0.3) {
    errori_conduzione += dt;
    if (viaggiatori && lavoro_frenatura > 1000) penalita_servizio += dt;
  }

  // 10. Control reservoir.
  const double sorgente = massimo(pressione_condotta_principale, pressione_volume_b);
  double& k_res = pressione_serbatoio_comando;
  // Filling is immediate but ends at 5 bar, so an overcharged pipe sinking from 5.4 to 5 does not
  // read as a brake application. With less than 2 bar of supply the reservoir drains slowly down
  // to it.
  if (k_res < sorgente) k_res = minimo(sorgente, 5.0);
  k_res = minimo(massimo(k_res, pressione_volume_b), 5.0);
  if (sorgente < 2) k_res = massimo(sorgente, k_res - consumo_condotta_principale * dt * 0.2);
}

}  // namespace vardomix
