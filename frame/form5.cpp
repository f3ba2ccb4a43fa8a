/*
 * Mirrors the scene canvas into a second, resizable window that starts hidden. The menu item's
 * check mark decides whether a frame is copied: closing the window clears it, so the next draw
 * call returns at once.
 */
#include "frame/form5.h"

#include "frame/form1.h"
#include "platform/gdi.h"

namespace vardomix {

Form5_t::Form5_t() : Form("Form5") {
  Caption("Form3");
  BorderStyle(vbSizable);
  AutoRedraw = true;
  Superficie::BackColor = RGB(255, 255, 255);  // the window colour
  Width(599);
  Height(300);
  Visible(false);
  QueryUnload = [](int16_t& Cancel, int16_t UnloadMode) { Form5_QueryUnload(Cancel, UnloadMode); };
}

void Form5_QueryUnload(int16_t& Cancel, int16_t UnloadMode) {
  (void)UnloadMode;
  Cancel = 0;
  Form1.seconda_finestra.Checked(false);
  Form5.Hide();
}

void disegna_seconda_finestra() {
  if (!Form1.seconda_finestra.Checked()) return;
  PictureBox& scena = Form1.Picture2;
  const int larghezza = Form5.ScaleWidth();
  const int altezza = Form5.ScaleHeight();
  // A side of zero on either surface leaves nothing to stretch, so that frame is skipped.
  if (larghezza <= 0 || altezza <= 0 || scena.ScaleWidth() <= 0 || scena.ScaleHeight() <= 0) return;
  StretchBlt(&Form5, 0, 0, larghezza, altezza, &scena, 0, 0, scena.ScaleWidth(), scena.ScaleHeight(), SRCCOPY);
  Form5.Refresh();
}

}  // namespace vardomix
