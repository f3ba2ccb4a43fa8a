#pragma once
// The brake-pipe overcharge memory shared by the two multiple units: set to 0.4 bar when the
// brake valve is put in the overcharge range with the pipe charged, worn off in 180 s once the
// valve is back in the running position.
namespace vardomix {

void taf_sovraccarica_condotta();

}  // namespace vardomix
