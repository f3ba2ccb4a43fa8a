// The manual's first drive of the default scenario, followed literally ("Driving the E.444R"):
// train 544 leaves Prato Centrale, stops at Prato Santa Lucia, Vaiano (with its brake test),
// Carmignanello and Vernio, through the neutral section after Vaiano and the slow-down for
// works, to the final evaluation: no driving errors, no penalty points, and no service
// penalties but the lateness at Vernio. The keys are the manual's, in its order;
// each comes a person's reaction time after what the manual says to watch.
#include "tests/integrazione/leggimi_e444r.h"

namespace vardomix::prova_leggimi_prato_vaiano_544 {
using namespace leggimi_e444r;
namespace {

using Leggimi544 = LeggimiE444R;

TEST_F(Leggimi544, DaPratoCentraleAVernioSenzaErrori) {
  guida_leggimi g = guida_leggimi::a_passo_di_persona();
  g.ora_fine = hms(8, 20, 0);
  leggimi_valutazione::registro_valutazione registro;
  g.righe();
  g.partenza_consentita("Prato Centrale");
  // Out of Prato Centrale on REGOL. A at 300, which keeps the train near 30 km/h under the
  // exit's 60, until the permitted-speed row shows 100.
  g.avvio(false, [] { return velocita_ammessa_mostrata() >= 100; });
  g.frenata("Prato Santa Lucia", 79.400, 1);
  g.partenza_consentita("Prato Santa Lucia");
  g.avvio(true);
  g.frenata("Vaiano", 73.970, 2);
  g.prova_freno();
  g.partenza_consentita("Vaiano");
  g.avvio(true);
  g.sezione_neutra_e_carmignanello();
  g.partenza_consentita("Carmignanello");
  g.avvio(true);
  g.aggiungi({{"km 67.000: F1", [] { return progressiva_mostrata() <= 67.000; }, [&] {
                 g.tieni_sotto = false;
                 colpo(TASTO_F1);
               }}});
  g.nota("riga 60: 5-15 sotto", [] { return velocita_ammessa_mostrata() == 60; }, [&] { g.tieni_sotto = true; });
  g.frenata("Vernio", 63.450, 4, &registro);
  g.nota("valutazione", [&] { return registro.disegnata(); });
  g.ogni_quadro_prova = [&] { registro.sfoltisci(); };
  g.guida();
  registro.ferma();

  const leggimi_valutazione::valutazione_letta v = registro.leggi();
  EXPECT_TRUE(v.disegnata);
  EXPECT_EQ(g.fermate, 4);
  // The only service penalties: a point a second of the lateness at Vernio (due 8:06:00), up
  // to about 2 minutes at an unhurried pace, as the manual says.
  const double arrivo = arrivo_disegnato(registro.disegni);
  ASSERT_GT(arrivo, 0);
  const long ritardo = std::max(0L, static_cast<long>(arrivo - hms(8, 6, 0)));
  std::printf("arrivo a Vernio %.0f s dopo le 8:06:00\n", arrivo - hms(8, 6, 0));
  EXPECT_LE(ritardo, 150);
  EXPECT_EQ(v.servizio, ritardo);
  EXPECT_EQ(v.errori, 0);
  EXPECT_EQ(v.punti, 0);
  leggimi_valutazione::stampa_valutazione(g.fermate, 4, v);
}

}  // namespace
}  // namespace vardomix::prova_leggimi_prato_vaiano_544
