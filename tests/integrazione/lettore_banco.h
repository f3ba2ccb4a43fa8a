#pragma once
// The desk as a person reads it. A drive takes every reading through here, never from the
// program's variables at a precision no eye has:
//  - a needle (or a lever on its scale) is read to the nearest half of its dial's smallest
//    division, with an error of up to a quarter division either way, drawn afresh at each
//    reading from a seeded generator (VARDOMIX_SEME, or one fixed seed; printed once);
//  - a lamp is lit or not;
//  - a printed row (the information rows, the stop and departure panel) is read as drawn.
// The driver's hand: a key is held at least 0.2 s; a key let go "on a reading" is let go 0.3 s
// after the reading first shows it, the hand following the needle it moves.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "documents/informazioni.h"
#include "frame/stato_frame.h"
#include "frame/testi.h"
#include "tests/integrazione/guida_tasti.h"
#include "vehicles/comune/scale_taf_ale642.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e646/stato_e646.h"

namespace vardomix::lettore_banco {
namespace {

// --- the reading error ------------------------------------------------------------------------

// The seed when VARDOMIX_SEME does not give one: every run of the test suite reads alike.
constexpr uint32_t seme_fisso = 4441;

struct generatore_letture {
  std::mt19937 g;
  uint32_t seme = 0;
  bool seminato = false;
};
inline generatore_letture& generatore() {
  static generatore_letture s;
  return s;
}

inline uint32_t seme_da_ambiente() {
  const char* v = std::getenv("VARDOMIX_SEME");
  if (v == nullptr || *v == 0) return seme_fisso;
  char* fine = nullptr;
  const unsigned long s = std::strtoul(v, &fine, 10);
  return fine != v && *fine == 0 ? static_cast<uint32_t>(s) : seme_fisso;
}

// Seeds the readings; the seed is printed so that a run can be repeated.
inline void semina(uint32_t s) {
  generatore_letture& r = generatore();
  r.g.seed(s);
  r.seme = s;
  r.seminato = true;
  std::printf("lettore_banco: seme %u\n", static_cast<unsigned>(s));
  std::fflush(stdout);
}
inline uint32_t seme() {
  if (!generatore().seminato) semina(seme_da_ambiente());
  return generatore().seme;
}

// A uniform draw in [-1, 1], from the generator's own output (the same on every library).
inline double tiro() {
  seme();
  const double u = static_cast<double>(generatore().g()) / 4294967295.0;
  return 2 * u - 1;
}

// A needle's value as read: to the nearest half division, plus up to a quarter division of
// error either way.
inline double ago(double valore, double divisione) {
  const double mezza = divisione / 2;
  const double letto = std::round(valore / mezza) * mezza;
  return letto + 0.25 * divisione * tiro();
}
// A needle (or a lever) read at a mark: within a quarter division of it, which a reading of a
// value nearer the mark than that can give and a reading of one a half division off cannot.
inline bool al_segno(double lettura, double segno, double divisione) {
  return std::abs(lettura - segno) <= 0.25 * divisione + 1e-9;
}
// A needle read at its zero, the value below a quarter division.
inline bool a_zero(double valore, double divisione) { return al_segno(ago(valore, divisione), 0, divisione); }
// A needle on a face whose ticks stand `divisione` apart from `origine` (not from 0): read to
// the nearest half division from that tick, with the same error.
inline double ago_da(double valore, double origine, double divisione) { return origine + ago(valore - origine, divisione); }

// --- the dials' smallest divisions, as their faces are graduated ---------------------------

// Each desk's dials: the step between two neighbouring ticks, in the face's own unit (km/h,
// bar, V, A). 0 where the desk has no such dial.
struct divisioni_banco {
  double tachimetro;          // km/h
  double doppio_manometro;    // bar: brake pipe and equalising reservoir
  double cilindri;            // bar
  double serbatoi;            // bar
  double voltmetro_linea;     // V
  double amperometro_linea;   // A: traction current (the E.646/E.645 motors' ammeter)
  double voltmetro_batterie;  // V
  double amperometro_batterie;  // A
};

// E.444R: the speedometer every 5 km/h, the double gauge every 0.2 bar, the cylinder and
// reservoir gauges every 0.5 bar; the line voltmeter every 100 V, the motor ammeters every
// 50 A, the battery voltmeter every 1 V and its ammeter every 10 A.
constexpr divisioni_banco divisioni_e444r{5, 0.2, 0.5, 0.5, 100, 50, 1, 10};
// E.444R, the rest: the static converter voltmeters (GS 1, GS 2) every 10 V; the brake valve's
// quadrant, over its working range marked every 0.15 bar from the green running band's edge
// at 4.9 (its service steps 1 to 4 at 4.75, 4.6, 4.45, 4.3; the band 4.9 … 5.1 with the 5.0
// tick in it; below 4.3 only the ticks at 3.0, 3.5, 4.0); the straight-air handle's quadrant
// in quarters of its travel; the REGOL. A lever marked at 300, 650 and 1000 A.
constexpr double e444r_voltmetro_gs = 10;
constexpr double e444r_quadrante_freno_continuo = 0.15;
constexpr double e444r_quadrante_freno_continuo_origine = 4.9;  // the running band's edge, a tick
constexpr double e444r_quadrante_freno_moderabile = 0.25;
constexpr double e444r_scala_regolazione = 350;
// E.646 and E.645 (one desk): the speedometer every 5 km/h; all three gauges every 0.5 bar;
// the line voltmeter every 250 V, the motors' ammeter every 50 A, the battery voltmeter every
// 2 V, the battery ammeter every 5 A; the auxiliaries' ammeter every 2 A.
constexpr divisioni_banco divisioni_e646{5, 0.5, 0.5, 0.5, 250, 50, 2, 5};
constexpr divisioni_banco divisioni_e645 = divisioni_e646;
constexpr double e646_amperometro_ausiliari = 2;
// TAF and ALe 642: the faces' own scales (km/h, bar, kV, kA, V, A in the face's unit).
namespace sc = scale_taf_ale642;
constexpr divisioni_banco divisioni_taf{sc::taf_tachimetro.tacca,
                              sc::doppio_manometro_condotta.tacca,
                              sc::manometro_cilindri.tacca,
                              sc::manometro_serbatoi.tacca,
                              sc::taf_voltmetro_linea.tacca * sc::taf_voltmetro_linea.unita,
                              sc::taf_amperometro_linea.tacca * sc::taf_amperometro_linea.unita,
                              sc::taf_voltmetro_batterie.tacca,
                              0};
constexpr double taf_chilonewton = sc::taf_chilonewton.tacca;  // kN
constexpr divisioni_banco divisioni_ale642{sc::ale642_tachimetro.tacca,
                                 sc::doppio_manometro_condotta.tacca,
                                 sc::manometro_cilindri.tacca,
                                 sc::manometro_serbatoi.tacca,
                                 sc::ale642_voltmetro_linea.tacca * sc::ale642_voltmetro_linea.unita,
                                 sc::ale642_amperometro_totale.tacca,
                                 sc::ale642_batterie_volt.tacca,
                                 sc::ale642_batterie_ampere.tacca};
constexpr double ale642_amperometro_ramo = sc::ale642_amperometro_ramo.tacca;  // A

// --- the needles every desk shows the same way ---------------------------------------------

// The speedometer, km/h (it shows the speed's magnitude).
inline double tachimetro(const divisioni_banco& d) { return ago(std::abs(velocita_treno) * 3.6, d.tachimetro); }
// The double gauge's two needles, bar.
inline double condotta(const divisioni_banco& d) { return ago(pressione_condotta, d.doppio_manometro); }
inline double barilotto(const divisioni_banco& d) { return ago(pressione_barilotto, d.doppio_manometro); }
inline double cilindri(const divisioni_banco& d) { return ago(pressione_manometro_cilindri, d.cilindri); }
inline double serbatoi(const divisioni_banco& d) { return ago(pressione_serbatoi_principali, d.serbatoi); }
inline double voltmetro_linea(const divisioni_banco& d) { return ago(tensione_voltmetro, d.voltmetro_linea); }
inline double voltmetro_batterie(const divisioni_banco& d) { return ago(tensione_batterie, d.voltmetro_batterie); }

// The hand-brake wheel of the further-controls panel (E.444R, E.646, E.645): it turns while
// the brake goes on or off and comes to rest at either end of its travel.
inline bool freno_a_mano_tolto() { return freno_a_mano <= 0; }
inline bool freno_a_mano_dato() { return freno_a_mano >= 1; }

// --- the E.444R's own needles and handles ----------------------------------------------------

namespace e444r_banco {
inline double tachimetro() { return lettore_banco::tachimetro(divisioni_e444r); }
inline double condotta() { return lettore_banco::condotta(divisioni_e444r); }
inline double barilotto() { return lettore_banco::barilotto(divisioni_e444r); }
inline double cilindri() { return lettore_banco::cilindri(divisioni_e444r); }
inline double serbatoi() { return lettore_banco::serbatoi(divisioni_e444r); }
inline double voltmetro_linea() { return lettore_banco::voltmetro_linea(divisioni_e444r); }
inline double voltmetro_batterie() { return lettore_banco::voltmetro_batterie(divisioni_e444r); }
// MOT. 1 / MOT. 2: both needles show the ammeter's current, held at the face's stop.
inline double amperometro_linea() { return ago(std::min(corrente_amperometro, 1230.0), divisioni_e444r.amperometro_linea); }
inline double amperometro_batterie() { return ago(std::clamp(corrente_batterie, -200.0, 200.0), divisioni_e444r.amperometro_batterie); }
inline double voltmetro_gs_1() { return ago(tensione_gs_1, e444r_voltmetro_gs); }
inline double voltmetro_gs_2() { return ago(tensione_gs_2, e444r_voltmetro_gs); }
// The automatic brake valve's handle on its quadrant, bar.
inline double freno_continuo() {
  return ago_da(pressione_rubinetto_freno, e444r_quadrante_freno_continuo_origine, e444r_quadrante_freno_continuo);
}
// The straight-air handle, 0 released to 1 full.
inline double freno_moderabile() { return ago(leva_freno_moderabile, e444r_quadrante_freno_moderabile); }
// The REGOL. A lever on its scale, A: the marks stand at 300, 650 and 1000, the lever's travel.
inline double regolazione_avviamento() { return 300 + ago(corrente_regolazione - 300, e444r_scala_regolazione); }
// The INV. lever on its marks IND, 0, AV (0, 0.5, 1) and the COMB. lever on 0, M, S, T, P
// (0 … 1 in quarters).
inline double leva_invertitore() { return ago(vardomix::leva_invertitore, 0.5); }
inline double leva_combinazione() { return ago(vardomix::leva_combinazione, 0.25); }
}  // namespace e444r_banco

// --- the E.646's and the E.645's needles (one desk) -------------------------------------------

namespace e646_banco {
inline double tachimetro() { return lettore_banco::tachimetro(divisioni_e646); }
// The brake gauge: its white needle the brake pipe, its red one the equalising reservoir the
// brake valve sets.
inline double condotta() { return lettore_banco::condotta(divisioni_e646); }
inline double barilotto() { return lettore_banco::barilotto(divisioni_e646); }
inline double cilindri() { return lettore_banco::cilindri(divisioni_e646); }
inline double serbatoi() { return lettore_banco::serbatoi(divisioni_e646); }
inline double voltmetro_linea() { return lettore_banco::voltmetro_linea(divisioni_e646); }
// A MOTORI: the needle shows the motors' current less what a slip takes from it, held at the
// face's ends (0 and 700 A).
inline double amperometro_motori() {
  return ago(std::clamp(corrente_amperometro - calo_corrente_slittamento, 0.0, 700.0), divisioni_e646.amperometro_linea);
}
// COMBINATORE: the handle on its dial, a tick at each of the 60 notches (the transitions'
// positions between them unmarked), read in the travel's 63 positions from notch 0 at the top.
inline double combinatore() { return ago(leva_roncola * 63, 1); }
using lettore_banco::freno_a_mano_dato;
using lettore_banco::freno_a_mano_tolto;
}  // namespace e646_banco

// A needle watched for a few seconds rather than glanced at once: from the glances of the last
// seconds a person sees where it stands now and which way, and how fast, it moves (a straight
// line through them), where one glance alone may be a division's half out.
struct ago_osservato {
  double finestra_s = 3;  // the glances kept, s
  std::deque<std::pair<double, double>> sguardi;  // (s of simulated time, reading)
  void guarda(double t, double lettura) {
    sguardi.emplace_back(t, lettura);
    while (!sguardi.empty() && sguardi.front().first < t - finestra_s) sguardi.pop_front();
  }
  void dimentica() { sguardi.clear(); }
  struct retta {
    double ora = 0;       // the needle now, on the line through the glances
    double pendenza = 0;  // its motion, units a second (negative: falling)
  };
  // With less than a second of glances, the last glance and no motion.
  retta linea() const {
    retta r;
    if (sguardi.empty()) return r;
    r.ora = sguardi.back().second;
    if (sguardi.back().first - sguardi.front().first < 1) return r;
    double st = 0, sv = 0;
    for (const auto& [t, v] : sguardi) {
      st += t;
      sv += v;
    }
    const double n = double(sguardi.size()), tm = st / n, vm = sv / n;
    double stt = 0, stv = 0;
    for (const auto& [t, v] : sguardi) {
      stt += (t - tm) * (t - tm);
      stv += (t - tm) * (v - vm);
    }
    r.pendenza = stv / stt;
    r.ora = vm + r.pendenza * (sguardi.back().first - tm);
    return r;
  }
};

// --- printed rows, as drawn --------------------------------------------------------------------

// The stop and departure panel shows a text.
inline bool pannello_mostra(const std::string& t) {
  for (const testo_scena& r : righe_fermata_partenza())
    if (r.testo.find(t) != std::string::npos) return true;
  return false;
}
// The stop-distance row, "Punto di fermata m N": N; a large number when it is not shown.
constexpr double non_mostrato = 1e9;
inline double punto_fermata() {
  const std::string d = testi(140);
  for (const testo_scena& r : righe_fermata_partenza()) {
    const auto k = r.testo.find(d);
    if (k != std::string::npos) return std::stod(r.testo.substr(k + d.size()));
  }
  return non_mostrato;
}
// An information row is drawn, by its caption.
inline bool riga_mostrata(int voce) {
  const std::string c = testi(voce);
  for (const testo_scena& r : righe_informazioni())
    if (r.testo.find(c) != std::string::npos) return true;
  return false;
}
// An information row's value as printed after its caption ("  <caption>   <value>"); -1 when
// the row is not shown.
inline double riga(int voce) {
  const std::string c = testi(voce);
  for (const testo_scena& r : righe_informazioni()) {
    const auto k = r.testo.find(c);
    if (k != std::string::npos) return std::stod(r.testo.substr(k + c.size()));
  }
  return -1;
}
inline double velocita_ammessa() { return riga(120); }   // km/h
inline double velocita_linea() { return riga(122); }     // km/h, 1,000 m ahead
inline double progressiva() { return riga(124); }        // km

// --- the hand ------------------------------------------------------------------------------------

constexpr double tenuta_minima_s = 0.2;   // the shortest a key is held
constexpr double dopo_lettura_s = 0.3;    // from a reading seen to the key let go
// A person watching the desk with his hands still takes in some twenty looks a second: while
// no key is held the drives may turn their frames that often (50 ms), where a hand on a key
// needs the program's own 70 a second.
constexpr double sguardo_ms = 50;

// The keyboard the hand strikes: the main window's key handlers (a test of the hand itself
// puts its own here).
[[maybe_unused]] void (*tasto_giu)(tasto_guida) = vardomix::premi;
[[maybe_unused]] void (*tasto_su)(tasto_guida) = vardomix::rilascia;

// A key in the driver's hand. `premi` presses it (if up); `lascia` lets it go once it has been
// held 0.2 s; `lascia_alla_lettura` lets it go 0.3 s after now, the frame the reading it waited
// for first showed (and not before 0.2 s held); `batti` is a stroke: pressed, let go 0.2 s on.
// `ogni_quadro`, called every frame (the `mano` below calls it for every key), lets go a key
// whose time has come.
struct tasto_mano {
  tasto_guida t;
  bool giu = false;
  double premuto_alle = 0;
  double lascia_alle = -1;  // s of simulated time the key goes up, -1: held on
  explicit tasto_mano(tasto_guida k) : t(k) {}
  static double adesso() { return ora_simulata; }
  void premi() {
    lascia_alle = -1;
    if (giu) return;
    tasto_giu(t);
    giu = true;
    premuto_alle = adesso();
  }
  void lascia_dopo(double s) {
    if (!giu) return;
    const double quando = std::max(premuto_alle + tenuta_minima_s, adesso() + s);
    if (lascia_alle < 0 || quando < lascia_alle) lascia_alle = quando;
  }
  void lascia() { lascia_dopo(0); }
  void lascia_alla_lettura() { lascia_dopo(dopo_lettura_s); }
  void batti() {
    premi();
    lascia();
  }
  // Held (or to be held) down: the hand is on it.
  bool tenuto() const { return giu && lascia_alle < 0; }
  void ogni_quadro() {
    if (giu && lascia_alle >= 0 && adesso() >= lascia_alle - 1e-9) {
      tasto_su(t);
      giu = false;
      lascia_alle = -1;
    }
  }
};

// The driver's two hands on the keyboard: every key he uses, let go when due. Strokes of keys
// that have no `tasto_mano` of their own go through `batti`.
struct mano {
  std::deque<tasto_mano> tasti;  // a deque: the references handed out stay valid
  tasto_mano& tasto(tasto_guida t) {
    for (tasto_mano& k : tasti)
      if (k.t.codice == t.codice && k.t.shift == t.shift) return k;
    tasti.emplace_back(t);
    return tasti.back();
  }
  void batti(tasto_guida t) { tasto(t).batti(); }
  void ogni_quadro() {
    for (tasto_mano& k : tasti) k.ogni_quadro();
  }
  // Any key down (still held or waiting to be let go).
  bool occupata() const {
    return std::any_of(tasti.begin(), tasti.end(), [](const tasto_mano& k) { return k.giu; });
  }
};

}  // namespace
}  // namespace vardomix::lettore_banco
