// The installed ALe 642 desk worked with the mouse: every handle, switch and button answers a
// press where the desk draws it (its middle and the four corners inside its rim), and nothing
// else answers it; a press just past the edge of its press area leaves it alone. The same for
// the further-controls panel, in its own pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "frame/finestra_principale.h"
#include "frame/form1.h"
#include "frame/messaggi.h"
#include "frame/stato_frame.h"
#include "platform/finestre_messaggio.h"
#include "scenario/stato_scenario.h"
#include "sound/stato_sound.h"
#include "supervision/stato_supervision.h"
#include "tests/support/cartella_prova.h"
#include "vehicles/ale642/banco_ale642.h"
#include "vehicles/ale642/stato_ale642.h"
#include "vehicles/ale642/stato_banco_ale642.h"
#include "vehicles/ale642/tastiera_ale642.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/stato_mezzi.h"
#include "vehicles/taf/stato_taf.h"

namespace vardomix::prova_ale642_mouse {
namespace {

using punto = std::pair<double, double>;

// Left, top, width and height in pixels of the surface being pressed, desk or panel. The last
// column inside is x + w - 1, which is why the helpers below subtract from x + w.
struct rettangolo {
  double x, y, w, h;
};

// The middle of a drawn element and the four pixels just inside its rim.
std::vector<punto> punti_dentro(const rettangolo& r) {
  // The corners sit one pixel in from the outermost pixels because, for rows whose edge offset is
  // 0, a press at r.x itself is expected to do nothing while r.x + 1 must answer. With x = 94 and
  // w = 13 the tested columns are 95, 100.5 and 105. An element needs at least 3 pixels each way
  // for these points to stay inside it.
  return {{r.x + r.w / 2, r.y + r.h / 2},
          {r.x + 1, r.y + 1},
          {r.x + r.w - 2, r.y + 1},
          {r.x + 1, r.y + r.h - 2},
          {r.x + r.w - 2, r.y + r.h - 2}};
}

// The position comes from the layout and the size from the picture held in the slot, so the cabin
// layout and bitmaps have to be loaded before this is called.
rettangolo sprite_a(int slot, const POINTAPI& p) {
  PictureBox& s = Form2.Picture13(slot);
  return {double(p.x), double(p.y), double(s.larghezza()), double(s.altezza())};
}

// One row of the table that drives the main test. The geometry and the value are functions rather
// than stored numbers, so a row built once still reports the current position and state each time
// it is asked.
struct comando {
  std::string nome;
  bool sul_pannello;
  std::function<rettangolo()> disegnato;        // where it is drawn (after the painters ran)
  std::function<punto(const rettangolo&)> fuori;  // just past the edge of its press area
  std::function<double()> valore;
  double atteso;     // the value a press on it gives
  // Rows left at -1 get a number of their own at the end of comandi(); rows sharing a number are
  // not checked against each other.
  int gruppo = -1;   // elements working one control (the selector's two places, the wheel's sides)
};

// Every state the presses may change, at a value each press changes.
void prepara() {
  // The panel button's row reads this visibility as its value, so it has to start hidden for a
  // press to show a change from 0 to 1.
  Form1.Picture_comandi.Visible(false);
  variante_682 = 0;
  pulsante_tromba = pulsante_fischio = sabbiere = 0;
  pulsante_apertura_porte_sx = pulsante_chiusura_porte_sx = 0;
  pulsante_apertura_porte_dx = pulsante_chiusura_porte_dx = 0;
  // Two rows read this one variable, one testing for 2 and the other for 0. Starting from 1, both
  // report 0, so a press on either shows up in its own row and leaves the other unchanged.
  scenario.condizioni_iniziali.stato_rs = 1;
  allarme_rs = 2;
  rs_frenatura = 0;
  // The acknowledge rows expect a press to bring their value to 0, so these start non-zero; the
  // same holds for rs_sovravelocita and chiave_banco below.
  rs_spia_riconoscimento = 1;
  rs_spia_prericonoscimento = 1;
  rs_sovravelocita = 2;
  // Handle and lever state is set before the drawing calls at the end of this function, so the
  // coordinates recorded there belong to this starting state.
  pressione_rubinetto_freno = 5.1;
  leva_freno_moderabile = 0;
  velocita_leva_freno_continuo = velocita_leva_freno_moderabile = 0;
  chiave_banco = 1;
  ir_comando_apertura = ir_comando_chiusura = 0;
  interruttore_cc = interruttore_t1 = interruttore_t2 = interruttore_gs = interruttore_compressori = 0;
  interruttore_fari_bassi = interruttore_fari_alti = interruttore_prova_lampade = 0;
  senso_marcia = 1;
  leva_coppia_manuale = 0;
  velocita_leva_coppia_manuale = 0;
  leva_invertitore = 0.5;
  leva_invertitore_trascinata = 0;
  comando_invertitore = 0;
  pulsante_prova_blocco_porte = pulsante_dx_prova_blocco_porte = 0;
  sblocco_porte = 0;
  interruttore_freno_a_molla = 0;
  commutatore_motori = 0;
  selettore_corrente_avviamento = 0;
  batterie_inserite = interruttore_primo_alzamento = interruttore_frenatura_elettrica = 0;
  commutatore_kc = commutatore_ce = 0;
  freno_elettrico_escluso_scenario = 0;
  motori_esclusi_scenario = 0;
  // Shared by the SCHL and SCHM rows, which both expect a press to turn it from 0 to 1.
  selettore_esclusione_motori = 0;
  verso_freno_a_mano = 0;
  // The handles and levers record where they are drawn.
  ale642_disegna_freno_continuo();
  ale642_disegna_freno_moderabile();
  ale642_disegna_leva_coppia_manuale();
  ale642_disegna_leva_invertitore();
}

// The surface flag is a global, so it is written before every press; otherwise a desk press
// following a panel press would keep the panel's setting. Half-pixel middles such as 106.5 pass
// through the float conversion unchanged.
void premi(bool sul_pannello, const punto& p) {
  pressione_su_pannello = sul_pannello ? -1 : 0;
  ale642_mouse_premuto(1, 0, float(p.first), float(p.second));
}
void premi(const comando& c, const punto& p) { premi(c.sul_pannello, p); }

// Builds the table of pressable elements. The readers and positions hold references to global
// state, so the table can be made before prepara() runs and still follows later changes.
std::vector<comando> comandi() {
  // The reference must bind directly to a lasting int32_t. Passing a variable of another type
  // would bind it to a converted temporary, which is gone by the time the reader is called; the
  // same care applies to reale with double.
  auto intero = [](const int32_t& v) { return [&v] { return double(v); }; };
  auto reale = [](const double& v) { return [&v] { return v; }; };
  auto sprite = [](int slot, const POINTAPI& p) { return [slot, &p] { return sprite_a(slot, p); }; };
  // The knob's top is taken 2 pixels below the recorded minimum, so a y_min of 200 puts the
  // rectangle's top at 202. Both coordinates are read at call time, after the lever has been
  // drawn.
  auto manopola_leva = [](int slot, const int32_t& x, const int32_t& y_min) {
    return [slot, &x, &y_min] {
      PictureBox& s = Form2.Picture13(slot);
      return rettangolo{double(x), double(y_min + 2), double(s.larghezza()), double(s.altezza())};
    };
  };
  // A brake handle's knob: the square of 13 px around the point it records.
  auto pomello = [](const int32_t& x, const int32_t& y) {
    // A recorded point at x = 100 gives columns 94 to 106, with the point in the central pixel.
    return [&x, &y] { return rettangolo{double(x - 6), double(y - 6), 13, 13}; };
  };
  // On the left edge of the press area, level with the middle of the drawn element.
  auto bordo = [](double m) { return [m](const rettangolo& r) { return punto{r.x + m, r.y + r.h / 2}; }; };
  // A brake handle's area is laid around its pivot.
  auto perno = [](const POINTAPI& p, double m) {
    // The column is measured from the pivot and not from the knob, because the knob's rectangle
    // moves with the handle. With a pivot at x = 300 and m = -25 the press falls at 275, at the
    // knob's height.
    return [&p, m](const rettangolo& r) { return punto{p.x + m, r.y + r.h / 2}; };
  };
  // Names the global scenario's field, so the lambdas capturing it remain valid after this
  // function returns.
  const int32_t& rs = scenario.condizioni_iniziali.stato_rs;
  // Each row gives name, surface, drawn rectangle, edge point, value reader and expected value,
  // with a group where two rows share a variable. A negative edge offset means the press area
  // reaches beyond the picture: -3 on a picture at x = 200 tests 197. For the wheel, the left
  // row's edge point is 90 pixels left of the hub, and the right row's is 39 pixels right of it,
  // just short of the rim.
  std::vector<comando> c = {
      {"tromba", false, sprite(39, posizione_tromba), bordo(0), intero(pulsante_tromba), 2},
      {"fischio", false, sprite(37, posizione_fischio), bordo(0), intero(pulsante_fischio), 2},
      {"apertura porte sx", false, sprite(96, posizione_pulsante_apertura_porte_sx), bordo(0),
       intero(pulsante_apertura_porte_sx), 1},
      {"chiusura porte sx", false, sprite(98, posizione_pulsante_chiusura_porte_sx), bordo(0),
       intero(pulsante_chiusura_porte_sx), 1},
      {"apertura porte dx", false, sprite(100, posizione_pulsante_apertura_porte_dx), bordo(0),
       intero(pulsante_apertura_porte_dx), 1},
      {"chiusura porte dx", false, sprite(102, posizione_pulsante_chiusura_porte_dx), bordo(0),
       intero(pulsante_chiusura_porte_dx), 1},
      {"rs riconoscimento", false, sprite(107, posizione_rs_riconoscimento), bordo(-3), intero(rs_spia_riconoscimento), 0},
      {"rs prericonoscimento", false, sprite(109, posizione_rs_prericonoscimento), bordo(-3),
       intero(rs_spia_prericonoscimento), 0},
      {"rs riarmo freno", false, sprite(111, posizione_rs_riarmo_freno), bordo(-3), intero(rs_sovravelocita), 0},
      {"rs spia supero rosso", false, sprite(115, posizione_rs_spia_supero_rosso), bordo(-2),
       [&] { return double(rs == 2); }, 1},
      {"rs chiave", false, sprite(104, posizione_rs_chiave), bordo(-5), [&] { return double(rs == 0); }, 1},
      {"freno continuo", false, pomello(leva_freno_continuo_x, leva_freno_continuo_y), perno(posizione_freno_continuo, -25),
       reale(velocita_leva_freno_continuo), 1},
      {"freno moderabile", false, pomello(leva_freno_moderabile_x, leva_freno_moderabile_y),
       perno(posizione_freno_moderabile, -40),
       reale(velocita_leva_freno_moderabile), 1},
      {"chiave banco", false, sprite(151, posizione_chiave_banco), bordo(0), intero(chiave_banco), 0},
      {"ir comando apertura", false, sprite(19, posizione_ir_comando_apertura), bordo(-2), intero(ir_comando_apertura), 1},
      {"ir comando chiusura", false, sprite(17, posizione_ir_comando_chiusura), bordo(-2), intero(ir_comando_chiusura), 1},
      {"interruttore cc", false, sprite(149, posizione_interruttore_cc), bordo(-2), intero(interruttore_cc), 1},
      {"interruttore t1", false, sprite(11, posizione_interruttore_t1), bordo(-2), intero(interruttore_t1), 1},
      {"interruttore t2", false, sprite(11, posizione_interruttore_t2), bordo(-2), intero(interruttore_t2), 1},
      {"interruttore gs", false, sprite(11, posizione_interruttore_gs), bordo(-2), intero(interruttore_gs), 1},
      {"interruttore compressori", false, sprite(11, posizione_interruttore_compressori), bordo(-2),
       intero(interruttore_compressori), 1},
      {"interruttore fari", false, sprite(52, posizione_interruttore_fari_bassi), bordo(-5), intero(interruttore_fari_bassi),
       1},
      {"interruttore faro", false, sprite(11, posizione_interruttore_fari_alti), bordo(-4), intero(interruttore_fari_alti),
       1},
      {"pulsante prova lampade", false, sprite(43, posizione_interruttore_prova_lampade), bordo(-4),
       intero(interruttore_prova_lampade), 1},
      {"leva di coppia manuale", false, manopola_leva(25, leva_coppia_manuale_x, leva_coppia_manuale_y_min), bordo(-2),
       reale(velocita_leva_coppia_manuale), 1},
      {"leva invertitore", false, manopola_leva(135, leva_invertitore_x, leva_invertitore_y_min), bordo(-2),
       reale(leva_invertitore_trascinata), 1},
      {"pulsante sx prova blocco porte", false, sprite(26, posizione_pulsante_prova_blocco_porte), bordo(0),
       intero(pulsante_prova_blocco_porte), 1},
      {"pulsante dx prova blocco porte", false, sprite(28, posizione_pulsante_dx_prova_blocco_porte), bordo(0),
       intero(pulsante_dx_prova_blocco_porte), 1},
      {"interruttore porte", false, sprite(54, posizione_interruttore_porte), bordo(0), intero(sblocco_porte), 1},
      {"pulsante volt amper batterie", false, sprite(30, posizione_interruttore_freno_a_molla), bordo(0),
       intero(interruttore_freno_a_molla), 1},
      {"commutatore motori 12/34", false, sprite(132, posizione_commutatore_motori), bordo(0), intero(commutatore_motori),
       1},
      {"selettore corrente di avviamento", false, sprite(60, posizione_selettore_corrente_avviamento), bordo(0),
       intero(selettore_corrente_avviamento), 1},
      // The desk picture draws the panel button as a 48 × 18 plate at its layout position.
      {"altri comandi", false,
       [] { return rettangolo{double(posizione_altri_comandi.x), double(posizione_altri_comandi.y), 48, 18}; }, bordo(0),
       [] { return double(Form1.Picture_comandi.Visible()); }, 1},
      {"bipolare", true, sprite(47, posizione_bipolare), bordo(-4), intero(batterie_inserite), 1},
      {"primo alzamento", true, sprite(58, posizione_interruttore_primo_alzamento), bordo(-4),
       intero(interruttore_primo_alzamento), 1},
      {"frenatura elettrica", true, sprite(57, posizione_interruttore_frenatura_elettrica), bordo(-4),
       intero(interruttore_frenatura_elettrica), 1},
      {"commutatore kc", true, sprite(59, posizione_commutatore_kc), bordo(-2), intero(commutatore_kc), 1},
      {"commutatore ce", true, sprite(84, posizione_commutatore_ce), bordo(-2), intero(commutatore_ce), 1},
      {"commutatore schl", true, sprite(77, posizione_commutatore_schl), bordo(-2), intero(selettore_esclusione_motori), 1,
       1},
      {"commutatore schm", true, sprite(77, posizione_commutatore_schm), bordo(-2), intero(selettore_esclusione_motori), 1,
       1},
      // The hand-brake wheel turns by the side of its rim pressed (rim radius 40 to 46).
      {"freno a mano, a sinistra", true,
       [] { return rettangolo{posizione_freno_a_mano.x - 46.0, posizione_freno_a_mano.y - 3.0, 7, 7}; }, bordo(-44),
       intero(verso_freno_a_mano), -1, 2},
      {"freno a mano, a destra", true,
       [] { return rettangolo{posizione_freno_a_mano.x + 40.0, posizione_freno_a_mano.y - 3.0, 7, 7}; }, bordo(-1),
       intero(verso_freno_a_mano), 1, 2},
  };
  // Without distinct numbers all ungrouped rows would share -1 and the cross-check would skip
  // them. Row 0 becomes 100, row 1 becomes 101, so hand-written groups must stay below 100.
  for (size_t i = 0; i < c.size(); ++i)
    if (c[i].gruppo < 0) c[i].gruppo = 100 + int(i);
  return c;
}

// Prepares the global desk state for each test and detaches the hooks afterwards. The handlers
// work on globals, so whatever is installed in SetUp has to be undone in TearDown.
class MouseAle642 : public ::testing::Test {
 protected:
  void SetUp() override {
    cartella = std::make_unique<CartellaProva>();
    // Message windows get the default answer for their style, so no test waits for someone to
    // click.
    imposta_risposta_finestre([](const std::string&, int stile, const std::string&) { return risposta_predefinita(stile); });
    collega_form1();
    sistema_finestre();
    // Must be set before the cabin layout is loaded, since the file path below is built from it.
    percorso_programma = cartella->percorso();
    altezza_scena = 287;
    scostamento_vista = 0;
    fatali.clear();
    // Installed before the loading calls so that their fatal errors are collected and reported by
    // the assertion at the end of SetUp. It captures this fixture, so it must not outlive it.
    gancio_errore_fatale = [this](const std::string& t) { fatali.push_back(t); };
    ale642_carica_cabina(percorso_programma + "\\642\\cabina_ale642.txt");
    ale642_carica_bitmap();
    // The panel's pictures, loaded as an opening loads them.
    variante_682 = 0;
    Form1.Picture_comandi.Visible(false);
    // Panel rows take their size from picture slots, so this has to come before any panel
    // rectangle is computed. Whether the panel is left showing does not matter, as both tests
    // begin with prepara(), which hides it.
    ale642_mostra_altri_comandi();
    // A failure here skips the test body but TearDown still runs. The first message is read only
    // when the list is not empty.
    ASSERT_TRUE(fatali.empty()) << fatali[0];
  }
  void TearDown() override {
    // Ends a press the test left held, as the driving trailer test does, so that it does not carry
    // into the next one.
    ale642_mouse_rilasciato(1, 0, 0, 0);
    Form1.Picture_comandi.Visible(false);
    // The hook points at this fixture, which is destroyed after the test.
    gancio_errore_fatale = nullptr;
    imposta_risposta_finestre(nullptr);
    cartella.reset();
  }
  std::unique_ptr<CartellaProva> cartella;
  std::vector<std::string> fatali;
};

// Each element is pressed at five points, and after each press its own value must match the table
// while every row of another group keeps its earlier value. One more press on the edge of the area
// must leave the element's own value alone.
TEST_F(MouseAle642, OgniComandoRispondeDoveDisegnato) {
  const std::vector<comando> tabella = comandi();
  for (const comando& c : tabella) {
    prepara();
    // Computed once per element; it stays valid for all five points because prepara() puts the
    // handles back to the same state before each press.
    const rettangolo r = c.disegnato();
    for (const punto& p : punti_dentro(r)) {
      // Starts every point afresh, since a switch already moved by the previous point could hide a
      // press that did nothing.
      prepara();
      std::vector<double> prima;
      // The snapshot is taken after the reset and before the press, so any difference comes from
      // the press alone.
      for (const comando& altro : tabella) prima.push_back(altro.valore());
      premi(c, p);
      EXPECT_EQ(c.valore(), c.atteso) << c.nome << " at " << p.first << "," << p.second;
      for (size_t i = 0; i < tabella.size(); ++i) {
        // Skips the element itself and rows reading the same variable: a press on SCHL also
        // changes the value SCHM reports, and that is no fault.
        if (tabella[i].gruppo == c.gruppo) continue;
        EXPECT_EQ(tabella[i].valore(), prima[i])
            << "a press on " << c.nome << " at " << p.first << "," << p.second << " also works " << tabella[i].nome;
      }
      // Released only after the checks, because some rows read values that describe a button held
      // or a lever in motion.
      ale642_mouse_rilasciato(1, 0, 0, 0);
    }
    // On the left edge of its press area, level with its middle: not its own.
    prepara();
    // Compared with the value before the press, not with a fixed 0, because some rows start at 1
    // or 2.
    const double prima = c.valore();
    premi(c, c.fuori(r));
    EXPECT_EQ(c.valore(), prima) << c.nome << " answers a press on its area's edge";
    ale642_mouse_rilasciato(1, 0, 0, 0);
  }
}

TEST_F(MouseAle642, PannelloDelRimorchioPilota) {
  // The driving trailer's panel has no CE selector; its own switches answer where drawn.
  prepara();
  // Has to follow prepara(), which sets the variant back to 0.
  variante_682 = 1;
  const rettangolo ce = sprite_a(84, posizione_commutatore_ce);
  premi(true, {ce.x + ce.w / 2, ce.y + ce.h / 2});
  // The same point turns this selector to 1 in the main test, where the variant is 0.
  EXPECT_EQ(commutatore_ce, 0);
  // Same picture slot as the other panel's battery switch, but at this variant's own position.
  const rettangolo b = sprite_a(47, posizione_pilota_bipolare);
  premi(true, {b.x + b.w / 2, b.y + b.h / 2});
  EXPECT_EQ(batterie_inserite, 1);
  // Near the hub the wheel does not turn.
  premi(true, {posizione_pilota_freno_a_mano.x - 30.0, double(posizione_pilota_freno_a_mano.y)});
  // The press was 30 pixels left of the hub, short of the rim, so the direction keeps the 0 given
  // by prepara().
  EXPECT_EQ(verso_freno_a_mano, 0);
  variante_682 = 0;
}

}  // namespace
}  // namespace vardomix::prova_ale642_mouse
