#include "vehicles/comune/azzera_ripetizione.h"

#include "frame/stato_frame.h"
#include "scenario/stato_scenario.h"
#include "supervision/stato_supervision.h"
#include "vehicles/e444r/stato_e444r.h"  // the battery and the cab-signal lamps, kept with the other run globals there

namespace vardomix {

namespace {

constexpr double nessuna_ora = 1000000;  // a time value meaning "none"

}  // namespace

void azzera_ripetizione_cabina(int32_t modo, void (*spegni_spie)()) {
  const int32_t a = scenario.condizioni_iniziali.stato_rs, b = rs_modo_disegnato;
  if (a == 1 && b == 0) rs_attiva = tensione_batterie > 16 ? 1 : 0;
  if (a == 0 && b > 0 && tensione_batterie > 14) rs_attiva = 0;
  if (a == 2 && b == 1) {  // key turned to pass at danger
    ora_prericonoscimento = codice_rs_linea != 0 ? ora_simulata : nessuna_ora;
    return;
  }
  if (a == 1 && b == 2) {  // key back from pass at danger
    allarme_rs = 0;
    ora_prericonoscimento = nessuna_ora;
    return;
  }
  ora_cambio_codice_rs = -1;
  codice_rs = -2;
  codice_rs_visualizzato = 1;
  ora_riconoscimento = 0;
  ora_richiesta_riconoscimento = 0;
  ora_richiesta_prericonoscimento = nessuna_ora;
  ora_prericonoscimento = nessuna_ora;
  fine_soppressione_rs = 0;
  allarme_rs = 0;
  rs_spia_prericonoscimento = rs_spia_prericonoscimento_disegnata = 0;
  rs_spia_riconoscimento = rs_spia_riconoscimento_disegnata = 0;
  rs_spia_riarmo_freno = rs_spia_riarmo_freno_disegnata = 0;
  if (modo == 0) spegni_spie();
  if (a == 1 && b == 0 && rs_attiva == 1) {  // switched on with power
    if (rs_frenatura > 0) {
      rs_frenatura = 1;
      ora_richiesta_riconoscimento = ora_simulata;
      allarme_rs = 2;
    }
    if (velocita_treno < tetto_velocita_180) rs_sovravelocita = 0;
  }
}

}  // namespace vardomix
