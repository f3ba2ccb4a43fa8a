#include "scenery/track/bivi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "frame/stato_frame.h"
#include "scenery/track/bivi_m_t_r.h"
#include "scenery/track/paloni.h"
#include "supervision/orchestratore.h"
#include "tests/scenery/track/ambiente_gallerie.h"
#include "tests/support/registro_gdi.h"

namespace prova_track_bivi {

using namespace vardomix;

namespace {

class Bivi : public prova::AmbienteGallerie {
protected:
  void SetUp() override {
    AmbienteGallerie::SetUp();
    for (auto& b : bivi) b = tipo_bivio{};
    correzione_bivio.fill(0);
    bivio_in_disegno = 0;
    colore_massicciata = RGB(120, 110, 100);
    colore_traversine_sfumate = RGB(100, 90, 80);
    colore_rotaie = RGB(90, 70, 55);
  }
  void TearDown() override {
    for (auto& b : bivi) b = tipo_bivio{};
    zone_scambi.fill({});
    AmbienteGallerie::TearDown();
  }
  // A junction object in slot `slot` of section s.
  static void oggetto(int32_t s, int16_t p1, int16_t p2, int16_t p3, int16_t p4, uint8_t byte = 0, int32_t slot = 0) {
    tipo_oggetto& o = segmenti_linea[static_cast<size_t>(s)].oggetti[static_cast<size_t>(slot)];
    o.codice = 95;
    o.parametri = {0, p1, p2, p3, p4};
    o.valore = byte;
  }
  // Heading change (rad) from point e−1 to point e of entry j.
  static double svolta(int32_t j, size_t e) {
    const auto& B = bivi[static_cast<size_t>(j)].punti;
    const double a = std::atan2(B[e].y - B[e - 1].y, B[e].x - B[e - 1].x);
    const double b = std::atan2(B[e - 1].y - B[e - 2].y, B[e - 1].x - B[e - 2].x);
    return std::remainder(a - b, 2 * std::numbers::pi);
  }
  static int32_t occupate() {
    int32_t n = 0;
    for (const auto& b : bivi) n += b.posizione != 0;
    return n;
  }
};

TEST_F(Bivi, CurvaFissaSvoltaFinoA04RadPoiRettilineo) {
  prova::camera_a(2700);
  oggetto(56, 80, 0, 1, 0);  // forward, limit 8 m, fixed curve, class 0.007
  disegna_bivio(56, 0);
  const tipo_bivio& b = bivi[0];
  ASSERT_EQ(b.posizione, 2800);
  EXPECT_EQ(b.direzione, 0);
  EXPECT_EQ(b.distanza_limite, 8);
  EXPECT_DOUBLE_EQ(b.punti[1].x, 2801);
  for (size_t e = 2; e <= 59; ++e) EXPECT_NEAR(svolta(0, e), -0.007, 1e-9) << e;
  for (size_t e : {60u, 61u, 400u, 1400u}) EXPECT_NEAR(svolta(0, e), 0, 1e-9) << e;
  // Every point 1 m from the previous one; the branch bends to the right of +x (y < 0).
  EXPECT_NEAR(std::hypot(b.punti[700].x - b.punti[699].x, b.punti[700].y - b.punti[699].y), 1, 1e-9);
  EXPECT_LT(b.punti[200].y, -5);
  // The extent is the first metre where the branch lies more than 8 m off the line.
  const int32_t e = b.estensione;
  ASSERT_GT(e, 2);
  ASSERT_LT(e, 401);
  EXPECT_GT(std::fabs(b.punti[size_t(e)].y), 8);
  EXPECT_LE(std::fabs(b.punti[size_t(e - 1)].y), 8);
}

TEST_F(Bivi, ProgrammaDiPiegaDelBivioAllIndietro) {
  prova::camera_a(2700);
  oggetto(56, 1 + 60, 1, 0, 0);  // backward, limit 6 m, schedule, lato 1
  disegna_bivio(56, 0);
  ASSERT_EQ(bivi[0].direzione, 1);
  EXPECT_DOUBLE_EQ(bivi[0].punti[1].x, 2799);
  for (size_t e : {2u, 100u, 149u}) EXPECT_NEAR(svolta(0, e), 0, 1e-9) << e;
  for (size_t e : {150u, 300u, 449u}) EXPECT_NEAR(svolta(0, e), -0.004, 1e-9) << e;
  for (size_t e : {450u, 1000u}) EXPECT_NEAR(svolta(0, e), 0, 1e-9) << e;
}

TEST_F(Bivi, SenzaCurvaFissaIlDeviatoSegueLaCurvaDellaLinea) {
  // On a left-hand circle of radius r the branch keeps turning by 1/r a metre, also where the
  // line's heading passes straight down the y axis between the two metres measured
  // (r = 509.1: between metres 2398-2399 and 2399-2400).
  for (const double r : {800.0, 509.1}) {
    SCOPED_TRACE(r);
    prova::linea_circolare(r, 6000);
    for (auto& b : bivi) b = tipo_bivio{};
    prova::camera_a(2300);
    oggetto(48, 80, 0, 0, 0);
    disegna_bivio(48, 0);
    ASSERT_EQ(bivi[0].posizione, 2400);
    for (size_t e : {2u, 100u}) EXPECT_NEAR(svolta(0, e), 1 / r, 1e-6) << e;
  }
}

TEST_F(Bivi, OggettoDiRiferimentoELiberazioneDelPosto) {
  prova::camera_a(2700);
  oggetto(60, 80, 0, 1, 14);  // refers to 60·50 − (14·50 − 500) = 2800
  disegna_bivio(60, 0);
  EXPECT_EQ(occupate(), 0) << "the junction it refers to is not registered yet";
  oggetto(56, 80, 0, 1, 0);
  disegna_bivio(56, 0);
  disegna_bivio(56, 0);  // met again: the same entry
  EXPECT_EQ(occupate(), 1);
  // Freed beyond 400 m behind (400 kept) or 1050 m ahead (1050 kept).
  const struct {
    double P;
    bool tenuto;
  } casi[] = {{3200, true}, {3200.5, false}, {1750, true}, {1749.5, false}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.P);
    bivi[0].posizione = 2800;
    prova::camera_a(c.P);
    disegna_bivio_m_t_r_massicciata();
    EXPECT_EQ(bivi[0].posizione != 0, c.tenuto);
  }
}

TEST_F(Bivi, IlTrenoSulBivioHaUnaZonaDiScambi) {
  prova::camera_a(2700);
  oggetto(56, 80, 0, 1, 0);
  disegna_bivio(56, 0);
  lunghezza_treno = 150;
  posizione_treno = 2850;
  mt_treno_scambi();
  EXPECT_DOUBLE_EQ(zone_scambi[0].inizio, 2800);
  EXPECT_DOUBLE_EQ(zone_scambi[0].fine, 2820);
}

TEST_F(Bivi, IlSestoBivioNonEntraNellaTabella) {
  prova::camera_a(2000);
  for (int32_t k = 0; k < 6; ++k) oggetto(40 + 2 * k, 80, 0, 1, 0);
  for (int32_t k = 0; k < 6; ++k) disegna_bivio(40 + 2 * k, 0);
  EXPECT_EQ(occupate(), 5);
  for (const auto& b : bivi) EXPECT_NE(b.posizione, 50 * 50);
}

TEST_F(Bivi, ControlloLimiti) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double v;
    int32_t atteso;
  } casi[] = {{3000, 0}, {-2000, 0}, {0, 0}, {3000.5, 1}, {-2000.5, 1}, {nan, 1}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.v);
    EXPECT_EQ(controllo_limiti(0, 0, 0, 0, 0, c.v), c.atteso);
    EXPECT_EQ(controllo_limiti(c.v, 0, 0, 0, 0, 0), c.atteso);
  }
}

TEST_F(Bivi, IPaliDiLineaLascianoIlPostoAlPortaleLargo) {
  prova::camera_a(2700);
  oggetto(56, 100, 0, 1, 0, 1);  // 0.003 rad/m: the branch stays within 10 m for about 80 m
  disegna_bivio(56, 0);
  const int32_t e = bivi[0].estensione;
  EXPECT_FALSE(bivio_no_palone(2800, 0)) << "never the junction's own section";
  EXPECT_TRUE(bivio_no_palone(2850, 0));
  EXPECT_EQ(bivio_no_palone(2800 + e - 1, 0), e - 1 > 2);
  EXPECT_FALSE(bivio_no_palone(2800 + e, 0));
  EXPECT_NEAR(e, 82, 2);
  // While the junction draws its own poles the line's test answers no.
  bivio_in_disegno = 1;
  EXPECT_FALSE(bivio_no_paloneb(2850));
}

TEST_F(Bivi, LaMassicciataDeviataSiVedeFinoA900Metri) {
  // A forward branch turning left (lato 1 negates the turn: the heading grows, y > 0).
  oggetto(56, 80, 1, 1, 0);
  for (const double P : {2780.0, 1900.0}) {
    SCOPED_TRACE(P);
    for (auto& b : bivi) b = tipo_bivio{};
    tela.riempi(prova::sfondo);
    prova::camera_a(P);
    disegna_bivio(56, 0);
    ASSERT_EQ(bivi[0].posizione, 2800);
    disegna_bivio_m_t_r_massicciata();
    EXPECT_EQ(!intatta(), P > 2800 - 900);
  }
}

TEST_F(Bivi, PortaleLargoSulleSezioniDiRiferimento) {
  prova::camera_a(2700);
  oggetto(56, 100, 1, 1, 0, 1);
  disegna_bivio(56, 0);
  oggetto(57, 100, 1, 1, 11, 1);  // 2850: inside the close-running stretch
  tipo_palone = 1;
  {
    prova::registro_gdi r;
    punti_polilinea[1] = {-1, -1};
    disegna_bivio(57, 0);
    EXPECT_GE(r.tutte().size(), 6u) << "two masts, arms and the beam";
    EXPECT_NE(punti_polilinea[1].x, -1) << "the wire goes on from the portal";
    EXPECT_EQ(bivio_in_disegno, 0);
  }
  prova::camera_a(2846);  // the section starts 4 m ahead: no portal
  prova::registro_gdi r;
  disegna_bivio(57, 0);
  EXPECT_TRUE(r.tutte().empty());
}

TEST_F(Bivi, PaliDelDeviatoSoloOltreIlTrattoVicino) {
  prova::camera_a(2800);
  oggetto(56, 100, 1, 1, 0, 1);
  disegna_bivio(56, 0);
  auto chiamate = [](int32_t m, int32_t binari) {
    prova::registro_gdi r;
    numero_binari = binari;
    metro_disegno = m;
    distanza_oggetto = m - posizione_treno;
    tipo_palone = 2;
    disegna_bivio_paloni();
    EXPECT_EQ(tipo_palone, 2) << "the caller's pole type comes back";
    EXPECT_EQ(bivio_in_disegno, 0);
    return r.tutte().size();
  };
  EXPECT_EQ(chiamate(2850, 2), 0u) << "within the close-running stretch the wide portal stands";
  const size_t doppio = chiamate(2900, 2), semplice = chiamate(2900, 1);
  EXPECT_GT(semplice, 0u);
  EXPECT_GT(doppio, semplice) << "the outer pole only on double track";
  EXPECT_EQ(chiamate(3500, 2), 0u) << "the branch's poles end 650 m from the junction";
}

TEST_F(Bivi, BivioAllIndietroInGalleriaSenzaPali) {
  prova::camera_a(2500);
  oggetto(56, 101, 1, 1, 0, 1);  // backward: its poles stand before the junction
  disegna_bivio(56, 0);
  auto chiamate = [] {
    prova::registro_gdi r;
    metro_disegno = 2650;
    distanza_oggetto = 150;
    tipo_palone = 1;
    disegna_bivio_paloni();
    return r.tutte().size();
  };
  EXPECT_GT(chiamate(), 0u);
  segmenti_linea[56].galleria = 1;
  EXPECT_EQ(chiamate(), 0u);
  segmenti_linea[56].galleria = 0;
}

}  // namespace

}  // namespace prova_track_bivi
