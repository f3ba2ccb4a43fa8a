/*
 * Turns key and mouse events of the main window into actions on the simulation, the document
 * viewer and the running vehicle. A key press passes through a fixed series of steps, none of
 * which ends it, so one key can act in several. Vehicle events go through inoltra_evento_mezzo,
 * after the surface and height of a mouse press have been stored in shared variables. Several
 * shared flags hold -1 for on and 0 for off, while the display switches hold 1 and 0.
 */
#include "frame/tastiera_mouse.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "documents/documenti.h"
#include "documents/stato_documents.h"
#include "frame/finestra_principale.h"
#include "frame/form1.h"
#include "frame/form2.h"
#include "frame/input.h"
#include "frame/pausa.h"
#include "frame/scelta_scenario.h"
#include "frame/stato_frame.h"
#include "frame/tasti.h"
#include "platform/finestre_messaggio.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "platform/tasti.h"
#include "supervision/stato_supervision.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/mezzi.h"

namespace vardomix {

namespace {

// Window-private state: the last toggle of the signal inset by key, and the access sequence
// of the hidden functions (its start and the number of access keys typed so far).
double ora_ultimo_segnale = -1e9;
double ora_inizio_accesso = 0;
int32_t stato_accesso = 0;

// Seconds from one reading of the time of day to another, across midnight.
double secondi_trascorsi(double da, double a) {
  double d = a - da;
  // From 86395 to 5 the difference is -86390, and adding a day gives 10 s.
  if (d < 0) d += 86400;
  return d;
}

// While paused, resumes and stops again at once; when running it does nothing, so callers need not
// test the pause themselves.
void ridisegna_in_pausa() {
  if (pausa_attiva == -1) {
    riprendi_simulazione();
    ferma_simulazione(1);
  }
}

}  // namespace

int forma_puntatore_finestra(int32_t x, int32_t y) {
  const mezzo* m = trova_mezzo(tipo_mezzo);
  return m && m->forma_puntatore_finestra ? m->forma_puntatore_finestra(x, y) : vbArrow;
}

int forma_puntatore_pannello(int32_t x, int32_t y) {
  const mezzo* m = trova_mezzo(tipo_mezzo);
  return m && m->forma_puntatore_pannello ? m->forma_puntatore_pannello(x, y) : vbArrow;
}

// The shift state must be exactly Shift, so Ctrl+Shift with the same letter is refused. The
// operator ~ switches a flag between 0 and -1, which works only while it holds one of these two
// values.
void funzioni_segrete(int16_t KeyCode, int16_t Shift) {
  if (Shift != vbShiftMask) return;
  switch (KeyCode) {
    case 'S':
      interdizione_trazione_freno = ~interdizione_trazione_freno;
      break;
    case 'A':
      funzioni_diagnostiche[0] = ~funzioni_diagnostiche[0];
      // The first two diagnostic functions exclude each other: switching one on clears the other,
      // switching it off leaves the other as it is.
      if (funzioni_diagnostiche[0] == -1) funzioni_diagnostiche[1] = 0;
      break;
    case 'D':
      funzioni_diagnostiche[1] = ~funzioni_diagnostiche[1];
      if (funzioni_diagnostiche[1] == -1) funzioni_diagnostiche[0] = 0;
      break;
    case 'F':
      funzioni_diagnostiche[2] = ~funzioni_diagnostiche[2];
      velocita_limite_rs_disegnata = -1;
      break;
    case 'G': {
      if (banco_presente != -1) break;
      layout_banco_completo = ~layout_banco_completo;
      const bool completo = layout_banco_completo == -1;
      const mezzo* m = trova_mezzo(tipo_mezzo);
      if (m && m->ricarica_layout_banco) m->ricarica_layout_banco(completo);
      disegna_una_volta();
      ridisegna_in_pausa();
      break;
    }
    default:
      break;
  }
}

bool chiudi_finestre() {
  Form1_t& f = Form1;
  bool chiuso = false;
  // Hiding this panel does not count as a closed window, so with nothing else open the result
  // stays false and Esc goes on to the question about leaving.
  f.Picture_comandi.Visible(false);
  if (f.Frame5.Visible()) {
    esito_finestra_orario = 2;
    chiuso = true;
  }
  documento_aperto = 0;
  if (f.RichTextBox1.Visible() || f.Text1.Visible()) {
    f.RichTextBox1.Visible(false);
    f.Text1.Visible(false);
    istruzioni_visualizzate = 0;
    f.Command9.Visible(false);
    f.Command20.Visible(false);
    f.stampa_.Enabled(false);
    f.Picture2.Visible(true);
    chiuso = true;
  }
  if (f.Picture12.Visible()) {
    // Picture11 is closed on its own first; a second call is needed to close the documents in
    // Picture12.
    if (f.Picture11.Visible()) {
      f.Picture11.Visible(false);
    } else {
      documenti_nascondi();
      for (int i = 0; i < int(documenti_treno.size()) && f.d_.esiste(i); ++i) f.d_(i).Checked(false);
      for (int i = 0; i < int(documenti_linea.size()) && f.dl_.esiste(i); ++i) f.dl_(i).Checked(false);
      for (int i = 0; i < int(documenti_mezzo.size()) && f.dmdt_.esiste(i); ++i) f.dmdt_(i).Checked(false);
      f.Picture2.Visible(true);
      f.stampa_.Enabled(false);
    }
    chiuso = true;
  }
  if (f.Frame1.Visible()) {
    Command5_Click();
    chiuso = true;
  }
  return chiuso;
}

void Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
  Form1_t& f = Form1;

  // 1.–2. Page scrolling of a document picture.
  if (KeyCode == VK_PRIOR && f.VScroll1.Visible()) {
    // Top is zero at the head of the page and negative further down. From -200 a step up gives
    // 100, which is held at 0.
    f.Image1.Top(std::min(f.Image1.Top() + 300, 0));
    f.VScroll1.Value(-f.Image1.Top());
  }
  if (KeyCode == VK_NEXT && f.VScroll1.Visible()) {
    int top = f.Image1.Top() - 300;
    if (-top > f.VScroll1.Max()) top = -f.VScroll1.Max();
    f.Image1.Top(top);
    f.VScroll1.Value(-top);
  }

  // 3.–4. The access sequence lapses after 10 s; once complete it hands this key over.
  if (stato_accesso > 0 && secondi_trascorsi(ora_inizio_accesso, Timer()) > 10) stato_accesso = 0;
  // The limit runs from the first access key to this one: with V typed at 0 s, a function key at 9
  // s works and one at 12 s does not. Any key uses the completed sequence up, even one that names
  // no function.
  if (stato_accesso == 3) {
    stato_accesso = 0;
    funzioni_segrete(KeyCode, Shift);
  }

  // 5. The running vehicle.
  if (pausa_attiva == 0) inoltra_evento_mezzo("KeyDown", KeyCode, Shift, 0, 0);

  // 6. Pause and resume.
  if (verifica_tasto(tasto_pausa, KeyCode, Shift)) {
    // The vehicle has been served before this test, so the press that starts the pause still
    // reaches it and the press that ends it does not.
    if (pausa_attiva == -1) {
      riprendi_simulazione();
    } else {
      ferma_simulazione(1);
    }
  }

  // 7. Esc: close what is open, or ask whether to leave.
  if (KeyCode == VK_ESCAPE) {
    if (modo_scelta_file == 1) Command19_Click();
    if (!chiudi_finestre()) {
      // The simulation is stopped before the modal box opens. No is the default button, so Enter
      // alone keeps the run.
      ferma_simulazione(1);
      const int risposta = MsgBox(testi(42), vbYesNo + vbQuestion + vbDefaultButton2, testi(0));
      risultato_api = risposta;
      if (risposta == vbYes) {
        tempo_fine_scenario = 0;
        esci_scenario = 1;
        tipo_mezzo = "";
        // No pending load may start another run (the final evaluation has asked for one).
        richiesta_carica_scenario = 0;
        richiesta_scenario_salvato = 0;
      } else {
        riprendi_simulazione();
      }
    }
  }

  // 8. Document pages.
  const bool precedente = verifica_tasto(tasto_pagina_precedente, KeyCode, Shift);
  const bool successiva = verifica_tasto(tasto_pagina_successiva, KeyCode, Shift);
  if (f.Picture12.Visible()) {
    if (precedente) Command2_Click();
    if (successiva) Command3_Click();
  } else if (precedente || successiva) {
    // With the viewer closed either key opens the first document found, trying the train, line and
    // vehicle lists in that order; an empty first name means the list is passed over.
    if (!documenti_treno[0].empty()) {
      tipo_documento_visualizzato = 0;
      indice_documento_treno = 0;
      d__Click(0);
    } else if (!documenti_linea[0].empty()) {
      tipo_documento_visualizzato = 1;
      indice_documento_linea = 0;
      dl__Click(0);
    } else if (!documenti_mezzo[0].empty()) {
      tipo_documento_visualizzato = 2;
      indice_documento_mezzo = 0;
      dmdt__Click(0);
    }
  }

  // 9. The repeated-signal inset, at most once a second.
  if (verifica_tasto(tasto_ridisegna_segnale, KeyCode, Shift) && !f.Text1.Visible() && !f.Picture14.Visible() &&
      !f.Frame1.Visible() && !f.RichTextBox1.Visible()) {
    const double adesso = Timer();
    // The absolute value lets a press through after midnight, when Timer falls back to near 0; the
    // start value of -1e9 lets the first one through.
    if (std::fabs(adesso - ora_ultimo_segnale) > 1) {
      ora_ultimo_segnale = adesso;
      f.disegna_segnale_.Checked(!f.disegna_segnale_.Checked());
      ridisegna_in_pausa();
    }
  }

  // 10. The display switches of the information rows.
  const std::pair<const tipo_tasto*, int32_t*> interruttori[] = {
      {&tasto_mostra_fotogrammi, &mostra_fotogrammi},
      {&tasto_mostra_penalita, &mostra_penalita},
      {&tasto_mostra_pendenza, &mostra_pendenza},
      {&tasto_mostra_velocita_ammessa, &mostra_velocita_ammessa},
      {&tasto_mostra_velocita_linea, &mostra_velocita_linea},
      {&tasto_mostra_progressiva, &mostra_progressiva},
  };
  for (const auto& [tasto, mostra] : interruttori)
    if (verifica_tasto(*tasto, KeyCode, Shift)) *mostra = *mostra == 0 ? 1 : 0;

  // 11. The access sequence: Shift alone with the three access keys in order.
  if ((Shift & 7) == vbShiftMask) {
    // The first key restarts the sequence and its clock from any state. A key out of turn leaves
    // the state unchanged, so V, R, R, X still completes it.
    if (KeyCode == tasti_accesso_segreto[0]) {
      ora_inizio_accesso = Timer();
      stato_accesso = 1;
    } else if (KeyCode == tasti_accesso_segreto[1] && stato_accesso == 1) {
      stato_accesso = 2;
    } else if (KeyCode == tasti_accesso_segreto[2] && stato_accesso == 2) {
      stato_accesso = 3;
    }
  }
}

void Form_KeyUp(int16_t& KeyCode, int16_t Shift) {
  if (pausa_attiva == 0 && banco_presente == 0) inoltra_evento_mezzo("KeyUp", KeyCode, Shift, 0, 0);
}

void Form_MouseDown(int16_t Button, int16_t Shift, float X, float Y) {
  if (pausa_attiva != 0) return;
  // Window and panel send the same event name, so the surface and height are stored first and the
  // two can be told apart.
  pressione_su_pannello = 0;
  cursore_y_pressione = CLng(Y);
  inoltra_evento_mezzo("MouseDown", Button, Shift, X, Y);
}

void Form_MouseUp(int16_t Button, int16_t Shift, float X, float Y) {
  if (pausa_attiva != 0) return;
  inoltra_evento_mezzo("MouseUp", Button, Shift, X, Y);
}

void Form_MouseMove(int16_t Button, int16_t Shift, float X, float Y) {
  (void)Button, (void)Shift;
  // The position is stored also during a pause and is shared with the panel's handler, so it holds
  // the coordinates of the surface last moved over.
  cursore_x = CLng(X);
  cursore_y = CLng(Y);
  Form1.MousePointer(forma_puntatore_finestra(cursore_x, cursore_y));
}

void Picture_comandi_MouseDown(int16_t Button, int16_t Shift, float X, float Y) {
  pressione_su_pannello = -1;
  cursore_y_pressione = CLng(Y);
  inoltra_evento_mezzo("MouseDown", Button, Shift, X, Y);
}

void Picture_comandi_MouseUp(int16_t Button, int16_t Shift, float X, float Y) {
  inoltra_evento_mezzo("MouseUp", Button, Shift, X, Y);
}

void Picture_comandi_MouseMove(int16_t Button, int16_t Shift, float X, float Y) {
  (void)Button, (void)Shift;
  cursore_x = CLng(X);
  cursore_y = CLng(Y);
  Form1.Picture_comandi.MousePointer(forma_puntatore_pannello(cursore_x, cursore_y));
}

}  // namespace vardomix
