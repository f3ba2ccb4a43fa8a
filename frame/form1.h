#pragma once
// The main window Form1: an 803 × 602 fixed tool window whose own surface carries the cab
// desk, with the scene canvas Picture2 over the desk's window opening, the viewers, frames
// and buttons placed over it, and the menu bar. Controls are members, named as the program
// names them; the handlers are wired once by collega_form1.
//
// The frame's logic also reaches menus and controls by name through the hooks of
// frame/ganci_finestra.h; collega_form1 connects those hooks to the registry below, in which
// every control of this window is listed under its name (control arrays by name and index).
// Controls that live elsewhere (the train-configuration dialog) are registered by their
// owners with the same functions.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "frame/form2.h"
#include "frame/ganci_finestra.h"
#include "platform/controlli.h"

namespace vardomix {

struct Form1_t : Form {
  Form1_t();
  Form1_t(const Form1_t&) = delete;
  Form1_t& operator=(const Form1_t&) = delete;

  // --- the scene, the sprite cache and the start screen ----------------------------------
  PictureBox Picture2{"Picture2"};  // scene canvas, 600 px wide, over the desk's window opening
  // The desk sprites, slots 1…169 (made at start-up by carica_immagini_generale; off-screen).
  ArrayControlli<PictureBox>& Picture13 = Form2.Picture13;
  Image Image2{"Image2"};                        // the waiting picture of the start screen
  // View-offset buttons: 1 upper, 0 lower; 2 closes the scenario message window.
  ArrayControlli<CommandButton> Command17{"Command17", 0, 2};
  // The further-controls panel of the desk. Declared after the view's buttons so that its
  // window stands above them: the open panel covers the top right of the scene, where the
  // buttons lie, and is meant to be worked.
  PictureBox Picture_comandi{"Picture_comandi"};
  RichTextBox RichTextBox2{"RichTextBox2"};  // scenario message window over the scene
  TextBox Text3{"Text3"};                    // desk link-down notice

  // --- help viewer, documents, text viewer, print box ---------------------------------------
  RichTextBox RichTextBox1{"RichTextBox1"};  // help texts and the manual
  PictureBox Picture12{"Picture12"};         // document bar
  CommandButton Command19{"Command19"};      // bar: leave
  CommandButton Command1{"Command1"};        // bar: print box
  CommandButton Command3{"Command3"};        // bar: next document
  CommandButton Command2{"Command2"};        // bar: previous document
  Label Label1{"Label1"};                    // bar: page label
  PictureBox Picture14{"Picture14"};         // document picture area
  Image Image1{"Image1"};                    // the document picture inside it
  HScrollBar HScroll1{"HScroll1"};
  VScrollBar VScroll1{"VScroll1"};
  PictureBox Picture11{"Picture11"};         // print box
  CommandButton Command6{"Command6"};
  CommandButton Command7{"Command7"};
  CommandButton Command8{"Command8"};
  CommandButton Command16{"Command16"};
  TextBox Text1{"Text1"};                    // text viewer
  CommandButton Command20{"Command20"};      // text viewer: leave
  CommandButton Command9{"Command9"};        // text viewer: print

  // --- scenario chooser and time frame ---------------------------------------------------------
  Frame Frame1{"Frame1"};  // file chooser
  FileListBox File1{"File1"};
  CommandButton Command4{"Command4"};  // OK
  CommandButton Command5{"Command5"};  // close
  Frame Frame5{"Frame5"};  // hours and minutes of the train-position menu
  ArrayControlli<TextBox> Text2{"Text2", 0, 1};
  ArrayControlli<Label> Label14{"Label14", 0, 1};
  CommandButton Command18{"Command18"};  // "Cont."

  // --- desk calibration frames -----------------------------------------------------------------
  Frame Frame6{"Frame6"};
  Frame Frame2{"Frame2"};
  Frame Frame4{"Frame4"};
  Frame Frame7{"Frame7"};
  ArrayControlli<Label> Label13{"Label13", 0, 7};
  Label Label3{"Label3"};
  Label Label15{"Label15"};
  TextBox Text4{"Text4"};  // "Chiave ripetizione segnali": the cab-signal switch-off delay setting
  ArrayControlli<Label> Label25{"Label25", 1, 8};  // travel frame: lever names
  ArrayControlli<Label> Label28{"Label28", 1, 8};  // raw readings
  ArrayControlli<Label> Label34{"Label34", 1, 8};  // filtered values
  CommandButton Command200{"Command200"};          // travel frame: leave
  CommandButton Command21{"Command21"};            // brake handle: position 1
  CommandButton Command22{"Command22"};            // brake handle: position 2
  CommandButton Command155{"Command155"};          // brake handle: leave
  ArrayControlli<CommandButton> Command24{"Command24", 0, 2};  // combination lever: positions 1…3
  CommandButton Command25{"Command25"};            // combination lever: leave
  CommandButton Command23{"Command23"};            // cab-signal key: leave

  // --- menus -----------------------------------------------------------------------------------
  Menu file_{"file_", "File"};
  Menu scegli_percorso_treno{"scegli_percorso_treno", "Scegli scenario"};
  Menu percorso_corrente_iniziale{"percorso_corrente_iniziale", "Definisci scenario corrente come iniziale"};
  Menu menu_file_1{"menu_file_1", "-"};
  Menu salva_{"salva_", "Salva scenario"};
  ArrayControlli<Menu> salva{"salva", 0, 2};
  Menu apri_{"apri_", "Apri scenario salvato"};
  ArrayControlli<Menu> apri{"apri", 0, 2};
  Menu menu_file_2{"menu_file_2", "-"};
  Menu stampa_{"stampa_", "Stampa"};
  Menu imposta_stampante{"imposta_stampante", "Imposta stampante"};
  Menu menu_file_3{"menu_file_3", "-"};
  Menu salva_preferenze{"salva_preferenze", "Salva preferenze"};
  Menu menu_file_4{"menu_file_4", "-"};
  Menu fine_{"fine_", "Fine"};

  Menu opzioni_{"opzioni_", "Opzioni"};
  Menu controllo_limiti_velocita{"controllo_limiti_velocita", "Controllo limiti di velocità"};
  Menu v_rigoroso{"v_rigoroso", "Rigoroso"};
  Menu v_tollerante{"v_tollerante", "Tollerante del 3 per cento per brevi tratti"};
  Menu v_nessun_controllo{"v_nessun_controllo", "Nessun contollo"};
  Menu messaggi_aviso{"messaggi_aviso", "Visualizza messaggi"};
  Menu visualizza_messaggi_attivato{"visualizza_messaggi_attivato", "Attivato"};
  Menu visualizza_messaggi_disattivato{"visualizza_messaggi_disattivato", "Disattivato"};
  Menu gara_{"gara_", "Gara"};
  Menu visualizzazione_{"visualizzazione_", "Visualizzazione"};
  Menu disegna_segnale_{"disegna_segnale_", "Ridisegna segnale in basso a sinistra"};
  Menu animazione_{"animazione_", "Animazione"};
  Menu fas10{"fas10", "10"};
  Menu fas9{"fas9", "9"};
  Menu fas8{"fas8", "8"};
  Menu fas7{"fas7", "7"};
  Menu fas6{"fas6", "6"};
  Menu fas5{"fas5", "5"};
  Menu fas4{"fas4", "4"};
  Menu fas3{"fas3", "3"};
  Menu fas2{"fas2", "2"};
  Menu fas1{"fas1", "1"};
  Menu visualizza_scroll_finestra{"visualizza_scroll_finestra", "Visualizza scroll finestra"};
  Menu visualizza_info_fermata_partenza{"visualizza_info_fermata_partenza",
                                        "Visualizza informazioni fermata e partenza"};
  Menu seconda_finestra{"seconda_finestra", "Visualizza seconda finestra"};
  Menu rub_freno{"rub_freno", "Rubinetto freno"};
  Menu freno_marcia_no{"freno_marcia_no", "Richiamo in posizione di marcia: no"};
  Menu freno_marcia_piccolo{"freno_marcia_piccolo", "Richiamo in posizione di marcia: piccolo"};
  Menu freno_marcia_grande{"freno_marcia_grande", "Richiamo in posizione di marcia: grande"};
  Menu freno_marcia_tempo{"freno_marcia_tempo", "Richiamo in posizione di marcia: temporizzato"};
  Menu zona_{"zona_", "Zona "};
  Menu zona_inserisci{"zona_inserisci", "Inserire zona"};
  Menu zona_estrai{"zona_estrai", "Prelevare zona"};
  Menu zona_archivio{"zona_archivio", "Archivio zone"};
  Menu menu66{"menu66", "-"};
  Menu banco_di_guida_{"banco_di_guida_", "Banco di guida impostazioni"};
  Menu porta_seriale_{"porta_seriale_", "Porta seriale"};
  Menu com1_{"com1_", "COM 1"};
  Menu com2_{"com2_", "COM 2"};
  Menu com3_{"com3_", "COM 3"};
  Menu com4_{"com4_", "COM 4"};
  Menu taratura_comandi_progressivi_{"taratura_comandi_progressivi_", "Taratura comandi progressivi"};
  Menu taratura_comando_freno_continuo_{"taratura_comando_freno_continuo_", "Taratura comando freno continuo"};
  Menu taratura_leva_combinazioni_{"taratura_leva_combinazioni_", "Taratura leva combinazioni"};
  Menu chiave_ripetizione_segnali_{"chiave_ripetizione_segnali_", "Chiave ripetizione segnali"};
  Menu riproduci_rumori_interruttori_banco_{"riproduci_rumori_interruttori_banco_",
                                            "Riproduci rumori interruttori banco"};
  Menu riproduci_rumori_leve_banco_{"riproduci_rumori_leve_banco_", "Riproduci rumori leve banco"};

  Menu treno_{"treno_", "Treno"};
  Menu configurazione_treno{"configurazione_treno", "Configurazione_treno"};
  Menu cambia_posizione_treno{"cambia_posizione_treno", "Posizione del treno"};

  Menu documenti_{"documenti_", "Documenti"};
  Menu documenti_treno_{"documenti_treno_", "Documenti del treno"};
  ArrayControlli<Menu> d_{"d_", 0, 59};
  Menu documenti_linea_{"documenti_linea_", "Documenti della linea"};
  ArrayControlli<Menu> dl_{"dl_", 0, 29};
  Menu Documenti_mezzo_di_trazione_{"Documenti_mezzo_di_trazione_", "Documenti del mezzo di trazione"};
  ArrayControlli<Menu> dmdt_{"dmdt_", 0, 19};

  Menu continua_{"continua_", "Continua"};
  Menu pausa_{"pausa_", "Pausa"};

  Menu informazioni_{"informazioni_", " ? "};
  Menu istruzioni_programma_{"istruzioni_programma_", "Istruzioni"};
  Menu istruzioni_brevi_programma_{"istruzioni_brevi_programma_", "istruzioni brevi"};
  Menu comandi_tastiera_{"comandi_tastiera_", "Comandi tastiera"};
  Menu note_percorso{"note_percorso", "Note scenario"};
  Menu menu_info_1{"menu_info_1", "-"};
  Menu informazioni_programma_{"informazioni_programma_", "informazioni"};
};

inline Form1_t Form1;

// Wires every event of the main window to its handler, connects the name hooks of
// frame/ganci_finestra.h to the registry, and points the view's surfaces at the scene
// canvas, the window and the panel. Called once at start-up (further calls do nothing).
void collega_form1();

// --- registry of controls by name ----------------------------------------------------------
// What the name hooks can do with a registered control: set a property or its caption, and
// read a property. The element index is −1 for a control that is not an array element.
struct voce_registro_controlli {
  std::function<void(int16_t indice, proprieta_controllo p, bool valore)> imposta;
  std::function<bool(int16_t indice, proprieta_controllo p)> leggi;
  std::function<void(int16_t indice, const std::string& testo)> didascalia;
};
void registra_voce(std::string_view nome, voce_registro_controlli voce);
void registra_controllo(std::string_view nome, Controllo& controllo);
void registra_controllo(std::string_view nome, ControlloConTitolo& controllo);
void registra_controllo(std::string_view nome, Menu& menu);
void registra_controllo(std::string_view nome, Form& form);
void registra_array(std::string_view nome, ArrayControlli<Menu>& array);
template <class T>
void registra_array(std::string_view nome, ArrayControlli<T>& array) {
  voce_registro_controlli v;
  v.imposta = [&array](int16_t i, proprieta_controllo p, bool valore) {
    if (!array.esiste(i)) return;
    Controllo& c = array(i);
    if (p == proprieta_controllo::Enabled) c.Enabled(valore);
    if (p == proprieta_controllo::Visible) c.Visible(valore);
  };
  v.leggi = [&array](int16_t i, proprieta_controllo p) {
    if (!array.esiste(i)) return false;
    const Controllo& c = array(i);
    return p == proprieta_controllo::Enabled ? c.Enabled() : p == proprieta_controllo::Visible ? c.Visible() : false;
  };
  v.didascalia = [&array](int16_t i, const std::string& testo) {
    if (!array.esiste(i)) return;
    if (auto* t = dynamic_cast<ControlloConTitolo*>(&array(i))) t->Caption(testo);
  };
  registra_voce(nome, std::move(v));
}
// A property of a registered control, read by name (false for an unknown name).
bool leggi_proprieta(std::string_view nome, proprieta_controllo p, int16_t indice = -1);

}  // namespace vardomix
