// The vehicle colour file: records of key and three channels applied to the instrument colours,
// exact keys, the last record winning, and the file cut inside a record.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frame/messaggi.h"
#include "frame/stato_frame.h"
#include "tests/support/cartella_prova.h"
#include "vehicles/e444r/colori_mezzo_e444r.h"
#include "vehicles/e444r/stato_e444r.h"

namespace vardomix::prova_e444r_colori {
namespace {

class ColoriMezzo : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { cartella = std::make_unique<CartellaProva>(); }
  static void TearDownTestSuite() { cartella.reset(); }
  void SetUp() override {
    percorso_programma = cartella->percorso();
    colore_tachimetro_lancetta = {};
    colore_indicatore_tetto_velocita_rs = {};
    colore_orologio_cifre = {};
    fatali.clear();
    gancio_errore_fatale = [this](const std::string& t) { fatali.push_back(t); };
  }
  void TearDown() override { gancio_errore_fatale = nullptr; }
  int32_t leggi(const std::string& contenuto) {
    EXPECT_TRUE(cartella->scrivi("444r/colori_444r.txt", contenuto));
    return e444r_carica_colori();
  }

  static std::unique_ptr<CartellaProva> cartella;
  std::vector<std::string> fatali;
};
std::unique_ptr<CartellaProva> ColoriMezzo::cartella;

TEST_F(ColoriMezzo, RecordCompletiChiaviEsatteUltimoVince) {
  const std::string file =
      "\"tachimetro lancetta\",1,2,3\r\n"
      "\"Tachimetro lancetta\",9,9,9\r\n"          // another case: not the key
      "\"tachimetro lancetta \",9,9,9\r\n"         // trailing blank: not the key
      "\"chiave sconosciuta\",7,7,7\r\n"
      "\"indicatore tetto velocit\xE0 rs\",60,200,255\r\n"
      "\"orologio cifre\",300,  -1, 256\r\n"        // low 8 bits of each channel
      "\"tachimetro lancetta\",255,40,0";           // the last one wins; no line end after blue
  EXPECT_EQ(leggi(file), 0);
  EXPECT_EQ(colore_tachimetro_lancetta.rosso, 255);
  EXPECT_EQ(colore_tachimetro_lancetta.verde, 40);
  EXPECT_EQ(colore_tachimetro_lancetta.blu, 0);
  EXPECT_EQ(colore_tachimetro_lancetta.rgb, 255 + 256 * 40);
  EXPECT_EQ(colore_indicatore_tetto_velocita_rs.rgb, 60 + 256 * 200 + 65536 * 255);
  EXPECT_EQ(colore_orologio_cifre.rosso, 44);
  EXPECT_EQ(colore_orologio_cifre.verde, 255);
  EXPECT_EQ(colore_orologio_cifre.blu, 0);
  EXPECT_TRUE(fatali.empty());
}

TEST_F(ColoriMezzo, UnFileVuotoNonCambiaNulla) {
  colore_orologio_cifre = {1, 2, 3, 1 + 512 + 3 * 65536};
  EXPECT_EQ(leggi(""), 0);
  EXPECT_EQ(leggi("\r\n\r\n"), 0);
  EXPECT_EQ(colore_orologio_cifre.rgb, 1 + 512 + 3 * 65536);
}

TEST_F(ColoriMezzo, RecordTroncatoDopoChiaveRossoOVerde) {
  for (const char* coda : {"\"orologio cifre\"", "\"orologio cifre\",10", "\"orologio cifre\",10,20\r\n"}) {
    colore_tachimetro_lancetta = {};
    EXPECT_EQ(leggi(std::string("\"tachimetro lancetta\",5,6,7\r\n") + coda), 1) << coda;
    // The records before the cut stay applied; the cut one is not.
    EXPECT_EQ(colore_tachimetro_lancetta.rgb, 5 + 256 * 6 + 65536 * 7) << coda;
    EXPECT_EQ(colore_orologio_cifre.rgb, 0) << coda;
  }
  EXPECT_TRUE(fatali.empty());  // the caller decides: the run procedure ends the program
}

TEST_F(ColoriMezzo, FileMancanteFinisceIlProgrammaColSuoPercorso) {
  cartella->rimuovi("444r/colori_444r.txt");
  EXPECT_EQ(e444r_carica_colori(), colori_mezzo_mancanti);
  ASSERT_EQ(fatali.size(), 1u);
  EXPECT_EQ(fatali[0], "  53\r\nnon trovato il file " + percorso_programma + "\\444r\\colori_444r.txt");
}

TEST_F(ColoriMezzo, IlFileInstallatoHaTuttiIColori) {
  // The installed file: complete, and the needle colours it names are set.
  auto cartella_vera = std::make_unique<CartellaProva>();
  percorso_programma = cartella_vera->percorso();
  EXPECT_EQ(e444r_carica_colori(), 0);
  EXPECT_NE(colore_tachimetro_lancetta.rgb, 0);
  EXPECT_NE(colore_indicatore_tetto_velocita_rs.rgb, 0);
}

}  // namespace
}  // namespace vardomix::prova_e444r_colori
