#include "scenery/track/ponti.h"

#include <algorithm>

#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "scenery/track/stato_track.h"
#include "supervision/ricerca_oggetti.h"
#include "view/stato_view.h"

namespace vardomix {

// Minimal body until track, catenary and lineside structures is built.
void ponte_fiume_strada_ferrovia_varie() {}

// Minimal body until track, catenary and lineside structures is built: the table entry as the
// bridge deck and the bridge sound need it.
void disegna_ponte_memorizza_dati(int32_t sezione, int32_t slot) {
  const tipo_oggetto& o = oggetto_tratto(sezione, slot);
  if (o.valore != 1) return;
  const int32_t inizio = sezione * 50 - (o.parametri[2] == 0 ? 90 : 97);
  if (std::find(ponti_inizio.begin(), ponti_inizio.end(), inizio) != ponti_inizio.end()) return;
  const double P = posizione_treno;
  for (size_t j = 0; j < ponti_inizio.size(); ++j) {
    if (ponti_inizio[j] == 0 || ponti_inizio[j] > P + 700 || ponti_fine[j] < P - 200) {
      ponti_inizio[j] = inizio;
      ponti_fine[j] = o.parametri[2] == 0
                          ? inizio + o.parametri[1]
                          : inizio + 44 + 50 * static_cast<int32_t>(Int(o.parametri[1] / 50.0));
      return;
    }
  }
}

// Minimal body until track, catenary and lineside structures is built.
void disegna_fiume_strada_ferrovia_memorizza_dati(int32_t sezione, int32_t slot) {
  const tipo_oggetto& o = oggetto_tratto(sezione, slot);
  const int32_t q = o.valore + sezione * 50 - 100;
  const auto& pos = attraversamenti_posizione;
  if (std::find(pos.begin(), pos.end(), q) != pos.end()) return;
  const double P = posizione_treno;
  for (size_t j = 0; j < pos.size(); ++j) {
    if (pos[j] == 0 || pos[j] > P + 800 || pos[j] + attraversamenti_larghezza[j] < P - 300) {
      attraversamenti_posizione[j] = q;
      attraversamenti_larghezza[j] = o.parametri[1];
      attraversamenti_parametro2[j] = o.parametri[2];
      attraversamenti_tipo[j] = o.parametri[3];
      attraversamenti_codice[j] = o.parametri[4];
      return;
    }
  }
}

// Minimal body until track, catenary and lineside structures is built.
void disegna_cavalcavia_memorizza_dati(int32_t inizio, int32_t fine) {
  if (std::find(inizi_cavalcavia.begin(), inizi_cavalcavia.end(), inizio) != inizi_cavalcavia.end()) return;
  const double P = posizione_treno;
  for (size_t j = 0; j < inizi_cavalcavia.size(); ++j) {
    if (inizi_cavalcavia[j] == 0 || inizi_cavalcavia[j] > P + 600 || fini_cavalcavia[j] < P - 50) {
      inizi_cavalcavia[j] = inizio;
      fini_cavalcavia[j] = fine;
      return;
    }
  }
}

// Minimal bodies until the roads and railways under the line are built: nothing drawn.
void strada_riga(int32_t, double, int32_t) {}
void strada_spartitraffico(int32_t, double) {}
void strada_ferrovia(int32_t, int32_t) {}

// Minimal body until track, catenary and lineside structures is built.
bool cavalcavia_test_sezione() {
  for (size_t i = 0; i < ultimo_settore_cavalcavia.size(); ++i)
    if (punti_poligono_2[i].x != ultimo_settore_cavalcavia[i].x ||
        punti_poligono_2[i].y != ultimo_settore_cavalcavia[i].y)
      return false;
  return true;
}

// Minimal body until the overpass rail tops are built.
void cavalcavia_ridisegna_rotaie_sopra() {}

}  // namespace vardomix
