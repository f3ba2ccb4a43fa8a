// Every instrument of the TAF and the ALe 642 desks reads true: at three numbered values across
// its face, the needle (or bar) is drawn where the installed face has its tick and its number for
// that value (the 0, where the needle rests, on its ray beyond the rim, clear of the needle). Each value is read twice: from the
// scale the painters and the desk generators share (the needle's tip lands on the scale's
// point), and from the pixels (the drawn needle's direction against the tick and the number
// found on the face picture).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "frame/form1.h"
#include "frame/form2.h"
#include "frame/stato_frame.h"
#include "platform/gdi.h"
#include "platform/numeri.h"
#include "platform/superficie.h"
#include "tests/support/banco_prova.h"
#include "tests/support/cartella_prova.h"
#include "tests/support/registro_gdi.h"
#include "vehicles/ale642/banco_ale642.h"
#include "vehicles/ale642/stato_ale642.h"
#include "vehicles/ale642/stato_banco_ale642.h"
#include "vehicles/comune/scale_taf_ale642.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e646/stato_e646.h"
#include "vehicles/stato_mezzi.h"
#include "vehicles/taf/banco_taf.h"
#include "vehicles/taf/stato_taf.h"

namespace vardomix::prova_strumenti_taf_ale642 {
namespace {

namespace scale = scale_taf_ale642;
using banco_prova::ritaglio;

// One needle of a dial: its tip's radius and the scale it turns by.
struct ago {
  double punta;
  const scale::quadrante* scala;
};

struct strumento {
  std::string nome;
  // A dial: its face's scale, the needles drawn in order (several needles are set to the same
  // value), the face's radius. An edgewise meter: its scale and the width of the face read
  // (numbers beside a narrow face stand on the desk).
  const scale::quadrante* quadrante = nullptr;
  std::vector<ago> aghi;
  double r_faccia = 0;
  const scale::striscia* striscia = nullptr;
  int larghezza = 0, altezza = 58;
  std::function<POINTAPI()> posizione;  // the dial's centre, the meter's top-left
  std::function<void(double)> imposta;   // the painter's value
  std::function<void()> disegna;
  // A dial's needles reach its rim: its 0 stands beyond this radius (the face's rim or the
  // bezel's outer edge), in the desk's light lettering.
  double r_zero = 0;
  // A pressure gauge's cap on the pivot, which hides its needle's counterweight.
  double r_mozzo = 0;
};

// The angle and radius of the light lettering on the desk round a dial about (cx, cy), between
// r and r + 6 px from it and within 0.12 rad of `atteso`: the centroid of the ink that stands
// out above the desk there (its commonest brightness).
std::optional<std::pair<double, double>> scritta_oltre_il_bordo(const Superficie& s, double cx, double cy, double r,
                                                               double atteso) {
  struct punto {
    int x, y;
    double l;
  };
  std::vector<punto> anello;
  std::map<int, int> conta;
  const int m = int(std::ceil(r)) + 7;
  for (int y = int(cy) - m; y <= int(cy) + m; ++y)
    for (int x = int(cx) - m; x <= int(cx) + m; ++x) {
      if (x < 0 || y < 0 || x >= s.larghezza() || y >= s.altezza()) continue;
      const double d = std::hypot(x - cx, y - cy);
      if (d < r || d > r + 6) continue;
      if (std::fabs(banco_prova::differenza_angolo(std::atan2(y - cy, x - cx), atteso)) > 0.12) continue;
      const uint32_t p = s.riga(y)[x];
      const double l = 0.299 * (p >> 16 & 255u) + 0.587 * (p >> 8 & 255u) + 0.114 * (p & 255u);
      anello.push_back({x, y, l});
      ++conta[int(l / 8)];
    }
  int comune = 0, volte = -1;
  for (const auto& [k, n] : conta)
    if (n > volte) comune = k, volte = n;
  const double soglia = comune * 8 + 4 + 50;
  double peso = 0, sx = 0, sy = 0;
  for (const punto& q : anello)
    if (q.l > soglia) peso += q.l - soglia, sx += (q.l - soglia) * q.x, sy += (q.l - soglia) * q.y;
  if (peso < 100) return std::nullopt;
  return std::make_pair(std::atan2(sy / peso - cy, sx / peso - cx), std::hypot(sx / peso - cx, sy / peso - cy));
}

std::vector<double> multipli(double da, double a, double passo) {
  std::vector<double> v;
  const int n = int(std::lround((a - da) / passo));
  for (int i = 0; i <= n; ++i) v.push_back(da + i * passo);
  return v;
}

// The numbered values of a face, and the three read: the first, the middle and the last.
template <class Scala>
std::vector<double> numerati(const Scala& s) {
  std::vector<double> v;
  for (double x : multipli(s.minimo, s.massimo, s.tacca))
    if (std::fabs(x / s.numeri - std::round(x / s.numeri)) < 1e-6) v.push_back(x);
  return v;
}
template <class Scala>
std::vector<double> letti(const Scala& s) {
  const std::vector<double> n = numerati(s);
  return {n.front(), n[n.size() / 2], n.back()};
}

POINTAPI punto_polare(const POINTAPI& c, double r, double a) {
  return POINTAPI{CLng(c.x + r * std::cos(a)), CLng(c.y + r * std::sin(a))};
}

class StrumentiTafAle642 : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { cartella = std::make_unique<CartellaProva>(); }
  static void TearDownTestSuite() { cartella.reset(); }
  void SetUp() override {
    banco_prova::apri_finestra(cartella->percorso(), fatali);
    passo_tempo = 100;  // the smoothed needles reach their reading in one drawing
  }
  void TearDown() override {
    banco_prova::chiudi_finestra();
    passo_tempo = 0.05;
  }

  void verifica(const strumento& s) {
    const POINTAPI p = s.posizione();
    if (s.quadrante) verifica_quadrante(s, p);
    else verifica_striscia(s, p);
  }

  void verifica_quadrante(const strumento& s, const POINTAPI& c) {
    const scale::quadrante& q = *s.quadrante;
    const int r = int(std::ceil(s.r_faccia)) + 2;
    const ritaglio faccia = banco_prova::ritaglia(Form1, c.x - r, c.y - r, 2 * r + 1, 2 * r + 1);
    std::vector<double> tacche, numeri;
    for (double v : multipli(q.minimo, q.massimo, q.tacca)) tacche.push_back(q.angolo_faccia(v));
    for (double v : numerati(q)) numeri.push_back(q.angolo_faccia(v));
    for (double v : letti(q)) {
      const std::string dove = s.nome + " at " + std::to_string(v);
      const double atteso = q.angolo_faccia(v);
      // The face, as its picture shows it.
      const auto tacca = banco_prova::tacca_su_quadrante(faccia, c.x, c.y, s.r_faccia, tacche, atteso);
      ASSERT_TRUE(tacca) << dove << ": no ticks on the face";
      EXPECT_LT(std::fabs(banco_prova::differenza_angolo(tacca->angolo, atteso)) * tacca->raggio, 0.6)
          << dove << ": the face's tick is at " << tacca->angolo << " rad, the scale's at " << atteso;
      const auto numero = banco_prova::numero_su_quadrante(faccia, c.x, c.y, tacca->raggio - 3, numeri, atteso, s.r_mozzo);
      if (v == 0) {
        // Every needle rests on 0 and reaches the ticks: no number under it on the face, its
        // number on its own ray beyond the rim.
        EXPECT_FALSE(numero) << dove << ": a number at " << *numero << " rad, under the needle at rest at " << atteso;
        const auto zero = scritta_oltre_il_bordo(Form1, c.x, c.y, s.r_zero, atteso);
        ASSERT_TRUE(zero) << dove << ": no 0 beyond the rim";
        EXPECT_LT(std::fabs(banco_prova::differenza_angolo(zero->first, atteso)) * zero->second, 1.6)
            << dove << ": the 0 beyond the rim is at " << zero->first << " rad, the scale's at " << atteso;
      } else {
        ASSERT_TRUE(numero) << dove << ": no number on the face";
        const double scarto = std::fabs(banco_prova::differenza_angolo(*numero, atteso));
        EXPECT_LT(scarto, 1.6 / (tacca->raggio - 10))
            << dove << ": the face's number is at " << *numero << " rad, the scale's at " << atteso;
      }

      // The needle, as drawn over the clean face.
      s.imposta(v * q.unita);
      prova::registro_gdi registro;
      s.disegna();
      const ritaglio dopo = banco_prova::ritaglia(Form1, faccia.x0, faccia.y0, faccia.w, faccia.h);
      banco_prova::rimetti(Form1, faccia);
      // Each needle's tip on its scale's point.
      ASSERT_EQ(registro.tutte().size(), s.aghi.size()) << dove;
      for (size_t i = 0; i < s.aghi.size(); ++i) {
        const POINTAPI punta = registro.tutte()[i].figure.at(0).at(0);
        const POINTAPI scala = punto_polare(c, s.aghi[i].punta, s.aghi[i].scala->angolo(v * q.unita));
        EXPECT_TRUE(punta.x == scala.x && punta.y == scala.y)
            << dove << ": needle " << i << " tip at " << punta.x << "," << punta.y << ", the scale's " << scala.x << ","
            << scala.y;
      }
      const auto lancetta = banco_prova::angolo_lancetta(faccia, dopo, c.x, c.y);
      ASSERT_TRUE(lancetta) << dove << ": no needle drawn";
      EXPECT_LT(std::fabs(banco_prova::differenza_angolo(*lancetta, tacca->angolo)) * tacca->raggio, 1.0)
          << dove << ": the needle points at " << *lancetta << " rad, the face's tick is at " << tacca->angolo;
    }
  }

  void verifica_striscia(const strumento& s, const POINTAPI& p) {
    const scale::striscia& z = *s.striscia;
    const ritaglio faccia = banco_prova::ritaglia(Form1, p.x, p.y, s.larghezza, s.altezza);
    // A bar covers two rows, the lower one at the scale's position: its centre is half a row up.
    auto riga = [&](double v) { return p.y + z.riga_faccia(v) - 0.5; };
    std::vector<double> tacche, numeri;
    for (double v : multipli(z.minimo, z.massimo, z.tacca)) tacche.push_back(riga(v));
    for (double v : numerati(z)) numeri.push_back(riga(v));
    for (double v : letti(z)) {
      const std::string dove = s.nome + " at " + std::to_string(v);
      const double atteso = riga(v);
      const auto tacca = banco_prova::tacca_su_striscia(faccia, p.x + 1, p.x + s.larghezza, tacche, atteso);
      ASSERT_TRUE(tacca) << dove << ": no ticks on the face";
      EXPECT_LE(std::fabs(tacca->riga - atteso), 0.55) << dove << ": the face's tick is at row " << tacca->riga;
      const auto numero = banco_prova::numero_su_striscia(faccia, *tacca, numeri, atteso);
      ASSERT_TRUE(numero) << dove << ": no number on the face";
      EXPECT_LE(std::fabs(*numero - atteso), 1.5) << dove << ": the face's number is at row " << *numero;

      s.imposta(v * z.unita);
      prova::registro_gdi registro;
      s.disegna();
      const ritaglio dopo = banco_prova::ritaglia(Form1, faccia.x0, faccia.y0, faccia.w, faccia.h);
      banco_prova::rimetti(Form1, faccia);
      ASSERT_EQ(registro.tutte().size(), 1u) << dove;
      EXPECT_EQ(registro.tutte()[0].figure.at(0).at(0).y, CLng(p.y + z.riga_faccia(v))) << dove;
      const auto barra = banco_prova::pixel_cambiati(faccia, dopo, p.x, p.y);
      ASSERT_TRUE(barra) << dove << ": no bar drawn";
      EXPECT_LE(std::fabs(barra->y - tacca->riga), 0.55)
          << dove << ": the bar is at row " << barra->y << ", the face's tick at " << tacca->riga;
    }
  }

  static std::unique_ptr<CartellaProva> cartella;
  std::vector<std::string> fatali;
};
std::unique_ptr<CartellaProva> StrumentiTafAle642::cartella;

TEST_F(StrumentiTafAle642, Taf) {
  taf_carica_cabina(percorso_programma + "\\TAF\\cabina_TAF.txt");
  taf_carica_bitmap();
  ASSERT_EQ(taf_carica_colori(), 0);
  ASSERT_TRUE(fatali.empty()) << fatali[0];
  banco_prova::foto_se_richiesta(Form1, "taf_faccia");
  corrente_servizi_ausiliari = 0;

  const std::vector<strumento> tabella = {
      {"speedometer", &scale::taf_tachimetro, {{39, &scale::taf_tachimetro}}, 41, nullptr, 0, 0,
       [] { return posizione_tachimetro; }, [](double v) { velocita_treno = v; }, taf_lancetta_tachimetro, 43},
      {"tractive effort", &scale::taf_chilonewton, {{37, &scale::taf_chilonewton}, {39, &scale::taf_chilonewton}}, 41,
       nullptr, 0, 0, [] { return posizione_chilonewton; },
       [](double v) {
         forza_trazione_totale = forza_trazione_mostrata = forza_trazione_unita_1 = v;
         forza_trazione_unita_2 = 0;
       },
       taf_lancetta_chilonewton, 43},
      {"line voltmeter", &scale::taf_voltmetro_linea, {{22, &scale::taf_voltmetro_linea}}, 25, nullptr, 0, 0,
       [] { return posizione_voltmetro_linea; }, [](double v) { tensione_voltmetro = v; }, taf_lancetta_voltmetro_linea, 26},
      {"line ammeter", &scale::taf_amperometro_linea, {{22, &scale::taf_amperometro_linea}}, 25, nullptr, 0, 0,
       [] { return posizione_amperometro_principale; }, [](double v) { corrente_amperometro = v; },
       taf_lancetta_amperometro_linea, 26},
      {"double gauge", &scale::doppio_manometro_condotta,
       {{30, &scale::doppio_manometro_condotta}, {27, &scale::doppio_manometro_barilotto}}, 31, nullptr, 0, 0,
       [] { return posizione_doppio_manometro; }, [](double v) { pressione_condotta = pressione_barilotto = v; },
       ale642_lancette_doppio_manometro, 33, 7.5},
      {"brake cylinders", &scale::manometro_cilindri,
       {{23, &scale::manometro_cilindri}, {23, &scale::manometro_cilindri}}, 25, nullptr, 0, 0,
       [] { return posizione_manometro_cilindri; },
       [](double v) { pressione_manometro_cilindri = pressione_manometro_cilindri_2 = v; }, taf_lancetta_cilindri, 26,
       7.5},
      {"main reservoirs", &scale::manometro_serbatoi, {{23, &scale::manometro_serbatoi}}, 25, nullptr, 0, 0,
       [] { return posizione_manometro_serbatoi; }, [](double v) { pressione_serbatoi_principali = v; },
       ale642_lancetta_serbatoi, 26, 5.5},
      // The numbers stand beside the face, on the desk.
      {"battery voltmeter", nullptr, {}, 0, &scale::taf_voltmetro_batterie, 32, 59,
       [] { return posizione_voltmetro_batterie; }, [](double v) { tensione_batterie = v; },
       taf_lancetta_voltmetro_batterie},
  };
  for (const strumento& s : tabella) verifica(s);
}

TEST_F(StrumentiTafAle642, LancetteDelMonitorAdAquilone) {
  // Both dials of the TAF's left screen draw their needle as an outlined kite through the
  // centre: the tip at 22, the sides at 2.5 either side, the tail at 7 across the centre, and
  // back to the tip; nothing is filled.
  const struct {
    const char* nome;
    std::function<void()> disegna;
    const POINTAPI* centro;
    double angolo;
  } casi[] = {
      {"line voltmeter", [] { tensione_voltmetro = 1500; taf_lancetta_voltmetro_linea(); }, &posizione_voltmetro_linea,
       scale::taf_voltmetro_linea.angolo(1500)},
      {"line ammeter",
       [] {
         corrente_amperometro = 400;
         corrente_servizi_ausiliari = 0;
         taf_lancetta_amperometro_linea();
       },
       &posizione_amperometro_principale, scale::taf_amperometro_linea.angolo(400)},
  };
  for (const auto& c : casi) {
    prova::registro_gdi registro;
    c.disegna();
    ASSERT_EQ(registro.tutte().size(), 1u) << c.nome;
    const chiamata_gdi& k = registro.tutte()[0];
    EXPECT_EQ(k.funzione, "Polyline") << c.nome;
    ASSERT_EQ(k.figure.size(), 1u) << c.nome;
    const std::vector<POINTAPI>& f = k.figure[0];
    ASSERT_EQ(f.size(), 5u) << c.nome;
    const double a = c.angolo;
    const std::pair<double, double> attesi[] = {{22, a}, {2.5, a - 0.8}, {7, a + 3.1415}, {2.5, a + 0.8}, {22, a}};
    for (size_t i = 0; i < 5; ++i) {
      const POINTAPI q = punto_polare(*c.centro, attesi[i].first, attesi[i].second);
      EXPECT_TRUE(f[i].x == q.x && f[i].y == q.y) << c.nome << ": point " << i;
    }
  }
}

TEST_F(StrumentiTafAle642, Ale642) {
  ale642_carica_cabina(percorso_programma + "\\642\\cabina_ale642.txt");
  ale642_carica_bitmap();
  ASSERT_EQ(ale642_carica_colori(), 0);
  ASSERT_TRUE(fatali.empty()) << fatali[0];
  // The run procedure lays the edgewise faces before it draws their bars.
  for (const auto& [slot, p] : {std::pair{7, posizione_voltmetro_linea}, std::pair{3, posizione_amperometro_principale},
                                std::pair{32, posizione_amperometro_secondario}, std::pair{5, posizione_voltmetro_batterie}})
    BitBlt(&Form1, p.x, p.y, Form2.Picture13(slot).larghezza(), Form2.Picture13(slot).altezza(), &Form2.Picture13(slot),
           0, 0, SRCCOPY);
  banco_prova::foto_se_richiesta(Form1, "ale642_faccia");
  velocita_slittamento = 0;
  interruttore_prova_lampade = 0;
  motori_esclusi = 0;

  const std::vector<strumento> tabella = {
      {"speedometer", &scale::ale642_tachimetro, {{39, &scale::ale642_tachimetro}}, 39, nullptr, 0, 0,
       [] { return posizione_tachimetro; }, [](double v) { velocita_treno = v; }, ale642_lancetta_tachimetro, 45},
      {"double gauge", &scale::doppio_manometro_condotta,
       {{30, &scale::doppio_manometro_condotta}, {27, &scale::doppio_manometro_barilotto}}, 29, nullptr, 0, 0,
       [] { return posizione_doppio_manometro; }, [](double v) { pressione_condotta = pressione_barilotto = v; },
       ale642_lancette_doppio_manometro, 35, 7.5},
      {"brake cylinders", &scale::manometro_cilindri,
       {{23, &scale::manometro_cilindri}, {23, &scale::manometro_cilindri}}, 22, nullptr, 0, 0,
       [] { return posizione_manometro_cilindri; },
       [](double v) { pressione_manometro_cilindri = pressione_manometro_cilindri_2 = v; }, taf_lancetta_cilindri, 30,
       7.5},
      {"main reservoirs", &scale::manometro_serbatoi, {{23, &scale::manometro_serbatoi}}, 22, nullptr, 0, 0,
       [] { return posizione_manometro_serbatoi; }, [](double v) { pressione_serbatoi_principali = v; },
       ale642_lancetta_serbatoi, 30, 5.5},
      {"line voltmeter", nullptr, {}, 0, &scale::ale642_voltmetro_linea, Form2.Picture13(7).larghezza(), 58,
       [] { return posizione_voltmetro_linea; }, [](double v) { tensione_voltmetro = v; },
       ale642_lancetta_voltmetro_linea},
      {"total ammeter", nullptr, {}, 0, &scale::ale642_amperometro_totale, Form2.Picture13(3).larghezza(), 58,
       [] { return posizione_amperometro_principale; }, [](double v) { corrente_amperometro = v; },
       ale642_lancetta_amperometro_linea},
      {"branch ammeter", nullptr, {}, 0, &scale::ale642_amperometro_ramo, Form2.Picture13(32).larghezza(), 58,
       [] { return posizione_amperometro_secondario; }, [](double v) { corrente_ramo = v; },
       ale642_lancetta_amperometro_ramo},
      {"battery voltmeter", nullptr, {}, 0, &scale::ale642_batterie_volt, Form2.Picture13(5).larghezza(), 58,
       [] { return posizione_voltmetro_batterie; },
       [](double v) {
         interruttore_freno_a_molla = 0;
         tensione_batterie = v;
       },
       ale642_lancetta_voltmetro_batterie},
      // The right-hand scale, read while the push button is held.
      {"battery ammeter", nullptr, {}, 0, &scale::ale642_batterie_ampere, Form2.Picture13(5).larghezza(), 58,
       [] { return posizione_voltmetro_batterie; },
       [](double v) {
         interruttore_freno_a_molla = 1;
         corrente_batterie = v;
       },
       ale642_lancetta_voltmetro_batterie},
  };
  for (const strumento& s : tabella) verifica(s);
  interruttore_freno_a_molla = 0;
}

}  // namespace
}  // namespace vardomix::prova_strumenti_taf_ale642
