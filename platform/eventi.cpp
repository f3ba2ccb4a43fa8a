#include "platform/eventi.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <memory>

#include "platform/timer.h"

namespace vardomix {

namespace {
std::unique_ptr<QApplication> applicazione;
}

void inizializza_applicazione(int& argc, char** argv) {
  if (!applicazione) applicazione = std::make_unique<QApplication>(argc, argv);
}

void DoEvents() {
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  esegui_timer_scaduti();
}

std::string cartella_programma() {
  return QDir::cleanPath(QCoreApplication::applicationDirPath()).toStdString();
}

bool altra_istanza_attiva(const std::string&) { return false; }

void termina_applicazione() { QCoreApplication::quit(); }

void chiudi_applicazione() { applicazione.reset(); }

}  // namespace vardomix
