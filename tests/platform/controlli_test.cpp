/*
 * Exercises the control layer through real Qt widgets: properties, events, menus, control arrays,
 * keyboard, mouse, files and painting. Most tests share a fixture that sizes a form but leaves
 * showing it to the test, since a control holds its properties by itself and gets a widget once
 * its form is on screen. Input goes in either through the control's own methods, standing for the
 * program, or through the Qt widget, standing for the user, and the handlers' counters and lists
 * tell what was raised. The last two tests compare the pixels shown with the surfaces behind them.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QBackingStore>
#include <QImage>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QWindow>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/controlli.h"
#include "platform/gdi.h"
#include "platform/controlli_qt.h"
#include "platform/eventi.h"
#include "platform/finestre_messaggio.h"

namespace prova_controlli {

using namespace vardomix;

namespace {

// A shown form for the controls of one test.
struct FormDiProva : ::testing::Test {
  // A new form for each test. Controls declared in a test body are destroyed before TearDown runs,
  // so the form outlives them.
  Form form{"Form_prova"};
  // Show is left to each test, because several of them check what happens to a property set before
  // the widget exists.
  void SetUp() override {
    form.BorderStyle(vbFixedToolWindow);
    form.ClientWidth(400);
    form.ClientHeight(300);
  }
  void TearDown() override { form.Hide(); }
};

// Sends one key event straight to the widget, whichever has the focus. sendEvent is synchronous,
// so the handlers have run when this returns. The caller gives the typed character in testo, and
// ripetuto marks an auto-repeat of a held key.
void invia_tasto(QWidget* w, QEvent::Type tipo, int chiave, Qt::KeyboardModifiers mod = Qt::NoModifier,
                 const QString& testo = {}, bool ripetuto = false) {
  QKeyEvent e(tipo, chiave, mod, testo, ripetuto);
  QApplication::sendEvent(w, &e);
}

// A press through the window, so that the window system picks the widget under the point.
void premi_nella_finestra(Form& form, QPoint punto_area) {
  // The point is given in the drawing area's coordinates and mapped to the whole window, which
  // also holds the menu bar when there is one.
  QWidget* area = form.area_disegno();
  QWindow* finestra = form.widget_esistente()->windowHandle();
  // The form must have been shown, or there is no window handle yet. A failed ASSERT leaves this
  // helper but not the test that called it.
  ASSERT_NE(finestra, nullptr);
  const QPointF locale = area->mapTo(form.widget_esistente(), punto_area);
  const QPointF globale = form.widget_esistente()->mapToGlobal(locale);
  // Qt's last two button arguments are the button that changed and the buttons held after the
  // event: left and left for the press, left and none for the release.
  QMouseEvent giu(QEvent::MouseButtonPress, locale, globale, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(finestra, &giu);
  QMouseEvent su(QEvent::MouseButtonRelease, locale, globale, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(finestra, &su);
}

}  // namespace

// --- lazy widgets ---------------------------------------------------------------------------

TEST_F(FormDiProva, ProprietaImpostatePrimaDelWidgetSiVedonoDopo) {
  Label etichetta("Label1");
  etichetta.Container(form);
  // Captions are held as single-byte text, where \xe0 is the accented a, and reach Qt as Unicode.
  // The & marks the access key and is not part of the text shown.
  etichetta.Caption("Velocit\xe0 &ammessa");
  etichetta.Move(10, 20, 150, 18);
  etichetta.Tag = "t";
  PictureBox scena("Picture2");
  scena.Container(form);
  scena.Move(5, 6, 60, 40);
  scena.BackColor = RGB(0, 0, 255);
  scena.Cls();
  EXPECT_EQ(etichetta.widget_esistente(), nullptr);  // the form is not on screen yet
  // The surface has its size from Move alone, so a program can draw before anything is on screen.
  EXPECT_EQ(scena.larghezza(), 60);

  form.Show();
  auto* w = qobject_cast<QLabel*>(etichetta.widget_esistente());
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->text(), QString::fromUtf8("Velocità ammessa"));
  EXPECT_EQ(w->geometry(), QRect(10, 20, 150, 18));
  ASSERT_NE(scena.widget_esistente(), nullptr);
  EXPECT_EQ(scena.widget_esistente()->geometry(), QRect(5, 6, 60, 40));
  // Cls filled the surface with BackColor before the form was shown. Creating the widget must keep
  // those pixels and not start from a blank surface.
  EXPECT_EQ(scena.dati()[0], pixel_da_colore(RGB(0, 0, 255)));

  // A control placed into a form already on screen gets its widget at once.
  CommandButton pulsante("Command1");
  pulsante.Caption("OK");
  pulsante.Container(form);
  EXPECT_NE(pulsante.widget_esistente(), nullptr);
}

TEST_F(FormDiProva, RilascioDeiWidgetLasciaLeProprieta) {
  TextBox testo("Text1");
  testo.Container(form);
  testo.Text("linea");
  form.Show();
  ASSERT_NE(testo.widget_esistente(), nullptr);
  // What chiudi_applicazione does first: every widget goes, the objects stay usable.
  OggettoInterfaccia::rilascia_tutti();
  EXPECT_EQ(testo.widget_esistente(), nullptr);
  EXPECT_EQ(form.widget_esistente(), nullptr);
  // With no widget the object keeps the text itself, and the next Show builds a new field from it.
  testo.Text("dopo");
  EXPECT_EQ(testo.Text(), "dopo");
  form.Show();
  auto* campo = qobject_cast<QLineEdit*>(testo.widget_esistente());
  ASSERT_NE(campo, nullptr);
  EXPECT_EQ(campo->text(), QStringLiteral("dopo"));
}

TEST(Controlli, DistruggereUnContenitoreLasciaIFigliSenzaContenitore) {
  Form form("F");
  // Held by pointer so that the frame can be destroyed in mid test, while the check box inside it
  // lives on.
  auto cornice = std::make_unique<Frame>("Frame1");
  cornice->Container(form);
  CheckBox casella("Check1");
  casella.Container(*cornice);
  form.Show();
  ASSERT_NE(casella.widget_esistente(), nullptr);
  cornice.reset();
  // The check box must end with null pointers here: one left pointing at the destroyed frame or
  // widget would be used by the next property set.
  EXPECT_EQ(casella.Container(), nullptr);
  EXPECT_EQ(casella.widget_esistente(), nullptr);
  casella.Value(vbChecked);  // still usable
  EXPECT_EQ(casella.Value(), vbChecked);
}

// --- values set from code raise the user's events ---------------------------------------------

TEST_F(FormDiProva, ComboBoxListIndexDaCodiceSollevaClickUnaVolta) {
  ComboBox combo("Combo_mezzo_di_trazione");
  combo.Style(vbComboDropdownList);
  combo.Container(form);
  for (const char* v : {"444R", "646", "TAF"}) combo.AddItem(v);
  int click = 0;
  combo.Click = [&] { ++click; };
  form.Show();
  ASSERT_NE(combo.widget_esistente(), nullptr);

  // The rows run in order on one list, each starting from the index the row before left, so they
  // can't be reordered. The first starts with nothing selected, and the valid indices are 0 to 2.
  struct {
    int indice;
    int click_attesi;
    int indice_atteso;
  } passi[] = {
      {1, 1, 1},   // a change
      {1, 1, 1},   // the same index: Click again, as the toolkit does
      {-1, 1, -1},  // nothing selected
      {-1, 0, -1},  // still nothing: no Click
      {3, 0, -1},   // outside the list: ignored
      {2, 1, 2},
  };
  for (const auto& p : passi) {
    // Reset at each row, so that click_attesi counts the events of that one assignment.
    click = 0;
    combo.ListIndex(p.indice);
    EXPECT_EQ(click, p.click_attesi) << "ListIndex " << p.indice;
    EXPECT_EQ(combo.ListIndex(), p.indice_atteso);
  }
  EXPECT_EQ(combo.Text(), "TAF");
  // The widget has followed the assignments made from code, not just the object.
  EXPECT_EQ(qobject_cast<QComboBox*>(combo.widget_esistente())->currentIndex(), 2);

  // The user's choice: one Click.
  click = 0;
  // Changing the Qt widget directly stands for the user: the control hears of it through Qt's
  // signal and has to update its own index.
  qobject_cast<QComboBox*>(combo.widget_esistente())->setCurrentIndex(0);
  EXPECT_EQ(click, 1);
  EXPECT_EQ(combo.ListIndex(), 0);

  // A locked list keeps its selection against the user.
  combo.Locked(true);
  click = 0;
  // The widget does move to item 1 for a moment. The control has to set it back to 0, and neither
  // move may raise Click.
  qobject_cast<QComboBox*>(combo.widget_esistente())->setCurrentIndex(1);
  EXPECT_EQ(click, 0);
  EXPECT_EQ(combo.ListIndex(), 0);
  EXPECT_EQ(qobject_cast<QComboBox*>(combo.widget_esistente())->currentIndex(), 0);
}

// No form here: list, selection and text work on the object alone, without a widget.
TEST(Controlli, ComboBoxElencoInserimentiERimozioni) {
  ComboBox combo("Combo_loc_f");
  combo.Style(vbComboDropdownList);
  combo.AddItem(" 10");
  combo.AddItem(" 30");
  combo.ListIndex(1);
  // Inserting at 1 pushes the selected item from index 1 to 2. The selection follows the item, not
  // the number.
  EXPECT_TRUE(combo.AddItem(" 20", 1));  // before the selection: it stays on " 30"
  EXPECT_EQ(combo.ListIndex(), 2);
  EXPECT_EQ(combo.Text(), " 30");
  // The list has three items, so position 9 is refused and nothing is added. Reading outside the
  // list, on the next line, gives an empty string.
  EXPECT_FALSE(combo.AddItem("x", 9));
  EXPECT_EQ(combo.List(7), "");
  // Item 2 is the selected one. Removing it leaves nothing selected, and the choice doesn't pass
  // to a neighbour.
  EXPECT_TRUE(combo.RemoveItem(2));
  EXPECT_EQ(combo.ListIndex(), -1);
  EXPECT_EQ(combo.Text(), "");
  combo.Text(" 20");  // a list's text selects the item
  EXPECT_EQ(combo.ListIndex(), 1);
  combo.Clear();
  EXPECT_EQ(combo.ListCount(), 0);
  EXPECT_EQ(combo.ListIndex(), -1);
}

TEST_F(FormDiProva, CheckBoxValueSollevaClickSoloSeCambia) {
  CheckBox casella("Check_condotta_principale");
  casella.Container(form);
  int click = 0;
  casella.Click = [&] { ++click; };
  // A new check box is unchecked, so this is a change and raises Click even without a widget. Show
  // must then carry the state over without a second Click.
  casella.Value(vbChecked);  // before the widget exists
  EXPECT_EQ(click, 1);
  form.Show();
  auto* w = qobject_cast<QCheckBox*>(casella.widget_esistente());
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isChecked());
  casella.Value(vbChecked);
  EXPECT_EQ(click, 1);
  casella.Value(vbUnchecked);
  EXPECT_EQ(click, 2);
  EXPECT_FALSE(w->isChecked());
  // A value that is not a check state is ignored: no Click, and the box stays unchecked, which is
  // why the user's click below turns it on.
  casella.Value(5);  // not a value
  EXPECT_EQ(click, 2);
  w->click();  // the user
  EXPECT_EQ(click, 3);
  EXPECT_EQ(casella.Value(), vbChecked);
}

TEST_F(FormDiProva, OptionButtonEsclusiviNelloStessoContenitore) {
  Frame cornice("Frame_porte");
  cornice.Container(form);
  ArrayControlli<OptionButton> opzioni("Option1", 0, 2);
  OptionButton fuori("Option_fuori");
  fuori.Container(form);
  std::vector<int> click;
  // The function receives each element with its index. The inner handler copies i, which is gone
  // by the time Click runs, and refers to the vector, which must outlive the clicks.
  opzioni.eventi([&](OptionButton& o, int16_t i) {
    o.Container(cornice);
    o.Click = [&click, i] { click.push_back(i); };
  });
  form.Show();
  // Selected first, to show that the choices made inside the frame don't clear it.
  fuori.Value(true);
  opzioni(0).Value(true);
  opzioni(2).Value(true);
  opzioni(2).Value(true);  // already selected: nothing
  // Selecting element 2 deselects element 0, and the one that loses the choice raises no Click:
  // the list holds 0 and 2, with no further entry for 0.
  EXPECT_EQ(click, (std::vector<int>{0, 2}));
  EXPECT_FALSE(opzioni(0).Value());
  EXPECT_TRUE(opzioni(2).Value());
  EXPECT_TRUE(fuori.Value());  // another container
  // The user clicks element 1.
  static_cast<QAbstractButton*>(opzioni(1).widget_esistente())->click();
  EXPECT_EQ(click.back(), 1);
  EXPECT_FALSE(opzioni(2).Value());
  // The Qt button must agree with the object, or the window would show two buttons selected.
  EXPECT_FALSE(static_cast<QAbstractButton*>(opzioni(2).widget_esistente())->isChecked());
}

TEST_F(FormDiProva, TextBoxTextSollevaChangeUnaVolta) {
  TextBox testo("Text4");
  testo.Container(form);
  int cambi = 0;
  testo.Change = [&] { ++cambi; };
  form.Show();
  // The first assignment changes the empty text and raises Change. The second sets the same text
  // and raises nothing.
  testo.Text(" 25");
  testo.Text(" 25");
  EXPECT_EQ(cambi, 1);
  auto* campo = qobject_cast<QLineEdit*>(testo.widget_esistente());
  ASSERT_NE(campo, nullptr);
  EXPECT_EQ(campo->text(), QStringLiteral(" 25"));
  campo->setText(QStringLiteral("12"));  // the user's edit
  EXPECT_EQ(cambi, 2);
  EXPECT_EQ(testo.Text(), "12");
  // The limit also holds for text set from code: with MaxLength 3, "12345" is cut to "123".
  testo.MaxLength(3);
  testo.Text("12345");
  EXPECT_EQ(testo.Text(), "123");
}

TEST_F(FormDiProva, TextBoxMultirigaTieneCrLf) {
  TextBox testo("Text1");
  testo.MultiLine(true);
  testo.Container(form);
  form.Show();
  testo.Text("prima\r\nseconda");
  EXPECT_EQ(testo.Text(), "prima\r\nseconda");
  // Positions count CR and LF as a character each: "prima" takes 0 to 4, CR is 5, LF is 6, so 7 is
  // the first letter of the second line.
  testo.SelStart(7);  // after CR LF: the 's' of "seconda"
  EXPECT_EQ(testo.SelStart(), 7);
  testo.SelLength(3);
  EXPECT_EQ(testo.SelText(), "sec");
}

TEST(Controlli, BarraDiScorrimentoValueLimitatoEChange) {
  VScrollBar barra("VScroll1");
  int cambi = 0;
  barra.Change = [&] { ++cambi; };
  barra.Max(1000);
  barra.Value(300);
  barra.Value(300);
  // Beyond Max the value is limited to 1000, a change from 300. With the first 300 that makes two
  // Changes, as the repeated 300 raised none.
  barra.Value(5000);
  EXPECT_EQ(barra.Value(), 1000);
  EXPECT_EQ(cambi, 2);
  barra.Max(500);  // the value follows the new end, with Change
  EXPECT_EQ(barra.Value(), 500);
  EXPECT_EQ(cambi, 3);

  // The handler can tell the driver's move from a value the program set.
  std::vector<bool> dall_utente;
  // Both handlers write the same flag to one list, so the list shows the order of the events and
  // who caused them.
  barra.Change = [&] { dall_utente.push_back(barra.cambio_dall_utente()); };
  barra.Scroll = [&] { dall_utente.push_back(barra.cambio_dall_utente()); };
  barra.Value(100);
  barra.valore_dall_utente(200, false);
  barra.valore_dall_utente(250, true);
  barra.fine_trascinamento();
  barra.Value(0);
  // The first and last entries come from Value(100) and Value(0), set by the program. The three
  // between come from the two moves by the user and the end of the drag.
  EXPECT_EQ(dall_utente, (std::vector<bool>{false, true, true, true, false}));
  // The flag holds just while a handler runs for the user's move. Left on, it would make the next
  // value set by the program look like the user's.
  EXPECT_FALSE(barra.cambio_dall_utente());
}

// --- menus ------------------------------------------------------------------------------------

TEST_F(FormDiProva, AperturaDiUnaTestaDiMenuEScelta) {
  Menu file("file_", "&File");
  Menu scegli("scegli_percorso_treno", "Scegli scenario");
  Menu separatore("menu66", "-");
  Menu fine("fine_", "Fine");
  Menu pausa("pausa_", "Pausa");
  file.aggiungi(scegli);
  file.aggiungi(separatore);
  file.aggiungi(fine);
  form.aggiungi_menu(file);
  form.aggiungi_menu(pausa);
  int aperture = 0, scelte = 0, pause = 0;
  file.Click = [&] { ++aperture; };
  fine.Click = [&] { ++scelte; };
  pausa.Click = [&] { ++pause; };
  // Set while there is no Qt action yet: the mark must reach the action when Show builds the menu.
  fine.Checked(true);
  form.Show();

  QMenu* menu = file.menu_qt();
  ASSERT_NE(menu, nullptr);
  // Qt announces the menu just before showing it, and this is what raises the head's Click. A
  // handler can so bring the items up to date before they are seen.
  menu->popup(QPoint(0, 0));
  EXPECT_EQ(aperture, 1);
  menu->hide();
  ASSERT_EQ(menu->actions().size(), 3);
  EXPECT_TRUE(menu->actions()[1]->isSeparator());

  // Qt flips the mark of a checkable action when it is triggered, so the control has to put it
  // back to keep the mark as the program set it.
  fine.azione_qt()->trigger();
  EXPECT_EQ(scelte, 1);
  EXPECT_TRUE(fine.Checked());  // the check mark changes only from code
  EXPECT_TRUE(fine.azione_qt()->isChecked());
  fine.Enabled(false);
  // A disabled item ignores a choice made through the object too, so the count stays at 1.
  fine.scegli();
  EXPECT_EQ(scelte, 1);
  pausa.azione_qt()->trigger();  // a command on the bar
  EXPECT_EQ(pause, 1);
  EXPECT_EQ(aperture, 1);
}

// Two bar commands shown in turn share one place, as wide as the wider caption: the head
// after them stays put whichever shows. Apart, the head moves by the captions' difference.
TEST_F(FormDiProva, ComandiAlternatiDellaBarraTengonoFermaLaTestaDopo) {
  Menu continua("continua_", "Continua");
  Menu pausa("pausa_", "Pausa");
  Menu info("informazioni_", " ? ");
  Menu voce("informazioni_programma_", "informazioni");
  info.aggiungi(voce);
  for (Menu* m : {&continua, &pausa, &info}) form.aggiungi_menu(*m);
  continua.Visible(false);
  form.Show();
  auto* barra = qobject_cast<QMenuBar*>(form.barra_menu());
  ASSERT_NE(barra, nullptr);
  // Shows one of the two commands, hides the other and returns the place of the head after them,
  // the one that must not move.
  const auto scambia = [&](bool in_pausa) {
    pausa.Visible(!in_pausa);
    continua.Visible(in_pausa);
    return barra->actionGeometry(info.azione_qt());
  };
  const QRect in_corsa = scambia(false);
  // Without a shared place the wider "Continua" pushes the head to the right. This proves that the
  // captions differ in width, without which the checks below would tell nothing.
  EXPECT_GT(scambia(true).left(), in_corsa.left());

  continua.stesso_posto_di(pausa);
  const QRect in_corsa_insieme = scambia(false);
  EXPECT_GT(in_corsa_insieme.left(), in_corsa.left());  // the place is Continua's width
  // Checked in both directions, so that the place doesn't depend on which command was shown last.
  EXPECT_EQ(scambia(true), in_corsa_insieme);
  EXPECT_EQ(scambia(false), in_corsa_insieme);
}

TEST_F(FormDiProva, ElementiDiMenuCaricatiVannoDopoIlPrecedente) {
  Menu documenti("documenti_treno_", "Documenti treno");
  Menu dopo("altro_", "Altro");
  ArrayControlli<Menu> d("d_", 0, 0);
  documenti.aggiungi(d(0));
  documenti.aggiungi(dopo);
  d(0).Caption("Orario");
  form.aggiungi_menu(documenti);
  std::vector<int> scelti;
  // Set before elements 1 and 2 exist: the array keeps the function and applies it to those loaded
  // later, as the trigger of element 2 shows.
  d.eventi([&](Menu& m, int16_t i) { m.Click = [&scelti, i] { scelti.push_back(i); }; });
  form.Show();
  // Loaded out of order on purpose. Element 1 must still go between 0 and 2, and both before
  // "Altro", which was in the menu first.
  ASSERT_TRUE(d.Load(2));
  ASSERT_TRUE(d.Load(1));
  // An index already loaded is refused, so no second item appears in the menu.
  EXPECT_FALSE(d.Load(1));
  d(1).Caption("Fascicolo");
  d(2).Caption("Prescrizioni");
  const auto azioni = documenti.menu_qt()->actions();
  ASSERT_EQ(azioni.size(), 4);
  EXPECT_EQ(azioni[0]->text(), QStringLiteral("Orario"));
  EXPECT_EQ(azioni[1]->text(), QStringLiteral("Fascicolo"));
  EXPECT_EQ(azioni[2]->text(), QStringLiteral("Prescrizioni"));
  EXPECT_EQ(azioni[3]->text(), QStringLiteral("Altro"));
  d(2).azione_qt()->trigger();
  EXPECT_EQ(scelti, (std::vector<int>{2}));
  EXPECT_TRUE(d.Unload(2));
  EXPECT_FALSE(d.Unload(0));  // made with the array
  // With element 2 unloaded the array is left with 0 and 1, so the upper bound is 1 and the count
  // 2.
  EXPECT_EQ(d.UBound(), 1);
  EXPECT_EQ(d.Count(), 2);
}

// --- control arrays ---------------------------------------------------------------------------

TEST_F(FormDiProva, ArrayDiControlliIndiciCaricamentoEdEventi) {
  ArrayControlli<CommandButton> comandi("Command17", 0, 1);
  comandi(0).Container(form);
  comandi(0).Move(582, 52, 18, 22);
  comandi(0).Caption("v");
  std::vector<int> premuti;
  comandi.eventi([&](CommandButton& b, int16_t i) { b.Click = [&premuti, i] { premuti.push_back(i); }; });
  form.Show();
  // The new element takes caption, size and container from the array's existing element. Its Click
  // comes from the function given to eventi before it was loaded.
  ASSERT_TRUE(comandi.Load(2));
  EXPECT_EQ(comandi[2].Index(), 2);
  EXPECT_EQ(comandi[2].Caption(), "v");
  EXPECT_EQ(comandi[2].Width(), 18);
  EXPECT_FALSE(comandi[2].Visible());  // loaded elements start hidden
  EXPECT_EQ(comandi[2].Container(), &form);
  // Pressing from code works on a hidden element too: element 2 has not been made visible.
  comandi(2).premi();
  comandi(0).premi();
  EXPECT_EQ(premuti, (std::vector<int>{2, 0}));
  EXPECT_THROW(comandi(5), std::out_of_range);
  EXPECT_THROW(comandi(-1), std::out_of_range);
  EXPECT_EQ(comandi.LBound(), 0);
  EXPECT_EQ(comandi.UBound(), 2);

  // An array may start above 0: with bounds 1 to 3, index 0 is as much outside as 4 would be.
  ArrayControlli<PictureBox> slot("Picture13", 1, 3);
  EXPECT_THROW(slot(0), std::out_of_range);
  EXPECT_EQ(slot(3).Index(), 3);
}

// --- keys and mouse -----------------------------------------------------------------------------

TEST_F(FormDiProva, AnteprimaDeiTastiPrimaDelControllo) {
  TextBox campo("Text2");
  campo.Container(form);
  form.KeyPreview = true;
  std::vector<std::string> ordine;
  // The key is passed by reference, and setting it to 0 cancels it: neither the field's KeyDown
  // nor its KeyPress sees it afterwards.
  form.KeyDown = [&](int16_t& k, int16_t s) {
    ordine.push_back("form " + std::to_string(k) + " " + std::to_string(s));
    if (k == 27) k = 0;  // the form keeps Esc
  };
  form.KeyUp = [&](int16_t& k, int16_t) { ordine.push_back("form su " + std::to_string(k)); };
  campo.KeyDown = [&](int16_t& k, int16_t) { ordine.push_back("campo " + std::to_string(k)); };
  campo.KeyPress = [&](int16_t& a) {
    ordine.push_back("carattere " + std::to_string(a));
    if (a == 'x') a = 0;
  };
  form.Show();
  QWidget* w = campo.widget_esistente();
  ASSERT_NE(w, nullptr);

  invia_tasto(w, QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"));
  invia_tasto(w, QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
  invia_tasto(w, QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
  // KeyDown gets the key and KeyPress the character: for a small x the key is 88 and the character
  // 120. Esc leaves one entry, as the form cancelled it before the field.
  EXPECT_EQ(ordine, (std::vector<std::string>{"form 65 1", "campo 65", "carattere 65", "form 27 0", "form 88 0",
                                              "campo 88", "carattere 120"}));
  // The character the handler cancelled did not reach the field; the others did.
  EXPECT_EQ(campo.Text(), "A");

  // Held keys: repeated presses are delivered, repeated releases are not.
  ordine.clear();
  invia_tasto(w, QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier, {}, true);
  invia_tasto(w, QEvent::KeyRelease, Qt::Key_Up, Qt::NoModifier, {}, true);
  invia_tasto(w, QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier, {}, true);
  invia_tasto(w, QEvent::KeyRelease, Qt::Key_Up, Qt::NoModifier, {}, false);
  // Four events leave five entries: two presses, each seen by form and field, and the one real
  // release. The arrow has no character, so there is no KeyPress.
  EXPECT_EQ(ordine, (std::vector<std::string>{"form 38 0", "campo 38", "form 38 0", "campo 38", "form su 38"}));
}

TEST_F(FormDiProva, SenzaAnteprimaIlFormSenteSoloITastiPropri) {
  TextBox campo("Text3");
  campo.Container(form);
  int al_form = 0;
  form.KeyDown = [&](int16_t&, int16_t) { ++al_form; };
  form.Show();
  // KeyPreview is not set here, so a key sent to the field goes past the form. The same key sent
  // to the drawing area belongs to the form and is delivered to it.
  invia_tasto(campo.widget_esistente(), QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
  EXPECT_EQ(al_form, 0);
  invia_tasto(form.area_disegno(), QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
  EXPECT_EQ(al_form, 1);
}

TEST_F(FormDiProva, TastiInvioEdEscPremonoDefaultECancel) {
  CommandButton ok("Command4"), annulla("Command5");
  TextBox campo("Text_nome");
  for (Controllo* c : std::initializer_list<Controllo*>{&ok, &annulla, &campo}) c->Container(form);
  ok.Default = true;
  annulla.Cancel = true;
  std::string premuto;
  ok.Click = [&] { premuto += "ok "; };
  annulla.Click = [&] { premuto += "annulla "; };
  form.Show();
  // Both keys are sent to the text field, not to the buttons: the form has to find the buttons
  // marked Default and Cancel by itself.
  invia_tasto(campo.widget_esistente(), QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  invia_tasto(campo.widget_esistente(), QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
  EXPECT_EQ(premuto, "ok annulla ");
}

TEST_F(FormDiProva, MouseInPixelDellaSuperficieEDisabilitataPassaAlForm) {
  PictureBox pannello("Picture_comandi");
  pannello.Container(form);
  pannello.Move(100, 50, 80, 60);
  PictureBox scena("Picture2");
  scena.Container(form);
  scena.Move(200, 100, 100, 100);
  scena.Enabled(false);  // takes no mouse input of its own
  std::vector<std::string> eventi;
  // Makes a handler that records who got the press, then button, shift state and position. The
  // name is kept as a pointer, which is fine for the string literals passed here.
  auto registra = [&](const char* chi) {
    return [&eventi, chi](int16_t b, int16_t s, float x, float y) {
      eventi.push_back(std::string(chi) + " " + std::to_string(b) + " " + std::to_string(s) + " " +
                       std::to_string(int(x)) + "," + std::to_string(int(y)));
    };
  };
  pannello.MouseDown = registra("pannello");
  scena.MouseDown = registra("scena");
  form.MouseDown = registra("form");
  form.Show();
  premi_nella_finestra(form, QPoint(110, 65));
  premi_nella_finestra(form, QPoint(250, 120));
  premi_nella_finestra(form, QPoint(5, 5));
  // The panel at 100,50 receives 110,65 as 10,15, in its own pixels. The point 250,120 lies on the
  // disabled scene, and the form gets it in the form's coordinates, not as 50,20.
  EXPECT_EQ(eventi, (std::vector<std::string>{"pannello 1 0 10,15", "form 1 0 250,120", "form 1 0 5,5"}));
}

TEST_F(FormDiProva, ChiusuraDelFormChiedeQueryUnload) {
  int16_t modo_visto = -1;
  int16_t annulla = 1;
  // The handler refuses the closing by setting its first argument to a value other than 0. The
  // variable annulla lets the test change the answer between one attempt and the next.
  form.QueryUnload = [&](int16_t& c, int16_t modo) {
    modo_visto = modo;
    c = annulla;
  };
  form.Show();
  // Closing the Qt window stands for the user's close button. While the handler refuses, both the
  // object and the window must stay visible.
  form.widget_esistente()->close();
  EXPECT_EQ(modo_visto, vbFormControlMenu);
  EXPECT_TRUE(form.Visible());
  EXPECT_TRUE(form.widget_esistente()->isVisible());
  annulla = 0;
  form.widget_esistente()->close();
  EXPECT_FALSE(form.Visible());
  // The form is hidden by now but not unloaded, so Scarica asks QueryUnload again, this time with
  // the mode for a request from code.
  EXPECT_TRUE(form.Scarica());
  EXPECT_EQ(modo_visto, vbFormCode);
}

TEST_F(FormDiProva, DimensioniDelFormEdellAreaDiDisegno) {
  Form principale("Form1");
  principale.BorderStyle(vbFixedToolWindow);
  Menu file("file_", "File");
  principale.aggiungi_menu(file);
  principale.Width(803);
  principale.Height(602);
  // Border 3 each side, tool caption 18, menu bar 20.
  EXPECT_EQ(principale.ClientWidth(), 797);
  // Width and Height are the outer measures: 803 - 6 leaves 797 and 602 - 6 - 18 - 20 leaves 558.
  // They are already right before the form has a window.
  EXPECT_EQ(principale.ClientHeight(), 602 - 6 - 18 - 20);
  EXPECT_EQ(principale.larghezza(), 797);
  principale.Show();
  EXPECT_EQ(principale.area_disegno()->size(), QSize(797, 558));
  principale.Hide();
}

// --- file list ----------------------------------------------------------------------------------

TEST(Controlli, FileListBoxModelloSenzaMaiuscole) {
  namespace fs = std::filesystem;
  // The process number in the name keeps test runs going on at the same time out of each other's
  // folder.
  const fs::path cartella = fs::temp_directory_path() / ("vardomix_file1_" + std::to_string(::getpid()));
  fs::remove_all(cartella);
  // A folder whose name fits the pattern: the list must hold files alone.
  fs::create_directories(cartella / "sotto.sim");
  for (const char* n : {"b_linea.SI3", "a_linea.sim", "C_linea.Sim", "nota.txt", ".nascosto.sim"})
    std::ofstream(cartella / n) << "x";
  FileListBox file("File1");
  int click = 0;
  file.Click = [&] { ++click; };
  file.Pattern("*.sim;*.si3");
  ASSERT_TRUE(file.Path(cartella.string()));
  // Three of the six entries remain: the folder, the text file and the file starting with a dot
  // are left out, while .SI3 and .Sim match despite their capitals.
  ASSERT_EQ(file.ListCount(), 3);
  EXPECT_EQ(file.List(0), "a_linea.sim");
  EXPECT_EQ(file.List(1), "b_linea.SI3");
  // The order ignores case too. Sorted by byte, the capital C would come before both other names.
  EXPECT_EQ(file.List(2), "C_linea.Sim");
  EXPECT_EQ(file.ListIndex(), -1);
  EXPECT_EQ(file.FileName(), "");
  file.ListIndex(1);
  EXPECT_EQ(file.FileName(), "b_linea.SI3");
  EXPECT_EQ(click, 1);
  file.ListIndex(1);  // the same: no Click for a list
  EXPECT_EQ(click, 1);
  // The new name sorts first and pushes the selected file from index 1 to 2, so keeping the number
  // would select another file.
  std::ofstream(cartella / "0_nuovo.SIM") << "x";
  file.Refresh();  // the selection stays on its name
  EXPECT_EQ(file.ListCount(), 4);
  EXPECT_EQ(file.FileName(), "b_linea.SI3");
  // A folder that does not exist is reported and empties the list, so no names of the former
  // folder remain.
  EXPECT_FALSE(file.Path((cartella / "manca").string()));
  EXPECT_EQ(file.ListCount(), 0);
  fs::remove_all(cartella);
}

// --- the yield ------------------------------------------------------------------------------------

TEST_F(FormDiProva, SuperficieDisegnataSiRidipingeAlDoEvents) {
  PictureBox scena("Picture2");
  scena.Container(form);
  scena.Move(0, 0, 50, 50);
  form.Show();
  // Paints what Show left to do, so that the two version numbers start equal and the difference
  // below comes from the fill alone.
  DoEvents();
  EXPECT_EQ(scena.versione_dipinta, scena.versione());
  scena.riempi(RGB(255, 0, 0));  // drawn through its device context
  // Drawing changes the surface's version at once. The painted version catches up when the widget
  // is repainted, here at the next DoEvents.
  EXPECT_NE(scena.versione_dipinta, scena.versione());
  DoEvents();
  EXPECT_EQ(scena.versione_dipinta, scena.versione());
}

// --- rich text ------------------------------------------------------------------------------------

TEST_F(FormDiProva, RichTextBoxCaricaTestoERtf) {
  namespace fs = std::filesystem;
  const fs::path cartella = fs::temp_directory_path() / ("vardomix_rtf_" + std::to_string(::getpid()));
  fs::create_directories(cartella);
  // The stream is a temporary, closed at the end of the statement, so the file is complete before
  // it is read. Binary mode keeps CR LF and the single byte \xe8 as written.
  std::ofstream(cartella / "messaggio.txt", std::ios::binary) << "Partenza alle 10:15\r\nBinario 3 \xe8 libero";
  std::ofstream(cartella / "nota.rtf", std::ios::binary) << "{\\rtf1\\ansi {\\b Attenzione}: rallentamento}";
  RichTextBox box("RichTextBox2");
  box.Container(form);
  // Loaded before the form is shown, so the text has to wait in the object for its widget.
  EXPECT_TRUE(box.LoadFile((cartella / "messaggio.txt").string(), rtfText));
  EXPECT_EQ(box.Text(), "Partenza alle 10:15\r\nBinario 3 \xe8 libero");
  form.Show();
  ASSERT_NE(box.widget_esistente(), nullptr);
  EXPECT_TRUE(box.LoadFile((cartella / "nota.rtf").string(), rtfRTF));
  EXPECT_EQ(box.Text(), "Attenzione: rallentamento");
  // Not rich text: shown as plain text, reported as a failure.
  EXPECT_FALSE(box.LoadFile((cartella / "messaggio.txt").string(), rtfRTF));
  EXPECT_EQ(box.Text().substr(0, 8), "Partenza");
  EXPECT_FALSE(box.LoadFile((cartella / "manca.rtf").string()));
  EXPECT_EQ(box.Text().substr(0, 8), "Partenza");  // a missing file changes nothing
  fs::remove_all(cartella);
}

TEST(Controlli, UnImmagineTroppoGrandeNonSiCaricaEloDice) {
  // The header of an 8-bit BMP declaring 2828 x 3584 pixels, with no pixels after it.
  std::string b(149, '\0');
  // Writes a 32-bit number with its lowest byte first, the order a BMP header uses.
  auto metti = [&b](size_t i, uint32_t v) {
    for (int k = 0; k < 4; ++k) b[i + k] = char(v >> (8 * k));
  };
  b[0] = 'B';
  b[1] = 'M';
  metti(2, 149);
  // Offset of the pixels: 14 bytes of file header, 40 of image header and two palette entries of 4
  // bytes make 62.
  metti(10, 62);
  metti(14, 40);
  metti(18, 2828);
  metti(22, 3584);
  b[26] = 1;
  b[28] = 8;
  metti(46, 2);
  const auto percorso = std::filesystem::temp_directory_path() / ("vardomix_grande_" + std::to_string(getpid()) + ".bmp");
  std::ofstream(percorso, std::ios::binary) << b;
  // Empties the list of message boxes asked for, so that the count below covers this test alone.
  azzera_finestre_richieste();
  PictureBox box("Picture_prova");
  EXPECT_FALSE(box.LoadPicture(percorso.string()));
  EXPECT_FALSE(box.LoadPicture(percorso.string()));  // told once, not at every try
  ASSERT_EQ(finestre_richieste().size(), 1u);
  // The message must give the size, so that the user knows which limit the picture exceeds.
  EXPECT_NE(finestre_richieste()[0].prompt.find("2828 x 3584"), std::string::npos);
  std::filesystem::remove(percorso);
}

// --- what the window shows ----------------------------------------------------------------

// A form and two overlapping picture boxes are shown pixel for pixel as their surfaces hold
// them: each box at its place, the one in front over the one behind, the form around them
// (the window's contents rendered into a 32-bit image, as the window system paints them).
TEST_F(FormDiProva, LeSuperficiSiVedonoPixelPerPixel) {
  // Fills a surface with a colour that varies from pixel to pixel, so that an image shifted by one
  // row or column would show. The product wraps at 32 bits, and the shift keeps its upper 24 as
  // the colour.
  const auto disegna = [](Superficie& s, uint32_t seme) {
    for (int y = 0; y < s.altezza(); ++y)
      for (int x = 0; x < s.larghezza(); ++x)
        s.riga(y)[x] = 0xff000000u | ((uint32_t(x) * 7919u + uint32_t(y) * 104729u + seme) * 2654435761u >> 8);
    // The pixels were written directly through riga, so the surface has to be told that it
    // changed.
    s.segna_modificata();
  };
  PictureBox dietro("Picture_dietro"), davanti("Picture_davanti");
  // The boxes share x from 101 to 156 and y from 61 to 100, where the one in front has to win.
  dietro.Container(form);
  dietro.Move(37, 21, 120, 80);
  davanti.Container(form);
  davanti.Move(101, 61, 90, 70);
  form.Show();
  davanti.ZOrder(0);
  disegna(form, 1);
  disegna(dietro, 2);
  disegna(davanti, 3);
  form.Refresh();
  dietro.Refresh();
  davanti.Refresh();
  QWidget* area = form.area_disegno();
  ASSERT_NE(area, nullptr);
  QImage vista(area->size(), QImage::Format_RGB32);
  vista.fill(0);
  // Rendering the area also paints its child widgets, so the image holds form and boxes together.
  area->render(&vista);
  const auto dentro = [](const Controllo& c, int x, int y) {
    return x >= c.Left() && x < c.Left() + c.Width() && y >= c.Top() && y < c.Top() + c.Height();
  };
  int diversi = 0;
  for (int y = 0; y < vista.height(); ++y)
    for (int x = 0; x < vista.width(); ++x) {
      uint32_t atteso = form.riga(y)[x];
      // The box in front is tried first, which gives it the shared part. Subtracting Left and Top
      // turns a point of the form into one of the box.
      if (dentro(davanti, x, y)) atteso = davanti.riga(y - davanti.Top())[x - davanti.Left()];
      else if (dentro(dietro, x, y)) atteso = dietro.riga(y - dietro.Top())[x - dietro.Left()];
      // The top byte carries no colour in this image format, so it is set to the same value on
      // both sides before comparing.
      if ((reinterpret_cast<const uint32_t*>(vista.constScanLine(y))[x] | 0xff000000u) != (atteso | 0xff000000u))
        ++diversi;
    }
  EXPECT_EQ(diversi, 0);
}

// What the window shows, read back from the window's own backing image, stays equal to the
// surfaces while they change a little at a time by every kind of drawing (a desk whose needles
// and lamps move, a scene drawn anew): after the form's refresh, after a box's own refresh, and
// after a yield, whatever was drawn where, on the form and on two overlapping boxes.
TEST_F(FormDiProva, LaFinestraMostraLeSuperficiDopoOgniModifica) {
  uint32_t seme = 11;
  // Gives a number from 0 to n - 1 from a fixed start, so that a failing step can be repeated. The
  // lowest 8 bits are dropped because in this kind of generator they repeat after few steps. n
  // must be above 0.
  const auto caso = [&](int n) {
    seme = seme * 1103515245u + 12345u;
    return int((seme >> 8) % uint32_t(n));
  };
  PictureBox dietro("Picture_dietro"), davanti("Picture_davanti");
  dietro.Container(form);
  dietro.Move(37, 21, 120, 80);
  davanti.Container(form);
  davanti.Move(101, 61, 90, 70);
  form.Show();
  davanti.ZOrder(0);
  Superficie* superfici[] = {&form, &dietro, &davanti};
  for (Superficie* s : superfici) {
    s->riempi(RGB(caso(256), caso(256), caso(256)));
    s->FontName = "Arial";
    s->FontSize = 9;
  }
  // Its 12 by 9 size is repeated as the source size in the BitBlt and StretchBlt calls below.
  Superficie sprite(12, 9, RGB(200, 10, 10));
  // Puts the whole starting picture in the window. From here on each step repaints after small
  // changes, and a part wrongly left out would keep its old pixels.
  form.Refresh();
  DoEvents();

  QWidget* area = form.area_disegno();
  ASSERT_NE(area, nullptr);
  const auto controlla = [&](int passo) {
    QBackingStore* negozio = area->window()->backingStore();
    ASSERT_NE(negozio, nullptr);
    QPaintDevice* dispositivo = negozio->paintDevice();
    // The cast below is valid just for a backing store held as an image, so the kind is checked
    // first. A failed ASSERT leaves this lambda, not the loop around it.
    ASSERT_TRUE(dispositivo != nullptr && dispositivo->devType() == QInternal::Image);
    const QImage& fondo = *static_cast<QImage*>(dispositivo);
    // The backing image covers the whole window, so the drawing area's own corner has to be added
    // to each position read from it.
    const QPoint origine = area->mapTo(area->window(), QPoint(0, 0));
    const auto dentro = [](const Controllo& c, int x, int y) {
      return x >= c.Left() && x < c.Left() + c.Width() && y >= c.Top() && y < c.Top() + c.Height();
    };
    int diversi = 0;
    for (int y = 0; y < form.altezza(); ++y)
      for (int x = 0; x < form.larghezza(); ++x) {
        uint32_t atteso = form.riga(y)[x];
        if (dentro(davanti, x, y)) atteso = davanti.riga(y - davanti.Top())[x - davanti.Left()];
        else if (dentro(dietro, x, y)) atteso = dietro.riga(y - dietro.Top())[x - dietro.Left()];
        const uint32_t visto = reinterpret_cast<const uint32_t*>(fondo.constScanLine(origine.y() + y))[origine.x() + x];
        diversi += (visto | 0xff000000u) != (atteso | 0xff000000u);
      }
    EXPECT_EQ(diversi, 0) << "step " << passo;
  };

  for (int passo = 0; passo < 60; ++passo) {
    // Three drawings per step on surfaces chosen by the generator: some steps change one surface
    // several times, others all three.
    for (int k = 0; k < 3; ++k) {
      Superficie& s = *superfici[caso(3)];
      s.ForeColor = RGB(caso(256), caso(256), caso(256));
      s.FillColor = RGB(caso(256), caso(256), caso(256));
      // Positions run from -10 to 9 past the far edge, so that shapes also cross the borders and
      // are cut there.
      const int x = caso(s.larghezza() + 20) - 10, y = caso(s.altezza() + 20) - 10;
      const POINTAPI punti[] = {{x, y}, {x + caso(30) - 15, y + caso(30) - 15}, {x + caso(20), y - caso(20)}};
      RECT riquadro{x, y, x + 40, y + 16};
      switch (caso(8)) {
        case 0: BitBlt(&s, x, y, 12, 9, &sprite, 0, 0, SRCCOPY); break;
        // The + 1 keeps each side between 1 and 15 pixels, so the rectangle is never empty. The
        // ellipse does the same.
        case 1: Rectangle(&s, x, y, x + caso(15) + 1, y + caso(15) + 1); break;
        case 2: Ellipse(&s, x, y, x + caso(15) + 1, y + caso(15) + 1); break;
        case 3: Polygon(&s, punti, 3); break;
        case 4: Polyline(&s, punti, 3); break;
        case 5: SetPixel(&s, x, y, s.ForeColor); break;
        case 6: DrawTextA(&s, std::to_string(passo), -1, &riquadro, DT_LEFT); break;
        default: StretchBlt(&s, x, y, 20, 5, &sprite, 0, 0, 12, 9, SRCCOPY); break;
      }
    }
    // Each way of repainting gets 20 of the 60 steps. Refreshing the form alone must also bring
    // out what was drawn on the boxes, and refreshing it after a box must not cover that box.
    switch (passo % 3) {
      case 0: form.Refresh(); break;
      case 1: davanti.Refresh(); form.Refresh(); break;
      default: DoEvents(); break;
    }
    // Checked at every step, since a later repaint could hide a missing one.
    controlla(passo);
  }
}

}  // namespace prova_controlli
