/*
 * Builds the main window as designed, keeps a register that lets other code reach controls by
 * name, and ties the events to their handlers. The constructor sets up the menu tree, the
 * containers and the first sizes, many of which sistema_finestre replaces later. collega_form1
 * then fills the register, installs the two hooks that search it, and connects the handlers. A
 * register entry holds callbacks for setting, reading and captioning, so single controls, menus,
 * forms and arrays are all used in the same way. The entries refer to the controls without owning
 * them.
 */
#include "frame/form1.h"

#include <map>

#include "desk_link/banco.h"
#include "desk_link/taratura_banco.h"
#include "documents/documenti.h"
#include "documents/registrazione_zona.h"
#include "frame/avvio.h"
#include "frame/finestra_principale.h"
#include "frame/frequenza_quadri.h"
#include "frame/menu.h"
#include "frame/menu_corsa.h"
#include "frame/scelta_scenario.h"
#include "frame/tastiera_mouse.h"
#include "platform/tasti.h"
#include "scenario/configurazione_dialogo.h"
#include "scenario/controlli_configurazione.h"
#include "scenario/scenari_salvati.h"
#include "supervision/controllo_velocita.h"
#include "view/stato_view.h"

namespace vardomix {

namespace {

// The map is made on the first call, so it exists whenever a registration comes. std::less<> lets
// find compare a string_view directly, without building a string for each search.
std::map<std::string, voce_registro_controlli, std::less<>>& registro() {
  static std::map<std::string, voce_registro_controlli, std::less<>> r;
  return r;
}

// Enabled and Visible work on every control, but Checked acts only on check boxes and option
// buttons. On another kind of control both casts give null and the request has no effect.
void imposta_controllo(Controllo& c, proprieta_controllo p, bool valore) {
  if (p == proprieta_controllo::Enabled) c.Enabled(valore);
  if (p == proprieta_controllo::Visible) c.Visible(valore);
  if (p == proprieta_controllo::Checked) {
    if (auto* casella = dynamic_cast<CheckBox*>(&c)) casella->Value(valore ? vbChecked : vbUnchecked);
    if (auto* opzione = dynamic_cast<OptionButton*>(&c)) opzione->Value(valore);
  }
}

// A property other than Enabled or Visible is read as Checked. A check box counts as checked only
// at vbChecked, and a control that is neither a check box nor an option button gives false.
bool leggi_controllo(const Controllo& c, proprieta_controllo p) {
  if (p == proprieta_controllo::Enabled) return c.Enabled();
  if (p == proprieta_controllo::Visible) return c.Visible();
  if (const auto* casella = dynamic_cast<const CheckBox*>(&c)) return casella->Value() == vbChecked;
  if (const auto* opzione = dynamic_cast<const OptionButton*>(&c)) return opzione->Value();
  return false;
}

// A menu item carries its own check mark, so no cast is needed here, unlike in imposta_controllo.
void imposta_menu(Menu& m, proprieta_controllo p, bool valore) {
  if (p == proprieta_controllo::Checked) m.Checked(valore);
  if (p == proprieta_controllo::Enabled) m.Enabled(valore);
  if (p == proprieta_controllo::Visible) m.Visible(valore);
}

// Visible is the fallback: whatever is neither Checked nor Enabled is answered with it.
bool leggi_menu(const Menu& m, proprieta_controllo p) {
  if (p == proprieta_controllo::Checked) return m.Checked();
  if (p == proprieta_controllo::Enabled) return m.Enabled();
  return m.Visible();
}

}  // namespace

// The register keeps its own copy of the name, so the caller's text may go away afterwards.
// Registering a name again replaces the earlier entry without notice.
void registra_voce(std::string_view nome, voce_registro_controlli voce) {
  registro()[std::string(nome)] = std::move(voce);
}

// The callbacks capture the control by reference, so it must live as long as the register is used.
// They ignore the index, since the name stands for one control. A caption sent to a control that
// has no title is dropped.
void registra_controllo(std::string_view nome, Controllo& controllo) {
  voce_registro_controlli v;
  v.imposta = [&controllo](int16_t, proprieta_controllo p, bool valore) { imposta_controllo(controllo, p, valore); };
  v.leggi = [&controllo](int16_t, proprieta_controllo p) { return leggi_controllo(controllo, p); };
  v.didascalia = [&controllo](int16_t, const std::string& testo) {
    if (auto* t = dynamic_cast<ControlloConTitolo*>(&controllo)) t->Caption(testo);
  };
  registra_voce(nome, std::move(v));
}

// The cast selects the overload for Controllo. Without it the call would choose this same function
// again and never end.
void registra_controllo(std::string_view nome, ControlloConTitolo& controllo) {
  registra_controllo(nome, static_cast<Controllo&>(controllo));
}

// Menus go through imposta_menu and leggi_menu, and the caption is set directly because every Menu
// has one.
void registra_controllo(std::string_view nome, Menu& menu) {
  voce_registro_controlli v;
  v.imposta = [&menu](int16_t, proprieta_controllo p, bool valore) { imposta_menu(menu, p, valore); };
  v.leggi = [&menu](int16_t, proprieta_controllo p) { return leggi_menu(menu, p); };
  v.didascalia = [&menu](int16_t, const std::string& testo) { menu.Caption(testo); };
  registra_voce(nome, std::move(v));
}

// A form shares the property functions of the controls but takes its caption directly, without the
// cast that the general overload needs.
void registra_controllo(std::string_view nome, Form& form) {
  voce_registro_controlli v;
  v.imposta = [&form](int16_t, proprieta_controllo p, bool valore) { imposta_controllo(form, p, valore); };
  v.leggi = [&form](int16_t, proprieta_controllo p) { return leggi_controllo(form, p); };
  v.didascalia = [&form](int16_t, const std::string& testo) { form.Caption(testo); };
  registra_voce(nome, std::move(v));
}

// One entry serves the whole array, and the index picks the item at each call. The index is tested
// first: writing to an item that does not exist does nothing, and reading it gives false.
void registra_array(std::string_view nome, ArrayControlli<Menu>& array) {
  voce_registro_controlli v;
  v.imposta = [&array](int16_t i, proprieta_controllo p, bool valore) {
    if (array.esiste(i)) imposta_menu(array(i), p, valore);
  };
  v.leggi = [&array](int16_t i, proprieta_controllo p) { return array.esiste(i) && leggi_menu(array(i), p); };
  v.didascalia = [&array](int16_t i, const std::string& testo) {
    if (array.esiste(i)) array(i).Caption(testo);
  };
  registra_voce(nome, std::move(v));
}

// False can mean that the property is off, that the name is unknown or that the entry has no
// reader; the caller cannot tell these apart. For a single control the index has no effect.
bool leggi_proprieta(std::string_view nome, proprieta_controllo p, int16_t indice) {
  const auto it = registro().find(nome);
  if (it == registro().end() || !it->second.leggi) return false;
  return it->second.leggi(indice, p);
}

// --- the window as designed -----------------------------------------------------------------

Form1_t::Form1_t() : Form("Form1") {
  // The members are already constructed when this body runs, so they can be linked by address and
  // reference. No handler is connected yet: collega_form1 does that later.
  BorderStyle(vbFixedToolWindow);
  Caption("Vardomix");
  Superficie::BackColor = RGB(192, 192, 192);
  Superficie::FontName = "MS Sans Serif";
  Superficie::FontSize = 8.25;
  Superficie::FontBold = true;
  // As in Visual Basic, KeyPreview gives the window the key events before the control that has the
  // focus, so its key handlers also work after a click on a button.
  KeyPreview = true;
  AutoRedraw = true;

  // The menu tree; the heads File, Opzioni, Treno, Documenti and ? pause the run when opened.
  aggiungi_menu(file_);
  // The items are added in list order, so moving a name in one of these lists moves the item in
  // its menu.
  for (Menu* m : {&scegli_percorso_treno, &percorso_corrente_iniziale, &menu_file_1, &salva_, &apri_, &menu_file_2,
                  &stampa_, &imposta_stampante, &menu_file_3, &salva_preferenze, &menu_file_4, &fine_})
    file_.aggiungi(*m);
  // The indices start at 0 but the captions at 1: salva(0) reads "Salva scenario 1", and its click
  // passes on index 0.
  for (int i = 0; i <= 2; ++i) {
    salva_.aggiungi(salva(i));
    salva(i).Caption("Salva scenario " + std::to_string(i + 1));
    apri_.aggiungi(apri(i));
    apri(i).Caption("Apri scenario salvato " + std::to_string(i + 1));
  }

  aggiungi_menu(opzioni_);
  for (Menu* m : {&controllo_limiti_velocita, &messaggi_aviso, &gara_, &visualizzazione_, &rub_freno, &zona_, &menu66,
                  &banco_di_guida_})
    opzioni_.aggiungi(*m);
  for (Menu* m : {&v_rigoroso, &v_tollerante, &v_nessun_controllo}) controllo_limiti_velocita.aggiungi(*m);
  for (Menu* m : {&visualizza_messaggi_attivato, &visualizza_messaggi_disattivato}) messaggi_aviso.aggiungi(*m);
  for (Menu* m : {&disegna_segnale_, &animazione_, &visualizza_scroll_finestra, &visualizza_info_fermata_partenza,
                  &seconda_finestra})
    visualizzazione_.aggiungi(*m);
  // This list runs downward, from fas10 to fas1.
  for (Menu* m : {&fas10, &fas9, &fas8, &fas7, &fas6, &fas5, &fas4, &fas3, &fas2, &fas1}) animazione_.aggiungi(*m);
  for (Menu* m : {&freno_marcia_no, &freno_marcia_piccolo, &freno_marcia_grande, &freno_marcia_tempo})
    rub_freno.aggiungi(*m);
  for (Menu* m : {&zona_inserisci, &zona_estrai, &zona_archivio}) zona_.aggiungi(*m);
  for (Menu* m : {&porta_seriale_, &taratura_comandi_progressivi_, &taratura_comando_freno_continuo_,
                  &taratura_leva_combinazioni_, &chiave_ripetizione_segnali_, &riproduci_rumori_interruttori_banco_,
                  &riproduci_rumori_leve_banco_})
    banco_di_guida_.aggiungi(*m);
  for (Menu* m : {&com1_, &com2_, &com3_, &com4_}) porta_seriale_.aggiungi(*m);

  aggiungi_menu(treno_);
  treno_.aggiungi(configurazione_treno);
  treno_.aggiungi(cambia_posizione_treno);

  aggiungi_menu(documenti_);
  documenti_.aggiungi(documenti_treno_);
  documenti_.aggiungi(documenti_linea_);
  documenti_.aggiungi(Documenti_mezzo_di_trazione_);
  // UBound is the highest valid index, hence the <= in these loops. The menus follow the size of
  // their arrays with no count repeated here.
  for (int i = 0; i <= d_.UBound(); ++i) documenti_treno_.aggiungi(d_(i));
  for (int i = 0; i <= dl_.UBound(); ++i) documenti_linea_.aggiungi(dl_(i));
  for (int i = 0; i <= dmdt_.UBound(); ++i) Documenti_mezzo_di_trazione_.aggiungi(dmdt_(i));
  // All items but the first of each list are hidden until a scenario fills the lists.
  for (int i = 1; i <= d_.UBound(); ++i) d_(i).Visible(false);
  for (int i = 1; i <= dl_.UBound(); ++i) dl_(i).Visible(false);
  for (int i = 1; i <= dmdt_.UBound(); ++i) dmdt_(i).Visible(false);

  aggiungi_menu(continua_);
  aggiungi_menu(pausa_);
  // Pausa and Continua take turns at one place: "?" after them stays put when a click on it
  // pauses the run, and its menu opens under it.
  continua_.stesso_posto_di(pausa_);
  aggiungi_menu(informazioni_);
  for (Menu* m : {&istruzioni_programma_, &istruzioni_brevi_programma_, &comandi_tastiera_, &note_percorso,
                  &menu_info_1, &informazioni_programma_})
    informazioni_.aggiungi(*m);

  // States as designed.
  stampa_.Enabled(false);
  imposta_stampante.Enabled(false);
  // In each group of alternatives one item starts checked: v_tollerante here, then
  // visualizza_messaggi_disattivato, fas9 and freno_marcia_tempo. A change of default must move
  // the mark, not add a second one.
  v_tollerante.Checked(true);
  messaggi_aviso.Visible(false);
  messaggi_aviso.Enabled(false);
  visualizza_messaggi_disattivato.Checked(true);
  fas9.Checked(true);
  visualizza_scroll_finestra.Checked(true);
  visualizza_info_fermata_partenza.Checked(true);
  zona_estrai.Enabled(false);  // no run recording until one is started
  freno_marcia_tempo.Checked(true);
  banco_di_guida_.Visible(false);
  menu66.Visible(false);
  // Only these four items of the desk menu start disabled; the port choice and the two noise
  // options stay enabled inside the hidden menu.
  for (Menu* m : {&taratura_comandi_progressivi_, &taratura_comando_freno_continuo_, &taratura_leva_combinazioni_,
                  &chiave_ripetizione_segnali_})
    m->Enabled(false);

  // 803 × 602 outside; the menu bar is in place, so the drawing area is 797 × 558.
  Width(803);
  Height(602);

  // Controls on the window, then those inside the bars and frames.
  for (Controllo* c : std::initializer_list<Controllo*>{
           &Picture2, &Image2, &Picture_comandi, &RichTextBox2, &Text3, &RichTextBox1, &Picture12, &Picture14,
           &HScroll1, &VScroll1, &Picture11, &Text1, &Command20, &Command9, &Frame1, &Frame5, &Frame6, &Frame2,
           &Frame4, &Frame7})
    c->Container(*this);
  // The elements of a control array are reached by index, so they are attached in loops of their
  // own.
  for (int i = 0; i <= 2; ++i) Command17(i).Container(*this);
  // Positions count from the container, so these buttons move and hide together with the bar
  // Picture12, and a Move on them is relative to its corner.
  for (Controllo* c : std::initializer_list<Controllo*>{&Command19, &Command1, &Command3, &Command2, &Label1})
    c->Container(Picture12);
  Image1.Container(Picture14);
  for (Controllo* c : std::initializer_list<Controllo*>{&Command6, &Command7, &Command8, &Command16})
    c->Container(Picture11);
  for (Controllo* c : std::initializer_list<Controllo*>{&File1, &Command4, &Command5}) c->Container(Frame1);
  for (int i = 0; i <= 1; ++i) {
    Text2(i).Container(Frame5);
    Label14(i).Container(Frame5);
  }
  Command18.Container(Frame5);
  // The desk calibration frames.
  Label13(0).Container(Frame6);
  // The array Label13 is spread over four frames: 0 and 1 in Frame6, 2 in Frame2, 3 to 6 in Frame4
  // and 7 in Frame7. Renumbering it would put texts in the wrong frame.
  Label13(1).Container(Frame6);
  // These label arrays are used from 1 to 8, to match the number shown in their captions.
  for (int16_t n = 1; n <= 8; ++n) {
    Label25(n).Container(Frame6);
    Label28(n).Container(Frame6);
    Label34(n).Container(Frame6);
  }
  Command200.Container(Frame6);
  for (Controllo* c : std::initializer_list<Controllo*>{&Label13(2), &Command21, &Label3, &Command22, &Label15, &Command155})
    c->Container(Frame2);
  Label13(3).Container(Frame4);
  for (int16_t i = 0; i <= 2; ++i) {
    Command24(i).Container(Frame4);
    // Label 4 + i belongs to button i, so Command24(0) is explained by Label13(4) and Command24(2)
    // by Label13(6). The sum is an int, hence the cast back to the index type.
    Label13(int16_t(4 + i)).Container(Frame4);
  }
  Command25.Container(Frame4);
  for (Controllo* c : std::initializer_list<Controllo*>{&Label13(7), &Text4, &Command23}) c->Container(Frame7);

  // Sizes of the frames as designed (the layout centres them on x = 400).
  Frame1.Move(0, 0, 343, 399);
  // The list leaves 12 pixels on both sides of the 343 pixel frame, since 12 + 319 = 331. The
  // second button below ends at the same edge: 181 + 150 = 331.
  File1.Move(12, 24, 319, 316);
  Command4.Move(12, 352, 150, 32);
  Command5.Move(181, 352, 150, 32);
  Frame5.Move(0, 0, 121, 137);
  // Each label level with the box it names: "Ore" (Label14(0)) by the hours' box Text2(0),
  // "Minuti" (Label14(1)) by the minutes'.
  Label14(0).Move(10, 24, 50, 18);
  // The box is 4 pixels taller than its label and starts 2 higher, so both are centred on the same
  // row: 22 + 11 and 24 + 9 are both 33.
  Text2(0).Move(64, 22, 44, 22);
  Label14(1).Move(10, 56, 50, 18);
  Text2(1).Move(64, 54, 44, 22);
  // The button is centred in the 121 pixel frame, with 20 pixels left on each side of its 81.
  Command18.Move(20, 94, 81, 28);
  // Only the size matters here; sistema_finestre puts all four frames at one place.
  for (Frame* f : {&Frame6, &Frame2, &Frame4, &Frame7}) f->Move(0, 0, 480, 300);
  Frame6.Caption(" Taratura comandi progressivi ");
  Frame2.Caption(" Taratura comando freno continuo ");
  Frame4.Caption(" Taratura leva combinazioni");
  Frame7.Caption("Chiave ripetizione segnali");
  // Instructions at the top of each frame; the travel frame's rows of readings below.
  for (int16_t i : {0, 2, 3, 7}) Label13(i).Move(12, 22, 456, 34);
  for (int16_t n = 1; n <= 8; ++n) {
    // The rows are 22 pixels apart, from 60 for n = 1 to 214 for n = 8. The last one ends at 234,
    // just above the label placed at 242.
    const int y = 60 + 22 * (n - 1);
    Label25(n).Move(24, y, 160, 20);
    Label25(n).Caption("Potenziometro " + std::to_string(n));
    Label28(n).Move(200, y, 80, 20);
    Label34(n).Move(300, y, 100, 20);
  }
  // The width ends this label at 352, short of the exit button that starts at 368.
  Label13(1).Move(12, 242, 340, 40);
  // Each exit button lies in its own frame, so the same coordinates put it in the same corner of
  // all four. In a frame of 480 x 300 it ends at 464 and 284, 16 pixels from both edges.
  const auto uscita = [](CommandButton& b) {
    b.Move(368, 254, 96, 30);
    b.Caption("Uscita");
  };
  uscita(Command200);
  uscita(Command155);
  uscita(Command25);
  uscita(Command23);
  Command21.Move(24, 100, 40, 30);
  Command21.Caption("1");
  Label3.Move(76, 106, 380, 22);
  Command22.Move(24, 144, 40, 30);
  Command22.Caption("2");
  Label15.Move(76, 150, 380, 22);
  // The rows start at 100, 144 and 188. The last button ends at 218, which leaves the exit button
  // at 254 free.
  for (int16_t i = 0; i <= 2; ++i) {
    Command24(i).Move(24, 100 + 44 * i, 40, 30);
    Command24(i).Caption(std::to_string(i + 1));
    Label13(int16_t(4 + i)).Move(76, 106 + 44 * i, 380, 22);
  }
  Text4.Move(24, 100, 80, 24);
  Text4.Text("0");
  // The print box: four buttons of 2175 x 492 twips, 120 twips in, at 120, 660, 1200 and 1920.
  Picture11.Move(0, 0, 161, 169);
  Picture11.BackColor = RGB(212, 208, 200);
  // Cls clears to the current background colour, so it has to follow the assignment.
  Picture11.Cls();
  // At 15 twips per pixel 2175 x 492 becomes 145 x 33, and the rows fall at 8, 44, 80 and 128.
  // Command16 is third and Command8 last, set apart by a gap of 15 pixels instead of 3. The box of
  // 161 x 169 leaves 8 pixels around them.
  Command6.Move(8, 8, 145, 33);
  Command7.Move(8, 44, 145, 33);
  Command16.Move(8, 80, 145, 33);
  Command8.Move(8, 128, 145, 33);
  Text3.Move(150, 80, 300, 60);
  // Multiline and locked: the box shows text of several lines that the user cannot edit.
  Text3.MultiLine(true);
  Text3.Locked(true);

  // The scene canvas and the waiting picture take no mouse input: events over them reach the
  // window, where the desk's hit boxes are tested.
  Picture2.Enabled(false);
  Picture2.AutoRedraw = true;
  Picture2.Superficie::BackColor = RGB(0, 0, 0);
  Image2.Enabled(false);
  // Unlike the two surfaces above, this one stays enabled, because collega_controlli gives it
  // mouse handlers of its own.
  Picture_comandi.AutoRedraw = true;

  // A vertical scroll bar only: long lines wrap at the window's width.
  Text1.MultiLine(true);
  Text1.ScrollBars(2);
  Text1.Locked(true);
  // In a fixed-pitch font, columns aligned with spaces stay aligned.
  Text1.FontName("Courier New");
  Text1.FontSize(9);
  Text1.FontBold(false);

  // Shown only when needed.
  for (Controllo* c : std::initializer_list<Controllo*>{
           &Image2, &Picture_comandi, &RichTextBox2, &Text3, &RichTextBox1, &Picture12, &Picture14, &HScroll1,
           &VScroll1, &Picture11, &Text1, &Command20, &Command9, &Frame1, &Frame5, &Frame6, &Frame2, &Frame4,
           &Frame7})
    c->Visible(false);
  // Only the close button of the message window is hidden here. carica_immagine_iniziale hides the
  // other two, and disegna_una_volta shows them again if their menu item is checked.
  Command17(2).Visible(false);
  // The view-offset buttons move the view up and down a pixel at a time.
  Command17(1).Caption("^");
  Command17(0).Caption("v");
}

namespace {

// Single controls are registered under their own Name(), arrays under a name written out here,
// because one entry covers all their elements. A control left out of these lists cannot be reached
// through the hooks, and nothing reports it.
void registra_tutto() {
  Form1_t& f = Form1;
  // The cast picks the overload for forms, which sets the window caption directly.
  registra_controllo("Form1", static_cast<Form&>(f));
  for (Menu* m : std::initializer_list<Menu*>{
           &f.file_, &f.scegli_percorso_treno, &f.percorso_corrente_iniziale, &f.salva_, &f.apri_, &f.stampa_,
           &f.imposta_stampante, &f.salva_preferenze, &f.fine_, &f.opzioni_, &f.controllo_limiti_velocita,
           &f.v_rigoroso, &f.v_tollerante, &f.v_nessun_controllo, &f.messaggi_aviso, &f.visualizza_messaggi_attivato,
           &f.visualizza_messaggi_disattivato, &f.gara_, &f.visualizzazione_, &f.disegna_segnale_, &f.animazione_,
           &f.fas10, &f.fas9, &f.fas8, &f.fas7, &f.fas6, &f.fas5, &f.fas4, &f.fas3, &f.fas2, &f.fas1,
           &f.visualizza_scroll_finestra, &f.visualizza_info_fermata_partenza, &f.seconda_finestra, &f.rub_freno,
           &f.freno_marcia_no, &f.freno_marcia_piccolo, &f.freno_marcia_grande, &f.freno_marcia_tempo, &f.zona_,
           &f.zona_inserisci, &f.zona_estrai, &f.zona_archivio, &f.menu66, &f.banco_di_guida_, &f.porta_seriale_,
           &f.com1_, &f.com2_, &f.com3_, &f.com4_, &f.taratura_comandi_progressivi_,
           &f.taratura_comando_freno_continuo_, &f.taratura_leva_combinazioni_, &f.chiave_ripetizione_segnali_,
           &f.riproduci_rumori_interruttori_banco_, &f.riproduci_rumori_leve_banco_, &f.treno_,
           &f.configurazione_treno, &f.cambia_posizione_treno, &f.documenti_, &f.documenti_treno_,
           &f.documenti_linea_, &f.Documenti_mezzo_di_trazione_, &f.continua_, &f.pausa_, &f.informazioni_,
           &f.istruzioni_programma_, &f.istruzioni_brevi_programma_, &f.comandi_tastiera_, &f.note_percorso,
           &f.informazioni_programma_})
    registra_controllo(m->Name(), *m);
  // The trailing underscore in names such as "d_" is part of the key; a search must match the
  // whole name, including upper and lower case.
  registra_array("salva", f.salva);
  registra_array("apri", f.apri);
  registra_array("d_", f.d_);
  registra_array("dl_", f.dl_);
  registra_array("dmdt_", f.dmdt_);

  // Through these pointers each control is seen as a plain Controllo, so the general overload is
  // used and a title is found by its cast at run time.
  for (Controllo* c : std::initializer_list<Controllo*>{
           &f.Picture2, &f.Image2, &f.Picture_comandi, &f.RichTextBox2, &f.Text3, &f.RichTextBox1, &f.Picture12,
           &f.Command19, &f.Command1, &f.Command3, &f.Command2, &f.Label1, &f.Picture14, &f.Image1, &f.HScroll1,
           &f.VScroll1, &f.Picture11, &f.Command6, &f.Command7, &f.Command8, &f.Command16, &f.Text1, &f.Command20,
           &f.Command9, &f.Frame1, &f.File1, &f.Command4, &f.Command5, &f.Frame5, &f.Command18, &f.Frame6,
           &f.Frame2, &f.Frame4, &f.Frame7, &f.Label3, &f.Label15, &f.Text4, &f.Command200, &f.Command21,
           &f.Command22, &f.Command155, &f.Command25, &f.Command23})
    registra_controllo(c->Name(), *c);
  registra_array("Label25", f.Label25);
  registra_array("Label28", f.Label28);
  registra_array("Label34", f.Label34);
  registra_array("Command24", f.Command24);
  registra_array("Command17", f.Command17);
  registra_array("Text2", f.Text2);
  registra_array("Label14", f.Label14);
  registra_array("Label13", f.Label13);

  // The train-configuration dialog's controls that exist so far (their captions come from
  // the text table too).
  for (Controllo* c : std::initializer_list<Controllo*>{
           &Configurazione, &Configurazione_vetture_carri, &Configurazione_parametro_freno, &Configurazione_642,
           &Configurazione_taf, &Frame3, &Check_condotta_principale, &Command12, &Command13,
           &Combo_mezzo_di_trazione})
    registra_controllo(c->Name(), *c);
  // These arrays are not members of Form1 but share the same register, so their names must differ
  // from those of the window's controls.
  registra_array("Check3", Check3);
  registra_array("Option1", Option1);
  registra_array("Command10", Command10);
  registra_array("Command11", Command11);
  registra_array("Label33", Label33);
}

// The heads file_, opzioni_, treno_, documenti_ and informazioni_ have a handler too, run when
// they are opened. Inner heads such as salva_, animazione_ or zona_ get none and only hold their
// items.
void collega_menu() {
  Form1_t& f = Form1;
  f.file_.Click = [] { file__Click(); };
  f.scegli_percorso_treno.Click = [] { scegli_percorso_treno_Click(); };
  f.percorso_corrente_iniziale.Click = [] { percorso_corrente_iniziale_Click(); };
  // The inner lambda copies the index, so each item keeps its own number. A reference to i would
  // be left dangling once the outer lambda returns.
  f.salva.eventi([](Menu& m, int16_t i) { m.Click = [i] { salva_Click(i); }; });
  f.apri.eventi([](Menu& m, int16_t i) { m.Click = [i] { apri_Click(i); }; });
  f.stampa_.Click = [] { stampa__Click(); };
  f.imposta_stampante.Click = [] { imposta_stampante_Click(); };
  f.salva_preferenze.Click = [] { salva_preferenze_Click(); };
  f.fine_.Click = [] { fine__Click(); };

  f.opzioni_.Click = [] { opzioni__Click(); };
  f.v_rigoroso.Click = [] { v_rigoroso_Click(); };
  f.v_tollerante.Click = [] { v_tollerante_Click(); };
  f.v_nessun_controllo.Click = [] { v_nessun_controllo_Click(); };
  f.visualizza_messaggi_attivato.Click = [] { visualizza_messaggi_attivato_Click(); };
  f.visualizza_messaggi_disattivato.Click = [] { visualizza_messaggi_disattivato_Click(); };
  f.gara_.Click = [] { gara__Click(); };
  f.disegna_segnale_.Click = [] { disegna_segnale__Click(); };
  f.fas1.Click = [] { fas1_Click(); };
  f.fas2.Click = [] { fas2_Click(); };
  f.fas3.Click = [] { fas3_Click(); };
  f.fas4.Click = [] { fas4_Click(); };
  f.fas5.Click = [] { fas5_Click(); };
  f.fas6.Click = [] { fas6_Click(); };
  f.fas7.Click = [] { fas7_Click(); };
  f.fas8.Click = [] { fas8_Click(); };
  f.fas9.Click = [] { fas9_Click(); };
  f.fas10.Click = [] { fas10_Click(); };
  f.visualizza_scroll_finestra.Click = [] { visualizza_scroll_finestra_Click(); };
  f.visualizza_info_fermata_partenza.Click = [] { visualizza_info_fermata_partenza_Click(); };
  f.seconda_finestra.Click = [] { seconda_finestra_Click(); };
  f.freno_marcia_no.Click = [] { freno_marcia_no_Click(); };
  f.freno_marcia_piccolo.Click = [] { freno_marcia_piccolo_Click(); };
  f.freno_marcia_grande.Click = [] { freno_marcia_grande_Click(); };
  f.freno_marcia_tempo.Click = [] { freno_marcia_tempo_Click(); };
  f.zona_inserisci.Click = [] { zona_inserisci_Click(); };
  f.zona_estrai.Click = [] { zona_estrai_Click(); };
  f.zona_archivio.Click = [] { zona_archivio_Click(); };
  f.com1_.Click = [] { com1__Click(); };
  f.com2_.Click = [] { com2__Click(); };
  f.com3_.Click = [] { com3__Click(); };
  f.com4_.Click = [] { com4__Click(); };
  f.taratura_comandi_progressivi_.Click = [] { taratura_comandi_progressivi__Click(); };
  f.taratura_comando_freno_continuo_.Click = [] { taratura_comando_freno_continuo__Click(); };
  f.taratura_leva_combinazioni_.Click = [] { taratura_leva_combinazioni__Click(); };
  f.chiave_ripetizione_segnali_.Click = [] { chiave_ripetizione_segnali__Click(); };
  f.riproduci_rumori_interruttori_banco_.Click = [] { riproduci_rumori_interruttori_banco__Click(); };
  f.riproduci_rumori_leve_banco_.Click = [] { riproduci_rumori_leve_banco__Click(); };

  f.treno_.Click = [] { treno__Click(); };
  f.configurazione_treno.Click = [] { configurazione_treno_Click(); };
  f.cambia_posizione_treno.Click = [] { cambia_posizione_treno_Click(); };

  f.documenti_.Click = [] { documenti__Click(); };
  // The three document lists use the same pattern, and each handler receives the item's position
  // in its own list.
  f.d_.eventi([](Menu& m, int16_t i) { m.Click = [i] { d__Click(i); }; });
  f.dl_.eventi([](Menu& m, int16_t i) { m.Click = [i] { dl__Click(i); }; });
  f.dmdt_.eventi([](Menu& m, int16_t i) { m.Click = [i] { dmdt__Click(i); }; });

  f.continua_.Click = [] { continua__Click(); };
  f.pausa_.Click = [] { pausa__Click(); };

  f.informazioni_.Click = [] { informazioni__Click(); };
  f.istruzioni_programma_.Click = [] { istruzioni_programma__Click(); };
  f.istruzioni_brevi_programma_.Click = [] { istruzioni_brevi_programma__Click(); };
  f.comandi_tastiera_.Click = [] { comandi_tastiera__Click(); };
  f.note_percorso.Click = [] { note_percorso_Click(); };
  f.informazioni_programma_.Click = [] { informazioni_programma__Click(); };
}

// Connects the window's keyboard, mouse and close events first, then the single controls. The
// handlers are free functions, so the lambdas only pass the arguments on.
void collega_controlli() {
  Form1_t& f = Form1;
  // The key code is taken by reference and handed on as such, so a change made by the handler can
  // reach the caller.
  f.KeyDown = [](int16_t& KeyCode, int16_t Shift) { Form_KeyDown(KeyCode, Shift); };
  f.KeyUp = [](int16_t& KeyCode, int16_t Shift) { Form_KeyUp(KeyCode, Shift); };
  f.MouseDown = [](int16_t b, int16_t s, float x, float y) { Form_MouseDown(b, s, x, y); };
  f.MouseMove = [](int16_t b, int16_t s, float x, float y) { Form_MouseMove(b, s, x, y); };
  f.MouseUp = [](int16_t b, int16_t s, float x, float y) { Form_MouseUp(b, s, x, y); };
  // Cancel must stay a reference: Form_QueryUnload sets it to -1 to keep the window open, and with
  // a copy that answer would be lost.
  f.QueryUnload = [](int16_t& Cancel, int16_t UnloadMode) { Form_QueryUnload(Cancel, UnloadMode); };
  f.Picture_comandi.MouseDown = [](int16_t b, int16_t s, float x, float y) { Picture_comandi_MouseDown(b, s, x, y); };
  f.Picture_comandi.MouseMove = [](int16_t b, int16_t s, float x, float y) { Picture_comandi_MouseMove(b, s, x, y); };
  f.Picture_comandi.MouseUp = [](int16_t b, int16_t s, float x, float y) { Picture_comandi_MouseUp(b, s, x, y); };

  f.Command17.eventi([](CommandButton& b, int16_t i) { b.Click = [i] { Command17_Click(i); }; });
  f.Command18.Click = [] { Command18_Click(); };
  f.Command19.Click = [] { Command19_Click(); };
  f.Command2.Click = [] { Command2_Click(); };
  f.Command3.Click = [] { Command3_Click(); };
  f.Command9.Click = [] { Command9_Click(); };
  f.Command20.Click = [] { Command20_Click(); };
  f.Command1.Click = [] { Command1_Click(); };
  f.Command6.Click = [] { Command6_Click(); };
  f.Command7.Click = [] { Command7_Click(); };
  f.Command8.Click = [] { Command8_Click(); };
  f.Command16.Click = [] { Command16_Click(); };
  // In Visual Basic Scroll comes while the thumb is dragged and Change once the value has settled,
  // so both are connected for the two bars.
  f.HScroll1.Change = [] { HScroll1_Change(); };
  f.HScroll1.Scroll = [] { HScroll1_Scroll(); };
  f.VScroll1.Change = [] { VScroll1_Change(); };
  f.VScroll1.Scroll = [] { VScroll1_Scroll(); };
  f.VScroll1.GotFocus = [] { VScroll1_GotFocus(); };
  f.Command4.Click = [] { Command4_Click(); };
  f.Command5.Click = [] { Command5_Click(); };
  f.File1.Click = [] { File1_Click(); };
  f.File1.DblClick = [] { File1_DblClick(); };
  f.Command200.Click = [] { Command200_Click(); };
  f.Command21.Click = [] { Command21_Click(); };
  f.Command22.Click = [] { Command22_Click(); };
  f.Command155.Click = [] { Command155_Click(); };
  f.Command24.eventi([](CommandButton& b, int16_t i) { b.Click = [i] { Command24_Click(i); }; });
  f.Command25.Click = [] { Command25_Click(); };
  f.Command23.Click = [] { Command23_Click(); };
}

}  // namespace

// Form_Load calls this before it reads the text table and sets the captions. The register is
// filled before the hooks are installed, so the first request through a hook already finds its
// control. Further calls return at once, and the wiring is done a single time.
void collega_form1() {
  static bool collegata = false;
  if (collegata) return;
  collegata = true;

  registra_tutto();
  // The hooks give other code access by name without knowing Form1. An unknown name is ignored
  // without an error, so a misspelt one shows only as a control that does not react.
  gancio_proprieta_controllo = [](std::string_view nome, int16_t indice, proprieta_controllo p, bool valore) {
    const auto it = registro().find(nome);
    if (it != registro().end() && it->second.imposta) it->second.imposta(indice, p, valore);
  };
  // Works like the property hook, with the text in place of the property and its value.
  gancio_didascalia = [](std::string_view nome, int16_t indice, const std::string& testo) {
    const auto it = registro().find(nome);
    if (it != registro().end() && it->second.didascalia) it->second.didascalia(indice, testo);
  };
  collega_menu();
  collega_controlli();

  // The drawing code gets plain pointers into Form1; they own nothing and hold only while Form1
  // exists.
  tela_scena = &Form1.Picture2;
  tela_form1 = &Form1;
  tela_comandi = &Form1.Picture_comandi;
}

}  // namespace vardomix
