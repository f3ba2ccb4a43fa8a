/*
 * Loads the E.646's sound files from a test folder and checks which sets the loader accepts, which
 * error text a bad one gives and which sizes it derives from the files. Each test starts from the
 * complete load done by the fixture; two of them then replace or remove files and load again,
 * reading the outcome from the error list fatali, which has to be emptied before a new failure is
 * counted. The last test instead spoils buffers, flags and timers by hand and checks what the
 * restore makes of them. All that state is global, so the fixture resets its flags before and
 * after each test.
 */
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "frame/form2.h"
#include "frame/messaggi.h"
#include "frame/stato_frame.h"
#include "sound/buffer_suoni.h"
#include "sound/stato_sound.h"
#include "tests/sound/supporto_suono.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e646/stato_e646.h"
#include "vehicles/e646/suoni_e646.h"

namespace prova_e646_suoni_set {

using namespace vardomix;
using namespace vardomix::prova;

namespace {

// One byte per sample lets two pieces differ in length by a single byte, which 16-bit samples
// cannot do. The value 0x80 is the zero level of unsigned 8-bit PCM, so the file is silence.
std::string wav8(size_t campioni, int frequenza = 22050) {
  std::string d = intestazione_wav(campioni, frequenza, 8);
  d.append(campioni, static_cast<char>(0x80));
  return d;
}

class SuoniE646Set : public ProvaSuono {
 protected:
  // The flags are cleared before the load, and a load that reports an error stops the test here,
  // so the tests can take a filled set of slots for granted.
  void SetUp() override {
    ProvaSuono::SetUp();
    azzera();
    e646_carica_suoni();
    ASSERT_TRUE(fatali.empty()) << fatali.front();
  }
  void TearDown() override {
    azzera();
    // The timers belong to the global form and would stay on into the next test, so they are
    // switched off by hand.
    for (ControlloTimer* t : {&Form2.Timer_vm1, &Form2.Timer_vm2, &Form2.Timer_compressori11, &Form2.Timer_compressori12,
                              &Form2.Timer_compressori21, &Form2.Timer_compressori22})
      t->Enabled(false);
    ProvaSuono::TearDown();
  }
  static void azzera() {
    pulsante_v = 0;
    ausiliari_alimentati = 0;
    compressore_in_moto = compressore_2_in_moto = 0;
    suono_motoventilatori_attivo = suono_compressore_attivo = suono_compressore_2_attivo = 0;
    stato_suono_freno = suono_sl_nota_attivo = suono_sabbia_attivo = suono_rs_attivo = suono_primo_alzamento_attivo = 0;
  }
  // Path relative to the test folder, for reading and replacing files; percorso() gives the same
  // file as the loader writes it in its messages, with the program path and backslashes.
  static std::string file(const std::string& nome) { return "646/suoni/646_" + nome + ".wav"; }
  std::string percorso(const std::string& nome) const { return percorso_programma + "\\646\\suoni\\646_" + nome + ".wav"; }
  // Errors about the format or length of the pieces carry no path, while errore_file() is for a
  // missing or unreadable file and ends with its full path.
  static std::string errore_pezzi(const char* codice) { return std::string(codice) + "\r\n" + testi(90); }
  std::string errore_file(const char* codice, const std::string& nome) const {
    return std::string(codice) + "\r\n" + testi(169) + "\r\n" + percorso(nome);
  }
};

}  // namespace

// The generated set passes every check, and what the loader derives from it is what the
// players need; slots loaded more than once keep their last file, and nothing plays.
TEST_F(SuoniE646Set, IlSetGeneratoSiCaricaConIValoriDerivati) {
  // 0.3 s of sound: 44100 × 0.3 = 13230. The whistle's block below is 0.2 s, 44100 × 0.2 = 8820.
  EXPECT_EQ(blocco_suono_motori, 13230);  // 16-bit at 22050 Hz: 44100 bytes a second
  EXPECT_EQ(byte_suono_motori, 66150);
  EXPECT_EQ(campioni_motori.size(), 66150u);
  EXPECT_EQ(frequenza_motori, 22050);
  EXPECT_EQ(blocco_fischio, 8820);
  EXPECT_GE(durata_fischio_fine, 100);
  EXPECT_EQ(frequenza_compressore_pa, 22050);
  EXPECT_EQ(suono_fondo_numero, 1);
  EXPECT_EQ(livello_suono_fondo_1 + livello_suono_fondo_2, 10);
  EXPECT_TRUE(buffer_tachigrafo);
  const int32_t rsins = Form2.Timer_rs_scarica_iniziale.Interval();
  EXPECT_TRUE(rsins >= 500 && rsins <= 3000) << rsins;
  for (const auto& [slot, centro] : {std::pair{&buffer_vm, &campioni_vm_centro},
                                     {&buffer_compressore_1, &campioni_compressore_1_centro},
                                     {&buffer_compressore_2, &campioni_compressore_2_centro},
                                     {&buffer_tromba, &campioni_tromba_centro}}) {
    ASSERT_TRUE(*slot);
    EXPECT_EQ(leggi_tutto(*slot), *centro);  // the loop piece stays in the buffer
  }
  EXPECT_FALSE(campioni_compressore_1_inizio.empty());
  const std::optional<std::string> off = cartella_->leggi(file("bipolare_off"));
  ASSERT_TRUE(off);
  // The samples start after the 44 bytes of the WAV header, and the buffer holds samples only.
  const std::vector<uint8_t> dati_off(off->begin() + 44, off->end());
  EXPECT_EQ(leggi_tutto(buffer_bipolare), dati_off);
  EXPECT_EQ(leggi_tutto(buffer_comando_6), dati_off);
  for (const voce_slot_suono& v : slot_suoni())
    if (*v.slot) { EXPECT_FALSE(suona(*v.slot)) << v.nome; }
  for (const buffer_suono* b : {&buffer_cem, &buffer_transizione, &buffer_roncola_fi, &buffer_invertitore_zero,
                                &buffer_freno_a_mano, &buffer_compressore_1_fine, &buffer_compressore_2_fine,
                                &buffer_galleria, &buffer_porte_chiusura, &buffer_scambi, &buffer_pioggia})
    EXPECT_TRUE(*b);
}

// A failed check ends the program with its code and stops the loading there.
TEST_F(SuoniE646Set, UnControlloFallitoFermaIlCaricamento) {
  // Each case names the files to spoil, the exact message expected and one slot that has to be
  // empty afterwards.
  struct caso {
    const char* nome;
    std::vector<std::pair<std::string, std::string>> file;  // replaced files; empty content removes the file
    std::string errore;
    const buffer_suono* dopo;  // loaded after the failing file
  } casi[] = {
      {"comando dei ventilatori mancante", {{"ce_com_ven", ""}}, errore_file("  6A", "ce_com_ven"), &buffer_bipolare},
      {"bipolare chiuso mancante", {{"bipolare_on", ""}}, errore_file("  6A", "bipolare_on"), &buffer_motori},
      {"file corto", {{"cem", std::string(60, 'x')}}, errore_file("  6B", "cem"), &buffer_roncola_s},
      {"motori a 8 bit", {{"Motori", wav8(30000)}}, errore_pezzi("  6D"), &buffer_apri},
      {"motori un byte sotto il limite", {{"Motori", wav(std::vector<int16_t>(6764), 22050)}},
       errore_pezzi("  6D"), &buffer_apri},
      {"ciclo ventilatori un byte piu corto dell'avvio",
       {{"vminizio", wav8(2000)}, {"vmcentro", wav8(1999)}}, errore_pezzi("  6C"), &buffer_vm_fine},
      {"ciclo compressore 2 piu corto dell'avvio",
       {{"compressore2_inizio", wav(seno(2000, 50, 8000), 22050)}, {"compressore2_centro", wav(seno(1000, 50, 8000), 22050)}},
       errore_pezzi("  6C"), &buffer_compressore_2_fine},
      {"galleria tra i due imbocchi",
       {{"gall_i", wav(seno(1000, 50, 8000), 22050)}, {"gall_iv", wav(seno(3000, 50, 8000), 22050)},
        {"gall", wav(seno(2000, 50, 8000), 22050)}},
       errore_pezzi("  6C"), &buffer_sl_nota},
      {"ciclo tromba piu corto dell'avvio", {{"trcentro", wav(seno(200, 50, 8000), 22050)}}, errore_pezzi("  6F"),
       &buffer_compressore_pa},
      {"ciclo fischio troppo corto per la coda",
       {{"fiinizio", wav(seno(100, 50, 8000), 22050)}, {"fifine", wav(seno(2205, 50, 8000), 22050)},
        {"ficentro", wav(seno(13000, 50, 8000), 22050)}},
       errore_pezzi("  7F"), &buffer_tromba},
  };
  // Each case leaves the folder whole and the slots loaded again, so the cases do not depend on
  // each other.
  for (const caso& c : casi) {
    std::vector<std::string> originali;
    for (const auto& [nome, byte] : c.file) {
      // The old content is kept in the order of c.file, because the restoring loop below pairs the
      // two by index.
      originali.push_back(cartella_->leggi(file(nome)).value_or(""));
      if (byte.empty())
        cartella_->rimuovi(file(nome));
      else
        scrivi(file(nome), byte);
    }
    fatali.clear();
    e646_carica_suoni();
    // Exactly one error: a loader that went on after the failure could report more. The check also
    // guards the access to fatali[0].
    ASSERT_EQ(fatali.size(), 1u) << c.nome;
    EXPECT_EQ(fatali[0], c.errore) << c.nome;
    // The load before this one was complete, so an empty slot means that the loader let go of the
    // old buffers and then stopped before reaching this one.
    EXPECT_FALSE(*c.dopo) << c.nome;
    for (size_t i = 0; i < c.file.size(); ++i) scrivi(file(c.file[i].first), originali[i]);
    fatali.clear();
    e646_carica_suoni();
    ASSERT_TRUE(fatali.empty()) << c.nome << ": " << fatali.front();
  }
}

// The edges of the checks pass: equal blower pieces, a motor file of one block plus 300 bytes,
// a whistle loop exactly 500 ms longer than its end piece; the block sizes take the whole
// part before doubling; a missing speed recorder is no error.
TEST_F(SuoniE646Set, LeLunghezzeAlLimiteSonoAmmesse) {
  scrivi(file("vminizio"), wav(seno(2000, 50, 8000), 22050));
  scrivi(file("vmcentro"), wav(seno(2000, 50, 8000), 22050));
  // 6765 samples are 13530 bytes, the block of 13230 plus 300; the 6764 samples refused in the
  // test above are 13528.
  scrivi(file("Motori"), wav(std::vector<int16_t>(6765), 22050));
  scrivi(file("fiinizio"), wav(seno(100, 50, 8000), 11025));
  scrivi(file("fifine"), wav(seno(4410, 50, 8000), 11025));    // 400 ms at 22050 B/s
  // 900 ms at 11025 Hz are 9922.5 samples, so 9923 is the first whole number that reaches them.
  scrivi(file("ficentro"), wav(seno(9923, 50, 8000), 11025));  // 900 ms
  cartella_->rimuovi(file("tachigrafo"));
  e646_carica_suoni();
  ASSERT_TRUE(fatali.empty()) << fatali.front();
  EXPECT_EQ(byte_suono_motori, 13530);
  EXPECT_EQ(blocco_suono_motori, 13230);
  EXPECT_FALSE(buffer_tachigrafo);
  // The rain slot is filled, so the missing speed recorder did not stop the loading.
  EXPECT_TRUE(buffer_pioggia);
  scrivi(file("Motori"), intestazione_wav(8000, 11025, 16) + std::string(8000, '\0'));  // 22050 B/s
  scrivi(file("fifine"), wav8(2000, 11025));                                            // 11025 B/s
  e646_carica_suoni();
  ASSERT_TRUE(fatali.empty()) << fatali.front();
  // 22050 × 0.3 / 2 = 3307.5, cut to 3307 and doubled to 6614: the block stays even, a whole
  // number of 16-bit samples. Cutting after doubling would give 6615.
  EXPECT_EQ(blocco_suono_motori, 6614);
  // 11025 × 0.2 / 2 = 1102.5, cut to 1102 and doubled. The rate is that of the end piece, since
  // the loop piece is still at 22050 bytes a second.
  EXPECT_EQ(blocco_fischio, 2204);
}

// The restore: the blowers loop only with the V button on and the auxiliaries powered; each
// running compressor goes straight back to its loop with its splice timers off; the other
// flags clear; twice in a row is the same as once.
TEST_F(SuoniE646Set, IlRipristinoRiprendeLeMacchineCheGirano) {
  // The first and third cases have only one of the two blower conditions, button without power and
  // power without button, so neither is enough alone.
  struct caso {
    int32_t v, ausiliari, c1, c2;
  } casi[] = {{1, 0, 0, 0}, {1, 1, 0, 1}, {0, 1, 1, 0}, {1, 1, 1, 1}};
  for (const caso& c : casi) {
    for (int volta = 0; volta < 2; ++volta) {
      // Only the first round spoils buffer and timers; the second calls the restore on what the
      // first left, with just the flags set again.
      if (volta == 0) {
        // Start pieces half spliced in, as the pause found them.
        buffer_compressore_1->WriteBuffer(0, int32_t(campioni_compressore_1_inizio.size()),
                                          campioni_compressore_1_inizio.data(), 0);
        // Compressor 1 is looping in every case, so where c1 is 0 the restore has to stop it, not
        // merely leave it alone.
        buffer_compressore_1->Play(DSBPLAY_LOOPING);
        Form2.Timer_compressori12.Enabled(true);
        Form2.Timer_vm2.Enabled(true);
      }
      stato_suono_freno = 2;
      suono_rs_attivo = suono_sabbia_attivo = suono_sl_nota_attivo = suono_primo_alzamento_attivo = 1;
      pulsante_v = c.v;
      ausiliari_alimentati = c.ausiliari;
      compressore_in_moto = c.c1;
      compressore_2_in_moto = c.c2;
      e646_ripristina_suoni();
      const bool vm = c.v == 1 && c.ausiliari == 1;
      EXPECT_EQ(suona(buffer_vm), vm);
      EXPECT_EQ(suono_motoventilatori_attivo, vm ? 1 : 0);
      EXPECT_EQ(suona(buffer_compressore_1), c.c1 == 1);
      EXPECT_EQ(suona(buffer_compressore_2), c.c2 == 1);
      EXPECT_EQ(suono_compressore_attivo, c.c1);
      EXPECT_EQ(suono_compressore_2_attivo, c.c2);
      // The five flags add up to 6 before the call (2 + 1 + 1 + 1 + 1), and one sum checks that
      // all are back to 0.
      EXPECT_EQ(stato_suono_freno + suono_rs_attivo + suono_sabbia_attivo + suono_sl_nota_attivo +
                    suono_primo_alzamento_attivo,
                0);
      if (c.c1 == 1) {
        // The start piece written over the head of the buffer has to be gone, or the loop would
        // repeat it at each turn.
        EXPECT_EQ(leggi_tutto(buffer_compressore_1), campioni_compressore_1_centro);
        EXPECT_FALSE(Form2.Timer_compressori11.Enabled());
        EXPECT_FALSE(Form2.Timer_compressori12.Enabled());
      }
      if (vm) { EXPECT_FALSE(Form2.Timer_vm2.Enabled()); }
    }
    // The checks above look at these timers only when the machine runs, so they are cleared here
    // for the next case.
    Form2.Timer_vm2.Enabled(false);
    Form2.Timer_compressori12.Enabled(false);
  }
}

}  // namespace prova_e646_suoni_set
