/*
 * Checks the sounds that depend on where the train is on the line, from crossing bell and wheel
 * squeal to tunnel, bridge and background noise. Each test writes the global position, speed and
 * line cells, calls one update function directly and reads back the buffer it acts on. That state
 * outlives a test, so the fixture resets it first. Volumes are hundredths of a decibel below full,
 * speeds are in m/s and cells are 50 m long.
 */
#include "sound/suoni_linea.h"

#include "platform/numeri.h"
#include "scenario/stato_scenario.h"
#include "supervision/stato_supervision.h"
#include "tests/sound/supporto_suono.h"
#include "view/stato_view.h"

namespace prova_suoni_linea {

using namespace vardomix;
using namespace vardomix::prova;

namespace {

class SuoniLinea : public ProvaSuono {
 protected:
  void SetUp() override {
    ProvaSuono::SetUp();
    segmenti_linea.assign(40, tipo_segmento{});
    passo_tempo = 0;
    velocita_treno = 0;
    posizione_treno = 0;
    rs_frenatura = 0;
    stato_pl_senza_barriere = 0;
    suono_galleria_attivo = 0;
    cavalcavia_inizio = cavalcavia_fine = 0;
    tipo_suono_ponte = 0;
    stridio_suono = 0;
  }
  void TearDown() override {
    segmenti_linea.clear();
    ProvaSuono::TearDown();
  }
  // Neither index is range-checked: cella must be 0 to 39 and slot must fit the object array.
  // Fields other than these three keep their defaults.
  static void metti_oggetto(int cella, int slot, uint8_t codice, std::array<int16_t, 5> parametri, uint8_t valore) {
    tipo_oggetto& o = segmenti_linea[static_cast<size_t>(cella)].oggetti[static_cast<size_t>(slot)];
    o.codice = codice;
    o.parametri = parametri;
    o.valore = valore;
  }
};

}  // namespace

// A crossing of 10 m ending at 486 m (object in section 10): its middle is at 481 m.
TEST_F(SuoniLinea, LaCampanaDelPassaggioALivelloSiSenteConDistanzaEDoppler) {
  metti_oggetto(10, 3, 57, {0, 100, 30, 0, 0}, 25);  // loudness 5, class 2, 30 km/h
  carica(buffer_campana_pl, seno(44100, 100, 10000));  // 441 Hz
  frequenza_campana_pl = buffer_campana_pl->GetFrequency();
  ASSERT_EQ(frequenza_campana_pl, 44100);
  velocita_treno = 25;
  struct caso {
    double posizione;
    int32_t attenuazione, frequenza, classe, limite;
  } casi[] = {
      {421, 1200, 47600, 0, 0},  // 60 m ahead: 340 / (340 − 25)
      {481, 0, 44100, 2, 30},    // at the middle
      {511, 1200, 41079, 0, 0},  // 30 m past: 340 / (340 + 25)
  };
  // The rows share one buffer, so each call must set volume, pitch and crossing values anew. The
  // fade is steeper behind the crossing: 1200 is reached 60 m ahead but only 30 m past, 20 a metre
  // against 40.
  for (const caso& c : casi) {
    posizione_treno = c.posizione;
    riproduci_campana_pl();
    ASSERT_NE(buffer_campana_pl->GetStatus(), 0) << c.posizione;
    EXPECT_EQ(buffer_campana_pl->GetVolume(), -c.attenuazione) << c.posizione;
    EXPECT_EQ(buffer_campana_pl->GetFrequency(), c.frequenza) << c.posizione;
    EXPECT_EQ(passaggio_livello_attraversato, c.classe) << c.posizione;
    EXPECT_EQ(velocita_passaggio_livello, c.limite) << c.posizione;
    ascolta(2048);  // past the volume ramp
    const std::vector<int16_t> s = ascolta(11025);
    EXPECT_NEAR(rms(s), 10000 / std::sqrt(2.0) * std::pow(10.0, -c.attenuazione / 2000.0), 60) << c.posizione;
    EXPECT_NEAR(frequenza_misurata(s), 441.0 * c.frequenza / 44100, 0.5) << c.posizione;
  }
  posizione_treno = 531;  // 50 m past: silent
  riproduci_campana_pl();
  EXPECT_EQ(buffer_campana_pl->GetStatus(), 0);
}

// Each file has its own length, so the byte count tells which was loaded: 1000, 1200 or 1400
// samples of two bytes. Exactly 35 km/h still takes _vb and exactly 70 km/h _vm; 20 m/s is 72 km/h
// and takes _va, in reverse too.
TEST_F(SuoniLinea, LoStridioSceglieIlFileDallaFasciaDiVelocita) {
  scrivi("444r/suoni/444_rotaie_stridio_7_vb.wav", wav(seno(1000, 50, 5000)));
  scrivi("444r/suoni/444_rotaie_stridio_7_vm.wav", wav(seno(1200, 50, 5000)));
  scrivi("444r/suoni/444_rotaie_stridio_7_va.wav", wav(seno(1400, 50, 5000)));
  struct caso {
    double velocita;
    int32_t byte;
  } casi[] = {{9, 2000}, {35 / 3.6, 2000}, {15, 2400}, {70 / 3.6, 2400}, {20, 2800}, {-20, 2800}};
  passo_tempo = 0.1;
  for (const caso& c : casi) {
    // The call zeroes stridio_suono once it has loaded the file, so each row must ask again. The
    // fade also starts over: at 9 m/s the first step gives −4000 + 1380 × 0.1 = −3862.
    stridio_suono = 7;
    stridio_posizione = 100;
    stridio_lunghezza = 50;
    stridio_velocita_soglia = 0;
    stridio_velocita_massima = 100;
    posizione_treno = 100;
    velocita_treno = c.velocita;
    riproduci_stridio_ruote();
    ASSERT_TRUE(buffer_stridio) << c.velocita;
    EXPECT_EQ(buffer_stridio->byte_dati(), c.byte) << c.velocita;
    EXPECT_EQ(buffer_stridio->GetStatus(), DSBSTATUS_PLAYING | DSBSTATUS_LOOPING) << c.velocita;
    EXPECT_EQ(stridio_suono, 0);
    // Faded in from −4000 by (20 |v| + 1200) × the time step.
    EXPECT_EQ(buffer_stridio->GetVolume(), CLng(-4000 + (20 * std::fabs(c.velocita) + 1200) * 0.1)) << c.velocita;
  }
  EXPECT_TRUE(fatali.empty());
}

TEST_F(SuoniLinea, LoStridioSvanisceDopoLaZonaESiFermaTornandoIndietro) {
  scrivi("444r/suoni/444_rotaie_stridio_3_vb.wav", wav(seno(1000, 50, 5000)));
  stridio_suono = 3;
  stridio_posizione = 100;
  stridio_lunghezza = 20;
  stridio_velocita_soglia = 5;
  stridio_velocita_massima = 30;
  velocita_treno = 4;  // below the window: held down to (4 − 5) × 10000
  posizione_treno = 100;
  passo_tempo = 0.5;
  riproduci_stridio_ruote();
  EXPECT_EQ(buffer_stridio->GetVolume(), -9990);
  velocita_treno = 10;
  // Each step now adds (20 × 10 + 1200) × 0.5 = 700, so twenty are more than enough to climb from
  // −9990, and the volume stops at 0.
  for (int i = 0; i < 20; ++i) riproduci_stridio_ruote();
  EXPECT_EQ(buffer_stridio->GetVolume(), 0);
  posizione_treno = 121;  // past the zone: −700 a call, stopped below −4000
  int chiamate = 0;
  // Five calls bring the volume to −3500 and the sixth passes −4000, which stops the buffer. The
  // limit of 20 makes a fade that never ends fail the test instead of hanging it.
  while (buffer_stridio->GetStatus() != 0 && chiamate < 20) {
    riproduci_stridio_ruote();
    ++chiamate;
  }
  EXPECT_EQ(chiamate, 6);
  posizione_treno = 100;
  buffer_stridio->Play(DSBPLAY_LOOPING);
  riproduci_stridio_ruote();
  EXPECT_NE(buffer_stridio->GetStatus(), 0);
  posizione_treno = 69;  // 31 m back before the zone
  riproduci_stridio_ruote();
  EXPECT_EQ(buffer_stridio->GetStatus(), 0);
}

TEST_F(SuoniLinea, InGallerialPezzoDiIngressoDipendeDallaVelocita) {
  for (int c = 10; c <= 14; ++c) segmenti_linea[static_cast<size_t>(c)].galleria = 1;  // 475 … 725 m
  // The loop is 40000 bytes, the pieces 6000 and 10000. Playback starts one piece length before
  // the end, then wraps to the start of the loop.
  const std::vector<int16_t> ciclo = seno(20000, 100, 9000);
  campioni_galleria = byte_di(ciclo);
  campioni_galleria_i = byte_di(seno(3000, 40, 4000));
  campioni_galleria_iv = byte_di(seno(5000, 40, 4000));
  struct caso {
    double posizione, velocita;
    int32_t cursore, volume;
    bool timer;
  } casi[] = {
      {600, 20, 40000 - 6000, -1080, true},   // above 8 m/s: the _i piece
      {600, 40, 40000 - 10000, -660, true},   // above 35 m/s: the _iv piece
      {600, 5, 0, -1932, false},              // slow: no piece, the loop as it stands
      {480, 5, 0, -3381, false},              // 1 m inside the portal: softened by 3/4
  };
  for (const caso& c : casi) {
    // A fresh buffer has its cursor at 0, and the cleared flag and timer make each row a new entry
    // into the tunnel, independent of the row before.
    carica(buffer_galleria, ciclo);
    suono_galleria_attivo = 0;
    Form2.Timer_gall_1.Enabled(false);
    posizione_treno = c.posizione;
    velocita_treno = c.velocita;
    suoni_galleria();
    int32_t play = 0, write = 0;
    buffer_galleria->GetCurrentPosition(play, write);
    EXPECT_EQ(play, c.cursore) << c.velocita;
    // Near the portal the attenuation grows by three quarters: at 5 m/s, 1932 × 1.75 = 3381.
    EXPECT_EQ(volume_galleria, c.volume) << c.velocita;
    EXPECT_EQ(buffer_galleria->GetVolume(), c.volume) << c.velocita;
    EXPECT_NE(buffer_galleria->GetStatus(), 0) << c.velocita;
    EXPECT_EQ(suono_galleria_attivo, 1) << c.velocita;
    EXPECT_EQ(Form2.Timer_gall_1.Enabled(), c.timer) << c.velocita;
  }
  // Out of the tunnel and with no overpass in view the noise stops.
  posizione_treno = 900;
  suoni_galleria();
  EXPECT_EQ(buffer_galleria->GetStatus(), 0);
  EXPECT_EQ(suono_galleria_attivo, 0);
  // Under an overpass (902 … 915 m) it comes back.
  cavalcavia_inizio = 902;
  // The train is still at 900 m, so the noise must start 2 m before the overpass does.
  cavalcavia_fine = 915;
  velocita_treno = 20;
  suoni_galleria();
  EXPECT_NE(buffer_galleria->GetStatus(), 0);
  EXPECT_EQ(suono_galleria_attivo, 1);
}

TEST_F(SuoniLinea, IlPonteRimbombaSecondoTipoVelocitaEDistanza) {
  carica(buffer_ponte, seno(2000, 50, 8000), 22050);
  frequenza_ponte = 22050;
  tipo_suono_ponte = 2;
  velocita_treno = 10;
  struct caso {
    double posizione;
    int32_t volume;
  } casi[] = {{498, -2000}, {500, -1400}, {502, -800}, {510, -800}};
  // The rumble gains 300 a metre from 498 m, reaches −800 at 502 m and holds it. Speed is the same
  // in each row, and so is the pitch.
  for (const caso& c : casi) {
    posizione_treno = c.posizione;
    suoni_ponte();
    EXPECT_EQ(buffer_ponte->GetVolume(), c.volume) << c.posizione;
    EXPECT_EQ(buffer_ponte->GetFrequency(), 17640) << c.posizione;  // 40 m/s from 50: × 0.8
    EXPECT_NE(buffer_ponte->GetStatus(), 0);
  }
  tipo_suono_ponte = 0;
  suoni_ponte();
  EXPECT_EQ(buffer_ponte->GetStatus(), 0);
}

TEST_F(SuoniLinea, IlRumoreDiFondoCambiaOltreIlPuntoEUnaVoltaSola) {
  scrivi("Taf/suoni/Taf_fondo_9.wav", wav(seno(3000, 50, 5000), 22050));
  tipo_mezzo = "TAF";
  // The parameters carry the new number 9, the levels 7 and 6, and the offset stored 100 too high:
  // 130 stands for 30 m.
  metti_oggetto(5, 2, 47, {0, 9, 7, 6, 130}, 0);  // change at 50 × 5 + 30 − 100 = 180 m
  suono_fondo_numero = 1;
  livello_suono_fondo_1 = livello_suono_fondo_2 = 5;
  posizione_treno = 180;
  suono_fondo_cella_fatta = 0;
  // A train exactly at 180 m is not yet past the point; the done flag stays 0 so that a later call
  // can still make the change.
  cambia_rumore_fondo(5, 2);
  EXPECT_FALSE(buffer_fondo);
  EXPECT_EQ(suono_fondo_cella_fatta, 0);
  posizione_treno = 181;
  cambia_rumore_fondo(5, 2);
  ASSERT_TRUE(buffer_fondo);
  EXPECT_TRUE(fatali.empty());
  EXPECT_EQ(buffer_fondo->byte_dati(), 6000);
  EXPECT_EQ(buffer_fondo->GetStatus(), 0);  // the vehicle's update plays it
  EXPECT_EQ(frequenza_fondo, 22050);
  EXPECT_EQ(suono_fondo_numero, 9);
  EXPECT_EQ(livello_suono_fondo_1, 7);
  EXPECT_EQ(livello_suono_fondo_2, 6);
  EXPECT_EQ(suono_fondo_cella_fatta, 1);
  const buffer_suono prima = buffer_fondo;
  // With the flag cleared the call runs again, finds number and levels already in force, keeps the
  // buffer and just marks the cell done.
  suono_fondo_cella_fatta = 0;
  cambia_rumore_fondo(5, 2);  // the same parameters: no reload
  EXPECT_EQ(buffer_fondo, prima);
  EXPECT_EQ(suono_fondo_cella_fatta, 1);
  cambia_rumore_fondo(99, 2);  // outside the table: nothing
  cambia_rumore_fondo(5, 15);
}

}  // namespace prova_suoni_linea
