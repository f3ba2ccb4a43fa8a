/*
 * Checks the tables of bridges and crossings, the rails redrawn under an overpass, and the roads
 * and railways that pass below the line. Objects are written into the line sections, the functions
 * under test turn them into table entries in metres, and the tests read the entries back. Drawing
 * is checked through canvas pixels or recorded GDI calls. The tables and the scan position are
 * globals shared by the tests, so the fixture resets them before each one.
 */
#include "scenery/track/ponti.h"

#include <gtest/gtest.h>

#include "frame/stato_frame.h"
#include "tests/scenery/track/ambiente_gallerie.h"
#include "tests/support/registro_gdi.h"

namespace prova_track_ponti {

using namespace vardomix;

namespace {

class Ponti : public prova::AmbienteGallerie {
protected:
  void SetUp() override {
    AmbienteGallerie::SetUp();
    svuota_tabelle();
    // The sort index and the scan section carry over from call to call, so a test must start them
    // from 0 to get a repeatable scan.
    indice_ordinamento_attraversamenti = 0;
    sezione_scansione = 0;
  }
  void TearDown() override {
    svuota_tabelle();
    AmbienteGallerie::TearDown();
  }
  // Zero marks a free entry: the tests below expect 0 right after the last stored position. All
  // the parallel tables are cleared together because one entry is spread over several of them.
  static void svuota_tabelle() {
    for (auto* a : {&ponti_inizio, &ponti_fine, &inizi_cavalcavia, &fini_cavalcavia, &attraversamenti_posizione,
                    &attraversamenti_larghezza, &attraversamenti_parametro2, &attraversamenti_tipo,
                    &attraversamenti_codice})
      a->fill(0);
  }
  // Overwrites one object slot of section s, which starts at 50 * s metres. Two objects in the
  // same section need different slots, or the second replaces the first.
  static tipo_oggetto& oggetto(int32_t s, uint8_t codice, int16_t p1, int16_t p2, uint8_t byte, int32_t slot = 0) {
    tipo_oggetto& o = segmenti_linea[static_cast<size_t>(s)].oggetti[static_cast<size_t>(slot)];
    o.codice = codice;
    o.parametri = {0, p1, p2, 0, 0};
    o.valore = byte;
    return o;
  }
};

TEST_F(Ponti, EstensioneDelPonte) {
  prova::camera_a(300);
  oggetto(10, 86, 120, 0, 1);
  disegna_ponte_memorizza_dati(10, 0);
  EXPECT_EQ(ponti_inizio[0], 410);
  EXPECT_EQ(ponti_fine[0], 530);
  svuota_tabelle();
  // With the second parameter at 1 the same 120 m bridge takes up 144 m, from 403 to 547, instead
  // of running from 410 to 530.
  oggetto(10, 86, 120, 1, 1);
  disegna_ponte_memorizza_dati(10, 0);
  EXPECT_EQ(ponti_inizio[0], 403);
  EXPECT_EQ(ponti_fine[0], 547);
  svuota_tabelle();
  oggetto(10, 86, 120, 0, 2);
  disegna_ponte_memorizza_dati(10, 0);
  EXPECT_EQ(ponti_inizio[0], 0) << "a parameter byte other than 1 is not a bridge of the table";
}

// The position is the section's metre minus 100 plus the byte: section 10 gives 500 - 100 + 0 =
// 400, and 500 - 100 + 150 = 550. Storing slot 0 a second time must not add a third entry.
TEST_F(Ponti, PosizioneDellAttraversamentoEVoceUnica) {
  prova::camera_a(300);
  oggetto(10, 87, 30, 0, 0, 0);
  oggetto(10, 87, 30, 0, 150, 1);
  disegna_fiume_strada_ferrovia_memorizza_dati(10, 0);
  disegna_fiume_strada_ferrovia_memorizza_dati(10, 1);
  disegna_fiume_strada_ferrovia_memorizza_dati(10, 0);  // met again from the scan
  EXPECT_EQ(attraversamenti_posizione[0], 400);
  EXPECT_EQ(attraversamenti_posizione[1], 550);
  EXPECT_EQ(attraversamenti_posizione[2], 0);
}

TEST_F(Ponti, LaScansioneTrovaGliAttraversamentiDietroEOrdinaDalPiuLontano) {
  // Three crossings behind the train, none of them ever met by the view.
  oggetto(38, 87, 10, 0, 100);   // 1900 m
  oggetto(40, 87, 12, 0, 100);   // 2000 m
  oggetto(41, 87, 14, 0, 100);   // 2050 m
  oggetto(41, 86, 40, 0, 1, 1);  // a bridge in the same section
  prova::camera_a(2100);
  // Each call advances the work only part of the way, so the pass is repeated until the scan has
  // reached the sections behind the train and the entries have been sorted.
  for (int k = 0; k < 40; ++k) ponte_fiume_strada_ferrovia_varie();
  EXPECT_EQ(attraversamenti_posizione[0], 2050);
  EXPECT_EQ(attraversamenti_larghezza[0], 14) << "the entries move whole";
  EXPECT_EQ(attraversamenti_posizione[1], 2000);
  EXPECT_EQ(attraversamenti_posizione[2], 1900);
  EXPECT_EQ(attraversamenti_posizione[3], 0);
  // Section 41 is at 2050 m and the bridge begins 90 m before it, the same offset that puts the
  // bridge of section 10 at 410.
  EXPECT_EQ(ponti_inizio[0], 1960);
  // Never beyond the train: the scan starts again behind it.
  EXPECT_LE(sezione_scansione * 50, 2100);
}

TEST_F(Ponti, RotaieSottoIlCavalcavia) {
  colore_rotaie_parte_superiore_giorno = RGB(200, 200, 200);
  colore_rotaie_parte_superiore_riflesso = RGB(250, 240, 100);
  // The four lines lie 65 points apart in the array. Each gets the same two points, so whichever
  // is drawn crosses the sampled pixel (150, 300).
  for (size_t k = 0; k < 4; ++k) {
    punti_superficie_rotaie[65 * k] = {100, 300};
    punti_superficie_rotaie[65 * k + 1] = {200, 300};
  }
  // This table is shared with other code, so it is saved here and put back at the end. Only EXPECT
  // checks stand in between, so a failed one cannot skip the restore.
  const std::array<int32_t, 14> salvati = vertici_superficie_rotaie;
  vertici_superficie_rotaie.fill(2);
  const struct {
    double P;
    int32_t inizio, fine;
    bool disegnate;
    COLORREF colore;
  } casi[] = {
      {1000, 1100, 1200, false, 0},                                  // ahead: not yet under it
      {1000, 940, 1200, true, RGB(250, 240, 100)},                   // 105 m inside: headlights only
      {1000, 1005, 1200, true, RGB(225, 220, 150)},                  // 40 m inside: half way
      {1000, 900, 1065, true, RGB(225, 220, 150)},                   // 40 m before the far end + 20
  };
  // Depth is measured from 45 m beyond P: with P = 1000, a start at 1005 is 40 m behind that point
  // and one at 940 is 105 m behind. At 40 m the colour is the mean of the two set above, (200 +
  // 250) / 2 = 225 for red.
  for (const auto& c : casi) {
    SCOPED_TRACE(c.inizio);
    svuota_tabelle();
    tela.riempi(prova::sfondo);
    inizi_cavalcavia[0] = c.inizio;
    fini_cavalcavia[0] = c.fine;
    prova::camera_a(c.P);
    cavalcavia_ridisegna_rotaie_sopra();
    EXPECT_EQ(pixel(150, 300) != prova::sfondo, c.disegnate);
    if (c.disegnate) { EXPECT_EQ(pixel(150, 300), c.colore); }
  }
  // Under two overlapping overpasses the deeper one sets the tint.
  svuota_tabelle();
  // The canvas still holds the half-way tint of the last case, so the pixel only matches if the
  // rails are really repainted. The deeper overpass is in the second entry, so taking the first
  // match would fail.
  inizi_cavalcavia = {1005, 940, 0, 0, 0, 0};
  fini_cavalcavia = {1200, 1200, 0, 0, 0, 0};
  cavalcavia_ridisegna_rotaie_sopra();
  EXPECT_EQ(pixel(150, 300), RGB(250, 240, 100));
  vertici_superficie_rotaie = salvati;
}

// Calls made by one piece of road or railway drawn d metres ahead.
class Strade : public Ponti {
protected:
  // The piece always stands at metre 2000 and the camera moves back by d, so d alone decides what
  // is drawn. The result counts GDI calls, not shapes.
  template <class F>
  size_t chiamate(double d, F&& disegna) {
    prova::registro_gdi r;
    prova::camera_a(2000 - d);
    disegna(2000);
    return r.tutte().size();
  }
};

TEST_F(Strade, SegnaleticaSoloDa14A180Metri) {
  const struct {
    double d;
    bool disegnata;
  } casi[] = {{13, false}, {14, true}, {100, true}, {180, true}, {181, false}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.d);
    EXPECT_EQ(chiamate(c.d, [](int32_t n) { strada_riga(n, 2.5, 0); }) > 0, c.disegnata);
    EXPECT_EQ(chiamate(c.d, [](int32_t n) { strada_riga(n, 2.5, 1); }) > 0, c.disegnata);
  }
  // The median stops being drawn at 170 m, 10 m sooner than the lane markings.
  EXPECT_EQ(chiamate(171, [](int32_t n) { strada_spartitraffico(n, 2.5); }), 0u);
  EXPECT_EQ(chiamate(170, [](int32_t n) { strada_spartitraffico(n, 2.5); }), 2u) << "top face and kerb posts";
}

TEST_F(Strade, TratteggioACavallo) {
  prova::registro_gdi r;
  prova::camera_a(1950);
  strada_riga(2000, 2.5, 1);
  // All the dashes go out in one call, so the call count says nothing about their number; the
  // figures inside the call do.
  ASSERT_EQ(r.tutte().size(), 1u);
  const auto& c = r.tutte()[0];
  EXPECT_EQ(c.funzione, "PolyPolygon");
  ASSERT_GT(c.figure.size(), 10u);
  // The dashes reach past both edges of the view, each four corners.
  EXPECT_LE(c.sinistra, 0);
  EXPECT_GE(c.destra, 600);
  for (const auto& f : c.figure) EXPECT_EQ(f.size(), 4u);
}

TEST_F(Strade, FerroviaSottoConTraversineEFilo) {
  // Ballast, sleepers below 70 m, rails; with a catenary its masts and, below 60 m, the wire.
  const struct {
    double d;
    int32_t tipo;
    size_t chiamate;
  } casi[] = {{13, 0, 0},  {13.5, 0, 4}, {65, 0, 3}, {75, 0, 2}, {300, 0, 2}, {301, 0, 0},
              {55, 1, 5},  {65, 1, 4},   {55, 2, 5}, {100, 2, 3}};
  // At 13.5 m the four calls are ballast, sleepers and two for the rails. From 55 m on the rails
  // take one call: type 1 at 55 m gives ballast, sleepers, rails, masts and wire, five in all.
  for (const auto& c : casi) {
    SCOPED_TRACE(testing::Message() << c.d << " tipo " << c.tipo);
    EXPECT_EQ(chiamate(c.d, [&](int32_t n) { strada_ferrovia(n, c.tipo); }), c.chiamate);
  }
}

TEST_F(Strade, LeRotaieVicineSonoPiuSpesse) {
  prova::registro_gdi r;
  prova::camera_a(2000 - 30);
  strada_ferrovia(2000, 0);
  size_t linee = 0;
  for (const auto& c : r.tutte()) linee += c.funzione == "PolyPolyline";
  EXPECT_EQ(linee, 2u);
}

}  // namespace

}  // namespace prova_track_ponti
