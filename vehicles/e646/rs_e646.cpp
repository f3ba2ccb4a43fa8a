#include "vehicles/e646/rs_e646.h"

#include "documents/stato_documents.h"
#include "frame/stato_frame.h"
#include "scenario/stato_scenario.h"
#include "supervision/stato_supervision.h"
#include "vehicles/e444r/stato_e444r.h"

namespace vardomix {

namespace {
constexpr double nessuna_ora = 1000000;  // no pending time
}  // namespace

// The cab-signal state is reset and shown here; the desk's lamp sprites come with the desk
// painters, which read the same state.
void e646_azzera_rs(int32_t modo) {
  const int32_t a = scenario.condizioni_iniziali.stato_rs, b = rs_modo_disegnato;
  if (a == 1 && b == 0) rs_attiva = tensione_batterie > 16 ? 1 : 0;
  if (a == 0 && b > 0 && tensione_batterie > 14) rs_attiva = 0;
  if (a == 2 && b == 1) {  // the key turned to pass at danger
    ora_prericonoscimento = codice_rs_linea != 0 ? ora_simulata : nessuna_ora;
    return;
  }
  if (a == 1 && b == 2) {  // the key back from pass at danger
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
  if (modo == 0) {
    rs_spia_ripetizione_accesa_disegnata = 0;
    rs_spia_supero_rosso_disegnata = 0;
  }
  if (a == 1 && b == 0 && rs_attiva == 1) {
    if (rs_frenatura > 0) {
      rs_frenatura = 1;
      ora_richiesta_riconoscimento = ora_simulata;
      allarme_rs = 2;
    }
    if (velocita_treno < tetto_velocita_180) rs_sovravelocita = 0;
  }
}

void e646_disegna_rs() {
  const int32_t modo = scenario.condizioni_iniziali.stato_rs;
  if (rs_attiva == 0) {
    codice_rs = -2;
    rs_spia_prericonoscimento = rs_spia_riconoscimento = rs_spia_riarmo_freno = 0;
  }
  if (codice_rs_visualizzato != codice_rs) {
    posizione_cambio_codice_rs = posizione_treno;
    codice_rs_limite = codice_rs_visualizzato;
  }
  if (modo != rs_modo_disegnato) {
    if (rs_attiva == 1 && modo == 1 && rs_modo_disegnato == 0) {
      rs_scarica_iniziale = 1;
      evento_rs_registrazione = 1;
    }
    rs_modo_disegnato = modo;
  }
  rs_spia_ripetizione_accesa = rs_attiva == 1 && modo > 0 ? 1 : 0;
  rs_spia_supero_rosso = rs_spia_ripetizione_accesa == 1 && modo == 2 ? 1 : 0;
  rs_spia_ripetizione_accesa_disegnata = rs_spia_ripetizione_accesa;
  rs_spia_supero_rosso_disegnata = rs_spia_supero_rosso;
  codice_rs_visualizzato = codice_rs;
  rs_spia_riconoscimento_disegnata = rs_spia_riconoscimento;
  rs_spia_prericonoscimento_disegnata = rs_spia_prericonoscimento;
  rs_spia_riarmo_freno_disegnata = rs_spia_riarmo_freno;
}

}  // namespace vardomix
