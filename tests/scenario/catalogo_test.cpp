// The rolling-stock catalogue: its check value, its sections and the splitting of its lines.
#include <gtest/gtest.h>

#include "frame/messaggi.h"
#include "frame/stato_frame.h"
#include "platform/percorsi.h"
#include "scenario/catalogo.h"
#include "scenario/configurazione_treno.h"
#include "scenario/controlli_configurazione.h"
#include "tests/support/cartella_prova.h"

namespace vardomix::prova_catalogo {
namespace {

std::vector<uint8_t> byte_di(const std::string& s) { return {s.begin(), s.end()}; }

// A small catalogue with the section rules' edge cases in it.
std::vector<std::string> righe_prova() {
  return {
      "Catalogo di prova",
      "LA TRAZIONEelettrica comincia qui",  // the marker inside longer text, in capitals
      "  444R , 72, 80, 16.9, 200, E444R, 55, ceppi, locomotiva",
      "",                                    // the exactly empty line is skipped
      "   ",                                 // a line of blanks is an entry with empty fields
      "6\t46, 110",                          // TABs are dropped, also inside a field
      "[Rotabili]",
      "   ",                                 // skipped here
      "Bz, 41, 56, 26.4, 200, Bz, 55, dischi, vettura",
      "a,b,c,d,e,f,g,h,i",                   // eight commas fill all nine fields
      "x[642]y",
      "(Ale 642 + Sp 763)",
      "",                                    // an empty consist entry
      "(Ale 642 + taf)",                     // "taf" ends the ALe 642 list and heads the TAF list
      "(ALe 426 + Le 736 + Le 736 + ALe 506)",
      "",
  };
}

TEST(Catalogo, SezioniEMarcatori) {
  tipo_catalogo c;
  std::string dettaglio;
  ASSERT_EQ(analizza_catalogo(componi_catalogo(righe_prova()), c, &dettaglio), esito_catalogo::valido) << dettaglio;
  ASSERT_EQ(c.mezzi_trazione.size(), 3u);
  EXPECT_EQ(c.mezzi_trazione[0].tipo, "444R");
  EXPECT_EQ(c.mezzi_trazione[0].m, "72");
  EXPECT_EQ(c.mezzi_trazione[0].viaggiatori, "locomotiva");
  EXPECT_EQ(c.mezzi_trazione[1].tipo, "");
  EXPECT_EQ(c.mezzi_trazione[2].tipo, "646");
  EXPECT_EQ(c.mezzi_trazione[2].m, "110");
  EXPECT_EQ(c.mezzi_trazione[2].mf, "");
  ASSERT_EQ(c.rotabili.size(), 2u);
  EXPECT_EQ(c.rotabili[1].tipo, "a");
  EXPECT_EQ(c.rotabili[1].viaggiatori, "i");
  ASSERT_EQ(c.composizioni_642.size(), 2u);
  EXPECT_EQ(c.composizioni_642[1], "");
  ASSERT_EQ(c.composizioni_taf.size(), 2u);
  EXPECT_EQ(c.composizioni_taf[0], "(ALe 426 + Le 736 + Le 736 + ALe 506)");
  EXPECT_EQ(c.composizioni_taf[1], "");
}

TEST(Catalogo, DividiParametri) {
  std::string t, m, mf, l, v, r, f, ft, vi;
  EXPECT_TRUE(configurazione_treno_dividi_parametri("  solo tipo  ", t, m, mf, l, v, r, f, ft, vi));
  EXPECT_EQ(t, "solo tipo");
  EXPECT_EQ(m, "");
  EXPECT_TRUE(configurazione_treno_dividi_parametri("1,2,3,4,5,6,7,8,9", t, m, mf, l, v, r, f, ft, vi));
  EXPECT_EQ(vi, "9");
  EXPECT_FALSE(configurazione_treno_dividi_parametri("1,2,3,4,5,6,7,8,9,10", t, m, mf, l, v, r, f, ft, vi));
  auto righe = righe_prova();
  righe[2] += ", troppo";  // a traction line with ten fields
  tipo_catalogo c;
  EXPECT_EQ(analizza_catalogo(componi_catalogo(righe), c), esito_catalogo::troppi_campi);
}

TEST(Catalogo, OgniByteCambiatoFaFallireIlControllo) {
  const auto byte = componi_catalogo(righe_prova());
  tipo_catalogo c;
  ASSERT_EQ(verifica_controllo_catalogo(byte), esito_catalogo::valido);
  const std::string testo(byte.begin(), byte.end());
  const size_t marcatore = testo.find("[controllo]");
  ASSERT_NE(marcatore, std::string::npos);
  for (size_t p = 0; p < marcatore; ++p) {
    auto cambiato = byte;
    cambiato[p] = static_cast<uint8_t>(cambiato[p] == 'A' ? 'B' : 'A');
    EXPECT_EQ(verifica_controllo_catalogo(cambiato), esito_catalogo::controllo_errato) << "byte " << p;
  }
  // The check value itself is covered by the comparison; what follows it is outside.
  auto valore = byte;
  valore[marcatore + 11] ^= 0x40;
  EXPECT_EQ(verifica_controllo_catalogo(valore), esito_catalogo::controllo_errato);
  auto coda = byte;
  coda.push_back('z');
  coda[coda.size() - 3] = 'q';  // the CR after the check value
  EXPECT_EQ(analizza_catalogo(coda, c), esito_catalogo::valido);
  // No check line at all.
  EXPECT_EQ(verifica_controllo_catalogo(std::vector<uint8_t>(byte.begin(), byte.begin() + marcatore)),
            esito_catalogo::marcatore_mancante);
}

TEST(Catalogo, MarcatoreDiSezioneMancante) {
  tipo_catalogo c;
  EXPECT_EQ(analizza_catalogo(componi_catalogo({"niente", "[rotabili]", "[642]", "[TAF]"}), c),
            esito_catalogo::marcatore_mancante);
  EXPECT_EQ(analizza_catalogo(componi_catalogo({"trazione", "444R", "[rotabili]", "Bz"}), c),
            esito_catalogo::marcatore_mancante);
}

class CatalogoInstallato : public ::testing::Test {
protected:
  void SetUp() override {
    percorso_programma = cartella_base();
    gancio_errore_fatale = [this](const std::string& t) { errori.push_back(t); };
  }
  void TearDown() override { gancio_errore_fatale = nullptr; }
  CartellaProva cartella;
  std::vector<std::string> errori;
};

TEST_F(CatalogoInstallato, IlCatalogoDelProgrammaEValido) {
  const auto byte = cartella.leggi("help/treno.inf");
  ASSERT_TRUE(byte.has_value());
  tipo_catalogo c;
  std::string dettaglio;
  ASSERT_EQ(analizza_catalogo(byte_di(*byte), c, &dettaglio), esito_catalogo::valido) << dettaglio;
  ASSERT_EQ(c.mezzi_trazione.size(), 5u);
  const char* codici[] = {"444R", "646", "645", "TAF", "642"};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(c.mezzi_trazione[i].tipo, codici[i]);
  EXPECT_GE(c.rotabili.size(), 20u);
  EXPECT_GE(c.composizioni_642.size(), 1u);
  EXPECT_GE(c.composizioni_taf.size(), 1u);

  // Loaded into the dialog's lists, twice: the same lists as once.
  configurazione_treno_inizializza();
  configurazione_treno_inizializza();
  EXPECT_TRUE(errori.empty());
  EXPECT_EQ(Combo_mezzo_di_trazione.ListCount(), 5);
  EXPECT_EQ(Combo_loc_tipo.ListCount(), 5);
  EXPECT_EQ(Combo_loc_m.List(0), "84");
  for (int r = 0; r < 4; ++r) {
    EXPECT_EQ(Combo_rotabili_tipo(r).ListCount(), static_cast<int>(c.rotabili.size()) + 1);
    EXPECT_EQ(Combo_rotabili_tipo(r).List(0), "");
    EXPECT_EQ(Combo_rotabili_numero(r).ListCount(), 31);
    EXPECT_EQ(Combo_rotabili_numero(r).List(30), " 30");
    EXPECT_EQ(Combo_rotabili_numero(r).ListIndex(), 0);
  }
  EXPECT_EQ(Combo_642.ListCount(), static_cast<int>(c.composizioni_642.size()));
  EXPECT_EQ(Combo_642.ListIndex(), 0);
  EXPECT_EQ(Combo_taf.ListIndex(), 0);
  EXPECT_EQ(Combo3(4).ListCount(), 1);
  EXPECT_EQ(Combo_mezzo_di_trazione.ListIndex(), -1);  // the consist computation chooses one
}

TEST_F(CatalogoInstallato, UnByteCambiatoEFatale) {
  auto byte = *cartella.leggi("help/treno.inf");
  byte[byte.find("Vivalto") + 1] = 'I';
  ASSERT_TRUE(cartella.scrivi("help/treno.inf", byte));
  configurazione_treno_inizializza();
  ASSERT_EQ(errori.size(), 1u);
  EXPECT_EQ(errori[0], "22378:  errore nel file treno.inf");
  cartella.rimuovi("help/treno.inf");
  errori.clear();
  configurazione_treno_inizializza();
  ASSERT_EQ(errori.size(), 1u);
  EXPECT_NE(errori[0].find("treno.inf"), std::string::npos);
}

}  // namespace
}  // namespace vardomix::prova_catalogo
