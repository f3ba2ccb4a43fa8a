// The papers of every train of a line, made from the line's description through the route
// builder, so that every station, chainage, time, gradient, limit and slow-down in them is the
// one the scenario runs on, and every mass and length is the catalogue's:
//   <Linea>_<Treno>_scheda_treno.txt            train sheet (filled in): service, consist, masses
//   <Linea>_<Treno>_orario.txt                  timetable of the train's stations
//   <Linea>_<Treno>_rallentamenti.txt           slow-down notice of the slow-downs the train meets
//   <Linea>_<Treno>_note.rtf                    route notes
//   <Linea>_<Treno>_dmdt<mezzo> dati principali.bmp  the traction unit's main data
//   <Linea>_linea Profilo della linea.jpg       line diagram: stations, chainage, gradients
// Texts are written in code page 1252 with CR LF line ends. The words the description does not
// carry (the depot, the line's character, each train's service and warnings) come from the
// notes file; a train it does not name gets the general texts of its service.
//
//   strumento_documenti <descrizione.txt> <treno.txt> <note_treni.txt> <cartella scenari> [<segno>]
// writes the papers of every train of the description; <segno>, when given, is a file written
// last, for the build to know the papers are made.
#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "data/tools/comune/scrittura.h"
#include "data/tools/linea/compilatore_linea.h"
#include "platform/file_vb.h"
#include "platform/testo.h"
#include "scenario/progressiva.h"
#include "supervision/codici_oggetti.h"

namespace vardomix {
namespace {

// --- what the description keeps only as text -------------------------------------------------

struct galleria_linea {
  // Both ends are line metres, so the length is a - da; a tunnel entered as 4000 4650 is printed
  // as 650 m.
  int32_t da = 0, a = 0;
  std::string nome;
};
// A neutral section of the description, and whether it cuts the train's own wire (the units
// digit of its tracks): one on the other track only is no concern of the train's papers.
struct tratto_neutro_linea {
  // Unlike a tunnel, the second number is a length and not an end position: the section stops at
  // da + lunghezza.
  int32_t da = 0, lunghezza = 0;
  bool binario_del_treno = true;
};
// Read once from the same text the route builder compiles and shared by every train's papers.
// Nothing is filtered here: documenti::gallerie and documenti::tratti_neutri pick what lies on one
// train's run, while the line profile draws the lists whole.
struct dati_extra {
  std::vector<galleria_linea> gallerie;
  std::vector<tratto_neutro_linea> tratti_neutri;
};

// Splits a line into words at spaces and tabs, one character at a time. Quotation marks are
// dropped but keep the blanks between them, so nome="Monte Alto" comes out as the single word
// nome=Monte Alto. The notes file's headings are split by the same rules.
std::vector<std::string> parole(const std::string& riga) {
  std::vector<std::string> v;
  std::string corrente;
  bool virgolette = false;
  for (char c : riga) {
    // The mark switches the state wherever it stands, even inside a word, which is what lets an
    // option's value be quoted after its equals sign. A quotation left open runs to the end of the
    // line.
    if (c == '"') {
      virgolette = !virgolette;
      continue;
    }
    // Leaves the loop without returning, so a word that touches the comment sign is still stored
    // after the loop: "100#nota" gives "100". Within quotes the sign is ordinary text.
    if (c == '#' && !virgolette) break;
    if ((c == ' ' || c == '\t') && !virgolette) {
      // The test for an empty word makes a run of several blanks count as one separator.
      if (!corrente.empty()) v.push_back(corrente);
      corrente.clear();
    } else {
      corrente += c;
    }
  }
  if (!corrente.empty()) v.push_back(corrente);
  return v;
}

// Value of the first word that begins with "nome=". The equals sign belongs to the prefix, so an
// option whose name merely starts the same way does not match. An absent option and one with no
// value both give "", and callers cannot tell them apart.
std::string opzione(const std::vector<std::string>& p, const std::string& nome) {
  for (const auto& s : p)
    if (s.rfind(nome + "=", 0) == 0) return s.substr(nome.size() + 1);
  return "";
}

// Tunnels and neutral sections of the line.
dati_extra leggi_extra(const std::string& testo) {
  // Picks two keywords out of the description and passes over every other line. The main program
  // calls it after compila_treni has accepted the same text, so the lines have already been read
  // once by the builder.
  dati_extra d;
  std::istringstream in(testo);
  std::string riga;
  while (std::getline(in, riga)) {
    // getline leaves the CR of a CR LF line in place, and parole does not treat it as a blank.
    // Left there, it would stick to the last word: in "binari=1" followed by CR the last character
    // would no longer be '1', and the section would be put on the other track.
    if (!riga.empty() && riga.back() == '\r') riga.pop_back();
    const auto p = parole(riga);
    if (p.empty()) continue;
    if (p[0] == "galleria" && p.size() >= 3) {
      d.gallerie.push_back({std::stoi(p[1]), std::stoi(p[2]), opzione(p, "nome")});
    } else if (p[0] == "tratto_neutro" && p.size() >= 3) {
      const std::string binari = opzione(p, "binari");
      // The last digit decides: "21" and "1" cut the train's own wire, "2" does not. Without the
      // option the section is taken to concern the train.
      d.tratti_neutri.push_back({std::stoi(p[1]), std::stoi(p[2]), binari.empty() || binari.back() == '1'});
    }
  }
  return d;
}

// --- the notes file -------------------------------------------------------------------------

using voci_note = std::map<std::string, std::vector<std::string>>;
// Each section maps an entry's name to all its texts in file order, since a name may be repeated.
// The train key is the line's name, one space and the train's name; the main program builds the
// same string to look it up, so the two must change together.
struct note_treni {
  std::map<std::string, voci_note> linee;  // by line
  std::map<std::string, voci_note> treni;  // by "line train"
};

// The CR is in the set stripped at the end, so lines of a CR LF file come out without it. A string
// of nothing but spaces and tabs gives "".
std::string senza_spazi_ai_lati(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return "";
  const size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// Reads "name = text" entries, each filed under the last [linea X] or [treno X N] heading above
// it. The first line that fits neither form ends the reading with false and a message holding the
// file and line number; sections read up to then stay in note.
bool leggi_note(const std::string& percorso, note_treni& note, std::string& errore) {
  const auto testo = leggi_file_intero(percorso, size_t(4) << 20);
  if (!testo) {
    errore = "non leggo " + percorso;
    return false;
  }
  std::istringstream in(std::string(testo->begin(), testo->end()));
  std::string riga;
  // Points at the section being filled, inside one of the two maps. It stays valid while later
  // headings add sections, because inserting into a std::map does not move its existing elements.
  voci_note* corrente = nullptr;
  int n = 0;
  while (std::getline(in, riga)) {
    // Counted before blank and comment lines are skipped, so the number in an error message is the
    // one a text editor shows.
    ++n;
    riga = senza_spazi_ai_lati(riga);
    // A comment sign counts here just at the start of the line. Entry texts do not go through
    // parole, so a # further on is kept as part of the text.
    if (riga.empty() || riga[0] == '#') continue;
    if (riga.front() == '[' && riga.back() == ']') {
      // Splitting the heading with parole lets a line name that contains blanks be written in
      // quotes and still count as one word.
      const auto p = parole(riga.substr(1, riga.size() - 2));
      if (p.size() == 2 && p[0] == "linea") {
        // Creates the section at its first heading. A heading that comes back later in the file
        // finds the same section and goes on adding to it.
        corrente = &note.linee[p[1]];
      } else if (p.size() == 3 && p[0] == "treno") {
        corrente = &note.treni[p[1] + " " + p[2]];
      } else {
        errore = percorso + ":" + std::to_string(n) + ": intestazione sconosciuta";
        return false;
      }
      continue;
    }
    // The first equals sign divides name from text, so the text itself may hold more of them. An
    // entry that comes before the first heading is an error too, as there is no section to put it
    // in.
    const size_t uguale = riga.find('=');
    if (corrente == nullptr || uguale == std::string::npos) {
      errore = percorso + ":" + std::to_string(n) + ": attesa una voce «nome = testo» sotto un'intestazione";
      return false;
    }
    (*corrente)[senza_spazi_ai_lati(riga.substr(0, uguale))].push_back(senza_spazi_ai_lati(riga.substr(uguale + 1)));
  }
  return true;
}

// --- the train as its papers describe it -------------------------------------------------------

enum class tipo_servizio { viaggiatori, merci, isolata };

// One slow-down as the train meets it, read from the object table the scenario runs on.
struct rallentamento_treno {
  // da and a are line metres and velocita is in km/h. avviso is a distance, counted back from da
  // to the warning board, and stays 0 when no board was found.
  int32_t da = 0, a = 0, velocita = 0, avviso = 0;
};

// A vehicle of a multiple unit: its designation, its part, and the values the program gives it.
// The ALe 642's braked-mass percentage is reckoned from nominal masses, not from the masses it
// is driven with (nominali, 0 for the TAF, whose percentage is that of its driven masses).
struct unita_elettrotreno {
  std::string sigla;  // "ALe 642"
  std::string ruolo;  // "motrice"
  // The default length matters: the TAF branch of unita fills in the masses and leaves this value
  // as it stands.
  double massa = 0, frenata = 0, lunghezza = 26;
  double massa_nominale = 0, frenata_nominale = 0;
};

// A row of the consist: count and catalogue values of one vehicle.
struct riga_composizione {
  int numero = 0, freno_escluso = 0;
  std::string tipo, sigla, impiego, freno;
  // Values of one vehicle, not of the row: the sums multiply them by numero.
  double massa = 0, frenata = 0, lunghezza = 0;
  // 0 stands for a vehicle without a speed of its own, and velocita_treno leaves it out of the
  // minimum.
  int vmax = 0;
};

// Goes through QString because upper-casing byte by byte would not change accented letters, which
// take two bytes in UTF-8.
std::string maiuscolo(const std::string& s) { return QString::fromUtf8(s).toUpper().toStdString(); }

// Fills up to n characters, counted on the decoded text. Counted in bytes, "Forlì" would be 6 long
// instead of 5 and its column would slip by one. A text longer than n is returned whole, not cut.
std::string pad(const std::string& s, size_t n) {
  const size_t l = size_t(QString::fromUtf8(s).size());
  return l >= n ? s : s + std::string(n - l, ' ');
}
std::string pad_sinistra(const std::string& s, size_t n) {
  const size_t l = size_t(QString::fromUtf8(s).size());
  return l >= n ? s : std::string(n - l, ' ') + s;
}
// "86,4": one decimal, Italian comma; whole numbers without decimals.
std::string numero_it(double v, int decimali = 1) {
  char b[32];
  // The tolerance takes up the rounding left by sums of decimals: 63.5 + 41 + 44.5 prints as "149"
  // and 86.4 as "86,4".
  if (std::fabs(v - std::round(v)) < 1e-9) decimali = 0;
  std::snprintf(b, sizeof b, "%.*f", decimali, v);
  std::string s = b;
  std::replace(s.begin(), s.end(), '.', ',');
  return s;
}
// Catalogue and scenario values are kept as text. stod reads the leading number and ignores what
// follows it; an empty or non-numeric text gives 0 instead of an exception, so callers meet a
// missing value as 0.
double reale(const std::string& s) {
  try {
    return s.empty() ? 0 : std::stod(s);
  } catch (...) {
    return 0;
  }
}

// Everything the papers say about one train, worked out anew at each call from the compiled
// scenario, the catalogue and the notes. It holds references, so what main passes in must outlive
// it. corsa must not be empty, as the station methods take its front and back; main skips trains
// with fewer than two stops. Members are filled in by position, so their order matters.
struct documenti {
  const linea_compilata& linea;
  const tipo_catalogo& catalogo;
  const dati_extra& extra;
  const voci_note& note_linea;
  const voci_note& note_treno;
  // The same for all trains: main takes them from the longest run in the description, so every
  // paper names the line by the same two stations.
  std::string capolinea_1, capolinea_2;  // the line's end stations (its first train's ends)
  // The train's stops from its departure to its arrival: the scenario's own, and those of the
  // scenario it runs on in when it continues there (corsa_del_treno).
  std::vector<fermata_linea> corsa;

  const tipo_scenario& sc() const { return linea.scenario; }
  // Scenario texts are in code page 1252. They are decoded here and the papers are put together in
  // UTF-8; scrivi_testo and rtf encode them back at the end.
  std::string nome_linea() const { return utf8_da_cp1252(sc().titolo_linea); }
  std::string nome_treno() const { return utf8_da_cp1252(sc().titolo_treno); }

  // Returns the first text entered under the name, or altrimenti when the section has no such
  // entry. An entry written with nothing after its equals sign counts as present and gives "",
  // which suppresses the fallback.
  std::string voce(const voci_note& v, const std::string& nome, const std::string& altrimenti = "") const {
    const auto i = v.find(nome);
    return i == v.end() || i->second.empty() ? altrimenti : i->second.front();
  }
  // All texts under the name in file order, for entries that may be repeated, such as a train's
  // warnings.
  std::vector<std::string> voci(const voci_note& v, const std::string& nome) const {
    const auto i = v.find(nome);
    return i == v.end() ? std::vector<std::string>{} : i->second;
  }

  // --- line geometry ---
  // Chainage in m at a line metre, by the rule the boards and the driver's display follow.
  double km(int32_t metro) const { return progressiva_di(sc().progressive, metro); }
  // Read from the first chainage entry and used for the whole line.
  bool progressiva_decrescente() const { return sc().progressive[0].decrescente != 0; }
  // "81+650"
  std::string km_testo(int32_t metro) const {
    // Rounds to the metre before splitting, so that the carry reaches the kilometres: 81999.6
    // becomes 82000 and prints "82+000". Splitting first could leave 1000 in the metres.
    const long m = std::lround(km(metro));
    char b[32];
    std::snprintf(b, sizeof b, "%ld+%03ld", m / 1000, m % 1000);
    return b;
  }
  // "81,6"
  std::string km_breve(int32_t metro) const {
    char b[32];
    std::snprintf(b, sizeof b, "%.1f", km(metro) / 1000.0);
    std::string s = b;
    std::replace(s.begin(), s.end(), '.', ',');
    return s;
  }
  const tipo_segmento& sezione(int32_t metro) const {
    // Sections are 50 m long, so metre 120 lies in section 2. Metres before the start or past the
    // end are held to the first or last section, which lets callers look a little beyond a
    // station. The table must have at least one section.
    return linea.segmenti[std::min(size_t(std::max(metro, 0) / 50), linea.segmenti.size() - 1)];
  }
  // Stored in steps of 5 km/h: 20 means 100 km/h.
  int velocita(int32_t metro) const { return sezione(metro).velocita * 5; }
  // Stored with 100 added so that falls fit in too: 112 is 12 per mille uphill, 95 is 5 per mille
  // downhill.
  int pendenza(int32_t metro) const { return int(sezione(metro).pendenza) - 100; }
  // An entry whose end is not past its beginning does not count. One real stretch is enough for
  // the papers to say that the line has signal repetition, wherever on the line it lies.
  bool ripetizione_segnali() const {
    for (const auto& t : sc().tratte_rs)
      if (t.fine > t.inizio) return true;
    return false;
  }
  std::string armamento() const { return voce(note_linea, "armamento", "linea elettrificata a 3 kV c.c."); }

  // --- stations ---
  const std::vector<fermata_linea>& fermate() const { return corsa; }
  std::string prima() const { return fermate().front().nome; }
  std::string ultima() const { return fermate().back().nome; }
  int32_t inizio_corsa() const { return fermate().front().punto_fermata; }
  int32_t fine_corsa() const { return fermate().back().punto_fermata; }
  // The stations a line metre lies between.
  std::string tra_stazioni(int32_t metro) const {
    // The run's end stations remain the answer for a metre outside every interval. Intervals
    // include their start and exclude their end: with stops at 1000, 5000 and 9000, metre 5000
    // lies between the second and the third station.
    std::string da = prima(), a = ultima();
    for (size_t i = 0; i + 1 < fermate().size(); ++i)
      if (fermate()[i].punto_fermata <= metro && metro < fermate()[i + 1].punto_fermata) {
        da = fermate()[i].nome;
        a = fermate()[i + 1].nome;
      }
    return da + " e " + a;
  }
  // The station whose platform holds a line metre, or "".
  std::string stazione_a(int32_t metro) const {
    for (const auto& s : sc().stazioni) {
      if (s.tipo == 0) continue;
      // Object positions come in whole sections of 50 m, so the platform is widened by one section
      // on each side. A platform from 1020 to 1270 also answers for an object at 1000.
      if (s.inizio - 50 <= metro && metro <= s.fine + 50) return utf8_da_cp1252(s.nome);
    }
    return "";
  }
  // Station stops of the timetable (not the passings).
  int fermate_con_sosta() const {
    int n = 0;
    for (const auto& f : fermate()) n += f.transito < 0 ? 1 : 0;
    return n;
  }

  // --- object table ---
  // The slow-downs of the object table that lie on the train's run (or anywhere on the line),
  // each with its warning board.
  std::vector<rallentamento_treno> rallentamenti(bool tutta_la_linea = false) const {
    // Puts each slow-down together from separate objects. For every start object it looks forward
    // for the end object and backward for the warning board carrying the same speed in
    // parametri[1], then keeps the result if it overlaps the run.
    std::vector<rallentamento_treno> v;
    const auto& seg = linea.segmenti;
    // Begins at 1 because a start object in section k stands for metre (k - 1) * 50: section 41
    // gives metre 2000.
    for (size_t k = 1; k < seg.size(); ++k)
      for (const auto& o : seg[k].oggetti) {
        if (o.codice != oggetto_inizio_rallentamento) continue;
        rallentamento_treno r;
        r.da = int32_t(k - 1) * 50;
        r.velocita = o.parametri[1];
        // An end equal to the start marks "not found yet" and is the condition of the next loop.
        // When no end object matches, the slow-down keeps a length of zero.
        r.a = r.da;
        // Starting from k + 1 makes a found end at least 50 m past da, so a match always changes
        // r.a and stops the search at the nearest matching section.
        for (size_t j = k + 1; j < seg.size() && r.a == r.da; ++j)
          for (const auto& f : seg[j].oggetti)
            if (f.codice == oggetto_fine_rallentamento && f.parametri[1] == r.velocita) r.a = int32_t(j - 1) * 50;
        // The index is lowered inside the test, so the body starts at k - 1, still visits section
        // 0, and ends without the unsigned value being used below zero. The warning's metre is j *
        // 50: with da at 2000 and a board in section 16, avviso is 2000 - 800 = 1200. The search
        // stops at the first distance other than 0.
        for (size_t j = k; j-- > 0 && r.avviso == 0;)
          for (const auto& a : seg[j].oggetti)
            if (a.codice == oggetto_avviso_rallentamento && a.parametri[1] == r.velocita) r.avviso = r.da - int32_t(j) * 50;
        // Partial overlap is enough: a slow-down that begins before the train's first stop and
        // ends after it is kept. The whole-line form serves the line profile.
        if (tutta_la_linea || (r.a > inizio_corsa() && r.da < fine_corsa())) v.push_back(r);
      }
    return v;
  }
  // Stations where the scenario asks for a brake test during the stop.
  std::vector<std::string> prove_freno() const {
    // Names come in line order and each station once, even with several such objects. An object
    // with no platform within reach is left out, as there is no name to print for it.
    std::vector<std::string> v;
    for (size_t k = 0; k < linea.segmenti.size(); ++k)
      for (const auto& o : linea.segmenti[k].oggetti)
        if (o.codice == oggetto_prova_freno) {
          const std::string s = stazione_a(int32_t(k) * 50);
          if (!s.empty() && std::find(v.begin(), v.end(), s) == v.end()) v.push_back(s);
        }
    return v;
  }
  // The neutral sections of the train's own wire on its run.
  std::vector<tratto_neutro_linea> tratti_neutri() const {
    // Here the beginning of the section decides, whereas tunnels and slow-downs are kept as soon
    // as any part of them overlaps the run.
    std::vector<tratto_neutro_linea> v;
    for (const auto& n : extra.tratti_neutri)
      if (n.binario_del_treno && n.da > inizio_corsa() && n.da < fine_corsa()) v.push_back(n);
    return v;
  }
  // "tra il km 70+590 e il km 70+565 (25 m)"
  std::string tratto_neutro_testo(const tratto_neutro_linea& n) const {
    // The far end is worked out in line metres and converted afterwards, so on a line with falling
    // chainage the second figure comes out smaller than the first.
    return "tra il km " + km_testo(n.da) + " e il km " + km_testo(n.da + n.lunghezza) + " (" + std::to_string(n.lunghezza) + " m)";
  }
  // The line metre of the standing vehicles' buffers when the run ends on a coupling, else -1.
  int32_t aggancio() const {
    // Returns the first coupling object of the whole line, to the nearest section of 50 m. Callers
    // test for a negative result.
    for (size_t k = 0; k < linea.segmenti.size(); ++k)
      for (const auto& o : linea.segmenti[k].oggetti)
        if (o.codice == oggetto_aggancio) return int32_t(k) * 50;
    return -1;
  }
  // "A Vernio aggancio alle tre vetture MDVE in sosta sul binario tronco", or "" without a
  // coupling; and where the standing vehicles' buffers are, "respingenti al km 63+050".
  std::string aggancio_testo() const {
    const int32_t a = aggancio();
    if (a < 0) return "";
    // When no platform holds the coupling point, the last stop of the run gives its name.
    const std::string dove = stazione_a(a).empty() ? ultima() : stazione_a(a);
    return "A " + dove + " aggancio " + voce(note_treno, "aggancio", "ai rotabili in sosta");
  }
  // Meaningful when there is a coupling, since it converts aggancio() without testing for -1. The
  // callers first check that aggancio_testo is not empty.
  std::string respingenti_testo() const { return "respingenti al km " + km_testo(aggancio()); }
  std::vector<galleria_linea> gallerie() const {
    // A tunnel that lies partly on the run is kept, with its own ends and not those of the part
    // travelled.
    std::vector<galleria_linea> v;
    for (const auto& g : extra.gallerie)
      if (g.a > inizio_corsa() && g.da < fine_corsa()) v.push_back(g);
    return v;
  }

  // --- the train ---
  std::string codice_mezzo() const {
    // The first word of the scenario's traction text: "642 (ALe 642 + R 562 + Sp 763)" gives
    // "642". This code finds the catalogue entry and chooses the data table and the drawing.
    const std::string m = utf8_da_cp1252(sc().mezzi);
    const size_t spazio = m.find(' ');
    return spazio == std::string::npos ? m : m.substr(0, spazio);
  }
  // The consist line of a multiple unit, "(ALe 642 + R 562 + Sp 763)", or "".
  std::string composizione_elettrotreno() const {
    // Whether this bracketed part is present is the test elettrotreno() relies on, so a
    // locomotive's text must not contain an opening bracket.
    const std::string m = utf8_da_cp1252(sc().mezzi);
    const size_t p = m.find('(');
    return p == std::string::npos ? "" : m.substr(p);
  }
  bool elettrotreno() const { return !composizione_elettrotreno().empty(); }
  // Looks through the traction units first, then the vehicles, and returns a pointer into the
  // catalogue, or null when the type is in neither. Callers must allow for null.
  const tipo_voce_catalogo* voce_catalogo(const std::string& tipo) const {
    for (const auto* elenco : {&catalogo.mezzi_trazione, &catalogo.rotabili})
      for (const auto& v : *elenco)
        if (v.tipo == tipo) return &v;
    return nullptr;
  }
  const tipo_voce_catalogo* mezzo() const { return voce_catalogo(codice_mezzo()); }
  // Falls back to the bare code when the catalogue has no entry, or an entry without a
  // designation, so titles are not left blank.
  std::string sigla_mezzo() const {
    const auto* m = mezzo();
    return m && !m->r.empty() ? utf8_da_cp1252(m->r) : codice_mezzo();
  }
  std::vector<riga_composizione> composizione() const {
    // Turns the scenario's text rows into numbers. Rows without a type, and rows whose count reads
    // as 0, are left out, so the other methods can add up what they get without further tests.
    std::vector<riga_composizione> v;
    for (const auto& r : sc().rotabili) {
      if (r.tipo.empty()) continue;
      riga_composizione c;
      c.numero = int(reale(r.numero));
      c.freno_escluso = int(reale(r.freno_escluso));
      c.tipo = utf8_da_cp1252(r.tipo);
      c.sigla = utf8_da_cp1252(r.r);
      c.impiego = utf8_da_cp1252(r.viaggiatori);
      // A lower-case 'd' anywhere in the field means disc brakes; anything else is written as
      // block brakes.
      c.freno = r.ft.find('d') != std::string::npos ? "dischi" : "ceppi";
      c.massa = reale(r.m);
      c.frenata = reale(r.mf);
      c.lunghezza = reale(r.l);
      c.vmax = int(reale(r.vmax));
      if (c.numero > 0) v.push_back(c);
    }
    return v;
  }
  // The order of the tests matters. A multiple unit is a passenger train whatever its vehicle rows
  // say; a locomotive without vehicles runs light; after that, a single row whose use does not
  // contain "vettur" makes the whole train a freight train.
  tipo_servizio servizio() const {
    if (elettrotreno()) return tipo_servizio::viaggiatori;
    const auto c = composizione();
    if (c.empty()) return tipo_servizio::isolata;
    for (const auto& r : c)
      if (r.impiego.find("vettur") == std::string::npos) return tipo_servizio::merci;
    return tipo_servizio::viaggiatori;
  }
  // The vehicles of a multiple unit, with the values the program drives it with.
  std::vector<unita_elettrotreno> unita() const {
    // Cuts the bracketed text into names. Each bracket or plus sign closes the name collected so
    // far, so "(ALe 642 + R 562 + Sp 763)" gives three vehicles in that order, leading cab first.
    std::vector<unita_elettrotreno> v;
    std::string c = composizione_elettrotreno();
    std::string nome;
    const auto chiudi = [&] {
      nome = senza_spazi_ai_lati(nome);
      // The opening bracket closes a name before any letter has come, and this drops that empty
      // one.
      if (nome.empty()) return;
      unita_elettrotreno u;
      u.sigla = nome;
      // Compared in capitals so that the prefix tests match "ALe" and "Sp" however they are
      // written.
      const std::string m = maiuscolo(nome);
      if (codice_mezzo() == "642") {
        // The values follow the order of the struct's fields: driven mass, braked mass, length,
        // nominal mass, nominal braked mass. The same driven and braked masses appear as text in
        // dati_tecnici and must be kept equal to these.
        if (m.rfind("ALE", 0) == 0) u = {nome, "elettromotrice", 63.5, 47, 26, 70, 51};
        else if (m.rfind("SP", 0) == 0) u = {nome, "semipilota", 44.5, 64, 26, 52, 70};
        else u = {nome, "rimorchiata", 41, 61, 26, 49, 70};
      } else {
        // The TAF's four vehicles share the unit's mass (the catalogue's, one unit of four).
        const double m4 = mezzo() ? reale(mezzo()->m) / 4 : 60, f4 = mezzo() ? reale(mezzo()->mf) / 4 : 72;
        // Length and nominal masses keep their defaults of 26 and 0. The role is more than a
        // label: disegna_fiancata looks for "motrice" in it to decide where pantographs go.
        u = {nome, m.rfind("ALE", 0) == 0 ? "motrice con cabina" : "rimorchiata", m4, f4};
      }
      v.push_back(u);
      nome.clear();
    };
    for (char ch : c) {
      if (ch == '(' || ch == ')' || ch == '+') chiudi();
      else nome += ch;
    }
    // Catches text after the last separator; when the brackets are closed properly there is
    // nothing left and it adds no vehicle.
    chiudi();
    return v;
  }
  double massa_treno() const {
    // The motor car is one of the vehicles in unita, so the catalogue's traction mass is not added
    // on top. ALe 642 + R 562 + Sp 763 makes 63.5 + 41 + 44.5 = 149 t.
    if (elettrotreno()) {
      double m = 0;
      for (const auto& u : unita()) m += u.massa;
      return m;
    }
    double m = mezzo() ? reale(mezzo()->m) : 0;
    for (const auto& r : composizione()) m += r.numero * r.massa;
    return m;
  }
  double massa_frenata() const {
    if (elettrotreno()) {
      double m = 0;
      for (const auto& u : unita()) m += u.frenata;
      return m;
    }
    double m = mezzo() ? reale(mezzo()->mf) : 0;
    // Vehicles with their brake cut out still weigh in massa_treno but do not brake: of 8 wagons
    // with 1 excluded, 7 count here. That lowers the percentage.
    for (const auto& r : composizione()) m += (r.numero - r.freno_escluso) * r.frenata;
    return m;
  }
  double massa_rimorchiata() const {
    double m = 0;
    for (const auto& r : composizione()) m += r.numero * r.massa;
    return m;
  }
  // The braked-mass percentage the train configuration shows, with the two masses it is the
  // ratio of: the driven ones, or for the ALe 642 the nominal ones.
  struct percentuale_frenata {
    // Carries the two masses with the ratio so that the train sheet can print what it was worked
    // out from. nominale tells it that they are not the driven masses printed just above.
    double percentuale = 0, massa = 0, frenata = 0;
    bool nominale = false;
  };
  // Begins with the driven masses and replaces them for the 642. One ALe 642, one R 562 and one Sp
  // 763 give 51 + 70 + 70 = 191 t braked on 70 + 49 + 52 = 171 t, that is 111.7 %; the driven
  // masses would have given 115.4 %.
  percentuale_frenata percentuale_massa_frenata() const {
    percentuale_frenata p{0, massa_treno(), massa_frenata(), false};
    if (elettrotreno() && codice_mezzo() == "642") {
      p = {0, 0, 0, true};
      for (const auto& u : unita()) {
        p.massa += u.massa_nominale;
        p.frenata += u.frenata_nominale;
      }
    }
    // With no mass known the percentage stays 0 and nothing is divided by zero.
    if (p.massa > 0) p.percentuale = 100.0 * p.frenata / p.massa;
    return p;
  }
  int veicoli_rimorchiati() const {
    int n = 0;
    for (const auto& r : composizione()) n += r.numero;
    return n;
  }
  // Maximum speed of the train: the lowest of the traction unit's, the vehicles' and the line's,
  // and the scenario's own for a multiple unit.
  int velocita_treno() const {
    // A starting value above any real limit, lowered step by step by the minimums below.
    int v = 1000;
    if (const auto* m = mezzo()) v = std::min(v, int(reale(m->vmax)));
    for (const auto& r : composizione())
      if (r.vmax > 0) v = std::min(v, r.vmax);
    if (elettrotreno() && sc().condizioni_iniziali.parametri[25] > 0)
      v = std::min(v, int(sc().condizioni_iniziali.parametri[25]));
    // The highest speed found on any section, not the lowest, because this is a ceiling for the
    // whole journey. A locomotive for 200 with coaches for 160 on a line that reaches 150 gives
    // 150.
    int vl = 0;
    for (const auto& s : linea.segmenti) vl = std::max(vl, s.velocita * 5);
    return std::min(v, vl);
  }
  std::string categoria() const {
    switch (servizio()) {
      case tipo_servizio::merci: return "Merci (MRI)";
      case tipo_servizio::isolata: return "Locomotiva isolata (LIS)";
      default: return "Regionale (REG)";
    }
  }
  // Follows the same three cases as categoria, which spells these abbreviations out; change the
  // two together.
  std::string sigla_categoria() const {
    switch (servizio()) {
      case tipo_servizio::merci: return "MRI";
      case tipo_servizio::isolata: return "LIS";
      default: return "REG";
    }
  }
  // A light engine is neither freight nor a multiple unit and so falls under B, like a locomotive
  // with coaches.
  std::string rango() const {
    if (servizio() == tipo_servizio::merci) return "A";
    return elettrotreno() ? "C" : "B";
  }
  // "E.444R + 6 carrozze", "E.645 + 8 carri", "E.444R isolata", "ALe 642 + R 562 + Sp 763".
  std::string treno_in_breve() const {
    if (elettrotreno()) {
      std::string s;
      for (const auto& u : unita()) s += (s.empty() ? "" : " + ") + u.sigla;
      return s;
    }
    // Counts vehicles, not rows: a row of 4 and a row of 2 are written as "6 carrozze".
    const int n = veicoli_rimorchiati();
    if (n == 0) return sigla_mezzo() + " isolata";
    return sigla_mezzo() + " + " + std::to_string(n) + (servizio() == tipo_servizio::merci ? " carri" : " carrozze");
  }
  static std::string ora(int32_t s, char sep = '.') {
    // A negative time means there is none. The dash is padded to five characters, the width of
    // "08.15", to keep columns in line.
    if (s < 0) return "  -  ";
    char b[16];
    // Seconds are counted from midnight, and the remainder by 24 carries a run past it: 86700
    // prints as "00.05".
    std::snprintf(b, sizeof b, "%02d%c%02d", (s / 3600) % 24, sep, (s / 60) % 60);
    std::string r = b;
    // The mark appears for exactly 30 seconds; other odd seconds are dropped. 29730 prints as
    // "08.15½".
    if (s % 60 == 30) r += "½";  // the half minute of Italian timetables
    return r;
  }
  int32_t partenza() const { return fermate().front().partenza; }
  int32_t arrivo() const { return fermate().back().arrivo; }
};

// Encodes line by line and adds the line end, so the lists handed in must hold UTF-8 lines without
// one. The result of the write is passed back for main to stop on.
bool scrivi_testo(const std::string& percorso, const std::vector<std::string>& righe_utf8) {
  std::string dati;
  for (const auto& r : righe_utf8) dati += cp1252_da_utf8(r) + "\r\n";
  return scrivi_file_intero(percorso, dati);
}

// --- train sheet --------------------------------------------------------------------------

std::vector<std::string> scheda_treno(const documenti& d) {
  // Null when the traction unit is not in the catalogue; the sheet is still made, with 0 for the
  // locomotive's figures and a dash for its speed.
  const auto* loco = d.mezzo();
  std::vector<std::string> t;
  char b[240];
  t.push_back(d.voce(d.note_linea, "impianto", "DIREZIONE REGIONALE - IMPIANTO DI " + maiuscolo(d.prima())));
  t.push_back("");
  t.push_back("                         SCHEDA TRENO");
  t.push_back("");
  t.push_back("Treno n. " + d.nome_treno() + "          Categoria: " + d.categoria());
  t.push_back("Relazione: " + d.prima() + " - " + d.ultima());
  t.push_back("Partenza da " + d.prima() + " ore " + documenti::ora(d.partenza()) + "   Arrivo a " + d.ultima() +
              " ore " + documenti::ora(d.arrivo()));
  t.push_back("Linea: " + d.capolinea_1 + " - " + d.capolinea_2 + ", " + d.armamento());
  t.push_back("");
  if (d.elettrotreno()) {
    t.push_back("MEZZO DI TRAZIONE");
    t.push_back("  Elettrotreno " + d.sigla_mezzo() + " " + d.composizione_elettrotreno() + "   V max " +
                (loco ? loco->vmax : std::string("-")) + " km/h");
    t.push_back("  Agente di condotta: uno" + std::string(d.ripetizione_segnali() ? ", con ripetizione segnali a 9 codici inserita" : ""));
    t.push_back("");
    t.push_back("COMPOSIZIONE (dalla cabina di testa)");
    for (const auto& u : d.unita()) {
      std::snprintf(b, sizeof b, "  1 x %-9s %-24s massa %4s t   massa frenata %2s t   lungh %s m", u.sigla.c_str(),
                    u.ruolo.c_str(), numero_it(u.massa).c_str(), numero_it(u.frenata).c_str(), numero_it(u.lunghezza).c_str());
      t.push_back(b);
    }
    t.push_back("");
    std::snprintf(b, sizeof b, "  Veicoli dell'elettrotreno: %zu", d.unita().size());
    t.push_back(b);
  } else {
    t.push_back("MEZZO DI TRAZIONE");
    std::snprintf(b, sizeof b, "  Locomotiva %-8s  massa %s t   massa frenata %s t   lungh %s m   V max %s km/h", d.sigla_mezzo().c_str(),
                  numero_it(loco ? reale(loco->m) : 0).c_str(), numero_it(loco ? reale(loco->mf) : 0).c_str(),
                  numero_it(loco ? reale(loco->l) : 0).c_str(), loco ? loco->vmax.c_str() : "-");
    t.push_back(b);
    t.push_back("  Agente di condotta: uno" + std::string(d.ripetizione_segnali() ? ", con ripetizione segnali a 9 codici inserita" : ""));
    t.push_back("");
    if (d.servizio() == tipo_servizio::isolata) {
      t.push_back("COMPOSIZIONE");
      t.push_back("  Locomotiva isolata: nessun veicolo rimorchiato.");
    } else {
      t.push_back(d.servizio() == tipo_servizio::merci ? "COMPOSIZIONE (dalla locomotiva) - CARRI" : "COMPOSIZIONE (dalla locomotiva)");
      for (const auto& r : d.composizione()) {
        std::snprintf(b, sizeof b, "  %d x %-15s massa %3s t  massa frenata %3s t  lungh %s m  V max %d  %s", r.numero,
                      r.tipo.c_str(), numero_it(r.massa).c_str(), numero_it(r.frenata).c_str(), numero_it(r.lunghezza).c_str(),
                      r.vmax, r.freno.c_str());
        t.push_back(b);
        // The row above gives the full count, so the vehicles with their brake cut out are stated
        // as part of it and not as further ones.
        if (r.freno_escluso > 0) {
          std::snprintf(b, sizeof b, "      di cui %d con il freno escluso", r.freno_escluso);
          t.push_back(b);
        }
      }
    }
    if (d.veicoli_rimorchiati() > 0) t.push_back("  (V max in km/h; freno dei veicoli a dischi o a ceppi)");
    t.push_back("");
    std::snprintf(b, sizeof b, "  Veicoli rimorchiati: %d       Massa rimorchiata: %s t", d.veicoli_rimorchiati(),
                  numero_it(d.massa_rimorchiata()).c_str());
    t.push_back(b);
  }
  const double totale = d.massa_treno(), frenata = d.massa_frenata();
  std::snprintf(b, sizeof b, "  Massa complessiva del treno: %s t", numero_it(totale).c_str());
  t.push_back(b);
  // Rounds the length up to the whole metre, 176.4 to 177. The tiny subtraction keeps a value such
  // as 150.0000000001, left by adding decimals, at 150 instead of 151.
  std::snprintf(b, sizeof b, "  Lunghezza del treno: %.0f m", std::ceil(d.linea.lunghezza_treno - 1e-9));
  t.push_back(b);
  std::snprintf(b, sizeof b, "  Massa frenata: %s t", numero_it(frenata).c_str());
  t.push_back(b);
  // The percentage to the tenth, and the multiple of 5 below it that sets the speed ceilings,
  // as the train configuration shows them; the TAF's is a whole number.
  const auto pmf = d.percentuale_massa_frenata();
  // Takes the multiple of 5 at or below the percentage: 111.7 / 5 is 22.3, floored to 22, giving
  // 110 %. The nominal case ends with a comma because the next printed line continues the sentence
  // with the two masses.
  const std::string classe = d.elettrotreno() && !pmf.nominale
                                 ? ""
                                 : " (arrotondata a " + std::to_string(int(std::floor(pmf.percentuale / 5)) * 5) + " %)" +
                                       (pmf.nominale ? "," : "");
  std::snprintf(b, sizeof b, "  Percentuale di massa frenata: %s %%%s", numero_it(pmf.percentuale).c_str(), classe.c_str());
  t.push_back(b);
  if (pmf.nominale) {
    std::snprintf(b, sizeof b, "    dalle masse nominali dell'elettrotreno: %s t frenate su %s t",
                  numero_it(pmf.frenata).c_str(), numero_it(pmf.massa).c_str());
    t.push_back(b);
  }
  switch (d.servizio()) {
    case tipo_servizio::merci:
      t.push_back("  Freno continuo automatico inserito su tutti i carri, regime merci (G)");
      t.push_back("  Carri verificati e carico assicurato; nessun trasporto eccezionale");
      break;
    case tipo_servizio::isolata:
      t.push_back("  Freno continuo automatico e freno moderabile efficienti, regime viaggiatori");
      break;
    default:
      t.push_back(std::string("  Freno continuo automatico inserito su tutti i veicoli, regime viaggiatori") +
                  (d.elettrotreno() ? "" : ""));
      t.push_back(d.elettrotreno() ? "  Porte a comando del macchinista dalla cabina di guida"
                                   : "  Condotta principale continua lungo il treno; porte a comando centralizzato");
  }
  t.push_back("");
  t.push_back("VELOCITÀ");
  std::snprintf(b, sizeof b, "  Velocità massima del treno: %d km/h (rango %s)", d.velocita_treno(), d.rango().c_str());
  t.push_back(b);
  t.push_back("  Velocità ammesse dalla linea: vedere l'orario di servizio e le tabelle lungo la linea");
  t.push_back("");
  t.push_back("PRESCRIZIONI");
  // Kept in a variable because the list is needed twice: for the lines below and for the closing
  // test on whether anything was prescribed.
  const auto rall = d.rallentamenti();
  for (const auto& r : rall)
    t.push_back("  Rallentamento a " + std::to_string(r.velocita) + " km/h tra " + d.tra_stazioni(r.da) +
                ": vedere il bollettino");
  for (const auto& s : d.prove_freno()) t.push_back("  A " + s + " eseguire la prova del freno continuo durante la sosta");
  for (const auto& f : d.fermate())
    if (f.transito >= 0) t.push_back("  Transita da " + f.nome + " senza fermarsi");
  // An empty text is the sign that the run does not end on a coupling, and the test also meets
  // what respingenti_testo requires.
  if (const std::string a = d.aggancio_testo(); !a.empty()) {
    t.push_back("  " + a);
    t.push_back("    (" + d.respingenti_testo() + "): accostare a passo d'uomo;");
    t.push_back("    il servizio è compiuto ad aggancio fatto");
  }
  if (d.servizio() != tipo_servizio::viaggiatori) t.push_back("  Nessun servizio viaggiatori");
  if (rall.empty() && d.prove_freno().empty() && d.aggancio() < 0) t.push_back("  Nessuna prescrizione particolare");
  t.push_back("");
  t.push_back("Scheda compilata e consegnata al personale di condotta.");
  t.push_back("Il Capo Stazione di " + d.prima() + "                  Visto: il " +
              (d.servizio() == tipo_servizio::viaggiatori ? "Capotreno" : "Macchinista"));
  return t;
}

// --- timetable ----------------------------------------------------------------------------

std::vector<std::string> orario(const documenti& d) {
  std::vector<std::string> t;
  t.push_back("ORARIO DI SERVIZIO - LINEA " + maiuscolo(d.capolinea_1) + " - " + maiuscolo(d.capolinea_2));
  t.push_back("");
  t.push_back("Treno " + d.sigla_categoria() + " " + d.nome_treno() + "   " + d.treno_in_breve() + "   Rango " + d.rango() +
              "   Velocità massima " + std::to_string(d.velocita_treno()) + " km/h");
  t.push_back("");
  t.push_back("    km    Località                  Arrivo  Partenza  Sosta  V max successiva");
  t.push_back("  ------  ------------------------  ------  --------  -----  ----------------");
  for (size_t i = 0; i < d.fermate().size(); ++i) {
    const auto& f = d.fermate()[i];
    std::string sosta = "";
    // A stop has a duration only when it has both times; the first and last stations lack one and
    // leave the column blank.
    if (f.arrivo >= 0 && f.partenza >= 0) {
      const int s = f.partenza - f.arrivo;
      char b[16];
      // Whole minutes, seconds alone, or both: 60 gives 1', 30 gives 30\", 90 gives 1'30\".
      if (s % 60 == 0) std::snprintf(b, sizeof b, "%d'", s / 60);
      else if (s < 60) std::snprintf(b, sizeof b, "%d\"", s);
      else std::snprintf(b, sizeof b, "%d'%02d\"", s / 60, s % 60);
      sosta = b;
    }
    std::string arr = f.arrivo >= 0 ? documenti::ora(f.arrivo) : "";
    std::string par = f.partenza >= 0 ? documenti::ora(f.partenza) : "";
    // A passing time replaces all three columns filled in above: a bar under arrival, the time
    // under departure and "trans" for the stop.
    if (f.transito >= 0) {
      arr = "  |";
      par = documenti::ora(f.transito);
      sosta = "trans";
    }
    // Reads the limit 60 m past the stopping point, which is in the next 50 m section: a stop at
    // 1000 lies in section 20, and 1060 in section 21. The last station has no onward speed.
    const std::string v = i + 1 < d.fermate().size() ? std::to_string(d.velocita(f.punto_fermata + 60)) + " km/h" : "";
    // The widths 6, 24, 6, 8 and 5 are those of the dashed rule under the headings. Widening a
    // column means changing the headings, the rule and this line alike.
    t.push_back("  " + pad_sinistra(d.km_breve(f.punto_fermata), 6) + "  " + pad(maiuscolo(f.nome), 24) + "  " + pad(arr, 6) +
                "  " + pad(par, 8) + "  " + pad(sosta, 5) + "  " + v);
  }
  t.push_back("");
  t.push_back("Tempi di percorrenza tra le località");
  for (size_t i = 1; i < d.fermate().size(); ++i) {
    const auto& f = d.fermate()[i];
    char b[200];
    // The distance is the difference of the two stopping points in line metres, and the expected
    // running time is turned from seconds into whole minutes.
    std::snprintf(b, sizeof b, "  %s - %s: %.1f km in %ld'", d.fermate()[i - 1].nome.c_str(), f.nome.c_str(),
                  (f.punto_fermata - d.fermate()[i - 1].punto_fermata) / 1000.0, std::lround(f.percorrenza_prevista / 60));
    std::string s = b;
    std::replace(s.begin(), s.end(), '.', ',');
    t.push_back(s);
  }
  t.push_back("");
  t.push_back("Le ore sono quelle di arrivo e di partenza della testa del treno; ½ = 30 secondi.");
  // The explanation of "trans" is printed when at least one row of the table used the word.
  bool transiti = false;
  for (const auto& f : d.fermate()) transiti = transiti || f.transito >= 0;
  if (transiti) t.push_back("«trans»: il treno transita senza fermarsi; l'ora è quella di passaggio.");
  if (const std::string a = d.aggancio_testo(); !a.empty()) {
    t.push_back(a);
    t.push_back("(" + d.respingenti_testo() + "): l'ora di arrivo è quella dell'aggancio fatto.");
  }
  if (d.servizio() == tipo_servizio::viaggiatori) {
    t.push_back("Il treno ferma in tutte le località indicate; servizio viaggiatori con apertura porte");
    t.push_back(d.elettrotreno() ? "a cura del macchinista dopo l'arresto completo." : "a cura del personale di bordo dopo l'arresto completo.");
  } else {
    t.push_back("Nessun servizio viaggiatori: le soste sono di servizio.");
  }
  return t;
}

// --- slow-down notice ---------------------------------------------------------------------

// Who signs the notice: the line's signature, where "{partenza}" names the station the train
// leaves from, whose dispatcher hands the notice over.
std::string firma_bollettino(const documenti& d) {
  std::string firma = d.voce(d.note_linea, "firma", "Il Dirigente Movimento di {partenza}");
  const std::string segnaposto = "{partenza}";
  // The search resumes after the name just inserted, not at its beginning. Every placeholder in
  // the signature is replaced, and inserted text is not searched again.
  for (size_t i = firma.find(segnaposto); i != std::string::npos; i = firma.find(segnaposto, i + d.prima().size()))
    firma.replace(i, segnaposto.size(), d.prima());
  return firma;
}

std::vector<std::string> rallentamenti(const documenti& d) {
  std::vector<std::string> t;
  t.push_back("BOLLETTINO DEI RALLENTAMENTI");
  t.push_back("Linea " + d.capolinea_1 + " - " + d.capolinea_2 + " - valido per il treno " + d.nome_treno());
  t.push_back("");
  int n = 1;
  // The same selection the train sheet and the route notes use, so the three papers name the same
  // slow-downs in the same order.
  const auto rall = d.rallentamenti();
  for (const auto& r : rall) {
    t.push_back(std::to_string(n++) + ") Tra " + d.tra_stazioni(r.da) + ", binario percorso dal treno:");
    // The ends are written as chainage, but the length is the difference of line metres and not of
    // the two printed figures.
    t.push_back("   dal km " + d.km_testo(r.da) + " al km " + d.km_testo(r.a) + " (" + std::to_string(r.a - r.da) +
                " m)   velocità massima " + std::to_string(r.velocita) + " km/h");
    t.push_back("   Causa: lavori di rinnovo del binario.");
    t.push_back("   Segnalato con tabella di avviso a " + std::to_string(r.avviso) +
                " m, tabelle di inizio e di fine rallentamento.");
    t.push_back("   La velocità ridotta va rispettata dalla tabella di inizio fino a quando la coda");
    t.push_back("   del treno ha superato la tabella di fine.");
    t.push_back("");
  }
  if (rall.empty()) {
    // The program leaves such a notice out of the documents menu.
    t.push_back("NESSUNA PRESCRIZIONE");
    t.push_back("");
  }
  const auto neutri = d.tratti_neutri();
  // Neutral sections are listed after the numbered slow-downs and without a number; they can
  // follow "NESSUNA PRESCRIZIONE" as well.
  for (const auto& nn : neutri)
    t.push_back("Tratto neutro " + d.tratto_neutro_testo(nn) + ": percorrerlo a trazione disinserita.");
  if (!neutri.empty()) t.push_back("");
  t.push_back(firma_bollettino(d));
  return t;
}

// --- route notes (RTF) --------------------------------------------------------------------

// RTF text of a UTF-8 string: characters of code page 1252 above 127 as \'hh escapes.
std::string rtf(const std::string& utf8) {
  std::string r;
  // The text is turned into code page 1252 first, because the \'hh escapes name bytes of the page
  // declared in the RTF header. The unsigned type is needed: with a signed char, "à" (e0) would be
  // negative and miss the test for 128 and above.
  for (unsigned char c : cp1252_da_utf8(utf8)) {
    // These three characters are RTF's own syntax; without a backslash in front, a brace in a note
    // would open or close a group.
    if (c == '\\' || c == '{' || c == '}') {
      r += '\\';
      r += char(c);
    } else if (c >= 128) {
      char b[8];
      std::snprintf(b, sizeof b, "\\'%02x", c);
      r += b;
    } else {
      r += char(c);
    }
  }
  return r;
}

std::string servizio_generale(const documenti& d) {
  // Used for trains whose notes have no "servizio" entry. The times are part of this text, which
  // is why the caller adds a separate line for them when the notes supply their own.
  const std::string orari = "partenza da " + d.prima() + " alle " + documenti::ora(d.partenza(), ':') + ", arrivo a " +
                            d.ultima() + " alle " + documenti::ora(d.arrivo(), ':') + ".";
  switch (d.servizio()) {
    case tipo_servizio::merci:
      return "Treno merci con la locomotiva " + d.sigla_mezzo() + " e " + std::to_string(d.veicoli_rimorchiati()) +
             " carri: " + orari + " Nessun servizio viaggiatori.";
    case tipo_servizio::isolata:
      return "Locomotiva " + d.sigla_mezzo() + " isolata: " + orari;
    default:
      return (d.elettrotreno() ? "Regionale con l'elettrotreno " + d.treno_in_breve() : "Regionale con la locomotiva " +
                                     d.treno_in_breve()) + ", fermata in tutte le località: " + orari;
  }
}

std::string note(const documenti& d) {
  // Opens the outer group that the last brace of this function closes. Everything appended in
  // between must keep its braces balanced.
  std::string s = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fmodern Courier New;}}\r\n";
  // The empty entry before the first colour is number 0, the default, so \cf1 is black, \cf2 red
  // and \cf3 blue.
  s += "{\\colortbl;\\red0\\green0\\blue0;\\red160\\green0\\blue0;\\red0\\green60\\blue140;}\r\n";
  // The three helpers add one paragraph each and pass their text through rtf, so callers give
  // plain UTF-8. \pard drops the previous paragraph's settings, and the heading switches bold,
  // size and colour back itself, or the following text would inherit them.
  const auto titolo = [&](const std::string& t) { s += "\\pard\\sb200\\sa80\\b\\fs26\\cf3 " + rtf(t) + "\\b0\\fs20\\cf1\\par\r\n"; };
  const auto par = [&](const std::string& t) { s += "\\pard\\sa60\\fs20 " + rtf(t) + "\\par\r\n"; };
  // The bullet is a group of its own, so its indents end at the closing brace and do not reach the
  // next paragraph.
  const auto punto = [&](const std::string& t) { s += "{\\pard\\li300\\fi-200\\sa40 \\bullet  " + rtf(t) + "\\par}\r\n"; };
  s += "\\pard\\qc\\b\\fs32 " + rtf("Note dello scenario") + "\\b0\\par\r\n";
  s += "\\pard\\qc\\fs22 " + rtf("Treno " + d.nome_treno() + " " + d.prima() + " - " + d.ultima() + ", " + d.treno_in_breve()) +
       "\\par\r\n";
  titolo("Il servizio");
  const std::string servizio = d.voce(d.note_treno, "servizio", "");
  // The general paragraph already gives the departure and the arrival.
  par(servizio.empty() ? servizio_generale(d) : servizio);
  if (!servizio.empty())
    par("Partenza da " + d.prima() + " alle " + documenti::ora(d.partenza(), ':') + ", arrivo a " + d.ultima() + " alle " +
        documenti::ora(d.arrivo(), ':') + ".");
  titolo("La linea");
  char b[32];
  std::snprintf(b, sizeof b, "%.1f", (d.fine_corsa() - d.inizio_corsa()) / 1000.0);
  std::string lunghezza = b;
  std::replace(lunghezza.begin(), lunghezza.end(), '.', ',');
  par(lunghezza + " km di " + d.armamento() + ", con progressiva " + (d.progressiva_decrescente() ? "decrescente" : "crescente") +
      " dal km " + d.km_testo(d.inizio_corsa()) + " al km " + d.km_testo(d.fine_corsa()) + ".");
  // Optional: without a "carattere" entry for the line the paragraph is left out.
  if (const std::string c = d.voce(d.note_linea, "carattere"); !c.empty()) par(c);
  const auto gall = d.gallerie();
  if (!gall.empty()) {
    std::string g = "Gallerie: ";
    for (size_t i = 0; i < gall.size(); ++i)
      g += (i ? "; " : "") + gall[i].nome + " (km " + d.km_testo(gall[i].da) + ", " + std::to_string(gall[i].a - gall[i].da) + " m)";
    par(g + ".");
  }
  titolo("Punti da ricordare");
  {
    // The limit is read 200 m after the departure point, then followed in steps of 50 m until it
    // changes or the run ends. Leaving from metre 1000 with 60 km/h up to metre 2400, the scan
    // starts at 1200 and stops at 2400, whose chainage is printed.
    const int32_t uscita = d.inizio_corsa() + 200;
    int32_t fine_limite = uscita;
    while (fine_limite < d.fine_corsa() && d.velocita(fine_limite) == d.velocita(uscita)) fine_limite += 50;
    punto("Uscendo da " + d.prima() + " la velocità resta limitata a " + std::to_string(d.velocita(uscita)) + " km/h fino al km " +
          d.km_testo(fine_limite) + ".");
  }
  // Written out here instead of through punto, which escapes its whole text and could not switch
  // to red bold for the first words.
  for (const auto& r : d.rallentamenti())
    s += "{\\pard\\li300\\fi-200\\sa40 \\bullet  \\cf2\\b " + rtf("Rallentamento a " + std::to_string(r.velocita) + " km/h") +
         "\\b0\\cf1  " + rtf("dal km " + d.km_testo(r.da) + " al km " + d.km_testo(r.a) + " tra " + d.tra_stazioni(r.da) +
                             ", preavvisato a " + std::to_string(r.avviso) + " m.") +
         "\\par}\r\n";
  for (const auto& n : d.tratti_neutri())
    punto("Tratto neutro " + d.tratto_neutro_testo(n) +
          ": disinserire la trazione e aprire l'interruttore rapido prima della tabella di sezionamento, richiuderlo dopo.");
  for (const auto& f : d.fermate())
    if (f.transito >= 0) punto("Transito da " + f.nome + " alle " + documenti::ora(f.transito, ':') + ", senza fermata.");
  if (const std::string a = d.aggancio_testo(); !a.empty())
    punto(a + " (" + d.respingenti_testo() + "): accostare a passo d'uomo.");
  for (const auto& a : d.voci(d.note_treno, "avvertenza")) punto(a);
  for (const auto& st : d.prove_freno()) punto("A " + st + ", durante la sosta, eseguire la prova del freno continuo quando viene richiesta.");
  titolo("Documenti a bordo");
  // The notice is named in the list of documents just when there are slow-downs; otherwise the
  // notice carries "NESSUNA PRESCRIZIONE" and does not appear in the menu.
  par(std::string("Nel menu Documenti: la scheda treno, l'orario di servizio") +
      (d.rallentamenti().empty() ? "" : ", il bollettino dei rallentamenti") + ", il profilo della linea e i dati principali " +
      (d.elettrotreno() ? "dell'elettrotreno" : "della locomotiva") + ". Pag su e Pag giù sfogliano i documenti; Esc torna alla cabina.");
  s += "}\r\n";
  return s;
}

// --- pictures -----------------------------------------------------------------------------

QString q(const std::string& s) { return QString::fromUtf8(s); }

// The size is in pixels, whatever the parameter's name suggests, so lettering keeps its proportion
// to the fixed picture sizes whatever the screen's resolution. The style hint asks for another
// sans-serif face where this family is not installed.
QFont carattere(double punti, bool grassetto = false) {
  QFont f(QStringLiteral("Liberation Sans"));
  f.setStyleHint(QFont::SansSerif);
  f.setPixelSize(int(std::lround(punti)));
  f.setBold(grassetto);
  return f;
}

QImage profilo(const documenti& d) {
  // Length of the line in metres. It divides in x_di, so it must not be zero. Metre 0 falls at x =
  // 70 and metre L at x = 1660, and every element of the picture is placed through that one scale.
  const int L = d.sc().lunghezza;
  const int larghezza = 1700, altezza = 760;
  const double x0 = 70, x1 = larghezza - 40;
  const auto x_di = [&](double metro) { return x0 + (x1 - x0) * metro / L; };
  QImage im(larghezza, altezza, QImage::Format_RGB32);
  im.fill(QColor(250, 248, 240));
  QPainter p(&im);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);

  // The line's ends: its first and last stations, whichever train the profile was made from.
  std::string capo1, capo2;
  for (const auto& s : d.sc().stazioni)
    if (s.tipo != 0) {
      if (capo1.empty()) capo1 = utf8_da_cp1252(s.nome);
      capo2 = utf8_da_cp1252(s.nome);
    }
  p.setPen(QColor(20, 30, 60));
  p.setFont(carattere(24, true));
  p.drawText(QRectF(0, 10, larghezza, 34), Qt::AlignCenter,
             q("Linea " + capo1 + " - " + capo2 + "  -  profilo altimetrico e fascicolo di linea"));
  p.setFont(carattere(14));
  p.drawText(QRectF(0, 42, larghezza, 18), Qt::AlignCenter,
             q(d.armamento() + (d.ripetizione_segnali() ? ", ripetizione segnali a 9 codici" : "") + "; progressive " +
               (d.progressiva_decrescente() ? "decrescenti" : "crescenti") + " verso " + capo2));

  // Elevation: the sum of the gradients from the start, from the line's first height.
  std::vector<double> quota(size_t(L / 50) + 1, 0.0);
  // The height of the line's first metre, from the notes, or 100 m when they give none. It shifts
  // the whole profile without changing its shape.
  double h = reale(d.voce(d.note_linea, "quota_inizio", "100"));
  // The height is stored before the section's rise is added, so quota[k] belongs to metre k * 50.
  // A section at 12 per mille adds 12 * 50 / 1000 = 0.6 m.
  for (size_t k = 0; k < quota.size(); ++k) {
    quota[k] = h;
    h += d.pendenza(int32_t(k * 50)) * 50 / 1000.0;
  }
  // The scale is widened by 20 m below and 40 m above and then rounded outward to multiples of 50:
  // heights from 87 to 312 give 50 to 400. The margins also keep the two limits apart on a level
  // line, where y_di would otherwise divide by zero.
  const double qmin = std::floor((*std::min_element(quota.begin(), quota.end()) - 20) / 50) * 50;
  const double qmax = std::ceil((*std::max_element(quota.begin(), quota.end()) + 40) / 50) * 50;
  const double y_alto = 110, y_basso = 400;
  // Picture coordinates grow downward, so the lowest height maps to y = 400 and the highest to
  // 110.
  const auto y_di = [&](double m) { return y_basso - (y_basso - y_alto) * (m - qmin) / (qmax - qmin); };
  const double passo_quote = qmax - qmin > 400 ? 100 : 50;

  p.setFont(carattere(12));
  // Starts one step above the bottom, where the filled profile has its base.
  for (double m = qmin + passo_quote; m <= qmax; m += passo_quote) {
    p.setPen(QColor(215, 210, 195));
    p.drawLine(QPointF(x0, y_di(m)), QPointF(x1, y_di(m)));
    p.setPen(QColor(90, 90, 90));
    p.drawText(QRectF(5, y_di(m) - 8, 60, 16), Qt::AlignRight | Qt::AlignVCenter, QString::number(int(m)) + " m");
  }
  // Tunnels; labels of neighbouring tunnels alternate between two rows.
  for (size_t i = 0; i < d.extra.gallerie.size(); ++i) {
    // Taken from the whole line's list, not from the train's run, as the profile belongs to the
    // line.
    const auto& g = d.extra.gallerie[i];
    p.fillRect(QRectF(x_di(g.da), y_alto - 20, x_di(g.a) - x_di(g.da), 10), QColor(70, 60, 50));
    p.setPen(QColor(70, 60, 50));
    const double riga = i % 2 == 0 ? y_alto - 40 : y_alto - 56;
    // The label's box is 60 pixels wider than the tunnel on each side, since a short tunnel is
    // narrower than its name.
    p.drawText(QRectF(x_di(g.da) - 60, riga, x_di(g.a) - x_di(g.da) + 120, 16), Qt::AlignCenter, q("Gall. " + g.nome));
  }
  QPainterPath percorso;
  // Goes down to the base line at both ends to make a closed area for the fill. The ground line is
  // drawn again on its own afterwards, so the sides and the base get no outline.
  percorso.moveTo(x_di(0), y_basso);
  for (size_t k = 0; k < quota.size(); ++k) percorso.lineTo(x_di(double(k * 50)), y_di(quota[k]));
  percorso.lineTo(x_di(L), y_basso);
  percorso.closeSubpath();
  p.fillPath(percorso, QColor(196, 214, 178));
  p.setPen(QPen(QColor(40, 80, 30), 2));
  for (size_t k = 1; k < quota.size(); ++k)
    p.drawLine(QPointF(x_di(double((k - 1) * 50)), y_di(quota[k - 1])), QPointF(x_di(double(k * 50)), y_di(quota[k])));

  // Stations of the line.
  for (const auto& s : d.sc().stazioni) {
    if (s.tipo == 0) continue;
    const double x = x_di((s.inizio + s.fine) / 2.0);
    p.setPen(QPen(QColor(150, 20, 20), 1, Qt::DashLine));
    p.drawLine(QPointF(x, y_alto), QPointF(x, y_basso + 250));
    // The origin is moved beside the station's line and turned by 90 degrees, so the name reads
    // upward. Without the restore everything drawn later would be turned as well.
    p.save();
    p.translate(x - 4, y_basso - 8);
    p.rotate(-90);
    p.setPen(QColor(150, 20, 20));
    p.setFont(carattere(15, true));
    p.drawText(QPointF(0, 0), q(maiuscolo(utf8_da_cp1252(s.nome))));
    p.restore();
  }

  // Bands under the profile: chainage, gradient, line speed.
  const double b1 = 420, b2 = 480, b3 = 540, b4 = 600, b5 = 660;
  p.setPen(QColor(40, 40, 40));
  p.setFont(carattere(13, true));
  for (auto [y, t] : {std::pair{b1, "km"}, std::pair{b2, "i ‰"}, std::pair{b3, "V km/h"}, std::pair{b4, "RS"}}) {
    p.drawLine(QPointF(x0, y), QPointF(x1, y));
    p.drawText(QRectF(5, y + 4, 60, 50), Qt::AlignLeft | Qt::AlignTop, q(t));
  }
  p.drawLine(QPointF(x0, b5), QPointF(x1, b5));
  p.setFont(carattere(12));
  // Labels every 2 km on lines longer than 30 km, to keep them from running into each other.
  const int passo_km = L > 30000 ? 2000 : 1000;
  for (int m = 0; m <= L; m += passo_km) {
    p.drawLine(QPointF(x_di(m), b1), QPointF(x_di(m), b1 + 8));
    // The line's first metre lies on its first chainage entry, not before it.
    p.drawText(QRectF(x_di(m) - 30, b1 + 10, 60, 16), Qt::AlignCenter, q(d.km_breve(std::max(m, 1))));
  }
  // Draws one band as stretches of equal value. valore gives the value at a line metre and testo
  // its label; neighbouring 50 m steps with the same value become one stretch, with a line at its
  // left edge.
  const auto tratti = [&](double y, auto valore, auto testo) {
    int inizio = 0;
    for (int m = 50; m <= L; m += 50) {
      // The m == L case closes the last stretch, which no change of value would end; the loop
      // meets it when L is a multiple of 50.
      if (m == L || valore(m) != valore(inizio)) {
        p.drawLine(QPointF(x_di(inizio), y), QPointF(x_di(inizio), y + 60));
        // A stretch of 26 pixels or less keeps its dividing line but goes without a label, which
        // would spill over its neighbours.
        if (x_di(m) - x_di(inizio) > 26)
          p.drawText(QRectF(x_di(inizio), y + 20, x_di(m) - x_di(inizio), 20), Qt::AlignCenter, q(testo(valore(inizio))));
        inizio = m;
      }
    }
  };
  tratti(b2, [&](int m) { return d.pendenza(m); }, [](int v) { return v == 0 ? std::string("0") : std::to_string(v); });
  tratti(b3, [&](int m) { return d.velocita(m); }, [](int v) { return std::to_string(v); });
  p.drawText(QRectF(x0, b4 + 20, x1 - x0, 20), Qt::AlignCenter,
             q(d.ripetizione_segnali() ? "ripetizione segnali a 9 codici su tutta la linea" : "linea senza ripetizione segnali"));

  // Slow-downs and neutral sections.
  for (const auto& r : d.rallentamenti(true)) {
    // These come from the whole-line form of rallentamenti, so slow-downs outside this train's run
    // are marked too. The strip lies at the top of the speed band and its label at the bottom,
    // clear of the speeds in the middle.
    p.fillRect(QRectF(x_di(r.da), b3 + 2, x_di(r.a) - x_di(r.da), 14), QColor(240, 200, 40));
    p.setPen(QColor(120, 80, 0));
    p.drawText(QRectF(x_di(r.da) - 60, b3 + 42, x_di(r.a) - x_di(r.da) + 120, 16), Qt::AlignCenter,
               q("rall. " + std::to_string(r.velocita)));
  }
  // Neutral sections close together (one on each wire) share one label.
  int32_t scritto = -100000;
  for (const auto& tratto : d.extra.tratti_neutri) {
    const int32_t n = tratto.da;
    p.setPen(QPen(QColor(0, 60, 160), 2));
    p.drawLine(QPointF(x_di(n), y_alto - 8), QPointF(x_di(n), y_alto + 14));
    // Skips the label but not the mark, which is already drawn. The distance is taken from the
    // last label written: with sections at 5000, 5300 and 6200, the second is not labelled and the
    // third, 1200 m from the first, is.
    if (std::abs(n - scritto) < 1000) continue;
    p.drawText(QRectF(x_di(n) - 70, y_alto + 14, 140, 16), Qt::AlignCenter, q("tratto neutro"));
    scritto = n;
  }
  p.setPen(QColor(60, 60, 60));
  p.setFont(carattere(12));
  p.drawText(QRectF(x0, altezza - 34, x1 - x0, 18), Qt::AlignLeft,
             q("Quote indicative sul livello del mare. Pendenze in millesimi, positive in salita verso " + capo2 +
               ". Velocità di linea per il rango B."));
  // Ends the painting before the image is handed back, as the painter would otherwise still be
  // active on it at the return.
  p.end();
  return im;
}

// The main data of a traction unit, as its data sheet lists them.
std::vector<std::pair<std::string, std::string>> dati_tecnici(const documenti& d) {
  // Null when the catalogue lacks the unit; the masses, length and speed taken from it are then
  // shown as dashes.
  const auto* m = d.mezzo();
  const std::string massa = (m ? numero_it(reale(m->m)) : "-") + " t    massa frenata " + (m ? numero_it(reale(m->mf)) : "-") + " t";
  const std::string lunghezza = (m ? numero_it(reale(m->l)) : "-") + " m";
  const std::string vmax = (m ? m->vmax : "-") + " km/h";
  const std::string c = d.codice_mezzo();
  // The two codes share a table; the 645 differs by the remark about its gear ratio for freight
  // trains.
  if (c == "646" || c == "645")
    return {
        {"Rodiggio", "Bo'Bo'Bo' - tre carrelli a due assi motori, cassa articolata"},
        {"Alimentazione", "3 kV corrente continua, due pantografi"},
        {"Massa in servizio", massa},
        {"Lunghezza fra i respingenti", lunghezza},
        {"Velocità massima", vmax + (c == "645" ? " (rapporto di trasmissione per treni merci)" : "")},
        {"Motori di trazione", "12, a corrente continua, accoppiati a due a due (6 gruppi)"},
        {"Combinazioni", "serie (S), serie-parallelo (SP), parallelo (P)"},
        {"Avviamento", "reostatico, a combinatore comandato dal manipolatore"},
        {"Indebolimento di campo", "shuntaggio dei campi nelle tre combinazioni"},
        {"Freni", "continuo automatico, moderabile (diretto), a mano; sabbiere"},
        {"Sicurezza", d.ripetizione_segnali() ? "ripetizione segnali a 9 codici, vigilante" : "vigilante"},
        {"Ausiliari", "motocompressori, motoventilatori (V), convertitore"},
    };
  if (c == "TAF")
    return {
        {"Composizione", d.composizione_elettrotreno()},
        {"Alimentazione", "3 kV corrente continua, un pantografo per motrice"},
        {"Massa in servizio", massa + " (unità di quattro casse)"},
        {"Lunghezza dell'unità", lunghezza},
        {"Velocità massima", vmax},
        {"Motori di trazione", "8, asincroni trifase, due per carrello motore"},
        {"Azionamento", "inverter a GTO, regolazione continua dello sforzo"},
        {"Frenatura elettrica", "a recupero, integrata con il freno pneumatico"},
        {"Freni", "continuo automatico a dischi, freno a molla di stazionamento"},
        {"Porte", "a comando del macchinista, sblocco per lato"},
        {"Sicurezza", d.ripetizione_segnali() ? "ripetizione segnali a 9 codici, vigilante" : "vigilante"},
        {"Posti", "a sedere su due piani in tutte le casse"},
    };
  if (c == "642")
    return {
        {"Composizione", d.composizione_elettrotreno()},
        {"Alimentazione", "3 kV corrente continua, due pantografi sulla motrice"},
        {"Massa della motrice", "63,5 t    massa frenata 47 t"},
        {"Rimorchiata / semipilota", "41 t (frenata 61 t) / 44,5 t (frenata 64 t)"},
        {"Velocità massima", vmax},
        {"Motori di trazione", "4, a corrente continua, eccitazione in serie"},
        {"Avviamento", "reostatico automatico, corrente di avviamento a selettore"},
        {"Frenatura elettrica", "reostatica, sopra i 35 km/h, esclusa sotto i 25 km/h"},
        {"Freni", "continuo automatico, a mano; sabbiere"},
        {"Porte", "a comando del macchinista"},
        {"Sicurezza", d.ripetizione_segnali() ? "ripetizione segnali a 9 codici, vigilante" : "vigilante"},
        {"Ausiliari", "gruppo statico, motocompressore"},
    };
  // The table for every code not matched above, so a new kind of traction unit gets this one until
  // it has a case of its own.
  return {
      {"Rodiggio", "Bo'Bo' - due carrelli a due assi motori"},
      {"Alimentazione", "3 kV corrente continua, due pantografi"},
      {"Massa in servizio", massa},
      {"Lunghezza fra i respingenti", lunghezza},
      {"Velocità massima", vmax},
      {"Motori di trazione", "4, a corrente continua, eccitazione in serie"},
      {"Combinazioni", "0 - M (comando manuale) - S (serie) - P (parallelo)"},
      {"Avviamento", "reostatico, a tacche automatiche con regolazione della corrente"},
      {"Indebolimento di campo", "5 gradini in serie e in parallelo"},
      {"Freni", "continuo automatico, moderabile (diretto), a mano; sabbiere"},
      {"Sicurezza", d.ripetizione_segnali() ? "ripetizione segnali a 9 codici, vigilante" : "vigilante"},
      {"Ausiliari", "compressori, ventilatori reostati (VR), compressore ausiliario"},
  };
}

// Side view of the traction unit: a locomotive on two or three bogies, or the cars of a unit.
void disegna_fiancata(QPainter& p, const documenti& d, double bx, double by, double bl) {
  // bx and by are the upper left corner of the body and bl its length, in pixels; wheels, track
  // and names go below by, pantographs above it.
  const QColor cassa_colore = d.elettrotreno() ? QColor(230, 230, 225) : QColor(40, 90, 150);
  p.setPen(QPen(QColor(30, 30, 30), 2));
  if (d.elettrotreno()) {
    const auto u = d.unita();
    // Takes at least one vehicle for the width, so an empty list does not divide by zero. The TAF
    // is drawn taller, and y is set so that bodies of either height end at by + 110, level with
    // each other.
    const double n = double(std::max<size_t>(u.size(), 1)), w = bl / n, h = d.codice_mezzo() == "TAF" ? 130 : 100;
    for (size_t i = 0; i < u.size(); ++i) {
      const double x = bx + i * w + 3, y = by + 110 - h;
      p.fillRect(QRectF(x, y, w - 6, h), cassa_colore);
      p.drawRect(QRectF(x, y, w - 6, h));
      p.fillRect(QRectF(x, y + h - 30, w - 6, 10), QColor(40, 110, 60));
      const int finestre = 4;
      for (int k = 0; k < finestre; ++k) {
        p.fillRect(QRectF(x + 12 + k * (w - 30) / finestre, y + 14, (w - 30) / finestre - 8, 20), QColor(60, 80, 100));
        // A second row of windows for the TAF, whose data sheet gives seats on two decks.
        if (d.codice_mezzo() == "TAF")
          p.fillRect(QRectF(x + 12 + k * (w - 30) / finestre, y + 56, (w - 30) / finestre - 8, 20), QColor(60, 80, 100));
      }
      p.setBrush(QColor(30, 30, 30));
      for (double r : {x + 22, x + w - 28}) p.drawEllipse(QPointF(r, by + 122), 11, 11);
      // Clears the brush again; the next vehicle's outline would otherwise be filled with the
      // wheels' black.
      p.setBrush(Qt::NoBrush);
      // Pantographs: one on each TAF motor car, two on the ALe 642.
      std::vector<double> pantografi;
      // "elettromotrice" also contains "motrice", so the exact comparison has to come first for
      // the ALe 642 to get its two pantographs.
      if (u[i].ruolo == "elettromotrice") pantografi = {x + w / 4, x + 3 * w / 4 - 6};
      else if (u[i].ruolo.find("motrice") != std::string::npos) pantografi = {x + w / 2};
      for (double c : pantografi) {
        p.drawLine(QPointF(c - 20, y), QPointF(c, y - 26));
        p.drawLine(QPointF(c + 20, y), QPointF(c, y - 26));
        p.drawLine(QPointF(c - 18, y - 26), QPointF(c + 18, y - 26));
      }
      p.setFont(carattere(13, true));
      p.drawText(QRectF(x, by + 136, w - 6, 18), Qt::AlignCenter, q(u[i].sigla));
    }
    p.drawLine(QPointF(bx - 20, by + 133), QPointF(bx + bl + 20, by + 133));
    return;
  }
  const double bh = 110;
  QPainterPath cassa;
  cassa.moveTo(bx + 40, by);
  cassa.lineTo(bx + bl - 40, by);
  cassa.quadTo(bx + bl, by + 10, bx + bl, by + 55);
  cassa.lineTo(bx + bl, by + bh);
  cassa.lineTo(bx, by + bh);
  cassa.lineTo(bx, by + 55);
  cassa.quadTo(bx, by + 10, bx + 40, by);
  // The 444R alone takes the blue chosen above; other locomotives are drawn in brown.
  p.fillPath(cassa, d.codice_mezzo() == "444R" ? cassa_colore : QColor(120, 60, 40));
  p.drawPath(cassa);
  p.fillRect(QRectF(bx, by + 70, bl, 14), QColor(225, 225, 225));
  for (double x : {bx + 12.0, bx + bl - 52.0}) p.fillRect(QRectF(x, by + 22, 40, 28), QColor(200, 220, 235));
  // Spaced in fixed pixels: the last window ends at bx + 484, which suits the length of 600 the
  // caller passes.
  for (int k = 0; k < 6; ++k) p.fillRect(QRectF(bx + 110 + k * 66, by + 28, 44, 22), QColor(120, 150, 180));
  // The same two codes get three bogies here and the three-bogie wheel arrangement in
  // dati_tecnici; keep the two conditions alike.
  const bool tre = d.codice_mezzo() == "646" || d.codice_mezzo() == "645";
  const std::vector<double> carrelli = tre ? std::vector<double>{bx + 110, bx + bl / 2, bx + bl - 110}
                                           : std::vector<double>{bx + 130, bx + bl - 130};
  for (double c : carrelli) {
    p.fillRect(QRectF(c - 70, by + bh, 140, 18), QColor(50, 50, 50));
    p.setBrush(QColor(30, 30, 30));
    for (double r : {c - 42, c + 42}) p.drawEllipse(QPointF(r, by + bh + 30), 20, 20);
    p.setBrush(Qt::NoBrush);
  }
  p.drawLine(QPointF(bx - 20, by + bh + 52), QPointF(bx + bl + 20, by + bh + 52));
  for (double c : {bx + 170.0, bx + bl - 170.0}) {
    p.drawLine(QPointF(c - 30, by), QPointF(c, by - 38));
    p.drawLine(QPointF(c + 30, by), QPointF(c, by - 38));
    p.drawLine(QPointF(c - 28, by - 38), QPointF(c + 28, by - 38));
  }
}

QImage dati_mezzo(const documenti& d) {
  const int larghezza = 790, altezza = 590;
  QImage im(larghezza, altezza, QImage::Format_RGB32);
  im.fill(QColor(255, 255, 255));
  QPainter p(&im);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QColor(20, 20, 20));
  p.setFont(carattere(26, true));
  const std::string titolo = d.elettrotreno()
                                 ? (d.codice_mezzo() == "TAF" ? "Elettrotreno TAF" : "Elettromotrice " + d.sigla_mezzo())
                                 : "Locomotiva " + d.sigla_mezzo();
  p.drawText(QRectF(0, 12, larghezza, 36), Qt::AlignCenter, q(titolo + " - dati principali"));
  // 600 pixels long from x = 95, which centres it in the 790 pixel width. The drawing ends above y
  // = 275, where the table begins.
  disegna_fiancata(p, d, 95, 105, 600);
  double y = 275;
  for (const auto& [k, v] : dati_tecnici(d)) {
    p.setPen(QColor(215, 215, 215));
    p.drawLine(QPointF(40, y + 22), QPointF(larghezza - 40, y + 22));
    p.setPen(QColor(20, 20, 20));
    p.setFont(carattere(15, true));
    p.drawText(QRectF(40, y, 250, 22), Qt::AlignLeft | Qt::AlignVCenter, q(k));
    p.setFont(carattere(15));
    p.drawText(QRectF(290, y, larghezza - 330, 22), Qt::AlignLeft | Qt::AlignVCenter, q(v));
    // Twelve rows of 24 pixels run from 275 to 563, just above the closing note at 566. Each table
    // in dati_tecnici has twelve rows; one more would run into that note.
    y += 24;
  }
  p.setFont(carattere(12));
  p.setPen(QColor(90, 90, 90));
  p.drawText(QRectF(40, altezza - 24, larghezza - 80, 18), Qt::AlignLeft,
             q(d.elettrotreno() ? "Prima di partire: batterie inserite, chiave del banco, pantografo alzato, freno provato."
                                : "Prima di partire: pantografo alzato, interruttore rapido chiuso, freno continuo carico a 5 bar."));
  p.end();
  return im;
}

// The stops of a train's whole run. A scenario that changes to its next scenario while the
// train runs (object 106) goes on as that one, the same train from where it stands: its stops
// up to the next scenario's first station, then the next scenario's (and on along the chain).
// A chain that starts a new run at the end (another train, another engine) is not the train's.
std::vector<fermata_linea> corsa_del_treno(const linea_compilata& treno, const std::vector<linea_compilata>& treni) {
  std::vector<fermata_linea> corsa = treno.fermate;
  const linea_compilata* t = &treno;
  // Bounded by the number of trains, so scenarios that lead back to one another cannot keep the
  // loop going for ever.
  for (size_t passi = 0; passi < treni.size(); ++passi) {
    // A following scenario may be named without being the same run. It is joined on just when the
    // current scenario also holds the object that changes scenario on the move.
    bool in_corsa = false;
    for (const auto& s : t->segmenti)
      for (const auto& o : s.oggetti) in_corsa = in_corsa || o.codice == oggetto_cambio_scenario;
    // The last of the scenario's texts names the next one as line title, underscore, train title,
    // and is compared with that same form of each train. A train with fewer than two stops is not
    // accepted.
    const std::string& seguito = t->scenario.scritte[numero_scritte_scenario - 1];
    const linea_compilata* dopo = nullptr;
    for (const auto& u : treni)
      if (in_corsa && u.fermate.size() >= 2 && u.scenario.titolo_linea + "_" + u.scenario.titolo_treno == seguito) dopo = &u;
    if (!dopo) break;
    const auto giunzione = std::find_if(corsa.begin(), corsa.end(),
                                        [&](const fermata_linea& f) { return f.nome == dopo->fermate.front().nome; });
    // Without a shared station the two timetables cannot be joined, so the run stays as far as it
    // has been built.
    if (giunzione == corsa.end()) break;
    // The shared station keeps the earlier scenario's times, and the later one's copy of it is
    // skipped. A B C D continued by C D E becomes A B C, then D and E from the second.
    corsa.erase(giunzione + 1, corsa.end());
    corsa.insert(corsa.end(), dopo->fermate.begin() + 1, dopo->fermate.end());
    t = dopo;
  }
  return corsa;
}

bool salva_immagine(const QImage& im, const std::string& percorso, const char* formato) {
  return scrittura::scrivi_immagine(im, percorso, formato, 92);
}

}  // namespace
}  // namespace vardomix

int main(int argc, char** argv) {
  using namespace vardomix;
  if (argc != 5 && argc != 6) {
    std::fprintf(stderr, "uso: %s <descrizione.txt> <treno.txt> <note_treni.txt> <cartella scenari> [<segno>]\n", argv[0]);
    return 2;
  }
  // Must come before the application object, which chooses its platform when it is built.
  // "offscreen" lets the pictures be drawn on a machine without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);

  const auto testo = leggi_file_intero(argv[1], size_t(16) << 20);
  if (!testo) {
    std::fprintf(stderr, "documenti: non leggo %s\n", argv[1]);
    return 1;
  }
  tipo_catalogo catalogo;
  std::string problema;
  // Read before the trains are compiled, because the route builder takes the catalogue as an
  // argument.
  if (!leggi_catalogo_sorgente(argv[2], catalogo, problema)) {
    std::fprintf(stderr, "documenti: %s\n", problema.c_str());
    return 1;
  }
  note_treni testi_note;
  if (!leggi_note(argv[3], testi_note, problema)) {
    std::fprintf(stderr, "documenti: %s\n", problema.c_str());
    return 1;
  }
  const std::string descrizione(testo->begin(), testo->end());
  std::vector<linea_compilata> treni;
  errore_linea errore;
  if (!compila_treni(descrizione, &catalogo, treni, errore) || treni.empty()) {
    std::fprintf(stderr, "documenti: %s: %s\n", argv[1], errore.messaggio.c_str());
    return 1;
  }
  const dati_extra extra = leggi_extra(descrizione);
  const std::string cartella = std::string(argv[4]) + "/";
  // A named empty section for lines and trains the notes do not mention. documenti keeps a
  // reference to it, so it has to live as long as the loop.
  const voci_note vuote;
  // The line's ends and its profile: those of its longest run.
  std::string capolinea_1, capolinea_2;
  // Points into treni, and the loop below compares addresses with it, so the vector must not
  // change from here on. Of several runs of equal length the first is taken. The length is that of
  // each train's own stops, without the scenario it may run on into.
  const linea_compilata* piu_lunga = nullptr;
  for (const linea_compilata& t : treni)
    if (t.fermate.size() >= 2 &&
        (!piu_lunga || t.fermate.back().punto_fermata - t.fermate.front().punto_fermata >
                           piu_lunga->fermate.back().punto_fermata - piu_lunga->fermate.front().punto_fermata)) {
      piu_lunga = &t;
      capolinea_1 = t.fermate.front().nome;
      capolinea_2 = t.fermate.back().nome;
    }
  bool ok = true;
  for (const linea_compilata& linea : treni) {
    if (!ok) break;
    // A train without a timetable has no papers to make (the coverage test names it).
    if (linea.fermate.size() < 2) {
      std::fprintf(stderr, "documenti: il treno %s non ha due stazioni: nessuna carta\n",
                   utf8_da_cp1252(linea.scenario.titolo_treno).c_str());
      // Not counted as a failure: the other trains still get their papers and the program can end
      // with 0.
      continue;
    }
    // Decoded to UTF-8, the form the section names of the notes file are compared in and the file
    // names are built from.
    const std::string nome_linea = utf8_da_cp1252(linea.scenario.titolo_linea);
    const std::string nome_treno = utf8_da_cp1252(linea.scenario.titolo_treno);
    const auto nl = testi_note.linee.find(nome_linea);
    const auto nt = testi_note.treni.find(nome_linea + " " + nome_treno);
    documenti d{linea,
                catalogo,
                extra,
                nl == testi_note.linee.end() ? vuote : nl->second,
                nt == testi_note.treni.end() ? vuote : nt->second,
                capolinea_1,
                capolinea_2,
                corsa_del_treno(linea, treni)};
    const std::string base = cartella + nome_linea + "_" + nome_treno + "_";
    // The && chain stops at the first paper that cannot be written, and the loop then ends before
    // the next train.
    ok = scrivi_testo(base + "scheda_treno.txt", scheda_treno(d)) && scrivi_testo(base + "orario.txt", orario(d)) &&
         scrivi_testo(base + "rallentamenti.txt", rallentamenti(d)) && scrivi_file_intero(base + "note.rtf", note(d)) &&
         salva_immagine(dati_mezzo(d), base + "dmdt" + d.codice_mezzo() + " dati principali.bmp", "BMP");
    // The line's profile once: stations and slow-downs are the line's.
    if (ok && &linea == piu_lunga) ok = salva_immagine(profilo(d), cartella + nome_linea + "_linea Profilo della linea.jpg", "JPG");
  }
  // Written after everything else and just when all writes succeeded; a failed run leaves without
  // it and returns 1.
  if (ok && argc == 6) ok = scrivi_file_intero(argv[5], "");
  if (!ok) {
    std::fprintf(stderr, "documenti: impossibile scrivere i documenti in %s\n", argv[4]);
    return 1;
  }
  return 0;
}
