/*
 * Paints a main signal from three lamp words and a features code, and a dwarf signal from its
 * section and aspect. disegna_segnale splits the words between the two heads, decodes the code and
 * leaves the results in the shared signal state. A section with an object 103 then goes to the
 * crossing painter, while otherwise the heads go to disegna_testa. On both paths the left-hand
 * head's projection is saved for whatever hangs on the signal later.
 */
#include "scenery/signals/segnali_linea.h"

#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "scenery/signals/caratteristiche_segnale.h"
#include "scenery/signals/marmotte.h"
#include "scenery/signals/segnali_pl.h"
#include "scenery/signals/stato_signals.h"
#include "scenery/track/garitta.h"
#include "scenery/track/stato_track.h"
#include "scenery/track/teste_segnali.h"
#include "supervision/ricerca_oggetti.h"
#include "view/colori_distanza.h"
#include "view/colori_scena.h"
#include "view/proiezione.h"
#include "view/stato_view.h"

namespace vardomix {

namespace {

// The next proietta_punto call overwrites proiezione_*, so the position has to be copied before
// anything else is projected.
void ricorda_posizione_segnale() {
  segnale_proiezione_y = proiezione_y;
  segnale_proiezione_x = proiezione_x;
  segnale_proiezione_larghezza = proiezione_larghezza;
}

// One head: post, rappel board, lamps from the bottom up, then its features.
void disegna_testa(int32_t m, int32_t s, int32_t lato, int32_t tipo, const std::array<int16_t, 4>& luci,
                   int32_t rappel, int32_t tipo_rappel, int32_t placca) {
  const int32_t g = segnale_in_galleria;
  proietta_punto(m, lato == 0 ? 2.0 + g : 1.85 - g, 4.2 - g / 3.0, -1);
  // Copied up front because proiezione_x and proiezione_y are reassigned below, while the offsets
  // must all start from the same projected point.
  const double L = proiezione_larghezza, A = proiezione_altezza, Ar = proiezione_altezza_ridotta;
  const double x = lato == 0 ? proiezione_x - 5.75 * L : proiezione_x + 5.75 * L;
  const double y0 = proiezione_y;
  riempimento_scena(calcola_colore_distanza(colore_segnale_palo_bordo, distanza_segnale, 0, 2));
  penna_scena(calcola_colore_distanza(colore_segnale_palo, distanza_segnale, 0, 2));
  disegna_palo_segnale(x - Int(0.1 * L), y0, 0.2 * L, 5.75 * Ar, g, tipo);
  if (rappel) disegna_rappel(x, y0 + 0.75 * A, L, static_cast<int16_t>(tipo_rappel), g);
  double y = y0;
  // A lamp with code 0 takes no room, so the lowest lamp in use sits at y0. With codes on lamps 1
  // and 3, lamp 1 lands at y0 − 0.824 A; with all three in use it lands at y0 − 1.648 A.
  if (luci[3] != 0) {
    disegna_disco(x, y, L, luci[3], g, placca);
    y -= 0.824 * A;
  }
  if (luci[2] != 0) {
    disegna_disco(x, y, L, luci[2], g, placca);
    y -= 0.824 * A;
  }
  if (luci[1] != 0) disegna_disco(x, y, L, luci[1], g, placca);
  // The features painter receives no coordinates as arguments; its anchor is passed through the
  // projection globals, 0.4 A below y0, or 1.1 A below it when a rappel board takes up the space.
  proiezione_x = x;
  proiezione_y = y0 + 0.4 * A + (rappel ? 0.7 * A : 0);
  disegna_segnale_altre_caratteristiche(s, g, lato);
  if (lato == 0) ricorda_posizione_segnale();
}

}  // namespace

// Code 347 gives digit 7, so left kind 2 and right kind 1; tens digit 4 is the left rappel,
// Int(347 / 200) = 1 makes the right rappel type 0, and Mod(3, 2) = 1 asks for square plates. A
// zero tens digit, or a code below 200, leaves that side's rappel at −1, which means no board,
// unlike type 0.
tipo_codice_segnale decodifica_codice_segnale(int32_t c, int32_t l1, int32_t l2) {
  tipo_codice_segnale r;
  const int32_t d = c % 10;
  r.lato_sx = static_cast<int32_t>(Int(d / 3.0));
  r.lato_dx = d % 3;
  const int32_t t = Mod(Int(c / 10.0), 10);
  const int32_t destro = static_cast<int32_t>(Int(c / 200.0));
  if (t > 0) r.rappel_sx = l1 == 2 && l2 < 2 ? 0 : t;
  if (destro > 0) r.rappel_dx = destro - 1;
  r.placca_dx = Mod(Int(c / 100.0), 2);
  return r;
}

void disegna_segnale(int32_t m, int16_t& w1, int16_t& w2, int16_t& w3, int16_t c) {
  distanza_segnale = m - posizione_treno;
  segnale_in_galleria = tratto_linea(m / 50.0).galleria != 0 ? 1 : 0;
  const int16_t* parole[3] = {&w1, &w2, &w3};
  for (size_t k = 1; k <= 3; ++k) {
    const int16_t w = *parole[k - 1];
    // A word of 42 puts code 4 on the left-hand head and 2 on the right-hand one.
    luci_segnale_sx[k] = static_cast<int16_t>(Int(w / 10.0));
    luci_segnale_dx[k] = static_cast<int16_t>(w % 10);
  }
  const tipo_codice_segnale codice = decodifica_codice_segnale(c, luci_segnale_sx[1], luci_segnale_sx[2]);
  // tipo_lato_sx is a reference to palo_tavola, so this also replaces the post value left by the
  // last sign.
  tipo_lato_sx = codice.lato_sx;
  tipo_lato_dx = codice.lato_dx;
  // Inverts metre = 50 s − 40: a signal at metre 960 belongs to section 1000 / 50 = 20.
  const int32_t s = CLng((m + 40) / 50.0);
  int32_t slot = 0;
  if (cerca_oggetto_tratto(s, 103, slot)) {
    // A level crossing's own protection signal stands in for the heads; its aspect is the
    // code of the head's top lamp.
    const int32_t crossings = oggetto_tratto(s, slot).parametri[1];
    if (tipo_lato_sx != 0) {
      disegna_segnale_protezione_propria_pl(m, segnale_in_galleria, luci_segnale_sx[1], tipo_lato_sx, 0, crossings);
      ricorda_posizione_segnale();
    }
    if (tipo_lato_dx != 0)
      disegna_segnale_protezione_propria_pl(m, segnale_in_galleria, luci_segnale_dx[1], tipo_lato_dx, 1, crossings);
    return;
  }
  if (tipo_lato_sx != 0)
    disegna_testa(m, s, 0, tipo_lato_sx, luci_segnale_sx, codice.rappel_sx >= 0, codice.rappel_sx, 0);
  if (tipo_lato_dx != 0)
    disegna_testa(m, s, 1, tipo_lato_dx, luci_segnale_dx, codice.rappel_dx >= 0, codice.rappel_dx, codice.placca_dx);
}

void disegna_marmotta_linea(int32_t n, int32_t aspetto, int32_t lato) {
  if (distanza_disegno > 130) return;
  distanza_marmotta = 50.0 * n - posizione_treno;
  proietta_punto(50 * n, lato == 1 ? -1.9 : 2.1, 0.0, 1);
  disegna_marmotta(proiezione_x, proiezione_y, proiezione_larghezza, aspetto);
}

}  // namespace vardomix
