#pragma once
// The ALe 642 train's motion, once per frame: the signed effort, adhesion and wheel slip, the
// gradient, the air brake, running resistance and coupling forces, speed and position, the
// moment of a stop with its evaluation.
namespace vardomix {

void ale642_moto();

// The adhesion limit of the cell under the train (1500 N per percent) and the slip episodes:
// a slip lasts 5 s, lights the slip lamps and counts as a driving error while it lasts.
void ale642_aderenza();

// Whether the motor bogies start to slip in this frame: true when their effort passes the
// adhesion limit, or after at most 30 s spent between 90 % and 100 % of it.
bool ale642_accumulo_slittamento();

// The harshness of the stop just made.
void ale642_valuta_fermata();

}  // namespace vardomix
