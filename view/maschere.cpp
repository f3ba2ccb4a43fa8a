/*
 * Builds sprite masks and cuts rectangles out of two canvases, sizing the destination picture
 * before each copy so that the blit fills it exactly.
 */
#include "view/maschere.h"

#include "frame/stato_frame.h"
#include "platform/gdi.h"
#include "view/stato_view.h"

namespace vardomix {

namespace {

// The right and bottom edges are exclusive: (10, 20) to (40, 60) gives a 30 × 40 picture.
void ritaglia(PictureBox& immagine, Superficie* sorgente, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  immagine.Width(x2 - x1);
  immagine.Height(y2 - y1);
  risultato_api = BitBlt(&immagine, 0, 0, immagine.larghezza(), immagine.altezza(), sorgente, x1, y1, SRCCOPY);
}

}  // namespace

void crea_maschera(PictureBox& sprite, PictureBox& maschera) {
  const int larghezza = sprite.larghezza(), altezza = sprite.altezza();
  maschera.Width(larghezza);
  maschera.Height(altezza);
  // Copying the whole sprite first means the loop writes only the black pixels.
  risultato_api = BitBlt(&maschera, 0, 0, larghezza, altezza, &sprite, 0, 0, SRCCOPY);
  for (int y = 0; y < altezza; ++y) {
    for (int x = 0; x < larghezza; ++x) {
      const COLORREF c = GetPixel(&sprite, x, y);
      // One channel below 248 is enough: (255, 255, 247) turns black.
      if (rosso_di(c) < 248 || verde_di(c) < 248 || blu_di(c) < 248) risultato_api = SetPixel(&maschera, x, y, 0);
    }
  }
}

void ritaglia_da_form(PictureBox& immagine, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  ritaglia(immagine, tela_form1, x1, y1, x2, y2);
}

void ritaglia_da_comandi(PictureBox& immagine, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  ritaglia(immagine, tela_comandi, x1, y1, x2, y2);
}

}  // namespace vardomix
