#pragma once
// The manual's pictures: with VARDOMIX_FOTO naming a folder, a drive writes the window as it
// stands (the desk with the view over it) there as <name>.png, at the place its section names.
#include <QImage>
#include <QString>
#include <cstdlib>
#include <string>

#include "frame/form1.h"

namespace vardomix::foto_manuale {

inline void fotografa_finestra(const std::string& nome) {
  const char* cartella = std::getenv("VARDOMIX_FOTO");
  if (cartella == nullptr || *cartella == 0) return;
  const int w = Form1.larghezza(), h = Form1.altezza();
  QImage im(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) im.setPixel(x, y, Form1.dati()[size_t(y) * size_t(w) + size_t(x)] | 0xff000000u);
  const int vx = Form1.Picture2.Left(), vy = Form1.Picture2.Top();
  const int vw = Form1.Picture2.larghezza(), vh = Form1.Picture2.altezza();
  for (int y = 0; y < vh; ++y)
    for (int x = 0; x < vw; ++x)
      if (vx + x >= 0 && vx + x < w && vy + y >= 0 && vy + y < h)
        im.setPixel(vx + x, vy + y, Form1.Picture2.dati()[size_t(y) * size_t(vw) + size_t(x)] | 0xff000000u);
  im.save(QString::fromStdString(std::string(cartella) + "/" + nome + ".png"));
}

}  // namespace vardomix::foto_manuale
