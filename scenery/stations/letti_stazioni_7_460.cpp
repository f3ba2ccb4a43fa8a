/*
 * Draws a station's track bed in two stages. A walk over 85 projected rows first sends the rows
 * inside the station to the layout's row routine and the rows outside to a shared one, with the
 * crossover distances worked out on the way. The painting stage then turns the collected point
 * arrays into ballast, sleepers, rails and platforms, where later calls cover earlier ones. Both
 * public drawers run the same function with a flag for layout 460; layouts 7 and 760 are told
 * apart by the station record.
 */
#include "scenery/stations/letti_stazioni_7_460.h"

#include <algorithm>
#include <span>

#include "frame/stato_frame.h"
#include "platform/gdi.h"
#include "platform/numeri.h"
#include "scenario/stato_scenario.h"
#include "scenery/signals/fiume_strada_ferrovia.h"
#include "scenery/stations/righe_stazioni_7_460.h"
#include "scenery/stations/stato_stations.h"
#include "scenery/stations/teste_stazione.h"
#include "scenery/track/bivi_m_t_r.h"
#include "scenery/track/pl_m_t_r.h"
#include "scenery/track/riempimenti.h"
#include "supervision/stato_supervision.h"
#include "view/colori_scena.h"
#include "view/letti_stazione.h"
#include "view/ponte_m_t_r.h"
#include "view/stato_view.h"
#include "view/suolo.h"
#include "view/traversine_vicine.h"

namespace vardomix {

namespace {

tipo_stazione& stazione_indice(int32_t i) {
  return scenario.stazioni[static_cast<size_t>(i >= 0 && i < numero_stazioni_scenario ? i : 0)];
}

// Fills the wedge between the far band of the first station track and its near sleepers
// while the train runs through the first metres of the station.
void riempi_inizio_stazione(const tipo_stazione& S) {
  const int32_t c = posizione_treno_intera - S.inizio;
  if (!(c > 13 && c < 30)) return;
  // Picks the near sleeper row: 14 m into the station gives k = 3 and point 16 * 3 + 14 = 62; from
  // 26 m on k stays at 15, point 254.
  const int32_t k = std::min(c - 11, 15);
  const POINTAPI P = punti_traversine_lontane[396];
  const POINTAPI Q = punti_traversine_vicine[static_cast<size_t>(16 * k + 14)];
  // One zigzag polyline of 60 points does the filling: the far ends start 40 pixels apart and
  // close in by one pixel per side and step, to 2 pixels at s = 19, while each third point returns
  // to Q.
  for (size_t s = 0; s < 20; ++s) {
    const int32_t si = static_cast<int32_t>(s);
    punti_poligono[3 * s] = {P.x - si, P.y};
    punti_poligono[3 * s + 1] = {P.x + si - 40, P.y};
    punti_poligono[3 * s + 2] = Q;
  }
  risultato_api = Polyline(tela_scena, std::span<const POINTAPI>(punti_poligono), 60);
}

void letto(bool layout460) {
  const tipo_stazione& S = stazione_indice(stazione_corrente);
  const bool precedente = stazione_corrente > 1;
  // Without a previous station this is record 0, bound just to have a valid reference; the reads
  // of Sp below are guarded by precedente.
  const tipo_stazione& Sp = stazione_indice(precedente ? stazione_corrente - 1 : 0);
  prima_riga_stazione_fatta = 0;
  indice_superficie_rotaie = indice_riflessi_rotaie = 0;
  righe_marciapiedi.fill(0);
  stato_testate_marciapiedi.fill(0);
  testa_stazione_disegnata = 0;
  // Widens the stretch given to the station's row routine. With a station from 1000 to 1800, M =
  // 50 takes rows 951 to 1849, M = 0 rows 1001 to 1799.
  const double M = layout460 || S.codice_scambi == 2 ? 50 : 0;
  auto& c = scostamenti_comunicazioni;

  for (riga_corrente = 0; riga_corrente <= 84; ++riga_corrente) {
    double F = proietta_riga_stazione();
    F = fattore_gola_stazione(S, F);
    fattore_transizione_binari = F;
    const int32_t t = metro_disegno;
    const double q = frazione_metro;
    if (S.inizio - M < t && t < S.fine + M) {
      if (layout460) stazione460(indice_riflessi_rotaie, indice_superficie_rotaie);
      else if (M > 0) stazione760(indice_riflessi_rotaie, indice_superficie_rotaie);
      else stazione7(indice_riflessi_rotaie, indice_superficie_rotaie);
      continue;
    }
    // Cleared for each outside row, so that no crossover offset is carried over from the row
    // before.
    for (int n = 0; n < 8; ++n) c[n] = 0;
    // The entry distance is 0 at 200 m before the start, the exit distance below 0 at 50 m past
    // the end.
    const double I = t + q - S.inizio + 200;
    distanza_inizio_stazione = I;
    comunicazione_ingresso(I);
    const double J = t + q - S.fine - 50;
    distanza_fine_stazione = J;
    comunicazione_uscita(J);
    if (precedente && Sp.scambi_esterni == 1) {
      appoggio_reale_13 = t + q - Sp.fine - 50;
      comunicazione_uscita(appoggio_reale_13);
    }
    // On a single track the offsets are dropped after the calls, while the distances stored above
    // stay valid for later use.
    if (numero_binari == 1)
      for (int n = 0; n < 8; ++n) c[n] = 0;
    riga_fuori_stazione(F, indice_riflessi_rotaie, indice_superficie_rotaie, !layout460);
  }

  const int32_t rotaie = layout460 ? 8 : 14;
  disegna_suolo();
  disegna_fiume_strada_ferrovia_mtr();
  penna_scena(colore_massicciata);
  proc_traversine_polilinee(170, punti_massicciata, 1, 0);
  disegna_bivio_m_t_r_massicciata();
  disegna_ponte_m_t_r();
  if (treno_lento != 0) {
    traversine_vicine();
    if (!layout460) {
      penna_scena(colore_traversine_sfumate);
      proc_traversine_polilinee(88, punti_traversine_lontane, 3, 352);
      riempi_inizio_stazione(S);
    }
    if (precedente) {
      // traversine_vicine takes no argument, so the index is lowered for the previous station's
      // near sleepers and must be raised again before the rest of the painting.
      --stazione_corrente;
      const int32_t e = posizione_treno_intera - Sp.fine;
      if ((e > 32 && e < 90) || (e > 129 && e < 185)) traversine_vicine();
      ++stazione_corrente;
    }
  } else {
    penna_scena(colore_traversine_sfumate);
    proc_traversine_polilinee(170, punti_traversine_sfumate, layout460 ? 4 : 7, 0);
  }
  disegna_bivio_m_t_r_traversine();
  disegna_pl_mtr();
  penna_scena(colore_rotaie);
  proc_rotaie_polilinee(rotaie);
  penna_scena(colore_rotaie_parte_superiore_giorno);
  risultato_api = PolyPolyline(tela_scena, std::span<const POINTAPI>(punti_superficie_rotaie),
                               std::span<const int32_t>(vertici_superficie_rotaie), rotaie);
  for (int32_t i = 0; i < 18 * rotaie; ++i) {
    const POINTAPI& p = punti_riflessi_rotaie[static_cast<size_t>(i)];
    risultato_api = SetPixel(tela_scena, p.x, p.y, colore_rotaie_parte_superiore);
  }
  if (!layout460 && S.caratteristica_2 == 1 && posizione_treno_intera > S.fine - 700) {
    testa_stazione_fine_marciapiede();
    testa_stazione_disegnata = -1;
  }
  // The distance has 200 m added, so -130 means 330 m before the start; farther off, no platform
  // is painted.
  if (distanza_inizio_stazione > -130) {
    disegna_marciapiede(punti_bordo_marciapiede_a.data(), righe_marciapiedi[1], colore_stazione_marciapiede_bordo);
    disegna_marciapiede(punti_marciapiede_a.data(), righe_marciapiedi[0], colore_stazione_marciapiede);
    disegna_marciapiede(punti_bordo_marciapiede_b.data(), righe_marciapiedi[3], colore_stazione_marciapiede_bordo);
    disegna_marciapiede(punti_marciapiede_b.data(), righe_marciapiedi[2], colore_stazione_marciapiede);
    int32_t superfici = 0, bordi = 0;
    if (!layout460 && stato_testate_marciapiedi[2] == 3) {
      // Two platform ends need state 3 in both entries and caratteristica_4 at 0. There are two
      // edge polygons to each surface, hence 2 and 4, or 1 and 2.
      const bool doppie = stato_testate_marciapiedi[3] == 3 && S.caratteristica_4 == 0;
      superfici = doppie ? 2 : 1, bordi = doppie ? 4 : 2;
    } else if (layout460 && (S.tipo == 52 || S.tipo == 53) && stato_testate_marciapiedi[3] > 0) {
      superfici = 1, bordi = 2;
    }
    if (superfici > 0) {
      penna_scena(colore_stazione_marciapiede);
      riempimento_scena(colore_stazione_marciapiede);
      risultato_api = PolyPolygon(tela_scena, std::span<const POINTAPI>(punti_testate_marciapiedi),
                                  std::span<const int32_t>(vertici_poligoni), superfici);
      penna_scena(colore_stazione_marciapiede_bordo);
      riempimento_scena(colore_stazione_marciapiede_bordo);
      risultato_api = PolyPolygon(tela_scena, std::span<const POINTAPI>(punti_bordi_testate_marciapiedi),
                                  std::span<const int32_t>(vertici_poligoni), bordi);
    }
  }
  disegna_bivio_m_t_r_rotaie();
}

}  // namespace

void disegna_stazione7_m_t_r() { letto(false); }
void disegna_stazione460_m_t_r() { letto(true); }

}  // namespace vardomix
