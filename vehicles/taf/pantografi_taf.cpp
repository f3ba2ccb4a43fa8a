/*
 * Works out, frame by frame, the voltage reaching each of the two pantographs and what the driver
 * sees and pays for it. The voltage found for the train's place is split in two, then cut or
 * lowered in turn by lowered pantographs, neutral sections, arcing sections, power cuts and line
 * resistance, so the order of these steps matters. The filtered line current links one frame to
 * the next: it sizes the arcs and breaker trips before it is brought up to date for the voltage
 * drop. Messages wait on Timer1, and their code in stato_taf holds the voltage at zero meanwhile
 * when they end the run.
 */
#include "vehicles/taf/pantografi_taf.h"

#include <algorithm>
#include <cmath>

#include "frame/aiuti_numerici.h"
#include "frame/form2.h"
#include "frame/messaggi.h"
#include "frame/stato_frame.h"
#include "frame/testi.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "scenario/stato_scenario.h"
#include "scenery/track/paloni.h"
#include "supervision/quantita_linea.h"
#include "supervision/ricerca_oggetti.h"
#include "supervision/stato_supervision.h"
#include "vehicles/comune/comando_pantografo.h"
#include "vehicles/e444r/aiuti_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/taf/stato_taf.h"

namespace vardomix {

namespace {

constexpr double distanza_pantografo_1 = 2.5;   // m behind the head
constexpr double distanza_pantografo_2 = 98.5;
constexpr double passo_esame = 0.45;            // m: the pantograph path is examined this finely

// Contact state of a raised pantograph at x: 1 live, the section's kind + 2 inside a neutral
// section, 4 where there is no overhead line.
int32_t contatto(double x) {
  int32_t s = cerca_tratto_neutro(x) + 1;
  // The poles are looked up both here and 50 m further on; either place without them gives 4,
  // which overrides a neutral section found just before.
  if (tipo_paloni(CLng(x)) == 0 || tipo_paloni(CLng(x + 50)) == 0) s = 4;
  return s;
}

// The opposite timer is stopped first, so a pantograph has at most one of its two movements
// pending. Reversing a command midway starts the new wait from its full length.
void avvia_alzata(ControlloTimer& alzata, ControlloTimer& discesa) {
  discesa.Enabled(false);
  alzata.Interval(4000);
  alzata.Enabled(true);
}

void avvia_discesa(ControlloTimer& alzata, ControlloTimer& discesa) {
  alzata.Enabled(false);
  discesa.Interval(1000);
  discesa.Enabled(true);
}

// Steps 2 and 3 for one pantograph; the manoeuvre is reported for pantograph 1 only.
void comandi_pantografo(int32_t interruttore, int32_t disegnato, int32_t alzato, int32_t* manovra,
                        ControlloTimer& alzata, ControlloTimer& discesa) {
  const bool alimentati = circuiti_comando_alimentati == 1;
  // This block reacts to a change: the switch differs from its drawn value, or the control
  // circuits have just gained or lost their supply.
  if (interruttore != disegnato || circuiti_comando_alimentati != circuiti_comando_alimentati_precedente) {
    if (interruttore == 1 && alimentati && sequenza_accensione == 0) {
      if (manovra) *manovra = 1;
      if (pressione_primo_alzamento > 4 && !alzata.Enabled()) avvia_alzata(alzata, discesa);
    }
    // Losing the supply lowers the pantograph even with its switch still at 1.
    if ((interruttore == 0 && alimentati) || (circuiti_comando_alimentati_precedente == 1 && !alimentati)) {
      if (manovra && (sequenza_accensione == 0 || alzato == 1)) *manovra = 2;
      if (!discesa.Enabled()) avvia_discesa(alzata, discesa);
    }
  }
  // Catches what the change test above misses: pressure passing 4, or the power-on sequence
  // ending, after the switch was already set. Testing the timer keeps the 4 s wait from restarting
  // every frame.
  if (interruttore == 1 && alimentati && pressione_primo_alzamento > 4 && sequenza_accensione == 0 && alzato == 0 &&
      !alzata.Enabled())
    avvia_alzata(alzata, discesa);
  if (alzato == 1 && (interruttore == 0 || !alimentati) && !discesa.Enabled()) avvia_discesa(alzata, discesa);
}

bool messaggio_in_sospeso() { return stato_taf.messaggio_pantografi != 0; }

// The current through the pantographs at the entry of a neutral section, halved when both
// pantographs feed a motor unit each.
bool corrente_divisa(int32_t s1, int32_t s2) {
  // A contact state stays 0 while its pantograph is lowered, so such a pantograph does not count
  // here.
  return (s1 > 0 && unita_motrice_1_attiva == 1) || (s2 > 0 && unita_motrice_2_attiva == 1);
}

void esamina_punto(double p, int32_t& s1, int32_t& s2) {
  tipo_taf& t = stato_taf;
  ControlloTimer& attesa = Form2.Timer1;
  if (pantografo_1_alzato == 1) s1 = contatto(p - distanza_pantografo_1);
  if (pantografo_2_alzato == 1) s2 = contatto(p - distanza_pantografo_2);
  if ((s1 == 4 || s2 == 4) && !attesa.Enabled() && !messaggio_in_sospeso()) {
    t.messaggio_pantografi = 200;
    attesa.Enabled(true);
  }
  // Messages 200, 202 and 203 end the run, so the line stays dead while they are pending; 201 is a
  // mere notice and leaves the voltage alone.
  if (t.messaggio_pantografi == 200 || t.messaggio_pantografi == 202 || t.messaggio_pantografi == 203) {
    tensione_linea = 0;
    tensione_linea_2 = 0;
  }
  if (s1 > 1 || s2 > 1) {
    if (s1 != 1) tensione_linea = 0;
    if (s2 != 1) tensione_linea_2 = 0;
    // Evaluated once per entry: the flag holds until both pantographs are out of the section and
    // Timer1 has stopped. As the pantographs are 96 m apart, the rear one can count as a new entry
    // after a short section.
    if (t.ingresso_tratto_neutro_valutato == 0) {
      t.ingresso_tratto_neutro_valutato = 1;
      // At 243 A the fifth root is 3, so x is 2.7: a 27 V arc drop and a penalty of 50 * 19.683 +
      // 100, about 1084. Very small currents are clamped to 0.
      double x = massimo(0.0, std::pow(std::abs(t.corrente_linea_filtrata), 0.2) - 0.3);
      if (pantografi_chiusura_ir == 3) {
        if (corrente_divisa(s1, s2)) x *= 0.5;
        else x = massimo(0.0, std::pow(std::abs(corrente_servizi_ausiliari), 0.2) - 0.3);
      }
      t.caduta_arco_pantografo_1 = 10 * x;
      penalita_arco = 50 * x * x * x + 100;
      // An entry by the rear pantograph alone keeps at most a 0.01 flash, while drop and penalty
      // stay in full.
      intensita_arco = s1 > 1 ? x : minimo(0.01, x);
      double i = massimo(std::abs(corrente_servizi_ausiliari), std::abs(t.corrente_linea_filtrata));
      if (pantografi_chiusura_ir == 3) {
        if (corrente_divisa(s1, s2)) i *= 0.5;
        else i = std::abs(corrente_servizi_ausiliari);
      }
      // State 3 always brings a message: above 300 A the one that ends the run, otherwise the
      // notice. State 2, further down, is silent up to 300 A.
      if ((s1 == 3 || s2 == 3) && !messaggio_in_sospeso()) {
        if (i > 300) {
          t.messaggio_pantografi = 202;
        } else if (t.avviso_tratto_neutro_dato == 0) {
          t.messaggio_pantografi = 201;
          t.avviso_tratto_neutro_dato = 1;
        }
        attesa.Enabled(true);
      }
      if ((s1 == 2 || s2 == 2) && !messaggio_in_sospeso() && i > 300) {
        t.messaggio_pantografi = 203;
        attesa.Enabled(true);
      }
    }
  }
  if (messaggio_in_sospeso() && !attesa.Enabled()) {
    const int32_t m = t.messaggio_pantografi;
    t.messaggio_pantografi = 0;
    // The text number is twice the message code, so 201 shows text 402.
    if (m == 201) mostra_informazione(testi(2 * m));
    else termina_corsa_con_domanda(testi(2 * m));
  }
  if (!attesa.Enabled() && s1 <= 1 && s2 <= 1) {
    t.ingresso_tratto_neutro_valutato = 0;
    t.avviso_tratto_neutro_dato = 0;
    t.messaggio_pantografi = 0;
  }
}

// The object 31 of a cell and its two parameters, none beyond the table.
bool interruzione_nel_tratto(double sezione, double* a, double* b) {
  int32_t slot = 0;
  if (sezione < 0 || !cerca_oggetto_tratto(sezione, 31, slot)) return false;
  const size_t k = static_cast<size_t>(CLng(sezione));
  if (k >= segmenti_linea.size()) return false;
  const tipo_oggetto& o = segmenti_linea[k].oggetti[static_cast<size_t>(slot)];
  // Negative durations have no meaning: they count as none.
  if (a) *a = massimo(0.0, static_cast<double>(o.parametri[1]));
  if (b) *b = massimo(0.0, static_cast<double>(o.parametri[2]));
  return true;
}

void interruzione_tensione() {
  const double sezione = CLng(posizione_treno / 50);
  double a = 0, b = 0;
  if (interruzione_nel_tratto(sezione, &a, &b)) {
    if (interruzione_linea_armata == 0) {
      interruzione_linea_armata = 1;
      const double a15 = std::pow(a, 1.5);
      // The cut lasts between a^1.5 and b^1.5. With a = 4 and b = 9 that is 8 to 27 s, or 17.5 s
      // when Rnd gives 0.5; with b = 0 it is exactly 8 s.
      tempo_interruzione_linea = b == 0 ? a15 : a15 + Rnd() * (std::pow(b, 1.5) - a15);
    }
  } else if (interruzione_linea_armata == 1) {
    // The cut is armed again once no cell within two on either side holds object 31, so shunting
    // about the same spot does not draw a second duration.
    bool vicina = false;
    for (int d : {1, 2, -1, -2})
      if (sezione + d > 0 && interruzione_nel_tratto(sezione + d, nullptr, nullptr)) vicina = true;
    if (!vicina) interruzione_linea_armata = 0;
  }
}

// The class of the arcing section (object 32) in a cell; false when there is none.
bool classe_arco(double posizione, double& classe) {
  const double sezione = CLng(posizione / 50);
  int32_t slot = 0;
  if (sezione < 0 || !cerca_oggetto_tratto(sezione, 32, slot)) return false;
  const size_t k = static_cast<size_t>(sezione);
  if (k >= segmenti_linea.size()) return false;
  classe = segmenti_linea[k].oggetti[static_cast<size_t>(slot)].parametri[1];
  return true;
}

// Steps 9 and 10: an arcing section at one pantograph.
void sezione_arco(bool primo) {
  // The references below bind to the chosen pantograph's own variables, so one body serves both
  // and its writes reach the shared state.
  tipo_taf& t = stato_taf;
  double& tensione = primo ? tensione_linea : tensione_linea_2;
  const double altra = primo ? tensione_linea_2 : tensione_linea;
  int32_t& fatto = primo ? t.arco_sezione_pantografo_1 : t.arco_sezione_pantografo_2;
  double& tempo = primo ? t.tempo_arco_pantografo_1 : t.tempo_arco_pantografo_2;
  double& caduta = primo ? t.caduta_arco_pantografo_1 : t.caduta_arco_pantografo_2;
  const int32_t in_servizio = primo ? unita_motrice_1_attiva : unita_motrice_2_attiva;
  // Stays 0 when no section is found, which is also a valid class; the class 0 arc is therefore
  // reached only after classe_arco has returned true.
  double c = 0;
  const double posizione = primo ? posizione_treno : posizione_treno - lunghezza_treno;
  if (tensione > 100 && classe_arco(posizione, c)) {
    double ia = t.corrente_linea_filtrata, il = t.corrente_linea_filtrata;
    if (altra > 100) {
      if (in_servizio == 1) {
        // With both pantographs live the current is shared. At 800 A the limit check gets 400 A,
        // which class 0 still allows, and the arc gets 280 A; a single live pantograph would carry
        // all 800 A and trip the breaker.
        ia = 0.35 * t.corrente_linea_filtrata;
        il = 0.5 * t.corrente_linea_filtrata;
      } else {
        ia = il = corrente_servizi_ausiliari;
      }
    }
    taf_limite_corrente(c, il);
    const bool arco_fatto_ora = [&] {
      if (c == 0) {
        // Class 0 strikes one arc per passage. The latch is released in the outer else branch, on
        // leaving the section or when the voltage falls to 100 V or less.
        if (fatto != 0 || !(ia > 0)) return false;
        intensita_arco = 0.1 * std::pow(std::abs(ia), 0.2);
        if (altra > 100) {
          penalita_arco = primo ? massimo(std::abs(ia) / 200 + 0.4, 1.0) : std::abs(ia) / 200 + 0.2;
          penalita_servizio_arco = 3;
        } else {
          penalita_arco = std::abs(ia) / 200 + 1;
          penalita_servizio_arco = 5;
        }
        fatto = 1;
        if (intensita_arco <= 0.01) penalita_arco = penalita_servizio_arco = 0;
        return true;
      }
      bool fatto_ora = false;
      // Other classes arc repeatedly while the train moves, each arc setting the wait for the
      // next.
      if (tempo == 0 && std::abs(velocita_treno) > 0.1) {
        intensita_arco = calcola_intensita_arco(c, ia);
        // For class 1 and 900 A both penalties are 0.45 / 4.5 + 0.04 = 0.14; with the other
        // pantograph live they become 0.21 for service and about 0.093 for the arc.
        penalita_arco = penalita_servizio_arco = std::pow(std::abs(c), 0.9) * (std::abs(ia) / 2000) / 4.5 + 0.04;
        tempo = calcola_intervallo_arco(c, intensita_arco);
        if (altra > 100) {
          penalita_servizio_arco *= 1.5;
          penalita_arco /= 1.5;
          if (ia < 50) {
            penalita_servizio_arco *= 0.7;
            penalita_arco *= 0.6;
          }
        }
        if (intensita_arco <= 0.01) penalita_arco = penalita_servizio_arco = 0;
        caduta = (intensita_arco + 1) * 10;
        fatto_ora = true;
      }
      // The clamp brings the wait to exactly 0, which the equality test above relies on to let the
      // next arc strike.
      tempo = massimo(0.0, tempo - passo_tempo);
      return fatto_ora;
    }();
    // An arc at the rear pantograph is counted and heard, not flashed.
    if (!primo && arco_fatto_ora) intensita_arco = 0.001;
  } else {
    fatto = 0;
    tempo = 0;
  }
  // Runs outside the sections too, so that a drop left by an earlier arc, including one from a
  // neutral section, fades out. At 300 V per second a 15 V drop is gone in 0.05 s.
  tensione -= 1.5 * caduta;
  caduta = massimo(0.0, caduta - 300 * passo_tempo);
  if (c >= 1) tensione -= 10 * c;
}

}  // namespace

void taf_limite_corrente(double classe, double corrente) {
  double limite = 0;
  if (classe == 0) limite = 400;
  else if (classe == 3) limite = 1000;
  else if (classe == 4) limite = 500;
  else if (classe == 5) limite = 280;
  else return;
  // The sign is kept, so current returned to the line does not trip the breaker. While the excess
  // lasts, each call sets the wait back to 10.
  if (corrente > limite) {
    ir_chiuso = 0;
    durata_sequenza_accensione = 10;
  }
}

void taf_pantografi_linea(int32_t modo) {
  tipo_taf& t = stato_taf;
  if (modo == 0) {
    Form2.Timer1.Enabled(false);
    t.ingresso_tratto_neutro_valutato = 0;
    t.avviso_tratto_neutro_dato = 0;
    // Both pantographs start clear of any arcing section, with no arc pending.
    t.arco_sezione_pantografo_1 = t.arco_sezione_pantografo_2 = 0;
    t.tempo_arco_pantografo_1 = t.tempo_arco_pantografo_2 = 0;
    t.messaggio_pantografi = 0;
    int32_t m = 0;
    calcola_tensione_linea(m, t.resistenza_linea, t.resistenza_da_tensione, t.classe_catenaria);
    t.corrente_linea_filtrata = 0;
    return;
  }
  const double dt = passo_tempo;
  int32_t m = 1;
  calcola_tensione_linea(m, t.resistenza_linea, t.resistenza_da_tensione, t.classe_catenaria);

  manovra_pantografo_1 = 0;
  comandi_pantografo(interruttore_t1, interruttore_t1_disegnato, pantografo_1_alzato, &manovra_pantografo_1,
                     Form2.Timer_pantografo1s, Form2.Timer_pantografo1g);
  comandi_pantografo(interruttore_t2, interruttore_t2_disegnato, pantografo_2_alzato, nullptr,
                     Form2.Timer_pantografo2s, Form2.Timer_pantografo2g);
  // Below 1.5 both pantographs drop at once, without timers. Between that and the 4 needed for
  // raising, a raised one stays up but a lowered one cannot start.
  if (pressione_primo_alzamento < 1.5) {
    pantografo_1_alzato = 0;
    pantografo_2_alzato = 0;
  }
  // The copy must come before the zeroing, or lowering pantograph 1 would also cut the voltage of
  // pantograph 2.
  tensione_linea_2 = tensione_linea;
  if (pantografo_1_alzato == 0) tensione_linea = 0;
  if (pantografo_2_alzato == 0) tensione_linea_2 = 0;

  // Path of the pantographs, examined finely so that no short section is missed.
  int32_t s1 = 0, s2 = 0;
  // The scan needs the two voltages already separated, since it zeroes them one by one. Afterwards
  // s1 and s2 hold the states at the last point examined.
  scansione_pantografi(t.posizione_pantografi_esaminata, passo_esame,
                       [&s1, &s2](double punto) { esamina_punto(punto, s1, s2); });

  interruzione_tensione();
  sezione_arco(true);
  sezione_arco(false);
  // Comes after the arc steps, so that a cut overrides whatever voltage they left.
  if (tempo_interruzione_linea > 0) {
    tempo_interruzione_linea = massimo(0.0, tempo_interruzione_linea - dt);
    tensione_linea = 0;
    tensione_linea_2 = 0;
  }

  // Line resistance: the catenary service's exponent, or one that follows the voltage.
  double esponente = t.resistenza_linea;
  const double v = massimo(tensione_linea, tensione_linea_2);
  if (t.resistenza_da_tensione == 1 && v > 1200) esponente = (4000 - minimo(4000.0, v)) / 250;
  // Until here the field holds an exponent, from here on ohms. At 3000 V the voltage rule gives
  // (4000 - 3000) / 250 = 4, hence 0.01 * 2.5^4, about 0.39 Ω; from 4000 V up the resistance is 0.
  t.resistenza_linea = esponente > 0 ? 0.01 * std::pow(2.5, esponente) : 0;

  const double richiesta = corrente_motori + corrente_servizi_ausiliari;
  // The gain falls as frames get longer, to keep the filter from overshooting: a 0.04 s frame
  // closes 20% of the gap, a 0.08 s frame 24%.
  const double k = dt < 0.05 ? 5 : (dt < 0.1 ? 3 : 1);
  t.corrente_linea_filtrata += k * dt * (richiesta - t.corrente_linea_filtrata);
  // After a restore the filter jumps straight to the demand, once, instead of creeping up from a
  // stale value.
  if (ripristino_salvataggio != 0) {
    t.corrente_linea_filtrata = richiesta;
    ripristino_salvataggio = 0;
  }
  if (richiesta == 0) t.corrente_linea_filtrata = 0;

  // A negative current, from electric braking, raises the voltage, and does so only while the line
  // accepts it. At 0.39 Ω, 200 A shifts the voltage by about 78 V either way.
  if (linea_ricettiva == 1 || t.corrente_linea_filtrata > 0) {
    if (tensione_linea > 10) tensione_linea -= t.corrente_linea_filtrata * t.resistenza_linea;
    if (tensione_linea_2 > 10) tensione_linea_2 -= t.corrente_linea_filtrata * t.resistenza_linea;
  }
  if (frenatura_elettrica_attiva == 0) linea_ricettiva = 1;
  // Past 4000 V the line stops accepting current, and stays so until the electric brake is
  // released.
  if (massimo(tensione_linea, tensione_linea_2) > 4000) linea_ricettiva = 0;
  tensione_linea = massimo(0.0, tensione_linea);
  tensione_linea_2 = massimo(0.0, tensione_linea_2);

  tensione_voltmetro = verso_obiettivo(tensione_voltmetro, tensione_linea, 2000 * dt);
  // Taken off after the reading has moved toward its target, so an arc shows as a brief dip: a 15
  // V drop pulls it down by 45 V.
  tensione_voltmetro -= 3 * t.caduta_arco_pantografo_1;
  // At zero the drawn value is pushed well away from the reading, so that the comparison made when
  // drawing sees a difference.
  if (tensione_voltmetro == 0 && tensione_voltmetro_disegnata != 0) tensione_voltmetro_disegnata = 100;
  tensione_voltmetro_digitale = verso_obiettivo(tensione_voltmetro_digitale, tensione_linea_2, 2000 * dt);
  tensione_voltmetro_digitale -= 3 * t.caduta_arco_pantografo_2;
  if (tensione_voltmetro_digitale == 0 && tensione_voltmetro_digitale_disegnata != 0)
    tensione_voltmetro_digitale_disegnata = 100;

  verifica_tensione_linea_bassa(t.classe_catenaria, tempo_interruzione_linea);
  tensione_linea_precedente = tensione_linea;

  if (s1 >= 1 && s2 >= 1) {
    // The distance is kept when one pantograph is lowered, so separate stretches with both in
    // contact add up; every 500 m costs one penalty point and one driving error.
    distanza_due_pantografi += dt * velocita_treno;
    if (distanza_due_pantografi > 500) {
      distanza_due_pantografi = 0;
      punti_penalita += 1;
      errori_conduzione += 1;
    }
  }
}

}  // namespace vardomix
