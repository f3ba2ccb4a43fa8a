/*
 * Converts the scenario, route and section records to and from their binary form, and reads and
 * writes whole files of them. Each leggi overload takes its fields from the reader in sequence and
 * the matching scrivi emits them in the same order; larger records call the overloads of the
 * records they contain. Nothing in the data names a field, so a change on one side must be
 * repeated on the other and in the byte_ size constants. On top of these, a scenario is handled as
 * one record, while a table is read element by element into a vector the caller has already sized.
 */
#include "scenario/tipi_scenario.h"

#include "platform/numeri.h"

namespace vardomix {

namespace {

// Tracks 1..5, bytes 1..6; element 0 of each dimension is not part of the file.
template <typename Op>
void per_byte_binari(Op op) {
  // Goes track by track, 30 bytes in all. Reading and writing share this walk, so their order
  // cannot drift apart.
  for (int k = 1; k <= 5; ++k)
    for (int b = 1; b <= 6; ++b) op(k, b);
}

}  // namespace

// --- reading ------------------------------------------------------------------------------

void leggi(LettoreBinario& l, tipo_stazione& r) {
  // primo_binario_aggiuntivo is not part of the stored form: it is neither read here nor written
  // by scrivi, and keeps its present value.
  l.leggi(r.tipo);
  l.leggi(r.inizio);
  l.leggi(r.fine);
  l.leggi(r.centro);
  l.leggi(r.binario_laterale);
  l.leggi(r.nome);
  per_byte_binari([&](int k, int b) { l.leggi(r.binari[k][b]); });
  l.leggi(r.tempo_partenza);
  l.leggi(r.opzione_1);
  l.leggi(r.opzione_2);
  l.leggi(r.distanza_fermata);
  l.leggi(r.orario);
  l.leggi(r.chiusura_esclusa);
  l.leggi(r.sosta_minima);
  l.leggi(r.sosta_massima);
  l.leggi(r.opzione_3);
  // Read one by one because index 0 is not in the file; taking the whole array would consume a
  // sixth byte and shift every later field.
  for (int k = 1; k <= 5; ++k) l.leggi(r.informazioni_fermata[k]);
  l.leggi(r.marmotta);
  l.leggi(r.scambi_esterni);
  l.leggi(r.codice_scambi);
  l.leggi(r.lato_marciapiede);
  l.leggi(r.caratteristica_1);
  l.leggi(r.caratteristica_2);
  l.leggi(r.caratteristica_3);
  l.leggi(r.caratteristica_4);
  l.leggi(r.scambi_centrali);
  l.leggi(r.caratteristica_5);
  l.leggi(r.lato_porte);
}

void leggi(LettoreBinario& l, tipo_progressiva& r) {
  l.leggi(r.da_metro);
  l.leggi(r.valore);
  l.leggi(r.decrescente);
}

void leggi(LettoreBinario& l, tipo_tratta_rs& r) {
  l.leggi(r.inizio);
  l.leggi(r.fine);
  l.leggi(r.codice);
}

void leggi(LettoreBinario& l, tipo_rotabile& r) {
  // The order of this list is the order in the file. Each string has its own length prefix, so an
  // empty row still takes 22 bytes.
  for (std::string* s : {&r.tipo, &r.numero, &r.freno_escluso, &r.l, &r.m, &r.mf, &r.r, &r.vmax, &r.f, &r.ft,
                         &r.viaggiatori})
    l.leggi(*s);
}

// Fields are read singly because the struct normally has padding in memory around the 16-bit
// offset, while the file holds 8 bytes without gaps.
void leggi(LettoreBinario& l, tipo_sfondo& r) {
  l.leggi(r.inizio);
  l.leggi(r.immagine);
  l.leggi(r.scostamento_verticale);
  l.leggi(r.cielo);
}

void leggi(LettoreBinario& l, tipo_condizioni_iniziali& r) {
  l.leggi(r.prova_freno_iniziale);
  l.leggi(r.velocita_iniziale);
  l.leggi(r.posizione_iniziale);
  l.leggi(r.batteria);
  l.leggi(r.riservato_a);
  l.leggi(r.capacita_batterie);
  l.leggi(r.carica_batterie);
  l.leggi(r.freno_a_mano);
  // One loop reads nine consecutive doubles, 72 bytes. The list accepts pointers of one type only,
  // so a field of another type needs its own line at its place in the order.
  for (double* d : {&r.leva_freno_moderabile, &r.pressione_primo_alzamento, &r.pressione_serbatoi_principali,
                    &r.pressione_condotta, &r.pressione_cilindri, &r.pressione_volume_freno,
                    &r.flusso_condotta_principale, &r.tempo_precarica, &r.pressione_condotta_principale})
    l.leggi(*d);
  // Fourteen single bytes. riservato_b has to stay in the list, or everything after it moves by
  // one byte.
  for (uint8_t* b : {&r.pantografo1, &r.pantografo2, &r.interruttore_gs, &r.pulsante_v, &r.interruttore_vr,
                     &r.interruttore_cc, &r.interruttore_compressori, &r.pulsante_c2, &r.riservato_b,
                     &r.interruttore_cd, &r.rec_comando, &r.interruttore_rapido, &r.interruttore_fari_bassi,
                     &r.interruttore_fari_alti})
    l.leggi(*b);
  l.leggi(r.riservato_c);
  l.leggi(r.tacca_massima);
  l.leggi(r.regolazione_iniziale);
  l.leggi(r.invertitore_iniziale);
  l.leggi(r.indebolimento_campo);
  l.leggi(r.corrente_regolazione);
  l.leggi(r.trazione_inserita);
  l.leggi(r.stato_rs);
  l.leggi(r.spia_75_lampeggiante);
  l.leggi(r.parametro_rs);
  l.leggi(r.temperatura_reostati);
  l.leggi(r.limite_corrente);
  l.leggi(r.divieto_parallelo);
  l.leggi(r.riservato_d);
  // These 251 values take 2,008 of the record's 2,195 bytes.
  l.leggi(r.parametri);
}

void leggi(LettoreBinario& l, tipo_scenario& r) {
  // No count is stored, so all 300 stations are read even when a type 0 has already ended the
  // list.
  for (auto& s : r.stazioni) leggi(l, s);
  // Strings make the record's length variable: later fields have no fixed offset and are reached
  // only by reading everything before them.
  l.leggi(r.scritte);
  for (auto& p : r.progressive) leggi(l, p);
  for (auto& t : r.tratte_rs) leggi(l, t);
  l.leggi(r.mezzi);
  for (auto& ro : r.rotabili) leggi(l, ro);
  l.leggi(r.servizio_viaggiatori);
  l.leggi(r.tipo_porte);
  l.leggi(r.tempo_porte_1);
  l.leggi(r.tempo_porte_2);
  l.leggi(r.condotta_principale);
  for (auto& s : r.sfondi) leggi(l, s);
  l.leggi(r.riservato_1);
  l.leggi(r.riservato_2);
  l.leggi(r.titolo_linea);
  l.leggi(r.titolo_treno);
  l.leggi(r.lunghezza);
  l.leggi(r.ore);
  l.leggi(r.minuti);
  l.leggi(r.secondi);
  l.leggi(r.sabbia);
  l.leggi(r.modo_fermate);
  l.leggi(r.versione);
  l.leggi(r.codice_gara);
  l.leggi(r.taglio_finale);
  leggi(l, r.condizioni_iniziali);
  l.leggi(r.testi_vari);
}

void leggi(LettoreBinario& l, tipo_oggetto& r) {
  l.leggi(r.codice);
  // Four words and the two single bytes make 10 bytes; element 0 keeps its value.
  for (int w = 1; w <= 4; ++w) l.leggi(r.parametri[w]);
  l.leggi(r.valore);
}

void leggi(LettoreBinario& l, tipo_segmento& r) {
  // Fifteen slots of 10 bytes plus the six single bytes below make the 156 of byte_segmento.
  for (auto& o : r.oggetti) leggi(l, o);
  l.leggi(r.galleria);
  l.leggi(r.velocita);
  l.leggi(r.pendenza);
  l.leggi(r.aderenza);
  l.leggi(r.tensione);
  l.leggi(r.modello_tensione);
}

void leggi(LettoreBinario& l, tipo_punto& r) {
  l.leggi(r.x);
  l.leggi(r.y);
}

// --- writing ------------------------------------------------------------------------------

void scrivi(ScrittoreBinario& s, const tipo_stazione& r) {
  // Mirrors leggi for a station line by line. A field added to only one of the two would shift the
  // rest of this station and all that follows it.
  s.scrivi(r.tipo);
  s.scrivi(r.inizio);
  s.scrivi(r.fine);
  s.scrivi(r.centro);
  s.scrivi(r.binario_laterale);
  s.scrivi(r.nome);
  per_byte_binari([&](int k, int b) { s.scrivi(r.binari[k][b]); });
  s.scrivi(r.tempo_partenza);
  s.scrivi(r.opzione_1);
  s.scrivi(r.opzione_2);
  s.scrivi(r.distanza_fermata);
  s.scrivi(r.orario);
  s.scrivi(r.chiusura_esclusa);
  s.scrivi(r.sosta_minima);
  s.scrivi(r.sosta_massima);
  s.scrivi(r.opzione_3);
  // Index 0 is left out here too, since the reader expects five bytes.
  for (int k = 1; k <= 5; ++k) s.scrivi(r.informazioni_fermata[k]);
  s.scrivi(r.marmotta);
  s.scrivi(r.scambi_esterni);
  s.scrivi(r.codice_scambi);
  s.scrivi(r.lato_marciapiede);
  s.scrivi(r.caratteristica_1);
  s.scrivi(r.caratteristica_2);
  s.scrivi(r.caratteristica_3);
  s.scrivi(r.caratteristica_4);
  s.scrivi(r.scambi_centrali);
  s.scrivi(r.caratteristica_5);
  s.scrivi(r.lato_porte);
}

void scrivi(ScrittoreBinario& s, const tipo_progressiva& r) {
  s.scrivi(r.da_metro);
  s.scrivi(r.valore);
  s.scrivi(r.decrescente);
}

void scrivi(ScrittoreBinario& s, const tipo_tratta_rs& r) {
  s.scrivi(r.inizio);
  s.scrivi(r.fine);
  s.scrivi(r.codice);
}

void scrivi(ScrittoreBinario& s, const tipo_rotabile& r) {
  for (const std::string* t : {&r.tipo, &r.numero, &r.freno_escluso, &r.l, &r.m, &r.mf, &r.r, &r.vmax, &r.f,
                               &r.ft, &r.viaggiatori})
    s.scrivi(*t);
}

void scrivi(ScrittoreBinario& s, const tipo_sfondo& r) {
  s.scrivi(r.inizio);
  s.scrivi(r.immagine);
  s.scrivi(r.scostamento_verticale);
  s.scrivi(r.cielo);
}

void scrivi(ScrittoreBinario& s, const tipo_condizioni_iniziali& r) {
  s.scrivi(r.prova_freno_iniziale);
  s.scrivi(r.velocita_iniziale);
  s.scrivi(r.posizione_iniziale);
  s.scrivi(r.batteria);
  s.scrivi(r.riservato_a);
  s.scrivi(r.capacita_batterie);
  s.scrivi(r.carica_batterie);
  s.scrivi(r.freno_a_mano);
  // Must list the same doubles in the same order as leggi. Two swapped names would still compile
  // and give a file of the right length, but with the values exchanged.
  for (const double* d :
       {&r.leva_freno_moderabile, &r.pressione_primo_alzamento, &r.pressione_serbatoi_principali,
        &r.pressione_condotta, &r.pressione_cilindri, &r.pressione_volume_freno, &r.flusso_condotta_principale,
        &r.tempo_precarica, &r.pressione_condotta_principale})
    s.scrivi(*d);
  for (const uint8_t* b :
       {&r.pantografo1, &r.pantografo2, &r.interruttore_gs, &r.pulsante_v, &r.interruttore_vr, &r.interruttore_cc,
        &r.interruttore_compressori, &r.pulsante_c2, &r.riservato_b, &r.interruttore_cd, &r.rec_comando,
        &r.interruttore_rapido, &r.interruttore_fari_bassi, &r.interruttore_fari_alti})
    s.scrivi(*b);
  // Reserved bytes are written as they are held, so loading and saving a scenario keeps them.
  s.scrivi(r.riservato_c);
  s.scrivi(r.tacca_massima);
  s.scrivi(r.regolazione_iniziale);
  s.scrivi(r.invertitore_iniziale);
  s.scrivi(r.indebolimento_campo);
  s.scrivi(r.corrente_regolazione);
  s.scrivi(r.trazione_inserita);
  s.scrivi(r.stato_rs);
  s.scrivi(r.spia_75_lampeggiante);
  s.scrivi(r.parametro_rs);
  s.scrivi(r.temperatura_reostati);
  s.scrivi(r.limite_corrente);
  s.scrivi(r.divieto_parallelo);
  s.scrivi(r.riservato_d);
  s.scrivi(r.parametri);
}

void scrivi(ScrittoreBinario& s, const tipo_scenario& r) {
  // Arrays are written in full, used or not: a record whose strings are all empty takes 29,262
  // bytes, and text adds to that.
  for (const auto& st : r.stazioni) scrivi(s, st);
  s.scrivi(r.scritte);
  for (const auto& p : r.progressive) scrivi(s, p);
  for (const auto& t : r.tratte_rs) scrivi(s, t);
  s.scrivi(r.mezzi);
  for (const auto& ro : r.rotabili) scrivi(s, ro);
  s.scrivi(r.servizio_viaggiatori);
  s.scrivi(r.tipo_porte);
  s.scrivi(r.tempo_porte_1);
  s.scrivi(r.tempo_porte_2);
  s.scrivi(r.condotta_principale);
  for (const auto& sf : r.sfondi) scrivi(s, sf);
  s.scrivi(r.riservato_1);
  s.scrivi(r.riservato_2);
  s.scrivi(r.titolo_linea);
  s.scrivi(r.titolo_treno);
  s.scrivi(r.lunghezza);
  s.scrivi(r.ore);
  s.scrivi(r.minuti);
  s.scrivi(r.secondi);
  s.scrivi(r.sabbia);
  s.scrivi(r.modo_fermate);
  s.scrivi(r.versione);
  s.scrivi(r.codice_gara);
  s.scrivi(r.taglio_finale);
  scrivi(s, r.condizioni_iniziali);
  s.scrivi(r.testi_vari);
}

void scrivi(ScrittoreBinario& s, const tipo_oggetto& r) {
  s.scrivi(r.codice);
  for (int w = 1; w <= 4; ++w) s.scrivi(r.parametri[w]);
  s.scrivi(r.valore);
}

void scrivi(ScrittoreBinario& s, const tipo_segmento& r) {
  // Empty slots are written as well, so each object keeps its slot number after a round trip.
  for (const auto& o : r.oggetti) scrivi(s, o);
  s.scrivi(r.galleria);
  s.scrivi(r.velocita);
  s.scrivi(r.pendenza);
  s.scrivi(r.aderenza);
  s.scrivi(r.tensione);
  s.scrivi(r.modello_tensione);
}

void scrivi(ScrittoreBinario& s, const tipo_punto& r) {
  s.scrivi(r.x);
  s.scrivi(r.y);
}

// --- bounds and whole files ---------------------------------------------------------------

int32_t numero_punti_per_lunghezza(int32_t lunghezza) { return lunghezza + margine_linea; }

int32_t numero_tratti_per_lunghezza(int32_t lunghezza) {
  // Adding in double keeps the sum from overflowing 32 bits. Length 12,345 gives 386.9 and so 387;
  // length 12,325 gives 386.5 and goes to the even 386. The result is the highest index, so the
  // table needs one element more.
  return CLng((static_cast<double>(lunghezza) + margine_linea) / 50.0);
}

esito_lettura leggi_file_scenario(const std::string& percorso, tipo_scenario& scenario) {
  esito_lettura esito;
  // The largest record possible: 300 stations, 700 strings and 44 row strings of 65,535 bytes.
  auto lettore = LettoreBinario::da_file(percorso, size_t(64) << 20);
  // This return comes before the clearing below, so a file that cannot be opened leaves the
  // caller's scenario unchanged.
  if (!lettore) return esito;
  // Removes what an earlier scenario left in fields that a short file does not reach, or that are
  // not stored at all.
  scenario = tipo_scenario{};
  leggi(*lettore, scenario);
  // Set for a truncated file as well, so callers have to look at troncato too.
  esito.letto = true;
  esito.troncato = lettore->troncato();
  return esito;
}

namespace {

// Reads as many elements as the caller's vector holds and never resizes it. An empty vector reads
// nothing and still reports letto if the file opens. T needs a leggi overload.
template <typename T>
esito_lettura leggi_tabella(const std::string& percorso, std::vector<T>& tabella, size_t byte_elemento) {
  esito_lettura esito;
  // Surplus bytes are ignored, so nothing beyond the table's own size need be read; the
  // limit only refuses files far larger than any route.
  auto lettore = LettoreBinario::da_file(percorso, tabella.size() * byte_elemento + (size_t(64) << 20));
  if (!lettore) return esito;
  for (auto& e : tabella) {
    // Catches a file that ends exactly between two elements, where no partial element exists to be
    // kept.
    if (lettore->fine()) {
      esito.troncato = true;
      break;  // the rest keeps what it held
    }
    // Starts from the present element so that members leggi never assigns, such as index 0 of
    // parametri, keep their value when the copy is stored back.
    T letto = e;
    leggi(*lettore, letto);
    if (lettore->troncato()) {
      // A partial last element: the part present is taken, the rest stays as it was (zero).
      e = letto;
      esito.troncato = true;
      break;
    }
    e = letto;
  }
  esito.letto = true;
  return esito;
}

// Encodes the whole table in memory and saves it in one go. No count is written, so the vector's
// size decides the file's length: 1,000 points give 16,000 bytes.
template <typename T>
bool scrivi_tabella(const std::string& percorso, const std::vector<T>& tabella) {
  ScrittoreBinario s;
  for (const auto& e : tabella) scrivi(s, e);
  return s.salva(percorso);
}

// Goes through the same scrivi overloads as the files, so the result matches what is stored for
// that record.
template <typename T>
std::vector<uint8_t> byte_record(const T& r) {
  ScrittoreBinario s;
  scrivi(s, r);
  return s.dati();
}

}  // namespace

esito_lettura leggi_file_punti(const std::string& percorso, std::vector<tipo_punto>& punti) {
  // byte_punto only enters the size limit; how many bytes an element consumes is decided by its
  // leggi.
  return leggi_tabella(percorso, punti, byte_punto);
}

esito_lettura leggi_file_segmenti(const std::string& percorso, std::vector<tipo_segmento>& segmenti) {
  return leggi_tabella(percorso, segmenti, byte_segmento);
}

// primo_binario_aggiuntivo is not saved, so it is 0 after the file is read back.
bool scrivi_file_scenario(const std::string& percorso, const tipo_scenario& scenario) {
  ScrittoreBinario s;
  scrivi(s, scenario);
  return s.salva(percorso);
}

bool scrivi_file_punti(const std::string& percorso, const std::vector<tipo_punto>& punti) {
  return scrivi_tabella(percorso, punti);
}

bool scrivi_file_segmenti(const std::string& percorso, const std::vector<tipo_segmento>& segmenti) {
  return scrivi_tabella(percorso, segmenti);
}

std::vector<uint8_t> byte_di(const tipo_scenario& r) { return byte_record(r); }
std::vector<uint8_t> byte_di(const tipo_stazione& r) { return byte_record(r); }
// This record has no strings, so the result has the same length whatever the values.
std::vector<uint8_t> byte_di(const tipo_condizioni_iniziali& r) { return byte_record(r); }
std::vector<uint8_t> byte_di(const tipo_segmento& r) { return byte_record(r); }

}  // namespace vardomix
