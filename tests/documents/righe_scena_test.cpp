// The default scenario run by the whole program: after Ctrl+F8 and Ctrl+F10 the scene carries
// the speed-in-force and chainage rows in the information colour, and only there.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "documents/stato_documents.h"
#include "frame/avvio.h"
#include "frame/finestra_principale.h"
#include "frame/form1.h"
#include "frame/stato_frame.h"
#include "frame/tastiera_mouse.h"
#include "frame/testi.h"
#include "platform/finestre_messaggio.h"
#include "platform/gdi.h"
#include "tests/support/cartella_prova.h"
#include "vehicles/e444r/corsa_e444r.h"
#include "view/colori_scena_nomi.h"

namespace vardomix::prova_righe_scena {
namespace {

std::function<void(passo_corsa)> copione;
void osserva(passo_corsa p) {
  if (copione) copione(p);
}

// Pixels of the information colour in row k's box (x 12 to 182, 20 rows from sv + 20 k).
int pixel_riga(int k) {
  PictureBox& vista = Form1.Picture2;
  int n = 0;
  for (int y = scostamento_vista + 20 * k; y < scostamento_vista + 20 * k + 20; ++y)
    for (int x = 12; x < 182; ++x) n += GetPixel(&vista, x, y) == colore_informazioni_scritta;
  return n;
}

TEST(RigheSullaScena, CtrlF8ECtrlF10MostranoLeDueRighe) {
  CartellaProva cartella;
  azzera_finestre_richieste();
  imposta_risposta_finestre([](const std::string& prompt, int stile, const std::string&) {
    return prompt == testi(42) ? vbYes : risposta_predefinita(stile);
  });
  dimentica_immagine_attesa();
  int quadri = 0;
  int prima[9] = {}, dopo[9] = {};
  copione = [&](passo_corsa p) {
    if (p != passo_corsa::attesa) return;
    ++quadri;
    if (quadri == 5) {
      for (int k = 0; k < 9; ++k) prima[k] = pixel_riga(k);
      int16_t f8 = 119, f10 = 121;
      Form_KeyDown(f8, 2);
      Form_KeyDown(f10, 2);
    }
    if (quadri == 8) {
      for (int k = 0; k < 9; ++k) dopo[k] = pixel_riga(k);
      esci_scenario = 1;
      tipo_mezzo = "";
      richiesta_carica_scenario = 0;
    }
  };
  osservatore_corsa = &osserva;
  Form_Load();
  osservatore_corsa = nullptr;
  copione = nullptr;
  imposta_risposta_finestre(nullptr);
  // The switches stay as the keys left them for the rest of the program; put them back.
  const int32_t ammessa = mostra_velocita_ammessa, progressiva = mostra_progressiva;
  mostra_velocita_ammessa = 0;
  mostra_progressiva = 0;

  ASSERT_GE(quadri, 8);
  EXPECT_EQ(ammessa, 1);
  EXPECT_EQ(progressiva, 1);
  EXPECT_GT(dopo[5], prima[5] + 40);
  EXPECT_GT(dopo[7], prima[7] + 40);
  for (int k : {0, 1, 2, 3, 4, 6, 8}) EXPECT_LE(dopo[k], prima[k] + 5) << k;
}

}  // namespace
}  // namespace vardomix::prova_righe_scena
