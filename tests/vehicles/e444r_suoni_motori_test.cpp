#include "vehicles/e444r/suoni_e444r_motori.h"

#include <algorithm>
#include <complex>
#include <vector>

#include "tests/vehicles/e444r_suoni_prova.h"

namespace prova_e444r_suoni_motori {

using namespace vardomix;
using namespace vardomix::prova;

namespace {

class SuoniE444rMotori : public ProvaSuoniE444r {
 protected:
  void SetUp() override {
    ProvaSuoniE444r::SetUp();
    buffer_motori->SetVolume(0);
  }
  // Bytes written and not yet heard.
  static int32_t in_attesa() {
    buffer_motori->GetCurrentPosition(cursore_suono);
    const int32_t c = cursore_suono.cursore_lettura, w = e444r.posizione_scrittura_motori;
    return w >= c ? w - c : byte_suono_motori - c + w;
  }
  // The next samples of the mix while the tick keeps the motor stream fed every 10 ms.
  static std::vector<int16_t> ascolta_con_passo(int frames) {
    std::vector<int16_t> s;
    while (static_cast<int>(s.size()) < frames) {
      e444r_flusso_motori();
      const std::vector<int16_t> parte = ascolta(441);
      s.insert(s.end(), parte.begin(), parte.end());
    }
    s.resize(static_cast<size_t>(frames));
    return s;
  }
};

// Magnitudes of the spectrum of 2^k samples (Hann window, radix-2 FFT).
std::vector<double> spettro(const std::vector<int16_t>& campioni) {
  const size_t n = campioni.size();
  std::vector<std::complex<double>> a(n);
  for (size_t i = 0; i < n; ++i) a[i] = campioni[i] * (0.5 - 0.5 * std::cos(2 * M_PI * double(i) / double(n)));
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t lung = 2; lung <= n; lung <<= 1) {
    const std::complex<double> w = std::polar(1.0, -2 * M_PI / double(lung));
    for (size_t i = 0; i < n; i += lung) {
      std::complex<double> x = 1;
      for (size_t j = 0; j < lung / 2; ++j) {
        const std::complex<double> p = a[i + j], q = a[i + j + lung / 2] * x;
        a[i + j] = p + q;
        a[i + j + lung / 2] = p - q;
        x *= w;
      }
    }
  }
  std::vector<double> m(n / 2);
  for (size_t i = 0; i < m.size(); ++i) m[i] = std::abs(a[i]);
  return m;
}

}  // namespace

// At 40 m/s the whine's fundamental is 36.75 × 40 / 2π ≈ 234 Hz, with odd harmonics only.
TEST_F(SuoniE444rMotori, LaFondamentaleSegueLaVelocita) {
  velocita_treno = 40;
  buffer_motori->Play(DSBPLAY_LOOPING);
  ascolta_con_passo(FREQUENZA_MISCELATORE / 2);  // settle
  const size_t n = 16384;
  const std::vector<double> m = spettro(ascolta_con_passo(int(n)));
  const double passo_hz = double(FREQUENZA_MISCELATORE) / double(n);
  auto bin = [&](double hz) { return static_cast<size_t>(std::lround(hz / passo_hz)); };
  auto picco_vicino = [&](double hz) {
    double migliore = 0;
    for (size_t i = bin(hz) - 3; i <= bin(hz) + 3; ++i) migliore = std::max(migliore, m[i]);
    return migliore;
  };
  size_t massimo = bin(50);
  for (size_t i = bin(50); i < bin(4000); ++i)
    if (m[i] > m[massimo]) massimo = i;
  const double fondamentale = 36.75 * 40 / (2 * M_PI);
  EXPECT_NEAR(double(massimo) * passo_hz, fondamentale, 2 * passo_hz);
  EXPECT_GT(picco_vicino(3 * fondamentale), 20 * picco_vicino(2 * fondamentale));
  EXPECT_GT(picco_vicino(3 * fondamentale), 20 * picco_vicino(4 * fondamentale));
}

// Below 2 m/s every sample written is 0; the amplitudes do not depend on the direction of
// travel; no sample leaves the range the whine is built for.
TEST_F(SuoniE444rMotori, SilenzioSottoDueMetriAlSecondoESimmetriaDiMarcia) {
  std::fill(campioni_motori.begin(), campioni_motori.end(), uint8_t(0x55));
  velocita_treno = 1.9;
  e444r_flusso_motori();
  const int32_t n = e444r.byte_da_scrivere_motori;
  ASSERT_EQ(n, blocco_suono_motori);
  EXPECT_TRUE(std::all_of(campioni_motori.begin(), campioni_motori.begin() + n, [](uint8_t b) { return b == 0; }));
  const std::vector<uint8_t> scritto = leggi_tutto(buffer_motori);
  EXPECT_TRUE(std::all_of(scritto.begin(), scritto.end(), [](uint8_t b) { return b == 0; }));

  auto blocco = [](double v) {
    e444r.posizione_scrittura_motori = 0;
    e444r.fase_motori = 0;
    velocita_treno = v;
    e444r_flusso_motori();
    std::vector<int16_t> s(static_cast<size_t>(e444r.byte_da_scrivere_motori / 2));
    for (size_t i = 0; i < s.size(); ++i) s[i] = int16_t(campioni_motori[2 * i] | (campioni_motori[2 * i + 1] << 8));
    return s;
  };
  const std::vector<int16_t> avanti = blocco(16), indietro = blocco(-16);
  EXPECT_EQ(avanti, indietro);
  for (double v : {2.5, 3.0, 8.0, 16.0, 40.0, 70.0}) {
    const std::vector<int16_t> s = blocco(v);
    const int picco = std::abs(*std::max_element(s.begin(), s.end(), [](int16_t a, int16_t b) { return std::abs(a) < std::abs(b); }));
    EXPECT_GT(picco, 1000) << v;
    EXPECT_LE(picco, 30709) << v;
  }
}

// Over many ticks of uneven length the stream keeps about one block ahead of the cursor, is
// never overtaken (the carrier file is silent: an unwritten stretch would be heard as a gap),
// wraps round the buffer, and a second call before the cursor has moved writes nothing.
TEST_F(SuoniE444rMotori, LaScritturaInAnticipoRestaLimitata) {
  velocita_treno = 30;
  buffer_motori->Play(DSBPLAY_LOOPING);
  const int32_t margine = 2 * 2205;  // 0.1 s of 16-bit mono at 22050 Hz
  int32_t silenzio_massimo = 0, silenzio = 0;
  int64_t scritti = 0;
  for (int passo = 0; passo < 400; ++passo) {
    e444r_flusso_motori();
    scritti += e444r.byte_da_scrivere_motori;
    const int32_t attesa = in_attesa();
    ASSERT_GT(attesa, 0) << passo;
    ASSERT_LE(attesa, blocco_suono_motori + margine) << passo;
    if (passo % 50 == 7) {
      e444r_flusso_motori();  // no time has passed
      EXPECT_EQ(e444r.byte_da_scrivere_motori, 0) << passo;
    }
    for (int16_t v : ascolta(220 + (passo * 37) % 900)) {  // 5 … 25 ms
      silenzio = v == 0 ? silenzio + 1 : 0;
      if (passo > 0) silenzio_massimo = std::max(silenzio_massimo, silenzio);
    }
  }
  EXPECT_GT(scritti, 2 * int64_t(byte_suono_motori));  // round the buffer more than twice
  EXPECT_LT(silenzio_massimo, 5);
}

// A cursor that has run past the write position makes the stream start again at the cursor
// with one block, instead of writing most of the buffer.
TEST_F(SuoniE444rMotori, UnCursoreCheHaSuperatoLaScritturaRipartedaLi) {
  velocita_treno = 30;
  buffer_motori->SetCurrentPosition(40000);
  buffer_motori->GetCurrentPosition(cursore_suono);
  e444r.posizione_scrittura_motori = cursore_suono.cursore_lettura - 2000;  // 2000 bytes behind
  e444r_flusso_motori();
  EXPECT_EQ(e444r.byte_da_scrivere_motori, blocco_suono_motori);
  EXPECT_EQ(in_attesa(), blocco_suono_motori);
  // A write position left by a longer buffer of an earlier run is taken modulo this one.
  e444r.posizione_scrittura_motori = byte_suono_motori * 3 + 1000;
  e444r_flusso_motori();
  EXPECT_LT(e444r.posizione_scrittura_motori, byte_suono_motori);
}

}  // namespace prova_e444r_suoni_motori
