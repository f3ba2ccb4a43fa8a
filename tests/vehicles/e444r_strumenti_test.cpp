// The E.444R desk's lamps, anti-slip lamps, hand-brake wheel, needles and clock.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "frame/stato_frame.h"
#include "platform/orologio.h"
#include "supervision/stato_supervision.h"
#include "tests/vehicles/e444r_banco_prova.h"
#include "vehicles/e444r/lancette_e444r.h"
#include "vehicles/e444r/orologio_banco_e444r.h"
#include "vehicles/e444r/spie_e444r.h"
#include "vehicles/e444r/spie_aiuti_e444r.h"
#include "vehicles/e444r/stato_e444r.h"

namespace vardomix::prova_e444r_strumenti {
namespace {

using namespace prova_banco;

// Base fixture for the desk tests. prepara() runs before each test body, and Orologio and
// Antislittante call this SetUp first, then lay their own positions, sprites and flags over it.
class Strumenti : public ::testing::Test {
protected:
  void SetUp() override { prepara(); }
};

// --- needles ---------------------------------------------------------------------------------

TEST(Lancette, AngoliAiValoriDiRiferimento) {
  // One row per reading. The function pointer lets a single loop drive all the needle functions,
  // and nome identifies the failing row.
  struct caso {
    const char* nome;
    double (*angolo)(double);
    double valore, atteso;
  };
  // The rows cover the plain scale and its edges. The battery ammeter follows 0.0095 × A + 4.711,
  // so -260 A would give 2.241 rad and is held at 2.3, while 250 A would give 7.086 and is held at
  // 7.0. The line ammeter stops at 1230 A but still goes below zero. The two brake gauges snap a
  // reading 0.005 bar from the 0 or 5 bar mark onto it: 4.995 bar gives 2.11 + 0.519 × 5 = 4.705.
  const caso casi[] = {
      {"serbatoi 0 bar", e444r_angolo_serbatoi, 0, 2.0},
      {"serbatoi 10 bar", e444r_angolo_serbatoi, 10, 5.36},
      {"cilindri 0 bar", e444r_angolo_cilindri, 0, 2.11},
      {"voltmetro linea 0 V", e444r_angolo_voltmetro_linea, 0, 2.25},
      {"voltmetro linea 3000 V", e444r_angolo_voltmetro_linea, 3000, 5.97},
      {"voltmetro batterie 0 V", e444r_angolo_voltmetro_batterie, 0, 2.339},
      {"voltmetro batterie 24 V", e444r_angolo_voltmetro_batterie, 24, 5.171},
      {"gs 0 V", e444r_angolo_voltmetro_gs, 0, 2.251},
      {"gs 380 V", e444r_angolo_voltmetro_gs, 380, 6.032},
      {"amperometro batterie 0 A, straight up", e444r_angolo_amperometro_batterie, 0, 4.711},
      {"amperometro batterie below the stop", e444r_angolo_amperometro_batterie, -260, 2.3},
      {"amperometro batterie above the stop", e444r_angolo_amperometro_batterie, 250, 7.0},
      {"amperometro batterie inside the scale", e444r_angolo_amperometro_batterie, -200, 2.811},
      {"tachimetro at standstill", e444r_angolo_tachimetro, 0, 2.1678},
      {"tachimetro 100 km/h", e444r_angolo_tachimetro, 100 / 3.6, 2.1678 + 0.070469 * 100 / 3.6},
      {"amperometro linea over full scale", e444r_angolo_amperometro_linea, 2000, 2.2335 + 0.00416 * 1230},
      {"amperometro linea negative", e444r_angolo_amperometro_linea, -100, 1.8175},
      {"barilotto 4.995 bar on the 5 bar mark", e444r_angolo_barilotto, 4.995, 4.705},
      {"barilotto 0.005 bar on the zero mark", e444r_angolo_barilotto, 0.005, 2.11},
      {"barilotto 3 bar", e444r_angolo_barilotto, 3, 2.11 + 0.519 * 3},
      {"condotta 4.995 bar", e444r_angolo_condotta, 4.995, 4.713},
      {"condotta -0.005 bar", e444r_angolo_condotta, -0.005, 2.118},
      {"condotta 3 bar, 0.008 rad ahead", e444r_angolo_condotta, 3, 2.118 + 0.519 * 3},
  };
  for (const caso& c : casi) EXPECT_NEAR(c.angolo(c.valore), c.atteso, 1e-9) << c.nome;
}

// Halves go to the even neighbour, and the rounding applies to centre plus offset, not to the
// offset alone: 100 + 4.5 = 104.5 becomes 104, but 101 + 4.5 = 105.5 becomes 106. Rounding the
// offset first would give 105 there.
TEST(Lancette, PuntiArrotondatiAlPariPiuVicino) {
  EXPECT_EQ(e444r_punto_polare(100, 100, 4.5, 0).x, 104);
  EXPECT_EQ(e444r_punto_polare(101, 100, 4.5, 0).x, 106);
  EXPECT_EQ(e444r_punto_polare(100, 100, 2.5, 0).x, 102);
  // Angles grow clockwise on screen because y points down, so a quarter turn lands below the
  // centre.
  const POINTAPI giu = e444r_punto_polare(50, 50, 10, 3.1415926535897931 / 2);
  EXPECT_EQ(giu.x, 50);
  EXPECT_EQ(giu.y, 60);
}

TEST_F(Strumenti, TachimetroPuntaValoreAssolutoETettoRs) {
  posizione_tachimetro = {200, 200};
  colore_tachimetro_lancetta.rgb = RGB(255, 40, 0);
  colore_indicatore_tetto_velocita_rs.rgb = RGB(0, 255, 0);
  // Element 2 switches the speed limit mark: 0 leaves it out, -1 draws it.
  visualizzazioni_nascoste[2] = 0;
  velocita_treno = 0;
  velocita_limite_rs = 30;
  e444r_lancetta_tachimetro();
  // 2.1678 rad at 49 px gives offsets of about -27.5 and +40.5, so the tip rounds to (172, 241).
  // The next check uses the point mirrored through the centre (200, 200).
  EXPECT_EQ(pixel(172, 241), RGB(255, 40, 0)) << "the tip at 124.2 degrees, 49 px out";
  EXPECT_EQ(pixel(228, 159), sfondo) << "nothing on the opposite side";
  EXPECT_EQ(conta(Form1, RGB(0, 255, 0), 140, 140, 260, 260), 0) << "the limit mark is off";
  EXPECT_EQ(velocita_disegnata, 0);
  // The limit is recorded as drawn even while its mark is hidden.
  EXPECT_EQ(velocita_limite_rs_disegnata, 30);

  // Backwards: the same needle as forwards.
  auto disegna = [](double v) {
    // The form is wiped before each drawing; otherwise the previous needle would stay in the
    // copied picture and the comparisons would fail.
    Form1.riempi(sfondo);
    velocita_treno = v;
    e444r_lancetta_tachimetro();
    return std::vector<uint32_t>(Form1.dati(), Form1.dati() + Form1.larghezza() * Form1.altezza());
  };
  const auto indietro = disegna(-20);
  // The needle uses the absolute speed, but the drawn copy keeps the sign.
  EXPECT_EQ(velocita_disegnata, -20);
  EXPECT_EQ(disegna(20), indietro);

  // The limit mark stops at 77 m/s.
  visualizzazioni_nascoste[2] = -1;
  velocita_limite_rs = 77;
  const auto a_77 = disegna(0);
  // Proves the mark is visible at 77, since the equality below would also hold if neither picture
  // showed it.
  EXPECT_GT(conta(Form1, RGB(0, 255, 0), 140, 140, 260, 260), 0);
  velocita_limite_rs = 90;
  EXPECT_EQ(disegna(0), a_77);
  visualizzazioni_nascoste[2] = 0;
}

// The needle moves toward its target by at most 30 rad/s × passo_tempo in each call, so the
// expected angles depend on the number of calls as well as on the current.
TEST_F(Strumenti, AmperometroPrincipaleScivolaA30RadAlSecondo) {
  passo_tempo = 0.02;  // 0.6 rad per call
  tacca = 50;
  corrente_amperometro = 0;
  e444r_lancetta_amperometro_linea();
  EXPECT_NEAR(e444r.angolo_amperometro_principale, 2.2335, 1e-12) << "no current: at once on the reading";
  corrente_amperometro = 500;  // 4.3135 rad
  // The target is 2.2335 + 0.00416 × 500 = 4.3135 rad. Three full steps of 0.6 reach 4.0335; the
  // fourth is cut to 0.28 so the needle doesn't overshoot, and the fifth stays put.
  const double attesi[] = {2.8335, 3.4335, 4.0335, 4.3135, 4.3135};
  for (double a : attesi) {
    e444r_lancetta_amperometro_linea();
    EXPECT_NEAR(e444r.angolo_amperometro_principale, a, 1e-9);
  }
  EXPECT_EQ(corrente_amperometro_precedente, 500);
  // The notch also decides the target: at 46 the needle heads for zero although
  // corrente_amperometro is still 500. One step back is 4.3135 - 0.6 = 3.7135.
  tacca = 46;  // back toward zero while the second needle keeps the reading
  e444r_lancetta_amperometro_linea();
  EXPECT_NEAR(e444r.angolo_amperometro_principale, 3.7135, 1e-9);
  // A negative current doesn't make the needle jump. It is more than one step away from its
  // target, so it moves another 0.6 rad down.
  corrente_amperometro = -50;
  e444r_lancetta_amperometro_linea();
  EXPECT_NEAR(e444r.angolo_amperometro_principale, 3.1135, 1e-9);
}

TEST_F(Strumenti, AmperometroBatterieRidisegnatoOgniFotogramma) {
  corrente_batterie = 12;
  e444r_lancetta_amperometro_batterie();
  // The drawn copy must stay away from the reading even right after drawing, so that a comparison
  // of the two still finds a change in the next frame.
  EXPECT_GT(std::abs(corrente_batterie - corrente_batterie_disegnata), 0.01);
  // The call leaves its computed angle in the shared variable angolo_appoggio, here 0.114 + 4.711
  // = 4.825 rad.
  EXPECT_NEAR(angolo_appoggio, 0.0095 * 12 + 4.711, 1e-12);
}

TEST_F(Strumenti, LancettaFuoriBancoRegistraSenzaDisegnare) {
  // Position (0, 0) means the instrument is not on this desk.
  posizione_manometro_serbatoi = {0, 0};
  colore_manometro_lancetta_serbatoi_principali.rgb = RGB(250, 0, 0);
  pressione_serbatoi_principali = 8;
  e444r_lancetta_serbatoi();
  EXPECT_EQ(pressione_serbatoi_principali_disegnata, 8);
  // A needle wrongly drawn around the origin would fall within this corner, its tip being 20 px
  // out.
  EXPECT_EQ(conta(Form1, RGB(250, 0, 0), 0, 0, 60, 60), 0);
  // The pressure is still the 8 bar already recorded, yet the next call must draw: this needle
  // function doesn't skip an unchanged reading.
  posizione_manometro_serbatoi = {100, 100};
  e444r_lancetta_serbatoi();  // 2 + 0.336 × 8 = 4.688 rad: up, slightly left; tip 20 px out
  EXPECT_EQ(pixel(100, 80), RGB(250, 0, 0));
  EXPECT_EQ(pixel(100, 120), sfondo);
}

// --- clock -----------------------------------------------------------------------------------

class Orologio : public Strumenti {
protected:
  void SetUp() override {
    Strumenti::SetUp();
    posizione_orologio = {300, 400};
    posizione_orologio_lancette = {500, 450};
    colore_orologio_cifre.rgb = RGB(255, 255, 0);
    colore_orologio_lancetta_ore.rgb = RGB(200, 0, 0);
    colore_orologio_lancetta_minuti.rgb = RGB(0, 200, 0);
    colore_orologio_lancetta_secondi.rgb = RGB(0, 0, 200);
    // Slot 148 is the 90 × 20 background of the digits and slot 157 the 52 × 52 background of the
    // hands.
    sprite(148, 90, 20);
    sprite(157, 52, 52);
    // 100 is no possible hour or minute, so the first drawing always sees a changed time.
    ore_disegnate = minuti_disegnati = 100;
  }
  void ora(int h, int m, int s) {
    ore = h;
    minuti = m;
    secondi = s;
  }
  // The pixels of the analogue dial.
  std::vector<COLORREF> quadrante() const {
    std::vector<COLORREF> v;
    // The window is the 52 px dial patch around the hands' centre (500, 450), starting 26 px to
    // the left and above.
    for (int y = 424; y < 476; ++y)
      for (int x = 474; x < 526; ++x) v.push_back(pixel(x, y));
    return v;
  }
};

TEST_F(Orologio, CifreConZeroIniziale) {
  ora(9, 5, 7);
  // The background has to come first. It would cover digits and hands painted earlier, and once
  // e444r_disegna_orologio has recorded the time as drawn, the background call paints nothing for
  // that same time.
  e444r_sfondo_orologio();
  EXPECT_EQ(pixel(300, 400), colore_slot(148));
  EXPECT_EQ(pixel(474, 424), colore_slot(157)) << "the dial patch centred on the hands";
  e444r_disegna_orologio();
  EXPECT_EQ(ore_disegnate, 9);
  EXPECT_EQ(minuti_disegnati, 5);
  EXPECT_EQ(secondi_disegnati, 7);

  // The same texts written by hand in the same boxes give the same picture.
  Superficie atteso(Form1.larghezza(), Form1.altezza(), sfondo);
  BitBlt(&atteso, 300, 400, 90, 20, &Form2.Picture13(148), 0, 0, SRCCOPY);
  atteso.FontName = "arial";
  atteso.FontSize = 12;
  atteso.FontBold = true;
  atteso.ForeColor = RGB(255, 255, 0);
  // Box edges are offsets from the left of the digital readout. The colon boxes overlap those of
  // the digits by a few pixels, so the reference keeps one fixed drawing order.
  const struct {
    const char* testo;
    int da, a;
  } testi[] = {{"07", 70, 90}, {"05", 35, 55}, {"09", 0, 20}, {":", 52, 72}, {":", 16, 36}};
  for (const auto& t : testi) {
    RECT r{300 + t.da, 400, 300 + t.a, 420};
    DrawTextA(&atteso, t.testo, -1, &r, 293);
  }
  // The compared area reaches a few pixels beyond the 90 × 20 readout, so text spilling over its
  // edge is caught too.
  for (int y = 398; y < 424; ++y)
    for (int x = 296; x < 396; ++x) ASSERT_EQ(GetPixel(&Form1, x, y), GetPixel(&atteso, x, y)) << x << "," << y;
  // Guards against both pictures matching merely because neither contains any text.
  EXPECT_GT(conta(Form1, RGB(255, 255, 0), 300, 400, 390, 420), 20);
}

TEST_F(Orologio, LancetteAlleTreEAlleQuindici) {
  ora(3, 0, 0);
  e444r_sfondo_orologio();
  e444r_disegna_orologio();
  EXPECT_EQ(pixel(514, 450), RGB(200, 0, 0)) << "hour hand straight to the right";
  EXPECT_EQ(pixel(500, 429), RGB(0, 200, 0)) << "minute hand straight up, 21 px";
  // Both hands point up at 0 minutes and 0 seconds. The second hand is painted last and is
  // shorter, which is why the minute colour shows at 21 px and the second colour at 10 px.
  EXPECT_EQ(pixel(500, 440), RGB(0, 0, 200)) << "second hand over the minute hand";
  EXPECT_EQ(pixel(486, 450), colore_slot(157)) << "nothing to the left";
  const auto tre = quadrante();

  ora(15, 0, 0);
  e444r_sfondo_orologio();
  e444r_disegna_orologio();
  // The dial runs on twelve hours, so 15:00 must match 3:00 pixel for pixel.
  EXPECT_EQ(quadrante(), tre);
}

TEST_F(Orologio, OraInvariataNonDisegnaNulla) {
  ora(12, 30, 0);
  e444r_sfondo_orologio();
  e444r_disegna_orologio();
  // Wiping the form makes any repainting visible, since the whole 803 × 602 area must then keep
  // the background colour.
  Form1.riempi(sfondo);
  e444r_sfondo_orologio();
  e444r_disegna_orologio();
  EXPECT_EQ(conta(Form1, sfondo, 0, 0, 803, 602), 803 * 602);
}

// The digital position governs the hands as well: they keep a valid position here and still aren't
// drawn. Leaving the hour unrecorded means the clock still counts as changed when a position
// appears.
TEST_F(Orologio, SenzaLetturaDigitaleNienteEOraNonRegistrata) {
  posizione_orologio = {0, 0};
  ora(8, 1, 2);
  e444r_disegna_orologio();
  EXPECT_EQ(ore_disegnate, 100);
  EXPECT_EQ(conta(Form1, sfondo, 0, 0, 803, 602), 803 * 602);
}

// --- lamps and switches ----------------------------------------------------------------------

TEST_F(Strumenti, SpieForzateSiRidisegnanoTutteUnaVolta) {
  // Points at the global position, state and drawn copy of one desk element, so the same loops can
  // force, draw and check them all.
  struct elemento {
    POINTAPI* posizione;
    int32_t* stato;
    int32_t* disegnato;
    int32_t valore;
    int slot;  // expected look
  };
  // The pulsante_s position lives in element 0 of the two anti-slip arrays, not in a POINTAPI.
  // This local takes its place in the table and is copied into the arrays after the loop.
  POINTAPI prova{0, 0};
  const elemento elementi[] = {
      {&posizione_interruttore_t1, &interruttore_t1, &interruttore_t1_disegnato, 1, 11},
      {&posizione_interruttore_t2, &interruttore_t2, &interruttore_t2_disegnato, 0, 10},
      {&posizione_interruttore_gs, &interruttore_gs, &interruttore_gs_disegnato, 1, 11},
      {&posizione_interruttore_cd, &interruttore_cd, &interruttore_cd_disegnato, 0, 10},
      {&posizione_interruttore_vr, &interruttore_vr, &interruttore_vr_disegnato, 1, 11},
      {&posizione_interruttore_cc, &interruttore_cc, &interruttore_cc_disegnato, 1, 149},
      {&posizione_ir_comando_apertura, &ir_comando_apertura, &ir_comando_apertura_disegnato, 1, 19},
      {&posizione_ir_comando_chiusura, &ir_comando_chiusura, &ir_comando_chiusura_disegnato, 0, 18},
      {&posizione_rec_comando, &rec_comando, &rec_comando_disegnato, 1, 13},
      {&posizione_rec_spia, &spia_rec, &spia_rec_disegnata, 0, 16},
      {&posizione_chiave_banco, &chiave_banco, &chiave_banco_disegnata, 1, 151},
      {&posizione_interruttore_fari_alti, &interruttore_fari_alti, &interruttore_fari_alti_disegnato, 1, 44},
      {&posizione_tromba, &pulsante_tromba, &pulsante_tromba_disegnato, 2, 39},
      {&posizione_sabbiere, &sabbiere, &sabbiere_disegnato, 0, 42},
      {&posizione_fischio, &pulsante_fischio, &pulsante_fischio_disegnato, 1, 37},
      {&posizione_interruttore_fari_bassi, &interruttore_fari_bassi, &interruttore_fari_bassi_disegnato, 2, 46},
      {&prova, &pulsante_s, &pulsante_s_disegnato, 1, 45},
  };
  for (int slot = 10; slot <= 152; ++slot) sprite(slot, 6, 6);
  int i = 0;
  // Elements sit 20 px apart and sprites are 6 px wide, so none overlaps its neighbour. A drawn
  // copy of -1 differs from every valid state and forces a redraw.
  for (const elemento& e : elementi) {
    *e.posizione = {20 + 20 * i++, 300};
    *e.stato = e.valore;
    *e.disegnato = -1;
  }
  posizioni_x_antislittante[0] = prova.x;
  posizioni_y_antislittante[0] = prova.y;
  posizione_spia_ir_aperto = {20, 340};
  ir_chiuso = 0;
  ir_chiuso_disegnato = -1;
  circuiti_comando_alimentati = circuiti_comando_alimentati_precedente = 1;

  e444r_disegna_spie();
  for (const elemento& e : elementi) {
    // Offset 5 is the last row and column of a 6 × 6 sprite, so this also shows that the full size
    // was copied.
    EXPECT_EQ(pixel(e.posizione->x + 5, e.posizione->y + 5), colore_slot(e.slot)) << "slot " << e.slot;
    EXPECT_EQ(*e.disegnato, e.valore);
  }
  EXPECT_EQ(pixel(20, 340), colore_slot(21)) << "breaker open with the circuits powered";
  EXPECT_EQ(ir_chiuso_disegnato, 0);

  // Nothing changed: nothing is drawn again.
  Form1.riempi(sfondo);
  e444r_disegna_spie();
  EXPECT_EQ(conta(Form1, sfondo, 0, 0, 803, 602), 803 * 602);

  // The high beams at 0 show the sprite; the breaker lamp follows a change of the circuits.
  interruttore_fari_alti = 0;
  // ir_chiuso stays the same here; only the difference between the circuits' value and its
  // previous copy, still 1, makes the breaker lamp redraw. Without that comparison it would keep
  // the powered look.
  circuiti_comando_alimentati = 0;  // the battery model has not yet copied it
  e444r_disegna_spie();
  EXPECT_EQ(pixel(posizione_interruttore_fari_alti.x, 300), colore_slot(43));
  EXPECT_EQ(pixel(20, 340), colore_slot(22));
}

TEST_F(Strumenti, ElementoFuoriBancoSegueLoStatoSenzaDisegnare) {
  sprite(149, 6, 6);
  sprite(150, 6, 6);
  posizione_interruttore_cc = {0, 0};
  interruttore_cc = 1;
  // The copy must leave -1 even off the desk; otherwise the element would count as changed in each
  // frame.
  interruttore_cc_disegnato = -1;
  e444r_disegna_spie();
  EXPECT_EQ(interruttore_cc_disegnato, 1);
  EXPECT_EQ(conta(Form1, colore_slot(149), 0, 0, 10, 10), 0);
}

// --- anti-slip lamps -------------------------------------------------------------------------

class Antislittante : public Strumenti {
protected:
  // Puts the slip lamps in one row and the intervention lamps 20 px below. Indices 1 to 4 are the
  // axles; index 0 holds pulsante_s in the upper row and the device lamp in the lower. For axle i
  // the slip lamp uses slot 60 + i lit and 70 + i dark, the intervention lamp 64 + i and 74 + i.
  void SetUp() override {
    Strumenti::SetUp();
    for (int slot = 60; slot <= 78; ++slot) sprite(slot, 4, 4);
    for (size_t i = 0; i <= 4; ++i) {
      posizioni_x_antislittante[i] = 100 + 10 * int(i);
      posizioni_y_antislittante[i] = 500;
      posizioni_x_antislittante_intervento[i] = 100 + 10 * int(i);
      posizioni_y_antislittante_intervento[i] = 520;
      assi_slittanti[i] = assi_antislittante[i] = assi_esclusi[i] = lampeggio_spie_slittamento[i] = 0;
      // Drawn copies equal to the dark state mean that a slip lamp is painted only once its flag
      // changes.
      spie_slittamento_disegnate[i] = 0;
      tempi_slittamento[i] = 0;
    }
    circuiti_comando_alimentati = 1;
    prova_antislittante_attiva = 0;
    pulsante_s = 0;
    velocita_treno = 0;
    passo_tempo = 0.25;
  }
  COLORREF spia(size_t asse) const { return pixel(posizioni_x_antislittante[asse], 500); }
  COLORREF intervento(size_t asse) const { return pixel(posizioni_x_antislittante_intervento[asse], 520); }
};

// The 0.7 s delay is already counted down in the call that sees the change. With steps of 0.25 s
// it runs 0.45, 0.2, -0.05, so it expires in the third call.
TEST_F(Antislittante, InterventoSegueLoSlittamentoDopo07s) {
  assi_slittanti[2] = 1;
  e444r_disegna_antislittante();
  EXPECT_EQ(spia(2), colore_slot(62)) << "the slip lamp lights at once";
  EXPECT_EQ(intervento(0), colore_slot(60)) << "device active";
  EXPECT_EQ(assi_antislittante[2], 0);  // 0.45 s left
  e444r_disegna_antislittante();        // 0.2 s
  EXPECT_EQ(assi_antislittante[2], 0);
  e444r_disegna_antislittante();  // expired: the flag follows the slip flag
  EXPECT_EQ(assi_antislittante[2], 1);
  // The lamps are painted before the flag is updated within a call, so the intervention lamp
  // follows one call later.
  EXPECT_EQ(intervento(2), sfondo);
  e444r_disegna_antislittante();
  EXPECT_EQ(intervento(2), colore_slot(66));

  // Every change of the slip lamp restarts the delay; when it ends the flag takes the slip
  // flag's value of that moment.
  assi_slittanti[2] = 0;
  e444r_disegna_antislittante();
  EXPECT_EQ(spia(2), colore_slot(72));
  assi_slittanti[2] = 1;
  e444r_disegna_antislittante();
  assi_slittanti[2] = 0;
  e444r_disegna_antislittante();
  e444r_disegna_antislittante();
  // Without restarts the delay begun at the first change would have run 0.45, 0.2, -0.05 and
  // cleared the flag two calls ago. The last change restarted it, so 0.2 s remain.
  EXPECT_EQ(assi_antislittante[2], 1) << "without the restarts the delay would have ended";
  e444r_disegna_antislittante();
  EXPECT_EQ(assi_antislittante[2], 0);
  e444r_disegna_antislittante();
  EXPECT_EQ(intervento(2), colore_slot(76));
  // On expiry the timer is set to 1000000 and keeps counting down, which keeps it from expiring
  // again soon; one more call has taken 0.25 off.
  EXPECT_EQ(tempi_slittamento[2], 1000000 - 0.25) << "parked";
}

TEST_F(Antislittante, SenzaAlimentazioneTutteSpente) {
  for (size_t i = 1; i <= 4; ++i) assi_slittanti[i] = 1;
  e444r_disegna_antislittante();
  circuiti_comando_alimentati = 0;
  e444r_disegna_antislittante();
  // The slip flags are still 1: lack of supply overrides them and shows the dark sprites.
  for (size_t i = 1; i <= 4; ++i) EXPECT_EQ(spia(i), colore_slot(70 + int(i)));
  EXPECT_EQ(intervento(0), colore_slot(70));
}

TEST_F(Antislittante, PulsanteProvaAccendeOgniSpia) {
  pulsante_s = 1;
  e444r_disegna_antislittante();
  for (size_t i = 1; i <= 4; ++i) {
    // The button sets the slip flags themselves, not just the look of the lamps.
    EXPECT_EQ(assi_slittanti[i], 1);
    EXPECT_EQ(spia(i), colore_slot(60 + int(i)));
  }
}

TEST_F(Antislittante, LampeggioDellaProva) {
  // A fixed seed makes the random choice of lamps repeatable.
  Randomize_seme(7);
  velocita_treno = 10;
  prova_antislittante_attiva = 1;
  auto accese = [] {
    int n = 0;
    for (size_t i = 1; i <= 4; ++i) n += lampeggio_spie_slittamento[i];
    return n;
  };
  int prima = 0;
  for (int k = 0; k < 6; ++k) {
    // 600 ms is past the half-second step, so each pass allows one step. A step may light nothing
    // new, hence the range of zero or one.
    orologio_prova_avanza(600);
    e444r_disegna_antislittante();
    EXPECT_GE(accese(), prima);
    EXPECT_LE(accese(), prima + 1) << "one lamp per half second";
    prima = accese();
  }
  EXPECT_GT(prima, 0);
  orologio_prova_avanza(100);
  e444r_disegna_antislittante();
  EXPECT_EQ(accese(), prima) << "less than half a second later: no step";

  prova_antislittante_attiva = 0;
  for (int k = 0; k < 4; ++k) {
    orologio_prova_avanza(600);
    e444r_disegna_antislittante();
    EXPECT_LE(prima - accese(), 1) << "one forced lamp at most goes out per step";
    prima = accese();
  }
  // Makes sure that at least one lamp is forced on, so the standstill check has something to
  // clear.
  lampeggio_spie_slittamento[1] = 1;
  velocita_treno = 0;
  e444r_disegna_antislittante();
  EXPECT_EQ(accese(), 0) << "at standstill all go out";
}

// --- hand-brake wheel ------------------------------------------------------------------------

TEST_F(Strumenti, VolantinoFrenoAMano) {
  // The wheel is painted on Picture_comandi, not on the form itself, so this surface is the one to
  // wipe between drawings.
  Superficie& pannello = Form1.Picture_comandi;
  posizione_freno_a_mano = {150, 150};
  const COLORREF nero = RGB(0, 0, 0);
  freno_a_mano = 0;
  e444r_disegna_manopola();
  EXPECT_EQ(freno_a_mano_disegnato, 0);
  EXPECT_EQ(pixel_pannello(150, 101), nero) << "handle straight above the centre";
  EXPECT_EQ(pixel_pannello(150, 199), sfondo);
  // A point on the rim's 43 px radius at 45 degrees: each offset is about 30.4 px, giving pixel
  // (180, 180).
  const double d = 43 / std::sqrt(2.0);
  EXPECT_EQ(pixel_pannello(int(150 + d), int(150 + d)), nero) << "the rim";
  // About 29.7 px out on the diagonal, so inside the rim. The next check is equally far out but
  // horizontal, where a spoke runs.
  EXPECT_EQ(pixel_pannello(150 + 21, 150 + 21), sfondo) << "between two spokes";
  EXPECT_EQ(pixel_pannello(150 + 30, 150), nero) << "a spoke";
  EXPECT_EQ(pixel_pannello(150, 150), nero) << "the hub";

  pannello.riempi(sfondo);
  // Full travel is therefore six turns, and a quarter of it leaves the handle half a turn from the
  // top.
  freno_a_mano = 0.25;  // one and a half turns: the handle straight below
  e444r_disegna_manopola();
  EXPECT_EQ(pixel_pannello(150, 198), nero);
  EXPECT_EQ(pixel_pannello(150, 101), sfondo);
}

TEST_F(Strumenti, SettoreAnelloChiuso) {
  Superficie s(100, 100, sfondo);
  e444r_disegna_settore(s, 50, 50, 20, 30, RGB(1, 2, 3), RGB(4, 5, 6), 10);
  // Samples the ring right round at mid-width (25 px), in the hole (15 px) and outside (34 px), so
  // a gap at the closing joint or a filled centre would show. Mid-width accepts either of the two
  // colours.
  for (double a = 0; a < 6.28; a += 0.3) {
    const POINTAPI dentro = e444r_punto_polare(50, 50, 25, a);
    EXPECT_NE(GetPixel(&s, dentro.x, dentro.y), sfondo) << a;
    const POINTAPI centro = e444r_punto_polare(50, 50, 15, a);
    EXPECT_EQ(GetPixel(&s, centro.x, centro.y), sfondo) << a;
    const POINTAPI fuori = e444r_punto_polare(50, 50, 34, a);
    EXPECT_EQ(GetPixel(&s, fuori.x, fuori.y), sfondo) << a;
  }
  // 25 px below the centre lies within the ring's width, where the second colour is the fill.
  EXPECT_EQ(GetPixel(&s, 50, 75), RGB(4, 5, 6));
  e444r_disegna_settore(s, 50, 50, 20, 30, 0, 0, 0);  // no steps: still a ring, no division by zero
}

}  // namespace
}  // namespace vardomix::prova_e444r_strumenti
