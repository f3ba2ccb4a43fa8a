/*
 * Checks that the E.444R's working values survive a save and restore of the run state. The
 * locomotive first binds its variables to named keys; one test then looks up each expected key in
 * the field list, and the other composes a state, zeroes the variables and applies the state
 * again. Both work on the program's global variables, so binding has to come before any composing
 * or applying.
 */
#include "vehicles/e444r/stato_salvato_e444r.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/messaggi.h"
#include "frame/stato_frame.h"
#include "platform/finestre_messaggio.h"
#include "platform/percorsi.h"
#include "scenario/configurazione_treno.h"
#include "scenario/stato_salvato_corsa.h"
#include "scenario/stato_scenario.h"
#include "tests/support/programma_prova.h"
#include "vehicles/e444r/stato_e444r.h"

namespace vardomix::prova_e444r_stato_salvato {
namespace {

// Every key of the run state that holds a working value of the E.444R's models.
const std::vector<std::string> chiavi_e444r = {
    "e444r_leve_a",       "leve_locomotive_a",  "leve_locomotive_b",  "e444r_leve_trazione_a",
    "e444r_leve_trazione_b", "e444r_leve_b",    "e444r_leve_c",       "e444r_stato_spie_a",
    "e444r_display",      "e444r_stato_spie_b", "freno_a",            "freno_locomotive_a",
    "freno_b",            "freno_c",            "freno_d",            "serbatoi_principali_a",
    "freno_diretto_a",    "freno_diretto_b",    "freno_locomotive_b", "forza_frenante_moto",
    "freno_locomotive_c", "freno_locomotive_d", "freno_locomotive_e", "freno_locomotive_f",
    "moto_fermata",       "aderenza_a",         "aderenza_b",         "pantografi_linea_a",
    "pantografi_linea_b", "pantografi_linea_c", "arco_pantografo"};

// Applying a run state sets the consist dialog's controls: they need the catalogue.
class StatoSalvatoE444r : public ProvaProgramma {
protected:
  // The consist is prepared before the locomotive binds its fields, so both tests start with the
  // keys already bound.
  void SetUp() override {
    collega_ganci();
    prepara_convoglio_444r();
    e444r_collega_stato_corsa();
  }
  void TearDown() override { sgancia(); }
};

TEST_F(StatoSalvatoE444r, OgniChiaveDellaLocomotivaELegata) {
  // A repeated binding must not add entries, which the count of exactly one per key below would
  // reveal.
  e444r_collega_stato_corsa();  // a second call changes nothing
  const auto campi = campi_stato_corsa();
  for (const std::string& k : chiavi_e444r) {
    // The scan does not stop at the first match, so a duplicate key gives 2 and a missing one
    // gives 0 with legata still false.
    int trovate = 0;
    bool legata = false;
    for (const auto& c : campi)
      if (c.nome == k) {
        ++trovate;
        legata = c.collegato;
      }
    EXPECT_EQ(trovate, 1) << k;
    EXPECT_TRUE(legata) << k;
  }
}

// Each value is non-zero, so it differs from the zero written later. The fractions are sums of
// powers of two, such as 0.8125 = 13/16, and so have exact binary forms that EXPECT_EQ can compare
// without a tolerance.
TEST_F(StatoSalvatoE444r, IValoriDiLavoroTornanoComeErano) {
  leva_indebolimento_campi_in_corsa = -1;
  ora_riarmo_indebolimento = 1234.5625;
  tacca_manuale_meno = 1;
  blocco_trazione_rubinetto = -1;
  comando_freno_treno = 0.37109375;
  alta_velocita_inserita = -1;
  comando_cilindri_locomotiva_filtrato = 0.8125;
  trazione_contro_moto = 1;
  e444r.classe_linea = 3;
  e444r.tempo_prossimo_arco = 7.25;
  const auto dati = componi_stato_corsa();

  // Without this clearing the test would pass even if applying the state wrote nothing back.
  leva_indebolimento_campi_in_corsa = 0;
  ora_riarmo_indebolimento = 0;
  tacca_manuale_meno = 0;
  blocco_trazione_rubinetto = 0;
  comando_freno_treno = 0;
  alta_velocita_inserita = 0;
  comando_cilindri_locomotiva_filtrato = 0;
  trazione_contro_moto = 0;
  e444r.classe_linea = 0;
  e444r.tempo_prossimo_arco = 0;
  // A refused state ends the test here, before the comparisons could report every value as wrong.
  ASSERT_TRUE(applica_stato_corsa(dati));

  EXPECT_EQ(leva_indebolimento_campi_in_corsa, -1);
  EXPECT_EQ(ora_riarmo_indebolimento, 1234.5625);
  EXPECT_EQ(tacca_manuale_meno, 1);
  EXPECT_EQ(blocco_trazione_rubinetto, -1);
  EXPECT_EQ(comando_freno_treno, 0.37109375);
  EXPECT_EQ(alta_velocita_inserita, -1);
  EXPECT_EQ(comando_cilindri_locomotiva_filtrato, 0.8125);
  EXPECT_EQ(trazione_contro_moto, 1);
  EXPECT_EQ(e444r.classe_linea, 3);
  EXPECT_EQ(e444r.tempo_prossimo_arco, 7.25);
}

}  // namespace
}  // namespace vardomix::prova_e444r_stato_salvato
