// The ALe 642's sounds: the set loaded from a fixture folder of short waves, the loader's
// checks, the motor whine written into its ring, the brake-pipe hiss volume, the sound tick's
// gate and the rail joints by speed band.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "frame/stato_frame.h"
#include "platform/orologio.h"
#include "scenario/stato_scenario.h"
#include "sound/buffer_suoni.h"
#include "sound/stato_sound.h"
#include "supervision/stato_supervision.h"
#include "tests/sound/supporto_suono.h"
#include "vehicles/ale642/stato_ale642.h"
#include "vehicles/ale642/suoni_ale642.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e646/stato_e646.h"

using namespace vardomix;
using namespace vardomix::prova;

namespace {

const char* const nomi_set[] = {
    "fondo_1", "comp_pa_avviso_on", "freno_a_mano", "bipolare_off", "bipolare_on", "fis_bp", "porte_apertura",
    "porte_chiusura", "pantografo1_on", "pantografo1_off", "pantografo2_on", "pantografo2_off", "freno", "sfreno",
    "rapida", "freno_m", "sfreno_m", "moderabile_neutra", "moderabile_frenatura", "moderabile_sfrenatura", "lcm_a",
    "lcm_b", "lcm_c", "invertitore_a_zero", "invertitore_avanti_indietro", "ir_chiusura_1", "ir_chiusura_2",
    "suono_test", "rs_chiave_on", "rs_chiave_off", "rs", "rsins", "comp_pasfiato", "commutatore_posizione_a",
    "commutatore_posizione_b", "int_automatico_on", "int_automatico_off", "int_fanali_on", "int_fanali_off",
    "int_porte_on", "int_porte_off", "selettore_corrente", "selettore_motori_12", "selettore_motori_34",
    "reset_protezione_at", "int_on_banco", "int_off_banco", "chiave_banco_off", "chiave_banco_on", "compressore_on",
    "compressore_off", "valvola_sp", "pl_campana", "ponte", "aggancioautomatico", "pioggia", "contattori_at",
    "rubinetto_freno_fe", "trazione_inserzione_1", "trazione_inserzione_2", "trazione_disinserzione",
    "trazione_intermedio", "fe_inserzione", "fe_intermedio", "gse_centro", "gs_pilota_centro", "gs_centro_a_vuoto",
    "gs_centro_a_carico", "gs_pilota_inizio", "gse_inizio", "gs_inizio_sotto_carico", "gs_inizio_a_vuoto",
    "gs_carico_vuoto", "gs_vuoto_carico", "gse_centro_compressore_on", "azionamenti_f1", "azionamenti_f2",
    "azionamenti_f3"};

class SuoniAle642 : public ProvaSuono {
 protected:
  void SetUp() override {
    ProvaSuono::SetUp();
    stato_ale642 = tipo_ale642{};
    velocita_treno = velocita_slittamento = 0;
    posizione_treno = 0;
    segmenti_linea.clear();
    cella_scansione_suoni = 0;
    giunzioni1_suono = giunzioni1_posizione = giunzioni1_velocita = 0;
    giunzioni2_suono = giunzioni2_posizione = giunzioni2_velocita = 0;
    giunzioni3_suono = giunzioni3_posizione = giunzioni3_velocita = 0;
    scambio1 = scambio2 = 0;
    // Every file of the set a short wave of its own length, so that a buffer tells which it holds.
    int k = 0;
    for (const char* nome : nomi_set) {
      lunghezza[nome] = 1000 + 2 * k++;
      pezzo(nome, lunghezza[nome]);
    }
    pezzo("motori", 6765);
    pezzo("gall_i", 900), pezzo("gall_iv", 950), pezzo("gall", 1000);
    for (const char* s : {"fi", "tr", "comp_pa"}) {
      pezzo(std::string(s) + "inizio", 800);
      pezzo(std::string(s) + "fine", 500);
      pezzo(std::string(s) + "centro", 2000);
    }
    fini_gs(1200, 2500, 400);
    cartella_->rimuovi(file("tachigrafo"));
  }
  static std::string file(const std::string& nome) { return "642/suoni/642_" + nome + ".wav"; }
  void pezzo(const std::string& nome, int campioni) { scrivi(file(nome), wav(seno(campioni, 50, 6000), 22050)); }
  void fini_gs(int a, int b, int c) {
    pezzo("gse_fine", a * 2205 / 100), pezzo("gs_pilota_fine", b * 2205 / 100), pezzo("gs_fine", c * 2205 / 100);
  }
  static std::string errore_pezzi(const char* codice) { return std::string(codice) + "\r\n" + testi(90); }
  std::map<std::string, int> lunghezza;
};

int64_t campioni_di(const buffer_suono& b) { return b ? b->byte_dati() / 2 : -1; }

}  // namespace

// With every file the buffers of a several-file row end holding the row's last file, the
// run-down hold comes from the longest converter end piece, and the optional speed recorder
// may be missing.
TEST_F(SuoniAle642, IlSetSiCaricaDaUnaCartellaDiProva) {
  ale642_carica_suoni();
  ASSERT_TRUE(fatali.empty()) << fatali.front();
  EXPECT_EQ(campioni_di(buffer_bipolare), lunghezza["int_fanali_off"]);
  EXPECT_EQ(campioni_di(buffer_comando_8), lunghezza["reset_protezione_at"]);
  EXPECT_EQ(campioni_di(buffer_gs), lunghezza["gs_centro_a_vuoto"]);
  EXPECT_EQ(campioni_di(buffer_gs_inizio), lunghezza["gs_inizio_a_vuoto"]);
  EXPECT_EQ(campioni_di(buffer_lcm_c), lunghezza["lcm_c"]);
  EXPECT_EQ(campioni_di(buffer_invertitore), lunghezza["lcm_c"]);
  EXPECT_EQ(campioni_di(buffer_gs_fine), 400 * 2205 / 100);
  EXPECT_EQ(durata_gs_fine, 2);
  EXPECT_EQ(blocco_suono_motori, 13230);
  EXPECT_EQ(byte_suono_motori, 13530);
  EXPECT_FALSE(buffer_tachigrafo);
  EXPECT_EQ(campioni_galleria_i.size(), 1800u);
  EXPECT_EQ(campioni_fischio_centro.size(), 4000u);

  fini_gs(1200, 3500, 400);
  ale642_carica_suoni();
  EXPECT_EQ(durata_gs_fine, 4);
}

// A file that is missing or does not fit stops the program with its code, the later files
// unread.
TEST_F(SuoniAle642, UnFileCheNonVaFermaIlCaricamento) {
  struct caso {
    const char* nome;
    std::string byte;  // empty: the file is removed
    std::string inizio_errore;
    const buffer_suono* dopo;
  } casi[] = {
      {"bipolare_off", "", "  6A", &buffer_fis_bp},
      {"motori", [] {
         std::string d = intestazione_wav(30000, 22050, 8);
         return d.append(30000, char(0x80));
       }(), errore_pezzi("  6D"), &buffer_chiudi_apri},
      {"motori", wav(std::vector<int16_t>(6764), 22050), errore_pezzi("  6D"), &buffer_chiudi_apri},
      {"gall_iv", wav(seno(1001, 50, 6000), 22050), errore_pezzi("  6C"), &buffer_sl_nota},
      {"trinizio", wav(seno(2001, 50, 6000), 22050), errore_pezzi("  6F"), &buffer_compressore_pa},
  };
  for (const caso& c : casi) {
    const std::string originale = *cartella_->leggi(file(c.nome));
    if (c.byte.empty())
      cartella_->rimuovi(file(c.nome));
    else
      scrivi(file(c.nome), c.byte);
    fatali.clear();
    ale642_carica_suoni();
    ASSERT_EQ(fatali.size(), 1u) << c.nome;
    EXPECT_EQ(fatali[0].substr(0, c.inizio_errore.size()), c.inizio_errore) << c.nome;
    EXPECT_FALSE(*c.dopo) << c.nome;
    scrivi(file(c.nome), originale);
  }
}

// The whine: silent standing (zeros written), twice the lead when the cursor did not move,
// and a fundamental of about 24.17 Hz per m/s.
TEST_F(SuoniAle642, IlSuonoDeiMotoriSeguelaVelocita) {
  pezzo("motori", 44100);  // 2 s of ring
  ale642_carica_suoni();
  ASSERT_TRUE(fatali.empty());
  std::fill(campioni_motori.begin(), campioni_motori.end(), uint8_t(7));
  ale642_flusso_motori();
  const int32_t primo = stato_ale642.byte_da_scrivere_motori;
  EXPECT_EQ(primo, blocco_suono_motori);
  for (int32_t i = 0; i < primo; ++i) ASSERT_EQ(campioni_motori[size_t(i)], 0) << i;
  EXPECT_EQ(stato_ale642.fase_motori, 0);
  ale642_flusso_motori();
  EXPECT_EQ(stato_ale642.byte_da_scrivere_motori, 2 * blocco_suono_motori);

  velocita_treno = 10;
  ale642_flusso_motori();
  const int32_t n = stato_ale642.byte_da_scrivere_motori;
  std::vector<double> s(size_t(n / 2));
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = int16_t(uint16_t(campioni_motori[2 * i] | (campioni_motori[2 * i + 1] << 8)));
  double migliore = 0, picco = 0;
  for (double f = 100; f <= 1000; f += 0.5) {
    double re = 0, im = 0;
    for (size_t i = 0; i < s.size(); ++i) {
      re += s[i] * std::cos(2 * M_PI * f * double(i) / 22050);
      im += s[i] * std::sin(2 * M_PI * f * double(i) / 22050);
    }
    if (re * re + im * im > picco) picco = re * re + im * im, migliore = f;
  }
  EXPECT_NEAR(migliore, 241.7, 1.5);
}

// The hiss volume from the pipe's distance to the brake cylinder's reference: the power law
// near full, the linear ramp below −2000, the application hiss stopping below −4000.
TEST_F(SuoniAle642, IlVolumeDelSoffioSegueLaDifferenzaDiPressione) {
  ale642_carica_suoni();
  ASSERT_TRUE(fatali.empty());
  struct caso {
    double d, volume;
    int32_t stato;
  } casi[] = {{0.1, -1, 1}, {0.02, -1790, 1}, {0.016, -1995, 1}, {0.0159, -2023, 1}, {0.005, -4064, 0},
              {-0.02, -1790, 1}, {-0.01, -3660, 0}};
  pressione_moderabile = 0;
  pressione_rubinetto_freno = 5.0;
  pressione_serbatoi_principali = 7;
  rs_frenatura = rs_sovravelocita = 0;
  intervallo_suoni = 100000;  // no slew limit in the way
  for (const caso& c : casi) {
    // The hiss of the matching side already playing.
    ferma_se_suona(buffer_freno), ferma_se_suona(buffer_sfreno);
    (c.d > 0 ? buffer_freno : buffer_sfreno)->Play(DSBPLAY_LOOPING);
    stato_suono_freno = 1;
    volume_suono_freno = volume_suono_freno_precedente = c.volume;
    pressione_condotta = 5.5;
    pressione_barilotto = 5.5 - c.d;
    ale642_suoni_freno();
    EXPECT_NEAR(volume_suono_freno, c.volume, 2) << c.d;
    EXPECT_EQ(stato_suono_freno, c.stato) << c.d;
  }
}

// The tick works at most every 15 ms; a joint crossed above its section's speed plays the
// recording of the speed band, below it the single click at the four axles.
TEST_F(SuoniAle642, IlPassoEGliGiunti) {
  ale642_carica_suoni();
  ASSERT_TRUE(fatali.empty());
  orologio_prova_avanza(1000);
  ale642_passo_suoni();
  orologio_prova_avanza(10);
  const int32_t ora = stato_ale642.ora_passo_suoni;
  ale642_passo_suoni();
  EXPECT_EQ(intervallo_suoni, 10);
  EXPECT_EQ(stato_ale642.ora_passo_suoni, ora);

  scrivi("Taf/suoni/Taf_rotaie_giunzioni_1_35.wav", wav(seno(3500, 50, 6000), 22050));
  scrivi("Taf/suoni/Taf_rotaie_giunzioni_1_0.wav", wav(seno(300, 50, 6000), 22050));
  for (double kmh : {40.0, 20.0}) {
    stato_ale642 = tipo_ale642{};
    ferma_se_suona(buffer_giunzioni_1);
    giunzioni1_suono = 1, giunzioni1_posizione = 100, giunzioni1_velocita = 30;
    posizione_treno = 100;
    velocita_treno = kmh / 3.6;
    ale642_suoni_giunzioni();
    EXPECT_EQ(campioni_di(buffer_giunzioni_1), kmh > 30 ? 3500 : 300) << kmh;
    EXPECT_EQ(stato_ale642.giunzioni1_attiva, 1);
    if (kmh < 30) {
      EXPECT_DOUBLE_EQ(stato_ale642.giunzioni1_assi[2], 102.55);
      EXPECT_DOUBLE_EQ(stato_ale642.giunzioni1_assi[3], 117.7);
      EXPECT_DOUBLE_EQ(stato_ale642.giunzioni1_assi[4], 120.25);
    }
  }
  EXPECT_EQ(ale642_file_giunzioni(3, 95), "\\Taf\\suoni\\Taf_rotaie_giunzioni_3_95.wav");
}
