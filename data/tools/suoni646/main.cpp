// The E.646's own wave set, and the E.645's in its own folder with its own machines: brake-
// pipe air, pantographs, the traction-motor blowers (start, loop, run-down), the two
// reciprocating compressors (start, loop, run-down), the contactor clatter of the notching
// and of the series-parallel transition, the CEM drum, the reverser, the master controller's
// detents, main breaker, battery knife switch, cab-signal key, alarm and switch-in discharge,
// slip note, sanding, hand brake, the horn and the whistle (start / loop / end pieces), the
// first-raising compressor, safety valve, rain, the speed recorder, the carrier file of the
// motor synthesis, and the points and rail-joint recordings of every speed band for the
// sound numbers the shipped lines use (the E.645 plays the E.646's band files and its first and
// third controller ratchets, so its set leaves them out). All synthesised: tones, filtered noise, struck
// resonances and envelopes.
//
// Seams: every loop closes without a click (noise is cross-faded over the seam, tones hold
// whole cycles). A start piece ends on the samples that precede its loop's first sample; an
// end piece begins on the phase of the loop at which the player's end splice lands.
//
// Usage: strumento_suoni646 <program folder> [646|645]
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

// The character of the locomotive the set is made for. The E.646 takes the values as written;
// the E.645, the freight locomotive of the same family, has its own machines: blowers with
// fewer, broader blades turning slower and rumbling deeper, compressors a shade quicker,
// heavier contactors and drum, another make of brake valve and pantograph, a lower horn and
// whistle, its own cab buzzers, hand-brake ratchet, safety valve, first-raising compressor and
// speed recorder; every noise is drawn afresh.
double tono_mezzo = 1.0;          // pitch of the contactors, drum, reverser and compressors
uint64_t seme_mezzo = 0;          // added to every noise seed
double aria_mezzo = 1.0;          // brake-valve air: band frequencies
double ventole_mezzo = 1.0;       // blowers: blade-pass and rotation frequencies
double rombo_ventole = 2.4;       // blowers: weight of the low rumble
double contatto_pantografi[2] = {3.1, 3.4};  // s from the valve to the head on the wire
double nota_slittamento_hz = 880;
int cicli_allarme[2] = {250, 200};  // cycles in a quarter second: about 1000 and 800 Hz
double tono_chiave = 1.25;
int denti_freno_a_mano = 6;       // pawl clicks a second
double vite_freno_a_mano = 520;   // Hz
double fischio_valvola = 2850;    // Hz
int colpi_compressore_pa = 15;    // strokes a second, ten hum cycles each
double morbido_pioggia = 4500;    // Hz
double tono_tachigrafo = 1.0;
double getto_sabbia = 1400;       // Hz
int periodo_fischio = 42, periodi_fischio = 1050;  // samples, periods in the loop
int periodo_tromba = 56, periodi_tromba = 788;

segnale freno() {
  passa_banda a(2100 * aria_mezzo, 0.8), b(4600 * aria_mezzo, 1.0);
  passa_basso basso(550 * aria_mezzo);
  segnale s = ciclo_rumore(2.0, seme_mezzo + 4401, [&](double x) { return a(x) + 0.6 * b(x) + 0.9 * basso(x); });
  modula(s, 0.06, 6.5);
  normalizza(s, 0.55);
  return s;
}

// Release: air rushing into the pipe, softer and higher.
segnale sfreno() {
  passa_banda a(3400 * aria_mezzo, 0.7), b(7000 * aria_mezzo, 1.2);
  passa_alto alto(5500 * aria_mezzo);
  segnale s = ciclo_rumore(2.0, seme_mezzo + 4402, [&](double x) { return a(x) + 0.5 * b(x) + 0.3 * alto(x); });
  modula(s, 0.08, 9.0);
  normalizza(s, 0.45);
  return s;
}

// Rapid or emergency application: the pipe dumped at once, a violent roar.
segnale rapida() {
  passa_basso basso_1(1100), basso_2(1100);
  passa_banda a(780 * aria_mezzo, 0.6), b(2500 * aria_mezzo, 0.8), c(5200 * aria_mezzo, 1.0);
  segnale s = ciclo_rumore(2.0, seme_mezzo + 4403, [&](double x) {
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
  scatto(s, 0.0, 0.4, 0.8, seme_mezzo + 4410);
  sfiato(s, 0.02, 1.45, 0.5, 2300, seme_mezzo + 4411);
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

// --- traction-motor blowers ------------------------------------------------------------------

// Two large centrifugal fans at full speed: the roar of the air with the blade-pass tone and
// the motors' rotation (whole cycles in the 3 s loop).
segnale vm_centro() {
  const double periodo = 3.0;
  passa_banda aria(620 * ventole_mezzo, 0.6), sibilo(2300 * ventole_mezzo, 0.9);
  passa_basso rombo_1(180 * ventole_mezzo), rombo_2(180 * ventole_mezzo);
  segnale s = ciclo_rumore(periodo, seme_mezzo + 4420, [&](double x) {
    return 0.9 * aria(x) + 0.25 * sibilo(x) + rombo_ventole * rombo_2(rombo_1(x));
  });
  const double pale = ciclica(288 * ventole_mezzo, periodo), giro = ciclica(24 * ventole_mezzo, periodo),
               pale_2 = ciclica(301 * ventole_mezzo, periodo);
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = istante(static_cast<int>(i));
    s[i] += 0.16 * std::sin(2 * pi * pale * t) + 0.05 * std::sin(2 * pi * 2 * pale * t + 0.7) +
            0.1 * std::sin(2 * pi * pale_2 * t + 1.9) + 0.08 * std::sin(2 * pi * giro * t) +
            0.04 * std::sin(2 * pi * 2 * giro * t + 0.4);
  }
  modula(s, 0.05, 1.0 / 3.0);
  normalizza(s, 0.42);
  return s;
}

// Speed of the run-down, 1 → 0 in 8 s; the start is the same curve run backwards four times
// as fast, so that a run-down begun during the start (four bytes skipped for every byte of
// start heard) picks up at the speed reached.
constexpr double durata_vm_inizio = 2.0;
constexpr double durata_vm_fine = 8.0;
double velocita_vm_fine(double tau) { return std::pow(std::max(0.0, 1 - tau / durata_vm_fine), 1.5); }
double velocita_vm_inizio(double t) { return velocita_vm_fine(durata_vm_fine - 4 * t); }

segnale vm_inizio(const segnale& ciclo) {
  const int m = campioni(durata_vm_inizio);
  segnale s = avviamento(
      ciclo, m, [](int j) { return std::max(0.02, velocita_vm_inizio(istante(j))); },
      [](int j) {
        const double v = velocita_vm_inizio(istante(j));
        return v * v;
      });
  clac(s, 0.005, 0.25, 0.8, seme_mezzo + 4421);  // the blowers' contactor
  return s;
}

segnale vm_fine(const segnale& ciclo) {
  const int m = campioni(durata_vm_fine);
  segnale s = arresto(
      ciclo, 0, m, [](int j) { return std::max(0.02, velocita_vm_fine(istante(j))); },
      [m](int j) {
        const double v = velocita_vm_fine(istante(j));
        return v * v * std::min(1.0, (m - j) / double(campioni(0.05)));
      });
  return s;
}

// --- contactors, switch-off clatter, field weakening, main breaker ---------------------------

segnale apri() {
  segnale s(u(campioni(0.4)), 0.0);
  clac(s, 0.002, 0.8, 1.15, seme_mezzo + 4430);
  arco(s, 0.004, 0.25, 0.02, seme_mezzo + 4431);
  sfuma_estremi(s, 0.002);
  normalizza(s, 0.7);
  return s;
}

// The line contactors opening under load: a bang, the arc blown out, the armature settling.
segnale apri_a() {
  segnale s(u(campioni(0.7)), 0.0);
  clac(s, 0.002, 1.0, 1.0, seme_mezzo + 4432);
  arco(s, 0.004, 0.9, 0.07, seme_mezzo + 4433);
  aggiungi_colpo(s, campioni(0.004), 48, 0.6, 0.06, false, 0.002);
  clac(s, 0.055, 0.35, 1.1, seme_mezzo + 4434);
  sfuma_estremi(s, 0.002);
  normalizza(s, 0.85);
  return s;
}

segnale chiudi_apri() {
  segnale s(u(campioni(0.5)), 0.0);
  clac(s, 0.002, 0.9, 0.9, seme_mezzo + 4437);
  clac(s, 0.072, 0.75, 1.15, seme_mezzo + 4438);
  arco(s, 0.074, 0.2, 0.02, seme_mezzo + 4439);
  sfuma_estremi(s, 0.002);
  normalizza(s, 0.72);
  return s;
}

// Field weakening: an electro-pneumatic contactor, air puff and clack.
segnale indebolimento() {
  segnale s(u(campioni(0.5)), 0.0);
  sfiato(s, 0.0, 0.12, 0.25, 3200, seme_mezzo + 4440);
  clac(s, 0.03, 0.8, 0.95, seme_mezzo + 4441);
  sfuma_estremi(s, 0.002);
  normalizza(s, 0.65);
  return s;
}

// The main breaker opening: the bang of the break, the arc chute and the air blast.
segnale apertura_ir() {
  segnale s(u(campioni(1.3)), 0.0);
  const int a = campioni(0.003);
  aggiungi_colpo(s, a, 42, 1.0, 0.12, false, 0.002);
  aggiungi_colpo(s, a, 95, 0.6, 0.08, false, 0.0015);
  aggiungi_soffio(s, a, 1.6, 0.035, 1500, 0.45, seme_mezzo + 4450, false, 0.0003);
  aggiungi_soffio(s, a, 0.8, 0.02, 5500, 0.7, seme_mezzo + 4451, false, 0.0002);
  clac(s, 0.004, 0.9, 0.8, seme_mezzo + 4452);
  sfiato(s, 0.03, 1.2, 0.4, 1900, seme_mezzo + 4453);
  sfuma_estremi(s, 0.002);
  normalizza(s, 0.9);
  return s;
}

// --- desk and cab switches ---------------------------------------------------------------------

segnale interruttore(bool su) {
  segnale s(u(campioni(0.25)), 0.0);
  scatto(s, 0.002, 1.0, su ? 1.1 : 0.9, su ? seme_mezzo + 4460 : seme_mezzo + 4461);
  scatto(s, 0.011, 0.25, su ? 1.2 : 0.8, su ? seme_mezzo + 4462 : seme_mezzo + 4463);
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
  aggiungi_soffio(s, 0, 0.15, 0.04, 900, 0.8, seme_mezzo + 4470);  // the lever moves
  tonfo(s, 0.05, 0.8, 1.3, seme_mezzo + 4471);
  clac(s, 0.052, 0.6, 0.7, seme_mezzo + 4472);
  aggiungi_soffio(s, campioni(0.052), 0.25, 0.01, 6000, 0.8, seme_mezzo + 4473, false, 0.0002);  // spark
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
    s[u(i)] = 0.5 * impulso * quadra(2 * pi * nota_slittamento_hz * t);
  }
  return s;
}

// Cab-signal alarm: two tones alternating four times a second, each segment holding whole
// cycles so that every change of tone and the loop's seam fall on a zero crossing.
segnale allarme_rs() {
  const int segmento = campioni(0.25);
  const int* cicli = cicli_allarme;
  segnale s(u(4 * segmento));
  for (int i = 0; i < 4 * segmento; ++i) {
    const int k = i / segmento;
    const double fase = 2 * pi * cicli[k % 2] * static_cast<double>(i - k * segmento) / segmento;
    s[u(i)] = 0.5 * quadra(fase);
  }
  return s;
}

segnale sabbia() {
  passa_banda getto(getto_sabbia, 0.7), sabbia_fine(6200, 0.9);
  passa_alto grana(3000);
  rumore_bianco impulsi(seme_mezzo + 4481);
  segnale s = ciclo_rumore(2.0, seme_mezzo + 4480, [&](double x) {
    // The sand: sparse grains ticking on the pipe.
    const double chicco = impulsi() > 0.985 ? impulsi() * 6 : 0;
    return getto(x) + 0.4 * sabbia_fine(x) + 0.5 * grana(chicco);
  });
  modula(s, 0.1, 4.0);
  normalizza(s, 0.45);
  return s;
}

// --- hand brake, safety valve, static converter ------------------------------------------------

// The hand-brake wheel: the pawl clicking over the ratchet six times a second, the chain and
// screw rumbling.
segnale freno_a_mano() {
  const int n = campioni(1.0);
  passa_basso catena(300);
  passa_banda vite(vite_freno_a_mano, 2);
  segnale s = ciclo_rumore(1.0, seme_mezzo + 4490, [&](double x) { return 0.8 * catena(x) + 0.2 * vite(x); });
  for (double& v : s) v *= 0.35;
  for (int k = 0; k < denti_freno_a_mano; ++k) {
    const int a = k * n / denti_freno_a_mano;
    aggiungi_colpo(s, a, 2450, 0.5, 0.01, true, 0.0002);
    aggiungi_colpo(s, a, 4100, 0.3, 0.006, true, 0.0001, 0.6);
    aggiungi_colpo(s, a, 820, 0.3, 0.02, true, 0.0005);
  }
  normalizza(s, 0.55);
  return s;
}

segnale valvola_sicurezza() {
  passa_banda fischio(fischio_valvola, 7), getto(4800, 0.7), corpo(1200, 0.8);
  segnale s = ciclo_rumore(2.0, seme_mezzo + 4495, [&](double x) { return 1.8 * fischio(x) + getto(x) + 0.5 * corpo(x); });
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
  const int colpo = campioni(1.0 / colpi_compressore_pa);  // 1470 samples at 15 a second
  segnale stroke(u(colpo), 0.0);
  for (int i = 0; i < colpo; ++i) {
    const double fase = 2 * pi * 10.0 * i / colpo;  // 150 Hz hum, ten cycles a stroke
    stroke[u(i)] = (std::sin(fase) + 0.3 * std::sin(2 * fase + 0.4) + 0.12 * std::sin(3 * fase + 0.9));
  }
  // The piston's knock and the valve's tick: short, so that most hum cycles keep their shape.
  aggiungi_colpo(stroke, 0, 110, 0.45, 0.004, true, 0.001);
  aggiungi_colpo(stroke, 0, 610, 0.12, 0.008, true, 0.0005);
  aggiungi_colpo(stroke, colpo / 2, 2300, 0.06, 0.0015, true, 0.0002);
  aggiungi_soffio(stroke, colpo / 2, 0.12, 0.0015, 3400, 1.0, seme_mezzo + 4510, true, 0.0003);
  segnale s;
  for (int k = 0; k < colpi_compressore_pa; ++k) s.insert(s.end(), stroke.begin(), stroke.end());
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
  clac(p.inizio, 0.003, 0.3, 1.0, seme_mezzo + 4511);  // its contactor
  const int f = campioni(0.9);
  const double partenza = fase_giunzione(p.centro, campioni(1.0 / colpi_compressore_pa));
  p.fine = arresto(
      p.centro, partenza, f, [f](int j) { return std::max(0.15, 1 - 0.85 * static_cast<double>(j) / (0.6 * f)); },
      [f](int j) { return std::max(0.0, 1 - static_cast<double>(j) / (0.6 * f)); });
  return p;
}

// The compressor's unloader venting once it stops.
segnale sfiato_compressore_pa() {
  segnale s(u(campioni(0.8)), 0.0);
  scatto(s, 0.0, 0.3, 0.7, seme_mezzo + 4515);
  sfiato(s, 0.01, 0.75, 0.5, 3300, seme_mezzo + 4516);
  sfuma_estremi(s);
  normalizza(s, 0.5);
  return s;
}

// The whistle starved of air: a weak breathy tone beside the horn's high note.
segnale fischio_bassa_pressione(int periodo) {
  const int n = periodo * (frequenza / periodo);
  passa_banda soffio(2600, 0.9);
  rumore_bianco r(seme_mezzo + 4520);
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
  passa_basso morbido(morbido_pioggia);
  passa_alto fondo(350);
  segnale s = ciclo_rumore(4.0, seme_mezzo + 4530, [&](double x) { return fondo(morbido(x)); });
  for (double& v : s) v *= 0.5;
  rumore_bianco r(seme_mezzo + 4531);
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
  segnale s = ciclo_rumore(1.0, seme_mezzo + 4540, [&](double x) { return ronzio(x); });
  for (double& v : s) v *= 0.08;
  for (int k = 0; k < 4; ++k) {
    const int a = k * n / 4;
    const double tono = (k % 2 == 0 ? 1.0 : 0.82) * tono_tachigrafo;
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
const double ruote_treno[][2] = {{0, 1.0},     {2.6, 0.92},   {9.0, 0.72},   {11.6, 0.66},  {17.6, 0.34},
                                 {20.2, 0.32}, {36.6, 0.22},  {39.2, 0.2},   {44.0, 0.16},  {46.6, 0.15},
                                 {63.0, 0.1},  {65.6, 0.09}};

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

// --- E.646 machines ------------------------------------------------------------------------

// A reciprocating compressor: a two-cylinder machine at ~ 11 strokes a second, its motor's
// hum, the piston knocks and valve ticks and the delivery air. The 3 s loop holds whole
// stroke cycles.
segnale ciclo_compressore(double colpi_al_secondo, double ronzio, uint64_t seme) {
  const double periodo = 3.0;
  passa_banda aria(1400 * tono_mezzo, 0.7);
  passa_basso cupo(240);
  segnale s = ciclo_rumore(periodo, seme, [&](double x) { return 0.25 * aria(x) + 1.2 * cupo(x); });
  const double f_colpi = ciclica(colpi_al_secondo * tono_mezzo, periodo);
  const double f_ronzio = ciclica(ronzio * tono_mezzo, periodo);
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = istante(static_cast<int>(i));
    s[i] += 0.18 * std::sin(2 * pi * f_ronzio * t) + 0.07 * std::sin(2 * pi * 2 * f_ronzio * t + 0.5);
  }
  const int colpi = static_cast<int>(std::lround(f_colpi * periodo));
  for (int k = 0; k < colpi; ++k) {
    const int a = static_cast<int>(std::lround(k * s.size() / double(colpi)));
    const double forza = k % 2 == 0 ? 1.0 : 0.8;
    aggiungi_colpo(s, a, 95 * tono_mezzo, 0.55 * forza, 0.03, true, 0.002);
    aggiungi_colpo(s, a, 420 * tono_mezzo, 0.2 * forza, 0.012, true, 0.001, 0.6);
    aggiungi_colpo(s, a + campioni(0.02), 2600 * tono_mezzo, 0.05 * forza, 0.002, true, 0.0002);
    aggiungi_soffio(s, a + campioni(0.03), 0.12 * forza, 0.01, 3100, 0.9, seme + 10 + static_cast<uint64_t>(k), true, 0.001);
  }
  normalizza(s, 0.5);
  return s;
}

pezzi compressore(double colpi_al_secondo, double ronzio, uint64_t seme) {
  pezzi p;
  p.centro = ciclo_compressore(colpi_al_secondo, ronzio, seme);
  const int m = campioni(1.4);
  p.inizio = avviamento(
      p.centro, m, [m](int j) { return 0.15 + 0.85 * liscio(static_cast<double>(j) / (0.9 * m)); },
      [m](int j) { return 0.35 + 0.65 * liscio(static_cast<double>(j) / (0.8 * m)); });
  clac(p.inizio, 0.003, 0.35, 0.9, seme + 90);  // its contactor
  const int f = campioni(2.2);
  p.fine = arresto(
      p.centro, 0, f, [f](int j) { return std::max(0.05, 1 - static_cast<double>(j) / (0.8 * f)); },
      [f](int j) { return std::max(0.0, 1 - static_cast<double>(j) / (0.85 * f)); });
  sfiato(p.fine, 1.2, 0.9, 0.35, 2200, seme + 91);  // the unloader venting
  sfuma_estremi(p.fine);
  return p;
}

// The CEM drum turning one step: the cam shaft's heavy clunk, the drum's fingers snapping
// over, a whiff of air from its motor.
segnale cem() {
  segnale s(u(campioni(0.6)), 0.0);
  tonfo(s, 0.004, 0.6, 1.6 * tono_mezzo, seme_mezzo + 6401);
  clac(s, 0.03, 0.8, 0.85 * tono_mezzo, seme_mezzo + 6402);
  clac(s, 0.058, 0.55, 1.1 * tono_mezzo, seme_mezzo + 6403);
  sfiato(s, 0.0, 0.18, 0.12, 1800, seme_mezzo + 6404);
  sfuma_estremi(s, 0.002);
  normalizza(s, 0.75);
  return s;
}

// The series-parallel transition: the bridging contactors open and close in a rapid ladder,
// arcs blown out, the air of the electro-pneumatic drives.
segnale transizione() {
  segnale s(u(campioni(1.2)), 0.0);
  const double istanti[] = {0.004, 0.09, 0.16, 0.27, 0.33, 0.45};
  for (int k = 0; k < 6; ++k) {
    clac(s, istanti[k], 0.65 + 0.07 * k, (0.9 + 0.05 * (k % 3)) * tono_mezzo, seme_mezzo + 6410 + static_cast<uint64_t>(k));
    if (k % 2 == 1) arco(s, istanti[k] + 0.003, 0.35, 0.03, seme_mezzo + 6420 + static_cast<uint64_t>(k));
  }
  sfiato(s, 0.5, 0.5, 0.2, 2400, seme_mezzo + 6430);
  sfuma_estremi(s, 0.002);
  normalizza(s, 0.8);
  return s;
}

// The reverser drum: thrown to a direction (two heavy fingers landing) or to zero.
segnale invertitore(bool marcia) {
  segnale s(u(campioni(0.7)), 0.0);
  sfiato(s, 0.0, 0.15, 0.15, 2000, seme_mezzo + 6440);
  tonfo(s, 0.08, 0.7, (marcia ? 1.2 : 1.4) * tono_mezzo, seme_mezzo + 6441);
  clac(s, 0.085, 0.7, 0.8 * tono_mezzo, seme_mezzo + 6442);
  if (marcia) clac(s, 0.12, 0.5, 0.9 * tono_mezzo, seme_mezzo + 6443);
  sfuma_estremi(s, 0.002);
  normalizza(s, 0.72);
  return s;
}

// A single contactor closing (with its bounce) at a given brightness.
segnale contattore(double tono, double arco_forza, uint64_t seme) {
  segnale s(u(campioni(0.4)), 0.0);
  clac(s, 0.002, 0.85, tono * tono_mezzo, seme);
  clac(s, 0.011, 0.2, tono * 1.1 * tono_mezzo, seme + 1);
  if (arco_forza > 0) arco(s, 0.004, arco_forza, 0.025, seme + 2);
  sfuma_estremi(s, 0.002);
  normalizza(s, 0.7);
  return s;
}

// The master controller's handle meeting a detent: the ratchet and a thud of the shaft.
segnale roncola(double tono, double colpo, uint64_t seme) {
  segnale s(u(campioni(0.3)), 0.0);
  scatto(s, 0.003, 0.8, tono * tono_mezzo, seme);
  if (colpo > 0) aggiungi_colpo(s, campioni(0.004), 180 * tono, colpo, 0.03, false, 0.001);
  scatto(s, 0.04, 0.3, tono * 1.1 * tono_mezzo, seme + 1);
  sfuma_estremi(s, 0.002);
  normalizza(s, 0.55);
  return s;
}

// The battery's knife switch opened: the lever pulled out, a crack of the spark.
segnale bipolare_off() {
  segnale s(u(campioni(0.6)), 0.0);
  clac(s, 0.004, 0.5, 0.8, seme_mezzo + 6450);
  aggiungi_soffio(s, campioni(0.006), 0.35, 0.012, 5500, 0.8, seme_mezzo + 6451, false, 0.0002);
  tonfo(s, 0.12, 0.45, 1.5, seme_mezzo + 6452);
  sfuma_estremi(s, 0.002);
  normalizza(s, 0.7);
  return s;
}

// --- the original ratchet clicks of the speed-mode selector ------------------------------------

void dente(segnale& s, double t, double forza, double tono, uint64_t seme) {
  const int a = campioni(t);
  aggiungi_colpo(s, a, 2350 * tono, 0.5 * forza, 0.006, false, 0.0002);
  aggiungi_colpo(s, a, 4100 * tono, 0.35 * forza, 0.004, false, 0.0001, 0.9);
  aggiungi_colpo(s, a, 6900 * tono, 0.15 * forza, 0.002, false, 0.0001, 1.7);
  aggiungi_colpo(s, a, 610 * tono, 0.3 * forza, 0.025, false, 0.0006);
  aggiungi_soffio(s, a, 0.4 * forza, 0.0015, 5200 * tono, 0.8, seme, false, 0.0001);
}

segnale cricchetto(int denti, double passo, double tono, uint64_t seme) {
  segnale s(static_cast<size_t>(campioni(0.12 + denti * passo)));
  for (int i = 0; i < denti; ++i) dente(s, 0.004 + i * passo, i == denti - 1 ? 1.0 : 0.75, tono, seme + i);
  sfuma_estremi(s);
  normalizza(s, 0.55);
  return s;
}

// --- writing -----------------------------------------------------------------------------------

int errori = 0;
std::string prefisso = "646_";

void scrivi(const std::filesystem::path& cartella, const std::string& nome, const segnale& s) {
  scrivi_wav_del_set(cartella / (prefisso + nome + ".wav"), s, errori);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "uso: %s <cartella del programma> [646|645]\n", argv[0]);
    return 2;
  }
  const std::string mezzo = argc == 3 ? argv[2] : "646";
  if (mezzo != "646" && mezzo != "645") {
    std::fprintf(stderr, "mezzo sconosciuto: %s\n", mezzo.c_str());
    return 2;
  }
  prefisso = mezzo + "_";
  const bool e645 = mezzo == "645";
  if (e645) {
    tono_mezzo = 1.06;
    seme_mezzo = 1000;
    aria_mezzo = 0.88;
    ventole_mezzo = 0.86;
    rombo_ventole = 3.1;
    contatto_pantografi[0] = 3.35;
    contatto_pantografi[1] = 3.0;
    nota_slittamento_hz = 740;
    cicli_allarme[0] = 232;  // about 930 and 740 Hz
    cicli_allarme[1] = 185;
    tono_chiave = 1.14;
    denti_freno_a_mano = 5;
    vite_freno_a_mano = 455;
    fischio_valvola = 3150;
    colpi_compressore_pa = 14;  // 154 Hz hum
    morbido_pioggia = 3900;
    tono_tachigrafo = 0.92;
    getto_sabbia = 1250;
    periodo_fischio = 45;  // 490 Hz
    periodi_fischio = 980;
    periodo_tromba = 60;   // 367.5 Hz
    periodi_tromba = 735;
  }
  const std::filesystem::path suoni = std::filesystem::path(argv[1]) / mezzo / "suoni";

  // The controller's detent ratchets: the E.645 run reads the E.646's first and third (the
  // shared handle code plays them), its own second from its folder.
  if (!e645) scrivi(suoni, "roncola_r1", cricchetto(1, 0.0, 1.0, 6461));
  scrivi(suoni, "roncola_r2", cricchetto(2, 0.045, tono_mezzo, seme_mezzo + 6462));
  if (!e645) scrivi(suoni, "roncola_r3", cricchetto(3, 0.04, 1.08, 6463));

  scrivi(suoni, "freno", freno());
  scrivi(suoni, "sfreno", sfreno());
  scrivi(suoni, "rapida", rapida());
  scrivi(suoni, "rsins", scarica_rs());
  scrivi(suoni, "pantografo1_on", pantografo_su(contatto_pantografi[0], seme_mezzo + 6405));
  scrivi(suoni, "pantografo2_on", pantografo_su(contatto_pantografi[1], seme_mezzo + 6406));
  scrivi(suoni, "pantografo1_off", pantografo_giu(e645 ? 0.95 : 0.85, seme_mezzo + 6407));
  scrivi(suoni, "pantografo2_off", pantografo_giu(e645 ? 0.8 : 0.9, seme_mezzo + 6408));

  const segnale vm = vm_centro();
  scrivi(suoni, "vmcentro", vm);
  scrivi(suoni, "vminizio", vm_inizio(vm));
  scrivi(suoni, "vmfine", vm_fine(vm));

  const pezzi c1 = compressore(11.0, 100.0, seme_mezzo + 6470);
  scrivi(suoni, "compressore1_inizio", c1.inizio);
  scrivi(suoni, "compressore1_centro", c1.centro);
  scrivi(suoni, "compressore1_fine", c1.fine);
  const pezzi c2 = compressore(11.67, 96.0, seme_mezzo + 6480);
  scrivi(suoni, "compressore2_inizio", c2.inizio);
  scrivi(suoni, "compressore2_centro", c2.centro);
  scrivi(suoni, "compressore2_fine", c2.fine);

  scrivi(suoni, "ic", indebolimento());
  scrivi(suoni, "ce_aprichiudi_1", chiudi_apri());
  scrivi(suoni, "ce_aprichiudi_2", contattore(1.2, 0.3, seme_mezzo + 6490));
  scrivi(suoni, "ce_com_ven", contattore(0.8, 0.15, seme_mezzo + 6493));
  scrivi(suoni, "freno_a_mano", freno_a_mano());
  scrivi(suoni, "bipolare_on", bipolare());
  scrivi(suoni, "bipolare_off", bipolare_off());
  scrivi(suoni, "invertitore0", invertitore(false));
  scrivi(suoni, "invertitore", invertitore(true));
  // The motor sound is synthesised into this buffer while it plays: the file only gives it
  // 1.5 s of 16-bit mono room, and holds silence.
  scrivi(suoni, "Motori", segnale(u(campioni(1.5)), 0.0));
  scrivi(suoni, "cep_apri", apri());
  scrivi(suoni, "cep_apri_a", apri_a());
  scrivi(suoni, "transizione_a", transizione());
  scrivi(suoni, "cem", cem());
  scrivi(suoni, "roncola_s", roncola(0.9, 0.3, seme_mezzo + 6500));
  scrivi(suoni, "roncola_a", roncola(1.0, 0.2, seme_mezzo + 6502));
  scrivi(suoni, "roncola_fcne", roncola(1.1, 0.0, seme_mezzo + 6504));
  scrivi(suoni, "roncola_rbc", roncola(0.8, 0.4, seme_mezzo + 6506));
  scrivi(suoni, "roncola_fcsa", roncola(1.15, 0.1, seme_mezzo + 6508));
  scrivi(suoni, "roncola_fi", roncola(0.95, 0.5, seme_mezzo + 6510));
  scrivi(suoni, "sl_nota", nota_slittamento());
  scrivi(suoni, "sabbia", sabbia());
  scrivi(suoni, "rs_chiave_on", chiave(true, tono_chiave, seme_mezzo + 6466));
  scrivi(suoni, "rs_chiave_off", chiave(false, tono_chiave, seme_mezzo + 6467));
  scrivi(suoni, "rs", allarme_rs());
  scrivi(suoni, "int_on_banco", interruttore(true));
  scrivi(suoni, "int_off_banco", interruttore(false));
  scrivi(suoni, "ir_apertura", apertura_ir());

  // Horn (low) and whistle (high): 22050 / 56 = 393.75 Hz and 22050 / 42 = 525 Hz on the
  // E.646, 367.5 Hz and 490 Hz on the E.645; the loops are 2 s so that they are longer than
  // their end pieces by well over half a second.
  const pezzi fischio = tromba(periodo_fischio, periodi_fischio, e645 ? 1.2 : 1.3, seme_mezzo + 6521);
  scrivi(suoni, "fiinizio", fischio.inizio);
  scrivi(suoni, "ficentro", fischio.centro);
  scrivi(suoni, "fifine", fischio.fine);
  scrivi(suoni, "fis_bp", fischio_bassa_pressione(periodo_fischio));
  const pezzi corno = tromba(periodo_tromba, periodi_tromba, e645 ? 0.8 : 0.9, seme_mezzo + 6522);
  scrivi(suoni, "trinizio", corno.inizio);
  scrivi(suoni, "trcentro", corno.centro);
  scrivi(suoni, "trfine", corno.fine);

  pezzi cpa = compressore_pa();
  // Two seconds of loop, so that the loop outlasts the end piece by more than half a second.
  cpa.centro.insert(cpa.centro.end(), cpa.centro.begin(), cpa.centro.end());
  scrivi(suoni, "comp_painizio", cpa.inizio);
  scrivi(suoni, "comp_pacentro", cpa.centro);
  scrivi(suoni, "comp_pafine", cpa.fine);
  scrivi(suoni, "comp_pasfiato", sfiato_compressore_pa());
  scrivi(suoni, "valvola_sp", valvola_sicurezza());
  scrivi(suoni, "pioggia", pioggia());
  scrivi(suoni, "tachigrafo", tachigrafo());

  // Rail joints of sound number 1 and points of sound number 2 (those the shipped lines use);
  // the E.645 run plays the E.646's.
  if (e645) return errori == 0 ? 0 : 1;
  scrivi(suoni, "rotaie_giunzioni_1_0", click_giunzione(binari[1]));
  for (int k = 0; k < numero_bande; ++k) {
    const std::string banda = std::to_string(bande[k]);
    scrivi(suoni, "rotaie_giunzioni_1_" + banda, giunzioni_banda(binari[1], k));
    scrivi(suoni, "scambi_2_" + banda, scambi_banda(binari[2], k));
  }
  return errori == 0 ? 0 : 1;
}
