#pragma once
// Small fixtures of the view tests: straight and circular lines, the camera at a position,
// a fresh scene state.
#include <cmath>
#include <cstdint>

#include "frame/orologio_simulato.h"
#include "frame/stato_frame.h"
#include "frame/valori_avvio.h"
#include "scenario/stato_scenario.h"
#include "scenery/stations/stato_stations.h"
#include "scenery/track/stato_track.h"
#include "supervision/stato_supervision.h"
#include "view/colori_scena.h"
#include "view/stato_view.h"

namespace vardomix::prova {

// A straight line along +x, one point per metre, and as many 50 m sections (all open).
inline void linea_retta(int32_t metri = 4000) {
  punti_linea.assign(static_cast<size_t>(metri) + 1, tipo_punto{});
  for (int32_t i = 0; i <= metri; ++i) punti_linea[static_cast<size_t>(i)] = {double(i), 0.0};
  segmenti_linea.assign(static_cast<size_t>(metri / 50) + 1, tipo_segmento{});
}

// A circle of radius r through the origin, the line turning left (counter-clockwise).
inline void linea_circolare(double r, int32_t metri = 4000) {
  punti_linea.assign(static_cast<size_t>(metri) + 1, tipo_punto{});
  for (int32_t i = 0; i <= metri; ++i) {
    const double a = i / r;
    punti_linea[static_cast<size_t>(i)] = {r * std::sin(a), r - r * std::cos(a)};
  }
  segmenti_linea.assign(static_cast<size_t>(metri / 50) + 1, tipo_segmento{});
}

// The camera of the frame at position p (m), eye on the centreline.
inline void camera_a(double p) {
  posizione_treno = p;
  aggiorna_riferimenti_posizione();
}

// Start-up tables, no station, no fog, single/double track as settled, clean colour table.
inline void stato_iniziale() {
  inizializza_valori_avvio();
  stazione_corrente = 0;
  corda_direzione_vista = 10;
  spostamento_laterale_vista = 0;
  distanza_nebbia = 0;
  soglia_nebbia = 200;
  cavalcavia_inizio = cavalcavia_fine = 0;
  luminosita = 1;
  intensita_fari = 0;
  fattore_meteo = 1;
  binari_prima_dopo = {2, 2};
  posizione_cambio_binari = 0;
  lunghezza_cambio_binari = 1;
  treno_lento = 0;
  voci_colori_scena.fill(tipo_colore_scena{});
  ponti_inizio.fill(0);
  ponti_fine.fill(0);
  for (auto* t : {&colori_suolo_1, &colori_suolo_2, &colori_suolo_3, &colori_suolo_4}) {
    t->fill(tipo_colore_suolo{});
    (*t)[0] = {0, 128, 0, 0};
  }
  contatore_colori_suolo_1 = contatore_colori_suolo_2 = contatore_colori_suolo_3 = contatore_colori_suolo_4 = 0;
  tela_scena = nullptr;
}

}  // namespace vardomix::prova
