/*
 * Turns the clock, the weather and the headlights into the lit colours of the scenery table. The
 * time gives a daylight factor, and only a large enough change in it or in the headlights starts a
 * pass over the table. That pass picks a lighting rule for the outdoor and the tunnel entry of
 * each element, and both rules end in one scaling step. The factor is stored before the pass
 * because the outdoor rule reads it from there.
 */
#include "view/luminosita.h"

#include <cmath>

#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "platform/superficie.h"
#include "view/colori_distanza.h"
#include "view/colori_scena.h"
#include "view/stato_view.h"

namespace vardomix {

namespace {

// The cap keeps channels from rising above their table value; there is no lower bound, so callers
// must not pass a negative factor.
int32_t colore_per(double r, double g, double b, double f) {
  if (f > 1) f = 1;
  return RGB(CInt(r * f), CInt(g * f), CInt(b * f));
}

int32_t esterno(const tipo_colore_scena& v, double luce_minima, double riflesso) {
  return luminosita_calcola_colore_esterno(v.rosso, v.verde, v.blu, luce_minima, riflesso);
}
int32_t galleria(const tipo_colore_scena& c, double luce_minima, double riflesso) {
  return luminosita_calcola_colore_galleria(c.rosso, c.verde, c.blu, luce_minima, riflesso);
}

}  // namespace

int32_t luminosita_calcola_colore_esterno(double rosso, double verde, double blu, double luce_minima,
                                          double riflesso_fari) {
  // A reflection of 0 still returns 0.3 of the headlights, and 10 returns practically all of them
  // (0.7 + 0.3).
  const double h = riflesso_fari < 0 ? 0 : riflesso_fari / 14.2857 + 0.3;
  double f = luminosita;
  if (intensita_fari * h > f) f = intensita_fari * h;
  if (luce_minima / 10 > f) f = luce_minima / 10;
  return colore_per(rosso, verde, blu, f);
}

int32_t luminosita_calcola_colore_galleria(double rosso, double verde, double blu, double luce_minima,
                                           double riflesso_fari) {
  const double h = riflesso_fari == -1 ? 0 : riflesso_fari / 14.2857 + 0.3;
  double f = intensita_fari * h;
  if (luce_minima / 10 > f) f = luce_minima / 10;
  return colore_per(rosso, verde, blu, f);
}

void luminosita_orario() {
  double t = std::fmod(arrotonda_pari(ora_simulata), 86400.0);
  // fmod keeps the sign of its argument, so a clock at −3600 is brought to 82800, that is 23:00.
  if (t < 0) t += 86400;
  double d = 0;
  if (t < 14400) d = 0;
  else if (t < 32400) d = (t - 14400) / 18000;
  else if (t <= 57600) d = 1;
  else if (t <= 75600) d = (75600 - t) / 18000;
  // At 06:30 d is (23400 − 14400) / 18000 = 0.5; a fattore_meteo of 0 halves that to 0.25, and 1
  // leaves it whole.
  luminosita = limita(d * (fattore_meteo + 1) / 2, 0.0, 1.0);
  // The comparison is with the values of the last recompute, not of the last call, so a slow drift
  // adds up until it passes the threshold.
  if (std::fabs(luminosita - luminosita_palette) > 0.004 || std::fabs(intensita_fari - intensita_fari_palette) > 0.004) {
    luminosita_colori();
    luminosita_palette = luminosita;
    intensita_fari_palette = intensita_fari;
  }
}

void luminosita_colori() {
  ++ricalcoli_palette;
  // Entries go in pairs: 2e is the outdoor colour of element e and 2e + 1 its tunnel colour.
  for (int32_t e = 0; e < numero_elementi_colore_scena; ++e) {
    tipo_colore_scena& fuori = voci_colori_scena[static_cast<size_t>(2 * e)];
    tipo_colore_scena& dentro = voci_colori_scena[static_cast<size_t>(2 * e + 1)];
    const regole_colore_scena& r = regole_colori_scena[static_cast<size_t>(e)];
    switch (r.esterna) {
      case regola_esterna::esterno: fuori.colore = esterno(fuori, fuori.luce_minima, fuori.riflesso_fari); break;
      case regola_esterna::senza_luce: fuori.colore = RGB(fuori.rosso, fuori.verde, fuori.blu); break;
      case regola_esterna::senza_fari: fuori.colore = esterno(fuori, fuori.luce_minima, -1); break;
      case regola_esterna::galleria_propria:
        fuori.colore = galleria(fuori, fuori.luce_minima, fuori.riflesso_fari);
        break;
      case regola_esterna::galleria_fissa: fuori.colore = galleria(fuori, fuori.luce_minima, -1); break;
    }
    switch (r.galleria) {
      // Leaves the tunnel entry's colour as it was.
      case regola_galleria::nessuna: break;
      case regola_galleria::propria: dentro.colore = galleria(dentro, dentro.luce_minima, dentro.riflesso_fari); break;
      case regola_galleria::colore_galleria_numeri_esterni:
        dentro.colore = galleria(dentro, fuori.luce_minima, fuori.riflesso_fari);
        break;
      // Takes the minimum light from the outdoor entry but the reflection from the tunnel one.
      case regola_galleria::mista: dentro.colore = galleria(dentro, fuori.luce_minima, dentro.riflesso_fari); break;
      case regola_galleria::da_esterno: dentro.colore = galleria(fuori, fuori.luce_minima, fuori.riflesso_fari); break;
    }
  }
  // The rail top: its outdoor lit colour is kept apart; its entries hold the day and the
  // reflected colours, which the rail-top routine recomputes last.
  const tipo_colore_scena& rotaie = voci_colori_scena[2 * ec_rotaie_parte_superiore];
  // The −1 shuts out the headlights, so daylight or the minimum light alone decides.
  colore_rotaie_parte_superiore = esterno(rotaie, rotaie.luce_minima, -1);
  colore_nebbia = luminosita_calcola_colore_esterno(colore_nebbia_rgb.rosso, colore_nebbia_rgb.verde,
                                                    colore_nebbia_rgb.blu, 0, 0);
  calcola_colore_rotaie_fari();
}

}  // namespace vardomix
