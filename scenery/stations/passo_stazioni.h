#pragma once
// The frame every station layout's poles-and-objects pass runs in: a set-up from the station
// record, a walk over the 50 m sections from the far end of the view towards the train (each
// section painted over the ones behind it), and a closing step for the wires next to the
// train. A layout fills in two steps of its own: what stands in a section in view, and the
// wires next to the train.
#include <cstdint>

#include "platform/gdi.h"

namespace vardomix {

struct strati_stazione {
  // The layout's poles, portals, wires, signals, heads and boards of the section metro_disegno
  // (in view; station values, offsets and the curve shift already set).
  void (*sezione)();
  // The layout's contact wires from the nearest poles to the point above the train.
  void (*fili_vicini)();
  int32_t lato_fabbricato;  // side of the passenger building: 0 left, 1 right, -1 none drawn
  // The layout's own set-up (its signal heads and retained values), in place of the terminus
  // and head arrangement above; it clears or keeps stazione_di_testa itself.
  void (*preparazione)() = nullptr;
  // 1: fuori_vista_molto keeps the last test's value within 200 m, as fuori_vista_largo does.
  int32_t conserva_fuori_vista_molto = 0;
  // 1: kilometre posts inside the station core too, by the station's byte, while the train is
  // not in a tunnel.
  int32_t cippi_nel_nucleo = 0;
  // Last of all, after the wires next to the train, and also in the frames that skip them.
  void (*dopo)() = nullptr;
};

// Runs the frame for the current station with the layout's steps.
void passo_stazione(const strati_stazione& strati);

// Curve class of the last stagger computed (the pole of metro_disegno, or the near wire's).
int32_t curva_palo_stazione();

// The open line's poles and wire span of the section metro_disegno, and its closing span: the
// layout steps of every station until the layout's own are built.
void paloni_linea_sezione();
void fili_linea_vicini();
inline constexpr strati_stazione strati_linea_aperta{paloni_linea_sezione, fili_linea_vicini, 0};

// The head of departure signal k (1…5), drawn downwards from the screen point (x, y) with the
// projected metre W: arrow, lights, rappel and the further plates.
void testa_segnale_partenza(int32_t k, double x, double y, double W);
// The point above the train of a wire at lateral offset a at metre m + 50 and b at metre m,
// height h, with the wire's stagger phase q (hundredths of a metre).
POINTAPI punto_filo_vicino(int32_t m, double a, double b, double h, double q);

}  // namespace vardomix
