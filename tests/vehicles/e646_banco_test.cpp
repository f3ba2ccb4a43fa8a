// The E.646 desk: its layout and colour files, the sprite slots and patches cut at every run
// start, the needles' angles and the blink of the grouping and field-weakening lamps.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/finestra_principale.h"
#include "frame/form1.h"
#include "frame/form2.h"
#include "frame/messaggi.h"
#include "frame/stato_frame.h"
#include "platform/finestre_messaggio.h"
#include "platform/gdi.h"
#include "scenario/stato_scenario.h"
#include "tests/support/cartella_prova.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e646/banco_e646.h"
#include "vehicles/e646/stato_e646.h"
#include "vehicles/e646/tastiera_e646.h"

namespace vardomix::prova_e646_banco {
namespace {

class BancoE646 : public ::testing::Test {
 protected:
  void SetUp() override {
    imposta_risposta_finestre([](const std::string&, int stile, const std::string&) { return risposta_predefinita(stile); });
    collega_form1();
    sistema_finestre();
    cartella = std::make_unique<CartellaProva>();
    percorso_programma = cartella->percorso();
    altezza_scena = 297;
    scostamento_vista = 0;
    scenario.condizioni_iniziali.spia_75_lampeggiante = 0;
    gancio_errore_fatale = [this](const std::string& t) { fatali.push_back(t); };
  }
  void TearDown() override {
    gancio_errore_fatale = nullptr;
    imposta_risposta_finestre(nullptr);
  }
  void carica_cabina(const std::string& testo) {
    ASSERT_TRUE(cartella->scrivi("646/prova.txt", testo));
    e646_carica_cabina(percorso_programma + "\\646\\prova.txt");
  }
  static PictureBox& slot(int n) { return Form2.Picture13(n); }
  static bool uguali(PictureBox& a, PictureBox& b) {
    if (a.larghezza() != b.larghezza() || a.altezza() != b.altezza()) return false;
    for (int j = 0; j < a.altezza(); ++j)
      for (int i = 0; i < a.larghezza(); ++i)
        if (GetPixel(&a, i, j) != GetPixel(&b, i, j)) return false;
    return true;
  }
  static bool come_il_banco(int n, const POINTAPI& p) {
    PictureBox& s = slot(n);
    for (int j = 0; j < s.altezza(); ++j)
      for (int i = 0; i < s.larghezza(); ++i)
        if (GetPixel(&s, i, j) != GetPixel(&Form1, p.x + i, p.y + j)) return false;
    return true;
  }

  std::unique_ptr<CartellaProva> cartella;
  std::vector<std::string> fatali;
};

// --- files -----------------------------------------------------------------------------------

TEST_F(BancoE646, ColoriSoloGliOttoBitBassiEChiaviEsatte) {
  colore_tachimetro_lancetta = {};
  colore_orologio_cifre = {};
  ASSERT_TRUE(cartella->scrivi("646/colori_646.txt",
                               "tachimetro lancetta, 256, 300, -1\r\nTachimetro lancetta, 1, 2, 3\r\n"
                               "orologio cifre extra, 9, 9, 9\r\n"));
  EXPECT_EQ(e646_carica_colori(), 0);
  EXPECT_EQ(colore_tachimetro_lancetta.rgb, 0 + 256 * 44 + 65536 * 255);
  EXPECT_EQ(colore_orologio_cifre.rgb, 0);
}

TEST_F(BancoE646, ColoriTroncatiOMancanti) {
  // Cut after green: status 1 (the run procedure then ends the program); the records before
  // the cut stand.
  ASSERT_TRUE(cartella->scrivi("646/colori_646.txt", "orologio cifre, 255, 160, 0\r\ntachimetro lancetta, 1, 2"));
  EXPECT_EQ(e646_carica_colori(), 1);
  EXPECT_EQ(colore_orologio_cifre.rgb, 255 + 256 * 160);
  // An empty file changes nothing.
  ASSERT_TRUE(cartella->scrivi("646/colori_646.txt", ""));
  EXPECT_EQ(e646_carica_colori(), 0);
  // No file: one fatal message naming the file.
  cartella->rimuovi("646/colori_646.txt");
  EXPECT_EQ(e646_carica_colori(), 0);
  ASSERT_EQ(fatali.size(), 1u);
  EXPECT_EQ(fatali[0].rfind("  1526\r\n", 0), 0u);
  EXPECT_NE(fatali[0].find("colori_646.txt"), std::string::npos);
}

TEST_F(BancoE646, CabinaChiaviContenuteEregoleSpeciali) {
  posizione_spia_serie = posizione_spia_serie_parallelo = posizione_altri_comandi = posizione_bipolare = {};
  posizione_tachimetro = posizione_indebolimenti_campo_1 = posizione_leva_indebolimento_campi = {};
  posizione_finestra_esterna = 77;
  carica_cabina(
      "spia serie parallelo, 10, 11\r\n"
      "altri comandi bipolare, 20, 21\r\n"
      "Il TACHIMETRO grande, 30, 31\r\n"
      "indebolimenti campo 1, 40, 41\r\n"
      "pomello indebolimenti campi, 50, 51\r\n"
      "tachimetro, 32, 33\r\n"
      "rs spia 75, 60");  // cut after x: dropped
  EXPECT_TRUE(fatali.empty());
  EXPECT_EQ(posizione_spia_serie_parallelo.x, 10);
  EXPECT_EQ(posizione_spia_serie.x, 0);
  EXPECT_EQ(posizione_bipolare.x, 20);
  EXPECT_EQ(posizione_altri_comandi.x, 0);
  EXPECT_EQ(posizione_tachimetro.x, 32);  // the later record wins
  EXPECT_EQ(posizione_tachimetro.y, 33);
  EXPECT_EQ(posizione_indebolimenti_campo_1.x, 40);
  EXPECT_EQ(posizione_leva_indebolimento_campi.x, 50);
  EXPECT_EQ(posizione_finestra_esterna, 77);  // no record: unchanged
  carica_cabina("altri comandi, 5, 6\r\n");
  EXPECT_EQ(posizione_altri_comandi.x, 5);
}

TEST_F(BancoE646, CabinaMancanteFatale) {
  e646_carica_cabina(percorso_programma + "\\646\\nessuna.txt");
  ASSERT_EQ(fatali.size(), 1u);
  EXPECT_EQ(fatali[0].rfind("  20B\r\n", 0), 0u);
}

// --- bitmaps ---------------------------------------------------------------------------------

TEST_F(BancoE646, SlotDopoIlCaricamento) {
  e646_carica_cabina(percorso_programma + "\\646\\cabina_646.txt");
  e646_carica_bitmap();
  ASSERT_TRUE(fatali.empty()) << fatali[0];
  struct misura {
    int slot, larghezza, altezza;
  };
  const misura attese[] = {{0, 126, 126}, {2, 70, 136}, {4, 60, 86},  {1, 70, 33},   {3, 70, 33},
                           {5, 70, 33},   {6, 70, 33},  {7, 70, 33},  {9, 600, 297}, {8, 600, 297},
                           {127, 156, 210}, {148, 90, 20}};
  for (const misura& m : attese) {
    EXPECT_EQ(slot(m.slot).larghezza(), m.larghezza) << "slot " << m.slot;
    EXPECT_EQ(slot(m.slot).altezza(), m.altezza) << "slot " << m.slot;
  }
  // The REC patch takes the off sprite's size; the button row's off look is cut at CC.
  EXPECT_EQ(slot(14).larghezza(), slot(13).larghezza());
  EXPECT_TRUE(come_il_banco(10, posizione_interruttore_cc));
  EXPECT_TRUE(come_il_banco(30, {posizioni_x_antislittante[1], posizioni_y_antislittante[1]}));
  // Every patch of the desk is cut where its element is drawn unlit, so the off looks of
  // neighbouring buttons of the row are the same picture.
  EXPECT_TRUE(come_il_banco(10, posizione_pulsante_s));
  // Steady 75: the 75 lamp shows the 180's unlit look, on the desk and in the overlay.
  EXPECT_TRUE(come_il_banco(120, posizione_rs_spia_75));
  EXPECT_TRUE(come_il_banco(124, posizione_rs_spia_180));
  EXPECT_TRUE(uguali(slot(120), slot(124)));
  EXPECT_EQ(GetPixel(&slot(9), posizione_rs_spia_75.x - posizione_finestra_esterna + 5, posizione_rs_spia_75.y + 5),
            GetPixel(&Form1, posizione_rs_spia_75.x + 5, posizione_rs_spia_75.y + 5));
}

TEST_F(BancoE646, BitmapMancanteFatale) {
  e646_carica_cabina(percorso_programma + "\\646\\cabina_646.txt");
  cartella->rimuovi("646/bmp/646_as3.bmp");
  e646_carica_bitmap();
  ASSERT_EQ(fatali.size(), 1u);
  EXPECT_NE(fatali[0].find("646_as3.bmp"), std::string::npos);
}

// --- needles, lamps --------------------------------------------------------------------------

TEST(LancetteE646, AngoliDiRiferimento) {
  EXPECT_NEAR(e646_angolo_manometro(0), 2.11, 1e-9);
  EXPECT_NEAR(e646_angolo_manometro(10), 7.30, 1e-9);
  EXPECT_NEAR(e646_angolo_voltmetro_linea(-1000), 3.82994293, 1e-9);  // stop at −150 V
  EXPECT_NEAR(e646_angolo_voltmetro_linea(-150), 3.82994293, 1e-4);
  EXPECT_NEAR(e646_angolo_voltmetro_linea(5138), 5.5946215044, 1e-4);
  EXPECT_NEAR(e646_angolo_voltmetro_linea(9000), 5.5946215044, 1e-9);
  EXPECT_NEAR(e646_angolo_freno_moderabile(1.08), -0.785, 1e-3);
  EXPECT_NEAR(e646_angolo_freno_moderabile(0), 0.785, 1e-9);
  EXPECT_NEAR(e646_angolo_roncola(0), 1.064, 1e-9);
  EXPECT_NEAR(e646_angolo_roncola(1), -1.926, 1e-9);
  EXPECT_EQ(e646_testo_stadio_roncola(4), " 4");
}

TEST(SpieE646, LampeggioFuoriDalleTaccheDiMarcia) {
  ir_chiuso = 1;
  trazione_esclusa = 0;
  indebolimento_campo = indebolimento_campo_disegnato = 0;
  leva_roncola = leva_roncola_disegnata = 0.3;
  passo_tempo = 0.1;
  auto fase_dopo = [](int32_t t, double secondi) {
    tacca = t;
    int32_t ultima = -1;
    for (int i = 0; i < int(secondi / 0.1 + 0.5); ++i) {
      spia_serie = 1;
      e646_lampeggi_spie();
      ultima = spia_serie;
    }
    return ultima;
  };
  tacca = 0;
  e646_lampeggi_spie();  // the cycle restarts at notch 0
  EXPECT_EQ(fase_dopo(5, 0.9), 1);
  EXPECT_EQ(fase_dopo(5, 0.3), 0);   // past 1 s: dark
  EXPECT_EQ(fase_dopo(5, 1.0), 1);   // past 2 s: lit again
  EXPECT_EQ(fase_dopo(32, 3.0), 1);  // on a running notch: steady
  tacca = 0;
  e646_lampeggi_spie();
  EXPECT_EQ(spie_indebolimento_accese, 0);
}

TEST(SpieE646, Lampeggio75) {
  scenario.condizioni_iniziali.spia_75_lampeggiante = 1;
  EXPECT_TRUE(e646_fase_75_accesa(1400.0));   // tenth 0 of the cycle
  EXPECT_TRUE(e646_fase_75_accesa(1400.75));  // tenth 7
  EXPECT_FALSE(e646_fase_75_accesa(1400.85)); // tenth 8
  EXPECT_FALSE(e646_fase_75_accesa(1401.35)); // tenth 13
  scenario.condizioni_iniziali.spia_75_lampeggiante = 0;
  EXPECT_TRUE(e646_fase_75_accesa(1400.85));  // steady
}

// --- mouse ----------------------------------------------------------------------------------

TEST(MouseE646, BordiApertiESuperoRossoSopraLaChiave) {
  pressione_su_pannello = 0;
  posizione_altri_comandi = {700, 0};
  posizione_interruttore_cc = {100, 400};
  interruttore_cc = 0;
  e646_mouse_premuto(1, 0, 100, 410);  // on the left edge
  e646_mouse_premuto(1, 0, 110, 400);  // on the top edge
  EXPECT_EQ(interruttore_cc, 0);
  e646_mouse_premuto(1, 0, 101, 401);
  EXPECT_EQ(interruttore_cc, 1);
  e646_mouse_rilasciato(1, 0, 0, 0);

  // The red-passing lamp lies inside the key's box.
  posizione_rs_chiave = {300, 300};
  posizione_rs_spia_supero_rosso = {305, 305};
  int32_t& rs = scenario.condizioni_iniziali.stato_rs;
  rs = 1;
  e646_mouse_premuto(1, 0, 307, 307);
  EXPECT_EQ(rs, 2);  // the lamp acts, the key is left alone
  e646_mouse_premuto(1, 0, 320, 320);
  EXPECT_EQ(rs, 1);  // the key brings it back
  e646_mouse_premuto(1, 0, 320, 320);
  EXPECT_EQ(rs, 0);
}

}  // namespace
}  // namespace vardomix::prova_e646_banco
