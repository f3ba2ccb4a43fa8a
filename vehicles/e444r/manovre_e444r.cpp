/*
 * Moves the desk handles one frame at a time from the key and mouse commands, and derives from
 * them the requests and desk states. The state is shared as globals: a press sets a command, a
 * grab value or a speed, and each step here advances by passo_tempo. For the regulation lever and
 * the two brake handles, a speed of 1 means "follow the mouse" and other non-zero values are a
 * rate of turn. The order in e444r_leve matters: the traction interlocks override the combination
 * that the lever step has just set, and the breaker, lamp and supply steps read the results.
 */
#include "vehicles/e444r/manovre_e444r.h"

#include <cmath>

#include "frame/form2.h"
#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "supervision/stato_supervision.h"
#include "vehicles/e444r/aiuti_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e444r/suoni_e444r.h"

namespace vardomix {

namespace {

constexpr double velocita_leve_molla = 80 * 0.03;  // 2.4 per s: spring-centred levers and the reverser

// The mouse travel of a drag, in units of the lever's travel: moving up raises the lever.
double spostamento_mouse(double corsa) {
  // Screen y grows downward, so press minus cursor is positive for an upward drag. With a valid
  // travel of 100 px, a press at y 300 and the cursor at 250 give +0.5.
  return (cursore_y_pressione - cursore_y) / corsa_valida(corsa);
}

// For a click on the slot, leva_regolazione_presa holds the click point rather than the lever
// position, so obiettivo is where the running lever must stop.
void leva_regolazione() {
  double& leva = leva_regolazione_avviamento;
  const double obiettivo = leva_regolazione_presa + spostamento_mouse(corsa_leva_regolazione);
  if (velocita_leva_regolazione == 1) {
    leva = obiettivo;
  } else if (velocita_leva_regolazione != 0) {
    leva += velocita_leva_regolazione * passo_tempo;
    // The sign of the speed decides which side counts as overshoot. A step can pass the target, so
    // the lever is set back exactly onto it.
    if ((velocita_leva_regolazione > 0 && leva > obiettivo) || (velocita_leva_regolazione < 0 && leva < obiettivo)) {
      leva = obiettivo;  // a click on the slot stops the lever at the click point
      velocita_leva_regolazione = 0;
    }
  }
  leva = limita(leva, 0, 1);
  // The position maps linearly to 300 at the bottom and 1000 at the top; halfway gives 650.
  corrente_regolazione = 300 + 700 * leva;
}

void leva_combinazione_e_combinazione() {
  if (leva_combinazione_trascinata == 1) {
    leva_combinazione = leva_combinazione_presa + spostamento_mouse(corsa_leva_combinazione);
    // Dragging alone does not choose a combination: the mouse release turns the position into a
    // request with CLng(4 * lever), so 0.6 gives 2.
    combinazione = combinazione_richiesta;
  } else {
    // Five positions lie 0.25 apart, so request 3 stands at 0.75. At 1.2 per second the lever
    // needs about 0.63 s from 0 to get there, and the earlier combination stays engaged until it
    // arrives.
    const double obiettivo = combinazione_richiesta * 0.25;
    if (std::abs(leva_combinazione - obiettivo) > 0.001) {
      leva_combinazione = verso_obiettivo(leva_combinazione, obiettivo, 1.2 * passo_tempo);
      if (leva_combinazione == obiettivo) combinazione = combinazione_richiesta;
    } else {
      combinazione = combinazione_richiesta;
    }
  }
  leva_combinazione = limita(leva_combinazione, 0, 1);
}

void invertitore() {
  if (leva_invertitore_trascinata == 1) {
    leva_invertitore = limita(leva_invertitore_presa + spostamento_mouse(corsa_leva_invertitore), 0, 1);
    // The command set while dragging decides where the lever goes after the release. Its
    // thresholds are tighter than those of senso_marcia below: let go at 0.3, the command is 0 and
    // the lever springs back to the centre, although the direction was already -1.
    comando_invertitore = leva_invertitore < 0.2 ? -1 : (leva_invertitore > 0.8 ? 1 : 0);
  } else {
    const double obiettivo = comando_invertitore == -1 ? 0.0 : (comando_invertitore == 1 ? 1.0 : 0.5);
    leva_invertitore = verso_obiettivo(leva_invertitore, obiettivo, velocita_leve_molla * passo_tempo);
  }
  leva_invertitore = limita(leva_invertitore, 0, 1);
  // The direction follows the actual position in thirds, so it changes while the lever is still
  // travelling.
  senso_marcia = leva_invertitore < 0.333 ? -1 : (leva_invertitore > 0.666 ? 1 : 0);
}

// Three latches force the combination to 0 after the lever step has set it. Each is raised by one
// condition and cleared by a different one, so traction does not come back merely because the
// cause has gone.
void blocchi_trazione() {
  if (interdizione_trazione_freno == -1 && pressione_rubinetto_freno < 5.0 && combinazione != 0 &&
      (tensione_linea >= 1200 || interruttore_t1 != 0 || interruttore_t2 != 0))
    blocco_trazione_rubinetto = -1;
  if (combinazione_richiesta == 0 && pressione_rubinetto_freno > 5.0 && pressione_condotta > 4.5)
    blocco_trazione_rubinetto = 0;

  // Between 3.5 and 4.5 the latch keeps its state: at 4.0 a raised one stays raised. A lever
  // standing at a non-zero position also holds it, because the lever step rewrites combinazione
  // from the request before this test.
  if (blocco_trazione_condotta == 0 && pressione_condotta < 3.5) blocco_trazione_condotta = -1;
  if (combinazione == 0 && pressione_condotta > 4.5) blocco_trazione_condotta = 0;

  if (blocco_trazione_rubinetto == -1 || blocco_trazione_condotta == -1) {
    combinazione = 0;
    // Only raised here; this function does not lower it when the latches clear.
    trazione_esclusa = 1;
  }

  if (combinazione_richiesta == 0 && prova_antislittante_attiva == 0) blocco_trazione_antislittante = 0;
  // Raised during the test as long as no slide is present, and held after the test until the
  // requested combination is 0.
  if (prova_antislittante_attiva != 0 && scivolamento_frenatura == 0) blocco_trazione_antislittante = 1;
  if (blocco_trazione_antislittante == 1) combinazione = 0;
}

// A spring-centred lever: pushed to its top it raises `in_alto` (only when clear), pulled to
// its bottom it raises `in_basso`. A key press starts a run that goes on after the release.
void leva_a_molla(double& leva, int32_t comando, int32_t& in_corsa, double trascinata, double presa, double corsa,
                  int32_t& in_alto, int32_t& in_basso) {
  const double passo = velocita_leve_molla * passo_tempo;
  if (trascinata == 1) {
    leva = presa + spostamento_mouse(corsa);
    if (leva < 0.05) in_basso = 1;
    // A request already at 2, meaning served, must not be overwritten, or a lever held at the top
    // would repeat it.
    if (leva > 0.95 && in_alto == 0) in_alto = 1;
  } else if (comando == 1 || in_corsa == 1) {
    // The run is remembered, so a one-frame command still reaches the top: from 0.5 at 2.4 per
    // second that takes about 0.21 s. An upward run is tested first, so a downward command waits
    // until it ends.
    in_corsa = 1;
    leva += passo;
    if (leva > 1) {
      leva = 1;
      in_corsa = 0;
      if (in_alto == 0) in_alto = 1;
    }
  } else if (comando == -1 || in_corsa == -1) {
    in_corsa = -1;
    leva -= passo;
    if (leva < 0) {
      leva = 0;
      in_corsa = 0;
      in_basso = 1;
    }
  } else {
    leva = verso_obiettivo(leva, 0.5, passo);
  }
  leva = limita(leva, 0, 1);
}

void leva_indebolimento() {
  leva_a_molla(leva_indebolimento_campi, leva_indebolimento_campi_comando, leva_indebolimento_campi_in_corsa,
               leva_indebolimento_campi_trascinata, leva_indebolimento_campi_presa, corsa_leva_indebolimento_campi,
               aumento_indebolimento_richiesto, riduzione_indebolimento_richiesta);
  // The request goes 0, 1, 2 and back to 0. State 2 blocks a new step until 0.6 s have passed and
  // the lever has dropped below 0.7.
  if (ora_simulata > ora_riarmo_indebolimento && leva_indebolimento_campi < 0.7) aumento_indebolimento_richiesto = 0;
  if (aumento_indebolimento_richiesto == 1) {
    if (indebolimento_campo < 5 && (tacca == 45 || tacca == 70)) {
      indebolimento_campo += 1;
      tempo_ultimo_indebolimento = 0;
    }
    // The request is consumed even when the notch or the limit of 5 allowed no step, so it cannot
    // take effect later by itself.
    aumento_indebolimento_richiesto = 2;
    ora_riarmo_indebolimento = ora_simulata + 0.6;
  }
}

void rubinetto_freno() {
  double& p = pressione_rubinetto_freno;
  if (velocita_leva_freno_continuo == 1) {
    // The sign is opposite to spostamento_mouse: moving up lowers the pressure, 50 px by 0.9.
    p = pressione_rubinetto_freno_presa - 0.018 * (cursore_y_pressione - cursore_y);
  } else if (velocita_leva_freno_continuo != 0) {
    // The speed is in hundredths per second: 80 from a mouse click gives 0.8 per second.
    p += velocita_leva_freno_continuo * passo_tempo * 0.01;
  } else if (p > 5.0 && regime_freno > 0) {
    // Return to running position: below the regime's band always, and out of a short
    // overcharge push with the timed return.
    if (p < 5 + regime_freno) p = verso_obiettivo(p, 5.1, 0.8 * passo_tempo);
    else if (e444r.tempo_sovraccarica < 2 && p > 5.1) p = verso_obiettivo(p, 5.1, 0.8 * passo_tempo);
  }
  p = limita(p, 2.73, 5.3);

  // Counts the time the handle is held at the overcharge end. From 2 s on, the timed return above
  // no longer acts and the overcharge remains after the release.
  if (regime_freno > 0.2605 && p >= 5.27 && velocita_leva_freno_continuo != 0) e444r.tempo_sovraccarica += passo_tempo;
  if (p < 5.1) e444r.tempo_sovraccarica = 0;
  // Comes last so that it overrides the reset just above: a value of 10 keeps the timed return off
  // in these regimes, leaving only the return inside the band.
  if (regime_freno < 0.2605) e444r.tempo_sovraccarica = 10;
}

// Works like the other brake handle, but here moving up raises the value.
void freno_moderabile() {
  double& l = leva_freno_moderabile;
  if (velocita_leva_freno_moderabile == 1) l = leva_freno_moderabile_presa + 0.015 * (cursore_y_pressione - cursore_y);
  else if (velocita_leva_freno_moderabile != 0) l += velocita_leva_freno_moderabile * passo_tempo * 0.01;
  else if (l > 1) l = verso_obiettivo(l, 1, 0.8 * passo_tempo);  // 1…1.08 is a spring-return position
  l = limita(l, 0, 1.08);
}

void fischio_e_freno_a_mano() {
  fischio_attivo = pulsante_fischio > 0 ? 1 : 0;
  double passo = verso_freno_a_mano * passo_tempo * 0.1;
  // The factor is 0.5 at 0.9 and 0.25 at 1; it never reaches zero, so the wheel still gets to its
  // end.
  if (freno_a_mano > 0.9) passo *= 2.75 - 2.5 * freno_a_mano;  // the wheel slows at the end
  freno_a_mano += passo;
  if (freno_a_mano > 1) {
    freno_a_mano = 1;
    verso_freno_a_mano = 0;
    // The drawn value is set to the opposite end, so it surely differs from the position just
    // reached.
    freno_a_mano_disegnato = 0;
  } else if (freno_a_mano < 0) {
    freno_a_mano = 0;
    verso_freno_a_mano = 0;
    freno_a_mano_disegnato = 1.0;
  }
}

// A push leaves tacca_manuale_piu at 1 until the next call, which clears it because the given flag
// is set. The flag drops only below 0.75, so holding the lever up does not repeat the request.
void leva_manuale() {
  leva_a_molla(leva_comando_manuale, leva_comando_manuale_comando, leva_comando_manuale_in_corsa,
               leva_comando_manuale_trascinata, leva_comando_manuale_presa, corsa_leva_comando_manuale,
               tacca_manuale_piu, tacca_manuale_meno);
  // One upward push gives one notch-up request.
  if (e444r.tacca_manuale_piu_data == 1) tacca_manuale_piu = 0;
  if (tacca_manuale_piu == 1) e444r.tacca_manuale_piu_data = 1;
  if (leva_comando_manuale < 0.75) e444r.tacca_manuale_piu_data = 0;
}

// Starts and cancels the closing delay; ir_chiuso is only ever cleared here. The Enabled test
// keeps a held command from restarting the timer each frame, and letting go of the command stops
// it.
void interruttore_rapido() {
  ControlloTimer& t = Form2.Timer_ir;
  if (ir_comando_chiusura == 1 && (pressione_serbatoi_principali > 4 || pressione_primo_alzamento > 4) &&
      circuiti_comando_alimentati == 1 && combinazione_richiesta == 0 && !t.Enabled())
    t.Enabled(true);
  if (ir_comando_chiusura != 1) t.Enabled(false);
  if (ir_comando_apertura == 1 || circuiti_comando_alimentati == 0) ir_chiuso = 0;
}

// Lights above 6 and goes out below 5, keeping its state in between. The second test runs in the
// same frame, so lighting also needs the line relay and at least 1600 of line voltage.
void spia_rec_aggiorna() {
  if (rec_comando != 1) spia_rec = 0;
  else if (pressione_serbatoi_principali > 6 && circuiti_comando_alimentati == 1 && ir_chiuso == 1) spia_rec = 1;
  if (!(rec_comando == 1 && ir_chiuso == 1 && circuiti_comando_alimentati == 1 && rele_tensione_linea == 1 &&
        pressione_serbatoi_principali >= 5 && tensione_linea >= 1600))
    spia_rec = 0;
}

void accensione_banco() {
  ControlloTimer& t = Form2.Timer_444r_gs_ritardo_attivazione;
  if (interruttore_gs == 1 && tensione_linea > 1200 && ir_chiuso == 1 && rele_tensione_linea == 1) {
    if (stato_banco == 0) {
      stato_banco = 1;
      // Switched off and on again around the new interval so that the full 6000 ms count from this
      // moment.
      t.Enabled(false);
      t.Interval(6000);
      t.Enabled(true);
    } else if (stato_banco < 4 && !t.Enabled()) {
      t.Enabled(true);
    }
  } else {
    stato_banco = 0;
    t.Enabled(false);  // a sequence broken off starts again from the beginning
  }
}

// The first voltage builds up from stage 2, the second from stage 3, each taking 1.9 s to 380 V.
// The dips used are those of the previous frame, since cadute_carico runs afterwards.
void tensioni_gs() {
  const double passo = 200 * passo_tempo;
  tensione_gs_1 = stato_banco >= 2 ? verso_obiettivo(tensione_gs_1, 380 - e444r.caduta_gs_1, passo)
                                   : verso_obiettivo(tensione_gs_1, 0, passo);
  tensione_gs_2 = stato_banco >= 3 ? verso_obiettivo(tensione_gs_2, 380 - e444r.caduta_gs_2, passo)
                                   : verso_obiettivo(tensione_gs_2, 0, passo);
}

// A dip rises toward its target at 300 V/s; reached, the target clears and the dip falls back
// at 50 V/s.
void evolvi_caduta(double& caduta, double& obiettivo) {
  if (obiettivo > 0) {
    caduta = verso_obiettivo(caduta, obiettivo, 300 * passo_tempo);
    // Needs verso_obiettivo to land exactly on the target. A dip of 50 V takes about 0.17 s to
    // build and 1 s to fade.
    if (caduta == obiettivo) obiettivo = 0;
  } else {
    caduta = verso_obiettivo(caduta, 0, 50 * passo_tempo);
  }
}

// Each load causes a dip only on the frame it starts, found by comparing with the stored previous
// state. Targets replace one another instead of adding: the blower timer (50) and the compressor
// (40) starting together leave 40.
void cadute_carico() {
  tipo_e444r& s = e444r;
  if (stato_ventilatori_reostato == 1 && s.ventilazione_precedente != 1) s.caduta_gs_1_obiettivo = 40;
  s.ventilazione_precedente = stato_ventilatori_reostato;

  const int32_t vm1 = e444r_timer_vm1_attivo() ? 1 : 0;
  const int32_t vm2 = e444r_timer_vm2_attivo() ? 1 : 0;
  if (vm1 == 1 && s.timer_vm1_precedente == 0) {
    s.caduta_gs_1_obiettivo = 50;
    s.caduta_gs_2_obiettivo = 50;
  }
  s.timer_vm1_precedente = vm1;

  if (vm1 == 1 || vm2 == 1) {
    const double j = e444r_avanzamento_vm();
    // These marks hold until both timers stop, so each threshold gives one dip per run.
    if (j > 0.48) s.vm_oltre_meta = 1;
    if (j > 0.85) s.vm_oltre_fine = 1;
  } else {
    s.vm_oltre_meta = 0;
    s.vm_oltre_fine = 0;
  }
  if (s.vm_oltre_meta == 1 && s.vm_oltre_meta_precedente == 0) s.caduta_gs_2_obiettivo = 50;
  if (s.vm_oltre_fine == 1 && s.vm_oltre_fine_precedente == 0) s.caduta_gs_2_obiettivo = 50;
  s.vm_oltre_meta_precedente = s.vm_oltre_meta;
  s.vm_oltre_fine_precedente = s.vm_oltre_fine;

  if (compressore_in_moto == 1 && s.compressore_precedente != 1) {
    s.caduta_gs_1_obiettivo = 40;
    s.caduta_gs_2_obiettivo = 40;
  }
  s.compressore_precedente = compressore_in_moto;

  evolvi_caduta(s.caduta_gs_1, s.caduta_gs_1_obiettivo);
  evolvi_caduta(s.caduta_gs_2, s.caduta_gs_2_obiettivo);
}

void lettere_vm() {
  const bool vm_in_suono = e444r_suono_vm_in_corso();
  const bool timer_vm = e444r_timer_vm1_attivo() || e444r_timer_vm2_attivo();
  display_spia_vm = 1;
  if (!vm_in_suono && senso_marcia == 0) display_spia_vm = 0;
  if (tensione_linea < 1200 && interruttore_t1 == 0 && interruttore_t2 == 0) display_spia_vm = 0;
  // Outside steady running the letters follow the blink phase instead of staying lit.
  if ((!vm_in_suono || stato_banco < 4 || timer_vm) && lampeggio_spie == 0) display_spia_vm = 0;
}

}  // namespace

void e444r_passo_banco() {}

void e444r_leve() {
  if (banco_presente == -1) {
    e444r_passo_banco();
    return;
  }
  leva_regolazione();
  leva_combinazione_e_combinazione();
  invertitore();
  blocchi_trazione();
  leva_indebolimento();
  rubinetto_freno();
  freno_moderabile();
  fischio_e_freno_a_mano();
  leva_manuale();
  // A cycle of 1.4 s, counted in tenths: remainders 8 to 13 are lit (0.6 s), 0 to 7 dark (0.8 s).
  // Set before lettere_vm, which reads it.
  lampeggio_spie = Mod(Int(Timer() * 10), 14) > 7 ? 1 : 0;
  interruttore_rapido();
  spia_rec_aggiorna();
  accensione_banco();
  tensioni_gs();
  cadute_carico();
  lettere_vm();
}

}  // namespace vardomix
