// Draws the background panoramas of the view: pictures of a full turn around the line, 3,300
// columns wide (525.45 columns a radian) and 240 rows high, the horizon on row 236. The view
// shows rows 46 to 237, so the sky fills the top and the land rises a few tens of rows above the
// horizon, as hills and ridges a few kilometres away do from a cab.
//
//   sfondo1.bmp  Tuscan hills: rolling fields and olive groves, rows of cypresses along the
//                farm tracks, a few farmhouses, the Apennines faint behind.
//   sfondo2.bmp  Wooded Apennine ridges, one behind the other, fading with the distance.
//   sfondo3.bmp  The hills again with a small hill town on a rise: houses, walls, a church and
//                its bell tower, cypresses round it.
//   sfondo4.bmp … sfondo6.bmp  The same three under an overcast sky: a grey cloud deck down to
//                the horizon and the land in flat, greyer light (the rain of a scenario).
//
// Everything that is periodic along the columns has a whole number of periods in 3,300, and
// every feature is drawn again one turn to the left and to the right, so the picture joins at
// its seam. Colours are daylight colours; the program darkens them through the day. The sky
// keeps a blue channel of at least 121 (stars are placed only there), the land below it: even the
// pale stone of walls, façades and the bell tower stays under that, so no star lands on a house.
//
// Usage: strumento_sfondi <output folder>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "data/tools/comune/scrittura.h"

namespace {

constexpr int W = 3300;
constexpr int H = 240;
constexpr int ORIZZONTE = 236;
constexpr double PI = 3.14159265358979;

struct colore {
  double r, g, b;
};

colore mescola(colore a, colore b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

colore scala(colore a, double k) {
  return {a.r * k, a.g * k, a.b * k};
}

QRgb rgb(colore c) {
  auto ch = [](double v) { return std::clamp(int(std::lround(v)), 0, 255); };
  return qRgb(ch(c.r), ch(c.g), ch(c.b));
}

// --- periodic noise ------------------------------------------------------------------------

uint32_t mescola_bit(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

// Value noise in [0, 1), periodic along x with period W; `cella` must divide W, and x must not
// be scaled by the caller (a scaled x would break the period).
double rumore(double x, double y, int cella, uint32_t seme) {
  const int n = W / cella;
  const double fx = x / cella, fy = y / cella;
  const int ix = int(std::floor(fx)), iy = int(std::floor(fy));
  const double tx = fx - ix, ty = fy - iy;
  auto v = [&](int a, int b) {
    const uint32_t ia = uint32_t(((a % n) + n) % n);
    return mescola_bit(ia * 73856093U ^ uint32_t(b) * 19349663U ^ seme * 83492791U) / 4294967296.0;
  };
  auto liscio = [](double t) { return t * t * (3 - 2 * t); };
  const double sx = liscio(tx), sy = liscio(ty);
  const double a = v(ix, iy) + (v(ix + 1, iy) - v(ix, iy)) * sx;
  const double b = v(ix, iy + 1) + (v(ix + 1, iy + 1) - v(ix, iy + 1)) * sx;
  return a + (b - a) * sy;
}

// Several octaves of noise, in [0, 1).
double frattale(double x, double y, uint32_t seme, std::initializer_list<int> celle) {
  double somma = 0, peso = 0, p = 1;
  for (int c : celle) {
    somma += rumore(x, y, c, seme++) * p;
    peso += p;
    p *= 0.55;
  }
  return somma / peso;
}

// --- ridge lines ---------------------------------------------------------------------------

struct armonica {
  int periodi;  // whole periods in a turn
  double ampiezza;
  double fase;
};

struct cresta {
  double base;                      // rows above the horizon
  std::vector<armonica> armoniche;  // rolling shape
  double ruvidita;                  // rows of small-scale unevenness (tree crowns)
  int cella_ruvidita;
  uint32_t seme;

  double altezza(double x) const {
    double h = base;
    for (const auto& a : armoniche) h += a.ampiezza * std::sin(2 * PI * a.periodi * x / W + a.fase);
    if (ruvidita > 0)
      h += (frattale(x, 0, seme, {cella_ruvidita, cella_ruvidita / 2 > 0 ? cella_ruvidita / 2 : 1}) - 0.5) *
           2 * ruvidita;
    return std::max(0.0, h);
  }
  double y(double x) const { return ORIZZONTE - altezza(x); }
};

// The screen row of the ground's top at a column.
using profilo = std::function<double(double)>;
profilo di(const cresta& c) {
  return [&c](double x) { return c.y(x); };
}

// Draws fn at x, one turn to the left and one to the right (features across the seam).
void tre_volte(double x, const std::function<void(double)>& fn) {
  fn(x - W);
  fn(x);
  fn(x + W);
}

// --- sky -----------------------------------------------------------------------------------

void cielo(QImage& img, colore alto, colore basso, uint32_t seme) {
  for (int y = 0; y < H; ++y) {
    const double t = std::pow(std::min(1.0, y / double(ORIZZONTE)), 1.4);
    const colore c = mescola(alto, basso, t);
    auto* riga = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < W; ++x) {
      // A faint high veil so that the sky is not flat.
      const double v = frattale(x, y * 3.0, seme, {300, 150, 75}) - 0.5;
      riga[x] = rgb({c.r + v * 10, c.g + v * 8, std::max(125.0, c.b + v * 6)});
    }
  }
}

// Fair-weather cumulus: clusters of soft puffs, lit from above, flat at their base.
void nuvole(QImage& img, int quante, uint32_t seme, double y_min, double y_max) {
  std::mt19937 caso(seme);
  std::uniform_real_distribution<double> ux(0, W), uy(y_min, y_max), ur(6, 16), un(0, 1);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  for (int k = 0; k < quante; ++k) {
    const double cx = ux(caso), base = uy(caso);
    const int sbuffi = 4 + int(un(caso) * 6);
    const double larghezza = 30 + un(caso) * 70;
    for (int s = 0; s < sbuffi; ++s) {
      const double dx = (un(caso) - 0.5) * larghezza, r = ur(caso) * (1 - std::abs(dx) / larghezza);
      const double cy = base - r * 0.6 - un(caso) * 5;
      tre_volte(cx + dx, [&](double x) {
        QRadialGradient g(QPointF(x, cy - r * 0.3), r * 1.3);
        g.setColorAt(0.0, QColor(255, 255, 252, 210));
        g.setColorAt(0.6, QColor(238, 242, 248, 150));
        g.setColorAt(1.0, QColor(220, 228, 240, 0));
        p.setBrush(g);
        p.drawEllipse(QPointF(x, cy), r * 1.3, r);
      });
    }
  }
}

// --- land ----------------------------------------------------------------------------------

// Fills from the ridge line down with a colour that may vary over the land; the ridge edge
// is blended over half a pixel so that it does not look cut out.
void terra(QImage& img, const profilo& linea,
           const std::function<colore(int x, int y, double profondita)>& colore_di) {
  for (int x = 0; x < W; ++x) {
    const double cima = linea(x + 0.5);
    const int y0 = std::max(0, int(std::floor(cima)));
    for (int y = y0; y < H; ++y) {
      const colore t = colore_di(x, y, y - cima);
      QRgb* px = reinterpret_cast<QRgb*>(img.scanLine(y)) + x;
      if (y == y0) {
        const double copertura = 1 - (cima - y0);
        const colore sotto{double(qRed(*px)), double(qGreen(*px)), double(qBlue(*px))};
        *px = rgb(mescola(sotto, t, copertura));
      } else {
        *px = rgb(t);
      }
    }
  }
}

// A cypress: a tall dark flame standing on (x, y).
void cipresso(QPainter& p, double x, double y, double altezza, double larghezza) {
  QPainterPath forma;
  forma.moveTo(x, y - altezza);
  forma.cubicTo(x + larghezza * 0.9, y - altezza * 0.65, x + larghezza * 0.7, y - altezza * 0.1,
                x + larghezza * 0.2, y);
  forma.lineTo(x - larghezza * 0.2, y);
  forma.cubicTo(x - larghezza * 0.7, y - altezza * 0.1, x - larghezza * 0.9, y - altezza * 0.65, x,
                y - altezza);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(30, 52, 30));
  p.drawPath(forma);
  p.setBrush(QColor(52, 78, 44, 150));  // the lit side
  p.drawEllipse(QPointF(x - larghezza * 0.15, y - altezza * 0.55), larghezza * 0.25, altezza * 0.3);
}

// A row of cypresses along a farm track climbing a hill from (x0) to (x1).
void filare_cipressi(QPainter& p, const profilo& c, double x0, double x1, double sopra_cresta, double passo,
                     double altezza, uint32_t seme) {
  std::mt19937 caso(seme);
  std::uniform_real_distribution<double> u(0.85, 1.15);
  for (double x = x0; x <= x1; x += passo) {
    const double t = (x - x0) / std::max(1.0, x1 - x0);
    const double y = c(x) + sopra_cresta * (1 - t) + 2;
    const double h = altezza * u(caso) * (0.8 + 0.2 * t);
    tre_volte(x, [&](double xx) { cipresso(p, xx, y, h, std::max(1.6, h * 0.24)); });
  }
}

// An olive grove: rows of small grey-green crowns on the hillside below a ridge.
void oliveto(QPainter& p, const profilo& c, double x0, double x1, double da, double a, uint32_t seme) {
  std::mt19937 caso(seme);
  std::uniform_real_distribution<double> u(-0.5, 0.5);
  p.setPen(Qt::NoPen);
  for (double riga = da; riga <= a; riga += 3.2) {
    for (double x = x0; x <= x1; x += 3.6) {
      const double y = c(x) + riga + u(caso);
      tre_volte(x + u(caso), [&](double xx) {
        p.setBrush(QColor(96, 110, 72));
        p.drawEllipse(QPointF(xx, y), 1.3, 1.0);
        p.setBrush(QColor(136, 146, 104, 160));
        p.drawEllipse(QPointF(xx - 0.3, y - 0.4), 0.7, 0.5);
      });
    }
  }
}

// A farmhouse: pale stone walls, a low red-tiled roof, perhaps a small dovecote tower.
void casale(QPainter& p, double x, double y, double larghezza, bool torretta) {
  const double h = larghezza * 0.5;
  tre_volte(x, [&](double xx) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(190, 176, 116));
    p.drawRect(QRectF(xx, y - h, larghezza, h));
    p.setBrush(QColor(162, 148, 100));
    p.drawRect(QRectF(xx + larghezza * 0.65, y - h, larghezza * 0.35, h));  // the shaded side
    QPolygonF tetto;
    tetto << QPointF(xx - 0.6, y - h) << QPointF(xx + larghezza * 0.5, y - h - larghezza * 0.2)
          << QPointF(xx + larghezza + 0.6, y - h);
    p.setBrush(QColor(164, 82, 54));
    p.drawPolygon(tetto);
    if (torretta) {
      p.setBrush(QColor(184, 170, 110));
      p.drawRect(QRectF(xx + larghezza * 0.1, y - h * 1.9, larghezza * 0.28, h * 0.9));
      p.setBrush(QColor(160, 80, 52));
      p.drawRect(QRectF(xx + larghezza * 0.06, y - h * 2.05, larghezza * 0.36, h * 0.18));
    }
  });
}

// The fields of a hillside: patches of ripe wheat, stubble, ploughed earth and grass, darker
// in the folds, with the hill's own shading.
colore campi(int x, int y, double profondita, uint32_t seme, colore base, double nebbia, colore foschia) {
  const double zona = frattale(x, y * 3.7, seme, {150, 75, 33});
  colore c = base;
  if (zona > 0.62)
    c = mescola(base, {182, 156, 92}, 0.75);  // wheat, ochre
  else if (zona > 0.55)
    c = mescola(base, {160, 128, 88}, 0.6);  // ploughed earth
  else if (zona < 0.32)
    c = mescola(base, {96, 124, 58}, 0.6);  // grass
  const double piega = frattale(x, y * 4.0, seme + 11, {22, 11});
  c = scala(c, 0.9 + 0.18 * piega - std::min(0.12, profondita * 0.004));
  return mescola(c, foschia, nebbia);
}

// Forest cover: dark greens mottled by the crowns, a little lighter where the sun catches.
colore bosco(int x, int y, double profondita, uint32_t seme, colore base, double nebbia, colore foschia) {
  const double chiome = frattale(x, y * 1.6, seme, {10, 5});
  const double macchie = frattale(x, y * 4.0, seme + 5, {110, 44});
  colore c = scala(base, 0.78 + 0.34 * chiome);
  if (macchie > 0.76) c = mescola(c, {112, 128, 64}, 0.25);  // a clearing or meadow
  c = scala(c, 1 - std::min(0.15, profondita * 0.003));
  return mescola(c, foschia, nebbia);
}

// --- the three panoramas -------------------------------------------------------------------

const colore cielo_alto{72, 122, 194};
const colore cielo_basso{196, 214, 232};
const colore foschia{150, 160, 150};

QImage tela() {
  QImage img(W, H, QImage::Format_RGB32);
  img.fill(Qt::black);
  return img;
}

// The far Apennines, faint behind the hills.
void appennino_lontano(QImage& img, uint32_t seme) {
  const cresta c{44, {{2, 12, 0.4}, {5, 7, 1.9}, {11, 4, 0.3}, {23, 2, 2.2}}, 2, 22, seme};
  terra(img, di(c), [](int, int y, double) {
    return mescola(colore{122, 138, 118}, colore{112, 128, 104}, (y - 180) / 60.0);
  });
}

QImage colline_toscane() {
  QImage img = tela();
  cielo(img, cielo_alto, cielo_basso, 101);
  nuvole(img, 22, 102, 40, 120);
  appennino_lontano(img, 103);

  const cresta media{24, {{3, 9, 1.0}, {7, 6, 0.2}, {15, 3, 2.7}, {33, 1.5, 0.8}}, 0.8, 10, 104};
  terra(img, di(media), [](int x, int y, double d) {
    return campi(x, y, d, 105, {118, 134, 72}, 0.25, foschia);
  });
  const cresta vicina{11, {{4, 6, 2.1}, {9, 4, 0.6}, {20, 2, 1.4}}, 0.5, 10, 106};

  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // On the middle hills: olive groves, farmhouses and cypress rows.
  for (int k = 0; k < 12; ++k) {
    const double x = 140 + k * 275;
    oliveto(p, di(media), x, x + 60 + (k % 3) * 25, 4, 10 + (k % 2) * 4, 200 + k);
    if (k % 2 == 0) casale(p, x + 80, media.y(x + 80) + 5, 7 + (k % 3), k % 4 == 0);
    filare_cipressi(p, di(media), x + 110, x + 170, 10, 5.5, 7, 300 + k);
  }
  p.end();
  terra(img, di(vicina), [](int x, int y, double d) {
    return campi(x, y, d, 107, {104, 126, 58}, 0.05, foschia);
  });
  p.begin(&img);
  p.setRenderHint(QPainter::Antialiasing);
  for (int k = 0; k < 15; ++k) {
    const double x = 60 + k * 220;
    if (k % 3 != 1)
      filare_cipressi(p, di(vicina), x, x + 90, 8, 7, 11, 400 + k);
    else
      oliveto(p, di(vicina), x, x + 80, 3, 8, 500 + k);
    if (k % 5 == 2) casale(p, x + 120, vicina.y(x + 120) + 4, 10, true);
  }
  // A lone pair of umbrella pines and cypresses on a crest.
  for (double x : {930.0, 2480.0}) {
    tre_volte(x, [&](double xx) {
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(44, 66, 36));
      p.drawRect(QRectF(xx - 0.6, vicina.y(xx) - 8, 1.2, 8));
      p.drawEllipse(QPointF(xx, vicina.y(xx) - 9), 6, 2.6);
    });
    cipresso(p, x + 9, vicina.y(x + 9) + 1, 13, 3);
  }
  return img;
}

QImage crinali_appennino() {
  QImage img = tela();
  cielo(img, {70, 116, 186}, {190, 208, 228}, 201);
  nuvole(img, 16, 202, 30, 100);
  const colore verde_scuro{46, 72, 40};
  struct strato {
    cresta c;
    double nebbia;
    colore base;
  };
  const strato strati[] = {
      {{78, {{2, 14, 0.9}, {5, 9, 2.4}, {13, 4, 0.1}}, 3, 22, 210}, 0.78, {70, 96, 64}},
      {{58, {{3, 12, 2.0}, {7, 7, 0.5}, {17, 3, 1.2}}, 3, 10, 211}, 0.55, {60, 88, 52}},
      {{38, {{4, 11, 0.3}, {9, 6, 1.7}, {22, 3, 2.9}}, 2.5, 10, 212}, 0.3, {54, 82, 46}},
      {{18, {{5, 8, 1.1}, {11, 5, 0.2}, {25, 2, 2.0}}, 2, 10, 213}, 0.06, verde_scuro},
  };
  uint32_t seme = 220;
  const colore foschia_monti{134, 148, 118};
  for (const strato& s : strati) {
    const uint32_t q = seme++;
    terra(img, di(s.c),
          [&](int x, int y, double d) { return bosco(x, y, d, q, s.base, s.nebbia, foschia_monti); });
  }
  // A few villages of grey stone and a chapel on the nearest ridges, pale rock scars higher up.
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const cresta& vicina = strati[3].c;
  for (double x : {420.0, 1330.0, 2210.0, 3050.0}) {
    for (int h = 0; h < 4; ++h) {
      const double xx = x + h * 5.5;
      tre_volte(xx, [&](double u) {
        const double y = vicina.y(u) + 5 + h % 2;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(172, 164, 118));
        p.drawRect(QRectF(u, y - 3, 4.5, 3));
        p.setBrush(QColor(120, 96, 80));
        p.drawRect(QRectF(u - 0.3, y - 3.8, 5.1, 0.9));
      });
    }
  }
  const cresta& media = strati[1].c;
  for (double x : {760.0, 1910.0, 2770.0}) {
    tre_volte(x, [&](double u) {
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(150, 150, 116, 170));
      QPolygonF frana;
      frana << QPointF(u, media.y(u) + 2) << QPointF(u + 5, media.y(u) + 2) << QPointF(u + 3, media.y(u) + 12)
            << QPointF(u + 1, media.y(u) + 10);
      p.drawPolygon(frana);
    });
  }
  return img;
}

// The hill town: houses stacked on the rise, walls round its foot, a church and its bell
// tower standing over the roofs.
void borgo(QPainter& p, const profilo& suolo, double centro) {
  std::mt19937 caso(77);
  std::uniform_real_distribution<double> u(0, 1);
  const double cima = suolo(centro);
  tre_volte(centro, [&](double cx) {
    p.setPen(Qt::NoPen);
    // The walls, following the hill.
    p.setBrush(QColor(166, 152, 106));
    QPolygonF mura;
    for (double x = -48; x <= 48; x += 4) mura << QPointF(cx + x, suolo(centro + x) + 6);
    for (double x = 48; x >= -48; x -= 4) mura << QPointF(cx + x, suolo(centro + x) + 10);
    p.drawPolygon(mura);
  });
  // Houses, back rows first.
  for (int fila = 0; fila < 4; ++fila) {
    for (double x = -44 + fila * 5; x <= 44 - fila * 5; x += 4.5 + u(caso) * 2.5) {
      const double larghezza = 4 + u(caso) * 3, altezza = 4 + u(caso) * 4;
      const double base = suolo(centro + x) + 7 - fila * 4.2;
      const int tinta = int(u(caso) * 3);
      const QColor muro = tinta == 0   ? QColor(192, 178, 116)
                          : tinta == 1 ? QColor(184, 164, 104)
                                       : QColor(198, 186, 118);
      tre_volte(centro + x, [&](double xx) {
        p.setBrush(muro);
        p.drawRect(QRectF(xx, base - altezza, larghezza, altezza));
        p.setBrush(QColor(170, 148, 110));
        p.drawRect(QRectF(xx + larghezza * 0.7, base - altezza, larghezza * 0.3, altezza));
        p.setBrush(QColor(164, 84, 56));
        p.drawRect(QRectF(xx - 0.4, base - altezza - 1.2, larghezza + 0.8, 1.4));
        p.setBrush(QColor(70, 54, 44));
        if (larghezza > 5) p.drawRect(QRectF(xx + 1, base - altezza * 0.6, 0.9, 1.2));  // a window
      });
    }
  }
  tre_volte(centro, [&](double cx) {
    const double base = cima + 2;
    // The church: nave with a pitched roof and a pale façade.
    p.setBrush(QColor(200, 188, 118));
    p.drawRect(QRectF(cx - 14, base - 13, 13, 13));
    p.setBrush(QColor(158, 80, 52));
    QPolygonF tetto;
    tetto << QPointF(cx - 14.8, base - 13) << QPointF(cx - 7.5, base - 17) << QPointF(cx - 0.2, base - 13);
    p.drawPolygon(tetto);
    p.setBrush(QColor(92, 70, 56));
    p.drawEllipse(QPointF(cx - 7.5, base - 10), 1.2, 1.2);  // rose window
    p.drawRect(QRectF(cx - 8.5, base - 5, 2, 5));           // door
    // The bell tower: a tall square shaft, the belfry's open arches, a low pyramidal cap.
    p.setBrush(QColor(190, 176, 114));
    p.drawRect(QRectF(cx + 2, base - 30, 5, 30));
    p.setBrush(QColor(164, 150, 100));
    p.drawRect(QRectF(cx + 5.4, base - 30, 1.6, 30));
    p.setBrush(QColor(60, 46, 40));
    p.drawRect(QRectF(cx + 2.8, base - 27, 1.2, 3));
    p.drawRect(QRectF(cx + 4.8, base - 27, 1.2, 3));
    p.setBrush(QColor(178, 164, 108));
    p.drawRect(QRectF(cx + 1.6, base - 31, 5.8, 1.2));
    p.setBrush(QColor(150, 76, 50));
    QPolygonF cuspide;
    cuspide << QPointF(cx + 1.6, base - 31) << QPointF(cx + 4.5, base - 35) << QPointF(cx + 7.4, base - 31);
    p.drawPolygon(cuspide);
  });
  for (double x : {-56.0, -52.0, 50.0, 55.0, 60.0})
    tre_volte(centro + x, [&](double xx) { cipresso(p, xx, suolo(centro + x) + 9, 12, 3); });
}

QImage borgo_collinare() {
  QImage img = tela();
  cielo(img, {76, 124, 192}, {200, 216, 232}, 301);
  nuvole(img, 18, 302, 36, 116);
  appennino_lontano(img, 303);
  const double centro = 1650;  // column of the town

  const cresta media{26, {{3, 8, 2.2}, {6, 6, 0.9}, {14, 3, 0.1}, {30, 1.5, 1.6}}, 0.8, 10, 304};
  terra(img, di(media), [](int x, int y, double d) {
    return campi(x, y, d, 305, {116, 132, 70}, 0.22, foschia);
  });
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  for (int k = 0; k < 12; ++k) {
    const double x = 200 + k * 275;
    if (std::abs(x - centro) < 220) continue;
    oliveto(p, di(media), x, x + 70, 4, 12, 310 + k);
    filare_cipressi(p, di(media), x + 100, x + 150, 9, 5.5, 7, 320 + k);
    if (k % 3 == 0) casale(p, x + 170, media.y(x + 170) + 5, 8, k % 2 == 0);
  }
  p.end();

  // The nearer hills, rising to the town's hill: a bell-shaped rise over the low rolling
  // ground, taken across the seam.
  const cresta poggio{4, {{4, 3, 0.5}, {10, 2, 2.0}}, 0.4, 10, 306};
  const profilo suolo = [&poggio, centro](double x) {
    double d = x - centro;
    d -= W * std::round(d / W);
    return ORIZZONTE - (poggio.altezza(x) + 34 * std::exp(-d * d / (2 * 90.0 * 90.0)));
  };
  terra(img, suolo, [](int x, int y, double d) {
    return campi(x, y, d, 307, {106, 126, 60}, 0.06, foschia);
  });
  p.begin(&img);
  p.setRenderHint(QPainter::Antialiasing);
  for (int k = 0; k < 14; ++k) {
    const double x = 80 + k * 236;
    if (std::abs(x - centro) < 170) continue;
    if (k % 3 == 2)
      oliveto(p, suolo, x, x + 70, 3, 8, 410 + k);
    else
      filare_cipressi(p, suolo, x, x + 80, 6, 7, 10, 420 + k);
  }
  borgo(p, suolo, centro);
  return img;
}

// The program puts its stars on pixels whose blue is at least 121. Below the skyline of each
// column (the first pixel from the top that is bluer than that no longer) the land keeps its
// blue under the threshold, also where a roof edge was blended with the sky behind it, so that
// the only such pixels are the sky's, in one run from the top.
QImage separa_cielo_e_terra(const QImage& originale) {
  QImage img = originale.convertToFormat(QImage::Format_RGB32);
  for (int x = 0; x < img.width(); ++x) {
    int y = 0;
    while (y < img.height() && qBlue(img.pixel(x, y)) >= 121) ++y;
    for (; y < img.height(); ++y) {
      const QRgb p = img.pixel(x, y);
      if (qBlue(p) >= 121) img.setPixel(x, y, qRgb(qRed(p), qGreen(p), 120));
    }
  }
  return img;
}

// A panorama under an overcast sky: above each column's skyline a low grey cloud deck, darker
// overhead and paler towards the horizon, with the soft texture of its base; below it the land
// loses a third of its colour and a tenth of its light, as under clouds. The deck keeps the
// star-blue of a sky (the program hides the stars in bad weather itself).
QImage coperto(const QImage& sereno) {
  QImage img = separa_cielo_e_terra(sereno);
  const colore alto{136, 140, 146}, basso{182, 185, 188};
  for (int x = 0; x < W; ++x) {
    int y = 0;
    for (; y < H && qBlue(img.pixel(x, y)) >= 121; ++y) {
      const double t = std::pow(std::min(1.0, y / double(ORIZZONTE)), 0.8);
      const double v = frattale(x, y * 2.5, 601, {330, 110, 55}) - 0.5;
      const colore c = mescola(alto, basso, t);
      img.setPixel(x, y, rgb({c.r + v * 18, c.g + v * 18, std::max(125.0, c.b + v * 16)}));
    }
    for (; y < H; ++y) {
      const QRgb q = img.pixel(x, y);
      const double grigio = 0.299 * qRed(q) + 0.587 * qGreen(q) + 0.114 * qBlue(q);
      const colore c = mescola({double(qRed(q)), double(qGreen(q)), double(qBlue(q))}, {grigio, grigio, grigio}, 0.35);
      img.setPixel(x, y, rgb(scala(c, 0.9)));
    }
  }
  return img;
}

bool salva(const QImage& img, const std::string& cartella, const char* nome) {
  return scrittura::salva_bmp(separa_cielo_e_terra(img), cartella + "/" + nome);
}

}  // namespace

int main(int argc, char** argv) {
  return scrittura::principale(argc, argv, "<cartella bmp>", [](const std::string& cartella) {
    bool ok = salva(colline_toscane(), cartella, "sfondo1.bmp");
    ok = salva(crinali_appennino(), cartella, "sfondo2.bmp") && ok;
    ok = salva(borgo_collinare(), cartella, "sfondo3.bmp") && ok;
    ok = salva(coperto(colline_toscane()), cartella, "sfondo4.bmp") && ok;
    ok = salva(coperto(crinali_appennino()), cartella, "sfondo5.bmp") && ok;
    ok = salva(coperto(borgo_collinare()), cartella, "sfondo6.bmp") && ok;
    return ok ? 0 : 1;
  });
}
