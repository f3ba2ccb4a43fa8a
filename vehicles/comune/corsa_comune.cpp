#include "vehicles/comune/corsa_comune.h"

#include "frame/form1.h"
#include "frame/stato_frame.h"
#include "vehicles/e444r/corsa_e444r.h"

namespace vardomix {

void esegui_corsa(const std::function<bool()>& avvio, const std::function<bool()>& quadro) {
  if (avvio()) {
    if (osservatore_corsa != nullptr) osservatore_corsa(passo_corsa::avvio_finito);
    while (quadro()) {
    }
  }
  if (fine_programma) {
    esci_scenario = 1;
    tipo_mezzo = "";
  }
  if (osservatore_corsa != nullptr) osservatore_corsa(passo_corsa::uscita);
}

void cabina_sulla_vista(void (*sovrapponi)()) {
  PictureBox& scena = Form1.Picture2;
  if (scena.Top() == -scostamento_vista) {
    sovrapponi();
    return;
  }
  scena.Height(scostamento_vista + altezza_scena);
  sovrapponi();
  scena.Refresh();
  scena.Top(-scostamento_vista);
}

}  // namespace vardomix
