// The README's drive of the second line, followed literally: the regional 6231 leaves
// Borgonuovo Scalo and stops at Pieve Sant'Andrea and Castagneto with the E.444R.
#include "tests/integrazione/leggimi_e444r.h"

namespace vardomix::prova_leggimi_borgonuovo_roccalta_6231 {
using namespace leggimi_e444r;
namespace {

using Leggimi6231 = LeggimiE444R;

TEST_F(Leggimi6231, DaBorgonuovoACastagnetoSenzaPenalita) {
  prepara("\"Borgonuovo_Roccalta\",\"6231\"\r\n");
  guida_leggimi g;
  g.ora_fine = hms(6, 35, 0);
  g.crescente = true;
  g.passi = {
      {"righe", g.dopo(1), [] { batti(CTRL_F6); }},
      {"", g.dopo(0.2), [] { batti(CTRL_F8); }},
      {"", g.dopo(0.2), [] { batti(CTRL_F9); }},
      {"", g.dopo(0.2), [] { batti(CTRL_F10); }},
  };
  g.partenza("Borgonuovo Scalo", false);
  g.aggiungi({{"sotto i limiti", [] { return true; }, [&] {
                 g.tieni_sotto = true;
                 g.con_linea_avanti = true;
               }}});
  g.fermata("Pieve Sant'Andrea", 16.620, 1);
  g.aggiungi({{"", [] { return true; }, [&] { g.tieni_sotto = false; }}});
  g.partenza("Pieve Sant'Andrea", true);
  g.aggiungi({{"sotto i limiti", [] { return true; }, [&] { g.tieni_sotto = true; }}});
  g.fermata("Castagneto", 20.950, 2);
  g.guida();

  EXPECT_EQ(g.fermate, 2);
  EXPECT_DOUBLE_EQ(penalita_servizio, 0);
  EXPECT_DOUBLE_EQ(errori_conduzione, 0);
}

}  // namespace
}  // namespace vardomix::prova_leggimi_borgonuovo_roccalta_6231
