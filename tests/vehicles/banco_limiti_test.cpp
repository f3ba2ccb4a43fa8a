// The E.444R, E.646 and E.645 desks lie whole inside the main window's drawing area (797 × 558
// under the menu bar), as their installed data and their painters make them: every sprite
// and patch at its layout place; everything the painters draw on the window with the needles
// at their stops, the handles and levers at both ends of their travel, the master controller
// at every position with its latch lifted and pushed in, every lamp lit; the desk pictures,
// whose drawing (the controller's notch arc, the switch rows) does not run into their edges;
// the view and the further-controls panel with everything drawn on it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "frame/form1.h"
#include "frame/form2.h"
#include "frame/stato_frame.h"
#include "platform/gdi.h"
#include "scenario/stato_scenario.h"
#include "sound/stato_sound.h"
#include "supervision/stato_supervision.h"
#include "tests/support/banco_limiti.h"
#include "tests/support/banco_finestra.h"
#include "vehicles/ale642/stato_ale642.h"
#include "vehicles/e444r/bitmap_e444r.h"
#include "vehicles/e444r/cabina_e444r.h"
#include "vehicles/e444r/lancette_e444r.h"
#include "vehicles/e444r/leve_e444r.h"
#include "vehicles/e444r/orologio_banco_e444r.h"
#include "vehicles/e444r/pannello_e444r.h"
#include "vehicles/e444r/spie_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e444r/tacche_e444r.h"
#include "vehicles/e444r/tastiera_e444r.h"
#include "vehicles/e646/banco_e646.h"
#include "vehicles/e646/pannello_e646.h"
#include "vehicles/e646/scale_e646.h"
#include "vehicles/e646/stato_e646.h"

namespace vardomix::prova_banco_limiti {
namespace {

using namespace prova_limiti;

constexpr COLORREF fuori = RGB(1, 254, 3);  // around the desk picture; no painter uses it

// The size is read from the sprite slot at the moment of the call, so the element lists below are
// built after the bitmaps are loaded.
int w(int slot) { return Form2.Picture13(slot).larghezza(); }
int h(int slot) { return Form2.Picture13(slot).altezza(); }
// The layout point is taken as the sprite's top left corner, and the rectangle gets the loaded
// sprite's own width and height.
elemento sprite(const std::string& nome, int slot, const POINTAPI& p) { return {nome, p.x, p.y, w(slot), h(slot)}; }
// For elements whose layout point is not their top left corner, or whose size is given by hand.
// With dx = dy = -51 and a size of 102 × 102, the rectangle runs from 51 px before the point to 51
// px after it, both ways.
elemento attorno(const std::string& nome, const POINTAPI& p, int dx, int dy, int larghezza, int altezza) {
  return {nome, p.x + dx, p.y + dy, larghezza, altezza};
}

// Common ground for the desk tests. A test loads its desk, clears the surroundings with
// pulisci_fuori, compares the layout rectangles with the area, runs the painters, and then looks
// for traces with nulla_fuori. The order matters: clearing after painting would wipe the traces
// the check looks for.
class LimitiBanco : public ::testing::Test, public prova_banco_finestra::BancoInFinestra {
 protected:
  void SetUp() override {
    apri();
    // The sizes are compared before the window is enlarged, because afterwards they no longer
    // match the constants. A failed ASSERT here makes the framework skip the test body, while
    // TearDown still runs.
    ASSERT_EQ(Form1.ClientWidth(), larghezza_area);
    ASSERT_EQ(Form1.ClientHeight(), altezza_area);
    // A window larger than the drawing area, cleared around the desk picture to a colour of
    // its own: whatever a painter draws beyond the area shows there.
    Form1.ClientWidth(larghezza_area + 200);
    // The extra 200 px to the right and below are the strip in which stray drawing can be seen.
    // The layout comparison with fuori_area complements this, as it works on coordinates and needs
    // no pixels.
    Form1.ClientHeight(altezza_area + 200);
  }
  void TearDown() override {
    sistema_finestre();  // the window back to its own size
    chiudi();
  }

  // The window around the desk picture just loaded.
  static void pulisci_fuori() { riempi_fuori(Form1, fuori); }
  // Nothing drawn on the window beyond the drawing area.
  static void nulla_fuori(const char* dopo) {
    // The scan compares with the same colour that pulisci_fuori laid down, so it means something
    // only if that call came first and the window was not resized in between.
    const traccia t = disegnato_fuori(Form1, fuori);
    // An EXPECT, so the test goes on to the view and the panel even when a needle or lever has
    // left a trace. The message gives the corners of the trace, to help find the painter.
    EXPECT_EQ(t.pixel, 0) << dopo << ": drawn beyond the drawing area in " << t.x0 << "," << t.y0 << " … " << t.x1 << ","
                          << t.y1;
  }
  // The view canvas inside the area (its top lies above the window by the view's offset).
  static void vista_dentro() {
    const PictureBox& v = Form1.Picture2;
    // The offset is added to the top and taken off the height, so the bottom edge stays where it
    // was. With a top of -10, an offset of 10 and a height of 300, the rectangle runs from 0 to
    // 290, which is still top plus height.
    EXPECT_EQ(fuori_area({{"view", v.Left(), v.Top() + scostamento_vista, v.Width(), v.Height() - scostamento_vista}}),
              "");
  }
  // The panel inside the area, and what its painter draws inside the panel: the panel is
  // drawn on a surface larger than its picture, cleared to the outside colour.
  static void pannello_dentro(const std::function<void()>& disegna) {
    PictureBox& p = Form1.Picture_comandi;
    // A hidden panel ends this helper early, so the caller must have opened the panel before
    // calling it. The ASSERT leaves only this function, not the calling test.
    ASSERT_TRUE(p.Visible());
    EXPECT_EQ(fuori_area({{"panel", p.Left(), p.Top(), p.Width(), p.Height()}}), "");
    // The panel's real size is kept before the surface grows, since both the clearing and the scan
    // below need the original edges as their limit.
    const int larghezza = p.Width(), altezza = p.Height();
    p.ridimensiona(larghezza + 100, altezza + 100);
    // The strip is coloured after the resize, so that it covers the new surface, and before the
    // painter runs, so that whatever differs from the colour afterwards was put there by the
    // painter.
    riempi_fuori(p, fuori, larghezza, altezza);
    // The callback may paint several states one after the other. The strip is not cleared between
    // them, so a single scan covers the whole series.
    disegna();
    const traccia t = disegnato_fuori(p, fuori, larghezza, altezza);
    EXPECT_EQ(t.pixel, 0) << "drawn beyond the panel in " << t.x0 << "," << t.y0 << " … " << t.x1 << "," << t.y1;
  }
  // Checks a desk picture straight from its file, without the window. It loads into a surface of
  // its own, so it can run before any cab is loaded and leaves the desk state alone.
  static void bordo_libero(const std::string& bmp, int da_riga) {
    Superficie banco;
    ASSERT_TRUE(banco.carica_bmp(std::string(VARDOMIX_PROGRAMMA_BUILD) + "/" + bmp)) << bmp;
    // Exact equality, not merely a fit: the picture's right and bottom edges must be those of the
    // drawing area for the edge check below to say anything about the window.
    EXPECT_EQ(banco.larghezza(), larghezza_area) << bmp;
    EXPECT_EQ(banco.altezza(), altezza_area) << bmp;
    // An empty string means nothing was found at the edges. Comparing strings, rather than a flag,
    // puts the finding itself in the failure message.
    EXPECT_EQ(bordo_ingombrato(banco, da_riga), "") << bmp;
  }

};

// --- the E.444R ----------------------------------------------------------------------------

TEST_F(LimitiBanco, E444R) {
  bordo_libero("444r/bmp/444r_cabina.bmp", 246);
  bordo_libero("444r/bmp/444r_banco_cabina.bmp", 246);
  tipo_mezzo = "444R";
  altezza_scena = 242;
  layout_banco_completo = -1;
  e444r_carica_cabina(percorso_programma + "\\444r\\cabina_444r.txt");
  e444r_carica_bitmap();
  // The test stops if loading reported an error, because the positions and sprite sizes used below
  // would then mean nothing. The first message is read only when the check fails, that is when the
  // list has at least one entry.
  ASSERT_TRUE(fatali.empty()) << fatali[0];
  // Done once the desk is loaded and before any painter runs, so the traces found later come from
  // the painters and not from the loading.
  pulisci_fuori();

  // Sprites and patches at their layout places.
  std::vector<elemento> e = {
      attorno("tachimetro", posizione_tachimetro, -51, -51, 102, 102),
      attorno("doppio manometro", posizione_doppio_manometro, -33, -33, 66, 66),
      attorno("freno continuo", posizione_freno_continuo, 0, -68, 70, 136),
      attorno("freno moderabile", posizione_freno_moderabile, 0, -43, 60, 86),
      attorno("display", posizione_display, 0, 0, 187, 14),
      attorno("orologio digitale", posizione_orologio, 0, 0, 90, 20),
      // The desk picture draws the panel button as a 108 × 24 plate one pixel below its corner.
      attorno("altri comandi", posizione_altri_comandi, 0, 1, 108, 24),
      {"view overlay", posizione_finestra_esterna, 0, w(9), h(9)},
  };
  // The first entry spells out std::pair because the element type of the list is deduced from it;
  // the bare braces that follow are converted to that type. Each dial is taken as a 52 × 52
  // square, 26 px to each side of its centre.
  for (const auto& [nome, p] :
       {std::pair{"amperometro linea 1", &posizione_amperometro_principale}, {"amperometro linea 2", &posizione_amperometro_secondario},
        {"voltmetro batterie", &posizione_voltmetro_batterie}, {"manometro serbatoi", &posizione_manometro_serbatoi},
        {"voltmetro linea", &posizione_voltmetro_linea}, {"amperometro batterie", &posizione_amperometro_batterie},
        {"cilindri 1", &posizione_manometro_cilindri}, {"cilindri 2", &posizione_manometro_cilindri_2},
        {"voltmetro gs 1", &posizione_voltmetro_gs_1}, {"voltmetro gs 2", &posizione_voltmetro_gs_2},
        {"orologio a lancette", &posizione_orologio_lancette}})
    e.push_back(attorno(nome, *p, -26, -26, 52, 52));
  // Each entry joins a sprite slot to a layout point, with the type again fixed by the first one.
  // Entries that share a slot, such as the ones with 11, share its size but are checked at their
  // own places.
  for (const auto& [nome, slot, p] :
       {std::tuple{"interruttore t1", 11, &posizione_interruttore_t1}, {"interruttore t2", 11, &posizione_interruttore_t2},
        {"interruttore gs", 11, &posizione_interruttore_gs}, {"interruttore cd", 11, &posizione_interruttore_cd},
        {"interruttore vr", 11, &posizione_interruttore_vr}, {"interruttore cc", 149, &posizione_interruttore_cc},
        {"rec comando", 13, &posizione_rec_comando}, {"rec spia", 15, &posizione_rec_spia},
        {"ir chiusura", 17, &posizione_ir_comando_chiusura}, {"ir apertura", 19, &posizione_ir_comando_apertura},
        {"spia ir aperto", 21, &posizione_spia_ir_aperto}, {"fischio", 37, &posizione_fischio},
        {"tromba", 39, &posizione_tromba}, {"sabbiere", 41, &posizione_sabbiere},
        {"interruttore faro", 43, &posizione_interruttore_fari_alti},
        {"interruttore fari bassi", 45, &posizione_interruttore_fari_bassi}, {"chiave banco", 151, &posizione_chiave_banco},
        {"rs chiave", 104, &posizione_rs_chiave}, {"rs riconoscimento", 107, &posizione_rs_riconoscimento},
        {"rs prericonoscimento", 109, &posizione_rs_prericonoscimento}, {"rs riarmo freno", 111, &posizione_rs_riarmo_freno},
        {"rs spia ripetizione accesa", 113, &posizione_rs_spia_ripetizione_accesa},
        {"rs spia supero rosso", 115, &posizione_rs_spia_supero_rosso}, {"rs spia AC", 117, &posizione_rs_spia_ac},
        {"rs spia 75", 119, &posizione_rs_spia_75}, {"rs spia 120", 121, &posizione_rs_spia_120},
        {"rs spia 180", 123, &posizione_rs_spia_180}, {"rs spia 270", 125, &posizione_rs_spia_270},
        {"rs spia vm", 153, &posizione_rs_spia_vm}, {"rs spia sv", 155, &posizione_rs_spia_sv},
        {"leva comando manuale", 23, &posizione_leva_comando_manuale}, {"leva combinazione", 26, &posizione_leva_combinazione},
        {"leva regolazione avviamento", 29, &posizione_leva_regolazione_avviamento},
        {"leva indebolimento campi", 79, &posizione_leva_indebolimento_campi}})
    e.push_back(sprite(nome, slot, *p));
  // This position is held as two separate coordinates, so they are joined into a point here
  // instead of going through the list of pointers above.
  e.push_back(sprite("leva invertitore", 133, {leva_invertitore_x, leva_invertitore_y}));
  // Element 0 of these arrays has a sprite of its own, so it is handled apart from the numbered
  // elements 1 to 4 in the loop below.
  e.push_back(sprite("antislittante prova", 45, {posizioni_x_antislittante[0], posizioni_y_antislittante[0]}));
  e.push_back(sprite("antislittante spia", 60, {posizioni_x_antislittante_intervento[0], posizioni_y_antislittante_intervento[0]}));
  // The slots follow the index: 61 to 64 for the first row and 65 to 68 for the second. For i = 4
  // the two sprites are therefore 64 and 68.
  for (int i = 1; i <= 4; ++i) {
    e.push_back(sprite("antislittante asse " + std::to_string(i), 60 + i, {posizioni_x_antislittante[i], posizioni_y_antislittante[i]}));
    e.push_back(sprite("antislittante intervento " + std::to_string(i), 64 + i,
                       {posizioni_x_antislittante_intervento[i], posizioni_y_antislittante_intervento[i]}));
  }
  // These arrays are used from element 0, unlike the ones above, and the four places share slot
  // 83.
  for (int i = 0; i < 4; ++i) e.push_back(sprite("spia pmf " + std::to_string(i), 83, {posizioni_x_spie_pmf[i], posizioni_y_spie_pmf[i]}));
  // One comparison for the whole list: the result is empty when each rectangle lies inside the
  // area.
  EXPECT_EQ(fuori_area(e), "");

  // The painters at the ends of every travel.
  visualizzazioni_nascoste[2] = -1;
  circuiti_comando_alimentati = 1;
  // Speeds are in metres per second, so 90 is 324 km/h and -10 is -36 km/h: values well beyond a
  // normal run, to bring the needle to its stops. The cab-signal limit follows the same value, so
  // its mark is moved too.
  for (double v : {-10.0, 0.0, 40.0, 90.0}) {
    velocita_treno = v;
    velocita_limite_rs = v;
    e444r_lancetta_tachimetro();
  }
  // A negative current, zero and a very high one take the needle to both ends and through its rest
  // position.
  for (double a : {-800.0, 0.0, 2000.0}) {
    corrente_amperometro = a;
    tacca = 70;
    passo_tempo = 1;
    e444r_lancetta_amperometro_linea();
  }
  for (double p : {-1.0, 0.0, 5.0, 15.0}) {
    // One value feeds the four pressures, so the double gauge, the reservoir gauge and the
    // cylinder gauge reach the same extreme in one pass. The -1 is below any real gauge reading
    // and serves to try the lower stop.
    pressione_barilotto = pressione_condotta = pressione_serbatoi_principali = pressione_manometro_cilindri = p;
    e444r_lancette_doppio_manometro();
    e444r_lancetta_serbatoi();
    e444r_lancetta_cilindri();
  }
  // The other quantities are scaled from the line voltage. With u = 6000 the battery voltage
  // becomes 60, and the two generator voltages and the battery current 600; with u = -100 they
  // become -1 and -10.
  for (double u : {-100.0, 0.0, 6000.0}) {
    tensione_voltmetro = u;
    tensione_batterie = u / 100;
    tensione_gs_1 = tensione_gs_2 = u / 10;
    corrente_batterie = u / 10;
    e444r_lancetta_voltmetro_linea();
    e444r_lancetta_voltmetro_batterie();
    e444r_lancetta_voltmetro_gs1();
    e444r_lancetta_voltmetro_gs2();
    e444r_lancetta_amperometro_batterie();
  }
  for (double l : {0.0, 1.0}) {
    // Five levers share one value, so two passes put each of them at both ends of its travel.
    leva_regolazione_avviamento = leva_combinazione = leva_invertitore = leva_indebolimento_campi = leva_comando_manuale = l;
    e444r_disegna_leva_regolazione();
    e444r_disegna_leva_combinazione();
    e444r_disegna_leva_invertitore();
    e444r_disegna_leva_indebolimento();
    e444r_disegna_leva_comando_manuale();
  }
  // The handle's place is derived from the pressure set on the brake valve, so its travel is
  // driven here through the two end pressures and not through a lever position.
  for (double p : {2.73, 5.3}) {
    pressione_rubinetto_freno = p;
    e444r_disegna_freno_continuo();
  }
  // The travel of this lever ends at 1.08 and not at 1 as for the levers above. The two painters
  // are called one after the other with the same value.
  for (double m : {0.0, 1.08}) {
    leva_freno_moderabile = m;
    e444r_disegna_freno_moderabile();
    e444r_disegna_freno_moderabile_leva();
  }
  ore = 23, minuti = 59, secondi = 59;
  // No hour equals -1, so the hour remembered as drawn cannot match the 23 set above and be taken
  // for one already on the desk.
  ore_disegnate = -1;
  // The background comes before the digits; in the reverse order it would be laid over them.
  e444r_sfondo_orologio();
  e444r_disegna_orologio();
  tacca = 70;
  indebolimento_campo = 5;
  display_modo = 2;
  // One chained assignment switches on the display's lamps and marks a motor as excluded, so the
  // display is drawn with these elements present together.
  display_spia_vm = display_spia_compressore = display_spia_vr = motori_esclusi = 1;
  e444r_disegna_display();
  // The surroundings have not been cleared since the desk was loaded, so this one check covers
  // each painter called so far. On failure the corners in the message tell which one to look at.
  nulla_fuori("the E.444R's needles, handles, levers, clock and display");
  vista_dentro();

  // The panel with everything on it.
  e444r_mostra_altri_comandi();
  // Checked again because opening the panel comes after the first check and may report errors of
  // its own.
  ASSERT_TRUE(fatali.empty()) << fatali[0];
  pannello_dentro([] {
    batterie_inserite = interruttore_primo_alzamento = motori_esclusi = 1;
    velocita_massima_treno = 130;
    // Both ends of the handbrake travel and a point between them, drawn one over the other on the
    // same enlarged surface.
    for (double f : {0.0, 0.37, 1.0}) {
      freno_a_mano = f;
      e444r_disegna_altri_comandi();
    }
  });
}

// --- the E.646 and the E.645 ------------------------------------------------------------------

class LimitiE646 : public LimitiBanco, public ::testing::WithParamInterface<const char*> {};

TEST_P(LimitiE646, TuttoDentroLArea) {
  // The code of the locomotive builds each path: with "645" the picture is 645/bmp/645_cabina.bmp
  // and the layout 645\cabina_645.txt. The two desks are thus held to the same list, each with its
  // own positions and sprites.
  const std::string sigla = GetParam();
  bordo_libero(sigla + "/bmp/" + sigla + "_cabina.bmp", 297);
  tipo_mezzo = sigla;
  altezza_scena = 297;
  e646_carica_cabina(percorso_programma + "\\" + sigla + "\\cabina_" + sigla + ".txt");
  e646_carica_bitmap_di(sigla.c_str());
  ASSERT_TRUE(fatali.empty()) << fatali[0];
  pulisci_fuori();

  // Here the rectangles are not always centred on their point. The master controller's runs from
  // 110 px left to 46 px right of its pivot and from 100 px above to 110 px below it, so moving
  // the pivot needs more room on the left than on the right.
  std::vector<elemento> e = {
      attorno("tachimetro", posizione_tachimetro, -63, -63, 126, 126),
      attorno("freno continuo", posizione_freno_continuo, 0, -68, 70, 136),
      attorno("freno moderabile", posizione_freno_moderabile, 0, -43, 60, 86),
      attorno("roncola", posizione_roncola_perno, -110, -100, 156, 210),
      attorno("orologio", posizione_orologio, 0, 0, 90, 20),
      // The desk picture draws the panel button as an 82 × 20 plate at its corner.
      attorno("altri comandi", posizione_altri_comandi, 0, 0, 82, 20),
      sprite("roncola semicerchio", 128, posizione_roncola_semicerchio),
      sprite("pomello indebolimenti campi", 131, posizione_leva_indebolimento_campi),
      sprite("leva invertitore", 134, {leva_invertitore_x, leva_invertitore_y}),
      {"view overlay", posizione_finestra_esterna, 0, w(9), h(9)},
      // The whistle pull at the end of its travel, 14 px down.
      {"fischio", posizione_fischio.x, posizione_fischio.y + 14, w(38), h(38)},
  };
  // These dials lie wholly above their layout point: the rectangle starts 45 px above it and is 33
  // px high, so it ends 12 px above, and it reaches 35 px to each side.
  for (const auto& [nome, p] :
       {std::pair{"voltmetro linea", &posizione_voltmetro_linea}, {"amperometro motori", &posizione_amperometro_principale},
        {"amperometro ausiliari", &posizione_amperometro_ausiliari}, {"voltmetro batterie", &posizione_voltmetro_batterie},
        {"amperometro batteria", &posizione_amperometro_batterie}})
    e.push_back(attorno(nome, *p, -35, -45, 70, 33));
  for (const auto& [nome, slot, p] :
       {std::tuple{"pulsantiera cc", 11, &posizione_interruttore_cc}, {"pulsantiera t1", 11, &posizione_interruttore_t1},
        {"pulsantiera t2", 11, &posizione_interruttore_t2}, {"pulsantiera c1", 11, &posizione_interruttore_compressori},
        {"pulsantiera c2", 11, &posizione_pulsante_c2}, {"pulsantiera cd", 11, &posizione_interruttore_cd},
        {"pulsantiera v", 11, &posizione_interruttore_vr}, {"pulsantiera s", 11, &posizione_pulsante_s},
        {"rec comando", 13, &posizione_rec_comando}, {"rec spia", 15, &posizione_rec_spia},
        {"ir chiusura", 17, &posizione_ir_comando_chiusura}, {"ir apertura", 19, &posizione_ir_comando_apertura},
        {"ir spia", 21, &posizione_spia_ir_aperto}, {"tromba", 39, &posizione_tromba}, {"sabbiere", 41, &posizione_sabbiere},
        {"interruttore 1 alto", 43, &posizione_interruttore_fari_bassi},
        {"interruttore 2 alto", 43, &posizione_interruttore_fari_alti},
        {"interruttore 3 alto", 43, &posizione_interruttore_prova_lampade},
        {"interruttore 4 alto", 43, &posizione_interruttore_freno_a_molla},
        {"spia blocco porte", 68, &posizione_spia_porte_chiuse},
        {"pulsante prova blocco porte", 70, &posizione_pulsante_prova_blocco_porte},
        {"spia serie", 72, &posizione_spia_serie}, {"spia serie parallelo", 74, &posizione_spia_serie_parallelo},
        {"spia parallelo", 76, &posizione_spia_parallelo}, {"spia super parallelo", 78, &posizione_spia_super_parallelo},
        {"spia rmx generale", 80, &posizione_spia_rmx_generale}, {"spia rmx 123", 82, &posizione_spia_rmx_123},
        {"spia rmx 456", 84, &posizione_spia_rmx_456}, {"spia rmx 789", 86, &posizione_spia_rmx_789},
        {"spia rm 101112", 88, &posizione_spia_rmx_101112}, {"spia rmx differenziale", 90, &posizione_spia_rmx_differenziale},
        {"spia rmx rec", 92, &posizione_spia_rmx_rec}, {"pulsante reset spie rmx", 94, &posizione_pulsante_reset_spie_rmx},
        {"porte sx apertura", 96, &posizione_pulsante_apertura_porte_sx},
        {"porte sx chiusura", 98, &posizione_pulsante_chiusura_porte_sx},
        {"porte dx apertura", 100, &posizione_pulsante_apertura_porte_dx},
        {"porte dx chiusura", 102, &posizione_pulsante_chiusura_porte_dx}, {"rs chiave", 104, &posizione_rs_chiave},
        {"rs riconoscimento", 107, &posizione_rs_riconoscimento}, {"rs prericonoscimento", 109, &posizione_rs_prericonoscimento},
        {"rs riarmo freno", 111, &posizione_rs_riarmo_freno},
        {"rs spia ripetizione accesa", 113, &posizione_rs_spia_ripetizione_accesa},
        {"rs spia supero rosso", 115, &posizione_rs_spia_supero_rosso}, {"rs spia AC", 117, &posizione_rs_spia_ac},
        {"rs spia 75", 119, &posizione_rs_spia_75}, {"rs spia 120", 121, &posizione_rs_spia_120},
        {"rs spia 180", 123, &posizione_rs_spia_180}, {"rs spia 270", 125, &posizione_rs_spia_270},
        {"indebolimenti campo PC", 136, &posizione_indebolimenti_campo_pc},
        {"indebolimenti campo 1", 138, &posizione_indebolimenti_campo_1},
        {"indebolimenti campo 2", 140, &posizione_indebolimenti_campo_2},
        {"indebolimenti campo 3", 142, &posizione_indebolimenti_campo_3},
        {"indebolimenti campo 4", 144, &posizione_indebolimenti_campo_4},
        {"indebolimenti campo 5", 146, &posizione_indebolimenti_campo_5}})
    e.push_back(sprite(nome, slot, *p));
  // Element 0 uses slot 29, out of sequence; the others follow the index, from 23 for i = 1 to 28
  // for i = 6.
  for (int i = 0; i <= 6; ++i)
    e.push_back(sprite("antislittante " + std::to_string(i), i == 0 ? 29 : 22 + i, {posizioni_x_antislittante[i], posizioni_y_antislittante[i]}));
  EXPECT_EQ(fuori_area(e), "");

  // The painters at the ends of every travel; the master controller at every position, its
  // latch lifted, pushed in, its stage shown.
  for (double v : {0.0, 30.0, 60.0}) {
    velocita_treno = v;
    // Slip is set to zero so that the needle's place depends on the train speed chosen in this
    // pass alone.
    velocita_slittamento = 0;
    lampeggio_spie_slittamento[2] = 0;
    e646_lancetta_tachimetro();
  }
  for (double a : {-2000.0, 0.0, 10000.0}) {
    tensione_voltmetro = a;
    corrente_amperometro = a;
    // A tenth of the main value goes to the three smaller instruments: 10000 gives them 1000, and
    // -2000 gives them -200, so each is pushed past both ends.
    corrente_servizi_ausiliari = tensione_batterie = corrente_batterie = a / 10;
    calo_corrente_slittamento = 0;
    e646_lancetta_voltmetro_linea();
    e646_lancetta_amperometro_linea();
    e646_lancetta_amperometro_ausiliari();
    e646_lancetta_voltmetro_batterie();
    e646_lancetta_amperometro_batterie();
  }
  for (double p : {2.73, 5.3}) {
    pressione_rubinetto_freno = p;
    e646_disegna_freno_continuo();
  }
  for (double m : {0.0, 1.08}) {
    leva_freno_moderabile = m;
    e646_disegna_freno_moderabile();
  }
  // The reverser and the field-weakening lever share the value and go from one end through the
  // centre to the other.
  for (double pos : {-14.0, 0.0, 14.0}) {
    posizione_invertitore_646 = leva_indebolimento_campi = pos;
    // Reset in each pass, so that the value left by the previous drawing cannot match the present
    // lever position.
    leva_roncola_disegnata = -1;
    e646_disegna_leve();
  }
  // Set before the loop, so that the stage is shown at each controller position and not just at
  // the first.
  tempo_regime_roncola = 3;
  regime_roncola = 4;
  for (int n = 0; n <= 63; ++n) {
    // The 64 steps run from 0 to 1 with both ends included: n = 0 gives 0, n = 21 gives one third,
    // n = 63 gives 1. The divisor must stay a floating-point number, since whole-number division
    // would give 0 for each n below 63.
    leva_roncola = n / 63.0;
    nottolino_roncola = 0.2;
    spinta_roncola = 3;
    // The redraw is requested anew for each position, whatever the previous call left in the flag.
    ridisegna_roncola = 1;
    e646_disegna_roncola();
  }
  // The stage timer goes back to zero once the controller has been drawn, so it does not stay set
  // for what follows.
  tempo_regime_roncola = 0;
  ore = 23, minuti = 59, secondi = 59;
  ore_disegnate = -1;
  e646_sfondo_orologio();
  e646_disegna_orologio();
  nulla_fuori("the needles, handles, master controller and clock");
  vista_dentro();

  // The panel with everything on it, the locked-compartment warning too.
  e646_mostra_altri_comandi_di(sigla.c_str());
  ASSERT_TRUE(fatali.empty()) << fatali[0];
  pannello_dentro([] {
    batterie_inserite = interruttore_primo_alzamento = elettrovalvola_cem_sx = elettrovalvola_cem_dx = 1;
    interruttore_t1 = 1;
    // Three selector values by three handbrake positions give nine drawings, so each selector
    // state is combined with both ends of the handbrake.
    for (int32_t cem : {1, 2, 64}) {
      posizione_cem = cem;
      for (double f : {0.0, 0.37, 1.0}) {
        freno_a_mano = f;
        e646_disegna_altri_comandi();
      }
    }
    // The switch is a global that outlives this test, and the suite runs the body again for the
    // second locomotive, so it is put back to off.
    interruttore_t1 = 0;
  });
}

// The body runs once for each value, in a fresh fixture. The framework numbers the runs from 0, so
// a failure in the run ending in /0 concerns the 646 and one ending in /1 the 645.
INSTANTIATE_TEST_SUITE_P(Banchi, LimitiE646, ::testing::Values("646", "645"));

}  // namespace
}  // namespace vardomix::prova_banco_limiti
