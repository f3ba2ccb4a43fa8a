#include "view/ponti.h"

#include <span>

#include "frame/stato_frame.h"
#include "platform/gdi.h"
#include "platform/numeri.h"
#include "supervision/ricerca_oggetti.h"
#include "view/colori_distanza.h"
#include "view/colori_scena.h"
#include "view/letto_binario.h"
#include "view/proiezione.h"
#include "view/stato_view.h"

namespace vardomix {

namespace {

POINTAPI punto(double x, double y) {
  return {CLng(x), CLng(y)};
}

int32_t colore_ringhiera_a(double distanza) {
  return calcola_colore_distanza(colore_ponte_ringhiera, distanza, 0, 0.8);
}
int32_t colore_travata_a(double distanza) {
  return calcola_colore_distanza(colore_ponte_ringhiera_grande, distanza, 0, 2.0);
}

void colori_travata(int32_t colore) {
  penna_scena(colore);
  riempimento_scena(colore);
}

void poligoni(int32_t primo, int32_t quanti) {
  if (quanti <= 0) return;
  risultato_api = PolyPolygon(tela_scena, std::span<const POINTAPI>(punti_poligono_2).subspan(size_t(primo)),
                              std::span<const int32_t>(vertici_poligoni), quanti);
}

void linee(int32_t punti) {
  risultato_api = PolyPolyline(tela_scena, std::span<const POINTAPI>(punti_poligono_2),
                               std::span<const int32_t>(vertici_polilinee), punti / 2);
}

// Small bridge: a post every metre on each side, from the far end towards the near end, drawn
// in batches that grow with the distance.
void ringhiere(double s0, double s1) {
  const double P = posizione_treno;
  int32_t k = 1;
  if (s0 - P > 20) k = 2;
  if (s0 - P > 50) k = 4;
  if (s0 - P > 90) k = 10;
  if (s0 - P > 140) k = 20;
  if (s0 - P > 200) k = 55;
  int32_t m = static_cast<int32_t>(s1);
  int32_t n = 0, c = 0;
  bool primo = true;
  POINTAPI cima_sinistra{}, cima_destra{};
  auto aggiungi = [&n](POINTAPI a) { punti_poligono_2[static_cast<size_t>(n++)] = a; };
  for (;;) {
    if (m > P + 5) {
      proietta_punto(m, 2.0, 4.2, -1);
      double L = proiezione_larghezza, A = proiezione_altezza_ridotta;
      double x = proiezione_x - 5.75 * L;
      proiezione_x = x;
      const double y = proiezione_y;
      const POINTAPI base_s = punto(x - 1.3 * L, y + 5.75 * A), cima_s = punto(x - 1.3 * L, y + 4.55 * A);
      aggiungi(base_s);
      aggiungi(cima_s);
      if (!primo) {
        aggiungi(cima_sinistra);
        aggiungi(cima_s);
      }
      cima_sinistra = cima_s;

      proietta_punto(m, 1.85, 4.2, -1);
      L = proiezione_larghezza;
      A = proiezione_altezza_ridotta;
      x = proiezione_x + 5.75 * L;
      if (numero_binari == 1) x -= 3.47 * L;
      const double y2 = proiezione_y;
      const POINTAPI base_d = punto(x + 1.85 * L, y2 + 5.75 * A), cima_d = punto(x + 1.85 * L, y2 + 4.55 * A);
      aggiungi(base_d);
      aggiungi(cima_d);
      if (!primo) {
        aggiungi(cima_destra);
        aggiungi(cima_d);
      }
      cima_destra = cima_d;
      primo = false;

      if (++c >= k) {
        penna_scena(colore_ringhiera_a(m - P));
        linee(n);
        n = 0;
        c = 0;
      }
    }
    if (m <= s0) break;
    --m;
  }
  if (n >= 1) {
    penna_scena(colore_ringhiera_a(m - P));
    linee(n);
  }
}

// One member of a girder at metre m: the diagonal from the deck at m (Q0, Q3) to the top
// chord at m − 2 (Q1, Q2), 0.6 m wide; `verso` +1 for the left girder (width to the right),
// −1 for the right girder.
struct membro {
  POINTAPI q[4];
};

double x_travata(bool destra) {
  const double L = proiezione_larghezza;
  double x = proiezione_x - 5.75 * L;
  if (destra) {
    if (numero_binari == 1) x -= 3.47 * L;
    return x + 13.3 * L;
  }
  return x - 1.3 * L;
}

membro membro_travata(int32_t m, bool destra) {
  const double verso = destra ? -1 : 1;
  membro r{};
  proietta_punto(m, 2.0, 4.2, -1);
  double L = proiezione_larghezza, A = proiezione_altezza_ridotta;
  r.q[0] = punto(x_travata(destra), proiezione_y + 5.75 * A);
  r.q[3] = punto(r.q[0].x + verso * 0.6 * L, r.q[0].y);
  proietta_punto(m - 2, 2.0, 4.2, -1);
  L = proiezione_larghezza;
  A = proiezione_altezza_ridotta;
  r.q[1] = punto(x_travata(destra), proiezione_y + 2.15 * A);
  r.q[2] = punto(r.q[1].x + verso * 0.6 * L, r.q[1].y);
  return r;
}

struct stato_travata {
  int32_t indice;      // next free point of the girder's quadrilaterals
  int32_t inizio;      // first point of the girder (0 left, 400 right)
  int32_t precedente;  // points of the previous panel (300 left, 310 right)
  bool primo = true;
};

// One panel of a girder; see the comment of membro_travata.
void pannello(stato_travata& t, int32_t m, double s1, bool lontano, bool destra) {
  const double P = posizione_treno;
  const double verso = destra ? -1 : 1;
  auto& pt = punti_poligono_2;
  auto at = [&](int32_t i) -> POINTAPI& { return pt[static_cast<size_t>(i)]; };
  const membro q = membro_travata(m, destra);
  if (t.primo) {
    for (int i = 0; i < 4; ++i) at(t.precedente + i) = q.q[i];
    poligoni(t.precedente, 1);
    t.indice = t.inizio;
    t.primo = false;
    return;
  }
  const POINTAPI R1 = at(t.precedente + 1), R2 = at(t.precedente + 2);
  const double L = proiezione_larghezza;  // of metre m − 2, the last projected
  const int32_t i = t.indice;
  // The diagonal rising from the deck at m to the top chord at m − 2.
  for (int k = 0; k < 4; ++k) at(i + k) = q.q[k];
  // The diagonal falling from the previous panel's top at m + 2 to the deck at m.
  at(i + 4) = q.q[3];
  at(i + 5) = q.q[0];
  at(i + 6) = R1;
  at(i + 7) = R2;
  // The top chord from m + 2 to m − 2.
  at(i + 8) = {q.q[2].x, CLng(q.q[2].y + 0.3 * L)};
  at(i + 9) = q.q[1];
  at(i + 10) = R1;
  at(i + 11) = {R2.x, CLng(R2.y + 0.16 * L)};
  for (int k = 0; k < 4; ++k) at(t.precedente + k) = q.q[k];
  t.indice += 12;
  if (!lontano) {
    poligoni(i, 3);
    t.indice = t.inizio;
  }
  if (m == static_cast<int32_t>(s1) - 40) {
    // The closing diagonal from the top at m − 2 down to the deck at the start.
    const int32_t j = t.indice;
    at(j + 1) = q.q[1];
    at(j + 2) = q.q[2];
    if (m > P + 8) {
      proietta_punto(m - 4, 2.0, 4.2, -1);
      const double L4 = proiezione_larghezza;
      at(j) = punto(x_travata(destra), proiezione_y + 5.75 * proiezione_altezza_ridotta);
      at(j + 3) = punto(at(j).x + verso * 0.6 * L4, at(j).y);
    }
    if (lontano) {
      poligoni(t.inizio, CLng((j - t.inizio) / 4.0 + 1));
    } else if (m > P + 8) {
      colori_travata(colore_travata_a(m - P - 5));
      poligoni(j, 1);
    }
  }
}

void travate(double s1) {
  const double P = posizione_treno;
  stato_travata sinistra{0, 0, 300}, destra{400, 400, 310};
  const bool lontano = s1 > P + 200;
  const int32_t fine = static_cast<int32_t>(s1);
  for (int32_t m = fine; m >= fine - 40; m -= 4) {
    colori_travata(colore_travata_a(m - P));
    if (m > P + 5) pannello(sinistra, m, s1, lontano, false);
    if (m > P + 5) pannello(destra, m, s1, lontano, true);
  }
}

}  // namespace

void disegna_ponte_ringhiera(int32_t s, int32_t slot) {
  const tipo_oggetto o = oggetto_tratto(s, slot);
  const int32_t p1 = o.parametri[1], p2 = o.parametri[2], p4 = o.parametri[4], p5 = o.valore;
  const int32_t b = 50 * s;
  const int32_t s0 = p2 == 0 ? b - 90 : b - 97;
  int32_t s1 = s0 + 50;
  if (p2 != 0)
    s1 = s0 + 44;
  else if (p4 == 1)
    s1 = s0 + Mod(p1, 50);

  int32_t slot_binari = 0;
  if (cerca_oggetto_tratto(s, 120, slot_binari)) binari12_calcola(b - 50);

  const double P = posizione_treno;
  if (p2 == 0) {
    ringhiere(s0, s1);
  } else if (p2 == 1) {
    if (s0 < P + 11 && P - 8 < s1) {
      tipo_suono_ponte_rilevato = 2;
      if (s0 < P - 21 && p4 == 1) tipo_suono_ponte_rilevato = 3;
      if (P - 18 < s0 && p5 == 1) tipo_suono_ponte_rilevato = 1;
    }
    travate(s1);
  }
}

}  // namespace vardomix
