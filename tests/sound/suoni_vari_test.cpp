/*
 * Checks one-off vehicle sounds: door buttons, the whistle of the graduable brake and the coupling
 * noises. Each test loads short tones into the global buffers, sets the state the sound function
 * reads, calls it and looks at which buffer plays. No audio is rendered, so a started buffer keeps
 * playing until something stops it.
 */
#include "sound/suoni_vari.h"

#include "tests/sound/supporto_suono.h"
#include "vehicles/e444r/stato_e444r.h"

namespace prova_suoni_vari {

using namespace vardomix;
using namespace vardomix::prova;

namespace {
using SuoniVari = ProvaSuono;
}

// A sound is due when the button differs from its last drawn state: 0 to 1 opens, 1 to 0 closes. A
// drawn state of −1 counts as no change, so neither sound plays.
TEST_F(SuoniVari, IPulsantiPorteSuonanoSoloQuandoCambiano) {
  carica(buffer_porte_apertura, seno(4000, 50, 5000), 44100, "apri.wav");
  carica(buffer_porte_chiusura, seno(3000, 50, 5000), 44100, "chiudi.wav");
  struct caso {
    int32_t pulsante, disegnato;
    bool apertura, chiusura;
  } casi[] = {{1, 0, true, false}, {0, 1, false, true}, {1, -1, false, false}, {0, -1, false, false}, {1, 1, false, false}};
  for (const caso& c : casi) {
    buffer_porte_apertura->Stop();
    buffer_porte_chiusura->Stop();
    pulsante_apertura_porte_dx = c.pulsante;
    pulsante_apertura_porte_dx_disegnato = c.disegnato;
    pulsante_apertura_porte_sx = 0;
    pulsante_apertura_porte_sx_disegnato = 0;
    riproduci_suoni_porte();
    EXPECT_EQ(buffer_porte_apertura->GetStatus() != 0, c.apertura) << c.pulsante << " " << c.disegnato;
    EXPECT_EQ(buffer_porte_chiusura->GetStatus() != 0, c.chiusura) << c.pulsante << " " << c.disegnato;
  }
  // The left button the same way.
  buffer_porte_apertura->Stop();
  // Both right-hand values are made equal so that only the left button can cause the sound; its
  // drawn state is still 0 from the loop.
  pulsante_apertura_porte_dx = pulsante_apertura_porte_dx_disegnato = 0;
  pulsante_apertura_porte_sx = 1;
  riproduci_suoni_porte();
  EXPECT_NE(buffer_porte_apertura->GetStatus(), 0);
  pulsante_apertura_porte_sx = 0;
  pulsante_apertura_porte_sx_disegnato = -1;
}

TEST_F(SuoniVari, IlSibiloDelModerabileSegueLaVelocitaDelFreno) {
  carica(buffer_freno_m, seno(4000, 50, 5000), 44100, "freno.wav");
  carica(buffer_sfreno_m, seno(4000, 40, 5000), 44100, "sfreno.wav");
  struct caso {
    int32_t direzione;
    double livello, ritardato;
    bool freno, sfreno;
    int32_t volume;
  } casi[] = {
      {1, 0.30, 0.50, true, false, 0},       // applying fast: full
      {1, 0.50, 0.30, false, true, 0},       // releasing fast
      {0, 0.50, 0.30, true, false, 0},       // the other direction convention
      {1, 0.50, 0.489, false, true, -3623},  // c = 0.011
      {1, 0.50, 0.495, false, false, 0},     // within ±0.01: silent
  };
  // Nothing is stopped between rows, so the call itself must silence the buffer the row before
  // started. With direction 1 a level below the delayed one means applying: 0.30 − 0.50 = −0.20.
  // Direction 0 swaps the two buffers.
  for (const caso& c : casi) {
    livello_freno_moderabile = c.livello;
    livello_freno_moderabile_ritardato = c.ritardato;
    riproduci_suoni_moderabile(c.direzione);
    EXPECT_EQ(buffer_freno_m->GetStatus() != 0, c.freno) << c.livello << " " << c.ritardato;
    EXPECT_EQ(buffer_sfreno_m->GetStatus() != 0, c.sfreno) << c.livello << " " << c.ritardato;
    const buffer_suono& attivo = c.freno ? buffer_freno_m : buffer_sfreno_m;
    if (c.freno || c.sfreno) {
      EXPECT_EQ(attivo->GetVolume(), c.volume) << c.livello << " " << c.ritardato;
    }
  }
  // These globals are not reset by the fixture, so they are put back here for later tests.
  livello_freno_moderabile = livello_freno_moderabile_ritardato = 0;
}

TEST_F(SuoniVari, ISuoniDiAgganciosuonanoUnaVoltaDaCapo) {
  struct caso {
    buffer_suono* buffer;
    void (*suono)();
  } casi[] = {{&buffer_aggancio_respingenti, suono_aggancio_respingenti},
              {&buffer_aggancio_automatico, suono_aggancio_automatico},
              {&buffer_aggancio_maglia, suono_aggancio_maglia},
              {&buffer_taglio_scarica, suono_taglio_scarica},
              {&buffer_taglio_maglia, suono_taglio_maglia}};
  for (const caso& c : casi) {
    c.suono();  // an empty slot: nothing
    carica(*c.buffer, seno(4000, 50, 5000));
    (*c.buffer)->SetVolume(-3000);
    (*c.buffer)->SetCurrentPosition(2000);
    // The call must undo the lowered volume and the moved cursor. Status is compared for equality,
    // so a looping buffer would fail.
    c.suono();
    int32_t play = 0, write = 0;
    (*c.buffer)->GetCurrentPosition(play, write);
    EXPECT_EQ(play, 0);
    EXPECT_EQ((*c.buffer)->GetVolume(), 0);
    EXPECT_EQ((*c.buffer)->GetStatus(), DSBSTATUS_PLAYING);
  }
}

}  // namespace prova_suoni_vari
