/*
 * Exercises the sound device and its buffers by rendering the mix into memory and measuring it,
 * with no audio hardware needed. Small writers build wave images byte by byte, generators supply
 * sines and ramps, and meters read pitch, level and jumps from the returned samples. The fixture
 * switches to offline rendering, creates a device and gives the test its own temporary folder.
 * Playback then moves forward by the frames a test asks for, so cursors and samples can be
 * compared with exact numbers. One test leaves offline mode and drives a silent device from the
 * program's clock instead.
 */
#include "platform/directsound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/orologio.h"

namespace prova_directsound {

using namespace vardomix;

namespace {

constexpr double PI = 3.14159265358979323846;
// A change of volume or pan glides over one mixing step of this many frames.
constexpr int PASSO_DI_MISCELA = 256;

// --- a tiny wave writer -----------------------------------------------------------------------

void metti16(std::vector<uint8_t>& b, uint32_t v) {
  // Low byte first, as the wave format requires: 0x1234 is stored as 34 12. Bits above the
  // sixteenth are dropped by the casts.
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
void metti32(std::vector<uint8_t>& b, uint32_t v) {
  metti16(b, v & 0xFFFF);
  metti16(b, v >> 16);
}
void metti_id(std::vector<uint8_t>& b, const char* id) { b.insert(b.end(), id, id + 4); }
// Overwrites bytes already in the vector instead of appending, so at + 1 must lie inside it. The
// tests use this to damage one header field and leave the rest of the image intact.
void poni16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  b[at] = uint8_t(v);
  b[at + 1] = uint8_t(v >> 8);
}
void poni32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  poni16(b, at, v & 0xFFFF);
  poni16(b, at + 2, v >> 16);
}

// Samples are interleaved and in the file's own scale (0…255 for 8 bits, signed for 16).
// Without extra chunks: "fmt " at 12, channels at 22, rate at 24, block align at 32, bits at
// 34, the data size at 40 and the samples from 44.
std::vector<uint8_t> immagine_wav(int frequenza, int canali, int bit, const std::vector<int>& campioni,
                                  const std::vector<uint8_t>& blocchi_prima = {}) {
  // Bytes in one frame, that is one sample for each channel: 2 channels of 16 bits give 4.
  const uint32_t allineamento = uint32_t(canali * bit / 8);
  std::vector<uint8_t> dati;
  for (int c : campioni) {
    // Samples of 8 bits are stored unsigned, while 16-bit ones pass through int16_t so that
    // negative values keep their two's complement pattern.
    if (bit == 8)
      dati.push_back(uint8_t(c));
    else
      metti16(dati, uint16_t(int16_t(c)));
  }
  std::vector<uint8_t> b;
  metti_id(b, "RIFF");
  // The size excludes the first 8 bytes: 4 for "WAVE", then the extra chunks, 24 for the "fmt "
  // chunk with its header, 8 for the data header and the samples. The extra chunks must arrive
  // complete with their own headers and padding, since they are inserted as they are.
  metti32(b, uint32_t(4 + blocchi_prima.size() + 24 + 8 + dati.size()));
  metti_id(b, "WAVE");
  b.insert(b.end(), blocchi_prima.begin(), blocchi_prima.end());
  metti_id(b, "fmt ");
  metti32(b, 16);
  metti16(b, 1);
  metti16(b, uint32_t(canali));
  metti32(b, uint32_t(frequenza));
  // Bytes per second, such as 22050 * 2 = 44100 for 16-bit mono.
  metti32(b, uint32_t(frequenza) * allineamento);
  metti16(b, allineamento);
  metti16(b, uint32_t(bit));
  metti_id(b, "data");
  metti32(b, uint32_t(dati.size()));
  b.insert(b.end(), dati.begin(), dati.end());
  return b;
}

// One sine per channel (frequencies in Hz), amplitude a fraction of full scale.
std::vector<int> seno(int frequenza, int bit, const std::vector<double>& hz, int frames, double ampiezza) {
  std::vector<int> s;
  const double pieno = bit == 8 ? 127.0 : 32767.0;
  for (int i = 0; i < frames; ++i)
    for (double f : hz) {
      // Rounded to the nearest step of the scale. For 8 bits the sine is then shifted to swing
      // around 128, the silent level of unsigned samples, so full amplitude covers 1 to 255.
      const double v = std::lround(ampiezza * pieno * std::sin(2 * PI * f * i / frequenza));
      s.push_back(bit == 8 ? int(128 + v) : int(v));
    }
  return s;
}

// --- measuring the mix ------------------------------------------------------------------------

std::vector<double> canale(const std::vector<int16_t>& stereo, int c) {
  // Takes every second value starting at c, so 0 gives the left side and 1 the right side of the
  // interleaved mix.
  std::vector<double> s;
  for (size_t i = c; i < stereo.size(); i += 2) s.push_back(stereo[i]);
  return s;
}

// From rising zero crossings, interpolated between samples.
double frequenza_misurata(const std::vector<double>& s) {
  std::vector<double> t;
  for (size_t i = 1; i < s.size(); ++i)
    if (s[i - 1] < 0 && s[i] >= 0) t.push_back(double(i - 1) + -s[i - 1] / (s[i] - s[i - 1]));
  if (t.size() < 3) return 0.0;
  return double(t.size() - 1) * FREQUENZA_MISCELATORE / (t.back() - t.front());
}

double ampiezza_rms(const std::vector<double>& s) {
  double q = 0;
  for (double v : s) q += v * v;
  return s.empty() ? 0.0 : std::sqrt(q / double(s.size()));
}

// The largest step between neighbouring samples; a click shows up as a step bigger than the wave
// itself can make.
double salto_massimo(const std::vector<double>& s) {
  double m = 0;
  for (size_t i = 1; i < s.size(); ++i) m = std::max(m, std::abs(s[i] - s[i - 1]));
  return m;
}

class Suono : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must precede the rendering calls, because suono_render_offline returns nothing outside this
    // mode.
    suono_modalita_offline(true);
    suono_ritardo_ascolto_offline(0);
    ds = DirectSoundCreate();
    ASSERT_TRUE(ds);
    // Process id and test name together keep test processes running at the same time out of each
    // other's folders.
    cartella = std::filesystem::temp_directory_path() /
               ("vardomix_suono_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(cartella);
  }
  void TearDown() override {
    // The lag and the mode are not held by the fixture object, so a test that changed them would
    // otherwise pass its settings on to the next one.
    suono_ritardo_ascolto_offline(0);
    suono_modalita_offline(true);
    std::error_code e;
    // The overload taking an error code does not throw when the folder can't be removed, so a
    // failed cleanup doesn't fail the test.
    std::filesystem::remove_all(cartella, e);
  }

  std::string scrivi(const std::string& nome, const std::vector<uint8_t>& byte) {
    const std::string percorso = (cartella / nome).string();
    std::ofstream f(percorso, std::ios::binary);
    f.write(reinterpret_cast<const char*>(byte.data()), std::streamsize(byte.size()));
    return percorso;
  }

  // Goes through a real file, so the wave reader is tested along with the mixer. Each call
  // overwrites the same s.wav in the test's folder.
  std::shared_ptr<BufferSuono> da_file(int frequenza, int canali, int bit, const std::vector<int>& campioni) {
    auto b = ds->CreateSoundBufferFromFile(scrivi("s.wav", immagine_wav(frequenza, canali, bit, campioni)), 0x140E8);
    EXPECT_TRUE(b) << ds->UltimoErrore();
    return b;
  }

  // A 16-bit mono buffer at 44.1 kHz holding these samples.
  std::shared_ptr<BufferSuono> buffer_16(const std::vector<int16_t>& campioni) {
    WAVEFORMATEX f;
    f.nChannels = 1;
    f.nSamplesPerSec = FREQUENZA_MISCELATORE;
    f.wBitsPerSample = 16;
    f.nBlockAlign = 2;
    // Buffer lengths and offsets are in bytes: two for each 16-bit mono sample.
    auto b = ds->CreateSoundBuffer(f, int32_t(campioni.size() * 2));
    EXPECT_TRUE(b) << ds->UltimoErrore();
    EXPECT_EQ(b->WriteBuffer(0, int32_t(campioni.size() * 2), campioni.data()), DS_OK);
    return b;
  }

  // Consecutive values starting at da make a sample tell its own position: with the default, frame
  // i holds i + 1. Starting at 1 also keeps the first frame distinct from silence.
  static std::vector<int16_t> rampa(int n, int da = 1) {
    std::vector<int16_t> r(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) r[size_t(i)] = int16_t(da + i);
    return r;
  }

  // The play position in bytes, not frames. The -1 is no valid position, so it would show up if
  // the call left the value untouched.
  static int32_t cursore(BufferSuono& b) {
    int32_t play = -1, write = -1;
    b.GetCurrentPosition(play, write);
    return play;
  }

  std::shared_ptr<DirectSound> ds;
  std::filesystem::path cartella;
};

// --- pitch, formats, resampling ---------------------------------------------------------------

TEST_F(Suono, LaFrequenzaImpostataCambiaLAltezzaPerRicampionamento) {
  struct Caso { int32_t imposta; int32_t letta; double hz; };
  const Caso casi[] = {
      {0, 22050, 440.0},       // the file's own rate
      {44100, 44100, 880.0},   // double rate, double pitch
      {11025, 11025, 220.0},
      {33075, 33075, 660.0},   // 1.5: interpolated between samples
  };
  // One second of a 440 Hz tone holds 440 whole periods, so the loop has no seam that could add or
  // lose a crossing.
  auto b = da_file(22050, 1, 16, seno(22050, 16, {440.0}, 22050, 0.5));
  b->Play(DSBPLAY_LOOPING);
  for (const auto& c : casi) {
    // The buffer keeps playing from case to case, so the rate is changed on a running voice. A
    // setting of 0 selects the buffer's own rate and reads back as 22050, not 0.
    b->SetFrequency(c.imposta);
    EXPECT_EQ(b->GetFrequency(), c.letta);
    const auto s = canale(suono_render_offline(22050), 0);
    EXPECT_NEAR(frequenza_misurata(s), c.hz, c.hz * 0.002) << c.imposta;
  }
}

TEST_F(Suono, LaFrequenzaVieneLimitataAllIntervalloDelMiscelatore) {
  auto b = buffer_16(rampa(100));
  // Values outside the range are pulled to 100 or 200000 instead of being refused. Zero is the
  // exception: it is not raised to 100 but means the buffer's own 44100.
  const std::pair<int32_t, int32_t> casi[] = {{50, 100}, {-3, 100}, {500000, 200000}, {0, 44100}};
  for (const auto& [imposta, letta] : casi) {
    b->SetFrequency(imposta);
    EXPECT_EQ(b->GetFrequency(), letta) << imposta;
  }
}

TEST_F(Suono, FileA8BitEStereoSuonanoAllAltezzaGiusta) {
  struct Caso { int frequenza, canali, bit; std::vector<double> hz; };
  const Caso casi[] = {
      {11025, 1, 8, {440.0}},
      {22050, 2, 16, {440.0, 660.0}},
      {8000, 2, 8, {300.0, 500.0}},
      {44100, 1, 16, {1000.0}},
  };
  for (const auto& c : casi) {
    // One second holds a whole number of periods; half of it is rendered.
    auto b = da_file(c.frequenza, c.canali, c.bit, seno(c.frequenza, c.bit, c.hz, c.frequenza, 0.8));
    WAVEFORMATEX f;
    b->GetFormat(f);
    EXPECT_EQ(f.nSamplesPerSec, c.frequenza);
    EXPECT_EQ(f.nChannels, c.canali);
    EXPECT_EQ(f.wBitsPerSample, c.bit);
    EXPECT_EQ(f.nBlockAlign, c.canali * c.bit / 8);
    // The file's samples last exactly one second, so the data length checked below is also this
    // rate in bytes.
    EXPECT_EQ(f.nAvgBytesPerSec, c.frequenza * c.canali * c.bit / 8);
    DSBCAPS caps;
    b->GetCaps(caps);
    EXPECT_EQ(caps.lBufferBytes, c.frequenza * f.nBlockAlign);
    EXPECT_EQ(caps.lFlags, 0x140E8);

    b->Play(DSBPLAY_LOOPING);
    const auto mix = suono_render_offline(FREQUENZA_MISCELATORE / 2);
    for (int lato = 0; lato < 2; ++lato) {
      // A mono buffer is heard on both sides, so both indexes fall on the single frequency; a
      // stereo one must keep its channels apart.
      const double atteso = c.hz[size_t(std::min(lato, c.canali - 1))];
      EXPECT_NEAR(frequenza_misurata(canale(mix, lato)), atteso, atteso * 0.002)
          << c.frequenza << " Hz, " << c.bit << " bit, channel " << lato;
    }
  }
}

// --- volume and pan ---------------------------------------------------------------------------

TEST_F(Suono, IlVolumeInCentesimiDiDecibelScalaLAmpiezza) {
  // The renders below are as long as this 4410-frame loop, so each covers it exactly once. The RMS
  // level is then the same wherever in the loop the render begins.
  const auto campioni = seno(44100, 16, {441.0}, 4410, 0.5);
  auto b = buffer_16(std::vector<int16_t>(campioni.begin(), campioni.end()));
  b->Play(DSBPLAY_LOOPING);
  const double riferimento = ampiezza_rms(canale(suono_render_offline(4410), 0));
  // A sine at half scale peaks near 16383 and has an RMS of about 11585. The check stops a silent
  // reference from making the ratios below meaningless.
  ASSERT_GT(riferimento, 10000.0);
  struct Caso { int32_t imposta; int32_t letto; double fattore; };
  // Hundredths of a decibel turn into a factor of 10^(v / 2000), so -2000 is -20 dB, or 0.1. The
  // lowest setting, -10000, is not a very small factor but exact silence, and lower values are
  // clamped to it.
  const Caso casi[] = {
      {-600, -600, std::pow(10.0, -6.0 / 20.0)},
      {-2000, -2000, 0.1},
      {700, 0, 1.0},           // above full: clamped
      {-10000, -10000, 0.0},   // silence
      {-25000, -10000, 0.0},
  };
  for (const auto& c : casi) {
    b->SetVolume(c.imposta);
    EXPECT_EQ(b->GetVolume(), c.letto);
    suono_render_offline(PASSO_DI_MISCELA);  // the change glides over one mixing step
    const auto mix = suono_render_offline(4410);
    for (int lato = 0; lato < 2; ++lato) {
      const double a = ampiezza_rms(canale(mix, lato));
      if (c.fattore == 0.0)
        EXPECT_EQ(a, 0.0) << c.imposta;
      else
        EXPECT_NEAR(a / riferimento, c.fattore, c.fattore * 0.01) << c.imposta;
    }
  }
}

TEST_F(Suono, IlPanoramaAttenuaIlLatoOpposto) {
  const auto campioni = seno(44100, 16, {441.0}, 4410, 0.5);
  auto b = buffer_16(std::vector<int16_t>(campioni.begin(), campioni.end()));
  b->Play(DSBPLAY_LOOPING);
  const double riferimento = ampiezza_rms(canale(suono_render_offline(4410), 0));
  struct Caso { int32_t imposta; int32_t letto; double sinistra, destra; };
  // A positive pan lowers the left side and a negative one the right, by that many hundredths of a
  // decibel, while the other side stays at full level. So 600 leaves about 0.501 on the left, and
  // the two extremes mute one side completely.
  const Caso casi[] = {
      {600, 600, std::pow(10.0, -6.0 / 20.0), 1.0},
      {-2000, -2000, 1.0, 0.1},
      {-10000, -10000, 1.0, 0.0},
      {12000, 10000, 0.0, 1.0},
      {0, 0, 1.0, 1.0},
  };
  for (const auto& c : casi) {
    b->SetPan(c.imposta);
    EXPECT_EQ(b->GetPan(), c.letto);
    // Lets the glide finish, so that the next render measures only the settled gains.
    suono_render_offline(PASSO_DI_MISCELA);
    const auto mix = suono_render_offline(4410);
    const double atteso[2] = {c.sinistra, c.destra};
    for (int lato = 0; lato < 2; ++lato) {
      const double a = ampiezza_rms(canale(mix, lato)) / riferimento;
      // The added 1e-9 keeps the tolerance above zero for a side expected to be silent.
      EXPECT_NEAR(a, atteso[lato], atteso[lato] * 0.01 + 1e-9) << c.imposta << " side " << lato;
    }
  }
}

TEST_F(Suono, LeVociSiSommanoEIlTroppoPienoSiTaglia) {
  // Constant samples make the sum independent of where each voice stands in its loop.
  auto a = buffer_16(std::vector<int16_t>(1000, 20000));
  auto b = buffer_16(std::vector<int16_t>(1000, 1000));
  a->Play(DSBPLAY_LOOPING);
  b->Play(DSBPLAY_LOOPING);
  auto mix = suono_render_offline(100);
  // The very first frame is already at full level: a voice starts without a fade-in.
  EXPECT_EQ(mix[0], 21000);
  EXPECT_EQ(mix[1], 21000);
  auto c = buffer_16(std::vector<int16_t>(1000, 20000));
  c->Play(DSBPLAY_LOOPING);
  // The three voices add up to 41000, which must stop at 32767; wrapping to 16 bits would give a
  // negative value.
  mix = suono_render_offline(100);
  EXPECT_TRUE(std::all_of(mix.begin(), mix.end(), [](int16_t v) { return v == 32767; }));
}

// --- looping and writing into a playing buffer ------------------------------------------------

TEST_F(Suono, IlCicloRiparteSenzaScatto) {
  // Ten whole periods: the loop's end joins its start.
  const auto campioni = seno(44100, 16, {441.0}, 1000, 0.9);
  auto b = buffer_16(std::vector<int16_t>(campioni.begin(), campioni.end()));
  std::vector<double> propri(campioni.begin(), campioni.end());
  // Appending the first sample includes the step across the loop's seam in the buffer's own
  // largest step.
  propri.push_back(propri.front());
  const double passo_proprio = salto_massimo(propri);
  b->Play(DSBPLAY_LOOPING);
  for (double rapporto : {1.0, 1.37, 0.61}) {
    b->SetFrequency(int32_t(std::lround(44100 * rapporto)));
    const auto s = canale(suono_render_offline(5000), 0);
    // Silence would pass the jump check below, so the tone has to be present.
    EXPECT_GT(ampiezza_rms(s), 15000.0);
    // Played at 1.37, neighbouring output samples lie 1.37 source frames apart, so a step may grow
    // by that much: about 1853 becomes 2538. Slower playback must not exceed the original step.
    // The 1% and the 2 allow for interpolation and rounding.
    EXPECT_LE(salto_massimo(s), passo_proprio * std::max(1.0, rapporto) * 1.01 + 2.0) << rapporto;
  }
}

TEST_F(Suono, UnaScritturaCheScavalcaLaFineSiSenteInOrdine) {
  auto b = buffer_16(std::vector<int16_t>(4000, 0));
  b->Play(DSBPLAY_LOOPING);
  suono_render_offline(1000);
  ASSERT_EQ(cursore(*b), 2000);
  // 2000 samples from frame 3000: the last 1000 frames, then the first 1000.
  const auto r = rampa(2000);
  // Byte 6000 of 8000 leaves room for 2000 bytes; the remaining 2000 continue at the buffer's
  // start. The read below wraps in the same way.
  ASSERT_EQ(b->WriteBuffer(6000, 4000, r.data()), DS_OK);
  std::vector<int16_t> letti(2000);
  ASSERT_EQ(b->ReadBuffer(6000, 4000, letti.data()), DS_OK);
  EXPECT_EQ(letti, r);

  // Playback resumes at frame 1000, so 2000 silent frames pass before frame 3000. Then the ramp
  // runs through the end of the buffer and on from its start without a break.
  const auto s = canale(suono_render_offline(4000), 0);
  for (int i = 0; i < 2000; ++i) ASSERT_EQ(s[size_t(i)], 0.0) << i;
  for (int i = 0; i < 2000; ++i) ASSERT_EQ(s[size_t(2000 + i)], double(1 + i)) << i;
}

TEST_F(Suono, UnDuplicatoCondivideICampioniMaNonLaPosizione) {
  auto originale = buffer_16(rampa(1000));
  originale->SetVolume(-300);
  originale->SetFrequency(22050);
  // The duplicate takes over volume and rate as they are now, but begins stopped. Later changes to
  // one don't reach the other.
  auto copia = ds->DuplicateSoundBuffer(originale);
  ASSERT_TRUE(copia);
  EXPECT_EQ(copia->GetVolume(), -300);
  EXPECT_EQ(copia->GetFrequency(), 22050);
  EXPECT_EQ(copia->GetStatus(), 0);

  // Back to the buffer's own 44100, so 300 rendered frames move the cursor by exactly 600 bytes.
  copia->SetFrequency(0);
  copia->SetVolume(0);
  copia->Play(DSBPLAY_LOOPING);
  suono_render_offline(300);
  EXPECT_EQ(cursore(*copia), 600);
  EXPECT_EQ(cursore(*originale), 0);
  EXPECT_EQ(originale->GetStatus(), 0);
  EXPECT_EQ(originale->GetFrequency(), 22050);

  const int16_t segno[2] = {-7, -8};
  originale->WriteBuffer(1998, 4, segno);  // wraps: last sample and first sample
  int16_t visti[2];
  // Written through the original and read through the duplicate, which shows that both use the
  // same samples.
  copia->ReadBuffer(1998, 4, visti);
  EXPECT_EQ(visti[0], -7);
  EXPECT_EQ(visti[1], -8);

  // The original may go while the duplicate plays on.
  originale.reset();
  // The duplicate stood at frame 300, whose value is 301. Frame 999 comes 699 frames later and
  // frame 0 after it, and both hold the values written through the original.
  const auto s = canale(suono_render_offline(800), 0);
  EXPECT_EQ(s[0], 301.0);
  EXPECT_EQ(s[699], -7.0);
  EXPECT_EQ(s[700], -8.0);
}

// --- play, stop, status and cursors -----------------------------------------------------------

TEST_F(Suono, StopTieneLaPosizioneEPlayRiprendeDaLi) {
  auto b = buffer_16(rampa(3000));
  b->Play(DSBPLAY_LOOPING);
  suono_render_offline(1000);
  EXPECT_EQ(b->Stop(), DS_OK);
  EXPECT_EQ(b->GetStatus(), 0);
  EXPECT_EQ(cursore(*b), 2000);
  // Rendering while stopped must give silence and leave the position alone.
  auto fermo = suono_render_offline(500);
  EXPECT_TRUE(std::all_of(fermo.begin(), fermo.end(), [](int16_t v) { return v == 0; }));
  EXPECT_EQ(cursore(*b), 2000);
  b->Play(0);
  // Frames 0 to 999 were already played, so the next one is frame 1000, holding 1001. Resuming
  // without the looping flag doesn't rewind either.
  EXPECT_EQ(canale(suono_render_offline(2), 0), (std::vector<double>{1001.0, 1002.0}));
}

TEST_F(Suono, UnSuonoSingoloFinisceSiRiavvolgeELoStatoCade) {
  auto b = buffer_16(rampa(1000));
  b->Play(0);
  suono_render_offline(600);
  EXPECT_EQ(b->GetStatus(), DSBSTATUS_PLAYING);
  const auto s = canale(suono_render_offline(600), 0);
  // After 600 frames 400 remain, so index 399 is the last sample and the rest of the render is
  // silent.
  EXPECT_EQ(s[399], 1000.0);
  EXPECT_TRUE(std::all_of(s.begin() + 400, s.end(), [](double v) { return v == 0.0; }));
  EXPECT_EQ(b->GetStatus(), 0);
  // Reaching the end rewinds to 0, unlike Stop, which keeps the position.
  EXPECT_EQ(cursore(*b), 0);
  // Played again without rewinding, it starts from the beginning.
  b->Play(DSBPLAY_LOOPING);
  EXPECT_EQ(b->GetStatus(), DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
  EXPECT_EQ(canale(suono_render_offline(1), 0)[0], 1.0);
}

TEST_F(Suono, IlCursoreAvanzaConIlMissaggio) {
  struct Caso { int frequenza, canali, bit; int32_t imposta; int frames; int32_t atteso; };
  // The expected cursor is the frames played at the buffer's rate, rounded down to whole frames,
  // times the frame size. At 11025 Hz, 4410 output frames advance 1102.5 frames and give 1102
  // bytes for 8-bit mono. In the last case 44110 frames wrap to 10, or 20 bytes.
  const Caso casi[] = {
      {44100, 1, 16, 0, 441, 882},
      {22050, 1, 16, 0, 441, 440},       // 220.5 frames: whole frames only
      {22050, 2, 16, 44100, 100, 400},
      {11025, 1, 8, 0, 4410, 1102},
      {44100, 2, 8, 0, 44100 + 10, 20},  // looped once round a one-second buffer
  };
  for (const auto& c : casi) {
    auto b = da_file(c.frequenza, c.canali, c.bit,
                     std::vector<int>(size_t(c.frequenza * c.canali), c.bit == 8 ? 128 : 0));
    b->SetFrequency(c.imposta);
    b->Play(DSBPLAY_LOOPING);
    suono_render_offline(c.frames);
    DSCURSORS cur;
    b->GetCurrentPosition(cur);
    EXPECT_EQ(cur.lPlay, c.atteso) << c.frequenza << " Hz " << c.canali << " ch";
    WAVEFORMATEX f;
    b->GetFormat(f);
    // The write cursor leads by 10 ms, rounded down to a whole frame: at 22050 Hz in 16-bit mono,
    // 441 bytes become 440.
    EXPECT_EQ(cur.lWrite, cur.lPlay + f.nAvgBytesPerSec / 100 / f.nBlockAlign * f.nBlockAlign);
  }
}

TEST_F(Suono, DietroUnUscitaIlCursoreSegueCioCheSiSente) {
  // From here the listener is 500 output frames behind the mix, so the play cursor must count
  // heard frames instead of rendered ones.
  suono_ritardo_ascolto_offline(500);
  auto b = buffer_16(std::vector<int16_t>(20000, 0));
  b->SetCurrentPosition(2000);
  b->Play(DSBPLAY_LOOPING);
  suono_render_offline(300);  // nothing of it heard yet
  EXPECT_EQ(cursore(*b), 2000);
  suono_render_offline(700);
  // Of the 1000 frames rendered 500 have been heard, each 2 bytes long, counted from the starting
  // offset of 2000.
  EXPECT_EQ(cursore(*b), 2000 + 500 * 2);
  DSCURSORS c;
  b->GetCurrentPosition(c);
  EXPECT_EQ(c.lWrite, 2000 + 1000 * 2);  // the mix is ahead by the lag

  b->SetFrequency(88200);  // heard only once the output gets there
  suono_render_offline(300);
  // Of the 1300 frames rendered 800 have been heard, and those were mixed before the rate change,
  // so the cursor still moves 2 bytes per output frame.
  EXPECT_EQ(cursore(*b), 2000 + 800 * 2);
  suono_render_offline(400);
  // Now 1200 have been heard: 1000 at the old rate, and 200 at the doubled one, which covers 2
  // source frames or 4 bytes each.
  EXPECT_EQ(cursore(*b), 2000 + 1000 * 2 + 200 * 4);

  b->Stop();  // keeps what was heard
  EXPECT_EQ(cursore(*b), 2000 + 1000 * 2 + 200 * 4);

  // A one-shot is playing until its end has been heard.
  auto uno = buffer_16(rampa(1000));
  uno->Play(0);
  suono_render_offline(1100);
  // The last sample has been mixed, but only 600 of the 1000 frames have been heard. Status and
  // rewinding follow the listener; after 500 more frames the end has been heard as well.
  EXPECT_EQ(uno->GetStatus(), DSBSTATUS_PLAYING);
  EXPECT_EQ(cursore(*uno), 600 * 2);
  suono_render_offline(500);
  EXPECT_EQ(uno->GetStatus(), 0);
  EXPECT_EQ(cursore(*uno), 0);
}

TEST_F(Suono, IlDispositivoSilenziosoAvanzaConLOrologioDelProgramma) {
  ::setenv("VARDOMIX_AUDIO", "null", 1);
  // The positions below count only the milliseconds passed to orologio_prova_avanza.
  orologio_prova_passo_lettura(0);
  suono_modalita_offline(false);
  ASSERT_EQ(suono_modo(), ModoSuono::silenzioso);
  EXPECT_TRUE(ds->silenzioso());
  // With the silent device in use there is no offline mix to return, so the result is empty.
  EXPECT_TRUE(suono_render_offline(100).empty());

  auto ciclo = buffer_16(std::vector<int16_t>(44100, 0));
  auto uno = buffer_16(std::vector<int16_t>(4410, 0));
  ciclo->Play(DSBPLAY_LOOPING);
  uno->Play(0);
  orologio_prova_avanza(50);
  // 50 ms at 44100 Hz are 2205 frames; the one-shot, 100 ms long, is about halfway.
  EXPECT_EQ(cursore(*ciclo), 2205 * 2);
  EXPECT_EQ(cursore(*uno), 2205 * 2);
  orologio_prova_avanza(5);
  EXPECT_EQ(cursore(*ciclo), 2425 * 2);  // 55 ms = 2425.5 frames
  EXPECT_EQ(uno->GetStatus(), DSBSTATUS_PLAYING);
  // Even a very long step must end the one-shot once and wrap the loop correctly. The loop lasts
  // exactly one second, so 3600 seconds bring it back to the same frame.
  orologio_prova_avanza(1000.0 * 3600);  // an hour in one step
  EXPECT_EQ(uno->GetStatus(), 0);
  EXPECT_EQ(cursore(*uno), 0);
  EXPECT_EQ(ciclo->GetStatus(), DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
  EXPECT_EQ(cursore(*ciclo), 2425 * 2);  // whole seconds later: the same place in the loop

  // TearDown restores the offline mode but not the clock step or the environment variable, so they
  // are put back here.
  orologio_prova_passo_lettura(1);
  suono_modalita_offline(true);
  ::unsetenv("VARDOMIX_AUDIO");
}

TEST_F(Suono, UnBufferRilasciatoMentreSuonaTace) {
  auto b = buffer_16(std::vector<int16_t>(1000, 5000));
  b->Play(DSBPLAY_LOOPING);
  suono_render_offline(10);
  // Drops the test's only reference while the voice is playing; the mix must be silent from the
  // next frame on, without a tail.
  b.reset();
  const auto mix = suono_render_offline(300);
  EXPECT_TRUE(std::all_of(mix.begin(), mix.end(), [](int16_t v) { return v == 0; }));
}

TEST_F(Suono, GliArgomentiFuoriIntervalloSonoRifiutatiSenzaEffetto) {
  auto b = buffer_16(rampa(100));
  b->SetCurrentPosition(40);
  int16_t spazio[200] = {};
  struct Caso { int32_t inizio, n; };
  // The buffer is 200 bytes long. The cases are a negative start, a start just past the last byte,
  // a length one byte too long and a negative length; wrapping round the end does not make any of
  // them valid.
  const Caso casi[] = {{-2, 4}, {200, 2}, {0, 201}, {10, -1}};
  for (const auto& c : casi) {
    EXPECT_EQ(b->ReadBuffer(c.inizio, c.n, spazio), DSERR_INVALIDPARAM) << c.inizio << " " << c.n;
    EXPECT_EQ(b->WriteBuffer(c.inizio, c.n, spazio), DSERR_INVALIDPARAM) << c.inizio << " " << c.n;
  }
  EXPECT_EQ(b->WriteBuffer(0, 2, nullptr), DSERR_INVALIDPARAM);
  // A null pointer is accepted when no bytes are to be copied, while the two-byte write above is
  // refused.
  EXPECT_EQ(b->ReadBuffer(0, 0, nullptr), DS_OK);
  EXPECT_EQ(b->SetCurrentPosition(200), DSERR_INVALIDPARAM);
  EXPECT_EQ(b->SetCurrentPosition(-1), DSERR_INVALIDPARAM);
  EXPECT_EQ(cursore(*b), 40);
  // Had a refused write gone through, zeros from spazio would have replaced part of the ramp.
  ASSERT_EQ(b->ReadBuffer(0, 200, spazio), DS_OK);
  EXPECT_EQ(spazio[0], 1);
  EXPECT_EQ(spazio[99], 100);

  EXPECT_FALSE(ds->DuplicateSoundBuffer(nullptr));
  EXPECT_FALSE(ds->UltimoErrore().empty());
  WAVEFORMATEX f;
  f.nChannels = 1;
  f.nSamplesPerSec = 22050;
  f.wBitsPerSample = 16;
  f.nBlockAlign = 1;  // does not match one 16-bit channel
  EXPECT_FALSE(ds->CreateSoundBuffer(f, 100));
  EXPECT_NE(ds->UltimoErrore().find("allineamento"), std::string::npos);
  f.nBlockAlign = 2;
  // One byte can't hold a single 2-byte frame, so the length is refused.
  EXPECT_FALSE(ds->CreateSoundBuffer(f, 1));
  auto vuoto8 = ds->CreateSoundBuffer({WAVE_FORMAT_PCM, 1, 8000, 0, 1, 8, 0}, 10);
  ASSERT_TRUE(vuoto8);
  uint8_t otto[10];
  vuoto8->ReadBuffer(0, 10, otto);
  // A new 8-bit buffer has to be filled with the midpoint 0x80, since zero bytes would be the
  // lowest level and not silence.
  EXPECT_TRUE(std::all_of(otto, otto + 10, [](uint8_t v) { return v == 0x80; }));
}

// --- wave files -------------------------------------------------------------------------------

TEST_F(Suono, UnFileMalformatoDaBufferNulloEUnMotivo) {
  const auto buono = immagine_wav(22050, 1, 16, seno(22050, 16, {440.0}, 200, 0.5));
  struct Caso { const char* nome; std::function<void(std::vector<uint8_t>&)> guasta; const char* parola; };
  // Each entry damages a good image of 44 header bytes and 400 data bytes and names a word the
  // error must contain. The 24-bit case also sets the block align to 3, so that the depth is the
  // reason for refusal and not a mismatch. In the last case a single data byte remains, less than
  // one 2-byte frame.
  const Caso casi[] = {
      {"intestazione troncata", [](auto& b) { b.resize(20); }, "fmt"},
      {"non RIFF", [](auto& b) { b[0] = 'X'; }, "RIFF"},
      {"data oltre la fine", [](auto& b) { poni32(b, 40, 400 + 10); }, "data"},
      {"zero canali", [](auto& b) { poni16(b, 22, 0); }, "canali"},
      {"24 bit", [](auto& b) { poni16(b, 34, 24); poni16(b, 32, 3); }, "bit"},
      {"allineamento dispari", [](auto& b) { poni16(b, 32, 3); }, "allineamento"},
      {"frequenza nulla", [](auto& b) { poni32(b, 24, 0); }, "frequenza"},
      {"virgola mobile", [](auto& b) { poni16(b, 20, 3); }, "PCM"},
      {"fmt corto", [](auto& b) { poni32(b, 16, 12); }, "fmt"},
      {"senza data", [](auto& b) { std::memcpy(&b[36], "dati", 4); }, "data"},
      {"data vuoto", [](auto& b) { poni32(b, 40, 1); b.resize(45); }, "campione"},
  };
  for (const auto& c : casi) {
    auto byte = buono;
    c.guasta(byte);
    const std::string percorso = scrivi("guasto.wav", byte);
    EXPECT_FALSE(ds->CreateSoundBufferFromFile(percorso, 0)) << c.nome;
    EXPECT_NE(ds->UltimoErrore().find(c.parola), std::string::npos) << c.nome << ": " << ds->UltimoErrore();
    const InfoWav info = leggi_info_wav(percorso);
    EXPECT_FALSE(info.valido) << c.nome;
    // Reading the information alone and creating a buffer must refuse the file for the same
    // reason.
    EXPECT_EQ(info.motivo, ds->UltimoErrore()) << c.nome;
  }
  // A missing file and a folder in place of a file must also yield a null buffer and a reason.
  for (const std::string& percorso : {(cartella / "assente.wav").string(), cartella.string()}) {
    EXPECT_FALSE(ds->CreateSoundBufferFromFile(percorso, 0)) << percorso;
    EXPECT_FALSE(ds->UltimoErrore().empty());
  }
}

TEST_F(Suono, OgniTroncamentoEUnErroreSenzaLettureOltreLaFine) {
  const auto buono = immagine_wav(8000, 2, 8, seno(8000, 8, {300.0, 400.0}, 30, 0.5));
  for (size_t n = 0; n <= buono.size(); ++n) {
    // An allocation of exactly n bytes, so that any read past it is caught.
    std::unique_ptr<uint8_t[]> copia(new uint8_t[n]);
    std::copy(buono.begin(), buono.begin() + long(n), copia.get());
    const InfoWav info = analizza_wav(copia.get(), n);
    // The whole image is 44 + 60 = 104 bytes. Each shorter length has to fail, including 0 and
    // those that cut only into the samples.
    EXPECT_EQ(info.valido, n == buono.size()) << n;
    EXPECT_EQ(info.motivo.empty(), info.valido) << n;
  }
}

TEST_F(Suono, IBlocchiSconosciutiSonoSaltatiELaLunghezzaDeiDatiEsposta) {
  std::vector<uint8_t> lista;
  metti_id(lista, "LIST");
  // The stored size counts the 3 content bytes but not the pad. A reader that ignored the pad
  // would look for the next chunk one byte too early.
  metti32(lista, 3);  // odd: one pad byte follows
  lista.insert(lista.end(), {'a', 'b', 'c', 0});
  const auto campioni = seno(22050, 16, {440.0}, 300, 0.5);
  auto byte = immagine_wav(22050, 1, 16, campioni, lista);
  // A data chunk ending in half a frame keeps the whole frames only.
  byte.push_back(0x55);
  // The 12 bytes of the extra chunk move the data size from 40 to 52. It now claims 601 bytes, or
  // 300 samples and a stray byte. The RIFF size is left as it was and doesn't count that byte, yet
  // the file must still be accepted.
  poni32(byte, 52, 601);
  const std::string percorso = scrivi("lista.wav", byte);
  const InfoWav info = leggi_info_wav(percorso);
  ASSERT_TRUE(info.valido) << info.motivo;
  EXPECT_EQ(info.byte_dati, 600);
  EXPECT_EQ(info.inizio_dati, 12 + 12 + 24 + 8);
  EXPECT_EQ(info.byte_file, int64_t(byte.size()));

  auto b = ds->CreateSoundBufferFromFile(percorso, DSBUFFERDESC{0x140E8, 0});
  ASSERT_TRUE(b) << ds->UltimoErrore();
  std::vector<int16_t> letti(300);
  b->ReadBuffer(0, 600, letti.data());
  // The samples must come back unshifted, which confirms that the data start was found behind the
  // extra chunk.
  EXPECT_EQ(std::vector<int>(letti.begin(), letti.end()), campioni);
}

}  // namespace

}  // namespace prova_directsound
