/*
 * Runs the train configuration dialog, from the placing of its controls to the moment its choices
 * enter the run. Changes in the selection lists end in calcola_se_libero, which has
 * configurazione_treno_aggiorna recompute the train unless an update is already in progress.
 * Command10_Click confirms: the same vehicle is put back on the line and the simulation resumes,
 * while a different one ends the run so that the scenario starts again. disponi_configurazione
 * runs during static initialisation, and collega_eventi_configurazione attaches the handlers
 * separately; each does its work once.
 */
#include "scenario/configurazione_dialogo.h"

#include "documents/documenti.h"
#include "documents/registrazione_zona.h"
#include "frame/aiuti_numerici.h"
#include "frame/finestra_principale.h"
#include "frame/form1.h"
#include "frame/menu.h"
#include "frame/pausa.h"
#include "frame/stato_frame.h"
#include "platform/finestre_messaggio.h"
#include "platform/numeri.h"
#include "platform/testo.h"
#include "scenario/configurazione_treno.h"
#include "scenario/controlli_configurazione.h"
#include "scenario/stato_scenario.h"
#include "scenario/tabelle_derivate.h"
#include "supervision/altri_file.h"
#include "supervision/controllo_velocita.h"
#include "supervision/fermate.h"
#include "supervision/ricerca_oggetti.h"
#include "supervision/stato_supervision.h"
#include "vehicles/e444r/stato_e444r.h"

namespace vardomix {

namespace {

// While configurazione_in_aggiornamento is nonzero the request is dropped, so a list that changes
// during an update does not start a second computation inside the first.
void calcola_se_libero() {
  if (configurazione_in_aggiornamento != 0) return;
  int32_t modo = 0;
  configurazione_treno_aggiorna(modo);
}

int32_t numero_scelto(const ComboBox& lista) { return CLng(Val(lista.List(lista.ListIndex()))); }

// The test ignores case and looks anywhere in the text, so both "vettura" and "VETTURE" count as
// coaches.
bool e_vettura(const std::string& viaggiatori) { return InStr(1, viaggiatori, "vettur", true) > 0; }

}  // namespace

// Selecting an entry runs the list's Click handler. The type and count handlers of a row select
// entries in each other's list, so skipping an entry that is already selected is what ends their
// exchange.
void seleziona_voce(ComboBox& lista, int indice) {
  if (lista.ListIndex() != indice) lista.ListIndex(indice);
}

void collega_eventi_configurazione() {
  static bool collegati = false;
  if (collegati) return;
  collegati = true;
  // The dialog starts closed.
  for (Frame* f : {&Configurazione, &Configurazione_vetture_carri, &Configurazione_parametro_freno,
                   &Configurazione_642, &Configurazione_taf})
    f->Visible(false);
  Combo_mezzo_di_trazione.Click = [] { Combo_mezzo_di_trazione_Click(); };
  Combo_642.Click = [] { Combo_642_Click(); };
  Combo_taf.Click = [] { Combo_taf_Click(); };
  // The index is captured by value because the handler runs long after the visiting lambda has
  // returned.
  Combo3.eventi([](ComboBox& c, int16_t i) { c.Click = [i] { Combo3_Click(i); }; });
  Combo_rotabili_freno_escluso.eventi(
      [](ComboBox& c, int16_t i) { c.Click = [i] { Combo_rotabili_freno_escluso_Click(i); }; });
  Combo_rotabili_numero.eventi([](ComboBox& c, int16_t i) { c.Click = [i] { Combo_rotabili_numero_Click(i); }; });
  Combo_rotabili_tipo.eventi([](ComboBox& c, int16_t i) { c.Click = [i] { Combo_rotabili_tipo_Click(i); }; });
  Check3.eventi([](CheckBox& c, int16_t i) { c.Click = [i] { Check3_Click(i); }; });
  Option1.eventi([](OptionButton& c, int16_t i) { c.Click = [i] { Option1_Click(i); }; });
  Check_condotta_principale.Click = [] { Check_condotta_principale_Click(); };
  Command10.eventi([](CommandButton& c, int16_t i) { c.Click = [i] { Command10_Click(i); }; });
  Command11.eventi([](CommandButton& c, int16_t i) { c.Click = [i] { Command11_Click(i); }; });
  Command12.Click = [] { Command12_Click(); };
  Command13.Click = [] { Command13_Click(); };
}

void Combo_mezzo_di_trazione_Click() { calcola_se_libero(); }
void Combo_642_Click() { calcola_se_libero(); }
void Combo_taf_Click() { calcola_se_libero(); }
void Combo3_Click(int16_t) { calcola_se_libero(); }
void Combo_rotabili_freno_escluso_Click(int16_t) { calcola_se_libero(); }

// Rebuilds the row's list of cut-out brakes as 0 to n, so that no more brakes can be cut out than
// the row has vehicles. A count of 0 also sends the type back to entry 0, the empty row.
void Combo_rotabili_numero_Click(int16_t i) {
  ComboBox& escluso = Combo_rotabili_freno_escluso(i);
  const int32_t n = numero_scelto(Combo_rotabili_numero(i));
  // Read before Clear, which loses the selection.
  const int32_t ricordato = numero_scelto(escluso);
  escluso.Clear();
  for (int32_t k = 0; k <= n; ++k) escluso.AddItem(Str(k));
  // The list starts at 0, so index and value are the same. With 5 remembered and a new count of 3,
  // the selection becomes 3; with 2 remembered it stays 2.
  escluso.ListIndex(static_cast<int>(minimo(ricordato, n)));
  if (n == 0) seleziona_voce(Combo_rotabili_tipo(i), 0);
  calcola_se_libero();
}

// Keeps a row consistent after its type changes: the property lists follow, then the count, then
// the enabled state. The train is recomputed before the passenger service box is worked out again
// from all the rows.
void Combo_rotabili_tipo_Click(int16_t i) {
  const int indice = Combo_rotabili_tipo(i).ListIndex();
  // These lists run parallel to the type list, so the same index picks the mass, length, brake
  // data and so on of one vehicle. Filling one of them in another order would mix the data of
  // different vehicles.
  for (auto* lista : {&Combo_rotabili_l, &Combo_rotabili_m, &Combo_rotabili_mf, &Combo_rotabili_r,
                      &Combo_rotabili_vmax, &Combo_rotabili_f, &Combo_rotabili_ft, &Combo_rotabili_viaggiatori})
    seleziona_voce((*lista)(i), indice);
  ComboBox& numero = Combo_rotabili_numero(i);
  // A type picked for a row that still has count 0 gets entry 1 of the count list, so that the
  // choice takes effect at once. For the empty type the next step puts entry 0 back.
  if (numero_scelto(numero) == 0) seleziona_voce(numero, 1);
  const bool vuoto = indice <= 0;
  if (vuoto) seleziona_voce(numero, 0);
  numero.Enabled(!vuoto);
  Combo_rotabili_freno_escluso(i).Enabled(!vuoto);
  calcola_se_libero();
  // Passenger service follows the coaches of the train until the driver changes the box.
  servizio_viaggiatori = 0;
  Check3(0).Value(vbUnchecked);
  // One row with coaches and a count above 0 is enough: three coaches in one row and five wagons
  // in another tick the box. The coach text is looked up at the index of the type list, which is
  // the row's real choice.
  for (int r = 0; r < numero_rotabili_scenario; ++r) {
    const ComboBox& tipo_r = Combo_rotabili_tipo(r);
    if (numero_scelto(Combo_rotabili_numero(r)) > 0 && e_vettura(Combo_rotabili_viaggiatori(r).List(tipo_r.ListIndex())))
      Check3(0).Value(vbChecked);
  }
}

// Each of the three vehicle frames has its own copy of the passenger service box. Copying the
// value to the other two keeps them equal, whichever frame is shown.
void Check3_Click(int16_t k) {
  const int16_t valore = Check3(k).Value();
  for (int j = 0; j <= 2; ++j)
    if (j != k) Check3(j).Value(valore);
}

void Option1_Click(int16_t k) { tipo_porte = k; }

// With the box cleared the pressure is capped at 5; ticking it leaves the pressure as it is. The
// air amount is derived from the pressure and so must come after the cap: 8 becomes 5 and gives 6
// × volume, while 4 stays and gives 5 × volume.
void Check_condotta_principale_Click() {
  if (Check_condotta_principale.Value() == vbUnchecked)
    pressione_condotta_principale = minimo(pressione_condotta_principale, 5.0);
  aria_condotta_principale = (pressione_condotta_principale + 1) * volume_condotta_principale;
}

// --- the dialog's buttons ----------------------------------------------------------------------

namespace {

// Text of the block-braked share's caption in the brake characteristics (its own entry beside
// the dialog's other captions).
constexpr int testo_quota_ceppi = 516;

std::string mezzo_scelto() { return Combo_mezzo_di_trazione.List(Combo_mezzo_di_trazione.ListIndex()); }

// A shown name copied into a read-only list that shows only it.
void mostra_solo(ComboBox& lista, const std::string& testo) {
  lista.Clear();
  lista.AddItem(testo);
  lista.ListIndex(0);
}

// True as soon as one section of the line, the last index included, holds an object of kind 75.
// The slot found is not needed, only the fact. Command10_Click refuses a change of vehicle on such
// a line.
bool linea_con_aggancio() {
  int32_t slot = 0;
  for (int32_t i = 0; i <= numero_tratti_linea; ++i)
    if (cerca_oggetto_tratto(i, 75, slot)) return true;
  return false;
}

// tipo_mezzo may hold the code or, for a name without a code, the selected text itself, so both
// forms are compared. The first match is selected; without one the selection stays as it is.
void seleziona_mezzo_in_corsa() {
  for (int k = 0; k < Combo_mezzo_di_trazione.ListCount(); ++k)
    if (codice_mezzo_di_trazione(Combo_mezzo_di_trazione.List(k)) == tipo_mezzo ||
        Combo_mezzo_di_trazione.List(k) == tipo_mezzo) {
      Combo_mezzo_di_trazione.ListIndex(k);
      return;
    }
}

}  // namespace

// Opens the dialog with the menu switched off; Command10_Click switches it on again when the
// choice is confirmed. The update uses mode 0, as the lists do, while Command11_Click asks for
// mode 1.
void configurazione_treno_Click() {
  menu_disattiva();
  Label33(5).Caption(testi(testo_quota_ceppi));
  Configurazione.Visible(true);
  Configurazione.ZOrder(0);
  int32_t modo = 0;
  configurazione_treno_aggiorna(modo);
}

// The brake characteristics frame is missing from this list because it lies inside
// Configurazione_vetture_carri and disappears with it.
void cancella_frame_configurazione() {
  for (Frame* f : {&Configurazione, &Configurazione_vetture_carri, &Configurazione_642, &Configurazione_taf})
    f->Visible(false);
}

// Opens the brake characteristics over the vehicle rows. The names are copies, so the lists they
// come from are disabled until Command12_Click; otherwise the panel could show names that no
// longer match the selection.
void Command13_Click() {
  mostra_solo(Combo2, Combo_loc_tipo.List(Combo_loc_tipo.ListIndex()));
  // One name list for each row of hauled stock: numero_rotabili_scenario must not exceed these
  // four, here and in disponi_configurazione.
  ComboBox* nomi[] = {&Combo4, &Combo5, &Combo6, &Combo7};
  for (int i = 0; i < numero_rotabili_scenario; ++i)
    mostra_solo(*nomi[i], Combo_rotabili_tipo(i).List(Combo_rotabili_tipo(i).ListIndex()));
  Combo_mezzo_di_trazione.Enabled(false);
  for (int i = 0; i < numero_rotabili_scenario; ++i) {
    Combo_rotabili_tipo(i).Enabled(false);
    Combo_rotabili_numero(i).Enabled(false);
    Combo_rotabili_freno_escluso(i).Enabled(false);
  }
  Command10(0).Enabled(false);
  Command11(0).Enabled(false);
  Command13.Enabled(false);
  Configurazione_parametro_freno.Visible(true);
  Configurazione_parametro_freno.ZOrder(0);
  Command12.SetFocus();
}

// Undoes the locking of Command13_Click. Count and cut-out lists come back only for rows with a
// type, the same rule as in Combo_rotabili_tipo_Click, so an empty row cannot be given a count.
void Command12_Click() {
  Combo_mezzo_di_trazione.Enabled(true);
  for (int i = 0; i < numero_rotabili_scenario; ++i) {
    Combo_rotabili_tipo(i).Enabled(true);
    const bool usata = Combo_rotabili_tipo(i).ListIndex() > 0;
    Combo_rotabili_numero(i).Enabled(usata);
    Combo_rotabili_freno_escluso(i).Enabled(usata);
  }
  Command10(0).Enabled(true);
  Command11(0).Enabled(true);
  Command13.Enabled(true);
  Configurazione_parametro_freno.Visible(false);
  // Comes last because a control must be enabled before it can take the focus.
  Command10(0).SetFocus();
}

void Command11_Click(int16_t) {
  // The test for an empty name is needed because InStr reports an empty search text as found.
  const bool previsto = InStr(1, UCase(scenario.mezzi), UCase(tipo_mezzo)) > 0 && !tipo_mezzo.empty();
  // The reset applies only while the selector still shows the running vehicle and the scenario
  // lists it; otherwise the user just gets message 246.
  if (previsto && mezzo_scelto() == tipo_mezzo) {
    int32_t ripristino = 1;
    configurazione_treno_aggiorna(ripristino);
    return;
  }
  risultato_api = MsgBox(testi(246), vbOKOnly, testi(0));
}

// Confirms the dialog. A change of vehicle is first refused or put to the user, and a refusal
// leaves the dialog open with nothing taken over. After that both paths store the choices, but
// only an unchanged vehicle goes on with the present run.
void Command10_Click(int16_t Index) {
  const int k = Index >= 0 && Index <= 2 ? Index : 0;
  const std::string scelto = mezzo_scelto();
  const bool cambio = scelto != tipo_mezzo;
  if (cambio) {
    bool rifiutato = false;
    // Here a change of vehicle is not offered at all, only message 248. Elsewhere the user is
    // asked, with No as the default button.
    if (linea_con_aggancio() || scenario.taglio_finale == 1) {
      risultato_api = MsgBox(testi(248), vbOKOnly, testi(0));
      rifiutato = true;
    } else {
      rifiutato = MsgBox(testi(240), vbYesNo + vbQuestion + vbDefaultButton2, testi(0)) != vbYes;
    }
    if (rifiutato) {
      // The running vehicle comes back; its handler recomputes the train for it.
      seleziona_mezzo_in_corsa();
      return;
    }
    int32_t chiedi_zona = 0;
    visualizza_zona_prima_di_uscire(chiedi_zona);
    // The restarted run does not chain on.
    scenario.scritte[numero_scritte_scenario - 1].clear();
    esci_scenario = 1;
    tipo_mezzo = codice_mezzo_di_trazione(scelto);
    memorizza_documenti();
    memorizza_altri_file();
    // The restarted scenario begins with the penalties, clock and sand it had at its start, so
    // nothing gained or used up in the abandoned run carries over.
    penalita_servizio = penalita_servizio_iniziale;
    errori_conduzione = errori_conduzione_iniziali;
    punti_penalita = punti_penalita_iniziali;
    ora_simulata = ora_simulata_iniziale;
    riserva_sabbia = riserva_sabbia_iniziale;
    zona_chiudi_file();
    if (leggi_proprieta("zona_estrai", proprieta_controllo::Enabled)) zona_inserisci_Click();
  }

  condotta_principale_collegata = Check_condotta_principale.Value() == vbChecked ? 1 : 0;
  // The button's index k also picks the box of the same frame. The 0 left by
  // Combo_rotabili_tipo_Click is replaced here by 2 for ticked or 1 for not ticked.
  servizio_viaggiatori = Check3(k).Value() == vbChecked ? 2 : 1;
  // The run procedure is chosen by the vehicle's code, whatever the catalogue's spelling.
  const std::string codice = codice_mezzo_di_trazione(scelto);
  // A name for which no code is found is kept as selected, so the vehicle is not left without a
  // name.
  tipo_mezzo = codice.empty() ? scelto : codice;

  if (esci_scenario == 1) {
    carica_immagine_iniziale();
  } else {
    // The new consist may be longer than the old one. At position 300 a train of 250 leaves 50
    // behind its tail and stays at 300; at 260 only 10 are left, less than 25, and 0 is passed
    // instead.
    double p = posizione_treno - lunghezza_treno >= 25 ? posizione_treno : 0;
    int32_t modo = 0;
    posiziona_treno(p, modo);
  }

  memorizza_velocita_deviate();
  memorizza_velocita_rallentamenti();
  mt_test_posizione_oltre_segnale_partenza();
  cancella_frame_configurazione();
  memorizza_documenti_mezzi_di_trazione();
  menu_attiva();
  // After a change the run has already been told to end, so there is nothing to resume.
  if (!cambio) riprendi_simulazione();

  freno_da_reinizializzare = -1;
  if (tipo_porte == 3) porte_aperte = 1;
  if (velocita_treno != 0) fermata_effettuata = 0;
  inizializza_tetti_velocita();
}

// --- layout ------------------------------------------------------------------------------------

namespace {

// The container is set first because Move takes its coordinates relative to it.
void metti(Controllo& c, Controllo& contenitore, int left, int top, int width, int height) {
  c.Container(contenitore);
  c.Move(left, top, width, height);
}

void didascalia(Label& l, Controllo& contenitore, int left, int top, int width, int height = 20) {
  metti(l, contenitore, left, top, width, height);
  l.WordWrap(true);
  l.BackStyle(0);
}

// A list that shows what the computation selects and takes no choice of the user.
void sola_lettura(ComboBox& lista, Controllo& contenitore, int left, int top, int width) {
  metti(lista, contenitore, left, top, width, 21);
  lista.Locked(true);
}

void scelta(ComboBox& lista, Controllo& contenitore, int left, int top, int width) {
  metti(lista, contenitore, left, top, width, 21);
  // A drop-down list accepts no typed text, so the handlers can rely on the choice being an entry
  // of the list.
  lista.Style(vbComboDropdownList);
}

void lettura(TextBox& t, Controllo& contenitore, int left, int top, int width) {
  metti(t, contenitore, left, top, width, 21);
  t.Locked(true);
  t.Alignment(vbRightJustify);
}

void registra_dialogo() {
  for (Controllo* c : std::initializer_list<Controllo*>{
           &Configurazione, &Configurazione_vetture_carri, &Configurazione_parametro_freno, &Configurazione_642,
           &Configurazione_taf, &Frame3, &Check_condotta_principale, &Command12, &Command13, &Combo_mezzo_di_trazione,
           &Label2, &Label4, &Label5, &Label10, &Label12, &Label18, &Label19, &Label20, &Label21, &Label22, &Label23,
           &Label29, &Label30, &Label31})
    registra_controllo(c->Name(), *c);
  registra_array("Check3", Check3);
  registra_array("Option1", Option1);
  registra_array("Command10", Command10);
  registra_array("Command11", Command11);
  registra_array("Label33", Label33);
  registra_array("Label6", Label6);
  registra_array("Label11", Label11);
  registra_array("Label17", Label17);
  registra_array("Label32", Label32);
}

}  // namespace

// Places the controls once; a later call returns immediately. The three vehicle frames occupy the
// same area, so they are meant to be shown one at a time.
void disponi_configurazione() {
  static bool disposta = false;
  if (disposta) return;
  disposta = true;

  // Head across the top: the traction selector; each vehicle's frame right below it, filling
  // the rest of the window.
  Configurazione.Container(Form1);
  Configurazione.Move(0, 0, 798, 46);
  for (Frame* corpo : {&Configurazione_vetture_carri, &Configurazione_642, &Configurazione_taf}) {
    // The head is 46 high at top 0, so each body starts at 46 and takes the remaining height of
    // the window.
    const int top = Configurazione.Top() + Configurazione.Height();
    corpo->Container(Form1);
    corpo->Move(Configurazione.Left(), top, Configurazione.Width(), Form1.ScaleHeight() - top);
  }
  didascalia(Label17(1), Configurazione, 10, 19, 130);
  scelta(Combo_mezzo_di_trazione, Configurazione, 145, 15, 170);

  // Locomotive-hauled train: the traction row and four rows of hauled stock.
  Frame& v = Configurazione_vetture_carri;
  struct colonna {
    int x, w;
  };
  // Headings, locomotive row and stock rows share these columns and so line up. Each column starts
  // 8 after the end of the one before (10 + 210 + 8 = 228), and the last ends at 780, inside the
  // width of 798.
  const colonna tipo{10, 210}, numero{228, 56}, escluso{292, 64}, m{364, 70}, mf{442, 80}, l{530, 70},
      vmax{608, 74}, r{690, 90};
  didascalia(Label22, v, tipo.x, 18, tipo.w, 28);
  didascalia(Label21, v, numero.x, 18, numero.w, 28);
  didascalia(Label20, v, escluso.x, 18, escluso.w, 28);
  didascalia(Label19, v, m.x, 18, m.w, 28);
  didascalia(Label18, v, mf.x, 18, mf.w, 28);
  didascalia(Label17(0), v, l.x, 18, l.w, 28);
  didascalia(Label17(3), v, vmax.x, 18, vmax.w, 28);
  didascalia(Label17(2), v, r.x, 18, r.w, 28);
  sola_lettura(Combo_loc_tipo, v, tipo.x, 50, tipo.w);
  sola_lettura(Combo_loc_m, v, m.x, 50, m.w);
  sola_lettura(Combo_loc_mf, v, mf.x, 50, mf.w);
  sola_lettura(Combo_loc_l, v, l.x, 50, l.w);
  sola_lettura(Combo_loc_vmax, v, vmax.x, 50, vmax.w);
  sola_lettura(Combo_loc_r, v, r.x, 50, r.w);
  for (int i = 0; i < numero_rotabili_scenario; ++i) {
    // Four rows give tops of 80, 108, 136 and 164. The last one ends at 185, above the totals that
    // start at 200; a fifth row would run into them.
    const int y = 80 + 28 * i;
    scelta(Combo_rotabili_tipo(i), v, tipo.x, y, tipo.w);
    scelta(Combo_rotabili_numero(i), v, numero.x, y, numero.w);
    scelta(Combo_rotabili_freno_escluso(i), v, escluso.x, y, escluso.w);
    sola_lettura(Combo_rotabili_m(i), v, m.x, y, m.w);
    sola_lettura(Combo_rotabili_mf(i), v, mf.x, y, mf.w);
    sola_lettura(Combo_rotabili_l(i), v, l.x, y, l.w);
    sola_lettura(Combo_rotabili_vmax(i), v, vmax.x, y, vmax.w);
    sola_lettura(Combo_rotabili_r(i), v, r.x, y, r.w);
  }
  didascalia(Label12, v, 10, 202, 200);
  lettura(Text_numero_rotabili_rimorchiati, v, 215, 200, 80);
  didascalia(Label10, v, 10, 228, 200);
  lettura(Text_treno_massa_rimorchiata, v, 215, 226, 80);
  didascalia(Label30, v, 10, 254, 200);
  // The totals are numbered 0 for the hauled train, 1 for the 642 and 2 for the TAF, whereas
  // Check3 and Command10 use 2 for the 642 and 1 for the TAF.
  lettura(Text_treno_massa(0), v, 215, 252, 80);
  didascalia(Label31, v, 310, 202, 210);
  lettura(Text_treno_pmf(0), v, 525, 200, 70);
  didascalia(Label4, v, 310, 228, 210);
  lettura(Text_treno_pmf_arrotondata(0), v, 525, 226, 70);
  didascalia(Label29, v, 310, 254, 210);
  lettura(Text_treno_lunghezza(0), v, 525, 252, 70);
  metti(Check_condotta_principale, v, 10, 292, 280, 20);
  metti(Check3(0), v, 10, 318, 280, 20);
  metti(Frame3, v, 310, 285, 470, 175);
  for (int k = 0; k <= 5; ++k) metti(Option1(k), Frame3, 10, 20 + 25 * k, 450, 22);
  metti(Command10(0), v, 10, 470, 150, 28);
  metti(Command11(0), v, 170, 470, 150, 28);
  metti(Command13, v, 330, 470, 200, 28);

  // Brake characteristics over the rows of the same frame.
  Frame& b = Configurazione_parametro_freno;
  // The panel reaches from 12 to 274 and hides the rows and totals, but the buttons at 470 stay in
  // view, which is why Command13_Click disables them.
  metti(b, v, 5, 12, 788, 262);
  didascalia(Label2, b, 10, 16, 220, 28);
  didascalia(Label6(4), b, 240, 16, 150, 28);
  didascalia(Label6(3), b, 400, 16, 150, 28);
  sola_lettura(Combo2, b, 10, 48, 220);
  sola_lettura(Combo_loc_f, b, 240, 48, 150);
  sola_lettura(Combo_loc_ft, b, 400, 48, 150);
  ComboBox* nomi[] = {&Combo4, &Combo5, &Combo6, &Combo7};
  for (int i = 0; i < numero_rotabili_scenario; ++i) {
    const int y = 76 + 28 * i;
    sola_lettura(*nomi[i], b, 10, y, 220);
    sola_lettura(Combo_rotabili_f(i), b, 240, y, 150);
    sola_lettura(Combo_rotabili_ft(i), b, 400, y, 150);
  }
  didascalia(Label6(0), b, 10, 202, 220);
  sola_lettura(Combo9, b, 240, 200, 150);
  didascalia(Label33(5), b, 10, 230, 220);
  sola_lettura(Combo1(0), b, 240, 228, 150);
  metti(Command12, b, 600, 222, 150, 28);
  b.Visible(false);

  // ALe 642: the consist and the bogies with their brake cut out.
  Frame& a = Configurazione_642;
  didascalia(Label33(1), a, 10, 20, 200);
  scelta(Combo_642, a, 215, 18, 400);
  didascalia(Label33(6), a, 10, 56, 400);
  didascalia(Label33(0), a, 10, 82, 300);
  // Combo3 is shared between two frames: 2 to 4 belong to the 642, 0 and 1 to the TAF.
  scelta(Combo3(2), a, 315, 80, 60);
  didascalia(Label33(9), a, 10, 108, 300);
  scelta(Combo3(3), a, 315, 106, 60);
  didascalia(Label33(14), a, 10, 134, 300);
  scelta(Combo3(4), a, 315, 132, 60);
  didascalia(Label6(1), a, 420, 82, 200);
  lettura(Text_treno_massa(1), a, 625, 80, 80);
  didascalia(Label6(2), a, 420, 108, 200);
  lettura(Text_treno_pmf(1), a, 625, 106, 80);
  didascalia(Label11(0), a, 420, 134, 200);
  lettura(Text_treno_lunghezza(1), a, 625, 132, 80);
  didascalia(Label32(0), a, 420, 160, 200);
  sola_lettura(Combo1(1), a, 625, 158, 80);
  metti(Check3(2), a, 10, 190, 300, 20);
  // This index must equal that of the Check3 box in the same frame, because Command10_Click reads
  // the box by its own index. Command11_Click ignores its index, so there the numbering is free.
  metti(Command10(2), a, 10, 470, 150, 28);
  metti(Command11(1), a, 170, 470, 150, 28);

  // TAF: the consist and the bogies with their brake cut out; a two-unit consist is shown
  // with its notice and cannot be confirmed.
  Frame& t = Configurazione_taf;
  didascalia(Label33(3), t, 10, 20, 200);
  scelta(Combo_taf, t, 215, 18, 400);
  didascalia(Label33(12), t, 10, 56, 400);
  didascalia(Label33(4), t, 10, 82, 300);
  scelta(Combo3(0), t, 315, 80, 60);
  didascalia(Label33(2), t, 10, 108, 300);
  scelta(Combo3(1), t, 315, 106, 60);
  didascalia(Label23, t, 420, 82, 200);
  lettura(Text_treno_massa(2), t, 625, 80, 80);
  didascalia(Label5, t, 420, 108, 200);
  lettura(Text_treno_pmf(2), t, 625, 106, 80);
  didascalia(Label11(1), t, 420, 134, 200);
  lettura(Text_treno_lunghezza(2), t, 625, 132, 80);
  metti(Check3(1), t, 10, 190, 300, 20);
  didascalia(Label33(15), t, 10, 222, 600);
  Label33(15).ForeColor(RGB(160, 0, 0));
  Label33(15).Visible(false);
  metti(Command10(1), t, 10, 470, 150, 28);
  metti(Command11(2), t, 170, 470, 150, 28);

  // Captions of the text table with no place in this layout stay off screen.
  for (int i : {4, 5, 6, 7, 8, 9, 10, 11, 12, 13}) Label17(i).Visible(false);
  for (int i : {7, 8, 10, 11, 13}) Label33(i).Visible(false);
  Label32(1).Visible(false);

  // Everything starts hidden, and configurazione_treno_Click opens the dialog.
  for (Frame* f : {&Configurazione, &Configurazione_vetture_carri, &Configurazione_642, &Configurazione_taf})
    f->Visible(false);
  registra_dialogo();
}

namespace {
// The layout is in place before the main window is laid out and its captions are set.
const bool configurazione_disposta = (disponi_configurazione(), true);
}  // namespace

}  // namespace vardomix
