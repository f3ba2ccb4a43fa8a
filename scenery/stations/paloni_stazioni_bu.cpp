/*
 * Draws the masts, wire spans, departure and dwarf signals and name boards of four station
 * layouts, one position at a time, from far to near. Each layout hands passo_stazione a set-up, a
 * section step and a near-wire step. The section step projects its masts, writes the wire points
 * of this pole into the shared buffer P, draws the span back to the previous pole and then moves
 * the points on. The near-wire step closes the last span at the point above the train. State
 * passes between the steps through v, the near-wire terms and the palo_, tavola_ and proiezione_
 * globals, so the order of calls within a step matters.
 */
#include "scenery/stations/paloni_stazioni_bu.h"

#include <algorithm>
#include <cmath>

#include "frame/stato_frame.h"
#include "platform/gdi.h"
#include "platform/numeri.h"
#include "scenario/stato_scenario.h"
#include "scenery/signals/caratteristiche_segnale.h"
#include "scenery/signals/marmotte.h"
#include "scenery/stations/disegno_stazioni.h"
#include "scenery/stations/fili_stazioni.h"
#include "scenery/stations/passo_stazioni.h"
#include "scenery/stations/stato_stations.h"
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
#include "view/colori_scena_nomi.h"
#include "view/proiezione.h"
#include "view/stato_view.h"
#include "view/visibilita.h"

namespace vardomix {

namespace {

// Everything the passes keep between the positions of one walk; each pass sets what it uses at
// its set-up or at each position before reading it.
valori_paloni_stazione v;

// Near-wire terms (m): the first two are taken off the stagger of the train's wire at the far
// and the near pole, the next three are the lateral offsets of the second wire (far, near) and
// the near offset of the station-track wire, the last corrects that wire's far offset.
double rientro_lontano = 0, rientro_vicino = 0;
double scostamento_lontano_1 = 0, scostamento_vicino_1 = 0, scostamento_vicino_3 = 0;
double correzione_lontano_3 = 0;
int32_t fase_poligonazione_1 = 0, fase_poligonazione_2 = 0;  // cm added to the near wires' stagger phase
double larghezza_marmotta = 0;  // px per metre at the dwarf signals

// The first mast of a 2360 portal, kept for the signal hung from it.
double primo_x = 0, primo_y = 0, primo_w = 0;

bool galleria_bu1 = false;  // the bu1 walk is its underground twin's

// The larger of two values, the second on a tie.
double piu_grande(double a, double b) { return a > b ? a : b; }

// The index is not checked here, so stazione_corrente must already be in range. The bu1 entry
// points test stazione_valida() before they reach this.
const tipo_stazione& st() { return scenario.stazioni[static_cast<size_t>(stazione_corrente)]; }
// The station before the current one, when there is one that can join its wires with ours.
const tipo_stazione* precedente() {
  // Stations count from 1, so station 1 has none before it and gets a null pointer, which both
  // callers test. With stazione_corrente 2 the result is stazioni[1].
  if (stazione_corrente <= 1 || stazione_corrente >= numero_stazioni_scenario) return nullptr;
  return &scenario.stazioni[static_cast<size_t>(stazione_corrente - 1)];
}

// The tunnel mark is kept for each 50 m section of line, so metre 1250 looks up section 25.
bool coperta(double metro) { return tratto_linea(CLng(metro / 50.0)).galleria != 0; }

// Wire points go in pairs, normally with the previous pole's end in the even slot and this pole's
// in the odd one. Slots 0/1 hold the line's wire on the left-hand mast, 2/3 the wire on the
// right-hand mast, 4/5 the station track's wire or a crossing, and 16/17 the extra wire at the
// heads of the portal layouts.
auto& P = punti_polilinea;
POINTAPI pt(double x, double y) { return {arrotonda_pixel(x), arrotonda_pixel(y)}; }

// X and Y are the screen place of a projected point, W and H the pixels per metre across and up at
// its depth. Mast parts are laid out as metres times W or H from this point.
struct riferimento {
  double X, Y, W, H;
};
// Takes the result out of the projection globals, so that two masts can be held at once while the
// globals keep only the last point projected.
riferimento proietta(int32_t m, double q, double h, int32_t lato) {
  proietta_punto(m, q, h, lato);
  return {proiezione_x, proiezione_y, proiezione_larghezza, proiezione_altezza};
}

// A mast whose lower section starts at screen x: its three tapering sections.
void sezioni_montante(double x, double W) {
  // The base place and width (half a metre) must be set before tre_sezioni_palo. The palo_ values
  // stay in the globals, where barre_montante and the board boxes read them, so this runs first
  // for each mast.
  palo_base_x = CLng(x);
  palo_base_larghezza = CLng(0.5 * W);
  tre_sezioni_palo(palo_base_x, palo_mezzo_x, palo_cima_x, palo_base_larghezza, palo_mezzo_larghezza,
                   palo_cima_larghezza);
}
// The mast's section bars, 8 m from the reference row Y down to the ground.
void barre_montante(double Y, double H) {
  // The three bars start 0, 1 and 3 m below the row and are 1.1, 2.1 and 5 m long. The upper two
  // therefore run 0.1 m into the next one, which leaves no gap at the joints, and the last ends at
  // 3 + 5 = 8 m, on the ground.
  palone1_barra_verticale(palo_cima_x, Y, palo_cima_larghezza, 1.1 * H);
  palone1_barra_verticale(palo_mezzo_x, Y + H, palo_mezzo_larghezza, 2.1 * H);
  palone1_barra_verticale(palo_base_x, Y + 3 * H, palo_base_larghezza, 5 * H);
}
// The board box on the lower section of the last mast: the left-hand (second) mast's, or the
// right-hand (first) mast's.
void tavola_sinistra(double Y, double H) {
  // The box starts 3 m below the 8 m row and is 2.7 m high, so it covers the mast from 5 m down to
  // 2.3 m above the ground.
  tavola_x = palo_base_x;
  tavola_y = CLng(Y + 3 * H);
  tavola_larghezza = palo_base_larghezza;
  tavola_altezza = 2.7 * H;
}
// The right-hand mast has its own set of box globals. Both masts share palo_base_x, so this must
// be called before sezioni_montante moves on to the left-hand mast.
void tavola_di_destra(double Y, double H) {
  palo_tavola_x = palo_base_x;
  palo_tavola_y = CLng(Y + 3 * H);
  palo_tavola_larghezza = palo_base_larghezza;
  palo_tavola_altezza = 2.7 * H;
}

// Joins the first n pairs of P in one call: n = 3 draws 0-1, 2-3 and 4-5. Parked points are not
// skipped here, so a wire to be hidden needs both its ends parked.
void spans(int32_t n) {
  if (tipo_palone <= 0) return;
  for (int32_t k = 0; k < n; ++k) vertici_polilinee[static_cast<size_t>(k)] = 2;
  PolyPolyline(tela_scena, P.data(), vertici_polilinee.data(), n);
}
// Draws the single pair a, a + 1. Wires are parked at x = 650 or 700, so testing the right-hand
// limit is enough to find them.
void linea(size_t a) {
  if (tipo_palone <= 0) return;
  // An end parked off the canvas stands for a wire this pole does not carry.
  if (P[a].x >= 650 || P[a + 1].x >= 650) return;
  Polyline(tela_scena, &P[a], 2);
}
// An x of 10000 in P[0] marks that no pole has come yet. The first pole within wire range
// overwrites it when its points are moved on, so spans begin with the second one.
bool polo_precedente() { return P[0].x != 10000; }

// A far single mast: the far-pole sketch draws the lines of a right-hand mast too inside a
// station's wire zone, so the right-hand slot gets this mast's own lines rather than whatever
// was drawn there last.
void schizzo_solo(double x1, double y1, double l1, double h1, double x2, double y2, double l2, double h2) {
  palone1_palone_lontanoa(x1, y1, l1, h1, x2, y2, l2, h2);
}

// Zero stands for "not seen yet" in the two first-metre values, which then keep the first position
// that reports itself and ignore the later ones.
void inizio_cammino() {
  v.prima_posizione = 0;
  v.prima_campata = 0;
  v.fili_vicini_eseguiti = 0;
  v.numero_fili_vicini = 0;
}
void posizione_vista() {
  if (v.prima_posizione == 0) v.prima_posizione = metro_disegno;
}
// Records the first position that has a pole before it, so it must run before P[0] is overwritten
// with this pole's point.
void campata_vista() {
  if (v.prima_campata == 0 && polo_precedente()) v.prima_campata = metro_disegno;
}


// Head of departure signal k from (X, Y), the point of its first light: the arrow above it,
// the lights downwards, the rappel board and the further plates.
void testa_partenza(int32_t k, double X, double Y, double W, int32_t freccia, int32_t vela) {
  // The head is built downwards by moving Y after each part. It leaves the projection globals at
  // its foot, so callers put their own mast's values back afterwards.
  const int16_t a1 = luce_partenza(k, 1), a2 = luce_partenza(k, 2), a3 = luce_partenza(k, 3);
  const int16_t r = luce_partenza(k, 4);
  // False only when the first light is 2 and the second is at most 2. The arrow is then drawn with
  // 0 and the rappel board with aspect 0, whatever r holds.
  const bool via_libera = a1 != 2 || a2 > 2;
  if (freccia > 0) disegna_freccia(X, Y - 1.1 * W, W, via_libera ? 1 : 0);
  // A light of value 0 or less is skipped and takes no room, so the next part moves up. Two lights
  // shown put Y 2.04 W lower, and a rappel board then starts at 1.94 W.
  for (int16_t a : {a1, a2, a3}) {
    if (a > 0) {
      disegna_disco(X, Y, W, a, 0, vela);
      Y += 1.02 * W;
    }
  }
  if (st().binari[static_cast<size_t>(k)][4] != 0) {
    Y -= 0.1 * W;
    disegna_rappel(X, Y, W, via_libera ? r : 0, 0);
    Y += 0.89 * W;
  }
  // The further plates take their place from the projection globals, not from arguments, so these
  // must be set before the call.
  Y -= 0.45 * W;
  proiezione_x = X;
  proiezione_y = Y;
  proiezione_larghezza = W;
  // The head is identified by the 50 m section of the station centre plus k: a centre at metre
  // 1250 gives 26 for signal 1 and 27 for signal 2.
  disegna_segnale_partenza_altre_caratteristiche(CLng(st().centro / 50.0) + k, a1, a2);
}

// The dwarf signals 40 m before the station end: 1 and 2 by the train's track, 3 (2360 only)
// beside the station track.
void marmotte(int32_t quante) {
  // The signals stand at metro_disegno - 40, so this drops them once they are 8 m or less ahead of
  // the train.
  if (metro_disegno - 48 <= posizione_treno) return;
  // The projections below overwrite these globals. They are put back at the end because the name
  // boards are drawn after this call.
  const double px = proiezione_x, py = proiezione_y, pw = proiezione_larghezza;
  const int32_t m = metro_disegno - 40;
  const bool laterale = st().binario_laterale != 0;
  // One scale, taken at the train's own lateral place, is used for the size of all the signals and
  // for the sideways shift of the first.
  proietta_punto(m, spostamento_laterale_vista, 0, 1);
  const double W0 = proiezione_larghezza;
  larghezza_marmotta = W0;
  if (aspetti_marmotte_stazione[1] > 0) {
    proietta_punto(m, laterale ? -4.2 : 2.0, 0, 1);
    disegna_marmotta(proiezione_x - W0 * (laterale ? 5 : 11.2), proiezione_y, W0, aspetti_marmotte_stazione[1]);
  }
  if (aspetti_marmotte_stazione[2] > 0) {
    proietta_punto(m, laterale ? -2.7 : -2.4, 0, 1);
    disegna_marmotta(proiezione_x, proiezione_y, W0, aspetti_marmotte_stazione[2]);
  }
  if (quante >= 3 && aspetti_marmotte_stazione[3] > 0) {
    // 4 / W0 turns four pixels into metres, which keeps the signal clear of the track when it is
    // small: at 20 px per metre it stands 1.4 m across, at 4 px per metre 2.2 m.
    proietta_punto(m, laterale ? 4 / W0 + 1.2 : 1.8, 0, 1);
    disegna_marmotta(proiezione_x, proiezione_y, W0, aspetti_marmotte_stazione[3]);
  }
  proiezione_x = px;
  proiezione_y = py;
  proiezione_larghezza = pw;
}

// The right-hand name boards, 100 m after the start and 50 m before the end (100 m with the
// platforms set back), in the open only.
void cartelli_destri(int32_t D, int32_t F) {
  if (coperta(metro_disegno)) return;
  if (D == 100) disegna_cartello_nome_stazione_dx();
  if (F == (st().opzione_1 != 0 ? 100 : 50)) disegna_cartello_nome_stazione_dx();
}

// --- The spans of the walk --------------------------------------------------------------------
enum class disposizione { bu2, d2360, bu260 };

// The crossing spans where a station's wires join the line's, at 150 m and 50 m beyond it.
void raccordi_stazione_precedente(int32_t m) {
  // The wires cross over in two of the 50 m spans. At 150 m the third line runs from wire one at
  // this pole to wire two at the pole 200 m out; at 50 m it runs from wire one at the pole 100 m
  // out to wire two here.
  const tipo_stazione* pr = precedente();
  if (pr == nullptr || numero_binari != 2 || pr->scambi_esterni != 1) return;
  if (m == pr->fine + 150) {
    P[4] = P[1];
    P[5] = P[2];
    spans(3);
  } else if (m == pr->fine + 50) {
    P[4] = P[0];
    P[5] = P[3];
    spans(3);
  }
}

// Expects this pole's points in the odd slots of P, draws the span to the previous, farther pole,
// then copies them to the even slots for the next call. The copy must come last, or the span would
// shrink to a point. D < 0 or F <= 0 is the open line including the end pole, D > 0 the inside,
// and D = 0 the start pole.
void fili_sezione(disposizione d) {
  campata_vista();
  const int32_t m = metro_disegno, D = distanza_disegno_inizio_stazione, F = distanza_disegno_fine_stazione;
  const bool raccordo = st().scambi_esterni == 1;
  // The layouts with a single mast have no second line wire inside the station, so slots 2 and 3
  // are parked there.
  const bool parcheggia = d != disposizione::d2360;
  if (D < 0 || F <= 0) {
    if (polo_precedente()) {
      // The joins of this station's own wires with the line, in the same two spans as for a
      // station before it. D = -200 covers the span from 200 to 150 m before the start, F = -150
      // the one from 150 to 200 m after the end.
      if (raccordo && (F == -150 || D == -200)) {
        P[4] = P[1];
        P[5] = P[2];
        if (numero_binari == 2) {
          spans(3);
        } else {
          linea(0);
          // F is still positive before the station starts, so on single track this branch draws
          // the crossing on the approach side only.
          if (F > 0) linea(4);
        }
      } else if (raccordo && (F == -50 || D == -100)) {
        P[4] = P[0];
        P[5] = P[3];
        if (numero_binari == 2) {
          spans(3);
        } else if (F > 0) {
          spans(2);
        } else {
          linea(0);
          linea(4);
        }
      } else if (stazione_corrente <= 1) {
        disegna_linea_aerea_tratto_neutro(m, 2);
      } else {
        raccordi_stazione_precedente(m);
        disegna_linea_aerea_tratto_neutro(m, 2);
        // The span between a head pole and its outer neighbour. At the end P[17] comes from this
        // pole and P[16] from the one before in the walk; at the start it is the other way round.
        if (d != disposizione::bu2 && (F == 0 || D == -50)) linea(16);
      }
    }
    P[0] = P[1];
    P[2] = P[3];
    // The end pole is where the walk enters the station, so the far end of the station track's
    // wire is prepared here. In bu2 it starts from the line's wire point, in the portal layouts
    // from the extra arm's point P[17].
    if (F == 0) {
      if (d == disposizione::bu2) {
        P[4] = P[0];
        P[6] = P[2];
      } else {
        P[4] = P[17];
      }
    }
  } else if (D > 0) {
    if (polo_precedente()) {
      if (parcheggia) P[2].x = P[3].x = 700;
      disegna_linea_aerea_tratto_neutro(m, 3);
    }
    P[0] = P[1];
    if (!parcheggia) P[2] = P[3];
    P[4] = P[5];
  } else {  // the start pole
    // The station track's wire closes here, on the line's wire in bu2 or on the extra arm's point
    // in the portal layouts, so P[5] must be replaced before the three spans are drawn.
    P[5] = d == disposizione::bu2 ? P[1] : P[17];
    P[7] = P[3];
    if (polo_precedente()) {
      if (parcheggia) P[2].x = P[3].x = 700;
      spans(3);
    }
    P[0] = P[1];
    P[2] = P[3];
  }
}

// --- The near wires -----------------------------------------------------------------------
void azzera_vicini() {
  // The tables below assign only the terms their position needs, so whatever the previous frame or
  // the section step left has to be cleared first.
  rientro_lontano = rientro_vicino = 0;
  scostamento_lontano_1 = scostamento_vicino_1 = scostamento_vicino_3 = 0;
  correzione_lontano_3 = 0;
  fase_poligonazione_1 = fase_poligonazione_2 = 0;
}

// The coefficients inside the station and on the open line around it.
void vicini_di_base(double s, double sv, int32_t c, double t, bool aggiunta_3) {
  // Sets the terms that hold along a whole stretch; the head corrections then replace some of
  // them. t is how far the train is past metro_disegno. On the open line only the second wire
  // needs terms: with s = 0 its far end lies 3.57 m from the train's wire.
  if (v.in_stazione == 0) {
    scostamento_lontano_1 = s + 4 - 0.43;
    scostamento_vicino_1 = 0.0017 * c + 0.89 * sv + 3.5;
  } else if (v.spostamento_paloni == 0) {
    fase_poligonazione_1 = t <= 38 ? 150 : -1;
    rientro_lontano = 0;
    scostamento_lontano_1 = 3.54;
    correzione_lontano_3 = -4;
    fnvdst_23_b2(c, rientro_vicino, scostamento_vicino_1, scostamento_vicino_3);
    // The table works from the curve alone, so on straight track the near pole's stagger is added
    // here.
    if (c == 0) {
      scostamento_vicino_1 += 0.9 * sv;
      scostamento_vicino_3 += 0.9 * sv;
    }
  } else {
    // The phase shrinks by 10 cm for each metre run: 130 at t = 20, 90 at t = 24, 10 at t = 32,
    // then -1. The clamp stops it at 350 for small t.
    fase_poligonazione_1 = t > 32 ? -1 : std::clamp(CLng(130 - (t - 20) * 10), -1, 350);
    fase_poligonazione_2 = 200;
    correzione_lontano_3 = -3.88;
    rientro_lontano = 0.21 * s + 3.012 - 1.11;
    scostamento_lontano_1 = s + 4 - 3;
    fnvdst_23_b1(c, rientro_vicino, scostamento_vicino_1, scostamento_vicino_3);
    if (aggiunta_3) scostamento_vicino_3 += 0.05;
    if (c == 0) {
      rientro_vicino += 0.21 * sv;
      scostamento_vicino_1 += 0.89 * sv;
      scostamento_vicino_3 += 0.89 * sv;
    }
  }
}

// Replaces base terms at the poles where the station track's wire meets the line's. Terms not
// assigned in a branch keep the values of vicini_di_base, so this must run after it. The two
// halves are for the train on the main track and on the side track.
void correzioni_bu2(double s, double sv, int32_t c, double t, int32_t D, int32_t F) {
  if (st().binario_laterale == 0) {
    if (D == 0) {
      rientro_lontano = -0.2;
      correzione_lontano_3 = -1.6;
      scostamento_lontano_1 = s + 4 - 0.38;
      fnvdingresso_23_b2(c, rientro_vicino, scostamento_vicino_1, scostamento_vicino_3);
      if (c == 0 && sv > 0) {
        scostamento_vicino_1 += 0.35;
        scostamento_vicino_3 += 0.38;
      }
      // No shift up to t = 25, then 10 cm for each metre: t = 30 gives 50 and t = 38.5 gives 135,
      // after which it drops to -1.
      fase_poligonazione_1 = t > 38.5 ? -1 : t > 25 ? CLng((t - 25) * 10) : 0;
    }
    if (F == 50) {
      rientro_lontano = 0;
      rientro_vicino = -0.001 * c - 0.01 + (c > 0 ? c / 400.0 : 0);
      // Only negative curve values pull the second wire in: c = -10 gives 3.4 m. At c = 0 both
      // forms give 3.8, so there is no jump.
      scostamento_lontano_1 = c < 0 ? c / 25.0 + 3.8 : 3.8;
      scostamento_vicino_1 = 0.2 * fn301(c) + 0.9 * sv - 1.09 + 3.76;
      scostamento_vicino_3 = c / 45.0 + (0.8 * sv - 6.04) - 2.3 + 0.05;
      correzione_lontano_3 = 3.23;
      // Holds 200 cm for the first 9 m, then falls by 5.714 for each metre, passing zero near t =
      // 44 and ending at about -34 at t = 50.
      fase_poligonazione_1 = t <= 9 ? 200 : CLng(200 - (t - 9) * 5.714);
    }
    if (F == 0) {
      scostamento_lontano_1 = s + 4 - 0.43;
      scostamento_vicino_1 = c / 400.0 + 0.89 * sv + 3.53;
    }
  } else {
    if (D == 0) {
      rientro_lontano = 1.7;
      scostamento_lontano_1 = s + 4 - 2.5;
      fnvdingresso_23_b1(c, rientro_vicino, scostamento_vicino_1, scostamento_vicino_3);
      if (c == 0 && sv > 0) {
        scostamento_vicino_1 += 0.35;
        scostamento_vicino_3 += 0.38;
      }
      correzione_lontano_3 = -3.8;
      fase_poligonazione_1 = 100;
    }
    if (D == 50) {
      fnvdingresso_23_2b1(c, rientro_vicino, scostamento_vicino_1, scostamento_vicino_3);
      if (c == 0 && sv > 0) {
        rientro_vicino += 0.09;
        scostamento_vicino_1 += 0.4;
        scostamento_vicino_3 += 0.41;
      }
    }
    if (F == 50) {
      rientro_vicino = c > 0 ? 1.57 : 1.47;
      rientro_lontano = 0;
      correzione_lontano_3 = 3.75;
      scostamento_vicino_3 = sv - 6.75 - std::abs(c) / 700.0 - 2.64;
      scostamento_lontano_1 = s + 4 - 0.1;
      scostamento_vicino_1 = fn302(c) + 0.89 * sv + 4 - 2.57;
      fase_poligonazione_1 = t < 32 ? -CLng((t - 20) * 12) : -22;
    }
    if (F == 0) {
      scostamento_lontano_1 = s + 4 - 0.43;
      scostamento_vicino_1 = 0.89 * sv + 3.67;
    }
  }
}

// The heads of the portal layouts; bu260 also carries the station-track point P(6) along.
void correzioni_portale(double s, double sv, int32_t c, double t, int32_t D, int32_t F, bool porta_p6) {
  // At the start pole fili_sezione leaves the extra arm's point in P[5] without moving it to P[4].
  // This does it for the last span, and must happen before the near points overwrite P[1], P[3]
  // and P[5].
  auto prima_della_stazione = [&] {
    P[4] = P[5];
    P[0] = P[1];
    if (porta_p6) P[6] = P[2];
    P[2] = P[3];
  };
  if (st().binario_laterale != 0) {
    if (D == -50) {
      prima_della_stazione();
      if (sv >= 0) {
        rientro_lontano = 0.7, rientro_vicino = 0, scostamento_lontano_1 = 3.3, scostamento_vicino_1 = 3.7;
        scostamento_vicino_3 = 0.18, correzione_lontano_3 = 1.8;
      } else {
        rientro_lontano = 0.8, rientro_vicino = 0, scostamento_lontano_1 = 3.6, scostamento_vicino_1 = 3.3;
        scostamento_vicino_3 = -0.23, correzione_lontano_3 = 1.8;
      }
    }
    // On the first span beyond the end both wires leave the same far point, so P[4] copies P[0];
    // the terms below then spread their near ends apart.
    if (F == 0) {
      P[4] = P[0];
      if (porta_p6) P[6] = P[2];
      if (sv >= 0) {
        rientro_lontano = 0, scostamento_lontano_1 = 3.3, rientro_vicino = 0.0007 * c + 3.14;
        scostamento_vicino_1 = 0.003 * c + 3.02, scostamento_vicino_3 = -0.003 * c - 0.11, correzione_lontano_3 = 3.42;
      } else {
        rientro_lontano = -0.13, scostamento_lontano_1 = 3.8, rientro_vicino = 0.0007 * c + 3.12;
        scostamento_vicino_1 = 0.003 * c + 2.6, scostamento_vicino_3 = -0.003 * c - 0.43, correzione_lontano_3 = 3.4;
      }
    }
    if (D == 0) {
      rientro_lontano = 1.7;
      scostamento_lontano_1 = s + 4 - 2.5;
      fnvdingresso_2360_b1(c, rientro_vicino, scostamento_vicino_1, scostamento_vicino_3);
      if (c == 0 && sv > 0) {
        scostamento_vicino_1 += 0.35;
        scostamento_vicino_3 += 0.38;
      }
      correzione_lontano_3 = -2.15;
      fase_poligonazione_1 = 100;
    }
    // The entry and exit tables share the same additions for straight track with a positive near
    // stagger, so the table is passed in as a function.
    auto uscita = [&](void (*tabella)(int32_t, double&, double&, double&)) {
      tabella(c, rientro_vicino, scostamento_vicino_1, scostamento_vicino_3);
      if (c == 0 && sv > 0) {
        rientro_vicino += 0.09;
        scostamento_vicino_1 += 0.4;
        scostamento_vicino_3 += 0.41;
      }
    };
    if (D == 50) uscita(fnvdingresso_2360_2b1);
    if (F == 100) correzione_lontano_3 = -1.55;
    if (F == 50) {
      uscita(fnvduscita_2360_b1);
      fase_poligonazione_1 = t >= 32 ? -22 : -CLng((t - 20) * 12);
    }
  } else {
    if (D == -50) {
      prima_della_stazione();
      scostamento_vicino_3 = sv >= 0 ? 0.18 : -0.2;
      correzione_lontano_3 = sv >= 0 ? 0.98 : 0.87;
    }
    if (D == 0) {
      rientro_lontano = -0.2;
      correzione_lontano_3 = -2.09;
      scostamento_lontano_1 = s + 3.6;
      fnvdingresso_2360_b2(c, rientro_vicino, scostamento_vicino_1, scostamento_vicino_3);
      if (c == 0 && sv > 0) {
        scostamento_vicino_1 += 0.35;
        scostamento_vicino_3 += 0.38;
      }
      fase_poligonazione_1 = t > 38.5 ? -1 : t > 25 ? CLng((t - 25) * 10) : 0;
    }
    if (D == 50) scostamento_vicino_3 = c / 60.0 + sv - 6.42;
    if (F == 50) {
      correzione_lontano_3 = 0.83;
      scostamento_vicino_3 = c / 60.0 + 0.8 * sv - 6.04 - 0.34;
    }
    if (F == 0) {
      P[4] = P[0];
      rientro_vicino = sv >= 0 ? -0.15 : -0.16;
      scostamento_vicino_3 = sv >= 0 ? -2.81 : -3.18;
      correzione_lontano_3 = 3.39;
    }
  }
}

// The three spans from the last pole to the point above the train, their joins at the heads,
// and the wire drawer.
void fili_vicini_stazione(disposizione d) {
  // First the terms are worked out, with the corrections also moving some far points, then the
  // near ends go into P[1], P[3] and P[5]. Only after that can the crossings be derived, since
  // they interpolate between P[1] and P[3]. Parking comes last, so that no later step brings a
  // hidden wire back.
  const int32_t m = metro_disegno, D = distanza_disegno_inizio_stazione, F = distanza_disegno_fine_stazione;
  const double s = scostamento_curva_paloni, sv = scostamento_curva_paloni_vicini;
  const int32_t c = curva_palo_stazione();
  const double t = posizione_treno - m;
  if (d == disposizione::d2360) {
    binari_paloni_in_stazione_calcola();
  } else {
    zona_fili_stazione = zona_fili_stazione_interna = 1;
  }
  vicini_di_base(s, sv, c, t, d != disposizione::bu2);
  if (d == disposizione::bu2)
    correzioni_bu2(s, sv, c, t, D, F);
  else
    correzioni_portale(s, sv, c, t, D, F, d == disposizione::bu260);

  const double fase_1 = fase_poligonazione_1 + fase_poligonazione_2;
  const POINTAPI p3 = punto_filo_vicino(m, scostamento_lontano_1, scostamento_vicino_1, 5.625, fase_1);
  // A point too far off the screen is thrown away and the slot keeps what it held, so extreme
  // coordinates do not reach the line drawer. P[5] is guarded in the same way.
  if (std::abs(p3.x) < 14000 && std::abs(p3.y) < 12000) P[3] = p3;
  P[1] = punto_filo_vicino(m, s - rientro_lontano, sv - rientro_vicino, 5.7, fase_1);
  // The far offset is measured from the train's wire: with s and rientro_lontano at 0 and a
  // correction of -4 it comes to -7.8 m. This wire takes the first phase alone, while the other
  // two take the sum of both.
  const POINTAPI p5 = punto_filo_vicino(m, s - rientro_lontano - 3.8 + correzione_lontano_3, scostamento_vicino_3,
                                        5.7, fase_poligonazione_1);
  if (std::abs(p5.x) < 12000 && std::abs(p5.y) < 12000) P[5] = p5;
  // The share of the 50 m span already run, in centimetres over 5000. At position 1210 m with
  // phase 0, 121550 leaves 1550, so f is 0.31.
  const double f = Mod(CLng(posizione_treno * 100 + 550 + fase_poligonazione_1), 5000) / 5000.0;

  int32_t n = 2;
  // The near end of the crossing slides from wire one to wire two as f goes from 0 to 1, while its
  // far end stays on wire two. This continues the crossing line the walk draws in the same span.
  auto incrocio_lontano = [&] {
    P[4] = {CLng((P[3].x - P[1].x - 10) * f + P[1].x), P[1].y};
    P[5] = P[2];
    n = 3;
  };
  // The mirror case: the far end stays on wire one and the near end slides from wire two towards
  // wire one as the train advances.
  auto incrocio_vicino = [&] {
    P[4] = P[0];
    P[5] = {CLng(c / 5.0 + P[3].x - 6 + (P[1].x - P[3].x + 10) * f), P[3].y};
    n = 3;
  };
  const bool fuori = d == disposizione::bu2 ? (D < 0 || F <= 0) : (D < 0 || F < 1);
  if (fuori) {
    if (st().scambi_esterni == 1) {
      if (F == -150 || D == -200) incrocio_lontano();
      if (F == -50 || D == -100) incrocio_vicino();
    }
    const tipo_stazione* pr = precedente();
    if (pr != nullptr && pr->scambi_esterni == 1) {
      if (m == pr->fine + 150) incrocio_lontano();
      if (m == pr->fine + 50) incrocio_vicino();
    }
    // The head span of the portal layouts also shows the pair 4/5 prepared by correzioni_portale.
    // The fourth pair is counted but parked, so no line appears for it.
    if (d != disposizione::bu2 && (D == -50 || F == 0)) {
      n = 4;
      P[6] = P[7] = {650, 650};
    }
  } else {
    n = 3;
    // With the train on the side track the wires drop out one after another as it nears the next
    // pole. At r = 37 the two line wires are already parked and the station track's is still
    // drawn; from 43 it goes too.
    if (v.in_stazione == 1 && st().binario_laterale == 1) {
      const int32_t r = Mod(CLng(t), 50);
      if (r > 36) P[0].x = P[1].x = 650;
      if (r > 30) P[2].x = P[3].x = 650;
      if (r > 42) P[4].x = P[5].x = 650;
    }
  }
  // The single masts of bu2 and bu260 carry no second main-track wire: on single track that
  // span would join whatever the shared point buffer last held, so it is parked off the canvas.
  if (d != disposizione::d2360 && numero_binari != 2) P[2].x = P[3].x = 650;
  v.numero_fili_vicini = n;
  v.fili_vicini_eseguiti = 1;
  disegna_linea_aerea_tratto_neutro(m, n);
}

// --- Layout bu2 ----------------------------------------------------------------------------
void preparazione_senza_teste() {
  inizio_cammino();
  // Set by the first pole inside the station and not cleared during the walk, so it has to be
  // reset here before each one.
  v.montanti_differiti = 0;
  v.scostamento_sostegno_1 = v.scostamento_sostegno_2 = 0;
  vela_segnale_partenza_1 = freccia_segnale_partenza_1 = 0;
  altezza_testa_segnale_partenza_1 = 0;
  distanza_stazione = 0;
  scostamento_inizio_disegno = 0;
  stazione_di_testa = 0;
}

void preparazione_bu2() {
  preparazione_senza_teste();
  // A value of -9 or less means there is no such signal, and the section step then draws no
  // support for it.
  for (int32_t k = 1; k <= 2; ++k) v.scostamento_segnale[k] = calcola_distanza_laterale_stazione(k);
}

// The pole's place across the station: the row is projected from the side track's reference
// when the train runs there, and moved back by as much on the screen.
void posizione_nella_stazione(int32_t D, int32_t F) {
  // The poles at D = 0 and F = 0 count as outside, so they get no inner arm and no lateral shift.
  // The shift is divided by 800 or 1000 before use: -9000 gives -11.25 or -9 m.
  v.spostamento_paloni = 0;
  v.in_stazione = 0;
  if (D > 0 && F > 0) {
    v.in_stazione = 1;
    if (st().binario_laterale != 0) v.spostamento_paloni = -9000;
  }
}

// One position of the single-mast layout: project the mast, store its wire points, draw it in
// detail, as a sketch or not at all, then the span, then a postponed mast, then the objects near
// the station end. The wire points are stored in tunnels and at a distance too, because the next
// pole's span needs them.
void sezione_bu2() {
  posizione_vista();
  const int32_t m = metro_disegno, D = distanza_disegno_inizio_stazione, F = distanza_disegno_fine_stazione;
  const int32_t dd = distanza_disegno, c = curva_palo_stazione();
  const double s = scostamento_curva_paloni;
  const bool sotto = coperta(m);
  zona_fili_stazione = zona_fili_stazione_interna = 1;
  rientro_lontano = rientro_vicino = 0;
  posizione_nella_stazione(D, F);
  const bool dentro = v.in_stazione == 1;

  double segno_1 = s, segno_2 = s;
  const double scostamento_1 = s, scostamento_2 = s;
  if (D == 0 || F == 0) segno_1 = c < -14 ? -1 : 1;
  // Near the heads the curve decides which way the arms turn. At D = 50 with c = 16 only the
  // line's arm is forced to 1; with c = 20 the station track's arm is as well.
  if ((D == 50 || F == 50) && c > 14) {
    segno_1 = 1;
    if (c > 18) segno_2 = 1;
  }

  const double divisore = dd > 170 ? 1000 : 800;
  // The mast stands 6 m to the side of the projected point, hence the 6 W. The last term of the
  // next line undoes on the screen the shift given to the projection, which must use the same
  // divisor.
  riferimento r = proietta(m, v.spostamento_paloni / divisore + 1.5, 8, -1);
  r.X = r.X - 6 * r.W - (v.spostamento_paloni / divisore) * r.W;
  proiezione_x = r.X;
  const double X = r.X, Y = r.Y, W = r.W, H = r.H;
  palo_x = X;
  palo_y = Y;
  palo_larghezza = W;

  if (dd <= 170 && F == 50) {
    if (v.scostamento_segnale[1] > -9)
      palone1_sostegno_segnali(CLng(X - 8.14 * W), Y - 0.3 * W, CLng(0.2 * W), (v.scostamento_segnale[1] + 3.3) * W);
    if (v.scostamento_segnale[2] > -9)
      palone1_sostegno_segnali(CLng(X + 1.4 * W), Y - 0.3 * W, CLng(0.2 * W), (v.scostamento_segnale[2] + 3.3) * W);
  }
  // 2.17 m below the 8 m row puts the wires 5.83 m up. The line's and the station track's wires
  // hang 9.55 m apart, one on each side of the mast.
  P[1] = pt((s + 4.52) * W + X, 2.17 * H + Y);
  P[5] = pt((s - 5.03) * W + X, 2.17 * H + Y);

  if (dd > 170) {
    if (!sotto) {
      schizzo_solo(X, Y + 1.4 * H, 5.5 * W, 1.0, X, Y, 1.0, 8 * H);
      palone1_palone_lontanob(X, Y + 1.4 * H, 5.5 * W, 1.0, X, Y, 1.0, 8 * H);
      if (tipo_palone == 2) palone2();
    }
  } else if (sotto) {
    // No mast is drawn in a tunnel, but its base values are still needed for the board box.
    sezioni_montante(X, W);
    tavola_sinistra(Y, H);
  } else {
    if (dd > 8 && dd < 70) {
      palone1_isolatore_alto(CLng((s + 4.4) * W + X), CLng(1.4 * H + Y), W);
      if (dentro) palone1_isolatore_alto(CLng((s - 5.1) * W + X), CLng(1.4 * H + Y), W);
    }
    if (dd > 8) palone1_linea_inclinata(0.27 * W + X, 0.6 * H + Y, 3.2 * W, 0.85 * H);
    if (dd > 7) {
      if (segno_1 > 0)
        palone1_poligolazione((scostamento_1 + 4.35) * W + X, 1.5 * H + Y, W, -1);
      else
        palone1_poligolazione((scostamento_1 + 4.7) * W + X, 1.5 * H + Y, W, 1);
      if (dentro) {
        if (segno_2 > 0)
          palone1_poligolazione((scostamento_2 - 5.08) * W + X, 1.5 * H + Y, W, -1);
        else
          palone1_poligolazione((scostamento_2 - 4.8) * W + X, 1.5 * H + Y, W, 1);
      }
    }
    if (dd > 8) {
      palone1_barra_orizzontale(0.3 * W + X, 1.4 * H + Y, 5.7 * W, 0.17 * H);
      // At F = 50 the inner beam is 8.5 m instead of 6.7 m, which takes it past the support of
      // signal 1 at 8.14 m.
      if (dentro) palone1_barra_orizzontale(0.15 * W + X, 1.4 * H + Y, (F == 50 ? -8.5 : -6.7) * W, 0.17 * H);
    }
    sezioni_montante(X, W);
    if (dentro) {
      // Inside the station wires run on both sides of the mast, so its bars wait until the span is
      // drawn and then cover it.
      v.montanti_differiti = 1;
    } else {
      barre_montante(Y, H);
      tavola_sinistra(Y, H);
    }
    if (tipo_palone == 2) palone2();
  }

  // Wires.
  if (tipo_palone > 0) tipo_palone = tipo_paloni(m + 50);
  penna_scena(calcola_colore_distanza_nebbia(colore_linea_aerea));
  // From 500 m on, the span is not drawn and the points are not moved on either, so the first pole
  // nearer than that only supplies the far end.
  if (dd < 500) fili_sezione(disposizione::bu2);
  if (v.montanti_differiti == 1 && dd <= 170 && !sotto) {
    barre_montante(Y, H);
    tavola_sinistra(Y, H);
  }

  // Station-end objects.
  if (F == 50) {
    // On a line without poles the signals still need posts. The type is raised to 1 while these
    // are drawn and put back to 0, so that later positions still see a line without poles or
    // wires.
    if (tipo_palone == 0) {
      tipo_palone = 1;
      for (double x : {X, X - 9.5 * W}) {
        sezioni_montante(x, W);
        barre_montante(Y, H);
        tavola_sinistra(Y, H);
      }
      palone1_barra_orizzontale(0.35 * W + X, 1.4 * H + Y, 1.3 * W, 0.21 * H);
      palone1_barra_orizzontale(X - 9.2 * W, 1.4 * H + Y, 1.3 * W, 0.21 * H);
      tipo_palone = 0;
    }
    testa_partenza(1, X - 8.1 * W, Y + 0.4 * W, W, 0, vela_segnale_partenza_1);
    testa_partenza(2, X + 1.5 * W, Y + 0.4 * W, W, 0, 0);
    larghezza_marmotta = W;
    // testa_partenza has moved these globals to the foot of the second head, so the mast's own
    // values are put back.
    proiezione_x = X;
    proiezione_y = Y;
    proiezione_larghezza = W;
  }
  if (F == 0) marmotte(2);
  cartelli_destri(D, F);
}

void fili_vicini_bu2() {
  azzera_vicini();
  fili_vicini_stazione(disposizione::bu2);
}

// --- Layouts 2360 and bu260: one portal code, two masts or one ------------------------------
bool due_montanti = true;

// Runs the common clearing first and then fills in what this station has. It reads due_montanti,
// so the entry point must set that before the walk starts. With one mast, sides 3 and 4 get -10,
// which counts as no signal.
void preparazione_portale() {
  preparazione_senza_teste();
  const tipo_stazione& s = st();
  const int32_t lati = due_montanti ? 4 : 2;
  for (int32_t k = 1; k <= 4; ++k)
    v.scostamento_segnale[k] = k <= lati ? calcola_distanza_laterale_stazione(k) : -10;
  if (!due_montanti) return;
  // The mounting levels add up: 1 brings the supports in and raises the heads by the larger of the
  // two offsets, 2 adds the vela, 3 the arrow too. With offsets 1 and 0.4 both heads rise by 1 m.
  const int32_t montaggio_1 = s.binari[1][5];
  if (montaggio_1 >= 1) {
    v.scostamento_sostegno_1 = -6.58;
    v.scostamento_sostegno_2 = -0.16;
    altezza_testa_segnale_partenza_1 = -piu_grande(v.scostamento_segnale[1], v.scostamento_segnale[2]);
  }
  if (montaggio_1 >= 2) vela_segnale_partenza_1 = 1;
  if (montaggio_1 >= 3) freccia_segnale_partenza_1 = 1;
  vela_segnale_partenza_3 = freccia_segnale_partenza_3 = 0;
  altezza_testa_segnale_partenza_3 = 0;
  const int32_t montaggio_3 = s.binari[3][5];
  if (montaggio_3 >= 2) vela_segnale_partenza_3 = 1;
  if (montaggio_3 >= 3) freccia_segnale_partenza_3 = 1;
  if (montaggio_3 >= 1)
    altezza_testa_segnale_partenza_3 = -piu_grande(v.scostamento_segnale[3], v.scostamento_segnale[4]);
}

// One position for both portal layouts. With two masts the right-hand group is drawn first and its
// reference kept in primo_x, primo_y and primo_w. The left-hand mast then becomes the reference
// for the wires, the board box and signals 1 and 2.
void sezione_portale() {
  posizione_vista();
  const int32_t m = metro_disegno, D = distanza_disegno_inizio_stazione, F = distanza_disegno_fine_stazione;
  const int32_t dd = distanza_disegno, c = curva_palo_stazione();
  const double s = scostamento_curva_paloni;
  const bool sotto = coperta(m);
  const bool laterale = st().binario_laterale != 0;
  if (!due_montanti) zona_fili_stazione = zona_fili_stazione_interna = 1;  // the frame computed 2360's

  const bool estremo = D == 0 || F == 0, secondo = D == 50 || F == 50;
  v.scarto_estremo_1 = estremo ? 2.76 : 0;
  v.scarto_estremo_2 = estremo ? 2.06 : 0;
  v.scarto_secondo_1 = secondo ? 0.7 : 0;
  v.scarto_secondo_2 = secondo ? 2.0 : 0;
  rientro_lontano = rientro_vicino = 0;
  posizione_nella_stazione(D, F);
  const bool dentro = v.in_stazione == 1;
  const double sp = v.spostamento_paloni;
  v.verso_braccio_testa = verso_braccio_testa(s, c, estremo, secondo);
  const double se1 = v.scarto_estremo_1, se2 = v.scarto_estremo_2, ss1 = v.scarto_secondo_1,
               ss2 = v.scarto_secondo_2, b = v.verso_braccio_testa;

  auto punti_secondo_montante = [&](const riferimento& r) {
    // At the end poles the mast is projected 2.76 m further from the line, and adding se1 brings
    // the line's wire back to its usual place. P[17], at s + 4.02 m from that mast, is then the
    // point where the station track's wire joins.
    P[1] = pt(r.X + (s + 4.52 + se1) * r.W, r.Y + 2.17 * r.H);
    P[5] = pt(r.X + (s - 4.98 + ss2) * r.W, r.Y + 2.17 * r.H);
    if (F == -50 || D == -50) P[16] = P[1];
    if (estremo) P[17] = pt(r.X + 6.58 * r.W + (s + 0.2 - se1) * r.W, r.Y + 2.17 * r.H);
  };

  riferimento r{};
  if (dd <= 170) {
    if (due_montanti) {
      // Here the value serves as a shift in pixels. With the train on the side track and the end
      // pole 20 m ahead it is -10, which moves the right-hand mast 10 px right and 10 px up.
      // azzera_vicini() clears it before the near wires use it as a phase.
      fase_poligonazione_2 = (F == 0 && m - posizione_treno < 50 && laterale) ? CLng((m - posizione_treno - 50) / 3) : 0;
      riferimento a = proietta(m, 2.35 + sp / 800, 8, 1);
      const double fp = fase_poligonazione_2;
      a.X -= fp;
      a.Y += fp;
      proiezione_x2 -= fp;
      proiezione_y2 += fp;
      a.X += (-sp / 800) * a.W;
      primo_x = a.X, primo_y = a.Y, primo_w = a.W;
      larghezza_marmotta = a.W;
      if (zona_fili_stazione == 1 || fase_transizione_binari == 2) {
        const double X = a.X, Y = a.Y, W = a.W, H = a.H;
        if (F == 50 && v.scostamento_segnale[3] > -9)
          palone1_sostegno_segnali(CLng(X + 4.1 * W), Y - 0.3 * W, CLng(0.2 * W), (v.scostamento_segnale[3] + 3.3) * W);
        P[3] = pt(X + (s + 1.58) * W, Y + 2.2 * H + H * fase_poligonazione_2 / 400.0);
        if (sotto) {
          sezioni_montante(X + 5.5 * W, W);
          tavola_di_destra(Y, H);
          binari_paloni(m);
        } else {
          if (dd > 8) {
            palone1_isolatore_alto(CLng(X + (s + 1.45) * W), CLng(Y + 1.4 * H), W);
            palone1_linea_inclinata(X + 2.6 * W, Y + 1.4 * H, 3.2 * W, -0.85 * H);
          }
          if (dd > 7) {
            if (s >= 0)
              palone1_poligolazione(X + (s + 1.32) * W, Y + 1.5 * H, W, -1);
            else
              palone1_poligolazione(X + (s + 1.71) * W, Y + 1.5 * H, W, 1);
          }
          if (dd > 8) palone1_barra_orizzontale(X, Y + 1.4 * H, 5.7 * W, 0.17 * H);
          sezioni_montante(X + 5.5 * W, W);
          if (dd > 10) barre_montante(Y, H);
          tavola_di_destra(Y, H);
        }
      }
    }
    const double divisore = secondo ? 1000 : 800;
    r = proietta(m, sp / divisore + 1.5 - se1, 8, -1);
    r.X = r.X - 6 * r.W - (sp / divisore) * r.W;
    const double X = r.X, Y = r.Y, W = r.W, H = r.H;
    if (F == 50) {
      const double s1 = v.scostamento_segnale[1], s2 = v.scostamento_segnale[2];
      const int32_t w = CLng(0.2 * W);
      if (v.scostamento_sostegno_1 != 0) {
        const double alto = piu_grande(s1, s2);
        // Both supports get the height of the larger offset, so the two heads stand level: with 1
        // and 0.4 each starts 1.3 m above the row and is 4.2 m long.
        if (s1 > -9)
          palone1_sostegno_segnali(CLng(X - (v.scostamento_sostegno_1 + 6.64) * W), Y - (alto + 0.3) * W, w, (alto + 3.2) * W);
        if (s2 > -9)
          palone1_sostegno_segnali(CLng(X + (v.scostamento_sostegno_2 + 1.9) * W), Y - (alto + 0.3) * W, w, (alto + 3.2) * W);
      } else {
        if (s1 > -9) palone1_sostegno_segnali(CLng(X - 6.64 * W), Y - 0.3 * W, w, (s1 + 3.3) * W);
        if (s2 > -9) palone1_sostegno_segnali(CLng(X + 1.9 * W), Y - 0.3 * W, w, (s2 + 3.3) * W);
      }
    }
    punti_secondo_montante(r);
    if (sotto) {
      sezioni_montante(X, W);
      tavola_sinistra(Y, H);
    } else {
      if (dd > 8) {
        if (dd < 70) {
          palone1_isolatore_alto(CLng(X + (s + 4.4 + se1) * W), CLng(Y + 1.4 * H), W);
          if (dentro) palone1_isolatore_alto(CLng(X + (s - 5.1 + ss2) * W), CLng(Y + 1.4 * H), W);
        }
        if (estremo) palone1_isolatore_alto(CLng(X + (s + 4.39) * W), CLng(Y + 1.4 * H), W);
        palone1_linea_inclinata(X + (0.27 + ss1) * W, Y + 0.6 * H, 3.2 * W, 0.85 * H);
      }
      if (dd > 7) {
        if (s > 0)
          palone1_poligolazione(X + (s + 4.35 + se1) * W, Y + 1.5 * H, W, -1);
        else
          palone1_poligolazione(X + (s + 4.7 + se1) * W, Y + 1.5 * H, W, 1);
        if (dentro) {
          if (b > 0)
            palone1_poligolazione(X + (s - 5.08 + ss2) * W, Y + 1.5 * H, W, -1);
          else
            palone1_poligolazione(X + (s - 4.8 + ss2) * W, Y + 1.5 * H, W, 1);
        }
        // The end poles carry two registration arms on the line side, since the station track's
        // wire ends here beside the line's. This second one belongs to P[17] and turns as
        // verso_braccio_testa decides.
        if (estremo) {
          if (b > 0)
            palone1_poligolazione(X + (s + 3.9) * W, Y + 1.5 * H, W, -1);
          else
            palone1_poligolazione(X + (s + 4.2) * W, Y + 1.5 * H, W, 1);
        }
      }
      if (dd > 8) {
        // At the end poles the beam grows from 5.7 to 7.76 m, because the mast stands further out
        // and the line's wire is still hung from it.
        palone1_barra_orizzontale(X + 0.3 * W, Y + 1.4 * H, (se2 + 5.7) * W, 0.17 * H);
        if (dentro)
          palone1_barra_orizzontale(X + (0.15 + ss1) * W, Y + 1.4 * H, (F == 50 ? -8.5 : -6.7) * W, 0.17 * H);
      }
      sezioni_montante(X + ss1 * W, W);
      if (dentro) {
        v.montanti_differiti = 1;
      } else {
        barre_montante(Y, H);
        tavola_sinistra(Y, H);
      }
      if (tipo_palone == 2) palone2();
    }
  } else {
    if (due_montanti) {
      riferimento a = proietta(m, 2.35 + sp / 1000, 8, 1);
      a.X += (-sp / 1000) * a.W;
      primo_x = a.X, primo_y = a.Y, primo_w = a.W;
      larghezza_marmotta = a.W;
      P[3] = pt(a.X + (s + 1.58) * a.W, a.Y + 2.2 * a.H);
      P[7] = pt(a.X + (s + 5.78) * a.W, a.Y + 2.2 * a.H);
      if (!sotto) palone1_palone_lontanoa(a.X, a.Y + 1.4 * a.H, 5.5 * a.W, 1, a.X + 5.5 * a.W, a.Y, 1, 8 * a.H);
    }
    r = proietta(m, sp / 1000 + 1.5 - se1, 8, -1);
    r.X = r.X - 6 * r.W - (sp / 1000) * r.W;
    punti_secondo_montante(r);
    if (!sotto) {
      if (!due_montanti) schizzo_solo(r.X, r.Y + 1.4 * r.H, 5.5 * r.W, 1, r.X, r.Y, 1, 8 * r.H);
      palone1_palone_lontanob(r.X, r.Y + 1.4 * r.H, 5.5 * r.W, 1, r.X, r.Y, 1, 8 * r.H);
      if (tipo_palone == 2) palone2();
    }
    if (due_montanti && zona_fili_stazione == 0) binari_paloni(m);
  }
  // The left-hand mast is made current again, because the gantry, the heads and the boards below
  // are placed from it.
  proiezione_x = r.X;
  proiezione_y = r.Y;
  proiezione_larghezza = r.W;
  palo_x = r.X;
  palo_y = r.Y;
  palo_larghezza = r.W;

  // Wires, then the masts that wait for them.
  if (tipo_palone > 0) tipo_palone = tipo_paloni(m + 50);
  penna_scena(calcola_colore_distanza_nebbia(colore_linea_aerea));
  if (dd < 500) fili_sezione(due_montanti ? disposizione::d2360 : disposizione::bu260);
  // Works from the palo_ values left by the last sezioni_montante call, the left-hand mast's, so
  // no other mast may be worked out between that call and this one.
  if (v.montanti_differiti == 1 && dd <= 170 && !sotto) {
    barre_montante(r.Y, r.H);
    tavola_sinistra(r.Y, r.H);
  }

  // Station-end objects.
  const double X = r.X, Y = r.Y, W = r.W, H = r.H;
  if (F == 50) {
    if (tipo_palone == 0) {
      tipo_palone = 1;
      auto montante_portale = [&](double x) {
        sezioni_montante(x, W);
        barre_montante(Y, H);
      };
      // With two masts the gantry spans the tracks: posts at -8.7 and 12.8 m, exactly the 21.5 m
      // of the beam. With one mast each signal gets its own post and a short arm.
      if (due_montanti) {
        montante_portale(X - 8.7 * W);
        palone1_barra_orizzontale(X - 8.5 * W, Y + 1.4 * H, 21.5 * W, 0.21 * H);
        montante_portale(X + 12.8 * W);
      } else {
        montante_portale(X + 0.6 * W);
        palone1_barra_orizzontale(X + 0.9 * W, Y + 1.4 * H, 1.2 * W, 0.21 * H);
        montante_portale(X - 8 * W);
        palone1_barra_orizzontale(X - 7.7 * W, Y + 1.4 * H, 1.25 * W, 0.21 * H);
      }
      tipo_palone = 0;
    }
    const double base = (altezza_testa_segnale_partenza_1 + 0.4) * W;
    testa_partenza(1, X - (v.scostamento_sostegno_1 + 6.55) * W, Y + base, W, freccia_segnale_partenza_1,
                   vela_segnale_partenza_1);
    testa_partenza(2, X + (v.scostamento_sostegno_2 + 2) * W, Y + base, W, 0, 0);
    // Signal 3 hangs from the right-hand mast, so it uses the place and scale kept from that mast
    // and not the current reference.
    if (due_montanti)
      testa_partenza(3, primo_x + 4.2 * primo_w, primo_y + (altezza_testa_segnale_partenza_3 + 0.4) * primo_w, primo_w,
                     freccia_segnale_partenza_3, vela_segnale_partenza_3);
    proiezione_x = X;
    proiezione_y = Y;
    proiezione_larghezza = W;
  }
  if (F == 0) marmotte(due_montanti ? 3 : 2);
  cartelli_destri(D, F);
}

void fili_vicini_portale() {
  azzera_vicini();
  fili_vicini_stazione(due_montanti ? disposizione::d2360 : disposizione::bu260);
}

// --- Layout bu1 ---------------------------------------------------------------------------
void preparazione_bu1() {
  inizio_cammino();
  v.fabbricati_a_destra = 0;
  // These station types have their buildings on the right. The result is handed to passo_stazione
  // and also chooses which name board sezione_bu1 draws.
  switch (st().tipo) {
    case 113: case 114: case 117: case 118: case 123: case 124: case 127: case 128:
      v.fabbricati_a_destra = 1;
      break;
    default:
      break;
  }
  scostamento_inizio_disegno = 0;
}

// One position of the layout without a station track wire: a mast on each side of the line, so
// only slots 0 to 3 of P are used. The same code serves the open-air station and its underground
// twin; galleria_bu1 changes only the support and the height of the departure signal.
void sezione_bu1() {
  posizione_vista();
  const int32_t m = metro_disegno, D = distanza_disegno_inizio_stazione, F = distanza_disegno_fine_stazione;
  const int32_t dd = distanza_disegno;
  const double s = scostamento_curva_paloni;
  const bool sotto = coperta(m);
  const bool con_segnale = st().caratteristica_3 == 0;
  zona_fili_stazione = zona_fili_stazione_interna = 0;

  riferimento a = proietta(m, 2.35, 8, 1);
  P[3] = pt(a.X + (s + 1.58) * a.W, a.Y + 2.2 * a.H);
  riferimento r{};
  // Called once the right-hand mast is finished, so that the projection globals end on the
  // left-hand mast, with proiezione_x moved to its foot.
  auto montante_b = [&] {
    r = proietta(m, 1.5, 8, -1);
    r.X -= 6 * r.W;
    proiezione_x = r.X;
    P[1] = pt(r.X + (s + 4.52) * r.W, r.Y + 2.17 * r.H);
  };
  if (dd <= 170) {
    const double X = a.X, Y = a.Y, W = a.W, H = a.H;
    if (!sotto && fase_transizione_binari == 2) {
      if (dd > 8) {
        palone1_isolatore_alto(CLng(X + (s + 1.45) * W), CLng(Y + 1.4 * H), W);
        palone1_linea_inclinata(X + 2.6 * W, Y + 1.4 * H, 3.2 * W, -0.85 * H);
      }
      if (dd > 7) {
        if (s >= 0)
          palone1_poligolazione(X + (s + 1.32) * W, Y + 1.5 * H, W, -1);
        else
          palone1_poligolazione(X + (s + 1.71) * W, Y + 1.5 * H, W, 1);
      }
      if (dd > 8) palone1_barra_orizzontale(X, Y + 1.4 * H, 5.7 * W, 0.17 * H);
      sezioni_montante(X + 5.5 * W, W);
      if (dd > 12) barre_montante(Y, H);
      tavola_di_destra(Y, H);
    } else {
      // In a tunnel, or outside track transition phase 2, the right-hand mast is not drawn here;
      // its base is still worked out for the board box and binari_paloni() takes over.
      sezioni_montante(X + 5.5 * W, W);
      tavola_di_destra(Y, H);
      binari_paloni(m);
    }
    montante_b();
    const double XB = r.X, YB = r.Y, WB = r.W, HB = r.H;
    if (!galleria_bu1 && F == 50 && con_segnale)
      palone1_sostegno_segnali(CLng(XB + 0.8 * WB), YB - 0.3 * WB, CLng(0.2 * WB), 3.3 * WB);
    if (sotto) {
      sezioni_montante(XB, WB);
      tavola_sinistra(YB, HB);
    } else {
      if (dd > 8) {
        palone1_isolatore_alto(CLng(XB + (s + 4.4) * WB), CLng(YB + 1.4 * HB), WB);
        palone1_linea_inclinata(XB + 0.27 * WB, YB + 0.6 * HB, 3.2 * WB, 0.85 * HB);
      }
      if (dd > 7) {
        if (s > 0)
          palone1_poligolazione(XB + (s + 4.35) * WB, YB + 1.5 * HB, WB, -1);
        else
          palone1_poligolazione(XB + (s + 4.7) * WB, YB + 1.5 * HB, WB, 1);
      }
      if (dd > 8) palone1_barra_orizzontale(XB + 0.3 * WB, YB + 1.4 * HB, 5.7 * WB, 0.17 * HB);
      sezioni_montante(XB, WB);
      barre_montante(YB, HB);
      tavola_sinistra(YB, HB);
      if (tipo_palone == 2) palone2();
    }
  } else {
    if (!sotto) palone1_palone_lontanoa(a.X, a.Y + 1.4 * a.H, 5.5 * a.W, 1, a.X + 5.5 * a.W, a.Y, 1, 8 * a.H);
    montante_b();
    if (!sotto) {
      palone1_palone_lontanob(r.X, r.Y + 1.4 * r.H, 5.5 * r.W, 1, r.X, r.Y, 1, 8 * r.H);
      if (tipo_palone == 2) palone2();
    }
    binari_paloni(m);
  }
  const double X = r.X, Y = r.Y, W = r.W, H = r.H;
  palo_x = X;
  palo_y = Y;
  palo_larghezza = W;

  if (tipo_palone > 0) tipo_palone = tipo_paloni(m + 50);
  // The same 500 m limit and the same order as in fili_sezione, draw and then move on, but with
  // two wires and no crossings or heads.
  if (dd < 500) {
    campata_vista();
    if (polo_precedente()) disegna_linea_aerea_tratto_neutro(m, 2);
    P[0] = P[1];
    P[2] = P[3];
  }

  if (F == 50 && con_segnale) {
    if (tipo_palone == 0) {
      tipo_palone = 1;
      sezioni_montante(X - 0.5 * W, W);
      palone1_barra_verticale(palo_mezzo_x, Y + H, palo_mezzo_larghezza, 2.1 * H);
      palone1_barra_verticale(palo_base_x, Y + 3 * H, palo_base_larghezza, 5 * H);
      palone1_barra_orizzontale(X - 0.35 * W, Y + 1.4 * H, 1.3 * W, 0.21 * H);
      tipo_palone = 0;
    }
    // Underground the head hangs 4 m lower and gets no support from the detailed drawing above.
    if (galleria_bu1)
      testa_partenza(2, X + 1.2 * W, Y + 4.4 * W, W, 0, 0);
    else
      testa_partenza(2, X + 0.9 * W, Y + 0.4 * W, W, 0, 0);
    proiezione_x = X;
    proiezione_y = Y;
    proiezione_larghezza = W;
  }
  if (!sotto && (D == 100 || F == (st().opzione_1 != 0 ? 100 : 50))) {
    if (v.fabbricati_a_destra == 1)
      disegna_cartello_nome_stazione_dx();
    else
      disegna_cartello_nome_stazione();
  }
}

void fili_vicini_bu1() {
  // Needs no tables, as there is no station track wire: the second wire runs beside the first all
  // the way. With no stagger and no curve its offset is 3.57 m at the far pole and 3.5 m at the
  // near one.
  const int32_t m = metro_disegno;
  const double s = scostamento_curva_paloni, sv = scostamento_curva_paloni_vicini;
  zona_fili_stazione = zona_fili_stazione_interna = 0;
  P[3] = punto_filo_vicino(m, s + 4 - 0.43, 0.89 * sv + 4 - 0.5 + 0.0017 * curva_palo_stazione(), 5.625, 0);
  P[1] = punto_filo_vicino(m, s, sv, 5.7, 0);
  v.numero_fili_vicini = 2;
  v.fili_vicini_eseguiti = 1;
  disegna_linea_aerea_tratto_neutro(m, 2);
}

// The world point of the line at metre i, q metres across; and its screen point h metres up.
tipo_punto punto_mondo(int32_t i, double q) {
  // The step from metre i to the next is turned a quarter and multiplied by q, so q counts metres
  // as long as the line points are one metre apart. On a line heading along +y, q = 2 moves the
  // point by 2 in x. The index is widened before adding 1, so it cannot overflow.
  const tipo_punto& p0 = punto_linea_vista(i);
  const tipo_punto& p1 = punto_linea_vista(int64_t(i) + 1);
  return {p0.x + q * (p1.y - p0.y), p0.y + q * (p0.x - p1.x)};
}
POINTAPI sullo_schermo(const tipo_punto& w, double h) {
  double xx = 0, yy = 0;
  trasforma_coordinate(xx, yy, w.x, w.y, h);
  return pt((centro_orizzontale + xx) * scala_orizzontale, (centro_verticale + yy) * scala_verticale);
}

// The underground halt: the far 70 % of the left platform next to the track, its wall, the
// building front in the tunnel wall and the name boards on it.
void fermata_in_galleria() {
  // Runs after the walk and draws over it, reusing the platform outlines already on the screen.
  // Nothing is drawn while the station centre is 450 m or more ahead or when the platform has no
  // visible rows.
  const tipo_stazione& s = st();
  const int32_t S = s.centro, p = posizione_treno_intera;
  // The row count is held to 100 because the indices derived from it, 100 - n and 99 + n, then
  // stay between 0 and 199.
  const int32_t n = std::min(righe_marciapiedi[2], 100);
  if (p <= S - 450 || n <= 0) return;
  const int32_t d = S - p - 150;
  metro_disegno = d;
  auto colori = [&](int32_t bordo, int32_t pieno) {
    penna_scena(calcola_colore_distanza(bordo, d, 1, 1.0));
    riempimento_scena(calcola_colore_distanza(pieno, d, 1, 1.0));
  };
  auto& B = punti_marciapiede_b;
  auto& E = punti_bordo_marciapiede_b;
  // The rows lie mirrored around the middle of the buffer, one edge going up from 100 and the
  // other down from 99. With n = 40 the last row is at 139 and 60.
  const size_t vicino = static_cast<size_t>(99 + n), dietro = static_cast<size_t>(100 - n);
  // The platform is cut at 70 % of its width: edges at x = 400 and 300 give a corner at 330. The
  // last row is cut in the same way for p3.
  const POINTAPI p0{CLng(B[100].x + 0.7 * (B[99].x - B[100].x)), B[99].y};
  const POINTAPI p3{CLng(B[vicino].x + 0.7 * (B[dietro].x - B[vicino].x)), B[dietro].y};
  punti_poligono[0] = p0;
  punti_poligono[1] = B[100];
  punti_poligono[2] = B[vicino];
  punti_poligono[3] = p3;
  const int32_t ne = std::min(righe_marciapiedi[3], 100);
  if (ne > 0) {
    // The end of the rim is moved to the cut corner of the platform, so the two shapes meet. This
    // changes the shared rim buffer itself.
    E[static_cast<size_t>(99 + ne)].x = p3.x;
    E[static_cast<size_t>(100 - ne)].x = p3.x;
    colori(colore_stazione_marciapiede_bordo_galleria, colore_stazione_marciapiede_bordo_galleria);
    Polygon(tela_scena, &E[static_cast<size_t>(100 - ne)], 2 * ne);
  }
  colori(colore_stazione_marciapiede_galleria, colore_stazione_marciapiede_galleria);
  Polygon(tela_scena, punti_poligono.data(), 4);

  // The board 25 m beyond the centre comes first, then the building, then the board 40 m before
  // the centre, so nearer things cover farther ones.
  int32_t metro = S + 25;
  disegna_cartello_nome_stazione_galleria(metro);
  if (s.caratteristica_5 != 0) {
    colori(colore_stazione_fabbricato_viaggiatori_bordo_galleria, colore_stazione_fabbricato_viaggiatori_struttura_galleria);
    int32_t N = S - 4;
    const int32_t R = S + 4;
    // The front goes from S - 4 to S + 4 and is drawn while its far end is more than 20 m ahead.
    // Since the near end is held at 18 m, more than 2 m of front is always left: at p = S - 18 it
    // runs from S to S + 4.
    if (R - p > 20) {
      if (N - p < 18) N = p + 18;  // the front's near end never comes closer than 18 m
      auto& q = punti_poligono;
      const tipo_punto a = punto_mondo(R, -11.6), cc = punto_mondo(N, -11.6), e = punto_mondo(N, -13.8);
      q[12] = sullo_schermo(cc, 0);
      q[13] = sullo_schermo(cc, 4);
      q[14] = sullo_schermo(a, 4);
      q[15] = sullo_schermo(a, 0);
      // The front is drawn only while its near end appears to the left of its far end, that is
      // while its face is turned to the viewer.
      if (q[12].x < q[15].x) {
        Polygon(tela_scena, &q[12], 4);
        // Gives a point at share f of the front's length, so the inner panel spans from 10 to 90 %
        // of it, between 1.5 and 3.6 m up.
        auto tra = [&](double f) { return tipo_punto{cc.x + (a.x - cc.x) * f, cc.y + (a.y - cc.y) * f}; };
        q[16] = sullo_schermo(tra(0.1), 3.6);
        q[17] = sullo_schermo(tra(0.1), 1.5);
        q[18] = sullo_schermo(tra(0.9), 1.5);
        q[19] = sullo_schermo(tra(0.9), 3.6);
        Polygon(tela_scena, &q[16], 4);
      }
      // The end face goes from the front 2.2 m back into the wall and is left out sooner than the
      // front, once the far end is 27 m ahead or less.
      if (R - p > 27) {
        q[20] = sullo_schermo(e, 0);
        q[21] = sullo_schermo(e, 4);
        q[22] = sullo_schermo(cc, 4);
        q[23] = sullo_schermo(cc, 0);
        Polygon(tela_scena, &q[20], 4);
      }
    }
  }
  metro = S - 40;
  disegna_cartello_nome_stazione_galleria(metro);
}

constexpr strati_stazione strati_bu2{sezione_bu2, fili_vicini_bu2, 1, preparazione_bu2, 0, 1};
// Shared by 2360 and bu260, which differ only in the value of due_montanti when the walk runs.
constexpr strati_stazione strati_portale{sezione_portale, fili_vicini_portale, 1, preparazione_portale, 0, 1};

bool stazione_valida() { return stazione_corrente > 0 && stazione_corrente < numero_stazioni_scenario; }

}  // namespace

// Read-only view of the values left by the latest walk; they stay until the next set-up or
// position overwrites them.
const valori_paloni_stazione& valori_paloni_bu() { return v; }

// Callers look only at the sign. Away from the heads it follows the stagger, and near them the
// curve, with the second test taking precedence. With c = 5 the arm gives 1 at an end pole but -1
// at the pole 50 m inside.
double verso_braccio_testa(double s, int32_t c, bool estremo, bool secondo) {
  double b = s;
  if (estremo) b = c < -1 ? -1 : 1;
  if (secondo) b = c < 9 ? -1 : 1;
  return b;
}

void disegna_stazionebu2_paloni_oggetti() { passo_stazione(strati_bu2); }

void disegna_stazione2360_paloni_oggetti() {
  // Must come before passo_stazione, because the set-up, section and near-wire steps all read it.
  due_montanti = true;
  passo_stazione(strati_portale);
}

void disegna_stazionebu260_paloni_oggetti() {
  due_montanti = false;
  passo_stazione(strati_portale);
}

void disegna_stazionebu1_paloni_oggetti() {
  distanza_stazione = 0;
  scostamento_inizio_disegno = 0;
  // The tunnel state at the station centre decides for the whole station; the range test comes
  // first because st() does not check its index.
  if (stazione_valida() && coperta(st().centro)) {
    disegna_stazionebu1_paloni_oggetti_galleria();
    return;
  }
  galleria_bu1 = false;
  // The set-up also runs here, ahead of the walk, because the side of the buildings is copied into
  // the structure on the next line and must be known by then.
  if (stazione_valida()) preparazione_bu1();
  strati_stazione strati{sezione_bu1, fili_vicini_bu1, v.fabbricati_a_destra, preparazione_bu1, 1, 1};
  passo_stazione(strati);
}

void disegna_stazionebu1_paloni_oggetti_galleria() {
  // The flag holds only for this walk and is cleared straight after it, so that an open-air
  // station drawn later does not take over the tunnel form of the signal.
  galleria_bu1 = true;
  constexpr strati_stazione strati{sezione_bu1, fili_vicini_bu1, -1, preparazione_bu1, 1, 1};
  passo_stazione(strati);
  galleria_bu1 = false;
  if (stazione_valida()) fermata_in_galleria();
}

}  // namespace vardomix
