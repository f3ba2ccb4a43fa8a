/*
 * Turns the loaded station and section tables into lookup tables for the run: speed restrictions
 * on diverging routes and slow-downs, tunnel spans and ground-colour bands. These builders empty
 * their table before filling it again, and the two restriction builders read the train length,
 * which must be set beforehand. Signal speeds travel through the shared scratch values
 * appoggio_intero_6 and appoggio_intero_7, so each result has to be used before the next
 * evaluation. memorizza_paloni works differently: it adjusts its small table a little at each call
 * as the train moves.
 */
#include "scenario/tabelle_derivate.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "scenario/stato_scenario.h"
#include "supervision/aspetti_segnali.h"
#include "supervision/ricerca_oggetti.h"
#include "supervision/stato_supervision.h"

namespace vardomix {

namespace {

const tipo_oggetto& oggetto(int32_t sezione, int32_t slot) {
  return segmenti_linea[static_cast<size_t>(sezione)].oggetti[static_cast<size_t>(slot)];
}

bool ha_oggetto(int32_t sezione, int32_t codice) {
  int32_t slot = 0;
  return cerca_oggetto_tratto(sezione, codice, slot);
}

// Drops the last digit of a signal word: 37 gives 3.
int32_t parola_decimi(int16_t parola) { return static_cast<int32_t>(Int(parola / 10.0)); }

// The protecting signal P and the distant signal D below it, searched downwards from h to l.
struct coppia_segnali {
  int32_t protezione = -1;
  int32_t avviso = -1;
};

// A signal that is not found stays -1, so test it before using it as a section. With h at 100 and
// signals in sections 90 and 63, protezione is 90 and avviso 63.
coppia_segnali cerca_coppia(int32_t h, int32_t l) {
  coppia_segnali c;
  for (int32_t d = h; d >= l && d > 4; --d) {
    if (!ha_oggetto(d, 1) && !ha_oggetto(d, 10)) continue;
    if (c.protezione < 0) {
      c.protezione = d;
    } else {
      c.avviso = d;
      break;
    }
  }
  return c;
}

// The speed of a pair goes into appoggio_intero_6 (km/h) with the flag in appoggio_intero_7.
void velocita_coppia(const coppia_segnali& c) {
  appoggio_intero_6 = 0;
  appoggio_intero_7 = 0;
  // Leaving the speed at 0 means no restriction, so a positive speed also proves that protezione
  // was found.
  if (c.protezione < 0 || c.avviso < 0 || ha_oggetto(c.protezione, 10)) return;
  int32_t slot = 0;
  if (cerca_oggetto_tratto(c.avviso, 10, slot)) {
    const int32_t s = oggetto(c.avviso, slot).parametri[1];
    if (s >= 0 && s < numero_stazioni_scenario) {
      const auto& b = scenario.stazioni[static_cast<size_t>(s)].binari;
      velocita_segnale(2, b[1][2], b[1][3]);
      velocita_segnale(b[2][1], b[2][2], b[2][3]);
    }
  } else {
    const auto& w = oggetto(c.avviso, trova_indice_segnale(c.avviso)).parametri;
    velocita_segnale(parola_decimi(w[1]), parola_decimi(w[2]), parola_decimi(w[3]));
  }
  const auto& p = oggetto(c.protezione, trova_indice_segnale(c.protezione)).parametri;
  // The tens digit of the fourth word can replace the speed found so far: 123 gives 23, then 2,
  // hence 100 km/h.
  const int32_t annuncio = static_cast<int32_t>(Int(Mod(p[4], 100) / 10.0));
  if (annuncio == 1) appoggio_intero_6 = 60;
  if (annuncio == 2) appoggio_intero_6 = 100;
  if (parola_decimi(p[1]) > 3) appoggio_intero_6 = 0;
}

// Appends to a restriction table from entry n on; a full table takes no more.
void aggiungi(std::array<tipo_velocita_tratto, 101>& tabella, int& n, int32_t inizio, int32_t fine,
              double velocita_kmh) {
  if (n > massimo_velocita_deviate) return;
  // Stored in steps of 5 km/h: 60 becomes 12, 100 becomes 20.
  tabella[static_cast<size_t>(n)] = {inizio, fine, CByte(velocita_kmh / 5.0)};
  ++n;
}

}  // namespace

void memorizza_velocita_deviate() {
  velocita_deviate.fill({});
  int n = 1;
  const int32_t lunghezza = CLng(lunghezza_treno);

  // Stations with turnouts: the entry route and the exit route.
  for (int i = 1; i < numero_stazioni_scenario; ++i) {
    const tipo_stazione& st = scenario.stazioni[static_cast<size_t>(i)];
    if (st.tipo == 0) break;
    if (st.scambi_esterni == 0 && st.codice_scambi == 0) continue;

    // Looks back 4,000 m, the same 80 sections as for the junctions below.
    const coppia_segnali c = cerca_coppia(CLng(st.inizio / 50.0), CLng((st.inizio - 4000.0) / 50.0));
    velocita_coppia(c);
    if (appoggio_intero_6 > 0) {
      const int32_t inizio = appoggio_intero_7 == 1 ? st.inizio - 196 : 50 * c.protezione - 39;
      // On a side track the entry limit lasts to the station end; otherwise it ends when the tail
      // is 20 m past the station start. Start 3000 and a 200 m train give 3220.
      const int32_t fine = st.binario_laterale != 0 ? st.fine : st.inizio + 20 + lunghezza;
      aggiungi(velocita_deviate, n, inizio, fine, appoggio_intero_6);
    }

    // Cleared so that the entry speed does not carry over to the exit route when there is no
    // protecting signal.
    appoggio_intero_6 = 0;
    int x = 0;
    int32_t k = 0;
    if (c.protezione >= 0) {
      const auto& w = oggetto(c.protezione, trova_indice_segnale(c.protezione)).parametri;
      velocita_segnale(parola_decimi(w[1]), parola_decimi(w[2]), parola_decimi(w[3]));
    } else if (st.binario_laterale != 0) {
      // No entry restriction was made in this case, so the exit one will start at the beginning of
      // the station.
      x = 1;
    }
    const int32_t sezione_partenza = CLng(st.centro / 50.0 + (st.binario_laterale != 0 ? 1 : 2));
    int32_t slot = 0;
    if (cerca_oggetto_tratto(sezione_partenza, 110, slot)) {
      // The second word counted in twenties, modulo 3, sign ignored: 25 gives 1, 45 gives 2, 65
      // gives 0.
      k = Mod(Int(std::fabs(oggetto(sezione_partenza, slot).parametri[2] / 20.0)), 3);
      if (k == 2) appoggio_intero_6 = 60;
    }
    // The order of these tests matters: byte 4 overrides the signal, 30 km/h is the floor, and a
    // group whose first two bytes are both at most 2 gets 30 even if byte 4 gave 100.
    const auto& gruppo = st.binari[st.binario_laterale != 0 ? 1 : 2];
    if (gruppo[4] == 1) appoggio_intero_6 = 60;
    if (gruppo[4] == 2) appoggio_intero_6 = 100;
    appoggio_intero_6 = std::max<int32_t>(30, appoggio_intero_6);
    if (gruppo[1] <= 2 && gruppo[2] <= 2) appoggio_intero_6 = 30;
    if (st.binario_laterale != 0 || st.binari[2][1] < 3 || k != 0) {
      // The start is kept at 1 or more because the sort treats 0 as no start. Without x, a station
      // end of 5000 and a 200 m train give 4951 to 5372.
      const int32_t inizio = x == 1 ? std::max<int32_t>(1, st.inizio) : st.fine - 49;
      aggiungi(velocita_deviate, n, inizio, st.fine + 172 + lunghezza, appoggio_intero_6);
    }
  }

  // Junctions and changes of the number of tracks along the line.
  for (int32_t i = 1; i <= numero_tratti_linea; ++i) {
    int32_t slot_95 = 0, slot_120 = 0;
    const bool c95 = cerca_oggetto_tratto(i, 95, slot_95);
    const bool c120 = cerca_oggetto_tratto(i, 120, slot_120);
    // A 95 with a non-zero fourth word does not select the section by itself, but still shifts the
    // limits below if a 120 is present.
    const bool bivio = c95 && oggetto(i, slot_95).parametri[4] == 0;
    if (!c120 && !bivio) continue;
    const coppia_segnali c = cerca_coppia(i, i - 80);
    velocita_coppia(c);
    if (appoggio_intero_6 <= 0) continue;
    const bool w95_uno = c95 && oggetto(i, slot_95).parametri[1] == 1;
    const bool w120_uno = c120 && oggetto(i, slot_120).parametri[1] == 1;
    int32_t inizio = 50 * c.protezione - 39;
    // With the flag set the limit starts at the junction instead of the signal. For section 100, a
    // lone 95 with first word 1 and a 200 m train give 4930 to 5200; another first word gives 5000
    // to 5270.
    if (appoggio_intero_7 == 1) {
      inizio = 50 * i;
      if (w95_uno) inizio -= 70;
      if (w120_uno) inizio -= 70;
    }
    int32_t fine = 50 * i + lunghezza;
    if (c95 && !w95_uno) fine += 70;
    if (c120 && !w120_uno) fine += 70;
    aggiungi(velocita_deviate, n, inizio, fine, appoggio_intero_6);
  }

  // Order by start; entries with no start stay where they are.
  for (bool scambiato = true; scambiato;) {
    scambiato = false;
    for (size_t k = 0; k < 100; ++k) {
      // Whole entries are swapped, so end and speed follow their start. Entry 0 has start 0, which
      // keeps positive starts out of it.
      if (velocita_deviate[k + 1].inizio != 0 && velocita_deviate[k + 1].inizio < velocita_deviate[k].inizio) {
        std::swap(velocita_deviate[k], velocita_deviate[k + 1]);
        scambiato = true;
      }
    }
  }
}

// n is the entry still open: an object 3 fills its start and speed, an object 2 its end, and only
// the end moves n on. A second 3 before the 2 overwrites the first.
void memorizza_velocita_rallentamenti() {
  rallentamenti.fill({});
  int n = 1;
  const int32_t lunghezza = CLng(lunghezza_treno);
  for (int32_t i = 1; i <= numero_tratti_linea - 2; ++i) {
    if (n > massimo_velocita_deviate) break;  // a full table takes no more slow-downs
    auto& voce = rallentamenti[static_cast<size_t>(n)];
    int32_t slot = 0;
    // With both objects in one section, the end closes the start just taken: section 40 gives 1950
    // to 1952.
    if (cerca_oggetto_tratto(i, 3, slot)) {
      voce.inizio = 50 * i - 50;
      voce.velocita = CByte(oggetto(i, slot).parametri[1] / 5.0);
    }
    if (cerca_oggetto_tratto(i, 2, slot)) {
      const int32_t e = 50 * i - 48;
      voce.fine = (oggetto(i, slot).parametri[3] != 0 || fine_rallentamento_in_coda != 0) ? e + lunghezza : e;
      ++n;
    }
  }
}

// Looks for changes between neighbouring sections: 10 to 14 covered give start 500 and end 750. A
// tunnel still open at the last section scanned keeps end 0.
void memorizza_posizione_montagne() {
  numero_montagne = 0;
  inizi_montagne.fill(0);
  fini_montagne.fill(0);
  bool oltre_il_limite = false;  // a tunnel that found no room: its end is not recorded either
  for (int32_t i = 2; i <= numero_tratti_linea - 2; ++i) {
    const bool coperta = segmenti_linea[static_cast<size_t>(i)].galleria != 0;
    const bool precedente = segmenti_linea[static_cast<size_t>(i - 1)].galleria != 0;
    const int32_t a = 50 * i;
    if (coperta && !precedente) {
      if (numero_montagne < massimo_montagne) {
        ++numero_montagne;
        inizi_montagne[static_cast<size_t>(numero_montagne)] = a;
      } else {
        oltre_il_limite = true;
      }
    } else if (!coperta && precedente) {
      // A tunnel already covering section 1 has no recorded start, so its end is dropped while the
      // count is 0. After an overflow, the flag protects the end of tunnel 300.
      if (!oltre_il_limite && numero_montagne >= 1) fini_montagne[static_cast<size_t>(numero_montagne)] = a;
      oltre_il_limite = false;
    }
  }
}

// Each object 85 goes to the table chosen by its valore, 0 to 3. Entry 0 is preset, so even the
// first object has a previous colour to be compared with.
void memorizza_suolo() {
  std::array<std::array<tipo_colore_suolo, 301>*, 4> tabelle = {&colori_suolo_1, &colori_suolo_2,
                                                                 &colori_suolo_3, &colori_suolo_4};
  for (auto* t : tabelle) {
    t->fill({});
    (*t)[0] = {0, 128, 0, 0};
  }
  // The cursors point into the tables just refilled, so they restart with them.
  contatore_colori_suolo_1 = contatore_colori_suolo_2 = contatore_colori_suolo_3 = contatore_colori_suolo_4 = 0;
  std::array<int, 4> prossimo = {1, 1, 1, 1};
  for (int32_t i = 1; i <= numero_tratti_linea - 2; ++i) {
    for (const auto& o : segmenti_linea[static_cast<size_t>(i)].oggetti) {
      if (o.codice != 85 || o.valore > 3) continue;
      auto& t = *tabelle[o.valore];
      int& k = prossimo[o.valore];
      if (k > massimo_colori_suolo) continue;
      const auto& prima = t[static_cast<size_t>(k - 1)];
      const uint8_t verde = static_cast<uint8_t>(o.parametri[2] & 0xFF);
      const uint8_t blu = static_cast<uint8_t>(o.parametri[3] & 0xFF);
      if (o.parametri[1] == prima.rosso && verde == prima.verde && blu == prima.blu) continue;
      t[static_cast<size_t>(k)] = {static_cast<uint8_t>(o.parametri[1] & 0xFF), verde, blu, 50 * i};
      ++k;
    }
    if (*std::max_element(prossimo.begin(), prossimo.end()) > massimo_colori_suolo) break;
  }
}

// Relies on repeated calls: each compares one neighbouring pair, so the order may be incomplete in
// between. A position already present keeps its old type.
void memorizza_paloni(int32_t posizione, int32_t tipo) {
  auto& t = tabella_paloni;
  // One step of an incremental sort per call.
  t.cursore = t.cursore >= 8 ? 1 : t.cursore + 1;
  const size_t c = static_cast<size_t>(t.cursore);
  if (t.posizioni[c] < t.posizioni[c - 1]) {
    std::swap(t.posizioni[c], t.posizioni[c - 1]);
    std::swap(t.tipi[c], t.tipi[c - 1]);
  }
  for (int32_t p : t.posizioni)
    if (p == posizione) return;
  for (size_t k = 0; k < t.posizioni.size(); ++k) {
    // An entry more than 2 km ahead may be replaced, since a later call can record it again.
    if (t.posizioni[k] == 0 || t.posizioni[k] - posizione_treno > 2000) {
      t.posizioni[k] = posizione;
      t.tipi[k] = tipo;
      return;
    }
  }
  // With no slot available the new position is not stored in this call; clearing a passed entry
  // makes room for a later one.
  if (t.posizioni[1] < posizione_treno - 100) {
    t.posizioni[1] = 0;
    t.tipi[1] = 0;
  }
}

}  // namespace vardomix
