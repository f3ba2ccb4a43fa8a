/*
 * Steps the battery's charge and voltage, then derives from them the control circuits, the ammeter
 * and the headlights. The source voltage u is found first, and the displayed voltages move toward
 * it at a limited rate. The control circuits follow the displayed voltage, not u, so they react
 * with a short delay. Their state feeds back into carico, which sees the value left by the
 * previous frame.
 */
#include "vehicles/e444r/batteria_e444r.h"

#include "frame/aiuti_numerici.h"
#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "supervision/stato_supervision.h"
#include "view/stato_view.h"
#include "vehicles/e444r/aiuti_e444r.h"
#include "vehicles/e444r/stato_e444r.h"

namespace vardomix {

namespace {

// Load on the battery, amperes at 24 V.
double carico() {
  const bool comandi = circuiti_comando_alimentati == 1;
  double l = 4;
  if (interruttore_primo_alzamento == 1) l += 30;
  if (comandi && (ir_comando_chiusura == 1 || ir_chiuso == 1)) l += 3;
  if (comandi && interruttore_gs == 1) l += 1;
  if (comandi && interruttore_t1 == 1) l += 1;
  if (comandi && interruttore_t2 == 1) l += 1;
  if (comandi && rec_comando == 1) l += 1;
  if (interruttore_fari_bassi == 1) l += 2;
  if (interruttore_fari_alti == 1) l += 4;
  if (rs_attiva == 1) l += 2;
  // The notch load climbs to 20 A at notch 45, then starts again: notch 46 adds 0.8 A and notch 70
  // adds 20 A.
  l += tacca <= 45 ? tacca / 2.25 : (tacca - 45) / 1.25;
  return l;
}

}  // namespace

void e444r_batteria_servizi() {
  tipo_e444r& s = e444r;
  const double dt = passo_tempo;
  // A capacity of 0 in the scenario would divide by zero: the smallest battery is 1.
  const double capacita = capacita_batterie > 0 ? capacita_batterie : 1;
  const bool collegata = batterie_inserite == 1;

  batterie_in_carica = 0;
  double u;
  if (stato_banco >= 2) {
    u = 27;
    batterie_in_carica = 1;
    // With a capacity of 100 this adds about 0.14 points of charge per unit of dt.
    if (collegata) carica_batterie += dt * 50 / 3.6 / capacita;
  } else if (!collegata) {
    u = 0;
  } else {
    s.carico_batterie = carico();
    s.resistenza_carico = 24 / s.carico_batterie;
    double e = carica_batterie / 100 * 5 + 20;
    // About 0.025 ohm at full charge and 20 ohm when empty; the 1/400 prevents a division by zero
    // there.
    s.resistenza_interna_batterie = 1 / (carica_batterie / 50 + 1.0 / 400) / 20;
    // The formula above gives 20 V even when flat, so below 1 the voltage is scaled down to reach
    // 0 with the charge.
    if (carica_batterie < 1) e = carica_batterie * e;
    carica_batterie -= dt * e / s.resistenza_carico / 3.6 / capacita;
    u = s.resistenza_carico * e / (s.resistenza_carico + s.resistenza_interna_batterie);
  }
  s.tensione_batterie_calcolata = u;
  carica_batterie = limita(carica_batterie, 0, 100);

  tensione_batterie = verso_obiettivo(tensione_batterie, u, 20 * dt);
  // Unlike the voltage above, this one drops to 0 at once when the battery is disconnected.
  tensione_batterie_servizi = u == 0 ? 0 : verso_obiettivo(tensione_batterie_servizi, u, 50 * dt);
  if (tensione_batterie == 0 && tensione_batterie_disegnata != 0) tensione_batterie_disegnata = 1;

  circuiti_comando_alimentati_precedente = circuiti_comando_alimentati;
  if (circuiti_comando_alimentati == 1) {
    // The 2 V gap prevents flicker: with a threshold of 18, the circuits drop out below 18 and
    // return above 20.
    if (tensione_batterie < soglia_tensione_batterie || interruttore_cc == 0) circuiti_comando_alimentati = 0;
  } else if (tensione_batterie > soglia_tensione_batterie + 2 && interruttore_cc == 1) {
    circuiti_comando_alimentati = 1;
    // Makes the previous notch differ from the present one, so comparing them finds a change
    // although the lever has not moved.
    tacca_precedente = tacca - 1;
    indebolimento_campo_disegnato = -1;
  }

  double obiettivo;
  if (!collegata) obiettivo = 0;
  else if (batterie_in_carica == 1) obiettivo = (100 - carica_batterie) / 2 + 8 - s.carico_batterie / 10;
  else obiettivo = -tensione_batterie * massimo(s.carico_batterie, 0.00001) / 24;
  corrente_batterie = verso_obiettivo(corrente_batterie, obiettivo, 40 * dt);

  // The stronger light wins rather than adding up: high beams at 12 V give 0.4, with or without
  // the low ones.
  intensita_fari = massimo(0.2 * interruttore_fari_bassi, 0.8 * interruttore_fari_alti) * tensione_batterie / 24;
}

}  // namespace vardomix
