/*
 * Checks the life of the sound buffers: loading from a file, silencing for a pause, releasing, and
 * the exit taken when the sound device cannot be opened. The tests load short generated waves into
 * the global slots, start buffers and Form2 timers, call one function and inspect what is left
 * running. Fatal errors and message boxes are collected in lists instead of ending the test. Slots
 * and the timers that serve them have to be stopped together, so both are checked.
 */
#include "sound/buffer_suoni.h"

#include <set>

#include "platform/finestre_messaggio.h"
#include "tests/sound/supporto_suono.h"

namespace prova_buffer_suoni {

using namespace vardomix;
using namespace vardomix::prova;

namespace {
using BufferSuoni = ProvaSuono;
}

TEST_F(BufferSuoni, FileMancanteCartellaOTroppoCortoSonoErroriFatali) {
  // One byte under the limit of 100, so the file is found but rejected for its size, with a code
  // different from that of a missing file.
  scrivi("suoni/corto.wav", std::string(99, 'x'));
  // Writing a file inside it makes suoni/cartella a directory, which must be reported just like a
  // file that does not exist.
  scrivi("suoni/cartella/x", "x");
  struct caso {
    const char* nome;
    const char* codice;
  } casi[] = {{"suoni/manca.wav", "  6A"}, {"suoni/cartella", "  6A"}, {"suoni/corto.wav", "  6B"}};
  for (const caso& c : casi) {
    // The list is emptied for every case so that the single message checked below belongs to this
    // file.
    fatali.clear();
    buffer_suono slot;
    const std::string percorso = programma(c.nome);
    carica_suono(slot, percorso, 0);
    ASSERT_EQ(fatali.size(), 1u) << c.nome;
    EXPECT_EQ(fatali[0], std::string(c.codice) + "\r\n" + testi(169) + "\r\n" + percorso) << c.nome;
    EXPECT_FALSE(slot) << c.nome;
  }
}

TEST_F(BufferSuoni, CentoByteSuperanoIControlliEUnFileIllegibileEDirectX) {
  // 44 bytes of header and 28 samples: exactly 100 bytes, a valid wave file.
  const std::string cento = wav(std::vector<int16_t>(28, 100));
  ASSERT_EQ(cento.size(), 100u);
  scrivi("cento.wav", cento);
  scrivi("rotto.wav", std::string(100, 'x'));
  buffer_suono vecchio;
  carica(vecchio, std::vector<int16_t>(50, 1));
  // Both handles refer to the same buffer at this point, so the later inequality shows that
  // loading replaced the slot's buffer and did not refill the old one.
  buffer_suono slot = vecchio;
  carica_suono(slot, programma("cento.wav"), 0);
  EXPECT_TRUE(fatali.empty());
  ASSERT_TRUE(slot);
  EXPECT_NE(slot, vecchio);  // the slot holds the new buffer
  EXPECT_EQ(slot->byte_dati(), 56);
  EXPECT_EQ(descrizione_buffer.lFlags, 0x140E8);
  // A third argument of 1 adds the bit 0x100 to the creation flags and leaves the others as they
  // were.
  carica_suono(slot, programma("cento.wav"), 1);
  EXPECT_EQ(descrizione_buffer.lFlags, 0x141E8);

  // These 100 bytes pass the length check but are no wave file, so the failure comes from buffer
  // creation and carries the DirectX message, not 6A or 6B.
  carica_suono(slot, programma("rotto.wav"), 0);
  ASSERT_EQ(fatali.size(), 1u);
  EXPECT_EQ(fatali[0], " 8002 DirectX ");
}

// The background loop keeps running at -9500, which in DirectSound's hundredths of a decibel is 95
// dB of attenuation, while the other loops are stopped outright.
TEST_F(BufferSuoni, LaPausaAbbassaIlFondoEFermaIlResto) {
  const std::vector<int16_t> s = seno(2000, 100, 8000);
  carica(buffer_fondo, s);
  carica(buffer_freno_m, s);
  carica(buffer_fis_bp, s);
  carica(buffer_transizione, s);
  carica(buffer_scenario_2, s);
  for (buffer_suono* b : {&buffer_fondo, &buffer_freno_m, &buffer_fis_bp, &buffer_scenario_2})
    (*b)->Play(DSBPLAY_LOOPING);
  buffer_transizione->Play(0);
  Form2.Timer_tromba2.Enabled(true);
  Form2.Timer_cpa1.Enabled(true);
  Form2.Timer_suono_scenario_start[7].Interval(1000);
  Form2.Timer_suono_scenario_start[7].Enabled(true);
  Form2.Timer_suono_scenario_stop[2].Interval(1000);
  Form2.Timer_suono_scenario_stop[2].Enabled(true);
  suono_galleria_attivo = 1;

  ferma_tutti_i_suoni();

  EXPECT_NE(buffer_fondo->GetStatus(), 0);
  EXPECT_EQ(buffer_fondo->GetVolume(), -9500);
  EXPECT_NE(buffer_transizione->GetStatus(), 0);  // the gear-change one-shot plays out
  EXPECT_EQ(buffer_freno_m->GetStatus(), 0);
  EXPECT_EQ(buffer_scenario_2->GetStatus(), 0);
  // The low-pressure hiss is a loop nothing else would stop during the pause.
  EXPECT_EQ(buffer_fis_bp->GetStatus(), 0);
  EXPECT_FALSE(Form2.Timer_tromba2.Enabled());
  EXPECT_FALSE(Form2.Timer_cpa1.Enabled());
  EXPECT_FALSE(Form2.Timer_suono_scenario_start[7].Enabled());
  EXPECT_FALSE(Form2.Timer_suono_scenario_stop[2].Enabled());
  EXPECT_EQ(suono_galleria_attivo, 0);
}

TEST_F(BufferSuoni, IlRilascioSvuotaTuttoTranneIlSibiloDiBassaPressioneCheTace) {
  EXPECT_EQ(slot_suoni().size(), 104u);
  // Sets drop duplicates, so 104 distinct addresses and 104 distinct names prove that no slot is
  // listed twice and no name is reused.
  std::set<const void*> slot;
  std::set<std::string> nomi;
  for (const voce_slot_suono& v : slot_suoni()) {
    slot.insert(v.slot);
    nomi.insert(v.nome);
  }
  EXPECT_EQ(slot.size(), 104u);
  EXPECT_EQ(nomi.size(), 104u);

  rilascia_suoni();  // nothing loaded: every empty slot is skipped

  const std::vector<int16_t> s = seno(2000, 100, 8000);
  carica(buffer_fondo, s);
  carica(buffer_fis_bp, s);
  carica(buffer_compressore_pa, s);
  buffer_fondo->Play(DSBPLAY_LOOPING);
  buffer_fis_bp->Play(DSBPLAY_LOOPING);
  Form2.Timer_cpa1.Enabled(true);
  Form2.Timer_gall_2.Enabled(true);
  rilascia_suoni();
  for (const voce_slot_suono& v : slot_suoni())
    if (v.slot != &buffer_fis_bp) {
      EXPECT_FALSE(*v.slot) << v.nome;
    }
  // This slot is the one exception: its buffer stays allocated after the release and is only
  // stopped. The assertion guards the dereference that follows.
  ASSERT_TRUE(buffer_fis_bp);
  EXPECT_EQ(buffer_fis_bp->GetStatus(), 0);
  // No streaming timer outlives the buffers it refills.
  EXPECT_FALSE(Form2.Timer_cpa1.Enabled());
  EXPECT_FALSE(Form2.Timer_gall_2.Enabled());
}

TEST_F(BufferSuoni, SenzaDispositivoIlProgrammaFinisceComeDopoUnErroreFatale) {
  carica(buffer_freno_m, std::vector<int16_t>(50, 1));
  Form2.Timer_cpa1.Enabled(true);
  azzera_finestre_richieste();
  // The hook makes opening the device fail. It must be removed before the second crea_directsound
  // below, which is expected to succeed.
  prova_apertura_dispositivo = [] { return false; };
  crea_directsound();  // returns: in tests the orderly end leaves through the flags
  prova_apertura_dispositivo = nullptr;

  ASSERT_EQ(finestre_richieste().size(), 1u);
  EXPECT_EQ(finestre_richieste()[0].prompt, testi(200));
  EXPECT_TRUE(fine_programma);
  EXPECT_EQ(esci_scenario, 1);
  EXPECT_FALSE(Form2.Timer_cpa1.Enabled());
  EXPECT_FALSE(buffer_freno_m);   // sounds released
  EXPECT_FALSE(dispositivo_suono);  // and the device
  EXPECT_TRUE(fatali.empty());    // its own box, not the fatal one

  // The failed opening set these global flags; they are cleared so that the retry and later tests
  // do not start in the ending state.
  fine_programma = false;
  esci_scenario = 0;
  crea_directsound();
  EXPECT_TRUE(dispositivo_suono);
}

}  // namespace prova_buffer_suoni
