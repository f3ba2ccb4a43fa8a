#pragma once
// Station name boards: a framed board on two posts carrying the station name letter by
// letter, one metre of board per character.
#include <cstdint>

namespace vardomix {

// The board on the left of the track, 20 m before metro_disegno, ending 13 m left of the
// track centre; not drawn within 31 m of the walk metre or for an empty name.
void disegna_cartello_nome_stazione();
// The board on the right, starting 13 m right of the track centre; not within 39 m.
void disegna_cartello_nome_stazione_dx();
// The board on the wall of a station in a tunnel at the line metre; drawn only when byte 0 of
// the fifth signal group allows it and the board lies at least 9.4 m ahead.
void disegna_cartello_nome_stazione_galleria(int32_t& metro);

}  // namespace vardomix
