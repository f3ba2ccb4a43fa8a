#pragma once
// The station-stop services the vehicles call (mt_fermata_treno, the stop timer,
// mt_test_posizione_oltre_segnale_partenza, posiziona_treno): declared with the station stops.
#include "supervision/fermate.h"
