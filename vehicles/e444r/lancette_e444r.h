#pragma once
// The needles of the E.444R desk: speedometer with the cab-signal speed mark, line ammeters,
// double pressure gauge, and the gauge family (main reservoirs, brake cylinders, line and
// battery voltmeters, converter voltmeters, battery ammeter). Each painter draws on the main
// window's image over the dial that its caller has just put back, and records the value drawn;
// a dial at (0, 0) is not on this desk and is not drawn.
namespace vardomix {

// Speedometer (|velocita_treno|) and, while the hidden display 2 is on, the mark of the
// cab-signal speed limit; records velocita_disegnata and velocita_limite_rs_disegnata.
void e444r_lancetta_tachimetro();
// Both line ammeters: the second shows the reading at once, the main needle glides toward it
// (toward zero at notch 46 or below) at 30 rad/s; records corrente_amperometro_precedente.
void e444r_lancetta_amperometro_linea();
// Equalising-reservoir needle, then the brake-pipe needle over it.
void e444r_lancette_doppio_manometro();

void e444r_lancetta_serbatoi();
// One value on both brake-cylinder dials, each in its own colour.
void e444r_lancetta_cilindri();
void e444r_lancetta_voltmetro_linea();
void e444r_lancetta_voltmetro_batterie();
void e444r_lancetta_voltmetro_gs1();
void e444r_lancetta_voltmetro_gs2();
// Records the current plus 0.1 A, so that it is redrawn every frame; stops at 2.3 and 7 rad.
void e444r_lancetta_amperometro_batterie();

// Needle angles (rad, clockwise from the right) of the values shown.
double e444r_angolo_tachimetro(double velocita);
double e444r_angolo_amperometro_linea(double corrente);
double e444r_angolo_barilotto(double pressione);
double e444r_angolo_condotta(double pressione);
double e444r_angolo_serbatoi(double pressione);
double e444r_angolo_cilindri(double pressione);
double e444r_angolo_voltmetro_linea(double tensione);
double e444r_angolo_voltmetro_batterie(double tensione);
double e444r_angolo_voltmetro_gs(double tensione);
double e444r_angolo_amperometro_batterie(double corrente);

}  // namespace vardomix
