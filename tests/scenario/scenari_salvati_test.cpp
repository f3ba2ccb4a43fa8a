// The saved slots on the default scenario: a running state saved and restored whole, a second
// shorter save that leaves nothing of the first, and damaged slots refused while the run goes on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "documents/stato_documents.h"
#include "frame/form1.h"
#include "frame/messaggi.h"
#include "frame/stato_frame.h"
#include "frame/testi.h"
#include "platform/file_vb.h"
#include "platform/finestre_messaggio.h"
#include "platform/percorsi.h"
#include "scenario/caricamento.h"
#include "scenario/controlli_configurazione.h"
#include "scenario/scenari_salvati.h"
#include "scenario/scrittura_slot.h"
#include "scenario/stato_salvato_corsa.h"
#include "scenario/stato_scenario.h"
#include "supervision/stato_supervision.h"
#include "tests/support/programma_prova.h"
#include "vehicles/e444r/stato_e444r.h"
#include "view/stato_view.h"

namespace vardomix::prova_scenari_salvati {
namespace {

class ScenariSalvati : public ProvaProgramma {
protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(prepara_finestre());
    immagine_aggancio_1.clear();
    Form1.zona_estrai.Enabled(false);
    Form1.zona_inserisci.Enabled(true);
    carica_scenario_predefinito();
  }
  void TearDown() override {
    rilascia_finestre();
    immagine_aggancio_1.clear();
    Form1.zona_estrai.Enabled(false);
    esci_scenario = 0;
    richiesta_scenario_salvato = 0;
  }
  // A run in progress: moved, clock on, air and switches, penalties, a longer train, a
  // document handed over and an object of the line changed by an event.
  void metti_in_corsa() {
    posizione_treno = 2345.5;
    velocita_treno = 17.25;
    ora_simulata += 321.5;
    ore = 8;
    minuti = 41;
    secondi = 7;
    pressione_condotta = 4.3;
    pressione_serbatoi_principali = 7.6;
    pressione_condotta_principale = 6.9;
    pressione_cilindri_treno = 0.4;
    interruttore_gs = 1;
    interruttore_t1 = 1;
    ir_chiuso = 1;
    pantografo_1_alzato = 1;
    penalita_servizio = 12;
    errori_conduzione = 3;
    punti_penalita = 7.5;
    Combo_rotabili_numero(1).ListIndex(6);  // four coaches become six
    Combo_rotabili_freno_escluso(1).ListIndex(2);
    documenti_treno[5] = "Prato_Vaiano_544_prescrizione.rtf";
    segmenti_linea[10].oggetti[3].codice = 99;
    immagine_aggancio_1.assign(5, 0x5A);
  }
  void salva(int16_t slot) {
    risposta_si_no = vbYes;
    // The vehicle's full redraw is not this test's business.
    const std::string mezzo = tipo_mezzo;
    tipo_mezzo.clear();
    salva_Click(slot);
    tipo_mezzo = mezzo;
  }
  void apri(int16_t slot) {
    risposta_si_no = vbYes;
    apri_Click(slot);
  }
  bool chiesto(int testo) const {
    for (const auto& f : finestre_richieste())
      if (f.prompt == testi(testo)) return true;
    return false;
  }
};

TEST_F(ScenariSalvati, UnaCorsaSalvataRiprendeDoveEra) {
  metti_in_corsa();
  const int32_t rimorchiati = numero_rotabili_rimorchiati;
  const double massa = massa_treno, lunghezza = lunghezza_treno, ora = ora_simulata;
  ASSERT_EQ(rimorchiati, 8);
  salva(0);
  for (int n : {1, 2, 3, 4, 6}) EXPECT_TRUE(cartella.leggi("scenari/sim" + std::to_string(n) + "0.dat")) << n;
  EXPECT_FALSE(cartella.leggi("scenari/sim50.dat"));  // no recording

  // Something else happens meanwhile: the scenario is loaded afresh and driven elsewhere.
  carica_scenario_predefinito();
  posizione_treno = 100;
  velocita_treno = 0;
  pressione_condotta = 5;
  interruttore_gs = 0;
  penalita_servizio = errori_conduzione = punti_penalita = 0;
  documenti_treno.fill("");
  immagine_aggancio_1.clear();
  ASSERT_NE(numero_rotabili_rimorchiati, rimorchiati);

  apri(0);
  EXPECT_EQ(esci_scenario, 1);
  EXPECT_EQ(richiesta_scenario_salvato, -1);
  EXPECT_EQ(richiesta_carica_scenario, 0);
  carica_scenario_salvato();
  EXPECT_EQ(richiesta_scenario_salvato, -1);  // the run procedure restores once more
  EXPECT_EQ(tipo_mezzo, "444R");
  ASSERT_TRUE(carica_simulazione());
  EXPECT_EQ(richiesta_scenario_salvato, 0);
  EXPECT_EQ(ripristino_salvataggio, 1);

  EXPECT_DOUBLE_EQ(posizione_treno, 2345.5);
  EXPECT_DOUBLE_EQ(velocita_treno, 17.25);
  EXPECT_DOUBLE_EQ(ora_simulata, ora);
  EXPECT_EQ(ore, 8);
  EXPECT_EQ(minuti, 41);
  EXPECT_EQ(secondi, 7);
  EXPECT_DOUBLE_EQ(pressione_condotta, 4.3);
  EXPECT_DOUBLE_EQ(pressione_serbatoi_principali, 7.6);
  EXPECT_DOUBLE_EQ(pressione_condotta_principale, 6.9);
  EXPECT_DOUBLE_EQ(pressione_cilindri_treno, 0.4);
  EXPECT_EQ(interruttore_gs, 1);
  EXPECT_EQ(interruttore_t1, 1);
  EXPECT_EQ(ir_chiuso, 1);
  EXPECT_EQ(pantografo_1_alzato, 1);
  EXPECT_DOUBLE_EQ(penalita_servizio, 12);
  EXPECT_DOUBLE_EQ(errori_conduzione, 3);
  EXPECT_DOUBLE_EQ(punti_penalita, 7.5);
  EXPECT_EQ(Combo_rotabili_numero(1).ListIndex(), 6);
  EXPECT_EQ(Combo_rotabili_freno_escluso(1).ListIndex(), 2);
  EXPECT_EQ(numero_rotabili_rimorchiati, rimorchiati);
  EXPECT_DOUBLE_EQ(massa_treno, massa);
  EXPECT_DOUBLE_EQ(lunghezza_treno, lunghezza);
  EXPECT_EQ(documenti_treno[5], "Prato_Vaiano_544_prescrizione.rtf");
  EXPECT_EQ(segmenti_linea[10].oggetti[3].codice, 99);
  EXPECT_EQ(immagine_aggancio_1, std::vector<uint8_t>(5, 0x5A));
  EXPECT_FALSE(Form1.zona_estrai.Enabled());
  EXPECT_TRUE(Form1.zona_inserisci.Enabled());
}

TEST_F(ScenariSalvati, UnSecondoSalvataggioPiuCortoRestituisceSoloIlSecondo) {
  Form1.zona_estrai.Enabled(true);
  ASSERT_TRUE(cartella.scrivi("scenari/zona.tmp", std::string(600, 'A')));
  pixel_sfondo.assign(4000, 1);
  immagine_aggancio_1.assign(300, 2);
  salva(1);
  const auto primo = cartella.leggi("scenari/sim41.dat");
  ASSERT_TRUE(primo);

  ASSERT_TRUE(cartella.scrivi("scenari/zona.tmp", std::string(60, 'B')));
  pixel_sfondo.assign(40, 3);
  immagine_aggancio_1.clear();
  salva(1);
  EXPECT_EQ(cartella.leggi("scenari/sim51.dat"), std::string(60, 'B'));
  const auto secondo = cartella.leggi("scenari/sim41.dat");
  ASSERT_TRUE(secondo);
  EXPECT_EQ(secondo->size(), byte_stato_corsa_fissi + 40);
  EXPECT_LT(secondo->size(), primo->size());

  // The run goes on with another recording, which the restore discards.
  ASSERT_TRUE(cartella.scrivi("scenari/zona.tmp", std::string(900, 'C')));
  pixel_sfondo.assign(7, 9);
  Form1.zona_estrai.Enabled(false);
  apri(1);
  carica_scenario_salvato();
  EXPECT_EQ(pixel_sfondo, std::vector<uint8_t>(40, 3));
  EXPECT_TRUE(immagine_aggancio_1.empty());
  EXPECT_EQ(cartella.leggi("scenari/zona.tmp"), std::string(60, 'B'));
  EXPECT_TRUE(Form1.zona_estrai.Enabled());
  EXPECT_FALSE(Form1.zona_inserisci.Enabled());
}

TEST_F(ScenariSalvati, UnoSlotDanneggiatoNonInterrompeLaCorsa) {
  salva(2);
  const auto copia = [&](int n) { return *cartella.leggi("scenari/sim" + std::to_string(n) + "2.dat"); };
  const std::string originali[] = {"", copia(1), copia(2), copia(3), copia(4), "", copia(6)};
  struct danno {
    int file;
    size_t togli;  // bytes cut from the end; 0 = file removed
  };
  const danno danni[] = {{1, 1}, {2, 16}, {3, 0}, {4, 1}, {4, 4}, {6, 1}};
  for (const danno& d : danni) {
    for (int n : {1, 2, 3, 4, 6})
      ASSERT_TRUE(cartella.scrivi("scenari/sim" + std::to_string(n) + "2.dat", originali[n]));
    const std::string nome = "scenari/sim" + std::to_string(d.file) + "2.dat";
    if (d.togli == 0)
      cartella.rimuovi(nome);
    else
      ASSERT_TRUE(cartella.scrivi(nome, originali[d.file].substr(0, originali[d.file].size() - d.togli)));
    azzera_finestre_richieste();
    esci_scenario = 0;
    richiesta_scenario_salvato = 0;
    apri(2);
    EXPECT_TRUE(chiesto(1163)) << d.file;
    EXPECT_EQ(esci_scenario, 0) << d.file;
    EXPECT_EQ(richiesta_scenario_salvato, 0) << d.file;
  }

  // The run state alone, cut short: refused, nothing changed.
  ASSERT_TRUE(cartella.scrivi("scenari/sim42.dat", originali[4].substr(0, 5000)));
  posizione_treno = 777;
  slot_salvataggio = 2;
  azzera_finestre_richieste();
  EXPECT_FALSE(carica_simulazione());
  EXPECT_TRUE(chiesto(1163));
  EXPECT_EQ(posizione_treno, 777);
}

TEST_F(ScenariSalvati, NoEUnoSlotVuotoNonCambianoNulla) {
  risposta_si_no = vbNo;
  salva_Click(0);
  EXPECT_FALSE(cartella.leggi("scenari/sim10.dat"));
  apri_Click(0);
  EXPECT_EQ(esci_scenario, 0);
  EXPECT_FALSE(chiesto(18));

  apri(0);
  EXPECT_TRUE(chiesto(18));
  EXPECT_EQ(esci_scenario, 0);
  EXPECT_EQ(richiesta_scenario_salvato, 0);
}

// Two saves that differ in every file of the slot: the scenario record, the geometry, the
// object table, the run state, the recording (the first has one, the second none) and the
// documents.
struct salvataggio_distinto {
  char nome;
  int32_t minuti;
  double x;
  uint8_t codice;
  double posizione;
  bool registrazione;
};
constexpr salvataggio_distinto salvataggio_a{'A', 11, 1.5, 99, 1111, true};
constexpr salvataggio_distinto salvataggio_b{'B', 22, 2.5, 98, 2222, false};

class SlotInteri : public ScenariSalvati {
protected:
  void TearDown() override {
    interruzione_salvataggio_slot = nullptr;
    ScenariSalvati::TearDown();
  }
  void prepara(const salvataggio_distinto& d) {
    scenario.minuti = d.minuti;
    punti_linea[3].x = d.x;
    segmenti_linea[10].oggetti[3].codice = d.codice;
    posizione_treno = d.posizione;
    documenti_treno[5] = std::string(1, d.nome);
    Form1.zona_estrai.Enabled(d.registrazione);
    if (d.registrazione) { ASSERT_TRUE(cartella.scrivi("scenari/zona.tmp", std::string(600, d.nome))); }
  }
  // Which save the slot holds, read as the restore reads it: 'A', 'B', '-' when refused, '?'
  // for a mixture that was let through.
  char contenuto(int32_t slot) {
    const auto c = leggi_slot(slot);
    if (!c) return '-';
    for (const salvataggio_distinto* d : {&salvataggio_a, &salvataggio_b}) {
      if (c->documenti[5] != std::string(1, d->nome)) continue;
      posizione_treno = 0;
      const bool stato = applica_stato_corsa(c->stato) && posizione_treno == d->posizione;
      const auto copia = cartella.leggi("scenari/sim5" + std::to_string(slot) + ".dat");
      const bool registrazione = d->registrazione ? copia == std::string(600, d->nome) : !copia.has_value();
      if (c->scenario.minuti == d->minuti && c->punti[3].x == d->x && c->segmenti[10].oggetti[3].codice == d->codice &&
          stato && registrazione)
        return d->nome;
    }
    return '?';
  }
  std::vector<std::string> avanzi() const {
    return elenca_file(cartella.nativo("scenari"), "*.nuovo;.*.tmp-*");
  }
};

TEST_F(SlotInteri, UnSalvataggioInterrottoLasciaUnSalvataggioIntero) {
  struct interrotto {};
  std::string esiti;
  for (int fermata = 0;; ++fermata) {
    ASSERT_NO_FATAL_FAILURE(prepara(salvataggio_a));
    ASSERT_TRUE(scrivi_slot(0));
    ASSERT_EQ(contenuto(0), 'A');

    ASSERT_NO_FATAL_FAILURE(prepara(salvataggio_b));
    bool fermato = false;
    interruzione_salvataggio_slot = [&](int passo) {
      if (passo == fermata) {
        fermato = true;
        throw interrotto{};
      }
    };
    try {
      EXPECT_TRUE(scrivi_slot(0));
    } catch (const interrotto&) {
    }
    interruzione_salvataggio_slot = nullptr;
    const char c = contenuto(0);
    esiti += c;
    EXPECT_TRUE(c == 'A' || c == 'B') << "stopped at step " << fermata << ": " << c;
    EXPECT_EQ(avanzi(), std::vector<std::string>{}) << fermata;
    if (!fermato) {
      EXPECT_EQ(c, 'B');
      break;
    }
    ASSERT_LT(fermata, 40);
  }
  // Stopped early the old save stays, stopped late the new one is finished.
  EXPECT_EQ(esiti.front(), 'A');
  EXPECT_EQ(esiti.back(), 'B');
  EXPECT_EQ(esiti.find('A', esiti.find('B')), std::string::npos) << esiti;
}

TEST_F(SlotInteri, UnoSlotMistoERifiutato) {
  ASSERT_NO_FATAL_FAILURE(prepara(salvataggio_a));
  salva(1);
  const auto stato_a = cartella.leggi("scenari/sim41.dat");
  ASSERT_TRUE(stato_a);
  ASSERT_NO_FATAL_FAILURE(prepara(salvataggio_b));
  salva(1);
  ASSERT_EQ(contenuto(1), 'B');

  // One save's run state with the other's scenario: refused by the restore and the run-state
  // read alike, and the run goes on.
  ASSERT_TRUE(cartella.scrivi("scenari/sim41.dat", *stato_a));
  EXPECT_EQ(contenuto(1), '-');
  azzera_finestre_richieste();
  esci_scenario = 0;
  apri(1);
  EXPECT_TRUE(chiesto(1163));
  EXPECT_EQ(esci_scenario, 0);
  posizione_treno = 5;
  slot_salvataggio = 1;
  EXPECT_FALSE(carica_simulazione());
  EXPECT_EQ(posizione_treno, 5);

  // A slot written before slots carried their stamp is read as it stands.
  cartella.rimuovi("scenari/slot1.gen");
  EXPECT_NE(contenuto(1), '-');
}

TEST_F(SlotInteri, GliAvanziDiUnSalvataggioInterrottoSonoTolti) {
  ASSERT_NO_FATAL_FAILURE(prepara(salvataggio_b));
  salva(2);
  ASSERT_EQ(contenuto(2), 'B');
  // Leftovers of saves stopped before their switch: new files never switched in, the
  // temporary file of a whole-file write.
  ASSERT_TRUE(cartella.scrivi("scenari/sim42.dat.nuovo", "un altro stato"));
  ASSERT_TRUE(cartella.scrivi("scenari/slot2.gen.nuovo", "un altro timbro"));
  ASSERT_TRUE(cartella.scrivi("scenari/.sim12.dat.tmp-4242-7", "mezzo record"));
  ASSERT_TRUE(cartella.scrivi("scenari/.sim10.dat.tmp-4242-8", "di un altro slot"));
  apri(2);
  EXPECT_EQ(esci_scenario, 1);
  EXPECT_EQ(avanzi(), std::vector<std::string>{".sim10.dat.tmp-4242-8"});
  EXPECT_EQ(contenuto(2), 'B');
}

}  // namespace
}  // namespace vardomix::prova_scenari_salvati
