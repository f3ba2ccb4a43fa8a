#pragma once
// Building blocks of the generated sound sets (line, E.444R and scenario sounds): a seeded
// noise source, simple filters, struck resonances, loops that close without a click, and the
// wave-file writer. Everything is computed here from first principles; no recorded sample is
// used.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace vardomix::sintesi {

inline constexpr double pi = 3.14159265358979323846;
inline constexpr int frequenza = 22050;  // Hz of every file of the set

using segnale = std::vector<double>;

inline int campioni(double secondi) { return static_cast<int>(std::lround(secondi * frequenza)); }

// Uniform white noise in [-1, 1), the same sequence for the same seed.
class rumore_bianco {
 public:
  explicit rumore_bianco(uint64_t seme) : stato_(seme * 0x9E3779B97F4A7C15ull + 1) {}
  double operator()() {
    stato_ ^= stato_ >> 12;
    stato_ ^= stato_ << 25;
    stato_ ^= stato_ >> 27;
    const uint64_t x = stato_ * 0x2545F4914F6CDD1Dull;
    return static_cast<double>(x >> 11) / 4503599627370496.0 - 1.0;  // 2^52
  }

 private:
  uint64_t stato_;
};

// One-pole low-pass and high-pass.
class passa_basso {
 public:
  explicit passa_basso(double taglio) : a_(1 - std::exp(-2 * pi * taglio / frequenza)) {}
  double operator()(double x) { return y_ += a_ * (x - y_); }

 private:
  double a_, y_ = 0;
};
class passa_alto {
 public:
  explicit passa_alto(double taglio) : basso_(taglio) {}
  double operator()(double x) { return x - basso_(x); }

 private:
  passa_basso basso_;
};

// Two-pole band-pass with unit gain at its centre (a resonance of quality q).
class passa_banda {
 public:
  passa_banda(double centro, double q) { imposta(centro, q); }
  void imposta(double centro, double q) {
    const double w = 2 * pi * centro / frequenza;
    const double alfa = std::sin(w) / (2 * q);
    const double a0 = 1 + alfa;
    b0_ = alfa / a0;
    b2_ = -alfa / a0;
    a1_ = -2 * std::cos(w) / a0;
    a2_ = (1 - alfa) / a0;
  }
  double operator()(double x) {
    const double y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  double b0_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A loop of n samples from a continuous process: n + dissolvenza samples are produced (after
// a warm-up that lets the filters settle) and the extra tail is faded into the head with
// equal power, so that the last sample leads into the first as any two neighbours do.
template <class F>
segnale ciclo_continuo(int n, int dissolvenza, F&& processo) {
  for (int i = 0; i < frequenza / 2; ++i) processo();
  segnale x(static_cast<size_t>(n + dissolvenza));
  for (double& v : x) v = processo();
  segnale y(x.begin(), x.begin() + n);
  for (int i = 0; i < dissolvenza; ++i) {
    const double t = (i + 0.5) / dissolvenza;
    y[static_cast<size_t>(i)] =
        x[static_cast<size_t>(i)] * std::sin(pi / 2 * t) + x[static_cast<size_t>(n + i)] * std::cos(pi / 2 * t);
  }
  return y;
}

// Calls add(sample, i) for the samples i = 0 … durata − 1 of s from sample inizio on, in order:
// with circolare the run wraps round the end of s, otherwise it stops there.
template <class F>
void per_campioni(segnale& s, int inizio, int durata, bool circolare, F&& add) {
  const int n = static_cast<int>(s.size());
  for (int i = 0; i < durata; ++i) {
    int j = inizio + i;
    if (circolare)
      j %= n;
    else if (j >= n)
      break;
    add(s[static_cast<size_t>(j)], i);
  }
}

// A struck resonance (decaying sine with a short attack) added into s from sample inizio;
// with circolare the tail wraps round, so that the result repeats seamlessly.
inline void aggiungi_colpo(segnale& s, int inizio, double f, double ampiezza, double tau, bool circolare,
                           double attacco = 0.002, double fase = 0) {
  per_campioni(s, inizio, campioni(std::min(6 * tau + attacco, 4.0)), circolare, [&](double& v, int i) {
    const double t = static_cast<double>(i) / frequenza;
    const double salita = t < attacco ? std::sin(pi / 2 * t / attacco) : 1.0;
    v += ampiezza * salita * std::exp(-t / tau) * std::sin(2 * pi * f * t + fase);
  });
}

// A burst of filtered noise with an exponential decay.
inline void aggiungi_soffio(segnale& s, int inizio, double ampiezza, double tau, double centro, double q,
                            uint64_t seme, bool circolare = false, double attacco = 0.003) {
  rumore_bianco r(seme);
  passa_banda b(centro, q);
  per_campioni(s, inizio, campioni(std::min(6 * tau + attacco, 6.0)), circolare, [&](double& v, int i) {
    const double t = static_cast<double>(i) / frequenza;
    const double salita = t < attacco ? t / attacco : 1.0;
    v += ampiezza * salita * std::exp(-(t - std::min(t, attacco)) / tau) * b(r());
  });
}

inline double picco(const segnale& s) {
  double m = 0;
  for (double v : s) m = std::max(m, std::fabs(v));
  return m;
}

inline void normalizza(segnale& s, double livello) {
  const double m = picco(s);
  if (m > 0)
    for (double& v : s) v *= livello / m;
}

// Short fades at both ends of a one-shot, so that it starts and ends on silence.
inline void sfuma_estremi(segnale& s, double secondi = 0.004) {
  const int n = std::min(campioni(secondi), static_cast<int>(s.size()) / 2);
  for (int i = 0; i < n; ++i) {
    const double g = static_cast<double>(i) / n;
    s[static_cast<size_t>(i)] *= g;
    s[s.size() - 1 - static_cast<size_t>(i)] *= g;
  }
}

// 16-bit mono PCM wave image.
inline std::vector<uint8_t> immagine_wav(const segnale& s) {
  std::vector<uint8_t> d;
  auto u32 = [&d](uint32_t v) {
    for (int i = 0; i < 4; ++i) d.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&d](uint16_t v) {
    d.push_back(static_cast<uint8_t>(v));
    d.push_back(static_cast<uint8_t>(v >> 8));
  };
  auto etichetta = [&d](std::string_view t) {
    for (char c : t) d.push_back(static_cast<uint8_t>(c));
  };
  const uint32_t byte_dati = static_cast<uint32_t>(s.size() * 2);
  d.reserve(44 + byte_dati);
  etichetta("RIFF");
  u32(36 + byte_dati);
  etichetta("WAVEfmt ");
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(frequenza);
  u32(frequenza * 2);
  u16(2);
  u16(16);
  etichetta("data");
  u32(byte_dati);
  for (double v : s) {
    const double c = std::clamp(std::round(v * 32767.0), -32768.0, 32767.0);
    u16(static_cast<uint16_t>(static_cast<int16_t>(c)));
  }
  return d;
}

// Writes the wave image of s into file, creating its folder; false when the file cannot be
// written.
inline bool scrivi_wav(const std::filesystem::path& file, const segnale& s) {
  std::error_code e;
  std::filesystem::create_directories(file.parent_path(), e);
  const std::vector<uint8_t> dati = immagine_wav(s);
  std::ofstream f(file, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(dati.data()), static_cast<std::streamsize>(dati.size()));
  return static_cast<bool>(f);
}

// scrivi_wav for a file of a set: a failure is reported on the error stream and counted.
inline void scrivi_wav_del_set(const std::filesystem::path& file, const segnale& s, int& errori) {
  if (scrivi_wav(file, s)) return;
  std::fprintf(stderr, "impossibile scrivere %s\n", file.string().c_str());
  ++errori;
}

}  // namespace vardomix::sintesi
