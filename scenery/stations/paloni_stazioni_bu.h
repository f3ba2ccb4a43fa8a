#pragma once
// Poles and objects of the single-mast and portal station layouts bu2 (codes 91, 92), bu1
// (111–128, with its underground twin), 2360 (85, 86) and bu260 (101, 102): the layouts' own
// steps inside the common station frame of passo_stazioni.h. Their entry points are declared
// in disegno_stazioni.h; the tunnel twin of bu1 and the values the passes keep between the
// positions of a walk are declared here.
#include <cstdint>

namespace vardomix {

// Layout bu1 when the station's reference section lies in a tunnel: the same walk without
// the signal support and the building, then the underground platform, the building front and
// the tunnel name boards.
void disegna_stazionebu1_paloni_oggetti_galleria();

// What a portal or single-mast pass keeps from one position to the next (read by tests).
struct valori_paloni_stazione {
  int32_t in_stazione = 0;          // 1: the last pole drawn lies strictly inside the station
  double spostamento_paloni = 0;    // mm: 0, or −9000 for an inside pole with the train on the side track
  double scostamento_segnale[5]{};  // m: head measure of departure signals 1…4 (−10 none), [0] unused
  double scostamento_sostegno_1 = 0;  // m: screen offsets of the posts of signals 1 and 2 on the gantry
  double scostamento_sostegno_2 = 0;
  double verso_braccio_testa = 0;   // ±1: inner stagger arms of the end and second poles
  double scarto_estremo_1 = 0;      // m: 2.76 / 2.06 at an end pole
  double scarto_estremo_2 = 0;
  double scarto_secondo_1 = 0;      // m: 0.7 / 2.0 at a second pole
  double scarto_secondo_2 = 0;
  int32_t montanti_differiti = 0;   // 1: inside masts are drawn after their wires
  int32_t numero_fili_vicini = 0;   // spans handed to the wire drawer by the near-wire step
  int32_t fabbricati_a_destra = 0;  // bu1: name boards and building on the right
  // Of the last walk: its first position handed to the layout, the first pole that drew its
  // span to the farther one (0 none), and whether the near-wire step ran.
  int32_t prima_posizione = 0;
  int32_t prima_campata = 0;
  int32_t fili_vicini_eseguiti = 0;
};
const valori_paloni_stazione& valori_paloni_bu();

// Direction of the inner stagger arms of a portal pole with stagger s and curve class c: the
// stagger's, but at an end pole outwards unless the line bends hard to the right (c < −1),
// and at a second pole inwards unless it bends left (c ≥ 9); a pole both end and second
// takes the second rule.
double verso_braccio_testa(double s, int32_t c, bool estremo, bool secondo);

}  // namespace vardomix
