// Freight 56212, the E.645 that follows the regional 2398, driven by its card in the manual (the
// drive: leggimi_56212.h): away from Vaiano in the night with the headlights on and the signals
// lit, through the neutral section, into Vernio's stub track at walking pace, coupled to the four
// wagons there by pushing against their buffers, then the cab changed: everything switched off,
// the brake pipe emptied, the battery left on. The run recording started at the load is offered
// at the end.
#include "tests/integrazione/leggimi_56212.h"

namespace vardomix::prova_leggimi_prato_vaiano_56212 {
using namespace leggimi_e646_famiglia;
using namespace leggimi_56212;
namespace {

class Leggimi56212 : public guida_leggimi {
 protected:
  Leggimi56212() : guida_leggimi("56212") {}
};

TEST_F(Leggimi56212, DaVaianoAiCarriDiVernioDiNotte) {
  presa_guida fino_alla_fine;
  const esito_56212 e = guida_56212(fino_alla_fine);
  // Night at Vaiano, the headlights on, the recording running from the load.
  EXPECT_EQ(e.luce_alla_partenza, 0);
  EXPECT_TRUE(e.luci_notte);
  EXPECT_TRUE(e.registrazione_in_corso);
  EXPECT_TRUE(e.neutro_passato);
  EXPECT_NEAR(e.km_contatto, km_carri, 10);
  EXPECT_TRUE(e.maglia);
  // The end of the run comes only once the cab is left as a change of cab wants it: the
  // evaluation drawn, with no driving error and no service penalty.
  EXPECT_TRUE(e.letta.disegnata);
  EXPECT_EQ(e.letta.errori, 0);
  EXPECT_EQ(e.letta.servizio, 0);
  // The recording is offered before the evaluation.
  bool offerta = false;
  for (const auto& f : finestre_richieste()) offerta = offerta || f.prompt == testi(558);
  EXPECT_TRUE(offerta);
  leggimi_valutazione::stampa_valutazione(e.maglia ? 1 : 0, 1, e.letta);
}

}  // namespace
}  // namespace vardomix::prova_leggimi_prato_vaiano_56212
