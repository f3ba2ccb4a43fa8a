#pragma once
// The toolkit's timers: a timer fires its handler when its interval has passed since it was
// enabled (or since it last fired), only while the program yields (DoEvents, a modal
// dialog's loop), on the one thread. Enabling an enabled timer does not restart it;
// changing the interval of an enabled timer restarts the count; interval 0 never fires.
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
  void Interval(int millisecondi);

  std::function<void()> evento;  // the Timer event
  const std::string& nome() const { return nome_; }

  // Internal: called by the dispatcher.
  void verifica(double adesso_ms);

private:
  std::string nome_;
  bool abilitato_ = false;
  int intervallo_ = 0;
  double inizio_ms_ = 0;
  bool in_esecuzione_ = false;
};

// Fires every timer whose interval has passed, in creation order (part of the yield).
void esegui_timer_scaduti();

}  // namespace vardomix
