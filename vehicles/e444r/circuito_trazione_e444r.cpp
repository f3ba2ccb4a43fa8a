/*
 * Advances the traction circuit by one frame, working on the shared global state and on the e444r
 * record. The current is computed first from the notch left by the previous frame; then the
 * effective combination is settled and turned into a request in richiesta_tacca: 1 up, -1 down, 0
 * hold. The stages that follow may cancel or reverse that request, and a single place,
 * esegui_passo, carries it out once the minimum interval has passed. The call order in
 * e444r_trazione is therefore part of the logic, since a later stage overrules an earlier one.
 */
#include "vehicles/e444r/circuito_trazione_e444r.h"

#include <algorithm>
#include <cmath>

#include "frame/form2.h"
#include "frame/messaggi.h"
#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "scenario/stato_scenario.h"
#include "supervision/stato_supervision.h"
#include "vehicles/e444r/aiuti_e444r.h"
#include "vehicles/e444r/stato_e444r.h"

namespace vardomix {

namespace {

// Valid notches are 1 to 70; any other index gives 0 instead of reading outside the table.
double resistenza(int32_t n) {
  return (n >= 1 && n <= 70) ? resistenze_reostato[static_cast<size_t>(n)] : 0;
}

// Restarting the field-weakening clock makes the next weakening step wait a full interval after
// the contactors open.
void apri_contattori() {
  trazione_inserita = 0;
  tacca = 0;
  corrente_motori = 0;
  tempo_ultimo_indebolimento = 0;
}

void esclusioni_e_contattori() {
  if (motori_esclusi == 1 && combinazione > 2) combinazione = 2;  // no parallel with a group cut out
  // With the breaker open trazione_inserita is already 0, so the opening path of
  // regole_combinazione, which needs it at 1, would leave notch 1 in place. Higher notches run
  // down by steps.
  if (tacca == 1 && ir_chiuso == 0) tacca = 0;
  // Each of these causes locks traction out, but only the open breaker cuts the current at once;
  // with the others the notches run down first.
  if (ir_chiuso == 0 || circuiti_comando_alimentati == 0 || stato_aggancio == 4) {
    trazione_esclusa = 1;
    if (ir_chiuso == 0) {
      trazione_inserita = 0;
      corrente_motori = 0;
    }
  }
  if (pressione_serbatoi_principali < 5.5) trazione_inserita = 0;  // the contactors need air
}

void rele_tensione() {
  tipo_e444r& s = e444r;
  // The trip time is renewed on every frame in which the cause lasts, so the 1.2 s count from the
  // end of the cause.
  if (secondi_trascorsi_da(s.ora_sgancio_rele) > 1.2) rele_tensione_linea = 1;
  bool sgancio = false;
  // With T1 or T2 on, a voltage below 100 trips at once, while one from 100 up to 1600 must last
  // more than 0.2 s. At frames of 0.08 s the sum goes 0.08, 0.16, 0.24 and the third frame trips.
  // A return to 1600 clears the sum, so short dips do not add up.
  if ((interruttore_t1 == 1 || interruttore_t2 == 1) && tensione_linea < 1600) {
    if (tensione_linea < 100) {
      sgancio = true;
    } else {
      s.tempo_tensione_bassa += passo_tempo;
      if (s.tempo_tensione_bassa > 0.2) sgancio = true;
    }
  } else {
    s.tempo_tensione_bassa = 0;
  }
  if (tensione_linea > 1600 && interruttore_t1 == 0 && interruttore_t2 == 0) sgancio = true;
  if (sgancio) {
    trazione_esclusa = 1;
    rele_tensione_linea = 0;
    s.ora_sgancio_rele = Timer();
  }
  // While the lockout lasts the combination is forced to 0. It is lifted only when the requested
  // combination is back at 0 and the contactors are open, so traction cannot resume by itself with
  // the lever still advanced.
  if (trazione_esclusa == 1) combinazione = 0;
  if (combinazione_richiesta == 0 && trazione_inserita == 0) trazione_esclusa = 0;
  // Taken before this frame's step, so valutazioni can compare the notch before and after it.
  tacca_precedente = tacca;
}

// Treats the circuit as one equivalent resistance, the rheostat's plus terms that grow with speed,
// and divides the line voltage by it. At standstill only the rheostat counts.
void corrente() {
  const int32_t verso = segno(senso_marcia);
  double u = verso * velocita_treno;
  // Speeds are in m/s, so the limit is 21.6 km/h. The combination itself is zeroed by
  // rele_tensione in the next frame.
  if (verso != segno(velocita_treno) && std::abs(velocita_treno) > 6) trazione_esclusa = 1;
  // Scales speed to a reference of 3600 V: at 900 V the factor is the root of 4, so speed counts
  // double. The guard keeps a dead line from dividing by zero.
  if (tensione_linea > 100) u *= std::sqrt(3600 / tensione_linea);

  if (trazione_inserita != 1) {
    corrente_motori = 0;
    return;
  }
  const int32_t n = tacca;
  if (n < 1 || n > 70) {  // contactors closed without a notch carry nothing
    corrente_motori = 0;
    return;
  }
  const int32_t f = std::clamp<int32_t>(indebolimento_campo, 0, 5);
  const double rn = resistenza(n);
  double r;
  if (n <= 49) {
    if (motori_esclusi == 1) u *= 3.0 / 4.0;
    const double k = fattori_indebolimento_serie[static_cast<size_t>(f)];
    // The second term vanishes at notch 45, as its counterpart below does at notch 70, where the
    // resistance equals the reference.
    r = rn + 0.15 * (rn - resistenza(45)) * u + 0.0013 * u * u * u * k + 0.11 * u * (1 - k);
  } else {
    const double k = fattori_indebolimento_parallelo[static_cast<size_t>(f)];
    r = rn + 0.11 * (rn - resistenza(70)) * u + 0.00012 * u * u * u * k + 0.03 * u * (1 - k);
  }
  // The breaker is tested on the raw value, before the cap at 2200, and only from notch 50. A
  // resistance that is zero, negative or not a number gives 2200. A breaker opened here cuts the
  // contactors in the next frame.
  double i = r > 0 ? tensione_linea / r : 2200;
  if (n >= 50 && i > corrente_intervento_interruttore) ir_chiuso = 0;
  if (!(r > 0) || i < -10 || i > 2200 || std::isnan(i)) i = 2200;
  corrente_motori = i;
}

// Turns the commanded combination into the one the circuit obeys, delaying changes the contactors
// cannot follow at once. It also clears last frame's notch request, so a request must be renewed
// on each frame.
void combinazione_effettiva_aggiorna() {
  tipo_e444r& s = e444r;
  richiesta_tacca = 0;
  s.discesa_forzata = 0;
  if (Form2.Timer_444r_attesa_transizione.Enabled()) combinazione = 2;
  combinazione_effettiva = combinazione;
  if (combinazione_effettiva == 3 && trazione_inserita == 1 && tacca <= 45) combinazione_effettiva = 2;

  // Leaving parallel holds it for 0.7 s.
  ControlloTimer& tenuta = Form2.Timer_generale[1];
  if (combinazione_effettiva_precedente == 4 && combinazione_effettiva != 4) {
    // Storing 3 instead of 4 keeps the hold from restarting itself on the next frame.
    combinazione_effettiva_precedente = 3;
    tenuta.Enabled(true);
  }
  if (tenuta.Enabled()) combinazione_effettiva = 4;
  else combinazione_effettiva_precedente = combinazione_effettiva;

  // Leaving parallel through 3 is a small state machine: 1 while the notches run down, 2 while the
  // contactors stay open until the timer ends, 0 when done. Until then a command of 2 is treated
  // as 3, so series cannot close in the middle of the change.
  if (combinazione_effettiva == 3 && tacca > 50) s.transizione = 1;
  if (s.transizione != 0 && combinazione_effettiva == 2) combinazione_effettiva = 3;
  if (s.transizione == 1 && trazione_inserita == 0) {
    s.transizione = 2;
    Form2.Timer_generale[2].Enabled(true);
  }
  if (s.transizione == 2 && !Form2.Timer_generale[2].Enabled()) s.transizione = 0;
}

void regole_combinazione() {
  tipo_e444r& s = e444r;
  const int32_t c = combinazione_effettiva;
  // Combinations 0 and 3 run the notches down and open the contactors at notch 1; 3 also opens
  // them directly at notch 50.
  if (c == 0 || c == 3) {
    if (tacca > 1) richiesta_tacca = -1;
    if (tacca <= 1 && trazione_inserita == 1 && tempo_ultima_tacca > intervallo_minimo_tacche) apri_contattori();
    if (c == 3 && tacca == 50 && tempo_ultima_tacca > intervallo_minimo_tacche) {
      corrente_motori = 0;
      trazione_inserita = 0;
      tacca = 0;
      // A request left at -1 would let passo_discesa take notch 0 to -1.
      richiesta_tacca = 0;
      tacche_azzerate = 1;
    }
    if (c == 0) tacche_azzerate = 0;
    comando_manuale_inserito = 0;
    s.prima_tacca_manuale = 0;
    if (c == 0) s.combinatore_impegnato = 0;
  } else if (c == 1) {
    comando_manuale_inserito = 1;
    // One command is worth one notch and is consumed here. If the minimum interval has not passed
    // yet, esegui_passo does nothing and the command is lost. The first command only closes the
    // contactors at notch 1.
    if (tacca_manuale_piu != 0) {
      if (tacca < 45) {
        if (trazione_inserita == 0) {
          trazione_inserita = 1;
          tacca = 1;
          tempo_ultima_tacca = 0;
          tempo_ultimo_indebolimento = 0;
          s.prima_tacca_manuale = 1;
        } else {
          richiesta_tacca = 1;
          s.prima_tacca_manuale = 0;
        }
      }
      tacca_manuale_piu = 0;
    }
    if (tacca_manuale_meno != 0) {
      if (tacca <= 1) {
        if (trazione_inserita == 1 && tempo_ultima_tacca > intervallo_minimo_tacche) apri_contattori();
      } else if (tempo_ultima_tacca > intervallo_minimo_tacche) {
        richiesta_tacca = -1;
      }
      tacca_manuale_meno = 0;
    }
    if (tacca > 45) {
      combinazione_effettiva = 2;
      richiesta_tacca = -1;
    }
  } else if (c == 2 || c == 4) {
    if (trazione_inserita == 0) {
      trazione_inserita = 1;
      // In parallel at 28 m/s (100.8 km/h) the start is at notch 50; at 27 m/s (97.2 km/h) it is
      // at notch 1.
      tacca = (c == 4 && std::abs(velocita_treno) * 3.6 > 100) ? 50 : 1;
      tempo_ultima_tacca = 0;
      tempo_ultimo_indebolimento = 0;
    }
    if (c == 2) {
      // Combination 2 settles on notch 45 from either side; 4 climbs on to 70.
      if (tacca < 45) richiesta_tacca = 1;
      else if (tacca > 45) richiesta_tacca = -1;
    } else {
      if (tacca < 70) richiesta_tacca = 1;
      // Needed to get past notch 45: condizioni_salita refuses the step while the field is
      // weakened, and at 45 the weakening is reduced only on request.
      if (tacca == 45 && indebolimento_campo > 0) riduzione_indebolimento_richiesta = 1;
    }
    s.prima_tacca_manuale = 0;
    s.combinatore_impegnato = 1;
  }
}

// Filters upward requests only. Automatic notching waits while the current exceeds the set value,
// and stops altogether when that value is below 320; manual notching ignores both. Neither may
// leave notch 1 or 45 with a weakened field.
void condizioni_salita() {
  if (richiesta_tacca != 1) return;
  const bool manuale = combinazione_effettiva == 1;
  if ((corrente_motori > corrente_regolazione && !manuale) ||
      (indebolimento_campo > 0 && (tacca == 1 || tacca == 45)) || (corrente_regolazione < 320 && !manuale))
    richiesta_tacca = 0;
}

void discesa_forzata() {
  richiesta_tacca = -1;
  e444r.discesa_forzata = 1;
}

// Counts the flagged axles in two pairs. Below notch 33 all four must be flagged to force a
// descent, from 33 to 45 three are enough, and from 52 a complete pair. With motors cut out, three
// are enough from notch 2.
void slittamento_ruote() {
  auto asse = [](int i) { return (assi_slittanti[static_cast<size_t>(i)] != 0 || assi_antislittante[static_cast<size_t>(i)] != 0) ? 1 : 0; };
  const int32_t a = asse(1) + asse(2);
  const int32_t b = asse(3) + asse(4);
  bool forzata = false;
  if (tacca >= 2 && tacca <= 45 && ((tacca < 33 && a + b > 3) || (tacca >= 33 && a + b > 2))) forzata = true;
  if (tacca >= 52 && tacca <= 70 && (a == 2 || b == 2)) forzata = true;
  if (motori_esclusi == 1 && tacca >= 2 && tacca <= 45 && a + b > 2) forzata = true;
  if (forzata) discesa_forzata();
  const bool slitta = assi_slittanti[1] + assi_slittanti[2] + assi_slittanti[3] + assi_slittanti[4] > 0;
  if (slitta && richiesta_tacca == 1) {
    richiesta_tacca = 0;
    // The negative clock adds 0.4 s to the wait, and is set again on each frame that wants to
    // climb while an axle slips.
    tempo_ultima_tacca = -0.4;
  }
}

// Removes field weakening first and drops notches only when none is left. The flag
// rele_massima_intervenuto charges the driving error once per overcurrent, until the current falls
// back.
void rele_corrente() {
  const double soglia = tacca <= 45 ? soglia_corrente_rele_massima : soglie_corrente_gruppi[0];
  if (corrente_motori > soglia) {
    if (rele_massima_intervenuto == 0) e444r_messaggio_tacca_50();
    if (indebolimento_campo > 0) riduzione_indebolimento_richiesta = 1;
    else if ((tacca > 2 && tacca <= 49) || tacca > 50) discesa_forzata();
  } else {
    rele_massima_intervenuto = 0;
  }
}

// Notch target c of a normal down step and the wait it leaves.
void obiettivo_discesa(int32_t n, int32_t& c, double& attesa) {
  // passo_discesa goes to c - 1, so a normal run down from 38 visits 29, 24, 19, 14, 3 and 1. A
  // negative wait lengthens the pause before the next step, a positive one shortens it.
  if (n >= 31 && n <= 45) { c = 30; attesa = -0.1; }
  else if (n >= 26 && n <= 30) { c = 25; attesa = -0.1; }
  else if (n >= 21 && n <= 25) { c = 20; attesa = -0.1; }
  else if (n >= 16 && n <= 20) { c = 15; attesa = -0.1; }
  else if (n >= 5 && n <= 15) { c = 4; attesa = -0.1; }
  else if (n >= 3 && n <= 4) { c = 2; attesa = std::abs(velocita_treno) > 7 ? 0.1 : -0.4; }
  else if (n >= 65) {
    c = 64;
    attesa = -0.15;
    // While this timer runs, combinazione_effettiva_aggiorna keeps the combination at 2.
    if (combinazione_effettiva == 2) Form2.Timer_444r_attesa_transizione.Enabled(true);
  }
  else if (n >= 60) { c = 59; attesa = -0.2; }
  else if (n >= 51) { c = 51; attesa = -0.2; }
  else if (n == 50) {
    // Toward series the step goes to 49 and then notch by notch to 45; otherwise it drops straight
    // to 1.
    if (combinazione_effettiva == 2) { c = 50; attesa = 0; }
    else { c = 2; attesa = 0.2; }
  }
  else { c = n; attesa = 0; }  // notches 1–2 and 46–49
}

void passo_discesa() {
  tempo_ultima_tacca = 0;
  // A forced descent comes before the lockout and gives up one notch at a time.
  if (e444r.discesa_forzata == 1) {
    if (servizio_viaggiatori == 2 && std::abs(velocita_treno) > 0.1) penalita_servizio += 10;
    tacca -= 1;
    return;
  }
  if (trazione_esclusa == 1) {
    // A lockout sheds resistance steps quickly: 70 goes to 24, 14, 6 and 1.
    tacca = tacca > 25 ? 24 : (tacca >= 16 ? 14 : (tacca >= 8 ? 6 : 1));
    tempo_ultima_tacca = 0.1;
    return;
  }
  const bool serie = tacca <= 49;
  int32_t c = tacca;
  double attesa = 0;
  obiettivo_discesa(tacca, c, attesa);
  tempo_ultima_tacca = attesa;
  // Graded by the target c, not by the present notch: from 38 the target is 30 and the value 3.
  // Once set it is not graded again until e444r_trazione clears it under combination 2 or 4.
  if (std::abs(velocita_treno) > 11.1 && combinazione_effettiva != 1 && combinazione_effettiva != 2 &&
      discesa_tacche_rapida == 0) {
    if (serie) {
      if (c >= 30) discesa_tacche_rapida = 3;
      else if (c >= 20) discesa_tacche_rapida = 2;
      else if (c >= 8) discesa_tacche_rapida = 1;
    } else {
      if (c >= 64) discesa_tacche_rapida = 3;
      else if (c >= 58) discesa_tacche_rapida = 2;
      else if (c >= 54) discesa_tacche_rapida = 1;
    }
  }
  if (discesa_tacche_rapida != 0 && serie) tempo_ultima_tacca += 2.1 * passo_tempo;
  tacca = c - 1;
}

void passo_salita() {
  tempo_ultima_tacca = 0;
  const double kmh = velocita_treno * 3.6;
  if (tacca < 45 && kmh > 80) {
    tempo_ultima_tacca = 0.15;
    // The jump lands one short because the increment at the end still applies: 1 becomes 6, then
    // 7. At speed the sequence is 1, 7, 12, 17, 22, 27, 32, 37, then single notches.
    switch (tacca) {
      case 1: tacca = 6; break;
      case 7: tacca = 11; break;
      case 12: tacca = 16; break;
      case 17: tacca = 21; break;
      case 22: tacca = 26; break;
      case 27: tacca = 31; break;
      case 32: tacca = 36; break;
      default: break;
    }
  }
  if (tacca > 50 && kmh > 120) {
    tempo_ultima_tacca = 0.15;
    if (tacca == 51) tacca = 55;
    else if (tacca == 56) tacca = 60;
    else if (tacca == 61) tacca = 65;
  }
  if (tacca == 49 && tensione_voltmetro > 1000) {
    // The step into parallel needs a minimum speed that grows with the line voltage.
    const int32_t minima = std::clamp<int32_t>(CLng((tensione_voltmetro - 2500) / 100 + 60), 60, 80);
    const int32_t attuale = CLng(std::abs(velocita_treno) * 3.6);
    if (attuale < minima) errori_conduzione += 3.0 * (minima - attuale);
  }
  tacca += 1;
}

void esegui_passo() {
  if (!(tempo_ultima_tacca > intervallo_minimo_tacche)) return;
  // Reversing from down to up costs a pause: the request is dropped and the clock set to -0.21.
  // The 0 stored below lets the next upward request through.
  if (richiesta_tacca == 1 && richiesta_tacca_precedente < 0) {
    richiesta_tacca = 0;
    tempo_ultima_tacca = -0.21;
  }
  if (richiesta_tacca == -1) passo_discesa();
  else if (richiesta_tacca == 1) passo_salita();
  richiesta_tacca_precedente = richiesta_tacca;
}

void indebolimento_automatico() {
  if (!(pressione_serbatoi_principali > 5.5)) return;
  const double v = std::abs(velocita_treno);
  // With the contactors open below about 20 km/h, the weakening climbs one level per interval to
  // 5, ready for the next start.
  if (trazione_inserita == 0 && v < 5.555 && indebolimento_campo < 5 &&
      tempo_ultimo_indebolimento > intervallo_minimo_indebolimento && circuiti_comando_alimentati == 1) {
    indebolimento_campo += 1;
    aumento_indebolimento_richiesto = 0;
    tempo_ultimo_indebolimento = 0;
  }
  if (trazione_inserita == 1 || v > 6) {
    // Outside notches 45 and 70 the weakening is removed without a request. After a manual start
    // it stays until the next plus command, which clears prima_tacca_manuale but is itself refused
    // while the field is weakened.
    if ((riduzione_indebolimento_richiesta == 1 || (tacca != 45 && tacca != 70)) && indebolimento_campo > 0 &&
        tempo_ultimo_indebolimento > intervallo_minimo_indebolimento && circuiti_comando_alimentati == 1 &&
        e444r.prima_tacca_manuale == 0) {
      indebolimento_campo -= 1;
      riduzione_indebolimento_richiesta = 0;
      tempo_ultimo_indebolimento = 0;
      // Makes the first notch after full field wait a whole interval.
      if (indebolimento_campo == 0) tempo_ultima_tacca = 0;
    }
  }
  if (indebolimento_campo == 0) riduzione_indebolimento_richiesta = 0;
}

void valutazioni() {
  const double v = std::abs(velocita_treno);
  if (v > 0.1 && v < 2.4 && tacca < 8) e444r_valuta_tacche();
  if ((indebolimento_campo == 4 || indebolimento_campo == 5) && tacca == 70 && corrente_motori > 900)
    errori_conduzione += passo_tempo / 2;
  // Penalises cutting traction to notch 0 while both forces are high. With both at 60000 and 10
  // vehicles hauled: 60000 / 30000 = 2, times 10 / 5 + 1 = 3, gives 6.
  if (servizio_viaggiatori == 2 && tacca == 0 && tacca_precedente != 0 && trazione_contro_moto == 0 &&
      std::abs(lavoro_frenatura) > 30000 && std::abs(forza_trazione) > 30000)
    penalita_servizio += (std::abs(forza_trazione) + std::abs(lavoro_frenatura) - 60000) / 30000 *
                         (numero_rotabili_rimorchiati / 5.0 + 1);
}

void penalita_tacche_veloci() {
  if (servizio_viaggiatori == 2) penalita_servizio += 25;
  errori_conduzione += 5;
}

}  // namespace

void e444r_messaggio_tacca_50() {
  if (tacca == 50) {
    e444r.motivo_fine_corsa = 62;
    termina_corsa_con_domanda(testi(62));
    return;
  }
  rele_massima_intervenuto = 1;
  errori_conduzione += 50;
}

// A step is fast when it follows the previous one by less than two minimum intervals. One fast
// step only leaves a mark; the penalty needs two in a row, such as 2 to 3 and 3 to 4. Stepping
// back by one notch erases the marks.
void e444r_valuta_tacche() {
  const double adesso = ora_simulata;
  auto veloce = [&](double ora) { return adesso - ora < 2 * intervallo_minimo_tacche; };
  const int32_t da = tacca_precedente;
  if (da == 1 && tacca == 2) {
    ora_tacca_2 = adesso;
    ora_tacca_4 = ora_tacca_5 = ora_tacca_6 = 0;
    tacca_veloce_3 = tacca_veloce_4 = tacca_veloce_5 = tacca_veloce_6 = 0;
  } else if (da == 2 && tacca == 3) {
    ora_tacca_3 = adesso;
    if (veloce(ora_tacca_2)) tacca_veloce_3 = 1;
  } else if (da == 3 && tacca == 4) {
    ora_tacca_4 = adesso;
    if (veloce(ora_tacca_3)) {
      tacca_veloce_4 = 1;
      if (tacca_veloce_3 == 1) penalita_tacche_veloci();
    }
  } else if (da == 4 && tacca == 5) {
    ora_tacca_5 = adesso;
    if (veloce(ora_tacca_4)) {
      tacca_veloce_5 = 1;
      if (tacca_veloce_4 == 1) penalita_tacche_veloci();
    }
  } else if (da == 5 && tacca == 6) {
    ora_tacca_6 = adesso;
    if (veloce(ora_tacca_5)) {
      tacca_veloce_6 = 1;
      if (tacca_veloce_5 == 1) penalita_tacche_veloci();
    }
  } else if (da == 6 && tacca == 7) {
    if (veloce(ora_tacca_6) && tacca_veloce_6 == 1) penalita_tacche_veloci();
  }
  if (da == tacca + 1) {
    ora_tacca_3 = ora_tacca_4 = ora_tacca_5 = ora_tacca_6 = 0;
    tacca_veloce_3 = tacca_veloce_4 = tacca_veloce_5 = tacca_veloce_6 = 0;
  }
}

void e444r_trazione() {
  esclusioni_e_contattori();
  rele_tensione();
  corrente();
  combinazione_effettiva_aggiorna();
  regole_combinazione();
  condizioni_salita();
  slittamento_ruote();
  rele_corrente();
  esegui_passo();
  indebolimento_automatico();
  valutazioni();
  // Both clocks advance after the step, so the waits set during this frame already include its
  // duration.
  tempo_ultima_tacca += passo_tempo;
  tempo_ultimo_indebolimento += passo_tempo;
  if (combinazione_effettiva == 2 || combinazione_effettiva == 4) discesa_tacche_rapida = 0;
  corrente_amperometro = verso_obiettivo(corrente_amperometro, corrente_motori, 2000 * passo_tempo);
}

}  // namespace vardomix
