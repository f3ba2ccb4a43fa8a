#pragma once
// The sounds every vehicle's set makes the same way: brake-pipe air, pantographs, traction-
// motor blowers, line contactors and field weakening, main breaker, desk switches and keys,
// battery knife switch, cab-signal alarm and switch-in discharge, slip note, sanding, hand
// brake, safety valve, the two-tone horn, the first-raising compressor, rain and the speed
// recorder. Each generator passes its vehicle's values (valori_mezzo); the defaults are the
// machines the E.444R, the TAF and the ALe 642 share.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "data/tools/comune/pezzi_suono.h"
#include "data/tools/comune/sintesi.h"

namespace vardomix::sintesi {

struct valori_mezzo {
  uint64_t seme = 0;           // added to every noise seed
  double aria = 1.0;           // brake-valve air: band frequencies
  double ventole = 1.0;        // blowers: blade-pass and rotation frequencies
  double rombo_ventole = 2.4;  // blowers: weight of the low rumble
  double nota_slittamento_hz = 880;
  int cicli_allarme[2] = {250, 200};  // cycles in a quarter second: about 1000 and 800 Hz
  int denti_freno_a_mano = 6;         // pawl clicks a second
  double vite_freno_a_mano = 520;     // Hz
  double fischio_valvola = 2850;      // Hz
  int colpi_compressore_pa = 15;      // strokes a second, ten hum cycles each
  double morbido_pioggia = 4500;      // Hz
  double tono_tachigrafo = 1.0;
  double getto_sabbia = 1400;  // Hz
};

// --- brake pipe --------------------------------------------------------------------------------

// Application: the pipe venting through the brake valve's exhaust, a strong broad hiss.
inline segnale freno(const valori_mezzo& m) {
  passa_banda a(2100 * m.aria, 0.8), b(4600 * m.aria, 1.0);
  passa_basso basso(550 * m.aria);
  segnale s = ciclo_rumore(2.0, m.seme + 4401, [&](double x) { return a(x) + 0.6 * b(x) + 0.9 * basso(x); });
  modula(s, 0.06, 6.5);
  normalizza(s, 0.55);
  return s;
}

// Release: air rushing into the pipe, softer and higher.
inline segnale sfreno(const valori_mezzo& m) {
  passa_banda a(3400 * m.aria, 0.7), b(7000 * m.aria, 1.2);
  passa_alto alto(5500 * m.aria);
  segnale s = ciclo_rumore(2.0, m.seme + 4402, [&](double x) { return a(x) + 0.5 * b(x) + 0.3 * alto(x); });
  modula(s, 0.08, 9.0);
  normalizza(s, 0.45);
  return s;
}

// Rapid or emergency application: the pipe dumped at once, a violent roar.
inline segnale rapida(const valori_mezzo& m) {
  passa_basso basso_1(1100), basso_2(1100);
  passa_banda a(780 * m.aria, 0.6), b(2500 * m.aria, 0.8), c(5200 * m.aria, 1.0);
  segnale s = ciclo_rumore(2.0, m.seme + 4403, [&](double x) {
    return 2.2 * basso_2(basso_1(x)) + 0.9 * a(x) + 0.7 * b(x) + 0.3 * c(x);
  });
  modula(s, 0.07, 3.5);
  modula(s, 0.04, 11.0, 1.0);
  normalizza(s, 0.72);
  return s;
}

// The cab signalling switched in vents the brake pipe briefly.
inline segnale scarica_rs(const valori_mezzo& m) {
  segnale s(u(campioni(1.5)), 0.0);
  scatto(s, 0.0, 0.4, 0.8, m.seme + 4410);
  sfiato(s, 0.02, 1.45, 0.5, 2300, m.seme + 4411);
  sfuma_estremi(s);
  normalizza(s, 0.55);
  return s;
}

// --- pantographs -------------------------------------------------------------------------------

// Raising: the valve clicks, air fills the cylinder, the frame rises with a springy rattle and
// the head meets the wire.
inline segnale pantografo_su(double contatto, uint64_t seme) {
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
inline segnale pantografo_giu(double caduta, uint64_t seme) {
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
inline segnale vm_centro(const valori_mezzo& m) {
  const double periodo = 3.0;
  passa_banda aria(620 * m.ventole, 0.6), sibilo(2300 * m.ventole, 0.9);
  passa_basso rombo_1(180 * m.ventole), rombo_2(180 * m.ventole);
  segnale s = ciclo_rumore(periodo, m.seme + 4420, [&](double x) {
    return 0.9 * aria(x) + 0.25 * sibilo(x) + m.rombo_ventole * rombo_2(rombo_1(x));
  });
  const double pale = ciclica(288 * m.ventole, periodo), giro = ciclica(24 * m.ventole, periodo),
               pale_2 = ciclica(301 * m.ventole, periodo);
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
inline constexpr double durata_vm_inizio = 2.0;
inline constexpr double durata_vm_fine = 8.0;
inline double velocita_vm_fine(double tau) {
  return std::pow(std::max(0.0, 1 - tau / durata_vm_fine), 1.5);
}
inline double velocita_vm_inizio(double t) {
  return velocita_vm_fine(durata_vm_fine - 4 * t);
}

inline segnale vm_inizio(const segnale& ciclo, const valori_mezzo& m) {
  const int n = campioni(durata_vm_inizio);
  segnale s = avviamento(
      ciclo, n, [](int j) { return std::max(0.02, velocita_vm_inizio(istante(j))); },
      [](int j) {
        const double v = velocita_vm_inizio(istante(j));
        return v * v;
      });
  clac(s, 0.005, 0.25, 0.8, m.seme + 4421);  // the blowers' contactor
  return s;
}

inline segnale vm_fine(const segnale& ciclo) {
  const int n = campioni(durata_vm_fine);
  segnale s = arresto(
      ciclo, 0, n, [](int j) { return std::max(0.02, velocita_vm_fine(istante(j))); },
      [n](int j) {
        const double v = velocita_vm_fine(istante(j));
        return v * v * std::min(1.0, (n - j) / double(campioni(0.05)));
      });
  return s;
}

// --- contactors, field weakening, main breaker ------------------------------------------------

inline segnale apri(const valori_mezzo& m) {
  segnale s(u(campioni(0.4)), 0.0);
  clac(s, 0.002, 0.8, 1.15, m.seme + 4430);
  arco(s, 0.004, 0.25, 0.02, m.seme + 4431);
  sfuma_estremi(s, 0.002);
  normalizza(s, 0.7);
  return s;
}

// The line contactors opening under load: a bang, the arc blown out, the armature settling.
inline segnale apri_a(const valori_mezzo& m) {
  segnale s(u(campioni(0.7)), 0.0);
  clac(s, 0.002, 1.0, 1.0, m.seme + 4432);
  arco(s, 0.004, 0.9, 0.07, m.seme + 4433);
  aggiungi_colpo(s, campioni(0.004), 48, 0.6, 0.06, false, 0.002);
  clac(s, 0.055, 0.35, 1.1, m.seme + 4434);
  sfuma_estremi(s, 0.002);
  normalizza(s, 0.85);
  return s;
}

inline segnale chiudi_apri(const valori_mezzo& m) {
  segnale s(u(campioni(0.5)), 0.0);
  clac(s, 0.002, 0.9, 0.9, m.seme + 4437);
  clac(s, 0.072, 0.75, 1.15, m.seme + 4438);
  arco(s, 0.074, 0.2, 0.02, m.seme + 4439);
  sfuma_estremi(s, 0.002);
  normalizza(s, 0.72);
  return s;
}

// Field weakening: an electro-pneumatic contactor, air puff and clack.
inline segnale indebolimento(const valori_mezzo& m) {
  segnale s(u(campioni(0.5)), 0.0);
  sfiato(s, 0.0, 0.12, 0.25, 3200, m.seme + 4440);
  clac(s, 0.03, 0.8, 0.95, m.seme + 4441);
  sfuma_estremi(s, 0.002);
  normalizza(s, 0.65);
  return s;
}

// The main breaker opening: the bang of the break, the arc chute and the air blast.
inline segnale apertura_ir(const valori_mezzo& m) {
  segnale s(u(campioni(1.3)), 0.0);
  const int a = campioni(0.003);
  aggiungi_colpo(s, a, 42, 1.0, 0.12, false, 0.002);
  aggiungi_colpo(s, a, 95, 0.6, 0.08, false, 0.0015);
  aggiungi_soffio(s, a, 1.6, 0.035, 1500, 0.45, m.seme + 4450, false, 0.0003);
  aggiungi_soffio(s, a, 0.8, 0.02, 5500, 0.7, m.seme + 4451, false, 0.0002);
  clac(s, 0.004, 0.9, 0.8, m.seme + 4452);
  sfiato(s, 0.03, 1.2, 0.4, 1900, m.seme + 4453);
  sfuma_estremi(s, 0.002);
  normalizza(s, 0.9);
  return s;
}

// --- desk and cab switches ---------------------------------------------------------------------

inline segnale interruttore(bool su, const valori_mezzo& m) {
  segnale s(u(campioni(0.25)), 0.0);
  scatto(s, 0.002, 1.0, su ? 1.1 : 0.9, m.seme + (su ? 4460 : 4461));
  scatto(s, 0.011, 0.25, su ? 1.2 : 0.8, m.seme + (su ? 4462 : 4463));
  sfuma_estremi(s, 0.002);
  normalizza(s, 0.6);
  return s;
}

// A key in a lock: the rattle of the key going in, the turn, the detent.
inline segnale chiave(bool dentro, double tono, uint64_t seme) {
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
inline segnale bipolare(const valori_mezzo& m) {
  segnale s(u(campioni(0.6)), 0.0);
  aggiungi_soffio(s, 0, 0.15, 0.04, 900, 0.8, m.seme + 4470);  // the lever moves
  tonfo(s, 0.05, 0.8, 1.3, m.seme + 4471);
  clac(s, 0.052, 0.6, 0.7, m.seme + 4472);
  aggiungi_soffio(s, campioni(0.052), 0.25, 0.01, 6000, 0.8, m.seme + 4473, false, 0.0002);  // spark
  sfuma_estremi(s, 0.002);
  normalizza(s, 0.75);
  return s;
}

// --- cab signals, slip note, sanding -----------------------------------------------------------

// A rounded square tone.
inline double quadra(double fase) {
  return std::sin(fase) + std::sin(3 * fase) / 4 + std::sin(5 * fase) / 10 + std::sin(7 * fase) / 20;
}

// Slip note: a buzzer pulsed five times a second.
inline segnale nota_slittamento(const valori_mezzo& m) {
  const int n = campioni(1.0);
  segnale s(u(n));
  for (int i = 0; i < n; ++i) {
    const double t = istante(i);
    const double impulso = liscio((0.5 + 0.5 * std::cos(2 * pi * 5 * t) - 0.2) * 4);
    s[u(i)] = 0.5 * impulso * quadra(2 * pi * m.nota_slittamento_hz * t);
  }
  return s;
}

// Cab-signal alarm: two tones alternating four times a second, each segment holding whole
// cycles so that every change of tone and the loop's seam fall on a zero crossing.
inline segnale allarme_rs(const valori_mezzo& m) {
  const int segmento = campioni(0.25);
  segnale s(u(4 * segmento));
  for (int i = 0; i < 4 * segmento; ++i) {
    const int k = i / segmento;
    const double fase = 2 * pi * m.cicli_allarme[k % 2] * static_cast<double>(i - k * segmento) / segmento;
    s[u(i)] = 0.5 * quadra(fase);
  }
  return s;
}

inline segnale sabbia(const valori_mezzo& m) {
  passa_banda getto(m.getto_sabbia, 0.7), sabbia_fine(6200, 0.9);
  passa_alto grana(3000);
  rumore_bianco impulsi(m.seme + 4481);
  segnale s = ciclo_rumore(2.0, m.seme + 4480, [&](double x) {
    // The sand: sparse grains ticking on the pipe.
    const double chicco = impulsi() > 0.985 ? impulsi() * 6 : 0;
    return getto(x) + 0.4 * sabbia_fine(x) + 0.5 * grana(chicco);
  });
  modula(s, 0.1, 4.0);
  normalizza(s, 0.45);
  return s;
}

// --- hand brake, safety valve ------------------------------------------------------------------

// The hand-brake wheel: the pawl clicking over the ratchet, the chain and screw rumbling.
inline segnale freno_a_mano(const valori_mezzo& m) {
  const int n = campioni(1.0);
  passa_basso catena(300);
  passa_banda vite(m.vite_freno_a_mano, 2);
  segnale s = ciclo_rumore(1.0, m.seme + 4490, [&](double x) { return 0.8 * catena(x) + 0.2 * vite(x); });
  for (double& v : s) v *= 0.35;
  for (int k = 0; k < m.denti_freno_a_mano; ++k) {
    const int a = k * n / m.denti_freno_a_mano;
    aggiungi_colpo(s, a, 2450, 0.5, 0.01, true, 0.0002);
    aggiungi_colpo(s, a, 4100, 0.3, 0.006, true, 0.0001, 0.6);
    aggiungi_colpo(s, a, 820, 0.3, 0.02, true, 0.0005);
  }
  normalizza(s, 0.55);
  return s;
}

inline segnale valvola_sicurezza(const valori_mezzo& m) {
  passa_banda fischio(m.fischio_valvola, 7), getto(4800, 0.7), corpo(1200, 0.8);
  segnale s = ciclo_rumore(2.0, m.seme + 4495,
                           [&](double x) { return 1.8 * fischio(x) + getto(x) + 0.5 * corpo(x); });
  modula(s, 0.05, 13.0);
  normalizza(s, 0.6);
  return s;
}

// --- horn (high and low tone), first-raising compressor -----------------------------------

// A brassy air-horn tone of `periodo` samples: the loop holds whole periods, so its every
// period is the same and the end splice always lands on the same phase.
inline segnale ciclo_tromba(int periodo, int periodi, double brillantezza) {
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

// A spliced sound: start piece, loop, end piece.
struct pezzi {
  segnale inizio, centro, fine;
};

// Start: the pitch rises from 94 % as the diaphragm catches, with a puff of air; end: from
// the splice phase the pitch sags 6 % and the tone dies away within two thirds of the piece.
inline pezzi tromba(int periodo, int periodi, double brillantezza, uint64_t seme) {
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

// Writes a spliced sound's pieces through scrivi(name, signal) as <radice>inizio,
// <radice>centro and <radice>fine.
template <class F>
void scrivi_pezzi(const std::string& radice, const pezzi& p, F&& scrivi) {
  scrivi(radice + "inizio", p.inizio);
  scrivi(radice + "centro", p.centro);
  scrivi(radice + "fine", p.fine);
}

// The first-raising compressor: a small motor-compressor chugging its strokes (fifteen a
// second unless the vehicle says otherwise). The loop repeats one stroke exactly, its motor
// hum dominating the waveform.
inline segnale ciclo_compressore_pa(const valori_mezzo& m) {
  const int colpo = campioni(1.0 / m.colpi_compressore_pa);  // 1470 samples at 15 a second
  segnale stroke(u(colpo), 0.0);
  for (int i = 0; i < colpo; ++i) {
    const double fase = 2 * pi * 10.0 * i / colpo;  // ten hum cycles a stroke (150 Hz at 15)
    stroke[u(i)] = (std::sin(fase) + 0.3 * std::sin(2 * fase + 0.4) + 0.12 * std::sin(3 * fase + 0.9));
  }
  // The piston's knock and the valve's tick: short, so that most hum cycles keep their shape.
  aggiungi_colpo(stroke, 0, 110, 0.45, 0.004, true, 0.001);
  aggiungi_colpo(stroke, 0, 610, 0.12, 0.008, true, 0.0005);
  aggiungi_colpo(stroke, colpo / 2, 2300, 0.06, 0.0015, true, 0.0002);
  aggiungi_soffio(stroke, colpo / 2, 0.12, 0.0015, 3400, 1.0, m.seme + 4510, true, 0.0003);
  segnale s;
  for (int k = 0; k < m.colpi_compressore_pa; ++k) s.insert(s.end(), stroke.begin(), stroke.end());
  normalizza(s, 0.5);
  return s;
}

inline pezzi compressore_pa(const valori_mezzo& v) {
  pezzi p;
  p.centro = ciclo_compressore_pa(v);
  const int m = campioni(0.6);
  p.inizio = avviamento(
      p.centro, m, [m](int j) { return 0.25 + 0.75 * liscio(static_cast<double>(j) / (0.85 * m)); },
      [m](int j) { return 0.3 + 0.7 * liscio(static_cast<double>(j) / (0.7 * m)); });
  clac(p.inizio, 0.003, 0.3, 1.0, v.seme + 4511);  // its contactor
  const int f = campioni(0.9);
  const double partenza = fase_giunzione(p.centro, campioni(1.0 / v.colpi_compressore_pa));
  p.fine = arresto(
      p.centro, partenza, f,
      [f](int j) { return std::max(0.15, 1 - 0.85 * static_cast<double>(j) / (0.6 * f)); },
      [f](int j) { return std::max(0.0, 1 - static_cast<double>(j) / (0.6 * f)); });
  return p;
}

// The compressor's unloader venting once it stops.
inline segnale sfiato_compressore_pa(const valori_mezzo& m) {
  segnale s(u(campioni(0.8)), 0.0);
  scatto(s, 0.0, 0.3, 0.7, m.seme + 4515);
  sfiato(s, 0.01, 0.75, 0.5, 3300, m.seme + 4516);
  sfuma_estremi(s);
  normalizza(s, 0.5);
  return s;
}

// The whistle starved of air: a weak breathy tone beside the horn's high note.
inline segnale fischio_bassa_pressione(int periodo, const valori_mezzo& m) {
  const int n = periodo * (frequenza / periodo);
  passa_banda soffio(2600, 0.9);
  rumore_bianco r(m.seme + 4520);
  segnale aria = ciclo_continuo(n, campioni(0.2), [&] { return soffio(r()); });
  segnale s(u(n));
  for (int i = 0; i < n; ++i) s[u(i)] = 0.35 * std::sin(2 * pi * i / periodo) + 0.8 * aria[u(i)];
  modula(s, 0.2, 3.0);
  normalizza(s, 0.35);
  return s;
}

// --- rain, speed recorder ----------------------------------------------------------------------

inline segnale pioggia(const valori_mezzo& m) {
  const int n = campioni(4.0);
  passa_basso morbido(m.morbido_pioggia);
  passa_alto fondo(350);
  segnale s = ciclo_rumore(4.0, m.seme + 4530, [&](double x) { return fondo(morbido(x)); });
  for (double& v : s) v *= 0.5;
  rumore_bianco r(m.seme + 4531);
  for (int k = 0; k < 240; ++k) {  // drops on the roof and the windscreen
    const int a = static_cast<int>((r() * 0.5 + 0.5) * n) % n;
    const double f = 2200 + 2600 * (r() * 0.5 + 0.5);
    aggiungi_colpo(s, a, f, 0.12 + 0.12 * (r() * 0.5 + 0.5), 0.004, true, 0.0002, r() * pi);
  }
  normalizza(s, 0.38);
  return s;
}

// The speed recorder's clockwork: tick and tock four times a second over a faint whir.
inline segnale tachigrafo(const valori_mezzo& m) {
  const int n = campioni(1.0);
  passa_banda ronzio(1500, 4);
  segnale s = ciclo_rumore(1.0, m.seme + 4540, [&](double x) { return ronzio(x); });
  for (double& v : s) v *= 0.08;
  for (int k = 0; k < 4; ++k) {
    const int a = k * n / 4;
    const double tono = (k % 2 == 0 ? 1.0 : 0.82) * m.tono_tachigrafo;
    aggiungi_colpo(s, a, 3300 * tono, 0.4, 0.006, true, 0.0002);
    aggiungi_colpo(s, a, 1450 * tono, 0.25, 0.01, true, 0.0003, 0.5);
  }
  normalizza(s, 0.35);
  return s;
}

}  // namespace vardomix::sintesi
