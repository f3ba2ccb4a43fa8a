// Boards on the catenary poles: black boards with white stripes, horizontal or slanted, an
// optional yellow stripe and a tall six-stripe variant, on the left and the right mast of a pole
// position (object 100); object 99 puts the art. 53bis board there instead.
#include <algorithm>
#include <array>
#include <span>

#include "frame/stato_frame.h"
#include "platform/gdi.h"
#include "scenery/signals/aiuti_segnali.h"
#include "scenery/signals/cartelli.h"
#include "scenery/signals/stato_signals.h"
#include "scenery/track/garitta.h"
#include "scenery/track/paloni.h"
#include "scenery/track/stato_track.h"
#include "supervision/ricerca_oggetti.h"
#include "view/colori_distanza.h"
#include "view/colori_scena.h"
#include "view/stato_view.h"
#include "view/tabelle_53bis.h"

namespace vardomix {

using segnali::R;

namespace {

int32_t chiamata_interna = 0;  // 123 while the first of two board objects of a section is drawn

// Stripe offsets, in board heights from the stripe base, for each stripe digit.
constexpr std::array<double, 1> strisce_1{0};
constexpr std::array<double, 3> strisce_dispari{0, 0.216, -0.216};
constexpr std::array<double, 2> strisce_pari{-0.108, 0.108};
constexpr std::array<double, 4> strisce_4{-0.108, 0.108, -0.324, 0.324};
constexpr std::array<double, 6> strisce_6{-0.108, 0.108, -0.324, 0.324, 0.756, 0.54};

std::span<const double> disposizione(int32_t c, bool alta) {
  if (alta || c == 6) return strisce_6;
  if (c == 1) return strisce_1;
  if (Mod(c, 2) != 0) return strisce_dispari;
  if (c == 4 || c == 8) return strisce_4;
  return strisce_pari;
}

struct colori_tavola {
  int32_t bordo, fondo, strisce, giallo;
};

// One board on the frame (x, y, width, height) of its mast.
void tavola(int32_t x, int32_t y, int32_t larghezza, double A, int32_t tipo, int32_t c, bool alta, bool gialla,
            const colori_tavola& k) {
  const int32_t sinistra = x, destra = sinistra + larghezza - 1;
  int32_t alto = y, basso = R(y + A);
  if (alta) {
    alto = R(y - 0.2 * A);
    basso = R(alto + A + 0.42 * A);
  }
  segnali::rettangolo_tavola(sinistra, alto, destra + 1, basso, k.bordo, k.fondo);

  const double S = tipo == 1 ? 0 : destra - sinistra;
  const double f = tipo == 1 ? 0.3 : 0.35;
  const double D = (tipo == 1 ? 0.445 : 0.378) * A;
  const double t = Int(f * A * 0.27);
  // Stripe digits beyond the laid-out stripes (5, 7, 8, 9) draw the stripes that are laid out.
  const std::span<const double> righe = disposizione(c, alta);
  const int32_t numero = std::clamp<int32_t>(alta ? 6 : c, 0, static_cast<int32_t>(righe.size()));
  for (int32_t i = 0; i < numero; ++i) {
    const double yy = alto + D + righe[static_cast<size_t>(i)] * A;
    const size_t j = 4 * static_cast<size_t>(i);
    punti_poligono[j] = {sinistra, R(yy + S)};
    punti_poligono[j + 1] = {destra, R(yy)};
    punti_poligono[j + 2] = {destra, R(t + yy)};
    punti_poligono[j + 3] = {sinistra, R(t + yy + S)};
  }
  penna_scena(k.strisce);
  riempimento_scena(k.strisce);
  disegna_tavola_strisce(numero);
  if (gialla) {
    penna_scena(k.giallo);
    riempimento_scena(k.giallo);
    rettangolo_testo = RECT{sinistra, alto, destra, basso};
    disegna_tavola_striscia_gialla();
  }
}

}  // namespace

void disegna_tavola(int32_t n) {
  if (tela_scena == nullptr) return;
  if (bivio_no_paloneb(metro_disegno)) return;
  int32_t slot = 0;
  if (cerca_oggetto_tratto(n, 99, slot)) {
    disegna_tavole_art_53bis(n);
    return;
  }
  if (!cerca_oggetto_tratto(n, 100, slot)) return;
  if (chiamata_interna == 0) {
    for (int32_t k = slot + 1; k < numero_oggetti_tratto; ++k) {
      if (oggetto_tratto(n, k).codice != 100) continue;
      // Two board objects in one section: the first one first, then this one; a third is left out.
      chiamata_interna = 123;
      disegna_tavola(n);
      chiamata_interna = 0;
      slot = k;
      break;
    }
  }
  const tipo_oggetto o = oggetto_tratto(n, slot);
  const int32_t p1 = o.parametri[1];
  const int32_t c = Mod(p1, 10);
  const int32_t decine = static_cast<int32_t>(Int(p1 / 10.0));
  const int32_t L = static_cast<int32_t>(Int(decine / 3.0)), Rk = Mod(decine, 3);
  tipo_lato_sx = L;
  tipo_lato_dx = Rk;
  const bool coperto = tratto_linea(n).galleria != 0;

  if (!coperto && tipo_palo_corrente == 0) {
    // A mast-less position: each board stands on a post of its own, a third of its width.
    const int32_t fondo = calcola_colore_distanza(colore_segnale_palo_bordo, distanza_oggetto, 0, 1);
    const int32_t bordo = calcola_colore_distanza(colore_segnale_palo, distanza_oggetto, 0, 1);
    auto palo = [&](int32_t x, int32_t y, int32_t larghezza, double A) {
      const int32_t sinistra = R(x + larghezza / 3.0), alto = R(y + A - 2);
      segnali::rettangolo_tavola(sinistra, alto, R(sinistra + larghezza / 3.0), R(alto + 0.89 * A), bordo, fondo);
    };
    if (L > 0) palo(tavola_x, tavola_y, tavola_larghezza, tavola_altezza);
    if (Rk > 0) palo(tavola_destra_x, tavola_destra_y, tavola_destra_larghezza, tavola_destra_altezza);
  }

  const int32_t t = coperto ? 1 : 0;
  auto colore = [&](int32_t k) { return calcola_colore_distanza(k, distanza_oggetto, t, 1); };
  colori_tavola k;
  k.fondo = colore(coperto ? colore_segnale_tavole_nero_galleria : colore_segnale_tavole_nero);
  k.bordo = coperto ? k.fondo : colore(colore_segnale_tavole_bordo);
  k.strisce = colore(coperto ? colore_segnale_tavole_bianco_galleria : colore_segnale_tavole_bianco);
  k.giallo = colore(coperto ? colore_segnale_tavole_giallo_galleria : colore_segnale_tavole_giallo);

  if (L != 0)
    tavola(tavola_x + (coperto ? 2 : 0), tavola_y, tavola_larghezza, tavola_altezza, L, c, o.parametri[3] > 0,
           o.parametri[2] > 0, k);
  if (Rk != 0)
    tavola(tavola_destra_x, tavola_destra_y, tavola_destra_larghezza, tavola_destra_altezza, Rk, c, o.valore > 0,
           o.parametri[4] > 0, k);
}

void disegna_tavola_striscia_gialla() {
  if (tela_scena == nullptr) return;
  const RECT r = rettangolo_testo;
  const double w = r.Right - r.Left;
  if (w < 4) return;
  const int32_t ultima = std::min<int32_t>(R(0.33 * w - 1), static_cast<int32_t>(punti_polilinea.size() / 2) - 1);
  for (int32_t k = 0; k <= ultima; ++k) {
    const int32_t x = R(r.Left + k + 0.33 * w + 0.5);
    punti_polilinea[2 * static_cast<size_t>(k)] = {x, r.Top + 1};
    punti_polilinea[2 * static_cast<size_t>(k) + 1] = {x, r.Bottom - 1};
    vertici_polilinee[static_cast<size_t>(k)] = 2;
  }
  PolyPolyline(tela_scena, punti_polilinea.data(), vertici_polilinee.data(), ultima + 1);
}

}  // namespace vardomix
