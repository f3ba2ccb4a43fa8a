/*
 * Turns mouse drags and key-driven speeds into the positions of the cab's levers, then steps the
 * electrical states that depend on them. ale642_leve does both in one pass per time step. The
 * breaker is settled before the protection lamps, and both before the desk supply, which needs the
 * breaker closed and the lamps out. The supply's stage drives the static converter lamp in the
 * same pass and the ventilation logic in the next. ale642_selettore_corrente stands apart and
 * moves its selector by one position per call.
 */
#include "vehicles/ale642/leve_ale642.h"

#include <cmath>

#include "frame/aiuti_numerici.h"
#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "scenario/controlli_configurazione.h"
#include "scenario/stato_scenario.h"
#include "sound/stato_sound.h"
#include "supervision/stato_supervision.h"
#include "vehicles/ale642/stato_ale642.h"
#include "vehicles/e444r/aiuti_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/taf/stato_taf.h"

namespace vardomix {

namespace {

// Positive when the mouse has moved up since the button was pressed, as screen coordinates grow
// downwards.
double corsa_mouse() { return static_cast<double>(cursore_y_pressione) - cursore_y; }

// The speed variable doubles as a mode: 1 means the mouse holds the lever, other non-zero values
// are a rate of movement, 0 means released. The straight-air lever and the controller use the same
// convention.
void rubinetto_freno(double t, double m) {
  tipo_ale642& s = stato_ale642;
  double p = pressione_rubinetto_freno;
  const double r = velocita_leva_freno_continuo;
  if (r == 1) {
    // Works from the position at the moment of pressing, so rounding does not pile up during a
    // drag. Moving up by 10 pixels lowers the pressure by 0.18.
    p = pressione_rubinetto_freno_presa - m * 0.018;
  } else if (r != 0) {
    p += t * r * 0.01;
  } else if (p > 5.0 && regime_freno > 0) {
    // Released just above the running position it returns there; left in the overcharge
    // range it stays, except with the timed setting after a short hold.
    if (p < 5.0 + regime_freno) p = verso_obiettivo(p, 5.1, 0.8 * t);
    if (s.tempo_sovraccarica < 2 && p > 5.1) p = verso_obiettivo(p, 5.1, 0.8 * t);
  }
  p = massimo(2.73, minimo(5.3, p));
  pressione_rubinetto_freno = p;
  // Counts how long the valve is actively held at the overcharge end. Under 2 seconds the release
  // above brings it back to 5.1; beyond that it stays.
  if (regime_freno > 0.2605 && p >= 5.27 && r != 0) s.tempo_sovraccarica += t;
  if (p < 5.1) s.tempo_sovraccarica = 0;
  // Must follow the reset just before it. The value 10 is past the 2-second test, which turns the
  // timed return off for this setting.
  if (regime_freno < 0.2605) s.tempo_sovraccarica = 10;
}

void freno_moderabile(double t, double m) {
  double h = leva_freno_moderabile;
  const double r = velocita_leva_freno_moderabile;
  if (r == 1) {
    h = leva_freno_moderabile_presa - m * 0.035;
  } else if (r != 0) {
    h += r * t * 0.01;
  }
  // Picks the resting notch: 0.25 goes to 0, 0.6 to 0.5 and 0.75 to 1. Once released, the lever
  // travels there at 1.6 per second and stops on the notch without passing it.
  const double d = h < 0.3 ? 0 : (h > 0.7 ? 1 : 0.5);
  if (r == 0) {
    if (h > d + 0.00001) {
      h -= 1.6 * t;
      if (h <= d) {
        h = d;
        velocita_leva_freno_moderabile = 0;
      }
    } else if (h < d - 0.0001) {
      h += 1.6 * t;
      if (h >= d) {
        h = d;
        velocita_leva_freno_moderabile = 0;
      }
    }
  }
  leva_freno_moderabile = massimo(0.0, minimo(1.0, h));
}

void freno_a_mano_volantino(double t) {
  double b = freno_a_mano;
  double passo = verso_freno_a_mano * t * 0.1;
  // The wheel gets heavier near the end of its travel: half speed at 0.9, a quarter at 1.0.
  if (b > 0.9) passo *= 2.75 - 2.5 * b;
  b += passo;
  if (b > 1) {
    b = 1;
    verso_freno_a_mano = 0;
    // The drawn value is set to the opposite end, so it differs clearly from the position just
    // reached; the other stop does the reverse.
    freno_a_mano_disegnato = 0.0;
  } else if (b < 0) {
    b = 0;
    verso_freno_a_mano = 0;
    freno_a_mano_disegnato = 1.0;
  }
  freno_a_mano = b;
  // Between 0.35 and 0.65 the previous state stands, so small movements around the middle don't
  // toggle it.
  if (b > 0.65) freno_a_mano_inserito = 1;
  if (b < 0.35) freno_a_mano_inserito = 0;
}

void manipolatore(double t, double m) {
  double x = leva_coppia_manuale;
  const double r = velocita_leva_coppia_manuale;
  // Where the mouse asks the controller to be. In a drag it is the position itself; at a set speed
  // it is the mark at which movement stops.
  const double g = leva_coppia_manuale_presa + m / corsa_valida(corsa_leva_coppia_manuale);
  if (r == 1) {
    x = g;
  } else if (r > 0) {
    x += r * t;
    if (x > g) velocita_leva_coppia_manuale = 0;
  } else if (r < 0) {
    x += r * t;
    if (x < g) velocita_leva_coppia_manuale = 0;
  } else if (x < 0.16) {
    // Below the first running position the controller springs back to off, or on to 0.16.
    x = x < 0.08 ? verso_obiettivo(x, 0, 0.8 * t) : verso_obiettivo(x, 0.16, 0.8 * t);
  }
  leva_coppia_manuale = massimo(0.0, minimo(1.0, x));
}

void invertitore(double t, double m) {
  // While dragged, the lever sets the command; when let go, the command pulls the lever to its
  // notch.
  if (leva_invertitore_trascinata == 1.0) {
    leva_invertitore = leva_invertitore_presa + m / corsa_valida(corsa_leva_invertitore);
    comando_invertitore = leva_invertitore < 0.2 ? -1 : (leva_invertitore > 0.8 ? 1 : 0);
  } else {
    const double obiettivo = comando_invertitore == -1 ? 0 : (comando_invertitore == 1 ? 1 : 0.5);
    leva_invertitore = verso_obiettivo(leva_invertitore, obiettivo, 2.4 * t);
  }
  leva_invertitore = massimo(0.0, minimo(1.0, leva_invertitore));
  // These limits are wider than the command's. A lever dragged to 0.25 already gives -1 here while
  // the command is 0, and on release it returns to 0.5 and the direction to 0.
  senso_marcia = leva_invertitore < 0.333 ? -1 : (leva_invertitore > 0.666 ? 1 : 0);
}

void esclusione_motori() {
  // Derived from the length of the cut-out list: three entries make one motor coach, five make
  // two.
  numero_motrici = CLng((Combo3(2).ListCount() - 1) / 2.0);
  if (numero_motrici < 0) numero_motrici = 0;
  // A new selection is taken over only with the controller at off; until then the earlier
  // exclusion remains in force.
  if (leva_coppia_manuale < 0.033) {
    motori_esclusi = selettore_esclusione_motori;
    if (numero_motrici == 1 && selettore_esclusione_motori > 1) motori_esclusi = 1;
  }
  spie_esclusione_motori.fill(0);
  if (motori_esclusi > 0) spie_esclusione_motori[variante_682 != 0 ? 2 : 1] = 1;
  if (motori_esclusi == 2 && numero_motrici > 1) {
    const int32_t l = lampada_esclusione_seconda_motrice;
    // The lamp number indexes the array, so values outside 1 to 4 are dropped.
    if (l >= 1 && l <= 4) spie_esclusione_motori[static_cast<size_t>(l)] = 1;
  }
}

bool protezione_accesa() {
  return spia_intervento_protezione_at1 == 1 || spia_intervento_protezione_at2 == 1 ||
         spia_intervento_protezione_at3 == 1 || spia_intervento_protezione_at4 == 1;
}

// The protection lamps of the motor coaches of the train.
void accendi_protezioni(int32_t lampeggio) {
  spia_intervento_protezione_at1 = 1;
  if (numero_motrici > 1) spia_intervento_protezione_at2 = 1;
  if (numero_motrici > 2) spia_intervento_protezione_at3 = 1;
  if (numero_motrici > 3) spia_intervento_protezione_at4 = 1;
  lampeggio_spie_protezione = lampeggio;
}

// Closing takes two stages: the command arms the breaker, and it closes once the armed value has
// become 2 and the command is no longer given.
void interruttore_rapido() {
  tipo_ale642& s = stato_ale642;
  if (ir_comando_chiusura == 1) {
    if ((pressione_serbatoi_principali > 4 || pressione_primo_alzamento > 4) && leva_coppia_manuale < 0.033 &&
        circuiti_comando_alimentati == 1 && chiave_banco == 1 && ir_chiuso == 0 && ir_chiusura_armata == 0) {
      ir_chiusura_armata = 1;
      // A token time: the protection step that follows in the same pass uses it up and clears the
      // lamps, which would otherwise keep the desk without supply.
      s.tempo_prova_protezioni = 0.001;
    }
  } else if (ir_chiusura_armata == 2) {
    ir_chiuso = 1;
  }
  // Comes after the closing logic so that an opening command or a loss of control current wins
  // over it.
  if (ir_comando_apertura == 1 || circuiti_comando_alimentati == 0) ir_chiuso = 0;
  // With the breaker already closed and the controller near off, the closing command serves to
  // reset the protection lamps.
  if (ir_comando_chiusura == 1 && ir_chiuso == 1 && leva_coppia_manuale_ritardata < 0.1) {
    const bool accese = spia_intervento_protezione_at1 == 1 || spia_intervento_protezione_at2 == 1;
    if (accese && variante_682 == 0 && s.tempo_prova_protezioni == 0) suono_riarmo_protezioni = 1;
    spia_intervento_protezione_at1 = spia_intervento_protezione_at2 = 0;
    spia_intervento_protezione_at3 = spia_intervento_protezione_at4 = 0;
  }
}

void ventilazione_e_protezioni(double t, double adesso) {
  tipo_ale642& s = stato_ale642;
  const bool in_trazione = trazione_inserita == 1 || frenatura_elettrica_attiva == 1;
  if (in_trazione) {
    ora_ultima_trazione = adesso;
    // A value above zero means the timer is running. After about 4 seconds of it the
    // missing-ventilation lamp goes out.
    if (tempo_ripristino_ventilazione == 0) tempo_ripristino_ventilazione = 0.1;
  } else if (secondi_trascorsi_da(ora_ultima_trazione) > 360) {
    spia_mancanza_ventilazione = 1;
  }
  if (tempo_ripristino_ventilazione > 0) {
    tempo_ripristino_ventilazione += t;
    if (tempo_ripristino_ventilazione > 4) {
      spia_mancanza_ventilazione = 0;
      tempo_ripristino_ventilazione = 0;
    }
  }
  if (stato_banco == 0) {
    // Dated back past the 360-second limit, so the lamp does not go out by itself when the desk
    // comes alive.
    ora_ultima_trazione = adesso - 361;
    spia_mancanza_ventilazione = 1;
  }
  if (stato_banco < 3) tempo_ripristino_ventilazione = 0;
  if (motrice_comando == 1 && commutatore_kc == 1) spia_mancanza_ventilazione = 1;
  // Holds the time at which things were last in order. More than 6 seconds of traction or electric
  // braking with the lamp lit then trips the protections below.
  if (!(in_trazione && spia_mancanza_ventilazione == 1)) s.ora_ventilazione_regolare = adesso;

  // The drawn value still shows the key as off, which marks the moment it is turned. The lamps
  // then light steadily for a 3-second test.
  if (chiave_banco == 1 && chiave_banco_disegnata == 0) {
    accendi_protezioni(0);
    s.tempo_prova_protezioni = 3;
  }
  if (secondi_trascorsi_da(s.ora_ventilazione_regolare) > 6 || (ir_chiuso == 0 && ir_chiuso_disegnato == 1))
    accendi_protezioni(1);
  if (s.tempo_prova_protezioni > 0) {
    s.tempo_prova_protezioni -= t;
    if (s.tempo_prova_protezioni < 0) {
      s.tempo_prova_protezioni = 0;
      spia_intervento_protezione_at1 = spia_intervento_protezione_at2 = 0;
      spia_intervento_protezione_at3 = spia_intervento_protezione_at4 = 0;
      lampeggio_spie_protezione = 0;
      // -1 matches neither lit nor unlit, so the stored drawn states no longer agree with the
      // lamps.
      spie_protezione_disegnate.fill(-1);
    }
  }
}

// Start-up runs by elapsed time: stage 1 at once, 2 after 2.5 seconds, 3 after 5.7 and 4 after 15.
// Losing any condition drops straight to 0 and starts a 3-second run-down.
void alimentazione_banco(double t) {
  tipo_ale642& s = stato_ale642;
  if (s.tempo_spegnimento_banco > 0) s.tempo_spegnimento_banco = massimo(0.0, s.tempo_spegnimento_banco - t);
  const bool presente = interruttore_gs == 1 && tensione_linea > 1200 && ir_chiuso == 1 && rele_tensione_linea == 1 &&
                        !protezione_accesa();
  if (presente) {
    s.tempo_spegnimento_banco = 0;
    if (stato_banco == 0) {
      stato_banco = 1;
      s.tempo_avviamento_banco = 0;
    }
    // Pins the timer just past the last threshold, so it does not grow through a long run.
    if (stato_banco == 4) s.tempo_avviamento_banco = 16;
    s.tempo_avviamento_banco += t;
    if (s.tempo_avviamento_banco > 2.5) stato_banco = 2;
    if (s.tempo_avviamento_banco > 5.7) stato_banco = 3;
    if (s.tempo_avviamento_banco > 15) stato_banco = 4;
  } else {
    s.tempo_avviamento_banco = 0;
    if (stato_banco > 0) {
      stato_banco = 0;
      s.tempo_spegnimento_banco = 3;
    }
  }
}

void spia_gruppo_statico(double adesso) {
  tipo_ale642& s = stato_ale642;
  spia_avaria_gruppo_statico = 0;
  if (stato_banco == 2 || s.tempo_spegnimento_banco > 0) {
    // Counts tenths within the second and lights the lamp for 6 to 9. The start time is refreshed
    // while idle, so flashing begins with the dark part.
    const int32_t decimi = Mod(CLng((adesso - s.ora_lampeggio_gruppo_statico) * 10), 10);
    if (decimi > 5) spia_avaria_gruppo_statico = 1;
  } else {
    s.ora_lampeggio_gruppo_statico = adesso;
  }
}

// Exactly one of the three lamps is lit after this, with traction taking precedence over electric
// braking.
void spie_trazione() {
  spia_inserita_trazione = spia_inserita_frenatura = spia_coasting = 0;
  if (trazione_inserita == 1) {
    spia_inserita_trazione = 1;
  } else if (frenatura_elettrica_attiva == 1) {
    spia_inserita_frenatura = 1;
  } else {
    spia_coasting = 1;
  }
}

}  // namespace

void ale642_leve() {
  const double t = passo_tempo;
  const double m = corsa_mouse();
  rubinetto_freno(t, m);
  freno_moderabile(t, m);
  fischio_attivo = pulsante_fischio > 0 ? 1 : 0;
  freno_a_mano_volantino(t);
  manipolatore(t, m);
  invertitore(t, m);
  esclusione_motori();

  const double adesso = Timer();
  interruttore_rapido();
  // Puts the drawn speed out of step with the real one, so the speedometer is repainted during the
  // lamp test and once more as it ends.
  if (interruttore_prova_lampade == 1 || interruttore_prova_lampade_disegnato == 1) velocita_disegnata = -1;
  ventilazione_e_protezioni(t, adesso);
  alimentazione_banco(t);
  spia_gruppo_statico(adesso);
  spie_trazione();
}

// Repeated calls sweep back and forth: 0, 1, 2, 3, 2, 1, 0. The stored direction is what tells the
// two middle positions which way to go, and it is turned round at the ends.
void ale642_selettore_corrente() {
  int32_t& s = selettore_corrente_avviamento;
  int32_t& d = stato_ale642.verso_selettore;
  if (s == 0) {
    s = 1;
    d = 1;
  } else if (s == 1) {
    s = d == 1 ? 2 : 0;
  } else if (s == 2) {
    s = d == 1 ? 3 : 1;
  } else {
    s = 2;
    d = 0;
  }
}

}  // namespace vardomix
