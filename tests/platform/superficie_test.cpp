#include "platform/superficie.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define VARDOMIX_PROVA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VARDOMIX_PROVA_ASAN 1
#endif
#endif
#ifdef VARDOMIX_PROVA_ASAN
// The address checker's allocator hooks (declared here: GCC does not ship their header).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                                         void (*)(const volatile void*));
#endif

namespace prova_superficie {

using namespace vardomix;

namespace {

class CartellaTemporanea {
public:
  CartellaTemporanea() {
    percorso_ = std::filesystem::temp_directory_path() / ("vardomix_superficie_" + std::to_string(getpid()));
    std::filesystem::create_directories(percorso_);
  }
  ~CartellaTemporanea() { std::filesystem::remove_all(percorso_); }
  std::string file(const std::string& nome) const { return (percorso_ / nome).string(); }

private:
  std::filesystem::path percorso_;
};

void scrivi(const std::string& percorso, const std::vector<uint8_t>& byte) {
  std::ofstream f(percorso, std::ios::binary);
  f.write(reinterpret_cast<const char*>(byte.data()), std::streamsize(byte.size()));
}

std::vector<uint8_t> leggi(const std::string& percorso) {
  std::ifstream f(percorso, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

void metti32(std::vector<uint8_t>& b, size_t i, uint32_t v) {
  for (int k = 0; k < 4; ++k) b[i + k] = uint8_t(v >> (8 * k));
}

// A 3 x 2 BMP of 8 bits per pixel with a 2-colour palette, rows bottom-up padded to 4 bytes.
std::vector<uint8_t> bmp_8_bit(int32_t larghezza_dichiarata = 3) {
  std::vector<uint8_t> b(54 + 8 + 8, 0);
  b[0] = 'B';
  b[1] = 'M';
  metti32(b, 2, uint32_t(b.size()));
  metti32(b, 10, 54 + 8);
  metti32(b, 14, 40);
  metti32(b, 18, uint32_t(larghezza_dichiarata));
  metti32(b, 22, 2);
  b[26] = 1;
  b[28] = 8;
  metti32(b, 46, 2);
  // palette: 0 = blue (B,G,R,0), 1 = yellow
  b[54] = 255;
  b[58 + 1] = 255;
  b[58 + 2] = 255;
  // bottom row: 1 0 0; top row: 0 0 1
  const uint8_t righe[8] = {1, 0, 0, 0, 0, 0, 1, 0};
  std::copy(righe, righe + 8, b.begin() + 62);
  return b;
}

}  // namespace

TEST(Superficie, CaricaBmpPrendeLaSuaMisura) {
  CartellaTemporanea cartella;
  const std::string percorso = cartella.file("prova.bmp");
  scrivi(percorso, bmp_8_bit());
  Superficie s(50, 40);
  const uint64_t versione = s.versione();
  ASSERT_TRUE(s.carica_bmp(percorso));
  EXPECT_EQ(s.larghezza(), 3);
  EXPECT_EQ(s.altezza(), 2);
  EXPECT_GT(s.versione(), versione);
  const COLORREF blu = RGB(0, 0, 255), giallo = RGB(255, 255, 0);
  const COLORREF attese[2][3] = {{blu, blu, giallo}, {giallo, blu, blu}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) {
      EXPECT_EQ(s.riga(y)[x], pixel_da_colore(attese[y][x])) << x << "," << y;
    }
}

TEST(Superficie, FileMancantiDanneggiatiOSmisuratiRifiutati) {
  CartellaTemporanea cartella;
  auto troncato = bmp_8_bit();
  troncato.resize(30);
  std::vector<uint8_t> casuale(200);
  for (size_t i = 0; i < casuale.size(); ++i) casuale[i] = uint8_t(i * 37 + 11);
  const std::vector<std::pair<std::string, std::vector<uint8_t>>> casi = {
      {"troncato.bmp", troncato}, {"casuale.bmp", casuale}, {"enorme.bmp", bmp_8_bit(1000000)}, {"vuoto.bmp", {}}};
  Superficie s(4, 3, RGB(1, 2, 3));
  for (const auto& [nome, byte] : casi) {
    scrivi(cartella.file(nome), byte);
    EXPECT_FALSE(s.carica_bmp(cartella.file(nome))) << nome;
  }
  EXPECT_FALSE(s.carica_bmp(cartella.file("assente.bmp")));
  EXPECT_FALSE(s.carica_bmp(""));
  EXPECT_EQ(s.larghezza(), 4);
  EXPECT_EQ(s.altezza(), 3);
  EXPECT_EQ(s.riga(2)[3], pixel_da_colore(RGB(1, 2, 3)));
}

TEST(Superficie, SalvaBmpA24BitERilegge) {
  CartellaTemporanea cartella;
  Superficie s(5, 3, RGB(10, 20, 30));
  s.riga(0)[4] = pixel_da_colore(RGB(200, 100, 50));
  const std::string percorso = cartella.file("salvata.bmp");
  ASSERT_TRUE(s.salva_bmp(percorso));
  const auto byte = leggi(percorso);
  ASSERT_GE(byte.size(), 54u);
  EXPECT_EQ(byte[0], 'B');
  EXPECT_EQ(byte[28], 24);  // bits per pixel
  Superficie r;
  ASSERT_TRUE(r.carica_bmp(percorso));
  ASSERT_EQ(r.larghezza(), 5);
  ASSERT_EQ(r.altezza(), 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(r.riga(y)[x], s.riga(y)[x]);
  EXPECT_FALSE(Superficie().salva_bmp(cartella.file("vuota.bmp")));
  EXPECT_FALSE(s.salva_bmp(cartella.file("manca/dentro.bmp")));
}

// Written a block of rows at a time: every row width's padding, as the system's decoder reads it.
TEST(Superficie, BmpSalvataLettaDalDecodificatoreDiSistema) {
  CartellaTemporanea cartella;
  const auto colore = [](int x, int y) { return RGB(x * 41 + y, y * 23 + 7, (x * 5) ^ (y * 9)); };
  for (const auto& [w, h] : {std::pair{1, 1}, std::pair{2, 3}, std::pair{3, 2}, std::pair{4, 5}, std::pair{5, 700}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    Superficie s(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) s.riga(y)[x] = pixel_da_colore(colore(x, y));
    const std::string percorso = cartella.file("s.bmp");
    ASSERT_TRUE(s.salva_bmp(percorso));
    EXPECT_EQ(leggi(percorso).size(), 54 + size_t((w * 3 + 3) / 4 * 4) * size_t(h));
    const QImage q = QImage(QString::fromStdString(percorso), "BMP").convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(q.width(), w);
    ASSERT_EQ(q.height(), h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        ASSERT_EQ(reinterpret_cast<const uint32_t*>(q.constScanLine(y))[x], s.riga(y)[x]) << x << "," << y;
  }
}

// Grown in its own store, in width, height or both: the old pixels where they were, BackColor
// around them.
TEST(Superficie, RidimensionaCrescendoTieneIPixel) {
  for (const auto& [w, h] : {std::pair{7, 3}, std::pair{3, 6}, std::pair{8, 5}, std::pair{3, 3}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    Superficie s(3, 3);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 3; ++x) s.riga(y)[x] = pixel_da_colore(RGB(x + 1, y + 1, 9));
    s.BackColor = RGB(250, 0, 0);
    const uint64_t versione = s.versione();
    s.ridimensiona(w, h);
    ASSERT_EQ(s.larghezza(), w);
    ASSERT_EQ(s.altezza(), h);
    if (w != 3 || h != 3) {
      EXPECT_NE(s.versione(), versione);
    }
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        EXPECT_EQ(s.riga(y)[x], pixel_da_colore(x < 3 && y < 3 ? RGB(x + 1, y + 1, 9) : RGB(250, 0, 0))) << x << "," << y;
  }
}

TEST(Superficie, RidimensionaTieneLaParteComune) {
  Superficie s(3, 2, RGB(9, 9, 9));
  s.riga(1)[2] = pixel_da_colore(RGB(1, 1, 1));
  s.BackColor = RGB(255, 0, 0);
  s.ridimensiona(4, 3);
  ASSERT_EQ(s.larghezza(), 4);
  EXPECT_EQ(s.riga(1)[2], pixel_da_colore(RGB(1, 1, 1)));
  EXPECT_EQ(s.riga(0)[0], pixel_da_colore(RGB(9, 9, 9)));
  EXPECT_EQ(s.riga(0)[3], pixel_da_colore(RGB(255, 0, 0)));
  EXPECT_EQ(s.riga(2)[0], pixel_da_colore(RGB(255, 0, 0)));
  s.ridimensiona(-5, 3);
  EXPECT_TRUE(s.vuota());
  EXPECT_TRUE(Superficie(100000, 100000).vuota());
  EXPECT_TRUE(Superficie(-1, 5).vuota());
}

// An 8-bit BMP of w x h pixels, every pixel palette entry 0; with solo_testata the pixel data
// is left out (the header alone declares the size, as a damaged file does).
std::vector<uint8_t> bmp_misura(int32_t w, int32_t h, bool solo_testata) {
  const uint32_t riga = (uint32_t(w) + 3) / 4 * 4;
  std::vector<uint8_t> b(54 + 8 + (solo_testata ? 95 - 62 + 54 : size_t(riga) * uint32_t(h)), 0);
  b[0] = 'B';
  b[1] = 'M';
  metti32(b, 2, uint32_t(b.size()));
  metti32(b, 10, 54 + 8);
  metti32(b, 14, 40);
  metti32(b, 18, uint32_t(w));
  metti32(b, 22, uint32_t(h));
  b[26] = 1;
  b[28] = 8;
  metti32(b, 46, 2);
  return b;
}

TEST(Superficie, ImmaginiPiuGrandiDiQuelleMostrabiliRifiutatePrimaDiLeggerle) {
  CartellaTemporanea cartella;
  struct caso {
    int32_t w, h;
    bool solo_testata, letta;
  } casi[] = {
      {2828, 3584, true, false},  // 149 bytes declaring ten million pixels
      {4097, 1, false, false},    {1, 2049, false, false},
      {4096, 1, false, true},     {1, 2048, false, true},
  };
  for (const caso& c : casi) {
    const std::string nome = std::to_string(c.w) + "x" + std::to_string(c.h) + ".bmp";
    scrivi(cartella.file(nome), bmp_misura(c.w, c.h, c.solo_testata));
    Superficie s(4, 3);
    EXPECT_EQ(s.carica_bmp(cartella.file(nome)), c.letta) << nome;
    EXPECT_EQ(s.troppo_grande(), c.letta ? "" : std::to_string(c.w) + " x " + std::to_string(c.h)) << nome;
    EXPECT_EQ(s.larghezza(), c.letta ? c.w : 4) << nome;
  }
  EXPECT_EQ(bmp_misura(2828, 3584, true).size(), 149u);
}

// A 24-bit bitmap without compression, the kind the program writes, is read row by row into the
// surface: each pixel as the system's decoder reads it, whatever the padding of its rows, their
// order, the header (the old core one too) or where the pixels start (after a palette, or from
// an offset pointing inside the header, which the decoder reads from the header's end).
TEST(Superficie, Bmp24BitLettaComeDalDecodificatore) {
  CartellaTemporanea cartella;
  const struct {
    int w, h;           // h < 0: rows top-down
    uint32_t testata;   // header length
    uint32_t spazio;    // bytes between the header and the pixels
    bool inizio_dentro; // the pixel offset points inside the header
  } casi[] = {{1, 1, 40, 0, false}, {5, 3, 40, 0, false}, {6, -4, 40, 0, false}, {7, 2, 40, 12, false},
              {4, 3, 12, 0, false}, {3, 5, 124, 0, false}, {9, 2, 40, 0, true},  {2, 3, 12, 8, false}};
  const auto colore = [](int x, int y) { return RGB(x * 37 + y * 11, x * 5 + y * 71, (x * 13) ^ (y * 3)); };
  for (const auto& c : casi) {
    const std::string nome = std::to_string(c.w) + "x" + std::to_string(c.h) + "_" + std::to_string(c.testata) + "_" +
                             std::to_string(c.spazio) + (c.inizio_dentro ? "_dentro" : "") + ".bmp";
    SCOPED_TRACE(nome);
    const int h = std::abs(c.h);
    const size_t riga = (size_t(c.w) * 3 + 3) / 4 * 4;
    const size_t inizio = 14 + c.testata + c.spazio;
    std::vector<uint8_t> b(inizio + riga * size_t(h), 0);
    b[0] = 'B';
    b[1] = 'M';
    metti32(b, 2, uint32_t(b.size()));
    metti32(b, 10, c.inizio_dentro ? 20 : uint32_t(inizio));
    metti32(b, 14, c.testata);
    if (c.testata == 12) {
      b[18] = uint8_t(c.w);
      b[20] = uint8_t(h);
      b[22] = 1;
      b[24] = 24;
    } else {
      metti32(b, 18, uint32_t(c.w));
      metti32(b, 22, uint32_t(c.h));
      b[26] = 1;
      b[28] = 24;
      if (c.spazio > 0) metti32(b, 46, c.spazio / 4);  // a palette of that many colours
    }
    for (int y = 0; y < h; ++y) {
      const int riga_file = c.h < 0 ? y : h - 1 - y;
      for (int x = 0; x < c.w; ++x) {
        uint8_t* p = b.data() + inizio + size_t(riga_file) * riga + size_t(x) * 3;
        const COLORREF k = colore(x, y);
        p[0] = uint8_t(blu_di(k));
        p[1] = uint8_t(verde_di(k));
        p[2] = uint8_t(rosso_di(k));
      }
      for (size_t k = size_t(c.w) * 3; k < riga; ++k) b[inizio + size_t(riga_file) * riga + k] = 0xA5;  // padding
    }
    scrivi(cartella.file(nome), b);
    const QImage sistema = QImage(QString::fromStdString(cartella.file(nome)), "BMP").convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(sistema.isNull());
    ASSERT_EQ(sistema.width(), c.w);
    ASSERT_EQ(sistema.height(), h);
    Superficie s(4, 3);
    ASSERT_TRUE(s.carica_bmp(cartella.file(nome)));
    ASSERT_EQ(s.larghezza(), c.w);
    ASSERT_EQ(s.altezza(), h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < c.w; ++x) {
        EXPECT_EQ(s.riga(y)[x], reinterpret_cast<const uint32_t*>(sistema.constScanLine(y))[x]) << x << "," << y;
        EXPECT_EQ(s.riga(y)[x], pixel_da_colore(colore(x, y))) << x << "," << y;
      }
  }
}

// Headers declaring sizes no surface could hold, up to 2^31 px a side at up to 65,535 bits a
// pixel, in files of a few bytes: each is read at the size it declares, refused as too large
// (or, within the usual size, by the decoder), and nothing else happens.
TEST(Superficie, TestateOstiliLetteSenzaTraboccare) {
  CartellaTemporanea cartella;
  const struct {
    size_t byte;  // the file's length (34: the header ends after the compression field)
    uint32_t testata;
    int32_t w, h;
    uint16_t bit;
    int larghezza, altezza;  // as read
    bool troppo_grande;
  } casi[] = {
      {34, 40, 2020175215, 1733244977, 24, 2020175215, 1733244977, true},
      {54, 40, INT32_MAX, INT32_MAX, 24, INT32_MAX, INT32_MAX, true},
      {54, 40, INT32_MAX, INT32_MIN, 24, INT32_MAX, INT32_MAX, true},  // rows top-down
      {54, 40, INT32_MAX, 1, 65535, INT32_MAX, 1, true},
      {54, 40, 65536, 65536, 65535, 65536, 65536, true},
      {54, 40, 65537, 1, 1, 65537, 1, true},
      {54, 124, 1, INT32_MAX, 32, 1, INT32_MAX, true},
      {26, 12, 65535, 65535, 65535, 65535, 65535, true},  // the old core header: 16-bit fields
      {54, 40, 3, 2, 65535, 3, 2, false},                  // a depth no decoder reads
  };
  for (const auto& c : casi) {
    const std::string nome = std::to_string(c.w) + "x" + std::to_string(c.h) + "_" + std::to_string(c.bit) + ".bmp";
    SCOPED_TRACE(nome);
    std::vector<uint8_t> b(54, 0);
    b[0] = 'B';
    b[1] = 'M';
    metti32(b, 2, uint32_t(c.byte));
    metti32(b, 10, 54);
    metti32(b, 14, c.testata);
    if (c.testata == 12) {
      b[18] = uint8_t(c.w), b[19] = uint8_t(c.w >> 8);
      b[20] = uint8_t(c.h), b[21] = uint8_t(c.h >> 8);
      b[22] = 1;
      b[24] = uint8_t(c.bit), b[25] = uint8_t(c.bit >> 8);
    } else {
      metti32(b, 18, uint32_t(c.w));
      metti32(b, 22, uint32_t(c.h));
      b[26] = 1;
      b[28] = uint8_t(c.bit), b[29] = uint8_t(c.bit >> 8);
    }
    b.resize(c.byte);
    scrivi(cartella.file(nome), b);
    const intestazione_immagine t = leggi_intestazione_immagine(cartella.file(nome));
    EXPECT_TRUE(t.dichiarata);
    EXPECT_EQ(t.larghezza, c.larghezza);
    EXPECT_EQ(t.altezza, c.altezza);
    EXPECT_FALSE(t.bitmap_non_compressa);
    for (const int larghezza_massima : {Superficie::larghezza_immagine_massima, Superficie::larghezza_tela_massima}) {
      Superficie s(4, 3);
      EXPECT_FALSE(s.carica_bmp(cartella.file(nome), larghezza_massima));
      EXPECT_EQ(s.troppo_grande(), c.troppo_grande ? std::to_string(c.larghezza) + " x " + std::to_string(c.altezza) : "");
      EXPECT_EQ(s.larghezza(), 4);
    }
  }
}

#ifdef VARDOMIX_PROVA_ASAN
// The largest single allocation made while watching (the address checker's allocator hooks
// see every malloc, the picture decoder's included).
std::atomic<bool> sorveglia{false};
std::atomic<size_t> allocazione_massima{0};
void nota_allocazione(const volatile void*, size_t n) {
  if (!sorveglia) return;
  size_t m = allocazione_massima;
  while (n > m && !allocazione_massima.compare_exchange_weak(m, n)) {
  }
}
void nota_rilascio(const volatile void*) {}
#endif

// An uncompressed bitmap whose file is shorter than the rows its header declares is refused
// before its pixels are read or their memory taken, whatever its depth or row order, within
// the usual limits and within the wide canvas's; the same file whole is read.
TEST(Superficie, BitmapPiuCortaDeiSuoiPixelRifiutataPrimaDiAllocarli) {
#ifdef VARDOMIX_PROVA_ASAN
  static const bool agganciato = __sanitizer_install_malloc_and_free_hooks(nota_allocazione, nota_rilascio) != 0;
#endif
  CartellaTemporanea cartella;
  const struct {
    int32_t w, h;
    int bpp;
    int larghezza_massima;
  } casi[] = {{32768, 2048, 24, Superficie::larghezza_tela_massima},
              {4096, 2048, 32, Superficie::larghezza_immagine_massima},
              {4000, -2000, 24, Superficie::larghezza_immagine_massima},  // rows top-down
              {3001, 1500, 8, Superficie::larghezza_immagine_massima},
              {300, -200, 24, Superficie::larghezza_immagine_massima},
              {301, 150, 8, Superficie::larghezza_immagine_massima},
              {5000, 20, 32, Superficie::larghezza_tela_massima},
              {63, 10, 1, Superficie::larghezza_immagine_massima}};
  for (const auto& c : casi) {
    const std::string nome = std::to_string(c.w) + "x" + std::to_string(c.h) + "_" + std::to_string(c.bpp) + ".bmp";
    SCOPED_TRACE(nome);
    const uint32_t h = uint32_t(std::abs(c.h));
    const uint32_t riga = (uint32_t(c.w) * uint32_t(c.bpp) + 31) / 32 * 4;
    const uint32_t tavolozza = c.bpp <= 8 ? 4u << c.bpp : 0;
    std::vector<uint8_t> b(54 + tavolozza + size_t(riga) * h, 0);
    b[0] = 'B';
    b[1] = 'M';
    metti32(b, 2, uint32_t(b.size()));
    metti32(b, 10, 54 + tavolozza);
    metti32(b, 14, 40);
    metti32(b, 18, uint32_t(c.w));
    metti32(b, 22, uint32_t(c.h));
    b[26] = 1;
    b[28] = uint8_t(c.bpp);
    const size_t intero = b.size();
    for (const size_t taglio : {size_t(119), intero - 1, intero}) {
      SCOPED_TRACE(taglio);
      if (taglio > size_t(1) << 20) continue;  // the test's own files stay small
      std::vector<uint8_t> file(b.begin(), b.begin() + std::ptrdiff_t(std::min(taglio, intero)));
      scrivi(cartella.file(nome), file);
      const intestazione_immagine testata = leggi_intestazione_immagine(cartella.file(nome));
      EXPECT_TRUE(testata.dichiarata);
      EXPECT_EQ(testata.larghezza, c.w);
      EXPECT_EQ(testata.altezza, int(h));
      EXPECT_EQ(testata.troncata, taglio < intero);
      Superficie s(4, 3);
#ifdef VARDOMIX_PROVA_ASAN
      allocazione_massima = 0;
      sorveglia = true;
#endif
      const bool letta = s.carica_bmp(cartella.file(nome), c.larghezza_massima);
#ifdef VARDOMIX_PROVA_ASAN
      sorveglia = false;
      if (agganciato && taglio < intero) { EXPECT_LT(allocazione_massima, size_t(64) << 10); }
#endif
      EXPECT_EQ(letta, taglio == intero);
      EXPECT_EQ(s.larghezza(), taglio == intero ? c.w : 4);
      EXPECT_EQ(s.troppo_grande(), "");
    }
  }
}

// A file signed "BM" is taken only as a bitmap, and only with an info header of a size the
// format defines and a header that declares pixels: the decoder would take any other header
// below 40 bytes for the old core one and return a picture of the size it read there, its
// pixels never written (a 29-byte file declaring 4,000 x 2,000). Each is refused, the surface
// left as it was; a whole picture under each defined header is read, and a top-down one short
// of its rows is refused under each as well.
TEST(Superficie, BitmapConUnaTestataCheIlFormatoNonDefinisceRifiutata) {
  CartellaTemporanea cartella;
  const auto file_bmp = [](uint32_t testata, int32_t w, int32_t h, uint16_t bit, size_t lunghezza) {
    std::vector<uint8_t> b(std::max<size_t>(lunghezza, 54), 0);
    b[0] = 'B';
    b[1] = 'M';
    metti32(b, 2, uint32_t(lunghezza));
    metti32(b, 10, 14 + testata);
    metti32(b, 14, testata);
    metti32(b, 18, uint32_t(w));
    metti32(b, 22, uint32_t(h));
    b[26] = 1;
    b[28] = uint8_t(bit), b[29] = uint8_t(bit >> 8);
    b.resize(lunghezza);
    return b;
  };
  // The damaged file met in the archive: a 20-byte header with 16-bit sizes, no pixels.
  std::vector<uint8_t> ventinove(29, 0);
  ventinove[0] = 'B';
  ventinove[1] = 'M';
  metti32(ventinove, 2, 29);
  metti32(ventinove, 10, 34);
  metti32(ventinove, 14, 20);
  ventinove[18] = uint8_t(4000 & 0xff), ventinove[19] = uint8_t(4000 >> 8);
  ventinove[20] = uint8_t(2000 & 0xff), ventinove[21] = uint8_t(2000 >> 8);
  ventinove[22] = 1;
  ventinove[24] = 24;
  const struct {
    const char* nome;
    std::vector<uint8_t> byte;
  } casi[] = {
      {"ventinove_byte", ventinove},
      {"testata_0", file_bmp(0, 4, 3, 24, 54 + 48)},
      {"testata_16", file_bmp(16, 4, 3, 24, 54 + 48)},
      {"testata_39", file_bmp(39, 4, 3, 24, 54 + 48)},
      {"testata_41", file_bmp(41, 4, 3, 24, 55 + 48)},
      {"testata_100", file_bmp(100, 4, 3, 24, 114 + 48)},
      {"testata_125", file_bmp(125, 4, 3, 24, 139 + 48)},
      {"testata_enorme", file_bmp(0xffffffffu, 4, 3, 24, 54 + 48)},
      {"solo_firma", {'B', 'M'}},
      {"finisce_nella_testata", file_bmp(40, 4, 3, 24, 30)},
      {"larghezza_0", file_bmp(40, 0, 3, 24, 54 + 48)},
      {"larghezza_negativa", file_bmp(40, -4, 3, 24, 54 + 48)},
      {"altezza_0", file_bmp(40, 4, 0, 24, 54 + 48)},
      {"profondita_0", file_bmp(40, 4, 3, 0, 54 + 48)},
      {"profondita_33", file_bmp(40, 4, 3, 33, 54 + 4 * 3 * 17)},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    const std::string nome = cartella.file(std::string(c.nome) + ".bmp");
    scrivi(nome, c.byte);
    EXPECT_TRUE(leggi_intestazione_immagine(nome).danneggiata);
    Superficie s(4, 3, RGB(1, 2, 3));
    EXPECT_FALSE(s.carica_bmp(nome));
    EXPECT_EQ(s.larghezza(), 4);
    EXPECT_EQ(s.altezza(), 3);
    EXPECT_EQ(s.riga(2)[3], pixel_da_colore(RGB(1, 2, 3)));
  }
  EXPECT_EQ(casi[0].byte.size(), 29u);

  // Every defined header at 24 bits (read here row by row), the common ones at 8 bits too (read
  // by the decoder, which leaves out the rarer headers of 52 and 56 bytes), rows bottom-up and
  // top-down: whole, read; one byte short, refused.
  for (const uint32_t testata : {40u, 52u, 56u, 64u, 108u, 124u}) {
    for (const uint16_t bit : {uint16_t(8), uint16_t(24)}) {
      if (bit == 8 && (testata == 52 || testata == 56 || testata == 64)) continue;
      for (const int32_t h : {3, -3}) {
        const std::string nome = cartella.file("t" + std::to_string(testata) + "_" + std::to_string(bit) + "_" +
                                               std::to_string(h) + ".bmp");
        SCOPED_TRACE(nome);
        const uint32_t tavolozza = bit == 8 ? 1024 : 0;
        const uint32_t riga = (5u * bit + 31) / 32 * 4;
        std::vector<uint8_t> b = file_bmp(testata, 5, h, bit, 14 + testata + tavolozza + riga * 3);
        metti32(b, 10, 14 + testata + tavolozza);
        scrivi(nome, b);
        const intestazione_immagine t = leggi_intestazione_immagine(nome);
        EXPECT_FALSE(t.danneggiata);
        EXPECT_FALSE(t.troncata);
        Superficie s(4, 3);
        EXPECT_TRUE(s.carica_bmp(nome));
        EXPECT_EQ(s.larghezza(), 5);
        EXPECT_EQ(s.altezza(), 3);
        b.pop_back();
        scrivi(nome, b);
        EXPECT_TRUE(leggi_intestazione_immagine(nome).troncata);
        Superficie corta(4, 3);
        EXPECT_FALSE(corta.carica_bmp(nome));
        EXPECT_EQ(corta.larghezza(), 4);
      }
    }
  }
  // The old core header, whole.
  std::vector<uint8_t> nucleo(26 + 12 * 2, 0);
  nucleo[0] = 'B', nucleo[1] = 'M';
  metti32(nucleo, 2, uint32_t(nucleo.size()));
  metti32(nucleo, 10, 26);
  metti32(nucleo, 14, 12);
  nucleo[18] = 4, nucleo[20] = 2, nucleo[22] = 1, nucleo[24] = 24;
  scrivi(cartella.file("nucleo.bmp"), nucleo);
  Superficie s(1, 1);
  EXPECT_TRUE(s.carica_bmp(cartella.file("nucleo.bmp")));
  EXPECT_EQ(s.larghezza(), 4);
}

}  // namespace prova_superficie
