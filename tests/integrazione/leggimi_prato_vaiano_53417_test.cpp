// Freight 53417 with the E.645 driven from Prato Centrale to the loop at Vaiano and on to
// Vernio by its card in the manual (the drive: leggimi_53417.h): both stops made within 10 m of
// their points, no driving errors, no service penalties but the lateness at Vernio the section
// warns of (the freight carries no passengers), and the evaluation drawn at Vernio.
#include "tests/integrazione/leggimi_53417.h"

namespace vardomix::prova_leggimi_prato_vaiano_53417 {
using namespace leggimi_e646_famiglia;
using namespace leggimi_53417;
namespace {

class Leggimi53417 : public guida_leggimi {
 protected:
  Leggimi53417() : guida_leggimi("53417") {}
};

TEST_F(Leggimi53417, DaPratoCentraleAVaianoEVernioComeDiceIlLeggimi) {
  presa_guida fino_alla_fine;
  const esito_53417 e = guida_53417(fino_alla_fine);
  std::printf("riconoscimenti %d, riarmi %d, prericonoscimenti %d, transizioni %d\n", e.riconoscimenti, e.riarmi,
              e.prericonoscimenti, e.transizioni);
  double peggiore = 0;
  for (double d : e.arresti) peggiore = std::max(peggiore, std::abs(d));
  std::printf("worst stop %.0f m\n", peggiore);
  EXPECT_EQ(e.fatte, numero_fermate);
  for (double d : e.arresti) EXPECT_LE(std::abs(d), 10);
  for (const auto& w : finestre_richieste()) EXPECT_NE(w.stile & 7, vbYesNo) << w.prompt;
  EXPECT_EQ(e.prericonoscimenti, 1);
  EXPECT_TRUE(e.neutro_passato);
  EXPECT_EQ(e.riarmi, 0);
  // The cab signal asks for Space only on a drop the desk shows: at each stroke the RS panel
  // has the new code's lamp lit. Four-code equipment: no drops among 290, 280 and 270.
  std::string lampade;
  for (const std::string& l : e.lampade_ai_riconoscimenti) lampade += " " + (l.empty() ? std::string("-") : l);
  std::printf("code lamps at the acknowledgements:%s\n", lampade.c_str());
  EXPECT_EQ(e.riconoscimenti, 5);
  ASSERT_EQ(e.lampade_ai_riconoscimenti.size(), static_cast<size_t>(e.riconoscimenti));
  for (const std::string& l : e.lampade_ai_riconoscimenti) EXPECT_NE(l, "") << lampade;
  EXPECT_TRUE(e.letta.disegnata);
  // The only service penalties: a point a second of lateness at Vernio (due 10:42:00), as the
  // section warns.
  EXPECT_NEAR(e.letta.servizio, std::max(0L, e.ora_arrivo - (10 * 3600 + 42 * 60)), 2);
  EXPECT_EQ(e.letta.errori, 0);
  leggimi_valutazione::stampa_valutazione(e.fatte, numero_fermate, e.letta);
}

}  // namespace
}  // namespace vardomix::prova_leggimi_prato_vaiano_53417
