/*
 * Turns the door buttons, the train's speed and the station's door side into door states,
 * penalties and permission to depart. One call handles opening, then the wait for doors still
 * shut, then closing, and last the countdowns, whose results mt_movimento_in_stazione reads on the
 * following frame. The states and timers are shared globals that carry over between frames. A
 * forbidden opening ends the run and returns at once, so the later steps are skipped in that
 * frame.
 */
#include "supervision/porte.h"

#include <cmath>

#include "frame/form2.h"
#include "frame/orologio_simulato.h"
#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "scenario/stato_scenario.h"
#include "scenery/stations/stato_stations.h"
#include "supervision/esiti_corsa.h"
#include "sound/stato_sound.h"
#include "supervision/stato_supervision.h"
#include "vehicles/e444r/stato_e444r.h"

namespace vardomix {

namespace {

// Runs a countdown down by dt while it is above 0; true in the frame in which it reaches 0.
bool scende_a_zero(double& valore, double dt) {
  // The value may end slightly below 0, and later calls treat that as expired, so the expiry is
  // reported once. Because the call changes the countdown, it must stand first in an && condition:
  // placed second, it would stop running whenever the other test fails.
  if (valore <= 0) return false;
  valore -= dt;
  return valore <= 0;
}

bool porte_a_comando(int32_t tipo) { return tipo == 1 || tipo == 2 || tipo == 4 || tipo == 5; }
bool pari(int32_t n) { return n % 2 == 0; }

}  // namespace

void mt_porte_salita() {
  const double v = std::fabs(velocita_treno);
  const double dt = passo_tempo;
  const int32_t Q = posizione_treno_intera;
  const int32_t s = stazione_corrente >= 1 && stazione_corrente < numero_stazioni_scenario ? stazione_corrente : 0;
  const tipo_stazione& st = scenario.stazioni[static_cast<size_t>(s)];  // record 0: the open line
  const int32_t lato = st.lato_porte;
  const bool passeggeri = servizio_viaggiatori == 2;
  const bool destra = pulsante_apertura_porte_dx != 0;
  const bool sinistra = pulsante_apertura_porte_sx != 0;
  const bool comando_apertura = (destra || sinistra) && sblocco_porte == 1;
  const bool comando_chiusura = (pulsante_chiusura_porte_sx != 0 || pulsante_chiusura_porte_dx != 0) && sblocco_porte == 1;

  // For a station from 1,000 to 1,300 m the zone holds positions 1,051 to 1,319.
  in_zona_porte = (tolleranza_partenza > 0 || (s > 0 && Q - st.inizio > 50 && Q - st.fine < 20)) ? 1 : 0;

  apertura_comandata = 0;
  if (comando_apertura) {
    if ((tipo_porte == 4 || tipo_porte == 5) && v == 0) {
      apertura_comandata = 1;
      apertura_da_fermo = 1;
    }
    if (tipo_porte == 1 || tipo_porte == 2) apertura_comandata = 1;
  }

  if (apertura_comandata == 1) {
    porte_chiuse = 0;
    porte_aperte = 1;
    if (fermata_effettuata == 1) {
      if (((lato == 0 || lato == 5) && destra) || ((lato == 1 || lato == 6) && sinistra)) {
        termina_corsa_testo(202);
        return;
      }
      if (lato == 7) {
        termina_corsa_testo(206);
        return;
      }
      // avviso_porte_dato limits the notice to one per press; it is cleared further down once no
      // opening command is present.
      if (avviso_porte_dato == 0 && ((lato == 2 && destra) || (lato == 3 && sinistra))) {
        avviso_porte_dato = 1;
        avviso_testo(204);
      }
      if (avviso_porte_dato == 0 && ((lato == 6 && destra) || (lato == 5 && sinistra) || lato == 8)) {
        avviso_porte_dato = 1;
        avviso_testo(208);
      }
    }
    if (in_zona_porte == 0) {
      termina_corsa_testo(206);
      return;
    }
    if (passeggeri) {
      if (v > 6 / 3.6) {
        termina_corsa_testo(180);
        return;
      }
      // Between 1 and 6 km/h open doors cost 10 points per second, so half a second costs 5; above
      // 6 km/h the run has already ended.
      if (v > 1 / 3.6 && arrivo_registrato == 0) penalita_servizio += 10 * dt;
    }
    if (partenza_libera == 1) partenza_libera = 0;  // opening the doors again holds the train
  }

  // Doors expected at the registered stop but still shut.
  attesa_apertura_porte = 0;
  if (!comando_apertura && porte_a_comando(tipo_porte)) {
    avviso_porte_dato = 0;
    attesa_apertura_porte = (in_zona_porte == 1 && lato <= 4) ? 1 : 0;
    if (fermata_effettuata == 0 || partenza_libera > 0 || tempo_salita_passeggeri > 0) attesa_apertura_porte = 0;
  }
  if (attesa_apertura_porte == 1)
    tempo_fermo_porte_chiuse += dt;
  else
    tempo_fermo_porte_chiuse = 0;
  if (apertura_da_fermo != 1 && passeggeri) {
    // The two rates add up: 2 points per second after 3 s, and 10 in total after 10 s. A wait of
    // 12 s costs about 9 * 2 + 2 * 8 = 34 points.
    if (tempo_fermo_porte_chiuse > 3) penalita_servizio += 2 * dt;
    if (tempo_fermo_porte_chiuse > 10) penalita_servizio += 8 * dt;
  }
  // Nobody waits at the departure station until 300 s before its departure time.
  if (s == 1 && differenza_secondi(st.orario, static_cast<int32_t>(Int(ora_simulata)) + 300) > 0)
    tempo_fermo_porte_chiuse = 0;

  // Closing and locking.
  if (comando_chiusura) {
    if (tipo_porte != 3) porte_aperte = 0;
    // The closing timer counts upward and runs only while above 0, so it is started at 0.1.
    tempo_chiusura_porte = 0.1;
  }
  if (tempo_chiusura_porte > 0) {
    tempo_chiusura_porte += dt;
    if (tempo_chiusura_porte > scenario.tempo_porte_1) {
      porte_chiuse = 1;
      // Below a pressure of 4 the timer stays past its limit while the last lines of the step
      // clear porte_chiuse again. When the pressure reaches 4, the lock therefore holds from that
      // frame and the timer stops.
      if (pressione_serbatoi_principali >= 4) tempo_chiusura_porte = 0;
      if (comando_apertura) {
        porte_chiuse = 0;
        tempo_chiusura_porte = 0;
      }
    }
  }
  // The doors lock as soon as the air returns.
  if (pressione_serbatoi_principali > 3.7 && pressione_serbatoi_principali < 4)
    tempo_chiusura_porte = scenario.tempo_porte_1;

  if (v == 0) {
    if (tipo_porte == 0) {
      if (scende_a_zero(tempo_sosta, dt) && sosta_senza_ritardo == 1) partenza_libera = 1;
    } else if (porte_aperte == 1) {
      tempo_chiusura_automatica = 0;
      if (scende_a_zero(tempo_sosta, dt) && (scenario.modo_fermate == 0 || sosta_senza_ritardo == 1)) {
        // The buttons are released here because a button still pressed would open the doors again
        // on the next frame.
        if (tipo_porte != 3 && arrivo_registrato == 0) pulsante_apertura_porte_sx = pulsante_apertura_porte_dx = 0;
        porte_aperte = 0;
        // The passenger exchange after the dwell; now and then a longer one.
        const int32_t T = scenario.tempo_porte_1;
        // With T = 10 the exchange takes 10 to 12 s. For an even T, about one draw in five
        // replaces it with 20 to 25 s. The added 2 * dt makes up for frame steps.
        tempo_salita_passeggeri = T + T * Rnd() / 5 + 2 * dt;
        if (pari(T) && Rnd() > 0.8) tempo_salita_passeggeri = (T + 10) + T * Rnd() / 2 + 2 * dt;
        if (stato_taglio <= 1 && (tipo_porte == 1 || tipo_porte == 4)) porte_chiuse = 1;
      }
    } else {
      if (scende_a_zero(tempo_salita_passeggeri, dt)) {
        partenza_libera = 1;
        if (tipo_porte == 2 || tipo_porte == 5) {
          const int32_t U = scenario.tempo_porte_2;
          // With U = 10 the doors of types 2 and 5 lock 10.1 to 12.1 s after boarding, or 20 to
          // 23.3 s in the rarer long case. The departure is already free by then, which is why
          // mt_movimento_in_stazione also checks porte_chiuse for these types.
          tempo_chiusura_automatica = U * Rnd() / 5 + U + 0.1;
          if (pari(U) && Rnd() > 0.8) tempo_chiusura_automatica = (U + 10) + U * Rnd() / 3;
        }
      }
      if (scende_a_zero(tempo_chiusura_automatica, dt)) porte_chiuse = 1;
      if ((st.tempo_partenza == 0 || st.tempo_partenza > 100) && scende_a_zero(tempo_sosta, dt)) partenza_libera = 1;
    }
    if (scende_a_zero(tempo_salita, dt)) salita_completata = 1;
  } else if (scenario.modo_fermate != 0) {
    if (scende_a_zero(tempo_sosta, dt)) partenza_libera = 1;  // timed dwell
  }

  // At the last station the end of the scenario waits for the doors.
  if (arrivo_registrato == 1 && porte_a_comando(tipo_porte) && !comando_apertura && apertura_da_fermo == 0) {
    // Shortens a longer remaining time to 1; a value already at or below 1 is left as it is.
    if (passeggeri && stato_taglio <= 1 && tempo_fine_scenario > 1) tempo_fine_scenario = 1.0;
    // The uncoupling waits for the doors only before its first discharge: that timer's tick
    // sets state 2, and the uncoupling moves only forward, so it is not restarted later.
    if (stato_taglio == 1) {
      Form2.Timer_taglio_scarica1.Enabled(false);
      Form2.Timer_taglio_scarica1.Enabled(true);
    }
  }

  // Stands after the locking steps so that low pressure overrides any lock set earlier in this
  // frame.
  if (pressione_serbatoi_principali < 4) porte_chiuse = 0;
  // Until one of these conditions is met, an opening made at standstill keeps the waiting penalty
  // off.
  if (v > 2 / 3.6 || comando_chiusura) apertura_da_fermo = 0;
}

}  // namespace vardomix
