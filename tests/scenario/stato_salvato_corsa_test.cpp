// The run-state layout: its size, the round trip of every kind of field, owner keys, and the
// refusal of bytes that are not a whole run state.
#include <gtest/gtest.h>

#include "documents/stato_documents.h"
#include "frame/messaggi.h"
#include "frame/stato_frame.h"
#include "platform/finestre_messaggio.h"
#include "platform/percorsi.h"
#include "scenario/configurazione_treno.h"
#include "scenario/stato_salvato_corsa.h"
#include "scenario/stato_scenario.h"
#include "sound/stato_sound.h"
#include "supervision/stato_supervision.h"
#include "vehicles/e444r/stato_e444r.h"
#include "tests/support/programma_prova.h"
#include "view/stato_view.h"

namespace vardomix::prova_stato_salvato_corsa {
namespace {

// Upper bound field of a byte array, found from the end of a run state with the given
// array lengths.
void scrivi_long(std::vector<uint8_t>& d, size_t pos, int32_t v) {
  for (int k = 0; k < 4; ++k) d[pos + size_t(k)] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * k));
}

// The consist fields need the catalogue in the dialog's lists and a running traction unit.
class StatoCorsa : public ProvaProgramma {
protected:
  void SetUp() override {
    collega_ganci();
    prepara_convoglio_444r();
    svuota();
  }
  void TearDown() override {
    svuota();
    sgancia();
  }
  static void svuota() {
    immagine_aggancio_1.clear();
    immagine_aggancio_2.clear();
    pixel_sfondo.clear();
  }
};

TEST_F(StatoCorsa, SenzaArrayILFileHaLaSuaLunghezza) {
  size_t fissi = 0;
  int array = 0;
  for (const auto& c : campi_stato_corsa()) {
    fissi += c.larghezza;
    array += c.array_byte ? 1 : 0;
  }
  EXPECT_EQ(array, 3);
  EXPECT_EQ(fissi, byte_stato_corsa_fissi);
  const auto dati = componi_stato_corsa();
  ASSERT_EQ(dati.size(), byte_stato_corsa_fissi);
  // The three empty arrays are bounds of −1 at the end.
  for (size_t k = 0; k < 12; ++k) EXPECT_EQ(dati[dati.size() - 12 + k], 0xFF);
}

TEST_F(StatoCorsa, OgniGenereDiCampoTornaComeEra) {
  posizione_treno = 12345.678;                 // Double
  interruttore_gs = 1;                         // Long
  aspetti_segnali_partenza[19] = -7;           // Integer array
  aspetti_marmotte_stazione[5] = 3;            // held from element 1
  corsa_leva_combinazione = 37;                // a real variable in a 4-byte field
  zone_scambi[2].fine = 4567.25;               // record fields
  obiettivi_treno_avanti_3[7] = {22.5, 9001};  // records of a target list
  stelle_sfondo[10001] = {-3, 400, 9};
  punti_pioggia[4004] = {-5, 77};
  eventi_suono_scenario[30].ritardo_residuo = 1234;
  tempo_ultimo_indebolimento = 0.75;           // written twice in the file
  immagine_aggancio_1.assign(3, 0xAB);
  pixel_sfondo.assign(1000, 7);
  const auto dati = componi_stato_corsa();
  EXPECT_EQ(dati.size(), byte_stato_corsa_fissi + 3 + 1000);

  posizione_treno = 0;
  interruttore_gs = 0;
  aspetti_segnali_partenza[19] = 0;
  aspetti_marmotte_stazione[5] = 0;
  corsa_leva_combinazione = 0;
  zone_scambi[2].fine = 0;
  obiettivi_treno_avanti_3[7] = {};
  stelle_sfondo[10001] = {};
  punti_pioggia[4004] = {};
  eventi_suono_scenario[30].ritardo_residuo = 0;
  tempo_ultimo_indebolimento = 0;
  immagine_aggancio_1.assign(50, 1);
  pixel_sfondo.clear();
  immagine_aggancio_2.assign(9, 9);

  ASSERT_TRUE(applica_stato_corsa(dati));
  EXPECT_DOUBLE_EQ(posizione_treno, 12345.678);
  EXPECT_EQ(interruttore_gs, 1);
  EXPECT_EQ(aspetti_segnali_partenza[19], -7);
  EXPECT_EQ(aspetti_marmotte_stazione[5], 3);
  EXPECT_DOUBLE_EQ(corsa_leva_combinazione, 37);
  EXPECT_DOUBLE_EQ(zone_scambi[2].fine, 4567.25);
  EXPECT_DOUBLE_EQ(obiettivi_treno_avanti_3[7].posizione, 9001);
  EXPECT_EQ(stelle_sfondo[10001].y, 400);
  EXPECT_EQ(stelle_sfondo[10001].magnitudine, 9);
  EXPECT_EQ(punti_pioggia[4004].x, -5);
  EXPECT_EQ(eventi_suono_scenario[30].ritardo_residuo, 1234);
  EXPECT_DOUBLE_EQ(tempo_ultimo_indebolimento, 0.75);
  // Byte arrays take the saved length whatever they held.
  EXPECT_EQ(immagine_aggancio_1, std::vector<uint8_t>(3, 0xAB));
  EXPECT_TRUE(immagine_aggancio_2.empty());
  EXPECT_EQ(pixel_sfondo, std::vector<uint8_t>(1000, 7));
  // Reading the same bytes again gives the same bytes.
  EXPECT_EQ(componi_stato_corsa(), dati);
}

TEST_F(StatoCorsa, UnaChiaveSiLegaAllaVariabileDelProprietario) {
  // Bindings last for the program's life, as an owner's variables do.
  static double valore;
  valore = 2.5;
  ASSERT_TRUE(collega_campo_stato_corsa("taf_regolazione_a", valore));
  static int16_t corto = 0;
  EXPECT_FALSE(collega_campo_stato_corsa("taf_regolazione_b", corto));  // an 8-byte field
  EXPECT_FALSE(collega_campo_stato_corsa("posizione_treno", valore));    // a named variable
  EXPECT_FALSE(collega_campo_stato_corsa("nessuna_chiave", valore));
  bool trovata = false;
  for (const auto& c : campi_stato_corsa())
    if (c.nome == "taf_regolazione_a") trovata = c.collegato;
  EXPECT_TRUE(trovata);

  const auto dati = componi_stato_corsa();
  valore = 0;
  ASSERT_TRUE(applica_stato_corsa(dati));
  EXPECT_DOUBLE_EQ(valore, 2.5);
}

TEST_F(StatoCorsa, ByteCheNonSonoUnoStatoCompletoSonoRifiutati) {
  immagine_aggancio_2.assign(10, 5);
  const auto buoni = componi_stato_corsa();
  ASSERT_TRUE(stato_corsa_valido(buoni));
  const size_t pos_secondo = byte_stato_corsa_fissi - 8;  // bound of the second array

  std::vector<std::vector<uint8_t>> cattivi;
  cattivi.emplace_back();                                                 // empty
  cattivi.emplace_back(buoni.begin(), buoni.end() - 1);                   // one byte short
  cattivi.emplace_back(buoni.begin(), buoni.begin() + 1000);              // cut inside the fields
  auto lungo = buoni;
  lungo.push_back(0);                                                     // a byte too many
  cattivi.push_back(lungo);
  auto oltre = buoni;
  scrivi_long(oltre, pos_secondo, 1 << 20);                               // bound past the end
  cattivi.push_back(oltre);
  auto negativo = buoni;
  scrivi_long(negativo, pos_secondo, -2);
  cattivi.push_back(negativo);
  auto enorme = buoni;
  scrivi_long(enorme, pos_secondo, 0x7FFFFFFF);
  cattivi.push_back(enorme);

  posizione_treno = 42;
  for (const auto& d : cattivi) {
    EXPECT_FALSE(stato_corsa_valido(d));
    EXPECT_FALSE(applica_stato_corsa(d));
  }
  EXPECT_EQ(posizione_treno, 42);  // nothing applied
  EXPECT_EQ(immagine_aggancio_2.size(), 10u);
}

}  // namespace
}  // namespace vardomix::prova_stato_salvato_corsa
