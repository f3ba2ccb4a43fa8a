// Layouts 23 and 24: the end portals and departure signals, the tunnel form of layout 24 with
// its underground platform and building, the near station wires, the terminus head frame and
// the dwarf signals, drawn on a straight line with a logging canvas.
#include "scenery/stations/paloni_stazioni_23_24.h"

#include <algorithm>
#include <string>

#include "platform/numeri.h"
#include "scenery/stations/disegno_stazioni.h"
#include "scenery/stations/famiglie_stazioni.h"
#include "scenery/track/stato_track.h"
#include "supervision/aspetti_segnali.h"
#include "supervision/stato_supervision.h"
#include "tests/scenery/ambiente_scenario.h"
#include "view/colori_distanza.h"
#include "view/colori_scena.h"
#include "view/proiezione.h"

namespace vardomix::prova_paloni_stazioni_23_24 {
namespace {

constexpr int32_t rosso = RGB(255, 0, 0), giallo = RGB(255, 255, 0), verde = RGB(0, 255, 0);

class PaloniStazioni2324 : public prova::Scenario {
 protected:
  void SetUp() override {
    prova::Scenario::SetUp();
    scenario.progressive.fill(tipo_progressiva{});
    aspetti_segnali_partenza.fill(0);
    aspetti_marmotte_stazione.fill(0);
    righe_marciapiedi.fill(0);
    colore_segnale_luce_rossa = rosso;
    colore_segnale_luce_gialla = giallo;
    colore_segnale_luce_verde = verde;
    colore_stazione_marciapiede_galleria = RGB(90, 90, 100);
    colore_stazione_marciapiede_bordo_galleria = RGB(60, 60, 70);
    colore_stazione_fabbricato_viaggiatori_struttura_galleria = RGB(200, 100, 50);
    colore_stazione_fabbricato_viaggiatori_bordo_galleria = RGB(150, 80, 40);
  }
  // A layout-24 station 1300…1800 with its signal data at 1650; departure signals 1 to 4 lit
  // red, yellow, green and red.
  tipo_stazione& stazione24(uint8_t tipo, uint8_t binari_stazione) {
    tipo_stazione& st = stazione(1300, 1800, 1650, "Faggeto");
    st.tipo = tipo;
    st.lato_marciapiede = binari_stazione;
    st.scambi_esterni = 1;
    const int16_t luci[5] = {0, 2, 3, 4, 2};
    for (int32_t k = 1; k <= 4; ++k) {
      st.binari[static_cast<size_t>(k)][1] = 2;
      luce_partenza(k, 1) = luci[k];
    }
    return st;
  }
  void copri(int32_t da, int32_t a) {
    for (int32_t m = da; m <= a; m += 50) segmenti_linea[static_cast<size_t>(m / 50)].galleria = 1;
  }
  // Two rows of the underground platform, as the bed leaves them.
  void marciapiede_sotterraneo() {
    righe_marciapiedi[2] = righe_marciapiedi[3] = 2;
    punti_marciapiede_b[98] = {40, 300};
    punti_marciapiede_b[99] = {100, 260};
    punti_marciapiede_b[100] = {250, 260};
    punti_marciapiede_b[101] = {280, 300};
    punti_bordo_marciapiede_b[98] = {250, 262};
    punti_bordo_marciapiede_b[99] = {250, 260};
    punti_bordo_marciapiede_b[100] = {280, 300};
    punti_bordo_marciapiede_b[101] = {280, 310};
  }
  size_t lampade(int32_t colore) const {
    size_t n = 0;
    for (const auto& c : chiamate) n += c.funzione == "Ellipse" && c.pennello == static_cast<COLORREF>(colore);
    return n;
  }
  bool rettangolo(int32_t sinistra, int32_t larghezza) const {
    for (const auto& c : di("Rectangle"))
      if (c.riquadro.Left == sinistra && c.riquadro.Right - c.riquadro.Left == larghezza) return true;
    return false;
  }
  bool rettangolo_da(int32_t sinistra, int32_t destra) const {
    for (const auto& c : di("Rectangle"))
      if (c.riquadro.Left == sinistra && c.riquadro.Right == destra) return true;
    return false;
  }
  size_t poligoni(int32_t pennello) const {
    size_t n = 0;
    for (const auto& c : di("Polygon")) n += c.pennello == static_cast<COLORREF>(pennello);
    return n;
  }
  // Pole 2's reference point of layout 24 at metre m for a train on the first station track
  // (the track offsets cancel) or on a station without station tracks.
  struct rif {
    double X, Y, W, A;
  };
  rif palo_2(int32_t m, double T) {
    proietta_punto(m, T / 1000 + 1.5, 8, -1);
    return {proiezione_x - 6 * proiezione_larghezza, proiezione_y, proiezione_larghezza, proiezione_altezza};
  }
};

TEST_F(PaloniStazioni2324, StazioneInGalleriaSenzaPortaleNeSostegniConLeTesteDue_E_Tre) {
  // The same station drawn in the open, with the whole station covered, and with only its
  // signal-data section covered (the tunnel form all the same).
  const struct {
    bool galleria, solo_riferimento;
  } casi[] = {{false, false}, {true, false}, {true, true}};
  for (const auto& c : casi) {
    SCOPED_TRACE(std::to_string(c.galleria) + std::to_string(c.solo_riferimento));
    segmenti_linea.assign(segmenti_linea.size(), tipo_segmento{});
    stazione24(11, 1);
    if (c.galleria) copri(c.solo_riferimento ? 1650 : 1300, c.solo_riferimento ? 1650 : 1800);
    marciapiede_sotterraneo();
    prova::camera_a(1700);
    chiamate.clear();
    disegna_stazione24_paloni_oggetti();
    const rif r = palo_2(1750, -2500);
    const bool portale = rettangolo(CLng(r.X + (0.3 - 4.3) * r.W), CLng(r.X + (0.3 - 4.3) * r.W + 26.1 * r.W) -
                                                                        CLng(r.X + (0.3 - 4.3) * r.W));
    const bool sostegno_2 = rettangolo(CLng(r.X + 2.4 * r.W), CLng(0.2 * r.W));
    EXPECT_EQ(portale, !c.galleria);
    EXPECT_EQ(sostegno_2, !c.galleria);
    EXPECT_EQ(lampade(rosso) > 0, !c.galleria);  // heads 1 and 4
    EXPECT_GT(lampade(giallo), 0u);
    EXPECT_GT(lampade(verde), 0u);
    // The underground platform in the tunnel colours.
    const double d = 1650 - 1700 - 150;
    const int32_t piano = calcola_colore_distanza(colore_stazione_marciapiede_galleria, d, 1, 1.0);
    EXPECT_EQ(poligoni(piano), c.galleria ? 1u : 0u);
  }
}

TEST_F(PaloniStazioni2324, PiattaformaSotterraneaSoloConLeRigheDelLetto) {
  const int32_t piano_colore = RGB(90, 90, 100);
  for (int32_t righe : {0, 2, 101}) {
    SCOPED_TRACE(righe);
    segmenti_linea.assign(segmenti_linea.size(), tipo_segmento{});
    stazione24(11, 1).binari[5][1] = 2;  // the tunnel name boards are allowed
    copri(1300, 1800);
    marciapiede_sotterraneo();
    righe_marciapiedi[2] = righe;
    prova::camera_a(1600);
    chiamate.clear();
    disegna_stazione24_paloni_oggetti_galleria();
    const int32_t piano = calcola_colore_distanza(piano_colore, 1650 - 1600 - 150, 1, 1.0);
    const bool fatto = righe == 2;
    EXPECT_EQ(poligoni(piano), fatto ? 1u : 0u);
    // The wall boards, at centro + 25 and − 40, carry the name only with the platform.
    EXPECT_EQ(testi().find("F|") != std::string::npos, fatto);
    // The cut's far corner moves the wall's two outer points.
    EXPECT_EQ(punti_bordo_marciapiede_b[101].x, fatto ? CLng(280 + 0.7 * (40 - 280)) : 280);
    EXPECT_EQ(punti_bordo_marciapiede_b[98].x, fatto ? CLng(280 + 0.7 * (40 - 280)) : 250);
  }
  // A frame that skips the wires next to the train still shows the platform.
  marciapiede_sotterraneo();
  prova::camera_a(1644);
  chiamate.clear();
  disegna_stazione24_paloni_oggetti();
  EXPECT_EQ(poligoni(calcola_colore_distanza(piano_colore, 1650 - 1644 - 150, 1, 1.0)), 1u);
}

TEST_F(PaloniStazioni2324, FabbricatoSotterraneo) {
  // Far end 4 m past the signal-data metre 1650; near end 4 m before it, held 18 m ahead.
  const struct {
    double posizione;
    size_t facce;  // front, windows, end face
  } casi[] = {{1620, 3}, {1626, 3}, {1627, 2}, {1634, 2}, {1635, 0}, {1640, 0}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.posizione);
    segmenti_linea.assign(segmenti_linea.size(), tipo_segmento{});
    stazione24(11, 1).caratteristica_5 = 1;
    copri(1300, 1800);
    marciapiede_sotterraneo();
    prova::camera_a(c.posizione);
    chiamate.clear();
    disegna_stazione24_paloni_oggetti();
    const double d = 1650 - posizione_treno_intera - 150;
    const int32_t muro = calcola_colore_distanza(colore_stazione_fabbricato_viaggiatori_struttura_galleria, d, 1, 1.0);
    EXPECT_EQ(poligoni(muro), c.facce);
  }
  // 1,630: the near end stands at 1,648 (not 1,646), 15 m left of the line.
  segmenti_linea.assign(segmenti_linea.size(), tipo_segmento{});
  stazione24(11, 1).caratteristica_5 = 1;
  copri(1300, 1800);
  marciapiede_sotterraneo();
  prova::camera_a(1630);
  chiamate.clear();
  disegna_stazione24_paloni_oggetti();
  const int32_t muro = calcola_colore_distanza(colore_stazione_fabbricato_viaggiatori_struttura_galleria, -170, 1, 1.0);
  const auto tutti = di("Polygon");
  const chiamata_gdi* fronte = nullptr;
  for (const auto& c : tutti)
    if (c.pennello == static_cast<COLORREF>(muro)) {
      fronte = &c;
      break;
    }
  ASSERT_NE(fronte, nullptr);
  double xx = 0, yy = 0;
  const tipo_punto& a = punto_linea_vista(1648);
  const tipo_punto& b = punto_linea_vista(1649);
  trasforma_coordinate(xx, yy, a.x - 15 * (b.y - a.y), a.y - 15 * (a.x - b.x), 0);
  EXPECT_EQ(fronte->figure[0][0].x, CLng((centro_orizzontale + xx) * scala_orizzontale));
  EXPECT_EQ(fronte->figure[0][0].y, CLng((centro_verticale + yy) * scala_verticale));
}

TEST_F(PaloniStazioni2324, SenzaBinariDiStazione) {
  tipo_stazione& st = stazione24(12, 0);
  st.scambi_esterni = 0;
  st.codice_scambi = 0;
  prova::camera_a(1700);
  disegna_stazione24_paloni_oggetti();
  // The line runs through with the open line's values.
  EXPECT_EQ(valori_k_stazione[1], 0);
  EXPECT_EQ(valori_k_stazione[2], 0);
  EXPECT_EQ(valori_k_stazione[3], 0);
  EXPECT_EQ(scostamento_binario_treno, 0);
  const rif r = palo_2(1750, 0);
  const int32_t sinistra = CLng(r.X + 0.3 * r.W);
  EXPECT_TRUE(rettangolo(sinistra, CLng(r.X + 0.3 * r.W + 13.4 * r.W) - sinistra));
  EXPECT_TRUE(rettangolo(CLng(r.X + 2.4 * r.W), CLng(0.2 * r.W)));  // support of signal 2
  EXPECT_GT(lampade(giallo), 0u);
  EXPECT_EQ(lampade(rosso), 0u);
  EXPECT_EQ(lampade(verde), 0u);

  // Signal 2 without a light: no support at all, never one reaching upwards.
  st.binari[2] = {};
  chiamate.clear();
  disegna_stazione24_paloni_oggetti();
  EXPECT_FALSE(rettangolo(CLng(r.X + 2.4 * r.W), CLng(0.2 * r.W)));
  for (const auto& c : di("Rectangle")) EXPECT_LE(c.riquadro.Top, c.riquadro.Bottom);
}

TEST_F(PaloniStazioni2324, TestaDelCapolineaADueBinari) {
  // The small fixture line ends at a code-62 terminus, 2,400…3,000.
  tipo_stazione& st = stazione(2400, 3000, 2850, "Valle Nuova");
  st.tipo = 62;
  st.caratteristica_2 = 1;
  prova::camera_a(2500);
  disegna_stazione24_paloni_oggetti();
  EXPECT_EQ(stazione_di_testa, 1);
  const rif r = palo_2(2900, 0);
  EXPECT_EQ(rettangolo_testa[0], CLng(r.X - 15.8 * r.W));
  EXPECT_EQ(rettangolo_testa[1], CLng(r.Y + 2.8 * r.A));
  EXPECT_EQ(rettangolo_testa[2], CLng(r.X + 19 * r.W));
  EXPECT_EQ(rettangolo_testa[3], CLng(r.Y + 7 * r.A));
}

TEST_F(PaloniStazioni2324, FiliVicini_FinisconoAlPaloOltre38O32Metri) {
  // Inside the station, between its special sections: the wires of anchors 3 and 7 end at the
  // last pole (anchor 3 = anchor 2) while the train is far enough past it.
  const struct {
    uint8_t deviato;
    double posizione;
    bool al_palo;
  } casi[] = {{0, 1030, false}, {0, 1038, false}, {0, 1039, true}, {0, 1043, true},
              {1, 1030, false}, {1, 1032, false}, {1, 1033, true}, {1, 1043, true}};
  for (const auto& c : casi) {
    SCOPED_TRACE(std::to_string(c.deviato) + " " + std::to_string(c.posizione));
    tipo_stazione& st = stazione(500, 3000, 2850, "Vaiano");
    st.tipo = 12;
    st.lato_marciapiede = 1;
    st.binario_laterale = c.deviato;
    prova::camera_a(c.posizione);
    disegna_stazione24_paloni_oggetti();
    const bool al_palo = punti_polilinea[3].x == punti_polilinea[2].x && punti_polilinea[3].y == punti_polilinea[2].y &&
                         punti_polilinea[7].x == punti_polilinea[6].x && punti_polilinea[7].y == punti_polilinea[6].y;
    EXPECT_EQ(al_palo, c.al_palo);
  }
}

TEST_F(PaloniStazioni2324, Disposizione23_PortaleMarmotteECapolineaIgnorato) {
  tipo_stazione& st = stazione(500, 1800, 1650, "Poggio Alto");
  st.tipo = 75;
  st.caratteristica_2 = 1;  // a terminus flag: never read by this layout
  aspetti_marmotte_stazione = {0, 1, 1, 1, 1, 1};
  prova::camera_a(1700);
  disegna_stazione23_paloni_oggetti();
  EXPECT_EQ(stazione_di_testa, 0);
  EXPECT_EQ(scostamento_inizio_disegno, 0);
  // Only dwarf signals 1 to 3, one body each.
  size_t corpi = 0;
  for (const auto& c : di("Polygon")) corpi += c.punti == 7;
  EXPECT_EQ(corpi, 3u);
  // With no catenary pole there, the exit portal: masts at −9.7 and +12.8, bar of 22.5 m.
  const rif L = palo_2(1750, 0);
  EXPECT_TRUE(rettangolo_da(CLng(L.X - 9.5 * L.W), CLng(L.X - 9.5 * L.W + 22.5 * L.W)));
  bool albero_sinistro = false, albero_destro = false;
  for (const auto& c : di("Rectangle")) {
    albero_sinistro |= c.riquadro.Left == CLng(L.X - 9.7 * L.W);
    albero_destro |= c.riquadro.Left == CLng(L.X + 12.8 * L.W);
  }
  EXPECT_TRUE(albero_sinistro);
  EXPECT_TRUE(albero_destro);
}

TEST_F(PaloniStazioni2324, IlPortaleStaSulPaloDiSinistraComeInLinea) {
  // Layouts 23 and 24 on a line with portals: 100 m before the station, near and far, the
  // portal's outline rises from the foot of the left pole, 4.5 m left of the line, as on the
  // open line.
  tabella_paloni = {};
  tabella_paloni.posizioni[0] = 50;
  tabella_paloni.tipi[0] = 2;
  for (uint8_t tipo : {75, 12})
    for (int32_t treno : {1100, 800}) {
      SCOPED_TRACE(std::to_string(tipo) + " " + std::to_string(treno));
      stazione24(tipo, 1);
      prova::camera_a(treno);
      chiamate.clear();
      if (tipo == 75) disegna_stazione23_paloni_oggetti();
      else disegna_stazione24_paloni_oggetti();
      proietta_punto(1200, 1.5, 8, -1);
      const double W = proiezione_larghezza, X = proiezione_x - 6 * W;
      const int32_t piede = CLng(X - 0.25 * W), basso = CLng(proiezione_y + 7.25 * proiezione_altezza),
                    alto = CLng(proiezione_y - 0.25 * proiezione_altezza_ridotta);
      bool portale = false;
      for (const auto& c : chiamate)
        if (c.tipo == tipo_chiamata_gdi::polilinee)
          for (const auto& f : c.figure)
            portale |= f.size() >= 2 && f[0].x == piede && f[0].y == basso && f[1].x == piede && f[1].y == alto;
      EXPECT_TRUE(portale);
    }
  tabella_paloni = {};
}

TEST_F(PaloniStazioni2324, PuntoDelFiloVicinoTenutoFuoriDalloSchermo) {
  const struct {
    int32_t x, y, lx, ly;
    bool preso;
  } casi[] = {{14000, 12000, 14000, 12000, true},  {-14000, -12000, 14000, 12000, true},
              {14001, 0, 14000, 12000, false},     {0, -12001, 14000, 12000, false},
              {13000, 0, 12000, 12000, false},     {2147483647, 0, 14000, 12000, false},
              {-2147483647 - 1, 0, 14000, 12000, false}};
  for (const auto& c : casi) EXPECT_EQ(punto_filo_accettabile(c.x, c.y, c.lx, c.ly), c.preso) << c.x << " " << c.y;
}

TEST_F(PaloniStazioni2324, LeFamiglieChiamanoIPassaggiPropri) {
  for (int32_t c : {11, 12, 21, 28, 61, 62})
    EXPECT_EQ(famiglia_stazione_per_codice(c).paloni_oggetti, &disegna_stazione24_paloni_oggetti) << c;
  for (int32_t c : {75, 76})
    EXPECT_EQ(famiglia_stazione_per_codice(c).paloni_oggetti, &disegna_stazione23_paloni_oggetti) << c;
}

}  // namespace
}  // namespace vardomix::prova_paloni_stazioni_23_24
