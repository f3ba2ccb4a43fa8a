/*
 * Keeps the battery and the compressed air of the train, one time step per call. Air is stored as
 * a quantity, and pressure follows as quantity / volume - 1, so a vessel holding just its own
 * volume is at zero pressure. The battery step decides whether the control circuits are live, and
 * the compressor, the pantograph cylinders and the pantograph commands depend on that. The main
 * reservoirs in turn top up the first-raising reservoir, which feeds the cylinders.
 */
#include "vehicles/ale642/servizi_ale642.h"

#include <cmath>

#include "frame/aiuti_numerici.h"
#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "sound/stato_sound.h"
#include "supervision/stato_supervision.h"
#include "vehicles/ale642/stato_ale642.h"
#include "vehicles/comune/flussi_aria.h"
#include "vehicles/e444r/aiuti_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/taf/stato_taf.h"
#include "view/stato_view.h"

namespace vardomix {

namespace {

// The battery's capacity as a divisor: a scenario that gives none counts as 1.
double capacita_valida() { return capacita_batterie > 0 ? capacita_batterie : 1; }

// The sum starts at 4, so it cannot be zero when the caller divides 24 by it.
double carichi_batteria() {
  const bool comando = circuiti_comando_alimentati == 1;
  double i = 4;
  if (interruttore_primo_alzamento == 1) i += 30;
  if (comando && (ir_comando_chiusura == 1 || ir_chiuso == 1)) i += 3;
  if (comando && interruttore_gs == 1) i += 1;
  if (comando && interruttore_t1 == 1) i += 1;
  if (comando && interruttore_t2 == 1) i += 1;
  if (interruttore_fari_bassi == 1) i += 2;
  if (interruttore_fari_alti == 1) i += 4;
  if (rs_attiva == 1) i += 2;
  return i;
}

// Moves air between the first-raising reservoir and one cylinder. Under command the flow follows
// the pressure difference and is taken from the reservoir; otherwise the cylinder vents. The leak
// applies in both cases, and the floor at one volume keeps the pressure from going negative.
void cilindro(double& aria, double volume, bool comandato, double carica, double perdita, double scarico) {
  const double dt = passo_tempo;
  const double p = aria / volume - 1;
  if (comandato) {
    const double flusso = dt * (pressione_primo_alzamento - p) * carica;
    aria += flusso;
    aria_serbatoio_primo_alzamento -= flusso;
  } else {
    aria -= dt * p * scarico;
  }
  aria -= dt * p * perdita;
  if (aria < volume) aria = volume;
}

}  // namespace

void ale642_batteria_servizi() {
  tipo_ale642& s = stato_ale642;
  const double dt = passo_tempo;
  batterie_in_carica = 0;
  // With the desk at state 4 or above the voltage is a fixed 27, but the charge rises only if the
  // batteries are switched in.
  if (stato_banco >= 4) {
    s.tensione_calcolata = 27;
    batterie_in_carica = 1;
    if (batterie_inserite == 1) carica_batterie += dt * 50 / 3.6 / capacita_valida();
  } else if (batterie_inserite == 0) {
    s.tensione_calcolata = 0;
  } else {
    s.corrente_carico = carichi_batteria();
    s.resistenza_carico = 24 / s.corrente_carico;
    s.tensione_calcolata = carica_batterie / 100 * 5 + 20;
    // The 1/400 keeps the divisor above zero for an empty battery, whose internal resistance then
    // reaches 20.
    s.resistenza_interna = 1 / (carica_batterie / 50 + 1.0 / 400) / 20;
    if (carica_batterie < 1) s.tensione_calcolata *= carica_batterie;
    // The charge is drawn at the unloaded voltage, before the next line lowers it. At half charge
    // with a load of 4: 22.5 unloaded, resistances of 6 and about 0.05, so about 22.3 under load.
    carica_batterie -= dt * s.tensione_calcolata / s.resistenza_carico / 3.6 / capacita_valida();
    s.tensione_calcolata = s.tensione_calcolata * s.resistenza_carico / (s.resistenza_interna + s.resistenza_carico);
  }
  carica_batterie = massimo(0.0, minimo(100.0, carica_batterie));

  tensione_batterie = verso_obiettivo(tensione_batterie, s.tensione_calcolata, 20 * dt);
  tensione_batterie_servizi = verso_obiettivo(tensione_batterie_servizi, s.tensione_calcolata, 50 * dt);
  if (s.tensione_calcolata == 0) tensione_batterie_servizi = 0;
  if (tensione_batterie == 0 && tensione_batterie_disegnata != 0) tensione_batterie_disegnata = 1;

  // Must precede the update: comandi compares the two values to notice that the circuits have just
  // gained or lost supply.
  circuiti_comando_alimentati_precedente = circuiti_comando_alimentati;
  // The return level lies 2 above the cut-out level, so a voltage hovering at the threshold does
  // not switch the circuits on and off.
  if (circuiti_comando_alimentati == 1) {
    if (tensione_batterie < soglia_tensione_batterie || interruttore_cc == 0) circuiti_comando_alimentati = 0;
  } else if (tensione_batterie > soglia_tensione_batterie + 2 && interruttore_cc == 1) {
    circuiti_comando_alimentati = 1;
    indebolimento_campo_disegnato = -1;
  }

  double obiettivo = 0;
  if (batterie_inserite != 0) {
    // Positive while charging, negative while discharging. At charge 60 and load 34 the target is
    // 20 + 8 - 3.4 = 24.6.
    obiettivo = batterie_in_carica == 1 ? (100 - carica_batterie) / 2 + 8 - s.corrente_carico / 10
                                        : -tensione_batterie * massimo(0.00001, s.corrente_carico) / 24;
  }
  corrente_batterie = verso_obiettivo(corrente_batterie, obiettivo, 40 * dt);
  // The stronger beam counts, not the sum: both switches on at 24 V give 0.8.
  intensita_fari = massimo(0.2 * interruttore_fari_bassi, 0.8 * interruttore_fari_alti) * tensione_batterie / 24;
}

void ale642_compressore() {
  tipo_ale642& s = stato_ale642;
  const double dt = passo_tempo;
  compressore_in_moto = compressore_2_in_moto = 0;
  // Between 6.5 and 7.6 the request keeps its last value, so the compressors run in long spells.
  if (pressione_serbatoi_principali < 6.5) richiesta_compressore = 1;
  if (pressione_serbatoi_principali > 7.6) richiesta_compressore = 0;

  const double adesso = Timer();
  // The time is refreshed throughout state 3, so the 8 seconds count from leaving it.
  if (stato_banco == 3) s.ora_stato_banco_3 = adesso;
  if (secondi_trascorsi_da(s.ora_stato_banco_3) > 8 && richiesta_compressore == 1 && stato_banco == 4)
    compressore_in_moto = compressore_2_in_moto = 1;
  if (interruttore_compressori == 0) compressore_in_moto = compressore_2_in_moto = 0;

  // Copied before commutatore_kc can stop the second compressor. One motor car therefore adds one
  // or two shares of air, two cars two or four, and three cars three or four.
  int32_t e1 = compressore_in_moto, e2 = compressore_2_in_moto;
  if (numero_motrici == 1) {
    if (commutatore_kc == 0) compressore_2_in_moto = 0;
    e1 = e2 = 0;
  } else if (numero_motrici == 2) {
    if (posizione_relativa_pantografo_3 == 0 || commutatore_kc == 0) e1 = e2 = 0;
  } else if (numero_motrici == 3) {
    if (commutatore_kc == 0) compressore_2_in_moto = 0;
  }
  for (int32_t c : {compressore_in_moto, compressore_2_in_moto, e1, e2})
    if (c == 1) aria_serbatoi_principali += dt * portata_compressore * 50 / (pressione_serbatoi_principali + 50);

  // The lamp shows the request, so it is lit during the 8-second wait as well.
  spia_compressore_1 = (interruttore_compressori == 1 && richiesta_compressore == 1) ? 1 : 0;
  spia_compressore_2 = (codice_composizione == 1 && commutatore_kc == 1 && spia_compressore_1 == 1) ? 1 : 0;
  // The desk's compressor lamp shows what the panel's first lamp shows.
  spia_compressori = spia_compressore_1;
  spia_compressore = spia_compressore_1;

  // The feed stops where it closes its gap or evens the two volumes out, and the leaks empty
  // the pipe down to the open air, so that one long frame (a stall of the machine) lands where
  // the short ones would have.
  const double vs = volume_serbatoi_principali, vp = volume_condotta_principale;
  const double flusso = fino_alla_pari(
      quota_del_passo(0.2) * (minimo(7.0, pressione_serbatoi_principali) - pressione_condotta_principale) * vp,
      pressione_serbatoi_principali, vs, pressione_condotta_principale, vp);
  // Only a positive flow is applied; air does not return from the pipe to the reservoirs.
  if (flusso > 0) {
    aria_condotta_principale += flusso;
    aria_serbatoi_principali -= flusso;
  }
  if (pressione_condotta_principale > 0)
    aria_condotta_principale =
        perdita_fino_all_aperto(aria_condotta_principale, lunghezza_treno * dt * consumo_condotta_principale, vp);

  const bool comando = circuiti_comando_alimentati == 1;
  // The horn needs the control circuits, the whistle does not.
  if (pulsante_tromba != 0 && comando) aria_serbatoi_principali -= dt * 5;
  if (pulsante_fischio != 0) aria_serbatoi_principali -= dt * 5;
  if (assi_slittanti[0] == 1 || (sabbiere != 0 && comando)) aria_serbatoi_principali -= dt * 5;

  aria_condotta_principale = massimo(0.0, aria_condotta_principale);
  aria_serbatoi_principali = massimo(0.0, aria_serbatoi_principali);
  // Pressures are derived once all air has moved, so the flows above worked with those of the
  // previous step.
  pressione_condotta_principale = massimo(0.0, aria_condotta_principale / volume_condotta_principale - 1);
  pressione_serbatoi_principali = massimo(0.0, aria_serbatoi_principali / volume_serbatoi_principali - 1);

  if (spia_sospensioni == 0) {
    if (pressione_serbatoi_principali > 4.7) spia_sospensioni = 1;
  } else if (pressione_serbatoi_principali < 4.1) {
    spia_sospensioni = 0;
  }
}

void ale642_compressore_primo_alzamento() {
  const double dt = passo_tempo;
  stato_compressore_primo_alzamento = 0;
  if (interruttore_primo_alzamento == 1 && tensione_batterie_servizi > 10 && chiave_banco == 1 &&
      interruttore_cc == 1) {
    stato_compressore_primo_alzamento = 1;
    // The sound buffer may be absent. At 26 V and a pressure of 3 the pitch is 700 - 600 = 100
    // above its base.
    if (buffer_compressore_pa)
      buffer_compressore_pa->SetFrequency(
          CLng(frequenza_compressore_pa + (tensione_batterie_servizi - 24) * 350 - pressione_primo_alzamento * 200));
    const double k = (tensione_batterie - 22) / 15 + 1;
    aria_serbatoio_primo_alzamento += dt * 1.5 / (pressione_primo_alzamento + 1.3) * k;
  }
  pressione_primo_alzamento = aria_serbatoio_primo_alzamento / volume_serbatoio_primo_alzamento - 1;
  // Main air lifts the reservoir straight to its own level, at most 6. The pressure variable
  // follows at the next call.
  if (pressione_primo_alzamento < pressione_serbatoi_principali && pressione_primo_alzamento < 6)
    aria_serbatoio_primo_alzamento = (minimo(6.0, pressione_serbatoi_principali) + 1) * volume_serbatoio_primo_alzamento;
  aria_serbatoio_primo_alzamento -= dt * pressione_primo_alzamento * 0.002;
  aria_serbatoio_primo_alzamento = massimo(aria_serbatoio_primo_alzamento, volume_serbatoio_primo_alzamento);

  const bool comando = circuiti_comando_alimentati == 1;
  cilindro(aria_cilindro_pantografo_1, volume_cilindro_pantografo_1, interruttore_t1 == 1 && comando,
           coefficiente_carica_pantografo_1, coefficiente_perdita_pantografo_1, coefficiente_scarico_pantografo_1);
  cilindro(aria_cilindro_pantografo_2, volume_cilindro_pantografo_2, interruttore_t2 == 1 && comando,
           coefficiente_carica_pantografo_2, coefficiente_perdita_pantografo_2, coefficiente_scarico_pantografo_2);
  // The breaker's cylinder fills just while closing is commanded and the breaker is still open;
  // once closed it vents.
  cilindro(aria_cilindro_interruttore_rapido, volume_cilindro_interruttore_rapido,
           ir_comando_chiusura == 1 && ir_chiuso == 0, coefficiente_carica_interruttore_rapido,
           coefficiente_perdita_interruttore_rapido, coefficiente_scarico_interruttore_rapido);

  // Blows off to 6.475, since 7.475 volumes less 1 is that pressure. Pumping on past 6.5 repeats
  // this, adding a quarter of an error each time.
  if (pressione_primo_alzamento > 6.5) {
    errori_conduzione += 0.25;
    if (interruttore_primo_alzamento == 1) stato_compressore_primo_alzamento = 2;
    aria_serbatoio_primo_alzamento = 7.475 * volume_serbatoio_primo_alzamento;
    pressione_primo_alzamento = 6.475;
  }
  if (pressione_primo_alzamento == 0 && pressione_primo_alzamento_disegnata != 0) pressione_primo_alzamento_disegnata = 1;
}

// Takes a signed amount and updates the pressure at once. The floor applies to the pressure, not
// to the stored air.
void ale642_aria_volume_a(double aria) {
  aria_condotta += aria;
  pressione_condotta = massimo(0.0, aria_condotta / volume_condotta - 1);
}

void ale642_aria_volume_b(double aria) {
  aria_volume_b += aria;
  pressione_volume_b = massimo(0.0, aria_volume_b / capacita_volume_b - 1);
}

}  // namespace vardomix
