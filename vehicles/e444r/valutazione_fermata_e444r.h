#pragma once
// How the E.444R's train came to a standstill: harsh stops and much braking work cost
// passenger-service penalties.
namespace vardomix {

// Called by e444r_moto once per stop, right after mt_fermata_treno.
void e444r_valuta_fermata();

}  // namespace vardomix
