#include "view/immagini.h"

#include <gtest/gtest.h>

#include <cmath>

#include "frame/form2.h"
#include "platform/percorsi.h"
#include "tests/support/cartella_prova.h"
#include "tests/view/ambiente_vista.h"
#include "view/oggetti_linea.h"

namespace prova_immagini {

using namespace vardomix;

namespace {

constexpr COLORREF rosso = RGB(200, 0, 0);
constexpr COLORREF cielo = RGB(0, 0, 255);

class Immagini : public ::testing::Test {
 protected:
  void SetUp() override {
    prova::stato_iniziale();
    prova::linea_retta(8000);
    percorso_programma = cartella_base();
    nome_percorso = "Linea";
    nome_treno = "Treno";
    file_immagini_scenario.fill("");
    file_immagini_scenario[3] = "casa.bmp";
    // A red house front on a white ground (the white is transparent).
    Superficie casa(20, 10, RGB(255, 255, 255));
    for (int y = 2; y < 8; ++y)
      for (int x = 5; x < 15; ++x) casa.riga(y)[x] = pixel_da_colore(rosso);
    ASSERT_TRUE(casa.salva_bmp(cartella.nativo("scenari/Linea_Treno_casa.bmp")));
    immagini_attive.fill(0);
    tela.ridimensiona(600, 378);
    tela.riempi(cielo);
    tela_scena = &tela;
    passo_tempo = 0;
    luminosita = 1;
  }
  // Object 70 (a = 3 m into the 50 m before section 40: metre 1953, picture 3, 8 m wide,
  // stretch mode 3, visible from 500 m) and its companion 71.
  static void oggetti(int16_t p1 = 1503, uint8_t slot_dato = 0, int16_t velocita = 0) {
    auto& o = segmenti_linea[40].oggetti;
    o[2] = {70, {0, p1, 0, 0, 263}, 65};
    o[5] = {71, {0, p1, 90, velocita, 100}, slot_dato};
  }
  static uint8_t slot_compagno() { return segmenti_linea[40].oggetti[5].valore; }
  int conta(COLORREF c) const {
    int n = 0;
    for (int y = 0; y < tela.altezza(); ++y)
      for (int x = 0; x < tela.larghezza(); ++x) n += colore_da_pixel(tela.riga(y)[x]) == c;
    return n;
  }
  CartellaProva cartella;
  Superficie tela;
};

}  // namespace

TEST_F(Immagini, CaricataNelPrimoSlotLiberoEDisegnataConIlBiancoTrasparente) {
  oggetti();
  immagini_attive[1] = 1;  // slot 1 is taken
  prova::camera_a(1900);
  disegna_oggetto(40);
  EXPECT_EQ(slot_compagno(), 2);
  EXPECT_EQ(immagini_attive[2], 2);
  EXPECT_EQ(Form2.Picture_oggetto(2).larghezza(), 20);
  EXPECT_EQ(Form2.Picture_oggetto(22).larghezza(), 20);  // its mask
  // The scene shows the house as shaded for its distance, and the sky where the picture is white.
  const COLORREF casa = GetPixel(&Form2.Picture_oggetto(2), 10, 5);
  EXPECT_EQ(GetPixel(&Form2.Picture_oggetto(2), 0, 0), RGB(255, 255, 255));
  EXPECT_GT(conta(casa), 0);
  EXPECT_EQ(conta(casa) + conta(cielo), 600 * 378);
  // Drawn again from the same slot: nothing is loaded a second time.
  disegna_oggetto(40);
  EXPECT_EQ(immagini_attive[3], 0);
}

TEST_F(Immagini, VentiSlotOccupatiNienteCaricato) {
  oggetti();
  for (int k = 1; k <= 20; ++k) immagini_attive[static_cast<size_t>(k)] = k;
  prova::camera_a(1900);
  disegna_oggetto(40);
  EXPECT_EQ(slot_compagno(), 0);
  EXPECT_EQ(conta(cielo), 600 * 378);
}

TEST_F(Immagini, SlotScrittoNeiDatiNonVale) {
  oggetti(1503, 99);  // a slot number beyond the 20, brought by the data
  prova::camera_a(1900);
  disegna_oggetto(40);
  EXPECT_EQ(slot_compagno(), 1);
  oggetti(1503, 4);  // a slot that holds no picture
  disegna_oggetto(40);
  EXPECT_EQ(slot_compagno(), 2);
}

TEST_F(Immagini, FuoriDagliOttantaMetriDiTestaDellaStazione) {
  scenario.stazioni[1].inizio = 1900;
  scenario.stazioni[1].fine = 2300;
  stazione_corrente = 1;
  oggetti(1503);  // metre 1953: 53 m into the station
  prova::camera_a(1800);
  disegna_oggetto(40);
  EXPECT_EQ(slot_compagno(), 0);
  oggetti(1503 + 500 * 40);  // metre 1993
  disegna_oggetto(40);
  EXPECT_EQ(slot_compagno(), 1);
  stazione_corrente = 0;
}

TEST_F(Immagini, MotoVersoLAltoQuandoIlTrenoSiAvvicina) {
  oggetti(1503, 0, 500);  // 5 m/s upwards once less than 200 m ahead
  passo_tempo = 0.1;
  prova::camera_a(1953 - 250);
  disegna_oggetto(40);
  const int k = slot_compagno();
  ASSERT_EQ(k, 1);
  EXPECT_EQ(spostamento_immagini_y[1], 0);
  prova::camera_a(1953 - 150);
  disegna_oggetto(40);
  EXPECT_NEAR(spostamento_immagini_y[1], -0.5, 1e-9);
  EXPECT_NEAR(spostamento_immagini_x[1], 0.5 * std::cos(90 * 3.1415 / 180), 1e-9);
}

TEST_F(Immagini, OmbreggiaturaPerLuceEDistanza) {
  oggetti();
  prova::camera_a(1900);
  disegna_oggetto(40);
  ASSERT_EQ(slot_compagno(), 1);
  PictureBox& p = Form2.Picture_oggetto(1);
  // At night outside, no headlight response, no minimum: the light itself; white is kept.
  luminosita = 0.5;
  disegna_immagine_aggiorna(1, 1, 0, 0, 1900, 300);
  EXPECT_EQ(GetPixel(&p, 10, 5), RGB(100, 0, 0));
  EXPECT_EQ(GetPixel(&p, 0, 0), RGB(255, 255, 255));
  // A minimum brightness of 10 tenths keeps the colours.
  disegna_immagine_aggiorna(1, 1, 10, 0, 1900, 300);
  EXPECT_EQ(GetPixel(&p, 10, 5), rosso);
  // At its fade distance the picture is the daylight grey.
  disegna_immagine_aggiorna(1, 1, 10, 0, 1900 + 300, 300);
  EXPECT_EQ(GetPixel(&p, 10, 5), RGB(60, 60, 60));  // 0.5 × 119 = 59.5 → 60
  // In a tunnel it goes to black.
  segmenti_linea[44].galleria = 1;
  disegna_immagine_aggiorna(1, 1, 10, 0, 2200, 300);
  EXPECT_EQ(GetPixel(&p, 10, 5), RGB(0, 0, 0));
  // Released, and a slot outside 1…20 is ignored.
  disegna_immagine_aggiorna(2, 1, 0, 0, 0, 0);
  EXPECT_EQ(pixel_immagini[1].size(), 3u);
  disegna_immagine_aggiorna(1, 1, 0, 0, 1900, 300);  // nothing kept: nothing changes
  disegna_immagine_aggiorna(0, 21, 0, 0, 0, 0);
  disegna_immagine_aggiorna(1, -1, 0, 0, 0, 0);
}

}  // namespace prova_immagini
