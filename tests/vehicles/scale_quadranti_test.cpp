// Every needle of the E.444R, E.646 and E.645 desks stands on the tick of the value it shows.
// For each dial, at three values across its scale: the tick of that value is found in the
// installed desk picture (the ink of the face's graduation near the angle the dial's scale
// gives), the needle is drawn by its painter on a plain surface, and the angle of the drawn
// needle must be the angle of the drawn tick. The face must also end where its scale ends: no
// tick one graduation before its first value or after its last.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "frame/finestra_principale.h"
#include "frame/form1.h"
#include "frame/messaggi.h"
#include "frame/stato_frame.h"
#include "platform/finestre_messaggio.h"
#include "platform/gdi.h"
#include "platform/superficie.h"
#include "supervision/stato_supervision.h"
#include "vehicles/e444r/cabina_e444r.h"
#include "vehicles/e444r/lancette_e444r.h"
#include "vehicles/e444r/leve_e444r.h"
#include "vehicles/e444r/orologio_banco_e444r.h"
#include "vehicles/e444r/scale_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e646/banco_e646.h"
#include "vehicles/e646/scale_e646.h"
#include "vehicles/e646/stato_e646.h"

namespace vardomix::prova_scale_quadranti {
namespace {

const std::string programma = std::string(VARDOMIX_PROGRAMMA_BUILD) + "/";
constexpr double pi = 3.14159265358979;
constexpr COLORREF fondo = RGB(12, 34, 56);  // no needle or handle is drawn in it

double scarto(double a, double b) { return std::remainder(a - b, 2 * pi); }
double luce(uint32_t c) { return 0.299 * ((c >> 16) & 255) + 0.587 * ((c >> 8) & 255) + 0.114 * (c & 255); }

struct anello {
  double r_da, r_a;
};

// The light of the picture at a point between pixel centres (pixel (x, y) has its centre at
// the point (x, y), as the program's painters address it).
double luce_in(const Superficie& banco, double x, double y) {
  const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
  const double fx = x - x0, fy = y - y0;
  auto l = [&](int i, int j) {
    i = std::clamp(i, 0, banco.larghezza() - 1);
    j = std::clamp(j, 0, banco.altezza() - 1);
    return luce(banco.riga(j)[i]);
  };
  return (l(x0, y0) * (1 - fx) + l(x0 + 1, y0) * fx) * (1 - fy) + (l(x0, y0 + 1) * (1 - fx) + l(x0 + 1, y0 + 1) * fx) * fy;
}

// The angle of the face's ink in the ring `a` around the pixel p, within ±finestra of
// `angolo`: the ink's weighted mean angle, and how much ink there is (in pixels of full ink).
// Ink is what stands out from the face's own colour, the colour most of the ring shows about
// the place, by more than `soglia` (light ink on a dark face, or dark on a light one). A tick
// of one pixel in full ink measures about the ring's width.
struct tacca_trovata {
  double angolo, inchiostro;
};
tacca_trovata tacca_del_quadrante(const Superficie& banco, POINTAPI p, anello a, double angolo, double finestra, bool chiaro,
                                 double soglia = 0) {
  struct campione {
    double scarto, luce, area;
  };
  std::vector<campione> campioni;
  std::vector<double> luci;
  constexpr double passo = 0.2;  // px, radially and along the ring
  for (double r = a.r_da + passo / 2; r < a.r_a; r += passo) {
    const double ds = passo / r;
    for (double s = -3 * finestra; s <= 3 * finestra; s += ds) {
      const double l = luce_in(banco, p.x + r * std::cos(angolo + s), p.y + r * std::sin(angolo + s));
      luci.push_back(l);
      if (std::abs(s) <= finestra) campioni.push_back({s, l, passo * passo});
    }
  }
  std::nth_element(luci.begin(), luci.begin() + long(luci.size() / 2), luci.end());
  const double faccia = luci[luci.size() / 2];
  double somma = 0, momento = 0;
  for (const campione& c : campioni) {
    const double w = std::max(0.0, (chiaro ? c.luce - faccia : faccia - c.luce) - soglia) / 128 * c.area;
    somma += w;
    momento += w * c.scarto;
  }
  return {somma > 0 ? angolo + momento / somma : angolo, somma};
}

// The mean angle of what a painter drew (every pixel not of the background) in the ring `a`
// around p, within ±0.35 rad of `angolo`; NaN when nothing is drawn there.
double lancetta(const Superficie& s, POINTAPI p, anello a, double angolo) {
  double somma = 0, momento = 0;
  const int r = int(std::ceil(a.r_a)) + 1;
  for (int y = p.y - r; y <= p.y + r; ++y)
    for (int x = p.x - r; x <= p.x + r; ++x) {
      if (x < 0 || y < 0 || x >= s.larghezza() || y >= s.altezza()) continue;
      const double d = std::hypot(x - p.x, y - p.y);
      if (d < a.r_da || d > a.r_a || (s.riga(y)[x] & 0xffffffu) == (fondo & 0xffffffu)) continue;
      const double o = scarto(std::atan2(y - p.y, x - p.x), angolo);
      if (std::abs(o) > 0.35) continue;
      somma += 1;
      momento += o;
    }
  return somma > 0 ? angolo + momento / somma : std::nan("");
}

struct quadrante {
  const char* nome;
  std::function<POINTAPI()> perno;    // the pivot, from the installed cab layout
  bool nella_vista;                   // the needle is drawn into the view (pivot mapped)
  scala_strumento scala;              // the angle of a value
  double aggiunta = 0;                // the needle's side: π for the handle's long arm
  double valori[3];                   // three ticks across the face, the first and the last among them
  double passo;                       // one graduation of those ticks (0: the face has no end)
  anello tacche;                      // where only those ticks are inked
  bool inchiostro_chiaro;             // light ticks on a dark face
  anello ago;                         // the part of the needle measured
  std::function<void(double)> disegna;  // sets the value and draws the needle
  double finestra = 0.045;            // rad either side of the scale's angle looked at
};

class ScaleQuadranti : public ::testing::Test {
 protected:
  void SetUp() override {
    imposta_risposta_finestre([](const std::string&, int stile, const std::string&) { return risposta_predefinita(stile); });
    collega_form1();
    sistema_finestre();
    percorso_programma = VARDOMIX_PROGRAMMA_BUILD;
    scostamento_vista = 0;
    gancio_errore_fatale = [this](const std::string& t) { fatali.push_back(t); };
  }
  void TearDown() override {
    gancio_errore_fatale = nullptr;
    imposta_risposta_finestre(nullptr);
  }

  static void pulisci() {
    Form1.riempi(fondo);
    Form1.Picture2.ridimensiona(600, 297);
    Form1.Picture2.riempi(fondo);
  }

  void verifica(const std::string& banco_bmp, const std::vector<quadrante>& tabella) {
    ASSERT_TRUE(fatali.empty()) << fatali[0];
    Superficie banco;
    ASSERT_TRUE(banco.carica_bmp(programma + banco_bmp)) << banco_bmp;
    for (const quadrante& q : tabella) {
      SCOPED_TRACE(q.nome);
      const POINTAPI p = q.perno();
      ASSERT_FALSE(p.x == 0 && p.y == 0) << "not on the desk";
      const POINTAPI p_ago = q.nella_vista ? POINTAPI{p.x - posizione_finestra_esterna, p.y + scostamento_vista} : p;
      for (double v : q.valori) {
        SCOPED_TRACE(v);
        const double atteso = q.scala.angolo(v) + q.aggiunta;
        const tacca_trovata t = tacca_del_quadrante(banco, p, q.tacche, atteso, q.finestra, q.inchiostro_chiaro);
        EXPECT_GT(t.inchiostro, 0.4 * (q.tacche.r_a - q.tacche.r_da)) << "no tick on the face at the value's angle";
        pulisci();
        q.disegna(v);
        const double a = lancetta(q.nella_vista ? static_cast<Superficie&>(Form1.Picture2) : Form1, p_ago, q.ago, atteso);
        EXPECT_FALSE(std::isnan(a)) << "no needle drawn near the value's angle";
        EXPECT_NEAR(scarto(a, t.angolo), 0, 0.03) << "needle at " << a << " rad, its tick at " << t.angolo;
      }
      // One graduation before the first tick and after the last the face has no tick of the
      // kind (where that place is not already the other end of a face that nearly closes).
      if (q.passo > 0) {
        const double primo = q.scala.angolo(q.valori[0]), ultimo = q.scala.angolo(q.valori[2]);
        for (const auto& [oltre, altro_capo] : {std::pair{q.valori[0] - q.passo, ultimo}, {q.valori[2] + q.passo, primo}}) {
          const double a = q.scala.angolo(oltre);
          if (std::abs(scarto(a, altro_capo)) < 4 * q.finestra) continue;
          const tacca_trovata t =
              tacca_del_quadrante(banco, p, q.tacche, a + q.aggiunta, q.finestra, q.inchiostro_chiaro, 60);
          EXPECT_LT(t.inchiostro, 0.15 * (q.tacche.r_a - q.tacche.r_da)) << "the face goes on to " << oltre;
        }
      }
    }
  }

  std::vector<std::string> fatali;
};

// --- the E.444R ----------------------------------------------------------------------------

TEST_F(ScaleQuadranti, E444R) {
  e444r_carica_cabina(percorso_programma + "\\444r\\cabina_444r.txt");
  visualizzazioni_nascoste[2] = 0;
  auto posto = [](const POINTAPI& p) { return [&p] { return p; }; };
  const double kmh = metri_al_secondo_per_kmh;
  // Light ticks on the black electrical faces, dark ticks on the cream gauges and the clock.
  const std::vector<quadrante> tabella = {
      {"tachimetro", posto(posizione_tachimetro), false, scala_e444r_tachimetro, 0, {0, 100 * kmh, 250 * kmh}, 50 * kmh,
       {47.1, 47.9}, true, {30, 49}, [](double v) {
         velocita_treno = v;
         e444r_lancetta_tachimetro();
       }},
      {"doppio manometro, barilotto", posto(posizione_doppio_manometro), false, scala_e444r_barilotto, 0, {0, 3, 10}, 1,
       {33.3, 34.3}, false, {18, 32}, [](double v) {
         pressione_barilotto = v;
         pressione_condotta = v > 5 ? v - 5 : v + 5;
         e444r_lancette_doppio_manometro();
       }},
      {"doppio manometro, condotta", posto(posizione_doppio_manometro), false, scala_e444r_condotta, 0, {0, 3, 10}, 1,
       {33.3, 34.3}, false, {18, 32}, [](double v) {
         pressione_condotta = v;
         pressione_barilotto = v > 5 ? v - 5 : v + 5;
         e444r_lancette_doppio_manometro();
       }},
      {"cilindri 1", posto(posizione_manometro_cilindri), false, scala_e444r_cilindri, 0, {0, 4, 10}, 1, {21.6, 23.2}, false,
       {12, 23}, [](double v) {
         pressione_manometro_cilindri = v;
         e444r_lancetta_cilindri();
       }},
      {"cilindri 2", posto(posizione_manometro_cilindri_2), false, scala_e444r_cilindri, 0, {0, 4, 10}, 1, {21.6, 23.2},
       false, {12, 23}, [](double v) {
         pressione_manometro_cilindri = v;
         e444r_lancetta_cilindri();
       }},
      {"serbatoi", posto(posizione_manometro_serbatoi), false, scala_e444r_serbatoi, 0, {0, 6, 14}, 2, {20.6, 21.3},
       false, {12, 20}, [](double v) {
         pressione_serbatoi_principali = v;
         e444r_lancetta_serbatoi();
       }},
      {"voltmetro linea", posto(posizione_voltmetro_linea), false, scala_e444r_voltmetro_linea, 0, {0, 2000, 4000}, 1000,
       {21.6, 22.4}, true, {14, 24}, [](double v) {
         tensione_voltmetro = v;
         e444r_lancetta_voltmetro_linea();
       }},
      {"amperometro linea 2", posto(posizione_amperometro_secondario), false, scala_e444r_amperometro_linea, 0,
       {0, 600, 1200}, 200, {21.6, 22.4}, true, {14, 24}, [](double v) {
         corrente_amperometro = v;
         e444r_lancetta_amperometro_linea();
       }},
      {"amperometro linea 1", posto(posizione_amperometro_principale), false, scala_e444r_amperometro_linea, 0,
       {0, 600, 1200}, 200, {21.6, 22.4}, true, {14, 24}, [](double v) {
         // Above notch 46 the main needle goes to the reading (here in one long step).
         tacca = 50;
         passo_tempo = 10;
         corrente_amperometro = v;
         e444r_lancetta_amperometro_linea();
       }},
      {"voltmetro gs 1", posto(posizione_voltmetro_gs_1), false, scala_e444r_voltmetro_gs, 0, {0, 200, 500}, 100,
       {20.6, 21.4}, true, {14, 23}, [](double v) {
         tensione_gs_1 = v;
         e444r_lancetta_voltmetro_gs1();
       }},
      {"voltmetro gs 2", posto(posizione_voltmetro_gs_2), false, scala_e444r_voltmetro_gs, 0, {0, 200, 500}, 100,
       {20.6, 21.4}, true, {14, 23}, [](double v) {
         tensione_gs_2 = v;
         e444r_lancetta_voltmetro_gs2();
       }},
      {"voltmetro batterie", posto(posizione_voltmetro_batterie), false, scala_e444r_voltmetro_batterie, 0, {0, 20, 40},
       10, {18.1, 18.9}, true, {10, 18}, [](double v) {
         tensione_batterie = v;
         e444r_lancetta_voltmetro_batterie();
       }},
      {"amperometro batterie", posto(posizione_amperometro_batterie), false, scala_e444r_amperometro_batterie, 0,
       {-200, 0, 200}, 100, {18.1, 18.9}, true, {10, 18}, [](double v) {
         corrente_batterie = v;
         e444r_lancetta_amperometro_batterie();
       }},
      {"orologio, ore", posto(posizione_orologio_lancette), false, scala_e444r_orologio_ore, 0, {0, 4, 9}, 0, {21, 23},
       false, {9, 14}, [](double v) {
         ore = int32_t(v);
         minuti = secondi = 0;
         ore_disegnate = -1;
         colore_orologio_lancetta_minuti.rgb = colore_orologio_lancetta_secondi.rgb = fondo;
         colore_orologio_lancetta_ore.rgb = RGB(255, 0, 255);
         e444r_disegna_orologio();
       }},
      {"freno continuo", posto(posizione_freno_continuo), false, scala_e444r_freno_continuo, 0, {3, 4, 5}, 0,
       {59, 62.5}, true, {30, 50}, [](double v) {
         pressione_rubinetto_freno = v;
         e444r_disegna_freno_continuo();
       }},
      // The brake valve's numbered service steps (4 at 4.3 bar … 1 at 4.75), 0.15 bar apart and
      // longer than its plain ticks: none a step beyond them (4.15, nor 4.9, the running band).
      {"freno continuo, passi numerati", posto(posizione_freno_continuo), false, scala_e444r_freno_continuo, 0,
       {4.3, 4.6, 4.75}, 0.15, {55.5, 57.5}, true, {30, 50}, [](double v) {
         pressione_rubinetto_freno = v;
         e444r_disegna_freno_continuo();
       }},
      {"freno moderabile", posto(posizione_freno_moderabile), false, scala_e444r_freno_moderabile, 0, {0, 0.5, 1}, 0,
       {51, 57}, true, {22, 40}, [](double v) {
         leva_freno_moderabile = v;
         e444r_disegna_freno_moderabile();
       }},
  };
  verifica("444r/bmp/444r_cabina.bmp", tabella);
}

// --- the E.646 and the E.645: one desk layout, each its own pictures -------------------------

std::vector<quadrante> quadranti_e646() {
  auto posto = [](const POINTAPI& p) { return [&p] { return p; }; };
  const double kmh = metri_al_secondo_per_kmh;
  // The sector meters: light ticks on a black arc above the pivot; the needle is cut 14 px
  // above the pivot and ends 43 px out.
  auto settore = [&](const char* nome, const POINTAPI& p, scala_strumento s, std::array<double, 3> v, double passo,
                     std::function<void(double)> d) {
    return quadrante{nome, posto(p), false, s, 0, {v[0], v[1], v[2]}, passo, {36.5, 38.5}, true, {32, 43}, std::move(d)};
  };
  return {
      {"tachimetro", posto(posizione_tachimetro), false, scala_e646_tachimetro, 0, {0, 80 * kmh, 160 * kmh}, 20 * kmh,
       {46.6, 47.7}, true, {36, 54}, [](double v) {
         velocita_treno = v;
         velocita_slittamento = 0;
         lampeggio_spie_slittamento[2] = 0;
         e646_lancetta_tachimetro();
       }},
      settore("voltmetro linea", posizione_voltmetro_linea, scala_e646_voltmetro_linea, {0, 2000, 5000}, 1000,
              [](double v) {
                tensione_voltmetro = v;
                e646_lancetta_voltmetro_linea();
              }),
      settore("amperometro motori", posizione_amperometro_principale, scala_e646_amperometro_motori, {0, 200, 600}, 200,
              [](double v) {
                corrente_amperometro = v;
                calo_corrente_slittamento = 0;
                e646_lancetta_amperometro_linea();
              }),
      settore("amperometro ausiliari", posizione_amperometro_ausiliari, scala_e646_amperometro_ausiliari, {0, 10, 30}, 10,
              [](double v) {
                corrente_servizi_ausiliari = v;
                e646_lancetta_amperometro_ausiliari();
              }),
      settore("voltmetro batterie", posizione_voltmetro_batterie, scala_e646_voltmetro_batterie, {0, 10, 30}, 10,
              [](double v) {
                tensione_batterie = v;
                e646_lancetta_voltmetro_batterie();
              }),
      settore("amperometro batterie", posizione_amperometro_batterie, scala_e646_amperometro_batterie, {-50, 0, 50}, 25,
              [](double v) {
                corrente_batterie = v;
                e646_lancetta_amperometro_batterie();
              }),
      // Drawn into the view every frame: the double gauge, the cylinder and reservoir gauges.
      {"doppio manometro, barilotto", posto(posizione_doppio_manometro), true, scala_e646_manometro, 0, {0, 4, 10}, 2,
       {25.8, 27.4}, true, {16, 27}, [](double v) {
         pressione_barilotto = v;
         pressione_condotta = v > 5 ? v - 5 : v + 5;
         e646_lancette_doppio_manometro();
       }},
      {"doppio manometro, condotta", posto(posizione_doppio_manometro), true, scala_e646_condotta, 0, {0, 4, 10}, 2,
       {25.8, 27.4}, true, {16, 30}, [](double v) {
         pressione_condotta = v;
         pressione_barilotto = v > 5 ? v - 5 : v + 5;
         e646_lancette_doppio_manometro();
       }},
      {"cilindri", posto(posizione_manometro_cilindri), true, scala_e646_manometro, 0, {0, 4, 10}, 2, {16.5, 18.5}, true,
       {12, 23}, [](double v) {
         pressione_manometro_cilindri = v;
         e646_lancetta_cilindri();
       }},
      {"serbatoi", posto(posizione_manometro_serbatoi), true, scala_e646_manometro, 0, {0, 4, 10}, 2, {16.5, 18.5}, true,
       {12, 23}, [](double v) {
         pressione_serbatoi_principali = v;
         e646_lancetta_serbatoi();
       }},
      // The master controller: its long arm on the mark of the notch it stands on.
      {"roncola", posto(posizione_roncola_perno), false, scala_e646_roncola, pi,
       {e646_posizione_tacca(0), e646_posizione_tacca(32), e646_posizione_tacca(60)}, 0, {113.5, 117.5}, true,
       {100, 103.5},
       [](double v) {
         leva_roncola = v;
         nottolino_roncola = spinta_roncola = 0;
         ridisegna_roncola = 1;
         e646_disegna_roncola();
       },
       0.02},
  };
}

TEST_F(ScaleQuadranti, E646) {
  e646_carica_cabina(percorso_programma + "\\646\\cabina_646.txt");
  verifica("646/bmp/646_cabina.bmp", quadranti_e646());
}

TEST_F(ScaleQuadranti, E645) {
  e646_carica_cabina(percorso_programma + "\\645\\cabina_645.txt");
  verifica("645/bmp/645_cabina.bmp", quadranti_e646());
}

}  // namespace
}  // namespace vardomix::prova_scale_quadranti
