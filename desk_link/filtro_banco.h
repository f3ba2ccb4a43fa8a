#pragma once
// The desk's levers turned into smooth values from 0 to 1 (a moving average that jumps on
// large moves, a dead band against noise, snapping to the ends), and the per-frame
// verification of the desk with the supervision that stops the program when the desk keeps
// failing it.
#include <cstdint>
#include <string>

namespace vardomix {

// The frame being decoded (19 characters), which the verification reads.
inline std::string trama_banco_corrente;

// One filter step of lever 1…8 with its normalised sample; answers the new filtered value.
// Each lever keeps its own place in the ring of its last samples.
double banco_potenziometro_filtro(int32_t& leva, double& campione);
// The running sums of the frame just accepted, for its verification.
void banco_interruttore_filtro();
// Counts the frame and checks its verification byte; more than 2 failures in a window of
// 400 accepted frames stop the program.
void banco_spia_filtro();

// The verification byte of a frame (bytes 1…16, 0-based, of the 19), as the desk computes it.
uint8_t banco_byte_verifica(const std::string& trama);
// Clears the rings and the verification window (the program does it only once, at start).
void banco_azzera_filtri();

}  // namespace vardomix
