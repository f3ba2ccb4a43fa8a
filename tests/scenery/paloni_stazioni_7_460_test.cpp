// Poles, gantries, references and crossover wires of the layout-7, 760 and 460 station passes,
// and the platform ends and shed of a terminus.
#include "scenery/stations/paloni_stazioni_7_460.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "scenery/stations/letti_stazioni_7_460.h"
#include "scenery/stations/teste_stazione.h"
#include "scenery/track/stato_track.h"
#include "view/proiezione.h"
#include "view/stato_view.h"
#include "tests/scenery/ambiente_scenario.h"

namespace vardomix::prova_paloni_stazioni_7_460 {
namespace {

class PaloniStazioni : public prova::Scenario {
 protected:
  void SetUp() override {
    prova::Scenario::SetUp();
    prova::camera_a(1400);
    tipo_palone = 1;
    fase_transizione_binari = 2;
    zona_fili_stazione = 1;
    termini_segnali_partenza.fill(-10);
    correzioni_teste_partenza.fill(0);
    tabella_paloni = {};
    tabella_paloni.posizioni[0] = 50;  // type-1 poles all along
    tabella_paloni.tipi[0] = 1;
  }
  void TearDown() override {
    tabella_paloni = {};
    prova::Scenario::TearDown();
  }
  // The section at metre m of station 1 (1000 to 1600) as the frame leaves it for the layout.
  void sezione_a(int32_t m, const tipo_stazione& st) {
    metro_disegno = m;
    distanza_disegno = m - posizione_treno_intera;
    distanza_oggetto = m - posizione_treno;
    const int32_t di = m - st.inizio, df = st.fine - m;
    distanza_disegno_inizio_stazione = di;
    distanza_disegno_fine_stazione = df;
    auto& K = valori_k_stazione;
    K = {0, 0, 0, 0, -0.5, 0};
    scostamento_binario_treno = scostamento_binario_stazione_1 = scostamento_binario_stazione_2 = 0;
    scostamento_intervia_stazione = 0;
    if (di >= 1 && df >= 1) {
      K[1] = 4.3, K[2] = 4.1, K[4] = 2.4;
      scostamento_intervia_stazione = -5800;
      scostamento_binario_stazione_1 = -2500;
      scostamento_binario_stazione_2 = -7800;
      scostamento_binario_treno = st.binario_laterale != 0 ? -7800 : -2500;
    }
    scostamento_curva_paloni = scostamento_curva_paloni_pieno = 0.2;
  }
  bool rettangolo_da(int32_t sinistra, int32_t destra = INT32_MIN) const {
    for (const auto& c : chiamate)
      if (c.funzione == "Rectangle" && std::abs(c.sinistra - sinistra) <= 1 &&
          (destra == INT32_MIN || std::abs(c.destra - destra) <= 1))
        return true;
    return false;
  }
  bool linea_con(POINTAPI p) const {
    for (const auto& c : chiamate)
      if (c.tipo == tipo_chiamata_gdi::polilinee)
        for (const auto& f : c.figure)
          for (const auto& q : f)
            if (q.x == p.x && q.y == p.y) return true;
    return false;
  }
  static double x_di(int32_t m, double laterale) {
    proietta_punto(m, laterale, 8, 1);
    return proiezione_x;
  }
  // Every wire segment drawn (consecutive points of the logged polylines).
  std::vector<std::pair<POINTAPI, POINTAPI>> segmenti() const {
    std::vector<std::pair<POINTAPI, POINTAPI>> v;
    for (const auto& c : chiamate)
      if (c.tipo == tipo_chiamata_gdi::polilinee)
        for (const auto& f : c.figure)
          for (size_t i = 1; i < f.size(); ++i) v.emplace_back(f[i - 1], f[i]);
    return v;
  }
  bool segmento(POINTAPI a, POINTAPI b) const {
    for (const auto& [p, q] : segmenti())
      if (p.x == a.x && p.y == a.y && q.x == b.x && q.y == b.y) return true;
    return false;
  }
  bool tocca(POINTAPI a) const {
    for (const auto& [p, q] : segmenti())
      if ((p.x == a.x && p.y == a.y) || (q.x == a.x && q.y == a.y)) return true;
    return false;
  }
};

TEST_F(PaloniStazioni, PortaleDeiSegnaliCinquantaMetriPrimaDellaFine) {
  const tipo_stazione& st = stazione(1000, 1600, 1300);
  // No catenary from the end of the station on: the section keeps no pole of its own.
  tabella_paloni.posizioni[1] = 1600;
  tabella_paloni.tipi[1] = 0;
  sezione_a(1550, st);
  tipo_palone = 0;
  sezione_stazione7();
  proietta_punto(1550, -2.5 + 1.5, 8, -1);
  const double W = proiezione_larghezza;
  const double X = proiezione_x - 6 * W;
  const double K1 = 4.3;
  EXPECT_TRUE(rettangolo_da(CLng(X - K1 * W))) << "left mast";
  EXPECT_TRUE(rettangolo_da(CLng(X + 24.1 * W))) << "right mast";
  EXPECT_TRUE(rettangolo_da(CLng(X + (0.3 - K1) * W), CLng(X + (0.3 - K1) * W + 28.3 * W))) << "bar";
  EXPECT_EQ(tipo_palone, 0);

  // With a pole there the heads hang on the station poles: no 28.3 m bar.
  chiamate.clear();
  tabella_paloni.posizioni[1] = tabella_paloni.tipi[1] = 0;
  tipo_palone = 1;
  sezione_a(1550, st);
  sezione_stazione7();
  EXPECT_FALSE(rettangolo_da(CLng(X + (0.3 - K1) * W), CLng(X + (0.3 - K1) * W + 28.3 * W)));
}

TEST(SegniMensole, GirateAlleEstremita) {
  const struct {
    int32_t di, df;
    double stagger, c1, c2, c3, c4;
  } casi[] = {{50, 550, 0.2, -1, -1, 1, 1},   {300, 50, -0.2, -1, -1, 1, 1}, {0, 600, 0.2, 0.2, 1, 0.2, -1},
              {600, 0, -0.2, -0.2, 1, -0.2, -1}, {300, 300, -0.2, -0.2, -0.2, -0.2, -0.2}};
  for (const auto& c : casi) {
    const segni_mensole s = segni_mensole_stazione(c.di, c.df, c.stagger);
    EXPECT_EQ(s.c1, c.c1) << c.di << " " << c.df;
    EXPECT_EQ(s.c2, c.c2) << c.di << " " << c.df;
    EXPECT_EQ(s.c3, c.c3) << c.di << " " << c.df;
    EXPECT_EQ(s.c4, c.c4) << c.di << " " << c.df;
  }
}

TEST_F(PaloniStazioni, StazioneCortaFissaIlPunto13DelFiloLontano) {
  // 150 m long: the section 100 m past the start is also 50 m before the end.
  const tipo_stazione& st = stazione(1000, 1150, 1000);
  prova::camera_a(1000);
  punti_polilinea[13] = {-1, -1};
  sezione_a(1100, st);
  sezione_stazione7();
  EXPECT_EQ(punti_polilinea[13].x, filo5_x);
  EXPECT_EQ(punti_polilinea[13].y, filo5_y);
  EXPECT_NE(filo5_x, -1);
}

TEST_F(PaloniStazioni, RiferimentiDelLayout460) {
  tipo_stazione& st = stazione(1000, 1600, 1300);
  st.tipo = 52;
  const struct {
    int32_t m;
    double destra, sinistra;
  } casi[] = {{1300, 8.15, -7 - 4.3}, {1600, 5.11, -7.26}, {1650, 2.35, -4.5}};
  for (const auto& c : casi) {
    prova::camera_a(c.m - 100);  // near form
    sezione_a(c.m, st);
    sezione_stazione460();
    EXPECT_NEAR(palo_x, x_di(c.m, c.destra), 1.0) << c.m;
    EXPECT_NEAR(tavola_x, x_di(c.m, c.sinistra), 1.0) << c.m;
  }
}

TEST_F(PaloniStazioni, IlPortaleStaSulPaloDiSinistraComeInLinea) {
  // On a line with portals, before and after a station of each layout, near and far: the
  // portal stands where the open line puts it, its left mast on the left pole 4.5 m left of the
  // line (the boards it carries 0.17 m left of that mast and 13.02 m right of it).
  tipo_stazione& st = stazione(1000, 1600, 1300);
  void (*const sezioni[])() = {sezione_stazione7, sezione_stazione760, sezione_stazione460};
  const uint8_t tipi[] = {2, 44, 52};
  for (size_t k = 0; k < 3; ++k)
    for (int32_t m : {850, 1800})
      for (int32_t indietro : {100, 400}) {
        SCOPED_TRACE(std::to_string(tipi[k]) + " " + std::to_string(m) + " " + std::to_string(indietro));
        st.tipo = tipi[k];
        prova::camera_a(m - indietro);
        sezione_a(m, st);
        tipo_palone = 2;
        tavola_x = palo_tavola_x = -1;
        sezioni[k]();
        proietta_punto(m, 1.5, 8, -1);
        const double W = proiezione_larghezza, X = proiezione_x - 6 * W;
        EXPECT_EQ(tavola_x, arrotonda_pixel(X - 0.17 * W));
        EXPECT_EQ(palo_tavola_x, arrotonda_pixel(X + 13.02 * W));
      }
}

TEST_F(PaloniStazioni, PortaleDUscitaDel460SoloSeRichiesto) {
  tipo_stazione& st = stazione(1000, 1600, 1300);
  st.tipo = 52;
  proietta_punto(1550, -2.5 + 1.5, 8, -1);
  const double W = proiezione_larghezza, X = proiezione_x - 6 * W;
  const int32_t barra = CLng(X + (0.3 - 4.3) * W), fine_barra = CLng(X + (0.3 - 4.3) * W + 26.1 * W);
  for (int portale : {0, 1}) {
    chiamate.clear();
    tabella_paloni.posizioni[1] = 1600;
    st.lato_marciapiede = static_cast<uint8_t>(portale);
    sezione_a(1550, st);
    tipo_palone = 0;
    sezione_stazione460();
    EXPECT_EQ(rettangolo_da(barra, fine_barra), portale != 0) << portale;
  }
}

TEST_F(PaloniStazioni, ScambiDel760SoloAlleDueSezioniDEstremita) {
  tipo_stazione& st = stazione(1000, 1600, 1300);
  st.tipo = 44;
  prova::camera_a(800);
  const struct {
    int32_t m;
    bool incrocio;
  } casi[] = {{900, false}, {950, true}, {1050, false}, {1550, false}, {1600, true}, {1650, false}};
  for (const auto& c : casi) {
    prova::camera_a(c.m - 150);
    chiamate.clear();
    punti_polilinea[0] = {1, 1};
    punti_polilinea[17] = {4321, 1234};
    punti_polilinea[18] = {4322, 1235};
    punti_polilinea[19] = {4323, 1236};
    sezione_a(c.m, st);
    if (c.m == 1600) {
      // The end section makes its own end 17; look for the far end 16, set 50 m after it.
      punti_polilinea[16] = {4320, 1233};
      sezione_stazione760();
      EXPECT_EQ(linea_con({4320, 1233}), c.incrocio) << c.m;
    } else {
      sezione_stazione760();
      EXPECT_EQ(linea_con({4321, 1234}), c.incrocio) << c.m;
    }
  }
}

TEST_F(PaloniStazioni, Layout7IFiliDellaSezioneDentroLaFineDalleMensoleDellaFine) {
  // The walk towards the train over the end of a layout-7 station (1000 to 1600), in the near
  // form. Points 4 and 6 hold what an earlier frame left.
  stazione(1000, 1600, 1300);
  prova::camera_a(1300);
  zona_fili_stazione_interna = 1;
  numero_binari = numero_binari_linea_aerea = 1;
  auto& pl = punti_polilinea;
  pl[0].x = pl[8].x = 10000;
  const POINTAPI rimasto_4{4444, 44}, rimasto_6{6666, 66};
  pl[4] = rimasto_4, pl[6] = rimasto_6;
  POINTAPI sinistro_1700{};
  for (int32_t m : {1750, 1700, 1650, 1600}) {
    sezione_a(m, stazione(1000, 1600, 1300));
    sezione_stazione7();
    if (m == 1700) sinistro_1700 = pl[1];
  }
  // The end section's station-track wire ends, from which the next section's wires start.
  const POINTAPI fine_5 = pl[5], fine_7 = pl[7];
  chiamate.clear();
  sezione_a(1550, stazione(1000, 1600, 1300));
  sezione_stazione7();
  EXPECT_TRUE(segmento(fine_5, pl[4])) << "left station-track wire from the end section";
  EXPECT_TRUE(segmento(fine_7, pl[6])) << "right station-track wire from the end section";
  EXPECT_FALSE(tocca(rimasto_4));
  EXPECT_FALSE(tocca(rimasto_6));
  EXPECT_FALSE(tocca(sinistro_1700)) << "a wire across the end section from 150 m away";
  zona_fili_stazione_interna = 0;
  numero_binari = numero_binari_linea_aerea = 2;
}

TEST_F(PaloniStazioni, FiliAlleGoleDelleStazioni) {
  // The sections 200 m before the start (800) and 100 m before it (900), 50 m after the end
  // (1650) and 150 m after it (1750) of a station from 1000 to 1600, on the open line's wires.
  // Layouts 7 and 760: the running wire alone on single track, the line's wires (both tracks)
  // on double track, never a crossing span; layout 460 keeps its crossing spans.
  enum { a = 1, b = 2, incrocio_200 = 4, incrocio_100 = 8 };
  const struct {
    uint8_t tipo;
    int32_t binari, m, fili;
  } casi[] = {
      {7, 1, 800, a},       {7, 1, 900, a},       {7, 1, 1650, a},      {7, 1, 1750, a},
      {7, 2, 800, a | b},   {7, 2, 900, a | b},   {7, 2, 1650, a | b},  {7, 2, 1750, a | b},
      {44, 1, 800, a},      {44, 1, 1650, a},     {44, 2, 1750, a | b}, {44, 2, 900, a | b},
      {52, 1, 800, a | incrocio_200},  {52, 1, 1650, a | incrocio_100},
      {52, 2, 1750, a | b | incrocio_200}, {52, 2, 900, a | b | incrocio_100},
  };
  zona_fili_stazione = 0;
  auto& pl = punti_polilinea;
  for (const auto& c : casi) {
    tipo_stazione& st = stazione(1000, 1600, 1300);
    st.tipo = c.tipo;
    prova::camera_a(c.m - 100);
    numero_binari = numero_binari_linea_aerea = c.binari;
    chiamate.clear();
    const POINTAPI prima_0{111, 11}, prima_2{222, 22};  // the ends of the farther section
    pl[0] = prima_0, pl[2] = prima_2, pl[8].x = 10000;
    sezione_a(c.m, st);
    tipo_palone = 1;
    if (c.tipo == 7) sezione_stazione7();
    else if (c.tipo == 44) sezione_stazione760();
    else sezione_stazione460();
    const POINTAPI p1 = pl[0], p3 = pl[2];  // this section's ends, now the previous ones
    int fili = 0;
    fili |= segmento(prima_0, p1) ? a : 0;
    fili |= segmento(prima_2, p3) ? b : 0;
    fili |= segmento(p1, prima_2) ? incrocio_200 : 0;
    fili |= segmento(prima_0, p3) ? incrocio_100 : 0;
    EXPECT_EQ(fili, c.fili) << "layout " << int(c.tipo) << ", " << c.binari << " track(s), metre " << c.m;
    // And no other wire from the farther section's ends.
    int da_prima = 0;
    for (const auto& [p, q] : segmenti())
      for (const POINTAPI e : {prima_0, prima_2}) da_prima += (p.x == e.x && p.y == e.y) || (q.x == e.x && q.y == e.y);
    EXPECT_EQ(da_prima, __builtin_popcount(unsigned(c.fili)))
        << "layout " << int(c.tipo) << ", " << c.binari << " track(s), metre " << c.m;
  }
  zona_fili_stazione = 1;
  numero_binari = numero_binari_linea_aerea = 2;
}

TEST_F(PaloniStazioni, CapolineaFineMarciapiedeSoloEntro700Metri) {
  tipo_stazione& st = stazione(1000, 1800, 1400);
  st.caratteristica_2 = 1;
  prova::camera_a(1099);  // 701 m before the end
  disegna_stazione7_m_t_r();
  EXPECT_EQ(testa_stazione_disegnata, 0);
  prova::camera_a(1101);
  rettangolo_testa = {};
  disegna_stazione7_m_t_r();
  EXPECT_EQ(testa_stazione_disegnata, -1);
  EXPECT_NE(rettangolo_testa[2], 0);
  EXPECT_GT(testa_vicina_y, testa_lontana_y);  // the near reference lies lower on the screen
}

TEST_F(PaloniStazioni, TestaRespingentiENebbia) {
  stazione(1000, 1800, 1400).caratteristica_2 = 1;
  proietta_punto(1650, 0, 8, -1);
  const double x = proiezione_x, y = proiezione_y, L = proiezione_larghezza, A = proiezione_altezza;
  rettangolo_testa = {CLng(x - 15.8 * L), CLng(y + 2.8 * A), CLng(x + 50 * L), CLng(y + 7 * A)};
  testa_vicina_x = testa_lontana_x = x, testa_vicina_y = testa_lontana_y = y;
  testa_vicina_larghezza = testa_lontana_larghezza = L, testa_vicina_altezza = testa_lontana_altezza = A;
  auto respingenti = [&](int32_t d, int32_t disegnata) {
    chiamate.clear();
    proiezione_x = x, proiezione_y = y, proiezione_larghezza = L, proiezione_altezza = A;
    distanza_disegno = d;
    testa_stazione_disegnata = disegnata;
    testa_stazione();
    for (const auto& c : di("PolyPolygon"))
      if (c.figure.size() == 21) return true;
    return false;
  };
  EXPECT_FALSE(respingenti(14, -1));
  EXPECT_TRUE(respingenti(15, -1));
  EXPECT_TRUE(respingenti(524, -1));
  EXPECT_FALSE(respingenti(525, -1));
  EXPECT_FALSE(respingenti(200, 0));

  distanza_nebbia = 150;
  const struct {
    double D, prima, obiettivo;
  } nebbie[] = {{230, 100, 240}, {230, 400, 240}, {300, 100, 190}, {300, 400, 290}, {300, 250, 250}};
  for (const auto& n : nebbie) {
    intensita_nebbia_obiettivo = n.prima;
    distanza_oggetto = n.D;
    respingenti(200, 0);
    EXPECT_DOUBLE_EQ(intensita_nebbia_obiettivo, n.obiettivo) << n.D << " " << n.prima;
    EXPECT_DOUBLE_EQ(intensita_nebbia, n.obiettivo);
  }
  intensita_nebbia_obiettivo = 300;
  distanza_oggetto = 150;
  respingenti(150, 0);
  EXPECT_EQ(intensita_nebbia_obiettivo, 0);
  EXPECT_DOUBLE_EQ(nebbia_residua, 262.5);
  distanza_nebbia = 0;
}

TEST_F(PaloniStazioni, SenzaLineaAereaNienteIsolatoriNeLinguette) {
  stazione(1000, 1800, 1400).caratteristica_2 = 1;
  testa_stazione_disegnata = 0;
  auto testa = [&](int32_t tipo) {
    chiamate.clear();
    tipo_palone = tipo;
    proiezione_x = 100, proiezione_y = 100, proiezione_larghezza = 4, proiezione_altezza = 4;
    rettangolo_testa = {60, 111, 300, 128};
    testa_stazione();
    // The front frame is the third single polygon: count its points at the tabs' lower edge.
    size_t linguette = 0;
    const auto poligoni = di("Polygon");
    for (const POINTAPI& p : poligoni.at(2).figure.at(0)) linguette += p.y == CLng(100 + 2.6 * 4);
    return std::pair<size_t, size_t>(di("Ellipse").size(), linguette);
  };
  const auto con = testa(1), senza = testa(0);
  EXPECT_EQ(con.first, 7u);
  EXPECT_EQ(con.second, 14u);  // two points per track
  EXPECT_EQ(senza.first, 0u);
  EXPECT_EQ(senza.second, 0u);
  proiezione_altezza = 4;
}

TEST_F(PaloniStazioni, RiferimentiDellaTestaSempreAccantoAlPrimoBinario) {
  tipo_stazione& st = stazione(1000, 1800, 1400);
  prova::camera_a(1500);
  scostamento_binario_stazione_1 = -2500;
  scostamento_binario_stazione_2 = -6800;
  testa_stazione_fine_marciapiede();
  const double x_diritto = testa_vicina_x;
  EXPECT_EQ(scostamento_binario_treno, -2500);
  st.binario_laterale = 1;
  testa_stazione_fine_marciapiede();
  EXPECT_EQ(scostamento_binario_treno, -6800);
  EXPECT_NEAR(testa_vicina_x, x_diritto, 0.5);
}

TEST_F(PaloniStazioni, PavimentoInNebbiaLettoDallaTelaMaiFuori) {
  stazione(1000, 1800, 1400).caratteristica_2 = 1;
  colore_stazione_marciapiede = RGB(1, 2, 3);
  tela.riempi(RGB(9, 9, 9));
  distanza_nebbia = 150;
  testa_stazione_disegnata = 0;
  auto pavimento = [&](double x) {
    chiamate.clear();
    proiezione_x = x, proiezione_y = 100, proiezione_larghezza = 2, proiezione_altezza = 2;
    rettangolo_testa = {CLng(x - 30), 105, CLng(x + 100), 114};
    testa_stazione();
    return di("Polygon").at(0).pennello;
  };
  EXPECT_EQ(pavimento(100), RGB(9, 9, 9));
  EXPECT_EQ(pavimento(5000), RGB(1, 2, 3));  // beside the entrance is off the canvas
  distanza_nebbia = 0;
}

}  // namespace
}  // namespace vardomix::prova_paloni_stazioni_7_460
