// The line's wave set: running noise, wheel squeal by speed band, level-crossing bell, tunnel
// roar and its entry whooshes (also heard under overpasses), bridge drumming, doors, coupling
// and uncoupling, and the straight-air brake hiss, for every vehicle folder under the names
// its sound loader reads. All synthesised: filtered noise, struck resonances, envelopes.
// Loops close without a click (their seams are cross-faded and their periodic parts hold a
// whole number of cycles); the tunnel's entry pieces end on the samples that precede the
// loop's start, so the splice is seamless too. The running noise is played slower the slower
// the train runs; the ALe 642's is recorded at the pitch it is played at its top speed.
//
// Usage: strumento_suoni <program folder>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "data/tools/comune/sintesi.h"

using namespace vardomix::sintesi;

namespace {

// Character of a vehicle: locomotives roll heavier than the railcars.
struct mezzo {
  const char* cartella;  // folder below the program folder
  const char* prefisso;  // start of every file name
  double tono;           // > 1 for the lighter railcars
  uint64_t seme;
  bool porte;            // its loader reads the door sounds
  bool aggancio_a_vite;  // screw coupling (else the automatic coupler)
  bool stridio;          // the squeal set lives in its folder
  // km/h: the running noise is recorded at the pitch it is played at this speed, its top
  // speed, so that it sounds as it should there (0: recorded at its own pitch).
  double velocita_massima = 0;
};

const mezzo mezzi[] = {
    {"444r", "444_", 1.00, 11, false, true, true},
    {"646", "646_", 0.95, 23, true, true, false},
    {"645", "645_", 0.92, 37, true, true, false},
    {"Taf", "Taf_", 1.18, 41, true, false, false},
    {"642", "642_", 1.10, 53, true, false, false, 130},
};

// --- running noise -----------------------------------------------------------------------

// How much higher than heard the running noise is recorded: the loader plays it at
// (0.3 + 0.01 × speed in m/s) times its rate, never above it.
double rialzo_fondo(const mezzo& m) {
  if (m.velocita_massima <= 0) return 1;
  return 1 / std::min(1.0, 0.3 + 0.01 * m.velocita_massima / 3.6);
}

// n = 1 ordinary ballasted line, 2 long welded rail (smoother, brighter), 3 hollow and heavy
// (old track, embankments).
segnale rumore_fondo(const mezzo& m, int n) {
  const double periodo = 3.0;
  const int durata = campioni(periodo);
  const double tono = m.tono * rialzo_fondo(m);
  rumore_bianco r(m.seme * 100 + static_cast<uint64_t>(n));
  passa_basso rombo_1(170 * tono), rombo_2(170 * tono);
  passa_banda rotolamento(520 * tono, 0.8), sibilo(2600 * tono, 0.7);
  passa_banda cassa_1(82 * tono, 4), cassa_2(157 * tono, 3);
  const double k_rombo = n == 2 ? 0.7 : (n == 3 ? 1.3 : 1.0);
  const double k_medio = n == 2 ? 1.6 : (n == 3 ? 0.8 : 1.0);
  const double k_cassa = n == 3 ? 1.8 : 1.0;
  segnale s = ciclo_continuo(durata, campioni(0.25), [&] {
    const double b = r();
    return k_rombo * 3.0 * rombo_2(rombo_1(b)) + k_medio * 0.35 * rotolamento(b) + 0.08 * sibilo(b) +
           k_cassa * 0.45 * (cassa_1(b) + 0.6 * cassa_2(b));
  });
  // Wheel rotation and the rhythm of the track, raised with the pitch: whole cycles in the loop.
  const double ruota = std::round(4 * rialzo_fondo(m) * periodo) / periodo;
  const double binario = std::round(rialzo_fondo(m)) / periodo;
  for (int i = 0; i < durata; ++i) {
    const double t = static_cast<double>(i) / frequenza;
    s[static_cast<size_t>(i)] *=
        1 + 0.14 * std::sin(2 * pi * ruota * t) + 0.06 * std::sin(2 * pi * binario * t);
  }
  normalizza(s, 0.6);
  return s;
}

// --- wheel squeal ------------------------------------------------------------------------

// A tonal screech of a few partials, slowly wobbling in pitch and loudness; the low-speed
// band is harsher and stutters (stick-slip), the high-speed band smoother and airier.
segnale stridio(int n, int banda /* 0 low, 1 medium, 2 high */) {
  const double periodo = 2.0;  // frequencies are multiples of 1 / periodo: the loop closes
  const int durata = campioni(periodo);
  const double base_nominale[] = {0, 2900, 3600, 2200};
  const double base = std::round((base_nominale[n] * (0.94 + 0.06 * banda)) * periodo) / periodo;
  const double rapporti[] = {1.0, 1.47, 2.03};
  const double ampiezze[] = {1.0, 0.45, 0.22};
  const double profondita_scatti = banda == 0 ? 0.55 : (banda == 1 ? 0.3 : 0.12);
  segnale s(static_cast<size_t>(durata));
  for (int i = 0; i < durata; ++i) {
    const double t = static_cast<double>(i) / frequenza;
    // Loudness wobble at 0.5, 1.5 and 3 Hz, stick-slip at 6 or 9 Hz.
    const double inviluppo = 0.65 + 0.2 * std::sin(2 * pi * 0.5 * t) + 0.1 * std::sin(2 * pi * 1.5 * t + 1) +
                             0.05 * std::sin(2 * pi * 3 * t + 2);
    const double scatti = 1 - profondita_scatti * (0.5 + 0.5 * std::sin(2 * pi * (banda == 0 ? 6 : 9) * t));
    double v = 0;
    for (int k = 0; k < 3; ++k) {
      const double f = std::round(base * rapporti[k] * periodo) / periodo;
      // Pitch wobble of 60 … 120 Hz at 1.5 Hz (a whole number of cycles in the loop).
      const double indice_modulazione = (60.0 + 30 * k) / 1.5;
      v += ampiezze[k] * std::sin(2 * pi * f * t + indice_modulazione * std::sin(2 * pi * 1.5 * t + k));
    }
    s[static_cast<size_t>(i)] = v * inviluppo * scatti;
  }
  // Grinding noise around the screech.
  rumore_bianco r(500 + static_cast<uint64_t>(10 * n + banda));
  passa_banda attrito(base * 1.1, 1.5), fruscio(6000, 0.8);
  const double k_fruscio = 0.15 + 0.1 * banda;
  segnale g = ciclo_continuo(durata, campioni(0.2), [&] {
    const double b = r();
    return 0.5 * attrito(b) + k_fruscio * fruscio(b);
  });
  for (size_t i = 0; i < s.size(); ++i) s[i] += g[i];
  normalizza(s, 0.55);
  return s;
}

// --- level-crossing bell -----------------------------------------------------------------

// The electronic bell of an Italian level crossing: a quick, bright "din" two and a half
// times a second, each a struck metallic tone of inharmonic partials.
segnale campana() {
  const int durata = campioni(2.0);  // five strikes
  segnale s(static_cast<size_t>(durata), 0.0);
  const double f0 = 1180;
  const double rapporti[] = {1.0, 1.58, 2.31, 2.94, 3.87, 5.2};
  const double ampiezze[] = {1.0, 0.6, 0.45, 0.3, 0.2, 0.12};
  const double decadimenti[] = {0.22, 0.15, 0.11, 0.09, 0.06, 0.045};
  for (int colpo = 0; colpo < 5; ++colpo) {
    const int inizio = colpo * durata / 5;
    for (int k = 0; k < 6; ++k)
      aggiungi_colpo(s, inizio, f0 * rapporti[k], ampiezze[k], decadimenti[k], true, 0.0015, 0.3 * k);
    aggiungi_soffio(s, inizio, 0.25, 0.004, 4500, 1.0, 900 + static_cast<uint64_t>(colpo), true, 0.0005);
  }
  normalizza(s, 0.7);
  return s;
}

// --- bridge ----------------------------------------------------------------------------------

// Hollow drumming of a steel deck: low resonant roar with ringing girders and the thump of
// every wheelset over a deck joint, four a second.
segnale ponte(const mezzo& m) {
  const int durata = campioni(2.0);
  rumore_bianco r(m.seme * 7 + 3);
  passa_banda tamburo_1(68, 2), tamburo_2(128, 3), trave_1(310, 8), trave_2(520, 10);
  passa_basso rombo(240);
  segnale s = ciclo_continuo(durata, campioni(0.25), [&] {
    const double b = r();
    return 1.2 * tamburo_1(b) + 0.8 * tamburo_2(b) + 0.18 * trave_1(b) + 0.12 * trave_2(b) + 1.5 * rombo(b);
  });
  for (int i = 0; i < 8; ++i) {
    const int inizio = i * durata / 8;
    const double forza = 0.55 + 0.25 * ((i * 5) % 3) / 2.0;
    aggiungi_colpo(s, inizio, 52, 0.9 * forza, 0.09, true, 0.004);
    aggiungi_colpo(s, inizio, 104, 0.4 * forza, 0.06, true, 0.003);
    aggiungi_colpo(s, inizio, 312, 0.12 * forza, 0.12, true, 0.002);
  }
  for (int i = 0; i < durata; ++i) {
    const double t = static_cast<double>(i) / frequenza;
    s[static_cast<size_t>(i)] *= 1 + 0.1 * std::sin(2 * pi * 2 * t);
  }
  normalizza(s, 0.65);
  return s;
}

// --- tunnel ----------------------------------------------------------------------------------

// The roar in a tunnel: dark broadband noise with the booming of the bore, made reverberant
// by a circular echo pattern (so that the loop stays seamless).
segnale galleria(const mezzo& m) {
  const int durata = campioni(3.0);
  rumore_bianco r(m.seme * 13 + 5);
  passa_basso scuro_1(900 * m.tono), scuro_2(900 * m.tono);
  passa_banda volta_1(58, 1.5), volta_2(112, 2);
  segnale x = ciclo_continuo(durata, campioni(0.3), [&] {
    const double b = r();
    return 1.6 * scuro_2(scuro_1(b)) + 0.9 * volta_1(b) + 0.5 * volta_2(b);
  });
  segnale s = x;
  const double ritardi[] = {0.017, 0.029, 0.041, 0.053, 0.067, 0.083, 0.101};
  double g = 0.55;
  for (double d : ritardi) {
    const int k = campioni(d);
    for (int i = 0; i < durata; ++i) s[static_cast<size_t>(i)] += g * x[static_cast<size_t>((i + durata - k) % durata)];
    g *= 0.72;
  }
  for (int i = 0; i < durata; ++i) {
    const double t = static_cast<double>(i) / frequenza;
    s[static_cast<size_t>(i)] *= 1 + 0.08 * std::sin(2 * pi * (2.0 / 3.0) * t);
  }
  normalizza(s, 0.6);
  return s;
}

// An entry piece: the whoosh of the air pushed into the bore swelling into the roar. It ends
// on the loop's last samples at full level, so that the loop's first sample follows on; it is
// never longer than the loop (the loaders refuse a longer one).
segnale ingresso_galleria(const segnale& ciclo, double secondi, bool forte, uint64_t seme) {
  const int n = std::min(campioni(secondi), static_cast<int>(ciclo.size()));
  segnale s(static_cast<size_t>(n));
  const size_t base = ciclo.size() - static_cast<size_t>(n);
  rumore_bianco r(seme);
  passa_banda spazzata(300, 1.2);
  passa_basso botto(120);
  for (int i = 0; i < n; ++i) {
    const double u = static_cast<double>(i) / (n - 1);  // 0 … 1
    const double salita = u * u * (3 - 2 * u);          // smooth rise of the roar, 0 at the start
    // The whoosh: a band sweeping up then settling, loudest in the middle, gone at the end.
    spazzata.imposta(300 + 1400 * std::sin(pi * u * 0.85), 1.2);
    const double soffio = std::sin(pi * u) * std::sin(pi * u);
    double v = ciclo[base + static_cast<size_t>(i)] * salita + (forte ? 0.9 : 0.6) * soffio * spazzata(r());
    if (forte) {
      // The pressure wave at the portal: a dull boom at the start.
      const double t = static_cast<double>(i) / frequenza;
      const double attacco = std::min(1.0, t / 0.02);
      v += attacco * std::exp(-t / 0.18) * (0.9 * std::sin(2 * pi * 38 * t) + 2.5 * botto(r()));
    }
    s[static_cast<size_t>(i)] = v;
  }
  return s;
}

// --- straight-air brake -----------------------------------------------------------------------

segnale aria_freno(const mezzo& m, bool rilascio) {
  const int durata = campioni(2.0);
  rumore_bianco r(m.seme * 17 + (rilascio ? 2 : 1));
  passa_banda a(rilascio ? 3000 : 1800, rilascio ? 0.7 : 0.9), b(rilascio ? 6500 : 3500, 1.2);
  passa_alto alto(rilascio ? 4500 : 2500);
  segnale s = ciclo_continuo(durata, campioni(0.25), [&] {
    const double x = r();
    return a(x) + 0.6 * b(x) + (rilascio ? 0.35 : 0.1) * alto(x);
  });
  const double flutter = rilascio ? 11 : 7.5;  // whole cycles in 2 s
  for (int i = 0; i < durata; ++i) {
    const double t = static_cast<double>(i) / frequenza;
    s[static_cast<size_t>(i)] *= 1 + 0.08 * std::sin(2 * pi * flutter * t);
  }
  normalizza(s, rilascio ? 0.6 : 0.5);
  return s;
}

// --- doors ---------------------------------------------------------------------------------------

void aggiungi_segnale_acustico(segnale& s, double inizio, double durata, double f, double ampiezza) {
  const int a = campioni(inizio), n = campioni(durata), rampa = campioni(0.006);
  for (int i = 0; i < n && a + i < static_cast<int>(s.size()); ++i) {
    const double t = static_cast<double>(i) / frequenza;
    const double g = std::min({1.0, static_cast<double>(i) / rampa, static_cast<double>(n - i) / rampa});
    // A rounded square: fundamental with odd harmonics, the sound of a door buzzer.
    const double v = std::sin(2 * pi * f * t) + std::sin(2 * pi * 3 * f * t) / 4 + std::sin(2 * pi * 5 * f * t) / 10;
    s[static_cast<size_t>(a + i)] += ampiezza * g * v;
  }
}

void aggiungi_sibilo(segnale& s, double inizio, double durata, double ampiezza, double centro, uint64_t seme) {
  rumore_bianco r(seme);
  passa_banda b(centro, 0.8), c(centro * 2.1, 1.1);
  const int a = campioni(inizio), n = campioni(durata);
  for (int i = 0; i < n && a + i < static_cast<int>(s.size()); ++i) {
    const double u = static_cast<double>(i) / n;
    const double g = std::min(1.0, u / 0.04) * std::pow(1 - u, 1.5);
    const double x = r();
    s[static_cast<size_t>(a + i)] += ampiezza * g * (b(x) + 0.5 * c(x));
  }
}

void aggiungi_scorrimento(segnale& s, double inizio, double durata, double ampiezza, uint64_t seme) {
  rumore_bianco r(seme);
  passa_banda b(260, 1.0), c(700, 2.0);
  const int a = campioni(inizio), n = campioni(durata);
  for (int i = 0; i < n && a + i < static_cast<int>(s.size()); ++i) {
    const double u = static_cast<double>(i) / n;
    const double g = std::sin(pi * u);
    const double x = r();
    s[static_cast<size_t>(a + i)] += ampiezza * g * (b(x) + 0.3 * c(x));
  }
}

void aggiungi_tonfo(segnale& s, double istante, double ampiezza, uint64_t seme) {
  const int a = campioni(istante);
  aggiungi_colpo(s, a, 72, ampiezza, 0.06, false, 0.003);
  aggiungi_colpo(s, a, 145, 0.5 * ampiezza, 0.04, false, 0.002);
  aggiungi_colpo(s, a, 890, 0.15 * ampiezza, 0.05, false, 0.001);
  aggiungi_soffio(s, a, 0.5 * ampiezza, 0.012, 1500, 0.7, seme, false, 0.0008);
}

segnale porte_apertura(const mezzo& m) {
  segnale s(static_cast<size_t>(campioni(2.0)), 0.0);
  aggiungi_segnale_acustico(s, 0.02, 0.18, 1250, 0.25);        // release signal
  aggiungi_soffio(s, campioni(0.22), 0.5, 0.01, 3000, 1.0, m.seme + 60, false, 0.0005);  // valve
  aggiungi_sibilo(s, 0.23, 0.9, 0.45, 2800, m.seme + 61);      // pneumatic hiss
  aggiungi_scorrimento(s, 0.3, 0.85, 0.5, m.seme + 62);        // the leaf slides
  aggiungi_tonfo(s, 1.15, 0.8, m.seme + 63);                   // against its stop
  sfuma_estremi(s);
  normalizza(s, 0.7);
  return s;
}

segnale porte_chiusura(const mezzo& m) {
  segnale s(static_cast<size_t>(campioni(3.0)), 0.0);
  for (int i = 0; i < 4; ++i) aggiungi_segnale_acustico(s, 0.02 + 0.3 * i, 0.15, 1250, 0.3);  // warning
  aggiungi_soffio(s, campioni(1.25), 0.5, 0.01, 3000, 1.0, m.seme + 70, false, 0.0005);
  aggiungi_sibilo(s, 1.26, 1.0, 0.45, 2400, m.seme + 71);
  aggiungi_scorrimento(s, 1.3, 0.9, 0.55, m.seme + 72);
  aggiungi_tonfo(s, 2.2, 1.0, m.seme + 73);                    // the leaves meet
  aggiungi_sibilo(s, 2.25, 0.5, 0.2, 4000, m.seme + 74);       // exhaust
  sfuma_estremi(s);
  normalizza(s, 0.7);
  return s;
}

// --- coupling ----------------------------------------------------------------------------------

void aggiungi_urto_metallico(segnale& s, double istante, double forza, uint64_t seme) {
  const int a = campioni(istante);
  aggiungi_colpo(s, a, 48, 0.9 * forza, 0.12, false, 0.004);
  aggiungi_colpo(s, a, 95, 0.6 * forza, 0.09, false, 0.003);
  const double risonanze[] = {420, 1130, 1870, 2650};
  const double decadimenti[] = {0.25, 0.18, 0.12, 0.09};
  for (int k = 0; k < 4; ++k) aggiungi_colpo(s, a, risonanze[k], 0.25 * forza / (k + 1), decadimenti[k], false, 0.001);
  aggiungi_soffio(s, a, 0.7 * forza, 0.015, 1200, 0.6, seme, false, 0.0005);
}

void aggiungi_tintinnio(segnale& s, double istante, double forza) {
  const int a = campioni(istante);
  const double risonanze[] = {1450, 2380, 3720, 5100};
  const double decadimenti[] = {0.09, 0.07, 0.05, 0.04};
  for (int k = 0; k < 4; ++k) aggiungi_colpo(s, a, risonanze[k], forza / (k + 1.5), decadimenti[k], false, 0.0007);
}

segnale aggancio_respingenti(const mezzo& m) {
  segnale s(static_cast<size_t>(campioni(1.3)), 0.0);
  aggiungi_urto_metallico(s, 0.01, 1.0, m.seme + 80);
  aggiungi_urto_metallico(s, 0.1, 0.6, m.seme + 81);  // the other buffer
  sfuma_estremi(s);
  normalizza(s, 0.8);
  return s;
}

segnale aggancio_maglia(const mezzo& m) {
  segnale s(static_cast<size_t>(campioni(1.2)), 0.0);
  aggiungi_tintinnio(s, 0.01, 0.9);
  aggiungi_tintinnio(s, 0.17, 0.6);
  aggiungi_tintinnio(s, 0.28, 0.35);
  aggiungi_soffio(s, campioni(0.01), 0.3, 0.05, 2000, 0.8, m.seme + 90);  // the chain rattles
  sfuma_estremi(s);
  normalizza(s, 0.7);
  return s;
}

segnale aggancio_scarica(const mezzo& m) {
  segnale s(static_cast<size_t>(campioni(1.5)), 0.0);
  aggiungi_tintinnio(s, 0.01, 0.5);                 // the hose heads lock
  aggiungi_sibilo(s, 0.08, 0.6, 0.5, 3200, m.seme + 95);  // a puff of air
  sfuma_estremi(s);
  normalizza(s, 0.6);
  return s;
}

segnale taglio_maglia(const mezzo& m) {
  segnale s(static_cast<size_t>(campioni(1.2)), 0.0);
  aggiungi_sibilo(s, 0.0, 0.3, 0.2, 900, m.seme + 100);  // the link scrapes off the hook
  aggiungi_tintinnio(s, 0.28, 0.8);
  aggiungi_urto_metallico(s, 0.45, 0.35, m.seme + 101);  // and drops against the buffer beam
  sfuma_estremi(s);
  normalizza(s, 0.7);
  return s;
}

segnale taglio_scarica(const mezzo& m) {
  segnale s(static_cast<size_t>(campioni(2.5)), 0.0);
  aggiungi_tintinnio(s, 0.01, 0.4);
  aggiungi_soffio(s, campioni(0.03), 1.0, 0.7, 3000, 0.6, m.seme + 105, false, 0.01);  // the pipe empties
  aggiungi_soffio(s, campioni(0.03), 0.5, 0.5, 7000, 0.9, m.seme + 106, false, 0.01);
  sfuma_estremi(s, 0.02);
  normalizza(s, 0.75);
  return s;
}

segnale aggancio_automatico(const mezzo& m) {
  segnale s(static_cast<size_t>(campioni(1.5)), 0.0);
  aggiungi_urto_metallico(s, 0.01, 1.2, m.seme + 110);
  aggiungi_tintinnio(s, 0.13, 0.7);                  // the latch drops in
  aggiungi_tonfo(s, 0.14, 0.5, m.seme + 111);
  aggiungi_sibilo(s, 0.38, 0.6, 0.35, 2600, m.seme + 112);  // the air ports connect
  sfuma_estremi(s);
  normalizza(s, 0.8);
  return s;
}

// --- writing -----------------------------------------------------------------------------------

int errori = 0;

void scrivi(const std::filesystem::path& radice, const mezzo& m, const std::string& nome, const segnale& s) {
  scrivi_wav_del_set(radice / m.cartella / "suoni" / (std::string(m.prefisso) + nome + ".wav"), s, errori);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "uso: %s <cartella del programma>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path radice = argv[1];
  const segnale suono_campana = campana();
  for (const mezzo& m : mezzi) {
    for (int n = 1; n <= 3; ++n) scrivi(radice, m, "fondo_" + std::to_string(n), rumore_fondo(m, n));
    scrivi(radice, m, "pl_campana", suono_campana);
    scrivi(radice, m, "ponte", ponte(m));
    const segnale ciclo = galleria(m);
    scrivi(radice, m, "gall", ciclo);
    scrivi(radice, m, "gall_i", ingresso_galleria(ciclo, 1.0, false, m.seme + 200));
    scrivi(radice, m, "gall_iv", ingresso_galleria(ciclo, 1.5, true, m.seme + 201));
    scrivi(radice, m, "freno_m", aria_freno(m, false));
    scrivi(radice, m, "sfreno_m", aria_freno(m, true));
    if (m.porte) {
      scrivi(radice, m, "porte_apertura", porte_apertura(m));
      scrivi(radice, m, "porte_chiusura", porte_chiusura(m));
    }
    if (m.aggancio_a_vite) {
      scrivi(radice, m, "agganciomaglia", aggancio_maglia(m));
      scrivi(radice, m, "aggancioscarica", aggancio_scarica(m));
      scrivi(radice, m, "agganciorespingenti", aggancio_respingenti(m));
      scrivi(radice, m, "tagliomaglia", taglio_maglia(m));
      scrivi(radice, m, "taglioscarica", taglio_scarica(m));
    } else {
      scrivi(radice, m, "aggancioautomatico", aggancio_automatico(m));
    }
    if (m.stridio) {
      const char* bande[] = {"vb", "vm", "va"};
      for (int n = 1; n <= 3; ++n)
        for (int b = 0; b < 3; ++b)
          scrivi(radice, m, "rotaie_stridio_" + std::to_string(n) + "_" + bande[b], stridio(n, b));
    }
  }
  return errori == 0 ? 0 : 1;
}
