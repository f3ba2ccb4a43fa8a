/*
 * Advances the power-on state by one frame: batteries, main breaker, desk power state, sequence
 * countdown and monitor times. Everything lives in shared globals, so the order of the blocks
 * matters: the breaker block settles ir_chiuso, the desk block reads it, and the countdown then
 * uses up the durations and waits set above it. It must run before taf_disegna_spie, which copies
 * the desk key into chiave_banco_disegnata and would hide a key change from this step.
 */
#include "vehicles/taf/accensione_taf.h"

#include "frame/aiuti_numerici.h"
#include "frame/form2.h"
#include "frame/stato_frame.h"
#include "platform/orologio.h"
#include "supervision/stato_supervision.h"
#include "vehicles/e444r/aiuti_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/taf/stato_taf.h"

namespace vardomix {

void taf_accensione_interruttore() {
  tipo_taf& t = stato_taf;
  const double dt = passo_tempo;
  // The stamp is renewed below while both buttons are up, so the time elapsed since it is how long
  // a button has been held.
  const bool tasti_accensione_tenuti = secondi_trascorsi_da(t.ora_pulsanti_accensione) > 0.9;

  // 1. Batteries on or off.
  if (batterie_inserite == 1) {
    if (interruttore_spegnimento == 1 && tasti_accensione_tenuti && chiave_banco != 1 && sequenza_accensione == 0)
      batterie_inserite = 0;
  } else if (interruttore_bipolare == 1 && interruttore_accensione == 1 && tasti_accensione_tenuti) {
    corrente_impostata = 600;
    velocita_impostata = 0;
    sequenza_accensione = 1;
    attesa_sequenza_accensione = 0;
    durata_sequenza_accensione = 13;
    tempo_da_accensione = 0;
    tempo_accensione_monitor = 0;
    // The 13 s sequence becomes 57 s with the desk key in, and 87 s if a pantograph switch is on
    // as well.
    if (chiave_banco == 1) durata_sequenza_accensione = interruttore_t1 == 1 || interruttore_t2 == 1 ? 87 : 57;
    batterie_inserite = 1;
  }
  // 2, 3, 4.
  if (interruttore_accensione == 0 && interruttore_spegnimento == 0) t.ora_pulsanti_accensione = Timer();
  // The wait is set again on each frame the button is held, so the 20 s run from its release.
  if (interruttore_spegnimento == 1 && sequenza_accensione == 1) attesa_sequenza_accensione = 20;
  if (stato_banco < 2 && interruttore_bipolare == 0) batterie_inserite = 0;

  // 5. The line is ready.
  int32_t pronta = 1;
  if (interruttore_t1 == 1 && interruttore_t2 == 1 && (pantografo_1_alzato == 0 || pantografo_2_alzato == 0)) pronta = 0;
  if (tensione_linea < 2300 && tensione_linea_2 < 2300) pronta = 0;

  // 6, 7, 8. Breaker closing.
  const bool alimentati = circuiti_comando_alimentati == 1;
  if (ir_comando_chiusura == 1 && (pressione_serbatoi_principali > 4 || pressione_primo_alzamento > 4) && alimentati &&
      chiave_banco == 1 && sequenza_accensione == 0 && senso_marcia == 0 && leva_coppia_automatica < 0.033 &&
      leva_coppia_manuale < 0.033) {
    if (unita_motrice_1_guasta == 1) {
      unita_motrice_1_guasta = 0;
      unita_motrice_1_attiva = 1;
    }
    if (unita_motrice_2_guasta == 1) {
      unita_motrice_2_guasta = 0;
      unita_motrice_2_attiva = 1;
    }
    if (motori_esclusi_scenario == 1) unita_motrice_1_attiva = 0;
    if (motori_esclusi_scenario == 2) unita_motrice_2_attiva = 0;
    tempi_slittamento[3] = tempi_slittamento[4] = 0;
    // The motor units come back as soon as the button is pressed, but the breaker needs the button
    // held for more than 1.5 s.
    if (pronta == 1 && secondi_trascorsi_da(t.ora_pulsante_chiusura_ir) > 1.5 && interruttore_gs == 0) {
      ir_chiuso = 1;
      // Packs the selection into 0 to 3, for example 2 for the second switch alone; the opening
      // test compares it, so moving either switch opens the breaker.
      pantografi_chiusura_ir = interruttore_t1 + 2 * interruttore_t2;
    }
  }
  if (ir_comando_chiusura == 0) t.ora_pulsante_chiusura_ir = Timer();
  if (ir_comando_chiusura == 1 && sequenza_accensione == 1) attesa_sequenza_accensione = 20;

  // 9. Breaker opening.
  if (ir_chiuso == 1 &&
      (interruttore_t1 + 2 * interruttore_t2 != pantografi_chiusura_ir || ir_comando_apertura == 1 || !alimentati ||
       (interruttore_t1 == 1 && tensione_linea < 1900) || (interruttore_t2 == 1 && tensione_linea_2 < 1900))) {
    // A closed breaker holds down to 1900 while closing asks for 2300, so at 2100 it stays as it
    // is, open or closed.
    ir_chiuso = 0;
    if (sequenza_accensione == 1) attesa_sequenza_accensione = 20;
    else durata_sequenza_accensione = 10;
  }

  // 10. Desk power states, stepped by the desk timer.
  ControlloTimer& timer_banco = Form2.Timer_444r_gs_ritardo_attivazione;
  if (interruttore_gs == 1 && ir_chiuso == 1) {
    if (stato_banco == 0) {
      stato_banco = 1;
      timer_banco.Enabled(false);
      timer_banco.Interval(6000);
      timer_banco.Enabled(true);
    } else if (stato_banco >= 1 && stato_banco <= 3 && !timer_banco.Enabled()) {
      timer_banco.Enabled(true);
    }
  } else {
    stato_banco = 0;
  }

  // 11. Countdown of the sequence.
  if (attesa_sequenza_accensione > 0) {
    // The wait drains before the duration, and sequenza_accensione keeps its value meanwhile.
    attesa_sequenza_accensione -= dt;
  } else if (durata_sequenza_accensione > 0) {
    durata_sequenza_accensione -= dt;
    sequenza_accensione = 1;
  } else {
    sequenza_accensione = 0;
  }
  if (!(durata_sequenza_accensione > 0) && !(attesa_sequenza_accensione > 0)) sequenza_accensione = 0;

  // 12. Desk key change.
  if (chiave_banco_disegnata != -1 && chiave_banco != chiave_banco_disegnata) {
    // The -1 left by taf_condizioni_iniziali means not drawn yet, so the key's starting position
    // does not count as a change.
    if (chiave_banco == 1) carica_con_due_compressori = 1;
    if (alimentati) {
      durata_sequenza_accensione = 14;
      if (sequenza_accensione == 1) attesa_sequenza_accensione = 30;
    }
  }

  // 13, 14. Monitor times.
  tempo_da_accensione += dt;
  if (chiave_banco == 1 && tempo_da_accensione > 13) tempo_accensione_monitor += dt;
  // The door lamp lights when the monitor time reaches 20, so starting from -35 puts it 55 s away
  // and from -20 it is 40 s away.
  if (tempo_da_accensione < 12 && chiave_banco == 1 && sequenza_accensione == 1) {
    if (interruttore_t1 == 1 || interruttore_t2 == 1) tempo_accensione_monitor = -35;
    else tempo_accensione_monitor = minimo(tempo_accensione_monitor, -20.0);
  }
}

}  // namespace vardomix
