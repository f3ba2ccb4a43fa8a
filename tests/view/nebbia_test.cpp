#include "view/nebbia.h"

#include <gtest/gtest.h>

#include "tests/view/ambiente_vista.h"
#include "view/oggetti_linea.h"

namespace prova_nebbia {

using namespace vardomix;

namespace {

constexpr COLORREF fondo = RGB(0, 0, 0);
constexpr COLORREF grigio_nebbia = RGB(200, 160, 120);

class Nebbia : public ::testing::Test {
 protected:
  void SetUp() override {
    prova::stato_iniziale();
    prova::linea_retta(6000);
    prova::camera_a(1000);
    altezza_scena = 378;
    scostamento_vista = 0;
    tela.ridimensiona(600, 378);
    tela.riempi(fondo);
    tela_scena = &tela;
    colore_nebbia = grigio_nebbia;
    intensita_nebbia = 0;
    nebbia_residua = 0;
    posizione_oggetto_nebbia = 0;
    lunghezza_oggetto_nebbia = 0;
    soglia_nebbia_ultima = 0;
    nebbia_minima = 0;
    passo_tempo = 0;
    velocita_treno = 0;
  }
  COLORREF pixel(int x, int y) { return GetPixel(&tela, x, y); }
  // A channel blended by w of 80 rows, as the gradient does it in integers.
  static int mescolato(int c, int f, int w) {
    const int g = w * 256 / 80;
    return (c * (256 - g) + g * f) / 256;
  }
  Superficie tela;
};

}  // namespace

TEST_F(Nebbia, SogliaSecondoLaDensita) {
  const struct {
    double F;
    int32_t soglia;
  } casi[] = {{1, 248},   {23, 248},  {50, 227},  {100, 212}, {200, 196}, {250, 196},
              {251, 195}, {301, 194}, {351, 193}, {401, 192}, {451, 191}, {480, 191}};
  for (const auto& c : casi) {
    intensita_nebbia = c.F;
    disegna_nebbia();
    EXPECT_EQ(soglia_nebbia, c.soglia) << c.F;
    EXPECT_EQ(distanza_nebbia, c.F);
    EXPECT_EQ(nebbia_residua, 325);
  }
}

TEST_F(Nebbia, NebbiaPienaESfumaturaDiOttantaRighe) {
  intensita_nebbia = 100;
  disegna_nebbia();
  for (int x : {0, 300, 599}) EXPECT_EQ(pixel(x, 211), grigio_nebbia) << x;
  // Column 0 (profile 0): full fog at the threshold, clear 110 rows below.
  EXPECT_EQ(pixel(0, 212), grigio_nebbia);
  EXPECT_EQ(pixel(0, 321), fondo);
  EXPECT_EQ(pixel(0, 322), fondo);
  const int w = 321 - 290;  // row 290 is band row 31
  EXPECT_EQ(pixel(0, 290), RGB(mescolato(0, 200, w), mescolato(0, 160, w), mescolato(0, 120, w)));
  // The middle column (profile 30) starts 30 rows higher.
  EXPECT_EQ(pixel(300, 291), fondo);
  EXPECT_EQ(pixel(300, 290), RGB(mescolato(0, 200, 1), mescolato(0, 160, 1), mescolato(0, 120, 1)));
  EXPECT_EQ(pixel(300, 212), RGB(mescolato(0, 200, 79), mescolato(0, 160, 79), mescolato(0, 120, 79)));
}

TEST_F(Nebbia, DopoLaNebbiaSiDiradaColCammino) {
  intensita_nebbia = 100;
  disegna_nebbia();
  intensita_nebbia = 0;
  velocita_treno = 20;
  passo_tempo = 0.05;  // 1 m a frame
  disegna_nebbia();
  EXPECT_DOUBLE_EQ(nebbia_residua, 325 - 1 * (400 - 325) * 0.005);
  EXPECT_DOUBLE_EQ(distanza_nebbia, 103);
  EXPECT_EQ(soglia_nebbia, 212);  // not below the last threshold of weather fog
  // Well thinned: the threshold follows R − 75, below 0 the solid part is gone and the band
  // shrinks to s + 110 rows.
  nebbia_residua = 60;
  tela.riempi(fondo);
  passo_tempo = 0;
  disegna_nebbia();
  EXPECT_EQ(soglia_nebbia, -15);
  EXPECT_EQ(pixel(0, 0), grigio_nebbia);  // band row 94
  EXPECT_EQ(pixel(0, 50), RGB(mescolato(0, 200, 44), mescolato(0, 160, 44), mescolato(0, 120, 44)));
  EXPECT_EQ(pixel(0, 94), fondo);
  EXPECT_EQ(pixel(0, 95), fondo);
  // Backwards the fog comes back (twice as fast below 160); forwards it ends.
  velocita_treno = -20;
  passo_tempo = 0.05;
  nebbia_residua = 100;
  disegna_nebbia();
  EXPECT_DOUBLE_EQ(nebbia_residua, 101.5 + (400 - 101.5) * 0.005);
  nebbia_residua = 1;
  velocita_treno = 20;
  passo_tempo = 1;
  disegna_nebbia();
  EXPECT_EQ(nebbia_residua, 0);
  EXPECT_EQ(distanza_nebbia, 0);
}

TEST_F(Nebbia, BandaOltreIlFondoDellaTelaSaltaLeSueRighe) {
  altezza_scena = 300;
  tela.ridimensiona(600, 300);
  tela.riempi(fondo);
  intensita_nebbia = 10;  // threshold 248: the band would reach row 357
  disegna_nebbia();
  EXPECT_EQ(soglia_nebbia, 248);
  const int w = 248 + 109 - 299;  // the canvas's last row is band row 58
  EXPECT_EQ(pixel(0, 299), RGB(mescolato(0, 200, w), mescolato(0, 160, w), mescolato(0, 120, w)));
  EXPECT_EQ(pixel(0, 248), grigio_nebbia);
}

TEST_F(Nebbia, BancoDiNebbiaLontano) {
  // A fog bank (object 80) found by the object dispatcher 400 m ahead.
  const int32_t s = 28;  // 1400 m
  tipo_oggetto& o = segmenti_linea[s].oggetti[0];
  o.codice = 80;
  o.parametri[1] = 150;
  o.parametri[3] = 90;
  o.parametri[4] = 100;
  o.valore = 110;
  oggetto_nebbia_trovato = 0;
  disegna_oggetto(s);
  EXPECT_EQ(posizione_oggetto_nebbia, 1400);
  EXPECT_EQ(lunghezza_oggetto_nebbia, 150);
  EXPECT_EQ(colore_nebbia_rgb.rosso, 90);
  EXPECT_EQ(colore_nebbia_rgb.blu, 110);
  disegna_nebbia();
  EXPECT_DOUBLE_EQ(distanza_nebbia, 1400 - 1000 + 150);
  EXPECT_GT(soglia_nebbia, rettangolo_testo.Top);
  EXPECT_EQ(pixel(300, (rettangolo_testo.Top + soglia_nebbia) / 2), grigio_nebbia);
  EXPECT_EQ(pixel(300, 377), fondo);
  // Weather fog hides the bank.
  intensita_nebbia = 50;
  disegna_nebbia();
  EXPECT_EQ(posizione_oggetto_nebbia, 0);
  EXPECT_EQ(distanza_nebbia, 50);
}

TEST_F(Nebbia, OggettoNebbiaSenzaValoreOSottoNebbiaMeteo) {
  const int32_t s = 28;
  tipo_oggetto& o = segmenti_linea[s].oggetti[3];
  o.codice = 80;
  oggetto_nebbia_trovato = 0;
  disegna_oggetto(s);  // p1 = 0: found, but no bank
  EXPECT_EQ(oggetto_nebbia_trovato, 1);
  EXPECT_EQ(posizione_oggetto_nebbia, 0);
  o.parametri[1] = 150;
  intensita_nebbia = 20;
  posizione_oggetto_nebbia = 0;
  disegna_oggetto(s);  // weather fog: only the flag
  EXPECT_EQ(posizione_oggetto_nebbia, 0);
  intensita_nebbia = 0;
  prova::camera_a(1400 - 23);  // 23 m ahead is too near
  oggetto_nebbia_trovato = 0;
  disegna_oggetto(s);
  EXPECT_EQ(oggetto_nebbia_trovato, 0);
  EXPECT_EQ(posizione_oggetto_nebbia, 0);
}

}  // namespace prova_nebbia
