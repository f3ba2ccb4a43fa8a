#pragma once
// Points and rail-joint sounds of the TAF: the marks of the cell ahead are queued as the
// train approaches and played when it reaches them, from a recording of the speed band
// (the same bands as the locomotives'); below a joint's own threshold speed each axle of a
// bogie pair clicks on its own.
#include <cstdint>
#include <string>

namespace vardomix {

// The band file names below the program folder ("\Taf\suoni\…"): points, joint passage, and
// the single joint click (band 0). The ALe 642 plays the same files.
std::string taf_file_scambi(int32_t numero, int32_t banda);
std::string taf_file_giunzioni(int32_t numero, int32_t banda);

void taf_suoni_scambi();
void taf_suoni_giunzioni();

}  // namespace vardomix
