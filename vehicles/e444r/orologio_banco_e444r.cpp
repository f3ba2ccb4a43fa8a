/*
 * Redraws the desk's digital clock and its dial with hands when the time differs from the one last
 * drawn. The background must be restored first: e444r_disegna_orologio stores the drawn time,
 * after which e444r_sfondo_orologio would find nothing changed. Text and polygon points pass
 * through shared buffers.
 */
#include "vehicles/e444r/orologio_banco_e444r.h"

#include <string>

#include "frame/stato_frame.h"
#include "platform/gdi.h"
#include "vehicles/comune/due_cifre.h"
#include "vehicles/e444r/scale_e444r.h"
#include "vehicles/e444r/spie_aiuti_e444r.h"
#include "vehicles/e444r/stato_e444r.h"

namespace vardomix {

namespace {

bool ora_cambiata() { return ore != ore_disegnate || minuti != minuti_disegnati || secondi != secondi_disegnati; }

// Centred both ways, single line, not clipped, in x + da … x + a, y … y + 20.
void scrivi(const std::string& testo, const POINTAPI& o, int32_t da, int32_t a) {
  constexpr uint32_t formato = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP;  // 293
  testo_disegno = testo;
  rettangolo_testo = RECT{o.x + da, o.y, o.x + a, o.y + 20};
  DrawTextA(&e444r_banco(), testo_disegno, -1, &rettangolo_testo, formato);
}

// A hand of 7 points given as (angle, radius) around the dial centre.
void lancetta(const POINTAPI& c, const double (&forma)[7][2], COLORREF colore) {
  // The shape rows hold angle then radius, while e444r_punto_polare takes the radius first, hence
  // the swapped indices.
  for (size_t k = 0; k < 7; ++k) punti_poligono[k] = e444r_punto_polare(c.x, c.y, forma[k][1], forma[k][0]);
  e444r_poligono(e444r_banco(), 7, colore, colore);
}

}  // namespace

void e444r_sfondo_orologio() {
  if (!ora_cambiata()) return;
  if (e444r_sul_banco(posizione_orologio)) e444r_copia_sul_banco(148, posizione_orologio.x, posizione_orologio.y);
  if (e444r_sul_banco(posizione_orologio_lancette))
    e444r_copia_centrata(157, posizione_orologio_lancette.x, posizione_orologio_lancette.y);
}

void e444r_disegna_orologio() {
  if (!ora_cambiata() || !e444r_sul_banco(posizione_orologio)) return;
  Superficie& banco = e444r_banco();
  banco.FontName = "arial";
  banco.FontSize = 12;
  banco.FontBold = true;
  banco.ForeColor = colore_orologio_cifre.rgb;
  const POINTAPI& o = posizione_orologio;
  // The offsets place hours, minutes and seconds from left to right in boxes 20 px wide, with the
  // colons overlapping the gaps.
  scrivi(due_cifre(secondi), o, 70, 90);
  scrivi(due_cifre(minuti), o, 35, 55);
  scrivi(due_cifre(ore), o, 0, 20);
  scrivi(":", o, 52, 72);
  scrivi(":", o, 16, 36);
  minuti_disegnati = minuti;
  secondi_disegnati = secondi;
  ore_disegnate = ore;

  const POINTAPI& c = posizione_orologio_lancette;
  if (!e444r_sul_banco(c)) return;
  // −1.57075 points at twelve o'clock; the hour hand moves with the minutes, the minute hand
  // with the seconds, the second hand jumps once per second.
  const double h = scala_e444r_orologio_ore.angolo(minuti / 60.0 + ore);
  // The tip is at radius 14, the shoulders at 10 just beside it; angles near ±3 form the short
  // tail behind the centre.
  const double ore_forma[7][2] = {{h, 14}, {h - 0.06, 10}, {h - 2.8, 4}, {h - 3, 4}, {h + 3, 4}, {h + 2.8, 4}, {h + 0.06, 10}};
  lancetta(c, ore_forma, colore_orologio_lancetta_ore.rgb);
  // Thirty minutes make half a turn: at 15 minutes and 0 seconds m is 0, pointing to three
  // o'clock.
  const double m = (secondi / 60.0 + minuti) * 3.1415 / 30 - 1.57075;
  const double minuti_forma[7][2] = {{m, 21}, {m - 0.05, 14}, {m - 2.8, 2}, {m - 3, 4}, {m + 3, 4}, {m + 2.8, 2}, {m + 0.05, 14}};
  lancetta(c, minuti_forma, colore_orologio_lancetta_minuti.rgb);
  const double s = secondi * 3.1415 / 30 - 1.57075;
  punti_poligono[0] = e444r_punto_polare(c.x, c.y, 19, s);
  // Half a turn away from the tip, this gives the hand a 3 px tail.
  punti_poligono[1] = e444r_punto_polare(c.x, c.y, 3, s - 3.1415);
  banco.ForeColor = colore_orologio_lancetta_secondi.rgb;
  Polyline(&banco, std::span<const POINTAPI>(punti_poligono), 2);
}

}  // namespace vardomix
