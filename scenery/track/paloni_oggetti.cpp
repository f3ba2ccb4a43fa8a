/*
 * Walks the line from the far end of the view towards the train in 50 m steps and paints poles,
 * wires, boards, tunnel mouths and objects, so that nearer things cover farther ones. For each
 * section in view the poles come first and leave their wire anchors in points 1 and 3 of
 * punti_polilinea. The wire step then draws from the farther anchors in points 0 and 2 and copies
 * the new ones over them. The projection globals and the pole and board globals are shared, which
 * makes the order of calls inside a section binding.
 */
#include "scenery/track/paloni_oggetti.h"

#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "scenery/signals/cartelli.h"
#include "scenery/stations/stato_stations.h"
#include "scenery/track/bivi.h"
#include "scenery/track/cippi.h"
#include "scenery/track/gallerie.h"
#include "scenery/track/linea_aerea.h"
#include "scenery/track/montagne.h"
#include "scenery/track/palone1.h"
#include "scenery/track/palone2.h"
#include "scenery/track/paloni.h"
#include "scenery/track/ponti.h"
#include "scenery/track/stato_track.h"
#include "supervision/quantita_linea.h"
#include "supervision/ricerca_oggetti.h"
#include "supervision/stato_supervision.h"
#include "view/letto_binario.h"
#include "view/oggetti_linea.h"
#include "view/pioggia.h"
#include "view/proiezione.h"
#include "view/stato_view.h"
#include "view/visibilita.h"

namespace vardomix {

namespace {

// The curve values at the last poles (and 20 m before them): the span over the train reuses
// them when it does not compute them afresh, also from an earlier frame.
int32_t curva_paloni = 0;
// Refreshed only when curva_paloni is 0; an old value does no harm, since scostamento_da_curve
// looks at it only in that case.
int32_t curva_paloni_prima = 0;

bool coperta(double sezione) {
  return tratto_linea(sezione).galleria != 0;
}

double scostamento_da_curve(int32_t c0, int32_t c1, int32_t m) {
  if (c0 >= 1) return 0.2;
  if (c0 < 0) return -0.2;
  if (c1 >= 1) return 0.2;
  if (c1 < 0) return -0.2;
  return Mod(m, 100) == 0 ? 0.2 : -0.2;
}

// The mast of the pole at the reference x, and its board frame.
void fusto(double x) {
  // Uses the current proiezione_larghezza, so it must follow the projection of its own pole and
  // precede the board frame, which copies palo_base_x and palo_base_larghezza.
  palo_base_x = arrotonda_pixel(x);
  palo_base_larghezza = arrotonda_pixel(0.5 * proiezione_larghezza);
  tre_sezioni_palo(palo_base_x, palo_mezzo_x, palo_cima_x, palo_base_larghezza, palo_mezzo_larghezza,
                   palo_cima_larghezza);
}

void sezioni_fusto(double Y, double A) {
  // The three bars start at 0, 1 and 3 and end at 1.1, 3.1 and 8 heights; the overlap of 0.1 keeps
  // rounding from opening a gap between them.
  palone1_barra_verticale(palo_cima_x, Y, palo_cima_larghezza, 1.1 * A);
  palone1_barra_verticale(palo_mezzo_x, Y + A, palo_mezzo_larghezza, 2.1 * A);
  palone1_barra_verticale(palo_base_x, Y + 3 * A, palo_base_larghezza, 5 * A);
}

void tavola_palo_destro(double Y, double A) {
  palo_tavola_x = palo_base_x;
  palo_tavola_y = arrotonda_pixel(Y + 3 * A);
  palo_tavola_larghezza = palo_base_larghezza;
  palo_tavola_altezza = 2.7 * A;
}

void tavola_palo_sinistro(double Y, double A) {
  tavola_x = palo_base_x;
  tavola_y = arrotonda_pixel(Y + 3 * A);
  tavola_larghezza = palo_base_larghezza;
  tavola_altezza = 2.7 * A;
}

// The left pole's reference (4.5 m left of the line, 8 m high) and the anchor of the train's
// wire on it.
void riferimento_sinistro(int32_t m, double S) {
  // Leaves the projection globals on the left pole, where palone2 expects them. The anchor lies
  // close to the line's axis: with S = 0.2 it is -4.5 + 4.72 = 0.22 m to its right.
  proietta_punto(m, 1.5, 8, -1);
  proiezione_x -= 6 * proiezione_larghezza;
  punti_polilinea[1] = {arrotonda_pixel(proiezione_x + (S + 4.52) * proiezione_larghezza),
                        arrotonda_pixel(proiezione_y + 2.17 * proiezione_altezza)};
}

}  // namespace

double scostamento_paloni(int32_t m) {
  test_curva(curva_paloni, m);
  if (curva_paloni == 0) test_curva(curva_paloni_prima, m - 20);
  return scostamento_da_curve(curva_paloni, curva_paloni_prima, m);
}

void paloni_linea_sezione(int32_t m) {
  const int32_t k = m / 50;
  const bool aperta = !coperta(k);
  sezione_in_vista = 1;
  const double S = scostamento_paloni(m);
  scostamento_curva_paloni = S;
  const int32_t dd = distanza_disegno;

  // Right-hand pole: its reference and the anchor of the second track's wire.
  proietta_punto(m, 2.35, 8, +1);
  {
    // Local copies are needed because projecting the left pole overwrites the globals.
    const double X = proiezione_x, Y = proiezione_y, W = proiezione_larghezza, A = proiezione_altezza;
    punti_polilinea[3] = {arrotonda_pixel(X + (S + 1.58) * W), arrotonda_pixel(Y + 2.2 * A)};
    // Beyond 170 m a few plain bars stand for each pole and no board frame is set; the caller
    // therefore draws boards only below 171 m.
    if (dd > 170) {
      if (aperta) palone1_palone_lontanoa(X, Y + 1.4 * A, 5.5 * W, 1, X + 5.5 * W, Y, 1, 8 * A);
      riferimento_sinistro(m, S);
      const double Xs = proiezione_x, Ys = proiezione_y, Ws = proiezione_larghezza, As = proiezione_altezza;
      if (aperta) {
        palone1_palone_lontanob(Xs, Ys + 1.4 * As, 5.5 * Ws, 1, Xs, Ys, 1, 8 * As);
        if (tipo_palone == 2) palone2();
      }
      binari_paloni(m);
      return;
    }
    // Here the right pole is not drawn; its mast is worked out only to place the board frame, and
    // binari_paloni may move anchor 3 onto the left cantilever.
    if (!aperta || fase_transizione_binari != 2) {
      fusto(X + 5.5 * W);
      tavola_palo_destro(Y, A);
      binari_paloni(m);
    } else {
      if (dd >= 9) {
        palone1_isolatore_alto(arrotonda_pixel(X + (S + 1.45) * W), arrotonda_pixel(Y + 1.4 * A), W);
        palone1_linea_inclinata(X + 2.6 * W, Y + 1.4 * A, 3.2 * W, -0.85 * A);
      }
      if (dd >= 8) {
        // Exact comparison works because S is only ever one of the literals 0.2 and -0.2.
        if (S == -0.2)
          palone1_poligolazione(X + (S + 1.71) * W, Y + 1.5 * A, W, +1);
        else if (S == 0.2)
          palone1_poligolazione(X + (S + 1.32) * W, Y + 1.5 * A, W, -1);
      }
      if (dd >= 9) palone1_barra_orizzontale(X, Y + 1.4 * A, 5.7 * W, 0.17 * A);
      fusto(X + 5.5 * W);
      if (dd >= 13) sezioni_fusto(Y, A);
      tavola_palo_destro(Y, A);
    }
  }

  // Left-hand pole.
  riferimento_sinistro(m, S);
  const double X = proiezione_x, Y = proiezione_y, W = proiezione_larghezza, A = proiezione_altezza;
  // Under cover the pole is left out, but the anchor and the board frame are still set, so wires
  // and boards can continue there.
  if (!aperta) {
    fusto(X);
    tavola_palo_sinistro(Y, A);
    return;
  }
  if (dd >= 9) {
    palone1_isolatore_alto(arrotonda_pixel(X + (S + 4.4) * W), arrotonda_pixel(Y + 1.4 * A), W);
    palone1_linea_inclinata(X + 0.27 * W, Y + 0.6 * A, 3.2 * W, 0.85 * A);
  }
  if (dd >= 8) {
    if (S == 0.2)
      palone1_poligolazione(X + (S + 4.35) * W, Y + 1.5 * A, W, -1);
    else if (S == -0.2)
      palone1_poligolazione(X + (S + 4.7) * W, Y + 1.5 * A, W, +1);
  }
  if (dd >= 9) palone1_barra_orizzontale(X + 0.3 * W, Y + 1.4 * A, 5.7 * W, 0.17 * A);
  fusto(X);
  sezioni_fusto(Y, A);
  tavola_palo_sinistro(Y, A);
  // Comes after the board frames because palone2 sets tavola_x and palo_tavola_x for its own
  // masts.
  if (tipo_palone == 2) palone2();
}

void linea_aerea_sezione(int32_t m) {
  // The span begins at the farther pole, so its type counts; a 0 at this section stays 0.
  if (tipo_palone > 0) tipo_palone = tipo_paloni(m + 50);
  // Returning before the copy keeps point 0 at its 10000 mark. With the train at 1230 and all
  // sections in view, 1700 only stores anchors and 1650 draws the first span.
  if (distanza_disegno >= 500) return;
  if (punti_polilinea[0].x != 10000) disegna_linea_aerea_tratto_neutro(m, 2);
  punti_polilinea[0] = punti_polilinea[1];
  punti_polilinea[2] = punti_polilinea[3];
}

void linea_aerea_sopra_treno(int32_t m) {
  fattore_transizione_binari = binari12_calcola(m);
  if (posizione_treno_intera > 45) test_curva(curva_paloni, m);
  if (curva_paloni == 0 && m > 20) test_curva(curva_paloni_prima, m - 20);
  const double S2 = scostamento_da_curve(curva_paloni, curva_paloni_prima, m);
  scostamento_curva_paloni_vicini = S2;
  // Still the stagger of the last section drawn, normally the poles at m + 50, while S2 belongs to
  // metre m.
  const double S = scostamento_curva_paloni;
  punti_polilinea[3] = punto_filo_vicino(m, S + 3.57, 0.89 * S2 + 3.5 + 0.0017 * curva_paloni, 5.625);
  punti_polilinea[1] = punto_filo_vicino(m, S, S2, 5.7);
  disegna_linea_aerea_tratto_neutro(m, 2);
}

void disegna_paloni_oggetti() {
  const double P = posizione_treno;
  const int32_t p = posizione_treno_intera;
  distanza_stazione = 0;
  punti_polilinea[0].x = 10000;
  // With the train at 1234 and a view of 1000 m, the walk runs from 2200 down to 1250 and leaves
  // the loop with m = 1200.
  int32_t m = p - Mod(p, 50) + distanza_visibilita;
  while (m >= p + 6) {
    const int32_t k = m / 50;
    metro_disegno = m;
    zona_fili_stazione = 0;
    zona_fili_stazione_interna = 0;
    fattore_transizione_binari = binari12_calcola(m);
    tipo_palone = tipo_paloni(m);
    if (tipo_palone == 2 && bivio_no_paloneb(m)) tipo_palone = 1;
    disegna_bivio_paloni();
    distanza_disegno = m - p;
    distanza_oggetto = m - P;
    const bool aperta = !coperta(k), prima_coperta = coperta(k - 1);
    if (aperta && prima_coperta) stato_fine_galleria = 0;
    fuori_vista = 0;
    if (distanza_disegno > 200) {
      double tangente = 0.6;
      test_visibile(m, tangente);
    }
    galleria_in_vista = fuori_vista_margine_stretto == 0 ? 1 : 0;
    sezione_in_vista = 0;
    // A section out of view leaves the carried anchors untouched, so the next visible one draws
    // its span across the gap.
    if (fuori_vista == 0) {
      paloni_linea_sezione(m);
      linea_aerea_sezione(m);
    }
    const bool tavole = sezione_in_vista == 1 && distanza_disegno < 171;
    if (prima_coperta) {
      if (tavole) disegna_tavola(k);
      // At a tunnel exit less than 70 m ahead the rain is painted before the mouth. The nonzero
      // distanza_stazione tells the code after the loop that this has happened.
      if (aperta && m - 70 < P) {
        distanza_stazione = CLng(m - P);
        disegna_pioggia();
      }
      if (galleria_in_vista == 1) galleria_prospettiva();
    } else {
      if (tavole) disegna_tavola(k);
      if (!aperta) disegna_montagna(m);
    }
    disegna_oggetto(k);
    if (m - P < 200) {
      calcola_progressiva();
      const int32_t resto = Mod(progressiva_corrente, 1000);
      // Both cases mean 50 m beyond a kilometre, such as 12050 ascending or 11950 descending. The
      // kilometre itself is at m - 50, so the limits 52 and 58 correspond to 2 m and 8 m ahead of
      // the train.
      if ((progressiva_decrescente == 0 && resto == 50) || (progressiva_decrescente == 1 && resto == 950)) {
        int32_t metro = m;
        int32_t sinistra = 0, destra = 1;
        if (m - P > 52) disegna_cippo(metro, sinistra);
        if (m - P > 58) disegna_cippo(metro, destra);
      }
    }
    m -= 50;
  }
  metro_disegno = m;
  tipo_palone = tipo_paloni(m + 50);
  // The type ends as 0 if either end of the closing span has no catenary.
  if (tipo_palone > 0) tipo_palone = tipo_paloni(m);
  cavalcavia_ridisegna_rotaie_sopra();
  if (distanza_stazione != 0) {
    if (coperta(CLng((P + 45) / 50)) && !coperta(CLng((P - 5) / 50))) disegna_pioggia();
  } else if (!coperta(CLng((P - 5) / 50))) {
    disegna_pioggia();
  }
  // At 1244 the loop has already drawn the section at 1250, just 6 m ahead, and the closing span
  // is left out.
  if (Mod(p, 50) == 44) return;
  linea_aerea_sopra_treno(m);
}

}  // namespace vardomix
