/*
 * Fills the train dialog's list boxes from the catalogue file and turns what is selected there
 * into the shared physical state of the train: masses, braked mass, length, air volumes, door and
 * passenger settings. The list boxes are themselves the data store: parallel lists are read at one
 * common index, so their entries must stay aligned. The catalogue has to be loaded before an
 * update can run. An update can first copy the scenario into the controls, then hands over to one
 * of three calculations, chosen by the kind of traction unit. While this runs, a shared flag keeps
 * the controls' handlers from starting further computations.
 */
#include "scenario/configurazione_treno.h"

#include <array>
#include <vector>

#include "frame/aiuti_numerici.h"
#include "frame/messaggi.h"
#include "frame/stato_frame.h"
#include "platform/file_vb.h"
#include "platform/finestre_messaggio.h"
#include "platform/numeri.h"
#include "platform/percorsi.h"
#include "platform/testo.h"
#include "scenario/catalogo.h"
#include "scenario/configurazione_dialogo.h"
#include "scenario/controlli_configurazione.h"
#include "scenario/stato_scenario.h"
#include "vehicles/ale642/stato_ale642.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/mezzi.h"

namespace vardomix {

namespace {

// --- small helpers ----------------------------------------------------------------------

// A selected list entry read as a number (the leading-number rule).
double valore_scelto(const ComboBox& lista) { return Val(lista.List(lista.ListIndex())); }
std::string testo_scelto(const ComboBox& lista) { return lista.List(lista.ListIndex()); }

// A number rounded to some decimals (halves to the even digit), written as the runtime's
// Str writes it: " 12.5", " .25".
std::string decimali(double valore, int cifre) {
  // 12.25 with one decimal becomes 122.5, rounds to the even 122 and is written " 12.2".
  double scala = 1;
  for (int k = 0; k < cifre; ++k) scala *= 10;
  return Str(arrotonda_pari(valore * scala) / scala);
}

// A share 0..1 shown with three decimals: " 1", " 0", or "0.25".
std::string quota_mostrata(double quota) {
  // Rounding comes before the two comparisons, so 0.9996 already counts as 1 and 0.0004 as 0.
  const double q = arrotonda_pari(quota * 1000) / 1000;
  if (q == 1) return " 1";
  if (q == 0) return " 0";
  // Str writes a fraction without its leading zero, as " .25"; the blank is cut off and the zero
  // put in front.
  std::string testo = "0";
  testo += LTrim(Str(q));
  return testo;
}

// The truncated stem matches singular and plural, anywhere in the text.
bool e_vettura(const std::string& viaggiatori) { return InStr(1, viaggiatori, "vettur", true) > 0; }
// A single "d" anywhere in the text decides for discs; whatever lacks it is counted as
// block-braked.
bool freni_a_disco(const std::string& ft) { return InStr(1, ft, "d", true) > 0; }

// The text after the code depends on whether a scenario is already loaded. The callers return
// straight after it, so no calculation follows.
void errore_configurazione(int codice) {
  segnala_errore_fatale(std::to_string(codice) + "\r\n" + testi(scenario_caricato != 0 ? 148 : 150));
}


// Entry k holds the number k, so a count can be passed directly as a ListIndex. The list has
// massimo_valore + 1 entries, a length that liste_carrelli and the TAF calculation compare
// against.
void riempi_numeri(ComboBox& lista, int32_t massimo_valore) {
  lista.Clear();
  for (int32_t k = 0; k <= massimo_valore; ++k) lista.AddItem(Str(k));
}

// Selects door option k (its handler sets tipo_porte) and clears the others.
void seleziona_porte(int k) {
  // A number outside 0..5 leaves the present choice as it is.
  if (k < 0 || k > 5) return;
  Option1(k).Value(true);
  for (int j = 0; j <= 5; ++j)
    if (j != k) Option1(j).Value(false);
}

// With no option set the current tipo_porte is returned, so assigning the result to tipo_porte
// changes nothing.
int porte_scelte() {
  for (int k = 0; k <= 5; ++k)
    if (Option1(k).Value()) return k;
  return tipo_porte;
}

// Recomputes the air content for a new pipe volume at unchanged pressure; call it after
// volume_condotta is set. The + 1 turns gauge pressure into absolute: 140 at a pressure of 5 holds
// 140 * 6 = 840.
void aggiorna_aria_condotta_generale() {
  aria_condotta = volume_condotta * (pressione_condotta + 1);
  aria_volume_b = volume_condotta * (pressione_condotta + 1 - pressione_moderabile);
  capacita_volume_b = volume_condotta;
  pressione_volume_b = pressione_condotta - pressione_moderabile;
}

// The hauled rows: the nine value lists of row i.
struct liste_riga {
  // Pointers to the dialog's own controls; nothing is owned here.
  ComboBox* tipo;
  ComboBox* m;
  ComboBox* mf;
  ComboBox* l;
  ComboBox* vmax;
  ComboBox* r;
  ComboBox* f;
  ComboBox* ft;
  ComboBox* viaggiatori;
};
// The initialiser is positional: its order must match the declaration order in liste_riga, since
// all nine are the same pointer type and a swap would still compile.
liste_riga riga(int i) {
  return {&Combo_rotabili_tipo(i), &Combo_rotabili_m(i),    &Combo_rotabili_mf(i),
          &Combo_rotabili_l(i),    &Combo_rotabili_vmax(i), &Combo_rotabili_r(i),
          &Combo_rotabili_f(i),    &Combo_rotabili_ft(i),   &Combo_rotabili_viaggiatori(i)};
}

// The values of row i's selected vehicle: the entry of each list at the type's index.
struct valori_riga {
  double n = 0, e = 0, m = 0, mf = 0, l = 0, f = 0;
  std::string ft, viaggiatori;
};
// The two counts come from their own selections, the vehicle's values from the entry at the type's
// index. The other lists' own selections play no part, so the result does not depend on their
// having followed the type yet.
valori_riga valori(int i) {
  valori_riga v;
  const int k = Combo_rotabili_tipo(i).ListIndex();
  v.n = valore_scelto(Combo_rotabili_numero(i));
  v.e = valore_scelto(Combo_rotabili_freno_escluso(i));
  v.m = Val(Combo_rotabili_m(i).List(k));
  v.mf = Val(Combo_rotabili_mf(i).List(k));
  v.l = Val(Combo_rotabili_l(i).List(k));
  v.f = Val(Combo_rotabili_f(i).List(k));
  v.ft = Combo_rotabili_ft(i).List(k);
  v.viaggiatori = Combo_rotabili_viaggiatori(i).List(k);
  return v;
}

// --- catalogue into the lists -------------------------------------------------------------

void riempi_liste(const tipo_catalogo& c) {
  // Ten lists are cleared and refilled in one pass, so one index means the same traction unit in
  // each of them. configurazione_treno_aggiorna relies on this when it applies the index of
  // Combo_mezzo_di_trazione to the Combo_loc lists.
  for (ComboBox* l : {&Combo_mezzo_di_trazione, &Combo_loc_tipo, &Combo_loc_m, &Combo_loc_mf, &Combo_loc_l,
                      &Combo_loc_vmax, &Combo_loc_r, &Combo_loc_f, &Combo_loc_ft, &Combo_loc_viaggiatori})
    l->Clear();
  for (const auto& v : c.mezzi_trazione) {
    Combo_mezzo_di_trazione.AddItem(v.tipo);
    Combo_loc_tipo.AddItem(v.tipo);
    Combo_loc_m.AddItem(v.m);
    Combo_loc_mf.AddItem(v.mf);
    Combo_loc_l.AddItem(v.l);
    Combo_loc_vmax.AddItem(v.vmax);
    Combo_loc_r.AddItem(v.r);
    Combo_loc_f.AddItem(v.f);
    Combo_loc_ft.AddItem(v.ft);
    Combo_loc_viaggiatori.AddItem(v.viaggiatori);
  }
  // Each row has its own full copy of the vehicle lists, because a scenario may add a vehicle to a
  // single row.
  for (int i = 0; i < numero_rotabili_scenario; ++i) {
    const liste_riga r = riga(i);
    for (ComboBox* l : {r.tipo, r.m, r.mf, r.l, r.vmax, r.r, r.f, r.ft, r.viaggiatori}) {
      l->Clear();
      // Index 0 is reserved for the row without a vehicle, which shifts the catalogue by one: its
      // first vehicle is at index 1. The traction unit lists have no such entry.
      l->AddItem("");
    }
    for (const auto& v : c.rotabili) {
      r.tipo->AddItem(v.tipo);
      r.m->AddItem(v.m);
      r.mf->AddItem(v.mf);
      r.l->AddItem(v.l);
      r.vmax->AddItem(v.vmax);
      r.r->AddItem(v.r);
      r.f->AddItem(v.f);
      r.ft->AddItem(v.ft);
      r.viaggiatori->AddItem(v.viaggiatori);
    }
  }
  Combo_642.Clear();
  for (const auto& s : c.composizioni_642) Combo_642.AddItem(s);
  Combo_taf.Clear();
  for (const auto& s : c.composizioni_taf) Combo_taf.AddItem(s);
}

// --- ALe 642 consist line -------------------------------------------------------------------

struct composizione_642 {
  int32_t motrici = 0, semipilote = 0, rimorchiate = 0;
  bool variante_682 = false;
  // Indexed from 1; element 0 stays unused.
  std::array<int32_t, 5> motrice{};  // vehicle number of motor car 1..4, 0 = none
  int32_t veicoli_prima_del_gruppo = -1;  // vehicles before the second group's mark, −1 = no mark
  int32_t semipilote_prima_seconda = 0;   // "Sp" before the second motor car
  bool seconda_motrice = false;
};

// Reads the line twice: totals by counting the marks, then positions by walking through it. "(Ale
// R Sp(Ale Sp)" gives motor cars at vehicles 1 and 4, a group mark after 3 vehicles and one "Sp"
// before the second motor car.
composizione_642 leggi_composizione_642(const std::string& s) {
  composizione_642 c;
  c.motrici = conta_occorrenze(s, "Ale");
  c.semipilote = conta_occorrenze(s, "Sp");
  c.rimorchiate = conta_occorrenze(s, "R");
  const long prima_sp = InStr(1, s, "Sp", true);
  const long prima_ale = InStr(1, s, "Ale", true);
  // True when an "Sp" comes before the first "Ale", or when there is an "Sp" and no "Ale" at all.
  c.variante_682 = prima_sp > 0 && (prima_ale == 0 || prima_sp < prima_ale);
  int32_t veicoli = 0, ale = 0, sp = 0;
  for (size_t p = 0; p < s.size(); ++p) {
    const std::string da_qui = s.substr(p);
    // rfind with position 0 is a starts-with test. The remaining letters of a mark match no
    // branch, so a vehicle is counted once, at its first letter.
    if (da_qui.rfind("Ale", 0) == 0) {
      ++veicoli;
      ++ale;
      // A fifth motor car would still count as a vehicle, but the array has no place for its
      // position.
      if (ale <= 4) c.motrice[static_cast<size_t>(ale)] = veicoli;
      if (ale == 2) {
        c.seconda_motrice = true;
        c.semipilote_prima_seconda = sp;
      }
    } else if (da_qui.rfind("Sp", 0) == 0) {
      ++veicoli;
      ++sp;
    } else if (s[p] == 'R') {
      // The opening parenthesis of the whole line is passed over, since no vehicle has been
      // counted at that point; one further on marks the second group.
      ++veicoli;
    } else if (s[p] == '(' && veicoli >= 1) {
      c.veicoli_prima_del_gruppo = veicoli;
    }
  }
  return c;
}

// Positions are negative distances behind the train head, with 26 m per vehicle as in the length
// calculation. Vehicle 1 gives -2.5 and -21, vehicle 3 gives -54.5 and -73. A vehicle number of 0
// means none and yields 0 for both.
void pantografi_da(int32_t veicolo, double& primo, double& secondo) {
  if (veicolo <= 0) {
    primo = secondo = 0;
    return;
  }
  primo = 23.5 - 26.0 * veicolo;
  secondo = 5.0 - 26.0 * veicolo;
}

// Rebuilds the bogie lists of a multiple unit when one of them has the wrong length.
void liste_carrelli(std::initializer_list<std::pair<int, int32_t>> liste) {
  // One list of the wrong length causes all the given lists to be rebuilt and set back to 0. If
  // the lengths fit, the user's cut-out choices survive the recalculation.
  bool da_rifare = false;
  for (const auto& [k, massimo_carrelli] : liste)
    da_rifare = da_rifare || Combo3(k).ListCount() != massimo_carrelli + 1;
  if (!da_rifare) return;
  for (const auto& [k, massimo_carrelli] : liste) {
    riempi_numeri(Combo3(k), massimo_carrelli);
    Combo3(k).ListIndex(0);
  }
}

// The TAF braked-mass percentages by carrying bogies (rows) and motor bogies (columns) cut out.
int32_t percentuale_taf(bool due_unita, int32_t portanti, int32_t motori) {
  // Counts beyond the table are held at its last row or column. One unit with 1 carrying and 2
  // motor bogies cut out gives una[1][2] = 85; with 5 or more carrying bogies the result is 0,
  // which the caller shows as "No".
  static constexpr int32_t una[6][3] = {{120, 105, 105}, {95, 95, 85}, {85, 60, 60},
                                        {60, 60, 50},    {50, 0, 0},   {0, 0, 0}};
  static constexpr int32_t due[7][5] = {{120, 110, 110, 110, 100}, {110, 100, 100, 100, 90},
                                        {100, 100, 90, 90, 80},    {90, 90, 80, 80, 80},
                                        {80, 80, 60, 60, 60},      {60, 60, 60, 60, 60},
                                        {0, 0, 0, 0, 0}};
  if (portanti < 0 || motori < 0) return 0;
  if (!due_unita) return una[minimo(portanti, 5)][minimo(motori, 2)];
  return due[minimo(portanti, 6)][minimo(motori, 4)];
}

}  // namespace

// The name is put in upper case but the registered codes and synonyms are not, so these must be
// registered in upper case to match. A synonym yields the main code; an unknown name yields an
// empty text.
std::string codice_mezzo_di_trazione(const std::string& nome) {
  const std::string n = UCase(Trim(nome));
  for (const mezzo* m : mezzi_registrati()) {
    if (n == m->codice) return n;
    for (const char* altro : m->sinonimi)
      if (altro != nullptr && n == altro) return m->codice;
  }
  return "";
}

// --- loading the catalogue ------------------------------------------------------------------

void configurazione_treno_inizializza() {
  // Set before the handlers are connected and the lists filled, because the selections made below
  // raise those handlers.
  configurazione_in_aggiornamento = -1;
  collega_eventi_configurazione();
  const std::string percorso = percorso_nativo(percorso_programma + "\\help\\treno.inf");
  const auto byte = leggi_file_intero(percorso, size_t(16) << 20);
  if (!byte) {
    segnala_errore_fatale("22377:  non trovato il file treno.inf");
    return;
  }
  tipo_catalogo catalogo;
  std::string dettaglio;
  // Both failures return before riempi_liste, so a rejected catalogue puts nothing into the lists.
  // The detail text is reported only for errors other than the checksum outcome.
  switch (analizza_catalogo(*byte, catalogo, &dettaglio)) {
    case esito_catalogo::valido:
      break;
    case esito_catalogo::controllo_errato:
      segnala_errore_fatale("22378:  errore nel file treno.inf");
      return;
    default:
      segnala_errore_fatale("22379:  errore nel file treno.inf (" + dettaglio + ")");
      return;
  }
  riempi_liste(catalogo);

  for (int i = 0; i < numero_rotabili_scenario; ++i) {
    riempi_numeri(Combo_rotabili_numero(i), 30);
    ComboBox& escluso = Combo_rotabili_freno_escluso(i);
    riempi_numeri(escluso, 0);
    escluso.ListIndex(0);
  }
  // A separate pass, after the number lists of all rows exist: selecting the count raises the
  // row's handler, which works on the cut-out list.
  for (int i = 0; i < numero_rotabili_scenario; ++i) Combo_rotabili_numero(i).ListIndex(0);
  if (Combo_taf.ListCount() > 0) Combo_taf.ListIndex(0);
  // Combo3 is shared by two pages: 0 and 1 are the TAF's motor and carrying bogies, 2 to 4 the
  // three vehicle kinds of the ALe 642. These one-entry lists are placeholders that the
  // calculations replace once the consist is known.
  for (int k : {0, 1}) {
    riempi_numeri(Combo3(k), 0);
    Combo3(k).ListIndex(0);
  }
  if (Combo_642.ListCount() > 0) Combo_642.ListIndex(0);
  for (int k : {2, 3, 4}) {
    riempi_numeri(Combo3(k), 0);
    Combo3(k).ListIndex(0);
  }
  // Still set on return; configurazione_treno_aggiorna resets it to 0 at its end.
  configurazione_in_aggiornamento = -1;
}

// --- the consist computation ------------------------------------------------------------------

void configurazione_treno_aggiorna(int32_t& modo) {
  // With modo other than 0 the scenario is first copied into the controls; with 0 the controls are
  // taken as they stand and only the results are recomputed.
  configurazione_in_aggiornamento = -1;
  fine_rallentamento_in_coda = 0;
  std::string suffisso;
  // Has to run on each way out, the error returns included. A new early return without it would
  // leave the handlers unable to start a computation.
  auto fine = [] { configurazione_in_aggiornamento = 0; };

  if (modo != 0) {
    seleziona_porte(scenario.tipo_porte);
    condotta_principale_collegata = scenario.condotta_principale;
    Check_condotta_principale.Value(scenario.condotta_principale != 0 ? vbChecked : vbUnchecked);
    const std::string mezzi = Trim(scenario.mezzi);
    int trovato = -1;
    // The first fitting entry wins, so catalogue order matters where one name is contained in
    // another.
    for (int k = 0; k < Combo_mezzo_di_trazione.ListCount() && trovato < 0; ++k) {
      const std::string voce = Trim(Combo_mezzo_di_trazione.List(k));
      if (voce == mezzi) {
        trovato = k;
      } else if (!voce.empty() && InStr(1, scenario.mezzi, voce, true) > 0) {
        // A name that is only part of the scenario's text must be followed by a consist in
        // parentheses. For an entry "Taf" and the text "Taf (x)" the suffix is "(x)", parenthesis
        // included, and is later compared with the entries of the consist list.
        const long parentesi = InStr(scenario.mezzi, "(");
        if (parentesi == 0) {
          errore_configurazione(702);
          return fine();
        }
        suffisso = Trim(Mid(scenario.mezzi, parentesi));
        trovato = k;
      }
    }
    if (trovato < 0) {
      errore_configurazione(702);
      return fine();
    }
    Combo_mezzo_di_trazione.ListIndex(trovato);
    // The code of the run procedure, whatever the catalogue's spelling ("506", "taf" …).
    tipo_mezzo = codice_mezzo_di_trazione(Combo_mezzo_di_trazione.List(trovato));
  }

  // All three pages are hidden first; the fitting one is shown again only if the dialog is open,
  // so the same update also serves while it is closed.
  for (Frame* f : {&Configurazione_vetture_carri, &Configurazione_642, &Configurazione_taf}) f->Visible(false);
  const int indice_mezzo = Combo_mezzo_di_trazione.ListIndex();
  Combo_loc_tipo.ListIndex(indice_mezzo);
  // The lookup may find nothing. pagina then answers false for each kind and the update ends with
  // error 705.
  const mezzo* scelto = trova_mezzo(codice_mezzo_di_trazione(Combo_mezzo_di_trazione.List(indice_mezzo)));
  const auto pagina = [scelto](configurazione_mezzo c) { return scelto != nullptr && scelto->configurazione == c; };

  if (pagina(configurazione_mezzo::materiale_ordinario)) {
    if (Configurazione.Visible()) {
      Configurazione_vetture_carri.Visible(true);
      Command10(0).SetFocus();
    }
    // Enabled again first, since the previously selected locomotive may have locked them.
    for (int k : {1, 2, 4, 5}) Option1(k).Enabled(true);
    if (scelto->porte_solo_0_3) {
      // These locomotives offer only the door options 0 and 3.
      const bool non_offerta = Option1(1).Value() || Option1(2).Value() || Option1(4).Value() || Option1(5).Value();
      if (non_offerta) {
        // A choice that is no longer offered is replaced by option 3 before the options are
        // locked, and the user is told.
        seleziona_porte(3);
        if (Configurazione.Visible())
          mostra_informazione(testi(244));
        else
          MsgBox(testi(244), vbInformation);
      }
      for (int k : {1, 2, 4, 5}) Option1(k).Enabled(false);
    }
    // The calculation reads these lists through their selected entry, so they must be moved to the
    // new unit before it is called.
    for (ComboBox* l : {&Combo_loc_l, &Combo_loc_m, &Combo_loc_mf, &Combo_loc_r, &Combo_loc_vmax, &Combo_loc_f,
                        &Combo_loc_ft})
      l->ListIndex(indice_mezzo);

    if (modo != 0) {
      // Zeroing the counts empties the rows, so nothing of the previous consist remains in a row
      // the scenario leaves empty.
      for (int i = 0; i < numero_rotabili_scenario; ++i) Combo_rotabili_numero(i).ListIndex(0);
      for (int i = 0; i < numero_rotabili_scenario; ++i) {
        const tipo_rotabile& s = scenario.rotabili[static_cast<size_t>(i)];
        const liste_riga r = riga(i);
        int k = -1;
        // Starts at 1 to skip the reserved entry.
        for (int j = 1; j < r.tipo->ListCount() && k < 0; ++j)
          if (r.tipo->List(j) == s.tipo) k = j;
        // A vehicle the catalogue lacks is accepted if the scenario describes it completely;
        // otherwise a message appears and the row stays empty.
        if (k < 0 && !Trim(s.tipo).empty()) {
          bool completo = true;
          for (const std::string* campo : {&s.tipo, &s.l, &s.m, &s.mf, &s.r, &s.vmax, &s.f, &s.ft, &s.viaggiatori,
                                           &s.numero})
            completo = completo && !Trim(*campo).empty();
          if (!completo) {
            MsgBox(testi(242), vbOKOnly);
            continue;
          }
          // All nine lists must grow together, or the row's index would point at values of
          // different vehicles. Once added, the entry is found by the search above on later
          // updates.
          r.tipo->AddItem(s.tipo);
          r.l->AddItem(s.l);
          r.m->AddItem(s.m);
          r.mf->AddItem(s.mf);
          r.r->AddItem(s.r);
          r.vmax->AddItem(s.vmax);
          r.f->AddItem(s.f);
          r.ft->AddItem(s.ft);
          r.viaggiatori->AddItem(s.viaggiatori);
          k = r.tipo->ListCount() - 1;
        }
        if (k < 0) continue;  // an empty row stays empty
        // The order matters: type, count, cut-out count. Selecting the count rebuilds the cut-out
        // list, so with 5 vehicles and 2 cut out, entry 2 does not exist before the count is set.
        r.tipo->ListIndex(k);
        Combo_rotabili_numero(i).ListIndex(CLng(Val(s.numero)));
        Combo_rotabili_freno_escluso(i).ListIndex(CLng(Val(s.freno_escluso)));
      }
    }
    tipo_porte = porte_scelte();
    configurazione_treno_materiale_ordinario_caratteristiche_generali(modo);
    // One occupied row that is not of coaches is enough to set the flag, which was reset at the
    // start of the update.
    for (int i = 0; i < numero_rotabili_scenario; ++i) {
      const valori_riga v = valori(i);
      if (v.n > 0 && !e_vettura(v.viaggiatori)) fine_rallentamento_in_coda = 1;
    }
  } else if (pagina(configurazione_mezzo::taf)) {
    fine_rallentamento_in_coda = 1;
    if (Configurazione.Visible()) {
      Configurazione_taf.Visible(true);
      if (Command10(1).Enabled()) Command10(1).SetFocus();
    }
    if (modo != 0) {
      int k = -1;
      // The consist must equal a catalogue entry exactly; if none does, the update stops before
      // calculating.
      for (int j = 0; j < Combo_taf.ListCount() && k < 0; ++j)
        if (Combo_taf.List(j) == suffisso) k = j;
      if (k < 0) {
        errore_configurazione(703);
        return fine();
      }
      Combo_taf.ListIndex(k);
    }
    configurazione_treno_taf_caratteristiche_generali(modo);
  } else if (pagina(configurazione_mezzo::ale642)) {
    fine_rallentamento_in_coda = 1;
    if (Configurazione.Visible()) {
      Configurazione_642.Visible(true);
      Command10(2).SetFocus();
    }
    if (modo != 0) {
      int k = -1;
      for (int j = 0; j < Combo_642.ListCount() && k < 0; ++j)
        if (Combo_642.List(j) == suffisso) k = j;
      if (k < 0) {
        errore_configurazione(704);
        return fine();
      }
      Combo_642.ListIndex(k);
    }
    configurazione_treno_642_caratteristiche_generali(modo);
  } else {
    errore_configurazione(705);
  }
  fine();
}

// Sums the locomotive and the rows into the train's values. List figures are multiplied by 1000
// for the state and divided again for display. A row of 5 vehicles with 40 and 50 in the mass and
// braked mass lists, 1 cut out, adds 200000 of mass and 50 * 4 * 1000 = 200000 of braked mass.
void configurazione_treno_materiale_ordinario_caratteristiche_generali(int32_t& modo) {
  taglio_escluso = 0;
  std::array<valori_riga, numero_rotabili_scenario> righe;
  double n_totale = 0, escluso_totale = 0, massa_righe = 0, frenata_righe = 0;
  for (int i = 0; i < numero_rotabili_scenario; ++i) {
    righe[static_cast<size_t>(i)] = valori(i);
    const valori_riga& v = righe[static_cast<size_t>(i)];
    n_totale += v.n;
    escluso_totale += v.e;
    massa_righe += v.m * v.n * 1000;
    frenata_righe += v.mf * (v.n - v.e) * 1000;
  }
  numero_rotabili_rimorchiati = CLng(n_totale);
  Text_numero_rotabili_rimorchiati.Text(Str(numero_rotabili_rimorchiati));
  if (numero_rotabili_rimorchiati == 0) taglio_escluso = 1;

  const double m_loc = valore_scelto(Combo_loc_m);
  const double mf_loc = valore_scelto(Combo_loc_mf);
  const double l_loc = valore_scelto(Combo_loc_l);
  const double f_loc = valore_scelto(Combo_loc_f);
  massa_rimorchiata = massa_righe;
  massa_treno = m_loc * 1000 + massa_rimorchiata;
  Text_treno_massa_rimorchiata.Text(decimali(massa_rimorchiata / 1000, 1));
  Text_treno_massa(0).Text(decimali(massa_treno / 1000, 1));
  numero_rotabili_freno_escluso = CLng(escluso_totale);
  massa_frenata_locomotiva = mf_loc * 1000;
  massa_frenata_treno = massa_frenata_locomotiva + frenata_righe;
  // Avoids the division by zero below. The percentage, length and air volumes then keep their
  // earlier values, although the masses have already been updated.
  if (massa_treno == 0) return;

  percentuale_massa_frenata = massa_frenata_treno / massa_treno * 100;
  // Rounded down to a multiple of 5: a braked mass of 260000 on 280000 is 92.86 percent,
  // Int(18.57) = 18, result 90.
  velocita_massima_treno = static_cast<int32_t>(Int(percentuale_massa_frenata / 5)) * 5;
  Text_treno_pmf(0).Text(decimali(percentuale_massa_frenata, 1));
  Text_treno_pmf_arrotondata(0).Text(Str(velocita_massima_treno));

  // Brake rate and block-braked share: weighted by braked mass. A train with no braked mass
  // at all keeps the values of the previous configuration.
  const bool loc_dischi = freni_a_disco(testo_scelto(Combo_loc_ft));
  Combo_loc_ft.Text(loc_dischi ? "Dischi" : "Ceppi");
  double risposta = f_loc * mf_loc * 1000;
  double ceppi = loc_dischi ? 0 : mf_loc * 1000;
  for (int i = 0; i < numero_rotabili_scenario; ++i) {
    const valori_riga& v = righe[static_cast<size_t>(i)];
    if (v.n <= 0) {
      Combo_rotabili_ft(i).Text("");
      continue;
    }
    risposta += v.f * v.mf * (v.n - v.e) * 1000;
    const bool dischi = freni_a_disco(v.ft);
    Combo_rotabili_ft(i).Text(dischi ? "Dischi" : "Ceppi");
    if (!dischi) ceppi += v.mf * (v.n - v.e) * 1000;
  }
  if (massa_frenata_treno != 0) {
    // With 60000 at rate 10 on the locomotive and 200000 at rate 5 in the rows, the mean is
    // 1600000 / 260000 = 6.15, and the stored rate is that times 0.0056. If only the rows have
    // blocks, their share is 200000 / 260000 = 0.769.
    const double media = risposta / massa_frenata_treno;
    rapidita_frenatura = media * 0.008 * 0.7;
    Combo9.Text(decimali(media, 1));
    quota_massa_frenata_ft = ceppi / massa_frenata_treno;
    Combo1(0).Text(quota_mostrata(quota_massa_frenata_ft));
  }

  lunghezza_treno = l_loc;
  for (const auto& v : righe) lunghezza_treno += v.l * v.n;
  lunghezza_composizione = lunghezza_treno;
  Text_treno_lunghezza(0).Text(decimali(lunghezza_treno, 0));
  condotta_principale_collegata = Check_condotta_principale.Value() == vbChecked ? 1 : 0;

  if (modo != 0) {
    // A suggestion taken from the vehicles present; the scenario's value 1 or 2 overrides it, any
    // other value lets it stand.
    bool vetture = false;
    for (const auto& v : righe) vetture = vetture || (v.n > 0 && e_vettura(v.viaggiatori));
    Check3(0).Value(vetture ? vbChecked : vbUnchecked);
    if (scenario.servizio_viaggiatori == 1) Check3(0).Value(vbUnchecked);
    if (scenario.servizio_viaggiatori == 2) Check3(0).Value(vbChecked);
  }
  // Read back from the box, so a recalculation with modo 0 keeps the user's own tick.
  servizio_viaggiatori = Check3(0).Value() == vbChecked ? 2 : 1;

  volume_condotta_principale = lunghezza_treno * 4 + 30;
  // The pressure limit comes before the air content is computed, which would otherwise still
  // reflect the higher pressure. At 200 m the volume is 830; a pressure of 8 falls to 5 and the
  // content becomes 6 * 830 = 4980.
  if (Check_condotta_principale.Value() == vbUnchecked)
    pressione_condotta_principale = minimo(pressione_condotta_principale, 5.0);
  aria_condotta_principale = (pressione_condotta_principale + 1) * volume_condotta_principale;
  volume_condotta = lunghezza_treno * 0.8 + 60;
  aggiorna_aria_condotta_generale();
}

void configurazione_treno_642_caratteristiche_generali(int32_t& modo) {
  const composizione_642 c = leggi_composizione_642(testo_scelto(Combo_642));
  const double a = c.motrici, s = c.semipilote, r = c.rimorchiate;
  variante_682 = c.variante_682 ? 1 : 0;
  if (c.variante_682) {
    commutatore_ce = 0;
    commutatore_ce_precedente = 0;
  }
  suono_gs_sotto_carico = -1;

  // Two bogies per vehicle, so 2 motor cars offer 0 to 4. This must precede any selection or
  // reading of the lists; a consist of different size resets the cut-outs to 0.
  liste_carrelli({{2, 2 * c.motrici}, {3, 2 * c.semipilote}, {4, 2 * c.rimorchiate}});
  if (modo != 0) {
    const auto& p = scenario.condizioni_iniziali.parametri;
    Combo3(2).ListIndex(massimo(0, CLng(minimo(a, p[8]))));
    Combo3(3).ListIndex(massimo(0, CLng(minimo(s, p[9]))));
    Combo3(4).ListIndex(massimo(0, CLng(minimo(r, p[10]))));
  }
  const double ea = valore_scelto(Combo3(2)), es = valore_scelto(Combo3(3)), er = valore_scelto(Combo3(4));

  massa_treno = (a * 63.5 + s * 44.5 + r * 41) * 1000;
  // A cut-out bogie takes away half its vehicle's braked mass: 23.5 of 47, 32 of 64, 30.5 of 61.
  // One vehicle of each kind weighs 149000 and brakes 172000.
  massa_frenata_treno = (a * 47 + s * 64 + r * 61 - ea * 23.5 - es * 32 - er * 30.5) * 1000;
  // The percentage uses a second set of weights, separate from the masses above. One vehicle of
  // each kind gives 191 / 171 = 111.7 percent, rounded down to 110; with one motor bogie cut out,
  // 165.5 / 171 = 96.8 gives 95.
  const double nominale = a * 70 + s * 52 + r * 49;
  const double frenata_nominale = a * 51 + s * 70 + r * 70 - ea * 25.5 - es * 35 - er * 35;
  if (nominale > 0) {
    percentuale_massa_frenata = frenata_nominale / nominale * 100;
    velocita_massima_treno = static_cast<int32_t>(Int(percentuale_massa_frenata / 5)) * 5;
  }
  Text_treno_massa(1).Text(decimali(massa_treno / 1000, 1));
  Text_treno_pmf(1).Text(percentuale_massa_frenata < 50 ? "No" : Str(velocita_massima_treno));
  rapidita_frenatura = 1.0;
  // With all brakes cut out there is nothing to divide by: the share keeps its last value and its
  // box is blanked.
  if (massa_frenata_treno > 0.1) {
    // Only the motor cars' part counts here: 47000 / 172000 = 0.273 for one vehicle of each kind.
    quota_massa_frenata_ft = (a * 47 - ea * 23.5) * 1000 / massa_frenata_treno;
    Combo1(1).Text(quota_mostrata(quota_massa_frenata_ft));
  } else {
    Combo1(1).Text("  ");
  }
  lunghezza_treno = 26.0 * (a + s + r);
  lunghezza_composizione = lunghezza_treno;
  Text_treno_lunghezza(1).Text(decimali(lunghezza_treno, 0));

  if (modo != 0) {
    Check3(2).Value(vbChecked);
    if (scenario.servizio_viaggiatori == 1) Check3(2).Value(vbUnchecked);
  }
  servizio_viaggiatori = Check3(2).Value() == vbChecked ? 2 : 1;
  // Fixed for this unit, whatever door option was selected before.
  tipo_porte = 5;

  volume_condotta_principale = lunghezza_treno * 15;
  aria_condotta_principale = (pressione_condotta_principale + 1) * volume_condotta_principale;
  volume_condotta = lunghezza_treno * 0.6 + 60;
  aggiorna_aria_condotta_generale();
  volume_serbatoi_principali = a * 200 + lunghezza_treno * 7;
  aria_serbatoi_principali = (pressione_serbatoi_principali + 1) * volume_serbatoi_principali;
  // The decimal point keeps the fraction, 23.33; whole numbers would give 23.
  portata_compressore = 1400.0 / 60;

  // Pantographs of the driven group, from the train head.
  const auto& p = c.motrice;
  // One group: the pantographs are those of the second motor car, or of the first if it is alone,
  // and the second pair is cleared.
  if (c.veicoli_prima_del_gruppo < 0) {
    pantografi_da(p[2] > 0 ? p[2] : p[1], posizione_relativa_pantografo_1, posizione_relativa_pantografo_2);
    posizione_relativa_pantografo_3 = posizione_relativa_pantografo_4 = 0;
    motrici_gruppo_di_testa = c.motrici;
  } else if (p[2] == 0 || c.veicoli_prima_del_gruppo < p[2]) {
    pantografi_da(p[1], posizione_relativa_pantografo_1, posizione_relativa_pantografo_2);
    pantografi_da(p[3] > 0 ? p[3] : p[2], posizione_relativa_pantografo_3, posizione_relativa_pantografo_4);
    motrici_gruppo_di_testa = 1;
  } else {
    // Both first motor cars lie ahead of the mark; the second group uses the fourth motor car, or
    // the third if there is no fourth.
    pantografi_da(p[2], posizione_relativa_pantografo_1, posizione_relativa_pantografo_2);
    pantografi_da(p[4] > 0 ? p[4] : p[3], posizione_relativa_pantografo_3, posizione_relativa_pantografo_4);
    motrici_gruppo_di_testa = 2;
  }
  // Counts motor cars and "Sp" but not "R": with one "Sp" in between, the result is 3. Without a
  // second motor car the old value stays.
  if (c.seconda_motrice) posizione_seconda_motrice = 2 + c.semipilote_prima_seconda;
}

void configurazione_treno_taf_caratteristiche_generali(int32_t& modo) {
  // Any number of "ALE" other than two is treated as two units.
  const bool due_unita = conta_occorrenze(testo_scelto(Combo_taf), "ALE") != 2;
  const int32_t motori = due_unita ? 4 : 2;
  const int32_t portanti = due_unita ? 12 : 6;
  // Checking one list suffices, since both lengths depend on the same choice: the carrying list
  // has 7 entries for one unit and 13 for two.
  if (Combo3(1).ListCount() != portanti + 1) liste_carrelli({{0, motori}, {1, portanti}});
  if (modo != 0) {
    const auto& p = scenario.condizioni_iniziali.parametri;
    // Limited to 0 and the list's highest entry, so a scenario value out of range cannot select a
    // missing one.
    Combo3(0).ListIndex(massimo(0, CLng(minimo(static_cast<double>(motori), p[8]))));
    Combo3(1).ListIndex(massimo(0, CLng(minimo(static_cast<double>(portanti), p[9]))));
  }
  const double em = valore_scelto(Combo3(0)), ep = valore_scelto(Combo3(1));

  massa_treno = due_unita ? 480000.0 : 240000.0;
  massa_frenata_treno = 1.2 * massa_treno - em * 18000 - ep * 42000;
  // The shown percentage comes from the table, not from the braked mass above. One unit with 1
  // carrying and 2 motor bogies cut out brakes 210000 of 240000, or 87.5 percent, while the table
  // says 85.
  const int32_t percentuale = percentuale_taf(due_unita, CLng(ep), CLng(em));
  Text_treno_pmf(2).Text(percentuale == 0 ? "No" : Str(percentuale));
  velocita_massima_treno = 105;
  Text_treno_massa(2).Text(decimali(massa_treno / 1000, 1));
  rapidita_frenatura = 2.0;
  quota_massa_frenata_ft = 0;
  lunghezza_treno = due_unita ? 208 : 104;
  lunghezza_composizione = lunghezza_treno;
  Text_treno_lunghezza(2).Text(decimali(lunghezza_treno, 0));

  if (modo != 0) {
    Check3(1).Value(vbChecked);
    if (scenario.servizio_viaggiatori == 1) Check3(1).Value(vbUnchecked);
    if (scenario.servizio_viaggiatori == 2) Check3(1).Value(vbChecked);
  }
  servizio_viaggiatori = Check3(1).Value() == vbChecked ? 2 : 1;
  tipo_porte = 5;

  // Pipe volumes are fixed here instead of derived from the length; the shared air calculation
  // must still follow them.
  volume_condotta_principale = due_unita ? 1300 : 650;
  aria_condotta_principale = (pressione_condotta_principale + 1) * volume_condotta_principale;
  volume_condotta = 140;
  aggiorna_aria_condotta_generale();

  // A two-unit TAF can be viewed but not confirmed.
  Command10(1).Enabled(!due_unita);
  // Visible exactly when the confirm button is disabled.
  Label33(15).Visible(due_unita);
}

}  // namespace vardomix
