// The ALe 642 desk: its layout and colour files, the slots cut from its desk picture, the
// needles and bars as drawn (recorded drawing calls), the clock, the lamps under the battery
// threshold and the lamp test, the flashing 75 lamp of the cab signal, and the bad files that
// stop the program.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "frame/finestra_principale.h"
#include "frame/form1.h"
#include "frame/messaggi.h"
#include "frame/stato_frame.h"
#include "platform/finestre_messaggio.h"
#include "platform/gdi.h"
#include "platform/numeri.h"
#include "scenario/stato_scenario.h"
#include "supervision/codici_oggetti.h"
#include "supervision/ripetizione_segnali.h"
#include "supervision/stato_supervision.h"
#include "tests/support/cartella_prova.h"
#include "tests/support/linea_prova.h"
#include "tests/vehicles/ale642_prova.h"
#include "vehicles/ale642/banco_ale642.h"
#include "vehicles/ale642/servizi_ale642.h"
#include "vehicles/ale642/stato_ale642.h"
#include "vehicles/ale642/stato_banco_ale642.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/stato_mezzi.h"
#include "vehicles/taf/stato_taf.h"

namespace vardomix::prova_ale642_banco {
namespace {

class BancoAle642 : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fresh copy each time: some cases spoil the installed files.
    cartella = std::make_unique<CartellaProva>();
    imposta_risposta_finestre([](const std::string&, int stile, const std::string&) { return risposta_predefinita(stile); });
    collega_form1();
    sistema_finestre();
    percorso_programma = cartella->percorso();
    altezza_scena = 287;
    scostamento_vista = 0;
    scenario.condizioni_iniziali.spia_75_lampeggiante = 0;
    fatali.clear();
    gancio_errore_fatale = [this](const std::string& t) { fatali.push_back(t); };
  }
  void TearDown() override {
    gancio_errore_fatale = nullptr;
    registro_gdi = nullptr;
    orologio_lampeggio = nullptr;
    imposta_risposta_finestre(nullptr);
    cartella.reset();
  }
  void leggi_cabina(const std::string& contenuto) {
    ASSERT_TRUE(cartella->scrivi("642/cabina_prova.txt", contenuto));
    ale642_carica_cabina(percorso_programma + "\\642\\cabina_prova.txt");
  }
  // The installed desk: its layout, then its pictures.
  void carica_banco() {
    ale642_carica_cabina(percorso_programma + "\\642\\cabina_ale642.txt");
    ale642_carica_bitmap();
    ASSERT_TRUE(fatali.empty()) << fatali[0];
  }
  static PictureBox& slot(int n) { return Form2.Picture13(n); }
  static bool come_il_banco(int n, int32_t x, int32_t y) {
    PictureBox& s = slot(n);
    for (int j = 0; j < s.altezza(); ++j)
      for (int i = 0; i < s.larghezza(); ++i)
        if (GetPixel(&s, i, j) != GetPixel(&Form1, x + i, y + j)) return false;
    return true;
  }
  static bool come_lo_slot(int n, int32_t x, int32_t y) {
    PictureBox& s = slot(n);
    for (int j = 0; j < s.altezza(); ++j)
      for (int i = 0; i < s.larghezza(); ++i)
        if (GetPixel(&s, i, j) != GetPixel(&Form1, x + i, y + j)) return false;
    return true;
  }

  std::unique_ptr<CartellaProva> cartella;
  std::vector<std::string> fatali;
};

TEST_F(BancoAle642, FileDiCabina) {
  posizione_altri_comandi = {0, 0};
  leggi_cabina(
      "\"altri comandi\",7,8\r\n"
      "\"altri comandi 2\",9,10\r\n"            // 15 characters: still the button
      "\"altri comandi bipolare\",11,12\r\n"    // only the battery switch
      "\"selettore_corrente impostata\",1,2\r\n"
      "\"selettore corrente di avviamento\",3,4\r\n"  // the later record wins
      "\"TACHIMETRO e orologio\",20,30\r\n"      // capitals; both keys placed
      "\"interruttore faro\",40,41\r\n"
      "\"interruttore fari\",42,43\r\n"
      "\"spia rel\xE8 max rec\",50,51\r\n"
      "\"leva invertitore\",60\r\n");           // y missing: dropped quietly
  EXPECT_TRUE(fatali.empty());
  EXPECT_EQ(posizione_altri_comandi.x, 9);
  EXPECT_EQ(posizione_altri_comandi.y, 10);
  EXPECT_EQ(posizione_bipolare.x, 11);
  EXPECT_EQ(posizione_selettore_corrente_avviamento.x, 3);
  EXPECT_EQ(posizione_selettore_corrente_avviamento.y, 4);
  EXPECT_EQ(posizione_tachimetro.x, 20);
  EXPECT_EQ(posizione_orologio.y, 30);
  // "interruttore fari" does not contain "interruttore faro", and the reverse neither.
  EXPECT_EQ(posizione_interruttore_fari_alti.x, 40);
  EXPECT_EQ(posizione_interruttore_fari_bassi.x, 42);
  EXPECT_EQ(posizione_spia_rele_max_rec.y, 51);

  ale642_carica_cabina(percorso_programma + "\\642\\manca.txt");
  ASSERT_EQ(fatali.size(), 1u);
  EXPECT_EQ(fatali[0].substr(0, 7), "  20B\r\n");
}

TEST_F(BancoAle642, FileDeiColori) {
  ASSERT_TRUE(cartella->scrivi("642/colori_ale642.txt",
                               "\"tachimetro lancetta\",260,1,300\r\n"
                               "\"Orologio cifre\",9,9,9\r\n"));  // another case: not a key
  colore_orologio_cifre = {};
  EXPECT_EQ(ale642_carica_colori(), 0);
  EXPECT_EQ(colore_tachimetro_lancetta.rosso, 4);
  EXPECT_EQ(colore_tachimetro_lancetta.blu, 44);
  EXPECT_EQ(colore_tachimetro_lancetta.rgb, 4 + 256 * 1 + 65536 * 44);
  EXPECT_EQ(colore_orologio_cifre.rgb, 0);
  ASSERT_TRUE(cartella->scrivi("642/colori_ale642.txt", "\"amperometro ramo lancetta\",1,2\r\n"));
  EXPECT_EQ(ale642_carica_colori(), 1);  // the run procedure ends the program on it
  cartella->rimuovi("642/colori_ale642.txt");
  ale642_carica_colori();
  ASSERT_EQ(fatali.size(), 1u);
  EXPECT_NE(fatali[0].find("colori_ale642.txt"), std::string::npos);
}

TEST_F(BancoAle642, SlotDelBancoInstallato) {
  Form1.Picture_comandi.Visible(true);
  carica_banco();
  EXPECT_FALSE(Form1.Picture_comandi.Visible());
  EXPECT_EQ(slot(9).larghezza(), Form1.Picture2.Width());
  EXPECT_EQ(slot(9).altezza(), 287);
  // The window of the desk picture is pure white, so the view shows through all of it.
  for (int y = 0; y < 287; y += 7)
    for (int x = 0; x < slot(9).larghezza(); x += 7) ASSERT_EQ(GetPixel(&slot(9), x, y), RGB(255, 255, 255));
  EXPECT_EQ(slot(0).larghezza(), 86);
  EXPECT_TRUE(come_il_banco(0, posizione_tachimetro.x - 43, posizione_tachimetro.y - 43));
  EXPECT_TRUE(come_il_banco(4, posizione_freno_moderabile.x, posizione_freno_moderabile.y - 30));
  EXPECT_EQ(slot(4).altezza(), 68);
  // The off looks: the desk under each element, as large as its sprite.
  EXPECT_TRUE(come_il_banco(48, posizione_spia_ir_chiuso.x, posizione_spia_ir_chiuso.y));
  EXPECT_EQ(slot(48).larghezza(), slot(127).larghezza());
  EXPECT_TRUE(come_il_banco(10, posizione_interruttore_t1.x, posizione_interruttore_t1.y));
  EXPECT_TRUE(come_il_banco(153, posizione_commutatore_motori.x, posizione_commutatore_motori.y));
  // The steady 75 lamp goes dark as the desk at the 180 lamp.
  EXPECT_TRUE(come_il_banco(120, posizione_rs_spia_180.x, posizione_rs_spia_180.y));
  // Edgewise meter faces large enough for the bars' 48-pixel travel.
  for (int n : {7, 3, 32, 5}) {
    EXPECT_GE(slot(n).larghezza(), 16) << n;
    EXPECT_GE(slot(n).altezza(), 56) << n;
  }
  EXPECT_GE(corsa_leva_coppia_manuale, 1);
  EXPECT_DOUBLE_EQ(corsa_leva_coppia_manuale, slot(23).altezza() - slot(25).altezza());
}

TEST_F(BancoAle642, RitaglioAllaPosizione) {
  carica_banco();
  // A layout moved after the pictures: the patches follow the positions given.
  posizione_tachimetro = {200, 450};
  posizione_interruttore_fari_bassi = {410, 520};
  ASSERT_TRUE(Superficie(18, 12, RGB(10, 20, 30)).salva_bmp(cartella->nativo("642/bmp/642_interruttore_fari_on.bmp")));
  ale642_carica_bitmap();
  ASSERT_TRUE(fatali.empty());
  EXPECT_TRUE(come_il_banco(0, 157, 407));
  EXPECT_EQ(slot(53).larghezza(), 18);
  EXPECT_EQ(slot(53).altezza(), 12);
  EXPECT_TRUE(come_il_banco(53, 410, 520));
  // A missing bitmap stops the program with its path.
  cartella->rimuovi("642/bmp/642_tromba_on.bmp");
  ale642_carica_bitmap();
  ASSERT_FALSE(fatali.empty());
  EXPECT_NE(fatali[0].find("642_tromba_on.bmp"), std::string::npos);
}

TEST_F(BancoAle642, LancetteDisegnate) {
  carica_banco();
  std::vector<chiamata_gdi> registro;
  registro_gdi = &registro;
  const POINTAPI v = posizione_voltmetro_linea;
  tensione_voltmetro = 4200;
  ale642_lancetta_voltmetro_linea();
  ASSERT_EQ(registro.size(), 1u);
  EXPECT_EQ(registro[0].figure[0][0].y, v.y + 5);
  EXPECT_EQ(registro[0].figure[0][1].x, v.x + 14);

  registro.clear();
  const POINTAPI s = posizione_manometro_serbatoi;
  pressione_serbatoi_principali = 10;
  ale642_lancetta_serbatoi();
  ASSERT_EQ(registro.size(), 1u);
  EXPECT_EQ(registro[0].figure[0][0].x, s.x + 12);
  EXPECT_EQ(registro[0].figure[0][0].y, s.y + 20);
  EXPECT_EQ(pressione_serbatoi_principali_disegnata, 10);

  // The total ammeter's ends.
  const POINTAPI a = posizione_amperometro_principale;
  motori_esclusi = 0;
  for (const auto& [corrente, riga] :
       {std::pair{750.0, 5}, std::pair{-750.0, 53}, std::pair{-900.0, 53}, std::pair{0.0, 29}}) {
    registro.clear();
    corrente_amperometro = corrente;
    ale642_lancetta_amperometro_linea();
    ASSERT_EQ(registro.size(), 1u);
    EXPECT_EQ(registro[0].figure[0][0].y, a.y + riga) << corrente;
  }
  // The branch ammeter shows a reverse current as the same forward one, up to 200 A.
  const POINTAPI r = posizione_amperometro_secondario;
  for (const auto& [corrente, riga] : {std::pair{-150.0, 35}, std::pair{-300.0, 29}}) {
    registro.clear();
    corrente_ramo = corrente;
    ale642_lancetta_amperometro_ramo();
    EXPECT_EQ(registro[0].figure[0][0].y, r.y + riga) << corrente;
  }

  // The automatic brake lever: running position and lowest setting.
  const POINTAPI f = posizione_freno_continuo;
  for (const auto& [bar, angolo] : {std::pair{5.1, 1.085}, std::pair{2.73, -1.1665}}) {
    registro.clear();
    pressione_rubinetto_freno = bar;
    ale642_disegna_freno_continuo();
    EXPECT_EQ(leva_freno_continuo_x, CLng(f.x + 60 * std::cos(angolo))) << bar;
    EXPECT_EQ(leva_freno_continuo_y, CLng(f.y + 60 * std::sin(angolo))) << bar;
  }
  registro_gdi = nullptr;
}

TEST_F(BancoAle642, OrologioInOrdine) {
  carica_banco();
  std::vector<chiamata_gdi> registro;
  registro_gdi = &registro;
  ore = 9, minuti = 5, secondi = 7;
  ore_disegnate = 100;
  ale642_disegna_orologio();
  ASSERT_GE(registro.size(), 3u);
  EXPECT_EQ(registro[0].testo, "07");
  EXPECT_EQ(registro[1].testo, "05");
  EXPECT_EQ(registro[2].testo, "09");
  EXPECT_EQ(registro[0].formato, 293u);
  registro.clear();
  ale642_disegna_orologio();  // the same time: nothing drawn
  ale642_sfondo_orologio();
  EXPECT_TRUE(registro.empty());
}

TEST_F(BancoAle642, SpieEProvaLampade) {
  carica_banco();
  ale642_copie_banco_da_ridisegnare();
  const POINTAPI p = posizione_spia_incendio;
  spia_incendio = 1;
  interruttore_prova_lampade = 0;
  // Exactly at the threshold the lamps are powered, the headlight lamp is not.
  tensione_batterie = soglia_tensione_batterie;
  interruttore_fari_alti = 1;
  ale642_disegna_spie();
  EXPECT_TRUE(come_lo_slot(140, p.x, p.y));
  EXPECT_EQ(spia_faro, 0);
  // A state of 2 is drawn dark.
  spia_incendio = 2;
  ale642_disegna_spie();
  EXPECT_TRUE(come_lo_slot(141, p.x, p.y));
  // Below the threshold the lamp test lights nothing.
  tensione_batterie = soglia_tensione_batterie - 1;
  interruttore_prova_lampade = 1;
  ale642_disegna_spie();
  EXPECT_TRUE(come_lo_slot(141, p.x, p.y));
  EXPECT_EQ(spia_incendio_disegnata, -1);
  tensione_batterie = 24;
  ale642_disegna_spie();
  EXPECT_TRUE(come_lo_slot(140, p.x, p.y));
  interruttore_prova_lampade = 0;
  // The selector beyond its last position shows the last picture.
  selettore_corrente_avviamento = 7;
  ale642_disegna_spie();
  EXPECT_TRUE(come_lo_slot(63, posizione_selettore_corrente_avviamento.x, posizione_selettore_corrente_avviamento.y));
}

// The desk's "spia compressori" lights while the compressors are switched on and called for by
// the governor, as the panel's first compressor lamp does; the lamp test is not needed.
TEST_F(BancoAle642, LaSpiaCompressoriSegueIlPrimoCompressore) {
  carica_banco();
  ale642_copie_banco_da_ridisegnare();
  const POINTAPI p = posizione_spia_compressori;
  ASSERT_NE(p.x, 0);
  tensione_batterie = 24;
  interruttore_prova_lampade = 0;
  volume_serbatoi_principali = 1000;
  volume_condotta_principale = 1000;
  passo_tempo = 0.05;
  struct caso {
    int32_t interruttore;
    double serbatoi;  // bar
    bool accesa;
  };
  richiesta_compressore = 0;
  for (const caso c : {caso{1, 6.0, true}, caso{0, 6.0, false}, caso{1, 7.0, true}, caso{1, 7.7, false}}) {
    interruttore_compressori = c.interruttore;
    aria_serbatoi_principali = (c.serbatoi + 1) * volume_serbatoi_principali;
    pressione_serbatoi_principali = c.serbatoi;
    aria_condotta_principale = 8 * volume_condotta_principale;
    ale642_compressore();
    ale642_disegna_spie();
    EXPECT_EQ(spia_compressori, spia_compressore_1) << c.interruttore << " " << c.serbatoi;
    EXPECT_TRUE(come_lo_slot(c.accesa ? 138 : 139, p.x, p.y)) << c.interruttore << " " << c.serbatoi;
  }
}

TEST_F(BancoAle642, PannelloAltriComandi) {
  carica_banco();
  variante_682 = 0;
  Form1.Picture_comandi.Visible(false);
  ale642_mostra_altri_comandi();
  ASSERT_TRUE(fatali.empty()) << fatali[0];
  EXPECT_TRUE(Form1.Picture_comandi.Visible());
  EXPECT_EQ(Form1.Picture_comandi.Left() + Form1.Picture_comandi.Width(), 797);
  // The bipolar switch's area is open on its edges.
  const POINTAPI b = posizione_bipolare;
  batterie_inserite = 0;
  ale642_clic_altri_comandi(float(b.x - 4), float(b.y + 10));
  EXPECT_EQ(batterie_inserite, 0);
  ale642_clic_altri_comandi(float(b.x - 3), float(b.y + 10));
  EXPECT_EQ(batterie_inserite, 1);
  // With one motor group cut out by the scenario the selector never goes back to 0.
  motori_esclusi_scenario = 1;
  selettore_esclusione_motori = 1;
  const POINTAPI s = posizione_commutatore_schl;
  std::vector<int32_t> visti;
  for (int i = 0; i < 2; ++i) {
    ale642_clic_altri_comandi(float(s.x + 5), float(s.y + 5));
    visti.push_back(selettore_esclusione_motori);
  }
  EXPECT_EQ(visti, (std::vector<int32_t>{2, 1}));
  motori_esclusi_scenario = 0;
  ale642_mostra_altri_comandi();
  EXPECT_FALSE(Form1.Picture_comandi.Visible());
}

TEST_F(BancoAle642, PannelloDisegnatoComeStanno) {
  carica_banco();
  variante_682 = 0;
  Form1.Picture_comandi.Visible(false);
  ale642_mostra_altri_comandi();
  ASSERT_TRUE(fatali.empty()) << fatali[0];
  PictureBox& pannello = Form1.Picture_comandi;
  // The panel at (x, y) as slot n: lit at its place (n the element's sprite), or the clean
  // picture there (n = 46, with the size of slot `misura`).
  auto come = [&](int n, const POINTAPI& p, int misura = -1) {
    PictureBox& s = slot(misura < 0 ? n : misura);
    for (int j = 0; j < s.altezza(); ++j)
      for (int i = 0; i < s.larghezza(); ++i) {
        const COLORREF atteso = n == 46 ? GetPixel(&slot(46), p.x + i, p.y + j) : GetPixel(&slot(n), i, j);
        if (GetPixel(&pannello, p.x + i, p.y + j) != atteso) return false;
      }
    return true;
  };
  batterie_inserite = 1;
  selettore_esclusione_motori = 2;
  compressore_in_moto = compressore_2_in_moto = 0;
  senso_marcia = -1;  // set backwards when the compressors last stood still
  spia_compressore_1 = 1;
  spia_compressore_2 = 0;
  freno_a_mano_inserito = 1;
  spie_esclusione_motori.fill(0);
  spie_esclusione_motori[1] = 1;
  freno_a_mano = 0;
  // At the threshold the battery is not up: switches and selector drawn, no lamp lit.
  tensione_batterie = soglia_tensione_batterie;
  ale642_disegna_altri_comandi();
  EXPECT_TRUE(come(47, posizione_bipolare));
  EXPECT_TRUE(come(77, posizione_commutatore_schl));
  EXPECT_TRUE(come(77, posizione_commutatore_schm));
  EXPECT_TRUE(come(46, posizione_spia_freno_a_mano, 80));
  EXPECT_TRUE(come(46, posizione_spia_compressore_1, 81));
  EXPECT_EQ(selettore_esclusione_motori_disegnato, 2);
  // Released, the wheel's crank knob stands straight above the hub.
  EXPECT_EQ(freno_a_mano_disegnato, 0);
  EXPECT_EQ(GetPixel(&pannello, posizione_freno_a_mano.x, posizione_freno_a_mano.y - 41), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(&pannello, posizione_freno_a_mano.x + 41, posizione_freno_a_mano.y), RGB(0, 0, 0));  // rim

  tensione_batterie = soglia_tensione_batterie + 1;
  // A compressor starting forward now keeps its lamp where it stood.
  compressore_in_moto = 1;
  senso_marcia = 1;
  ale642_disegna_altri_comandi();
  EXPECT_TRUE(come(80, posizione_spia_freno_a_mano));
  EXPECT_TRUE(come(81, posizione_spia_compressore_1));
  EXPECT_TRUE(come(46, posizione_spia_compressore_2, 81));
  EXPECT_TRUE(come(82, POINTAPI{posizioni_x_spie_motori_esclusi[1], posizioni_y_spie_motori_esclusi[1]}));
  EXPECT_TRUE(come(46, POINTAPI{posizioni_x_spie_motori_esclusi[2], posizioni_y_spie_motori_esclusi[2]}, 82));

  // The driving trailer's panel never shows the CE selector.
  selettore_esclusione_motori = 0;
  commutatore_ce = 1;
  variante_682 = 1;
  ale642_mostra_altri_comandi();  // closes
  ale642_mostra_altri_comandi();  // opens with the trailer's pictures
  EXPECT_TRUE(come(46, posizione_commutatore_ce, 84));
  EXPECT_TRUE(come(46, posizione_pilota_commutatore_schl, 77));
  variante_682 = 0;
  commutatore_ce = 0;
  compressore_in_moto = 0;
  Form1.Picture_comandi.Visible(false);
}

TEST_F(BancoAle642, DueImmaginiDel75) {
  // The flashing and the steady 75 lamp are two pictures, and the scenario's flag picks one.
  auto immagine = [this](const std::string& nome) {
    auto p = std::make_unique<PictureBox>();
    p->AutoSize = true;
    EXPECT_TRUE(p->LoadPicture(cartella->nativo("642/bmp/" + nome))) << nome;
    return p;
  };
  auto uguali = [](PictureBox& a, PictureBox& b) {
    if (a.larghezza() != b.larghezza() || a.altezza() != b.altezza()) return false;
    for (int j = 0; j < a.altezza(); ++j)
      for (int i = 0; i < a.larghezza(); ++i)
        if (GetPixel(&a, i, j) != GetPixel(&b, i, j)) return false;
    return true;
  };
  const auto fisso = immagine("642_rs_spia_75.bmp");
  const auto lampeggiante = immagine("642_rs_spia_75_lampeggiante.bmp");
  EXPECT_FALSE(uguali(*fisso, *lampeggiante));
  for (const int bandiera : {0, 1}) {
    scenario.condizioni_iniziali.spia_75_lampeggiante = static_cast<uint8_t>(bandiera);
    carica_banco();
    EXPECT_TRUE(uguali(slot(119), bandiera != 0 ? *lampeggiante : *fisso)) << bandiera;
    // Dark, the steady lamp looks as the desk at the 180 lamp, which the desk draws as the
    // dark 75 lamp: either way the dark 75 lamp is the desk at its own place.
    EXPECT_TRUE(come_il_banco(120, posizione_rs_spia_75.x, posizione_rs_spia_75.y)) << bandiera;
  }
}

double ora_prova = 0;

TEST_F(BancoAle642, SegnaleInCabina) {
  scenario.condizioni_iniziali.spia_75_lampeggiante = 1;
  carica_banco();
  // Switched on at exactly 16 V: the key turns, the equipment stays off, its lamp dark.
  scenario.condizioni_iniziali.stato_rs = 1;
  rs_modo_disegnato = 0;
  rs_spia_ripetizione_accesa_disegnata = -1;
  tensione_batterie = 16;
  ale642_azzera_rs(0);
  ale642_disegna_rs();
  EXPECT_EQ(rs_attiva, 0);
  EXPECT_TRUE(come_lo_slot(104, posizione_rs_chiave.x, posizione_rs_chiave.y));
  EXPECT_TRUE(come_lo_slot(114, posizione_rs_spia_ripetizione_accesa.x, posizione_rs_spia_ripetizione_accesa.y));
  // Powered, code 75 flashing on the injected clock: lit 0.8 s, dark 0.6 s.
  rs_attiva = 1;
  codice_rs = 75;
  orologio_lampeggio = [] { return ora_prova; };
  const POINTAPI& p = posizione_rs_spia_75;
  for (const auto& [ora, accesa] : {std::pair{1000.0, true}, std::pair{1000.75, true}, std::pair{1000.85, false},
                                    std::pair{1001.35, false}, std::pair{1001.45, true}}) {
    ora_prova = 28000 * 14 / 10.0 + (ora - 1000);  // a multiple of 1.4 s, then the offset
    ale642_disegna_rs();
    EXPECT_TRUE(come_lo_slot(accesa ? 119 : 120, p.x, p.y)) << ora;
  }
  EXPECT_TRUE(come_lo_slot(113, posizione_rs_spia_ripetizione_accesa.x, posizione_rs_spia_ripetizione_accesa.y));
}

TEST_F(BancoAle642, SegnaleInCabinaAQuattroCodici) {
  // The ALe 642's cab signal has four codes: on a full-code line clear for kilometres ahead it
  // takes 270 and lights the desk's 270 lamp (the desk has no lamp for 280 or 290).
  carica_banco();
  tipo_condizioni_iniziali ci = prova_ale642::pronta();
  ci.stato_rs = 1;
  prova_ale642::prepara(ci);
  ASSERT_EQ(rs_attiva, 1);
  scenario.tratte_rs[0] = {0, 20000, 9};
  togli_oggetti(linea_prova::sezione_partenza_1, oggetto_segnale_partenza);
  togli_oggetti(linea_prova::sezione_partenza_2, oggetto_segnale_partenza);
  togli_oggetti(linea_prova::sezione_protezione, oggetto_segnale_linea);
  for (int i = 0; i < 40; ++i) {
    ora_simulata += 0.1;
    aggiorna_ripetizione_segnali();
    ale642_disegna_rs();
  }
  EXPECT_EQ(codice_rs, 270);
  EXPECT_TRUE(come_lo_slot(125, posizione_rs_spia_270.x, posizione_rs_spia_270.y));
}

}  // namespace
}  // namespace vardomix::prova_ale642_banco
