#pragma once
// The station track beds of the families 24, 23, bu2 and bu1: the open line's 85 rows with
// the line tracks doubled by two crossover copies that swing across at the station throats,
// the rows inside the station handed to the layout's row builder, the second track kept apart
// around a station on single track, the platforms and, for layout 24, the terminus head.
#include <cstdint>

#include "platform/gdi.h"
#include "scenario/tipi_scenario.h"

namespace vardomix {

void disegna_stazione24_m_t_r();
void disegna_stazione23_m_t_r();
void disegna_stazionebu2_m_t_r();
void disegna_stazionebu1_m_t_r();

// --- Row pieces shared with the other station beds --------------------------------------
// Row riga_corrente: its metre, fraction, projection (proiezione_x, proiezione_larghezza),
// the off-view placement of the far rows, and the single/double-track factor, which it returns.
double proietta_riga_stazione();
// Transition factor F around a station's throat: both line tracks fully apart from 150 m
// before the start to 50 m past the end; on single track the second opens out before that
// stretch and closes after it.
double fattore_gola_stazione(const tipo_stazione& S, double F);
// Crossover shifts of track 3 (entry side, v metres past 200 m before the start) and of
// track 4 (exit side, u metres past 50 m after the end), into scostamenti_comunicazioni.
void comunicazione_ingresso(double v);
void comunicazione_uscita(double u);
// The outside row of a station bed: line tracks 1 and 2 and the crossover copies 3 and 4,
// with the shifts of scostamenti_comunicazioni; piu_binari_stazione also writes the station
// tracks (sleeper bands 4–6, rails 8–13, rail tops and glints 8–13) on the second track.
void riga_fuori_stazione(double F, int32_t& indice_riflessi, int32_t& indice_superficie, bool piu_binari_stazione);
// Platform pairs of a station bed: wall then surface, each drawn only when it has pairs.
void disegna_marciapiede(const POINTAPI* punti, int32_t righe, int32_t colore);
// Whether the 50 m section holding metre m is covered (tunnel).
bool sezione_coperta(int32_t m);

}  // namespace vardomix
