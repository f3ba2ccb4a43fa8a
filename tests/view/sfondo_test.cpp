#include "view/sfondo.h"

#include <gtest/gtest.h>

#include <string>

#include "frame/form2.h"
#include "platform/file_vb.h"
#include "platform/numeri.h"
#include "platform/percorsi.h"
#include "tests/support/cartella_prova.h"
#include "tests/view/ambiente_vista.h"
#include "view/cielo.h"

namespace prova_sfondo {

using namespace vardomix;

namespace {

// A panorama whose every pixel tells where it comes from: red and green the column, blue the
// row (kept at 121 or more, so that it is all sky).
void panorama_numerato(PictureBox& p, int larghezza = 3300, int altezza = 240) {
  p.Width(larghezza);
  p.Height(altezza);
  for (int y = 0; y < altezza; ++y)
    for (int x = 0; x < larghezza; ++x) p.riga(y)[x] = pixel_da_colore(RGB(x & 255, x >> 8, 121 + y % 120));
}

int colonna_di(COLORREF c) {
  return rosso_di(c) + 256 * verde_di(c);
}

class Sfondo : public ::testing::Test {
 protected:
  void SetUp() override {
    prova::stato_iniziale();
    prova::linea_retta(20000);
    scenario.sfondi.fill(tipo_sfondo{});
    scenario.testi_vari[0].clear();
    sfondo_corrente = 0;
    nome_percorso = "Prova";
    tela.ridimensiona(600, 378);
    tela.riempi(RGB(1, 2, 3));
    tela_scena = &tela;
  }
  // An entry already loaded, so that the copy is tested without files.
  void gia_caricato(int16_t scostamento) {
    scenario.sfondi[0] = {0, 1, scostamento, 5};
    immagine_sfondo_caricata = 1;
    cielo_sfondo_caricato = 5;
    panorama_numerato(Form2.Picture3(0));
  }
  // The view turned so that the strip starts at column x0 (orientation 0).
  static void guarda_colonna(int x0) { angolo_vista = (1350.0 - x0) / 525.45 + 1.57075; }

  Superficie tela;
};

}  // namespace

TEST_F(Sfondo, ColonnaDelPanoramaPerLaDirezione) {
  gia_caricato(0);
  std::string orientamenti;
  for (int i = 0; i < 300; ++i) orientamenti += "400";
  orientamenti.replace(0, 3, "490");  // entry 0 turned by 90 degrees
  const struct {
    double angolo;
    std::string orientamenti;
    int atteso;
  } casi[] = {
      {1.57075, "", 1350},
      {1.67075, "", 1297},                           // 0.1 rad to the right: 52.5 columns to the left
      {1.57075, orientamenti, 525},                  // +90 degrees: 1350 − 1.570750 × 525.45
      {1.57075, orientamenti.substr(0, 896), 1350},  // a string of 896 characters carries none
      {1.57075 + 3.3, "", CLng(1350 - (3.3 - 6.283) * 525.45)},  // beyond a half turn: wrapped
      {1.57075 - 3.3, "", CLng(1350 - (6.283 - 3.3) * 525.45)},
  };
  for (const auto& c : casi) {
    angolo_vista = c.angolo;
    scenario.testi_vari[0] = c.orientamenti;
    disegna_sfondo();
    EXPECT_EQ(scostamento_sfondo, c.atteso) << c.angolo << " " << c.orientamenti.size();
  }
  scenario.testi_vari[0] = orientamenti;
  EXPECT_EQ(decodifica_orientamento_sfondi(0), 90);
  EXPECT_EQ(decodifica_orientamento_sfondi(1), 0);
}

TEST_F(Sfondo, StrisciaCopiataEGiuntaAllaCucitura) {
  const struct {
    int x0;
    int16_t scostamento;
  } casi[] = {{1350, 0}, {-100, 0}, {2900, 0}, {0, 10}, {2700, -2}, {-300, 0}};
  for (const auto& c : casi) {
    gia_caricato(c.scostamento);
    tela.riempi(RGB(1, 2, 3));
    guarda_colonna(c.x0);
    disegna_sfondo();
    ASSERT_EQ(scostamento_sfondo, c.x0);
    for (int x : {0, 1, 99, 100, 399, 400, 599}) {
      for (int y : {0, 191}) {
        const COLORREF p = GetPixel(&tela, x, y);
        EXPECT_EQ(colonna_di(p), ((c.x0 + x) % 3300 + 3300) % 3300) << c.x0 << " x " << x;
        EXPECT_EQ(blu_di(p), 121 + (46 - c.scostamento + y) % 120) << c.x0 << " y " << y;
      }
    }
    EXPECT_EQ(GetPixel(&tela, 300, 192), RGB(1, 2, 3));  // the track bed's rows are left alone
  }
}

TEST_F(Sfondo, VoceSecondoLaPosizioneInEntrambiISensi) {
  gia_caricato(0);
  scenario.sfondi[1] = {5000, 1, 0, 5};
  scenario.sfondi[2] = {9000, 1, 0, 5};
  const struct {
    double posizione;
    int32_t voce;
  } percorso[] = {{4999, 0}, {5001, 1}, {9500, 2}, {4999, 0}, {12000, 2}, {100, 0}};
  for (const auto& p : percorso) {
    posizione_treno = p.posizione;
    disegna_sfondo();
    EXPECT_EQ(sfondo_corrente, p.voce) << p.posizione;
  }
}

class SfondoFile : public Sfondo {
 protected:
  void SetUp() override {
    Sfondo::SetUp();
    percorso_programma = cartella_base();
    ora_simulata = 12 * 3600.0;
  }
  // A picture of the given size: the upper half sky (blue 200), the lower half land (blue 40).
  void scrivi_immagine(const std::string& relativo, int w, int h) {
    Superficie s(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        s.riga(y)[x] = pixel_da_colore(y < h / 2 ? RGB(90, 140, 200) : RGB(80, 120, 40));
    ASSERT_TRUE(s.salva_bmp(cartella.nativo(relativo)));
  }
  CartellaProva cartella;
};

TEST_F(SfondoFile, ElencoStelleScrittoQuandoMancaERiletto) {
  scrivi_immagine("bmp/sfondo7.bmp", 300, 40);
  cartella.rimuovi("bmp/sfondo7.txt");
  scenario.sfondi[0] = {0, 7, 0, 1};
  EXPECT_EQ(carica_immagini_sfondo(7), 7);
  const auto righe = leggi_righe(cartella.nativo("bmp/sfondo7.txt"));
  ASSERT_TRUE(righe);
  ASSERT_EQ(righe->size(), 3001u);
  EXPECT_EQ(numero_stelle, 3000);
  for (int i = 0; i <= numero_stelle; ++i) {
    const tipo_punto_sfondo& s = stelle_sfondo[static_cast<size_t>(i)];
    ASSERT_LE(s.magnitudine, 9);
    ASSERT_GE(blu_di(GetPixel(&Form2.Picture3(1), s.x, s.y)), 121) << i;  // in the sky
    ASSERT_EQ((*righe)[static_cast<size_t>(i)],
              std::to_string(s.x) + "," + std::to_string(s.y) + "," + std::to_string(s.magnitudine));
  }
  EXPECT_EQ(Form2.Picture3(0).larghezza(), 300);
  EXPECT_EQ(buffer_riga_sfondo.size(), 1201u);
}

TEST_F(SfondoFile, ElencoStelleDiNRigheEFileTroncato) {
  scrivi_immagine("bmp/sfondo8.bmp", 100, 20);
  scenario.sfondi[0] = {0, 8, 0, 1};
  const struct {
    std::string elenco;
    int32_t numero;
    int16_t ultima_x;
  } casi[] = {
      {"1,2,3\r\n4,5,6\r\n7,8,9\r\n", 2, 7},
      {"1,2,3\r\n4,5", 1, 4},  // a line cut short: its star is in the table, the index stops there
      {"1,2,3\r\n", 0, 1},
      {"", -1, 0},  // no star at all
  };
  for (const auto& c : casi) {
    ASSERT_TRUE(cartella.scrivi("bmp/sfondo8.txt", c.elenco));
    carica_immagini_sfondo(8);
    EXPECT_EQ(numero_stelle, c.numero) << c.elenco;
    EXPECT_EQ(stelle_sfondo[static_cast<size_t>(std::max(0, c.numero))].x, c.ultima_x) << c.elenco;
  }
  std::string lungo;
  for (int i = 0; i < 10005; ++i) lungo += "5,6,7\r\n";
  ASSERT_TRUE(cartella.scrivi("bmp/sfondo8.txt", lungo));
  carica_immagini_sfondo(8);
  EXPECT_EQ(numero_stelle, 10001);
  EXPECT_EQ(stelle_sfondo[10000].x, 5);
  EXPECT_EQ(stelle_sfondo[10001].x, 0);  // that entry stays clear
}

TEST_F(SfondoFile, ImmagineMancanteDaCieloSempliceSenzaStelle) {
  cartella.rimuovi("bmp/sfondo9.bmp");
  scenario.sfondi[0] = {0, 9, 0, 1};
  EXPECT_EQ(carica_immagini_sfondo(9), 9);
  EXPECT_EQ(Form2.Picture3(0).larghezza(), 3300);
  EXPECT_EQ(numero_stelle, -1);
  EXPECT_FALSE(esiste_file(cartella.nativo("bmp/sfondo9.txt")));
  // A route picture whose route name could leave the folder is not looked for.
  nome_percorso = "..";
  EXPECT_EQ(carica_immagini_sfondo(101), 101);
  EXPECT_EQ(numero_stelle, -1);
}

TEST_F(SfondoFile, NumeroZeroCaricaLImmagine1EVieneScrittoNelloScenario) {
  scrivi_immagine("bmp/sfondo1.bmp", 3300, 240);
  ASSERT_TRUE(cartella.scrivi("bmp/sfondo1.txt", "10,10,9\r\n"));
  scenario.sfondi[0] = {0, 0, 0, 1};
  immagine_sfondo_caricata = 0;
  disegna_sfondo();
  EXPECT_EQ(scenario.sfondi[0].immagine, 1);
  EXPECT_EQ(immagine_sfondo_caricata, 1);
  EXPECT_EQ(numero_stelle, 0);
  // The same picture with the same marker is not loaded again: the relit copy stays.
  Form2.Picture3(0).riga(0)[0] = pixel_da_colore(RGB(7, 7, 7));
  disegna_sfondo();
  EXPECT_EQ(GetPixel(&Form2.Picture3(0), 0, 0), RGB(7, 7, 7));
  // A new marker reloads it.
  scenario.sfondi[0].cielo = 2;
  disegna_sfondo();
  EXPECT_EQ(GetPixel(&Form2.Picture3(0), 0, 0), RGB(90, 140, 200));
}

}  // namespace prova_sfondo
