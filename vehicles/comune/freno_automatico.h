#pragma once
// The automatic brake valve of the locomotives (E.444R, E.646, E.645): the equalising
// reservoir's target, the pipe and volume b fed by the valve or vented by the cab signal, the
// air the hauled cylinders take, and the distributors' control reservoir. Each locomotive passes
// its own air volumes and the two points where its valve differs.

namespace vardomix {

struct valvola_freno {
  void (*aria_volume_a)(double quantita);  // air into (or out of) the brake pipe
  void (*aria_volume_b)(double quantita);  // air into (or out of) volume b
  // During a filling burst volume b is fed toward the equalising reservoir plus 0.4 bar. The
  // E.646 adds the margin to the reservoir before taking volume b off, the E.444R takes volume b
  // off first: the same flow but for the last bit of its rounding, which each keeps.
  bool margine_prima;
  // Under a cab-signal venting the valve's feed never flows back from the pipe or volume b into
  // the main reservoirs (E.444R); without it a pipe above the reservoirs gives its air back.
  bool alimentazione_senza_ritorno;
};

// The equalising reservoir's target from the valve and the overcharge, then the valve's
// distributor step.
void freno_obiettivo_barilotto();

// The valve's step: the normal feeding, or the venting while the cab signal intervenes.
void freno_valvola(const valvola_freno& valvola);

// The air the hauled train's cylinders take as their filling rises by aumento: the train's
// share from the main pipe, the locomotive's from its main reservoirs.
void freno_aria_cilindri_treno(double aumento);

// The distributors' control reservoir follows volume b and the main pipe up to 5 bar; with the
// main pipe below 2 bar it leaks at perdita.
void freno_serbatoio_comando(double& comando, double perdita);

// The pressures recomputed from their air after a change.
void ricalcola_serbatoi_principali();
void ricalcola_condotta_principale();

}  // namespace vardomix
