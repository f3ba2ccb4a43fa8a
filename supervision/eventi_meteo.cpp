/*
 * Turns the objects in the 50 m section under the train into shared run state. Weather objects
 * only set targets, which stay in force after the section is left while the current values creep
 * toward them frame by frame. The sudden closing of a signal is a state machine in numbered steps:
 * an object arms it once, a countdown runs, the stop step sets the standing, document and
 * authorisation flags, and a later step clears the episode. The steps depend on their order,
 * because a flag set in one is tested further down in the same call.
 */
#include "supervision/eventi_meteo.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "frame/finestra_principale.h"
#include "frame/orologio_simulato.h"
#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "scenario/stato_scenario.h"
#include "scenery/stations/stato_stations.h"
#include "supervision/codici_oggetti.h"
#include "supervision/esiti_corsa.h"
#include "supervision/eventi_messaggi.h"
#include "supervision/fermate.h"
#include "supervision/ricerca_oggetti.h"
#include "supervision/stato_supervision.h"
#include "view/colori_scena.h"
#include "view/luminosita.h"
#include "view/stato_view.h"

namespace vardomix {

namespace {

constexpr double chiusura_senza_scadenza = 10000000;  // s: a countdown that never runs out in a run

// One frame of a value moving toward its target: at `rapidita` per second while farther from
// it than that, then at a speed (per second) equal to the difference left.
double avvicina(double valore, double obiettivo, double rapidita) {
  const double differenza = obiettivo - valore;
  // Near the target the step shrinks with the difference, so the value does not overshoot while
  // passo_tempo is at most 1. With obiettivo 100, rapidita 5 and a 0.1 s frame, a value of 0 gains
  // 0.5 and a value of 98 gains 0.2.
  const double passo = std::min(std::fabs(differenza), rapidita);
  return valore + passo_tempo * passo * (differenza > 0 ? 1 : (differenza < 0 ? -1 : 0));
}

// x^1.5 of a word that should not be negative.
double potenza_15(double x) { return x > 0 ? std::pow(x, 1.5) : 0; }

bool segnale_nella_sezione(double posizione) {
  int32_t slot = 0;
  return cerca_oggetto_tratto(posizione / 50, oggetto_segnale_linea, slot) ||
         cerca_oggetto_tratto(posizione / 50, oggetto_segnale_partenza, slot);
}

// Null when stazione_corrente is 0 or outside the table, so callers must test the pointer first.
const tipo_stazione* stazione_attuale() {
  const int32_t s = stazione_corrente;
  if (s < 1 || s >= numero_stazioni_scenario) return nullptr;
  return &scenario.stazioni[static_cast<size_t>(s)];
}

void aggiorna_colore_nebbia() {
  colore_nebbia = luminosita_calcola_colore_esterno(colore_nebbia_rgb.rosso, colore_nebbia_rgb.verde,
                                                    colore_nebbia_rgb.blu);
}

}  // namespace

void ogg_nebbia_neve_pioggia() {
  for (const tipo_oggetto& o : tratto_linea(posizione_treno / 50).oggetti) {
    if (o.codice == oggetto_nebbia) {
      // An object with density 0 switches the fog off and leaves the stored colour as it was.
      if (o.parametri[1] > 0) {
        colore_nebbia_rgb.rosso = static_cast<uint8_t>(o.parametri[3] & 0xFF);
        colore_nebbia_rgb.verde = static_cast<uint8_t>(o.parametri[4] & 0xFF);
        colore_nebbia_rgb.blu = o.valore;
      }
      intensita_nebbia_obiettivo = o.parametri[1];
      // Fog that starts from nothing takes its target density at once; only a change between two
      // non-zero densities is gradual.
      if (intensita_nebbia == 0) intensita_nebbia = intensita_nebbia_obiettivo;
      aggiorna_colore_nebbia();
    } else if (o.codice == oggetto_pioggia_neve) {
      intensita_precipitazione_obiettivo = std::min<double>(100, o.parametri[1]);
      // Word 2 is a percentage taken off the light: 30 gives 0.7. At 0.01 per second the way from
      // 1 to 0.71 takes 29 s.
      fattore_meteo_obiettivo = (100 - o.parametri[2]) / 100.0;
    }
  }

  fattore_meteo = limita(avvicina(fattore_meteo, fattore_meteo_obiettivo, 0.01), 0, 1);
  intensita_precipitazione = limita(avvicina(intensita_precipitazione, intensita_precipitazione_obiettivo, 5), 0, 100);
  aggiorna_colore_nebbia();
  intensita_nebbia = limita(avvicina(intensita_nebbia, intensita_nebbia_obiettivo, 15), 0, 500);
  // Target 0 clears the fog in the same frame, without a fade-out; the approach alone would only
  // creep toward 0.
  if (intensita_nebbia_obiettivo == 0) intensita_nebbia = 0;
}

void ogg_consenso_supero_segnale_chiuso() {
  int32_t slot = 0;
  const double s = posizione_treno / 50;
  if (!cerca_oggetto_tratto(s, oggetto_consenso_supero, slot)) return;
  // Type 1 waits in its own flag until the stop step turns it into the full consent at the next
  // standstill.
  if (oggetto_tratto(s, slot).parametri[1] == 1)
    consenso_supero_tipo_1 = 1;
  else
    consenso_supero_segnale_chiuso = 1;
}

void ogg_segnale_pl_senza_barriere() {
  int32_t slot = 0;
  const double s = posizione_treno / 50;
  if (cerca_oggetto_tratto(s, oggetto_segnale_pl_senza_barriere, slot))
    stato_pl_senza_barriere = oggetto_tratto(s, slot).parametri[2] == 0 ? 2 : 1;
  // The limit is 15 km/h in m/s. Inside the section the object writes its state again every frame,
  // so a 2 gained by slowing down lasts there only while the train stays slow; beyond the section
  // it stands.
  if (stato_pl_senza_barriere == 1 && std::fabs(velocita_treno) < 15 / 3.6) stato_pl_senza_barriere = 2;
}

void ogg_ostacolo() {
  double p = 0;
  int32_t slot = 0;
  // The sections under the train and behind it; the object farthest back counts.
  auto cerca = [&](double valore) {
    // Word 4 is the offset in metres from the section's 50 m mark. In section 2 a word of 10 puts
    // the obstacle at 110 m, and a train found at 112.5 m is set back to 110 m.
    if (!cerca_oggetto_tratto(valore, oggetto_ostacolo, slot)) return;
    p = 50.0 * CLng(valore) + oggetto_tratto(valore, slot).parametri[4];
  };
  // At 26 m the index of the section behind is 26 / 50 - 1 = -0.48, and at 76 m that of the second
  // one behind is the same; the two bounds keep the lookup from reaching before section 0.
  if (posizione_treno > 26) {
    cerca(posizione_treno / 50);
    cerca(posizione_treno / 50 - 1);
  }
  if (posizione_treno > 76) cerca(posizione_treno / 50 - 2);
  // p stays 0 when nothing was found, and an obstacle still ahead does not count yet.
  if (p < 1 || p >= posizione_treno) return;

  velocita_treno = 0;
  posizione_treno = p;
  disegna_una_volta();
  termina_corsa_testo(414);
}

void ogg_chiusura_improvvisa_segnale() {
  const double s = posizione_treno / 50;
  int32_t slot = 0;

  // 1. Firing, once per run.
  if (chiusura_segnale_attivata == 0 && cerca_oggetto_tratto(s, oggetto_chiusura_improvvisa, slot)) {
    const tipo_oggetto o = oggetto_tratto(s, slot);
    bool esclusa = false;
    if (const tipo_stazione* st = stazione_attuale())
      esclusa = !(st->tempo_partenza >= 2 && st->tempo_partenza <= 100 && st->chiusura_esclusa != 1);
    // Not just past a signal: the closing would fall on the signal the train has left behind.
    for (double indietro : {50.0, 100.0, 150.0})
      esclusa = esclusa || segnale_nella_sezione(posizione_treno - indietro);
    // An excluded object changes nothing and is tried again every frame while the train is in its
    // section. Once fired, chiusura_segnale_attivata stays 1 even after the episode closes, which
    // blocks a second firing.
    if (!esclusa) {
      chiusura_segnale_attivata = chiusura_segnale_armata = controllo_velocita_sospeso = 1;
      // Times are stored as x for x^1.5 seconds: a value of 16 gives 64 + 2 = 66 s until the
      // closing, and a word 1 of 9 gives a duration of 27 s.
      tempo_alla_chiusura_segnale = o.valore == 0 ? chiusura_senza_scadenza : potenza_15(o.valore) + 2;
      durata_chiusura_segnale = potenza_15(o.parametri[1]);
      // Word 2 packs three numbers. 8127 = 5 * 1600 + 3 * 40 + 7 means height 50, message 3 once
      // the signal has been passed and message 7 before that.
      const int32_t m = Mod(o.parametri[2], 1600);
      if (m > 0) {
        nascondi_finestra_messaggio();
        messaggio_dopo_superamento = m / 40;
        messaggio_scenario = m % 40;
        const int32_t altezza = DivInt(o.parametri[2], 1600) * 10;
        altezza_messaggio_scenario = altezza == 0 ? 75 : altezza;
        messaggio_attesa_arresto = 1;
        messaggio_pausa_arresto = 0;
      }
      if (o.parametri[3] > 0) {
        ritardo_consegna_chiusura = CLng(potenza_15(o.parametri[4]));
        // A delay of 0 is replaced by a random one between 10 and 120 s.
        if (ritardo_consegna_chiusura == 0) ritardo_consegna_chiusura = CLng(10 + 110 * Rnd());
        // Packed like the messages: 85 gives document 2 after passing and document 5 before.
        documento_dopo_superamento = o.parametri[3] / 40;
        documenti_da_consegnare[0] = o.parametri[3] % 40;
      }
      // The exact comparison holds because the constant was assigned unchanged above. With this
      // flag set and no document to deliver, the stop step grants the authorisation itself.
      consegna_con_autorizzazione = tempo_alla_chiusura_segnale == chiusura_senza_scadenza ? 1 : 0;
    }
  }

  // 2. The countdown to the closing; the signal aspects close the next signal at 0.
  if (tempo_alla_chiusura_segnale > 0 && stato_chiusura_segnale == 0) tempo_alla_chiusura_segnale -= passo_tempo;

  // 3. While the signal is closed.
  if (stato_chiusura_segnale == 2) {
    const bool al_segnale = cerca_oggetto_tratto((posizione_treno + 40) / 50, oggetto_segnale_linea, slot) ||
                            cerca_oggetto_tratto((posizione_treno - 10) / 50, oggetto_segnale_linea, slot) ||
                            cerca_oggetto_tratto(s, oggetto_segnale_partenza, slot) ||
                            cerca_oggetto_tratto((posizione_treno - 50) / 50, oggetto_segnale_partenza, slot);
    if (al_segnale) {
      // Dropping the pending document and setting all three flags meets the conditions of step 6,
      // which can then close the episode in this same call.
      tempi_consegna_documenti[0] = 0;
      chiusura_segnale_armata = chiusura_treno_fermo = chiusura_segnale_passato = 1;
    }
    durata_chiusura_segnale -= passo_tempo;
    if (durata_chiusura_segnale <= 0) {
      durata_chiusura_segnale = 0;
      stato_chiusura_segnale = 0;  // the signal opens again
      // The stop step searches for a signal ahead only while stato_chiusura_segnale is 0, so it
      // has to run after the reset above.
      if (velocita_treno == 0) Timer_mt_fermata_treno_Timer();
    }
  }

  // 4. Moving on after passing the closed signal before its document came.
  if (tempi_consegna_documenti[0] > 0 && superamento_dopo_chiusura == 1) {
    if (stato_fermo_dopo_superamento == 1 && std::fabs(velocita_treno) > 0.01) {
      // A new stop leaves the state at 2 and keeps the recorded time. Moving again more than 10 s
      // after the first restart therefore ends the run at once while the document is still
      // pending.
      stato_fermo_dopo_superamento = 2;
      avviso_testo(186);
      ora_ripartenza_abusiva = ora_simulata;
    }
    if (stato_fermo_dopo_superamento == 2 &&
        differenza_secondi(CLng(ora_simulata), CLng(ora_ripartenza_abusiva)) > 10 &&
        std::fabs(velocita_treno) > 0.01) {
      termina_corsa_testo(186);
      return;
    }
  }

  // 5.
  if (chiusura_segnale_passato == 1 && superamento_dopo_chiusura == 0) chiusura_treno_fermo = 1;

  // 6. The episode closes.
  if (tempi_consegna_documenti[0] <= 0 && chiusura_segnale_armata == 1 && chiusura_treno_fermo == 1 &&
      chiusura_segnale_passato == 1) {
    // Clearing autorizzazione_ricevuta here also makes step 8 drop the speed cap in this frame.
    for (int32_t* v : {&chiusura_segnale_armata, &chiusura_treno_fermo, &chiusura_segnale_passato,
                       &superamento_dopo_chiusura, &tipo_superamento_segnale, &consegna_con_autorizzazione,
                       &fermato_prima_del_segnale, &stato_chiusura_segnale, &autorizzazione_ricevuta,
                       &stato_fermo_dopo_superamento, &frenatura_insufficiente, &superato_prima_chiusura})
      *v = 0;
    tempo_alla_chiusura_segnale = durata_chiusura_segnale = tempo_da_chiusura_segnale = 0;
    tempo_condotta_sopra_soglia = ora_superamento_segnale = 0;
  }

  // 7.
  if (velocita_treno == 0) controllo_velocita_sospeso = 0;

  // 8. The 30 km/h cap through the station after the authorisation.
  const tipo_stazione* st = stazione_attuale();
  limite_30_chiusura_segnale = (st != nullptr && chiusura_segnale_attivata == 1 && autorizzazione_ricevuta == 1 &&
                                st->centro < posizione_treno && posizione_treno < st->fine + 180)
                                   ? 1
                                   : 0;

  // 9.
  if (superamento_dopo_chiusura == 1) {
    // Repeated every frame after the passing, so the values meant for a stop before the signal
    // cannot come back.
    documenti_da_consegnare[0] = documento_dopo_superamento;
    messaggio_scenario = messaggio_dopo_superamento;
  }

  // 10.
  if (velocita_treno == 0 && superamento_dopo_chiusura == 1 && fermato_prima_del_segnale == 0 &&
      tempi_consegna_documenti[0] == 0)
    autorizzazione_ricevuta = 1;
}

}  // namespace vardomix
