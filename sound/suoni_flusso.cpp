/*
 * Plays long sounds by writing separate pieces into one looping DirectSound buffer: a start piece,
 * then the loop and, for the horn, whistle and first-raising compressor, an end piece. The start
 * puts the play cursor on the start piece; a first timer then writes the first half of the loop
 * and hands over to a second one, which writes the other half, each while the cursor is elsewhere.
 * To end, both refill timers are disarmed, a splice point is sought ahead of the cursor and a
 * third timer stops the buffer. The cursor and format records are shared by all these sounds, so
 * they must be read right after their query.
 */
#include "sound/suoni_flusso.h"

#include <algorithm>
#include <cstring>

#include "frame/form2.h"
#include "platform/numeri.h"
#include "sound/buffer_suoni.h"
#include "vehicles/e444r/stato_e444r.h"

namespace vardomix {

namespace {

// Bytes of the loop that the buffer really holds (the two agree when the loader did its work).
int32_t byte_ciclo(const buffer_suono& buffer, const std::vector<uint8_t>& centro) {
  // The smaller size keeps a refill from reading past the samples or writing past the buffer. The
  // caller must have checked that the buffer is not null.
  return std::min<int32_t>(buffer->byte_dati(), static_cast<int32_t>(centro.size()));
}

// Joins two bytes, low byte first, into a signed sample: 0x34, 0x12 give 0x1234 and 0xFF, 0xFF
// give −1. Indexes wrap at the end of the data, so a look at the next sample near the end stays in
// range; d must not be empty and i not negative.
int16_t campione_16(const std::vector<uint8_t>& d, int32_t i) {
  const size_t n = d.size();
  const uint8_t basso = d[static_cast<size_t>(i) % n];
  const uint8_t alto = d[(static_cast<size_t>(i) + 1) % n];
  return static_cast<int16_t>(static_cast<uint16_t>(basso | (alto << 8)));
}

// Writes the end piece at pos and arms the end timer for two thirds of its length. The piece
// never runs over the loop bytes still to be heard between the play cursor and pos (a piece
// longer than that would be heard at once, in the middle of the loop), nor over its own start.
void scrivi_pezzo_finale(const buffer_suono& buffer, int32_t cursore, int32_t pos, const std::vector<uint8_t>& fine,
                         int32_t durata_fine, ControlloTimer& timer_fine) {
  const int32_t dimensione = buffer->byte_dati();
  // Bytes the cursor still has to cover before pos, counted round the ring. With a buffer of 10000
  // bytes, cursor 9000 and pos 1000 this is 2000, which leaves at most 8000 bytes for the end
  // piece.
  const int32_t davanti = dimensione > 0 ? ((pos - cursore) % dimensione + dimensione) % dimensione : 0;
  const int32_t n = std::min<int32_t>({static_cast<int32_t>(fine.size()), dimensione - 1, dimensione - davanti});
  // pos was derived from the size of the loop samples, not of the buffer, so it is checked against
  // the buffer here.
  if (n > 0 && pos >= 0 && pos < dimensione) buffer->WriteBuffer(pos, n, fine.data(), 0);
  // An interval of 0 would never fire and leave the loop sounding.
  timer_fine.Interval(std::max<int32_t>(1, CLng(durata_fine * 2.0 / 3.0)));
  // Armed even when nothing was written, because the buffer is looping and needs this timer to
  // stop. The time counts from this call, not from the moment the cursor reaches pos.
  timer_fine.Enabled(true);
}

// The common end splice of horn, whistle and first-raising compressor.
void giunzione_fine(const buffer_suono& buffer, const std::vector<uint8_t>& centro,
                    const std::vector<uint8_t>& fine, int32_t blocco, int32_t anticipo,
                    int32_t durata_fine, ControlloTimer& timer_fine) {
  if (!buffer) return;
  buffer->GetCurrentPosition(cursore_suono);
  buffer->GetFormat(formato_suono);
  const int32_t pos =
      posizione_giunzione_fine(centro, cursore_suono.lPlay, blocco, anticipo, formato_suono.bit_per_campione);
  scrivi_pezzo_finale(buffer, cursore_suono.lPlay, pos, fine, durata_fine, timer_fine);
}

// End timer: stops the buffer once the end piece has had its time.
void ferma_a_fine(ControlloTimer& timer, const buffer_suono& buffer) {
  // Disarmed first so that the stop happens once per ending.
  timer.Enabled(false);
  ferma_se_suona(buffer);
}

}  // namespace

// Places the start piece against the end of the buffer, so that the cursor runs from its last byte
// straight to offset 0, where the loop begins. The loop itself is not written here: the first
// refill timer must do that before the cursor wraps.
void avvia_suono_a_flusso(const buffer_suono& buffer, const std::vector<uint8_t>& inizio,
                          const std::vector<uint8_t>& centro, ControlloTimer& primo, ControlloTimer* fine) {
  if (!buffer) return;
  const int32_t dimensione = buffer->byte_dati();
  // The start piece ends at the buffer's end; a longer one than the loop keeps its last bytes.
  int32_t n = static_cast<int32_t>(inizio.size());
  const uint8_t* dati = inizio.data();
  if (n > dimensione) {
    dati += n - dimensione;
    n = dimensione;
  }
  // A start piece of 3000 bytes in a buffer of 10000 begins at 7000. One of 12000 has lost its
  // first 2000 bytes above and begins at 0.
  const int32_t posizione = n > 0 ? dimensione - n : 0;
  (void)centro;
  if (n > 0) buffer->WriteBuffer(posizione, n, dati, 0);
  buffer->SetCurrentPosition(posizione);
  buffer->Play(DSBPLAY_LOOPING);
  primo.Enabled(true);
  // An end timer still pending from the previous sounding would stop the new one midway.
  if (fine) fine->Enabled(false);
}

// Polled by the first timer until the cursor has left the first half, which can then be
// overwritten unheard. With a loop of 10000 bytes, a cursor at 5200 lets bytes 0 to 4999 be
// written; at 4800 the timer simply stays armed for another try.
void riempi_prima_meta(const buffer_suono& buffer, const std::vector<uint8_t>& centro, ControlloTimer& primo,
                       ControlloTimer& secondo) {
  if (!buffer || centro.empty()) {
    primo.Enabled(false);
    return;
  }
  const int32_t meta = byte_ciclo(buffer, centro) / 2;
  buffer->GetCurrentPosition(cursore_suono);
  if (cursore_suono.lPlay > meta) {
    if (meta > 0) buffer->WriteBuffer(0, meta, centro.data(), 0);
    primo.Enabled(false);
    secondo.Enabled(true);
  }
}

// Waits for the cursor to wrap into the first half, which also means that the start piece has been
// heard, and then replaces the second half. From there on the buffer holds the whole loop and
// repeats without any timer.
void riempi_seconda_meta(const buffer_suono& buffer, const std::vector<uint8_t>& centro, ControlloTimer& secondo) {
  if (!buffer || centro.empty()) {
    secondo.Enabled(false);
    return;
  }
  const int32_t dimensione = byte_ciclo(buffer, centro);
  const int32_t meta = dimensione / 2;
  buffer->GetCurrentPosition(cursore_suono);
  if (cursore_suono.lPlay < meta) {
    // The second half takes the odd byte: a loop of 10001 bytes is written as 5000 and 5001.
    if (dimensione - meta > 0) buffer->WriteBuffer(meta, dimensione - meta, centro.data() + meta, 0);
    secondo.Enabled(false);
  }
}

// Finds where the end piece can join the loop: starting blocco minus anticipo bytes past the
// cursor, it searches forward for the next rise and then the peak after it, so that the join falls
// at a similar point of the wave each time.
int32_t posizione_giunzione_fine(const std::vector<uint8_t>& centro, int32_t cursore, int32_t blocco,
                                 int32_t anticipo, int16_t bit_per_campione) {
  const int32_t n = static_cast<int32_t>(centro.size()) - 2;  // upper bound of the loop − 1
  if (n <= 0) return 0;
  // The second addition of n keeps a negative sum in range, and the 64-bit argument keeps the sum
  // from overflowing. With n 10000, cursor 9000 and blocco 2000 the search starts at 1000.
  auto modulo = [n](int64_t x) { return static_cast<int32_t>(((x % n) + n) % n); };
  int32_t pos = modulo(int64_t(cursore) + blocco - anticipo);
  if (bit_per_campione != 16) {
    auto s = [&](int32_t i) { return centro[static_cast<size_t>(i)]; };
    const int32_t partenza = pos;
    int32_t passi = 0;
    // The first loop goes on until the next sample is higher, the second until the next is lower.
    // Samples 5, 3, 4, 6, 2 searched from index 0 stop first at the 3, then at the 6.
    do {
      pos = (pos + 1) % n;
      // A loop with no rise or fall, such as silence, would turn for ever; after one full round
      // the starting point is used.
      if (++passi > n) return partenza;
    } while (s(pos) >= s((pos + 1) % n));
    passi = 0;
    do {
      pos = (pos + 1) % n;
      if (++passi > n) return partenza;
    } while (s(pos) <= s((pos + 1) % n));
    return pos;
  }
  pos &= ~1;  // on a sample
  auto s = [&](int32_t i) { return campione_16(centro, i); };
  const int32_t partenza = pos;
  // Steps are two bytes here, so about n / 2 of them make a full round.
  const int32_t limite = n / 2 + 1;
  int32_t passi = 0;
  // As above, but the rise must begin at or below zero and the peak lie at or above it, which
  // passes over small ripples. Samples 100, −50, −80, 20, 90, 60 from byte 0 stop at −80 (byte 4),
  // then at 90 (byte 8), and the result is byte 6.
  do {
    pos = (pos + 2) % n;
    if (++passi > limite) return partenza;
  } while (s(pos) >= s(pos + 2) || s(pos) > 0);
  passi = 0;
  do {
    pos = (pos + 2) % n;
    if (++passi > limite) return partenza;
  } while (s(pos) <= s(pos + 2) || s(pos) < 0);
  pos -= 2;  // one sample before the peak
  if (pos < 0) pos = static_cast<int32_t>(centro.size()) - 2;  // the sample before the buffer's start
  return pos;
}

// --- horn, whistle, first-raising compressor ------------------------------------------------

void suoni_tromba_fine() {
  int32_t anticipo = 0;  // a short blast ends sooner
  if (tempo_tromba < 200)
    anticipo = 2 * static_cast<int32_t>(Int(blocco_tromba / 4.0 / 2.0));
  else if (tempo_tromba < 400)
    anticipo = 2 * static_cast<int32_t>(Int(blocco_tromba / 3.0 / 2.0));
  // Halving, rounding down and doubling made the advance an even number of bytes, so it never
  // splits a 16-bit sample: a block of 17642 bytes gives 4410 for the shortest blasts.
  giunzione_fine(buffer_tromba, campioni_tromba_centro, campioni_tromba_fine, blocco_tromba, anticipo,
                 durata_tromba_fine, Form2.Timer_tromba3);
}

void suoni_fischio_fine() {
  giunzione_fine(buffer_fischio, campioni_fischio_centro, campioni_fischio_fine, blocco_fischio, 0,
                 durata_fischio_fine, Form2.Timer_fischio3);
}

void suoni_cpa_fine() {
  giunzione_fine(buffer_compressore_pa, campioni_compressore_pa_centro, campioni_compressore_pa_fine,
                 blocco_compressore_pa, 0, durata_compressore_pa_fine, Form2.Timer_cpa3);
}

// Run once per sound tick. The two "sounding" flags turn the state of button and valve into single
// start and end events, and the elapsed times enforce a minimum length.
void suoni_tromba_fischio() {
  // The first call of a run clears the horn's buffer, so that nothing of a previous run's
  // horn is left in it.
  if (suono_tromba_preparato == 0) {
    if (buffer_tromba && buffer_tromba->byte_dati() > 0) {
      buffer_tromba->GetFormat(formato_suono);
      // Silence is the midpoint 0x80 in unsigned 8-bit samples, but zero in signed 16-bit ones.
      std::vector<uint8_t> silenzio(static_cast<size_t>(buffer_tromba->byte_dati()),
                                    formato_suono.bit_per_campione == 8 ? 0x80 : 0x00);
      buffer_tromba->WriteBuffer(0, static_cast<int32_t>(silenzio.size()), silenzio.data(), 0);
    }
    suono_tromba_preparato = 1;
  }

  // Horn.
  if (pulsante_tromba > 0 && pressione_serbatoi_principali > 4 && tensione_batterie > 16 && tromba_in_suono == 0) {
    avvia_suono_a_flusso(buffer_tromba, campioni_tromba_inizio, campioni_tromba_centro, Form2.Timer_tromba1,
                         &Form2.Timer_tromba3);
    tromba_in_suono = 1;
    tempo_tromba = 0;
    // Called at once rather than at the first tick: a start piece shorter than half the buffer
    // already has the cursor in the second half, and the loop's first half must be in place before
    // the wrap.
    Timer_tromba1_Timer();
  }
  tempo_tromba += intervallo_suoni;
  // The horn needs more than 16 to start but ends only below 14, so a battery voltage wavering
  // between the two does not make it stutter. A button released within 100 ms is acted on at a
  // later tick.
  if ((pulsante_tromba == 0 || tensione_batterie < 14) && tromba_in_suono != 0 && tempo_tromba > 100) {
    // Both refills must be off before the splice, or a late one would write loop samples over the
    // end piece.
    Form2.Timer_tromba1.Enabled(false);
    Form2.Timer_tromba2.Enabled(false);
    suoni_tromba_fine();
    tromba_in_suono = 0;
  }

  // Whistle loudness from the main reservoirs.
  const double p = pressione_serbatoi_principali;
  if (p >= 4) {
    attenuazione_fischio = 0;
    attenuazione_fischio_bp = 0;
  } else {
    // The whistle fades as pressure drops from 4 to 3 while the hiss is loudest around 3.3. At 3.5
    // the whistle is lowered by 2000 and the hiss by 1140; at 3.95 the hiss works out at 3705 and
    // is therefore set to 9000.
    attenuazione_fischio = p < 3 ? 9000 : CLng(4000 - (p - 3) * 4000);
    attenuazione_fischio_bp = p >= 3.3 ? CLng((p - 3.3) * 5700) : CLng((3.3 - p) * 1200);
    if (attenuazione_fischio_bp > 3500) attenuazione_fischio_bp = 9000;
    attenuazione_fischio_bp = std::max<int32_t>(attenuazione_fischio_bp, 300);
  }

  // Whistle.
  if (fischio_attivo > 0 && fischio_in_suono == 0) {
    if (buffer_fischio) buffer_fischio->SetVolume(-attenuazione_fischio);
    avvia_suono_a_flusso(buffer_fischio, campioni_fischio_inizio, campioni_fischio_centro, Form2.Timer_fischio1,
                         &Form2.Timer_fischio3);
    fischio_in_suono = 1;
    tempo_fischio = 0;
    // The hiss attenuation is 0 only at a pressure of 4 or more, and at least 300 below it, so
    // this test starts the hiss only under low pressure.
    if (attenuazione_fischio_bp > 0 && buffer_fis_bp) {
      buffer_fis_bp->SetVolume(-attenuazione_fischio_bp);
      buffer_fis_bp->Play(DSBPLAY_LOOPING);
    }
    Timer_fischio1_Timer();
  }
  tempo_fischio += intervallo_suoni;
  if (fischio_attivo == 0 && fischio_in_suono != 0 && tempo_fischio > 200) {
    Form2.Timer_fischio1.Enabled(false);
    Form2.Timer_fischio2.Enabled(false);
    suoni_fischio_fine();
    fischio_in_suono = 0;
  }
}

void suoni_compressore_primo_alzamento() {
  // Unlike the horn and whistle, the first refill is left to the timer's own tick.
  if (stato_compressore_primo_alzamento > 0 && suono_primo_alzamento_attivo == 0) {
    avvia_suono_a_flusso(buffer_compressore_pa, campioni_compressore_pa_inizio, campioni_compressore_pa_centro,
                         Form2.Timer_cpa1, &Form2.Timer_cpa3);
    suono_primo_alzamento_attivo = 1;
    tempo_suono_primo_alzamento = 0;
  }
  tempo_suono_primo_alzamento += intervallo_suoni;
  if (stato_compressore_primo_alzamento == 0 && suono_primo_alzamento_attivo != 0 &&
      tempo_suono_primo_alzamento > 1000) {
    Form2.Timer_cpa1.Enabled(false);
    Form2.Timer_cpa2.Enabled(false);
    suoni_cpa_fine();
    suono_primo_alzamento_attivo = 0;
  }
  // While the state stays 2, the one-shot is started again each time it has played out.
  if (stato_compressore_primo_alzamento == 2 && buffer_compressore_pa_sfiato && !suona(buffer_compressore_pa_sfiato)) {
    buffer_compressore_pa_sfiato->SetCurrentPosition(0);
    buffer_compressore_pa_sfiato->Play(0);
  }
}

// --- timers ------------------------------------------------------------------------------

void Timer_tromba1_Timer() {
  riempi_prima_meta(buffer_tromba, campioni_tromba_centro, Form2.Timer_tromba1, Form2.Timer_tromba2);
}
void Timer_tromba2_Timer() { riempi_seconda_meta(buffer_tromba, campioni_tromba_centro, Form2.Timer_tromba2); }
void Timer_tromba3_Timer() { ferma_a_fine(Form2.Timer_tromba3, buffer_tromba); }

void Timer_fischio1_Timer() {
  riempi_prima_meta(buffer_fischio, campioni_fischio_centro, Form2.Timer_fischio1, Form2.Timer_fischio2);
}
void Timer_fischio2_Timer() { riempi_seconda_meta(buffer_fischio, campioni_fischio_centro, Form2.Timer_fischio2); }
void Timer_fischio3_Timer() {
  ferma_a_fine(Form2.Timer_fischio3, buffer_fischio);
  // The hiss is a loop with no end piece, so it stops together with the whistle.
  ferma_se_suona(buffer_fis_bp);
}

void Timer_cpa1_Timer() {
  riempi_prima_meta(buffer_compressore_pa, campioni_compressore_pa_centro, Form2.Timer_cpa1, Form2.Timer_cpa2);
}
void Timer_cpa2_Timer() {
  riempi_seconda_meta(buffer_compressore_pa, campioni_compressore_pa_centro, Form2.Timer_cpa2);
}
void Timer_cpa3_Timer() { ferma_a_fine(Form2.Timer_cpa3, buffer_compressore_pa); }

// From here to the tunnel sound there are only the two refill steps, without a splice or an end
// timer.
void Timer_compressori11_Timer() {
  riempi_prima_meta(buffer_compressore_1, campioni_compressore_1_centro, Form2.Timer_compressori11,
                    Form2.Timer_compressori12);
}
void Timer_compressori12_Timer() {
  riempi_seconda_meta(buffer_compressore_1, campioni_compressore_1_centro, Form2.Timer_compressori12);
}
void Timer_compressori21_Timer() {
  riempi_prima_meta(buffer_compressore_2, campioni_compressore_2_centro, Form2.Timer_compressori21,
                    Form2.Timer_compressori22);
}
void Timer_compressori22_Timer() {
  riempi_seconda_meta(buffer_compressore_2, campioni_compressore_2_centro, Form2.Timer_compressori22);
}

void Timer_vm1_Timer() { riempi_prima_meta(buffer_vm, campioni_vm_centro, Form2.Timer_vm1, Form2.Timer_vm2); }
void Timer_vm2_Timer() { riempi_seconda_meta(buffer_vm, campioni_vm_centro, Form2.Timer_vm2); }

void Timer_gall_1_Timer() {
  riempi_prima_meta(buffer_galleria, campioni_galleria, Form2.Timer_gall_1, Form2.Timer_gall_2);
}
void Timer_gall_2_Timer() { riempi_seconda_meta(buffer_galleria, campioni_galleria, Form2.Timer_gall_2); }

void Timer_suoni_disinserzione_Timer() {
  // Disarmed in its own handler, so each arming acts once.
  Form2.Timer_suoni_disinserzione.Enabled(false);
  discesa_tacche_rapida = 0;
  // Taking over the present value makes a later comparison of the two show only changes after this
  // moment.
  comando_manuale_inserito_precedente = comando_manuale_inserito;
}

}  // namespace vardomix
