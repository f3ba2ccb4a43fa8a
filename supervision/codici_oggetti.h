#pragma once
// The object codes of the object table: the one list of what a scenario can place along the
// line. A 50 m section holds 15 slots; each slot has a code byte (0 = empty), four signed 16-bit
// words (parametri[1] … parametri[4], called word 1 … word 4 here) and a parameter byte
// (valore). An object of section k lies from 50·k m; codes that need a finer place carry an
// offset in one of their words, the others act on the whole section, looked up with
// cerca_oggetto_tratto. A code that nothing here names is carried in the table and ignored.
// Some codes equal printable characters (48 '0', 70 'F', 71 'G', 75 'K', 76 'L', 80 'P',
// 81 'Q', 86 'V', 87 'W', 88 'X', 95 '_'); they are ordinary code bytes.
// Handlers that mark an object as used change the table in memory only (44: the code byte is
// cleared; 71: the parameter byte is cleared); the scenario's file on disk never changes.
#include <cstdint>

namespace vardomix {

inline constexpr int32_t oggetto_vuoto = 0;  // empty slot

// Main signal on the line. Words 1…3: the programmed lamps, one word per lamp (lamp 1 at the
// top), tens digit for the signal governing the train's track, units digit for a second signal
// on the post. Word 4: units digit d, Int(d / 3) the kind of the governing signal (0 none),
// d mod 3 that of the second one; tens digit 1 or 2 marks the signal for the 30 km/h rule.
// Parameter byte: timing of the aspect (0…99 always the programmed aspect; 100…200 and 201…
// timed from the approach stamps).
inline constexpr int32_t oggetto_segnale_linea = 1;
// End of a speed restriction: restriction data as the slow-down list reads them; word 1 below
// 110 also gives cab-signal code 180.
inline constexpr int32_t oggetto_fine_rallentamento = 2;
// Start of a speed restriction, as code 2; also read by the kilometre posts.
inline constexpr int32_t oggetto_inizio_rallentamento = 3;
// Warning board of a speed restriction (cab-signal code 180 point).
inline constexpr int32_t oggetto_avviso_rallentamento = 4;
// Speed-restriction boards; bit 0 of the parameter byte set: not drawn.
inline constexpr int32_t oggetto_cartelli_rallentamento = 5;
// Maximum-speed indicators; word 1 > 100 draws the first variant, word 1 mod 100 ≠ 0 the second.
inline constexpr int32_t oggetto_indicatori_velocita = 6;
// Departure signal of a station standing on the line: words as code 1; word 1 also names the
// station for the cab signalling. Looked for where no code 1 is found.
inline constexpr int32_t oggetto_segnale_partenza = 10;
inline constexpr int32_t oggetto_garitta = 11;              // guard hut
inline constexpr int32_t oggetto_codice_rs_imposto = 12;    // cab-signal code imposed: word 1
inline constexpr int32_t oggetto_soppressione_rs = 13;      // cab-signal code suppressed for 15 s
inline constexpr int32_t oggetto_cartello_indicatore = 14;  // indicator board: word 1 indexes scenario.scritte
// Neutral section of the catenary. Word 1, word 2: start and end, m from 50·k (the end may pass
// 50); word 3: kind 0, 1 or 2 (2 = exactly the section, words 1 and 2 ignored); word 4: units
// digit for the running track, hundreds digit for a station side track (binario_laterale), 0 =
// not on that track.
inline constexpr int32_t oggetto_tratto_neutro = 30;
// Catenary event felt by the pantographs: word 1^1.5 s, or random up to word 2^1.5 s.
inline constexpr int32_t oggetto_evento_catenaria = 31;
inline constexpr int32_t oggetto_arco_pantografi = 32;      // arc flash: word 1 its strength
inline constexpr int32_t oggetto_cartello_abbassare = 33;   // lower-pantographs board
// Sudden closing of a signal ahead: parameter byte and words 1…4 as the closure event reads them.
inline constexpr int32_t oggetto_chiusura_improvvisa = 40;
// Consent to pass a closed signal: word 1 = 1 valid from the next stop, else at once.
inline constexpr int32_t oggetto_consenso_supero = 42;
// New document for the driver: word 1 document file, word 2 message, word 3 authorisation,
// word 4 message-window height, byte the delay.
inline constexpr int32_t oggetto_nuovo_modulo = 44;
// Scenario message: word 1 message file, word 2 wait for the stop (1) or end the run with the
// text (2), word 3 pause, word 4 window height, byte the display time.
inline constexpr int32_t oggetto_messaggio = 45;
// Brake test: word 1 the waiting time in seconds before its pressure checks.
inline constexpr int32_t oggetto_prova_freno = 46;
// Background running noise: word 1 the noise file number n ("_fondo_" + n + ".wav"), words 2 and
// 3 kept with it, word 4 mod 100 the offset: the change happens past 50·k + offset − 100 m.
inline constexpr int32_t oggetto_rumore_fondo = 47;
// Scenario sound: word 1 sound file, word 2 duration (10 ms), word 3 delay (10 ms), word 4 the
// trigger kind × 100 + offset in m, byte the attenuation.
inline constexpr int32_t oggetto_suono_scenario = 48;
// Points sounds: word 1 the sound, word 4 the place in the section; 51 also reads word 2.
inline constexpr int32_t oggetto_scambio_1 = 50;
inline constexpr int32_t oggetto_scambio_2 = 51;
inline constexpr int32_t oggetto_scambio_3 = 52;
// Level crossing without barriers, protection signal: word 2 = 0 meets the speed condition at once.
inline constexpr int32_t oggetto_segnale_pl_senza_barriere = 55;
inline constexpr int32_t oggetto_avviso_pl_senza_barriere = 56;  // its warning signal
// Level crossing: word 1 units digit the kind (2 = without barriers), whole tens its extent
// toward the train in m; word 2 the speed limit over it, km/h; byte units digit the bell
// (0 none, else 4 dB louder per unit).
inline constexpr int32_t oggetto_passaggio_livello = 57;
inline constexpr int32_t oggetto_cartello_pl_giallo = 58;       // yellow level-crossing board
inline constexpr int32_t oggetto_cartello_pl_progressiva = 59;  // level-crossing chainage board
// Board drawn by disegna_cartello_cfs: word 2 0 or 2 near side, 1 or 2 far side.
inline constexpr int32_t oggetto_cartello_cfs = 60;
inline constexpr int32_t oggetto_cartello_rs = 61;              // cab-signalling board
inline constexpr int32_t oggetto_cartello_tip = 62;             // board drawn by disegna_cartello_tip
inline constexpr int32_t oggetto_cartello_arresto = 63;         // stop board; word 2 as code 60
// Obstacle on the track: word 4 its place, m from 50·k. The train is never placed closer
// than 30 m before the first one.
inline constexpr int32_t oggetto_ostacolo = 64;
// Scenario picture: word 1 mod 500 the picture file N; byte mod 20 × 100 m how far ahead it is
// drawn; a code-71 object with the same word 1 stands in the same section.
inline constexpr int32_t oggetto_immagine = 70;
// Release of a scenario picture: word 1 that of its picture; byte 0 in the file, set in memory
// to the picture slot 1…20 when loaded, cleared again when released.
inline constexpr int32_t oggetto_rilascio_immagine = 71;
// Coupling target: Int(byte / 10) ≠ 0 automatic coupler, else screw coupling.
inline constexpr int32_t oggetto_aggancio = 75;
inline constexpr int32_t oggetto_pareti_aggancio = 76;  // walls of the coupling view; word 1 the vehicles
// Fog: word 1 target 0…500 (0 clears); low bytes of words 3, 4 and the byte the colour.
inline constexpr int32_t oggetto_nebbia = 80;
// Rain or snow: word 1 target intensity (capped at 100), word 2 light reduction in percent.
inline constexpr int32_t oggetto_pioggia_neve = 81;
inline constexpr int32_t oggetto_colore_suolo = 85;       // ground colour change
inline constexpr int32_t oggetto_ponte = 86;              // bridge
inline constexpr int32_t oggetto_fiume_strada = 87;       // river, road or railway crossing
inline constexpr int32_t oggetto_cavalcavia = 88;         // overpass
// Mountain colours over a tunnel: byte 0…3 the colour, low bytes of words 1…3 red, green, blue.
inline constexpr int32_t oggetto_colori_montagna = 90;
inline constexpr int32_t oggetto_file_colori = 92;        // scenario colour file: word 1 its number N
// Junction (diverging route): word 1 mod 10 the direction, Int(word 1 / 10) the limit distance,
// word 2 the side, word 3 the kind, byte the curvature; words 3 and 4 both 0 suppress the
// cab-signal code; word 4 0 and word 1 = 1 shape the 30 km/h rule.
inline constexpr int32_t oggetto_bivio = 95;
inline constexpr int32_t oggetto_tavola_1 = 99;           // boards drawn by disegna_tavola
inline constexpr int32_t oggetto_tavola_2 = 100;
// Further features of a line signal; for 101, word 2 also carries an authorisation to pass the
// signal held at stop (Int(|w| / 60) mod 4 or Int(|w| / 240) mod 4 at least 2).
inline constexpr int32_t oggetto_dettagli_segnale = 101;
inline constexpr int32_t oggetto_dettagli_segnale_2 = 102;
inline constexpr int32_t oggetto_segnale_altro = 103;     // signal of another kind
// Dwarf signal on the line: words 1 and 2 its two lamps; byte 0 always shown, 1…99 opens when
// the train is within that many metres, 100 held at stop, 101… opens (byte − 100)^1.5 s after
// the approach stamp.
inline constexpr int32_t oggetto_marmotta_linea = 104;
inline constexpr int32_t oggetto_eseguibile = 105;        // external program: word 1 its number
inline constexpr int32_t oggetto_cambio_scenario = 106;   // change to the next scenario
// Features of a station's departure signals: word 2 an authorisation to pass the departure
// signal held at stop (as code 101) and the diverging-route speed rule.
inline constexpr int32_t oggetto_dettagli_partenza = 110;
// Number of tracks from this section: word 1 before, word 2 after (word 1 = 1 also moves the
// start of the 30 km/h zone 70 m back).
inline constexpr int32_t oggetto_numero_binari = 120;
// Train ahead: its start (125, 126) and its targets (127).
inline constexpr int32_t oggetto_treno_avanti_partenza = 125;
inline constexpr int32_t oggetto_treno_avanti_orario = 126;
inline constexpr int32_t oggetto_treno_avanti_obiettivo = 127;
inline constexpr int32_t oggetto_paloni = 130;            // catenary poles: word 1 the pole setting

}  // namespace vardomix
