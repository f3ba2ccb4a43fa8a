// Generator of the obstacle picture of the snow regional 6201:
//   scenari/Borgonuovo_Roccalta_6201_immagine1.bmp   a fir fallen across the track, the root plate
//                       torn out of the bank on the left, the trunk lying over both rails with
//                       its branches laden with snow, the crown on the right.
// The picture is 9 m wide and 2.4 m high as the scene scales it; it stands on pure white, the
// transparent part, and no drawn colour is white or near-white (the snow is a cold grey), so
// that the mask keeps it whole. Drawing is not antialiased, so that no pale fringe survives.
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPolygonF>

#include <cmath>
#include <string>

#include "data/tools/comune/scrittura.h"

namespace {

constexpr int larghezza = 300, altezza = 80;

QImage abete_caduto() {
  QImage img(larghezza, altezza, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, false);
  auto colori = [&](QColor pieno, QColor bordo) {
    p.setBrush(pieno);
    p.setPen(bordo);
  };
  // The trunk's axis: from the root plate (left, low) to the tip (right), a little higher.
  auto asse = [](double u) { return QPointF(24 + u * 262, 50 - u * 12); };

  // Branches first, under the trunk: dark fir green, drooping toward the ground, shorter toward
  // the tip; each carries a lump of snow on its upper side.
  for (int i = 0; i < 26; ++i) {
    const double u = 0.16 + i * 0.032;
    const QPointF a = asse(u);
    const double lunghezza = 26 * (1.1 - u);
    for (int lato : {-1, 1}) {
      const QPointF fine = a + QPointF(lunghezza * 0.5, lato * lunghezza * 0.75);
      const QPointF fondo = a + QPointF(lunghezza * 1.0, lato * lunghezza * 0.3);
      QPolygonF ramo;
      ramo << a + QPointF(-3, 0) << fine << fondo << a + QPointF(9, 0);
      colori(QColor(34, 62, 40), QColor(22, 42, 28));
      p.drawPolygon(ramo);
      if (lato < 0) {
        // The snow lies on the upper edge of the branch.
        QPolygonF neve;
        neve << a + QPointF(-3, 0) << fine << fine + QPointF(4, 3) << a + QPointF(1, 1);
        colori(QColor(224, 229, 236), QColor(196, 202, 212));
        p.drawPolygon(neve);
      }
    }
  }
  // The trunk: bark brown, thinning to the tip.
  QPolygonF tronco;
  for (int k = 0; k <= 20; ++k) {
    const double u = k / 20.0;
    tronco << asse(u) + QPointF(0, -5.5 * (1 - 0.85 * u));
  }
  for (int k = 20; k >= 0; --k) {
    const double u = k / 20.0;
    tronco << asse(u) + QPointF(0, 5.5 * (1 - 0.85 * u));
  }
  colori(QColor(92, 64, 44), QColor(58, 40, 28));
  p.drawPolygon(tronco);
  // Snow along the top of the trunk.
  QPolygonF neve_tronco;
  for (int k = 0; k <= 16; ++k) neve_tronco << asse(0.05 + k * 0.05) + QPointF(0, -5.5 * (1 - 0.85 * (0.05 + k * 0.05)));
  for (int k = 16; k >= 0; --k) neve_tronco << asse(0.05 + k * 0.05) + QPointF(0, -3.5 * (1 - 0.85 * (0.05 + k * 0.05)));
  colori(QColor(220, 226, 234), QColor(200, 206, 216));
  p.drawPolygon(neve_tronco);
  // The root plate torn out with its earth, upright at the left end.
  colori(QColor(86, 66, 48), QColor(54, 40, 30));
  p.drawEllipse(QPointF(18, 48), 15, 24);
  colori(QColor(62, 46, 34), QColor(44, 32, 24));
  for (int r = 0; r < 6; ++r) {
    const double a = -1.2 + r * 0.5;
    p.drawLine(QPointF(18, 48), QPointF(18 + 14 * std::cos(a), 48 + 22 * std::sin(a)));
  }
  // Snow heaped on the root plate and in the bank.
  colori(QColor(218, 224, 232), QColor(198, 204, 214));
  p.drawChord(QRectF(4, 23, 28, 16), 0, 180 * 16);
  p.end();
  return img;
}

}  // namespace

int main(int argc, char** argv) {
  return scrittura::principale(argc, argv, "<cartella del programma>", [](const std::string& cartella) {
    return scrittura::salva_bmp(abete_caduto(), cartella + "/scenari/Borgonuovo_Roccalta_6201_immagine1.bmp") ? 0 : 1;
  });
}
