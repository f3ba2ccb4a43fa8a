/*
 * Checks what inizializza_valori_avvio leaves in the program's global tables and settings: the
 * perspective rows, the outlines laid on them, the mountain shapes, the fog profiles, the
 * constants and the starting state of the menus. The fixture makes the call once before each test,
 * and the tests only read the results. Menu properties are not stored in globals that a test could
 * read, so they are caught by a hook that has to be in place before the call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "desk_link/stato_desk_link.h"
#include "documents/stato_documents.h"
#include "frame/form2.h"
#include "frame/ganci_finestra.h"
#include "frame/stato_frame.h"
#include "frame/valori_avvio.h"
#include "scenery/stations/stato_stations.h"
#include "scenery/track/stato_track.h"
#include "view/stato_view.h"

namespace prova_valori_avvio {

using namespace vardomix;

namespace {

class ValoriAvvio : public ::testing::Test {
protected:
  void SetUp() override {
    // The control's index is dropped and a later setting replaces an earlier one, so the map holds
    // the final state of each property.
    gancio_proprieta_controllo = [this](std::string_view nome, int16_t, proprieta_controllo p, bool v) {
      menu[{std::string(nome), p}] = v;
    };
    // These values differ from the ones expected at start-up, so the checks on them fail if the
    // initialization leaves them alone.
    mostra_fotogrammi = 1;
    fotogrammi_massimi = 1000;
    banco_presente = -1;
    layout_banco_completo = 0;
    Form2.Timer_mt_fermata_treno.Enabled(true);
    inizializza_valori_avvio();
  }
  void TearDown() override { gancio_proprieta_controllo = nullptr; }
  // Last value given to each property of each named control; a property never set has no entry.
  std::map<std::pair<std::string, proprieta_controllo>, bool> menu;
};

}  // namespace

TEST_F(ValoriAvvio, RigheDiProspettiva) {
  // One array holds two tables of 85: element r is the distance of row r in tenths of a metre, and
  // element 85 + r is the screen row it is drawn on.
  EXPECT_EQ(distanze_righe[0], 9814);   // row 0 at 981.4 m …
  EXPECT_EQ(distanze_righe[85], 192);   // … on screen row 192
  EXPECT_EQ(distanze_righe[84], 102);   // row 84 at 10.2 m …
  EXPECT_EQ(distanze_righe[169], 382);  // … on row 382
  // Worked through the projection, 190 + 19536 / 206 is 284.8, which lands on screen row 285.
  EXPECT_EQ(distanze_righe[46], 206);   // row 46 (20.6 m) is the first on an odd screen row
  EXPECT_EQ(distanze_righe[85 + 46], 285);
  // From one row to the next the distance must strictly fall and the screen row strictly rise, so
  // no two rows share a place.
  for (int r = 1; r <= 84; ++r) {
    ASSERT_LT(distanze_righe[r], distanze_righe[r - 1]) << r;
    ASSERT_GT(distanze_righe[85 + r], distanze_righe[85 + r - 1]) << r;
  }
  // Each near row lies where the projection puts its distance.
  for (int r = 46; r <= 84; ++r)
    EXPECT_NEAR(distanze_righe[85 + r], 190 + 19536.0 / distanze_righe[r], 0.5 + 1e-9) << r;
}

TEST_F(ValoriAvvio, ContorniSulleRighe) {
  // An outline goes down one side and back up the other: points 0 to 84 run from row 192 to 382,
  // points 85 to 169 return to 192. The two middle points therefore share the bottom row.
  EXPECT_EQ(punti_massicciata[0].y, 192);
  EXPECT_EQ(punti_massicciata[169].y, 192);
  EXPECT_EQ(punti_massicciata[84].y, 382);
  EXPECT_EQ(punti_massicciata[85].y, 382);
  // The outlines of one kind lie end to end in a single array, so 170 * 6 + 169 is the last point
  // of the seventh.
  EXPECT_EQ(punti_traversine_sfumate[170 * 6 + 169].y, 192);
  // These outlines have 88 points, 44 a side, and turn at points 43 and 44, both on row 43.
  EXPECT_EQ(punti_traversine_lontane[88 * 3 + 43].y, distanze_righe[85 + 43]);
  EXPECT_EQ(punti_traversine_lontane[88 * 3 + 44].y, distanze_righe[85 + 43]);
  EXPECT_EQ(punti_rotaie[170 * 13 + 84].y, 382);
  // The reflections cover only part of the depth: 18 points, the first on row 2 and the last on
  // row 19.
  EXPECT_EQ(punti_riflessi_rotaie[18 * 13].y, distanze_righe[85 + 2]);
  EXPECT_EQ(punti_riflessi_rotaie_bivio[18 * 3 + 17].y, distanze_righe[85 + 19]);
  EXPECT_EQ(punti_superficie_rotaie[65 * 13 + 64].y, 382);
  // Two points for each line, 382 in all, cover the 191 screen rows from 192 to 382.
  EXPECT_EQ(punti_linee_orizzontali[0].y, 192);
  EXPECT_EQ(punti_linee_orizzontali[381].y, 382);
  // The vertex counts must agree with the spacing of the points: 65 here, as in the 65 * 13 above.
  EXPECT_EQ(vertici_superficie_rotaie[13], 65);
  EXPECT_EQ(vertici_poligoni[0], 4);
  EXPECT_EQ(vertici_polilinee[1999], 2);
  EXPECT_EQ(vertici_testa_stazione[18], 8);
  EXPECT_EQ(vertici_testa_stazione[20], 4);
  EXPECT_EQ(vertici_palone2[4], 12);
}

TEST_F(ValoriAvvio, FormeDelleMontagne) {
  const auto& f00 = montagne_forme_variabili[0][0];
  EXPECT_DOUBLE_EQ(f00[9].y, 24);
  EXPECT_DOUBLE_EQ(f00[10].y, 24);
  EXPECT_DOUBLE_EQ(f00[9].z, 1.0);
  EXPECT_DOUBLE_EQ(f00[10].z, 47);
  const auto& f44 = montagne_forme_variabili[4][4];
  EXPECT_DOUBLE_EQ(f44[9].y, 30);
  // The tolerance allows for decimal products that binary floating point cannot hold exactly.
  EXPECT_NEAR(f44[9].z, 155.52, 1e-9);
  EXPECT_NEAR(f44[10].z, 155.52, 1e-9);
  EXPECT_NEAR(f44[11].z, 400, 1e-9);
  EXPECT_NEAR(f44[12].z, 440, 1e-9);
  EXPECT_NEAR(f44[13].z, 432, 1e-9);
  EXPECT_NEAR(f44[14].z, 440.64, 1e-9);
  EXPECT_NEAR(f44[15].z, 461.376, 1e-9);
  EXPECT_NEAR(f44[16].z, 285.12, 1e-9);
  const auto& f30 = montagne_forme_variabili[3][0];  // right side high, left side low
  EXPECT_DOUBLE_EQ(f30[10].z, 1.0);
  EXPECT_DOUBLE_EQ(f30[9].z, 97.2);
  EXPECT_DOUBLE_EQ(montagne_forme_variabili[0][2][10].z, 49);
  // This point keeps the x of the base shape even in the last variant.
  EXPECT_DOUBLE_EQ(f44[5].x, montagna_forma_1[5].x);
  EXPECT_DOUBLE_EQ(montagna_forma_3[6].z, 70);
  EXPECT_DOUBLE_EQ(montagna_forma_4[1].x, -140);
}

TEST_F(ValoriAvvio, ProfiliDellaNebbia) {
  // The profile climbs by 1 every 10 elements up to 30 at element 300, then falls at the same
  // rate: element 305 is 29.5 before rounding.
  EXPECT_EQ(profilo_nebbia[0], 0);
  EXPECT_EQ(profilo_nebbia[200], 20);
  EXPECT_EQ(profilo_nebbia[300], 30);
  EXPECT_EQ(profilo_nebbia[400], 20);
  EXPECT_EQ(profilo_nebbia[599], 0);
  EXPECT_EQ(profilo_nebbia[305], 30);  // 29.5 rounds to the even 30
  EXPECT_EQ(profilo_nebbia[315], 28);  // 28.5 rounds to the even 28
  EXPECT_EQ(profilo_nebbia_lontana[0], 31);
  // The formula takes the index plus one, so element 3300 is computed from 3301.
  EXPECT_EQ(profilo_nebbia_lontana[3300], std::lround(5 * std::sin(0.09 * 3301) + 18 + 13 * std::cos(0.023 * 3301)));
}

TEST_F(ValoriAvvio, CostantiEStatoDiPartenza) {
  EXPECT_DOUBLE_EQ(scala_verticale, 380 / 0.7);
  // 380 / 0.7 is 542.86: the integer scale drops the fraction, where rounding would give 543.
  EXPECT_EQ(scala_verticale_intera, 542);
  EXPECT_DOUBLE_EQ(angolo_visibilita, std::atan(0.68));
  EXPECT_DOUBLE_EQ(coefficienti_testa_stazione[5], 4.52);
  EXPECT_EQ(distanza_visibilita, 1500);
  EXPECT_EQ(distanza_ricerca_stazione, 1250);
  EXPECT_EQ(fotogrammi_massimi, 70);
  EXPECT_EQ(mostra_fotogrammi, 0);
  EXPECT_FALSE(Form2.Timer_mt_fermata_treno.Enabled());
  EXPECT_EQ(banco_presente, 0);
  EXPECT_EQ(layout_banco_completo, -1);
  EXPECT_EQ(pixel_sfondo.size(), 11u);
}

TEST_F(ValoriAvvio, MenuDiPartenza) {
  using P = proprieta_controllo;
  EXPECT_TRUE((menu[{"v_tollerante", P::Checked}]));
  // With at, a property that was never set throws and fails the test; operator[] would return
  // false and let it pass unnoticed.
  EXPECT_FALSE((menu.at({"v_rigoroso", P::Checked})));
  EXPECT_FALSE((menu.at({"treno_", P::Enabled})));
  EXPECT_FALSE((menu.at({"file_", P::Enabled})));
  EXPECT_TRUE((menu.at({"scegli_percorso_treno", P::Enabled})));
  // Out of desk mode the desk menu is hidden and its noise items unticked.
  EXPECT_FALSE((menu.at({"banco_di_guida_", P::Visible})));
  EXPECT_FALSE((menu.at({"menu66", P::Visible})));
  EXPECT_FALSE((menu.at({"riproduci_rumori_interruttori_banco_", P::Checked})));
  EXPECT_FALSE((menu.at({"riproduci_rumori_leve_banco_", P::Checked})));
}

}  // namespace prova_valori_avvio
