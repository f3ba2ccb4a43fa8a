// The poles-and-objects passes of layouts bu2, bu1 (and its underground halt), 2360 and bu260
// in the common station frame: the walk they share, what their set-ups leave for the signal
// heads, the side of bu1's boards, the near wires at the station heads and the dwarf signals.
#include "scenery/stations/paloni_stazioni_bu.h"

#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "scenery/stations/disegno_stazioni.h"
#include "scenery/stations/famiglie_stazioni.h"
#include "scenery/track/stato_track.h"
#include "supervision/stato_supervision.h"
#include "tests/scenery/ambiente_scenario.h"
#include "view/colori_distanza.h"
#include "view/colori_scena_nomi.h"
#include "view/proiezione.h"
#include "view/stato_view.h"

namespace vardomix::prova_paloni_stazioni_bu {
namespace {

class PaloniStazioniBu : public prova::Scenario {
 protected:
  void SetUp() override {
    prova::Scenario::SetUp();
    scenario.progressive.fill(tipo_progressiva{});
    aspetti_segnali_partenza.fill(0);
    aspetti_marmotte_stazione.fill(0);
    righe_marciapiedi.fill(0);
    tabella_paloni = {};
    tabella_paloni.posizioni[0] = 50;  // type-1 poles all along the line
    tabella_paloni.tipi[0] = 1;
  }
  void TearDown() override {
    tabella_paloni = {};
    for (auto& s : segmenti_linea) s.galleria = 0;
    aspetti_marmotte_stazione.fill(0);
    righe_marciapiedi.fill(0);
    stazione_di_testa = 0;
    prova::Scenario::TearDown();
  }
  tipo_stazione& di_tipo(uint8_t tipo, int32_t inizio, int32_t fine, int32_t centro) {
    tipo_stazione& s = stazione(inizio, fine, centro);
    s.tipo = tipo;
    return s;
  }
  void disegna(double posizione) {
    prova::camera_a(posizione);
    chiamate.clear();
    famiglia_stazione_corrente().paloni_oggetti();
  }
  const valori_paloni_stazione& v() const { return valori_paloni_bu(); }
};

TEST_F(PaloniStazioniBu, OgniDisposizioneCamminaComeIlTelaioComune) {
  for (uint8_t tipo : {91, 92, 85, 86, 101, 102, 111, 128}) {
    tipo_stazione& s = di_tipo(tipo, 5000, 5600, 5450);
    s.caratteristica_2 = 1;  // a terminus byte the walk of these layouts does not follow
    disegna(1000.0);
    EXPECT_EQ(v().prima_posizione, 2500) << int(tipo);
    EXPECT_EQ(metro_disegno, 1000) << int(tipo);  // the near wire starts at the train's section
    EXPECT_EQ(v().fili_vicini_eseguiti, 1) << int(tipo);
    EXPECT_EQ(v().numero_fili_vicini, 2) << int(tipo);  // open line: the line's two wires
    // Spans are drawn only within 500 m, and the first pole there has nothing to join.
    EXPECT_EQ(v().prima_campata, 1400) << int(tipo);
    // The stagger alternates on straight track: the last pole (1,050) leans −0.2 m.
    EXPECT_DOUBLE_EQ(scostamento_curva_paloni, -0.2) << int(tipo);
    disegna(1050.0);
    EXPECT_DOUBLE_EQ(scostamento_curva_paloni, 0.2) << int(tipo);
    // 44 m past the last pole the walk stops exactly 6 m ahead and no near wire is drawn.
    disegna(1044.0);
    EXPECT_EQ(v().prima_posizione, 2500) << int(tipo);
    EXPECT_EQ(v().fili_vicini_eseguiti, 0) << int(tipo);
  }
}

TEST_F(PaloniStazioniBu, DiTestaAzzeratoTranneBu1) {
  for (const auto& [tipo, resta] : {std::pair<uint8_t, int32_t>{91, 0}, {85, 0}, {101, 0}, {111, 1}}) {
    di_tipo(tipo, 5000, 5600, 5450);
    stazione_di_testa = 1;
    disegna(1000.0);
    EXPECT_EQ(stazione_di_testa, resta) << int(tipo);
  }
}

TEST_F(PaloniStazioniBu, TesteDeiSegnaliDiPartenzaPerMontaggio) {
  // Side 1: two lights (s1 = −3.15 + 2·1.05, held at −1), side 2 none (−10).
  tipo_stazione& s = di_tipo(7, 5000, 5600, 5450);
  s.binari[1] = {0, 3, 1, 0, 0, 3, 0};
  disegna(1000.0);  // layout 7 arranges a head with plates and arrow
  ASSERT_EQ(vela_segnale_partenza_1, 1);
  s.tipo = 91;
  disegna(1000.0);
  EXPECT_EQ(vela_segnale_partenza_1, 0);
  EXPECT_EQ(freccia_segnale_partenza_1, 0);
  EXPECT_EQ(altezza_testa_segnale_partenza_1, 0);

  const struct {
    uint8_t montaggio;
    double sostegno_1, sostegno_2;
    int32_t vela, freccia;
    double dischi;
  } casi[] = {{0, 0, 0, 0, 0, 0}, {1, -6.58, -0.16, 0, 0, 1}, {2, -6.58, -0.16, 1, 0, 1}, {3, -6.58, -0.16, 1, 1, 1}};
  for (const auto& c : casi) {
    s.tipo = 85;
    s.binari[1][5] = c.montaggio;
    disegna(1000.0);
    EXPECT_DOUBLE_EQ(v().scostamento_sostegno_1, c.sostegno_1) << int(c.montaggio);
    EXPECT_DOUBLE_EQ(v().scostamento_sostegno_2, c.sostegno_2) << int(c.montaggio);
    EXPECT_EQ(vela_segnale_partenza_1, c.vela) << int(c.montaggio);
    EXPECT_EQ(freccia_segnale_partenza_1, c.freccia) << int(c.montaggio);
    EXPECT_NEAR(altezza_testa_segnale_partenza_1, c.dischi, 1e-12) << int(c.montaggio);
    // The same bytes on bu260 (one mast) leave the head plain.
    s.tipo = 101;
    disegna(1000.0);
    EXPECT_EQ(v().scostamento_sostegno_1, 0);
    EXPECT_EQ(vela_segnale_partenza_1 + freccia_segnale_partenza_1, 0);
    EXPECT_EQ(altezza_testa_segnale_partenza_1, 0);
  }
}

TEST_F(PaloniStazioniBu, MisureDeiSegnaliPerSezioneDelRiferimento) {
  // Reference 1,000 m: signals 1, 2 and 3 read their plates in sections 21, 22 and 23 (a
  // plate alone measures −3.15 + 0.47, held at −1; no plate and no light −10).
  tipo_stazione& s = di_tipo(85, 900, 1500, 1000);
  for (int32_t sezione : {21, 23}) {
    auto& o = segmenti_linea[static_cast<size_t>(sezione)].oggetti[3];
    o.codice = 110;
    o.parametri[1] = 1;
  }
  disegna(500.0);
  EXPECT_NEAR(v().scostamento_segnale[1], -1, 1e-12);
  EXPECT_EQ(v().scostamento_segnale[2], -10);
  EXPECT_NEAR(v().scostamento_segnale[3], -1, 1e-12);
  EXPECT_EQ(v().scostamento_segnale[4], -10);
  s.centro = 1025;  // 25 m on: the same sections, not 22 for both of the first two
  disegna(500.0);
  EXPECT_NEAR(v().scostamento_segnale[1], -1, 1e-12);
  EXPECT_EQ(v().scostamento_segnale[2], -10);
  for (int32_t sezione : {21, 23}) segmenti_linea[static_cast<size_t>(sezione)].oggetti[3] = {};
}

TEST_F(PaloniStazioniBu, Bu1CartelliEFabbricatoDalCodice) {
  for (uint8_t tipo = 111; tipo <= 128; ++tipo) {
    if (tipo == 119 || tipo == 120) continue;
    di_tipo(tipo, 1500, 2100, 1950);
    disegna(1000.0);
    const bool destra = tipo == 113 || tipo == 114 || tipo == 117 || tipo == 118 || tipo == 123 || tipo == 124 ||
                        tipo == 127 || tipo == 128;
    EXPECT_EQ(v().fabbricati_a_destra, destra ? 1 : 0) << int(tipo);
    // Both name boards, 100 m after the start and 50 m before the end.
    size_t n = 0;
    for (const auto& k : chiamate) n += k.funzione == "DrawTextA" && k.testo == "V";
    EXPECT_EQ(n, 2u) << int(tipo);
  }
}

TEST_F(PaloniStazioniBu, PaliLontaniAUnSoloMontanteSenzaLineeEstranee) {
  // Far single masts inside the station's wire zone: the four-line sketch (arm and mast of
  // the right-hand slot, then of the left-hand one) repeats the mast's own two lines rather
  // than lines left in the point buffer by another drawing.
  for (uint8_t tipo : {91, 101}) {
    di_tipo(tipo, 1400, 2000, 1850);
    disegna(1000.0);
    size_t schizzi = 0;
    for (const auto& k : di("PolyPolyline")) {
      const auto& f = k.figure;
      if (f.size() != 4 || f[2].size() != 2 || f[3].size() != 2) continue;
      const bool braccio = f[2][0].y == f[2][1].y, montante = f[3][0].x == f[3][1].x;
      if (!braccio || !montante) continue;
      ++schizzi;
      auto uguali = [](const std::vector<POINTAPI>& a, const std::vector<POINTAPI>& b) {
        return a.size() == b.size() && a[0].x == b[0].x && a[0].y == b[0].y && a[1].x == b[1].x && a[1].y == b[1].y;
      };
      EXPECT_TRUE(uguali(f[0], f[2]) && uguali(f[1], f[3])) << int(tipo);
    }
    EXPECT_GT(schizzi, 10u) << int(tipo);
  }
}

TEST_F(PaloniStazioniBu, CippiNelNucleoSoloColByteDellaStazione) {
  // Chainage = line metre + 50: a post pair at the walk metre 2,000, 100 m inside the station.
  scenario.progressive[0] = {0, 50, 0};
  auto cippi = [&](uint8_t tipo, uint8_t in_stazione, bool galleria) {
    tipo_stazione& s = di_tipo(tipo, 1900, 2500, 2350);
    s.scambi_centrali = in_stazione;
    segmenti_linea[38].galleria = galleria ? 1 : 0;  // the train's own section
    disegna(1900.0);
    segmenti_linea[38].galleria = 0;
    size_t n = 0;
    for (const auto& c : chiamate) n += c.funzione == "DrawTextA" && c.testo == "2";
    return n;
  };
  for (uint8_t tipo : {91, 85, 101, 111}) {
    EXPECT_EQ(cippi(tipo, 0, false), 0u) << int(tipo);
    EXPECT_EQ(cippi(tipo, 1, false), 2u) << int(tipo);
    EXPECT_EQ(cippi(tipo, 1, true), 0u) << int(tipo);
  }
}

TEST_F(PaloniStazioniBu, SenzaSecondoFiloSulBinarioUnico) {
  // The single masts give no point of a second main-track wire: on single track its near span
  // is parked off the canvas, on double track it runs to the point above the track beside.
  const struct {
    uint8_t tipo;
    int32_t binari;
    double posizione;
    bool parcheggiato;
  } casi[] = {{91, 1, 1000.0, true}, {91, 1, 5300.0, true}, {101, 1, 1000.0, true},
              {91, 2, 1000.0, false}, {85, 1, 1000.0, false}};
  for (const auto& c : casi) {
    binari_prima_dopo = {c.binari, c.binari};
    di_tipo(c.tipo, 5000, 5600, 5450);
    punti_polilinea[2] = punti_polilinea[3] = {300, 100};  // left by another drawer
    disegna(c.posizione);
    EXPECT_EQ(punti_polilinea[2].x == 650 && punti_polilinea[3].x == 650, c.parcheggiato)
        << int(c.tipo) << " " << c.binari << " " << c.posizione;
  }
  binari_prima_dopo = {2, 2};
}

TEST_F(PaloniStazioniBu, RaccordoDelleTesteSenzaFiliVersoPuntiParcheggiati) {
  // Wires joined at the heads, single track: 200 m before the start the crossing span would
  // run to the second-wire point the single mast does not carry.
  for (uint8_t tipo : {91, 101}) {
    binari_prima_dopo = {1, 1};
    di_tipo(tipo, 2000, 2600, 2450).scambi_esterni = 1;
    disegna(1500.0);
    disegna(1500.0);  // the near wire of the first frame has parked its second-wire points
    size_t linee = 0;
    for (const auto& k : di("Polyline")) {
      ++linee;
      for (const auto& q : k.figure[0]) EXPECT_LT(q.x, 650) << int(tipo);
    }
    EXPECT_GT(linee, 0u) << int(tipo);  // the line P0–P1 at the head is still drawn
  }
  binari_prima_dopo = {2, 2};
}

TEST_F(PaloniStazioniBu, VersoDeiBracciInTesta) {
  const struct {
    double s;
    int32_t c;
    bool estremo, secondo;
    double verso;
  } casi[] = {
      {-0.2, 0, false, false, -0.2}, {0.2, -30, false, false, 0.2},  // elsewhere: the stagger
      {-0.2, -1, true, false, 1},    {0.2, -2, true, false, -1},      // end pole
      {0.2, 8, false, true, -1},     {-0.2, 9, false, true, 1},       // second pole
      {0.2, -1, true, true, -1},                                      // both: the second rule
  };
  for (const auto& c : casi)
    EXPECT_EQ(verso_braccio_testa(c.s, c.c, c.estremo, c.secondo), c.verso) << c.c << c.estremo << c.secondo;
}

TEST_F(PaloniStazioniBu, FiliVicinoAlleTesteDella2360) {
  // The near wire's pole m: 50 m before the start and at the end hand four spans to the wire
  // drawer, the fourth parked; inside three; bu2 and bu260 at the same places, see below.
  const struct {
    uint8_t tipo;
    double posizione;  // m = the train's section start
    int32_t fili;
  } casi[] = {{85, 1960.0, 4}, {85, 2610.0, 4}, {85, 2300.0, 3}, {85, 1900.0, 2}, {85, 2700.0, 2},
              {101, 1960.0, 4}, {101, 2610.0, 4}, {91, 1960.0, 2}, {91, 2610.0, 2}, {91, 2300.0, 3}};
  for (const auto& c : casi) {
    di_tipo(c.tipo, 2000, 2600, 2450);
    punti_polilinea[6] = punti_polilinea[7] = {1, 1};
    disegna(c.posizione);
    EXPECT_EQ(v().numero_fili_vicini, c.fili) << int(c.tipo) << " " << c.posizione;
    if (c.fili == 4) {
      EXPECT_EQ(punti_polilinea[6].x, 650);
      EXPECT_EQ(punti_polilinea[7].y, 650);
    }
  }
}

TEST_F(PaloniStazioniBu, MarmotteSoloPiuDi48MetriAvanti) {
  // The end pole at 2,600 carries the dwarf signals 40 m nearer the train.
  auto ellissi = [&](uint8_t tipo, double posizione, int32_t aspetto) {
    di_tipo(tipo, 2000, 2600, 2450);
    for (size_t k = 1; k <= 3; ++k) aspetti_marmotte_stazione[k] = aspetto;
    disegna(posizione);
    return di("Ellipse").size();
  };
  for (uint8_t tipo : {91, 85, 101}) {
    EXPECT_GT(ellissi(tipo, 2551.0, 1), ellissi(tipo, 2551.0, 0)) << int(tipo);
    EXPECT_EQ(ellissi(tipo, 2553.0, 1), ellissi(tipo, 2553.0, 0)) << int(tipo);
  }
  // 2360 has a third dwarf beside the station track.
  const size_t senza = ellissi(85, 2400.0, 0);
  const size_t tre = ellissi(85, 2400.0, 1) - senza;
  const size_t due = ellissi(91, 2400.0, 1) - ellissi(91, 2400.0, 0);
  EXPECT_EQ(tre * 2, due * 3);
}

TEST_F(PaloniStazioniBu, FermataInGalleria) {
  tipo_stazione& s = di_tipo(113, 1500, 2100, 1950);
  s.caratteristica_5 = 1;
  for (auto& t : segmenti_linea) t.galleria = 1;
  // A platform of five rows on the left: its back points at x 100, its track edge at 200.
  righe_marciapiedi[2] = 5;
  for (int32_t k = 1; k <= 5; ++k) {
    punti_marciapiede_b[static_cast<size_t>(100 - k)] = {100, 200 + 10 * k};
    punti_marciapiede_b[static_cast<size_t>(99 + k)] = {200, 200 + 10 * k};
  }
  colore_stazione_fabbricato_viaggiatori_struttura_galleria = RGB(90, 80, 70);
  colore_stazione_marciapiede_galleria = RGB(60, 61, 62);
  auto poligoni = [&](double posizione, int32_t colore) {
    std::vector<chiamata_gdi> v;
    const int32_t p = static_cast<int32_t>(posizione);
    const COLORREF c = static_cast<COLORREF>(calcola_colore_distanza(colore, 1950 - p - 150, 1, 1.0));
    for (const auto& k : di("Polygon"))
      if (k.pennello == c) v.push_back(k);
    return v;
  };
  // The front from 1,946 to 1,954 while its far end is more than 20 m ahead; its near end
  // never closer than 18 m (1,948 with the train at 1,930).
  disegna(1930.0);
  auto fronte = poligoni(1930.0, colore_stazione_fabbricato_viaggiatori_struttura_galleria);
  ASSERT_GE(fronte.size(), 1u);
  const tipo_punto& a = punto_linea_vista(1948);
  const tipo_punto& b = punto_linea_vista(1949);
  double xx = 0, yy = 0;
  trasforma_coordinate(xx, yy, a.x - 11.6 * (b.y - a.y), a.y - 11.6 * (a.x - b.x), 0);
  EXPECT_EQ(fronte[0].figure[0][0].x, CLng((centro_orizzontale + xx) * scala_orizzontale));
  // The platform: 70 % of its width next to the track.
  auto piano = poligoni(1930.0, colore_stazione_marciapiede_galleria);
  ASSERT_EQ(piano.size(), 1u);
  EXPECT_EQ(piano[0].figure[0][0].x, 130);
  // Too close to the front (its far end 20 m ahead or less): no front, the platform stays.
  disegna(1934.0);
  EXPECT_EQ(poligoni(1934.0, colore_stazione_fabbricato_viaggiatori_struttura_galleria).size(), 0u);
  EXPECT_EQ(poligoni(1934.0, colore_stazione_marciapiede_galleria).size(), 1u);
  // Full buffers (100 rows of surface and wall, and more counted) stay inside them.
  righe_marciapiedi[2] = righe_marciapiedi[3] = 140;
  disegna(1930.0);
  EXPECT_EQ(poligoni(1930.0, colore_stazione_marciapiede_galleria).size(), 1u);
  // With no platform rows in this frame, nothing of the halt.
  righe_marciapiedi[2] = 0;
  disegna(1900.0);
  EXPECT_EQ(poligoni(1900.0, colore_stazione_marciapiede_galleria).size(), 0u);
}

}  // namespace
}  // namespace vardomix::prova_paloni_stazioni_bu
