#pragma once
// Calibration of the physical desk's levers, from the desk menu while the run is paused:
// the travel of all eight levers, two positions of the continuous-brake handle, three of the
// combination lever, and the switch-off delay of the cab-signalling key. Each exit that
// passes its checks rewrites the vehicle's calibration file.
#include <cstdint>
#include <string>

namespace vardomix {

// Desk menu items: open a calibration frame; the switch-noise toggle.
void taratura_comandi_progressivi__Click();
void taratura_comando_freno_continuo__Click();
void taratura_leva_combinazioni__Click();
void chiave_ripetizione_segnali__Click();
void riproduci_rumori_interruttori_banco__Click();

// In desk mode, every pass of the pause loop: the live readings of the travel frame and the
// capture of each lever's extremes.
void banco_taratura_comandi_progressivi();

// Buttons of the frames.
void Command21_Click();              // brake handle, position 1
void Command22_Click();              // brake handle, position 2
void Command24_Click(int16_t Index); // combination lever, positions 1…3
void Command200_Click();             // leave the travel frame
void Command155_Click();             // leave the brake-handle frame
void Command25_Click();              // leave the combination-lever frame
void Command23_Click();              // leave the cab-signal key frame

// The calibration file's text (14 lines) from the values in memory, and its writing to
// file_taratura_banco; false when the file cannot be written.
std::string testo_taratura_banco();
bool scrivi_taratura_banco();

}  // namespace vardomix
