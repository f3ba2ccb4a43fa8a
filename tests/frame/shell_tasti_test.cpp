// Key bindings: the key-file format, matching, and loading the vehicles' own files.
#include <gtest/gtest.h>

#include <utility>

#include <string>
#include <vector>

#include "frame/messaggi.h"
#include "frame/stato_frame.h"
#include "frame/tasti.h"
#include "frame/testi.h"
#include "platform/percorsi.h"
#include "scenario/controlli_configurazione.h"
#include "tests/support/cartella_prova.h"

namespace prova_shell_tasti {

using namespace vardomix;

namespace {

// One question put to verifica_tasto and the answer expected of it, so a whole grid of key and
// modifier combinations can run against a single reading of the file.
struct caso_verifica {
  // Key code as the key file writes it: 72 is H, 74 is J.
  int16_t codice;
  // Modifier state held with the key: 0 none, 1 Shift, 2 Ctrl, 3 both, or shift_qualsiasi to leave
  // the modifiers out of the comparison.
  int16_t shift;
  bool atteso;
};

}  // namespace

TEST(ShellTasti, ShiftFaParteDelTastoEQualsiasiShiftSoloNelleDomande) {
  // After the tag the modifier comes first and the key code second. The two lines carry the same
  // tag, so they fill the two slots of one record: 72 with 0, then 72 with 1. That is why H and
  // Shift+H both match while Ctrl+H matches neither.
  leggi_tasti("\"(17) tromba\", 0, 72\r\n\"(17) tromba\", 1, 72\r\n");
  const caso_verifica casi[] = {
      {72, 0, true},                // H
      {72, 1, true},                // Shift+H
      {72, 2, false},               // Ctrl+H
      {72, 3, false},               // Shift+Ctrl+H
      {72, shift_qualsiasi, true},  // a release whatever the modifiers
      {74, 0, false},               // another key
      {0, 0, false},                // key code 0 is never a binding
  };
  for (const auto& c : casi)
    EXPECT_EQ(verifica_tasto(tasto_tromba, c.codice, c.shift), c.atteso) << c.codice << "/" << c.shift;
}

TEST(ShellTasti, UnaBindingConShiftNonRispondeSenzaShiftMaSiAllaDomandaQualsiasi) {
  // The description may be the bare tag, without quotes, spaces or a closing line break.
  leggi_tasti("(18),1,74");
  EXPECT_TRUE(verifica_tasto(tasto_fischio, 74, 1));
  EXPECT_FALSE(verifica_tasto(tasto_fischio, 74, 0));
  EXPECT_TRUE(verifica_tasto(tasto_fischio, 74, shift_qualsiasi));
}

TEST(ShellTasti, LaTerzaBindingSostituisceLaSecondaELaPrimaResta) {
  // 65 takes the first slot and 66 the second; 67 finds both taken and overwrites the second. The
  // record ends as 65/0 and 67/2, and 66 no longer answers.
  leggi_tasti("(19),0,65\n(19),0,66\n(19),2,67\n");
  EXPECT_EQ(tasto_sabbiere.codice1, 65);
  EXPECT_EQ(tasto_sabbiere.modificatori1, 0);
  EXPECT_EQ(tasto_sabbiere.codice2, 67);
  EXPECT_EQ(tasto_sabbiere.modificatori2, 2);
  EXPECT_FALSE(verifica_tasto(tasto_sabbiere, 66, 0));
}

TEST(ShellTasti, IlFormatoDelFile) {
  // Each case is a whole key file given as text, with the records it must leave behind.
  struct caso {
    const char* nome;
    std::string file;
    // Records are written {code, modifiers, second code, second modifiers}, the reverse of the
    // file's order: "0, 121" in the file is {121, 0, 0, 0} here.
    std::vector<std::pair<int, tipo_tasto>> attesi;  // tag → record
  };
  // Line breaks separate fields just as commas do, so a pair may run over two lines, as "0\r\n72"
  // does. In the two-tag case the tags are served in table order, not in the order written: (5)
  // takes 0, 117 and (6) takes 2, 118. An empty record beside a bound one checks that the
  // neighbour stayed untouched.
  const caso casi[] = {
      {"\"(1)\" non si trova in \"(10)\"", "(10) progressiva, 0, 121", {{1, {}}, {10, {121, 0, 0, 0}}}},
      {"un campo con due tag prende due coppie nell'ordine della tabella",
       "\"(6) e (5)\", 0, 117, 2, 118",
       {{5, {117, 0, 0, 0}}, {6, {118, 2, 0, 0}}}},
      {"una descrizione senza tag è ignorata, una che contiene (3) lega il comando 3",
       "Tasti della prova\r\nvedi pagina (3) del manuale, 1, 33\r\n",
       {{3, {33, 1, 0, 0}}, {1, {}}}},
      {"un numero che non è un comando è ignorato e i due numeri dopo sono campi qualsiasi",
       "(55), (17), 0\r\n72\r\n",
       {{17, {72, 0, 0, 0}}}},
      {"il tag di un comando che il mezzo non usa si legge lo stesso", "(60),0,40", {{60, {40, 0, 0, 0}}}},
      {"numeri mancanti alla fine del file valgono 0", "(17), 1", {{17, {0, 1, 0, 0}}}},
      {"un numero fuori dai 16 bit resta al valore più vicino", "(17), 0, 99999", {{17, {32767, 0, 0, 0}}}},
      {"un campo numerico senza numero vale 0", "(17), x, 72", {{17, {72, 0, 0, 0}}}},
      {"un file vuoto non lega nulla", "", {{1, {}}, {81, {}}}},
  };
  // The records are globals shared by all the cases, so each reading must also clear what the case
  // before it bound. Tag 17 shows it: one case leaves {72, 0, 0, 0} and the next expects {0, 1, 0,
  // 0}, which fails if the old code is still in the first slot.
  for (const auto& c : casi) {
    tasto_pausa = {1, 1, 1, 1};  // a previous binding that the reading must clear
    leggi_tasti(c.file);
    for (const auto& [tag, atteso] : c.attesi) {
      const tipo_tasto* r = tasto_del_tag(tag);
      // A tag without a record ends the test here, before the pointer is used.
      ASSERT_NE(r, nullptr) << tag;
      EXPECT_EQ(r->codice1, atteso.codice1) << c.nome << " tag " << tag;
      EXPECT_EQ(r->modificatori1, atteso.modificatori1) << c.nome << " tag " << tag;
      EXPECT_EQ(r->codice2, atteso.codice2) << c.nome << " tag " << tag;
      EXPECT_EQ(r->modificatori2, atteso.modificatori2) << c.nome << " tag " << tag;
    }
  }
}

TEST(ShellTasti, LaTabellaDeiComandi) {
  const auto& comandi = comandi_tasti();
  // There are 74 commands while the tags go up to 81, so a tag is not a position in the table and
  // has to be looked up. Comparing addresses proves that the tag leads to the very global the rest
  // of the program reads.
  ASSERT_EQ(comandi.size(), 74u);
  EXPECT_EQ(tasto_del_tag(1), &tasto_pausa);
  EXPECT_EQ(tasto_del_tag(54), &tasto_selettore_pmf);
  EXPECT_EQ(tasto_del_tag(67), &tasto_roncola_passo);
  EXPECT_EQ(tasto_del_tag(81), &tasto_sblocco_porte);
  // Numbers with no command give a null pointer, which callers must check; 55 is also the one the
  // format test expects the reader to pass over.
  for (int t : {0, 55, 59, 68, 69, 82}) EXPECT_EQ(tasto_del_tag(t), nullptr) << t;
}

// Runs carica_tasti as the program does, from the vehicle chosen in the configuration dialog to
// the bindings in the global records. Fatal errors are collected through the hook, so a test can
// count them and read their text.
class CaricaTasti : public ::testing::Test {
protected:
  void SetUp() override {
    percorso_programma = cartella_base();
    fatali.clear();
    // The lambda holds this fixture's address, so TearDown has to remove it before the fixture is
    // destroyed.
    gancio_errore_fatale = [this](const std::string& t) { fatali.push_back(t); };
    testi(90) = "File mancante o danneggiato.";
  }
  void TearDown() override {
    gancio_errore_fatale = nullptr;
    Combo_mezzo_di_trazione.Clear();
    testi.svuota();
  }
  // The configuration dialog's vehicle list holds the catalogue's names; the choice is one of them.
  static void scegli_mezzo(const std::string& mezzo) {
    Combo_mezzo_di_trazione.Clear();
    Combo_mezzo_di_trazione.AddItem(mezzo);
    Combo_mezzo_di_trazione.Text(mezzo);
    // If setting the text did not select the entry, index 0 does, since it is the only item in the
    // list.
    if (Combo_mezzo_di_trazione.Text() != mezzo) Combo_mezzo_di_trazione.ListIndex(0);
  }
  CartellaProva cartella;
  std::vector<std::string> fatali;
};

TEST_F(CaricaTasti, IlFileDellaE444RLegaOgniComandoDellaLocomotiva) {
  scegli_mezzo("444R");
  carica_tasti();
  ASSERT_TRUE(fatali.empty()) << (fatali.empty() ? "" : fatali[0]);
  for (const auto& c : comandi_tasti()) {
    // The comparison works both ways: a command of this locomotive without a key fails, and so
    // does a key bound to a command outside tags 1 to 54 and 70 to 73.
    const bool della_e444r = c.tag <= 54 || (c.tag >= 70 && c.tag <= 73);
    EXPECT_EQ(c.record->codice1 != 0, della_e444r) << c.nome;
  }
  EXPECT_TRUE(verifica_tasto(tasto_tromba, 'H', 0));
  EXPECT_TRUE(verifica_tasto(tasto_pausa, 'P', 0));
}

// The combinator positions the four keys ask for: 1 manual (M), 2 series (S), 4 parallel
// (P); the captions of the installed file must say so.
TEST_F(CaricaTasti, LeDidascalieDelleCombinazioniDellaE444R) {
  const auto file = cartella.leggi("444r/tasti_444r.txt");
  ASSERT_TRUE(file.has_value());
  const std::pair<const char*, const char*> attese[] = {{"\"(27) ", "a 0"},
                                                        {"\"(51) ", "posizione 1: M (comando manuale"},
                                                        {"\"(28) ", "posizione 2: S (serie)"},
                                                        {"\"(29) ", "posizione 4: P (parallelo)"}};
  for (const auto& [tag, testo] : attese) {
    // The search includes the opening quote, so it finds the start of a description and not a
    // mention of the tag inside another one.
    const size_t inizio = file->find(tag);
    ASSERT_NE(inizio, std::string::npos) << tag;
    // On a last line without a line break find returns npos, and substr then simply runs to the
    // end of the file.
    const std::string riga = file->substr(inizio, file->find('\n', inizio) - inizio);
    EXPECT_NE(riga.find(testo), std::string::npos) << riga;
    EXPECT_EQ(riga.find("serie-parallelo"), std::string::npos) << riga;
  }
}

TEST_F(CaricaTasti, OgniMezzoHaIlSuoFileConIComandiDellaFinestra) {
  for (const char* mezzo : {"444R", "646", "645", "TAF", "642", "taf", "506"}) {
    // Clearing first means the keys found for tags 1 to 10 come from this load and not from the
    // vehicle before.
    azzera_tasti();
    scegli_mezzo(mezzo);
    carica_tasti();
    EXPECT_TRUE(fatali.empty()) << mezzo;
    for (int tag = 1; tag <= 10; ++tag) EXPECT_NE(tasto_del_tag(tag)->codice1, 0) << mezzo << " tag " << tag;
  }
  // The last file read was the TAF's: its own commands are bound, the E.444R's levers are not.
  EXPECT_NE(tasto_accensione.codice1, 0);
  EXPECT_EQ(tasto_combinazione_1.codice1, 0);
}

TEST_F(CaricaTasti, UnNomeSconosciutoRiprendeIlFileDellaVoltaPrima) {
  // This first load gives the unknown name below a file to fall back on.
  scegli_mezzo("642");
  carica_tasti();
  scegli_mezzo("Z999");
  carica_tasti();
  EXPECT_TRUE(fatali.empty());
  EXPECT_NE(tasto_sblocco_porte.codice1, 0);  // the ALe 642's file again
}

TEST_F(CaricaTasti, FileMancanteEFatale) {
  cartella.rimuovi("444r/tasti_444r.txt");
  scegli_mezzo("444R");
  carica_tasti();
  // Exactly one report is required, and the size is asserted before the element is read.
  ASSERT_EQ(fatali.size(), 1u);
  EXPECT_EQ(fatali[0], "  12F\r\nFile mancante o danneggiato.");
}

}  // namespace prova_shell_tasti
