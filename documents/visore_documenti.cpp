/*
 * Shows one scenario document at a time in place of the scene: a picture in Image1 inside the
 * frame Picture14, or a text in Text1, under the bar Picture12. The menu items and the page
 * buttons first store the list and its index in the shared state, then pass the base path to
 * documenti_visualizza. That order matters, because the title and the menu check are taken from
 * the shared state and not from the path. A document that cannot be shown ends in
 * documento_non_disponibile, which brings the scene back. In the two chart modes the page buttons
 * step through the file list File1 instead.
 */
#include "documents/visore_documenti.h"

#include <array>
#include <cmath>
#include <string>

#include "documents/elenchi_documenti.h"
#include "documents/stato_documents.h"
#include "frame/form1.h"
#include "frame/pausa.h"
#include "frame/scelta_scenario.h"
#include "frame/stato_frame.h"
#include "frame/tastiera_mouse.h"
#include "frame/testi.h"
#include "platform/file_vb.h"
#include "platform/finestre_messaggio.h"
#include "platform/numeri.h"
#include "platform/percorsi.h"
#include "platform/stampa.h"
#include "platform/testo.h"

namespace vardomix {

namespace {

constexpr int spessore_barra = 21;  // px
constexpr COLORREF bianco = RGB(255, 255, 255);
constexpr COLORREF giallo_rallentamenti = RGB(240, 240, 64);
// Largest text document shown (the text window's practical limit).
constexpr size_t testo_massimo = size_t(16) << 20;

// A document that cannot be shown: the box, and the scene back in place.
void documento_non_disponibile() {
  Form1_t& f = Form1;
  // The scene is put back before the box opens, since MsgBox waits for the driver's answer.
  documenti_nascondi();
  f.Picture2.Visible(true);
  risultato_api = MsgBox(testi(78), vbOKOnly + vbInformation, testi(0));
}

// Gives null for a list number outside 0…2 or an item that does not exist, so callers test the
// result before using it.
Menu* voce_documento(int tipo, int indice) {
  Form1_t& f = Form1;
  ArrayControlli<Menu>* voci = tipo == 0 ? &f.d_ : tipo == 1 ? &f.dl_ : tipo == 2 ? &f.dmdt_ : nullptr;
  if (!voci || !voci->esiste(indice)) return nullptr;
  return &(*voci)(indice);
}

// Returns a reference, so that callers can move the index of the list they name. Any number other
// than 1 and 2 means the train list, as in dimensione.
int32_t& indice_di(int tipo) {
  return tipo == 1 ? indice_documento_linea : tipo == 2 ? indice_documento_mezzo : indice_documento_treno;
}

bool pieno(int tipo, int indice) { return !base_documento(tipo, indice).empty(); }

int dimensione(int tipo) {
  return tipo == 1 ? int(documenti_linea.size()) : tipo == 2 ? int(documenti_mezzo.size()) : int(documenti_treno.size());
}

// Searches from the end, so empty slots in between do not matter: with slots 0, 1 and 4 filled the
// result is 4. An entirely empty list gives -1.
int ultimo_pieno(int tipo) {
  for (int k = dimensione(tipo) - 1; k >= 0; --k)
    if (pieno(tipo, k)) return k;
  return -1;
}

void apri_da_menu(int tipo, int16_t indice) {
  Form1_t& f = Form1;
  if (!f.documenti_.Enabled()) return;
  Menu* voce = voce_documento(tipo, indice);
  // The check mark tells whether this document is the one on screen: documenti_visualizza leaves
  // it on that item alone, and a second click on it closes the viewer.
  if (voce && voce->Checked()) {
    chiudi_finestre();
    f.Picture2.Visible(true);
    documenti_nascondi();
  } else {
    chiudi_finestre();
    f.Picture2.Visible(false);
    // List and index are stored before the document is opened, because documenti_visualizza reads
    // them for the title and the check.
    tipo_documento_visualizzato = tipo;
    indice_di(tipo) = indice;
    const std::string base = base_documento(tipo, indice);
    if (base.empty()) documento_non_disponibile();
    else documenti_visualizza(base);
  }
  // While this is 1, cambia_pagina ignores the page buttons unless the run is paused.
  cambio_pagina_in_corso = 1;
}

// The change comes from the program (a layout resetting the bar), not from the driver.
bool dal_programma(const BarraScorrimento& b) { return !b.cambio_dall_utente(); }

// How far the picture is moved left: the bar's value, in pixels. A picture wider than the
// bar's range (a zone chart of many hours: the bar counts no further than 32,767) is moved in
// proportion, so that the bar's end shows the picture's end.
int spostamento_orizzontale_immagine() {
  const Form1_t& f = Form1;
  const int valore = f.HScroll1.Value(), massimo = f.HScroll1.Max();
  // The bar's own range, were it not capped: the picture's width past the frame's.
  const int corsa = f.Image1.Width() - f.Picture14.Width() + 2;
  if (massimo < 32767 || corsa <= massimo) return valore;
  // For a picture 100,000 wide in a frame of 1,000, corsa is 99,002, and the bar's end at 32,767
  // moves the picture by exactly that much. The product there is about 3.2 billion, too large for
  // 32 bits, hence int64_t.
  return int(int64_t(valore) * corsa / massimo);
}

}  // namespace

// The order of the extensions decides when several files share a base: a .jpg is taken before a
// .txt.
std::string file_documento(const std::string& base) {
  for (const char* e : {".bmp", ".rle", ".wmf", ".gif", ".jpg", ".txt"}) {
    const std::string p = base + e;
    if (esiste_file(percorso_nativo(p))) return p;
  }
  return "";
}

// Each bar takes 21 pixels from the frame and can thereby make the other one necessary, so the
// width is tested twice. In an area of 800 × 500, a picture of 790 × 600 fits in width at first;
// the vertical bar narrows the frame to 779, and the second test then shows the horizontal bar
// too. The height needs no second test, because the second width test can only add a bar when the
// vertical one is already there.
void disponi_riquadro_immagine(int32_t w, int32_t h) {
  Form1_t& f = Form1;
  const int fw = larghezza_area_documenti, fh = altezza_area_documenti, s = spessore_barra;
  f.Picture14.Move(0, 25, fw, fh);
  // May run twice in one layout: it places the frame from fixed values, not from its present
  // position, so the repeat does not move it further down.
  const auto mostra_orizzontale = [&] {
    f.HScroll1.Value(0);
    f.HScroll1.Visible(true);
    f.Picture14.Move(0, 25 + s, f.Picture14.Width(), fh - s);
  };
  if (f.Picture14.Width() <= w) mostra_orizzontale();
  else f.HScroll1.Visible(false);
  if (f.Picture14.Height() <= h) {
    f.VScroll1.Value(0);
    f.VScroll1.Visible(true);
    f.Picture14.Width(fw - s);
  } else {
    f.VScroll1.Visible(false);
  }
  if (f.Picture14.Width() <= w) mostra_orizzontale();
  else f.HScroll1.Visible(false);

  f.Image1.Move(0, 0);
  const int pw = f.Picture14.Width(), ph = f.Picture14.Height();
  f.HScroll1.Move(1, 25, pw - 2, s);
  // The range goes 2 pixels past the hidden part: a picture 1,000 wide in a frame of 779 gives
  // 223, and at the bar's end the picture's right edge stands at 777. A picture exactly as wide as
  // the frame still gets a bar, with a range of 2.
  f.HScroll1.Max(CInt(double(w) - pw + 2));
  f.HScroll1.LargeChange(CInt(double(pw)));
  f.HScroll1.SmallChange(2);
  f.VScroll1.Move(pw - 1, f.Picture14.Top(), s, ph);
  f.VScroll1.Max(CInt(double(h) - ph + 2));
  f.VScroll1.LargeChange(CInt(double(ph)));
  f.VScroll1.SmallChange(2);
  // With both bars shown, the horizontal one takes its width from the title bar instead of from
  // the narrowed frame.
  if (f.VScroll1.Visible()) f.HScroll1.Width(f.Picture12.Width() - 2);
}

// The picture must already be loaded, since the layout uses the size of Image1. The frame comes to
// the front before the bars, or it would cover them.
void mostra_riquadro_immagine() {
  Form1_t& f = Form1;
  disponi_riquadro_immagine(f.Image1.Width(), f.Image1.Height());
  f.Picture14.Visible(true);
  f.Picture14.ZOrder(0);
  if (f.HScroll1.Visible()) f.HScroll1.ZOrder(0);
  if (f.VScroll1.Visible()) f.VScroll1.ZOrder(0);
}

void titolo_barra_documenti(const std::string& titolo) {
  Form1_t& f = Form1;
  f.Label1.Caption("");
  f.Label1.Width(2);
  f.Label1.AutoSize(true);
  f.Label1.BackStyle(1);
  f.Label1.BackColor(bianco);
  f.Label1.Caption("  " + titolo + "  ");
  // The label's height is read after the caption has been set with AutoSize on, so the move comes
  // last. Buttons 25 high and a label 15 high put it at 5.
  f.Label1.Move(1, std::abs(f.Command1.Height() - f.Label1.Height()) / 2);
}

void documenti_visualizza(const std::string& percorso) {
  Form1_t& f = Form1;
  chiudi_finestre();
  // Back to document mode, so that the page buttons go through the lists again and not through
  // File1.
  modo_scelta_file = 0;

  const std::string file = file_documento(percorso);
  if (file.empty()) {
    documento_non_disponibile();
    return;
  }
  const std::string nativo = percorso_nativo(file);
  if (LCase(Right(file, 4)) == ".txt") {
    const auto byte = leggi_file_intero(nativo, testo_massimo);
    if (!byte) {
      documento_non_disponibile();
      return;
    }
    f.Text1.Text(std::string(byte->begin(), byte->end()));
    f.Text1.FontName("Courier New");
    f.Text1.FontSize(9);
    f.Text1.FontBold(false);
    // The whole path is searched, folder names included, and the word is cut short so that both
    // its singular and its plural match.
    f.Text1.BackColor(InStr(1, percorso, "rallentament", true) > 0 ? giallo_rallentamenti : bianco);
    f.Text1.Move(0, 25, 797, altezza_area_documenti);
    f.Text1.margine_superiore(0);  // below the bar: nothing lies over the text
    f.Text1.Visible(true);
    f.Text1.ZOrder(0);
  } else {
    if (!f.Image1.LoadPicture(nativo)) {
      documento_non_disponibile();
      return;
    }
    mostra_riquadro_immagine();
  }

  f.Command2.Visible(true);
  f.Command3.Visible(true);
  f.Command1.Visible(true);
  f.Picture12.Visible(true);
  f.Picture12.ZOrder(0);
  f.Label1.Visible(true);
  f.Command17(0).Visible(false);
  f.Command17(1).Visible(false);

  const bool stampa = stampa_disponibile();
  f.Command1.Enabled(stampa);
  f.stampa_.Enabled(stampa);

  // Title: the menu caption, its first letter in capitals, on a white ground.
  std::string titolo;
  if (Menu* voce = voce_documento(tipo_documento_visualizzato, indice_di(tipo_documento_visualizzato)))
    titolo = voce->Caption();
  // The test for an empty title is needed: substr(1) on an empty string throws.
  if (!titolo.empty()) titolo = UCase(titolo.substr(0, 1)) + titolo.substr(1);
  titolo_barra_documenti(titolo);

  // The checks are cleared in all three lists, because the document shown before may belong to
  // another one.
  for (ArrayControlli<Menu>* voci : {&f.d_, &f.dl_, &f.dmdt_})
    for (int k = voci->LBound(); k <= voci->UBound(); ++k)
      if (voci->esiste(k)) (*voci)(k).Checked(false);
  if (Menu* voce = voce_documento(tipo_documento_visualizzato, indice_di(tipo_documento_visualizzato)))
    voce->Checked(true);

  // Set for texts as well as pictures, and only here at the end: the returns above for a document
  // that cannot be shown do not reach it.
  documento_aperto = -1;
}

// Text1, the menu checks and documento_aperto are not touched here.
void documenti_nascondi() {
  Form1_t& f = Form1;
  for (Controllo* c : {static_cast<Controllo*>(&f.Picture12), static_cast<Controllo*>(&f.Picture14),
                       static_cast<Controllo*>(&f.HScroll1), static_cast<Controllo*>(&f.VScroll1),
                       static_cast<Controllo*>(&f.Label1)})
    c->Visible(false);
  // The picture goes with the viewer: a zone chart of a long run is over a hundred megabytes,
  // which would otherwise stay for the rest of the session, and be held beside the next one.
  f.Image1.LoadPicture("");
  const bool pulsanti = f.visualizza_scroll_finestra.Checked();
  f.Command17(0).Visible(pulsanti);
  f.Command17(1).Visible(pulsanti);
}

void d__Click(int16_t Index) { apri_da_menu(0, Index); }
void dl__Click(int16_t Index) { apri_da_menu(1, Index); }
void dmdt__Click(int16_t Index) { apri_da_menu(2, Index); }

namespace {

void cambia_pagina(bool avanti) {
  Form1_t& f = Form1;
  if (cambio_pagina_in_corso == 1 && pausa_attiva == 0) return;
  cambio_pagina_in_corso = 1;
  chiudi_finestre();

  if (modo_scelta_file == 1 || modo_scelta_file == 2) {
    const int n = f.File1.ListCount();
    if (n <= 0) return;
    int k = f.File1.ListIndex();
    // Wraps at both ends: with 5 files, next after 4 is 0 and previous before 0 is 4. With nothing
    // selected (-1), next gives 0 and previous 4.
    k = avanti ? (k + 1 >= n ? 0 : k + 1) : (k - 1 < 0 ? n - 1 : k - 1);
    f.File1.ListIndex(k);
    Command4_Click();
    return;
  }

  int tipo = tipo_documento_visualizzato;
  if (tipo < 0 || tipo > 2) tipo = 0;
  if (avanti) {
    int& i = indice_di(tipo);
    ++i;
    // The bound is tested first, so pieno is not asked about a slot past the list's end. Going
    // forward, the first empty slot counts as the end of the list.
    if (i >= dimensione(tipo) || !pieno(tipo, i)) {
      indice_documento_treno = indice_documento_linea = indice_documento_mezzo = 0;
      // Tries the following lists in a circle and the present one last: from list 1 the order is
      // 2, 0, 1. The indices were set to 0 just before, so the list entered starts at its first
      // document. If no list has a first document, tipo stays and the empty base is reported
      // below.
      for (int passo = 1; passo <= 3; ++passo) {
        const int t = (tipo + passo) % 3;
        if (pieno(t, 0)) {
          tipo = t;
          break;
        }
      }
    }
  } else {
    int& i = indice_di(tipo);
    if (i > 0) {
      --i;
    } else {
      i = 0;
      for (int passo = 1; passo <= 3; ++passo) {
        // The added 3 keeps the dividend from going negative, where % would give a negative
        // result: from list 0 the order is 2, 1, 0. The list found is entered at its last filled
        // slot.
        const int t = (tipo + 3 - passo) % 3;
        const int u = ultimo_pieno(t);
        if (u >= 0) {
          tipo = t;
          indice_di(t) = u;
          break;
        }
        indice_di(t) = 0;
      }
    }
  }
  tipo_documento_visualizzato = tipo;
  const std::string base = base_documento(tipo, indice_di(tipo));
  if (base.empty()) {
    documento_non_disponibile();
    return;
  }
  documenti_visualizza(base);
}

}  // namespace

void Command2_Click() { cambia_pagina(false); }
void Command3_Click() { cambia_pagina(true); }

// The picture moves left as the bar's value grows. The run is stopped only when the driver moved
// the bar, not when a new layout sets it back to 0.
void HScroll1_Change() {
  Form1.Image1.Left(-spostamento_orizzontale_immagine());
  if (!dal_programma(Form1.HScroll1)) ferma_simulazione(1);
}
// Scroll events come while the thumb is being dragged and Change when it is released, so both
// handlers move the picture.
void HScroll1_Scroll() { HScroll1_Change(); }
void VScroll1_Change() { Form1.Image1.Top(-Form1.VScroll1.Value()); }
void VScroll1_Scroll() { VScroll1_Change(); }
// The vertical bar stops the run when it receives the focus, so its Change handler needs no test
// of who moved it.
void VScroll1_GotFocus() { ferma_simulazione(1); }

}  // namespace vardomix
