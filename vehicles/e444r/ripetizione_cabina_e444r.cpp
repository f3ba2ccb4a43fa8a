/*
 * Paints the cab-signal display of the desk and sets its state at the start of a run. A lamp is
 * drawn when its value differs from its drawn copy, and the copies are updated at the end of
 * e444r_disegna_rs, so other code only has to change the values. The start procedure clears the
 * display, switches it on if the mode and the battery voltage allow it, and then invalidates
 * further copies to force drawing. The PMF lamps share their drawn copy with the panel's selector.
 */
#include "vehicles/e444r/ripetizione_cabina_e444r.h"

#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "scenario/stato_scenario.h"
#include "supervision/aspetti_segnali.h"
#include "supervision/ripetizione_segnali.h"
#include "supervision/stato_supervision.h"
#include "supervision/valutazione.h"
#include "documents/stato_documents.h"
#include "vehicles/comune/azzera_ripetizione.h"
#include "vehicles/e444r/spie_aiuti_e444r.h"
#include "vehicles/e444r/stato_e444r.h"

namespace vardomix {

namespace {

// A lamp of the display: its position, its lit sprite and its unlit patch.
struct spia_rs {
  // A pointer, so the position is read when the lamp is drawn and follows a later change of the
  // desk's layout.
  const POINTAPI* posizione;
  int accesa;
  int spenta;
};

const spia_rs spia_ac{&posizione_rs_spia_ac, 117, 118};
const spia_rs spia_75{&posizione_rs_spia_75, 119, 120};
const spia_rs spia_120{&posizione_rs_spia_120, 121, 122};
const spia_rs spia_180{&posizione_rs_spia_180, 123, 124};
const spia_rs spia_270{&posizione_rs_spia_270, 125, 126};
const spia_rs spia_vm{&posizione_rs_spia_vm, 153, 154};
const spia_rs spia_sv{&posizione_rs_spia_sv, 155, 156};
const spia_rs spia_ripetizione{&posizione_rs_spia_ripetizione_accesa, 113, 114};
const spia_rs spia_supero_rosso{&posizione_rs_spia_supero_rosso, 115, 116};
const spia_rs spia_riconoscimento{&posizione_rs_riconoscimento, 107, 108};
const spia_rs spia_prericonoscimento{&posizione_rs_prericonoscimento, 109, 110};
const spia_rs spia_riarmo{&posizione_rs_riarmo_freno, 111, 112};

// A reference into the scenario, so the mode is read afresh at each call rather than kept here.
int32_t& modo_rs() { return scenario.condizioni_iniziali.stato_rs; }

// The display draws nothing at all on a desk without the cab-signal key.
bool display_visibile() { return e444r_sul_banco(posizione_rs_chiave); }

void mostra(const spia_rs& s, bool accesa) {
  // Tests the lamp as well as the key, since a desk may have the display without this lamp.
  if (display_visibile() && e444r_sul_banco(*s.posizione))
    e444r_copia_sul_banco(accesa ? s.accesa : s.spenta, s.posizione->x, s.posizione->y);
}

// The code lamp of a code, or null for a code without a lamp (such as −2, none).
const spia_rs* spia_del_codice(int32_t codice) {
  switch (codice) {
    case 0: return &spia_ac;
    case 75: return &spia_75;
    case 120: return &spia_120;
    case 180: return &spia_180;
    case 270: return &spia_270;
    case 280: return &spia_vm;
    case 290: return &spia_sv;
    default: return nullptr;
  }
}

// The PMF lamp (0 to 3: 135, 130, 125, 105) of a maximum train speed.
size_t spia_pmf(int32_t velocita) {
  // Thresholds instead of equality give a lamp to any value: 128 lights the one for 125, and 100
  // the one for 105.
  if (velocita >= 135) return 0;
  if (velocita >= 130) return 1;
  if (velocita >= 125) return 2;
  return 3;
}

void mostra_pmf(size_t k, int slot) {
  const int32_t x = posizioni_x_spie_pmf[k], y = posizioni_y_spie_pmf[k];
  if (display_visibile() && e444r_sul_banco(x, y)) e444r_copia_sul_banco(slot, x, y);
}

}  // namespace

void e444r_inizio_rs() {
  // Kept aside because the reset and the first drawing below may overwrite it; it is put back at
  // the end when a saved run is resumed.
  const int32_t limite = codice_rs_limite;
  rs_attiva = 0;
  e444r_azzera_rs(0);
  rs_frenatura = 0;
  rs_sovravelocita = 0;
  rs_scarica_iniziale = 0;
  if (modo_rs() == 1) {
    // Marks mode 1 as already drawn; with 0 here, e444r_disegna_rs would see a change from 0 to 1
    // and set rs_scarica_iniziale.
    rs_modo_disegnato = 1;
    // At 16 or below the display stays inactive, even though the mode asks for it.
    if (tensione_batterie > 16) {
      rs_attiva = 1;
      mt_aspetto_segnale_partenza();
      e444r_azzera_rs(1);
      treno_posizionato_in_moto = -1;
      e444r_disegna_rs();
      aggiorna_ripetizione_segnali();
      // Equal values keep the second drawing from painting the acknowledgement lamp. The alarm and
      // the lamp's value are cleared afterwards.
      rs_spia_riconoscimento_disegnata = rs_spia_riconoscimento;
      e444r_disegna_rs();
      allarme_rs = 0;
      rs_spia_riconoscimento = 0;
    }
  }
  // Forced redraws and run counters.
  stato_suono_freno = 2;
  display_modo_disegnato = -1;
  // A previous notch that differs from the present one makes a comparison of the two see a change.
  tacca_precedente = tacca - 1;
  indebolimento_campo_disegnato = -1;
  display_spia_vr_disegnata = -1;
  rs_spia_supero_rosso_disegnata = -1;
  rs_spia_ripetizione_accesa = -1;
  distanza_due_pantografi = 0;
  verifica_strappo_trazione(1);
  if (ripristino_salvataggio_avvio != 0) codice_rs_limite = limite;
  ripristino_salvataggio_avvio = 0;
}

void e444r_azzera_rs(int32_t modo) {
  // The reset shared between vehicles gets this desk's lamp drawing as a callback, which puts out
  // the twelve lamps and matches two of the copies to them. The PMF copy becomes -1, so the next
  // drawing repaints those lamps.
  azzera_ripetizione_cabina(modo, [] {
    for (const spia_rs* s : {&spia_ac, &spia_75, &spia_120, &spia_180, &spia_270, &spia_vm, &spia_sv, &spia_ripetizione,
                             &spia_supero_rosso, &spia_riconoscimento, &spia_prericonoscimento, &spia_riarmo})
      mostra(*s, false);
    rs_spia_ripetizione_accesa_disegnata = 0;
    rs_spia_supero_rosso_disegnata = 0;
    velocita_massima_treno_disegnata = -1;
  });
}

void e444r_disegna_rs() {
  const int32_t modo = modo_rs();
  if (rs_attiva == 0) {
    // An inactive display is put out through the ordinary change tests below: code -2 has no lamp,
    // so only the old code's lamp is darkened.
    codice_rs = -2;
    rs_spia_prericonoscimento = 0;
    rs_spia_riconoscimento = 0;
    rs_spia_riarmo_freno = 0;
  }
  if (codice_rs_visualizzato != codice_rs) {
    // The code being left becomes codice_rs_limite. Going from 180 to 120 stores 180 with the
    // train's position, darkens the 180 lamp and lights the 120 one. This needs
    // codice_rs_visualizzato still unchanged, which is why it is updated only at the end.
    posizione_cambio_codice_rs = posizione_treno;
    codice_rs_limite = codice_rs_visualizzato;
    if (const spia_rs* s = spia_del_codice(codice_rs_visualizzato)) mostra(*s, false);
    if (const spia_rs* s = spia_del_codice(codice_rs)) mostra(*s, true);
  }
  // The flashing 75 lamp: lit 0.8 s, dark 0.6 s, on the wall clock.
  if (scenario.condizioni_iniziali.spia_75_lampeggiante != 0 && codice_rs == 75)
    mostra(spia_75, Mod(Int(10 * Timer()), 14) <= 7);

  if (modo != rs_modo_disegnato) {
    if (display_visibile()) e444r_copia_sul_banco(modo == 0 ? 105 : (modo == 1 ? 104 : 106), posizione_rs_chiave.x, posizione_rs_chiave.y);
    // Only a switch from 0 to 1 on an active display counts here; coming back from mode 2 sets
    // neither flag.
    if (rs_attiva == 1 && modo == 1 && rs_modo_disegnato == 0) {
      rs_scarica_iniziale = 1;
      evento_rs_registrazione = 1;
    }
    rs_modo_disegnato = modo;
  }

  // The repetition lamp is lit in modes 1 and 2, the second lamp in mode 2 alone, and neither on
  // an inactive display.
  rs_spia_ripetizione_accesa = rs_attiva == 1 && modo > 0 ? 1 : 0;
  rs_spia_supero_rosso = rs_spia_ripetizione_accesa == 1 && modo == 2 ? 1 : 0;
  if (rs_spia_ripetizione_accesa != rs_spia_ripetizione_accesa_disegnata) {
    mostra(spia_ripetizione, rs_spia_ripetizione_accesa == 1);
    rs_spia_ripetizione_accesa_disegnata = rs_spia_ripetizione_accesa;
    velocita_massima_treno_disegnata = -1;  // the PMF lamps follow the repetition lamp
  }
  if (rs_spia_supero_rosso != rs_spia_supero_rosso_disegnata) {
    mostra(spia_supero_rosso, rs_spia_supero_rosso == 1);
    rs_spia_supero_rosso_disegnata = rs_spia_supero_rosso;
  }

  if (rs_spia_riconoscimento != rs_spia_riconoscimento_disegnata) mostra(spia_riconoscimento, rs_spia_riconoscimento != 0);
  if (rs_spia_prericonoscimento != rs_spia_prericonoscimento_disegnata)
    mostra(spia_prericonoscimento, rs_spia_prericonoscimento != 0);
  if (rs_spia_riarmo_freno != rs_spia_riarmo_freno_disegnata) mostra(spia_riarmo, rs_spia_riarmo_freno != 0);

  // The PMF lamps; their drawn copy is brought up to date by the panel painter after it has
  // drawn the selector, later in the same frame.
  if (velocita_massima_treno_disegnata != velocita_massima_treno) {
    // The four lamps are first drawn unlit and then one is lit over them, so no record of the
    // previously lit lamp is needed. With the repetition lamp off they stay dark.
    for (size_t k = 0; k < 4; ++k) mostra_pmf(k, 82);
    if (rs_spia_ripetizione_accesa == 1) mostra_pmf(spia_pmf(velocita_massima_treno), 83);
  }

  // Copied only after the comparisons above, which need the values of the previous drawing.
  codice_rs_visualizzato = codice_rs;
  rs_spia_riconoscimento_disegnata = rs_spia_riconoscimento;
  rs_spia_prericonoscimento_disegnata = rs_spia_prericonoscimento;
  rs_spia_riarmo_freno_disegnata = rs_spia_riarmo_freno;
}

}  // namespace vardomix
