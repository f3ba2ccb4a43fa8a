/*
 * Checks how the time of day, the weather and the headlights turn into a daylight value and then
 * into scene colours. The helper alle sets the clock, calls luminosita_orario and returns the
 * resulting luminosita; the same call refreshes the colours when the light has moved far enough
 * since the last refresh. Tests that need the colours at once call luminosita_colori, and the two
 * colour rules are also tried directly with plain numbers.
 */
#include <gtest/gtest.h>

#include "tests/view/ambiente_vista.h"
#include "view/luminosita.h"

namespace prova_luminosita {

using namespace vardomix;

namespace {

class Luminosita : public ::testing::Test {
protected:
  void SetUp() override {
    prova::stato_iniziale();
    luminosita = 0;
    // The light values of the last refresh start at 0, so a first call at night without headlights
    // would not recompute the colours.
    luminosita_palette = 0;
    intensita_fari_palette = 0;
    tipo_colore_scena& m = voci_colori_scena[2 * ec_massicciata];
    // The fourth number is the minimum light in tenths: 1 keeps 10 % at night, so 200, 180, 160
    // becomes 20, 18, 16.
    m = {200, 180, 160, 1, 0, 0};
  }
  double alle(double ora) {
    ora_simulata = ora;
    luminosita_orario();
    return luminosita;
  }
};

constexpr double ora(int h, int m, int s = 0) { return h * 3600.0 + m * 60 + s; }

}  // namespace

TEST_F(Luminosita, LuceDelGiornoAllAlbaMezzogiornoTramontoENotte) {
  // Daylight rises from 4:00 to 9:00 and falls from 16:00 to 21:00: at 6:30 it is 2.5 / 5 = 0.5.
  // The clock may run past midnight: 104400 s is 29 h, read as 5:00, so 1 / 5 = 0.2.
  const struct {
    double ora, atteso;
  } casi[] = {{ora(3, 59, 59), 0}, {ora(6, 30), 0.5}, {ora(9, 0), 1}, {ora(12, 0), 1}, {ora(16, 0), 1},
              {ora(18, 30), 0.5}, {ora(21, 0), 0},    {ora(23, 0), 0}, {104400, 0.2}};
  for (const auto& c : casi) EXPECT_NEAR(alle(c.ora), c.atteso, 1e-12) << c.ora;
  fattore_meteo = 0;
  EXPECT_NEAR(alle(ora(12, 0)), 0.5, 1e-12);
}

TEST_F(Luminosita, ColoriAccesiDellaMassicciataNelleOreDelGiorno) {
  // Night comes last on purpose of the threshold: the drop from 0.5 to 0 forces a refresh.
  const struct {
    double ora;
    int32_t atteso;
  } casi[] = {{ora(6, 30), RGB(100, 90, 80)}, {ora(12, 0), RGB(200, 180, 160)}, {ora(18, 30), RGB(100, 90, 80)},
              {ora(1, 0), RGB(20, 18, 16)}};
  for (const auto& c : casi) {
    alle(c.ora);
    EXPECT_EQ(colore_massicciata, c.atteso) << c.ora;
  }
  // The track bed does not answer the headlights.
  intensita_fari = 0.8;
  alle(ora(1, 0));
  EXPECT_EQ(colore_massicciata, RGB(20, 18, 16));
}

TEST_F(Luminosita, RegolaEsternaEDiGalleria) {
  luminosita = 0;
  intensita_fari = 0.8;
  EXPECT_EQ(luminosita_calcola_colore_esterno(100, 100, 100, 0, 10), RGB(80, 80, 80));
  // Reflection 0 still answers the headlights weakly, 100 * 0.8 * 0.3 = 24; it takes -1 to switch
  // them off.
  EXPECT_EQ(luminosita_calcola_colore_esterno(100, 100, 100, 0, 0), RGB(24, 24, 24));
  EXPECT_EQ(luminosita_calcola_colore_esterno(100, 100, 100, 0, -1), 0);
  // A minimum of 12 tenths is capped, so the base colour is not exceeded.
  EXPECT_EQ(luminosita_calcola_colore_esterno(90, 90, 90, 12, 0), RGB(90, 90, 90));
  luminosita = 0.5;
  intensita_fari = 0;
  // Halves round to the even number: 127.5 gives 128 and 126.5 gives 126.
  EXPECT_EQ(luminosita_calcola_colore_esterno(255, 253, 0, 0, 0), RGB(128, 126, 0));
  // Tunnels: daylight takes no part; only riflesso_fari −1 removes the headlights.
  luminosita = 1;
  EXPECT_EQ(luminosita_calcola_colore_galleria(100, 100, 100, 3, 0), RGB(30, 30, 30));
  intensita_fari = 0.8;
  EXPECT_EQ(luminosita_calcola_colore_galleria(100, 100, 100, 0, -1), 0);
  EXPECT_EQ(luminosita_calcola_colore_galleria(100, 100, 100, 0, -2), RGB(13, 13, 13));  // h = 0.16
}

TEST_F(Luminosita, PaletteRicalcolataSoloOltreLaSoglia) {
  alle(ora(6, 30));
  const int64_t dopo_alba = ricalcoli_palette;
  // A minute of dawn moves the daylight by 0.0033: within the threshold.
  alle(ora(6, 31, 0));
  EXPECT_EQ(ricalcoli_palette, dopo_alba);
  // The comparison is with the last refresh, not the last call: two minutes add up to 0.0067 and
  // pass the threshold, though each step alone does not.
  alle(ora(6, 32, 0));
  EXPECT_EQ(ricalcoli_palette, dopo_alba + 1);
  // At night the daylight stays 0, but the headlights count.
  alle(ora(23, 0));
  const int64_t notte = ricalcoli_palette;
  intensita_fari = 0.004;
  alle(ora(23, 1));
  EXPECT_EQ(ricalcoli_palette, notte);
  // The refresh still holds 0 for the headlights, so the difference is 0.0041, not 0.0001; exactly
  // 0.004 was not enough.
  intensita_fari = 0.0041;
  alle(ora(23, 2));
  EXPECT_EQ(ricalcoli_palette, notte + 1);
}

TEST_F(Luminosita, VariantiDiGalleria) {
  intensita_fari = 0;
  // Entries come in pairs: the even index is the outdoor colour, the next one its tunnel variant.
  tipo_colore_scena& fondo = voci_colori_scena[2 * ec_rallentamento_fine_fondo];
  tipo_colore_scena& fondo_g = voci_colori_scena[2 * ec_rallentamento_fine_fondo + 1];
  tipo_colore_scena& cornice = voci_colori_scena[2 * ec_rallentamento_fine_cornice];
  fondo = {10, 10, 10, 5, 0, 0};
  fondo_g = {100, 100, 100, 0, 0, 0};
  cornice = {0, 0, 0, 0, 0, 0};
  luminosita_colori();
  EXPECT_EQ(colore_rallentamento_fine_fondo_galleria, RGB(50, 50, 50));  // tunnel colour, outdoor numbers
  // The frame's minimum light must not leak into the background's tunnel colour.
  cornice.luce_minima = 10;
  luminosita_colori();
  EXPECT_EQ(colore_rallentamento_fine_fondo_galleria, RGB(50, 50, 50));
  fondo.luce_minima = 2;
  luminosita_colori();
  EXPECT_EQ(colore_rallentamento_fine_fondo_galleria, RGB(20, 20, 20));

  // Lamps keep their base colour; a key without a tunnel rule stays black in tunnels.
  voci_colori_scena[2 * ec_segnale_luce_rossa] = {255, 40, 30, 0, 0, 0};
  voci_colori_scena[2 * ec_linea_aerea + 1] = {50, 50, 50, 10, 10, 0};
  luminosita = 0;
  luminosita_colori();
  EXPECT_EQ(colore_segnale_luce_rossa, RGB(255, 40, 30));
  EXPECT_EQ(colore_linea_aerea_galleria, 0);
  // The guard hut follows the tunnel rule outdoors too: no daylight.
  voci_colori_scena[2 * ec_garitta] = {100, 100, 100, 4, 0, 0};
  luminosita = 1;
  luminosita_colori();
  EXPECT_EQ(colore_garitta, RGB(40, 40, 40));
}

}  // namespace prova_luminosita
