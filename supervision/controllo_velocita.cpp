/*
 * Takes the lowest of the limits that apply at the train's position, publishes it as the speed in
 * force, then compares the actual speed with it and ends the run or adds service penalties. Limits
 * are handled in m/s; the published value is in km/h. The table cursors and the signal count
 * persist between calls, so the supervision step must run regularly as the train moves. The
 * ceilings depend on velocita_massima_treno, which must be set before they are computed.
 */
#include "supervision/controllo_velocita.h"

#include <cmath>

#include "documents/documenti.h"
#include "frame/aiuti_numerici.h"
#include "frame/ganci_finestra.h"
#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "scenario/stato_scenario.h"
#include "scenery/stations/stato_stations.h"
#include "sound/stato_sound.h"
#include "supervision/codici_oggetti.h"
#include "supervision/esiti_corsa.h"
#include "supervision/ricerca_oggetti.h"
#include "supervision/stato_supervision.h"

namespace vardomix {

namespace {

// km/h per unit of the line-speed byte and of the restriction tables, in m/s.
constexpr double unita_velocita = 1.388888888888;
constexpr double trenta_kmh = 30 / 3.6;
constexpr double nessun_limite = 10000;
// Margin above the speed in force in every comparison, m/s (1.08 km/h).
constexpr double margine = 0.3;

// The restriction entry under the train limits L; then the cursor moves one entry at most.
void applica_tabella(const std::array<tipo_velocita_tratto, 101>& tabella, int32_t& indice, int32_t Q, double& L) {
  if (indice < 0 || indice > 100) indice = 0;
  const auto& voce = tabella[static_cast<size_t>(indice)];
  // The limit is tested before the cursor moves, so a newly reached entry takes effect on the
  // following call. An entry starting at 0 or below stops the forward movement, which keeps the
  // cursor off the unused tail.
  if (voce.inizio <= Q && Q <= voce.fine) L = minimo(L, voce.velocita * unita_velocita);
  if (Q < voce.inizio && indice > 1) {
    --indice;
  } else if (indice < 100) {
    const auto& seguente = tabella[static_cast<size_t>(indice + 1)];
    if (seguente.inizio > 0 && Q >= seguente.inizio) ++indice;
  }
}

void fine_per_velocita(int testo) {
  scrivi_informazioni();
  termina_corsa_testo(testo);
}

// The menu handlers share this step so that exactly one item stays checked.
void scegli_livello(int32_t livello) {
  livello_controllo_velocita = livello;
  imposta_proprieta("v_rigoroso", proprieta_controllo::Checked, livello == controllo_rigoroso);
  imposta_proprieta("v_tollerante", proprieta_controllo::Checked, livello == controllo_tollerante);
  imposta_proprieta("v_nessun_controllo", proprieta_controllo::Checked, livello == controllo_assente);
}

}  // namespace

void controllo_velocita() {
  const int32_t Q = posizione_treno_intera;
  const double v = std::fabs(velocita_treno);
  const double t = ora_simulata;

  double L = tratto_linea(Q / 50).velocita * unita_velocita;  // the section by whole division
  L = minimo(L, velocita_gg30());
  applica_tabella(velocita_deviate, indice_velocita_deviate, Q, L);
  applica_tabella(rallentamenti, indice_rallentamenti, Q, L);
  if (velocita_passaggio_livello > 0) L = minimo(L, velocita_passaggio_livello / 3.6);
  if (limite_30_chiusura_segnale == 1) L = minimo(L, trenta_kmh);

  velocita_ammessa = CLng(L * 3.6);
  const double S = L + margine;

  // Between 7 and 8 m/s the flag keeps its previous value, so it does not flicker around a single
  // threshold.
  if (v > 8)
    treno_lento = 0;
  else if (v < 7)
    treno_lento = 1;

  if (controllo_velocita_sospeso == 1) return;

  if (livello_controllo_velocita == controllo_rigoroso && v > S) {
    fine_per_velocita(68);
    return;
  }
  if (livello_controllo_velocita == controllo_tollerante) {
    // With a limit of 100 km/h, S is 101.08 km/h and the run ends at once above about 104.1 km/h.
    if (v > S * 103 / 100) {
      fine_per_velocita(70);
      return;
    }
    if (v > S) {
      // Zero means no countdown is running. The first excess allows 10 s, and dropping back to S
      // or below clears the deadline.
      if (fine_tolleranza_velocita == 0) {
        fine_tolleranza_velocita = t + 10;
      } else if (t > fine_tolleranza_velocita) {
        fine_per_velocita(72);
        return;
      }
    } else {
      fine_tolleranza_velocita = 0;
    }
  }

  // The excess costs service points every 5 s, whatever the level.
  if (t > prossimo_controllo_velocita) {
    prossimo_controllo_velocita = t + 5;
    if (servizio_viaggiatori == 2) {
      // An excess of 10 km/h over S costs 9.5 + 1 = 10.5 points per check; up to 0.5 km/h costs
      // nothing.
      const double eccesso = (v - S) * 3.6 - 0.5;
      if (eccesso > 0) penalita_servizio += eccesso + 1;
    }
  }
}

double velocita_gg30() {
  const double P = posizione_treno;
  const double Lt = lunghezza_treno;
  double R = nessun_limite;

  auto aggiorna_conteggio = [] {
    if (tipo_segnale_gg == 0) conteggio_segnali_gg = 0;
    if (tipo_segnale_gg == 1) ++conteggio_segnali_gg;
    if (tipo_segnale_gg == 2) conteggio_segnali_gg = 1;
  };
  // State 1 waits until the train is 50 m past the signal; state 2 then applies its type to the
  // count once and returns to 0.
  switch (stato_segnale_gg) {
    case 0:
      tipo_segnale_gg = 1;
      break;
    case 1:
      if (posizione_segnale_gg + 50 < P) stato_segnale_gg = 2;
      break;
    case 2:
      aggiorna_conteggio();
      stato_segnale_gg = 0;
      break;
    default:
      break;
  }

  if (conteggio_segnali_gg >= 2) {
    const int32_t s = stazione_corrente;
    if (s > 0 && s < numero_stazioni_scenario) {
      const tipo_stazione& st = scenario.stazioni[static_cast<size_t>(s)];
      if (st.scambi_esterni != 0 || st.codice_scambi != 0) {
        if (st.inizio - 196 < P && P < st.inizio + Lt + 20) R = trenta_kmh;
        // At the station exit a pending signal of type 0 or 2 lowers the count immediately,
        // without the 50 m wait.
        if (st.fine - 50 < P && P < st.fine + Lt + 165) {
          if (tipo_segnale_gg == 0) conteggio_segnali_gg = 0;
          if (tipo_segnale_gg == 2) conteggio_segnali_gg = 1;
          if (conteggio_segnali_gg >= 2) R = trenta_kmh;
        }
      }
    }

    const int32_t k = CLng(P / 50);
    int32_t slot_bivio = 0, slot_binari = 0;
    const bool bivio = cerca_oggetto_tratto(k, oggetto_bivio, slot_bivio);
    const bool binari = cerca_oggetto_tratto(k, oggetto_numero_binari, slot_binari);
    const bool f = bivio && oggetto_tratto(k, slot_bivio).parametri[4] == 0;
    if (binari || f) {
      // The section number is rounded, so at 1030 m k is 21 and the zone starts at 1050 m, still
      // ahead. One 70 m shift makes it 980 m, both make it 910 m. The start is remembered after
      // the object is passed, until the whole train is 100 m beyond it.
      zona_gg30 = k * 50;
      if (bivio && oggetto_tratto(k, slot_bivio).parametri[1] == 1) zona_gg30 -= 70;
      if (binari && oggetto_tratto(k, slot_binari).parametri[1] == 1) zona_gg30 -= 70;
    }
    if (zona_gg30 < P && P < zona_gg30 + Lt + 100) R = trenta_kmh;
  }
  return R;
}

void inizializza_tetti_velocita() {
  // Ceilings in km/h for codes 290, 280, 270 and 180 by the braked-mass class.
  double t290, t280, t270, t180;
  if (velocita_massima_treno >= 135) {
    t290 = 250, t280 = 230, t270 = 180, t180 = 115;
  } else if (velocita_massima_treno >= 130) {
    t290 = 250, t280 = 225, t270 = 175, t180 = 110;
  } else if (velocita_massima_treno >= 125) {
    t290 = 245, t280 = 220, t270 = 170, t180 = 110;
  } else {
    t290 = 230, t280 = 200, t270 = 160, t180 = 100;
  }
  tetto_velocita_290 = t290 / 3.6;
  tetto_velocita_280 = t280 / 3.6;
  tetto_velocita_270 = t270 / 3.6;
  tetto_velocita_180 = t180 / 3.6;
}

void v_rigoroso_Click() { scegli_livello(controllo_rigoroso); }
void v_tollerante_Click() { scegli_livello(controllo_tollerante); }
void v_nessun_controllo_Click() { scegli_livello(controllo_assente); }

}  // namespace vardomix
