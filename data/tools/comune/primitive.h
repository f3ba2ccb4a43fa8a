// Drawing helpers of the desk generators (E.444R, E.646, TAF, ALe 642): text in Liberation Sans, dial faces with their
// graduations, bezels, lamp lenses, push buttons, toggle switches and the near-white sprite
// backgrounds. Everything is drawn anti-aliased with QPainter; where a picture must show the
// desk through near-white pixels, the edge between shape and background is made binary so
// that no light fringe becomes opaque.
#pragma once
#include <QColor>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRegion>
#include <QString>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "data/tools/comune/registro_quadranti.h"

namespace primitive_banco {

constexpr double pi = 3.14159265358979;

inline QPointF polare(QPointF c, double r, double a) { return {c.x() + r * std::cos(a), c.y() + r * std::sin(a)}; }

inline QColor mescola(QColor a, QColor b, double t) {
  return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                          a.blueF() + (b.blueF() - a.blueF()) * t);
}

inline QFont carattere(double pixel, bool grassetto = true, bool stretto = false) {
  QFont f(stretto ? QStringLiteral("Liberation Sans Narrow") : QStringLiteral("Liberation Sans"));
  f.setPixelSize(std::max(1, int(std::lround(pixel))));
  f.setBold(grassetto);
  f.setHintingPreference(QFont::PreferFullHinting);
  f.setStyleStrategy(QFont::PreferAntialias);
  return f;
}

// The box a text is centred in: a text centred on a point is laid in it.
inline QRectF riquadro_centrato(QPointF c) { return QRectF(c.x() - 100, c.y() - 50, 200, 100); }

// Text centred on a point; a dial's number is given with the end of its tick that faces it.
inline void testo_centrato(QPainter& p, QPointF c, const QString& t, const QFont& f, QColor colore,
                           std::optional<QPointF> tacca = std::nullopt) {
  p.save();
  p.setFont(f);
  p.setPen(colore);
  p.drawText(riquadro_centrato(c), Qt::AlignCenter, t);
  registro_quadranti.scritta(p, riquadro_centrato(c), Qt::AlignCenter, t, tacca.has_value(), tacca.value_or(QPointF()));
  p.restore();
}

// Engraved label: light text with a dark shadow one pixel below, as on the desk's plates.
inline void etichetta(QPainter& p, QPointF c, const QString& t, double pixel = 8, QColor colore = QColor(232, 230, 214),
                      bool stretto = false) {
  const QFont f = carattere(pixel, true, stretto);
  testo_centrato(p, c + QPointF(0, 1), t, f, QColor(10, 12, 10, 170));
  testo_centrato(p, c, t, f, colore);
}

// A plate: a flat rectangle with a one-pixel light top-left and dark bottom-right edge.
inline void piastra(QPainter& p, QRectF r, QColor fondo, double raggio = 3) {
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(mescola(fondo, Qt::black, 0.45));
  p.drawRoundedRect(r.adjusted(-1, -1, 1, 1), raggio + 1, raggio + 1);
  p.setBrush(mescola(fondo, Qt::white, 0.18));
  p.drawRoundedRect(r, raggio, raggio);
  p.setBrush(fondo);
  p.drawRoundedRect(r.adjusted(1, 1, -1, -1), raggio, raggio);
  p.restore();
}

// Counter-sunk screw head.
inline void vite(QPainter& p, QPointF c, double r = 2.2) {
  p.save();
  QRadialGradient g(c - QPointF(r * 0.4, r * 0.4), r * 1.6);
  g.setColorAt(0, QColor(190, 192, 186));
  g.setColorAt(1, QColor(70, 72, 70));
  p.setPen(QPen(QColor(30, 32, 30), 0.6));
  p.setBrush(g);
  p.drawEllipse(c, r, r);
  p.setPen(QPen(QColor(40, 40, 38), 0.8));
  p.drawLine(polare(c, r * 0.8, -0.7), polare(c, r * 0.8, pi - 0.7));
  p.restore();
}

// A metal bezel ring between r_interno and r_esterno.
inline void ghiera(QPainter& p, QPointF c, double r_interno, double r_esterno) {
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(12, 14, 12));
  p.drawEllipse(c, r_esterno + 1.2, r_esterno + 1.2);
  QLinearGradient g(c - QPointF(r_esterno, r_esterno), c + QPointF(r_esterno, r_esterno));
  g.setColorAt(0.0, QColor(150, 154, 150));
  g.setColorAt(0.45, QColor(74, 78, 76));
  g.setColorAt(1.0, QColor(28, 30, 30));
  p.setBrush(g);
  p.drawEllipse(c, r_esterno, r_esterno);
  QLinearGradient h(c + QPointF(r_esterno, r_esterno), c - QPointF(r_esterno, r_esterno));
  h.setColorAt(0.0, QColor(120, 124, 120));
  h.setColorAt(1.0, QColor(26, 28, 28));
  p.setBrush(h);
  const double medio = (r_interno + r_esterno) / 2 + 0.3;
  p.drawEllipse(c, medio, medio);
  p.setBrush(QColor(8, 8, 8));
  p.drawEllipse(c, r_interno + 0.6, r_interno + 0.6);
  p.restore();
}

// A dial scale: the angle of a value is a0 + k · value (screen radians, clockwise from the
// right), the rule the needle painters use.
struct Scala {
  double a0 = 0, k = 0;
  double minimo = 0, massimo = 0;
  double passo_minore = 0, passo_medio = 0, passo_maggiore = 0, passo_numeri = 0;
  std::function<QString(double)> numero;
  double angolo(double v) const { return a0 + k * v; }
};

struct Fascia {  // a coloured band on the scale, between two values
  double da, a;
  QColor colore;
};

struct StileQuadrante {
  QColor fondo;
  QColor inchiostro;
  double r_tacche_esterno;  // outer end of the ticks
  double lung_minore, lung_medio, lung_maggiore;
  double r_numeri;
  double pixel_numeri;
  bool numeri_stretti = true;
  std::vector<Fascia> fasce;
  double r_fasce_interno = 0, r_fasce_esterno = 0;
  // With `distacco` > 0 each number's ink stands that many pixels inside the inner end of the
  // long ticks, whatever its width (a wide number at the side of the dial as clear of the ticks
  // as a narrow one at the top); otherwise the ink is centred on r_numeri.
  double distacco = 0;
  // The value the needle rests at. Its number stands on its own ray like the others, but beyond
  // the needle's tip at rest (`r_punta`: how far the needle, or any mark drawn with it, reaches
  // along that ray): its ink starts 2.5 px further out, or at `r_riposo` where the face has no
  // room there and the number stands beyond the rim (in `inchiostro_riposo`, on the desk round
  // the dial). The ticks it would touch stop short of it; a number beyond the rim has its tick
  // drawn out to `r_tacca_riposo`, pointing at it.
  std::optional<double> riposo{};
  double r_punta = 0;
  double r_riposo = 0;
  std::optional<QColor> inchiostro_riposo{};
  double r_tacca_riposo = 0;
  // The needle's tail at rest reaches `r_coda` pixels beyond the centre, opposite the rest
  // value: a number that near it stands beyond the tail's end, on its ray.
  double r_coda = 0;
};

inline bool multiplo(double v, double passo) {
  if (passo <= 0) return false;
  const double q = v / passo;
  return std::fabs(q - std::round(q)) < 1e-6;
}

// The length of the tick of a value.
inline double lunghezza_tacca(const Scala& s, const StileQuadrante& st, double v) {
  if (multiplo(v, s.passo_maggiore)) return st.lung_maggiore;
  if (multiplo(v, s.passo_medio)) return st.lung_medio;
  return st.lung_minore;
}

// Where a number of a dial stands: its ink centred on the ray of its value, `distacco` inside
// the long ticks (or centred on r_numeri), the rest value's beyond the needle's tip and a number
// by the needle's tail beyond the tail's end. The ink box, in the painter's coordinates.
struct PostoNumero {
  QString testo;
  QRectF inchiostro;
  QPointF centro_testo;  // where testo_centrato centres it
  QPointF tacca;         // the end of its tick that faces it
  bool riposo = false;
};

inline std::optional<PostoNumero> posto_numero(QPointF c, const Scala& s, const StileQuadrante& st, double v) {
  const QString t = s.numero ? s.numero(v) : QString();
  if (t.isEmpty()) return std::nullopt;
  const QFont f = carattere(st.pixel_numeri, true, st.numeri_stretti);
  const double a = s.angolo(v), ca = std::cos(a), sa = std::sin(a);
  // The ink's size and where it falls from the point it is centred on.
  const QRectF ink = QRectF(inchiostro_testo(f, riquadro_centrato(QPointF()), Qt::AlignCenter, t));
  const double mezza_radiale = ink.width() / 2 * std::fabs(ca) + ink.height() / 2 * std::fabs(sa);
  const double r_interno_tacca = st.r_tacche_esterno - lunghezza_tacca(s, st, v);
  double r = st.distacco > 0 ? st.r_tacche_esterno - st.lung_maggiore - st.distacco - mezza_radiale : st.r_numeri;
  QPointF tacca = polare(c, r_interno_tacca, a);
  const bool riposo = st.riposo && std::fabs(v - *st.riposo) < 1e-6;
  if (riposo) {
    const double da = st.r_riposo > 0 ? st.r_riposo : st.r_punta + 2.5;
    r = da + mezza_radiale;
    // Its tick's end that faces it: cut short before it, or drawn out towards it.
    const double fine = da < st.r_tacche_esterno ? std::max(r_interno_tacca, da - 1.5)
                                                 : std::max(st.r_tacche_esterno, st.r_tacca_riposo);
    tacca = polare(c, fine, a);
  } else if (st.riposo && st.r_coda > 0 && r - mezza_radiale < st.r_coda + 1.5 &&
             std::fabs(std::remainder(a - s.angolo(*st.riposo) - pi, 2 * pi)) < 0.5) {
    r = st.r_coda + 1.5 + mezza_radiale;
  }
  // The ink's box is whole pixels and the glyphs are hinted to them, so it falls where it will
  // within a pixel of where it was meant: of the quarter-pixel shifts about that place, the one
  // whose ink box is centred nearest the point on the ray.
  const QPointF centro = polare(c, r, a), base = centro - ink.center();
  QPointF migliore = base;
  double scarto = 1e9;
  for (int dy = -4; dy <= 4; ++dy)
    for (int dx = -4; dx <= 4; ++dx) {
      const QPointF prova = base + QPointF(dx / 4.0, dy / 4.0);
      const QRectF box = QRectF(inchiostro_testo(f, riquadro_centrato(prova), Qt::AlignCenter, t));
      const QPointF d = box.center() - centro;
      const double e = std::hypot(d.x(), d.y()) + 1e-3 * std::hypot(dx, dy);
      if (e < scarto) scarto = e, migliore = prova;
    }
  const QRectF box = QRectF(inchiostro_testo(f, riquadro_centrato(migliore), Qt::AlignCenter, t));
  return PostoNumero{t, box, migliore, tacca, riposo};
}

// The region of a face the ticks may be drawn in: all but the rest number's ink and the pixel
// ring round it.
inline QRegion fuori_dal_numero_a_riposo(QPointF c, const Scala& s, const StileQuadrante& st) {
  QRegion tutto(QRect(-100000, -100000, 200000, 200000));
  if (!st.riposo) return tutto;
  const auto n = posto_numero(c, s, st, *st.riposo);
  if (!n) return tutto;
  return tutto.subtracted(QRegion(n->inchiostro.toAlignedRect().adjusted(-1, -1, 1, 1)));
}

// The numbers of a dial, each recorded with its tick and its ray.
inline void numeri_quadrante(QPainter& p, QPointF c, const Scala& s, const StileQuadrante& st) {
  if (!s.numero) return;
  registro_quadranti.scala_tonda(p, c, s.k * s.passo_minore);
  const QFont f = carattere(st.pixel_numeri, true, st.numeri_stretti);
  for (double v = s.minimo; v <= s.massimo + 1e-9; v += s.passo_numeri) {
    const auto n = posto_numero(c, s, st, v);
    if (!n) continue;
    const QColor colore = n->riposo && st.inchiostro_riposo ? *st.inchiostro_riposo : st.inchiostro;
    testo_centrato(p, n->centro_testo, n->testo, f, colore, n->tacca);
  }
}

// Face, coloured bands, ticks and numerals.
inline void quadrante(QPainter& p, QPointF c, double r_faccia, const Scala& s, const StileQuadrante& st) {
  p.save();
  QRadialGradient g(c - QPointF(0, r_faccia * 0.3), r_faccia * 1.3);
  g.setColorAt(0.0, mescola(st.fondo, Qt::white, 0.06));
  g.setColorAt(1.0, mescola(st.fondo, Qt::black, 0.12));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawEllipse(c, r_faccia, r_faccia);

  // Bands and ticks keep clear of the rest number where it stands among them.
  p.save();
  p.setClipRegion(fuori_dal_numero_a_riposo(c, s, st), Qt::IntersectClip);
  for (const Fascia& f : st.fasce) {
    QPainterPath path;
    const double a1 = s.angolo(f.da), a2 = s.angolo(f.a);
    const int passi = std::max(4, int(std::fabs(a2 - a1) * 30));
    for (int i = 0; i <= passi; ++i) {
      const QPointF q = polare(c, st.r_fasce_esterno, a1 + (a2 - a1) * i / passi);
      if (i == 0) path.moveTo(q); else path.lineTo(q);
    }
    for (int i = passi; i >= 0; --i) path.lineTo(polare(c, st.r_fasce_interno, a1 + (a2 - a1) * i / passi));
    path.closeSubpath();
    p.fillPath(path, f.colore);
  }

  for (double v = s.minimo; v <= s.massimo + 1e-9; v += s.passo_minore) {
    const double lung = lunghezza_tacca(s, st, v);
    const double spessore = multiplo(v, s.passo_maggiore) ? 1.5 : multiplo(v, s.passo_medio) ? 1.1 : 0.8;
    const double a = s.angolo(v);
    double fine = st.r_tacche_esterno;
    // The rest value's tick drawn out towards its number beyond the rim.
    if (st.riposo && std::fabs(v - *st.riposo) < 1e-6 && st.r_riposo >= st.r_tacche_esterno)
      fine = std::max(fine, st.r_tacca_riposo);
    p.setPen(QPen(st.inchiostro, spessore, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(polare(c, st.r_tacche_esterno - lung, a), polare(c, fine, a));
  }
  p.restore();
  numeri_quadrante(p, c, s, st);
  p.restore();
}

// The round body of a brake valve under its handle: a lit metal disc of radius r with the dark
// spindle hole of radius r_foro; the light falls from luce pixels up and left of the centre
// and fades out at sfumatura pixels from there.
inline void corpo_valvola(QPainter& p, QPointF c, double r, double r_foro, double luce, double sfumatura) {
  p.save();
  p.setPen(Qt::NoPen);
  QRadialGradient corpo(c - QPointF(luce, luce), sfumatura);
  corpo.setColorAt(0, QColor(120, 124, 120));
  corpo.setColorAt(1, QColor(30, 32, 31));
  p.setBrush(corpo);
  p.drawEllipse(c, r, r);
  p.setBrush(QColor(16, 16, 16));
  p.drawEllipse(c, r_foro, r_foro);
  p.restore();
}

// The hub under a needle or a handle.
inline void mozzo(QPainter& p, QPointF c, double r, QColor colore = QColor(30, 30, 30)) {
  registro_quadranti.mozzo(p, c, r);
  p.save();
  QRadialGradient g(c - QPointF(r * 0.4, r * 0.4), r * 1.5);
  g.setColorAt(0, mescola(colore, Qt::white, 0.35));
  g.setColorAt(1, colore);
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawEllipse(c, r, r);
  p.restore();
}

// The cap on the pivot of a pressure gauge's needle, in the needle's own colour and just wide
// enough to take in the needle's short, broad counterweight: of the needle only the long point
// then stands out from the face, and the eye cannot take the tail for it. Flat, and below the
// near-white that the view's mask lets through.
inline void cappuccio_lancetta(QPainter& p, QPointF c, double r, QColor colore) {
  registro_quadranti.mozzo(p, c, r);
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(colore);
  p.drawEllipse(c, r, r);
  p.restore();
}
// Radii of the cap for the needles whose counterweight reaches 7 and 8 px behind the pivot (the
// former clear of the small faces' numbers, over the broad part of the counterweight).
inline constexpr double cappuccio_coda_7 = 5.5, cappuccio_coda_8 = 7.5;

// The battery's rotary knife-switch handle on its round plate of radius 27 about c: the green
// lamp (on) right and the red one (off) left, lit in `verde` and `rossa`, the red handle
// turned to on or off; `luce` is the plate's lit colour, `riflesso` a glint along the handle.
// The hub over it is the caller's.
inline void manopola_batterie(QPainter& p, QPointF c, bool inserite, QColor verde, QColor rossa, QColor luce,
                              bool riflesso) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(24, 26, 25));
  p.drawEllipse(c, 27, 27);
  QRadialGradient g(c - QPointF(6, 6), 30);
  g.setColorAt(0, luce);
  g.setColorAt(1, QColor(34, 36, 35));
  p.setBrush(g);
  p.drawEllipse(c, 25, 25);
  p.setBrush(inserite ? verde : QColor(40, 70, 48));
  p.drawEllipse(polare(c, 19, 0), 2.5, 2.5);
  p.setBrush(inserite ? QColor(70, 36, 30) : rossa);
  p.drawEllipse(polare(c, 19, pi), 2.5, 2.5);
  p.save();
  p.translate(c);
  p.rotate(inserite ? 45 : -45);
  QLinearGradient h(QPointF(-6, 0), QPointF(6, 0));
  h.setColorAt(0, QColor(200, 40, 30));
  h.setColorAt(1, QColor(110, 16, 12));
  p.setBrush(h);
  p.drawRoundedRect(QRectF(-6, -22, 12, 44), 5, 5);
  if (riflesso) {
    p.setBrush(QColor(240, 200, 190, 90));
    p.drawRoundedRect(QRectF(-4, -20, 3, 30), 1.5, 1.5);
  }
  p.restore();
}

// A lamp lens, unlit or lit, filling a w × h box (round when w = h).
inline void lente(QPainter& p, QRectF box, QColor colore, bool accesa, QColor fondo) {
  p.save();
  const QPointF c = box.center();
  const double r = std::min(box.width(), box.height()) / 2;
  p.setPen(Qt::NoPen);
  // Chromed ring.
  QLinearGradient anello(box.topLeft(), box.bottomRight());
  anello.setColorAt(0, QColor(176, 178, 172));
  anello.setColorAt(1, QColor(40, 42, 40));
  p.setBrush(anello);
  p.drawEllipse(c, r - 0.2, r - 0.2);
  const double rl = r - std::max(1.2, r * 0.22);
  if (accesa) {
    QRadialGradient g(c - QPointF(rl * 0.25, rl * 0.3), rl * 1.1);
    g.setColorAt(0.0, mescola(colore, QColor(255, 255, 238), 0.65));
    g.setColorAt(0.55, colore);
    g.setColorAt(1.0, mescola(colore, Qt::black, 0.25));
    p.setBrush(g);
  } else {
    QRadialGradient g(c - QPointF(rl * 0.3, rl * 0.35), rl * 1.2);
    g.setColorAt(0.0, mescola(mescola(colore, Qt::black, 0.55), Qt::white, 0.18));
    g.setColorAt(1.0, mescola(colore, Qt::black, 0.78));
    p.setBrush(g);
  }
  p.drawEllipse(c, rl, rl);
  // A small reflection.
  p.setBrush(QColor(255, 255, 255, accesa ? 150 : 70));
  p.drawEllipse(c + QPointF(-rl * 0.35, -rl * 0.38), rl * 0.28, rl * 0.2);
  (void)fondo;
  p.restore();
}

// A round push button seen from above; pressed buttons sit lower and may glow.
inline void pulsante(QPainter& p, QRectF box, QColor colore, bool premuto, bool luce = false) {
  p.save();
  const QPointF c = box.center();
  const double r = std::min(box.width(), box.height()) / 2;
  p.setPen(Qt::NoPen);
  QLinearGradient collare(box.topLeft(), box.bottomRight());
  collare.setColorAt(0, QColor(150, 152, 148));
  collare.setColorAt(1, QColor(24, 26, 24));
  p.setBrush(collare);
  p.drawEllipse(c, r - 0.2, r - 0.2);
  const double rc = r * 0.74;
  const QPointF cc = c + (premuto ? QPointF(0.4, 0.6) : QPointF(0, 0));
  QRadialGradient g(cc - QPointF(rc * 0.35, rc * 0.4), rc * 1.25);
  if (luce) {
    g.setColorAt(0.0, mescola(colore, QColor(255, 255, 240), 0.7));
    g.setColorAt(0.6, colore);
    g.setColorAt(1.0, mescola(colore, Qt::black, 0.3));
  } else {
    g.setColorAt(0.0, mescola(colore, Qt::white, premuto ? 0.12 : 0.35));
    g.setColorAt(1.0, mescola(colore, Qt::black, premuto ? 0.6 : 0.45));
  }
  p.setBrush(g);
  p.drawEllipse(cc, rc, rc);
  if (premuto) {
    p.setPen(QPen(QColor(0, 0, 0, 120), 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(cc, rc - 0.5, rc - 0.5);
  }
  p.restore();
}

// A push button with a lamp in its cap, as the cab signal's acknowledgement, pre-acknowledgement
// and re-arm buttons: lit, the cap glows in its colour; unlit, the same glass sits dark, so that
// a lamp asking reads from the seat at a glance (the lit cap at least 1.7 times as bright).
inline void pulsante_spia(QPainter& p, QRectF box, QColor colore, bool accesa) {
  if (accesa)
    pulsante(p, box, colore, false, true);
  else
    pulsante(p, box, mescola(colore, Qt::black, 0.65), false, false);
}

// A toggle switch with a bat lever, up (on) or down (off), in a w × h box.
inline void levetta(QPainter& p, QRectF box, bool su, QColor punta = QColor(30, 30, 30)) {
  p.save();
  const QPointF c = box.center();
  const double w = box.width();
  p.setPen(Qt::NoPen);
  // Hex nut and round bushing.
  QLinearGradient dado(box.topLeft(), box.bottomRight());
  dado.setColorAt(0, QColor(196, 198, 192));
  dado.setColorAt(1, QColor(60, 62, 60));
  p.setBrush(dado);
  p.drawEllipse(c, w * 0.46, w * 0.46);
  p.setBrush(QColor(24, 24, 24));
  p.drawEllipse(c, w * 0.22, w * 0.22);
  // The bat, seen foreshortened, towards the top or the bottom.
  const double lung = box.height() * 0.46;
  const QPointF fine = c + QPointF(0, su ? -lung : lung);
  QLinearGradient asta(QPointF(c.x() - w * 0.2, 0), QPointF(c.x() + w * 0.2, 0));
  asta.setColorAt(0, QColor(220, 222, 216));
  asta.setColorAt(0.5, QColor(150, 152, 148));
  asta.setColorAt(1, QColor(70, 72, 70));
  p.setPen(QPen(QBrush(asta), w * 0.26, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(c, fine);
  p.setPen(Qt::NoPen);
  QRadialGradient pomo(fine - QPointF(w * 0.08, w * 0.08), w * 0.32);
  pomo.setColorAt(0, mescola(punta, Qt::white, 0.5));
  pomo.setColorAt(1, punta);
  p.setBrush(pomo);
  p.drawEllipse(fine, w * 0.24, w * 0.24);
  p.restore();
}

// The frame of a w × h further-controls panel: a dark rim, a light bevel, the face in
// `fondo`, the dark title band with `titolo` engraved in it, and a screw in each corner.
inline void cornice_pannello(QPainter& p, int w, int h, QColor fondo, const QString& titolo) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(20, 22, 21));
  p.drawRect(QRectF(0, 0, w, h));
  p.setBrush(mescola(fondo, Qt::white, 0.2));
  p.drawRect(QRectF(2, 2, w - 4, h - 4));
  p.setBrush(fondo);
  p.drawRect(QRectF(3, 3, w - 6, h - 6));
  p.setBrush(QColor(30, 34, 32));
  p.drawRect(QRectF(3, 3, w - 6, 18));
  etichetta(p, QPointF(w / 2.0, 12), titolo, 10);
  for (QPointF v : {QPointF(10, 30), QPointF(w - 10, 30), QPointF(10, h - 10), QPointF(w - 10, h - 10)}) vite(p, v);
}

// Renders w × h on a flat background.
inline QImage immagine(int w, int h, QColor fondo, const std::function<void(QPainter&)>& disegna) {
  QImage im(w, h, QImage::Format_RGB32);
  im.fill(fondo);
  QPainter p(&im);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  disegna(p);
  p.end();
  return im;
}

// A sprite whose surround is white (transparent through its mask). The shape is drawn twice:
// in colour over the colour it will usually lie on (so its anti-aliased edge blends with it)
// and as a coverage mask; pixels covered less than half become pure white, the others keep
// their colour, held below the near-white threshold so that none of the shape turns
// transparent.
inline QImage sprite_su_bianco(int w, int h, QColor sotto, const std::function<void(QPainter&)>& disegna) {
  QImage colore = immagine(w, h, sotto, disegna);
  QImage copertura(w, h, QImage::Format_ARGB32_Premultiplied);
  copertura.fill(Qt::transparent);
  {
    QPainter p(&copertura);
    p.setRenderHint(QPainter::Antialiasing, true);
    disegna(p);
  }
  QImage uscita(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (qAlpha(copertura.pixel(x, y)) < 128) {
        uscita.setPixel(x, y, qRgb(255, 255, 255));
        continue;
      }
      QRgb c = colore.pixel(x, y);
      int r = qRed(c), g = qGreen(c), b = qBlue(c);
      if (r >= 248 && g >= 248 && b >= 248) b = 240;
      uscita.setPixel(x, y, qRgb(r, g, b));
    }
  return uscita;
}

}  // namespace primitive_banco
