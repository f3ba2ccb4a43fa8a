/*
 * Feeds frame durations to the frame-rate governor and checks how it turns counted frames into a
 * wait, then checks the sound step chosen for a vehicle code and the menu items that set the
 * target. conta_fotogrammi counts frames in short windows and adjusts ritardo_fotogramma, which
 * regola_frequenza_quadri spends as readings of the tick counter. They share global variables,
 * which a test sets beforehand and reads back.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "frame/frequenza_quadri.h"
#include "frame/ganci_finestra.h"
#include "frame/stato_frame.h"
#include "platform/orologio.h"
#include "vehicles/ale642/suoni_ale642.h"
#include "vehicles/e444r/suoni_e444r.h"
#include "vehicles/e646/suoni_e646.h"
#include "vehicles/taf/suoni_taf.h"

namespace prova_frequenza_quadri {

using namespace vardomix;

namespace {

class Governatore : public ::testing::Test {
protected:
  // Leftover window time stays in globals, so without these zeros an earlier test could close a
  // window early. The target of 70 gives 70 × 0.3 = 21 expected frames per window.
  void SetUp() override {
    fotogrammi_massimi = 70;
    fotogrammi_contati = 0;
    tempo_conteggio_fotogrammi = 0;
    fotogrammi_al_secondo = 0;
    fotogrammi_finestra = 0;
    tempo_finestra_fotogrammi = 0;
    fotogrammi_finestra_precedente = 0;
    ritardo_fotogramma = 0;
    tipo_mezzo = "444R";
  }
};

}  // namespace

// 100 frames/s against a target of 70: the window of 30 frames adds (30 − 21) × 250.
TEST_F(Governatore, FinestraDiTrentaFotogrammiAllungaLAttesa) {
  for (int i = 0; i < 29; ++i) conta_fotogrammi(0.01);
  EXPECT_EQ(fotogrammi_finestra, 29);
  EXPECT_EQ(ritardo_fotogramma, 0);
  tempo_finestra_fotogrammi = 0.295;  // the sum of the steps, without the rounding of repeated additions
  // 0.295 + 0.01 = 0.305 passes 0.3 and closes the window; the surplus 0.005 s is kept for the
  // next one.
  conta_fotogrammi(0.01);
  EXPECT_EQ(fotogrammi_finestra_precedente, 30);
  EXPECT_EQ(fotogrammi_finestra, 0);
  EXPECT_NEAR(ritardo_fotogramma, 2250, 1e-6);
  EXPECT_NEAR(tempo_finestra_fotogrammi, 0.005, 1e-12);
}

// The limit is strict: a step of 0 raises the count to 6 but leaves the time at 0.3, and the next
// 0.01 s closes the window with 7.
TEST_F(Governatore, FinestraEsattamenteDi03NonSiChiude) {
  tempo_finestra_fotogrammi = 0.3;
  fotogrammi_finestra = 5;
  conta_fotogrammi(0.0);
  EXPECT_EQ(fotogrammi_finestra, 6);
  EXPECT_EQ(fotogrammi_finestra_precedente, 0);
  conta_fotogrammi(0.01);
  EXPECT_EQ(fotogrammi_finestra_precedente, 7);
}

// 100 − 20 × 12,500 is negative and stops at 0. With 501 frames and the gain of 250 seen for a
// 0.01 s step, 9,999,000 + 480 × 250 = 10,119,000 is cut to 10,000,000.
TEST_F(Governatore, AttesaLimitataTraZeroEDieciMilioni) {
  ritardo_fotogramma = 100;
  tempo_finestra_fotogrammi = 0.3;
  conta_fotogrammi(0.5);  // 1 frame in the window: (1 − 21) × 12,500
  EXPECT_EQ(ritardo_fotogramma, 0);
  ritardo_fotogramma = 9999000;
  fotogrammi_finestra = 500;
  tempo_finestra_fotogrammi = 0.3;
  conta_fotogrammi(0.01);
  EXPECT_EQ(ritardo_fotogramma, 10000000);
}

TEST_F(Governatore, ConteggioAlSecondoEStallo) {
  for (int i = 0; i < 10; ++i) conta_fotogrammi(0.11);
  EXPECT_EQ(fotogrammi_al_secondo, 10);
  EXPECT_EQ(fotogrammi_contati, 0);
  EXPECT_NEAR(tempo_conteggio_fotogrammi, 0.1, 1e-9);
  conta_fotogrammi(25);  // a stall of 25 s: the remainder of 24.1 s is dropped
  EXPECT_EQ(fotogrammi_al_secondo, 1);
  EXPECT_EQ(tempo_conteggio_fotogrammi, 0);
}

// The wait is four passes of n + 1 readings of the tick counter; no wait, no readings.
TEST_F(Governatore, AttesaInQuattroPassateDiLetture) {
  // One millisecond per reading makes the elapsed time equal the number of readings: 4 × 3 = 12.
  orologio_prova_passo_lettura(1);
  tipo_mezzo = "";  // no vehicle: no sound step between the passes reads the clock
  passo_tempo_reale = 0.01;
  ritardo_fotogramma = 2.5;  // rounds to 2 (halves to even): 3 readings per pass
  double prima = orologio_ms_assoluti();
  regola_frequenza_quadri();
  EXPECT_DOUBLE_EQ(orologio_ms_assoluti() - prima, 12);
  ritardo_fotogramma = 0;
  prima = orologio_ms_assoluti();
  regola_frequenza_quadri();
  EXPECT_DOUBLE_EQ(orologio_ms_assoluti() - prima, 0);
}

// Matching is exact and case-sensitive, 645 shares the step of 646, and an unknown or empty code
// gives a null pointer.
TEST(SuoniDelMezzo, OgniCodiceIlSuoPassoSuoni) {
  EXPECT_EQ(passo_suoni_del_mezzo("444R"), &e444r_passo_suoni);
  EXPECT_EQ(passo_suoni_del_mezzo("646"), &e646_passo_suoni);
  EXPECT_EQ(passo_suoni_del_mezzo("645"), &e646_passo_suoni);
  EXPECT_EQ(passo_suoni_del_mezzo("TAF"), &taf_passo_suoni);
  EXPECT_EQ(passo_suoni_del_mezzo("642"), &ale642_passo_suoni);
  EXPECT_EQ(passo_suoni_del_mezzo("444r"), nullptr);
  EXPECT_EQ(passo_suoni_del_mezzo(""), nullptr);
}

TEST(MenuAnimazione, OgniVoceSpuntaSoloSeStessaEImpostaIlTraguardo) {
  std::map<std::string, bool> spunte;
  gancio_proprieta_controllo = [&](std::string_view nome, int16_t, proprieta_controllo p, bool v) {
    if (p == proprieta_controllo::Checked) spunte[std::string(nome)] = v;
  };
  void (*const voci[])() = {fas1_Click, fas2_Click, fas3_Click, fas4_Click, fas5_Click,
                            fas6_Click, fas7_Click, fas8_Click, fas9_Click, fas10_Click};
  const int32_t traguardi[] = {10, 15, 20, 25, 30, 35, 45, 55, 70, 1000};
  for (int i = 0; i < 10; ++i) {
    spunte.clear();
    voci[i]();
    EXPECT_EQ(fotogrammi_massimi, traguardi[i]);
    // The map is emptied before each click, so ten entries mean the click set Checked on all ten
    // items. This comes first because operator[] below would add a missing item as false.
    ASSERT_EQ(spunte.size(), 10u);
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(spunte["fas" + std::to_string(k)], k == i + 1) << i << " " << k;
  }
  gancio_proprieta_controllo = nullptr;
}

}  // namespace prova_frequenza_quadri
