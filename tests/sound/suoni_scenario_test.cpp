/*
 * Checks how queued scenario sounds get from the event list to one of three buffers. A test fills
 * an event, activates it by index and then moves the test clock, which fires the start and stop
 * timers. An event stays queued while its numero_suono is not 0; starting the sound, or dropping
 * it for want of a free buffer, clears that number. Pausing must keep a waiting event and its
 * remaining delay.
 */
#include "sound/suoni_scenario.h"

#include "sound/suoni_vari.h"
#include "tests/sound/supporto_suono.h"

namespace prova_suoni_scenario {

using namespace vardomix;
using namespace vardomix::prova;

namespace {

class SuoniScenario : public ProvaSuono {
 protected:
  void SetUp() override {
    ProvaSuono::SetUp();
    nome_percorso = "Linea";
    nome_treno = "R1";
    eventi_suono_scenario.fill(tipo_evento_suono{});
    file_suoni_scenario.fill(std::string());
    // Four sounds of different lengths, so that each buffer shows which one it holds.
    for (int n = 1; n <= 4; ++n) {
      // The list holds just the end of the name; the file on disk has the route and train names in
      // front, as in Linea_R1_suono1.wav.
      file_suoni_scenario[static_cast<size_t>(n)] = "suono" + std::to_string(n) + ".wav";
      scrivi("scenari/Linea_R1_suono" + std::to_string(n) + ".wav", wav(seno(1000 * n, 50, 5000)));
    }
  }
  void TearDown() override {
    eventi_suono_scenario.fill(tipo_evento_suono{});
    file_suoni_scenario.fill(std::string());
    ProvaSuono::TearDown();
  }
  // Times are in milliseconds. A ritardo of 0 starts the sound within the activation call, and a
  // durata of 0 plays it once instead of looping it until a timer stops it. attenuazione is
  // positive and becomes a negative volume: 300 gives −300.
  static void accoda(int i, int suono, int durata, int ritardo, int attenuazione = 0) {
    tipo_evento_suono& e = eventi_suono_scenario[static_cast<size_t>(i)];
    e.numero_suono = suono;
    e.durata = durata;
    e.ritardo = ritardo;
    e.attenuazione = attenuazione;
  }
};

}  // namespace

TEST_F(SuoniScenario, TreSuoniInsiemeEIlQuartoVieneScartato) {
  for (int i = 1; i <= 4; ++i) accoda(i, i, 0, 0, 300 * i);
  for (int i = 1; i <= 4; ++i) suoni_riproduci_buffer_scenario_attivazione(i);
  const buffer_suono* buffer[] = {&buffer_scenario_1, &buffer_scenario_2, &buffer_scenario_3};
  for (int k = 0; k < 3; ++k) {
    ASSERT_TRUE(*buffer[k]) << k;
    EXPECT_EQ((*buffer[k])->byte_dati(), 2000 * (k + 1)) << k;  // sound k + 1
    EXPECT_EQ((*buffer[k])->GetStatus(), DSBSTATUS_PLAYING) << k;  // once
    EXPECT_EQ((*buffer[k])->GetVolume(), -300 * (k + 1)) << k;
  }
  // The fourth event is cleared too, so it is lost and does not wait for a buffer; no fatal error
  // is raised either.
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(eventi_suono_scenario[static_cast<size_t>(i)].numero_suono, 0) << i;
  EXPECT_GT(rms(ascolta(800)), 0);
  EXPECT_TRUE(fatali.empty());
  // Once the first has played to its end, its buffer is free again for the next one.
  ascolta(1000);
  EXPECT_EQ(buffer_scenario_1->GetStatus(), 0);
  // Sound 1 is the shortest, so its buffer is the first to come free. Sound 4 has 4000 samples,
  // hence the 8000 bytes expected there.
  accoda(5, 4, 0, 0);
  suoni_riproduci_buffer_scenario_attivazione(5);
  EXPECT_EQ(buffer_scenario_1->byte_dati(), 8000);
}

TEST_F(SuoniScenario, RitardoEDurataComandanoInizioEFine) {
  accoda(3, 2, 5000, 2000);
  suoni_riproduci_buffer_scenario_attivazione(3);
  EXPECT_EQ(eventi_suono_scenario[3].ritardo_residuo, 2000);
  EXPECT_EQ(eventi_suono_scenario[3].numero_suono, 2);  // still queued
  // The second activation comes halfway through the delay. If it armed the timer again, the sound
  // would be due at 3000 ms and the check at 2000 ms would fail.
  avanza(1000);
  suoni_riproduci_buffer_scenario_attivazione(3);  // already waiting: not re-armed
  avanza(999);
  EXPECT_FALSE(buffer_scenario_1);
  avanza(1);  // 2 s after it was due
  ASSERT_TRUE(buffer_scenario_1);
  EXPECT_EQ(buffer_scenario_1->GetStatus(), DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
  EXPECT_EQ(eventi_suono_scenario[3].numero_suono, 0);
  avanza(4999);
  EXPECT_NE(buffer_scenario_1->GetStatus(), 0);
  avanza(1);  // 5 s later
  EXPECT_EQ(buffer_scenario_1->GetStatus(), 0);
}

TEST_F(SuoniScenario, UnRitardoAttraversoLaPausaRiprendeConIlResiduo) {
  accoda(7, 1, 0, 2000);
  suoni_riproduci_buffer_scenario_attivazione(7);
  avanza(500);
  // No supervision runs here, so its countdown is written by hand: 2000 − 500 = 1500. Resuming
  // must arm the timer with this value, not with the full delay.
  eventi_suono_scenario[7].ritardo_residuo = 1500;  // the supervision counts it down each frame
  pausa_attiva = -1;
  ferma_tutti_i_suoni();
  avanza(10000);  // a long pause: nothing plays
  EXPECT_FALSE(buffer_scenario_1);
  pausa_attiva = 0;
  suoni_ripristina();
  EXPECT_EQ(Form2.Timer_suono_scenario_start[7].Interval(), 1500);
  avanza(1499);
  EXPECT_FALSE(buffer_scenario_1);
  avanza(1);
  ASSERT_TRUE(buffer_scenario_1);
  EXPECT_NE(buffer_scenario_1->GetStatus(), 0);
  EXPECT_EQ(eventi_suono_scenario[7].numero_suono, 0);
}

TEST_F(SuoniScenario, UnTimerCheScattaInPausaNonSuona) {
  accoda(2, 1, 0, 100);
  suoni_riproduci_buffer_scenario_attivazione(2);
  // Only the pause flag is set and the timers are left running, so the start timer does fire; it
  // must leave the event queued.
  pausa_attiva = -1;
  avanza(100);
  EXPECT_FALSE(buffer_scenario_1);
  EXPECT_EQ(eventi_suono_scenario[2].numero_suono, 1);
}

TEST_F(SuoniScenario, UnFileMancanteEFataleUnNomeVuotoOUnNumeroFuoriElencoNonSuona) {
  file_suoni_scenario[5] = "manca.wav";  // named in the list, missing in the folder
  accoda(1, 5, 0, 0);
  suoni_riproduci_buffer_scenario_attivazione(1);
  ASSERT_EQ(fatali.size(), 1u);
  EXPECT_EQ(fatali[0].substr(0, 6), "  6A\r\n");
  EXPECT_NE(fatali[0].find("\\scenari\\Linea_R1_manca.wav"), std::string::npos);
  // Cleared so that the check at the end covers just the skipped calls, none of which may report
  // an error or start a buffer.
  fatali.clear();
  // No name for sound 6: skipped like any other bad name (the path would end in "_").
  file_suoni_scenario[6] = "";
  accoda(4, 6, 0, 0);
  suoni_riproduci_buffer_scenario_attivazione(4);
  accoda(2, 250, 0, 0);
  suoni_riproduci_buffer_scenario_attivazione(2);
  accoda(3, -4, 0, 0);
  suoni_riproduci_buffer_scenario_attivazione(3);
  suoni_riproduci_buffer_scenario_attivazione(31);
  suoni_riproduci_buffer_scenario_attivazione(0);
  EXPECT_TRUE(fatali.empty());
  EXPECT_FALSE(buffer_scenario_1);
}

}  // namespace prova_suoni_scenario
