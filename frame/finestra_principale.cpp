/*
 * Lays out the main window at start-up, shows a waiting picture until a vehicle draws its scene,
 * and writes text bands over the scene canvas Picture2. Form_Load calls sistema_finestre before
 * carica_immagine_iniziale, and disegna_una_volta later swaps the picture for the canvas.
 * scostamento_vista links the parts: the layout puts the canvas that many pixels above the
 * window's top, the text bands add it back, and the view buttons change it within its range.
 */
#include "frame/finestra_principale.h"

#include "frame/aiuti_numerici.h"
#include "frame/form1.h"
#include "frame/messaggi.h"
#include "frame/stato_frame.h"
#include "platform/eventi.h"
#include "platform/file_vb.h"
#include "platform/finestre_messaggio.h"
#include "platform/gdi.h"
#include "platform/numeri.h"
#include "platform/percorsi.h"
#include "scenario/controlli_configurazione.h"
#include "supervision/stato_supervision.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/mezzi.h"
#include "view/colori_scena_nomi.h"

namespace vardomix {

namespace {
// The waiting picture is read once in the program's life.
bool immagine_attesa_letta = false;
}  // namespace

void dimentica_immagine_attesa() { immagine_attesa_letta = false; }

void sistema_finestre() {
  Form1_t& f = Form1;

  // 1. Screen width.
  const int larghezza = larghezza_schermo();
  // Widths from 790 to 809 take the last branch. At 15 twips per pixel -36 gives -2.4, rounded to
  // -2, so on an 800 pixel screen the 803 pixel window runs from -2 to 801.
  if (larghezza < 790) {
    risultato_api = MsgBox(testi(48), vbOKOnly, testi(0));
    // The first scenario load sets tipo_mezzo again and the outer loop clears esci_scenario,
    // so the program goes on in a window wider than the screen.
    esci_scenario = 1;
    tipo_mezzo = "";
  } else if (larghezza >= 810) {
    f.Move(0, 0);
  } else {
    // −36 twips at 15 twips per pixel.
    f.Move(CLng(-36.0 / TwipsPerPixelX), CLng(-36.0 / TwipsPerPixelY));
  }

  // 2. Colour depth.
  const int bit = bit_per_pixel_schermo();
  // A depth of 0 or less brings no message, while 24 bits still does.
  if (bit > 0 && bit < 28) risultato_api = MsgBox(testi(321), vbOKOnly, testi(0));

  // 3. The window's outer size.
  f.Width(803);
  f.Height(602);

  // 4. The accepted position, in twips.
  finestra_principale_top = f.Top() * TwipsPerPixelY;
  finestra_principale_left = f.Left() * TwipsPerPixelX;

  // 5. The controls.
  const int altezza_interna = f.ScaleHeight();
  // The canvas starts above the window by the view offset and is taller by the same amount, so its
  // lower edge stays at altezza_scena.
  f.Picture2.Move(0, -scostamento_vista, 600, altezza_scena + scostamento_vista);
  f.Command17(1).Move(600 - 18, 30, 18, 22);
  f.Command17(0).Move(600 - 18, 30 + 22, 18, 22);
  f.RichTextBox2.Move(0, 297 - 75, 600, 75);
  f.Command17(2).Move(600 - 60, 222 - 22 + 1, 60, 22);
  f.RichTextBox1.Move(0, 0, 800, altezza_interna);
  f.Picture12.Move(0, 0, 797, 25);
  f.Command19.Move(705, 0, 71, 24);
  // The buttons are placed from right to left, each reading the Left of the one before: 705, then
  // 633, 531 and 429. Changing the order would use stale positions.
  f.Command1.Move(f.Command19.Left() - 71 - 1, 0, 71, f.Command19.Height());
  f.Command3.Move(f.Command1.Left() - 101 - 1, 0, 101, f.Command19.Height());
  f.Command2.Move(f.Command3.Left() - 101 - 1, 0, f.Command3.Width(), f.Command19.Height());
  f.Label1.Move(-1, -1);
  larghezza_area_documenti = 798;
  // The area lies under the 25 pixel bar and passes the lower edge by one pixel: an inner height
  // of 558 gives 534.
  altezza_area_documenti = altezza_interna - 25 + 1;
  f.Picture14.Move(0, 25, 798, altezza_area_documenti);
  f.Image1.Move(0, 0);
  f.HScroll1.Height(21);
  f.VScroll1.Width(21);
  f.Picture11.Move(350, 50);
  f.Text1.Move(0, 25, 797, altezza_area_documenti);
  f.Command20.Move(704, 3, 71, 24);
  f.Command9.Move(704 - 71, 3, f.Command20.Width(), f.Command20.Height());

  // The train-configuration frames lie on the window, hidden until the dialog opens.
  Configurazione.Container(f);
  Configurazione.Move(0, 0, 798, Configurazione.Height());
  // The three bodies share one rectangle, from the lower edge of Configurazione to the bottom of
  // the window.
  for (Frame* corpo : {&Configurazione_vetture_carri, &Configurazione_642, &Configurazione_taf}) {
    corpo->Container(f);
    const int top = Configurazione.Top() + Configurazione.Height();
    corpo->Move(Configurazione.Left(), top, Configurazione.Width(), altezza_interna - top);
  }
  for (Frame* fr : {&Configurazione, &Configurazione_vetture_carri, &Configurazione_642, &Configurazione_taf})
    fr->Visible(false);

  f.Frame5.Move(400 - f.Frame5.Width() / 2, 130);
  f.Frame1.Move(400 - f.Frame1.Width() / 2, 10);
  f.Image2.Move(0, 0);
  f.Frame6.Move(160, 40);
  for (Frame* fr : {&f.Frame2, &f.Frame4, &f.Frame7}) fr->Move(f.Frame6.Left(), f.Frame6.Top());
}

// Only left moves the two buttons; their rows stay at 30 and 52 whatever top is.
void posiziona_finestra_scena(int32_t left, int32_t top) {
  Form1_t& f = Form1;
  f.Picture2.Left(left);
  f.Picture2.Top(top);
  f.Command17(1).Move(left + 600 - 18, 30, 18, 22);
  f.Command17(0).Move(left + 600 - 18, 30 + 22, 18, 22);
}

void carica_immagine_iniziale() {
  Form1_t& f = Form1;
  f.Picture2.Visible(false);
  f.Picture_comandi.Visible(false);
  f.Command17(0).Visible(false);
  f.Command17(1).Visible(false);

  f.ForeColor = colore_schermo_cancellato;
  f.FillColor = colore_schermo_cancellato;
  // GDI's Rectangle leaves out the right and bottom edges, so the two extra pixels push the
  // outline outside the visible area.
  Rectangle(&f, 0, 0, f.ScaleWidth() + 2, f.ScaleHeight() + 2);

  if (!immagine_attesa_letta) {
    const std::string percorso = percorso_nativo(percorso_programma + "\\bmp\\immagine_attesa.bmp");
    // A file that is there but cannot be read as a picture is as bad as a missing one.
    if (!esiste_file(percorso) || !f.Image2.LoadPicture(percorso)) {
      // The flag stays false on this path, so a later call would try the file again.
      segnala_errore_fatale("  4587\r\n" + testi(90));
      return;
    }
    immagine_attesa_letta = true;
  }
  f.Image2.Move(0, 0);
  f.Image2.Visible(true);
  f.Refresh();
}

namespace {

// Draws through the shared rettangolo_testo and leaves the canvas with the new font and colour.
// DT_VCENTER works only together with DT_SINGLELINE, and DT_NOCLIP lets a large text reach beyond
// the band.
void scrivi_banda(const std::string& testo, int32_t dimensione, int32_t top, int32_t bottom) {
  PictureBox& tela = Form1.Picture2;
  rettangolo_testo.Left = 0;
  rettangolo_testo.Right = 600;
  rettangolo_testo.Top = top;
  rettangolo_testo.Bottom = bottom;
  tela.ForeColor = colore_finestra_scritta;
  tela.FontName = "arial";
  tela.FontBold = true;
  tela.FontSize = dimensione;
  risultato_api = DrawTextA(&tela, testo, -1, &rettangolo_testo, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
  tela.Refresh();
}

}  // namespace

void scrivi_finestra_centro(const std::string& testo, int32_t dimensione) {
  scrivi_banda(testo, dimensione, scostamento_vista + 130, scostamento_vista + 230);
}

void scrivi_finestra_basso(const std::string& testo, int32_t dimensione) {
  scrivi_banda(testo, dimensione, scostamento_vista + 180, scostamento_vista + 280);
}

void Command17_Click(int16_t Index) {
  if (Index == 2) {
    tempo_messaggio_scenario = 0;  // the message window closes at the next frame
    return;
  }
  // Both steps clamp, so the offset stays between 0 and scostamento_vista_massimo.
  if (Index == 1) scostamento_vista = minimo(scostamento_vista + 1, scostamento_vista_massimo);
  if (Index == 0) scostamento_vista = massimo(0, scostamento_vista - 1);
  // The click gave the button the focus; this hands it back to the window.
  Form1.SetFocus();
  Form1.Text3.Top(scostamento_vista + 80);
}

void Command18_Click() { esito_finestra_orario = 1; }

// With an empty or unknown tipo_mezzo nothing is drawn, but the canvas is still shown. The waiting
// picture goes last, after the canvas has been drawn and made visible.
void disegna_una_volta() {
  if (const mezzo* m = trova_mezzo(tipo_mezzo)) m->disegna_una_volta();
  Form1_t& f = Form1;
  f.Picture2.Visible(true);
  const bool pulsanti = f.visualizza_scroll_finestra.Checked();
  f.Command17(0).Visible(pulsanti);
  f.Command17(1).Visible(pulsanti);
  f.Image2.Visible(false);
}

}  // namespace vardomix
