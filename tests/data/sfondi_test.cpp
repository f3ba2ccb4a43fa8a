// The background panoramas in the built program folder: the pictures of the default line, clear
// and overcast, are a full turn wide and tall enough for the strip the view copies, join at their
// seam as smoothly as at any other column, and keep the sky and the land apart by the blue
// channel the star placement tests, so that no star can land on a hill, a wall or a bell tower.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/superficie.h"

namespace vardomix::prova_sfondi {
namespace {

constexpr int giro = 3300;         // px: columns of a full turn
constexpr int orizzonte = 236;     // picture row of the horizon with vertical offset 0
constexpr int soglia_cielo = 121;  // blue from which a pixel may carry a star

int blu(uint32_t p) { return int(p & 255); }

// Mean difference per channel between two columns of the picture.
double differenza_colonne(const Superficie& s, int a, int b) {
  long somma = 0;
  for (int y = 0; y < s.altezza(); ++y) {
    const uint32_t p = s.riga(y)[a], q = s.riga(y)[b];
    for (int k = 0; k < 24; k += 8) somma += std::abs(int((p >> k) & 255) - int((q >> k) & 255));
  }
  return double(somma) / (3.0 * s.altezza());
}

class Sfondi : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    const std::string percorso =
        std::string(VARDOMIX_PROGRAMMA_BUILD) + "/bmp/sfondo" + std::to_string(GetParam()) + ".bmp";
    ASSERT_TRUE(immagine_.carica_bmp(percorso)) << percorso;
  }
  Superficie immagine_;
};

TEST_P(Sfondi, UnGiroCompletoEAltaQuantoLaStriscia) {
  EXPECT_EQ(immagine_.larghezza(), giro);
  EXPECT_GE(immagine_.altezza(), orizzonte + 2);  // rows 46 … 237 are copied
}

TEST_P(Sfondi, LaCucituraNonSiVede) {
  // The step from the last column to the first is no larger than the roughest step between
  // neighbouring columns elsewhere in the picture.
  double massima = 0;
  for (int x = 0; x + 1 < giro; x += 7) massima = std::max(massima, differenza_colonne(immagine_, x, x + 1));
  const double cucitura = differenza_colonne(immagine_, giro - 1, 0);
  EXPECT_LE(cucitura, massima) << "seam " << cucitura << " roughest " << massima;
  EXPECT_LT(cucitura, 6.0);
}

TEST_P(Sfondi, CieloSopraETerraSottoPerOgniColonna) {
  // In every column the pixels blue enough for a star form one run from the top row down to the
  // skyline, and the horizon row is land.
  int colonne_errate = 0;
  for (int x = 0; x < giro; ++x) {
    int y = 0;
    while (y < immagine_.altezza() && blu(immagine_.riga(y)[x]) >= soglia_cielo) ++y;
    const int linea_cielo = y;
    for (; y < immagine_.altezza(); ++y)
      if (blu(immagine_.riga(y)[x]) >= soglia_cielo) break;
    const bool ok = linea_cielo >= 100 && linea_cielo <= orizzonte && y == immagine_.altezza();
    if (!ok && ++colonne_errate <= 3)
      ADD_FAILURE() << "column " << x << ": sky down to " << linea_cielo << ", star-blue again at row " << y;
  }
  EXPECT_EQ(colonne_errate, 0);
}

// The clear panoramas and, 4 to 6, the same under an overcast sky.
INSTANTIATE_TEST_SUITE_P(LineaPredefinita, Sfondi, ::testing::Values(1, 2, 3, 4, 5, 6));

}  // namespace
}  // namespace vardomix::prova_sfondi
