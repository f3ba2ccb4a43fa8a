// Captions, buttons, frames, text boxes, rich text, check boxes, option buttons, lists and
// scroll bars.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>

#include "platform/controlli_qt.h"
#include "platform/file_vb.h"
#include "platform/rtf.h"
#include "platform/stampa.h"
#include "platform/testo_qt.h"

namespace vardomix {

namespace {

// Lines end with CR LF in the program, with LF in the window system.
QString a_capo_qt(const std::string& testo) {
  // The pair must go first: replacing a lone CR before it would turn each CR LF into two line
  // ends.
  QString q = qstring_da_cp1252(testo);
  q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  q.replace(u'\r', u'\n');
  return q;
}

// The way back from a_capo_qt. The input must hold no CR, since every LF gains one and an existing
// CR LF would come out as CR CR LF.
std::string a_capo_programma(const QString& testo) {
  QString q = testo;
  // Qt's own separator characters become LF first, so the single CR LF replacement below covers
  // them as well.
  q.replace(QChar::ParagraphSeparator, u'\n');
  q.replace(QChar::LineSeparator, u'\n');
  q.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  return cp1252_da_qstring(q);
}

// Position in the program's text (CR LF counted as two) from one in the widget's (LF).
int posizione_programma(const std::string& testo, int posizione_qt) {
  // Walks the program's text while counting widget positions, one per character and one per CR LF
  // pair. In "a\r\nb" widget position 2 gives 3, the index of "b". A position past the end gives
  // the text's length.
  int qt = 0;
  for (size_t i = 0; i < testo.size(); ++i) {
    if (qt >= posizione_qt) return int(i);
    if (testo[i] == '\r' && i + 1 < testo.size() && testo[i + 1] == '\n') ++i;
    ++qt;
  }
  return int(testo.size());
}

// A scrolling text widget whose text may start below a blank band at its top: the band is the
// part of the widget above its viewport, filled like the text's background.
template <class Base>
class TestoConMargine : public WidgetDi<Base> {
public:
  using WidgetDi<Base>::WidgetDi;
  // Zero or a negative number of pixels removes the band. The subclass exists because
  // setViewportMargins is protected in Qt's scroll areas; the Base role gives the band the same
  // palette color as the text area.
  void margine_sopra(int pixel) {
    if (pixel > 0) this->setBackgroundRole(QPalette::Base);
    this->setAutoFillBackground(pixel > 0);
    this->setViewportMargins(0, std::max(pixel, 0), 0, 0);
  }
};

// Inverse of posizione_programma: in "a\r\nb" program position 3 gives 2. Negative positions count
// as 0 and those past the end as the end.
int posizione_qt(const std::string& testo, int posizione) {
  int qt = 0;
  const size_t fine = std::min(testo.size(), size_t(std::max(posizione, 0)));
  for (size_t i = 0; i < fine; ++i) {
    if (testo[i] == '\r' && i + 1 < testo.size() && testo[i + 1] == '\n') {
      ++i;
      // The position falls between CR and LF, so the pair is not counted and the result lies
      // before the line break: in "a\r\nb" position 2 gives 1.
      if (i >= fine) break;
    }
    ++qt;
  }
  return qt;
}

// Gives only the horizontal part; callers add the vertical flag themselves. Unknown values fall
// back to the left.
Qt::Alignment allineamento_qt(int a) {
  switch (a) {
    case vbRightJustify: return Qt::AlignRight;
    case vbCenter: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
  }
}

// Keeps a number within the signed 16-bit range by saturating, not wrapping: 40000 becomes 32767.
int limita16(int v) { return std::clamp(v, -32768, 32767); }

}  // namespace

// --- Label --------------------------------------------------------------------------------

Label::Label(std::string nome) : ControlloConTitolo(std::move(nome)) {}
// The widget is destroyed in the destructor's body, while this class's fields still exist. The
// other concrete controls below do the same, which matters most where signal handlers captured
// "this".
Label::~Label() { distruggi_widget(); }

QWidget* Label::crea_widget(QWidget* genitore) {
  auto* w = new WidgetDi<QLabel>(this, genitore);
  // Plain text stops QLabel from detecting markup, so a caption such as "<b>" is shown literally.
  w->setTextFormat(Qt::PlainText);
  // Without tracking, Qt reports mouse moves only while a button is held down.
  w->setMouseTracking(true);
  return w;
}

// Uses widget_ without a check, so it may run only once the widget exists; the setters below
// ensure this by testing widget_qt() first.
void Label::applica_proprieta() {
  auto* w = static_cast<QLabel*>(widget_);
  w->setAlignment(allineamento_qt(allineamento_) | Qt::AlignTop);
  // A label of fixed size wraps in every case; wrapping is off only when the label sizes itself
  // and WordWrap is not set.
  w->setWordWrap(!autosize_ || a_capo_);
  w->setFrameStyle(stile_bordo_ ? (QFrame::Panel | QFrame::Plain) : QFrame::NoFrame);
  w->setAutoFillBackground(stile_sfondo_ == 1);
  applica_caption();
}

// The size is adapted even with no widget, because width_ and height_ depend on the caption and
// can be read before anything is shown.
void Label::applica_caption() {
  if (auto* w = static_cast<QLabel*>(widget_)) w->setText(senza_tasti_accesso(a_capo_qt(caption_)));
  adatta_dimensioni();
}

void Label::applica_colori() {
  Controllo::applica_colori();
  // Set again after the base call, so that the background style has the last word on whether the
  // label is filled.
  if (widget_) static_cast<QLabel*>(widget_)->setAutoFillBackground(stile_sfondo_ == 1);
}

void Label::applica_font() {
  Controllo::applica_font();
  adatta_dimensioni();
}

// Computes the size from font metrics, not from the widget, so it works before one exists. With
// wrapping, the width is kept and only the height follows the text; without it, both follow the
// longest line and the number of lines. With no graphical application there are no metrics and the
// size stays as it was.
void Label::adatta_dimensioni() {
  if (!autosize_ || !applicazione_grafica()) return;
  const QFontMetrics metriche(font_per(font_nome_, font_punti_, font_grassetto_, font_corsivo_));
  const QString testo = senza_tasti_accesso(a_capo_qt(caption_));
  // Two pixels in all for both sides: a bordered label 100 wide wraps its text at 98.
  const int bordo = stile_bordo_ ? 2 : 0;
  if (a_capo_) {
    // The very tall rectangle leaves the height free, while the lower bound of 1 keeps the wrap
    // width positive when the label is narrower than its border.
    const QRect r = metriche.boundingRect(QRect(0, 0, std::max(width_ - bordo, 1), 100000), Qt::TextWordWrap, testo);
    height_ = r.height() + bordo;
  } else {
    // An empty caption is measured as one space to get the height of a line, but its width stays 0
    // plus the border.
    const QSize s = metriche.size(0, testo.isEmpty() ? QStringLiteral(" ") : testo);
    width_ = (testo.isEmpty() ? 0 : s.width()) + bordo;
    height_ = s.height() + bordo;
  }
  applica_geometria();
}

void Label::Alignment(int valore) {
  allineamento_ = valore;
  if (widget_qt()) applica_proprieta();
}
void Label::AutoSize(bool valore) {
  autosize_ = valore;
  // With a widget, the size is adapted through applica_proprieta and applica_caption; without one,
  // it has to be asked for here.
  if (widget_qt()) applica_proprieta();
  else adatta_dimensioni();
}
void Label::WordWrap(bool valore) {
  a_capo_ = valore;
  if (widget_qt()) applica_proprieta();
}
void Label::BackStyle(int valore) {
  stile_sfondo_ = valore;
  if (widget_qt()) applica_proprieta();
}
void Label::BorderStyle(int valore) {
  stile_bordo_ = valore;
  if (widget_qt()) applica_proprieta();
}

void Label::copia_per_load(const Controllo& modello, const Controllo* precedente) {
  // A model of another type leaves these fields alone and only the base part is copied.
  if (const auto* m = dynamic_cast<const Label*>(&modello)) {
    allineamento_ = m->allineamento_;
    autosize_ = m->autosize_;
    a_capo_ = m->a_capo_;
    stile_sfondo_ = m->stile_sfondo_;
    stile_bordo_ = m->stile_bordo_;
  }
  ControlloConTitolo::copia_per_load(modello, precedente);
}

// --- CommandButton -----------------------------------------------------------------------

CommandButton::CommandButton(std::string nome) : ControlloConTitolo(std::move(nome)) {}
CommandButton::~CommandButton() { distruggi_widget(); }

QWidget* CommandButton::crea_widget(QWidget* genitore) {
  auto* w = new WidgetDi<QPushButton>(this, genitore);
  // Otherwise, in a dialog, Qt could make the button the default one and let Enter press it.
  w->setAutoDefault(false);
  // The widget is also the context object, so Qt drops the connection together with it and the
  // lambda cannot outlive its sender.
  QObject::connect(w, &QPushButton::clicked, w, [this] { solleva_click(); });
  return w;
}

void CommandButton::applica_caption() {
  if (widget_) static_cast<QPushButton*>(widget_)->setText(a_capo_qt(caption_));
}

// A press made by code: it raises Click directly instead of going through the widget's clicked
// signal.
void CommandButton::premi() {
  GuardiaEvento guardia;
  solleva_click();
}

// --- Frame --------------------------------------------------------------------------------

Frame::Frame(std::string nome) : ControlloConTitolo(std::move(nome)) {}
Frame::~Frame() { distruggi_widget(); }

QWidget* Frame::crea_widget(QWidget* genitore) {
  auto* w = new WidgetDi<QGroupBox>(this, genitore);
  w->setAutoFillBackground(true);  // a frame hides what lies beneath it
  w->setMouseTracking(true);
  return w;
}

// Without a border the caption is hidden too, although caption_ keeps it. The style sheet then
// removes the space the group box reserves around its content, and an empty sheet brings back the
// native look when the border returns.
void Frame::applica_caption() {
  auto* w = static_cast<QGroupBox*>(widget_);
  if (!w) return;
  w->setTitle(stile_bordo_ ? a_capo_qt(caption_) : QString());
  w->setFlat(stile_bordo_ == 0);
  w->setStyleSheet(stile_bordo_ ? QString() : QStringLiteral("QGroupBox { border: 0px; margin: 0px; padding: 0px; }"));
}

void Frame::BorderStyle(int valore) {
  stile_bordo_ = valore;
  if (widget_qt()) applica_caption();
}

// --- TextBox ------------------------------------------------------------------------------

TextBox::TextBox(std::string nome) : Controllo(std::move(nome)) { sfondo_ = RGB(255, 255, 255); }
TextBox::~TextBox() { distruggi_widget(); }

// The multi-line setting picks the widget's class, which is why MultiLine must rebuild the widget.
// Both kinds report edits to testo_dall_utente in the program's encoding, and the multi-line one
// with CR LF line ends as well.
QWidget* TextBox::crea_widget(QWidget* genitore) {
  if (multiriga_) {
    auto* w = new TestoConMargine<QPlainTextEdit>(this, genitore);
    QObject::connect(w, &QPlainTextEdit::textChanged, w,
                     [this, w] { testo_dall_utente(a_capo_programma(w->toPlainText())); });
    return w;
  }
  auto* w = new WidgetDi<QLineEdit>(this, genitore);
  QObject::connect(w, &QLineEdit::textChanged, w,
                   [this](const QString& testo) { testo_dall_utente(cp1252_da_qstring(testo)); });
  return w;
}

// Pushes the stored fields into whichever widget exists. The actual type of the widget selects the
// branch, and the selection is applied last because setting the text moves the caret.
void TextBox::applica_proprieta() {
  if (!widget_) return;
  if (auto* e = dynamic_cast<QPlainTextEdit*>(widget_)) {
    // textChanged also fires for changes made by code; blocked here, they do not come back as if
    // the user had typed them.
    const QSignalBlocker blocco(e);
    // The text is replaced only when it differs, since setPlainText resets the caret and the undo
    // history.
    if (a_capo_programma(e->toPlainText()) != testo_) e->setPlainText(a_capo_qt(testo_));
    e->setReadOnly(bloccato_);
    // Bit 1 of barre_ is the horizontal bar and bit 2 the vertical one, so 3 shows both. A
    // horizontal bar also turns wrapping off, as wrapped lines would leave it nothing to scroll.
    e->setHorizontalScrollBarPolicy((barre_ & 1) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    e->setVerticalScrollBarPolicy((barre_ & 2) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    e->setLineWrapMode((barre_ & 1) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    e->setFrameStyle(stile_bordo_ ? (QFrame::StyledPanel | QFrame::Sunken) : QFrame::NoFrame);
    // The cast holds because crea_widget builds multi-line boxes only as this type.
    static_cast<TestoConMargine<QPlainTextEdit>*>(e)->margine_sopra(margine_superiore_);
  } else if (auto* l = dynamic_cast<QLineEdit*>(widget_)) {
    const QSignalBlocker blocco(l);
    // The limit goes before the text, because QLineEdit cuts new text to the limit in force; a
    // longer text set under an old, smaller limit would be truncated. Zero means no limit of the
    // program's own.
    l->setMaxLength(lunghezza_massima_ > 0 ? lunghezza_massima_ : 32767);
    if (cp1252_da_qstring(l->text()) != testo_) l->setText(qstring_da_cp1252(testo_));
    l->setReadOnly(bloccato_);
    l->setAlignment(allineamento_qt(allineamento_) | Qt::AlignVCenter);
    l->setFrame(stile_bordo_ != 0);
  }
  applica_selezione();
}

// Does not call the base version: a text widget paints with the Base and Text palette roles, so
// those two are set directly.
void TextBox::applica_colori() {
  if (!widget_) return;
  QPalette p = widget_->palette();
  p.setColor(QPalette::Base, QColor(rosso_di(sfondo_), verde_di(sfondo_), blu_di(sfondo_)));
  p.setColor(QPalette::Text, QColor(rosso_di(primo_piano_), verde_di(primo_piano_), blu_di(primo_piano_)));
  widget_->setPalette(p);
}

// Stored positions count CR LF as two, so they are clamped to the program's text and then
// translated for the multi-line widget. A single-line box uses them unchanged.
void TextBox::applica_selezione() {
  if (!widget_) return;
  const int inizio = std::clamp(sel_inizio_, 0, int(testo_.size()));
  const int fine = std::clamp(inizio + sel_lunghezza_, inizio, int(testo_.size()));
  if (auto* e = dynamic_cast<QPlainTextEdit*>(widget_)) {
    QTextCursor c = e->textCursor();
    // The first call moves both anchor and caret to the start; the second, with KeepAnchor,
    // stretches the selection to the end.
    c.setPosition(posizione_qt(testo_, inizio));
    c.setPosition(posizione_qt(testo_, fine), QTextCursor::KeepAnchor);
    e->setTextCursor(c);
    e->ensureCursorVisible();
  } else if (auto* l = dynamic_cast<QLineEdit*>(widget_)) {
    l->setSelection(inizio, fine - inizio);
    if (fine == inizio) l->setCursorPosition(inizio);
  }
}

// Assignment from code. The text is first cut to the limit (with a limit of 5, "abcdefg" is stored
// as "abcde"), and if the result equals the current text nothing happens and Change is not raised.
// Otherwise the field and widget are updated before Change, so the handler reads the new text.
void TextBox::Text(const std::string& testo) {
  std::string nuovo = testo;
  if (lunghezza_massima_ > 0 && int(nuovo.size()) > lunghezza_massima_) nuovo.resize(size_t(lunghezza_massima_));
  if (nuovo == testo_) return;
  testo_ = nuovo;
  sel_inizio_ = std::min(sel_inizio_, int(testo_.size()));
  sel_lunghezza_ = 0;
  if (widget_qt()) applica_proprieta();
  if (Change) {
    // The handler is called through a copy, because it may assign a new one to Change while it
    // runs, which would destroy the function being executed. The other events in this code follow
    // the same pattern.
    const auto gestore = Change;
    gestore();
  }
}

// Receives edits already visible in the widget, so it stores the text and raises Change without
// writing back; a write would disturb the caret while the user types. The stored selection is left
// alone, since the getters ask the widget.
void TextBox::testo_dall_utente(const std::string& testo) {
  if (testo == testo_) return;
  testo_ = testo;
  if (Change) {
    GuardiaEvento guardia;
    const auto gestore = Change;
    gestore();
  }
}

// Does nothing if no widget was built yet, as the later creation will read the new settings. Text
// and properties live in the fields and so survive the exchange; widget_qt() then provides the new
// widget.
void TextBox::ricrea() {
  if (!widget_) return;
  distruggi_widget();
  widget_qt();
}

void TextBox::MultiLine(bool valore) {
  if (valore == multiriga_) return;
  multiriga_ = valore;
  ricrea();
}
void TextBox::ScrollBars(int valore) {
  barre_ = valore;
  if (widget_qt()) applica_proprieta();
}
void TextBox::Locked(bool valore) {
  bloccato_ = valore;
  if (widget_qt()) applica_proprieta();
}
void TextBox::MaxLength(int valore) {
  // Negative limits are stored as 0, which stands for no limit.
  lunghezza_massima_ = std::max(valore, 0);
  if (widget_qt()) applica_proprieta();
}
void TextBox::Alignment(int valore) {
  allineamento_ = valore;
  if (widget_qt()) applica_proprieta();
}
void TextBox::BorderStyle(int valore) {
  stile_bordo_ = valore;
  if (widget_qt()) applica_proprieta();
}
void TextBox::margine_superiore(int pixel) {
  margine_superiore_ = std::max(pixel, 0);
  if (widget_qt()) applica_proprieta();
}

// While a widget exists its caret is the true position, because the user can move it without the
// fields being told; sel_inizio_ serves only before that.
int TextBox::SelStart() const {
  if (auto* e = dynamic_cast<QPlainTextEdit*>(widget_))
    return posizione_programma(testo_, e->textCursor().selectionStart());
  // selectionStart() gives -1 when nothing is selected, hence the caret position in that case.
  if (auto* l = dynamic_cast<QLineEdit*>(widget_)) return l->hasSelectedText() ? l->selectionStart() : l->cursorPosition();
  return std::min(sel_inizio_, int(testo_.size()));
}

// The length is the difference of two program positions, not of widget positions, so a selected
// line break counts as two characters.
int TextBox::SelLength() const {
  if (auto* e = dynamic_cast<QPlainTextEdit*>(widget_)) {
    const QTextCursor c = e->textCursor();
    return posizione_programma(testo_, c.selectionEnd()) - posizione_programma(testo_, c.selectionStart());
  }
  if (auto* l = dynamic_cast<QLineEdit*>(widget_)) return int(l->selectedText().size());
  return sel_lunghezza_;
}

// Setting the start drops the selection, so code that selects a range must set SelStart before
// SelLength.
void TextBox::SelStart(int valore) {
  sel_inizio_ = std::clamp(valore, 0, int(testo_.size()));
  sel_lunghezza_ = 0;
  if (widget_qt()) applica_selezione();
}

void TextBox::SelLength(int valore) {
  // The start is taken from the widget first, in case the user has moved the caret since it was
  // last stored.
  sel_inizio_ = SelStart();
  // The selection cannot pass the end of the text: with 10 characters and a start of 7, a length
  // of 5 becomes 3.
  sel_lunghezza_ = std::clamp(valore, 0, int(testo_.size()) - sel_inizio_);
  if (widget_qt()) applica_selezione();
}

std::string TextBox::SelText() const {
  const int inizio = SelStart();
  const int n = SelLength();
  if (inizio >= int(testo_.size())) return {};
  return testo_.substr(size_t(inizio), size_t(n));
}

void TextBox::copia_per_load(const Controllo& modello, const Controllo* precedente) {
  if (const auto* m = dynamic_cast<const TextBox*>(&modello)) {
    testo_ = m->testo_;
    multiriga_ = m->multiriga_;
    barre_ = m->barre_;
    bloccato_ = m->bloccato_;
    lunghezza_massima_ = m->lunghezza_massima_;
    allineamento_ = m->allineamento_;
    stile_bordo_ = m->stile_bordo_;
    margine_superiore_ = m->margine_superiore_;
  }
  Controllo::copia_per_load(modello, precedente);
}

// --- RichTextBox --------------------------------------------------------------------------

namespace {
// Upper bound in bytes, 32 MiB, on what LoadFile reads into memory.
constexpr qint64 file_testo_massimo = 32 * 1024 * 1024;
// compare takes at most the characters present, so an empty or shorter string is simply not equal.
bool inizia_come_rtf(const std::string& b) { return b.compare(0, 5, "{\\rtf") == 0; }
}  // namespace

RichTextBox::RichTextBox(std::string nome) : Controllo(std::move(nome)) { sfondo_ = RGB(255, 255, 255); }

// The widget goes before the document it displays. The document has no Qt parent, so this control
// owns it and must delete it.
RichTextBox::~RichTextBox() {
  distruggi_widget();
  if (documento_) elimina_qt(documento_);
  documento_ = nullptr;
}

// Creates the document on first use and loads pending content into it. Without a graphical
// application it returns null and the content stays pending in contenuto_, so callers must check
// the result.
QTextDocument* RichTextBox::documento() {
  if (!documento_ && applicazione_grafica()) {
    documento_ = new QTextDocument();
    documento_->setDefaultFont(font_per(font_nome_, font_punti_, font_grassetto_, font_corsivo_));
    contenuto_in_attesa_ = true;
  }
  if (documento_ && contenuto_in_attesa_) carica_nel_documento();
  return documento_;
}

void RichTextBox::carica_nel_documento() {
  // Cleared before anything else, because applica_proprieta below calls documento() again; with
  // the flag still set, the two would call each other without end.
  contenuto_in_attesa_ = false;
  const QByteArray byte = QByteArray::fromStdString(contenuto_);
  bool letto = false;
  if (tipo_contenuto_ == rtfRTF) letto = carica_rtf(*documento_, byte);
  // Content that is not declared as RTF, or that the RTF reader rejects, is loaded as plain text,
  // so the document still gets something to show.
  if (!letto) carica_testo_semplice(*documento_, byte);
  // Set after loading, so the control's font is the default whatever the loader did to the
  // document.
  documento_->setDefaultFont(font_per(font_nome_, font_punti_, font_grassetto_, font_corsivo_));
  sel_inizio_ = 0;
  sel_lunghezza_ = 0;
  if (widget_) applica_proprieta();
}

// Returns false in two cases: the file could not be read, and then the old content remains; or RTF
// was asked for and the data lacks its opening mark, and then the content has been replaced all
// the same. Types other than rtfRTF are treated as plain text.
bool RichTextBox::LoadFile(const std::string& percorso, int tipo) {
  // Only a regular file of bounded size (a pipe would block the window).
  const auto dati = leggi_file_intero(percorso, size_t(file_testo_massimo));
  if (!dati) return false;
  contenuto_.assign(dati->begin(), dati->end());
  tipo_contenuto_ = tipo == rtfRTF ? rtfRTF : rtfText;
  contenuto_in_attesa_ = true;
  const bool rtf_valido = tipo_contenuto_ != rtfRTF || inizia_come_rtf(contenuto_);
  documento();
  return rtf_valido;
}

// The document is preferred, since it can turn RTF into plain text. Without one, only plain
// content can be returned; for RTF the result is empty.
std::string RichTextBox::Text() const {
  if (documento_) return a_capo_programma(documento_->toPlainText());
  if (tipo_contenuto_ == rtfText) return contenuto_;
  return {};
}

// Replaces the content and its type, then asks for the document so that the new text loads at once
// if a graphical application is running.
void RichTextBox::Text(const std::string& testo) {
  contenuto_ = testo;
  tipo_contenuto_ = rtfText;
  contenuto_in_attesa_ = true;
  documento();
}

QWidget* RichTextBox::crea_widget(QWidget* genitore) {
  auto* w = new TestoConMargine<QTextEdit>(this, genitore);
  w->setReadOnly(true);
  // Read-only alone is not enough to fix how the text may be used; these flags allow selecting and
  // copying with mouse and keyboard.
  w->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  w->setUndoRedoEnabled(false);
  // The widget only borrows the document, which has no parent, so destroying the widget leaves it
  // intact for the next one.
  if (QTextDocument* d = documento()) w->setDocument(d);
  return w;
}

// Selection positions here are the document's own, with a paragraph end counted as one, unlike
// TextBox, where CR LF counts as two.
void RichTextBox::applica_proprieta() {
  auto* w = static_cast<QTextEdit*>(widget_);
  if (!w) return;
  if (QTextDocument* d = documento(); d && w->document() != d) w->setDocument(d);
  static_cast<TestoConMargine<QTextEdit>*>(w)->margine_sopra(margine_superiore_);
  QTextCursor c(w->document());
  // characterCount() includes the final paragraph mark, so the last caret position is one less:
  // "abc" counts 4 and its last position is 3.
  const int massimo = std::max(w->document()->characterCount() - 1, 0);
  c.setPosition(std::clamp(sel_inizio_, 0, massimo));
  c.setPosition(std::clamp(sel_inizio_ + sel_lunghezza_, 0, massimo), QTextCursor::KeepAnchor);
  w->setTextCursor(c);
  w->ensureCursorVisible();
}

void RichTextBox::applica_colori() {
  if (!widget_) return;
  QPalette p = widget_->palette();
  p.setColor(QPalette::Base, QColor(rosso_di(sfondo_), verde_di(sfondo_), blu_di(sfondo_)));
  p.setColor(QPalette::Text, QColor(rosso_di(primo_piano_), verde_di(primo_piano_), blu_di(primo_piano_)));
  widget_->setPalette(p);
}

// The document keeps a default font of its own, which must follow the control's.
void RichTextBox::applica_font() {
  Controllo::applica_font();
  if (documento_) documento_->setDefaultFont(font_per(font_nome_, font_punti_, font_grassetto_, font_corsivo_));
}

int RichTextBox::SelStart() const {
  if (auto* w = static_cast<QTextEdit*>(widget_)) return w->textCursor().selectionStart();
  return sel_inizio_;
}

int RichTextBox::SelLength() const {
  if (auto* w = static_cast<QTextEdit*>(widget_)) {
    const QTextCursor c = w->textCursor();
    return c.selectionEnd() - c.selectionStart();
  }
  return sel_lunghezza_;
}

void RichTextBox::SelStart(int valore) {
  // Only the lower bound is checked here; applica_proprieta limits the value to the document's
  // length once that is known.
  sel_inizio_ = std::max(valore, 0);
  sel_lunghezza_ = 0;
  if (widget_qt()) applica_proprieta();
}

void RichTextBox::margine_superiore(int pixel) {
  margine_superiore_ = std::max(pixel, 0);
  if (widget_qt()) applica_proprieta();
}

void RichTextBox::SelLength(int valore) {
  // Takes the start from the widget, as the user may have moved the selection.
  sel_inizio_ = SelStart();
  sel_lunghezza_ = std::max(valore, 0);
  if (widget_qt()) applica_proprieta();
}

// Hands over the whole document; the selection is not passed on. False also means that no document
// could be created.
bool RichTextBox::SelPrint() {
  QTextDocument* d = documento();
  return d && stampa_documento(*d);
}

// Here the document goes to the given printer object; the result tells only whether there was a
// document to send.
bool RichTextBox::SelPrint(OggettoStampante& stampante) {
  QTextDocument* d = documento();
  if (!d) return false;
  stampante.stampa_testo_ricco(*d);
  return true;
}

// Frees the Qt objects while the control lives on. The content stays in contenuto_ and is marked
// as pending, so a later call to documento() can build everything again.
void RichTextBox::rilascia_qt() {
  distruggi_widget();
  if (documento_) elimina_qt(documento_);
  documento_ = nullptr;
  contenuto_in_attesa_ = true;
}

// --- CheckBox -----------------------------------------------------------------------------

CheckBox::CheckBox(std::string nome) : ControlloConTitolo(std::move(nome)) {}
CheckBox::~CheckBox() { distruggi_widget(); }

QWidget* CheckBox::crea_widget(QWidget* genitore) {
  auto* w = new WidgetDi<QCheckBox>(this, genitore);
  // A click checks an unchecked or grayed box and clears a checked one.
  QObject::connect(w, &QCheckBox::clicked, w, [this] {
    // Qt has already switched the box when the signal arrives, following its own cycle; the next
    // value is computed from valore_ instead, and the widget is then brought in line with it.
    Value(valore_ == vbChecked ? vbUnchecked : vbChecked);
    sincronizza();
  });
  return w;
}

void CheckBox::applica_proprieta() {
  applica_caption();
  sincronizza();
}

void CheckBox::applica_caption() {
  if (widget_) static_cast<QCheckBox*>(widget_)->setText(a_capo_qt(caption_));
}

void CheckBox::sincronizza() {
  auto* w = static_cast<QCheckBox*>(widget_);
  if (!w) return;
  const QSignalBlocker blocco(w);
  // The third state is enabled only while the box is grayed, so Qt's own click handling does not
  // lead a normal box into it.
  w->setTristate(valore_ == vbGrayed);
  w->setCheckState(valore_ == vbChecked ? Qt::Checked : valore_ == vbGrayed ? Qt::PartiallyChecked : Qt::Unchecked);
}

// Values outside the three states are ignored, and setting the current one raises nothing. A real
// change raises Click, from code as well as from the user.
void CheckBox::Value(int16_t valore) {
  if (valore < vbUnchecked || valore > vbGrayed) return;
  if (valore == valore_) return;
  valore_ = valore;
  if (widget_qt()) sincronizza();
  solleva_click();
}

void CheckBox::copia_per_load(const Controllo& modello, const Controllo* precedente) {
  if (const auto* m = dynamic_cast<const CheckBox*>(&modello)) valore_ = m->valore_;
  ControlloConTitolo::copia_per_load(modello, precedente);
}

// --- OptionButton -------------------------------------------------------------------------

OptionButton::OptionButton(std::string nome) : ControlloConTitolo(std::move(nome)) {}
OptionButton::~OptionButton() { distruggi_widget(); }

QWidget* OptionButton::crea_widget(QWidget* genitore) {
  auto* w = new WidgetDi<QRadioButton>(this, genitore);
  w->setAutoExclusive(false);  // the exclusion is the program's, kept with the values
  // With Qt's exclusion off, clicking a selected button would uncheck it. Value(true) then returns
  // early because valore_ is already true, and sincronizza puts the mark back.
  QObject::connect(w, &QRadioButton::clicked, w, [this] {
    Value(true);
    sincronizza();
  });
  return w;
}

void OptionButton::applica_proprieta() {
  applica_caption();
  sincronizza();
}

void OptionButton::applica_caption() {
  if (widget_) static_cast<QRadioButton*>(widget_)->setText(a_capo_qt(caption_));
}

void OptionButton::sincronizza() {
  auto* w = static_cast<QRadioButton*>(widget_);
  if (!w) return;
  const QSignalBlocker blocco(w);
  w->setChecked(valore_);
}

// Clearing a button is silent. Selecting one first clears the selected button of the same
// container, also silently, and raises Click on the new one only: with A selected, setting B turns
// A off, turns B on and raises Click on B.
void OptionButton::Value(bool valore) {
  if (!valore) {
    if (!valore_) return;
    valore_ = false;
    if (widget_qt()) sincronizza();
    return;
  }
  if (valore_) return;
  for (OggettoInterfaccia* o = primo(); o; o = o->successivo()) {
    auto* altro = dynamic_cast<OptionButton*>(o);
    // Only selected buttons with the same container matter, so groups in different frames stay
    // independent.
    if (!altro || altro == this || altro->contenitore_ != contenitore_ || !altro->valore_) continue;
    altro->valore_ = false;
    if (altro->widget_qt()) altro->sincronizza();
  }
  // Set after the others are cleared and before Click, so the handler finds exactly this button
  // selected among those of its container.
  valore_ = true;
  if (widget_qt()) sincronizza();
  solleva_click();
}

void OptionButton::copia_per_load(const Controllo& modello, const Controllo* precedente) {
  ControlloConTitolo::copia_per_load(modello, precedente);
  // Comes after the base copy; a copied "true" would give the container a second selected button.
  valore_ = false;  // one selected button per container
}

// --- lists --------------------------------------------------------------------------------

std::string ControlloElenco::List(int indice) const {
  // Index -1, meaning no selection, also ends here and gives an empty string; ComboBox::Text
  // relies on that.
  if (indice < 0 || indice >= int(voci_.size())) return {};
  return voci_[size_t(indice)];
}

void ControlloElenco::List(int indice, const std::string& testo) {
  if (indice < 0 || indice >= int(voci_.size())) return;
  voci_[size_t(indice)] = testo;
  if (widget_qt()) voci_cambiate();
}

// Selection by code, with -1 for none; other indexes out of range are ignored. Click is raised
// when the index changes or, in controls that ask for it, when the same item is chosen again.
void ControlloElenco::ListIndex(int indice) {
  if (indice < -1 || indice >= int(voci_.size())) return;
  const bool cambiato = indice != indice_scelto_;
  indice_scelto_ = indice;
  // Must precede the widget update: a combo box copies the chosen item into testo_ here, and
  // indice_cambiato then displays testo_.
  dopo_scelta();
  if (widget_qt()) indice_cambiato();
  if (cambiato || (click_anche_se_uguale() && indice >= 0)) solleva_click();
}

bool ControlloElenco::AddItem(const std::string& testo, int indice) {
  // -1 means append. An index equal to the number of items is valid too and does the same.
  if (indice == -1) indice = int(voci_.size());
  if (indice < 0 || indice > int(voci_.size())) return false;
  voci_.insert(voci_.begin() + indice, testo);
  // Keeps the same item selected when the new one lands at or before it: with item 2 selected,
  // inserting at 1 makes the selection 3. No Click is raised, as the choice has not changed.
  if (indice_scelto_ >= indice) ++indice_scelto_;
  if (widget_qt()) voci_cambiate();
  return true;
}

bool ControlloElenco::RemoveItem(int indice) {
  if (indice < 0 || indice >= int(voci_.size())) return false;
  voci_.erase(voci_.begin() + indice);
  // Removing the selected item leaves no selection; removing one before it shifts the index, so
  // with 3 selected, removing 1 gives 2. Neither case raises Click.
  if (indice_scelto_ == indice) indice_scelto_ = -1;
  else if (indice_scelto_ > indice) --indice_scelto_;
  if (widget_qt()) voci_cambiate();
  return true;
}

void ControlloElenco::Clear() {
  voci_.clear();
  indice_scelto_ = -1;
  if (widget_qt()) voci_cambiate();
}

void ControlloElenco::Locked(bool valore) {
  bloccato_ = valore;
  if (widget_qt()) applica_proprieta();
}

// Entry point for the widget's selection signals. The widget already shows the new choice, so an
// accepted one needs no update; a refused one, in a locked list or out of range, is undone by
// showing the stored index again.
void ControlloElenco::scelta_dall_utente(int indice) {
  if (bloccato_ || indice < -1 || indice >= int(voci_.size())) {
    indice_cambiato();  // the widget shows the kept selection again
    return;
  }
  const bool cambiato = indice != indice_scelto_;
  if (!cambiato && !click_anche_se_uguale()) return;
  indice_scelto_ = indice;
  dopo_scelta();
  GuardiaEvento guardia;
  solleva_click();
}

bool ControlloElenco::evento_qt(QWidget* w, QEvent* e) {
  // The base class handles the event first, so a locked list still reports it; only afterwards is
  // it kept from the widget.
  const bool consumato = Controllo::evento_qt(w, e);
  if (!bloccato_) return consumato;
  switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
      return true;
    default:
      return consumato;
  }
}

void ControlloElenco::copia_per_load(const Controllo& modello, const Controllo* precedente) {
  if (const auto* m = dynamic_cast<const ControlloElenco*>(&modello)) {
    voci_ = m->voci_;
    bloccato_ = m->bloccato_;
  }
  // Items are copied but the selection is not: a loaded copy starts with none.
  indice_scelto_ = -1;
  Controllo::copia_per_load(modello, precedente);
}

// ComboBox

ComboBox::ComboBox(std::string nome) : ControlloElenco(std::move(nome)) {
  sfondo_ = RGB(255, 255, 255);
  height_ = 21;
}
ComboBox::~ComboBox() { distruggi_widget(); }

QWidget* ComboBox::crea_widget(QWidget* genitore) {
  auto* w = new WidgetDi<QComboBox>(this, genitore);
  // Whether the field can be edited is fixed here at creation, so Style has to rebuild the widget.
  w->setEditable(stile_ == vbComboDropDown);
  // Otherwise Enter in the field would add the typed text to the widget's items, which would no
  // longer match voci_.
  w->setInsertPolicy(QComboBox::NoInsert);
  w->setMaxVisibleItems(16);
  // A choice that changes the index comes first as an index change, then as "activated";
  // a choice of the item already selected comes only as "activated".
  appena_cambiato_ = false;
  QObject::connect(w, &QComboBox::currentIndexChanged, w, [this](int i) {
    appena_cambiato_ = true;
    scelta_dall_utente(i);
  });
  QObject::connect(w, &QComboBox::activated, w, [this](int i) {
    // Going from item 1 to item 3 sends an index change, which handles the choice and sets the
    // flag, then this signal, which only clears it. One choice thus gives one Click.
    if (appena_cambiato_) {
      appena_cambiato_ = false;
      return;
    }
    scelta_dall_utente(i);
  });
  return w;
}

void ComboBox::applica_proprieta() {
  auto* w = static_cast<QComboBox*>(widget_);
  if (!w) return;
  voci_cambiate();
  if (QLineEdit* campo = w->lineEdit()) {
    campo->setReadOnly(bloccato_);
    // This method runs more than once on the same field; without removing the earlier connection,
    // each run would add one and a keystroke would be handled several times.
    QObject::disconnect(campo, &QLineEdit::textEdited, nullptr, nullptr);
    // textEdited reports only what the user types, so setEditText in indice_cambiato does not come
    // back through it.
    QObject::connect(campo, &QLineEdit::textEdited, w,
                     [this](const QString& testo) { testo_dall_utente(cp1252_da_qstring(testo)); });
  }
}

void ComboBox::voci_cambiate() {
  auto* w = static_cast<QComboBox*>(widget_);
  if (!w) return;
  // Filling an empty combo box makes Qt select its first item; blocked signals keep that from
  // looking like a user's choice, and indice_cambiato then restores the stored index.
  const QSignalBlocker blocco(w);
  w->clear();
  QStringList elenco;
  elenco.reserve(qsizetype(voci_.size()));
  for (const auto& v : voci_) elenco.push_back(qstring_da_cp1252(v));
  w->addItems(elenco);
  indice_cambiato();
}

void ComboBox::indice_cambiato() {
  auto* w = static_cast<QComboBox*>(widget_);
  if (!w) return;
  const QSignalBlocker blocco(w);
  w->setCurrentIndex(indice_scelto_);
  // Follows setCurrentIndex, which overwrites the edit field with the item's text or clears it for
  // -1; the typed text must be put back afterwards.
  if (w->isEditable()) w->setEditText(qstring_da_cp1252(testo_));
}

void ComboBox::dopo_scelta() {
  // Clearing the selection (-1) leaves the typed text as it is.
  if (stile_ == vbComboDropDown && indice_scelto_ >= 0) testo_ = voci_[size_t(indice_scelto_)];
}

void ComboBox::Style(int stile) {
  // Every value other than the plain list style becomes the editable one.
  stile_ = stile == vbComboDropdownList ? vbComboDropdownList : vbComboDropDown;
  if (widget_) {
    distruggi_widget();
    widget_qt();
  }
}

std::string ComboBox::Text() const {
  if (stile_ == vbComboDropdownList) return List(indice_scelto_);
  return testo_;
}

void ComboBox::Text(const std::string& testo) {
  // In the list style the text can only be one of the items: the first match, ignoring case, is
  // selected through ListIndex, with its Click. With no match the selection stays as it was.
  if (stile_ == vbComboDropdownList) {
    for (size_t i = 0; i < voci_.size(); ++i)
      if (uguale_senza_maiuscole(voci_[i], testo)) {
        ListIndex(int(i));
        return;
      }
    return;
  }
  if (testo == testo_) return;
  testo_ = testo;
  if (widget_qt()) indice_cambiato();
  if (Change) {
    const auto gestore = Change;
    gestore();
  }
}

void ComboBox::testo_dall_utente(const std::string& testo) {
  if (testo == testo_) return;
  testo_ = testo;
  // Once the text differs from the selected item, that item is no longer the choice: editing
  // "Roma" to "Rom" sets the index to -1. The comparison is exact, so a change of case counts too.
  if (indice_scelto_ >= 0 && voci_[size_t(indice_scelto_)] != testo_) indice_scelto_ = -1;
  if (Change) {
    GuardiaEvento guardia;
    const auto gestore = Change;
    gestore();
  }
}

void ComboBox::copia_per_load(const Controllo& modello, const Controllo* precedente) {
  if (const auto* m = dynamic_cast<const ComboBox*>(&modello)) {
    stile_ = m->stile_;
    testo_ = m->testo_;
  }
  ControlloElenco::copia_per_load(modello, precedente);
}

void ComboBox::Clear() {
  // Cleared before the base call, which refreshes the widget from testo_.
  testo_.clear();
  ControlloElenco::Clear();
}

// ListBox

ListBox::ListBox(std::string nome) : ControlloElenco(std::move(nome)) { sfondo_ = RGB(255, 255, 255); }
ListBox::~ListBox() { distruggi_widget(); }

namespace {
// Shared by the two list controls. The callbacks are copied into the connections, because the
// references end with this call while the widget lives on.
QListWidget* crea_lista(Controllo* c, QWidget* genitore, const std::function<void(int)>& scelta,
                        const std::function<void()>& doppio) {
  auto* w = new WidgetDi<QListWidget>(c, genitore);
  w->setSelectionMode(QAbstractItemView::SingleSelection);
  QObject::connect(w, &QListWidget::currentRowChanged, w, scelta);
  QObject::connect(w, &QListWidget::itemDoubleClicked, w, [doppio](QListWidgetItem*) {
    GuardiaEvento guardia;
    doppio();
  });
  return w;
}

void riempi_lista(QWidget* widget, const std::vector<std::string>& voci, int scelto) {
  auto* w = static_cast<QListWidget*>(widget);
  if (!w) return;
  // Clearing and refilling move Qt's current row; blocked, those moves do not reach
  // scelta_dall_utente and the stored index stays untouched.
  const QSignalBlocker blocco(w);
  w->clear();
  for (const auto& v : voci) w->addItem(qstring_da_cp1252(v));
  w->setCurrentRow(scelto);
}

void scegli_in_lista(QWidget* widget, int scelto) {
  auto* w = static_cast<QListWidget*>(widget);
  if (!w) return;
  const QSignalBlocker blocco(w);
  w->setCurrentRow(scelto);
  // Qt keeps the current row and the highlight separately, so the highlight is removed explicitly
  // when nothing is chosen.
  if (scelto < 0) w->clearSelection();
}
}  // namespace

QWidget* ListBox::crea_widget(QWidget* genitore) {
  return crea_lista(this, genitore, [this](int i) { scelta_dall_utente(i); },
                    [this] {
                      // DblClick is looked up at each double click, so a handler assigned after
                      // the widget was built still works.
                      if (DblClick) {
                        const auto gestore = DblClick;
                        gestore();
                      }
                    });
}
void ListBox::applica_proprieta() { voci_cambiate(); }
void ListBox::voci_cambiate() { riempi_lista(widget_, voci_, indice_scelto_); }
void ListBox::indice_cambiato() { scegli_in_lista(widget_, indice_scelto_); }

// FileListBox

FileListBox::FileListBox(std::string nome) : ControlloElenco(std::move(nome)) { sfondo_ = RGB(255, 255, 255); }
FileListBox::~FileListBox() { distruggi_widget(); }

QWidget* FileListBox::crea_widget(QWidget* genitore) {
  return crea_lista(this, genitore, [this](int i) { scelta_dall_utente(i); },
                    [this] {
                      if (DblClick) {
                        const auto gestore = DblClick;
                        gestore();
                      }
                    });
}
void FileListBox::applica_proprieta() { voci_cambiate(); }
void FileListBox::voci_cambiate() { riempi_lista(widget_, voci_, indice_scelto_); }
void FileListBox::indice_cambiato() { scegli_in_lista(widget_, indice_scelto_); }

// Refills voci_ only: the callers must reset the selected index and refresh the widget, since the
// old index may no longer fit. On a missing or unreadable folder the list stays empty and the
// result is false.
bool FileListBox::rileggi() {
  voci_.clear();
  if (cartella_.empty()) return false;
  QDir cartella(QFile::decodeName(QByteArray::fromStdString(cartella_)));
  if (!cartella.exists() || !cartella.isReadable()) return false;
  QStringList modelli;
  // Several patterns may be joined by semicolons: "*.txt; *.rtf" gives "*.txt" and "*.rtf". Blank
  // parts are dropped, and if nothing remains all files match.
  for (const QString& m : qstring_da_cp1252(modello_).split(u';', Qt::SkipEmptyParts)) {
    const QString pulito = m.trimmed();
    if (!pulito.isEmpty()) modelli.push_back(pulito);
  }
  if (modelli.isEmpty()) modelli.push_back(QStringLiteral("*"));
  // Name filters without QDir::CaseSensitive match without regard to case.
  const QStringList nomi = cartella.entryList(modelli, QDir::Files, QDir::Name | QDir::IgnoreCase);
  voci_.reserve(size_t(nomi.size()));
  for (const QString& n : nomi) voci_.push_back(cp1252_da_qstring(n));
  // Sorts again by the program's own lower-case rule, so the order follows LCase rather than Qt.
  // Being stable, it leaves names that differ only in case in the order Qt gave them.
  std::stable_sort(voci_.begin(), voci_.end(), [](const std::string& a, const std::string& b) {
    return LCase(a) < LCase(b);
  });
  return true;
}

// The folder is stored even when it cannot be read, so a later Refresh tries it again. The
// selection is dropped without a Click.
bool FileListBox::Path(const std::string& cartella) {
  cartella_ = cartella;
  const bool letta = rileggi();
  indice_scelto_ = -1;
  if (widget_qt()) voci_cambiate();
  return letta;
}

void FileListBox::Pattern(const std::string& modello) {
  modello_ = modello;
  rileggi();
  indice_scelto_ = -1;
  if (widget_qt()) voci_cambiate();
}

void FileListBox::Refresh() {
  // The name is taken before rileggi empties the list it comes from.
  const std::string scelto = FileName();
  rileggi();
  indice_scelto_ = -1;
  for (size_t i = 0; i < voci_.size(); ++i)
    if (!scelto.empty() && voci_[i] == scelto) indice_scelto_ = int(i);
  if (widget_qt()) voci_cambiate();
}

// --- scroll bars --------------------------------------------------------------------------

BarraScorrimento::BarraScorrimento(std::string nome, bool verticale)
    : Controllo(std::move(nome)), verticale_(verticale) {
  // Default size: 17 across the bar and 100 along it.
  if (verticale) {
    width_ = 17;
    height_ = 100;
  } else {
    width_ = 100;
    height_ = 17;
  }
}

BarraScorrimento::~BarraScorrimento() { distruggi_widget(); }

QWidget* BarraScorrimento::crea_widget(QWidget* genitore) {
  auto* w = new WidgetDi<QScrollBar>(this, verticale_ ? Qt::Vertical : Qt::Horizontal, genitore);
  // Values that arrive while the slider is held raise Scroll, the others Change. Dragging from 10
  // through 15 to 20 raises Scroll for each step and, on release, one Change.
  QObject::connect(w, &QScrollBar::valueChanged, w, [this, w](int v) { valore_dall_utente(v, w->isSliderDown()); });
  QObject::connect(w, &QScrollBar::sliderPressed, w, [this] { valore_inizio_trascinamento_ = valore_; });
  QObject::connect(w, &QScrollBar::sliderReleased, w, [this] { fine_trascinamento(); });
  return w;
}

void BarraScorrimento::applica_proprieta() { sincronizza(); }

// The minimum may be greater than the maximum, while std::clamp needs ordered bounds: with 100 and
// 0, a value of 150 becomes 100.
int BarraScorrimento::limita(int valore) const {
  return std::clamp(valore, std::min(minimo_, massimo_), std::max(minimo_, massimo_));
}

void BarraScorrimento::sincronizza() {
  auto* w = static_cast<QScrollBar*>(widget_);
  if (!w) return;
  const QSignalBlocker blocco(w);
  // Qt wants an ordered range, so a reversed one is set in order and the bar inverted instead. The
  // range comes before the value, because setValue limits its argument to the range in force.
  w->setRange(std::min(minimo_, massimo_), std::max(minimo_, massimo_));
  w->setInvertedAppearance(minimo_ > massimo_);
  w->setInvertedControls(minimo_ > massimo_);
  w->setSingleStep(passo_piccolo_);
  w->setPageStep(passo_grande_);
  w->setValue(valore_);
}

void BarraScorrimento::Value(int valore) {
  // The number is limited to 16 bits, then to the bar's range, before the comparison; a request
  // beyond the end of a bar already there therefore changes nothing and raises no event.
  valore = limita(limita16(valore));
  if (valore == valore_) return;
  valore_ = valore;
  if (widget_qt()) sincronizza();
  if (Change) {
    const auto gestore = Change;
    gestore();
  }
}

void BarraScorrimento::Min(int valore) {
  minimo_ = limita16(valore);
  if (widget_qt()) sincronizza();
  // A value left outside the new range is pulled in and raises Change: with a value of 5 and a
  // maximum of 100, a minimum of 10 moves it to 10. If it still fits, nothing is raised.
  Value(limita(valore_));
}

void BarraScorrimento::Max(int valore) {
  massimo_ = limita16(valore);
  if (widget_qt()) sincronizza();
  Value(limita(valore_));
}

void BarraScorrimento::SmallChange(int valore) {
  // A step of at least 1 keeps the arrows working.
  passo_piccolo_ = std::clamp(valore, 1, 32767);
  if (widget_qt()) sincronizza();
}

void BarraScorrimento::LargeChange(int valore) {
  passo_grande_ = std::clamp(valore, 1, 32767);
  if (widget_qt()) sincronizza();
}

// The widget already shows the value and has limited it to its range, so it is only stored and
// announced.
void BarraScorrimento::valore_dall_utente(int valore, bool trascinamento) {
  if (valore == valore_) return;
  valore_ = valore;
  GuardiaEvento guardia;
  const auto gestore = trascinamento ? Scroll : Change;
  // The earlier state is restored afterwards rather than set to false, so a nested call does not
  // clear the flag for the outer handler.
  const bool prima = dall_utente_;
  dall_utente_ = true;
  if (gestore) gestore();
  dall_utente_ = prima;
}

void BarraScorrimento::fine_trascinamento() {
  // A drag that ends where it began, such as 10 to 20 and back to 10, has raised Scroll on the way
  // but changes nothing in the end, so there is no Change.
  if (valore_ == valore_inizio_trascinamento_) return;
  GuardiaEvento guardia;
  if (Change) {
    const auto gestore = Change;
    const bool prima = dall_utente_;
    dall_utente_ = true;
    gestore();
    dall_utente_ = prima;
  }
}

void BarraScorrimento::copia_per_load(const Controllo& modello, const Controllo* precedente) {
  if (const auto* m = dynamic_cast<const BarraScorrimento*>(&modello)) {
    minimo_ = m->minimo_;
    massimo_ = m->massimo_;
    // Assigned directly with its limits, not through Value, so copying raises no Change.
    valore_ = m->valore_;
    passo_piccolo_ = m->passo_piccolo_;
    passo_grande_ = m->passo_grande_;
  }
  Controllo::copia_per_load(modello, precedente);
}

}  // namespace vardomix
