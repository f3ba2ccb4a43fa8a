/*
 * Paints the deck beside the ballast as horizontal scan lines, one strip per side. Each side's
 * lines are first built for the whole ground, then striscia draws the slice of them that lies
 * between the start and the end of each bridge. Both sides go through punti_linee_orizzontali, so
 * a strip must be drawn before the other side is built.
 */
#include "view/ponte_m_t_r.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "frame/stato_frame.h"
#include "platform/gdi.h"
#include "platform/numeri.h"
#include "scenery/track/stato_track.h"
#include "view/colori_scena.h"
#include "view/proiezione.h"
#include "view/stato_view.h"
#include "view/suolo.h"

namespace vardomix {

namespace {

// Scan line of the screen row where a ground point at metre m lies.
int32_t linea_di(int32_t m) {
  proietta_punto_rapido(m, 2.0, 4.2, -1);
  return CLng(5.75 * proiezione_altezza_ridotta + proiezione_y - 191);
}

// Line a belongs to the near end and b to the far end; -1 means that the end gives no line and the
// bridge is skipped.
void striscia(int32_t linee_costruite) {
  const int32_t ultima = linee_costruite / 2 - 1;  // line 190 with the start-up row table
  for (size_t k = 0; k < ponti_inizio.size(); ++k) {
    const int32_t S = ponti_inizio[k], E = ponti_fine[k];
    int32_t a = -1, b = -1;
    if (S < posizione_treno + 10) a = 194;
    else if (S < posizione_treno + 700) a = linea_di(S);
    if (E > posizione_treno + 700) b = 2;
    else if (E > posizione_treno + 10) b = linea_di(E);
    // A short bridge's deck is not drawn while it is far away.
    const double L = std::max(4, E - S);
    // A 4 m bridge appears from about 73 m and a 50 m one from about 316 m. The minimum length of
    // 4 also keeps the square root's argument positive.
    const double portata = (std::sqrt(0.00247 * L - 0.0085) + 0.07032) / 0.00124 - 14;
    if (S - posizione_treno > portata) a = -1;
    if (a > -1 && b > -1 && a - b > 0) {
      // Lines b to fino - 1 are drawn, two points per line, so a start value of 194 is cut back to
      // the lines actually built.
      const int32_t fino = std::min(a, ultima + 1);
      if (fino - b <= 0) continue;
      risultato_api = PolyPolyline(tela_scena, std::span<const POINTAPI>(punti_linee_orizzontali).subspan(2 * size_t(b)),
                                   std::span<const int32_t>(vertici_polilinee), fino - b);
    }
  }
}

}  // namespace

void disegna_ponte_m_t_r() {
  bool vicino = false;
  for (size_t k = 0; k < ponti_inizio.size(); ++k)
    if (ponti_inizio[k] < posizione_treno + 700 && ponti_fine[k] > posizione_treno + 9) vicino = true;
  if (!vicino) return;
  penna_scena(colore_ponte_pavimento);
  const int32_t n1 = costruisci_linee_orizzontali([](int32_t r) { return bordi_sede[static_cast<size_t>(r)]; },
                                                 [](int32_t r) { return punti_massicciata[static_cast<size_t>(r)].x + 1; });
  striscia(n1);
  // Index 169 - r holds the right-hand edge of row r, as r holds the left-hand one.
  const int32_t n2 =
      costruisci_linee_orizzontali([](int32_t r) { return bordi_sede[static_cast<size_t>(169 - r)]; },
                                   [](int32_t r) { return punti_massicciata[static_cast<size_t>(169 - r)].x; });
  striscia(n2);
}

}  // namespace vardomix
