// The line language's boards on the poles, speed indicators and mountain colours: what each
// statement writes into the object table, and the faulty ones refused with their line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

// The builder is a data tool, not part of the core library: it is compiled into this test.
#include "data/tools/linea/compilatore_linea.h"

namespace vardomix::prova_linea_tavole {
namespace {

// The base is valid on its own, so a refusal in the tests below comes from what they add or
// replace. The speed rises from 100 to 120 at metre 2000, which is section 40, and gives the
// indicator test its automatic board.
const std::string parte_linea =
    "linea Prova\n"                                       // 1
    "treno 1\n"                                           // 2
    "lunghezza 4000\n"                                    // 3
    "ora_inizio 08:00:00\n"                               // 4
    "rettilineo 4000\n"                                   // 5
    "velocita 0 2000 100\n"                               // 6
    "velocita 2000 4000 120\n"                            // 7
    "stazione \"Alfa\" 2 100 600 partenza=08:01:00\n"    // 8
    "stazione \"Beta\" 4 3200 3800 arrivo=08:10:00\n";   // 9
// This is the count of lines in parte_linea plus one, the line where an appended statement lands.
// Adding or removing a line in the base means changing it.
constexpr int riga_aggiunta = 10;

// The objects of one code: (section, object).
std::vector<std::pair<size_t, tipo_oggetto>> oggetti(const linea_compilata& l, int codice) {
  // Sections are walked in rising order and the objects of each in table order, so the tests can
  // address the results by index. The entries are copies and stay valid when the same line is
  // compiled again.
  std::vector<std::pair<size_t, tipo_oggetto>> r;
  for (size_t s = 0; s < l.segmenti.size(); ++s)
    for (const auto& o : l.segmenti[s].oggetti)
      if (o.codice == codice) r.push_back({s, o});
  return r;
}

// Expected words 1 to 4 and the byte of one object, in the order of the braces used in the cases.
struct parole {
  int p1, p2, p3, p4, byte;
};
// The checks are EXPECT, so one wrong word does not hide the others. Word 0 is not compared.
void EXPECT_PAROLE(const tipo_oggetto& o, const parole& w) {
  EXPECT_EQ(o.parametri[1], w.p1);
  EXPECT_EQ(o.parametri[2], w.p2);
  EXPECT_EQ(o.parametri[3], w.p3);
  EXPECT_EQ(o.parametri[4], w.p4);
  EXPECT_EQ(o.valore, w.byte);
}

TEST(LineaTavole, LeTavoleSuiPaliNeiLoroParametri) {
  // In the second case the left board is horizontal (1), the right one slanted (2), with two
  // stripes: 10 × (3 × 1 + 2) + 2 = 52. The third writes no stripes and still ends in 1, the
  // default: 10 × (3 × 2 + 0) + 1 = 61.
  struct caso {
    std::string riga;
    parole w;
  };
  // p1 = 10 × (3 × left kind + right kind) + stripes; yellow left/right in words 2 and 4, tall
  // left/right in word 3 and the byte.
  const caso casi[] = {
      {"tavole_pali 1510 destra=orizzontali strisce=3 gialla=destra", {13, 0, 0, 1, 0}},
      {"tavole_pali 1490 sinistra=orizzontali destra=inclinate strisce=2 alta=destra", {52, 0, 0, 0, 1}},
      {"tavole_pali 1500 sinistra=inclinate alta=sinistra gialla=sinistra", {61, 1, 1, 0, 0}},
      {"tavole_pali 1500 sinistra=orizzontali destra=orizzontali strisce=0 alta=entrambe", {40, 0, 1, 0, 1}},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.riga);
    linea_compilata l;
    errore_linea e;
    ASSERT_TRUE(compila_linea(parte_linea + c.riga + "\n", nullptr, l, e)) << e.messaggio;
    const auto o = oggetti(l, 100);
    ASSERT_EQ(o.size(), 1u);
    // Metres 1490, 1500 and 1510 all round to section 30. Plain division by 50 would put 1490 in
    // section 29.
    EXPECT_EQ(o[0].first, 30u) << "the section nearest the position";
    EXPECT_PAROLE(o[0].second, c.w);
  }
}

TEST(LineaTavole, GliIndicatoriDiVelocitaPrendonoIlPostoDellaTabella) {
  linea_compilata l;
  errore_linea e;
  ASSERT_TRUE(compila_linea(parte_linea, nullptr, l, e)) << e.messaggio;
  // With no indicator written, the change of speed at 2000 yields the only board; the start of the
  // line gets none.
  auto o = oggetti(l, 6);
  ASSERT_EQ(o.size(), 1u);
  EXPECT_EQ(o[0].first, 40u);
  // 120 km/h is 24 units of 5, and 24 × 100 + 0 = 2400.
  EXPECT_PAROLE(o[0].second, {2400, 0, 0, 0, 0});  // the line speed on the left, alone

  // Each word: the left board's speed in units of 5 km/h times 100, plus the right board's.
  ASSERT_TRUE(compila_linea(parte_linea +
                                "indicatore_velocita 2000 sinistra=120,130,140 destra=120,100 strisce_sinistra=1 "
                                "strisce_destra=2\n"
                                "indicatore_velocita 1000 destra=5\n",
                            nullptr, l, e))
      << e.messaggio;
  o = oggetti(l, 6);
  ASSERT_EQ(o.size(), 2u) << "the written indicator replaces the line-speed board of its section";
  EXPECT_EQ(o[0].first, 20u);
  EXPECT_PAROLE(o[0].second, {1, 0, 0, 0, 0});
  EXPECT_EQ(o[1].first, 40u);
  // Speeds pair up by position: 120 with 120 gives 2424, 130 with 100 gives 2620, and 140 with
  // nothing on the right gives 2800. The stripes, 1 left and 2 right, share word 4 as 12.
  EXPECT_PAROLE(o[1].second, {2424, 2620, 2800, 12, 0});
}

TEST(LineaTavole, IColoriDellaMontagnaNellOggetto90) {
  linea_compilata l;
  errore_linea e;
  ASSERT_TRUE(compila_linea(parte_linea + "galleria 1500 2000 montagna=17 faccia=70,92,58 bordo_faccia=48,62,40 portale=1,2,3\n",
                            nullptr, l, e))
      << e.messaggio;
  const auto o = oggetti(l, 90);
  ASSERT_EQ(o.size(), 3u);
  std::vector<int> byte;
  for (const auto& [s, x] : o) {
    EXPECT_EQ(s, 30u) << "the tunnel's first section";
    byte.push_back(x.valore);
  }
  // The byte tells which colour a record holds: 0 the face, 1 its edge, 2 the portal.
  EXPECT_EQ(byte, (std::vector<int>{0, 1, 2}));
  EXPECT_PAROLE(o[0].second, {70, 92, 58, 0, 0});
  EXPECT_PAROLE(o[1].second, {48, 62, 40, 0, 1});
}

TEST(LineaTavole, IstruzioniSbagliateSonoRifiutateConLaRiga) {
  // Only a fragment of each message is compared. Of three board statements in one section the
  // third is blamed, but with an art. 53bis object it is the board's line, though the object comes
  // after it. A speed of 5 is refused on the left, while the test above accepts it on the right.
  const struct {
    const char* righe;
    int riga;
    const char* messaggio;
  } casi[] = {
      {"tavole_pali 1500 strisce=2\n", riga_aggiunta, "vuole la tavola"},
      {"tavole_pali 1500 sinistra=verticali\n", riga_aggiunta, "orizzontali o inclinate"},
      {"tavole_pali 1500 sinistra=inclinate strisce=7\n", riga_aggiunta, "strisce"},
      {"tavole_pali 1500 destra=orizzontali alta=sinistra\n", riga_aggiunta, "a sinistra, dove non c'è la tavola"},
      {"tavole_pali 1500 destra=orizzontali gialla=sopra\n", riga_aggiunta, "sinistra, destra o entrambe"},
      // Three board objects in one section, or boards beside an art. 53bis board.
      {"tavole_pali 1500 destra=orizzontali\ntavole_pali 1510 destra=orizzontali\ntavole_pali 1490 sinistra=orizzontali\n",
       riga_aggiunta + 2, "più di due oggetti di tavole"},
      {"tavole_pali 1500 destra=orizzontali\noggetto 1500 99\n", riga_aggiunta, "art. 53bis"},
      {"indicatore_velocita 1500 strisce_sinistra=1\n", riga_aggiunta, "vuole le velocità"},
      {"indicatore_velocita 1500 sinistra=5\n", riga_aggiunta, "fuori dai limiti"},
      {"indicatore_velocita 1500 sinistra=120,130,140,150\n", riga_aggiunta, "da una a tre velocità"},
      {"indicatore_velocita 1500 sinistra=122\n", riga_aggiunta, "multipli di 5"},
      {"indicatore_velocita 1500 sinistra=500\n", riga_aggiunta, "fuori dai limiti"},
      {"indicatore_velocita 1500 sinistra=120 strisce_destra=1\n", riga_aggiunta, "senza la tavola di quel lato"},
      {"indicatore_velocita 1500 destra=100 strisce_destra=3\n", riga_aggiunta, "strisce_destra"},
      // At a change of line speed the left board tells the new speed first.
      {"indicatore_velocita 2000 sinistra=100,120\n", riga_aggiunta, "diventa 120 km/h"},
      {"galleria 1500 2000 montagna=nessuna faccia=70,92,58\n", riga_aggiunta, "senza montagna"},
      {"galleria 1500 2000 bordo_faccia=70,92\n", riga_aggiunta, "tre valori"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.righe);
    linea_compilata l;
    errore_linea e;
    // An accepted description leaves no error to examine, so the test stops here.
    ASSERT_FALSE(compila_linea(parte_linea + c.righe, nullptr, l, e));
    EXPECT_EQ(e.riga, c.riga) << e.messaggio;
    EXPECT_NE(e.messaggio.find(c.messaggio), std::string::npos) << e.messaggio;
  }
}

TEST(LineaTavole, AUnaStazioneDiTestaIlTrenoSiFermaPrimaDeiParaurti) {
  // This must match the Beta line of parte_linea to the letter: if find does not see it, replace
  // throws.
  const std::string beta = "stazione \"Beta\" 4 3200 3800 arrivo=08:10:00\n";
  std::string base = parte_linea;
  // The first case leaves the stopping point to the builder, which must keep the same rule. 160 is
  // the last value accepted and 159 is one metre too few.
  for (const auto& [fermata, buona] : {std::pair<std::string, bool>{"", true}, {" fermata=160", true}, {" fermata=159", false}}) {
    SCOPED_TRACE(fermata);
    std::string testo = base;
    testo.replace(testo.find(beta), beta.size(), "stazione \"Beta\" 6 3200 3800 arrivo=08:10:00" + fermata + "\n");
    linea_compilata l;
    errore_linea e;
    EXPECT_EQ(compila_linea(testo, nullptr, l, e), buona) << e.messaggio;
    if (!buona) {
      EXPECT_EQ(e.riga, 9);
      EXPECT_NE(e.messaggio.find("paraurti"), std::string::npos) << e.messaggio;
    }
  }
}

}  // namespace
}  // namespace vardomix::prova_linea_tavole
