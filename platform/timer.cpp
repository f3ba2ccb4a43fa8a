#include "platform/timer.h"

namespace vardomix {
ControlloTimer::ControlloTimer(std::string nome) : nome_(std::move(nome)) {}
ControlloTimer::~ControlloTimer() = default;
void ControlloTimer::Enabled(bool valore) { abilitato_ = valore; }
void ControlloTimer::Interval(int millisecondi) { intervallo_ = millisecondi; }
void ControlloTimer::verifica(double) {}
void esegui_timer_scaduti() {}
}  // namespace vardomix
