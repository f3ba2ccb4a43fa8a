#include "supervision/stabilizzazione.h"

#include <algorithm>
#include <cstdint>

#include "frame/form2.h"
#include "frame/messaggi.h"
#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "scenario/stato_scenario.h"
#include "scenario/tabelle_derivate.h"
#include "scenery/track/ponti.h"
#include "scenery/track/stato_track.h"
#include "sound/stato_sound.h"
#include "sound/suoni_linea.h"
#include "supervision/codici_oggetti.h"
#include "supervision/eventi_messaggi.h"
#include "supervision/eventi_meteo.h"
#include "supervision/ricerca_oggetti.h"
#include "supervision/stato_supervision.h"
#include "view/cielo.h"
#include "view/colori_scena.h"
#include "view/immagini.h"
#include "view/oggetti_linea.h"
#include "view/stato_view.h"

namespace vardomix {

void scenario_stabilizza() {
  const double P = posizione_treno;
  const int32_t ultima_sezione = numero_tratti_linea;

  // 1. Pictures: none shown yet.
  for (int32_t k = 1; k <= ultima_sezione; ++k)
    for (tipo_oggetto& o : tratto_linea(k).oggetti)
      if (o.codice == oggetto_rilascio_immagine) o.valore = 0;
  for (int32_t k = 1; k <= 20; ++k) immagini_attive[static_cast<size_t>(k)] = 0;

  // 2. Weather from the line start.
  fattore_meteo_obiettivo = 1.0;
  intensita_precipitazione_obiettivo = 0;
  intensita_nebbia_obiettivo = 0;
  for (double p = 0; p <= P; p += 50) {
    posizione_treno = p;
    ogg_nebbia_neve_pioggia();
  }
  posizione_treno = P;

  // 3. Scenery colours: the base table again, then the scenario's colour files met on the way.
  if (carica_file_colori(percorso_programma + "\\bmp\\colori.txt") != colori_letti)
    segnala_errore_fatale("  1526\r\n" + testi(90));
  azzera_file_colori();
  for (double p = 0; p <= P; p += 50) {
    posizione_treno = p;
    mt_file_colori();
  }
  posizione_treno = P;

  // 4. Bridges, rivers, roads and railways from 1,000 m ahead to 10,000 m behind.
  ponti_inizio.fill(0);
  ponti_fine.fill(0);
  inizi_cavalcavia.fill(0);
  fini_cavalcavia.fill(0);
  for (auto* tabella : {&attraversamenti_posizione, &attraversamenti_larghezza, &attraversamenti_parametro2,
                        &attraversamenti_tipo, &attraversamenti_codice})
    tabella->fill(0);
  for (double p = P + 1000; p >= P - 10000; p -= 50) {
    if (p <= 100) continue;
    posizione_treno = p;
    const int32_t sezione = CLng(p / 50);
    const tipo_segmento& tratto = tratto_linea(sezione);
    for (int32_t slot = 0; slot < numero_oggetti_tratto; ++slot) {
      const int32_t codice = tratto.oggetti[static_cast<size_t>(slot)].codice;
      if (codice == oggetto_ponte) disegna_ponte_memorizza_dati(sezione, slot);
      if (codice == oggetto_fiume_strada) disegna_fiume_strada_ferrovia_memorizza_dati(sezione, slot);
    }
  }
  posizione_treno = P;

  // 5. Number of tracks up to 1,500 m ahead.
  binari_prima_dopo = {2, 2};
  fattore_transizione_binari = 0;
  fase_transizione_binari = 2;
  numero_binari_linea_aerea = 2;
  posizione_cambio_binari = 0;
  lunghezza_cambio_binari = 1;
  const int32_t sezione_avanti = std::min(CLng((P + 1500) / 50), ultima_sezione);
  for (int32_t k = 0; k <= sezione_avanti; ++k) {
    int32_t slot = 0;
    if (!cerca_oggetto_tratto(k, oggetto_numero_binari, slot)) continue;
    const tipo_oggetto& o = oggetto_tratto(k, slot);
    binari_numero(k, o.parametri[1], o.parametri[2]);
  }

  // 6. Consents to pass a closed signal met in the last 500 m.
  for (double p = P; p >= std::max(0.0, P - 500); p -= 20) {
    posizione_treno = p;
    ogg_consenso_supero_segnale_chiuso();
  }
  posizione_treno = P;
  if (consenso_supero_tipo_1 == 1 && scenario.condizioni_iniziali.velocita_iniziale == 0)
    consenso_supero_segnale_chiuso = 1;

  // 7. Scenario sounds: from the line start only when the train starts near it.
  eventi_suono_scenario.fill({});
  ultima_sezione_suoni = -1;
  if (P <= 1000) {
    posizione_treno = 0;
    ogg_suono();
    posizione_treno = P;
  }
  if (ultima_sezione_suoni < 0) ultima_sezione_suoni = 0;

  // 8. Background running noise.
  for (double p = 0; p <= P; p += 50) {
    posizione_treno = p;
    int32_t slot = 0;
    const int32_t sezione = CLng(p / 50);
    if (!cerca_oggetto_tratto(sezione, oggetto_rumore_fondo, slot)) continue;
    suono_fondo_cella_fatta = 0;
    cambia_rumore_fondo(sezione, slot);
  }

  // 9. The weather at once where it would have arrived.
  intensita_precipitazione = limita(intensita_precipitazione_obiettivo, 0, 100);
  fattore_meteo = limita(fattore_meteo_obiettivo, 0, 1);
  intensita_nebbia = limita(intensita_nebbia_obiettivo, 0, 500);
  lunghezza_oggetto_nebbia = 0;
  posizione_treno = P;

  // 10. Pole types up to 1,500 m ahead (type 1 from 50 m when the line does not say).
  tabella_paloni = {};
  int32_t slot = 0;
  if (!cerca_oggetto_tratto(1, oggetto_paloni, slot)) memorizza_paloni(50, 1);
  for (int32_t k = 1; k <= sezione_avanti; ++k)
    if (cerca_oggetto_tratto(k, oggetto_paloni, slot)) memorizza_paloni(50 * k, oggetto_tratto(k, slot).parametri[1]);

  // 11.
  assesta_cielo();

  // 12. No coupling or uncoupling under way.
  compressione_respingenti = compressione_respingenti_precedente = 0;
  stato_aggancio = 0;
  forza_aggancio = 0;
  aggancio_previsto = aggancio_contatto = 0;
  for (ControlloTimer* t : {&Form2.Timer_aggancio_errore, &Form2.timer_aggancio_fine, &Form2.timer_aggancio_meccanico,
                            &Form2.timer_aggancio_pneumatico, &Form2.Timer_taglio_scarica1, &Form2.Timer_taglio_scarica2,
                            &Form2.Timer_taglio_sgancio_maglia})
    t->Enabled(false);

  // 13. A train placed in motion has left its stop.
  if (velocita_treno != 0) {
    partenza_libera = 1;
    fermata_effettuata = 0;
  }

  // 14. Rail sounds pending from elsewhere on the line.
  giunzioni1_suono = giunzioni1_posizione = 0;
  giunzioni2_suono = giunzioni2_posizione = 0;
  scambio1_posizione = scambio2_posizione = 0;
  stridio_suono = stridio_posizione = stridio_lunghezza = 0;
  prossimo_controllo_velocita = 0;
  scenario_successivo_caricato = 0;

  // 15. Every picture slot released.
  for (int32_t k = 1; k <= 20; ++k) {
    immagini_attive[static_cast<size_t>(k)] = 0;
    disegna_immagine_aggiorna(2, k, 0, 0, 0, 0);
  }

  // 16. The bridge bookkeeping settles.
  for (int i = 0; i < 11; ++i) ponte_fiume_strada_ferrovia_varie();
}

}  // namespace vardomix
