#pragma once
// The features drawn below a signal head: triangular board, permissive-letter board,
// route-number board, start/advance indicator, information board ("P", number, chainage,
// level crossings) and internal/external board, packed into the four words of a features
// object (101 left-hand head, 102 right-hand head of a main signal, 110 a station's departure
// signal). Each painter draws from the cursor (proiezione_x = centre line, proiezione_y =
// top, proiezione_larghezza = pixels per metre) downward and leaves proiezione_y at the
// bottom of what it drew.
#include <array>
#include <cstdint>
#include <string>

#include "scenery/signals/stato_signals.h"

namespace vardomix {

// The features of the four words p1…p4. con_prefisso_km = false leaves prefisso_km at 0 (the
// departure signals never show "Km ").
tipo_caratteristiche_segnale decodifica_caratteristiche(int16_t p1, int16_t p2, int16_t p3, int16_t p4,
                                                        bool con_prefisso_km = true);
// The four words of a features record; false when a field lies outside its range (then the
// words are left untouched). A negative number, chainage kilometres or metres make their word
// negative; only one of them per word may be negative and it then needs the others of that
// word to be 0 or positive as the packing allows.
bool codifica_caratteristiche(const tipo_caratteristiche_segnale& c, std::array<int16_t, 4>& parole);
// The chainage text: "Km " (prefisso) or " ", the kilometres, "+", the metres with three digits.
std::string testo_progressiva(int32_t km, int32_t metri, bool prefisso_km);

// The features of the left-hand (lato 0, object 101) or right-hand (lato 1, object 102) head of
// the main signal of section s; galleria = the signal's tunnel flag.
void disegna_segnale_altre_caratteristiche(int32_t s, int32_t galleria, int32_t lato);
// The features of a station's departure signal (object 110 of section s) whose lamps 1 and 2
// show the codes l1 and l2, with the brake-test lamp board when the current station asks for it.
void disegna_segnale_partenza_altre_caratteristiche(int32_t s, int32_t l1, int32_t l2);

}  // namespace vardomix
