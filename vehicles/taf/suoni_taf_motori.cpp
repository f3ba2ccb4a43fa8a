/*
 * Synthesises the motor sound into the looping buffer_motori, keeping it filled a little ahead of
 * the play cursor. Train speed selects two overlapping voices from a frequency table, and effort,
 * wheel spin and body resonances set their target amplitudes; a separate hum follows the reverser.
 * Targets are worked out once per call, while amplitudes and phases move on sample by sample.
 * These and the write offset live in stato_taf, so each block continues the one before.
 * taf_carica_suoni must first have set the size, rate and sample array.
 */
#include "vehicles/taf/suoni_taf_motori.h"

#include <algorithm>
#include <cmath>

#include "frame/aiuti_numerici.h"
#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "sound/stato_sound.h"
#include "vehicles/comune/armoniche.h"
#include "vehicles/e444r/aiuti_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/taf/stato_suoni_taf.h"
#include "vehicles/taf/stato_taf.h"
#include "vehicles/taf/suoni_taf.h"

namespace vardomix {

namespace {

double su(double lo, double hi, double x) { return calcola_frazione_crescente(lo, hi, x); }
double giu(double lo, double hi, double x) { return calcola_frazione_decrescente(lo, hi, x); }

const auto& T = tabella_velocita_suono;
const auto& A = tabella_frequenza_inizio;
const auto& B = tabella_frequenza_fine;

// Linear from A[j] at speed T[j] to B[j] at T[j + 1]. Speeds past T[j + 1] extrapolate, which the
// voice that is fading out relies on.
double frequenza_segmento(int32_t j, double s) { return A[j] + (s - T[j]) * (B[j] - A[j]) / (T[j + 1] - T[j]); }

// Moves x toward its target by at most 0.03.
void avvicina(double& x, double obiettivo) {
  // The min and max prevent overshoot: from 0.02 toward 0.025 the result is 0.025, not 0.05.
  if (x < obiettivo)
    x = std::min(obiettivo, x + 0.03);
  else
    x = std::max(obiettivo, x - 0.03);
}

struct costanti_segmento {
  double alfa, delta_2, beta, delta_1;
};
// Indexed by segment, like A and B. From segment 7 on both weights grow or hold, while the second
// harmonic's fade ends earlier and the fundamental's margin beyond B shrinks.
constexpr costanti_segmento tabella_c[13] = {
    {0.03, 10, 0.4, 90},   {0.03, 10, 0.4, 90},   {0.03, 10, 0.4, 90},  {0.03, 10, 0.4, 90}, {0.03, 10, 0.4, 90},
    {0.03, 10, 0.4, 90},   {0.03, 10, 0.4, 90},   {0.032, 20, 0.5, 80}, {0.034, 30, 0.7, 70}, {0.036, 40, 0.9, 50},
    {0.038, 50, 1.1, 40},  {0.04, 60, 1.2, 20},   {0.04, 70, 1.3, 10}};

// Second harmonic and fundamental targets of a voice.
void componenti(double peso, double f, int32_t s, double& seconda, double& fondamentale) {
  // Voice 2 has segment -1 while the speed is in segment 0; the tables must not be read there.
  if (s < 0) {
    seconda = fondamentale = 0;
    return;
  }
  const costanti_segmento& c = tabella_c[s];
  seconda = c.alfa * peso * giu(A[s], B[s] - c.delta_2, f);
  fondamentale = c.beta * peso * giu(A[s], B[s] + c.delta_1, f);
}

}  // namespace

// Voice 1 takes the even segments and voice 2 the odd ones, so crossing a threshold changes only
// one voice while the other fades past its end. Index 5 gives segments 4 and 5; index 6 gives 6
// and 5. Below the first threshold everything is 0.
void taf_interpola_tabella_velocita(double& peso_1, double& frequenza_1, double& peso_2, double& frequenza_2,
                                    int32_t& indice) {
  const double s = std::fabs(velocita_treno);
  int32_t i = 0;
  while (i < 14 && s >= T[i]) ++i;
  if (i == 0) {
    peso_1 = frequenza_1 = peso_2 = frequenza_2 = 0;
    indice = 0;
    return;
  }
  // i counts the thresholds reached; the cap makes segment 12 serve all higher speeds.
  indice = std::min(12, i - 1);
  const int32_t j = indice % 2 == 1 ? indice - 1 : indice;
  frequenza_1 = frequenza_segmento(j, s);
  // No segment follows the last one, so it has no fade at its upper end.
  if (j == 12)
    peso_1 = su(A[12], A[12] + 6, frequenza_1);
  else
    peso_1 = std::min(su(A[j], A[j] + 6, frequenza_1), giu(B[j] - 6, B[j] + 6, frequenza_1));
  const int32_t k = indice % 2 == 0 ? indice - 1 : indice;
  if (k < 0) {
    peso_2 = frequenza_2 = 0;
    return;
  }
  frequenza_2 = frequenza_segmento(k, s);
  peso_2 = std::min(su(A[k], A[k] + 6, frequenza_2), giu(B[k] - 6, B[k] + 6, frequenza_2));
}

void taf_flusso_motori() {
  tipo_taf& t = stato_taf;
  const int32_t N = byte_suono_motori;
  if (!buffer_motori || N < 4 || frequenza_motori <= 0 || campioni_motori.size() < static_cast<size_t>(N)) return;
  const double dt = intervallo_suoni;
  const double kmh = std::fabs(velocita_treno) * 3.6;

  // 1. How much to write: up to 0.3 s ahead of the play cursor.
  buffer_motori->GetCurrentPosition(cursore_suono);
  const int32_t P = cursore_suono.cursore_lettura;
  int32_t W = t.posizione_scrittura_motori;
  // A write offset kept from a run with a larger buffer is taken round this one, on a sample.
  if (W < 0 || W >= N) W = ((W % N) + N) % N;
  // An odd offset would split a 16-bit sample between two writes.
  W &= ~1;
  // Bytes already queued, counted round the loop: with N = 10000, P = 9000 and W = 1000 it is
  // 2000.
  const int32_t avanti = W >= P ? W - P : W + N - P;
  int32_t n = blocco_suono_motori - avanti;
  // The play cursor may have overtaken the write offset. With N = 40000, a block of 8000, P =
  // 10000 and W = 9000, avanti is 39000, so 9000 bytes are written: the 1000 missed plus a full
  // block.
  if (n <= 0) n = CLng(std::min<double>(std::abs(P - W) + blocco_suono_motori, 0.8 * N));
  if (n % 2 != 0) ++n;
  n = std::min(n, N & ~1);

  // 2–3. Master target of the voices, lowered during wheel spin of motor unit 1.
  double G = (std::fabs(forza_trazione) > 10 && unita_motrice_1_attiva == 1) ? 0.13 : 0;
  G *= su(-20, 5, kmh);
  double F = std::fabs(forza_trazione_unita_1);
  // Negative effort sounds louder: 40000 gives a factor of 0.5 below, -40000 gives 0.6.
  if (forza_trazione_unita_1 < 0) F *= 1.5;
  G *= std::min(1.0, 0.3 + F / 200000);
  double& g = t.guadagno_slittamento;
  // Moves 0.002 per ms, so a full drop from 1 to 0.1 takes 450 ms.
  g = tempi_slittamento[1] > 0.01 ? std::max(0.1, g - 0.002 * dt) : std::min(1.0, g + 0.002 * dt);
  ampiezza_motori_obiettivo = G * g;

  // 4–5. The two voices and their component targets.
  double w1 = 0, f1 = 0, w2 = 0, f2 = 0;
  int32_t indice = 0;
  taf_interpola_tabella_velocita(w1, f1, w2, f2, indice);
  const int32_t j = indice % 2 == 1 ? indice - 1 : indice;
  const int32_t k = indice % 2 == 0 ? indice - 1 : indice;
  double a1 = 0, b1 = 0, a2 = 0, b2 = 0, c1 = 0, c2 = 0;
  componenti(w1, f1, j, a1, b1);
  componenti(w2, f2, k, a2, b2);
  // The half-phase part exists only from segment 10 up. At 11 voice 1 still holds segment 10 and
  // keeps a weaker share while voice 2 brings its own; at 12 voice 1 has moved on, and its share
  // falls as f2 rises.
  if (indice == 10) {
    c1 = 0.5 * w1 * su(A[10], B[10], f1);
  } else if (indice == 11) {
    c1 = 0.3 * w1 * su(A[10], B[10], f1);
    c2 = 0.5 * w2;
  } else if (indice == 12) {
    c1 = 0.5 * w1 * giu(1500, 3100, f2);
    c2 = 0.5 * w2;
  }

  // 6. Resonances of the body at some speeds.
  const double R = 0.2 + std::fabs(forza_trazione_unita_1) / 134000;
  auto risonanza = [&](double& x, double m, double a, double b) {
    // Grows over the first km/h of the band and fades over the 2 after it. An effort of 67000
    // makes R 0.7, so m = 1.2 multiplies the part by 1.84 at full strength.
    if (kmh > a && kmh < b + 2) x *= 1 + m * R * std::min(su(a, a + 1, kmh), giu(b, b + 2, kmh));
  };
  risonanza(b2, 1, 30, 33);
  risonanza(c2, 1.3, 29, 34);
  risonanza(b1, 1.2, 45, 51);
  risonanza(c1, 0.9, 45, 51);
  risonanza(c1, 2, 90, 95);

  // 7. The hum tone while the reverser is set and the desk is ready.
  if (senso_marcia != t.senso_marcia_suono) {
    t.ora_cambio_senso_marcia = Timer();
    t.senso_marcia_suono = senso_marcia;
  }
  const double v = velocita_treno;
  // Above 1 m/s the reverser must agree with the direction of travel; after each change of
  // reverser the hum waits half a second.
  const bool ronzio = senso_marcia != 0 && !(v > 1 && senso_marcia != 1) && !(v < -1 && senso_marcia != -1) &&
                      stato_banco >= 2 && unita_motrice_1_attiva != 0 &&
                      secondi_trascorsi_da(t.ora_cambio_senso_marcia) >= 0.5;
  double& H = ampiezza_ronzio_obiettivo;
  H = ronzio ? std::min(0.025, H + 0.003 * dt) : std::max(0.0, H - 0.003 * dt);
  // The flag lowers the return threshold to 59 km/h, so a speed hovering at 60 does not flip the
  // pitch. The whole glide between 605 and 474 takes about 1.1 s.
  if (kmh > 60 - t.ronzio_alto) {
    t.ronzio_alto = 1;
    t.frequenza_ronzio = std::max(474.0, t.frequenza_ronzio - 0.12 * dt);
  } else {
    t.ronzio_alto = 0;
    t.frequenza_ronzio = std::min(605.0, t.frequenza_ronzio + 0.12 * dt);
  }
  H *= giu(75, 100, kmh);
  // Clears the targets only; the amplitudes still glide down in the sample loop.
  if (ir_chiuso == 0) {
    ampiezza_ronzio_obiettivo = 0;
    ampiezza_motori_obiettivo = 0;
  }

  // 8–9. The samples.
  const double passo_1 = f1 * 6.283 / frequenza_motori;
  const double passo_2 = f2 * 6.283 / frequenza_motori;
  const double passo_3 = t.frequenza_ronzio * 6.283 / frequenza_motori;
  uint8_t* dati = campioni_motori.data();
  for (int32_t i = 0; i + 1 < n; i += 2) {
    // Phases advance even while a part is silent, and are never reset here, so blocks join without
    // a jump.
    t.fase_voce_1 += passo_1;
    t.fase_voce_2 += passo_2;
    t.fase_ronzio += passo_3;
    const double p1 = t.fase_voce_1, p2 = t.fase_voce_2, p3 = t.fase_ronzio;
    // A silent part (its amplitude 0, as with the breaker open or the unit asleep) adds nothing
    // whatever its waves, which are then not worked out.
    double voci = 0;
    if (t.ampiezza_motori != 0) {
      // Each voice sounds at half, once and twice its phase: the harmonics 1, 2 and 4 of half of it.
      seni_multipli v1(p1 / 2), v2(p2 / 2);
      const double mezza_1 = v1.seno(), una_1 = v1.avanza();
      // Steps over the third multiple, which is not used, to reach the fourth.
      v1.avanza();
      const double doppia_1 = v1.avanza();
      const double mezza_2 = v2.seno(), una_2 = v2.avanza();
      v2.avanza();
      const double doppia_2 = v2.avanza();
      voci = t.ampiezza_2_voce_1 * doppia_1 + t.ampiezza_1_voce_1 * una_1 + t.ampiezza_mezza_voce_1 * mezza_1 +
             t.ampiezza_2_voce_2 * doppia_2 + t.ampiezza_1_voce_2 * una_2 + t.ampiezza_mezza_voce_2 * mezza_2;
    }
    const int32_t s1 = CLng(32700 * t.ampiezza_motori * voci);
    double tono = 0;
    if (t.ampiezza_ronzio != 0) {
      seni_multipli r(p3);
      // This s1 hides the motor sample of the same name only inside this block; the sum below uses
      // the outer one.
      const double s1 = r.seno(), s2 = r.avanza(), s3 = r.avanza();
      tono = 0.35 * s1 + 0.72 * s2 + 0.19 * s3;
    }
    // Large efforts can push the resonances past the 16-bit range: the sample is clipped.
    const int32_t x = std::clamp(CLng(s1 + 32700 * t.ampiezza_ronzio * tono), -32768, 32767);
    const uint16_t campione = static_cast<uint16_t>(static_cast<int16_t>(x));
    // Low byte first, as 16-bit PCM expects; loading refuses any other sample width.
    dati[i] = static_cast<uint8_t>(campione & 0xFF);
    dati[i + 1] = static_cast<uint8_t>(campione >> 8);
    // Gliding per sample keeps a new target from making an audible step at the start of a block.
    avvicina(t.ampiezza_motori, ampiezza_motori_obiettivo);
    avvicina(t.ampiezza_2_voce_1, a1);
    avvicina(t.ampiezza_mezza_voce_1, c1);
    avvicina(t.ampiezza_1_voce_1, b1);
    avvicina(t.ampiezza_2_voce_2, a2);
    avvicina(t.ampiezza_mezza_voce_2, c2);
    avvicina(t.ampiezza_1_voce_2, b2);
    avvicina(t.ampiezza_ronzio, ampiezza_ronzio_obiettivo);
  }

  // 10. Into the loop, continuing at its start.
  buffer_motori->WriteBuffer(W, n, dati, 0);
  W += n;
  // One subtraction is enough, since W started below N and n is at most N.
  if (W >= N) W -= N;
  t.posizione_scrittura_motori = W;
}

}  // namespace vardomix
