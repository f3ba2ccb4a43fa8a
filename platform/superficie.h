#pragma once
// A drawing surface: the pixel store behind every picture box, form and sprite slot.
// Pixels are 32-bit 0xffRRGGBB, rows top-down. The drawing state that the device-context
// functions of gdi.h read (pen = ForeColor, brush = FillColor, fill and stretch modes,
// font) lives here too, so a surface is its own device context.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace vardomix {

// Colours as the program stores them: R + 256·G + 65536·B.
using COLORREF = int32_t;
constexpr COLORREF RGB(int r, int g, int b) { return (r & 255) | ((g & 255) << 8) | ((b & 255) << 16); }
constexpr int rosso_di(COLORREF c) { return c & 255; }
constexpr int verde_di(COLORREF c) { return (c >> 8) & 255; }
constexpr int blu_di(COLORREF c) { return (c >> 16) & 255; }
constexpr uint32_t pixel_da_colore(COLORREF c) {
  return 0xff000000u | (uint32_t(rosso_di(c)) << 16) | (uint32_t(verde_di(c)) << 8) | uint32_t(blu_di(c));
}
constexpr COLORREF colore_da_pixel(uint32_t p) { return RGB((p >> 16) & 255, (p >> 8) & 255, p & 255); }

class Superficie {
public:
  Superficie() = default;
  Superficie(int larghezza, int altezza, COLORREF sfondo = RGB(0, 0, 0));

  int larghezza() const { return larghezza_; }
  int altezza() const { return altezza_; }
  bool vuota() const { return larghezza_ <= 0 || altezza_ <= 0; }

  // New size; the overlapping part keeps its pixels, the rest is BackColor.
  void ridimensiona(int larghezza, int altezza);
  // Every pixel to one colour.
  void riempi(COLORREF colore);

  uint32_t* riga(int y) { return pixel_.data() + size_t(y) * size_t(larghezza_); }
  const uint32_t* riga(int y) const { return pixel_.data() + size_t(y) * size_t(larghezza_); }
  uint32_t* dati() { return pixel_.data(); }
  const uint32_t* dati() const { return pixel_.data(); }

  // Loads a BMP (any depth Qt reads) and takes its size. False and unchanged on failure; a
  // picture larger than the program can show (see below; wider pictures up to
  // larghezza_massima when the caller expects them) is refused before its pixels are read,
  // and troppo_grande() then tells the size it declared; so is an uncompressed bitmap too short
  // for its pixels (intestazione_immagine::troncata), and a file signed as a bitmap whose header
  // is not one (intestazione_immagine::danneggiata).
  bool carica_bmp(const std::string& percorso_nativo, int larghezza_massima = larghezza_immagine_massima);
  // After a refused carica_bmp: the declared size of a picture refused as too large, else
  // an empty text.
  const std::string& troppo_grande() const { return troppo_grande_; }
  // Writes the surface as a 24-bit BMP (atomically). False on failure.
  bool salva_bmp(const std::string& percorso_nativo) const;

  // Counts modifications so that displays know when to repaint.
  uint64_t versione() const { return versione_; }

  // The largest picture the program shows: the panorama is 3,300 pixels round, the window
  // about 800 × 600; anything beyond this is a damaged or foreign file. Only a canvas the
  // program draws itself (the zone chart of a day's run is some 63,600 px wide) is wider: up
  // to larghezza_tela_massima.
  static constexpr int larghezza_immagine_massima = 4096;
  static constexpr int larghezza_tela_massima = 65536;
  static constexpr int altezza_immagine_massima = 2048;
  // Every pixel may have changed.
  void segna_modificata() {
    ++versione_;
    zona_ = {0, 0, larghezza_, altezza_};
  }
  // Only pixels inside [sinistra, destra) x [sopra, sotto) changed.
  void segna_modificata(int64_t sinistra, int64_t sopra, int64_t destra, int64_t sotto) {
    ++versione_;
    sinistra = sinistra < 0 ? 0 : sinistra;
    sopra = sopra < 0 ? 0 : sopra;
    destra = destra > larghezza_ ? larghezza_ : destra;
    sotto = sotto > altezza_ ? altezza_ : sotto;
    if (destra <= sinistra || sotto <= sopra) return;
    if (zona_.vuota()) {
      zona_ = {int(sinistra), int(sopra), int(destra), int(sotto)};
      return;
    }
    zona_.sinistra = std::min(zona_.sinistra, int(sinistra));
    zona_.sopra = std::min(zona_.sopra, int(sopra));
    zona_.destra = std::max(zona_.destra, int(destra));
    zona_.sotto = std::max(zona_.sotto, int(sotto));
  }
  // The box holding every pixel changed since the display last showed them all, so that it
  // copies only that (a desk whose needles move redraws a small part of itself); empty when
  // nothing changed.
  struct Zona {
    int sinistra = 0, sopra = 0, destra = 0, sotto = 0;
    bool vuota() const { return destra <= sinistra || sotto <= sopra; }
  };
  const Zona& zona_modificata() const { return zona_; }
  // The display shows every pixel as it is now.
  void zona_mostrata() { zona_ = {}; }

  // For the raster operations on which a source pixel of one colour leaves the destination as
  // it is (white under AND and MERGEPAINT, black under OR): the runs of each row that are not
  // that colour, so that a sprite laid over the whole scene every frame (the cab around the
  // window) touches only its own pixels. Built by gdi.cpp for sources that stay unchanged
  // between two uses; valid for one version of the pixels.
  struct TrattiRighe {
    uint64_t versione = ~uint64_t(0);        // the pixels' version they describe (none yet)
    uint64_t versione_vista = ~uint64_t(0);  // the version met at the last use
    std::vector<uint32_t> inizio;            // per row its first run in tratti; then the end
    std::vector<int32_t> tratti;             // runs as pairs: first column, one past the last
  };
  mutable TrattiRighe tratti_non_bianchi, tratti_non_neri;

  // Drawing state read by the gdi.h functions.
  COLORREF ForeColor = RGB(0, 0, 0);   // pen and text colour
  COLORREF FillColor = RGB(0, 0, 0);   // solid brush
  COLORREF BackColor = RGB(255, 255, 255);
  int modo_riempimento = 1;            // SetPolyFillMode: 1 ALTERNATE, 2 WINDING
  int modo_stretch = 1;                // SetStretchBltMode
  std::string FontName = "MS Sans Serif";
  double FontSize = 8.25;              // points, at 96 dpi
  bool FontBold = false;
  bool FontItalic = false;

private:
  void allarga(int larghezza, int altezza);
  int larghezza_ = 0;
  int altezza_ = 0;
  std::vector<uint32_t> pixel_;
  uint64_t versione_ = 0;
  Zona zona_;
  std::string troppo_grande_;
};

// What a picture file declares before any of its pixels is read: its size, when its format
// states one in its header (dichiarata), and whether it is an uncompressed Windows bitmap whose
// file is shorter than the rows its header declares (troncata: a damaged or forged file, which
// a decoder would read into a picture of the full declared size). bitmap_non_compressa: an
// uncompressed Windows bitmap whose rows were measured (its size within what a surface holds),
// the only kind of file in which the size of the pixels follows from the header. danneggiata:
// a file signed as a Windows bitmap whose header is not one (an info header of a size the
// format does not define, cut short, no pixels, more than 32 bits a pixel); no decoder is
// given such a file, which it might read into a picture of memory never written.
struct intestazione_immagine {
  bool dichiarata = false;
  int larghezza = 0;
  int altezza = 0;
  bool troncata = false;
  bool bitmap_non_compressa = false;
  bool danneggiata = false;
};
intestazione_immagine leggi_intestazione_immagine(const std::string& percorso_nativo);

// A device context is the surface itself.
using HDC = Superficie*;

}  // namespace vardomix
