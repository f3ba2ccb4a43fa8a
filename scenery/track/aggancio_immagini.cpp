#include "scenery/track/aggancio_immagini.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "frame/form2.h"
#include "frame/stato_frame.h"
#include "platform/gdi.h"
#include "platform/numeri.h"
#include "supervision/ricerca_oggetti.h"
#include "view/aggancio.h"
#include "view/colori_distanza.h"
#include "view/colori_scena.h"
#include "view/proiezione.h"
#include "view/stato_view.h"

namespace vardomix {

namespace {

void intestazione_per(int32_t w, int32_t h) {
  intestazione_bitmap = BITMAPINFOHEADER{};
  intestazione_bitmap.biWidth = w;
  intestazione_bitmap.biHeight = h;
  intestazione_bitmap.biSizeImage = std::abs(h) * 4 * w;
}

}  // namespace

// Minimal body until track, catenary and lineside structures is built.
void disegna_aggancio_estensione_disegno() {
  const double P = posizione_treno;
  int32_t s = CLng((P - 18) / 50);
  int32_t slot = 0;
  if (cerca_oggetto_tratto(s, 75, slot) && s * 50.0 - 6 < P && P < s * 50.0 + 36.5) disegna_aggancio(s, slot);
}

// Minimal body until track, catenary and lineside structures is built: the open-line place
// (inside a station the train's track offset is not applied yet).
void disegna_aggancio_calcola_posizione(int32_t x) {
  proietta_punto(x, 0.5, 8, -1);
  proiezione_x = proiezione_x - 2.11 * proiezione_larghezza + 1;
  proiezione_y = proiezione_y + 2.93 * proiezione_altezza_ridotta + 2;
}

// Minimal body until track, catenary and lineside structures is built: the open-line place.
void disegna_immagine_calcola_posizione(int32_t x) {
  proietta_punto(x, 0.5, 8, -1);
  proiezione_x = proiezione_x - 0.98 * proiezione_larghezza + 1;
  proiezione_y = proiezione_y + 10.65 * proiezione_altezza_ridotta + 2;
}

// Minimal body until track, catenary and lineside structures is built.
void disegna_aggancio_memorizza_immagine() {
  const int32_t w = std::max(0, larghezza_immagine_aggancio), h = std::max(0, altezza_immagine_aggancio);
  intestazione_per(w, h);
  immagine_aggancio_1.assign(size_t(w) * size_t(h) * 4 + 1, 0);
  immagine_aggancio_2.assign(size_t(w) * size_t(h) * 4 + 1, 0);
  risultato_api = GetDIBits(&Form2.aggancio, &Form2.aggancio, 0, uint32_t(h),
                            std::span<uint8_t>(immagine_aggancio_2), &intestazione_bitmap, DIB_RGB_COLORS);
}

// Minimal body until track, catenary and lineside structures is built.
void disegna_aggancio_aggiorna_immagine(int32_t x) {
  const int32_t w = std::max(0, larghezza_immagine_aggancio), h = std::max(0, altezza_immagine_aggancio);
  const size_t n = size_t(w) * size_t(h) * 4;
  if (immagine_aggancio_2.size() < n || immagine_aggancio_1.size() < n) return;
  const double P = posizione_treno;
  const bool coperta = tratto_linea(CLng(x / 50.0)).galleria != 0;
  double L = coperta ? 0.3 * intensita_fari : std::max(luminosita, 0.3 * intensita_fari);
  L = std::max(L, 0.15);
  const int32_t g = CLng(luminosita * 119);
  double T[3] = {double(coperta ? 0 : g), double(coperta ? 0 : g),
                 double(coperta ? 0 : g)};  // blue, green, red
  double f = std::clamp((x - P) / 500, 0.0, 1.0);
  if (distanza_nebbia > 0) {
    T[0] = blu_di(colore_nebbia);
    T[1] = verde_di(colore_nebbia);
    T[2] = rosso_di(colore_nebbia);
    double D = distanza_nebbia;
    if (soglia_nebbia < 190) {
      const double k = (190 - soglia_nebbia) / 100.0;
      for (double& c : T) c = CLng(c - (c - luminosita * 119) * k);
      D = std::max(D, 400 * k);
    }
    f = std::clamp(misura_tratti_galleria(x) / D, 0.0, 1.0);
  }
  for (size_t i = 0; i + 4 <= n; i += 4) {
    const uint8_t* s = &immagine_aggancio_2[i];
    uint8_t* d = &immagine_aggancio_1[i];
    if (s[0] + s[1] + s[2] == 765) {
      d[0] = s[0], d[1] = s[1], d[2] = s[2];
      continue;
    }
    for (int c = 0; c < 3; ++c) {
      const double v = CLng(s[c] * L);
      d[c] = CByte(v + (T[c] - v) * f);
    }
  }
  intestazione_per(w, h);
  risultato_api =
      SetDIBits(&Form2.aggancio, &Form2.aggancio, 0, uint32_t(h),
                std::span<const uint8_t>(immagine_aggancio_1), &intestazione_bitmap, DIB_RGB_COLORS);
}

}  // namespace vardomix
