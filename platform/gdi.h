#pragma once
// The device-context functions the drawing code calls, with their usual names, argument
// orders and results. A device context is a Superficie: its ForeColor is the pen (solid,
// 1 px) and the text colour, its FillColor the solid brush, and it carries the fill mode,
// the stretch mode and the font. Results are returned as the originals do; callers store
// them and never need to read them.
//
// Pixel rules, as the drawing code relies on them:
// - Lines leave out their last point; a segment (x,y)-(x+1,y) is one pixel. The pixel of a
//   line at each step of its major axis is the one nearest to the exact line; an exact tie
//   goes to the smaller coordinate, so a segment covers the same pixels in both directions.
// - Polygons fill the pixels whose centres lie inside by the fill rule (the centre of pixel
//   (x, y) is the point (x, y); a centre exactly on a left edge is inside, on a right edge
//   outside; a top edge's row in, a bottom edge's row out), then the pen draws the closed
//   outline through the vertices, so the figure covers its outline and a sliver or a tiny
//   triangle never vanishes.
// - Rectangle and Ellipse cover left..right-1 and top..bottom-1; corners may come in any
//   order; an empty box draws nothing.
// - Everything is clipped to the surface; coordinates anywhere in the 32-bit range are
//   accepted and cost no more than the visible part.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/superficie.h"

namespace vardomix {

struct POINTAPI {
  int32_t x;
  int32_t y;
};

struct RECT {
  int32_t Left;
  int32_t Top;
  int32_t Right;
  int32_t Bottom;
};

// The device-independent bitmap header of the row transfers (40 bytes).
struct BITMAPINFOHEADER {
  int32_t biSize = 40;
  int32_t biWidth = 0;
  int32_t biHeight = 0;       // > 0: scan lines numbered from the bottom; < 0: from the top
  int16_t biPlanes = 1;
  int16_t biBitCount = 32;
  int32_t biCompression = 0;  // BI_RGB
  int32_t biSizeImage = 0;
  int32_t biXPelsPerMeter = 0;
  int32_t biYPelsPerMeter = 0;
  int32_t biClrUsed = 0;
  int32_t biClrImportant = 0;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);

struct RGBQUAD {
  uint8_t rgbBlue;
  uint8_t rgbGreen;
  uint8_t rgbRed;
  uint8_t rgbReserved;
};

struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};

// A picture's image handle: the surface itself, as for the device context.
using HBITMAP = Superficie*;

// Raster operations (the high byte is the truth table over brush, source and destination;
// every operation that table describes works, the brush being the FillColor).
constexpr uint32_t SRCCOPY = 0x00CC0020;     // source
constexpr uint32_t SRCPAINT = 0x00EE0086;    // destination OR source
constexpr uint32_t SRCAND = 0x008800C6;      // destination AND source
constexpr uint32_t SRCINVERT = 0x00660046;   // destination XOR source
constexpr uint32_t MERGEPAINT = 0x00BB0226;  // destination OR NOT source
constexpr uint32_t NOTSRCCOPY = 0x00330008;  // NOT source
constexpr uint32_t DSTINVERT = 0x00550009;   // NOT destination
constexpr uint32_t PATCOPY = 0x00F00021;     // brush
constexpr uint32_t BLACKNESS = 0x00000042;
constexpr uint32_t WHITENESS = 0x00FF0062;

// Stretch modes. Shrinking: BLACKONWHITE keeps the AND of the source pixels that fall on
// one destination pixel, WHITEONBLACK their OR, HALFTONE their average, COLORONCOLOR the
// nearest one. Enlarging repeats the nearest source pixel in every mode. Any other value
// acts as BLACKONWHITE, the default.
constexpr int BLACKONWHITE = 1;
constexpr int WHITEONBLACK = 2;
constexpr int COLORONCOLOR = 3;
constexpr int HALFTONE = 4;
constexpr int STRETCH_ANDSCANS = BLACKONWHITE;
constexpr int STRETCH_ORSCANS = WHITEONBLACK;
constexpr int STRETCH_DELETESCANS = COLORONCOLOR;
constexpr int STRETCH_HALFTONE = HALFTONE;

// Polygon fill modes.
constexpr int ALTERNATE = 1;
constexpr int WINDING = 2;

constexpr COLORREF CLR_INVALID = static_cast<COLORREF>(0xFFFFFFFFu);

// Bitmap transfers.
constexpr int32_t BI_RGB = 0;
constexpr uint32_t DIB_RGB_COLORS = 0;

// Text formats.
constexpr uint32_t DT_TOP = 0;
constexpr uint32_t DT_LEFT = 0;
constexpr uint32_t DT_CENTER = 1;
constexpr uint32_t DT_RIGHT = 2;
constexpr uint32_t DT_VCENTER = 4;
constexpr uint32_t DT_BOTTOM = 8;
constexpr uint32_t DT_SINGLELINE = 32;
constexpr uint32_t DT_NOCLIP = 256;
constexpr uint32_t DT_CALCRECT = 1024;

// Device capabilities.
constexpr int HORZSIZE = 4;
constexpr int VERTSIZE = 6;
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;
constexpr int PLANES = 14;
constexpr int NUMCOLORS = 24;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;


// Copies (or combines by the raster operation) a w x h block of the source at (x1, y1)
// onto the destination at (x, y). Clipped to both surfaces; source and destination may be
// the same surface and overlap. The source may be null for operations that do not read it.
// Nonzero on success.
int BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, uint32_t rop);
// As BitBlt, scaling the source block onto the destination block. When the signs of the
// destination and source extents differ along an axis the picture is mirrored along it;
// a negative extent spans the pixels from origin + extent to origin - 1.
int StretchBlt(HDC hdcDest, int xDest, int yDest, int wDest, int hDest, HDC hdcSrc, int xSrc,
               int ySrc, int wSrc, int hSrc, uint32_t rop);
// Returns the previous mode (0 for a null device context).
int SetStretchBltMode(HDC hdc, int modo);
int GetStretchBltMode(HDC hdc);
// ALTERNATE or WINDING; another value leaves the mode unchanged and returns 0. Returns the
// previous mode.
int SetPolyFillMode(HDC hdc, int modo);
int GetPolyFillMode(HDC hdc);

// Filled and outlined polygon of n points (n >= 2). The span forms never read past the
// buffer (n is cut to its size).
int Polygon(HDC hdc, const POINTAPI* punti, int n);
int Polygon(HDC hdc, std::span<const POINTAPI> punti, int n);
// n polygons, numeri[i] points each, filled together by the fill mode (overlaps count as
// the mode says), then each outlined. A polygon with fewer than 2 points is skipped (a
// negative count takes no points); the others are drawn. The span forms stop at the end of
// either buffer.
int PolyPolygon(HDC hdc, const POINTAPI* punti, const int32_t* numeri, int n);
int PolyPolygon(HDC hdc, std::span<const POINTAPI> punti, std::span<const int32_t> numeri, int n);
// Connected lines through n points in the pen, the last point not drawn.
int Polyline(HDC hdc, const POINTAPI* punti, int n);
int Polyline(HDC hdc, std::span<const POINTAPI> punti, int n);
// n polylines, numeri[i] points each; as PolyPolygon for bad counts and buffers.
int PolyPolyline(HDC hdc, const POINTAPI* punti, const int32_t* numeri, int n);
int PolyPolyline(HDC hdc, std::span<const POINTAPI> punti, std::span<const int32_t> numeri, int n);

// Filled box with the pen's outline on its border pixels.
int Rectangle(HDC hdc, int left, int top, int right, int bottom);
// Filled ellipse inscribed in the box, outline in the pen.
int Ellipse(HDC hdc, int left, int top, int right, int bottom);

// Sets one pixel; returns the colour set (R + 256 G + 65536 B), or -1 outside the surface.
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF colore);
// The colour of one pixel; CLR_INVALID outside the surface.
COLORREF GetPixel(HDC hdc, int x, int y);

// Row transfers between a surface and a 32-bit bottom-up (or top-down, negative height)
// device-independent bitmap of bmi's width and height whose top-left pixel is the
// surface's. Each row is 4 x width bytes of blue, green, red, reserved (0 when read, ignored
// when written). The buffer holds scan lines inizio .. inizio + righe - 1 in that order,
// cut to the bitmap's height. Only 32 bits per pixel without compression is accepted.
// Returns the number of scan lines transferred (0 on error). GetDIBits with a null buffer
// fills bmi with the surface's size and returns its height.
int GetDIBits(HDC hdc, HBITMAP immagine, uint32_t inizio, uint32_t righe, void* dati, BITMAPINFO* bmi,
              uint32_t uso);
int GetDIBits(HDC hdc, HBITMAP immagine, uint32_t inizio, uint32_t righe, void* dati,
              BITMAPINFOHEADER* bmi, uint32_t uso);
int SetDIBits(HDC hdc, HBITMAP immagine, uint32_t inizio, uint32_t righe, const void* dati,
              const BITMAPINFO* bmi, uint32_t uso);
int SetDIBits(HDC hdc, HBITMAP immagine, uint32_t inizio, uint32_t righe, const void* dati,
              const BITMAPINFOHEADER* bmi, uint32_t uso);
// Buffer-checked forms: no more whole rows than the buffer holds are transferred.
int GetDIBits(HDC hdc, HBITMAP immagine, uint32_t inizio, uint32_t righe, std::span<uint8_t> dati,
              BITMAPINFOHEADER* bmi, uint32_t uso);
int SetDIBits(HDC hdc, HBITMAP immagine, uint32_t inizio, uint32_t righe, std::span<const uint8_t> dati,
              const BITMAPINFOHEADER* bmi, uint32_t uso);

// Draws code page 1252 text (the first n bytes, all when n < 0) in the box by the format:
// DT_LEFT/DT_CENTER/DT_RIGHT across; with DT_SINGLELINE also DT_TOP/DT_VCENTER/DT_BOTTOM
// down (without it, line breaks start new lines from the top). Transparent background,
// colour ForeColor, font FontName/FontSize/FontBold/FontItalic at 96 dpi. Clipped to the box
// unless DT_NOCLIP. "&" is drawn as it stands. DT_CALCRECT measures into the box instead
// of drawing. Returns the height of the text (from the box's top to the text's bottom when
// it is moved down), 0 on error.
int DrawTextA(HDC hdc, const std::string& testo, int n, RECT* riquadro, uint32_t formato);

// BITSPIXEL 32, PLANES 1, LOGPIXELSX/Y 96, HORZRES/VERTRES the primary screen's size (the
// surface's when there is no screen), HORZSIZE/VERTSIZE in millimetres at 96 dpi,
// NUMCOLORS -1; 0 for anything else.
int GetDeviceCaps(HDC hdc, int indice);

// --- Recording of the drawing calls (tests) -----------------------------------------------
// While registro_gdi points at a list, every Polygon/PolyPolygon, Polyline/PolyPolyline,
// Rectangle, Ellipse, SetPixel and DrawTextA call on a non-null device context is appended
// to it (and still drawn), with the pen, brush and font in force, so that a test can check
// what a painter asked for rather than the pixels it produced.
enum class tipo_chiamata_gdi { poligoni, polilinee, rettangolo, ellisse, pixel, testo };
struct chiamata_gdi {
  tipo_chiamata_gdi tipo;
  std::string funzione;                       // "Polygon", "PolyPolygon", "Polyline", "PolyPolyline",
                                              // "Rectangle", "Ellipse", "SetPixel" or "DrawTextA"
  HDC hdc;
  std::vector<std::vector<POINTAPI>> figure;  // polygons and polylines, each its points
  RECT riquadro;                              // rectangle, ellipse, text box; pixel: (x, y, x, y)
  std::string testo;
  uint32_t formato;
  COLORREF penna;
  COLORREF pennello;
  double dimensione_carattere;
  bool grassetto;
  int32_t sinistra = 0, sopra = 0, destra = 0, sotto = 0;  // the box; figures: their points' bounds
  int32_t punti = 0;                                        // figures: the points drawn
};
inline std::vector<chiamata_gdi>* registro_gdi = nullptr;

}  // namespace vardomix
