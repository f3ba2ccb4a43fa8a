/*
 * Turns the driver's inputs, left in shared state by the mouse and other sources, into handle
 * positions, the notch and breaker and lamp states, once per frame. The master controller is a
 * small state machine: a held command moves the handle, and once the command is gone the handle
 * travels on to a notch and settles there. The notch used for traction is worked out from the
 * handle only after that movement, so the field weakening, which runs earlier, sees the previous
 * frame's notch while the breaker sees the new one. Redraws are forced by giving the drawn copies
 * values that cannot match.
 */
#include "vehicles/e646/leve_e646.h"

#include <cmath>

#include "frame/aiuti_numerici.h"
#include "frame/form2.h"
#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "supervision/stato_supervision.h"
#include "vehicles/ale642/stato_ale642.h"
#include "vehicles/e444r/aiuti_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e646/combinatore_e646.h"
#include "vehicles/e646/scale_e646.h"
#include "vehicles/e646/stato_e646.h"

namespace vardomix {

namespace {

// The running notches that end a grouping; the handle has an extra transition position after each,
// which has no notch number of its own.
bool tacca_di_transizione(int32_t t) { return t == 32 || t == 43 || t == 52; }
bool tacca_di_marcia(int32_t t) { return tacca_di_transizione(t) || t == 60; }

// The handle rates of the speed modes: raising and lowering, fraction of the travel per s.
void velocita_roncola() {
  // A rate of 0.1 takes 10 s over the whole travel, 0.4 takes 2.5 s, and the slow lowering of mode
  // 1 takes 40 s.
  switch (regime_roncola) {
    case 1: velocita_salita_roncola = 0.1; velocita_discesa_roncola = 0.025; break;
    case 3: velocita_salita_roncola = 0.4; velocita_discesa_roncola = 0.4; break;
    case 4: velocita_salita_roncola = 0.1; velocita_discesa_roncola = 0.2; break;
    default: velocita_salita_roncola = 0.2; velocita_discesa_roncola = 0.2; break;
  }
}

void scatta() {
  // The notch is read from the handle first, then the handle is set exactly on that notch, which
  // removes the overshoot of the last step.
  tacca_roncola = e646_tacca_roncola();
  leva_roncola = e646_frazione_tacca(tacca_roncola);
}

void alza_nottolino() {
  // Lifts the latch only from rest and below the last notch. The handle lies between 0 and 1, so a
  // drawn position of -1 matches nothing and forces a redraw.
  if (nottolino_roncola == 0 && tacca_roncola < 60) {
    nottolino_roncola = 0.2;
    leva_roncola_disegnata = -1;
  }
}

// The latch and the push drop as the handle reaches its notch.
void lascia_nottolino(double q) {
  spinta_roncola = 0;
  const int32_t n = static_cast<int32_t>(Int(q));
  // Positions 32, 44 and 54 are the running notches 32, 43 and 52. There the latch stays up for
  // now and drops when the handle settles or is found at rest.
  if (n != 32 && n != 44 && n != 54) nottolino_roncola = 0;
}

void roncola_senza_comando() {
  tipo_e646& s = e646;
  const double dt = passo_tempo;
  // The handle was pushed against an end of its travel: with the command gone, the latch and the
  // push are released and the handle redrawn.
  if (s.roncola_fine_corsa == 1) {
    s.roncola_fine_corsa = 0;
    nottolino_roncola = 0;
    spinta_roncola = 0;
    leva_roncola_disegnata = -1;
  }
  // Releasing the command lifts the stop set by roncola_salita, so the next raising command can
  // move the handle again.
  s.roncola_ferma = 0;
  // A single step is armed while the command is held and starts only here, once it is released.
  if (s.passo_roncola_armato == 1) {
    s.passo_roncola_armato = 0;
    s.passo_roncola_in_corso = 1;
    moto_roncola = 1;
  }
  if (moto_roncola == 1) {
    // The small margin keeps a handle standing exactly on a notch from reading a hair below it,
    // which would count as 0.99 of the way and drop the latch at the start. The lowering branch
    // subtracts it for the same reason.
    const double q = (leva_roncola + 0.00001) * 63;
    if (q - Int(q) > 0.7) lascia_nottolino(q);
    // The cap of 1/60 is about one position of 1/63, so a long frame cannot carry the handle over
    // several notches: at 0.2 per second a frame of 0.5 s would otherwise move it by six.
    leva_roncola = minimo(1.0, leva_roncola + minimo(1.0 / 60, dt * velocita_salita_roncola));
    if (e646_tacca_roncola() != tacca_roncola) {
      const bool alzato = nottolino_roncola != 0;
      moto_roncola = 0;
      scatta();
      if (alzato) {
        nottolino_roncola = 0;
        spinta_roncola = 0;
        leva_roncola_disegnata = -1;
      }
      if (s.passo_roncola_in_corso == 1) richiesta_suono_roncola_a = 1;
      else richiesta_suono_roncola_fi = 1;
      s.roncola_fuori_tacca = 0;
    }
  } else if (moto_roncola == -1) {
    const double q = (leva_roncola - 0.00001) * 63;
    if (q - Int(q) < 0.3) lascia_nottolino(q);
    leva_roncola = massimo(0.0, leva_roncola - dt * velocita_discesa_roncola);
    const int32_t n = e646_tacca_roncola();
    if (n != tacca_roncola) {
      const bool alzato = nottolino_roncola != 0;
      moto_roncola = 0;
      // Going down, the reading changes only once the handle has passed below its notch, so it is
      // put back on the one just passed: a change from 19 to 18 settles on 19.
      tacca_roncola = n + 1;
      leva_roncola = e646_frazione_tacca(tacca_roncola);
      if (alzato) {
        nottolino_roncola = 0;
        spinta_roncola = 0;
        leva_roncola_disegnata = -1;
      }
      // After a lowering with command 4 the settling sound is left out once; clearing the flag
      // brings it back for the next movement.
      if (s.roncola_discesa_comando_4 != 1) richiesta_suono_roncola_fi = 1;
      s.roncola_discesa_comando_4 = 0;
    }
  } else if (tacca_di_marcia(tacca_roncola) && nottolino_roncola != 0) {
    nottolino_roncola = 0;
    leva_roncola_disegnata = -1;
  }
}

void roncola_passo_singolo(int32_t comando) {
  tipo_e646& s = e646;
  // Command 1 does not leave a running notch that ends a grouping: at 32 it lifts the latch but
  // arms nothing, and command 7 is needed to go on. While a step is armed, holding the command
  // neither arms another nor repeats the sound.
  if (!(comando == 1 && tacca_di_transizione(tacca_roncola)) && tacca_roncola < 60 && s.passo_roncola_armato == 0) {
    s.passo_roncola_armato = 1;
    richiesta_suono_roncola_s = 1;
  }
  if (tacca_roncola < 60) {
    alza_nottolino();
    if (comando == 7) spinta_roncola = 3.0;
  }
}

void roncola_salita(int32_t comando) {
  tipo_e646& s = e646;
  // After a stop the held command has no effect until it is released, so the handle does not creep
  // past the notch.
  if (s.roncola_ferma == 1) return;
  const int32_t partenza = tacca_roncola_precedente;
  moto_roncola = 1;
  leva_roncola = minimo(1.0, leva_roncola + passo_tempo * velocita_salita_roncola);
  tacca_roncola = e646_tacca_roncola();
  if (comando == 2) {
    // Command 2 stops on the running notch of each grouping, however long the frame.
    for (int32_t t : {32, 43, 52}) {
      // Catches a frame that jumps over the notch: from 30 to a reading of 45, the handle is
      // brought back to 32, the lowest one crossed. Landing exactly on it is dealt with further
      // down.
      if (partenza < t && tacca_roncola > t) {
        tacca_roncola = t;
        leva_roncola = e646_frazione_tacca(t);
        break;
      }
    }
  }
  if (tacca_roncola < 60) alza_nottolino();
  else s.roncola_ferma = 1;
  if (comando == 3) spinta_roncola = 3.0;
  if (comando == 2 && tacca_di_transizione(tacca_roncola)) {
    s.roncola_ferma = 1;
    // The sound is asked for only on arrival, not when the command began on a running notch
    // already.
    richiesta_suono_roncola_fcne = tacca_di_transizione(partenza) ? 0 : 1;
  }
  if (s.roncola_ferma == 1) {
    moto_roncola = 0;
    scatta();
  }
  if (leva_roncola >= 0.9999999) {
    s.roncola_fine_corsa = 1;
    // The flag is set while the notch is between the ends, so the end stop sounds once per arrival
    // and not in each frame of a held command.
    if (s.roncola_fuori_tacca == 1) {
      s.roncola_fuori_tacca = 0;
      richiesta_suono_roncola_fcsa = 1;
    }
  }
  if (s.roncola_moto_suonato == 0 && tacca_roncola < 60) {
    s.roncola_moto_suonato = 1;
    if (!(comando == 2 && tacca_di_transizione(tacca_roncola))) richiesta_suono_roncola_s = 1;
  }
}

void roncola_discesa(int32_t comando) {
  tipo_e646& s = e646;
  const int32_t partenza = tacca_roncola_precedente;
  // The direction stays set after the command ends, and roncola_senza_comando uses it to finish
  // the travel.
  moto_roncola = -1;
  leva_roncola = massimo(0.0, leva_roncola - passo_tempo * velocita_discesa_roncola);
  tacca_roncola = e646_tacca_roncola();
  if (comando == 5) nottolino_roncola = 0.2;
  if (comando == 6) {
    nottolino_roncola = 0.2;
    spinta_roncola = 3.0;
  }
  if (leva_roncola < 0.001) {
    s.roncola_fine_corsa = 1;
    if (s.roncola_fuori_tacca == 1) {
      s.roncola_fuori_tacca = 0;
      if (regime_roncola > 1) richiesta_suono_roncola_fcsa = 1;
    }
  }
  if (s.roncola_moto_suonato == 0 && tacca_roncola > 0) {
    s.roncola_moto_suonato = 1;
    richiesta_suono_roncola_s = 1;
  }
  if (comando == 4 || comando == 5) {
    // Sounds when this frame goes down past a running notch, as from 43 to 42.
    for (int32_t t : {32, 43, 52})
      if (partenza >= t && tacca_roncola < t) richiesta_suono_roncola_rbc = 1;
  }
  if (comando == 4 && leva_roncola > 0.001) {
    roncola_in_discesa = 1;
    s.roncola_discesa_comando_4 = 1;
  }
}

void roncola() {
  tipo_e646& s = e646;
  if (comando_roncola != 0) s.passo_roncola_in_corso = 0;
  if (comando_roncola == 0 || comando_roncola == 1) s.roncola_moto_suonato = 0;
  if (tacca_roncola != 0 && tacca_roncola != 60) s.roncola_fuori_tacca = 1;
  // With the reverser centred a command counts as none, but a movement already begun still runs to
  // its notch.
  if (senso_marcia == 0) comando_roncola = 0;
  // Must be saved before the movement, which compares it with the new notch to find what was
  // crossed.
  tacca_roncola_precedente = tacca_roncola;
  roncola_in_discesa = 0;
  switch (comando_roncola) {
    case 0: roncola_senza_comando(); break;
    case 1: case 7: roncola_passo_singolo(comando_roncola); break;
    case 2: case 3: roncola_salita(comando_roncola); break;
    case 4: case 5: case 6: roncola_discesa(comando_roncola); break;
    default: break;
  }
}

void indebolimento() {
  const double t = ora_simulata;
  // A request goes from 0 (none) to 1 (asked) to 2 (served). Holding the knob keeps pushing the
  // rearm time 1.1 s ahead, so one turn gives one step however long it is held.
  if (leva_indebolimento_campi == -14) {
    if (riduzione_indebolimento_richiesta == 0) riduzione_indebolimento_richiesta = 1;
    ora_riarmo_indebolimento = t + 1.1;
  } else if (leva_indebolimento_campi == 14) {
    if (aumento_indebolimento_richiesto == 0) aumento_indebolimento_richiesto = 1;
    ora_riarmo_indebolimento = t + 1.1;
  }
  if (t > ora_riarmo_indebolimento) {
    if (leva_indebolimento_campi < 7 && aumento_indebolimento_richiesto == 2) aumento_indebolimento_richiesto = 0;
    if (leva_indebolimento_campi > -7 && riduzione_indebolimento_richiesta == 2) riduzione_indebolimento_richiesta = 0;
  }
  const bool possibile = pressione_serbatoi_principali > 5.5 && blocco_trazione_condotta == 0 && ir_chiuso == 1;
  if (aumento_indebolimento_richiesto == 1) {
    // Up to five steps are allowed on notches 32 and 43 and three on 52 and 60; elsewhere none can
    // be added. The two lines below tighten this for cut-out motors and for the E.645.
    bool ammesso = (indebolimento_campo < 5 && (tacca == 32 || tacca == 43)) ||
                   (indebolimento_campo < 3 && (tacca == 52 || tacca == 60));
    if (tacca == 43 && motori_esclusi > 0 && indebolimento_campo >= 3) ammesso = false;
    if (tipo_mezzo == "645" && (tacca > 52 || (tacca > 43 && motori_esclusi > 0))) ammesso = false;
    if (ammesso && possibile) {
      ++indebolimento_campo;
      tempo_ultimo_indebolimento = 0;
    }
    // Marked as served even when refused, so a step does not come in by itself later when the
    // conditions are met.
    aumento_indebolimento_richiesto = 2;
  }
  if (riduzione_indebolimento_richiesta == 1) {
    if (indebolimento_campo > 0 && possibile) {
      --indebolimento_campo;
      tempo_ultimo_indebolimento = 0;
    }
    riduzione_indebolimento_richiesta = 2;
  }
}

void rubinetto_freno() {
  tipo_e646& s = e646;
  const double dt = passo_tempo;
  double& p = pressione_rubinetto_freno;
  const double r = velocita_leva_freno_continuo;
  if (r == 1) {
    // A rate of 1 means the knob is being dragged: the value follows the cursor from where it was
    // taken, 10 px further down adding 0.18. Other rates are hundredths per second, so 80 gives
    // 0.8.
    p = pressione_rubinetto_freno_presa - (cursore_y_pressione - cursore_y) * 0.018;
  } else if (r != 0) {
    p += r * dt * 0.01;
  } else if (p > 5.0 && regime_freno > 0) {
    // Let go above 5, the handle falls back to 5.1 unless it has reached the overcharge position,
    // and even there it stays only after 2 s of being held.
    if (p < 5 + regime_freno) p = verso_obiettivo(p, 5.1, 0.8 * dt);
    if (s.tempo_sovraccarica < 2 && p > 5.1) p = massimo(5.1, p - 0.8 * dt);
  }
  p = limita(p, 2.73, 5.3);
  if (regime_freno > 0.2605 && p >= 5.27 && r != 0) s.tempo_sovraccarica += dt;
  if (p < 5.1) s.tempo_sovraccarica = 0;
  // Comes last to override the reset above: with this low setting the time always counts as served
  // and the 2 s rule does not apply.
  if (regime_freno < 0.2605) s.tempo_sovraccarica = 10;
}

void freno_moderabile() {
  const double dt = passo_tempo;
  double& m = leva_freno_moderabile;
  const double r = velocita_leva_freno_moderabile;
  if (r == 1) m = leva_freno_moderabile_presa + (cursore_y_pressione - cursore_y) * 0.015;
  else if (r != 0) m += r * dt * 0.01;
  else if (m > 1) m = massimo(1.0, m - 0.8 * dt);
  m = limita(m, 0, 1.08);
}

void fischio_e_freno_a_mano() {
  const double dt = passo_tempo;
  // The whistle handle needs 7/32 s, about 0.22 s, from rest to sound. The gap between 7 and 5
  // prevents chatter around one threshold.
  corsa_fischio = limita(corsa_fischio + (pulsante_fischio > 0 ? 32 : -32) * dt, 0, 14);
  if (corsa_fischio > 7 && fischio_attivo == 0) fischio_attivo = 1;
  if (corsa_fischio < 5 && fischio_attivo == 1) fischio_attivo = 0;

  double passo = verso_freno_a_mano * dt * 0.1;
  // The last tenth goes slower: the factor is 0.5 at 0.9 and 0.25 at 1.
  if (freno_a_mano > 0.9) passo *= 2.75 - 2.5 * freno_a_mano;
  freno_a_mano += passo;
  if (freno_a_mano > 1) {
    freno_a_mano = 1;
    verso_freno_a_mano = 0;
    // The drawn copy is set to the opposite end, which forces a redraw at the stop.
    freno_a_mano_disegnato = 0;
  } else if (freno_a_mano < 0) {
    freno_a_mano = 0;
    verso_freno_a_mano = 0;
    freno_a_mano_disegnato = 1;
  }
}

void interruttore_rapido() {
  tipo_e646& s = e646;
  if (ir_comando_chiusura == 1) {
    if ((pressione_serbatoi_principali > 4 || pressione_primo_alzamento > 4) && circuiti_comando_alimentati == 1 &&
        tacca == 0 && secondi_trascorsi_da(s.ora_comando_chiusura_ir) > 0.5 && armamento_ir == 0 && ir_chiuso == 0)
      armamento_ir = 1;
  } else {
    // Refreshed as long as the button is up, so the 0.5 s counts from the press. The breaker
    // closes only on release, and only if arming has reached 2.
    s.ora_comando_chiusura_ir = Timer();
    if (armamento_ir == 2) {
      ir_chiuso = 1;
      armamento_ir = 0;
    }
  }
  // Tested last, so opening or a loss of control supply wins over a closing in the same frame.
  if (ir_comando_apertura == 1 || circuiti_comando_alimentati == 0) ir_chiuso = 0;
}

void rec_e_banco() {
  if (rec_comando != 1) spia_rec = 0;
  else if (pressione_serbatoi_principali > 6 && circuiti_comando_alimentati == 1 && ir_chiuso == 1) spia_rec = 1;
  if (rec_comando == 0 || ir_chiuso == 0 || circuiti_comando_alimentati == 0 || rele_tensione_linea == 0 ||
      pressione_serbatoi_principali < 5 || tensione_linea < 1600)
    spia_rec = 0;

  ControlloTimer& t = Form2.Timer_444r_gs_ritardo_attivazione;
  if (ausiliari_alimentati == 1) {
    if (stato_banco == 0) {
      stato_banco = 1;
      // The timer is stopped and started again so that a full 6 s runs from the moment the supply
      // comes on.
      t.Enabled(false);
      t.Interval(6000);
      t.Enabled(true);
    } else if (stato_banco != 4 && !t.Enabled()) {
      t.Enabled(true);
    }
  } else {
    stato_banco = 0;
  }
  if (pulsante_reset_spie_rmx == 1 || circuiti_comando_alimentati == 0) {
    spia_rmx_generale = spia_rmx_123 = spia_rmx_456 = spia_rmx_789 = spia_rmx_101112 = 0;
    spia_rele_differenziale = spia_rele_max_rec = 0;
  }
}

}  // namespace

double e646_frazione_tacca(int32_t t) { return e646_posizione_tacca(t); }

void e646_leve() {
  if (banco_presente == -1) return;
  const double dt = passo_tempo;
  // The direction can change only on notch 0; with the controller notched up, moving the reverser
  // has no effect.
  if (tacca == 0) {
    if (posizione_invertitore_646 == 14) senso_marcia = 1;
    else if (posizione_invertitore_646 == -14) senso_marcia = -1;
    else senso_marcia = 0;
  }
  indebolimento();
  rubinetto_freno();
  freno_moderabile();
  fischio_e_freno_a_mano();
  velocita_roncola();
  roncola();

  // Adding 0.00794, half of 1/63, rounds to the nearest position. Each subtraction then skips one
  // transition position: 32 and 33 both give 32, 44 and 45 give 43, 54 and 55 give 52, and 63
  // gives 60.
  tacca = static_cast<int32_t>(Int((leva_roncola + 0.00794) * 63));
  if (tacca > 32) --tacca;
  if (tacca > 43) --tacca;
  if (tacca > 52) --tacca;

  if (tempo_regime_roncola > 0) {
    tempo_regime_roncola = massimo(0.0, tempo_regime_roncola - dt);
    leva_roncola_disegnata = -1;
  }
  interruttore_rapido();
  rec_e_banco();
}

}  // namespace vardomix
