// The E.646's run procedure: refused in desk mode before anything is set up.
#include <gtest/gtest.h>

#include "frame/form1.h"
#include "frame/form2.h"
#include "frame/stato_frame.h"
#include "platform/finestre_messaggio.h"
#include "sound/stato_sound.h"
#include "tests/support/cartella_prova.h"
#include "vehicles/e646/corsa_e646.h"
#include "vehicles/mezzi.h"

namespace vardomix::prova_e646_corsa {
namespace {

TEST(E646Corsa, ConIlBancoCollegatoSoloLAvvisoEFine) {
  CartellaProva cartella;
  testi(643) = "rifiuto del banco";
  testi(0) = "Vardomix";
  azzera_finestre_richieste();
  tipo_mezzo = "646";
  esci_scenario = 0;
  banco_presente = -1;
  altezza_scena = 123;
  buffer_roncola_r2.reset();
  const mezzo* m = trova_mezzo("646");
  ASSERT_NE(m, nullptr);
  m->corsa();
  banco_presente = 0;
  ASSERT_EQ(finestre_richieste().size(), 1u);
  EXPECT_EQ(finestre_richieste()[0].prompt, "rifiuto del banco");
  EXPECT_EQ(finestre_richieste()[0].titolo, "Vardomix");
  EXPECT_EQ(finestre_richieste()[0].stile & 7, vbOKOnly);
  EXPECT_EQ(tipo_mezzo, "");
  EXPECT_EQ(esci_scenario, 1);
  // Nothing of the run was set up: no constant, no picture, no sound.
  EXPECT_EQ(altezza_scena, 123);
  EXPECT_FALSE(Form1.Picture_comandi.Visible());
  EXPECT_FALSE(buffer_roncola_r2);
  esci_scenario = 0;
}

}  // namespace
}  // namespace vardomix::prova_e646_corsa
