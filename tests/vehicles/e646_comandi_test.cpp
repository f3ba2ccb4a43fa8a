// The E.646 desk shows its controls as they stand: the master controller's grip turns with the
// handle's latch and its combination button goes in with the handle's push, whatever command
// is held; the further-controls panel warns that the high-voltage compartment is locked while
// a pantograph switch is on; the first-raising compressor switch clicks once for each change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "frame/finestra_principale.h"
#include "frame/form1.h"
#include "platform/finestre_messaggio.h"
#include "frame/stato_frame.h"
#include "platform/gdi.h"
#include "sound/buffer_suoni.h"
#include "sound/stato_sound.h"
#include "tests/sound/supporto_suono.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e646/banco_e646.h"
#include "vehicles/e646/leve_e646.h"
#include "vehicles/e646/pannello_e646.h"
#include "vehicles/e646/stato_e646.h"
#include "vehicles/e646/suoni_e646.h"

namespace vardomix::prova_e646_comandi {
namespace {

using namespace prova;

constexpr COLORREF fondo = RGB(12, 34, 56);
constexpr COLORREF maniglia = RGB(250, 0, 250);
constexpr COLORREF pulsante = RGB(0, 250, 0);

struct punto {
  double x, y;
};

// The grip as the handle's geometry draws it at handle position `leva` with the grip turned
// by `giro`: its centre M on the arm, then its seven corners.
std::vector<punto> maniglia_attesa(double leva, double giro) {
  const POINTAPI& p = posizione_roncola_perno;
  const double b = e646_angolo_roncola(leva);
  const double mx = p.x - 81 * std::cos(b + 0.12), my = p.y - 81 * std::sin(b + 0.12);
  const double g = b + giro;
  std::vector<punto> v = {{mx + 3 * std::cos(g - 0.7), my + 3 * std::sin(g - 0.7)}};
  for (auto [r, d] : {std::pair{3.0, 1.5}, {3.0, 0.7}, {6.0, -1.21}, {21.0, -0.48}, {26.0, -0.9}, {17.0, -1.81}})
    v.push_back({mx - r * std::cos(g + d), my - r * std::sin(g + d)});
  return v;
}

punto baricentro(const std::vector<punto>& v) {
  double a = 0, cx = 0, cy = 0;
  for (size_t i = 0; i < v.size(); ++i) {
    const punto& p = v[i];
    const punto& q = v[(i + 1) % v.size()];
    const double c = p.x * q.y - q.x * p.y;
    a += c;
    cx += (p.x + q.x) * c;
    cy += (p.y + q.y) * c;
  }
  return {cx / (3 * a), cy / (3 * a)};
}

// What the window shows of the handle: the centre of the grip's pixels and how far from the
// pivot the combination button reaches.
struct roncola_vista {
  punto maniglia;
  double pulsante;
};
roncola_vista guarda_roncola() {
  const POINTAPI& p = posizione_roncola_perno;
  double n = 0, sx = 0, sy = 0, lontano = 0;
  for (int y = p.y - 120; y <= p.y + 120; ++y)
    for (int x = p.x - 120; x <= p.x + 120; ++x) {
      const COLORREF c = GetPixel(&Form1, x, y);
      if (c == maniglia) {
        ++n;
        sx += x;
        sy += y;
      }
      if (c == pulsante) lontano = std::max(lontano, std::hypot(x - p.x, y - p.y));
    }
  return {{sx / n, sy / n}, lontano};
}

class ComandiE646 : public ProvaSuono {
 protected:
  void SetUp() override {
    ProvaSuono::SetUp();
    imposta_risposta_finestre([](const std::string&, int stile, const std::string&) { return risposta_predefinita(stile); });
    collega_form1();
    sistema_finestre();
    tipo_mezzo = "646";
    banco_presente = 0;
  }
  void TearDown() override {
    Form1.Picture_comandi.Visible(false);
    imposta_risposta_finestre(nullptr);
    ProvaSuono::TearDown();
  }
};

// --- the master controller -------------------------------------------------------------------

TEST_F(ComandiE646, LaManigliaEIlPulsanteSeguonoNottolinoESpinta) {
  posizione_roncola_perno = {300, 260};
  posizione_roncola_semicerchio = {0, 0};
  colore_roncola_maniglia_fondo.rgb = colore_roncola_maniglia_bordo.rgb = maniglia;
  colore_roncola_pulsante_combinazione.rgb = pulsante;
  colore_roncola_barra_fondo.rgb = colore_roncola_barra_bordo.rgb = RGB(90, 90, 90);
  colore_roncola_puntone_combinazione.rgb = colore_roncola_puntone_esclusione.rgb = RGB(120, 120, 120);
  colore_roncola_maniglia_perno.rgb = maniglia;
  struct caso {
    const char* nome;
    std::vector<int32_t> comandi;  // one frame each, 0 = released
    bool girata, spinta;           // the latch lifted, the handle pushed in
  };
  const caso casi[] = {
      {"one-notch step armed: the latch lifts, the button stays out", {1}, true, false},
      {"one-notch step with push: latch lifted, button in", {7}, true, true},
      {"released, the step under way: still lifted and pushed", {7, 0}, true, true},
      {"the step done on the next notch: latch down, button out", {7, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false, false},
      {"continuous raise: latch lifted", {2}, true, false},
      {"continuous raise through the transitions: lifted and pushed", {3}, true, true},
      {"lowering: the latch stays down", {4}, false, false},
      {"lowering with the latch lifted", {5}, true, false},
      {"lowering lifted and pushed", {6}, true, true},
  };
  for (const caso& c : casi) {
    SCOPED_TRACE(c.nome);
    regime_roncola = 2;
    senso_marcia = 1;
    posizione_invertitore_646 = 14;
    tacca = tacca_roncola = 10;
    leva_roncola = e646_frazione_tacca(10);
    comando_roncola = moto_roncola = 0;
    nottolino_roncola = spinta_roncola = 0;
    passo_tempo = 0.05;
    for (int32_t k : c.comandi) {
      comando_roncola = k;
      e646_leve();
    }
    EXPECT_EQ(nottolino_roncola != 0, c.girata);
    EXPECT_EQ(spinta_roncola != 0, c.spinta);
    Form1.riempi(fondo);
    ridisegna_roncola = 1;
    e646_disegna_roncola();
    const roncola_vista v = guarda_roncola();
    const punto atteso = baricentro(maniglia_attesa(leva_roncola, c.girata ? 0.2 : 0));
    EXPECT_NEAR(v.maniglia.x, atteso.x, 1.0) << "the grip drawn turned by " << (c.girata ? "0.2" : "0") << " rad";
    EXPECT_NEAR(v.maniglia.y, atteso.y, 1.0);
    EXPECT_NEAR(v.pulsante, c.spinta ? 106 : 109, 1.0) << "the combination button's end";
  }
  comando_roncola = 0;
}

// --- the further-controls panel ----------------------------------------------------------------

// Pixels in the warning's red (RGB 240, 15, 0, smoothed at the glyphs' edges) in the two lines
// the warning takes over the drum's valves.
int rossi_nel_pannello() {
  PictureBox& p = Form1.Picture_comandi;
  int n = 0;
  const int alto = posizione_cem_eletrovalvalvola_dx.y;
  for (int y = std::max(0, alto); y < std::min(p.altezza(), alto + 55); ++y)
    for (int x = 0; x < p.larghezza(); ++x) {
      const COLORREF c = GetPixel(&p, x, y);
      const int r = c & 255, g = (c >> 8) & 255, b = (c >> 16) & 255;  // COLORREF: red in the low byte
      if (r > 190 && g < 70 && b < 60) ++n;
    }
  return n;
}

TEST_F(ComandiE646, CabinaATChiusaConUnPantografoComandato) {
  e646_carica_cabina(percorso_programma + "\\646\\cabina_646.txt");
  Form1.Picture_comandi.Visible(false);
  e646_mostra_altri_comandi();
  ASSERT_TRUE(fatali.empty()) << fatali[0];
  ASSERT_TRUE(e646_altri_comandi_visibili());
  batterie_inserite = interruttore_primo_alzamento = elettrovalvola_cem_sx = elettrovalvola_cem_dx = 0;
  posizione_cem = 1;
  struct caso {
    int32_t t1, t2;
    bool avviso;
  };
  for (const caso& c : {caso{0, 0, false}, caso{1, 0, true}, caso{0, 1, true}, caso{1, 1, true}, caso{0, 0, false}}) {
    interruttore_t1 = c.t1;
    interruttore_t2 = c.t2;
    e646_disegna_altri_comandi();
    if (c.avviso) {
      EXPECT_GT(rossi_nel_pannello(), 150) << c.t1 << c.t2 << ": no \"Cabina A.T.\" / \"Chiusa\" on the panel";
    } else {
      EXPECT_LT(rossi_nel_pannello(), 10) << c.t1 << c.t2;
    }
  }
  interruttore_t1 = interruttore_t2 = 0;
}

// Frames of the run: the sound update compares the switch with its drawn copy, the panel
// painter then records it drawn. A change clicks once, panel open or closed, whether the
// drawn copy starts forced (a new run) or left at the value of another run.
TEST_F(ComandiE646, IlCompressoreDiPrimoAlzamentoScattaUnaVoltaPerCambio) {
  e646_carica_cabina(percorso_programma + "\\646\\cabina_646.txt");
  e646_carica_suoni();
  ASSERT_TRUE(fatali.empty()) << fatali[0];
  struct caso {
    bool pannello_aperto;
    int32_t disegnato_iniziale;
  };
  for (const caso& c : {caso{false, -1}, caso{true, -1}, caso{false, 0}, caso{true, 1}}) {
    SCOPED_TRACE(std::string(c.pannello_aperto ? "panel open" : "panel closed") + ", drawn copy " +
                 std::to_string(c.disegnato_iniziale));
    Form1.Picture_comandi.Visible(false);
    if (c.pannello_aperto) e646_mostra_altri_comandi();
    interruttore_primo_alzamento = 0;
    interruttore_primo_alzamento_disegnato = c.disegnato_iniziale;
    int su = 0, giu = 0;
    auto quadro = [&] {
      e646_aggiorna_suoni();
      e646_disegna_altri_comandi();
      if (suona(buffer_interruttore_su)) ++su;
      if (suona(buffer_interruttore_giu)) ++giu;
      ferma_se_suona(buffer_interruttore_su);
      ferma_se_suona(buffer_interruttore_giu);
    };
    quadro();  // the run's first frame: no change, or only the left-over copy
    su = giu = 0;
    for (int i = 0; i < 4; ++i) quadro();
    EXPECT_EQ(su + giu, 0) << "clicks with nothing changed";
    interruttore_primo_alzamento = 1;
    for (int i = 0; i < 4; ++i) quadro();
    EXPECT_EQ(su, 1) << "switching on";
    interruttore_primo_alzamento = 0;
    for (int i = 0; i < 4; ++i) quadro();
    EXPECT_EQ(giu, 1) << "switching off";
    EXPECT_EQ(su, 1);
  }
  Form1.Picture_comandi.Visible(false);
}

}  // namespace
}  // namespace vardomix::prova_e646_comandi
