// Scenario sounds: how a sound object becomes a queued entry, when each trigger kind starts
// it, and which entries are freed unplayed once their moment has passed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "frame/form2.h"
#include "platform/directsound.h"
#include "platform/percorsi.h"
#include "sound/buffer_suoni.h"
#include "sound/suoni_scenario.h"
#include "supervision/altri_file.h"
#include "supervision/eventi_messaggi.h"
#include "tests/sound/supporto_suono.h"
#include "tests/supervision/eventi_prova.h"

namespace vardomix::prova::prova_eventi_suoni {
namespace {

class Suoni : public ProvaEventi {
 protected:
  void SetUp() override {
    ProvaEventi::SetUp();
    posizione_treno = 5010;  // section 100
    velocita_treno = 0;
  }
  static tipo_evento_suono& voce(int i) { return eventi_suono_scenario[static_cast<size_t>(i)]; }
  static bool in_attesa(int i) { return Form2.Timer_suono_scenario_start[static_cast<size_t>(i)].Enabled(); }
  // The entries still taken.
  static std::vector<int> prese() {
    std::vector<int> v;
    for (int i = 1; i <= numero_eventi_suono; ++i)
      if (voce(i).numero_suono > 0) v.push_back(i);
    return v;
  }
};

TEST_F(Suoni, ObjectWordsBecomeTheEntry) {
  aggiungi_oggetto(100, 48, 7, 150, 20, 130, 20);
  aggiungi_oggetto(100, 48, 8, 0, 0, 160, 200);
  aggiungi_oggetto(100, 48, 9, 0, 0, 30199);  // command 301, not reached
  ogg_suono();
  EXPECT_EQ(ultima_sezione_suoni, 100);
  const tipo_evento_suono& a = voce(1);
  EXPECT_EQ(a.numero_suono, 7);
  EXPECT_EQ(a.durata, 1500);
  EXPECT_EQ(a.ritardo, 200);
  EXPECT_EQ(a.condizione, 1);
  EXPECT_EQ(a.posizione_innesco, 5030);
  EXPECT_EQ(a.attenuazione, 6000);
  EXPECT_EQ(voce(2).posizione_innesco, 5060);
  EXPECT_EQ(voce(2).condizione, 1);
  EXPECT_EQ(voce(2).attenuazione, 10000);  // byte 200 asks for more than silence
  EXPECT_EQ(voce(3).numero_suono, 300);    // a command entry
  EXPECT_EQ(voce(3).condizione, 301);
  // Queued once per section entry.
  ogg_suono();
  EXPECT_EQ(prese().size(), 3u);
}

TEST_F(Suoni, StandstillKindWaitsForItsPositionAndTheStopTimer) {
  aggiungi_oggetto(100, 48, 7, 0, 50, 130);  // kind 1 from 5,030 m, 500 ms delay
  velocita_treno = 0;
  ogg_suono();
  EXPECT_FALSE(in_attesa(1));  // 5,010 m: not there yet
  posizione_treno = 5035;
  Form2.Timer_mt_fermata_treno.Enabled(true);
  ogg_suono();
  EXPECT_FALSE(in_attesa(1));
  Form2.Timer_mt_fermata_treno.Enabled(false);
  ogg_suono();
  EXPECT_TRUE(in_attesa(1));
  EXPECT_EQ(voce(1).ritardo_residuo, 500);
  EXPECT_EQ(voce(1).numero_suono, 7);
}

// Kinds 2 to 8 by the distance to the stopping point at a registered stop: the one whose
// band holds the distance starts, the others are freed unplayed.
TEST_F(Suoni, StopDistanceKinds) {
  struct caso {
    int32_t d;
    int32_t tipo;  // 0 = none
  };
  const caso casi[] = {{-7, 2},   {0, 2},    {7, 2},    {8, 3},    {20, 3},    {21, 4},   {100, 4},  {101, 0},
                       {150, 0},  {151, 5},  {-8, 6},   {-20, 6},  {-21, 7},   {-100, 7}, {-101, 8}};
  for (const caso& c : casi) {
    SCOPED_TRACE(c.d);
    for (auto* t : timer_eventi()) t->Enabled(false);
    eventi_suono_scenario.fill({});
    togli_oggetti(100, 48);
    for (int16_t tipo = 2; tipo <= 8; ++tipo) aggiungi_oggetto(100, 48, tipo, 0, 10, static_cast<int16_t>(tipo * 100));
    ultima_sezione_suoni = 0;
    fermata_effettuata = 0;
    ogg_suono();
    ASSERT_EQ(prese().size(), 7u);
    fermata_effettuata = 1;
    distanza_punto_fermata = c.d;
    ogg_suono();
    if (c.tipo == 0) {
      EXPECT_TRUE(prese().empty());
    } else {
      ASSERT_EQ(prese(), std::vector<int>{c.tipo - 1});
      EXPECT_TRUE(in_attesa(c.tipo - 1));
      EXPECT_EQ(voce(c.tipo - 1).numero_suono, c.tipo);
    }
  }
}

TEST_F(Suoni, SpeedKinds) {
  velocita_ammessa = 60;
  struct caso {
    int16_t tipo;
    double kmh_no, kmh_si;
  };
  const caso casi[] = {{70, 57.99, 58.01}, {72, 59.99, 60.01}, {77, 64.99, 65.01}, {80, 58.79, 58.81}, {85, 61.79, 61.81}};
  for (const caso& c : casi) {
    SCOPED_TRACE(c.tipo);
    for (auto* t : timer_eventi()) t->Enabled(false);
    eventi_suono_scenario.fill({});
    togli_oggetti(100, 48);
    aggiungi_oggetto(100, 48, 1, 0, 10, static_cast<int16_t>(c.tipo * 100));
    ultima_sezione_suoni = 0;
    velocita_treno = c.kmh_no / 3.6;
    ogg_suono();
    EXPECT_FALSE(in_attesa(1));
    velocita_treno = c.kmh_si / 3.6;
    ogg_suono();
    EXPECT_TRUE(in_attesa(1));
  }
}

TEST_F(Suoni, AllThirtyTakenDropsTheObject) {
  for (int i = 1; i <= numero_eventi_suono; ++i) voce(i) = {5, 0, 0, 99, 0, 1000000, 0};
  aggiungi_oggetto(100, 48, 7, 0, 0, 130);
  ogg_suono();
  for (int i = 1; i <= numero_eventi_suono; ++i) EXPECT_EQ(voce(i).numero_suono, 5);
}

TEST_F(Suoni, CommandKindFreesEveryEntry) {
  for (int i = 1; i <= 10; ++i) voce(i) = {5, 0, 0, 99, 0, 0, 0};  // a kind that never fires
  aggiungi_oggetto(100, 48, 1, 0, 0, 300 * 100 + 20);
  ogg_suono();
  EXPECT_EQ(prese().size(), 11u);  // its position (5,020 m) is not reached
  posizione_treno = 5021;
  ogg_suono();
  EXPECT_TRUE(prese().empty());
}

TEST_F(Suoni, MovingBackMoreThanASectionQueuesAgain) {
  aggiungi_oggetto(100, 48, 7, 0, 0, 99 * 100);  // a kind that never fires: stays queued
  ogg_suono();
  ASSERT_EQ(prese().size(), 1u);
  posizione_treno = 4960;  // section 99: one back, nothing new
  ogg_suono();
  posizione_treno = 5010;
  ogg_suono();
  EXPECT_EQ(prese().size(), 1u);
  posizione_treno = 4910;  // section 98
  ogg_suono();
  posizione_treno = 5010;
  ogg_suono();
  EXPECT_EQ(prese().size(), 2u);
}

// The whole path with a real file: an immediate sound plays on the first scenario buffer.
TEST_F(Suoni, ImmediateSoundPlaysTheScenarioFile) {
  file_scenario("suono1.wav", wav(seno(44100, 100, 8000)));
  memorizza_altri_file();
  ASSERT_EQ(file_suoni_scenario[1], "suono1.wav");
  crea_directsound();
  aggiungi_oggetto(100, 48, 1, 0, 0, 0);  // kind 0 at the section start, no delay
  ogg_suono();
  EXPECT_TRUE(prese().empty());
  EXPECT_TRUE(suona(buffer_scenario_1));
  rilascia_suoni();
}

// "Stop after x s": a command with a delay waits for its start timer, then acts.
TEST_F(Suoni, CommandWithADelayActsWhenItsTimerTicks) {
  file_scenario("suono1.wav", wav(seno(44100, 100, 8000)));
  memorizza_altri_file();
  crea_directsound();
  aggiungi_oggetto(100, 48, 1, 500, 0, 0);        // a looping sound, now
  aggiungi_oggetto(100, 48, 0, 0, 300, 301 * 100);  // stop everything after 3 s
  ogg_suono();
  ASSERT_TRUE(suona(buffer_scenario_1));
  ASSERT_EQ(prese(), std::vector<int>{2});
  EXPECT_TRUE(in_attesa(2));
  EXPECT_EQ(Form2.Timer_suono_scenario_start[2].Interval(), 3000);
  for (int i = 1; i <= 10; ++i) voce(10 + i) = {5, 0, 0, 99, 0, 0, 0};
  ogg_suono();  // still waiting: nothing freed
  EXPECT_EQ(prese().size(), 11u);
  EXPECT_TRUE(suona(buffer_scenario_1));
  Timer_suono_scenario_start_Timer(2);
  EXPECT_TRUE(prese().empty());
  EXPECT_FALSE(suona(buffer_scenario_1));
  EXPECT_FALSE(Form2.Timer_suono_scenario_stop[1].Enabled());
  rilascia_suoni();
}

// A sound with an empty name, or whose file is a link out of the program folder, is skipped
// like a sound number outside the list: no fatal end, nothing plays.
TEST_F(Suoni, EmptyNameOrLinkOutOfTheFolderIsSkipped) {
  file_scenario("suono1.wav", wav(seno(44100, 100, 8000)));
  memorizza_altri_file();
  crea_directsound();
  const std::string fuori = cartella_base_nativa() + "/../fuori_" + std::to_string(getpid()) + ".wav";
  {
    std::ofstream f(fuori, std::ios::binary);
    f << wav(seno(44100, 100, 8000));
  }
  std::filesystem::create_symlink(fuori, nativo("scenari") + "/Linea_prova_1_collegato.wav");
  ASSERT_GE(numero_file_suoni_scenario, 3);
  file_suoni_scenario[1] = "";
  file_suoni_scenario[2] = "collegato.wav";
  for (int n : {1, 2}) {
    tipo_evento_suono e{};
    e.numero_suono = n;
    suoni_riproduci_buffer_scenario(e, 0, 0);
    EXPECT_FALSE(suona(buffer_scenario_1)) << n;
    EXPECT_FALSE(buffer_scenario_1) << n;
  }
  EXPECT_TRUE(fatali.empty()) << fatali.front();
  std::filesystem::remove(fuori);
  rilascia_suoni();
}

}  // namespace
}  // namespace vardomix::prova::prova_eventi_suoni
