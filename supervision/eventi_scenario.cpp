/*
 * Runs the scenario's object handlers once per frame in a fixed order and passes brake-test
 * requests on to the stop step.
 */
#include "supervision/eventi_scenario.h"

#include <cstdint>

#include "frame/stato_frame.h"
#include "scenario/stato_scenario.h"
#include "supervision/codici_oggetti.h"
#include "supervision/ricerca_oggetti.h"
#include "supervision/stato_supervision.h"

namespace vardomix {

void ogg_prova_freno() {
  int32_t slot = 0;
  const double s = posizione_treno / 50;
  if (!cerca_oggetto_tratto(s, oggetto_prova_freno, slot)) return;
  prova_freno_richiesta = 1;
  attesa_prova_freno = oggetto_tratto(s, slot).parametri[1];
}

void oggetti_vari() {
  // Goes first because it fills the message and document variables that the next two handlers work
  // with.
  ogg_chiusura_improvvisa_segnale();
  ogg_nuovo_modulo();
  ogg_messaggio();
  ogg_consenso_supero_segnale_chiuso();
  if (posizione_treno / 50 > 0) ogg_suono();
  ogg_prova_freno();
  ogg_segnale_pl_senza_barriere();
  ogg_immagine_reset();
  ogg_nebbia_neve_pioggia();
  ogg_taglio();
  ogg_ep();
  ogg_cambia_scenario();
  // Set by the stop step on arrival at the last station.
  if (stazionamento_richiesto >= 1) ogg_stazionamento();
  if (scenario.condizioni_iniziali.parametri[7] == 1) ogg_cambio_banco();
}

}  // namespace vardomix
