// Draws the waiting picture of the start screen: a dusk view along an electrified double-track
// line with an E.444R coming towards the viewer under the catenary, headlights lit, and the
// program's title over the sky. Output: a 797 × 575 24-bit BMP (the window's drawing area).
//
// The view is a simple perspective from the lineside, 3 m left of the locomotive's track: eye
// 2.75 m above the rails, focal length 1000 px, the horizon at row 300; a point d metres
// ahead, x metres to the right and h metres above the rails lies at column 398 + 1000 x / d
// and row 300 + 1000 (2.75 − h) / d. Everything overhead stays right of the title.
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "data/tools/comune/scrittura.h"

namespace {

constexpr int larghezza = 797;
constexpr int altezza = 575;
constexpr double fuoco = 1000;
constexpr double occhio = 2.75;
constexpr double cx = 398;
constexpr double orizzonte = 300;
constexpr double binario_locomotiva = 3.0;  // m right of the eye
constexpr double binario_altro = 7.0;
constexpr double pali_sinistra = -0.4;      // the poles between the eye and the tracks
constexpr double pali_destra = 10.4;

QPointF proietta(double d, double x, double h) {
  return {cx + fuoco * x / d, orizzonte + fuoco * (occhio - h) / d};
}

void cielo(QPainter& p) {
  QLinearGradient g(0, 0, 0, orizzonte);
  g.setColorAt(0.0, QColor(10, 16, 44));
  g.setColorAt(0.45, QColor(52, 40, 92));
  g.setColorAt(0.78, QColor(176, 82, 104));
  g.setColorAt(1.0, QColor(244, 162, 90));
  p.fillRect(QRectF(0, 0, larghezza, orizzonte + 1), g);

  // Stars in the dark part of the sky.
  std::mt19937 caso(444);
  std::uniform_real_distribution<double> ux(0, larghezza), uy(0, 120), ul(60, 220);
  for (int i = 0; i < 90; ++i) {
    const double y = uy(caso);
    const int a = int(ul(caso) * (1 - y / 140));
    p.setPen(QColor(255, 250, 235, std::max(a, 0)));
    p.drawPoint(QPointF(ux(caso), y));
  }

  // The sun just above the hills, its glow over the horizon.
  QRadialGradient sole(QPointF(210, 292), 150);
  sole.setColorAt(0.0, QColor(255, 236, 180, 255));
  sole.setColorAt(0.12, QColor(255, 200, 120, 230));
  sole.setColorAt(0.4, QColor(250, 150, 90, 90));
  sole.setColorAt(1.0, QColor(250, 140, 90, 0));
  p.fillRect(QRectF(20, 140, 380, 170), sole);
}

void colline(QPainter& p) {
  auto strato = [&p](double base, double ampiezza, double fase, QColor colore) {
    QPainterPath path;
    path.moveTo(0, orizzonte + 2);
    for (int x = 0; x <= larghezza; x += 4) {
      const double t = x / double(larghezza);
      const double y = base - ampiezza * (0.55 * std::sin(6.1 * t + fase) + 0.3 * std::sin(13.7 * t + 2 * fase) +
                                          0.15 * std::sin(29.0 * t + fase) + 0.6);
      path.lineTo(x, y);
    }
    path.lineTo(larghezza, orizzonte + 2);
    path.closeSubpath();
    p.fillPath(path, colore);
  };
  strato(292, 34, 0.4, QColor(96, 64, 104));
  strato(298, 22, 2.1, QColor(58, 40, 72));
}

void terreno(QPainter& p) {
  QLinearGradient g(0, orizzonte, 0, altezza);
  g.setColorAt(0.0, QColor(70, 54, 58));
  g.setColorAt(0.15, QColor(46, 44, 36));
  g.setColorAt(1.0, QColor(22, 22, 18));
  p.fillRect(QRectF(0, orizzonte, larghezza, altezza - orizzonte), g);
  // Furrows of the fields converging to the horizon.
  p.setPen(QPen(QColor(60, 52, 44, 120), 1));
  for (double x = -40; x <= 40; x += 2.4) {
    if (std::fabs(x) < 5) continue;
    p.drawLine(proietta(9, x, 0), proietta(3000, x, 0));
  }
}

void binari(QPainter& p) {
  // Ballast of both tracks (ours centred, the other 4 m to the left).
  for (double centro : {binario_locomotiva, binario_altro}) {
    QPolygonF massicciata;
    massicciata << proietta(9, centro - 2.2, 0) << proietta(3000, centro - 2.2, 0) << proietta(3000, centro + 2.2, 0)
                << proietta(9, centro + 2.2, 0);
    QLinearGradient g(0, orizzonte, 0, altezza);
    g.setColorAt(0.0, QColor(92, 78, 80));
    g.setColorAt(1.0, QColor(70, 64, 58));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPolygon(massicciata);
    // Sleepers every 0.6 m.
    for (double d = 9; d < 600; d += 0.6) {
      const QPointF a = proietta(d, centro - 1.3, 0.05), b = proietta(d, centro + 1.3, 0.05);
      const double spessore = std::max(0.5, 140.0 / d);
      p.fillRect(QRectF(a.x(), a.y() - spessore / 2, b.x() - a.x(), spessore), QColor(48, 40, 36));
    }
    // Rails, their tops catching the sunset.
    for (double lato : {-0.7175, 0.7175}) {
      QPolygonF rotaia;
      rotaia << proietta(9, centro + lato - 0.04, 0.17) << proietta(3000, centro + lato, 0.17)
             << proietta(9, centro + lato + 0.04, 0.17);
      QLinearGradient lg(0, orizzonte, 0, altezza);
      lg.setColorAt(0.0, QColor(255, 190, 140));
      lg.setColorAt(1.0, QColor(150, 130, 130));
      p.setBrush(lg);
      p.drawPolygon(rotaia);
    }
  }
}

void catenaria(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing, true);
  const QColor scuro(24, 20, 28);
  // Poles on both sides every 60 m, with their cantilevers over each track.
  for (double d = 42; d < 1500; d += 60) {
    const double w = std::max(1.0, 220.0 / d);
    for (double lato : {pali_sinistra, pali_destra}) {
      p.setPen(QPen(scuro, w, Qt::SolidLine, Qt::FlatCap));
      p.drawLine(proietta(d, lato, 0), proietta(d, lato, 7.6));
      const double binario = lato < binario_locomotiva ? binario_locomotiva : binario_altro;
      const double verso = binario > lato ? -0.2 : 0.2;
      p.setPen(QPen(scuro, std::max(0.6, w * 0.45)));
      p.drawLine(proietta(d, lato, 7.2), proietta(d, binario, 6.6));
      p.drawLine(proietta(d, lato, 6.2), proietta(d, binario + verso, 5.3));
    }
  }
  // Messenger and contact wires over both tracks.
  for (double binario : {binario_locomotiva, binario_altro}) {
    for (double h : {6.6, 5.3}) {
      QPainterPath filo;
      filo.moveTo(proietta(9, binario, h));
      for (double d = 12; d < 1500; d *= 1.05) filo.lineTo(proietta(d, binario, h));
      p.setPen(QPen(QColor(20, 16, 24), 1.2));
      p.setBrush(Qt::NoBrush);
      p.drawPath(filo);
    }
  }
}

// The locomotive's front at distance d: the sloped nose of the E.444R, grey with a red band
// and a blue stripe, dark windscreens reflecting the sky, buffers, headlights, pantograph.
void locomotiva(QPainter& p, double d) {
  p.setRenderHint(QPainter::Antialiasing, true);
  auto P = [d](double x, double h) { return proietta(d, binario_locomotiva + x, h); };
  auto Q = [](double dd, double x, double h) { return proietta(dd, binario_locomotiva + x, h); };
  constexpr double lunghezza = 17.0;  // m, buffer to buffer

  // Headlight beams on the track ahead of it.
  QRadialGradient fascio(P(0, 0) + QPointF(-20, 40), fuoco * 3.5 / d);
  fascio.setColorAt(0.0, QColor(255, 240, 190, 55));
  fascio.setColorAt(1.0, QColor(255, 240, 190, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(fascio);
  p.drawEllipse(P(0, 0) + QPointF(-20, 40), fuoco * 3.2 / d, fuoco * 0.9 / d);

  // Bogies and the lower skirt.
  p.setBrush(QColor(28, 26, 26));
  QPolygonF gonna;
  gonna << P(-1.35, 0.9) << P(1.35, 0.9) << P(1.1, 0.2) << P(-1.1, 0.2);
  p.drawPolygon(gonna);
  p.setBrush(QColor(18, 18, 18));
  p.drawRect(QRectF(P(-1.45, 0.95), P(1.45, 0.45)));

  // The left side of the body, seen from the lineside, receding behind the front.
  {
    const double e = d + lunghezza;
    QPolygonF fianco;
    fianco << Q(d, -1.52, 0.95) << Q(d, -1.52, 2.2) << Q(d, -1.3, 3.9) << Q(e, -1.3, 3.9) << Q(e, -1.52, 0.95);
    QLinearGradient g(Q(d, -1.5, 2).x(), 0, Q(e, -1.5, 2).x(), 0);
    g.setColorAt(0.0, QColor(120, 118, 128));
    g.setColorAt(1.0, QColor(84, 80, 96));
    p.setPen(QPen(QColor(40, 38, 44), 1));
    p.setBrush(g);
    p.drawPolygon(fianco);
    // The red band along the side, the blue stripe, the grilles and the windows of the body.
    QPolygonF banda;
    banda << Q(d, -1.52, 0.95) << Q(d, -1.52, 2.05) << Q(e, -1.52, 2.05) << Q(e, -1.52, 0.95);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(140, 30, 36));
    p.drawPolygon(banda);
    QPolygonF striscia;
    striscia << Q(d, -1.52, 2.2) << Q(d, -1.5, 2.45) << Q(e, -1.5, 2.45) << Q(e, -1.52, 2.2);
    p.setBrush(QColor(28, 50, 118));
    p.drawPolygon(striscia);
    for (double k = 2.5; k < lunghezza - 1.5; k += 2.1) {
      QPolygonF finestra;
      finestra << Q(d + k, -1.45, 2.8) << Q(d + k, -1.38, 3.5) << Q(d + k + 1.2, -1.38, 3.5) << Q(d + k + 1.2, -1.45, 2.8);
      p.setBrush(k < 3 ? QColor(60, 56, 90) : QColor(72, 70, 84));
      p.drawPolygon(finestra);
    }
    // Bogies under the side.
    p.setBrush(QColor(22, 20, 22));
    for (double k : {2.5, lunghezza - 5.5}) {
      QPolygonF carrello;
      carrello << Q(d + k, -1.4, 0.95) << Q(d + k, -1.4, 0.1) << Q(d + k + 3, -1.4, 0.1) << Q(d + k + 3, -1.4, 0.95);
      p.drawPolygon(carrello);
    }
  }

  // Body: the nose narrows and slopes back up to the roof.
  QPainterPath cassa;
  cassa.moveTo(P(-1.5, 0.95));
  cassa.lineTo(P(-1.52, 2.2));
  cassa.cubicTo(P(-1.5, 2.9), P(-1.42, 3.5), P(-1.3, 3.9));
  cassa.cubicTo(P(-1.1, 4.2), P(1.1, 4.2), P(1.3, 3.9));
  cassa.cubicTo(P(1.42, 3.5), P(1.5, 2.9), P(1.52, 2.2));
  cassa.lineTo(P(1.5, 0.95));
  cassa.closeSubpath();
  QLinearGradient grigio(P(-1.5, 2).x(), 0, P(1.5, 2).x(), 0);
  grigio.setColorAt(0.0, QColor(118, 118, 128));
  grigio.setColorAt(0.55, QColor(176, 170, 172));
  grigio.setColorAt(0.8, QColor(214, 190, 176));
  grigio.setColorAt(1.0, QColor(150, 138, 140));
  p.setBrush(grigio);
  p.setPen(QPen(QColor(40, 38, 44), 1.2));
  p.drawPath(cassa);

  // The red band across the nose, a blue stripe above it.
  p.save();
  p.setClipPath(cassa);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(170, 34, 40));
  p.drawRect(QRectF(P(-1.6, 2.05), P(1.6, 0.95)));
  p.setBrush(QColor(32, 60, 140));
  p.drawRect(QRectF(P(-1.6, 2.45), P(1.6, 2.2)));
  p.restore();

  // Two windscreens, sloping, with the sunset reflected in them.
  for (int lato : {-1, 1}) {
    QPolygonF vetro;
    vetro << P(lato * 0.08, 2.65) << P(lato * 1.35, 2.65) << P(lato * 1.22, 3.55) << P(lato * 0.08, 3.62);
    QLinearGradient riflesso(0, P(0, 3.6).y(), 0, P(0, 2.65).y());
    riflesso.setColorAt(0.0, QColor(40, 42, 80));
    riflesso.setColorAt(0.7, QColor(150, 86, 110));
    riflesso.setColorAt(1.0, QColor(236, 150, 96));
    p.setBrush(riflesso);
    p.setPen(QPen(QColor(30, 28, 34), 1.5));
    p.drawPolygon(vetro);
  }

  // Buffers and the coupling hook.
  p.setPen(QPen(QColor(10, 10, 10), 1));
  p.setBrush(QColor(36, 36, 38));
  const double r = fuoco * 0.2 / d;
  for (int lato : {-1, 1}) p.drawEllipse(P(lato * 0.88, 1.05), r, r);
  p.drawRect(QRectF(P(-0.12, 1.15), P(0.12, 0.85)));

  // Headlights: two low, one at the top of the front, lit with a glow.
  auto faro = [&](double x, double h, double raggio) {
    QRadialGradient alone(P(x, h), raggio * 4);
    alone.setColorAt(0.0, QColor(255, 255, 240, 255));
    alone.setColorAt(0.25, QColor(255, 244, 200, 200));
    alone.setColorAt(1.0, QColor(255, 230, 170, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(alone);
    p.drawEllipse(P(x, h), raggio * 4, raggio * 4);
    p.setBrush(QColor(255, 255, 245));
    p.drawEllipse(P(x, h), raggio, raggio);
  };
  const double rf = fuoco * 0.11 / d;
  faro(-0.95, 1.65, rf);
  faro(0.95, 1.65, rf);
  faro(0, 3.92, rf * 0.8);

  // The raised pantograph touching the contact wire.
  p.setPen(QPen(QColor(22, 20, 24), std::max(1.0, fuoco * 0.04 / d)));
  p.setBrush(Qt::NoBrush);
  const QPointF base_s = P(-0.5, 4.15), base_d = P(0.5, 4.15), ginocchio_s = P(-0.7, 4.75), ginocchio_d = P(0.7, 4.75);
  const QPointF testa = P(0, 5.25);
  p.drawLine(base_s, ginocchio_s);
  p.drawLine(base_d, ginocchio_d);
  p.drawLine(ginocchio_s, testa);
  p.drawLine(ginocchio_d, testa);
  p.drawLine(P(-0.95, 5.25), P(0.95, 5.25));
  QRadialGradient scintilla(testa, 6);
  scintilla.setColorAt(0.0, QColor(200, 220, 255, 230));
  scintilla.setColorAt(1.0, QColor(120, 160, 255, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(scintilla);
  p.drawEllipse(testa, 6, 6);
}

void titolo(QPainter& p) {
  p.setRenderHint(QPainter::TextAntialiasing, true);
  QFont grande("Liberation Sans", 1);
  grande.setPixelSize(72);
  grande.setBold(true);
  grande.setLetterSpacing(QFont::AbsoluteSpacing, 3);
  p.setFont(grande);
  const QRectF riquadro(24, 30, 380, 90);
  p.setPen(QColor(0, 0, 0, 150));
  p.drawText(riquadro.translated(3, 3), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Vardomix"));
  p.setPen(QColor(250, 244, 232));
  p.drawText(riquadro, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Vardomix"));

  QFont medio("Liberation Sans", 1);
  medio.setPixelSize(19);
  p.setFont(medio);
  p.setPen(QColor(236, 214, 200));
  p.drawText(QRectF(30, 116, 400, 30), Qt::AlignLeft | Qt::AlignVCenter,
             QString::fromUtf8("Simulatore di guida di treni a trazione elettrica"));
  QFont piccolo("Liberation Sans", 1);
  piccolo.setPixelSize(14);
  p.setFont(piccolo);
  p.setPen(QColor(214, 196, 200));
  p.drawText(QRectF(30, 142, 400, 24), Qt::AlignLeft | Qt::AlignVCenter,
             QString::fromUtf8("E.444R  ·  E.646  ·  E.645  ·  ALe 642  ·  TAF"));

  QFont avviso("Liberation Sans", 1);
  avviso.setPixelSize(15);
  avviso.setItalic(true);
  p.setFont(avviso);
  p.setPen(QColor(230, 222, 210, 220));
  p.drawText(QRectF(30, 520, 400, 26), Qt::AlignLeft | Qt::AlignVCenter,
             QString::fromUtf8("Caricamento dello scenario in corso…"));
}

}  // namespace

int main(int argc, char** argv) {
  return scrittura::principale(argc, argv, "<immagine_attesa.bmp>", [](const std::string& uscita) {
    QImage immagine(larghezza, altezza, QImage::Format_RGB32);
    QPainter p(&immagine);
    p.setRenderHint(QPainter::Antialiasing, true);
    cielo(p);
    colline(p);
    terreno(p);
    binari(p);
    catenaria(p);
    locomotiva(p, 18);
    titolo(p);
    p.end();
    return scrittura::salva_bmp(immagine, uscita) ? 0 : 1;
  });
}
