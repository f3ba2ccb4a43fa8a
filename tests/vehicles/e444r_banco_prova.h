#pragma once
// A small E.444R desk for the painter tests: the main window's image in one plain colour,
// every sprite slot present, and sprites that are plain blocks whose colour tells the slot
// (red channel = slot number), so that a pixel shows which slot was copied where.
#include <cstdint>

#include "frame/form1.h"
#include "frame/form2.h"
#include "platform/gdi.h"
#include "view/stato_view.h"

namespace vardomix::prova_banco {

inline constexpr COLORREF sfondo = RGB(32, 96, 160);  // low three bits clear in every channel

inline COLORREF colore_slot(int slot) { return RGB(slot, 100, 200); }

inline COLORREF pixel(int x, int y) { return GetPixel(&Form1, x, y); }
inline COLORREF pixel_pannello(int x, int y) { return GetPixel(&Form1.Picture_comandi, x, y); }

// Slot `slot` as a w × h block of its own colour.
inline void sprite(int slot, int w, int h) {
  PictureBox& s = Form2.Picture13(slot);
  s.Width(w);
  s.Height(h);
  s.riempi(colore_slot(slot));
}

// The window 803 × 602 and the panel 300 × 300 cleared to the background, every slot loaded
// (1 × 1 and empty until a test sizes it).
inline void prepara() {
  Form1.ClientWidth(803);
  Form1.ClientHeight(602);
  Form1.riempi(sfondo);
  Form1.Picture_comandi.Width(300);
  Form1.Picture_comandi.Height(300);
  Form1.Picture_comandi.riempi(sfondo);
  Form1.Picture2.Width(600);
  Form1.Picture2.Height(400);
  Form1.Picture2.riempi(sfondo);
  tela_form1 = &Form1;
  tela_comandi = &Form1.Picture_comandi;
  tela_scena = &Form1.Picture2;
  for (int i = 1; i <= 169; ++i) Form2.Picture13.Load(i);
}

// How many pixels of the window have the colour, in the box x0 ≤ x < x1, y0 ≤ y < y1.
inline int conta(const Superficie& s, COLORREF colore, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (GetPixel(const_cast<Superficie*>(&s), x, y) == colore) ++n;
  return n;
}

}  // namespace vardomix::prova_banco
