// Neutral-section boards, wire pieces and lower-pantograph boards at the catenary.
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "frame/stato_frame.h"
#include "scenario/stato_scenario.h"
#include "scenery/signals/cartelli.h"
#include "scenery/stations/stato_stations.h"
#include "scenery/track/stato_track.h"
#include "tests/scenery/signals/ambiente_segnali.h"
#include "view/colori_distanza.h"
#include "view/colori_scena.h"
#include "view/oggetti_linea.h"
#include "view/stato_view.h"

namespace prova_signals_tratto_neutro {

using namespace vardomix;

namespace {

class TrattoNeutro : public prova::AmbienteSegnali {
 protected:
  void SetUp() override {
    AmbienteSegnali::SetUp();
    metro_disegno = 5000;
    // The span's wires of the four tracks, each a slanted screen line.
    for (size_t i = 0; i < 8; i += 2) {
      punti_polilinea[i] = {100 + 50 * int32_t(i), 0};
      punti_polilinea[i + 1] = {300 + 50 * int32_t(i), 378};
    }
  }
  size_t rettangoli() const { return chiamate(tipo_chiamata_gdi::rettangolo).size(); }
};

}  // namespace

TEST_F(TrattoNeutro, CartelloSoloDa9A70Metri) {
  for (const int32_t d : {8, 9, 40, 70, 71}) {
    prova::camera_a(5010 - d);
    registro.clear();
    disegna_cartello_tratto_neutro_sx(0, 5010, 0);
    EXPECT_EQ(rettangoli(), d >= 9 && d <= 70 ? 4u : 0u) << d;  // board, bottom bar, two end bars
  }
}

TEST_F(TrattoNeutro, AlPaloOSulFilo) {
  prova::camera_a(4970);
  // On the wire: the board's bottom centre lies on the wire line of its track.
  for (const int32_t p : {5001, 5013}) {
    registro.clear();
    disegna_cartello_tratto_neutro_dx(1, p, 0);
    const RECT r = chiamate(tipo_chiamata_gdi::rettangolo)[0].riquadro;
    const double x_filo = 200 + (r.Bottom - 0.0) * 200 / 378.0;
    EXPECT_NEAR((r.Left + r.Right) / 2.0, x_filo, 1.0) << p;
  }
  // At a pole the wire does not matter.
  registro.clear();
  disegna_cartello_tratto_neutro_dx(1, 5000, 0);
  const RECT a = chiamate(tipo_chiamata_gdi::rettangolo)[0].riquadro;
  punti_polilinea[2] = {0, 0};
  punti_polilinea[3] = {0, 378};
  registro.clear();
  disegna_cartello_tratto_neutro_dx(1, 5000, 0);
  EXPECT_EQ(chiamate(tipo_chiamata_gdi::rettangolo)[0].riquadro.Left, a.Left);
  // A wire lying on one screen row still gives a finite position.
  punti_polilinea[2] = {100, 150};
  punti_polilinea[3] = {300, 150};
  registro.clear();
  disegna_cartello_tratto_neutro_dx(1, 5001, 0);
  ASSERT_EQ(rettangoli(), 4u);
  EXPECT_LT(std::abs(chiamate(tipo_chiamata_gdi::rettangolo)[0].riquadro.Left), 1 << 30);
}

TEST_F(TrattoNeutro, InizioEFine) {
  // The end board's bars reach down to the bottom bar (a "U"); the start board's stand clear.
  prova::camera_a(4970);
  for (const int32_t n : {0, 1}) {
    registro.clear();
    disegna_cartello_tratto_neutro_sx(n, 5000, 0);
    const auto r = chiamate(tipo_chiamata_gdi::rettangolo);
    ASSERT_EQ(r.size(), 4u);
    const int32_t alto_barra = r[1].riquadro.Top;
    EXPECT_EQ(r[2].riquadro.Bottom == alto_barra, n == 1) << n;
    EXPECT_EQ(r[3].riquadro.Bottom == alto_barra, n == 1) << n;
    EXPECT_EQ(r[0].penna, calcola_colore_distanza(colore_abbassamento_archetti_tratto_neutro_bordo, 30, 0, 1));
  }
  // In a tunnel: black border, tunnel face.
  segmenti_linea[100].galleria = 1;
  registro.clear();
  disegna_cartello_tratto_neutro_sx(0, 5000, 0);
  const auto r = chiamate(tipo_chiamata_gdi::rettangolo);
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(r[0].penna, 0);
  EXPECT_EQ(r[0].pennello, calcola_colore_distanza(colore_abbassamento_archetti_tratto_neutro_fondo_galleria, 30, 1, 1));
}

TEST_F(TrattoNeutro, SpessoreDeiSpezzoni) {
  // Lines of the piece by the apparent metre at its far end: none below 4, 3 from 4, 5 above 8,
  // 6 above 20, 7 above 25.
  std::set<size_t> visti;
  for (int32_t d = 9; d < 200; d += 1) {
    prova::camera_a(5000 - d);
    registro.clear();
    disegna_tampone_sx(5000, 0);
    const double s = proiezione_larghezza;
    const auto linee = chiamate(tipo_chiamata_gdi::polilinee);
    const size_t attese = s < 4 ? 0 : s <= 8 ? 3 : s <= 20 ? 5 : s <= 25 ? 6 : 7;
    visti.insert(attese);
    if (attese == 0) {
      EXPECT_TRUE(linee.empty()) << d;
      continue;
    }
    ASSERT_EQ(linee.size(), 1u) << d;
    EXPECT_EQ(linee[0].figure.size(), attese) << d << " " << s;
    // Never flat.
    EXPECT_NE(linee[0].figure[0][0].y, linee[0].figure[0][1].y) << d;
  }
  EXPECT_EQ(visti, (std::set<size_t>{0, 3, 5, 6, 7}));
}

TEST_F(TrattoNeutro, SpezzoneB1IngrossaADestra) {
  prova::camera_a(4985);
  registro.clear();
  disegna_tampone_b1(5000);
  disegna_tampone_b4(5000);
  const auto l = chiamate(tipo_chiamata_gdi::polilinee);
  ASSERT_EQ(l.size(), 2u);
  ASSERT_GE(l[0].figure.size(), 5u);
  EXPECT_EQ(l[0].figure[4][0].x - l[0].figure[0][0].x, 1);
  EXPECT_EQ(l[1].figure[4][0].x - l[1].figure[0][0].x, -1);
  // The station tracks never take the tunnel colour.
  segmenti_linea[100].galleria = 1;
  registro.clear();
  disegna_tampone_b1(5000);
  disegna_tampone_sx(5000, 0);
  const auto g = chiamate(tipo_chiamata_gdi::polilinee);
  ASSERT_EQ(g.size(), 2u);
  EXPECT_NE(g[0].penna, g[1].penna);
  EXPECT_EQ(g[1].penna, calcola_colore_distanza(colore_tampone_galleria, 15, 1, 1));
}

TEST_F(TrattoNeutro, AbbassamentoArchetti) {
  // Digits 1011: sx, dx and, in a station with its first extra track, b4; never b1.
  scenario.stazioni[1] = tipo_stazione{};
  scenario.stazioni[1].inizio = 4000;
  scenario.stazioni[1].fine = 6000;
  struct caso {
    int32_t stazione;
    uint8_t binario_aggiuntivo;
    size_t cartelli;
  };
  const caso casi[] = {{0, 0, 2}, {1, 0, 2}, {1, 1, 3}};
  for (const auto& k : casi) {
    stazione_corrente = k.stazione;
    scenario.stazioni[1].primo_binario_aggiuntivo = k.binario_aggiuntivo;
    slot(100, 0, 33, 3, 0, 0, 1011);  // kind 3: plain boards, one rectangle each
    prova::camera_a(4900);
    distanza_oggetto = 100;
    registro.clear();
    disegna_oggetto(100);
    EXPECT_EQ(rettangoli(), k.cartelli) << k.stazione << " " << int(k.binario_aggiuntivo);
  }
  stazione_corrente = 0;
  // Kinds: two offset bars, one horizontal, one vertical, plain.
  const std::pair<int16_t, size_t> tipi[] = {{0, 3}, {1, 2}, {2, 2}, {3, 1}, {-1, 1}};
  for (const auto& [tipo, rettangoli_attesi] : tipi) {
    slot(100, 0, 33, tipo, 0, 0, 1);
    registro.clear();
    disegna_oggetto(100);
    EXPECT_EQ(rettangoli(), rettangoli_attesi) << tipo;
  }
  // Drawn between 150 and 10 m before its metre only.
  for (const int32_t d : {150, 10}) {
    prova::camera_a(5000 - d);
    registro.clear();
    disegna_oggetto(100);
    EXPECT_EQ(rettangoli(), 0u) << d;
  }
  // A negative track word selects no track.
  slot(100, 0, 33, 1, 0, 0, -1);
  prova::camera_a(4900);
  registro.clear();
  disegna_oggetto(100);
  EXPECT_EQ(rettangoli(), 0u);
}

}  // namespace prova_signals_tratto_neutro
