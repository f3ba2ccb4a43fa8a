/*
 * Serves the menu commands that alter a run: brake regime, moving the train to a typed position,
 * and entering a competition. The commands work on shared run state and bracket their dialogs with
 * the two menu states. Moving the train settles the clock first, then places the train, then
 * resets signal, sound, door and zone state to suit. Entering a competition only raises request
 * flags after its checks; no scenario is loaded here.
 */
#include "frame/menu_corsa.h"

#include <cmath>

#include "documents/stato_documents.h"
#include "frame/finestra_principale.h"
#include "frame/form1.h"
#include "frame/form2.h"
#include "frame/menu.h"
#include "frame/stato_frame.h"
#include "platform/eventi.h"
#include "platform/finestre_messaggio.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "scenario/stato_scenario.h"
#include "sound/stato_sound.h"
#include "supervision/aspetti_segnali.h"
#include "supervision/controllo_velocita.h"
#include "supervision/eventi_scenario.h"
#include "supervision/fermate.h"
#include "supervision/punteggio.h"
#include "supervision/stato_supervision.h"

namespace vardomix {

namespace {

// "No" is the default button, so a stray Enter declines.
bool domanda(int testo) { return MsgBox(testi(testo), vbYesNo + vbQuestion + vbDefaultButton2, testi(0)) == vbYes; }

std::string metri_interi(double posizione) { return CStr(Fix(posizione)); }

// The scheduled time of the scenario's last station: the record before the first one, from
// record 2 on, whose start is 0 (the last record when every one is used).
double orario_ultima_stazione() {
  // If records 1 to 4 are in use and record 5 starts at 0, the time of record 4 is returned.
  // Record 1 is not tested, so it is the result when record 2 is already empty.
  int ultima = numero_stazioni_scenario - 1;
  for (int i = 2; i < numero_stazioni_scenario; ++i)
    if (scenario.stazioni[static_cast<size_t>(i)].inizio == 0) {
      ultima = i - 1;
      break;
    }
  return scenario.stazioni[static_cast<size_t>(ultima)].orario;
}

// The time frame: hours and minutes proposed, typed values taken when "Cont." is pressed.
void chiedi_orario() {
  Form1_t& f = Form1;
  // The clock is in seconds and may run past midnight: 90,000 s is 25 h, proposed as 1 h 0 min.
  ore = resto_positivo(static_cast<int32_t>(Int(ora_simulata / 3600)), 24);
  minuti = resto_positivo(static_cast<int32_t>(Int(ora_simulata / 60)), 60);
  f.Text2(0).Text(CStr(ore));
  f.Text2(1).Text(CStr(minuti));
  f.Frame5.Visible(true);
  f.Frame5.ZOrder(0);
  esito_finestra_orario = 0;
  // DoEvents lets the frame's buttons set the outcome while this loop waits. Leaving the scenario
  // or the program also ends the wait, and the clock then stays as it was.
  while (esito_finestra_orario == 0 && esci_scenario == 0 && !fine_programma) {
    DoEvents();
    attesa_ms(5);
  }
  if (esito_finestra_orario == 1) {
    // Typed values wrap instead of being refused: 25 hours becomes 1. Accepting also drops the
    // seconds of the old time.
    ore = resto_positivo(CLng(numero_digitato(f.Text2(0).Text())), 24);
    minuti = resto_positivo(CLng(numero_digitato(f.Text2(1).Text())), 60);
    ora_simulata = minuti * 60.0 + ore * 3600.0;
  }
  f.Frame5.Visible(false);
}

// Events are cleared and their start timers disabled before the buffers are stopped, so no pending
// start remains. A buffer that is absent or not playing is passed over.
void lascia_suoni_scenario() {
  for (int i = 1; i <= numero_eventi_suono; ++i) {
    tipo_evento_suono& e = eventi_suono_scenario[static_cast<size_t>(i)];
    e.numero_suono = 0;
    e.condizione = 0;
    Form2.Timer_suono_scenario_start[static_cast<size_t>(i)].Enabled(false);
  }
  buffer_suono* buffer[] = {&buffer_scenario_1, &buffer_scenario_2, &buffer_scenario_3};
  for (int k = 1; k <= 3; ++k) {
    const buffer_suono& b = *buffer[k - 1];
    if (b && (b->GetStatus() & DSBSTATUS_PLAYING) != 0) {
      b->Stop();
      Form2.Timer_suono_scenario_stop[static_cast<size_t>(k)].Enabled(false);
    }
  }
}

void scegli_regime(Menu& voce, double regime) {
  Form1_t& f = Form1;
  // Comparing addresses leaves exactly one of the four items checked.
  for (Menu* m : {&f.freno_marcia_no, &f.freno_marcia_piccolo, &f.freno_marcia_grande, &f.freno_marcia_tempo})
    m->Checked(m == &voce);
  regime_freno = regime;
}

}  // namespace

// Blanks and tabs are removed first, so a grouped figure such as "12 500" is read as 12500.
double numero_digitato(const std::string& testo) {
  std::string compatto;
  compatto.reserve(testo.size());
  for (char c : testo)
    if (c != ' ' && c != '\t') compatto.push_back(c);
  return Val(compatto);
}

int32_t resto_positivo(int32_t valore, int32_t modulo) {
  if (modulo <= 0) return 0;
  // The C++ remainder takes the sign of the dividend: −61 by 60 gives −1, which is lifted to 59.
  const int64_t r = static_cast<int64_t>(valore) % modulo;
  return static_cast<int32_t>(r < 0 ? r + modulo : r);
}

void freno_marcia_no_Click() { scegli_regime(Form1.freno_marcia_no, 0); }
void freno_marcia_piccolo_Click() { scegli_regime(Form1.freno_marcia_piccolo, 0.2); }
void freno_marcia_grande_Click() { scegli_regime(Form1.freno_marcia_grande, 0.26); }
void freno_marcia_tempo_Click() { scegli_regime(Form1.freno_marcia_tempo, 0.261); }

void cambia_posizione_treno_Click() {
  // The old position is kept because the zone offset at the end needs the distance moved.
  const double p0 = posizione_treno;
  menu_disattiva();

  const std::string attuale = metri_interi(posizione_treno);
  const std::string prompt = testi(30) + "  " + attuale + "\r\n\r\n\r\n\r\n\r\n" + testi(40);
  const std::string risposta = InputBox(prompt, testi(38), attuale);
  double p = std::fabs(numero_digitato(risposta));

  // The prompt proposes whole metres, so confirming 1234 while standing at 1234.7 does not move
  // the train. An empty answer does not either, and a minus sign has already been dropped.
  if (!risposta.empty() && Fix(p) != Fix(posizione_treno)) {
    ora_simulata = orario_ultima_stazione();
    if (domanda(260)) chiedi_orario();
    int32_t modo = 1;
    posiziona_treno(p, modo);
    treno_avanti_disattivato = 1;
  }

  // From here on the resets run even when the train was not moved.
  prossimo_controllo_velocita = 0;
  menu_attiva();
  prova_freno_eseguita = 0;
  ora_superamento_segnale = 0;
  lascia_suoni_scenario();
  stato_pl_senza_barriere = 0;
  scenario_stabilizza();
  ritardo_marmotta_scaduto = 1;
  mt_aspetto_segnale_partenza();
  conteggio_segnali_gg = 0;
  tipo_segnale_gg = 0;
  disegna_una_volta();
  scrivi_finestra_centro(testi(92), 50);
  scrivi_finestra_basso(testi(134), 12);
  pulsante_apertura_porte_dx = 0;
  pulsante_apertura_porte_sx = 0;
  // The drawn counterparts take −1, which matches neither 0 nor 1, the values of the states
  // themselves.
  pulsante_apertura_porte_dx_disegnato = -1;
  pulsante_apertura_porte_sx_disegnato = -1;
  porte_aperte = 0;
  porte_chiuse = 1;
  porte_chiuse_disegnato = -1;
  // An offset of 200 with a move from 5300 to 5000 gives 500.
  scarto_zona = Mod(CLng(scarto_zona + p0 - posizione_treno), 1000);
}

void gara__Click() {
  // The first call closes open frames and documents, the second makes the menus usable again in
  // case the answer is no.
  menu_disattiva();
  menu_attiva();
  if (!domanda(44)) return;
  // A competition run is supervised with the tolerant speed control, whatever follows.
  v_tollerante_Click();
  if (codice_gara_atteso() != scenario.codice_gara) {
    risultato_api =
        MsgBox(testi(46), vbOKOnly, "  Linea  " + scenario.titolo_linea + "  Treno " + scenario.titolo_treno);
    return;
  }
  // The flag must be set before menu_attiva, which reads it to hide or disable the items barred in
  // a competition. menu_disattiva then disables the menu heads while the reload request is
  // pending.
  gara_attiva = -1;
  menu_attiva();
  menu_disattiva();
  richiesta_carica_scenario = -1;
  esci_scenario = 1;
  distanza_gara_con_rs = 0;
}

}  // namespace vardomix
