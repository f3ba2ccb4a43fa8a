/*
 * Checks how queued level-crossing shapes are painted and how the identification plates depend on
 * the distance ahead. Each test prepares global state or the camera, calls one drawing function
 * and reads back the GDI calls that a registro_gdi captured while it was in scope. The queue is a
 * set of global arrays with two counters, and the drawing function must bring both back to zero.
 */
#include "scenery/track/pl_m_t_r.h"

#include <gtest/gtest.h>

#include "frame/stato_frame.h"
#include "scenery/signals/stato_signals.h"
#include "tests/scenery/track/ambiente_gallerie.h"
#include "tests/support/registro_gdi.h"

namespace prova_track_pl_m_t_r {

using namespace vardomix;

namespace {

class PassaggioLivelloTratto : public prova::AmbienteGallerie {
protected:
  // The counters outlive the fixture, so a test that stops early would otherwise leave its shapes
  // to be painted in the next one.
  void TearDown() override {
    numero_poligoni_pl = numero_quadrilateri_pl = 0;
    AmbienteGallerie::TearDown();
  }
  static size_t rettangoli(const prova::registro_gdi& r) {
    size_t n = 0;
    for (const auto& c : r.tutte()) n += c.funzione == "Rectangle";
    return n;
  }
};

TEST_F(PassaggioLivelloTratto, LaCodaSiDipingeDallUltimaERestaVuota) {
  {
    prova::registro_gdi r;
    disegna_pl_mtr();
    EXPECT_TRUE(r.tutte().empty()) << "nothing queued, nothing drawn";
  }
  // Polygon k owns the twelve points from index 12 * k. Its red value 10 + k identifies it
  // afterwards: painting from the last entry puts 12 first and 10 third.
  for (int32_t k = 0; k < 3; ++k) {
    for (int32_t i = 0; i < 12; ++i) poligoni_pl[size_t(12 * k + i)] = {10 * i, 200 + 10 * k + (i % 2)};
    colori_poligoni_pl[size_t(k)] = RGB(10 + k, 0, 0);
  }
  // One entry spans eight points, two figures of four corners, so a single colour yields one
  // PolyPolygon call with two figures.
  for (int32_t i = 0; i < 8; ++i) quadrilateri_pl[size_t(i)] = {20 * (i % 4), 300 + 5 * (i / 4) + i % 2};
  colori_quadrilateri_pl[0] = RGB(0, 99, 0);
  numero_poligoni_pl = 3;
  numero_quadrilateri_pl = 1;
  prova::registro_gdi r;
  disegna_pl_mtr();
  ASSERT_EQ(r.tutte().size(), 4u);
  EXPECT_EQ(r.tutte()[0].pennello, RGB(12, 0, 0));
  EXPECT_EQ(r.tutte()[2].pennello, RGB(10, 0, 0));
  EXPECT_EQ(r.tutte()[0].punti, 12);
  EXPECT_EQ(r.tutte()[3].funzione, "PolyPolygon");
  EXPECT_EQ(r.tutte()[3].figure.size(), 2u);
  EXPECT_EQ(numero_poligoni_pl, 0);
  EXPECT_EQ(numero_quadrilateri_pl, 0);
  r.svuota();
  disegna_pl_mtr();
  EXPECT_TRUE(r.tutte().empty()) << "the next frame repaints nothing";
}

TEST_F(PassaggioLivelloTratto, TargheIdentificative) {
  // Post, plate and two stripes per plate; the right plate only with d = 2 and 10 m ahead.
  const struct {
    double davanti;
    int32_t d;
    size_t rettangoli;
  } casi[] = {{50, 0, 0}, {50, 1, 4}, {50, 2, 8}, {10, 2, 8}, {9, 2, 4}, {4, 1, 4}, {3.5, 2, 0}};
  // The right plate drops out between 10 and 9 m, halving the count from 8 to 4; the left one
  // lasts down to 4 m and is gone at 3.5 m.
  for (const auto& c : casi) {
    SCOPED_TRACE(testing::Message() << c.davanti << " d " << c.d);
    prova::registro_gdi r;
    prova::camera_a(2000 - c.davanti);
    disegna_pl_tabella_identificativa(2000, c.d);
    EXPECT_EQ(rettangoli(r), c.rettangoli);
  }
}

TEST_F(PassaggioLivelloTratto, LaTargaVicinaSiTagliaASinistraESopra) {
  prova::registro_gdi r;
  prova::camera_a(2000 - 5);
  disegna_pl_tabella_identificativa(2000, 1);
  ASSERT_EQ(rettangoli(r), 4u);
  bool tagliata = false;
  for (const auto& c : r.tutte()) {
    EXPECT_GE(c.riquadro.Left, 0);
    EXPECT_GE(c.riquadro.Top, 0);
    tagliata = tagliata || c.riquadro.Left == 0;
  }
  EXPECT_TRUE(tagliata) << "5 m ahead the left plate reaches past the scene's left edge";
}

}  // namespace

}  // namespace prova_track_pl_m_t_r
