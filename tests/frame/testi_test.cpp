/*
 * Checks the table of 1,202 program texts through its whole cycle: read from help/testi.dat,
 * looked up by index, turned into numbers, saved, and handed to the window's controls as captions.
 * Most tests write a small file into the test folder, call carica_testi and look at the global
 * testi, which the fixture empties afterwards so that no test sees another's texts. In the file
 * each entry is a two-byte length followed by that many bytes, with no index, so one wrong length
 * would shift all that follows. The last tests read the installed file instead, and catch the
 * captions through the window hooks.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <map>
#include <utility>
#include <cstdint>
#include <string>
#include <vector>

#include "frame/ganci_finestra.h"
#include "frame/stato_frame.h"
#include "frame/testi.h"
#include "platform/percorsi.h"
#include "platform/stampa.h"
#include "tests/support/cartella_prova.h"

namespace prova_testi {

using namespace vardomix;

namespace {

// The file form of entries given as texts (the rest of the 1,202 not written).
std::string file_di(const std::vector<std::string>& voci) {
  std::string dati;
  for (const auto& v : voci) {
    // Low byte of the length first: "uno" becomes 03 00 and its three letters. Only 16 bits are
    // written, so an entry must not exceed 65,535 bytes or the length would no longer match the
    // text.
    dati += static_cast<char>(v.size() & 0xff);
    dati += static_cast<char>((v.size() >> 8) & 0xff);
    dati += v;
  }
  return dati;
}

// Every entry carries its own index, so a reader that slips by one shows up as the wrong number.
std::vector<std::string> voci_numerate(int quante) {
  std::vector<std::string> voci;
  for (int i = 0; i < quante; ++i) voci.push_back("voce " + std::to_string(i));
  return voci;
}

// Points the program at the test folder before each test and empties the global table after it.
class TabellaTesti : public ::testing::Test {
protected:
  void SetUp() override { percorso_programma = cartella_base(); }
  void TearDown() override { testi.svuota(); }
  CartellaProva cartella;
};

}  // namespace

TEST_F(TabellaTesti, FileDiSoleLunghezzeZeroDaVociVuoteETitolo) {
  // 2404 is 1202 entries of two length bytes each: the smallest complete file.
  ASSERT_TRUE(cartella.scrivi("help/testi.dat", std::string(2404, '\0')));
  EXPECT_EQ(carica_testi(), 2404);
  // The title does not come from the file, where entry 0 has length zero here.
  EXPECT_EQ(testi(0), "Vardomix");
  for (int i = 1; i < 1202; ++i) ASSERT_TRUE(testi(i).empty()) << i;
}

TEST_F(TabellaTesti, FileCheFinisceDopoLaVoce699LasciaVuoteLeAltre) {
  ASSERT_TRUE(cartella.scrivi("help/testi.dat", file_di(voci_numerate(700))));
  EXPECT_GT(carica_testi(), 0);
  EXPECT_EQ(testi(1), "voce 1");
  EXPECT_EQ(testi(699), "voce 699");
  for (int i = 700; i < 1202; ++i) ASSERT_TRUE(testi(i).empty()) << i;
}

TEST_F(TabellaTesti, FileMancanteOVuotoHaLunghezzaZero) {
  cartella.rimuovi("help/testi.dat");
  // An entry left from before must not survive a load that finds no file.
  testi(5) = "vecchio";
  EXPECT_EQ(carica_testi(), 0);
  EXPECT_TRUE(testi(5).empty());
  EXPECT_EQ(testi(0), "Vardomix");
  ASSERT_TRUE(cartella.scrivi("help/testi.dat", ""));
  EXPECT_EQ(carica_testi(), 0);
}

// Bytes that do not complete an entry are never read past the end: the entry and all
// later ones stay empty.
TEST_F(TabellaTesti, VoceTroncataOLunghezzaOltreLaFineRestaVuota) {
  struct Caso {
    std::string coda;
    const char* nome;
  };
  // The explicit sizes keep the zero byte, at which a plain literal would end. The literals are
  // split because a, b and c are hex digits and would otherwise be taken into the escape. Each
  // tail follows three whole entries, so it is read as entry 3: five bytes announced and three
  // present, 65,535 announced and one present, or half a length field.
  const std::vector<Caso> casi = {
      {std::string("\x05\x00" "abc", 5), "testo piu' corto della lunghezza"},
      {std::string("\xff\xff" "x", 3), "lunghezza 65535 in un file corto"},
      {std::string("\x07", 1), "campo lunghezza a meta'"},
  };
  for (const auto& caso : casi) {
    ASSERT_TRUE(cartella.scrivi("help/testi.dat", file_di({"t", "uno", "due"}) + caso.coda));
    carica_testi();
    EXPECT_EQ(testi(2), "due") << caso.nome;
    for (int i = 3; i < 1202; ++i) ASSERT_TRUE(testi(i).empty()) << caso.nome << " " << i;
  }
}

TEST_F(TabellaTesti, ByteDopoLUltimaVoceNonContano) {
  std::vector<std::string> voci = voci_numerate(1202);
  // Taken as one more entry, the tail would announce 65,535 bytes; reading has to stop after 1,202
  // entries.
  ASSERT_TRUE(cartella.scrivi("help/testi.dat", file_di(voci) + std::string("\xff\xff" "coda", 6)));
  carica_testi();
  EXPECT_EQ(testi(1201), "voce 1201");
}

TEST_F(TabellaTesti, IndiceFuoriTabellaLeggeVuotoESiPerdeLaScrittura) {
  testi(1202) = "perso";
  testi(-1) = "perso";
  // The writes must leave no trace, neither when the same index is read back nor in the last real
  // entry beside the limit.
  EXPECT_EQ(testi(1202), "");
  EXPECT_EQ(testi(-1), "");
  EXPECT_EQ(testi(1201), "");
}

// The leading-number rule, also where the decimal separator of the locale is a comma.
TEST_F(TabellaTesti, NumeroInizialeDelleVoci) {
  struct Caso {
    const char* testo;
    double numero;
    int32_t intero;
  };
  // Leading spaces are skipped, reading stops at the first character that is not part of the
  // number, and no number gives 0. Halves go to the even integer: 2.5 gives 2, 3.5 gives 4 and
  // -7.5 gives -8.
  const Caso casi[] = {
      {" 12", 12, 12}, {"12abc", 12, 12}, {"lettere", 0, 0}, {"", 0, 0},
      {"2.5", 2.5, 2}, {"3.5", 3.5, 4}, {"-7.5", -7.5, -8}, {" 69.44", 69.44, 69},
  };
  // With a decimal comma in force, a conversion that follows the locale would stop at the point
  // and read 2.5 as 2. The cases run even when the locale is not installed, and the test is then
  // reported as skipped.
  const bool virgola = std::setlocale(LC_ALL, "it_IT.utf8") != nullptr &&
                       std::localeconv()->decimal_point[0] == ',';
  for (const auto& caso : casi) {
    testi(401) = caso.testo;
    EXPECT_DOUBLE_EQ(numero_testo(401), caso.numero) << caso.testo;
    EXPECT_EQ(intero_testo(401), caso.intero) << caso.testo;
  }
  // The locale belongs to the whole process, so it is put back before GTEST_SKIP leaves the
  // function.
  std::setlocale(LC_ALL, "C");
  if (!virgola) GTEST_SKIP() << "no locale with a decimal comma is installed";
}

TEST_F(TabellaTesti, SalvataggioERiletturaRendonoLeStesseVoci) {
  ASSERT_TRUE(cartella.scrivi("help/testi.dat", file_di({"titolo del file", "a", "b"})));
  carica_testi();
  testi(501) = " 5";
  testi(1201) = std::string("\xe0\xe8\xe9\xec\xf2\xf9 \x80", 8);  // accented letters and the euro sign
  testi(700) = std::string(70000, 'x');                             // cut to the 65,535 the length holds
  ASSERT_TRUE(salva_testi());

  // The copy is the reference for the comparison, taken before the table is emptied and read
  // again. Entry 700 is checked by size alone, because it comes back shorter than the 70,000
  // characters set.
  const tabella_testi prima = testi;
  testi.svuota();
  carica_testi();
  EXPECT_EQ(testi(0), "Vardomix");
  EXPECT_EQ(testi(700).size(), 65535u);
  for (int i = 0; i < 1202; ++i) {
    if (i == 700) continue;
    ASSERT_EQ(testi(i), prima(i)) << i;
  }
  // The file holds the title as entry 0, whatever the table held.
  const auto dati = cartella.leggi("help/testi.dat");
  ASSERT_TRUE(dati);
  // Eight, the title's length, in two bytes and then the title itself: ten bytes, although the
  // file first loaded had another title.
  EXPECT_EQ(dati->substr(0, 10), std::string("\x08\x00Vardomix", 10));
}

// The installed table: every caption that testi_messaggi sets and every number read at
// start-up is there.
TEST_F(TabellaTesti, TabellaInstallataCompleta) {
  // More than 2404 bytes means that the file holds some text beyond the bare lengths.
  ASSERT_GT(carica_testi(), 2404);
  for (const auto& d : didascalie_testi_messaggi())
    EXPECT_FALSE(testi(d.voce).empty()) << d.controllo << " " << d.voce;
  for (int voce : {10, 12, 14, 30, 38, 40, 42, 44, 46, 48, 50, 52, 90, 92, 134, 148, 150, 260, 321, 530, 570})
    EXPECT_FALSE(testi(voce).empty()) << voce;
  EXPECT_EQ(intero_testo(401), 25);
  EXPECT_DOUBLE_EQ(numero_testo(403), 69.44);
  EXPECT_DOUBLE_EQ(numero_testo(405), 62.5);
  EXPECT_DOUBLE_EQ(numero_testo(407), 48.61);
  EXPECT_EQ(testi(501), " 0");
  EXPECT_EQ(intero_testo(503), 1);
  EXPECT_EQ(intero_testo(507), 3);
  EXPECT_EQ(intero_testo(651), 1);
  // Line breaks come as CR LF, accented letters in code page 1252.
  EXPECT_NE(testi(10).find("\r\n"), std::string::npos);
  EXPECT_NE(testi(27).find('\xe0'), std::string::npos);  // "velocità"
}

TEST_F(TabellaTesti, DidascalieDallaTabella) {
  ASSERT_GT(carica_testi(), 0);
  std::map<std::pair<std::string, int16_t>, std::string> didascalie;
  // Captions are kept by control name and index; -1 stands for a control that is not part of an
  // array.
  gancio_didascalia = [&](std::string_view nome, int16_t indice, const std::string& testo) {
    didascalie[{std::string(nome), indice}] = testo;
  };
  // Starts at the opposite of the expected value, so the final check passes only if testi_messaggi
  // really set the property.
  bool stampante_abilitata = !stampante_installata();
  gancio_proprieta_controllo = [&](std::string_view nome, int16_t, proprieta_controllo p, bool v) {
    if (nome == "imposta_stampante" && p == proprieta_controllo::Enabled) stampante_abilitata = v;
  };
  testi_messaggi();
  // Both hooks refer to local variables and must be gone before the function returns.
  gancio_didascalia = nullptr;
  gancio_proprieta_controllo = nullptr;
  // The count comes before the lookups below, since operator[] adds an entry for any key it does
  // not find.
  EXPECT_EQ(didascalie.size(), didascalie_testi_messaggi().size());  // no control named twice
  EXPECT_EQ((didascalie[{"file_", -1}]), testi(3));
  // Numbered controls show their index plus one: index 2 gets the text followed by " 3".
  EXPECT_EQ((didascalie[{"apri", 2}]), testi(11) + " 3");
  EXPECT_EQ((didascalie[{"salva", 0}]), testi(15) + " 1");
  EXPECT_EQ((didascalie[{"Command20", -1}]), testi(199));
  EXPECT_EQ((didascalie[{"Label13", 7}]), testi(619));
  EXPECT_EQ((didascalie[{"riproduci_rumori_leve_banco_", -1}]), testi(655));
  EXPECT_EQ(stampante_abilitata, stampante_installata());
}

}  // namespace prova_testi
