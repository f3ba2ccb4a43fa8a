// The competition value the route builder writes into each scenario against the one
// Opzioni › Gara computes on the loaded scenario: the two are separate code, and must agree on
// any table and any titles, or a shipped scenario is refused.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "data/tools/linea/codice_gara.h"
#include "scenario/stato_scenario.h"
#include "supervision/codici_oggetti.h"
#include "supervision/punteggio.h"

namespace vardomix::prova_codice_gara {
namespace {

// Random tables with every kind of slot: empty, the picture objects' code, and any other code
// byte; words over their whole range, edge values often.
std::vector<tipo_segmento> tabella_a_caso(std::mt19937& g, size_t sezioni, bool immagini_a_zero) {
  std::uniform_int_distribution<int> byte(0, 255), parola(INT16_MIN, INT16_MAX), scelta(0, 9);
  const auto parola_a_caso = [&] {
    switch (scelta(g)) {
      case 0: return int16_t(INT16_MIN);
      case 1: return int16_t(INT16_MAX);
      case 2: return int16_t(0);
      default: return int16_t(parola(g));
    }
  };
  std::vector<tipo_segmento> t(sezioni);
  for (tipo_segmento& s : t) {
    for (tipo_oggetto& o : s.oggetti) {
      const int c = scelta(g);
      o.codice = uint8_t(c < 3 ? 0 : c == 3 ? oggetto_rilascio_immagine : byte(g));
      for (size_t w = 1; w <= 4; ++w) o.parametri[w] = parola_a_caso();
      o.valore = uint8_t(immagini_a_zero && o.codice == oggetto_rilascio_immagine ? 0 : byte(g));
    }
    s.galleria = uint8_t(byte(g));
    s.velocita = uint8_t(byte(g));
    s.pendenza = uint8_t(byte(g));
    s.aderenza = uint8_t(byte(g));
    s.tensione = uint8_t(byte(g));
    s.modello_tensione = uint8_t(byte(g));
  }
  return t;
}

std::string titolo_a_caso(std::mt19937& g) {
  // Upper and lower case, digits, blanks and accented letters of the code page; from empty to
  // longer than the characters the check weighs.
  static const std::string lettere = "AbCdEfGhIjKlMnOpQrStUvWxYz0123456789 _-'\xC8\xE8\xC0\xE0\xD9\xF9";
  std::uniform_int_distribution<size_t> lunghezza(0, 30), lettera(0, lettere.size() - 1);
  std::string t(lunghezza(g), ' ');
  for (char& c : t) c = lettere[lettera(g)];
  return t;
}

TEST(CodiceGara, IlCostruttoreEIlProgrammaDannoLoStessoValore) {
  std::mt19937 g(4441);
  for (int prova = 0; prova < 200; ++prova) {
    SCOPED_TRACE(prova);
    std::uniform_int_distribution<size_t> sezioni(0, 60);
    const std::vector<tipo_segmento> tabella = tabella_a_caso(g, sezioni(g), false);
    segmenti_linea = tabella;
    EXPECT_EQ(codice_tratte_di(tabella), calcola_controllo_tratte());

    // The whole value, as the run finds the table at its start (no picture on show).
    tipo_scenario s;
    s.titolo_treno = titolo_a_caso(g);
    s.titolo_linea = titolo_a_caso(g);
    scenario = s;
    segmenti_linea = tabella_a_caso(g, sezioni(g), true);
    EXPECT_EQ(codice_gara_di(s, segmenti_linea), codice_gara_atteso()) << s.titolo_treno << "|" << s.titolo_linea;
  }
}

TEST(CodiceGara, ContanoParoleEByteNonICodici) {
  std::mt19937 g(6201);
  const std::vector<tipo_segmento> tabella = tabella_a_caso(g, 20, false);
  const int32_t valore = codice_tratte_di(tabella);
  struct caso {
    const char* cosa;
    void (*cambia)(tipo_segmento&);
    bool cambia_valore;
  };
  const caso casi[] = {
      {"code byte", [](tipo_segmento& s) { s.oggetti[3].codice ^= 1; }, false},
      {"code byte cleared", [](tipo_segmento& s) { s.oggetti[14].codice = 0; }, false},
      {"word 1", [](tipo_segmento& s) { s.oggetti[0].parametri[1] ^= 1; }, true},
      {"word 4", [](tipo_segmento& s) { s.oggetti[14].parametri[4] ^= 1; }, true},
      {"parameter byte", [](tipo_segmento& s) { s.oggetti[7].valore ^= 1; }, true},
      {"first trailing byte", [](tipo_segmento& s) { s.galleria ^= 1; }, true},
      {"last trailing byte", [](tipo_segmento& s) { s.modello_tensione ^= 1; }, true},
  };
  for (const caso& c : casi) {
    for (size_t k : {size_t(0), size_t(11), size_t(19)}) {
      SCOPED_TRACE(std::string(c.cosa) + " in section " + std::to_string(k));
      std::vector<tipo_segmento> t = tabella;
      c.cambia(t[k]);
      EXPECT_EQ(codice_tratte_di(t) != valore, c.cambia_valore);
      segmenti_linea = t;
      EXPECT_EQ(calcola_controllo_tratte(), codice_tratte_di(t));
    }
  }
}

}  // namespace
}  // namespace vardomix::prova_codice_gara
