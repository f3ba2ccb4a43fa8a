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
  g.righe(true);
  g.partenza_consentita("Borgonuovo Scalo");
  g.avvio(false);
  // The braking points: a chainage, or 0 where the train runs in under 60 km/h and brakes
  // at the stop-distance row; and each station's stopping point, from the timetable's table.
  struct fermata_leggimi { const char* nome; double km, punto; };
  const fermata_leggimi fermate[] = {{"Pieve Sant'Andrea", 16.600, 17.248}, {"Castagneto", 20.945, 21.698},
                                     {"Molino del Sasso", 25.065, 25.848},  {"Faggeto", 29.370, 30.148},
                                     {"Ca' di Lupo", 33.710, 34.298},       {"Rocca Vecchia", 0, 38.736},
                                     {"Poggio Alto", 41.990, 43.275},       {"Roccalta Scalo", 0, 47.986},
                                     {"Roccalta", 0, 49.830}};
  for (int s = 0; s < 9; ++s) {
    if (s == 5) {
      g.sotto_da(35.000, 60);
      g.tratto_neutro(36.110, 36.500);
      g.prericonoscimento(36.950);
    }
    if (s == 6) g.freno_in_discesa(40.600, 41.300, 90);
    if (s == 7) g.prericonoscimento(46.050);
    if (s == 8) g.prericonoscimento(48.650);
    // Poggio Alto is braked for down the 8 per mille fall: there the last 100 m 2 km/h under
    // the table.
    g.frenata_leggera(fermate[s].nome, fermate[s].km, fermate[s].punto, s + 1, s == 8, s == 6 ? 2 : 1);
    if (s < 8) {
      g.partenza_consentita(fermate[s].nome);
      // Out of Rocca Vecchia's loop REGOL. A stays at 300 through the 30 of the turnouts, and
      // out of Roccalta Scalo's up to km 48.250, past them.
      if (s == 5)
        g.avvio(true, [] { return velocita_ammessa_mostrata() > 60; });
      else if (s == 7)
        g.avvio(true, [] { return progressiva_mostrata() >= 48.250; });
      else
        g.avvio(true);
    }
  }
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
