#pragma once
// A line signal as the driver sees it on the view.
#include <cstdint>

#include "frame/stato_frame.h"
#include "supervision/aspetti_segnali.h"
#include "supervision/ricerca_oggetti.h"
#include "supervision/stato_supervision.h"

namespace vardomix::vista_segnali {

// The top lamp of the line signal at a section as the view draws it (2 red, 3 yellow, 4 green),
// 0 while it is not in view: the view draws a line signal from 45 to 600 m before its section,
// with the lamps the aspect procedure gives it that frame.
inline int lampada_segnale(int32_t sezione) {
  const double d = 50.0 * sezione - posizione_treno;
  if (d <= 45 || d >= 600) return 0;
  int32_t slot = 0;
  if (!cerca_oggetto_tratto(sezione, 1, slot)) return 0;
  mt_aspetto_segnale_linea(sezione, slot);
  return aspetto_segnale[0] / 10;
}

}  // namespace vardomix::vista_segnali
