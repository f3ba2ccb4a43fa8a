#include "scenery/track/paloni_oggetti.h"

#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "scenery/stations/stato_stations.h"
#include "scenery/track/gallerie.h"
#include "scenery/track/montagne.h"
#include "scenery/track/paloni.h"
#include "scenery/track/stato_track.h"
#include "supervision/ricerca_oggetti.h"
#include "view/letto_binario.h"
#include "view/oggetti_linea.h"
#include "view/pioggia.h"
#include "view/stato_view.h"
#include "view/visibilita.h"

namespace vardomix {

namespace {

bool coperta(double sezione) {
  return tratto_linea(sezione).galleria != 0;
}

}  // namespace

// Minimal body until track, catenary and lineside structures is built: no poles, wires,
// boards, tunnel mouths or kilometre posts yet; the walk from the far end of the view towards
// the train hands every section to the object dispatcher, with the rain seen through a tunnel
// exit and the rain over the train.
void disegna_paloni_oggetti() {
  const double P = posizione_treno;
  const int32_t p = posizione_treno_intera;
  distanza_stazione = 0;
  int32_t m = p - Mod(p, 50) + distanza_visibilita;
  while (m >= p + 6) {
    const int32_t k = m / 50;
    metro_disegno = m;
    fattore_transizione_binari = binari12_calcola(m);
    tipo_paloni_corrente = tipo_paloni(m);
    distanza_disegno = m - p;
    distanza_oggetto = m - P;
    if (!coperta(k) && coperta(k - 1)) stato_fine_galleria = 0;  // tunnels: local wiring
    fuori_vista = 0;
    if (distanza_disegno > 200) {
      double tangente = 0.6;
      test_visibile(m, tangente);
    }
    if (!coperta(k) && coperta(k - 1) && m - 70 < P) {
      distanza_stazione = CLng(m - P);
      disegna_pioggia();
    }
    if (coperta(k - 1)) {  // tunnels: local wiring
      if (fuori_vista_margine_stretto == 0) galleria_prospettiva();
    } else if (coperta(k)) {
      disegna_montagna(m);
    }
    disegna_oggetto(k);
    m -= 50;
  }
  metro_disegno = m;
  if (distanza_stazione != 0) {
    if (coperta(CLng((P + 45) / 50)) && !coperta(CLng((P - 5) / 50))) disegna_pioggia();
  } else if (!coperta(CLng((P - 5) / 50))) {
    disegna_pioggia();
  }
}

}  // namespace vardomix
