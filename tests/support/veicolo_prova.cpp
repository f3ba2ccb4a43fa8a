/*
 * Moves a scripted train through globals shared with the supervision and keeps the outcomes
 * reported to its hook. marcia and fino_a repeat fotogramma, which refuses to run once an outcome
 * flagged fine_corsa is recorded. The hook is a single global capturing this, so only one vehicle
 * may live at a time: a second takes it over, and destroying either clears it.
 */
#include "tests/support/veicolo_prova.h"

#include <cmath>

#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "platform/timer.h"
#include "supervision/eventi_scenario.h"
#include "supervision/fermate.h"
#include "supervision/orchestratore.h"

namespace vardomix {

namespace {

// Splits the simulated seconds into a time of day, the hours wrapping at 24: 90061 gives 1:01:01.
void aggiorna_ore() {
  const int32_t n = CLng(ora_simulata);
  ore = static_cast<int32_t>(static_cast<int64_t>(std::floor(n / 3600.0)) % 24);
  minuti = static_cast<int32_t>(static_cast<int64_t>(std::floor(n / 60.0)) % 60);
  secondi = n % 60;
}

}  // namespace

VeicoloProva::VeicoloProva(double passo) : passo_(passo) {
  gancio_esiti_supervisione = [this](const esito_supervisione& e) { esiti_.push_back(e); };
  aggiorna_ore();
}

VeicoloProva::~VeicoloProva() { gancio_esiti_supervisione = nullptr; }

void VeicoloProva::metti(double p, double v) {
  posizione_treno = p;
  velocita_treno = v;
  posizione_treno_intera = static_cast<int32_t>(std::floor(p));
}

bool VeicoloProva::fotogramma(double v) {
  if (corsa_terminata()) return false;
  ++fotogrammi_;

  // Time step and simulated clock.
  passo_tempo = passo_;
  ora_simulata += passo_;
  aggiorna_ore();

  // Supervision and scenario events.
  mt_treno();
  oggetti_vari();

  // Motion as scripted.
  const double prima = velocita_treno;
  velocita_treno = v;
  posizione_treno += v * passo_;
  posizione_treno_intera = static_cast<int32_t>(std::floor(posizione_treno));
  // Only the change from moving to standing starts the stop timer; further frames at 0 don't
  // restart it.
  if (prima != 0 && v == 0) mt_fermata_treno();
  ogg_ostacolo();

  // The yield: the hidden form's timers on the test clock.
  orologio_prova_avanza(passo_ * 1000);
  esegui_timer_scaduti();
  return !corsa_terminata();
}

bool VeicoloProva::marcia(double v, double secondi) {
  const int64_t n = std::llround(secondi / passo_);
  for (int64_t i = 0; i < n; ++i)
    if (!fotogramma(v)) return false;
  return !corsa_terminata();
}

bool VeicoloProva::fino_a(double v, double posizione) {
  // Full steps run while they end short of the target; the 1e-9 margin keeps rounding from leaving
  // a sliver as an extra frame. From 0 to 1.2 m at 10 m/s and 0.05 s: two frames reach 1.0, then
  // 0.2 m is covered at 4 m/s.
  while (posizione_treno + v * passo_ < posizione - 1e-9) {
    if (!fotogramma(v)) return false;
  }
  // The last stretch at the speed that ends exactly there.
  const double resto = posizione - posizione_treno;
  if (resto > 0) return fotogramma(resto / passo_);
  return !corsa_terminata();
}

bool VeicoloProva::corsa_terminata() const {
  for (const auto& e : esiti_)
    if (e.fine_corsa) return true;
  return false;
}

int VeicoloProva::testo_fine_corsa() const {
  for (const auto& e : esiti_)
    if (e.fine_corsa) return e.testo;
  return 0;
}

std::vector<int> VeicoloProva::avvisi() const {
  std::vector<int> v;
  for (const auto& e : esiti_)
    if (!e.fine_corsa) v.push_back(e.testo);
  return v;
}

}  // namespace vardomix
