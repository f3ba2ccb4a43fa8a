#pragma once
// Record types of a scenario: the scenario record with its stations, the 50 m sections of the
// object table with their object slots, the route points, and their binary forms.
//
// Binary form (scenario file, route file, object-table file and the saved slots): each file is
// one variable written whole, field after field in declaration order, little-endian, Byte 1,
// Integer 2, Long 4, Double 8 bytes, String = 16-bit length + code page 1252 bytes, fixed
// arrays element by element, no header, no alignment gaps. The read/write functions below are
// the only place that knows the order of the fields.
//
// Arrays whose index range starts at 1 (a station's tracks 1..5 with bytes 1..6, the words
// 1..4 of an object slot, the stop-information bytes 1..5) are held with one unused element
// at index 0, so that code indexes them as the data describes them; that element is never
// written nor read.
//
// Names used for the same fields in other parts of the program (the record names below win):
//   station `centro`            = posizione_fabbricato, posizione_riferimento, posizione_segnali_partenza
//   station `binario_laterale`  = percorso_deviato, binario_deviato
//   station `binari`            = gruppi_segnali (group k = track k, bytes 1..6)
//   station `opzione_1`/`_2`    = marciapiedi_accorciati / tabelle_orientamento
//   station `informazioni_fermata`(k) = luci_prova_freno(k), k = 1..5 (brake-test lamp boards)
//   station `scambi_esterni`    = comunicazioni, raccordo_linea_aerea
//   station `codice_scambi`     = tipo_itinerario, variante_binari
//   station `lato_marciapiede`  = binario_spostato, portale_partenza
//   station `caratteristica_1`  = posa_cartelli_nome; `caratteristica_2` = stazione_di_testa, di_testa
//   station `caratteristica_3`  = senza_scostamento, senza_segnale_partenza
//   station `scambi_centrali`   = comunicazione_centrale, cippi_in_stazione
//   station `caratteristica_5`  = fabbricato (number of passenger-building modules)
//   scenario `scritte`          = stringhe;  `testi_vari[0]` = orientamenti_sfondi
//   scenario `modo_fermate`     = regime_fermate
//   initial `spia_75_lampeggiante` = rs_75_lampeggiante
//   initial `leva_freno_moderabile` = freno_moderabile
//   initial `pressione_volume_freno` = pressione_serbatoio_comando, pressione_riferimento
//   initial `flusso_condotta_principale` = consumo_condotta_principale, perdita_serbatoio_comando,
//                                          perdita_riferimento, perdite_aria
//   initial `indebolimento_campo` = indebolimento_iniziale
//   initial `temperatura_reostati` = riscaldamento_reostato, temperatura_iniziale
// The initial-state fields live in scenario.condizioni_iniziali (scenario.condizioni_iniziali.stato_rs …).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_vb.h"

namespace vardomix {

// Fixed bounds of the scenario record.
inline constexpr int numero_stazioni_scenario = 300;  // stazioni(0..299), 0 = no station
inline constexpr int numero_scritte_scenario = 300;   // scritte(0..299), 299 = next scenario
inline constexpr int numero_progressive = 30;
inline constexpr int numero_tratte_rs = 30;
inline constexpr int numero_rotabili_scenario = 4;
inline constexpr int numero_sfondi = 300;
inline constexpr int numero_testi_vari = 100;
inline constexpr int numero_parametri = 251;  // parametri(0..250)
inline constexpr int numero_oggetti_tratto = 15;
// Route margin beyond the route end, m, and the longest route accepted (exclusive).
inline constexpr int32_t margine_linea = 7000;
inline constexpr int32_t lunghezza_massima_linea = 2000000;
inline constexpr int32_t versione_scenario_3000 = 3000;
inline constexpr int32_t versione_scenario_4000 = 4000;

// Sizes on disk of the records without strings.
inline constexpr size_t byte_stazione_senza_nome = 77;
inline constexpr size_t byte_condizioni_iniziali = 2195;
inline constexpr size_t byte_segmento = 156;
inline constexpr size_t byte_oggetto = 10;
inline constexpr size_t byte_punto = 16;

// One station; on disk 77 bytes plus the name's characters.
struct tipo_stazione {
  uint8_t tipo = 0;              // layout type code; 0 = no station (ends the list)
  int32_t inizio = 0;            // start of the station, m along the line
  int32_t fine = 0;              // end of the station, m
  int32_t centro = 0;            // centre reference (passenger building, departure signals), m
  uint8_t binario_laterale = 0;  // non-zero: the train runs on a side track of the station
  std::string nome;              // station name
  // binari[k][b]: track k = 1..5, byte b = 1..6 (1–4 departure-signal lamps, 5 drawing, 6 dwarf)
  std::array<std::array<uint8_t, 7>, 6> binari{};
  uint8_t tempo_partenza = 0;  // departure time code
  uint8_t opzione_1 = 0;
  uint8_t opzione_2 = 0;
  int32_t distanza_fermata = 0;  // > 0: stopping point this many metres before `fine`
  int32_t orario = 0;            // scheduled time of the stop, s since midnight
  uint8_t chiusura_esclusa = 0;  // 1 = no sudden signal closure here
  uint8_t sosta_minima = 0;      // dwell range, s
  uint8_t sosta_massima = 0;
  uint8_t opzione_3 = 0;
  std::array<uint8_t, 6> informazioni_fermata{};  // bytes 1..5
  uint8_t marmotta = 0;         // dwarf-signal timing code
  uint8_t scambi_esterni = 0;   // 1 = turnouts before the start and past the end
  uint8_t codice_scambi = 0;    // turnout code 0..4
  uint8_t lato_marciapiede = 0;
  uint8_t caratteristica_1 = 0;
  uint8_t caratteristica_2 = 0;
  uint8_t caratteristica_3 = 0;
  uint8_t caratteristica_4 = 0;
  uint8_t scambi_centrali = 0;  // 1 = turnouts at centro − 100 and centro + 30
  uint8_t caratteristica_5 = 0;
  uint8_t lato_porte = 0;  // door-side rule of the stop, 0..8
  // Non-zero when the station has its first extra track beside the line: neutral sections and
  // lower-pantograph boards inside it then follow the station pole geometry.
  uint8_t primo_binario_aggiuntivo = 0;
};

// Kilometre chainage break (12 bytes).
struct tipo_progressiva {
  int32_t da_metro = 0;     // from this line metre on
  int32_t valore = 0;       // chainage value
  int32_t decrescente = 0;  // descending flag
};

// Cab-signal code zone (9 bytes).
struct tipo_tratta_rs {
  int32_t inizio = 0;  // m
  int32_t fine = 0;    // m
  uint8_t codice = 0;
};

// A row of hauled rolling stock proposed for the consist: 11 strings, values as text.
struct tipo_rotabile {
  std::string tipo;
  std::string numero;         // count
  std::string freno_escluso;  // count with the brake cut out
  std::string l;              // length of one vehicle, m
  std::string m;              // mass, t
  std::string mf;             // braked mass, t
  std::string r;              // short code
  std::string vmax;           // km/h
  std::string f;              // brake response index
  std::string ft;             // brake type ("d…" = discs)
  std::string viaggiatori;    // "vettur…" = passenger coach
};

// Background picture along the line (8 bytes).
struct tipo_sfondo {
  int32_t inizio = 0;                // start position, m; 0 ends the list
  uint8_t immagine = 0;              // picture number
  int16_t scostamento_verticale = 0; // vertical offset, pixels
  uint8_t cielo = 0;                 // 0 = the sky follows the daylight
};

// Initial state of the traction unit and per-scenario tuning values (2,195 bytes).
struct tipo_condizioni_iniziali {
  uint8_t prova_freno_iniziale = 0;  // > 0: a brake test is due, waiting time in s
  double velocita_iniziale = 0;      // km/h
  double posizione_iniziale = 0;     // m
  uint8_t batteria = 0;
  std::array<uint8_t, 6> riservato_a{};
  uint8_t capacita_batterie = 0;
  uint8_t carica_batterie = 0;  // percent
  uint8_t freno_a_mano = 0;
  double leva_freno_moderabile = 0;          // percent
  double pressione_primo_alzamento = 0;      // bar
  double pressione_serbatoi_principali = 0;  // bar
  double pressione_condotta = 0;             // bar
  double pressione_cilindri = 0;             // bar
  double pressione_volume_freno = 0;         // bar
  double flusso_condotta_principale = 0;
  double tempo_precarica = 0;                // s
  double pressione_condotta_principale = 0;  // bar
  uint8_t pantografo1 = 0;
  uint8_t pantografo2 = 0;
  uint8_t interruttore_gs = 0;
  uint8_t pulsante_v = 0;
  uint8_t interruttore_vr = 0;
  uint8_t interruttore_cc = 0;
  uint8_t interruttore_compressori = 0;
  uint8_t pulsante_c2 = 0;
  uint8_t riservato_b = 0;
  uint8_t interruttore_cd = 0;
  uint8_t rec_comando = 0;
  uint8_t interruttore_rapido = 0;
  uint8_t interruttore_fari_bassi = 0;
  uint8_t interruttore_fari_alti = 0;
  std::array<uint8_t, 3> riservato_c{};
  double tacca_massima = 0;
  double regolazione_iniziale = 0;  // percent
  int32_t invertitore_iniziale = 0;
  double indebolimento_campo = 0;
  double corrente_regolazione = 0;  // A
  uint8_t trazione_inserita = 0;
  int32_t stato_rs = 0;  // cab signalling: 0 off, 1 on, 2 acknowledged
  uint8_t spia_75_lampeggiante = 0;
  int32_t parametro_rs = 0;  // m
  double temperatura_reostati = 0;
  double limite_corrente = 0;  // A
  double divieto_parallelo = 0;
  uint8_t riservato_d = 0;
  std::array<double, numero_parametri> parametri{};
};

// The scenario record.
struct tipo_scenario {
  std::array<tipo_stazione, numero_stazioni_scenario> stazioni{};
  std::array<std::string, numero_scritte_scenario> scritte{};
  std::array<tipo_progressiva, numero_progressive> progressive{};
  std::array<tipo_tratta_rs, numero_tratte_rs> tratte_rs{};
  std::string mezzi;  // codes of the traction units the scenario is meant for
  std::array<tipo_rotabile, numero_rotabili_scenario> rotabili{};
  uint8_t servizio_viaggiatori = 0;  // 0 from the vehicles, 1 off, 2 on
  uint8_t tipo_porte = 0;            // door-control option 0..5
  uint8_t tempo_porte_1 = 0;         // s
  uint8_t tempo_porte_2 = 0;         // s
  uint8_t condotta_principale = 0;   // 1 = main-reservoir pipe along the train
  std::array<tipo_sfondo, numero_sfondi> sfondi{};
  int32_t riservato_1 = 0;
  int32_t riservato_2 = 0;
  std::string titolo_linea;  // also the route name of the files
  std::string titolo_treno;  // also the train name of the files
  int32_t lunghezza = 0;     // route length, m
  int32_t ore = 0;           // start time of day
  int32_t minuti = 0;
  int32_t secondi = 0;
  int32_t sabbia = 0;        // initial sand reserve, s of sanding
  uint8_t modo_fermate = 0;  // station-service mode
  int32_t versione = 0;      // 3000 or 4000
  int32_t codice_gara = 0;
  uint8_t taglio_finale = 0;  // 1 = uncoupled after the final stop
  tipo_condizioni_iniziali condizioni_iniziali{};
  std::array<std::string, numero_testi_vari> testi_vari{};
};

// Object slot of a section (10 bytes): code, words 1..4 (index 0 unused), parameter byte.
struct tipo_oggetto {
  uint8_t codice = 0;
  std::array<int16_t, 5> parametri{};
  uint8_t valore = 0;
};

// One 50 m section of the object table (156 bytes).
struct tipo_segmento {
  std::array<tipo_oggetto, numero_oggetti_tratto> oggetti{};
  uint8_t galleria = 0;          // non-zero: covered (tunnel); first section: mountain kind
  uint8_t velocita = 0;          // line speed, units of 5 km/h
  uint8_t pendenza = 0;          // gradient per mille + 100
  uint8_t aderenza = 0;          // adhesion, percent of the nominal
  uint8_t tensione = 0;          // catenary voltage, units of 25 V
  uint8_t modello_tensione = 0;  // voltage model bit fields
};

// One route point (16 bytes): the line centre, m in a flat plane.
struct tipo_punto {
  double x = 0;
  double y = 0;
};

// Field-by-field binary form of each record.
void leggi(LettoreBinario& l, tipo_stazione& r);
void leggi(LettoreBinario& l, tipo_progressiva& r);
void leggi(LettoreBinario& l, tipo_tratta_rs& r);
void leggi(LettoreBinario& l, tipo_rotabile& r);
void leggi(LettoreBinario& l, tipo_sfondo& r);
void leggi(LettoreBinario& l, tipo_condizioni_iniziali& r);
void leggi(LettoreBinario& l, tipo_scenario& r);
void leggi(LettoreBinario& l, tipo_oggetto& r);
void leggi(LettoreBinario& l, tipo_segmento& r);
void leggi(LettoreBinario& l, tipo_punto& r);

void scrivi(ScrittoreBinario& s, const tipo_stazione& r);
void scrivi(ScrittoreBinario& s, const tipo_progressiva& r);
void scrivi(ScrittoreBinario& s, const tipo_tratta_rs& r);
void scrivi(ScrittoreBinario& s, const tipo_rotabile& r);
void scrivi(ScrittoreBinario& s, const tipo_sfondo& r);
void scrivi(ScrittoreBinario& s, const tipo_condizioni_iniziali& r);
void scrivi(ScrittoreBinario& s, const tipo_scenario& r);
void scrivi(ScrittoreBinario& s, const tipo_oggetto& r);
void scrivi(ScrittoreBinario& s, const tipo_segmento& r);
void scrivi(ScrittoreBinario& s, const tipo_punto& r);

// Upper bounds of the two line tables for a route length L: points 0..L + 7,000, sections
// 0..N with N = (L + 7,000) / 50 rounded to the nearest integer, halves to even.
int32_t numero_punti_per_lunghezza(int32_t lunghezza);
int32_t numero_tratti_per_lunghezza(int32_t lunghezza);

// Whole files (native paths). Reading the scenario record clears it first; a short file leaves
// the rest zero or empty (troncato tells). Reading a table reads as many elements as the vector
// holds; a short file leaves the rest as it was, surplus bytes are ignored. False when the file
// cannot be read (or written).
struct esito_lettura {
  bool letto = false;
  bool troncato = false;
};
esito_lettura leggi_file_scenario(const std::string& percorso, tipo_scenario& scenario);
esito_lettura leggi_file_punti(const std::string& percorso, std::vector<tipo_punto>& punti);
esito_lettura leggi_file_segmenti(const std::string& percorso, std::vector<tipo_segmento>& segmenti);
bool scrivi_file_scenario(const std::string& percorso, const tipo_scenario& scenario);
bool scrivi_file_punti(const std::string& percorso, const std::vector<tipo_punto>& punti);
bool scrivi_file_segmenti(const std::string& percorso, const std::vector<tipo_segmento>& segmenti);

// The bytes of one record, for tools and tests.
std::vector<uint8_t> byte_di(const tipo_scenario& r);
std::vector<uint8_t> byte_di(const tipo_stazione& r);
std::vector<uint8_t> byte_di(const tipo_condizioni_iniziali& r);
std::vector<uint8_t> byte_di(const tipo_segmento& r);

}  // namespace vardomix
