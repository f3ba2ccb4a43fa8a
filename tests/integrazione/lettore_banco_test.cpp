// The drives' reader of the desk: needles read to half a division with at most a quarter
// division of error, the same readings from the same seed, the divisions those of the faces the
// desk generators drew, and the hand that holds every key 0.2 s and lets a key go 0.3 s after
// its reading.
#include "tests/integrazione/lettore_banco.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "vehicles/e444r/scale_e444r.h"
#include "vehicles/e646/scale_e646.h"

namespace vardomix::prova_lettore_banco {
namespace {
using namespace lettore_banco;

TEST(LettoreBanco, UnAgoSiLeggeAMezzaDivisioneConUnQuartoDiErrore) {
  semina(11);
  struct caso {
    double divisione, da, a;
  };
  // The dials of the drives: speedometer, double gauge, small gauges, line voltmeter, ammeters.
  for (const caso c : {caso{5, 0, 160}, caso{0.2, 0, 10}, caso{0.5, 0, 10}, caso{100, 0, 4500}, caso{50, 0, 1230},
                       caso{0.25, -1.5, 1.5}}) {
    SCOPED_TRACE(c.divisione);
    double errore_min = 1e9, errore_max = -1e9;
    const int n = 4000;
    for (int i = 0; i <= n; ++i) {
      const double v = c.da + (c.a - c.da) * i / n;
      const double mezza = c.divisione / 2;
      const double arrotondato = std::round(v / mezza) * mezza;
      const double l = ago(v, c.divisione);
      const double e = l - arrotondato;
      errore_min = std::min(errore_min, e);
      errore_max = std::max(errore_max, e);
      // Never further from the value than the rounding and the error together.
      EXPECT_LE(std::abs(l - v), 0.5 * c.divisione + 1e-9) << v;
    }
    EXPECT_GE(errore_min, -0.25 * c.divisione - 1e-12);
    EXPECT_LE(errore_max, 0.25 * c.divisione + 1e-12);
    // The error spreads over its whole range, both ways.
    EXPECT_LT(errore_min, -0.2 * c.divisione);
    EXPECT_GT(errore_max, 0.2 * c.divisione);
  }
  // A value between two half divisions goes to the nearer: 4.06 bar on the 0.2 bar gauge is
  // read about 4.1, 4.04 about 4.0.
  for (int i = 0; i < 200; ++i) {
    EXPECT_NEAR(ago(4.06, 0.2), 4.1, 0.05 + 1e-12);
    EXPECT_NEAR(ago(4.04, 0.2), 4.0, 0.05 + 1e-12);
    EXPECT_NEAR(ago(37.4, 5), 37.5, 1.25 + 1e-12);
  }
}

// A needle watched for some seconds, glanced at twenty times a second: the line through the
// glances shows where it stands within a fraction of the glance's error, and how fast it moves;
// a watch shorter than a second shows the last glance and no motion; glances older than the
// watch are forgotten.
TEST(LettoreBanco, UnAgoOsservatoMostraDoveStaEComeSiMuove) {
  semina(7);
  for (const double calo : {0.0, 1.0, 1.5, 3.0}) {  // km/h a second
    SCOPED_TRACE(calo);
    ago_osservato o;
    o.finestra_s = 5;
    double peggio_ora = 0, peggio_pendenza = 0, peggio_sguardo = 0;
    for (int k = 0; k <= 400; ++k) {  // 20 s
      const double t = k * 0.05, v = 61.2 - calo * t;
      const double l = ago(v, 5);
      o.guarda(t, l);
      if (t < 5) continue;
      const ago_osservato::retta r = o.linea();
      peggio_ora = std::max(peggio_ora, std::abs(r.ora - v));
      peggio_pendenza = std::max(peggio_pendenza, std::abs(r.pendenza + calo));
      peggio_sguardo = std::max(peggio_sguardo, std::abs(l - v));
    }
    EXPECT_LE(o.sguardi.size(), 102u);  // five seconds of glances, no more
    EXPECT_GT(peggio_sguardo, 2.0);     // a glance alone may be nearly half a division out
    // A still needle between two half divisions stays read at the nearer; a moving one crosses
    // them, and the line through the glances comes within 1 km/h of it.
    EXPECT_LT(peggio_ora, calo == 0 ? 1.5 : 1.0);
    EXPECT_LT(peggio_pendenza, 0.4);
  }
  ago_osservato breve;
  breve.guarda(0, 40);
  breve.guarda(0.5, 35);
  EXPECT_EQ(breve.linea().ora, 35);
  EXPECT_EQ(breve.linea().pendenza, 0);
  breve.dimentica();
  EXPECT_EQ(breve.linea().ora, 0);
}

TEST(LettoreBanco, LoStessoSemeDaLeStesseLetture) {
  auto letture = [](uint32_t s) {
    semina(s);
    std::vector<double> l;
    for (int i = 0; i < 50; ++i) l.push_back(ago(60 + 0.37 * i, 5));
    return l;
  };
  const std::vector<double> a = letture(7), b = letture(7), c = letture(8);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  // The seed from the environment, the fixed one when it gives none or no number.
  const char* prima = std::getenv("VARDOMIX_SEME");
  const std::string salvato = prima ? prima : "";
  ::setenv("VARDOMIX_SEME", "123", 1);
  EXPECT_EQ(seme_da_ambiente(), 123u);
  ::setenv("VARDOMIX_SEME", "12x", 1);
  EXPECT_EQ(seme_da_ambiente(), seme_fisso);
  ::unsetenv("VARDOMIX_SEME");
  EXPECT_EQ(seme_da_ambiente(), seme_fisso);
  if (prima) ::setenv("VARDOMIX_SEME", salvato.c_str(), 1);
}

// --- the divisions against the faces drawn -------------------------------------------------------

// Half the tick step each number of a face is read on: radians on a round dial, rows on an
// edgewise meter, from the desk generators' record of the faces (by the face's layout key).
std::map<std::string, double> mezzi_passi(const std::string& file) {
  std::map<std::string, double> m;
  std::ifstream in(std::string(VARDOMIX_QUADRANTI_BUILD) + "/" + file);
  EXPECT_TRUE(in.good()) << file;
  std::string riga, faccia;
  while (std::getline(in, riga)) {
    std::istringstream r(riga);
    std::string tipo, testo;
    r >> tipo;
    if (tipo == "faccia") r >> std::quoted(faccia);
    if (tipo != "numero") continue;
    int x = 0, y = 0, w = 0, h = 0;
    double tx = 0, ty = 0, cx = 0, cy = 0, mezzo = 0;
    std::string raggio;
    r >> std::quoted(testo) >> x >> y >> w >> h >> tx >> ty >> raggio;
    if (raggio == "tondo") r >> cx >> cy >> mezzo;
    else if (raggio == "riga") r >> mezzo;
    if (mezzo > 0) m[faccia] = mezzo;
  }
  return m;
}

TEST(LettoreBanco, LeDivisioniSonoQuelleDeiQuadrantiDisegnati) {
  namespace sc = scale_taf_ale642;
  struct caso {
    const char* file;
    const char* faccia;
    double divisione;       // the reader's, in the face's unit
    double passo_per_unita;  // rad (or rows) per face unit
  };
  const double kmh = 1 / 3.6;
  const caso casi[] = {
      {"444r.txt", "tachimetro", divisioni_e444r.tachimetro, scala_e444r_tachimetro.angolo_unita * kmh},
      {"444r.txt", "doppio manometro", divisioni_e444r.doppio_manometro, scala_e444r_barilotto.angolo_unita},
      {"444r.txt", "manometro cilindri freno 1", divisioni_e444r.cilindri, scala_e444r_cilindri.angolo_unita},
      {"444r.txt", "manometro serbatoi", divisioni_e444r.serbatoi, scala_e444r_serbatoi.angolo_unita},
      {"444r.txt", "voltmetro linea", divisioni_e444r.voltmetro_linea, scala_e444r_voltmetro_linea.angolo_unita},
      {"444r.txt", "amperometro linea 1", divisioni_e444r.amperometro_linea, scala_e444r_amperometro_linea.angolo_unita},
      {"444r.txt", "voltmetro gs 1", e444r_voltmetro_gs, scala_e444r_voltmetro_gs.angolo_unita},
      {"444r.txt", "voltmetro batteri", divisioni_e444r.voltmetro_batterie, scala_e444r_voltmetro_batterie.angolo_unita},
      {"444r.txt", "amperometro batteri", divisioni_e444r.amperometro_batterie, scala_e444r_amperometro_batterie.angolo_unita},
      {"646.txt", "tachimetro", divisioni_e646.tachimetro, scala_e646_tachimetro.angolo_unita * kmh},
      {"646.txt", "doppio manometro", divisioni_e646.doppio_manometro, scala_e646_manometro.angolo_unita},
      {"646.txt", "manometro cilindri", divisioni_e646.cilindri, scala_e646_manometro.angolo_unita},
      {"646.txt", "manometro serbatoi", divisioni_e646.serbatoi, scala_e646_manometro.angolo_unita},
      {"646.txt", "voltmetro linea", divisioni_e646.voltmetro_linea, scala_e646_voltmetro_linea.angolo_unita},
      {"646.txt", "amperometro motori", divisioni_e646.amperometro_linea, scala_e646_amperometro_motori.angolo_unita},
      {"646.txt", "amperometro ausiliari", e646_amperometro_ausiliari, scala_e646_amperometro_ausiliari.angolo_unita},
      {"646.txt", "voltmetro batterie", divisioni_e646.voltmetro_batterie, scala_e646_voltmetro_batterie.angolo_unita},
      {"646.txt", "amperometro batteria", divisioni_e646.amperometro_batterie, scala_e646_amperometro_batterie.angolo_unita},
      {"645.txt", "tachimetro", divisioni_e645.tachimetro, scala_e646_tachimetro.angolo_unita * kmh},
      {"645.txt", "doppio manometro", divisioni_e645.doppio_manometro, scala_e646_manometro.angolo_unita},
      {"645.txt", "voltmetro linea", divisioni_e645.voltmetro_linea, scala_e646_voltmetro_linea.angolo_unita},
      {"645.txt", "amperometro motori", divisioni_e645.amperometro_linea, scala_e646_amperometro_motori.angolo_unita},
      {"taf.txt", "tachimetro", divisioni_taf.tachimetro, sc::taf_tachimetro.k * sc::taf_tachimetro.unita},
      {"taf.txt", "doppio manometro", divisioni_taf.doppio_manometro, sc::doppio_manometro_condotta.k},
      {"taf.txt", "manometro cilindri", divisioni_taf.cilindri, sc::manometro_cilindri.k},
      {"taf.txt", "manometro serbatoi", divisioni_taf.serbatoi, sc::manometro_serbatoi.k},
      {"taf.txt", "chilonewton", taf_chilonewton, sc::taf_chilonewton.k * sc::taf_chilonewton.unita},
      {"taf.txt", "voltmetro linea lancetta", divisioni_taf.voltmetro_linea, sc::taf_voltmetro_linea.k},
      {"taf.txt", "amperometro linea", divisioni_taf.amperometro_linea, sc::taf_amperometro_linea.k},
      {"taf.txt", "voltmetro batterie", divisioni_taf.voltmetro_batterie, sc::taf_voltmetro_batterie.k},
      {"642.txt", "tachimetro", divisioni_ale642.tachimetro, sc::ale642_tachimetro.k * sc::ale642_tachimetro.unita},
      {"642.txt", "doppio manometro", divisioni_ale642.doppio_manometro, sc::doppio_manometro_condotta.k},
      // The ALe 642's edgewise meters: rows per unit.
      {"642.txt", "voltmetro linea", divisioni_ale642.voltmetro_linea, sc::ale642_voltmetro_linea.k},
      {"642.txt", "amperometro totale", divisioni_ale642.amperometro_linea, sc::ale642_amperometro_totale.k},
      {"642.txt", "amperometro ramo", ale642_amperometro_ramo, sc::ale642_amperometro_ramo.k},
  };
  std::map<std::string, std::map<std::string, double>> record;
  for (const caso& c : casi) {
    SCOPED_TRACE(std::string(c.file) + " " + c.faccia);
    if (!record.count(c.file)) record[c.file] = mezzi_passi(c.file);
    const auto& facce = record[c.file];
    const auto f = facce.find(c.faccia);
    ASSERT_NE(f, facce.end());
    // The record gives rows to 0.001 and radians to 0.00001.
    EXPECT_NEAR(std::abs(c.passo_per_unita * c.divisione) / 2, f->second, 1e-3);
  }
}

// --- the hand ------------------------------------------------------------------------------------

struct tastiera_registrata {
  static std::vector<std::pair<double, bool>>& colpi() {
    static std::vector<std::pair<double, bool>> c;
    return c;
  }
  static void giu(tasto_guida) { colpi().push_back({ora_simulata, true}); }
  static void su(tasto_guida) { colpi().push_back({ora_simulata, false}); }
};

class ManoDelGuidatore : public ::testing::Test {
 protected:
  void SetUp() override {
    tasto_giu = tastiera_registrata::giu;
    tasto_su = tastiera_registrata::su;
    tastiera_registrata::colpi().clear();
    ora_simulata = 100;
  }
  void TearDown() override {
    tasto_giu = vardomix::premi;
    tasto_su = vardomix::rilascia;
  }
  // Frames of 1/70 s up to `fino`.
  void quadri_fino_a(double fino) {
    while (ora_simulata < fino - 1e-9) {
      ora_simulata += 1.0 / 70;
      m.ogni_quadro();
    }
  }
  double tenuto_per() const {
    const auto& c = tastiera_registrata::colpi();
    EXPECT_EQ(c.size(), 2u);
    return c.size() == 2 ? c[1].first - c[0].first : -1;
  }
  mano m;
};

TEST_F(ManoDelGuidatore, UnTastoBattutoResta0_2s) {
  m.batti({114, 0});
  EXPECT_TRUE(m.occupata());
  quadri_fino_a(101);
  EXPECT_FALSE(m.occupata());
  EXPECT_NEAR(tenuto_per(), 0.2, 1.0 / 70 + 1e-9);
  EXPECT_GE(tenuto_per(), 0.2 - 1e-9);
}

TEST_F(ManoDelGuidatore, AllaLetturaLasciaDopo0_3s) {
  tasto_mano& e = m.tasto({69, 0});
  e.premi();
  quadri_fino_a(102);
  // The reading shows at 102: the key goes up 0.3 s on, not at once.
  e.lascia_alla_lettura();
  quadri_fino_a(102.2);
  EXPECT_TRUE(e.giu);
  quadri_fino_a(103);
  EXPECT_FALSE(e.giu);
  EXPECT_NEAR(tenuto_per(), 2.3, 1.0 / 70 + 1e-9);
}

TEST_F(ManoDelGuidatore, UnTastoLasciatoSubitoResta0_2sEUnaNuovaPressioneLoTiene) {
  tasto_mano& d = m.tasto({68, 0});
  d.premi();
  d.lascia();
  quadri_fino_a(100.1);
  // Pressed again before it went up: held on, one stroke.
  d.premi();
  EXPECT_TRUE(d.tenuto());
  quadri_fino_a(101);
  EXPECT_TRUE(d.giu);
  d.lascia();
  m.ogni_quadro();
  EXPECT_FALSE(d.giu);
  EXPECT_NEAR(tenuto_per(), 1.0, 1.0 / 70 + 1e-9);
  // The same key asked for twice is one key.
  EXPECT_EQ(&m.tasto({68, 0}), &d);
  EXPECT_NE(&m.tasto({68, 2}), &d);
}

}  // namespace
}  // namespace vardomix::prova_lettore_banco
