/*
 * Pauses the run for message boxes and ends the run or the program. Ending a run only sets flags:
 * esci_scenario makes the run procedure return, and richiesta_carica_scenario asks the outer loop
 * for the next load. Ending the program goes through one shutdown, with code 1 for errors and code
 * 0 for the answer No.
 */
#include "frame/messaggi.h"

#include "desk_link/banco.h"
#include "documents/documenti.h"
#include "documents/registrazione_zona.h"
#include "frame/form1.h"
#include "frame/pausa.h"
#include "frame/stato_frame.h"
#include "platform/eventi.h"
#include "platform/finestre_messaggio.h"
#include "scenario/stato_scenario.h"
#include "sound/buffer_suoni.h"

namespace vardomix {

namespace {

std::string titolo_corsa() { return "  Linea  " + scenario.titolo_linea + "  Treno " + scenario.titolo_treno; }

void chiusura(int codice) {
  ferma_timer_suoni();
  rilascia_suoni();
  rilascia_directx();
  zona_chiudi_file();
  if (banco_presente != 0) banco_chiudi_porta_seriale();
  // Leaving everything: no run goes on, no scenario is loaded, the outer loop ends.
  fine_programma = true;
  esci_scenario = 1;
  tipo_mezzo = "";
  richiesta_carica_scenario = 0;
  richiesta_scenario_salvato = 0;
  // Comes last, so that when the function is empty the caller gets control back with the flags
  // already set.
  if (termina_processo) termina_processo(codice);
}

}  // namespace

void chiusura_per_errore() { chiusura(1); }

void segnala_errore_fatale(const std::string& testo) {
  if (gancio_errore_fatale) {
    gancio_errore_fatale(testo);
    return;
  }
  // The program is already ending: the first fatal message is the one the user sees.
  if (fine_programma) return;
  risultato_api = MsgBox(testi(12) + testo, vbOKOnly, testi(0));
  chiusura(1);
}

void mostra_informazione(const std::string& messaggio) {
  ferma_simulazione(1);
  risultato_api = MsgBox(messaggio, vbOKOnly + vbInformation);
  riprendi_simulazione();
}

void termina_corsa_con_domanda(const std::string& messaggio) {
  ferma_simulazione(1);
  const int risposta = MsgBox(messaggio + "\r\n" + testi(10), vbYesNo, titolo_corsa());
  risultato_api = risposta;
  int32_t chiedi = 0;
  visualizza_zona_prima_di_uscire(chiedi);
  gara_attiva = 0;
  richiesta_carica_scenario = -1;
  esci_scenario = 1;
  // Must follow the assignments above: chiusura puts richiesta_carica_scenario back to 0, so a No
  // leaves no load pending.
  if (risposta == vbNo) chiusura(0);
}

void termina_corsa(const std::string& messaggio) {
  ferma_simulazione(1);
  risultato_api = MsgBox(messaggio, vbOKOnly, titolo_corsa());
  richiesta_carica_scenario = -1;
  esci_scenario = 1;
}

void finestra_conferma_spostamento() {
  Form1_t& f = Form1;
  // The stored place is in twips: at 15 twips per pixel, a Top of 100 matches a stored 1500.
  if (f.Top() * TwipsPerPixelY == finestra_principale_top && f.Left() * TwipsPerPixelX == finestra_principale_left)
    return;
  int risposta = 0;
  // An already paused run gets only the box, because riprendi_simulazione would clear that pause.
  if (pausa_attiva == -1) {
    risposta = MsgBox(testi(14), vbYesNo + vbQuestion + vbDefaultButton2, testi(0));
  } else {
    ferma_simulazione(1);
    risposta = MsgBox(testi(14), vbYesNo + vbQuestion + vbDefaultButton2, testi(0));
    riprendi_simulazione();
  }
  risultato_api = risposta;
  if (risposta == vbNo) {
    f.Move(finestra_principale_left / TwipsPerPixelX, finestra_principale_top / TwipsPerPixelY);
  } else {
    // Storing the new place lets the next call return early instead of asking again.
    finestra_principale_top = f.Top() * TwipsPerPixelY;
    finestra_principale_left = f.Left() * TwipsPerPixelX;
  }
}

}  // namespace vardomix
