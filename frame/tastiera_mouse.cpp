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
#include "vehicles/ale642/stato_ale642.h"
#include "vehicles/e444r/cabina.h"
#include "vehicles/e444r/corsa.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/taf/corsa_taf.h"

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
  if (d < 0) d += 86400;
  return d;
}

void ridisegna_in_pausa() {
  if (pausa_attiva == -1) {
    riprendi_simulazione();
    ferma_simulazione(1);
  }
}

// A region of the desk around an element's position: px + x0 < x < px + x1, py + y0 < y < py + y1.
struct regione {
  int32_t px, py;
  int32_t x0, x1, y0, y1;
  bool contiene(int32_t x, int32_t y) const {
    return x > px + x0 && x < px + x1 && y > py + y0 && y < py + y1;
  }
};

regione attorno(const POINTAPI& p, int32_t x0, int32_t x1, int32_t y0, int32_t y1) { return {p.x, p.y, x0, x1, y0, y1}; }

// A lever track: its position widened by the size of its sprite slot.
regione leva(int32_t px, int32_t py, int slot) {
  int32_t w = 0, h = 0;
  if (Form2.Picture13.esiste(slot)) {
    w = Form2.Picture13(slot).Width();
    h = Form2.Picture13(slot).Height();
  }
  return {px, py, -2, w + 1, -4, h + 3};
}

}  // namespace

int forma_puntatore_finestra(int32_t x, int32_t y) {
  if (tipo_mezzo != "642") return vbArrow;
  const regione regioni[] = {
      attorno(posizione_altri_comandi, 0, 110, 0, 30),
      attorno(posizione_tromba, 0, 30, 0, 30),
      attorno(posizione_fischio, 0, 30, 0, 30),
      attorno(posizione_pulsante_apertura_porte_sx, 0, 20, 0, 20),
      attorno(posizione_pulsante_chiusura_porte_sx, 0, 20, 0, 20),
      attorno(posizione_pulsante_apertura_porte_dx, 0, 20, 0, 20),
      attorno(posizione_pulsante_chiusura_porte_dx, 0, 20, 0, 20),
      attorno(posizione_rs_riconoscimento, -3, 15, -3, 15),
      attorno(posizione_rs_prericonoscimento, -3, 15, -3, 15),
      attorno(posizione_rs_riarmo_freno, -3, 15, -3, 15),
      attorno(posizione_rs_spia_supero_rosso, -2, 9, -2, 9),
      attorno(posizione_rs_chiave, -5, 25, -5, 27),
      attorno(posizione_freno_continuo, -25, 69, -73, 87),
      attorno(posizione_freno_moderabile, -40, 60, -60, 60),
      attorno(posizione_chiave_banco, 0, 25, 0, 25),
      attorno(posizione_ir_comando_apertura, -2, 22, -2, 22),
      attorno(posizione_ir_comando_chiusura, -2, 22, -2, 22),
      attorno(posizione_interruttore_cc, -2, 20, 0, 20),
      attorno(posizione_interruttore_t1, -2, 14, 0, 25),
      attorno(posizione_interruttore_t2, -2, 14, 0, 25),
      attorno(posizione_interruttore_gs, -2, 14, 0, 25),
      attorno(posizione_interruttore_compressori, -2, 14, 0, 25),
      attorno(posizione_interruttore_fari_bassi, -5, 20, -5, 20),
      attorno(posizione_interruttore_fari_alti, -4, 13, -6, 25),
      attorno(posizione_interruttore_prova_lampade, -4, 13, -6, 25),
      leva(leva_coppia_manuale_x, leva_coppia_manuale_y, 23),
      leva(leva_invertitore_x, leva_invertitore_y, 133),
      attorno(posizione_pulsante_prova_blocco_porte, 0, 20, 0, 20),
      attorno(posizione_pulsante_dx_prova_blocco_porte, 0, 20, 0, 20),
      attorno(posizione_interruttore_porte, 0, 20, 0, 20),
      attorno(posizione_interruttore_freno_a_molla, 0, 20, 0, 20),
      attorno(posizione_commutatore_motori, 0, 20, 0, 20),
      attorno(posizione_selettore_corrente_avviamento, 0, 20, 0, 20),
  };
  for (const regione& r : regioni)
    if (r.contiene(x, y)) return vbUpArrow;
  return vbArrow;
}

int forma_puntatore_pannello(int32_t x, int32_t y) {
  if (tipo_mezzo != "642") return vbArrow;
  const bool pilota = variante_682 != 0;
  const regione regioni[] = {
      attorno(pilota ? posizione_pilota_bipolare : posizione_bipolare, -4, 60, -4, 60),
      attorno(pilota ? posizione_pilota_interruttore_primo_alzamento : posizione_interruttore_primo_alzamento, -4, 25,
              -4, 30),
      attorno(pilota ? posizione_pilota_interruttore_frenatura_elettrica : posizione_interruttore_frenatura_elettrica,
              -4, 25, -4, 30),
      attorno(pilota ? posizione_pilota_commutatore_kc : posizione_commutatore_kc, -2, 35, -4, 30),
      attorno(pilota ? posizione_pilota_commutatore_schl : posizione_commutatore_schl, -2, 35, -4, 35),
      attorno(pilota ? posizione_pilota_commutatore_schm : posizione_commutatore_schm, -2, 35, -4, 35),
  };
  for (const regione& r : regioni)
    if (r.contiene(x, y)) return vbUpArrow;
  // The CE switch has no place on the semi-pilot trailer's panel.
  if (!pilota && attorno(posizione_commutatore_ce, -2, 35, -4, 30).contiene(x, y)) return vbUpArrow;
  // The hand-brake wheel: two bands left and right of its centre.
  const POINTAPI& freno = pilota ? posizione_pilota_freno_a_mano : posizione_freno_a_mano;
  const int32_t dx = std::abs(x - freno.x);
  if (dx > 40 && dx < 90 && std::abs(y - freno.y) < 50) return vbUpArrow;
  return vbArrow;
}

void funzioni_segrete(int16_t KeyCode, int16_t Shift) {
  if (Shift != vbShiftMask) return;
  switch (KeyCode) {
    case 'S':
      interdizione_trazione_freno = ~interdizione_trazione_freno;
      break;
    case 'A':
      funzioni_diagnostiche[0] = ~funzioni_diagnostiche[0];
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
      if (tipo_mezzo == "444R") {
        e444r_carica_cabina(percorso_programma +
                            (completo ? "\\444r\\cabina_444r.txt" : "\\444r\\banco_cabina_444r.txt"));
        e444r_carica_bitmap();
      } else if (tipo_mezzo == "TAF") {
        taf_carica_cabina(percorso_programma + (completo ? "\\taf\\cabina_taf.txt" : "\\taf\\banco_cabina_taf.txt"));
        taf_carica_bitmap();
      }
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
  if (stato_accesso == 3) {
    stato_accesso = 0;
    funzioni_segrete(KeyCode, Shift);
  }

  // 5. The running vehicle.
  if (pausa_attiva == 0) inoltra_evento_mezzo("KeyDown", KeyCode, Shift, 0, 0);

  // 6. Pause and resume.
  if (verifica_tasto(tasto_pausa, KeyCode, Shift)) {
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
