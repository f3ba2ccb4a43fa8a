#pragma once
// Station stops and departures: the stopping point, the stop registered half a second after the
// train comes to rest, the dwell, the departure checks and the placing of the train.
#include <cstdint>

namespace vardomix {

// Starts the 500 ms one-shot Timer_mt_fermata_treno; the vehicles call it when the speed
// reaches 0.
void mt_fermata_treno();
// The stop registration (the handler of Timer_mt_fermata_treno; also called directly by the
// sudden-closure countdown).
void Timer_mt_fermata_treno_Timer();
// 3 s after the train started: ritardo_movimento_scaduto = 1 (waits while paused).
void Timer_movimento_treno_Timer();
// distanza_punto_fermata: metres from the train to the stopping point of the current station,
// 1,000,000 when not computed.
void mt_calcola_d_punto_fermata_stazione();
// Ends the run when the train leaves a station too early, without its stop or with unlocked
// doors, or when its tail runs back past the start of the line.
void mt_controllo_fermata_partenza();
// tolleranza_partenza: how far the train may stand past the end of the departure station.
void mt_test_posizione_oltre_segnale_partenza();
// A random dwell between the current station's bounds, seconds.
double calcola_tempo_sosta();
// Places the train at p (m), kept inside the line, before the last stopping point and before the
// first obstacle; f ≠ 0 (or a moving train) counts the departure as given.
void posiziona_treno(double& p, int32_t& f);

}  // namespace vardomix
