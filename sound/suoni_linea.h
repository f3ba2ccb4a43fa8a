#pragma once
// Sounds of the line itself: the running noise chosen by track objects, the wheel squeal in
// curved points, the level-crossing bell heard with the Doppler effect, the rumble of tunnels
// and overpasses, and the drumming of bridges. Each works on one buffer slot and reads the
// train's position, speed and time step and the object table.
#include <cstdint>

namespace vardomix {

// The background-noise object (code 47) in slot i of section k: once the train has passed
// its metre, the running noise of the vehicle is switched to the file it names (not played
// here: the vehicle's sound update plays buffer_fondo), unless it is the one in force.
void cambia_rumore_fondo(int32_t k, int32_t i);
// Loads ahead, for the vehicle in use, the running noises and the wheel squeals (in their
// three bands) of every number the line's object table names, so that neither is read from
// its file when its mark falls due.
void precarica_suoni_linea();
// The squeal zone left by the points scan: loaded by speed band when the train reaches it,
// faded in, held inside its speed window, faded out past the zone.
void riproduci_stridio_ruote();
// The nearest level crossing (code 57) from 10 m behind to 150 m ahead: its bell by distance
// and Doppler shift, the crossing class under the train and its speed cap.
void riproduci_campana_pl();
// Tunnel noise while the train is covered; under an overpass the same buffer (suoni_cavalcavia).
void suoni_galleria();
void suoni_cavalcavia();
// Bridge drumming by the bridge kind in force.
void suoni_ponte();

}  // namespace vardomix
