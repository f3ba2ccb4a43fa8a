#pragma once
// The type-2 catenary pole: a lattice portal over both tracks with knee gussets, foundation
// blocks, two hangers and a registration assembly per track, drawn with fewer members the
// farther it stands (distanza_disegno). Drawn from the left pole's projected reference
// (proiezione_x, proiezione_y, proiezione_larghezza, proiezione_altezza, …_ridotta) and the
// stagger scostamento_curva_paloni; sets tavola_x and palo_tavola_x for the boards on its masts.
namespace vardomix {

void palone2();

}  // namespace vardomix
