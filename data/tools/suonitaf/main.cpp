// The TAF's own wave set: brake-pipe air (application, release, emergency exhaust), the
// pantograph, battery hum of the static converter and battery contactors, bipolar switch,
// reverser, main breaker, desk key and switches, lever detents, brake-valve notches, cab-
// signal key, alarm and switch-in discharge, lamp-test tone, sanding, the compressor cycling
// on and off, the safety valve, the two-tone horn and whistle, the first-raising compressor,
// the speed recorder, the carrier file of the motor synthesis, and the points and rail-joint
// recordings of every speed band. All synthesised from tones, filtered noise, struck
// resonances and envelopes; the line sounds of the same folder come from data/tools/suoni.
//
// Loops close without a click (noise is cross-faded over the seam, tones hold whole cycles);
// spliced start / loop / end pieces share the loop's timbre.
//
// Usage: strumento_suonitaf <program folder>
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

// The main breaker opening: the bang of the break, the arc chute and the air blast.
segnale apertura_ir() {
  segnale s(u(campioni(1.3)), 0.0);
  const int a = campioni(0.003);
  aggiungi_colpo(s, a, 42, 1.0, 0.12, false, 0.002);
  aggiungi_colpo(s, a, 95, 0.6, 0.08, false, 0.0015);
  aggiungi_soffio(s, a, 1.6, 0.035, 1500, 0.45, 4450, false, 0.0003);
  aggiungi_soffio(s, a, 0.8, 0.02, 5500, 0.7, 4451, false, 0.0002);
  clac(s, 0.004, 0.9, 0.8, 4452);
  sfiato(s, 0.03, 1.2, 0.4, 1900, 4453);
  sfuma_estremi(s, 0.002);
  normalizza(s, 0.9);
  return s;
}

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

segnale sabbia() {
  passa_banda getto(1400, 0.7), sabbia_fine(6200, 0.9);
  passa_alto grana(3000);
  rumore_bianco impulsi(4481);
  segnale s = ciclo_rumore(2.0, 4480, [&](double x) {
    // The sand: sparse grains ticking on the pipe.
    const double chicco = impulsi() > 0.985 ? impulsi() * 6 : 0;
    return getto(x) + 0.4 * sabbia_fine(x) + 0.5 * grana(chicco);
  });
  modula(s, 0.1, 4.0);
  normalizza(s, 0.45);
  return s;
}

// --- hand brake, safety valve, static converter ------------------------------------------------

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

// --- points and rail joints ----------------------------------------------------------------

// Character of a track-sound number: 1 ordinary jointed track, 2 lighter and brighter, 3 old
// and heavy.
struct binario {
  double tono;
  double peso;
  uint64_t seme;
};
const binario binari[] = {{1.0, 1.0, 0}, {1.0, 1.0, 4600}, {1.18, 0.8, 4700}, {0.86, 1.25, 4800}};

// One wheel over a joint: the thump of the wheel dropping onto the next rail and the ring of
// the rails. `brillo` 0 … 1 with speed.
void colpo_ruota(segnale& s, double t, double forza, double brillo, const binario& b, uint64_t seme) {
  const int a = campioni(t);
  if (a >= static_cast<int>(s.size())) return;
  aggiungi_colpo(s, a, 78 * b.tono, 1.0 * forza * b.peso, 0.035, false, 0.002);
  aggiungi_colpo(s, a, 165 * b.tono, 0.55 * forza, 0.03, false, 0.0015, 0.5);
  aggiungi_colpo(s, a, 640 * b.tono, (0.25 + 0.2 * brillo) * forza, 0.05, false, 0.0005, 1.0);
  aggiungi_colpo(s, a, 1180 * b.tono, (0.15 + 0.2 * brillo) * forza, 0.04, false, 0.0004, 1.6);
  aggiungi_colpo(s, a, 2250 * b.tono, (0.05 + 0.15 * brillo) * forza, 0.025, false, 0.0003, 2.3);
  aggiungi_soffio(s, a, (0.5 + 0.5 * brillo) * forza, 0.008, 1800 * b.tono, 0.6, seme, false, 0.0003);
}

// Wheelsets behind the cab: the locomotive's four, then the first two coaches' (quieter, further away).
// Axles of the double-deck unit behind the cab: the leading bogie (2.55 m wheelbase), the
// second bogie of the driving car, then the trailer's bogies, quieter and further away.
const double ruote_treno[][2] = {{0, 1.0},     {2.55, 0.92},  {17.7, 0.62},  {20.25, 0.58}, {26.4, 0.36},
                                 {28.95, 0.34}, {44.1, 0.22},  {46.65, 0.2},  {52.8, 0.14},  {55.35, 0.13},
                                 {70.5, 0.09},  {73.05, 0.08}};

constexpr int numero_bande = 14;
const int bande[numero_bande] = {5, 10, 15, 20, 25, 35, 45, 60, 75, 95, 120, 150, 185, 225};

// The speed a band's recording stands for, m/s: the middle of the band.
double velocita_banda(int k) {
  const int sopra[numero_bande] = {10, 15, 20, 25, 35, 45, 60, 75, 95, 120, 150, 185, 225, 260};
  return (k == 0 ? 8.0 : (bande[k] + sopra[k]) / 2.0) / 3.6;
}

double forza_velocita(double v) { return 0.35 + 0.65 * std::min(1.0, std::sqrt(v / 33.0)); }

// A recording ends a little after its last wheel, or at the longest a recording of its kind
// lasts, fading out.
segnale chiudi_registrazione(segnale s, double ultima, double massimo) {
  const int fine = std::min(static_cast<int>(s.size()), campioni(std::min(massimo, ultima + 0.45)));
  s.resize(u(fine));
  const int dissolvenza = std::min(fine / 3, campioni(0.3));
  for (int i = 0; i < dissolvenza; ++i) s[u(fine - 1 - i)] *= static_cast<double>(i) / dissolvenza;
  sfuma_estremi(s, 0.002);
  return s;
}

// One wheelset clicking over a joint (the single-click file).
segnale click_giunzione(const binario& b) {
  segnale s(u(campioni(0.4)), 0.0);
  colpo_ruota(s, 0.002, 1.0, 0.3, b, b.seme + 1);
  sfuma_estremi(s, 0.002);
  normalizza(s, 0.8);
  return s;
}

// The train's wheelsets over a rail joint at the band's speed.
segnale giunzioni_banda(const binario& b, int k) {
  const double v = velocita_banda(k);
  const double brillo = std::min(1.0, v / 40);
  segnale s(u(campioni(4.5)), 0.0);
  double ultima = 0;
  int r = 0;
  for (const auto& ruota : ruote_treno) {
    const double t = 0.002 + ruota[0] / v;
    if (t > 2.5) break;
    colpo_ruota(s, t, ruota[1], brillo, b, b.seme + 10 + static_cast<uint64_t>(r++));
    ultima = t;
  }
  s = chiudi_registrazione(std::move(s), ultima, 2.5);
  normalizza(s, forza_velocita(v) * 0.75);
  return s;
}

// The train crossing points: at each wheelset the light tick of the switch tips, the closure
// rail joints, the heavy double blow of the frog gap and the joint behind the frog.
segnale scambi_banda(const binario& b, int k) {
  const double v = velocita_banda(k);
  const double brillo = std::min(1.0, v / 40);
  const double parti[][2] = {{0.0, 0.35}, {12.5, 0.6}, {21.0, 1.0}, {21.0 + 0.9, 0.7}, {25.5, 0.55}};
  segnale s(u(campioni(4.5)), 0.0);
  double ultima = 0;
  int r = 0;
  for (const auto& ruota : ruote_treno) {
    for (const auto& parte : parti) {
      const double t = 0.002 + (ruota[0] + parte[0]) / v;
      if (t > 3.5) continue;
      colpo_ruota(s, t, ruota[1] * parte[1], brillo, b, b.seme + 100 + static_cast<uint64_t>(r++));
      ultima = std::max(ultima, t);
    }
  }
  // The check rails' scrape along the frog.
  rumore_bianco rr(b.seme + 99);
  passa_banda stridore(2900 * b.tono, 3);
  for (int i = 0; i < static_cast<int>(s.size()); ++i) {
    const double x = istante(i) * v;  // metres run since the points' tips
    const double g = (x > 18 && x < 27 + 11.6) ? 0.06 * brillo : 0;
    s[u(i)] += g * stridore(rr());
  }
  s = chiudi_registrazione(std::move(s), ultima, 3.5);
  normalizza(s, forza_velocita(v) * 0.8);
  return s;
}

// --- the TAF's own sounds ------------------------------------------------------------------

// The static converter feeding the battery and the auxiliaries: a modern IGBT converter's
// high switching whine over the hum of its 150 Hz transformer, and the cooling fan. Whole
// cycles of every tone in the 1 s loop.
segnale ronzio_batterie() {
  passa_banda ventola(700, 0.7), sibilo(3900, 2.0);
  segnale s = ciclo_rumore(1.0, 4901, [&](double x) { return ventola(x) + 0.35 * sibilo(x); });
  for (double& v : s) v *= 0.22;
  const double armoniche[][2] = {{150, 0.3}, {300, 0.22}, {450, 0.1}, {900, 0.06}, {2000, 0.12}, {4000, 0.16}, {6000, 0.05}};
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = istante(static_cast<int>(i));
    for (const auto& a : armoniche) s[i] += a[1] * std::sin(2 * pi * a[0] * t + a[0] / 900);
  }
  normalizza(s, 0.35);
  return s;
}

// The battery contactors: two relays and the converter's own contactor pulling in (or
// dropping out), a short rising (falling) whine of the converter starting (stopping).
segnale contattori_batterie(bool on) {
  segnale s(u(campioni(on ? 1.4 : 1.0)), 0.0);
  clac(s, 0.004, 0.7, 1.1, on ? 4910 : 4911);
  clac(s, 0.09, 0.45, 1.35, on ? 4912 : 4913);
  clac(s, on ? 0.31 : 0.2, 0.8, 0.9, on ? 4914 : 4915);
  const int a = campioni(on ? 0.33 : 0.05), n = campioni(0.9);
  double fase = 0;
  for (int i = 0; i < n && a + i < static_cast<int>(s.size()); ++i) {
    const double x = static_cast<double>(i) / n;
    const double f = on ? 1500 + 2500 * liscio(x) : 4000 - 2800 * x;
    const double g = on ? std::min(1.0, 4 * x) * (1 - x) : (1 - x) * (1 - x);
    fase += 2 * pi * f / frequenza;
    s[u(a + i)] += 0.12 * g * std::sin(fase);
  }
  sfuma_estremi(s, 0.002);
  normalizza(s, 0.7);
  return s;
}

// The reverser drum turning (to a running direction or back to zero).
segnale invertitore(bool a_zero) {
  segnale s(u(campioni(0.7)), 0.0);
  sfiato(s, 0.0, 0.15, 0.12, 2800, a_zero ? 4920 : 4921);
  clac(s, 0.06, 0.9, a_zero ? 0.85 : 1.0, a_zero ? 4922 : 4923);
  clac(s, 0.2, 0.55, a_zero ? 0.8 : 0.95, a_zero ? 4924 : 4925);
  sfuma_estremi(s, 0.002);
  normalizza(s, 0.75);
  return s;
}

// The main breaker closing: the operating valve, the heavy contact and the latch.
segnale chiusura_ir() {
  segnale s(u(campioni(0.9)), 0.0);
  sfiato(s, 0.0, 0.12, 0.2, 2600, 4930);
  tonfo(s, 0.07, 1.0, 1.1, 4931);
  clac(s, 0.072, 0.9, 0.85, 4932);
  scatto(s, 0.16, 0.4, 0.9, 4933);
  sfuma_estremi(s, 0.002);
  normalizza(s, 0.85);
  return s;
}

// The lamp-test buzzer of the desk: a 1050 Hz square-ish tone (whole cycles in 1 s).
segnale suono_test() {
  segnale s(u(campioni(1.0)), 0.0);
  for (size_t i = 0; i < s.size(); ++i) s[i] = quadra(2 * pi * 1050 * istante(static_cast<int>(i)));
  normalizza(s, 0.35);
  return s;
}

// The main compressor's contactor and the start (or stop) of the screw compressor: the motor
// runs up (or down) and, when stopping, the unloader vents.
segnale compressore_on_off() {
  segnale s(u(campioni(2.4)), 0.0);
  clac(s, 0.004, 0.8, 1.0, 4940);
  const int a = campioni(0.02), n = campioni(1.6);
  double fase = 0;
  rumore_bianco r(4941);
  passa_banda aria(1300, 0.8);
  for (int i = 0; i < n; ++i) {
    const double x = static_cast<double>(i) / n;
    const double f = 50 + 98 * liscio(std::min(1.0, 2 * x));
    fase += 2 * pi * f / frequenza;
    const double g = std::min(1.0, 6 * x) * (1 - x * x);
    s[u(a + i)] += g * (0.35 * std::sin(fase) + 0.2 * std::sin(2 * fase + 0.3) + 0.12 * std::sin(6 * fase) +
                        0.25 * aria(r()));
  }
  sfiato(s, 1.5, 0.85, 0.5, 2200, 4942);
  sfuma_estremi(s, 0.003);
  normalizza(s, 0.7);
  return s;
}

// A detent of a handle: the ball dropping into its notch, with the handle's ring.
segnale scatto_leva(double tono, double forza, uint64_t seme) {
  segnale s(u(campioni(0.2)), 0.0);
  scatto(s, 0.002, forza, tono, seme);
  aggiungi_colpo(s, campioni(0.002), 420 * tono, 0.35 * forza, 0.025, false, 0.0006);
  sfuma_estremi(s, 0.002);
  normalizza(s, 0.5 * forza);
  return s;
}

// The brake valve's notch: the detent and a small puff of the relay valve.
segnale tacca_rubinetto() {
  segnale s = scatto_leva(0.75, 1.0, 4950);
  sfiato(s, 0.005, 0.12, 0.12, 3300, 4951);
  normalizza(s, 0.5);
  return s;
}

// Switch-in of the cab signalling: the brake pipe vented briefly through the electro-valve,
// a few seconds of falling hiss.
segnale scarica_rs_taf() {
  segnale s(u(campioni(3.0)), 0.0);
  scatto(s, 0.0, 0.5, 0.85, 4960);
  sfiato(s, 0.03, 2.9, 0.55, 2400, 4961);
  sfuma_estremi(s);
  normalizza(s, 0.55);
  return s;
}

// --- writing -----------------------------------------------------------------------------------

int errori = 0;

void scrivi(const std::filesystem::path& cartella, const std::string& nome, const segnale& s) {
  scrivi_wav_del_set(cartella / (nome + ".wav"), s, errori);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "uso: %s <cartella del programma>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path suoni = std::filesystem::path(argv[1]) / "Taf" / "suoni";

  scrivi(suoni, "Taf_tachigrafo", tachigrafo());
  scrivi(suoni, "Taf_freno", freno());
  scrivi(suoni, "Taf_sfreno", sfreno());
  scrivi(suoni, "Taf_rapida", rapida());
  scrivi(suoni, "Taf_pantografo1_on", pantografo_su(2.6, 4970));
  scrivi(suoni, "Taf_pantografo1_off", pantografo_giu(0.8, 4971));
  scrivi(suoni, "Taf_fondo_batterie_on", ronzio_batterie());
  scrivi(suoni, "Taf_batterie_off", contattori_batterie(false));
  scrivi(suoni, "Taf_batterie_on", contattori_batterie(true));
  scrivi(suoni, "Taf_bipolare_off", bipolare());
  {
    segnale on = bipolare();
    std::reverse(on.begin(), on.begin() + static_cast<long>(campioni(0.05)));  // the lever thrown the other way
    scrivi(suoni, "Taf_bipolare_on", on);
  }
  scrivi(suoni, "Taf_invertitore_a_zero", invertitore(true));
  scrivi(suoni, "Taf_invertitore_avanti_indietro", invertitore(false));
  // The motor sound is synthesised into this buffer while it plays: the file only gives it
  // 1.5 s of 16-bit mono room, and holds silence.
  scrivi(suoni, "Taf_Motori", segnale(u(campioni(1.5)), 0.0));
  scrivi(suoni, "Taf_ir_chiusura", chiusura_ir());
  scrivi(suoni, "Taf_ir_apertura", apertura_ir());
  scrivi(suoni, "Taf_suono_test", suono_test());
  scrivi(suoni, "Taf_sabbia", sabbia());
  scrivi(suoni, "Taf_rs_chiave_on", chiave(true, 1.3, 4972));
  scrivi(suoni, "Taf_rs_chiave_off", chiave(false, 1.3, 4973));
  scrivi(suoni, "Taf_rs", allarme_rs());
  scrivi(suoni, "Taf_rsins", scarica_rs_taf());
  scrivi(suoni, "Taf_int_on_banco", interruttore(true));
  scrivi(suoni, "Taf_int_off_banco", interruttore(false));
  {
    segnale on(u(campioni(0.2)), 0.0), off(u(campioni(0.2)), 0.0);
    scatto(on, 0.002, 1.0, 1.45, 4974);
    scatto(off, 0.002, 1.0, 1.25, 4975);
    sfuma_estremi(on, 0.002);
    sfuma_estremi(off, 0.002);
    normalizza(on, 0.5);
    normalizza(off, 0.5);
    scrivi(suoni, "Taf_int_on", on);
    scrivi(suoni, "Taf_int_off", off);
  }
  scrivi(suoni, "Taf_chiave_banco_off", chiave(false, 1.0, 4976));
  scrivi(suoni, "Taf_chiave_banco_on", chiave(true, 1.0, 4977));

  // The two-tone horn: the whistle button sounds the high note, the horn button the low one
  // (22050 / 45 = 490 Hz, 22050 / 57 ≈ 387 Hz).
  const pezzi alto = tromba(45, 490, 1.15, 4980);
  scrivi(suoni, "Taf_fiinizio", alto.inizio);
  scrivi(suoni, "Taf_ficentro", alto.centro);
  scrivi(suoni, "Taf_fifine", alto.fine);
  scrivi(suoni, "Taf_fis_bp", fischio_bassa_pressione(45));
  const pezzi basso = tromba(57, 387, 0.95, 4981);
  scrivi(suoni, "Taf_trinizio", basso.inizio);
  scrivi(suoni, "Taf_trcentro", basso.centro);
  scrivi(suoni, "Taf_trfine", basso.fine);

  const pezzi cpa = compressore_pa();
  scrivi(suoni, "Taf_comp_painizio", cpa.inizio);
  scrivi(suoni, "Taf_comp_pacentro", cpa.centro);
  scrivi(suoni, "Taf_comp_pafine", cpa.fine);
  scrivi(suoni, "Taf_compressore_on_off", compressore_on_off());
  scrivi(suoni, "Taf_valvola_sp", valvola_sicurezza());
  scrivi(suoni, "Taf_pioggia", pioggia());

  scrivi(suoni, "Taf_rubinetto_freno_fe", tacca_rubinetto());
  scrivi(suoni, "Taf_lcm_a", scatto_leva(1.0, 0.9, 4990));
  scrivi(suoni, "Taf_lcm_b", scatto_leva(0.88, 1.0, 4991));
  scrivi(suoni, "Taf_lca_a", scatto_leva(1.05, 0.8, 4992));
  scrivi(suoni, "Taf_lca_b", scatto_leva(0.92, 0.9, 4993));
  scrivi(suoni, "Taf_lv_neutra", scatto_leva(0.8, 1.0, 4994));
  scrivi(suoni, "Taf_lv_incrementa_decrementa", scatto_leva(1.15, 0.7, 4995));

  for (int n = 1; n <= 3; ++n) {
    const binario& b = binari[n];
    const std::string numero = std::to_string(n);
    scrivi(suoni, "Taf_rotaie_giunzioni_" + numero + "_0", click_giunzione(b));
    for (int k = 0; k < numero_bande; ++k) {
      const std::string banda = std::to_string(bande[k]);
      scrivi(suoni, "Taf_rotaie_giunzioni_" + numero + "_" + banda, giunzioni_banda(b, k));
      scrivi(suoni, "Taf_scambi_" + numero + "_" + banda, scambi_banda(b, k));
    }
  }
  return errori == 0 ? 0 : 1;
}
