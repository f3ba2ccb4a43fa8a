#include "vehicles/e444r/suoni_e444r_motori.h"

#include <algorithm>
#include <cmath>

#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "sound/stato_sound.h"
#include "vehicles/comune/armoniche.h"
#include "vehicles/e444r/stato_e444r.h"

namespace vardomix {

namespace {

constexpr double due_pi = 6.283185307179586;

}  // namespace

void e444r_flusso_motori() {
  const int32_t dimensione = byte_suono_motori;
  const int32_t blocco = blocco_suono_motori;
  if (!buffer_motori || dimensione < 4 || blocco <= 0 || blocco >= dimensione ||
      campioni_motori.size() < static_cast<size_t>(dimensione))
    return;

  buffer_motori->GetCurrentPosition(cursore_suono);
  const int32_t c = std::clamp(cursore_suono.cursore_lettura, 0, dimensione - 1);
  // The write position outlives the buffer it was measured in: a new, shorter buffer takes it
  // modulo its own size, on a sample.
  int32_t w = e444r.posizione_scrittura_motori;
  if (w < 0 || w >= dimensione) w = ((w % dimensione) + dimensione) % dimensione;
  w &= ~1;

  // Bytes already waiting ahead of the cursor.
  const int32_t in_attesa = w >= c ? w - c : dimensione - c + w;
  int32_t n = blocco - in_attesa;
  if (n <= 0) {
    // Up to a tick's worth (0.1 s) more than one block waiting is the ordinary jitter of a
    // cursor that did not move since the last call: nothing to write. More than that means
    // the cursor has run past the write position, which now only seems far ahead: the
    // stream starts again at the cursor.
    buffer_motori->GetFormat(formato_suono);
    const int32_t margine = std::min(2 * static_cast<int32_t>(Int(0.05 * formato_suono.byte_al_secondo)),
                                     ((dimensione - blocco) / 2) & ~1);
    if (in_attesa <= int64_t(blocco) + margine) {
      e444r.byte_da_scrivere_motori = 0;
      e444r.posizione_scrittura_motori = w;
      return;
    }
    w = c & ~1;
    n = blocco;
  }
  if (n % 2 != 0) ++n;
  n = std::min(n, dimensione & ~1);
  e444r.byte_da_scrivere_motori = n;

  // Shape from the speed: silent below 2 m/s, full at 3 m/s, softer and rounder with speed.
  const double v = std::fabs(velocita_treno);
  const double a = v < 2 ? 0.0 : std::min(0.5, (v - 2) / 2);
  const double d1 = std::max(1.0, v / 8);
  const double d2 = std::max(1.0, v / 3);
  const double k = frequenza_motori * 300.0 / 11025.0;
  e444r.ampiezza_motori = a;
  e444r.divisore_ampiezza_motori = d1;
  e444r.divisore_armoniche_motori = d2;
  e444r.passo_fase_motori = k;
  const double passo = k > 0 ? v / k : 0;
  const double scala = a * 32700 / d1;

  double fase = e444r.fase_motori;
  uint8_t* dati = campioni_motori.data();
  for (int32_t i = 0; i + 1 < n; i += 2) {
    fase += passo;
    int32_t x = 0;
    if (scala != 0) {
      seni_multipli h(fase);  // the odd harmonics 1 … 11
      const double s1 = h.seno();
      h.avanza();
      const double s3 = h.avanza();
      h.avanza();
      const double s5 = h.avanza();
      h.avanza();
      const double s7 = h.avanza();
      h.avanza();
      const double s9 = h.avanza();
      h.avanza();
      const double s11 = h.avanza();
      const double alte = s5 / 5 + s7 / 7 + s9 / 9 + s11 / 11;
      x = CLng((s1 + s3 / 3 + alte / d2) * scala);
    }
    const uint16_t campione = static_cast<uint16_t>(static_cast<int16_t>(std::clamp(x, -32768, 32767)));
    dati[i] = static_cast<uint8_t>(campione & 0xFF);
    dati[i + 1] = static_cast<uint8_t>(campione >> 8);
  }
  buffer_motori->WriteBuffer(w, n, dati, 0);

  w += n;
  if (w >= dimensione) w -= dimensione;
  e444r.posizione_scrittura_motori = w;
  // The harmonics are whole multiples of the fundamental: the phase may lose whole turns.
  e444r.fase_motori = std::fmod(fase, due_pi);
}

}  // namespace vardomix
