#pragma once
// A scripted vehicle for the supervision tests: it moves the train frame by frame as the script
// says and runs the supervision steps in the order of a vehicle's run procedure, so every rule
// of the supervision can be driven before a real vehicle exists.
//
// One frame: the time step and the simulated clock (passo_tempo, ora_simulata, ore, minuti,
// secondi); the supervision (mt_treno, oggetti_vari); the motion (velocita_treno and
// posizione_treno from the script; the moment the speed becomes 0 the stop timer starts,
// mt_fermata_treno); the obstacle check; then the yield, in which the hidden form's timers fire
// on the test clock, which advances by the same step.
#include <cstdint>
#include <vector>

#include "supervision/esiti_corsa.h"

namespace vardomix {

class VeicoloProva {
 public:
  // Frames of `passo` seconds. Records what the supervision tells the driver while it lives.
  explicit VeicoloProva(double passo = 0.05);
  ~VeicoloProva();
  VeicoloProva(const VeicoloProva&) = delete;
  VeicoloProva& operator=(const VeicoloProva&) = delete;

  // One frame at the speed v (m/s) over the frame; false once the run has ended.
  bool fotogramma(double v);
  // Frames at the speed v for `secondi` of simulated time; false once the run has ended.
  bool marcia(double v, double secondi);
  // Frames at the speed v (> 0) until the train's head reaches `posizione` (m), the last frame
  // shortened so that it stops exactly there; false once the run has ended.
  bool fino_a(double v, double posizione);
  // Comes to rest (speed 0) and stands for `secondi`.
  bool sosta(double secondi) { return marcia(0, secondi); }
  // Puts the train at p standing, as a placing between frames does not (no supervision).
  static void metti(double p, double v = 0);

  // The run has ended (a run-ending message was given).
  bool corsa_terminata() const;
  // The first run-ending text, 0 when none.
  int testo_fine_corsa() const;
  // Everything the supervision told the driver, in order.
  const std::vector<esito_supervisione>& esiti() const { return esiti_; }
  // Notices only (texts), in order.
  std::vector<int> avvisi() const;

  double passo() const { return passo_; }
  int64_t fotogrammi() const { return fotogrammi_; }

 private:
  double passo_;
  int64_t fotogrammi_ = 0;
  std::vector<esito_supervisione> esiti_;
};

// Frames at v until the condition holds or `massimo` seconds have passed; false on timeout or
// once the run has ended.
template <class Condizione>
bool fino_a_che(VeicoloProva& treno, double v, double massimo, Condizione c) {
  for (double t = 0; t < massimo; t += treno.passo())
    if (c()) return true;
    else if (!treno.fotogramma(v)) return false;
  return c();
}

}  // namespace vardomix
