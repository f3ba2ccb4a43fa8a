#pragma once
// The window toolkit as the program uses it: forms, menus and controls whose properties are
// read and written directly and whose events are handlers.
//
// Controls are usually global objects, built before the application exists and destroyed
// after it. Every property therefore lives in the object; the window-system widget is made
// only when the application exists and the control's container is on screen (a form when
// it is shown, the controls inside it at the same time), and it takes every property from
// the object then. chiudi_applicazione() releases every widget before the application goes.
//
// Sizes and positions are pixels; colours are COLORREF; texts are code page 1252.
//
// Setting a value from code raises the same event as the user does, once per change and
// not when the value stays the same (CheckBox.Value, OptionButton.Value, TextBox.Text,
// scroll bar Value, ListBox.ListIndex). ComboBox.ListIndex set from code raises Click even
// when the index does not change, as the toolkit does.
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/superficie.h"

class QWidget;
class QEvent;
class QAction;
class QMenu;
class QObject;
class QTextDocument;

namespace vardomix {

class Controllo;
class Form;
class Menu;
class OggettoStampante;

// Anything that holds window-system objects: kept in one list so that they can all be
// released before the application goes.
class OggettoInterfaccia {
public:
  OggettoInterfaccia();
  virtual ~OggettoInterfaccia();
  OggettoInterfaccia(const OggettoInterfaccia&) = delete;
  OggettoInterfaccia& operator=(const OggettoInterfaccia&) = delete;

  // Destroys the window-system objects; the object keeps its properties.
  virtual void rilascia_qt() = 0;
  // Releases every live object's window-system objects (called by chiudi_applicazione).
  static void rilascia_tutti();

  // The list, for walking (creation order).
  static OggettoInterfaccia* primo() { return primo_; }
  OggettoInterfaccia* successivo() const { return succ_; }

private:
  static OggettoInterfaccia* primo_;
  static OggettoInterfaccia* ultimo_;
  OggettoInterfaccia* prec_ = nullptr;
  OggettoInterfaccia* succ_ = nullptr;
};

// Pointer shapes (MousePointer).
constexpr int vbDefault = 0, vbArrow = 1, vbCrosshair = 2, vbIbeam = 3, vbSizeAll = 5, vbSizeNESW = 6,
              vbSizeNS = 7, vbSizeNWSE = 8, vbSizeWE = 9, vbUpArrow = 10, vbHourglass = 11, vbNoDrop = 12,
              vbArrowHourglass = 13, vbArrowQuestion = 14;

// What every control has.
class Controllo : public OggettoInterfaccia {
public:
  explicit Controllo(std::string nome = {});
  ~Controllo() override;

  const std::string& Name() const { return nome_; }
  void Name(std::string nome) { nome_ = std::move(nome); }
  // Index inside a control array, -1 for a control that is not an element.
  int16_t Index() const { return indice_; }

  int Left() const { return left_; }
  void Left(int valore);
  int Top() const { return top_; }
  void Top(int valore);
  int Width() const { return width_; }
  void Width(int valore);
  int Height() const { return height_; }
  void Height(int valore);
  void Move(int left, int top);
  void Move(int left, int top, int width, int height);

  // The control's own setting: a visible control inside a hidden container is still Visible.
  bool Visible() const { return visibile_; }
  void Visible(bool valore);
  bool Enabled() const { return abilitato_; }
  // A disabled control takes no input; mouse events over it go to what lies beneath.
  void Enabled(bool valore);

  std::string Tag;

  const std::string& ToolTipText() const { return suggerimento_; }
  void ToolTipText(const std::string& testo);

  COLORREF BackColor() const { return sfondo_; }
  void BackColor(COLORREF colore);
  COLORREF ForeColor() const { return primo_piano_; }
  void ForeColor(COLORREF colore);
  const std::string& FontName() const { return font_nome_; }
  void FontName(const std::string& nome);
  double FontSize() const { return font_punti_; }  // points at 96 dpi
  void FontSize(double punti);
  bool FontBold() const { return font_grassetto_; }
  void FontBold(bool valore);
  bool FontItalic() const { return font_corsivo_; }
  void FontItalic(bool valore);

  int MousePointer() const { return puntatore_; }
  void MousePointer(int forma);

  void SetFocus();
  // 0 brings the control in front of its siblings, 1 sends it behind them.
  void ZOrder(int posizione = 0);
  // Repaints the control now (it must be on screen).
  virtual void Refresh();
  // The depth of the repaints in progress: what is allocated inside them is the window
  // system's own painting, which the checks of a frame's allocations count apart.
  static int ridisegni_in_corso();

  // The container: a Form, a Frame or a PictureBox. Without one a control has no widget
  // (a picture box then is an off-screen surface).
  Controllo* Container() const { return contenitore_; }
  void Container(Controllo& contenitore);
  virtual bool e_contenitore() const { return false; }

  // Events.
  std::function<void()> Click;
  std::function<void()> DblClick;
  std::function<void()> GotFocus;
  std::function<void()> LostFocus;
  std::function<void(int16_t& KeyCode, int16_t Shift)> KeyDown;
  std::function<void(int16_t& KeyCode, int16_t Shift)> KeyUp;
  std::function<void(int16_t& KeyAscii)> KeyPress;
  std::function<void(int16_t Button, int16_t Shift, float X, float Y)> MouseDown;
  std::function<void(int16_t Button, int16_t Shift, float X, float Y)> MouseMove;
  std::function<void(int16_t Button, int16_t Shift, float X, float Y)> MouseUp;

  // --- internal (platform layer) -----------------------------------------------------------
  // The widget, made now when the application exists and the container is on screen.
  QWidget* widget_qt();
  QWidget* widget_esistente() const { return widget_; }
  // Where child controls go (the form's drawing area, the frame, the picture box).
  virtual QWidget* area_figli() { return widget_; }
  // The form this control lies on (through its containers), or null.
  Form* form_di_appartenenza();
  // Called by the widget when the window system destroys it.
  virtual void widget_perso(QWidget* w);
  // Window-system events of the widget; true when consumed.
  virtual bool evento_qt(QWidget* w, QEvent* e);
  // Raises Click (a user's click or a value set from code).
  void solleva_click();
  void rilascia_qt() override;
  // Element of a control array: takes the model's properties and container (hidden).
  virtual void copia_per_load(const Controllo& modello, const Controllo* precedente);
  void imposta_indice(int16_t indice) { indice_ = indice; }

protected:
  // Makes the widget, a child of the given parent (null for a top-level window).
  virtual QWidget* crea_widget(QWidget* genitore) = 0;
  // Pushes the control's own properties to its widget (called after creation).
  virtual void applica_proprieta() {}
  // Applies position and size; forms compute their outer frame.
  virtual void applica_geometria();
  virtual void applica_colori();
  virtual void applica_font();
  // Called when the size changed from code (surfaces follow it).
  virtual void dimensioni_cambiate() {}
  // Shows or hides the widget after Visible changed.
  virtual void applica_visibilita();
  // The widget should be made even without a container (forms).
  virtual bool e_finestra() const { return false; }
  // Deletes the widget (derived destructors call it first, while they are whole).
  void distruggi_widget();
  // Mouse over the control stays with it (surfaces, labels, frames) instead of passing on.
  virtual bool trattiene_mouse() const { return false; }
  void gestisci_mouse(QEvent* e);
  // Builds the widget tree under this control.
  void crea_ora(QWidget* genitore);

  std::string nome_;
  int16_t indice_ = -1;
  int left_ = 0, top_ = 0, width_ = 100, height_ = 30;
  bool visibile_ = true;
  bool abilitato_ = true;
  std::string suggerimento_;
  COLORREF sfondo_ = RGB(240, 240, 240);
  COLORREF primo_piano_ = RGB(0, 0, 0);
  bool colori_impostati_ = false;
  std::string font_nome_ = "MS Sans Serif";
  double font_punti_ = 8.25;
  bool font_grassetto_ = false;
  bool font_corsivo_ = false;
  int puntatore_ = vbDefault;
  Controllo* contenitore_ = nullptr;
  QWidget* widget_ = nullptr;
  bool in_creazione_ = false;
  bool dopo_doppio_clic_ = false;
  bool premuto_sinistro_ = false;
};

// A control that shows a caption (buttons, labels, frames, check boxes, option buttons).
class ControlloConTitolo : public Controllo {
public:
  using Controllo::Controllo;
  const std::string& Caption() const { return caption_; }
  void Caption(const std::string& testo);
  void copia_per_load(const Controllo& modello, const Controllo* precedente) override;

protected:
  void applica_proprieta() override { applica_caption(); }
  virtual void applica_caption() {}
  std::string caption_;
};

// --- forms ------------------------------------------------------------------------------
// BorderStyle of a form.
constexpr int vbBSNone = 0, vbFixedSingle = 1, vbSizable = 2, vbFixedDialog = 3, vbFixedToolWindow = 4,
              vbSizableToolWindow = 5;
// UnloadMode of QueryUnload.
constexpr int16_t vbFormControlMenu = 0, vbFormCode = 1, vbAppWindows = 2;

// A top-level window. It is its own drawing surface (the pixels of its drawing area, kept
// between paints), under its child controls. Left/Top/Width/Height are its outer frame on
// the screen in pixels; ClientWidth/ClientHeight (= ScaleWidth/ScaleHeight) its drawing
// area below the menu bar. The frame is reckoned as the toolkit does (a border of 3 pixels,
// 4 when sizable; a caption of 18 pixels for tool windows, 22 otherwise; a menu bar of 20
// pixels when the form has menus), whatever the window manager draws, so layouts come out
// the same everywhere.
class Form : public Controllo, public Superficie {
public:
  explicit Form(std::string nome = {});
  ~Form() override;

  // The drawing state is the surface's (gdi.h reads it): BackColor, ForeColor, FillColor, fonts.
  using Superficie::BackColor;
  using Superficie::FontBold;
  using Superficie::FontItalic;
  using Superficie::FontName;
  using Superficie::FontSize;
  using Superficie::ForeColor;

  const std::string& Caption() const { return caption_; }
  void Caption(const std::string& testo);
  // Set before the form is first shown.
  int BorderStyle() const { return stile_bordo_; }
  void BorderStyle(int stile);
  bool KeyPreview = false;
  bool AutoRedraw = true;

  int ClientWidth() const { return larghezza(); }
  int ClientHeight() const { return altezza(); }
  void ClientWidth(int valore);
  void ClientHeight(int valore);
  int ScaleWidth() const { return larghezza(); }
  int ScaleHeight() const { return altezza(); }
  // Pixels of the outer frame around the drawing area.
  int bordo_orizzontale() const;
  int bordo_verticale() const;

  void Show();
  void Hide();
  // Closes the form from code: QueryUnload (UnloadMode 1) and Unload, then hides it unless
  // a handler cancelled. True when it closed.
  bool Scarica();
  // The window is on screen and active.
  bool attiva() const;

  // The background picture: loading it clears the drawings to it (BackColor around it);
  // Cls clears to it again. An empty path removes it. False when the file cannot be read.
  bool LoadPicture(const std::string& percorso_nativo);
  Superficie& Picture() { return immagine_; }
  void Cls();

  // Menus on the bar, in order.
  void aggiungi_menu(Menu& testa);
  void togli_menu(Menu& testa);
  const std::vector<Menu*>& menu() const { return menu_; }

  // Events.
  std::function<void(int16_t& Cancel, int16_t UnloadMode)> QueryUnload;
  std::function<void(int16_t& Cancel)> Unload;
  std::function<void()> Resize;
  std::function<void()> Moved;
  std::function<void()> Activate;

  // --- internal ---------------------------------------------------------------------------
  bool e_contenitore() const override { return true; }
  QWidget* area_figli() override { return area_; }
  QWidget* area_disegno() const { return area_; }
  // Shows now the form's pixels changed since they were last shown and those of the picture
  // boxes on it.
  void Refresh() override;
  bool evento_qt(QWidget* w, QEvent* e) override;
  void rilascia_qt() override;
  // The user closes the window: true when it may close.
  bool chiusura_richiesta(int16_t modo);
  // The window system moved or resized the outer window.
  void finestra_spostata(int x, int y);
  void finestra_ridimensionata(int larghezza_area, int altezza_area);
  void widget_perso(QWidget* w) override;
  QWidget* barra_menu() const { return barra_; }
  void crea_barra_menu();
  uint64_t versione_dipinta = ~uint64_t(0);

protected:
  QWidget* crea_widget(QWidget* genitore) override;
  void applica_proprieta() override;
  void applica_geometria() override;
  void applica_colori() override {}
  void applica_font() override {}
  bool e_finestra() const override { return true; }
  bool trattiene_mouse() const override { return true; }
  void dimensioni_cambiate() override;
  void applica_visibilita() override;

private:
  int altezza_barra_menu() const;
  std::string caption_;
  int stile_bordo_ = vbSizable;
  Superficie immagine_;
  std::vector<Menu*> menu_;
  QWidget* area_ = nullptr;
  QWidget* barra_ = nullptr;
};

// --- pictures ---------------------------------------------------------------------------
// A control that is a drawing surface, shown as its pixels. Width/Height are the surface's
// size. Without a container (or while hidden) it is an off-screen surface.
class PictureBox : public Controllo, public Superficie {
public:
  explicit PictureBox(std::string nome = {});
  ~PictureBox() override;

  using Superficie::BackColor;
  using Superficie::FontBold;
  using Superficie::FontItalic;
  using Superficie::FontName;
  using Superficie::FontSize;
  using Superficie::ForeColor;

  bool AutoRedraw = true;
  // Loading a picture makes the box the picture's size.
  bool AutoSize = false;
  int ScaleWidth() const { return larghezza(); }
  int ScaleHeight() const { return altezza(); }

  // Loads a picture (BMP or any format the system reads) as the box's picture: the drawings
  // are cleared to it. An empty path removes the picture. False, and nothing changed, when
  // the file cannot be read.
  bool LoadPicture(const std::string& percorso_nativo);
  Superficie& Picture() { return immagine_; }
  // Clears the drawings to BackColor and the picture.
  void Cls();

  // --- internal ---------------------------------------------------------------------------
  bool e_contenitore() const override { return true; }
  bool evento_qt(QWidget* w, QEvent* e) override;
  void copia_per_load(const Controllo& modello, const Controllo* precedente) override;
  // Repaints now the part of the box changed since it was last shown: nothing when it shows
  // the surface's present pixels (a form's refresh has just painted it with the form).
  void Refresh() override;
  uint64_t versione_dipinta = ~uint64_t(0);

protected:
  QWidget* crea_widget(QWidget* genitore) override;
  void applica_colori() override {}
  void applica_font() override {}
  bool trattiene_mouse() const override { return true; }
  void dimensioni_cambiate() override;

private:
  Superficie immagine_;
};

// A picture shown as it is, or stretched to the control when Stretch is set. Without
// Stretch, loading a picture sizes the control to it.
class Image : public Controllo {
public:
  explicit Image(std::string nome = {});
  ~Image() override;
  bool Stretch() const { return stretch_; }
  void Stretch(bool valore);
  // As PictureBox::LoadPicture; a picture wider than the usual limit is shown up to
  // larghezza_massima when the caller expects one (a chart the program drew).
  bool LoadPicture(const std::string& percorso_nativo, int larghezza_massima = Superficie::larghezza_immagine_massima);
  // Shows a picture the program has just drawn, taking it over as it is: no file is read, and
  // no copy made of it.
  void mostra(Superficie&& immagine);
  const Superficie& Picture() const { return immagine_; }
  bool evento_qt(QWidget* w, QEvent* e) override;
  void copia_per_load(const Controllo& modello, const Controllo* precedente) override;

protected:
  QWidget* crea_widget(QWidget* genitore) override;
  bool trattiene_mouse() const override { return true; }

private:
  void immagine_cambiata();
  bool stretch_ = false;
  Superficie immagine_;
};

// --- captions ---------------------------------------------------------------------------
// Alignment: 0 left, 1 right, 2 centre.
constexpr int vbLeftJustify = 0, vbRightJustify = 1, vbCenter = 2;

class Label : public ControlloConTitolo {
public:
  explicit Label(std::string nome = {});
  ~Label() override;
  int Alignment() const { return allineamento_; }
  void Alignment(int valore);
  // The label takes the size of its caption.
  bool AutoSize() const { return autosize_; }
  void AutoSize(bool valore);
  bool WordWrap() const { return a_capo_; }
  void WordWrap(bool valore);
  // 0 transparent, 1 opaque (BackColor painted).
  int BackStyle() const { return stile_sfondo_; }
  void BackStyle(int valore);
  // 0 none, 1 a single line around.
  int BorderStyle() const { return stile_bordo_; }
  void BorderStyle(int valore);
  void copia_per_load(const Controllo& modello, const Controllo* precedente) override;

protected:
  QWidget* crea_widget(QWidget* genitore) override;
  void applica_proprieta() override;
  void applica_caption() override;
  void applica_colori() override;
  void applica_font() override;
  bool trattiene_mouse() const override { return true; }

private:
  void adatta_dimensioni();
  int allineamento_ = vbLeftJustify;
  bool autosize_ = false;
  bool a_capo_ = false;
  int stile_sfondo_ = 1;
  int stile_bordo_ = 0;
};

class CommandButton : public ControlloConTitolo {
public:
  explicit CommandButton(std::string nome = {});
  ~CommandButton() override;
  // Enter anywhere in the form (but on another button) clicks the Default button; Esc
  // clicks the Cancel button.
  bool Default = false;
  bool Cancel = false;
  // Clicks the button from code (the toolkit's Value = True).
  void premi();

protected:
  QWidget* crea_widget(QWidget* genitore) override;
  void applica_caption() override;
};

// A frame: a caption and a border around child controls, whose positions count from the
// frame's top-left corner.
class Frame : public ControlloConTitolo {
public:
  explicit Frame(std::string nome = {});
  ~Frame() override;
  bool e_contenitore() const override { return true; }
  // 0 none, 1 the border with the caption.
  int BorderStyle() const { return stile_bordo_; }
  void BorderStyle(int valore);

protected:
  QWidget* crea_widget(QWidget* genitore) override;
  void applica_caption() override;
  bool trattiene_mouse() const override { return true; }

private:
  int stile_bordo_ = 1;
};

// --- text -------------------------------------------------------------------------------
// ScrollBars: 0 none, 1 horizontal, 2 vertical, 3 both.
class TextBox : public Controllo {
public:
  explicit TextBox(std::string nome = {});
  ~TextBox() override;
  // Lines end with CR LF, as the program writes them.
  const std::string& Text() const { return testo_; }
  void Text(const std::string& testo);
  bool MultiLine() const { return multiriga_; }
  void MultiLine(bool valore);
  int ScrollBars() const { return barre_; }
  void ScrollBars(int valore);
  // The user may select and copy but not change the text.
  bool Locked() const { return bloccato_; }
  void Locked(bool valore);
  // Longest text the user may type, 0 for no limit; a longer text set from code is cut.
  int MaxLength() const { return lunghezza_massima_; }
  void MaxLength(int valore);
  int Alignment() const { return allineamento_; }
  void Alignment(int valore);
  // 0 none, 1 a sunken border.
  int BorderStyle() const { return stile_bordo_; }
  void BorderStyle(int valore);
  // Selection in characters from 0.
  int SelStart() const;
  void SelStart(int valore);
  int SelLength() const;
  void SelLength(int valore);
  std::string SelText() const;
  // Pixels of blank, in the background colour, above the text of a multi-line box: the text
  // starts and scrolls below them (buttons laid over the box's top stay clear of it).
  int margine_superiore() const { return margine_superiore_; }
  void margine_superiore(int pixel);

  std::function<void()> Change;

  // internal
  void testo_dall_utente(const std::string& testo);
  void copia_per_load(const Controllo& modello, const Controllo* precedente) override;

protected:
  QWidget* crea_widget(QWidget* genitore) override;
  void applica_proprieta() override;
  void applica_colori() override;

private:
  void applica_selezione();
  void ricrea();
  std::string testo_;
  bool multiriga_ = false;
  int barre_ = 0;
  bool bloccato_ = false;
  int lunghezza_massima_ = 0;
  int allineamento_ = vbLeftJustify;
  int stile_bordo_ = 1;
  int sel_inizio_ = 0;
  int sel_lunghezza_ = 0;
  int margine_superiore_ = 0;
};

// Rich text shown for reading: the user may select and copy, not edit.
constexpr int rtfRTF = 0, rtfText = 1;

class RichTextBox : public Controllo {
public:
  explicit RichTextBox(std::string nome = {});
  ~RichTextBox() override;
  // Loads a file as rich text (rtfRTF) or as plain text in code page 1252 (rtfText).
  // False for a missing, unreadable or oversized file; a file that is not rich text is
  // then shown as plain text and false is returned.
  bool LoadFile(const std::string& percorso_nativo, int tipo = rtfRTF);
  // The plain text, lines ending with CR LF.
  std::string Text() const;
  void Text(const std::string& testo);
  // Caret position in characters from 0; setting it scrolls it into view (0 = the top).
  int SelStart() const;
  void SelStart(int valore);
  int SelLength() const;
  void SelLength(int valore);
  // Prints the whole text (printing layer); false when printing could not start.
  bool SelPrint();
  // Prints the whole text onto the printer object's current job (its device context); the
  // caller ends the job.
  bool SelPrint(OggettoStampante& stampante);
  // Pixels of blank above the text, as for a TextBox.
  int margine_superiore() const { return margine_superiore_; }
  void margine_superiore(int pixel);

  // internal: the document (made when the application exists).
  QTextDocument* documento();
  void rilascia_qt() override;

protected:
  QWidget* crea_widget(QWidget* genitore) override;
  void applica_proprieta() override;
  void applica_colori() override;
  void applica_font() override;

private:
  void carica_nel_documento();
  std::string contenuto_;  // the bytes loaded or set, until a document exists
  int tipo_contenuto_ = rtfText;
  bool contenuto_in_attesa_ = true;
  QTextDocument* documento_ = nullptr;
  int sel_inizio_ = 0;
  int sel_lunghezza_ = 0;
  int margine_superiore_ = 0;
};

// --- choices ----------------------------------------------------------------------------
// Value: 0 unchecked, 1 checked, 2 grayed.
constexpr int16_t vbUnchecked = 0, vbChecked = 1, vbGrayed = 2;

class CheckBox : public ControlloConTitolo {
public:
  explicit CheckBox(std::string nome = {});
  ~CheckBox() override;
  int16_t Value() const { return valore_; }
  // Raises Click when the value changes.
  void Value(int16_t valore);
  void copia_per_load(const Controllo& modello, const Controllo* precedente) override;

protected:
  QWidget* crea_widget(QWidget* genitore) override;
  void applica_proprieta() override;
  void applica_caption() override;

private:
  void sincronizza();
  int16_t valore_ = vbUnchecked;
};

// Option buttons with the same container are exclusive: setting one clears the others.
class OptionButton : public ControlloConTitolo {
public:
  explicit OptionButton(std::string nome = {});
  ~OptionButton() override;
  bool Value() const { return valore_; }
  // True raises Click when the button was not selected, and clears its siblings (they
  // raise nothing); False just clears it.
  void Value(bool valore);
  void copia_per_load(const Controllo& modello, const Controllo* precedente) override;

protected:
  QWidget* crea_widget(QWidget* genitore) override;
  void applica_proprieta() override;
  void applica_caption() override;

private:
  void sincronizza();
  bool valore_ = false;
};

// The list shared by combo boxes, list boxes and file list boxes.
class ControlloElenco : public Controllo {
public:
  using Controllo::Controllo;
  int ListCount() const { return int(voci_.size()); }
  // "" outside the list.
  std::string List(int indice) const;
  void List(int indice, const std::string& testo);
  // -1 when nothing is selected. A value outside -1 … ListCount − 1 is ignored.
  int ListIndex() const { return indice_scelto_; }
  void ListIndex(int indice);
  // Appends, or inserts before the item at indice (0 … ListCount); the selection stays on
  // the same item. False for an index outside that range.
  bool AddItem(const std::string& testo, int indice = -1);
  // Removes an item; when it was selected nothing is selected afterwards.
  bool RemoveItem(int indice);
  virtual void Clear();
  // Locked lists keep their selection against the user (code may still change it).
  bool Locked() const { return bloccato_; }
  void Locked(bool valore);

  // internal: the user selected an item.
  void scelta_dall_utente(int indice);
  bool evento_qt(QWidget* w, QEvent* e) override;
  void copia_per_load(const Controllo& modello, const Controllo* precedente) override;

protected:
  virtual void voci_cambiate() = 0;     // the whole list changed
  virtual void indice_cambiato() = 0;   // push the selection to the widget
  virtual bool click_anche_se_uguale() const { return false; }
  virtual void dopo_scelta() {}
  std::vector<std::string> voci_;
  int indice_scelto_ = -1;
  bool bloccato_ = false;
};

// Style: 0 drop-down combo (an edit field), 2 drop-down list (selection only).
constexpr int vbComboDropDown = 0, vbComboDropdownList = 2;

class ComboBox : public ControlloElenco {
public:
  explicit ComboBox(std::string nome = {});
  ~ComboBox() override;
  int Style() const { return stile_; }
  void Style(int stile);
  // The edit field (style 0), or the selected item (style 2). Setting it on a style 2 list
  // selects the item with that text (case ignored), or does nothing when there is none.
  std::string Text() const;
  void Text(const std::string& testo);
  // Empties the list and the edit field.
  void Clear() override;
  std::function<void()> Change;

  // internal
  void testo_dall_utente(const std::string& testo);
  void copia_per_load(const Controllo& modello, const Controllo* precedente) override;

protected:
  QWidget* crea_widget(QWidget* genitore) override;
  void applica_proprieta() override;
  void voci_cambiate() override;
  void indice_cambiato() override;
  bool click_anche_se_uguale() const override { return true; }
  void dopo_scelta() override;

private:
  int stile_ = vbComboDropDown;
  std::string testo_;
  bool appena_cambiato_ = false;  // the user's choice came as an index change already
};

class ListBox : public ControlloElenco {
public:
  explicit ListBox(std::string nome = {});
  ~ListBox() override;
  // The selected item, "" when none.
  std::string Text() const { return List(indice_scelto_); }

protected:
  QWidget* crea_widget(QWidget* genitore) override;
  void applica_proprieta() override;
  void voci_cambiate() override;
  void indice_cambiato() override;
};

// The files of one folder that match a pattern, sorted by name without regard to case.
class FileListBox : public ControlloElenco {
public:
  explicit FileListBox(std::string nome = {});
  ~FileListBox() override;
  // Native folder. Setting it reads the folder again (nothing selected); false when it is
  // not a readable folder (the list is then empty).
  const std::string& Path() const { return cartella_; }
  bool Path(const std::string& cartella_nativa);
  // Patterns separated by ';' ("*.sim;*.si3"), matched without regard to case.
  const std::string& Pattern() const { return modello_; }
  void Pattern(const std::string& modello);
  // The selected file's name (code page 1252), "" when none.
  std::string FileName() const { return List(indice_scelto_); }
  // Reads the folder again, keeping the selected name when it is still there.
  void Refresh() override;

protected:
  QWidget* crea_widget(QWidget* genitore) override;
  void applica_proprieta() override;
  void voci_cambiate() override;
  void indice_cambiato() override;

private:
  bool rileggi();
  std::string cartella_;
  std::string modello_ = "*.*";
};

// --- scroll bars ------------------------------------------------------------------------
// Change: the value changed (from code, a click on the arrows or the track, the end of a
// drag); Scroll: the thumb is being dragged.
class BarraScorrimento : public Controllo {
public:
  BarraScorrimento(std::string nome, bool verticale);
  ~BarraScorrimento() override;
  int Min() const { return minimo_; }
  void Min(int valore);
  int Max() const { return massimo_; }
  void Max(int valore);
  int Value() const { return valore_; }
  // Kept between Min and Max (either may be the larger); raises Change when it changes.
  void Value(int valore);
  int SmallChange() const { return passo_piccolo_; }
  void SmallChange(int valore);
  int LargeChange() const { return passo_grande_; }
  void LargeChange(int valore);
  std::function<void()> Change;
  std::function<void()> Scroll;
  // True while Change or Scroll runs for the user's action, false when code set the value.
  bool cambio_dall_utente() const { return dall_utente_; }

  // internal
  void valore_dall_utente(int valore, bool trascinamento);
  void fine_trascinamento();
  void copia_per_load(const Controllo& modello, const Controllo* precedente) override;

protected:
  QWidget* crea_widget(QWidget* genitore) override;
  void applica_proprieta() override;

private:
  int limita(int valore) const;
  void sincronizza();
  bool verticale_;
  int minimo_ = 0;
  int massimo_ = 32767;
  int valore_ = 0;
  int passo_piccolo_ = 1;
  int passo_grande_ = 1;
  int valore_inizio_trascinamento_ = 0;
  bool dall_utente_ = false;
};

class HScrollBar : public BarraScorrimento {
public:
  explicit HScrollBar(std::string nome = {}) : BarraScorrimento(std::move(nome), false) {}
};
class VScrollBar : public BarraScorrimento {
public:
  explicit VScrollBar(std::string nome = {}) : BarraScorrimento(std::move(nome), true) {}
};

// --- menus ------------------------------------------------------------------------------
// A menu head on a form's bar, a command on the bar, or an item of a menu. Caption "-" is a
// separator; '&' marks the access key. Click is raised when the user chooses an item, and
// when a head (a menu with items) is about to open.
class Menu : public OggettoInterfaccia {
public:
  explicit Menu(std::string nome = {}, std::string caption = {});
  ~Menu() override;

  const std::string& Name() const { return nome_; }
  int16_t Index() const { return indice_; }
  const std::string& Caption() const { return caption_; }
  void Caption(const std::string& testo);
  bool Checked() const { return spuntato_; }
  void Checked(bool valore);
  bool Enabled() const { return abilitato_; }
  void Enabled(bool valore);
  bool Visible() const { return visibile_; }
  void Visible(bool valore);

  std::function<void()> Click;

  // Appends an item (this menu becomes a head).
  void aggiungi(Menu& voce);
  // Inserts an item right after another item of this menu.
  void inserisci_dopo(Menu& voce, const Menu& riferimento);
  Menu* genitore() const { return genitore_; }
  const std::vector<Menu*>& voci() const { return voci_; }
  Form* form() const;
  // Two commands of a form's bar that are shown in turn (one hidden while the other shows)
  // share one place, as wide as the wider caption: the heads after them stay where they are
  // when one takes the other's turn, so a head does not move away under the pointer.
  void stesso_posto_di(Menu& altro);
  Menu* compagno_di_posto() const { return compagno_; }

  // What the user does: choose the item, or open the head.
  void scegli();

  // --- internal ---------------------------------------------------------------------------
  void rilascia_qt() override;
  void copia_per_load(const Menu& modello, const Menu* precedente);
  void imposta_indice(int16_t indice) { indice_ = indice; }
  // Makes the window-system objects under the given bar or menu (null: nothing to do).
  void crea_qt();
  QAction* azione_qt() const { return azione_; }
  QMenu* menu_qt() const { return sottomenu_; }
  void imposta_form(Form* form) { form_ = form; }

private:
  void applica();
  void stacca();
  void inserisci_qt_di(Menu& voce);
  // Frees voce to become an item of this menu: false (nothing done) when voce is this menu or
  // one of its ancestors, else voce is detached from its form or parent menu.
  bool libera_per_inserire(Menu& voce);
  QWidget* contenitore_qt() const;
  std::string nome_;
  int16_t indice_ = -1;
  std::string caption_;
  bool spuntato_ = false;
  bool abilitato_ = true;
  bool visibile_ = true;
  Menu* genitore_ = nullptr;
  Menu* compagno_ = nullptr;
  Form* form_ = nullptr;
  std::vector<Menu*> voci_;
  QAction* azione_ = nullptr;
  QMenu* sottomenu_ = nullptr;
};

// --- control arrays ---------------------------------------------------------------------
// Elements indexed from a lower bound; the elements made with the array stay for its whole
// life, further elements are loaded and unloaded at run time. A loaded element takes the
// properties and the container of the lowest element, hidden (a menu item goes right after
// the element before it). Asking for an element that is not loaded throws
// std::out_of_range (the toolkit's "control array element does not exist").
template <class T>
class ArrayControlli {
public:
  ArrayControlli(std::string nome, int inferiore, int superiore) : nome_(std::move(nome)), inferiore_(inferiore) {
    for (int i = inferiore; i <= superiore; ++i) crea(i, true);
  }
  ArrayControlli(const ArrayControlli&) = delete;
  ArrayControlli& operator=(const ArrayControlli&) = delete;

  T& operator()(int i) { return elemento(i); }
  T& operator[](int i) { return elemento(i); }
  const T& operator()(int i) const { return const_cast<ArrayControlli*>(this)->elemento(i); }
  const T& operator[](int i) const { return const_cast<ArrayControlli*>(this)->elemento(i); }

  bool esiste(int i) const {
    const long k = long(i) - inferiore_;
    return k >= 0 && k < long(elementi_.size()) && elementi_[size_t(k)];
  }
  int LBound() const { return inferiore_; }
  // Highest loaded index (LBound - 1 when empty).
  int UBound() const {
    for (size_t k = elementi_.size(); k-- > 0;)
      if (elementi_[k]) return inferiore_ + int(k);
    return inferiore_ - 1;
  }
  int Count() const {
    int n = 0;
    for (const auto& e : elementi_) n += e ? 1 : 0;
    return n;
  }

  // Loads element i; false when it is already loaded or below the lower bound.
  bool Load(int i) {
    if (i < inferiore_ || esiste(i)) return false;
    crea(i, false);
    return true;
  }
  // Unloads an element loaded at run time; false for the elements made with the array.
  bool Unload(int i) {
    if (!esiste(i)) return false;
    const size_t k = size_t(i - inferiore_);
    if (fissi_[k]) return false;
    elementi_[k].reset();
    return true;
  }

  // Wires the events of every element, now and for each element loaded later; the
  // function receives the element and its Index.
  void eventi(std::function<void(T& elemento, int16_t Index)> collega) {
    collega_ = std::move(collega);
    for (auto& e : elementi_)
      if (e) collega_(*e, e->Index());
  }

  const std::string& Name() const { return nome_; }

private:
  T& elemento(int i) {
    if (!esiste(i)) throw std::out_of_range(nome_ + "(" + std::to_string(i) + "): element not loaded");
    return *elementi_[size_t(i - inferiore_)];
  }
  void crea(int i, bool fisso) {
    const size_t k = size_t(i - inferiore_);
    if (elementi_.size() <= k) {
      elementi_.resize(k + 1);
      fissi_.resize(k + 1, false);
    }
    auto nuovo = std::make_unique<T>(nome_);
    nuovo->imposta_indice(int16_t(i));
    if (!fisso) {
      const T* modello = nullptr;
      const T* precedente = nullptr;
      for (size_t j = 0; j < elementi_.size(); ++j) {
        if (!elementi_[j]) continue;
        if (!modello) modello = elementi_[j].get();
        if (j < k) precedente = elementi_[j].get();
      }
      if (modello) nuovo->copia_per_load(*modello, precedente);
    }
    elementi_[k] = std::move(nuovo);
    fissi_[k] = fisso;
    if (collega_) collega_(*elementi_[k], int16_t(i));
  }

  std::string nome_;
  int inferiore_;
  std::vector<std::unique_ptr<T>> elementi_;
  std::vector<bool> fissi_;
  std::function<void(T&, int16_t)> collega_;
};

// The pointer over the whole application (Screen.MousePointer): 0 lets each control's own
// pointer show.
void imposta_puntatore_schermo(int forma);
int puntatore_schermo();

// The form whose window is active, or null.
Form* form_attiva();

}  // namespace vardomix
