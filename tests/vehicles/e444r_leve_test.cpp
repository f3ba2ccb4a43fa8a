// The E.444R's sliding levers with masked knobs, brake handles and notch display.
#include <gtest/gtest.h>

#include "frame/stato_frame.h"
#include "platform/orologio.h"
#include "supervision/stato_supervision.h"
#include "tests/vehicles/e444r_banco_prova.h"
#include "vehicles/e444r/leve_e444r.h"
#include "vehicles/e444r/spie_aiuti_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e444r/tacche_e444r.h"
#include "view/maschere.h"

namespace vardomix::prova_e444r_leve {
namespace {

using namespace prova_banco;

// Draws the desk levers, brake handles and notch display into in-memory pictures and reads single
// pixels back to see which sprite landed where. The lever tests set a global lever value, call its
// drawing routine, then check both the paint and the values the routine records: drawn value, knob
// extent or knob centre. The display tests need two calls in order, since e444r_stato_spie turns
// the vehicle state into lamp and mode values and e444r_disegna_display paints from them. All of
// this state is global, so each fixture sets it again before every test.
class Leve : public ::testing::Test {
protected:
  static constexpr COLORREF binario = RGB(64, 136, 40);
  void SetUp() override {
    prepara();
    posizione_leva_regolazione_avviamento = {400, 300};
    sprite(29, 20, 120);  // track, in a colour whose channels have their low three bits clear
    Form2.Picture13(29).riempi(binario);
    // Knob 20 × 20: a red core of 8 × 8 on white, with one ring of near-white (248) pixels and
    // one pixel just below the threshold (247 in green).
    PictureBox& manopola = Form2.Picture13(31);
    manopola.Width(20);
    manopola.Height(20);
    manopola.riempi(RGB(255, 255, 255));
    for (int y = 4; y < 16; ++y)
      for (int x = 4; x < 16; ++x) SetPixel(&manopola, x, y, RGB(248, 248, 248));
    for (int y = 6; y < 14; ++y)
      for (int x = 6; x < 14; ++x) SetPixel(&manopola, x, y, RGB(200, 0, 0));
    SetPixel(&manopola, 1, 1, RGB(255, 247, 255));
    // The mask is cut from the knob's pixels, so the knob must be fully painted before this call;
    // a pixel changed later would not be in the mask.
    crea_maschera(manopola, Form2.Picture13(30));
    corsa_leva_regolazione = 100;  // track height − knob height
  }
};

TEST_F(Leve, ManopolaAllaQuotaDelValore) {
  struct caso {
    double valore;
    int32_t cima;
  };
  // The knob's top is 300 + (1 − value) × 100, so full value is at the top of the track. The last
  // two cases fall on a half pixel and pin rounding to the even neighbour: 387.5 gives 388, but
  // 362.5 gives 362.
  const caso casi[] = {{0.5, 350}, {1.0, 300}, {0.0, 400}, {0.125, 388}, {0.375, 362}};  // 87.5 → 88, 62.5 → 62
  for (const caso& c : casi) {
    leva_regolazione_avviamento = c.valore;
    e444r_disegna_leva_regolazione();
    // The recorded extent starts two pixels above the knob and ends on its last row: for 0.5 the
    // knob covers 350 to 369 and the extent is 348 to 369. The mouse code takes a press inside
    // this extent as a grab.
    EXPECT_EQ(leva_regolazione_avviamento_y_min, c.cima - 2) << c.valore;
    EXPECT_EQ(leva_regolazione_avviamento_y_max, c.cima + 19) << c.valore;
    EXPECT_EQ(leva_regolazione_avviamento_disegnata, c.valore);
  }
}

TEST_F(Leve, ManopolaMascherataMostraIlFondo) {
  // Drawing the knob does not paint the track, so without this copy the transparent pixels would
  // show whatever the desk held before.
  e444r_copia_sul_banco(29, 400, 300);  // the run procedure restores the track first
  leva_regolazione_avviamento = 0.5;
  e444r_disegna_leva_regolazione();
  EXPECT_EQ(pixel(400, 350), binario) << "white corner of the knob";
  EXPECT_EQ(pixel(405, 355), binario) << "near-white ring (248)";
  EXPECT_EQ(pixel(410, 360), RGB(200, 0, 0)) << "the knob's core";
  // A pixel is see-through only when all three channels reach 248. Here red and blue are 255, but
  // green at 247 is enough to keep the pixel opaque.
  EXPECT_EQ(pixel(401, 351), RGB(255, 247, 255)) << "247 is not transparent";
  EXPECT_EQ(pixel(410, 349), binario) << "above the knob";
  EXPECT_EQ(pixel(410, 370), binario) << "below the knob";
}

TEST_F(Leve, LevaFuoriBancoRegistraSenzaDisegnare) {
  // Position {0, 0} marks an element that is not on this desk. The value and extent are still
  // recorded, with the top at 0 + (1 − 0.25) × 100 = 75 and so a minimum of 73, but no red knob
  // pixel may appear anywhere on the form.
  posizione_leva_regolazione_avviamento = {0, 0};
  leva_regolazione_avviamento = 0.25;
  e444r_disegna_leva_regolazione();
  EXPECT_EQ(leva_regolazione_avviamento_disegnata, 0.25);
  EXPECT_EQ(leva_regolazione_avviamento_y_min, 73);
  EXPECT_EQ(conta(Form1, RGB(200, 0, 0), 0, 0, 803, 602), 0);
}

TEST_F(Leve, ManigliaFrenoContinuo) {
  posizione_freno_continuo = {200, 300};
  colore_freno_continuo_manopola_interno.rgb = RGB(0, 0, 250);
  colore_freno_continuo_manopola_bordo.rgb = RGB(0, 0, 250);
  pressione_rubinetto_freno = 5.0;  // 0.99 rad
  e444r_disegna_freno_continuo();
  // The knob's centre lies about 60 pixels from the pivot: 60 × cos 0.99 ≈ 33 to the right and 60
  // × sin 0.99 ≈ 50 down, as screen y grows downward.
  EXPECT_EQ(leva_freno_continuo_x, 233);
  EXPECT_EQ(leva_freno_continuo_y, 350);
  EXPECT_EQ(pixel(233, 350), RGB(0, 0, 250));
  EXPECT_EQ(pressione_rubinetto_freno_disegnata, 5.0);
}

TEST_F(Leve, ManigliaFrenoModerabileSulBancoENellaVista) {
  posizione_freno_moderabile = {300, 300};
  struct caso {
    double valore;
    int32_t dx, dy;
  };
  // The knob turns on a radius of about 50 pixels, and a higher value swings it upward. At 1 the
  // angle is −0.669, so 50 × cos gives 39 and 50 × sin gives −31; at 0 and 1.08 the handle lies on
  // the two diagonals.
  const caso casi[] = {{0, 35, 35}, {1, 39, -31}, {1.08, 35, -35}};  // 0.785, −0.669, −0.785 rad
  for (const caso& c : casi) {
    leva_freno_moderabile = c.valore;
    e444r_disegna_freno_moderabile();
    EXPECT_EQ(leva_freno_moderabile_x, 300 + c.dx) << c.valore;
    EXPECT_EQ(leva_freno_moderabile_y, 300 + c.dy) << c.valore;
    EXPECT_EQ(pixel(300 + c.dx, 300 + c.dy), RGB(0, 0, 0)) << "black knob";
  }
  // The last case leaves the handle pointing up and right, so the point 21 pixels along each axis
  // lies on the shaft, well short of the knob at 35.
  EXPECT_EQ(pixel(321, 279), RGB(220, 255, 255)) << "the shaft's fill at 1.08 on the way to the knob";

  // In the view: the pivot moved by the window column and the view offset.
  posizione_finestra_esterna = 100;
  scostamento_vista = 20;
  colore_freno_moderabile_manopola_interno.rgb = RGB(9, 9, 90);
  colore_freno_moderabile_manopola_bordo.rgb = RGB(9, 9, 90);
  leva_freno_moderabile = 0;
  // The desk last drew the handle at 1.08 while the lever now stands at 0, so a view copy that
  // recorded its value would change this number and the desk could then miss a redraw it needs.
  const double disegnata = leva_freno_moderabile_disegnata;
  e444r_disegna_freno_moderabile_leva();
  // The pivot at (300, 300) becomes 300 − 100 = 200 across and 300 + 20 = 320 down; value 0 then
  // adds 35 to both.
  EXPECT_EQ(GetPixel(&Form1.Picture2, 200 + 35, 320 + 35), RGB(9, 9, 90));
  EXPECT_EQ(leva_freno_moderabile_disegnata, disegnata) << "the view copy records nothing";
  scostamento_vista = 0;
}

// --- notch display ---------------------------------------------------------------------------

class Display : public ::testing::Test {
protected:
  // The baseline is a powered desk with nothing to report: notch 0, contactors open, no interlock,
  // full reservoir and line voltage. Each test changes just the inputs it is about.
  void SetUp() override {
    prepara();
    posizione_display = {100, 500};
    sprite(50, 187, 14);
    for (int slot : {51, 52, 85, 86, 87, 101, 102, 103, 127}) sprite(slot, 10, 14);
    for (int d = 0; d <= 9; ++d) sprite(90 + d, 10, 14);
    circuiti_comando_alimentati = 1;
    tacca = 0;
    trazione_inserita = 0;
    combinazione = 0;
    combinazione_richiesta = 0;
    interdizione_trazione_freno = 0;
    pressione_rubinetto_freno = 5;
    indebolimento_campo = 0;
    display_spia_vm = 0;
    compressore_in_moto = 0;
    pressione_serbatoi_principali = 9;
    stato_ventilatori_reostato = 0;
    motori_esclusi = 0;
    tensione_linea = 3000;
    mostra(true);
  }
  // Sets the wall clock so that the blinking letter is shown (or hidden).
  static void mostra(bool si) { orologio_prova_imposta(0, si ? 36000.05 : 36001.05); }
  // Samples one pixel inside the sprite that starts at this offset, on the display's second row,
  // so a neighbour's edge is not read by mistake.
  static COLORREF a(int offset) { return pixel(100 + offset + 1, 501); }
};

TEST_F(Display, CifreDellaTaccaEIndebolimento) {
  tacca = 7;
  indebolimento_campo = 0;
  e444r_stato_spie();
  e444r_disegna_display();
  // Notch 7 is shown as two digits, 07. The digit sprites start at slot 90, so the tens take 90
  // and the units 97.
  EXPECT_EQ(a(16), colore_slot(90));
  EXPECT_EQ(a(27), colore_slot(97));
  EXPECT_EQ(a(39), colore_slot(102)) << "step 0 shows the small p twice";
  EXPECT_EQ(a(50), colore_slot(102));

  tacca = 0;
  indebolimento_campo = 3;
  e444r_stato_spie();
  e444r_disegna_display();
  EXPECT_EQ(a(16), colore_slot(50)) << "notch 0 shows no digits";
  EXPECT_EQ(a(27), colore_slot(50));
  // A weakening step above 0 uses the digit sprites too, 90 + 3 = 93, and the same sprite fills
  // both places.
  EXPECT_EQ(a(39), colore_slot(93));
  EXPECT_EQ(a(50), colore_slot(93));
  EXPECT_EQ(indebolimento_campo_disegnato, 3);

  tacca = 63;
  e444r_stato_spie();
  e444r_disegna_display();
  EXPECT_EQ(a(16), colore_slot(96));
  EXPECT_EQ(a(27), colore_slot(93));
}

TEST_F(Display, LetteraDelGruppoELampeggio) {
  struct caso {
    int32_t tacca, trazione, combinazione, interdizione;
    bool mostrata;
    int32_t modo;
    const char* nome;
  };
  // A letter that stays on while the clock is in its hidden phase is steady; mode 0 in that phase
  // means it blinks. So at notch 48 with the contactors open, 0 rules out the steady bar, which
  // would give 1.
  const caso casi[] = {
      {50, 1, 4, 0, true, 3, "P shown"},
      {50, 1, 4, 0, false, 0, "P hidden"},
      {70, 1, 4, 0, false, 3, "P steady at notch 70"},
      {48, 0, 4, 0, false, 0, "P from notch 48 even with the contactors open"},
      {20, 1, 2, 0, false, 0, "S hidden"},
      {45, 1, 2, 0, false, 2, "S steady at notch 45"},
      {20, 0, 2, 0, false, 1, "the bar is steady with the contactors open"},
      {46, 1, 1, 0, false, 4, "manual: steady M up to notch 46"},
      {47, 1, 1, 0, true, 2, "manual at notch 47: S"},
      {47, 0, 1, 0, false, 1, "manual at notch 47, contactors open: the bar"},
      {55, 1, 4, -1, true, 1, "interlock: the bar even in parallel"},
      {55, 1, 4, -1, false, 0, "interlock: the bar blinks"},
  };
  for (const caso& c : casi) {
    tacca = c.tacca;
    trazione_inserita = c.trazione;
    combinazione = c.combinazione;
    combinazione_richiesta = c.combinazione;
    interdizione_trazione_freno = c.interdizione;
    // The valve pressure moves together with the interlock flag, 4.5 bar with it and 5 without, so
    // no case mixes a released brake with an active interlock.
    pressione_rubinetto_freno = c.interdizione == -1 ? 4.5 : 5;
    mostra(c.mostrata);
    e444r_stato_spie();
    EXPECT_EQ(display_modo, c.modo) << c.nome;
    EXPECT_EQ(display_interdizione_trazione, c.interdizione == -1 ? 1 : 0) << c.nome;
  }
  // The letters' sprites: bar, S, P, M; none at 0.
  const int32_t slot_attesi[] = {-1, 85, 103, 101, 127, 85};
  for (int32_t modo = 0; modo <= 5; ++modo) EXPECT_EQ(e444r_slot_lettera_display(modo), slot_attesi[modo]) << modo;
}

TEST_F(Display, LettereDiServizio) {
  display_spia_vm = 1;
  motori_esclusi = 1;
  compressore_in_moto = 1;
  stato_ventilatori_reostato = 1;
  e444r_stato_spie();
  e444r_disegna_display();
  EXPECT_EQ(a(63), colore_slot(52));
  EXPECT_EQ(a(85), colore_slot(86));
  EXPECT_EQ(a(98), colore_slot(51));
  EXPECT_EQ(a(124), colore_slot(87));

  // The compressor letter blinks with a low reservoir and the compressor still; with the
  // line low and both pantograph switches off it stays dark.
  compressore_in_moto = 0;
  pressione_serbatoi_principali = 8;
  lampeggio_spie = 1;
  e444r_stato_spie();
  EXPECT_EQ(display_spia_compressore, 1);
  lampeggio_spie = 0;
  e444r_stato_spie();
  EXPECT_EQ(display_spia_compressore, 0);
  lampeggio_spie = 1;
  // The lamp phase is left on here, so a dark result comes from the dead line and the open
  // switches and not from the blink.
  tensione_linea = 1000;
  interruttore_t1 = interruttore_t2 = 0;
  e444r_stato_spie();
  EXPECT_EQ(display_spia_compressore, 0);

  stato_ventilatori_reostato = 2;  // blowers needed but unavailable: VR blinks
  lampeggio_spie = 0;
  e444r_stato_spie();
  EXPECT_EQ(display_spia_vr, 0);
  lampeggio_spie = 1;
  e444r_stato_spie();
  EXPECT_EQ(display_spia_vr, 1);
}

TEST_F(Display, SenzaAlimentazioneResteVuoto) {
  tacca = 33;
  circuiti_comando_alimentati = 0;
  // No real mode is −1, so finding it unchanged afterwards shows that the unpowered drawing
  // recorded no mode.
  display_modo_disegnato = -1;
  e444r_stato_spie();
  e444r_disegna_display();
  // The background must fill the whole 187 × 14 area, so a single digit or letter pixel from notch
  // 33 would lower the count.
  EXPECT_EQ(conta(Form1, colore_slot(50), 100, 500, 287, 514), 187 * 14);
  EXPECT_EQ(display_modo_disegnato, -1);
}

}  // namespace
}  // namespace vardomix::prova_e444r_leve
