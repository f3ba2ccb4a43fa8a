/*
 * Works out, frame by frame, the voltage and current the locomotive takes through its two
 * pantographs, with the arcs, messages and penalties that follow. e646_pantografi_linea runs the
 * chain: line voltage, pantograph commands, the wire under each pantograph through esame, the
 * outage and arc objects of the section, then the resistance drop, the voltmeter and the supply
 * behind the breaker. The steps work on the shared tensione_linea one after another, so moving one
 * changes what the later ones read. Latches kept in e646 make an event count once, and
 * Form2.Timer1 delays the messages.
 */
#include "vehicles/e646/pantografi_e646.h"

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
#include "supervision/quantita_linea.h"
#include "supervision/ricerca_oggetti.h"
#include "supervision/stato_supervision.h"
#include "vehicles/comune/comando_pantografo.h"
#include "vehicles/e444r/aiuti_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e646/stato_e646.h"

namespace vardomix {

namespace {

constexpr double distanza_pantografo_1 = 2.5;   // m behind the examined position
constexpr double distanza_pantografo_2 = 12.5;
constexpr double passo_esame = 0.45;            // m

// The contact kind of a raised pantograph at x: 1 live wire, 2 + the kind parameter inside a
// neutral section, 4 where there is no catenary.
int32_t contatto(double x) {
  const int32_t metro = CLng(x);
  if (tipo_paloni(metro) == 0 || tipo_paloni(metro + 50) == 0) return 4;
  const int32_t t = cerca_tratto_neutro(x);
  if (t == 0) return 1;
  // A search result of 1 gives 2, a result of 2 gives 3, and 3 or more is held at 4, which esame
  // then treats like missing catenary.
  return std::min(4, t + 1);
}

// A timer already running is left alone, so a second event does not lengthen the wait of the
// first.
void avvia(ControlloTimer& t) {
  if (!t.Enabled()) t.Enabled(true);
}

// With a filtered current of 32 the fifth root is 2, so a is 1.7, the voltage drop 27 and the
// penalty about 346. Without current a is held at 0, which still leaves a drop of 10 and a penalty
// of 100.
void arco_uscita_linea(double fattore) {
  tipo_e646& s = e646;
  const double a = massimo(0.0, std::pow(std::abs(s.corrente_linea_filtrata), 0.2) - 0.3);
  s.calo_tensione_arco = (a + 1) * 10;
  penalita_arco = a * a * a * 50 + 100;
  intensita_arco = a * fattore;
}

// Judges one point of the scan. c1 and c2 are 0 for a lowered pantograph and a contact code
// otherwise. The latches in e646 carry the outcome to the next point, so one neutral section does
// not strike an arc at every step.
void esame(double punto) {
  tipo_e646& s = e646;
  ControlloTimer& attesa = Form2.Timer1;
  const double corrente = s.corrente_linea_filtrata;
  s.pantografi_fuori_linea = 0;
  int32_t c1 = pantografo_1_alzato > 0 ? contatto(punto - distanza_pantografo_1) : 0;
  int32_t c2 = pantografo_2_alzato > 0 ? contatto(punto - distanza_pantografo_2) : 0;
  s.due_pantografi_in_linea = c1 > 0 && c2 > 0 ? 1 : 0;

  if ((c1 == 4 || c2 == 4) && s.messaggio_linea == 0 && !attesa.Enabled()) {
    s.messaggio_linea = 200;
    attesa.Enabled(true);
  }
  // Where the catenary ends and both pantographs are up, the leading one in the direction of
  // travel is ignored: the supply is lost once the trailing one has left the live wire too.
  if (s.messaggio_linea == 200) {
    if (c1 > 0 && c2 > 0) {
      if (velocita_treno > 0) c1 = 0;
      else c2 = 0;
    }
    if (c1 != 1 && c2 != 1) s.pantografi_fuori_linea = 1;
    if (s.arco_neutro_innescato == 1) tensione_linea = 0;
  }
  if (s.messaggio_linea == 202 || s.messaggio_linea == 203 || s.messaggio_linea == 205) tensione_linea = 0;

  // One live contact keeps the supply: codes 3 and 1 leave the voltage alone, while 3 and 0, or 3
  // and 2, bring it to zero.
  if (s.pantografi_fuori_linea == 1 || (c1 > 1 && c2 != 1) || (c2 > 1 && c1 != 1)) {
    tensione_linea = 0;
    if (s.arco_neutro_innescato == 0) {
      s.arco_neutro_innescato = 1;
      arco_uscita_linea(pantografo_2_alzato > 0 ? 0.8 : 1.0);
      if ((c1 == 3 || c2 == 3) && s.messaggio_linea == 0) {
        if (corrente > 300) {
          s.messaggio_linea = 202;
        } else if (s.avviso_neutro_dato == 0) {
          s.messaggio_linea = 201;
          s.avviso_neutro_dato = 1;
        }
        avvia(attesa);
      }
      if ((c1 == 2 || c2 == 2) && s.messaggio_linea == 0 && corrente > 300) {
        s.messaggio_linea = 203;
        avvia(attesa);
      }
      // Both pantographs in the same kind of section replace a message just set, and switching the
      // timer off and on restarts its wait.
      if (c1 == c2 && (c1 == 2 || c1 == 3) && corrente > 300) {
        s.messaggio_linea = 205;
        attesa.Enabled(false);
        attesa.Enabled(true);
      }
    }
  }
  if (((c1 == 3 && c2 == 1) || (c1 == 1 && c2 == 3)) && !attesa.Enabled() && s.messaggio_linea == 0 &&
      s.avviso_neutro_dato == 0 && s.arco_neutro_innescato == 0) {
    s.avviso_neutro_dato = 1;
    s.messaggio_linea = 204;
    attesa.Enabled(true);
  }
  // The message waits until Timer1 has stopped. Its code is cleared first, so it is shown once;
  // 201 and 204 inform, the others end the run.
  if (s.messaggio_linea > 0 && !attesa.Enabled()) {
    const int32_t codice = s.messaggio_linea;
    s.messaggio_linea = 0;
    if (codice == 201 || codice == 204) mostra_informazione(testi(2 * codice));
    else termina_corsa_con_domanda(testi(2 * codice));
  }
  bool ponte = false;
  if (c1 == 1 && c2 == 1) {
    // Eleven samples one metre apart cover the 10 m from pantograph 2 to pantograph 1, so a change
    // to either distance needs a change here.
    for (int k = 0; k <= 10 && !ponte; ++k) ponte = cerca_tratto_neutro(punto - distanza_pantografo_2 + k) != 0;
  }
  if (ponte) {
    if (s.penalita_ponte_neutro_data == 0) {
      punti_penalita += 100;
      s.penalita_ponte_neutro_data = 1;
    }
    s.ponte_neutro = 1;
  } else {
    s.penalita_ponte_neutro_data = 0;
    // While the timer runs the latches stay, or the pending message would be lost. With codes 3
    // and 1 the arc latch is freed but the notice latch is kept, so the notice is not repeated
    // inside the section.
    if (!attesa.Enabled()) {
      if (c1 <= 1 && c2 <= 1) s.arco_neutro_innescato = s.avviso_neutro_dato = s.messaggio_linea = 0;
      if (c1 == 1 || c2 == 1) s.arco_neutro_innescato = 0;
    }
  }
}

// The object of a code in the current section, nullptr when there is none.
const tipo_oggetto* oggetto(double sezione, int32_t codice) {
  int32_t slot = 0;
  // Callers probe neighbouring sections, which may lie beyond either end of the line, so the
  // bounds come before the search.
  if (sezione < 0 || sezione >= static_cast<double>(segmenti_linea.size())) return nullptr;
  if (!cerca_oggetto_tratto(sezione, codice, slot)) return nullptr;
  return &segmenti_linea[static_cast<size_t>(sezione)].oggetti[static_cast<size_t>(slot)];
}

void interruzione(double sezione) {
  if (const tipo_oggetto* o = oggetto(sezione, 31)) {
    if (interruzione_tensione_eseguita == 0) {
      interruzione_tensione_eseguita = 1;
      // Parameters 4 and 9 give 8 and 27, and the outage lasts a random time between them; a
      // second parameter of 0 gives the first time exactly.
      const double a = std::pow(massimo(0.0, static_cast<double>(o->parametri[1])), 1.5);
      const double b = std::pow(massimo(0.0, static_cast<double>(o->parametri[2])), 1.5);
      durata_interruzione_tensione = o->parametri[2] == 0 ? a : a + (b - a) * Rnd();
    }
  } else if (interruzione_tensione_eseguita == 1) {
    // The latch holds until no such object lies within two sections either way, so objects in
    // neighbouring sections cause one outage together.
    bool vicina = false;
    for (int d : {1, 2, -1, -2})
      if (sezione + d > 0 && oggetto(sezione + d, 31) != nullptr) vicina = true;
    if (!vicina) interruzione_tensione_eseguita = 0;
  }
}

// The arc object of the section; returns its parameter (0 without one).
double arco_catenaria(double sezione) {
  tipo_e646& s = e646;
  const tipo_oggetto* o = oggetto(sezione, 32);
  if (o == nullptr) {
    s.arco_oggetto_innescato = 0;
    s.attesa_arco = 0;
    return 0;
  }
  const double p0 = o->parametri[1];
  const double i = s.corrente_linea_filtrata;
  const bool entrambi = pantografo_1_alzato > 0 && pantografo_2_alzato > 0;
  // A parameter other than 0 gives repeated arcs spaced by attesa_arco; 0 gives a single arc,
  // latched until a section without the object is reached.
  if (p0 != 0) {
    if (s.attesa_arco == 0 && std::abs(velocita_treno) > 0.1) {
      intensita_arco = calcola_intensita_arco(p0, i);
      penalita_arco = penalita_servizio_arco = std::pow(std::abs(p0), 0.9) * (std::abs(i) / 2000) / 4.5 + 0.04;
      if (pantografo_1_alzato == 2 && pantografo_2_alzato == 0) intensita_arco *= 0.7;
      s.attesa_arco = calcola_intervallo_arco(p0, intensita_arco);
      if (entrambi) {
        intensita_arco *= 0.2;
        s.attesa_arco *= 1.5;
        penalita_arco /= 1.5;
        penalita_servizio_arco /= 1.5;
      }
      if (intensita_arco <= 0.01) penalita_arco = penalita_servizio_arco = 0;
      s.calo_tensione_arco = (intensita_arco + 1) * 10;
    }
    s.attesa_arco = massimo(0.0, s.attesa_arco - passo_tempo);
  } else if (s.arco_oggetto_innescato == 0 && tensione_linea > 100 && i > 0) {
    double b = std::pow(std::abs(i), 0.2) * 0.1;
    penalita_servizio_arco = 5;
    penalita_arco = std::abs(i) / 200 + 1;
    if (entrambi) {
      penalita_servizio_arco = 3;
      penalita_arco /= 2;
      if (std::abs(i) >= 50) b /= 2;
      else b = penalita_arco = penalita_servizio_arco = 0;
    }
    s.calo_tensione_arco = (b + 1) * 10;
    if (pantografo_1_alzato == 2 && pantografo_2_alzato == 0) b *= 0.8;
    intensita_arco = b;
    s.arco_oggetto_innescato = 1;
    if (intensita_arco <= 0.01) penalita_arco = penalita_servizio_arco = 0;
  }
  return p0;
}

// A motor current of 200 in grouping 2 with no motors excluded draws 600 from the line, before the
// auxiliaries are added. ir_chiuso_sotto_tensione is still the previous frame's value here, since
// it is set later in the frame.
double corrente_carico() {
  double i = corrente_motori;
  switch (aggruppamento_motori) {
    case 1: i *= motori_esclusi != 0 ? 1 : 2; break;
    case 2: i *= motori_esclusi != 0 ? 4 : 3; break;
    case 3: i *= motori_esclusi != 0 ? 1 : 4; break;
    default: break;
  }
  if (suono_motoventilatori_attivo == 1) i += 4;
  i += 4 * (compressore_in_moto == 1) + 4 * (compressore_2_in_moto == 1);
  if (spia_rec == 1 && servizio_viaggiatori == 2) i += lunghezza_treno / 2.0;
  if (interruttore_s == 1 && ir_chiuso_sotto_tensione > 0) i += 3;
  return i;
}

}  // namespace

void e646_pantografi_linea(int32_t& modo) {
  tipo_e646& s = e646;
  if (modo == 0) {
    Form2.Timer1.Enabled(false);
    s.arco_neutro_innescato = s.avviso_neutro_dato = s.arco_oggetto_innescato = 0;
    s.pantografi_fuori_linea = s.messaggio_linea = s.penalita_ponte_neutro_data = 0;
    s.pulsante_v_a_ir_aperto = s.compressori_a_ir_aperto = 0;
    int32_t zero = 0;
    calcola_tensione_linea(zero, s.resistenza_linea, s.resistenza_linea_da_tratto, s.classe_arco_linea);
    s.corrente_linea_filtrata = 0;
    return;
  }
  const double dt = passo_tempo;
  int32_t uno = 1;
  calcola_tensione_linea(uno, s.resistenza_linea, s.resistenza_linea_da_tratto, s.classe_arco_linea);

  // A raise or lowering that starts by itself also stops the other manoeuvre's timer.
  comando_pantografi(true);

  // esame can set this flag but not clear it, so one bridging point in the scan is enough to
  // charge the frame's duration as penalty.
  s.ponte_neutro = 0;
  scansione_pantografi(s.posizione_esame_pantografi, passo_esame, esame);
  if (s.ponte_neutro == 1) punti_penalita += dt;

  // CLng rounds to the nearest section: position 120 gives 2.4 and section 2, position 130 gives
  // 2.6 and section 3.
  const double sezione = CLng(posizione_treno / 50);
  interruzione(sezione);
  const double p0 = arco_catenaria(sezione);

  // A drop of 27 takes 40.5 off the voltage, then fades at 300 a second and is gone after 0.09 s.
  tensione_linea -= 1.5 * s.calo_tensione_arco;
  s.calo_tensione_arco = massimo(0.0, s.calo_tensione_arco - 300 * dt);
  if (p0 >= 1) tensione_linea -= 10 * p0;
  if (durata_interruzione_tensione > 0) {
    durata_interruzione_tensione = massimo(0.0, durata_interruzione_tensione - dt);
    tensione_linea = 0;
  }
  tensione_linea = massimo(0.0, tensione_linea);

  // The value is first an exponent: 3500 gives 2, which the next step turns into 0.01 * 2.5 * 2.5,
  // or 0.0625. A value of 0 stays 0.
  if (s.resistenza_linea_da_tratto == 0 && tensione_linea > 1200)
    s.resistenza_linea = (4000 - minimo(4000.0, tensione_linea)) / 250;
  if (s.resistenza_linea > 0) s.resistenza_linea = 0.01 * std::pow(2.5, s.resistenza_linea);

  const double i = corrente_carico();
  const double k = dt < 0.05 ? 5 : dt < 0.1 ? 3 : 1;
  // A long frame reaches the load without overshooting it.
  s.corrente_linea_filtrata += (i - s.corrente_linea_filtrata) * minimo(1.0, dt * k);
  if (ripristino_salvataggio != 0) {
    s.corrente_linea_filtrata = i;
    ripristino_salvataggio = 0;
  }
  if (s.corrente_linea_filtrata < 0 || i == 0) s.corrente_linea_filtrata = 0;
  tensione_linea = massimo(0.0, tensione_linea - s.resistenza_linea * s.corrente_linea_filtrata);

  tensione_voltmetro = verso_obiettivo(tensione_voltmetro, tensione_linea, 2000 * dt);
  tensione_voltmetro -= 3 * s.calo_tensione_arco;
  if (tensione_voltmetro == 0 && tensione_voltmetro_disegnata != 0) tensione_voltmetro_disegnata = 100;

  // Pantographs that come down while current still flows strike an arc. At velocity 10 the limit
  // is 500; above it message 203 is set, which ends the run when the timer stops. The test needs
  // the previous frame's voltage, so it must come before that copy is updated.
  if (pantografo_1_alzato == 0 && pantografo_2_alzato == 0 && (interruttore_t1 == 1 || interruttore_t2 == 1) &&
      rele_tensione_linea == 1 && tensione_linea_precedente > 0 && tensione_linea == 0 &&
      s.corrente_linea_filtrata > 0.01) {
    if (s.corrente_linea_filtrata > std::abs(velocita_treno) * 20 + 300) {
      avvia(Form2.Timer1);
      s.messaggio_linea = 203;
    }
    arco_uscita_linea(interruttore_t1 == 1 ? 0.8 : 1.0);
  }
  verifica_tensione_linea_bassa(s.classe_arco_linea, durata_interruzione_tensione);
  tensione_linea_precedente = tensione_linea;

  ir_chiuso_sotto_tensione = tensione_linea > 1200 && ir_chiuso == 1 && rele_tensione_linea == 1 ? 1 : 0;
  ausiliari_alimentati = ir_chiuso_sotto_tensione;
  const bool compressori_chiamati = regolatore_compressori == 1 || interruttore_cd == 1;
  // Loads switched on while the supply was absent are remembered in the other branch and charged
  // here, once, in the first frame with supply.
  if (ir_chiuso_sotto_tensione == 1) {
    if (pulsante_v == 1 && s.pulsante_v_a_ir_aperto == 1) {
      errori_conduzione += 50;
      punti_penalita += 50;
    }
    if (compressori_chiamati && s.compressori_a_ir_aperto == 1) {
      errori_conduzione += 50;
      punti_penalita += 50;
    }
    s.pulsante_v_a_ir_aperto = s.compressori_a_ir_aperto = 0;
  } else {
    if (pulsante_v == 1) s.pulsante_v_a_ir_aperto = 1;
    if (compressori_chiamati && interruttore_compressori + pulsante_c2 > 0) s.compressori_a_ir_aperto = 1;
  }

  if (s.due_pantografi_in_linea == 1) {
    // At velocity 20 the limit is passed after just over 25 s. Lowering one pantograph stops the
    // count here but does not clear it.
    percorso_due_pantografi += dt * velocita_treno;
    if (percorso_due_pantografi > 500) {
      percorso_due_pantografi = 0;
      punti_penalita += 1;
      errori_conduzione += 1;
    }
  }
}

}  // namespace vardomix
