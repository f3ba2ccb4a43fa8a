// The view's ^ / v buttons and the further-controls panel of each desk: both stand at the top
// right of the window, and the open panel is meant to be worked, so it is drawn above the
// buttons and every pixel of the panel shows where a button lies under it (the TAF's ACCENS.
// button, the ALe 642's CE switch). What the window shows is read back by rendering the
// window's drawing area, as the window system paints it.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "frame/form1.h"
#include "frame/stato_frame.h"
#include "scenario/stato_scenario.h"
#include "tests/support/banco_prova.h"
#include "tests/support/cartella_prova.h"
#include "vehicles/ale642/banco_ale642.h"
#include "vehicles/ale642/stato_ale642.h"
#include "vehicles/e444r/bitmap_e444r.h"
#include "vehicles/e444r/cabina_e444r.h"
#include "vehicles/e444r/tastiera_e444r.h"
#include "vehicles/e646/banco_e646.h"
#include "vehicles/e646/pannello_e646.h"
#include "vehicles/stato_mezzi.h"
#include "vehicles/taf/banco_taf.h"

namespace vardomix::prova_pulsanti_pannello {
namespace {

struct banco {
  const char* nome;
  bool sotto_i_pulsanti;  // the panel reaches under the buttons
  std::function<void(const std::string& cartella)> apri;  // loads the desk and opens its panel
};

const banco banchi[] = {
    {"TAF", true,
     [](const std::string& c) {
       tipo_mezzo = "TAF";
       taf_carica_cabina(c + "\\TAF\\cabina_TAF.txt");
       taf_carica_bitmap();
       taf_mostra_altri_comandi();
     }},
    {"ALe642", true,
     [](const std::string& c) {
       tipo_mezzo = "642";
       variante_682 = 0;
       ale642_carica_cabina(c + "\\642\\cabina_ale642.txt");
       ale642_carica_bitmap();
       ale642_mostra_altri_comandi();
     }},
    {"E444R", true,
     [](const std::string& c) {
       tipo_mezzo = "444R";
       altezza_scena = 242;
       e444r_carica_cabina(c + "\\444r\\cabina_444r.txt");
       e444r_carica_bitmap();
       e444r_mostra_altri_comandi();
     }},
    {"E646", true,
     [](const std::string& c) {
       tipo_mezzo = "646";
       altezza_scena = 297;
       e646_carica_cabina(c + "\\646\\cabina_646.txt");
       e646_carica_bitmap_di("646");
       e646_mostra_altri_comandi();
     }},
};

void PrintTo(const banco& b, std::ostream* os) { *os << b.nome; }

class PulsantiPannello : public ::testing::TestWithParam<banco> {
 protected:
  static void SetUpTestSuite() { cartella = std::make_unique<CartellaProva>(); }
  static void TearDownTestSuite() { cartella.reset(); }
  void SetUp() override { banco_prova::apri_finestra(cartella->percorso(), fatali); }
  void TearDown() override {
    Form1.Command17(0).Visible(false);
    Form1.Command17(1).Visible(false);
    banco_prova::chiudi_finestra();
    tipo_mezzo = "";
  }
  static std::unique_ptr<CartellaProva> cartella;
  std::vector<std::string> fatali;
};
std::unique_ptr<CartellaProva> PulsantiPannello::cartella;

TEST_P(PulsantiPannello, IlPannelloApertoStaSopraIPulsantiDellaVista) {
  const banco& b = GetParam();
  Form1.Picture_comandi.Visible(false);
  b.apri(percorso_programma);
  ASSERT_TRUE(fatali.empty()) << fatali[0];
  PictureBox& pannello = Form1.Picture_comandi;
  ASSERT_TRUE(pannello.Visible());
  // The buttons shown, as a run shows them with the view's scroll buttons on.
  Form1.Command17(0).Visible(true);
  Form1.Command17(1).Visible(true);
  Form1.Show();
  Form1.Refresh();
  pannello.Refresh();

  QWidget* area = Form1.area_disegno();
  ASSERT_NE(area, nullptr);
  QImage vista(area->size(), QImage::Format_RGB32);
  vista.fill(0);
  area->render(&vista);
  if (const char* c = std::getenv("VARDOMIX_VEDUTE"))
    vista.save(QString::fromStdString(std::string(c) + "/pulsanti_pannello_" + b.nome + ".png"));

  // Every pixel of a button that lies inside the panel shows the panel.
  int sotto = 0, coperti = 0;
  for (int i = 0; i <= 1; ++i) {
    const CommandButton& p = Form1.Command17(int16_t(i));
    for (int y = p.Top(); y < p.Top() + p.Height(); ++y)
      for (int x = p.Left(); x < p.Left() + p.Width(); ++x) {
        const int px = x - pannello.Left(), py = y - pannello.Top();
        if (px < 0 || py < 0 || px >= pannello.Width() || py >= pannello.Height()) continue;
        if (x >= vista.width() || y >= vista.height()) continue;
        ++sotto;
        const uint32_t visto = reinterpret_cast<const uint32_t*>(vista.constScanLine(y))[x] | 0xff000000u;
        if (visto != (pannello.riga(py)[px] | 0xff000000u)) ++coperti;
      }
  }
  std::printf("%s: %d button pixels over the panel, %d of them not the panel's\n", b.nome, sotto, coperti);
  if (b.sotto_i_pulsanti) {
    EXPECT_GT(sotto, 300);
  }
  EXPECT_EQ(coperti, 0);
}

INSTANTIATE_TEST_SUITE_P(Banchi, PulsantiPannello, ::testing::ValuesIn(banchi),
                         [](const ::testing::TestParamInfo<banco>& i) { return std::string(i.param.nome); });

}  // namespace
}  // namespace vardomix::prova_pulsanti_pannello
