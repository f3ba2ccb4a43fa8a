#pragma once
// The toolkit's timers: a timer fires its handler when its interval has passed since it was
// enabled (or since it last fired), only while the program yields (DoEvents, a modal
// dialog's loop), on the one thread. Enabling an enabled timer does not restart it;
// setting the interval of an enabled timer restarts the count; interval 0 never fires.
// A late timer fires once, not once per missed interval, and counts again from then.
// A handler is not re-entered while it runs; it may enable, disable or destroy any timer,
// itself included. Time comes from orologio.h, so the test clock drives timers.
#include <functional>
#include <string>

namespace vardomix {

class ControlloTimer {
 public:
  explicit ControlloTimer(std::string nome = {});
  ~ControlloTimer();
  ControlloTimer(const ControlloTimer&) = delete;
  ControlloTimer& operator=(const ControlloTimer&) = delete;

  bool Enabled() const { return abilitato_; }
  void Enabled(bool valore);
  int Interval() const { return intervallo_; }
  // Negative values count as 0.
  void Interval(int millisecondi);

  std::function<void()> evento;  // the Timer event
  const std::string& nome() const { return nome_; }

  // Internal: called by the dispatcher.
  void verifica(double adesso_ms);
  // Milliseconds until this timer is due (0 when due now), -1 when it cannot fire.
  double ms_alla_scadenza(double adesso_ms) const;

 private:
  std::string nome_;
  bool abilitato_ = false;
  int intervallo_ = 0;
  double inizio_ms_ = 0;
  bool in_esecuzione_ = false;
  bool* distrutto_ = nullptr;  // set while the handler runs, so that the timer may destroy itself
};

// Fires every timer whose interval has passed, in creation order (part of the yield).
void esegui_timer_scaduti();
// Milliseconds until the next timer is due (0 when one is due now), -1 when none can fire:
// lets an event loop sleep until then.
double ms_al_prossimo_timer();

}  // namespace vardomix
