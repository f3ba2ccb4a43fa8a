#pragma once
// The junction tracks on the track bed: ballast, sleepers and rails of the diverging tracks in
// view, drawn over the bed drawn so far.

namespace vardomix {

void disegna_bivio_m_t_r_massicciata();
// While the train is slow it also draws the junctions' near sleepers (traversine_vicine_bivio).
void disegna_bivio_m_t_r_traversine();
void disegna_bivio_m_t_r_rotaie();

}  // namespace vardomix
