#include "scenery/track/gallerie.h"

#include <algorithm>
#include <cmath>

#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "scenario/stato_scenario.h"
#include "scenery/stations/stato_stations.h"
#include "scenery/track/bivi.h"
#include "scenery/track/stato_track.h"
#include "supervision/ricerca_oggetti.h"
#include "view/colori_distanza.h"
#include "view/colori_scena.h"
#include "view/proiezione.h"
#include "view/stato_view.h"

namespace vardomix {

namespace {

constexpr double angolo_arco_0 = -0.6981;     // rad: the right foot of the arch
constexpr double passo_arco = 0.26692;        // rad between arch points
constexpr int32_t mezza_a = 53;               // half A: arch point N at 53 − N
constexpr int32_t mezza_b = 54;               // half B: arch point N at 54 + N

bool coperta(double sezione) { return tratto_linea(sezione).galleria != 0; }

// The arch of radius 6 m centred 2 m right of the reference point, into one half of the ring.
void memorizza_arco(double X0, double Y0, double Wa, double Ha, bool in_b) {
  for (int32_t N = 0; N <= 17; ++N) {
    const double a = angolo_arco_0 + passo_arco * N;
    const POINTAPI p{CLng(X0 + (6 * std::cos(a) + 2) * Wa), CLng(Y0 - 6 * std::sin(a) * Ha)};
    punti_galleria[static_cast<size_t>(in_b ? mezza_b + N : mezza_a - N)] = p;
  }
}

bool binario_unico() { return numero_binari == 1; }

}  // namespace

int32_t inizio_montagna(int32_t k) {
  return k >= 1 && k <= numero_montagne && k <= massimo_montagne ? inizi_montagne[static_cast<size_t>(k)] : 0;
}
int32_t fine_montagna(int32_t k) {
  return k >= 1 && k <= numero_montagne && k <= massimo_montagne ? fini_montagne[static_cast<size_t>(k)] : 0;
}

tipo_punto punto_laterale(int32_t x, double a) {
  const tipo_punto& p0 = punto_linea_vista(x);
  const tipo_punto& p1 = punto_linea_vista(int64_t(x) + 1);
  return {p0.x + a * (p1.y - p0.y), p0.y + a * (p0.x - p1.x)};
}

double fattore_fuori_asse(const tipo_punto& q) {
  double xx = 0, yy = 0;
  trasforma_coordinate(xx, yy, q.x, q.y, 0);
  return std::fabs(coordinata_laterale / coordinata_profondita);
}

double distanza_da_retta(const tipo_punto& a, const tipo_punto& b, const tipo_punto& c) {
  const double cx = c.x - b.x, cy = c.y - b.y;
  const double n = std::hypot(cx, cy);
  if (n == 0) return std::hypot(a.x - b.x, a.y - b.y);
  return std::fabs(cx * (a.y - b.y) - cy * (a.x - b.x)) / n;
}

void galleria_prospettiva() {
  const double P = posizione_treno;
  const int32_t p = posizione_treno_intera;
  const int32_t m = metro_disegno;
  pavimento_galleria_da_disegnare = 0;
  if (!coperta(CLng(m / 50.0))) {
    // The exit of the tunnel: too close to be seen as an opening, or bent out of sight.
    if (m - P < 15) return;
    if (m - P > 200 && coperta(CLng((m - 100) / 50.0))) {
      const double D = distanza_da_retta(punto_linea_vista(m - 50), punto_linea_vista(p), punto_linea_vista(m));
      if (D > 15) return;
    }
    fine_galleria(m - 10);
    stato_fine_galleria = 1;
    pavimento_galleria_da_disegnare = 1;
  }
  if (stato_fine_galleria == 0) {
    stato_fine_galleria = 2;
    pavimento_galleria_da_disegnare = 2;
  }
  if (m - P > 47 && m - P < 200) {
    if (pavimento_galleria_da_disegnare > 0) {
      galleria_mtr();
      pavimento_galleria_da_disegnare = 0;
    }
    riga_corrente = m - 40;
    galleria_sezione(riga_corrente);
  }
  riga_corrente = m - 65;
  if (riga_corrente - P < 5) riga_corrente = CLng(P + 5);
  if (pavimento_galleria_da_disegnare > 0) {
    galleria_mtr();
    pavimento_galleria_da_disegnare = 0;
  }
  // Inside a tunnel the walls are painted up to 500 m ahead only.
  const int32_t k = indice_montagna_vicina;
  if (inizio_montagna(k) < m && m < fine_montagna(k) && coperta(CLng(P / 50)) && m - P > 500) return;
  galleria_sezione(riga_corrente);
}

void fine_galleria(int32_t e) {
  const tipo_punto& q = punto_linea_vista(e);
  const tipo_punto d = punto_laterale(e, 1);
  double xx = 0, yy = 0;
  trasforma_coordinate(xx, yy, q.x, q.y, 2.88);
  double X0 = (centro_orizzontale + xx) * scala_orizzontale;
  const double Y0 = (centro_verticale + yy) * scala_verticale;
  trasforma_coordinate(xx, yy, d.x, d.y, 1.88);
  const double X1 = (centro_orizzontale + xx) * scala_orizzontale;
  const double Y1 = (centro_verticale + yy) * scala_verticale;
  double w = X1 - X0;
  const double h = 0.75 * (Y1 - Y0);
  w -= 2.6 * fattore_fuori_asse(q);
  if (binario_unico()) {
    proietta_punto(e, 0, 0, 1);
    X0 -= 1.8 * proiezione_larghezza;
    w *= 0.8;
  }
  memorizza_arco(X0, Y0, w, h, meta_sezione_galleria == 0);
}

void galleria_mtr() {
  const double P = posizione_treno;
  const int32_t m = metro_disegno;
  int32_t k = indice_montagna_vicina;
  for (int i = 0; i < 4; ++i)
    if (k <= numero_montagne && fine_montagna(k) < m) ++k;
  int32_t sinistra = 132, destra = 600, basso = 380;
  int32_t alto = punti_galleria[static_cast<size_t>(meta_sezione_galleria == 1 ? mezza_a : mezza_b)].y;
  if (pavimento_galleria_da_disegnare == 2) alto = 192;
  const double ds = inizio_montagna(k) - P;
  const double de = fine_montagna(k) - P;
  if (ds > 23) {
    // The floor fills the portal opening down to the feet of its arch.
    proietta_punto(inizio_montagna(k) - 15, 0, 2.88, 1);
    double X = proiezione_x;
    const double W = proiezione_larghezza, Ha = 0.75 * proiezione_altezza;
    if (binario_unico()) X -= 1.6 * W;
    destra = CLng((6 * std::cos(angolo_arco_0) + 2) * W + X + 5);
    basso = CLng(proiezione_y - 6 * std::sin(angolo_arco_0) * Ha);
    sinistra = CLng((6 * std::cos(3.57262) + 2) * W + X);
  }
  const int32_t metro = metro_disegno;
  metro_disegno = inizio_montagna(k) + 50;
  const int32_t c = calcola_colore_lontano(0);
  metro_disegno = metro;
  penna_scena(c);
  riempimento_scena(c);
  if (destra > 365 && destra < 420) destra += 15;
  if (sinistra > 100 && sinistra < 225) sinistra -= 82;
  risultato_api = Rectangle(tela_scena, std::max(0, sinistra), std::max(0, alto), destra, basso);

  const int32_t riflesso = colore_rotaie_parte_superiore_riflesso;
  const int32_t giorno = colore_rotaie_parte_superiore_giorno;
  const int32_t linee = stazione_corrente < 1 ? 4 : 8;
  auto tutte = [linee] {
    risultato_api = PolyPolyline(tela_scena, punti_superficie_rotaie, vertici_superficie_rotaie, linee);
  };
  // The last (or first) n points of each rail-top line.
  auto tratti = [linee](int32_t n, bool dal_fondo) {
    if (n < 1) return;
    n = std::min(n, 65);
    for (int32_t j = 0; j < linee; ++j) {
      const size_t primo = static_cast<size_t>(65 * j + (dal_fondo ? 0 : 65 - n));
      risultato_api = Polyline(tela_scena, std::span<const POINTAPI>(punti_superficie_rotaie).subspan(primo), n);
    }
  };
  if (intensita_nebbia == 0 && soglia_nebbia < 100) {
    int32_t colore = riflesso;
    if (ds >= 62 || ds <= 25) {
      colore = (de > 14 && de < 59) ? mescola_colori(giorno, riflesso, (de - 20) / 39) : riflesso;
    } else {
      colore = mescola_colori(riflesso, giorno, (ds - 25) / 36);
    }
    penna_scena(colore);
    if (basso > 232) tutte();
  } else if (ds >= 62 || ds <= 24) {
    if (de <= 14 || de >= 59) {
      penna_scena(riflesso);
      if (basso > 232) tutte();
    } else if (basso > 232) {
      penna_scena(mescola_colori(giorno, riflesso, (de - 20) / 39));
      int32_t n = CLng(std::min(74.0, (379.0 - alto) / 2 + 1));
      for (int32_t soglia : {6, 8, 10, 17, 22, 26, 29, 33, 40, 53})
        if (n > soglia) --n;
      tratti(n, false);
    }
  } else {
    penna_scena(mescola_colori(colore_nebbia, riflesso, (basso - soglia_nebbia) / 132.0));
    if (basso > 232) tratti(CLng(std::min(65.0, (basso - 232) / 2.0 + 1)), true);
  }
  if (coperta(CLng(P / 50))) disegna_bivio_galleria_rotaie();
}

void galleria_sezione(int32_t r) {
  const int32_t p = posizione_treno_intera;
  int32_t k = indice_montagna_vicina;
  // The nearest tunnel ends at the train: the section belongs to the next one.
  if (fine_montagna(k) < p + 50 && fine_montagna(k) < r + 50 && k <= numero_montagne) ++k;
  int32_t q = inizio_montagna(k) - 14;
  if (q - 50 < p) q = p + 50;
  if (r > q + 50) {
    const double D = distanza_da_retta(punto_linea_vista(r), punto_linea_vista(p), punto_laterale(q, 1.6));
    if (6.0 * (r - p) / (q - p) - D < -6) {
      stato_fine_galleria = 2;
      return;
    }
  }
  proietta_punto(r, 0, 2.88, 1);
  double X = proiezione_x;
  const double Y = proiezione_y, W = proiezione_larghezza, A = proiezione_altezza;
  if (binario_unico()) X -= 1.6 * W;
  const double Wa = W - 2 * fattore_fuori_asse(punto_linea_vista(r));
  const double Ha = 0.75 * A;
  if (meta_sezione_galleria == 1) {
    memorizza_arco(X, Y, Wa, Ha, true);
    meta_sezione_galleria = 0;
  } else {
    memorizza_arco(X, Y, Wa, Ha, false);
    meta_sezione_galleria = 1;
  }
  const int32_t c = calcola_colore_lontano(0);
  penna_scena(c);
  riempimento_scena(c);
  if (stato_fine_galleria != 2) {
    // Half A runs from the left foot to the right foot, half B back: one ring of wall.
    risultato_api = Polygon(tela_scena, punti_galleria.data() + 36, 36);
  } else {
    if (meta_sezione_galleria == 1)
      for (int32_t N = 0; N <= 17; ++N)
        punti_galleria[static_cast<size_t>(mezza_b + N)] = punti_galleria[static_cast<size_t>(mezza_a - N)];
    risultato_api = Polygon(tela_scena, punti_galleria.data() + mezza_b, 18);
    stato_fine_galleria = 1;
  }
}

}  // namespace vardomix
