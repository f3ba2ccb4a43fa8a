#include "platform/superficie.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <cstring>

#include "platform/file_vb.h"

namespace vardomix {

namespace {

// Surfaces larger than this are refused (a damaged picture header must not allocate
// gigabytes): at most the widest canvas a side and 64 million pixels.
constexpr int lato_massimo = Superficie::larghezza_tela_massima;
constexpr int64_t pixel_massimi = int64_t(64) * 1024 * 1024;

bool dimensioni_accettabili(int larghezza, int altezza) {
  return larghezza >= 0 && altezza >= 0 && larghezza <= lato_massimo && altezza <= lato_massimo &&
         int64_t(larghezza) * altezza <= pixel_massimi;
}

}  // namespace

Superficie::Superficie(int larghezza, int altezza, COLORREF sfondo) : BackColor(sfondo) {
  if (!dimensioni_accettabili(larghezza, altezza) || larghezza == 0 || altezza == 0) return;
  larghezza_ = larghezza;
  altezza_ = altezza;
  pixel_.assign(size_t(larghezza) * size_t(altezza), pixel_da_colore(sfondo));
}

void Superficie::ridimensiona(int larghezza, int altezza) {
  larghezza = std::max(larghezza, 0);
  altezza = std::max(altezza, 0);
  if (!dimensioni_accettabili(larghezza, altezza)) return;
  if (larghezza == 0 || altezza == 0) larghezza = altezza = 0;
  if (larghezza == larghezza_ && altezza == altezza_) return;
  std::vector<uint32_t> nuovi(size_t(larghezza) * size_t(altezza), pixel_da_colore(BackColor));
  const int w = std::min(larghezza, larghezza_);
  const int h = std::min(altezza, altezza_);
  for (int y = 0; y < h; ++y)
    std::memcpy(nuovi.data() + size_t(y) * size_t(larghezza), riga(y), size_t(w) * sizeof(uint32_t));
  pixel_.swap(nuovi);
  larghezza_ = larghezza;
  altezza_ = altezza;
  segna_modificata();
}

void Superficie::riempi(COLORREF colore) {
  std::fill(pixel_.begin(), pixel_.end(), pixel_da_colore(colore));
  segna_modificata();
}

bool Superficie::carica_bmp(const std::string& percorso_nativo, int larghezza_massima) {
  troppo_grande_.clear();
  if (!file_regolare(percorso_nativo)) return false;  // a pipe would block the reader
  QImageReader lettore(QFile::decodeName(QByteArray::fromStdString(percorso_nativo)));
  // A wider picture than usual may fill more memory than the reader allows by default; the
  // surface's own limits below still hold.
  if (larghezza_massima > larghezza_immagine_massima)
    lettore.setAllocationLimit(std::max(lettore.allocationLimit(), int(pixel_massimi * 4 >> 20) + 1));
  // A few header bytes can declare millions of pixels that the decoder would then fill
  // (seconds for a 149-byte file): the declared size is checked first.
  const auto mostrabile = [this, larghezza_massima](const QSize& d) {
    if (d.width() <= larghezza_massima && d.height() <= altezza_immagine_massima &&
        dimensioni_accettabili(d.width(), d.height()))
      return true;
    troppo_grande_ = std::to_string(d.width()) + " x " + std::to_string(d.height());
    return false;
  };
  const QSize dichiarata = lettore.size();
  if (dichiarata.isValid() && !mostrabile(dichiarata)) return false;
  QImage immagine;
  if (!lettore.read(&immagine) || immagine.isNull()) return false;
  if (!mostrabile(immagine.size()) || !dimensioni_accettabili(immagine.width(), immagine.height())) return false;
  immagine = immagine.convertToFormat(QImage::Format_RGB32);
  if (immagine.isNull()) return false;
  const int w = immagine.width();
  const int h = immagine.height();
  std::vector<uint32_t> nuovi(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y) {
    const auto* sorgente = reinterpret_cast<const uint32_t*>(immagine.constScanLine(y));
    uint32_t* destinazione = nuovi.data() + size_t(y) * size_t(w);
    for (int x = 0; x < w; ++x) destinazione[x] = sorgente[x] | 0xff000000u;
  }
  pixel_.swap(nuovi);
  larghezza_ = w;
  altezza_ = h;
  segna_modificata();
  return true;
}

bool Superficie::salva_bmp(const std::string& percorso_nativo) const {
  if (vuota() || percorso_nativo.empty()) return false;
  const QImage vista(reinterpret_cast<const uchar*>(pixel_.data()), larghezza_, altezza_,
                     larghezza_ * int(sizeof(uint32_t)), QImage::Format_RGB32);
  const QImage immagine = vista.convertToFormat(QImage::Format_RGB888);
  if (immagine.isNull()) return false;
  QByteArray byte;
  QBuffer memoria(&byte);
  if (!memoria.open(QIODevice::WriteOnly) || !immagine.save(&memoria, "BMP")) return false;
  return scrivi_file_intero(percorso_nativo, reinterpret_cast<const uint8_t*>(byte.constData()), size_t(byte.size()));
}

}  // namespace vardomix
