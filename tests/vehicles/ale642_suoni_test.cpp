// The ALe 642's sounds: the set loaded from a fixture folder of short waves, the loader's
// checks, the motor whine written into its ring, the brake-pipe hiss volume, the sound tick's
// gate, the rail joints by speed band and the per-frame update's change-driven clicks.
#include <cmath>
#include <functional>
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
#include "vehicles/comune/binario_taf_ale642.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e646/stato_e646.h"
#include "vehicles/taf/stato_taf.h"

namespace prova_ale642_suoni {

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
// recording of the speed band (a band's own speed still belongs to the band below), below it
// the single click at the four axles.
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

  // Each recording as long as its band number (samples × 100), the single click 300.
  for (int banda : {0, 35, 75, 95})
    scrivi("Taf/suoni/Taf_rotaie_giunzioni_1_" + std::to_string(banda) + ".wav",
           wav(seno(banda == 0 ? 300 : 100 * banda, 50, 6000), 22050));
  const struct {
    double kmh;
    int campioni;
  } casi[] = {{40, 3500}, {20, 300}, {95, 7500}, {95.01, 9500}};
  for (const auto& [kmh, campioni] : casi) {
    stato_ale642 = tipo_ale642{};
    ferma_se_suona(buffer_giunzioni_1);
    giunzioni1_suono = 1, giunzioni1_posizione = 100, giunzioni1_velocita = 30;
    posizione_treno = 100;
    velocita_treno = kmh / 3.6;
    ale642_suoni_giunzioni();
    EXPECT_EQ(campioni_di(buffer_giunzioni_1), campioni) << kmh;
    EXPECT_EQ(stato_ale642.giunzioni1_attiva, 1);
    if (kmh < 30) {
      EXPECT_DOUBLE_EQ(stato_ale642.giunzioni1_assi[2], 102.55);
      EXPECT_DOUBLE_EQ(stato_ale642.giunzioni1_assi[3], 117.7);
      EXPECT_DOUBLE_EQ(stato_ale642.giunzioni1_assi[4], 120.25);
    }
  }
  EXPECT_EQ(binario_taf_ale642::file_giunzioni(3, 95), "\\Taf\\suoni\\Taf_rotaie_giunzioni_3_95.wav");
}

namespace {

// The update on a unit standing with the desk off, every control as last drawn and clicked.
class AggiornamentoAle642 : public SuoniAle642 {
 protected:
  void SetUp() override {
    SuoniAle642::SetUp();
    ale642_carica_suoni();
    ASSERT_TRUE(fatali.empty()) << fatali.front();
    riposo();
  }
  static void riposo() {
    stato_ale642 = tipo_ale642{};
    variante_682 = 0;
    banco_presente = 0;
    circuiti_comando_alimentati = 1;
    stato_banco = 0;
    ir_chiuso = 0, ir_chiusura_armata = 0, ir_comando_apertura = 0;
    manovra_pantografo_1 = manovra_pantografo_2 = 0;
    senso_marcia = senso_marcia_suonato = 0;
    int32_t* const comandi[] = {
        &interruttore_t1, &interruttore_t2, &interruttore_gs, &interruttore_compressori, &interruttore_fari_alti,
        &interruttore_fari_bassi, &interruttore_cc, &chiave_banco, &batterie_inserite, &spia_compressore,
        &interruttore_prova_lampade, &commutatore_kc, &commutatore_ce, &selettore_esclusione_motori,
        &interruttore_frenatura_elettrica, &interruttore_primo_alzamento, &sblocco_porte, &commutatore_motori,
        &selettore_corrente_avviamento, &suono_riarmo_protezioni, &trazione_inserita, &frenatura_elettrica_attiva,
        &indebolimento_campo, &livello_suono_trazione, &stato_compressore_primo_alzamento,
        &valvola_sicurezza_aperta};
    for (int32_t* c : comandi)
      *c = 0;
    freno_a_mano = 0;
    leva_freno_moderabile = 0.5;
    disegna_banco();
    spia_compressore_suonata = 0;
    batterie_inserite_disegnate = 0;
    commutatore_kc_disegnato = commutatore_ce_disegnato = selettore_esclusione_motori_disegnato = 0;
    interruttore_frenatura_elettrica_disegnato = interruttore_primo_alzamento_disegnato = 0;
    trazione_inserita_precedente = frenatura_elettrica_attiva_precedente = indebolimento_campo_disegnato = 0;
    ale642_aggiorna_suoni();
  }
  void TearDown() override {
    circuiti_comando_alimentati = 0;
    SuoniAle642::TearDown();
  }
  // What the desk's painters leave after a frame: the straight-air handle is redrawn only once
  // it has moved a hundredth.
  static void disegna_banco() {
    interruttore_t1_disegnato = interruttore_t1;
    interruttore_t2_disegnato = interruttore_t2;
    interruttore_gs_disegnato = interruttore_gs;
    interruttore_compressori_disegnato = interruttore_compressori;
    interruttore_fari_alti_disegnato = interruttore_fari_alti;
    interruttore_fari_bassi_disegnato = interruttore_fari_bassi;
    interruttore_cc_disegnato = interruttore_cc;
    chiave_banco_disegnata = chiave_banco;
    ir_chiuso_disegnato = ir_chiuso;
    rs_modo_disegnato = scenario.condizioni_iniziali.stato_rs;
    sblocco_porte_disegnato = sblocco_porte;
    commutatore_motori_disegnato = commutatore_motori;
    selettore_corrente_avviamento_disegnato = selettore_corrente_avviamento;
    freno_a_mano_disegnato = freno_a_mano;
    if (std::fabs(leva_freno_moderabile - leva_freno_moderabile_disegnata) > 0.01)
      leva_freno_moderabile_disegnata = leva_freno_moderabile;
  }
  // Longer than every click of the fixture.
  static void finisce() { ascolta(FREQUENZA_MISCELATORE / 10); }
};

}  // namespace

// A change clicks once, with the file of the new position; the next frames, with the state
// unchanged, stay silent. Several switches of one group changed in a frame give the last one's
// click only.
TEST_F(AggiornamentoAle642, UnCambioSuonaUnaVoltaSola) {
  const struct caso {
    const char* nome;
    std::function<void()> prima, dopo;
    const buffer_suono* suona;
    const char* file;  // the file the buffer must hold; nullptr: as loaded
    const buffer_suono* muto;
  } casi[] = {
      {"breaker closes", [] {}, [] { ir_chiuso = 1; }, &buffer_chiudi_apri_2, nullptr, nullptr},
      {"breaker opens", [] { ir_chiuso = 1; }, [] { ir_chiuso = 0; }, &buffer_apri_a, nullptr, nullptr},
      {"closing armed", [] {}, [] { ir_chiusura_armata = 1; }, &buffer_chiudi_apri, nullptr, nullptr},
      {"pantograph 1 up", [] {}, [] { manovra_pantografo_1 = 1; }, &buffer_pantografo1_su, nullptr,
       &buffer_pantografo1_giu},
      {"reverser forward", [] {}, [] { senso_marcia = 1; }, &buffer_invertitore_marcia, nullptr, nullptr},
      {"reverser to 0", [] { senso_marcia = -1; }, [] { senso_marcia = 0; }, &buffer_invertitore_zero,
       nullptr, nullptr},
      {"compressor switch on", [] {}, [] { interruttore_compressori = 1; }, &buffer_interruttore_su, nullptr,
       nullptr},
      {"T1 on, compressors off", [] { interruttore_compressori = 1; },
       [] { interruttore_t1 = 1, interruttore_compressori = 0; }, &buffer_interruttore_giu, nullptr,
       &buffer_interruttore_su},
      {"straight-air braking", [] {}, [] { leva_freno_moderabile = 1; }, &buffer_comando_6, nullptr, nullptr},
      {"straight-air release", [] {}, [] { leva_freno_moderabile = 0.05; }, &buffer_comando_7, nullptr,
       nullptr},
      {"straight-air neutral", [] { leva_freno_moderabile = 1; }, [] { leva_freno_moderabile = 0.5; },
       &buffer_comando_5, nullptr, nullptr},
      // Into the braking band by less than the painter's hundredth: the drawn copy lags behind.
      {"straight-air by a hair", [] { leva_freno_moderabile = 0.895; }, [] { leva_freno_moderabile = 0.903; },
       &buffer_comando_6, nullptr, nullptr},
      {"KC in", [] {}, [] { commutatore_kc = 1; }, &buffer_bipolare, "commutatore_posizione_a", nullptr},
      {"motors back in", [] { selettore_esclusione_motori = 2; }, [] { selettore_esclusione_motori = 0; },
       &buffer_bipolare, "commutatore_posizione_b", nullptr},
      {"CE set, KC out", [] { commutatore_kc = 1; }, [] { commutatore_ce = 1, commutatore_kc = 0; },
       &buffer_bipolare, "commutatore_posizione_b", nullptr},
      {"electric brake cut out", [] {}, [] { interruttore_frenatura_elettrica = 1; }, &buffer_bipolare,
       "int_automatico_on", nullptr},
      {"first raising off", [] { interruttore_primo_alzamento = 1; },
       [] { interruttore_primo_alzamento = 0; }, &buffer_bipolare, "int_automatico_off", nullptr},
      {"control circuits on", [] {}, [] { interruttore_cc = 1; }, &buffer_bipolare, "int_automatico_on",
       nullptr},
  };
  for (const caso& c : casi) {
    riposo();
    finisce();
    c.prima();
    ale642_aggiorna_suoni();
    disegna_banco();
    finisce();
    ASSERT_FALSE(suona(*c.suona)) << c.nome;

    c.dopo();
    ale642_aggiorna_suoni();
    EXPECT_TRUE(suona(*c.suona)) << c.nome;
    if (c.file != nullptr) {
      EXPECT_EQ(campioni_di(*c.suona), lunghezza[c.file]) << c.nome;
    }
    if (c.muto != nullptr) {
      EXPECT_FALSE(suona(*c.muto)) << c.nome;
    }
    for (int quadro = 0; quadro < 3; ++quadro) {
      disegna_banco();
      finisce();
      ale642_aggiorna_suoni();
      EXPECT_FALSE(suona(*c.suona)) << c.nome << ", frame " << quadro;
    }
  }
}

// A swing of the straight-air handle from release to braking within one frame clicks the
// neutral detent, then 40 ms later the braking one; before the handle is first drawn nothing.
TEST_F(AggiornamentoAle642, LoScattoDelModerabileDaUnEstremoAllAltro) {
  leva_freno_moderabile = leva_freno_moderabile_disegnata = 0;
  ale642_aggiorna_suoni();
  finisce();
  leva_freno_moderabile = 1;
  ale642_aggiorna_suoni();
  EXPECT_TRUE(suona(buffer_comando_5));
  EXPECT_FALSE(suona(buffer_comando_6));
  disegna_banco();
  orologio_prova_avanza(30);
  ale642_aggiorna_suoni();
  EXPECT_FALSE(suona(buffer_comando_6));
  orologio_prova_avanza(15);
  ale642_aggiorna_suoni();
  EXPECT_TRUE(suona(buffer_comando_6));

  // A run starting braked: the handle's copy is −1 until the desk draws it.
  stato_ale642 = tipo_ale642{};
  leva_freno_moderabile_disegnata = -1;
  finisce();
  ale642_aggiorna_suoni();
  disegna_banco();
  orologio_prova_avanza(100);
  ale642_aggiorna_suoni();
  EXPECT_FALSE(suona(buffer_comando_5));
  EXPECT_FALSE(suona(buffer_comando_6));
}

// Once the desk has fallen to 0 it stays off until the converter's run-down has had its time
// (its longest run-down sound + 1 s), also when that time spans midnight.
TEST_F(AggiornamentoAle642, IlBancoAspettaLaFineDelConvertitoreAncheAMezzanotte) {
  const double attesa = durata_gs_fine + 1;
  for (const double ora : {36000.0, 86400 - attesa / 2}) {
    SCOPED_TRACE(ora);
    orologio_prova_imposta(3000000, ora);
    stato_ale642.stato_banco_suonato = 4;
    stato_banco = 0;
    ale642_aggiorna_suoni();  // the desk has just fallen
    orologio_prova_avanza(attesa * 0.75 * 1000);
    stato_banco = 4;
    ale642_aggiorna_suoni();
    EXPECT_EQ(stato_banco, 0);
    orologio_prova_avanza(attesa * 0.5 * 1000);
    stato_banco = 4;
    ale642_aggiorna_suoni();
    EXPECT_EQ(stato_banco, 4);
    stato_banco = 0;
    stato_ale642.stato_banco_suonato = 0;
    finisce();
  }
}

}  // namespace prova_ale642_suoni
