// The cab layout file: every key that a name contains takes the record's position, letters
// without case; the last record of an element wins; a name-only last line is dropped; the
// panel button only under a short name; unnamed elements keep their positions.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frame/messaggi.h"
#include "frame/stato_frame.h"
#include "tests/support/cartella_prova.h"
#include "vehicles/e444r/cabina_e444r.h"
#include "vehicles/e444r/stato_e444r.h"

namespace vardomix::prova_e444r_cabina {
namespace {

class Cabina : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { cartella = std::make_unique<CartellaProva>(); }
  static void TearDownTestSuite() { cartella.reset(); }
  void SetUp() override {
    percorso_programma = cartella->percorso();
    fatali.clear();
    gancio_errore_fatale = [this](const std::string& t) { fatali.push_back(t); };
  }
  void TearDown() override { gancio_errore_fatale = nullptr; }
  void leggi(const std::string& nome, const std::string& contenuto) {
    ASSERT_TRUE(cartella->scrivi("444r/" + nome, contenuto));
    e444r_carica_cabina(percorso_programma + "\\444r\\" + nome);
  }

  static std::unique_ptr<CartellaProva> cartella;
  std::vector<std::string> fatali;
};
std::unique_ptr<CartellaProva> Cabina::cartella;

struct attesa {
  const char* elemento;
  const POINTAPI* posizione;
  int32_t x, y;
};

TEST_F(Cabina, TabellaDeiRecord) {
  posizione_display = {5, 5};
  posizione_altri_comandi = {0, 0};
  posizione_finestra_esterna = 0;
  leggi("cabina_prova.txt",
        "\"TACHIMETRO\",10,20\r\n"
        "\"pulsante della tromba\",30,40\r\n"               // the key after another word
        "\"rs spia ac\",1,2\r\n"
        "\"RS SPIA AC\",3,4\r\n"                            // capitals; the second record wins
        "\"voltmetro batteri e amperometro batteri\",5,6\r\n"  // two keys, both placed
        "\"altri comandi\",7,8\r\n"                         // 13 characters: the panel button
        "\"altri comandi bipolare\",9,10\r\n"               // 22: only the battery switch
        "\"finestra esterna\",98,77\r\n"                    // x only
        "\"spia pmf 130\",  11 , 12\r\n"
        "\"nessuna chiave\",1,1\r\n"
        "\"display\"\r\n");                                 // a name alone at the end: dropped
  const attesa casi[] = {
      {"tachimetro", &posizione_tachimetro, 10, 20},
      {"tromba", &posizione_tromba, 30, 40},
      {"rs spia AC", &posizione_rs_spia_ac, 3, 4},
      {"voltmetro batteri", &posizione_voltmetro_batterie, 5, 6},
      {"amperometro batteri", &posizione_amperometro_batterie, 5, 6},
      {"altri comandi", &posizione_altri_comandi, 7, 8},
      {"bipolare", &posizione_bipolare, 9, 10},
      {"display", &posizione_display, 5, 5},
  };
  for (const attesa& c : casi) {
    EXPECT_EQ(c.posizione->x, c.x) << c.elemento;
    EXPECT_EQ(c.posizione->y, c.y) << c.elemento;
  }
  EXPECT_EQ(posizione_finestra_esterna, 98);
  EXPECT_EQ(posizioni_x_spie_pmf[1], 11);
  EXPECT_EQ(posizioni_y_spie_pmf[1], 12);
  EXPECT_TRUE(fatali.empty());
}

TEST_F(Cabina, LaSecondaLetturaCambiaSoloCioCheNomina) {
  posizione_tromba = {30, 40};
  leggi("a.txt", "\"tachimetro\",1,2\r\n\"leva invertitore\",3,4\r\n\"antislittante intervento asse 2\",5,6\r\n");
  leggi("b.txt", "\"leva invertitore\",0,0\r\n\"manometro serbatoi\",7,8\r\n\"tromba\",9");  // the x alone: dropped
  EXPECT_EQ(posizione_tachimetro.x, 1);
  EXPECT_EQ(posizione_tachimetro.y, 2);
  EXPECT_EQ(leva_invertitore_x, 0);
  EXPECT_EQ(leva_invertitore_y, 0);
  EXPECT_EQ(posizioni_x_antislittante_intervento[2], 5);
  EXPECT_EQ(posizioni_y_antislittante_intervento[2], 6);
  EXPECT_EQ(posizione_manometro_serbatoi.x, 7);
  EXPECT_EQ(posizione_tromba.x, 30);  // untouched by the cut record
  EXPECT_EQ(posizione_tromba.y, 40);
}

TEST_F(Cabina, FileMancanteFinisceIlProgramma) {
  posizione_tachimetro = {1, 2};
  e444r_carica_cabina(percorso_programma + "\\444r\\non_esiste.txt");
  ASSERT_EQ(fatali.size(), 1u);
  EXPECT_EQ(fatali[0], "  20B\r\n" + testi(90));
  EXPECT_EQ(posizione_tachimetro.x, 1);
}

TEST_F(Cabina, IlFileInstallatoPosizionaLaCabina) {
  e444r_carica_cabina(percorso_programma + "\\444r\\cabina_444r.txt");
  EXPECT_TRUE(fatali.empty());
  EXPECT_GT(posizione_finestra_esterna, 0);
  for (const POINTAPI* p : {&posizione_tachimetro, &posizione_doppio_manometro, &posizione_freno_continuo,
                            &posizione_display, &posizione_orologio, &posizione_rs_chiave, &posizione_altri_comandi})
    EXPECT_TRUE(p->x != 0 || p->y != 0);
}

}  // namespace
}  // namespace vardomix::prova_e444r_cabina
