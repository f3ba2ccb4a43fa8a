#include "platform/eventi.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLockFile>
#include <QScreen>
#include <QStandardPaths>
#include <cstdio>
#include <exception>
#include <map>
#include <memory>

#include "platform/caratteri.h"
#include "platform/controlli.h"
#include "platform/controlli_qt.h"
#include "platform/timer.h"

namespace vardomix {

namespace {

// Keys pass through the program's handlers (form preview, control handlers, Default and
// Cancel buttons) before the window system delivers them. A handler's exception must not
// cross the window system's event dispatch: it is reported and the event counts as used.
class Applicazione : public QApplication {
public:
  Applicazione(int& argc, char** argv) : QApplication(argc, argv) {}

  bool notify(QObject* destinatario, QEvent* e) override {
    try {
      const QEvent::Type tipo = e->type();
      if ((tipo == QEvent::KeyPress || tipo == QEvent::KeyRelease) && destinatario->isWidgetType()) {
        auto* tasto = static_cast<QKeyEvent*>(e);
        bool sostituisci = false;
        QString testo;
        if (filtra_tasto(static_cast<QWidget*>(destinatario), tasto, &sostituisci, &testo)) return true;
        if (sostituisci) {
          QKeyEvent copia(tasto->type(), tasto->key(), tasto->modifiers(), tasto->nativeScanCode(),
                          tasto->nativeVirtualKey(), tasto->nativeModifiers(), testo, tasto->isAutoRepeat(),
                          quint16(tasto->count()));
          return QApplication::notify(destinatario, &copia);
        }
      }
      return QApplication::notify(destinatario, e);
    } catch (const std::exception& errore) {
      std::fprintf(stderr, "vardomix: error in an event handler: %s\n", errore.what());
      return true;
    }
  }
};

std::unique_ptr<Applicazione> applicazione;

// Locks held by this instance, by folder.
std::map<std::string, std::unique_ptr<QLockFile>>& blocchi() {
  static auto* b = new std::map<std::string, std::unique_ptr<QLockFile>>;
  return *b;
}

// 1: locked by us; 0: held by another live process; -1: could not tell (no such place).
int prova_blocco(const QString& percorso, std::unique_ptr<QLockFile>& tenuto) {
  auto blocco = std::make_unique<QLockFile>(percorso);
  blocco->setStaleLockTime(0);  // only a dead owner frees a lock, never its age
  if (blocco->tryLock(0)) {
    tenuto = std::move(blocco);
    return 1;
  }
  return blocco->error() == QLockFile::LockFailedError ? 0 : -1;
}

}  // namespace

void inizializza_applicazione(int& argc, char** argv) {
  if (applicazione) return;
  applicazione = std::make_unique<Applicazione>(argc, argv);
  QApplication::setStyle(QStringLiteral("Fusion"));
  registra_caratteri();
  QApplication::setFont(font_per("MS Sans Serif", 8.25, false, false));
}

bool applicazione_esistente() { return applicazione != nullptr; }

void DoEvents() {
  if (applicazione) {
    lavoro_del_ciclo();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
  esegui_timer_scaduti();
}

std::string cartella_programma() {
  return QDir::cleanPath(QCoreApplication::applicationDirPath()).toStdString();
}

bool altra_istanza_attiva(const std::string& cartella) {
  const QString nativa = QDir::cleanPath(QFile::decodeName(QByteArray::fromStdString(cartella)));
  const std::string chiave = nativa.toStdString();
  auto& tenuti = blocchi();
  if (tenuti.count(chiave)) return false;
  std::unique_ptr<QLockFile> tenuto;
  int esito = prova_blocco(nativa + QStringLiteral("/.vardomix.lock"), tenuto);
  if (esito < 0) {
    // The folder cannot be written: a lock in the runtime folder, named after the folder.
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty()) runtime = QDir::tempPath();
    const QByteArray impronta =
        QCryptographicHash::hash(QFileInfo(nativa).absoluteFilePath().toUtf8(), QCryptographicHash::Sha1).toHex();
    esito = prova_blocco(runtime + QStringLiteral("/vardomix-") + QString::fromLatin1(impronta.left(16)) +
                             QStringLiteral(".lock"),
                         tenuto);
  }
  if (esito == 1) tenuti[chiave] = std::move(tenuto);
  return esito == 0;
}

void termina_applicazione() { QCoreApplication::quit(); }

void chiudi_applicazione() {
  if (!applicazione) return;
  imposta_puntatore_schermo(0);
  OggettoInterfaccia::rilascia_tutti();
  applicazione.reset();
}

int larghezza_schermo() {
  if (!applicazione) return 0;
  const QScreen* schermo = QGuiApplication::primaryScreen();
  return schermo ? schermo->geometry().width() : 0;
}

int altezza_schermo() {
  if (!applicazione) return 0;
  const QScreen* schermo = QGuiApplication::primaryScreen();
  return schermo ? schermo->geometry().height() : 0;
}

int bit_per_pixel_schermo() {
  if (!applicazione) return 0;
  const QScreen* schermo = QGuiApplication::primaryScreen();
  if (!schermo) return 0;
  // A true-colour display reports a depth of 24 (X11) but keeps every pixel in 32 bits, as
  // the drawing layer does: only displays below true colour count as less.
  const int profondita = schermo->depth();
  return profondita >= 24 ? 32 : profondita;
}

}  // namespace vardomix
