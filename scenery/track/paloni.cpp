/*
 * Chooses the catenary pole type for a metre, tells where junctions exclude line poles, and
 * carries the second wire across a track transition. The type read from tabella_paloni is lowered
 * according to shared state, so metro_disegno, the current station and the transition phase must
 * be set before tipo_paloni is asked. binari_paloni replaces wire anchor 3 and the projection
 * globals, so it has to run after the code that first places that anchor.
 */
#include "scenery/track/paloni.h"

#include <cmath>

#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "scenario/stato_scenario.h"
#include "scenery/stations/stato_stations.h"
#include "scenery/track/palone1.h"
#include "scenery/track/stato_track.h"
#include "supervision/ricerca_oggetti.h"
#include "view/proiezione.h"
#include "view/stato_view.h"

namespace vardomix {

namespace {

// Station layouts that keep their portals inside the station.
bool layout_con_portali(int32_t tipo) {
  return (tipo >= 21 && tipo <= 28) || tipo == 61 || tipo == 62;
}

}  // namespace

int32_t tipo_paloni(int32_t metro) {
  const int32_t x = metro < 50 ? 50 : metro;
  const auto& t = tabella_paloni;
  int32_t tipo = 0;
  // Scanning from the end makes the first hit the latest change, provided the positions ascend;
  // entries at 0 or below are skipped.
  for (size_t k = t.posizioni.size(); k-- > 0;) {
    const int32_t s = t.posizioni[k];
    if (s > 0 && s <= x) {
      tipo = t.tipi[k];
      break;
    }
  }
  if (tipo == 2 && fase_transizione_binari == 1) tipo = 1;
  if (stazione_corrente >= 1 && stazione_corrente < numero_stazioni_scenario) {
    const tipo_stazione& st = scenario.stazioni[static_cast<size_t>(stazione_corrente)];
    // The station test reads metro_disegno rather than metro, so a query for the next pole is
    // still judged by the section being drawn.
    if (!layout_con_portali(st.tipo) && metro_disegno - st.inizio > -40 && metro_disegno - st.fine < 40 && tipo > 1)
      tipo = 1;
  }
  return tipo;
}

bool bivio_no_palone(int32_t metro, int32_t j) {
  if (bivio_in_disegno == 1 || j < 0 || j >= static_cast<int32_t>(bivi.size())) return false;
  const tipo_bivio& b = bivi[static_cast<size_t>(j)];
  if (b.posizione <= 0) return false;
  const int64_t p = b.posizione, e = b.estensione, y = metro;
  // With position 1000 and extension 60, direction 0 excludes metres 1003 to 1059, any other
  // direction 941 to 997.
  if (b.direzione == 0) return p + 2 < y && y < p + e;
  return p - e < y && y < p - 2;
}

bool bivio_no_paloneb(int32_t metro) {
  if (bivio_in_disegno == 1) return false;
  for (int32_t j = 0; j < static_cast<int32_t>(bivi.size()); ++j)
    if (bivio_no_palone(metro, j)) return true;
  return false;
}

void binari_paloni_in_stazione_calcola() {
  const int32_t di = distanza_disegno_inizio_stazione, df = distanza_disegno_fine_stazione;
  zona_fili_stazione = (di < -175 || df < -75) ? 0 : 1;
  zona_fili_stazione_interna = (di < -125 || df < -25) ? 0 : 1;
}

void binari_paloni(int32_t metro) {
  if (tratto_linea(CLng(metro / 50.0)).galleria != 0) return;
  if (std::abs(fattore_transizione_binari - 0.5) > 0.2) return;
  proietta_punto(metro, 1.5, 8, -1);
  proiezione_x -= 6 * proiezione_larghezza;
  const double X = proiezione_x, Y = proiezione_y, W = proiezione_larghezza, A = proiezione_altezza;
  const double S = scostamento_curva_paloni;
  // The second wire hangs at S + 6.56 from the left reference, about 2 m right of the first wire's
  // S + 4.52.
  punti_polilinea[3] = {arrotonda_pixel(X + (S + 1.58 + 4.98) * W), arrotonda_pixel(Y + 2.2 * A)};
  if (distanza_disegno > 8) palone1_isolatore_alto(arrotonda_pixel(X + (S + 4.4) * W), arrotonda_pixel(Y + 1.4 * A), W);
  if (distanza_disegno > 7) {
    if (S > 0)
      palone1_poligolazione(X + (S + 4.35 + 2) * W, Y + 1.5 * A, W, -1);
    else
      palone1_poligolazione(X + (S + 4.7 + 2) * W, Y + 1.5 * A, W, +1);
  }
  if (distanza_disegno > 8) palone1_barra_orizzontale(X + 0.3 * W, Y + 1.4 * A, 7.2 * W, 0.17 * A);
}

}  // namespace vardomix
