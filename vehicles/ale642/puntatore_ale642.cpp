/*
 * Decides the pointer shape by testing a point against rectangles placed around the current
 * positions of the controls. Both functions build their table of regione values at each call,
 * since the positions are variables, and return at the first hit. All hits give the same shape, so
 * the order of entries and overlaps between them do not matter.
 */
#include "vehicles/ale642/puntatore_ale642.h"

#include <cstdlib>

#include "frame/form2.h"
#include "platform/controlli.h"
#include "platform/gdi.h"
#include "vehicles/ale642/stato_ale642.h"
#include "vehicles/e444r/stato_e444r.h"

namespace vardomix {

namespace {

// A region of the desk around an element's position: px + x0 < x < px + x1, py + y0 < y < py + y1.
struct regione {
  // The bounds are offsets from the position and are themselves outside: with px = 100, x0 = -2
  // and x1 = 14, x runs from 99 to 113.
  int32_t px, py;
  int32_t x0, x1, y0, y1;
  bool contiene(int32_t x, int32_t y) const {
    return x > px + x0 && x < px + x1 && y > py + y0 && y < py + y1;
  }
};

// Binds the offsets to a position read now; the result is a copy and does not follow later moves.
regione attorno(const POINTAPI& p, int32_t x0, int32_t x1, int32_t y0, int32_t y1) { return {p.x, p.y, x0, x1, y0, y1}; }

// A lever track: its position widened by the size of its sprite slot.
regione leva(int32_t px, int32_t py, int slot) {
  // Without a picture in the slot the size stays 0, and the region shrinks to 2 by 6 pixels around
  // the lever's position instead of reading a picture that does not exist.
  int32_t w = 0, h = 0;
  if (Form2.Picture13.esiste(slot)) {
    w = Form2.Picture13(slot).Width();
    h = Form2.Picture13(slot).Height();
  }
  return {px, py, -2, w + 1, -4, h + 3};
}

}  // namespace

// Knobs with a negative lower offset answer slightly outside their position, while the two levers
// take their extent from their pictures. A control missing from this table keeps the plain arrow.
int ale642_forma_puntatore_finestra(int32_t x, int32_t y) {
  const regione regioni[] = {
      attorno(posizione_altri_comandi, 0, 110, 0, 30),
      attorno(posizione_tromba, 0, 30, 0, 30),
      attorno(posizione_fischio, 0, 30, 0, 30),
      attorno(posizione_pulsante_apertura_porte_sx, 0, 20, 0, 20),
      attorno(posizione_pulsante_chiusura_porte_sx, 0, 20, 0, 20),
      attorno(posizione_pulsante_apertura_porte_dx, 0, 20, 0, 20),
      attorno(posizione_pulsante_chiusura_porte_dx, 0, 20, 0, 20),
      attorno(posizione_rs_riconoscimento, -3, 15, -3, 15),
      attorno(posizione_rs_prericonoscimento, -3, 15, -3, 15),
      attorno(posizione_rs_riarmo_freno, -3, 15, -3, 15),
      attorno(posizione_rs_spia_supero_rosso, -2, 9, -2, 9),
      attorno(posizione_rs_chiave, -5, 25, -5, 27),
      attorno(posizione_freno_continuo, -25, 69, -73, 87),
      attorno(posizione_freno_moderabile, -40, 60, -60, 60),
      attorno(posizione_chiave_banco, 0, 25, 0, 25),
      attorno(posizione_ir_comando_apertura, -2, 22, -2, 22),
      attorno(posizione_ir_comando_chiusura, -2, 22, -2, 22),
      attorno(posizione_interruttore_cc, -2, 20, 0, 20),
      attorno(posizione_interruttore_t1, -2, 14, 0, 25),
      attorno(posizione_interruttore_t2, -2, 14, 0, 25),
      attorno(posizione_interruttore_gs, -2, 14, 0, 25),
      attorno(posizione_interruttore_compressori, -2, 14, 0, 25),
      attorno(posizione_interruttore_fari_bassi, -5, 20, -5, 20),
      attorno(posizione_interruttore_fari_alti, -4, 13, -6, 25),
      attorno(posizione_interruttore_prova_lampade, -4, 13, -6, 25),
      leva(leva_coppia_manuale_x, leva_coppia_manuale_y, 23),
      leva(leva_invertitore_x, leva_invertitore_y, 133),
      attorno(posizione_pulsante_prova_blocco_porte, 0, 20, 0, 20),
      attorno(posizione_pulsante_dx_prova_blocco_porte, 0, 20, 0, 20),
      attorno(posizione_interruttore_porte, 0, 20, 0, 20),
      attorno(posizione_interruttore_freno_a_molla, 0, 20, 0, 20),
      attorno(posizione_commutatore_motori, 0, 20, 0, 20),
      attorno(posizione_selettore_corrente_avviamento, 0, 20, 0, 20),
  };
  for (const regione& r : regioni)
    if (r.contiene(x, y)) return vbUpArrow;
  return vbArrow;
}

int ale642_forma_puntatore_pannello(int32_t x, int32_t y) {
  // One flag picks the whole set of positions, so every entry below needs its counterpart for both
  // cabs; the offsets are common to the two.
  const bool pilota = variante_682 != 0;
  const regione regioni[] = {
      attorno(pilota ? posizione_pilota_bipolare : posizione_bipolare, -4, 60, -4, 60),
      attorno(pilota ? posizione_pilota_interruttore_primo_alzamento : posizione_interruttore_primo_alzamento, -4, 25,
              -4, 30),
      attorno(pilota ? posizione_pilota_interruttore_frenatura_elettrica : posizione_interruttore_frenatura_elettrica,
              -4, 25, -4, 30),
      attorno(pilota ? posizione_pilota_commutatore_kc : posizione_commutatore_kc, -2, 35, -4, 30),
      attorno(pilota ? posizione_pilota_commutatore_schl : posizione_commutatore_schl, -2, 35, -4, 35),
      attorno(pilota ? posizione_pilota_commutatore_schm : posizione_commutatore_schm, -2, 35, -4, 35),
  };
  for (const regione& r : regioni)
    if (r.contiene(x, y)) return vbUpArrow;
  // The CE switch has no place on the semi-pilot trailer's panel.
  if (!pilota && attorno(posizione_commutatore_ce, -2, 35, -4, 30).contiene(x, y)) return vbUpArrow;
  // The hand-brake wheel: two bands left and right of its centre.
  const POINTAPI& freno = pilota ? posizione_pilota_freno_a_mano : posizione_freno_a_mano;
  // Taking the distance without its sign tests both bands at once. With the centre at x = 200 they
  // cover 111 to 159 and 241 to 289, up to 49 pixels above or below; the middle of the wheel gives
  // the arrow.
  const int32_t dx = std::abs(x - freno.x);
  if (dx > 40 && dx < 90 && std::abs(y - freno.y) < 50) return vbUpArrow;
  return vbArrow;
}

}  // namespace vardomix
