/*
 * Draws the overhead wires of one 50 m span at a time as two-point lines held in the shared
 * punti_polilinea, wire j using points 2j and 2j + 1. The main entry either hands a span with
 * object 30 to the neutral section drawing, or chooses the wires by track count and station zone
 * and then adds the second wire around posizione_cambio_binari. Most points must be in place
 * before the calls; only some near ends are recomputed here. Wires 4 to 6 have their own routine,
 * which carries each span's near ends over as the next span's far ends.
 */
#include "scenery/track/linea_aerea.h"

#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "scenario/stato_scenario.h"
#include "scenery/signals/cartelli.h"
#include "scenery/stations/stato_stations.h"
#include "scenery/track/stato_track.h"
#include "supervision/ricerca_oggetti.h"
#include "view/colori_distanza.h"
#include "view/colori_scena.h"
#include "view/proiezione.h"
#include "view/stato_view.h"
#include "view/visibilita.h"

namespace vardomix {

// The index is the wire: left, right, then the two station wires. The last two drawers take no
// platform flag, so the lambdas drop it.
const disegnatori_tratto_neutro disegnatori_linea_aerea_programma{
    {[](int32_t t, int32_t m, int32_t s) { disegna_cartello_tratto_neutro_sx(t, m, s); },
     [](int32_t t, int32_t m, int32_t s) { disegna_cartello_tratto_neutro_dx(t, m, s); },
     [](int32_t t, int32_t m, int32_t) { disegna_cartello_tratto_neutro_b1(t, m); },
     [](int32_t t, int32_t m, int32_t) { disegna_cartello_tratto_neutro_b4(t, m); }},
    {[](int32_t m, int32_t s) { disegna_tampone_sx(m, s); }, [](int32_t m, int32_t s) { disegna_tampone_dx(m, s); },
     [](int32_t m, int32_t) { disegna_tampone_b1(m); }, [](int32_t m, int32_t) { disegna_tampone_b4(m); }}};
// A changeable copy: the drawing code calls through this one, so its entries can be replaced while
// the table above stays as it is.
disegnatori_tratto_neutro disegnatori_linea_aerea = disegnatori_linea_aerea_programma;

namespace {

void penna_filo() { penna_scena(calcola_colore_distanza_nebbia(colore_linea_aerea)); }

// Wire j (points 2j and 2j + 1).
void filo(int32_t j) { Polyline(tela_scena, std::span<const POINTAPI>(punti_polilinea).subspan(size_t(2 * j)), 2); }

// k wires from wire j.
void fili(int32_t j, int32_t k) {
  // The first k entries of vertici_polilinee serve as point counts whatever j is, so each of them
  // must be 2.
  if (k <= 0) return;
  PolyPolyline(tela_scena, std::span<const POINTAPI>(punti_polilinea).subspan(size_t(2 * j)),
               std::span<const int32_t>(vertici_polilinee), k);
}

const tipo_stazione* stazione_in_uso() {
  if (stazione_corrente < 1 || stazione_corrente >= numero_stazioni_scenario) return nullptr;
  return &scenario.stazioni[static_cast<size_t>(stazione_corrente)];
}

// The world point of line metre n at lateral offset o.
tipo_punto punto_laterale(int32_t n, double o) {
  const tipo_punto& a = punto_linea_vista(n);
  const tipo_punto& b = punto_linea_vista(int64_t(n) + 1);
  return {a.x + o * (b.y - a.y), a.y + o * (a.x - b.x)};
}

// Each decimal digit of parametri[4] steers one wire, units first: 1011 marks wires 0, 1 and 3 as
// neutral and leaves wire 2 plain. Wire 1 needs two wired tracks, wires 2 and 3 a station with a
// platform side. The projection globals are saved and put back, because the called drawers may
// overwrite them.
void tratto_neutro(int32_t m, int32_t slot) {
  const tipo_stazione* st = stazione_in_uso();
  const int32_t F = (st != nullptr && st->inizio < m && m < st->fine && st->lato_marciapiede != 0) ? 1 : 0;
  const double X = proiezione_x, Y = proiezione_y, W = proiezione_larghezza, A0 = proiezione_altezza;
  const tipo_oggetto o = oggetto_tratto(m / 50.0, slot);
  const double P = posizione_treno;
  for (int32_t g = 0; g < 4; ++g) {
    if (g == 1 && numero_binari_linea_aerea != 2) continue;
    if (g >= 2 && F != 1) break;
    static constexpr double potenze[4] = {1, 10, 100, 1000};
    const int32_t cifra = Mod(Int(o.parametri[4] / potenze[g]), 10);
    if (cifra != 1) {
      penna_filo();
      filo(g);
      continue;
    }
    int32_t a = o.parametri[1], b = o.parametri[2];
    // The neutral stretch fills the whole span: no wire is drawn, the boards stand at its two
    // ends, and zeroing a and b turns off the insulators below.
    if (o.parametri[3] == 2) {
      if (o.valore == 1) {
        if (b != 0) disegnatori_linea_aerea.cartello[g](1, m + 50, F);
        if (a != 0) disegnatori_linea_aerea.cartello[g](0, m, F);
      }
      a = 0;
      b = 0;
    } else {
      if (o.valore == 1) {
        if (b > 0) disegnatori_linea_aerea.cartello[g](1, m + b, F);
        if (a > 0) disegnatori_linea_aerea.cartello[g](0, m + a, F);
      }
      // The pen is selected again here because the board drawers may have left another one.
      penna_filo();
      filo(g);
    }
    if (P + 200 > m) {
      if (m + a - P > 8 && a > 0) disegnatori_linea_aerea.tampone[g](m + a, F);
      if (m + b - P > 8 && b > 0) disegnatori_linea_aerea.tampone[g](m + b - 2, F);
    }
  }
  proiezione_x = X;
  proiezione_y = Y;
  proiezione_larghezza = W;
  proiezione_altezza = A0;
}

}  // namespace

// Cuts a span 5.5 m ahead of the train, for a span that the train is entering or running through.
// Working in centimetres, the remainder by 5000 is the way into the 50 m span: at 1010 m, 101550
// leaves 1550, so f = 0.31, or 15.5 m past metre 1000.
POINTAPI punto_filo_vicino(int32_t m, double o_lontano, double o_vicino, double h) {
  const tipo_punto lontano = punto_laterale(m + 50, o_lontano);
  const tipo_punto vicino = punto_laterale(m, o_vicino);
  const double f = (CLng(posizione_treno * 100 + 550) % 5000) / 5000.0;
  double xx = 0, yy = 0;
  trasforma_coordinate(xx, yy, vicino.x + (lontano.x - vicino.x) * f, vicino.y + (lontano.y - vicino.y) * f, h);
  return {arrotonda_pixel((centro_orizzontale + xx) * scala_orizzontale), arrotonda_pixel((centro_verticale + yy) * scala_verticale)};
}

void disegna_linea_aerea_tratto_neutro(int32_t m, int32_t n) {
  if (tipo_palone == 0) return;
  int32_t slot = 0;
  if (cerca_oggetto_tratto(m / 50.0, 30, slot)) {
    tratto_neutro(m, slot);
    return;
  }
  penna_filo();
  if (cavalcavia_test_no_linea_aerea(m)) return;
  const int32_t di = distanza_disegno_inizio_stazione;
  if (numero_binari_linea_aerea == 2 || zona_fili_stazione == 1) {
    if (zona_fili_stazione_interna != 0 || zona_fili_stazione != 1) {
      // With n = 1 the reduced count is 0, which fili ignores.
      fili(0, (di == -100 && numero_binari == 1) ? n - 1 : n);
    } else {
      filo(0);
      if (di < 0 || numero_binari == 2) filo(1);
      if (n == 3) filo(2);
    }
    return;
  }
  filo(0);
  if (n >= 3) {
    bool dopo_stazione_precedente = false;
    if (stazione_corrente > 1 && stazione_corrente < numero_stazioni_scenario)
      dopo_stazione_precedente =
          metro_disegno == scenario.stazioni[static_cast<size_t>(stazione_corrente - 1)].fine + 50;
    // Wire 1 is left out on purpose, since binari_linea_aerea decides on it: n = 4 draws wires 2
    // and 3.
    if (di == -200 || dopo_stazione_precedente) fili(2, n - 2);
  }
  binari_linea_aerea(m);
}

// True suppresses the wires of the span. It compares points 0 and 2, so punti_polilinea must
// already hold this span.
bool cavalcavia_test_no_linea_aerea(int32_t m) {
  int32_t slot = 0;
  const double sezione = m / 50 + 1;
  if (!cerca_oggetto_tratto(sezione, 88, slot)) return false;
  if (oggetto_tratto(sezione, slot).valore != 1 || !(m - posizione_treno > 50)) return false;
  return punti_polilinea[0].x < cavalcavia_limite_sx || punti_polilinea[2].x > cavalcavia_limite_dx;
}

// Draws only wire 1, bringing it onto wire 0 at metre c and away again. With length 0 this takes
// one span on each side of c; otherwise two, with 1.85 m as the halfway offset.
void binari_linea_aerea(int32_t m) {
  if (numero_binari != 2) return;
  const int32_t c = posizione_cambio_binari;
  const double P = posizione_treno;
  const double S = scostamento_curva_paloni, S2 = scostamento_curva_paloni_vicini;
  int32_t curva = 0;
  test_curva(curva, m);
  const double N_curva = 0.89 * S2 + 3.5 + 0.0017 * curva;
  auto vicino = [&](double o_lontano, double o_vicino, double h) {
    punti_polilinea[3] = punto_filo_vicino(metro_disegno, o_lontano, o_vicino, h);
  };
  bool disegna = false;
  // In the branches below the near end is recomputed from 5 m before the span. Each span is
  // dropped 40 or 41 m into it, before the fraction in punto_filo_vicino wraps to 0 at 44.5 m.
  if (lunghezza_cambio_binari == 0) {
    if (m == c - 50 && P < c - 10) {
      disegna = true;
      // Sharing the far point of wire 0 makes both wires meet at c; in the next span the shared
      // near point continues from there.
      punti_polilinea[2] = punti_polilinea[0];
      if (P >= c - 55) vicino(S, N_curva, 5.625);
    } else if (m == c && P < c + 41) {
      disegna = true;
      if (P < c - 5) punti_polilinea[3] = punti_polilinea[1];
      else vicino(S + 3.57, S2, 5.76);
    }
  } else {
    if (m == c - 100 && P < c - 59) {
      disegna = true;
      if (P >= c - 105) vicino(S + 1.85, N_curva, 5.625);
    } else if (m == c - 50 && P < c - 9) {
      disegna = true;
      punti_polilinea[2] = punti_polilinea[0];
      if (P >= c - 55) vicino(S, S2 + 1.85, 5.625);
    } else if (m == c && P < c + 41) {
      disegna = true;
      if (P < c - 5) punti_polilinea[3] = punti_polilinea[1];
      else vicino(S + 1.85, S2, 5.625);
    } else if (m == c + 50 && P < c + 91) {
      disegna = true;
      if (P >= c + 45) vicino(S + 3.57, S2 + 1.85, 5.625);
    }
  }
  if (disegna) filo(1);
}

void fili567() {
  if (tipo_palone == 0) return;
  const int32_t di = distanza_disegno_inizio_stazione, df = distanza_disegno_fine_stazione;
  auto& p = punti_polilinea;
  // An x of 10000 means there is no far end to draw from, so only the hand-over at the end runs.
  if (p[8].x != 10000) {
    penna_filo();
    p[9] = {filo5_x, filo5_y};
    p[11] = {filo6_x, filo6_y};
    // Prepares a second stroke from the near ends, one pixel to the left, to fixed canvas points,
    // carrying the wires on when the span is close.
    auto sposta = [&](int32_t x8, int32_t y8, int32_t x10, int32_t y10) {
      p[9].x -= 1;
      p[11].x -= 1;
      p[8] = {x8, y8};
      p[10] = {x10, y10};
    };
    const tipo_stazione* st = stazione_in_uso();
    if (df > 100 && di > 100) {
      // Cuts wire 6 at x = 1500 along its own slope: from (1300, 100) to (1700, 200) it ends at
      // (1500, 150). The inequality test avoids a division by zero.
      if (p[13].x > 1500 && p[13].x != p[12].x) {
        const double y = (1500.0 - p[12].x) * (p[13].y - p[12].y) / (double(p[13].x) - p[12].x) + p[12].y;
        p[13] = {1500, arrotonda_pixel(y)};
      }
      fili(4, 3);
    }
    // Towards the station's start the wires thin out from three to two to one at 100, 50 and 0.
    if (di == 100) {
      fili(4, 3);
      if (41 < distanza_disegno && distanza_disegno < 56) {
        sposta(700, (st != nullptr && st->binario_laterale != 0) ? 133 : 113, 700, 123);
        fili(4, 2);
      }
    }
    if (di == 50) {
      fili(4, 2);
    }
    if (di == 0) {
      filo(4);
    }
    if (df == 100 && stazione_di_testa == 0) {
      fili(4, 2);
      if (39 < distanza_disegno && distanza_disegno < 56) {
        sposta(700, 167, 700, 148);
        filo(5);
      }
    }
    if (df == 50) {
      filo(4);
      if (23 < distanza_disegno && distanza_disegno < 56) {
        sposta(900, 105, 900, 114);
        fili(4, 2);
      }
    }
  }
  // The near ends become the far ends for the next call, so the wires join without a gap; this
  // must follow the drawing, which still needs the old points.
  if (filo5_x != 1000) {
    p[8] = {filo5_x, filo5_y};
    p[10] = {filo6_x, filo6_y};
    p[12] = p[13];
  }
}

}  // namespace vardomix
