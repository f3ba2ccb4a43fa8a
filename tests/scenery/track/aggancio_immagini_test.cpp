/*
 * Checks how a picture held in Form2.aggancio is stored, tinted and placed on screen. The fixture
 * paints a tiny picture, sets its size in globals and has it stored; the tests then ask for a tint
 * at a given metre and read the pixels back from the same Form2 picture. Storing has to come after
 * painting and sizing, because the tint is worked out from the stored bytes. The placement test
 * uses only the projection globals and the station record.
 */
#include "scenery/track/aggancio_immagini.h"

#include <gtest/gtest.h>

#include "frame/form2.h"
#include "frame/stato_frame.h"
#include "tests/scenery/track/ambiente_gallerie.h"
#include "view/proiezione.h"

namespace prova_track_aggancio_immagini {

using namespace vardomix;

namespace {

constexpr COLORREF bianco = RGB(255, 255, 255);

class Aggancio : public prova::AmbienteGallerie {
protected:
  void SetUp() override {
    AmbienteGallerie::SetUp();
    // A 3 × 2 picture: a white background pixel and five coloured ones.
    Form2.aggancio.ridimensiona(3, 2);
    const COLORREF colori[6] = {bianco, RGB(200, 100, 40), RGB(10, 20, 30), RGB(255, 255, 254), RGB(0, 0, 0),
                                RGB(90, 180, 250)};
    // Row by row: k = 4 lands at column 1, row 1.
    for (int k = 0; k < 6; ++k) SetPixel(&Form2.aggancio, k % 3, k / 3, colori[k]);
    larghezza_immagine_aggancio = 3;
    altezza_immagine_aggancio = 2;
    disegna_aggancio_memorizza_immagine();
    // With the camera at metre 1000, an argument of 1000 + d means d metres ahead.
    prova::camera_a(1000);
  }
  // The picture's size, its loaded mark and station 1 are globals, so they would otherwise carry
  // over into the next test.
  void TearDown() override {
    scenario.stazioni[1] = tipo_stazione{};
    larghezza_immagine_aggancio = altezza_immagine_aggancio = 0;
    immagine_aggancio_caricata = 0;
    AmbienteGallerie::TearDown();
  }
  static COLORREF punto(int x, int y) { return GetPixel(&Form2.aggancio, x, y); }
};

TEST_F(Aggancio, CopiaEdEsattamenteHRighe) {
  // One element more than the 24 bytes of pixels, as the array runs from 0 to w·h·4 inclusive.
  EXPECT_EQ(immagine_aggancio_2.size(), 3u * 2 * 4 + 1);
  EXPECT_EQ(intestazione_bitmap.biSizeImage, 24u);
  EXPECT_EQ(intestazione_bitmap.biBitCount, 32);
}

TEST_F(Aggancio, AllaLuceDelGiornoEVicinoTornaUguale) {
  const COLORREF prima[6] = {punto(0, 0), punto(1, 0), punto(2, 0), punto(0, 1), punto(1, 1), punto(2, 1)};
  luminosita = 1;
  disegna_aggancio_aggiorna_immagine(1000);  // L = 1, f = 0
  for (int k = 0; k < 6; ++k) EXPECT_EQ(punto(k % 3, k / 3), prima[k]) << k;
}

TEST_F(Aggancio, TintaPerDistanzaNotteEGalleria) {
  // Third row worked out: at L = 0.5 the colour halves to (100, 50, 20), and the mean with grey 60
  // is (80, 55, 40).
  const struct {
    double luce, fari;
    int32_t davanti;
    bool galleria;
    COLORREF atteso;  // of the pixel (200, 100, 40)
  } casi[] = {
      {1, 0, 500, false, RGB(119, 119, 119)},  // 500 m: all haze
      {1, 0, 900, false, RGB(119, 119, 119)},
      {0.5, 0, 250, false, RGB(80, 55, 40)},   // L = 0.5, half way to the grey 60
      {0, 0, 0, false, RGB(30, 15, 6)},        // night in the open: 15 % of the colour
      {1, 0, 500, true, RGB(0, 0, 0)},         // covered: black haze whatever the daylight
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(testing::Message() << c.luce << " " << c.davanti << " " << c.galleria);
    luminosita = c.luce;
    intensita_fari = c.fari;
    // Segments are 50 m long, and the one at the picture's metre is covered, not the camera's:
    // 1500 / 50 = 30.
    segmenti_linea[static_cast<size_t>((1000 + c.davanti) / 50)].galleria = c.galleria ? 1 : 0;
    // Each case starts again from the stored colours; tinting the previous result would leave the
    // second row's grey in all later ones.
    disegna_aggancio_aggiorna_immagine(1000 + c.davanti);
    EXPECT_EQ(punto(1, 0), c.atteso);
    EXPECT_EQ(punto(0, 0), bianco) << "white is the mask's background";
    segmenti_linea[static_cast<size_t>((1000 + c.davanti) / 50)].galleria = 0;
  }
}

TEST_F(Aggancio, ImmagineLargaOltre1024Pixel) {
  // Wider than the 16-bit row arithmetic could size: 4·w bytes a row all the same.
  Form2.aggancio.ridimensiona(1500, 2);
  // The last pixel of the last row is the one a wrong row length would misplace.
  SetPixel(&Form2.aggancio, 1499, 1, RGB(10, 20, 30));
  larghezza_immagine_aggancio = 1500;
  disegna_aggancio_memorizza_immagine();
  ASSERT_EQ(immagine_aggancio_2.size(), 1500u * 2 * 4 + 1);
  luminosita = 1;
  disegna_aggancio_aggiorna_immagine(1000);
  EXPECT_EQ(GetPixel(&Form2.aggancio, 1499, 1), RGB(10, 20, 30));
}

TEST_F(Aggancio, ImmagineTroppoGrandeRifiutata) {
  larghezza_immagine_aggancio = 4097;
  altezza_immagine_aggancio = 10;
  disegna_aggancio_memorizza_immagine();
  // Refusal shows as a zero width and a one-element array, which the tint call below must accept.
  EXPECT_EQ(larghezza_immagine_aggancio, 0);
  EXPECT_EQ(immagine_aggancio_2.size(), 1u);
  disegna_aggancio_aggiorna_immagine(1000);  // nothing to tint, nothing written
}

TEST_F(Aggancio, ArrayDelloStatoSalvatoControllati) {
  aggancio_verifica_immagini_salvate();
  EXPECT_EQ(immagine_aggancio_2.size(), 25u) << "arrays of the picture's size are kept";
  // An arbitrary value, so that the change to -1 can be seen.
  immagine_aggancio_caricata = 7;
  immagine_aggancio_1.assign(13, 0);  // a bound other than w·h·4
  aggancio_verifica_immagini_salvate();
  // One array of the wrong size discards both, even though the second still had its 25 elements.
  EXPECT_EQ(immagine_aggancio_1.size(), 1u);
  EXPECT_EQ(immagine_aggancio_2.size(), 1u);
  EXPECT_EQ(larghezza_immagine_aggancio, 0);
  EXPECT_EQ(immagine_aggancio_caricata, -1) << "the next drawing loads the picture again";
}

TEST_F(Aggancio, PosizioneSulBinarioDelTreno) {
  scenario.stazioni[1].inizio = 900;
  scenario.stazioni[1].fine = 1500;
  stazione_corrente = 1;
  // In thousandths of a metre: it appears as -2.5 in the expected q below.
  scostamento_binario_treno = -2500;
  const struct {
    uint8_t portale, deviato, variante;
    // q is the lateral place handed to the projection; spostamento is then scaled by the projected
    // width, with one pixel added.
    double q, spostamento;
  } casi[] = {
      {0, 0, 0, 0.5, -2.11},
      {1, 0, 0, -2.5 + 0.465, -2.1},
      {1, 1, 0, -2.5 + 1.45, -2.08},
      {1, 1, 3, -9.54, -1.37},
      {1, 0, 4, 0.5, -2.11},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(testing::Message() << int(c.portale) << int(c.deviato) << int(c.variante));
    auto& st = scenario.stazioni[1];
    st.lato_marciapiede = c.portale;
    st.binario_laterale = c.deviato;
    st.codice_scambi = c.variante;
    // The expected x must be taken first, since the call under test leaves its own result in the
    // same proiezione_x.
    proietta_punto(1200, c.q, 8, -1);
    const double X = proiezione_x + c.spostamento * proiezione_larghezza + 1;
    disegna_aggancio_calcola_posizione(1200);
    EXPECT_NEAR(proiezione_x, X, 1e-9);
  }
  // Outside the station the open-line place holds.
  proietta_punto(1600, 0.5, 8, -1);
  const double X = proiezione_x - 2.11 * proiezione_larghezza + 1;
  disegna_aggancio_calcola_posizione(1600);
  EXPECT_NEAR(proiezione_x, X, 1e-9);
  // The fixture's own TearDown does not reset these two.
  stazione_corrente = 0;
  scostamento_binario_treno = 0;
}

}  // namespace

}  // namespace prova_track_aggancio_immagini
