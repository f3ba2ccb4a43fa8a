#include "frame/pausa.h"

#include "documents/documenti.h"
#include "frame/finestra_principale.h"
#include "frame/form1.h"
#include "frame/form2.h"
#include "frame/menu.h"
#include "frame/stato_frame.h"
#include "platform/eventi.h"
#include "platform/orologio.h"
#include "scenario/controlli_configurazione.h"
#include "sound/buffer_suoni.h"
#include "sound/suoni_vari.h"
#include "supervision/stato_supervision.h"

namespace vardomix {

void ferma_simulazione(int32_t& modo) {
  (void)modo;  // every caller passes 1
  richiesta_pausa = 0;
  if (pausa_attiva == -1) return;
  // A stop about to be registered (the 500 ms station-stop timer) is let through first.
  while (Form2.Timer_mt_fermata_treno.Enabled() && !fine_programma) {
    DoEvents();
    attesa_ms(1);
  }
  ferma_tutti_i_suoni();
  pausa_attiva = -1;
  disegna_una_volta();
  scrivi_informazioni();
  Form1.continua_.Visible(true);
  Form1.continua_.Enabled(true);
  Form1.pausa_.Visible(false);
  scrivi_finestra_basso(testi(134), 12);
  scrivi_finestra_centro(testi(92), 50);
}

void ferma_simulazione(int32_t&& modo) { ferma_simulazione(modo); }

void riprendi_simulazione() {
  if (Configurazione.Visible()) return;
  Form1_t& f = Form1;
  menu_disattiva();
  pausa_attiva = 0;
  tick_precedente = GetTickCount();  // the pause does not count as time

  f.Picture2.Visible(true);
  nascondi_istruzioni();

  // The goal of the scenario was reached before the pause. The run ends here only once its
  // end has asked for the next load (the final evaluation does so before it pauses); earlier,
  // the run goes on and its end step finishes the scenario with the chain and the evaluation,
  // instead of the same run procedure starting again on the state of the finished run.
  if (tempo_fine_scenario > 4 && richiesta_carica_scenario == -1) {
    esci_scenario = 1;
    tempo_fine_scenario = 0;
  }

  menu_attiva();
  if (esci_scenario != 1) suoni_ripristina();
}

void attendi_fine_corsa() {
  while (esci_scenario == 0 && !fine_programma) {
    if (richiesta_pausa != 0) ferma_simulazione(1);
    DoEvents();
    attesa_ms(5);
  }
}

}  // namespace vardomix
