#include "vehicles/comune/corsa_comune.h"

#include "documents/documenti.h"
#include "documents/registrazione_zona.h"
#include "frame/finestra_principale.h"
#include "frame/form1.h"
#include "frame/form5.h"
#include "frame/frequenza_quadri.h"
#include "frame/messaggi.h"
#include "frame/orologio_simulato.h"
#include "frame/pausa.h"
#include "frame/stato_frame.h"
#include "frame/tasti.h"
#include "frame/testi.h"
#include "platform/eventi.h"
#include "platform/finestre_messaggio.h"
#include "platform/orologio.h"
#include "scenario/stato_salvato_corsa.h"
#include "scenario/stato_scenario.h"
#include "scenery/track/aggancio_immagini.h"
#include "scenery/track/stato_track.h"
#include "sound/suoni_vari.h"
#include "supervision/eventi_scenario.h"
#include "supervision/orchestratore.h"
#include "supervision/ripetizione_segnali.h"
#include "supervision/stato_supervision.h"
#include "supervision/valutazione.h"
#include "vehicles/e444r/corsa_e444r.h"
#include "vehicles/e444r/manovre_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "view/pioggia.h"
#include "view/sfondo.h"
#include "view/stato_view.h"

namespace vardomix {

namespace {

void osserva(passo_corsa p) {
  if (osservatore_corsa != nullptr) osservatore_corsa(p);
}

void se_c_e(void (*passo)()) {
  if (passo != nullptr) passo();
}

// The desk over the view; a canvas moved by a view change gets its height back and is put in
// place again.
void cabina_sulla_vista(void (*sovrapponi)()) {
  PictureBox& scena = Form1.Picture2;
  if (scena.Top() == -scostamento_vista) {
    sovrapponi();
    return;
  }
  scena.Height(scostamento_vista + altezza_scena);
  sovrapponi();
  scena.Refresh();
  scena.Top(-scostamento_vista);
}

// Cab-signal mode changed by the driver since it was last drawn: from 2 to 1 the pending
// signal is acknowledged and the state kept; any other change, except from 2 to another active
// mode, resets it with the lamps blank.
void cambio_modo_rs(const passi_corsa& p) {
  const int32_t modo = scenario.condizioni_iniziali.stato_rs;
  if (modo == rs_modo_disegnato) return;
  if (rs_modo_disegnato == 2 && modo == 1) {
    p_riconoscimento();
    ora_prericonoscimento = 1000000;
  }
  if (!(rs_modo_disegnato == 2 && modo != 0)) p.azzera_rs(0);
  p.disegna_rs();
}

// Set-up; false when the run does not start (the desk mode refused, or a fatal error).
bool avvio(const passi_corsa& p) {
  if (p.testo_banco_rifiutato != 0 && banco_presente == -1) {
    MsgBox(testi(p.testo_banco_rifiutato), vbOKOnly, testi(0));
    esci_scenario = 1;
    tipo_mezzo = "";
    return false;
  }
  p.collega_stato();
  tela_scena = &Form1.Picture2;
  p.inizializza();
  if (fine_programma) return false;
  carica_tasti();
  if (fine_programma) return false;
  p.carica_bitmap();
  if (fine_programma) return false;
  if (p.carica_scheda_banco != nullptr) {
    p.carica_scheda_banco();
    if (fine_programma) return false;
    p.carica_suoni();
    if (fine_programma) return false;
    if (banco_presente == -1) e444r_passo_banco();
  } else {
    e444r_passo_banco();
    p.carica_suoni();
    if (fine_programma) return false;
  }
  p.condizioni_iniziali();
  aggiorna_riferimenti_posizione();
  p.pantografi_linea(0);
  if (richiesta_scenario_salvato == -1) carica_simulazione();
  // A missing file has ended the program inside the loader already.
  if (p.colori_danneggiati()) segnala_errore_fatale("  1526\r\n" + testi(90));
  if (fine_programma) return false;
  disegna_sfondo();
  scenario_stabilizza();
  disegna_una_volta();
  p.flusso_motori();
  tick_precedente = GetTickCount();
  riprendi_simulazione();
  p.ripristina_suoni();
  p.inizio_rs();
  return true;
}

// The drawing block; false when the run is left inside it.
bool blocco_disegno(const passi_corsa& p) {
  Form1_t& f = Form1;
  p.sfondi();
  p.spie();
  p.passo_suoni();
  se_c_e(p.dopo_spie);
  regola_frequenza_quadri();
  se_c_e(p.dopo_frequenza);
  p.passo_suoni();

  tela_scena = &f.Picture2;
  stato_disegno_galleria = 0;
  p.paesaggio();

  disegna_aggancio_estensione_disegno();
  se_c_e(p.dopo_aggancio);
  if (esci_scenario != 0) return false;
  p.passo_suoni();
  disegna_arco();

  disegna_seconda_finestra();
  cabina_sulla_vista(p.sovrapponi_cabina);
  scrivi_informazioni_fermata_partenza();
  scrivi_informazioni();

  p.strumenti();
  concludi_scenario();
  p.orologio();
  zona_memorizza();

  if (p.pannello_visibile()) f.Picture_comandi.Refresh();
  f.Refresh();
  f.Picture2.Refresh();
  return true;
}

// One frame; false when the run is left in it.
bool quadro(const passi_corsa& p) {
  azzera_variabili_corsa();
  osserva(passo_corsa::inizio_quadro);
  if (p.banco_al_quadro && banco_presente == -1) {
    e444r_passo_banco();
    e444r_passo_banco();
  }
  if (richiesta_pausa == -1) ferma_simulazione(1);
  if (!ciclo_pausa_corsa(p.passo_pausa)) return false;

  disegna_sfondo();
  aggiorna_orologio();
  p.sfondo_orologio();
  osserva(passo_corsa::orologio);

  p.modelli();
  p.pantografi_linea(1);
  osserva(passo_corsa::modelli);
  if (esci_scenario != 0) return false;

  p.verifica_preparazione();
  verifica_sovraccarica_condotta();
  p.passo_suoni();
  p.aggiorna_suoni();
  cambio_modo_rs(p);
  osserva(passo_corsa::suoni);

  mt_treno();
  if (p.suoni_porte) riproduci_suoni_porte();
  oggetti_vari();
  p.moto();
  ogg_ostacolo();
  p.compressore();
  aggiorna_riferimenti_posizione();
  se_c_e(p.temperature_reostato);
  osserva(passo_corsa::moto);
  if (esci_scenario != 0) return false;

  p.passo_suoni();
  p.disegna_rs();
  se_c_e(p.dopo_rs);
  if (esci_scenario != 0) return false;

  if (!blocco_disegno(p)) return false;
  osserva(passo_corsa::disegno);

  DoEvents();
  osserva(passo_corsa::attesa);
  return esci_scenario == 0;
}

}  // namespace

void esegui_corsa(const passi_corsa& passi) {
  if (avvio(passi)) {
    osserva(passo_corsa::avvio_finito);
    while (quadro(passi)) {
    }
  }
  if (fine_programma) {
    esci_scenario = 1;
    tipo_mezzo = "";
  }
  osserva(passo_corsa::uscita);
}

}  // namespace vardomix
