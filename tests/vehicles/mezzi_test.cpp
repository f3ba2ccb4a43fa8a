/*
 * Checks the vehicle table against a second copy of its rows written out by hand. A lookup by code
 * must give a row whose procedures, key file and noise prefix equal the expected ones, and a walk
 * over the table must meet the same codes without repeats. The last two tests hold two kinds of
 * name apart: the lookup takes exact codes, while catalogue names first go through a translation
 * into a code. Procedures are compared by address and not called, so no vehicle's run is expected
 * to start here.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "frame/avvio.h"
#include "frame/tasti.h"
#include "scenario/configurazione_treno.h"
#include "vehicles/ale642/corsa_ale642.h"
#include "vehicles/ale642/puntatore_ale642.h"
#include "vehicles/ale642/stazionamento_ale642.h"
#include "vehicles/ale642/suoni_ale642.h"
#include "vehicles/ale642/tastiera_ale642.h"
#include "vehicles/e444r/corsa_e444r.h"
#include "vehicles/e444r/stazionamento_e444r.h"
#include "vehicles/e444r/suoni_e444r.h"
#include "vehicles/e444r/tastiera_e444r.h"
#include "vehicles/e645/corsa_e645.h"
#include "vehicles/e646/corsa_e646.h"
#include "vehicles/e646/stazionamento_e646.h"
#include "vehicles/e646/suoni_e646.h"
#include "vehicles/e646/tastiera_e646.h"
#include "vehicles/mezzi.h"
#include "vehicles/taf/corsa_taf.h"
#include "vehicles/taf/stazionamento_taf.h"
#include "vehicles/taf/suoni_taf.h"
#include "vehicles/taf/tastiera_taf.h"

namespace prova_mezzi {

using namespace vardomix;

namespace {

// The rows below fill this struct by position, so the member order must match theirs. Neighbours
// of the same type, such as the key-down and key-up handlers, can be swapped without a compile
// error; the swap shows only as a failed comparison.
struct riga_attesa {
  const char* codice;
  void (*corsa)();
  void (*disegna_una_volta)();
  void (*tasto_premuto)(int16_t&, int16_t&);
  void (*tasto_rilasciato)(int16_t&, int16_t&);
  void (*mouse_premuto)(int16_t, int16_t, float, float);
  void (*mouse_rilasciato)(int16_t, int16_t, float, float);
  void (*passo_suoni)();
  void (*ripristina_suoni)();
  void (*verifica_stazionamento)();
  void (*verifica_cambio_banco)();
  std::string file_tasti;
  std::string prefisso_rumore_fondo;
  bool ricarica_layout;  // Shift+G switches between two desk layouts
  // Null in every row but the 642's, and the null is itself expected: a vehicle that gains a
  // pointer-shape function fails until its row here names it.
  int (*puntatore_finestra)(int32_t, int32_t);
  int (*puntatore_pannello)(int32_t, int32_t);
};

// The E.645 row: its own run procedure, key file and running noises, everything else the E.646's.
const riga_attesa attese[] = {
    {"444R", &e444r_corsa, &e444r_disegna_una_volta, &e444r_tasto_premuto, &e444r_tasto_rilasciato,
     &e444r_mouse_premuto, &e444r_mouse_rilasciato, &e444r_passo_suoni, &e444r_ripristina_suoni,
     &e444r_verifica_stazionamento, &e444r_verifica_cambio_banco, "\\444r\\tasti_444r.txt",
     "\\444r\\suoni\\444_fondo_", true, nullptr, nullptr},
    {"646", &e646_corsa, &e646_disegna_una_volta, &e646_tasto_premuto, &e646_tasto_rilasciato, &e646_mouse_premuto,
     &e646_mouse_rilasciato, &e646_passo_suoni, &e646_ripristina_suoni, &e646_verifica_stazionamento,
     &e646_verifica_cambio_banco, "\\646\\tasti_646.txt", "\\646\\suoni\\646_fondo_", false, nullptr, nullptr},
    {"645", &e645_corsa, &e646_disegna_una_volta, &e646_tasto_premuto, &e646_tasto_rilasciato, &e646_mouse_premuto,
     &e646_mouse_rilasciato, &e646_passo_suoni, &e646_ripristina_suoni, &e646_verifica_stazionamento,
     &e646_verifica_cambio_banco, "\\645\\tasti_645.txt", "\\645\\suoni\\645_fondo_", false, nullptr, nullptr},
    {"TAF", &taf_corsa, &taf_disegna_una_volta, &taf_tasto_premuto, &taf_tasto_rilasciato, &taf_mouse_premuto,
     &taf_mouse_rilasciato, &taf_passo_suoni, &taf_ripristina_suoni, &taf_verifica_stazionamento,
     &taf_verifica_cambio_banco, "\\TAF\\tasti_TAF.txt", "\\TAF\\suoni\\TAF_fondo_", true, nullptr, nullptr},
    {"642", &ale642_corsa, &ale642_disegna_una_volta, &ale642_tasto_premuto, &ale642_tasto_rilasciato,
     &ale642_mouse_premuto, &ale642_mouse_rilasciato, &ale642_passo_suoni, &ale642_ripristina_suoni,
     &ale642_verifica_stazionamento, &ale642_verifica_cambio_banco, "\\642\\tasti_ale642.txt",
     "\\642\\suoni\\642_fondo_", false, &ale642_forma_puntatore_finestra, &ale642_forma_puntatore_pannello},
};

}  // namespace

TEST(Mezzi, OgniCodiceTrovaLaSuaRiga) {
  for (const riga_attesa& a : attese) {
    SCOPED_TRACE(a.codice);
    const mezzo* m = trova_mezzo(a.codice);
    // ASSERT, not EXPECT, because the lines below dereference m; a missing row therefore ends the
    // test before the remaining codes are tried.
    ASSERT_NE(m, nullptr);
    // Compares the text, as the two pointers may differ for equal strings.
    EXPECT_STREQ(m->codice, a.codice);
    // This is the one procedure in which the 645 row differs from the 646's, so a 645 entry copied
    // whole from the 646 is caught here and at the two path checks.
    EXPECT_EQ(m->corsa, a.corsa);
    EXPECT_EQ(m->disegna_una_volta, a.disegna_una_volta);
    EXPECT_EQ(m->tasto_premuto, a.tasto_premuto);
    EXPECT_EQ(m->tasto_rilasciato, a.tasto_rilasciato);
    EXPECT_EQ(m->mouse_premuto, a.mouse_premuto);
    EXPECT_EQ(m->mouse_rilasciato, a.mouse_rilasciato);
    EXPECT_EQ(m->passo_suoni, a.passo_suoni);
    EXPECT_EQ(m->ripristina_suoni, a.ripristina_suoni);
    EXPECT_EQ(m->verifica_stazionamento, a.verifica_stazionamento);
    EXPECT_EQ(m->verifica_cambio_banco, a.verifica_cambio_banco);
    EXPECT_EQ(m->file_tasti, a.file_tasti);
    EXPECT_EQ(m->prefisso_rumore_fondo, a.prefisso_rumore_fondo);
    // Only the presence of a layout reload is checked; which function it is goes unnoticed.
    EXPECT_EQ(m->ricarica_layout_banco != nullptr, a.ricarica_layout);
    EXPECT_EQ(m->forma_puntatore_finestra, a.puntatore_finestra);
    EXPECT_EQ(m->forma_puntatore_pannello, a.puntatore_pannello);
    // The key-file rule of the configuration reads the same row.
    EXPECT_EQ(file_tasti_mezzo(a.codice), a.file_tasti);
  }
}

TEST(Mezzi, LaTabellaHaUnaRigaPerCodice) {
  std::set<std::string> codici;
  for (const mezzo* m : mezzi_registrati()) {
    ASSERT_NE(m, nullptr);
    // insert gives false in second when the code is already in the set, so a duplicate row fails
    // here under its own code.
    EXPECT_TRUE(codici.insert(m->codice).second) << m->codice;
    // The lookup must return the table's own row, the same address and not an equal copy.
    EXPECT_EQ(trova_mezzo(m->codice), m);
  }
  // The set ignores the table's order. A new vehicle fails here until its code is added; give it a
  // row in attese too, since the loop over attese cannot notice one that is lacking.
  EXPECT_EQ(codici, (std::set<std::string>{"444R", "646", "645", "TAF", "642"}));
}

// The choice is an exact match: letter case, blanks, catalogue names of the TAF and a bare
// prefix are no vehicle, and the outer loop then ends.
TEST(Mezzi, UnCodiceSconosciutoNonENessunMezzo) {
  // Near misses on both sides of a code: 444 is shorter than 444R, and 6420 begins with 642, so a
  // comparison of only the first characters would accept it.
  for (const char* codice : {"", "444r", "444", "444R ", " 646", "taf", "506", "426", "E.645", "6420"}) {
    SCOPED_TRACE(codice);
    EXPECT_EQ(trova_mezzo(codice), nullptr);
    EXPECT_EQ(file_tasti_mezzo(codice), "");
    EXPECT_FALSE(esegui_corsa_mezzo(codice));
  }
}

// The catalogue's names choose a vehicle through the table: its code in any case and with
// blanks around it, or another name it lists (the TAF's 506 and 426); anything else is none.
TEST(Mezzi, NomiDelCatalogoDannoIlCodice) {
  // Blanks and letter case are forgiven here but not by trova_mezzo: " 646 " gives 646 and "taf"
  // gives TAF, the table's spelling, which the exact lookup then accepts. Another name must still
  // match whole, so 506 gives TAF while 5060 gives the empty string.
  const std::pair<const char*, const char*> casi[] = {
      {"444R", "444R"}, {" 646 ", "646"}, {"645", "645"}, {"taf", "TAF"}, {"506", "TAF"},
      {"426", "TAF"},   {"642", "642"},   {"E.645", ""},  {"", ""},       {"5060", ""}};
  for (const auto& [nome, codice] : casi) EXPECT_EQ(codice_mezzo_di_trazione(nome), codice) << nome;
}

}  // namespace prova_mezzi
