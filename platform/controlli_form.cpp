// Forms, picture boxes, images and menus.
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QProxyStyle>
#include <QRegion>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTransform>
#include <algorithm>
#include <cstring>
#include <set>

#include "platform/controlli_qt.h"
#include "platform/finestre_messaggio.h"
#include "platform/testo_qt.h"

namespace vardomix {

namespace {

// Shows the surface's pixels at the widget's origin inside zona by copying them straight into
// the window's 32-bit backing image, row by row inside the region being painted: the same
// pixels as drawing the image (an opaque copy at one to one), without the painter's blending
// machinery and its helper threads. False when the painter does not draw into such an image
// unscaled; the caller then draws the image.
bool copia_nel_fondo(QPainter& p, const QRect& zona, const Superficie& s) {
  // The direct copy goes ahead only if every test below passes. Each one rules out a case where a
  // plain row copy would differ from what the painter draws: another engine, another pixel format,
  // scaling, opacity, the painter's own clip.
  QPaintEngine* motore = p.paintEngine();
  if (motore == nullptr || motore->type() != QPaintEngine::Raster) return false;
  QPaintDevice* dispositivo = motore->paintDevice();
  // This test must come before the cast below: only a device of type Image can be treated as a
  // QImage.
  if (dispositivo == nullptr || dispositivo->devType() != QInternal::Image) return false;
  QImage& fondo = *static_cast<QImage*>(dispositivo);
  if (fondo.format() != QImage::Format_RGB32 && fondo.format() != QImage::Format_ARGB32_Premultiplied) return false;
  if (fondo.devicePixelRatio() != 1.0 || p.opacity() != 1.0 || p.hasClipping() ||
      p.compositionMode() != QPainter::CompositionMode_SourceOver)
    return false;
  const QTransform t = p.deviceTransform();
  // Only a pure translation is accepted, and the next test asks for whole pixels. An offset such
  // as 10.5 would need resampling, so it is left to the painter.
  if (t.type() > QTransform::TxTranslate) return false;
  const int dx = int(t.dx()), dy = int(t.dy());
  if (double(dx) != t.dx() || double(dy) != t.dy()) return false;
  // The loop below writes into memory without the painter, so nothing clips it but this region.
  // With an empty region there is no limit to go by, and the caller draws instead.
  const QRegion& ritaglio = motore->systemClip();
  if (ritaglio.isEmpty()) return false;
  // The part of the surface to show, in the backing image's pixels.
  const QRect area = zona.intersected(QRect(0, 0, s.larghezza(), s.altezza())).translated(dx, dy).intersected(fondo.rect());
  // Nothing of the surface falls in the painted zone. This counts as done, so the caller does not
  // draw the image either.
  if (area.isEmpty()) return true;
  uchar* bit = fondo.bits();
  const qsizetype passo = fondo.bytesPerLine();
  for (const QRect& r : ritaglio) {
    const QRect q = r.intersected(area);
    if (q.isEmpty()) continue;
    const size_t byte = size_t(q.width()) * sizeof(uint32_t);
    // Here y and q.left() are in backing image coordinates, so dx and dy are subtracted to find
    // the surface pixel. With dy = 20, image row 25 takes surface row 5. Since q lies inside area,
    // both ends stay within their buffers.
    for (int y = q.top(); y <= q.bottom(); ++y)
      std::memcpy(bit + qsizetype(y) * passo + qsizetype(q.left()) * 4, s.riga(y - dy) + (q.left() - dx), byte);
  }
  return true;
}

// The surface's pixels are already in the window system's 32-bit format: they are shown as
// they are, without a copy.
void dipingi_superficie(QWidget* w, QEvent* e, const Superficie& s, bool adatta) {
  QPainter p(w);
  const QRect zona = static_cast<QPaintEvent*>(e)->rect();
  // An empty surface has no pixels to wrap in a QImage, so the painted zone gets the palette's
  // window colour.
  if (s.vuota()) {
    p.fillRect(zona, w->palette().color(QPalette::Window));
    return;
  }
  if (adatta) {
    // This QImage constructor wraps the surface's memory without copying it, so the surface must
    // stay alive and unresized until the drawing is done. The stride of width times 4 relies on
    // rows following each other without padding.
    const QImage immagine(reinterpret_cast<const uchar*>(s.dati()), s.larghezza(), s.altezza(),
                          qsizetype(s.larghezza()) * 4, QImage::Format_RGB32);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.drawImage(w->rect(), immagine);
    return;
  }
  if (!copia_nel_fondo(p, zona, s)) {
    const QImage immagine(reinterpret_cast<const uchar*>(s.dati()), s.larghezza(), s.altezza(),
                          qsizetype(s.larghezza()) * 4, QImage::Format_RGB32);
    // Widget and surface share the same origin, so zona serves both as the source rectangle and,
    // through its corner, as the destination.
    p.drawImage(zona.topLeft(), immagine, zona);
  }
  // Beyond the surface (a widget briefly larger than its pixels) the background shows.
  if (s.larghezza() < w->width()) p.fillRect(s.larghezza(), 0, w->width() - s.larghezza(), w->height(), Qt::black);
  // A 100 x 80 surface in a 120 x 90 widget gets a strip 20 wide on the right and one 10 high at
  // the bottom. They overlap in the corner, which does no harm as both are black.
  if (s.altezza() < w->height()) p.fillRect(0, s.altezza(), w->width(), w->height() - s.altezza(), Qt::black);
}

// Copies a picture into the top-left corner of a surface, clipped to it.
void copia_in_alto_a_sinistra(Superficie& destinazione, const Superficie& immagine) {
  const int w = std::min(destinazione.larghezza(), immagine.larghezza());
  const int h = std::min(destinazione.altezza(), immagine.altezza());
  for (int y = 0; y < h; ++y) std::memcpy(destinazione.riga(y), immagine.riga(y), size_t(w) * sizeof(uint32_t));
}

// The fill covers the whole surface, so it must come before the copy or it would wipe the picture.
// Where the picture is smaller than the surface, BackColor remains visible.
void pulisci(Superficie& s, const Superficie& immagine) {
  s.riempi(s.BackColor);
  copia_in_alto_a_sinistra(s, immagine);
  s.segna_modificata();
}

// Loads into a local surface and moves it to risultato only on success, so after a failure the
// caller still has its previous picture.
bool leggi_immagine(const std::string& percorso, Superficie& risultato,
                    int larghezza_massima = Superficie::larghezza_immagine_massima) {
  Superficie letta;
  if (!letta.carica_bmp(percorso, larghezza_massima)) {
    // Refused for its size: the user is told why (once per file: a scenario picture is tried
    // again every frame), before the caller's own failure message.
    static std::set<std::string> segnalate;
    // The path is added to the set only when the size was the reason, because && stops before
    // insert otherwise. A file that failed for another reason can therefore still produce this
    // message later.
    if (!letta.troppo_grande().empty() && segnalate.insert(percorso).second)
      MsgBox(percorso + "\r\n" + letta.troppo_grande() + " pixel: immagine troppo grande (al massimo " +
                 std::to_string(larghezza_massima) + " x " +
                 std::to_string(Superficie::altezza_immagine_massima) + ")",
             vbOKOnly + vbExclamation);
    return false;
  }
  risultato = std::move(letta);
  return true;
}

// Height in pixels that the form's outer size reserves for a menu bar. The bar on screen may have
// another height: applica_geometria asks the bar itself through sizeHint.
constexpr int altezza_barra_modello = 20;

}  // namespace

// --- Form ---------------------------------------------------------------------------------

Form::Form(std::string nome) : Controllo(std::move(nome)) {
  Superficie::BackColor = RGB(240, 240, 240);
  width_ = 320;
  height_ = 240;
  // Derives the drawing area from width_ and height_, so both must be set before this call.
  Form::dimensioni_cambiate();
}

// The menus are not deleted here. They are told that the form is gone, since a Menu destroyed
// later calls togli_menu on the form it still points to. The widget is destroyed while the object
// is still a Form, so virtual calls made meanwhile reach Form's versions.
Form::~Form() {
  for (Menu* m : menu_) m->imposta_form(nullptr);
  distruggi_widget();
}

// Left and right borders together, as taken off the outer width: a vbSizable form 320 wide has a
// drawing area 312 wide.
int Form::bordo_orizzontale() const {
  switch (stile_bordo_) {
    case vbBSNone: return 0;
    case vbSizable: case vbSizableToolWindow: return 8;
    default: return 6;
  }
}

// Borders, title and menu bar together. A vbSizable form with menus takes 8 + 22 + 20 = 50, so an
// outer height of 240 leaves 190 to draw on. A borderless form still counts its menu bar.
int Form::bordo_verticale() const {
  if (stile_bordo_ == vbBSNone) return altezza_barra_menu();
  const bool strumento = stile_bordo_ == vbFixedToolWindow || stile_bordo_ == vbSizableToolWindow;
  return bordo_orizzontale() + (strumento ? 18 : 22) + altezza_barra_menu();
}

int Form::altezza_barra_menu() const { return menu_.empty() ? 0 : altezza_barra_modello; }

// The outer size decides the drawing area here; finestra_ridimensionata goes the other way. A form
// smaller than its borders gets a size of 0, not a negative one.
void Form::dimensioni_cambiate() {
  Superficie::ridimensiona(std::max(width_ - bordo_orizzontale(), 0), std::max(height_ - bordo_verticale(), 0));
}

// Turns a client size into the outer size that Width expects: 300 on a vbFixedSingle form becomes
// 306.
void Form::ClientWidth(int valore) { Width(std::max(valore, 0) + bordo_orizzontale()); }
// The menu bar counts only if a menu is already there. When the first menu is added afterwards,
// the outer height stays and the drawing area loses 20.
void Form::ClientHeight(int valore) { Height(std::max(valore, 0) + bordo_verticale()); }

void Form::Caption(const std::string& testo) {
  caption_ = testo;
  // Without a window the text just stays in caption_, and crea_widget uses it when the window is
  // made.
  if (widget_) widget_->setWindowTitle(qstring_da_cp1252(testo));
}

namespace {
// CustomizeWindowHint turns off the default decorations, so only the buttons listed here appear.
// The two tool window styles share the same flags; whether the user can resize them is settled in
// applica_geometria.
Qt::WindowFlags bandiere_per(int stile) {
  const Qt::WindowFlags decorazioni = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
  switch (stile) {
    case vbBSNone: return Qt::Window | Qt::FramelessWindowHint;
    case vbFixedSingle: return Qt::Window | decorazioni | Qt::WindowMinimizeButtonHint;
    case vbFixedDialog: return Qt::Dialog | decorazioni;
    case vbFixedToolWindow: case vbSizableToolWindow: return Qt::Tool | decorazioni;
    default: return Qt::Window;
  }
}
}  // namespace

void Form::BorderStyle(int stile) {
  stile_bordo_ = stile;
  // The border sizes depend on stile_bordo_, so the style is stored first. The outer size stays
  // the same and the drawing area absorbs the difference.
  dimensioni_cambiate();
  if (!widget_) return;
  // setWindowFlags hides the window, so its visibility has to be read before that call and
  // restored at the end.
  const bool mostrata = widget_->isVisible();
  widget_->setWindowFlags(bandiere_per(stile));
  applica_geometria();
  if (mostrata) widget_->show();
}

// Builds two widgets tied to this same form: the outer window, which is returned, and a child area
// that shows the form's pixels. evento_qt tells them apart by pointer. The parent passed in is
// ignored because a form is a top-level window.
QWidget* Form::crea_widget(QWidget*) {
  auto* finestra = new WidgetDi<QWidget>(this, nullptr, bandiere_per(stile_bordo_));
  finestra->setWindowTitle(qstring_da_cp1252(caption_));
  auto* area = new WidgetDi<QWidget>(this, finestra);
  area->setFocusPolicy(Qt::StrongFocus);
  // Qt does not erase the background of such a widget, so each paint must cover the whole zone.
  // That is why dipingi_superficie also fills the part beyond the surface.
  area->setAttribute(Qt::WA_OpaquePaintEvent);
  area->setMouseTracking(true);
  area_ = area;
  registra_superficie(this, this);
  return finestra;
}

namespace {

// The style of a form's menu bar: a command that shares its place with another one
// (Menu::stesso_posto_di) is as wide as the wider of their two captions, whichever shows.
class StileBarraMenu : public QProxyStyle {
public:
  // QProxyStyle takes ownership of the style it is given. A new instance with the application
  // style's name is created, because handing over the application's own style would let this
  // object delete it.
  explicit StileBarraMenu(const Form& form) : QProxyStyle(QStyleFactory::create(QApplication::style()->name())), form_(form) {}

  QSize sizeFromContents(ContentsType tipo, const QStyleOption* opzione, const QSize& contenuto,
                         const QWidget* w) const override {
    QSize dimensione = QProxyStyle::sizeFromContents(tipo, opzione, contenuto, w);
    const auto* voce = qstyleoption_cast<const QStyleOptionMenuItem*>(opzione);
    if (tipo != CT_MenuBarItem || !voce || !w) return dimensione;
    for (const Menu* m : form_.menu()) {
      const Menu* compagno = m->compagno_di_posto();
      // The option carries no link to a Menu, so the head is recognised by its text. Heads without
      // a companion, or whose companion has no action yet, keep their normal size.
      if (!compagno || !m->azione_qt() || !compagno->azione_qt() || m->azione_qt()->text() != voce->text) continue;
      QStyleOptionMenuItem altra(*voce);
      altra.text = compagno->azione_qt()->text();
      const QSize testo = w->fontMetrics().size(Qt::TextShowMnemonic, altra.text);
      // If one caption needs 40 pixels and its companion 60, both measure 60, so the heads after
      // them do not shift when one replaces the other.
      return dimensione.expandedTo(QProxyStyle::sizeFromContents(tipo, &altra, testo, w));
    }
    return dimensione;
  }

private:
  // A reference, so the form must outlive the style. The style is a child of the form's window,
  // which ~Form destroys.
  const Form& form_;
};

}  // namespace

// Menus added before the window existed found no place for a bar, as crea_barra_menu returns at
// once without a widget. Here they get one.
void Form::applica_proprieta() { crea_barra_menu(); }

// Can be called again after each new menu: the bar is made once, and Menu::crea_qt skips heads
// that already have their action.
void Form::crea_barra_menu() {
  if (!widget_ || menu_.empty()) return;
  if (!barra_) {
    auto* barra = new QMenuBar(widget_);
    barra->setNativeMenuBar(false);
    // Made after the bar, so that the window deletes the bar first.
    auto* stile = new StileBarraMenu(*this);
    // QWidget::setStyle does not take ownership, so the window is made the owner.
    stile->setParent(widget_);
    barra->setStyle(stile);
    barra_ = barra;
  }
  // The heads find their container through the form's bar, so barra_ must be set by now. The
  // geometry comes after them because the bar's height hint depends on its contents.
  for (Menu* m : menu_) m->crea_qt();
  applica_geometria();
}

// Lays out the window around the drawing area using the bar's real height. With an area of 312 x
// 190 and a bar of 24, the window becomes 312 x 214 inside its frame, and no drawing pixel is
// lost.
void Form::applica_geometria() {
  if (!widget_) return;
  const int barra = barra_ ? barra_->sizeHint().height() : 0;
  const int w = larghezza();
  const int h = altezza();
  if (barra_) barra_->setGeometry(0, 0, w, barra);
  if (area_) area_->setGeometry(0, barra, w, h);
  const bool fissa = !(stile_bordo_ == vbSizable || stile_bordo_ == vbSizableToolWindow);
  if (fissa) {
    widget_->setFixedSize(w, h + barra);
  } else {
    // setFixedSize sets both the minimum and the maximum. After a change from a fixed to a sizable
    // style these limits must be lifted, or resize would have no effect.
    widget_->setMinimumSize(0, 0);
    widget_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    widget_->resize(w, h + barra);
  }
  widget_->move(left_, top_);
}

// The window is created the first time it has to be shown. Without a graphical application only
// visibile_ records the request.
void Form::applica_visibilita() {
  if (!visibile_) {
    if (widget_) widget_->hide();
    return;
  }
  if (!widget_) {
    if (!applicazione_grafica()) return;
    crea_ora(nullptr);
    if (!widget_) return;
  }
  widget_->show();
  // The offscreen platform has no stacking of windows.
  if (QGuiApplication::platformName() != QLatin1String("offscreen")) widget_->raise();
  widget_->activateWindow();
  // The drawing area takes the keyboard only if no widget has the focus, so showing a form does
  // not take it from a control that does.
  if (area_ && !QApplication::focusWidget()) area_->setFocus(Qt::ActiveWindowFocusReason);
}

void Form::Show() {
  visibile_ = true;
  applica_visibilita();
}

void Form::Hide() {
  visibile_ = false;
  applica_visibilita();
}

bool Form::attiva() const { return widget_ && widget_->isVisible() && widget_->isActiveWindow(); }

// Asks QueryUnload first and then Unload. Either one refuses by setting annulla to a nonzero
// value, and a refusal by the first means the second is not called. With no handlers the form may
// close.
bool Form::chiusura_richiesta(int16_t modo) {
  int16_t annulla = 0;
  if (QueryUnload) {
    // The handler is copied before it runs, so it can replace or clear the event itself without
    // destroying the function being executed. The other events in these classes are raised the
    // same way.
    const auto gestore = QueryUnload;
    gestore(annulla, modo);
    if (annulla != 0) return false;
  }
  if (Unload) {
    const auto gestore = Unload;
    gestore(annulla);
    if (annulla != 0) return false;
  }
  return true;
}

// Only hides the form: the object, its window and its pixels remain, and Show can bring it back.
bool Form::Scarica() {
  if (!chiusura_richiesta(vbFormCode)) return false;
  Hide();
  return true;
}

// An empty path removes the picture. If loading fails, the method returns before Cls, so both the
// old picture and the drawing on the form are kept.
bool Form::LoadPicture(const std::string& percorso) {
  if (percorso.empty()) {
    immagine_ = Superficie();
  } else if (!leggi_immagine(percorso, immagine_)) {
    return false;
  }
  Cls();
  return true;
}

void Form::Cls() {
  pulisci(*this, immagine_);
  if (area_) area_->update();
}

void Form::Refresh() {
  // Now, not at the next yield, and only the part of the form's pixels that changed; the
  // picture boxes on it that changed are shown now as well.
  if (area_ && area_->isVisible()) mostra_form_ora(area_, *this, versione_dipinta);
}

void Form::aggiungi_menu(Menu& testa) {
  if (std::find(menu_.begin(), menu_.end(), &testa) != menu_.end()) return;
  // Must be read before push_back: only the first menu changes the height reserved for the bar.
  const bool prima_barra = menu_.empty();
  testa.imposta_form(this);
  menu_.push_back(&testa);
  if (prima_barra) dimensioni_cambiate();  // the bar takes its height from the drawing area
  crea_barra_menu();
}

// Does not touch the action in the bar: ~Menu and libera_per_inserire call stacca before coming
// here. When the last head goes, the drawing area gets back the height reserved for the bar.
void Form::togli_menu(Menu& testa) {
  menu_.erase(std::remove(menu_.begin(), menu_.end(), &testa), menu_.end());
  testa.imposta_form(nullptr);
  if (menu_.empty()) dimensioni_cambiate();
}

// The bar is a child of the window and disappears with it, so its pointer is cleared together with
// the window's. The drawing area has its own check.
void Form::widget_perso(QWidget* w) {
  if (w == area_) area_ = nullptr;
  if (w == widget_) barra_ = nullptr;
  Controllo::widget_perso(w);
}

void Form::rilascia_qt() {
  distruggi_widget();
  area_ = nullptr;
  barra_ = nullptr;
}

void Form::finestra_spostata(int x, int y) {
  // applica_geometria also moves the window. When the resulting event reports the position already
  // stored, Moved is not raised.
  if (x == left_ && y == top_) return;
  left_ = x;
  top_ = y;
  if (Moved) {
    const auto gestore = Moved;
    gestore();
  }
}

// The user resized the window: the outer size is rebuilt from the drawing area. On a vbSizable
// form without menus, an area of 400 x 300 gives 408 x 330. All sizes are updated before Resize
// runs, so its handler reads the new values.
void Form::finestra_ridimensionata(int larghezza_area, int altezza_area) {
  if (larghezza_area == larghezza() && altezza_area == altezza()) return;
  Superficie::ridimensiona(larghezza_area, altezza_area);
  width_ = larghezza_area + bordo_orizzontale();
  height_ = altezza_area + bordo_verticale();
  if (Resize) {
    const auto gestore = Resize;
    gestore();
  }
}

bool Form::evento_qt(QWidget* w, QEvent* e) {
  // Painting and input belong to the drawing area; closing, moving, resizing and activation belong
  // to the outer window, handled further down.
  if (w == area_ && area_) {
    if (e->type() == QEvent::Paint) {
      dipingi_superficie(area_, e, *this, false);
      dipinta_zona(*this, versione_dipinta, static_cast<QPaintEvent*>(e)->rect());
      return true;
    }
    return Controllo::evento_qt(w, e);
  }
  if (w != widget_ || !widget_) return false;
  switch (e->type()) {
    case QEvent::Close: {
      // The window's own close command goes through the same questions as Scarica, but with a
      // different mode. On refusal the event is ignored, which keeps the window open.
      const bool chiude = chiusura_richiesta(vbFormControlMenu);
      if (chiude) {
        visibile_ = false;
        e->accept();
      } else {
        e->ignore();
      }
      return true;
    }
    case QEvent::Move:
      finestra_spostata(widget_->x(), widget_->y());
      return false;
    case QEvent::Resize: {
      const bool fissa = !(stile_bordo_ == vbSizable || stile_bordo_ == vbSizableToolWindow);
      // A window of fixed size is laid out by applica_geometria alone.
      if (fissa) return false;
      const int barra = barra_ ? barra_->sizeHint().height() : 0;
      const int larghezza_area = widget_->width();
      const int altezza_area = std::max(widget_->height() - barra, 0);
      // Bar and area are placed before the form's size is updated, so a Resize handler finds the
      // widgets already in their new positions. A window 324 high with a bar of 24 leaves an area
      // of 300.
      if (barra_) barra_->setGeometry(0, 0, larghezza_area, barra);
      if (area_) area_->setGeometry(0, barra, larghezza_area, altezza_area);
      finestra_ridimensionata(larghezza_area, altezza_area);
      return false;
    }
    case QEvent::WindowActivate:
      if (Activate) {
        const auto gestore = Activate;
        gestore();
      }
      return false;
    default:
      return false;
  }
}

// --- PictureBox ---------------------------------------------------------------------------

PictureBox::PictureBox(std::string nome) : Controllo(std::move(nome)) { PictureBox::dimensioni_cambiate(); }

PictureBox::~PictureBox() { distruggi_widget(); }

// A picture box has no border to subtract: its surface is as large as the control.
void PictureBox::dimensioni_cambiate() { Superficie::ridimensiona(width_, height_); }

QWidget* PictureBox::crea_widget(QWidget* genitore) {
  auto* w = new WidgetDi<QWidget>(this, genitore);
  w->setAttribute(Qt::WA_OpaquePaintEvent);
  w->setMouseTracking(true);
  registra_superficie(this, this);
  return w;
}

bool PictureBox::evento_qt(QWidget* w, QEvent* e) {
  if (e->type() == QEvent::Paint) {
    dipingi_superficie(w, e, *this, false);
    // Only a paint covering every changed pixel shows this version everywhere.
    dipinta_zona(*this, versione_dipinta, static_cast<QPaintEvent*>(e)->rect());
    return true;
  }
  return Controllo::evento_qt(w, e);
}

void PictureBox::Refresh() {
  QWidget* w = widget_qt();
  if (w && w->isVisible()) mostra_ora(w, *this, versione_dipinta);
}

bool PictureBox::LoadPicture(const std::string& percorso) {
  if (percorso.empty()) {
    immagine_ = Superficie();
  } else if (!leggi_immagine(percorso, immagine_)) {
    return false;
  }
  // The surface takes the picture's size before Cls draws on it: a 64 x 48 picture makes the box
  // 64 x 48. Cls in the old size would cut off a larger picture. An empty picture leaves the size
  // as it was.
  if (AutoSize && !immagine_.vuota()) {
    width_ = immagine_.larghezza();
    height_ = immagine_.altezza();
    dimensioni_cambiate();
    if (widget_qt()) applica_geometria();
  }
  Cls();
  return true;
}

void PictureBox::Cls() {
  pulisci(*this, immagine_);
  if (widget_) widget_->update();
}

// A model of another type passes on only what Controllo copies. Cls comes last, once colour and
// picture are set, so the new box starts with those and not with what was drawn on the model.
void PictureBox::copia_per_load(const Controllo& modello, const Controllo* precedente) {
  if (const auto* m = dynamic_cast<const PictureBox*>(&modello)) {
    AutoRedraw = m->AutoRedraw;
    AutoSize = m->AutoSize;
    Superficie::BackColor = m->Superficie::BackColor;
    Superficie::ForeColor = m->Superficie::ForeColor;
    FillColor = m->FillColor;
    Superficie::FontName = m->Superficie::FontName;
    Superficie::FontSize = m->Superficie::FontSize;
    Superficie::FontBold = m->Superficie::FontBold;
    Superficie::FontItalic = m->Superficie::FontItalic;
    modo_riempimento = m->modo_riempimento;
    modo_stretch = m->modo_stretch;
    immagine_ = m->immagine_;
  }
  Controllo::copia_per_load(modello, precedente);
  Cls();
}

// --- Image --------------------------------------------------------------------------------

Image::Image(std::string nome) : Controllo(std::move(nome)) {}

Image::~Image() { distruggi_widget(); }

// Unlike a picture box, this widget is not declared opaque: with no picture it paints nothing, and
// what lies behind it must show.
QWidget* Image::crea_widget(QWidget* genitore) {
  auto* w = new WidgetDi<QWidget>(this, genitore);
  w->setMouseTracking(true);
  return w;
}

bool Image::evento_qt(QWidget* w, QEvent* e) {
  if (e->type() == QEvent::Paint) {
    if (!immagine_.vuota()) dipingi_superficie(w, e, immagine_, stretch_);
    return true;
  }
  return Controllo::evento_qt(w, e);
}

// Only the way of painting changes. The control takes the picture's size again the next time
// immagine_cambiata runs with stretching off.
void Image::Stretch(bool valore) {
  stretch_ = valore;
  if (QWidget* w = widget_qt()) w->update();
}

bool Image::LoadPicture(const std::string& percorso, int larghezza_massima) {
  if (percorso.empty()) {
    immagine_ = Superficie();
  } else if (!leggi_immagine(percorso, immagine_, larghezza_massima)) {
    return false;
  }
  immagine_cambiata();
  return true;
}

void Image::mostra(Superficie&& immagine) {
  immagine_ = std::move(immagine);
  immagine_cambiata();
}

// Without stretching, the control follows the picture: one of 200 x 100 makes it 200 x 100. When
// stretching, or after the picture is removed, the control keeps its size.
void Image::immagine_cambiata() {
  if (!stretch_ && !immagine_.vuota()) {
    width_ = immagine_.larghezza();
    height_ = immagine_.altezza();
  }
  if (widget_qt()) {
    applica_geometria();
    widget_->update();
  }
}

void Image::copia_per_load(const Controllo& modello, const Controllo* precedente) {
  if (const auto* m = dynamic_cast<const Image*>(&modello)) {
    stretch_ = m->stretch_;
    immagine_ = m->immagine_;
  }
  Controllo::copia_per_load(modello, precedente);
}

// --- Menu ---------------------------------------------------------------------------------

Menu::Menu(std::string nome, std::string caption) : nome_(std::move(nome)), caption_(std::move(caption)) {}

// Undoes every link that leads here: companion, parent and form. The items below are not deleted;
// they lose their Qt objects and their parent, so their own destructors will not reach into this
// one.
Menu::~Menu() {
  if (compagno_) compagno_->compagno_ = nullptr;
  stacca();
  for (Menu* v : voci_) {
    v->stacca();
    v->genitore_ = nullptr;
  }
  if (genitore_) {
    auto& fratelli = genitore_->voci_;
    fratelli.erase(std::remove(fratelli.begin(), fratelli.end(), this), fratelli.end());
  }
  if (form_) form_->togli_menu(*this);
}

// Climbs to the topmost head, where the link to the form is kept. The limit of 64 steps guarantees
// an end even on a circular chain, which libera_per_inserire refuses to create.
Form* Menu::form() const {
  const Menu* m = this;
  for (int passi = 0; m->genitore_ && passi < 64; ++passi) m = m->genitore_;
  return m->form_;
}

void Menu::stesso_posto_di(Menu& altro) {
  if (&altro == this) return;
  // A menu has at most one companion. If A is paired with B and then with C, B is released first,
  // so no menu points to one that does not point back. Pairing the same two again just restores
  // the link.
  if (compagno_) compagno_->compagno_ = nullptr;
  if (altro.compagno_) altro.compagno_->compagno_ = nullptr;
  compagno_ = &altro;
  altro.compagno_ = this;
  // A bar already on screen lays its heads out again (it does so when an action changes).
  for (Menu* m : {this, &altro})
    if (m->azione_) {
      // QAction reports a change only if the text differs, so it is emptied first; applica then
      // puts the caption back and the bar measures it again.
      m->azione_->setText(QString());
      m->applica();
    }
}

// Removes the Qt objects from the deepest items upwards. The Menu objects and their links stay, so
// crea_qt can build everything again.
void Menu::stacca() {
  for (Menu* v : voci_) v->stacca();
  if (sottomenu_) {
    QObject::disconnect(sottomenu_, nullptr, nullptr, nullptr);
    elimina_qt(sottomenu_);
    sottomenu_ = nullptr;
  }
  if (azione_) {
    // The connected functions hold a pointer to this menu. If the action is deleted later, its
    // destroyed signal must not touch a Menu that is gone or clear the pointer to a newer action.
    // Hiding it removes it from view at once.
    QObject::disconnect(azione_, nullptr, nullptr, nullptr);
    azione_->setVisible(false);
    elimina_qt(azione_);
    azione_ = nullptr;
  }
}

void Menu::rilascia_qt() { stacca(); }

QWidget* Menu::contenitore_qt() const {
  if (genitore_) return genitore_->sottomenu_;
  if (form_) return form_->barra_menu();
  return nullptr;
}

// Builds the action for this menu and then for the items below it. Calling it again does nothing
// once the action exists. If the container or the window is not there yet it returns without
// effect, and a later call from the parent or the bar completes the work.
void Menu::crea_qt() {
  if (azione_) return;
  if (genitore_ && genitore_->azione_ && !genitore_->sottomenu_) {
    // The parent became a head: it gets its menu now.
    Menu* g = genitore_;
    auto* sotto = new QMenu(g->form() ? g->form()->widget_esistente() : nullptr);
    g->sottomenu_ = sotto;
    g->azione_->setMenu(sotto);
    QObject::connect(sotto, &QObject::destroyed, [g] { g->sottomenu_ = nullptr; });
    // A head's Click runs just before its list opens, so the handler can still change captions,
    // check marks or visibility of the items.
    QObject::connect(sotto, &QMenu::aboutToShow, [g] {
      GuardiaEvento guardia;
      if (g->Click) {
        const auto gestore = g->Click;
        gestore();
      }
    });
  }
  QWidget* contenitore = contenitore_qt();
  Form* f = form();
  if (!contenitore || !f || !f->widget_esistente()) return;
  QWidget* finestra = f->widget_esistente();
  auto* azione = new QAction(finestra);
  azione_ = azione;
  QObject::connect(azione, &QObject::destroyed, [this] { azione_ = nullptr; });
  QObject::connect(azione, &QAction::triggered, [this] {
    GuardiaEvento guardia;
    // A menu with items has its Click raised by aboutToShow, so it must not run a second time from
    // here.
    if (sottomenu_) return;
    // The check mark is the program's: the window system does not toggle it.
    if (azione_) azione_->setChecked(spuntato_);
    if (Click) {
      const auto gestore = Click;
      gestore();
    }
  });
  if (!voci_.empty()) {
    auto* sotto = new QMenu(finestra);
    sottomenu_ = sotto;
    azione->setMenu(sotto);
    QObject::connect(sotto, &QObject::destroyed, [this] { sottomenu_ = nullptr; });
    QObject::connect(sotto, &QMenu::aboutToShow, [this] {
      GuardiaEvento guardia;
      if (Click) {
        const auto gestore = Click;
        gestore();
      }
    });
  }
  applica();
  // In order among the siblings that already have their action.
  const std::vector<Menu*>& fratelli = genitore_ ? genitore_->voci_ : f->menu();
  QAction* prima = nullptr;
  const auto posto = std::find(fratelli.begin(), fratelli.end(), this);
  // With siblings A, B, C where only A and C have an action, B finds C and goes before it. If no
  // later sibling has one, prima stays null and insertAction appends.
  for (auto it = posto == fratelli.end() ? posto : posto + 1; it != fratelli.end(); ++it)
    if ((*it)->azione_) {
      prima = (*it)->azione_;
      break;
    }
  contenitore->insertAction(prima, azione);
  // The items look for this menu's sottomenu_ as their container, so they come after it has been
  // created.
  for (Menu* v : voci_) v->crea_qt();
}

// Passes the whole state to the action, whichever property changed. Before the action exists the
// values simply wait in the fields, and crea_qt calls this once it has made it.
void Menu::applica() {
  if (!azione_) return;
  const QString testo = qstring_da_cp1252(caption_);
  // A separator has no text: some styles draw a separator's text beside its line.
  const bool separatore = Trim(caption_) == "-";
  azione_->setSeparator(separatore);
  azione_->setText(separatore ? QString() : testo);
  // The order matters: setChecked has no effect on an action that is not checkable. An item
  // without a check mark is not checkable, so no empty box is drawn beside it.
  azione_->setCheckable(spuntato_);
  azione_->setChecked(spuntato_);
  azione_->setEnabled(abilitato_);
  azione_->setVisible(visibile_);
}

void Menu::Caption(const std::string& testo) {
  caption_ = testo;
  applica();
}
void Menu::Checked(bool valore) {
  spuntato_ = valore;
  applica();
}
void Menu::Enabled(bool valore) {
  abilitato_ = valore;
  applica();
}
void Menu::Visible(bool valore) {
  visibile_ = valore;
  applica();
}

void Menu::inserisci_qt_di(Menu& voce) {
  // If this menu has no action yet there is nothing to attach to; its own crea_qt will create the
  // items later.
  if (!azione_) return;
  voce.crea_qt();
}

// Prepares voce for a new place by removing it from the old one. It refuses the menu itself and
// any of its ancestors, since that would close the tree into a ring; in that case nothing has been
// changed.
bool Menu::libera_per_inserire(Menu& voce) {
  if (&voce == this) return false;
  for (Menu* g = this; g; g = g->genitore_)
    if (g == &voce) return false;
  if (voce.genitore_ || voce.form_) voce.stacca();
  if (voce.form_) voce.form_->togli_menu(voce);
  if (voce.genitore_) {
    auto& vecchi = voce.genitore_->voci_;
    vecchi.erase(std::remove(vecchi.begin(), vecchi.end(), &voce), vecchi.end());
  }
  return true;
}

// An item that is already here is taken out first, so adding it again moves it to the end instead
// of listing it twice.
void Menu::aggiungi(Menu& voce) {
  if (!libera_per_inserire(voce)) return;
  voce.genitore_ = this;
  voci_.push_back(&voce);
  inserisci_qt_di(voce);
}

void Menu::inserisci_dopo(Menu& voce, const Menu& riferimento) {
  if (!libera_per_inserire(voce)) return;
  voce.genitore_ = this;
  // Searched only after libera_per_inserire, which may erase from this same list and invalidate an
  // earlier position. If riferimento is not in the list, voce goes to the end.
  auto posto = std::find(voci_.begin(), voci_.end(), &riferimento);
  voci_.insert(posto == voci_.end() ? voci_.end() : posto + 1, &voce);
  inserisci_qt_di(voce);
}

// Raises Click directly, without going through the Qt action, so it also works when no window
// exists. A disabled item does nothing.
void Menu::scegli() {
  if (!abilitato_) return;
  if (Click) {
    const auto gestore = Click;
    gestore();
  }
}

// The values are copied before insertion, because inserting may create the action and show them at
// once. Each copy goes after the previous one: model, 1, 2. The model's Click is not copied, and a
// model without a parent leaves the copy unplaced.
void Menu::copia_per_load(const Menu& modello, const Menu* precedente) {
  caption_ = modello.caption_;
  spuntato_ = modello.spuntato_;
  abilitato_ = modello.abilitato_;
  visibile_ = modello.visibile_;
  if (modello.genitore_) modello.genitore_->inserisci_dopo(*this, precedente ? *precedente : modello);
}

}  // namespace vardomix
