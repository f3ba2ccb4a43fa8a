#pragma once
// The Qt side of the controls, for the platform layer only.
#include <QEvent>
#include <QFont>
#include <QKeyEvent>
#include <QString>
#include <QWidget>
#include <utility>

#include "platform/controlli.h"

namespace vardomix {

// True when a QApplication exists (widgets can be made).
bool applicazione_grafica();
// The window a dialog belongs to: the active one, else the largest visible top-level
// window (the main window); null when none is shown.
QWidget* finestra_madre();
// Places a dialog (already sized) at the centre of the window it belongs to, kept on that
// window's screen; a dialog without such a window is left where it is.
void centra_su_madre(QWidget& dialogo, const QWidget* madre);
// Deletes a window-system object now, or after the event being handled when one is.
void elimina_qt(QObject* o);
// Held around a repaint that the program asks for (Refresh).
struct GuardiaRidisegno {
  GuardiaRidisegno();
  ~GuardiaRidisegno();
  GuardiaRidisegno(const GuardiaRidisegno&) = delete;
  GuardiaRidisegno& operator=(const GuardiaRidisegno&) = delete;
};
// Marks the handling of a window-system event (deletions wait until it ends).
struct GuardiaEvento {
  GuardiaEvento();
  ~GuardiaEvento();
  GuardiaEvento(const GuardiaEvento&) = delete;
  GuardiaEvento& operator=(const GuardiaEvento&) = delete;
};
// Surfaces whose widget exists are repainted at the yield when drawn since their last paint.
void registra_superficie(Controllo* c, Superficie* s);

// Every widget of a control knows its control.
class LegameControllo {
public:
  virtual ~LegameControllo() = default;
  Controllo* proprietario = nullptr;
};

// A widget of class Base that hands its events to its control first and tells it when it
// goes away.
template <class Base>
class WidgetDi : public Base, public LegameControllo {
public:
  template <class... Argomenti>
  explicit WidgetDi(Controllo* controllo, Argomenti&&... argomenti) : Base(std::forward<Argomenti>(argomenti)...) {
    proprietario = controllo;
  }
  ~WidgetDi() override {
    if (proprietario) proprietario->widget_perso(this);
  }

protected:
  bool event(QEvent* e) override {
    GuardiaEvento guardia;
    if (proprietario && proprietario->evento_qt(this, e)) return true;
    return Base::event(e);
  }
};

// The control a widget belongs to (the widget itself or one of its parents inside the same
// window), or null.
Controllo* controllo_di(QWidget* w);

// Key events before the window system delivers them: the form's preview, the control's
// own handlers, Default and Cancel buttons. Returns true when the event is used up; sets
// *testo_nuovo when a KeyPress handler changed the character (the caller delivers a copy
// with that text instead).
bool filtra_tasto(QWidget* destinatario, QKeyEvent* e, bool* sostituisci, QString* testo_nuovo);

// Work of the yield besides the window system's events: repaint of surfaces drawn since
// their last paint, deletions that waited for the end of an event.
void lavoro_del_ciclo();

// The part of a surface's widget to repaint: the box of its pixels changed since they were
// last all shown (empty: nothing to paint).
QRect zona_da_mostrare(const Superficie& s);
// A paint of the widget covering `dipinta` (widget pixels) has shown the surface: when it
// covers every pixel changed, the surface counts as shown in its present version.
void dipinta_zona(Superficie& s, uint64_t& versione_dipinta, const QRect& dipinta);
// Repaints now the changed part of a surface shown by the widget, if any, and counts it shown.
void mostra_ora(QWidget* w, Superficie& s, uint64_t& versione_dipinta);
// The same for a form's drawing area and for every picture box on it.
void mostra_form_ora(QWidget* area, Superficie& form, uint64_t& versione_dipinta);

// The font for a control's font settings (points at 96 dpi).
QFont font_per(const std::string& nome, double punti, bool grassetto, bool corsivo);
// Applies a pointer shape to a widget (0 = inherit).
void applica_puntatore(QWidget* w, int forma);
// Caption text with the access-key markers removed ("&&" stays as "&").
QString senza_tasti_accesso(const QString& testo);

}  // namespace vardomix
