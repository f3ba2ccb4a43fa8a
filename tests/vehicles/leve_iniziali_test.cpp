// A scenario record is a file anyone may write. Records whose starting reverser and handle
// values are far out of range (huge, huge negative, NaN, ±infinity) start every vehicle with
// its handles within their travel, a value that is no number at rest, and the run goes on for
// a few frames with the desk drawing them (the sanitizers of the test build stop the program
// at any overflow on the way).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "frame/avvio.h"
#include "frame/stato_frame.h"
#include "platform/finestre_messaggio.h"
#include "platform/orologio.h"
#include "scenario/tipi_scenario.h"
#include "tests/support/cartella_prova.h"
#include "vehicles/comune/leve_iniziali.h"
#include "vehicles/e444r/corsa_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e646/stato_e646.h"
#include "vehicles/taf/stato_taf.h"

namespace vardomix::prova_leve_iniziali {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// Where a hostile value puts a handle: the top or the bottom of its travel, or at rest.
enum class atteso { alto, basso, riposo };

struct caso_ostile {
  const char* nome;
  int32_t invertitore;  // the record's starting reverser
  double valore;        // every handle value of the record
};
const caso_ostile casi[] = {
    {"enormi", std::numeric_limits<int32_t>::max(), 1e300},
    {"enormi negativi", std::numeric_limits<int32_t>::min(), -1e300},
    {"NaN", 2, nan},
    {"+inf", -7, inf},
    {"-inf", 1, -inf},
};

atteso dove(double v) { return !std::isfinite(v) ? atteso::riposo : v > 0 ? atteso::alto : atteso::basso; }
int32_t invertitore_atteso(int32_t v) { return v < -1 ? -1 : v > 1 ? 1 : v; }

// A handle as the run shows it: its position, travel and rest. A handle started at the top of
// its travel may have sprung back by the end of the start-up (the brake valve to the running
// position, the straight-air handle out of its spring-return range): no lower than ritorno.
struct leva_osservata {
  const char* nome;
  std::function<double()> posizione;
  double basso, alto, riposo;
  double ritorno = std::numeric_limits<double>::quiet_NaN();  // NaN: it stays at the top
};

struct mezzo_provato {
  const char* codice;
  const char* treno;  // scenario Prato_Vaiano_<treno>
  std::vector<leva_osservata> leve;
};

std::vector<leva_osservata> leve_comuni() {
  return {
      {"rubinetto del freno", [] { return pressione_rubinetto_freno; }, 2.73, 5.4, 5.1, 5.1},
      {"freno moderabile", [] { return leva_freno_moderabile; }, 0, 1.08, 0, 1.0},
  };
}

std::vector<mezzo_provato> mezzi_provati() {
  auto con = [](std::vector<leva_osservata> proprie) {
    std::vector<leva_osservata> v = leve_comuni();
    v.insert(v.end(), proprie.begin(), proprie.end());
    return v;
  };
  const std::vector<leva_osservata> roncola = {
      {"roncola (tacca)", [] { return double(tacca_roncola); }, 0, 60, 0}};
  return {
      {"444R", "544",
       con({{"combinazione", [] { return leva_combinazione; }, 0, 1, 0},
            {"regolazione avviamento", [] { return leva_regolazione_avviamento; }, 0, 1, 0}})},
      {"646", "2310", con(roncola)},
      {"645", "53417", con(roncola)},
      {"TAF", "4212",
       con({{"coppia manuale", [] { return leva_coppia_manuale; }, 0, 1, 0},
            {"coppia automatica", [] { return leva_coppia_automatica; }, 0, 1, 0},
            {"velocita impostata", [] { return double(velocita_impostata); }, 0, 140, 0}})},
      {"642", "18560", con({{"coppia manuale", [] { return leva_coppia_manuale; }, 0, 1, 0}})},
  };
}

void rendi_ostile(tipo_condizioni_iniziali& c, const caso_ostile& k) {
  c.invertitore_iniziale = k.invertitore;
  c.regolazione_iniziale = k.valore;
  c.leva_freno_moderabile = k.valore;
  c.pressione_condotta = k.valore;  // the automatic brake valve's setting
  c.corrente_regolazione = k.valore;
  c.indebolimento_campo = k.valore;
  c.tacca_massima = k.valore;
  c.parametri[12] = k.valore;  // the TAF's set speed
  c.parametri[21] = k.valore;  // the TAF's automatic torque lever
  c.trazione_inserita = 0;
}

// What the observer saw of one run.
struct osservazione {
  bool avviata = false;
  int quadri = 0;
  int32_t comando_invertitore = 99, senso_marcia = 99;
  double leva_invertitore = -1, posizione_invertitore_646 = -100;
  std::vector<double> all_avvio, dopo_quadri;
  double leva_invertitore_dopo = -1, leva_invertitore_disegnata_dopo = -2;
};
osservazione o;
const mezzo_provato* in_prova = nullptr;
constexpr int quadri_provati = 8;

std::vector<double> posizioni() {
  std::vector<double> v;
  for (const leva_osservata& l : in_prova->leve) v.push_back(l.posizione());
  return v;
}

void osserva(passo_corsa p) {
  if (p == passo_corsa::avvio_finito) {
    o.avviata = true;
    o.comando_invertitore = comando_invertitore;
    o.senso_marcia = senso_marcia;
    o.leva_invertitore = leva_invertitore;
    o.posizione_invertitore_646 = posizione_invertitore_646;
    o.all_avvio = posizioni();
  }
  if (p != passo_corsa::attesa) return;
  orologio_prova_avanza(40);
  if (++o.quadri < quadri_provati) return;
  o.dopo_quadri = posizioni();
  o.leva_invertitore_dopo = leva_invertitore;
  o.leva_invertitore_disegnata_dopo = leva_invertitore_disegnata;
  esci_scenario = 1;
  tipo_mezzo = "";
  richiesta_carica_scenario = 0;
}

class LeveIniziali : public ::testing::Test {
 protected:
  void SetUp() override {
    imposta_risposta_finestre([](const std::string&, int stile, const std::string&) {
      return (stile & 7) == vbYesNo ? vbNo : risposta_predefinita(stile);
    });
  }
  void TearDown() override {
    osservatore_corsa = nullptr;
    imposta_risposta_finestre(nullptr);
  }
  CartellaProva cartella;
};

TEST_F(LeveIniziali, ValoriOstiliPartonoNellaCorsaDelleLeveSuOgniMezzo) {
  for (const mezzo_provato& m : mezzi_provati()) {
    const std::string file = cartella.nativo(std::string("scenari/Prato_Vaiano_") + m.treno + ".si3");
    tipo_scenario originale;
    ASSERT_TRUE(leggi_file_scenario(file, originale).letto) << m.codice;
    ASSERT_TRUE(cartella.scrivi("scenari/percorso_iniziale.inf", riga_percorso_iniziale("Prato_Vaiano", m.treno)));
    for (const caso_ostile& k : casi) {
      SCOPED_TRACE(std::string(m.codice) + ", " + k.nome);
      tipo_scenario s = originale;
      rendi_ostile(s.condizioni_iniziali, k);
      ASSERT_TRUE(scrivi_file_scenario(file, s));
      o = {};
      in_prova = &m;
      osservatore_corsa = &osserva;
      Form_Load();
      osservatore_corsa = nullptr;
      ASSERT_TRUE(o.avviata);
      ASSERT_EQ(o.quadri, quadri_provati) << "the run went on";

      const int32_t inv = invertitore_atteso(k.invertitore);
      EXPECT_EQ(o.comando_invertitore, inv);
      EXPECT_EQ(o.senso_marcia, inv);
      if (m.codice == std::string("646") || m.codice == std::string("645")) {
        EXPECT_EQ(o.posizione_invertitore_646, inv * 14.0);
      } else {
        EXPECT_EQ(o.leva_invertitore, (inv + 1) / 2.0);
        // The desk drew the reverser where it stands.
        EXPECT_EQ(o.leva_invertitore_disegnata_dopo, o.leva_invertitore_dopo);
      }

      for (size_t i = 0; i < m.leve.size(); ++i) {
        const leva_osservata& l = m.leve[i];
        SCOPED_TRACE(l.nome);
        const double all_avvio = o.all_avvio[i];
        switch (dove(k.valore)) {
          case atteso::riposo:
            EXPECT_EQ(all_avvio, l.riposo);
            break;
          case atteso::basso:
            EXPECT_EQ(all_avvio, l.basso);
            break;
          case atteso::alto:
            EXPECT_LE(all_avvio, l.alto);
            EXPECT_GE(all_avvio, std::isnan(l.ritorno) ? l.alto : l.ritorno);
            break;
        }
        const double dopo = o.dopo_quadri[i];
        EXPECT_TRUE(std::isfinite(dopo));
        EXPECT_GE(dopo, l.basso);
        EXPECT_LE(dopo, l.alto);
      }
    }
    ASSERT_TRUE(scrivi_file_scenario(file, originale));
  }
}

// The helpers on their own: the travel's ends for finite values however large, rest for values
// that are no number; the reverser's three positions; the brake valve's start rule.
TEST(LeveInizialiRegole, EstremiERiposo) {
  const struct {
    double v, atteso;
  } leve[] = {{0.4, 0.4}, {-3, 0}, {7, 1}, {1e308, 1}, {-1e308, 0}, {nan, 0.25}, {inf, 0.25}, {-inf, 0.25}};
  for (const auto& c : leve) EXPECT_EQ(leva_iniziale(c.v, 0, 1, 0.25), c.atteso) << c.v;

  const struct {
    int32_t v, atteso;
  } invertitori[] = {{-1, -1}, {0, 0}, {1, 1}, {2, 1}, {-2, -1},
                     {std::numeric_limits<int32_t>::max(), 1}, {std::numeric_limits<int32_t>::min(), -1}};
  for (const auto& c : invertitori) EXPECT_EQ(invertitore_iniziale(c.v), c.atteso) << c.v;

  const struct {
    double v, atteso;
  } rubinetti[] = {{5.0, 5.1}, {4.2, 4.2}, {2.0, 2.73}, {6, 5.4}, {1e300, 5.4}, {-1e300, 2.73},
                   {nan, 5.1},  {inf, 5.1}, {-inf, 5.1}};
  for (const auto& c : rubinetti) EXPECT_EQ(rubinetto_freno_iniziale(c.v), c.atteso) << c.v;
}

}  // namespace
}  // namespace vardomix::prova_leve_iniziali
