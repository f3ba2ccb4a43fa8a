#include "sound/suoni_precaricati.h"

#include "scenario/stato_scenario.h"
#include "tests/sound/supporto_suono.h"
#include "tests/support/linea_prova.h"

namespace prova_suoni_precaricati {

using namespace vardomix;
using namespace vardomix::prova;

namespace {

using SuoniPrecaricati = ProvaSuono;

// The recordings of the tests: "segni/segno_<number>_<band>.wav".
std::string file_segno(int32_t numero, int32_t banda) {
  return "\\segni\\segno_" + std::to_string(numero) + "_" + std::to_string(banda) + ".wav";
}
std::string relativo(int32_t numero, int32_t banda) {
  return "segni/segno_" + std::to_string(numero) + "_" + std::to_string(banda) + ".wav";
}

// Each file its own tone, so that what plays tells which file it came from.
std::vector<int16_t> campioni(int32_t numero, int32_t banda) { return seno(4410, 20 + 7 * numero + banda, 8000); }

}  // namespace

// Handed over after its file is gone, the recording is the file's, in the state a fresh load
// gives (stopped at the start, full volume, centred, the file's rate), however it was left
// the last time it played.
TEST_F(SuoniPrecaricati, SiConsegnaSenzaIlFileComeSeAppenaCaricato) {
  scrivi(relativo(3, 95), wav(campioni(3, 95), 22050));
  precarica_suono(buffer_scambi, file_segno, 3, 95);
  cartella_->rimuovi(relativo(3, 95));

  for (int volta = 0; volta < 2; ++volta) {
    carica_suono_precaricato(buffer_scambi, file_segno, 3, 95);
    ASSERT_TRUE(fatali.empty()) << fatali.front();
    ASSERT_TRUE(buffer_scambi);
    EXPECT_EQ(leggi_tutto(buffer_scambi), byte_di(campioni(3, 95))) << volta;
    EXPECT_FALSE(suona(buffer_scambi)) << volta;
    EXPECT_EQ(buffer_scambi->GetVolume(), 0) << volta;
    EXPECT_EQ(buffer_scambi->GetPan(), 0) << volta;
    EXPECT_EQ(buffer_scambi->GetFrequency(), 22050) << volta;
    int32_t play = -1, write = -1;
    buffer_scambi->GetCurrentPosition(play, write);
    EXPECT_EQ(play, 0) << volta;
    // Left playing, looping, quieter, panned and slower.
    buffer_scambi->SetVolume(-2000);
    buffer_scambi->SetPan(3000);
    buffer_scambi->SetFrequency(11025);
    buffer_scambi->Play(DSBPLAY_LOOPING);
    ascolta(1000);
  }
}

// Taking another recording silences the one the slot held, as letting a loaded buffer go
// does; a recording is never shared between two slots, so each plays on its own.
TEST_F(SuoniPrecaricati, IlPrecedenteTaceEOgniSlotHaLaSuaCopia) {
  for (int32_t banda : {0, 5}) scrivi(relativo(1, banda), wav(campioni(1, banda)));
  for (int32_t banda : {0, 5}) {
    precarica_suono(buffer_giunzioni_1, file_segno, 1, banda);
    precarica_suono(buffer_giunzioni_2, file_segno, 1, banda);
  }
  carica_suono_precaricato(buffer_giunzioni_1, file_segno, 1, 0);
  buffer_suono primo = buffer_giunzioni_1;
  suona_una_volta(buffer_giunzioni_1);
  carica_suono_precaricato(buffer_giunzioni_1, file_segno, 1, 5);
  EXPECT_FALSE(suona(primo));
  EXPECT_NE(buffer_giunzioni_1, primo);

  carica_suono_precaricato(buffer_giunzioni_2, file_segno, 1, 5);
  EXPECT_NE(buffer_giunzioni_2, buffer_giunzioni_1);
  suona_una_volta(buffer_giunzioni_1, -600);
  EXPECT_FALSE(suona(buffer_giunzioni_2));
  EXPECT_EQ(buffer_giunzioni_2->GetVolume(), 0);
  EXPECT_EQ(leggi_tutto(buffer_giunzioni_2), byte_di(campioni(1, 5)));
  // What is heard is the slot's recording alone.
  const std::vector<int16_t> udito = ascolta(2000);
  EXPECT_NEAR(frequenza_misurata(udito), 44100.0 / (20 + 7 + 5), 20);
  EXPECT_TRUE(fatali.empty());
}

// What was not loaded ahead (another slot, number or band, or after the sounds were released)
// is read from its file when due, with the load's own messages.
TEST_F(SuoniPrecaricati, QuelloNonPrecaricatoSiLeggeDalFile) {
  scrivi(relativo(2, 10), wav(campioni(2, 10)));
  scrivi(relativo(2, 20), wav(campioni(2, 20)));
  precarica_suono(buffer_scambi, file_segno, 2, 10);
  precarica_suono(buffer_scambi, file_segno, 7, 10);  // no such file: nothing loaded
  carica_suono_precaricato(buffer_scambi, file_segno, 2, 20);
  EXPECT_EQ(leggi_tutto(buffer_scambi), byte_di(campioni(2, 20)));
  carica_suono_precaricato(buffer_stridio, file_segno, 2, 10);
  EXPECT_EQ(leggi_tutto(buffer_stridio), byte_di(campioni(2, 10)));
  EXPECT_TRUE(fatali.empty());

  carica_suono_precaricato(buffer_scambi, file_segno, 7, 10);
  ASSERT_EQ(fatali.size(), 1u);
  EXPECT_EQ(fatali[0], "  6A\r\n" + testi(169) + "\r\n" + percorso_programma + file_segno(7, 10));

  fatali.clear();
  rilascia_suoni();
  cartella_->rimuovi(relativo(2, 10));
  carica_suono_precaricato(buffer_scambi, file_segno, 2, 10);
  ASSERT_EQ(fatali.size(), 1u);
  EXPECT_EQ(fatali[0].substr(0, 4), "  6A");
}

// The numbers the line gives a code's marks, each once, in the order met; 0 is no sound.
TEST_F(SuoniPrecaricati, INumeriDeiSegniDellaLinea) {
  carica_linea_prova();
  aggiungi_oggetto(30, 50, 2);
  aggiungi_oggetto(31, 50, 0);
  aggiungi_oggetto(40, 50, 1);
  aggiungi_oggetto(41, 50, 2);
  aggiungi_oggetto(42, 51, 3);
  EXPECT_EQ(numeri_segni_linea(50), (std::vector<int32_t>{2, 1}));
  EXPECT_EQ(numeri_segni_linea(51), (std::vector<int32_t>{3}));
  EXPECT_TRUE(numeri_segni_linea(52).empty());
  segmenti_linea.clear();
}

}  // namespace prova_suoni_precaricati
