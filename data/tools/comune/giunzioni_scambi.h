#pragma once
// The points and rail-joint recordings of every speed band: a train's wheelsets over a joint
// or through a set of points at the band's speed, for each track-sound number. The vehicle
// passes the distances of the wheelsets behind its cab.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "data/tools/comune/pezzi_suono.h"
#include "data/tools/comune/sintesi.h"

namespace vardomix::sintesi {

// Character of a track-sound number: 1 ordinary jointed track, 2 lighter and brighter, 3 old
// and heavy.
struct binario {
  double tono;
  double peso;
  uint64_t seme;
};
inline constexpr binario binari[] = {{1.0, 1.0, 0}, {1.0, 1.0, 4600}, {1.18, 0.8, 4700}, {0.86, 1.25, 4800}};

// A wheelset behind the cab: its distance from the first, m, and how loud it is heard.
using ruote = std::span<const double[2]>;

// Wheelsets behind a locomotive's cab: the locomotive's four, then the first two coaches'
// (quieter, further away).
inline constexpr double ruote_locomotiva[][2] = {{0, 1.0},     {2.6, 0.92},  {9.0, 0.72},  {11.6, 0.66},
                                                 {17.6, 0.34}, {20.2, 0.32}, {36.6, 0.22}, {39.2, 0.2},
                                                 {44.0, 0.16}, {46.6, 0.15}, {63.0, 0.1},  {65.6, 0.09}};

inline constexpr int numero_bande = 14;
inline constexpr int bande[numero_bande] = {5, 10, 15, 20, 25, 35, 45, 60, 75, 95, 120, 150, 185, 225};

// The speed a band's recording stands for, m/s: the middle of the band.
inline double velocita_banda(int k) {
  const int sopra[numero_bande] = {10, 15, 20, 25, 35, 45, 60, 75, 95, 120, 150, 185, 225, 260};
  return (k == 0 ? 8.0 : (bande[k] + sopra[k]) / 2.0) / 3.6;
}

inline double forza_velocita(double v) {
  return 0.35 + 0.65 * std::min(1.0, std::sqrt(v / 33.0));
}

// One wheel over a joint: the thump of the wheel dropping onto the next rail and the ring of
// the rails. `brillo` 0 … 1 with speed.
inline void colpo_ruota(segnale& s, double t, double forza, double brillo, const binario& b, uint64_t seme) {
  const int a = campioni(t);
  if (a >= static_cast<int>(s.size())) return;
  aggiungi_colpo(s, a, 78 * b.tono, 1.0 * forza * b.peso, 0.035, false, 0.002);
  aggiungi_colpo(s, a, 165 * b.tono, 0.55 * forza, 0.03, false, 0.0015, 0.5);
  aggiungi_colpo(s, a, 640 * b.tono, (0.25 + 0.2 * brillo) * forza, 0.05, false, 0.0005, 1.0);
  aggiungi_colpo(s, a, 1180 * b.tono, (0.15 + 0.2 * brillo) * forza, 0.04, false, 0.0004, 1.6);
  aggiungi_colpo(s, a, 2250 * b.tono, (0.05 + 0.15 * brillo) * forza, 0.025, false, 0.0003, 2.3);
  aggiungi_soffio(s, a, (0.5 + 0.5 * brillo) * forza, 0.008, 1800 * b.tono, 0.6, seme, false, 0.0003);
}

// A recording ends a little after its last wheel, or at the longest a recording of its kind
// lasts, fading out.
inline segnale chiudi_registrazione(segnale s, double ultima, double massimo) {
  const int fine = std::min(static_cast<int>(s.size()), campioni(std::min(massimo, ultima + 0.45)));
  s.resize(u(fine));
  const int dissolvenza = std::min(fine / 3, campioni(0.3));
  for (int i = 0; i < dissolvenza; ++i) s[u(fine - 1 - i)] *= static_cast<double>(i) / dissolvenza;
  sfuma_estremi(s, 0.002);
  return s;
}

// One wheelset clicking over a joint (the single-click file).
inline segnale click_giunzione(const binario& b) {
  segnale s(u(campioni(0.4)), 0.0);
  colpo_ruota(s, 0.002, 1.0, 0.3, b, b.seme + 1);
  sfuma_estremi(s, 0.002);
  normalizza(s, 0.8);
  return s;
}

// The train's wheelsets over a rail joint at the band's speed.
inline segnale giunzioni_banda(const binario& b, int k, ruote treno) {
  const double v = velocita_banda(k);
  const double brillo = std::min(1.0, v / 40);
  segnale s(u(campioni(4.5)), 0.0);
  double ultima = 0;
  int r = 0;
  for (const auto& ruota : treno) {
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
inline segnale scambi_banda(const binario& b, int k, ruote treno) {
  const double v = velocita_banda(k);
  const double brillo = std::min(1.0, v / 40);
  const double parti[][2] = {{0.0, 0.35}, {12.5, 0.6}, {21.0, 1.0}, {21.0 + 0.9, 0.7}, {25.5, 0.55}};
  segnale s(u(campioni(4.5)), 0.0);
  double ultima = 0;
  int r = 0;
  for (const auto& ruota : treno) {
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

// Writes the single-click file and the joints and points of every band for track-sound
// number n, through scrivi(name, signal) with names "rotaie_giunzioni_<n>_<band>" and
// "scambi_<n>_<band>".
template <class F>
void scrivi_bande(int n, ruote treno, F&& scrivi) {
  const binario& b = binari[n];
  const std::string numero = std::to_string(n);
  scrivi("rotaie_giunzioni_" + numero + "_0", click_giunzione(b));
  for (int k = 0; k < numero_bande; ++k) {
    const std::string banda = std::to_string(bande[k]);
    scrivi("rotaie_giunzioni_" + numero + "_" + banda, giunzioni_banda(b, k, treno));
    scrivi("scambi_" + numero + "_" + banda, scambi_banda(b, k, treno));
  }
}

}  // namespace vardomix::sintesi
