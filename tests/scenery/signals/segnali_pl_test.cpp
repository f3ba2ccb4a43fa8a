#include "scenery/signals/segnali_pl.h"

#include "platform/numeri.h"
#include "scenery/signals/cartello_rs.h"
#include "scenery/track/stato_track.h"
#include "tests/scenery/signals/ambiente_segnali.h"
#include "view/colori_distanza.h"
#include "view/colori_scena.h"
#include "view/oggetti_linea.h"
#include "view/proiezione.h"

namespace prova_signals_segnali_pl {

using namespace vardomix;

namespace {

using SegnaliPl = prova::AmbienteSegnali;

}  // namespace

TEST_F(SegnaliPl, TabellaDelNumeroDiPassaggi) {
  // 55 and 56 guarding 1 and 3 crossings: "3PL" only for 3; the warning's own "PL" lettering
  // only within 130 m.
  for (const uint8_t codice : {55, 56}) {
    for (const int16_t n : {1, 3}) {
      slot(100, 0, codice, n, 1);
      for (const int32_t d : {100, 130}) {
        registro.clear();
        prova::camera_a(5000 - d);
        distanza_oggetto = d;
        distanza_disegno = d;
        disegna_oggetto(100);
        EXPECT_EQ(scritto("3PL"), n == 3) << int(codice) << " " << n;
        EXPECT_FALSE(scritto("1PL"));
        EXPECT_EQ(scritto("PL"), codice == 56 && d < 130) << int(codice) << " " << d;
      }
    }
  }
}

TEST_F(SegnaliPl, LampadaDellaProtezione) {
  // Lit in tenths 0…8 of each 1.6 s, and only when parameter 2 is not 0; dark within 83 m.
  const int32_t accesa = colore_segnale_protezione_pl_senza_barriere_luce;
  struct caso {
    int16_t p2;
    double t;
    int32_t d;
    bool luce, spenta;
  };
  const caso casi[] = {
      {1, 36000.0, 150, true, false},  {1, 36000.85, 150, true, false}, {1, 36000.9, 150, false, false},
      {1, 36000.9, 80, false, true},   {0, 36000.0, 150, false, false}, {0, 36000.0, 80, false, true},
      {1, 36000.0, 200, false, false},
  };
  for (const auto& k : casi) {
    slot(100, 0, 55, 1, k.p2);
    orologio_prova_imposta(0, k.t);
    registro.clear();
    prova::camera_a(5000 - k.d);
    distanza_oggetto = k.d;
    distanza_disegno = k.d;
    disegna_segnale_protezione_pl_senza_barriere(100, 0);
    const int32_t spenta =
        calcola_colore_distanza(colore_segnale_protezione_pl_senza_barriere_luce_spenta, k.d - 40, 0, 1);
    EXPECT_EQ(ellissi_di(accesa).size(), k.luce ? 1u : 0u) << k.p2 << " " << k.t << " " << k.d;
    EXPECT_EQ(ellissi_di(spenta).size(), k.spenta ? 1u : 0u) << k.p2 << " " << k.t << " " << k.d;
  }
}

TEST_F(SegnaliPl, ProtezionePropriaForme) {
  // Shape 2 a rectangle, any other the upper corners cut; aspect 5 five dark lamps.
  prova::camera_a(4900);
  distanza_oggetto = 100;
  for (const int32_t forma : {1, 2, 3}) {
    registro.clear();
    disegna_segnale_protezione_propria_pl(4960, 0, 5, forma, 0, 1);
    const auto poligoni = chiamate(tipo_chiamata_gdi::poligoni);
    ASSERT_EQ(poligoni.size(), 2u);  // frame (within 130 m) and body
    const auto& p = poligoni[0].figure[0];
    ASSERT_EQ(p.size(), 7u);
    EXPECT_EQ(p[2].y == p[1].y, forma == 2) << forma;
    EXPECT_EQ(chiamate(tipo_chiamata_gdi::ellisse).size() + chiamate(tipo_chiamata_gdi::pixel).size() / 2,
              5u);
  }
  // At 130 m and beyond the frame is not drawn.
  distanza_oggetto = 130;
  registro.clear();
  disegna_segnale_protezione_propria_pl(4960, 0, 5, 1, 0, 1);
  EXPECT_EQ(chiamate(tipo_chiamata_gdi::poligoni).size(), 1u);
}

TEST_F(SegnaliPl, CartelloRsBarra) {
  // Hanging on a signal at a known width: p1 = 2 has no bar at W = 11, a line at 15, a filled
  // bar at 22.
  slot(100, 0, 61, 2);
  prova::camera_a(4900);
  distanza_oggetto = 100;
  struct caso {
    double W;
    size_t linee, poligoni;
  };
  for (const auto& k : {caso{11, 0, 2}, caso{15, 1, 2}, caso{22, 0, 3}}) {
    registro.clear();
    segnale_proiezione_y = 100;
    segnale_proiezione_x = 300;
    segnale_proiezione_larghezza = k.W;
    disegna_cartello_rs(100, 0);
    EXPECT_EQ(chiamate(tipo_chiamata_gdi::polilinee).size(), k.linee) << k.W;
    EXPECT_EQ(chiamate(tipo_chiamata_gdi::poligoni).size(), k.poligoni) << k.W;  // diamond, field, bar
    EXPECT_TRUE(scritto("COD"));
    EXPECT_TRUE(chiamate(tipo_chiamata_gdi::rettangolo).empty());  // no post of its own
    const auto diamante = chiamate(tipo_chiamata_gdi::poligoni)[0].figure[0];
    EXPECT_EQ(diamante[0].x, 300);
    EXPECT_EQ(diamante[0].y, 100);
  }
  // Hatching with odd values, "NC" above 3.
  for (const auto& [p1, testo, tratteggio] :
       {std::tuple{3, "COD", true}, {5, "NC", true}, {4, "NC", false}, {-1, "COD", false}}) {
    slot(100, 0, 61, static_cast<int16_t>(p1));
    registro.clear();
    segnale_proiezione_y = 100;
    segnale_proiezione_larghezza = 30;
    disegna_cartello_rs(100, 0);
    EXPECT_TRUE(scritto(testo)) << p1;
    bool sei = false;
    for (const auto& c : chiamate(tipo_chiamata_gdi::poligoni)) sei = sei || c.figure.size() == 6;
    EXPECT_EQ(sei, tratteggio) << p1;
  }
}

TEST_F(SegnaliPl, CartelloRsSulSegnaleOSulProprioPalo) {
  // The board follows the signal in slot order: it hangs on it; before it, it stands on its
  // own post 41 m before the section's start.
  const int32_t palo = calcola_colore_distanza(colore_cartello_rs_palo, 100 - 41, 0, 1);
  prova::camera_a(4900);
  distanza_oggetto = 100;
  auto rettangoli_palo = [&] {
    size_t n = 0;
    for (const auto& c : chiamate(tipo_chiamata_gdi::rettangolo)) n += c.pennello == palo;
    return n;
  };
  slot(100, 0, 1, 40, 0, 0, 6);
  slot(100, 1, 61, 0);
  registro.clear();
  disegna_oggetto(100);
  EXPECT_EQ(rettangoli_palo(), 0u);
  const double appeso = segnale_proiezione_y;
  ASSERT_NE(appeso, 0);

  slot(100, 0, 61, 0);
  slot(100, 1, 1, 40, 0, 0, 6);
  registro.clear();
  disegna_oggetto(100);
  EXPECT_EQ(rettangoli_palo(), 1u);
  proietta_punto(5000 - 41, 2.0, 4.2, -1);
  const double y = proiezione_y + 2.1 * proiezione_altezza_ridotta;
  bool trovato = false;
  for (const auto& c : chiamate(tipo_chiamata_gdi::poligoni))
    trovato = trovato || (c.figure[0].size() == 4 && c.figure[0][0].y == CLng(y));
  EXPECT_TRUE(trovato);
}

}  // namespace prova_signals_segnali_pl
