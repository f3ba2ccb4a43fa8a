/*
 * Keeps the drum position, from 1 to 64, in step with the motor grouping and derives lamps and
 * penalties from the grouping. At rest (cem_in_movimento 0) the grouping sets the position. After
 * a valve press or a loss of air or control power the roles turn round: the position decides which
 * motor group is cut out, and the drum walks to its target before the grouping is taken over.
 */
#include "vehicles/e646/combinatore_e646.h"

#include <cmath>

#include "frame/aiuti_numerici.h"
#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "platform/testo.h"
#include "scenario/stato_scenario.h"
#include "vehicles/e444r/aiuti_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e646/stato_e646.h"

namespace vardomix {

namespace {

// The axle slips (1…6) named.
bool slitta(std::initializer_list<int> assi) {
  for (int a : assi)
    if (assi_slittanti[static_cast<size_t>(a)] != 0) return true;
  return false;
}

int32_t millisecondi_da(int32_t tick) { return GetTickCount() - tick; }

}  // namespace

int32_t e646_tacca_roncola() {
  int32_t n = static_cast<int32_t>(std::floor((leva_roncola + 0.0001) * 63));
  // Each test sees the value already lowered by the one before: raw 45 becomes 44, then 43; raw 55
  // ends at 52 and raw 63 at 60. Their order therefore matters.
  if (n > 32) --n;
  if (n > 43) --n;
  if (n > 52) --n;
  return n;
}

int32_t e646_posizione_cem(int32_t aggruppamento, int32_t esclusi) {
  // Without a cut-out the groupings sit at 1, 5, 9 and 13. A cut-out has a band of twelve
  // positions, enough for groupings 0 to 2: group 1 gives 17, 21 and 25.
  if (esclusi <= 0) return 4 * aggruppamento + 1;
  return (aggruppamento + 3 * esclusi) * 4 + 5;
}

int32_t e646_esclusione_cem(int32_t p) {
  if (p >= 53) return 4;
  if (p >= 41) return 3;
  if (p >= 29) return 2;
  if (p >= 17) return 1;
  return 0;
}

void e646_combinatore() {
  tipo_e646& s = e646;
  // 1. The drum follows the grouping, seen turning toward the next one during a change.
  if (cem_in_movimento == 0) {
    posizione_cem = e646_posizione_cem(aggruppamento_motori, motori_esclusi);
    if (aggruppamento_motori == aggruppamento_motori_richiesto) {
      s.anticipo_cem = 0;
    } else if (millisecondi_da(s.tick_anticipo_cem) > 200) {
      // Groupings lie four positions apart, hence the limit of 4 below. For a change from 0 to 1
      // the sound position runs 2, 3, 4, 5 while posizione_cem stays at 1.
      s.anticipo_cem += aggruppamento_motori < aggruppamento_motori_richiesto ? 1 : -1;
      s.tick_anticipo_cem = GetTickCount();
    }
    s.anticipo_cem = static_cast<int32_t>(limita(s.anticipo_cem, -4, 4));
    posizione_cem_suono = posizione_cem + s.anticipo_cem;
  }
  // 2. A valve press turns the drum by one step.
  if (pressione_serbatoi_principali > 5.5 && s.passo_cem_eseguito == 0) {
    for (int32_t passo : {elettrovalvola_cem_dx != 0 ? 1 : 0, elettrovalvola_cem_sx != 0 ? -1 : 0}) {
      if (passo == 0) continue;
      posizione_cem += passo;
      s.passo_cem_eseguito = 1;
      s.ora_passo_cem_a_mano = s.ora_cem_manovrato = Timer();
      s.cem_manovrato = 1;
      // Keeps section 1 from overwriting the stepped position in the next frame. With both valves
      // pressed the two steps cancel out.
      cem_in_movimento = 1;
    }
  }
  // 3. The drum turns round.
  if (posizione_cem > 64) posizione_cem = 1;
  if (posizione_cem < 1) posizione_cem = 64;
  // 4. One step per press: the valve must be released for 0.5 s.
  if (elettrovalvola_cem_dx == 0 && elettrovalvola_cem_sx == 0) {
    // Both delays run from the step itself, not from the release, so after a long press the latch
    // opens in the first frame with both valves at rest.
    if (secondi_trascorsi_da(s.ora_passo_cem_a_mano) > 0.5) s.passo_cem_eseguito = 0;
    if (secondi_trascorsi_da(s.ora_cem_manovrato) > 1.5) s.cem_manovrato = 0;
  }
  // 5–6. Without air or control power the drum stays; otherwise it turns back by itself.
  if (circuiti_comando_alimentati != 1 || pressione_serbatoi_principali <= 5.5) {
    cem_in_movimento = 1;
  } else if (cem_in_movimento == 1 && s.cem_manovrato == 0) {
    // The cut-out is read from the band where the drum was left: at 18, with grouping 1 asked by
    // the notch, group 1 is out and the target is 21.
    motori_esclusi = e646_esclusione_cem(posizione_cem);
    if (trazione_esclusa == 1)
      posizione_cem_obiettivo = motori_esclusi == 0 ? 1 : 12 * motori_esclusi + 5;
    else
      posizione_cem_obiettivo = e646_posizione_cem(aggruppamento_motori_tacca, motori_esclusi);
    if (posizione_cem == posizione_cem_obiettivo) {
      cem_in_movimento = 0;
      if (trazione_esclusa == 1) aggruppamento_motori_tacca = 0;
      aggruppamento_motori_richiesto = aggruppamento_motori = aggruppamento_motori_tacca;
    } else if (millisecondi_da(s.tick_passo_cem_automatico) > 300) {
      posizione_cem += posizione_cem < posizione_cem_obiettivo ? 1 : -1;
      s.tick_passo_cem_automatico = GetTickCount();
    }
    posizione_cem_suono = posizione_cem;
  }
  // 7. Grouping lamps.
  spia_serie = spia_serie_parallelo = spia_parallelo = spia_super_parallelo = 0;
  if (tacca >= 1) {
    for (int32_t g : {aggruppamento_motori, aggruppamento_motori_richiesto}) {
      if (g == 0) spia_serie = 1;
      if (g == 1) spia_serie_parallelo = 1;
      if (g == 2) spia_parallelo = 1;
      if (g == 3) spia_super_parallelo = 1;
    }
  }
}

void e646_correnti_motori() {
  const bool differenziale = corrente_motori - calo_corrente_differenziale > soglia_corrente_rele_massima;
  if (aggruppamento_motori == 2 && motori_esclusi == 0) {
    if (Rnd() > 0.5) spia_rmx_101112 = 1;
    else spia_rmx_789 = 1;
    if (differenziale) spia_rmx_123 = spia_rmx_789 = spia_rmx_101112 = 1;
    if (slitta({4, 5, 6})) spia_rmx_101112 = 0;
    if (slitta({2, 3, 4})) spia_rmx_789 = 0;
    if (slitta({6, 1, 2})) spia_rmx_123 = 0;
  } else {
    if (Rnd() > 0.66) spia_rmx_456 = 1;
    else if (Rnd() <= 0.5) spia_rmx_789 = 1;
    else spia_rmx_101112 = 1;
    if (differenziale) spia_rmx_123 = spia_rmx_456 = spia_rmx_789 = spia_rmx_101112 = 1;
    if (slitta({1, 2}) || motori_esclusi == 1) spia_rmx_123 = 0;
    if (slitta({2, 3}) || motori_esclusi == 2) spia_rmx_456 = 0;
    if (slitta({4, 5}) || motori_esclusi == 3) spia_rmx_789 = 0;
    if (slitta({5, 6}) || motori_esclusi == 4) spia_rmx_101112 = 0;
  }
  // When slips and cut-outs have cleared the whole set, a trip still shows one lamp, picked by
  // asse_slittante.
  if (spia_rmx_123 + spia_rmx_456 + spia_rmx_789 + spia_rmx_101112 == 0) {
    switch (asse_slittante) {
      case 1: spia_rmx_123 = 1; break;
      case 2: case 3: spia_rmx_456 = 1; break;
      case 4: case 5: spia_rmx_789 = 1; break;
      default: spia_rmx_101112 = 1; break;
    }
  }
  if ((aggruppamento_motori == 2 || motori_esclusi == 2) && spia_rmx_456 == 1) {
    spia_rmx_456 = 0;
    spia_rmx_789 = 1;
  }
}

void e646_controlli_al_secondo() {
  tipo_e646& s = e646;
  s.tempo_controlli += passo_tempo;
  if (!(s.tempo_controlli > 1)) return;
  // Subtracting instead of zeroing keeps the remainder: 1.02 goes on as 0.02.
  s.tempo_controlli -= 1;
  const tipo_condizioni_iniziali& ci = scenario.condizioni_iniziali;
  if (ci.limite_corrente > 0 && e646_elencato()) {
    if (corrente_amperometro > ci.limite_corrente) errori_conduzione += 1;
    if (corrente_amperometro > 1.2 * ci.limite_corrente) ir_chiuso = 0;
  }
  // The scenario value is the highest permitted grouping plus one: 2 allows groupings 0 and 1,
  // while 2 and 3 open the breaker flag and cost 100 errors at every check. A value of 0 turns the
  // check off.
  if (ci.divieto_parallelo > 0 && aggruppamento_motori + 1 > ci.divieto_parallelo) {
    ir_chiuso = 0;
    errori_conduzione += 100;
  }
}

}  // namespace vardomix

namespace vardomix {

bool e646_elencato() {
  return !tipo_mezzo.empty() && conta_occorrenze(UCase(scenario.mezzi), UCase(tipo_mezzo)) > 0;
}

}  // namespace vardomix
