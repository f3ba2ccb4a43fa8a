#include "documents/stampa_documenti.h"

#include <string>
#include <vector>

#include "documents/elenchi_documenti.h"
#include "documents/stato_documents.h"
#include "documents/visore_documenti.h"
#include "frame/form1.h"
#include "frame/stato_frame.h"
#include "frame/tastiera_mouse.h"
#include "frame/testi.h"
#include "platform/file_vb.h"
#include "platform/finestre_messaggio.h"
#include "platform/percorsi.h"
#include "platform/stampa.h"
#include "platform/testo.h"

namespace vardomix {

namespace {

constexpr COLORREF bianco = RGB(255, 255, 255);
constexpr COLORREF giallo_rallentamenti = RGB(240, 240, 64);
constexpr size_t testo_massimo = size_t(16) << 20;
// The notice that a print job failed.
inline constexpr int testo_stampa_non_riuscita = 1199;
// The notice that a print went to a PDF file, there being no printer; the files follow it.
inline constexpr int testo_stampa_in_pdf = 1169;

// The PDF files written by the jobs of the print action under way.
std::vector<std::string> pdf_scritti;

bool conferma(int testo) {
  const int r = MsgBox(testi(testo), vbYesNo + vbQuestion + vbDefaultButton2, testi(0));
  risultato_api = r;
  return r == vbYes;
}

// Ends the job; a failure is reported and the run goes on. A job that went to a PDF file
// (no printer on the system) is noted, to be told at the end of the print action.
void fine_lavoro() {
  if (!Printer.EndDoc()) {
    risultato_api = MsgBox(testi(testo_stampa_non_riuscita), vbOKOnly + vbInformation, testi(0));
    return;
  }
  const std::string pdf = ultimo_file_pdf();
  if (!pdf.empty()) pdf_scritti.push_back(pdf);
}

// The end of a print action: where its PDF files went, when it wrote any, in one notice.
void di_dove_sono_le_stampe() {
  if (pdf_scritti.empty()) return;
  std::string testo = testi(testo_stampa_in_pdf);
  for (const std::string& pdf : pdf_scritti) testo += "\r\n" + pdf;
  pdf_scritti.clear();
  risultato_api = MsgBox(testo, vbOKOnly + vbInformation, testi(0));
}

int ultimo_indice(int tipo) {
  return tipo == 1 ? int(documenti_linea.size()) - 1 : tipo == 2 ? int(documenti_mezzo.size()) - 1
                                                                 : int(documenti_treno.size()) - 1;
}

int32_t indice_visualizzato(int tipo) {
  return tipo == 1 ? indice_documento_linea : tipo == 2 ? indice_documento_mezzo : indice_documento_treno;
}

// Shows again the document of the shown list, or closes the viewer when its slot is empty.
void mostra_di_nuovo(int tipo) {
  const std::string base = base_documento(tipo, indice_visualizzato(tipo));
  if (base.empty()) {
    chiudi_finestre();
    return;
  }
  documenti_visualizza(base);
}

}  // namespace

void stampa_immagine_documento() {
  const Form1_t& f = Form1;
  Printer.ScaleMode(vbMillimeters);
  const Superficie& immagine = f.Image1.Picture();
  if (immagine.vuota()) return;
  const double r = double(immagine.larghezza()) / double(immagine.altezza());
  double l = 0, a = 0;
  if (r <= 210.0 / 297.0) {
    l = r * 297;
    a = 297;
  } else {
    l = 210;
    a = 210 / r;
  }
  Printer.PaintPicture(immagine, 10, 10, l - 20, a - 20);
}

void stampa_testo_documento(int divisore, int righe_vuote) {
  Printer.ForeColor = RGB(0, 0, 0);
  Printer.FontName = "Courier New";
  Printer.FontSize = 10;
  Printer.FontBold = false;
  Printer.FontSize = 10;
  Printer.ScaleLeft = -Printer.ScaleWidth() / divisore;
  Printer.CurrentX = 0;
  Printer.CurrentY = 0;
  for (int k = 0; k < righe_vuote; ++k) Printer.Print("");
  Printer.Print(Form1.Text1.Text());
}

void Command1_Click() {
  Form1.Picture11.Visible(true);
  Form1.Picture11.ZOrder(0);
}

void Command8_Click() { Form1.Picture11.Visible(false); }

void stampa_gruppo() {
  Form1_t& f = Form1;
  f.Picture11.Visible(false);
  const int tipo = tipo_documento_visualizzato;
  if (tipo < 0 || tipo > 2) return;
  for (int k = 0; k <= ultimo_indice(tipo); ++k) {
    const std::string base = base_documento(tipo, k);
    if (base.empty()) continue;
    const std::string file = file_documento(base);
    bool stampato = false;
    if (!file.empty() && LCase(Right(file, 4)) != ".txt") {
      if (f.Image1.LoadPicture(percorso_nativo(file))) {
        stampa_immagine_documento();
        stampato = true;
      }
    } else if (!file.empty()) {
      if (const auto byte = leggi_file_intero(percorso_nativo(file), testo_massimo)) {
        f.Text1.Text(std::string(byte->begin(), byte->end()));
        f.Text1.BackColor(InStr(1, base, "rallentament", true) > 0 ? giallo_rallentamenti : bianco);
        f.Text1.Move(0, 25, 797, altezza_area_documenti);
        f.Text1.margine_superiore(0);
        f.Text1.Visible(true);
        stampa_testo_documento(40, 1);
        stampato = true;
      }
    }
    // A document that is missing or cannot be read is reported and left out; the rest prints.
    if (!stampato) {
      risultato_api = MsgBox(testi(78), vbOKOnly + vbInformation, testi(0));
      continue;
    }
    Printer.NewPage();
  }
  fine_lavoro();
}

void Command6_Click() {
  Form1_t& f = Form1;
  if (!conferma(196)) {
    f.Picture11.Visible(false);
    return;
  }
  f.Picture11.Visible(false);
  if (f.Text1.Visible()) stampa_testo_documento(40, 1);
  else stampa_immagine_documento();
  fine_lavoro();
  di_dove_sono_le_stampe();
}

void Command7_Click() {
  if (!conferma(194)) {
    Form1.Picture11.Visible(false);
    return;
  }
  stampa_gruppo();
  mostra_di_nuovo(tipo_documento_visualizzato);
  di_dove_sono_le_stampe();
}

void Command16_Click() {
  if (!conferma(194)) {
    Form1.Picture11.Visible(false);
    return;
  }
  for (int tipo = 0; tipo <= 2; ++tipo) {
    tipo_documento_visualizzato = tipo;
    stampa_gruppo();
  }
  tipo_documento_visualizzato = 0;
  // With no train document there is nothing to show again: the viewer closes.
  mostra_di_nuovo(0);
  di_dove_sono_le_stampe();
}

void Command9_Click() {
  Form1_t& f = Form1;
  if (f.Text1.Visible()) {
    stampa_testo_documento(15, 3);
    fine_lavoro();
  }
  // The manual is printed only when the driver confirms it.
  if (f.RichTextBox1.Visible() && (istruzioni_visualizzate != -1 || conferma(192))) {
    if (!file_testo_visualizzato.empty()) f.RichTextBox1.LoadFile(percorso_nativo(file_testo_visualizzato), rtfRTF);
    Printer.Print("");
    fine_lavoro();
    f.RichTextBox1.SelPrint(Printer);
    fine_lavoro();
  }
  di_dove_sono_le_stampe();
}

}  // namespace vardomix
