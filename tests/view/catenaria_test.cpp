// The catenary of the open line: pole type and placement, the poles-and-objects pass, the
// contact wires with their neutral sections, the type-1 pole parts and the type-2 portal,
// watched through a recording device context.
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

#include "platform/numeri.h"
#include "scenery/track/linea_aerea.h"
#include "scenery/track/palone1.h"
#include "scenery/track/palone2.h"
#include "scenery/track/paloni.h"
#include "scenery/track/paloni_oggetti.h"
#include "tests/support/registro_gdi.h"
#include "tests/view/ambiente_vista.h"
#include "view/letto_binario.h"
#include "view/proiezione.h"

namespace prova_catenaria {

using namespace vardomix;

namespace {

// What a drawing call belongs to, told by the colours of the test: at night without lights
// every colour fades towards black, so a channel that is zero stays zero.
enum class parte { altro, struttura, accessori, portale, filo };

parte parte_di(COLORREF c) {
  const bool r = rosso_di(c) > 0, g = verde_di(c) > 0, b = blu_di(c) > 0;
  if (r && !g && !b) return parte::struttura;  // masts, bars, stays, far poles
  if (!r && g && !b) return parte::accessori;  // insulators and registration arms
  if (!r && !g && b) return parte::portale;    // the type-2 portal
  if (r && !g && b) return parte::filo;        // contact wires
  return parte::altro;
}

struct cartello_visto {
  int gruppo, tipo, metro;
  bool operator==(const cartello_visto&) const = default;
};
struct tampone_visto {
  int gruppo, metro;
  bool operator==(const tampone_visto&) const = default;
};
std::vector<cartello_visto> cartelli;
std::vector<tampone_visto> tamponi;
template <int G>
void cartello(int32_t t, int32_t m, int32_t) { cartelli.push_back({G, t, m}); }
template <int G>
void tampone(int32_t m, int32_t) { tamponi.push_back({G, m}); }

// Straight to 2,000 m, then a left-hand curve of 600 m radius.
void linea_retta_e_curva(int32_t metri = 4000) {
  punti_linea.assign(static_cast<size_t>(metri) + 1, tipo_punto{});
  for (int32_t i = 0; i <= metri; ++i) {
    const double a = std::max(0, i - 2000) / 600.0;
    punti_linea[static_cast<size_t>(i)] =
        i <= 2000 ? tipo_punto{double(i), 0.0} : tipo_punto{2000 + 600 * std::sin(a), 600 - 600 * std::cos(a)};
  }
  segmenti_linea.assign(static_cast<size_t>(metri / 50) + 1, tipo_segmento{});
}

class Catenaria : public ::testing::Test {
 protected:
  void SetUp() override {
    prova::stato_iniziale();
    linea_retta_e_curva();
    tela.ridimensiona(600, 428);
    tela_scena = &tela;
    luminosita = 0;
    for (int32_t* c : {&colore_palone1_struttura, &colore_palone1_struttura_sfumatura1, &colore_palone1_struttura_sfumatura2,
                       &colore_palone1_struttura_sfumatura3, &colore_palone1_struttura_sfumatura4,
                       &colore_palone1_struttura_sfumatura5})
      *c = RGB(200, 0, 0);
    for (int32_t* c : {&colore_palone1_isolatore_alto, &colore_palone1_sostegno_isolatore_alto,
                       &colore_palone1_sostegno_poligonazione, &colore_palone1_tirante_poligonazione,
                       &colore_palone1_isolatore_poligonazione, &colore_palone1_bordo_isolatore_poligonazione})
      *c = RGB(0, 200, 0);
    for (int32_t* c : {&colore_palone2_struttura, &colore_palone2_base, &colore_palone2_isolatore,
                       &colore_palone2_sostegno_poligonazione, &colore_palone2_tirante_poligonazione})
      *c = RGB(0, 0, 200);
    colore_linea_aerea = RGB(200, 0, 200);
    colore_cavalcavia_poligonazione = RGB(0, 200, 0);
    tabella_paloni = tipo_tabella_paloni{};
    for (auto& b : bivi) b.posizione = 0;
    bivio_in_disegno = 0;
    cavalcavia_in_disegno = 0;
    zona_fili_stazione = zona_fili_stazione_interna = 0;
    distanza_disegno_inizio_stazione = distanza_disegno_fine_stazione = 0;
    cartelli.clear();
    tamponi.clear();
    disegnatori_linea_aerea = {{cartello<0>, cartello<1>, cartello<2>, cartello<3>},
                               {tampone<0>, tampone<1>, tampone<2>, tampone<3>}};
  }
  void TearDown() override {
    disegnatori_linea_aerea = disegnatori_linea_aerea_programma;
    tela_scena = nullptr;
  }
  static void paloni(std::initializer_list<std::pair<int32_t, int32_t>> cambi) {
    size_t k = 0;
    for (const auto& [da, tipo] : cambi) {
      tabella_paloni.posizioni[k] = da;
      tabella_paloni.tipi[k++] = tipo;
    }
  }
  size_t conta(parte p) const {
    size_t n = 0;
    for (const auto& c : registro.tutte()) n += parte_di(c.penna) == p;
    return n;
  }
  Superficie tela;
  prova::registro_gdi registro;
};

TEST_F(Catenaria, TipoDeiPaloniDallaListaDeiCambi) {
  struct caso {
    const char* nome;
    int32_t metro;
    int32_t fase;
    int32_t tipo;
  };
  paloni({{50, 1}, {1000, 2}});
  for (const caso& c : {caso{"prima del primo cambio, letto al metro 50", 30, 2, 1}, caso{"portale", 1200, 2, 2},
                        caso{"al metro del cambio", 1000, 2, 2}, caso{"portale su semplice binario", 1200, 1, 1},
                        caso{"fra i due cambi", 999, 2, 1}}) {
    SCOPED_TRACE(c.nome);
    fase_transizione_binari = c.fase;
    EXPECT_EQ(tipo_paloni(c.metro), c.tipo);
  }
  tabella_paloni = tipo_tabella_paloni{};
  EXPECT_EQ(tipo_paloni(1200), 0);
  paloni({{1500, 1}});
  EXPECT_EQ(tipo_paloni(1200), 0);  // first change beyond the metre: no catenary
}

TEST_F(Catenaria, PortaliVicinoAUnaStazioneSoloNeiLayoutCheLiPortano) {
  paloni({{50, 2}});
  fase_transizione_binari = 2;
  stazione_corrente = 1;
  auto& st = scenario.stazioni[1];
  st.inizio = 1000;
  st.fine = 1500;
  struct caso {
    int32_t layout, metro, tipo;
  };
  for (const caso& c : {caso{2, 961, 1}, caso{2, 960, 2}, caso{2, 1539, 1}, caso{2, 1540, 2}, caso{22, 1200, 2},
                        caso{61, 1200, 2}, caso{41, 1200, 1}}) {
    SCOPED_TRACE(testing::Message() << "layout " << c.layout << " metre " << c.metro);
    st.tipo = static_cast<uint8_t>(c.layout);
    metro_disegno = c.metro;
    EXPECT_EQ(tipo_paloni(c.metro + 50), c.tipo);  // the station rule looks at metro_disegno
  }
  stazione_corrente = 0;
}

TEST_F(Catenaria, CampateDeiBiviEZoneDeiFiliDiStazione) {
  bivi[2].posizione = 1000;
  bivi[2].estensione = 300;
  bivi[2].direzione = 0;
  for (const auto& [metro, dentro] : {std::pair{1002, false}, {1003, true}, {1299, true}, {1300, false}}) {
    EXPECT_EQ(bivio_no_palone(metro, 2), dentro) << metro;
    EXPECT_EQ(bivio_no_paloneb(metro), dentro) << metro;
  }
  bivi[2].direzione = 1;
  for (const auto& [metro, dentro] : {std::pair{700, false}, {701, true}, {997, true}, {998, false}})
    EXPECT_EQ(bivio_no_paloneb(metro), dentro) << metro;
  bivio_in_disegno = 1;
  EXPECT_FALSE(bivio_no_palone(800, 2));
  EXPECT_FALSE(bivio_no_paloneb(800));

  struct zona {
    int32_t di, df, esterna, interna;
  };
  for (const zona& z : {zona{-175, 0, 1, 0}, zona{-176, 0, 0, 0}, zona{0, -75, 1, 0}, zona{0, -76, 0, 0},
                        zona{-125, 0, 1, 1}, zona{-126, 0, 1, 0}, zona{0, -25, 1, 1}, zona{0, -26, 1, 0}}) {
    distanza_disegno_inizio_stazione = z.di;
    distanza_disegno_fine_stazione = z.df;
    binari_paloni_in_stazione_calcola();
    EXPECT_EQ(zona_fili_stazione, z.esterna) << z.di << " " << z.df;
    EXPECT_EQ(zona_fili_stazione_interna, z.interna) << z.di << " " << z.df;
  }
}

TEST_F(Catenaria, LoScostamentoDeiFiliAlternaInRettilineoESiFissaInCurva) {
  prova::camera_a(1000);
  EXPECT_EQ(scostamento_paloni(1100), 0.2);
  EXPECT_EQ(scostamento_paloni(1150), -0.2);
  EXPECT_EQ(scostamento_paloni(1200), 0.2);
  // The left-hand curve from 2,000 m fixes the stagger for its poles.
  prova::camera_a(2100);
  EXPECT_EQ(scostamento_paloni(2300), 0.2);
  EXPECT_EQ(scostamento_paloni(2350), 0.2);
  // A right-hand curve, the mirror of the same line.
  for (auto& p : punti_linea) p.y = -p.y;
  prova::camera_a(2100);
  EXPECT_EQ(scostamento_paloni(2300), -0.2);
  EXPECT_EQ(scostamento_paloni(2350), -0.2);
}

// The point of the train's wire 5.5 m ahead of the train on the straight line.
POINTAPI filo_davanti_al_treno(double P, double scostamento) {
  double xx = 0, yy = 0;
  trasforma_coordinate(xx, yy, P + 5.5, -scostamento, 5.7);
  return {arrotonda_pixel((centro_orizzontale + xx) * scala_orizzontale), arrotonda_pixel((centro_verticale + yy) * scala_verticale)};
}

TEST_F(Catenaria, LaCampataSopraIlTrenoArrivaACinqueMetriEMezzoDavanti) {
  paloni({{50, 1}});
  for (const double P : {1043.0, 1044.0, 1045.0, 1093.0}) {
    SCOPED_TRACE(P);
    prova::camera_a(P);
    registro.svuota();
    disegna_paloni_oggetti();
    // Both ends of the span over the train take the stagger of the poles at the two ends,
    // which on the straight alternates: the near end of this span is the opposite value.
    const int32_t m = CLng(P) + 6 - 1 - Mod(CLng(P) + 5, 50);
    const double S = Mod(m + 50, 100) == 0 ? 0.2 : -0.2;
    const double f = (CLng(P * 100 + 550) % 5000) / 5000.0;
    const double scostamento = -S + (S - -S) * f;
    const POINTAPI atteso = filo_davanti_al_treno(P, scostamento);
    ASSERT_FALSE(registro.tutte().empty());
    const chiamata_gdi& ultima = registro.tutte().back();
    const bool campata = ultima.funzione == std::string("PolyPolyline") && ultima.figure.size() == 2 &&
                         ultima.figure[0][1].x == atteso.x && ultima.figure[0][1].y == atteso.y;
    EXPECT_EQ(campata, CLng(P) % 50 != 44);
    if (CLng(P) % 50 == 44) {
      for (const auto& c : registro.tutte())
        for (const auto& f2 : c.figure)
          EXPECT_FALSE(f2.back().x == atteso.x && f2.back().y == atteso.y);
    }
  }
}

TEST_F(Catenaria, IlPrimoPaloInVistaNonHaCampataEOltre500MetriNessunFilo) {
  paloni({{50, 1}});
  prova::camera_a(1000);
  disegna_paloni_oggetti();
  // Wires only from poles within 500 m: every span starts above the wire's point at 500 m
  // (farther points lie lower, towards the horizon). The spans are the only two-line
  // polyline groups of a straight double-track frame.
  proietta_punto(1500, 0.02, 5.83, 1);
  const double orizzonte_500 = proiezione_y;
  size_t campate = 0;
  for (const auto& c : registro.tutte()) {
    if (c.funzione != std::string("PolyPolyline") || c.figure.size() != 2) continue;
    ++campate;
    for (const auto& f : c.figure) EXPECT_LE(f.front().y, orizzonte_500 + 1);
  }
  // The poles from 1,450 m down to 1,050 m: the first has no span, each later one has one,
  // then the closing span over the train.
  EXPECT_EQ(campate, 450u / 50 - 1 + 1);
}

TEST_F(Catenaria, PortaleNellaCampataDiUnBivioDisegnatoComeTipo1SenzaPali) {
  paloni({{50, 2}});
  bivi[0].posizione = 100;
  bivi[0].estensione = 3000;
  prova::camera_a(1000);
  disegna_paloni_oggetti();
  EXPECT_EQ(conta(parte::portale), 0u);
  EXPECT_EQ(conta(parte::struttura), 0u);  // no mast, bar, stay or far pole
  EXPECT_GT(conta(parte::accessori), 0u);  // insulators and registration arms stay
  EXPECT_GT(conta(parte::filo), 0u);
}

TEST_F(Catenaria, PortaliFuoriDaiBiviETipo0SenzaPaliNeFili) {
  paloni({{50, 2}});
  prova::camera_a(1000);
  disegna_paloni_oggetti();
  EXPECT_GT(conta(parte::portale), 0u);
  EXPECT_EQ(conta(parte::struttura), 0u);
  EXPECT_EQ(conta(parte::accessori), 0u);

  tabella_paloni = tipo_tabella_paloni{};
  paloni({{50, 0}});
  registro.svuota();
  disegna_paloni_oggetti();
  EXPECT_EQ(registro.tutte().size(), 0u);
}

TEST_F(Catenaria, UnaSezioneCopertaNonHaPaliMaLeCornici) {
  paloni({{50, 1}});
  prova::camera_a(1000);
  const int32_t m = 1100;
  segmenti_linea[m / 50].galleria = 1;
  metro_disegno = m;
  distanza_disegno = m - 1000;
  distanza_oggetto = m - 1000;
  fattore_transizione_binari = binari12_calcola(m);
  tipo_palone = 1;
  tavola_x = palo_tavola_x = -1;
  paloni_linea_sezione(m);
  EXPECT_EQ(registro.tutte().size(), 0u);
  proietta_punto(m, 2.35, 8, +1);
  EXPECT_EQ(palo_tavola_x, CLng(proiezione_x + 5.5 * proiezione_larghezza));
  EXPECT_EQ(palo_tavola_y, CLng(proiezione_y + 3 * proiezione_altezza));
  proietta_punto(m, 1.5, 8, -1);
  EXPECT_EQ(tavola_x, CLng(proiezione_x - 6 * proiezione_larghezza));
  EXPECT_DOUBLE_EQ(tavola_altezza, 2.7 * proiezione_altezza);
  // The same section in the open: both masts drawn in full.
  segmenti_linea[m / 50].galleria = 0;
  paloni_linea_sezione(m);
  EXPECT_GT(conta(parte::struttura), 6u);
}

// --- Neutral sections and wire ends -------------------------------------------------------

class TrattoNeutro : public Catenaria {
 protected:
  void SetUp() override {
    Catenaria::SetUp();
    tipo_palone = 1;
    numero_binari_linea_aerea = 2;
    numero_binari = 2;
    prova::camera_a(900);
    metro_disegno = m;
    punti_polilinea[0] = {100, 100};
    punti_polilinea[1] = {50, 200};
    punti_polilinea[2] = {120, 100};
    punti_polilinea[3] = {250, 200};
  }
  void oggetto(int16_t a, int16_t b, int16_t p3, int16_t p4, uint8_t valore) {
    segmenti_linea[m / 50].oggetti[3] = {30, {0, a, b, p3, p4}, valore};
  }
  std::vector<std::vector<POINTAPI>> fili_disegnati() const {
    std::vector<std::vector<POINTAPI>> f;
    for (const auto& c : registro.tutte())
      for (const auto& fig : c.figure) f.push_back(fig);
    return f;
  }
  static constexpr int32_t m = 1000;
};

TEST_F(TrattoNeutro, InterruzioneDiEntrambiIFiliConLeTabelleAiDuePali) {
  oggetto(10, 35, 2, 11, 1);
  disegna_linea_aerea_tratto_neutro(const_cast<int32_t&>(m), 2);
  EXPECT_TRUE(fili_disegnati().empty());
  EXPECT_EQ(cartelli, (std::vector<cartello_visto>{{0, 1, m + 50}, {0, 0, m}, {1, 1, m + 50}, {1, 0, m}}));
  EXPECT_TRUE(tamponi.empty());

  // Only the train's wire selected: the second wire is drawn as usual.
  cartelli.clear();
  oggetto(10, 35, 2, 1, 1);
  disegna_linea_aerea_tratto_neutro(const_cast<int32_t&>(m), 2);
  const auto f = fili_disegnati();
  ASSERT_EQ(f.size(), 1u);
  EXPECT_EQ(f[0][0].x, 120);
  EXPECT_EQ(f[0][1].x, 250);
  EXPECT_EQ(cartelli, (std::vector<cartello_visto>{{0, 1, m + 50}, {0, 0, m}}));
}

TEST_F(TrattoNeutro, FineFiloConTabellaEPezzoFinoAOttoMetriDalTreno) {
  struct caso {
    double P;
    bool pezzo;
  };
  for (const caso& c : {caso{m - 100.0, true}, caso{m + 21.5, true}, caso{m + 22.0, false}, caso{m - 199.5, true},
                        caso{m - 200.0, false}}) {
    SCOPED_TRACE(c.P);
    cartelli.clear();
    tamponi.clear();
    registro.svuota();
    posizione_treno = c.P;
    oggetto(30, 0, 0, 1, 1);
    disegna_linea_aerea_tratto_neutro(const_cast<int32_t&>(m), 2);
    EXPECT_EQ(cartelli, (std::vector<cartello_visto>{{0, 0, m + 30}}));
    EXPECT_EQ(tamponi, (c.pezzo ? std::vector<tampone_visto>{{0, m + 30}} : std::vector<tampone_visto>{}));
    EXPECT_EQ(fili_disegnati().size(), 2u);  // both wires drawn
  }
}

TEST_F(TrattoNeutro, SenzaCatenariaNessunaCampataQualunqueOggetto) {
  tipo_palone = 0;
  oggetto(10, 35, 2, 11, 1);
  disegna_linea_aerea_tratto_neutro(const_cast<int32_t&>(m), 2);
  EXPECT_TRUE(registro.tutte().empty());
  EXPECT_TRUE(cartelli.empty());
}

TEST_F(TrattoNeutro, UnCavalcavaNascondeLaCampataFuoriDallaSuaApertura) {
  segmenti_linea[m / 50 + 1].oggetti[0] = {88, {}, 1};
  cavalcavia_limite_sx = 110;
  cavalcavia_limite_dx = 500;
  EXPECT_TRUE(cavalcavia_test_no_linea_aerea(const_cast<int32_t&>(m)));  // point 0 at x 100 lies outside
  cavalcavia_limite_sx = 90;
  EXPECT_FALSE(cavalcavia_test_no_linea_aerea(const_cast<int32_t&>(m)));
  cavalcavia_limite_sx = 110;
  posizione_treno = m - 50;  // within 50 m of the train: never hidden
  EXPECT_FALSE(cavalcavia_test_no_linea_aerea(const_cast<int32_t&>(m)));
  posizione_treno = 900;
  segmenti_linea[m / 50 + 1].oggetti[0].valore = 0;
  EXPECT_FALSE(cavalcavia_test_no_linea_aerea(const_cast<int32_t&>(m)));
}

TEST_F(TrattoNeutro, FiliDiStazioneCinqueSeiSetteEAncoreRiportate) {
  distanza_disegno_inizio_stazione = 300;
  distanza_disegno_fine_stazione = 300;
  punti_polilinea[8] = {10, 10};
  punti_polilinea[10] = {20, 10};
  punti_polilinea[12] = {1000, 10};
  punti_polilinea[13] = {2000, 110};
  filo5_x = 300;
  filo5_y = 200;
  filo6_x = 320;
  filo6_y = 210;
  fili567();
  const auto f = fili_disegnati();
  ASSERT_EQ(f.size(), 3u);
  EXPECT_EQ(f[0][1].x, 300);
  EXPECT_EQ(f[2][1].x, 1500);  // the third wire cut at x = 1500 along its line
  EXPECT_EQ(f[2][1].y, 60);
  EXPECT_EQ(punti_polilinea[8].x, 300);
  EXPECT_EQ(punti_polilinea[10].y, 210);
  EXPECT_EQ(punti_polilinea[12].x, 1500);
  // No far anchor yet: nothing drawn, but the anchors are carried on.
  registro.svuota();
  punti_polilinea[8].x = 10000;
  filo5_x = 1000;
  fili567();
  EXPECT_TRUE(registro.tutte().empty());
  EXPECT_EQ(punti_polilinea[8].x, 10000);
}

// --- Type-1 parts and the portal ------------------------------------------------------------

TEST_F(Catenaria, RegoleDiSaltoDellePartiDelPaloTipo1) {
  metro_disegno = 1200;
  distanza_oggetto = 20;
  posizione_treno = 1180;
  cavalcavia_inizio = 1190;  // the overpass colour darkens with the depth under the deck
  cavalcavia_fine = 1300;
  auto parti = [] {
    palone1_barra_verticale(10, 10, 12, 50);
    palone1_barra_orizzontale(10, 10, 50, 8);
    palone1_linea_inclinata(10, 10, 40, 10);
    palone1_isolatore_alto(100, 100, 20);
    palone1_poligolazione(100, 100, 20, 1);
    palone1_sostegno_segnali(200, 10, 5, 40);
    palone1_palone_lontanoa(0, 0, 10, 1, 10, 0, 1, 30);
    palone1_palone_lontanob(50, 0, 10, 1, 50, 0, 1, 30);
  };
  struct caso {
    const char* nome;
    int32_t tipo, cavalcavia;
    bool bivio;
    size_t struttura, accessori;
  };
  // Full set: 3 mast rectangles, 2 bar rectangles, 2 stay lines, the signal support, the far
  // poles (one call); insulator block + discs, arm, steady arm, arm insulator.
  for (const caso& c : {caso{"tipo 1", 1, 0, false, 9, 5}, caso{"portale", 2, 0, false, 1, 0},
                        caso{"campata di bivio", 1, 0, true, 1, 5}, caso{"sotto un cavalcavia", 1, 1, false, 1, 4}}) {
    SCOPED_TRACE(c.nome);
    tipo_palone = c.tipo;
    cavalcavia_in_disegno = c.cavalcavia;
    bivi[0].posizione = c.bivio ? 1000 : 0;
    bivi[0].estensione = 500;
    registro.svuota();
    parti();
    EXPECT_EQ(conta(parte::struttura), c.struttura);
    EXPECT_EQ(conta(parte::accessori), c.accessori);
  }
  cavalcavia_in_disegno = 0;
  cavalcavia_inizio = cavalcavia_fine = 0;
}

TEST_F(Catenaria, IsolatoreAltoEBraccioSecondoLaScala) {
  tipo_palone = 1;
  struct caso {
    double W;
    size_t rettangoli, righe, punti_braccio;
  };
  for (const caso& c : {caso{6.4, 0, 0, 2}, caso{6.5, 2, 0, 2}, caso{17.9, 2, 0, 6}, caso{18, 1, 6, 6},
                        caso{22.5, 1, 9, 6}, caso{31, 1, 9, 8}, caso{34, 1, 9, 10}}) {
    SCOPED_TRACE(c.W);
    registro.svuota();
    palone1_isolatore_alto(100, 200, c.W);
    size_t rettangoli = 0, righe = 0;
    for (const auto& k : registro.tutte()) {
      rettangoli += k.funzione == std::string("Rectangle");
      if (k.funzione == std::string("PolyPolyline")) righe += k.figure.size();
    }
    EXPECT_EQ(rettangoli, c.rettangoli);
    EXPECT_EQ(righe, c.righe);
    registro.svuota();
    palone1_poligolazione(100, 100, c.W, -1);
    ASSERT_GE(registro.tutte().size(), 1u);
    EXPECT_EQ(registro.tutte()[0].figure[0].size(), c.punti_braccio);
  }
}

class Portale : public Catenaria {
 protected:
  void disegna(int32_t d, double W) {
    proiezione_x = 100;
    proiezione_y = 50;
    proiezione_larghezza = W;
    proiezione_altezza = W;
    proiezione_altezza_ridotta = W / 1.35;
    scostamento_curva_paloni = 0.2;
    distanza_disegno = d;
    distanza_oggetto = d;
    registro.svuota();
    palone2();
  }
  size_t polilinee_di(size_t punti) const {
    size_t n = 0;
    for (const auto& c : registro.tutte())
      n += c.funzione == std::string("Polyline") && c.figure.size() == 1 && c.figure[0].size() == punti;
    return n;
  }
  bool traliccio() const {
    for (const auto& c : registro.tutte())
      if (c.funzione == std::string("PolyPolyline") && c.figure.size() == 6) return true;
    return false;
  }
};

TEST_F(Portale, LivelliDiDettaglioPerDistanza) {
  disegna(249, 10);
  EXPECT_EQ(registro.tutte()[0].figure[0].size(), 13u);
  disegna(250, 10);
  EXPECT_EQ(registro.tutte()[0].figure[0].size(), 4u);
  disegna(199, 10);
  EXPECT_TRUE(traliccio());
  disegna(200, 10);
  EXPECT_FALSE(traliccio());
  // Hangers and foundations up to 399 m, registration up to 299 m.
  disegna(399, 10);
  const size_t vicino = registro.tutte().size();
  disegna(400, 10);
  EXPECT_EQ(vicino - registro.tutte().size(), 3u);  // hangers and two foundation blocks
  EXPECT_EQ(tavola_x, CLng(100 - 0.17 * 10));
  EXPECT_EQ(palo_tavola_x, CLng(100 + 13.02 * 10));
}

TEST_F(Portale, PassateDiIspessimento) {
  for (const auto& [W, passate] : {std::pair{6.0, 0u}, {6.25, 0u}, {7.0, 1u}, {19.0, 2u}}) {
    SCOPED_TRACE(W);
    disegna(250, W);
    EXPECT_EQ(polilinee_di(13), passate);
  }
  // The lattice repeats once W exceeds about 16.63 px.
  disegna(100, 16.6);
  size_t tralicci = 0;
  for (const auto& c : registro.tutte()) tralicci += c.funzione == std::string("PolyPolyline") && c.figure.size() == 6;
  EXPECT_EQ(tralicci, 1u);
  disegna(100, 16.7);
  tralicci = 0;
  for (const auto& c : registro.tutte()) tralicci += c.funzione == std::string("PolyPolyline") && c.figure.size() == 6;
  EXPECT_EQ(tralicci, 2u);
}

TEST_F(Portale, CoordinateEnormiNonRomponoIlDisegno) {
  // Points near or behind the eye project far off the canvas; every conversion saturates.
  for (const double W : {1e9, 1e300, -1e300, std::nan("")}) {
    disegna(5, W);
    palone1_isolatore_alto(0, 0, W);
    palone1_poligolazione(W, W, W, 1);
    // The thickening passes and lattice repetitions stay bounded.
    EXPECT_LT(registro.tutte().size(), 200u) << W;
  }
}

}  // namespace

}  // namespace prova_catenaria
