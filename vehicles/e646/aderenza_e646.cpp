/*
 * Works out each frame the effort the rails can carry, then lets the slip routine of the current
 * motor grouping act on it. The flags in assi_slittanti are the shared state: entries 1 to 6 mark
 * the slipping axles and entry 0 takes their count before the slip routine runs. The axle choosers
 * set these flags, and the rest of the frame step reads them for the speedometer, the end of the
 * run, the driving errors and the effort cap.
 */
#include "vehicles/e646/aderenza_e646.h"

#include <cmath>

#include "frame/aiuti_numerici.h"
#include "frame/messaggi.h"
#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "scenario/stato_scenario.h"
#include "supervision/stato_supervision.h"
#include "vehicles/e444r/aiuti_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e646/slittamento_e646.h"
#include "vehicles/e646/stato_e646.h"

namespace vardomix {

namespace {

constexpr int testo_slittamento_lungo = 412;
constexpr int testo_slittamento_forte = 60;

int32_t& asse(int i) { return assi_slittanti[static_cast<size_t>(i)]; }

// The weighted draw of helper a (axles 1…6, the front axles the likeliest); helper b takes the
// same thresholds in the order 1, 3, 5, 2, 4, 6.
int estrai(const int (&ordine)[6]) {
  const float r = static_cast<float>(Rnd());
  // Falling thresholds give the entries chances of about 24, 21, 18, 15, 12 and 9 percent. A draw
  // of 0.4 passes only the third, which is axle 3 in helper a's order and axle 5 in helper b's.
  const double soglie[5] = {0.7583, 0.5466, 0.365, 0.2133, 0.09166};
  for (int k = 0; k < 5; ++k)
    if (r > soglie[k]) return ordine[k];
  return ordine[5];
}

void segna(int i) {
  asse(i) = 1;
  asse_slittante = i;
}

bool zona_scambi_sotto_il_treno() {
  // A zone counts while it overlaps the 20 units behind posizione_treno: at 1010, a zone from 1000
  // to 1005 still matches.
  for (const auto& z : zone_scambi)
    if (posizione_treno > z.inizio && posizione_treno - 20 < z.fine) return true;
  return false;
}

}  // namespace

void e646_scegli_asse_slittante_a(std::array<int32_t, 7>& ammessi) {
  tipo_e646& s = e646;
  static const int ordine[6] = {1, 2, 3, 4, 5, 6};
  for (s.tentativi_asse_a = 0; s.tentativi_asse_a < 5; ++s.tentativi_asse_a) {
    const int i = estrai(ordine);
    if (ammessi[static_cast<size_t>(i)] == 1 && asse(i) == 0) {
      segna(i);
      return;
    }
  }
  // The draws may all hit barred or slipping axles; this scan then marks the lowest free one. With
  // none free, nothing is marked.
  for (int i = 1; i <= 6; ++i) {
    if (ammessi[static_cast<size_t>(i)] == 1 && asse(i) == 0) {
      segna(i);
      return;
    }
  }
}

int32_t e646_scegli_asse_slittante_b() {
  tipo_e646& s = e646;
  static const int ordine[6] = {1, 3, 5, 2, 4, 6};
  auto fermo = [](int i) { return asse(i) == 0; };
  for (s.tentativi_asse_b = 0; s.tentativi_asse_b < 5; ++s.tentativi_asse_b) {
    const int i = estrai(ordine);
    s.asse_estratto = i;
    if (asse(i) != 0) continue;
    // Neighbours exist only within 1-2-3 and 4-5-6, so axles 3 and 4 do not block each other.
    // There is no final scan, so five unlucky draws return 0 even with a suitable axle left.
    bool vicini_fermi = true;
    switch (i) {
      case 1: vicini_fermi = fermo(2); break;
      case 2: vicini_fermi = fermo(1) && fermo(3); break;
      case 3: vicini_fermi = fermo(2); break;
      case 4: vicini_fermi = fermo(5); break;
      case 5: vicini_fermi = fermo(4) && fermo(6); break;
      default: vicini_fermi = fermo(5); break;
    }
    if (vicini_fermi) {
      segna(i);
      return 1;
    }
  }
  return 0;
}

int32_t e646_scegli_asse_slittante_c() {
  // Bit i-1 stands for axle i. 60 bars axles 1 and 2, 57 bars 2 and 3, 39 bars 4 and 5, 15 bars 5
  // and 6.
  int32_t maschera = 63;
  switch (motori_esclusi) {
    case 1: maschera = 60; break;
    case 2: maschera = 57; break;
    case 3: maschera = 39; break;
    case 4: maschera = 15; break;
    default: break;
  }
  auto togli = [&maschera](int i) { maschera &= ~(1 << (i - 1)); };
  if (asse(1) || asse(3)) togli(2);
  if (asse(2)) togli(1), togli(3);
  if (asse(4) || asse(6)) togli(5);
  if (asse(5)) togli(4), togli(6);
  std::array<int32_t, 7> ammessi{};
  int32_t prima = 0;
  for (int i = 1; i <= 6; ++i) {
    ammessi[static_cast<size_t>(i)] = (maschera >> (i - 1)) & 1;
    prima += asse(i);
  }
  e646_scegli_asse_slittante_a(ammessi);
  int32_t dopo = 0;
  for (int i = 1; i <= 6; ++i) dopo += asse(i);
  // Helper a returns nothing, so its success shows only in the count of slipping axles.
  return dopo > prima ? 1 : 0;
}

void e646_aderenza() {
  tipo_e646& s = e646;
  const double dt = passo_tempo;
  const double adesso = ora_simulata;

  // 1. A strong braking leaves a bonus for 10 s.
  if (forza_frenante > 25000) {
    tempo_aderenza_aggiuntiva = 10 - dt;
    aderenza_aggiuntiva = 45000;
  } else if (tempo_aderenza_aggiuntiva > 0) {
    aderenza_aggiuntiva = 45000;
    tempo_aderenza_aggiuntiva -= dt;
  } else {
    aderenza_aggiuntiva = 0;
  }

  // 2–3. Sanding and the limit of the section under the train.
  int32_t n = 0;
  for (int i = 1; i <= 6; ++i) n += asse(i);
  assi_slittanti[0] = n;
  const double a = aderenza_tratto(posizione_treno_intera / 50.0);
  // Button V sands only while an axle slips; both ways need sand left.
  const bool sabbia = riserva_sabbia > 0 && (sabbiere > 0 || (pulsante_v >= 1 && n > 0));
  if (sabbia) {
    // Sand helps only after a full second: with a = 10 the track's share goes from 30000 to 37500,
    // while the bonus is added unscaled. The stamp is renewed on each frame without sand.
    limite_aderenza = a * 3000 * (adesso - s.ora_inizio_sabbiatura > 1 ? 1.25 : 1) + aderenza_aggiuntiva;
    riserva_sabbia -= dt;
    if (zona_scambi_sotto_il_treno()) punti_penalita += 5 * dt;
  } else {
    limite_aderenza = a * 3000 + aderenza_aggiuntiva;
    s.ora_inizio_sabbiatura = adesso;
  }
  // 4–5.
  if (tipo_mezzo == "645") limite_aderenza = limite_aderenza * 112 / 110;
  if (motori_esclusi > 0) limite_aderenza *= aggruppamento_motori == 1 ? 0.5 : 0.75;

  // 6–7. The slip routine of the grouping.
  calo_corrente_differenziale = velocita_slittamento_obiettivo = calo_corrente_amperometro = 0;
  // Grouping 2 with motors cut out selects case 6; a sum of 7 runs no routine and leaves the three
  // values just cleared at 0.
  switch (aggruppamento_motori + (motori_esclusi > 0 ? 4 : 0)) {
    case 0: e646_slittamento_variante_1(); break;
    case 1: e646_slittamento_variante_4(); break;
    case 2: e646_slittamento_variante_5(); break;
    case 3: e646_slittamento_variante_6(); break;
    case 4: e646_slittamento_variante_2(); break;
    case 5: e646_slittamento_variante_3(); break;
    case 6: e646_slittamento_variante_7(); break;
    default: break;
  }

  // 8. The speedometer's wheel (axle 2).
  n = 0;
  // Counted again because the slip routine may have changed the flags.
  for (int i = 1; i <= 6; ++i) n += asse(i);
  const double t = durate_slittamento[0] * 0.00014;
  if (asse(2) == 0) {
    velocita_slittamento = 0;
    // Other axles slipped first, so when axle 2 joins them the shown speed climbs gradually
    // instead of jumping.
    if (n > 0) s.ruota_tachimetro_accelera = 1;
  } else if (s.ruota_tachimetro_accelera == 1) {
    const double d = t - velocita_slittamento;
    // A gap above 20 closes by 10 per second, a smaller one by half of itself per second: a gap of
    // 8 with dt 0.1 moves 0.4.
    velocita_slittamento += std::abs(d) > 20 ? segno(d) * 10 * dt : d * 0.5 * dt;
    if (velocita_slittamento > t) s.ruota_tachimetro_accelera = 0;
  } else {
    velocita_slittamento = t;
  }

  // 9. A slip that lasts too long, or grows too strong, ends the run.
  if (n == 0) {
    // The stamp moves on while no axle slips, so the 20 s span one unbroken slip, whichever axles
    // take part.
    s.ora_inizio_slittamento = adesso;
  } else if (adesso - s.ora_inizio_slittamento > 20) {
    termina_corsa_con_domanda(testi(testo_slittamento_lungo));
    return;
  } else if (durate_slittamento[0] > 340000) {
    termina_corsa_con_domanda(testi(testo_slittamento_forte));
    return;
  }

  // 10–11.
  errori_conduzione += n * dt;
  // Braking force widens the cap: a limit of 30000 with 5000 of braking allows 44000.
  if (std::abs(forza_trazione) - forza_frenante > 1.3 * limite_aderenza)
    forza_trazione = segno(forza_trazione) * std::abs(1.3 * limite_aderenza + forza_frenante);

  // 12. The anti-slip test button. The lamps and the slip note read the stamp against the
  // time of day, so it is taken from the wall clock, not from the simulated one.
  if (pulsante_v == 1 && pulsante_v_disegnato == 0 && circuiti_comando_alimentati == 1 &&
      std::abs(velocita_treno) > 6 / 3.6)
    ora_slittamento = Timer();
}

void e646_valuta_fermata() {
  if (stato_taglio > 2) return;
  const bool viaggiatori = servizio_viaggiatori == 2;
  const double d = massa_treno > 0 ? (0.7 * quota_massa_frenata_ft + 0.85) * forza_frenante / massa_treno : 0;
  if (d > 0.4) {
    // A value of 0.6 costs 20 points; they count as a service penalty only in passenger service.
    penalita_arresto_brusco = (d - 0.4) * 100;
    if (viaggiatori) penalita_servizio += penalita_arresto_brusco;
  }
  if (viaggiatori && lavoro_frenatura > 500) {
    // Taken after the harsh-stop points, so the 50 forgiven for traction at standstill can cancel
    // only the braking-work points.
    const double prima = penalita_servizio;
    penalita_servizio += lavoro_frenatura * (numero_rotabili_rimorchiati / 5.0 + 1) / 3000;
    if (avviamento_brusco == 1) {
      penalita_servizio += 50;
    } else if (forza_trazione != 0) {
      penalita_servizio = massimo(prima, penalita_servizio - 50);
    }
  }
}

}  // namespace vardomix
