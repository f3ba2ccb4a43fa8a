/*
 * Draws the poles, portals, contact wires, signals and name boards of three related station
 * layouts through one pair of routines that branch on a layout enum. sezione handles a 50 m
 * section at a distance, and fili_vicini builds the span whose near ends hang above the train.
 * They share punti_polilinea, where each section leaves its wire anchors as the far ends for the
 * next, nearer one, so sections must be drawn from far to near. Poles, heads and wires also pass
 * positions through shared projection and pole globals, which is why several steps copy or restore
 * them. The entry points at the end hand a pair of these routines to passo_stazione.
 */
#include "scenery/stations/paloni_stazioni_7_460.h"

#include <algorithm>
#include <span>

#include "frame/stato_frame.h"
#include "platform/gdi.h"
#include "platform/numeri.h"
#include "scenario/stato_scenario.h"
#include "scenery/signals/marmotte.h"
#include "scenery/stations/disegno_stazioni.h"
#include "scenery/stations/passo_stazioni.h"
#include "scenery/stations/stato_stations.h"
#include "scenery/stations/teste_stazione.h"
#include "scenery/track/cartelli_stazione.h"
#include "scenery/track/linea_aerea.h"
#include "scenery/track/palone1.h"
#include "scenery/track/palone2.h"
#include "scenery/track/paloni.h"
#include "scenery/track/stato_track.h"
#include "supervision/ricerca_oggetti.h"
#include "supervision/stato_supervision.h"
#include "view/colori_distanza.h"
#include "view/colori_scena.h"
#include "view/proiezione.h"
#include "view/stato_view.h"
#include "view/visibilita.h"

namespace vardomix {

namespace {

// s760 is a hybrid: it shares the extra station wires, masts and terminus head with s7, but the
// widened end sections and crossovers with s460. Conditions therefore test "not s460" for the
// first group and "not s7" for the second.
enum class schema { s7, s760, s460 };

// An index of zero or less, or beyond the scenario's stations, falls back to entry 0, so the
// lookup stays in range while no station is current. Entry 0 must therefore exist and be readable.
const tipo_stazione& stazione_disegnata() {
  const int32_t i = stazione_corrente > 0 && stazione_corrente < numero_stazioni_scenario ? stazione_corrente : 0;
  return scenario.stazioni[static_cast<size_t>(i)];
}

// Sections are 50 m long, so metre 1200 looks up section 24.
bool coperta(double metro) { return tratto_linea(CLng(metro / 50)).galleria != 0; }

// fili_vicini refreshes it only when posizione_treno_intera exceeds 45. Until then the starting 0,
// or the value of an earlier frame, stays in use, whichever layout is drawn.
int32_t curva_vicina = 0;  // curve class at the section behind the train, kept near the line's start

// A private copy of one projected point: X and Y are its screen position, and W and A are the
// horizontal and vertical scales that multiply the offsets of everything hung on it.
struct riferimento {
  double X = 0, Y = 0, W = 0, A = 0;
};

// proietta_punto leaves its result in shared globals that the next projection overwrites. Copying
// them at once lets the right-hand and left-hand references live side by side for the whole
// section.
riferimento proiettato(int32_t m, double laterale, double h, int32_t w) {
  proietta_punto(m, laterale, h, w);
  return {proiezione_x, proiezione_y, proiezione_larghezza, proiezione_altezza};
}

// Sets the base from x and half of W, then lets tre_sezioni_palo fill in the middle and top. It
// must run before sezioni_fusto and the two tavola functions, which take their x and width from
// these globals.
void fusto(double x, double W) {
  palo_base_x = CLng(x);
  palo_base_larghezza = CLng(0.5 * W);
  tre_sezioni_palo(palo_base_x, palo_mezzo_x, palo_cima_x, palo_base_larghezza, palo_mezzo_larghezza,
                   palo_cima_larghezza);
}
// The three bars overlap by 0.1 A so that rounding leaves no gap: the top one ends at Y + 1.1 A
// while the middle starts at Y + A, and the middle ends at Y + 3.1 A while the base starts at Y +
// 3 A. Together they span 8 A.
void sezioni_fusto(double Y, double A) {
  palone1_barra_verticale(palo_cima_x, Y, palo_cima_larghezza, 1.1 * A);
  palone1_barra_verticale(palo_mezzo_x, Y + A, palo_mezzo_larghezza, 2.1 * A);
  palone1_barra_verticale(palo_base_x, Y + 3 * A, palo_base_larghezza, 5 * A);
}
// Only records the rectangle on the pole's base section; nothing is drawn here. The right-hand and
// left-hand poles have separate globals, so the second pole does not erase the first one's
// rectangle.
void tavola_destra(double Y, double A) {
  palo_tavola_x = palo_base_x;
  palo_tavola_y = CLng(Y + 3 * A);
  palo_tavola_larghezza = palo_base_larghezza;
  palo_tavola_altezza = 2.7 * A;
}
void tavola_sinistra(double Y, double A) {
  tavola_x = palo_base_x;
  tavola_y = CLng(Y + 3 * A);
  tavola_larghezza = palo_base_larghezza;
  tavola_altezza = 2.7 * A;
}
void sostegno(double x, double y, double W, double h) {
  palone1_sostegno_segnali(CLng(x), y, CLng(0.2 * W), h);
}
void coppie(std::initializer_list<int32_t> coppie_punti) {
  // Pairs of punti_polilinea (far end at the even point) copied into punti_poligono and drawn at once.
  size_t n = 0;
  // Pair c occupies slots 2c and 2c + 1, so coppie({0, 2}) copies slots 0, 1, 4 and 5 into slots 0
  // to 3. The copy leaves punti_polilinea untouched for the next section.
  for (int32_t c : coppie_punti) {
    punti_poligono[2 * n] = punti_polilinea[static_cast<size_t>(2 * c)];
    punti_poligono[2 * n + 1] = punti_polilinea[static_cast<size_t>(2 * c + 1)];
    ++n;
  }
  // Type 0 means that the line has no poles here, hence no wires. An empty list returns too, since
  // there would be nothing to stroke.
  if (n == 0 || tipo_palone <= 0) return;
  penna_scena(calcola_colore_distanza_nebbia(colore_linea_aerea));
  if (n == 1)
    risultato_api = Polyline(tela_scena, std::span<const POINTAPI>(punti_poligono), 2);
  else
    risultato_api = PolyPolyline(tela_scena, std::span<const POINTAPI>(punti_poligono),
                                 std::span<const int32_t>(vertici_polilinee), static_cast<int>(n));
}

// Supports of departure signals a and a + 1 at xa and xb from the reference; e the pair's head
// correction of the first signal (non-zero: the two share the taller support).
void sostegni_coppia(int32_t a, double xa, double xb, const riferimento& R) {
  const auto& s = termini_segnali_partenza;
  // A height of -9 or less marks a signal that does not exist; its support is skipped here and its
  // head by the same test in sezione.
  const double sa = s[static_cast<size_t>(a)], sb = s[static_cast<size_t>(a + 1)];
  const double e = correzioni_teste_partenza[static_cast<size_t>(a + 1)];
  // With heights 1 and 2 and a non-zero correction, both supports start 2.3 W above the reference
  // and are 5.2 W long. With no correction both start 0.3 W above it and are 4.3 W and 5.3 W long,
  // each following its own signal.
  if (e != 0) {
    const double S = std::max(sa, sb);
    if (sa > -9) sostegno(xa, R.Y - (S + 0.3) * R.W, R.W, (S + 3.2) * R.W);
    if (sb > -9) sostegno(xb, R.Y - (S + 0.3) * R.W, R.W, (S + 3.2) * R.W);
  } else {
    if (sa > -9) sostegno(xa, R.Y - 0.3 * R.W, R.W, (sa + 3.3) * R.W);
    if (sb > -9) sostegno(xb, R.Y - 0.3 * R.W, R.W, (sb + 3.3) * R.W);
  }
}

// Draws one section in a fixed order: right-hand group, left-hand group, wires, signals, boards.
// The anchors computed beside each pole are consumed by the wire step and then moved to the even
// slots for the next section, so a skipped pole must still set its anchors.
void sezione(schema k) {
  const tipo_stazione& st = stazione_disegnata();
  const int32_t m = metro_disegno;
  // Signed metres: di is positive past the station's start and df is positive before its end. In a
  // 500 m station, the section 200 m in has di = 200 and df = 300; 50 m beyond the end df is -50.
  const int32_t di = distanza_disegno_inizio_stazione, df = distanza_disegno_fine_stazione;
  const double P = posizione_treno;
  const double sh = scostamento_curva_paloni;
  const double tb = scostamento_binario_treno, t1 = scostamento_binario_stazione_1;
  const double iv = scostamento_intervia_stazione;
  const auto& K = valori_k_stazione;
  const auto& e = correzioni_teste_partenza;
  const bool sette = k != schema::s460;
  const bool vicino = distanza_disegno < 171;
  const double d = distanza_disegno;
  const bool deviato = st.binario_laterale != 0;
  const bool estremo = di == 0 || df == 0;
  const bool testa = stazione_di_testa == 1;
  const bool coperta_qui = coperta(m);
  // Tunnel sections and the last 150 m of a terminus get no cantilevers. Near the train only the
  // shaft position and its plate are still computed, and in the distance the poles are left out.
  const bool ridotto = coperta_qui || (testa && df < 151);
  const bool senza_lontano = coperta_qui || (testa && df <= 150);
  auto& pl = punti_polilinea;
  rialzo_palo_sinistro = K[3];

  // End shifts of the structures at the two end sections.
  const double U1 = k != schema::s7 && estremo ? 2.76 : 0;
  // Both shifts are zero except in the end sections of layouts 760 and 460, so their terms below
  // vanish elsewhere. There U1 moves the masts outward and U2 lengthens the bars to carry one more
  // wire on each side.
  const double U2 = k != schema::s7 && estremo ? 2.06 : 0;
  // Cantilever signs and offsets.
  const double segno = scostamento_curva_paloni_pieno;
  const segni_mensole cs = segni_mensole_stazione(di, df, segno);
  // The c values serve only as signs that choose which way each arm leans, while the o values
  // carry the actual stagger. A stagger of exactly 0 gives -1 on the right-hand arms and 1 on the
  // left-hand ones, so straight track keeps a mirrored pair.
  const double c1 = cs.c1, c2 = cs.c2, c3 = cs.c3, c4 = cs.c4;
  const double o1 = segno, o2 = segno, o3 = segno, o4 = segno;
  // Near shift of the end pole while the train on the outer track runs into the end section.
  if (vicino) {
    // With the train 20 m short of the end section the shift is (20 - 50) / 3 = -10 pixels, which
    // moves the right-hand reference 10 pixels right and 10 up. It starts from 0 at 50 m, so the
    // pole does not jump.
    if (df != 0 || m - P >= 50) spostamento_vicino_fine_stazione = 0;
    else if (deviato) spostamento_vicino_fine_stazione = CLng((m - P - 50) / 3);
  }
  const int32_t ks = vicino ? spostamento_vicino_fine_stazione : 0;

  // 1. Right-hand reference R.
  riferimento R = proiettato(m, tb / 1000 + 2.35 - U1 / 2, 8, 1);
  palo_larghezza = R.W;
  if (vicino) R.X -= ks, R.Y += ks;
  // Combined with the -U1 / 2 in the projection, the 1.5 U1 here gives a net outward shift of U1:
  // -1.38 + 4.14 = 2.76.
  R.X += (-tb / 1000 - iv / 1000 + 1.5 * U1) * R.W;
  // Signal heads 3, 4 and 5 are placed from palo_x, palo_y and palo_larghezza near the end of this
  // function, so these must hold the reference after all its shifts.
  palo_x = R.X;
  palo_y = R.Y;
  // At short range the right-hand supports and pole wait for the right wire zone or transition
  // phase. When this is false they are skipped, but the anchors below are still computed, because
  // the wires need them.
  const bool gruppo_destro = !vicino || zona_fili_stazione == 1 || fase_transizione_binari == 2;
  {
    const double X = R.X, Y = R.Y, W = R.W, A = R.A;
    // 2. Supports of departure signals 3, 4 (and 5).
    if (vicino && df == 50 && gruppo_destro) {
      sostegni_coppia(3, X - (e[3] + 4.9) * W, X - e[4] * W, R);
      const double s5 = termini_segnali_partenza[5];
      if (sette && s5 > -9) sostegno(X + 5.5 * W, Y - 0.3 * W, W, (s5 + 3.3) * W);
    }
    // 3. Wire anchors.
    pl[3] = {CLng(X + (sh + 1.58 - K[2]) * W), CLng(Y + (sette ? 2.2 : 2.2 + ks / 400.0) * A)};
    pl[7] = {CLng(X + (sh + 5.78 - K[2]) * W), CLng(Y + 2.2 * A)};
    if (k != schema::s7) {
      // Slots 16 to 19 feed the crossovers, pairs 8 and 9. The section 50 m outside the station
      // stores its ordinary anchors in 16 and 18, the end section its extra ones in 17 and 19, and
      // whichever of the two is drawn second strokes the pair.
      if (df == -50 || di == -50) pl[18] = pl[3];
      if (estremo) pl[19] = {CLng(X - 0.81 * W), CLng(Y + 2.17 * A)};
    }
    if (sette) {
      const double v = vicino && testa && df == 150 ? 2.2 : 2.4;
      // The station wires fan out from the ends: 50 m inside, wires 5 and 6 meet in one point, and
      // farther in they separate to 13.9 W and 18.6 W. The third joins wire 6 at 100 m and has its
      // own anchor at 31 W only when both ends are more than 100 m away.
      if (di < 51 || df < 51) {
        if (di == 50 || df == 50) {
          filo5_x = filo6_x = CLng(X + (sh + 4) * W);
          filo5_y = filo6_y = CLng(Y + 2.2 * A);
          // A station short enough to reach 100 m from the start 50 m before its end: the far
          // station wire ends where the two station wires meet.
          if (di == 100) pl[13] = {filo5_x, filo5_y};
        } else if (estremo) {
          filo5_x = pl[3].x, filo5_y = pl[3].y;
        }
      } else {
        filo5_x = CLng(X + (sh + 13.9) * W), filo5_y = CLng(Y + v * A);
        filo6_x = CLng(X + (sh + 18.6) * W), filo6_y = CLng(Y + v * A);
        if (di > 100 && df > 100) pl[13] = {CLng(X + (sh + 31) * W), CLng(Y + v * A)};
        if (di == 100 || df == 100) pl[13] = {filo6_x, filo6_y};
      }
      // fili567 runs once per section: here for most of them, but after both poles when df is 50
      // or 0. The anchors of wires 5 and 6 and slot 13 must be set before it.
      if (df != 50 && df != 0) fili567();
    }
    // 4. Right-hand pole, near form.
    if (vicino && gruppo_destro) {
      if (ridotto) {
        fusto(X + 5.5 * W, W);
        tavola_destra(Y, A);
        binari_paloni(m);
      } else {
        const bool cinquanta = di == 50 || df == 50;
        // The distance limits drop parts one by one as the pole comes close to the eye. At 9 m the
        // insulators, arms and bar are still drawn but the shaft, which needs more than 10 m, is
        // already gone.
        if (d > 8) {
          palone1_isolatore_alto(CLng(X + (sh + 1.45) * W), CLng(Y + 1.4 * A), W);
          // A non-zero offset of the train's track adds a second insulator, 4.1 W to the left of
          // the first, and a matching arm below.
          if (tb != 0) palone1_isolatore_alto(CLng(X + (sh - 2.65) * W), CLng(Y + 1.4 * A), W);
          if (sette && tb != 0 && cinquanta) palone1_isolatore_alto(CLng(X + 3.5 * W), CLng(Y + 1.4 * A), W);
          palone1_linea_inclinata(X + (K[4] + 3.1) * W, Y + 1.4 * A, 3.2 * W, -0.85 * A);
          if (U1 != 0) palone1_isolatore_alto(CLng(X - 1.04 * W), CLng(Y + 1.4 * A), W);
        }
        if (d > 7) {
          palone1_poligolazione(X + ((c4 >= 0 ? 1.32 : 1.71) + o4) * W, Y + 1.5 * A, W, c4 >= 0 ? -1 : 1);
          if (tb != 0) palone1_poligolazione(X + (o3 - (c3 >= 0 ? 2.7 : 2.38)) * W, Y + 1.5 * A, W, c3 >= 0 ? -1 : 1);
          if (sette && tb != 0 && cinquanta) palone1_poligolazione(X + 3.55 * W, Y + 1.5 * A, W, -1);
          if (U1 != 0) palone1_poligolazione(X - 0.8 * W, Y + 1.5 * A, W, 1);
        }
        if (d > 8) {
          // The three variants differ only in where the bar starts. Each ends at X + (K[4] + 6.2)
          // W, just past the pole's axis at K[4] + 6, so a change to a start needs the same change
          // in the length.
          if (df == 50)
            palone1_barra_orizzontale(X - (K[2] + 1.4) * W, Y + 1.4 * A, (K[4] + K[2] + 7.6) * W, 0.17 * A);
          else if (sette)
            palone1_barra_orizzontale(X - K[2] * W, Y + 1.4 * A, (K[2] + 6.2 + K[4]) * W, 0.17 * A);
          else
            palone1_barra_orizzontale(X - (K[2] + U2) * W, Y + 1.4 * A, (U2 + K[2] + 6.2 + K[4]) * W, 0.17 * A);
        }
        fusto(X + (K[4] + 6) * W, W);
        if (d > 10) sezioni_fusto(Y, A);
        tavola_destra(Y, A);
        if (sette && df > 50 && di > 50) {
          // The cantilever over the station tracks.
          if (d > 31) {
            palone1_isolatore_alto(CLng(X + (sh + 17.9 - K[5]) * W), CLng(Y + 1.4 * A), W);
            palone1_isolatore_alto(CLng(X + (sh + 14.3 - K[5]) * W), CLng(Y + 1.4 * A), W);
            palone1_linea_inclinata(X + 8.7 * W, Y + 0.6 * A, 3.3 * W, 0.85 * A);
            palone1_barra_orizzontale(X + 8.6 * W, Y + 1.4 * A, (10.9 - K[5]) * W, 0.17 * A);
          }
          if (d > 39) {
            palone1_poligolazione(X + (sh + 17.98 - K[5]) * W, Y + 1.4 * A, W, -1);
            palone1_poligolazione(X + (sh + 14.48 - K[5]) * W, Y + 1.4 * A, W, -1);
          }
        }
        if (sette && df > 100 && di > 100) {
          // The mast beyond the far station track.
          if (d < 70) palone1_isolatore_alto(CLng(X + 26.1 * W), CLng(Y + 1.28 * A), W);
          palone1_linea_inclinata(X + 28.1 * W, Y + 1.5 * A, 3.2 * W, -0.85 * A);
          if (d > 56) {
            if (d < 70) palone1_poligolazione(X + (sh + 25.3) * W, Y + 1.87 * A, W, 1);
            palone1_barra_orizzontale(X + 25 * W, Y + 1.4 * A, 6.2 * W, 0.17 * A);
          }
          // fusto overwrites the six shared shaft values. They are saved and put back so that
          // whatever reads them before the left-hand pole is built still finds the right-hand pole
          // and not this mast.
          const int32_t bx = palo_base_x, bw = palo_base_larghezza, mx = palo_mezzo_x, mw = palo_mezzo_larghezza,
                        cx = palo_cima_x, cw = palo_cima_larghezza;
          fusto(X + 31 * W, W);
          if (d > 66) sezioni_fusto(Y, A);
          palo_base_x = bx, palo_base_larghezza = bw, palo_mezzo_x = mx, palo_mezzo_larghezza = mw;
          palo_cima_x = cx, palo_cima_larghezza = cw;
        }
      }
    } else if (!vicino && !senza_lontano) {
      // 9. Far form of the right-hand group.
      palone1_palone_lontanoa(X - K[1] * W, Y + 1.4 * A, (K[1] + 6) * W, 1, X + (K[4] + 6) * W, Y, 1, 8 * A);
      if (df > 50 && di > 50) palone1_palone_lontano(X + 8.4 * W, Y + 1.4 * A, (10.5 - K[5]) * W, 1, 0, 0, 0, 0);
      if (sette && df > 100 && di > 100)
        palone1_palone_lontano(X + 25 * W, Y + 1.4 * A, 6.2 * W, 1, X + 31 * W, Y, 1, 8 * A);
    }
  }

  // 5. Left-hand reference L.
  riferimento L = proiettato(m, tb / 1000 + 1.5 - U1, vicino ? 8 + K[3] : 8, -1);
  L.X += (-6 - tb / 1000 + t1 / 1000) * L.W;
  // The type-2 portal stands on this mast: it reads the reference from the shared projection.
  proiezione_x = L.X;
  {
    const double X = L.X, Y = L.Y, W = L.W, A = L.A;
    // 6. Supports of departure signals 1 and 2.
    if (vicino && df == 50) sostegni_coppia(1, X - (e[1] + 2.6) * W, X + (e[2] + 2.4) * W, L);
    // 7. Wire ends.
    pl[1] = {CLng(X + (sh + 4.52) * W), CLng(Y + 2.17 * A)};
    pl[5] = {CLng(X + (sh + 0.22) * W), CLng(Y + 2.17 * A)};
    if (k != schema::s7) {
      if (df == -50 || di == -50) pl[16] = pl[1];
      // This extra anchor pairs with slot 19 on the right. Close up it follows the curve stagger,
      // while in the distance a fixed 6.58 is used.
      if (estremo) pl[17] = {CLng(X + (vicino ? sh + 6.78 : 6.58) * W), CLng(Y + 2.17 * A)};
    }
    // 8. Left-hand pole, near form.
    if (vicino) {
      if (ridotto) {
        fusto(X, W);
        tavola_sinistra(Y, A);
      } else {
        if (d > 8 && d < 75) {
          palone1_isolatore_alto(CLng(X + (sh + 4.4) * W), CLng(Y + 1.4 * A), W);
          if (tb != 0) palone1_isolatore_alto(CLng(X + (sh + 0.1) * W), CLng(Y + 1.4 * A), W);
        }
        if (d > 8) {
          if (U1 != 0) palone1_isolatore_alto(CLng(X + 6.5 * W), CLng(Y + 1.4 * A), W);
          palone1_linea_inclinata(X + (0.27 - K[1]) * W, Y + 0.6 * A, 3.2 * W, 0.85 * A);
        }
        if (d > 7) {
          palone1_poligolazione(X + ((c2 > 0 ? 4.35 : 4.7) + o2) * W, Y + 1.5 * A, W, c2 > 0 ? -1 : 1);
          if (tb != 0) palone1_poligolazione(X + ((c1 > 0 ? 0.12 : 0.4) + o1) * W, Y + 1.5 * A, W, c1 > 0 ? -1 : 1);
          if (U1 != 0) palone1_poligolazione(X + (o1 + 6.7) * W, Y + 1.5 * A, W, -1);
        }
        if (d > 8) palone1_barra_orizzontale(X + (0.3 - K[1]) * W, Y + 1.4 * A, (K[1] + 5.7 + U2) * W, 0.17 * A);
        fusto(X - K[1] * W, W);
        sezioni_fusto(Y, A);
        tavola_sinistra(Y, A);
        if (tipo_palone == 2) palone2();
      }
    } else {
      if (!senza_lontano) {
        palone1_palone_lontanob(X - K[1] * W, Y + 1.4 * A, (K[1] + 5.5) * W, 1, X - K[1] * W, Y, 1, 8 * A);
        if (tipo_palone == 2) palone2();
      }
      // This call depends only on the wire zone, so it also runs where the distant poles were left
      // out.
      if (zona_fili_stazione == 0) binari_paloni(m);
    }
  }

  // 10, 11. Wires of the section.
  if (tipo_palone > 0) tipo_palone = tipo_paloni(m + 50);
  if (sette && (df == 50 || df == 0)) fili567();
  penna_scena(calcola_colore_distanza_nebbia(colore_linea_aerea));
  if (distanza_disegno < 500) {
    // An x of 10000 marks that no farther section has left its ends yet. Nothing is drawn then,
    // but the anchors are still handed on, so the next section has a start.
    const bool precedente = pl[0].x != 10000;
    const bool doppio = numero_binari == 2;
    if (di < 0 || df < 1) {
      const bool gola_200 = df == -150 || di == -200, gola_100 = df == -50 || di == -100;
      if (precedente) {
        if (sette && gola_200 && !doppio) {
          // Layouts 7 and 760: at the far throat of a single-track line only the running
          // line's wire; on double track, and 100 m before the start or 50 m after the end,
          // the neutral-section drawer below draws the wires.
          coppie({0});
        } else if (!sette && gola_200) {
          // Pair 2 becomes a diagonal from the near end of pair 0 to the far end of pair 1. On
          // single track 200 m before the start this is where the second wire branches off; 150 m
          // past the end only the running wire remains.
          pl[4] = pl[1], pl[5] = pl[2];
          if (doppio) coppie({0, 1, 2});
          else if (df > 0) coppie({0, 2});
          else coppie({0});
        } else if (!sette && gola_100) {
          // The opposite diagonal, from the far end of pair 0 to the near end of pair 1. On single
          // track 50 m past the end it merges the second wire back into the first; 100 m before
          // the start both run parallel.
          pl[4] = pl[0], pl[5] = pl[3];
          if (doppio) coppie({0, 1, 2});
          else if (df > 0) coppie({0, 1});
          else coppie({0, 2});
        } else {
          // The previous station's outer switches can lie in this span too, so they get the same
          // two diagonals at 150 m and 50 m past its end. The index check keeps the lookup at
          // entry 1 or above.
          if (stazione_corrente >= 2 && doppio) {
            const tipo_stazione& sp = scenario.stazioni[static_cast<size_t>(stazione_corrente - 1)];
            if (sp.scambi_esterni == 1 && m == sp.fine + 150) pl[4] = pl[1], pl[5] = pl[2], coppie({0, 1, 2});
            if (sp.scambi_esterni == 1 && m == sp.fine + 50) pl[4] = pl[0], pl[5] = pl[3], coppie({0, 1, 2});
          }
          disegna_linea_aerea_tratto_neutro(m, 2);
          if (k == schema::s460 && stazione_corrente >= 2 && (df == 0 || di == -50)) coppie({8, 9});
        }
      }
      // Layout 760: the crossovers joining the running wire to the station track's wire.
      if (k == schema::s760 && (df == 0 || di == -50)) coppie({8, 9});
      // This section's ends are the previous ends of the next, nearer one: on layouts 7 and
      // 760 the station-track wires too, so that the section inside the end draws them from
      // the end section's poles and not from a point left by an earlier section or frame.
      pl[0] = pl[1];
      pl[2] = pl[3];
      if (sette) pl[4] = pl[5], pl[6] = pl[7];
      // Inside the station the ordinary anchors continue as pairs 2 and 3, and the extra ones
      // start pairs 0 and 1. Slots 0 and 2 must be copied to 4 and 6 before they are overwritten.
      if (df == 0 && k != schema::s7) {
        pl[4] = pl[0], pl[6] = pl[2];
        pl[0] = pl[17], pl[2] = pl[19];
      }
    } else if (di > 0) {
      if (precedente) disegna_linea_aerea_tratto_neutro(m, 4);
      pl[0] = pl[1], pl[2] = pl[3], pl[4] = pl[5], pl[6] = pl[7];
    } else {
      // Only di == 0 reaches this branch. Pairs 2 and 3 are made to end on the ordinary anchors,
      // and on 760 and 460 pairs 0 and 1 end on the extra ones. Slots 5 and 7 then keep the
      // ordinary anchors, from which the open line continues.
      pl[5] = pl[1], pl[7] = pl[3];
      if (k != schema::s7) pl[1] = pl[17], pl[3] = pl[19];
      if (precedente) coppie({0, 1, 2, 3});
      pl[0] = pl[5], pl[2] = pl[7];
      if (k == schema::s7) pl[4] = pl[5], pl[6] = pl[7];
    }
  }

  // 11, 12. Signal gantry (or the exit portal of layout 460) and the departure-signal heads.
  if (df == 50 && (sette || st.lato_marciapiede != 0)) {
    const double X = L.X, Y = L.Y, W = L.W, A = L.A;
    // The portal stands even where the line has no poles. The type is 1 only while its parts are
    // drawn and returns to 0 afterwards, so later steps still see a section without wires.
    if (tipo_palone == 0) {
      tipo_palone = 1;
      fusto(X - K[1] * W, W);
      sezioni_fusto(Y, A);
      palone1_barra_orizzontale(X + (0.3 - K[1]) * W, Y + 1.4 * A, (sette ? 28.3 : 26.1) * W, 0.21 * A);
      fusto(X + (sette ? 24.1 : 22) * W, W);
      sezioni_fusto(Y, A);
      tipo_palone = 0;
    }
    const auto& s = termini_segnali_partenza;
    if (s[1] > -9) testa_segnale_partenza(1, X - (e[1] + 2.5) * W, Y, W);
    if (s[2] > -9) testa_segnale_partenza(2, X + (e[2] + 2.5) * W, Y, W);
    if (s[3] > -9) testa_segnale_partenza(3, palo_x - (e[3] + 4.8) * palo_larghezza, palo_y, palo_larghezza);
    if (s[4] > -9) testa_segnale_partenza(4, palo_x + (0.1 - e[4]) * palo_larghezza, palo_y, palo_larghezza);
    if (sette && s[5] > -9) testa_segnale_partenza(5, palo_x + 5.6 * palo_larghezza, palo_y, palo_larghezza);
  }

  // 12, 13. Dwarf signals 40 m before the end.
  if (df == 0 && m - 47.5 > P) {
    proietta_punto(m - 40, spostamento_laterale_vista, 0, 1);
    palo_larghezza = proiezione_larghezza;
    const double w = palo_larghezza;
    struct nano {
      double laterale, spostamento;
    };
    // Each entry is a lateral position in metres, then a sideways shift multiplied by the common
    // scale w. Entry j goes with aspect j + 1, and a zero or negative aspect means no signal
    // there.
    const nano deviati[4] = {{-3.4, -5}, {-3.95, 0}, {2.0, 0}, {6.3, 0}};
    const nano diritti[4] = {{3.0, -11}, {-3.4, 0}, {2.6, 0}, {2.5, 5}};
    for (size_t j = 0; j < 4; ++j) {
      const int32_t aspetto = aspetti_marmotte_stazione[j + 1];
      if (aspetto <= 0) continue;
      const nano& n = (deviato ? deviati : diritti)[j];
      proietta_punto(m - 40, n.laterale, 0, 1);
      disegna_marmotta(proiezione_x + n.spostamento * w, proiezione_y, w, aspetto);
    }
  }
  // The dwarf signals have overwritten the shared projection. The left-hand reference is put back
  // for the steps that follow, and again after the terminus head.
  proiezione_x = L.X, proiezione_y = L.Y, proiezione_larghezza = L.W, proiezione_altezza = L.A;

  // 13. The head of a terminus (layouts 7 and 760).
  if (sette && testa) {
    // df shrinks as m grows, so the section with df = 100 is drawn before the one with df = 150,
    // and the rectangle is ready when testa_stazione runs.
    if (df == 100)
      rettangolo_testa = {CLng(L.X - 15.8 * L.W), CLng(L.Y + 2.8 * L.A), CLng(L.X + 50 * L.W), CLng(L.Y + 7 * L.A)};
    if (df == 150) testa_stazione();
    proiezione_x = L.X, proiezione_y = L.Y, proiezione_larghezza = L.W, proiezione_altezza = L.A;
  }

  // 14. Name boards.
  const bool cartello = st.caratteristica_1 == 1 ? (df == 0 || df == 150 || df == 250)
                                                 : (di == 100 || df == (testa ? 150 : 50));
  if (cartello) disegna_cartello_nome_stazione();
  // Puts the section's metre back after the calls above, so the rest of the frame continues from
  // the section it was working on.
  metro_disegno = m;
}

}  // namespace

// --- Wires next to the train ------------------------------------------------------------------

namespace {

// Offsets of the near wire ends: Qa and Qb place slot 1, Q1 and Q2 slot 3, Q3 slot 5 and Q4 slot
// 7. Q5 and Q6 correct the first lateral value of slots 5 and 7, which are otherwise derived from
// Qa and Q1.
struct valori_fili {
  double Qa = 0, Qb = 0, Q1 = 0, Q2 = 0, Q3 = 0, Q4 = 0, Q5 = 0, Q6 = 0;
};

// Chooses offsets in two passes, first by the train's track and then by the section, with later
// assignments winning. In a short station where di is 50 and df is 100, both cases apply and Qa
// comes from the second. The far ends must already be in the even slots.
void fili_vicini(schema k) {
  const tipo_stazione& st = stazione_disegnata();
  const int32_t m = metro_disegno;
  const int32_t di = distanza_disegno_inizio_stazione, df = distanza_disegno_fine_stazione;
  const double P = posizione_treno;
  const double dP = P - m;
  const double sh = scostamento_curva_paloni, sn = scostamento_curva_paloni_vicini;
  const double tb = scostamento_binario_treno, t1 = scostamento_binario_stazione_1, t2 = scostamento_binario_stazione_2;
  const bool deviato = st.binario_laterale != 0;
  auto& pl = punti_polilinea;
  if (posizione_treno_intera > 45) test_curva(curva_vicina, m);
  const double c = curva_vicina;

  // 1. By the train's track.
  valori_fili v;
  double q = 0;
  // The track is recognised by its exact offset; the non-zero test keeps a station track with
  // offset 0 from being taken for the running line. A q of -1 is a marker that hides the two
  // right-hand wires once the train is far enough past the section.
  if (tb != 0 && tb == t2) {
    v.Qa = 0.21 * sh + 3.012, v.Qb = 0.21 * sn + 3.092, v.Q1 = sh + 4, v.Q2 = 0.89 * sn + 4.29;
    v.Q3 = sn - 6.79, v.Q4 = 0.89 * sn + 7.5;
    q = dP <= 32 ? 900 : -1;
  } else if (tb != 0 && tb == t1) {
    v.Qa = 2.49, v.Qb = 2.5, v.Q1 = 4.3, v.Q2 = 0.7 * sn + 4.94, v.Q3 = 0.8 * sn - 6.35, v.Q4 = 0.9 * sn + 8.65;
    q = dP <= 38 ? 300 : -1;
  } else {
    v.Q1 = sh + 3.57, v.Q2 = 0.89 * sn + 3.5 + 0.0017 * c;
  }
  v.Q5 = v.Q6 = 0;
  bool visibili = true;

  // 2. By the section.
  auto tutti = [&](const valori_fili& a) { v = a; };
  const bool positivo = sn >= 0;
  if (k == schema::s7) {
    if (di == 0) {
      if (deviato) {
        v.Qa = 2.5, v.Qb = 0, v.Q1 = sh + 3.57, v.Q2 = 0.89 * sn + 3.54, v.Q3 = sn, v.Q4 = 0.89 * sn + 3.58, v.Q5 = -0.48;
        // q stays 0 for the first 10 m past the section, then grows by 40 per metre, so 20 m gives
        // 400; from 32 m the marker -1 takes over.
        q = dP >= 32 ? -1 : dP > 10 ? CLng((dP - 10) * 40) : 0;
      } else {
        v.Qa = 1.9, v.Qb = -0.01, v.Q1 = sh + 4.07, v.Q2 = 0.89 * sn + 3.498, v.Q3 = sn - 0.013;
        v.Q4 = 0.89 * sn + 3.569, v.Q5 = 0.2;
        q = dP > 38.5 ? -1 : dP > 25 ? CLng((dP - 25) * 10) : 0;
      }
    }
    if (di == 50) {
      if (deviato) v.Qa = 3.1, v.Qb = 3.24;
      else v.Qa = 2.57, v.Qb = 2.47, v.Q2 = 0.89 * sn + 4.705, v.Q3 = 0.8 * sn - 6.15, v.Q4 = 0.89 * sn + 7.942;
    }
    if (df == 100) v.Qa = deviato ? 2.9 : 2.0;
    if (df == 50) {
      if (deviato) {
        v.Qa = 0, v.Qb = 3.16, v.Q1 = sh + 3.9, v.Q2 = 0.89 * sn + 3.78, v.Q3 = sn - 6.75, v.Q4 = 0.89 * sn + 7.6;
        v.Q5 = 3.75, v.Q6 = 3.0;
        // q falls linearly with the train's advance: 500 at 2 m and near 0 just before 32 m. The
        // final -22 is not the marker -1, so the points are still projected.
        q = dP >= 32 ? -22 : CLng((32 - dP) * 16.667);
      } else {
        v.Qa = 0, v.Qb = 2.42, v.Q1 = 3.85, v.Q2 = 0.7 * sn + 4.86, v.Q3 = 0.8 * sn - 5.97, v.Q4 = 0.9 * sn + 8.75;
        v.Q5 = 3.7, v.Q6 = 2.8;
        // q holds 200 for 9 m and then loses 5.714 per metre, reaching 0 at 44 m.
        q = dP > 9 ? CLng(200 - (dP - 9) * 5.714) : 200;
      }
    }
    if (df == 0) v.Q1 = sh + 3.57, v.Q2 = 0.89 * sn + (deviato ? 3.67 : 3.53);
  } else {
    if (di == -50) {
      // The order matters: slots 0 and 2 must be saved in 4 and 6 before 1 and 3 replace them.
      pl[4] = pl[0], pl[0] = pl[1], pl[6] = pl[2], pl[2] = pl[3];
      if (deviato) {
        // tutti replaces all eight offsets, including those chosen by track, with a set picked by
        // the sign of the near stagger. It leaves q alone.
        tutti(positivo ? valori_fili{0.7, 0, 3.9, 3.68, 0.2, 3.71, 1.8, 2.5}
                       : valori_fili{0.8, 0, 3.6, 3.32, -0.2, 3.39, 1.8, 2.45});
        if (dP > 40) visibili = false;
      } else {
        tutti(positivo ? valori_fili{0.7, 0, 3.8, 3.69, 0.2, 3.72, 1.78, 2.1}
                       : valori_fili{0.6, 0, 3.8, 3.35, -0.2, 3.36, 1.8, 1.5});
      }
    }
    if (di == 0) {
      if (deviato) {
        tutti(positivo ? valori_fili{3.2, 0.53, 1.6, 3.8, -2.53, 6.21, 0.1, 0.2}
                       : valori_fili{2.79, 0.5, 3.8, 3.66, -2.95, 5.78, -0.1, 1.5});
        if (dP > 30) visibili = false;
      } else {
        tutti(positivo ? valori_fili{2.1, 0.45, 4.1, 3.95, -2.47, 6.07, 0.49, 0}
                       : valori_fili{2.2, 0.43, 4.2, 3.97, -2.81, 5.9, 0.5, 1.5});
        if (dP > 38.5) visibili = false;
      }
      // Overrides any -1 chosen by track, so in this section the wires are hidden through visibili
      // instead.
      q = 300;
    }
    if (di == 50) {
      if (deviato) v.Qa = 3.1, v.Qb = 3.1, v.Q1 = 4.1, v.Q2 = 3.83, v.Q4 = 7.6;
      else v.Qa = 2.57, v.Qb = 2.47, v.Q2 = 0.89 * sn + 4.815, v.Q3 = 0.8 * sn - 6.09, v.Q4 = 0.89 * sn + 8.092;
    }
    if (df == 100) v.Qa = deviato ? 2.9 : 2.0;
    if (df == 50) {
      if (deviato) {
        tutti(positivo ? valori_fili{0.75, 3.08, 3.9, 4.02, -6.56, 7.46, 1.6, 2.5}
                       : valori_fili{1.29, 2.97, 3.6, 3.67, -6.94, 6.6, 1.8, 3.1});
        q = dP >= 32 ? -22 : CLng((32 - dP) * 16.667);
      } else {
        tutti(positivo ? valori_fili{0.7, 2.45, 3.7, 5.01, -5.8, 8.75, 2.0, 1.5}
                       : valori_fili{0.6, 2.42, 3.5, 4.7, -6.16, 8.34, 1.3, 0.2});
        q = dP > 9 ? CLng(200 - (dP - 9) * 5.714) : 200;
      }
    }
    if (df == 0) {
      pl[4] = pl[0], pl[6] = pl[2];
      if (deviato)
        tutti(positivo ? valori_fili{0, 0.75, 3.3, 3.5, -2.54, 6.2, 3.42, 3.3}
                       : valori_fili{-0.13, 0.7, 3.8, 3.48, -2.9, 5.74, 3.4, 3.0});
      else
        tutti(positivo ? valori_fili{0.09, 0.43, 3.3, 3.73, -2.43, 5.91, 2.98, 3.3}
                       : valori_fili{0.05, 0.43, 3.8, 3.74, -2.75, 5.53, 3.4, 3.4});
    }
  }

  // 3. The four points above the train.
  if (q == -1) {
    // Near end equals far end, so the wire shrinks to a point while the number of wires stays the
    // same.
    pl[3] = pl[2];
    pl[7] = pl[6];
  } else {
    pl[3] = punto_filo_vicino(m, v.Q1, v.Q2, 5.625, q);
    pl[7] = punto_filo_vicino(m, v.Q1 + 3.5 - v.Q6, v.Q4, 5.625, q);
  }
  pl[1] = punto_filo_vicino(m, sh - v.Qa, sn - v.Qb, 5.7, 0);
  pl[5] = punto_filo_vicino(m, sh - v.Qa - 3.8 + v.Q5, v.Q3, 5.7, 0);
  if (k != schema::s460) {
    if (df == 50 && !deviato) pl[9] = {pl[7].x + 3 * distanza_disegno, pl[7].y + 49};
    else pl[9] = pl[7];
  }

  // 4. How many wires.
  const double f = Mod(CLng(P * 100 + 550), 5000) / 5000.0;
  int32_t n = 4;
  // Layout 7 has only two wires at the end section itself, while 760 and 460 already need four
  // there, so df = 0 counts as outside only for the first.
  const bool fuori = k == schema::s7 ? (di < 0 || df < 1) : (di < 0 || df < 0);
  bool raccordo_150 = false, raccordo_50 = false;
  if (stazione_corrente > 1) {
    const tipo_stazione& sp = scenario.stazioni[static_cast<size_t>(stazione_corrente - 1)];
    raccordo_150 = sp.scambi_esterni == 1 && m == sp.fine + 150;
    raccordo_50 = sp.scambi_esterni == 1 && m == sp.fine + 50;
  }
  if (fuori) {
    n = 2;
    if (df == -150 || di == -200 || raccordo_150) {
      // The crossover's near end slides from wire 1 towards wire 3 as the train advances: with x
      // 300 and 510 and f = 0.5 it stands at 300 + 100 = 400. The case below slides it the other
      // way.
      pl[4] = {pl[1].x + CLng((pl[3].x - pl[1].x - 10) * f), pl[1].y};
      pl[5] = pl[2];
      n = 3;
    } else if (df == -50 || di == -100 || raccordo_50) {
      pl[4] = pl[0];
      const double piu = raccordo_50 && !(df == -50 || di == -100) ? c / 5 : 0;
      pl[5] = {pl[3].x - 6 + CLng((pl[1].x - pl[3].x + 10) * f + piu), pl[3].y};
      n = 3;
    }
    if (k != schema::s7 && di == -50) n = 4;
  } else if (k != schema::s460) {
    if (di == 0 || df == 50) n = 5;
    // This cannot overlap the five-wire case, which needs di = 0 or df = 50. The sixth wire uses
    // slots 10 and 11.
    if (df > 100 && di > 99 && distanza_disegno > 38) {
      n = 6;
      pl[9] = {800, 127};
      pl[11] = {800, 133};
    }
  }
  if (!visibili) {
    // Both ends on one point make the right-hand wires vanish without renumbering the pairs that
    // are drawn after them.
    pl[2] = pl[3] = pl[6] = pl[7] = {650, 0};
    if (k == schema::s760) pl[8] = pl[9] = {650, 0};
  }
  // The drawer receives at most four pairs; a fifth and sixth are stroked separately from slot 8,
  // as n - 4 pairs. With n = 6 those are slots 8 to 11.
  disegna_linea_aerea_tratto_neutro(m, std::min(n, 4));
  if (n >= 5 && tipo_palone >= 1) {
    penna_scena(calcola_colore_distanza_nebbia(colore_linea_aerea));
    risultato_api = PolyPolyline(tela_scena, std::span<const POINTAPI>(punti_polilinea).subspan(8),
                                 std::span<const int32_t>(vertici_polilinee), n - 4);
  }
}

// strati_stazione holds functions without arguments, so each layout needs a wrapper that fixes the
// enum value.
void sezione_7() { sezione(schema::s7); }
void sezione_760() { sezione(schema::s760); }
void sezione_460() { sezione(schema::s460); }
void vicini_7() { fili_vicini(schema::s7); }
void vicini_760() { fili_vicini(schema::s760); }
void vicini_460() { fili_vicini(schema::s460); }

constexpr strati_stazione strati_7{sezione_7, vicini_7, 0};
constexpr strati_stazione strati_760{sezione_760, vicini_760, 0};
constexpr strati_stazione strati_460{sezione_460, vicini_460, 0};

}  // namespace

// At an end section only c2 and c4 change: a stagger of -0.3 gives -0.3, 1, -0.3, -1. The 50 m
// test comes second and wins, so a section with di = 0 and df = 50 gets -1, -1, 1, 1.
segni_mensole segni_mensole_stazione(int32_t di, int32_t df, double stagger) {
  segni_mensole c{stagger, stagger, stagger, stagger};
  if (di == 0 || df == 0) c.c2 = 1, c.c4 = -1;
  if (di == 50 || df == 50) c.c1 = -1, c.c2 = -1, c.c3 = 1, c.c4 = 1;
  return c;
}

// These draw a single section or near span without passo_stazione, so the caller must first set
// metro_disegno, the distances and the offsets they read.
void sezione_stazione7() { sezione(schema::s7); }
void sezione_stazione760() { sezione(schema::s760); }
void sezione_stazione460() { sezione(schema::s460); }
void fili_vicini_stazione7() { fili_vicini(schema::s7); }
void fili_vicini_stazione760() { fili_vicini(schema::s760); }
void fili_vicini_stazione460() { fili_vicini(schema::s460); }

void disegna_stazione7_paloni_oggetti() { passo_stazione(strati_7); }
void disegna_stazione760_paloni_oggetti() { passo_stazione(strati_760); }
void disegna_stazione460_paloni_oggetti() { passo_stazione(strati_460); }

}  // namespace vardomix
