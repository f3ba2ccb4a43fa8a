// Regional 18562 with the ALe 642 driven by its card in the manual (doc/ale642.md, "Regional
// 18562, Prato Centrale – Vaiano, behind the cement freight"): the unit started from cold, the
// freight ahead waiting beyond Vaiano's distant signal and leaving as the regional brakes for
// Prato Santa Lucia, the 180 lamp lit after Santa Lucia while the freight is still on the line
// and the 270 lamp again once it has left it, the light rain on the view, the stop at Vaiano
// braked for by "Its brakes" and the change of cab there, to the evaluation. The driving is
// the ALe 642 driver's of leggimi_ale642.h; the last lines printed are the evaluation and the
// hands' rates.
#include "supervision/aspetti_segnali.h"
#include "supervision/ricerca_oggetti.h"
#include "tests/integrazione/leggimi_ale642.h"
#include "tests/integrazione/vista_segnali.h"
#include "view/stato_view.h"

namespace vardomix::prova_leggimi_prato_vaiano_18562 {
namespace {

using namespace leggimi_ale642;

using vista_segnali::lampada_segnale;
constexpr int32_t sezione_blocco = 46;   // the block signal after Prato, km 79.390
constexpr int32_t sezione_avviso = 110;  // Vaiano's distant signal, km 76.190

TEST(LeggimiAle642Manuale, Prato_Vaiano_18562_DietroAlMerciFinoAlCambioDiBanco) {
  guida_ale642 g;
  corsa_18562(g);

  // The freight's hold, as the desk and the view show it: after Prato Santa Lucia, well before
  // Vaiano's distant signal, the 180 lamp lights while the freight is still on the line ahead;
  // the 270 lamp again once it has left the line, before the distant signal. Neither the
  // block signal after Prato nor the distant signal is ever seen at red.
  bool codice_180 = false, codice_270_dopo = false;
  int rossi = 0;
  bool foto_codice = false, foto_cambio = false, pioggia = false;
  double cambio_dal = -1;
  bool cambio_rotto = false;
  g.osserva_quadro = [&] {
    if (lampada_segnale(sezione_blocco) == 2 || lampada_segnale(sezione_avviso) == 2) ++rossi;
    const bool dopo_santa_lucia = g.fermate_fatte == 1 && posizione_treno < 50.0 * sezione_avviso - 1000;
    if (dopo_santa_lucia && codice_acceso() == 180) {
      codice_180 = true;
      if (!foto_codice && !spia_ric()) {
        foto_codice = true;
        fotografa("ale642_18562_codice_180");
      }
    }
    if (codice_180 && g.fermate_fatte == 1 && posizione_treno < 50.0 * sezione_avviso - 100 && codice_acceso() == 270)
      codice_270_dopo = true;
    if (intensita_precipitazione > 10) pioggia = true;
    // The change of cab as the program checks it, watched from the key out to the evaluation.
    if (g.ora_fine_compito >= 0 && !g.finito) {
      const bool lasciato = senso_marcia == 0 && chiave_banco <= 0 && pressione_condotta <= 0.2 &&
                            pressione_rubinetto_freno <= 3.5 && batterie_inserite != 0 &&
                            leva_freno_moderabile <= 0.05 && sblocco_porte == 0;
      if (lasciato && cambio_dal < 0) cambio_dal = ora_simulata;
      if (!lasciato && cambio_dal >= 0 && !g.registro.disegnata()) cambio_rotto = true;
      if (!foto_cambio && lasciato) {
        foto_cambio = true;
        fotografa("ale642_18562_cambio_banco");
      }
    }
  };
  g.corri();
  EXPECT_TRUE(codice_180);
  EXPECT_TRUE(codice_270_dopo);
  EXPECT_EQ(rossi, 0);
  EXPECT_TRUE(pioggia);
  EXPECT_GE(cambio_dal, 0);
  EXPECT_FALSE(cambio_rotto);
  g.verifica();
  g.verifica_ritmi();
}

}  // namespace
}  // namespace vardomix::prova_leggimi_prato_vaiano_18562
