// The README's first drive of the default scenario, followed literally ("Driving the E.444R"):
// train 544 leaves Prato Centrale, stops at Prato Santa Lucia and at Vaiano with a clean
// record. The keys are the README's, in its order; each waits for what the README says to
// watch.
#include "tests/integrazione/leggimi_e444r.h"

namespace vardomix::prova_leggimi_prato_vaiano_544 {
using namespace leggimi_e444r;
namespace {

using Leggimi544 = LeggimiE444R;

TEST_F(Leggimi544, DaPratoCentraleAVaianoSenzaPenalita) {
  guida_leggimi g;
  g.ora_fine = hms(7, 58, 0);
  // "Before your first drive": the penalty and permitted-speed rows.
  g.passi = {
      {"righe", g.dopo(1), [] { batti(CTRL_F6); }},
      {"", g.dopo(0.2), [] { batti(CTRL_F8); }},
      {"", g.dopo(0.2), [] { batti(CTRL_F10); }},
  };
  // Prato Centrale: out at 60 km/h, 100 from the row's change, the stop at Prato Santa Lucia
  // braked from km 79.400.
  g.partenza("Prato Centrale", false);
  g.aggiungi({{"55 km/h", [] { return kmh() >= 55; }, [] { batti(TASTO_F1); }},
              {"riga 100: F3", [] { return velocita_ammessa_mostrata() == 100; }, [] { batti(TASTO_F3); }}});
  g.fermata("Prato Santa Lucia", 79.400, 1);
  g.partenza("Prato Santa Lucia", true);
  g.fermata("Vaiano", 74.000, 2);
  g.guida();

  EXPECT_EQ(g.fermate, 2);
  EXPECT_DOUBLE_EQ(penalita_servizio, 0);
  EXPECT_DOUBLE_EQ(errori_conduzione, 0);
}

}  // namespace
}  // namespace vardomix::prova_leggimi_prato_vaiano_544
