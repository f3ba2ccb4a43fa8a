#pragma once
// Air sounds of the automatic brake as the locomotives play them (application and release
// hiss, rapid venting), the cab-signal alarm and the brake-pipe discharge heard when the cab
// signalling is switched in. Each locomotive passes where it keeps the pressure the hiss
// follows and when an intervention's rapid sound began, and its own few values.
#include <cstdint>

namespace vardomix {

struct suoni_freno_mezzo {
  double& pressione_suono_freno;  // bar: the pressure the air sounds follow
  double& ora_rapida_rs;          // s (simulated): rapid sound started by an intervention, 0 none
  // bar/tick: the least application hiss while an overcharge bleeds off with the valve in the
  // running position.
  double sfiato_suono_sovraccarica;
  // Whether the switch-in discharge starts from its beginning each time.
  bool inserzione_da_capo;
};

// One step at every sound tick, from the brake pipe, the equalising reservoir and the valve.
void suoni_freno_aria(const suoni_freno_mezzo& mezzo);

// Slew limiter of the air sounds' volume: toward levels above −4500 a change is limited to
// 3 hundredths of a dB per ms of intervallo; the result is never above 0. Nothing happens
// when intervallo is 0.
void avvicina_volume_aria(double& volume, double precedente, int32_t intervallo);

}  // namespace vardomix
