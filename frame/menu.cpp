#include "frame/menu.h"

#include <string>

#include "desk_link/stato_desk_link.h"
#include "documents/documenti.h"
#include "documents/stato_documents.h"
#include "frame/form1.h"
#include "frame/pausa.h"
#include "frame/stato_frame.h"
#include "frame/tastiera_mouse.h"
#include "frame/testi.h"
#include "platform/finestre_messaggio.h"
#include "platform/numeri.h"
#include "platform/stampa.h"
#include "vehicles/e444r/stato_e444r.h"

namespace vardomix {

// Text of the notice that the preferences could not be written.
inline constexpr int testo_preferenze_non_salvate = 1161;

namespace {

// A document submenu from its list: an item per name (hidden when the name is empty), no
// check marks; the submenu is enabled only when the first name is not empty.
template <size_t N>
void prepara_menu_documenti(Menu& testa, ArrayControlli<Menu>& voci, const std::array<std::string, N>& nomi) {
  if (nomi[0].empty()) {
    testa.Enabled(false);
    return;
  }
  testa.Enabled(true);
  for (int i = 0; i <= voci.UBound() && i < int(N); ++i) {
    Menu& voce = voci(i);
    const std::string& nome = nomi[size_t(i)];
    if (!nome.empty()) {
      voce.Caption(documento_nome(nome));
      voce.Visible(true);
    } else {
      voce.Caption("");
      voce.Visible(false);
    }
    voce.Checked(false);
  }
}

}  // namespace

void menu_attiva() {
  Form1_t& f = Form1;
  menu_attiva_documenti_treno();
  prepara_menu_documenti(f.documenti_linea_, f.dl_, documenti_linea);
  prepara_menu_documenti(f.Documenti_mezzo_di_trazione_, f.dmdt_, documenti_mezzo);

  for (Menu* m : {&f.treno_, &f.opzioni_, &f.file_, &f.documenti_, &f.informazioni_}) m->Enabled(true);

  if (pausa_attiva == -1) {
    f.pausa_.Visible(false);
    f.continua_.Visible(true);
    f.continua_.Enabled(true);
  } else {
    f.pausa_.Visible(true);
    f.pausa_.Enabled(true);
    f.continua_.Visible(false);
  }

  const bool gara = gara_attiva == -1;
  f.controllo_limiti_velocita.Visible(!gara);
  f.treno_.Visible(!gara);
  for (Menu* m : {&f.scegli_percorso_treno, &f.apri_, &f.salva_, &f.percorso_corrente_iniziale, &f.gara_})
    m->Enabled(!gara);
  if (!gara) {
    f.controllo_limiti_velocita.Enabled(true);
    f.treno_.Enabled(true);
  }
}

void nascondi_istruzioni() {
  Form1_t& f = Form1;
  f.RichTextBox1.Visible(false);
  istruzioni_visualizzate = 0;
  f.Text1.Visible(false);
  f.Command9.Visible(false);
  f.Command20.Visible(false);
  f.stampa_.Enabled(false);
}

void menu_disattiva() {
  Form1_t& f = Form1;
  for (Menu* m : {&f.file_, &f.opzioni_, &f.treno_, &f.pausa_, &f.continua_, &f.informazioni_}) m->Enabled(false);

  nascondi_istruzioni();
  f.documenti_.Enabled(false);

  chiudi_finestre();
  f.Picture2.Visible(true);
  documenti_nascondi();
  f.Picture2.Visible(true);
}

void carica_preferenze() {
  Form1_t& f = Form1;
  // The offset is kept within the range the view can show, whatever the entry holds.
  scostamento_vista = intero_testo(501);
  if (scostamento_vista < 0) scostamento_vista = 0;
  if (scostamento_vista > scostamento_vista_massimo) scostamento_vista = scostamento_vista_massimo;
  altezza_scena = 297;
  f.Picture2.Top(-scostamento_vista);
  f.Picture2.Height(scostamento_vista + altezza_scena);

  f.visualizza_scroll_finestra.Checked(numero_testo(503) != 0);

  for (Menu* m : {&f.freno_marcia_no, &f.freno_marcia_piccolo, &f.freno_marcia_grande, &f.freno_marcia_tempo})
    m->Checked(false);
  switch (intero_testo(507)) {
    case 1:
      regime_freno = 0.2;
      f.freno_marcia_piccolo.Checked(true);
      break;
    case 2:
      regime_freno = 0.26;
      f.freno_marcia_grande.Checked(true);
      break;
    case 3:
      regime_freno = 0.261;
      f.freno_marcia_tempo.Checked(true);
      break;
    default:
      regime_freno = 0;
      f.freno_marcia_no.Checked(true);
      break;
  }

  f.riproduci_rumori_interruttori_banco_.Checked(numero_testo(627) != 0);
  f.riproduci_rumori_leve_banco_.Checked(numero_testo(657) != 0);

  porta_com = intero_testo(651);
  Menu* porte[] = {&f.com1_, &f.com2_, &f.com3_, &f.com4_};
  for (Menu* m : porte) m->Checked(false);
  if (porta_com >= 1 && porta_com <= 4) porte[porta_com - 1]->Checked(true);
}

void salva_preferenze_Click() {
  Form1_t& f = Form1;
  const auto scelta = [](bool si) { return std::string(si ? "1" : "0"); };
  testi(501) = Str(scostamento_vista);
  testi(503) = scelta(f.visualizza_scroll_finestra.Checked());
  if (f.freno_marcia_tempo.Checked()) testi(507) = std::string("3");
  if (f.freno_marcia_grande.Checked()) testi(507) = std::string("2");
  if (f.freno_marcia_piccolo.Checked()) testi(507) = std::string("1");
  if (f.freno_marcia_no.Checked()) testi(507) = std::string("0");
  testi(627) = scelta(f.riproduci_rumori_interruttori_banco_.Checked());
  testi(657) = scelta(f.riproduci_rumori_leve_banco_.Checked());
  testi(651) = CStr(porta_com);
  // The table is written to a new file that replaces the old one only when it is whole: a
  // failed write leaves the previous preferences (and every text) as they were. The box is
  // shown directly so that the run stays paused, as the menu left it.
  if (!salva_testi()) risultato_api = MsgBox(testi(testo_preferenze_non_salvate), vbOKOnly + vbInformation);
}

void file__Click() { ferma_simulazione(1); }
void opzioni__Click() { ferma_simulazione(1); }
void treno__Click() { ferma_simulazione(1); }
void documenti__Click() { ferma_simulazione(1); }
void informazioni__Click() { ferma_simulazione(1); }
void pausa__Click() { ferma_simulazione(1); }
void continua__Click() { riprendi_simulazione(); }

void stampa__Click() {
  if (documento_aperto == -1) {
    Form1.Picture11.Visible(true);
  } else {
    Command9_Click();
  }
}

void imposta_stampante_Click() {
  // Cancelling the dialog, or any error of it, changes nothing.
  (void)mostra_impostazione_stampante();
}

void informazioni_programma__Click() { risultato_api = MsgBox(testi(50), vbOKOnly, testi(0)); }

void visualizza_scroll_finestra_Click() {
  Form1_t& f = Form1;
  f.visualizza_scroll_finestra.Checked(!f.visualizza_scroll_finestra.Checked());
  const bool visibili = f.visualizza_scroll_finestra.Checked();
  f.Command17(0).Visible(visibili);
  f.Command17(1).Visible(visibili);
}

void visualizza_info_fermata_partenza_Click() {
  Menu& m = Form1.visualizza_info_fermata_partenza;
  m.Checked(!m.Checked());
}

void visualizza_messaggi_attivato_Click() {
  Form1.visualizza_messaggi_attivato.Checked(true);
  Form1.visualizza_messaggi_disattivato.Checked(false);
}

void visualizza_messaggi_disattivato_Click() {
  Form1.visualizza_messaggi_disattivato.Checked(true);
  Form1.visualizza_messaggi_attivato.Checked(false);
}

void riproduci_rumori_leve_banco__Click() {
  Menu& m = Form1.riproduci_rumori_leve_banco_;
  m.Checked(!m.Checked());
}

void disegna_segnale__Click() {
  Form1_t& f = Form1;
  f.disegna_segnale_.Checked(!f.disegna_segnale_.Checked());
  // The scene is drawn again with the new setting while the run stays paused.
  if (!f.RichTextBox1.Visible() && !f.Frame1.Visible() && !f.Picture14.Visible() && !f.Text1.Visible()) {
    riprendi_simulazione();
    ferma_simulazione(1);
  }
}

}  // namespace vardomix
