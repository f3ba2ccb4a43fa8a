/*
 * Works out the colour of a thing at a distance; haze and fog both end in sfuma, a linear fade
 * between two colours. The public functions differ in how they choose the distance, the far colour
 * and the range. With fog on, the distance comes from misura_tratti_galleria, which counts
 * open-air metres from the train to the point. calcola_colore_distanza_nebbia and
 * calcola_colore_lontano take their position from metro_disegno, so it must be set before they are
 * called. Train position, daylight, fog and overpass bounds are shared state as well.
 */
#include "view/colori_distanza.h"

#include <algorithm>
#include <cmath>

#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "platform/superficie.h"
#include "scenario/stato_scenario.h"
#include "supervision/ricerca_oggetti.h"
#include "view/colori_scena.h"
#include "view/stato_view.h"

namespace vardomix {

namespace {

struct canali {
  double r, g, b;
};
canali canali_di(int32_t c) { return {double(c & 255), double((c >> 8) & 255), double((c >> 16) & 255)}; }
int32_t canale(double v) { return std::clamp(CLng(v), 0, 255); }

// Fades c towards f over the range by the distance.
int32_t sfuma(int32_t c, int32_t f, double portata, double distanza) {
  // These two tests also keep a range of 0 from reaching the division. With range 300 and distance
  // 75, t is 0.25, and a channel going from 200 to 100 becomes 175.
  if (distanza <= 0) return c;
  if (distanza >= portata) return f;
  const double t = 1 - (portata - distanza) / portata;
  const canali a = canali_di(c), b = canali_di(f);
  return RGB(canale(a.r + (b.r - a.r) * t), canale(a.g + (b.g - a.g) * t), canale(a.b + (b.b - a.b) * t));
}

int32_t grigio_giorno() {
  // Full daylight gives 119; at 0.5 the 59.5 rounds to the even 60.
  const int32_t g = CLng(luminosita * 119);
  return RGB(g, g, g);
}

// The fog colour and range, thinned towards the daylight grey when the fog band stops above
// the horizon.
void nebbia_lontana(double k, int32_t& colore, double& portata) {
  colore = colore_nebbia;
  portata = CLng(distanza_nebbia);
  // With soglia_nebbia 140, s is 0.5: the colour lies halfway between fog and grey, and the range
  // is at least 150 × k. At 90 or lower the grey replaces the fog colour entirely.
  if (soglia_nebbia < 190) {
    const double s = std::min(1.0, (190 - soglia_nebbia) / 100.0);
    const double g = CLng(luminosita * 119);
    const canali f = canali_di(colore);
    colore = RGB(canale(f.r - (f.r - g) * s), canale(f.g - (f.g - g) * s), canale(f.b - (f.b - g) * s));
    portata = CLng(std::max(portata, s * 300 * k));
  }
}

bool coperto(double record) { return tratto_linea(record).galleria != 0; }
bool aperto(double record) { return !coperto(record); }

}  // namespace

int32_t calcola_colore_distanza(int32_t colore, double distanza, int32_t autoilluminato, double fattore_portata) {
  const double portata = CLng(300 * fattore_portata);
  const int32_t lontano = autoilluminato != 0 ? 0 : grigio_giorno();
  int32_t risultato = colore;
  int32_t lavoro = colore;
  if (distanza > 0 && distanza < portata) {
    risultato = sfuma(colore, lontano, portata, distanza);
    lavoro = risultato;
  } else if (distanza >= portata && distanza > 0) {
    // lavoro keeps the unhazed colour here, and the fog step starts from it; lontano survives only
    // without fog or with no open-air length.
    risultato = lontano;
  }
  if (distanza_nebbia > 0) {
    const double d = misura_tratti_galleria(posizione_treno + distanza);
    int32_t nebbia = 0;
    double portata_nebbia = 0;
    nebbia_lontana(fattore_portata, nebbia, portata_nebbia);
    if (d > 0) risultato = sfuma(lavoro, nebbia, portata_nebbia, d);
  }
  return risultato;
}

int32_t calcola_colore_distanza_nebbia(int32_t colore) {
  const double m = metro_disegno;
  if (cavalcavia_inizio + 40 < m && m < cavalcavia_fine - 100) {
    // Depth under the overpass from its nearer mouth, past the first 40 m that daylight reaches.
    const double v = m - (cavalcavia_inizio + 40);
    // The colour passed in is not used here. With an overpass from 1000 to 1400 and m 1070, v is
    // 30 and the concrete is mixed halfway to black; from v 60 on it is black. The factor 110
    // stretches the distance fade to 33,000 m.
    const int32_t c = mescola_colori(colore_cavalcavia_cemento, 0, v / 60);
    return calcola_colore_distanza(c, m - posizione_treno, 1, 110);
  }
  int32_t lontano = 0;
  double portata = 300;
  double d = 0;
  if (distanza_nebbia <= 0) {
    d = m - posizione_treno + 20;
    // CLng picks the nearest 50 m record: m 1030 gives 20.6, so record 21.
    if (coperto(CLng(m / 50))) return 0;
    lontano = grigio_giorno();
  } else {
    const double k = CLng(m / 50);
    if (aperto(k) && coperto(CLng(m / 50 + 1))) {
      // Just before a tunnel the extra 9 m shrink once the train is more than 16 m past m, and are
      // gone at 25. At 20 m past, e is 4 and d is 0 + 9 − 4 = 5.
      const double e = std::min(9.0, std::max(0.0, posizione_treno - m - 16));
      d = misura_tratti_galleria(m) + 9 - e;
    } else if (aperto(k)) {
      d = misura_tratti_galleria(m) + 9;
    } else {
      d = misura_tratti_galleria(m);
    }
    nebbia_lontana(1, lontano, portata);
  }
  return sfuma(colore, lontano, portata, d);
}

int32_t calcola_colore_lontano(int32_t colore) {
  const double m = metro_disegno;
  int32_t lontano = 0;
  double portata = 30000;
  double d = 0;
  if (distanza_nebbia <= 0) {
    d = m - posizione_treno + 70;
    if (coperto(CLng(m / 50))) return 0;
    lontano = grigio_giorno();
  } else {
    // Fog is measured to 50 m short of the point, and nebbia_lontana replaces the 30 km range with
    // its own.
    d = misura_tratti_galleria(m - 50);
    nebbia_lontana(1, lontano, portata);
  }
  return sfuma(colore, lontano, portata, d);
}

int32_t applica_nebbia(int32_t colore, int32_t distanza) {
  if (distanza_nebbia <= 0) return colore;
  // The first 15 m of open air do not dim. With distanza_nebbia 200 and 155 m open, d is 140 over
  // a range of 280, so the colour is half fogged.
  const double d = CLng(misura_tratti_galleria(posizione_treno + distanza) - 15);
  const double portata = CLng(distanza_nebbia * 1.4);
  return sfuma(colore, colore_nebbia, portata, d);
}

// Record n stands for the 25 m on either side of n × 50. p is raised to the next record, the open
// metres this adds go into eccesso, and the loop walks back to the train in 50 m steps. With the
// train at 1010, p 1130 and open line, p becomes 1150 with eccesso 20; the steps give 50 + 50 +
// 40, and 140 − 20 is 120 m.
double misura_tratti_galleria(double p) {
  const double treno = posizione_treno;
  if (!(p > treno)) return 0;
  const double P = CLng(p);
  double eccesso = 0;
  if (Mod(CLng(p), 50) != 0) {
    const double e = Int((p + 50) / 50) * 50;
    if (e - p >= 25) {
      if (aperto(e / 50)) eccesso += 25;
      if (aperto(e / 50 - 1)) eccesso += e - p - 25;
    } else if (aperto(e / 50)) {
      eccesso = e - p;
    }
    p = e;
  }
  // Sixteen steps back from this limit reach the record at or before the train, so the loop covers
  // the whole stretch.
  if (p - treno > 800) p = (Int(treno / 50) + 16) * 50;
  double a = 0;
  for (int passo = 1; passo <= 16; ++passo) {
    const double q = p - 50.0 * passo;
    if (q >= treno) {
      if (aperto(q / 50)) a += 25;
      if (aperto(q / 50 + 1)) a += 25;
      continue;
    }
    const double t = treno - q;
    if (t >= 25) {
      if (aperto(q / 50 + 1)) a += 50 - t;
    } else {
      if (aperto(q / 50 + 1)) a += 25;
      if (aperto(q / 50)) a += 25 - t;
    }
    break;
  }
  double r = std::max(0.0, a - eccesso);
  // Metres under the overpass count as covered; bounds of 0 and 0 mean there is none. With the
  // train at 1000, P 1200 and an overpass from 1100 to 1150, 50 m come off. With train and point
  // both under it, nothing remains.
  if (cavalcavia_inizio + cavalcavia_fine != 0) {
    const double inizio = cavalcavia_inizio, fine = cavalcavia_fine;
    if (inizio > treno && inizio < P) r -= std::min(fine, P) - inizio;
    else if (inizio <= treno) r -= fine < P ? std::max(0.0, fine - treno) : r;
    r = std::max(0.0, r);
  }
  return r;
}

int32_t mescola_colori(int32_t a, int32_t b, double f) {
  f = std::clamp(f, 0.0, 1.0);
  const canali x = canali_di(a), y = canali_di(b);
  return RGB(canale(x.r + (y.r - x.r) * f), canale(x.g + (y.g - x.g) * f), canale(x.b + (y.b - x.b) * f));
}

int32_t calcola_colore_luminosita(double r, double g, double b) {
  return RGB(std::clamp<int>(CInt(luminosita * r), 0, 255), std::clamp<int>(CInt(luminosita * g), 0, 255),
             std::clamp<int>(CInt(luminosita * b), 0, 255));
}

void calcola_colore_rotaie_fari() {
  const tipo_colore_scena& v = voci_colori_scena[2 * ec_rotaie_parte_superiore];
  double h = intensita_fari > 0.01 ? 0.1 : 0;
  h += 0.45 * intensita_fari;
  // Strong headlights cannot make a channel brighter than white.
  auto per = [&](double f) {
    return RGB(std::clamp<int>(CInt(v.rosso * f), 0, 255), std::clamp<int>(CInt(v.verde * f), 0, 255),
               std::clamp<int>(CInt(v.blu * f), 0, 255));
  };
  // Taken before h is raised to the daylight, or the reflection would brighten by day too. With
  // intensita_fari 1, h is 0.55 here, and the day colour uses it whenever luminosita is lower.
  colore_rotaie_parte_superiore_riflesso = per(h);
  h = std::max(luminosita, h);
  colore_rotaie_parte_superiore_giorno = per(h);
}

}  // namespace vardomix
