#pragma once
// Shared set-up of the sound tests: a temporary program folder, the device in offline mode,
// fatal errors caught, wave files written on the fly, and offline renders of the mix.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frame/form2.h"
#include "frame/messaggi.h"
#include "frame/stato_frame.h"
#include "platform/directsound.h"
#include "platform/orologio.h"
#include "platform/percorsi.h"
#include "platform/timer.h"
#include "sound/buffer_suoni.h"
#include "sound/stato_sound.h"
#include "tests/support/cartella_prova.h"

namespace vardomix::prova {

// Little-endian words appended to a byte string.
inline void aggiungi_u16(std::string& d, uint16_t v) {
  d.push_back(static_cast<char>(v));
  d.push_back(static_cast<char>(v >> 8));
}
inline void aggiungi_u32(std::string& d, uint32_t v) {
  for (int i = 0; i < 4; ++i) d.push_back(static_cast<char>(v >> (8 * i)));
}

// The 44-byte header of a RIFF/WAVE image of mono PCM samples of `bit` bits (8 or 16) whose
// data chunk holds byte_dati bytes.
inline std::string intestazione_wav(size_t byte_dati, int frequenza, int bit) {
  const int byte_campione = bit / 8;
  std::string d;
  d += "RIFF";
  aggiungi_u32(d, static_cast<uint32_t>(36 + byte_dati));
  d += "WAVEfmt ";
  aggiungi_u32(d, 16);
  aggiungi_u16(d, 1);
  aggiungi_u16(d, 1);
  aggiungi_u32(d, static_cast<uint32_t>(frequenza));
  aggiungi_u32(d, static_cast<uint32_t>(byte_campione * frequenza));
  aggiungi_u16(d, static_cast<uint16_t>(byte_campione));
  aggiungi_u16(d, static_cast<uint16_t>(bit));
  d += "data";
  aggiungi_u32(d, static_cast<uint32_t>(byte_dati));
  return d;
}

// A RIFF/WAVE image of 16-bit mono samples.
inline std::string wav(const std::vector<int16_t>& campioni, int frequenza = 44100) {
  std::string d = intestazione_wav(2 * campioni.size(), frequenza, 16);
  for (int16_t c : campioni) aggiungi_u16(d, static_cast<uint16_t>(c));
  return d;
}

// n samples of a sine of the given period (samples) and amplitude.
inline std::vector<int16_t> seno(int n, double periodo, double ampiezza, double fase = 0) {
  std::vector<int16_t> s(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i)
    s[static_cast<size_t>(i)] = static_cast<int16_t>(std::lround(ampiezza * std::sin(2 * M_PI * i / periodo + fase)));
  return s;
}

inline std::vector<uint8_t> byte_di(const std::vector<int16_t>& s) {
  std::vector<uint8_t> b(2 * s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    b[2 * i] = static_cast<uint8_t>(static_cast<uint16_t>(s[i]));
    b[2 * i + 1] = static_cast<uint8_t>(static_cast<uint16_t>(s[i]) >> 8);
  }
  return b;
}

// The left channel of the next frames of the mix.
inline std::vector<int16_t> ascolta(int frames) {
  const std::vector<int16_t> stereo = suono_render_offline(frames);
  std::vector<int16_t> sinistra(stereo.size() / 2);
  for (size_t i = 0; i < sinistra.size(); ++i) sinistra[i] = stereo[2 * i];
  return sinistra;
}

inline double rms(const std::vector<int16_t>& s) {
  double somma = 0;
  for (int16_t v : s) somma += double(v) * v;
  return s.empty() ? 0 : std::sqrt(somma / double(s.size()));
}

// Frequency from the rising zero crossings.
inline double frequenza_misurata(const std::vector<int16_t>& s, int frequenza_mix = FREQUENZA_MISCELATORE) {
  int primo = -1, ultimo = -1, conteggio = 0;
  for (size_t i = 1; i < s.size(); ++i) {
    if (s[i - 1] < 0 && s[i] >= 0) {
      if (primo < 0) primo = static_cast<int>(i);
      ultimo = static_cast<int>(i);
      ++conteggio;
    }
  }
  if (conteggio < 2) return 0;
  return (conteggio - 1) * double(frequenza_mix) / double(ultimo - primo);
}

class ProvaSuono : public ::testing::Test {
 protected:
  void SetUp() override {
    orologio_prova_attiva(true);
    orologio_prova_passo_lettura(0);
    suono_ritardo_ascolto_offline(0);
    cartella_ = std::make_unique<CartellaProva>();
    percorso_programma = cartella_base();
    fatali.clear();
    gancio_errore_fatale = [this](const std::string& testo) { fatali.push_back(testo); };
    crea_directsound();
  }
  void TearDown() override {
    rilascia_suoni();
    buffer_fis_bp.reset();
    ferma_timer_suoni();
    for (auto& t : Form2.Timer_suono_scenario_start) t.Enabled(false);
    for (auto& t : Form2.Timer_suono_scenario_stop) t.Enabled(false);
    Form2.Timer_suoni_disinserzione.Enabled(false);
    gancio_errore_fatale = nullptr;
    pausa_attiva = 0;
    tipo_mezzo.clear();
    cartella_.reset();
  }
  // Writes a file below the program folder (relative native path, '/').
  void scrivi(const std::string& relativo, const std::string& byte) { ASSERT_TRUE(cartella_->scrivi(relativo, byte)); }
  // The program's form of a path below the program folder.
  static std::string programma(const std::string& relativo) {
    std::string p = percorso_programma + "\\" + relativo;
    for (char& c : p)
      if (c == '/') c = '\\';
    return p;
  }
  // Loads samples into a slot through a wave file of the program folder.
  void carica(buffer_suono& slot, const std::vector<int16_t>& campioni, int frequenza = 44100,
              const std::string& nome = "prova.wav") {
    scrivi(nome, wav(campioni, frequenza));
    carica_suono(slot, programma(nome), 0);
    ASSERT_TRUE(slot);
  }
  // Moves the test clock and lets the timers fire.
  static void avanza(double ms) {
    orologio_prova_avanza(ms);
    esegui_timer_scaduti();
  }

  std::vector<std::string> fatali;
  std::unique_ptr<CartellaProva> cartella_;
};

}  // namespace vardomix::prova
