// The numbers of every instrument face of every vehicle, read from the installed desk pictures.
// The desk generators publish where they put each number and each other word of a face (the
// record in build/.../quadranti/<vehicle>.txt: the ink box of each text, the tick each number
// stands for, the hub); the test then looks at the pixels of the installed picture: the number's
// ink is inside its box and nothing else is inked on the pixel ring round it (no other number,
// word, tick, band or hub touches it), no two boxes of a face overlap or touch, the hub covers
// none, each number stands beside its own tick and nearer to it than to any other number's, and
// the needle at rest, drawn by the vehicle's own painter from its cab layout file, crosses none.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iomanip>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "frame/finestra_principale.h"
#include "frame/form1.h"
#include "frame/stato_frame.h"
#include "platform/finestre_messaggio.h"
#include "platform/superficie.h"
#include "supervision/stato_supervision.h"
#include "tests/support/banco_prova.h"
#include "tests/support/cartella_prova.h"
#include "vehicles/ale642/banco_ale642.h"
#include "vehicles/ale642/stato_ale642.h"
#include "vehicles/ale642/stato_banco_ale642.h"
#include "vehicles/comune/scale_taf_ale642.h"
#include "vehicles/e444r/cabina_e444r.h"
#include "vehicles/e444r/lancette_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e646/banco_e646.h"
#include "vehicles/e646/stato_e646.h"
#include "vehicles/stato_mezzi.h"
#include "vehicles/taf/banco_taf.h"
#include "vehicles/taf/stato_taf.h"

namespace vardomix::prova_numeri_quadranti {
namespace {

const std::string programma = std::string(VARDOMIX_PROGRAMMA_BUILD) + "/";
const std::string quadranti = std::string(VARDOMIX_QUADRANTI_BUILD) + "/";
constexpr COLORREF fondo = RGB(12, 34, 56);  // no needle is painted in it

// --- the generators' record ----------------------------------------------------------------

struct scatola {
  int x = 0, y = 0, w = 0, h = 0;
  scatola allargata(int k) const { return {x - k, y - k, w + 2 * k, h + 2 * k}; }
  bool contiene(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
  bool interseca(const scatola& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
  // Distance from a point (picture coordinates, pixel corners at whole numbers) to the box.
  double distanza(double px, double py) const {
    const double dx = std::max({double(x) - px, 0.0, px - double(x + w)});
    const double dy = std::max({double(y) - py, 0.0, py - double(y + h)});
    return std::hypot(dx, dy);
  }
};

struct scritta {
  std::string testo;
  scatola box;
  bool numero = false;
  double tx = 0, ty = 0;  // a number's tick: its end that faces the number
  // The ray it is read on: a round dial's, from its centre (cx, cy) through the tick, with half
  // a tick step of angle (rad) either side; or an edgewise meter's row of the tick, with half a
  // tick step of rows either side.
  std::string raggio;  // "tondo" or "riga"
  double cx = 0, cy = 0, mezzo_passo = 0;
};

struct faccia {
  std::string nome, immagine;
  double mozzo_x = 0, mozzo_y = 0, r_mozzo = 0;
  std::vector<scritta> scritte;
};

std::vector<faccia> leggi_record(const std::string& file) {
  std::vector<faccia> facce;
  std::ifstream in(file);
  EXPECT_TRUE(in.good()) << "no faces' record " << file;
  std::string riga;
  while (std::getline(in, riga)) {
    std::istringstream r(riga);
    std::string tipo;
    r >> tipo;
    if (tipo == "faccia") {
      faccia f;
      r >> std::quoted(f.nome) >> std::quoted(f.immagine) >> f.mozzo_x >> f.mozzo_y >> f.r_mozzo;
      facce.push_back(f);
    } else if (tipo == "numero" || tipo == "scritta") {
      scritta s;
      s.numero = tipo == "numero";
      r >> std::quoted(s.testo) >> s.box.x >> s.box.y >> s.box.w >> s.box.h;
      if (s.numero) {
        r >> s.tx >> s.ty >> s.raggio;
        if (s.raggio == "tondo") r >> s.cx >> s.cy >> s.mezzo_passo;
        else if (s.raggio == "riga") r >> s.mezzo_passo;
        else r.setstate(std::ios::failbit);
      }
      EXPECT_FALSE(facce.empty() || r.fail()) << riga;
      if (!facce.empty() && !r.fail()) facce.back().scritte.push_back(s);
    }
  }
  return facce;
}

// --- the pixels ----------------------------------------------------------------------------

double luce(uint32_t p) { return 0.299 * (p >> 16 & 255u) + 0.587 * (p >> 8 & 255u) + 0.114 * (p & 255u); }

// The face's own brightness about a box: the most common brightness (in steps of 8) of the three
// pixel rings round it, which a touching word or tick does not outweigh.
double luce_faccia(const Superficie& s, const scatola& b) {
  std::map<int, int> conta;
  for (int y = b.y - 3; y < b.y + b.h + 3; ++y)
    for (int x = b.x - 3; x < b.x + b.w + 3; ++x)
      if (!b.contiene(x, y) && x >= 0 && y >= 0 && x < s.larghezza() && y < s.altezza())
        ++conta[int(luce(s.riga(y)[x]) / 8)];
  int migliore = 0, volte = -1;
  for (const auto& [k, n] : conta)
    if (n > volte) migliore = k, volte = n;
  return migliore * 8 + 4;
}

// Ink: a pixel that stands out from the face by more than a sixth of the range.
bool inchiostrato(const Superficie& s, int x, int y, double faccia) {
  if (x < 0 || y < 0 || x >= s.larghezza() || y >= s.altezza()) return false;
  return std::fabs(luce(s.riga(y)[x]) - faccia) > 40;
}

// --- the needles at rest ---------------------------------------------------------------------

// How each face's needles are drawn at rest; `nella_vista`: drawn into the view canvas (the
// pivot mapped there), not onto the desk.
struct ago_a_riposo {
  std::function<void()> disegna;
  bool nella_vista = false;
};

// The pixels (desk picture coordinates) that the needles of a face at rest paint over a plain
// surface.
std::set<std::pair<int, int>> pixel_aghi(const ago_a_riposo& a) {
  Form1.riempi(fondo);
  Form1.Picture2.ridimensiona(600, 297);
  Form1.Picture2.riempi(fondo);
  a.disegna();
  Superficie& s = a.nella_vista ? static_cast<Superficie&>(Form1.Picture2) : Form1;
  const int dx = a.nella_vista ? posizione_finestra_esterna : 0, dy = a.nella_vista ? -scostamento_vista : 0;
  const uint32_t vuoto = s.riga(0)[0];
  std::set<std::pair<int, int>> p;
  for (int y = 0; y < s.altezza(); ++y)
    for (int x = 0; x < s.larghezza(); ++x)
      if (s.riga(y)[x] != vuoto) p.insert({x + dx, y + dy});
  return p;
}

// --- the checks ------------------------------------------------------------------------------

class NumeriQuadranti : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { cartella = std::make_unique<CartellaProva>(); }
  static void TearDownTestSuite() { cartella.reset(); }
  void SetUp() override {
    banco_prova::apri_finestra(cartella->percorso(), fatali);
    passo_tempo = 100;  // smoothed needles and bars reach their reading in one drawing
  }
  void TearDown() override {
    banco_prova::chiudi_finestra();
    passo_tempo = 0.05;
  }

  // Every face of the record; `aghi` names the faces that must be there and their needles
  // (a face without an entry there has no needle at rest: the clock).
  void verifica(const std::string& record, const std::map<std::string, ago_a_riposo>& aghi,
                const std::function<void(const std::string& immagine)>& carica_layout, size_t facce_attese) {
    ASSERT_TRUE(fatali.empty()) << fatali[0];
    const std::vector<faccia> facce = leggi_record(quadranti + record);
    ASSERT_EQ(facce.size(), facce_attese) << record;
    std::map<std::string, Superficie> immagini;
    for (const faccia& f : facce) {
      SCOPED_TRACE(f.nome + " in " + f.immagine);
      if (!immagini.count(f.immagine)) {
        ASSERT_TRUE(immagini[f.immagine].carica_bmp(programma + f.immagine));
      }
      const Superficie& im = immagini[f.immagine];
      std::vector<const scritta*> numeri;
      for (const scritta& s : f.scritte)
        if (s.numero) numeri.push_back(&s);
      EXPECT_GE(numeri.size(), 3u) << "a face with fewer than three numbers";
      std::set<std::pair<int, int>> ago;
      if (const auto a = aghi.find(f.nome); a != aghi.end()) {
        carica_layout(f.immagine);
        ASSERT_TRUE(fatali.empty()) << fatali[0];
        ago = pixel_aghi(a->second);
        EXPECT_GT(ago.size(), 3u) << "no needle drawn at rest";
      } else {
        EXPECT_EQ(f.nome, "orologio a lancette") << "a face without its needle";
      }
      for (const scritta* n : numeri) {
        SCOPED_TRACE("number " + n->testo);
        const scatola& b = n->box;
        ASSERT_TRUE(b.x >= 1 && b.y >= 1 && b.x + b.w < im.larghezza() && b.y + b.h < im.altezza())
            << "box off the picture";
        // Its ink inside its box, nothing inked on the ring round it.
        const double faccia_qui = luce_faccia(im, b);
        int ink = 0;
        for (int y = b.y; y < b.y + b.h; ++y)
          for (int x = b.x; x < b.x + b.w; ++x) ink += inchiostrato(im, x, y, faccia_qui) ? 1 : 0;
        EXPECT_GE(ink, std::max(3, b.w * b.h / 6)) << "the number's box holds no ink";
        const scatola anello = b.allargata(1);
        std::string toccati;
        for (int y = anello.y; y < anello.y + anello.h; ++y)
          for (int x = anello.x; x < anello.x + anello.w; ++x)
            if (!b.contiene(x, y) && inchiostrato(im, x, y, faccia_qui))
              toccati += " " + std::to_string(x) + "," + std::to_string(y);
        EXPECT_TRUE(toccati.empty()) << "ink touches the number at" << toccati;
        // No other text's box overlaps or touches its box.
        for (const scritta& o : f.scritte)
          EXPECT_TRUE(&o == n || !anello.interseca(o.box)) << "touches \"" << o.testo << "\"";
        // The hub covers none.
        if (f.r_mozzo > 0) {
          EXPECT_GT(b.distanza(f.mozzo_x, f.mozzo_y), f.r_mozzo + 1) << "under the hub";
        }
        // Beside its own tick, nearer to it than to any other number's tick.
        const double propria = b.distanza(n->tx, n->ty);
        EXPECT_LE(propria, 8) << "far from its tick";
        for (const scritta* o : numeri)
          EXPECT_TRUE(o == n || propria < b.distanza(o->tx, o->ty))
              << "nearer to the tick of " << o->testo << " (" << b.distanza(o->tx, o->ty) << ") than to its own ("
              << propria << ")";
        // Centred on its value's ray: the centre of its ink within half a tick step of it.
        const double bx = b.x + b.w / 2.0, by = b.y + b.h / 2.0;
        if (n->raggio == "tondo") {
          const double scarto = std::remainder(std::atan2(by - n->cy, bx - n->cx) - std::atan2(n->ty - n->cy, n->tx - n->cx),
                                               2 * M_PI);
          EXPECT_LE(std::fabs(scarto), n->mezzo_passo)
              << "centred " << scarto << " rad off its ray (half a tick step: " << n->mezzo_passo << ")";
        } else {
          EXPECT_LE(std::fabs(by - n->ty), n->mezzo_passo)
              << "centred " << by - n->ty << " rows off its tick's row (half a tick step: " << n->mezzo_passo << ")";
        }
        // The needle at rest crosses none.
        std::string sotto_ago;
        for (const auto& [x, y] : ago)
          if (anello.contiene(x, y)) sotto_ago += " " + std::to_string(x) + "," + std::to_string(y);
        EXPECT_TRUE(sotto_ago.empty()) << "the needle at rest crosses the number (box " << b.x << "," << b.y << " "
                                       << b.w << "x" << b.h << ") at" << sotto_ago;
      }
    }
    for (const auto& voce : aghi) {
      const auto& nome = voce.first;  // named, not bound: clang before 16 cannot capture a binding
      const bool c = std::any_of(facce.begin(), facce.end(), [&](const faccia& f) { return f.nome == nome; });
      EXPECT_TRUE(c) << "no face recorded for " << nome;
    }
  }

  static std::unique_ptr<CartellaProva> cartella;
  std::vector<std::string> fatali;
};
std::unique_ptr<CartellaProva> NumeriQuadranti::cartella;

// --- the vehicles ----------------------------------------------------------------------------

TEST_F(NumeriQuadranti, E444R) {
  visualizzazioni_nascoste[2] = 0;  // the cab-signal speed mark off: the speedometer's needle alone
  const std::map<std::string, ago_a_riposo> aghi = {
      {"tachimetro", {[] {
         velocita_treno = 0;
         e444r_lancetta_tachimetro();
       }}},
      {"doppio manometro", {[] {
         pressione_barilotto = pressione_condotta = 0;
         e444r_lancette_doppio_manometro();
       }}},
      {"manometro cilindri freno 1", {[] {
         pressione_manometro_cilindri = 0;
         e444r_lancetta_cilindri();
       }}},
      {"manometro cilindri freno 2", {[] {
         pressione_manometro_cilindri = 0;
         e444r_lancetta_cilindri();
       }}},
      {"manometro serbatoi", {[] {
         pressione_serbatoi_principali = 0;
         e444r_lancetta_serbatoi();
       }}},
      {"voltmetro linea", {[] {
         tensione_voltmetro = 0;
         e444r_lancetta_voltmetro_linea();
       }}},
      {"amperometro linea 1", {[] {
         corrente_amperometro = 0;
         e444r_lancetta_amperometro_linea();
       }}},
      {"amperometro linea 2", {[] {
         corrente_amperometro = 0;
         e444r_lancetta_amperometro_linea();
       }}},
      {"voltmetro gs 1", {[] {
         tensione_gs_1 = 0;
         e444r_lancetta_voltmetro_gs1();
       }}},
      {"voltmetro gs 2", {[] {
         tensione_gs_2 = 0;
         e444r_lancetta_voltmetro_gs2();
       }}},
      {"voltmetro batteri", {[] {
         tensione_batterie = 0;
         e444r_lancetta_voltmetro_batterie();
       }}},
      {"amperometro batteri", {[] {
         corrente_batterie = 0;
         e444r_lancetta_amperometro_batterie();
       }}},
  };
  // The on-screen desk and the physical desk's picture, each with its own layout file.
  verifica("444r.txt", aghi,
           [](const std::string& immagine) {
             e444r_carica_cabina(percorso_programma + (immagine.find("banco_cabina") != std::string::npos
                                                           ? "\\444r\\banco_cabina_444r.txt"
                                                           : "\\444r\\cabina_444r.txt"));
           },
           2 * 13);
}

std::map<std::string, ago_a_riposo> aghi_e646() {
  return {
      {"tachimetro", {[] {
         velocita_treno = 0;
         velocita_slittamento = 0;
         lampeggio_spie_slittamento[2] = 0;
         e646_lancetta_tachimetro();
       }}},
      {"voltmetro linea", {[] {
         tensione_voltmetro = 0;
         e646_lancetta_voltmetro_linea();
       }}},
      {"amperometro motori", {[] {
         corrente_amperometro = 0;
         calo_corrente_slittamento = 0;
         e646_lancetta_amperometro_linea();
       }}},
      {"amperometro ausiliari", {[] {
         corrente_servizi_ausiliari = 0;
         e646_lancetta_amperometro_ausiliari();
       }}},
      {"voltmetro batterie", {[] {
         tensione_batterie = 0;
         e646_lancetta_voltmetro_batterie();
       }}},
      {"amperometro batteria", {[] {
         corrente_batterie = 0;
         e646_lancetta_amperometro_batterie();
       }}},
      // Drawn into the view every frame.
      {"doppio manometro", {[] {
                              pressione_barilotto = pressione_condotta = 0;
                              e646_lancette_doppio_manometro();
                            },
                            true}},
      {"manometro cilindri", {[] {
                                pressione_manometro_cilindri = 0;
                                e646_lancetta_cilindri();
                              },
                              true}},
      {"manometro serbatoi", {[] {
                                pressione_serbatoi_principali = 0;
                                e646_lancetta_serbatoi();
                              },
                              true}},
  };
}

TEST_F(NumeriQuadranti, E646) {
  verifica("646.txt", aghi_e646(),
           [](const std::string&) { e646_carica_cabina(percorso_programma + "\\646\\cabina_646.txt"); }, 9);
}

TEST_F(NumeriQuadranti, E645) {
  verifica("645.txt", aghi_e646(),
           [](const std::string&) { e646_carica_cabina(percorso_programma + "\\645\\cabina_645.txt"); }, 9);
}

// The brake gauges the TAF and the ALe 642 share, drawn by the same painters.
std::map<std::string, ago_a_riposo> con_manometri_taf_ale642(std::map<std::string, ago_a_riposo> aghi) {
  aghi["doppio manometro"] = {[] {
    pressione_condotta = pressione_barilotto = 0;
    ale642_lancette_doppio_manometro();
  }};
  aghi["manometro cilindri"] = {[] {
    pressione_manometro_cilindri = pressione_manometro_cilindri_2 = 0;
    taf_lancetta_cilindri();
  }};
  aghi["manometro serbatoi"] = {[] {
    pressione_serbatoi_principali = 0;
    ale642_lancetta_serbatoi();
  }};
  return aghi;
}

TEST_F(NumeriQuadranti, Taf) {
  auto carica = [](const std::string&) {
    taf_carica_cabina(percorso_programma + "\\TAF\\cabina_TAF.txt");
    taf_carica_bitmap();
    EXPECT_EQ(taf_carica_colori(), 0);
  };
  const std::map<std::string, ago_a_riposo> aghi = {
      {"tachimetro", {[] {
         velocita_treno = 0;
         taf_lancetta_tachimetro();
       }}},
      {"chilonewton", {[] {
         forza_trazione_totale = forza_trazione_mostrata = forza_trazione_unita_1 = forza_trazione_unita_2 = 0;
         taf_lancetta_chilonewton();
       }}},
      {"voltmetro batterie", {[] {
         tensione_batterie = 0;
         taf_lancetta_voltmetro_batterie();
       }}},
      // The left monitor's two dials.
      {"voltmetro linea lancetta", {[] {
         tensione_voltmetro = 0;
         taf_lancetta_voltmetro_linea();
       }}},
      {"amperometro linea", {[] {
         corrente_amperometro = corrente_servizi_ausiliari = 0;
         taf_lancetta_amperometro_linea();
       }}},
  };
  verifica("taf.txt", con_manometri_taf_ale642(aghi), carica, 8);
}

TEST_F(NumeriQuadranti, Ale642) {
  auto carica = [](const std::string&) {
    ale642_carica_cabina(percorso_programma + "\\642\\cabina_ale642.txt");
    ale642_carica_bitmap();
    EXPECT_EQ(ale642_carica_colori(), 0);
    velocita_slittamento = 0;
    interruttore_prova_lampade = 0;
    motori_esclusi = 0;
  };
  const std::map<std::string, ago_a_riposo> aghi = {
      {"tachimetro", {[] {
         velocita_treno = 0;
         banco_ale642.angolo_lancetta_tachimetro = 0;  // the needle as it starts, at its rest
         ale642_lancetta_tachimetro();
       }}},
      {"voltmetro linea", {[] {
         tensione_voltmetro = 0;
         ale642_lancetta_voltmetro_linea();
       }}},
      {"amperometro totale", {[] {
         corrente_amperometro = 0;
         ale642_lancetta_amperometro_linea();
       }}},
      {"amperometro ramo", {[] {
         corrente_ramo = 0;
         ale642_lancetta_amperometro_ramo();
       }}},
      // Its bar at rest, the voltage and (its push button held) the current both 0.
      {"voltmetro amperometro batterie", {[] {
         interruttore_freno_a_molla = 0;
         tensione_batterie = corrente_batterie = 0;
         ale642_lancetta_voltmetro_batterie();
         interruttore_freno_a_molla = 1;
         ale642_lancetta_voltmetro_batterie();
         interruttore_freno_a_molla = 0;
       }}},
  };
  verifica("642.txt", con_manometri_taf_ale642(aghi), carica, 8);
}

}  // namespace
}  // namespace vardomix::prova_numeri_quadranti
