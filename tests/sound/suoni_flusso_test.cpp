#include "sound/suoni_flusso.h"

#include "tests/sound/supporto_suono.h"
#include "vehicles/e444r/stato_e444r.h"

namespace prova_suoni_flusso {

using namespace vardomix;
using namespace vardomix::prova;

namespace {

class SuoniFlusso : public ProvaSuono {
 protected:
  void SetUp() override {
    ProvaSuono::SetUp();
    pressione_serbatoi_principali = 5;
    tensione_batterie = 24;
    pulsante_tromba = 0;
    fischio_attivo = 0;
    tromba_in_suono = 0;
    fischio_in_suono = 0;
    suono_tromba_preparato = 1;
    intervallo_suoni = 10;
    for (auto* v : {&campioni_tromba_inizio, &campioni_tromba_centro, &campioni_tromba_fine, &campioni_fischio_inizio,
                    &campioni_fischio_centro, &campioni_fischio_fine})
      v->clear();
  }
  void TearDown() override {
    pulsante_tromba = 0;
    fischio_attivo = 0;
    tromba_in_suono = 0;
    fischio_in_suono = 0;
    ProvaSuono::TearDown();
  }
};

}  // namespace

// The horn's three pieces, as its loader leaves them: the buffer holds the loop piece.
TEST_F(SuoniFlusso, LaTrombaPassaDaInizioACicloAFineSenzaVuoti) {
  const std::vector<int16_t> centro = seno(22000, 100, 10000);          // 0.5 s, 220 whole periods
  const std::vector<int16_t> inizio = seno(13230, 64, 6000, 0.3);       // 0.3 s
  std::vector<int16_t> fine = seno(19845, 30, 12000, 0.7);              // 0.45 s
  for (size_t i = 0; i < fine.size(); ++i) fine[i] = static_cast<int16_t>(fine[i] * (1 - 0.9 * i / fine.size()) + 1);
  carica(buffer_tromba, centro);
  campioni_tromba_centro = byte_di(centro);
  campioni_tromba_inizio = byte_di(inizio);
  campioni_tromba_fine = byte_di(fine);
  blocco_tromba = 2 * static_cast<int32_t>(88200 * 0.1);  // 0.2 s
  durata_tromba_fine = 450;

  std::vector<int16_t> uscita;
  auto passo = [&](int ms) {
    const std::vector<int16_t> parte = ascolta(441 * ms / 10);
    uscita.insert(uscita.end(), parte.begin(), parte.end());
    avanza(ms);
  };
  pulsante_tromba = 1;
  for (int t = 0; t < 1200; t += 10) {  // held 1.2 s: the loop wraps twice
    suoni_tromba_fischio();
    passo(10);
  }
  pulsante_tromba = 0;
  suoni_tromba_fischio();  // the end piece is spliced in
  EXPECT_EQ(tromba_in_suono, 0);
  EXPECT_TRUE(Form2.Timer_tromba3.Enabled());
  for (int t = 0; t < 600; t += 10) passo(10);
  EXPECT_EQ(buffer_tromba->GetStatus(), 0);

  // Start piece first, then the loop from its first sample on, uninterrupted.
  ASSERT_GT(uscita.size(), inizio.size());
  for (size_t i = 0; i < inizio.size(); ++i) ASSERT_EQ(uscita[i], inizio[i]) << i;
  size_t j = 0;  // where the end piece takes over
  for (size_t i = inizio.size(); i + 32 < uscita.size() && j == 0; ++i)
    if (std::equal(fine.begin(), fine.begin() + 32, uscita.begin() + static_cast<long>(i))) j = i;
  ASSERT_GT(j, inizio.size() + 2 * centro.size());
  for (size_t i = inizio.size(); i < j; ++i) ASSERT_EQ(uscita[i], centro[(i - inizio.size()) % centro.size()]) << i;
  // It takes over one sample before a peak of the loop.
  const size_t k = (j - inizio.size()) % centro.size();
  EXPECT_GT(centro[k + 1], centro[k]);
  EXPECT_GE(centro[k + 1], centro[k + 2]);
  EXPECT_GT(centro[k + 1], 0);
  // Then the end piece plays without a gap until the end timer stops the buffer.
  size_t m = j;
  while (m < uscita.size() && uscita[m] == fine[m - j]) ++m;
  EXPECT_GT(m - j, 2205u);  // at least 50 ms of it
  for (size_t i = m; i < uscita.size(); ++i) ASSERT_EQ(uscita[i], 0) << i;
}

TEST_F(SuoniFlusso, UnPezzoInizialePiuLungoDelCicloNonScriveFuoriDalBuffer) {
  const std::vector<int16_t> centro = seno(1000, 50, 9000);
  const std::vector<int16_t> inizio = seno(1500, 20, 3000);
  carica(buffer_fischio, centro);
  campioni_fischio_centro = byte_di(centro);
  campioni_fischio_inizio = byte_di(inizio);
  fischio_attivo = 1;
  suoni_tromba_fischio();
  // Only the last 1000 samples of the start piece fit: they fill the buffer from 0.
  const std::vector<uint8_t> contenuto = leggi_tutto(buffer_fischio);
  const std::vector<uint8_t> atteso = byte_di(std::vector<int16_t>(inizio.end() - 1000, inizio.end()));
  EXPECT_EQ(contenuto, atteso);
  int32_t play = 0, write = 0;
  buffer_fischio->GetCurrentPosition(play, write);
  EXPECT_EQ(play, 0);
}

TEST_F(SuoniFlusso, ConfrontoDeiPicchiSenzaSegnoA8BitEConSegnoA16) {
  // 8-bit: 0xF0 is the peak read unsigned (read signed it would be a trough).
  const std::vector<uint8_t> otto = {0x80, 0x60, 0x70, 0x90, 0xF0, 0x50, 0x40, 0x30, 0x20, 0x10, 0x80, 0x80};
  EXPECT_EQ(posizione_giunzione_fine(otto, 0, 0, 0, 8), 4);
  // 16-bit: past a trough, up to the first positive peak, then one sample back.
  const std::vector<int16_t> sedici = {100, 50, -200, -900, -300, 400, 1200, 800, -10, -20, 0, 0};
  EXPECT_EQ(posizione_giunzione_fine(byte_di(sedici), 0, 0, 0, 16), 2 * 5);
  // A constant loop has no peak: the search gives up where it began.
  EXPECT_EQ(posizione_giunzione_fine(std::vector<uint8_t>(400, 0x80), 10, 6, 0, 8), 16);
  EXPECT_EQ(posizione_giunzione_fine(byte_di(std::vector<int16_t>(200, 0)), 10, 6, 0, 16), 16);
}

TEST_F(SuoniFlusso, IlFischioSegueLaPressioneDeiSerbatoiPrincipali) {
  const std::vector<int16_t> centro = seno(8000, 100, 9000);
  struct caso {
    double pressione;
    int32_t fischio, sibilo;
    bool sibilo_suona;
  } casi[] = {{3.5, 2000, 1140, true}, {3.95, 200, 9000, true}, {4.0, 0, 0, false}, {2.5, 9000, 960, true}};
  for (const caso& c : casi) {
    carica(buffer_fischio, centro);
    carica(buffer_fis_bp, centro);
    campioni_fischio_centro = byte_di(centro);
    campioni_fischio_inizio = byte_di(seno(2000, 50, 4000));
    fischio_in_suono = 0;
    fischio_attivo = 1;
    pressione_serbatoi_principali = c.pressione;
    suoni_tromba_fischio();
    EXPECT_EQ(attenuazione_fischio, c.fischio) << c.pressione;
    EXPECT_EQ(attenuazione_fischio_bp, c.sibilo) << c.pressione;
    EXPECT_EQ(buffer_fischio->GetVolume(), -c.fischio) << c.pressione;
    EXPECT_EQ(buffer_fis_bp->GetStatus() != 0, c.sibilo_suona) << c.pressione;
    if (c.sibilo_suona) {
      EXPECT_EQ(buffer_fis_bp->GetVolume(), -c.sibilo) << c.pressione;
    }
  }
}

TEST_F(SuoniFlusso, UnColpoBreveDiTrombaDuraAlmenoCentoMillisecondiEFiniscePrima) {
  const std::vector<int16_t> centro = seno(22000, 100, 10000);
  carica(buffer_tromba, centro);
  campioni_tromba_centro = byte_di(centro);
  campioni_tromba_inizio = byte_di(seno(4000, 64, 6000));
  campioni_tromba_fine = byte_di(seno(4000, 30, 6000));
  blocco_tromba = 17640;
  durata_tromba_fine = 90;
  pulsante_tromba = 1;
  suoni_tromba_fischio();
  EXPECT_EQ(tromba_in_suono, 1);
  pulsante_tromba = 0;  // released at once: the blast goes on until 100 ms have passed
  for (int t = 20; t <= 100; t += 10) {
    suoni_tromba_fischio();
    EXPECT_EQ(tromba_in_suono, 1) << t;
  }
  int32_t play = 0, write = 0;
  buffer_tromba->GetCurrentPosition(play, write);
  suoni_tromba_fischio();  // 110 ms: the end is spliced, a quarter block early
  EXPECT_EQ(tromba_in_suono, 0);
  const int32_t atteso = posizione_giunzione_fine(campioni_tromba_centro, play, 17640, 2 * (17640 / 4 / 2), 16);
  EXPECT_NE(atteso, posizione_giunzione_fine(campioni_tromba_centro, play, 17640, 0, 16));
  const std::vector<uint8_t> contenuto = leggi_tutto(buffer_tromba);
  for (size_t i = 0; i < campioni_tromba_fine.size(); ++i)
    ASSERT_EQ(contenuto[(static_cast<size_t>(atteso) + i) % contenuto.size()], campioni_tromba_fine[i]) << i;
  EXPECT_EQ(Form2.Timer_tromba3.Interval(), 60);
}

TEST_F(SuoniFlusso, SenzaBatteriaLaTrombaNonPartaEConBatteriaBassaFinisce) {
  const std::vector<int16_t> centro = seno(22000, 100, 10000);
  carica(buffer_tromba, centro);
  campioni_tromba_centro = byte_di(centro);
  pulsante_tromba = 1;
  tensione_batterie = 15;
  suoni_tromba_fischio();
  EXPECT_EQ(tromba_in_suono, 0);
  tensione_batterie = 24;
  suoni_tromba_fischio();
  EXPECT_EQ(tromba_in_suono, 1);
  tensione_batterie = 13.9;  // key still held
  for (int t = 0; t < 100; t += 10) suoni_tromba_fischio();
  EXPECT_EQ(tromba_in_suono, 0);
}

TEST_F(SuoniFlusso, ITimerDiRiempimentoNonToccanoUnoSlotVuoto) {
  campioni_compressore_pa_centro = byte_di(seno(1000, 50, 9000));
  Form2.Timer_cpa1.Enabled(true);
  Form2.Timer_cpa3.Interval(10);
  Form2.Timer_cpa3.Enabled(true);
  avanza(50);  // no buffer in the slot: nothing to refill or stop, and no crash
  EXPECT_FALSE(buffer_compressore_pa);
  EXPECT_FALSE(Form2.Timer_cpa1.Enabled());
  EXPECT_FALSE(Form2.Timer_cpa3.Enabled());
}

}  // namespace prova_suoni_flusso
