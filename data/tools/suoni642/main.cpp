// The ALe 642's own wave set: brake-pipe air, pantographs, the traction contactors of the
// camshaft-less motor circuit (switching in, intermediate steps, switching out, electric
// brake), the main breaker, the static converter (start, load / no-load loops, load changes,
// run-down, for the converter, the pilot converter and the emergency set), the compressor's
// contactors, desk switches, key and selectors, the master-controller and reverser clicks,
// the straight-air brake handle, cab-signal key, alarm and switch-in discharge, the hand brake,
// the safety valve, the two-tone horn (start / loop / end pieces), the first-raising
// compressor, rain, the speed recorder and the carrier file of the motor synthesis. All
// synthesised: tones, filtered noise, struck resonances and envelopes.
//
// Seams: every loop closes without a click (noise is cross-faded over the seam, tones hold
// whole cycles). A start piece ends on the samples that precede its loop's first sample; the
// start and end pieces are the loop itself read at a varying rate, so they share its timbre.
//
// Usage: strumento_suoni642 <program folder>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "data/tools/comune/pezzi_suono.h"
#include "data/tools/comune/sintesi.h"

using namespace vardomix::sintesi;

namespace {

segnale freno() {
  passa_banda a(2100, 0.8), b(4600, 1.0);
  passa_basso basso(550);
  segnale s = ciclo_rumore(2.0, 4401, [&](double x) { return a(x) + 0.6 * b(x) + 0.9 * basso(x); });
  modula(s, 0.06, 6.5);
  normalizza(s, 0.55);
  return s;
}

// Release: air rushing into the pipe, softer and higher.
segnale sfreno() {
  passa_banda a(3400, 0.7), b(7000, 1.2);
  passa_alto alto(5500);
  segnale s = ciclo_rumore(2.0, 4402, [&](double x) { return a(x) + 0.5 * b(x) + 0.3 * alto(x); });
  modula(s, 0.08, 9.0);
  normalizza(s, 0.45);
  return s;
}

// Rapid or emergency application: the pipe dumped at once, a violent roar.
segnale rapida() {
  passa_basso basso_1(1100), basso_2(1100);
  passa_banda a(780, 0.6), b(2500, 0.8), c(5200, 1.0);
  segnale s = ciclo_rumore(2.0, 4403, [&](double x) {
    return 2.2 * basso_2(basso_1(x)) + 0.9 * a(x) + 0.7 * b(x) + 0.3 * c(x);
  });
  modula(s, 0.07, 3.5);
  modula(s, 0.04, 11.0, 1.0);
  normalizza(s, 0.72);
  return s;
}

// The cab signalling switched in vents the brake pipe briefly.
segnale scarica_rs() {
  segnale s(u(campioni(1.5)), 0.0);
  scatto(s, 0.0, 0.4, 0.8, 4410);
  sfiato(s, 0.02, 1.45, 0.5, 2300, 4411);
  sfuma_estremi(s);
  normalizza(s, 0.55);
  return s;
}

// --- pantographs -------------------------------------------------------------------------------

// Raising: the valve clicks, air fills the cylinder, the frame rises with a springy rattle and
// the head meets the wire.
segnale pantografo_su(double contatto, uint64_t seme) {
  segnale s(u(campioni(contatto + 0.7)), 0.0);
  scatto(s, 0.0, 0.6, 0.7, seme);
  sfiato(s, 0.03, 1.6, 0.18, 3100, seme + 1);
  // The frame: a low creak of the springs and joints while it rises.
  rumore_bianco r(seme + 2);
  passa_banda cigolio(330, 6), telaio(140, 3);
  const int a = campioni(0.35), b = campioni(contatto);
  for (int i = a; i < b; ++i) {
    const double x = static_cast<double>(i - a) / (b - a);
    const double g = std::sin(pi * x) * (0.6 + 0.4 * std::sin(2 * pi * 3.2 * istante(i)));
    const double v = r();
    s[u(i)] += 0.12 * g * (cigolio(v) + 1.5 * telaio(v));
  }
  tonfo(s, contatto, 0.55, 1.6, seme + 3);
  aggiungi_colpo(s, campioni(contatto), 2350, 0.12, 0.35, false, 0.0005);  // the wire rings
  aggiungi_colpo(s, campioni(contatto), 3710, 0.06, 0.25, false, 0.0005, 0.8);
  sfuma_estremi(s);
  normalizza(s, 0.6);
  return s;
}

// Lowering: the cylinder vents hard and the frame drops onto its rest.
segnale pantografo_giu(double caduta, uint64_t seme) {
  segnale s(u(campioni(caduta + 0.8)), 0.0);
  scatto(s, 0.0, 0.6, 0.75, seme);
  sfiato(s, 0.015, 0.85, 0.75, 2700, seme + 1);
  tonfo(s, caduta, 1.0, 1.0, seme + 2);
  tonfo(s, caduta + 0.11, 0.35, 1.2, seme + 3);  // a bounce
  sfuma_estremi(s);
  normalizza(s, 0.75);
  return s;
}

// --- contactors, switch-off clatter, field weakening, main breaker ---------------------------

// --- desk and cab switches ---------------------------------------------------------------------

segnale interruttore(bool su) {
  segnale s(u(campioni(0.25)), 0.0);
  scatto(s, 0.002, 1.0, su ? 1.1 : 0.9, su ? 4460 : 4461);
  scatto(s, 0.011, 0.25, su ? 1.2 : 0.8, su ? 4462 : 4463);
  sfuma_estremi(s, 0.002);
  normalizza(s, 0.6);
  return s;
}

// A key in a lock: the rattle of the key going in, the turn, the detent.
segnale chiave(bool dentro, double tono, uint64_t seme) {
  segnale s(u(campioni(0.6)), 0.0);
  const double istanti[] = {0.004, 0.07, 0.19};
  const double forze[] = {0.35, 0.5, 1.0};
  for (int k = 0; k < 3; ++k) {
    const int i = dentro ? k : 2 - k;
    scatto(s, istanti[k], forze[i], tono * (1 + 0.08 * k), seme + static_cast<uint64_t>(k));
  }
  aggiungi_colpo(s, campioni(dentro ? 0.19 : 0.004), 620 * tono, 0.25, 0.05, false, 0.0005);
  sfuma_estremi(s, 0.002);
  normalizza(s, 0.55);
  return s;
}

// The battery's knife switch: a heavy lever thrown home, a small spark.
segnale bipolare() {
  segnale s(u(campioni(0.6)), 0.0);
  aggiungi_soffio(s, 0, 0.15, 0.04, 900, 0.8, 4470);  // the lever moves
  tonfo(s, 0.05, 0.8, 1.3, 4471);
  clac(s, 0.052, 0.6, 0.7, 4472);
  aggiungi_soffio(s, campioni(0.052), 0.25, 0.01, 6000, 0.8, 4473, false, 0.0002);  // spark
  sfuma_estremi(s, 0.002);
  normalizza(s, 0.75);
  return s;
}

// --- cab signals, slip note, sanding -----------------------------------------------------------

// A rounded square tone.
double quadra(double fase) { return std::sin(fase) + std::sin(3 * fase) / 4 + std::sin(5 * fase) / 10 + std::sin(7 * fase) / 20; }

// Slip note: a buzzer pulsed five times a second.
segnale nota_slittamento() {
  const int n = campioni(1.0);
  segnale s(u(n));
  for (int i = 0; i < n; ++i) {
    const double t = istante(i);
    const double impulso = liscio((0.5 + 0.5 * std::cos(2 * pi * 5 * t) - 0.2) * 4);
    s[u(i)] = 0.5 * impulso * quadra(2 * pi * 880 * t);
  }
  return s;
}

// Cab-signal alarm: two tones alternating four times a second, each segment holding whole
// cycles so that every change of tone and the loop's seam fall on a zero crossing.
segnale allarme_rs() {
  const int segmento = campioni(0.25);
  const int cicli[2] = {250, 200};  // about 1000 Hz and 800 Hz
  segnale s(u(4 * segmento));
  for (int i = 0; i < 4 * segmento; ++i) {
    const int k = i / segmento;
    const double fase = 2 * pi * cicli[k % 2] * static_cast<double>(i - k * segmento) / segmento;
    s[u(i)] = 0.5 * quadra(fase);
  }
  return s;
}

// --- hand brake, safety valve, static converter ------------------------------------------------

// The hand-brake wheel: the pawl clicking over the ratchet six times a second, the chain and
// screw rumbling.
segnale freno_a_mano() {
  const int n = campioni(1.0);
  passa_basso catena(300);
  passa_banda vite(520, 2);
  segnale s = ciclo_rumore(1.0, 4490, [&](double x) { return 0.8 * catena(x) + 0.2 * vite(x); });
  for (double& v : s) v *= 0.35;
  for (int k = 0; k < 6; ++k) {
    const int a = k * n / 6;
    aggiungi_colpo(s, a, 2450, 0.5, 0.01, true, 0.0002);
    aggiungi_colpo(s, a, 4100, 0.3, 0.006, true, 0.0001, 0.6);
    aggiungi_colpo(s, a, 820, 0.3, 0.02, true, 0.0005);
  }
  normalizza(s, 0.55);
  return s;
}

segnale valvola_sicurezza() {
  passa_banda fischio(2850, 7), getto(4800, 0.7), corpo(1200, 0.8);
  segnale s = ciclo_rumore(2.0, 4495, [&](double x) { return 1.8 * fischio(x) + getto(x) + 0.5 * corpo(x); });
  modula(s, 0.05, 13.0);
  normalizza(s, 0.6);
  return s;
}

// --- horn (high and low tone), first-raising compressor -----------------------------------

// A brassy air-horn tone of `periodo` samples: the loop holds whole periods, so its every
// period is the same and the end splice always lands on the same phase.
segnale ciclo_tromba(int periodo, int periodi, double brillantezza) {
  const int n = periodo * periodi;
  segnale s(u(n));
  for (int i = 0; i < n; ++i) {
    const double fase = 2 * pi * i / periodo;
    double v = 0;
    for (int h = 1; h <= 9; ++h) v += std::sin(h * fase + 0.3 * h) / std::pow(h, brillantezza);
    s[u(i)] = v;
  }
  normalizza(s, 0.62);
  return s;
}

struct pezzi {
  segnale inizio, centro, fine;
};

// Start: the pitch rises from 94 % as the diaphragm catches, with a puff of air; end: from
// the splice phase the pitch sags 6 % and the tone dies away within two thirds of the piece.
pezzi tromba(int periodo, int periodi, double brillantezza, uint64_t seme) {
  pezzi p;
  p.centro = ciclo_tromba(periodo, periodi, brillantezza);
  const int m = campioni(0.3);
  p.inizio = avviamento(
      p.centro, m, [m](int j) { return 0.94 + 0.06 * liscio(static_cast<double>(j) / (0.6 * m)); },
      [](int j) { return liscio(istante(j) / 0.06); });
  sfiato(p.inizio, 0.0, 0.12, 0.12, 2500, seme);
  const int f = campioni(0.45);
  const double partenza = fase_giunzione(p.centro, periodo);
  p.fine = arresto(
      p.centro, partenza, f, [f](int j) { return 1 - 0.06 * liscio(static_cast<double>(j) / (0.5 * f)); },
      [](int j) {
        const double t = istante(j);
        return t < 0.03 ? 1.0 : std::exp(-(t - 0.03) / 0.055);
      });
  return p;
}

// The first-raising compressor: a small motor-compressor chugging fifteen strokes a second.
// The loop repeats one stroke exactly (1/15 s), its motor hum dominating the waveform.
segnale ciclo_compressore_pa() {
  const int colpo = campioni(1.0 / 15);  // 1470 samples
  segnale stroke(u(colpo), 0.0);
  for (int i = 0; i < colpo; ++i) {
    const double fase = 2 * pi * 10.0 * i / colpo;  // 150 Hz hum, ten cycles a stroke
    stroke[u(i)] = (std::sin(fase) + 0.3 * std::sin(2 * fase + 0.4) + 0.12 * std::sin(3 * fase + 0.9));
  }
  // The piston's knock and the valve's tick: short, so that most hum cycles keep their shape.
  aggiungi_colpo(stroke, 0, 110, 0.45, 0.004, true, 0.001);
  aggiungi_colpo(stroke, 0, 610, 0.12, 0.008, true, 0.0005);
  aggiungi_colpo(stroke, colpo / 2, 2300, 0.06, 0.0015, true, 0.0002);
  aggiungi_soffio(stroke, colpo / 2, 0.12, 0.0015, 3400, 1.0, 4510, true, 0.0003);
  segnale s;
  for (int k = 0; k < 15; ++k) s.insert(s.end(), stroke.begin(), stroke.end());
  normalizza(s, 0.5);
  return s;
}

pezzi compressore_pa() {
  pezzi p;
  p.centro = ciclo_compressore_pa();
  const int m = campioni(0.6);
  p.inizio = avviamento(
      p.centro, m, [m](int j) { return 0.25 + 0.75 * liscio(static_cast<double>(j) / (0.85 * m)); },
      [m](int j) { return 0.3 + 0.7 * liscio(static_cast<double>(j) / (0.7 * m)); });
  clac(p.inizio, 0.003, 0.3, 1.0, 4511);  // its contactor
  const int f = campioni(0.9);
  const double partenza = fase_giunzione(p.centro, campioni(1.0 / 15));
  p.fine = arresto(
      p.centro, partenza, f, [f](int j) { return std::max(0.15, 1 - 0.85 * static_cast<double>(j) / (0.6 * f)); },
      [f](int j) { return std::max(0.0, 1 - static_cast<double>(j) / (0.6 * f)); });
  return p;
}

// The compressor's unloader venting once it stops.
segnale sfiato_compressore_pa() {
  segnale s(u(campioni(0.8)), 0.0);
  scatto(s, 0.0, 0.3, 0.7, 4515);
  sfiato(s, 0.01, 0.75, 0.5, 3300, 4516);
  sfuma_estremi(s);
  normalizza(s, 0.5);
  return s;
}

// The whistle starved of air: a weak breathy tone beside the horn's high note.
segnale fischio_bassa_pressione(int periodo) {
  const int n = periodo * (frequenza / periodo);
  passa_banda soffio(2600, 0.9);
  rumore_bianco r(4520);
  segnale aria = ciclo_continuo(n, campioni(0.2), [&] { return soffio(r()); });
  segnale s(u(n));
  for (int i = 0; i < n; ++i) s[u(i)] = 0.35 * std::sin(2 * pi * i / periodo) + 0.8 * aria[u(i)];
  modula(s, 0.2, 3.0);
  normalizza(s, 0.35);
  return s;
}

// --- rain, speed recorder, motor carrier ----------------------------------------------------

segnale pioggia() {
  const int n = campioni(4.0);
  passa_basso morbido(4500);
  passa_alto fondo(350);
  segnale s = ciclo_rumore(4.0, 4530, [&](double x) { return fondo(morbido(x)); });
  for (double& v : s) v *= 0.5;
  rumore_bianco r(4531);
  for (int k = 0; k < 240; ++k) {  // drops on the roof and the windscreen
    const int a = static_cast<int>((r() * 0.5 + 0.5) * n) % n;
    const double f = 2200 + 2600 * (r() * 0.5 + 0.5);
    aggiungi_colpo(s, a, f, 0.12 + 0.12 * (r() * 0.5 + 0.5), 0.004, true, 0.0002, r() * pi);
  }
  normalizza(s, 0.38);
  return s;
}

// The speed recorder's clockwork: tick and tock four times a second over a faint whir.
segnale tachigrafo() {
  const int n = campioni(1.0);
  passa_banda ronzio(1500, 4);
  segnale s = ciclo_rumore(1.0, 4540, [&](double x) { return ronzio(x); });
  for (double& v : s) v *= 0.08;
  for (int k = 0; k < 4; ++k) {
    const int a = k * n / 4;
    const double tono = k % 2 == 0 ? 1.0 : 0.82;
    aggiungi_colpo(s, a, 3300 * tono, 0.4, 0.006, true, 0.0002);
    aggiungi_colpo(s, a, 1450 * tono, 0.25, 0.01, true, 0.0003, 0.5);
  }
  normalizza(s, 0.35);
  return s;
}

// --- the ALe 642's traction contactors and breaker ---------------------------------------------

// A group of line contactors closing one after the other, `colpi` armatures `passo` s apart.
segnale contattori(int colpi, double passo, double forza, double tono, uint64_t seme) {
  segnale s(u(campioni(0.25 + colpi * passo)), 0.0);
  for (int k = 0; k < colpi; ++k) clac(s, 0.004 + k * passo, forza * (1 - 0.08 * k), tono * (1 + 0.03 * (k % 3)), seme + k);
  sfuma_estremi(s);
  normalizza(s, 0.8 * forza);
  return s;
}

// Contactors opening under current: the armatures drop and the arcs blow out in the chutes.
segnale contattori_aperti(int colpi, double passo, uint64_t seme) {
  segnale s(u(campioni(0.45 + colpi * passo)), 0.0);
  for (int k = 0; k < colpi; ++k) {
    clac(s, 0.004 + k * passo, 0.8, 0.9, seme + 2 * k);
    arco(s, 0.006 + k * passo, 0.5, 0.05, seme + 2 * k + 1);
  }
  sfuma_estremi(s);
  normalizza(s, 0.75);
  return s;
}

// The main breaker's closing: the operating air cylinder's puff and the heavy contact.
segnale chiusura_ir(double aria, double colpo, uint64_t seme) {
  segnale s(u(campioni(0.7)), 0.0);
  if (aria > 0) sfiato(s, 0.0, 0.3, aria, 1900, seme);
  tonfo(s, 0.12, colpo, 1.1, seme + 1);
  clac(s, 0.125, 0.7 * colpo, 0.8, seme + 2);
  sfuma_estremi(s);
  normalizza(s, 0.85);
  return s;
}

// --- the static converter ---------------------------------------------------------------------

// A converter loop of 1 s: its switching whine at `fondamentale` Hz (whole cycles in the
// loop) with harmonics, the transformer's 100 Hz hum and its cooling fan. `carico` 0 … 1
// deepens the hum and roughens the whine as the load draws current.
segnale ciclo_convertitore(double fondamentale, double carico, double ventilazione, uint64_t seme) {
  passa_banda ventola(850, 0.7);
  passa_basso cupo(300);
  segnale s = ciclo_rumore(1.0, seme, [&](double x) { return ventola(x) + 0.6 * cupo(x); });
  for (double& v : s) v *= ventilazione;
  const double f0 = std::round(fondamentale);
  const double armoniche[][2] = {{1, 0.35}, {2, 0.12}, {3, 0.18}, {4, 0.05}, {5, 0.07}};
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = istante(static_cast<int>(i));
    double v = (0.2 + 0.35 * carico) * std::sin(2 * pi * 100 * t) + (0.08 + 0.2 * carico) * std::sin(2 * pi * 300 * t + 0.4);
    for (const auto& a : armoniche) v += a[1] * (1 + 0.5 * carico * (a[0] > 2)) * std::sin(2 * pi * f0 * a[0] * t + a[0]);
    s[i] += v;
  }
  normalizza(s, 0.32 + 0.1 * carico);
  return s;
}

// A converter spinning up: the loop read from a tenth of its pitch, about 2.5 s.
segnale avvio_convertitore(const segnale& ciclo, uint64_t seme) {
  const int m = campioni(2.5);
  segnale s = avviamento(
      ciclo, m, [m](int j) { return 0.1 + 0.9 * liscio(static_cast<double>(j) / (0.9 * m)); },
      [m](int j) { return 0.15 + 0.85 * liscio(static_cast<double>(j) / (0.6 * m)); });
  clac(s, 0.003, 0.5, 1.0, seme);  // its contactor
  return s;
}

// Running down: the pitch sags to nothing over `secondi`, the hum dies first.
segnale arresto_convertitore(const segnale& ciclo, double secondi, uint64_t seme) {
  const int f = campioni(secondi);
  segnale s = arresto(
      ciclo, 0, f, [f](int j) { return std::max(0.02, std::pow(1 - static_cast<double>(j) / f, 1.6)); },
      [f](int j) { return std::pow(std::max(0.0, 1 - static_cast<double>(j) / f), 1.2); });
  segnale colpo(s.size(), 0.0);
  clac(colpo, 0.002, 0.45, 0.9, seme);
  for (size_t i = 0; i < s.size(); ++i) s[i] += colpo[i];
  return s;
}

// A change of load: the loop read through a short dip (loading) or rise (unloading) of pitch.
segnale cambio_carico(const segnale& ciclo, double profondita) {
  const int m = campioni(0.8);
  return arresto(
      ciclo, 0, m, [m, profondita](int j) { return 1 - profondita * std::sin(pi * j / m); }, [](int) { return 1.0; });
}

// --- desk, handles, cab ---------------------------------------------------------------------

// A lever detent: a sprung ball dropping into its notch, with the lever's knock.
segnale tacca(double tono, double forza, uint64_t seme) {
  segnale s(u(campioni(0.18)), 0.0);
  scatto(s, 0.002, 0.6 * forza, tono, seme);
  tonfo(s, 0.004, 0.25 * forza, 2.2 * tono, seme + 1);
  sfuma_estremi(s);
  normalizza(s, 0.55 * forza);
  return s;
}

// A rotary selector: two or three clicks of its cam as it passes the positions.
segnale selettore(int scatti, double tono, uint64_t seme) {
  segnale s(u(campioni(0.12 + 0.06 * scatti)), 0.0);
  for (int k = 0; k < scatti; ++k) scatto(s, 0.003 + 0.06 * k, 0.7, tono * (1 + 0.05 * k), seme + k);
  sfuma_estremi(s);
  normalizza(s, 0.5);
  return s;
}

// The straight-air brake handle: a click, and on the braking and release positions the air
// going to or leaving the cylinders.
segnale moderabile(double aria, double centro, uint64_t seme) {
  segnale s(u(campioni(aria > 0 ? 0.6 : 0.15)), 0.0);
  scatto(s, 0.002, 0.6, 0.8, seme);
  if (aria > 0) sfiato(s, 0.02, 0.55, aria, centro, seme + 1);
  sfuma_estremi(s);
  normalizza(s, 0.5);
  return s;
}

// The first-raising compressor warning: a buzzer at 400 Hz in a 1 s loop, pulsing twice.
segnale avviso_compressore() {
  const int n = campioni(1.0);
  segnale s(u(n));
  for (int i = 0; i < n; ++i) {
    const double t = istante(i);
    const double busta = 0.6 + 0.4 * std::sin(2 * pi * 2 * t);
    s[u(i)] = busta * quadra(2 * pi * 400 * t) * 0.6;
  }
  normalizza(s, 0.3);
  return s;
}

// The door and automatic-coupler drives: an electric motor whirring for `secondi` with the
// mechanism's end stop.
segnale azionamento(double secondi, double tono, uint64_t seme) {
  segnale s(u(campioni(secondi + 0.3)), 0.0);
  passa_banda motore(420 * tono, 3);
  rumore_bianco r(seme);
  const int n = campioni(secondi);
  for (int i = 0; i < n; ++i) {
    const double x = static_cast<double>(i) / n;
    const double g = std::min(1.0, x / 0.08) * std::min(1.0, (1 - x) / 0.1);
    s[u(i)] = g * (0.5 * motore(r()) + 0.25 * std::sin(2 * pi * 210 * tono * istante(i)));
  }
  tonfo(s, secondi, 0.6, 1.4, seme + 1);
  sfuma_estremi(s);
  normalizza(s, 0.5);
  return s;
}

// --- writing -----------------------------------------------------------------------------------

int errori = 0;

void scrivi(const std::filesystem::path& cartella, const std::string& nome, const segnale& s) {
  scrivi_wav_del_set(cartella / ("642_" + nome + ".wav"), s, errori);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "uso: %s <cartella del programma>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path suoni = std::filesystem::path(argv[1]) / "642" / "suoni";

  scrivi(suoni, "freno", freno());
  scrivi(suoni, "sfreno", sfreno());
  scrivi(suoni, "rapida", rapida());
  scrivi(suoni, "rsins", scarica_rs());
  scrivi(suoni, "pantografo1_on", pantografo_su(2.9, 6405));
  scrivi(suoni, "pantografo2_on", pantografo_su(3.1, 6406));
  scrivi(suoni, "pantografo1_off", pantografo_giu(0.85, 6407));
  scrivi(suoni, "pantografo2_off", pantografo_giu(0.9, 6408));

  // Traction: the line contactors switching in (two groups), the intermediate step, the
  // switching out under current, the AT contactors, the electric brake's contactors.
  scrivi(suoni, "trazione_inserzione_1", contattori(3, 0.045, 0.9, 1.0, 6420));
  scrivi(suoni, "trazione_inserzione_2", contattori(2, 0.06, 0.8, 1.1, 6425));
  scrivi(suoni, "trazione_intermedio", contattori(1, 0.05, 0.7, 1.2, 6428));
  scrivi(suoni, "trazione_disinserzione", contattori_aperti(4, 0.03, 6430));
  scrivi(suoni, "contattori_at", contattori_aperti(2, 0.04, 6440));
  scrivi(suoni, "fe_inserzione", contattori(4, 0.05, 0.85, 0.9, 6445));
  scrivi(suoni, "fe_intermedio", contattori(1, 0.05, 0.7, 1.05, 6450));
  scrivi(suoni, "ir_chiusura_1", chiusura_ir(0.35, 0.5, 6455));
  scrivi(suoni, "ir_chiusura_2", chiusura_ir(0.0, 1.0, 6460));

  // The static converter: its own (gs), the pilot converter and the emergency set (gse),
  // each with a start of about 2.5 s, loops and a run-down.
  const segnale vuoto = ciclo_convertitore(1875, 0.0, 0.22, 6470);
  const segnale carico = ciclo_convertitore(1875, 1.0, 0.22, 6471);
  const segnale pilota = ciclo_convertitore(2650, 0.2, 0.12, 6472);
  const segnale emergenza = ciclo_convertitore(1320, 0.5, 0.3, 6473);
  const segnale emergenza_compressore = ciclo_convertitore(1320, 1.0, 0.3, 6474);
  scrivi(suoni, "gs_centro_a_vuoto", vuoto);
  scrivi(suoni, "gs_centro_a_carico", carico);
  scrivi(suoni, "gs_pilota_centro", pilota);
  scrivi(suoni, "gse_centro", emergenza);
  scrivi(suoni, "gse_centro_compressore_on", emergenza_compressore);
  scrivi(suoni, "gs_inizio_a_vuoto", avvio_convertitore(vuoto, 6475));
  scrivi(suoni, "gs_inizio_sotto_carico", avvio_convertitore(carico, 6476));
  scrivi(suoni, "gs_pilota_inizio", avvio_convertitore(pilota, 6477));
  scrivi(suoni, "gse_inizio", avvio_convertitore(emergenza, 6478));
  scrivi(suoni, "gs_fine", arresto_convertitore(vuoto, 3.2, 6480));
  scrivi(suoni, "gs_pilota_fine", arresto_convertitore(pilota, 2.0, 6481));
  scrivi(suoni, "gse_fine", arresto_convertitore(emergenza, 2.6, 6482));
  scrivi(suoni, "gs_carico_vuoto", cambio_carico(carico, -0.04));
  scrivi(suoni, "gs_vuoto_carico", cambio_carico(vuoto, 0.06));

  // The main compressor's contactor closing and opening.
  scrivi(suoni, "compressore_on", contattori(1, 0.05, 0.7, 0.85, 6485));
  scrivi(suoni, "compressore_off", contattori_aperti(1, 0.05, 6486));

  // Desk: switches, key, selectors, handles.
  scrivi(suoni, "int_on_banco", interruttore(true));
  scrivi(suoni, "int_off_banco", interruttore(false));
  scrivi(suoni, "chiave_banco_on", chiave(true, 0.95, 6490));
  scrivi(suoni, "chiave_banco_off", chiave(false, 0.95, 6491));
  scrivi(suoni, "rs_chiave_on", chiave(true, 1.25, 6492));
  scrivi(suoni, "rs_chiave_off", chiave(false, 1.25, 6493));
  scrivi(suoni, "bipolare_on", bipolare());
  scrivi(suoni, "bipolare_off", interruttore(false));
  scrivi(suoni, "commutatore_posizione_a", selettore(2, 0.9, 6500));
  scrivi(suoni, "commutatore_posizione_b", selettore(2, 0.85, 6502));
  scrivi(suoni, "int_automatico_on", tacca(1.1, 0.8, 6504));
  scrivi(suoni, "int_automatico_off", tacca(1.0, 0.8, 6506));
  scrivi(suoni, "int_fanali_on", tacca(1.3, 0.6, 6508));
  scrivi(suoni, "int_fanali_off", tacca(1.2, 0.6, 6510));
  scrivi(suoni, "int_porte_on", tacca(1.15, 0.7, 6512));
  scrivi(suoni, "int_porte_off", tacca(1.05, 0.7, 6514));
  scrivi(suoni, "selettore_corrente", selettore(3, 1.0, 6516));
  scrivi(suoni, "selettore_motori_12", selettore(2, 0.8, 6520));
  scrivi(suoni, "selettore_motori_34", selettore(2, 0.75, 6522));
  scrivi(suoni, "reset_protezione_at", tacca(0.9, 1.0, 6524));
  scrivi(suoni, "lcm_a", tacca(0.8, 1.0, 6526));
  scrivi(suoni, "lcm_b", tacca(0.75, 0.9, 6528));
  scrivi(suoni, "lcm_c", tacca(0.7, 1.0, 6530));
  scrivi(suoni, "invertitore_a_zero", tacca(0.6, 1.0, 6532));
  scrivi(suoni, "invertitore_avanti_indietro", tacca(0.55, 1.0, 6534));
  scrivi(suoni, "moderabile_neutra", moderabile(0, 0, 6536));
  scrivi(suoni, "moderabile_frenatura", moderabile(0.35, 2100, 6538));
  scrivi(suoni, "moderabile_sfrenatura", moderabile(0.45, 2900, 6540));
  scrivi(suoni, "rubinetto_freno_fe", tacca(0.65, 0.8, 6542));
  scrivi(suoni, "comp_pa_avviso_on", avviso_compressore());
  scrivi(suoni, "azionamenti_f1", azionamento(1.4, 1.0, 6544));
  scrivi(suoni, "azionamenti_f2", azionamento(1.8, 0.9, 6546));
  scrivi(suoni, "azionamenti_f3", azionamento(1.1, 1.1, 6548));

  scrivi(suoni, "suono_test", nota_slittamento());
  scrivi(suoni, "rs", allarme_rs());
  scrivi(suoni, "freno_a_mano", freno_a_mano());
  scrivi(suoni, "valvola_sp", valvola_sicurezza());

  // The two-tone horn: 22050 / 56 ≈ 394 Hz and 22050 / 70 = 315 Hz, a major third apart.
  const pezzi alto = tromba(56, 394, 1.15, 6550);
  scrivi(suoni, "fiinizio", alto.inizio);
  scrivi(suoni, "ficentro", alto.centro);
  scrivi(suoni, "fifine", alto.fine);
  scrivi(suoni, "fis_bp", fischio_bassa_pressione(56));
  const pezzi basso = tromba(70, 315, 0.9, 6552);
  scrivi(suoni, "trinizio", basso.inizio);
  scrivi(suoni, "trcentro", basso.centro);
  scrivi(suoni, "trfine", basso.fine);

  const pezzi cpa = compressore_pa();
  scrivi(suoni, "comp_painizio", cpa.inizio);
  scrivi(suoni, "comp_pacentro", cpa.centro);
  scrivi(suoni, "comp_pafine", cpa.fine);
  scrivi(suoni, "comp_pasfiato", sfiato_compressore_pa());

  scrivi(suoni, "pioggia", pioggia());
  scrivi(suoni, "tachigrafo", tachigrafo());
  // The motor whine is synthesised into this buffer while it plays: the file only gives it
  // 1.5 s of 16-bit mono room, and holds silence.
  scrivi(suoni, "motori", segnale(u(campioni(1.5)), 0.0));
  return errori == 0 ? 0 : 1;
}
