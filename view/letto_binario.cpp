/*
 * Draws the open-line bed in two stages joined by shared point arrays. A pass over 85 rows
 * projects the route centre of each row and places the edges around it at offsets that shrink with
 * distance; the fills and lines then go from the ground up to the rails, later layers covering
 * earlier ones. The track factor is worked out afresh for each row, so a change between one and
 * two tracks can lie partway along the view. The row pass has to run first, because the drawing
 * reads what it wrote.
 */
#include "view/letto_binario.h"

#include <cmath>
#include <span>

#include "frame/stato_frame.h"
#include "platform/gdi.h"
#include "platform/numeri.h"
#include "scenery/signals/fiume_strada_ferrovia.h"
#include "scenery/track/bivi_m_t_r.h"
#include "scenery/track/pl_m_t_r.h"
#include "scenery/track/riempimenti.h"
#include "supervision/stato_supervision.h"
#include "view/colori_scena.h"
#include "view/ponte_m_t_r.h"
#include "view/proiezione.h"
#include "view/stato_view.h"
#include "view/suolo.h"
#include "view/traversine_vicine.h"
#include "view/visibilita.h"

namespace vardomix {

// Gives 0 at x = 0, 0.125 at 0.25 and 0.5 at 0.5, as the exponent falls from 2 towards 0.
double rampa_transizione(double x) { return std::pow(x, 2 - 2 * x); }

double binari12_calcola(double pos) {
  const double C = posizione_cambio_binari;
  const double L = lunghezza_cambio_binari;
  const int32_t a = binari_prima_dopo[0];
  numero_binari = C > pos ? binari_prima_dopo[1] : binari_prima_dopo[0];
  // t grows towards the one-track side whichever way the count changes. With C = 1000, L = 2 and a
  // = 1 it becomes (pos − 900) / 3, so f starts rising at 900 and is 1 beyond 1047.
  double t = a == 1 ? pos - C : C - pos;
  t = L == 0 ? t + 50 : (t + 100) / (L + 1);
  double f = 0;
  if (t < 0) f = 0;
  else if (t > 49) f = 1;
  else f = rampa_transizione(t / 50);
  fase_transizione_binari = f > 0.1 ? 1 : 2;
  numero_binari_linea_aerea = a;
  // The overhead line changes count at its own point: with C = 1000 and L = 2, at 825 when going
  // to one track and at 1125 when going to two, which keeps it single through the whole ramp.
  if ((a == 1 && pos < C - 50 * L - 75) || (a != 1 && pos < C + 50 * L + 25))
    numero_binari_linea_aerea = binari_prima_dopo[1];
  return f;
}

void calcola_righe_m_t_r() {
  const bool lento = treno_lento != 0;
  for (riga_corrente = 0; riga_corrente <= 84; ++riga_corrente) {
    const int32_t r = riga_corrente;
    const size_t ru = static_cast<size_t>(r), rs = static_cast<size_t>(169 - r);
    const double d = distanze_righe[ru];
    const double p = d / 10 + posizione_treno;
    // CLng rounds to the nearest metre, so the fraction can be negative: 100.7 gives 101 and −0.3,
    // and the point is carried back from p0.
    metro_disegno = CLng(p);
    frazione_metro = p - metro_disegno;
    const double F = binari12_calcola(p);
    fattore_transizione_binari = F;
    const tipo_punto& p0 = punto_linea_vista(metro_disegno);
    const tipo_punto& p1 = punto_linea_vista(int64_t(metro_disegno) + 1);
    delta_x_punto = p0.x + frazione_metro * (p1.x - p0.x);
    delta_y_punto = p0.y + frazione_metro * (p1.y - p0.y);
    const double X = delta_x_punto - vista_x, Y = delta_y_punto - vista_y;
    const double u = X * direzione_vista_dy - Y * direzione_vista_dx;
    const double v = X * direzione_vista_dx + Y * direzione_vista_dy;
    proiezione_x = (centro_orizzontale + 1.2 * std::tan(u / v)) * scala_orizzontale;
    const double w = 4.45 / d;
    proiezione_larghezza = w;
    if (r < 10) {
      double tangente = 0.6;
      test_visibile(metro_disegno, tangente);
      // A hidden row is moved off the canvas, not dropped, so the outlines keep their point count.
      if (fuori_vista == 1) proiezione_x = -100;
      else if (fuori_vista == -1) proiezione_x = 1000;
    }
    const double x = proiezione_x;
    // An edge k width units from the centre; track-2 edges close onto track 1 as F goes to 1.
    auto bordo = [&](double k, double k2 = 0) { return CLng(x + k * w - k2 * w * F); };

    // An outline takes one side by rising row and returns along the other: row 0 fills points 0
    // and 169, row 84 points 84 and 85.
    punti_massicciata[ru].x = bordo(-1930);
    punti_massicciata[rs].x = bordo(6580, 4600);
    if (!lento) {
      punti_traversine_sfumate[ru].x = bordo(-1290);
      punti_traversine_sfumate[rs].x = bordo(1290);
      punti_traversine_sfumate[170 + ru].x = bordo(2980, 4270);
      punti_traversine_sfumate[339 - ru].x = bordo(5700, 4410);
    } else if (r <= 43) {
      punti_traversine_sfumate_lontane[ru].x = bordo(-1290);
      punti_traversine_sfumate_lontane[87 - ru].x = bordo(1290);
      punti_traversine_sfumate_lontane[88 + ru].x = bordo(2980, 4270);
      punti_traversine_sfumate_lontane[175 - ru].x = bordo(5700, 4410);
    }
    punti_rotaie[ru].x = bordo(-860);
    punti_rotaie[rs].x = bordo(-670);
    punti_rotaie[170 + ru].x = bordo(670);
    punti_rotaie[339 - ru].x = bordo(860);
    // At F = 1 these four edges become −860, −670, 670 and 860, the same as track 1.
    punti_rotaie[340 + ru].x = bordo(3500, 4360);
    punti_rotaie[509 - ru].x = bordo(3740, 4410);
    punti_rotaie[510 + ru].x = bordo(5030, 4360);
    punti_rotaie[679 - ru].x = bordo(5320, 4460);
    // Rows 20 to 84 make four lines of 65 points; rows 2 to 19 make 4 × 18 = 72 single pixels.
    if (r >= 20) {
      const size_t i = ru - 20;
      punti_superficie_rotaie[i].x = bordo(780);
      punti_superficie_rotaie[65 + i].x = bordo(-780);
      punti_superficie_rotaie[130 + i].x = bordo(3660, 4440);
      punti_superficie_rotaie[195 + i].x = bordo(5240, 4460);
    } else if (r >= 2) {
      const size_t j = ru - 2;
      punti_riflessi_rotaie[j].x = bordo(780);
      punti_riflessi_rotaie[18 + j].x = bordo(-780);
      punti_riflessi_rotaie[36 + j].x = bordo(3660, 4440);
      punti_riflessi_rotaie[54 + j].x = bordo(5240, 4460);
    }
    bordi_campi[ru] = bordo(-12930);
    bordi_campi[rs] = bordo(17580);
    bordi_sede[ru] = bordo(-5530);
    // Depends on numero_binari as binari12_calcola has just set it for this row, so this edge
    // jumps where the ballast slides.
    bordi_sede[rs] = bordo(numero_binari == 1 ? 6580 : 10180);
  }
}

void disegna_m_t_r() {
  calcola_righe_m_t_r();
  disegna_suolo();
  disegna_fiume_strada_ferrovia_mtr();
  penna_scena(colore_massicciata);
  proc_traversine_polilinee(170, punti_massicciata, 1, 0);
  disegna_bivio_m_t_r_massicciata();
  disegna_ponte_m_t_r();
  // Must follow the same flag as the row pass, which leaves punti_traversine_sfumate untouched
  // when the train is slow.
  if (treno_lento != 0) {
    traversine_vicine();
  } else {
    penna_scena(colore_traversine_sfumate);
    proc_traversine_polilinee(170, punti_traversine_sfumate, 2, 0);
  }
  disegna_bivio_m_t_r_traversine();
  disegna_pl_mtr();
  penna_scena(colore_rotaie);
  proc_rotaie_polilinee(4);
  penna_scena(colore_rotaie_parte_superiore_giorno);
  risultato_api = PolyPolyline(tela_scena, std::span<const POINTAPI>(punti_superficie_rotaie),
                               std::span<const int32_t>(vertici_superficie_rotaie), 4);
  for (indice_comune = 0; indice_comune <= 71; ++indice_comune) {
    const POINTAPI& q = punti_riflessi_rotaie[static_cast<size_t>(indice_comune)];
    risultato_api = SetPixel(tela_scena, q.x, q.y, colore_rotaie_parte_superiore);
  }
  disegna_bivio_m_t_r_rotaie();
}

}  // namespace vardomix
