// The needles of the small pressure gauges read the right way round at a glance: the E.646's and
// E.645's brake, main-reservoir and cylinder gauges, and the TAF's and the ALe 642's double brake
// gauge, main-reservoir and cylinder gauges, each drawn by the vehicle's own painter over its
// installed desk picture at 2 and at 8 bar (the two readings a needle taken tail for point
// confuses). What the needles change on the picture is measured on either side of the pivot: the
// point must stand out from the face plainly more than the short, broad counterweight behind
// it, so that the eye goes to the point. With VARDOMIX_FOTO_BANCO set to a folder every gauge
// is also written there as a picture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/form1.h"
#include "frame/stato_frame.h"
#include "platform/superficie.h"
#include "tests/support/banco_prova.h"
#include "tests/support/cartella_prova.h"
#include "vehicles/ale642/banco_ale642.h"
#include "vehicles/ale642/stato_ale642.h"
#include "vehicles/comune/scale_taf_ale642.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e646/banco_e646.h"
#include "vehicles/e646/scale_e646.h"
#include "vehicles/e646/stato_e646.h"
#include "vehicles/stato_mezzi.h"
#include "vehicles/taf/banco_taf.h"
#include "vehicles/taf/stato_taf.h"

namespace vardomix::prova_aghi_manometri_piccoli {
namespace {

double luce(uint32_t p) {
  return 0.299 * double((p >> 16) & 255) + 0.587 * double((p >> 8) & 255) + 0.114 * double(p & 255);
}

// How many times the contrast of the counterweight the point must show. Under the cap on the
// pivot, in the needle's colour, a little of the counterweight's thin end stays out on the small
// faces (the cap keeps clear of their numbers); on the two-needle cylinder gauges the second,
// red needle's short tail crosses the cap of the first; the double gauges' cap takes in the
// whole counterweight of the brake-pipe needle, and the reservoir needle's is barely a stub.
constexpr double un_ago = 3, doppio = 6, due_aghi_cilindri = 3;

struct manometro {
  std::string nome;
  std::string banco;                     // desk picture, from the program folder
  std::function<void()> cabina;          // loads the layout and colours
  std::function<POINTAPI()> perno;
  bool nella_vista;           // drawn into the view canvas (the pivot mapped there)
  std::function<double(double)> angolo;  // screen angle of the needle at a pressure
  std::function<void(double)> disegna;   // sets the pressure and paints the needle(s)
  double prevalenza_punta;               // the point's contrast over the counterweight's, at least
};

class AghiManometriPiccoli : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { cartella = std::make_unique<CartellaProva>(); }
  static void TearDownTestSuite() { cartella.reset(); }
  void SetUp() override { banco_prova::apri_finestra(cartella->percorso(), fatali); }
  void TearDown() override { banco_prova::chiudi_finestra(); }

  // The gauge at pressure p over its desk: the desk picture laid on the window and, for a gauge
  // drawn in the view, on the view canvas where the desk covers it; returns the desk-coordinate
  // picture with the needle.
  Superficie disegna(const manometro& m, double p) {
    Superficie banco;
    EXPECT_TRUE(banco.carica_bmp(cartella->percorso() + "/" + m.banco)) << m.banco;
    Form1.ridimensiona(banco.larghezza(), banco.altezza());
    for (int y = 0; y < banco.altezza(); ++y) std::copy(banco.riga(y), banco.riga(y) + banco.larghezza(), Form1.riga(y));
    Superficie& vista = Form1.Picture2;
    vista.ridimensiona(600, 297);
    const int dx = posizione_finestra_esterna, dy = -scostamento_vista;
    for (int y = 0; y < vista.altezza(); ++y)
      for (int x = 0; x < vista.larghezza(); ++x)
        if (x + dx < banco.larghezza() && y + dy >= 0 && y + dy < banco.altezza()) vista.riga(y)[x] = banco.riga(y + dy)[x + dx];
    m.disegna(p);
    Superficie fatto = banco;
    for (int y = 0; y < fatto.altezza(); ++y)
      for (int x = 0; x < fatto.larghezza(); ++x) {
        const int vx = x - dx, vy = y - dy;
        if (m.nella_vista) {
          if (vx >= 0 && vy >= 0 && vx < vista.larghezza() && vy < vista.altezza()) fatto.riga(y)[x] = vista.riga(vy)[vx];
        } else {
          fatto.riga(y)[x] = Form1.riga(y)[x];
        }
      }
    return fatto;
  }

  // The contrast the needle adds (sum of the brightness changes) on the point's side of the
  // pivot and on the counterweight's, beyond 1.5 px from the pivot.
  struct lati {
    double punta = 0, coda = 0;
  };
  static lati contrasto(const Superficie& prima, const Superficie& dopo, POINTAPI c, double a) {
    lati l;
    for (int y = c.y - 34; y <= c.y + 34; ++y)
      for (int x = c.x - 34; x <= c.x + 34; ++x) {
        const double dx = x - c.x, dy = y - c.y;
        if (std::hypot(dx, dy) < 1.5) continue;
        const double d = std::fabs(luce(dopo.riga(y)[x]) - luce(prima.riga(y)[x]));
        (dx * std::cos(a) + dy * std::sin(a) > 0 ? l.punta : l.coda) += d;
      }
    return l;
  }

  static std::unique_ptr<CartellaProva> cartella;
  std::vector<std::string> fatali;
};
std::unique_ptr<CartellaProva> AghiManometriPiccoli::cartella;

void cabina_e646(const char* layout) {
  e646_carica_cabina(percorso_programma + layout);
  ASSERT_EQ(e646_carica_colori(), 0);
}
void cabina_taf() {
  taf_carica_cabina(percorso_programma + "\\TAF\\cabina_TAF.txt");
  taf_carica_bitmap();
  ASSERT_EQ(taf_carica_colori(), 0);
}
void cabina_ale642() {
  ale642_carica_cabina(percorso_programma + "\\642\\cabina_ale642.txt");
  ale642_carica_bitmap();
  ASSERT_EQ(ale642_carica_colori(), 0);
}

std::vector<manometro> manometri() {
  std::vector<manometro> m;
  for (const char* mezzo : {"646", "645"}) {
    const std::string layout = std::string("\\") + mezzo + "\\cabina_" + mezzo + ".txt";
    const std::string banco = std::string(mezzo) + "/bmp/" + mezzo + "_cabina.bmp";
    auto cabina = [layout] { cabina_e646(layout.c_str()); };
    const std::string b = banco;
    const std::string nome = mezzo[2] == '6' ? "e646" : "e645";
    m.push_back({nome + "_doppio_manometro", b, cabina,
                 [] { return posizione_doppio_manometro; }, true,
                 [](double p) { return scala_e646_condotta.angolo(p); },
                 [](double p) {
                   pressione_condotta = p;
                   pressione_barilotto = p;
                   e646_lancette_doppio_manometro();
                 }, doppio});
    m.push_back({nome + "_serbatoi", b, cabina, [] { return posizione_manometro_serbatoi; },
                 true, [](double p) { return e646_angolo_manometro(p); },
                 [](double p) {
                   pressione_serbatoi_principali = p;
                   e646_lancetta_serbatoi();
                 }, un_ago});
    m.push_back({nome + "_cilindri", b, cabina, [] { return posizione_manometro_cilindri; },
                 true, [](double p) { return e646_angolo_manometro(p); },
                 [](double p) {
                   pressione_manometro_cilindri = p;
                   e646_lancetta_cilindri();
                 }, un_ago});
  }
  auto disegna_doppio = [](double p) {
    pressione_condotta = p;
    pressione_barilotto = p;
    ale642_lancette_doppio_manometro();
  };
  auto angolo = [](double p) { return scale_taf_ale642::doppio_manometro_condotta.angolo(p); };
  auto serbatoi = [](double p) {
    pressione_serbatoi_principali = p;
    ale642_lancetta_serbatoi();
  };
  auto angolo_serbatoi = [](double p) { return scale_taf_ale642::manometro_serbatoi.angolo(p); };
  m.push_back({"taf_serbatoi", "Taf/bmp/Taf_cabina.bmp", cabina_taf, [] { return posizione_manometro_serbatoi; }, false,
               angolo_serbatoi, serbatoi, un_ago});
  m.push_back({"ale642_serbatoi", "642/bmp/642_cabina.bmp", cabina_ale642, [] { return posizione_manometro_serbatoi; },
               false, angolo_serbatoi, serbatoi, un_ago});
  m.push_back({"taf_cilindri", "Taf/bmp/Taf_cabina.bmp", cabina_taf, [] { return posizione_manometro_cilindri; }, false,
               [](double p) { return scale_taf_ale642::manometro_cilindri.angolo(p); }, [](double p) {
                 pressione_manometro_cilindri = pressione_manometro_cilindri_2 = p;
                 taf_lancetta_cilindri();
               }, due_aghi_cilindri});
  m.push_back({"ale642_cilindri", "642/bmp/642_cabina.bmp", cabina_ale642, [] { return posizione_manometro_cilindri; },
               false, [](double p) { return scale_taf_ale642::manometro_cilindri.angolo(p); }, [](double p) {
                 pressione_manometro_cilindri = pressione_manometro_cilindri_2 = p;
                 taf_lancetta_cilindri();
               }, due_aghi_cilindri});
  m.push_back({"taf_doppio_manometro", "Taf/bmp/Taf_cabina.bmp", cabina_taf, [] { return posizione_doppio_manometro; },
               false, angolo, disegna_doppio, doppio});
  m.push_back({"ale642_doppio_manometro", "642/bmp/642_cabina.bmp", cabina_ale642,
               [] { return posizione_doppio_manometro; }, false, angolo, disegna_doppio, doppio});
  return m;
}

TEST_F(AghiManometriPiccoli, LaPuntaSiVedePiuDellaCoda) {
  for (const manometro& m : manometri()) {
    SCOPED_TRACE(m.nome);
    m.cabina();
    ASSERT_TRUE(fatali.empty()) << fatali[0];
    POINTAPI c = m.perno();
    ASSERT_NE(c.x, 0);
    Superficie vuoto;
    ASSERT_TRUE(vuoto.carica_bmp(cartella->percorso() + "/" + m.banco));
    for (double p : {2.0, 8.0}) {
      SCOPED_TRACE(p);
      const Superficie fatto = disegna(m, p);
      const lati l = contrasto(vuoto, fatto, c, m.angolo(p));
      std::printf("%s at %.0f bar: point %.0f, counterweight %.0f (%.1f times)\n", m.nome.c_str(), p, l.punta, l.coda,
                  l.punta / std::max(1.0, l.coda));
      EXPECT_GT(l.punta, m.prevalenza_punta * l.coda);
      Superficie foto(72, 72);
      for (int y = 0; y < 72; ++y)
        for (int x = 0; x < 72; ++x) foto.riga(y)[x] = fatto.riga(c.y - 36 + y)[c.x - 36 + x];
      banco_prova::foto_se_richiesta(foto, m.nome + "_" + std::to_string(int(p)) + "bar");
    }
  }
}

}  // namespace
}  // namespace vardomix::prova_aghi_manometri_piccoli
