#pragma once
// The TAF's air brake: brake-valve target, equalising reservoir, brake pipe and volume b, the
// cab-signal venting, the overcharge memory (shared with the ALe 642), distributors and
// cylinders of the motor and trailer bogies, straight-air and spring brakes, the blending with
// the electric brake, the braked-bogie lamp and the brake penalties.
namespace vardomix {

// One step of the whole brake model.
void taf_freno_pneumatico();

// The overcharge memory pressione_moderabile: 0.4 bar stored when the valve goes above 5.2 bar
// with a charged pipe, given back over 180 s in the running position.
void taf_sovraccarica_condotta();

}  // namespace vardomix
