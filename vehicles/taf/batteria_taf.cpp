/*
 * Advances the battery by one time step. The load summed from the switches sets the source voltage
 * and the drain on the charge; the two service voltages then follow the source, and they decide
 * whether the control circuits stay powered. A sagging source cuts the circuits only once the
 * lagging tensione_batterie has itself passed the threshold.
 */
#include "vehicles/taf/batteria_taf.h"

#include <algorithm>

#include "frame/aiuti_numerici.h"
#include "frame/stato_frame.h"
#include "supervision/stato_supervision.h"
#include "vehicles/e444r/aiuti_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/taf/stato_taf.h"
#include "view/stato_view.h"

namespace vardomix {

void taf_batteria_servizi() {
  tipo_taf& t = stato_taf;
  const double dt = passo_tempo;
  // A capacity of 0 or less would divide by nothing: it counts as 1.
  const double capacita = capacita_batterie > 0 ? capacita_batterie : 1;

  double carico = 10;
  if (interruttore_cc > 0) {
    if (chiave_banco == 1) carico += 10;
    if (tempo_compressore_primo_alzamento != 0) carico += 30;
    if (ir_comando_chiusura == 1 || ir_chiuso == 1) carico += 3;
    for (int32_t s : {interruttore_gs, interruttore_t1, interruttore_t2, rec_comando})
      if (s == 1) carico += 1;
  }
  if (interruttore_fari_bassi == 1) carico += 2;
  if (interruttore_fari_alti == 1) carico += 4;
  if (rs_attiva == 1) carico += 2;
  t.carico_batterie = carico;

  if (stato_banco >= 2) {
    t.tensione_sorgente_batterie = 27;
    if (batterie_inserite == 1) carica_batterie += dt * 50 / 8 / capacita;
  } else if (batterie_inserite == 1) {
    t.resistenza_carico_batterie = 24 / carico;
    double e = carica_batterie / 100 * 5 + 20;
    // The internal resistance is about 0.025 at full charge and 20 at none, so a weak battery sags
    // under load: at charge 100 and load 10, e is 25, the load resistance 2.4 and the source about
    // 24.7 V.
    t.resistenza_interna_batterie = 1 / (carica_batterie / 50 + 1.0 / 400) / 20;
    // Below a charge of 1 the voltage shrinks with the charge and reaches 0 when empty, instead of
    // stopping near 20 V.
    if (carica_batterie < 1) e *= carica_batterie;
    carica_batterie -= dt * e / t.resistenza_carico_batterie / 8 / capacita;
    t.tensione_sorgente_batterie =
        e * t.resistenza_carico_batterie / (t.resistenza_carico_batterie + t.resistenza_interna_batterie);
  } else {
    t.tensione_sorgente_batterie = 0;
  }
  carica_batterie = massimo(0.0, minimo(100.0, carica_batterie));

  tensione_batterie = verso_obiettivo(tensione_batterie, t.tensione_sorgente_batterie, 20 * dt);
  tensione_batterie_servizi = verso_obiettivo(tensione_batterie_servizi, t.tensione_sorgente_batterie, 50 * dt);
  if (t.tensione_sorgente_batterie == 0) tensione_batterie_servizi = 0;
  // A drawn copy of 1 is well past the redraw threshold of 0.01, so the needle gets painted at
  // exactly zero.
  if (tensione_batterie == 0 && tensione_batterie_disegnata != 0) tensione_batterie_disegnata = 1;

  circuiti_comando_alimentati_precedente = circuiti_comando_alimentati;
  if (circuiti_comando_alimentati == 1) {
    // Undervoltage also disconnects the battery, while opening interruttore_cc only cuts the
    // circuits.
    if (tensione_batterie < soglia_tensione_batterie) {
      circuiti_comando_alimentati = 0;
      batterie_inserite = 0;
    }
    if (interruttore_cc == 0) circuiti_comando_alimentati = 0;
  } else if (tensione_batterie > soglia_tensione_batterie + 2 && interruttore_cc == 1) {
    circuiti_comando_alimentati = 1;
  }
  if (chiave_banco == 0) circuiti_comando_alimentati = 0;

  // Positive is charging, negative discharging: with stato_banco at 2, charge 50 and load 10 the
  // target is 10 + 4 - 1 = 13.
  if (batterie_inserite == 0) t.corrente_batterie_obiettivo = 0;
  else if (stato_banco >= 2) t.corrente_batterie_obiettivo = (100 - carica_batterie) / 5 + 4 - carico / 10;
  else t.corrente_batterie_obiettivo = -tensione_batterie * massimo(0.00001, carico) / 24;
  corrente_batterie = verso_obiettivo(corrente_batterie, t.corrente_batterie_obiettivo, 40 * dt);

  intensita_fari = massimo(0.2 * interruttore_fari_bassi, 0.8 * interruttore_fari_alti) * tensione_batterie / 24;
}

}  // namespace vardomix
