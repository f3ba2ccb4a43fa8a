#include "scenery/track/cippi.h"

#include <algorithm>
#include <array>
#include <string>

#include "frame/stato_frame.h"
#include "platform/gdi.h"
#include "platform/numeri.h"
#include "scenery/track/proiezione_sicura.h"
#include "scenery/track/stato_track.h"
#include "supervision/ricerca_oggetti.h"
#include "supervision/stato_supervision.h"
#include "view/colori_distanza.h"
#include "view/colori_scena.h"
#include "view/proiezione.h"
#include "view/stato_view.h"

namespace vardomix {

namespace {

constexpr int32_t codice_inizio_rallentamento = 3;

void cifra(char valore, double dimensione) {
  tela_scena->FontName = "arial";
  tela_scena->FontBold = false;
  tela_scena->FontSize = std::max<int32_t>(1, CLng(dimensione));
  risultato_api = DrawTextA(tela_scena, std::string(1, valore), 1, &rettangolo_testo, 293);
}

}  // namespace

std::string cifre_cippo(int32_t progressiva) {
  const int32_t K = CLng(progressiva / 1000.0) * 1000;
  std::string c(1, char('0' + static_cast<int32_t>(Int(K / 1000.0)) % 10));
  if (K > 9999) c += char('0' + static_cast<int32_t>(Int(K / 10000.0)) % 10);
  if (K >= 100000) c += char('0' + static_cast<int32_t>(Int(K / 100000.0)) % 10);
  return c;
}

void disegna_cippo(int32_t& i, int32_t& lato) {
  if (tela_scena == nullptr || cavalcavia_in_disegno != 0) return;
  if (lato == 1 && numero_binari == 1) return;
  if (lato == 1) {
    proietta_punto(i - 48, 2.35, 8, 1);
    proiezione_x += 3.9 * proiezione_larghezza;
  } else {
    proietta_punto(i - 48, 1.5, 8, -1);
    proiezione_x -= 6.05 * proiezione_larghezza;
  }
  if (!proiezione_utilizzabile()) return;
  double x = proiezione_x;
  const double w = proiezione_larghezza, h = proiezione_altezza, y = proiezione_y;
  const int32_t K = CLng(progressiva_corrente / 1000.0) * 1000;
  const bool coperto = tratto_linea(i / 50.0 - 1).galleria != 0;
  int32_t slot = 0;
  if (cerca_oggetto_tratto(i / 50.0, codice_inizio_rallentamento, slot)) {
    if (i - posizione_treno_intera > 174) return;
    if (!coperto) x += lato == 1 ? -0.7 * w : 0.7 * w;
  }
  const int32_t L = CLng(x + w - 1), R = CLng(x + 1.5 * w);
  const double f = K < 10000 ? 6.4 : K < 100000 ? 5.9 : 5.5;
  int32_t T = CLng(y + f * h);
  int32_t fondo_cippo = 0;
  const double d = distanza_oggetto - 48;
  if (coperto) {
    fondo_cippo = CLng(y + 5.9 * h);
    T = CLng(T - h);
    penna_scena(calcola_colore_distanza(colore_cippo_chilometrico_bordo_galleria, d, 1, 1.0));
    riempimento_scena(calcola_colore_distanza(colore_cippo_chilometrico_fondo_galleria, d, 1, 1.0));
  } else {
    fondo_cippo = CLng(y + 8 * h);
    penna_scena(calcola_colore_distanza(colore_cippo_chilometrico_bordo, d, 0, 1.0));
    riempimento_scena(calcola_colore_distanza(colore_cippo_chilometrico_fondo, d, 0, 1.0));
  }
  risultato_api = Rectangle(tela_scena, std::max(0, L), std::max(0, T), R, fondo_cippo);
  if (h <= 8) return;

  int32_t base_cifre = fondo_cippo;
  if (!coperto) {
    std::array<POINTAPI, 16> p{};
    size_t n = 0;
    for (double a : {0.55, 0.8, 0.3, 1.05}) {
      const int32_t sopra = CLng(fondo_cippo - a * h);
      const int32_t sotto = CLng(0.12 * h + sopra - 1);
      p[n++] = {L, sopra};
      p[n++] = {L, sotto};
      p[n++] = {R - 1, sotto};
      p[n++] = {R - 1, sopra};
      base_cifre = sopra;  // the last band, 1.05 m up, bears the units digit
    }
    penna_scena(calcola_colore_distanza(colore_cippo_chilometrico_striscia_blu_bordo, d, 0, 1.0));
    riempimento_scena(calcola_colore_distanza(colore_cippo_chilometrico_striscia_blu_fondo, d, 0, 1.0));
    const std::array<int32_t, 4> vertici{4, 4, 4, 4};
    risultato_api = PolyPolygon(tela_scena, p.data(), vertici.data(), 4);
  }
  penna_scena(coperto ? calcola_colore_distanza(colore_cippo_chilometrico_scritta_galleria, d, 0, 1.0)
                      : calcola_colore_distanza(colore_cippo_chilometrico_scritta, d, 0, 1.0));
  rettangolo_testo.Left = L;
  rettangolo_testo.Right = R;
  rettangolo_testo.Bottom = base_cifre;
  rettangolo_testo.Top = CLng(base_cifre - 0.56 * h);
  const std::string cifre = cifre_cippo(progressiva_corrente);
  cifra(cifre[0], h / 3.1);
  for (size_t k = 1; k < cifre.size(); ++k) {
    rettangolo_testo.Bottom = rettangolo_testo.Top;
    rettangolo_testo.Top = CLng(rettangolo_testo.Top - 0.4 * h);
    cifra(cifre[k], h / 4.3);
  }
}

}  // namespace vardomix
