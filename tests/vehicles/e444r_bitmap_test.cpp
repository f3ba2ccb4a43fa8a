// The desk bitmaps and sprite slots: the sizes the slots take, the off looks cut from the
// clean desk with their sprite's size, the lever travels, the steady or flashing code-75 lamp,
// the desk laid over the view through its mask, and the bitmaps that must stop the program.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/finestra_principale.h"
#include "frame/form1.h"
#include "frame/messaggi.h"
#include "frame/stato_frame.h"
#include "platform/finestre_messaggio.h"
#include "platform/gdi.h"
#include "scenario/stato_scenario.h"
#include "tests/support/cartella_prova.h"
#include "vehicles/e444r/bitmap_e444r.h"
#include "vehicles/e444r/cabina_e444r.h"
#include "vehicles/e444r/ridisegno_e444r.h"
#include "vehicles/e444r/stato_e444r.h"

namespace vardomix::prova_e444r_bitmap {
namespace {

class BitmapBanco : public ::testing::Test {
 protected:
  void SetUp() override {
    imposta_risposta_finestre([](const std::string&, int stile, const std::string&) { return risposta_predefinita(stile); });
    collega_form1();
    sistema_finestre();
    cartella = std::make_unique<CartellaProva>();
    percorso_programma = cartella->percorso();
    altezza_scena = 242;
    scostamento_vista = 0;
    layout_banco_completo = -1;
    scenario.condizioni_iniziali.spia_75_lampeggiante = 0;
    e444r_carica_cabina(percorso_programma + "\\444r\\cabina_444r.txt");
    gancio_errore_fatale = [this](const std::string& t) { fatali.push_back(t); };
  }
  void TearDown() override {
    gancio_errore_fatale = nullptr;
    imposta_risposta_finestre(nullptr);
  }
  static PictureBox& slot(int n) { return Form2.Picture13(n); }
  // The slot's pixels are the desk's from (x, y).
  static bool come_il_banco(int n, int32_t x, int32_t y) {
    PictureBox& s = slot(n);
    for (int j = 0; j < s.altezza(); ++j)
      for (int i = 0; i < s.larghezza(); ++i)
        if (GetPixel(&s, i, j) != GetPixel(&Form1, x + i, y + j)) return false;
    return true;
  }

  std::unique_ptr<CartellaProva> cartella;
  std::vector<std::string> fatali;
};

TEST_F(BitmapBanco, MisureDegliSlot) {
  e444r_carica_bitmap();
  ASSERT_TRUE(fatali.empty()) << fatali[0];
  struct misura {
    int slot, larghezza, altezza;
  };
  const misura attese[] = {{9, 600, 242}, {8, 600, 242}, {0, 102, 102}, {1, 66, 66},   {2, 70, 136},
                           {4, 60, 86},   {3, 52, 52},   {53, 52, 52},  {5, 52, 52},   {6, 52, 52},
                           {7, 52, 52},   {12, 52, 52},  {33, 52, 52},  {34, 52, 52},  {158, 52, 52},
                           {159, 52, 52}, {157, 52, 52}, {50, 187, 14}, {148, 90, 20}};
  for (const misura& m : attese) {
    EXPECT_EQ(slot(m.slot).larghezza(), m.larghezza) << "slot " << m.slot;
    EXPECT_EQ(slot(m.slot).altezza(), m.altezza) << "slot " << m.slot;
  }
  // The dial patches are the desk around their pivots, the overlay the desk from the view's
  // column.
  EXPECT_TRUE(come_il_banco(0, posizione_tachimetro.x - 51, posizione_tachimetro.y - 51));
  EXPECT_TRUE(come_il_banco(2, posizione_freno_continuo.x, posizione_freno_continuo.y - 68));
  EXPECT_TRUE(come_il_banco(9, posizione_finestra_esterna, 0));
  EXPECT_EQ(Form1.Picture2.Left(), posizione_finestra_esterna);
  EXPECT_EQ(Form1.Picture2.Top(), 0);
}

TEST_F(BitmapBanco, ElementiADueStatiELeve) {
  Form1.Picture_comandi.Visible(true);
  e444r_carica_bitmap();
  ASSERT_TRUE(fatali.empty());
  EXPECT_FALSE(Form1.Picture_comandi.Visible());
  struct coppia {
    int sprite, patch;
    int32_t x, y;
  };
  const coppia coppie[] = {
      {11, 10, posizione_interruttore_t1.x, posizione_interruttore_t1.y},
      {13, 14, posizione_rec_comando.x, posizione_rec_comando.y},
      {43, 44, posizione_interruttore_fari_alti.x, posizione_interruttore_fari_alti.y},
      {149, 150, posizione_interruttore_cc.x, posizione_interruttore_cc.y},
      {83, 82, posizioni_x_spie_pmf[3], posizioni_y_spie_pmf[3]},
      {104, 105, posizione_rs_chiave.x, posizione_rs_chiave.y},
      {119, 120, posizione_rs_spia_180.x, posizione_rs_spia_180.y},  // steady 75: the 180's look
      {155, 156, posizione_rs_spia_sv.x, posizione_rs_spia_sv.y},
      {60, 70, posizioni_x_antislittante_intervento[0], posizioni_y_antislittante_intervento[0]},
      {64, 74, posizioni_x_antislittante[4], posizioni_y_antislittante[4]},
      {65, 75, posizioni_x_antislittante_intervento[1], posizioni_y_antislittante_intervento[1]},
  };
  for (const coppia& c : coppie) {
    EXPECT_EQ(slot(c.patch).larghezza(), slot(c.sprite).larghezza()) << c.patch;
    EXPECT_EQ(slot(c.patch).altezza(), slot(c.sprite).altezza()) << c.patch;
    EXPECT_TRUE(come_il_banco(c.patch, c.x, c.y)) << c.patch;
  }
  struct leva {
    int guida, manopola;
    const double& corsa;
  };
  const leva leve[] = {{23, 25, corsa_leva_comando_manuale}, {26, 28, corsa_leva_combinazione},
                       {29, 31, corsa_leva_regolazione},     {79, 81, corsa_leva_indebolimento_campi},
                       {133, 135, corsa_leva_invertitore}};
  for (const leva& l : leve) {
    EXPECT_EQ(l.corsa, slot(l.guida).altezza() - slot(l.manopola).altezza()) << l.guida;
    EXPECT_GE(l.corsa, 1) << l.guida;
  }
  for (int d = 0; d <= 9; ++d) EXPECT_LE(slot(90 + d).altezza(), 14);
}

TEST_F(BitmapBanco, SettantacinqueLampeggianteEBancoFisico) {
  e444r_carica_bitmap();
  const COLORREF fissa = GetPixel(&slot(119), slot(119).larghezza() / 2, 1);
  scenario.condizioni_iniziali.spia_75_lampeggiante = 1;
  e444r_carica_bitmap();
  ASSERT_TRUE(fatali.empty());
  EXPECT_TRUE(come_il_banco(120, posizione_rs_spia_75.x, posizione_rs_spia_75.y));
  EXPECT_NE(GetPixel(&slot(119), slot(119).larghezza() / 2, 1), fissa);  // the dashed ring

  // The layout for the physical desk loads the other desk picture.
  layout_banco_completo = 0;
  cartella->rimuovi("444r/bmp/444r_cabina.bmp");
  e444r_carica_bitmap();
  EXPECT_TRUE(fatali.empty());
}

TEST_F(BitmapBanco, LaCabinaSiPosaSullaVistaAttraversoLaMaschera) {
  // A desk with two pixels of the window opening changed: one still near-white, one not.
  Superficie banco;
  ASSERT_TRUE(banco.carica_bmp(cartella->nativo("444r/bmp/444r_cabina.bmp")));
  const int x = posizione_finestra_esterna + 300;
  SetPixel(&banco, x, 100, RGB(248, 248, 248));
  SetPixel(&banco, x + 1, 100, RGB(247, 255, 255));
  ASSERT_TRUE(banco.salva_bmp(cartella->nativo("444r/bmp/444r_cabina.bmp")));
  e444r_carica_bitmap();
  ASSERT_TRUE(fatali.empty());

  // The mask keeps the near-white pixels as they are and is black elsewhere.
  PictureBox& maschera = slot(8);
  EXPECT_EQ(GetPixel(&maschera, 300, 100), RGB(248, 248, 248));
  EXPECT_EQ(GetPixel(&maschera, 301, 100), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(&maschera, 300, 50), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(&maschera, 300, 241), RGB(0, 0, 0));  // the dashboard's edge is opaque

  // Over a scene of one colour: the opening shows the scene, the frame shows the desk.
  Form1.Picture2.Height(242);
  Form1.Picture2.riempi(RGB(10, 120, 200));
  e444r_sovrapponi_cabina();
  EXPECT_EQ(GetPixel(&Form1.Picture2, 300, 50), RGB(10, 120, 200));
  EXPECT_EQ(GetPixel(&Form1.Picture2, 301, 100), RGB(247, 255, 255));
  EXPECT_EQ(GetPixel(&Form1.Picture2, 300, 241), GetPixel(&Form1, x, 241));
  EXPECT_EQ(GetPixel(&Form1.Picture2, 0, 0), GetPixel(&Form1, posizione_finestra_esterna, 0));
}

TEST_F(BitmapBanco, BitmapMancantiIllegibiliODiMisuraSbagliata) {
  const std::string cartella_bmp = percorso_programma + "\\444r\\bmp\\";
  // Each case damages one file, loads, and puts the file back.
  auto caso = [this](const std::string& file, auto guasta) {
    const std::string relativo = "444r/bmp/" + file;
    const auto originale = cartella->leggi(relativo);
    ASSERT_TRUE(originale.has_value());
    guasta(relativo);
    e444r_carica_bitmap();
    ASSERT_TRUE(cartella->scrivi(relativo, *originale));
  };
  // A knob taller than its track.
  caso("444r_lpot_manopola.bmp", [this](const std::string& relativo) {
    Superficie guida;
    ASSERT_TRUE(guida.carica_bmp(cartella->nativo("444r/bmp/444r_lpot.bmp")));
    guida.ridimensiona(guida.larghezza(), guida.altezza() + 1);
    ASSERT_TRUE(guida.salva_bmp(cartella->nativo(relativo)));
  });
  // A sprite that is no bitmap, and a missing one.
  caso("444r_rec.bmp", [this](const std::string& relativo) { ASSERT_TRUE(cartella->scrivi(relativo, "BM non proprio")); });
  caso("444r_rs_spia_sv.bmp", [this](const std::string& relativo) { cartella->rimuovi(relativo); });
  // A desk smaller than the view's opening, and a display digit taller than the display.
  caso("444r_cabina.bmp", [this](const std::string& relativo) {
    ASSERT_TRUE(Superficie(300, 200, RGB(255, 255, 255)).salva_bmp(cartella->nativo(relativo)));
  });
  caso("444r_cifra_7.bmp", [this](const std::string& relativo) {
    ASSERT_TRUE(Superficie(10, 15, RGB(0, 0, 0)).salva_bmp(cartella->nativo(relativo)));
  });
  ASSERT_EQ(fatali.size(), 5u);
  EXPECT_EQ(fatali[0], "  481\r\nmanopola pi\xF9 grande della sua guida: " + cartella_bmp + "444r_lpot_manopola.bmp");
  EXPECT_EQ(fatali[1], "  481\r\nimmagine non valida: " + cartella_bmp + "444r_rec.bmp");
  EXPECT_EQ(fatali[2], "  53\r\nnon trovato il file " + cartella_bmp + "444r_rs_spia_sv.bmp");
  EXPECT_EQ(fatali[3], "  481\r\nbanco pi\xF9 piccolo dell'apertura della vista: " + cartella_bmp + "444r_cabina.bmp");
  EXPECT_EQ(fatali[4], "  481\r\ncarattere pi\xF9 alto del display: " + cartella_bmp + "444r_cifra_7.bmp");
  // With the files whole again the desk loads.
  e444r_carica_bitmap();
  EXPECT_EQ(fatali.size(), 5u);
}

TEST_F(BitmapBanco, ManopolaAltaQuantoLaSuaGuidaHaCorsaZero) {
  const std::string relativo = "444r/bmp/444r_lcomb_manopola.bmp";
  Superficie guida;
  ASSERT_TRUE(guida.carica_bmp(cartella->nativo("444r/bmp/444r_lcomb.bmp")));
  ASSERT_TRUE(guida.salva_bmp(cartella->nativo(relativo)));
  e444r_carica_bitmap();
  EXPECT_TRUE(fatali.empty()) << fatali.front();
  EXPECT_EQ(corsa_leva_combinazione, 0);
  EXPECT_EQ(slot(28).altezza(), slot(26).altezza());
}

}  // namespace
}  // namespace vardomix::prova_e444r_bitmap
