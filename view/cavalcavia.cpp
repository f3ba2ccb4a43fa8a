/*
 * Draws one block of up to 50 m of a long overpass as seen from the train. Objects 88 mark its
 * start or end, from which the whole extent is worked out first; the inside is then painted in one
 * metre bands from far to near, and the block with the entrance gets its portal last. The faces
 * are built in the shared array pt, where points 0 to 3 hold the nearest face so far and 4 to 7
 * the one behind it. The portal relies on the face and the projection scale left by the last band.
 */
#include "view/cavalcavia.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "scenery/track/ponti.h"
#include "scenery/track/stato_track.h"
#include "supervision/ricerca_oggetti.h"
#include "view/colori_distanza.h"
#include "view/colori_scena.h"
#include "view/proiezione.h"
#include "view/stato_view.h"

namespace vardomix {

namespace {

auto& pt = punti_poligono_2;

POINTAPI& punto(int i) {
  return pt[static_cast<size_t>(i)];
}
POINTAPI arrotondato(double x, double y) {
  return {CLng(x), CLng(y)};
}

// The face of the opening at metre m in points 0…3: bottom left, top left, top right,
// bottom right.
void faccia(int32_t m) {
  // The opening runs from 0.2 m left of x to 8 m right of it with one track, 12 m otherwise: at 10
  // pixels per metre, 82 or 122 pixels. Callers may read the scale from the projection globals
  // afterwards.
  proietta_punto(m, 2.0, 4.2, -1);
  const double L = proiezione_larghezza, A = proiezione_altezza_ridotta;
  const double x = proiezione_x - 5.75 * L;
  proiezione_x = x;
  const double y = proiezione_y;
  punto(0) = arrotondato(x - 0.2 * L, y + 5.75 * A);
  punto(1) = {punto(0).x, CLng(y - 3.85 * A)};
  punto(2) = {CLng(numero_binari == 1 ? x + 8 * L : x + 12 * L), punto(1).y};
  punto(3) = {punto(2).x, punto(0).y};
}

void colori(int32_t penna, int32_t pennello) {
  penna_scena(penna);
  riempimento_scena(pennello);
}

void poligono(int primo, int n) {
  risultato_api = Polygon(tela_scena, std::span<const POINTAPI>(pt).subspan(size_t(primo)), n);
}

int32_t colore_a(int32_t colore, double distanza, int32_t autoilluminato, double fattore) {
  return calcola_colore_distanza(colore, distanza, autoilluminato, fattore);
}

// The first object 88 of section k, if any.
const tipo_oggetto* oggetto_88(int32_t k) {
  int32_t slot = 0;
  if (!cerca_oggetto_tratto(k, 88, slot)) return nullptr;
  return &oggetto_tratto(k, slot);
}

// An end that falls in the last five metres of a 50 m block measured from `base` moves back
// to the block's 44th metre.
void riporta_fine(int32_t& fine, int32_t base) {
  for (;;) {
    // With base 55 an end at 202 lies 147 m in, 47 m into its block, so it steps back to 199,
    // which is 144 m in.
    const int32_t v = fine - base;
    if (v >= 44 && Mod(v, 50) >= 45)
      --fine;
    else
      break;
  }
}

void portale(int32_t m, int32_t p3) {
  const double P = posizione_treno;
  // Copied at once, because the projections further down overwrite both globals. Points 0 to 3
  // must still be those of the last face.
  const double L = proiezione_larghezza, A = proiezione_altezza_ridotta;  // of face(f1)
  // The frame round the opening, open at the bottom.
  punto(7) = arrotondato(punto(0).x - 1.1 * L, punto(0).y);
  punto(6) = arrotondato(punto(1).x - 1.1 * L, punto(1).y - 1.1 * A);
  punto(5) = arrotondato(punto(2).x + 1.1 * L, punto(2).y - 1.1 * A);
  punto(4) = arrotondato(punto(3).x + 1.1 * L, punto(3).y);
  colori(colore_a(colore_cavalcavia_cemento_bordo, m - P, 0, 1),
         colore_a(colore_cavalcavia_cemento, m - P, 0, 1));
  poligono(0, 8);

  colori(colore_a(colore_cavalcavia_terra_bordo, m - P, 0, 3),
         colore_a(colore_cavalcavia_terra, m - P, 0, 3));
  limiti_linea_aerea_cavalcavia = {punto(1).x, punto(2).x};
  const bool un_binario = numero_binari == 1;
  const double e = un_binario ? -5 : 0, g = un_binario ? -4 : 0;

  // Right embankment: the end face falling from the portal top to the ground over 20 m, then
  // the slope or flat top out to the right edge of the view.
  if (m - P > e + 11) {
    punto(20) = punto(4);
    punto(21) = punto(5);
    // t is cut so that the near edge is projected about 7 m ahead of the train, 13 m with more
    // tracks, and not beside or behind it. With one track and the portal 15 m away t is 8, and
    // that edge stays 0.5 * 12 = 6 m above the ground.
    const double t = un_binario ? std::min(20.0, (m - P) - 7) : std::min(20.0, (m - P) - 13);
    proietta_punto(CLng(m - t), g + 2.0, 4.2, -1);
    const double Lt = proiezione_larghezza, At = proiezione_altezza_ridotta;
    const double x = proiezione_x - 5.75 * Lt, y = proiezione_y;
    punto(22) = arrotondato(x + 13.1 * Lt + 0.2 * t * Lt, y + 5.75 * At - 0.5 * (20 - t) * At);
    punto(23) = {punto(22).x, CLng(y + 5.75 * At)};
    poligono(20, 4);
    punto(24) = punto(22);
    punto(25) = punto(21);
    if (p3 == 0) {
      // The top line drops 8 m over 200 m sideways. Where it would pass the right edge at 605 it
      // is cut there in the same ratio: from x = 405 it ends 200 pixels further and 8 pixels
      // lower.
      if (punto(25).x + 200 * Lt <= 605)
        punto(26) = arrotondato(punto(25).x + 200 * Lt, punto(25).y + 8 * At);
      else
        punto(26) = arrotondato(605, punto(25).y - (8.0 * punto(25).x - 4840) / 200);
      punto(27) = {605, punto(26).y};
      punto(28) = {605, punto(22).y};
      poligono(24, 5);
    } else {
      punto(26) = arrotondato(605, punto(25).y - (punto(25).x - 605) * 0.008);
      punto(27) = {605, punto(24).y};
      poligono(24, 4);
    }
  }
  // Left embankment, the same towards the left edge.
  if (m - P > 6) {
    punto(20) = punto(7);
    punto(21) = punto(6);
    // The left side needs one distance for any number of tracks, since the extra width of the
    // opening lies on the right.
    const double t = std::min(20.0, (m - P) - 7);
    proietta_punto(CLng(m - t), 2.0, 4.2, -1);
    const double Lt = proiezione_larghezza, At = proiezione_altezza_ridotta;
    const double x = proiezione_x - 5.75 * Lt, y = proiezione_y;
    punto(22) = arrotondato(x - 1.7 * Lt - 0.2 * t * Lt, y + 5.75 * At - 0.5 * (20 - t) * At);
    punto(23) = {punto(22).x, CLng(y + 5.75 * At)};
    poligono(20, 4);
    punto(24) = punto(22);
    punto(25) = punto(21);
    if (p3 == 0) {
      if (punto(25).x - 200 * Lt >= 0)
        punto(26) = arrotondato(punto(25).x - 200 * Lt, punto(25).y + 8 * At);
      else
        punto(26) = arrotondato(0, punto(25).y + 8.0 * punto(25).x / 200);
      punto(27) = {0, punto(26).y};
      punto(28) = {0, punto(22).y};
      poligono(24, 5);
    } else {
      punto(26) = arrotondato(0, punto(25).y + punto(25).x * 0.008);
      punto(27) = {0, punto(24).y};
      poligono(24, 4);
    }
  }
  // Railing on top: 26 posts across the portal.
  proietta_punto(m, 2.0, 4.2, -1);
  const double Lm = proiezione_larghezza;
  const double a = punto(6).x - 1.5 * Lm, e2 = punto(5).x + 1.5 * Lm;
  // 26 posts leave 25 gaps; the extra 0.01 keeps the last post just inside the right end.
  const double passo = (e2 - a) / 25.01;
  for (int k = 0; k < 26; ++k) {
    const double v = a + k * passo;
    punto(20 + 2 * k) = arrotondato(v, punto(6).y);
    punto(21 + 2 * k) = arrotondato(v, punto(6).y - 1.2 * Lm);
  }
  penna_scena(colore_a(colore_ponte_ringhiera, m - P, 0, 1));
  risultato_api = PolyPolyline(tela_scena, std::span<const POINTAPI>(pt).subspan(20),
                               std::span<const int32_t>(vertici_polilinee), 26);

  if (p3 != 2 || Lm <= 1.1 || Lm >= 19) return;
  // A row of poles on top, shrinking a little with each one as they recede.
  auto palo = [&](double w, double z) {
    // A smaller z stands for a pole further off: at 0.9 it is 7.2 m high, its foot sits 0.3 m
    // lower and its colour is taken 60 m further away.
    const double basso = punto(6).y + 3 * (1 - z) * Lm;
    const double larghezza = 0.27 * Lm * z, altezza = 8 * Lm * z;
    punto(20) = arrotondato(w, basso);
    punto(21) = arrotondato(w, basso - altezza);
    punto(22) = arrotondato(w + larghezza, basso - altezza);
    punto(23) = arrotondato(w + larghezza, basso);
    const int32_t c = colore_a(colore_palone1_struttura, (m - P) + 600 * (1 - z), 0, 1);
    colori(c, c);
    poligono(20, 4);
  };
  double w = punto(6).x - 2.5 * Lm, z = 1;
  while (w < 605) {
    if (Lm < 5.5) z -= 0.03;
    // The floor of 0.8 also keeps the step between poles well above zero, so both loops reach
    // their edge of the view.
    z = std::max(z, 0.8);
    palo(w, z);
    w += 20 * Lm * z;
  }
  w = punto(6).x - 2.5 * Lm;
  z = 1;
  while (w > -5) {
    z = std::max(z - 0.03, 0.8);
    palo(w, z);
    w -= 20 * Lm * z;
  }
}

}  // namespace

void disegna_cavalcavia(int32_t s, int32_t slot) {
  const double P = posizione_treno;
  const tipo_oggetto o = oggetto_tratto(s, slot);
  const int32_t p3 = o.parametri[3], p4 = o.parametri[4], p5 = o.valore;
  const int32_t b = 50 * s;

  if (distanza_disegno > 200 && fuori_vista_ampio == 1) return;
  // Fallback extent around the train, used when neither marker is found within 60 sections.
  cavalcavia_fine = CLng(P + 900);
  cavalcavia_inizio = CLng(P - 500);
  if (s < 4) return;

  // The extent: the start marker behind, else the end marker ahead.
  bool trovato = false;
  for (int32_t k = s; k >= std::max(2, s - 60); --k) {
    const tipo_oggetto* q = oggetto_88(k);
    if (q != nullptr && q->valore == 1) {
      cavalcavia_inizio = 50 * k - 45;
      cavalcavia_fine = cavalcavia_inizio + q->parametri[1];
      trovato = true;
      break;
    }
  }
  if (!trovato) {
    for (int32_t k = s; k <= s + 60; ++k) {
      const tipo_oggetto* q = oggetto_88(k);
      if (q != nullptr && q->parametri[4] == 1) {
        // An end marker holds the whole length, and its remainder by 50 places the end in the
        // block: k = 12 with 130 gives an end at 555 + 30 = 585 and a start at 455, the same as a
        // start marker with 130 at k = 10.
        cavalcavia_fine = 50 * k - 45 + Mod(q->parametri[1], 50);
        cavalcavia_inizio = cavalcavia_fine - q->parametri[1];
        break;
      }
    }
  }

  // The long overpass over the train.
  const int32_t k = CLng(P / 50);
  if (const tipo_oggetto* q = oggetto_88(k)) {
    const int32_t base = 50 * k - 45;
    // A section with neither marker keeps the end found earlier, so the value lasts under the
    // middle blocks until the train is more than 2 m past it.
    if (q->valore == 1)
      fine_cavalcavia_sopra_treno = base + q->parametri[1];
    else if (q->parametri[4] == 1)
      fine_cavalcavia_sopra_treno = base + Mod(q->parametri[1], 50);
    riporta_fine(fine_cavalcavia_sopra_treno, base);
  }
  if (fine_cavalcavia_sopra_treno + 2 < P) fine_cavalcavia_sopra_treno = 0;
  riporta_fine(cavalcavia_fine, cavalcavia_inizio);
  disegna_cavalcavia_memorizza_dati(cavalcavia_inizio, cavalcavia_fine);
  cavalcavia_in_disegno = p5 == 1 ? 0 : 1;

  int32_t f0 = b, f1 = b - 50;
  // A block covers 50 * s - 50 to 50 * s unless the overpass ends or starts in it; one without its
  // far end at least 5 m ahead is not drawn.
  if (p4 == 1) f0 = cavalcavia_fine;
  if (p5 == 1) f1 = cavalcavia_inizio;
  if (f0 < P + 5) return;
  faccia(f0);

  // Rain only through the opening while the train is under the overpass.
  const bool sotto = cavalcavia_inizio - 1 < P;
  if ((p4 == 1 && sotto) || (f0 - P > 600 && sotto)) {
    finestra_pioggia = {punto(0).x, punto(1).y + 4, punto(2).x, punto(0).y - 12};
    pioggia_uscita_cavalcavia = CLng(2 * std::max(0.0, cavalcavia_fine - P));
  }
  if (distanza_nebbia > 0 && f0 - P > 600) {
    colori(colore_nebbia, colore_nebbia);
    risultato_api = Rectangle(tela_scena, punto(1).x, punto(1).y, punto(3).x, punto(3).y);
    return;
  }
  if (f0 - P > 700 && cavalcavia_fine - cavalcavia_inizio >= 701) {
    colori(0, 0);
    risultato_api = Rectangle(tela_scena, punto(1).x - 2, punto(1).y, punto(3).x + 2, punto(3).y);
    return;
  }

  // The inside, one band a metre from the far face to the near one.
  for (int32_t m = f0 - 1; m >= f1; --m) {
    if (m < P + 5) return;
    // The previous face is stored in reverse order, so points 0 to 7 run round the near face and
    // back along the far one, a ring open at the bottom.
    punto(7) = punto(0);
    punto(6) = punto(1);
    punto(5) = punto(2);
    punto(4) = punto(3);
    faccia(m);
    if (!cavalcavia_test_sezione()) {
      const double profondita =
          std::min(std::abs(double(m) - cavalcavia_fine), std::abs(double(m) - cavalcavia_inizio));
      const int32_t mescolato = mescola_colori(colore_cavalcavia_cemento, 0, profondita / 55);
      colore_banda_cavalcavia = colore_a(mescolato, m - P, 1, 110);
      int32_t riga = punto(7).y;
      // cavalcavia_sfuma darkens the pixels already on the canvas, so the row shared with the
      // previous band is skipped; otherwise it would be darkened twice.
      if (riga == ultima_riga_cavalcavia) ++riga;
      for (; riga <= punto(0).y; ++riga) {
        // Set anew for each row, because the call clamps it through the reference.
        int32_t x_fine = punto(3).x + 1;
        cavalcavia_sfuma(riga + 1, pt, x_fine, profondita / 55, m);
      }
      ultima_riga_cavalcavia = punto(0).y;
    }
    colori(colore_banda_cavalcavia, colore_banda_cavalcavia);
    poligono(0, 8);
    // Kept apart because the portal and other drawing reuse pt.
    std::copy_n(pt.begin(), 8, ultimo_settore_cavalcavia.begin());
  }

  if (p5 != 1) return;
  portale(f1 - 2, p3);
}

// Darkens one row of the scene in place, from the first point's x to x_fine, then blends it toward
// the fog. Both limits are clamped to the 600 pixel width in the caller's own variables, so the
// band polygon drawn next uses the clamped corner.
void cavalcavia_sfuma(int32_t r, std::array<POINTAPI, 5000>& punti, int32_t& x_fine, double scurimento,
                      int32_t m) {
  if (r < 0 || r > 377) return;
  punti[0].x = std::clamp(punti[0].x, 0, 599);
  x_fine = std::clamp(x_fine, 0, 599);
  if (tela_scena == nullptr) return;
  const double k = std::clamp(1 - scurimento, 0.0, 1.0);
  double nebbia[3] = {0, 0, 0};  // blue, green, red
  double f = 0;
  if (distanza_nebbia > 0) {
    nebbia[0] = blu_di(colore_nebbia);
    nebbia[1] = verde_di(colore_nebbia);
    nebbia[2] = rosso_di(colore_nebbia);
    f = std::clamp(misura_tratti_galleria(m) / distanza_nebbia, 0.0, 1.0);
  }
  const int32_t H = altezza_scena + scostamento_vista;
  intestazione_bitmap = BITMAPINFOHEADER{};
  intestazione_bitmap.biWidth = 600;
  intestazione_bitmap.biHeight = H;
  intestazione_bitmap.biSizeImage = std::abs(H) * 2400;
  if (riga_pixel.size() < 2400) riga_pixel.resize(110 * 2400);
  // A positive height means rows count from the bottom. The caller passes row + 1, so the top row
  // 0 becomes line H - 1.
  const uint32_t linea = static_cast<uint32_t>(H - r);
  if (GetDIBits(tela_scena, tela_scena, linea, 1, std::span<uint8_t>(riga_pixel), &intestazione_bitmap,
                DIB_RGB_COLORS) != 1)
    return;
  // Remembers the last input and result for each channel, so runs of equal pixels skip the
  // arithmetic. -1 matches no byte and forces the first calculation.
  int originale[3] = {-1, -1, -1}, sfumato[3] = {0, 0, 0};
  for (int32_t x = punti[0].x; x <= x_fine - 2; ++x) {
    uint8_t* p = &riga_pixel[size_t(x) * 4];
    for (int c = 0; c < 3; ++c) {
      if (p[c] == originale[c]) {
        p[c] = static_cast<uint8_t>(sfumato[c]);
        continue;
      }
      originale[c] = p[c];
      // Darkening comes before the fog: a byte of 200 with k = 0.8 becomes 160, and a quarter of
      // the way toward a fog value of 240 makes it 180.
      double v = CByte(p[c] * k);
      v = CByte(v - f * (v - nebbia[c]));
      sfumato[c] = static_cast<int>(v);
      p[c] = static_cast<uint8_t>(v);
    }
  }
  risultato_api = SetDIBits(tela_scena, tela_scena, linea, 1, std::span<const uint8_t>(riga_pixel),
                            &intestazione_bitmap, DIB_RGB_COLORS);
}

}  // namespace vardomix
