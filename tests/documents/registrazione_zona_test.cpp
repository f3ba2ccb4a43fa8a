// The run recording: one 6-byte sample every 2 s of simulated time into scenari/zona.tmp, the
// time grid across clock jumps, the distance marker and the cab-signal flags of a sample, the
// file's exact bytes, and a recording whose file cannot be made.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <cmath>
#include <csignal>
#include <string>
#include <vector>

#include "documents/registrazione_zona.h"
#include "documents/stato_documents.h"
#include "frame/form1.h"
#include "frame/stato_frame.h"
#include "frame/testi.h"
#include "platform/file_vb.h"
#include "platform/finestre_messaggio.h"
#include "scenario/scenari_salvati.h"
#include "scenario/stato_salvato_corsa.h"
#include "scenario/stato_scenario.h"
#include "supervision/stato_supervision.h"
#include "tests/support/disco_pieno.h"
#include "tests/support/linea_prova.h"
#include "tests/support/programma_prova.h"

namespace vardomix::prova_registrazione_zona {
namespace {

class RegistrazioneZona : public ProvaProgramma {
 protected:
  void SetUp() override {
    prepara_finestre();
    carica_linea_prova();
    Form1.zona_estrai.Enabled(false);
    Form1.zona_inserisci.Enabled(true);
    ora_simulata = 8 * 3600.0;
    ora_ultimo_campione_zona = ora_simulata;
    posizione_ultimo_campione_zona = 0;
    evento_rs_registrazione = 0;
    codice_rs = -2;
    rs_frenatura = 0;
    rs_sovravelocita = 0;
    scenario.condizioni_iniziali.stato_rs = 0;
  }
  void TearDown() override {
    zona_chiudi_file();
    Form1.zona_estrai.Enabled(false);
    Form1.zona_inserisci.Enabled(true);
    rilascia_finestre();
  }
  std::vector<tipo_campione_zona> file() const {
    const auto b = cartella.leggi("scenari/zona.tmp");
    if (!b) return {};
    return campioni_da_byte(std::vector<uint8_t>(b->begin(), b->end()));
  }
  // Frames of 0.1 s for the given simulated seconds.
  static void corri(double secondi) {
    const int n = static_cast<int>(std::lround(secondi * 10));
    for (int i = 0; i < n; ++i) {
      ora_simulata += 0.1;
      zona_memorizza();
    }
  }
};

TEST_F(RegistrazioneZona, TrenoFermoUnCampioneOgniDueSecondi) {
  zona_inserisci_Click();
  EXPECT_TRUE(Form1.zona_estrai.Enabled());
  EXPECT_FALSE(Form1.zona_inserisci.Enabled());
  EXPECT_GE(scarto_zona, 0);
  EXPECT_LT(scarto_zona, 1000);
  velocita_treno = 0;
  posizione_treno = 1000;
  corri(10.05);
  const auto c = file();
  ASSERT_EQ(c.size(), 5u);
  for (const auto& s : c) {
    EXPECT_EQ(s.velocita, 0);
    EXPECT_EQ(s.odometro, c[0].odometro);
    EXPECT_EQ(s.ora, 8);
    EXPECT_EQ(s.indicatori, 0);
  }
  // Starting again leaves a new, empty file.
  zona_inserisci_Click();
  EXPECT_TRUE(file().empty());
}

TEST_F(RegistrazioneZona, SaltiDellOrologio) {
  zona_inserisci_Click();
  const double t0 = ora_simulata;
  const struct {
    double orologio;  // s after t0
    size_t campioni;  // written so far
    double griglia;   // grid point after the frame, s after t0
  } passi[] = {
      {10, 1, 10},   // a jump over 4 s: one sample, the grid restarts at the clock
      {13, 2, 12},   // 2 to 4 s: one sample, the grid moves on by 2 s only
      {9, 3, 9},     // backwards by 3 s: a sample at once, the grid restarts
      {10.5, 3, 9},  // under 2 s from the grid: nothing
      {11, 4, 11},
  };
  for (const auto& p : passi) {
    ora_simulata = t0 + p.orologio;
    zona_memorizza();
    EXPECT_EQ(file().size(), p.campioni) << p.orologio;
    EXPECT_DOUBLE_EQ(ora_ultimo_campione_zona, t0 + p.griglia) << p.orologio;
  }
}

TEST_F(RegistrazioneZona, CampioneByteByte) {
  zona_inserisci_Click();
  tipo_campione_zona c;
  c.velocita = 3333;
  c.odometro = 417;
  c.ora = 23;
  c.indicatori = 0x1F;
  ASSERT_TRUE(scrivi_campione_zona(c));
  ASSERT_TRUE(scrivi_campione_zona(tipo_campione_zona{}));
  const auto b = cartella.leggi("scenari/zona.tmp");
  ASSERT_TRUE(b);
  EXPECT_EQ(*b, std::string("\x05\x0D\xA1\x01\x17\x1F\0\0\0\0\0\0", 12));
  const std::vector<tipo_campione_zona> due = {c, tipo_campione_zona{}};
  EXPECT_EQ(campioni_da_byte(byte_da_campioni(due)), due);
  // Reopened at its end (after a saved state), the file goes on appending.
  zona_apri_file_in_coda();
  ASSERT_TRUE(scrivi_campione_zona(c));
  EXPECT_EQ(file().size(), 3u);
  EXPECT_EQ(file()[2], c);
}

TEST_F(RegistrazioneZona, SegnoDiDistanzaEVelocita) {
  const struct {
    double posizione, scarto, velocita;
    int16_t odometro, centesimi;
  } casi[] = {
      {0, 0, 0, 500, 0},        {250, 0, 0.125, 250, 12}, {500, 0, -0.375, 0, 38},
      {999.9, 0, 0, 499, 0},    {1250, 250, 0, 0, 0},
      // Below zero the marker stays in 0…500.
      {-1, 0, 0, 499, 0},       {10, -260, 0, 250, 0},
  };
  for (const auto& c : casi) {
    posizione_treno = c.posizione;
    scarto_zona = c.scarto;
    velocita_treno = c.velocita;
    const tipo_campione_zona s = campione_attuale();
    EXPECT_EQ(s.odometro, c.odometro) << c.posizione << " + " << c.scarto;
    EXPECT_EQ(s.velocita, c.centesimi) << c.velocita;
  }
}

TEST_F(RegistrazioneZona, IndicatoriRipetizioneSegnali) {
  const struct {
    int32_t stato_rs, frenatura, sovravelocita, codice;
    uint8_t bit;
  } casi[] = {{2, 0, 0, -2, 1}, {1, 1, 0, -2, 2}, {1, 0, 2, -2, 2}, {1, 0, 0, 0, 4},
              {1, 0, 0, 75, 8}, {1, 0, 0, 180, 16}, {1, 0, 0, 270, 0}, {2, 1, 0, 75, 1 | 2 | 8}};
  for (const auto& c : casi) {
    scenario.condizioni_iniziali.stato_rs = c.stato_rs;
    rs_frenatura = c.frenatura;
    rs_sovravelocita = c.sovravelocita;
    codice_rs = c.codice;
    EXPECT_EQ(campione_attuale().indicatori, c.bit) << c.codice;
  }
  // The switch-on latch shows in exactly one written sample.
  scenario.condizioni_iniziali.stato_rs = 1;
  rs_frenatura = 0;
  codice_rs = 270;
  zona_inserisci_Click();
  evento_rs_registrazione = 1;
  corri(4.05);
  const auto s = file();
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].indicatori, 2 | 4);
  EXPECT_EQ(s[1].indicatori, 0);
  EXPECT_EQ(evento_rs_registrazione, 0);
}

TEST_F(RegistrazioneZona, SenzaRegistrazioneNienteDiScritto) {
  posizione_ultimo_campione_zona = 123;
  evento_rs_registrazione = 1;
  posizione_treno = 2000;
  corri(6.05);
  EXPECT_FALSE(cartella.leggi("scenari/zona.tmp"));
  EXPECT_EQ(posizione_ultimo_campione_zona, 123);
  EXPECT_EQ(evento_rs_registrazione, 1);
  // The grid moved on all the same.
  EXPECT_NEAR(ora_ultimo_campione_zona, 8 * 3600.0 + 6, 1e-6);
}

TEST_F(RegistrazioneZona, MarciaIndietroBreveAvanzaIlSegno) {
  zona_inserisci_Click();
  scarto_zona = 100;
  posizione_treno = 1000;
  corri(2.05);
  posizione_treno = 990;  // 10 m back: the marker moves as for 10 m forward
  corri(2);
  posizione_treno = 960;  // 30 m back: no compensation
  corri(2);
  const auto s = file();
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(scarto_zona, 120);
  EXPECT_EQ(s[0].odometro, 400);  // 1,100 → 100 − 500
  EXPECT_EQ(s[1].odometro, 390);  // 990 + 120 = 1,110
  EXPECT_EQ(s[2].odometro, 420);  // 960 + 120 = 1,080
}

TEST_F(RegistrazioneZona, FileNonCreabileFermaLaRegistrazione) {
  cartella.rimuovi("scenari");
  zona_inserisci_Click();
  EXPECT_FALSE(Form1.zona_estrai.Enabled());
  EXPECT_TRUE(Form1.zona_inserisci.Enabled());
  ASSERT_FALSE(finestre_richieste().empty());
  EXPECT_EQ(finestre_richieste().back().prompt, testi(1181));
  corri(4.05);  // nothing to write to, and no further box
  EXPECT_EQ(finestre_richieste().size(), 1u);
}

// A new recording on a full disk (the process's file size limit, which stops every write beyond
// it as a full disk does and binds root too): the file can be made but holds no sample, and the
// recording is not started, said once with the notice of any failed recording write, at once
// and not by its first sample; the frames after it write and ask nothing.
TEST_F(RegistrazioneZona, DiscoPienoLoDiceAllAvvio) {
  rlimit prima{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &prima), 0);
  const auto gestore = std::signal(SIGXFSZ, SIG_IGN);
  rlimit pieno = prima;
  pieno.rlim_cur = 0;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &pieno), 0);
  zona_inserisci_Click();
  const bool in_corso = registrazione_zona_in_corso();
  const auto caselle_all_avvio = finestre_richieste().size();
  velocita_treno = 0;
  posizione_treno = 1000;
  corri(4.05);
  ::setrlimit(RLIMIT_FSIZE, &prima);
  std::signal(SIGXFSZ, gestore);

  EXPECT_FALSE(in_corso);
  EXPECT_EQ(caselle_all_avvio, 1u);
  ASSERT_EQ(finestre_richieste().size(), 1u);
  EXPECT_EQ(finestre_richieste().back().prompt, testi(1181));
  EXPECT_FALSE(testi(1181).empty());
  EXPECT_FALSE(Form1.zona_estrai.Enabled());
  EXPECT_TRUE(Form1.zona_inserisci.Enabled());
  EXPECT_TRUE(file().empty());
  // With room on the disk again a new recording starts, its file empty until the first sample.
  zona_inserisci_Click();
  EXPECT_TRUE(registrazione_zona_in_corso());
  EXPECT_EQ(finestre_richieste().size(), 1u);
  EXPECT_EQ(cartella.leggi("scenari/zona.tmp")->size(), 0u);
  corri(2.05);
  EXPECT_EQ(file().size(), 1u);
}

// A recording stopped by a full disk stays stopped until a new one is started: a run saved on
// the still-full disk brings no second notice; with room again neither a save nor the restore
// of a run saved while it was stopped makes it go on (its samples would be joined across the
// time it missed, which the chart would not show), and its chart is of the samples it has. A
// run saved while its recording ran restores it running.
TEST_F(RegistrazioneZona, UnaRegistrazioneFermataDalDiscoPienoRestaFerma) {
  carica_scenario_predefinito();
  ora_ultimo_campione_zona = ora_simulata;
  velocita_treno = 10;
  const auto salva = [this](int16_t slot) {
    risposta_si_no = vbYes;
    const std::string mezzo = tipo_mezzo;
    tipo_mezzo.clear();  // the vehicle's full redraw is not this test's business
    salva_Click(slot);
    tipo_mezzo = mezzo;
  };
  const auto ripristina = [this](int16_t slot) {
    risposta_si_no = vbYes;
    apri_Click(slot);
    carica_scenario_salvato();
    EXPECT_TRUE(carica_simulazione());
  };
  const auto avvisi = [] {
    size_t n = 0;
    for (const auto& f : finestre_richieste()) n += f.prompt == testi(1181) + "\r\n" + testi(1179);
    return n;
  };

  zona_inserisci_Click();
  corri(4);
  const size_t salvati = file().size();
  ASSERT_GE(salvati, 1u);
  salva(1);  // while it runs
  corri(6);
  const size_t scritti = file().size() + 2;
  {
    DiscoPieno pieno(scritti * 6);  // room for two samples more
    corri(20);
    EXPECT_EQ(avvisi(), 1u);
    salva(0);
    corri(10);
  }
  EXPECT_EQ(file().size(), scritti);
  EXPECT_EQ(avvisi(), 1u) << "a second notice after the save on the full disk";

  salva(0);
  corri(10);
  EXPECT_EQ(file().size(), scritti) << "the save made the stopped recording go on";
  ripristina(0);
  EXPECT_TRUE(registrazione_zona_in_corso());
  EXPECT_FALSE(Form1.zona_inserisci.Enabled());
  corri(10);
  EXPECT_EQ(file().size(), scritti) << "the restore made the stopped recording go on";
  EXPECT_EQ(avvisi(), 1u);

  ripristina(1);
  EXPECT_EQ(file().size(), salvati);
  corri(4);
  EXPECT_GT(file().size(), salvati);
  EXPECT_EQ(avvisi(), 1u);
}

}  // namespace
}  // namespace vardomix::prova_registrazione_zona
