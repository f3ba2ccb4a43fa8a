/*
 * Advances the auxiliary supplies by one frame, keeping reservoirs as amounts of air from which
 * pressures are derived. The models meet in shared state: the compressor flags set the ammeter's
 * load, the battery voltage switches the control circuits, and those circuits gate the horn and
 * the sanders. The first-raising compressor runs from the battery's service voltage, so it can
 * work without line voltage. Changes of an amount need a matching pressure update, which each step
 * does itself.
 */
#include "vehicles/e646/ausiliari_e646.h"

#include <algorithm>

#include "frame/aiuti_numerici.h"
#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "scenario/controlli_configurazione.h"
#include "sound/stato_sound.h"
#include "supervision/stato_supervision.h"
#include "vehicles/comune/cilindri_primo_alzamento.h"
#include "vehicles/comune/flussi_aria.h"
#include "vehicles/e444r/aiuti_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e646/stato_e646.h"
#include "view/stato_view.h"

namespace vardomix {

namespace {

// A starting load's surge: the fraction rises while the load runs and falls otherwise.
void avviamento(double& frazione, bool in_moto) {
  // At 0.3 per second a surge takes about 3.3 s to die away, and as long to build up again after a
  // stop.
  frazione = limita(frazione + (in_moto ? 0.3 : -0.3) * passo_tempo, 0, 1);
}

}  // namespace

void e646_aria_volume_a(double quantita) {
  aria_condotta += quantita;
  pressione_condotta = pressione_in_volume(aria_condotta, volume_condotta);
}

void e646_aria_volume_b(double quantita) {
  aria_volume_b += quantita;
  pressione_volume_b = pressione_in_volume(aria_volume_b, capacita_volume_b);
}

void e646_corrente_ausiliari() {
  tipo_e646& s = e646;
  const bool sotto_tensione = ir_chiuso_sotto_tensione == 1;
  double obiettivo = 0;
  if (sotto_tensione) {
    if (interruttore_s == 1) obiettivo += 3;
    // Button V draws 44.5 at the start and 9 once running; each compressor falls from 30 to 4.5.
    if (pulsante_v == 1) obiettivo += 9 + 35.5 * (1 - s.avviamento_pulsante_v);
    if (compressore_in_moto == 1) obiettivo += 4.5 + 25.5 * (1 - s.avviamento_compressore_1);
    if (compressore_2_in_moto == 1) obiettivo += 4.5 + 25.5 * (1 - s.avviamento_compressore_2);
  }
  s.corrente_ausiliari_obiettivo = obiettivo;
  // The fractions advance after the target is formed, so a load's first frame shows the surge not
  // yet reduced.
  avviamento(s.avviamento_pulsante_v, pulsante_v == 1 && sotto_tensione);
  avviamento(s.avviamento_compressore_1, compressore_in_moto == 1);
  avviamento(s.avviamento_compressore_2, compressore_2_in_moto == 1);
  corrente_servizi_ausiliari = verso_obiettivo(corrente_servizi_ausiliari, obiettivo, 30 * passo_tempo);
}

void e646_compressore() {
  tipo_e646& s = e646;
  const double dt = passo_tempo;
  const double p = pressione_serbatoi_principali;
  const bool sotto_tensione = ir_chiuso_sotto_tensione == 1;

  compressore_in_moto = 0;
  compressore_2_in_moto = 0;
  // Between 8.4 and 9.5 the governor keeps its last state, which stops the compressors from
  // switching on and off around one pressure.
  if (p < 8.4) regolatore_compressori = 1;
  if (p > 9.5) regolatore_compressori = 0;
  if (regolatore_compressori == 1 && sotto_tensione) compressore_in_moto = compressore_2_in_moto = 1;
  // With interruttore_cd on, a compressor whose own switch is at 1 runs whatever the governor
  // says.
  if (interruttore_cd == 1 && sotto_tensione) {
    if (interruttore_compressori == 1) compressore_in_moto = 1;
    if (pulsante_c2 == 1) compressore_2_in_moto = 1;
  }
  // These tests come last so that a switch at 0 stops its compressor even when the governor calls
  // for it.
  if (interruttore_compressori == 0) compressore_in_moto = 0;
  if (pulsante_c2 == 0) compressore_2_in_moto = 0;
  // Delivery falls with back pressure: with a rating of 37 each compressor gives 18.5 per second
  // at 0 bar and about 15.7 at 9.
  const double mandata = portata_compressore * 0.5 * dt * 50 / (p + 50);
  if (compressore_in_moto == 1) aria_serbatoi_principali += mandata;
  if (compressore_2_in_moto == 1) aria_serbatoi_principali += mandata;

  // Main-reservoir pipe along the train, or fed from the companion volume of the brake pipe.
  // Each feed stops where it closes its gap or evens the two volumes out, so that one long frame
  // (a stall of the machine) lands where the short ones would have.
  const double pcp = pressione_condotta_principale;
  const double vs = volume_serbatoi_principali, vp = volume_condotta_principale;
  if (Check_condotta_principale.Value() == vbChecked) {
    // The goal is the reservoir pressure but at most 7, and only a positive flow moves air, so the
    // pipe does not feed back into the reservoirs here.
    s.flusso_condotta_principale = fino_alla_pari(
        quota_del_passo(0.2) * (minimo(7.0, pressione_serbatoi_principali) - pcp) * vp, pressione_serbatoi_principali, vs, pcp, vp);
    if (s.flusso_condotta_principale > 0) {
      aria_serbatoi_principali -= s.flusso_condotta_principale;
      aria_condotta_principale += s.flusso_condotta_principale;
    }
  } else {
    s.flusso_condotta_principale =
        fino_alla_pari(dt * (pressione_volume_b - pcp) * 0.1 * 10000, pressione_volume_b, capacita_volume_b, pcp, vp);
    if (s.flusso_condotta_principale > 0) {
      // The main reservoirs help at up to 12 per second, only while they lead the pipe by more
      // than 0.5 and volume b is feeding it too.
      if (pcp + 0.5 < pressione_serbatoi_principali) {
        const double q = fino_alla_pari(12 * dt, pressione_serbatoi_principali, vs, pcp, vp, 0.5);
        aria_serbatoi_principali -= q;
        aria_condotta_principale += q;
      }
      aria_condotta_principale += s.flusso_condotta_principale;
      e646_aria_volume_b(-s.flusso_condotta_principale);
    }
  }
  if (pcp > 0)
    aria_condotta_principale = perdita_fino_all_aperto(aria_condotta_principale, lunghezza_treno * dt * perdita_condotta_principale, vp);

  // Air users.
  const bool comandi = circuiti_comando_alimentati == 1;
  // The horn and the sanders' command need live control circuits; the whistle does not.
  if (pulsante_tromba != 0 && comandi) aria_serbatoi_principali -= 5 * dt;
  if (pulsante_fischio != 0) aria_serbatoi_principali -= 5 * dt;
  if ((sabbiere != 0 && comandi) || suono_sabbia_attivo == 1) aria_serbatoi_principali -= 5 * dt;
  if (pressione_serbatoi_principali > 5.5) {
    const bool cambio = cem_in_movimento == 0 ? aggruppamento_motori_richiesto != aggruppamento_motori
                                              : posizione_cem != posizione_cem_obiettivo && comandi;
    if (cambio) aria_serbatoi_principali -= 5 * dt;
    if (tacca > tacca_precedente) {
      // These draws are amounts per step up, not rates, so dt is absent: reaching notch 3 takes 2,
      // notch 34 takes 6, and stepping down takes nothing.
      if ((tacca >= 1 && tacca <= 4) || (tacca >= 29 && tacca <= 31)) aria_serbatoi_principali -= 2;
      if (tacca == 34 || tacca == 42 || tacca == 45 || tacca == 51 || tacca == 54 || tacca == 59)
        aria_serbatoi_principali -= 6;
    }
  }

  // Safety valve.
  if (pressione_serbatoi_principali > 10.2) valvola_sicurezza_aperta = 1;
  if (pressione_serbatoi_principali < 9.8) valvola_sicurezza_aperta = 0;
  if (valvola_sicurezza_aperta == 1) {
    // However long the frame, the valve blows off to just under its closing pressure, where it
    // shuts, and no further.
    aria_serbatoi_principali -= minimo(((pressione_serbatoi_principali - 9.8) * 100 + portata_compressore * 0.5) * dt,
                                       massimo(0.0, aria_serbatoi_principali - (9.79 + 1) * vs));
    errori_conduzione += dt;
  }

  aria_serbatoi_principali = massimo(0.0, aria_serbatoi_principali);
  aria_condotta_principale = massimo(0.0, aria_condotta_principale);
  // Pressures are renewed only here, so the reservoir tests above all used the value from the
  // start of the step.
  pressione_condotta_principale = pressione_in_volume(aria_condotta_principale, volume_condotta_principale);
  pressione_serbatoi_principali = pressione_in_volume(aria_serbatoi_principali, volume_serbatoi_principali);
}

void e646_batteria_servizi() {
  tipo_e646& s = e646;
  const double dt = passo_tempo;

  // Charging only after 3 s of button V with the breaker under voltage.
  const bool carica_possibile = pulsante_v == 1 && ir_chiuso_sotto_tensione == 1;
  if (!carica_possibile) s.tempo_pulsante_v = 0;
  batterie_in_carica = carica_possibile && s.tempo_pulsante_v > 3 ? 1 : 0;
  s.tempo_pulsante_v += dt;

  // The base load of 2 also keeps 24 / carichi below from dividing by zero.
  double carichi = 2;
  if (interruttore_primo_alzamento == 1) carichi += 30;
  if (interruttore_cc > 0) {
    if (ir_comando_chiusura == 1 || ir_chiuso == 1) carichi += 3;
    carichi += (pulsante_v == 1) + (interruttore_t1 == 1) + (interruttore_t2 == 1) + (rec_comando == 1);
    if (tacca > 0) carichi += 2;
    // The 38 is scaled by the notch's place in its grouping's range, and counts only once the
    // motors are in the grouping that the notch asks for.
    if (aggruppamento_motori_tacca == aggruppamento_motori && ir_chiuso == 1 && tacca >= 2) {
      double a = 53, b = 60;
      if (tacca <= 32) a = 1, b = 32;
      else if (tacca <= 43) a = 33, b = 43;
      else if (tacca <= 52) a = 44, b = 52;
      carichi += 38 * calcola_frazione_crescente(a, b, tacca);
    }
  }
  carichi += 2 * interruttore_fari_bassi + 4 * interruttore_fari_alti;
  if (rs_attiva == 1) carichi += 2;
  s.corrente_carichi_batterie = carichi;

  // A capacity of 0 (a damaged scenario) holds the charge where it is rather than dividing.
  const double capacita = capacita_batterie > 0 ? capacita_batterie : 0;
  double tensione = 0;
  if (batterie_in_carica == 1) {
    tensione = 27;
    // With a capacity of 100 the charge gains about 0.14 per second, from empty to full in 12
    // minutes.
    if (batterie_inserite == 1 && capacita > 0) carica_batterie += dt * 50 / 3.6 / capacita;
  } else if (batterie_inserite == 1) {
    const double r = 24 / carichi;
    // The source gives 20 V to 25 V as the charge goes from 0 to 100; under 1 it collapses towards
    // 0.
    double e = carica_batterie / 100 * 5 + 20;
    if (carica_batterie < 1) e *= carica_batterie;
    // The 1/400 keeps the internal resistance finite at zero charge. At full charge with a load of
    // 12, r is 2 and ri about 0.025, so 25 V drops to about 24.7 V.
    const double ri = 1 / (carica_batterie / 50 + 1.0 / 400) / 20;
    if (capacita > 0) carica_batterie -= dt * e / r / 3.6 / capacita;
    tensione = e * r / (r + ri);
  }
  carica_batterie = limita(carica_batterie, 0, 100);

  tensione_batterie = verso_obiettivo(tensione_batterie, tensione, 20 * dt);
  // The service voltage goes to 0 at once when the source is lost, while the battery voltage sinks
  // gradually.
  tensione_batterie_servizi = tensione == 0 ? 0 : verso_obiettivo(tensione_batterie_servizi, tensione, 50 * dt);
  if (tensione_batterie == 0 && tensione_batterie_disegnata != 0) tensione_batterie_disegnata = 1;

  circuiti_comando_alimentati_precedente = circuiti_comando_alimentati;
  // Circuits drop below the threshold but return only 2 V above it, so a sagging battery does not
  // make them chatter.
  if (circuiti_comando_alimentati == 1) {
    if (tensione_batterie < soglia_tensione_batterie || interruttore_cc == 0) circuiti_comando_alimentati = 0;
  } else if (tensione_batterie > soglia_tensione_batterie + 2 && interruttore_cc == 1) {
    circuiti_comando_alimentati = 1;
  }

  double corrente = 0;
  if (batterie_inserite == 1) {
    // Half charged with a load of 10, the charging current is 10 + 4 - 1 = 13; discharging shows
    // as negative.
    corrente = batterie_in_carica == 1 ? (100 - carica_batterie) / 5 + 4 - carichi / 10
                                       : -tensione_batterie / (24 / massimo(0.00001, carichi));
  }
  corrente_batterie = verso_obiettivo(corrente_batterie, corrente, 40 * dt);
  intensita_fari = massimo(0.2 * interruttore_fari_bassi, 0.8 * interruttore_fari_alti) * tensione_batterie / 24;
}

void e646_compressore_primo_alzamento() {
  const double dt = passo_tempo;
  const double volume = volume_serbatoio_primo_alzamento;
  stato_compressore_primo_alzamento = 0;
  if (interruttore_primo_alzamento == 1 && tensione_batterie_servizi > 10) {
    stato_compressore_primo_alzamento = 1;
    // Kept within what the device can play at a low service voltage.
    const double hz = frequenza_compressore_pa + (tensione_batterie_servizi - 24) * 350 - pressione_primo_alzamento * 200;
    if (buffer_compressore_pa) buffer_compressore_pa->SetFrequency(CLng(limita(hz, 100, 100000)));
    // Delivery shrinks as the reservoir fills and grows with the battery voltage.
    aria_serbatoio_primo_alzamento += dt * 1.5 / (pressione_primo_alzamento + 1.3) * ((tensione_batterie - 22) / 15 + 1);
  }
  pressione_primo_alzamento = pressione_in_volume(aria_serbatoio_primo_alzamento, volume);
  // Main-reservoir air fills this reservoir at once, up to 6: with 8 in the mains and 3 here, it
  // becomes 6.
  if (pressione_primo_alzamento < pressione_serbatoi_principali && pressione_primo_alzamento < 6) {
    aria_serbatoio_primo_alzamento = (minimo(6.0, pressione_serbatoi_principali) + 1) * volume;
    pressione_primo_alzamento = pressione_in_volume(aria_serbatoio_primo_alzamento, volume);
  }
  aria_serbatoio_primo_alzamento -= dt * pressione_primo_alzamento * 0.002;
  // Air equal to the volume means 0 bar, so the leak cannot create a vacuum.
  aria_serbatoio_primo_alzamento = massimo(aria_serbatoio_primo_alzamento, volume);

  cilindri_primo_alzamento();
  // Derived again because the cylinders may have taken air from the reservoir.
  pressione_primo_alzamento = pressione_in_volume(aria_serbatoio_primo_alzamento, volume);

  if (pressione_primo_alzamento > 6.5) {
    errori_conduzione += 0.25;
    if (interruttore_primo_alzamento == 1) stato_compressore_primo_alzamento = 2;
    // Falling back to 6.45, stored as 7.45 × volume, puts the pressure just under the limit; each
    // new crossing costs another 0.25 errors.
    aria_serbatoio_primo_alzamento = 7.45 * volume;
    pressione_primo_alzamento = 6.45;
  }
  if (pressione_primo_alzamento == 0 && pressione_primo_alzamento_disegnata != 0) pressione_primo_alzamento_disegnata = 1;
}

}  // namespace vardomix
