/*
 * Paints track-bed shapes as sets of pen lines rather than filled polygons, in three ways. The
 * band filler joins the left and right edges with horizontal lines, adding rows where the row
 * table steps by two to four pixels. The rail filler narrows the stored points as it redraws them,
 * so punti_rotaie must be refilled before it can serve again at full width. The quadrilateral
 * filler gathers its zigzags and draws them in one call. The point buffers and riga_corrente are
 * shared scratch state.
 */
#include "scenery/track/riempimenti.h"

#include <algorithm>
#include <cstdint>

#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "view/stato_view.h"

namespace vardomix {

void proc_traversine_polilinee(int32_t punti_per_fascia, std::span<POINTAPI> contorno, int32_t fasce, int32_t primo) {
  const int32_t c = punti_per_fascia;
  if (c < 2 || fasce < 1 || primo < 0) return;
  auto& linee = punti_linee_orizzontali;
  const int64_t righe = std::min<int64_t>(c / 2, 85);
  for (int32_t k = 0; k < fasce; ++k) {
    const int64_t inizio = int64_t(primo) + int64_t(k) * c;
    if (inizio + c > static_cast<int64_t>(contorno.size())) return;
    const POINTAPI* banda = contorno.data() + inizio;
    size_t n = 0;
    // Only x is written: the y of a pair stays as the table holds it, so one pair too few or too
    // many would move the later lines to the wrong rows. A pair that no longer fits is dropped.
    auto aggiungi = [&](int32_t l, int32_t r) {
      if (n + 1 >= linee.size()) return;
      linee[n].x = l;
      linee[n + 1].x = r;
      n += 2;
    };
    for (int64_t i = 0; i < righe; ++i) {
      riga_corrente = static_cast<int32_t>(i);
      // A row projected far off the view can sit at the end of the pixel range: step it in
      // 64 bits and keep it there.
      const int32_t L = static_cast<int32_t>(std::min<int64_t>(int64_t(banda[i].x) + 1, INT32_MAX));
      const int32_t R = static_cast<int32_t>(std::min<int64_t>(int64_t(banda[c - 1 - i].x) + 1, INT32_MAX));
      const int32_t salto = i >= 1 ? distanze_righe[static_cast<size_t>(85 + i)] - distanze_righe[static_cast<size_t>(84 + i)] : 0;
      if (n >= 2 && (salto == 2 || salto == 3 || salto == 4)) {
        const int32_t pl = linee[n - 2].x, pr = linee[n - 1].x;
        if (salto == 2) {
          aggiungi(int32_t(L - (int64_t(L) - pl) / 2), int32_t(R - (int64_t(R) - pr) / 2));
        } else if (salto == 3) {
          // Rows three pixels apart need two lines between them, added from far to near: with pl =
          // 100 and L = 106 the left ends are 102 and 104, then 106 from the row itself.
          aggiungi(CLng(L - 2.0 * (L - double(pl)) / 3), CLng(R - 2.0 * (R - double(pr)) / 3));
          aggiungi(CLng(L - (L - double(pl)) / 3.0), CLng(R - (R - double(pr)) / 3.0));
        } else {
          aggiungi(CLng(L - 3.0 * (L - double(pl)) / 4), CLng(R - 3.0 * (R - double(pr)) / 4));
          aggiungi(CLng(L - (L - double(pl)) / 2.0), CLng(R - (R - double(pr)) / 2.0));
          aggiungi(CLng(L - (L - double(pl)) / 4.0), CLng(R - (R - double(pr)) / 4.0));
        }
      }
      aggiungi(L, R);
    }
    riga_corrente = static_cast<int32_t>(righe);
    risultato_api = PolyPolyline(tela_scena, std::span<const POINTAPI>(linee), std::span<const int32_t>(vertici_polilinee),
                                 static_cast<int>(n / 2));
    risultato_api = Polyline(tela_scena, banda, c);
  }
}

void proc_rotaie_polilinee(int32_t rotaie) {
  rotaie = std::clamp<int32_t>(rotaie, 0, static_cast<int32_t>(punti_rotaie.size() / 170));
  for (int32_t r = 0; r < rotaie; ++r) {
    POINTAPI* rotaia = punti_rotaie.data() + 170 * r;
    risultato_api = Polyline(tela_scena, rotaia, 170);
    // The width is read on the nearest row and each pass moves both sides in by one: a width of 7
    // gives 3 passes, from 100–107 to 103–104. Below 2 just the outline is drawn.
    const int32_t larghezza = rotaia[85].x - rotaia[84].x;
    const int32_t passate = larghezza / 2;
    for (appoggio_intero_1 = 1; appoggio_intero_1 <= passate; ++appoggio_intero_1) {
      for (riga_corrente = 84; riga_corrente >= 0; --riga_corrente) {
        POINTAPI& sinistra = rotaia[riga_corrente];
        POINTAPI& destra = rotaia[169 - riga_corrente];
        if (sinistra.x >= destra.x) break;
        ++sinistra.x;
        --destra.x;
      }
      // Only the outline between the rows narrowed now moved (riga_corrente is the first row
      // left as it was, or -1); every other piece was drawn already, in the same pen.
      const int32_t primo = std::max<int32_t>(riga_corrente, 0);
      // If row 20 stopped the pass, points 20 to 149 are drawn, 130 in all; the unmoved row keeps
      // the outline joined.
      risultato_api = Polyline(tela_scena, rotaia + primo, 170 - 2 * primo);
    }
  }
}

void proc_traversine_segmenti(std::span<const POINTAPI> quadrilateri, int32_t n) {
  n = std::clamp<int32_t>(n, 0, static_cast<int32_t>(std::min(quadrilateri.size() / 4, vertici_polilinee_2.size())));
  auto& punti = punti_poligono_2;
  const size_t limite = punti.size() - 1;  // the buffer's upper bound
  size_t m = 0;
  int32_t costruite = 0;
  for (int32_t j = 0; j < n; ++j) {
    riga_corrente = 0;
    const POINTAPI* q = quadrilateri.data() + 4 * j;
    if (q[3].y < q[0].y) continue;
    const int64_t altezza = int64_t(q[3].y) - q[0].y;
    // The whole polyline must fit; otherwise nothing of this call is drawn.
    if (int64_t(m) + 4 + 2 * (altezza + 1) > int64_t(punti.size())) return;
    for (int k = 0; k < 4; ++k) punti[m++] = q[k];
    int32_t p = 4;
    double a = 0, e = 0;
    if (altezza > 0) {
      a = double(q[3].x - q[0].x) / double(altezza);
      e = double(q[2].x - q[1].x) / double(altezza);
    }
    double u = q[0].x, v = q[1].x;
    for (int64_t t = 0; t <= altezza; ++t) {
      const int32_t y = static_cast<int32_t>(q[0].y + t);
      // Even rows run left to right and odd rows back, so the pen moves to the next row along an
      // edge instead of recrossing the shape.
      if (t % 2 == 0) {
        punti[m++] = {CLng(u), y};
        punti[m++] = {CLng(v), y};
      } else {
        punti[m++] = {CLng(v), y};
        punti[m++] = {CLng(u), y};
      }
      p += 2;
      if (t < altezza) {
        u += a;
        v += e;
        if (t % 2 == 1 && m + 8 > limite) return;
      }
    }
    // Counts are packed by costruite, not j, because a skipped quadrilateral leaves no points in
    // the buffer.
    vertici_polilinee_2[static_cast<size_t>(costruite++)] = p;
  }
  risultato_api = PolyPolyline(tela_scena, std::span<const POINTAPI>(punti), std::span<const int32_t>(vertici_polilinee_2),
                               costruite);
}

}  // namespace vardomix
