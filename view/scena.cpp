/*
 * Draws one frame of the open line by running each layer's drawer in turn, with an optional sound
 * callback between the later steps.
 */
#include "view/scena.h"

#include "scenery/track/montagne.h"
#include "scenery/track/paloni_oggetti.h"
#include "view/letto_binario.h"
#include "view/nebbia.h"
#include "view/sfondo.h"
#include "view/stato_view.h"

namespace vardomix {

void disegna_scena_linea_aperta(Superficie& tela, const std::function<void()>& passo_suoni) {
  // Set before any drawer runs: disegna_sfondo() copies nothing while tela_scena is null.
  tela_scena = &tela;
  auto suoni = [&passo_suoni] {
    if (passo_suoni) passo_suoni();
  };
  disegna_sfondo();
  disegna_m_t_r();
  suoni();
  disegna_nebbia();
  suoni();
  disegna_montagne_lontane();
  suoni();
  disegna_paloni_oggetti();
}

}  // namespace vardomix
