#include "platform/gdi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/caratteri.h"
#include "platform/testi_pronti.h"

namespace prova_gdi {

using namespace vardomix;

namespace {

constexpr COLORREF sfondo = RGB(0, 0, 0);
constexpr COLORREF penna = RGB(255, 0, 0);
constexpr COLORREF pennello = RGB(0, 0, 255);

Superficie tela(int w, int h) {
  Superficie s(w, h, sfondo);
  s.ForeColor = penna;
  s.FillColor = pennello;
  return s;
}

// The surface as text: '.' background, '#' pen, 'o' brush, '?' anything else.
std::vector<std::string> mappa(Superficie& s) {
  std::vector<std::string> righe;
  for (int y = 0; y < s.altezza(); ++y) {
    std::string riga;
    for (int x = 0; x < s.larghezza(); ++x) {
      const COLORREF c = GetPixel(&s, x, y);
      riga += c == sfondo ? '.' : c == penna ? '#' : c == pennello ? 'o' : '?';
    }
    righe.push_back(riga);
  }
  return righe;
}

int conta(Superficie& s, COLORREF colore) {
  int n = 0;
  for (int y = 0; y < s.altezza(); ++y)
    for (int x = 0; x < s.larghezza(); ++x) n += GetPixel(&s, x, y) == colore;
  return n;
}

}  // namespace

// Lines leave out their last point; the pixel choice is the nearest to the exact line.
TEST(Linee, UltimoPuntoEsclusoEPixelPiuVicini) {
  struct Caso {
    std::vector<POINTAPI> punti;
    std::vector<std::string> attesa;
  };
  const std::vector<Caso> casi = {
      {{{2, 1}, {3, 1}}, {".....", "..#..", "....."}},                 // a 1-px star segment
      {{{0, 0}, {4, 0}}, {"####.", ".....", "....."}},
      {{{4, 2}, {4, 0}}, {".....", "....#", "....#"}},
      {{{0, 0}, {3, 3}}, {"#....", ".#...", "..#.."}},
      {{{0, 0}, {4, 1}}, {"###..", "...#.", "....."}},                 // tie at x = 2 goes up
      {{{4, 1}, {0, 0}}, {".##..", "...##", "....."}},                 // backward: same pixels but the ends
      {{{0, 0}, {3, 0}, {3, 2}, {1, 2}}, {"####.", "...#.", "..##."}},  // joints drawn once, end left out
      {{{1, 1}, {1, 1}}, {".....", ".....", "....."}},                 // zero length draws nothing
  };
  for (const Caso& caso : casi) {
    Superficie s = tela(5, 3);
    EXPECT_NE(Polyline(&s, caso.punti.data(), int(caso.punti.size())), 0);
    EXPECT_EQ(mappa(s), caso.attesa) << "from (" << caso.punti[0].x << "," << caso.punti[0].y << ")";
  }
}

TEST(Linee, PolyPolylineConteggiErratiSaltatiSenzaLeggereOltre) {
  Superficie s = tela(6, 3);
  const std::vector<POINTAPI> punti = {{0, 0}, {3, 0}, {9, 9}, {0, 2}, {4, 2}, {5, 0}, {5, 2}};
  // -3 and 0 take no points, 1 takes one and draws nothing; 2 + 2 draw; the last 2 would run
  // past the buffer and is not drawn.
  const std::vector<int32_t> numeri = {2, -3, 0, 1, 2, 2};
  EXPECT_NE(PolyPolyline(&s, punti, numeri, int(numeri.size()) + 5), 0);
  EXPECT_EQ(mappa(s), (std::vector<std::string>{"###..#", ".....#", "####.."}));
  EXPECT_EQ(PolyPolyline(&s, punti.data(), numeri.data(), 0), 0);
}

// Lines far outside the surface cost only their visible part and keep their slope.
TEST(Linee, CoordinateEnormiDisegnanoSoloLaParteVisibile) {
  Superficie s = tela(8, 4);
  const POINTAPI orizzontale[] = {{-2000000000, 1}, {2000000000, 1}};
  const POINTAPI verticale[] = {{6, 2147483647}, {6, -2147483647}};
  EXPECT_NE(Polyline(&s, orizzontale, 2), 0);
  EXPECT_NE(Polyline(&s, verticale, 2), 0);
  EXPECT_EQ(mappa(s), (std::vector<std::string>{"......#.", "########", "......#.", "......#."}));
}

// Long shallow and steep lines, either way, partly off the surface, against the rule itself:
// at step k of the major axis the minor coordinate is m0 + ceil((2 k dm - A) / 2A), A the
// major length, the last point left out and only pixels on the surface drawn.
TEST(Linee, LineeLungheSeguonoLaRettaPixelPerPixel) {
  const auto per_eccesso = [](__int128 n, __int128 d) {  // d > 0
    __int128 q = n / d;
    if (n % d != 0 && n > 0) ++q;
    return q;
  };
  uint64_t seme = 12345;
  const auto caso = [&](int64_t da, int64_t a) {
    seme = seme * 6364136223846793005ull + 1442695040888963407ull;
    return da + int64_t((seme >> 33) % uint64_t(a - da + 1));
  };
  for (int i = 0; i < 400; ++i) {
    const int w = int(caso(1, 90)), h = int(caso(1, 40));
    POINTAPI p[2];
    p[0] = {int32_t(caso(-30, w + 30)), int32_t(caso(-30, h + 30))};
    if (i % 4 == 3)  // far away ends
      p[1] = {int32_t(caso(-2000000000, 2000000000)), int32_t(caso(-2000000000, 2000000000))};
    else if (i % 2 == 0)  // shallow
      p[1] = {int32_t(p[0].x + caso(-400, 400)), int32_t(p[0].y + caso(-25, 25))};
    else  // steep
      p[1] = {int32_t(p[0].x + caso(-25, 25)), int32_t(p[0].y + caso(-200, 200))};
    Superficie s = tela(w, h);
    Polyline(&s, p, 2);
    Superficie attesa = tela(w, h);
    const int64_t dx = int64_t(p[1].x) - p[0].x, dy = int64_t(p[1].y) - p[0].y;
    const bool x_principale = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    const int64_t dp = x_principale ? dx : dy, ds = x_principale ? dy : dx;
    const int64_t A = dp < 0 ? -dp : dp, verso = dp > 0 ? 1 : -1;
    for (int64_t k = 0; k < A; ++k) {
      const int64_t m = (x_principale ? p[0].x : p[0].y) + verso * k;
      const int64_t n = (x_principale ? p[0].y : p[0].x) +
                        int64_t(per_eccesso(__int128(2) * k * ds - A, __int128(2) * A));
      const int64_t x = x_principale ? m : n, y = x_principale ? n : m;
      if (x >= 0 && x < w && y >= 0 && y < h) attesa.riga(int(y))[x] = pixel_da_colore(penna);
      if ((verso > 0 && (x_principale ? m >= w : m >= h)) || (verso < 0 && m < 0)) break;
    }
    ASSERT_EQ(mappa(s), mappa(attesa)) << "(" << p[0].x << "," << p[0].y << ") - (" << p[1].x << "," << p[1].y
                                       << ") on " << w << "x" << h;
  }
}

// Short segments wholly on the surface, every direction and length up to 40 pixels each way
// (across the length where short segments are stepped on their own), from a start near each
// corner, follow the same rule pixel by pixel.
TEST(Linee, LineeCorteSeguonoLaRettaPixelPerPixel) {
  const auto per_eccesso = [](int64_t n, int64_t d) {  // d > 0
    int64_t q = n / d;
    if (n % d != 0 && n > 0) ++q;
    return q;
  };
  constexpr int w = 83, h = 81;
  const POINTAPI partenze[] = {{41, 40}, {0, 0}, {82, 80}, {1, 79}};
  for (const POINTAPI a : partenze)
    for (int dx = -40; dx <= 40; ++dx)
      for (int dy = -40; dy <= 40; ++dy) {
        const POINTAPI p[2] = {a, {a.x + dx, a.y + dy}};
        if (p[1].x < 0 || p[1].x >= w || p[1].y < 0 || p[1].y >= h) continue;
        Superficie s = tela(w, h);
        Polyline(&s, p, 2);
        Superficie attesa = tela(w, h);
        const bool x_principale = std::abs(dx) >= std::abs(dy);
        const int64_t dp = x_principale ? dx : dy, ds = x_principale ? dy : dx;
        const int64_t A = std::abs(dp), verso = dp > 0 ? 1 : -1;
        for (int64_t k = 0; k < A; ++k) {
          const int64_t m = (x_principale ? a.x : a.y) + verso * k;
          const int64_t n = (x_principale ? a.y : a.x) + per_eccesso(2 * k * ds - A, 2 * A);
          attesa.riga(int(x_principale ? n : m))[x_principale ? m : n] = pixel_da_colore(penna);
        }
        ASSERT_EQ(mappa(s), mappa(attesa)) << "(" << p[0].x << "," << p[0].y << ") - (" << p[1].x << "," << p[1].y << ")";
      }
}

// Rectangle covers left..right-1 and top..bottom-1 with the pen on its border, corners in any order.
TEST(Rettangoli, BordiEsclusiviECoordinateInQualsiasiOrdine) {
  const std::vector<std::string> attesa = {"####..", "#oo#..", "####..", "......"};
  const int angoli[][4] = {{0, 0, 4, 3}, {4, 3, 0, 0}, {0, 3, 4, 0}};
  for (const auto& a : angoli) {
    Superficie s = tela(6, 4);
    EXPECT_NE(Rectangle(&s, a[0], a[1], a[2], a[3]), 0);
    EXPECT_EQ(mappa(s), attesa);
  }
  Superficie s = tela(6, 4);
  Rectangle(&s, 2, 1, 2, 4);  // no width: nothing
  Rectangle(&s, 1, 3, 5, 3);  // no height: nothing
  EXPECT_EQ(conta(s, sfondo), 24);
  Rectangle(&s, -100, 2, 1000000000, 1000000000);  // clipped: only the top edge shows
  EXPECT_EQ(mappa(s)[2], "######");
  EXPECT_EQ(mappa(s)[3], "oooooo");
}

TEST(Ellissi, InscrittaNelRiquadroEsclusivo) {
  Superficie s = tela(11, 11);
  EXPECT_NE(Ellipse(&s, 1, 1, 10, 10), 0);  // pixels 1..9 both ways
  const auto m = mappa(s);
  for (int i = 0; i < 11; ++i) {
    EXPECT_EQ(m[0][i], '.');
    EXPECT_EQ(m[10][i], '.');
    EXPECT_EQ(m[i][0], '.');
    EXPECT_EQ(m[i][10], '.');
  }
  // It touches the four sides at their middle, leaves the corners, and is symmetric.
  EXPECT_EQ(m[1][5], '#');
  EXPECT_EQ(m[9][5], '#');
  EXPECT_EQ(m[5][1], '#');
  EXPECT_EQ(m[5][9], '#');
  EXPECT_EQ(m[1][1], '.');
  EXPECT_EQ(m[5][5], 'o');
  for (int y = 0; y < 11; ++y)
    for (int x = 0; x < 11; ++x) {
      EXPECT_EQ(m[y][x], m[10 - y][x]);
      EXPECT_EQ(m[y][x], m[y][10 - x]);
      EXPECT_EQ(m[y][x], m[x][y]);
    }
}

// The fill takes the pixel centres inside; the pen then outlines through the vertices.
TEST(Poligoni, RiempimentoPoiContorno) {
  Superficie s = tela(6, 5);
  const POINTAPI quadrato[] = {{0, 0}, {4, 0}, {4, 3}, {0, 3}};
  EXPECT_NE(Polygon(&s, quadrato, 4), 0);
  EXPECT_EQ(mappa(s), (std::vector<std::string>{"#####.", "#ooo#.", "#ooo#.", "#####.", "......"}));

  // Slivers and tiny triangles keep their outline.
  Superficie t = tela(6, 3);
  const POINTAPI sottile[] = {{0, 1}, {5, 1}, {5, 1}, {0, 1}};
  const POINTAPI minuscolo[] = {{4, 0}, {5, 0}, {4, 1}};
  Polygon(&t, sottile, 4);
  Polygon(&t, minuscolo, 3);
  EXPECT_EQ(mappa(t), (std::vector<std::string>{"....##", "######", "......"}));
  EXPECT_EQ(Polygon(&t, quadrato, 1), 0);
}

TEST(Poligoni, AlternateEWinding) {
  // A pentagram: its middle is crossed twice, so ALTERNATE leaves it empty.
  const POINTAPI stella[] = {{20, 2}, {31, 36}, {2, 15}, {38, 15}, {9, 36}};
  // A St Andrew's cross: two bars in one call, both drawn the same way round.
  const POINTAPI croce[] = {{2, 6}, {6, 2}, {38, 34}, {34, 38}, {34, 2}, {38, 6}, {6, 38}, {2, 34}};
  const int32_t numeri[] = {4, 4};
  struct Caso {
    int modo;
    char centro;
  };
  for (const Caso caso : {Caso{ALTERNATE, '.'}, Caso{WINDING, 'o'}}) {
    Superficie s = tela(40, 40);
    EXPECT_EQ(SetPolyFillMode(&s, caso.modo), ALTERNATE);
    Polygon(&s, stella, 5);
    EXPECT_EQ(mappa(s)[20][20], caso.centro) << caso.modo;
    EXPECT_EQ(mappa(s)[8][20], 'o');  // a point of the star: filled in both modes

    Superficie c = tela(40, 40);
    SetPolyFillMode(&c, caso.modo);
    EXPECT_NE(PolyPolygon(&c, croce, numeri, 2), 0);
    EXPECT_EQ(mappa(c)[20][20], caso.centro) << caso.modo;
    EXPECT_EQ(mappa(c)[10][10], 'o');
    EXPECT_EQ(mappa(c)[10][30], 'o');
  }
  Superficie s = tela(4, 4);
  EXPECT_EQ(SetPolyFillMode(&s, WINDING), ALTERNATE);
  EXPECT_EQ(SetPolyFillMode(&s, 7), 0);  // refused: the mode stays
  EXPECT_EQ(GetPolyFillMode(&s), WINDING);
}

TEST(Poligoni, ConteggiErratiECoordinateEnormi) {
  Superficie s = tela(6, 4);
  const std::vector<POINTAPI> punti = {{7, 7}, {0, 0}, {2, 0}, {2, 2}, {0, 2}, {4, 0}, {5, 0}};
  const std::vector<int32_t> numeri = {1, -4, 4, 0, 9};  // 9 runs past the buffer
  EXPECT_NE(PolyPolygon(&s, punti, numeri, 5), 0);
  EXPECT_EQ(mappa(s), (std::vector<std::string>{"###...", "#o#...", "###...", "......"}));
  EXPECT_EQ(PolyPolygon(&s, punti, numeri, -1), 0);

  // A triangle with vertices far outside that covers the whole surface fills all of it.
  Superficie g = tela(7, 5);
  const POINTAPI enorme[] = {{-2000000000, -2000000000}, {2000000000, -1000}, {-1000, 2000000000}};
  EXPECT_NE(Polygon(&g, enorme, 3), 0);
  EXPECT_EQ(conta(g, pennello), 35);
}

// Random figures, self-crossing ones too, against a pixel-by-pixel evaluation of the fill
// rule: pixel (px, py) is inside when the edges that cross row py at or left of px (top row
// of an edge in, bottom row out) number an odd count (ALTERNATE) or a non-zero winding
// (WINDING). The pen's outline is the closed polyline through the same points.
TEST(Poligoni, UgualiAllaRegolaValutataPixelPerPixel) {
  uint32_t seme = 7;
  const auto caso = [&](int n) {
    seme = seme * 1103515245u + 12345u;
    return int((seme >> 8) % uint32_t(n));
  };
  for (int prova = 0; prova < 60; ++prova) {
    const int modo = prova % 2 ? WINDING : ALTERNATE;
    const int n = 3 + caso(6);
    std::vector<POINTAPI> punti;
    for (int i = 0; i < n; ++i) punti.push_back({caso(40) - 8, caso(30) - 6});
    Superficie s = tela(24, 18);
    SetPolyFillMode(&s, modo);
    Polygon(&s, punti.data(), n);

    Superficie attesa = tela(24, 18);
    for (int py = 0; py < 18; ++py)
      for (int px = 0; px < 24; ++px) {
        int incroci = 0, avvolgimento = 0;
        for (int i = 0; i < n; ++i) {
          POINTAPI a = punti[i], b = punti[(i + 1) % n];
          const int verso = a.y < b.y ? 1 : -1;
          if (a.y > b.y) std::swap(a, b);
          if (a.y == b.y || py < a.y || py >= b.y) continue;
          // crossing x = a.x + (py - a.y)(b.x - a.x)/(b.y - a.y) <= px
          if (int64_t(a.x - px) * (b.y - a.y) + int64_t(py - a.y) * (b.x - a.x) <= 0) {
            ++incroci;
            avvolgimento += verso;
          }
        }
        if (modo == ALTERNATE ? (incroci % 2 == 1) : (avvolgimento != 0)) SetPixel(&attesa, px, py, pennello);
      }
    std::vector<POINTAPI> chiusa = punti;
    chiusa.push_back(punti[0]);
    chiusa.push_back(punti[0]);  // a zero-length last segment draws nothing
    Polyline(&attesa, chiusa.data(), int(chiusa.size()));
    ASSERT_EQ(mappa(s), mappa(attesa)) << "figure " << prova;
  }
}

// A line clipped by the surface draws exactly the pixels of the same line on a larger
// surface, whatever its direction.
TEST(Linee, RitaglioNonCambiaIPixel) {
  uint32_t seme = 99;
  const auto caso = [&](int n) {
    seme = seme * 1103515245u + 12345u;
    return int((seme >> 8) % uint32_t(n));
  };
  for (int prova = 0; prova < 200; ++prova) {
    const POINTAPI piccola[] = {{caso(60) - 20, caso(50) - 15}, {caso(60) - 20, caso(50) - 15}};
    const POINTAPI grande[] = {{piccola[0].x + 30, piccola[0].y + 30}, {piccola[1].x + 30, piccola[1].y + 30}};
    Superficie s = tela(20, 16);
    Superficie g = tela(80, 76);
    Polyline(&s, piccola, 2);
    Polyline(&g, grande, 2);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 20; ++x)
        ASSERT_EQ(GetPixel(&s, x, y), GetPixel(&g, x + 30, y + 30)) << "line " << prova << " at " << x << "," << y;
  }
}

// Polylines and polygon outlines whose points wander in and out across every edge, with long
// runs beyond one edge, draw on a small surface exactly the part of what they draw on a large
// one that holds them whole.
TEST(Linee, PuntiOltreIBordiComeSullaSuperficieIntera) {
  uint32_t seme = 7;
  const auto caso = [&](int n) {
    seme = seme * 1103515245u + 12345u;
    return int((seme >> 8) % uint32_t(n));
  };
  constexpr int w = 30, h = 20, spostamento = 60;
  for (int prova = 0; prova < 300; ++prova) {
    std::vector<POINTAPI> punti;
    POINTAPI p{caso(w + 80) - 40, caso(h + 80) - 40};
    for (int i = 0; i < 60; ++i) {
      punti.push_back(p);
      const int salto = caso(10) == 0 ? 40 : 6;  // now and then a jump, else a short step
      p.x = std::clamp(p.x + caso(2 * salto + 1) - salto, -50, w + 50);
      p.y = std::clamp(p.y + caso(2 * salto + 1) - salto, -50, h + 50);
    }
    std::vector<POINTAPI> spostati = punti;
    for (POINTAPI& q : spostati) q = {q.x + spostamento, q.y + spostamento};
    const int32_t conteggi[] = {17, 1, 25, 3, 14};
    for (int figura = 0; figura < 3; ++figura) {
      Superficie piccola = tela(w, h);
      Superficie grande = tela(w + 2 * spostamento, h + 2 * spostamento);
      if (figura == 0) {
        Polyline(&piccola, punti.data(), int(punti.size()));
        Polyline(&grande, spostati.data(), int(spostati.size()));
      } else if (figura == 1) {
        PolyPolyline(&piccola, punti.data(), conteggi, 5);
        PolyPolyline(&grande, spostati.data(), conteggi, 5);
      } else {
        Polygon(&piccola, punti.data(), 9 + prova % 20);
        Polygon(&grande, spostati.data(), 9 + prova % 20);
      }
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          ASSERT_EQ(GetPixel(&piccola, x, y), GetPixel(&grande, x + spostamento, y + spostamento))
              << "figure " << figura << ", trial " << prova << ", at " << x << "," << y;
    }
  }
}

// A sprite laid again and again (the cab over every frame of the scene) gives each time what
// the operation gives pixel by pixel, wherever it lands, also after its pixels change.
TEST(Copie, SpriteRipetutoComePixelPerPixel) {
  uint32_t seme = 3;
  const auto caso = [&](int n) {
    seme = seme * 1103515245u + 12345u;
    return int((seme >> 8) % uint32_t(n));
  };
  const COLORREF colori[] = {RGB(255, 255, 255), RGB(0, 0, 0), RGB(200, 30, 90), RGB(12, 250, 7)};
  Superficie sprite(40, 12, RGB(255, 255, 255));
  const auto colora = [&] {
    // Runs of one colour of random lengths, so that gaps both shorter and longer than a few
    // pixels separate the others.
    for (int y = 0; y < sprite.altezza(); ++y)
      for (int x = 0; x < sprite.larghezza();) {
        const COLORREF c = colori[caso(4)];
        for (int k = 1 + caso(12); k > 0 && x < sprite.larghezza(); --k, ++x) SetPixel(&sprite, x, y, c);
      }
  };
  colora();
  const struct {
    uint32_t rop;
    uint32_t (*regola)(uint32_t d, uint32_t s);
  } operazioni[] = {
      {SRCAND, [](uint32_t d, uint32_t s) { return d & s; }},
      {MERGEPAINT, [](uint32_t d, uint32_t s) { return (d | ~s) & 0xffffffu; }},
      {SRCPAINT, [](uint32_t d, uint32_t s) { return d | s; }},
  };
  for (int volta = 0; volta < 12; ++volta) {
    if (volta == 6) colora();  // new pixels: what was learnt of the old ones no longer holds
    for (const auto& o : operazioni) {
      Superficie scena(50, 20);
      for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 50; ++x) SetPixel(&scena, x, y, RGB(caso(256), caso(256), caso(256)));
      const Superficie prima = scena;
      const int x0 = caso(30) - 10, y0 = caso(16) - 6, xs = caso(6), ys = caso(3);
      BitBlt(&scena, x0, y0, 34, 9, &sprite, xs, ys, o.rop);
      for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 50; ++x) {
          const int sx = x - x0 + xs, sy = y - y0 + ys;
          uint32_t attesa = uint32_t(prima.riga(y)[x]) & 0xffffffu;
          if (x >= x0 && x < x0 + 34 && y >= y0 && y < y0 + 9 && sx < 40 && sy < 12)
            attesa = o.regola(attesa, sprite.riga(sy)[sx] & 0xffffffu) & 0xffffffu;
          ASSERT_EQ(uint32_t(scena.riga(y)[x]) & 0xffffffu, attesa)
              << "time " << volta << ", operation " << std::hex << o.rop << std::dec << ", at " << x << "," << y;
        }
    }
  }
}

// MERGEPAINT of the mask then SRCAND of the picture keeps the background where the
// picture is white.
TEST(Copie, MascheraESpriteSulloSfondo) {
  Superficie sfondo_grigio(6, 4, RGB(100, 100, 100));
  Superficie sprite(3, 2, RGB(255, 255, 255));
  Superficie maschera(3, 2, RGB(255, 255, 255));
  SetPixel(&sprite, 1, 0, RGB(200, 0, 0));
  SetPixel(&sprite, 1, 1, RGB(0, 200, 0));
  SetPixel(&maschera, 1, 0, 0);
  SetPixel(&maschera, 1, 1, 0);
  // Placed half outside on the left: only its visible part lands.
  for (int x : {2, -1}) {
    EXPECT_NE(BitBlt(&sfondo_grigio, x, 1, 3, 2, &maschera, 0, 0, MERGEPAINT), 0);
    EXPECT_NE(BitBlt(&sfondo_grigio, x, 1, 3, 2, &sprite, 0, 0, SRCAND), 0);
  }
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) {
      COLORREF attesa = RGB(100, 100, 100);
      if ((x == 3 || x == 0) && y == 1) attesa = RGB(200, 0, 0);
      if ((x == 3 || x == 0) && y == 2) attesa = RGB(0, 200, 0);
      EXPECT_EQ(GetPixel(&sfondo_grigio, x, y), attesa) << x << "," << y;
    }
}

TEST(Copie, OperazioniESovrapposizioneSullaStessaSuperficie) {
  Superficie d(1, 1, RGB(0x0f, 0xf0, 0x33));
  Superficie s(1, 1, RGB(0x3c, 0x3c, 0xff));
  struct Caso {
    uint32_t rop;
    COLORREF attesa;
  };
  const Caso casi[] = {{SRCCOPY, RGB(0x3c, 0x3c, 0xff)}, {SRCAND, RGB(0x0c, 0x30, 0x33)},
                       {SRCPAINT, RGB(0x3f, 0xfc, 0xff)}, {MERGEPAINT, RGB(0xcf, 0xf3, 0x33)},
                       {SRCINVERT, RGB(0x33, 0xcc, 0xcc)}, {NOTSRCCOPY, RGB(0xc3, 0xc3, 0x00)},
                       {BLACKNESS, RGB(0, 0, 0)}, {WHITENESS, RGB(255, 255, 255)}};
  for (const Caso& caso : casi) {
    Superficie prova = d;
    EXPECT_NE(BitBlt(&prova, 0, 0, 1, 1, &s, 0, 0, caso.rop), 0);
    EXPECT_EQ(GetPixel(&prova, 0, 0), caso.attesa) << std::hex << caso.rop;
  }
  EXPECT_EQ(BitBlt(&d, 0, 0, 1, 1, nullptr, 0, 0, SRCCOPY), 0);

  // Moving a block onto itself, shifted down-right and up-left, with copy and with AND.
  for (uint32_t rop : {SRCCOPY, SRCAND}) {
    for (int verso : {1, -1}) {
      Superficie g(5, 5);
      for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) SetPixel(&g, x, y, RGB(x * 40 + 40, y * 40 + 40, 255));
      const Superficie prima = g;
      BitBlt(&g, 1 + verso, 1 + verso, 3, 3, &g, 1, 1, rop);
      for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
          const COLORREF sorgente = GetPixel(const_cast<Superficie*>(&prima), 1 + x, 1 + y);
          const COLORREF vecchio = GetPixel(const_cast<Superficie*>(&prima), 1 + verso + x, 1 + verso + y);
          EXPECT_EQ(GetPixel(&g, 1 + verso + x, 1 + verso + y), rop == SRCCOPY ? sorgente : (sorgente & vecchio));
        }
    }
  }
}

TEST(Copie, StretchRaddoppiaSpecchiaERiduce) {
  Superficie s(2, 2);
  SetPixel(&s, 0, 0, RGB(10, 0, 0));
  SetPixel(&s, 1, 0, RGB(20, 0, 0));
  SetPixel(&s, 0, 1, RGB(30, 0, 0));
  SetPixel(&s, 1, 1, RGB(40, 0, 0));
  Superficie d(4, 4);
  EXPECT_NE(StretchBlt(&d, 0, 0, 4, 4, &s, 0, 0, 2, 2, SRCCOPY), 0);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(GetPixel(&d, x, y), GetPixel(&s, x / 2, y / 2)) << x << "," << y;

  // A negative destination width mirrors: the block spans x - 2 .. x - 1.
  Superficie m(4, 2);
  StretchBlt(&m, 3, 0, -2, 2, &s, 0, 0, 2, 2, SRCCOPY);
  EXPECT_EQ(GetPixel(&m, 1, 0), RGB(20, 0, 0));
  EXPECT_EQ(GetPixel(&m, 2, 0), RGB(10, 0, 0));
  EXPECT_EQ(GetPixel(&m, 3, 0), RGB(0, 0, 0));

  // Shrinking 4 -> 1 in each mode.
  Superficie riga(4, 1);
  const COLORREF colori[] = {RGB(0xf0, 0x10, 0x00), RGB(0xf8, 0x20, 0x00), RGB(0xfc, 0x30, 0x00),
                             RGB(0xf4, 0x40, 0x00)};
  for (int x = 0; x < 4; ++x) SetPixel(&riga, x, 0, colori[x]);
  struct Caso {
    int modo;
    COLORREF attesa;
  };
  const Caso casi[] = {{BLACKONWHITE, RGB(0xf0, 0x00, 0)}, {WHITEONBLACK, RGB(0xfc, 0x70, 0)},
                       {COLORONCOLOR, RGB(0xfc, 0x30, 0)}, {HALFTONE, RGB(0xf6, 0x28, 0)},
                       {9, RGB(0xf0, 0x00, 0)}};
  for (const Caso& caso : casi) {
    Superficie uno(1, 1);
    SetStretchBltMode(&uno, caso.modo);
    StretchBlt(&uno, 0, 0, 1, 1, &riga, 0, 0, 4, 1, SRCCOPY);
    EXPECT_EQ(GetPixel(&uno, 0, 0), caso.attesa) << caso.modo;
  }
  Superficie uno(1, 1);
  EXPECT_EQ(SetStretchBltMode(&uno, HALFTONE), BLACKONWHITE);
  EXPECT_EQ(SetStretchBltMode(&uno, 0), HALFTONE);
  EXPECT_EQ(GetStretchBltMode(&uno), BLACKONWHITE);
}

TEST(Pixel, FuoriDallaSuperficie) {
  Superficie s(3, 2);
  EXPECT_EQ(SetPixel(&s, 2, 1, RGB(1, 2, 3)), RGB(1, 2, 3));
  EXPECT_EQ(GetPixel(&s, 2, 1), RGB(1, 2, 3));
  for (auto [x, y] : {std::pair{-1, 0}, {3, 0}, {0, -1}, {0, 2}}) {
    EXPECT_EQ(GetPixel(&s, x, y), CLR_INVALID);
    EXPECT_EQ(SetPixel(&s, x, y, 0), -1);
  }
  EXPECT_EQ(GetPixel(nullptr, 0, 0), CLR_INVALID);
}

// DIB scan lines count from the bottom; pixels are blue, green, red, reserved.
TEST(Dib, RigheDalBassoETrasferimentiParziali) {
  Superficie s(2, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 2; ++x) SetPixel(&s, x, y, RGB(10 * y + x, 100 + y, 200 + x));
  BITMAPINFOHEADER h;
  h.biWidth = 2;
  h.biHeight = 3;
  std::vector<uint8_t> tutto(4 * 2 * 3, 0xAA);
  EXPECT_EQ(GetDIBits(&s, &s, 0, 4, tutto.data(), &h, DIB_RGB_COLORS), 3);  // asked 4, the bitmap has 3
  // Scan line 0 is the bottom row (y = 2).
  EXPECT_EQ((std::vector<uint8_t>(tutto.begin(), tutto.begin() + 8)),
            (std::vector<uint8_t>{200, 102, 20, 0, 201, 102, 21, 0}));
  EXPECT_EQ(tutto[16 + 2], 0);  // last scan line: top row, red of (0,0)

  // One scan line from the middle, changed and written back.
  std::vector<uint8_t> riga(8);
  EXPECT_EQ(GetDIBits(&s, &s, 1, 1, riga.data(), &h, DIB_RGB_COLORS), 1);
  EXPECT_EQ(riga[2], 10);
  riga[0] = 7;   // blue of (0, 1)
  riga[3] = 99;  // reserved: ignored
  EXPECT_EQ(SetDIBits(&s, &s, 1, 1, riga.data(), &h, DIB_RGB_COLORS), 1);
  EXPECT_EQ(GetPixel(&s, 0, 1), RGB(10, 101, 7));
  EXPECT_EQ(GetPixel(&s, 0, 0), RGB(0, 100, 200));

  // The checked form stops at the buffer's end; bad headers transfer nothing.
  std::vector<uint8_t> corto(12, 0xAA);
  EXPECT_EQ(GetDIBits(&s, &s, 0, 3, std::span<uint8_t>(corto), &h, DIB_RGB_COLORS), 1);
  EXPECT_EQ(corto[8], 0xAA);
  BITMAPINFOHEADER cattivo = h;
  cattivo.biBitCount = 24;
  EXPECT_EQ(GetDIBits(&s, &s, 0, 1, riga.data(), &cattivo, DIB_RGB_COLORS), 0);
  EXPECT_EQ(GetDIBits(&s, &s, 3, 1, riga.data(), &h, DIB_RGB_COLORS), 0);
  EXPECT_EQ(SetDIBits(&s, nullptr, 0, 1, nullptr, &h, DIB_RGB_COLORS), 0);
}

// A text made ready beforehand (font size and mask) is drawn without preparing anything more;
// a weight not made ready is still prepared when drawn.
TEST(Testo, PreparatoPrimaSiDisegnaSenzaPrepararlo) {
  registra_caratteri();
  auto disegna = [](int punti, bool grassetto) {
    Superficie s(120, 60, RGB(0, 0, 0));
    s.FontName = "arial";
    s.FontSize = punti;
    s.FontBold = grassetto;
    s.ForeColor = RGB(255, 255, 255);
    RECT r{0, 0, 120, 60};
    DrawTextA(&s, " 80+900", -1, &r, 293);
    return s;
  };
  const auto uguali = [](const Superficie& a, const Superficie& b) {
    for (int y = 0; y < a.altezza(); ++y)
      for (int x = 0; x < a.larghezza(); ++x)
        if (a.riga(y)[x] != b.riga(y)[x]) return false;
    return true;
  };
  const long long prima = preparazioni_testo_fatte();
  prepara_testo("arial", 23, false, false, " 80+900");
  const long long preparate = preparazioni_testo_fatte();
  EXPECT_GT(preparate, prima);
  Superficie pronta = disegna(23, false);
  EXPECT_EQ(preparazioni_testo_fatte(), preparate) << "drawing a text made ready prepared it again";
  int accesi = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 120; ++x) accesi += GetPixel(&pronta, x, y) != RGB(0, 0, 0);
  EXPECT_GT(accesi, 40);

  // Drawn again, the same pixels from the kept mask.
  EXPECT_TRUE(uguali(disegna(23, false), pronta));
  EXPECT_EQ(preparazioni_testo_fatte(), preparate);
  disegna(23, true);
  EXPECT_GT(preparazioni_testo_fatte(), preparate) << "the bold weight was not made ready";
}

// Text lands in its box by the format, in ForeColor, on a transparent background.
TEST(Testo, AllineamentiNelRiquadro) {
  registra_caratteri();
  struct Caso {
    uint32_t formato;
    char orizzontale;  // 'l', 'c'
    char verticale;    // 't', 'c', 'b'
  };
  const Caso casi[] = {{293, 'c', 'c'}, {292, 'l', 'c'}, {296, 'l', 'b'}, {289, 'c', 't'}, {297, 'c', 'b'}, {32, 'l', 't'}};
  const RECT riquadro{40, 20, 160, 80};
  for (const Caso& caso : casi) {
    Superficie s(200, 100, RGB(0, 0, 0));
    s.FontName = "arial";
    s.FontSize = 12;
    s.FontBold = true;
    s.ForeColor = RGB(255, 255, 255);
    RECT r = riquadro;
    EXPECT_GT(DrawTextA(&s, "PL 88", -1, &r, caso.formato), 0);
    int x0 = 200, x1 = -1, y0 = 100, y1 = -1;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 200; ++x)
        if (GetPixel(&s, x, y) != RGB(0, 0, 0)) {
          x0 = std::min(x0, x);
          x1 = std::max(x1, x);
          y0 = std::min(y0, y);
          y1 = std::max(y1, y);
        }
    ASSERT_GE(x1, 0) << caso.formato;
    EXPECT_GT(x1 - x0, 20);
    EXPECT_GE(x0, riquadro.Left);
    EXPECT_LT(x1, riquadro.Right);
    EXPECT_GE(y0, riquadro.Top);
    EXPECT_LT(y1, riquadro.Bottom);
    if (caso.orizzontale == 'c') {
      EXPECT_NEAR((x0 + x1 + 1) / 2.0, 100, 2) << caso.formato;
    } else {
      EXPECT_LE(x0 - riquadro.Left, 3) << caso.formato;
    }
    // 12 pt is 16 px: cap height about 11-12 px inside a cell of about 18.
    if (caso.verticale == 'c') {
      EXPECT_NEAR((y0 + y1 + 1) / 2.0, 50, 3) << caso.formato;
    } else if (caso.verticale == 't') {
      EXPECT_LE(y0 - riquadro.Top, 6) << caso.formato;
    } else {
      EXPECT_LE(riquadro.Bottom - y1, 7) << caso.formato;
    }
  }
}

TEST(Testo, RitaglioAlRiquadroSenzaNoclip) {
  for (uint32_t formato : {DT_CENTER | DT_VCENTER | DT_SINGLELINE, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP}) {
    Superficie s(100, 40, RGB(0, 0, 0));
    s.FontName = "Courier New";
    s.FontSize = 20;
    s.ForeColor = RGB(0, 255, 0);
    RECT r{45, 15, 55, 25};
    DrawTextA(&s, "WWWWW", 5, &r, formato);
    int fuori = 0, dentro = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 100; ++x)
        if (GetPixel(&s, x, y) != RGB(0, 0, 0)) (x >= 45 && x < 55 && y >= 15 && y < 25 ? dentro : fuori)++;
    EXPECT_GT(dentro, 0);
    if (formato & DT_NOCLIP) {
      EXPECT_GT(fuori, 0);
    } else {
      EXPECT_EQ(fuori, 0);
    }
  }
  Superficie s(10, 10);
  EXPECT_EQ(DrawTextA(&s, "x", 1, nullptr, 0), 0);
  EXPECT_EQ(DrawTextA(nullptr, "x", 1, nullptr, 0), 0);
}

// Without DT_SINGLELINE line breaks start new lines from the top; DT_CALCRECT measures.
TEST(Testo, PiuRigheEMisura) {
  Superficie s(100, 80, RGB(0, 0, 0));
  s.FontName = "arial";
  s.FontSize = 10;
  s.ForeColor = RGB(255, 255, 255);
  RECT misura{10, 5, 10, 5};
  const int altezza = DrawTextA(&s, "Linea\r\nDue", -1, &misura, DT_CALCRECT);
  const int cella = DrawTextA(&s, "Linea", -1, &misura, DT_CALCRECT);
  EXPECT_EQ(altezza, 2 * cella);
  EXPECT_EQ(misura.Bottom - misura.Top, cella);
  EXPECT_GT(misura.Right - misura.Left, 20);
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 100; ++x) ASSERT_EQ(GetPixel(&s, x, y), RGB(0, 0, 0));  // measuring draws nothing

  RECT r{0, 0, 100, 80};
  EXPECT_EQ(DrawTextA(&s, "Linea\r\nDue", -1, &r, DT_VCENTER), altezza);  // no vertical centring on many lines
  int y0 = 80, y1 = -1;
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 100; ++x)
      if (GetPixel(&s, x, y) != RGB(0, 0, 0)) {
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  EXPECT_LT(y0, cella);
  EXPECT_GE(y1, cella);
  EXPECT_LT(y1, 2 * cella);
}

TEST(Caratteri, NomiEDimensioni) {
  EXPECT_EQ(famiglia_carattere("arial"), "Liberation Sans");
  EXPECT_EQ(famiglia_carattere("MS SANS SERIF"), "Liberation Sans");
  EXPECT_EQ(famiglia_carattere("tahoma"), "Liberation Sans");
  EXPECT_EQ(famiglia_carattere("courier new"), "Liberation Mono");
  EXPECT_EQ(famiglia_carattere("Times New Roman"), "Liberation Serif");
  EXPECT_EQ(famiglia_carattere("Wingdings"), "Liberation Sans");
  EXPECT_EQ(pixel_da_punti(8.25), 11);
  EXPECT_EQ(pixel_da_punti(12), 16);
  EXPECT_EQ(pixel_da_punti(14), 19);
  EXPECT_EQ(pixel_da_punti(0.2), 1);
  registra_caratteri();
  registra_caratteri();
  const Carattere& a = trova_carattere("arial", 12, true, false);
  EXPECT_EQ(&a, &trova_carattere("ARIAL", 12, true, false));
  EXPECT_EQ(famiglia_usata(a), "Liberation Sans");
  EXPECT_EQ(famiglia_usata(trova_carattere("Courier New", 9, false, false)), "Liberation Mono");
  EXPECT_EQ(famiglia_usata(trova_carattere("Times New Roman", 9, false, true)), "Liberation Serif");
  EXPECT_GE(a.altezza, 16);
  EXPECT_LE(a.altezza, 20);
}

TEST(Dispositivo, Capacita) {
  Superficie s(10, 10);
  EXPECT_EQ(GetDeviceCaps(&s, BITSPIXEL), 32);
  EXPECT_EQ(GetDeviceCaps(&s, LOGPIXELSX), 96);
  EXPECT_GT(GetDeviceCaps(&s, HORZRES), 0);
}

TEST(RegistroGdi, RegistraLeChiamateConPennaEPennello) {
  using namespace vardomix;
  Superficie s(40, 30);
  std::vector<chiamata_gdi> registro;
  registro_gdi = &registro;
  s.ForeColor = RGB(1, 2, 3);
  s.FillColor = RGB(4, 5, 6);
  Rectangle(&s, 1, 2, 10, 12);
  Ellipse(&s, 3, 4, 8, 9);
  const POINTAPI tri[3] = {{0, 0}, {10, 0}, {5, 8}};
  Polygon(&s, tri, 3);
  SetPixel(&s, 7, 7, RGB(9, 9, 9));
  s.FontSize = 11;
  s.FontBold = true;
  RECT r{0, 0, 40, 30};
  DrawTextA(&s, "3PL", -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  Rectangle(nullptr, 0, 0, 5, 5);  // no device context: nothing recorded
  registro_gdi = nullptr;
  Rectangle(&s, 0, 0, 5, 5);  // recording off
  ASSERT_EQ(registro.size(), 5u);
  EXPECT_EQ(registro[0].tipo, tipo_chiamata_gdi::rettangolo);
  EXPECT_EQ(registro[0].riquadro.Right, 10);
  EXPECT_EQ(registro[0].penna, RGB(1, 2, 3));
  EXPECT_EQ(registro[0].pennello, RGB(4, 5, 6));
  EXPECT_EQ(registro[1].tipo, tipo_chiamata_gdi::ellisse);
  ASSERT_EQ(registro[2].figure.size(), 1u);
  EXPECT_EQ(registro[2].figure[0].size(), 3u);
  EXPECT_EQ(registro[3].penna, RGB(9, 9, 9));
  EXPECT_EQ(registro[4].testo, "3PL");
  EXPECT_EQ(registro[4].dimensione_carattere, 11);
  EXPECT_TRUE(registro[4].grassetto);
  // The drawing itself still happens.
  EXPECT_EQ(colore_da_pixel(s.riga(11)[9]), RGB(1, 2, 3));
}

}  // namespace prova_gdi
