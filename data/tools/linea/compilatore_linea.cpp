// The route builder.
//
// A LINE DESCRIPTION is a UTF-8 text, one statement per line. '#' starts a comment (outside
// double quotes); blank lines are ignored. A statement is a keyword followed by its arguments,
// separated by blanks; an argument holding blanks is written in double quotes. Arguments of
// the form name=value are options; bare words after the required arguments are flags.
// Positions are metres along the line from its start (whole numbers); "ranges" go from their
// first metre included to their last metre excluded and must lie on the 50 m section grid.
// Every fault stops the builder with the line number and a message.
//
// Trains: one description may carry several trains on one line. The statements before the
// first 'treno' describe the line; each 'treno' opens the block of one train, up to the next
// 'treno'. Every train is built from the line's statements followed by its own block, just as
// a description holding those two parts alone would be; the route statements (linea,
// lunghezza, origine, rettilineo, curva) then stand before the first 'treno', because the
// route file is written once for the whole line. With a single train the statements may stand
// in any order.
//
// Scenario
//   linea <name>                  route name (also the title and the file names); required
//   treno <name>                  train name (not "linea"); required
//   lunghezza <m>                 route length L (below 2,000,000); required
//   ora_inizio <hh:mm[:ss]>       start time of the run
//   versione 3000|4000            format version (4000)
//   sabbia <s>                    sand reserve, s of sanding (200)
//   modo_fermate <n>              station-service mode (0)
//   servizio_viaggiatori <0..2>   0 from the vehicles, 1 off, 2 on (2)
//   porte <type> <t1> <t2>        door-control option and its two times, s (3 10 5)
//   condotta_principale 0|1       main-reservoir pipe along the train (1)
//   taglio_finale 0|1             uncoupling after the last stop (0)
//   scenario_successivo <R_T>     next scenario of a chain
//   mezzo <code> ["(…)"]          traction unit, a catalogue name (444R); a multiple unit
//                                 (TAF, 642) names its consist too, one line of its list in
//                                 the catalogue, written whole: the vehicle field becomes
//                                 "<code> (…)" and the train is 26 m per car of the consist
//   rotabile <type> <count> [freno_escluso=<n>]   a row of hauled stock (at most 4), by its
//                                 catalogue name; the catalogue gives the other values
//   condizione <field> <value>    an initial-condition field of the traction unit (the
//                                 defaults are those of a train ready to leave; see below)
//   parametro <0..250> <value>    a per-scenario tuning value
//   tabelle_velocita si|no        speed-indicator boards at every change of line speed (si)
//
// Geometry (the tool integrates it into points exactly 1 m apart; past the last element the
// line goes on straight to L + 7,000 m)
//   origine <x> <y> <bearing>     first point (m) and compass bearing (degrees, 0 = north,
//                                 90 = east); default 0 0 0
//   rettilineo <m>
//   curva <m> <radius> sinistra|destra [raccordo=<m>]   a curve of the given total length;
//                                 raccordo is the length of the transition curve at each
//                                 end, included in the total (curvature grows linearly)
//
// Section quantities, by ranges (later statements override earlier ones; sections past L
// take the values of the last section of the route)
//   velocita <from> <to> <km/h>   line speed, a multiple of 5 (stored in units of 5 km/h);
//                                 every section of the route needs one
//   pendenza <from> <to> <‰>      gradient, positive uphill (0)
//   aderenza <from> <to> <%>      adhesion (100)
//   tensione <from> <to> <V> [modellata] [classe=<0..7>] [livello=<0..3>] [bassa=<0..3>]
//                                 [fluttuazione]   catenary voltage, a multiple of 25 V
//                                 (default 3,400 V, class 3, low-voltage class 1, fluctuating);
//                                 modellata = the varying catenary model, livello its nominal
//                                 level (0 3,700 V, 1 3,350 V, 2 3,000 V, 3 2,650 V)
//   galleria <from> <to> [montagna=<kind>|nessuna] [nome=<text>] [faccia=<r,g,b>]
//           [bordo_faccia=<r,g,b>] [portale=<r,g,b>] [bordo_portale=<r,g,b>]
//                                 tunnel; the mountain kind (1) goes in its first section:
//                                 1, 2, 4 shapes, 3 a ridge over the gap after the previous
//                                 tunnel (which must end 50 to 200 m before), 6-29 scaled
//                                 variants of shape 1, nessuna no mountain (stored as 5); with
//                                 nome an indicator board with the tunnel's name and length
//                                 stands before the portal; faccia and bordo_faccia colour the
//                                 mountain's faces and their outline, portale and bordo_portale
//                                 the portal ring and its joints (object 90). At most 300 tunnels
//
// Stations (in line order, not overlapping, start and end on the section grid)
//   stazione <name> <layout code> <start> <end> [options]
//     centro=<m>        centre reference, a multiple of 50 (default end − 150, end − 100 on a
//                       side track); the train's departure signal stands in the section at end − 50
//     arrivo=<time> partenza=<time>   timetable; the first station needs partenza, the last
//                       arrivo, the others both
//     transito=<time>   the train runs through without stopping, at that time (in place of
//                       arrivo and partenza; not at the first or the last station): a halt
//                       keeps departure code 0, a station with a departure signal gets 100,
//                       which clears the signal as the train enters and leaves it free to go
//     sosta=<min>-<max> dwell, s (20-40 with departure signals, 15-30 without)
//     fermata=<m>       stopping point this many metres before the end (at least 160 at a
//                       terminus, where a head nearer its buffer stops ends the run)
//     laterale          the train runs on a side track of the station
//     lato=sinistro|destro|entrambi   platform side (door-side rule 0, 1, 4)
//     luci=<digits>     lamps 1..4 of the train's own departure signal as it clears (411)
//     binario<k>=<digits>   the six bytes of track group k = 1..5
//     tempo_partenza=<n> marmotta=<n> fabbricato=<n>   departure time code, dwarf timing
//                       code, passenger-building modules; and any byte field of the station
//                       record by its name (opzione_1 .. opzione_3, chiusura_esclusa,
//                       scambi_esterni, codice_scambi, lato_marciapiede, caratteristica_1 ..
//                       caratteristica_5, scambi_centrali, lato_porte)
//     The layout code sets the feature bytes the station drawing expects of it; a station
//     with a departure signal gets its departure-signal objects on the line automatically.
//
// Signals and boards (positions are snapped to the place each object can take)
//   segnale <pos> <aspect> [secondo=<aspect>] [palo=<word 4>] [tempo=<byte>] [pl=<n>]
//           [orientamento] [numero=<n>] [progressiva] [features of the heads, below]
//                       main signal in the section at pos; aspect = lamp digits top down
//                       ("4", "31", "231") or verde, giallo, rosso, giallo_verde, rosso_giallo,
//                       rosso_verde, giallo_lampeggiante, verde_lampeggiante (two-lamp heads);
//                       palo = the post code (6: plain post on the left); pl = own protection
//                       signal of n level crossings; orientamento = the three striped boards
//                       300, 200 and 100 m before it; numero/progressiva = its information board
//                       Features below the left-hand head (object 101), or with the prefix
//                       destra_ below the right-hand head (object 102): numero=<1..999>
//                       suffisso_d progressiva progressiva_rossa permissivo=<0..13>
//                       itinerario=<0..19> triangolare=<0..2> avanzamento=<0..3> avvio=<0..3>
//                       cartello_ie=<0..2> testo_ie=<0..5> passaggi=<0..4> bis=<0..2>
//   marmotta <pos> <left aspect> <right aspect> [condizione=<byte>]
//                       dwarf signals on the line (object 104) at the section start nearest pos
//   rallentamento <start> <end> <km/h> [avviso=<m>] [coda] [destra] [tavole=<1..4>]
//                       temporary speed restriction with its warning (default 1,000 m before),
//                       start and end boards; coda = the end counts for the train's tail;
//                       tavole = striped boards with that many stripes about 100 m before the
//                       start board
//   passaggio_livello <pos> [larghezza=<m>] [barriere=intere|semi|nessuna] [limite=<km/h>]
//           [campana=<0..9>] [rumore=<0..9>] [targhe=<0..2>] [protezione=<m>] [avviso=<m>]
//           [tabelle]   level crossing whose road begins at pos; protezione/avviso place its
//                       protection signal and that signal's warning signal before it; tabelle
//                       adds the yellow board and the chainage board
//   tratto_neutro <start> <length> [tipo=<0..2>] [tabelle] [binari=<digits>] [preavviso=<m>]
//           [archetti=<0..3>]   preavviso puts a lower-pantograph board that far before the
//                       start, archetti its kind (0 two bars, 1 horizontal, 2 vertical, 3 plain)
//                       binari: one digit 0/1 per wire, units the train's track, tens the
//                       second track (default 1); tipo 2 cuts the whole 50 m span
//   ponte <start> <length> [travata]          railings, or truss spans of 44 m
//   fiume <start> <width> | strada_sotto <start> <road kind 1..9> |
//   ferrovia_sotto <start> <railway group 1..8>     what passes under a bridge
//   cavalcavia <start> <length> [sommita=<0..2>]    overpass
//   pali <from> <type 0..2>       catenary pole type from that section on (type 1 from the start)
//   tratta_rs <start> <end> <code>   cab-signal code zone (0 none, 4 four codes, other full)
//   progressiva <from> <value> [decrescente]   kilometre chainage from that metre on; the value
//                       as metres or km+m ("81+650"), a multiple of 50 so that the kilometre
//                       posts (drawn from the chainage) stand on the section grid
//   sfondo <from> <picture> [scostamento=<px>] [cielo=<n>] [orientamento=<degrees>]
//   rumore <pos> <file number> [livelli=<l1>,<l2>]   background running noise from pos on
//   cartello <pos> <text>         indicator board; lines separated by '|'
//   tabella_rs <pos> <kind>       cab-signalling board
//   tavole_pali <pos> [sinistra=orizzontali|inclinate] [destra=orizzontali|inclinate]
//           [strisce=<0..6>] [gialla=sinistra|destra|entrambe] [alta=sinistra|destra|entrambe]
//                       striped boards on the two poles of the section nearest pos (object 100)
//   indicatore_velocita <pos> [sinistra=<v1>[,<v2>[,<v3>]]] [destra=<v1>[,<v2>[,<v3>]]]
//           [strisce_sinistra=<0..2>] [strisce_destra=<0..2>]
//                       speed-indicator post (object 6) in the section nearest pos, in place of
//                       the board a change of line speed would put there; speeds in km/h,
//                       multiples of 5 (left from 10), the first in the top panel
//   garitta <pos>                 guard hut beside the line (object 11), placed 51-53 m before
//                                 the start of a section
//   oggetto <pos> <code> [<w1> <w2> <w3> <w4> [<byte>]]   any object of the object table
//   treno_avanti <pos> fine=<m> velocita=<km/h> distanza=<m>|ora=<hh:mm:ss> [classe=<n>]
//           [annullamento=<m>] [byte=<n>]   the unseen train ahead (object 125 or 126)
//   obiettivo_treno_avanti <pos> velocita=<km/h>|sosta=<s>-<s>   its speed or stop (object 127)
//   interruzione_linea <pos> durata=<s>[-<s>]   loss of line voltage (object 31)
//   precipitazione <pos> <intensity 0..100> [luce=<%>]   rain or snow (object 81)
//
// Scenario events and scenery colours, by name (each writes the object the program reads):
//   precipitazione <pos> <0..100> [luce=<%>]      rain or snow (81), daylight taken away
//   codice_imposto <pos> <code>                    cab-signal code imposed (12)
//   codice_soppresso <pos>                         cab-signal code suppressed (13)
//   ostacolo <metre>                               obstacle on the track (64)
//   immagine <metre> <n> larghezza=<m> [lato=sinistra|destra] [distanza=<m>] [altezza=<m>]
//            [portata=<hm>] [modo=<0..4>] [luce_minima=<0..10>] [fari=<0..10>]
//                                                  scenario picture (70 and 71)
//   documento <pos> <n> ritardo=<s>|casuale [messaggio=<m>] [altezza=<px>] [autorizzazione]
//                                                  document handed over standing (44)
//   chiusura_segnale <pos> durata=<s> [dopo=<s>] [messaggio=<m>] [messaggio_dopo=<m>]
//            [altezza=<px>] [documento=<d>] [documento_dopo=<d>] [consegna=<s>]
//                                                  sudden closing of the signal ahead (40)
//   consenso <pos> [alla_fermata]                  consent to pass a signal at stop (42)
//   archi <from> <to> <strength>                   arcing at the pantographs (32 per section)
//   colori_scenario <pos> <n>                      scenario colour file R_T_colori<n>.txt (92)
//   suolo <pos> <r,g,b> [sinistra_lontana] [sinistra] [destra] [destra_lontana]
//                                                  ground colour from that section (85)
//
// Limits checked: unknown keywords and options, numbers out of range, stations that overlap
// or leave the line, objects beyond the line, more than 15 objects in one 50 m section, a
// timetable faster than normal driving allows.
#include "data/tools/linea/compilatore_linea.h"
#include "data/tools/linea/codice_gara.h"

#include <algorithm>
#include <cctype>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>

#include "platform/file_vb.h"
#include "platform/numeri.h"
#include "platform/testo.h"
#include "scenario/forme_precedenti.h"
#include "scenario/progressiva.h"
#include "scenario/stato_scenario.h"
#include "scenery/signals/caratteristiche_segnale.h"
#include "vehicles/mezzi.h"

namespace vardomix {

namespace {

constexpr double pi_greco = 3.14159265358979323846;

// A fault of the description; caught by compila_linea.
struct guasto {
  int riga;
  std::string messaggio;
};

[[noreturn]] void guasto_riga(int riga, const std::string& messaggio) { throw guasto{riga, messaggio}; }

std::string minuscolo(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// ---------------------------------------------------------------------------------------
// Statements
// ---------------------------------------------------------------------------------------

struct istruzione {
  int riga = 0;
  std::string parola;
  std::vector<std::string> argomenti;  // positional arguments and flags
  std::vector<std::pair<std::string, std::string>> opzioni;
  std::vector<bool> argomenti_usati;
  std::vector<bool> opzioni_usate;
};

// Splits one line into words; quotes group blanks, '#' outside quotes ends the line.
std::vector<std::string> dividi_parole(const std::string& riga, int numero) {
  std::vector<std::string> parole;
  std::string corrente;
  bool in_parola = false;
  bool tra_virgolette = false;
  for (char c : riga) {
    if (tra_virgolette) {
      if (c == '"') {
        tra_virgolette = false;
      } else {
        corrente += c;
      }
      continue;
    }
    if (c == '#') break;
    if (c == '"') {
      tra_virgolette = true;
      in_parola = true;
      continue;
    }
    if (c == ' ' || c == '\t' || c == '\r') {
      if (in_parola) parole.push_back(corrente);
      corrente.clear();
      in_parola = false;
      continue;
    }
    corrente += c;
    in_parola = true;
  }
  if (tra_virgolette) guasto_riga(numero, "virgolette non chiuse");
  if (in_parola) parole.push_back(corrente);
  return parole;
}

std::vector<istruzione> leggi_istruzioni(const std::string& testo) {
  std::vector<istruzione> elenco;
  int numero = 0;
  size_t inizio = 0;
  while (inizio <= testo.size()) {
    size_t fine = testo.find('\n', inizio);
    if (fine == std::string::npos) fine = testo.size();
    ++numero;
    std::string riga = testo.substr(inizio, fine - inizio);
    if (numero == 1 && riga.size() >= 3 && riga.compare(0, 3, "\xEF\xBB\xBF") == 0) riga.erase(0, 3);
    const auto parole = dividi_parole(riga, numero);
    if (!parole.empty()) {
      istruzione is;
      is.riga = numero;
      is.parola = minuscolo(parole[0]);
      for (size_t i = 1; i < parole.size(); ++i) {
        const size_t uguale = parole[i].find('=');
        if (uguale != std::string::npos && uguale > 0) {
          is.opzioni.emplace_back(minuscolo(parole[i].substr(0, uguale)), parole[i].substr(uguale + 1));
        } else {
          is.argomenti.push_back(parole[i]);
        }
      }
      is.argomenti_usati.assign(is.argomenti.size(), false);
      is.opzioni_usate.assign(is.opzioni.size(), false);
      elenco.push_back(std::move(is));
    }
    if (fine == testo.size()) break;
    inizio = fine + 1;
  }
  return elenco;
}

// Reading the arguments of one statement.
class lettore_istruzione {
 public:
  explicit lettore_istruzione(istruzione& is) : is_(is) {}

  int riga() const { return is_.riga; }
  [[noreturn]] void errore(const std::string& m) const { guasto_riga(is_.riga, m); }

  // Positional argument i (from 0), required.
  const std::string& argomento(size_t i, const char* nome) {
    if (i >= is_.argomenti.size())
      errore("'" + is_.parola + "' vuole " + std::string(nome) + " come argomento " + std::to_string(i + 1));
    is_.argomenti_usati[i] = true;
    return is_.argomenti[i];
  }
  bool ha_argomento(size_t i) const { return i < is_.argomenti.size(); }

  // A bare word among the arguments not yet used.
  bool flag(const char* nome) {
    for (size_t i = 0; i < is_.argomenti.size(); ++i)
      if (!is_.argomenti_usati[i] && minuscolo(is_.argomenti[i]) == nome) {
        is_.argomenti_usati[i] = true;
        return true;
      }
    return false;
  }

  std::optional<std::string> opzione(const char* nome) {
    std::optional<std::string> valore;
    for (size_t i = 0; i < is_.opzioni.size(); ++i)
      if (is_.opzioni[i].first == nome) {
        if (valore) errore(std::string("opzione '") + nome + "' ripetuta");
        valore = is_.opzioni[i].second;
        is_.opzioni_usate[i] = true;
      }
    return valore;
  }

  // The options whose name starts with a prefix (for the fields named by the user).
  std::vector<std::pair<std::string, std::string>> opzioni_rimaste() {
    std::vector<std::pair<std::string, std::string>> r;
    for (size_t i = 0; i < is_.opzioni.size(); ++i)
      if (!is_.opzioni_usate[i]) {
        r.push_back(is_.opzioni[i]);
        is_.opzioni_usate[i] = true;
      }
    return r;
  }

  // Everything written must have been understood.
  void fine() const {
    for (size_t i = 0; i < is_.argomenti.size(); ++i)
      if (!is_.argomenti_usati[i]) errore("argomento inatteso '" + is_.argomenti[i] + "'");
    for (size_t i = 0; i < is_.opzioni.size(); ++i)
      if (!is_.opzioni_usate[i]) errore("opzione sconosciuta '" + is_.opzioni[i].first + "'");
  }

  long long intero(const std::string& testo, long long minimo, long long massimo, const char* cosa) const {
    size_t i = 0;
    bool negativo = false;
    if (i < testo.size() && (testo[i] == '-' || testo[i] == '+')) {
      negativo = testo[i] == '-';
      ++i;
    }
    if (i >= testo.size()) errore(std::string(cosa) + ": '" + testo + "' non è un numero intero");
    long long v = 0;
    for (; i < testo.size(); ++i) {
      if (testo[i] < '0' || testo[i] > '9') errore(std::string(cosa) + ": '" + testo + "' non è un numero intero");
      v = v * 10 + (testo[i] - '0');
      if (v > 4000000000LL) errore(std::string(cosa) + ": '" + testo + "' è troppo grande");
    }
    if (negativo) v = -v;
    if (v < minimo || v > massimo)
      errore(std::string(cosa) + " " + testo + " fuori dai limiti (" + std::to_string(minimo) + " .. " +
             std::to_string(massimo) + ")");
    return v;
  }

  double reale(const std::string& testo, double minimo, double massimo, const char* cosa) const {
    bool cifre = false;
    bool punto = false;
    for (size_t i = 0; i < testo.size(); ++i) {
      const char c = testo[i];
      if (c >= '0' && c <= '9') {
        cifre = true;
      } else if (c == '.' && !punto) {
        punto = true;
      } else if (!((c == '-' || c == '+') && i == 0)) {
        cifre = false;
        break;
      }
    }
    if (!cifre) errore(std::string(cosa) + ": '" + testo + "' non è un numero");
    const double v = Val(testo);
    if (!(v >= minimo && v <= massimo))
      errore(std::string(cosa) + " " + testo + " fuori dai limiti");
    return v;
  }

  // hh:mm or hh:mm:ss → seconds since midnight.
  int32_t ora(const std::string& testo, const char* cosa) const {
    int parti[3] = {0, 0, 0};
    int n = 0;
    std::string numero;
    for (size_t i = 0; i <= testo.size(); ++i) {
      if (i == testo.size() || testo[i] == ':') {
        if (numero.empty() || numero.size() > 2 || n >= 3) errore(std::string(cosa) + ": '" + testo + "' non è un'ora hh:mm:ss");
        parti[n++] = std::stoi(numero);
        numero.clear();
      } else if (testo[i] >= '0' && testo[i] <= '9') {
        numero += testo[i];
      } else {
        errore(std::string(cosa) + ": '" + testo + "' non è un'ora hh:mm:ss");
      }
    }
    if (n < 2 || parti[0] > 23 || parti[1] > 59 || parti[2] > 59)
      errore(std::string(cosa) + ": '" + testo + "' non è un'ora hh:mm:ss");
    return parti[0] * 3600 + parti[1] * 60 + parti[2];
  }

 private:
  istruzione& is_;
};

std::string testo_ora(int32_t s) {
  char b[16];
  std::snprintf(b, sizeof b, "%02d:%02d:%02d", s / 3600 % 24, s / 60 % 60, s % 60);
  return b;
}

// A name or text of the description in code page 1252.
std::string in_cp1252(const lettore_istruzione& l, const std::string& utf8, const char* cosa) {
  const std::string cp = cp1252_da_utf8(utf8);
  if (utf8_da_cp1252(cp) != utf8) l.errore(std::string(cosa) + " con un carattere fuori dalla code page 1252");
  return cp;
}

// ---------------------------------------------------------------------------------------
// What the statements build
// ---------------------------------------------------------------------------------------

// The object codes the program knows; anything else in a slot would be carried and ignored,
// which in a description is a mistake.
const std::set<int> codici_oggetto_noti = {1,  2,  3,  4,  5,  6,  10, 11, 12, 13, 14, 30, 31, 32, 33, 40,
                                           42, 44, 45, 46, 47, 48, 50, 51, 52, 55, 56, 57, 58, 59, 60, 61,
                                           62, 63, 64, 70, 71, 75, 76, 80, 81, 85, 86, 87, 88, 90, 92, 95,
                                           99, 100, 101, 102, 103, 104, 105, 106, 110, 120, 125, 126, 127, 130};

struct oggetto_posto {
  int32_t sezione = 0;
  tipo_oggetto oggetto;
  int riga = 0;
};

// The covered byte of a tunnel's first section that asks for no mountain.
constexpr int montagna_nessuna = 5;

tipo_oggetto crea_oggetto(int codice, int w1 = 0, int w2 = 0, int w3 = 0, int w4 = 0, int valore = 0) {
  tipo_oggetto o;
  o.codice = static_cast<uint8_t>(codice);
  o.parametri[1] = static_cast<int16_t>(w1);
  o.parametri[2] = static_cast<int16_t>(w2);
  o.parametri[3] = static_cast<int16_t>(w3);
  o.parametri[4] = static_cast<int16_t>(w4);
  o.valore = static_cast<uint8_t>(valore);
  return o;
}

struct elemento_geometria {
  int32_t lunghezza = 0;
  double curvatura = 0;  // 1/m, positive to the left
  int32_t raccordo = 0;
};

// A range statement: applied to every section whose start lies in [da, a).
struct intervallo {
  int32_t da = 0;
  int32_t a = 0;
  int riga = 0;
  std::function<void(tipo_segmento&, bool primo)> applica;
};

struct stazione_descritta {
  tipo_stazione record;
  int riga = 0;
  int32_t arrivo = -1;
  int32_t partenza = -1;
  int32_t transito = -1;  // passing time of a station the train runs through
  bool centro_dato = false;
  bool tempo_partenza_dato = false;
  bool sosta_data = false;
  bool lato_porte_dato = false;
  std::map<std::string, std::pair<std::string, int>> campi;  // field → (value, line)
  std::string luci = "411";
  std::array<std::optional<std::string>, 6> binari;
};

struct rotabile_descritto {
  std::string tipo;  // code page 1252
  int numero = 0;
  int freno_escluso = 0;
  int riga = 0;
};

struct progressiva_descritta {
  tipo_progressiva voce;
  int riga = 0;
};

// Layout codes the station drawing knows, grouped into its eleven layouts.
bool codice_stazione_valido(int t) {
  return (t >= 1 && t <= 8) || t == 11 || t == 12 || (t >= 21 && t <= 28) || (t >= 41 && t <= 48) ||
         (t >= 51 && t <= 54) || t == 61 || t == 62 || t == 75 || t == 76 || t == 85 || t == 86 || t == 91 ||
         t == 92 || t == 101 || t == 102 || (t >= 111 && t <= 128);
}

// Layouts that never put the train on a side track.
bool codice_senza_laterale(int t) { return (t >= 21 && t <= 28) || t == 61 || t == 62 || (t >= 111 && t <= 128); }

// The feature bytes each layout code stands for, as the station drawing and the station logic
// expect them (the same rule the program applies to scenarios of the older form).
void deriva_da_codice(tipo_stazione& s) {
  const int t = s.tipo;
  auto tra = [t](int a, int b) { return t >= a && t <= b; };
  const bool binario_spostato = tra(1, 8) || t == 11 || t == 12;
  s.scambi_esterni = tra(23, 28) ? 0 : 1;
  s.codice_scambi = binario_spostato ? 1 : 0;
  s.lato_marciapiede = binario_spostato ? 1 : 0;
  s.caratteristica_1 = (t == 7 || t == 8 || t == 47 || t == 48) ? 1 : 0;
  s.caratteristica_2 = (t == 5 || t == 6 || t == 45 || t == 46 || t == 61 || t == 62) ? 1 : 0;
  s.caratteristica_3 = (tra(25, 28) || tra(121, 128)) ? 1 : 0;
  s.caratteristica_4 = (t == 3 || t == 4) ? 1 : 0;
  s.scambi_centrali = (t == 25 || t == 26) ? 1 : 0;
  s.caratteristica_5 =
      (t == 2 || t == 4 || t == 6 || t == 8 || t == 12 || t == 22 || t == 24 || t == 26 || t == 28) ? 1 : 0;
  s.lato_porte = (t <= 12 && s.binario_laterale == 0) ? 1 : 0;
}

// Byte fields of the station record that a description may set by name.
uint8_t* campo_stazione(tipo_stazione& s, const std::string& nome) {
  static const std::map<std::string, uint8_t tipo_stazione::*> campi = {
      {"opzione_1", &tipo_stazione::opzione_1},
      {"opzione_2", &tipo_stazione::opzione_2},
      {"opzione_3", &tipo_stazione::opzione_3},
      {"chiusura_esclusa", &tipo_stazione::chiusura_esclusa},
      {"scambi_esterni", &tipo_stazione::scambi_esterni},
      {"codice_scambi", &tipo_stazione::codice_scambi},
      {"lato_marciapiede", &tipo_stazione::lato_marciapiede},
      {"caratteristica_1", &tipo_stazione::caratteristica_1},
      {"caratteristica_2", &tipo_stazione::caratteristica_2},
      {"caratteristica_3", &tipo_stazione::caratteristica_3},
      {"caratteristica_4", &tipo_stazione::caratteristica_4},
      {"caratteristica_5", &tipo_stazione::caratteristica_5},
      {"scambi_centrali", &tipo_stazione::scambi_centrali},
      {"lato_porte", &tipo_stazione::lato_porte},
      {"tempo_partenza", &tipo_stazione::tempo_partenza},
      {"marmotta", &tipo_stazione::marmotta},
      {"fabbricato", &tipo_stazione::caratteristica_5},
  };
  const auto it = campi.find(nome);
  return it == campi.end() ? nullptr : &(s.*(it->second));
}

// Initial-condition fields that a description may set by name (all held as numbers).
std::function<void(double)> campo_condizione(tipo_condizioni_iniziali& c, const std::string& nome) {
  auto byte = [](uint8_t& f) { return std::function<void(double)>([&f](double v) { f = CByte(v); }); };
  auto lungo = [](int32_t& f) { return std::function<void(double)>([&f](double v) { f = CLng(v); }); };
  auto reale = [](double& f) { return std::function<void(double)>([&f](double v) { f = v; }); };
  const std::map<std::string, std::function<void(double)>> campi = {
      {"prova_freno_iniziale", byte(c.prova_freno_iniziale)},
      {"velocita_iniziale", reale(c.velocita_iniziale)},
      {"posizione_iniziale", reale(c.posizione_iniziale)},
      {"batteria", byte(c.batteria)},
      {"capacita_batterie", byte(c.capacita_batterie)},
      {"carica_batterie", byte(c.carica_batterie)},
      {"freno_a_mano", byte(c.freno_a_mano)},
      {"leva_freno_moderabile", reale(c.leva_freno_moderabile)},
      {"pressione_primo_alzamento", reale(c.pressione_primo_alzamento)},
      {"pressione_serbatoi_principali", reale(c.pressione_serbatoi_principali)},
      {"pressione_condotta", reale(c.pressione_condotta)},
      {"pressione_cilindri", reale(c.pressione_cilindri)},
      {"pressione_volume_freno", reale(c.pressione_volume_freno)},
      {"flusso_condotta_principale", reale(c.flusso_condotta_principale)},
      {"tempo_precarica", reale(c.tempo_precarica)},
      {"pressione_condotta_principale", reale(c.pressione_condotta_principale)},
      {"pantografo1", byte(c.pantografo1)},
      {"pantografo2", byte(c.pantografo2)},
      {"interruttore_gs", byte(c.interruttore_gs)},
      {"pulsante_v", byte(c.pulsante_v)},
      {"interruttore_vr", byte(c.interruttore_vr)},
      {"interruttore_cc", byte(c.interruttore_cc)},
      {"interruttore_compressori", byte(c.interruttore_compressori)},
      {"pulsante_c2", byte(c.pulsante_c2)},
      {"interruttore_cd", byte(c.interruttore_cd)},
      {"rec_comando", byte(c.rec_comando)},
      {"interruttore_rapido", byte(c.interruttore_rapido)},
      {"interruttore_fari_bassi", byte(c.interruttore_fari_bassi)},
      {"interruttore_fari_alti", byte(c.interruttore_fari_alti)},
      {"tacca_massima", reale(c.tacca_massima)},
      {"regolazione_iniziale", reale(c.regolazione_iniziale)},
      {"invertitore_iniziale", lungo(c.invertitore_iniziale)},
      {"indebolimento_campo", reale(c.indebolimento_campo)},
      {"corrente_regolazione", reale(c.corrente_regolazione)},
      {"trazione_inserita", byte(c.trazione_inserita)},
      {"stato_rs", lungo(c.stato_rs)},
      {"spia_75_lampeggiante", byte(c.spia_75_lampeggiante)},
      {"parametro_rs", lungo(c.parametro_rs)},
      {"temperatura_reostati", reale(c.temperatura_reostati)},
      {"limite_corrente", reale(c.limite_corrente)},
      {"divieto_parallelo", reale(c.divieto_parallelo)},
  };
  const auto it = campi.find(nome);
  return it == campi.end() ? std::function<void(double)>() : it->second;
}

// The state of a train ready to leave, as an older scenario starts, with the dipped
// headlights on.
void condizioni_pronte(tipo_condizioni_iniziali& c) {
  c = tipo_condizioni_iniziali{};
  condizioni_iniziali_predefinite(c);
  c.interruttore_fari_bassi = 1;
}

// Lamp digits of a signal aspect, top lamp first.
std::optional<std::array<int, 3>> aspetto_segnale(const std::string& testo) {
  static const std::map<std::string, std::array<int, 3>> nomi = {
      {"verde", {4, 1, 0}},         {"giallo", {3, 1, 0}},       {"rosso", {2, 1, 0}},
      {"giallo_verde", {3, 4, 0}},  {"rosso_giallo", {2, 3, 0}}, {"rosso_verde", {2, 4, 0}},
      {"giallo_lampeggiante", {5, 1, 0}}, {"verde_lampeggiante", {6, 1, 0}},
  };
  const auto it = nomi.find(minuscolo(testo));
  if (it != nomi.end()) return it->second;
  if (testo.empty() || testo.size() > 3) return std::nullopt;
  std::array<int, 3> luci{0, 0, 0};
  for (size_t i = 0; i < testo.size(); ++i) {
    if (testo[i] < '0' || testo[i] > '9') return std::nullopt;
    luci[i] = testo[i] - '0';
  }
  return luci;
}

int32_t sezione_piu_vicina(double metro) { return CLng(metro / 50.0); }

// The features of one signal head as described, packed when the line is complete.
struct caratteristiche_descritte {
  int32_t sezione;
  int lato;  // 0 left-hand head (object 101), 1 right-hand head (102)
  tipo_caratteristiche_segnale campi;
  bool progressiva;  // the chainage of the signal's section, with "Km "
  int riga;
};

// ---------------------------------------------------------------------------------------
// The builder
// ---------------------------------------------------------------------------------------

// The configuration page of a vehicle code or one of its catalogue synonyms.
configurazione_mezzo pagina_del_mezzo(const std::string& codice) {
  for (const mezzo* m : mezzi_registrati()) {
    if (codice == m->codice) return m->configurazione;
    for (const char* s : m->sinonimi)
      if (s && codice == s) return m->configurazione;
  }
  return configurazione_mezzo::materiale_ordinario;
}

// The cars of a consist line: every name (a word that starts with a letter) between the
// brackets and the '+' signs, "(Ale 642 + R 562 + Sp 763)" being three.
int vetture_della_composizione(const std::string& riga) {
  int vetture = 0;
  bool inizio_parola = true;
  for (const char c : riga) {
    const bool separatore = c == ' ' || c == '(' || c == ')' || c == '+' || c == '\t';
    if (!separatore && inizio_parola && std::isalpha(static_cast<unsigned char>(c))) ++vetture;
    inizio_parola = separatore;
  }
  return vetture;
}

class costruttore {
 public:
  explicit costruttore(const tipo_catalogo* catalogo) : catalogo_(catalogo) {
    condizioni_pronte(sc_.condizioni_iniziali);
    sc_.versione = versione_scenario_4000;
    sc_.sabbia = 200;
    sc_.servizio_viaggiatori = 2;
    sc_.tipo_porte = 3;
    sc_.tempo_porte_1 = 10;
    sc_.tempo_porte_2 = 5;
    sc_.condotta_principale = 1;
    sc_.mezzi = "444R";
  }

  void esegui(istruzione& is) {
    using azione = void (costruttore::*)(lettore_istruzione&);
    static const std::map<std::string, azione> parole = {
        {"linea", &costruttore::linea},
        {"treno", &costruttore::treno},
        {"lunghezza", &costruttore::lunghezza},
        {"ora_inizio", &costruttore::ora_inizio},
        {"versione", &costruttore::versione},
        {"sabbia", &costruttore::sabbia},
        {"modo_fermate", &costruttore::modo_fermate},
        {"servizio_viaggiatori", &costruttore::servizio_viaggiatori},
        {"porte", &costruttore::porte},
        {"condotta_principale", &costruttore::condotta_principale},
        {"taglio_finale", &costruttore::taglio_finale},
        {"scenario_successivo", &costruttore::scenario_successivo},
        {"mezzo", &costruttore::mezzo},
        {"rotabile", &costruttore::rotabile},
        {"condizione", &costruttore::condizione},
        {"parametro", &costruttore::parametro},
        {"tabelle_velocita", &costruttore::tabelle_velocita},
        {"origine", &costruttore::origine},
        {"rettilineo", &costruttore::rettilineo},
        {"curva", &costruttore::curva},
        {"velocita", &costruttore::velocita},
        {"pendenza", &costruttore::pendenza},
        {"aderenza", &costruttore::aderenza},
        {"tensione", &costruttore::tensione},
        {"galleria", &costruttore::galleria},
        {"stazione", &costruttore::stazione},
        {"segnale", &costruttore::segnale},
        {"rallentamento", &costruttore::rallentamento},
        {"passaggio_livello", &costruttore::passaggio_livello},
        {"tratto_neutro", &costruttore::tratto_neutro},
        {"ponte", &costruttore::ponte},
        {"fiume", &costruttore::fiume},
        {"strada_sotto", &costruttore::strada_sotto},
        {"ferrovia_sotto", &costruttore::ferrovia_sotto},
        {"cavalcavia", &costruttore::cavalcavia},
        {"pali", &costruttore::pali},
        {"tratta_rs", &costruttore::tratta_rs},
        {"progressiva", &costruttore::progressiva},
        {"sfondo", &costruttore::sfondo},
        {"rumore", &costruttore::rumore},
        {"cartello", &costruttore::cartello},
        {"tabella_rs", &costruttore::tabella_rs},
        {"marmotta", &costruttore::marmotta},
        {"bivio", &costruttore::bivio},
        {"garitta", &costruttore::garitta},
        {"tavole_pali", &costruttore::tavole_pali},
        {"indicatore_velocita", &costruttore::indicatore_velocita},
        {"oggetto", &costruttore::oggetto},
        // Scenario events and scenery colours, by name.
        {"precipitazione", &costruttore::precipitazione},
        {"codice_imposto", &costruttore::codice_imposto},
        {"codice_soppresso", &costruttore::codice_soppresso},
        {"ostacolo", &costruttore::ostacolo},
        {"immagine", &costruttore::immagine},
        {"documento", &costruttore::documento},
        {"chiusura_segnale", &costruttore::chiusura_segnale},
        {"consenso", &costruttore::consenso},
        {"archi", &costruttore::archi},
        {"colori_scenario", &costruttore::colori_scenario},
        {"suolo", &costruttore::suolo},
        // --- the train ahead, the supply and the weather ---
        {"treno_avanti", &costruttore::treno_avanti},
        {"obiettivo_treno_avanti", &costruttore::obiettivo_treno_avanti},
        {"interruzione_linea", &costruttore::interruzione_linea},
    };
    const auto it = parole.find(is.parola);
    if (it == parole.end()) guasto_riga(is.riga, "parola chiave sconosciuta '" + is.parola + "'");
    lettore_istruzione l(is);
    (this->*(it->second))(l);
    l.fine();
  }

  void completa(linea_compilata& uscita);

 private:
  // --- scenario ---------------------------------------------------------------------------
  std::string nome_file(lettore_istruzione& l, const char* cosa) {
    const std::string n = in_cp1252(l, l.argomento(0, cosa), cosa);
    if (n.empty() || n.size() > 60) l.errore(std::string(cosa) + ": nome vuoto o troppo lungo");
    for (unsigned char c : n)
      if (c < 32 || std::string("\\/:*?\"<>|").find(static_cast<char>(c)) != std::string::npos)
        l.errore(std::string(cosa) + ": il nome '" + l.argomento(0, cosa) + "' non può dare un nome di file");
    return n;
  }
  void linea(lettore_istruzione& l) {
    if (!sc_.titolo_linea.empty()) l.errore("'linea' ripetuta");
    sc_.titolo_linea = nome_file(l, "nome della linea");
  }
  void treno(lettore_istruzione& l) {
    if (!sc_.titolo_treno.empty()) l.errore("'treno' ripetuto");
    sc_.titolo_treno = nome_file(l, "nome del treno");
    // R_linea.da3 is the route's own file: a train of that name would overwrite it.
    if (minuscolo(sc_.titolo_treno) == "linea") l.errore("un treno non può chiamarsi 'linea', il nome del file del tracciato");
  }
  void lunghezza(lettore_istruzione& l) {
    if (lunghezza_ > 0) l.errore("'lunghezza' ripetuta");
    lunghezza_ = static_cast<int32_t>(l.intero(l.argomento(0, "i metri"), 1, lunghezza_massima_linea - 1, "lunghezza"));
  }
  void ora_inizio(lettore_istruzione& l) {
    ora_inizio_ = l.ora(l.argomento(0, "l'ora"), "ora di inizio");
    riga_ora_inizio_ = l.riga();
  }
  void versione(lettore_istruzione& l) {
    const auto v = l.intero(l.argomento(0, "la versione"), 0, 100000, "versione");
    if (v != versione_scenario_3000 && v != versione_scenario_4000) l.errore("la versione può essere 3000 o 4000");
    sc_.versione = static_cast<int32_t>(v);
  }
  void sabbia(lettore_istruzione& l) {
    sc_.sabbia = static_cast<int32_t>(l.intero(l.argomento(0, "i secondi"), 0, 100000, "sabbia"));
  }
  void modo_fermate(lettore_istruzione& l) {
    sc_.modo_fermate = static_cast<uint8_t>(l.intero(l.argomento(0, "il modo"), 0, 255, "modo delle fermate"));
  }
  void servizio_viaggiatori(lettore_istruzione& l) {
    sc_.servizio_viaggiatori = static_cast<uint8_t>(l.intero(l.argomento(0, "0, 1 o 2"), 0, 2, "servizio viaggiatori"));
  }
  void porte(lettore_istruzione& l) {
    sc_.tipo_porte = static_cast<uint8_t>(l.intero(l.argomento(0, "il tipo"), 0, 5, "tipo di porte"));
    sc_.tempo_porte_1 = static_cast<uint8_t>(l.intero(l.argomento(1, "il primo tempo"), 0, 255, "tempo delle porte"));
    sc_.tempo_porte_2 = static_cast<uint8_t>(l.intero(l.argomento(2, "il secondo tempo"), 0, 255, "tempo delle porte"));
  }
  void condotta_principale(lettore_istruzione& l) {
    sc_.condotta_principale = static_cast<uint8_t>(l.intero(l.argomento(0, "0 o 1"), 0, 1, "condotta principale"));
  }
  void taglio_finale(lettore_istruzione& l) {
    sc_.taglio_finale = static_cast<uint8_t>(l.intero(l.argomento(0, "0 o 1"), 0, 1, "taglio finale"));
  }
  void scenario_successivo(lettore_istruzione& l) {
    sc_.scritte[numero_scritte_scenario - 1] = in_cp1252(l, l.argomento(0, "il nome R_T"), "scenario successivo");
  }
  void mezzo(lettore_istruzione& l) {
    codice_mezzo_ = in_cp1252(l, l.argomento(0, "il codice del mezzo"), "mezzo");
    composizione_.clear();
    if (l.ha_argomento(1)) {
      composizione_ = in_cp1252(l, l.argomento(1, "la composizione"), "composizione");
      if (composizione_.empty() || composizione_.front() != '(') l.errore("la composizione comincia con '('");
    }
    sc_.mezzi = composizione_.empty() ? codice_mezzo_ : codice_mezzo_ + " " + composizione_;
    riga_mezzo_ = l.riga();
  }
  void rotabile(lettore_istruzione& l) {
    if (rotabili_.size() >= numero_rotabili_scenario) l.errore("al più 4 righe di rotabili");
    rotabile_descritto r;
    r.tipo = in_cp1252(l, l.argomento(0, "il tipo"), "tipo di rotabile");
    r.numero = static_cast<int>(l.intero(l.argomento(1, "il numero"), 1, 99, "numero di rotabili"));
    if (const auto f = l.opzione("freno_escluso")) r.freno_escluso = static_cast<int>(l.intero(*f, 0, r.numero, "freno escluso"));
    r.riga = l.riga();
    rotabili_.push_back(r);
  }
  void condizione(lettore_istruzione& l) {
    const std::string nome = minuscolo(l.argomento(0, "il campo"));
    const auto imposta = campo_condizione(sc_.condizioni_iniziali, nome);
    if (!imposta) l.errore("campo delle condizioni iniziali sconosciuto '" + nome + "'");
    imposta(l.reale(l.argomento(1, "il valore"), -1e9, 1e9, "valore"));
    if (nome == "stato_rs") stato_rs_dato_ = true;
  }
  void parametro(lettore_istruzione& l) {
    const auto i = l.intero(l.argomento(0, "l'indice"), 0, numero_parametri - 1, "indice del parametro");
    sc_.condizioni_iniziali.parametri[static_cast<size_t>(i)] = l.reale(l.argomento(1, "il valore"), -1e12, 1e12, "valore");
  }
  void tabelle_velocita(lettore_istruzione& l) {
    const std::string v = minuscolo(l.argomento(0, "si o no"));
    if (v != "si" && v != "no") l.errore("tabelle_velocita vuole si o no");
    tabelle_velocita_ = v == "si";
  }

  // --- geometry ---------------------------------------------------------------------------
  void origine(lettore_istruzione& l) {
    x0_ = l.reale(l.argomento(0, "x"), -1e7, 1e7, "x");
    y0_ = l.reale(l.argomento(1, "y"), -1e7, 1e7, "y");
    direzione0_ = l.reale(l.argomento(2, "la direzione"), -360, 360, "direzione");
  }
  void rettilineo(lettore_istruzione& l) {
    elemento_geometria e;
    e.lunghezza = static_cast<int32_t>(l.intero(l.argomento(0, "i metri"), 1, lunghezza_massima_linea, "lunghezza"));
    geometria_.push_back(e);
  }
  void curva(lettore_istruzione& l) {
    elemento_geometria e;
    e.lunghezza = static_cast<int32_t>(l.intero(l.argomento(0, "i metri"), 1, lunghezza_massima_linea, "lunghezza"));
    const double raggio = l.reale(l.argomento(1, "il raggio"), 50, 1e6, "raggio");
    const std::string lato = minuscolo(l.argomento(2, "sinistra o destra"));
    if (lato != "sinistra" && lato != "destra") l.errore("il lato di una curva è sinistra o destra, non '" + lato + "'");
    e.curvatura = (lato == "sinistra" ? 1.0 : -1.0) / raggio;
    if (const auto r = l.opzione("raccordo")) e.raccordo = static_cast<int32_t>(l.intero(*r, 0, e.lunghezza, "raccordo"));
    if (2 * e.raccordo > e.lunghezza) l.errore("i due raccordi sono più lunghi della curva");
    geometria_.push_back(e);
  }

  // --- ranges -----------------------------------------------------------------------------
  intervallo leggi_intervallo(lettore_istruzione& l) {
    intervallo r;
    r.riga = l.riga();
    r.da = static_cast<int32_t>(l.intero(l.argomento(0, "il metro iniziale"), 0, lunghezza_massima_linea, "inizio"));
    r.a = static_cast<int32_t>(l.intero(l.argomento(1, "il metro finale"), 0, lunghezza_massima_linea, "fine"));
    if (r.da % 50 != 0 || r.a % 50 != 0) l.errore("gli estremi di un intervallo devono essere multipli di 50 m");
    if (r.a <= r.da) l.errore("intervallo vuoto o rovesciato");
    return r;
  }
  void velocita(lettore_istruzione& l) {
    intervallo r = leggi_intervallo(l);
    const auto v = l.intero(l.argomento(2, "i km/h"), 5, 1275, "velocità");
    if (v % 5 != 0) l.errore("la velocità di linea è un multiplo di 5 km/h");
    const uint8_t b = static_cast<uint8_t>(v / 5);
    r.applica = [b](tipo_segmento& s, bool) { s.velocita = b; };
    intervalli_.push_back(r);
    righe_velocita_.push_back(r);
  }
  void pendenza(lettore_istruzione& l) {
    intervallo r = leggi_intervallo(l);
    const uint8_t b = static_cast<uint8_t>(l.intero(l.argomento(2, "il per mille"), -100, 155, "pendenza") + 100);
    r.applica = [b](tipo_segmento& s, bool) { s.pendenza = b; };
    intervalli_.push_back(r);
  }
  void aderenza(lettore_istruzione& l) {
    intervallo r = leggi_intervallo(l);
    const uint8_t b = static_cast<uint8_t>(l.intero(l.argomento(2, "la percentuale"), 1, 255, "aderenza"));
    r.applica = [b](tipo_segmento& s, bool) { s.aderenza = b; };
    intervalli_.push_back(r);
  }
  void tensione(lettore_istruzione& l) {
    intervallo r = leggi_intervallo(l);
    const auto v = l.intero(l.argomento(2, "i volt"), 25, 6375, "tensione");
    if (v % 25 != 0) l.errore("la tensione è un multiplo di 25 V");
    const bool modellata = l.flag("modellata");
    const bool fluttuazione = l.flag("fluttuazione");
    int classe = 0, livello = 0, bassa = 0;
    if (const auto o = l.opzione("classe")) classe = static_cast<int>(l.intero(*o, 0, 7, "classe"));
    if (const auto o = l.opzione("livello")) {
      if (!modellata) l.errore("'livello' vale solo per una linea modellata");
      livello = static_cast<int>(l.intero(*o, 0, 3, "livello"));
    }
    if (const auto o = l.opzione("bassa")) bassa = static_cast<int>(l.intero(*o, 0, 3, "classe di bassa tensione"));
    if (modellata && fluttuazione) l.errore("la linea modellata ha già le sue fluttuazioni");
    const int c = modellata ? livello : (fluttuazione ? 2 : 0);
    const uint8_t tensione = static_cast<uint8_t>(v / 25);
    const uint8_t modello = static_cast<uint8_t>((modellata ? 1 : 0) + 2 * classe + 16 * c + 64 * bassa);
    r.applica = [tensione, modello](tipo_segmento& s, bool) {
      s.tensione = tensione;
      s.modello_tensione = modello;
    };
    intervalli_.push_back(r);
  }
  void galleria(lettore_istruzione& l) {
    intervallo r = leggi_intervallo(l);
    int montagna = 1;
    if (const auto o = l.opzione("montagna")) {
      // The kinds the scenery draws: shapes 1, 2, 4, the ridge 3 and the variants 6-29;
      // a tunnel without a mountain is written out, not given as a number.
      if (minuscolo(*o) == "nessuna") {
        montagna = montagna_nessuna;
      } else {
        montagna = static_cast<int>(l.intero(*o, 0, 255, "montagna"));
        if (montagna < 1 || montagna == montagna_nessuna || montagna > 29)
          l.errore("montagna " + *o + " non disegnabile: 1, 2, 4 sagome, 3 crinale, 6-29 varianti, nessuna");
      }
    }
    const uint8_t m = static_cast<uint8_t>(montagna);
    r.applica = [m](tipo_segmento& s, bool primo) { s.galleria = primo ? m : 1; };
    gallerie_.push_back({r.da, r.a, r.riga, montagna});
    intervalli_.push_back(r);
    // Colours of the mountain's faces and of the portal ring (object 90 in the tunnel's first
    // section, its byte choosing which).
    const std::pair<const char*, int> colori[] = {{"faccia", 0}, {"bordo_faccia", 1}, {"portale", 2}, {"bordo_portale", 3}};
    for (const auto& [nome, record] : colori)
      if (const auto o = l.opzione(nome)) {
        // Without a mountain nothing is painted over the entrance, portal included.
        if (montagna == montagna_nessuna) l.errore(std::string(nome) + ": la galleria senza montagna non ha colori da dare");
        const auto c = Split(*o, ",");
        if (c.size() != 3) l.errore(std::string(nome) + ": tre valori rosso,verde,blu");
        int v[3];
        for (size_t i = 0; i < 3; ++i) v[i] = static_cast<int>(l.intero(c[i], 0, 255, nome));
        aggiungi(r.da / 50, crea_oggetto(90, v[0], v[1], v[2], 0, record), l.riga());
      }
    if (const auto nome = l.opzione("nome")) {
      const std::string testo = "(GALLERIA)(" + UCase(in_cp1252(l, *nome, "nome della galleria")) + ")(m " +
                                std::to_string(r.a - r.da) + ")";
      // The board stands 15 m before the start of its section: in the open, before the portal.
      aggiungi(sezione_piu_vicina(r.da) - 1, crea_oggetto(14, indice_scritta(l, testo)), l.riga());
    }
  }

  // --- stations ---------------------------------------------------------------------------
  void stazione(lettore_istruzione& l) {
    if (stazioni_.size() >= numero_stazioni_scenario - 1) l.errore("troppe stazioni");
    stazione_descritta d;
    d.riga = l.riga();
    auto& s = d.record;
    s.nome = in_cp1252(l, l.argomento(0, "il nome"), "nome della stazione");
    s.tipo = static_cast<uint8_t>(l.intero(l.argomento(1, "il codice della disposizione"), 1, 255, "codice della stazione"));
    if (!codice_stazione_valido(s.tipo)) l.errore("codice di disposizione della stazione sconosciuto: " + std::to_string(s.tipo));
    if (s.tipo == 119 || s.tipo == 120)
      l.errore("i codici 119 e 120 non danno le estensioni dei marciapiedi: usare un altro codice");
    s.inizio = static_cast<int32_t>(l.intero(l.argomento(2, "l'inizio"), 0, lunghezza_massima_linea, "inizio"));
    s.fine = static_cast<int32_t>(l.intero(l.argomento(3, "la fine"), 0, lunghezza_massima_linea, "fine"));
    if (s.inizio % 50 != 0 || s.fine % 50 != 0) l.errore("inizio e fine di una stazione devono essere multipli di 50 m");
    if (s.fine - s.inizio < 200) l.errore("una stazione è lunga almeno 200 m");
    if (l.flag("laterale")) {
      if (codice_senza_laterale(s.tipo)) l.errore("la disposizione " + std::to_string(s.tipo) + " non ha binari laterali");
      s.binario_laterale = 1;
    }
    deriva_da_codice(s);
    if (const auto o = l.opzione("centro")) {
      s.centro = static_cast<int32_t>(l.intero(*o, 0, lunghezza_massima_linea, "centro"));
      // The building, the orientation boards and the departure signals are placed from the
      // centre on the 50 m walk of the scene: off that grid they would never be drawn.
      if (s.centro % 50 != 0) l.errore("il centro di una stazione deve essere un multiplo di 50 m");
      d.centro_dato = true;
    }
    if (const auto o = l.opzione("arrivo")) d.arrivo = l.ora(*o, "arrivo");
    if (const auto o = l.opzione("partenza")) d.partenza = l.ora(*o, "partenza");
    if (const auto o = l.opzione("transito")) {
      d.transito = l.ora(*o, "transito");
      if (d.arrivo >= 0 || d.partenza >= 0)
        l.errore("una stazione di transito non ha arrivo né partenza: solo l'ora di transito");
    }
    if (const auto o = l.opzione("sosta")) {
      const size_t t = o->find('-');
      if (t == std::string::npos) l.errore("la sosta si scrive minima-massima, per esempio 20-40");
      s.sosta_minima = static_cast<uint8_t>(l.intero(o->substr(0, t), 0, 255, "sosta minima"));
      s.sosta_massima = static_cast<uint8_t>(l.intero(o->substr(t + 1), 0, 255, "sosta massima"));
      if (s.sosta_massima < s.sosta_minima) l.errore("sosta massima minore della minima");
      d.sosta_data = true;
    }
    if (d.transito >= 0 && l.opzione("fermata")) l.errore("una stazione di transito non ha punto di fermata");
    if (const auto o = l.opzione("fermata")) s.distanza_fermata = static_cast<int32_t>(l.intero(*o, 1, s.fine - s.inizio, "fermata"));
    if (const auto o = l.opzione("lato")) {
      const std::string lato = minuscolo(*o);
      if (lato == "sinistro") s.lato_porte = 0;
      else if (lato == "destro") s.lato_porte = 1;
      else if (lato == "entrambi") s.lato_porte = 4;
      else l.errore("il lato del marciapiede è sinistro, destro o entrambi");
      d.lato_porte_dato = true;
    }
    if (const auto o = l.opzione("luci")) {
      if (o->empty() || o->size() > 4 || o->find_first_not_of("01234567") != std::string::npos)
        l.errore("luci: da una a quattro cifre da 0 a 7");
      d.luci = *o;
    }
    for (int k = 1; k <= 5; ++k) {
      const std::string nome = "binario" + std::to_string(k);
      if (const auto o = l.opzione(nome.c_str())) {
        if (o->empty() || o->size() > 6 || o->find_first_not_of("0123456789") != std::string::npos)
          l.errore(nome + ": da una a sei cifre");
        d.binari[static_cast<size_t>(k)] = *o;
      }
    }
    for (const auto& [nome, valore] : l.opzioni_rimaste()) {
      if (!campo_stazione(s, nome)) l.errore("opzione sconosciuta '" + nome + "'");
      d.campi[nome] = {valore, l.riga()};
      *campo_stazione(s, nome) = static_cast<uint8_t>(l.intero(valore, 0, 255, nome.c_str()));
      if (nome == "tempo_partenza") d.tempo_partenza_dato = true;
      if (nome == "lato_porte") d.lato_porte_dato = true;
    }
    stazioni_.push_back(d);
  }

  // --- signals and objects ----------------------------------------------------------------
  int32_t posizione(lettore_istruzione& l, size_t i) {
    return static_cast<int32_t>(l.intero(l.argomento(i, "la posizione"), 0, lunghezza_massima_linea, "posizione"));
  }
  void aggiungi(int32_t sezione, const tipo_oggetto& o, int riga) { oggetti_.push_back({sezione, o, riga}); }

  void segnale(lettore_istruzione& l) {
    const int32_t s = sezione_piu_vicina(posizione(l, 0));
    const auto luci = aspetto_segnale(l.argomento(1, "l'aspetto"));
    if (!luci) l.errore("aspetto del segnale non riconosciuto '" + l.argomento(1, "l'aspetto") + "'");
    std::array<int, 3> seconde{0, 0, 0};
    if (const auto o = l.opzione("secondo")) {
      const auto a = aspetto_segnale(*o);
      if (!a) l.errore("aspetto del secondo segnale non riconosciuto '" + *o + "'");
      seconde = *a;
    }
    int palo = 6;
    if (const auto o = l.opzione("palo")) palo = static_cast<int>(l.intero(*o, 0, 32767, "palo"));
    int tempo = 0;
    if (const auto o = l.opzione("tempo")) tempo = static_cast<int>(l.intero(*o, 0, 255, "tempo"));
    if ((palo % 10) / 3 == 0) l.errore("il palo " + std::to_string(palo) + " non porta il segnale del binario del treno");
    aggiungi(s, crea_oggetto(1, (*luci)[0] * 10 + seconde[0], (*luci)[1] * 10 + seconde[1], (*luci)[2] * 10 + seconde[2], palo, tempo),
             l.riga());
    if (const auto o = l.opzione("pl")) aggiungi(s, crea_oggetto(103, static_cast<int>(l.intero(*o, 1, 9, "pl"))), l.riga());
    if (l.flag("orientamento"))
      for (int c = 3; c >= 1; --c) aggiungi(s - 2 * c, crea_oggetto(100, 10 * (3 * 2) + c), l.riga());
    for (int lato = 0; lato < 2; ++lato) {
      caratteristiche_descritte c{s, lato, {}, false, l.riga()};
      if (leggi_caratteristiche(l, lato == 0 ? "" : "destra_", c)) caratteristiche_.push_back(c);
    }
  }

  // The features of one head from the options with that prefix; false when none is given.
  // The ranges are those of the packing into the four words of the features object.
  bool leggi_caratteristiche(lettore_istruzione& l, const std::string& prefisso, caratteristiche_descritte& c) {
    bool presente = false;
    auto campo = [&](const char* nome, int32_t& dove, long long minimo, long long massimo) {
      const std::string n = prefisso + nome;
      if (const auto o = l.opzione(n.c_str())) {
        dove = static_cast<int32_t>(l.intero(*o, minimo, massimo, n.c_str()));
        presente = true;
      }
    };
    auto interruttore = [&](const char* nome, int32_t& dove) {
      if (l.flag((prefisso + nome).c_str())) {
        dove = 1;
        presente = true;
      }
    };
    tipo_caratteristiche_segnale& f = c.campi;
    campo("numero", f.numero, 1, 999);
    interruttore("suffisso_d", f.suffisso_d);
    campo("permissivo", f.indicatore_permissivo, 0, 13);
    campo("itinerario", f.itinerario, 0, 19);
    campo("triangolare", f.tabella_triangolare, 0, 2);
    campo("avanzamento", f.avanzamento, 0, 3);
    campo("avvio", f.avvio, 0, 3);
    campo("cartello_ie", f.cartello_interno_esterno, 0, 2);
    campo("testo_ie", f.testo_interno_esterno, 0, 5);
    campo("passaggi", f.passaggi_livello, 0, 4);
    campo("bis", f.bis_ter, 0, 2);
    interruttore("progressiva_rossa", f.progressiva_rossa);
    if (l.flag((prefisso + "progressiva").c_str())) {
      c.progressiva = true;
      presente = true;
    }
    return presente;
  }

  void marmotta(lettore_istruzione& l) {
    const int32_t s = sezione_piu_vicina(posizione(l, 0));
    const int sinistra = static_cast<int>(l.intero(l.argomento(1, "l'aspetto di sinistra"), 0, 9, "aspetto"));
    const int destra = static_cast<int>(l.intero(l.argomento(2, "l'aspetto di destra"), 0, 9, "aspetto"));
    int condizione = 0;
    if (const auto o = l.opzione("condizione")) condizione = static_cast<int>(l.intero(*o, 0, 255, "condizione"));
    aggiungi(s, crea_oggetto(104, sinistra, destra, 0, 0, condizione), l.riga());
  }

  // A junction at the start of the nearest section: direction digit (0 the branch leaves
  // ahead, 1 it joins from behind), side, lateral limit (metres within which line and branch
  // share the wide portals) and curvature; the sections the branch runs close to the line
  // (up to 400 m) get the referring objects of its portals.
  void bivio(lettore_istruzione& l) {
    const int32_t s = sezione_piu_vicina(posizione(l, 0));
    const std::string d = l.argomento(1, "la direzione (0 o 1)");
    if (d != "0" && d != "1") l.errore("la direzione di un bivio è 0 (in avanti) o 1 (all'indietro), non '" + d + "'");
    const int direzione = d == "1" ? 1 : 0;
    const std::string lato = l.argomento(2, "il lato");
    if (lato != "sinistra" && lato != "destra") l.errore("il lato di un bivio è sinistra o destra, non '" + lato + "'");
    int limite = 10;
    if (const auto o = l.opzione("limite")) limite = static_cast<int>(l.intero(*o, 0, 3000, "limite laterale"));
    int curvatura = 0;
    if (const auto o = l.opzione("curvatura")) curvatura = static_cast<int>(l.intero(*o, 0, 2, "classe di curvatura"));
    const int tipo = l.flag("libera") ? 0 : 1;
    const int p1 = direzione + 10 * limite, p2 = lato == "sinistra" ? 1 : 0;
    if (s < 9) l.errore("bivio troppo vicino all'inizio della linea");
    aggiungi(s, crea_oggetto(95, p1, p2, tipo, 0, curvatura), l.riga());
    for (int k = 1; k <= 8; ++k) {
      const int passo = direzione == 0 ? k : -k;
      aggiungi(s + passo, crea_oggetto(95, p1, p2, tipo, 10 + passo, curvatura), l.riga());
    }
  }

  void rallentamento(lettore_istruzione& l) {
    const int32_t inizio = posizione(l, 0);
    const int32_t fine = posizione(l, 1);
    const auto v = l.intero(l.argomento(2, "i km/h"), 5, 250, "velocità del rallentamento");
    if (v % 5 != 0) l.errore("la velocità del rallentamento è un multiplo di 5 km/h");
    if (inizio % 50 != 0 || fine % 50 != 0) l.errore("inizio e fine di un rallentamento devono essere multipli di 50 m");
    if (fine <= inizio) l.errore("rallentamento vuoto o rovesciato");
    int32_t avviso = 1000;
    if (const auto o = l.opzione("avviso")) avviso = static_cast<int32_t>(l.intero(*o, 100, 5000, "avviso"));
    if (avviso % 50 != 0) l.errore("la distanza dell'avviso è un multiplo di 50 m");
    if (avviso > inizio) l.errore("l'avviso cadrebbe prima dell'inizio della linea");
    const int coda = l.flag("coda") ? 1 : 0;
    const bool destra = l.flag("destra");
    const int w = static_cast<int>(v);
    if (const auto o = l.opzione("tavole")) {
      const int strisce = static_cast<int>(l.intero(*o, 1, 4, "tavole"));
      if (inizio < 100) l.errore("le tavole cadrebbero prima dell'inizio della linea");
      // Parameter byte 0: even, so the boards are drawn.
      aggiungi(inizio / 50 - 1, crea_oggetto(5, strisce, destra ? 1 : 0), l.riga());
    }
    aggiungi((inizio - avviso) / 50, crea_oggetto(4, w, destra ? w : 0), l.riga());
    aggiungi(inizio / 50 + 1, crea_oggetto(3, w, destra ? 1 : 0), l.riga());
    aggiungi(fine / 50 + 1, crea_oggetto(2, w, destra ? 1 : 0, coda), l.riga());
    rallentamenti_.push_back({inizio, fine, static_cast<int32_t>(v), coda != 0, l.riga()});
  }

  void passaggio_livello(lettore_istruzione& l) {
    const int32_t pos = posizione(l, 0);
    int larghezza = 8;
    if (const auto o = l.opzione("larghezza")) larghezza = static_cast<int>(l.intero(*o, 3, 60, "larghezza"));
    int barriere = 0;
    if (const auto o = l.opzione("barriere")) {
      const std::string b = minuscolo(*o);
      if (b == "intere") barriere = 0;
      else if (b == "semi") barriere = 1;
      else if (b == "nessuna") barriere = 2;
      else l.errore("barriere: intere, semi o nessuna");
    }
    int limite = 0, campana = 3, rumore = 1, targhe = 2;
    if (const auto o = l.opzione("limite")) limite = static_cast<int>(l.intero(*o, 0, 300, "limite"));
    if (const auto o = l.opzione("campana")) campana = static_cast<int>(l.intero(*o, 0, 9, "campana"));
    if (const auto o = l.opzione("rumore")) rumore = static_cast<int>(l.intero(*o, 0, 9, "rumore"));
    if (const auto o = l.opzione("targhe")) targhe = static_cast<int>(l.intero(*o, 0, 2, "targhe"));
    // The road's far edge lies 12 m before the start of the crossing's section.
    const int32_t n = sezione_piu_vicina((pos + larghezza + 12));
    aggiungi(n, crea_oggetto(57, 10 * larghezza + barriere, limite, targhe, 0, 10 * rumore + campana), l.riga());
    const int32_t strada = 50 * n - 12 - larghezza;  // the road's near edge as placed
    const bool tabelle = l.flag("tabelle");
    std::optional<int32_t> protezione;
    if (const auto o = l.opzione("protezione")) {
      protezione = static_cast<int32_t>(l.intero(*o, 50, 3000, "protezione"));
      const int32_t sp = sezione_piu_vicina((strada - *protezione));
      if (barriere == 2) {
        aggiungi(sp, crea_oggetto(55, 1, 1), l.riga());
      } else {
        aggiungi(sp, crea_oggetto(1, 40, 10, 0, 6), l.riga());
        aggiungi(sp, crea_oggetto(103, 1), l.riga());
      }
      if (const auto a = l.opzione("avviso")) {
        const int32_t distanza = static_cast<int32_t>(l.intero(*a, 100, 5000, "avviso"));
        const int32_t sa = sezione_piu_vicina((50 * sp - distanza));
        // The warning signal stands on a plain post of its own kind (9): drawn, read by the cab
        // signal and checked when passed like any main signal, but no block signal, so that a
        // train ahead holds the block signal behind it rather than this one.
        aggiungi(sa, barriere == 2 ? crea_oggetto(56, 1) : crea_oggetto(1, 40, 0, 0, 9), l.riga());
      }
      if (tabelle) aggiungi(sp + 1, crea_oggetto(58, 1, 0), l.riga());
    } else if (l.opzione("avviso")) {
      l.errore("l'avviso di un passaggio a livello segue il suo segnale di protezione");
    }
    if (tabelle) tabelle_pl_.push_back({n - 1, strada + larghezza / 2, l.riga()});
  }

  void tratto_neutro(lettore_istruzione& l) {
    const int32_t inizio = posizione(l, 0);
    const auto lunghezza = l.intero(l.argomento(1, "la lunghezza"), 1, 1000, "lunghezza del tratto neutro");
    int tipo = 0, binari = 1;
    if (const auto o = l.opzione("tipo")) tipo = static_cast<int>(l.intero(*o, 0, 2, "tipo"));
    if (const auto o = l.opzione("binari")) {
      // One digit per wire (units the train's track, tens the second track, then station
      // tracks b1 and b4): 1 selects the wire, 0 leaves it.
      if (o->empty() || o->size() > 4 || o->find_first_not_of("01") != std::string::npos)
        l.errore("binari del tratto neutro: fino a quattro cifre 0 o 1, non '" + *o + "'");
      binari = static_cast<int>(l.intero(*o, 0, 1111, "binari"));
    }
    const int tabelle = l.flag("tabelle") ? 1 : 0;
    const int32_t s = inizio / 50;
    const int w1 = inizio - 50 * s;
    aggiungi(s, crea_oggetto(30, w1, w1 + static_cast<int>(lunghezza), tipo, binari, tabelle), l.riga());
    // The lower-pantograph board's kind is its own: the section's tipo means the span rule.
    int archetti = 0;
    if (const auto o = l.opzione("archetti")) archetti = static_cast<int>(l.intero(*o, 0, 3, "archetti"));
    if (const auto o = l.opzione("preavviso")) {
      const auto d = l.intero(*o, 50, 3000, "preavviso");
      aggiungi(sezione_piu_vicina((inizio - d)), crea_oggetto(33, archetti, 0, 0, binari), l.riga());
    } else if (l.opzione("archetti")) {
      l.errore("archetti vale per la tabella di preavviso: manca preavviso=");
    }
  }

  void ponte(lettore_istruzione& l) {
    const int32_t inizio = posizione(l, 0);
    const auto lunghezza = static_cast<int>(l.intero(l.argomento(1, "la lunghezza"), 1, 5000, "lunghezza del ponte"));
    if (l.flag("travata")) {
      // Truss spans of 44 m, one per section, 6 m apart; the deck runs on to the last span.
      const int32_t s0 = sezione_piu_vicina((inizio + 97));
      const int campate = std::max(1, CLng(lunghezza / 50.0));
      for (int j = 0; j < campate; ++j)
        aggiungi(s0 + j, crea_oggetto(86, j + 1 < campate ? 50 : 44, 1, 0, 1, 1), l.riga());
    } else {
      // Railings, 50 m per section; the last piece carries the rest of the length.
      const int32_t s0 = sezione_piu_vicina((inizio + 90));
      const int pezzi = (lunghezza + 49) / 50;
      for (int j = 0; j < pezzi; ++j) {
        const int resto = lunghezza - 50 * j;
        const bool corto = resto < 50;
        aggiungi(s0 + j, crea_oggetto(86, corto ? resto : 50, 0, 0, corto ? 1 : 0, 1), l.riga());
      }
    }
  }

  // What passes under the line: position = offset byte + 50·section − 100.
  void sotto(lettore_istruzione& l, int p1, int p3, int p4) {
    const int32_t inizio = posizione(l, 0);
    if (inizio < 100) l.errore("troppo vicino all'inizio della linea");
    const int32_t n = (inizio + 100) / 50;
    aggiungi(n, crea_oggetto(87, p1, 0, p3, p4, inizio + 100 - 50 * n), l.riga());
  }
  void fiume(lettore_istruzione& l) {
    sotto(l, static_cast<int>(l.intero(l.argomento(1, "la larghezza"), 5, 2000, "larghezza del fiume")), 1, 0);
  }
  void strada_sotto(lettore_istruzione& l) {
    static const int larghezze[10] = {0, 10, 10, 10, 14, 14, 14, 21, 28, 37};
    const int k = static_cast<int>(l.intero(l.argomento(1, "il tipo di strada"), 1, 9, "tipo di strada"));
    sotto(l, larghezze[k], 0, k);
  }
  void ferrovia_sotto(lettore_istruzione& l) {
    const int g = static_cast<int>(l.intero(l.argomento(1, "il gruppo di binari"), 1, 8, "gruppo di binari"));
    sotto(l, 30, 0, 1000 * g);
  }

  void cavalcavia(lettore_istruzione& l) {
    const int32_t inizio = posizione(l, 0);
    const auto lunghezza = static_cast<int>(l.intero(l.argomento(1, "la lunghezza"), 5, 3000, "lunghezza del cavalcavia"));
    if (lunghezza >= 44 && lunghezza % 50 >= 45) l.errore("cavalcavia: il resto della lunghezza diviso 50 deve essere sotto 45 m");
    int sommita = 0;
    if (const auto o = l.opzione("sommita")) sommita = static_cast<int>(l.intero(*o, 0, 2, "sommità"));
    const int32_t s = sezione_piu_vicina((inizio + 45));
    const int32_t e = s + lunghezza / 50;
    if (e == s) {
      aggiungi(s, crea_oggetto(88, lunghezza, 0, sommita, 1, 1), l.riga());
      return;
    }
    aggiungi(s, crea_oggetto(88, lunghezza, 0, sommita, 0, 1), l.riga());
    for (int32_t k = s + 1; k < e; ++k) aggiungi(k, crea_oggetto(88), l.riga());
    aggiungi(e, crea_oggetto(88, lunghezza, 0, sommita, 1, 0), l.riga());
  }

  void pali(lettore_istruzione& l) {
    const int32_t s = sezione_piu_vicina(posizione(l, 0));
    const int tipo = static_cast<int>(l.intero(l.argomento(1, "il tipo"), 0, 2, "tipo di pali"));
    if (s == 1) pali_sezione_1_ = true;
    aggiungi(std::max(s, 1), crea_oggetto(130, tipo), l.riga());
  }

  void tratta_rs(lettore_istruzione& l) {
    if (tratte_rs_.size() >= numero_tratte_rs) l.errore("al più 30 tratte di ripetizione segnali");
    tipo_tratta_rs t;
    t.inizio = posizione(l, 0);
    t.fine = posizione(l, 1);
    t.codice = static_cast<uint8_t>(l.intero(l.argomento(2, "il codice"), 0, 255, "codice della tratta"));
    if (t.inizio % 50 != 0 || t.fine % 50 != 0) l.errore("gli estremi di una tratta devono essere multipli di 50 m");
    if (t.fine <= t.inizio) l.errore("tratta vuota o rovesciata");
    if (!tratte_rs_.empty() && t.inizio < tratte_rs_.back().fine) l.errore("le tratte vanno in ordine e non si sovrappongono");
    tratte_rs_.push_back(t);
  }

  void progressiva(lettore_istruzione& l) {
    if (progressive_.size() >= numero_progressive) l.errore("al più 30 progressive");
    progressiva_descritta p;
    p.riga = l.riga();
    p.voce.da_metro = posizione(l, 0);
    std::string v = l.argomento(1, "il valore");
    const size_t piu = v.find('+');
    long long valore = 0;
    if (piu != std::string::npos) {
      const auto km = l.intero(v.substr(0, piu), 0, 99999, "chilometri");
      const auto m = l.intero(v.substr(piu + 1), 0, 999, "metri");
      valore = km * 1000 + m;
    } else {
      valore = l.intero(v, -2000000000LL, 2000000000LL, "progressiva");
    }
    if (valore % 50 != 0) l.errore("la progressiva è un multiplo di 50 m, perché i cippi stiano sul passo delle sezioni");
    p.voce.valore = static_cast<int32_t>(valore);
    p.voce.decrescente = l.flag("decrescente") ? 1 : 0;
    if (progressive_.empty() ? p.voce.da_metro != 0 : p.voce.da_metro <= progressive_.back().voce.da_metro)
      l.errore("la prima progressiva parte dal metro 0, le altre in ordine crescente");
    progressive_.push_back(p);
  }

  void sfondo(lettore_istruzione& l) {
    // A train's own panoramas (its weather's sky) replace the line's: the first 'sfondo' of its
    // block starts the list afresh.
    if (!sc_.titolo_treno.empty() && !sfondi_del_treno_) {
      sfondi_.clear();
      orientamenti_.clear();
      orientamenti_dati_ = false;
      sfondi_del_treno_ = true;
    }
    if (sfondi_.size() >= numero_sfondi) l.errore("al più 300 sfondi");
    tipo_sfondo f;
    f.inizio = posizione(l, 0);
    f.immagine = static_cast<uint8_t>(l.intero(l.argomento(1, "l'immagine"), 1, 255, "immagine"));
    if (const auto o = l.opzione("scostamento")) f.scostamento_verticale = static_cast<int16_t>(l.intero(*o, -32768, 32767, "scostamento"));
    if (const auto o = l.opzione("cielo")) f.cielo = static_cast<uint8_t>(l.intero(*o, 0, 255, "cielo"));
    int orientamento = 0;
    if (const auto o = l.opzione("orientamento")) {
      orientamento = static_cast<int>(l.intero(*o, -400, 599, "orientamento"));
      orientamenti_dati_ = true;
    }
    if (sfondi_.empty() ? f.inizio != 0 : f.inizio <= sfondi_.back().inizio)
      l.errore("il primo sfondo parte dal metro 0, gli altri in ordine crescente");
    sfondi_.push_back(f);
    orientamenti_.push_back(orientamento);
  }

  void rumore(lettore_istruzione& l) {
    const int32_t pos = posizione(l, 0);
    const int numero = static_cast<int>(l.intero(l.argomento(1, "il numero del file"), 1, 32767, "numero del rumore"));
    int l1 = 5, l2 = 5;
    if (const auto o = l.opzione("livelli")) {
      const size_t v = o->find(',');
      if (v == std::string::npos) l.errore("livelli: due numeri separati da una virgola");
      l1 = static_cast<int>(l.intero(o->substr(0, v), 0, 20, "livello"));
      l2 = static_cast<int>(l.intero(o->substr(v + 1), 0, 20, "livello"));
    }
    // The change happens once the train is past 50·k + offset − 100.
    const int32_t k = pos / 50 + 2;
    aggiungi(k, crea_oggetto(47, numero, l1, l2, pos + 100 - 50 * k), l.riga());
  }

  int indice_scritta(lettore_istruzione& l, const std::string& testo) {
    for (size_t i = 0; i < scritte_.size(); ++i)
      if (scritte_[i] == testo) return static_cast<int>(i);
    if (scritte_.size() >= numero_scritte_scenario - 1) l.errore("troppi testi di cartelli");
    scritte_.push_back(testo);
    return static_cast<int>(scritte_.size() - 1);
  }
  void cartello(lettore_istruzione& l) {
    const int32_t pos = posizione(l, 0);
    std::string testo = in_cp1252(l, l.argomento(1, "il testo"), "testo del cartello");
    if (testo.find('(') == std::string::npos) {
      const auto righe = Split(testo, "|");
      if (righe.size() > 3) l.errore("un cartello ha al più tre righe");
      testo.clear();
      for (const auto& r : righe) testo += "(" + r + ")";
    }
    aggiungi(sezione_piu_vicina((pos + 15)), crea_oggetto(14, indice_scritta(l, testo)), l.riga());
  }
  // The guard hut stands 51 to 53 m before the start of its section.
  void garitta(lettore_istruzione& l) {
    const int32_t pos = posizione(l, 0);
    aggiungi(sezione_piu_vicina(pos + 52), crea_oggetto(11), l.riga());
  }
  void tabella_rs(lettore_istruzione& l) {
    const int32_t s = sezione_piu_vicina(posizione(l, 0));
    aggiungi(s, crea_oggetto(61, static_cast<int>(l.intero(l.argomento(1, "il tipo"), 0, 99, "tipo di tabella"))), l.riga());
  }
  // A side option of tavole_pali: sinistra, destra or entrambe (left, right).
  std::pair<bool, bool> lati(lettore_istruzione& l, const char* nome) {
    const auto o = l.opzione(nome);
    if (!o) return {false, false};
    const std::string v = minuscolo(*o);
    if (v == "sinistra") return {true, false};
    if (v == "destra") return {false, true};
    if (v == "entrambe") return {true, true};
    l.errore(std::string(nome) + ": sinistra, destra o entrambe, non '" + *o + "'");
  }
  // Boards on the two poles of a section (object 100): the kind of each pole's board,
  // horizontal or slanted stripes, the stripe count of both, the yellow stripe and the tall
  // six-stripe form by side.
  void tavole_pali(lettore_istruzione& l) {
    const int32_t s = sezione_piu_vicina(posizione(l, 0));
    auto tipo = [&](const char* nome) {
      const auto o = l.opzione(nome);
      if (!o) return 0;
      const std::string v = minuscolo(*o);
      if (v == "orizzontali") return 1;
      if (v == "inclinate") return 2;
      l.errore(std::string(nome) + ": strisce orizzontali o inclinate, non '" + *o + "'");
    };
    const int sinistra = tipo("sinistra"), destra = tipo("destra");
    if (sinistra == 0 && destra == 0) l.errore("tavole_pali vuole la tavola di sinistra, di destra o entrambe");
    // The stripes laid out for a board: digits 7 to 9 would ask for more than are laid out.
    int strisce = 1;
    if (const auto o = l.opzione("strisce")) strisce = static_cast<int>(l.intero(*o, 0, 6, "strisce"));
    const auto [gialla_sx, gialla_dx] = lati(l, "gialla");
    const auto [alta_sx, alta_dx] = lati(l, "alta");
    if ((gialla_sx || alta_sx) && sinistra == 0) l.errore("gialla o alta a sinistra, dove non c'è la tavola");
    if ((gialla_dx || alta_dx) && destra == 0) l.errore("gialla o alta a destra, dove non c'è la tavola");
    aggiungi(s, crea_oggetto(100, 10 * (3 * sinistra + destra) + strisce, gialla_sx ? 1 : 0, alta_sx ? 1 : 0, gialla_dx ? 1 : 0, alta_dx ? 1 : 0),
             l.riga());
  }
  // A speed-indicator post (object 6) for the left-hand and the right-hand board: up to three
  // speeds each, the first in the top panel, and a striped foot panel (one or two bands). It
  // stands in place of the board the line speed would put in that section.
  void indicatore_velocita(lettore_istruzione& l) {
    const int32_t s = sezione_piu_vicina(posizione(l, 0));
    std::array<int, 3> v_sx{}, v_dx{};
    auto velocita = [&](const char* nome, std::array<int, 3>& v, int minima) {
      const auto o = l.opzione(nome);
      if (!o) return false;
      const auto parti = Split(*o, ",");
      if (parti.empty() || parti.size() > 3) l.errore(std::string(nome) + ": da una a tre velocità separate da virgole");
      for (size_t i = 0; i < parti.size(); ++i) {
        v[i] = static_cast<int>(l.intero(parti[i], minima, 495, nome));
        if (v[i] % 5 != 0) l.errore(std::string(nome) + ": le velocità sono multipli di 5 km/h");
      }
      return true;
    };
    // The left board is drawn from 10 km/h (a stored 1 would read as the right board's alone).
    const bool sx = velocita("sinistra", v_sx, 10), dx = velocita("destra", v_dx, 5);
    if (!sx && !dx) l.errore("indicatore_velocita vuole le velocità di sinistra, di destra o entrambe");
    auto strisce = [&](const char* nome, bool lato) {
      const auto o = l.opzione(nome);
      if (!o) return 0;
      if (!lato) l.errore(std::string(nome) + " senza la tavola di quel lato");
      return static_cast<int>(l.intero(*o, 0, 2, nome));
    };
    const int strisce_sx = strisce("strisce_sinistra", sx), strisce_dx = strisce("strisce_destra", dx);
    int w[3];
    for (size_t i = 0; i < 3; ++i) w[i] = 100 * (v_sx[i] / 5) + v_dx[i] / 5;
    aggiungi(s, crea_oggetto(6, w[0], w[1], w[2], 10 * strisce_sx + strisce_dx), l.riga());
    indicatori_posti_[s] = {sx ? v_sx[0] : 0, l.riga()};
  }
  void oggetto(lettore_istruzione& l) {
    const int32_t s = sezione_piu_vicina(posizione(l, 0));
    const int codice = static_cast<int>(l.intero(l.argomento(1, "il codice"), 1, 255, "codice"));
    if (!codici_oggetto_noti.count(codice)) l.errore("codice di oggetto sconosciuto: " + std::to_string(codice));
    int w[5] = {0, 0, 0, 0, 0};
    for (size_t i = 0; i < 4; ++i)
      if (l.ha_argomento(2 + i)) w[i] = static_cast<int>(l.intero(l.argomento(2 + i, "la parola"), -32768, 32767, "parola"));
    if (l.ha_argomento(6)) w[4] = static_cast<int>(l.intero(l.argomento(6, "il byte"), 0, 255, "byte"));
    aggiungi(s, crea_oggetto(codice, w[0], w[1], w[2], w[3], w[4]), l.riga());
  }

  // --- scenario events and scenery colours, by name ---------------------------------------
  // Readable forms of the objects a scenario uses to change the run: weather, cab-signal codes,
  // an obstacle with its picture, a document, the sudden closing of a signal and the consent to
  // pass it, arcing on the wire, a scenario colour file and the ground colours. Each writes the
  // words as the program reads them and refuses the values it would read otherwise.

  // A time in seconds written into a byte or word that the program raises to the power 1.5.
  static int radice_15(double secondi) { return static_cast<int>(std::lround(std::pow(secondi, 1.0 / 1.5))); }
  int tempo_15(lettore_istruzione& l, const std::string& testo, int massimo, const char* cosa) {
    const double s = l.reale(testo, 0, std::pow(double(massimo), 1.5), cosa);
    return radice_15(s);
  }
  // Red, green, blue written r,g,b.
  std::array<int, 3> colore_rgb(lettore_istruzione& l, const std::string& testo, const char* cosa) {
    const auto c = Split(testo, ",");
    if (c.size() != 3) l.errore(std::string(cosa) + ": tre valori rosso,verde,blu");
    std::array<int, 3> v{};
    for (size_t i = 0; i < 3; ++i) v[i] = static_cast<int>(l.intero(c[i], 0, 255, cosa));
    return v;
  }

  // precipitazione <pos> <intensity 0..100> [luce=<%>]: rain or snow (object 81) from that
  // section; what falls is drawn in the colour of the key "pioggia", so a scenario colour file
  // makes it snow. luce is the daylight taken away, in percent.
  void precipitazione(lettore_istruzione& l) {
    const int32_t s = sezione_piu_vicina(posizione(l, 0));
    // The program caps the intensity at 100 and keeps the light factor within 0..1: a larger
    // value would be read as another one.
    const int intensita = static_cast<int>(l.intero(l.argomento(1, "l'intensità"), 0, 100, "intensità"));
    int luce = 0;
    if (const auto o = l.opzione("luce")) luce = static_cast<int>(l.intero(*o, 0, 100, "riduzione della luce"));
    aggiungi(s, crea_oggetto(81, intensita, luce), l.riga());
  }

  // codice_imposto <pos> <code>: the cab signal transmits that code from that section back
  // (object 12); only the codes of the cab signal are accepted.
  void codice_imposto(lettore_istruzione& l) {
    const int32_t s = sezione_piu_vicina(posizione(l, 0));
    const int codice = static_cast<int>(l.intero(l.argomento(1, "il codice"), 0, 290, "codice"));
    static const std::set<int> codici = {0, 75, 120, 180, 270, 280, 290};
    if (!codici.count(codice)) l.errore("codice della ripetizione segnali " + std::to_string(codice) + ": 0, 75, 120, 180, 270, 280 o 290");
    aggiungi(s, crea_oggetto(12, codice), l.riga());
  }

  // codice_soppresso <pos>: no code in that section and for 15 s after the train leaves it
  // (object 13).
  void codice_soppresso(lettore_istruzione& l) {
    aggiungi(sezione_piu_vicina(posizione(l, 0)), crea_oggetto(13), l.riga());
  }

  // ostacolo <metre>: an obstacle on the track at that metre (object 64 in the section that holds
  // the metre, word 4 the metres from its start). The program draws nothing: a picture
  // (immagine) shows it.
  void ostacolo(lettore_istruzione& l) {
    const int32_t metro = posizione(l, 0);
    // At metre 0 the program never finds it.
    if (metro < 1) l.errore("un ostacolo al metro 0 non verrebbe mai incontrato");
    aggiungi(metro / 50, crea_oggetto(64, 0, 0, 0, metro % 50), l.riga());
  }

  // immagine <metre> <n> larghezza=<m> [lato=sinistra|destra] [distanza=<m>] [altezza=<m>]
  //          [portata=<hundreds of m>] [modo=<0..4>] [luce_minima=<0..10>] [fari=<0..10>]
  // picture n of the scenario (R_T_immagine<n>.bmp, white transparent) standing at that metre
  // (objects 70 and 71 in one section).
  void immagine(lettore_istruzione& l) {
    const int32_t metro = posizione(l, 0);
    const int n = static_cast<int>(l.intero(l.argomento(1, "il numero dell'immagine"), 1, 99, "numero dell'immagine"));
    // The picture's metre is counted from the start of the 50 m before its section.
    const int32_t sezione = metro / 50 + 1;
    const int a = metro - 50 * (sezione - 1);
    const int p1 = 500 * a + n;
    auto codice_12 = [](double metri) {
      // Sizes are coded c, read as c^1.2 / 100 m.
      return static_cast<int>(std::lround(std::pow(metri * 100.0, 1.0 / 1.2)));
    };
    const auto larghezza = l.opzione("larghezza");
    if (!larghezza) l.errore("immagine: manca larghezza=<m>");
    const double w = l.reale(*larghezza, 0.1, 200, "larghezza");
    double d = 0, h = 0;
    if (const auto o = l.opzione("distanza")) d = l.reale(*o, 0, 200, "distanza");
    if (const auto o = l.opzione("altezza")) h = l.reale(*o, 0, 200, "altezza");
    int lato = 0;
    if (const auto o = l.opzione("lato")) {
      if (*o == "destra") lato = 1;
      else if (*o != "sinistra") l.errore("lato: sinistra o destra");
    }
    int portata = 8, modo = 3, luce = 0, fari = 0;
    if (const auto o = l.opzione("portata")) portata = static_cast<int>(l.intero(*o, 1, 19, "portata"));
    if (const auto o = l.opzione("modo")) modo = static_cast<int>(l.intero(*o, 0, 4, "modo"));
    if (const auto o = l.opzione("luce_minima")) luce = static_cast<int>(l.intero(*o, 0, 10, "luce minima"));
    if (const auto o = l.opzione("fari")) fari = static_cast<int>(l.intero(*o, 0, 10, "risposta ai fari"));
    immagini_.push_back({metro, l.riga()});
    aggiungi(sezione, crea_oggetto(70, p1, codice_12(d), codice_12(h), codice_12(w),
                                   100 * lato + 20 * modo + portata),
             l.riga());
    aggiungi(sezione, crea_oggetto(71, p1, 1000 * fari, 0, 1000 * luce), l.riga());
  }

  // documento <pos> <n> ritardo=<s>|casuale [messaggio=<m>] [altezza=<px>] [autorizzazione]:
  // document n (R_T_consegnarit<n>.txt) handed to the driver after that many seconds standing
  // (object 44); a message may go with it, opening at the next stop.
  void documento(lettore_istruzione& l) {
    const int32_t s = sezione_piu_vicina(posizione(l, 0));
    const int n = static_cast<int>(l.intero(l.argomento(1, "il numero del documento"), 1, 59, "numero del documento"));
    const auto r = l.opzione("ritardo");
    if (!r) l.errore("documento: manca ritardo=<s> (o ritardo=casuale, da 10 a 120 s)");
    int byte = 0;
    if (*r != "casuale") {
      byte = tempo_15(l, *r, 255, "ritardo");
      // A byte of 0 would be read as a random delay.
      if (byte == 0) l.errore("ritardo: almeno 1 s (ritardo=casuale per un tempo a caso)");
    }
    int messaggio = 0, altezza = 0;
    if (const auto o = l.opzione("messaggio")) messaggio = static_cast<int>(l.intero(*o, 1, 99, "messaggio"));
    if (const auto o = l.opzione("altezza")) altezza = static_cast<int>(l.intero(*o, 1, 290, "altezza della finestra"));
    const int autorizzazione = l.flag("autorizzazione") ? 1 : 0;
    aggiungi(s, crea_oggetto(44, n, messaggio, autorizzazione, altezza, byte), l.riga());
  }

  // chiusura_segnale <pos> durata=<s> [dopo=<s>] [messaggio=<m>] [messaggio_dopo=<m>]
  //                  [altezza=<px>] [documento=<d>] [documento_dopo=<d>] [consegna=<s>]
  // the next signal closes in front of the train (object 40). Without dopo the signals ahead
  // stay at stop until a document given with the authorisation lets the train pass.
  void chiusura_segnale(lettore_istruzione& l) {
    const int32_t s = sezione_piu_vicina(posizione(l, 0));
    const auto durata = l.opzione("durata");
    if (!durata) l.errore("chiusura_segnale: manca durata=<s>");
    const int w1 = tempo_15(l, *durata, 32767, "durata");
    int byte = 0;
    if (const auto o = l.opzione("dopo")) {
      // Counted (byte)^1.5 + 2 s from the firing.
      const double t = l.reale(*o, 3, std::pow(255.0, 1.5) + 2, "dopo");
      byte = radice_15(t - 2);
      if (byte == 0) byte = 1;
    }
    // Messages and documents share their word with the one after the pass: 40 of each.
    auto numero = [&](const char* nome, int massimo) {
      const auto o = l.opzione(nome);
      return o ? static_cast<int>(l.intero(*o, 1, massimo, nome)) : 0;
    };
    const int m = numero("messaggio", 39), m2 = numero("messaggio_dopo", 39);
    const int d = numero("documento", 39), d2 = numero("documento_dopo", 39);
    int altezza = 0;
    if (const auto o = l.opzione("altezza")) {
      altezza = static_cast<int>(l.intero(*o, 10, 200, "altezza della finestra"));
      if (altezza % 10 != 0) l.errore("altezza: multiplo di 10 pixel (la parola la tiene in decine)");
    }
    if (m2 > 0 && m == 0) l.errore("messaggio_dopo senza messaggio: il programma non leggerebbe nessuno dei due");
    if (d2 > 0 && d == 0) l.errore("documento_dopo senza documento: il programma non leggerebbe nessuno dei due");
    int w4 = 0;
    if (const auto o = l.opzione("consegna")) {
      if (d == 0) l.errore("consegna senza documento");
      w4 = tempo_15(l, *o, 1000, "consegna");
    }
    const int w2 = altezza / 10 * 1600 + 40 * m2 + m;
    if (w2 > 32767) l.errore("altezza troppo grande per la parola del messaggio");
    aggiungi(s, crea_oggetto(40, w1, w2, 40 * d2 + d, w4, byte), l.riga());
  }

  // consenso <pos> [alla_fermata]: the next signal at stop may be passed (object 42), from the
  // next stop with alla_fermata.
  void consenso(lettore_istruzione& l) {
    const int32_t s = sezione_piu_vicina(posizione(l, 0));
    aggiungi(s, crea_oggetto(42, l.flag("alla_fermata") ? 1 : 0), l.riga());
  }

  // archi <from> <to> <strength>: arcing at the pantographs over a range of sections (object
  // 32 in each): 0 one arc under load in each section, from 1 repeated arcs while moving.
  void archi(lettore_istruzione& l) {
    const intervallo r = leggi_intervallo(l);
    const int forza = static_cast<int>(l.intero(l.argomento(2, "la forza"), 0, 100, "forza degli archi"));
    for (int32_t m = r.da; m < r.a; m += 50) aggiungi(m / 50, crea_oggetto(32, forza), l.riga());
  }

  // colori_scenario <pos> <n>: from that section on the scene colours of the file
  // R_T_colori<n>.txt overwrite those of bmp/colori.txt (object 92).
  void colori_scenario(lettore_istruzione& l) {
    const int32_t s = sezione_piu_vicina(posizione(l, 0));
    const int n = static_cast<int>(l.intero(l.argomento(1, "il numero del file"), 0, 32767, "numero del file dei colori"));
    aggiungi(s, crea_oggetto(92, n), l.riga());
  }

  // suolo <pos> <r,g,b> [sinistra_lontana] [sinistra] [destra] [destra_lontana]: the ground takes
  // that colour from that section on (object 85, one per zone), in the zones named or all four.
  void suolo(lettore_istruzione& l) {
    const int32_t metro = posizione(l, 0);
    if (metro % 50 != 0) l.errore("il colore del suolo cambia all'inizio di una sezione: multiplo di 50 m");
    const int32_t s = metro / 50;
    // The tables are read from section 1: a change in section 0 would be lost.
    if (s < 1) l.errore("il colore del suolo dall'inizio della linea si dà dal metro 50");
    const auto c = colore_rgb(l, l.argomento(1, "il colore r,g,b"), "colore del suolo");
    const char* zone[] = {"sinistra_lontana", "sinistra", "destra", "destra_lontana"};
    std::vector<int> scelte;
    for (int z = 0; z < 4; ++z)
      if (l.flag(zone[z])) scelte.push_back(z);
    if (scelte.empty()) scelte = {0, 1, 2, 3};
    for (int z : scelte) {
      // Two changes of one zone in one section would both begin at its start.
      if (!suoli_.insert({s, z}).second)
        l.errore(std::string("due colori del suolo per la zona ") + zone[z] + " nella sezione del metro " +
                 std::to_string(50 * s));
      int n = 0;
      for (const auto& [sezione, zona] : suoli_) n += zona == z ? 1 : 0;
      if (n > 300) l.errore(std::string("più di 300 colori del suolo per la zona ") + zone[z] + ": il programma ne tiene 300");
      aggiungi(s, crea_oggetto(85, c[0], c[1], c[2], 0, z), l.riga());
    }
  }
  std::set<std::pair<int32_t, int>> suoli_;
  std::vector<std::pair<int32_t, int>> immagini_;  // metre, line

  // --- the train ahead, the supply and the weather ------------------------------------------
  // A section boundary, where an object that acts from the start of its section must stand.
  int32_t sezione_esatta(lettore_istruzione& l, const char* cosa) {
    const int32_t pos = posizione(l, 0);
    if (pos % 50 != 0) l.errore(std::string(cosa) + " sta all'inizio di una sezione: la posizione è un multiplo di 50 m");
    return pos / 50;
  }
  // A distance the program reads in hundreds of metres.
  int centinaia(lettore_istruzione& l, const std::string& v, const char* cosa, long long massimo) {
    const auto m = l.intero(v, 100, massimo, cosa);
    if (m % 100 != 0) l.errore(std::string(cosa) + ": un multiplo di 100 m");
    return static_cast<int>(m / 100);
  }
  // The unseen train ahead: object 125 (it starts when the driven train comes within
  // `distanza`) or 126 (at the time of day `ora`), at the start of its section; it runs to
  // `fine` at no more than `velocita` with the braking and acceleration of its class.
  void treno_avanti(lettore_istruzione& l) {
    const int32_t s = sezione_esatta(l, "il treno che precede");
    // The program looks for the start objects from section 8 on.
    if (s < 8) l.errore("il treno che precede parte dal metro 400 in poi: prima il programma non lo cerca");
    const auto f = l.opzione("fine");
    if (!f) l.errore("treno_avanti vuole fine=<m>, dove il treno lascia la linea");
    const int fine = centinaia(l, *f, "fine", 3276700);
    if (fine * 100 <= 50 * s) l.errore("la fine del treno che precede sta oltre la sua partenza");
    const auto v = l.opzione("velocita");
    // With no speed the first target holds it at a standstill for ever.
    if (!v) l.errore("treno_avanti vuole velocita=<km/h>");
    const int velocita = static_cast<int>(l.intero(*v, 5, 300, "velocità"));
    const auto d = l.opzione("distanza");
    const auto o = l.opzione("ora");
    if (d.has_value() == o.has_value()) l.errore("treno_avanti parte a una distanza (distanza=<m>) o a un'ora (ora=<hh:mm:ss>), una delle due");
    int classe = 0;
    if (const auto c = l.opzione("classe")) classe = static_cast<int>(l.intero(*c, 0, d ? 32767 : 99, "classe"));
    int valore = 0;
    if (const auto b = l.opzione("byte")) valore = static_cast<int>(l.intero(*b, 0, 255, "byte"));
    if (d) {
      if (l.opzione("annullamento")) l.errore("'annullamento' vale solo per la partenza a un'ora");
      aggiungi(s, crea_oggetto(125, fine, centinaia(l, *d, "distanza", 3276700), velocita, classe, valore), l.riga());
      return;
    }
    const int32_t ora = l.ora(*o, "ora di partenza");
    // The time is stored in units of 3 s.
    if (ora % 3 != 0) l.errore("l'ora di partenza del treno che precede va a multipli di 3 s");
    int annullamento = 0;
    if (const auto a = l.opzione("annullamento")) annullamento = centinaia(l, *a, "annullamento", 32700);
    if (classe + 100 * annullamento > 32767) l.errore("classe e annullamento non stanno nella parola");
    aggiungi(s, crea_oggetto(126, fine, ora / 3, velocita, classe + 100 * annullamento, valore), l.riga());
  }
  // A target of the train ahead (object 127): a speed from this section on, or a stop here
  // with a dwell drawn between the two times.
  void obiettivo_treno_avanti(lettore_istruzione& l) {
    const int32_t s = sezione_esatta(l, "l'obiettivo del treno che precede");
    const auto v = l.opzione("velocita");
    const auto so = l.opzione("sosta");
    if (v.has_value() == so.has_value()) l.errore("obiettivo_treno_avanti vuole velocita=<km/h> o sosta=<s>-<s>, una delle due");
    if (v) {
      aggiungi(s, crea_oggetto(127, static_cast<int>(l.intero(*v, 5, 300, "velocità")), 0, 0, 0, 2), l.riga());
      return;
    }
    const auto parti = Split(*so, "-");
    if (parti.size() != 2) l.errore("sosta=<minima>-<massima>, in secondi");
    const int minima = static_cast<int>(l.intero(parti[0], 0, 32767, "sosta minima"));
    const int massima = static_cast<int>(l.intero(parti[1], 0, 32767, "sosta massima"));
    // A stop of nought seconds on both words is no stop to the program.
    if (massima < minima || massima == 0) l.errore("la sosta va da un minimo a un massimo non minore, e non è nulla");
    aggiungi(s, crea_oggetto(127, minima, massima, 0, 0, 1), l.riga());
  }
  // A loss of line voltage felt by the pantographs (object 31) for `durata` seconds, or for a
  // random time between the two: the program reads w^1.5 s of each word.
  void interruzione_linea(lettore_istruzione& l) {
    const int32_t s = sezione_piu_vicina(posizione(l, 0));
    const auto d = l.opzione("durata");
    if (!d) l.errore("interruzione_linea vuole durata=<s> o durata=<s>-<s>");
    const auto parti = Split(*d, "-");
    if (parti.empty() || parti.size() > 2) l.errore("durata=<s> o durata=<minima>-<massima>");
    int w[2] = {0, 0};
    for (size_t i = 0; i < parti.size(); ++i) {
      const double secondi = l.reale(parti[i], 1, 5000, "durata");
      const int p = std::max(1, static_cast<int>(std::lround(std::pow(secondi, 2.0 / 3))));
      const double vicina = std::pow(p, 1.5);
      if (std::abs(vicina - secondi) > 0.5) {
        char b[160];
        std::snprintf(b, sizeof b, "la durata %s s non si scrive: le durate vicine sono %.1f e %.1f s (parola^1,5)",
                      parti[i].c_str(), std::pow(std::max(1, p - (vicina > secondi ? 1 : 0)), 1.5),
                      std::pow(p + (vicina > secondi ? 0 : 1), 1.5));
        l.errore(b);
      }
      w[i] = p;
    }
    if (parti.size() == 2 && w[1] <= w[0]) l.errore("la durata massima va oltre la minima");
    // The pantographs fire again only after two sections free of the object: two outages
    // closer than that would be read as one.
    for (const auto& [altra, riga] : interruzioni_)
      if (std::abs(altra - s) <= 2)
        l.errore("un'altra interruzione a meno di tre sezioni (riga " + std::to_string(riga) + "): il programma le leggerebbe come una");
    interruzioni_.push_back({s, l.riga()});
    aggiungi(s, crea_oggetto(31, w[0], w[1]), l.riga());
  }
  // --- completion helpers -----------------------------------------------------------------
  void costruisci_geometria(linea_compilata& uscita);
  void costruisci_sezioni(linea_compilata& uscita);
  void verifica_gallerie(const linea_compilata& uscita) const;
  void verifica_immagini() const;
  void costruisci_stazioni();
  void costruisci_oggetti(linea_compilata& uscita);
  void costruisci_scenario(linea_compilata& uscita);
  void verifica_orario(linea_compilata& uscita);
  double limite_velocita(const linea_compilata& uscita, int32_t metro) const;

  struct rallentamento_descritto {
    int32_t inizio, fine, velocita;
    bool coda;
    int riga;
  };
  struct galleria_descritta {
    int32_t da, a;
    int riga;
    int montagna;
  };
  struct tabella_pl {
    int32_t sezione;
    int32_t metro;
    int riga;
  };

  const tipo_catalogo* catalogo_;
  tipo_scenario sc_;
  int32_t lunghezza_ = 0;
  int32_t ora_inizio_ = 0;
  int riga_ora_inizio_ = 0;
  int riga_mezzo_ = 0;
  std::string codice_mezzo_ = "444R";  // code page 1252
  std::string composizione_;           // the consist line of a multiple unit, or empty
  bool stato_rs_dato_ = false;
  bool tabelle_velocita_ = true;
  bool pali_sezione_1_ = false;
  bool orientamenti_dati_ = false;
  bool sfondi_del_treno_ = false;  // the train's block has given its own panoramas
  double x0_ = 0, y0_ = 0, direzione0_ = 0;
  std::vector<elemento_geometria> geometria_;
  std::vector<intervallo> intervalli_;
  std::vector<intervallo> righe_velocita_;
  // Sections with a speed indicator written by hand: its left first speed (0 none), its line.
  std::map<int32_t, std::pair<int, int>> indicatori_posti_;
  std::vector<galleria_descritta> gallerie_;
  std::vector<stazione_descritta> stazioni_;
  std::vector<oggetto_posto> oggetti_;
  std::vector<rallentamento_descritto> rallentamenti_;
  std::vector<caratteristiche_descritte> caratteristiche_;
  std::vector<tabella_pl> tabelle_pl_;
  std::vector<std::pair<int32_t, int>> partenze_;  // departure-signal section, line
  std::vector<rotabile_descritto> rotabili_;
  std::vector<tipo_tratta_rs> tratte_rs_;
  std::vector<progressiva_descritta> progressive_;
  std::vector<tipo_sfondo> sfondi_;
  std::vector<int> orientamenti_;
  std::vector<std::string> scritte_;
  std::vector<std::pair<int32_t, int>> interruzioni_;  // section of each line outage, its line
};

// Turn of the heading over the first u metres of an element, rad (transitions grow linearly).
double svolta(const elemento_geometria& e, double u) {
  const double k = e.curvatura;
  const double t = e.raccordo;
  const double lu = e.lunghezza;
  if (k == 0) return 0;
  if (t <= 0) return k * u;
  if (u <= t) return k * u * u / (2 * t);
  if (u <= lu - t) return k * t / 2 + k * (u - t);
  const double r = lu - u;
  return k * (lu - t) - k * r * r / (2 * t);
}

void costruttore::costruisci_geometria(linea_compilata& uscita) {
  const int32_t ultimo = numero_punti_per_lunghezza(lunghezza_);
  long long descritti = 0;
  for (const auto& e : geometria_) descritti += e.lunghezza;
  if (descritti < lunghezza_)
    guasto_riga(0, "la geometria descrive " + std::to_string(descritti) + " m, meno della lunghezza della linea (" +
                       std::to_string(lunghezza_) + " m)");
  uscita.punti.assign(static_cast<size_t>(ultimo) + 1, tipo_punto{});
  double x = x0_, y = y0_;
  double direzione = (90.0 - direzione0_) * pi_greco / 180.0;
  uscita.punti[0] = {x, y};
  int32_t metro = 0;
  // Each step follows the heading at its middle and is made exactly one metre long.
  auto passo = [&](double verso) {
    double dx = std::cos(verso), dy = std::sin(verso);
    const double norma = std::hypot(dx, dy);
    dx /= norma;
    dy /= norma;
    x += dx;
    y += dy;
    ++metro;
    uscita.punti[static_cast<size_t>(metro)] = {x, y};
  };
  for (const auto& e : geometria_) {
    for (int32_t u = 0; u < e.lunghezza && metro < ultimo; ++u) passo(direzione + svolta(e, u + 0.5));
    direzione += svolta(e, e.lunghezza);
  }
  while (metro < ultimo) passo(direzione);
}

void costruttore::costruisci_sezioni(linea_compilata& uscita) {
  const int32_t ultimo = numero_tratti_per_lunghezza(lunghezza_);
  uscita.segmenti.assign(static_cast<size_t>(ultimo) + 1, tipo_segmento{});
  for (auto& s : uscita.segmenti) {
    s.pendenza = 100;
    s.aderenza = 100;
    s.tensione = 136;          // 3,400 V
    s.modello_tensione = 102;  // class 3, fluctuating, low-voltage class 1
  }
  for (const auto& r : intervalli_) {
    if (r.a > lunghezza_)
      guasto_riga(r.riga, "l'intervallo finisce al metro " + std::to_string(r.a) + ", oltre la fine della linea (" +
                              std::to_string(lunghezza_) + " m)");
    for (int32_t k = r.da / 50; 50 * k < r.a; ++k) r.applica(uscita.segmenti[static_cast<size_t>(k)], k == r.da / 50);
  }
  for (int32_t k = 0; 50 * k < lunghezza_; ++k)
    if (uscita.segmenti[static_cast<size_t>(k)].velocita == 0)
      guasto_riga(0, "manca la velocità di linea dal metro " + std::to_string(50 * k));
  // Past the end of the route the line keeps the quantities of its last section.
  const auto& fine = uscita.segmenti[static_cast<size_t>((lunghezza_ - 1) / 50)];
  for (int32_t k = (lunghezza_ - 1) / 50 + 1; k <= ultimo; ++k) {
    auto& s = uscita.segmenti[static_cast<size_t>(k)];
    s.velocita = fine.velocita;
    s.pendenza = fine.pendenza;
    s.aderenza = fine.aderenza;
    s.tensione = fine.tensione;
    s.modello_tensione = fine.modello_tensione;
  }
}

// The tunnels as the program finds them in the sections: at most massimo_montagne of them,
// and a ridge only where the previous tunnel ended one to four open sections before.
void costruttore::verifica_gallerie(const linea_compilata& uscita) const {
  const auto& t = uscita.segmenti;
  auto coperta = [&t](int32_t k) { return k >= 0 && k < static_cast<int32_t>(t.size()) && t[static_cast<size_t>(k)].galleria != 0; };
  auto riga_di = [this](int32_t sezione) {
    int riga = 0;
    for (const auto& g : gallerie_)
      if (g.da / 50 <= sezione && 50 * sezione < g.a) riga = g.riga;
    return riga;
  };
  int numero = 0;
  for (int32_t k = 1; k < static_cast<int32_t>(t.size()); ++k) {
    if (!coperta(k) || coperta(k - 1)) continue;
    if (++numero > massimo_montagne)
      guasto_riga(riga_di(k), "più di " + std::to_string(massimo_montagne) + " gallerie: la galleria del metro " +
                                  std::to_string(50 * k) + " non troverebbe posto");
    if (t[static_cast<size_t>(k)].galleria == 3 && !(coperta(k - 2) || coperta(k - 3) || coperta(k - 4) || coperta(k - 5)))
      guasto_riga(riga_di(k), "montagna 3 (crinale) al metro " + std::to_string(50 * k) +
                                  ": la galleria precedente deve finire da 50 a 200 m prima");
  }
}

void costruttore::costruisci_stazioni() {
  if (stazioni_.size() < 2) guasto_riga(0, "la linea vuole almeno due stazioni: quella di partenza e quella di arrivo");
  for (size_t i = 0; i < stazioni_.size(); ++i) {
    auto& d = stazioni_[i];
    auto& s = d.record;
    const std::string nome = utf8_da_cp1252(s.nome);
    if (s.fine > lunghezza_)
      guasto_riga(d.riga, "la stazione '" + nome + "' finisce al metro " + std::to_string(s.fine) +
                              ", oltre la fine della linea (" + std::to_string(lunghezza_) + " m)");
    if (i > 0 && s.inizio < stazioni_[i - 1].record.fine)
      guasto_riga(d.riga, "la stazione '" + nome + "' si sovrappone alla stazione '" +
                              utf8_da_cp1252(stazioni_[i - 1].record.nome) + "' (riga " +
                              std::to_string(stazioni_[i - 1].riga) + ") o la precede: le stazioni vanno in ordine di linea");
    const bool con_segnale = s.caratteristica_3 == 0;
    if (!d.centro_dato) s.centro = s.fine - (s.binario_laterale ? 100 : 150);
    if (s.centro < s.inizio || s.centro > s.fine) guasto_riga(d.riga, "il centro della stazione '" + nome + "' è fuori dalla stazione");
    // Track groups: every departure signal at stop but the train's own, which clears to `luci`.
    for (int k = 1; k <= 5; ++k) {
      auto& b = s.binari[static_cast<size_t>(k)];
      b = {0, 2, 1, static_cast<uint8_t>(k == 5 ? 0 : 1), 0, 0, 0};
    }
    auto& proprio = s.binari[s.binario_laterale ? 1 : 2];
    for (size_t j = 0; j < 4; ++j) proprio[j + 1] = static_cast<uint8_t>(j < d.luci.size() ? d.luci[j] - '0' : 0);
    for (int k = 1; k <= 5; ++k)
      if (d.binari[static_cast<size_t>(k)]) {
        const std::string& cifre = *d.binari[static_cast<size_t>(k)];
        for (size_t j = 0; j < 6; ++j)
          s.binari[static_cast<size_t>(k)][j + 1] = static_cast<uint8_t>(j < cifre.size() ? cifre[j] - '0' : 0);
      }
    const bool transito = d.transito >= 0;
    const bool prima = i == 0;
    const bool ultima = i + 1 == stazioni_.size();
    if (transito && (prima || ultima))
      guasto_riga(d.riga, std::string("il treno non può transitare dalla stazione ") + (prima ? "di partenza" : "di arrivo") +
                              " '" + nome + "': vi ferma");
    // Running through: the program holds a train at the entry of a station whose code is 1 to
    // 99 until it has stopped; from 100 on it clears the departure signal once the train is in
    // and frees it when no stop was made. A halt without signal never holds a train at code 0.
    if (!d.tempo_partenza_dato) s.tempo_partenza = i == 0 ? 1 : transito ? (con_segnale ? 100 : 0) : (con_segnale ? 4 : 0);
    if (i > 0 && s.tempo_partenza == 1)
      guasto_riga(d.riga, "tempo_partenza 1 (al minuto pieno) vale solo per la stazione di partenza");
    if (transito && !(s.tempo_partenza >= 100 || (s.tempo_partenza == 0 && !con_segnale)))
      guasto_riga(d.riga, "in transito da '" + nome + "' il treno sarebbe trattenuto: tempo_partenza da 100 in su" +
                              std::string(con_segnale ? "" : " (o 0 in una fermata senza segnale)"));
    if (!d.sosta_data) {
      s.sosta_minima = con_segnale ? 20 : 15;
      s.sosta_massima = con_segnale ? 40 : 30;
    }
    if (!prima && !transito && d.arrivo < 0) guasto_riga(d.riga, "manca l'orario di arrivo della stazione '" + nome + "'");
    if (!ultima && !transito && d.partenza < 0) guasto_riga(d.riga, "manca l'orario di partenza della stazione '" + nome + "'");
    if (!ultima && s.caratteristica_2 == 1)
      guasto_riga(d.riga, "la stazione di testa '" + nome + "' deve essere l'ultima della linea, che vi finisce");
    // At a terminus with its departure signal the program ends the run as soon as the head is
    // less than 160 m from the end: the train ran into its buffer stops.
    if (s.caratteristica_2 == 1 && con_segnale && s.distanza_fermata > 0 && s.distanza_fermata < 160)
      guasto_riga(d.riga, "fermata a " + std::to_string(s.distanza_fermata) + " m dalla fine della stazione di testa '" + nome +
                              "': a meno di 160 m dai paraurti la corsa finisce");
    if (d.arrivo >= 0 && d.partenza >= 0 && d.partenza < d.arrivo)
      guasto_riga(d.riga, "la partenza da '" + nome + "' precede l'arrivo");
    if (prima && d.partenza < ora_inizio_)
      guasto_riga(d.riga, "la partenza dalla prima stazione precede l'ora di inizio " + testo_ora(ora_inizio_));
    if (!prima) {
      const auto& p = stazioni_[i - 1];
      const int32_t uscita_precedente = p.transito >= 0 ? p.transito : p.partenza;
      if ((transito ? d.transito : d.arrivo) <= uscita_precedente)
        guasto_riga(d.riga, std::string(transito ? "il transito da '" : "l'arrivo a '") + nome +
                                "' non segue la partenza o il transito dalla stazione precedente");
    }
    s.orario = transito ? d.transito : ultima ? d.arrivo : d.partenza;
    if (con_segnale) {
      const int32_t sezione = CLng(s.centro / 50.0) + (s.binario_laterale ? 1 : 2);
      if (50 * sezione != s.fine - 50)
        guasto_riga(d.riga, "il segnale di partenza di '" + nome + "' cadrebbe al metro " + std::to_string(50 * sezione) +
                                ": deve stare 50 m prima della fine (il centro va a fine − " +
                                std::string(s.binario_laterale ? "100" : "150") + ")");
      aggiungi(sezione, crea_oggetto(10, static_cast<int>(i + 1)), d.riga);
      partenze_.push_back({sezione, d.riga});
    }
  }
}

void costruttore::costruisci_oggetti(linea_compilata& uscita) {
  if (!pali_sezione_1_) aggiungi(1, crea_oggetto(130, 1), 0);
  if (tabelle_velocita_) {
    for (int32_t k = 1; 50 * k < lunghezza_; ++k) {
      const uint8_t v = uscita.segmenti[static_cast<size_t>(k)].velocita;
      if (v == uscita.segmenti[static_cast<size_t>(k - 1)].velocita) continue;
      // A written indicator stands in place of the board; where the line speed changes, its
      // left board tells the new line speed first, as the board would.
      if (const auto scritto = indicatori_posti_.find(k); scritto != indicatori_posti_.end()) {
        const auto [prima, riga_scritta] = scritto->second;
        if (prima != 0 && prima != 5 * v)
          guasto_riga(riga_scritta, "indicatore di velocità a sinistra con " + std::to_string(prima) +
                                        " km/h dove la velocità di linea diventa " + std::to_string(5 * v) + " km/h");
        continue;
      }
      int riga = 0;
      for (const auto& r : righe_velocita_)
        if (r.da <= 50 * k && 50 * k < r.a) riga = r.riga;
      aggiungi(k, crea_oggetto(6, 100 * v), riga);
    }
  }
  const auto& prog = sc_.progressive;
  auto km_m = [&](int32_t metro) {
    const int32_t p = std::max(0, progressiva_di(prog, metro));
    return std::pair<int, int>(p / 1000, p % 1000);
  };
  for (auto c : caratteristiche_) {
    if (c.progressiva) {
      const auto [km, m] = km_m(50 * c.sezione);
      c.campi.progressiva_km = km;
      c.campi.progressiva_m = m;
      c.campi.prefisso_km = 1;
    }
    std::array<int16_t, 4> w{};
    if (!codifica_caratteristiche(c.campi, w))
      guasto_riga(c.riga, "le caratteristiche del segnale non entrano nelle quattro parole dell'oggetto "
                          "(la progressiva supera 999 km)");
    aggiungi(c.sezione, crea_oggetto(c.lato == 0 ? 101 : 102, w[0], w[1], w[2], w[3]), c.riga);
  }
  for (const auto& t : tabelle_pl_) {
    const auto [km, m] = km_m(t.metro);
    aggiungi(t.sezione, crea_oggetto(59, km, m), t.riga);
  }
  for (const auto& p : partenze_) {
    const auto [km, m] = km_m(50 * p.first);
    aggiungi(p.first, crea_oggetto(110, 0, 0, km, m), p.second);
  }
  // Boards on the poles: a section shows two board objects at most, and none beside an art.
  // 53bis board; anything more would be left out of the view.
  {
    std::map<int32_t, std::vector<int>> tavole, tavole_53bis;  // section → lines
    for (const auto& o : oggetti_) {
      if (o.oggetto.codice == 100) tavole[o.sezione].push_back(o.riga);
      if (o.oggetto.codice == 99) tavole_53bis[o.sezione].push_back(o.riga);
    }
    for (const auto& [sezione, righe] : tavole) {
      if (righe.size() > 2)
        guasto_riga(righe[2], "più di due oggetti di tavole sui pali nella sezione del metro " + std::to_string(50 * sezione) +
                                  ": la terza non sarebbe disegnata");
      if (tavole_53bis.count(sezione))
        guasto_riga(righe[0], "tavole sui pali nella sezione del metro " + std::to_string(50 * sezione) +
                                  ", dove la tavola art. 53bis prende il loro posto");
    }
  }
  // Into the sections, in the order written; a section holds 15 objects at most.
  std::vector<int> occupati(uscita.segmenti.size(), 0);
  std::vector<std::vector<int>> righe(uscita.segmenti.size());
  for (const auto& o : oggetti_) {
    if (o.sezione < 0) guasto_riga(o.riga, "l'oggetto cadrebbe prima dell'inizio della linea");
    if (50LL * o.sezione > lunghezza_)
      guasto_riga(o.riga, "oggetto oltre la fine della linea: sezione del metro " + std::to_string(50LL * o.sezione) +
                              ", lunghezza " + std::to_string(lunghezza_) + " m");
    int& n = occupati[static_cast<size_t>(o.sezione)];
    auto& gia = righe[static_cast<size_t>(o.sezione)];
    if (n >= numero_oggetti_tratto) {
      std::string elenco;
      for (int r : gia) elenco += (elenco.empty() ? "" : ", ") + (r > 0 ? std::to_string(r) : std::string("automatico"));
      guasto_riga(o.riga, "più di 15 oggetti nella sezione dei metri " + std::to_string(50 * o.sezione) + "-" +
                              std::to_string(50 * o.sezione + 50) + " (oggetti delle righe " + elenco + ")");
    }
    uscita.segmenti[static_cast<size_t>(o.sezione)].oggetti[static_cast<size_t>(n)] = o.oggetto;
    ++n;
    gia.push_back(o.riga);
  }
}

void costruttore::costruisci_scenario(linea_compilata& uscita) {
  tipo_scenario& sc = uscita.scenario;
  sc = sc_;
  sc.lunghezza = lunghezza_;
  sc.ore = ora_inizio_ / 3600;
  sc.minuti = ora_inizio_ / 60 % 60;
  sc.secondi = ora_inizio_ % 60;
  for (size_t i = 0; i < stazioni_.size(); ++i) sc.stazioni[i + 1] = stazioni_[i].record;
  for (size_t i = 0; i < scritte_.size(); ++i) sc.scritte[i] = scritte_[i];
  for (size_t i = 0; i < tratte_rs_.size(); ++i) sc.tratte_rs[i] = tratte_rs_[i];
  for (size_t i = 0; i < sfondi_.size(); ++i) sc.sfondi[i] = sfondi_[i];
  if (orientamenti_dati_) {
    std::string orientamenti;
    for (int i = 0; i < numero_sfondi; ++i) {
      char b[16];
      std::snprintf(b, sizeof b, "%03d", (i < static_cast<int>(orientamenti_.size()) ? orientamenti_[static_cast<size_t>(i)] : 0) + 400);
      orientamenti += b;
    }
    sc.testi_vari[0] = orientamenti;
  }
  if (!stato_rs_dato_) {
    const auto& z = sc.tratte_rs[0];
    sc.condizioni_iniziali.stato_rs = (z.inizio <= 49 && z.fine >= 101 && z.codice != 0) ? 1 : 0;
  }
  // The consist from the catalogue. A multiple unit is composed from a line of its own list:
  // the program refuses its bare code (fatal 703 for the TAF, 704 for the ALe 642), so the
  // builder does too, and every car of the line is 26 m long.
  uscita.lunghezza_treno = 0;
  const configurazione_mezzo pagina = pagina_del_mezzo(codice_mezzo_);
  const bool multiplo = pagina != configurazione_mezzo::materiale_ordinario;
  const char* errore_lista = pagina == configurazione_mezzo::taf ? "703" : "704";
  if (multiplo && composizione_.empty())
    guasto_riga(riga_mezzo_, "il mezzo '" + utf8_da_cp1252(codice_mezzo_) + "' vuole la sua composizione, una riga della sua lista del catalogo (senza: errore " + errore_lista + ")");
  if (!multiplo && !composizione_.empty())
    guasto_riga(riga_mezzo_, "il mezzo '" + utf8_da_cp1252(codice_mezzo_) + "' non si compone da una lista: la composizione va con 'rotabile'");
  if (multiplo) uscita.lunghezza_treno = 26.0 * vetture_della_composizione(composizione_);
  if (catalogo_) {
    const tipo_voce_catalogo* mezzo = nullptr;
    for (const auto& v : catalogo_->mezzi_trazione)
      if (v.tipo == codice_mezzo_) mezzo = &v;
    if (!mezzo) guasto_riga(riga_mezzo_, "il mezzo '" + utf8_da_cp1252(codice_mezzo_) + "' non è nel catalogo");
    if (multiplo) {
      const auto& lista = pagina == configurazione_mezzo::taf ? catalogo_->composizioni_taf : catalogo_->composizioni_642;
      if (std::find(lista.begin(), lista.end(), composizione_) == lista.end())
        guasto_riga(riga_mezzo_, "la composizione '" + utf8_da_cp1252(composizione_) + "' non è nella lista del mezzo nel catalogo (errore " + errore_lista + ")");
    } else {
      uscita.lunghezza_treno = Val(mezzo->l);
    }
  }
  for (size_t i = 0; i < rotabili_.size(); ++i) {
    const auto& r = rotabili_[i];
    tipo_rotabile& t = sc.rotabili[i];
    t.tipo = r.tipo;
    t.numero = std::to_string(r.numero);
    t.freno_escluso = std::to_string(r.freno_escluso);
    if (!catalogo_) continue;
    const tipo_voce_catalogo* voce = nullptr;
    for (const auto& v : catalogo_->rotabili)
      if (v.tipo == r.tipo) voce = &v;
    if (!voce) guasto_riga(r.riga, "il rotabile '" + utf8_da_cp1252(r.tipo) + "' non è nel catalogo");
    t.l = voce->l;
    t.m = voce->m;
    t.mf = voce->mf;
    t.r = voce->r;
    t.vmax = voce->vmax;
    t.f = voce->f;
    t.ft = voce->ft;
    t.viaggiatori = voce->viaggiatori;
    uscita.lunghezza_treno += r.numero * Val(voce->l);
  }
}

// Speed in force for the head of the train at a metre, m/s: the line speed and the slow-downs
// (which last until the tail has left them).
double costruttore::limite_velocita(const linea_compilata& uscita, int32_t metro) const {
  const size_t k = static_cast<size_t>(std::clamp<int32_t>(metro / 50, 0, static_cast<int32_t>(uscita.segmenti.size()) - 1));
  double v = uscita.segmenti[k].velocita * 5.0;
  for (const auto& r : rallentamenti_) {
    const double fine = r.fine + 2 + uscita.lunghezza_treno;
    if (metro >= r.inizio && metro <= fine) v = std::min(v, static_cast<double>(r.velocita));
  }
  return v / 3.6;
}

// The timetable must leave time for normal driving: a run that accelerates and brakes gently
// and keeps a little below the speed in force.
void costruttore::verifica_orario(linea_compilata& uscita) {
  constexpr double accelerazione = 0.30;  // m/s², on the level
  constexpr double frenatura = 0.40;      // m/s²
  constexpr double quota_velocita = 0.97;
  const double lt = uscita.lunghezza_treno;
  uscita.fermate.clear();
  int32_t precedente = 0;
  size_t ultima_fermata = 0;  // index of the last station the train stopped at
  for (size_t i = 0; i < stazioni_.size(); ++i) {
    const auto& d = stazioni_[i];
    const auto& s = d.record;
    fermata_linea f;
    f.nome = utf8_da_cp1252(s.nome);
    f.arrivo = d.arrivo;
    f.partenza = d.partenza;
    f.transito = d.transito;
    if (d.transito >= 0) {
      // Run through: checked with the run to the next stop, at the station's centre.
      f.punto_fermata = s.centro;
      uscita.fermate.push_back(f);
      continue;
    }
    int32_t punto;
    if (i == 0) {
      punto = (s.tipo == 7 || s.tipo == 8) ? CLng(lt + 20) : std::max(s.fine - 116, CLng(lt + 20));
    } else {
      const int32_t dalla_fine = s.opzione_1 != 0 ? 125 : (s.caratteristica_3 == 1 ? 71 : 64);
      punto = std::min(s.fine - dalla_fine, CLng(s.centro + lt / 2));
      const int n = [&] {
        int totale = 0;
        for (const auto& r : rotabili_) totale += r.numero;
        return totale;
      }();
      if (s.opzione_2 == 1 && (s.binario_laterale != 0 || s.codice_scambi == 3 || s.codice_scambi == 4))
        punto = s.centro + (n <= 9 ? 120 : n <= 12 ? 157 : n <= 15 ? 195 : 232);
      if (s.caratteristica_2 == 1) punto = s.fine - 170;
      if (s.distanza_fermata > 0) punto = s.fine - s.distanza_fermata;
    }
    if (punto - lt < s.inizio)
      guasto_riga(d.riga, "il treno (" + std::to_string(CLng(lt)) + " m) non sta nella stazione '" + f.nome + "'");
    f.punto_fermata = punto;
    if (i > 0) {
      // One-metre steps: accelerate where the speed allows, then brake back from the stop;
      // the stations run through on the way are passed at speed.
      const int32_t n = punto - precedente;
      std::vector<double> v(static_cast<size_t>(n) + 1, 0.0);
      for (int32_t j = 0; j < n; ++j) {
        const int32_t metro = precedente + j;
        const double g = 9.81 * (uscita.segmenti[static_cast<size_t>(metro / 50)].pendenza - 100) / 1000.0;
        const double a = std::max(0.05, accelerazione - g);
        v[static_cast<size_t>(j + 1)] =
            std::min(quota_velocita * limite_velocita(uscita, metro + 1), std::sqrt(v[static_cast<size_t>(j)] * v[static_cast<size_t>(j)] + 2 * a));
      }
      v[static_cast<size_t>(n)] = 0;
      for (int32_t j = n - 1; j >= 0; --j)
        v[static_cast<size_t>(j)] = std::min(v[static_cast<size_t>(j)], std::sqrt(v[static_cast<size_t>(j + 1)] * v[static_cast<size_t>(j + 1)] + 2 * frenatura));
      std::vector<double> tempo(static_cast<size_t>(n) + 1, 0.0);  // s from the departure, by metre
      for (int32_t j = 0; j < n; ++j)
        tempo[static_cast<size_t>(j + 1)] =
            tempo[static_cast<size_t>(j)] + 2.0 / std::max(1e-6, v[static_cast<size_t>(j)] + v[static_cast<size_t>(j + 1)]);
      const int32_t partito = stazioni_[ultima_fermata].partenza;
      const std::string da = uscita.fermate[ultima_fermata].nome;
      auto troppo_stretto = [&](int riga, const std::string& a, double servono, double previsti) {
        guasto_riga(riga, "orario troppo stretto: da '" + da + "' a '" + a + "' servono almeno " +
                              std::to_string(CLng(std::ceil(servono))) + " s con una condotta normale, l'orario ne dà " +
                              std::to_string(CLng(previsti)));
      };
      for (size_t k = ultima_fermata + 1; k < i; ++k) {
        fermata_linea& t = uscita.fermate[k];
        t.percorrenza_stimata = tempo[static_cast<size_t>(std::clamp(t.punto_fermata - precedente, 0, n))];
        t.percorrenza_prevista = t.transito - partito;
        if (t.percorrenza_prevista < t.percorrenza_stimata)
          troppo_stretto(stazioni_[k].riga, t.nome, t.percorrenza_stimata, t.percorrenza_prevista);
        // From the passing on, the rest of the run must still fit before the arrival.
        const double resto = tempo[static_cast<size_t>(n)] - t.percorrenza_stimata;
        if (d.arrivo - t.transito < resto) {
          guasto_riga(d.riga, "orario troppo stretto: dal transito da '" + t.nome + "' a '" + f.nome + "' servono almeno " +
                                  std::to_string(CLng(std::ceil(resto))) + " s con una condotta normale, l'orario ne dà " +
                                  std::to_string(d.arrivo - t.transito));
        }
      }
      f.percorrenza_stimata = tempo[static_cast<size_t>(n)];
      f.percorrenza_prevista = d.arrivo - partito;
      if (f.percorrenza_prevista < f.percorrenza_stimata) troppo_stretto(d.riga, f.nome, f.percorrenza_stimata, f.percorrenza_prevista);
    }
    precedente = punto;
    ultima_fermata = i;
    uscita.fermate.push_back(f);
  }
}

// A scenario picture within 80 m of either end of a station is not drawn while the train is in
// that station.
void costruttore::verifica_immagini() const {
  for (const auto& [metro, riga] : immagini_)
    for (const auto& st : stazioni_)
      if (st.record.inizio < metro && metro < st.record.fine &&
          (metro < st.record.inizio + 80 || metro > st.record.fine - 80))
        guasto_riga(riga, "immagine a meno di 80 m da un capo della stazione \"" + st.record.nome +
                              "\": il programma non la disegna");
}

void costruttore::completa(linea_compilata& uscita) {
  if (sc_.titolo_linea.empty()) guasto_riga(0, "manca il nome della linea ('linea')");
  if (sc_.titolo_treno.empty()) guasto_riga(0, "manca il nome del treno ('treno')");
  if (lunghezza_ <= 0) guasto_riga(0, "manca la lunghezza della linea ('lunghezza')");
  if (riga_ora_inizio_ == 0) guasto_riga(0, "manca l'ora di inizio ('ora_inizio')");
  for (size_t i = 0; i < progressive_.size(); ++i) sc_.progressive[i] = progressive_[i].voce;
  costruisci_geometria(uscita);
  costruisci_sezioni(uscita);
  verifica_gallerie(uscita);
  costruisci_stazioni();
  verifica_immagini();
  costruisci_oggetti(uscita);
  costruisci_scenario(uscita);
  verifica_orario(uscita);
}

}  // namespace

namespace {

// The statements that shape the route itself: the route file is shared by every train of a line,
// so with several trains they stand before the first 'treno'.
bool istruzione_del_tracciato(const std::string& parola) {
  return parola == "linea" || parola == "lunghezza" || parola == "origine" || parola == "rettilineo" ||
         parola == "curva";
}

// The statements each train is built from: the line's (those before the first 'treno') followed
// by its own block, from its 'treno' to the next one. Without any 'treno' the whole description
// is one train (and the builder asks for its name).
std::vector<std::vector<istruzione>> dividi_treni(const std::vector<istruzione>& istruzioni) {
  std::vector<istruzione> comuni;
  std::vector<std::vector<istruzione>> blocchi;
  for (const auto& is : istruzioni) {
    if (is.parola == "treno") blocchi.emplace_back();
    (blocchi.empty() ? comuni : blocchi.back()).push_back(is);
  }
  if (blocchi.empty()) return {comuni};
  if (blocchi.size() > 1) {
    std::map<std::string, int> nomi;  // train name as written → line of its 'treno'
    for (const auto& blocco : blocchi) {
      const istruzione& t = blocco.front();
      if (!t.argomenti.empty()) {
        const auto [gia, nuovo] = nomi.emplace(t.argomenti[0], t.riga);
        if (!nuovo)
          guasto_riga(t.riga, "treno '" + t.argomenti[0] + "' ripetuto (riga " + std::to_string(gia->second) + ")");
      }
      for (const auto& is : blocco)
        if (istruzione_del_tracciato(is.parola))
          guasto_riga(is.riga, "con più treni '" + is.parola +
                                   "' va prima del primo 'treno': il tracciato è lo stesso per tutti i treni della linea");
    }
  }
  std::vector<std::vector<istruzione>> treni;
  for (const auto& blocco : blocchi) {
    treni.push_back(comuni);
    treni.back().insert(treni.back().end(), blocco.begin(), blocco.end());
  }
  return treni;
}

void riporta(const guasto& g, const std::string& treno, errore_linea& errore) {
  errore.riga = g.riga;
  errore.messaggio = (g.riga > 0 ? "riga " + std::to_string(g.riga) + ": " : std::string()) +
                     (treno.empty() ? std::string() : "treno " + treno + ": ") + g.messaggio;
}

}  // namespace

bool compila_treni(const std::string& testo, const tipo_catalogo* catalogo, std::vector<linea_compilata>& treni,
                   errore_linea& errore) {
  std::vector<std::vector<istruzione>> descrizioni;
  try {
    descrizioni = dividi_treni(leggi_istruzioni(testo));
  } catch (const guasto& g) {
    riporta(g, "", errore);
    return false;
  }
  std::vector<linea_compilata> fatti;
  for (auto& istruzioni : descrizioni) {
    // With several trains a fault in a train's block, or of the train as a whole, names it.
    std::string nome;
    int inizio_blocco = 0;
    if (descrizioni.size() > 1)
      for (const auto& is : istruzioni)
        if (is.parola == "treno") {
          nome = is.argomenti.empty() ? std::string() : is.argomenti[0];
          inizio_blocco = is.riga;
        }
    try {
      costruttore c(catalogo);
      for (auto& is : istruzioni) c.esegui(is);
      fatti.emplace_back();
      c.completa(fatti.back());
      fatti.back().scenario.codice_gara = codice_gara_di(fatti.back().scenario, fatti.back().segmenti);
    } catch (const guasto& g) {
      riporta(g, g.riga == 0 || g.riga >= inizio_blocco ? nome : std::string(), errore);
      return false;
    }
  }
  treni = std::move(fatti);
  return true;
}

bool compila_linea(const std::string& testo, const tipo_catalogo* catalogo, linea_compilata& linea, errore_linea& errore) {
  std::vector<linea_compilata> treni;
  if (!compila_treni(testo, catalogo, treni, errore)) return false;
  if (treni.size() != 1) {
    errore.riga = 0;
    errore.messaggio = "la descrizione ha " + std::to_string(treni.size()) + " treni, non uno";
    return false;
  }
  linea = std::move(treni.front());
  return true;
}

bool leggi_catalogo_sorgente(const std::string& percorso, tipo_catalogo& catalogo, std::string& errore) {
  const auto righe_utf8 = leggi_righe(percorso);
  if (!righe_utf8) {
    errore = "non leggo il catalogo " + percorso;
    return false;
  }
  std::vector<std::string> righe;
  for (const auto& r : *righe_utf8)
    if (r.empty() || r[0] != '#') righe.push_back(cp1252_da_utf8(r));
  std::string dettaglio;
  if (analizza_catalogo(componi_catalogo(righe), catalogo, &dettaglio) != esito_catalogo::valido) {
    errore = "catalogo non valido: " + dettaglio;
    return false;
  }
  return true;
}

std::string nome_file_scenario(const std::string& linea, const std::string& treno) { return linea + "_" + treno + ".si3"; }
std::string nome_file_punti(const std::string& linea) { return linea + "_linea.da3"; }
std::string nome_file_segmenti(const std::string& linea, const std::string& treno) { return linea + "_" + treno + ".da3"; }

bool scrivi_treni(const std::vector<linea_compilata>& treni, const std::string& cartella_scenari, bool iniziale,
                  std::string& errore) {
  namespace fs = std::filesystem;
  if (treni.empty()) {
    errore = "nessun treno da scrivere";
    return false;
  }
  std::error_code ec;
  fs::create_directories(fs::path(cartella_scenari), ec);
  auto percorso = [&](const std::string& nome) { return (fs::path(cartella_scenari) / nome).string(); };
  const linea_compilata& primo = treni.front();
  const std::string r = utf8_da_cp1252(primo.scenario.titolo_linea);
  for (const auto& treno : treni) {
    const std::string t = utf8_da_cp1252(treno.scenario.titolo_treno);
    if (!scrivi_file_scenario(percorso(nome_file_scenario(r, t)), treno.scenario)) {
      errore = "non scrivo " + percorso(nome_file_scenario(r, t));
      return false;
    }
    // The route is the same for every train of the line: written once, after the first train.
    if (&treno == &primo && !scrivi_file_punti(percorso(nome_file_punti(r)), primo.punti)) {
      errore = "non scrivo " + percorso(nome_file_punti(r));
      return false;
    }
    if (!scrivi_file_segmenti(percorso(nome_file_segmenti(r, t)), treno.segmenti)) {
      errore = "non scrivo " + percorso(nome_file_segmenti(r, t));
      return false;
    }
  }
  if (iniziale) {
    const std::string riga = "\"" + primo.scenario.titolo_linea + "\",\"" + primo.scenario.titolo_treno + "\"\r\n";
    if (!scrivi_file_intero(percorso("percorso_iniziale.inf"), riga)) {
      errore = "non scrivo " + percorso("percorso_iniziale.inf");
      return false;
    }
  }
  return true;
}

bool scrivi_linea(const linea_compilata& linea, const std::string& cartella_scenari, bool iniziale, std::string& errore) {
  return scrivi_treni({linea}, cartella_scenari, iniziale, errore);
}

std::vector<std::string> riepilogo_linea(const linea_compilata& linea) {
  std::vector<std::string> r;
  const auto& sc = linea.scenario;
  char b[256];
  std::snprintf(b, sizeof b, "%s, treno %s: %d m, inizio %s, treno lungo %.1f m", utf8_da_cp1252(sc.titolo_linea).c_str(),
                utf8_da_cp1252(sc.titolo_treno).c_str(), sc.lunghezza, testo_ora(sc.ore * 3600 + sc.minuti * 60 + sc.secondi).c_str(),
                linea.lunghezza_treno);
  r.push_back(b);
  for (size_t i = 0; i < linea.fermate.size(); ++i) {
    const auto& f = linea.fermate[i];
    const auto& s = sc.stazioni[i + 1];
    if (f.transito >= 0)
      std::snprintf(b, sizeof b, "%2zu %-22s tipo %3d  %6d-%6d m  transito al metro %6d  ore %s", i + 1, f.nome.c_str(), s.tipo,
                    s.inizio, s.fine, f.punto_fermata, testo_ora(f.transito).c_str());
    else
      std::snprintf(b, sizeof b, "%2zu %-22s tipo %3d  %6d-%6d m  fermata %6d m  arrivo %s  partenza %s", i + 1, f.nome.c_str(), s.tipo,
                    s.inizio, s.fine, f.punto_fermata, f.arrivo >= 0 ? testo_ora(f.arrivo).c_str() : "--:--:--",
                    f.partenza >= 0 ? testo_ora(f.partenza).c_str() : "--:--:--");
    r.push_back(b);
    if (i > 0) {
      std::snprintf(b, sizeof b, "     percorrenza prevista %4.0f s, stimata %4.0f s (margine %.0f%%)", f.percorrenza_prevista,
                    f.percorrenza_stimata, 100.0 * (f.percorrenza_prevista / f.percorrenza_stimata - 1));
      r.push_back(b);
    }
  }
  return r;
}

}  // namespace vardomix
