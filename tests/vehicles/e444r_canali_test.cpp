// The physical desk's channel map and lever calibration: tags found in any case and anywhere
// in a field, comments that shift nothing, the clamps of the calibration, and both files
// mandatory with the desk mode off.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "desk_link/stato_desk_link.h"
#include "frame/form1.h"
#include "frame/messaggi.h"
#include "frame/stato_frame.h"
#include "tests/support/cartella_prova.h"
#include "vehicles/e444r/banco_canali_e444r.h"

namespace vardomix::prova_e444r_canali {
namespace {

// Each test puts a channel map and a lever calibration in a scratch program folder, runs the
// loader and checks the globals it fills. Fatal errors go through a hook into a list, so the test
// regains control and can compare their texts. The folder is shared by the whole suite and files
// stay in it between tests, so a test must write both files before loading. The program path is
// set again before each test because the last one points it at a folder of its own.
class CanaliBanco : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { cartella = std::make_unique<CartellaProva>(); }
  static void TearDownTestSuite() { cartella.reset(); }
  void SetUp() override {
    percorso_programma = cartella->percorso();
    banco_presente = 0;
    fatali.clear();
    gancio_errore_fatale = [this](const std::string& t) { fatali.push_back(t); };
  }
  // The hook holds this fixture's pointer, so it must be cleared before the fixture is destroyed.
  void TearDown() override { gancio_errore_fatale = nullptr; }
  void scrivi(const std::string& mappa, const std::string& taratura) {
    ASSERT_TRUE(cartella->scrivi("444r/banco_444r_scheda.txt", mappa));
    ASSERT_TRUE(cartella->scrivi("444r/banco_444r_scheda_potenziometri.dat", taratura));
  }

  static std::unique_ptr<CartellaProva> cartella;
  std::vector<std::string> fatali;
};
std::unique_ptr<CartellaProva> CanaliBanco::cartella;

// Eight minimum,maximum pairs, one per lever, then six single values. The first pair has no travel
// on purpose, to exercise the widening of the range.
const std::string taratura_tipo =
    "512,512\r\n0,1023\r\n0,1023\r\n0,1023\r\n0,1023\r\n0,1023\r\n0,1023\r\n10,900\r\n"
    "0.1\r\n0.9\r\n0.25\r\n0.5\r\n0.75\r\n1\r\n";

TEST_F(CanaliBanco, ValoriDellaMappaEDellaTaratura) {
  // A value the map does not contain, so the 4 expected below can only come from the file.
  canale_i10 = -1;
  scrivi(
      "\"Mappa del banco di prova\"\r\n"          // a comment: one field, no number
      "\"interruttore gs (i5)\",7\r\n"            // lower case tag
      "\"(I1) pantografo 1\",3\r\n"
      "\"(I10)\",4\r\n"                           // (I1) does not match (I10)
      "\"(S3) e (P23) nello stesso campo\",11,12\r\n"  // one number per tag, tag-list order
      "\"(P1MEDIA)\",0\r\n\"(P2MEDIA)\",50\r\n\"(P3MEDIA)\",5\r\n\"(P3DELTA)\",2000\r\n",
      taratura_tipo);
  e444r_carica_scheda_banco();
  EXPECT_TRUE(fatali.empty());
  EXPECT_EQ(canale_i5, 7);
  EXPECT_EQ(canale_i1, 3);
  EXPECT_EQ(canale_i10, 4);
  // P23 precedes S3 in the tag list though not in the text, so it takes 11 and S3 takes 12.
  EXPECT_EQ(canale_p23, 11);
  EXPECT_EQ(canale_s3, 12);
  // Sample counts are held to 1..20: 0 becomes 1, 50 becomes 20, 5 stays.
  EXPECT_EQ(potenziometri[1].campioni, 1);
  EXPECT_EQ(potenziometri[2].campioni, 20);
  EXPECT_EQ(potenziometri[3].campioni, 5);
  EXPECT_EQ(potenziometri[3].banda_morta, 2000);
  EXPECT_EQ(potenziometri[1].grezzo_minimo, 512);
  // With 512,512 the minimum is kept and the maximum moves to 514, so the range is never empty.
  EXPECT_EQ(potenziometri[1].grezzo_massimo, 514);
  EXPECT_EQ(potenziometri[8].grezzo_minimo, 10);
  EXPECT_EQ(potenziometri[8].grezzo_massimo, 900);
  EXPECT_DOUBLE_EQ(taratura_leva_1, 0.1);
  EXPECT_DOUBLE_EQ(taratura_leva_2, 0.9);
  EXPECT_DOUBLE_EQ(taratura_combinazioni_3, 0.75);
  EXPECT_EQ(ritardo_spegnimento_rs, 1);
  EXPECT_EQ(Form1.Text4.Text(), " 10");
  EXPECT_EQ(file_taratura_banco, percorso_programma + "\\444r\\banco_444r_scheda_potenziometri.dat");
}

TEST_F(CanaliBanco, OgniFileMancanteOCortoFinisceIlProgramma) {
  const std::string mappa = percorso_programma + "\\444r\\banco_444r_scheda.txt";
  const std::string taratura = percorso_programma + "\\444r\\banco_444r_scheda_potenziometri.dat";
  scrivi("", taratura_tipo);
  // Written first, then removed, so that just this file is missing.
  cartella->rimuovi("444r/banco_444r_scheda.txt");
  e444r_carica_scheda_banco();
  scrivi("", taratura_tipo);
  cartella->rimuovi("444r/banco_444r_scheda_potenziometri.dat");
  e444r_carica_scheda_banco();
  // Two pairs where eight are needed. The map is empty too, yet the one message concerns the
  // calibration: an empty map is accepted.
  scrivi("", "0,1023\r\n0,1023\r\n");
  e444r_carica_scheda_banco();
  ASSERT_EQ(fatali.size(), 3u);
  EXPECT_EQ(fatali[0], "B6: non trovato il file " + mappa);
  EXPECT_EQ(fatali[1], "B6: non trovato il file " + taratura);
  EXPECT_EQ(fatali[2], "  62\r\nfine inattesa del file " + taratura);
}

TEST_F(CanaliBanco, IFileInstallatiSiLeggono) {
  auto vera = std::make_unique<CartellaProva>();
  percorso_programma = vera->percorso();
  e444r_carica_scheda_banco();
  EXPECT_TRUE(fatali.empty());
  // Levers are numbered from 1.
  for (size_t n = 1; n <= 8; ++n) {
    EXPECT_GE(potenziometri[n].campioni, 1);
    EXPECT_LE(potenziometri[n].campioni, 20);
    EXPECT_LT(potenziometri[n].grezzo_minimo, potenziometri[n].grezzo_massimo);
  }
}

}  // namespace
}  // namespace vardomix::prova_e444r_canali
