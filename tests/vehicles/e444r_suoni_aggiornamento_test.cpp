#include "vehicles/e444r/suoni_e444r_aggiornamento.h"

#include "frame/form1.h"
#include "frame/form2.h"
#include "platform/numeri.h"
#include "platform/timer.h"
#include "tests/vehicles/e444r_suoni_prova.h"
#include "view/stato_view.h"

namespace prova_e444r_suoni_aggiornamento {

using namespace vardomix;
using namespace vardomix::prova;

namespace {

class SuoniE444rAggiornamento : public ProvaSuoniE444r {
 protected:
  void SetUp() override {
    ProvaSuoniE444r::SetUp();
    tacca = tacca_precedente = 0;
    discesa_tacche_rapida = 0;
    comando_manuale_inserito = comando_manuale_inserito_precedente = 0;
    circuiti_comando_alimentati = 0;
    passaggio_livello_attraversato = 0;
    banco_presente = 0;
    freno_a_mano = freno_a_mano_disegnato = 0;
    come_disegnato();
  }
  void TearDown() override {
    banco_presente = 0;
    passaggio_livello_attraversato = 0;
    Form2.Timer_vm1.Enabled(false);
    Form2.Timer_vm2.Enabled(false);
    Form2.Timer_suoni_disinserzione.Enabled(false);
    ProvaSuoniE444r::TearDown();
  }
  // Every drawn copy equal to its value, as after the desk's drawing.
  static void come_disegnato() {
    indebolimento_campo_disegnato = indebolimento_campo;
    spia_rec_disegnata = spia_rec;
    ir_chiuso_disegnato = ir_chiuso;
    batterie_inserite_disegnate = batterie_inserite;
    interruttore_primo_alzamento_disegnato = interruttore_primo_alzamento;
    velocita_massima_treno_disegnata = velocita_massima_treno;
    interruttore_t1_disegnato = interruttore_t1;
    interruttore_t2_disegnato = interruttore_t2;
    interruttore_gs_disegnato = interruttore_gs;
    interruttore_cd_disegnato = interruttore_cd;
    interruttore_vr_disegnato = interruttore_vr;
    interruttore_cc_disegnato = interruttore_cc;
    interruttore_fari_bassi_disegnato = interruttore_fari_bassi;
    interruttore_fari_alti_disegnato = interruttore_fari_alti;
    pulsante_s_disegnato = pulsante_s;
    rs_modo_disegnato = scenario.condizioni_iniziali.stato_rs;
    rec_comando_disegnato = rec_comando;
    chiave_banco_disegnata = chiave_banco;
    freno_a_mano_disegnato = freno_a_mano;
  }
  // The opening click is in either of its two buffers.
  static const buffer_suono* apri_che_suona() {
    if (suona(buffer_apri)) return &buffer_apri;
    if (suona(buffer_apri_2)) return &buffer_apri_2;
    return nullptr;
  }
};

}  // namespace

// The rolling noise by speed and by the class of a level crossing under the train.
TEST_F(SuoniE444rAggiornamento, IlRumoreDiRotolamentoSegueVelocitaEPassaggioALivello) {
  ASSERT_EQ(frequenza_fondo, 22050);
  const struct {
    double v;
    int32_t classe, volume, frequenza;
  } casi[] = {{0, 0, -9900, 6615},      {-12, 0, -6200, 9261},   {12, 0, -6200, 9261},   {70, 0, -350, 22050},
              {80, 0, -200, 22050},     {20, 10, 0, 22050},      {40, 10, -250, 27783}};
  for (const auto& c : casi) {
    velocita_treno = c.v;
    passaggio_livello_attraversato = c.classe;
    e444r_aggiorna_suoni();
    EXPECT_EQ(buffer_fondo->GetVolume(), c.volume) << c.v << " " << c.classe;
    EXPECT_EQ(buffer_fondo->GetFrequency(), c.frequenza) << c.v << " " << c.classe;
    EXPECT_TRUE(suona(buffer_fondo));
  }
}

// The click of each notch change.
TEST_F(SuoniE444rAggiornamento, OgniCambioDiTaccaHaIlSuoScatto) {
  enum quale { nessuno, chiudi, chiudi_apri, apri, apri_a };
  const struct {
    int32_t da, a;
    quale scatto;
    int32_t volume;
  } casi[] = {{0, 1, chiudi, -400},   {11, 12, chiudi_apri, -200}, {10, 12, nessuno, 0},   {43, 44, chiudi, -800},
              {44, 45, chiudi, -1000}, {45, 46, apri, -100},        {46, 47, chiudi, -600}, {47, 48, apri, 0},
              {48, 49, chiudi, -800},  {55, 56, chiudi_apri, 0},    {54, 56, nessuno, 0},   {60, 61, chiudi_apri, 0},
              {1, 0, apri_a, -800},    {49, 48, chiudi, -1000},     {48, 47, apri, 0},      {50, 49, apri, -200},
              {47, 46, chiudi, -600},  {30, 29, apri, -400},        {20, 20, nessuno, 0}};
  for (const auto& c : casi) {
    ferma_tutto();
    tacca_precedente = c.da;
    tacca = c.a;
    e444r_aggiorna_suoni();
    const buffer_suono* suonato = suona(buffer_chiudi)        ? &buffer_chiudi
                                  : suona(buffer_chiudi_apri) ? &buffer_chiudi_apri
                                  : suona(buffer_apri_a)      ? &buffer_apri_a
                                                              : apri_che_suona();
    const buffer_suono* atteso = c.scatto == chiudi        ? &buffer_chiudi
                                 : c.scatto == chiudi_apri ? &buffer_chiudi_apri
                                 : c.scatto == apri_a      ? &buffer_apri_a
                                 : c.scatto == apri        ? apri_che_suona()
                                                           : nullptr;
    EXPECT_EQ(suonato, atteso) << c.da << " -> " << c.a;
    if (suonato && c.scatto != nessuno) {
      EXPECT_EQ((*suonato)->GetVolume(), c.volume) << c.da << " -> " << c.a;
    }
    if (c.scatto == apri) {
      EXPECT_NE(atteso, nullptr) << c.da << " -> " << c.a;
    }
  }
}

// A fast run-down clicks once; notch changes stay silent until 700 ms after its clatter ended.
TEST_F(SuoniE444rAggiornamento, LaDisinserzioneRapidaSuonaUnaVoltaPoiTace) {
  discesa_tacche_rapida = 2;
  e444r_aggiorna_suoni();
  EXPECT_TRUE(suona(buffer_comando_2));
  EXPECT_EQ(discesa_tacche_rapida, 10);
  EXPECT_FALSE(Form2.Timer_suoni_disinserzione.Enabled());  // the clatter still plays
  ascolta(FREQUENZA_MISCELATORE);                          // and ends
  tacca_precedente = 30;
  tacca = 20;
  e444r_aggiorna_suoni();
  EXPECT_EQ(apri_che_suona(), nullptr);
  EXPECT_FALSE(suona(buffer_comando_2));
  EXPECT_TRUE(Form2.Timer_suoni_disinserzione.Enabled());
  avanza(710);
  EXPECT_EQ(discesa_tacche_rapida, 0);
  e444r_aggiorna_suoni();
  EXPECT_NE(apri_che_suona(), nullptr);
}

// Blowers: the start piece is spliced to end at the buffer's end; back in neutral for more
// than 4 s (counted while no splice runs) the run-down plays; stopped within 2 s of the start
// the run-down begins four bytes later for every byte of start heard.
TEST_F(SuoniE444rAggiornamento, IVentilatoriPartonoEFinisconoConLeGiunte) {
  const int32_t o = int32_t(campioni_vm_centro.size() - campioni_vm_inizio.size());
  senso_marcia = 1;
  stato_banco = 3;
  e444r_aggiorna_suoni();
  ASSERT_EQ(suono_motoventilatori_attivo, 1);
  EXPECT_TRUE(suona(buffer_vm));
  EXPECT_TRUE(Form2.Timer_vm1.Enabled());
  buffer_vm->GetCurrentPosition(cursore_suono);
  EXPECT_EQ(cursore_suono.cursore_lettura, o);
  std::vector<uint8_t> coda(campioni_vm_inizio.size());
  buffer_vm->ReadBuffer(o, int32_t(coda.size()), coda.data());
  EXPECT_EQ(coda, campioni_vm_inizio);

  // Stopped after half a second: 0.5 s of 16-bit sound at 22050 Hz heard.
  ascolta(FREQUENZA_MISCELATORE / 2);
  buffer_vm->GetCurrentPosition(cursore_suono);
  const int32_t sentiti = cursore_suono.cursore_lettura - o;
  ASSERT_NEAR(sentiti, 22050, 8);
  stato_banco = 0;
  e444r_aggiorna_suoni();
  EXPECT_EQ(suono_motoventilatori_attivo, 0);
  EXPECT_FALSE(suona(buffer_vm));
  EXPECT_TRUE(suona(buffer_vm_fine));
  buffer_vm_fine->GetCurrentPosition(cursore_suono);
  EXPECT_EQ(cursore_suono.cursore_lettura, buffer_vm_fine->byte_dati() - 4 * sentiti);
  EXPECT_FALSE(Form2.Timer_vm1.Enabled());

  // Running: neutral for 3 s and back keeps them; 4 s and a frame more runs them down.
  buffer_vm_fine->Stop();
  buffer_vm_fine->SetCurrentPosition(0);
  stato_banco = 3;
  e444r_aggiorna_suoni();
  ASSERT_EQ(suono_motoventilatori_attivo, 1);
  Form2.Timer_vm1.Enabled(false);  // the splice done
  passo_tempo = 0.0625;
  senso_marcia = 0;
  for (int i = 0; i < 48; ++i) e444r_aggiorna_suoni();
  senso_marcia = 1;
  e444r_aggiorna_suoni();
  senso_marcia = 0;
  for (int i = 0; i < 64; ++i) e444r_aggiorna_suoni();
  EXPECT_EQ(suono_motoventilatori_attivo, 1) << "exactly 4 s";
  e444r_aggiorna_suoni();
  EXPECT_EQ(suono_motoventilatori_attivo, 0);
  EXPECT_TRUE(suona(buffer_vm_fine));
  buffer_vm_fine->GetCurrentPosition(cursore_suono);
  EXPECT_EQ(cursore_suono.cursore_lettura, 0);  // the whole run-down
}

// Lowering a pantograph vents louder the fuller its cylinder, not at all up to 0.6 bar.
TEST_F(SuoniE444rAggiornamento, LAbbassamentoDelPantografoSecondoLaPressione) {
  const double volume_cilindro = volume_cilindro_pantografo_1, aria = aria_cilindro_pantografo_1;
  const struct {
    double bar;
    bool suona;
    int32_t volume;
  } casi[] = {{0.5, false, 0}, {0.6, false, 0}, {1.0, true, -2000}, {4.2, true, -400}, {5.0, true, 0}, {7.0, true, 0}};
  for (const auto& c : casi) {
    ferma_tutto();
    aria_cilindro_pantografo_1 = (c.bar + 1) * volume_cilindro;
    manovra_pantografo_1 = 2;
    e444r_aggiorna_suoni();
    EXPECT_EQ(manovra_pantografo_1, 0);
    EXPECT_EQ(suona(buffer_pantografo1_giu), c.suona) << c.bar;
    if (c.suona) {
      EXPECT_EQ(buffer_pantografo1_giu->GetVolume(), c.volume) << c.bar;
    }
  }
  buffer_pantografo1_giu->Play(0);
  manovra_pantografo_1 = 1;
  e444r_aggiorna_suoni();
  EXPECT_TRUE(suona(buffer_pantografo1_su));
  EXPECT_FALSE(suona(buffer_pantografo1_giu));
  aria_cilindro_pantografo_1 = aria;
}

// Switch clicks: a change since the drawing clicks once, a forced redraw (−1) stays silent;
// with the physical desk in use only when the menu asks for its switches' noises.
TEST_F(SuoniE444rAggiornamento, GliInterruttoriScattanoSoloDopoUnCambio) {
  const int32_t fari = interruttore_fari_alti, gs = interruttore_gs, ir = ir_chiuso, chiave = chiave_banco;
  interruttore_fari_alti_disegnato = 0;
  interruttore_fari_alti = 1;
  e444r_aggiorna_suoni();
  EXPECT_TRUE(suona(buffer_interruttore_su));
  EXPECT_EQ(buffer_interruttore_su->GetVolume(), -500);
  come_disegnato();
  ferma_tutto();
  interruttore_fari_alti = 0;
  e444r_aggiorna_suoni();
  EXPECT_TRUE(suona(buffer_interruttore_giu));
  EXPECT_EQ(buffer_interruttore_giu->GetVolume(), -300);

  ferma_tutto();
  come_disegnato();
  chiave_banco_disegnata = 0;
  chiave_banco = 1;  // the key going in plays the file named "off"
  ir_chiuso_disegnato = 0;
  ir_chiuso = 1;
  e444r_aggiorna_suoni();
  EXPECT_TRUE(suona(buffer_comando_5));
  EXPECT_TRUE(suona(buffer_chiudi));

  ferma_tutto();
  come_disegnato();
  interruttore_gs = 1 - interruttore_gs;
  interruttore_gs_disegnato = -1;
  ir_chiuso = 0;
  ir_chiuso_disegnato = -1;
  e444r_aggiorna_suoni();
  EXPECT_FALSE(suona(buffer_interruttore_su) || suona(buffer_interruttore_giu) || suona(buffer_ir_apertura));

  come_disegnato();
  banco_presente = -1;
  Form1.riproduci_rumori_interruttori_banco_.Checked(false);
  interruttore_gs = 1 - interruttore_gs;
  e444r_aggiorna_suoni();
  EXPECT_FALSE(suona(buffer_interruttore_su) || suona(buffer_interruttore_giu));
  Form1.riproduci_rumori_interruttori_banco_.Checked(true);
  e444r_aggiorna_suoni();
  EXPECT_TRUE(suona(buffer_interruttore_su) || suona(buffer_interruttore_giu));
  Form1.riproduci_rumori_interruttori_banco_.Checked(false);

  interruttore_fari_alti = fari;
  interruttore_gs = gs;
  ir_chiuso = ir;
  chiave_banco = chiave;
}

// The hand-brake ratchet loops while the wheel turns, loudest at mid travel, and stops only
// at either end.
TEST_F(SuoniE444rAggiornamento, IlFrenoAManoSuonaFinoAFineCorsa) {
  const struct {
    double valore, disegnato;
    bool suona;
    int32_t volume;
  } passi[] = {{0.1, 0.0, true, -800}, {0.5, 0.4, true, 0}, {0.5, 0.5, true, 0}, {0.9, 0.8, true, -800},
               {1.0, 0.9, false, 0},   {0.7, 1.0, true, -400}, {0.0, 0.1, false, 0}};
  for (const auto& p : passi) {
    freno_a_mano = p.valore;
    freno_a_mano_disegnato = p.disegnato;
    e444r_aggiorna_suoni();
    ASSERT_TRUE(buffer_freno_a_mano);
    EXPECT_EQ(suona(buffer_freno_a_mano), p.suona) << p.valore;
    if (p.suona) {
      EXPECT_EQ(buffer_freno_a_mano->GetVolume(), p.volume) << p.valore;
    }
  }
  EXPECT_TRUE(fatali.empty());
}

// The static converter hums from desk state 2, a little higher and louder for each load.
TEST_F(SuoniE444rAggiornamento, IlConvertitoreStaticoSaleConICarichi) {
  stato_banco = 1;
  e444r_aggiorna_suoni();
  EXPECT_FALSE(suona(buffer_gs));
  stato_banco = 4;
  const int32_t compressore = compressore_in_moto;
  e444r_aggiorna_suoni();
  EXPECT_TRUE(suona(buffer_gs));
  EXPECT_EQ(buffer_gs->GetFrequency(), 22050);
  EXPECT_EQ(buffer_gs->GetVolume(), -1300);
  suono_motoventilatori_attivo = 1;
  compressore_in_moto = 1;
  senso_marcia = 1;  // keeps the blowers as they are
  e444r_aggiorna_suoni();
  EXPECT_EQ(buffer_gs->GetFrequency(), CLng(22050 * 3 / 100.0 + CLng(22050 * 3 / 100.0 + 22050)));
  EXPECT_EQ(buffer_gs->GetVolume(), -1100);
  EXPECT_EQ(suono_compressore_attivo, 1);
  compressore_in_moto = compressore;
}

}  // namespace prova_e444r_suoni_aggiornamento
