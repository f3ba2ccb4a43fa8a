/*
 * Builds three fixed-size lists of document entries by scanning the scenario folder for names that
 * begin with the current route and train. Each scan drops unwanted names, strips prefix and
 * extension, fills slots from 0 and sorts them, so that empty slots stay at the end and an empty
 * slot 0 means an empty list. Submenu item k shows slot k, and the base_documento functions put
 * the prefix back to get a path without extension. The route, the train and the consist choices
 * must therefore be set before the lists are rebuilt.
 */
#include "documents/elenchi_documenti.h"

#include <algorithm>
#include <array>
#include <string>

#include "documents/stato_documents.h"
#include "frame/form1.h"
#include "frame/messaggi.h"
#include "frame/stato_frame.h"
#include "frame/testi.h"
#include "platform/file_vb.h"
#include "platform/numeri.h"
#include "platform/percorsi.h"
#include "platform/testo.h"
#include "scenario/concatenamento.h"
#include "scenario/configurazione_treno.h"
#include "scenario/controlli_configurazione.h"
#include "vehicles/mezzi.h"

namespace vardomix {

namespace {

// Extensions of document files. ".emf" is left out: the viewer and the printing cannot open
// it, so listing it would only offer a document that fails.
bool estensione_documento(const std::string& nome) {
  // The extension runs from the first dot, so "a.1.txt" yields ".1.txt" and is refused.
  const size_t punto = nome.find('.');
  if (punto == std::string::npos) return false;  // no extension: not a document
  const std::string e = LCase(nome.substr(punto));
  return e == ".bmp" || e == ".txt" || e == ".rle" || e == ".wmf" || e == ".gif" || e == ".jpg";
}

// The word occurs in the name from 1-based position `inizio` on, letters compared without case.
bool contiene_da(const std::string& nome, long inizio, const std::string& parola) {
  return InStr(std::max(inizio, 1L), nome, parola, true) > 0;
}

// Cutting four characters is enough because each accepted extension is a dot and three letters.
std::string senza_estensione(const std::string& nome) { return nome.size() >= 4 ? nome.substr(0, nome.size() - 4) : ""; }

std::string dopo(const std::string& s, size_t n) { return s.size() > n ? s.substr(n) : ""; }

std::string senza_spazi(const std::string& s) {
  std::string r;
  for (char c : s)
    if (c != ' ') r += c;
  return r;
}

std::string cartella_scenari() { return percorso_nativo(percorso_programma + "\\scenari"); }

// Exchanges neighbours until a pass makes no swap. The comparison is strict, so equal entries are
// not exchanged and the loop ends; empty slots are never moved.
template <size_t N>
void ordina(std::array<std::string, N>& lista) {
  bool scambiato = true;
  while (scambiato) {
    scambiato = false;
    for (size_t j = 0; j + 1 < N; ++j) {
      if (!lista[j].empty() && !lista[j + 1].empty() && documento_stringa1_maggiore_stringa2(lista[j], lista[j + 1])) {
        std::swap(lista[j], lista[j + 1]);
        scambiato = true;
      }
    }
  }
}

// Stores the entry in the next free slot; false (the program stopped) once the last slot is taken.
template <size_t N>
bool aggiungi(std::array<std::string, N>& lista, size_t& libero, const std::string& voce, const char* codice,
              int testo) {
  lista[libero] = voce;
  // Filling the last slot already counts as overflow, so a list built without error keeps at least
  // one empty slot.
  if (libero == N - 1) {
    segnala_errore_fatale(std::string(codice) + "\r\n" + testi(testo));
    return false;
  }
  ++libero;
  return true;
}

// The document word of a traction unit or rolling-stock type as the configuration shows it.
std::string parola_documenti(const std::string& tipo) {
  // The type is looked up first through its traction-unit code, then as it stands; without a
  // document word the type's own text serves.
  const mezzo* m = trova_mezzo(codice_mezzo_di_trazione(tipo));
  if (!m) m = trova_mezzo(tipo);
  if (m && m->codice_documenti) return m->codice_documenti;
  return tipo;
}

}  // namespace

std::string base_documento_treno(const std::string& voce) {
  return percorso_programma + "\\scenari\\" + nome_percorso + "_" + nome_treno + "_" + voce;
}
std::string base_documento_linea(const std::string& voce) {
  return percorso_programma + "\\scenari\\" + nome_percorso + "_linea" + voce;
}
std::string base_documento_mezzo(const std::string& voce) {
  return percorso_programma + "\\scenari\\" + nome_percorso + "_" + nome_treno + "_dmdt" + voce;
}

std::string base_documento(int tipo, int indice) {
  if (indice < 0) return "";
  switch (tipo) {
    // The bounds test must come before the element is read; an empty slot gives no path, since the
    // prefix alone would name no document.
    case 0: return size_t(indice) < documenti_treno.size() && !documenti_treno[size_t(indice)].empty() ? base_documento_treno(documenti_treno[size_t(indice)]) : "";
    case 1: return size_t(indice) < documenti_linea.size() && !documenti_linea[size_t(indice)].empty() ? base_documento_linea(documenti_linea[size_t(indice)]) : "";
    case 2: return size_t(indice) < documenti_mezzo.size() && !documenti_mezzo[size_t(indice)].empty() ? base_documento_mezzo(documenti_mezzo[size_t(indice)]) : "";
    default: return "";
  }
}

void memorizza_documenti() {
  const std::string cartella = cartella_scenari();

  // Train documents.
  documenti_treno.fill("");
  size_t libero = 0;
  // This 1-based start lies four characters before the entry, so the separator is still searched
  // and "_note." can match, while most of the route and train names cannot exclude a file. With
  // "Roma" and "123" it is 6, and the entry begins at 10.
  const long s = long(nome_percorso.size() + nome_treno.size()) - 1;
  for (const std::string& nome : elenca_file(cartella, nome_percorso + "_" + nome_treno + "_*")) {
    if (!estensione_documento(nome)) continue;
    // Names holding "dmdt" are left to the traction list, which has its own scan.
    if (contiene_da(nome, s, "_note.") || contiene_da(nome, s, "_colori") || contiene_da(nome, s, "immagine") ||
        contiene_da(nome, s, "messaggio") || contiene_da(nome, s, "dmdt") || contiene_da(nome, s, "consegnarit") ||
        contiene_da(nome, 1, "_linea.") || contiene_da(nome, s, "-.txt"))
      continue;
    const std::string percorso = percorso_programma + "\\scenari\\" + nome;
    // For these two kinds the name is not enough: the file itself is checked, and a result of 1
    // keeps it out of the list.
    if (contiene_da(nome, s, "scheda_treno") && verifica_scheda_non_compilata(percorso) == 1) continue;
    if (contiene_da(nome, s, "rallentament") && verifica_nessuna_prescrizione(percorso) == 1) continue;
    // The 2 stands for the two underscores: "Roma_123_Orario.txt" loses 4 + 3 + 2 characters and
    // becomes "Orario".
    const std::string voce = dopo(senza_estensione(nome), nome_percorso.size() + nome_treno.size() + 2);
    if (!aggiungi(documenti_treno, libero, voce, " 600 ", 161)) return;
  }
  ordina(documenti_treno);

  // Line documents.
  documenti_linea.fill("");
  libero = 0;
  for (const std::string& nome : elenca_file(cartella, nome_percorso + "_linea*")) {
    if (!estensione_documento(nome)) continue;
    const long r = long(nome_percorso.size());
    if (contiene_da(nome, r, "sfondo") || contiene_da(nome, r, "immagine")) continue;
    // The 6 is the length of "_linea". A blank after it stays in the entry, because
    // base_documento_linea joins the entry on without a separator.
    const std::string voce = dopo(senza_estensione(nome), nome_percorso.size() + 6);
    // "Roma_linea.txt" leaves nothing here, and an empty entry would look like a free slot.
    if (Trim(voce).empty()) continue;
    if (!aggiungi(documenti_linea, libero, voce, " 601 ", 163)) return;
  }
  ordina(documenti_linea);

  memorizza_documenti_mezzi_di_trazione();
}

void memorizza_documenti_mezzi_di_trazione() {
  documenti_mezzo.fill("");
  size_t libero = 0;
  for (const std::string& nome : elenca_file(cartella_scenari(), nome_percorso + "_" + nome_treno + "_dmdt*")) {
    if (!estensione_documento(nome)) continue;
    const std::string base = senza_estensione(nome);
    const long p = InStr(1, base, "dmdt", true);
    if (p <= 0) continue;
    // The position counts from 1, so adding 3 gives the 0-based index just after the four letters
    // of "dmdt".
    const std::string voce = dopo(base, size_t(p) + 3);
    if (!verifica_documento_mezzo(voce)) continue;
    if (!aggiungi(documenti_mezzo, libero, voce, " 602 ", 165)) return;
  }
  ordina(documenti_mezzo);

  Form1_t& f = Form1;
  if (documenti_mezzo[0].empty()) {
    f.Documenti_mezzo_di_trazione_.Enabled(false);
    return;
  }
  f.Documenti_mezzo_di_trazione_.Enabled(true);
  // Items beyond the last entry are cleared and hidden, so that no caption of an earlier list
  // remains. The check marks go too, since a slot may now hold another document.
  for (int k = 0; k < int(documenti_mezzo.size()) && f.dmdt_.esiste(k); ++k) {
    const std::string& voce = documenti_mezzo[size_t(k)];
    f.dmdt_(k).Caption(voce.empty() ? "" : documento_nome(voce));
    f.dmdt_(k).Visible(!voce.empty());
    f.dmdt_(k).Checked(false);
  }
}

bool verifica_documento_mezzo(const std::string& nome) {
  const std::string unita = parola_documenti(Combo_mezzo_di_trazione.List(Combo_mezzo_di_trazione.ListIndex()));
  // An empty word is passed over here and in the rows below, as it identifies no vehicle.
  if (!unita.empty() && InStr(1, nome, unita, true) > 0) return true;
  for (int k = 0; k <= 3; ++k) {
    if (!Combo_rotabili_tipo.esiste(k)) continue;
    const std::string tipo = parola_documenti(Combo_rotabili_tipo(k).Text());
    if (tipo.empty()) continue;
    if (InStr(1, nome, tipo, true) > 0) return true;
  }
  return false;
}

bool documento_stringa1_maggiore_stringa2(const std::string& a, const std::string& b) {
  std::string x = senza_spazi(a), y = senza_spazi(b);
  // All blanks were removed above, so the one put in front sorts these entries before those
  // starting with a letter or digit.
  for (std::string* s : {&x, &y})
    if (InStr(1, *s, "tren", true) > 0 && InStr(1, *s, "sched", true) > 0) *s = " " + *s;
  // The comparison goes character by character, not by number: "OrarioN10" comes before
  // "OrarioN2".
  return x > y;  // bytes as unsigned codes
}

std::string documento_nome(const std::string& nome) {
  const std::string c = senza_spazi(nome);
  const auto marcatore = [](char ch) { return ch == 'N' || ch == 'n'; };
  size_t cifre = 0;
  // Only one or two closing digits with a value above zero count as a number: "Foglio N3" is
  // rewritten, "N0" and "N123" stay as they are. Testing the text without blanks lets "N 3" match
  // too.
  if (c.size() >= 2 && marcatore(c[c.size() - 2]) && Val(c.substr(c.size() - 1)) > 0) cifre = 1;
  else if (c.size() >= 3 && marcatore(c[c.size() - 3]) && Val(c.substr(c.size() - 2)) > 0) cifre = 2;
  if (cifre == 0) return nome;
  const size_t p = nome.find_last_of("Nn");
  // A marker at the start leaves an empty part before it.
  const std::string prima = p == std::string::npos ? "" : RTrim(nome.substr(0, p));
  // The digits come from the blank-free text, the part before them from the original, so its inner
  // blanks survive. The byte B0 is the degree sign in Windows-1252.
  return prima + "    N\xB0 " + c.substr(c.size() - cifre);
}

void menu_attiva_documenti_treno() {
  Form1_t& f = Form1;
  if (documenti_treno[0].empty()) {
    f.documenti_treno_.Enabled(false);
    return;
  }
  f.documenti_treno_.Enabled(true);
  // Item k must keep matching slot k, the index base_documento takes; the loop also stops where
  // the menu has no further item.
  for (int k = 0; k < int(documenti_treno.size()) && f.d_.esiste(k); ++k) {
    const std::string& voce = documenti_treno[size_t(k)];
    Menu& m = f.d_(k);
    if (!voce.empty()) {
      long p = InStr(1, voce, "consegnarit", true);
      if (p == 0) p = InStr(1, voce, "dmdt", true);
      std::string titolo = documento_nome(voce);
      if (p > 0) titolo = titolo.substr(0, std::min(titolo.size(), size_t(p - 1)));
      m.Caption(titolo);
      m.Visible(true);
    } else {
      m.Caption("");
      m.Visible(false);
    }
    m.Checked(false);
  }
}

}  // namespace vardomix
