#pragma once
// The E.646's cab desk as the run procedure calls it: the cab layout and instrument colour
// files, the desk bitmaps and sprite slots, and the painters of the lamps, handles, needles
// and clock. Each painter keeps the value it last drew and decides itself whether it draws.
#include <cstdint>
#include <string>

namespace vardomix {

// Files.
void e646_carica_cabina(const std::string& percorso);
int32_t e646_carica_colori();  // 0, or non-zero for a damaged colours file
void e646_carica_bitmap();
// The same desk (slots, patches, the steady-75 rule) from the pictures of the locomotive
// `sigla` ("646" or "645"): every file is "\<sigla>\bmp\<sigla>_<name>.bmp".
void e646_carica_bitmap_di(const char* sigla);

// The last-drawn copies of the desk's lamps and switches set to a value they cannot take.
void e646_invalida_disegni_banco();

// Painters, in the order of the drawing block.
void e646_sfondo_orologio();
void e646_lampeggi_spie();
void e646_disegna_leve();
void e646_disegna_spie();
void e646_disegna_antislittante();
// The full redraw's part for the anti-slip lamps: painted again as last drawn, so a desk
// loaded afresh under a restored run shows them as they were saved.
void e646_ridisegna_antislittante();
void e646_disegna_roncola();
void e646_lancetta_tachimetro();
void e646_disegna_freno_continuo();
void e646_lancetta_voltmetro_linea();
void e646_lancetta_amperometro_linea();
void e646_lancetta_amperometro_ausiliari();
void e646_lancetta_voltmetro_batterie();
void e646_lancetta_amperometro_batterie();
void e646_disegna_freno_moderabile();
void e646_lancetta_cilindri();
void e646_lancette_doppio_manometro();
void e646_lancetta_serbatoi();
void e646_disegna_fischio();
void e646_disegna_elementi_vista();
void e646_disegna_orologio();
void e646_disegna_manopola();

class Superficie;
// A ring of n steps per half around (x, y), outlined and filled in the two colours.
void e646_disegna_settore(Superficie& su, int32_t x, int32_t y, int32_t r_interno, int32_t r_esterno, int32_t penna,
                          int32_t riempimento, int32_t passi);

// Needle and handle angles (rad, clockwise on the screen from the +x axis).
double e646_angolo_manometro(double p);            // cylinder and reservoir gauges, bar
double e646_angolo_voltmetro_linea(double v);      // V, held at its two stops
double e646_angolo_freno_moderabile(double leva);  // straight-air handle 0…1.08
double e646_angolo_roncola(double leva);           // controller handle 0…1
// The flash phase of the 75 lamp at the wall-clock time of day `ora` (always lit when the
// scenario's 75 does not flash): 0.8 s lit of every 1.4 s.
bool e646_fase_75_accesa(double ora);
// The handle stage as it stands on the handle: a blank for the sign, then the digit.
std::string e646_testo_stadio_roncola(int32_t stadio);

}  // namespace vardomix
