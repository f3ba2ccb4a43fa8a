#include "platform/processi.h"

#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace vardomix {

bool avvia_programma(const std::string& percorso_nativo, const std::string& cartella_lavoro) {
  if (percorso_nativo.empty()) return false;
  const QFileInfo programma(QString::fromStdString(percorso_nativo));
  // isFile() and isExecutable() follow a symbolic link to what it names.
  if (!programma.exists() || !programma.isFile() || !programma.isExecutable()) return false;

  QString cartella = cartella_lavoro.empty() ? programma.absolutePath() : QString::fromStdString(cartella_lavoro);
  const QFileInfo info_cartella(cartella);
  if (!info_cartella.isDir()) return false;

  // The absolute path, so that the name is never looked up in the search path; no
  // arguments and no shell, so nothing in the name is interpreted.
  return QProcess::startDetached(programma.absoluteFilePath(), QStringList(), info_cartella.absoluteFilePath());
}

}  // namespace vardomix
