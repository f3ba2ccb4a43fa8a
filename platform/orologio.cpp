/*
 * Gives the program ticks, time of day, date, pauses and random numbers, taken from the system or
 * from a scripted clock. The clock readings first lock the scripted clock and answer from it while
 * it is active; otherwise they release the lock and ask the system. Scripted time is one
 * millisecond count plus a reference instant, from which time of day and date are worked out.
 * Activation resets that state, so time, date and step must be set after it. The random generator
 * is separate state with a fixed initial seed.
 */
#include "platform/orologio.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <thread>

namespace vardomix {

namespace {

constexpr double secondi_giorno = 86400.0;

// --- real clock ---------------------------------------------------------------------------
std::chrono::steady_clock::time_point avvio_programma() {
  // A local static is set at the first call, so the order in which globals are initialised does
  // not matter.
  static const auto avvio = std::chrono::steady_clock::now();
  return avvio;
}

// The program's start is taken when the program is loaded, not at the first reading.
const auto avvio_al_caricamento = avvio_programma();

double ms_reali() {
  const auto trascorso = std::chrono::steady_clock::now() - avvio_programma();
  return std::chrono::duration<double, std::milli>(trascorso).count();
}

// --- calendar -----------------------------------------------------------------------------
// Days since 1970-01-01 of a civil date and back (proleptic Gregorian calendar).
int64_t giorni_da_data(int64_t anno, int mese, int giorno) {
  // Years are counted from March, which puts the leap day last; January and February belong to the
  // year before.
  anno -= mese <= 2;
  const int64_t era = (anno >= 0 ? anno : anno - 399) / 400;
  const int64_t anno_era = anno - era * 400;
  // The 153 formula gives the days before a month, March being 0: for April (153 + 2) / 5 = 31. 1
  // January 2001 has month 10, day 306 of year 2000, and ends as 5 * 146097 + 306 - 719468 =
  // 11323.
  const int64_t giorno_anno = (153 * (mese + (mese > 2 ? -3 : 9)) + 2) / 5 + giorno - 1;
  const int64_t giorno_era = anno_era * 365 + anno_era / 4 - anno_era / 100 + giorno_anno;
  return era * 146097 + giorno_era - 719468;
}

void data_da_giorni(int64_t giorni, int& anno, int& mese, int& giorno) {
  giorni += 719468;
  const int64_t era = (giorni >= 0 ? giorni : giorni - 146096) / 146097;
  const int64_t giorno_era = giorni - era * 146097;
  // The corrections take out leap days before dividing: day 1460, a 29 February, gives 1459 / 365
  // = 3 and stays in year 3 instead of opening year 4.
  const int64_t anno_era = (giorno_era - giorno_era / 1460 + giorno_era / 36524 - giorno_era / 146096) / 365;
  const int64_t giorno_anno = giorno_era - (365 * anno_era + anno_era / 4 - anno_era / 100);
  const int64_t mp = (5 * giorno_anno + 2) / 153;
  giorno = int(giorno_anno - (153 * mp + 2) / 5 + 1);
  mese = int(mp < 10 ? mp + 3 : mp - 9);
  anno = int(anno_era + era * 400 + (mese <= 2));
}

std::string formatta_data(int giorno, int mese, int anno) {
  char testo[32];
  std::snprintf(testo, sizeof testo, "%02d/%02d/%04d", giorno, mese, anno);
  return testo;
}

// --- scripted clock -----------------------------------------------------------------------
// The time of day and the date are derived from the tick reading and the instant they were
// set, so that many small steps do not accumulate rounding errors.
struct OrologioProva {
  // The methods below do not lock: the caller holds this mutex. It is not recursive, so no public
  // clock function may be called while holding it.
  std::mutex guardia;
  bool attivo = false;
  double ms = 0;              // unwrapped tick reading
  double ms_riferimento = 0;  // tick reading when the time of day was set
  double secondi_riferimento = 36000;
  int64_t giorno_riferimento = 0;  // days since 1970-01-01 at ms_riferimento
  // Milliseconds added after each GetTickCount, so a loop polling the ticks sees time pass.
  double passo_lettura = 1;

  // Back to 10:00 on 1 January 2001 at tick 0; attivo is left alone.
  void azzera() {
    ms = 0;
    ms_riferimento = 0;
    secondi_riferimento = 36000;
    giorno_riferimento = giorni_da_data(2001, 1, 1);
    passo_lettura = 1;
  }
  // Seconds since the reference midnight (may exceed one day).
  double secondi_totali() const { return secondi_riferimento + (ms - ms_riferimento) / 1000.0; }
  double secondi_mezzanotte() const {
    const double s = secondi_totali();
    double r = s - std::floor(s / secondi_giorno) * secondi_giorno;
    // A tiny negative s plus 86400 can round to exactly 86400, which must read as midnight.
    if (r >= secondi_giorno || r < 0) r = 0;
    return r;
  }
  int64_t giorno() const {
    return giorno_riferimento + int64_t(std::floor(secondi_totali() / secondi_giorno));
  }
  void avanza(double passo) {
    if (passo > 0 && std::isfinite(passo)) ms += passo;
  }
};

OrologioProva& prova() {
  static OrologioProva* orologio = new OrologioProva;  // outlives every static user
  return *orologio;
}

// Keeps the low 32 bits, so the count wraps: 2147483648 ms reads as -2147483648. The unsigned
// steps make the wrap modular.
int32_t tick_da_ms(double ms) {
  if (!std::isfinite(ms)) return 0;
  const int64_t intero = int64_t(std::floor(ms));
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(intero)));
}

// --- random generator (xoshiro256**, seeded through splitmix64) ------------------------------
struct Generatore {
  uint64_t s[4];
  explicit Generatore(uint64_t seme) { semina(seme); }
  void semina(uint64_t seme) {
    // Four successive splitmix64 outputs differ, so the state is never all zero, which xoshiro
    // could not leave.
    for (auto& parola : s) {
      seme += 0x9e3779b97f4a7c15ULL;
      uint64_t z = seme;
      z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
      z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
      parola = z ^ (z >> 31);
    }
  }
  static uint64_t ruota(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  uint64_t prossimo() {
    const uint64_t risultato = ruota(s[1] * 5, 7) * 9;
    const uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = ruota(s[3], 45);
    return risultato;
  }
};

constexpr uint64_t seme_iniziale = 0x56617264'6f6d6978ULL;

Generatore& generatore() {
  static Generatore* g = new Generatore(seme_iniziale);
  return *g;
}

}  // namespace

int32_t GetTickCount() {
  auto& o = prova();
  {
    std::lock_guard<std::mutex> blocco(o.guardia);
    if (o.attivo) {
      // Read before the step is added: after activation the first calls return 0, 1, 2.
      const int32_t lettura = tick_da_ms(o.ms);
      o.avanza(o.passo_lettura);
      return lettura;
    }
  }
  return tick_da_ms(ms_reali());
}

double Timer() {
  auto& o = prova();
  {
    std::lock_guard<std::mutex> blocco(o.guardia);
    if (o.attivo) return o.secondi_mezzanotte();
  }
  const auto adesso = std::chrono::system_clock::now();
  const std::time_t secondi = std::chrono::system_clock::to_time_t(adesso);
  std::tm locale{};
  localtime_r(&secondi, &locale);
  const auto frazione = adesso - std::chrono::system_clock::from_time_t(secondi);
  double f = std::chrono::duration<double>(frazione).count();
  // to_time_t may round instead of truncating; a fraction outside 0..1 is then dropped.
  if (f < 0 || f >= 1) f = 0;
  return locale.tm_hour * 3600.0 + locale.tm_min * 60.0 + locale.tm_sec + f;
}

std::string data_breve() {
  auto& o = prova();
  {
    std::lock_guard<std::mutex> blocco(o.guardia);
    if (o.attivo) {
      int anno, mese, giorno;
      data_da_giorni(o.giorno(), anno, mese, giorno);
      return formatta_data(giorno, mese, anno);
    }
  }
  const std::time_t secondi = std::time(nullptr);
  std::tm locale{};
  localtime_r(&secondi, &locale);
  return formatta_data(locale.tm_mday, locale.tm_mon + 1, locale.tm_year + 1900);
}

double Rnd() {
  // The top 53 bits fill a double's mantissa exactly, so the result goes from 0 up to, but never
  // reaching, 1.
  return double(generatore().prossimo() >> 11) * 0x1.0p-53;
}

void Randomize_seme(uint64_t seme) {
  generatore().semina(seme);
}

void attesa_ms(int ms) {
  if (ms <= 0) return;
  auto& o = prova();
  {
    std::lock_guard<std::mutex> blocco(o.guardia);
    if (o.attivo) {
      // A scripted pause moves the clock and returns at once; the real sleep below runs with the
      // lock released.
      o.avanza(ms);
      return;
    }
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void orologio_prova_attiva(bool attivo) {
  auto& o = prova();
  std::lock_guard<std::mutex> blocco(o.guardia);
  o.attivo = attivo;
  // Activating again also starts over; deactivating keeps the state.
  if (attivo) o.azzera();
}

bool orologio_prova_attivo() {
  auto& o = prova();
  std::lock_guard<std::mutex> blocco(o.guardia);
  return o.attivo;
}

void orologio_prova_imposta(int64_t tick_ms, double secondi_mezzanotte) {
  auto& o = prova();
  std::lock_guard<std::mutex> blocco(o.guardia);
  // Taken before the reference changes, since it depends on the old one: the date in force
  // survives a new time of day.
  const int64_t giorno = o.giorno();
  if (!std::isfinite(secondi_mezzanotte)) secondi_mezzanotte = 0;
  // Brings any time into one day: 90000 becomes 3600 and -3600 becomes 82800.
  secondi_mezzanotte -= std::floor(secondi_mezzanotte / secondi_giorno) * secondi_giorno;
  if (secondi_mezzanotte >= secondi_giorno || secondi_mezzanotte < 0) secondi_mezzanotte = 0;
  o.ms = double(tick_ms);
  o.ms_riferimento = o.ms;
  o.secondi_riferimento = secondi_mezzanotte;
  o.giorno_riferimento = giorno;
}

void orologio_prova_imposta_data(int giorno, int mese, int anno) {
  auto& o = prova();
  std::lock_guard<std::mutex> blocco(o.guardia);
  // The reference moves to the present instant with only the time within the day. Were the old
  // reference kept, days already elapsed would be added to the new date.
  const double secondi = o.secondi_mezzanotte();
  o.ms_riferimento = o.ms;
  o.secondi_riferimento = secondi;
  o.giorno_riferimento = giorni_da_data(anno, mese, giorno);
}

void orologio_prova_avanza(double ms) {
  auto& o = prova();
  std::lock_guard<std::mutex> blocco(o.guardia);
  o.avanza(ms);
}

void orologio_prova_passo_lettura(double ms) {
  auto& o = prova();
  std::lock_guard<std::mutex> blocco(o.guardia);
  // An invalid step becomes 0, which freezes the ticks between explicit advances.
  o.passo_lettura = (ms > 0 && std::isfinite(ms)) ? ms : 0;
}

double orologio_ms_assoluti() {
  auto& o = prova();
  {
    std::lock_guard<std::mutex> blocco(o.guardia);
    // Unlike GetTickCount, this neither wraps nor advances the scripted clock.
    if (o.attivo) return o.ms;
  }
  return ms_reali();
}

}  // namespace vardomix
