// The station poles-and-objects frame: which sections it walks, what it sets for the layout
// steps, and when it skips the wires next to the train.
#include "scenery/stations/passo_stazioni.h"

#include "scenery/stations/famiglie_stazioni.h"
#include "scenery/stations/disegno_stazioni.h"
#include "scenery/track/stato_track.h"
#include "supervision/aspetti_segnali.h"
#include "supervision/stato_supervision.h"
#include "view/colori_scena.h"
#include "tests/scenery/ambiente_scenario.h"

namespace vardomix::prova_passo_stazioni {
namespace {

std::vector<int32_t> metri_visti;
std::vector<double> scostamenti_visti;
std::vector<double> binari_treno_visti;
int32_t fili_vicini_disegnati = 0;

void registra_sezione() {
  metri_visti.push_back(metro_disegno);
  scostamenti_visti.push_back(scostamento_curva_paloni);
  binari_treno_visti.push_back(scostamento_binario_treno);
}
void registra_fili() { ++fili_vicini_disegnati; }

constexpr strati_stazione strati_prova{registra_sezione, registra_fili, 0};

class PassoStazioni : public prova::Scenario {
 protected:
  void SetUp() override {
    prova::Scenario::SetUp();
    metri_visti.clear();
    scostamenti_visti.clear();
    binari_treno_visti.clear();
    fili_vicini_disegnati = 0;
    scenario.progressive.fill(tipo_progressiva{});
  }
};

TEST_F(PassoStazioni, CamminaDalFondoDellaVistaVersoIlTreno) {
  stazione(5000, 5600, 5300);
  prova::camera_a(1000.0);
  passo_stazione(strati_prova);
  ASSERT_EQ(metri_visti.size(), 30u);
  EXPECT_EQ(metri_visti.front(), 2500);
  EXPECT_EQ(metri_visti.back(), 1050);
  for (size_t k = 1; k < metri_visti.size(); ++k) EXPECT_EQ(metri_visti[k - 1] - metri_visti[k], 50);
  // Outside the station no track offsets; the walk ends at the train's section start.
  for (double d : binari_treno_visti) EXPECT_EQ(d, 0);
  EXPECT_EQ(metro_disegno, 1000);
  EXPECT_EQ(fili_vicini_disegnati, 1);
}

TEST_F(PassoStazioni, FiliVicinoAlTrenoSaltatiA44Metri) {
  stazione(5000, 5600, 5300);
  const struct {
    double posizione;
    int32_t fili;
  } casi[] = {{1043.9, 1}, {1044.0, 0}, {1044.99, 0}, {1045.0, 1}};
  for (const auto& c : casi) {
    fili_vicini_disegnati = 0;
    prova::camera_a(c.posizione);
    passo_stazione(strati_prova);
    EXPECT_EQ(fili_vicini_disegnati, c.fili) << c.posizione;
  }
}

TEST_F(PassoStazioni, AlCapolineaIlCamminoParteCentoMetriPrimaDellaFine) {
  stazione(1200, 1800, 1500).caratteristica_2 = 1;
  prova::camera_a(1000.0);
  passo_stazione(strati_prova);
  ASSERT_FALSE(metri_visti.empty());
  EXPECT_EQ(metri_visti.front(), 1700);
  EXPECT_EQ(stazione_di_testa, 1);
  // 150 m before the end the wires run without stagger; the station's own track inside it.
  for (size_t k = 0; k < metri_visti.size(); ++k) {
    if (metri_visti[k] == 1650) { EXPECT_EQ(scostamenti_visti[k], 0); }
    if (metri_visti[k] == 1300) { EXPECT_EQ(binari_treno_visti[k], -2500); }
    if (metri_visti[k] == 1150) { EXPECT_EQ(binari_treno_visti[k], 0); }
  }
  // The next station that is not a terminus walks the whole view again.
  scenario.stazioni[1].caratteristica_2 = 0;
  metri_visti.clear();
  passo_stazione(strati_prova);
  EXPECT_EQ(metri_visti.front(), 2500);
  EXPECT_EQ(stazione_di_testa, 0);
}

TEST_F(PassoStazioni, CippiNonDentroLaStazione) {
  // Chainage = line metre + 50, so every whole kilometre of the line plus 0 shows a post.
  scenario.progressive[0] = {0, 50, 0};
  auto cippi = [&](int32_t inizio, int32_t fine) {
    stazione(inizio, fine, (inizio + fine) / 2 / 50 * 50);
    prova::camera_a(1900.0);
    chiamate.clear();
    passo_stazione(strati_prova);
    size_t n = 0;
    for (const auto& c : chiamate) n += c.funzione == "DrawTextA" && c.testo == "2";
    return n;
  };
  EXPECT_EQ(cippi(5000, 5600), 2u);  // the post of km 2 at the walk metre 2,000, both sides
  EXPECT_EQ(cippi(1900, 2500), 0u);  // 100 m inside the station
  EXPECT_EQ(cippi(1901, 2500), 2u);  // 99 m inside
  EXPECT_EQ(cippi(1000, 2000), 0u);  // the station's last metre
  EXPECT_EQ(cippi(1000, 1999), 2u);  // just past its end
}

TEST_F(PassoStazioni, CartelliConIlNomeDellaStazione) {
  // 100 m after the start (1,600) and 50 m before the end (2,050) on the left; placed from the
  // end, 250, 150 and 0 m before it; a right-hand layout on the right.
  const struct {
    uint8_t tipo;
    uint8_t dalla_fine;
    size_t cartelli;
  } casi[] = {{7, 0, 2}, {7, 1, 3}, {75, 0, 2}, {11, 0, 2}};
  for (const auto& c : casi) {
    tipo_stazione& st = stazione(1500, 2100, 1950, "Vaiano");
    st.tipo = c.tipo;
    st.caratteristica_1 = c.dalla_fine;
    prova::camera_a(1000.0);
    chiamate.clear();
    famiglia_stazione_corrente().paloni_oggetti();
    size_t n = 0;
    for (const auto& k : chiamate) n += k.funzione == "DrawTextA" && k.testo == "V";
    EXPECT_EQ(n, c.cartelli) << int(c.tipo) << " " << int(c.dalla_fine);
  }
  // Layout 24 in a tunnel shows no open-air board.
  for (auto& s : segmenti_linea) s.galleria = 1;
  chiamate.clear();
  famiglia_stazione_corrente().paloni_oggetti();
  EXPECT_EQ(testi().find("V|"), std::string::npos);
}

TEST_F(PassoStazioni, TestaDelSegnaleDiPartenza) {
  // Signal 1: two lights and a rappel, head arrangement 3 (sail plates and the arrow board).
  tipo_stazione& st = stazione(5000, 5600, 5300);
  st.binari[1] = {0, 3, 1, 0, 1, 3, 0};
  colore_segnale_freccia_accesa = RGB(255, 250, 225);
  colore_segnale_rappel_luce = RGB(255, 210, 60);
  passo_stazione(strati_prova);
  EXPECT_EQ(vela_segnale_partenza_1, 1);
  EXPECT_EQ(freccia_segnale_partenza_1, 1);
  EXPECT_NEAR(altezza_testa_segnale_partenza_1, 0.3, 1e-12);  // −max(s1 = −0.3, s2 = −10)
  aspetti_segnali_partenza.fill(0);
  const struct {
    int16_t luce_1, rappel;
    size_t rettangoli;
    bool freccia_accesa;
  } casi[] = {{3, 2, 8, true}, {2, 2, 6, false}};
  for (const auto& c : casi) {
    luce_partenza(1, 1) = c.luce_1;
    luce_partenza(1, 2) = 1;
    luce_partenza(1, 4) = c.rappel;
    chiamate.clear();
    testa_segnale_partenza(1, 100, 100, 29);
    // Arrow plate, two sail plates of two rectangles each, the rappel board and its bars.
    EXPECT_EQ(di("Rectangle").size(), c.rettangoli) << c.luce_1;
    ASSERT_EQ(di("Polygon").size(), 1u);
    EXPECT_EQ(di("Polygon")[0].pennello == colore_segnale_freccia_accesa, c.freccia_accesa);
    const auto lampade = di("Ellipse");
    ASSERT_EQ(lampade.size(), 2u);
    // The head drops by (0.3 + 0.4) m; the lights are 1.02 m apart.
    EXPECT_EQ((lampade[0].sopra + lampade[0].sotto) / 2, 120);
    EXPECT_EQ((lampade[1].sopra + lampade[1].sotto) / 2, 150);
  }
}

TEST_F(PassoStazioni, OgniCodiceHaLaSuaFamiglia) {
  for (int32_t c : {1, 8, 11, 12, 21, 28, 41, 48, 51, 54, 61, 62, 75, 76, 85, 86, 91, 92, 101, 102, 111, 128}) {
    const famiglia_stazione f = famiglia_stazione_per_codice(c);
    EXPECT_NE(f.letto, nullptr) << c;
    EXPECT_NE(f.paloni_oggetti, nullptr) << c;
  }
  for (int32_t c : {0, 9, 13, 29, 49, 55, 77, 87, 110, 129, 255})
    EXPECT_EQ(famiglia_stazione_per_codice(c).letto, nullptr) << c;
  EXPECT_EQ(famiglia_stazione_per_codice(7).paloni_oggetti, &disegna_stazione7_paloni_oggetti);
  EXPECT_EQ(famiglia_stazione_per_codice(23 + 52).paloni_oggetti, &disegna_stazione23_paloni_oggetti);
  stazione_corrente = 0;
  EXPECT_NE(famiglia_stazione_corrente().letto, nullptr);
  stazione_corrente = 300;
  EXPECT_EQ(famiglia_stazione_corrente().letto, nullptr);
  stazione_corrente = -1;
  EXPECT_EQ(famiglia_stazione_corrente().letto, nullptr);
}

}  // namespace
}  // namespace vardomix::prova_passo_stazioni
