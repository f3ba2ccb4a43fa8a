// The E.646's keys and its further-controls panel: momentary buttons held by the mouse, the
// speed-mode key and its clicks, the reverser only with the handle at 0, the panel keys only
// with the panel shown, the panel's hit boxes and the drum's disc pictures.
#include <gtest/gtest.h>

#include "frame/form1.h"
#include "frame/form2.h"
#include "frame/stato_frame.h"
#include "frame/tasti.h"
#include "platform/controlli.h"
#include "sound/buffer_suoni.h"
#include "sound/stato_sound.h"
#include "tests/sound/supporto_suono.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e646/pannello_e646.h"
#include "vehicles/e646/stato_e646.h"
#include "vehicles/e646/suoni_e646.h"
#include "vehicles/e646/tastiera_e646.h"

namespace vardomix::prova_e646_tastiera {
namespace {

enum : int16_t { K_TROMBA = 72, K_PASSO = 38, K_AVANTI = 87, K_BIPOLARE = 66, K_PANNELLO = 77, K_SU = 113 };

void premi(int16_t k) {
  int16_t shift = 0;
  e646_tasto_premuto(k, shift);
}
void rilascia(int16_t k) {
  int16_t shift = 0;
  e646_tasto_rilasciato(k, shift);
}

class TastiE646 : public prova::ProvaSuono {
 protected:
  void SetUp() override {
    ProvaSuono::SetUp();
    azzera_tasti();
    aggiungi_tasto(tasto_tromba, 0, K_TROMBA);
    aggiungi_tasto(tasto_roncola_passo, 0, K_PASSO);
    aggiungi_tasto(tasto_invertitore_avanti, 0, K_AVANTI);
    aggiungi_tasto(tasto_bipolare, 0, K_BIPOLARE);
    aggiungi_tasto(tasto_altri_comandi, 0, K_PANNELLO);
    aggiungi_tasto(tasto_coppia_automatica_piu, 0, K_SU);
    tipo_mezzo = "646";
    Form1.Picture_comandi.Visible(false);
  }
  void TearDown() override {
    Form1.Picture_comandi.Visible(false);
    ProvaSuono::TearDown();
  }
};

TEST_F(TastiE646, TrombaTenutaDalMouseResisteAlRilascioDelTasto) {
  pulsante_tromba = 0;
  premi(K_TROMBA);
  EXPECT_EQ(pulsante_tromba, 1);
  rilascia(K_TROMBA);
  EXPECT_EQ(pulsante_tromba, 0);
  pulsante_tromba = 2;
  premi(K_TROMBA);
  rilascia(K_TROMBA);
  EXPECT_EQ(pulsante_tromba, 2);
}

TEST_F(TastiE646, GliStadiDellaRoncolaGiranoUnoQuattroConIlLoroScatto) {
  // The click each stage loads, against the file loaded on its own.
  auto scatto = [](const char* nome) {
    buffer_suono b;
    carica_suono(b, percorso_programma + "\\646\\suoni\\" + nome);
    return leggi_tutto(b);
  };
  const auto r1 = scatto("646_roncola_r1.wav"), r2 = scatto("646_roncola_r2.wav"), r3 = scatto("646_roncola_r3.wav");
  ASSERT_NE(r1, r2);
  ASSERT_NE(r2, r3);
  regime_roncola = 4;
  tasto_roncola_passo_premuto = 0;
  struct atteso {
    int32_t stadio;
    const std::vector<uint8_t>* suono;
  };
  for (atteso a : {atteso{1, &r1}, atteso{2, &r2}, atteso{3, &r3}, atteso{4, &r2}, atteso{1, &r1}}) {
    premi(K_PASSO);
    EXPECT_EQ(regime_roncola, a.stadio);
    EXPECT_DOUBLE_EQ(tempo_regime_roncola, 3);
    EXPECT_EQ(leggi_tutto(buffer_roncola_r2), *a.suono) << a.stadio;
    // Held, the key does not step again.
    premi(K_PASSO);
    EXPECT_EQ(regime_roncola, a.stadio);
    rilascia(K_PASSO);
  }
  EXPECT_EQ(richiesta_suono_roncola_r2, 1);
  avanza(20);  // the sound tick works at most once every 15 ms
  e646_passo_suoni();
  EXPECT_EQ(richiesta_suono_roncola_r2, 0);
}

TEST_F(TastiE646, InvertitoreSoloConLaRoncolaAZeroEOgniTastoFermaLaRoncola) {
  posizione_invertitore_646 = 0;
  leva_roncola = 0.1;
  premi(K_AVANTI);
  EXPECT_DOUBLE_EQ(posizione_invertitore_646, 0);
  leva_roncola = 0;
  premi(K_AVANTI);
  EXPECT_DOUBLE_EQ(posizione_invertitore_646, 14);
  premi(K_SU);
  EXPECT_EQ(comando_roncola, 2);
  premi(K_TROMBA);  // the handle key is still down, the command stops
  EXPECT_EQ(comando_roncola, 0);
  rilascia(K_TROMBA);
  rilascia(K_SU);
}

TEST_F(TastiE646, PannelloAltriComandiTastiEClic) {
  batterie_inserite = 0;
  premi(K_BIPOLARE);
  EXPECT_EQ(batterie_inserite, 0);  // the panel is hidden
  premi(K_PANNELLO);
  ASSERT_TRUE(e646_altri_comandi_visibili());
  EXPECT_EQ(Form1.Picture_comandi.Left() + Form1.Picture_comandi.Width(), 797);
  premi(K_BIPOLARE);
  EXPECT_EQ(batterie_inserite, 1);

  // Hit boxes: strict edges; no valve under a raised pantograph command.
  posizione_bipolare = {22, 46};
  posizione_cem_eletrovalvalvola_sx = {162, 190};
  posizione_cem_eletrovalvalvola_dx = {232, 190};
  posizione_freno_a_mano = {84, 182};
  e646_clic_altri_comandi(22, 60);  // on the edge
  EXPECT_EQ(batterie_inserite, 1);
  e646_clic_altri_comandi(23, 60);
  EXPECT_EQ(batterie_inserite, 0);
  interruttore_t1 = interruttore_t2 = 0;
  motori_esclusi_scenario = 0;
  e646_clic_altri_comandi(240, 200);
  EXPECT_EQ(elettrovalvola_cem_dx, 1);
  EXPECT_EQ(elettrovalvola_cem_sx, 0);
  interruttore_t2 = 1;
  e646_clic_altri_comandi(170, 200);
  EXPECT_EQ(elettrovalvola_cem_sx + elettrovalvola_cem_dx, 0);
  interruttore_t2 = 0;
  verso_freno_a_mano = 0;
  e646_clic_altri_comandi(120, 190);
  EXPECT_EQ(verso_freno_a_mano, 1);

  // The disc at every position, drawn from its picture, never outside it.
  posizione_cem_disco = {226, 112};
  for (int32_t p = 1; p <= 64; ++p) {
    posizione_cem = p;
    e646_disegna_cem();
  }
  premi(K_PANNELLO);
  EXPECT_FALSE(e646_altri_comandi_visibili());
}

TEST_F(TastiE646, ScattoMancanteOCortoEFiguraDelPannelloMancanteFermanoIlProgramma) {
  cartella_->rimuovi("646/suoni/646_roncola_r1.wav");
  regime_roncola = 4;
  tasto_roncola_passo_premuto = 0;
  premi(K_PASSO);
  ASSERT_EQ(fatali.size(), 1u);
  EXPECT_EQ(fatali[0].substr(0, 4), "  6A");
  rilascia(K_PASSO);
  scrivi("646/suoni/646_roncola_r2.wav", std::string(60, 'x'));
  premi(K_PASSO);
  ASSERT_EQ(fatali.size(), 2u);
  EXPECT_EQ(fatali[1].substr(0, 4), "  6B");
  rilascia(K_PASSO);

  cartella_->rimuovi("646/bmp/646_cem07.bmp");
  premi(K_PANNELLO);
  ASSERT_EQ(fatali.size(), 3u);
  EXPECT_NE(fatali[2].find("646_cem07.bmp"), std::string::npos) << fatali[2];
}

TEST(DiscoCem, QuattroPosizioniPerFiguraELUltimaTornaAllaPrima) {
  for (int32_t p = 1; p <= 61; p += 4) {
    const vista_cem v = e646_vista_cem(p);
    EXPECT_EQ(v.slot, slot_cem_primo + (p - 1) / 4);
    EXPECT_DOUBLE_EQ(v.angolo, 0) << p;
  }
  EXPECT_DOUBLE_EQ(e646_vista_cem(2).angolo, -0.098);
  EXPECT_DOUBLE_EQ(e646_vista_cem(3).angolo, -0.196);
  EXPECT_EQ(e646_vista_cem(4).slot, slot_cem_primo + 1);
  EXPECT_DOUBLE_EQ(e646_vista_cem(4).angolo, 0.098);
  EXPECT_EQ(e646_vista_cem(64).slot, slot_cem_primo);
  EXPECT_DOUBLE_EQ(e646_vista_cem(64).angolo, 0.098);
}

}  // namespace
}  // namespace vardomix::prova_e646_tastiera

namespace vardomix::prova_e646_tastiera {
namespace {

// A disc picture that is not square is turned inside its own pixels: the corners keep their
// colour and the rim reads nothing outside the picture.
TEST(DiscoCem, FiguraNonQuadrataRuotataSenzaUscireDaiSuoiPixel) {
  auto& sprite = Form2.Picture13;
  for (int n : {slot_cem_primo, slot_cem_primo + 1, slot_cem_ruotato})
    if (!sprite.esiste(n)) sprite.Load(n);
  PictureBox& figura = sprite(slot_cem_primo);
  figura.ridimensiona(40, 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) figura.riga(y)[x] = 0xff000000u | static_cast<uint32_t>(x * 6 << 8 | y * 12);
  Form1.Picture_comandi.ridimensiona(300, 260);
  posizione_cem_disco = {226, 112};
  for (int32_t p : {2, 3}) {
    posizione_cem = p;
    e646_disegna_cem();
    const PictureBox& girata = sprite(slot_cem_ruotato);
    ASSERT_EQ(girata.larghezza(), 40);
    ASSERT_EQ(girata.altezza(), 20);
    for (auto [x, y] : {std::pair{0, 0}, {39, 0}, {0, 19}, {39, 19}})
      EXPECT_EQ(girata.riga(y)[x], figura.riga(y)[x]) << p << " " << x << "," << y;
    EXPECT_NEAR(e646.angolo_cem, -0.098 * (p - 1), 1e-12);
  }
}

}  // namespace
}  // namespace vardomix::prova_e646_tastiera
