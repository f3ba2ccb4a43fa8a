// What every control shares: the list of live objects, lazy widgets, geometry, colours,
// fonts, pointer shapes, mouse events, and the key handling before the window system.
#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPalette>
#include <QPlainTextEdit>
#include <algorithm>
#include <vector>

#include "platform/caratteri.h"
#include "platform/controlli_qt.h"
#include "platform/tasti.h"
#include "platform/testo_qt.h"

namespace vardomix {

// Both ends start as constant null pointers, so an interface object built during static
// initialisation can already link itself in.
OggettoInterfaccia* OggettoInterfaccia::primo_ = nullptr;
OggettoInterfaccia* OggettoInterfaccia::ultimo_ = nullptr;

namespace {

// Never destroyed: controls may outlive every other static object.
struct StatoControlli {
  std::vector<Superficie*> superfici;    // surfaces whose widget exists
  std::vector<Controllo*> superfici_c;   // their controls (same order)
  int profondita_eventi = 0;             // nesting of event handling in our widgets
  bool chiusura = false;                 // the application is being closed
  // Set by elimina_qt and cleared by lavoro_del_ciclo, which sends the pending deletions when it
  // finds it set.
  bool eliminazioni_rinviate = false;
  int puntatore_schermo = 0;
};

StatoControlli& stato() {
  static StatoControlli* s = new StatoControlli;
  return *s;
}

// Just forms and picture boxes record which version of their surface was last painted; for other
// controls the result is null and the callers skip them.
uint64_t* versione_dipinta_di(Controllo* c) {
  if (auto* f = dynamic_cast<Form*>(c)) return &f->versione_dipinta;
  if (auto* p = dynamic_cast<PictureBox*>(c)) return &p->versione_dipinta;
  return nullptr;
}

}  // namespace

// --- internal helpers --------------------------------------------------------------------

bool applicazione_grafica() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

// While one of our widgets is handling an event, the object to delete may still be on the call
// stack, and deleting it would return into a destroyed object. It is then hidden at once and
// deleted later. Outside event handling, or while everything is being released, it goes
// immediately.
void elimina_qt(QObject* o) {
  if (!o) return;
  if (!QCoreApplication::instance()) return;  // nothing left to delete it with
  auto& s = stato();
  if (s.profondita_eventi > 0 && !s.chiusura) {
    if (o->isWidgetType()) static_cast<QWidget*>(o)->hide();
    o->deleteLater();
    s.eliminazioni_rinviate = true;
  } else {
    delete o;
  }
}

GuardiaEvento::GuardiaEvento() { ++stato().profondita_eventi; }
GuardiaEvento::~GuardiaEvento() { --stato().profondita_eventi; }

void registra_superficie(Controllo* c, Superficie* s) {
  auto& st = stato();
  // A control is listed once: registering it again keeps the surface given the first time.
  if (std::find(st.superfici_c.begin(), st.superfici_c.end(), c) != st.superfici_c.end()) return;
  st.superfici_c.push_back(c);
  st.superfici.push_back(s);
}

QRect zona_da_mostrare(const Superficie& s) {
  const Superficie::Zona& z = s.zona_modificata();
  // The right and lower edges lie just outside the zone, so a zone from 10 to 30 is 20 pixels
  // wide.
  return z.vuota() ? QRect() : QRect(z.sinistra, z.sopra, z.destra - z.sinistra, z.sotto - z.sopra);
}

void dipinta_zona(Superficie& s, uint64_t& versione_dipinta, const QRect& dipinta) {
  const QRect zona = zona_da_mostrare(s);
  // A paint that covers just part of the changed zone leaves the version as it was, so the surface
  // still counts as not shown. With a change from x 0 to 100 and a paint from 0 to 50, the whole
  // zone stays pending.
  if (!zona.isEmpty() && !dipinta.contains(zona)) return;
  versione_dipinta = s.versione();
  s.zona_mostrata();
}

void mostra_ora(QWidget* w, Superficie& s, uint64_t& versione_dipinta) {
  // Equal versions mean that nothing was drawn since the last showing, so there is nothing to
  // repaint.
  if (versione_dipinta == s.versione()) return;
  const QRect zona = zona_da_mostrare(s);
  if (!zona.isEmpty()) {
    GuardiaRidisegno guardia;
    w->repaint(zona);
  }
  // The repaint is done when it returns: whatever of the box is visible shows the pixels.
  versione_dipinta = s.versione();
  s.zona_mostrata();
}

void mostra_form_ora(QWidget* area, Superficie& form, uint64_t& versione_dipinta) {
  // The window system keeps what each widget showed: a repaint of the form does not repaint
  // the boxes on it, so each one drawn since it was last shown is repainted in its own part.
  mostra_ora(area, form, versione_dipinta);
  auto& s = stato();
  for (size_t i = 0; i < s.superfici_c.size(); ++i) {
    Controllo* c = s.superfici_c[i];
    // The form's own surface was dealt with by the call above, through its drawing area; here only
    // the boxes on it matter.
    if (dynamic_cast<Form*>(c) != nullptr) continue;
    QWidget* w = c->widget_esistente();
    // The ancestor test keeps out boxes that sit on other forms, since the list holds the surfaces
    // of the whole program.
    if (!w || !w->isVisible() || !area->isAncestorOf(w)) continue;
    if (uint64_t* dipinta = versione_dipinta_di(c)) mostra_ora(w, *s.superfici[i], *dipinta);
  }
}

// Unlike mostra_form_ora, this asks for the paint with update(), which Qt carries out later and
// may merge with others. The painted version is therefore not advanced for a requested zone: the
// request is repeated at each pass until a paint has been recorded.
void lavoro_del_ciclo() {
  auto& s = stato();
  // Surfaces drawn since their last paint are painted again, in the part that changed.
  for (size_t i = 0; i < s.superfici_c.size(); ++i) {
    Controllo* c = s.superfici_c[i];
    QWidget* w = c->widget_esistente();
    // A form shows its surface in its drawing area rather than in the window widget itself.
    if (auto* f = dynamic_cast<Form*>(c)) w = f->area_disegno();
    if (!w || !w->isVisible()) continue;
    uint64_t* dipinta = versione_dipinta_di(c);
    if (!dipinta || *dipinta == s.superfici[i]->versione()) continue;
    const QRect zona = zona_da_mostrare(*s.superfici[i]);
    if (zona.isEmpty()) {
      // Drawn, but nothing inside the surface changed.
      *dipinta = s.superfici[i]->versione();
      continue;
    }
    w->update(zona);
  }
  if (s.eliminazioni_rinviate) {
    // Cleared before the deletions are sent: if one of them makes elimina_qt put off another, the
    // flag is set again and the next pass finds it.
    s.eliminazioni_rinviate = false;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// Climbs from an inner widget to the nearest one with a living owner. The window itself is still
// examined, but the search stops there, so a separate window is not credited to a control of its
// parent. Null in gives null out.
Controllo* controllo_di(QWidget* w) {
  while (w) {
    if (auto* l = dynamic_cast<LegameControllo*>(w); l && l->proprietario) return l->proprietario;
    if (w->isWindow()) break;
    w = w->parentWidget();
  }
  return nullptr;
}

// Uses the same name mapping and pixel rounding as trova_carattere, so widget text matches drawn
// text in size: 12 points give 16 pixels in both.
QFont font_per(const std::string& nome, double punti, bool grassetto, bool corsivo) {
  QFont f(QString::fromStdString(famiglia_carattere(nome)));
  f.setPixelSize(pixel_da_punti(punti));
  f.setBold(grassetto);
  f.setItalic(corsivo);
  return f;
}

// False means that the default shape was asked for, and then *q is not written; the caller must
// not read it. A number without a case of its own gives the arrow.
bool forma_qt(int forma, Qt::CursorShape* q) {
  switch (forma) {
    case vbDefault: return false;
    case vbCrosshair: *q = Qt::CrossCursor; break;
    case vbIbeam: *q = Qt::IBeamCursor; break;
    case vbSizeAll: case 15: *q = Qt::SizeAllCursor; break;
    case vbSizeNESW: *q = Qt::SizeBDiagCursor; break;
    case vbSizeNS: *q = Qt::SizeVerCursor; break;
    case vbSizeNWSE: *q = Qt::SizeFDiagCursor; break;
    case vbSizeWE: *q = Qt::SizeHorCursor; break;
    case vbUpArrow: *q = Qt::UpArrowCursor; break;
    case vbHourglass: *q = Qt::WaitCursor; break;
    case vbNoDrop: *q = Qt::ForbiddenCursor; break;
    case vbArrowHourglass: *q = Qt::BusyCursor; break;
    case vbArrowQuestion: *q = Qt::WhatsThisCursor; break;
    default: *q = Qt::ArrowCursor; break;
  }
  return true;
}

void applica_puntatore(QWidget* w, int forma) {
  if (!w) return;
  Qt::CursorShape q;
  if (!forma_qt(forma, &q)) {
    // Removing the widget's own cursor lets it show its parent's again.
    if (w->testAttribute(Qt::WA_SetCursor)) w->unsetCursor();
    return;
  }
  // Set only on a change: the program sets the pointer at every mouse move.
  if (!w->testAttribute(Qt::WA_SetCursor) || w->cursor().shape() != q) w->setCursor(q);
}

QString senza_tasti_accesso(const QString& testo) {
  QString r;
  r.reserve(testo.size());
  for (qsizetype i = 0; i < testo.size(); ++i) {
    // A single & is dropped and a doubled one leaves one: "&File" becomes "File", and "A && B"
    // becomes "A & B". Skipping the second & keeps it from being read as a new marker. A lone & at
    // the end also disappears.
    if (testo[i] == u'&') {
      if (i + 1 < testo.size() && testo[i + 1] == u'&') {
        r += u'&';
        ++i;
      }
      continue;
    }
    r += testo[i];
  }
  return r;
}

void imposta_puntatore_schermo(int forma) {
  auto& s = stato();
  if (!applicazione_grafica()) {
    s.puntatore_schermo = forma;
    return;
  }
  // Qt stacks override cursors, so the previous one is popped before another is pushed; otherwise
  // going back to the default would need as many restores as there had been changes.
  if (s.puntatore_schermo != 0) QApplication::restoreOverrideCursor();
  s.puntatore_schermo = forma;
  Qt::CursorShape q;
  if (!forma_qt(forma, &q)) return;
  QApplication::setOverrideCursor(QCursor(q));
}

int puntatore_schermo() { return stato().puntatore_schermo; }

Form* form_attiva() {
  if (!applicazione_grafica()) return nullptr;
  return dynamic_cast<Form*>(controllo_di(QApplication::activeWindow()));
}

// --- the list of live objects -------------------------------------------------------------

OggettoInterfaccia::OggettoInterfaccia() {
  // New objects join at the end, so a walk along the list meets them in order of creation.
  prec_ = ultimo_;
  if (ultimo_) ultimo_->succ_ = this;
  else primo_ = this;
  ultimo_ = this;
}

OggettoInterfaccia::~OggettoInterfaccia() {
  if (prec_) prec_->succ_ = succ_;
  else primo_ = succ_;
  if (succ_) succ_->prec_ = prec_;
  else ultimo_ = prec_;
}

void OggettoInterfaccia::rilascia_tutti() {
  auto& s = stato();
  // From here on elimina_qt deletes at once, even when this is called from inside an event
  // handler.
  s.chiusura = true;
  // Top-level windows first: their children go with them.
  for (OggettoInterfaccia* o = primo_; o; o = o->succ_)
    if (auto* f = dynamic_cast<Form*>(o)) f->rilascia_qt();
  for (OggettoInterfaccia* o = primo_; o; o = o->succ_) o->rilascia_qt();
  // Deletions put off before this call are still waiting in Qt's queue and are carried out now.
  if (QCoreApplication::instance()) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  s.chiusura = false;
}

// --- Controllo ------------------------------------------------------------------------------

Controllo::Controllo(std::string nome) : nome_(std::move(nome)) {}

Controllo::~Controllo() {
  // Controls inside this one lose their container (and their widgets go with ours).
  for (OggettoInterfaccia* o = primo(); o; o = o->successivo())
    if (auto* c = dynamic_cast<Controllo*>(o); c && c->contenitore_ == this) c->contenitore_ = nullptr;
  distruggi_widget();
}

// The order matters: the control first forgets the widget and its surface entry, then the widget
// forgets its owner, and last comes the deletion. A widget that has to wait for its deletion thus
// no longer leads controllo_di to this control.
void Controllo::distruggi_widget() {
  QWidget* w = widget_;
  if (!w) return;
  widget_perso(w);
  if (auto* l = dynamic_cast<LegameControllo*>(w)) l->proprietario = nullptr;
  // Its signals reach this control no more, even when the deletion has to wait.
  QObject::disconnect(w, nullptr, nullptr, nullptr);
  elimina_qt(w);
}

void Controllo::widget_perso(QWidget* w) {
  // A call about a widget other than the current one changes nothing, so the end of an old widget
  // cannot unhook its replacement.
  if (w != widget_) return;
  widget_ = nullptr;
  auto& s = stato();
  for (size_t i = 0; i < s.superfici_c.size(); ++i) {
    if (s.superfici_c[i] != this) continue;
    // Both lists must lose the same index, or every later control would be paired with another
    // one's surface.
    s.superfici_c.erase(s.superfici_c.begin() + long(i));
    s.superfici.erase(s.superfici.begin() + long(i));
    break;
  }
}

void Controllo::rilascia_qt() { distruggi_widget(); }

// Gives the widget, making it on first need once the container has one. Null is a normal answer:
// no graphical application yet, creation under way, or a container not yet on screen. The setters
// therefore store their value first and then call this; crea_ora applies the stored values when
// the widget is made.
QWidget* Controllo::widget_qt() {
  if (widget_) return widget_;
  if (in_creazione_ || !applicazione_grafica()) return nullptr;
  if (e_finestra()) return nullptr;  // forms make their window when shown
  if (!contenitore_ || !contenitore_->widget_) return nullptr;
  QWidget* area = contenitore_->area_figli();
  if (!area) return nullptr;
  crea_ora(area);
  return widget_;
}

void Controllo::crea_ora(QWidget* genitore) {
  if (widget_ || in_creazione_) return;
  // While crea_widget runs, widget_ is still null; the flag keeps a setter called from there from
  // making a second widget through widget_qt.
  in_creazione_ = true;
  QWidget* w = crea_widget(genitore);
  in_creazione_ = false;
  if (!w) return;
  // Assigned before the properties are applied, because the functions below work on widget_ and do
  // nothing while it is null.
  widget_ = w;
  applica_geometria();
  applica_colori();
  applica_font();
  w->setToolTip(qstring_da_cp1252(suggerimento_));
  w->setEnabled(abilitato_);
  // A disabled control lets the mouse through, so Qt delivers the event to what lies beneath it. A
  // form is left out, here as in Enabled.
  w->setAttribute(Qt::WA_TransparentForMouseEvents, !abilitato_ && !e_finestra());
  applica_puntatore(area_figli() ? area_figli() : w, puntatore_);
  applica_proprieta();
  if (e_contenitore() && area_figli()) {
    // Controls that were waiting for this container get their widgets now, in order of creation,
    // and each one that is itself a container does the same for its own.
    for (OggettoInterfaccia* o = primo(); o; o = o->successivo()) {
      auto* c = dynamic_cast<Controllo*>(o);
      if (c && c->contenitore_ == this && !c->widget_) c->crea_ora(area_figli());
    }
  }
  // Shown last, with its properties applied and its children in place. Forms are not shown here.
  if (!e_finestra() && widget_) widget_->setVisible(visibile_);
}

Form* Controllo::form_di_appartenenza() {
  Controllo* c = this;
  // The limit ends the climb even if the chain of containers were very deep or closed on itself;
  // the result is then null.
  for (int passi = 0; c && passi < 64; ++passi) {
    if (auto* f = dynamic_cast<Form*>(c)) return f;
    c = c->contenitore_;
  }
  return nullptr;
}

void Controllo::applica_geometria() {
  if (widget_) widget_->setGeometry(left_, top_, std::max(width_, 0), std::max(height_, 0));
}

void Controllo::applica_colori() {
  // Until a colour is set the widget keeps the palette it has from Qt. Setting either colour
  // applies both, the other one with its stored value.
  if (!widget_ || !colori_impostati_) return;
  QPalette p = widget_->palette();
  const QColor sfondo(rosso_di(sfondo_), verde_di(sfondo_), blu_di(sfondo_));
  const QColor testo(rosso_di(primo_piano_), verde_di(primo_piano_), blu_di(primo_piano_));
  // Widgets differ in the palette role they paint with, so the background and the text colour each
  // go to all three roles that may be used.
  p.setColor(QPalette::Window, sfondo);
  p.setColor(QPalette::Base, sfondo);
  p.setColor(QPalette::Button, sfondo);
  p.setColor(QPalette::WindowText, testo);
  p.setColor(QPalette::Text, testo);
  p.setColor(QPalette::ButtonText, testo);
  widget_->setPalette(p);
}

void Controllo::applica_font() {
  if (widget_) widget_->setFont(font_per(font_nome_, font_punti_, font_grassetto_, font_corsivo_));
}

void Controllo::applica_visibilita() {
  if (QWidget* w = widget_qt()) w->setVisible(visibile_);
}

void Controllo::Left(int valore) {
  // Stored before widget_qt is called, because that call may create the widget, which then takes
  // its geometry from the stored values.
  left_ = valore;
  if (widget_qt()) applica_geometria();
}
void Controllo::Top(int valore) {
  top_ = valore;
  if (widget_qt()) applica_geometria();
}
void Controllo::Width(int valore) {
  width_ = std::max(valore, 0);
  // Called with the new size already stored and whether or not a widget exists, so what depends on
  // the size can follow before the control is on screen.
  dimensioni_cambiate();
  if (widget_qt()) applica_geometria();
}
void Controllo::Height(int valore) {
  height_ = std::max(valore, 0);
  dimensioni_cambiate();
  if (widget_qt()) applica_geometria();
}
void Controllo::Move(int left, int top) {
  left_ = left;
  top_ = top;
  if (widget_qt()) applica_geometria();
}
void Controllo::Move(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  dimensioni_cambiate();
  if (widget_qt()) applica_geometria();
}

void Controllo::Visible(bool valore) {
  visibile_ = valore;
  applica_visibilita();
}

void Controllo::Enabled(bool valore) {
  abilitato_ = valore;
  if (QWidget* w = widget_qt()) {
    w->setEnabled(valore);
    if (!e_finestra()) w->setAttribute(Qt::WA_TransparentForMouseEvents, !valore);
  }
}

void Controllo::ToolTipText(const std::string& testo) {
  suggerimento_ = testo;
  if (QWidget* w = widget_qt()) w->setToolTip(qstring_da_cp1252(testo));
}

void Controllo::BackColor(COLORREF colore) {
  sfondo_ = colore;
  colori_impostati_ = true;
  if (widget_qt()) applica_colori();
}
void Controllo::ForeColor(COLORREF colore) {
  primo_piano_ = colore;
  colori_impostati_ = true;
  if (widget_qt()) applica_colori();
}
void Controllo::FontName(const std::string& nome) {
  font_nome_ = nome;
  if (widget_qt()) applica_font();
}
void Controllo::FontSize(double punti) {
  // Zero, a negative size or NaN leaves the previous size in force.
  font_punti_ = punti > 0 ? punti : font_punti_;
  if (widget_qt()) applica_font();
}
void Controllo::FontBold(bool valore) {
  font_grassetto_ = valore;
  if (widget_qt()) applica_font();
}
void Controllo::FontItalic(bool valore) {
  font_corsivo_ = valore;
  if (widget_qt()) applica_font();
}

void Controllo::MousePointer(int forma) {
  puntatore_ = forma;
  if (!widget_qt()) return;
  applica_puntatore(area_figli() ? area_figli() : widget_, forma);
}

void Controllo::SetFocus() {
  QWidget* w = widget_qt();
  if (!w) return;
  // Keyboard focus takes effect in the active window, so the window is activated first.
  if (QWidget* finestra = w->window()) finestra->activateWindow();
  // Where the control has an inner area, that area takes the focus instead of the outer widget.
  if (QWidget* area = area_figli()) area->setFocus(Qt::OtherFocusReason);
  else w->setFocus(Qt::OtherFocusReason);
}

void Controllo::ZOrder(int posizione) {
  QWidget* w = widget_qt();
  if (!w) return;
  // 0 brings the control in front of its siblings; any other value sends it behind them.
  if (posizione == 0) w->raise();
  else w->lower();
}

namespace {
int profondita_ridisegni = 0;
}  // namespace

// A depth rather than a flag: when one repaint runs inside another, the end of the inner one must
// not make ridisegni_in_corso report that none is under way.
GuardiaRidisegno::GuardiaRidisegno() { ++profondita_ridisegni; }
GuardiaRidisegno::~GuardiaRidisegno() { --profondita_ridisegni; }
int Controllo::ridisegni_in_corso() { return profondita_ridisegni; }

void Controllo::Refresh() {
  // Now, not at the next yield: the program refreshes before work that keeps it busy.
  QWidget* w = widget_qt();
  if (w && w->isVisible()) {
    GuardiaRidisegno guardia;
    w->repaint();
  }
}

void Controllo::Container(Controllo& contenitore) {
  // Such a request is ignored without notice, and the control keeps the container it had.
  if (&contenitore == this || !contenitore.e_contenitore() || e_finestra()) return;
  // A container may not end up inside itself.
  for (Controllo* c = &contenitore; c; c = c->contenitore_)
    if (c == this) return;
  contenitore_ = &contenitore;
  if (!widget_) {
    // Creates the widget now if the new container has one; otherwise the control waits until the
    // container's crea_ora reaches it.
    widget_qt();
    return;
  }
  QWidget* area = contenitore.widget_ ? contenitore.area_figli() : nullptr;
  if (!area) {
    // The new container is not on screen: the widget waits for it.
    distruggi_widget();
    return;
  }
  // Changing the parent makes Qt hide the widget and move it to the corner of the new one, so
  // position and visibility are applied again.
  widget_->setParent(area);
  applica_geometria();
  widget_->setVisible(visibile_);
}

void Controllo::copia_per_load(const Controllo& m, const Controllo*) {
  left_ = m.left_;
  top_ = m.top_;
  width_ = m.width_;
  height_ = m.height_;
  visibile_ = false;  // a loaded element starts hidden
  abilitato_ = m.abilitato_;
  Tag = m.Tag;
  suggerimento_ = m.suggerimento_;
  sfondo_ = m.sfondo_;
  primo_piano_ = m.primo_piano_;
  colori_impostati_ = m.colori_impostati_;
  font_nome_ = m.font_nome_;
  font_punti_ = m.font_punti_;
  font_grassetto_ = m.font_grassetto_;
  font_corsivo_ = m.font_corsivo_;
  puntatore_ = m.puntatore_;
  dimensioni_cambiate();
  // Last, because it may create the widget on the spot, and that widget is built from the values
  // copied above.
  if (m.contenitore_) Container(*m.contenitore_);
}

void Controllo::solleva_click() {
  if (Click) {
    // The handler runs from a copy: it may assign a new Click or destroy the control, and either
    // would otherwise destroy the function while it runs.
    const auto gestore = Click;
    gestore();
  }
}

bool Controllo::evento_qt(QWidget* w, QEvent* e) {
  switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
      gestisci_mouse(e);
      // The answer for mouse events depends on trattiene_mouse alone, even when the control is
      // disabled and gestisci_mouse has raised nothing. Focus events give false whether or not a
      // handler ran.
      return trattiene_mouse();
    case QEvent::FocusIn:
      if (GotFocus) {
        const auto gestore = GotFocus;
        gestore();
      }
      return false;
    case QEvent::FocusOut:
      if (LostFocus) {
        const auto gestore = LostFocus;
        gestore();
      }
      return false;
    default:
      return false;
  }
}

void Controllo::gestisci_mouse(QEvent* e) {
  auto* m = static_cast<QMouseEvent*>(e);
  if (!abilitato_) return;
  QWidget* w = widget_;
  auto* legame = dynamic_cast<LegameControllo*>(w);
  const float x = float(m->position().x());
  const float y = float(m->position().y());
  const int16_t shift = bit_shift_da_qt(unsigned(m->modifiers().toInt()));
  // Asks the widget's link, not this object, whether the control still exists: distruggi_widget
  // clears the owner, while elimina_qt keeps the widget itself until event handling is over.
  auto vivo = [&] { return legame && legame->proprietario == this; };
  switch (e->type()) {
    case QEvent::MouseButtonPress: {
      dopo_doppio_clic_ = false;
      if (m->button() == Qt::LeftButton) premuto_sinistro_ = true;
      if (MouseDown) {
        const auto gestore = MouseDown;
        gestore(bit_pulsanti_da_qt(unsigned(m->button())), shift, x, y);
      }
      break;
    }
    case QEvent::MouseMove: {
      if (MouseMove) {
        const auto gestore = MouseMove;
        // A move reports all the buttons held down; a press or a release reports just the one that
        // changed.
        gestore(bit_pulsanti_da_qt(unsigned(m->buttons().toInt())), shift, x, y);
      }
      break;
    }
    case QEvent::MouseButtonRelease: {
      if (MouseUp) {
        const auto gestore = MouseUp;
        gestore(bit_pulsanti_da_qt(unsigned(m->button())), shift, x, y);
        // The MouseUp handler may have destroyed the control, and the lines below use its members.
        if (!vivo()) return;
      }
      // A click needs a left press seen by this control before the release. For a double click Qt
      // sends press, release, double click, release: the first release raises Click, the second
      // raises only MouseUp because dopo_doppio_clic_ is set.
      const bool clic = m->button() == Qt::LeftButton && premuto_sinistro_ && !dopo_doppio_clic_;
      if (m->button() == Qt::LeftButton) premuto_sinistro_ = false;
      dopo_doppio_clic_ = false;
      QWidget* area = area_figli() ? area_figli() : w;
      // Releasing outside the area after dragging off the control gives no Click. The flags above
      // are already reset, since the handler may destroy the control.
      if (clic && trattiene_mouse() && area && area->rect().contains(m->position().toPoint())) solleva_click();
      break;
    }
    case QEvent::MouseButtonDblClick: {
      // The second press of a double click raises DblClick only; its release no Click.
      dopo_doppio_clic_ = true;
      if (trattiene_mouse() && DblClick) {
        const auto gestore = DblClick;
        gestore();
      }
      break;
    }
    default:
      break;
  }
}

// --- ControlloConTitolo ----------------------------------------------------------------

void ControlloConTitolo::Caption(const std::string& testo) {
  caption_ = testo;
  if (widget_qt()) applica_caption();
}

void ControlloConTitolo::copia_per_load(const Controllo& modello, const Controllo* precedente) {
  // Copied before the base part, which may create the widget at its end and would then show the
  // old caption.
  if (const auto* m = dynamic_cast<const ControlloConTitolo*>(&modello)) caption_ = m->caption_;
  Controllo::copia_per_load(modello, precedente);
}

// --- keys ---------------------------------------------------------------------------------

namespace {

// Finds the first button in order of creation that is marked as Default (or Cancel), belongs to
// this form and can be used now. A hidden or disabled one, or one whose widget is not made yet, is
// passed over, so another marked button can take its place.
CommandButton* pulsante_speciale(Form* form, bool predefinito) {
  for (OggettoInterfaccia* o = OggettoInterfaccia::primo(); o; o = o->successivo()) {
    auto* b = dynamic_cast<CommandButton*>(o);
    if (!b || !(predefinito ? b->Default : b->Cancel)) continue;
    QWidget* w = b->widget_esistente();
    if (!w || !w->isVisible() || !w->isEnabled()) continue;
    if (b->form_di_appartenenza() == form) return b;
  }
  return nullptr;
}

// The byte the character of a key event stands for, -1 when none (or not in code page 1252).
int codice_carattere(const QKeyEvent* e) {
  const QString testo = e->text();
  if (testo.size() != 1) return -1;
  const QChar c = testo[0];
  if (c.unicode() == 127) return -1;  // Delete gives no character on Windows
  const std::string b = cp1252_da_qstring(testo);
  if (b.size() != 1) return -1;
  // A '?' that was not typed as one marks a character the code page lacks.
  if (b[0] == '?' && c != u'?') return -1;
  // Through unsigned char, so that bytes above 127 stay positive: è gives 232, not a negative
  // number that would look like "none".
  return static_cast<unsigned char>(b[0]);
}

}  // namespace

// Offers a key to the program before Qt's own handling: KeyDown or KeyUp first, then KeyPress for
// a press that has a character, then the Default and Cancel buttons. At each stage the form comes
// before the control. True means the key is used up; with false, *sostituisci says whether
// *testo_nuovo replaces the typed character.
bool filtra_tasto(QWidget* destinatario, QKeyEvent* e, bool* sostituisci, QString* testo_nuovo) {
  *sostituisci = false;
  QWidget* finestra = destinatario->window();
  Form* form = dynamic_cast<Form*>(controllo_di(finestra));
  Controllo* controllo = controllo_di(destinatario);
  if (!form && !controllo) return false;
  const bool premuto = e->type() == QEvent::KeyPress;
  // Held keys repeat their KeyDown, never their KeyUp.
  if (!premuto && e->isAutoRepeat()) return false;
  // The handlers may destroy controls, yet both widget pointers are used again after them; while
  // the guard stands, elimina_qt puts the deletions off.
  GuardiaEvento guardia;

  // Form and control are looked up again before each handler, since the one before may have
  // destroyed either. The form gets the key when it is itself the target, when no control is, or
  // when it asks for KeyPreview.
  auto al_form = [&] {
    form = dynamic_cast<Form*>(controllo_di(finestra));
    return form && (controllo == form || controllo == nullptr || form->KeyPreview);
  };
  auto al_controllo = [&]() -> Controllo* {
    controllo = controllo_di(destinatario);
    // The form is left out here, so it does not receive the same key twice when it is the target
    // itself.
    return controllo && controllo != form ? controllo : nullptr;
  };

  const TastoTradotto t =
      traduci_tasto(e->key(), unsigned(e->modifiers().toInt()), unsigned(e->nativeScanCode()), premuto);
  if (t.KeyCode != 0) {
    // One variable goes through both handlers: the control sees what the form's handler made of
    // the code, and 0 from either ends the matter. A KeyDown ended this way also raises no
    // KeyPress.
    int16_t codice = t.KeyCode;
    if (al_form()) {
      const auto gestore = premuto ? form->KeyDown : form->KeyUp;
      if (gestore) {
        gestore(codice, t.Shift);
        if (codice == 0) return true;
      }
    }
    if (Controllo* c = al_controllo()) {
      const auto gestore = premuto ? c->KeyDown : c->KeyUp;
      if (gestore) {
        gestore(codice, t.Shift);
        if (codice == 0) return true;
      }
    }
  }
  if (!premuto) return false;

  const int carattere = codice_carattere(e);
  if (carattere >= 0) {
    int16_t ascii = int16_t(carattere);
    if (al_form() && form->KeyPress) {
      const auto gestore = form->KeyPress;
      gestore(ascii);
      if (ascii == 0) return true;
    }
    if (Controllo* c = al_controllo(); c && c->KeyPress) {
      const auto gestore = c->KeyPress;
      gestore(ascii);
      if (ascii == 0) return true;
    }
    // A handler that turns 'a' (97) into 65 makes the new text "A". A result outside 1 to 255
    // leaves the typed character as it is; 0 has already returned above.
    if (ascii != carattere && ascii > 0 && ascii < 256) {
      *sostituisci = true;
      *testo_nuovo = qstring_da_cp1252(std::string(1, char(ascii)));
    }
  }

  // Enter and Esc reach the Default and Cancel buttons.
  const bool invio = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
  const bool esc = e->key() == Qt::Key_Escape;
  // Shift does not matter here, but with Ctrl or Alt held the key is not meant for these buttons.
  if ((invio || esc) && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    form = dynamic_cast<Form*>(controllo_di(finestra));
    if (!form) return false;
    controllo = controllo_di(destinatario);
    if (invio) {
      // Enter on a focused button is left to that button, and in a multi-line text box it has to
      // start a new line. Esc has no such exceptions and goes on to the Cancel button.
      if (dynamic_cast<CommandButton*>(controllo)) return false;
      if (auto* t = dynamic_cast<TextBox*>(controllo); t && t->MultiLine()) return false;
    }
    if (CommandButton* b = pulsante_speciale(form, invio)) {
      b->premi();
      return true;
    }
  }
  return false;
}

}  // namespace vardomix
