// The installed E.444R desk worked with the mouse: every lever, handle, switch and button
// answers a press where the desk draws it (its middle and the four corners inside its rim),
// and nothing else answers it; a press just past the edge of its press area leaves it alone.
// The same for the further-controls panel, in its own pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/form1.h"
#include "frame/form2.h"
#include "frame/stato_frame.h"
#include "scenario/stato_scenario.h"
#include "supervision/stato_supervision.h"
#include "tests/support/banco_clic.h"
#include "tests/support/banco_finestra.h"
#include "vehicles/e444r/bitmap_e444r.h"
#include "vehicles/e444r/cabina_e444r.h"
#include "vehicles/e444r/leve_e444r.h"
#include "vehicles/e444r/pannello_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e444r/tastiera_e444r.h"

namespace vardomix::prova_e444r_clic {
namespace {

using namespace prova_clic;

// Every state the presses may change, at a value each press changes.
void prepara() {
  e444r_pannello_visibile(false);
  pulsante_tromba = pulsante_fischio = sabbiere = 0;
  prepara_rs();
  // The levers at rest, free to be grabbed: reverser set, combinator and notch at 0.
  senso_marcia = 1;
  combinazione_richiesta = combinazione = tacca = 0;
  trazione_inserita = 0;
  leva_regolazione_avviamento = 0.3;
  leva_combinazione = 0;
  leva_invertitore = 0.5;
  leva_indebolimento_campi = leva_comando_manuale = 0.5;
  velocita_leva_regolazione = 0;
  leva_combinazione_trascinata = leva_invertitore_trascinata = 0;
  leva_indebolimento_campi_trascinata = leva_comando_manuale_trascinata = 0;
  pressione_rubinetto_freno = 5.1;
  leva_freno_moderabile = 0;
  velocita_leva_freno_continuo = velocita_leva_freno_moderabile = 0;
  // The desk key in, every switch off.
  chiave_banco = 1;
  ir_comando_apertura = ir_comando_chiusura = 0;
  interruttore_fari_alti = interruttore_fari_bassi = 0;
  rec_comando = 0;
  interruttore_t1 = interruttore_t2 = interruttore_gs = interruttore_cd = interruttore_vr = interruttore_cc = 0;
  pulsante_s = 0;
  // The panel.
  velocita_massima_treno = 105;
  batterie_inserite = interruttore_primo_alzamento = 0;
  verso_freno_a_mano = 0;
  motori_esclusi = motori_esclusi_scenario = 0;
  // The levers and handles record where their knobs are drawn.
  e444r_disegna_leva_regolazione();
  e444r_disegna_leva_combinazione();
  e444r_disegna_leva_invertitore();
  e444r_disegna_leva_indebolimento();
  e444r_disegna_leva_comando_manuale();
  e444r_disegna_freno_continuo();
  e444r_disegna_freno_moderabile();
}

void premi(bool sul_pannello, const punto& p) {
  pressione_su_pannello = sul_pannello ? -1 : 0;
  e444r_mouse_premuto(1, 0, float(p.first), float(p.second));
}
void rilascia() { e444r_mouse_rilasciato(1, 0, 0, 0); }

std::vector<comando> comandi() {
  auto sprite = [](int slot, const POINTAPI& p) { return [slot, &p] { return sprite_a(slot, p); }; };
  auto pomello = [](const int32_t& x, const int32_t& y) { return [&x, &y] { return quadrato(x, y, 13); }; };
  // A lever's knob: drawn at its track's x, 2 px below the top of the extent it records.
  auto manopola = [](int slot, const POINTAPI& binario, const int32_t& y_min) {
    return [slot, &binario, &y_min] {
      PictureBox& s = Form2.Picture13(slot);
      return rettangolo{double(binario.x), double(y_min + 2), double(s.larghezza()), double(s.altezza())};
    };
  };
  static POINTAPI invertitore, prova_antislittante;
  invertitore = {leva_invertitore_x, leva_invertitore_y};
  prova_antislittante = {posizioni_x_antislittante[0], posizioni_y_antislittante[0]};
  std::vector<comando> c = comandi_rs(-3, -5, -5);
  const std::vector<comando> propri = {
      {"sabbiere", false, sprite(41, posizione_sabbiere), bordo(-4), valore_di(sabbiere), 2},
      {"tromba", false, sprite(39, posizione_tromba), bordo(-4), valore_di(pulsante_tromba), 2},
      {"fischio", false, sprite(37, posizione_fischio), bordo(-3), valore_di(pulsante_fischio), 2},
      {"leva regolazione avviamento", false,
       manopola(31, posizione_leva_regolazione_avviamento, leva_regolazione_avviamento_y_min), bordo(-3),
       valore_di(velocita_leva_regolazione), 1},
      {"leva combinazione", false, manopola(28, posizione_leva_combinazione, leva_combinazione_y_min), bordo(-3),
       valore_di(leva_combinazione_trascinata), 1},
      {"leva invertitore", false, manopola(135, invertitore, leva_invertitore_y_min), bordo(-3),
       valore_di(leva_invertitore_trascinata), 1},
      {"leva indebolimento campi", false,
       manopola(81, posizione_leva_indebolimento_campi, leva_indebolimento_campi_y_min), bordo(-3),
       valore_di(leva_indebolimento_campi_trascinata), 1},
      {"leva comando manuale", false, manopola(25, posizione_leva_comando_manuale, leva_comando_manuale_y_min),
       bordo(-3), valore_di(leva_comando_manuale_trascinata), 1},
      {"freno continuo", false, pomello(leva_freno_continuo_x, leva_freno_continuo_y),
       dal_perno(posizione_freno_continuo, -25), valore_di(velocita_leva_freno_continuo), 1},
      {"freno moderabile", false, pomello(leva_freno_moderabile_x, leva_freno_moderabile_y),
       dal_perno(posizione_freno_moderabile, -41), valore_di(velocita_leva_freno_moderabile), 1},
      {"chiave banco", false, sprite(151, posizione_chiave_banco), bordo(-4), valore_di(chiave_banco), 0},
      {"ir comando apertura", false, sprite(19, posizione_ir_comando_apertura), bordo(-4), valore_di(ir_comando_apertura), 1},
      {"ir comando chiusura", false, sprite(17, posizione_ir_comando_chiusura), bordo(-4), valore_di(ir_comando_chiusura), 1},
      {"interruttore faro", false, sprite(43, posizione_interruttore_fari_alti), bordo(-4), valore_di(interruttore_fari_alti),
       1},
      {"rec comando", false, sprite(13, posizione_rec_comando), bordo(-4), valore_di(rec_comando), 1},
      {"interruttore t1", false, sprite(11, posizione_interruttore_t1), bordo(-4), valore_di(interruttore_t1), 1},
      {"interruttore t2", false, sprite(11, posizione_interruttore_t2), bordo(-4), valore_di(interruttore_t2), 1},
      {"interruttore gs", false, sprite(11, posizione_interruttore_gs), bordo(-4), valore_di(interruttore_gs), 1},
      {"interruttore cd", false, sprite(11, posizione_interruttore_cd), bordo(-4), valore_di(interruttore_cd), 1},
      {"interruttore vr", false, sprite(11, posizione_interruttore_vr), bordo(-4), valore_di(interruttore_vr), 1},
      {"interruttore cc", false, sprite(149, posizione_interruttore_cc), bordo(-4), valore_di(interruttore_cc), 1},
      {"interruttore fari bassi", false, sprite(45, posizione_interruttore_fari_bassi), bordo(-2),
       valore_di(interruttore_fari_bassi), 1},
      {"antislittante prova", false, sprite(45, prova_antislittante), bordo(-2), valore_di(pulsante_s), 1},
      // The desk picture draws the panel button as a 108 × 24 plate one pixel below its corner.
      {"altri comandi", false,
       [] { return rettangolo{double(posizione_altri_comandi.x), posizione_altri_comandi.y + 1.0, 108, 24}; }, bordo(0),
       [] { return double(e444r_pannello_visibile()); }, 1},
      {"selettore pmf", true, sprite(57, posizione_selettore_pmf), bordo(-24), valore_di(velocita_massima_treno), 125},
      {"bipolare", true, sprite(47, posizione_bipolare), bordo(-4), valore_di(batterie_inserite), 1},
      {"primo alzamento", true, sprite(58, posizione_interruttore_primo_alzamento), bordo(-4),
       valore_di(interruttore_primo_alzamento), 1},
      {"esclusione motori", true, sprite(35, posizione_esclusione_motori), bordo(0), valore_di(motori_esclusi), 1},
      // The hand-brake wheel turns by the side of its rim pressed (rim radius 40 to 46), more
      // than 40 px either side of its centre.
      {"freno a mano, a sinistra", true,
       [] { return rettangolo{posizione_freno_a_mano.x - 46.0, posizione_freno_a_mano.y - 3.0, 7, 7}; }, bordo(6),
       valore_di(verso_freno_a_mano), -1, 2},
      {"freno a mano, a destra", true,
       [] { return rettangolo{posizione_freno_a_mano.x + 40.0, posizione_freno_a_mano.y - 3.0, 7, 7}; }, bordo(0),
       valore_di(verso_freno_a_mano), 1, 2},
  };
  c.insert(c.end(), propri.begin(), propri.end());
  return c;
}

class ClicE444R : public ::testing::Test, public prova_banco_finestra::BancoInFinestra {
 protected:
  void SetUp() override {
    apri();
    altezza_scena = 242;
    layout_banco_completo = -1;
    tipo_mezzo = "444R";
    e444r_carica_cabina(percorso_programma + "\\444r\\cabina_444r.txt");
    e444r_carica_bitmap();
    // The panel's pictures, loaded as an opening loads them.
    e444r_pannello_visibile(false);
    e444r_mostra_altri_comandi();
    e444r_pannello_visibile(false);
    ASSERT_TRUE(fatali.empty()) << fatali[0];
  }
  void TearDown() override {
    rilascia();
    chiudi();
  }
};

TEST_F(ClicE444R, OgniComandoRispondeDoveDisegnato) { verifica_clic(comandi(), prepara, premi, rilascia); }

}  // namespace
}  // namespace vardomix::prova_e444r_clic
