// The E.646 desk's lamps, switches and push-buttons: the blink phase of the grouping and
// field-weakening lamps, the lamps and buttons in step with the models, the anti-slip lamps.
#include <algorithm>
#include <cmath>
#include <random>

#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "sound/stato_sound.h"
#include "supervision/stato_supervision.h"
#include "vehicles/comune/spie_slittamento.h"
#include "vehicles/ale642/stato_ale642.h"
#include "vehicles/e444r/aiuti_e444r.h"
#include "vehicles/e444r/spie_aiuti_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e646/banco_e646.h"
#include "vehicles/e646/stato_e646.h"

namespace vardomix {

namespace {

// Blink of the grouping and field-weakening lamps: seconds into the 2 s cycle, lit half.
double tempo_lampeggio_spie = 0;
// 1 is the lit phase and 0 the dark one; e646_lampeggi_spie works it out afresh on each call.
int32_t fase_lampeggio_spie = 1;
// Flicker clock of the anti-slip lamps (wall-clock time of day of the last step).
double ora_scatto_antislittante = 0;

void copia(int slot, const POINTAPI& p) { e444r_copia_sul_banco(slot, p.x, p.y); }

// Decides which values light the lamp: any but 0, or 1 alone.
enum class regola { non_zero, uguale_a_uno };

// One lamp or switch: its live value, the value last drawn, its place on the desk and the image
// slots for on and off.
struct riga {
  int32_t* stato;
  int32_t* disegnato;
  const POINTAPI* posizione;
  int acceso;
  int spento;
  regola r = regola::non_zero;
};

void disegna_riga(const riga& e) {
  // The raw values are compared, not the resulting light. Storing a value the state never takes,
  // such as -1, in the drawn record therefore forces a repaint.
  if (*e.stato == *e.disegnato) return;
  const bool luce = e.r == regola::uguale_a_uno ? *e.stato == 1 : *e.stato != 0;
  copia(luce ? e.acceso : e.spento, *e.posizione);
  *e.disegnato = *e.stato;
}

// The same four notches count as running notches in e646_temperature_reostato; the two lists must
// agree.
bool su_tacca_di_marcia(int32_t t) { return t == 32 || t == 43 || t == 52 || t == 60; }

// The flicker draws its axles from a generator of its own: it steps on the wall clock, and on
// the models' shared sequence it would make the slips of a run depend on the machine's speed.
std::minstd_rand generatore_scatti(646);
int32_t asse_a_caso() {
  const float r = std::uniform_real_distribution<float>(0.0f, 1.0f)(generatore_scatti);
  // Maps the draw to 1 to 6. The min guards against a float draw rounded up to 1.0, which would
  // give 7 and index past the axles.
  return std::min(6, int32_t(r * 6.0f) + 1);
}

}  // namespace

// Prepares what e646_disegna_spie paints: it settles the blink phase, darkens lamps in the dark
// phase and spoils drawn records that must be painted again. It has to run before that function
// for its changes to show in the same frame.
void e646_lampeggi_spie() {
  // At notch 0 the cycle is restarted on each call, so the phase stays lit instead of blinking.
  if (tacca == 0) tempo_lampeggio_spie = 0;
  fase_lampeggio_spie = 1;
  // Between running notches the lamps are lit for the first second and dark for the next. On a
  // running notch the time stands still and the phase is lit.
  if (!su_tacca_di_marcia(tacca)) {
    tempo_lampeggio_spie += passo_tempo;
    if (tempo_lampeggio_spie > 1.0) fase_lampeggio_spie = 0;
    if (tempo_lampeggio_spie > 2.0) tempo_lampeggio_spie = 0;
  }
  if (trazione_esclusa == 1) fase_lampeggio_spie = 0;
  // The dark phase overwrites the live lamp values themselves, and nothing here sets them back to
  // 1; the code that chooses the grouping must do so for the lit phase.
  if (fase_lampeggio_spie == 0) spia_serie = spia_serie_parallelo = spia_parallelo = spia_super_parallelo = 0;
  if (spia_serie_disegnata + spia_serie_parallelo_disegnata + spia_parallelo_disegnata + spia_super_parallelo_disegnata !=
      spia_serie + spia_serie_parallelo + spia_parallelo + spia_super_parallelo)
    ridisegna_roncola = 1;
  spie_indebolimento_accese = tacca == 0 ? 0 : fase_lampeggio_spie;
  // A new field-weakening step shows at once, even in the dark phase: -1 forces the repaint and
  // the lamps are set lit. At notch 0 this also overrides the line above.
  if (indebolimento_campo != indebolimento_campo_disegnato) {
    spie_indebolimento_disegnate = -1;
    spie_indebolimento_accese = 1;
  }
  // After a lever movement the lamps beside it are all painted again, changed or not, because -1
  // matches no live value.
  if (leva_roncola != leva_roncola_disegnata) {
    spie_indebolimento_disegnate = -1;
    spia_serie_disegnata = spia_serie_parallelo_disegnata = spia_parallelo_disegnata = spia_super_parallelo_disegnata = -1;
    spia_rec_disegnata = -1;
  }
  // With the breaker open the field-weakening lamps must be dark. This comes after the step change
  // above so that it overrides the lighting done there; -1 makes the painter redraw the group
  // unlit.
  if (ir_chiuso == 0 && spie_indebolimento_accese != 0) {
    ridisegna_roncola = 1;
    spie_indebolimento_accese = 0;
    spie_indebolimento_disegnate = -1;
  } else if (spie_indebolimento_accese != spie_indebolimento_disegnate) {
    ridisegna_roncola = 1;
  }
}

// Paints in a fixed order: the first switches, the breaker and REC, then the door state is settled
// before the table that shows it. The tables hold pointers, so each row reads its live value when
// it is drawn, not when the table is built.
void e646_disegna_spie() {
  using R = regola;
  const riga prime[] = {
      {&interruttore_cc, &interruttore_cc_disegnato, &posizione_interruttore_cc, 11, 10},
      {&interruttore_t1, &interruttore_t1_disegnato, &posizione_interruttore_t1, 11, 10},
      {&interruttore_t2, &interruttore_t2_disegnato, &posizione_interruttore_t2, 11, 10},
      {&interruttore_compressori, &interruttore_compressori_disegnato, &posizione_interruttore_compressori, 11, 10},
      {&pulsante_c2, &pulsante_c2_disegnato, &posizione_pulsante_c2, 11, 10},
      {&interruttore_cd, &interruttore_cd_disegnato, &posizione_interruttore_cd, 11, 10},
      {&pulsante_v, &pulsante_v_disegnato, &posizione_interruttore_vr, 11, 10},
      {&interruttore_s, &interruttore_s_disegnato, &posizione_pulsante_s, 11, 10},
      {&ir_comando_apertura, &ir_comando_apertura_disegnato, &posizione_ir_comando_apertura, 19, 20},
      {&ir_comando_chiusura, &ir_comando_chiusura_disegnato, &posizione_ir_comando_chiusura, 17, 18},
  };
  for (const riga& e : prime) disegna_riga(e);

  // The breaker lamp: lit with the control circuits powered and the breaker closed or closing;
  // repainted in every frame while the closing is under way.
  if (ir_chiuso != ir_chiuso_disegnato || circuiti_comando_alimentati != circuiti_comando_alimentati_precedente ||
      armamento_ir == 2) {
    // A closed breaker alone is not enough: without control power the lamp is dark.
    // circuiti_comando_alimentati_precedente is only read here, so its update must come after this
    // test.
    const bool luce = circuiti_comando_alimentati == 1 && (ir_chiuso == 1 || armamento_ir > 0);
    copia(luce ? 21 : 22, posizione_spia_ir_aperto);
    ir_chiuso_disegnato = ir_chiuso;
  }

  // REC: on, off, or (any other value) neither.
  if (rec_comando != rec_comando_disegnato) {
    copia(rec_comando == 1 ? 12 : rec_comando == 0 ? 13 : 14, posizione_rec_comando);
    rec_comando_disegnato = rec_comando;
  }

  // The door lock: its test button closes the lock with the circuits powered; without them
  // the doors are not seen as locked.
  if (pulsante_prova_blocco_porte == 1 && circuiti_comando_alimentati > 0) porte_chiuse = 1;
  // Stands after the test button so that lost power wins, and before the next table so that the
  // lamp shows the result in this frame.
  if (circuiti_comando_alimentati == 0) porte_chiuse = 0;

  const riga seconde[] = {
      {&spia_rec, &spia_rec_disegnata, &posizione_rec_spia, 15, 16},
      {&interruttore_fari_bassi, &interruttore_fari_bassi_disegnato, &posizione_interruttore_fari_bassi, 43, 44, R::uguale_a_uno},
      {&interruttore_fari_alti, &interruttore_fari_alti_disegnato, &posizione_interruttore_fari_alti, 43, 44, R::uguale_a_uno},
      {&pulsante_tromba, &pulsante_tromba_disegnato, &posizione_tromba, 39, 40},
      {&sabbiere, &sabbiere_disegnato, &posizione_sabbiere, 41, 42},
      {&porte_chiuse, &porte_chiuse_disegnato, &posizione_spia_porte_chiuse, 68, 69},
      {&pulsante_prova_blocco_porte, &pulsante_prova_blocco_porte_disegnato, &posizione_pulsante_prova_blocco_porte, 70, 71},
      {&spia_serie, &spia_serie_disegnata, &posizione_spia_serie, 72, 73},
      {&spia_serie_parallelo, &spia_serie_parallelo_disegnata, &posizione_spia_serie_parallelo, 74, 75},
      {&spia_parallelo, &spia_parallelo_disegnata, &posizione_spia_parallelo, 76, 77},
      {&spia_super_parallelo, &spia_super_parallelo_disegnata, &posizione_spia_super_parallelo, 78, 79},
  };
  for (const riga& e : seconde) disegna_riga(e);

  // The field-weakening lamps are repainted as a group: all unlit, then the current step's.
  if (spie_indebolimento_accese != spie_indebolimento_disegnate) {
    const POINTAPI* posizioni[] = {&posizione_indebolimenti_campo_pc, &posizione_indebolimenti_campo_1,
                                   &posizione_indebolimenti_campo_2,  &posizione_indebolimenti_campo_3,
                                   &posizione_indebolimenti_campo_4,  &posizione_indebolimenti_campo_5};
    // Lit images have even slots and dark ones the odd slot after: step 3 is lit from 142 and dark
    // from 143. Painting all six dark first puts out the previous step's lamp; a step outside 0 to
    // 5 leaves them all dark.
    for (int i = 0; i < 6; ++i) copia(137 + 2 * i, *posizioni[i]);
    if (spie_indebolimento_accese == 1 && indebolimento_campo >= 0 && indebolimento_campo <= 5)
      copia(136 + 2 * indebolimento_campo, *posizioni[indebolimento_campo]);
    spie_indebolimento_disegnate = spie_indebolimento_accese;
  }
  // Stored on each call, since e646_lampeggi_spie compares against it to notice the next step
  // change.
  indebolimento_campo_disegnato = indebolimento_campo;

  const riga terze[] = {
      {&spia_rmx_generale, &spia_rmx_generale_disegnata, &posizione_spia_rmx_generale, 80, 81},
      {&spia_rmx_123, &spia_rmx_123_disegnata, &posizione_spia_rmx_123, 82, 83},
      {&spia_rmx_456, &spia_rmx_456_disegnata, &posizione_spia_rmx_456, 84, 85},
      {&spia_rmx_789, &spia_rmx_789_disegnata, &posizione_spia_rmx_789, 86, 87},
      {&spia_rmx_101112, &spia_rmx_101112_disegnata, &posizione_spia_rmx_101112, 88, 89},
      {&spia_rele_differenziale, &spia_rele_differenziale_disegnata, &posizione_spia_rmx_differenziale, 90, 91},
      {&spia_rele_max_rec, &spia_rele_max_rec_disegnata, &posizione_spia_rmx_rec, 92, 93},
      {&pulsante_reset_spie_rmx, &pulsante_reset_spie_rmx_disegnato, &posizione_pulsante_reset_spie_rmx, 94, 95},
      {&pulsante_apertura_porte_sx, &pulsante_apertura_porte_sx_disegnato, &posizione_pulsante_apertura_porte_sx, 96, 97},
      {&pulsante_chiusura_porte_sx, &pulsante_chiusura_porte_sx_disegnato, &posizione_pulsante_chiusura_porte_sx, 98, 99},
      {&pulsante_apertura_porte_dx, &pulsante_apertura_porte_dx_disegnato, &posizione_pulsante_apertura_porte_dx, 100, 101},
      {&pulsante_chiusura_porte_dx, &pulsante_chiusura_porte_dx_disegnato, &posizione_pulsante_chiusura_porte_dx, 102, 103},
  };
  for (const riga& e : terze) disegna_riga(e);
  // The panel's battery switch is seen as drawn here while the panel is closed.
  batterie_inserite_disegnate = batterie_inserite;
}

// Combines the real slip marks with a random flicker, then paints the lamps whose light differs
// from the one last drawn. Element 0 of the drawn record belongs to the panel's own lamp and 1 to
// 6 to the axles.
void e646_disegna_antislittante() {
  const double ora = Timer();
  bool scatto = false;
  // The absolute difference also covers midnight: when the time of day drops back to 0 the gap is
  // huge and the flicker steps on at once.
  if (std::abs(ora - ora_scatto_antislittante) > 0.5) {
    scatto = true;
    ora_scatto_antislittante = ora;
  }
  if (scatto) {
    const int32_t k = asse_a_caso();
    // During the test each step lights one random axle. Afterwards a step puts out the drawn axle,
    // or, if that one is dark, tries three more draws, so the lamps go out gradually.
    if (prova_antislittante_attiva == 1) {
      lampeggio_spie_slittamento[k] = 1;
    } else if (lampeggio_spie_slittamento[k] != 0) {
      lampeggio_spie_slittamento[k] = 0;
    } else {
      for (int n = 0; n < 3; ++n) lampeggio_spie_slittamento[asse_a_caso()] = 0;
    }
  }
  // At standstill the flicker marks are cleared, even one set just above; the other causes below
  // can still light the lamps.
  if (velocita_treno == 0)
    for (int i = 1; i <= 6; ++i) lampeggio_spie_slittamento[i] = 0;
  for (int i = 1; i <= 6; ++i) {
    int32_t luce = assi_slittanti[i];
    // A lamp stays lit for 10 seconds after ora_slittamento, even if its axle no longer slips.
    if (lampeggio_spie_slittamento[i] == 1 || pulsante_s == 1 || secondi_trascorsi_da(ora_slittamento) < 10) luce = 1;
    // Comes last so that a panel switched off or without power overrides every cause.
    if (pulsante_v == 0 || circuiti_comando_alimentati == 0) luce = 0;
    if (luce == spie_slittamento_disegnate[i]) continue;
    spie_slittamento_disegnate[i] = luce;
    // Axle 3 is lit from slot 25 and dark from slot 32.
    e444r_copia_sul_banco(luce == 1 ? 22 + i : 29 + i, posizioni_x_antislittante[i], posizioni_y_antislittante[i]);
  }
  const int32_t prova = circuiti_comando_alimentati == 1 && pulsante_v == 1 ? 1 : 0;
  if (prova != spie_slittamento_disegnate[0]) {
    spie_slittamento_disegnate[0] = prova;
    e444r_copia_sul_banco(prova == 1 ? 29 : 36, posizioni_x_antislittante[0], posizioni_y_antislittante[0]);
  }
}

// Paints from the drawn records rather than the live state, so the lamps come back as they were
// and the records stay valid. The slot bases 22 and 29 must match those in
// e646_disegna_antislittante.
void e646_ridisegna_antislittante() {
  const auto& x = posizioni_x_antislittante;
  const auto& y = posizioni_y_antislittante;
  ridisegna_spie_come_disegnate({{&spie_slittamento_disegnate[0], x[0], y[0], 29, 36}});
  ridisegna_fila_come_disegnata(spie_slittamento_disegnate, x, y, 1, 6, 22, 29);
}

}  // namespace vardomix
