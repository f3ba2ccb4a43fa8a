#include "supervision/aggancio.h"

#include <cmath>
#include <cstdint>

#include "frame/form2.h"
#include "frame/stato_frame.h"
#include "platform/orologio.h"
#include "scenario/controlli_configurazione.h"
#include "scenario/stato_scenario.h"
#include "sound/suoni_vari.h"
#include "supervision/esiti_corsa.h"
#include "supervision/stato_supervision.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/mezzi.h"
#include "view/aggancio.h"

namespace vardomix {

namespace {

constexpr double rigidezza_aggancio = 750000;  // N per metre of buffer stroke or link stretch
constexpr double forza_sgancio = 130000;       // N the locomotive must be pushed with to lift the link
constexpr double corsa_respingenti = 0.35;     // m

// A one-shot tick: false while the run is paused (the timer stays armed and ticks again),
// otherwise the timer is switched off and the step may run.
bool scatto(ControlloTimer& t) {
  if (pausa_attiva == -1) return false;
  t.Enabled(false);
  return true;
}

void avvia_se_fermo(ControlloTimer& t) {
  if (!t.Enabled()) t.Enabled(true);
}

}  // namespace

void fine_manovra_aggancio() {
  if (scenario.condizioni_iniziali.parametri[2] != 0)
    stazionamento_richiesto = 1;
  else
    tempo_fine_scenario = 1;
}

void ogg_taglio() {
  switch (stato_taglio) {
    case 1:
      avvia_se_fermo(Form2.Timer_taglio_scarica1);
      break;
    case 2: {
      ControlloTimer& t = Form2.Timer_taglio_scarica2;
      avvia_se_fermo(t);
      // Its 30 s count only with the train standing and the REC switch off.
      if (rec_comando != 0 || velocita_treno != 0) {
        t.Enabled(false);
        t.Enabled(true);
      }
      punto_taglio = posizione_treno;
      break;
    }
    case 3: {
      forza_aggancio = (punto_taglio - posizione_treno) * rigidezza_aggancio;
      // The locomotive stays on the link, within the buffer stroke behind it.
      if (posizione_treno > punto_taglio) posizione_treno = punto_taglio;
      if (posizione_treno < punto_taglio - corsa_respingenti) posizione_treno = punto_taglio - corsa_respingenti;
      ControlloTimer& t = Form2.Timer_taglio_sgancio_maglia;
      if (forza_aggancio > forza_sgancio) {
        avvia_se_fermo(t);
      } else if (t.Enabled()) {
        t.Enabled(false);
      }
      ora_taglio = Timer();
      break;
    }
    case 4: {
      forza_aggancio = punto_taglio > posizione_treno ? (punto_taglio - posizione_treno) * rigidezza_aggancio : 0;
      if (posizione_treno < punto_taglio - corsa_respingenti) posizione_treno = punto_taglio - corsa_respingenti;
      const double adesso = Timer();
      if (std::fabs(adesso - ora_taglio) > 15) {
        ora_taglio = adesso;
        fine_manovra_aggancio();
      }
      // While the locomotive moves the count is held at 8 s: the end comes 7 s after it stops.
      if (std::fabs(velocita_treno) > 0.001 && adesso - ora_taglio > 8) ora_taglio = adesso - 8;
      break;
    }
    default:
      break;
  }
}

void ogg_stazionamento() {
  if (const mezzo* m = trova_mezzo(tipo_mezzo)) m->verifica_stazionamento();
}

void ogg_cambio_banco() {
  if (const mezzo* m = trova_mezzo(tipo_mezzo)) m->verifica_cambio_banco();
}

void Timer_taglio_scarica1_Timer() {
  if (!scatto(Form2.Timer_taglio_scarica1)) return;
  stato_taglio = 2;
}

void Timer_taglio_scarica2_Timer() {
  if (!scatto(Form2.Timer_taglio_scarica2)) return;
  stato_taglio = 3;
  suono_taglio_scarica();
}

void Timer_taglio_sgancio_maglia_Timer() {
  if (!scatto(Form2.Timer_taglio_sgancio_maglia)) return;
  suono_taglio_maglia();
  stato_taglio = 4;
  // The locomotive runs alone: the hauled rows of the consist are emptied.
  for (int16_t i = 0; i <= 3; ++i) {
    Combo_rotabili_numero(i).ListIndex(0);
    Combo_rotabili_tipo(i).ListIndex(0);
  }
}

void Timer_aggancio_errore_Timer() {
  if (!scatto(Form2.Timer_aggancio_errore)) return;
  termina_corsa_testo(420);
}

void timer_aggancio_meccanico_Timer() {
  if (!scatto(Form2.timer_aggancio_meccanico)) return;
  Form2.timer_aggancio_pneumatico.Enabled(true);
  suono_aggancio_maglia();
  stato_aggancio = 3;
}

void timer_aggancio_pneumatico_Timer() {
  if (!scatto(Form2.timer_aggancio_pneumatico)) return;
  aggancio_aggiungi_rotabili();
  Form2.timer_aggancio_fine.Enabled(true);
}

void timer_aggancio_fine_Timer() {
  if (!scatto(Form2.timer_aggancio_fine)) return;
  fine_manovra_aggancio();
}

}  // namespace vardomix
