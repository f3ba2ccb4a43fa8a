/*
 * Answers object queries on the 50 m section table by rounding the section number, checking it
 * against the table's bounds and scanning the slots in ascending order. The search by code
 * underlies the presence test, the signal lookup and the neutral-section test. Accessors that
 * return references fall back on one shared scratch record when the index is out of range.
 */
#include "supervision/ricerca_oggetti.h"

#include "platform/numeri.h"
#include "scenario/stato_scenario.h"
#include "scenery/stations/stato_stations.h"
#include "supervision/codici_oggetti.h"

namespace vardomix {

namespace {

// What a lookup outside the table answers; cleared before every use so that a lost write can
// never be read back.
tipo_segmento& tratto_fuori_tabella() {
  static tipo_segmento vuoto;
  // Every fallback reference points to this one record, so a later miss also clears what an
  // earlier one still refers to.
  vuoto = tipo_segmento{};
  return vuoto;
}

}  // namespace

bool tratto_in_tabella(double sezione) {
  const int32_t s = CLng(sezione);
  return s >= 0 && static_cast<size_t>(s) < segmenti_linea.size();
}

tipo_segmento& tratto_linea(double sezione) {
  if (!tratto_in_tabella(sezione)) return tratto_fuori_tabella();
  return segmenti_linea[static_cast<size_t>(CLng(sezione))];
}

tipo_oggetto& oggetto_tratto(double sezione, int32_t slot) {
  if (slot < 0 || slot >= numero_oggetti_tratto || !tratto_in_tabella(sezione))
    return tratto_fuori_tabella().oggetti[0];
  return segmenti_linea[static_cast<size_t>(CLng(sezione))].oggetti[static_cast<size_t>(slot)];
}

bool tratto_contiene(double sezione, int32_t codice) {
  int32_t slot = 0;
  return cerca_oggetto_tratto(sezione, codice, slot);
}

// 243 gives 24, then 4.
int32_t cifra_decine(int32_t parola) { return Mod(Int(parola / 10.0), 10); }

int32_t tipo_segnale_governante(const tipo_oggetto& o) {
  // Units digits 0 to 2 give 0, 3 to 5 give 1, 6 to 8 give 2 and 9 gives 3.
  return static_cast<int32_t>(Int(Mod(o.parametri[4], 10) / 3.0));
}

bool cerca_oggetto_tratto(double sezione, int32_t codice, int32_t& slot) {
  if (codice < 0 || codice > 255 || !tratto_in_tabella(sezione)) return false;
  const auto& oggetti = segmenti_linea[static_cast<size_t>(CLng(sezione))].oggetti;
  for (int32_t k = 0; k < numero_oggetti_tratto; ++k) {
    if (oggetti[static_cast<size_t>(k)].codice == codice) {
      slot = k;
      return true;
    }
  }
  return false;
}

// A result of 0 can mean slot 0 or no signal; only cerca_oggetto_tratto tells them apart.
int32_t trova_indice_segnale(double sezione) {
  int32_t slot = 0;
  if (cerca_oggetto_tratto(sezione, oggetto_segnale_linea, slot)) return slot;
  if (cerca_oggetto_tratto(sezione, oggetto_segnale_partenza, slot)) return slot;
  return 0;
}

int32_t cerca_tratto_neutro(double posizione) {
  // The section that contains the position; at an exact multiple of 50 m the even one of the
  // two sections that meet there.
  const int32_t s = CLng((posizione - 25) / 50);
  int32_t slot = 0;
  if (!cerca_oggetto_tratto(s, oggetto_tratto_neutro, slot)) return 0;
  const tipo_oggetto& o = oggetto_tratto(s, slot);
  const double base = 50.0 * s;

  bool in_stazione_laterale = false;
  if (stazione_corrente >= 1 && stazione_corrente < numero_stazioni_scenario) {
    const tipo_stazione& st = scenario.stazioni[static_cast<size_t>(stazione_corrente)];
    const bool in_stazione = st.inizio < base && base < st.fine && st.tipo < 20;
    in_stazione_laterale = in_stazione && st.binario_laterale != 0;
  }
  // The hundreds digit applies on a station's side track, the units digit elsewhere: 100 counts
  // only on the side track, 1 only off it.
  const int32_t cifra = in_stazione_laterale ? Mod(Int(o.parametri[4] / 100.0), 10) : Mod(o.parametri[4], 10);
  if (cifra == 0) return 0;

  double inizio = base + o.parametri[1];
  double fine = base + o.parametri[2];
  // Kind 2 ignores the offsets and covers the whole section.
  if (o.parametri[3] == 2) {
    inizio = base;
    fine = base + 50;
  }
  int32_t vicino = 0;
  // A neutral neighbour removes the gap at the shared edge: with base 100 and offsets 10 and 30,
  // position 140 counts only if the next section is neutral too, the end moving from 130 to 280.
  if (cerca_oggetto_tratto(s - 1, oggetto_tratto_neutro, vicino)) inizio -= 150;
  if (cerca_oggetto_tratto(s + 1, oggetto_tratto_neutro, vicino)) fine += 150;
  if (inizio <= posizione && posizione < fine) return o.parametri[3] + 1;
  return 0;
}

}  // namespace vardomix
