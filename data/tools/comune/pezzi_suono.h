#pragma once
// The pieces every vehicle's sound generator builds its sounds from: loops read at a varying
// rate (a motor spinning up or running down), seamless splices and the phase at which the
// player's end splice lands, noise loops, amplitude modulation, and the struck, sparked,
// clicked, thumped and hissing events laid into a signal.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "data/tools/comune/sintesi.h"

namespace vardomix::sintesi {

inline double istante(int i) { return static_cast<double>(i) / frequenza; }
inline size_t u(int i) { return static_cast<size_t>(i); }

// A frequency moved to the nearest one that holds whole cycles in `periodo` seconds.
inline double ciclica(double f, double periodo) { return std::round(f * periodo) / periodo; }

// Catmull-Rom interpolation of a loop at a real position (wrapping).
inline double leggi_ciclo(const segnale& c, double x) {
  const int n = static_cast<int>(c.size());
  const double base = std::floor(x);
  const double t = x - base;
  int i = static_cast<int>(base) % n;
  if (i < 0) i += n;
  const double p0 = c[u((i + n - 1) % n)], p1 = c[u(i)], p2 = c[u((i + 1) % n)], p3 = c[u((i + 2) % n)];
  return p1 + 0.5 * t * (p2 - p0 + t * (2 * p0 - 5 * p1 + 4 * p2 - p3 + t * (3 * (p1 - p2) + p3 - p0)));
}

// A start piece: the loop read at velocita(j) (→ 1 at the end) and scaled by ampiezza(j)
// (→ 1 at the end), positioned so that it ends exactly where the loop begins again.
template <class V, class A>
segnale avviamento(const segnale& ciclo, int m, V velocita, A ampiezza) {
  segnale s(u(m));
  double x = static_cast<double>(ciclo.size());
  for (int j = m - 1; j >= 0; --j) {
    x -= velocita(j);
    s[u(j)] = leggi_ciclo(ciclo, x) * ampiezza(j);
  }
  return s;
}

// An end piece: the loop read from `inizio` at velocita(j), scaled by ampiezza(j).
template <class V, class A>
segnale arresto(const segnale& ciclo, double inizio, int m, V velocita, A ampiezza) {
  segnale s(u(m));
  double x = inizio;
  for (int j = 0; j < m; ++j) {
    s[u(j)] = leggi_ciclo(ciclo, x) * ampiezza(j);
    x += velocita(j);
  }
  return s;
}

inline std::vector<int16_t> quantizza(const segnale& s) {
  std::vector<int16_t> q(s.size());
  for (size_t i = 0; i < s.size(); ++i) q[i] = static_cast<int16_t>(std::clamp(std::round(s[i] * 32767.0), -32768.0, 32767.0));
  return q;
}

// The player's end splice over a 16-bit loop, in samples: from `partenza`, the first rising
// sample at or below zero, then the first falling sample at or above zero, one sample back.
inline int giunzione_fine(const std::vector<int16_t>& q, int partenza) {
  const int n_totale = static_cast<int>(q.size());
  const int n = n_totale - 1;
  auto s = [&](int i) { return q[u(i % n_totale)]; };
  int pos = partenza % n;
  int passi = 0;
  do {
    pos = (pos + 1) % n;
    if (++passi > n_totale) return partenza % n;
  } while (s(pos) >= s(pos + 1) || s(pos) > 0);
  passi = 0;
  do {
    pos = (pos + 1) % n;
    if (++passi > n_totale) return partenza % n;
  } while (s(pos) <= s(pos + 1) || s(pos) < 0);
  return pos > 0 ? pos - 1 : n_totale - 1;
}

// The phase, within the loop's true period, to begin an end piece at: of the places where
// the player's end splice lands (tried from every third sample), the one whose sample is
// closest on average to the samples at all the others, so that the step at the splice stays
// small wherever the cursor happens to be.
inline int fase_giunzione(const segnale& ciclo, int periodo) {
  const std::vector<int16_t> q = quantizza(ciclo);
  std::map<int, int> conteggi;
  for (int p = 0; p < static_cast<int>(q.size()); p += 3) ++conteggi[giunzione_fine(q, p)];
  int migliore = 0;
  double errore_minimo = -1;
  for (const auto& [candidata, c] : conteggi) {
    double errore = 0;
    for (const auto& [altra, volte] : conteggi) errore += volte * std::fabs(double(q[u(altra)]) - q[u(candidata)]);
    if (errore_minimo < 0 || errore < errore_minimo) {
      errore_minimo = errore;
      migliore = candidata;
    }
  }
  return migliore % periodo;
}

// Smooth step 0 … 1.
inline double liscio(double x) {
  x = std::clamp(x, 0.0, 1.0);
  return x * x * (3 - 2 * x);
}

// A noise loop from a filter chain (cross-faded seam).
template <class F>
segnale ciclo_rumore(double secondi, uint64_t seme, F&& filtro) {
  rumore_bianco r(seme);
  return ciclo_continuo(campioni(secondi), campioni(0.25), [&] { return filtro(r()); });
}

// Amplitude modulation with whole cycles in the loop.
inline void modula(segnale& s, double profondita, double hz, double fase = 0) {
  const double periodo = istante(static_cast<int>(s.size()));
  const double f = ciclica(hz, periodo);
  for (size_t i = 0; i < s.size(); ++i) s[i] *= 1 + profondita * std::sin(2 * pi * f * istante(static_cast<int>(i)) + fase);
}

// --- mechanical impacts ----------------------------------------------------------------------

// A contactor or relay armature striking: a dull body thump, the ring of the frame, a bright
// tick and a puff of the blow-out air. tono > 1 smaller and brighter.
inline void clac(segnale& s, double t, double forza, double tono, uint64_t seme) {
  const int a = campioni(t);
  aggiungi_colpo(s, a, 105 * tono, 0.9 * forza, 0.028, false, 0.0012);
  aggiungi_colpo(s, a, 230 * tono, 0.45 * forza, 0.022, false, 0.0008);
  aggiungi_colpo(s, a, 760 * tono, 0.35 * forza, 0.02, false, 0.0004, 0.5);
  aggiungi_colpo(s, a, 1930 * tono, 0.3 * forza, 0.014, false, 0.0003, 1.1);
  aggiungi_colpo(s, a, 3480 * tono, 0.2 * forza, 0.008, false, 0.0002, 2.0);
  aggiungi_soffio(s, a, 1.1 * forza, 0.005, 2600 * tono, 0.6, seme, false, 0.0002);
}

// The short hiss of an arc blown out in its chute.
inline void arco(segnale& s, double t, double forza, double durata, uint64_t seme) {
  aggiungi_soffio(s, campioni(t), 0.8 * forza, durata, 1700, 0.5, seme, false, 0.001);
  aggiungi_soffio(s, campioni(t), 0.4 * forza, durata * 0.6, 5200, 0.8, seme + 1, false, 0.0005);
}

// A small snap-action switch.
inline void scatto(segnale& s, double t, double forza, double tono, uint64_t seme) {
  const int a = campioni(t);
  aggiungi_colpo(s, a, 1250 * tono, 0.5 * forza, 0.012, false, 0.0002);
  aggiungi_colpo(s, a, 2900 * tono, 0.45 * forza, 0.008, false, 0.0002, 0.7);
  aggiungi_colpo(s, a, 5100 * tono, 0.25 * forza, 0.004, false, 0.0001, 1.3);
  aggiungi_colpo(s, a, 380 * tono, 0.3 * forza, 0.01, false, 0.0008);
  aggiungi_soffio(s, a, 0.7 * forza, 0.002, 4000 * tono, 0.7, seme, false, 0.0001);
}

// A heavy metallic thump (pantograph landing, wire contact, battery knife switch).
inline void tonfo(segnale& s, double t, double forza, double tono, uint64_t seme) {
  const int a = campioni(t);
  aggiungi_colpo(s, a, 62 * tono, 0.9 * forza, 0.07, false, 0.003);
  aggiungi_colpo(s, a, 141 * tono, 0.5 * forza, 0.05, false, 0.002);
  aggiungi_colpo(s, a, 890 * tono, 0.2 * forza, 0.09, false, 0.0008, 0.4);
  aggiungi_colpo(s, a, 1570 * tono, 0.14 * forza, 0.07, false, 0.0005, 0.9);
  aggiungi_colpo(s, a, 2630 * tono, 0.09 * forza, 0.05, false, 0.0004, 1.7);
  aggiungi_soffio(s, a, 0.6 * forza, 0.01, 1300 * tono, 0.6, seme, false, 0.0005);
}

// A burst of compressed air leaving a valve: attack, hold, decay.
inline void sfiato(segnale& s, double t, double durata, double forza, double centro, uint64_t seme) {
  rumore_bianco r(seme);
  passa_banda a(centro, 0.7), b(centro * 2.3, 0.9);
  passa_basso basso(500);
  const int inizio = campioni(t), n = campioni(durata);
  for (int i = 0; i < n && inizio + i < static_cast<int>(s.size()); ++i) {
    const double x = static_cast<double>(i) / n;
    const double g = std::min(1.0, x / 0.03) * std::pow(1 - x, 1.8);
    const double v = r();
    s[u(inizio + i)] += forza * g * (a(v) + 0.55 * b(v) + 0.8 * basso(v));
  }
}

}  // namespace vardomix::sintesi
