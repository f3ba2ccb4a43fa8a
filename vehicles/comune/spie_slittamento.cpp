/*
 * Repaints lamps from their drawn copies, the row form passing its lamps one by one to the list
 * form.
 */
#include "vehicles/comune/spie_slittamento.h"

#include "vehicles/e444r/spie_aiuti_e444r.h"

namespace vardomix {

void ridisegna_spie_come_disegnate(std::initializer_list<spia_ridisegnata> spie) {
  for (const spia_ridisegnata& s : spie) {
    if (*s.copia < 0 || !e444r_sul_banco(s.x, s.y)) continue;
    e444r_copia_sul_banco(*s.copia == 1 ? s.accesa : s.spenta, s.x, s.y);
  }
}

void ridisegna_fila_come_disegnata(std::span<const int32_t> copie, std::span<const int32_t> x,
                                   std::span<const int32_t> y, size_t primo, size_t ultimo, int accesa, int spenta) {
  // ultimo is included, but the shortest span ends the row: with 4 copies and ultimo 6, lamp 3 is
  // the last.
  for (size_t i = primo; i <= ultimo && i < copie.size() && i < x.size() && i < y.size(); ++i)
    ridisegna_spie_come_disegnate({{&copie[i], x[i], y[i], accesa + int(i), spenta + int(i)}});
}

}  // namespace vardomix
