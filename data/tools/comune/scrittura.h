#pragma once
// How the data generators write their files into the program folder: every file is written
// beside its place and renamed onto it, so that a failed run leaves no half-written file
// behind. Also the generators' common start: the usage check and the off-screen Qt
// application their drawing needs.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <cstdio>
#include <string>

#include "data/tools/comune/registro_quadranti.h"

namespace scrittura {

// A picture as 24-bit RGB in `formato` (at `qualita` where the format has one).
inline bool scrivi_immagine(const QImage& im, const std::string& percorso, const char* formato = "BMP",
                            int qualita = -1) {
  const QString provvisorio = QString::fromStdString(percorso + ".tmp");
  if (!im.convertToFormat(QImage::Format_RGB888).save(provvisorio, formato, qualita) ||
      std::rename(provvisorio.toLocal8Bit().constData(), percorso.c_str()) != 0) {
    std::remove(provvisorio.toLocal8Bit().constData());
    return false;
  }
  return true;
}

// scrivi_immagine of a BMP, a failure reported on the error stream.
inline bool salva_bmp(const QImage& im, const std::string& percorso) {
  if (scrivi_immagine(im, percorso)) return true;
  std::fprintf(stderr, "impossibile scrivere %s\n", percorso.c_str());
  return false;
}

inline bool scrivi_testo(const std::string& percorso, const std::string& contenuto) {
  const std::string provvisorio = percorso + ".tmp";
  FILE* f = std::fopen(provvisorio.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(contenuto.data(), 1, contenuto.size(), f) == contenuto.size();
  if (std::fclose(f) != 0 || !ok || std::rename(provvisorio.c_str(), percorso.c_str()) != 0) {
    std::remove(provvisorio.c_str());
    return false;
  }
  return true;
}

// Writes where the instrument faces drawn in this run put their numbers and words (the record
// of registro_quadranti.h) to `percorso`, creating its folder.
inline bool scrivi_quadranti(const std::string& percorso) {
  const QString cartella = QFileInfo(QString::fromStdString(percorso)).absolutePath();
  if (QDir().mkpath(cartella) && scrivi_testo(percorso, primitive_banco::registro_quadranti.testo())) return true;
  std::fprintf(stderr, "impossibile scrivere %s\n", percorso.c_str());
  return false;
}

// The main of a generator that takes one argument (`argomento` names it in the usage line):
// esegui(argument) runs with an off-screen Qt application and gives the exit status. An
// optional second argument names the file that receives the faces' record.
template <class F>
int principale(int argc, char** argv, const char* argomento, F&& esegui) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "uso: %s %s [<file dei quadranti>]\n", argv[0], argomento);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const int esito = esegui(std::string(argv[1]));
  if (esito == 0 && argc == 3 && !scrivi_quadranti(argv[2])) return 1;
  return esito;
}

}  // namespace scrittura
