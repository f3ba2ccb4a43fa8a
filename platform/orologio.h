#pragma once
// Time and randomness. Every reading of time in the program goes through here, from one
// clock that tests replace with a scripted one.
#include <cstdint>
#include <string>

namespace vardomix {

// Milliseconds since the program started, as a signed 32-bit counter that wraps.
int32_t GetTickCount();
// Seconds since midnight (the toolkit's Timer function), with fractions.
double Timer();
// Today's date in short form, dd/mm/yyyy.
std::string data_breve();
// Uniform random number in [0, 1) from the one generator of the program. Without a seed the
// sequence is the same at every start, as the program expects of its runtime.
double Rnd();
// Reseeds the generator (tests only; the program never seeds it).
void Randomize_seme(uint64_t seme);

// Sleeps without touching the clock (the real clock only; the test clock advances instead).
void attesa_ms(int ms);

// --- test clock -------------------------------------------------------------------------
// When active, the tick counter and the time of day come from a scripted clock that moves
// only when told (or by a fixed amount at each reading of the tick counter, so that busy
// waits end). Activating it starts it at tick 0, 10:00:00 on 01/01/2001, with a reading
// step of 1 ms.
void orologio_prova_attiva(bool attivo);
bool orologio_prova_attivo();
// Sets the scripted clock: milliseconds of the tick counter (may be near the wrap) and
// seconds since midnight of the same instant.
void orologio_prova_imposta(int64_t tick_ms, double secondi_mezzanotte);
// Sets the scripted clock's date (it moves on by one day each time the time of day passes
// midnight).
void orologio_prova_imposta_data(int giorno, int mese, int anno);
// Moves the scripted clock forward (both readings, the time of day wrapping at midnight).
// Negative amounts are ignored: the clock never goes back.
void orologio_prova_avanza(double ms);
// Each GetTickCount() moves the scripted clock by this many milliseconds (0 = never),
// after the reading (the reading itself gives the time before the step).
void orologio_prova_passo_lettura(double ms);
// The present reading in milliseconds, unwrapped and without the reading step: the
// scripted clock when active, otherwise the real milliseconds since start. Timers run on it.
double orologio_ms_assoluti();

}  // namespace vardomix
