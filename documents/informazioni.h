#pragma once
// The information rows and the stop and departure panel written over the scene. Each is first
// composed as a list of texts with their boxes and formats, then drawn on Picture2, so that
// what a frame writes can be looked at without reading pixels.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi.h"

namespace vardomix {

// One text for the scene: its box, its code page 1252 text and the DrawTextA format.
struct testo_scena {
  RECT riquadro{};
  std::string testo;
  uint32_t formato = 0;
};

// Formats of the rows (single line, vertically centred, no clipping, left-aligned) and of the
// panel (the same, centred across).
inline constexpr uint32_t formato_righe = DT_SINGLELINE | DT_VCENTER | DT_NOCLIP;
inline constexpr uint32_t formato_pannello = DT_SINGLELINE | DT_VCENTER | DT_NOCLIP | DT_CENTER;

// The rows whose switches are on (frame rate, penalties, gradient, speed in force, line speed
// ahead, chainage, the hidden ninth row). Computes what the shown rows need: the line speed
// ahead, the chainage and pendenza_mostrata.
std::vector<testo_scena> righe_informazioni();
// The stop and departure panel for the distance already computed; clears
// mostra_distanza_fermata once the stop is complete, at the departure station and while the
// train stands past the departure station.
std::vector<testo_scena> righe_fermata_partenza();
// Writes texts on the scene canvas in the information colour, Arial 10 bold.
void disegna_testi_scena(const std::vector<testo_scena>& testi_scena);

// The value texts of the gradient and chainage rows.
std::string testo_pendenza(int32_t pendenza);
std::string testo_progressiva(int32_t progressiva);

}  // namespace vardomix
