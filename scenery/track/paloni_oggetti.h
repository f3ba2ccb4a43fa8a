#pragma once
// The poles-and-objects pass of the open line: from the far end of the view to the train, the
// catenary poles, portals and contact-wire spans of each 50 m section, the boards on the
// poles, tunnel mouths and mountains, the section's objects and the kilometre posts; last the
// wire spans from the nearest poles to the point above the train.
#include <cstdint>

namespace vardomix {

void disegna_paloni_oggetti();

// The steps of one section at metre m (section m / 50), in the order the pass runs them;
// metro_disegno, distanza_disegno, distanza_oggetto, tipo_palone and fuori_vista are set.
// The poles of both sides (or the portal) with their wire anchors and board frames.
void paloni_linea_sezione(int32_t m);
// The wire span from the farther poles to this section's, and the anchors carried on.
void linea_aerea_sezione(int32_t m);
// The stagger of the wires at the poles of metre m: +0.2 or −0.2 m by the curve there (or
// 20 m before), alternating every 50 m on straight track. It computes the curve values the
// span over the train reuses.
double scostamento_paloni(int32_t m);
// The closing spans from the poles at m + 50 to the point above the train (m being the last
// multiple of 50 below the train's position + 6 m).
void linea_aerea_sopra_treno(int32_t m);

}  // namespace vardomix
