#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "frame/stato_frame.h"
#include "platform/orologio.h"
#include "scenario/stato_scenario.h"
#include "sound/buffer_suoni.h"
#include "sound/stato_sound.h"
#include "supervision/stato_supervision.h"
#include "tests/sound/supporto_suono.h"
#include "vehicles/comune/suoni_freno_aria.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e646/aderenza_e646.h"
#include "vehicles/e646/stato_e646.h"
#include "vehicles/e646/suoni_e646.h"
#include "vehicles/e646/suoni_e646_stato.h"

namespace prova_e646_suoni {

using namespace vardomix;
using namespace vardomix::prova;

namespace {

class SuoniE646 : public ProvaSuono {
 protected:
  void SetUp() override {
    ProvaSuono::SetUp();
    azzera();
    tipo_mezzo = "646";
    e646_carica_suoni();
    ASSERT_TRUE(fatali.empty()) << fatali.front();
    for (const voce_slot_suono& v : slot_suoni()) ferma_se_suona(*v.slot);
  }
  void TearDown() override {
    azzera();
    ProvaSuono::TearDown();
  }
  static void azzera() {
    suoni_e646 = tipo_suoni_e646{};
    velocita_treno = velocita_slittamento = velocita_slittamento_obiettivo = forza_trazione = 0;
    segmenti_linea.clear();
    tacca = tacca_suono_precedente = 0;
    aggruppamento_motori = aggruppamento_motori_richiesto = aggruppamento_motori_tacca = 0;
    transizione_aggruppamento = trazione_esclusa = scatti_tacca_pendenti = 0;
    ir_chiuso = 1;
    pressione_serbatoi_principali = 8;
    pressione_condotta = pressione_barilotto = 5;
    pressione_rubinetto_freno = 5;
    stato_suono_freno = 0;
    posizione_cem = posizione_cem_suonata = 1;
    rs_frenatura = rs_sovravelocita = allarme_rs = 0;
    suono_rs_attivo = 0;
    ora_simulata = 0;
  }
  // One working tick, 20 ms after the last.
  static void tick() {
    avanza(20);
    e646_passo_suoni();
  }
  static bool suona_una_volta_a(const buffer_suono& b, int32_t volume) {
    return b && b->GetStatus() == 1 && b->GetVolume() == volume;
  }
};

}  // namespace

// The tick works at most once per 15 ms of the tick counter.
TEST_F(SuoniE646, IlPassoLavoraAlPiuOgni15Ms) {
  tick();
  const int32_t ora = suoni_e646.ora_passo_suoni;
  avanza(10);
  e646_passo_suoni();
  EXPECT_EQ(intervallo_suoni, 10);
  EXPECT_EQ(suoni_e646.ora_passo_suoni, ora);
  avanza(5);
  e646_passo_suoni();
  EXPECT_EQ(intervallo_suoni, 15);
  EXPECT_NE(suoni_e646.ora_passo_suoni, ora);
}

// Effort falling from full to nothing: the motor volume comes down in steps, large first.
TEST_F(SuoniE646, IlVolumeDeiMotoriScendeAGradini) {
  forza_trazione = 300000;
  for (int i = 0; i < 10; ++i) tick();
  EXPECT_EQ(suoni_e646.volume_motori, -250);
  forza_trazione = 0;
  const double attesi[] = {-3250, -6250, -6950, -7650, -8350, -8550, -8750, -8950, -9150,
                           -9350, -9550, -9650, -9750, -9850, -9890, -9890};
  for (double atteso : attesi) {
    tick();
    EXPECT_EQ(suoni_e646.volume_motori, atteso);
  }
  EXPECT_EQ(buffer_motori->GetVolume(), -9890);
  // Slipping wheels keep the motors audible.
  velocita_slittamento_obiettivo = 1;
  for (int i = 0; i < 20; ++i) tick();
  EXPECT_EQ(suoni_e646.volume_motori, -1900);
}

// Notching up 32 → 33 plays the "apri" click at −600; back down 33 → 32 nothing.
TEST_F(SuoniE646, LeTaccheSuonanoSecondoLaTabella) {
  tick();
  tacca_suono_precedente = 32;
  tacca = 33;
  tick();
  EXPECT_TRUE(suona_una_volta_a(buffer_apri, -600) || suona_una_volta_a(buffer_apri_2, -600));
  EXPECT_EQ(tacca_suono_precedente, 33);
  for (const voce_slot_suono& v : slot_suoni()) ferma_se_suona(*v.slot);
  tacca = 32;
  tick();
  for (const voce_slot_suono& v : slot_suoni())
    if (*v.slot && v.slot != &buffer_motori) { EXPECT_FALSE(suona(*v.slot)) << v.nome; }
  EXPECT_EQ(tacca_suono_precedente, 32);
  // With the breaker open a change is kept for later.
  ir_chiuso = 0;
  tacca = 20;
  tick();
  EXPECT_EQ(tacca_suono_precedente, 32);
}

// A change to parallel at notch 50 owes 3 clicks, heard at −1000 one every second tick once
// the notching gate opens 0.1 s after the change, also when those 0.1 s span midnight.
TEST_F(SuoniE646, IlCambioDiAggruppamentoDeveGliScatti) {
  for (const bool mezzanotte : {false, true}) {
    SCOPED_TRACE(mezzanotte);
    if (mezzanotte) orologio_prova_imposta(2000000, 86400 - 0.05);  // the change at 23:59:59.97
    aggruppamento_motori = 1;
    aggruppamento_motori_richiesto = aggruppamento_motori_tacca = 2;
    tacca = tacca_suono_precedente = 50;
    tick();
    EXPECT_EQ(aggruppamento_motori, 2);
    EXPECT_EQ(scatti_tacca_pendenti, 3);
    std::vector<int> tick_scatto;
    for (int i = 1; i <= 30 && scatti_tacca_pendenti > 0; ++i) {
      const int32_t prima = scatti_tacca_pendenti;
      tick();
      if (scatti_tacca_pendenti < prima) {
        tick_scatto.push_back(i);
        EXPECT_TRUE(buffer_chiudi_apri_2->GetVolume() == -1000 || buffer_comando_1->GetVolume() == -1000);
      }
    }
    ASSERT_EQ(tick_scatto.size(), 3u);
    EXPECT_GE(tick_scatto[0], 5);  // not before 0.1 s
    EXPECT_EQ(tick_scatto[1] - tick_scatto[0], 2);
    EXPECT_EQ(tick_scatto[2] - tick_scatto[1], 2);
  }
}

// A traction cut-out at notch 3 plays −300, −600 and the notch-0 contactor two ticks apart.
TEST_F(SuoniE646, LEsclusioneDellaTrazioneFaCadereIContattori) {
  tick();
  tacca = tacca_suono_precedente = 3;
  trazione_esclusa = 1;
  corrente_amperometro_precedente = 0;
  std::vector<int32_t> volumi;
  for (int i = 0; i < 8; ++i) {
    for (const voce_slot_suono& v : slot_suoni())
      if (v.slot != &buffer_motori) ferma_se_suona(*v.slot);
    tick();
    if (suona(buffer_apri)) volumi.push_back(buffer_apri->GetVolume());
    if (suona(buffer_apri_2)) volumi.push_back(buffer_apri_2->GetVolume());
    if (suona(buffer_apri_a)) volumi.push_back(buffer_apri_a->GetVolume() - 100000);
  }
  EXPECT_EQ(volumi, (std::vector<int32_t>{-300, -600, -800 - 100000}));
}

// Up to ten clicks overlap (the source and nine pool slots); an eleventh is silent; a pool
// slot that loops counts as free and is replaced by a duplicate.
TEST_F(SuoniE646, IClicSiSovrappongonoFinoADieci) {
  buffer_suono* const pool[] = {&buffer_comando_1, &buffer_comando_2, &buffer_comando_3, &buffer_comando_4,
                                &buffer_freno_a_mano, &buffer_bipolare, &buffer_comando_5, &buffer_comando_6,
                                &buffer_comando_7};
  for (int i = 0; i < 11; ++i) e646_suona_polifonico_a(-400);
  int suonano = buffer_chiudi_apri->GetStatus() == 1 ? 1 : 0;
  for (buffer_suono* b : pool) suonano += (*b)->GetStatus() == 1 ? 1 : 0;
  EXPECT_EQ(suonano, 10);
  const std::vector<uint8_t> click = leggi_tutto(buffer_chiudi_apri);
  EXPECT_EQ(leggi_tutto(buffer_comando_7), click);

  buffer_comando_3->Stop();
  buffer_comando_3->Play(DSBPLAY_LOOPING);
  ASSERT_EQ(buffer_comando_3->GetStatus(), 5);
  const BufferSuono* prima = buffer_comando_3.get();
  e646_suona_polifonico_a(-400);
  EXPECT_NE(buffer_comando_3.get(), prima);
  EXPECT_EQ(buffer_comando_3->GetStatus(), 1);
  EXPECT_EQ(buffer_comando_3->GetVolume(), -400);
}

// The whine is written 0.3 s ahead of the play cursor and no further, at the pitch the speed
// gives (≈ 18.28 Hz per m/s); standing still it is silence.
TEST_F(SuoniE646, IlSuonoDeiMotoriSiScriveAvantiDi03s) {
  velocita_treno = 100 / 3.6;
  e646_flusso_motori();
  EXPECT_EQ(suoni_e646.posizione_scrittura_motori, blocco_suono_motori);
  const std::vector<uint8_t> dati = leggi_tutto(buffer_motori);
  auto campione = [&](size_t i) { return static_cast<int16_t>(dati[2 * i] | (dati[2 * i + 1] << 8)); };
  const size_t scritti = size_t(blocco_suono_motori) / 2;
  for (size_t i = scritti; i < dati.size() / 2; ++i) ASSERT_EQ(campione(i), 0) << i;
  // The strongest line of the spectrum of what was written.
  double migliore = 0, frequenza_picco = 0;
  for (double f = 100; f <= 2000; f += 2) {
    double re = 0, im = 0;
    for (size_t i = 0; i < scritti; ++i) {
      re += campione(i) * std::cos(2 * M_PI * f * double(i) / frequenza_motori);
      im += campione(i) * std::sin(2 * M_PI * f * double(i) / frequenza_motori);
    }
    if (re * re + im * im > migliore) {
      migliore = re * re + im * im;
      frequenza_picco = f;
    }
  }
  EXPECT_NEAR(frequenza_picco, 100 / 3.6 * 11025 / (96 * 2 * M_PI), 3);
  // Playing, each top-up writes what the cursor consumed: the lead stays 0.3 s.
  buffer_motori->Play(DSBPLAY_LOOPING);
  for (int i = 0; i < 5; ++i) {
    ascolta(FREQUENZA_MISCELATORE / 50);  // 20 ms of the mix
    e646_flusso_motori();
    int32_t play = 0, write = 0;
    buffer_motori->GetCurrentPosition(play, write);
    const int32_t anticipo = (suoni_e646.posizione_scrittura_motori - play + byte_suono_motori) % byte_suono_motori;
    EXPECT_GT(play, 0);
    EXPECT_LE(anticipo, blocco_suono_motori + 1);
    EXPECT_GE(anticipo, blocco_suono_motori - 1);
    EXPECT_LT(suoni_e646.byte_da_scrivere_motori, blocco_suono_motori);
  }
  buffer_motori->Stop();

  velocita_treno = 0;
  suoni_e646.posizione_scrittura_motori = 0;
  e646_flusso_motori();
  const std::vector<uint8_t> fermo = leggi_tutto(buffer_motori);
  for (int32_t i = 0; i < blocco_suono_motori; ++i) ASSERT_EQ(fermo[size_t(i)], 0) << i;
}

// The slew limiter: at most 3/100 dB per ms above −4500, never above 0, nothing at t = 0.
TEST_F(SuoniE646, IlVolumeSiAvvicinaAl3PerMs) {
  const struct {
    double v, p;
    int32_t t;
    double atteso;
  } casi[] = {{-100, -2000, 20, -1940}, {-3000, -100, 10, -130}, {-5000, 0, 10, -5000}, {-100, -2000, 0, -100},
              {-100, -120, 20, -100},   {50, -10, 10, 0}};
  for (const auto& c : casi) {
    double v = c.v;
    avvicina_volume_aria(v, c.p, c.t);
    EXPECT_EQ(v, c.atteso) << c.v << " " << c.p << " " << c.t;
  }
}

// Brake air: an application hiss starts at −7000 and closes in; a cab-signal intervention
// plays the rapid blast at −700 and the alarm 0.3 s of simulated time later.
TEST_F(SuoniE646, LariaDelFrenoELAllarmeRs) {
  tick();
  pressione_condotta = 5.0;
  pressione_barilotto = 4.5;
  pressione_moderabile = 0;
  velocita_moderabile = 0;
  tick();
  EXPECT_TRUE(suona(buffer_freno));
  EXPECT_EQ(buffer_freno->GetVolume(), -7000);
  EXPECT_EQ(stato_suono_freno, 1);
  tick();
  EXPECT_GT(buffer_freno->GetVolume(), -7000);
  pressione_barilotto = 5.0;
  tick();
  EXPECT_FALSE(suona(buffer_freno));

  ora_simulata = 1000;
  rs_frenatura = 1;
  allarme_rs = 2;
  tick();
  EXPECT_TRUE(suona(buffer_rapida));
  EXPECT_EQ(buffer_rapida->GetVolume(), -700);
  EXPECT_FALSE(suona(buffer_rs));
  ora_simulata = 1000.2;
  tick();
  EXPECT_FALSE(suona(buffer_rs));
  ora_simulata = 1000.31;
  tick();
  EXPECT_TRUE(suona(buffer_rs));
  EXPECT_EQ(suono_rs_attivo, 1);
  allarme_rs = 0;
  rs_frenatura = 0;
  tick();
  EXPECT_FALSE(suona(buffer_rs));
  EXPECT_EQ(suono_rs_attivo, 0);
}

// A slip on any axle, here at standstill with a small effort, is heard: the whine rises by the
// slip speed of the slip model and the motors stay at −1900 at least. The speedometer's extra
// speed moves only with axle 2, the one that drives it.
TEST_F(SuoniE646, LoSlittamentoDiOgniAsseSiSenteNeiMotori) {
  for (int asse = 1; asse <= 6; ++asse) {
    SCOPED_TRACE(asse);
    azzera();
    assi_slittanti.fill(0);
    assi_slittanti[size_t(asse)] = 1;
    durate_slittamento[0] = 100000;
    e646.ruota_tachimetro_accelera = 0;
    e646.ora_inizio_slittamento = ora_simulata;  // the slip has just begun
    motori_esclusi = 0;
    pressione_manometro_cilindri = 0;
    forza_frenante = forza_frenante_locomotiva = 0;
    riserva_sabbia = 0;
    pulsante_v = 0;
    passo_tempo = 0.02;
    forza_trazione = 20000;
    for (int i = 0; i < 20; ++i) {
      e646_aderenza();
      ora_simulata += passo_tempo;
      tick();
    }
    ASSERT_GT(velocita_slittamento_obiettivo, 1);
    EXPECT_DOUBLE_EQ(suoni_e646.velocita_suono_motori, velocita_slittamento_obiettivo);
    EXPECT_EQ(suoni_e646.volume_motori, -1900);
    EXPECT_EQ(velocita_slittamento > 0, asse == 2);
    const auto scritti = campioni_motori.begin() + suoni_e646.byte_da_scrivere_motori;
    EXPECT_TRUE(std::any_of(campioni_motori.begin(), scritti, [](uint8_t b) { return b != 0; }));
  }
  assi_slittanti.fill(0);
  durate_slittamento[0] = 0;
}

}  // namespace prova_e646_suoni
