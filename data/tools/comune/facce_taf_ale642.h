// The faces of the TAF's and the ALe 642's instruments, graduated from the scales their needle
// painters turn by (vehicles/comune/scale_taf_ale642.h): a round dial through the common dial
// drawing, and an edgewise meter whose ticks lie on exactly the two rows its bar covers.
#pragma once
#include <QImage>
#include <QPainter>
#include <QString>
#include <cmath>
#include <vector>

#include "data/tools/comune/primitive.h"
#include "vehicles/comune/scale_taf_ale642.h"

namespace facce_taf_ale642 {

namespace scale = vardomix::scale_taf_ale642;
using primitive_banco::multiplo;

// A face value as printed: whole numbers plain, the rest with one decimal.
inline QString numero(double v) {
  if (std::fabs(v - std::round(v)) < 1e-6) return QString::number(int(std::lround(v)));
  return QString::number(v, 'f', 1);
}

// A needle painter's pixel (x, y) is centred on the point (x, y); in the face pictures that pixel
// is centred on (x + 0.5, y + 0.5): dials are drawn about the latter.
inline QPointF centro(int x, int y) { return QPointF(x + 0.5, y + 0.5); }

// The common dial scale of a dial: ticks from minimo every `tacca`, numbers on the multiples of
// `numeri` only (a range may start between two numbered values).
inline primitive_banco::Scala scala(const scale::quadrante& q) {
  primitive_banco::Scala s;
  s.a0 = q.a0;
  s.k = q.k * q.unita;
  s.minimo = q.minimo;
  s.massimo = q.massimo;
  s.passo_minore = q.tacca;
  s.passo_medio = q.tacca_media;
  s.passo_maggiore = q.tacca_grande;
  s.passo_numeri = q.tacca;
  const double passo = q.numeri;
  s.numero = [passo](double v) { return multiplo(v, passo) ? numero(v) : QString(); };
  return s;
}

// The two rows the bar of an edgewise meter covers for a value (rows below the meter's top): the
// painter draws its 2-row outline up from the row nearest the scale's position.
inline int riga_barra(const scale::striscia& s, double v) { return int(std::lround(s.riga_faccia(v))); }

// The ticks of an edgewise meter's scale, from column x_tacche (the long ones; the short ones
// start 3 px further right) to x_fine, each on both rows of the bar.
inline void tacche_striscia(QPainter& p, const scale::striscia& s, int x_tacche, int x_fine, QColor inchiostro) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  const int passi = int(std::lround((s.massimo - s.minimo) / s.tacca));
  for (int i = 0; i <= passi; ++i) {
    const double v = s.minimo + i * s.tacca;
    const int da = x_tacche + (multiplo(v, s.tacca_grande) ? 0 : 3);
    p.fillRect(QRect(da, riga_barra(s, v) - 1, x_fine - da, 2), inchiostro);
  }
  p.restore();
}

// Its numbers, left-aligned from column x_numeri (or right-aligned to it), centred on the rows
// of the bar; their ticks end at column x_tacche, on the numbers' side. On a face `altezza` rows
// high framed by its top and bottom rows, a number that would touch the frame is moved off it.
inline void numeri_striscia(QPainter& p, const scale::striscia& s, int x_numeri, int x_tacche, QColor inchiostro,
                            int altezza = 0, bool a_destra = false, double pixel = 6) {
  p.save();
  p.setRenderHint(QPainter::TextAntialiasing, true);
  const QFont f = primitive_banco::carattere(pixel, true, true);
  p.setFont(f);
  p.setPen(inchiostro);
  const int passi = int(std::lround((s.massimo - s.minimo) / s.tacca));
  primitive_banco::registro_quadranti.scala_a_righe(s.k * s.unita * s.tacca);
  for (int i = 0; i <= passi; ++i) {
    const double v = s.minimo + i * s.tacca;
    if (!multiplo(v, s.numeri)) continue;
    const int r = riga_barra(s, v);
    QRectF box = a_destra ? QRectF(x_numeri - 40, r - 5, 40, 10) : QRectF(x_numeri, r - 5, 40, 10);
    const int allineamento = (a_destra ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    if (altezza > 0) {
      const QRect ink = primitive_banco::inchiostro_testo(f, box, allineamento, numero(v));
      if (ink.top() < 2) box.translate(0, 2 - ink.top());
      if (ink.bottom() > altezza - 3) box.translate(0, altezza - 3 - ink.bottom());
    }
    p.drawText(box, allineamento, numero(v));
    primitive_banco::registro_quadranti.scritta(p, box, allineamento, numero(v), true, QPointF(x_tacche, r));
  }
  p.restore();
}

}  // namespace facce_taf_ale642
