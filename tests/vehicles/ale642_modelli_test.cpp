// The ALe 642's models one at a time: the air brake in the running position, the set current
// of the master controller, the free handles settling, adhesion and the slip episodes, the stop
// evaluation, the stabling task, and the guards against a zero or negative divisor.
#include <gtest/gtest.h>

#include <cmath>

#include "scenario/stato_scenario.h"
#include "tests/vehicles/ale642_prova.h"
#include "tests/vehicles/stallo_aria.h"
#include "vehicles/ale642/freno_ale642.h"
#include "vehicles/ale642/servizi_ale642.h"
#include "vehicles/ale642/stazionamento_ale642.h"

namespace vardomix::prova_ale642_modelli {
namespace {

using namespace prova_ale642;

TEST(Ale642Freno, PosizioneDiMarciaSenzaForza) {
  prepara();
  pressione_rubinetto_freno = 5.1;
  pressione_moderabile = 0;
  // Main reservoirs held at 9 bar, pipe and volume b empty, control reservoir at 5 bar.
  ale642_aria_volume_a(-aria_condotta + volume_condotta);
  ale642_aria_volume_b(-aria_volume_b + capacita_volume_b);
  pressione_barilotto = 0;
  pressione_serbatoio_comando = 5;
  passo_tempo = 0.05;
  for (int i = 0; i < 2400; ++i) {
    aria_serbatoi_principali = 10 * volume_serbatoi_principali;
    pressione_serbatoi_principali = 9;
    ale642_freno_pneumatico();
  }
  EXPECT_DOUBLE_EQ(pressione_cilindri_richiesta, 5.0);
  EXPECT_NEAR(pressione_barilotto, 5.0, 1e-6);
  EXPECT_NEAR(pressione_condotta, 5.0, 1e-3);
  EXPECT_NEAR(pressione_volume_b, 5.0, 1e-3);
  EXPECT_EQ(forza_frenante, 0);
  EXPECT_EQ(lavoro_frenatura, 0);
}

TEST(Ale642Freno, MassaFrenataMinoreDellaQuotaElettrica) {
  // A braked mass smaller than what the electric brake takes off leaves no blend to divide by.
  prepara();
  massa_frenata_treno = 10000;
  frenatura_elettrica_attiva = 1;
  pressione_rubinetto_freno = 3.5;
  passo_tempo = 0.05;
  for (int i = 0; i < 200; ++i) ale642_freno_pneumatico();
  EXPECT_TRUE(std::isfinite(forza_frenante));
  EXPECT_TRUE(std::isfinite(forza_frenante_fissa));
  EXPECT_TRUE(std::isfinite(forza_frenante_variabile));
  EXPECT_GE(forza_frenante, 0);
}

// A stall of the machine (one frame of 14 s) in emergency, recharging an empty pipe or under the
// cab signal's venting leaves the air where 1,000 frames of 14 ms leave it, and the unit
// recharges alike in the minute after.
TEST(Ale642Freno, UnoStalloLasciaLAriaDoveLaLascianoIPassiBrevi) {
  prova_stallo::confronta_stallo({[] { prepara(); }, &ale642_aria_volume_a, &ale642_aria_volume_b, [] {
                                    ale642_compressore();
                                    ale642_freno_pneumatico();
                                  }});
}

TEST(Ale642Trazione, CorrenteImpostataDalManipolatore) {
  struct caso {
    double leva;
    int32_t selettore;
    double kmh;
    int32_t contattori;
    double ampere;
  };
  for (const caso c : {caso{1.0, 0, 0, 1, 200}, caso{1.0, 0, 4, 1, 220}, caso{1.0, 0, 60, 1, 220},
                       caso{1.0, 3, 0, 1, 280}, caso{1.0, 3, 4, 1, 325}, caso{1.0, 2, 2, 1, 265},
                       caso{0.16, 3, 10, 0, 70}, caso{0.1, 3, 10, 1, 70 - 0.06 * 255 / 0.84},
                       caso{0.1, 3, 10, 0, 0}, caso{0.069, 3, 10, 1, 0}}) {
    EXPECT_NEAR(ale642_corrente_impostata(c.leva, c.selettore, c.kmh, c.contattori), c.ampere, 1e-9)
        << c.leva << " " << c.selettore << " " << c.kmh;
  }
}

TEST(Ale642Trazione, GruppiMotoriMaiNegativi) {
  // No motor coach in the lists and a cut-out asked: no effort, never a reversed one.
  prepara();
  liste_carrelli(0);
  selettore_esclusione_motori = 2;
  senso_marcia = comando_invertitore = 1;
  leva_invertitore = 1;
  pressione_rubinetto_freno = 5.1;
  leva_coppia_manuale = 1;
  velocita_leva_coppia_manuale = 0;
  for (int i = 0; i < 40; ++i) {
    fotogramma(0.05);
    EXPECT_GE(forza_trazione, 0);
  }
  EXPECT_EQ(numero_motrici, 0);
  EXPECT_EQ(forza_trazione, 0);
}

// A unit ready to pull: line at 3,600 V, reverser forward, breaker closed, desk ready.
void pronta_alla_trazione(double velocita_ms) {
  prepara();
  numero_motrici = 1;
  motori_esclusi = 0;
  tensione_linea = 3600;
  senso_marcia = comando_invertitore = 1;
  velocita_treno = velocita_ms;
  pressione_rubinetto_freno = 5.1;
  pressione_serbatoi_principali = 8;
  pressione_condotta = 5;
  pressione_serbatoio_comando = 5;
  spia_intervento_protezione_at1 = spia_intervento_protezione_at2 = 0;
  trazione_esclusa = 0;
  blocco_trazione_condotta = 0;
  frenatura_elettrica_attiva = 0;
  interruttore_frenatura_elettrica = 0;
  commutatore_motori_disegnato = commutatore_motori;  // as the desk last drew it
  stato_ale642.tempo_azzeramento_amperometro = 0;     // no hold left by an earlier case
  passo_tempo = 0.05;
}

TEST(Ale642Trazione, TrazioneEsclusaFinoAlRitornoDelManipolatore) {
  struct caso {
    const char* nome;
    void (*guasto)();
    void (*rimedio)();
  };
  const caso casi[] = {
      {"invertitore a zero", [] { senso_marcia = 0; }, [] { senso_marcia = 1; }},
      {"interruttore aperto", [] { ir_chiuso = 0; }, [] { ir_chiuso = 1; }},
      {"banco spento", [] { stato_banco = 0; }, [] { stato_banco = 4; }},
      {"serbatoi sotto 6 bar", [] { pressione_serbatoi_principali = 5.9; }, [] { pressione_serbatoi_principali = 8; }},
      {"rubinetto in frenatura", [] { pressione_rubinetto_freno = 4.88; }, [] { pressione_rubinetto_freno = 5.1; }},
  };
  for (const caso& c : casi) {
    pronta_alla_trazione(5);
    leva_coppia_manuale = 0.8;
    c.guasto();
    ale642_trazione();
    EXPECT_EQ(trazione_esclusa, 1) << c.nome;
    c.rimedio();
    for (int i = 0; i < 5; ++i) ale642_trazione();
    EXPECT_EQ(trazione_esclusa, 1) << c.nome << ": the latch holds with the controller up";
    EXPECT_EQ(trazione_inserita, 0) << c.nome;
    leva_coppia_manuale = 0.05;
    ale642_trazione();
    leva_coppia_manuale = 0.8;
    ale642_trazione();
    EXPECT_EQ(trazione_esclusa, 0) << c.nome;
    EXPECT_EQ(trazione_inserita, 1) << c.nome;
  }
}

TEST(Ale642Trazione, BloccoDellaCondottaConIsteresi) {
  pronta_alla_trazione(5);
  leva_coppia_manuale = 0.05;
  pressione_condotta = 3.4;
  ale642_trazione();
  EXPECT_EQ(blocco_trazione_condotta, -1);
  pressione_condotta = 4.0;
  ale642_trazione();
  EXPECT_EQ(blocco_trazione_condotta, -1);
  EXPECT_EQ(trazione_esclusa, 1);
  pressione_condotta = 4.6;
  ale642_trazione();
  EXPECT_EQ(blocco_trazione_condotta, 0);
}

TEST(Ale642Trazione, FrenoElettrico) {
  struct caso {
    double condotta;
    int32_t escluso;
    double velocita;  // m/s, signed
    double forza;     // N of the train, two motor groups
  };
  for (const caso c : {caso{4.0, 0, 20, -31500}, caso{2.4, 0, 20, -12600}, caso{4.0, 1, 20, 0},
                       caso{4.0, 0, -20, 0}, caso{4.0, 0, 8, 0}}) {
    pronta_alla_trazione(c.velocita);
    pressione_rubinetto_freno = 4.0;
    pressione_condotta = c.condotta;
    interruttore_frenatura_elettrica = c.escluso;
    ale642_trazione();
    EXPECT_EQ(frenatura_elettrica_attiva, c.forza != 0 ? 1 : 0) << c.condotta << " " << c.escluso << " " << c.velocita;
    EXPECT_DOUBLE_EQ(forza_trazione, c.forza) << c.condotta << " " << c.escluso << " " << c.velocita;
  }
  // Two motor coaches with one group cut out: three groups, 1.5 coaches' effort.
  pronta_alla_trazione(20);
  numero_motrici = 2;
  motori_esclusi = 1;
  pressione_rubinetto_freno = 4.0;
  ale642_trazione();
  EXPECT_DOUBLE_EQ(forza_trazione, 1.5 * -31500);
}

TEST(Ale642Trazione, CommutatoreMotoriAzzeraLAmperometro) {
  pronta_alla_trazione(10);
  leva_coppia_manuale = 1;
  trazione_inserita = 1;
  for (int i = 0; i < 20; ++i) ale642_trazione();
  ASSERT_GT(corrente_amperometro_motori, 100);
  commutatore_motori = 1;
  commutatore_motori_disegnato = 0;
  ale642_trazione();
  commutatore_motori_disegnato = 1;
  const double subito = corrente_amperometro_motori;
  for (int i = 0; i < 5; ++i) ale642_trazione();  // 0.3 s: towards 0 at 800 A/s
  EXPECT_LT(corrente_amperometro_motori, subito);
  const double a_zero = corrente_amperometro_motori;
  for (int i = 0; i < 4; ++i) ale642_trazione();
  EXPECT_GT(corrente_amperometro_motori, a_zero);  // then back to the set current
}

TEST(Ale642Freno, RapiditaDiScaricaInEmergenza) {
  struct caso {
    double condotta, k;
  };
  for (const caso c : {caso{4.0, 127.5}, caso{3.0, 85}, caso{2.0, 51}}) {
    prepara();
    pressione_rubinetto_freno = 2.8;
    ale642_aria_volume_a(-aria_condotta + (c.condotta + 1) * volume_condotta);
    ale642_aria_volume_b(-aria_volume_b + (c.condotta + 1) * capacita_volume_b);
    const double aria = aria_condotta;
    passo_tempo = 0.01;
    ale642_freno_pneumatico();
    EXPECT_NEAR(aria - aria_condotta, c.k * 0.01 * std::min(c.condotta, 1.2), 1e-9) << c.condotta;
  }
}

TEST(Ale642Leve, RubinettoLasciatoSopraLaMarcia) {
  struct caso {
    double regime, da, dopo_1s;
  };
  for (const caso c : {caso{0.2, 5.15, 5.1}, caso{0.2, 5.25, 5.25}, caso{0.26, 5.25, 5.1}, caso{0, 5.15, 5.15}}) {
    prepara();
    regime_freno = c.regime;
    pressione_rubinetto_freno = c.da;
    velocita_leva_freno_continuo = 0;
    passo_tempo = 0.01;
    ale642_leve();
    ale642_leve();
    ale642_leve();
    ale642_leve();
    ale642_leve();
    if (c.da == 5.15 && c.regime == 0.2) { EXPECT_GT(pressione_rubinetto_freno, 5.1); }  // not there after 0.05 s
    for (int i = 0; i < 95; ++i) ale642_leve();
    EXPECT_NEAR(pressione_rubinetto_freno, c.dopo_1s, 1e-9) << c.regime << " " << c.da;
  }
  // 0.05 bar at 0.8 bar/s: there in about 0.06 s.
  prepara();
  pressione_rubinetto_freno = 5.15;
  passo_tempo = 0.0625;
  ale642_leve();
  EXPECT_NEAR(pressione_rubinetto_freno, 5.1, 1e-9);
}

TEST(Ale642Leve, ManipolatoreLasciatoSottoLaPrimaPosizione) {
  for (const auto& [da, poi] : {std::pair{0.07, 0.0}, {0.09, 0.16}, {0.3, 0.3}}) {
    prepara();
    leva_coppia_manuale = da;
    velocita_leva_coppia_manuale = 0;
    passo_tempo = 0.05;
    for (int i = 0; i < 40; ++i) ale642_leve();
    EXPECT_NEAR(leva_coppia_manuale, poi, 1e-9) << da;
  }
}

TEST(Ale642Aderenza, LimiteDallaCellaSottoIlTreno) {
  prepara();
  for (const auto& [byte, limite] : {std::pair{80, 120000.0}, {0, 0.0}, {100, 150000.0}}) {
    segmenti_linea[20].aderenza = static_cast<uint8_t>(byte);
    posizione_treno_intera = 1000;
    passo_tempo = 0.05;
    ale642_aderenza();
    EXPECT_DOUBLE_EQ(limite_aderenza, limite) << byte;
  }
  // Beyond the end of the table the line counts as full adhesion (no read outside it).
  posizione_treno_intera = 50 * (numero_tratti_linea + 20);
  ale642_aderenza();
  EXPECT_DOUBLE_EQ(limite_aderenza, 150000);
  posizione_treno_intera = -500;
  ale642_aderenza();
  EXPECT_DOUBLE_EQ(limite_aderenza, 150000);
}

TEST(Ale642Aderenza, UnoSlittamentoDuraCinqueSecondi) {
  prepara();
  posizione_treno_intera = 1000;
  segmenti_linea[20].aderenza = 10;  // 15 kN
  forza_trazione_motrice = 50000;
  forza_frenante_motrici = 0;
  errori_conduzione = 0;
  passo_tempo = 0.125;  // exact in binary: the frames add up to 5 s exactly
  ale642_aderenza();
  ASSERT_EQ(assi_slittanti[0], 1);
  forza_trazione_motrice = 0;  // the effort is gone: the episode still runs its 5 s
  int quadri = 1;
  while (tempi_slittamento[1] > 0 && quadri < 100) {
    EXPECT_EQ(assi_slittanti[0], 1);
    ale642_aderenza();
    ++quadri;
  }
  EXPECT_EQ(quadri, 40);
  // One driving error per second of the 5 s, counted after each frame's step: the frame that
  // starts the episode already takes its time off.
  EXPECT_DOUBLE_EQ(errori_conduzione, 5 - 0.125);
  EXPECT_EQ(assi_slittanti[0], 0);
  EXPECT_EQ(assi_slittanti[3], 0);

  // A frame longer than what is left ends the episode at 0, lamps off in that frame.
  tempi_slittamento[1] = 0.2;
  assi_slittanti[0] = assi_slittanti[2] = assi_slittanti[3] = 1;
  passo_tempo = 0.3;
  ale642_aderenza();
  EXPECT_EQ(tempi_slittamento[1], 0);
  EXPECT_EQ(assi_slittanti[0] + assi_slittanti[2] + assi_slittanti[3], 0);
}

TEST(Ale642Fermata, ArrestoBruscoConViaggiatori) {
  prepara();
  servizio_viaggiatori = 2;
  stato_taglio = 0;
  penalita_servizio = 0;
  lavoro_frenatura = 0;
  // 0.5 m/s² from the train's brake force.
  forza_frenante = 0.5 * massa_treno / (0.7 * quota_massa_frenata_ft + 0.85);
  ale642_valuta_fermata();
  EXPECT_NEAR(penalita_servizio, 10, 1e-9);
  EXPECT_NEAR(penalita_arresto_brusco, 10, 1e-9);
}

TEST(Ale642Stazionamento, FrenoAManoAlmenoNoveDecimi) {
  for (const auto& [freno, completo] : {std::pair{0.89, false}, {0.9, true}}) {
    prepara();
    interruttore_gs = interruttore_t1 = interruttore_t2 = 0;
    pressione_rubinetto_freno = 3.0;
    ale642_aria_volume_a(-aria_condotta + 2 * volume_condotta);  // 1 bar
    batterie_inserite = 0;
    freno_a_mano = freno;
    tempo_fine_scenario = 0;
    stato_ale642.tempo_stazionamento = 0;
    passo_tempo = 0.125;
    for (int i = 0; i < 32; ++i) ale642_verifica_stazionamento();
    EXPECT_EQ(tempo_fine_scenario, 0) << freno;  // 4 s are not more than 4 s
    ale642_verifica_stazionamento();
    EXPECT_EQ(tempo_fine_scenario, completo ? 1.0 : 0) << freno;
  }
}

// The straight-air brake applies at every frame length the menu offers, 1000 frames a second
// included: 0.09 of its level a second from 0, the cylinder gauge following at 3.8 bar for the
// full level; back at release it comes down to exactly 0.
TEST(Ale642Freno, IlModerabileFrenaAdOgniPassoDiTempo) {
  for (const double dt : {0.001, 0.014, 0.05}) {
    SCOPED_TRACE(dt);
    prepara();
    pressione_rubinetto_freno = 5.1;
    livello_freno_moderabile = 0;
    stato_ale642.pressione_cilindri_moderabile_2 = 0;
    passo_tempo = dt;
    leva_freno_moderabile = 1;
    const long n = std::lround(2 / dt);
    for (long i = 0; i < n; ++i) ale642_freno_pneumatico();
    const double livello = 0.09 * dt * n;  // about 0.18 after 2 s
    EXPECT_NEAR(livello_freno_moderabile, livello, 1e-9);
    EXPECT_NEAR(pressione_manometro_cilindri, livello * 3.8, 1e-8);
    EXPECT_GT(lavoro_frenatura, 1000);
    leva_freno_moderabile = 0;
    for (long i = 0, n = std::lround(20 / dt); i < n; ++i) ale642_freno_pneumatico();
    EXPECT_EQ(livello_freno_moderabile, 0);
    EXPECT_EQ(pressione_manometro_cilindri, 0);
    EXPECT_EQ(lavoro_frenatura, 0);
  }
}

// The cylinder gauges follow an application from its first frame at every frame length the
// menu offers, 1000 frames a second included: bogie 2's straight-air pressure lags the level
// (2 a second towards 0.95 × 3.8 bar of it), and a light automatic application (valve at
// 4.4 bar: a drop of 0.56 bar, aiming at 1.2 bar on bogie 1 and 1.14 bar on bogie 2) moves both
// automatic cylinders; each ends at exactly 0 once released.
TEST(Ale642Freno, IManometriSeguonoLaFrenaturaDalPrimoFotogramma) {
  for (const double dt : {0.001, 0.014, 0.05}) {
    SCOPED_TRACE(testing::Message() << dt << " s");
    const long n = std::lround(2 / dt);

    // Straight air: gauge 2 above 0 from the first frame, after 2 s near the lag of a level
    // rising 0.09 a second, 3.61 × 0.09 × (t − 1/2 + e^(−2t) / 2) bar.
    prepara();
    passo_tempo = dt;
    pressione_rubinetto_freno = 5.1;
    livello_freno_moderabile = 0;
    stato_ale642.pressione_cilindri_moderabile_2 = 0;
    leva_freno_moderabile = 1;
    long fermo = 0;
    for (long i = 0; i < n; ++i) {
      ale642_freno_pneumatico();
      fermo += pressione_manometro_cilindri_2 == 0;
    }
    EXPECT_EQ(fermo, 0) << "frames with bogie 2 unbraked";
    EXPECT_NEAR(pressione_manometro_cilindri_2, 3.61 * 0.09 * (1.5 + std::exp(-4.0) / 2), 0.025);
    leva_freno_moderabile = 0;
    for (long i = 0, m = std::lround(20 / dt); i < m; ++i) ale642_freno_pneumatico();
    EXPECT_EQ(pressione_manometro_cilindri_2, 0);
    EXPECT_EQ(lavoro_frenatura, 0);

    // A light automatic application without the electric brake: pipe, volume b and equalising
    // reservoir at the valve's 4.44 bar, control reservoir at 5.
    prepara();
    passo_tempo = dt;
    frenatura_elettrica_attiva = 0;
    pressione_rubinetto_freno = 4.4;
    ale642_aria_volume_a(-aria_condotta + (4.44 + 1) * volume_condotta);
    ale642_aria_volume_b(-aria_volume_b + (4.44 + 1) * capacita_volume_b);
    pressione_barilotto = 4.44;
    pressione_serbatoio_comando = 5;
    long fermo_1 = 0, fermo_2 = 0;
    for (long i = 0; i < n; ++i) {
      ale642_freno_pneumatico();
      fermo_1 += pressione_manometro_cilindri == 0;
      fermo_2 += pressione_manometro_cilindri_2 == 0;
    }
    EXPECT_EQ(fermo_1, 0) << "frames with bogie 1 unbraked";
    EXPECT_EQ(fermo_2, 0) << "frames with bogie 2 unbraked";
    EXPECT_NEAR(pressione_manometro_cilindri, 1.2 * (1 - std::exp(-0.6 * 2)), 0.015);
    EXPECT_NEAR(pressione_manometro_cilindri_2, 1.14 * (1 - std::exp(-0.42 * 2)), 0.015);
    EXPECT_GT(stato_ale642.forza_automatico_carrello_1, 0);
    pressione_rubinetto_freno = 5.1;
    for (long i = 0, m = std::lround(40 / dt); i < m; ++i) ale642_freno_pneumatico();
    EXPECT_EQ(pressione_manometro_cilindri, 0);
    EXPECT_EQ(pressione_manometro_cilindri_2, 0);
  }
}

// The equalising-reservoir target from the valve: R + 0.13 up to 5.0 bar, falling by 1.45 bar
// per bar below 4.6 down to the emergency range; an overcharge holds the offset at
// −0.66 × overcharge and lifts the target by it. In emergency the reservoir follows the
// target down to about 2.2 bar.
TEST(Ale642Freno, ObiettivoDelBarilottoDalRubinetto) {
  struct caso {
    double rubinetto, sovraccarica, obiettivo;
  };
  for (const caso c : {caso{5.1, 0, 5.0}, caso{4.87, 0, 5.0}, caso{4.8, 0, 4.93}, caso{4.6, 0, 4.73},
                       caso{4.4, 0, 4.44}, caso{3.5, 0, 3.135}, caso{2.85, 0, 2.1925}, caso{2.73, 0, 2.0185},
                       caso{5.3, 0.4, 5.4}, caso{3.5, 0.4, 0.4 + 3.5 - 0.66 * 0.4}}) {
    prepara();
    pressione_rubinetto_freno = c.rubinetto;
    pressione_moderabile = c.sovraccarica;
    passo_tempo = 0.05;
    ale642_freno_pneumatico();
    EXPECT_NEAR(pressione_cilindri_richiesta, c.obiettivo, 1e-12) << c.rubinetto << " " << c.sovraccarica;
  }
  prepara();
  pressione_rubinetto_freno = 2.85;
  pressione_moderabile = 0;
  passo_tempo = 0.05;
  for (int i = 0; i < 200; ++i) ale642_freno_pneumatico();
  EXPECT_DOUBLE_EQ(pressione_barilotto, 2.1925);
}

// The power limit is lowered by J = 0.92 − (3500 − V) / 50000 once for each of its speeds
// (88, 85, 90 … 130 km/h) that the train is above; exactly at one (120 km/h) it is not above.
TEST(Ale642Trazione, LimiteDiPotenzaOltreLeSoglieDiVelocita) {
  struct caso {
    double kmh;
    int volte;
  };
  for (const caso c : {caso{85, 0}, caso{86, 1}, caso{88, 1}, caso{89, 2}, caso{120, 8}, caso{121, 9},
                       caso{130, 10}, caso{140, 11}}) {
    const double v = c.kmh / 3.6;
    pronta_alla_trazione(v);
    leva_coppia_manuale = 1;
    selettore_corrente_avviamento = 3;
    trazione_inserita = 1;
    forza_trazione_motrice = 1e9;  // above its target, so it takes the target at once
    ale642_trazione();
    const double atteso = 450 * 3600 / (v + 0.1) * std::pow(0.92 - (3500 - 3600) / 50000.0, c.volte);
    EXPECT_NEAR(forza_trazione_motrice, atteso, atteso * 1e-12) << c.kmh;
  }
}

void serbatoi_a_6_bar() {
  aria_serbatoi_principali = 7 * volume_serbatoi_principali;
  pressione_serbatoi_principali = 6;
}

// A pipe drop the distributors see: 0.7 bar under the control reservoir, the cylinders empty.
void condotta_scaricata() {
  ale642_aria_volume_a(-aria_condotta + 5.3 * volume_condotta);
  ale642_aria_volume_b(-aria_volume_b + 5.3 * capacita_volume_b);
  pressione_serbatoio_comando = 5;
  pressione_cilindri_treno = 0;
}

// Every time-of-day delay of the unit counts across midnight: started just before 00:00 and
// read again just after, it is still running; once its time has passed, it is over.
TEST(Ale642Orologio, LeAtteseDellOrologioAttraversanoLaMezzanotte) {
  struct caso {
    const char* nome;
    double durata;        // s
    void (*prepara)();    // the unit in the state before the delay starts
    void (*avvia)();      // the step that starts the delay, then the state that waits for it
    void (*passo)();      // the step that reads the delay
    bool (*finita)();     // what shows the delay is over
  };
  const caso casi[] = {
      {"compressors start 8 s after the desk", 8, [] { prepara(); interruttore_compressori = 1; },
       [] {
         stato_banco = 3;
         serbatoi_a_6_bar();
         ale642_compressore();
         stato_banco = 4;
       },
       [] {
         serbatoi_a_6_bar();
         ale642_compressore();
       },
       [] { return compressore_in_moto == 1; }},
      {"line relay closes 1.2 s after a drop", 1.2,
       [] {
         pronta_alla_trazione(0);
         interruttore_t1 = 1;
       },
       [] {
         tensione_linea = 50;
         ale642_trazione();
         tensione_linea = 3600;
       },
       [] { ale642_trazione(); }, [] { return rele_tensione_linea == 1; }},
      {"field weakening 1 s after the contactors close", 1,
       [] {
         pronta_alla_trazione(60 / 3.6);
         leva_coppia_manuale = 1;
         selettore_corrente_avviamento = 3;
         trazione_inserita = indebolimento_campo = 0;
       },
       [] { ale642_trazione(); }, [] { ale642_trazione(); }, [] { return indebolimento_campo == 1; }},
      {"traction sound stage held 0.4 s", 0.4,
       [] {
         pronta_alla_trazione(0);
         leva_coppia_manuale = 1;
         selettore_corrente_avviamento = 3;
         trazione_inserita = 0;
         stato_ale642.livello_suono_precedente = 0;
       },
       [] {
         ale642_trazione();  // stage 2 at standstill
         velocita_treno = 5;
       },
       [] { ale642_trazione(); }, [] { return livello_suono_trazione == 3; }},
      {"ventilation lamp 360 s after the last traction", 360,
       [] {
         prepara();
         spia_mancanza_ventilazione = 0;
         tempo_ripristino_ventilazione = 0;
         passo_tempo = 0.05;
       },
       [] {
         trazione_inserita = 1;
         ale642_leve();
         trazione_inserita = 0;
         spia_mancanza_ventilazione = 0;
         tempo_ripristino_ventilazione = 0;
       },
       [] { ale642_leve(); }, [] { return spia_mancanza_ventilazione == 1; }},
      {"protections 6 s into traction without ventilation", 6,
       [] {
         prepara();
         passo_tempo = 0.05;
       },
       [] {
         spia_mancanza_ventilazione = 1;
         trazione_inserita = 0;
         ale642_leve();
         trazione_inserita = 1;
         spia_mancanza_ventilazione = 1;
         spia_intervento_protezione_at1 = 0;
       },
       [] {
         spia_mancanza_ventilazione = 1;
         ale642_leve();
       },
       [] { return spia_intervento_protezione_at1 == 1; }},
      {"cylinders held at 0 for 5 s after the electric brake", 5,
       [] {
         prepara();
         pressione_rubinetto_freno = 5.1;
         passo_tempo = 0.05;
       },
       [] {
         frenatura_elettrica_attiva = 1;
         ale642_freno_pneumatico();
         frenatura_elettrica_attiva = 0;
       },
       [] {
         condotta_scaricata();
         ale642_freno_pneumatico();
       },
       [] { return pressione_cilindri_treno > 0; }},
      {"braked-bogie lamp 3 s after the force rose", 3,
       [] {
         prepara();
         pressione_rubinetto_freno = 5.1;
         spia_carrello_frenato = 0;
         stato_ale642.forza_spia_frenatura = 0;
         passo_tempo = 0.05;
       },
       [] {
         ale642_freno_pneumatico();
         stato_ale642.forza_spia_frenatura = 1e6;
       },
       [] { ale642_freno_pneumatico(); }, [] { return spia_carrello_frenato == 1; }},
  };
  for (const caso& c : casi) {
    SCOPED_TRACE(c.nome);
    c.prepara();
    orologio_prova_imposta(1000000, 86400 - c.durata / 2);
    c.avvia();
    orologio_prova_avanza(c.durata * 0.75 * 1000);  // past midnight, before the delay's end
    c.passo();
    EXPECT_FALSE(c.finita());
    orologio_prova_avanza(c.durata * 0.5 * 1000);
    c.passo();
    EXPECT_TRUE(c.finita());
  }
}

}  // namespace
}  // namespace vardomix::prova_ale642_modelli
