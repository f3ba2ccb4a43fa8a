#pragma once
// The E.646's further-controls panel (the picture box Picture_comandi): the battery bipolar
// switch, the first-raising compressor switch, the hand-brake wheel and the combination drum
// (CEM) with its two electro-valves. Showing it loads its pictures; a click on it sets the
// commands; the drum's disc is drawn at any of its 64 positions from 16 pictures.
#include <cstdint>

namespace vardomix {

// Panel sprite slots of Picture13.
inline constexpr int slot_pannello_pulito = 46;
inline constexpr int slot_batterie_on = 47;
inline constexpr int slot_compressore_pa_on = 48;
inline constexpr int slot_cem_evsx_on = 49;
inline constexpr int slot_cem_evdx_on = 50;
inline constexpr int slot_cem_primo = 51;       // 51…66: the disc at its 16 main positions
inline constexpr int slot_cem_ruotato = 67;     // working picture of the turned disc

// Shows the panel (loading its pictures) or hides it, then draws its contents.
void e646_mostra_altri_comandi();
// The same with the panel pictures of the locomotive `sigla` ("646" or "645"): every file is
// "\<sigla>\bmp\<sigla>_<name>.bmp".
void e646_mostra_altri_comandi_di(const char* sigla);
// Hides the panel without drawing (run start).
void e646_nascondi_altri_comandi();
bool e646_altri_comandi_visibili();
// A mouse press at (x, y) in panel pixels.
void e646_clic_altri_comandi(double x, double y);
// Draws the drum's disc at posizione_cem.
void e646_disegna_cem();
// The panel's contents while it is visible: switches, valves, the wheel, the disc.
void e646_disegna_altri_comandi();

// Which of the 16 pictures shows drum position p (1…64), and by how much it is turned (rad).
struct vista_cem {
  int slot;
  double angolo;
};
vista_cem e646_vista_cem(int32_t posizione);

}  // namespace vardomix
