#pragma once
// Small helpers shared by the E.444R's models.
#include <cstdint>

namespace vardomix {

// −1, 0 or +1 by the sign of the value.
inline int32_t segno(double x) {
  return x > 0 ? 1 : (x < 0 ? -1 : 0);
}

// The value moved toward the target by at most passo (≥ 0), never past it.
inline double verso_obiettivo(double valore, double obiettivo, double passo) {
  if (valore < obiettivo) return valore + passo > obiettivo ? obiettivo : valore + passo;
  if (valore > obiettivo) return valore - passo < obiettivo ? obiettivo : valore - passo;
  return valore;
}

// Seconds of the system clock (seconds since midnight) from the stamp to now; a stamp taken
// before midnight still gives the true elapsed time after it.
double secondi_trascorsi_da(double istante);

// A lever travel in pixels, used as a divisor: at least 1.
inline double corsa_valida(double corsa) {
  return corsa < 1 ? 1 : corsa;
}

// Bytes of the 50 m section nearest to the position; outside the table the line is taken as
// level with full adhesion, so a route end never reads past the table.
int32_t pendenza_tratto(double sezione);  // gradient byte, 100 = level
int32_t aderenza_tratto(double sezione);  // adhesion byte, percent

// True when the scenario lists the E.444R among its vehicles.
bool e444r_elencato();

}  // namespace vardomix
