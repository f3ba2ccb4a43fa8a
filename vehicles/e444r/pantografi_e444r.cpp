/*
 * Turns the position, the raised pantographs and the motor load into line voltage, line current,
 * arcs, messages and penalties. Each frame the contact scan and a supply interruption may cut the
 * voltage to zero, while arcs, defects and the resistive drop are subtracted from it, so the order
 * of the steps decides the result. State passes from one scanned point to the next, and from frame
 * to frame, through the fields of e444r. A message is first stored as a code while Form2.Timer1
 * runs, and comes out at a scanned point where the timer is idle again.
 */
#include "vehicles/e444r/pantografi_e444r.h"

#include <algorithm>
#include <cmath>

#include "frame/aiuti_numerici.h"
#include "frame/form2.h"
#include "frame/messaggi.h"
#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "scenario/stato_scenario.h"
#include "scenery/track/paloni.h"
#include "supervision/ricerca_oggetti.h"
#include "supervision/stato_supervision.h"
#include "supervision/quantita_linea.h"
#include "vehicles/comune/comando_pantografo.h"
#include "vehicles/e444r/aiuti_e444r.h"
#include "vehicles/e444r/stato_e444r.h"

namespace vardomix {

namespace {

// Both offsets are subtracted from the scanned point, which puts the pantographs 9 m apart: with
// the point at 100 they touch at 97.5 and 88.5.
constexpr double distanza_pantografo_1 = 2.5;   // m behind the scanned point
constexpr double distanza_pantografo_2 = 11.5;
constexpr double passo_scansione = 0.45;        // m: the pantograph path is examined this finely

// Contact state of a raised pantograph at x: 1 live, 2 + kind inside a dead section of kind
// 0 or 1, 4 with no overhead line (a section of kind 2 counts as none).
int32_t stato_contatto(double x) {
  const int32_t metro = static_cast<int32_t>(Int(x));
  // Line counts as present only with a nonzero pole type both here and 50 m further on.
  if (tipo_paloni(metro) == 0 || tipo_paloni(metro + 50) == 0) return 4;
  const int32_t tratto = cerca_tratto_neutro(x);
  if (tratto == 0) return 1;
  // The lookup gives 0 for no section and otherwise kind + 1: a result of 2 is kind 1 and returns
  // 3, a result of 3 is kind 2 and returns 4.
  const int32_t tipo = tratto - 1;
  return tipo >= 2 ? 4 : 2 + tipo;
}

// Leaves a timer already enabled as it is, whereas riavvia switches it off and on to begin the
// wait again.
void avvia(ControlloTimer& t) {
  if (!t.Enabled()) t.Enabled(true);
}

void riavvia(ControlloTimer& t) {
  t.Enabled(false);
  t.Enabled(true);
}

// The arc when a pantograph leaves live catenary under load.
void arco_ingresso(double fattore) {
  tipo_e444r& s = e444r;
  // Example: a current of 32 gives 2 - 0.3 = 1.7, hence a drop of 27, a penalty of about 346 and,
  // with factor 0.8, an intensity of 1.36. Without current b is held at 0, leaving a drop of 10
  // and a penalty of 100.
  const double b = massimo(0.0, std::pow(std::abs(s.corrente_linea), 0.2) - 0.3);
  s.caduta_arco = (b + 1) * 10;
  penalita_arco = 50 * b * b * b + 100;
  intensita_arco = b * fattore;
}

// Judges one scanned point. It can only set tensione_linea to 0 and never raises it, so a cut
// found at one point is not undone by a later one.
void passo_scansione_linea(double punto) {
  tipo_e444r& s = e444r;
  ControlloTimer& attesa = Form2.Timer1;
  const double corrente = s.corrente_linea;

  // S1
  s.pantografi_senza_linea = 0;
  // A lowered pantograph gets 0, which the tests for a dead section or a missing line pass over.
  int32_t c1 = pantografo_1_alzato == 1 ? stato_contatto(punto - distanza_pantografo_1) : 0;
  int32_t c2 = pantografo_2_alzato == 1 ? stato_contatto(punto - distanza_pantografo_2) : 0;
  const bool entrambi = pantografo_1_alzato == 1 && pantografo_2_alzato == 1;
  s.entrambi_alzati = entrambi ? 1 : 0;
  // S2
  if ((c1 == 4 || c2 == 4) && s.messaggio_in_attesa == 0 && !attesa.Enabled()) {
    // While this code waits, the nonzero value holds back the other messages, apart from 205,
    // which overwrites it.
    s.messaggio_in_attesa = 200;
    attesa.Enabled(true);
  }
  // S3
  if (s.messaggio_in_attesa == 200) {
    if (entrambi) {
      // With both raised, only the pantograph at the rear of the movement decides: the second when
      // running forward, the first otherwise, standstill included. The other counts as lowered in
      // the tests below.
      if (velocita_treno > 0) c1 = 0;
      else c2 = 0;
    }
    if (c1 != 1 && c2 != 1) s.pantografi_senza_linea = 1;
    if (s.ingresso_tratto_fatto == 1) tensione_linea = 0;
  }
  // S4
  if (s.messaggio_in_attesa == 202 || s.messaggio_in_attesa == 203 || s.messaggio_in_attesa == 205) tensione_linea = 0;
  // S5
  if (s.pantografi_senza_linea == 1 || (c1 > 1 && c2 != 1) || (c2 > 1 && c1 != 1)) {
    // A dead section under one pantograph cuts the supply only if the other has no live wire:
    // states 3 and 1 keep the voltage, 3 and 0 lose it.
    tensione_linea = 0;
    // The flag ties the arc and the messages to the first point without supply; otherwise they
    // would repeat at each following point.
    if (s.ingresso_tratto_fatto == 0) {
      s.ingresso_tratto_fatto = 1;
      arco_ingresso(pantografo_2_alzato == 1 ? 0.8 : 1.0);
      if (s.messaggio_in_attesa == 0) {
        // In state 3 a current above 300 takes code 202, which ends the run, and a lower one gives
        // a single notice, 201. State 2 has a message only above 300.
        if (c1 == 3 || c2 == 3) {
          if (corrente > 300) {
            s.messaggio_in_attesa = 202;
            avvia(attesa);
          } else if (s.avviso_dato == 0) {
            s.messaggio_in_attesa = 201;
            s.avviso_dato = 1;
            avvia(attesa);
          }
        } else if ((c1 == 2 || c2 == 2) && corrente > 300) {
          s.messaggio_in_attesa = 203;
          avvia(attesa);
        }
      }
      // Both pantographs in the same kind of section under load override a code already waiting,
      // including the 202 or 203 just set, and the wait begins again.
      if (c1 == c2 && (c1 == 2 || c1 == 3) && corrente > 300) {
        s.messaggio_in_attesa = 205;
        riavvia(attesa);
      }
    }
  }
  // S6
  if (((c1 == 3 && c2 == 1) || (c1 == 1 && c2 == 3)) && s.messaggio_in_attesa == 0 && s.avviso_dato == 0 &&
      s.ingresso_tratto_fatto == 0 && !attesa.Enabled()) {
    // Supply still holds through the pantograph on live wire, so this is only a notice;
    // avviso_dato keeps it from being repeated.
    s.avviso_dato = 1;
    s.messaggio_in_attesa = 204;
    attesa.Enabled(true);
  }
  // S7
  if (s.messaggio_in_attesa != 0 && !attesa.Enabled()) {
    // The text number is twice the code: 203 shows text 406, and 406 is also stored as the reason
    // for the end of the run.
    const int32_t codice = s.messaggio_in_attesa;
    s.messaggio_in_attesa = 0;
    if (codice == 201 || codice == 204) {
      mostra_informazione(testi(2 * codice));
    } else {
      s.motivo_fine_corsa = 2 * codice;
      termina_corsa_con_domanda(testi(2 * codice));
    }
  }
  // S8: two raised pantographs on live catenary with a dead section between them.
  bool ponte = false;
  if (c1 == 1 && c2 == 1) {
    // Goes from the second pantograph to the first in 1 m steps, ten lookups in all; the 1e-9
    // keeps rounding from dropping the last.
    for (double x = punto - distanza_pantografo_2; x <= punto - distanza_pantografo_1 + 1e-9; x += 1) {
      if (cerca_tratto_neutro(x) != 0) {
        ponte = true;
        break;
      }
    }
  }
  if (ponte) {
    // The 100 points are charged once per bridging, as the flag falls back only at a point without
    // one. The frame step adds a further point per second.
    if (s.penalita_ponte_data == 0) {
      punti_penalita += 100;
      s.penalita_ponte_data = 1;
    }
    s.pantografi_a_ponte = 1;
  } else {
    s.penalita_ponte_data = 0;
    // S9
    if (!attesa.Enabled()) {
      // With both states at 0 or 1 everything is armed again. With just one on live wire only the
      // entry flag is cleared, so a new loss of supply arcs again without repeating the notice.
      if (c1 <= 1 && c2 <= 1) {
        s.ingresso_tratto_fatto = 0;
        s.avviso_dato = 0;
        s.messaggio_in_attesa = 0;
      }
      if (c1 == 1 || c2 == 1) s.ingresso_tratto_fatto = 0;
    }
  }
}

void interruzione_alimentazione() {
  const double sezione = CLng(posizione_treno / 50);
  int32_t slot = 0;
  if (cerca_oggetto_tratto(sezione, 31, slot)) {
    if (interruzione_linea_armata == 0) {
      // Arming makes the duration be drawn once; drawn anew each frame, it would not run out while
      // the train stays in the section.
      interruzione_linea_armata = 1;
      const tipo_oggetto& o = segmenti_linea[static_cast<size_t>(sezione)].oggetti[static_cast<size_t>(slot)];
      // Parameters 4 and 9 give bounds of 8 and 27 s, with a random value between them; a second
      // parameter of 0 fixes the time at 8 s. Negative parameters count as 0.
      const double a = std::pow(massimo(0.0, static_cast<double>(o.parametri[1])), 1.5);
      const double b = std::pow(massimo(0.0, static_cast<double>(o.parametri[2])), 1.5);
      tempo_interruzione_linea = o.parametri[2] == 0 ? a : a + (b - a) * Rnd();
    }
  } else if (interruzione_linea_armata == 1) {
    bool vicina = false;
    // Disarms only when the two sections on either side have no such object either, so rolling a
    // little out and back does not draw a second interruption.
    for (int32_t d : {1, 2, -1, -2}) {
      const double altra = sezione + d;
      if (altra < 0) continue;
      int32_t s2 = 0;
      if (cerca_oggetto_tratto(altra, 31, s2)) vicina = true;
    }
    if (!vicina) interruzione_linea_armata = 0;
  }
}

// Returns the class d of the catenary defect of the current section, 0 when there is none.
double difetto_catenaria() {
  tipo_e444r& s = e444r;
  const double sezione = CLng(posizione_treno / 50);
  int32_t slot = 0;
  if (!cerca_oggetto_tratto(sezione, 32, slot)) {
    // Leaving the defect clears both fields, so the next one can arc at once.
    s.arco_difetto_fatto = 0;
    s.tempo_prossimo_arco = 0;
    return 0;
  }
  const double d = segmenti_linea[static_cast<size_t>(sezione)].oggetti[static_cast<size_t>(slot)].parametri[1];
  const double i = std::abs(s.corrente_linea);
  const bool entrambi = pantografo_1_alzato == 1 && pantografo_2_alzato == 1;
  if (d == 0) {
    if (s.arco_difetto_fatto == 0 && tensione_linea > 100 && s.corrente_linea > 0) {
      // Example: 1024 gives 4 * 0.1 = 0.4 and a penalty of 6.12; with both pantographs raised, 0.2
      // and 3.06. Class 0 arcs once per passage.
      double a = std::pow(i, 0.2) * 0.1;
      penalita_arco = i / 200 + 1;
      penalita_servizio_arco = 5;
      if (entrambi) {
        a /= 2;
        penalita_arco /= 2;
        penalita_servizio_arco = 3;
      }
      if (i < 50) {
        a = 0;
        penalita_arco = 0;
        penalita_servizio_arco = 0;
      }
      s.caduta_arco = (a + 1) * 10;
      intensita_arco = a;
      s.arco_difetto_fatto = 1;
      if (intensita_arco <= 0.01) penalita_arco = penalita_servizio_arco = 0;
    }
  } else {
    // Other classes arc repeatedly while the train moves. The countdown below is clamped, so it
    // reaches exactly 0, as this equality test needs.
    if (s.tempo_prossimo_arco == 0 && std::abs(velocita_treno) > 0.1) {
      intensita_arco = calcola_intensita_arco(d, s.corrente_linea);
      const double penalita = std::pow(std::abs(d), 0.9) * (i / 2000) / 4.5 + 0.04;
      penalita_arco = penalita;
      penalita_servizio_arco = penalita;
      s.tempo_prossimo_arco = calcola_intervallo_arco(d, intensita_arco);
      if (entrambi) {
        intensita_arco *= 0.2;
        s.tempo_prossimo_arco *= 1.5;
        penalita_arco /= 1.5;
        penalita_servizio_arco /= 1.5;
      }
      if (intensita_arco <= 0.01) penalita_arco = penalita_servizio_arco = 0;
      s.caduta_arco = (intensita_arco + 1) * 10;
    }
    s.tempo_prossimo_arco = massimo(0.0, s.tempo_prossimo_arco - passo_tempo);
  }
  return d;
}

void corrente_linea() {
  tipo_e444r& s = e444r;
  double richiesta = corrente_motori;
  // Example: a motor current of 200 at notch 50 asks for 400, and the fans and the compressor
  // bring it to 408.
  if (tacca > 49) richiesta *= 2;  // parallel grouping
  if (suono_motoventilatori_attivo == 1) richiesta += 4;
  if (compressore_in_moto == 1) richiesta += 4;
  if (spia_rec == 1 && servizio_viaggiatori == 2) richiesta += lunghezza_treno / 2;  // train supply
  if (stato_banco > 1) richiesta += 1;
  const double dt = passo_tempo;
  // A step of 0.04 s closes 0.2 of the gap to the demand, one of 0.09 s closes 0.27.
  const double g = dt < 0.05 ? 5 : (dt < 0.1 ? 3 : 1);
  // A long step (a stall, a dialog) reaches the demand and never overshoots it: an overshoot
  // would read as an overload and trip the section checks on a standing train.
  s.corrente_linea += (richiesta - s.corrente_linea) * std::min(1.0, dt * g);
  if (ripristino_salvataggio != 0) {
    s.corrente_linea = richiesta;
    ripristino_salvataggio = 0;
  }
  if (s.corrente_linea < 0) s.corrente_linea = 0;
  // Without demand the current stops at once instead of fading out.
  if (richiesta == 0) s.corrente_linea = 0;
}

}  // namespace

void e444r_pantografi_linea(int32_t modo) {
  tipo_e444r& s = e444r;
  if (modo == 0) {
    Form2.Timer1.Enabled(false);
    s.ingresso_tratto_fatto = 0;
    s.avviso_dato = 0;
    s.arco_difetto_fatto = 0;
    s.pantografi_senza_linea = 0;
    s.messaggio_in_attesa = 0;
    s.penalita_ponte_data = 0;
    int32_t modo_reset = 0;
    calcola_tensione_linea(modo_reset, s.resistenza_linea, s.resistenza_da_tensione, s.classe_linea);
    s.corrente_linea = 0;
    return;
  }
  const double dt = passo_tempo;

  int32_t modo_frame = 1;
  calcola_tensione_linea(modo_frame, s.resistenza_linea, s.resistenza_da_tensione, s.classe_linea);

  // A raise or lowering that starts by itself leaves the other manoeuvre's timer alone.
  comando_pantografi(false);

  // Cleared before the scan, whose callback may set it at several points; the time penalty is
  // still added once per frame.
  s.pantografi_a_ponte = 0;
  scansione_pantografi(s.punto_scansione, passo_scansione, passo_scansione_linea);

  if (s.pantografi_a_ponte == 1) punti_penalita += dt;

  interruzione_alimentazione();
  const double d = difetto_catenaria();

  // A caduta_arco of 27 takes 40.5 off the voltage and, losing 300 per second, is gone after 0.09
  // s.
  tensione_linea = massimo(0.0, tensione_linea - s.caduta_arco * 1.5);
  s.caduta_arco = massimo(0.0, s.caduta_arco - 300 * dt);
  if (d >= 1) tensione_linea = massimo(0.0, tensione_linea - 10 * d);
  if (tempo_interruzione_linea > 0) {
    tempo_interruzione_linea = massimo(0.0, tempo_interruzione_linea - dt);
    tensione_linea = 0;
  }

  double k = s.resistenza_linea;
  if (s.resistenza_da_tensione == 1 && tensione_linea > 1200) k = (4000 - minimo(4000.0, tensione_linea)) / 250;
  // The field is read as the exponent k and written back as the resistance: at 3000 k is 4 and the
  // resistance about 0.39; from 4000 upwards it is 0.
  s.resistenza_linea = k > 0 ? 0.01 * std::pow(2.5, k) : 0;

  corrente_linea();
  tensione_linea = massimo(0.0, tensione_linea - s.resistenza_linea * s.corrente_linea);

  tensione_voltmetro = verso_obiettivo(tensione_voltmetro, tensione_linea, 2000 * dt);
  tensione_voltmetro = massimo(0.0, tensione_voltmetro - 3 * s.caduta_arco);
  // Makes the drawn copy differ from 0, so that a change test still sees the needle's return to
  // zero.
  if (tensione_voltmetro == 0 && tensione_voltmetro_disegnata != 0) tensione_voltmetro_disegnata = 100;

  // A pantograph dropped under load.
  if (pantografo_1_alzato == 0 && pantografo_2_alzato == 0 && (interruttore_t1 == 1 || interruttore_t2 == 1) &&
      rele_tensione_linea == 1 && tensione_linea_precedente > 0 && tensione_linea == 0 && s.corrente_linea > 0.01) {
    // The current allowed grows with speed: 300 at standstill, 500 at 10 m/s. Above it, code 203
    // replaces one already waiting.
    if (s.corrente_linea > 20 * std::abs(velocita_treno) + 300) {
      s.messaggio_in_attesa = 203;
      avvia(Form2.Timer1);
    }
    arco_ingresso(interruttore_t1 == 1 ? 0.8 : 1.0);
  }

  verifica_tensione_linea_bassa(s.classe_linea, tempo_interruzione_linea);
  // Stored after the test for a dropped pantograph, which needs the previous frame's voltage.
  tensione_linea_precedente = tensione_linea;

  if (s.entrambi_alzati == 1) {
    // Separate stretches with both raised add up, since lowering one does not clear the distance
    // here.
    distanza_due_pantografi += dt * std::abs(velocita_treno);
    if (distanza_due_pantografi > 500) {
      distanza_due_pantografi = 0;
      punti_penalita += 1;
      errori_conduzione += 1;
    }
  }
}

void e444r_controlli_al_secondo() {
  tipo_e444r& s = e444r;
  s.tempo_controlli += passo_tempo;
  if (!(s.tempo_controlli > 1)) return;
  // Subtracting 1 keeps the remainder, and a long step is worked off at one check per frame.
  s.tempo_controlli -= 1;
  const tipo_condizioni_iniziali& ci = scenario.condizioni_iniziali;
  if (ci.limite_corrente > 0 && e444r_elencato()) {
    // With a limit of 1000, a reading of 1100 costs one error per second, and one above 1200 also
    // clears ir_chiuso.
    if (corrente_amperometro > ci.limite_corrente) errori_conduzione += 1;
    if (corrente_amperometro > 1.2 * ci.limite_corrente) ir_chiuso = 0;
  }
  if (ci.divieto_parallelo > 0 && tacca > 50) {
    ir_chiuso = 0;
    errori_conduzione += 100;
  }
}

}  // namespace vardomix
