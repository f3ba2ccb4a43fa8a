/*
 * Clips the air moved in one step so that a long step stops at the balance point.
 */
#include "vehicles/comune/flussi_aria.h"

#include "frame/aiuti_numerici.h"
#include "frame/stato_frame.h"

namespace vardomix {

double fino_a(double q, double pressione, double verso, double volume) {
  const double gap = (verso - pressione) * volume;
  if (q > 0) return gap > 0 ? minimo(q, gap) : 0;
  if (q < 0) return gap < 0 ? massimo(q, gap) : 0;
  return 0;
}

double fino_alla_pari(double q, double pressione_da, double volume_da, double pressione_a, double volume_a,
                      double scarto) {
  if (!(q > 0) || !(volume_da > 0) || !(volume_a > 0)) return q;
  // Equal final pressures give the product over the sum: 5 and 3 bar in volumes 10 and 30 allow 2
  // * 300 / 40 = 15, leaving both at 3.5.
  const double gap = (pressione_da - scarto - pressione_a) * volume_da * volume_a / (volume_da + volume_a);
  return gap > 0 ? minimo(q, gap) : 0;
}

double perdita_fino_all_aperto(double aria, double perdita, double volume) {
  // The inner minimum keeps air already below the volume from being raised to it.
  return massimo(aria - perdita, minimo(aria, volume));
}

double bilancio_scarica_rs(double serbatoi, double fattore) {
  // The venting rises and the feed falls with the pressure: halve the interval between the
  // open air and the reservoirs' pressure.
  double basso = 0, alto = massimo(0.0, serbatoi);
  // Fifty halvings shrink the interval to a negligible width.
  for (int i = 0; i < 50; ++i) {
    const double p = (basso + alto) / 2;
    if (65 * minimo(4.0, p) > 15 * fattore * minimo(serbatoi - p, 4.0)) alto = p;
    else basso = p;
  }
  return basso;
}

double quota_del_passo(double rapidita) { return minimo(rapidita * passo_tempo, 1.0); }

}  // namespace vardomix
