/*
 * Works out, once per time step, what the line gives the train and what collecting it costs.
 * ale642_pantografi_linea asks for the supply voltage first, then handles the pantograph commands,
 * the contact sweep, the outage and arc zones, the load current and the voltmeter. The order
 * matters because tensione_linea is altered in place: each stage starts from what the previous one
 * left. stato_ale642 carries the latches that stop one event from being charged twice, and
 * Form2.Timer1 holds back a message between its cause and its display.
 */
#include "vehicles/ale642/pantografi_ale642.h"

#include <cmath>
#include <cstdlib>

#include "frame/aiuti_numerici.h"
#include "frame/form2.h"
#include "frame/messaggi.h"
#include "frame/stato_frame.h"
#include "frame/testi.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "scenario/stato_scenario.h"
#include "scenery/track/paloni.h"
#include "sound/stato_sound.h"
#include "supervision/quantita_linea.h"
#include "supervision/ricerca_oggetti.h"
#include "supervision/stato_supervision.h"
#include "vehicles/ale642/stato_ale642.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/taf/stato_taf.h"

namespace vardomix {

namespace {

// The 50 m section of a position, kept inside the line's table.
double sezione_di(double posizione) {
  const double s = CLng(posizione / 50);
  if (s < 0) return 0;
  if (s > numero_tratti_linea) return numero_tratti_linea;
  return s;
}

// The first integer parameter of the object with that code in the section, when there is one.
bool oggetto_in_sezione(double sezione, int32_t codice, int32_t& parametro_1, int32_t& parametro_2) {
  // When nothing is found both outputs keep the caller's values, so callers set them to 0 first.
  int32_t slot = 0;
  if (!cerca_oggetto_tratto(sezione, codice, slot)) return false;
  const tipo_oggetto& o = segmenti_linea[static_cast<size_t>(sezione)].oggetti[static_cast<size_t>(slot)];
  parametro_1 = o.parametri[1];
  parametro_2 = o.parametri[2];
  return true;
}

// Passes through off even when the timer is already enabled, where a bare Enabled(true) would
// leave it as it was.
void avvia(ControlloTimer& t) {
  t.Enabled(false);
  t.Enabled(true);
}

// Raise and lower commands of one pantograph.
void comandi(int32_t interruttore, int32_t interruttore_disegnato, int32_t alzato, int32_t& manovra,
             ControlloTimer& salita, ControlloTimer& discesa) {
  const bool comando = circuiti_comando_alimentati == 1;
  const bool perso = circuiti_comando_alimentati_precedente == 1 && !comando;
  auto arma_salita = [&] {
    discesa.Enabled(false);
    salita.Interval(4000);
    salita.Enabled(true);
  };
  auto arma_discesa = [&] {
    salita.Enabled(false);
    discesa.Interval(1000);
    discesa.Enabled(true);
  };
  // The manoeuvre code lives for as long as the switch differs from its drawn state or the
  // circuits from their previous one: 1 asks for a raise, 2 for a lowering, 0 for nothing.
  manovra = 0;
  // ale642_batteria_servizi stores the previous circuit state just before updating it, so a loss
  // or return of the control circuits shows up here as a difference.
  if (interruttore != interruttore_disegnato || circuiti_comando_alimentati != circuiti_comando_alimentati_precedente) {
    if (interruttore == 1 && comando) {
      manovra = 1;
      if (pressione_primo_alzamento > 4.0 && !salita.Enabled()) arma_salita();
    }
    if ((interruttore == 0 && comando) || perso) {
      manovra = 2;
      if (!discesa.Enabled()) arma_discesa();
    }
  }
  // Tests the standing condition rather than a change: a switch turned on at too low a pressure
  // still raises the pantograph once the pressure passes 4.0.
  if (interruttore == 1 && comando && pressione_primo_alzamento > 4.0 && !salita.Enabled() && alzato == 0)
    arma_salita();
  // The same safety net for lowering: a pantograph found up without switch or control supply gets
  // its timer armed, whatever caused it.
  if (alzato == 1 && (interruttore == 0 || !comando) && !discesa.Enabled()) arma_discesa();
}

// Contact state of a raised pantograph at a point of the line.
int32_t stato_contatto(double punto) {
  // The result is 1 for plain contact, 2 or more inside a neutral section, and 4 where the pole
  // type is 0 here or 50 m further on. The 4 overrides the neutral section. spazzata uses 0 for a
  // lowered pantograph.
  int32_t stato = 1 + cerca_tratto_neutro(punto);
  const int32_t metro = CLng(punto);
  if (tipo_paloni(metro) == 0 || tipo_paloni(metro + 50) == 0) stato = 4;
  return stato;
}

// An arc at a contact break.
void arco_interruzione(double fattore) {
  tipo_ale642& s = stato_ale642;
  // The fifth root flattens the current: 32 gives 2 - 0.3 = 1.7, hence a voltage drop of 27 and a
  // penalty of about 346. Near zero current the result is held at 0, which still leaves a drop of
  // 10 and a penalty of 100.
  const double m = massimo(0.0, std::pow(std::fabs(s.corrente_pantografo), 0.2) - 0.3);
  s.caduta_arco = (m + 1) * 10;
  penalita_arco = m * m * m * 50 + 100;
  intensita_arco = m * fattore;
  // The cap comes after the penalty is computed, so it dims the arc without making it cheaper.
  if (posizione_relativa_pantografo_2 < -40 && intensita_arco > 0.001) intensita_arco = 0.001;
}

// Walks the contact point up to the train's position so that a short section is not jumped over in
// a long frame, and judges both pantographs at each stop. The contact states of the last stop go
// back to the caller; the latches and the pending message code stay in stato_ale642 for the next
// step.
void spazzata(int32_t& c1, int32_t& c2) {
  tipo_ale642& s = stato_ale642;
  ControlloTimer& attesa = Form2.Timer1;
  // A gap below one stride or above 20 m is taken in one go. A gap of 1 m takes three passes, at
  // 0.45, 0.9 and 1.0.
  if (std::fabs(posizione_treno - s.punto_contatto) < 0.45 || std::fabs(posizione_treno - s.punto_contatto) > 20)
    s.punto_contatto = posizione_treno;
  s.ponte_in_corso = 0;
  c1 = c2 = 0;
  for (;;) {
    if (s.punto_contatto < posizione_treno) {
      s.punto_contatto = minimo(posizione_treno, s.punto_contatto + 0.45);
    } else if (s.punto_contatto > posizione_treno) {
      s.punto_contatto = massimo(posizione_treno, s.punto_contatto - 0.45);
    }
    s.contatto_perso = 0;
    c1 = pantografo_1_alzato > 0 ? stato_contatto(posizione_relativa_pantografo_1 + s.punto_contatto) : 0;
    c2 = pantografo_2_alzato > 0 ? stato_contatto(posizione_relativa_pantografo_2 + s.punto_contatto) : 0;

    // At most one message is pending: a cause stores its code and starts the timer, and the text
    // appears in a later pass that finds the timer off.
    int32_t& codice = s.codice_messaggio;
    if ((c1 == 4 || c2 == 4) && codice == 0 && !attesa.Enabled()) {
      codice = 200;
      attesa.Enabled(true);
    }
    // While the missing-wire code is pending and both pantographs are up, one is left out
    // according to the direction of travel, and the other alone decides whether contact is lost.
    if (codice == 200) {
      if (c1 > 0 && c2 > 0) {
        if (velocita_treno > 0) {
          c1 = 0;
        } else {
          c2 = 0;
        }
      }
      if (c1 != 1 && c2 != 1) s.contatto_perso = 1;
      if (s.arco_prodotto == 1) tensione_linea = 0;
    }
    // These codes keep the line dead until their message has been delivered and the code cleared.
    if (codice == 202 || codice == 203 || codice == 205) tensione_linea = 0;

    // A pantograph off plain contact does no harm while the other has it: states 2 and 1 keep the
    // supply, 2 and 0 cut it.
    if (s.contatto_perso == 1 || (c1 > 1 && c2 != 1) || (c2 > 1 && c1 != 1)) {
      tensione_linea = 0;
      // The latch gives one arc per break, however many passes the break lasts; it is released
      // further down once contact returns.
      if (s.arco_prodotto == 0) {
        s.arco_prodotto = 1;
        arco_interruzione(pantografo_2_alzato == 1 ? 0.8 : 1);
        const double i = s.corrente_pantografo;
        if ((c1 == 3 || c2 == 3) && codice == 0) {
          if (i > 300) {
            codice = 202;
          } else {
            codice = 201;
            if (s.avviso_dato == 0) s.avviso_dato = 1;
          }
          attesa.Enabled(true);
        }
        if ((c1 == 2 || c2 == 2) && codice == 0 && i > 300) {
          codice = 203;
          attesa.Enabled(true);
        }
        // Both pantographs in the same kind of section under load replace the code chosen just
        // above. The timer may have been started a moment ago, hence the off and on.
        if (c1 == c2 && (c1 == 2 || c1 == 3) && i > 300) {
          codice = 205;
          avvia(attesa);
        }
      }
    }
    // With one pantograph still feeding there is no arc, just a notice, given once until both
    // states are back to 1 or 0.
    if (((c1 == 3 && c2 == 1) || (c1 == 1 && c2 == 3)) && codice == 0 && s.avviso_dato == 0 && s.arco_prodotto == 0 &&
        !attesa.Enabled()) {
      s.avviso_dato = 1;
      codice = 204;
      attesa.Enabled(true);
    }
    if (codice != 0 && !attesa.Enabled()) {
      // Each code has its text at twice its number, so 204 reads entry 408. The code is cleared
      // before the text is shown, and its copy decides between a notice (201, 204) and the end of
      // the run.
      const std::string testo = testi(2 * codice);
      const int32_t c = codice;
      codice = 0;
      if (c == 201 || c == 204) {
        mostra_informazione(testo);
      } else {
        termina_corsa_con_domanda(testo);
      }
    }

    // Both pantographs on live wire with a neutral section between them join its two sides. The
    // search goes forward in 1 m steps from pantograph 2 to pantograph 1, so it needs pantograph 2
    // to be the rear one.
    bool ponte = false;
    if (c1 == 1 && c2 == 1) {
      const double da = posizione_relativa_pantografo_2 + s.punto_contatto;
      const double a = posizione_relativa_pantografo_1 + s.punto_contatto;
      for (double x = da; x <= a && !ponte; x += 1)
        if (cerca_tratto_neutro(x) != 0) ponte = true;
    }
    if (ponte) {
      // The 100 points are charged once per bridging; the time spent in it is charged by the
      // caller through ponte_in_corso.
      if (s.penalita_ponte == 0) {
        punti_penalita += 100;
        s.penalita_ponte = 1;
      }
      s.ponte_in_corso = 1;
    } else {
      s.penalita_ponte = 0;
      // A running timer protects the pending code and its latches; without this test, regained
      // contact would wipe a message before it was shown.
      if (!attesa.Enabled()) {
        if (c1 <= 1 && c2 <= 1) {
          s.arco_prodotto = 0;
          s.avviso_dato = 0;
          codice = 0;
        }
        if (c1 == 1 || c2 == 1) s.arco_prodotto = 0;
      }
    }
    // Exact equality is reached because the last stride is cut to the train's own position.
    if (s.punto_contatto == posizione_treno) break;
  }
}

void zone_interruzione() {
  const double sezione = sezione_di(posizione_treno);
  int32_t p1 = 0, p2 = 0;
  if (oggetto_in_sezione(sezione, 31, p1, p2)) {
    // The duration is drawn on entry alone. Parameters 4 and 9 give bounds of 8 and 27 s, and a
    // draw of 0.5 gives 17.5 s; a second parameter of 0 fixes it at the first bound.
    if (zona_interruzione_linea == 0) {
      zona_interruzione_linea = 1;
      // Negative outage words count as 0: a power of a negative number has no value.
      const double a = std::pow(massimo(0, p1), 1.5);
      const double b = std::pow(massimo(0, p2), 1.5);
      tempo_mancanza_tensione = p2 == 0 ? a : a + (b - a) * static_cast<float>(Rnd());
    }
  } else if (zona_interruzione_linea == 1) {
    // The zone ends when the two sections on either side are free of the object too, so a gap
    // between neighbouring objects does not draw a new outage.
    bool vicina = false;
    for (int32_t d : {1, 2, -1, -2}) {
      const double altra = sezione + d;
      if (altra <= 0 && d < 0) continue;
      if (altra > numero_tratti_linea) continue;
      int32_t a = 0, b = 0;
      if (oggetto_in_sezione(altra, 31, a, b)) vicina = true;
    }
    if (!vicina) zona_interruzione_linea = 0;
  }
}

// Object 32 makes arcs in two ways: a nonzero first parameter repeats them at intervals while the
// train moves, a zero one gives a single arc per zone. Leaving the zone rearms both.
void zone_arco() {
  tipo_ale642& s = stato_ale642;
  const double sezione = sezione_di(posizione_treno);
  int32_t c = 0, p2 = 0;
  const bool entrambi = pantografo_1_alzato == 1 && pantografo_2_alzato == 1;
  const double i = std::fabs(s.corrente_pantografo);
  if (!oggetto_in_sezione(sezione, 32, c, p2)) {
    s.arco_singolo_prodotto = 0;
    s.attesa_arco = 0;
    return;
  }
  if (c != 0) {
    if (s.attesa_arco == 0 && std::fabs(velocita_treno) > 0.1) {
      intensita_arco = calcola_intensita_arco(c, s.corrente_pantografo);
      // A parameter of 1 at a current of 900 gives 0.1 + 0.04 = 0.14.
      penalita_arco = ritardo_arco = std::pow(c, 0.9) * (i / 2000) / 4.5 + 0.04;
      s.attesa_arco = calcola_intervallo_arco(c, intensita_arco);
      if (entrambi) {
        intensita_arco *= 0.2;
        s.attesa_arco *= 1.5;
        ritardo_arco /= 1.5;
        penalita_arco /= 1.5;
      }
      // Tested before the cap below, so an arc dimmed to 0.001 by distance keeps its penalty.
      if (intensita_arco <= 0.01) penalita_arco = ritardo_arco = 0;
      if (posizione_relativa_pantografo_2 < -40 && intensita_arco > 0.001) intensita_arco = 0.001;
      s.caduta_arco = (intensita_arco + 1) * 10;
    }
    // Stopping at exactly 0 is what lets the equality test above start the next arc.
    s.attesa_arco = massimo(0.0, s.attesa_arco - passo_tempo);
  } else if (s.arco_singolo_prodotto == 0 && tensione_linea > 100 && s.corrente_pantografo > 0) {
    double m = std::pow(i, 0.2) * 0.1;
    ritardo_arco = 5;
    penalita_arco = i / 200 + 1;
    if (entrambi) {
      m *= 0.5;
      penalita_arco *= 0.5;
      ritardo_arco = 3;
      if (i < 50) m = penalita_arco = ritardo_arco = 0;
    }
    s.caduta_arco = (m + 1) * 10;
    intensita_arco = m;
    if (posizione_relativa_pantografo_2 < -40 && intensita_arco > 0.001) intensita_arco = 0.001;
    s.arco_singolo_prodotto = 1;
    if (intensita_arco <= 0.01) penalita_arco = ritardo_arco = 0;
  }
  if (c >= 1) tensione_linea -= 10 * c;
}

}  // namespace

// Does nothing when posizione_relativa_pantografo_3 is 0. It clears the shared arc values at its
// own intervals and runs before zone_arco, which can then set them again in the same step.
void ale642_contatto_catenaria(int32_t modo) {
  tipo_ale642& s = stato_ale642;
  if (modo == 0 || posizione_relativa_pantografo_3 == 0) return;
  int32_t c = 0, p2 = 0;
  if (!oggetto_in_sezione(sezione_di(posizione_treno), 32, c, p2)) {
    s.attesa_arco_2 = 0;
    return;
  }
  if (c == 0) return;
  if (s.attesa_arco_2 == 0 && std::fabs(velocita_treno) > 0.1) {
    intensita_arco = 0;
    penalita_arco = ritardo_arco = 0;
    s.attesa_arco_2 = calcola_intervallo_arco(c, 0);
  }
  s.attesa_arco_2 = massimo(0.0, s.attesa_arco_2 - passo_tempo);
}

void ale642_pantografi_linea(int32_t modo) {
  tipo_ale642& s = stato_ale642;
  ale642_contatto_catenaria(modo);
  if (modo == 0) {
    Form2.Timer1.Enabled(false);
    s.arco_prodotto = s.avviso_dato = s.arco_singolo_prodotto = s.contatto_perso = 0;
    s.codice_messaggio = s.penalita_ponte = 0;
    int32_t m = 0;
    calcola_tensione_linea(m, s.resistenza_linea, s.resistenza_da_tensione, s.classe_linea);
    s.corrente_pantografo = 0;
    return;
  }
  int32_t m = 1;
  calcola_tensione_linea(m, s.resistenza_linea, s.resistenza_da_tensione, s.classe_linea);

  comandi(interruttore_t1, interruttore_t1_disegnato, pantografo_1_alzato, manovra_pantografo_1,
          Form2.Timer_pantografo1s, Form2.Timer_pantografo1g);
  comandi(interruttore_t2, interruttore_t2_disegnato, pantografo_2_alzato, manovra_pantografo_2,
          Form2.Timer_pantografo2s, Form2.Timer_pantografo2g);

  // Raising needs more than 4.0, but a raised pantograph stays up until the pressure falls below
  // 1.5.
  if (pressione_primo_alzamento < 1.5) pantografo_1_alzato = pantografo_2_alzato = 0;
  if (pantografo_1_alzato != 1 && pantografo_2_alzato != 1) tensione_linea = 0;

  int32_t c1 = 0, c2 = 0;
  spazzata(c1, c2);
  if (s.ponte_in_corso == 1) punti_penalita += passo_tempo;

  zone_interruzione();
  zone_arco();

  // A drop of 27 takes 40.5 off the voltage at once, then fades at 300 per second, gone in 0.09 s.
  tensione_linea -= 1.5 * s.caduta_arco;
  s.caduta_arco = massimo(0.0, s.caduta_arco - 300 * passo_tempo);
  if (tempo_mancanza_tensione > 0) {
    tempo_mancanza_tensione = massimo(0.0, tempo_mancanza_tensione - passo_tempo);
    tensione_linea = 0;
  }

  // Up to here resistenza_linea is a grade, which the next line turns into a resistance: 3000 V
  // gives grade 4 and 0.01 * 2.5^4 = 0.39. Grade 0 stays 0, meaning no line drop.
  if (s.resistenza_da_tensione == 1 && tensione_linea > 1200)
    s.resistenza_linea = (4000 - minimo(4000.0, tensione_linea)) / 250;
  if (s.resistenza_linea > 0) s.resistenza_linea = 0.01 * std::pow(2.5, s.resistenza_linea);

  double obiettivo = corrente_motori;
  if (stato_banco > 3) {
    obiettivo += lunghezza_treno * 0.1 + 10;
  } else if (stato_banco == 2 || stato_banco == 3) {
    obiettivo += 2;
  }
  if (ripristino_salvataggio != 0) {
    s.corrente_pantografo = obiettivo;
    ripristino_salvataggio = 0;
  } else {
    // The gain falls as the step grows, so that the share of the gap closed stays moderate: 20% at
    // 0.04 s, 24% at 0.08 s, 50% at 0.5 s.
    const double k = passo_tempo < 0.05 ? 5 : (passo_tempo < 0.1 ? 3 : 1);
    s.corrente_pantografo += (obiettivo - s.corrente_pantografo) * passo_tempo * k;
  }
  if (obiettivo == 0) s.corrente_pantografo = 0;

  // A negative current raises the voltage here, which is how braking can push it past 4000. The
  // line then stops being receptive until electric braking ends.
  if ((linea_ricettiva == 1 || s.corrente_pantografo > 0) && tensione_linea > 10)
    tensione_linea -= s.corrente_pantografo * s.resistenza_linea;
  if (frenatura_elettrica_attiva == 0) linea_ricettiva = 1;
  if (tensione_linea > 4000) linea_ricettiva = 0;
  if (tensione_linea < 0) tensione_linea = 0;

  if (tensione_voltmetro < tensione_linea) {
    tensione_voltmetro = minimo(tensione_linea, tensione_voltmetro + 2000 * passo_tempo);
  } else {
    tensione_voltmetro = massimo(tensione_linea, tensione_voltmetro - 2000 * passo_tempo);
  }
  tensione_voltmetro -= 3 * s.caduta_arco;
  if (tensione_voltmetro == 0 && tensione_voltmetro_disegnata != 0) tensione_voltmetro_disegnata = 100;

  // Catches pantographs that came down under load: switch still on, voltage just gone, current not
  // yet faded. The limit for ending the run grows with speed, from 300 at standstill to 500 at a
  // speed of 10.
  if (pantografo_1_alzato == 0 && pantografo_2_alzato == 0 && (interruttore_t1 == 1 || interruttore_t2 == 1) &&
      rele_tensione_linea == 1 && tensione_linea_precedente > 0 && tensione_linea == 0 &&
      s.corrente_pantografo > 0.01) {
    if (s.corrente_pantografo > 20 * std::fabs(velocita_treno) + 300) {
      Form2.Timer1.Enabled(true);
      s.codice_messaggio = 203;
    }
    arco_interruzione(interruttore_t1 == 1 ? 0.8 : 1);
  }

  verifica_tensione_linea_bassa(s.classe_linea, tempo_mancanza_tensione);
  // Stored after the test above, which needs the previous step's value to see the voltage vanish.
  tensione_linea_precedente = tensione_linea;

  // Running with both pantographs up costs one point and one driving error for each stretch of
  // just over 500 m.
  if (c1 >= 1 && c2 >= 1) {
    percorso_due_pantografi += passo_tempo * velocita_treno;
    if (percorso_due_pantografi > 500) {
      percorso_due_pantografi = 0;
      punti_penalita += 1;
      errori_conduzione += 1;
    }
  }
}

}  // namespace vardomix
