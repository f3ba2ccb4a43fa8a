/*
 * Draws the masts, contact wires, departure and dwarf signals and name boards of station layouts
 * 23 and 24, the latter also in a tunnel form. Each public drawer hands a table of callbacks to
 * passo_stazione: one for a pole section, one for the wires next to the train, and optional ones
 * for set-up and closing work. Sections come from far to near and share punti_polilinea, where the
 * even entries hold the farther pole's wire points and the odd ones this pole's. A section
 * therefore draws its span first and then moves its odd entries to the even ones. The near-wire
 * callbacks use what the last section left there to close the span at the eye.
 */
#include "scenery/stations/paloni_stazioni_23_24.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <span>

#include "frame/stato_frame.h"
#include "platform/gdi.h"
#include "platform/numeri.h"
#include "scenario/stato_scenario.h"
#include "scenery/signals/caratteristiche_segnale.h"
#include "scenery/signals/marmotte.h"
#include "scenery/stations/fili_stazioni.h"
#include "scenery/stations/passo_stazioni.h"
#include "scenery/stations/stato_stations.h"
#include "scenery/stations/teste_stazione.h"
#include "scenery/track/cartelli_stazione.h"
#include "scenery/track/linea_aerea.h"
#include "scenery/track/palone1.h"
#include "scenery/track/palone2.h"
#include "scenery/track/paloni.h"
#include "scenery/track/stato_track.h"
#include "scenery/track/teste_segnali.h"
#include "supervision/aspetti_segnali.h"
#include "supervision/ricerca_oggetti.h"
#include "supervision/stato_supervision.h"
#include "view/colori_distanza.h"
#include "view/colori_scena.h"
#include "view/proiezione.h"
#include "view/stato_view.h"
#include "view/visibilita.h"

namespace vardomix {

namespace {

// --- Shared by both layouts ---------------------------------------------------------------

const tipo_stazione& stazione_disegnata() { return scenario.stazioni[static_cast<size_t>(stazione_corrente)]; }

// The record before the current one, when there is one.
const tipo_stazione* stazione_precedente() {
  // Index 0 stands for the open line, so station 1 has no predecessor either; callers must test
  // the result for null.
  if (stazione_corrente <= 1 || stazione_corrente >= numero_stazioni_scenario) return nullptr;
  return &scenario.stazioni[static_cast<size_t>(stazione_corrente - 1)];
}

bool coperta(double metro) { return tratto_linea(CLng(metro / 50.0)).galleria != 0; }

// A projected reference point: X, Y, pixels per lateral metre W and per metre of height A.
struct riferimento {
  double X, Y, W, A;
};

// Copies the results out of the shared projection variables, because the next projection
// overwrites them. This lets a section keep the left-hand pole's point until the signals are drawn
// at its end.
riferimento proietta(int32_t m, double q, double h, int32_t w) {
  proietta_punto(m, q, h, w);
  return {proiezione_x, proiezione_y, proiezione_larghezza, proiezione_altezza};
}

// A mast whose base stands at x: its three sections.
void fusto(double x, double W) {
  // Works out positions and widths in the shared palo_ variables and leaves the drawing to
  // tre_barre, so it has to run before tre_barre and before either tavola function. The base is
  // half a metre wide: at 20 pixels per metre that is 10 pixels.
  palo_base_x = CLng(x);
  palo_base_larghezza = CLng(0.5 * W);
  tre_sezioni_palo(palo_base_x, palo_mezzo_x, palo_cima_x, palo_base_larghezza, palo_mezzo_larghezza,
                   palo_cima_larghezza);
}

// Y is a point projected about 8 m up, so the base bar, from 3 A down over 5 A, ends 8 A lower at
// the foot. The upper bars, 1.1 A and 2.1 A long, reach 0.1 A into the next one, which leaves no
// gap at the joints.
void tre_barre(double Y, double A) {
  palone1_barra_verticale(palo_cima_x, Y, palo_cima_larghezza, 1.1 * A);
  palone1_barra_verticale(palo_mezzo_x, Y + A, palo_mezzo_larghezza, 2.1 * A);
  palone1_barra_verticale(palo_base_x, Y + 3 * A, palo_base_larghezza, 5 * A);
}

// The right-hand mast carries the lineside boards of the section, the left-hand one those of
// a covered section.
void tavola_palo_destro(double Y, double A) {
  palo_tavola_x = palo_base_x;
  palo_tavola_y = CLng(Y + 3 * A);
  palo_tavola_larghezza = palo_base_larghezza;
  palo_tavola_altezza = 2.7 * A;
}
void tavola_palo_sinistro(double Y, double A) {
  tavola_x = palo_base_x;
  tavola_y = CLng(Y + 3 * A);
  tavola_larghezza = palo_base_larghezza;
  tavola_altezza = 2.7 * A;
}

void sostegno(double x, double y, double W, double h) {
  palone1_sostegno_segnali(CLng(x), y, CLng(0.2 * W), h);
}

// A term of -9 or less marks a signal without a head; both its support and its head are then
// skipped. The terms are filled by imposta_segnali, which has to run before the sections.
bool segnale_acceso(int32_t k) { return termini_segnali_partenza[static_cast<size_t>(k)] > -9; }
double termine(int32_t k) { return termini_segnali_partenza[static_cast<size_t>(k)]; }
double correzione(int32_t k) { return correzioni_teste_partenza[static_cast<size_t>(k)]; }

// Head of departure signal k drawn downwards from (x, y). With scendi the head first drops by
// the pair's head height t; galleria selects the tunnel lighting of the discs.
void testa(int32_t k, double x, double y, double W, double t, int32_t galleria, bool scendi) {
  const tipo_stazione& st = stazione_disegnata();
  // The drop may be negative and then lifts the head: with t = -2 the shift is (-2 + 0.4) * W,
  // that is 1.6 W upwards, since screen y grows downwards.
  if (scendi) y += (t + 0.4) * W;
  const int16_t a1 = luce_partenza(k, 1), a2 = luce_partenza(k, 2), a3 = luce_partenza(k, 3);
  const int16_t r = luce_partenza(k, 4);
  // False just when the first light is 2 and the second is at most 2; the arrow and the rappel are
  // then passed 0.
  const bool via_libera = a1 != 2 || a2 > 2;
  if (k == 1 || k == 3) {
    const int32_t freccia = k == 1 ? freccia_segnale_partenza_1 : freccia_segnale_partenza_3;
    if (freccia > 0) disegna_freccia(x, y - 1.1 * W, W, via_libera ? 1 : 0);
  }
  const int32_t vela = k == 1 ? vela_segnale_partenza_1 : k == 3 ? vela_segnale_partenza_3 : 0;
  // Lights are stacked from the top and a zero light takes no room: lights 3, 0, 5 give discs at y
  // and y + 1.02 W and leave y at 2.04 W below the start.
  for (int16_t a : {a1, a2, a3}) {
    if (a > 0) {
      disegna_disco(x, y, W, a, galleria, vela);
      y += 1.02 * W;
    }
  }
  if (st.binari[static_cast<size_t>(k)][4] != 0) {
    // The board is lifted 0.1 W to close up with the discs, then y moves on by 0.89 W, a net step
    // of 0.79 W.
    y -= 0.1 * W;
    disegna_rappel(x, y, W, via_libera ? r : 0, 0);
    y += 0.89 * W;
  }
  y -= 0.45 * W;
  // The next call gets no position as an argument, so the point below the head and its scale go
  // through the shared projection variables. The caller's own projection is lost here; sections
  // work from their saved copies instead.
  proiezione_x = x;
  proiezione_y = y;
  proiezione_larghezza = W;
  disegna_segnale_partenza_altre_caratteristiche(CLng(st.centro / 50.0) + k, a1, a2);
}

// Signals 1 and 2 share one head height, 3 and 4 another; signal 5 belongs to no pair and gets 0.
double altezza_coppia(int32_t k) {
  return k <= 2 ? altezza_testa_segnale_partenza_1 : k <= 4 ? altezza_testa_segnale_partenza_3 : 0;
}

void testa_aperta(int32_t k, double x, double y, double W) {
  if (segnale_acceso(k)) testa(k, x, y, W, altezza_coppia(k), 0, true);
}

// Draws n wires from entry da on. The points are taken in sequence and split by vertici_polilinee,
// so the entries must lie in pairs of far end and near end, with a count of 2 for each wire.
void coppia_fili(int32_t da, int32_t n) {
  risultato_api = PolyPolyline(tela_scena, &punti_polilinea[static_cast<size_t>(da)], vertici_polilinee.data(), n);
}
void filo(int32_t da) { risultato_api = Polyline(tela_scena, &punti_polilinea[static_cast<size_t>(da)], 2); }

// Fraction of the 50 m span already run, counted in centimetres from a point shifted by 5.5 m. At
// 1020 m with q = 0: 102000 + 550 = 102550, remainder 2550 of 5000, so 0.51.
double frazione_sfalsamento(double q) { return Mod(CLng(posizione_treno * 100 + 550 + q), 5000) / 5000.0; }

// Support terms of the departure signals and the head arrangement of the pairs 1-2 and 3-4
// (sail plates, arrow board, head drop) with the given lateral head adjustments.
void imposta_segnali(double e1, double e2, double e3, double e4) {
  const tipo_stazione& st = stazione_disegnata();
  auto& s = termini_segnali_partenza;
  // The five terms are loaded before the pairs are arranged, because a pair's height depends on
  // both of its terms.
  for (int32_t k = 1; k <= 5; ++k) s[static_cast<size_t>(k)] = calcola_distanza_laterale_stazione(k);
  auto coppia = [&](size_t primo, double ea, double eb, int32_t& vela, int32_t& freccia, double& altezza) {
    auto& e = correzioni_teste_partenza;
    // Cleared first, so that a pair without an arrangement does not keep the values of the station
    // drawn before.
    e[primo] = e[primo + 1] = 0;
    vela = freccia = 0;
    altezza = 0;
    // The code is cumulative: from 1 on, the lateral adjustments and a common height apply, from 2
    // the sail plate as well, from 3 also the arrow board.
    const int32_t h = st.binari[primo][5];
    if (h > 0) {
      e[primo] = ea;
      e[primo + 1] = eb;
      // The larger term counts, with its sign turned: terms -1 and 2 give -2, and testa then
      // raises both heads by the same amount.
      altezza = -std::max(s[primo], s[primo + 1]);
    }
    if (h > 1) vela = 1;
    if (h > 2) freccia = 1;
  };
  coppia(1, e1, e2, vela_segnale_partenza_1, freccia_segnale_partenza_1, altezza_testa_segnale_partenza_1);
  coppia(3, e3, e4, vela_segnale_partenza_3, freccia_segnale_partenza_3, altezza_testa_segnale_partenza_3);
}

// --- Layout 24 ------------------------------------------------------------------------------

bool forma_galleria = false;  // the call draws the tunnel form
int32_t curva_vicina_24 = 0;  // curve class of the wires next to the train (kept near the line's start)

// Draws one section of layout 24: the right-hand pole, the left-hand pole, the span to the farther
// section, then signals and boards on top. The order matters, as later drawing covers earlier
// drawing and the wire points of both poles must be set before the span is drawn.
void sezione_24() {
  const tipo_stazione& st = stazione_disegnata();
  const int32_t m = metro_disegno;
  const double P = posizione_treno;
  const int32_t di = distanza_disegno_inizio_stazione, df = distanza_disegno_fine_stazione;
  const bool binari = st.lato_marciapiede != 0;
  auto& K = valori_k_stazione;
  auto& pl = punti_polilinea;

  // Station values: a station without station tracks keeps the open line's.
  if (!binari) {
    // These are shared variables, read a few lines below and again by the near wires, so they have
    // to be zeroed before the local copies are taken.
    scostamento_binario_stazione_1 = scostamento_binario_stazione_2 = 0;
    scostamento_intervia_stazione = 0;
    scostamento_binario_treno = 0;
    K[1] = K[2] = K[3] = 0;
  }
  const double T = scostamento_binario_treno, I = scostamento_intervia_stazione, S1 = scostamento_binario_stazione_1;
  const double K1 = K[1], K2 = K[2], K3 = K[3];

  // Arm directions at the end poles and 50 m inside them.
  const double z = scostamento_curva_paloni;
  int32_t c = 0;
  test_curva(c, m);
  double R1 = z, R2 = z, L1 = z, L2 = z;
  // At the end poles both arms get a fixed direction, and a curve class beyond 14 turns one of
  // them: class 16 sets R1 to 1, class -16 sets L1 to -1.
  if (di == 0 || df == 0) {
    L1 = 1;
    R1 = -1;
    if (std::abs(c) > 14) {
      if (c < 1) L1 = -1;
      else R1 = 1;
    }
  }
  // One section further in there are two arms to a side. Class 16 turns L1 alone, class 20 turns
  // L1 and L2; class -16 turns R2 alone, class -20 turns R2 and R1.
  if (di == 50 || df == 50) {
    L2 = L1 = -1;
    R2 = R1 = 1;
    if (std::abs(c) > 14) {
      if (c < 1) {
        R2 = -1;
        if (c < -18) R1 = -1;
      } else {
        L1 = 1;
        if (c > 18) L2 = 1;
      }
    }
  }

  const bool coperta_qui = coperta(m);
  // At a terminus the last 150 m get no arms and no mast bars; the mast is just computed, so that
  // the lineside boards still find their place.
  const bool testa_vicina = stazione_di_testa == 1 && df < 151;
  riferimento r2{};
  if (distanza_disegno < 171) {
    // Pole 1, on the right.
    int32_t& u = spostamento_vicino_fine_stazione;
    // Just before the last section is passed, its pole is moved for a side track: 20 m ahead gives
    // (20 - 50) / 3 = -10, so the pole goes 10 pixels right and 10 up. Without a side track the
    // value is left as it was.
    if (df != 0 || m - P >= 50) u = 0;
    else if (st.binario_laterale != 0) u = CLng((m - P - 50) / 3);
    riferimento r = proietta(m, T / 1000 + 2.35, 8, 1);
    palo_larghezza = r.W;
    r.X -= u;
    r.Y += u;
    proiezione_x2 -= u;
    proiezione_y2 += u;
    // The offsets are in millimetres: T = 4500 and I = 0 at 10 pixels per metre move the pole 45
    // pixels to the left.
    r.X -= (T + I) / 1000 * r.W;
    // Kept in shared variables because the left-hand pole is projected next, while heads 3 and 4
    // are hung from this point at the end of the section.
    palo_x = r.X;
    palo_y = r.Y;
    // When neither condition holds, nothing is drawn for this pole and its two wire points keep
    // the values of an earlier section.
    if (zona_fili_stazione == 1 || fase_transizione_binari == 2) {
      const double X = r.X, Y = r.Y, W = r.W, A = r.A;
      if (!forma_galleria && df == 50 && binari) {
        const double e3 = correzione(3), e4 = correzione(4);
        if (e4 != 0) {
          // With a common head height both supports start at the higher term and end at the same
          // place: -(h + 0.3) + (h + 3.2) = 2.9 W below Y, whatever h is.
          const double h = std::max(termine(3), termine(4));
          if (segnale_acceso(3)) sostegno(X - (e3 + 4.9) * W, Y - (h + 0.3) * W, W, (h + 3.2) * W);
          if (segnale_acceso(4)) sostegno(X - e4 * W, Y - (h + 0.3) * W, W, (h + 3.2) * W);
        } else {
          if (segnale_acceso(3)) sostegno(X - (e3 + 4.9) * W, Y - 0.3 * W, W, (termine(3) + 3.3) * W);
          if (segnale_acceso(4)) sostegno(X - e4 * W, Y - 0.3 * W, W, (termine(4) + 3.3) * W);
        }
      }
      // Entries 3 and 7 are the near ends of the two right-hand wires, 4.2 m apart. The pole shift
      // u also moves the first of them, by u / 400 of a metre in height.
      pl[3] = {CLng(X + (z + 1.58 - K2) * W), CLng(Y + (u / 400.0 + 2.2) * A)};
      pl[7] = {CLng(X + (z + 5.78 - K2) * W), CLng(Y + 2.2 * A)};
      if (coperta_qui || testa_vicina) {
        fusto(X + 5.5 * W, W);
        tavola_palo_destro(Y, A);
        // The call gets a copy, so that m stays the metre of this section whatever the call does
        // to its argument.
        int32_t metro = m;
        binari_paloni(metro);
      } else {
        // Details are left out one after the other as the pole comes close: insulators, stay and
        // beam at 8 m, the registration arms at 7 m, the mast bars at 10 m.
        if (distanza_disegno > 8) {
          palone1_isolatore_alto(CLng(X + (z + 1.45) * W), CLng(Y + 1.4 * A), W);
          if (T != 0) palone1_isolatore_alto(CLng(X + (z - 2.65) * W), CLng(Y + 1.4 * A), W);
          palone1_linea_inclinata(X + 2.6 * W, Y + 1.4 * A, 3.2 * W, -0.85 * A);
        }
        if (distanza_disegno > 7) {
          if (R1 >= 0) palone1_poligolazione(X + (z + 1.32) * W, Y + 1.5 * A, W, -1);
          else palone1_poligolazione(X + (z + 1.71) * W, Y + 1.5 * A, W, 1);
          if (T != 0) {
            if (R2 >= 0) palone1_poligolazione(X + (z - 2.7) * W, Y + 1.5 * A, W, -1);
            else palone1_poligolazione(X + (z - 2.38) * W, Y + 1.5 * A, W, 1);
          }
        }
        if (distanza_disegno > 8) {
          if (df == 50) palone1_barra_orizzontale(X - (K2 + 1.4) * W, Y + 1.4 * A, (K2 + 7.1) * W, 0.17 * A);
          else palone1_barra_orizzontale(X - K2 * W, Y + 1.4 * A, (K2 + 5.7) * W, 0.17 * A);
        }
        fusto(X + 5.5 * W, W);
        if (distanza_disegno > 10) tre_barre(Y, A);
        tavola_palo_destro(Y, A);
      }
    }

    // Pole 2, on the left.
    r2 = proietta(m, T / 1000 + 1.5, 8 + K3, -1);
    // The pole stands 6 m to the left of the projected point, corrected for the train's track and
    // for the first station track, both in millimetres.
    r2.X = r2.X - 6 * r2.W - (T / 1000) * r2.W + (S1 / 1000) * r2.W;
    proiezione_x = r2.X;  // the type-2 portal stands on this mast
    const double X = r2.X, Y = r2.Y, W = r2.W, A = r2.A;
    if (!forma_galleria && df == 50) {
      const double e1 = correzione(1), e2 = correzione(2);
      if (binari) {
        if (e1 != 0) {
          // Same rule as for signals 3 and 4: one start height for the pair when the heads are
          // adjusted, otherwise a support whose length follows the signal's own term.
          const double h = std::max(termine(1), termine(2));
          if (segnale_acceso(1)) sostegno(X - (e1 + 2.6) * W, Y - (h + 0.3) * W, W, (h + 3.2) * W);
          if (segnale_acceso(2)) sostegno(X + (e2 + 2.4) * W, Y - (h + 0.3) * W, W, (h + 3.2) * W);
        } else {
          if (segnale_acceso(1)) sostegno(X - (e1 + 2.6) * W, Y - 0.3 * W, W, (termine(1) + 3.3) * W);
          if (segnale_acceso(2)) sostegno(X + (e2 + 2.4) * W, Y - 0.3 * W, W, (termine(2) + 3.3) * W);
        }
      } else if (st.caratteristica_3 == 0 && tipo_palone != 2) {
        // A light-less signal gets no support: its height would turn negative and the post
        // would stick up from the support point.
        if (segnale_acceso(2)) sostegno(X + (e2 + 2.4) * W, Y - 0.3 * W, W, (termine(2) + 3.3) * W);
        if ((st.scambi_esterni != 0 || st.codice_scambi != 0) && segnale_acceso(3))
          sostegno(X + 10.4 * W, Y - 0.3 * W, W, (termine(3) + 3.2) * W);
      }
    }
    // Entries 1 and 5 are the near ends of the left-hand wires, 4.3 m apart; the second one
    // belongs to the station track.
    pl[1] = {CLng(X + (z + 4.52) * W), CLng(Y + 2.17 * A)};
    pl[5] = {CLng(X + (z + 0.22) * W), CLng(Y + 2.17 * A)};
    if (coperta_qui || testa_vicina) {
      fusto(X, W);
      tavola_palo_sinistro(Y, A);
    } else {
      if (distanza_disegno > 8) {
        if (distanza_disegno < 70) {
          palone1_isolatore_alto(CLng(X + (z + 4.4) * W), CLng(Y + 1.4 * A), W);
          if (T != 0) palone1_isolatore_alto(CLng(X + (z + 0.1) * W), CLng(Y + 1.4 * A), W);
        }
        palone1_linea_inclinata(X + (0.27 - K1) * W, Y + 0.6 * A, 3.2 * W, 0.85 * A);
      }
      if (distanza_disegno > 7) {
        if (L1 > 0) palone1_poligolazione(X + (z + 4.35) * W, Y + 1.5 * A, W, -1);
        else palone1_poligolazione(X + (z + 4.7) * W, Y + 1.5 * A, W, 1);
        if (T != 0) {
          if (L2 > 0) palone1_poligolazione(X + (z + 0.12) * W, Y + 1.5 * A, W, -1);
          else palone1_poligolazione(X + (z + 0.4) * W, Y + 1.5 * A, W, 1);
        }
      }
      if (distanza_disegno > 8) palone1_barra_orizzontale(X + (0.3 - K1) * W, Y + 1.4 * A, (K1 + 5.7) * W, 0.17 * A);
      fusto(X - K1 * W, W);
      // At the station's first pole with station tracks the mast goes over the wires.
      if (!(di == 0 && binari)) {
        tre_barre(Y, A);
        tavola_palo_sinistro(Y, A);
      }
      if (tipo_palone == 2) palone2();
    }
  } else {
    // Far form.
    const bool pali = !coperta_qui && !(stazione_di_testa == 1 && df <= 150);
    // From 171 m on a pole is one simplified figure, without the shift u and without K3 in the
    // height. The wire points are still set, since the span and the next nearer section need them.
    riferimento r = proietta(m, T / 1000 + 2.35, 8, 1);
    r.X -= (T + I) / 1000 * r.W;
    palo_x = r.X;
    palo_y = r.Y;
    palo_larghezza = r.W;
    pl[3] = {CLng(r.X + (z + 1.58 - K2) * r.W), CLng(r.Y + 2.2 * r.A)};
    pl[7] = {CLng(r.X + (z + 5.78 - K2) * r.W), CLng(r.Y + 2.2 * r.A)};
    if (pali) palone1_palone_lontanoa(r.X, r.Y + 1.4 * r.A, 5.5 * r.W, 1, r.X + 5.5 * r.W, r.Y, 1, 8 * r.A);
    r2 = proietta(m, T / 1000 + 1.5, 8, -1);
    r2.X = r2.X - 6 * r2.W - (T / 1000) * r2.W + (S1 / 1000) * r2.W;
    proiezione_x = r2.X;
    const double X = r2.X, Y = r2.Y, W = r2.W, A = r2.A;
    pl[1] = {CLng(X + (z + 4.52) * W), CLng(Y + 2.17 * A)};
    pl[5] = {CLng(X + (z + 0.22) * W), CLng(Y + 2.17 * A)};
    if (pali) {
      palone1_palone_lontanob(X, Y + 1.4 * A, (K1 + 5.5) * W, 1, X - K1 * W, Y, 1, 8 * A);
      if (tipo_palone == 2) palone2();
    }
    if (zona_fili_stazione == 0) {
      int32_t metro = m;
      binari_paloni(metro);
    }
  }

  // From here on the type is that of the pole at m + 50, the far end of the span about to be
  // drawn. A 0 at this pole is kept, so a missing pole at either end leaves out the wires that are
  // guarded by this value. The portal tests further down read the changed value too.
  if (tipo_palone > 0) tipo_palone = tipo_paloni(m + 50);
  penna_scena(calcola_colore_distanza_nebbia(colore_linea_aerea));

  // Wires from this section's poles to the farther ones.
  if (distanza_disegno < 500) {
    if (di >= 0 && df > 0 && binari) {
      if (di > 0) {
        // An x of 10000 in entry 0 means that no farther section has left its points yet, so there
        // is no span to draw and the points are just handed on.
        if (pl[0].x != 10000) disegna_linea_aerea_tratto_neutro(m, 4);
        pl[0] = pl[1];
        pl[2] = pl[3];
        pl[4] = pl[5];
        pl[6] = pl[7];
      } else {
        // At the station's first pole the station tracks' wires end on the line's wires: the left
        // one on entry 1, the right one on entry 3.
        pl[5] = pl[1];
        pl[7] = pl[3];
        if (pl[0].x != 10000 && tipo_palone > 0) coppia_fili(0, 4);
        pl[0] = pl[1];
        pl[2] = pl[3];
        if (distanza_disegno < 170) {
          // The bars held back earlier are drawn now, over the wires. They use the mast sections
          // that fusto computed for the left-hand pole, so no other fusto call may come in
          // between.
          tre_barre(r2.Y, r2.A);
          tavola_palo_sinistro(r2.Y, r2.A);
        }
      }
    } else {
      const int32_t N = numero_binari;
      const bool raccordo = st.scambi_esterni == 1;
      if (pl[0].x != 10000) {
        // Crossover wire, 150 m past the end or 200 m before the start: it runs from this pole's
        // left wire to the farther pole's right wire. The next case, 100 m nearer to the station,
        // crosses the other way.
        if ((df == -150 || di == -200) && raccordo) {
          pl[4] = pl[1];
          pl[5] = pl[2];
          if (tipo_palone >= 1) {
            // On a single track the second wire exists just between the crossovers. At 200 m
            // before the start the line's wire and the crossing one are drawn, at 150 m past the
            // end the line's wire alone.
            if (N == 2) coppia_fili(0, 3);
            else if (df < 1) filo(0);
            else {
              filo(0);
              filo(4);
            }
          }
        } else if ((df == -50 || di == -100) && raccordo) {
          pl[4] = pl[0];
          pl[5] = pl[3];
          if (tipo_palone >= 1) {
            if (N == 2) coppia_fili(0, 3);
            else if (df > 0) coppia_fili(0, 2);
            else {
              filo(0);
              filo(4);
            }
          }
        } else {
          const tipo_stazione* pr = stazione_precedente();
          // The previous station's exit may still be in view after the current station has
          // changed. With its end at 5000, the section at 5150 gets the first crossing and the one
          // at 5050 the second.
          if (pr != nullptr && N == 2 && pr->scambi_esterni == 1) {
            bool unisci = false;
            if (m == pr->fine + 150) {
              pl[4] = pl[1];
              pl[5] = pl[2];
              unisci = true;
            } else if (m == pr->fine + 50) {
              pl[4] = pl[0];
              pl[5] = pl[3];
              unisci = true;
            }
            if (unisci && tipo_palone > 0) coppia_fili(0, 3);
          }
          disegna_linea_aerea_tratto_neutro(m, 2);
        }
      }
      pl[0] = pl[1];
      pl[2] = pl[3];
      // The next nearer section lies inside the station and expects four far ends, so the station
      // tracks' wires begin on the line's wires at the end pole.
      if (df == 0) {
        pl[4] = pl[0];
        pl[6] = pl[2];
      }
    }
  }

  // End portal and departure signals, 50 m before the end, from pole 2's reference point.
  if (df == 50) {
    const double X = r2.X, Y = r2.Y, W = r2.W, A = r2.A;
    auto portale = [&](double trave, double secondo) {
      // The type is 1 just while the portal is drawn, then returns to the 0 that called for it, so
      // the later test for type 2 stays false.
      tipo_palone = 1;
      fusto(X - K1 * W, W);
      tre_barre(Y, A);
      palone1_barra_orizzontale(X + (0.3 - K1) * W, Y + 1.4 * A, trave * W, 0.21 * A);
      fusto(X + secondo * W, W);
      tre_barre(Y, A);
      tipo_palone = 0;
    };
    if (forma_galleria) {
      if (st.caratteristica_3 == 0) {
        // Hung from the vault: no portal, no supports, the discs lit as in a tunnel.
        const double y = Y + (altezza_testa_segnale_partenza_1 + 0.4 + 4) * W + 2;
        if (segnale_acceso(2)) testa(2, X + 1.5 * W + 2, y, W, 0, 1, false);
        if ((st.scambi_esterni != 0 || st.codice_scambi != 0) && segnale_acceso(3))
          testa(3, X + 11.5 * W, y, W, 0, 1, false);
      }
    } else if (binari) {
      if (tipo_palone == 0) portale(26.1, 22);
      // Each head is 0.1 m to the right of the x given for its support, half of the support's 0.2
      // m width: 2.6 m left becomes 2.5 m left, 2.4 m right becomes 2.5 m right.
      testa_aperta(1, X - (correzione(1) + 2.5) * W, Y, W);
      testa_aperta(2, X + (correzione(2) + 2.5) * W, Y, W);
      const double Xp = palo_x, Yp = palo_y, Wp = palo_larghezza;
      testa_aperta(3, Xp - (correzione(3) + 4.8) * Wp, Yp, Wp);
      testa_aperta(4, Xp + (0.1 - correzione(4)) * Wp, Yp, Wp);
    } else if (st.caratteristica_3 == 0) {
      if (tipo_palone == 0) portale(13.4, 13.6);
      const double g = tipo_palone == 2 ? 2.8 : 0;
      testa_aperta(2, X + (correzione(2) + 2.5 - 0.87 * g) * W, Y, W);
      // The third head hangs at the height of the first pair.
      if ((st.scambi_esterni != 0 || st.codice_scambi != 0) && segnale_acceso(3))
        testa(3, X + (correzione(1) + 10.5 + g) * W, Y, W, altezza_testa_segnale_partenza_1, 0, true);
    }
  }

  // Dwarf signals 40 m before the end.
  if (df == 0 && m - 48 > P && (binari || st.caratteristica_3 == 0)) {
    struct nano {
      double scostamento, k;
      bool presente;
    };
    const bool deviato = st.binario_laterale != 0;
    const double secondo_senza = forma_galleria ? -2.0 : -2.95;
    // The first number is an offset fed to the projection, the second a shift in metres made
    // afterwards on the screen. The columns differ by whether there are station tracks and whether
    // the train takes the side track.
    const nano tabella[4] = {
        binari ? (deviato ? nano{-3.4, -5, true} : nano{3.0, -11, true}) : nano{0, 0, false},
        binari ? (deviato ? nano{-3.95, 0, true} : nano{-3.4, 0, true}) : nano{secondo_senza, 0, true},
        binari ? (deviato ? nano{2.0, 0, true} : nano{2.6, 0, true}) : nano{1.7, 0, true},
        binari ? (deviato ? nano{6.3, 0, true} : nano{2.5, 5, true}) : nano{0, 0, false},
    };
    // One projection at the view's lateral position gives the scale for the whole row, so the four
    // signals have the same size; their own projections give just the position.
    const riferimento d = proietta(m - 40, spostamento_laterale_vista, 0, 1);
    palo_larghezza = d.W;
    for (int32_t i = 1; i <= 4; ++i) {
      const nano& n = tabella[i - 1];
      const int32_t aspetto = aspetti_marmotte_stazione[static_cast<size_t>(i)];
      if (!n.presente || aspetto <= 0) continue;
      const riferimento q = proietta(m - 40, n.scostamento, 0, 1);
      disegna_marmotta(q.X + n.k * d.W, q.Y, d.W, aspetto);
    }
  }

  // Terminus head and name boards.
  if (stazione_di_testa == 1) {
    // The walk comes from the far end, so this rectangle is stored one section before the terminus
    // head is drawn at 150 m.
    if (df == 100)
      rettangolo_testa = {CLng(r2.X - 15.8 * r2.W), CLng(r2.Y + 2.8 * r2.A), CLng(r2.X + 19 * r2.W),
                          CLng(r2.Y + 7 * r2.A)};
    if (df == 150) {
      // The signals and boards may have overwritten the projection variables; the terminus head
      // takes no arguments and needs the left-hand pole's point there.
      proiezione_x = r2.X;
      proiezione_y = r2.Y;
      proiezione_larghezza = r2.W;
      proiezione_altezza = r2.A;
      testa_stazione_2binari();
    }
  }
  if ((di == 100 || df == 50) && !coperta_qui) disegna_cartello_nome_stazione();
  // Puts this section's metre back in case one of the calls above has changed it.
  metro_disegno = m;
}

void fili_vicini_24() {
  const tipo_stazione& st = stazione_disegnata();
  const int32_t m = metro_disegno;
  const double P = posizione_treno;
  const int32_t p = posizione_treno_intera;
  const bool binari = st.lato_marciapiede != 0;
  auto& pl = punti_polilinea;
  if (p > 45) test_curva(curva_vicina_24, m);
  int32_t c = curva_vicina_24;
  const double z = scostamento_curva_paloni, zv = scostamento_curva_paloni_vicini;
  const double T = scostamento_binario_treno;
  // Metres run since section m. Most corrections below change with it, so that the wires follow
  // the train through the span.
  const double d = P - m;
  // Q1 and Q2 shape the line's left wire, Q3 and Q4 its right neighbour, Q5 and Q7 the outer left
  // wire, Q6 and Q8 the outer right one. ph is handed on for the two right-hand wires, where -1
  // has a meaning of its own.
  double ph = 0, Q1 = 0, Q2 = 0, Q3 = 0, Q4 = 0, Q5 = 0, Q6 = 0, Q7 = 0, Q8 = 0;

  // The train's own track is recognised by comparing its offset with those of the two station
  // tracks. These base values hold inside the station and are partly replaced below near its ends.
  if (T != 0 && T == scostamento_binario_stazione_1) {
    ph = d <= 38 ? 300 : -1;
    Q1 = 2.49;
    Q3 = 4.3;
    fnvdstb2(c, Q2, Q4, Q5, Q6);
    if (c == 0) {
      Q4 += 0.7 * zv;
      Q5 += 0.8 * zv;
      Q6 += 0.9 * zv;
    }
  } else if (T != 0 && T == scostamento_binario_stazione_2) {
    ph = d <= 32 ? 900 : -1;
    Q1 = 0.21 * z + 3.012;
    Q3 = z + 4;
    fnvdstb1(c, Q2, Q4, Q5, Q6);
    if (c == 0) {
      Q2 += 0.21 * zv;
      Q4 += 0.89 * zv;
      Q5 += zv;
      Q6 += 0.89 * zv;
    }
  } else {
    ph = 0;
    Q3 = z + 4 - 0.43;
    Q4 = 0.89 * zv + 3.5 + 0.0017 * c;
  }

  const int32_t di = distanza_disegno_inizio_stazione, df = distanza_disegno_fine_stazione;
  if (st.binario_laterale != 0) {
    if (di == 0) {
      Q1 = 2.5;
      Q3 = z + 4 - 0.43;
      fnvdingressob1(c, Q2, Q4, Q5, Q6);
      if (c == 0 && zv > 0) {
        Q4 += 0.35;
        Q5 += 0.38;
        Q6 += 0.36;
      }
      Q7 = -0.48;
      // At 20 m into the span this gives (20 - 10) * 40 = 400; up to 10 m it is 0, and from 32 m
      // on the right-hand wires are folded away.
      ph = d >= 32 ? -1 : d > 10 ? CLng((d - 10) * 40) : 0;
    }
    if (di == 50) {
      Q1 = 3.1;
      fnvdingresso2b1(c, Q2, Q4, Q5, Q6);
      if (c == 0 && zv < 0) {
        Q2 -= 0.1;
        Q4 += 0.09;
        Q5 -= 0.38;
      }
    }
    if (df == 100) Q1 = 2.9;
    if (df == 50) {
      Q2 = c > 0 ? 3.18 : 3.08;
      Q1 = 0;
      Q7 = 3.75;
      Q8 = 3.0;
      Q5 = zv - 6.75 - std::abs(c) / 700.0;
      Q3 = z + 4 - 0.1;
      Q4 = fn302(c) + 0.89 * zv + 4;
      Q6 = fn402(c) + 0.89 * zv + 7.6;
      // The -22 is an ordinary value here, not the -1 that folds the wires. At 20 m the formula
      // gives 12 * 16.667, rounded to 200.
      ph = d >= 32 ? -22 : CLng(-(d - 32) * 16.667);
    }
    if (df == 0) {
      Q3 = z + 4 - 0.43;
      Q4 = 0.89 * zv + 3.67;
    }
  } else if (binari) {
    if (di == 0) {
      Q1 = 1.9;
      Q3 = z + 4 + 0.07;
      fnvdingressob2(c, Q2, Q4, Q5, Q6);
      if (c == 0 && zv > 0) {
        Q4 += 0.35;
        Q5 += 0.38;
        Q6 += 0.36;
      }
      Q7 = 0.2;
      ph = 0;
      if (d > 38.5) ph = -1;
      else if (d > 25) ph = CLng((d - 25) * 10);
    }
    if (di == 50) {
      Q1 = 2.57;
      fnvdingresso2b2(c, Q2, Q4, Q5, Q6);
      if (c == 0 && zv > 0) {
        Q4 += 0.2;
        Q5 += 0.3;
        Q6 += 0.1;
      }
    }
    if (df == 100) Q1 = 2.0;
    if (df == 50) {
      Q1 = 0;
      Q2 = c > 0 ? c / 400.0 + 2.42 : 2.42;
      Q3 = c < 0 ? c / 25.0 + 3.85 : 3.85;
      Q4 = fn301(c) + 0.7 * zv + 4;
      Q5 = c / 140.0 + 0.8 * zv - 6.04 + 0.07;
      Q6 = fn401(c) + 0.9 * zv + 4;
      Q7 = 3.7;
      Q8 = 2.8;
      // Stays at 200 for the first 9 m and then falls by 5.714 per metre: at 44 m it is 200 - 35 *
      // 5.714, rounded to 0.
      ph = d > 9 ? CLng(200 - (d - 9) * 5.714) : 200;
    }
    if (df == 0) {
      Q3 = z + 4 - 0.43;
      Q4 = c / 400.0 + 0.89 * zv + 3.53;
    }
  }

  // With -1 both right-hand wires shrink to their far point, so they vanish without a change in
  // the number of wires drawn.
  if (ph == -1) {
    pl[3] = pl[2];
    pl[7] = pl[6];
  } else {
    pl[3] = punto_filo_vicino(m, Q3, Q4, 5.625, ph);
    pl[7] = punto_filo_vicino(m, Q3 + 3.5 - Q8, Q6, 5.625, ph);
  }
  pl[1] = punto_filo_vicino(m, z - Q1, zv - Q2, 5.7, 0);
  pl[5] = punto_filo_vicino(m, z - Q1 - 3.8 + Q7, Q5, 5.7, 0);

  int32_t fili = 4;
  if (di >= 0 && df > 0 && binari) {
    disegna_linea_aerea_tratto_neutro(metro_disegno, fili);
    return;
  }
  fili = 2;
  const double f0 = frazione_sfalsamento(0);
  auto raccordo_lontano = [&] {
    // Near end of the crossing wire, sliding from the left wire towards the right one as the train
    // advances: with x values 100 and 510 and a fraction of 0.25 it lies at 100 + 400 * 0.25 =
    // 200.
    pl[4] = {CLng(pl[1].x + (pl[3].x - pl[1].x - 10) * f0), pl[1].y};
    pl[5] = pl[2];
    fili = 3;
  };
  auto raccordo_vicino = [&] {
    pl[4] = pl[0];
    // The mirror case starts at the right wire: with the same 100 and 510, class 0 and fraction
    // 0.25 the result is 504 - 400 * 0.25 = 404.
    pl[5] = {CLng(c / 5.0 + pl[3].x - 6 + (pl[1].x - pl[3].x + 10) * f0), pl[3].y};
    fili = 3;
  };
  if (st.scambi_esterni == 1) {
    if (df == -150 || di == -200) raccordo_lontano();
    else if (df == -50 || di == -100) raccordo_vicino();
  }
  const tipo_stazione* pr = stazione_precedente();
  if (pr != nullptr && pr->scambi_esterni == 1) {
    if (m == pr->fine + 150) raccordo_lontano();
    else if (m == pr->fine + 50) raccordo_vicino();
  }
  disegna_linea_aerea_tratto_neutro(metro_disegno, fili);
}

// The tunnel form's set-up: the frame's terminus start, and head adjustments that no step uses.
void preparazione_galleria_24() {
  const tipo_stazione& st = stazione_disegnata();
  const int32_t p = posizione_treno_intera;
  if (st.caratteristica_2 == 1) {
    // Moves the start of the walk so that it begins 100 m before the terminus: with the end at
    // 10000, the train at 9120 and a visibility of 500 it is 10000 - 100 - 9100 - 500 = 300.
    scostamento_inizio_disegno = CLng(st.fine - 100 - Int(p / 50.0) * 50 - distanza_visibilita);
    stazione_di_testa = 1;
  } else {
    scostamento_inizio_disegno = 0;
    stazione_di_testa = 0;
  }
  // With zero adjustments the call still matters: it fills the signal terms and the common head
  // height that the section reads.
  imposta_segnali(0, 0, 0, 0);
}

void poligono(const POINTAPI* punti, int32_t n) { risultato_api = Polygon(tela_scena, punti, n); }

// The world point of line metre k at lateral offset o, and its screen point at height h.
tipo_punto punto_laterale(int32_t k, double o) {
  // The step from metre k to k + 1, turned by a right angle, serves as the unit across the line:
  // from (0, 0) to (0, 1) an offset of -15 gives (-15, 0). The wider type keeps k + 1 from
  // overflowing.
  const tipo_punto& p0 = punto_linea_vista(k);
  const tipo_punto& p1 = punto_linea_vista(int64_t(k) + 1);
  return {p0.x + o * (p1.y - p0.y), p0.y + o * (p0.x - p1.x)};
}
POINTAPI sullo_schermo(const tipo_punto& q, double h) {
  double xx = 0, yy = 0;
  trasforma_coordinate(xx, yy, q.x, q.y, h);
  return {CLng((centro_orizzontale + xx) * scala_orizzontale), CLng((centro_verticale + yy) * scala_verticale)};
}
// The point at fraction f of the way from a to b.
tipo_punto tra(const tipo_punto& a, const tipo_punto& b, double f) { return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f}; }

// The underground station after the wires next to the train: the platform cut at the tunnel
// wall, the name boards on the wall and the building in it.
void dopo_galleria_24() {
  const tipo_stazione& st = stazione_disegnata();
  const int32_t r = st.centro, p = posizione_treno_intera;
  // The platform outline grows from the middle of its array: row 1 is the pair 99 and 100, row n
  // the pair 100 - n and 99 + n. With n at most 100 the indices stay within 0 to 199.
  const int32_t n = righe_marciapiedi[2], nb = righe_marciapiedi[3];
  // Outlines the bed did not build, or built past its buffer, give no cut.
  if (n <= 0 || n > 100 || p <= r - 450 || !coperta(r)) return;
  const auto& M = punti_marciapiede_b;
  auto& B = punti_bordo_marciapiede_b;
  auto x = [&](int32_t i) { return M[static_cast<size_t>(i)].x; };
  auto y = [&](int32_t i) { return M[static_cast<size_t>(i)].y; };
  auto& q = punti_poligono;
  // The platform is cut to 70 percent of its width at the first and the last row: with edges at
  // 200 and 300 the cut lies at 270.
  q[0] = {CLng(x(100) + 0.7 * (x(99) - x(100))), y(99)};
  q[1] = {x(100), y(100)};
  q[2] = {x(99 + n), y(99 + n)};
  q[3] = {CLng(x(99 + n) + 0.7 * (x(100 - n) - x(99 + n))), y(100 - n)};
  const double d = r - p - 150;
  const bool bordo = nb > 0 && nb <= 100;
  if (bordo) {
    // The last row of the edge band is pulled to the cut, then the band is filled as one outline:
    // 40 rows use the 80 points from 60 to 139.
    B[static_cast<size_t>(99 + nb)].x = q[3].x;
    B[static_cast<size_t>(100 - nb)].x = q[3].x;
    const int32_t cb = calcola_colore_distanza(colore_stazione_marciapiede_bordo_galleria, d, 1, 1.0);
    penna_scena(cb);
    riempimento_scena(cb);
    poligono(&B[static_cast<size_t>(100 - nb)], 2 * nb);
  }
  const int32_t cm = calcola_colore_distanza(colore_stazione_marciapiede_galleria, d, 1, 1.0);
  penna_scena(cm);
  riempimento_scena(cm);
  poligono(q.data(), 4);
  // The board beyond the building is drawn first and the one at r - 40 last, so that the nearer
  // things cover the farther ones.
  int32_t metro = r + 25;
  disegna_cartello_nome_stazione_galleria(metro);

  if (st.caratteristica_5 != 0 && r + 4 - p > 19) {
    penna_scena(calcola_colore_distanza(colore_stazione_fabbricato_viaggiatori_bordo_galleria, d, 1, 1.0));
    riempimento_scena(calcola_colore_distanza(colore_stazione_fabbricato_viaggiatori_struttura_galleria, d, 1, 1.0));
    // The near end of the building is held at least 18 m ahead of the train. The condition above
    // puts the far end at 20 m or more, so the front never turns inside out.
    const int32_t e = r - 4 - p >= 18 ? r - 4 : p + 18;
    const tipo_punto N15 = punto_laterale(e, -15), N17 = punto_laterale(e, -17.2), F15 = punto_laterale(r + 4, -15);
    const POINTAPI N15a = sullo_schermo(N15, 0), N15b = sullo_schermo(N15, 4);
    const POINTAPI F15a = sullo_schermo(F15, 0), F15b = sullo_schermo(F15, 4);
    // The front face only while it faces the view; then its window band.
    if (N15a.x < F15a.x) {
      q[12] = N15a;
      q[13] = N15b;
      q[14] = F15b;
      q[15] = F15a;
      poligono(&q[12], 4);
      // The window band covers the front from 10 to 90 percent of its length, between 1.5 and 3.6
      // m up.
      const tipo_punto v1 = tra(N15, F15, 0.1), v9 = tra(N15, F15, 0.9);
      q[12] = sullo_schermo(v1, 3.6);
      q[13] = sullo_schermo(v1, 1.5);
      q[14] = sullo_schermo(v9, 1.5);
      q[15] = sullo_schermo(v9, 3.6);
      poligono(&q[12], 4);
    }
    // The end wall needs the far end more than 27 m ahead, that is the near end more than 19 m, so
    // it is drawn just while that end is still at its real place and not held at 18 m.
    if (r + 4 - p > 27) {
      q[12] = sullo_schermo(N17, 0);
      q[13] = sullo_schermo(N17, 4);
      q[14] = N15b;
      q[15] = N15a;
      poligono(&q[12], 4);
    }
  }
  metro = r - 40;
  disegna_cartello_nome_stazione_galleria(metro);
}

constexpr strati_stazione strati_24{
    .sezione = sezione_24, .fili_vicini = fili_vicini_24, .lato_fabbricato = 0, .cippi_nel_nucleo = 1};
// No passenger building beside the line: the tunnel form draws its own in the wall.
constexpr strati_stazione strati_24_galleria{.sezione = sezione_24,
                                             .fili_vicini = fili_vicini_24,
                                             .lato_fabbricato = -1,
                                             .preparazione = preparazione_galleria_24,
                                             .cippi_nel_nucleo = 1,
                                             .dopo = dopo_galleria_24};

// --- Layout 23 ------------------------------------------------------------------------------

bool mast_rinviato = false;     // an inside section's left-hand mast waits for its wires
bool ultima_dentro_23 = false;  // the last section drawn in view lay inside the station
int32_t curva_vicina_23 = 0;

void preparazione_23() {
  mast_rinviato = false;
  ultima_dentro_23 = false;
  // Never a terminus, whatever the record says.
  stazione_di_testa = 0;
  scostamento_inizio_disegno = 0;
  // The adjustments bring heads 1 and 2 to the mast when the record asks for a common arrangement:
  // the supports then stand at 8.14 - 7.4 = 0.74 m to the left and 1.4 - 0.27 = 1.13 m to the
  // right of it.
  imposta_segnali(-7.4, -0.27, 0, 0);
}

// Draws one section of layout 23 in the same order as layout 24, with three wires inside the
// station instead of four: the line's, the other main track's and the station track's on the left.
void sezione_23() {
  const tipo_stazione& st = stazione_disegnata();
  const int32_t m = metro_disegno;
  const double P = posizione_treno;
  const int32_t di = distanza_disegno_inizio_stazione, df = distanza_disegno_fine_stazione;
  const bool dentro = di > 0 && df > 0;
  const bool deviato = st.binario_laterale != 0;
  auto& pl = punti_polilinea;

  // The station track lies 9 m to the left; the other station offsets are the open line's.
  scostamento_binario_treno = dentro && deviato ? -9000 : 0;
  scostamento_binario_stazione_1 = scostamento_binario_stazione_2 = 0;
  scostamento_intervia_stazione = 0;
  valori_k_stazione[3] = 0;
  // As the sections come from far to near, the value left after the walk tells the near wires
  // where the section closest to the train lies.
  ultima_dentro_23 = dentro;
  const double tb = scostamento_binario_treno;

  const double sh = scostamento_curva_paloni;
  int32_t c = 0;
  test_curva(c, m);
  double c1 = sh, c2 = sh, c3 = sh, c4 = sh;
  const double o1 = sh, o2 = sh, o4 = sh;
  // c2 and c4 steer the line's left and right arms, c1 the station track's arm. At an end pole
  // class 16 gives c2 = 1 and c4 = 1, class -16 gives -1 for both.
  if (di == 0 || df == 0) {
    c2 = 1;
    c4 = -1;
    if (std::abs(c) > 14) {
      if (c < 1) c2 = -1;
      else c4 = 1;
    }
  }
  if ((di == 50 || df == 50) && std::abs(c) > 14) {
    if (c < 1) {
      c3 = -1;
      if (c < -18) c4 = -1;
    } else {
      if (c > 18) c1 = 1;
      c2 = 1;
    }
  }
  (void)c3;

  const bool vicino = distanza_disegno < 171;
  const bool coperta_qui = coperta(m);
  const double dd = distanza_disegno;
  int32_t& u = spostamento_vicino_fine_stazione;
  int32_t k = 0;
  if (vicino) {
    if (df != 0 || m - P >= 50) u = 0;
    else if (deviato) u = CLng((m - P - 50) / 3);
    k = u;
  }

  // Right-hand reference R, 2.35 m right of the line.
  const double div = vicino ? 800 : 1000;
  riferimento R = proietta(m, tb / div + 2.35, 8, 1);
  palo_larghezza = R.W;
  if (vicino) {
    R.X -= k;
    proiezione_x2 -= k;
    R.Y += k;
    proiezione_y2 += k;
  }
  R.X -= (tb / div) * R.W;
  palo_x = R.X;
  palo_y = R.Y;
  {
    const double X = R.X, Y = R.Y, W = R.W, A = R.A;
    const bool gruppo = !vicino || zona_fili_stazione == 1 || fase_transizione_binari == 2;
    if (vicino && gruppo && df == 50 && segnale_acceso(3))
      sostegno(X + 4.1 * W, Y - 0.3 * W, W, (termine(3) + 3.3) * W);
    // Entry 3 is set in both forms and whether or not the pole itself is drawn, because the spans
    // depend on it.
    pl[3] = {CLng(X + (sh + 1.58) * W), CLng(Y + (2.2 + k / 400.0) * A)};
    if (vicino && gruppo) {
      if (coperta_qui) {
        fusto(X + 5.5 * W, W);
        tavola_palo_destro(Y, A);
        int32_t metro = m;
        binari_paloni(metro);
      } else {
        if (dd > 8) {
          palone1_isolatore_alto(CLng(X + (sh + 1.45) * W), CLng(Y + 1.4 * A), W);
          if (dentro) palone1_isolatore_alto(CLng(X + (sh - 2.65) * W), CLng(Y + 1.4 * A), W);
          palone1_linea_inclinata(X + 2.6 * W, Y + 1.4 * A, 3.2 * W, -0.85 * A);
        }
        if (dd > 7) palone1_poligolazione(X + ((c4 >= 0 ? 1.32 : 1.71) + o4) * W, Y + 1.5 * A, W, c4 >= 0 ? -1 : 1);
        if (dd > 8) palone1_barra_orizzontale(X, Y + 1.4 * A, 5.7 * W, 0.17 * A);
        fusto(X + 5.5 * W, W);
        if (dd > 10) tre_barre(Y, A);
        tavola_palo_destro(Y, A);
      }
    } else if (!vicino && !coperta_qui) {
      palone1_palone_lontanoa(X, Y + 1.4 * A, 5.5 * W, 1, X + 5.5 * W, Y, 1, 8 * A);
    }
  }

  // Left-hand reference L, 4.5 m left of the line.
  riferimento L = proietta(m, tb / div + 1.5, 8, -1);
  L.X = L.X - 6 * L.W - (tb / div) * L.W;
  proiezione_x = L.X;  // the type-2 portal stands on this mast
  {
    const double X = L.X, Y = L.Y, W = L.W, A = L.A;
    if (vicino && df == 50) {
      const double e1 = correzione(1), e2 = correzione(2);
      if (e1 != 0) {
        const double S = std::max(termine(1), termine(2));
        if (segnale_acceso(1)) sostegno(X - (e1 + 8.14) * W, Y - (S + 0.3) * W, W, (S + 3.2) * W);
        if (segnale_acceso(2)) sostegno(X + (e2 + 1.4) * W, Y - (S + 0.3) * W, W, (S + 3.2) * W);
      } else {
        if (segnale_acceso(1)) sostegno(X - 8.14 * W, Y - 0.3 * W, W, (termine(1) + 3.3) * W);
        if (segnale_acceso(2)) sostegno(X + 1.4 * W, Y - 0.3 * W, W, (termine(2) + 3.3) * W);
      }
    }
    pl[1] = {CLng(X + (sh + 4.52) * W), CLng(Y + 2.17 * A)};
    // The station track's wire lies 4.52 + 5.03 = 9.55 m to the left of the line's wire at the
    // same pole.
    pl[5] = {CLng(X + (sh - 5.03) * W), CLng(Y + 2.17 * A)};
    if (vicino) {
      if (coperta_qui) {
        fusto(X, W);
        tavola_palo_sinistro(Y, A);
      } else {
        if (dd > 8 && dd < 70) {
          palone1_isolatore_alto(CLng(X + (sh + 4.4) * W), CLng(Y + 1.4 * A), W);
          if (dentro) palone1_isolatore_alto(CLng(X + (sh - 5.1) * W), CLng(Y + 1.4 * A), W);
        }
        if (dd > 8) palone1_linea_inclinata(X + 0.27 * W, Y + 0.6 * A, 3.2 * W, 0.85 * A);
        if (dd > 7) {
          palone1_poligolazione(X + ((c2 > 0 ? 4.35 : 4.7) + o2) * W, Y + 1.5 * A, W, c2 > 0 ? -1 : 1);
          if (dentro) palone1_poligolazione(X + (o1 - (c1 > 0 ? 5.08 : 4.8)) * W, Y + 1.5 * A, W, c1 > 0 ? -1 : 1);
        }
        if (dd > 8) {
          palone1_barra_orizzontale(X + 0.3 * W, Y + 1.4 * A, 5.7 * W, 0.17 * A);
          // A negative length makes the beam run to the left, over the station track: from 0.15 m
          // to -8.35 m at the portal section, to -6.55 m elsewhere.
          if (dentro) palone1_barra_orizzontale(X + 0.15 * W, Y + 1.4 * A, (df == 50 ? -8.5 : -6.7) * W, 0.17 * A);
        }
        fusto(X, W);
        if (dentro) {
          mast_rinviato = true;  // its sections go over the station track's wires
        } else {
          tre_barre(Y, A);
          tavola_palo_sinistro(Y, A);
        }
        if (tipo_palone == 2) palone2();
      }
    } else {
      if (!coperta_qui) {
        palone1_palone_lontanob(X, Y + 1.4 * A, 5.5 * W, 1, X, Y, 1, 8 * A);
        if (tipo_palone == 2) palone2();
      }
      // Outside the wire zone the lineside objects are drawn from the far form; the near form
      // draws them in a covered section.
      if (zona_fili_stazione == 0) {
        int32_t metro = m;
        binari_paloni(metro);
      }
    }
  }

  // As in layout 24, the type now describes the far end of the span, and a 0 at either pole
  // suppresses the wires guarded by it.
  if (tipo_palone > 0) tipo_palone = tipo_paloni(m + 50);
  penna_scena(calcola_colore_distanza_nebbia(colore_linea_aerea));

  // Wires: a = 0-1 the line's, b = 2-3 the other main track's, c = 4-5 the station track's.
  if (dd < 500) {
    const bool doppio = numero_binari == 2;
    const bool precedente_c = pl[0].x != 10000;
    const bool raccordo = st.scambi_esterni == 1;
    auto abc = [&] {
      if (tipo_palone > 0) coppia_fili(0, 3);
    };
    auto a_poi = [&](bool b, bool cc) {
      if (tipo_palone <= 0) return;
      filo(0);
      if (b) filo(2);
      if (cc) filo(4);
    };
    // Three cases: outside the station, the end pole included, two wires and perhaps a crossing
    // one; inside, three wires; at the first pole, three wires with the station track's joined to
    // the line's.
    if (di < 0 || df < 1) {
      if (precedente_c) {
        if ((df == -150 || di == -200) && raccordo) {
          pl[4] = pl[1];
          pl[5] = pl[2];
          if (doppio) abc();
          else a_poi(false, df > 0);
        } else if ((df == -50 || di == -100) && raccordo) {
          pl[4] = pl[0];
          pl[5] = pl[3];
          if (doppio) abc();
          else a_poi(df > 0, df <= 0);
        } else {
          const tipo_stazione* pr = stazione_precedente();
          if (pr != nullptr && doppio && pr->scambi_esterni == 1) {
            if (m == pr->fine + 150) {
              pl[4] = pl[1];
              pl[5] = pl[2];
              abc();
            } else if (m == pr->fine + 50) {
              pl[4] = pl[0];
              pl[5] = pl[3];
              abc();
            }
          }
          disegna_linea_aerea_tratto_neutro(m, 2);
        }
      }
      pl[0] = pl[1];
      pl[2] = pl[3];
      // Prepares the far end of the station track's wire for the next section, the first one
      // inside, so that it starts on the line's wire.
      if (df == 0) {
        pl[4] = pl[0];
        pl[6] = pl[2];
      }
    } else if (di > 0) {
      if (precedente_c) disegna_linea_aerea_tratto_neutro(m, 3);
      pl[0] = pl[1];
      pl[2] = pl[3];
      pl[4] = pl[5];
    } else {
      pl[5] = pl[1];  // the station track's wire ends on the line's
      pl[7] = pl[3];
      if (precedente_c) abc();
      pl[0] = pl[1];
      pl[2] = pl[3];
    }
  }

  // The deferred left-hand mast, over its own wires.
  if (mast_rinviato && vicino) {
    tre_barre(L.Y, L.A);
    tavola_palo_sinistro(L.Y, L.A);
  }

  // Exit portal and departure signals 1 to 3, 50 m before the end.
  if (df == 50) {
    const double X = L.X, Y = L.Y, W = L.W, A = L.A;
    if (tipo_palone == 0) {
      tipo_palone = 1;
      // The portal's masts stand 9.7 m to the left and 12.8 m to the right of the reference, which
      // is the 22.5 m length of its beam.
      fusto(X - 9.7 * W, W);
      tre_barre(Y, A);
      palone1_barra_orizzontale(X - 9.5 * W, Y + 1.4 * A, 22.5 * W, 0.21 * A);
      fusto(X + 12.8 * W, W);
      tre_barre(Y, A);
      tipo_palone = 0;
    }
    testa_aperta(1, X - (correzione(1) + 8.1) * W, Y, W);
    testa_aperta(2, X + (correzione(2) + 1.5) * W, Y, W);
    testa_aperta(3, palo_x + 4.2 * palo_larghezza, palo_y, palo_larghezza);
  }

  // Dwarf signals 1 to 3 at the end.
  if (df == 0 && m - 48 > P) {
    const riferimento d = proietta(m - 40, spostamento_laterale_vista, 0, 1);
    const double w = d.W;
    palo_larghezza = w;
    // 4 / w is 4 pixels expressed in metres, so that part of the offset stays constant on the
    // screen: at 20 pixels per metre it is 0.2, in total 1.4 m.
    const double scostamenti[3] = {deviato ? -4.2 : 2.0, deviato ? -2.7 : -2.4, deviato ? 4 / w + 1.2 : 1.8};
    const double spostamenti[3] = {deviato ? -5.0 : -11.2, 0, 0};
    for (int32_t i = 1; i <= 3; ++i) {
      // The aspects are counted from 1 and the local tables from 0; an aspect of 0 or less means
      // that no signal is drawn.
      const int32_t aspetto = aspetti_marmotte_stazione[static_cast<size_t>(i)];
      if (aspetto <= 0) continue;
      const riferimento q = proietta(m - 40, scostamenti[i - 1], 0, 1);
      disegna_marmotta(q.X + spostamenti[i - 1] * w, q.Y, w, aspetto);
    }
  }

  // Name boards on the right.
  if (!coperta_qui && (di == 100 || df == (st.opzione_1 != 0 ? 100 : 50))) disegna_cartello_nome_stazione_dx();
  metro_disegno = m;
}

// The near shift is cleared after the walk, also when the wires next to the train are skipped.
void dopo_23() {
  // Takes effect 6 m before the next pole, for instance at 1044 m, so the shift does not reach the
  // following span.
  if (Mod(posizione_treno_intera, 50) == 44) spostamento_vicino_fine_stazione = 0;
}

void fili_vicini_23() {
  const tipo_stazione& st = stazione_disegnata();
  const int32_t m = metro_disegno;
  const double P = posizione_treno;
  const int32_t p = posizione_treno_intera;
  auto& pl = punti_polilinea;
  if (p > 45) test_curva(curva_vicina_23, m);
  int32_t c = curva_vicina_23;
  const double sh = scostamento_curva_paloni, sn = scostamento_curva_paloni_vicini;
  const double tb = scostamento_binario_treno;
  const bool deviato = st.binario_laterale != 0;
  const double d = P - m;
  // Qa and Qb shape the line's wire, Q1 and Q2 the other main track's, Q3 and Q5 the station
  // track's. q is passed on for the three of them, r is added for the first two alone.
  double q = 0, r = 0, Qa = 0, Qb = 0, Q1 = 0, Q2 = 0, Q3 = 0, Q5 = 0;
  spostamento_vicino_fine_stazione = 0;

  if (ultima_dentro_23 && tb == 0) {
    q = d <= 38 ? 150 : -1;
    Q1 = 3.54;
    Q5 = -4.0;
    fnvdst_23_b2(c, Qb, Q2, Q3);
    if (c == 0) {
      Q2 += 0.9 * sn;
      Q3 += 0.9 * sn;
    }
  } else if (ultima_dentro_23) {
    // At 25 m into the span the value is 130 - 50 = 80, at 10 m it is 230. Unlike in layout 24, -1
    // folds no wire here; it is passed on like other values.
    q = d > 32 ? -1 : std::clamp<double>(CLng(130 - (d - 20) * 10), -1, 350);
    r = 200;
    spostamento_vicino_fine_stazione = 200;
    Q5 = -3.88;
    Qa = 0.21 * sh + 1.902;
    Q1 = sh + 1;
    fnvdst_23_b1(c, Qb, Q2, Q3);
    if (c == 0) {
      Qb += 0.21 * sn;
      Q2 += 0.89 * sn;
      Q3 += 0.89 * sn;
    }
  } else {
    Q1 = sh + 3.57;
    Q2 = 0.89 * sn + 3.5 + 0.0017 * c;
  }

  const int32_t di = distanza_disegno_inizio_stazione, df = distanza_disegno_fine_stazione;
  if (di == 0) {
    if (deviato) {
      Qa = 1.7;
      Q1 = sh + 1.5;
      fnvdingresso_23_b1(c, Qb, Q2, Q3);
      Q5 = -3.8;
      q = 100;
    } else {
      Qa = -0.2;
      Q5 = -1.6;
      Q1 = sh + 3.62;
      fnvdingresso_23_b2(c, Qb, Q2, Q3);
      q = d > 38.5 ? -1 : d > 25 ? CLng((d - 25) * 10) : 0;
    }
    if (c == 0 && sn > 0) {
      Q2 += 0.35;
      Q3 += 0.38;
    }
  }
  if (di == 50 && deviato) {
    fnvdingresso_23_2b1(c, Qb, Q2, Q3);
    if (c == 0 && sn > 0) {
      Qb += 0.09;
      Q2 += 0.4;
      Q3 += 0.41;
    }
  }
  if (df == 50) {
    if (deviato) {
      Qb = c > 0 ? 1.57 : 1.47;
      Qa = 0;
      Q5 = 3.75;
      Q3 = sn - 9.39 - std::abs(c) / 700.0;
      Q1 = sh + 3.9;
      Q2 = fn302(c) + 0.89 * sn + 1.43;
      // At 10 m the result is (20 - 10) * 12 = 120; it turns negative beyond 20 m and jumps to -22
      // at 32 m.
      q = d >= 32 ? -22 : CLng((20 - d) * 12);
    } else {
      Qa = 0;
      Qb = -0.001 * c - 0.01 + (c > 0 ? c / 400.0 : 0);
      Q1 = 3.8 + (c < 0 ? c / 25.0 : 0);
      Q2 = 0.2 * fn301(c) + 0.9 * sn + 2.67;
      Q3 = c / 45.0 + 0.8 * sn - 8.29;
      Q5 = 3.23;
      q = d > 9 ? CLng(200 - (d - 9) * 5.714) : 200;
    }
  }
  if (df == 0) {
    Q1 = sh + 3.57;
    Q2 = deviato ? 0.89 * sn + 3.67 : 0.89 * sn + 3.53 + c / 400.0;
  }

  // Points projecting far outside the screen keep their previous value.
  const POINTAPI p3 = punto_filo_vicino(m, Q1, Q2, 5.625, q + r);
  // A rejected point leaves the entry as the last section set it, so the wire is still drawn with
  // usable coordinates.
  if (punto_filo_accettabile(p3.x, p3.y, 14000, 12000)) pl[3] = p3;
  pl[1] = punto_filo_vicino(m, sh - Qa, sn - Qb, 5.7, q + r);
  const POINTAPI p5 = punto_filo_vicino(m, sh - Qa - 3.8 + Q5, Q3, 5.7, q);
  if (punto_filo_accettabile(p5.x, p5.y, 12000, 12000)) pl[5] = p5;

  int32_t n = 3;
  if (di < 0 || df < 1) {
    n = 2;
    const double f = frazione_sfalsamento(q);
    auto lontano = [&] {
      // Near end of the crossing wire, moving between the two wires with the fraction of the span
      // run, as in layout 24; the third wire is counted just when one of these two steps has run.
      pl[4] = {CLng((pl[3].x - pl[1].x - 10) * f + pl[1].x), pl[1].y};
      pl[5] = pl[2];
      n = 3;
    };
    auto vicino = [&] {
      pl[4] = pl[0];
      pl[5] = {CLng(c / 5.0 + pl[3].x - 6 + (pl[1].x - pl[3].x + 10) * f), pl[3].y};
      n = 3;
    };
    if (st.scambi_esterni == 1) {
      if (df == -150 || di == -200) lontano();
      else if (df == -50 || di == -100) vicino();
    }
    const tipo_stazione* pr = stazione_precedente();
    if (pr != nullptr && pr->scambi_esterni == 1) {
      if (m == pr->fine + 150) lontano();
      else if (m == pr->fine + 50) vicino();
    }
  } else if (ultima_dentro_23 && deviato) {
    // On the station track the near ends leave the view at the right one wire after the other.
    const int32_t g = Mod(CLng(P - m), 50);
    if (g > 36) pl[0].x = pl[1].x = 650;
    if (g > 30) pl[2].x = pl[3].x = 650;
    if (g > 42) pl[4].x = pl[5].x = 650;
  }
  disegna_linea_aerea_tratto_neutro(metro_disegno, n);
}

constexpr strati_stazione strati_23{.sezione = sezione_23,
                                    .fili_vicini = fili_vicini_23,
                                    .lato_fabbricato = 1,
                                    .preparazione = preparazione_23,
                                    .cippi_nel_nucleo = 1,
                                    .dopo = dopo_23};

}  // namespace

// The limits themselves are accepted. The values are widened before abs, since the smallest 32-bit
// number has no positive counterpart in 32 bits.
bool punto_filo_accettabile(int32_t x, int32_t y, int32_t lim_x, int32_t lim_y) {
  return std::abs(int64_t(x)) <= lim_x && std::abs(int64_t(y)) <= lim_y;
}

void disegna_stazione24_paloni_oggetti() {
  // The tunnel form is chosen by the section at the station's centre alone. The index is tested
  // first because the record is read for that centre.
  if (stazione_corrente > 0 && stazione_corrente < numero_stazioni_scenario &&
      coperta(stazione_disegnata().centro)) {
    disegna_stazione24_paloni_oggetti_galleria();
    return;
  }
  // Marks that there is no farther pole yet; without it the first section would draw a span to a
  // point left from an earlier pass.
  punti_polilinea[0].x = 10000;
  forma_galleria = false;
  passo_stazione(strati_24);
}

void disegna_stazione23_paloni_oggetti() { passo_stazione(strati_23); }

void disegna_stazione24_paloni_oggetti_galleria() {
  // The flag is read by sezione_24, which serves both forms, so it has to be set for the whole
  // pass and cleared afterwards.
  forma_galleria = true;
  passo_stazione(strati_24_galleria);
  forma_galleria = false;
}

}  // namespace vardomix
