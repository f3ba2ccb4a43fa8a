#include "frame/orologio_simulato.h"

#include <cmath>

#include "documents/stato_documents.h"
#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "scenario/stato_scenario.h"
#include "scenery/stations/stato_stations.h"
#include "scenery/track/stato_track.h"
#include "sound/stato_sound.h"
#include "supervision/stato_supervision.h"
#include "view/stato_view.h"

namespace vardomix {

namespace {

// A point of the route geometry. Callers keep the train inside the route (which runs
// 7,000 m past its length); a metre outside the table takes its nearest end instead of
// reading outside it, and an empty table gives the origin.
tipo_punto punto_linea(int64_t metro) {
  if (punti_linea.empty()) return tipo_punto{};
  if (metro < 0) metro = 0;
  if (metro >= static_cast<int64_t>(punti_linea.size())) metro = static_cast<int64_t>(punti_linea.size()) - 1;
  return punti_linea[static_cast<size_t>(metro)];
}

}  // namespace

void aggiorna_orologio() {
  const double t = static_cast<double>(GetTickCount());
  scala_tempo_suoni = 1.0;
  passo_tempo_reale = (t - tick_precedente) / 1000;
  passo_tempo = passo_tempo_reale;
  tick_secondi = t / 1000;
  if (t < tick_precedente) {
    passo_tempo = 0;
    passo_tempo_reale = 0;
  }
  tick_precedente = t;
  ora_simulata = ora_simulata + passo_tempo;

  const int32_t n = CLng(ora_simulata);
  // Remainders take the sign of the dividend, as the language's Mod does.
  ore = static_cast<int32_t>(static_cast<int64_t>(std::floor(n / 3600.0)) % 24);
  minuti = static_cast<int32_t>(static_cast<int64_t>(std::floor(n / 60.0)) % 60);
  secondi = n % 60;
}

int32_t differenza_secondi(int32_t a, int32_t b) {
  a %= 86400;
  b %= 86400;
  // A pair more than 43,000 s apart straddles midnight: shift both by 43,000 s so that it
  // keeps its order.
  if (std::llabs(static_cast<int64_t>(a) - b) > 43000) {
    a = (a + 43000) % 86400;
    b = (b + 43000) % 86400;
  }
  return a > b ? a - b : 0;
}

double spostamento_stazione(int32_t m, double c) {
  const int32_t s = stazione_corrente;
  if (s <= 0 || s >= static_cast<int32_t>(scenario.stazioni.size())) return 0;
  const tipo_stazione& st = scenario.stazioni[static_cast<size_t>(s)];

  const double margine = (st.codice_scambi == 2 || st.codice_scambi == 4) ? 50 : 0;
  if (!(st.inizio - margine < m && m < st.fine + margine)) return 0;

  distanza_inizio_stazione = posizione_treno - st.inizio - c;
  distanza_fine_stazione = st.fine - posizione_treno + c;

  const bool laterale = st.binario_laterale != 0;
  double spostamento = 0;
  double dissolvenza = 0;
  bool distanze_allungate = false;
  switch (st.codice_scambi) {
    case 1: spostamento = laterale ? -6.8 : -2.5; dissolvenza = laterale ? 50 : 80; break;
    case 2: spostamento = laterale ? -6.8 : -2.5; dissolvenza = laterale ? 120 : 160; distanze_allungate = true; break;
    case 3: spostamento = laterale ? -10 : -2.5; dissolvenza = laterale ? 65 : 80; break;
    case 4: spostamento = laterale ? -10 : -2.5; dissolvenza = 160; distanze_allungate = true; break;
    default: break;
  }
  // The through track is shifted only when the station has a platform side.
  if (!laterale && st.lato_marciapiede == 0) spostamento = 0;
  if (distanze_allungate) {
    distanza_inizio_stazione += 50;
    distanza_fine_stazione += 50;
  }

  // Fade in near the start, then out near the end; the two fades multiply.
  for (const double d : {distanza_inizio_stazione, distanza_fine_stazione}) {
    if (d < dissolvenza) {
      const double q = d / dissolvenza;
      spostamento = q > 0 ? spostamento * std::pow(q, 2 - 2 * q) : 0;
    }
  }
  return spostamento;
}

void aggiorna_riferimenti_posizione() {
  posizione_treno_intera = CLng(std::floor(posizione_treno));  // saturating, NaN-safe
  frazione_metro = posizione_treno - posizione_treno_intera;
  const double f = frazione_metro;

  const double s1 = spostamento_stazione(posizione_treno_intera, 0);
  const tipo_punto p = punto_linea(posizione_treno_intera);
  const tipo_punto q = punto_linea(int64_t(posizione_treno_intera) + 1);
  vista_x = p.x + (q.x - p.x) * f + (q.y - p.y) * s1;
  vista_y = p.y + (q.y - p.y) * f - (q.x - p.x) * s1;

  posizione_riferimento_vista = CLng(posizione_treno_intera - corda_direzione_vista);
  const double s2 = spostamento_stazione(posizione_riferimento_vista, corda_direzione_vista);
  const tipo_punto r = punto_linea(posizione_riferimento_vista);
  const tipo_punto r1 = punto_linea(int64_t(posizione_riferimento_vista) + 1);
  riferimento_vista_x = r.x + (r1.x - r.x) * f + (r1.y - r.y) * s2;
  riferimento_vista_y = r.y + (r1.y - r.y) * f - (r1.x - r.x) * s2;
  spostamento_laterale_vista = s2;

  direzione_vista_dx = vista_x - riferimento_vista_x + 1e-10;
  direzione_vista_dy = vista_y - riferimento_vista_y;
  pendenza_direzione_vista = direzione_vista_dy / direzione_vista_dx;
  angolo_vista = std::atan(pendenza_direzione_vista);
  if (direzione_vista_dx < 0) angolo_vista += 3.1415;
}

void azzera_variabili_corsa() {
  pioggia_x_minimo = -50;
  pioggia_x_massimo = 650;
  pioggia_y_minimo = -50;
  pioggia_y_massimo = 428;
  limite_pioggia_cavalcavia = 0;
  oggetto_nebbia_trovato = 0;
  stato_galleria_disegno = 0;
  ponte_precedente = ponte_in_vista;
  ponte_in_vista = 0;
  stato_catena_segnali = 0;
  posizione_catena_segnali = 0;
  suono_fondo_cella_fatta = 0;
  cambio_pagina_in_corso = 0;
}

}  // namespace vardomix
