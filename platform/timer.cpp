#include "platform/timer.h"

#include <algorithm>
#include <vector>

#include "platform/orologio.h"

namespace vardomix {

namespace {

// Timers are often global objects, built and destroyed in any order relative to this file;
// the registry is therefore created on first use and never destroyed.
struct Registro {
  std::vector<ControlloTimer*> timer;  // creation order; empty slots while dispatching
  int profondita = 0;                  // nesting of esegui_timer_scaduti
  bool da_compattare = false;
};

Registro& registro() {
  static Registro* r = new Registro;
  return *r;
}

// Restores a timer's running state when its handler ends, even by an exception, unless the
// handler destroyed the timer.
struct FineGestore {
  bool& distrutto;
  bool& in_esecuzione;
  bool*& sentinella;
  ~FineGestore() {
    if (distrutto) return;
    in_esecuzione = false;
    sentinella = nullptr;
  }
};

}  // namespace

ControlloTimer::ControlloTimer(std::string nome) : nome_(std::move(nome)) {
  registro().timer.push_back(this);
}

ControlloTimer::~ControlloTimer() {
  if (distrutto_) *distrutto_ = true;
  auto& r = registro();
  const auto posto = std::find(r.timer.begin(), r.timer.end(), this);
  if (posto == r.timer.end()) return;
  if (r.profondita > 0) {
    *posto = nullptr;
    r.da_compattare = true;
  } else {
    r.timer.erase(posto);
  }
}

void ControlloTimer::Enabled(bool valore) {
  if (valore && !abilitato_) inizio_ms_ = orologio_ms_assoluti();
  abilitato_ = valore;
}

void ControlloTimer::Interval(int millisecondi) {
  intervallo_ = millisecondi > 0 ? millisecondi : 0;
  if (abilitato_) inizio_ms_ = orologio_ms_assoluti();
}

double ControlloTimer::ms_alla_scadenza(double adesso_ms) const {
  if (!abilitato_ || intervallo_ <= 0 || in_esecuzione_) return -1;
  const double resto = inizio_ms_ + intervallo_ - adesso_ms;
  return resto > 0 ? resto : 0;
}

void ControlloTimer::verifica(double adesso_ms) {
  if (!abilitato_ || intervallo_ <= 0 || in_esecuzione_) return;
  if (adesso_ms - inizio_ms_ < intervallo_) return;
  // One firing however late; the next interval counts from now.
  inizio_ms_ = adesso_ms;
  if (!evento) return;
  // The handler may reassign the event or destroy this timer while it runs.
  const std::function<void()> gestore = evento;
  bool distrutto = false;
  distrutto_ = &distrutto;
  in_esecuzione_ = true;
  FineGestore fine{distrutto, in_esecuzione_, distrutto_};
  gestore();
}

void esegui_timer_scaduti() {
  auto& r = registro();
  ++r.profondita;
  struct Uscita {
    Registro& r;
    ~Uscita() {
      if (--r.profondita == 0 && r.da_compattare) {
        r.timer.erase(std::remove(r.timer.begin(), r.timer.end(), nullptr), r.timer.end());
        r.da_compattare = false;
      }
    }
  } uscita{r};
  // Timers created by a handler wait for the next pass.
  const size_t quanti = r.timer.size();
  for (size_t i = 0; i < quanti && i < r.timer.size(); ++i) {
    if (ControlloTimer* t = r.timer[i]) t->verifica(orologio_ms_assoluti());
  }
}

double ms_al_prossimo_timer() {
  const double adesso = orologio_ms_assoluti();
  double minimo = -1;
  for (const ControlloTimer* t : registro().timer) {
    if (!t) continue;
    const double resto = t->ms_alla_scadenza(adesso);
    if (resto >= 0 && (minimo < 0 || resto < minimo)) minimo = resto;
  }
  return minimo;
}

}  // namespace vardomix
