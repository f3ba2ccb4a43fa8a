// Passenger buildings: how many modules stand where, and how their parts vanish as the train
// comes up to them.
#include "scenery/track/fabbricati.h"

#include "scenery/track/stato_track.h"
#include "tests/scenery/ambiente_scenario.h"

namespace vardomix::prova_fabbricati {
namespace {

using Fabbricati = prova::Scenario;

int32_t moduli_lungo_il_cammino(prova::Scenario& s, std::vector<chiamata_gdi>& chiamate, int32_t in_vista) {
  (void)s;
  int32_t n = 0;
  for (int32_t m = 500; m <= 3500; m += 50) {
    chiamate.clear();
    metro_disegno = m;
    distanza_oggetto = m - posizione_treno;
    int32_t lato = 1;
    disegna_fabbricato_viaggiatori(m, in_vista, lato);
    n += chiamate.empty() ? 0 : 1;
  }
  return n;
}

TEST_F(Fabbricati, NumeroDiModuli) {
  tipo_stazione& st = stazione(1500, 2400, 1900);
  st.caratteristica_1 = 1;  // from the station end
  const struct {
    uint8_t fabbricato;
    int32_t moduli;
  } casi[] = {{0, 0}, {1, 1}, {4, 4}, {9, 9}, {12, 9}, {255, 9}};
  for (const auto& c : casi) {
    st.caratteristica_5 = c.fabbricato;
    EXPECT_EQ(moduli_lungo_il_cammino(*this, chiamate, 0), c.moduli) << int(c.fabbricato);
  }
  // Anchored at the reference metre the row needs the section in view.
  st.caratteristica_1 = 0;
  st.caratteristica_5 = 3;
  EXPECT_EQ(moduli_lungo_il_cammino(*this, chiamate, 0), 0);
  EXPECT_EQ(moduli_lungo_il_cammino(*this, chiamate, 1), 3);
  // A reference metre off the 50 m grid never meets a walk metre.
  st.centro = 1925;
  EXPECT_EQ(moduli_lungo_il_cammino(*this, chiamate, 1), 0);
}

TEST_F(Fabbricati, LePartiSparisconoAvvicinandosi) {
  stazione(1500, 2400, 1900).caratteristica_5 = 1;
  metro_disegno = 2000;
  // Distance D of the module's far end (metre 1,970) from the train → polygon calls drawn.
  auto parti = [&](int32_t D, void (*lato)()) {
    prova::camera_a(1970 - D);
    distanza_oggetto = metro_disegno - posizione_treno;
    chiamate.clear();
    lato();
    return di("Polygon").size() + di("PolyPolygon").size();
  };
  // Wall, 2 doors, porch and opening, end wall and its windows, porch end wall: 8 calls.
  const struct {
    int32_t limite;  // parts drawn above this distance …
    size_t prima, dopo;  // … calls above it and at it
  } destra[] = {{65, 8, 6}, {57, 6, 5}, {46, 5, 4}, {38, 4, 2}, {30, 2, 1}, {26, 1, 0}},
    sinistra[] = {{62, 8, 6}, {54, 6, 5}, {43, 5, 4}, {35, 4, 2}, {27, 2, 1}, {23, 1, 0}};
  for (const auto& c : destra) {
    EXPECT_EQ(parti(c.limite + 1, disegna_fabbricato_viaggiatori_dx), c.prima) << "dx " << c.limite;
    EXPECT_EQ(parti(c.limite, disegna_fabbricato_viaggiatori_dx), c.dopo) << "dx " << c.limite;
  }
  for (const auto& c : sinistra) {
    EXPECT_EQ(parti(c.limite + 1, disegna_fabbricato_viaggiatori_sx), c.prima) << "sx " << c.limite;
    EXPECT_EQ(parti(c.limite, disegna_fabbricato_viaggiatori_sx), c.dopo) << "sx " << c.limite;
  }
  // Through the station on its outer track the right side's limits grow by 14 m.
  scenario.stazioni[1].binario_laterale = 1;
  EXPECT_EQ(parti(79, disegna_fabbricato_viaggiatori_dx), 6u);
  EXPECT_EQ(parti(80, disegna_fabbricato_viaggiatori_dx), 8u);
}

}  // namespace
}  // namespace vardomix::prova_fabbricati
