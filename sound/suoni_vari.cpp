/*
 * Turns changes in the door buttons and the brake level into sounds, and rearms waiting sounds
 * when a run resumes. The door and hiss routines keep no state of their own: they compare a
 * current value with its drawn or lagged partner, so they must run while the two still differ.
 */
#include "sound/suoni_vari.h"

#include <algorithm>
#include <cmath>

#include "frame/form2.h"
#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "sound/buffer_suoni.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/mezzi.h"

namespace vardomix {

namespace {

void suono_porta(int32_t pulsante, int32_t disegnato) {
  if (pulsante == disegnato || disegnato == -1) return;
  // Any value other than 1 counts as released.
  suona_una_volta(pulsante == 1 ? buffer_porte_apertura : buffer_porte_chiusura, 0);
}

// The hiss that plays loops at the volume; the other one stops.
void sibilo(const buffer_suono& attivo, const buffer_suono& altro, double c) {
  // DirectSound volumes are hundredths of a decibel below full, so 0 is loudest. At |c| = 0.01 the
  // result is about 3768 − 7500 = −3732; from about |c| = 0.1 the cap holds it at 0.
  const int32_t volume = CLng(std::min(7500.0, 15000 * std::pow(std::fabs(c), 0.3))) - 7500;
  if (attivo) {
    attivo->SetVolume(volume);
    // Rewinding only at the start lets a running loop change volume without jumping back on each
    // call.
    if (!suona(attivo)) {
      attivo->SetCurrentPosition(0);
      attivo->Play(DSBPLAY_LOOPING);
    }
  }
  ferma_se_suona(altro);
}

}  // namespace

void riproduci_suoni_porte() {
  suono_porta(pulsante_apertura_porte_dx, pulsante_apertura_porte_dx_disegnato);
  suono_porta(pulsante_apertura_porte_sx, pulsante_apertura_porte_sx_disegnato);
}

void riproduci_suoni_moderabile(int32_t direzione) {
  const double c = direzione != 0 ? livello_freno_moderabile - livello_freno_moderabile_ritardato
                                  : livello_freno_moderabile_ritardato - livello_freno_moderabile;
  if (c < -0.01) {
    sibilo(buffer_freno_m, buffer_sfreno_m, c);
  } else if (c > 0.01) {
    sibilo(buffer_sfreno_m, buffer_freno_m, c);
  } else {
    ferma_se_suona(buffer_freno_m);
    ferma_se_suona(buffer_sfreno_m);
  }
}

void suono_aggancio_respingenti() { suona_una_volta(buffer_aggancio_respingenti, 0); }
void suono_aggancio_automatico() { suona_una_volta(buffer_aggancio_automatico, 0); }
void suono_aggancio_maglia() { suona_una_volta(buffer_aggancio_maglia, 0); }
void suono_taglio_scarica() { suona_una_volta(buffer_taglio_scarica, 0); }
void suono_taglio_maglia() { suona_una_volta(buffer_taglio_maglia, 0); }

void suoni_arco(double intensita) { (void)intensita; }

void suoni_ripristina() {
  if (const mezzo* m = trova_mezzo(tipo_mezzo)) m->ripristina_suoni();
  for (int i = 1; i <= numero_eventi_suono; ++i) {
    const tipo_evento_suono& evento = eventi_suono_scenario[static_cast<size_t>(i)];
    if (evento.numero_suono > 0 && evento.ritardo_residuo > 0) {
      // The interval is set before the timer is enabled, so it counts the delay left and not the
      // whole delay.
      ControlloTimer& avvio = Form2.Timer_suono_scenario_start[static_cast<size_t>(i)];
      avvio.Interval(evento.ritardo_residuo);
      avvio.Enabled(true);
    }
  }
}

}  // namespace vardomix
