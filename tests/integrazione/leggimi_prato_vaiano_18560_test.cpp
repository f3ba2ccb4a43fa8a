// Regional 18560 with the ALe 642 driven by its card in the manual (doc/ale642.md, "Its drive:
// regional 18560, Prato Centrale – Vernio"), as the card tells its driver: the unit started
// from cold as "Starting it" says, the four stops braked for from the card's points by the
// method of "Its brakes", the lower limits and the code lamps where the card puts them, the
// brake test at Vaiano as the stop panel asks for it, the neutral section after Vaiano with the
// breaker open (and nothing until GS has gone dark after it closes again), and the stabling at
// Vernio; each step on what the card tells the driver to watch and a person's reaction time
// after it. The driving is the ALe 642 driver's of leggimi_ale642.h; it passes with the four
// stops made, each within 10 m of its point, the stabling done and the evaluation drawn with
// every row at 0 (the run ends only once the unit is stabled), and the rates the manual gives
// for the hands as this drive met them.
#include "tests/integrazione/leggimi_ale642.h"

namespace vardomix::prova_leggimi_prato_vaiano_18560 {
namespace {

using namespace leggimi_ale642;

TEST(LeggimiAle642Manuale, Prato_Vaiano_18560_DalRicoveroAlRicoveroAVernio) {
  guida_ale642 g;
  corsa_18560(g);
  bool porte_dal_banco = false, capolinea_vernio = false;
  g.osserva_quadro = [&] {
    if (tipo_porte == 5) porte_dal_banco = true;
    const int n = static_cast<int>(g.fermate.size());
    if (scenario.stazioni[n + 1].nome == "Vernio" && scenario.stazioni[n + 2].tipo == 0) capolinea_vernio = true;
  };
  g.corri();
  EXPECT_TRUE(porte_dal_banco);
  EXPECT_TRUE(capolinea_vernio);
  g.verifica();
  g.verifica_ritmi();
}

}  // namespace
}  // namespace vardomix::prova_leggimi_prato_vaiano_18560
