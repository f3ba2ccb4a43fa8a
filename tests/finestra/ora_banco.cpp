// Reads the time of day off the desk clock in a picture of the window, as a driver reads it:
// the window tests wait for the program's own clock, the one its signals and notices keep, and
// not for the seconds the test has been running (on a busy machine the program may be slow to
// start its run).
//
// Every desk writes its clock the same way: hours, minutes and seconds, two digits each, in
// 12-point bold Arial, centred in the boxes 0-20, 35-55 and 70-90 px of a 20 px high strip
// whose top left is the cab layout's clock position. Each pair is told by drawing every pair
// it may show with the program's own lettering and keeping the one that best fits the
// picture's pixels, as a background plus the digits' ink (whatever the colours of the desk).
//
// Usage: ora_banco <picture> <x> <y>
//          prints "hh:mm:ss", the clock whose strip starts at (x, y) of the picture; exit 1
//          when the picture shows no clock there (the desk not drawn yet, say).
#include <QApplication>
#include <QImage>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "platform/gdi.h"

namespace {

using namespace vardomix;

constexpr int larghezza_striscia = 90;
constexpr int altezza_striscia = 20;

struct casella {
  int da, a, valori;  // its columns in the strip, and how many pairs it shows (00 to valori-1)
};
constexpr std::array<casella, 3> caselle = {{{0, 20, 24}, {35, 55, 60}, {70, 90, 60}}};

struct lettura {
  int valore = -1;
  double scarto = std::numeric_limits<double>::max();  // the best fit's residual
  double secondo = std::numeric_limits<double>::max();  // the next pair's
  double inchiostro = 0;  // how far the digits' colour stands from the background
};

// The share of ink of each pixel of the box for the pair drawn as the desk draws it.
std::array<double, altezza_striscia * 20> maschera(const casella& c, int valore) {
  Superficie s(larghezza_striscia, altezza_striscia, RGB(0, 0, 0));
  s.FontName = "arial";
  s.FontSize = 12;
  s.FontBold = true;
  s.ForeColor = RGB(255, 255, 255);
  const std::string testo{char('0' + valore / 10), char('0' + valore % 10)};
  RECT r{c.da, 0, c.a, altezza_striscia};
  DrawTextA(&s, testo, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
  std::array<double, altezza_striscia * 20> m{};
  for (int y = 0; y < altezza_striscia; ++y)
    for (int x = 0; x < 20; ++x) m[size_t(y * 20 + x)] = double(s.riga(y)[c.da + x] & 255) / 255;
  return m;
}

// The pair the box shows: each colour channel fitted as background + ink · mask by least
// squares, the pair with the smallest residual kept.
lettura leggi(const QImage& foto, int x0, int y0, const casella& c) {
  lettura l;
  for (int v = 0; v < c.valori; ++v) {
    const auto m = maschera(c, v);
    double scarto = 0, inchiostro = 0;
    for (int canale = 0; canale < 3; ++canale) {
      double sm = 0, smm = 0, sp = 0, smp = 0, spp = 0;
      const double n = double(m.size());
      for (int y = 0; y < altezza_striscia; ++y)
        for (int x = 0; x < 20; ++x) {
          const QRgb q = foto.pixel(x0 + c.da + x, y0 + y);
          const double p = canale == 0 ? qRed(q) : canale == 1 ? qGreen(q) : qBlue(q);
          const double k = m[size_t(y * 20 + x)];
          sm += k, smm += k * k, sp += p, smp += k * p, spp += p * p;
        }
      const double d = n * smm - sm * sm;
      const double b = d > 0 ? (n * smp - sm * sp) / d : 0;
      const double a = (sp - b * sm) / n;
      scarto += spp - a * sp - b * smp;
      inchiostro += b * b;
    }
    if (scarto < l.scarto) {
      l.secondo = l.scarto;
      l.scarto = scarto;
      l.valore = v;
      l.inchiostro = inchiostro;
    } else if (scarto < l.secondo) {
      l.secondo = scarto;
    }
  }
  return l;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: ora_banco <picture> <x> <y>\n");
    return 2;
  }
  // The lettering is drawn off screen, whatever display the test has.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication applicazione(argc, argv);
  const QImage foto = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
  const int x = std::atoi(argv[2]), y = std::atoi(argv[3]);
  if (foto.isNull() || x < 0 || y < 0 || x + larghezza_striscia > foto.width() ||
      y + altezza_striscia > foto.height()) {
    std::fprintf(stderr, "ora_banco: %s holds no 90 x 20 strip at (%d, %d)\n", argv[1], x, y);
    return 1;
  }
  int valori[3];
  for (size_t i = 0; i < caselle.size(); ++i) {
    const lettura l = leggi(foto, x, y, caselle[i]);
    // Drawn by the same lettering, the pair shown fits all but exactly; digits stand out from
    // their background by tens of levels. A strip without a clock fits every pair about as
    // badly, and so does a picture taken while the clock was being drawn again: no reading.
    if (l.inchiostro < 40 * 40 || l.secondo < 2 * l.scarto) {
      std::fprintf(stderr, "ora_banco: no clock at (%d, %d) of %s\n", x, y, argv[1]);
      return 1;
    }
    valori[i] = l.valore;
  }
  std::printf("%02d:%02d:%02d\n", valori[0], valori[1], valori[2]);
  return 0;
}
