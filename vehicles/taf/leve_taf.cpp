/*
 * Moves the cab handles by one time step, from mouse drags, key-driven rates and spring returns,
 * and leaves the results in shared state for the brake and traction steps. Most handles share one
 * convention: a rate of exactly 1 means that the mouse holds the handle and its position follows
 * the cursor, another non-zero value is a speed, and 0 means released. With the physical desk
 * present, taf_leve hands the frame to e444r_passo_banco and skips the rest.
 */
#include "vehicles/taf/leve_taf.h"

#include <cmath>

#include "frame/aiuti_numerici.h"
#include "frame/stato_frame.h"
#include "platform/orologio.h"
#include "vehicles/e444r/aiuti_e444r.h"
#include "vehicles/e444r/manovre_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/taf/stato_taf.h"

namespace vardomix {

namespace {

// Positive when the cursor has moved up since the button was pressed, as screen y grows downwards.
double spostamento() { return static_cast<double>(cursore_y_pressione - cursore_y); }

void rubinetto_freno() {
  tipo_taf& t = stato_taf;
  const double dt = passo_tempo;
  double& p = pressione_rubinetto_freno;
  const double r = velocita_leva_freno_continuo;
  if (r == 1) {
    // Dragging up lowers the pressure: 50 pixels take off 0.9 bar.
    p = pressione_rubinetto_freno_presa - 0.018 * spostamento();
  } else if (r != 0) {
    p += r * dt * 0.01;
  } else if (p > 5 && regime_freno > 0) {
    // A released handle just above 5 returns to 5.1 at 0.8 bar/s, inside the band where
    // taf_sovraccarica_condotta drains the overcharge. The massimo and minimo stop it at 5.1
    // without swinging past.
    if (p < 5 + regime_freno) {
      if (p > 5.1) p = massimo(5.1, p - 0.8 * dt);
      if (p < 5.1) p = minimo(5.1, p + 0.8 * dt);
    }
    // The top position holds only after 2 s spent there under the driver's hand; let go earlier,
    // the handle falls back to 5.1. Going below 5.1 restarts the count.
    if (t.tempo_sovraccarico < 2 && p > 5.1) p = massimo(5.1, p - 0.8 * dt);
  }
  // Both ends matter to the brake model: 5.3 is above its 5.2 overcharge threshold, 2.73 below its
  // 2.85 emergency threshold.
  if (p > 5.3) p = 5.3;
  if (p < 2.73) p = 2.73;
  if (regime_freno > 0.2605 && p >= 5.27 && r != 0) t.tempo_sovraccarico += dt;
  if (p < 5.1) t.tempo_sovraccarico = 0;
  if (regime_freno < 0.2605) t.tempo_sovraccarico = 10;
}

void freno_moderabile() {
  double& m = leva_freno_moderabile;
  const double r = velocita_leva_freno_moderabile;
  if (r == 1) m = leva_freno_moderabile_presa + 0.015 * spostamento();
  else if (r != 0) m += r * passo_tempo * 0.01;
  if (m > 1.08) m = 1.08;
  if (m < 0) m = 0;
}

void freno_a_molla() {
  tipo_taf& t = stato_taf;
  // Without power, the finished start sequence and the key, the switch is ignored and a movement
  // already begun runs on to its end. The full travel takes 5 s.
  if (circuiti_comando_alimentati == 1 && sequenza_accensione == 0 && chiave_banco == 1)
    verso_freno_a_mano = interruttore_freno_a_molla == 1 ? 1 : -1;
  freno_a_mano += verso_freno_a_mano * passo_tempo * 0.2;
  if (freno_a_mano > 1) {
    verso_freno_a_mano = 0;
    freno_a_mano = 1;
    freno_a_mano_disegnato = 0;
  } else if (freno_a_mano < 0) {
    verso_freno_a_mano = 0;
    freno_a_mano = 0;
    freno_a_mano_disegnato = 1;
  }
  t.freno_a_molla = avvicina_valore(t.freno_a_molla, freno_a_mano, 0.5 * std::abs(t.freno_a_molla - freno_a_mano));
  // The lamp lights above 0.1 and goes out below 0.002, so it does not flicker in between.
  // Reservoirs under 5 bar force it on, the level at which the brake model applies the springs by
  // itself.
  if (spia_freno_a_molla == 1) {
    if (t.freno_a_molla < 0.002) spia_freno_a_molla = 0;
  } else if (t.freno_a_molla > 0.1) {
    spia_freno_a_molla = 1;
  }
  if (pressione_serbatoi_principali < 5) spia_freno_a_molla = 1;
}

// A key-driven lever stops on the first step that passes its target; a dragged one sits on the
// target directly.
void leva_coppia(double& v, double& velocita, double presa, double corsa) {
  const double obiettivo = presa + spostamento() / corsa_valida(corsa);
  if (velocita == 1) {
    v = obiettivo;
  } else if (velocita > 0) {
    v += velocita * passo_tempo;
    if (v > obiettivo) velocita = 0;
  } else if (velocita < 0) {
    v += velocita * passo_tempo;
    if (v < obiettivo) velocita = 0;
  }
  v = massimo(minimo(1.0, v), 0.0);
}

void leva_della_velocita() {
  const double dt = passo_tempo;
  double& v = leva_velocita;
  double& r = velocita_leva_velocita;
  const double obiettivo = leva_velocita_presa + spostamento() / corsa_valida(corsa_leva_velocita);
  if (r == 1) {
    v = obiettivo;
  } else if (r > 0) {
    v += 1.5 * r * dt;
    // A tiny non-zero rate keeps the lever held where it is; 0 would start the spring return to
    // 0.712.
    if (v > obiettivo) r = 1e-6;
  } else if (r < 0) {
    v += 1.5 * r * dt;
    if (v < obiettivo) r = 1e-6;
    // With this grab value the target is out of reach, so the lever stops at 0.4, inside zone 1,
    // and never enters zone 0, which would clear the set speed.
    if (leva_velocita_presa == -123456 && v < 0.4) {
      v = 0.4;
      r = 1e-6;
    }
  }
  v = massimo(minimo(1.0, v), 0.0);
  if (r == 0) {
    if (v > 0.71201) {
      v -= 3.2 * dt;
      if (v < 0.712) v = 0.712;
    } else if (v < 0.7119) {
      v += 3.2 * dt;
      if (v > 0.712) v = 0.712;
    }
  }
  v = massimo(minimo(1.0, v), 0.0);
  const int32_t z = v > 0.9 ? 3 : (v > 0.5 ? 2 : (v > 0.1 ? 1 : 0));
  // Entering zone 3 or 1 changes the set speed by 5 at once. Zone 0 clears it and blocks further
  // entry steps until the lever is back in zone 2, where it rests.
  if (z != zona_leva_velocita_precedente && blocco_zona_leva_velocita == 0) {
    ora_cambio_zona_leva_velocita = Timer();
    if (z == 3) velocita_impostata += 5;
    if (z == 1) velocita_impostata -= 5;
    if (z == 0) {
      velocita_impostata = 0;
      blocco_zona_leva_velocita = 1;
    }
  }
  if (z == 2) blocco_zona_leva_velocita = 0;
  // Held in zone 3 for 4.5 s, the lever adds 5 on entry and 5 again just after 2, 3 and 4 s: 20 in
  // all.
  if (secondi_trascorsi_da(ora_cambio_zona_leva_velocita) > 2 && secondi_trascorsi_da(ora_ripetizione_leva_velocita) > 1) {
    if (z == 3) velocita_impostata += 5;
    if (z == 1) velocita_impostata -= 5;
    ora_ripetizione_leva_velocita = Timer();
  }
  velocita_impostata = massimo(minimo(140, velocita_impostata), 0);
  zona_leva_velocita_precedente = z;
  zona_leva_velocita = z;
}

void invertitore() {
  double& v = leva_invertitore;
  if (leva_invertitore_trascinata == 1) {
    v = leva_invertitore_presa + spostamento() / corsa_valida(corsa_leva_invertitore);
    comando_invertitore = v < 0.2 ? -1 : (v > 0.8 ? 1 : 0);
  } else {
    // Once let go, the lever travels to the place of its command, from the middle to an end in
    // about 0.2 s. senso_marcia follows the lever's position, so it changes on the way and not
    // with the command.
    const double obiettivo = comando_invertitore == -1 ? 0 : (comando_invertitore == 1 ? 1 : 0.5);
    v = verso_obiettivo(v, obiettivo, 2.4 * passo_tempo);
  }
  v = massimo(minimo(1.0, v), 0.0);
  senso_marcia = v < 0.333 ? -1 : (v > 0.666 ? 1 : 0);
}

void monitor_sinistro() {
  tipo_taf& t = stato_taf;
  if (pagina_monitor_sx_mostrata != pagina_monitor_sx && pagina_monitor_sx_mostrata > 0) {
    t.ora_cambio_pagina_monitor = Timer();
    ora_comando_monitor_sx = Timer();
  }
  if (pagina_monitor_sx != pagina_monitor_sx_precedente) {
    t.ora_cambio_pagina_monitor = Timer();
    ora_comando_monitor_sx = Timer();
    pagina_monitor_sx_precedente = pagina_monitor_sx;
  }
  // A page change shows page 0 for 1.5 s before the new page appears.
  pagina_monitor_sx_mostrata = secondi_trascorsi_da(t.ora_cambio_pagina_monitor) > 1.5 ? pagina_monitor_sx : 0;
  if (secondi_trascorsi_da(ora_comando_monitor_sx) > 15) pagina_monitor_sx = 1;
  if (tempo_accensione_monitor < 16 || tensione_batterie < soglia_tensione_batterie) {
    pagina_monitor_sx_mostrata = 0;
    pagina_monitor_sx = 1;
  }
}

}  // namespace

void taf_leve() {
  if (banco_presente == -1) {
    e444r_passo_banco();
    return;
  }
  rubinetto_freno();
  freno_moderabile();
  fischio_attivo = pulsante_fischio > 0 ? 1 : 0;
  freno_a_molla();
  leva_coppia(leva_coppia_manuale, velocita_leva_coppia_manuale, leva_coppia_manuale_presa, corsa_leva_coppia_manuale);
  leva_coppia(leva_coppia_automatica, velocita_leva_coppia_automatica, leva_coppia_automatica_presa,
              corsa_leva_coppia_automatica);
  leva_della_velocita();
  invertitore();
  monitor_sinistro();
}

}  // namespace vardomix
