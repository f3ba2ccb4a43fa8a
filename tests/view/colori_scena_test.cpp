/*
 * Checks the loading of scene colours from text files into the shared table voci_colori_scena:
 * record syntax, cut and missing files, the installed file, and the files that object 92 selects
 * along the route. Loading overwrites entries in place, so several tests load again on top of
 * earlier values to see what changes and what stays. Fatal errors reach a hook that collects their
 * texts, which lets a test go on after one.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "frame/messaggi.h"
#include "platform/file_vb.h"
#include "platform/percorsi.h"
#include "tests/support/cartella_prova.h"
#include "tests/view/ambiente_vista.h"
#include "view/colori_scena.h"
#include "view/luminosita.h"

namespace prova_colori_scena {

using namespace vardomix;

namespace {

class ColoriScena : public ::testing::Test {
protected:
  void SetUp() override {
    prova::stato_iniziale();
    percorso_programma = cartella_base();
    gancio_errore_fatale = [this](const std::string& t) { errori.push_back(t); };
  }
  // The hook captures this fixture, so it must be cleared before the fixture is destroyed.
  void TearDown() override { gancio_errore_fatale = nullptr; }
  int32_t carica(const std::string& contenuto) {
    EXPECT_TRUE(cartella.scrivi("bmp/prova.txt", contenuto));
    return carica_file_colori(percorso_programma + "\\bmp\\prova.txt");
  }
  static const tipo_colore_scena& voce(const char* chiave) { return *voce_colore_scena(chiave); }
  CartellaProva cartella;
  std::vector<std::string> errori;
};

}  // namespace

TEST_F(ColoriScena, RecordEBitBassiDeiNumeri) {
  // A record is a key and five numbers, and may run over line ends. Numbers keep their low eight
  // bits: 256 → 0, −1 → 255, 300 → 300 − 256 = 44. The five numbers of an unknown key are consumed
  // too, or the next key would be read out of place.
  EXPECT_EQ(carica("\"massicciata\",125,115,100,1,3\r\n"
                   "  \"rotaie\" , 256, -1, 300\r\n10\r\n 0\r\n"
                   "\"sconosciuta\",1,2,3,4,5\r\n"
                   "\"Linea aerea\",9,9,9,9,9\r\n"
                   "\"stazione marciapiede galleria\",7,8,9,3,4\r\n"
                   "\"massicciata\",1,2,3,4,5\r\n"),
            colori_letti);
  const tipo_colore_scena& m = voce("massicciata");
  EXPECT_EQ((std::array<int, 5>{m.rosso, m.verde, m.blu, m.luce_minima, m.riflesso_fari}),
            (std::array<int, 5>{1, 2, 3, 4, 5}));  // the last record of a key wins
  const tipo_colore_scena& r = voce("rotaie");
  EXPECT_EQ((std::array<int, 5>{r.rosso, r.verde, r.blu, r.luce_minima, r.riflesso_fari}),
            (std::array<int, 5>{0, 255, 44, 10, 0}));
  EXPECT_EQ(voce("linea aerea").rosso, 0);  // keys are compared with case
  // An entry has two slots, the plain one at 2 × index and the tunnel one right after it; the key
  // ending in "galleria" fills the second and leaves the first at 0.
  EXPECT_EQ(voci_colori_scena[2 * ec_stazione_marciapiede + 1].verde, 8);
  EXPECT_EQ(voci_colori_scena[2 * ec_stazione_marciapiede].verde, 0);
  EXPECT_EQ(voce_colore_scena("sconosciuta"), nullptr);
  EXPECT_EQ(carica(""), colori_letti);
}

TEST_F(ColoriScena, FileTroncatoTieneIRecordPrecedentiEFerma) {
  EXPECT_EQ(carica("\"massicciata\",125,115,100,1,3\r\n\"rotaie\",1,2,3,4\r\n"), colori_troncati);
  EXPECT_EQ(voce("massicciata").rosso, 125);
  // Four numbers out of five: the incomplete record is dropped whole, not stored in part.
  EXPECT_EQ(voce("rotaie").rosso, 0);
  EXPECT_EQ(carica("\"massicciata\",1,2,3,4,5\r\n\"rotaie\"\r\n"), colori_troncati);

  ASSERT_TRUE(cartella.scrivi("bmp/colori.txt", "\"massicciata\",1,2,3\r\n"));
  EXPECT_EQ(carica_colori_scena_base(), colori_troncati);
  // One error after three cut files: the two direct loads just return their code, while the base
  // loader also calls the hook.
  ASSERT_EQ(errori.size(), 1u);
  EXPECT_EQ(errori[0], "  1526\r\n" + testi(90));
  cartella.rimuovi("bmp/colori.txt");
  EXPECT_EQ(carica_colori_scena_base(), colori_non_aperti);
  ASSERT_EQ(errori.size(), 2u);
  EXPECT_EQ(errori[1].rfind("  53\r\n", 0), 0u);
}

TEST_F(ColoriScena, IlFileInstallatoHaTutteLeChiavi) {
  ASSERT_EQ(carica_colori_scena_base(), colori_letti);
  EXPECT_TRUE(errori.empty());
  auto lettore = LettoreCampi::da_file(percorso_nativo(percorso_programma + "\\bmp\\colori.txt"));
  ASSERT_TRUE(lettore);
  std::set<std::string> presenti;
  std::string chiave;
  double numero = 0;
  while (lettore->leggi(chiave)) {
    presenti.insert(chiave);
    // Steps over the five numbers so that the next read lands on a key.
    for (int k = 0; k < 5; ++k) lettore->leggi(numero);
  }
  for (const auto& c : chiavi_colori_scena) EXPECT_TRUE(presenti.count(c.chiave)) << c.chiave;
  // With the known keys found above, equal sizes rule out extra keys in the file.
  EXPECT_EQ(presenti.size(), chiavi_colori_scena.size());
  // Lit at noon the ballast is a grey-brown, darker than the rail tops.
  luminosita = 1;
  luminosita_colori();
  EXPECT_GT(rosso_di(colore_massicciata), blu_di(colore_massicciata));
  EXPECT_GT(rosso_di(colore_rotaie_parte_superiore), rosso_di(colore_massicciata));
}

TEST_F(ColoriScena, FileDiPercorsoDellOggetto92) {
  prova::linea_retta();
  nome_percorso = "Linea";
  nome_treno = "T1";
  // Section 20 lies at metre 1000 and section 21 at 1050; parametri[1] is the number in the file
  // name, here 5.
  segmenti_linea[20].oggetti[3] = {92, {0, 5, 0, 0, 0}, 0};
  segmenti_linea[21].oggetti[0] = {92, {0, 6, 0, 0, 0}, 0};
  ASSERT_TRUE(cartella.scrivi("scenari/Linea_T1_colori 5.txt", "\"linea aerea\",40,41,42,1,2\r\n"));
  voci_colori_scena[2 * ec_massicciata] = {10, 10, 10, 10, 0, 0};
  azzera_file_colori();
  posizione_treno = 1000;
  const int64_t prima = ricalcoli_palette;
  mt_file_colori();
  EXPECT_EQ(voce("linea aerea").verde, 41);  // found with one blank before the number
  EXPECT_EQ(voce("massicciata").rosso, 10);  // other entries keep their numbers
  EXPECT_EQ(ricalcoli_palette, prima + 1);

  // Standing still, or running into the next section with object 92: loaded once.
  ASSERT_TRUE(cartella.scrivi("scenari/Linea_T1_colori5.txt", "\"linea aerea\",1,1,1,1,1\r\n"));
  // Loading again here would bring 1 from the new file, so 41 shows that nothing was read.
  mt_file_colori();
  posizione_treno = 1050;
  mt_file_colori();
  EXPECT_EQ(voce("linea aerea").verde, 41);
  // A section without the object re-arms; the form without the blank wins when both exist.
  posizione_treno = 1200;
  mt_file_colori();
  posizione_treno = 1000;
  mt_file_colori();
  EXPECT_EQ(voce("linea aerea").verde, 1);

  // Missing file: the table stays as it is; a cut one ends the program.
  segmenti_linea[20].oggetti[3].parametri[1] = 77;
  // Metre 1200 falls in section 24, which has no object 92, so the return to 1000 looks for file
  // 77.
  posizione_treno = 1200;
  mt_file_colori();
  posizione_treno = 1000;
  mt_file_colori();
  EXPECT_EQ(voce("linea aerea").verde, 1);
  EXPECT_TRUE(errori.empty());
  ASSERT_TRUE(cartella.scrivi("scenari/Linea_T1_colori77.txt", "\"linea aerea\",1,1\r\n"));
  posizione_treno = 1200;
  mt_file_colori();
  posizione_treno = 1000;
  mt_file_colori();
  ASSERT_EQ(errori.size(), 1u);
  EXPECT_EQ(errori[0].rfind("  1526", 0), 0u);

  // A route name that would leave the scenario folder names no file.
  nome_percorso = "..";
  posizione_treno = 1200;
  mt_file_colori();
  posizione_treno = 1000;
  mt_file_colori();
  // The one error is still that of the cut file above.
  EXPECT_EQ(errori.size(), 1u);
}

}  // namespace prova_colori_scena
