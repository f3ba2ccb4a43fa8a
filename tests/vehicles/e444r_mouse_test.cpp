// The E.444R desk worked with the mouse: hit boxes, lever rules, brake handles, release.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "frame/stato_frame.h"
#include "scenario/stato_scenario.h"
#include "supervision/stato_supervision.h"
#include "platform/percorsi.h"
#include "tests/support/cartella_prova.h"
#include "tests/vehicles/e444r_banco_prova.h"
#include "vehicles/e444r/pannello_e444r.h"
#include "vehicles/e444r/leve_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e444r/tastiera_e444r.h"

namespace vardomix::prova_e444r_mouse {
namespace {

using namespace prova_banco;

// Sends presses and releases to the desk's mouse handlers and checks which global command or
// switch each one changes. A press is tested against boxes placed around the stored element
// positions, and for the sliding levers also against the knob extent recorded by the last drawing,
// so these levers must be drawn before they are pressed. Each press leaves a held state, a speed
// or a drag flag that the release ends, wherever the pointer is by then. As positions and commands
// are shared globals, the fixture clears them and releases the button before every test.
void premi(double x, double y) { e444r_mouse_premuto(1, 0, float(x), float(y)); }
void rilascia() { e444r_mouse_rilasciato(1, 0, 0, 0); }

class Mouse : public ::testing::Test {
protected:
  void SetUp() override {
    prepara();
    // An element at {0, 0} counts as absent, so clearing every position leaves only what a test
    // places itself. Otherwise an element left from an earlier test could take the press first.
    for (POINTAPI* p : {&posizione_altri_comandi, &posizione_rs_riconoscimento, &posizione_rs_prericonoscimento,
                        &posizione_rs_riarmo_freno, &posizione_rs_spia_supero_rosso, &posizione_rs_chiave, &posizione_sabbiere,
                        &posizione_tromba, &posizione_fischio, &posizione_leva_regolazione_avviamento,
                        &posizione_leva_combinazione, &posizione_leva_indebolimento_campi, &posizione_leva_comando_manuale,
                        &posizione_freno_continuo, &posizione_freno_moderabile, &posizione_chiave_banco,
                        &posizione_ir_comando_apertura, &posizione_ir_comando_chiusura, &posizione_interruttore_fari_alti,
                        &posizione_rec_comando, &posizione_interruttore_t1, &posizione_interruttore_t2,
                        &posizione_interruttore_gs, &posizione_interruttore_cd, &posizione_interruttore_vr,
                        &posizione_interruttore_cc, &posizione_interruttore_fari_bassi, &posizione_bipolare})
      *p = {0, 0};
    // These elements keep x and y in separate variables rather than in a POINTAPI, so the loop
    // above cannot clear them.
    leva_invertitore_x = leva_invertitore_y = 0;
    posizioni_x_antislittante[0] = posizioni_y_antislittante[0] = 0;
    // With −1 here presses would go to the panel instead of the desk.
    pressione_su_pannello = 0;
    rilascia();
  }
};

TEST_F(Mouse, BordiDelRiquadroDiUnPulsante) {
  posizione_tromba = {200, 200};  // box −4 … +18, strict
  struct caso {
    double x, y;
    bool colpito;
  };
  // With the horn at 200 the box runs from 196 to 218, and both limits are outside. The press at
  // 196.5 shows that the fraction is kept: rounding it to 196 first would make it miss.
  const caso casi[] = {{196, 205, false}, {196.5, 205, true}, {197, 205, true}, {217, 205, true}, {218, 205, false},
                       {205, 196, false}, {205, 197, true},   {205, 217, true}, {205, 218, false}};
  for (const caso& c : casi) {
    premi(c.x, c.y);
    // The value 2 marks a horn held by the mouse, while 1 is kept for the keyboard, so that a
    // release can tell them apart.
    EXPECT_EQ(pulsante_tromba, c.colpito ? 2 : 0) << c.x << "," << c.y;
    rilascia();
  }
}

TEST_F(Mouse, ElementoAssenteNonSiColpisce) {
  interruttore_cc = 0;
  pulsante_tromba = 0;
  // The point (5, 5) would lie inside a −4 … +18 box around the origin, so only the rule that {0,
  // 0} means absent stops these two from reacting.
  premi(5, 5);
  EXPECT_EQ(interruttore_cc, 0);
  EXPECT_EQ(pulsante_tromba, 0);
}

TEST_F(Mouse, SpiaSuperoRossoEChiaveRs) {
  // Refers straight into the shared scenario: 0 is off, 1 on and 2 pass at danger. The test sets
  // it back to 0 at the end.
  int32_t& modo = scenario.condizioni_iniziali.stato_rs;
  posizione_rs_chiave = {295, 295};           // box 290 … 320 × 290 … 322
  posizione_rs_spia_supero_rosso = {300, 300};  // box 295 … 309, inside the key's box
  struct caso {
    int32_t prima;
    double x, y;
    int32_t dopo;
    const char* nome;
  };
  // The lamp is tried before the key and acts only in mode 1; in any other mode tried here the
  // press goes on to the key, which turns 0 into 1 and both 1 and 2 away from their state. At x =
  // 295 the lamp's strict edge excludes the press, but the key's box from 290 includes it.
  const caso casi[] = {
      {1, 301, 301, 2, "the lamp turns the key to pass at danger, not off"},
      {2, 301, 301, 1, "in pass at danger the press falls to the key: back on"},
      {1, 315, 315, 0, "the key alone switches off"},
      {0, 315, 315, 1, "and on again"},
      {1, 295, 301, 0, "the lamp's left edge is outside its box: the key acts"},
      {1, 296, 301, 2, "one pixel further in"},
  };
  for (const caso& c : casi) {
    modo = c.prima;
    // An alarm is set before each press so that the check can show that switching off also
    // silences it.
    allarme_rs = 2;
    premi(c.x, c.y);
    EXPECT_EQ(modo, c.dopo) << c.nome;
    if (c.dopo == 0) {
      EXPECT_EQ(allarme_rs, 0) << c.nome;
    }
  }
  modo = 0;
}

TEST_F(Mouse, PulsanteProvaAntislittante) {
  posizioni_x_antislittante[0] = 100;
  posizioni_y_antislittante[0] = 100;  // box −2 … +16
  premi(98, 110);
  EXPECT_EQ(pulsante_s, 0);
  premi(99, 110);
  EXPECT_EQ(pulsante_s, 1);
  rilascia();
  EXPECT_EQ(pulsante_s, 0);
}

class LeveMouse : public Mouse {
protected:
  void SetUp() override {
    Mouse::SetUp();
    // Tracks are 120 pixels high and knobs 20, which gives the travel of 100 set below. With this
    // travel one pixel of movement is worth 0.01 of lever value.
    for (int slot : {29, 26, 133, 23, 79}) sprite(slot, 20, 120);
    for (int slot : {30, 31, 27, 28, 134, 135, 24, 25, 80, 81}) sprite(slot, 20, 20);
    corsa_leva_regolazione = corsa_leva_combinazione = corsa_leva_invertitore = 100;
    corsa_leva_comando_manuale = corsa_leva_indebolimento_campi = 100;
  }
};

TEST_F(LeveMouse, BinarioEManopolaDellaRegolazione) {
  posizione_leva_regolazione_avviamento = {400, 100};
  leva_regolazione_avviamento = 0.5;
  // The drawing records the knob's extent that the presses below are compared with. The lever is
  // not redrawn inside the loop, so the extent stays the same for all cases.
  e444r_disegna_leva_regolazione();  // knob 150 … 169, extent 148 … 169
  struct caso {
    double x, y;
    double velocita, presa;
    const char* nome;
  };
  // Speed 1 means grabbed, with the current value kept as the start of the drag; ±0.64 means the
  // lever travels by itself toward the click. The target is the value plus the distance from the
  // knob's middle over 100: a press at 147 gives 0.5 + (158 − 147) / 100 = 0.61. It is not limited
  // at the press, so the top edge gives 1.15. Unlike the button boxes, these edges count as
  // inside.
  const caso casi[] = {
      {410, 160, 1, 0.5, "on the knob: grabbed"},
      {410, 148, 1, 0.5, "the knob's extent is inclusive"},
      {410, 147, 0.64, 0.5 + 11 / 100.0, "above the knob: toward the click (middle 158.5 → 158)"},
      {410, 200, -0.64, 0.5 - 42 / 100.0, "below"},
      {397, 160, 0, 0, "left of the track's box"},
      {398, 160, 1, 0.5, "left edge inside"},
      {422, 160, 1, 0.5, "right edge inside"},
      {423, 160, 0, 0, "right of the box"},
      {410, 92, 0, 0, "above the box"},
      {410, 93, 0.64, 0.5 + 65 / 100.0, "top edge inside"},
      {410, 227, -0.64, 0.5 - 69 / 100.0, "bottom edge inside"},
      {410, 228, 0, 0, "below the box"},
  };
  for (const caso& c : casi) {
    // A press outside the box writes nothing, so both fields must start from 0 for a miss to be
    // told from the previous case.
    velocita_leva_regolazione = 0;
    leva_regolazione_presa = 0;
    premi(c.x, c.y);
    EXPECT_EQ(velocita_leva_regolazione, c.velocita) << c.nome;
    EXPECT_NEAR(leva_regolazione_presa, c.presa, 1e-12) << c.nome;
  }
  rilascia();
  EXPECT_EQ(velocita_leva_regolazione, 0);
}

TEST_F(LeveMouse, LevaCombinazione) {
  posizione_leva_combinazione = {500, 100};
  leva_combinazione = 0;
  e444r_disegna_leva_combinazione();  // knob at the bottom: 198 … 219
  combinazione_richiesta = 0;
  senso_marcia = 0;
  premi(510, 125);
  EXPECT_EQ(combinazione_richiesta, 0) << "reverser in neutral: nothing";
  senso_marcia = 1;
  // The request is counted down from 4 at the top of the track, and 2.9875 rounds to 3.
  premi(510, 125);  // a quarter of the travel below the top: 4 − 1.0125 → 3
  EXPECT_EQ(combinazione_richiesta, 3);
  premi(510, 100);
  EXPECT_EQ(combinazione_richiesta, 4);
  // This far below the track's top the count falls under 0, and the request must not go below the
  // lowest combination.
  premi(510, 225);
  EXPECT_EQ(combinazione_richiesta, 0) << "limited to 0";
  premi(510, 205);
  EXPECT_EQ(leva_combinazione_trascinata, 1);
  EXPECT_EQ(leva_combinazione_presa, 0);
  // During a drag only the lever value moves. The release turns it into a request, 0.62 × 4 =
  // 2.48, which becomes 2.
  leva_combinazione = 0.62;  // dragged there
  rilascia();
  EXPECT_EQ(combinazione_richiesta, 2);
  EXPECT_EQ(leva_combinazione_trascinata, 0);
  senso_marcia = 0;
}

TEST_F(LeveMouse, Invertitore) {
  leva_invertitore_x = 600;
  leva_invertitore_y = 100;
  leva_invertitore = 0.5;
  e444r_disegna_leva_invertitore();  // knob 148 … 169; middle of the track 158
  combinazione_richiesta = 0;
  tacca = 0;
  struct caso {
    double y;
    int32_t comando;
  };
  // The command depends on the distance from the track's middle at 158: 33 pixels above it (125)
  // still means 0, while 34 (124) means 1.
  for (const caso& c : {caso{130, 0}, caso{110, 1}, caso{124, 1}, caso{125, 0}, caso{210, -1}}) {
    // No press can produce 5, so reading 0 afterwards proves that the press really commanded the
    // middle position.
    comando_invertitore = 5;
    premi(610, c.y);
    EXPECT_EQ(comando_invertitore, c.comando) << c.y;
  }
  comando_invertitore = 0;
  tacca = 3;
  premi(610, 110);
  EXPECT_EQ(comando_invertitore, 0) << "with a notch the reverser ignores presses";
  tacca = 0;
  // The reverser is locked by a requested combination as well as by a notch, so each lock is
  // tested with the other one cleared.
  combinazione_richiesta = 2;
  premi(610, 110);
  EXPECT_EQ(comando_invertitore, 0);
  combinazione_richiesta = 0;
  premi(610, 160);
  EXPECT_EQ(leva_invertitore_trascinata, 1);
  rilascia();
  EXPECT_EQ(leva_invertitore_trascinata, 0);
}

TEST_F(LeveMouse, LeveAMolla) {
  posizione_leva_indebolimento_campi = {100, 300};
  posizione_leva_comando_manuale = {200, 300};
  leva_indebolimento_campi = 0.5;
  leva_comando_manuale = 1;
  e444r_disegna_leva_indebolimento();    // knob 348 … 369, middle 358.5 → 358
  e444r_disegna_leva_comando_manuale();  // knob at the top, 298 … 319; middle of the track 358
  // This lever compares the click with its own knob: 320 is above the middle at 358 and 400 below
  // it, while 350 falls within the extent and starts a drag.
  premi(110, 320);
  EXPECT_EQ(leva_indebolimento_campi_comando, 1);
  premi(110, 400);
  EXPECT_EQ(leva_indebolimento_campi_comando, -1);
  premi(110, 350);
  EXPECT_EQ(leva_indebolimento_campi_trascinata, 1);
  // The manual lever compares the click with the track's middle and not with its knob. The knob is
  // at the top, so 358 lies below it and yet commands up.
  premi(210, 358);  // the track's middle counts as up
  EXPECT_EQ(leva_comando_manuale_comando, 1);
  premi(210, 390);
  EXPECT_EQ(leva_comando_manuale_comando, -1);
  rilascia();
  EXPECT_EQ(leva_indebolimento_campi_comando, 0);
  EXPECT_EQ(leva_indebolimento_campi_trascinata, 0);
  EXPECT_EQ(leva_comando_manuale_comando, 0);
}

TEST_F(Mouse, ManiglieDeiFreni) {
  posizione_freno_continuo = {200, 300};
  // Nothing is drawn in this test, so the knob centres that the drawing would record are written
  // by hand.
  leva_freno_continuo_x = 233;  // where the knob was drawn
  leva_freno_continuo_y = 350;
  pressione_rubinetto_freno = 4.2;
  struct caso {
    double x, y, velocita;
  };
  // The knob is grabbed within 9 pixels across and 14 down from its centre: (240, 364) is 7 and 14
  // away, while 10 across or 15 down misses it. Off the knob the handle moves at 80 toward the
  // click, negative above the pivot and positive below. The box starts just right of x = 175, 25
  // pixels left of the pivot.
  for (const caso& c : {caso{240, 364, 1}, caso{243, 350, 80}, caso{233, 365, 80}, caso{210, 250, -80}, caso{175, 310, 0},
                        caso{176, 310, 80}}) {
    velocita_leva_freno_continuo = 0;
    premi(c.x, c.y);
    EXPECT_EQ(velocita_leva_freno_continuo, c.velocita) << c.x << "," << c.y;
  }
  premi(240, 364);
  EXPECT_EQ(pressione_rubinetto_freno_presa, 4.2);

  posizione_freno_moderabile = {400, 300};
  leva_freno_moderabile_x = 435;
  leva_freno_moderabile_y = 335;
  premi(400, 350);
  // The signs are the reverse of the other handle's, because this lever's value grows as the
  // handle swings up: a click below the pivot lowers it and one above raises it.
  EXPECT_EQ(velocita_leva_freno_moderabile, -80);
  premi(400, 250);
  EXPECT_EQ(velocita_leva_freno_moderabile, 80);
  leva_freno_moderabile = 0.3;
  premi(436, 330);
  EXPECT_EQ(velocita_leva_freno_moderabile, 1);
  // The value at the moment of the grab is kept as the starting point of the drag.
  EXPECT_EQ(leva_freno_moderabile_presa, 0.3);
  rilascia();
  EXPECT_EQ(velocita_leva_freno_moderabile, 0);
  EXPECT_EQ(velocita_leva_freno_continuo, 0);
}

// The order of presses matters, since each one toggles its switch and later steps rely on that: T1
// works only with the key in, and the key comes out only once T1 is off again.
TEST_F(Mouse, ChiaveBancoEInterruttori) {
  posizione_chiave_banco = {100, 400};
  posizione_interruttore_t1 = {150, 400};
  posizione_interruttore_cc = {200, 400};
  chiave_banco = 0;
  interruttore_t1 = interruttore_t2 = interruttore_gs = interruttore_cd = interruttore_vr = 0;
  interruttore_cc = 0;
  premi(155, 410);
  EXPECT_EQ(interruttore_t1, 0) << "no key: T1 stays off";
  premi(205, 410);
  EXPECT_EQ(interruttore_cc, 1) << "CC needs no key";
  premi(105, 405);
  EXPECT_EQ(chiave_banco, 1);
  premi(155, 410);
  EXPECT_EQ(interruttore_t1, 1);
  premi(105, 405);
  EXPECT_EQ(chiave_banco, 1) << "the key does not come out with T1 on";
  premi(155, 410);
  EXPECT_EQ(interruttore_t1, 0);
  premi(105, 405);
  EXPECT_EQ(chiave_banco, 0);
}

TEST_F(Mouse, IlRilascioLasciaLeTenuteDaTastiera) {
  posizione_sabbiere = {100, 100};
  posizione_fischio = {200, 100};
  pulsante_tromba = 1;  // held by its key
  premi(105, 105);
  premi(205, 105);
  EXPECT_EQ(sabbiere, 2);
  EXPECT_EQ(pulsante_fischio, 2);
  // This command has no separate mouse value, so the release clears it even from 1.
  ir_comando_chiusura = 1;
  rilascia();
  EXPECT_EQ(pulsante_tromba, 1);
  EXPECT_EQ(sabbiere, 0);
  EXPECT_EQ(pulsante_fischio, 0);
  EXPECT_EQ(ir_comando_chiusura, 0);
  // A release leaves a horn value of 1 alone, so the test has to clear it itself.
  pulsante_tromba = 0;
}

TEST_F(Mouse, PressioneSulPannello) {
  // Both elements get the same position, so one press at (60, 60) lies in both boxes and the flag
  // alone decides which of them reacts.
  posizione_bipolare = {50, 50};
  posizione_tromba = {50, 50};
  batterie_inserite = 0;
  pressione_su_pannello = -1;
  premi(60, 60);
  EXPECT_EQ(batterie_inserite, 1) << "the panel's own areas";
  EXPECT_EQ(pulsante_tromba, 0) << "the desk under the panel is not pressed";
  pressione_su_pannello = 0;
  premi(60, 60);
  // Still 1: the battery switch toggles on each press it receives, so a second one would have
  // turned it off.
  EXPECT_EQ(batterie_inserite, 1);
  EXPECT_EQ(pulsante_tromba, 2);
  rilascia();

  // The desk's panel button under the open panel: the press acts on the panel only, it
  // does not close it.
  posizione_altri_comandi = {40, 40};
  layout_banco_completo = -1;
  Form1.Picture_comandi.Visible(true);
  pressione_su_pannello = -1;
  premi(60, 60);
  // The switch has toggled from 1 back to 0, which proves that the panel took the press.
  EXPECT_EQ(batterie_inserite, 0);
  EXPECT_TRUE(Form1.Picture_comandi.Visible());
  Form1.Picture_comandi.Visible(false);
}

// Opening the panel loads its picture and sprites from the vehicle's bitmap set and cuts the
// patches from the panel; then the painter draws every element once.
TEST_F(Mouse, AperturaEDisegnoDelPannello) {
  CartellaProva cartella;
  const std::string precedente = percorso_programma;
  // The opening loads bitmaps from below this path, so it must be set before the panel is shown.
  percorso_programma = cartella_base();
  layout_banco_completo = -1;
  posizione_bipolare = {22, 46};
  posizione_interruttore_primo_alzamento = {112, 58};
  posizione_selettore_pmf = {196, 50};
  posizione_freno_a_mano = {84, 176};
  posizione_esclusione_motori = {176, 150};
  Form1.Picture_comandi.Visible(false);
  e444r_mostra_altri_comandi();
  PictureBox& pannello = Form1.Picture_comandi;
  EXPECT_TRUE(e444r_pannello_visibile());
  EXPECT_EQ(pannello.Left() + pannello.Width(), 797);
  EXPECT_EQ(pannello.Top(), 0);
  EXPECT_GT(pannello.Width(), 0);
  // A patch is laid over the place of its sprite to show the other look, so both must have the
  // same size or part of the old picture would remain.
  for (const auto& [sprite_on, toppa] : {std::pair{47, 48}, std::pair{58, 59}, std::pair{35, 36}}) {
    EXPECT_GT(Form2.Picture13(sprite_on).Width(), 0) << sprite_on;
    EXPECT_EQ(Form2.Picture13(toppa).Width(), Form2.Picture13(sprite_on).Width()) << toppa;
    EXPECT_EQ(Form2.Picture13(toppa).Height(), Form2.Picture13(sprite_on).Height()) << toppa;
  }
  EXPECT_EQ(Form2.Picture13(84).Width(), 106);
  EXPECT_EQ(Form2.Picture13(84).Height(), 106);
  // Drawn at once by the opening: the battery switch in its look, the wheel in black.
  EXPECT_EQ(batterie_inserite_disegnate, batterie_inserite);
  const int lato = batterie_inserite == 1 ? 47 : 48;
  EXPECT_EQ(pixel_pannello(22 + 5, 46 + 5), GetPixel(&Form2.Picture13(lato), 5, 5));
  EXPECT_EQ(pixel_pannello(84, 176), RGB(0, 0, 0)) << "the wheel's hub";
  EXPECT_EQ(freno_a_mano_disegnato, freno_a_mano);

  // The same call opens and closes: with the panel visible it hides it.
  e444r_mostra_altri_comandi();
  EXPECT_FALSE(e444r_pannello_visibile());
  // The checks are all EXPECT, which carry on after a failure, so the path is put back even when
  // one of them fails.
  percorso_programma = precedente;
  // The fixture does not clear these four positions, so they are removed here to keep them away
  // from later tests.
  for (POINTAPI* p : {&posizione_interruttore_primo_alzamento, &posizione_selettore_pmf, &posizione_freno_a_mano,
                      &posizione_esclusione_motori})
    *p = {0, 0};
}

}  // namespace
}  // namespace vardomix::prova_e444r_mouse
