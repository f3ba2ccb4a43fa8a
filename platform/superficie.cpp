#include "platform/superficie.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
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

// Little-endian fields of a header.
uint32_t campo_32(const QByteArray& b, int i) {
  return uint32_t(uint8_t(b[i])) | uint32_t(uint8_t(b[i + 1])) << 8 | uint32_t(uint8_t(b[i + 2])) << 16 |
         uint32_t(uint8_t(b[i + 3])) << 24;
}
uint32_t campo_16(const QByteArray& b, int i) { return uint32_t(uint8_t(b[i])) | uint32_t(uint8_t(b[i + 1])) << 8; }

// A Windows bitmap's header as far as it is read here: what it declares, and for an
// uncompressed one where its rows start, their length and order.
struct testata_bitmap {
  intestazione_immagine t;
  int64_t inizio = 0;      // of the first row in the file
  int64_t riga = 0;        // bytes a row, padded to 4
  int bit = 0;             // a pixel
  bool dall_alto = false;  // rows top-down
  bool rgb = false;        // no compression and no colour masks: the bytes are the colours
};

// The sizes of info header a Windows bitmap can have: the old core header, and the five
// versions of the newer one. The decoder takes any other size below 40 for a core header and
// returns a picture of the size it reads there, its pixels never written.
bool testata_definita(uint32_t lunghezza) {
  for (uint32_t l : {12u, 40u, 52u, 56u, 64u, 108u, 124u})
    if (lunghezza == l) return true;
  return false;
}

// A Windows bitmap's header: false for a file without the "BM" signature, which is left to the
// decoder's size query. A signed file is taken as a bitmap and nothing else: it is damaged
// (danneggiata) when its info header is of a size the format does not define, ends within the
// file's first bytes, or declares no pixels or a depth above 32 bits. Otherwise its size (rows
// top-down give a negative height, which the decoder's own size query does not report), and
// whether the file ends before the last of the rows it declares, each padded to 4 bytes, from
// where its pixels start (no earlier than the end of the header: the decoder reads them from
// there when the offset points before it). Only an uncompressed bitmap (no compression, or
// colour masks) can be short: a compressed one may hold a large picture in a small file.
bool leggi_testata_bitmap(QFile& file, testata_bitmap& b) {
  intestazione_immagine& t = b.t;
  const QByteArray testa = file.read(54);
  if (testa.size() < 2 || testa[0] != 'B' || testa[1] != 'M') return false;
  t.danneggiata = true;
  if (testa.size() < 18) return true;
  const uint32_t inizio_dati = campo_32(testa, 10);
  const uint32_t lunghezza_testata = campo_32(testa, 14);
  if (!testata_definita(lunghezza_testata)) return true;
  int64_t larghezza = 0, altezza = 0, bit = 0;
  uint32_t compressione = 0;
  if (lunghezza_testata == 12) {  // the old core header: 16-bit sizes, never compressed
    if (testa.size() < 26) return true;
    larghezza = campo_16(testa, 18);
    altezza = campo_16(testa, 20);
    bit = campo_16(testa, 24);
  } else {
    if (testa.size() < 34) return true;
    compressione = campo_32(testa, 30);
    larghezza = int32_t(campo_32(testa, 18));
    altezza = int32_t(campo_32(testa, 22));
    bit = campo_16(testa, 28);
  }
  const bool compressa = compressione != 0 && compressione != 3 && compressione != 6;
  b.dall_alto = altezza < 0;
  altezza = std::abs(altezza);
  // No pixels, or none to measure them by (a depth of 0 goes only with a picture of another
  // format inside).
  if (larghezza <= 0 || altezza == 0 || (bit == 0 && !compressa)) return true;
  t.dichiarata = true;
  t.larghezza = int(std::min<int64_t>(larghezza, INT32_MAX));
  t.altezza = int(std::min<int64_t>(altezza, INT32_MAX));
  // No surface holds more than the widest canvas a side, and no decoder more than 32 bits a
  // pixel: such a header is taken at the size it declares (and refused for it) without measuring
  // its rows, whose length times their number would not fit in 64 bits (2^31 px a side at up to
  // 65,535 bits a pixel). Within these bounds the product stays below 2^35.
  t.danneggiata = bit > 32 || file.size() < 14 + int64_t(lunghezza_testata);
  if (larghezza > lato_massimo || altezza > lato_massimo || bit > 32) return true;
  t.bitmap_non_compressa = !compressa;
  b.bit = int(bit);
  b.rgb = compressione == 0;
  b.riga = (larghezza * bit + 31) / 32 * 4;
  b.inizio = std::max<int64_t>(inizio_dati, 14 + int64_t(lunghezza_testata));
  t.troncata = !compressa && file.size() < b.inizio + b.riga * altezza;
  return true;
}

// What a file declares: a bitmap's own header, else the decoder's size query.
intestazione_immagine leggi_intestazione(QFile& file, testata_bitmap& b) {
  if (leggi_testata_bitmap(file, b)) return b.t;
  b = {};
  file.seek(0);
  QImageReader lettore(&file);
  const QSize d = lettore.size();
  if (d.isValid()) {
    b.t.dichiarata = true;
    b.t.larghezza = d.width();
    b.t.altezza = d.height();
  }
  return b.t;
}

// The rows of an uncompressed 24-bit bitmap (what the program writes: its charts, the desk and
// scene pictures), whole in its file, read one at a time straight into the pixels: the chart of
// a day's run is 127 MB of them, which the general decoder takes seconds to fill and then a
// second whole copy to hand over.
bool leggi_righe_24_bit(QFile& file, const testata_bitmap& b, std::vector<uint32_t>& pixel) {
  const int w = b.t.larghezza, h = b.t.altezza;
  if (!file.seek(b.inizio)) return false;
  pixel.resize(size_t(w) * size_t(h));
  std::vector<char> riga(size_t(b.riga));
  for (int k = 0; k < h; ++k) {
    if (file.read(riga.data(), b.riga) != b.riga) return false;
    const auto* s = reinterpret_cast<const uint8_t*>(riga.data());
    uint32_t* d = pixel.data() + size_t(b.dall_alto ? k : h - 1 - k) * size_t(w);
    for (int x = 0; x < w; ++x, s += 3) d[x] = 0xff000000u | uint32_t(s[2]) << 16 | uint32_t(s[1]) << 8 | s[0];
  }
  return true;
}

}  // namespace

intestazione_immagine leggi_intestazione_immagine(const std::string& percorso_nativo) {
  if (!file_regolare(percorso_nativo)) return {};
  QFile file(QFile::decodeName(QByteArray::fromStdString(percorso_nativo)));
  if (!file.open(QIODevice::ReadOnly)) return {};
  testata_bitmap b;
  return leggi_intestazione(file, b);
}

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
  if (larghezza >= larghezza_ && altezza >= altezza_ && !pixel_.empty()) {
    allarga(larghezza, altezza);
    return;
  }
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

// Grown in its own store: the rows move from the last to the first to their new places, each
// beyond its old end, so none is overwritten before it has moved, and only the old pixels are
// ever held twice (a chart grown from one template to forty is not held beside its template's
// worth of rows again).
void Superficie::allarga(int larghezza, int altezza) {
  const uint32_t sfondo = pixel_da_colore(BackColor);
  const size_t w = size_t(larghezza_), W = size_t(larghezza);
  pixel_.reserve(W * size_t(altezza));
  pixel_.resize(W * size_t(altezza), sfondo);
  for (size_t y = size_t(altezza_); y-- > 0;) {
    uint32_t* riga = pixel_.data() + y * W;
    std::memmove(riga, pixel_.data() + y * w, w * sizeof(uint32_t));
    std::fill(riga + w, riga + W, sfondo);
  }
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
  QFile file(QFile::decodeName(QByteArray::fromStdString(percorso_nativo)));
  if (!file.open(QIODevice::ReadOnly)) return false;
  // A few header bytes can declare millions of pixels that the decoder would then fill
  // (seconds for a 149-byte file): the declared size is checked first, and a bitmap too short
  // for the rows it declares is not read.
  const auto mostrabile = [this, larghezza_massima](const QSize& d) {
    if (d.width() <= larghezza_massima && d.height() <= altezza_immagine_massima &&
        dimensioni_accettabili(d.width(), d.height()))
      return true;
    troppo_grande_ = std::to_string(d.width()) + " x " + std::to_string(d.height());
    return false;
  };
  testata_bitmap bitmap;
  const intestazione_immagine testata = leggi_intestazione(file, bitmap);
  if (testata.dichiarata && !mostrabile(QSize(testata.larghezza, testata.altezza))) return false;
  if (testata.troncata || testata.danneggiata) return false;
  std::vector<uint32_t> nuovi;
  const auto prendi = [this, &nuovi](int w, int h) {
    pixel_.swap(nuovi);
    larghezza_ = w;
    altezza_ = h;
    segna_modificata();
    return true;
  };
  if (testata.bitmap_non_compressa && bitmap.rgb && bitmap.bit == 24)
    return leggi_righe_24_bit(file, bitmap, nuovi) && prendi(testata.larghezza, testata.altezza);

  file.seek(0);
  QImageReader lettore(&file);
  // A wider picture than usual may fill more memory than the reader allows by default; the
  // surface's own limits below still hold.
  if (larghezza_massima > larghezza_immagine_massima)
    lettore.setAllocationLimit(std::max(lettore.allocationLimit(), int(pixel_massimi * 4 >> 20) + 1));
  QImage immagine;
  if (!lettore.read(&immagine) || immagine.isNull()) return false;
  if (!mostrabile(immagine.size()) || !dimensioni_accettabili(immagine.width(), immagine.height())) return false;
  immagine = immagine.convertToFormat(QImage::Format_RGB32);
  if (immagine.isNull()) return false;
  const int w = immagine.width();
  const int h = immagine.height();
  nuovi.resize(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y) {
    const auto* sorgente = reinterpret_cast<const uint32_t*>(immagine.constScanLine(y));
    uint32_t* destinazione = nuovi.data() + size_t(y) * size_t(w);
    for (int x = 0; x < w; ++x) destinazione[x] = sorgente[x] | 0xff000000u;
  }
  return prendi(w, h);
}

// The rows go to the file one at a time, bottom row first, through a buffer of 16 KB: the
// chart of a long run is 127 MB of pixels, and a converted copy and an encoded
// one beside it would take more than twice that again.
bool Superficie::salva_bmp(const std::string& percorso_nativo) const {
  if (vuota() || percorso_nativo.empty()) return false;
  const size_t riga_file = (size_t(larghezza_) * 3 + 3) / 4 * 4;
  const uint64_t pixel_file = uint64_t(riga_file) * uint64_t(altezza_);
  if (54 + pixel_file > UINT32_MAX) return false;
  std::vector<uint8_t> testata(54, 0);
  const auto metti = [&testata](size_t i, uint32_t v, int byte) {
    for (int k = 0; k < byte; ++k) testata[i + size_t(k)] = uint8_t(v >> (8 * k));
  };
  testata[0] = 'B';
  testata[1] = 'M';
  metti(2, uint32_t(54 + pixel_file), 4);
  metti(10, 54, 4);
  metti(14, 40, 4);
  metti(18, uint32_t(larghezza_), 4);
  metti(22, uint32_t(altezza_), 4);  // rows bottom-up
  metti(26, 1, 2);
  metti(28, 24, 2);
  metti(34, uint32_t(pixel_file), 4);
  metti(38, 3780, 4);  // 96 dots an inch, the screen's
  metti(42, 3780, 4);

  const std::string temporaneo = nuovo_temporaneo(percorso_nativo);
  if (temporaneo.empty()) return false;
  std::FILE* f = std::fopen(temporaneo.c_str(), "wbx");
  if (f == nullptr) return false;
  bool scritto = std::fwrite(testata.data(), 1, testata.size(), f) == testata.size();
  const size_t righe_blocco = std::max<size_t>(1, (size_t(16) << 10) / riga_file);
  std::vector<uint8_t> blocco(riga_file * righe_blocco, 0);
  for (int y = altezza_ - 1; scritto && y >= 0;) {
    size_t n = 0;
    for (; n < righe_blocco && y >= 0; ++n, --y) {
      uint8_t* d = blocco.data() + n * riga_file;
      const uint32_t* p = riga(y);
      for (int x = 0; x < larghezza_; ++x, d += 3) {
        d[0] = uint8_t(p[x]);
        d[1] = uint8_t(p[x] >> 8);
        d[2] = uint8_t(p[x] >> 16);
      }
    }
    scritto = std::fwrite(blocco.data(), 1, n * riga_file, f) == n * riga_file;
  }
  if (std::fclose(f) != 0) scritto = false;
  if (!scritto) {
    std::remove(temporaneo.c_str());
    return false;
  }
  return conferma_temporaneo(temporaneo);
}

}  // namespace vardomix
