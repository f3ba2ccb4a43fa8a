// The TAF's models on the test line: adhesion and slip, battery, air supply, pantographs and
// section limits, brake valve target and overcharge, traction limits and ramps, power-on
// sequence, gradient force and stop evaluation, and its part of the saved run state.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "frame/form2.h"
#include "frame/orologio_simulato.h"
#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "platform/timer.h"
#include "scenario/stato_salvato_corsa.h"
#include "scenario/stato_scenario.h"
#include "supervision/stato_supervision.h"
#include "tests/support/linea_prova.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/taf/accensione_taf.h"
#include "vehicles/taf/aderenza_taf.h"
#include "vehicles/taf/avvio_taf.h"
#include "vehicles/taf/batteria_taf.h"
#include "vehicles/taf/compressori_taf.h"
#include "vehicles/taf/freno_taf.h"
#include "vehicles/taf/leve_taf.h"
#include "vehicles/taf/moto_taf.h"
#include "vehicles/taf/pantografi_taf.h"
#include "vehicles/taf/stato_salvato_taf.h"
#include "vehicles/taf/stato_taf.h"
#include "vehicles/taf/trazione_taf.h"

namespace vardomix::prova_taf_modelli {
namespace {

class Taf : public ::testing::Test {
 protected:
  void SetUp() override {
    carica_linea_prova();
    tipo_mezzo = "TAF";
    scenario.mezzi = "TAF (ALe 426 + Le 736 + Le 736 + ALe 506)";
    massa_treno = 240000;
    massa_frenata_treno = 288000;
    rapidita_frenatura = 2;
    quota_massa_frenata_ft = 0;
    volume_condotta = capacita_volume_b = 140;
    volume_condotta_principale = 650;
    lunghezza_treno = 104;
    stato_taf = tipo_taf{};
    passo_tempo = 0.1;
  }
  // The automatic brake alone (no straight air, cab signal, electric or hand brake), its valve
  // at `rubinetto`, its pipe, control volume and relay charged to `condotta`.
  static void solo_freno_automatico(double rubinetto, double condotta) {
    pressione_moderabile = 0;
    rs_frenatura = rs_sovravelocita = rs_scarica_iniziale = 0;
    frenatura_elettrica_attiva = 0;
    freno_a_mano = 0;
    leva_freno_moderabile = 0;
    comando_freno_moderabile = comando_freno_moderabile_ritardato = 0;
    pressione_rubinetto_freno = rubinetto;
    taf_aria_volume_a(-aria_condotta + (condotta + 1) * volume_condotta);
    taf_aria_volume_b(-aria_volume_b + (condotta + 1) * capacita_volume_b);
    pressione_barilotto = condotta;
    pressione_serbatoio_comando = 5;
  }
  void per(double secondi, void (*passo)()) {
    for (long i = 0, n = std::lround(secondi / passo_tempo); i < n; ++i) {
      passo();
      orologio_prova_avanza(passo_tempo * 1000);
      esegui_timer_scaduti();
    }
  }
};

// --- adhesion ------------------------------------------------------------------------------

TEST_F(Taf, AderenzaSabbiaESlittamento) {
  for (auto& s : segmenti_linea) s.aderenza = 100;
  riserva_sabbia = 100;
  sabbiere = 0;
  forza_trazione_unita_1 = forza_trazione_unita_2 = 0;
  forza_frenante_motrice = forza_frenante_motrice_2 = 0;
  tempi_slittamento.fill(0);
  taf_aderenza();
  EXPECT_DOUBLE_EQ(limite_aderenza, 112000);
  // The button held: the higher limit from the second second of sanding, on the wall clock.
  sabbiere = 1;
  taf_aderenza();
  EXPECT_DOUBLE_EQ(limite_aderenza, 112000);
  orologio_prova_avanza(1100);
  taf_aderenza();
  EXPECT_DOUBLE_EQ(limite_aderenza, 140000);
  riserva_sabbia = 0;
  taf_aderenza();
  EXPECT_DOUBLE_EQ(limite_aderenza, 112000);
  sabbiere = 0;

  // One slip of unit 1: 6 s of slip timer, 0.5 driving errors per second.
  errori_conduzione = 0;
  forza_trazione_unita_1 = 120000;
  taf_aderenza();
  forza_trazione_unita_1 = 0;
  EXPECT_EQ(assi_slittanti[0], 1);
  for (int i = 0; i < 80; ++i) taf_aderenza();
  EXPECT_NEAR(errori_conduzione, 3, 0.06);
  EXPECT_EQ(assi_slittanti[0], 0);
  // A cell of no adhesion: every effort slips, nothing is divided by the zero limit.
  limite_aderenza = 0;
  forza_trazione_unita_2 = 1;
  EXPECT_EQ(taf_accumulo_slittamento_2(), 1);
  forza_trazione_unita_2 = 0;
  EXPECT_EQ(taf_accumulo_slittamento_2(), 0);
  EXPECT_TRUE(std::isfinite(tempo_slittamento_2));
}

// --- battery and air -------------------------------------------------------------------------

TEST_F(Taf, BatteriaARiposoECompressori) {
  stato_banco = 0;
  batterie_inserite = 1;
  carica_batterie = 100;
  capacita_batterie = 100;
  interruttore_cc = 0;
  interruttore_fari_bassi = interruttore_fari_alti = 0;
  rs_attiva = 0;
  tensione_batterie = 24;
  soglia_tensione_batterie = 16;
  chiave_banco = 0;
  taf_batteria_servizi();
  EXPECT_DOUBLE_EQ(stato_taf.carico_batterie, 10);
  EXPECT_NEAR(stato_taf.tensione_sorgente_batterie, 24.74, 0.01);
  per(1, &taf_batteria_servizi);
  EXPECT_NEAR(tensione_batterie, 24.74, 0.01);
  // A capacity of 0 counts as 1: the charge stays a number.
  capacita_batterie = 0;
  per(1, &taf_batteria_servizi);
  EXPECT_TRUE(std::isfinite(carica_batterie));
  EXPECT_LT(carica_batterie, 100);

  // Desk ready at 7.9 bar: compressor 1 cuts in; above 9 bar it stops. The main-reservoir
  // pipe never goes above 7 bar.
  volume_serbatoi_principali = 1000;
  aria_serbatoi_principali = 8.9 * 1000;
  pressione_serbatoi_principali = 7.9;
  portata_compressore = 55;
  aria_condotta_principale = 650;
  pressione_condotta_principale = 0;
  stato_banco = 4;
  carica_con_due_compressori = 0;
  interruttore_cd = 0;
  consumo_condotta_principale = 0;
  compressore_in_moto = compressore_2_in_moto = 0;
  taf_compressore();
  EXPECT_EQ(compressore_in_moto, 1);
  EXPECT_EQ(compressore_2_in_moto, 0);
  double massimo_condotta = 0;
  for (int i = 0; i < 20000 && compressore_in_moto == 1; ++i) {
    taf_compressore();
    massimo_condotta = std::max(massimo_condotta, pressione_condotta_principale);
  }
  EXPECT_EQ(compressore_in_moto, 0);
  EXPECT_GT(pressione_serbatoi_principali, 9);
  EXPECT_LE(massimo_condotta, 7.0);
  EXPECT_GT(massimo_condotta, 6.9);
}

// --- line, pantographs, section limits ---------------------------------------------------------

TEST_F(Taf, PantografiELimitiDiCorrente) {
  circuiti_comando_alimentati = circuiti_comando_alimentati_precedente = 1;
  sequenza_accensione = 0;
  interruttore_t1 = 1;
  interruttore_t1_disegnato = 0;
  interruttore_t2 = interruttore_t2_disegnato = 0;
  pantografo_1_alzato = pantografo_2_alzato = 0;
  Form2.Timer_pantografo1s.Enabled(false);
  Form2.Timer_pantografo1g.Enabled(false);
  taf_pantografi_linea(0);
  // At exactly 4 bar the raise is reported but no timer starts.
  pressione_primo_alzamento = 4.0;
  auto passo = [] {
    taf_pantografi_linea(1);
    interruttore_t1_disegnato = interruttore_t1;
  };
  passo();
  EXPECT_EQ(manovra_pantografo_1, 1);
  EXPECT_FALSE(Form2.Timer_pantografo1s.Enabled());
  for (int i = 0; i < 60; ++i) {
    passo();
    orologio_prova_avanza(100);
    esegui_timer_scaduti();
  }
  EXPECT_EQ(pantografo_1_alzato, 0);
  // Past 4 bar it rises 4 s later.
  pressione_primo_alzamento = 4.01;
  passo();
  EXPECT_TRUE(Form2.Timer_pantografo1s.Enabled());
  for (int i = 0; i < 39; ++i) {
    orologio_prova_avanza(100);
    esegui_timer_scaduti();
  }
  EXPECT_EQ(pantografo_1_alzato, 0);
  orologio_prova_avanza(150);
  esegui_timer_scaduti();
  EXPECT_EQ(pantografo_1_alzato, 1);
  passo();
  EXPECT_GT(tensione_linea, 2000);
  EXPECT_EQ(tensione_linea_2, 0);  // pantograph 2 is down
  // Below 1.5 bar both drop at once.
  pantografo_2_alzato = 1;
  pressione_primo_alzamento = 1.49;
  passo();
  EXPECT_EQ(pantografo_1_alzato, 0);
  EXPECT_EQ(pantografo_2_alzato, 0);

  struct caso {
    double classe, corrente;
    bool apre;
  };
  for (const caso c : {caso{5, 281, true}, caso{5, 280, false}, caso{0, 401, true}, caso{3, 1000, false},
                       caso{4, 501, true}, caso{2, 5000, false}}) {
    SCOPED_TRACE(c.classe);
    ir_chiuso = 1;
    durata_sequenza_accensione = 0;
    taf_limite_corrente(c.classe, c.corrente);
    EXPECT_EQ(ir_chiuso, c.apre ? 0 : 1);
    EXPECT_DOUBLE_EQ(durata_sequenza_accensione, c.apre ? 10 : 0);
  }
}

// A power-cut object with negative durations gives no cut and no NaN; the reset clears the
// arc state of both pantographs.
TEST_F(Taf, InterruzioneConDurateNegativeEAzzeramento) {
  const int32_t s = CLng(posizione_treno / 50);
  aggiungi_oggetto(s, 31, -20, -30);
  interruzione_linea_armata = 0;
  tempo_interruzione_linea = 0;
  pantografo_1_alzato = 1;
  pressione_primo_alzamento = 5;
  taf_pantografi_linea(1);
  EXPECT_EQ(interruzione_linea_armata, 1);
  EXPECT_DOUBLE_EQ(tempo_interruzione_linea, 0);
  stato_taf.arco_sezione_pantografo_2 = 1;
  stato_taf.tempo_arco_pantografo_2 = 3;
  taf_pantografi_linea(0);
  EXPECT_EQ(stato_taf.arco_sezione_pantografo_2, 0);
  EXPECT_DOUBLE_EQ(stato_taf.tempo_arco_pantografo_2, 0);
  // Beyond the object table the train reads level track, full adhesion and no objects.
  posizione_treno = posizione_treno_intera = 1e6;
  taf_pantografi_linea(1);
  taf_aderenza();
  EXPECT_DOUBLE_EQ(limite_aderenza, 112000);
}

// --- brake ----------------------------------------------------------------------------------

TEST_F(Taf, ValvolaObiettivoESovraccarica) {
  // The scenario's running position 5.0 bar puts the valve at 5.1.
  scenario.condizioni_iniziali.pressione_condotta = 5.0;
  scenario.condizioni_iniziali.pressione_cilindri = 5.0;
  scenario.condizioni_iniziali.pressione_serbatoi_principali = 8;
  taf_inizializza();
  EXPECT_DOUBLE_EQ(pressione_rubinetto_freno, 5.1);

  pressione_serbatoi_principali = 8;
  aria_serbatoi_principali = 9 * volume_serbatoi_principali;
  pressione_moderabile = 0;
  rs_frenatura = rs_sovravelocita = rs_scarica_iniziale = 0;
  pressione_rubinetto_freno = 4.0;
  taf_freno_pneumatico();
  EXPECT_NEAR(pressione_cilindri_richiesta, 4.13, 1e-9);
  pressione_rubinetto_freno = 3.5;
  taf_freno_pneumatico();
  EXPECT_NEAR(pressione_cilindri_richiesta, 3.5, 1e-9);

  // 5.25 bar with a charged pipe: 0.4 bar of memory and a 5.4 bar target; back at 5.0 the
  // memory is gone after 180 s.
  pressione_barilotto = pressione_condotta = 5.0;
  aria_condotta = 6 * volume_condotta;
  pressione_rubinetto_freno = 5.25;
  taf_freno_pneumatico();
  EXPECT_DOUBLE_EQ(pressione_moderabile, 0.4);
  EXPECT_NEAR(pressione_cilindri_richiesta, 5.4, 1e-9);
  pressione_rubinetto_freno = 5.0;
  passo_tempo = 0.5;
  for (int i = 0; i < 358; ++i) taf_sovraccarica_condotta();
  EXPECT_GT(pressione_moderabile, 0);
  taf_sovraccarica_condotta();
  taf_sovraccarica_condotta();
  EXPECT_DOUBLE_EQ(pressione_moderabile, 0);
}

// The straight-air brake applies at every frame length the menu offers, 1000 frames a second
// included, for the full handle and for one just past its dead band: the level follows the
// handle at 0.14 a second (no faster than what is left), the motor bogies' gauge at 5 bar for
// the full level; back at release it comes down to exactly 0.
TEST_F(Taf, IlModerabileFrenaAdOgniPassoDiTempo) {
  for (const double dt : {0.001, 0.014, 0.05}) {
    for (const double leva : {1.0, 0.12}) {
      SCOPED_TRACE(testing::Message() << dt << " s, handle " << leva);
      pressione_rubinetto_freno = 5.1;
      pressione_moderabile = 0;
      rs_frenatura = rs_sovravelocita = rs_scarica_iniziale = 0;
      comando_freno_moderabile = comando_freno_moderabile_ritardato = 0;
      stato_taf.pressione_moderabile_portanti = 0;
      passo_tempo = dt;
      leva_freno_moderabile = leva;
      const double obiettivo = (leva - 0.08) / 0.92;
      const long n = std::lround(2 / dt);
      for (long i = 0; i < n; ++i) {
        aria_serbatoi_principali = 9 * volume_serbatoi_principali;
        pressione_serbatoi_principali = 8;
        taf_freno_pneumatico();
      }
      // Full handle: 0.14 a second all the way; just past the dead band the rate is the
      // distance left, so the level closes on its target by dt of it each frame.
      const double livello = leva == 1.0 ? 0.14 * dt * n : obiettivo * (1 - std::pow(1 - dt, n));
      EXPECT_NEAR(comando_freno_moderabile, livello, 1e-9);
      EXPECT_GT(comando_freno_moderabile, leva == 1.0 ? 0.27 : 0.8 * obiettivo);
      EXPECT_NEAR(pressione_manometro_cilindri, livello * 5, 1e-8);
      EXPECT_GT(lavoro_frenatura, leva == 1.0 ? 5000 : 500);
      leva_freno_moderabile = 0;
      for (long i = 0, m = std::lround(20 / dt); i < m; ++i) {
        aria_serbatoi_principali = 9 * volume_serbatoi_principali;
        pressione_serbatoi_principali = 8;
        taf_freno_pneumatico();
      }
      EXPECT_EQ(comando_freno_moderabile, 0);
      EXPECT_EQ(pressione_manometro_cilindri, 0);
      EXPECT_EQ(lavoro_frenatura, 0);
    }
  }
}

// A light automatic application moves both cylinder gauges from its first frame at every frame
// length the menu offers, 1000 frames a second included: the valve at 4.4 bar aims the
// equalising reservoir, the pipe and volume b at 4.71 bar, a drop of 0.29 bar under the control
// reservoir's 5, so 0.725 bar on the motor bogies and 0.60 bar on the trailers, each followed at
// 0.6 a second. The motor bogies' automatic force counts for the wheel-slide tests; once
// released both gauges end at exactly 0.
TEST_F(Taf, IManometriSeguonoUnaFrenaturaLeggera) {
  for (const double dt : {0.001, 0.014, 0.05}) {
    SCOPED_TRACE(testing::Message() << dt << " s");
    passo_tempo = dt;
    pressione_moderabile = 0;
    rs_frenatura = rs_sovravelocita = rs_scarica_iniziale = 0;
    frenatura_elettrica_attiva = 0;
    unita_motrice_1_attiva = unita_motrice_2_attiva = 1;
    freno_a_mano = 0;
    leva_freno_moderabile = 0;
    comando_freno_moderabile = comando_freno_moderabile_ritardato = 0;
    stato_taf.pressione_moderabile_portanti = 0;
    pressione_cilindri_treno = pressione_cilindri_treno_2 = 0;
    pressione_rubinetto_freno = 4.4;
    taf_aria_volume_a(-aria_condotta + (4.71 + 1) * volume_condotta);
    taf_aria_volume_b(-aria_volume_b + (4.71 + 1) * capacita_volume_b);
    pressione_barilotto = 4.71;
    pressione_serbatoio_comando = 5;
    auto passo = [] {
      aria_serbatoi_principali = 9 * volume_serbatoi_principali;
      pressione_serbatoi_principali = 8;
      aria_condotta_principale = 9 * volume_condotta_principale;
      pressione_condotta_principale = 8;
      taf_freno_pneumatico();
    };
    const long n = std::lround(2 / dt);
    long fermo_1 = 0, fermo_2 = 0;
    for (long i = 0; i < n; ++i) {
      passo();
      fermo_1 += pressione_manometro_cilindri == 0;
      fermo_2 += pressione_manometro_cilindri_2 == 0;
    }
    EXPECT_EQ(fermo_1, 0) << "frames with the motor bogies unbraked";
    EXPECT_EQ(fermo_2, 0) << "frames with the trailers unbraked";
    const double ritardo = 1 - std::pow(1 - 0.6 * dt, static_cast<double>(n));  // about 1 − e^(−1.2)
    EXPECT_NEAR(pressione_manometro_cilindri, 0.725 * ritardo, 0.01);
    EXPECT_NEAR(pressione_manometro_cilindri_2, 0.29 * 2.9 / 1.4 * ritardo, 0.01);
    EXPECT_NEAR(stato_taf.forza_automatico_motori, pressione_cilindri_treno * 18358.2 / 3.5, 1e-6);
    EXPECT_GT(forza_frenante_motrice, 2000);
    pressione_rubinetto_freno = 5.1;
    for (long i = 0, m = std::lround(40 / dt); i < m; ++i) passo();
    EXPECT_EQ(pressione_manometro_cilindri, 0);
    EXPECT_EQ(pressione_manometro_cilindri_2, 0);
    EXPECT_EQ(forza_frenante_motrice, 0);
  }
}

// A long frame (a hitch of the machine, 3 s here) during a full application: the brake force
// reaches its target, 1.4 × 0.7285 × 0.87 × 288 t = 255.5 kN, and goes no further (the lag had
// carried it to six times that), so a stop within that frame is scored at its real jolt.
TEST_F(Taf, UnFotogrammaLungoNonPortaLaForzaOltreIlSuoObiettivo) {
  solo_freno_automatico(3.5, 3.5);
  forza_frenante = 0;
  const double F = 1.4 * 0.7285 * 0.87 * 288000;
  for (const double dt : {3.0, 3.0, 0.014}) {
    aria_serbatoi_principali = 9 * volume_serbatoi_principali;
    pressione_serbatoi_principali = 8;
    aria_condotta_principale = 9 * volume_condotta_principale;
    pressione_condotta_principale = 8;
    passo_tempo = dt;
    taf_freno_pneumatico();
    EXPECT_NEAR(forza_frenante, F, 1) << dt;
  }
}

// A stall of the machine (one frame of 14 s) while the valve stands in emergency, or while it
// recharges an empty pipe, leaves the air where 1,000 frames of 14 ms leave it: no volume
// below the open air, the main-reservoir pipe not above its 7 bar, the reservoirs not emptied
// into it. Then 60 s in running recharge the train alike (it had stayed braked for minutes,
// its pipe air negative and its reservoirs at 0).
TEST_F(Taf, UnoStalloLasciaLAriaDoveLaLascianoIPassiBrevi) {
  struct caso {
    const char* nome;
    double rubinetto, condotta;
  };
  for (const caso c : {caso{"emergency", 0.0, 5.0}, caso{"recharging", 5.0, 0.0}}) {
    SCOPED_TRACE(c.nome);
    struct aria {
      double serbatoi, principale, condotta, volume_b, cilindri;
    };
    const auto leggi = [] {
      return aria{pressione_serbatoi_principali, pressione_condotta_principale, pressione_condotta,
                  pressione_volume_b, pressione_manometro_cilindri};
    };
    const auto parti = [&c] {
      volume_serbatoi_principali = 1000;
      aria_serbatoi_principali = 9.3 * 1000;
      pressione_serbatoi_principali = 8.3;
      aria_condotta_principale = 8 * volume_condotta_principale;
      pressione_condotta_principale = 7;
      portata_compressore = 55;
      stato_banco = 4;
      interruttore_cd = carica_con_due_compressori = 0;
      compressore_in_moto = compressore_2_in_moto = 0;
      valvola_sicurezza_aperta = 0;
      consumo_condotta_principale = 1e-4;
      pressione_cilindri_treno = pressione_cilindri_treno_2 = 0;
      solo_freno_automatico(c.rubinetto, c.condotta);
    };
    const auto passi = [](double dt, long n) {
      passo_tempo = dt;
      for (long i = 0; i < n; ++i) {
        taf_compressore();
        taf_freno_pneumatico();
      }
    };
    aria dopo[2], ripreso[2];
    for (int lungo = 0; lungo < 2; ++lungo) {
      parti();
      if (lungo == 1) passi(14, 1);
      else passi(0.014, 1000);
      dopo[lungo] = leggi();
      EXPECT_GE(aria_condotta, volume_condotta);
      EXPECT_GE(aria_volume_b, capacita_volume_b);
      EXPECT_LE(pressione_condotta_principale, 7.0 + 1e-9);
      pressione_rubinetto_freno = 5.0;
      passi(0.014, std::lround(60 / 0.014));
      ripreso[lungo] = leggi();
    }
    EXPECT_NEAR(dopo[1].serbatoi, dopo[0].serbatoi, 0.5);
    // The cylinders' fill is drawn from the main-reservoir pipe after the frame's feed, so the
    // long frame leaves it that one fill lower; it had emptied it.
    EXPECT_GT(dopo[1].principale, 5.5);
    EXPECT_NEAR(dopo[1].condotta, dopo[0].condotta, 0.5);
    EXPECT_NEAR(dopo[1].volume_b, dopo[0].volume_b, 0.5);
    EXPECT_NEAR(ripreso[1].condotta, ripreso[0].condotta, 0.1);
    EXPECT_NEAR(ripreso[1].volume_b, ripreso[0].volume_b, 0.1);
    EXPECT_NEAR(ripreso[1].cilindri, ripreso[0].cilindri, 0.1);
    EXPECT_GT(ripreso[0].condotta, 4.5);
  }
}

// --- traction and power-on ----------------------------------------------------------------------

TEST_F(Taf, LimiteDiCorrenteERampaDelloSforzo) {
  // At 160 km/h forward the 1500 A set current is held to 855 A: at 3000 V each unit gets
  // 855 × 0.405 × 3000 / (44.44 + 0.5) N.
  velocita_treno = 160 / 3.6;
  corrente_impostata = 1500;
  senso_marcia = 1;
  ir_chiuso = circuiti_comando_alimentati = 1;
  stato_banco = 4;
  pressione_serbatoi_principali = 9;
  pressione_condotta = 5;
  pressione_rubinetto_freno = 5.1;
  tensione_linea = tensione_linea_2 = 3000;
  unita_motrice_1_attiva = unita_motrice_2_attiva = 1;
  assi_slittanti.fill(0);
  tempi_slittamento.fill(0);
  blocco_trazione_leve = trazione_esclusa = trazione_esclusa_freno = 0;
  blocco_trazione_condotta = 0;
  sequenza_accensione = 0;
  leva_coppia_automatica = 0;
  leva_coppia_manuale = 1;
  leva_in_comando = 0;
  forza_trazione_totale = forza_trazione_unita_1 = forza_trazione_unita_2 = 0;
  scenario.condizioni_iniziali.parametri[16] = 0;
  for (int i = 0; i < 300; ++i) {
    taf_trazione();
    velocita_treno = 160 / 3.6;
  }
  const double atteso = 855 * 0.405 * 3000 / (160 / 3.6 + 0.5);
  EXPECT_NEAR(forza_trazione_unita_1, atteso, 0.01 * atteso);
  EXPECT_NEAR(forza_trazione_unita_2, atteso, 0.01 * atteso);

  // From rest, the effort starts 1.5 s after the target first passes 4000 N; a target below
  // 7500 N gives none at all.
  stato_taf = tipo_taf{};
  double e = 0;
  int attesa = 0;
  for (; attesa < 40 && e == 0; ++attesa) e = taf_rampa_sforzo(e, 20000, 22000, 0);
  EXPECT_EQ(attesa, 16);
  stato_taf = tipo_taf{};
  e = 0;
  for (int i = 0; i < 50; ++i) e = taf_rampa_sforzo(e, 7000, 22000, 1);
  EXPECT_DOUBLE_EQ(e, 0);
}

// Rolling back with the reverser forward: above 1 m/s backwards the traction is cut, and stays
// cut at a slower roll, until the automatic lever has been back at rest; at a set speed of 0 the
// regulation asks for braking, which the electric brake does not give against the reverser, so
// the units neither pull nor brake.
TEST_F(Taf, IndietroConlInvertitoreAvantiNienteSpinge) {
  auto prepara = [] {
    corrente_impostata = 1500;
    senso_marcia = 1;
    ir_chiuso = circuiti_comando_alimentati = 1;
    stato_banco = 4;
    pressione_serbatoi_principali = 9;
    pressione_condotta = pressione_serbatoio_comando = 5;
    pressione_rubinetto_freno = 5.1;
    tensione_linea = tensione_linea_2 = 3600;
    linea_ricettiva = 1;
    unita_motrice_1_attiva = unita_motrice_2_attiva = 1;
    assi_slittanti.fill(0);
    tempi_slittamento.fill(0);
    blocco_trazione_leve = trazione_esclusa = trazione_esclusa_freno = 0;
    blocco_trazione_condotta = 0;
    sequenza_accensione = 0;
    frenatura_elettrica_attiva = 0;
    leva_coppia_manuale = 0;
    leva_coppia_automatica = 0.5;
    leva_in_comando = 0;
    accelerazione_treno = 0;
    forza_trazione_totale = forza_trazione_unita_1 = forza_trazione_unita_2 = 0;
    auto& p = scenario.condizioni_iniziali.parametri;
    p[16] = 0;
    p[18] = 35;
    p[19] = 36;
    p[23] = 10;
    stato_taf = tipo_taf{};
    passo_tempo = 1.0 / 70;
  };
  auto per = [](double secondi, double v) {
    for (long i = 0, n = std::lround(secondi * 70); i < n; ++i) {
      velocita_treno = v;
      taf_trazione();
    }
  };

  // Set speed 55: a slow roll back still pulls forwards; past 1 m/s backwards the traction is
  // cut and stays cut when the roll slows again, until the lever has been at rest.
  prepara();
  velocita_impostata = 55;
  per(5, -0.5);
  EXPECT_GT(forza_trazione, 50000);
  per(1, -1.2);
  EXPECT_EQ(trazione_esclusa, 1);
  per(5, -0.5);
  EXPECT_EQ(trazione_esclusa, 1);
  EXPECT_EQ(forza_trazione, 0);
  leva_coppia_automatica = 0;
  per(1, -0.5);
  EXPECT_EQ(trazione_esclusa, 0);
  leva_coppia_automatica = 0.5;
  per(5, -0.5);
  EXPECT_GT(forza_trazione, 50000);

  // Set speed 0, rolling back at 20 km/h: braking asked for, no effort either way.
  prepara();
  velocita_impostata = 0;
  per(5, -20 / 3.6);
  EXPECT_LT(forza_trazione_totale, 0);
  EXPECT_EQ(frenatura_elettrica_attiva, 0);
  EXPECT_EQ(forza_trazione, 0);
}

TEST_F(Taf, SequenzaDiAccensione) {
  struct caso {
    int32_t chiave, t1;
    double durata;
  };
  for (const caso c : {caso{1, 1, 87}, caso{1, 0, 57}, caso{0, 0, 13}}) {
    SCOPED_TRACE(c.durata);
    batterie_inserite = 0;
    interruttore_bipolare = 1;
    chiave_banco = chiave_banco_disegnata = c.chiave;
    interruttore_t1 = c.t1;
    interruttore_t2 = 0;
    sequenza_accensione = 0;
    durata_sequenza_accensione = attesa_sequenza_accensione = 0;
    interruttore_accensione = 0;
    taf_accensione_interruttore();
    // A press of 0.8 s does nothing; held past 0.9 s it powers up.
    interruttore_accensione = 1;
    orologio_prova_avanza(800);
    taf_accensione_interruttore();
    EXPECT_EQ(batterie_inserite, 0);
    orologio_prova_avanza(200);
    taf_accensione_interruttore();
    EXPECT_EQ(batterie_inserite, 1);
    EXPECT_EQ(sequenza_accensione, 1);
    // The countdown has run once in the same step.
    EXPECT_NEAR(durata_sequenza_accensione, c.durata - passo_tempo, 1e-9);
    EXPECT_DOUBLE_EQ(corrente_impostata, 600);
    interruttore_accensione = 0;
    taf_accensione_interruttore();
  }
}

// The brake valve handle released just above the running position with the small return
// comes back to 5.1 bar in a few hundredths of a second; above the band it stays.
TEST_F(Taf, ManigliaDelFrenoTornaInMarcia) {
  banco_presente = 0;
  regime_freno = 0.2;
  velocita_leva_freno_continuo = 0;
  passo_tempo = 0.01;
  pressione_rubinetto_freno = 5.15;
  for (int i = 0; i < 7; ++i) taf_leve();
  EXPECT_DOUBLE_EQ(pressione_rubinetto_freno, 5.1);
  pressione_rubinetto_freno = 5.25;
  for (int i = 0; i < 100; ++i) taf_leve();
  EXPECT_DOUBLE_EQ(pressione_rubinetto_freno, 5.25);
  regime_freno = 0;
}

// A push button held across midnight counts the time it was really held.
TEST_F(Taf, PulsanteTenutoAttraversoLaMezzanotte) {
  orologio_prova_imposta(5000, 86399.5);
  batterie_inserite = 0;
  interruttore_bipolare = 1;
  chiave_banco = chiave_banco_disegnata = 0;
  interruttore_accensione = 0;
  taf_accensione_interruttore();
  interruttore_accensione = 1;
  orologio_prova_avanza(600);  // 00:00:00.1, held 0.6 s
  taf_accensione_interruttore();
  EXPECT_EQ(batterie_inserite, 0);
  orologio_prova_avanza(400);
  taf_accensione_interruttore();
  EXPECT_EQ(batterie_inserite, 1);
  interruttore_accensione = 0;
}

// --- motion and stop evaluation -----------------------------------------------------------------

TEST_F(Taf, PendenzaEValutazioneDellaFermata) {
  for (auto& s : segmenti_linea) s.pendenza = 90;
  massa_treno = 200000;
  velocita_treno = 0;
  forza_trazione = 0;
  senso_marcia = 0;
  forza_aggancio = 0;
  aggancio_contatto = 0;
  taf_moto();
  EXPECT_NEAR(forza_pendenza, 19620, 1e-6);

  // A stop at 60 kN on 100 t, no block-braked share: 0.51 m/s², 11 points.
  massa_treno = 100000;
  forza_frenante = 60000;
  quota_massa_frenata_ft = 0;
  lavoro_frenatura = 0;
  stato_taglio = 0;
  servizio_viaggiatori = 2;
  penalita_servizio = 0;
  penalita_arresto_brusco = 0;
  taf_valuta_fermata();
  EXPECT_NEAR(penalita_arresto_brusco, 11, 1e-9);
  EXPECT_NEAR(penalita_servizio, 11, 1e-9);
  // Once uncoupled the stop is not evaluated.
  stato_taglio = 3;
  taf_valuta_fermata();
  EXPECT_NEAR(penalita_servizio, 11, 1e-9);
}

// Every brake opposes the motion, whichever way the reverser stands and the train rolls: the
// units' electric-braking effort (40 kN, as it ramps down after the electric brake has gone
// off) slows a unit rolling against its reverser as much as one rolling with it, and holds a
// standing one rather than starting it; the air brake does the same. Traction still pulls the
// reverser's way. Level track, 240 t, the running resistance 1200 N + 120 N per m/s.
TEST_F(Taf, OgniFrenoSiOpponeAlMoto) {
  for (auto& c : segmenti_linea) c.pendenza = 100;
  struct caso {
    const char* nome;
    int32_t senso;
    double velocita, sforzo, aria, accelerazione;  // m/s, N (relative to the reverser), N, m/s²
  };
  const double m = 240000, r2 = 1200 + 2 * 120;
  const caso casi[] = {
      {"electric brake, rolling back against the reverser", 1, -2, -40000, 0, (40000 + r2) / m},
      {"electric brake, rolling forward against the reverser", -1, 2, -40000, 0, -(40000 + r2) / m},
      {"electric brake, running forward", 1, 2, -40000, 0, -(40000 + r2) / m},
      {"electric brake, running back in reverse", -1, -2, -40000, 0, (40000 + r2) / m},
      {"electric brake, standing", 1, 0, -40000, 0, 0},
      {"air brake, rolling back against the reverser", 1, -2, 0, 30000, (30000 + r2) / m},
      {"traction, rolling back against the reverser", 1, -2, 40000, 0, (40000 + r2) / m},
      {"traction in reverse, rolling forward", -1, 2, 40000, 0, -(40000 + r2) / m},
  };
  for (const caso& c : casi) {
    SCOPED_TRACE(c.nome);
    massa_treno = m;
    senso_marcia = c.senso;
    velocita_treno = c.velocita;
    forza_trazione = c.sforzo;
    forza_trazione_unita_1 = forza_trazione_unita_2 = c.sforzo / 2;
    forza_aggancio = 0;
    aggancio_contatto = 0;
    // No air brake but what the case gives: the pipe at its control reservoir's pressure, the
    // reservoirs charged, no spring or straight-air brake.
    pressione_rubinetto_freno = 5.1;
    rs_frenatura = rs_sovravelocita = rs_scarica_iniziale = 0;
    pressione_condotta = pressione_serbatoio_comando = pressione_volume_b = pressione_barilotto = 5;
    aria_serbatoi_principali = 9 * volume_serbatoi_principali;
    pressione_serbatoi_principali = 8;
    aria_condotta_principale = 9 * volume_condotta_principale;
    pressione_condotta_principale = 8;
    freno_a_mano = 0;
    leva_freno_moderabile = 0;
    comando_freno_moderabile = 0;
    stato_taf.pressione_moderabile_portanti = 0;
    passo_tempo = 0.001;  // the brake force's lag moves it by a few newtons at most
    forza_frenante = c.aria;
    taf_moto();
    EXPECT_NEAR(accelerazione_treno, c.accelerazione, 0.02 * std::abs(c.accelerazione) + 1e-9);
    if (c.velocita == 0) { EXPECT_EQ(velocita_treno, 0); }
  }
}

// Why a light touch of the brake valve does not hold the unit on the 11 per thousand climb:
// above 4.6 bar the valve still aims the pipe at 5 bar, so E held 0.3 s or 0.5 s from running
// (4.86 and 4.70 bar) applies nothing and the released unit rolls back, while 4.4 bar (a drop
// of 0.29 bar, some 53 kN against the grade's 26 kN) holds it.
TEST_F(Taf, SullaSalitaSoloUnaVeraFrenataTiene) {
  for (auto& c : segmenti_linea) c.pendenza = 111;  // rising 11 per thousand forwards
  struct caso {
    double valvola;
    bool tiene;
  };
  for (const caso c : {caso{4.86, false}, caso{4.70, false}, caso{4.40, true}}) {
    SCOPED_TRACE(c.valvola);
    massa_treno = 240000;
    senso_marcia = 1;
    velocita_treno = 0;
    forza_trazione = forza_trazione_unita_1 = forza_trazione_unita_2 = 0;
    forza_aggancio = 0;
    aggancio_contatto = 0;
    rs_frenatura = rs_sovravelocita = rs_scarica_iniziale = 0;
    pressione_moderabile = 0;
    frenatura_elettrica_attiva = 0;
    freno_a_mano = 0;
    leva_freno_moderabile = 0;
    comando_freno_moderabile = 0;
    stato_taf.pressione_moderabile_portanti = 0;
    pressione_cilindri_treno = pressione_cilindri_treno_2 = 0;
    // Released and charged: pipe, volume b and equalising reservoir at 5 bar, no brake force.
    taf_aria_volume_a(-aria_condotta + 6 * volume_condotta);
    taf_aria_volume_b(-aria_volume_b + 6 * capacita_volume_b);
    pressione_barilotto = 5;
    pressione_serbatoio_comando = 5;
    forza_frenante = 0;
    pressione_rubinetto_freno = c.valvola;
    passo_tempo = 1.0 / 70;
    for (int i = 0; i < 70 * 20; ++i) {
      aria_serbatoi_principali = 9 * volume_serbatoi_principali;
      pressione_serbatoi_principali = 8;
      aria_condotta_principale = 9 * volume_condotta_principale;
      pressione_condotta_principale = 8;
      taf_moto();
    }
    if (c.tiene) {
      EXPECT_EQ(velocita_treno, 0);
      EXPECT_GT(forza_frenante, 40000);
    } else {
      EXPECT_LT(velocita_treno, -1);
      EXPECT_EQ(forza_frenante, 0);
    }
  }
}

// --- the saved run state ------------------------------------------------------------------------

TEST_F(Taf, StatoSalvatoRestituisceOgniCampoCollegato) {
  taf_collega_stato_corsa();
  double* reali[] = {&tensione_linea_2, &stato_taf.corrente_linea_filtrata, &stato_taf.resistenza_linea,
                     &stato_taf.posizione_pantografi_esaminata, &stato_taf.tempo_arco_pantografo_1,
                     &durata_sequenza_accensione, &attesa_sequenza_accensione, &tempo_da_accensione,
                     &tempo_accensione_monitor, &tempo_compressore_primo_alzamento, &tempo_guasto_unita,
                     &leva_coppia_automatica, &leva_velocita, &pressione_serbatoio_comando,
                     &comando_freno_moderabile, &aria_cilindri, &stato_taf.pressione_moderabile_portanti,
                     &stato_taf.forza_frenante_filtrata, &stato_taf.freno_a_molla, &forza_frenante_motrice,
                     &forza_frenante_motrice_2, &tempo_slittamento_1, &tempo_slittamento_2};
  int32_t* interi[] = {&sequenza_accensione, &carica_con_due_compressori, &sospensioni_alimentate,
                       &unita_motrice_1_attiva, &unita_motrice_2_guasta, &leva_in_comando, &freno_elettrico_escluso,
                       &blocco_trazione_leve, &trazione_esclusa_freno, &pantografi_chiusura_ir,
                       &spia_carrello_frenato, &stato_taf.classe_catenaria};
  double v = 1.25;
  for (double* r : reali) *r = (v += 1);
  int32_t k = 3;
  for (int32_t* i : interi) *i = (k += 1);
  const std::vector<uint8_t> dati = componi_stato_corsa();
  for (double* r : reali) *r = 0;
  for (int32_t* i : interi) *i = 0;
  ASSERT_TRUE(applica_stato_corsa(dati));
  v = 1.25;
  for (double* r : reali) EXPECT_DOUBLE_EQ(*r, v += 1);
  k = 3;
  for (int32_t* i : interi) EXPECT_EQ(*i, k += 1);
}

}  // namespace
}  // namespace vardomix::prova_taf_modelli
