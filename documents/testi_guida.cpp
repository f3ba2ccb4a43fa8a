/*
 * Fills one of two text windows, RichTextBox1 for rich text or Text1 for plain text, with a guide,
 * the route notes or a key map. Each menu handler starts with apri_finestra, which closes what was
 * open and sets up the buttons, then loads its content. It ends with pulsanti_davanti, because
 * bringing a window to the front covers the buttons. A text that cannot be read ends in
 * file_mancante instead; only the route notes do without that notice and open an empty window.
 */
#include "documents/testi_guida.h"

#include <algorithm>
#include <string>

#include "documents/stato_documents.h"
#include "frame/form1.h"
#include "frame/stato_frame.h"
#include "frame/tastiera_mouse.h"
#include "frame/testi.h"
#include "platform/file_vb.h"
#include "platform/finestre_messaggio.h"
#include "platform/percorsi.h"
#include "platform/stampa.h"
#include "vehicles/mezzi.h"

namespace vardomix {

namespace {

constexpr COLORREF bianco = RGB(255, 255, 255);
constexpr size_t testo_massimo = size_t(16) << 20;

// The windows lie under the print and close buttons at their top right: their text starts
// below the buttons, so that no line is hidden under them.
int sotto_i_pulsanti(const Controllo& finestra) {
  const Form1_t& f = Form1;
  // The margin reaches from the window's top to the lower edge of Command20: a button at 5 and 20
  // high gives 25 for a window at 0. A window that starts lower than the buttons gets 0, not a
  // negative margin.
  return std::max(f.Command20.Top() + f.Command20.Height() - finestra.Top(), 0);
}

void apri_finestra() {
  Form1_t& f = Form1;
  chiudi_finestre();
  f.RichTextBox1.margine_superiore(sotto_i_pulsanti(f.RichTextBox1));
  f.Picture2.Visible(false);
  f.Command17(0).Visible(false);
  f.Command17(1).Visible(false);
  f.Command9.Visible(true);
  f.Command20.Visible(true);
  // The print button and the File menu's print item are set together at each opening, so both
  // follow what stampa_disponibile answers at that moment.
  const bool stampa = stampa_disponibile();
  f.Command9.Enabled(stampa);
  f.stampa_.Enabled(stampa);
}

// The buttons lie over the window that was just shown.
void pulsanti_davanti() {
  Form1.Command9.ZOrder(0);
  Form1.Command20.ZOrder(0);
}

// A help file that cannot be read: the window closes again with the missing-file notice.
void file_mancante() {
  chiudi_finestre();
  risultato_api = MsgBox(testi(78), vbOKOnly + vbInformation, testi(0));
}

// The path is recorded only after a successful load, because Command9_Click loads
// file_testo_visualizzato again before printing. It is kept as a program path, since the printing
// converts it to a native one itself.
bool mostra_rtf(const std::string& percorso) {
  Form1_t& f = Form1;
  f.RichTextBox1.BackColor(bianco);
  f.RichTextBox1.SelStart(0);
  const std::string nativo = percorso_nativo(percorso);
  if (!esiste_file(nativo) || !f.RichTextBox1.LoadFile(nativo, rtfRTF)) return false;
  f.RichTextBox1.SelStart(0);
  file_testo_visualizzato = percorso;
  return true;
}

void mostra_testo(const std::string& contenuto) {
  Form1_t& f = Form1;
  f.Text1.Text("");
  f.Text1.FontName("Courier New");
  f.Text1.FontSize(9);
  f.Text1.FontBold(false);
  // The window starts at 0 instead of 25 as in the document viewer, so it is 25 higher and its
  // lower edge stays the same. The move comes before the margin, which is computed from the
  // window's Top.
  f.Text1.Move(0, 0, 797, altezza_area_documenti + 25);
  f.Text1.margine_superiore(sotto_i_pulsanti(f.Text1));
  f.Text1.BackColor(bianco);
  f.Text1.Text(contenuto);
  f.Text1.Visible(true);
  f.Text1.ZOrder(0);
}

// An empty file and an unreadable one both give an empty string; only letto tells them apart.
std::string leggi_testo(const std::string& percorso, bool& letto) {
  const auto byte = leggi_file_intero(percorso_nativo(percorso), testo_massimo);
  letto = byte.has_value();
  return byte ? std::string(byte->begin(), byte->end()) : std::string();
}

}  // namespace

void istruzioni_brevi_programma__Click() {
  Form1_t& f = Form1;
  apri_finestra();
  f.Text1.Visible(false);
  f.RichTextBox1.Visible(true);
  f.RichTextBox1.ZOrder(0);
  if (!mostra_rtf(percorso_programma + "\\help\\istruzioni brevi.rtf")) {
    file_mancante();
    return;
  }
  pulsanti_davanti();
}

void istruzioni_programma__Click() {
  Form1_t& f = Form1;
  apri_finestra();
  f.Text1.Visible(false);
  f.RichTextBox1.Visible(true);
  f.RichTextBox1.ZOrder(0);
  f.RichTextBox1.SetFocus();
  // The value -1 makes Command9_Click ask for a confirmation before it prints this text.
  istruzioni_visualizzate = -1;
  const std::string manuale = banco_presente == -1 ? "\\help\\manuale Tolvane.rtf" : "\\help\\manuale Vardomix.rtf";
  if (!mostra_rtf(percorso_programma + manuale)) {
    file_mancante();
    return;
  }
  pulsanti_davanti();
}

void note_percorso_Click() {
  Form1_t& f = Form1;
  apri_finestra();
  f.Text1.Visible(false);
  f.RichTextBox1.Visible(true);
  f.RichTextBox1.ZOrder(0);
  f.RichTextBox1.SetFocus();
  f.RichTextBox1.BackColor(bianco);
  f.RichTextBox1.FontName("Courier New");
  f.RichTextBox1.FontSize(9);
  f.RichTextBox1.FontBold(false);
  // With nome_percorso "A" and nome_treno "B" the notes are scenari\A_B_note, looked for first as
  // .rtf and then as .txt. A rich text that exists but does not load also falls through to the
  // plain one.
  const std::string base = percorso_programma + "\\scenari\\" + nome_percorso + "_" + nome_treno + "_note";
  if (esiste_file(percorso_nativo(base + ".rtf")) && mostra_rtf(base + ".rtf")) {
    pulsanti_davanti();
    return;
  }
  f.RichTextBox1.Visible(false);
  std::string testo;
  if (esiste_file(percorso_nativo(base + ".txt"))) {
    bool letto = false;
    testo = leggi_testo(base + ".txt", letto);
  }
  mostra_testo(testo);
  pulsanti_davanti();
}

// A vehicle without a key map of its own for the desk falls back to file_tasti even when
// banco_presente is -1. A vehicle without file_tasti gives "" in either case.
std::string file_mappa_tasti() {
  const mezzo* m = trova_mezzo(tipo_mezzo);
  if (!m || !m->file_tasti) return "";
  if (banco_presente == -1 && m->file_tasti_banco) return percorso_programma + m->file_tasti_banco;
  return percorso_programma + m->file_tasti;
}

void comandi_tastiera__Click() {
  Form1_t& f = Form1;
  apri_finestra();
  f.RichTextBox1.Visible(false);
  const std::string file = file_mappa_tasti();
  bool letto = false;
  const std::string testo = file.empty() ? std::string() : leggi_testo(file, letto);
  // With no path letto is still false, so a vehicle without a key map and an unreadable file take
  // the same way out, while an empty file opens an empty window.
  if (!letto) {
    file_mancante();
    return;
  }
  mostra_testo(testo);
  pulsanti_davanti();
}

void Command20_Click() { chiudi_finestre(); }

}  // namespace vardomix
