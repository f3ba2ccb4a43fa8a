#pragma once
// Lineside signals on the open line: the main signals with their post, rappel board, lamps
// and features, and the dwarf signals standing on the line.
#include <cstdint>

namespace vardomix {

// What a features code asks for: the kinds of the two heads (0 none, 1 banded post, 2 or 3
// plain post), the rappel type of each head (−1 none), and square plates behind the
// right-hand lamps.
struct tipo_codice_segnale {
  int32_t lato_sx = 0;
  int32_t lato_dx = 0;
  int32_t rappel_sx = -1;
  int32_t rappel_dx = -1;
  int32_t placca_dx = 0;
};
// The decoded features code c; the left-hand rappel shows dark (type 0) while the left-hand
// head's top lamp is red (l1 = 2) and its second lamp is not lit (l2 < 2).
tipo_codice_segnale decodifica_codice_segnale(int32_t c, int32_t l1 = 0, int32_t l2 = 0);

// The main signal at metre m, its lamps 1 (top) to 3 showing the lamp words w1…w3 (tens digit
// the left-hand head, units digit the right-hand head) and its features code c: units digit
// the heads (left kind Int(d/3), right kind d Mod 3: 1 banded post, 2 plain post), tens digit
// the left-hand rappel, Int(c/200) the right-hand rappel + 1, Int(c/100) Mod 2 square plates.
// With an object 103 in its section the heads are a level crossing's own protection signal.
void disegna_segnale(int32_t m, int16_t& w1, int16_t& w2, int16_t& w3, int16_t c);
// The dwarf signal of the object 104 of section n showing the aspect, on the left of the track
// when lato is 1, on the right otherwise; nothing when the row drawn is more than 130 m ahead.
void disegna_marmotta_linea(int32_t n, int32_t aspetto, int32_t lato);

}  // namespace vardomix
