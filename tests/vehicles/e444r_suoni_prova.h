#pragma once
// Set-up of the E.444R sound tests: the program folder's copy with the generated wave set,
// the device offline, fatal errors caught, the vehicle's sound state cleared and the set
// loaded. Files of the set can be replaced before a (re)load.
#include <string>

#include "frame/stato_frame.h"
#include "scenario/stato_scenario.h"
#include "sound/buffer_suoni.h"
#include "sound/stato_sound.h"
#include "tests/sound/supporto_suono.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e444r/suoni_e444r.h"

namespace vardomix::prova {

class ProvaSuoniE444r : public ProvaSuono {
 protected:
  void SetUp() override {
    ProvaSuono::SetUp();
    azzera_stato();
    e444r_carica_suoni();
    ASSERT_TRUE(fatali.empty()) << fatali.front();
  }
  void TearDown() override {
    azzera_stato();
    ProvaSuono::TearDown();
  }
  static void azzera_stato() {
    e444r = tipo_e444r{};
    velocita_treno = 0;
    posizione_treno = 0;
    passo_tempo = 0.05;
    forza_trazione = 0;
    segmenti_linea.clear();
    cella_scansione_suoni = 0;
    scambio1 = scambio1_posizione = scambio2 = scambio2_posizione = 0;
    giunzioni1_suono = giunzioni1_posizione = giunzioni1_velocita = 0;
    giunzioni2_suono = giunzioni2_posizione = giunzioni2_velocita = 0;
    giunzioni3_suono = giunzioni3_posizione = giunzioni3_velocita = 0;
    stridio_suono = 0;
    senso_marcia = 0;
    stato_banco = 0;
    suono_motoventilatori_attivo = 0;
    stato_suono_freno = 0;
    suono_rs_attivo = 0;
    volume_suono_freno = volume_suono_freno_precedente = 0;
  }
  // A file of the set below the program folder.
  static std::string file(const std::string& nome) { return "444r/suoni/444_" + nome + ".wav"; }
  // Stops every buffer of the set, so that the next check sees only what plays afresh.
  static void ferma_tutto() {
    for (const voce_slot_suono& v : slot_suoni()) ferma_se_suona(*v.slot);
  }
};

// A RIFF/WAVE image of 8-bit unsigned mono samples.
inline std::string wav8(size_t campioni, int frequenza = 22050) {
  std::string d = intestazione_wav(campioni, frequenza, 8);
  d.append(campioni, static_cast<char>(0x80));
  return d;
}

}  // namespace vardomix::prova
