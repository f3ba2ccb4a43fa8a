// The TAF's sounds on the generated set with the device offline: the loader's checks, the
// 15 ms gate of the tick, the rolling noise, the motor synthesis, the brake hiss and the
// rail-joint players.
#include <cmath>
#include <string>
#include <vector>

#include "frame/form2.h"
#include "frame/stato_frame.h"
#include "platform/orologio.h"
#include "scenario/stato_scenario.h"
#include "sound/buffer_suoni.h"
#include "sound/stato_sound.h"
#include "supervision/stato_supervision.h"
#include "tests/sound/supporto_suono.h"
#include "tests/vehicles/e444r_suoni_prova.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/taf/stato_suoni_taf.h"
#include "vehicles/taf/stato_taf.h"
#include "vehicles/taf/suoni_taf.h"
#include "vehicles/taf/suoni_taf_freno.h"
#include "vehicles/comune/binario_taf_ale642.h"
#include "vehicles/comune/suoni_binario.h"
#include "vehicles/taf/suoni_taf_giunzioni.h"
#include "vehicles/taf/suoni_taf_motori.h"

namespace prova_taf_suoni {

using namespace vardomix;
using namespace vardomix::prova;

namespace {

class SuoniTaf : public ProvaSuono {
 protected:
  void SetUp() override {
    ProvaSuono::SetUp();
    azzera();
    taf_carica_suoni();
    ASSERT_TRUE(fatali.empty()) << fatali.front();
  }
  void TearDown() override {
    azzera();
    ProvaSuono::TearDown();
  }
  static void azzera() {
    stato_taf = tipo_taf{};
    velocita_treno = posizione_treno = 0;
    forza_trazione = forza_trazione_unita_1 = 0;
    segmenti_linea.clear();
    cella_scansione_suoni = 0;
    giunzioni1_suono = giunzioni1_posizione = giunzioni1_velocita = 0;
    giunzioni2_suono = giunzioni2_posizione = giunzioni2_velocita = 0;
    giunzioni3_suono = 0;
    scambio1 = scambio2 = 0;
    stridio_suono = 0;
    passaggio_livello_attraversato = 0;
    stato_suono_freno = 0;
    volume_suono_freno = volume_suono_freno_precedente = 0;
    rs_frenatura = rs_sovravelocita = 0;
    allarme_rs = 0;
    ir_chiuso = 0;
    senso_marcia = 0;
    tempi_slittamento.fill(0);
    ampiezza_motori_obiettivo = ampiezza_ronzio_obiettivo = 0;
  }
  static std::string file(const std::string& nome) { return "Taf/suoni/Taf_" + nome + ".wav"; }
  static std::string errore_pezzi(const char* codice) { return std::string(codice) + "\r\n" + testi(90); }
};

}  // namespace

TEST_F(SuoniTaf, IlSetGeneratoSiCarica) {
  EXPECT_EQ(frequenza_motori, 22050);
  EXPECT_EQ(blocco_suono_motori, 13230);
  EXPECT_EQ(campioni_motori.size(), size_t(byte_suono_motori));
  EXPECT_TRUE(buffer_tachigrafo);
  EXPECT_TRUE(buffer_lca_a && buffer_lca_b && buffer_lv_varia);
  EXPECT_EQ(leggi_tutto(buffer_tromba), campioni_tromba_centro);
  // The switch-in discharge lasts a few seconds.
  EXPECT_GE(Form2.Timer_rs_scarica_iniziale.Interval(), 2000);
  EXPECT_LE(Form2.Timer_rs_scarica_iniziale.Interval(), 5000);
}

// The motor file: 8 bits fails even when long; exactly the block + 300 bytes loads, one
// sample less fails. Without a speed recorder the set loads silently.
TEST_F(SuoniTaf, ControlliDelCaricamento) {
  struct caso {
    const char* nome;
    std::string contenuto;
    bool fatale;
  } casi[] = {
      {"8 bit", wav8(40000), true},
      {"al limite", wav(std::vector<int16_t>((13230 + 300) / 2), 22050), false},
      {"un campione in meno", wav(std::vector<int16_t>((13230 + 300) / 2 - 1), 22050), true},
  };
  for (const caso& c : casi) {
    SCOPED_TRACE(c.nome);
    fatali.clear();
    scrivi(file("Motori"), c.contenuto);
    taf_carica_suoni();
    if (c.fatale) {
      ASSERT_EQ(fatali.size(), 1u);
      EXPECT_EQ(fatali[0], errore_pezzi("  6D"));
      EXPECT_FALSE(buffer_chiudi_apri);  // nothing after the failing file is loaded
    } else {
      EXPECT_TRUE(fatali.empty());
      EXPECT_EQ(byte_suono_motori, 13530);
    }
  }
  fatali.clear();
  scrivi(file("Motori"), wav(std::vector<int16_t>(33075), 22050));
  cartella_->rimuovi(file("tachigrafo"));
  taf_carica_suoni();
  EXPECT_TRUE(fatali.empty());
  EXPECT_FALSE(buffer_tachigrafo);
  EXPECT_TRUE(buffer_lv_varia);
}

TEST_F(SuoniTaf, IlPassoLavoraAlPiuOgniQuindiciMillisecondi) {
  stato_taf.tick_suoni = GetTickCount() - 20;
  taf_passo_suoni();
  EXPECT_EQ(intervallo_suoni, 20);
  const int32_t t = stato_taf.tick_suoni;
  orologio_prova_avanza(10);
  taf_passo_suoni();
  EXPECT_EQ(stato_taf.tick_suoni, t);
  orologio_prova_avanza(6);
  taf_passo_suoni();
  EXPECT_EQ(stato_taf.tick_suoni, t + 16);
  EXPECT_EQ(intervallo_suoni, 16);
}

TEST_F(SuoniTaf, IlRumoreDiRotolamentoSegueLaVelocita) {
  struct caso {
    double v, passaggio;
    int32_t volume;
    double frequenza;  // × frequenza_fondo
  } casi[] = {
      {12, 0, -6200, 0.42}, {15, 0, -2000, 0.45}, {45, 0, -1100, 0.75}, {100, 0, -200, 1.0}, {5, 0, -9900, 0.35},
      {31, 10, 0, 2 * 0.61},
  };
  for (const caso& c : casi) {
    SCOPED_TRACE(c.v);
    velocita_treno = c.v;
    passaggio_livello_attraversato = c.passaggio;
    taf_aggiorna_suoni();
    EXPECT_EQ(buffer_fondo->GetVolume(), c.volume);
    EXPECT_NEAR(buffer_fondo->GetFrequency(), c.frequenza * frequenza_fondo, 2);
    EXPECT_TRUE(suona(buffer_fondo));
  }
}

// The two voices of the pitch table, and what the stream writes: a 16-bit tone of voice 1
// (at 100 km/h its half-frequency component carries it), never more than 0.3 s ahead of the
// play cursor.
TEST_F(SuoniTaf, LeVociDeiMotoriSeguonoLaTabella) {
  struct caso {
    double kmh, peso_1, frequenza_1, peso_2, udita;  // udita: the dominant tone, Hz
  } casi[] = {{4, 1, 468, 0, 468}, {100, 1, 1719, 0, 1719 / 2.0}, {0.3, 0, 0, 0, 0}};
  for (const caso& c : casi) {
    SCOPED_TRACE(c.kmh);
    velocita_treno = c.kmh / 3.6;
    double w1 = -1, f1 = -1, w2 = -1, f2 = -1;
    int32_t i = -1;
    taf_interpola_tabella_velocita(w1, f1, w2, f2, i);
    EXPECT_NEAR(w1, c.peso_1, 1e-9);
    EXPECT_NEAR(f1, c.frequenza_1, 1.5);
    EXPECT_NEAR(w2, c.peso_2, 1e-9);
  }

  for (const caso& c : {casi[0], casi[1]}) {
    SCOPED_TRACE(c.kmh);
    velocita_treno = c.kmh / 3.6;
    ir_chiuso = 1;
    unita_motrice_1_attiva = 1;
    forza_trazione = forza_trazione_unita_1 = 100000;
    intervallo_suoni = 16;
    stato_taf.posizione_scrittura_motori = 0;
    taf_flusso_motori();
    buffer_motori->GetCurrentPosition(cursore_suono);
    const int32_t c0 = cursore_suono.cursore_lettura, w = stato_taf.posizione_scrittura_motori;
    const int32_t avanti = w >= c0 ? w - c0 : byte_suono_motori - c0 + w;
    EXPECT_LE(avanti, blocco_suono_motori);
    // The block just written, little-endian 16-bit; skip the first samples of the slew.
    std::vector<int16_t> s;
    for (int32_t k = 400; k + 1 < 8192 + 400; k += 2)
      s.push_back(static_cast<int16_t>(campioni_motori[size_t(k)] | (campioni_motori[size_t(k + 1)] << 8)));
    EXPECT_GT(rms(s), 300);
    EXPECT_NEAR(frequenza_misurata(s, frequenza_motori), c.udita, c.udita * 0.03);
  }
}

// The reverser's hum starts 0.5 s after the reverser is set, also when those 0.5 s span
// midnight.
TEST_F(SuoniTaf, IlRonzioAspettaMezzoSecondoAncheAMezzanotte) {
  for (const double ora : {36000.0, 86400 - 0.2}) {
    SCOPED_TRACE(ora);
    azzera();
    orologio_prova_imposta(1000000, ora);
    ir_chiuso = 1;
    unita_motrice_1_attiva = 1;
    stato_banco = 4;
    intervallo_suoni = 16;
    senso_marcia = 1;
    taf_flusso_motori();
    EXPECT_EQ(ampiezza_ronzio_obiettivo, 0);
    orologio_prova_avanza(400);
    taf_flusso_motori();
    EXPECT_EQ(ampiezza_ronzio_obiettivo, 0);
    orologio_prova_avanza(200);
    taf_flusso_motori();
    EXPECT_GT(ampiezza_ronzio_obiettivo, 0);
  }
  stato_banco = 0;
  unita_motrice_1_attiva = 0;
}

TEST_F(SuoniTaf, IlSoffioDelFrenoPartePianoESaleAlPiuDiTrePerMillisecondo) {
  pressione_serbatoi_principali = 8;
  pressione_rubinetto_freno = 4.5;
  pressione_moderabile = 0;
  pressione_barilotto = 4.5;
  pressione_condotta = 4.55;  // balanced: the reference is the overcharge plus volume B
  pressione_volume_b = 4.55;  // D = 0.05
  intervallo_suoni = 20;
  taf_suoni_freno();
  EXPECT_EQ(stato_suono_freno, 1);
  EXPECT_EQ(buffer_freno->GetVolume(), -7000);
  EXPECT_TRUE(suona(buffer_freno));
  taf_suoni_freno();
  EXPECT_NEAR(volume_suono_freno, -7000 + 3 * 20, 1e-9);
  for (int k = 0; k < 200; ++k) taf_suoni_freno();
  EXPECT_NEAR(volume_suono_freno, std::pow(0.05, 0.2) * 10300 - 6500, 1);  // ≈ −842
  EXPECT_NEAR(volume_suono_freno, -842, 2);
}

// A joint with a 60 km/h threshold: at 40 km/h four clicks, at the joint and 2.55, 17.7 and
// 20.25 m after it; at 130 km/h one band recording; at exactly 60 km/h the band "_45".
TEST_F(SuoniTaf, LeGiunzioniSecondoLaSoglia) {
  EXPECT_EQ(binario_taf_ale642::file_giunzioni(1, banda_velocita(60 / 3.6)), "\\Taf\\suoni\\Taf_rotaie_giunzioni_1_45.wav");
  EXPECT_EQ(binario_taf_ale642::file_giunzioni(1, banda_velocita(130 / 3.6)), "\\Taf\\suoni\\Taf_rotaie_giunzioni_1_120.wav");
  EXPECT_EQ(binario_taf_ale642::file_scambi(2, banda_velocita(10 / 3.6)), "\\Taf\\suoni\\Taf_scambi_2_5.wav");

  velocita_treno = 40 / 3.6;
  giunzioni1_suono = 1;
  giunzioni1_posizione = 1000;
  giunzioni1_velocita = 60;
  std::vector<double> colpi;
  for (double x = 995; x < 1030; x += 0.25) {
    posizione_treno = x;
    const double prima = stato_taf.colpi_giunzioni_1[2] + stato_taf.colpi_giunzioni_1[3] + stato_taf.colpi_giunzioni_1[4];
    const int32_t attive = stato_taf.giunzioni_1_attive;
    taf_suoni_giunzioni();
    const double dopo = stato_taf.colpi_giunzioni_1[2] + stato_taf.colpi_giunzioni_1[3] + stato_taf.colpi_giunzioni_1[4];
    if (attive == 0 && stato_taf.giunzioni_1_attive == 1) colpi.push_back(x);
    if (dopo < prima && attive == 1) colpi.push_back(x);
  }
  ASSERT_EQ(colpi.size(), 4u);
  EXPECT_DOUBLE_EQ(colpi[0], 1000);
  EXPECT_NEAR(colpi[1], 1002.55, 0.25);
  EXPECT_NEAR(colpi[2], 1017.7, 0.25);
  EXPECT_NEAR(colpi[3], 1020.25, 0.25);
  EXPECT_EQ(stato_taf.giunzioni_1_continue, 0);

  azzera();
  velocita_treno = 130 / 3.6;
  giunzioni2_suono = 1;
  giunzioni2_posizione = 500;
  giunzioni2_velocita = 60;
  posizione_treno = 500;
  taf_suoni_giunzioni();
  EXPECT_EQ(stato_taf.giunzioni_2_continue, 1);
  EXPECT_TRUE(suona(buffer_giunzioni_2));
  EXPECT_EQ(buffer_giunzioni_2->GetVolume(), 0);
  EXPECT_EQ(stato_taf.colpi_giunzioni_2[4], 0);
}

// The brake valve moved in one frame from 5.0 to 3.5 bar: the slewed copy crosses zones 1 to
// 4 on successive ticks, each crossing clicking its own buffer, and stops at 4 bar.
TEST_F(SuoniTaf, LeTaccheDelRubinettoSuonanoUnaAllaVolta) {
  banco_presente = 0;
  stato_taf.pressione_rubinetto_suono = 5.0;
  pressione_rubinetto_freno = 5.0;
  zona_rubinetto_freno_suonata = 0;
  pressione_rubinetto_freno = 3.5;
  const buffer_suono* attesi[] = {&buffer_freno_a_mano, &buffer_comando_1, &buffer_comando_2, &buffer_comando_3,
                                  &buffer_freno_a_mano};
  std::vector<int32_t> zone;
  stato_taf.tick_suoni = GetTickCount() - 20;
  for (int k = 0; k < 12; ++k) {
    for (const buffer_suono* b : attesi) ferma_se_suona(*b);
    taf_passo_suoni();
    if (zone.empty() || zone.back() != zona_rubinetto_freno) {
      zone.push_back(zona_rubinetto_freno);
      EXPECT_TRUE(suona(*attesi[zona_rubinetto_freno])) << "zona " << zona_rubinetto_freno;
    }
    orologio_prova_avanza(20);
  }
  EXPECT_EQ(zone, (std::vector<int32_t>{1, 2, 3, 4}));
  EXPECT_DOUBLE_EQ(stato_taf.pressione_rubinetto_suono, 4.0);
}

// Emergency braking: the exhaust starts at full volume, keeps it above 1 bar, fades below and
// stops at about 0.027 bar; a cab-signal intervention starts it 700 lower.
TEST_F(SuoniTaf, LoScaricoDiEmergenzaSiAffievolisceColTubo) {
  pressione_serbatoi_principali = 8;
  pressione_rubinetto_freno = 2.0;
  pressione_barilotto = 0;
  intervallo_suoni = 20;
  struct caso {
    double condotta;
    int32_t stato;
    bool suona;
  } casi[] = {{3.0, 2, true}, {1.0, 2, true}, {0.5, 2, true}, {0.03, 2, true}, {0.02, 3, false}};
  for (const caso& c : casi) {
    SCOPED_TRACE(c.condotta);
    pressione_condotta = c.condotta;
    taf_suoni_freno();
    EXPECT_EQ(stato_suono_freno, c.stato);
    EXPECT_EQ(suona(buffer_rapida), c.suona);
    if (c.condotta >= 1) { EXPECT_EQ(buffer_rapida->GetVolume(), 0); }
  }
  azzera();
  pressione_rubinetto_freno = 5.0;
  pressione_condotta = 3.0;
  rs_frenatura = 1;
  taf_suoni_freno();
  EXPECT_EQ(stato_suono_freno, 2);
  EXPECT_EQ(buffer_rapida->GetVolume(), -700);
}

// Files that end the load: a required file never played, a tunnel loop shorter than a
// transition, a whistle loop shorter than its start piece; each stops the loads after it.
TEST_F(SuoniTaf, IPezziIncompatibiliFermanoIlCaricamento) {
  struct caso {
    const char* nome;
    std::string file, contenuto;
    const char* codice;
  } casi[] = {
      {"leva mai suonata mancante", file("lca_a"), "", "  6A"},
      {"galleria corta", file("gall"), wav(seno(1000, 50, 8000), 22050), "  6C"},
      {"fischio corto", file("ficentro"), wav(seno(2000, 45, 8000), 22050), "  6F"},
  };
  for (const caso& c : casi) {
    SCOPED_TRACE(c.nome);
    const std::optional<std::string> originale = cartella_->leggi(c.file);
    ASSERT_TRUE(originale);
    if (c.contenuto.empty())
      cartella_->rimuovi(c.file);
    else
      scrivi(c.file, c.contenuto);
    fatali.clear();
    taf_carica_suoni();
    ASSERT_FALSE(fatali.empty());
    EXPECT_EQ(fatali[0].substr(0, 4), c.codice);
    EXPECT_FALSE(buffer_lv_varia);  // the last load of the set
    scrivi(c.file, *originale);
  }
}

}  // namespace prova_taf_suoni
