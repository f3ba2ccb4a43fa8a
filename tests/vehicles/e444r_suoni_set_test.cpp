#include "vehicles/e444r/suoni_e444r_set.h"

#include "frame/form2.h"
#include "tests/vehicles/e444r_suoni_prova.h"

namespace prova_e444r_suoni_set {

using namespace vardomix;
using namespace vardomix::prova;

namespace {

class SuoniE444rSet : public ProvaSuoniE444r {
 protected:
  std::string percorso(const std::string& nome) const {
    return percorso_programma + "\\444r\\suoni\\444_" + nome + ".wav";
  }
  static std::string errore_pezzi(const char* codice) { return std::string(codice) + "\r\n" + testi(90); }
  std::string errore_file(const char* codice, const std::string& nome) const {
    return std::string(codice) + "\r\n" + testi(169) + "\r\n" + percorso(nome);
  }
};

}  // namespace

// The generated wave set passes every check of the loader, and what the loader derives from
// it is what the players need: the motor file is 16-bit at 22050 Hz (44100 bytes a second).
TEST_F(SuoniE444rSet, IlSetGeneratoSiCaricaConIValoriDerivati) {
  EXPECT_EQ(blocco_suono_motori, 13230);
  EXPECT_EQ(byte_suono_motori, 66150);
  EXPECT_EQ(campioni_motori.size(), 66150u);
  EXPECT_EQ(frequenza_motori, 22050);
  ASSERT_TRUE(buffer_vm);
  EXPECT_EQ(campioni_vm_centro.size(), size_t(buffer_vm->byte_dati()));
  EXPECT_LT(campioni_vm_inizio.size(), campioni_vm_centro.size());
  ASSERT_TRUE(buffer_tromba);
  EXPECT_EQ(leggi_tutto(buffer_tromba), campioni_tromba_centro);  // the loop piece stays in the buffer
  EXPECT_EQ(durata_tromba_fine, 450);
  EXPECT_EQ(blocco_tromba, 8820);
  EXPECT_EQ(Form2.Timer_rs_scarica_iniziale.Interval(), 1500);
  EXPECT_EQ(frequenza_gs, 22050);
  EXPECT_TRUE(buffer_tachigrafo);
  EXPECT_EQ(suono_fondo_numero, 1);
  EXPECT_EQ(livello_suono_fondo_1, 5);
  EXPECT_EQ(livello_suono_fondo_2, 5);
  for (const buffer_suono* b : {&buffer_fondo, &buffer_freno, &buffer_rapida, &buffer_pantografo2_giu, &buffer_comando_6,
                                &buffer_vm_fine, &buffer_comando_3, &buffer_apri_2, &buffer_galleria, &buffer_rs_inserzione,
                                &buffer_gs, &buffer_fis_bp, &buffer_compressore_pa, &buffer_valvola_sp, &buffer_scambi,
                                &buffer_giunzioni_2, &buffer_stridio, &buffer_ponte, &buffer_taglio_scarica, &buffer_pioggia})
    EXPECT_TRUE(*b);
}

// A failed check ends the program with its code and stops the loading there: a later file
// of the set is not read.
TEST_F(SuoniE444rSet, UnControlloFallitoFermaIlCaricamento) {
  struct caso {
    const char* nome;
    std::vector<std::pair<std::string, std::string>> file;  // replaced files; empty content removes the file
    std::string errore;
    const buffer_suono* dopo;  // loaded after the failing file
  } casi[] = {
      {"file mancante", {{"ic", ""}}, errore_file("  6A", "ic"), &buffer_comando_1},
      {"file corto", {{"dis2", std::string(60, 'x')}}, errore_file("  6B", "dis2"), &buffer_motori},
      {"motori a 8 bit", {{"motori", wav8(30000)}}, errore_pezzi("  6D"), &buffer_apri},
      {"motori piu corti del blocco", {{"motori", wav(std::vector<int16_t>(6764), 22050)}}, errore_pezzi("  6D"), &buffer_apri},
      {"ciclo ventilatori piu corto dell'avvio",
       {{"vminizio", wav(seno(2000, 50, 8000), 22050)}, {"vmcentro", wav(seno(1999, 50, 8000), 22050)}},
       errore_pezzi("  6C"), &buffer_vm_fine},
      {"ciclo galleria piu corto dell'imbocco veloce", {{"gall", wav(seno(100, 50, 8000), 22050)}}, errore_pezzi("  6C"),
       &buffer_sl_nota},
      {"ciclo tromba piu corto dell'avvio", {{"trcentro", wav(seno(200, 50, 8000), 22050)}}, errore_pezzi("  6F"),
       &buffer_compressore_pa},
      {"ciclo fischio piu corto della coda in ms",
       {{"fiinizio", wav(seno(100, 50, 8000), 22050)}, {"ficentro", wav(seno(400, 50, 8000), 22050)}},
       errore_pezzi("  7F"), &buffer_tromba},
  };
  for (const caso& c : casi) {
    std::vector<std::string> originali;
    for (const auto& [nome, byte] : c.file) {
      originali.push_back(cartella_->leggi(file(nome)).value_or(""));
      if (byte.empty())
        cartella_->rimuovi(file(nome));
      else
        scrivi(file(nome), byte);
    }
    fatali.clear();
    e444r_carica_suoni();
    ASSERT_EQ(fatali.size(), 1u) << c.nome;
    EXPECT_EQ(fatali[0], c.errore) << c.nome;
    EXPECT_FALSE(*c.dopo) << c.nome;
    // Put the generated files back for the next case.
    for (size_t i = 0; i < c.file.size(); ++i) scrivi(file(c.file[i].first), originali[i]);
    fatali.clear();
    e444r_carica_suoni();
    ASSERT_TRUE(fatali.empty()) << c.nome << ": " << fatali.front();
  }
}

// The lengths at the edges of the checks pass: a blower loop as long as its start piece, a
// motor file of exactly one block plus 300 bytes.
TEST_F(SuoniE444rSet, LeLunghezzeAlLimiteSonoAmmesse) {
  scrivi(file("vminizio"), wav(seno(2000, 50, 8000), 22050));
  scrivi(file("vmcentro"), wav(seno(2000, 50, 8000), 22050));
  scrivi(file("motori"), wav(std::vector<int16_t>(6765), 22050));
  e444r_carica_suoni();
  EXPECT_TRUE(fatali.empty());
  EXPECT_EQ(byte_suono_motori, 13530);
}

// The speed recorder is looked for only in the folder "444": one in "444r" is not used, and
// its absence is no error.
TEST_F(SuoniE444rSet, IlTachigrafoSiCercaSoloNellaCartella444) {
  const std::optional<std::string> tachigrafo = cartella_->leggi("444/suoni/444_tachigrafo.wav");
  ASSERT_TRUE(tachigrafo);
  cartella_->rimuovi("444/suoni/444_tachigrafo.wav");
  scrivi(file("tachigrafo"), *tachigrafo);
  e444r_carica_suoni();
  EXPECT_TRUE(fatali.empty());
  EXPECT_FALSE(buffer_tachigrafo);
  EXPECT_TRUE(buffer_pioggia);  // the rest of the set is there
}

// After a pause: with the reverser at 0 the blowers stay silent; with the reverser set and the
// desk at 3 the pure loop plays again, the streaming timers off; the air and alarm flags clear.
TEST_F(SuoniE444rSet, IlRipristinoRiprendeIVentilatoriSoloConInvertitoreEBancoPronto) {
  struct caso {
    int32_t senso, banco;
    bool suonano;
  } casi[] = {{0, 4, false}, {1, 2, false}, {1, 3, true}, {-1, 4, true}};
  for (const caso& c : casi) {
    // A start piece half spliced in, as the pause found it.
    buffer_vm->WriteBuffer(0, int32_t(campioni_vm_inizio.size()), campioni_vm_inizio.data(), 0);
    buffer_vm->Play(DSBPLAY_LOOPING);
    Form2.Timer_vm2.Enabled(true);
    stato_suono_freno = 2;
    suono_rs_attivo = suono_sabbia_attivo = suono_slittamento_attivo = suono_primo_alzamento_attivo = 1;
    senso_marcia = c.senso;
    stato_banco = c.banco;
    e444r_ripristina_suoni();
    EXPECT_EQ(suona(buffer_vm), c.suonano) << c.senso << " " << c.banco;
    EXPECT_EQ(suono_motoventilatori_attivo, c.suonano ? 1 : 0);
    EXPECT_EQ(stato_suono_freno + suono_rs_attivo + suono_sabbia_attivo + suono_slittamento_attivo +
                  suono_primo_alzamento_attivo,
              0);
    if (c.suonano) {
      EXPECT_EQ(leggi_tutto(buffer_vm), campioni_vm_centro);
      EXPECT_FALSE(Form2.Timer_vm1.Enabled());
      EXPECT_FALSE(Form2.Timer_vm2.Enabled());
    }
    Form2.Timer_vm2.Enabled(false);
  }
}

}  // namespace prova_e444r_suoni_set
