/*
 * Simulates wheel slip for seven motor arrangements and the heating of the starting resistors. A
 * variant routine turns the effort's excess over the adhesion limit into a grade, lets that grade
 * pick slipping axles, then moves the slip intensity, lowers the ammeter and relay currents and
 * finally cuts forza_trazione. The axle marks, their count in assi_slittanti[0] and the intensity
 * are shared by the variants, while each keeps its own start time. The count is read before any
 * axle is picked, so a slip started from zero axles has its effects from the next call on.
 */
#include "vehicles/e646/slittamento_e646.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

#include "frame/aiuti_numerici.h"
#include "frame/messaggi.h"
#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "vehicles/e444r/aiuti_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e646/aderenza_e646.h"
#include "vehicles/e646/stato_e646.h"

namespace vardomix {

namespace {

// One variant's own slip record.
struct stato_variante {
  int32_t grado = 0;
  double ora_avvio = 0;  // s since midnight (wall clock) of the last slip start
  double obiettivo = 0;  // N: target slip intensity
  double corrente_slittante = 0;
};
// Indexed directly by the variant number, 1 to 7.
std::array<stato_variante, 8> varianti{};

// Shared by all variants, so a slip under way keeps its intensity when the motor arrangement
// changes.
double& intensita() { return durate_slittamento[0]; }  // N: the slip intensity S
bool slitta(int k) { return assi_slittanti[static_cast<size_t>(k)] == 1; }
int32_t contati(std::initializer_list<int> assi) {
  int32_t n = 0;
  for (int k : assi) n += slitta(k) ? 1 : 0;
  return n;
}
bool qualcuno(std::initializer_list<int> assi) { return contati(assi) > 0; }

// Marks one not-yet-slipping axle of the set, drawn at random.
void scegli(std::initializer_list<int> assi) {
  // Indexed by axle number from 1; element 0 stays 0 because it stands for no axle.
  std::array<int32_t, 7> ammessi{};
  for (int k : assi) ammessi[static_cast<size_t>(k)] = 1;
  e646_scegli_asse_slittante_a(ammessi);
}
void scegli_tutti() { scegli({1, 2, 3, 4, 5, 6}); }

// The axles a cut-out motor group g leaves able to slip.
void scegli_esclusione(int32_t g) {
  // Each group takes two axles out of the draw: 1 removes 1 and 2, 2 removes 2 and 3, 3 removes 4
  // and 5, and any other value removes 5 and 6.
  switch (g) {
    case 1: scegli({3, 4, 5, 6}); break;
    case 2: scegli({1, 4, 5, 6}); break;
    case 3: scegli({1, 2, 3, 6}); break;
    default: scegli({1, 2, 3, 4}); break;
  }
}
void scegli_b_variante_3(int32_t g) {
  switch (g) {
    case 1: scegli({4, 5, 6}); break;
    case 2:
    case 3: scegli({1, 6}); break;
    default: scegli({1, 4}); break;
  }
}

double adesso() { return Timer(); }

}  // namespace

int32_t e646_accumulo_slittamento() {
  // The effort counts without its sign and net of the locomotive's own braking force.
  const double e = std::abs(forza_trazione) - forza_frenante_locomotiva;
  const double l = limite_aderenza;
  const double dt = passo_tempo;
  // The grade is the effort's excess in tenths of the limit. Where the rail gives no grip (a
  // cell of adhesion 0) or almost none, that ratio is infinite or beyond any integer: such an
  // effort is past every grade the slip routines tell apart (they look up to 3), so it is held
  // at a million tenths rather than turned into an undefined integer.
  if (e > l) {
    // With a limit of 100000 and an effort of 125000 the excess is 2.5 tenths, cut to 2, and the
    // grade is 3. The added 1 gives even the smallest excess a grade of at least 1.
    const double decimi = l > 0 ? (e - l) * 10 / l : 1e6;
    return int32_t(Int(std::min(decimi, 1e6))) + 1;
  }
  // Between 90% and 100% of the limit the tendency grows by 1 per second at the lower end and 3 at
  // the upper one. Passing 30 therefore takes about 30 down to 10 seconds, and then gives grade 1
  // for a single call. Below 90% the tendency is kept, not cleared.
  if (e > 0.9 * l) {
    int32_t grado = 0;
    if (accumulo_slittamento > 30) {
      accumulo_slittamento = 0;
      grado = 1;
    }
    accumulo_slittamento += dt + (e - 0.9 * l) * dt * 20 / l;
    return grado;
  }
  return 0;
}

void e646_insegui_corrente_slittamento(double& j) {
  const double i = corrente_amperometro;
  double& d = calo_corrente_slittamento;
  // The dip d heads for i - j. With i = 500, j = 300 and d = 0 the gap is 200, so d grows by 50
  // per second; within 10 of the goal it closes at three times the gap per second.
  const double c = i - j - d;
  d += (std::abs(c) > 10 ? 50 * segno(c) : 3 * c) * passo_tempo;
  // Once the dipped reading would be under 150, the dip jumps straight to its goal.
  if (i - d < 150) d = i - j;
}

void e646_azzera_slittamento() {
  intensita() = 0;
  // Starts at 0 so that the count of slipping axles is cleared with the marks. The variants' start
  // times and accumulo_slittamento are left as they are.
  for (int k = 0; k <= 6; ++k) assi_slittanti[static_cast<size_t>(k)] = 0;
  velocita_slittamento = 0;  // the speedometer's extra speed
  calo_corrente_slittamento = 0;
  caduta_corrente_slittamento_rele = calo_corrente_differenziale = 0;
  velocita_slittamento_obiettivo = 0;  // the slip speed the sounds follow
  corrente_amperometro_precedente = -10;
}

namespace {

// One frame of a variant after its axle rules: the counter force, the target and intensity,
// the slipping motors' current, the ammeter and relay dips, the slip speed; false when the
// slip is over (no axle, or the intensity fell to zero). j_di(S) gives the slipping current.
template <class CorrenteSlittante>
bool effetti_slittamento(stato_variante& v, int variante, int32_t n, double base, double fattore,
                         CorrenteSlittante j_di, bool insegue, bool rele) {
  if (n < 1) {
    // Without a slipping axle only the ammeter dip is cleared; the intensity stays.
    calo_corrente_slittamento = 0;
    return false;
  }
  const double dt = passo_tempo;
  const double l = limite_aderenza;
  // Near standstill variants 1 to 3 take the counter force from the brake-cylinder pressure: a
  // reading of 4 gives 130000. The max keeps a negative reading out of the square root.
  const double controforza = variante <= 3 && std::abs(velocita_treno) <= 1
                                 ? 65000 * std::sqrt(std::max(0.0, pressione_manometro_cilindri))
                                 : forza_frenante_locomotiva;
  const double d = base - controforza;
  // With a limit of 150000 the next line adds 0. Then d = 120000 at factor 1 gives a target of
  // 120000, while d = 60000 gives -35000, which pulls the intensity down until the slip ends.
  v.obiettivo = d > 90000 ? d * fattore : d - 95000;
  v.obiettivo += 10000 - l / 15;
  double& s = intensita();
  // Closes 30% of the gap to the target per second. As a new slip starts from 0, a target of 0 or
  // less ends it at once.
  s += (v.obiettivo - s) * dt * 0.3;
  if (s <= 0) {
    e646_azzera_slittamento();
    return false;
  }
  double j = j_di(s);
  // Below 100 the fall is flattened to a third: 40 becomes 80, and the floor of 10 is reached at
  // -170. The cap by the ammeter current must come later, since this line can raise j above it.
  if (j < 100) j = std::max(10.0, 100 - (100 - j) / 3);
  if (trazione_inserita == 0) j = 0;
  j = std::min(j, corrente_amperometro);
  v.corrente_slittante = j;
  if (insegue) e646_insegui_corrente_slittamento(j);
  // The relay currents copy the ammeter's dip only where the variant's axle pattern asks for it;
  // otherwise they have none.
  caduta_corrente_slittamento_rele = calo_corrente_differenziale = rele ? calo_corrente_slittamento : 0;
  velocita_slittamento_obiettivo = s * 0.00014;
  return true;
}

// At an intensity of 100000 the drop is about 71 here, 76 in j_serie_parallelo, 106 in j_parallelo
// and 300 in j_super_parallelo. The fractional powers need a positive s, which effetti_slittamento
// ensures by returning earlier at 0 or less.
double j_serie(double s) { return corrente_amperometro - std::pow(s, 1.5) * 2.24e-6; }
double j_serie_parallelo(double s) { return corrente_amperometro - std::pow(s, 1.5) * 2.4e-6; }
double j_parallelo(double s) { return corrente_amperometro - std::pow(s / 0.8, 1.5) * 2.4e-6; }
double j_super_parallelo(double s) {
  double j = corrente_amperometro - std::pow(s / 0.4, 1.5) * 2.4e-6;
  // Gives back part of the drop at high intensity; the term starts from 0 at 108000, so the curve
  // has no jump.
  if (s > 108000) j += std::pow(s - 108000, 1.2) * 0.00023;
  return j;
}

bool recente(const stato_variante& v) { return adesso() - v.ora_avvio < 0.6; }
bool tardi(const stato_variante& v) { return adesso() - v.ora_avvio > 1 || v.grado > 2; }

// Variants 1–3 (series, with or without a group cut out): the second axle soon after the
// start, one new axle at a start.
void serie(int variante, double moltiplica_base) {
  stato_variante& v = varianti[static_cast<size_t>(variante)];
  const int32_t n = assi_slittanti[0];
  const int32_t g = motori_esclusi;
  v.grado = e646_accumulo_slittamento();
  if (recente(v)) {
    if (variante == 3) {
      // Variant 3 can gain only a second axle here, at grade 2 or more; the other two can also
      // gain a third, but only at grade 3 or more.
      if (n == 1 && v.grado >= 2) scegli_b_variante_3(g);
    } else if ((n == 1 || n == 2) && (v.grado >= 3 || (v.grado == 2 && n == 1))) {
      if (variante == 1) scegli_tutti(); else scegli_esclusione(g);
    }
  }
  if (n == 0 && v.grado > 0) {
    if (variante == 1) scegli_tutti();
    else if (variante == 2) scegli_esclusione(g);
    else scegli_b_variante_3(g);
    v.ora_avvio = adesso();
  }
  // moltiplica_base raises only the effort that feeds the intensity; the grade above came from the
  // unscaled effort.
  if (!effetti_slittamento(v, variante, n, std::abs(forza_trazione) * moltiplica_base, 1, j_serie, true, true)) return;
  forza_trazione *= 0.4;
}

// Variants 6 and 7: each slipping axle cuts its share, the cut no deeper than 3.6 shares.
void taglio_per_asse(double quota) {
  const double f = forza_trazione;
  double tagliata = f;
  // Axles 2 and 5 count double. With an effort of 120 and a share of 20, axles 1 and 2 take 18 +
  // 36 and leave 66; all six would take 144, but the limit of 3.6 shares leaves 48.
  for (int k = 1; k <= 6; ++k)
    if (slitta(k)) tagliata -= (k == 2 || k == 5 ? 1.8 : 0.9) * quota;
  forza_trazione = std::max(tagliata, f - 3.5999999999999996 * quota);
}

}  // namespace

void e646_slittamento_variante_1() { serie(1, 1); }
void e646_slittamento_variante_2() { serie(2, 4.0 / 3); }
void e646_slittamento_variante_3() { serie(3, 2); }

void e646_slittamento_variante_4() {
  stato_variante& v = varianti[4];
  const int32_t n = assi_slittanti[0];
  v.grado = e646_accumulo_slittamento();
  if (recente(v) && v.grado >= 3) {
    // Axles 2 and 5 belong to both sets, so the first test wins for them. Axle 3 alone fails it
    // and draws the partner from 4, 5 and 6.
    if (contati({1, 2, 5, 6}) == 1) scegli({1, 2, 3});
    else if (contati({2, 3, 4, 5}) == 1) scegli({4, 5, 6});
  }
  if (v.grado > 0) {
    if (n == 0) {
      scegli_tutti();
      v.ora_avvio = adesso();
    } else if (tardi(v)) {
      // Later on, a set without a slipping axle gets one. If axle 2 or 5 slips, both sets are
      // already covered and nothing is added.
      if (!qualcuno({2, 3, 4, 5})) scegli({2, 3, 4, 5}), v.ora_avvio = adesso();
      else if (!qualcuno({1, 2, 5, 6})) scegli({1, 2, 5, 6}), v.ora_avvio = adesso();
    }
  }
  const bool rele = slitta(2) || slitta(5) || ((slitta(3) || slitta(4)) && (slitta(1) || slitta(6)));
  if (!effetti_slittamento(v, 4, n, std::abs(forza_trazione), 1, j_serie_parallelo, qualcuno({2, 3, 4, 5}), rele))
    return;
  const double f = forza_trazione, p = f / 6;
  // Each affected set costs 30% of the effort: axle 1 alone leaves 70%, axles 1 and 3 leave 40%,
  // and axle 2, being in both sets, leaves 40% by itself.
  if (slitta(2) || slitta(5)) {
    forza_trazione = f - 3.6 * p;
  } else {
    double r = f;
    if (slitta(3) || slitta(4)) r -= 1.8 * p;
    if (slitta(1) || slitta(6)) r -= 1.8 * p;
    forza_trazione = r;
  }
}

void e646_slittamento_variante_5() {
  stato_variante& v = varianti[5];
  const int32_t n = assi_slittanti[0];
  v.grado = e646_accumulo_slittamento();
  // Axles 2, 4 and 6 each lie in two sets, while 1, 3 and 5 lie in one; the cut at the end of the
  // routine follows this.
  static constexpr int gruppi[3][3] = {{1, 2, 6}, {4, 5, 6}, {2, 3, 4}};
  auto scegli_da = [](const int (&s)[3]) {
    std::array<int32_t, 7> ammessi{};
    for (int k : s) ammessi[static_cast<size_t>(k)] = 1;
    e646_scegli_asse_slittante_a(ammessi);
  };
  auto conta = [](const int (&s)[3]) {
    int32_t c = 0;
    for (int k : s) c += slitta(k) ? 1 : 0;
    return c;
  };
  if (recente(v) && v.grado >= 3) {
    for (const auto& s : gruppi)
      if (conta(s) == 1) {
        scegli_da(s);
        // One axle per call is enough, so the search stops at the first set that qualifies.
        break;
      }
  }
  if (v.grado > 0) {
    if (n == 0) {
      scegli_tutti();
      v.ora_avvio = adesso();
    } else if (tardi(v)) {
      for (const auto& s : gruppi)
        if (conta(s) == 0) {
          scegli_da(s);
          v.ora_avvio = adesso();
          break;
        }
    }
  }
  const bool rele = qualcuno({4, 5, 6}) && qualcuno({1, 2, 6}) && qualcuno({2, 3, 4});
  if (!effetti_slittamento(v, 5, n, std::abs(forza_trazione), 0.8, j_parallelo, qualcuno({2, 3, 4}), rele)) return;
  const double f = forza_trazione, p = f / 6;
  // An axle in two sets costs 40% of the effort, or 60% with any second axle; otherwise it is 20%
  // for one axle, 40% for two and 60% from three on.
  if (slitta(2) || slitta(4) || slitta(6)) {
    forza_trazione = f - 2.4 * p - (n >= 2 ? 1.2 * p : 0);
  } else {
    forza_trazione = f - (n >= 3 ? 3.6 : n == 2 ? 2.4 : 1.2) * p;
  }
}

void e646_slittamento_variante_6() {
  stato_variante& v = varianti[6];
  const int32_t n = assi_slittanti[0];
  v.grado = e646_accumulo_slittamento();
  if (v.grado > 0) {
    if (n == 0) {
      scegli_tutti();
      v.ora_avvio = adesso();
    } else if (tardi(v) && e646_scegli_asse_slittante_b() == 1) {
      v.ora_avvio = adesso();
    }
  }
  const bool rele = qualcuno({4, 5, 6}) && qualcuno({1, 2, 3});
  if (!effetti_slittamento(v, 6, n, std::abs(forza_trazione), 0.4, j_super_parallelo, qualcuno({2, 3}), rele)) return;
  taglio_per_asse(forza_trazione / 6);
}

void e646_temperature_reostato() {
  const double dt = passo_tempo;
  const double i = corrente_motori;
  double h;
  if (batterie_in_carica == 1) {
    h = std::abs(i) - 100;
    // At a current of 300 this gives 200 * 0.7 = 140, against 250 in the other branch. A negative
    // h cools the resistors.
    h *= h > 0 ? 0.7 : 1.3;
  } else {
    h = i - 50;
  }
  const int32_t t = tacca;
  const bool marcia = t == 32 || t == 43 || t == 52 || t == 60;
  const bool primo_gruppo = t < 15 || (t >= 33 && t <= 36) || (t >= 44 && t <= 46) || (t >= 53 && t <= 54);
  const bool carica = batterie_in_carica == 1;
  // On the four running notches temperature 4 falls at a fixed rate; elsewhere it follows h.
  // Temperature 2 follows h only on the first notches of each range, and more steeply: h = 250
  // adds 5 per second there, against 2 here.
  temperatura_reostato_4 += marcia ? -(carica ? 1.6 : 0.8) * dt : h * 0.008 * dt;
  temperatura_reostato_4 = std::max(20.0, temperatura_reostato_4);
  temperatura_reostato_2 += primo_gruppo ? h * 0.02 * dt : -(carica ? 2.0 : 1.0) * dt;
  temperatura_reostato_2 = std::max(20.0, temperatura_reostato_2);
  if (temperatura_reostato_2 > 800 || temperatura_reostato_4 > 800) {
    termina_corsa_con_domanda(testi(82));
    return;
  }
  // Each temperature is charged separately, so both above 550 add 2 per second.
  for (double temperatura : {temperatura_reostato_2, temperatura_reostato_4}) {
    if (temperatura > 550) errori_conduzione += dt;
    else if (temperatura > 450) errori_conduzione += 0.5 * dt;
  }
}

void e646_slittamento_variante_7() {
  stato_variante& v = varianti[7];
  const int32_t n = assi_slittanti[0];
  const int32_t g = motori_esclusi;
  v.grado = e646_accumulo_slittamento();
  if (v.grado > 0) {
    if (n == 0) {
      scegli_esclusione(g);
      v.ora_avvio = adesso();
    } else if (tardi(v) && e646_scegli_asse_slittante_c() == 1) {
      v.ora_avvio = adesso();
    }
  }
  const bool insegue = g == 2 ? qualcuno({1, 2}) : qualcuno({2, 3});
  bool rele = false;
  // With a group cut out, one end keeps three axles and the other a single one; the relays see the
  // dip when both ends slip.
  switch (g) {
    case 1: rele = qualcuno({4, 5, 6}) && slitta(3); break;
    case 2: rele = qualcuno({4, 5, 6}) && slitta(1); break;
    case 3: rele = qualcuno({1, 2, 3}) && slitta(6); break;
    default: rele = qualcuno({1, 2, 3}) && slitta(4); break;
  }
  if (!effetti_slittamento(v, 7, n, std::abs(forza_trazione) * 4 / 3, 0.4, j_super_parallelo, insegue, rele)) return;
  // With this larger share the limit of 3.6 shares allows a cut of 80%, against 60% in variant 6.
  taglio_per_asse(forza_trazione / 4.5);
}

}  // namespace vardomix
