// Regional 2310 with the E.646 driven from Prato Centrale to Vernio by its card in the manual
// (the drive: leggimi_2310.h): every stop made within 10 m of its point, the neutral section after
// Vaiano passed with the breaker open, no driving errors, no service penalties but the lateness at
// Vernio that the card's "Penalties" warns of and the harsh stops of the stop's step 6, and the
// evaluation drawn at Vernio.
#include "tests/integrazione/leggimi_2310.h"

namespace vardomix::prova_leggimi_prato_vaiano_2310 {
using namespace leggimi_e646_famiglia;
using namespace leggimi_2310;
namespace {

class Leggimi2310 : public guida_leggimi {
 protected:
  Leggimi2310() : guida_leggimi("2310") {}
};

TEST_F(Leggimi2310, DaPratoCentraleAVernioComeDiceIlManuale) {
  presa_guida fino_alla_fine;
  const esito_2310 e = guida_2310(fino_alla_fine);
  std::printf("riconoscimenti %d, riarmi %d, transizioni %d\n", e.riconoscimenti, e.riarmi, e.transizioni);
  double peggiore = 0;
  for (double d : e.arresti) peggiore = std::max(peggiore, std::abs(d));
  std::printf("worst stop %.0f m\n", peggiore);
  std::printf("breaker lamp dark at km %.3f before the neutral section\n", e.km_aperto / 1000);
  EXPECT_EQ(e.fatte, numero_fermate);
  // Each stop within 10 m of its stopping point as the panel showed it.
  for (double d : e.arresti) EXPECT_LE(std::abs(d), 10);
  // No question that ends the run was asked.
  for (const auto& f : finestre_richieste()) EXPECT_NE(f.stile & 7, vbYesNo) << f.prompt;
  EXPECT_TRUE(e.neutro_passato);
  EXPECT_EQ(e.riarmi, 0);
  // The cab signal asks for Space only on a drop the desk shows: at each stroke the RS panel
  // has the new code's lamp lit. Four or five drops: the short 270 code past Vernio's warning
  // signal comes or not as the train's speed puts it there.
  std::string lampade;
  for (const std::string& l : e.lampade_ai_riconoscimenti) lampade += " " + (l.empty() ? std::string("-") : l);
  std::printf("code lamps at the acknowledgements:%s\n", lampade.c_str());
  EXPECT_GE(e.riconoscimenti, 4);
  EXPECT_LE(e.riconoscimenti, 5);
  ASSERT_EQ(e.lampade_ai_riconoscimenti.size(), static_cast<size_t>(e.riconoscimenti));
  for (const std::string& l : e.lampade_ai_riconoscimenti) EXPECT_NE(l, "") << lampade;
  EXPECT_TRUE(e.letta.disegnata);
  // The only service penalties the card allows: a point a second of lateness at Vernio (due
  // 9:39:00, its "Penalties"), which a slower hand meets, and the harsh stops of the stop's step 6.
  EXPECT_NEAR(e.letta.servizio, std::max(0L, e.ora_arrivo - (9 * 3600 + 39 * 60)) + e.brusche, 2);
  EXPECT_EQ(e.letta.errori, 0);
  leggimi_valutazione::stampa_valutazione(e.fatte, numero_fermate, e.letta);
}

}  // namespace
}  // namespace vardomix::prova_leggimi_prato_vaiano_2310
