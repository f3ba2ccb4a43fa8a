// The saved run state over a real run: the default scenario driven for a few hundred frames by
// the E.444R's own run procedure (keys through the main window's handlers), then every field
// of the layout written, wiped and read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "frame/avvio.h"
#include "frame/stato_frame.h"
#include "frame/tastiera_mouse.h"
#include "platform/finestre_messaggio.h"
#include "platform/orologio.h"
#include "scenario/stato_salvato_corsa.h"
#include "sound/stato_sound.h"
#include "supervision/stato_supervision.h"
#include "tests/support/cartella_prova.h"
#include "vehicles/e444r/corsa_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "view/stato_view.h"

namespace vardomix::prova_stato_in_corsa {
namespace {

// Fields whose owner keeps nothing the running program models: the other vehicles' private
// values, and the few shared ones no built part keeps (see the binding of each owner).
const std::set<std::string> campi_senza_variabile_attesi = {
    // Shared values no built part keeps between frames.
    "velocita_linea_segnali", "condizioni_iniziali_a", "condizioni_iniziali_porte_a", "condizioni_iniziali_porte_b",
    "spie_caricamento", "scenario_disegno", "suono_freno", "suono_marcia", "suono_compressore",
    "aderenza_assi_a_0", "aderenza_assi_a_1", "aderenza_assi_a_2", "aderenza_assi_a_3", "aderenza_assi_a_4",
    "aderenza_assi_a_5", "aderenza_assi_a_6", "aderenza_assi_a_7", "aderenza_assi_a_8", "aderenza_assi_b_0",
    "aderenza_assi_b_1", "aderenza_assi_b_2", "aderenza_assi_b_3", "aderenza_assi_b_4", "aderenza_assi_b_5",
    "aderenza_assi_b_6", "aderenza_assi_b_7", "aderenza_assi_b_8",
    // The E.444R keeps no value of its manual lever at the mouse release.
    "e444r_comando_manuale_rilascio",
};

bool di_altro_mezzo(const std::string& nome) {
  for (const char* prefisso : {"taf_", "ale642_", "unita_", "e646_", "compressore_646_642"})
    if (nome.rfind(prefisso, 0) == 0) return true;
  return false;
}

// Fields that reading applies to the main window rather than to a variable: the consist
// dialog's selections and the recording flag, checked by their own tests.
bool di_controllo(const std::string& nome) {
  return nome.rfind("Combo", 0) == 0 || nome.rfind("Check", 0) == 0 || nome == "Option1" ||
         nome == "registrazione_zona";
}

// Fields the consist computation sets afresh from the dialog's selections (and the air
// quantities from the pressures) while the run state is read, after the field itself; only
// the whole round trip is asked of them.
const std::set<std::string> campi_del_convoglio = {
    "velocita_massima_treno", "volume_condotta", "aria_condotta", "aria_volume_b", "capacita_volume_b",
    "condotta_principale_collegata", "volume_condotta_principale", "aria_condotta_principale", "tipo_porte",
    "rapidita_frenatura", "quota_massa_frenata_ft", "servizio_viaggiatori", "lunghezza_composizione",
};

class StatoInCorsa : public ::testing::Test {
 protected:
  void SetUp() override {
    azzera_finestre_richieste();
    imposta_risposta_finestre([](const std::string&, int stile, const std::string&) {
      return (stile & 7) == vbYesNo ? vbNo : risposta_predefinita(stile);
    });
  }
  void TearDown() override {
    osservatore_corsa = nullptr;
    imposta_risposta_finestre(nullptr);
  }
  CartellaProva cartella;
};

void tasto(int16_t codice, bool giu, int16_t shift = 0) {
  int16_t k = codice;
  if (giu)
    Form_KeyDown(k, shift);
  else
    Form_KeyUp(k, shift);
}

TEST_F(StatoInCorsa, OgniCampoCollegatoTornaDopoUnaCorsa) {
  // The default scenario starts ready: reverser forward (Ctrl+Up), series (F3) and the
  // starting lever held up (Up).
  static int quadri = 0;
  static double partenza = 0;
  quadri = 0;
  osservatore_corsa = [](passo_corsa p) {
    if (p == passo_corsa::avvio_finito) partenza = posizione_treno;
    if (p != passo_corsa::attesa) return;
    ++quadri;
    if (quadri == 2) tasto(38, true, 2);
    if (quadri == 3) tasto(38, false, 2);
    if (quadri == 5) tasto(114, true);
    if (quadri == 6) tasto(114, false);
    if (quadri == 8) tasto(38, true);
    if (quadri == 100) tasto(38, false);
    orologio_prova_avanza(40);
    if (quadri >= 400) {
      esci_scenario = 1;
      tipo_mezzo = "";
      richiesta_carica_scenario = 0;
    }
  };
  Form_Load();
  osservatore_corsa = nullptr;
  // Nothing went wrong on the way (no signal passed, no question).
  for (const auto& f : finestre_richieste()) ADD_FAILURE() << "message: " << f.prompt;
  ASSERT_GE(quadri, 400);
  ASSERT_FALSE(fine_programma);
  EXPECT_GT(velocita_treno, 0.5);
  EXPECT_GT(posizione_treno, partenza + 5);

  // Values the short run does not reach, set the way their models would.
  blocco_trazione_condotta = -1;
  discesa_tacche_rapida = 2;
  nebbia_residua = 120.5;
  aggancio_coefficiente_alto = 3.29;
  aggancio_coefficiente_basso = 6.5;
  aggancio_con_viaggiatori = 1;
  volume_suono_freno_precedente = -3300;

  // Every field has its variable but those no built part keeps.
  const auto campi = campi_stato_corsa();
  std::set<std::string> senza_variabile;
  for (const auto& c : campi)
    if (!c.collegato && !di_altro_mezzo(c.nome)) senza_variabile.insert(c.nome);
  EXPECT_EQ(senza_variabile, campi_senza_variabile_attesi);

  const std::vector<uint8_t> salvato = componi_stato_corsa();
  ASSERT_TRUE(stato_corsa_valido(salvato));

  // Wiped: a run state of zeros (empty arrays) read over the run. Every field held by a
  // variable then writes zeros, so it was read into that variable.
  // The consist dialog's selections stay as saved, so the consist is the same.
  std::vector<uint8_t> zeri(byte_stato_corsa_fissi, 0);
  for (size_t k = byte_stato_corsa_fissi - 12; k < byte_stato_corsa_fissi; ++k) zeri[k] = 0xFF;
  {
    size_t p = 0;
    for (const auto& c : campi) {
      if (c.array_byte) break;
      if (di_controllo(c.nome)) std::copy(salvato.begin() + p, salvato.begin() + p + c.larghezza, zeri.begin() + p);
      p += c.larghezza;
    }
  }
  ASSERT_TRUE(applica_stato_corsa(zeri));
  const std::vector<uint8_t> azzerato = componi_stato_corsa();
  ASSERT_EQ(azzerato.size(), zeri.size());

  // Read back: every field gives its value again, byte for byte.
  ASSERT_TRUE(applica_stato_corsa(salvato));
  const std::vector<uint8_t> riletto = componi_stato_corsa();
  ASSERT_EQ(riletto.size(), salvato.size());

  // The fixed fields, then the three byte arrays (compared whole below).
  size_t pos = 0, non_nulli = 0;
  for (const auto& c : campi) {
    if (c.array_byte) break;
    const size_t n = c.larghezza;
    const std::vector<uint8_t> prima(salvato.begin() + pos, salvato.begin() + pos + n);
    const std::vector<uint8_t> dopo(riletto.begin() + pos, riletto.begin() + pos + n);
    EXPECT_EQ(dopo, prima) << c.nome;
    if (c.collegato && !c.riservato && !di_controllo(c.nome)) {
      const std::vector<uint8_t> letto(azzerato.begin() + pos, azzerato.begin() + pos + n);
      if (!campi_del_convoglio.count(c.nome)) {
        EXPECT_EQ(letto, std::vector<uint8_t>(n, 0)) << c.nome << " is not read into its variable";
      }
      bool diverso = false;
      for (uint8_t b : prima) diverso = diverso || b != 0;
      non_nulli += diverso ? 1 : 0;
    }
    pos += n;
  }
  EXPECT_EQ(riletto, salvato);
  // The run left most of the state away from zero, so the round trip carried real values.
  EXPECT_GT(non_nulli, 150u);
  EXPECT_EQ(blocco_trazione_condotta, -1);
  EXPECT_EQ(discesa_tacche_rapida, 2);
  EXPECT_DOUBLE_EQ(nebbia_residua, 120.5);
  EXPECT_DOUBLE_EQ(aggancio_coefficiente_basso, 6.5);
  EXPECT_EQ(aggancio_con_viaggiatori, 1);
  EXPECT_DOUBLE_EQ(volume_suono_freno_precedente, -3300);
}

}  // namespace
}  // namespace vardomix::prova_stato_in_corsa
