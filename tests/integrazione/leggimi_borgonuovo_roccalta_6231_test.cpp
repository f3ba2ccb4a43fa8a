// The manual's drive of the second line, followed literally at a person's pace: the regional
// 6231 with the E.444R from Borgonuovo Scalo up to the terminus of Roccalta, nine stops, the
// slow-down, the neutral section, the three stations entered on their second track (the cab
// signal pre-acknowledged), the locomotive stabled at the terminus, to the final evaluation.
#include "tests/integrazione/leggimi_e444r_seconda_linea.h"

namespace vardomix::prova_leggimi_borgonuovo_roccalta_6231 {
using namespace leggimi_e444r_seconda_linea;
namespace {

using Leggimi6231 = leggimi_e444r::LeggimiE444R;

TEST_F(Leggimi6231, DaBorgonuovoARoccaltaFinoAllaValutazione) {
  prepara("\"Borgonuovo_Roccalta\",\"6231\"\r\n");
  autista_seconda_linea g;
  g.ora_fine = hms(7, 45, 0);
  g.righe();
  g.partenza_consentita("Borgonuovo Scalo");
  g.avvio(false);
  // The braking points: a chainage, or 0 where the train runs in under 60 km/h and brakes
  // when the stop-distance row appears.
  struct fermata_leggimi { const char* nome; double km; };
  const fermata_leggimi fermate[] = {{"Pieve Sant'Andrea", 16.600}, {"Castagneto", 20.945}, {"Molino del Sasso", 25.065},
                                     {"Faggeto", 29.370},           {"Ca' di Lupo", 33.680}, {"Rocca Vecchia", 0},
                                     {"Poggio Alto", 41.990},       {"Roccalta Scalo", 0},  {"Roccalta", 0}};
  for (int s = 0; s < 9; ++s) {
    if (s == 5) {
      g.sotto_da(35.000, 60);
      g.tratto_neutro(36.110, 36.500);
      g.prericonoscimento(36.950);
    }
    if (s == 6) g.freno_in_discesa(40.600, 41.300, 90);
    if (s == 7) g.prericonoscimento(46.050);
    if (s == 8) g.prericonoscimento(48.650);
    g.frenata(fermate[s].nome, fermate[s].km, s + 1, s == 8);
    if (s < 8) {
      g.partenza_consentita(fermate[s].nome);
      // Out of Rocca Vecchia's loop REGOL. A stays at 300 through the 30 of the turnouts.
      if (s == 5)
        g.avvio(true, [] { return velocita_ammessa_mostrata() > 60; });
      else
        g.avvio(true);
    }
  }
  // The locomotive stays at Roccalta: stabled, the run ends 4 s after the last switch.
  g.stazionamento();
  g.guida();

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
