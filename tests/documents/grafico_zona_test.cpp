// The zone chart: the corner pass over the distance marker, where each quantity is drawn on
// the two templates, the hour marks, the canvas growing, the chart built from the zone file
// on the installed template, and leaving the viewer with the archive name question.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <signal.h>
#include <sys/resource.h>

#include <csignal>
#include <cmath>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "documents/documenti.h"
#include "documents/grafico_zona.h"
#include "documents/registrazione_zona.h"
#include "documents/stato_documents.h"
#include "frame/finestra_principale.h"
#include "frame/form1.h"
#include "frame/scelta_scenario.h"
#include "frame/stato_frame.h"
#include "frame/tastiera_mouse.h"
#include "frame/testi.h"
#include "platform/file_vb.h"
#include "platform/finestre_messaggio.h"
#include "platform/gdi.h"
#include "platform/numeri.h"
#include "platform/tasti.h"
#include "supervision/stato_supervision.h"
#include "tests/support/disco_pieno.h"
#include "tests/support/programma_prova.h"
#include "view/colori_scena_nomi.h"

namespace vardomix::prova_grafico_zona {
namespace {

tipo_campione_zona campione(int16_t odometro, int16_t velocita = 0, uint8_t ora = 8, uint8_t indicatori = 0) {
  tipo_campione_zona c;
  c.velocita = velocita;
  c.odometro = odometro;
  c.ora = ora;
  c.indicatori = indicatori;
  return c;
}

std::vector<int16_t> segni(const std::vector<tipo_campione_zona>& c) {
  std::vector<int16_t> v;
  for (const auto& s : c) v.push_back(s.odometro);
  return v;
}

// Stored speed (hundredths of a m/s) of a speed in km/h.
int16_t centesimi(double kmh) { return static_cast<int16_t>(kmh / 3.6 * 100 + 0.5); }

TEST(GraficoZona, AngoliDelSegnoDiDistanza) {
  const struct {
    std::vector<int16_t> letti, corretti;
  } casi[] = {
      {{420, 480, 460}, {420, 480, 500}},            // a maximum: the corner reaches 500
      {{300, 200, 250}, {300, 200, 0}},              // a minimum: the corner reaches 0
      {{100, 200, 200, 150}, {100, 200, 200, 150}},  // an equal step sets no direction
      {{480, 495, 490, 470, 10, 5, 20}, {480, 495, 500, 470, 10, 5, 0}},
      {{}, {}},
      {{250}, {250}},
  };
  for (const auto& c : casi) {
    std::vector<tipo_campione_zona> s;
    for (size_t k = 0; k < c.letti.size(); ++k) s.push_back(campione(c.letti[k], static_cast<int16_t>(k), 8));
    zona_correggi_angoli(s);
    EXPECT_EQ(segni(s), c.corretti);
  }
  // The replaced sample carries the one before it: speed, hour and flags included.
  std::vector<tipo_campione_zona> s = {campione(420, 1, 8, 0), campione(480, 2, 8, 4), campione(460, 3, 9, 16)};
  zona_correggi_angoli(s);
  EXPECT_EQ(s[2], campione(500, 2, 8, 4));
}

TEST(GraficoZona, DoveSiDisegnaOgniGrandezza) {
  const geometria_zona e444r = geometria_zona_mezzo("444R");
  const geometria_zona altri = geometria_zona_mezzo("642");
  EXPECT_EQ(e444r.modello, "\\bmp\\Zona220.bmp");
  for (const char* t : {"646", "645", "TAF", "642"}) EXPECT_EQ(geometria_zona_mezzo(t).modello, "\\bmp\\Zona180.bmp");
  EXPECT_EQ(y_velocita_zona(e444r, campione(0, 0)), 377);
  EXPECT_EQ(y_velocita_zona(altri, campione(0, 0)), 375);
  EXPECT_EQ(y_velocita_zona(e444r, campione(0, centesimi(250))), 141);
  EXPECT_EQ(y_velocita_zona(altri, campione(0, centesimi(200))), 144);
  EXPECT_EQ(y_velocita_zona(e444r, campione(0, centesimi(100))), 377 - 105);
  EXPECT_EQ(y_distanza_zona(e444r, campione(500)), 53);
  EXPECT_EQ(y_distanza_zona(altri, campione(500)), 55);
  EXPECT_EQ(y_distanza_zona(e444r, campione(0)), 133);

  const struct {
    uint8_t indicatori;
    int32_t r1, r2, r3, r4;
  } casi[] = {{0, 400, 426, 452, 478},  {1, 392, 426, 452, 478}, {2, 408, 426, 452, 478}, {3, 408, 426, 452, 478},
              {4, 400, 418, 452, 478},  {8, 400, 434, 452, 478}, {12, 400, 434, 452, 478}, {16, 400, 426, 444, 478},
              {31, 408, 434, 444, 478}};
  for (const auto& c : casi) {
    const tipo_campione_zona s = campione(0, 0, 8, c.indicatori);
    EXPECT_EQ(y_riga_indicatori(1, s), c.r1) << int(c.indicatori);
    EXPECT_EQ(y_riga_indicatori(2, s), c.r2) << int(c.indicatori);
    EXPECT_EQ(y_riga_indicatori(3, s), c.r3) << int(c.indicatori);
    EXPECT_EQ(y_riga_indicatori(4, s), c.r4) << int(c.indicatori);
  }
}

class DisegnoZona : public ::testing::Test {
 protected:
  void SetUp() override {
    colore_zona_pennino = RGB(0, 0, 200);
    colore_zona_orologio = RGB(0, 0, 0);
    // A template whose columns can be told apart: white with a grey column every 10 px.
    modello = Superficie(100, 500, RGB(255, 255, 255));
    modello.riempi(RGB(255, 255, 255));
    for (int y = 0; y < 500; ++y)
      for (int x = 0; x < 100; x += 10) SetPixel(&modello, x, y, RGB(200, 200, 200));
    tela = modello;
    lettere = Superficie(21, 21, RGB(255, 255, 255));
  }
  int conta(COLORREF c, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) n += GetPixel(&tela, x, y) == c;
    return n;
  }
  Superficie modello, tela, lettere;
};

TEST_F(DisegnoZona, FileVuotoLasciaIlModello) {
  zona_disegna({}, geometria_zona_mezzo("444R"), tela, modello, lettere);
  EXPECT_EQ(tela.larghezza(), 100);
  EXPECT_EQ(conta(RGB(0, 0, 200), 0, 0, 99, 499), 0);
}

TEST_F(DisegnoZona, AngoloA500SopraLaVelocitaAlTetto) {
  std::vector<tipo_campione_zona> s = {campione(420, centesimi(250)), campione(480, centesimi(250)),
                                       campione(460, centesimi(250)), campione(440, centesimi(250))};
  zona_correggi_angoli(s);
  zona_disegna(s, geometria_zona_mezzo("444R"), tela, modello, lettere);
  // Third sample at x 55 + 3/1.3 → 57: its marker, corrected to 500, at y 53; the speed at 141.
  EXPECT_EQ(GetPixel(&tela, 57, 53), RGB(0, 0, 200));
  EXPECT_EQ(GetPixel(&tela, 56, 141), RGB(0, 0, 200));
  EXPECT_EQ(GetPixel(&tela, 57, 141), RGB(0, 0, 200));
  // Nothing higher than the ceiling, and the flag rows at their base lines.
  EXPECT_EQ(conta(RGB(0, 0, 200), 50, 134, 70, 140), 0);
  for (int y : {400, 426, 452, 478}) EXPECT_EQ(GetPixel(&tela, 56, y), RGB(0, 0, 200)) << y;
}

TEST_F(DisegnoZona, IndicatoriERigheSpostate) {
  const std::vector<tipo_campione_zona> s(4, campione(0, 0, 8, 1 | 2));
  zona_disegna(s, geometria_zona_mezzo("642"), tela, modello, lettere);
  EXPECT_EQ(GetPixel(&tela, 56, 408), RGB(0, 0, 200));
  EXPECT_NE(GetPixel(&tela, 56, 392), RGB(0, 0, 200));
  EXPECT_NE(GetPixel(&tela, 56, 400), RGB(0, 0, 200));
  EXPECT_EQ(GetPixel(&tela, 56, 375), RGB(0, 0, 200));  // 0 km/h on the other template
}

TEST_F(DisegnoZona, SegnoDellOraAlCambioDOra) {
  std::vector<tipo_campione_zona> s(6, campione(250, 0, 8));
  zona_disegna(s, geometria_zona_mezzo("444R"), tela, modello, lettere);
  EXPECT_EQ(conta(RGB(0, 0, 0), 0, 18, 99, 42), 0);  // the first sample's hour gets no mark
  tela = modello;
  s[4].ora = 9;
  s[5].ora = 9;
  zona_disegna(s, geometria_zona_mezzo("444R"), tela, modello, lettere);
  // Fifth sample: x = 55 + 5/1.3 = 58.85; the mark lies within ±10 px of it, y 20…40.
  EXPECT_GT(conta(RGB(0, 0, 0), 48, 20, 69, 40), 5);
  EXPECT_EQ(conta(RGB(0, 0, 0), 0, 0, 99, 19) + conta(RGB(0, 0, 0), 0, 41, 99, 499), 0);
  EXPECT_EQ(conta(RGB(0, 0, 0), 0, 20, 47, 40) + conta(RGB(0, 0, 0), 70, 20, 99, 40), 0);
}

TEST_F(DisegnoZona, LaTelaCresceDiUnModello) {
  // x passes 100 − 30 at the 20th sample (55 + 20/1.3 = 70.4).
  std::vector<tipo_campione_zona> s(19, campione(250, centesimi(50)));
  zona_disegna(s, geometria_zona_mezzo("444R"), tela, modello, lettere);
  EXPECT_EQ(tela.larghezza(), 100);
  s.push_back(campione(250, centesimi(50)));
  tela = modello;
  zona_disegna(s, geometria_zona_mezzo("444R"), tela, modello, lettere);
  ASSERT_EQ(tela.larghezza(), 200);
  // The copy of the template lies in the new part only; the ink before it stays.
  EXPECT_EQ(GetPixel(&tela, 150, 5), GetPixel(&modello, 50, 5));
  EXPECT_EQ(GetPixel(&tela, 155, 5), GetPixel(&modello, 55, 5));
  EXPECT_EQ(GetPixel(&tela, 60, 377 - 53), RGB(0, 0, 200));
}

TEST(NomeArchivioZona, NomiAccettatiERifiutati) {
  const struct {
    const char* digitato;
    std::optional<std::string> nome;
  } casi[] = {
      {"Prato_Vaiano_544", "Prato_Vaiano_544"},
      {"  nome  ", "nome"},
      {"", ""},
      {"   ", ""},
      {"zona del 3 maggio", "zona del 3 maggio"},
      {"../x", std::nullopt},
      {"..", std::nullopt},
      {"a/b", std::nullopt},
      {"a\\b", std::nullopt},
      {"C:x", std::nullopt},
      {"a*b", std::nullopt},
      {"a?b", std::nullopt},
      {"a<b>", std::nullopt},
      {"a|b", std::nullopt},
      {"a\"b", std::nullopt},
      {"a\tb", std::nullopt},
      {"a\x01" "b", std::nullopt},
  };
  for (const auto& c : casi) EXPECT_EQ(nome_archivio_zona(c.digitato), c.nome) << c.digitato;
}

// --- on the program folder ---------------------------------------------------------------------

// The installed templates carry their printed lines exactly on the chart's rows: speed 0 and
// the ceiling, the distance band's 0 m and 500 m, the hour band's edges around y 20…40.
TEST(ModelliZona, RigheStampateSulleCoordinateDelGrafico) {
  CartellaProva cartella;
  const struct {
    const char* file;
    std::vector<int> righe;
  } modelli[] = {{"bmp/Zona220.bmp", {377, 141, 133, 53, 18, 42}}, {"bmp/Zona180.bmp", {375, 144, 135, 55, 18, 42}}};
  for (const auto& m : modelli) {
    Superficie s;
    ASSERT_TRUE(s.carica_bmp(cartella.nativo(m.file))) << m.file;
    EXPECT_GE(s.altezza(), 490);
    EXPECT_GE(s.larghezza(), 1440);
    const COLORREF carta = GetPixel(&s, 70, 300 - 5);
    for (int y : m.righe) {
      int stampati = 0;
      for (int x = 60; x < 1400; ++x) stampati += GetPixel(&s, x, y) != carta;
      EXPECT_GT(stampati, 1300) << m.file << " y " << y;
    }
    // Between the rows the paper shows (a row above the ceiling, the middle of the hour band).
    for (int y : {30, m.righe[1] - 3}) {
      int stampati = 0;
      for (int x = 60; x < 1400; ++x) stampati += GetPixel(&s, x, y) != carta;
      EXPECT_LT(stampati, 200) << m.file << " y " << y;
    }
  }
}

class ZonaNelProgramma : public ProvaProgramma {
 protected:
  void SetUp() override {
    prepara_finestre();
    risposta_si_no = vbYes;
    tipo_mezzo = "444R";
    nome_percorso = "Prato_Vaiano";
    nome_treno = "544";
    modo_scelta_file = 0;
    risposte_nome.clear();
    imposta_risposta_input([this](const std::string& prompt, const std::string&, const std::string& predefinito) {
      chieste.push_back({prompt, predefinito});
      if (risposte_nome.empty()) return std::string();
      std::string r = risposte_nome.front();
      risposte_nome.erase(risposte_nome.begin());
      return r;
    });
  }
  void TearDown() override {
    imposta_risposta_input(nullptr);
    zona_chiudi_file();
    Form1.zona_estrai.Enabled(false);
    Form1.zona_inserisci.Enabled(true);
    modo_scelta_file = 0;
    rilascia_finestre();
  }
  // A recording of n samples at 80 km/h, the marker falling 22 m a sample from 480.
  void registrazione(int n) {
    std::vector<tipo_campione_zona> s;
    for (int k = 0; k < n; ++k)
      s.push_back(campione(static_cast<int16_t>(std::abs(480 - 22 * k) % 500), centesimi(80), 8));
    const auto b = byte_da_campioni(s);
    ASSERT_TRUE(cartella.scrivi("scenari/zona.tmp", std::string(b.begin(), b.end())));
    Form1.zona_estrai.Enabled(true);
    Form1.zona_inserisci.Enabled(false);
  }
  bool esiste(const std::string& relativo) const { return std::filesystem::exists(cartella.nativo(relativo)); }
  size_t domande(int voce) const {
    size_t n = 0;
    for (const auto& f : finestre_richieste()) n += !f.input && f.prompt == testi(voce);
    return n;
  }
  std::vector<std::string> risposte_nome;
  std::vector<std::pair<std::string, std::string>> chieste;  // prompt, proposed name
};

TEST_F(ZonaNelProgramma, GraficoDalFileSulModelloInstallato) {
  registrazione(40);
  cartella.rimuovi("Zone");  // a missing folder is made
  ASSERT_EQ(zona_crea_immagine(), esito_grafico_zona::creato);
  Superficie grafico;
  ASSERT_TRUE(grafico.carica_bmp(cartella.nativo("Zone/temp/temp.bmp")));
  EXPECT_EQ(grafico.altezza(), 500);
  EXPECT_GE(grafico.larghezza(), 1400);
  // 80 km/h: y 377 − 84 at the second sample's x (56).
  EXPECT_EQ(GetPixel(&grafico, 56, 377 - 84), colore_zona_pennino);
  // The corner pass corrected the zone file in place: the minimum |480 − 22·22| = 4 is followed
  // by 26, so the 24th sample becomes the 23rd with marker 0.
  const auto b = cartella.leggi("scenari/zona.tmp");
  ASSERT_TRUE(b);
  const auto s = campioni_da_byte(std::vector<uint8_t>(b->begin(), b->end()));
  ASSERT_EQ(s.size(), 40u);
  EXPECT_EQ(s[22].odometro, 4);
  EXPECT_EQ(s[23].odometro, 0);
  EXPECT_EQ(s[24].odometro, 48);
}

// A chart that could not be written (a disk with room for the corrected zone file but not for
// the 2.2 MB chart) is made again from the samples as recorded: two failed tries and then one
// with room leave the zone file and the chart of a single try with room, every corner moved
// once.
TEST_F(ZonaNelProgramma, UnGraficoRitentatoEQuelloDiUnSoloTentativo) {
  registrazione(120);  // the marker turns five times
  const auto registrata = cartella.leggi("scenari/zona.tmp");
  ASSERT_TRUE(registrata);
  ASSERT_EQ(zona_crea_immagine(), esito_grafico_zona::creato);
  const auto corretta = cartella.leggi("scenari/zona.tmp");
  const auto grafico = cartella.leggi("Zone/temp/temp.bmp");
  ASSERT_TRUE(corretta && grafico);
  ASSERT_NE(*corretta, *registrata);

  ASSERT_TRUE(cartella.scrivi("scenari/zona.tmp", *registrata));
  cartella.rimuovi("Zone/temp/temp.bmp");
  for (int tentativo = 1; tentativo <= 2; ++tentativo) {
    DiscoPieno pieno(64 * 1024);
    EXPECT_EQ(zona_crea_immagine(), esito_grafico_zona::non_scritto) << tentativo;
  }
  EXPECT_FALSE(esiste("Zone/temp/temp.bmp"));
  ASSERT_EQ(zona_crea_immagine(), esito_grafico_zona::creato);
  const auto ritentata = cartella.leggi("scenari/zona.tmp");
  ASSERT_TRUE(ritentata);
  EXPECT_EQ(campioni_da_byte(std::vector<uint8_t>(ritentata->begin(), ritentata->end())),
            campioni_da_byte(std::vector<uint8_t>(corretta->begin(), corretta->end())));
  EXPECT_TRUE(cartella.leggi("Zone/temp/temp.bmp") == grafico) << "the chart differs from the one made at once";
}

// The chart's picture goes with the viewer, however it is left (a new chart by its exit
// button, one of the archive by the button or Esc): a long run's chart is over a hundred
// megabytes, which would otherwise stay for the rest of the session and beside the next chart
// opened.
TEST_F(ZonaNelProgramma, IlGraficoLasciatoNonRestaInMemoria) {
  registrazione(30);
  ASSERT_EQ(zona_crea_immagine(), esito_grafico_zona::creato);
  ASSERT_TRUE(copia_file(cartella.nativo("Zone/temp/temp.bmp"), cartella.nativo("Zone/archiviata.bmp")));
  const struct {
    int modo;
    bool esc;
  } casi[] = {{1, false}, {2, false}, {2, true}};
  for (const auto& c : casi) {
    SCOPED_TRACE(std::to_string(c.modo) + (c.esc ? " Esc" : " Esci"));
    if (c.modo == 1) {
      registrazione(30);
      zona_estrai_Click();
    } else {
      zona_archivio_Click();
      Form1.File1.ListIndex(0);
      Command4_Click();
    }
    ASSERT_TRUE(Form1.Picture14.Visible());
    ASSERT_EQ(Form1.Image1.Picture().larghezza(), 1480);
    if (c.esc) {
      int16_t tasto = VK_ESCAPE;
      Form_KeyDown(tasto, 0);
    } else {
      Command19_Click();
    }
    EXPECT_FALSE(Form1.Picture14.Visible());
    EXPECT_TRUE(Form1.Image1.Picture().vuota());
  }
  EXPECT_EQ(domande(42), 0u);  // Esc closed the chart, not the run
}

// The "Ora" row of the chart written: the hour that begins during the recording is lettered
// where it begins, a quarter turn clockwise between y 20 and 40; the hour the recording
// started in is not, so a recording within one hour leaves the row empty.
TEST_F(ZonaNelProgramma, LaRigaOraSegnaLOraCheComincia) {
  colore_zona_orologio = RGB(0, 0, 0);
  const auto inchiostro = [](const Superficie& g, int x0, int x1) {
    int n = 0;
    for (int y = 19; y <= 41; ++y)
      for (int x = x0; x <= x1; ++x) n += GetPixel(const_cast<Superficie*>(&g), x, y) == RGB(0, 0, 0);
    return n;
  };
  for (const bool cambia : {false, true}) {
    SCOPED_TRACE(cambia);
    std::vector<tipo_campione_zona> s(1200, campione(250, centesimi(80), 12));
    if (cambia)
      for (size_t k = 600; k < s.size(); ++k) s[k].ora = 13;
    const auto b = byte_da_campioni(s);
    ASSERT_TRUE(cartella.scrivi("scenari/zona.tmp", std::string(b.begin(), b.end())));
    ASSERT_EQ(zona_crea_immagine(), esito_grafico_zona::creato);
    Superficie g;
    ASSERT_TRUE(g.carica_bmp(cartella.nativo("Zone/temp/temp.bmp")));
    // The 601st sample, at 13:00, lies at x 55 + 601/1.3 = 517.
    EXPECT_EQ(inchiostro(g, 0, 505) + inchiostro(g, 529, g.larghezza() - 1), 0);
    if (cambia) EXPECT_GT(inchiostro(g, 507, 527), 20);
    else EXPECT_EQ(inchiostro(g, 507, 527), 0);
  }
}

TEST_F(ZonaNelProgramma, SenzaModelloOFileUnAvvisoELaCorsaProsegue) {
  registrazione(5);
  cartella.rimuovi("bmp/Zona220.bmp");
  EXPECT_EQ(zona_crea_immagine(), esito_grafico_zona::non_disegnato);
  zona_estrai_Click();
  EXPECT_EQ(domande(1183), 1u);
  EXPECT_EQ(zona_archiviata, 1);
  EXPECT_EQ(modo_scelta_file, 0);
  EXPECT_FALSE(Form1.zona_estrai.Enabled());
  cartella.rimuovi("scenari/zona.tmp");
  tipo_mezzo = "646";
  EXPECT_EQ(zona_crea_immagine(), esito_grafico_zona::non_disegnato);
}

TEST_F(ZonaNelProgramma, EstrarreMostraArchiviaERiapre) {
  registrazione(30);
  zona_estrai_Click();
  EXPECT_FALSE(Form1.zona_estrai.Enabled());
  EXPECT_TRUE(Form1.zona_inserisci.Enabled());
  EXPECT_EQ(modo_scelta_file, 1);
  EXPECT_TRUE(Form1.Picture14.Visible());
  EXPECT_TRUE(Form1.Picture12.Visible());
  EXPECT_FALSE(Form1.Command2.Visible());
  EXPECT_EQ(Form1.Label1.Caption(), "  " + testi(548) + "  ");
  EXPECT_EQ(Form1.Image1.Width(), 1480);
  EXPECT_TRUE(Form1.HScroll1.Visible());
  EXPECT_EQ(nome_proposto_zona, testi(554) + "Prato_Vaiano_544");
  // The chart shown is the one written, pixel for pixel.
  {
    Superficie scritto;
    ASSERT_TRUE(scritto.carica_bmp(cartella.nativo("Zone/temp/temp.bmp")));
    const Superficie& mostrato = Form1.Image1.Picture();
    ASSERT_EQ(mostrato.larghezza(), scritto.larghezza());
    ASSERT_EQ(mostrato.altezza(), scritto.altezza());
    EXPECT_TRUE(std::equal(scritto.dati(), scritto.dati() + size_t(scritto.larghezza()) * size_t(scritto.altezza()),
                           mostrato.dati()));
  }

  // A name with a separator is refused and asked again; then an existing name of another
  // extension asks before replacing (No: asked again); then a new name is archived.
  ASSERT_TRUE(cartella.scrivi("Zone/prova.jpg", "x"));
  risposta_si_no = vbNo;
  risposte_nome = {"../fuori", "prova", "  corsa 544  "};
  Command19_Click();
  ASSERT_EQ(chieste.size(), 3u);
  for (const auto& c : chieste) {
    EXPECT_EQ(c.first, testi(550));
    EXPECT_EQ(c.second, nome_proposto_zona);
  }
  EXPECT_EQ(domande(1187), 1u);
  EXPECT_EQ(domande(552), 1u);
  EXPECT_TRUE(esiste("Zone/corsa 544.bmp"));
  EXPECT_FALSE(esiste("Zone/temp/temp.bmp"));
  EXPECT_FALSE(esiste("fuori.bmp"));
  EXPECT_EQ(cartella.leggi("Zone/prova.jpg"), "x");
  EXPECT_EQ(zona_archiviata, 1);
  EXPECT_EQ(modo_scelta_file, 0);
  EXPECT_FALSE(Form1.Picture14.Visible());

  // The archive: the chooser on Zone, then the chart shown with its name and the page buttons.
  zona_archivio_Click();
  EXPECT_EQ(modo_scelta_file, 2);
  EXPECT_TRUE(Form1.Frame1.Visible());
  EXPECT_EQ(Form1.Frame1.Caption(), testi(546));
  std::vector<std::string> elenco;
  for (int i = 0; i < Form1.File1.ListCount(); ++i) elenco.push_back(Form1.File1.List(i));
  EXPECT_EQ(elenco, (std::vector<std::string>{"corsa 544.bmp", "prova.jpg"}));
  Form1.File1.ListIndex(0);
  Command4_Click();
  EXPECT_TRUE(Form1.Picture14.Visible());
  EXPECT_TRUE(Form1.Command2.Visible());
  EXPECT_EQ(Form1.Label1.Caption(), "  corsa 544.bmp  ");
  EXPECT_EQ(Form1.Image1.Width(), 1480);
  Command19_Click();
  EXPECT_EQ(modo_scelta_file, 0);
  EXPECT_FALSE(Form1.Picture14.Visible());
}

TEST_F(ZonaNelProgramma, NomeVuotoNonArchivia) {
  registrazione(5);
  zona_estrai_Click();
  risposte_nome = {"   "};
  Command19_Click();
  EXPECT_EQ(zona_archiviata, 1);
  EXPECT_TRUE(esiste("Zone/temp/temp.bmp"));
  EXPECT_EQ(elenca_file(cartella.nativo("Zone"), "*.bmp").size(), 0u);
}

TEST_F(ZonaNelProgramma, PrimaDiUscire) {
  // No recording: no question.
  int32_t chiedi = 0;
  visualizza_zona_prima_di_uscire(chiedi);
  visualizza_zona_prima_di_uscire_dal_programma();
  EXPECT_EQ(domande(558), 0u);

  // Declined: the recording goes on.
  registrazione(5);
  risposta_si_no = vbNo;
  visualizza_zona_prima_di_uscire(chiedi);
  EXPECT_EQ(domande(558), 1u);
  EXPECT_TRUE(Form1.zona_estrai.Enabled());

  // Leaving the program: Yes shows the chart and asks for the name at once.
  risposta_si_no = vbYes;
  risposte_nome = {"uscita"};
  visualizza_zona_prima_di_uscire_dal_programma();
  EXPECT_EQ(domande(558), 2u);
  EXPECT_TRUE(esiste("Zone/uscita.bmp"));
  EXPECT_FALSE(Form1.zona_estrai.Enabled());

  // Leaving a scenario without asking: the chart is built and the wait ends with the run.
  registrazione(5);
  int32_t subito = 1;
  esci_scenario = 1;
  visualizza_zona_prima_di_uscire(subito);
  esci_scenario = 0;
  EXPECT_EQ(domande(558), 2u);
  EXPECT_EQ(modo_scelta_file, 1);
  EXPECT_TRUE(esiste("Zone/temp/temp.bmp"));
}

TEST_F(ZonaNelProgramma, ImpaginazioneETitoloComeNelVisoreDeiDocumenti) {
  sistema_finestre();
  altezza_area_documenti = 500;
  auto& f = Form1;
  struct barra {
    bool visibile = false;
    int sinistra = 0, alto = 0, larghezza = 0, altezza = 0, massimo = 0, passo_grande = 0;
  };
  const struct {
    int w, h;
    int alto, larghezza, altezza;  // the picture frame
    barra orizzontale, verticale;  // SmallChange is 2 for both
  } casi[] = {
      // The new chart's size: the horizontal bar under the document bar, then the vertical one.
      {1480, 500, 46, 777, 479, {true, 1, 25, 795, 21, 705, 777}, {true, 776, 46, 21, 479, 23, 479}},
      {400, 300, 25, 798, 500, {false}, {false}},
      {798, 470, 46, 798, 479, {true, 1, 25, 796, 21, 2, 798}, {false}},  // equal width counts
      {790, 501, 46, 777, 479, {true, 1, 25, 795, 21, 15, 777}, {true, 776, 46, 21, 479, 24, 479}},
  };
  modo_scelta_file = 2;
  for (const auto& c : casi) {
    const std::string nome = "grafico_" + std::to_string(c.w) + "x" + std::to_string(c.h) + ".bmp";
    ASSERT_TRUE(Superficie(c.w, c.h, RGB(255, 255, 255)).salva_bmp(cartella.nativo("Zone/" + nome)));
    zona_visualizza(nome);
    const std::string caso = std::to_string(c.w) + " x " + std::to_string(c.h);
    EXPECT_TRUE(f.Picture14.Visible()) << caso;
    EXPECT_EQ(f.Picture14.Left(), 0) << caso;
    EXPECT_EQ(f.Picture14.Top(), c.alto) << caso;
    EXPECT_EQ(f.Picture14.Width(), c.larghezza) << caso;
    EXPECT_EQ(f.Picture14.Height(), c.altezza) << caso;
    EXPECT_EQ(f.Image1.Left(), 0) << caso;
    EXPECT_EQ(f.Image1.Top(), 0) << caso;
    const std::pair<BarraScorrimento*, const barra*> barre[] = {{&f.HScroll1, &c.orizzontale}, {&f.VScroll1, &c.verticale}};
    for (const auto& [b, atteso] : barre) {
      EXPECT_EQ(b->Visible(), atteso->visibile) << caso;
      if (!atteso->visibile) continue;
      EXPECT_EQ(b->Left(), atteso->sinistra) << caso;
      EXPECT_EQ(b->Top(), atteso->alto) << caso;
      EXPECT_EQ(b->Width(), atteso->larghezza) << caso;
      EXPECT_EQ(b->Height(), atteso->altezza) << caso;
      EXPECT_EQ(b->Value(), 0) << caso;
      EXPECT_EQ(b->Max(), atteso->massimo) << caso;
      EXPECT_EQ(b->LargeChange(), atteso->passo_grande) << caso;
      EXPECT_EQ(b->SmallChange(), 2) << caso;
    }
    // The title as the documents have it: on white, at the bar's left, halfway down.
    EXPECT_EQ(f.Label1.Caption(), "  " + nome + "  ");
    EXPECT_EQ(f.Label1.Left(), 1);
    EXPECT_EQ(f.Label1.Top(), std::abs(f.Command1.Height() - f.Label1.Height()) / 2);
    EXPECT_EQ(f.Label1.BackStyle(), 1);
    EXPECT_EQ(f.Label1.BackColor(), RGB(255, 255, 255));
    EXPECT_TRUE(f.Command2.Visible());
    EXPECT_FALSE(f.Command1.Visible());
  }
  Command19_Click();
}

// A long recording is shown and archived whole: past the old 4,096 px picture limit (3,760
// samples make a chart 4,440 px wide) and up to the canvas's own limit (some 47 hours), the
// last sample drawn where the viewer shows it; the other pictures keep the usual limit.
TEST_F(ZonaNelProgramma, UnaCorsaLungaSiMostraESiArchiviaIntera) {
  const struct {
    int campioni;
    int larghezza;  // of the chart: whole templates, the last one reached by the pen
  } casi[] = {{3760, 4440}, {90000, 63640}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.campioni);
    registrazione(c.campioni);
    azzera_finestre_richieste();
    zona_estrai_Click();
    EXPECT_EQ(domande(1185), 0u);
    EXPECT_EQ(modo_scelta_file, 1);
    ASSERT_EQ(Form1.Image1.Width(), c.larghezza);
    // The speed line (80 km/h: y 377 − 84) reaches the last sample within the chart.
    const int ultimo = std::min(c.campioni, int((c.larghezza - 1 - x_inizio_zona) / passo_x_zona));
    const int32_t x_ultimo = CLng(x_inizio_zona + ultimo * passo_x_zona);
    int32_t x_inchiostro = 0;
    for (int32_t x = x_ultimo - 20; x <= x_ultimo + 20; ++x)
      if (GetPixel(const_cast<Superficie*>(&Form1.Image1.Picture()), x, 377 - 84) == colore_zona_pennino) x_inchiostro = x;
    EXPECT_GE(x_inchiostro, x_ultimo - 2);
    EXPECT_LE(x_inchiostro, x_ultimo);
    // The scroll bar at its end shows the chart's end.
    ASSERT_TRUE(Form1.HScroll1.Visible());
    Form1.HScroll1.Value(Form1.HScroll1.Max());
    const int fine = Form1.Picture14.Width() - 2 - c.larghezza;  // the chart's end at the frame's
    EXPECT_EQ(Form1.Image1.Left(), fine);
    Form1.HScroll1.Value(Form1.HScroll1.Max() / 2);
    EXPECT_NEAR(Form1.Image1.Left(), fine / 2, 2);

    risposte_nome = {"lunga"};
    Command19_Click();
    ASSERT_TRUE(esiste("Zone/lunga.bmp"));
    EXPECT_EQ(domande(1189), 0u);
    zona_archivio_Click();
    Form1.File1.ListIndex(0);
    Command4_Click();
    EXPECT_EQ(domande(1185), 0u);
    EXPECT_EQ(Form1.Image1.Width(), c.larghezza);
    Command19_Click();

    // Another picture as wide is refused as before.
    EXPECT_FALSE(Form1.Image1.LoadPicture(cartella.nativo("Zone/lunga.bmp")));
    cartella.rimuovi("Zone/lunga.bmp");
  }
}

// Crafted pictures for the archive: little-endian fields, a Windows bitmap header, a GIF.
void metti_16(std::string& b, size_t i, uint32_t v) {
  b[i] = char(v & 255);
  b[i + 1] = char((v >> 8) & 255);
}
void metti_32(std::string& b, size_t i, uint32_t v) {
  metti_16(b, i, v & 0xFFFF);
  metti_16(b, i + 2, v >> 16);
}
// A bitmap of w x h at bpp bits per pixel: compression 0 (uncompressed) or 1 (8-bit run
// lengths), a palette of white and yellow below 24 bits, then the pixel bytes as given.
std::string bmp(int32_t w, int32_t h, int bpp, uint32_t compressione, const std::string& pixel) {
  const size_t tavolozza = bpp < 24 ? 8 : 0;
  std::string b(54 + tavolozza, '\0');
  b[0] = 'B';
  b[1] = 'M';
  metti_32(b, 2, uint32_t(b.size() + pixel.size()));
  metti_32(b, 10, uint32_t(54 + tavolozza));
  metti_32(b, 14, 40);
  metti_32(b, 18, uint32_t(w));
  metti_32(b, 22, uint32_t(h));
  metti_16(b, 26, 1);
  metti_16(b, 28, uint32_t(bpp));
  metti_32(b, 30, compressione);
  if (tavolozza > 0) {
    metti_32(b, 46, 2);
    b[54] = b[55] = b[56] = char(255);  // 0 white
    b[59] = b[60] = char(255);          // 1 yellow (blue 0)
  }
  return b + pixel;
}
// A 29-byte file signed as a bitmap whose info header claims 20 bytes, a size the format does
// not define, with 16-bit sizes of 4,000 x 2,000 px at 24 bits, and no pixels.
std::string bmp_testata_20() {
  std::string b(29, '\0');
  b[0] = 'B';
  b[1] = 'M';
  metti_32(b, 2, 29);
  metti_32(b, 10, 34);
  metti_32(b, 14, 20);
  metti_16(b, 18, 4000);
  metti_16(b, 20, 2000);
  metti_16(b, 22, 1);
  metti_16(b, 24, 24);
  return b;
}
// Run-length rows all of palette colour 1, or (vuota) only the end-of-picture mark: a few
// bytes for any declared size.
std::string rle8(int32_t w, int32_t h, bool vuota) {
  std::string dati;
  for (int32_t y = 0; !vuota && y < h; ++y) {
    for (int32_t x = 0; x < w; x += 255) dati += {char(std::min(255, w - x)), char(1)};
    dati += {char(0), char(0)};
  }
  dati += {char(0), char(1)};
  return bmp(w, h, 8, 1, dati);
}
// A GIF whose logical screen is w x h and whose one image is as large, its data only the
// decoder's clear and end codes (two colours, codes of 3 bits).
std::string gif(int w, int h) {
  std::string b = "GIF89a";
  b.resize(13);
  metti_16(b, 6, uint32_t(w));
  metti_16(b, 8, uint32_t(h));
  b[10] = char(0x80);
  b += std::string("\xff\xff\xff\x00\x00\x00", 6);
  std::string immagine(10, '\0');
  immagine[0] = ',';
  metti_16(immagine, 5, uint32_t(w));
  metti_16(immagine, 7, uint32_t(h));
  return b + immagine + std::string("\x02\x01\x2c\x00\x3b", 5);
}
std::string jpg(int w, int h, COLORREF colore) {
  QImage q(w, h, QImage::Format_RGB32);
  q.fill(QColor(rosso_di(colore), verde_di(colore), blu_di(colore)));
  QByteArray byte;
  QBuffer memoria(&byte);
  memoria.open(QIODevice::WriteOnly);
  q.save(&memoria, "JPG", 90);
  return byte.toStdString();
}

// The archive chooser lists every picture in Zone: one whose file is shorter than the pixels
// its bitmap header declares, or whose header is not one the format defines, is refused as
// damaged before its pixels are read, one past the
// usual 4,096 x 2,048 px that is not a chart of the program's (an uncompressed bitmap 500 px
// high, whole templates wide) as too large, each with its own notice and nothing else; a file that is no picture at
// all keeps the notice that it could not be opened. The others are shown: the viewer's frame
// holds the picture's pixels.
TEST_F(ZonaNelProgramma, LeImmaginiDellArchivioSonoLimitateInOgniFormato) {
  const COLORREF giallo = RGB(255, 255, 0), rosso = RGB(200, 30, 30);
  const std::string righe_24_4440(size_t(4440) * 3 * 250, '\0');  // half the rows
  std::string giallo_24;
  for (int k = 0; k < 4440 * 500; ++k) giallo_24 += std::string("\0\xff\xff", 3);  // blue, green, red
  const struct {
    const char* nome;
    std::string byte;
    int testo;               // the notice, or 0 when the picture is shown
    int w = 0, h = 0;        // when shown
    COLORREF colore = 0;     // at (10, 10) when shown
  } casi[] = {
      {"dichiara_32768x2048.bmp", bmp(32768, 2048, 24, 0, std::string(65, '\0')), 1193},
      {"mezzo_4440x500.bmp", bmp(4440, 500, 24, 0, righe_24_4440), 1193},
      {"corto_100x100.bmp", bmp(100, 100, 8, 0, std::string(100 * 99, '\1')), 1193},
      {"testata_20_byte.bmp", bmp_testata_20(), 1177},
      {"testata_tagliata.bmp", bmp(4440, 500, 24, 0, "").substr(0, 30), 1177},
      {"profondita_48.bmp", bmp(400, 300, 48, 0, std::string(400 * 6 * 300, '\1')), 1177},
      {"rle_8000x2000.rle", rle8(8000, 2000, true), 1195},
      {"rle_4440x501.rle", rle8(4440, 501, true), 1195},
      {"rle_4441x500.rle", rle8(4441, 500, true), 1195},
      {"rle_63640x500.rle", rle8(63640, 500, true), 1195},  // a chart's size in run lengths
      {"gif_6000x500.gif", gif(6000, 500), 1195},
      {"jpg_5000x500.jpg", jpg(5000, 500, rosso), 1195},
      {"jpg_4440x500.jpg", jpg(4440, 500, rosso), 1195},  // a chart's size, but not as the program writes one
      {"disegno.wmf", std::string(300, 'w'), 1185},
      {"rle_400x300.rle", rle8(400, 300, false), 0, 400, 300, giallo},
      {"bmp_4440x500.bmp", bmp(4440, 500, 8, 0, std::string(4440 * 500, '\1')), 0, 4440, 500, giallo},
      {"bmp24_4440x500.bmp", bmp(4440, 500, 24, 0, giallo_24), 0, 4440, 500, giallo},
      {"jpg_400x300.jpg", jpg(400, 300, rosso), 0, 400, 300, rosso},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    ASSERT_TRUE(cartella.scrivi(std::string("Zone/") + c.nome, c.byte));
    modo_scelta_file = 2;
    Form1.Image1.LoadPicture("");
    azzera_finestre_richieste();
    zona_visualizza(c.nome);
    std::vector<std::string> caselle;
    for (const auto& f : finestre_richieste()) caselle.push_back(f.prompt);
    if (c.testo != 0) {
      EXPECT_FALSE(testi(c.testo).empty());
      EXPECT_EQ(caselle, std::vector<std::string>{testi(c.testo)});
      EXPECT_FALSE(Form1.Picture14.Visible());
      EXPECT_TRUE(Form1.Image1.Picture().vuota());
      EXPECT_EQ(modo_scelta_file, 0);
      continue;
    }
    EXPECT_TRUE(caselle.empty()) << caselle.front();
    EXPECT_TRUE(Form1.Picture14.Visible());
    EXPECT_EQ(Form1.Label1.Caption(), std::string("  ") + c.nome + "  ");
    const Superficie& vista = Form1.Image1.Picture();
    ASSERT_EQ(vista.larghezza(), c.w);
    ASSERT_EQ(vista.altezza(), c.h);
    for (const auto& [x, y] : {std::pair{10, 10}, std::pair{c.w - 10, c.h - 10}}) {
      const COLORREF p = colore_da_pixel(vista.riga(y)[x]);
      EXPECT_NEAR(rosso_di(p), rosso_di(c.colore), 8) << x << "," << y;
      EXPECT_NEAR(verde_di(p), verde_di(c.colore), 8) << x << "," << y;
      EXPECT_NEAR(blu_di(p), blu_di(c.colore), 8) << x << "," << y;
    }
    Command19_Click();
  }
  EXPECT_EQ(casi[0].byte.size(), 119u);
  EXPECT_EQ(casi[3].byte.size(), 29u);
}

// A recording that fills the disk (the process's file size limit, which stops every write
// beyond it as a full disk does): the sample that cannot be written stops the recording, said
// once with the notice that the samples written so far can be charted once there is room; the
// recording stays one to take out, so the question before leaving still asks, and with room
// made its chart, of those samples, is taken and shown. A new recording then starts afresh.
TEST_F(ZonaNelProgramma, UnDiscoPienoLasciaDaPrelevareIlGraficoDeiCampioniScritti) {
  ora_simulata = 8 * 3600.0;
  ora_ultimo_campione_zona = ora_simulata;
  posizione_ultimo_campione_zona = 0;
  ore = 8;
  evento_rs_registrazione = 0;
  codice_rs = -2;
  rs_frenatura = 0;
  rs_sovravelocita = 0;
  velocita_treno = 20;
  posizione_treno = 1000;
  const auto corri = [](double secondi) {
    for (int i = 0; i < int(std::lround(secondi * 10)); ++i) {
      ora_simulata += 0.1;
      posizione_treno += velocita_treno * 0.1;
      zona_memorizza();
    }
  };
  const auto campioni_nel_file = [this] {
    const auto b = cartella.leggi("scenari/zona.tmp");
    return b ? b->size() / 6 : size_t(0);
  };
  zona_inserisci_Click();
  ASSERT_TRUE(registrazione_zona_in_corso());
  corri(10.05);
  ASSERT_EQ(campioni_nel_file(), 5u);

  rlimit prima{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &prima), 0);
  const auto gestore = std::signal(SIGXFSZ, SIG_IGN);
  rlimit pieno = prima;
  pieno.rlim_cur = 7 * 6;  // room for two samples more
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &pieno), 0);
  corri(20);
  const size_t scritti = campioni_nel_file();
  ::setrlimit(RLIMIT_FSIZE, &prima);
  std::signal(SIGXFSZ, gestore);

  EXPECT_EQ(scritti, 7u);
  std::vector<std::string> caselle;
  for (const auto& f : finestre_richieste()) caselle.push_back(f.prompt);
  ASSERT_FALSE(testi(1179).empty());
  EXPECT_EQ(caselle, std::vector<std::string>{testi(1181) + "\r\n" + testi(1179)});
  EXPECT_TRUE(registrazione_zona_in_corso()) << "the recording is still there to take out";
  EXPECT_FALSE(Form1.zona_inserisci.Enabled());
  corri(10);  // no more samples, and no more notices
  EXPECT_EQ(campioni_nel_file(), 7u);
  EXPECT_EQ(finestre_richieste().size(), 1u);

  // Leaving the program asks for the chart; the driver answers No and it stays to take.
  risposta_si_no = vbNo;
  visualizza_zona_prima_di_uscire_dal_programma();
  EXPECT_EQ(domande(558), 1u);
  EXPECT_TRUE(registrazione_zona_in_corso());

  // Taken out while the disk is still full: its chart cannot be written, said so, and the
  // recording stays to take.
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &pieno), 0);
  std::signal(SIGXFSZ, SIG_IGN);
  azzera_finestre_richieste();
  zona_estrai_Click();
  ::setrlimit(RLIMIT_FSIZE, &prima);
  std::signal(SIGXFSZ, gestore);
  EXPECT_EQ(domande(1191), 1u);
  EXPECT_TRUE(registrazione_zona_in_corso());
  EXPECT_FALSE(Form1.zona_inserisci.Enabled());
  EXPECT_EQ(campioni_nel_file(), 7u);
  corri(4);
  EXPECT_EQ(campioni_nel_file(), 7u);

  // Room made: the chart of the seven samples is taken and shown.
  azzera_finestre_richieste();
  zona_estrai_Click();
  EXPECT_TRUE(finestre_richieste().empty()) << finestre_richieste().front().prompt;
  EXPECT_EQ(modo_scelta_file, 1);
  EXPECT_TRUE(Form1.Picture14.Visible());
  EXPECT_TRUE(esiste("Zone/temp/temp.bmp"));
  Superficie grafico;
  ASSERT_TRUE(grafico.carica_bmp(cartella.nativo("Zone/temp/temp.bmp")));
  // The chart is the seven samples': 72 km/h at the second sample's x (56).
  EXPECT_EQ(GetPixel(&grafico, 56, y_velocita_zona(geometria_zona_mezzo(tipo_mezzo), campione(0, 2000))),
            colore_zona_pennino);
  EXPECT_EQ(campioni_nel_file(), 7u);
  Command19_Click();
  EXPECT_FALSE(registrazione_zona_in_corso());

  // "Inserisci zona" starts afresh.
  zona_inserisci_Click();
  EXPECT_TRUE(registrazione_zona_in_corso());
  EXPECT_EQ(campioni_nel_file(), 0u);
  corri(2.05);
  EXPECT_EQ(campioni_nel_file(), 1u);
}

// A chart that cannot be written says so with its own notice, not the missing template's.
TEST_F(ZonaNelProgramma, UnGraficoCheNonSiScriveHaIlSuoAvviso) {
  registrazione(30);
  cartella.rimuovi("Zone/temp");
  std::filesystem::create_directories(cartella.nativo("Zone/temp/temp.bmp"));  // a folder in its place
  EXPECT_EQ(zona_crea_immagine(), esito_grafico_zona::non_scritto);
  registrazione(30);
  zona_estrai_Click();
  EXPECT_EQ(domande(1191), 1u);
  EXPECT_EQ(domande(1183), 0u);
  EXPECT_FALSE(testi(1191).empty());
  EXPECT_EQ(zona_archiviata, 1);
  EXPECT_EQ(modo_scelta_file, 0);
  EXPECT_FALSE(Form1.zona_estrai.Enabled());
}

}  // namespace
}  // namespace vardomix::prova_grafico_zona
