/*
 * Keeps the desk's view of the cab signal in step with the shared state by copying numbered image
 * slots onto the desk. The reset supplies a routine that paints the lamps and buttons dark, and
 * the update compares each live value with the one last drawn and paints what differs. Those drawn
 * values are what the next update compares against, so each is stored only after the tests that
 * need its old value.
 */
#include "vehicles/e646/rs_e646.h"

#include "documents/stato_documents.h"
#include "frame/stato_frame.h"
#include "scenario/stato_scenario.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "supervision/stato_supervision.h"
#include "vehicles/comune/azzera_ripetizione.h"
#include "vehicles/e444r/spie_aiuti_e444r.h"
#include "vehicles/e646/banco_e646.h"
#include "vehicles/e444r/stato_e444r.h"

namespace vardomix {

namespace {

void copia(int slot, const POINTAPI& p) { e444r_copia_sul_banco(slot, p.x, p.y); }

// The lamp of a code (AC for 0), lit or dark; a code without a lamp draws nothing.
void lampada_codice(int32_t codice, bool accesa) {
  const POINTAPI* p = nullptr;
  int slot = 0;
  switch (codice) {
    case 0: p = &posizione_rs_spia_ac, slot = 117; break;
    case 75: p = &posizione_rs_spia_75, slot = 119; break;
    case 120: p = &posizione_rs_spia_120, slot = 121; break;
    case 180: p = &posizione_rs_spia_180, slot = 123; break;
    case 270: p = &posizione_rs_spia_270, slot = 125; break;
    default: return;
  }
  // The dark image sits one slot after the lit one: code 75 is lit from slot 119 and dark from
  // slot 120.
  copia(accesa ? slot : slot + 1, *p);
}

}  // namespace

// The cab-signal state is reset and shown on the desk's lamps, key and buttons.
void e646_azzera_rs(int32_t modo) {
  azzera_ripetizione_cabina(modo, [] {
    lampada_codice(0, false);
    lampada_codice(75, false);
    lampada_codice(120, false);
    lampada_codice(180, false);
    lampada_codice(270, false);
    copia(114, posizione_rs_spia_ripetizione_accesa);
    copia(116, posizione_rs_spia_supero_rosso);
    copia(108, posizione_rs_riconoscimento);
    copia(110, posizione_rs_prericonoscimento);
    copia(112, posizione_rs_riarmo_freno);
    // Slots 114 and 116 are the dark images, so both records must say 0 for the next update to
    // know what is on the desk.
    rs_spia_ripetizione_accesa_disegnata = 0;
    rs_spia_supero_rosso_disegnata = 0;
  });
}

void e646_disegna_rs() {
  const int32_t modo = scenario.condizioni_iniziali.stato_rs;
  if (rs_attiva == 0) {
    // -2 has no case in lampada_codice, so the old code's lamp goes dark below and no other one
    // lights.
    codice_rs = -2;
    rs_spia_prericonoscimento = rs_spia_riconoscimento = rs_spia_riarmo_freno = 0;
  }
  if (codice_rs_visualizzato != codice_rs) {
    posizione_cambio_codice_rs = posizione_treno;
    // codice_rs_visualizzato still holds the old code here; it is saved before the end of the
    // function overwrites it.
    codice_rs_limite = codice_rs_visualizzato;
    lampada_codice(codice_rs_visualizzato, false);
    lampada_codice(codice_rs, true);
  }
  // The flashing 75: lit 0.8 s of every 1.4 s.
  if (scenario.condizioni_iniziali.spia_75_lampeggiante != 0 && codice_rs == 75)
    lampada_codice(75, e646_fase_75_accesa(Timer()));
  if (modo != rs_modo_disegnato) {
    copia(modo == 1 ? 104 : modo == 2 ? 106 : 105, posizione_rs_chiave);
    // Only a key step from 0 to 1 with rs_attiva at 1 raises the two flags; a step from 2 to 1
    // does not. The test must precede the update of rs_modo_disegnato.
    if (rs_attiva == 1 && modo == 1 && rs_modo_disegnato == 0) {
      rs_scarica_iniziale = 1;
      evento_rs_registrazione = 1;
    }
    rs_modo_disegnato = modo;
  }
  rs_spia_ripetizione_accesa = rs_attiva == 1 && modo > 0 ? 1 : 0;
  rs_spia_supero_rosso = rs_spia_ripetizione_accesa == 1 && modo == 2 ? 1 : 0;
  if (rs_spia_ripetizione_accesa != rs_spia_ripetizione_accesa_disegnata) {
    copia(rs_spia_ripetizione_accesa != 0 ? 113 : 114, posizione_rs_spia_ripetizione_accesa);
    rs_spia_ripetizione_accesa_disegnata = rs_spia_ripetizione_accesa;
  }
  if (rs_spia_supero_rosso != rs_spia_supero_rosso_disegnata) {
    copia(rs_spia_supero_rosso != 0 ? 115 : 116, posizione_rs_spia_supero_rosso);
    rs_spia_supero_rosso_disegnata = rs_spia_supero_rosso;
  }
  if (rs_spia_riconoscimento != rs_spia_riconoscimento_disegnata)
    copia(rs_spia_riconoscimento != 0 ? 107 : 108, posizione_rs_riconoscimento);
  if (rs_spia_prericonoscimento != rs_spia_prericonoscimento_disegnata)
    copia(rs_spia_prericonoscimento != 0 ? 109 : 110, posizione_rs_prericonoscimento);
  if (rs_spia_riarmo_freno != rs_spia_riarmo_freno_disegnata)
    copia(rs_spia_riarmo_freno != 0 ? 111 : 112, posizione_rs_riarmo_freno);
  codice_rs_visualizzato = codice_rs;
  rs_spia_riconoscimento_disegnata = rs_spia_riconoscimento;
  rs_spia_prericonoscimento_disegnata = rs_spia_prericonoscimento;
  rs_spia_riarmo_freno_disegnata = rs_spia_riarmo_freno;
}

}  // namespace vardomix
