#pragma once
// Points and rail-joint sounds, as every vehicle plays them. The object table ahead of the
// train marks points (code 50), the start of rail-joint sections (51) and wheel-squeal zones
// (52); the marks are queued as the train approaches and played, from one recording per speed
// band, when it reaches them. Below a section's own speed limit a joint sounds instead as
// single clicks, one per wheelset, each quieter and lower than the one before. The vehicles
// differ only in their recordings, how their wheelsets follow each other and when a click is
// cut off; each passes those in the records below.
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>

#include "sound/buffer_suoni.h"
#include "sound/suoni_precaricati.h"

namespace vardomix {

// Speed band of |v| (m/s): the first of 225, 185, 150, 120, 95, 75, 60, 45, 35, 25, 20, 15,
// 10 km/h that the speed strictly exceeds, 5 when none.
inline constexpr std::array<int32_t, 14> bande_velocita{225, 185, 150, 120, 95, 75, 60, 45, 35, 25, 20, 15, 10, 5};
int32_t banda_velocita(double velocita);

// A vehicle's recordings: the file below the program folder of points or joint section
// `numero` in speed band `banda` (band 0: the single click).
using nome_file_binario = file_suono_numerato;

// What a vehicle keeps of the points and how far it reads the object table.
struct scambi_mezzo {
  nome_file_binario file_scambi;
  int32_t& scambio_da_suonare;  // the points sound started in this tick, 0 none
  // The most objects of one cell whose marks are queued.
  size_t oggetti_per_cella = std::numeric_limits<size_t>::max();
};

// One of a vehicle's two rail-joint players: its progress, its buffer and its wheelsets.
struct lettore_giunzioni {
  int32_t& attivo;         // 1 while it plays a joint
  int32_t& registrazione;  // 1 while that is a band recording rather than single clicks
  std::span<double> ruote;  // m: [2..ultima_ruota] where the following wheelsets click; 0 done
  double& fine;             // m: where the clicks are cut off; 0 none
  double& frequenza;        // Hz of the click as loaded
  buffer_suono& buffer;
  size_t ultima_ruota;                     // the last wheelset that clicks (at most ruote.size() - 1)
  std::span<const double> distanze;        // m behind the first wheelset, [2..ultima_ruota]
  std::span<const int32_t> attenuazioni;   // 1/100 dB quieter than the first click, [2..ultima_ruota]
  double taglio;                           // m after the first click where the clicks are cut off
};

// At the vehicle's sound load: loads ahead the points recordings (buffer_scambi) and the
// rail-joint ones (buffer_giunzioni_1 and _2, with the single click of band 0) of every number
// the line's object table gives those marks, in every speed band, and the line's own running
// noises and squeals, so that the sound tick never reads a file.
void precarica_suoni_scambi_giunzioni(nome_file_binario file_scambi, nome_file_binario file_giunzioni);

// Scans the cell the train enters, queues its marks, plays the points that fell due and
// keeps their volume following the speed; drops marks the train has backed away from.
void suoni_scambi(const scambi_mezzo& mezzo);
// Plays the two rail-joint players (band recording or single clicks) from the queue's first
// and second entry, then the wheel squeal.
void suoni_giunzioni(nome_file_binario file_giunzioni, const lettore_giunzioni& primo,
                     const lettore_giunzioni& secondo);

}  // namespace vardomix
