/*
 * Paints two-state desk elements by comparing the live state with a copy of what was last drawn
 * and laying one of two sprites when they differ. A table drives the switches, buttons and simple
 * lamps. The anti-slip routine also writes model flags and counts timers down by passo_tempo, so
 * it has to run once per time step, while its redraw counterpart works from the drawn copies
 * alone. The hand-brake wheel goes onto the separate panel as polygons built in the shared buffer
 * punti_poligono.
 */
#include "vehicles/e444r/spie_e444r.h"

#include <algorithm>
#include <cmath>

#include "frame/form1.h"
#include "frame/stato_frame.h"
#include "platform/gdi.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "vehicles/comune/spie_slittamento.h"
#include "vehicles/e444r/spie_aiuti_e444r.h"
#include "vehicles/e444r/stato_e444r.h"

namespace vardomix {

namespace {

// When a two-state element shows its lit look.
enum class regola_accesa { non_zero, uguale_a_uno, diversa_da_uno };

// One table row. State, copy and position are held as pointers, so the drawing loop reads the
// current values and writes the copy back; a null stato marks the row that the loop handles by
// itself.
struct elemento_spia {
  int32_t* stato;
  int32_t* disegnato;
  const int32_t* x;
  const int32_t* y;
  regola_accesa regola;
  int sprite;  // lit look
  int toppa;   // unlit look: the desk under the element
};

// The rules differ for values beyond 0 and 1: a horn state of 2 (mouse) is lit under non_zero, but
// a 2 under uguale_a_uno would be unlit.
bool accesa(int32_t valore, regola_accesa regola) {
  switch (regola) {
    case regola_accesa::uguale_a_uno: return valore == 1;
    case regola_accesa::diversa_da_uno: return valore != 1;
    default: return valore != 0;
  }
}

void disegna_elemento(bool sul_banco, bool luce, int sprite, int toppa, int32_t x, int32_t y) {
  if (sul_banco) e444r_copia_sul_banco(luce ? sprite : toppa, x, y);
}

// Time of day (s since midnight) of the last flicker step of the slip lamps; kept for the
// whole program run.
double ora_lampeggio_slittamento = 0;

// Rnd stays below 1, so the result is an axle from 1 to 4: 0.99 × 4 = 3.96, cut to 3, gives 4.
// Index 0, the device lamp, is never drawn.
int32_t asse_a_caso() { return int32_t(Int(Rnd() * 4)) + 1; }

}  // namespace

void e444r_disegna_spie() {
  using R = regola_accesa;
  // The main-breaker-open lamp (row 9) has a rule of its own and is handled in place.
  const elemento_spia elementi[] = {
      {&interruttore_t1, &interruttore_t1_disegnato, &posizione_interruttore_t1.x, &posizione_interruttore_t1.y, R::non_zero, 11, 10},
      {&interruttore_t2, &interruttore_t2_disegnato, &posizione_interruttore_t2.x, &posizione_interruttore_t2.y, R::non_zero, 11, 10},
      {&interruttore_gs, &interruttore_gs_disegnato, &posizione_interruttore_gs.x, &posizione_interruttore_gs.y, R::non_zero, 11, 10},
      {&interruttore_cd, &interruttore_cd_disegnato, &posizione_interruttore_cd.x, &posizione_interruttore_cd.y, R::non_zero, 11, 10},
      {&interruttore_vr, &interruttore_vr_disegnato, &posizione_interruttore_vr.x, &posizione_interruttore_vr.y, R::non_zero, 11, 10},
      {&interruttore_cc, &interruttore_cc_disegnato, &posizione_interruttore_cc.x, &posizione_interruttore_cc.y, R::non_zero, 149, 150},
      {&ir_comando_apertura, &ir_comando_apertura_disegnato, &posizione_ir_comando_apertura.x, &posizione_ir_comando_apertura.y,
       R::non_zero, 19, 20},
      {&ir_comando_chiusura, &ir_comando_chiusura_disegnato, &posizione_ir_comando_chiusura.x, &posizione_ir_comando_chiusura.y,
       R::non_zero, 17, 18},
      {nullptr, nullptr, nullptr, nullptr, R::non_zero, 21, 22},
      {&rec_comando, &rec_comando_disegnato, &posizione_rec_comando.x, &posizione_rec_comando.y, R::non_zero, 13, 14},
      {&spia_rec, &spia_rec_disegnata, &posizione_rec_spia.x, &posizione_rec_spia.y, R::non_zero, 15, 16},
      {&chiave_banco, &chiave_banco_disegnata, &posizione_chiave_banco.x, &posizione_chiave_banco.y, R::non_zero, 151, 152},
      {&interruttore_fari_alti, &interruttore_fari_alti_disegnato, &posizione_interruttore_fari_alti.x,
       &posizione_interruttore_fari_alti.y, R::diversa_da_uno, 43, 44},
      {&pulsante_tromba, &pulsante_tromba_disegnato, &posizione_tromba.x, &posizione_tromba.y, R::non_zero, 39, 40},
      {&sabbiere, &sabbiere_disegnato, &posizione_sabbiere.x, &posizione_sabbiere.y, R::non_zero, 41, 42},
      {&pulsante_fischio, &pulsante_fischio_disegnato, &posizione_fischio.x, &posizione_fischio.y, R::non_zero, 37, 38},
      {&interruttore_fari_bassi, &interruttore_fari_bassi_disegnato, &posizione_interruttore_fari_bassi.x,
       &posizione_interruttore_fari_bassi.y, R::uguale_a_uno, 45, 46},
      {&pulsante_s, &pulsante_s_disegnato, &posizioni_x_antislittante[0], &posizioni_y_antislittante[0], R::uguale_a_uno, 45, 46},
  };
  for (const elemento_spia& e : elementi) {
    // This test must come first, because the general path below dereferences the pointers that are
    // null in this row.
    if (e.stato == nullptr) {
      // The main-breaker-open lamp: lit with the breaker open and the control circuits powered;
      // the battery model owns circuiti_comando_alimentati_precedente.
      if (ir_chiuso != ir_chiuso_disegnato || circuiti_comando_alimentati != circuiti_comando_alimentati_precedente) {
        const POINTAPI& p = posizione_spia_ir_aperto;
        disegna_elemento(e444r_sul_banco(p), ir_chiuso == 0 && circuiti_comando_alimentati == 1, e.sprite, e.toppa, p.x, p.y);
        // Only the breaker copy is recorded here, so the lamp is painted again on each call for as
        // long as the two control-circuit flags differ.
        ir_chiuso_disegnato = ir_chiuso;
      }
      continue;
    }
    if (*e.stato == *e.disegnato) continue;
    disegna_elemento(e444r_sul_banco(*e.x, *e.y), accesa(*e.stato, e.regola), e.sprite, e.toppa, *e.x, *e.y);
    *e.disegnato = *e.stato;
  }
}

void e444r_disegna_antislittante() {
  const bool sul_banco = e444r_sul_banco(posizioni_x_antislittante_intervento[0], posizioni_y_antislittante_intervento[0]);

  // Flicker: every half second one slip lamp is forced on during the test; after the test one
  // forced lamp at most goes out per step. The absolute difference makes midnight count too.
  const double ora = Timer();
  if (std::abs(ora - ora_lampeggio_slittamento) > 0.5) {
    ora_lampeggio_slittamento = ora;
    if (prova_antislittante_attiva == 1) {
      lampeggio_spie_slittamento[size_t(asse_a_caso())] = 1;
    } else {
      // The second draw is made only if the first found a dark lamp, and it may find a dark one
      // too. With a single lamp forced on, a step puts it out with probability 1/4 + 3/4 × 1/4 =
      // 7/16.
      const int32_t k = asse_a_caso();
      if (lampeggio_spie_slittamento[size_t(k)] != 0) lampeggio_spie_slittamento[size_t(k)] = 0;
      else lampeggio_spie_slittamento[size_t(asse_a_caso())] = 0;
    }
  }
  // At a standstill the forced flags are cleared before the lamps are worked out, so the flicker
  // does not show even while the test runs.
  if (velocita_treno == 0)
    for (size_t i = 1; i <= 4; ++i) lampeggio_spie_slittamento[i] = 0;

  for (size_t i = 1; i <= 4; ++i) {
    // The test button sets the slip flag itself, not just the lamp, so the intervention flag
    // follows it as it would a real slip.
    if (pulsante_s == 1 && circuiti_comando_alimentati == 1) assi_slittanti[i] = 1;
    int32_t spia = assi_slittanti[i];
    if (lampeggio_spie_slittamento[i] == 1) spia = 1;
    // Comes after the flicker and the slip flag because lack of power overrides both.
    if (circuiti_comando_alimentati == 0) spia = 0;
    if (spia != spie_slittamento_disegnate[i]) {
      spie_slittamento_disegnate[i] = spia;
      // Any change of the lamp, on or off, restarts the delay, so a flickering lamp keeps
      // postponing the update of the intervention flag.
      tempi_slittamento[i] = 0.7;
      disegna_elemento(sul_banco, spia == 1, 60 + int(i), 70 + int(i), posizioni_x_antislittante[i], posizioni_y_antislittante[i]);
    }
    const int32_t xi = posizioni_x_antislittante_intervento[i], yi = posizioni_y_antislittante_intervento[i];
    // assi_esclusi remembers what the intervention lamp shows, so each branch runs once per change
    // of assi_antislittante.
    if (assi_antislittante[i] == 1 && assi_esclusi[i] == 0) {
      assi_esclusi[i] = 1;
      disegna_elemento(sul_banco, true, 64 + int(i), 74 + int(i), xi, yi);
    } else if (assi_antislittante[i] != 1 && assi_esclusi[i] == 1) {
      assi_esclusi[i] = 0;
      // Parks the timer at a value far too large to run out in practice; the next change of the
      // slip lamp brings it back to 0.7.
      tempi_slittamento[i] = 1000000;
      disegna_elemento(sul_banco, false, 64 + int(i), 74 + int(i), xi, yi);
    }
    if (tempi_slittamento[i] > 0) {
      tempi_slittamento[i] -= passo_tempo;
      // Copies the slip flag and not the lamp, so flicker alone raises no intervention. The lamp
      // test stands above this step, so the new flag reaches the lamp on the next call.
      if (tempi_slittamento[i] <= 0) assi_antislittante[i] = assi_slittanti[i];
    }
  }

  // Element 0 is no axle: it carries the control-circuit supply, which lights the device lamp.
  assi_slittanti[0] = circuiti_comando_alimentati;
  if (assi_slittanti[0] != spie_slittamento_disegnate[0]) {
    disegna_elemento(sul_banco, assi_slittanti[0] == 1, 60, 70, posizioni_x_antislittante_intervento[0],
                     posizioni_y_antislittante_intervento[0]);
    spie_slittamento_disegnate[0] = assi_slittanti[0];
  }
}

void e444r_ridisegna_antislittante() {
  const auto& xi = posizioni_x_antislittante_intervento;
  const auto& yi = posizioni_y_antislittante_intervento;
  // The sprite numbers repeat those of e444r_disegna_antislittante, 60 and 70 for the device and
  // slip lamps, 64 and 74 for intervention; a change of slots must be made in both places.
  ridisegna_spie_come_disegnate({{&spie_slittamento_disegnate[0], xi[0], yi[0], 60, 70}});
  ridisegna_fila_come_disegnata(spie_slittamento_disegnate, posizioni_x_antislittante, posizioni_y_antislittante, 1, 4,
                                60, 70);
  // The intervention lamps' drawn copies are their exclusion flags.
  ridisegna_fila_come_disegnata(assi_esclusi, xi, yi, 1, 4, 64, 74);
}

void e444r_disegna_settore(Superficie& immagine, int32_t x, int32_t y, int32_t raggio_interno, int32_t raggio_esterno,
                           COLORREF bordo, COLORREF interno, int32_t passi) {
  // Each half ring takes 2 × passi + 3 points of the shared buffer.
  const int32_t n = std::clamp<int32_t>(passi, 1, int32_t(punti_poligono.size() - 3) / 2);
  // 3.1415 falls short of a half turn by under 0.0001 rad, about 0.004 px at radius 46, which is
  // lost in the rounding to pixels.
  const double passo = 3.1415 / n;
  for (const double verso : {1.0, -1.0}) {
    int32_t k = 0;
    for (int32_t i = 0; i <= n; ++i) punti_poligono[size_t(k++)] = e444r_punto_polare(x, y, raggio_esterno, verso * passo * i);
    // The inner arc is walked backwards so that the outline runs round the half ring without
    // crossing itself. With 10 steps that is 11 + 11 points and the closing one, 23 in all.
    for (int32_t i = n; i >= 0; --i) punti_poligono[size_t(k++)] = e444r_punto_polare(x, y, raggio_interno, verso * passo * i);
    punti_poligono[size_t(k)] = punti_poligono[0];
    e444r_poligono(immagine, k + 1, bordo, interno);
  }
}

void e444r_disegna_manopola() {
  // Recorded before the position test, so the copy follows the state on a desk without the wheel
  // too.
  freno_a_mano_disegnato = freno_a_mano;
  const POINTAPI& c = posizione_freno_a_mano;
  if (!e444r_sul_banco(c)) return;
  Superficie& pannello = Form1.Picture_comandi;
  const COLORREF nero = RGB(0, 0, 0);
  // Rim, then four spokes: the wheel turns six times (37.698 rad) from released to applied.
  e444r_disegna_settore(pannello, c.x, c.y, 40, 46, nero, nero, 10);
  // 37.698 is 6 × 2 × 3.1415; a brake at 0.25 turns the wheel by 9.4245 rad, one turn and a half.
  const double giro = freno_a_mano * 37.698;
  for (int k = 0; k <= 3; ++k) {
    const double a = k * 3.1415 * 2 / 4 + giro;
    // A spoke is about 3.2 px wide at the rim (40 × 0.08 rad) and 4 px at the centre. The corners
    // are taken in order round the shape, or its sides would cross.
    punti_poligono[0] = e444r_punto_polare(c.x, c.y, 40, a - 0.04);
    punti_poligono[1] = e444r_punto_polare(c.x, c.y, 40, a + 0.04);
    punti_poligono[2] = e444r_punto_polare(c.x, c.y, 2, a + 1.57075);
    punti_poligono[3] = e444r_punto_polare(c.x, c.y, 2, a - 1.57075);
    e444r_poligono(pannello, 4, nero, nero);
  }
  // The handle on the rim (straight up when released) and the hub, in the panel's colours.
  const POINTAPI m = e444r_punto_polare(c.x, c.y, 41, giro - 1.57075);
  // Drawn last, so that the handle lies over the rim and the hub covers the inner ends of the
  // spokes.
  Ellipse(&pannello, m.x - 9, m.y - 9, m.x + 9, m.y + 9);
  Ellipse(&pannello, c.x - 9, c.y - 9, c.x + 9, c.y + 9);
}

}  // namespace vardomix
