// The installed TAF desk worked with the mouse: every handle, switch, button, page key and
// monitor box answers a press where the desk draws it (its middle and the four pixels just
// inside its rim), and nothing else answers it; a press just past the edge of its press area
// leaves it alone, and on the further-controls panel, where the press areas reach beyond the
// pictures, a press just inside that edge still works it. The straight-air handle swings the way
// its drag and its click move it.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/form1.h"
#include "frame/form2.h"
#include "frame/stato_frame.h"
#include "scenario/stato_scenario.h"
#include "sound/stato_sound.h"
#include "supervision/stato_supervision.h"
#include "tests/support/banco_prova.h"
#include "tests/support/cartella_prova.h"
#include "tests/support/clic_prova.h"
#include "vehicles/ale642/stato_ale642.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/stato_mezzi.h"
#include "vehicles/taf/banco_taf.h"
#include "vehicles/taf/leve_taf.h"
#include "vehicles/taf/stato_taf.h"
#include "vehicles/taf/tastiera_taf.h"

namespace vardomix::prova_taf_mouse {
namespace {

using clic_prova::comando;
using clic_prova::punto;
using clic_prova::rettangolo;
using clic_prova::sprite_a;

// The states the presses may change, at a value each press changes; the handles and levers
// drawn, so that they record where they are.
void prepara() {
  Form1.Picture_comandi.Visible(false);
  tensione_batterie = 24;
  soglia_tensione_batterie = 16;
  circuiti_comando_alimentati = 1;
  sequenza_accensione = 0;
  velocita_treno = 0;
  sabbiere = pulsante_tromba = pulsante_fischio = 0;
  pulsante_apertura_porte_sx = pulsante_apertura_porte_dx = 0;
  pulsante_apertura_porte_sx_mouse = pulsante_apertura_porte_dx_mouse = 0;
  pulsante_chiusura_porte_sx = pulsante_chiusura_porte_dx = 0;
  scenario.condizioni_iniziali.stato_rs = 1;
  allarme_rs = 2;
  rs_frenatura = 0;
  rs_spia_riconoscimento = 1;
  rs_spia_prericonoscimento = 1;
  rs_sovravelocita = 2;
  pressione_rubinetto_freno = 5.1;
  leva_freno_moderabile = 0;
  velocita_leva_freno_continuo = velocita_leva_freno_moderabile = 0;
  chiave_banco = 1;
  ir_comando_apertura = ir_comando_chiusura = 0;
  interruttore_cc = interruttore_t1 = interruttore_t2 = interruttore_cd = interruttore_gs = 0;
  interruttore_fari_bassi = interruttore_fari_alti = interruttore_prova_lampade = interruttore_freno_a_molla = 0;
  leva_coppia_manuale = leva_coppia_automatica = 0.5;
  leva_velocita = 0.712;
  leva_invertitore = 0.5;
  velocita_leva_coppia_manuale = velocita_leva_coppia_automatica = velocita_leva_velocita = 0;
  leva_invertitore_trascinata = 0;
  comando_invertitore = 0;
  pagina_monitor_sx = 0;
  corrente_impostata = 0;
  unita_motrice_1_attiva = unita_motrice_2_attiva = 1;
  unita_motrice_1_guasta = unita_motrice_2_guasta = 0;
  motori_esclusi_scenario = 0;
  freno_elettrico_escluso = freno_elettrico_escluso_scenario = 0;
  interruttore_bipolare = interruttore_spegnimento = interruttore_accensione = 0;
  interruttore_primo_alzamento = pulsante_primo_alzamento_premuto = 0;
  taf_disegna_freno_continuo();
  taf_disegna_freno_moderabile();
  taf_disegna_leva_coppia_manuale();
  taf_disegna_leva_coppia_automatica();
  taf_disegna_leva_velocita();
  taf_disegna_leva_invertitore();
}

void premi(bool sul_pannello, const punto& p) {
  pressione_su_pannello = sul_pannello ? -1 : 0;
  cursore_y_pressione = int32_t(p.second);
  cursore_y = cursore_y_pressione;
  taf_mouse_premuto(1, 0, float(p.first), float(p.second));
}
void rilascia() { taf_mouse_rilasciato(1, 0, 0, 0); }

std::vector<comando> comandi() {
  auto intero = [](const int32_t& v) { return [&v] { return double(v); }; };
  auto reale = [](const double& v) { return [&v] { return v; }; };
  auto sprite = [](int slot, const POINTAPI& p) { return [slot, &p] { return sprite_a(slot, p); }; };
  auto manopola_leva = [](int slot, const int32_t& x, const int32_t& y_min) {
    return [slot, &x, &y_min] {
      PictureBox& s = Form2.Picture13(slot);
      return rettangolo{double(x), double(y_min + 2), double(s.larghezza()), double(s.altezza())};
    };
  };
  // A brake handle's knob: the square inside its circle round the point it records.
  auto pomello = [](const int32_t& x, const int32_t& y, double r) {
    return [&x, &y, r] { return rettangolo{x - r, y - r, 2 * r + 1, 2 * r + 1}; };
  };
  // On the left edge of the press area, level with the middle of the drawn element.
  auto bordo = [](double m) { return [m](const rettangolo& r) { return punto{r.x + m, r.y + r.h / 2}; }; };
  auto dentro = [](double m) {
    return [m](const rettangolo& r) { return std::optional<punto>(punto{r.x + m, r.y + r.h / 2}); };
  };
  auto perno = [](const POINTAPI& p, double m) {
    return [&p, m](const rettangolo& r) { return punto{p.x + m, r.y + r.h / 2}; };
  };
  // A page key is drawn as a 24 × 9 key centred on its point; it answers within 15 px across.
  auto tasto_pagina = [](const POINTAPI& p) { return [&p] { return rettangolo{p.x - 12.0, p.y - 4.0, 24, 9}; }; };
  auto pagina = [](int n) { return [n] { return double(pagina_monitor_sx == n); }; };
  auto casella = [](int i) { return [i] { return sprite_a(64, posizioni_casella_attivazione[size_t(i)]); }; };
  auto corrente = [](double a) { return [a] { return double(corrente_impostata == a); }; };
  auto pagina_3 = [] { pagina_monitor_sx = 3; };
  // The exclusions answer only with the desk key out and the train standing.
  auto pagina_2 = [] {
    pagina_monitor_sx = 2;
    chiave_banco = 0;
  };
  // The automatic brake handle held at about 4 bar: its knob then stands farthest to the
  // right, toward the straight-air handle.
  auto quattro_bar = [] {
    pressione_rubinetto_freno = 3.958;
    taf_disegna_freno_continuo();
  };
  const int32_t& rs = scenario.condizioni_iniziali.stato_rs;
  std::vector<comando> c = {
      {"sabbiere", false, sprite(41, posizione_sabbiere), bordo(0), intero(sabbiere), 2},
      {"tromba", false, sprite(39, posizione_tromba), bordo(0), intero(pulsante_tromba), 2},
      {"fischio", false, sprite(37, posizione_fischio), bordo(0), intero(pulsante_fischio), 2},
      {"apertura porte sx", false, sprite(96, posizione_pulsante_apertura_porte_sx), bordo(0),
       intero(pulsante_apertura_porte_sx_mouse), 1},
      {"chiusura porte sx", false, sprite(98, posizione_pulsante_chiusura_porte_sx), bordo(0),
       intero(pulsante_chiusura_porte_sx), 1},
      {"apertura porte dx", false, sprite(100, posizione_pulsante_apertura_porte_dx), bordo(0),
       intero(pulsante_apertura_porte_dx_mouse), 1},
      {"chiusura porte dx", false, sprite(102, posizione_pulsante_chiusura_porte_dx), bordo(0),
       intero(pulsante_chiusura_porte_dx), 1},
      {"rs riconoscimento", false, sprite(107, posizione_rs_riconoscimento), bordo(-3), intero(rs_spia_riconoscimento), 0},
      {"rs prericonoscimento", false, sprite(109, posizione_rs_prericonoscimento), bordo(-3),
       intero(rs_spia_prericonoscimento), 0},
      {"rs riarmo freno", false, sprite(111, posizione_rs_riarmo_freno), bordo(-3), intero(rs_sovravelocita), 0},
      {"rs spia supero rosso", false, sprite(115, posizione_rs_spia_supero_rosso), bordo(-2),
       [&] { return double(rs == 2); }, 1},
      {"rs chiave", false, sprite(104, posizione_rs_chiave), bordo(-5), [&] { return double(rs == 0); }, 1},
      {"freno continuo", false, pomello(leva_freno_continuo_x, leva_freno_continuo_y, 5),
       perno(posizione_freno_continuo, -25), reale(velocita_leva_freno_continuo), 1, 1},
      {"freno continuo a 4 bar", false, pomello(leva_freno_continuo_x, leva_freno_continuo_y, 5),
       perno(posizione_freno_continuo, -25), reale(velocita_leva_freno_continuo), 1, 1, quattro_bar},
      {"freno moderabile", false, pomello(leva_freno_moderabile_x, leva_freno_moderabile_y, 4),
       perno(posizione_freno_moderabile, -40), reale(velocita_leva_freno_moderabile), 1},
      {"chiave banco", false, sprite(151, posizione_chiave_banco), bordo(0), intero(chiave_banco), 0},
      {"ir comando apertura", false, sprite(19, posizione_ir_comando_apertura), bordo(-2), intero(ir_comando_apertura), 1},
      {"ir comando chiusura", false, sprite(17, posizione_ir_comando_chiusura), bordo(-2), intero(ir_comando_chiusura), 1},
      {"interruttore cc", false, sprite(149, posizione_interruttore_cc), bordo(-2), intero(interruttore_cc), 1},
      {"interruttore t1", false, sprite(11, posizione_interruttore_t1), bordo(-2), intero(interruttore_t1), 1},
      {"interruttore t2", false, sprite(11, posizione_interruttore_t2), bordo(-2), intero(interruttore_t2), 1},
      {"interruttore cd", false, sprite(11, posizione_interruttore_cd), bordo(-2), intero(interruttore_cd), 1},
      {"interruttore gs", false, sprite(11, posizione_interruttore_gs), bordo(-2), intero(interruttore_gs), 1},
      {"interruttore fari bassi", false, sprite(43, posizione_interruttore_fari_bassi), bordo(-4),
       intero(interruttore_fari_bassi), 1},
      {"interruttore fari alti", false, sprite(43, posizione_interruttore_fari_alti), bordo(-4),
       intero(interruttore_fari_alti), 1},
      {"interruttore test", false, sprite(43, posizione_interruttore_prova_lampade), bordo(-4),
       intero(interruttore_prova_lampade), 1},
      {"interruttore freno a molla", false, sprite(43, posizione_interruttore_freno_a_molla), bordo(-4),
       intero(interruttore_freno_a_molla), 1},
      {"leva di coppia manuale", false, manopola_leva(25, leva_coppia_manuale_x, leva_coppia_manuale_y_min), bordo(-2),
       reale(velocita_leva_coppia_manuale), 1},
      {"leva di coppia automatica", false, manopola_leva(28, leva_coppia_automatica_x, leva_coppia_automatica_y_min),
       bordo(-2), reale(velocita_leva_coppia_automatica), 1},
      {"leva velocita", false, manopola_leva(31, leva_velocita_x, leva_velocita_y_min), bordo(-2),
       reale(velocita_leva_velocita), 1},
      {"leva invertitore", false, manopola_leva(135, leva_invertitore_x, leva_invertitore_y_min), bordo(-2),
       reale(leva_invertitore_trascinata), 1},
      {"sensore f1", false, tasto_pagina(posizione_sensore_f1), perno(posizione_sensore_f1, -15), pagina(1), 1},
      {"sensore f2", false, tasto_pagina(posizione_sensore_f2), perno(posizione_sensore_f2, -15), pagina(2), 1},
      {"sensore f3", false, tasto_pagina(posizione_sensore_f3), perno(posizione_sensore_f3, -15), pagina(3), 1},
      {"corrente 1500 A", false, casella(1), bordo(-4), corrente(1500), 1, -1, pagina_3},
      {"corrente 1300 A", false, casella(2), bordo(-4), corrente(1300), 1, -1, pagina_3},
      {"corrente 1000 A", false, casella(3), bordo(-4), corrente(1000), 1, -1, pagina_3},
      {"corrente 600 A", false, casella(4), bordo(-4), corrente(600), 1, -1, pagina_3},
      {"unita motrice 1", false, casella(1), bordo(-4), intero(unita_motrice_1_attiva), 0, -1, pagina_2},
      {"unita motrice 2", false, casella(2), bordo(-4), intero(unita_motrice_2_attiva), 0, -1, pagina_2},
      {"freno elettrico", false, casella(3), bordo(-4), intero(freno_elettrico_escluso), 1, -1, pagina_2},
      // The desk picture draws the panel button as a 90 × 26 plate at its layout position.
      {"altri comandi", false,
       [] { return rettangolo{double(posizione_altri_comandi.x), double(posizione_altri_comandi.y), 90, 26}; }, bordo(0),
       [] { return double(Form1.Picture_comandi.Visible()); }, 1},
      {"bipolare", true, sprite(47, posizione_bipolare), bordo(-20), intero(interruttore_bipolare), 1, -1, [] {},
       dentro(-19)},
      {"spegnimento", true, sprite(54, posizione_interruttore_spegnimento), bordo(-2), intero(interruttore_spegnimento), 1,
       -1, [] {}, dentro(-1)},
      {"accensione", true, sprite(56, posizione_interruttore_accensione), bordo(-2), intero(interruttore_accensione), 1,
       -1, [] {}, dentro(-1)},
      // As its key does: the compressor switched on, not only the button shown pressed.
      {"primo alzamento", true, sprite(58, posizione_interruttore_primo_alzamento), bordo(-2),
       intero(interruttore_primo_alzamento), 1, -1, [] {}, dentro(-1)},
  };
  clic_prova::gruppi_propri(c);
  return c;
}

class MouseTaf : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { cartella = std::make_unique<CartellaProva>(); }
  static void TearDownTestSuite() { cartella.reset(); }
  void SetUp() override {
    banco_prova::apri_finestra(cartella->percorso(), fatali);
    taf_carica_cabina(percorso_programma + "\\TAF\\cabina_TAF.txt");
    taf_carica_bitmap();
    // The panel's pictures, loaded as an opening loads them.
    Form1.Picture_comandi.Visible(false);
    taf_mostra_altri_comandi();
    ASSERT_TRUE(fatali.empty()) << fatali[0];
  }
  void TearDown() override {
    rilascia();
    banco_prova::chiudi_finestra();
  }
  static std::unique_ptr<CartellaProva> cartella;
  std::vector<std::string> fatali;
};
std::unique_ptr<CartellaProva> MouseTaf::cartella;

TEST_F(MouseTaf, OgniComandoRispondeDoveDisegnato) {
  clic_prova::verifica_comandi(comandi(), prepara, [](bool pannello, const punto& p) { premi(pannello, p); }, rilascia);
}

TEST_F(MouseTaf, IlFrenoModerabileSegueTrascinamentoEClic) {
  // Applying the straight-air brake swings its handle up: by a drag upwards from the knob, and
  // by a press held above the pivot; a press below releases it, swinging it down.
  struct caso {
    const char* nome;
    double leva;     // where the handle starts
    double dx, dy;   // the press, from the knob (knob) or from the pivot
    bool sul_pomello;
    double trascina;  // pixels the mouse then moves up
    int verso;        // +1: the knob ends higher on the screen, -1 lower
  } casi[] = {
      {"drag up from the knob", 0.2, 0, 0, true, 20, +1},
      {"drag down from the knob", 0.8, 0, 0, true, -20, -1},
      {"press above the pivot", 0.2, 30, -30, false, 0, +1},
      {"press below the pivot", 0.8, 30, 30, false, 0, -1},
  };
  for (const caso& k : casi) {
    prepara();
    leva_freno_moderabile = k.leva;
    taf_disegna_freno_moderabile();
    const double y0 = leva_freno_moderabile_y;
    const POINTAPI& perno = posizione_freno_moderabile;
    const punto p = k.sul_pomello ? punto{double(leva_freno_moderabile_x) + k.dx, double(leva_freno_moderabile_y) + k.dy}
                                  : punto{perno.x + k.dx, perno.y + k.dy};
    premi(false, p);
    cursore_y = int32_t(cursore_y_pressione - k.trascina);
    passo_tempo = 0.25;
    taf_leve();
    taf_disegna_freno_moderabile();
    rilascia();
    EXPECT_EQ(k.verso > 0 ? leva_freno_moderabile > k.leva : leva_freno_moderabile < k.leva, true) << k.nome;
    EXPECT_EQ(k.verso > 0 ? leva_freno_moderabile_y < y0 : leva_freno_moderabile_y > y0, true)
        << k.nome << ": the knob went from row " << y0 << " to " << leva_freno_moderabile_y;
  }
}

}  // namespace
}  // namespace vardomix::prova_taf_mouse
