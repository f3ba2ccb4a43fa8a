// The installed E.646 and E.645 desks worked with the mouse: every handle, switch and button
// answers a press where the desk draws it (its middle and the four corners inside its rim),
// and nothing else answers it; a press just past the edge of its press area leaves it alone.
// The same for the further-controls panel, in its own pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "frame/form1.h"
#include "frame/stato_frame.h"
#include "scenario/stato_scenario.h"
#include "supervision/stato_supervision.h"
#include "tests/support/banco_clic.h"
#include "sound/stato_sound.h"
#include "tests/support/banco_finestra.h"
#include "vehicles/ale642/stato_ale642.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e646/banco_e646.h"
#include "vehicles/e646/pannello_e646.h"
#include "vehicles/e646/stato_e646.h"
#include "vehicles/e646/tastiera_e646.h"

namespace vardomix::prova_e646_clic {
namespace {

using namespace prova_clic;

// Every state the presses may change, at a value each press changes.
void prepara() {
  Form1.Picture_comandi.Visible(false);
  pulsante_tromba = pulsante_fischio = sabbiere = 0;
  pulsante_apertura_porte_sx = pulsante_chiusura_porte_sx = 0;
  pulsante_apertura_porte_dx = pulsante_chiusura_porte_dx = 0;
  prepara_rs();
  leva_indebolimento_campi = 0;
  posizione_invertitore_646 = 7;  // none of the three places a press sets
  leva_roncola = 0;
  comando_roncola = 0;
  pressione_rubinetto_freno = 5.1;
  leva_freno_moderabile = 0;
  velocita_leva_freno_continuo = velocita_leva_freno_moderabile = 0;
  ir_comando_apertura = ir_comando_chiusura = 0;
  rec_comando = 0;
  interruttore_cc = interruttore_t1 = interruttore_t2 = interruttore_compressori = 0;
  pulsante_c2 = interruttore_cd = pulsante_v = interruttore_s = 0;
  pulsante_s = 0;
  interruttore_fari_bassi = interruttore_fari_alti = 0;
  pulsante_prova_blocco_porte = pulsante_reset_spie_rmx = 0;
  batterie_inserite = interruttore_primo_alzamento = 0;
  verso_freno_a_mano = 0;
  elettrovalvola_cem_sx = elettrovalvola_cem_dx = 0;
  motori_esclusi_scenario = 0;
  // The brake handles record where their knobs are drawn.
  e646_disegna_freno_continuo();
  e646_disegna_freno_moderabile();
}

void premi(bool sul_pannello, const punto& p) {
  pressione_su_pannello = sul_pannello ? -1 : 0;
  e646_mouse_premuto(1, 0, float(p.first), float(p.second));
}
void rilascia() { e646_mouse_rilasciato(1, 0, 0, 0); }

// The grip of the master controller as drawn with the handle at `leva`: the square of 13 px
// about its centre on the arm, 81 px from the pivot.
rettangolo maniglia_roncola(double leva) {
  const POINTAPI& p = posizione_roncola_perno;
  const double b = e646_angolo_roncola(leva);
  return quadrato(std::round(p.x - 81 * std::cos(b + 0.12)), std::round(p.y - 81 * std::sin(b + 0.12)), 13);
}

std::vector<comando> comandi() {
  auto sprite = [](int slot, const POINTAPI& p) { return [slot, &p] { return sprite_a(slot, p); }; };
  auto pomello = [](const int32_t& x, const int32_t& y) { return [&x, &y] { return quadrato(x, y, 13); }; };
  static POINTAPI invertitore, prova_antislittante;
  invertitore = {leva_invertitore_x, leva_invertitore_y};
  prova_antislittante = {posizioni_x_antislittante[0], posizioni_y_antislittante[0]};
  // The master controller's grip where it stands with the handle a third of the way up (below
  // the pivot: the handle goes up) and a fifth (above it: the handle comes down).
  constexpr double leva_sotto = 0.571, leva_sopra = 0.221;
  std::vector<comando> c = comandi_rs(0, -2, -5);
  const std::vector<comando> propri = {
      {"sabbiere", false, sprite(41, posizione_sabbiere), bordo(0), valore_di(sabbiere), 2},
      {"tromba", false, sprite(39, posizione_tromba), bordo(0), valore_di(pulsante_tromba), 2},
      {"fischio", false, sprite(38, posizione_fischio), bordo(0), valore_di(pulsante_fischio), 2},
      {"pomello indebolimenti campi", false, sprite(130, posizione_leva_indebolimento_campi), bordo(-5),
       valore_di(leva_indebolimento_campi), 0, -1,
       [](const rettangolo& r, const punto& p) { return p.first > r.x + r.w / 2 ? 14.0 : -14.0; }},
      {"leva invertitore", false, sprite(134, invertitore), bordo(-5), valore_di(posizione_invertitore_646), 0, -1,
       [](const rettangolo& r, const punto& p) {
         const double y3 = p.second + 3;
         if (y3 > r.y + 0.33 * r.h && y3 < r.y + 0.66 * r.h) return 0.0;
         return y3 > r.y + r.h / 2 ? 14.0 : -14.0;
       }},
      {"freno continuo", false, pomello(leva_freno_continuo_x, leva_freno_continuo_y),
       dal_perno(posizione_freno_continuo, -25), valore_di(velocita_leva_freno_continuo), 1},
      {"freno moderabile", false, pomello(leva_freno_moderabile_x, leva_freno_moderabile_y),
       dal_perno(posizione_freno_moderabile, -40), valore_di(velocita_leva_freno_moderabile), 1},
      {"ir comando apertura", false, sprite(19, posizione_ir_comando_apertura), bordo(0), valore_di(ir_comando_apertura), 1},
      {"ir comando chiusura", false, sprite(17, posizione_ir_comando_chiusura), bordo(0), valore_di(ir_comando_chiusura), 1},
      {"rec comando", false, sprite(13, posizione_rec_comando), bordo(-5), valore_di(rec_comando), 1},
      {"pulsantiera cc", false, sprite(11, posizione_interruttore_cc), bordo(0), valore_di(interruttore_cc), 1},
      {"pulsantiera t1", false, sprite(11, posizione_interruttore_t1), bordo(0), valore_di(interruttore_t1), 1},
      {"pulsantiera t2", false, sprite(11, posizione_interruttore_t2), bordo(0), valore_di(interruttore_t2), 1},
      {"pulsantiera c1", false, sprite(11, posizione_interruttore_compressori), bordo(0), valore_di(interruttore_compressori),
       1},
      {"pulsantiera c2", false, sprite(11, posizione_pulsante_c2), bordo(0), valore_di(pulsante_c2), 1},
      {"pulsantiera cd", false, sprite(11, posizione_interruttore_cd), bordo(0), valore_di(interruttore_cd), 1},
      {"pulsantiera v", false, sprite(11, posizione_interruttore_vr), bordo(0), valore_di(pulsante_v), 1},
      {"pulsantiera s", false, sprite(11, posizione_pulsante_s), bordo(0), valore_di(interruttore_s), 1},
      {"antislittante prova", false, sprite(29, prova_antislittante), bordo(0), valore_di(pulsante_s), 1},
      {"interruttore 1 alto", false, sprite(43, posizione_interruttore_fari_bassi), bordo(0),
       valore_di(interruttore_fari_bassi), 1},
      {"interruttore 2 alto", false, sprite(43, posizione_interruttore_fari_alti), bordo(0), valore_di(interruttore_fari_alti),
       1},
      {"pulsante prova blocco porte", false, sprite(70, posizione_pulsante_prova_blocco_porte), bordo(0),
       valore_di(pulsante_prova_blocco_porte), 1},
      {"pulsante apertura porte sx", false, sprite(96, posizione_pulsante_apertura_porte_sx), bordo(0),
       valore_di(pulsante_apertura_porte_sx), 1},
      {"pulsante chiusura porte sx", false, sprite(98, posizione_pulsante_chiusura_porte_sx), bordo(0),
       valore_di(pulsante_chiusura_porte_sx), 1},
      {"pulsante apertura porte dx", false, sprite(100, posizione_pulsante_apertura_porte_dx), bordo(0),
       valore_di(pulsante_apertura_porte_dx), 1},
      {"pulsante chiusura porte dx", false, sprite(102, posizione_pulsante_chiusura_porte_dx), bordo(0),
       valore_di(pulsante_chiusura_porte_dx), 1},
      {"pulsante reset spie rmx", false, sprite(94, posizione_pulsante_reset_spie_rmx), bordo(0),
       valore_di(pulsante_reset_spie_rmx), 1},
      {"roncola, sotto il perno", false, [] { return maniglia_roncola(leva_sotto); },
       dal_perno(posizione_roncola_perno, -80), valore_di(comando_roncola), 1, 1},
      {"roncola, sopra il perno", false, [] { return maniglia_roncola(leva_sopra); },
       dal_perno(posizione_roncola_perno, -80), valore_di(comando_roncola), 5, 1},
      // The desk picture draws the panel button as an 82 × 20 plate at its layout position.
      {"altri comandi", false,
       [] { return rettangolo{double(posizione_altri_comandi.x), double(posizione_altri_comandi.y), 82, 20}; }, bordo(0),
       [] { return double(Form1.Picture_comandi.Visible()); }, 1},
      {"bipolare", true, sprite(slot_batterie_on, posizione_bipolare), bordo(0), valore_di(batterie_inserite), 1},
      {"primo alzamento", true, sprite(slot_compressore_pa_on, posizione_interruttore_primo_alzamento), bordo(0),
       valore_di(interruttore_primo_alzamento), 1},
      {"valvola cem sx", true, sprite(slot_cem_evsx_on, posizione_cem_eletrovalvalvola_sx), bordo(0),
       valore_di(elettrovalvola_cem_sx), 1},
      {"valvola cem dx", true, sprite(slot_cem_evdx_on, posizione_cem_eletrovalvalvola_dx), bordo(0),
       valore_di(elettrovalvola_cem_dx), 1},
      // The hand-brake wheel turns by the side of its rim pressed (rim radius 40 to 46); the
      // band of its presses reaches 10 px from the hub.
      {"freno a mano, a sinistra", true,
       [] { return rettangolo{posizione_freno_a_mano.x - 46.0, posizione_freno_a_mano.y - 3.0, 7, 7}; }, bordo(36),
       valore_di(verso_freno_a_mano), -1, 2},
      {"freno a mano, a destra", true,
       [] { return rettangolo{posizione_freno_a_mano.x + 40.0, posizione_freno_a_mano.y - 3.0, 7, 7}; }, bordo(-30),
       valore_di(verso_freno_a_mano), 1, 2},
  };
  c.insert(c.end(), propri.begin(), propri.end());
  return c;
}

class ClicE646 : public ::testing::TestWithParam<const char*>, public prova_banco_finestra::BancoInFinestra {
 protected:
  void SetUp() override {
    apri();
    altezza_scena = 297;
    const std::string sigla = GetParam();
    tipo_mezzo = sigla;
    e646_carica_cabina(percorso_programma + "\\" + sigla + "\\cabina_" + sigla + ".txt");
    e646_carica_bitmap_di(sigla.c_str());
    // The panel's pictures, loaded as an opening loads them.
    Form1.Picture_comandi.Visible(false);
    e646_mostra_altri_comandi_di(sigla.c_str());
    Form1.Picture_comandi.Visible(false);
    ASSERT_TRUE(fatali.empty()) << fatali[0];
  }
  void TearDown() override {
    rilascia();
    chiudi();
  }
};

TEST_P(ClicE646, OgniComandoRispondeDoveDisegnato) { verifica_clic(comandi(), prepara, premi, rilascia); }

INSTANTIATE_TEST_SUITE_P(Banchi, ClicE646, ::testing::Values("646", "645"));

}  // namespace
}  // namespace vardomix::prova_e646_clic
