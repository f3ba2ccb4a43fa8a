// The manual's drive of the second line, followed literally at a person's pace: the regional
// 6231 with the E.444R from Borgonuovo Scalo up to the terminus of Roccalta, nine stops, the
// slow-down, the neutral section, the three stations entered on their second track (the cab
// signal pre-acknowledged), the locomotive stabled at the terminus, to the final evaluation.
#include "tests/integrazione/leggimi_e444r_seconda_linea.h"

namespace vardomix::prova_leggimi_borgonuovo_roccalta_6231 {
using namespace leggimi_e444r_seconda_linea;
namespace {

using Leggimi6231 = LeggimiE444R;

TEST_F(Leggimi6231, DaBorgonuovoARoccaltaFinoAllaValutazione) {
  prepara("\"Borgonuovo_Roccalta\",\"6231\"\r\n");
  autista_seconda_linea g;
  g.ora_fine = hms(7, 45, 0);
  corsa_6231(g);
  // The locomotive stays at Roccalta: stabled, the run ends 4 s after the last switch.
  g.stazionamento();
  g.guida();
  g.registro.ferma();

  const leggimi_valutazione::valutazione_letta v = g.registro.leggi();
  EXPECT_TRUE(v.disegnata);
  EXPECT_EQ(g.fermate, 9);
  EXPECT_EQ(v.errori, 0);
  EXPECT_EQ(v.servizio, 0);
  // Stabled as the evaluation came: batteries off, hand brake on, pantograph down.
  EXPECT_EQ(batterie_inserite, 0);
  EXPECT_GE(freno_a_mano, 0.9);
  EXPECT_EQ(pantografo_1_alzato, 0);
  leggimi_valutazione::stampa_valutazione(g.fermate, 9, v);
}

}  // namespace
}  // namespace vardomix::prova_leggimi_borgonuovo_roccalta_6231
