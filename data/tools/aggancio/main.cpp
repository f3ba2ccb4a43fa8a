// Generator of the vehicle end views a train couples to and of the coupling scenario's picture:
//   bmp/aggancio1.bmp   the end of an MDVE coach in XMPR livery (light grey body, green band with
//                       a blue line, dark roof), its end door with the gangway's rubber frame,
//                       tail lamps, buffer beam, buffers, screw coupling and brake hoses, and
//                       the bogie below;
//   bmp/aggancio2.bmp   the end of a covered two-axle goods wagon, in wagon red with its ribs;
//   scenari/Prato_Vaiano_94541_immagine1.bmp   a Tuscan farmhouse with its dovecote tower, an
//                       outside stair under an arch and a cypress beside it.
// Everything stands on pure white, the transparent part of the pictures; no drawn colour is
// white or near-white. Drawing is not antialiased, so that no pale fringe survives the mask.
//
// The end views fill the box the view stretches them onto: 3.2 m wide, from 5.83 m down to
// 0.17 m above the rail, the track's centre 1.61 m from the left edge.
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <cstdio>
#include <string>

#include "data/tools/comune/scrittura.h"

namespace {

constexpr int larghezza_testa = 128, altezza_testa = 104;
constexpr double metri_larghezza = 3.2, metri_alto = 5.83, metri_basso = 0.17, centro_binario = 1.61;

// Picture pixels of a point a metres right of the track centre, h metres above the rail.
QPointF punto(double a, double h) {
  return {(a + centro_binario) / metri_larghezza * larghezza_testa,
          (metri_alto - h) / (metri_alto - metri_basso) * altezza_testa};
}
QRectF riquadro(double a1, double h1, double a2, double h2) { return QRectF(punto(a1, h2), punto(a2, h1)); }

struct pittore {
  QImage img;
  QPainter p;
  pittore(int w, int h) : img(w, h, QImage::Format_RGB32) {
    img.fill(Qt::white);
    p.begin(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
  }
  void colore(QColor pieno, QColor bordo) {
    p.setBrush(pieno);
    p.setPen(bordo);
  }
  void rettangolo(double a1, double h1, double a2, double h2, QColor pieno, QColor bordo) {
    colore(pieno, bordo);
    p.drawRect(riquadro(a1, h1, a2, h2));
  }
  void cerchio(double a, double h, double r, QColor pieno, QColor bordo) {
    colore(pieno, bordo);
    const QPointF c = punto(a, h);
    const double rx = r / metri_larghezza * larghezza_testa, ry = r / (metri_alto - metri_basso) * altezza_testa;
    p.drawEllipse(c, rx, ry);
  }
};

// The parts every vehicle end shares: buffer beam, buffers, screw coupling and hoses.
void respingenti_e_attacco(pittore& t, QColor trave) {
  t.rettangolo(-1.42, 0.82, 1.42, 1.27, trave, QColor(20, 20, 20));
  for (const double a : {-0.875, 0.875}) {
    t.rettangolo(a - 0.12, 0.94, a + 0.12, 1.18, QColor(55, 55, 58), QColor(25, 25, 25));  // buffer casing
    t.cerchio(a, 1.06, 0.2, QColor(92, 94, 96), QColor(35, 35, 35));                       // buffer head
    t.cerchio(a, 1.06, 0.08, QColor(130, 132, 134), QColor(92, 94, 96));
  }
  t.rettangolo(-0.09, 0.93, 0.09, 1.17, QColor(45, 45, 48), QColor(20, 20, 20));  // draw hook
  t.rettangolo(-0.22, 0.99, 0.22, 1.03, QColor(70, 70, 72), QColor(40, 40, 40));  // screw coupling
  t.rettangolo(-0.42, 0.62, -0.34, 1.0, QColor(150, 28, 24), QColor(90, 18, 14));  // brake pipe hose
  t.rettangolo(0.34, 0.62, 0.42, 1.0, QColor(200, 196, 60), QColor(120, 118, 30)); // main reservoir hose
}

QImage carrozza() {
  pittore t(larghezza_testa, altezza_testa);
  const QColor grigio(226, 226, 220), grigio_bordo(150, 150, 146), verde(24, 112, 72), blu(32, 72, 150);
  // Bogie and wheels.
  t.rettangolo(-1.05, 0.4, 1.05, 0.82, QColor(42, 42, 44), QColor(25, 25, 25));
  for (const double a : {-0.8, 0.8}) t.rettangolo(a - 0.08, metri_basso, a + 0.08, 0.62, QColor(30, 30, 30), QColor(20, 20, 20));
  t.rettangolo(-0.35, 0.5, 0.35, 0.72, QColor(60, 60, 62), QColor(30, 30, 30));  // bolster
  // Body with its livery and the roof's arc.
  t.rettangolo(-1.41, 1.27, 1.41, 3.58, grigio, grigio_bordo);
  t.rettangolo(-1.41, 1.27, 1.41, 1.72, verde, QColor(16, 80, 50));
  t.rettangolo(-1.41, 1.72, 1.41, 1.8, blu, blu);
  {
    QPainterPath tetto;
    tetto.moveTo(punto(-1.41, 3.58));
    tetto.cubicTo(punto(-1.2, 4.02), punto(1.2, 4.02), punto(1.41, 3.58));
    tetto.closeSubpath();
    t.colore(QColor(88, 90, 94), QColor(60, 60, 64));
    t.p.drawPath(tetto);
  }
  t.rettangolo(-1.41, 3.5, 1.41, 3.6, QColor(70, 72, 76), QColor(60, 60, 64));  // rain strip
  // Gangway: rubber frame, end door and its window.
  t.rettangolo(-0.55, 1.3, 0.55, 3.4, QColor(28, 28, 30), QColor(18, 18, 18));
  t.rettangolo(-0.4, 1.34, 0.4, 3.22, QColor(204, 204, 198), QColor(120, 120, 116));
  t.rettangolo(-0.28, 2.3, 0.28, 2.98, QColor(46, 58, 70), QColor(30, 30, 30));
  t.rettangolo(-0.3, 1.95, -0.22, 2.02, QColor(90, 90, 90), QColor(60, 60, 60));  // door handle
  // Tail lamps, the marker lamp and the UIC cable socket.
  for (const double a : {-1.1, 1.1}) t.cerchio(a, 1.5, 0.1, QColor(140, 22, 20), QColor(60, 20, 20));
  t.rettangolo(0.75, 2.05, 1.0, 2.25, QColor(70, 70, 72), QColor(40, 40, 40));
  t.rettangolo(-1.05, 3.0, -0.75, 3.25, QColor(46, 58, 70), QColor(30, 30, 30));  // small end window
  t.rettangolo(0.75, 3.0, 1.05, 3.25, QColor(46, 58, 70), QColor(30, 30, 30));
  respingenti_e_attacco(t, QColor(38, 38, 40));
  t.p.end();
  return t.img;
}

QImage carro() {
  pittore t(larghezza_testa, altezza_testa);
  const QColor rosso(122, 54, 40), rosso_scuro(88, 36, 26);
  for (const double a : {-0.75, 0.75}) {
    t.rettangolo(a - 0.09, metri_basso, a + 0.09, 0.7, QColor(32, 32, 32), QColor(20, 20, 20));  // wheel
    t.rettangolo(a - 0.2, 0.55, a + 0.2, 0.82, QColor(50, 50, 52), QColor(25, 25, 25));         // axle box
  }
  t.rettangolo(-1.45, 1.27, 1.45, 3.95, rosso, rosso_scuro);
  {
    QPainterPath tetto;
    tetto.moveTo(punto(-1.45, 3.95));
    tetto.cubicTo(punto(-1.1, 4.3), punto(1.1, 4.3), punto(1.45, 3.95));
    tetto.closeSubpath();
    t.colore(QColor(110, 110, 108), QColor(70, 70, 70));
    t.p.drawPath(tetto);
  }
  // Ribs and the top and bottom frames of the end wall.
  for (const double a : {-1.05, -0.4, 0.4, 1.05}) t.rettangolo(a - 0.05, 1.27, a + 0.05, 3.95, rosso_scuro, rosso_scuro);
  t.rettangolo(-1.45, 3.85, 1.45, 3.95, rosso_scuro, rosso_scuro);
  t.rettangolo(-1.45, 2.55, 1.45, 2.62, rosso_scuro, rosso_scuro);
  // Lamp brackets and the labelling panel.
  for (const double a : {-1.2, 1.2}) t.rettangolo(a - 0.07, 1.4, a + 0.07, 1.55, QColor(190, 186, 60), QColor(120, 110, 40));
  t.rettangolo(-0.3, 2.9, 0.3, 3.25, QColor(36, 36, 38), QColor(20, 20, 20));
  respingenti_e_attacco(t, QColor(40, 40, 42));
  t.p.end();
  return t.img;
}

QImage casa_colonica() {
  QImage img(220, 150, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, false);
  auto colori = [&](QColor pieno, QColor bordo) {
    p.setBrush(pieno);
    p.setPen(bordo);
  };
  const QColor intonaco(206, 174, 122), intonaco_ombra(176, 146, 100), coppi(168, 78, 52), coppi_scuri(128, 56, 38);
  const QColor persiane(66, 96, 56), vetro(46, 42, 40);
  // Cypress on the left.
  colori(QColor(38, 66, 40), QColor(28, 50, 30));
  p.drawPolygon(QPolygon({{18, 149}, {10, 110}, {12, 60}, {20, 20}, {28, 60}, {30, 110}, {24, 149}}));
  // Main block and its side wing.
  colori(intonaco, intonaco_ombra);
  p.drawRect(44, 62, 130, 87);
  colori(intonaco_ombra, QColor(150, 122, 84));
  p.drawRect(174, 88, 40, 61);
  // Roofs: the main hipped roof, the wing's lean-to.
  colori(coppi, coppi_scuri);
  p.drawPolygon(QPolygon({{38, 64}, {70, 44}, {148, 44}, {180, 64}}));
  p.drawPolygon(QPolygon({{172, 90}, {172, 80}, {216, 90}}));
  // Dovecote tower over the middle with its small roof and pigeon holes.
  colori(intonaco, intonaco_ombra);
  p.drawRect(92, 22, 36, 30);
  colori(coppi, coppi_scuri);
  p.drawPolygon(QPolygon({{86, 24}, {110, 10}, {134, 24}}));
  colori(vetro, vetro);
  for (int k = 0; k < 3; ++k) p.drawRect(98 + 9 * k, 30, 4, 5);
  // Windows with green shutters, upper and lower floor.
  for (const int x : {56, 86, 132, 156}) {
    colori(persiane, QColor(40, 64, 36));
    p.drawRect(x, 72, 12, 18);
    if (x != 86) p.drawRect(x, 112, 12, 18);
  }
  colori(persiane, QColor(40, 64, 36));
  p.drawRect(184, 104, 10, 15);
  // The outside stair under its arch, up to the loggia door.
  colori(intonaco_ombra, QColor(150, 122, 84));
  p.drawPolygon(QPolygon({{72, 149}, {120, 104}, {130, 104}, {130, 149}}));
  colori(vetro, vetro);
  p.drawChord(QRect(96, 126, 22, 40), 0, 180 * 16);
  colori(QColor(96, 62, 40), QColor(64, 40, 26));
  p.drawRect(122, 84, 12, 20);  // loggia door
  p.drawRect(150, 128, 14, 21); // ground-floor door
  p.end();
  return img;
}

}  // namespace

int main(int argc, char** argv) {
  return scrittura::principale(argc, argv, "<cartella del programma>", [](const std::string& cartella) {
    using scrittura::salva_bmp;
    bool ok = salva_bmp(carrozza(), cartella + "/bmp/aggancio1.bmp");
    ok = salva_bmp(carro(), cartella + "/bmp/aggancio2.bmp") && ok;
    ok = salva_bmp(casa_colonica(), cartella + "/scenari/Prato_Vaiano_94541_immagine1.bmp") && ok;
    return ok ? 0 : 1;
  });
}
