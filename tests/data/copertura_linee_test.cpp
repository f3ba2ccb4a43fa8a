// The installed lines show everything the scenery can draw: every object code and every
// variant its drawer picks by the object's words (read from the drawers' dispatch: the object
// pass of the view, the pole and wire passes, the tunnel mouths, the kilometre posts), and every
// station layout family with the track geometry its poles and wires assume and the variants
// its pass picks by the station's bytes (the train's track, the name boards, a terminus) and by
// the station before it (the join of its wires to a double track). The tables below
// are what must appear; the test reads the compiled scenarios of the program folder, so a
// later change of a line description cannot silently drop one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/numeri.h"
#include "scenario/progressiva.h"
#include "scenario/tipi_scenario.h"
#include "scenery/signals/caratteristiche_segnale.h"

namespace vardomix::prova_copertura_linee {
namespace {

// One installed scenario: its record and its object table.
struct scenario_installato {
  std::string nome;  // file name without .si3
  tipo_scenario sc;
  std::vector<tipo_segmento> tratti;

  // Sections of the route itself (the table runs 7 km further).
  size_t fine_linea() const { return std::min(tratti.size(), static_cast<size_t>(sc.lunghezza / 50 + 1)); }
  bool coperto(size_t k) const { return k < tratti.size() && tratti[k].galleria != 0; }
  bool ha(size_t k, int codice) const {
    if (k >= tratti.size()) return false;
    for (const auto& o : tratti[k].oggetti)
      if (o.codice == codice) return true;
    return false;
  }
};

const std::vector<scenario_installato>& installati() {
  static const std::vector<scenario_installato> elenco = [] {
    namespace fs = std::filesystem;
    std::vector<scenario_installato> v;
    const fs::path cartella = fs::path(VARDOMIX_PROGRAMMA_BUILD) / "scenari";
    for (const auto& voce : fs::directory_iterator(cartella)) {
      if (voce.path().extension() != ".si3") continue;
      scenario_installato s;
      s.nome = voce.path().stem().string();
      if (!leggi_file_scenario(voce.path().string(), s.sc).letto) continue;
      fs::path tabella = voce.path();
      tabella.replace_extension(".da3");
      // The table holds the sections of the route and 7 km more, as the program reads it.
      s.tratti.resize(static_cast<size_t>(numero_tratti_per_lunghezza(s.sc.lunghezza)) + 1);
      const auto letta = leggi_file_segmenti(tabella.string(), s.tratti);
      if (!letta.letto || letta.troncato) continue;
      v.push_back(std::move(s));
    }
    return v;
  }();
  return elenco;
}

// --- objects --------------------------------------------------------------------------------

using prova_oggetto = bool (*)(const scenario_installato&, size_t sezione, const tipo_oggetto&);

struct voce_oggetto {
  const char* cosa;
  int codice;
  prova_oggetto vale;
};

int cifra(int parola, int peso) { return Mod(static_cast<int32_t>(Int(std::abs(parola) / double(peso))), 10); }
tipo_caratteristiche_segnale caratteristiche(const tipo_oggetto& o) {
  return decodifica_caratteristiche(o.parametri[1], o.parametri[2], o.parametri[3], o.parametri[4]);
}
bool sempre(const scenario_installato&, size_t, const tipo_oggetto&) { return true; }
// What passes under a bridge (object 87 whose word 3 is not the river's 1): a road of kind
// word 4 mod 1000, or else a railway of group word 4 / 1000.
template <int tipo>
bool strada(const scenario_installato&, size_t, const tipo_oggetto& o) {
  return o.parametri[3] != 1 && Mod(o.parametri[4], 1000) == tipo;
}
int ferrovia(const tipo_oggetto& o) {
  return o.parametri[3] != 1 && Mod(o.parametri[4], 1000) == 0 ? static_cast<int>(Int(o.parametri[4] / 1000.0)) : 0;
}

// Every entry: what a driver sees, the code, and which of its objects show it.
const voce_oggetto oggetti_attesi[] = {
    // Main signal: the heads by the units digit of word 4, the rappel boards, the square plates
    // of the right-hand lamps; with object 103 in its section, a level crossing's own signal.
    {"segnale: testa di sinistra su palo a strisce", 1,
     [](const scenario_installato&, size_t, const tipo_oggetto& o) { return Mod(o.parametri[4], 10) / 3 == 1; }},
    {"segnale: testa di sinistra su palo semplice", 1,
     [](const scenario_installato&, size_t, const tipo_oggetto& o) { return Mod(o.parametri[4], 10) / 3 >= 2; }},
    {"segnale: testa di destra su palo a strisce", 1,
     [](const scenario_installato&, size_t, const tipo_oggetto& o) { return Mod(o.parametri[4], 10) % 3 == 1; }},
    {"segnale: testa di destra su palo semplice", 1,
     [](const scenario_installato&, size_t, const tipo_oggetto& o) { return Mod(o.parametri[4], 10) % 3 == 2; }},
    {"segnale: rappel della testa di sinistra", 1,
     [](const scenario_installato&, size_t, const tipo_oggetto& o) { return cifra(o.parametri[4], 10) > 0; }},
    {"segnale: rappel della testa di destra", 1,
     [](const scenario_installato&, size_t, const tipo_oggetto& o) { return o.parametri[4] / 200 > 0; }},
    {"segnale: luci di destra su vela quadra", 1,
     [](const scenario_installato&, size_t, const tipo_oggetto& o) {
       return Mod(o.parametri[4], 10) % 3 != 0 && cifra(o.parametri[4], 100) % 2 == 1;
     }},
    {"segnale di protezione propria di un passaggio a livello", 1,
     [](const scenario_installato& s, size_t k, const tipo_oggetto&) { return s.ha(k, 103); }},
    // Features below the heads (101 left, 102 right) and below the departure signals (110).
    {"caratteristiche: tabella triangolare", 101,
     [](const scenario_installato&, size_t, const tipo_oggetto& o) { return caratteristiche(o).tabella_triangolare == 1; }},
    {"caratteristiche: tabella triangolare con «60»", 101,
     [](const scenario_installato&, size_t, const tipo_oggetto& o) { return caratteristiche(o).tabella_triangolare == 2; }},
    {"caratteristiche: tabella della lettera permissiva", 101,
     [](const scenario_installato&, size_t, const tipo_oggetto& o) { return caratteristiche(o).indicatore_permissivo >= 2; }},
    {"caratteristiche: riga «P» della tabella informativa", 101,
     [](const scenario_installato&, size_t, const tipo_oggetto& o) { return caratteristiche(o).indicatore_permissivo == 1; }},
    {"caratteristiche: tabella dell'itinerario", 101,
     [](const scenario_installato&, size_t, const tipo_oggetto& o) { return caratteristiche(o).itinerario >= 1; }},
    {"caratteristiche: indicatore di avvio e avanzamento", 101,
     [](const scenario_installato&, size_t, const tipo_oggetto& o) {
       const auto c = caratteristiche(o);
       return c.avanzamento + c.avvio >= 1;
     }},
    {"caratteristiche: numero del segnale", 101,
     [](const scenario_installato&, size_t, const tipo_oggetto& o) { return caratteristiche(o).numero > 0; }},
    {"caratteristiche: progressiva", 101,
     [](const scenario_installato&, size_t, const tipo_oggetto& o) {
       const auto c = caratteristiche(o);
       return c.progressiva_km + c.progressiva_m > 0;
     }},
    {"caratteristiche: progressiva rossa", 101,
     [](const scenario_installato&, size_t, const tipo_oggetto& o) { return caratteristiche(o).progressiva_rossa == 1; }},
    {"caratteristiche: riga dei passaggi a livello", 101,
     [](const scenario_installato&, size_t, const tipo_oggetto& o) { return caratteristiche(o).passaggi_livello > 0; }},
    {"caratteristiche: cartello interno/esterno con i colori della protezione", 101,
     [](const scenario_installato&, size_t, const tipo_oggetto& o) { return caratteristiche(o).cartello_interno_esterno == 1; }},
    {"caratteristiche: cartello interno/esterno con i colori della partenza", 101,
     [](const scenario_installato&, size_t, const tipo_oggetto& o) { return caratteristiche(o).cartello_interno_esterno == 2; }},
    {"caratteristiche della testa di destra", 102, sempre},
    {"caratteristiche di un segnale di partenza", 110, sempre},
    // Slow-down boards: the left-hand board always, the right-hand one when word 2 asks.
    {"tabella di fine rallentamento", 2, sempre},
    {"tabella di fine rallentamento anche a destra", 2,
     [](const scenario_installato&, size_t, const tipo_oggetto& o) { return o.parametri[2] != 0; }},
    {"tabella di inizio rallentamento", 3, sempre},
    {"tabella di inizio rallentamento anche a destra", 3,
     [](const scenario_installato&, size_t, const tipo_oggetto& o) { return o.parametri[2] != 0; }},
    {"tabella di avviso di rallentamento", 4, sempre},
    {"tabella di avviso di rallentamento anche a destra", 4,
     [](const scenario_installato&, size_t, const tipo_oggetto& o) { return o.parametri[2] != 0; }},
    {"tavole a strisce del rallentamento", 5,
     [](const scenario_installato&, size_t, const tipo_oggetto& o) { return o.valore % 2 == 0; }},
    {"tavole a strisce del rallentamento anche a destra", 5,
     [](const scenario_installato&, size_t, const tipo_oggetto& o) { return o.valore % 2 == 0 && o.parametri[2] != 0; }},
    // Speed indicators: each word holds the left board's value in its hundreds, the right's below.
    {"indicatore di velocità a sinistra", 6,
     [](const scenario_installato&, size_t, const tipo_oggetto& o) { return o.parametri[1] > 100; }},
    {"indicatore di velocità a destra", 6,
     [](const scenario_installato&, size_t, const tipo_oggetto& o) { return Mod(o.parametri[1], 100) != 0; }},
    {"indicatore di velocità con la seconda velocità", 6,
     [](const scenario_installato&, size_t, const tipo_oggetto& o) { return o.parametri[2] != 0; }},
    {"indicatore di velocità con la terza velocità", 6,
     [](const scenario_installato&, size_t, const tipo_oggetto& o) { return o.parametri[3] != 0; }},
    {"indicatore di velocità con una striscia al piede", 6,
     [](const scenario_installato&, size_t, const tipo_oggetto& o) {
       return o.parametri[4] / 10 == 1 || Mod(o.parametri[4], 10) == 1;
     }},
    {"indicatore di velocità con due strisce al piede", 6,
     [](const scenario_installato&, size_t, const tipo_oggetto& o) {
       return o.parametri[4] / 10 >= 2 || Mod(o.parametri[4], 10) >= 2;
     }},
    {"garitta", 11, sempre},
    {"cartello indicatore", 14, sempre},
    // Neutral sections: a span without wire, or wires ending at their buffer stops.
    {"tratto neutro che interrompe il filo", 30,
     [](const scenario_installato&, size_t, const tipo_oggetto& o) { return o.parametri[3] == 2 && o.parametri[4] > 0; }},
    {"tratto neutro con i fili che finiscono ai tamponi", 30,
     [](const scenario_installato&, size_t, const tipo_oggetto& o) { return o.parametri[3] != 2 && o.parametri[4] > 0; }},
    {"tabelle del tratto neutro", 30,
     [](const scenario_installato&, size_t, const tipo_oggetto& o) { return o.valore == 1; }},
    {"tratto neutro sul filo dell'altro binario", 30,
     [](const scenario_installato&, size_t, const tipo_oggetto& o) { return cifra(o.parametri[4], 10) == 1; }},
    {"tabella di abbassamento pantografi con due barre sfalsate", 33,
     [](const scenario_installato&, size_t, const tipo_oggetto& o) { return o.parametri[1] == 0; }},
    {"tabella di abbassamento pantografi con la barra orizzontale", 33,
     [](const scenario_installato&, size_t, const tipo_oggetto& o) { return o.parametri[1] == 1; }},
    {"tabella di abbassamento pantografi con la barra verticale", 33,
     [](const scenario_installato&, size_t, const tipo_oggetto& o) { return o.parametri[1] == 2; }},
    {"tabella di abbassamento pantografi senza barre", 33,
     [](const scenario_installato&, size_t, const tipo_oggetto& o) { return o.parametri[1] >= 3; }},
    // Level crossings.
    {"segnale di protezione di un passaggio a livello senza barriere", 55, sempre},
    {"avviso di un passaggio a livello senza barriere", 56, sempre},
    {"passaggio a livello con barriere intere", 57,
     [](const scenario_installato&, size_t, const tipo_oggetto& o) { return Mod(o.parametri[1], 10) == 0; }},
    {"passaggio a livello con semibarriere", 57,
     [](const scenario_installato&, size_t, const tipo_oggetto& o) { return Mod(o.parametri[1], 10) == 1; }},
    {"passaggio a livello senza barriere", 57,
     [](const scenario_installato&, size_t, const tipo_oggetto& o) { return Mod(o.parametri[1], 10) == 2; }},
    {"targhe identificative del passaggio a livello", 57,
     [](const scenario_installato&, size_t, const tipo_oggetto& o) { return o.parametri[3] > 0; }},
    {"cartello giallo «PL»", 58, sempre},
    {"tabella della progressiva del passaggio a livello", 59, sempre},
    // Boards by the track.
    {"cartello «C»", 60, [](const scenario_installato&, size_t, const tipo_oggetto& o) { return o.parametri[1] == 0; }},
    {"cartello «C» barrata", 60, [](const scenario_installato&, size_t, const tipo_oggetto& o) { return o.parametri[1] == 1; }},
    {"cartello «F»", 60, [](const scenario_installato&, size_t, const tipo_oggetto& o) { return o.parametri[1] == 2; }},
    {"cartello «S»", 60, [](const scenario_installato&, size_t, const tipo_oggetto& o) { return o.parametri[1] == 3; }},
    {"cartello cfs a sinistra", 60,
     [](const scenario_installato&, size_t, const tipo_oggetto& o) { return o.parametri[2] == 0 || o.parametri[2] == 2; }},
    {"cartello cfs a destra", 60,
     [](const scenario_installato&, size_t, const tipo_oggetto& o) { return o.parametri[2] == 1 || o.parametri[2] == 2; }},
    {"tabella «COD»", 61, [](const scenario_installato&, size_t, const tipo_oggetto& o) { return o.parametri[1] <= 3; }},
    {"tabella «COD» tratteggiata", 61,
     [](const scenario_installato&, size_t, const tipo_oggetto& o) { return o.parametri[1] <= 3 && Mod(o.parametri[1], 2) == 1; }},
    {"tabella «COD» con la barra", 61,
     [](const scenario_installato&, size_t, const tipo_oggetto& o) { return o.parametri[1] == 2 || o.parametri[1] == 3; }},
    {"tabella «NC»", 61, [](const scenario_installato&, size_t, const tipo_oggetto& o) { return o.parametri[1] > 3; }},
    {"tabella «NC» tratteggiata", 61,
     [](const scenario_installato&, size_t, const tipo_oggetto& o) { return o.parametri[1] > 3 && Mod(o.parametri[1], 2) == 1; }},
    {"tabella «tip»", 62, sempre},
    {"tabella di fermata senza targa", 63, [](const scenario_installato&, size_t, const tipo_oggetto& o) { return o.parametri[1] == 0; }},
    {"tabella di fermata con la targa a una banda", 63,
     [](const scenario_installato&, size_t, const tipo_oggetto& o) { return o.parametri[1] == 1; }},
    {"tabella di fermata con la targa a due bande", 63,
     [](const scenario_installato&, size_t, const tipo_oggetto& o) { return o.parametri[1] == 2; }},
    {"tabella di fermata a sinistra", 63,
     [](const scenario_installato&, size_t, const tipo_oggetto& o) { return o.parametri[2] == 0 || o.parametri[2] == 2; }},
    {"tabella di fermata a destra", 63,
     [](const scenario_installato&, size_t, const tipo_oggetto& o) { return o.parametri[2] == 1 || o.parametri[2] == 2; }},
    // Pictures, coupling targets, fog.
    {"immagine dello scenario", 70, [](const scenario_installato& s, size_t k, const tipo_oggetto&) { return s.ha(k, 71); }},
    {"veicolo da agganciare", 75, sempre},
    {"fiancate dei veicoli da agganciare", 76, sempre},
    {"banco di nebbia", 80, [](const scenario_installato&, size_t, const tipo_oggetto& o) { return o.parametri[1] > 0; }},
    // Works.
    {"ponte con parapetti", 86,
     [](const scenario_installato&, size_t, const tipo_oggetto& o) { return o.valore == 1 && o.parametri[2] == 0; }},
    {"ponte a travate", 86,
     [](const scenario_installato&, size_t, const tipo_oggetto& o) { return o.valore == 1 && o.parametri[2] != 0; }},
    {"fiume sotto la linea", 87, [](const scenario_installato&, size_t, const tipo_oggetto& o) { return o.parametri[3] == 1; }},
    // Roads under the line by their kind (word 4 below 1000): 10 m wide 1 to 3, 14 m 4 to 6,
    // then 21, 28 and 37 m; 1 and 4 bare, 2 and 5 with a dashed centre line, 3 and 6 a solid one,
    // 7 to 9 carriageways with their lanes and a median.
    {"strada di 10 m senza segnaletica sotto la linea", 87, strada<1>},
    {"strada di 10 m con la mezzeria tratteggiata sotto la linea", 87, strada<2>},
    {"strada di 10 m con la mezzeria continua sotto la linea", 87, strada<3>},
    {"strada di 14 m senza segnaletica sotto la linea", 87, strada<4>},
    {"strada di 14 m con la mezzeria tratteggiata sotto la linea", 87, strada<5>},
    {"strada di 14 m con la mezzeria continua sotto la linea", 87, strada<6>},
    {"strada di 21 m a due carreggiate sotto la linea", 87, strada<7>},
    {"strada di 28 m a due carreggiate sotto la linea", 87, strada<8>},
    {"strada di 37 m a due carreggiate di tre corsie sotto la linea", 87, strada<9>},
    // Railways by their group (word 4 in thousands): 1 to 4 that many tracks without catenary,
    // 5 to 8 electrified tracks with their masts and wire.
    {"ferrovia senza catenaria sotto la linea", 87,
     [](const scenario_installato&, size_t, const tipo_oggetto& o) { return ferrovia(o) >= 1 && ferrovia(o) <= 4; }},
    {"ferrovia elettrificata sotto la linea", 87,
     [](const scenario_installato&, size_t, const tipo_oggetto& o) { return ferrovia(o) >= 5 && ferrovia(o) <= 8; }},
    {"cavalcavia", 88, [](const scenario_installato&, size_t, const tipo_oggetto& o) { return o.valore == 1; }},
    // Mountain colours of a tunnel: its byte chooses the record.
    {"colore delle facce della montagna", 90, [](const scenario_installato&, size_t, const tipo_oggetto& o) { return o.valore == 0; }},
    {"colore del bordo delle facce della montagna", 90,
     [](const scenario_installato&, size_t, const tipo_oggetto& o) { return o.valore == 1; }},
    {"colore del portale", 90, [](const scenario_installato&, size_t, const tipo_oggetto& o) { return o.valore == 2; }},
    {"colore dei giunti del portale", 90, [](const scenario_installato&, size_t, const tipo_oggetto& o) { return o.valore == 3; }},
    // Junctions, the junction's own slot: direction (word 1 units), kind (word 3).
    {"bivio in avanti con la curva del deviato", 95,
     [](const scenario_installato&, size_t, const tipo_oggetto& o) {
       return o.parametri[4] == 0 && Mod(o.parametri[1], 10) == 0 && o.parametri[3] == 1;
     }},
    {"bivio all'indietro con la curva del deviato", 95,
     [](const scenario_installato&, size_t, const tipo_oggetto& o) {
       return o.parametri[4] == 0 && Mod(o.parametri[1], 10) == 1 && o.parametri[3] == 1;
     }},
    {"bivio in avanti che segue la curvatura della linea", 95,
     [](const scenario_installato&, size_t, const tipo_oggetto& o) {
       return o.parametri[4] == 0 && Mod(o.parametri[1], 10) == 0 && o.parametri[3] != 1;
     }},
    {"bivio all'indietro con la piega fissa", 95,
     [](const scenario_installato&, size_t, const tipo_oggetto& o) {
       return o.parametri[4] == 0 && Mod(o.parametri[1], 10) == 1 && o.parametri[3] != 1;
     }},
    {"portali larghi sul bivio", 95, [](const scenario_installato&, size_t, const tipo_oggetto& o) { return o.parametri[4] != 0; }},
    // Boards on the poles: word 1's tens the kinds (left Int(/3), right mod 3), words 2 and 4
    // the yellow stripes, word 3 and the byte the tall form.
    {"tavola art. 53bis", 99, sempre},
    {"tavola a strisce inclinate sul palo di sinistra", 100,
     [](const scenario_installato&, size_t, const tipo_oggetto& o) { return o.parametri[1] / 10 / 3 >= 2; }},
    {"tavola a strisce orizzontali sul palo di sinistra", 100,
     [](const scenario_installato&, size_t, const tipo_oggetto& o) { return o.parametri[1] / 10 / 3 == 1; }},
    {"tavola a strisce inclinate sul palo di destra", 100,
     [](const scenario_installato&, size_t, const tipo_oggetto& o) { return o.parametri[1] / 10 % 3 == 2; }},
    {"tavola a strisce orizzontali sul palo di destra", 100,
     [](const scenario_installato&, size_t, const tipo_oggetto& o) { return o.parametri[1] / 10 % 3 == 1; }},
    {"tavola con la striscia gialla a sinistra", 100,
     [](const scenario_installato&, size_t, const tipo_oggetto& o) { return o.parametri[1] / 10 / 3 > 0 && o.parametri[2] > 0; }},
    {"tavola con la striscia gialla a destra", 100,
     [](const scenario_installato&, size_t, const tipo_oggetto& o) { return o.parametri[1] / 10 % 3 > 0 && o.parametri[4] > 0; }},
    {"tavola alta a sinistra", 100,
     [](const scenario_installato&, size_t, const tipo_oggetto& o) { return o.parametri[1] / 10 / 3 > 0 && o.parametri[3] > 0; }},
    {"tavola alta a destra", 100,
     [](const scenario_installato&, size_t, const tipo_oggetto& o) { return o.parametri[1] / 10 % 3 > 0 && o.valore > 0; }},
    {"marmotta di sinistra", 104, [](const scenario_installato&, size_t, const tipo_oggetto& o) { return o.parametri[1] > 0; }},
    {"marmotta di destra", 104, [](const scenario_installato&, size_t, const tipo_oggetto& o) { return o.parametri[2] > 0; }},
    {"cambio del numero di binari", 120, sempre},
    {"tratto senza catenaria", 130, [](const scenario_installato&, size_t, const tipo_oggetto& o) { return o.parametri[1] == 0; }},
    {"pali a mensola", 130, [](const scenario_installato&, size_t, const tipo_oggetto& o) { return o.parametri[1] == 1; }},
    {"portali", 130, [](const scenario_installato&, size_t, const tipo_oggetto& o) { return o.parametri[1] == 2; }},
};

// --- what the sections show -----------------------------------------------------------------

using prova_tratto = bool (*)(const scenario_installato&, size_t sezione);

struct voce_tratto {
  const char* cosa;
  prova_tratto vale;
};

// A tunnel's first section: its covered byte chooses the mountain over the entrance.
int montagna(const scenario_installato& s, size_t k) {
  return k > 0 && s.coperto(k) && !s.coperto(k - 1) ? s.tratti[k].galleria : 0;
}
// The kilometre post the passes draw at a walk metre: chainage …050 ascending, …950 descending.
bool cippo(const scenario_installato& s, size_t k) {
  bool decrescente = false;
  const int32_t p = progressiva_di(s.sc.progressive, static_cast<int32_t>(50 * k), &decrescente);
  return Mod(p, 1000) == (decrescente ? 950 : 50);
}

const voce_tratto tratti_attesi[] = {
    {"montagna grande", [](const scenario_installato& s, size_t k) { return montagna(s, k) == 1; }},
    {"due colline", [](const scenario_installato& s, size_t k) { return montagna(s, k) == 2; }},
    {"crinale sul varco fra due gallerie", [](const scenario_installato& s, size_t k) { return montagna(s, k) == 3; }},
    {"colline basse", [](const scenario_installato& s, size_t k) { return montagna(s, k) == 4; }},
    {"variante della montagna grande",
     [](const scenario_installato& s, size_t k) { return montagna(s, k) >= 6 && montagna(s, k) <= 29; }},
    {"cippo chilometrico", [](const scenario_installato& s, size_t k) { return cippo(s, k) && !s.ha(k, 3); }},
    {"cippo chilometrico accanto alla tabella di inizio rallentamento",
     [](const scenario_installato& s, size_t k) { return cippo(s, k) && s.ha(k, 3); }},
};

// --- stations -------------------------------------------------------------------------------

using prova_stazione = bool (*)(const scenario_installato&, const tipo_stazione&);

struct voce_stazione {
  const char* cosa;
  prova_stazione vale;
};

bool tra(int t, int a, int b) { return t >= a && t <= b; }
bool in_galleria(const scenario_installato& s, const tipo_stazione& st) {
  return s.coperto(static_cast<size_t>(CLng(st.centro / 50.0)));
}
// Layout 24 codes, layout 7 codes.
bool famiglia_24(int t) { return t == 11 || t == 12 || tra(t, 21, 28) || t == 61 || t == 62; }
// The layouts whose poles-and-objects pass is that of layout 7: 7, 760 and 460.
bool famiglia_7(int t) { return tra(t, 1, 8) || tra(t, 41, 48) || tra(t, 51, 54); }

// The station before this one on the line: record 0, the empty one, before the first.
const tipo_stazione& precedente(const scenario_installato& s, const tipo_stazione& st) {
  const auto i = &st - s.sc.stazioni.data();
  return s.sc.stazioni[static_cast<size_t>(std::max<std::ptrdiff_t>(0, i - 1))];
}

// Tracks of the line at a metre, as the track-count changes (object 120, word 1) leave them;
// two before the first change, as the run starts.
int binari_a(const scenario_installato& s, int32_t metro) {
  int n = 2;
  for (size_t k = 0; k <= static_cast<size_t>(metro / 50) && k < s.tratti.size(); ++k)
    for (const auto& o : s.tratti[k].oggetti)
      if (o.codice == 120) n = o.parametri[1];
  return n;
}

// The track bed's station rows by the station's codice_scambi, as the layout's poles and wires
// expect them: layouts 7 the rows of 7, 760 those of 760 (50 m longer at each end), 23 and bu2
// their own, 2360 and bu260 the longer rows with the 160 m eases.
bool binari_come_i_pali(const tipo_stazione& st) {
  const int t = st.tipo, c = st.codice_scambi;
  if (tra(t, 1, 8)) return c != 2;
  if (tra(t, 41, 48)) return c == 2;
  if (t == 75 || t == 76 || t == 91 || t == 92) return c != 4;
  if (t == 85 || t == 86 || t == 101 || t == 102) return c == 4;
  return true;
}

const voce_stazione stazioni_attese[] = {
    {"disposizione 7", [](const scenario_installato&, const tipo_stazione& st) { return tra(st.tipo, 1, 8); }},
    {"disposizione 7 di testa, sette binari sotto la tettoia",
     [](const scenario_installato&, const tipo_stazione& st) { return (tra(st.tipo, 1, 8) || tra(st.tipo, 41, 48)) && st.caratteristica_2 == 1; }},
    {"disposizione 7 con il treno sul secondo binario di stazione",
     [](const scenario_installato&, const tipo_stazione& st) { return tra(st.tipo, 1, 8) && st.binario_laterale != 0; }},
    {"disposizione 760", [](const scenario_installato&, const tipo_stazione& st) { return tra(st.tipo, 41, 48); }},
    {"disposizione 760 di testa",
     [](const scenario_installato&, const tipo_stazione& st) { return tra(st.tipo, 41, 48) && st.caratteristica_2 == 1; }},
    {"disposizione 760 con il treno sul secondo binario di stazione",
     [](const scenario_installato&, const tipo_stazione& st) { return tra(st.tipo, 41, 48) && st.binario_laterale != 0; }},
    // posa_cartelli_nome: the name boards 250, 150 and 0 m before the end and the building
    // anchored at the end, in the layouts whose pass reads it.
    {"cartelli del nome posati dalla fine della stazione",
     [](const scenario_installato&, const tipo_stazione& st) { return famiglia_7(st.tipo) && st.caratteristica_1 == 1; }},
    // raccordo_linea_aerea of the station before, on a double-track line that begins after it:
    // the pass of the next station draws the joining spans at its end + 150 and + 50 m. That
    // station is the current one there when its start lies less than 1,250 m ahead of a train
    // still less than 100 m past the end of the one before (75 m past which that one is left),
    // and both spans lie before its own start.
    {"raccordo dei fili della stazione precedente al doppio binario",
     [](const scenario_installato& s, const tipo_stazione& st) {
       const tipo_stazione& pr = precedente(s, st);
       return famiglia_7(st.tipo) && pr.tipo != 0 && pr.scambi_esterni == 1 && st.inizio > pr.fine + 150 &&
              st.inizio < pr.fine + 1350 && binari_a(s, pr.fine + 50) == 2 && binari_a(s, pr.fine + 150) == 2;
     }},
    {"disposizione 460", [](const scenario_installato&, const tipo_stazione& st) { return tra(st.tipo, 51, 54); }},
    {"disposizione 23", [](const scenario_installato&, const tipo_stazione& st) { return st.tipo == 75 || st.tipo == 76; }},
    {"disposizione 2360", [](const scenario_installato&, const tipo_stazione& st) { return st.tipo == 85 || st.tipo == 86; }},
    {"disposizione bu2", [](const scenario_installato&, const tipo_stazione& st) { return st.tipo == 91 || st.tipo == 92; }},
    {"disposizione bu260", [](const scenario_installato&, const tipo_stazione& st) { return st.tipo == 101 || st.tipo == 102; }},
    {"disposizione bu260 con il treno sul binario d'incrocio",
     [](const scenario_installato&, const tipo_stazione& st) { return (st.tipo == 101 || st.tipo == 102) && st.binario_laterale != 0; }},
    {"disposizione bu1 all'aperto",
     [](const scenario_installato& s, const tipo_stazione& st) { return tra(st.tipo, 111, 128) && !in_galleria(s, st); }},
    {"disposizione bu1 in galleria",
     [](const scenario_installato& s, const tipo_stazione& st) { return tra(st.tipo, 111, 128) && in_galleria(s, st); }},
    {"disposizione 24 con i binari di stazione",
     [](const scenario_installato& s, const tipo_stazione& st) {
       return famiglia_24(st.tipo) && st.lato_marciapiede != 0 && !in_galleria(s, st);
     }},
    {"disposizione 24 senza binari di stazione",
     [](const scenario_installato& s, const tipo_stazione& st) {
       return famiglia_24(st.tipo) && st.lato_marciapiede == 0 && st.caratteristica_2 == 0 && !in_galleria(s, st);
     }},
    {"disposizione 24 in galleria",
     [](const scenario_installato& s, const tipo_stazione& st) { return famiglia_24(st.tipo) && in_galleria(s, st); }},
    {"disposizione 24 di testa, due binari sotto la tettoia",
     [](const scenario_installato& s, const tipo_stazione& st) {
       return famiglia_24(st.tipo) && st.caratteristica_2 == 1 && !in_galleria(s, st);
     }},
    // The orientation boards stand from centro + 30 m; one of them must fall on a walk step
    // before the end of the station, where the pass draws them.
    {"tabelle di orientamento",
     [](const scenario_installato&, const tipo_stazione& st) {
       if (st.opzione_2 == 0) return false;
       for (int32_t offset : {30, 120, 157, 195, 232})
         for (int32_t m = st.centro + offset + 1; m < st.centro + offset + 50; ++m)
           if (m % 50 == 0 && m < st.fine) return true;
       return false;
     }},
};

template <typename F>
void per_ogni_stazione(F f) {
  for (const auto& s : installati())
    for (size_t i = 1; i < s.sc.stazioni.size() && s.sc.stazioni[i].tipo != 0; ++i) f(s, s.sc.stazioni[i]);
}

TEST(CoperturaLinee, LeLineeSonoInstallate) {
  ASSERT_GE(installati().size(), 7u);
  for (const auto& s : installati()) {
    EXPECT_GT(s.fine_linea(), 10u) << s.nome;
    EXPECT_GT(s.sc.stazioni[2].tipo, 0) << s.nome;
  }
}

TEST(CoperturaLinee, OgniOggettoEOgniVarianteCompare) {
  for (const auto& voce : oggetti_attesi) {
    std::string dove;
    for (const auto& s : installati())
      for (size_t k = 0; k < s.fine_linea() && dove.empty(); ++k)
        for (const auto& o : s.tratti[k].oggetti)
          if (o.codice == voce.codice && voce.vale(s, k, o)) {
            dove = s.nome + " al metro " + std::to_string(50 * k);
            break;
          }
    EXPECT_FALSE(dove.empty()) << "nessuna linea mostra: " << voce.cosa << " (oggetto " << voce.codice << ")";
  }
}

TEST(CoperturaLinee, OgniMontagnaEOgniCippoCompare) {
  for (const auto& voce : tratti_attesi) {
    bool trovato = false;
    for (const auto& s : installati())
      for (size_t k = 1; k < s.fine_linea() && !trovato; ++k) trovato = voce.vale(s, k);
    EXPECT_TRUE(trovato) << "nessuna linea mostra: " << voce.cosa;
  }
}

TEST(CoperturaLinee, OgniDisposizioneDiStazioneCompare) {
  for (const auto& voce : stazioni_attese) {
    bool trovata = false;
    per_ogni_stazione([&](const scenario_installato& s, const tipo_stazione& st) { trovata = trovata || voce.vale(s, st); });
    EXPECT_TRUE(trovata) << "nessuna stazione: " << voce.cosa;
  }
}

TEST(CoperturaLinee, IBinariDiOgniStazioneSonoQuelliDeiSuoiPali) {
  per_ogni_stazione([](const scenario_installato& s, const tipo_stazione& st) {
    EXPECT_TRUE(binari_come_i_pali(st)) << s.nome << ": " << st.nome << " (disposizione " << int(st.tipo)
                                        << ", codice_scambi " << int(st.codice_scambi) << ")";
  });
}

// --- what a driver meets: every event and end of a run --------------------------------------
// Every object code the program acts on appears in some shipped object table, except the
// external program (code 105), which stays out of the shipped scenarios; and every feature of
// a scenario record that changes a run is in some shipped scenario.

const int codici_del_programma[] = {1,  2,  3,  4,  5,  6,  10, 11, 12, 13, 14, 30, 31, 32, 33, 40,
                                    42, 44, 45, 46, 47, 48, 50, 51, 52, 55, 56, 57, 58, 59, 60, 61,
                                    62, 63, 64, 70, 71, 75, 76, 80, 81, 85, 86, 87, 88, 90, 92, 95,
                                    99, 100, 101, 102, 103, 104, 106, 110, 120, 125, 126, 127, 130};

bool ha_codice(const scenario_installato& s, int codice) {
  for (size_t k = 0; k < s.fine_linea(); ++k)
    if (s.ha(k, codice)) return true;
  return false;
}
const scenario_installato* trova(const std::string& nome) {
  for (const auto& s : installati())
    if (s.nome == nome) return &s;
  return nullptr;
}
// The section where the run starts: the stopping place of the first station.
size_t sezione_di_partenza(const scenario_installato& s) { return static_cast<size_t>(s.sc.stazioni[1].fine / 50); }
bool mezzo(const scenario_installato& s, const char* codice) { return s.sc.mezzi.rfind(codice, 0) == 0; }
bool locomotiva(const scenario_installato& s) { return mezzo(s, "444R") || mezzo(s, "646") || mezzo(s, "645"); }
bool stazionamento(const scenario_installato& s) { return s.sc.condizioni_iniziali.parametri[2] != 0; }
bool cambio_banco(const scenario_installato& s) { return s.sc.condizioni_iniziali.parametri[7] == 1; }
// Daylight is 0 before 04:00 and after 21:00.
bool di_notte(int32_t orario) { return orario < 4 * 3600 || orario > 21 * 3600; }

// Rain and snow are one object: what falls has the colour of the key "pioggia", which a
// scenario colour file (object 92, its number in word 1) can turn white.
bool nevica(const scenario_installato& s) {
  for (size_t k = 0; k < s.fine_linea(); ++k)
    for (const auto& o : s.tratti[k].oggetti) {
      if (o.codice != 92) continue;
      const auto file = std::filesystem::path(VARDOMIX_PROGRAMMA_BUILD) / "scenari" /
                        (s.nome + "_colori" + std::to_string(o.parametri[1]) + ".txt");
      std::FILE* f = std::fopen(file.string().c_str(), "r");
      if (f == nullptr) continue;
      char riga[256];
      int r = 0, g = 0, b = 0;
      bool bianca = false;
      while (std::fgets(riga, sizeof riga, f) != nullptr)
        if (std::sscanf(riga, "\"pioggia\",%d,%d,%d", &r, &g, &b) == 3) bianca = r >= 235 && g >= 235 && b >= 235;
      std::fclose(f);
      if (bianca) return true;
    }
  return false;
}

struct voce_scenario {
  const char* cosa;
  bool (*vale)(const scenario_installato&);
};

const voce_scenario scenari_attesi[] = {
    {"sgancio dopo l'ultima fermata (taglio_finale)", [](const scenario_installato& s) { return s.sc.taglio_finale != 0; }},
    {"stazionamento alla fine", stazionamento},
    {"cambio di banco alla fine", cambio_banco},
    {"catena: lo scenario successivo è installato",
     [](const scenario_installato& s) {
       const std::string& n = s.sc.scritte[numero_scritte_scenario - 1];
       return n.size() >= 3 && trova(n) != nullptr;
     }},
    {"cambio di scenario in corsa (oggetto 106) in uno scenario con il successivo",
     [](const scenario_installato& s) { return s.sc.scritte[numero_scritte_scenario - 1].size() >= 3 && ha_codice(s, 106); }},
    {"locomotiva fredda alla partenza",
     [](const scenario_installato& s) {
       const auto& c = s.sc.condizioni_iniziali;
       return locomotiva(s) && c.batteria == 0 && c.pantografo1 == 0 && c.pantografo2 == 0 && c.interruttore_rapido == 0;
     }},
    {"tempo alla partenza (pioggia, neve o nebbia dove il treno parte)",
     [](const scenario_installato& s) {
       for (size_t k = 0; k <= sezione_di_partenza(s); ++k)
         if (s.ha(k, 80) || s.ha(k, 81)) return true;
       return false;
     }},
    {"registrazione della corsa dal caricamento", [](const scenario_installato& s) { return s.sc.condizioni_iniziali.parametri[22] > 0; }},
    {"neve: precipitazione bianca per i colori dello scenario", [](const scenario_installato& s) { return ha_codice(s, 81) && nevica(s); }},
    {"pioggia: precipitazione del colore della pioggia", [](const scenario_installato& s) { return ha_codice(s, 81) && !nevica(s); }},
    {"corsa di notte: una fermata a luce del giorno 0",
     [](const scenario_installato& s) {
       for (size_t i = 1; i < s.sc.stazioni.size() && s.sc.stazioni[i].tipo != 0; ++i)
         if (di_notte(s.sc.stazioni[i].orario)) return true;
       return false;
     }},
    // The vehicle checks of the end tasks: the E.645 runs the E.646's.
    {"stazionamento dell'E.444R", [](const scenario_installato& s) { return mezzo(s, "444R") && stazionamento(s); }},
    {"cambio di banco dell'E.444R", [](const scenario_installato& s) { return mezzo(s, "444R") && cambio_banco(s); }},
    {"stazionamento dell'E.646 o dell'E.645",
     [](const scenario_installato& s) { return (mezzo(s, "646") || mezzo(s, "645")) && stazionamento(s); }},
    {"cambio di banco dell'E.646 o dell'E.645",
     [](const scenario_installato& s) { return (mezzo(s, "646") || mezzo(s, "645")) && cambio_banco(s); }},
    {"stazionamento del TAF", [](const scenario_installato& s) { return mezzo(s, "TAF") && stazionamento(s); }},
    {"cambio di banco del TAF", [](const scenario_installato& s) { return mezzo(s, "TAF") && cambio_banco(s); }},
    {"stazionamento dell'ALe 642", [](const scenario_installato& s) { return mezzo(s, "642") && stazionamento(s); }},
    {"cambio di banco dell'ALe 642", [](const scenario_installato& s) { return mezzo(s, "642") && cambio_banco(s); }},
};

TEST(CoperturaLinee, OgniCodiceDiOggettoCompare) {
  for (int codice : codici_del_programma) {
    std::string dove;
    for (const auto& s : installati())
      if (dove.empty() && ha_codice(s, codice)) dove = s.nome;
    EXPECT_FALSE(dove.empty()) << "nessuno scenario installato ha l'oggetto " << codice;
  }
}

TEST(CoperturaLinee, OgniCompitoEOgniCondizioneDelloScenarioCompare) {
  for (const auto& voce : scenari_attesi) {
    std::string dove;
    for (const auto& s : installati())
      if (dove.empty() && voce.vale(s)) dove = s.nome;
    EXPECT_FALSE(dove.empty()) << "nessuno scenario installato: " << voce.cosa;
  }
}

// The external program never ships: it would start a program on the driver's computer.
TEST(CoperturaLinee, NessunoScenarioAvviaUnProgramma) {
  for (const auto& s : installati()) EXPECT_FALSE(ha_codice(s, 105)) << s.nome;
}

}  // namespace
}  // namespace vardomix::prova_copertura_linee
