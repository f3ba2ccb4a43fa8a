/*
 * Turns the three older file forms into the current records, field by field, deriving what the
 * older layout did not carry. Each converter reads its whole file into local records, builds the
 * result locally and moves it into the shared structures as its last step, so an early return
 * leaves the loaded data untouched. The present sizes of punti_linea and segmenti_linea decide how
 * many entries are read, so both must be sized before the call. The order of leggi calls is the
 * byte layout of the file.
 */
#include "scenario/forme_precedenti.h"

#include <cmath>
#include <initializer_list>

#include "platform/numeri.h"
#include "scenario/stato_scenario.h"
#include "supervision/stato_supervision.h"

namespace vardomix {

namespace {

// Largest older files accepted: 87 records of at most 34 + 65,535 bytes; route and object
// tables far beyond the longest line.
constexpr size_t massimo_sim = size_t(8) << 20;
constexpr size_t massimo_tabelle = size_t(1) << 30;

bool tra(int t, int da, int a) { return t >= da && t <= a; }
bool uno_di(int t, std::initializer_list<int> valori) {
  for (int v : valori)
    if (t == v) return true;
  return false;
}
// Passing through the unsigned word keeps the bit pattern of a negative value: −1 gives 255.
uint8_t basso(int16_t v) { return static_cast<uint8_t>(static_cast<uint16_t>(v) & 0xFF); }

// Chainage entries of the older header, ordered as the current record wants them.
void ordina_progressive(std::array<tipo_progressiva, numero_progressive>& p) {
  // Repeated passes until nothing moves. An entry whose valore is 0 never moves forward, otherwise
  // the unused entries, which start at 0, would drift in front of the real ones. Equal starts keep
  // their order.
  for (bool cambiato = true; cambiato;) {
    cambiato = false;
    for (int k = 0; k + 1 < numero_progressive; ++k) {
      auto& a = p[static_cast<size_t>(k)];
      auto& b = p[static_cast<size_t>(k) + 1];
      if (b.da_metro < a.da_metro && b.valore != 0) {
        std::swap(a, b);
        cambiato = true;
      }
    }
  }
  // progressiva_di ignores a start of 0 outside slot 0, so such an entry moves there, and the last
  // one found wins. The emptied slot is harmless because the lookup skips it.
  for (int k = 1; k < numero_progressive; ++k) {
    auto& e = p[static_cast<size_t>(k)];
    if (e.da_metro == 0 && (e.valore != 0 || e.decrescente != 0)) {
      p[0] = {0, e.valore, e.decrescente};
      e = {};
    }
  }
  // Applied after the ordering, which looks at valore. A descending entry stored as 12,000 becomes
  // 11,900, so metre 400 then reads 11,500.
  for (auto& e : p)
    if (e.decrescente == 1) e.valore -= 100;
}

// The three older backgrounds (starts A, B, C give pictures 1, 3, 2; 0 = none): the one with
// the strictly smallest start is shown from the line start, the others follow by start.
void converti_sfondi(int32_t a, int32_t b, int32_t c, std::array<tipo_sfondo, numero_sfondi>& sfondi) {
  struct candidato {
    int32_t inizio;
    uint8_t immagine;
  };
  // In the order that settles equal starts: picture 3, then 2, then 1.
  std::array<candidato, 3> tutti{{{b, 3}, {c, 2}, {a, 1}}};
  int primo = -1;
  int32_t minimo_inizio = 0;
  // Set while the smallest start found so far is shared, and cleared as soon as a smaller one
  // turns up.
  bool pari = false;
  for (int k = 0; k < 3; ++k) {
    const int32_t s = tutti[static_cast<size_t>(k)].inizio;
    if (s == 0) continue;
    if (primo < 0 || s < minimo_inizio) {
      primo = k;
      minimo_inizio = s;
      pari = false;
    } else if (s == minimo_inizio) {
      pari = true;
    }
  }
  // With A = C = 300 and B = 900 the smallest start is shared, so picture 3 opens the line and its
  // own start of 900 is dropped; pictures 2 and 1 follow, both at 300.
  if (primo < 0 || pari) primo = 0;  // picture 3
  sfondi[0] = {0, tutti[static_cast<size_t>(primo)].immagine, 0, 0};

  std::array<candidato, 2> resto{};
  int n = 0;
  for (int k = 0; k < 3; ++k)
    if (k != primo) resto[static_cast<size_t>(n++)] = tutti[static_cast<size_t>(k)];
  // A zero start counts as absent; the nearer comes first, equal starts in the order above.
  const bool primo_presente = resto[0].inizio > 0;
  const bool secondo_presente = resto[1].inizio > 0;
  if (!primo_presente && !secondo_presente) return;
  // Strict comparison, so equal starts are not swapped. An absent first candidate is pushed to the
  // back, which lets slot 1 be filled without a gap: A = 500, B = 0, C = 200 gives picture 2 from
  // 0 and picture 1 from 500.
  if (!primo_presente || (secondo_presente && resto[1].inizio < resto[0].inizio)) std::swap(resto[0], resto[1]);
  sfondi[1] = {resto[0].inizio, resto[0].immagine, 0, 0};
  if (resto[1].inizio > 0) sfondi[2] = {resto[1].inizio, resto[1].immagine, 0, 0};
}

void converti_stazione(const tipo_voce_sim& v, int indice, tipo_stazione& s) {
  const int t = v.codice;
  s.tipo = v.codice;
  s.inizio = v.inizio;
  s.fine = v.fine;
  s.centro = v.centro;
  s.binario_laterale = v.laterale;
  s.nome = v.nome;
  // Rows 1 and 2 take the lamp bytes of the older record, with fixed values where it has none;
  // rows 3 to 5 have no counterpart there and are wholly fixed. Column and row 0 are left alone.
  s.binari[1][1] = 2;
  s.binari[1][2] = basso(v.interi[0]);
  s.binari[1][3] = basso(v.interi[1]);
  s.binari[1][4] = v.byte[0];
  s.binari[2][1] = basso(v.interi[2]);
  s.binari[2][2] = basso(v.interi[3]);
  s.binari[2][3] = basso(v.interi[4]);
  s.binari[2][4] = 0;
  for (int k : {3, 4}) {
    s.binari[k][1] = 2;
    s.binari[k][2] = 1;
    s.binari[k][3] = 1;
    s.binari[k][4] = 0;
  }
  s.binari[5][1] = 2;
  s.binari[5][2] = 1;
  s.binari[5][3] = 0;
  s.binari[5][4] = 0;
  for (int k = 1; k <= 4; ++k) s.binari[k][6] = 0;
  s.tempo_partenza = codice_tempo(v.byte[1]);
  s.opzione_1 = v.byte[2];
  s.opzione_2 = v.byte[3];
  s.orario = v.orario;
  s.chiusura_esclusa = 0;
  s.sosta_minima = 10;
  s.sosta_massima = 25;
  s.opzione_3 = 0;
  for (int k = 1; k <= 5; ++k) s.informazioni_fermata[static_cast<size_t>(k)] = 0;

  // The older layout code packs several properties that the current record keeps apart. Code 26,
  // for example, sets caratteristica_3, scambi_centrali and caratteristica_5, and leaves
  // scambi_esterni, codice_scambi and lato_marciapiede at 0.
  const bool scambi = tra(t, 1, 8) || uno_di(t, {11, 12});
  s.scambi_esterni = tra(t, 23, 28) ? 0 : 1;
  s.codice_scambi = scambi ? 1 : 0;
  s.lato_marciapiede = scambi ? 1 : 0;
  s.caratteristica_1 = uno_di(t, {7, 8, 47, 48}) ? 1 : 0;
  s.caratteristica_2 = uno_di(t, {5, 6, 45, 46, 61, 62}) ? 1 : 0;
  s.caratteristica_3 = (tra(t, 25, 28) || tra(t, 121, 128)) ? 1 : 0;
  s.caratteristica_4 = uno_di(t, {3, 4}) ? 1 : 0;
  s.scambi_centrali = uno_di(t, {25, 26}) ? 1 : 0;
  s.caratteristica_5 = uno_di(t, {2, 4, 6, 8, 12, 22, 24, 26, 28}) ? 1 : 0;
  // Overrides the flag copied from the record above. converti_sim derives lato_porte from the
  // result, so it must run afterwards.
  if (tra(t, 21, 28) || uno_di(t, {61, 62}) || tra(t, 111, 128)) s.binario_laterale = 0;
  // Code 1 comes only from a stored time of 1 s, and is kept at station 1 alone.
  if (indice > 1 && s.tempo_partenza == 1) s.tempo_partenza = 0;
}

}  // namespace

// Writes only the fields listed and leaves the rest as they are, so the caller must pass a zeroed
// record to get zeros elsewhere. stato_rs is among those not written; converti_sim sets it itself.
void condizioni_iniziali_predefinite(tipo_condizioni_iniziali& c) {
  c.batteria = 1;
  c.capacita_batterie = 70;
  c.carica_batterie = 70;
  c.freno_a_mano = 0;
  c.leva_freno_moderabile = 0;
  c.pressione_primo_alzamento = 5.0;
  c.pressione_serbatoi_principali = 8.0;
  c.pressione_condotta = 5.1;
  c.pressione_cilindri = 5.0;
  c.pressione_volume_freno = 5.0;
  c.flusso_condotta_principale = 50;
  c.tempo_precarica = 30;
  c.pressione_condotta_principale = 5.0;
  c.pantografo1 = 0;
  for (uint8_t* b : {&c.pantografo2, &c.interruttore_gs, &c.pulsante_v, &c.interruttore_cc,
                     &c.interruttore_compressori, &c.pulsante_c2, &c.rec_comando, &c.interruttore_rapido})
    *b = 1;
  c.tacca_massima = 0;
  c.regolazione_iniziale = 3;
  c.invertitore_iniziale = 0;
  c.indebolimento_campo = 5;
  c.corrente_regolazione = 300;
  c.trazione_inserita = 0;
  c.spia_75_lampeggiante = 0;
  c.parametro_rs = 2200;
  c.temperatura_reostati = 0;
  c.limite_corrente = 0;
  c.divieto_parallelo = 0;
  c.velocita_iniziale = 0;
  c.posizione_iniziale = 0;
  c.prova_freno_iniziale = 0;
  c.parametri[18] = 35;
  c.parametri[19] = 36;
  c.parametri[22] = 0;
  c.parametri[23] = 10;
}

// --- records -------------------------------------------------------------------------------

void leggi(LettoreBinario& l, tipo_voce_sim& r) {
  // The fixed fields take 32 bytes and the length of the name the other 2 of the 34. Any change of
  // order here must be matched in scrivi.
  l.leggi(r.codice);
  l.leggi(r.inizio);
  l.leggi(r.fine);
  l.leggi(r.centro);
  l.leggi(r.laterale);
  l.leggi(r.nome);
  l.leggi(r.interi);
  l.leggi(r.byte);
  l.leggi(r.orario);
}

void scrivi(ScrittoreBinario& s, const tipo_voce_sim& r) {
  s.scrivi(r.codice);
  s.scrivi(r.inizio);
  s.scrivi(r.fine);
  s.scrivi(r.centro);
  s.scrivi(r.laterale);
  s.scrivi(r.nome);
  s.scrivi(r.interi);
  s.scrivi(r.byte);
  s.scrivi(r.orario);
}

void leggi(LettoreBinario& l, tipo_oggetto_vecchio& r) {
  l.leggi(r.codice);
  // Word 0 is not in the file: one code byte, four words and six single bytes make the 15 of a
  // section.
  for (int k = 1; k <= 4; ++k) l.leggi(r.parametri[static_cast<size_t>(k)]);
  for (uint8_t* b : {&r.valore, &r.tabella_aggiunta, &r.galleria, &r.velocita, &r.pendenza, &r.aderenza}) l.leggi(*b);
}

void scrivi(ScrittoreBinario& s, const tipo_oggetto_vecchio& r) {
  s.scrivi(r.codice);
  for (int k = 1; k <= 4; ++k) s.scrivi(r.parametri[static_cast<size_t>(k)]);
  for (uint8_t b : {r.valore, r.tabella_aggiunta, r.galleria, r.velocita, r.pendenza, r.aderenza}) s.scrivi(b);
}

// Each band restarts the curve from its own base: 64 s gives 16, 100 s gives 22, 101 s gives 101
// and 225 s gives 209. The calls in this file pass a byte, so the highest code they can get is
// 214, for 255 s, well inside the range of CByte.
uint8_t codice_tempo(int32_t secondi) {
  const double x = secondi;
  double c;
  if (x <= 1) {
    c = x < 0 ? 0 : x;
  } else if (x <= 100) {
    c = std::pow(x, 2.0 / 3.0);
  } else if (x <= 200) {
    c = 100 + std::pow(x - 100, 2.0 / 3.0);
  } else {
    c = 200 + std::pow(x - 200, 2.0 / 3.0);
  }
  return CByte(c);
}

// --- scenario -------------------------------------------------------------------------------

bool converti_sim(const std::string& percorso) {
  auto lettore = LettoreBinario::da_file(percorso, massimo_sim);
  if (!lettore) return false;
  std::array<tipo_voce_sim, numero_voci_sim> v{};
  // A file cut short leaves the missing records zero or empty, as the older program read it.
  for (auto& r : v) leggi(*lettore, r);

  tipo_scenario s;  // every number 0, every text empty
  s.titolo_linea = v[85].nome;
  s.titolo_treno = v[86].nome;
  s.lunghezza = v[84].fine;

  // Records 81 to 83 are not stations: their three distances hold the start, value and direction
  // of a chainage entry.
  for (int k = 0; k < 3; ++k) {
    const tipo_voce_sim& r = v[static_cast<size_t>(81 + k)];
    s.progressive[static_cast<size_t>(k)] = {r.inizio, r.fine, r.centro};
  }
  ordina_progressive(s.progressive);

  converti_sfondi(v[85].inizio, v[85].fine, v[85].centro, s.sfondi);

  const tipo_voce_sim& intestazione_treno = v[86];
  s.tratte_rs[0] = {intestazione_treno.inizio, intestazione_treno.fine,
                    static_cast<uint8_t>(static_cast<uint32_t>(intestazione_treno.centro) & 0xFF)};
  s.sabbia = intestazione_treno.interi[0];
  s.ore = intestazione_treno.interi[2];
  s.minuti = intestazione_treno.interi[3];
  s.secondi = intestazione_treno.interi[4];

  for (int i = 1; i <= 80; ++i) {
    const tipo_voce_sim& r = v[static_cast<size_t>(i)];
    tipo_stazione& st = s.stazioni[static_cast<size_t>(i)];
    if (r.codice != 0) converti_stazione(r, i, st);
    // Runs for empty records too, which therefore get 1, as code 0 is within 12 and their
    // side-track flag is 0.
    st.lato_porte = (r.codice <= 12 && st.binario_laterale == 0) ? 1 : 0;
  }

  size_t scritta = 0;
  // A record without a station code but with a name carries a board text. Going down from 80 makes
  // the highest record text 0, and converti_dat numbers the boards from 0 as well.
  for (int i = 80; i >= 1; --i) {
    const tipo_voce_sim& r = v[static_cast<size_t>(i)];
    if (r.codice == 0 && !r.nome.empty()) s.scritte[scritta++] = r.nome;
  }

  s.versione = v[85].interi[0] == etichetta_formato_sim ? versione_scenario_3000 : 0;

  s.mezzi = "444R";
  const int32_t n = v[84].centro;
  const double f = v[84].inizio;
  std::string frenatura = "72";
  // The guard avoids dividing by zero and leaves "72" for a train with n = 0. With n = 10 and f =
  // 105 the bracket is 609 − 68.57 = 540.43, h is 556.64, and the tenth part cut to a whole number
  // gives "55".
  if (n != 0) {
    const double h = ((n * 50.0 + 80) * f / 100 - 5760.0 / 84) * 1.03;
    frenatura = CStr(Fix(h / n));
  }
  s.rotabili[0] = {"rotabile non definito", CStr(n), "0", "25", "50", frenatura, "C", "200", "50", "dischi", "vettura"};

  condizioni_iniziali_predefinite(s.condizioni_iniziali);
  s.servizio_viaggiatori = 2;
  s.tempo_porte_1 = 10;
  s.tempo_porte_2 = 5;
  s.condotta_principale = 1;
  s.riservato_1 = 0;
  const tipo_tratta_rs& zona = s.tratte_rs[0];
  // 1 only when the zone has a code and spans metres 49 to 101 entirely: a zone from 0 to 500
  // qualifies, one starting at 50 does not.
  s.condizioni_iniziali.stato_rs = (zona.inizio <= 49 && zona.fine >= 101 && zona.codice != 0) ? 1 : 0;

  scenario = std::move(s);
  marmotte_attive = 0;
  tipo_porte = 3;
  return true;
}

// --- route geometry -------------------------------------------------------------------------

namespace {

// One Variant of the older geometry as a Double; false for a kind that is not a number.
bool leggi_variante(LettoreBinario& l, double& valore) {
  // The type code decides how many bytes follow, so it must be read first; empty and null have
  // none.
  int16_t tipo = 0;
  l.leggi(tipo);
  switch (tipo) {
    case variante_vuota:
    case variante_nulla:
      valore = 0;
      return true;
    case variante_integer:
    case variante_booleano: {
      // A boolean is stored as a 16-bit word, true being −1, and is returned as that number.
      int16_t v = 0;
      l.leggi(v);
      valore = v;
      return true;
    }
    case variante_long: {
      int32_t v = 0;
      l.leggi(v);
      valore = v;
      return true;
    }
    case variante_single: {
      float v = 0;
      l.leggi(v);
      valore = v;
      return true;
    }
    case variante_double:
    case variante_data:
      l.leggi(valore);
      return true;
    case variante_valuta: {
      // A 64-bit integer of ten-thousandths.
      uint8_t b[8] = {};
      l.leggi_byte(b, 8);
      uint64_t u = 0;
      // Assembled from the last byte down, as the lowest comes first in the file. The signed cast
      // keeps negative amounts: 12,345 gives 1.2345.
      for (int k = 7; k >= 0; --k) u = (u << 8) | b[k];
      valore = static_cast<double>(static_cast<int64_t>(u)) / 10000.0;
      return true;
    }
    case variante_byte: {
      uint8_t v = 0;
      l.leggi(v);
      valore = v;
      return true;
    }
    default:
      // The length of an unknown kind is not known either, so the values after it could not be
      // located and the caller gives up the file.
      return false;
  }
}

}  // namespace

bool converti_linea_dat(const std::string& percorso) {
  auto lettore = LettoreBinario::da_file(percorso, massimo_tabelle);
  if (!lettore) return false;
  std::vector<tipo_punto> punti(punti_linea.size());
  // Past the end of a file cut short every Variant reads as empty: the missing points are 0.
  for (auto& p : punti) {
    if (!leggi_variante(*lettore, p.x) || !leggi_variante(*lettore, p.y)) return false;
  }
  punti_linea = std::move(punti);
  return true;
}

// --- object table ---------------------------------------------------------------------------

bool converti_dat(const std::string& percorso) {
  auto lettore = LettoreBinario::da_file(percorso, massimo_tabelle);
  if (!lettore) return false;
  std::vector<tipo_oggetto_vecchio> vecchi(segmenti_linea.size());
  // A file cut short leaves the missing sections zero.
  for (auto& o : vecchi) leggi(*lettore, o);

  std::vector<tipo_segmento> nuovi(vecchi.size());
  // Counts the sections with code 14 along the whole table. The number replaces the first
  // parameter copied from the older section, so it is assigned after the copy: the third board
  // gets 2.
  int16_t tabella = 0;
  for (size_t i = 0; i < vecchi.size(); ++i) {
    const tipo_oggetto_vecchio& o = vecchi[i];
    tipo_segmento& s = nuovi[i];
    tipo_oggetto& primo = s.oggetti[0];
    primo.codice = o.codice;
    for (int k = 1; k <= 4; ++k) primo.parametri[static_cast<size_t>(k)] = o.parametri[static_cast<size_t>(k)];
    primo.valore = codice_tempo(o.valore);
    s.galleria = o.galleria;
    s.velocita = o.velocita;
    s.pendenza = o.pendenza;
    s.aderenza = o.aderenza;
    s.tensione = 136;           // 3,400 V
    s.modello_tensione = 102;   // the older lines' supply model
    // The current section has room for several objects, so the extra board becomes a second one,
    // with code 100 and its value as first parameter.
    if (o.tabella_aggiunta != 0) {
      tipo_oggetto& secondo = s.oggetti[1];
      secondo.codice = 100;
      secondo.parametri[1] = o.tabella_aggiunta;
    }
    // Indicator boards show the texts in the order they come along the line.
    if (o.codice == 14) primo.parametri[1] = tabella++;
  }
  segmenti_linea = std::move(nuovi);
  return true;
}

}  // namespace vardomix
