/*
 * Shows modal message and input boxes with Qt, or answers for them without showing anything. Both
 * entry points take the same path: record the request, let a registered answering function reply
 * if there is one, give the default answer when there is no graphical application or visible
 * display, and otherwise build a dialog, centre it on a parent window and run it. The answering
 * functions, the record and the application title live in one shared state object, so settings
 * made before a call affect all later boxes. One integer style decides the buttons, icon and
 * default button.
 */
#include "platform/finestre_messaggio.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "platform/controlli_qt.h"
#include "platform/testo_qt.h"
#include "platform/timer.h"

namespace vardomix {

namespace {

struct Stato {
  std::function<int(const std::string&, int, const std::string&)> risposta;
  std::function<std::string(const std::string&, const std::string&, const std::string&)> risposta_input;
  bool mostra_senza_schermo = false;
  std::vector<FinestraRichiesta> richieste;
  std::string titolo = "Vardomix";
};

// The object is created on first use and not deleted, so it stays usable even while other static
// objects are being destroyed at exit.
Stato& stato() {
  static auto* s = new Stato;
  return *s;
}

struct Pulsante {
  int risposta;
  const char* testo;  // code page 1252
  QMessageBox::ButtonRole ruolo;
};

// The order of the list matters: the default-button bits of the style are an index into it, and
// MsgBox pairs each created button with its answer by position. The list has at least one entry,
// since the values 6 and 7 fall through to a lone OK.
std::vector<Pulsante> pulsanti_di(int stile) {
  switch (stile & 7) {
    case vbOKCancel:
      return {{vbOK, "OK", QMessageBox::AcceptRole}, {vbCancel, "Annulla", QMessageBox::RejectRole}};
    case vbAbortRetryIgnore:
      return {{vbAbort, "Interrompi", QMessageBox::RejectRole},
              {vbRetry, "Riprova", QMessageBox::AcceptRole},
              {vbIgnore, "Ignora", QMessageBox::AcceptRole}};
    case vbYesNoCancel:
      return {{vbYes, "S\xec", QMessageBox::YesRole},
              {vbNo, "No", QMessageBox::NoRole},
              {vbCancel, "Annulla", QMessageBox::RejectRole}};
    case vbYesNo:
      return {{vbYes, "S\xec", QMessageBox::YesRole}, {vbNo, "No", QMessageBox::NoRole}};
    case vbRetryCancel:
      return {{vbRetry, "Riprova", QMessageBox::AcceptRole}, {vbCancel, "Annulla", QMessageBox::RejectRole}};
    default:
      return {{vbOK, "OK", QMessageBox::AcceptRole}};
  }
}

// Bits 8 and 9 hold the place counted from zero, and a place past the last button falls back to
// the first. For vbYesNo + 256 the result is 1, so No; for vbYesNo + 512 it is 2, which two
// buttons do not have, so Yes.
size_t posto_predefinito(int stile, size_t quanti) {
  const size_t scelto = size_t((stile >> 8) & 3);
  return scelto < quanti ? scelto : 0;
}

QString a_capo(const std::string& testo) {
  QString q = qstring_da_cp1252(testo);
  // The pairs go first: replacing lone CRs before them would turn each CR LF into two line breaks.
  q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  q.replace(u'\r', u'\n');
  return q;
}

QString titolo_di(const std::string& titolo) { return qstring_da_cp1252(titolo.empty() ? stato().titolo : titolo); }

bool senza_schermo() { return QGuiApplication::platformName() == QLatin1String("offscreen"); }

// While a box is open, the program's timers keep firing and surfaces keep painting.
class CicloModale {
public:
  CicloModale() {
    // Work is polled every 5 ms by the dialog's own event loop, and stops when this object, and
    // the timer with it, is destroyed.
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [] {
      lavoro_del_ciclo();
      esegui_timer_scaduti();
    });
    timer_.start();
  }

private:
  QTimer timer_;
};

}  // namespace

int risposta_predefinita(int stile) {
  const auto pulsanti = pulsanti_di(stile);
  return pulsanti[posto_predefinito(stile, pulsanti.size())].risposta;
}

void imposta_titolo_applicazione(const std::string& titolo) { stato().titolo = titolo; }

void imposta_risposta_finestre(std::function<int(const std::string&, int, const std::string&)> risposta) {
  stato().risposta = std::move(risposta);
}

void imposta_risposta_input(
    std::function<std::string(const std::string&, const std::string&, const std::string&)> risposta) {
  stato().risposta_input = std::move(risposta);
}

void mostra_finestre_senza_schermo(bool mostra) { stato().mostra_senza_schermo = mostra; }

QWidget* finestra_madre() {
  if (!applicazione_grafica()) return nullptr;
  if (QWidget* attiva = QApplication::activeWindow()) return attiva;
  // Without an active window the largest visible, unminimised one is taken. The comparison is
  // strict, so the first of equal areas wins and a window of zero area is not chosen.
  QWidget* scelta = nullptr;
  long long area = 0;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!w->isVisible() || w->isMinimized()) continue;
    const long long a = static_cast<long long>(w->width()) * w->height();
    if (a > area) {
      area = a;
      scelta = w;
    }
  }
  return scelta;
}

void centra_su_madre(QWidget& dialogo, const QWidget* madre) {
  if (madre == nullptr) return;
  // Left to the window system a dialog may open anywhere (partly off the main window, or at
  // the screen's corner where no window manager places it).
  const QRect cornice = madre->frameGeometry();
  // This reads the dialog's current size, so callers run adjustSize first.
  QPoint angolo = cornice.center() - QPoint(dialogo.width() / 2, dialogo.height() / 2);
  if (const QScreen* schermo = madre->screen()) {
    const QRect utile = schermo->availableGeometry();
    // QRect::right() is the last pixel inside, hence the + 1: on a screen of 0 to 1919 a dialog
    // 400 wide may start at 1520 at most. The inner max keeps the bounds in the order std::clamp
    // requires; a dialog wider than the screen is aligned to its left edge.
    angolo.setX(std::clamp(angolo.x(), utile.left(), std::max(utile.left(), utile.right() + 1 - dialogo.width())));
    angolo.setY(std::clamp(angolo.y(), utile.top(), std::max(utile.top(), utile.bottom() + 1 - dialogo.height())));
  }
  dialogo.move(angolo);
}

// The reference is to the live list, so a later box or a clear can invalidate references to its
// elements.
const std::vector<FinestraRichiesta>& finestre_richieste() { return stato().richieste; }
void azzera_finestre_richieste() { stato().richieste.clear(); }

int MsgBox(const std::string& prompt, int stile, const std::string& titolo) {
  auto& s = stato();
  FinestraRichiesta r;
  r.prompt = prompt;
  r.stile = stile;
  r.titolo = titolo;
  s.richieste.push_back(r);
  if (s.risposta) {
    // A copy is called, so the function may replace or clear the registered one while it is still
    // running.
    const auto risposta = s.risposta;
    return risposta(prompt, stile, titolo);
  }
  if (!applicazione_grafica() || (senza_schermo() && !s.mostra_senza_schermo)) return risposta_predefinita(stile);

  QWidget* madre = finestra_madre();
  QMessageBox finestra(madre);
  finestra.setWindowTitle(titolo_di(titolo));
  // Left to its automatic format, Qt could read a prompt containing tags as rich text.
  finestra.setTextFormat(Qt::PlainText);
  finestra.setText(a_capo(prompt));
  // The icon is a number in bits 4 to 6, not a set of flags: 48 equals 32 + 16 but has its own
  // icon. Hence the whole masked field is compared.
  switch (stile & 0x70) {
    case vbCritical: finestra.setIcon(QMessageBox::Critical); break;
    case vbQuestion: finestra.setIcon(QMessageBox::Question); break;
    case vbExclamation: finestra.setIcon(QMessageBox::Warning); break;
    case vbInformation: finestra.setIcon(QMessageBox::Information); break;
    default: break;
  }
  const auto pulsanti = pulsanti_di(stile);
  std::vector<QPushButton*> creati;
  QPushButton* annulla = nullptr;
  for (const auto& p : pulsanti) {
    QPushButton* b = finestra.addButton(qstring_da_cp1252(p.testo), p.ruolo);
    creati.push_back(b);
    if (p.risposta == vbCancel) annulla = b;
  }
  QPushButton* predefinito = creati[posto_predefinito(stile, creati.size())];
  finestra.setDefaultButton(predefinito);
  // Escape and the window's close control act as Cancel where it exists, otherwise as the default
  // button; with vbYesNo + 256, Escape therefore answers No.
  finestra.setEscapeButton(annulla ? annulla : predefinito);
  finestra.adjustSize();
  centra_su_madre(finestra, madre);
  {
    // The inner scope ends the polling as soon as the dialog closes, before the answer is worked
    // out.
    CicloModale ciclo;
    GuardiaEvento guardia;
    finestra.exec();
  }
  const QAbstractButton* premuto = finestra.clickedButton();
  for (size_t i = 0; i < creati.size(); ++i)
    if (creati[i] == premuto) return pulsanti[i].risposta;
  // Reached when the dialog ended without one of the created buttons being recorded as clicked.
  return annulla ? vbCancel : risposta_predefinita(stile);
}

std::string InputBox(const std::string& prompt, const std::string& titolo, const std::string& predefinito) {
  auto& s = stato();
  FinestraRichiesta r;
  r.input = true;
  r.prompt = prompt;
  r.titolo = titolo;
  r.predefinito = predefinito;
  s.richieste.push_back(r);
  if (s.risposta_input) {
    const auto risposta = s.risposta_input;
    return risposta(prompt, titolo, predefinito);
  }
  // An unshown box returns the default text, unlike a cancelled one, which returns an empty
  // string.
  if (!applicazione_grafica() || (senza_schermo() && !s.mostra_senza_schermo)) return predefinito;

  QWidget* madre = finestra_madre();
  QInputDialog finestra(madre);
  finestra.setWindowTitle(titolo_di(titolo));
  finestra.setLabelText(a_capo(prompt));
  finestra.setTextValue(qstring_da_cp1252(predefinito));
  finestra.setOkButtonText(QStringLiteral("OK"));
  finestra.setCancelButtonText(QStringLiteral("Annulla"));
  finestra.adjustSize();
  centra_su_madre(finestra, madre);
  int esito = 0;
  {
    CicloModale ciclo;
    GuardiaEvento guardia;
    esito = finestra.exec();
  }
  // A caller cannot tell cancelling from confirming an empty field, as both give an empty string.
  if (esito != QDialog::Accepted) return {};
  return cp1252_da_qstring(finestra.textValue());
}

}  // namespace vardomix
