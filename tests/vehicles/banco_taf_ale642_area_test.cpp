// The whole TAF and ALe 642 desks lie inside the window's drawing area (797 × 558 under the
// menu bar): not only the positions of the layout file, but everything the desk draws. The
// installed desk picture and layout are moved 100 px right and down onto a picture with a
// margin of one colour no desk uses; the desk is then drawn as the program draws it (the full
// redraw), and every element in every state (lamps and buttons lit and dark, handles, levers
// and needles through their whole travel, bars to both stops, read-outs and clock at their
// widest, monitor pages, cab-signal lamps). Any pixel drawn in the margin lies outside the
// window. The further-controls panel, right-aligned at the top, lies inside the drawing area,
// and every element it draws inside the panel.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/finestra_principale.h"
#include "frame/form1.h"
#include "frame/form2.h"
#include "frame/stato_frame.h"
#include "platform/superficie.h"
#include "scenario/stato_scenario.h"
#include "sound/stato_sound.h"
#include "supervision/stato_supervision.h"
#include "tests/scenery/ambiente_scenario.h"
#include "tests/support/banco_prova.h"
#include "tests/support/cartella_prova.h"
#include "vehicles/ale642/banco_ale642.h"
#include "vehicles/ale642/corsa_ale642.h"
#include "vehicles/ale642/stato_ale642.h"
#include "vehicles/ale642/stato_banco_ale642.h"
#include "vehicles/comune/scale_taf_ale642.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e646/stato_e646.h"
#include "vehicles/stato_mezzi.h"
#include "vehicles/taf/banco_taf.h"
#include "vehicles/taf/corsa_taf.h"
#include "vehicles/taf/stato_taf.h"

namespace vardomix::prova_banco_taf_ale642_area {
namespace {

namespace scale = scale_taf_ale642;

constexpr int larghezza_area = 797, altezza_area = 558;  // the main window's drawing area
constexpr int margine = 100;

// The values that turn a dial's needle through a whole turn.
std::vector<double> giro(const scale::quadrante& q) {
  std::vector<double> v;
  for (int i = 0; i < 72; ++i) v.push_back((i * 6.283185307 / 72 - q.a0) / q.k);
  return v;
}
std::vector<double> da_a(double da, double a, int passi) {
  std::vector<double> v;
  for (int i = 0; i <= passi; ++i) v.push_back(da + (a - da) * i / passi);
  return v;
}
void per_ogni(const std::vector<double>& valori, const std::function<void(double)>& disegna) {
  for (double v : valori) disegna(v);
}

// The cab signal: every code lamp lit, the key in its three places, the buttons' lamps lit,
// then all dark after a reset.
void segnale_in_cabina(const std::function<void()>& disegna, const std::function<void(int32_t)>& azzera) {
  rs_attiva = 1;
  for (int32_t modo : {1, 2, 0, 1}) {
    scenario.condizioni_iniziali.stato_rs = modo;
    for (int32_t codice : {0, 75, 120, 180, 270}) {
      codice_rs = codice;
      disegna();
    }
  }
  rs_spia_riconoscimento = rs_spia_prericonoscimento = rs_spia_riarmo_freno = 1;
  disegna();
  rs_modo_disegnato = 1;
  azzera(0);
}

class BancoNellArea : public prova::Scenario {
 protected:
  void SetUp() override {
    prova::Scenario::SetUp();
    cartella = std::make_unique<CartellaProva>();
    banco_prova::apri_finestra(cartella->percorso(), fatali);
    stazione_corrente = 0;
  }
  void TearDown() override {
    banco_prova::chiudi_finestra();
    // The window back to its own size.
    collega_form1();
    sistema_finestre();
    prova::Scenario::TearDown();
    cartella.reset();
  }

  // The desk picture fits the drawing area; then it and its layout are moved onto the margin,
  // and the window is made large enough for both.
  void sposta(const std::string& bmp, const std::string& layout, const std::function<bool(const std::string&)>& pannello) {
    Superficie banco;
    ASSERT_TRUE(banco.carica_bmp(cartella->nativo(bmp)));
    EXPECT_LE(banco.larghezza(), larghezza_area) << bmp;
    EXPECT_LE(banco.altezza(), altezza_area) << bmp;
    ASSERT_TRUE(banco_prova::sposta_banco(cartella->nativo(bmp), cartella->nativo(layout), margine, pannello));
    Form1.ClientWidth(larghezza_area + 2 * margine);
    Form1.ClientHeight(altezza_area + 2 * margine);
    Form1.BackColor = banco_prova::colore_margine;
  }

  void nessuno_fuori(const std::string& dopo) {
    const std::vector<std::string> fuori = banco_prova::fuori_area(Form1, margine, larghezza_area, altezza_area);
    std::string elenco;
    for (const std::string& p : fuori) elenco += " (" + p + ")";
    EXPECT_TRUE(fuori.empty()) << "drawn outside the window after " << dopo << ", at" << elenco;
  }

  // The panel: inside the drawing area, and each element drawn on it inside it (sprites at
  // their positions, and the shapes drawn on it).
  void pannello_dentro(const std::vector<std::pair<int, POINTAPI>>& sprite) {
    PictureBox& p = Form1.Picture_comandi;
    ASSERT_TRUE(p.Visible());
    EXPECT_GE(p.Left(), 0);
    EXPECT_EQ(p.Top(), 0);
    EXPECT_LE(p.Left() + p.larghezza(), larghezza_area);
    EXPECT_LE(p.Top() + p.altezza(), altezza_area);
    for (const auto& [slot, pos] : sprite) {
      PictureBox& s = Form2.Picture13(slot);
      EXPECT_TRUE(pos.x >= 0 && pos.y >= 0 && pos.x + s.larghezza() <= p.larghezza() &&
                  pos.y + s.altezza() <= p.altezza())
          << "panel sprite " << slot << " at " << pos.x << "," << pos.y << " (" << s.larghezza() << " x "
          << s.altezza() << ") outside the panel of " << p.larghezza() << " x " << p.altezza();
    }
    for (const chiamata_gdi& c : chiamate) {
      if (c.hdc != &p) continue;
      EXPECT_TRUE(c.sinistra >= 0 && c.sopra >= 0 && c.destra < p.larghezza() && c.sotto < p.altezza())
          << c.funzione << " on the panel from " << c.sinistra << "," << c.sopra << " to " << c.destra << ","
          << c.sotto;
    }
  }

  std::unique_ptr<CartellaProva> cartella;
  std::vector<std::string> fatali;
};

TEST_F(BancoNellArea, Taf) {
  const auto pannello = [](const std::string& n) {
    return n == "bipolare" || n == "interruttore primo alzamento" || n == "interruttore accensione" ||
           n == "interruttore spegnimento";
  };
  sposta("Taf/bmp/Taf_cabina.bmp", "Taf/cabina_TAF.txt", pannello);
  taf_carica_cabina(percorso_programma + "\\TAF\\cabina_TAF.txt");
  taf_carica_bitmap();
  ASSERT_EQ(taf_carica_colori(), 0);
  ASSERT_TRUE(fatali.empty()) << fatali[0];
  ASSERT_EQ(Form1.larghezza(), larghezza_area + 2 * margine);

  // A unit under way: the desk as the driver sees it.
  tensione_batterie = 25;
  soglia_tensione_batterie = 16;
  velocita_treno = 70 / 3.6;
  forza_trazione_totale = forza_trazione_mostrata = forza_trazione_unita_1 = 60000;
  forza_trazione_unita_2 = 0;
  tensione_voltmetro = tensione_voltmetro_digitale = 3300;
  corrente_amperometro = 600;
  corrente_servizi_ausiliari = 0;
  pressione_condotta = pressione_barilotto = 5;
  pressione_manometro_cilindri = pressione_manometro_cilindri_2 = 0.4;
  pressione_serbatoi_principali = 8.6;
  pressione_rubinetto_freno = 5.1;
  leva_freno_moderabile = 0;
  leva_coppia_manuale = 0.6;
  leva_coppia_automatica = 0;
  leva_velocita = 0.712;
  leva_invertitore = 1;
  velocita_impostata = 80;
  corrente_impostata = 1500;
  pagina_monitor_sx_mostrata = 1;
  ore = 9, minuti = 5, secondi = 7;
  ore_disegnate = 100;
  taf_disegna_una_volta();
  banco_prova::foto_se_richiesta(Form1, "taf_banco");
  nessuno_fuori("the full redraw");

  // Every lamp, button and switch lit or pressed (the lamp test lights the lamps), then dark.
  for (int32_t stato : {1, 0}) {
    for (int32_t* v : {&pulsante_tromba, &sabbiere, &pulsante_fischio, &pulsante_apertura_porte_sx_mouse,
                       &pulsante_apertura_porte_sx_tasto, &pulsante_chiusura_porte_sx, &pulsante_apertura_porte_dx_mouse,
                       &pulsante_apertura_porte_dx_tasto, &pulsante_chiusura_porte_dx, &chiave_banco, &interruttore_cc,
                       &interruttore_t1, &interruttore_t2, &interruttore_cd, &interruttore_gs, &ir_comando_apertura,
                       &ir_comando_chiusura, &interruttore_fari_bassi, &interruttore_fari_alti,
                       &interruttore_prova_lampade, &interruttore_freno_a_molla})
      *v = stato;
    tempo_da_accensione = tempo_accensione_monitor = 100;
    taf_disegna_spie();
  }
  for (int32_t stato : {1, 0}) {
    ir_chiuso = 1 - stato;
    porte_chiuse = sospensioni_alimentate = spia_carrello_frenato = assi_slittanti[0] = stato;
    spia_freno_a_molla = sequenza_accensione = stato;
    interruttore_fari_alti = stato;
    taf_disegna_spie();
  }
  // The monitor pages and tick boxes; the right monitor's start-up text, page by page.
  for (int32_t pagina : {0, 2, 3, 1}) {
    pagina_monitor_sx_mostrata = pagina;
    for (double c : {600.0, 1000.0, 1300.0, 1500.0}) {
      corrente_impostata = c;
      taf_disegna_spie();
    }
  }
  tempo_da_accensione = 6;
  passo_tempo = 3;
  for (int i = 0; i < 16; ++i) taf_disegna_spie();
  passo_tempo = 0.05;
  tempo_da_accensione = 100;
  taf_disegna_spie();
  nessuno_fuori("the lamps, buttons, switches and monitor pages");

  segnale_in_cabina(taf_disegna_rs, taf_azzera_rs);
  nessuno_fuori("the cab-signal display");

  // Needles through a whole turn, bars to both stops, handles and levers through their travel.
  per_ogni(giro(scale::taf_tachimetro), [](double v) {
    velocita_treno = v;
    taf_lancetta_tachimetro();
  });
  per_ogni(giro(scale::taf_chilonewton), [](double v) {
    forza_trazione_totale = forza_trazione_mostrata = forza_trazione_unita_1 = v;
    taf_lancetta_chilonewton();
  });
  per_ogni(giro(scale::taf_voltmetro_linea), [](double v) {
    tensione_voltmetro = v;
    taf_lancetta_voltmetro_linea();
  });
  per_ogni(giro(scale::taf_amperometro_linea), [](double v) {
    corrente_amperometro = v;
    taf_lancetta_amperometro_linea();
  });
  per_ogni(giro(scale::doppio_manometro_condotta), [](double v) {
    pressione_condotta = pressione_barilotto = v;
    ale642_lancette_doppio_manometro();
  });
  per_ogni(giro(scale::manometro_cilindri), [](double v) {
    pressione_manometro_cilindri = pressione_manometro_cilindri_2 = v;
    taf_lancetta_cilindri();
  });
  per_ogni(giro(scale::manometro_serbatoi), [](double v) {
    pressione_serbatoi_principali = v;
    ale642_lancetta_serbatoi();
  });
  per_ogni(da_a(-10, 40, 50), [](double v) {
    tensione_batterie = v;
    taf_lancetta_voltmetro_batterie();
  });
  per_ogni(da_a(2.73, 5.3, 40), [](double v) {
    pressione_rubinetto_freno = v;
    taf_disegna_freno_continuo();
  });
  per_ogni(da_a(0, 1.08, 40), [](double v) {
    leva_freno_moderabile = v;
    taf_disegna_freno_moderabile();
  });
  per_ogni(da_a(0, 1, 20), [](double v) {
    leva_coppia_manuale = leva_coppia_automatica = leva_velocita = leva_invertitore = v;
    taf_disegna_leva_coppia_manuale();
    taf_disegna_leva_coppia_automatica();
    taf_disegna_leva_velocita();
    taf_disegna_leva_invertitore();
  });
  // Read-outs and clock at their widest.
  corrente_impostata = -8888;
  velocita_impostata = -888;
  tensione_voltmetro_digitale = -8888;
  taf_scrivi_corrente_impostata();
  taf_scrivi_velocita_impostata();
  taf_scrivi_voltmetro_linea();
  ore = 23, minuti = 58, secondi = 58;
  taf_disegna_orologio();
  nessuno_fuori("the needles, bars, handles, levers, read-outs and clock");

  // The panel, with every element in both states.
  Form1.Picture_comandi.Visible(false);
  taf_mostra_altri_comandi();
  for (int32_t stato : {1, 0}) {
    interruttore_bipolare = interruttore_spegnimento = interruttore_accensione = pulsante_primo_alzamento_premuto = stato;
    taf_disegna_altri_comandi();
  }
  pannello_dentro({{47, posizione_bipolare},
                   {54, posizione_interruttore_spegnimento},
                   {56, posizione_interruttore_accensione},
                   {58, posizione_interruttore_primo_alzamento}});
}

TEST_F(BancoNellArea, Ale642) {
  const auto pannello = [](const std::string& n) { return n.rfind("altri comandi ", 0) == 0; };
  sposta("642/bmp/642_cabina.bmp", "642/cabina_ale642.txt", pannello);
  ale642_carica_cabina(percorso_programma + "\\642\\cabina_ale642.txt");
  ale642_carica_bitmap();
  ASSERT_EQ(ale642_carica_colori(), 0);
  ASSERT_TRUE(fatali.empty()) << fatali[0];

  tensione_batterie = 25;
  soglia_tensione_batterie = 16;
  velocita_treno = 70 / 3.6;
  velocita_slittamento = 0;
  tensione_voltmetro = 3300;
  corrente_amperometro = 300;
  corrente_ramo = 150;
  motori_esclusi = 0;
  pressione_condotta = pressione_barilotto = 5;
  pressione_manometro_cilindri = pressione_manometro_cilindri_2 = 0.4;
  pressione_serbatoi_principali = 8.6;
  pressione_rubinetto_freno = 5.1;
  leva_freno_moderabile = 0;
  leva_coppia_manuale = 0.5;
  leva_invertitore = 1;
  interruttore_freno_a_molla = 0;
  interruttore_prova_lampade = 0;
  ore = 9, minuti = 5, secondi = 7;
  ore_disegnate = 100;
  ale642_copie_banco_da_ridisegnare();
  ale642_disegna_una_volta();
  banco_prova::foto_se_richiesta(Form1, "ale642_banco");
  nessuno_fuori("the full redraw");

  // Every lamp lit by the lamp test and every button and switch on, then all dark; the
  // starting-current selector in its four positions.
  for (int32_t stato : {1, 0}) {
    for (int32_t* v : {&pulsante_tromba, &sabbiere, &pulsante_fischio, &pulsante_apertura_porte_sx,
                       &pulsante_chiusura_porte_sx, &pulsante_apertura_porte_dx, &pulsante_chiusura_porte_dx,
                       &pulsante_prova_blocco_porte, &pulsante_dx_prova_blocco_porte, &sblocco_porte, &chiave_banco,
                       &interruttore_cc, &interruttore_t1, &interruttore_t2, &interruttore_compressori,
                       &interruttore_gs, &ir_comando_apertura, &ir_comando_chiusura, &interruttore_fari_bassi,
                       &interruttore_fari_alti, &interruttore_prova_lampade, &interruttore_freno_a_molla,
                       &commutatore_motori, &ir_chiuso, &porte_chiuse})
      *v = stato;
    for (int32_t selettore : {0, 1, 2, 3}) {
      selettore_corrente_avviamento = selettore;
      ale642_disegna_spie();
    }
  }
  tensione_batterie = 10;  // below the threshold: every lamp dark
  ale642_disegna_spie();
  tensione_batterie = 25;
  nessuno_fuori("the lamps, buttons and switches");

  segnale_in_cabina(ale642_disegna_rs, [](int32_t modo) { ale642_azzera_rs(modo); });
  nessuno_fuori("the cab-signal display");

  passo_tempo = 100;  // the smoothed needle and bar reach each value at once
  per_ogni(giro(scale::ale642_tachimetro), [](double v) {
    velocita_treno = v;
    ale642_lancetta_tachimetro();
  });
  per_ogni(giro(scale::doppio_manometro_condotta), [](double v) {
    pressione_condotta = pressione_barilotto = v;
    ale642_lancette_doppio_manometro();
  });
  per_ogni(giro(scale::manometro_cilindri), [](double v) {
    pressione_manometro_cilindri = pressione_manometro_cilindri_2 = v;
    taf_lancetta_cilindri();
  });
  per_ogni(giro(scale::manometro_serbatoi), [](double v) {
    pressione_serbatoi_principali = v;
    ale642_lancetta_serbatoi();
  });
  per_ogni(da_a(-500, 5000, 55), [](double v) {
    tensione_voltmetro = v;
    ale642_lancetta_voltmetro_linea();
  });
  per_ogni(da_a(-1000, 1000, 40), [](double v) {
    corrente_amperometro = v;
    ale642_lancetta_amperometro_linea();
  });
  per_ogni(da_a(-500, 500, 40), [](double v) {
    corrente_ramo = v;
    ale642_lancetta_amperometro_ramo();
  });
  for (int32_t pulsante : {0, 1}) {
    interruttore_freno_a_molla = pulsante;
    per_ogni(da_a(-300, 300, 30), [](double v) {
      tensione_batterie = corrente_batterie = v;
      ale642_lancetta_voltmetro_batterie();
    });
  }
  passo_tempo = 0.05;
  per_ogni(da_a(2.73, 5.3, 40), [](double v) {
    pressione_rubinetto_freno = v;
    ale642_disegna_freno_continuo();
  });
  per_ogni(da_a(0, 1, 40), [](double v) {
    leva_freno_moderabile = v;
    ale642_disegna_freno_moderabile();
  });
  per_ogni(da_a(0, 1, 20), [](double v) {
    leva_coppia_manuale = leva_invertitore = v;
    ale642_disegna_leva_coppia_manuale();
    ale642_disegna_leva_invertitore();
  });
  ore = 23, minuti = 58, secondi = 58;
  ale642_sfondo_orologio();
  ale642_disegna_orologio();
  nessuno_fuori("the needles, bars, handles, levers and clock");

  // Both versions of the panel, every element on.
  for (int32_t variante : {0, 1}) {
    variante_682 = variante;
    Form1.Picture_comandi.Visible(false);
    chiamate.clear();
    ale642_mostra_altri_comandi();
    batterie_inserite = interruttore_frenatura_elettrica = interruttore_primo_alzamento = 1;
    commutatore_kc = commutatore_ce = 1;
    selettore_esclusione_motori = 2;
    freno_a_mano_inserito = spia_compressore = spia_compressore_2 = 1;
    stato_compressore_primo_alzamento = 1;
    for (size_t i = 1; i <= 4; ++i) spie_esclusione_motori[i] = 1;
    for (double b : {0.0, 0.3, 0.7, 1.0}) {
      freno_a_mano = b;
      ale642_disegna_altri_comandi();
    }
    std::vector<std::pair<int, POINTAPI>> sprite;
    auto p = [](int32_t x, int32_t y) { return POINTAPI{x, y}; };
    if (variante == 0) {
      sprite = {{47, posizione_bipolare},
                {80, posizione_spia_freno_a_mano},
                {81, posizione_spia_compressore_1},
                {81, posizione_spia_compressore_2},
                {83, posizione_spia_compressore_primo_alzamento},
                {57, posizione_interruttore_frenatura_elettrica},
                {58, posizione_interruttore_primo_alzamento},
                {59, posizione_commutatore_kc},
                {84, posizione_commutatore_ce},
                {77, posizione_commutatore_schl},
                {77, posizione_commutatore_schm}};
      for (size_t i = 1; i <= 4; ++i)
        sprite.push_back({82, p(posizioni_x_spie_motori_esclusi[i], posizioni_y_spie_motori_esclusi[i])});
    } else {
      sprite = {{47, posizione_pilota_bipolare},
                {80, posizione_pilota_spia_freno_a_mano},
                {81, posizione_pilota_spia_compressore_1},
                {81, posizione_pilota_spia_compressore_2},
                {83, posizione_pilota_spia_compressore_primo_alzamento},
                {57, posizione_pilota_interruttore_frenatura_elettrica},
                {58, posizione_pilota_interruttore_primo_alzamento},
                {59, posizione_pilota_commutatore_kc},
                {77, posizione_pilota_commutatore_schl},
                {77, posizione_pilota_commutatore_schm}};
      for (size_t i = 1; i <= 4; ++i)
        sprite.push_back({82, p(posizioni_x_pilota_spie_motori_esclusi[i], posizioni_y_pilota_spie_motori_esclusi[i])});
    }
    pannello_dentro(sprite);
  }
  variante_682 = 0;
}

}  // namespace
}  // namespace vardomix::prova_banco_taf_ale642_area
