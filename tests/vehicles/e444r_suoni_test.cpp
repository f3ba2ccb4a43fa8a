#include "vehicles/e444r/suoni_e444r.h"

#include "frame/stato_frame.h"
#include "platform/orologio.h"
#include "tests/support/linea_prova.h"
#include "tests/vehicles/e444r_suoni_prova.h"

namespace prova_e444r_suoni {

using namespace vardomix;
using namespace vardomix::prova;

namespace {

class SuoniE444rPasso : public ProvaSuoniE444r {
 protected:
  void SetUp() override {
    ProvaSuoniE444r::SetUp();
    carica_linea_prova();
    posizione_treno = 1000;
    velocita_treno = 0;
    scala_tempo_suoni = 1.0;
  }
  void TearDown() override {
    scala_tempo_suoni = 1.0;
    ProvaSuoniE444r::TearDown();
  }
};

}  // namespace

// Calls closer than 15 ms do nothing but measure; the tick works on the first call 15 ms or
// more after the last one that worked, also across the wrap of the tick counter.
TEST_F(SuoniE444rPasso, IlPassoLavoraAlPiuOgniQuindiciMillisecondi) {
  const int64_t partenze[] = {500000, (int64_t(1) << 31) - 12};  // the second wraps during the test
  for (const int64_t t0 : partenze) {
    orologio_prova_imposta(t0, 8 * 3600);
    forza_trazione = 150000;
    e444r.ultimo_tick_suoni = GetTickCount() - 20;
    e444r_passo_suoni();
    ASSERT_EQ(buffer_motori->GetVolume(), -1200);
    forza_trazione = 300000;
    orologio_prova_avanza(10);
    e444r_passo_suoni();
    EXPECT_EQ(intervallo_suoni, 10);
    EXPECT_EQ(buffer_motori->GetVolume(), -1200) << "no work 10 ms after";
    orologio_prova_avanza(6);
    e444r_passo_suoni();
    EXPECT_EQ(intervallo_suoni, 16);
    EXPECT_EQ(buffer_motori->GetVolume(), -300);
    EXPECT_TRUE(suona(buffer_motori));
  }
  // The elapsed time is scaled once it is let through.
  scala_tempo_suoni = 2.0;
  orologio_prova_avanza(20);
  e444r_passo_suoni();
  EXPECT_EQ(intervallo_suoni, 40);
}

// The motors' volume follows the effort, tractive or braking.
TEST_F(SuoniE444rPasso, IlVolumeDeiMotoriSegueLoSforzo) {
  const struct {
    double forza;
    int32_t volume;
  } casi[] = {{50, -9990}, {99.9, -9990}, {150000, -1200}, {-150000, -1200}, {285000, -300}, {300000, -300}};
  orologio_prova_imposta(1000000, 8 * 3600);
  for (const auto& c : casi) {
    forza_trazione = c.forza;
    orologio_prova_avanza(20);
    e444r_passo_suoni();
    EXPECT_EQ(buffer_motori->GetVolume(), c.volume) << c.forza;
  }
}

// The opening click alternates between its two buffers, the first call on the second one.
TEST_F(SuoniE444rPasso, LoScattoDiAperturaAlternaIDueBuffer) {
  const buffer_suono* attesi[] = {&buffer_apri_2, &buffer_apri, &buffer_apri_2};
  for (const buffer_suono* b : attesi) {
    ferma_tutto();
    e444r_suona_apri(-400);
    EXPECT_TRUE(suona(*b));
    EXPECT_FALSE(suona(b == &buffer_apri ? buffer_apri_2 : buffer_apri));
    EXPECT_EQ((*b)->GetVolume(), -400);
  }
}

// The line contactors open the louder the more current the ammeter showed.
TEST_F(SuoniE444rPasso, AperturaSottoCaricoSecondoLaCorrente) {
  const struct {
    double corrente;
    int32_t volume;
  } casi[] = {{700.1, 0}, {700, -100}, {550.1, -100}, {550, -350}, {400.1, -350}, {400, -700}, {300.1, -700}, {300, -800}, {0, -800}};
  for (const auto& c : casi) {
    corrente_amperometro_precedente = c.corrente;
    ferma_tutto();
    e444r_suona_apri_a();
    EXPECT_TRUE(suona(buffer_apri_a));
    EXPECT_EQ(buffer_apri_a->GetVolume(), c.volume) << c.corrente;
  }
  corrente_amperometro_precedente = 0;
}

// The run-down is "in its first half" while it plays up to the middle of its data.
TEST_F(SuoniE444rPasso, LaVerificaDiMetaSeguiLaCodaDeiVentilatori) {
  EXPECT_EQ(e444r_verifica_meta_buffer(), 0);  // not playing
  const int32_t meta = buffer_vm_fine->byte_dati() / 2;
  buffer_vm_fine->SetCurrentPosition(0);
  buffer_vm_fine->Play(0);
  EXPECT_EQ(e444r_verifica_meta_buffer(), 1);
  buffer_vm_fine->SetCurrentPosition(meta);
  EXPECT_EQ(e444r_verifica_meta_buffer(), 1);
  buffer_vm_fine->SetCurrentPosition(meta + 2);
  EXPECT_EQ(e444r_verifica_meta_buffer(), 0);
  buffer_vm_fine->SetCurrentPosition(10);
  buffer_vm_fine->Stop();
  EXPECT_EQ(e444r_verifica_meta_buffer(), 0);
}

}  // namespace prova_e444r_suoni
