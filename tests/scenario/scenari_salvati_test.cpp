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
#include "platform/finestre_messaggio.h"
#include "platform/percorsi.h"
#include "scenario/caricamento.h"
#include "scenario/controlli_configurazione.h"
#include "scenario/scenari_salvati.h"
#include "scenario/stato_salvato_corsa.h"
#include "scenario/stato_scenario.h"
#include "supervision/stato_supervision.h"
#include "tests/support/programma_prova.h"
#include "vehicles/e444r/stato_e444r.h"
#include "view/stato_view.h"

namespace vardomix {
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

}  // namespace
}  // namespace vardomix
