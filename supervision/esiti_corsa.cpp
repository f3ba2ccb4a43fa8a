/*
 * Builds the driver's message from the text table, reports it to the optional hook, flagged as run
 * end or notice, and only then opens the matching box.
 */
#include "supervision/esiti_corsa.h"

#include "frame/messaggi.h"
#include "frame/stato_frame.h"

namespace vardomix {

void termina_corsa_testo(int indice, const std::string& coda) {
  const std::string messaggio = testi(indice) + coda;
  if (gancio_esiti_supervisione) gancio_esiti_supervisione({true, indice, messaggio});
  termina_corsa_con_domanda(messaggio);
}

void avviso_testo(int indice) {
  const std::string& messaggio = testi(indice);
  if (gancio_esiti_supervisione) gancio_esiti_supervisione({false, indice, messaggio});
  mostra_informazione(messaggio);
}

}  // namespace vardomix
