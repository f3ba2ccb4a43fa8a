#include "scenery/track/aggancio_immagini.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "frame/form2.h"
#include "frame/stato_frame.h"
#include "platform/finestre_messaggio.h"
#include "platform/gdi.h"
#include "platform/numeri.h"
#include "scenario/stato_scenario.h"
#include "scenery/stations/stato_stations.h"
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

void disegna_aggancio_estensione_disegno() {
  const double P = posizione_treno;
  int32_t s = CLng((P - 18) / 50);
  int32_t slot = 0;
  if (cerca_oggetto_tratto(s, 75, slot) && s * 50.0 - 6 < P && P < s * 50.0 + 36.5) disegna_aggancio(s, slot);
}

namespace {

// Which track the picture stands on: 0 the line (or no station), 2 the diverging track of a
// layout with its tracks to the left (variants 3 and 4), 3 and 4 the station track the train
// runs on where the departure portal spans it (4 on a side track).
int32_t caso_binario(int32_t x) {
  if (stazione_corrente < 1 || stazione_corrente >= numero_stazioni_scenario) return 0;
  const tipo_stazione& st = scenario.stazioni[static_cast<size_t>(stazione_corrente)];
  if (!(st.inizio < x && x < st.fine)) return 0;
  int32_t caso = 0;
  if (st.lato_marciapiede == 1) caso = st.binario_laterale != 0 ? 4 : 3;
  if (st.codice_scambi == 3 || st.codice_scambi == 4) caso = st.binario_laterale != 0 ? 2 : 0;
  return caso;
}

// Projects the reference of metre x on the case's track; returns the case.
int32_t proietta_su_binario(int32_t x) {
  const int32_t caso = caso_binario(x);
  double q = 0.5;
  if (caso == 2) q = -9.54;
  if (caso == 3) q = scostamento_binario_treno / 1000 + 0.465;
  if (caso == 4) q = scostamento_binario_treno / 1000 + 1.45;
  proietta_punto(x, q, 8, -1);
  return caso;
}

// The extra shift of a near picture on the diverging track.
double spostamento_deviata(double W) { return W > 40 ? (W - 40) * 0.9 : 0; }

}  // namespace

void disegna_aggancio_calcola_posizione(int32_t x) {
  const int32_t caso = proietta_su_binario(x);
  const double W = proiezione_larghezza;
  switch (caso) {
    case 2: proiezione_x = proiezione_x - 1.37 * W + 1 - spostamento_deviata(W); break;
    case 3: proiezione_x = proiezione_x - 2.1 * W + 1; break;
    case 4: proiezione_x = proiezione_x - 2.08 * W + 1; break;
    default: proiezione_x = proiezione_x - 2.11 * W + 1; break;
  }
  proiezione_y = proiezione_y + 2.93 * proiezione_altezza_ridotta + 2;
}

void disegna_immagine_calcola_posizione(int32_t x) {
  const int32_t caso = proietta_su_binario(x);
  const double W = proiezione_larghezza;
  switch (caso) {
    case 2: proiezione_x = proiezione_x - 0.25 * W + 1 - spostamento_deviata(W); break;
    case 3:
    case 4: proiezione_x = proiezione_x - 0.9 * W + 1; break;
    default: proiezione_x = proiezione_x - 0.98 * W + 1; break;
  }
  proiezione_y = proiezione_y + 10.65 * proiezione_altezza_ridotta + 2;
}

void disegna_aggancio_memorizza_immagine() {
  int32_t w = std::max(0, larghezza_immagine_aggancio), h = std::max(0, altezza_immagine_aggancio);
  if (w > massimo_lato_immagine_aggancio || h > massimo_lato_immagine_aggancio) {
    // A picture this large is no end view of a vehicle: it is not drawn.
    MsgBox(testi(testo_immagine_aggancio_troppo_grande), vbInformation, testi(0));
    w = h = 0;
    larghezza_immagine_aggancio = altezza_immagine_aggancio = 0;
  }
  intestazione_per(w, h);
  // Sizes in 64 bits: a row of w pixels is 4·w bytes, whatever the width.
  const size_t n = size_t(w) * size_t(h) * 4;
  immagine_aggancio_1.assign(n + 1, 0);
  immagine_aggancio_2.assign(n + 1, 0);
  if (n == 0) return;
  // Exactly h rows: the arrays hold no more.
  risultato_api = GetDIBits(&Form2.aggancio, &Form2.aggancio, 0, uint32_t(h),
                            std::span<uint8_t>(immagine_aggancio_2), &intestazione_bitmap, DIB_RGB_COLORS);
}

void aggancio_verifica_immagini_salvate() {
  const int64_t w = larghezza_immagine_aggancio, h = altezza_immagine_aggancio;
  if (w == 0 && h == 0) return;  // no picture in use: nothing reads the arrays
  const bool misure = w > 0 && h > 0 && w <= massimo_lato_immagine_aggancio && h <= massimo_lato_immagine_aggancio;
  const size_t attese = misure ? size_t(w * h * 4) + 1 : 0;
  if (misure && immagine_aggancio_1.size() == attese && immagine_aggancio_2.size() == attese) return;
  // Arrays that do not match the picture's size are dropped; the next drawing loads the
  // picture again and captures it afresh.
  immagine_aggancio_1.assign(1, 0);
  immagine_aggancio_2.assign(1, 0);
  larghezza_immagine_aggancio = altezza_immagine_aggancio = 0;
  immagine_aggancio_caricata = -1;
}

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
