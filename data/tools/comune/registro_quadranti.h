// Where a desk generator put the numbers and the words of its instrument faces, for the check
// of the installed pictures (tests/vehicles/numeri_quadranti_test.cpp): each face's name (the
// cab layout key of its needle), the picture it is installed in, its hub, and the ink box of
// every text drawn while the face was open, numbers with the tick they stand for. Boxes are in
// the pixels of the installed picture: a face drawn into a smaller picture that is laid on the
// desk is opened with the place it is laid at.
//
// The ink box of a text is the box of the pixels its drawing covers at all, found by drawing it
// alone at the same sub-pixel position: nothing of the text lies outside it.
#pragma once
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QString>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace primitive_banco {

// The ink box (whole pixels) of `testo` drawn with `f` in `riquadro` with the alignment flags,
// on a device where the riquadro's corner falls at the same sub-pixel place; empty for a blank
// text.
inline QRect inchiostro_testo(const QFont& f, const QRectF& riquadro, int allineamento, const QString& testo) {
  const int x0 = int(std::floor(riquadro.left())) - 2, y0 = int(std::floor(riquadro.top())) - 2;
  const int w = int(std::ceil(riquadro.right())) - x0 + 2, h = int(std::ceil(riquadro.bottom())) - y0 + 2;
  if (w <= 0 || h <= 0) return {};
  QImage im(w, h, QImage::Format_ARGB32_Premultiplied);
  im.fill(Qt::transparent);
  {
    QPainter q(&im);
    q.setRenderHint(QPainter::Antialiasing, true);
    q.setRenderHint(QPainter::TextAntialiasing, true);
    q.setFont(f);
    q.setPen(Qt::black);
    q.drawText(riquadro.translated(-x0, -y0), allineamento, testo);
  }
  int xa = w, ya = h, xb = -1, yb = -1;
  for (int y = 0; y < h; ++y) {
    const QRgb* riga = reinterpret_cast<const QRgb*>(im.constScanLine(y));
    for (int x = 0; x < w; ++x)
      if (qAlpha(riga[x]) > 0) {
        xa = std::min(xa, x), xb = std::max(xb, x);
        ya = std::min(ya, y), yb = std::max(yb, y);
      }
  }
  if (xb < 0) return {};
  return QRect(x0 + xa, y0 + ya, xb - xa + 1, yb - ya + 1);
}

// The ray a number is read on: a round dial's ray from its centre through the number's tick,
// with half a tick step of angle either side (radians), or an edgewise meter's row of the tick,
// with half a tick step of rows either side.
struct RaggioNumero {
  enum { nessuno, tondo, riga } tipo = nessuno;
  QPointF centro;
  double mezzo_passo = 0;
};

struct ScrittaFaccia {
  QString testo;
  QRect scatola;
  bool numero = false;
  QPointF tacca;  // a number's tick: the end of it that faces the number
  RaggioNumero raggio;
};

struct FacciaRegistrata {
  std::string nome, immagine;
  QPointF mozzo;
  double r_mozzo = 0;  // 0: no hub drawn on the face
  std::vector<ScrittaFaccia> scritte;
};

class RegistroQuadranti {
 public:
  // Opens the face `nome` (its layout key) installed in `immagine` (the picture's path in the
  // vehicle's folder); the painter's device lies in that picture at `spostamento`.
  void apri(const std::string& nome, const std::string& immagine, QPointF spostamento = {}) {
    facce_.push_back({nome, immagine, {}, 0, {}});
    spostamento_ = spostamento;
    aperta_ = true;
    raggio_ = {};
  }
  void chiudi() { aperta_ = false; }
  bool aperta() const { return aperta_; }
  const std::vector<FacciaRegistrata>& facce() const { return facce_; }

  // The place on the installed picture of a point the painter draws at.
  QPointF posto(const QPainter& p, QPointF punto) const { return p.worldTransform().map(punto) + spostamento_; }

  // The numbers drawn from now on are read on the rays of a round dial about `c` whose ticks
  // stand `passo` radians apart, or on the rows of an edgewise meter whose ticks stand `passo`
  // rows apart.
  void scala_tonda(const QPainter& p, QPointF c, double passo) {
    raggio_ = {RaggioNumero::tondo, posto(p, c), std::fabs(passo) / 2};
  }
  void scala_a_righe(double passo) { raggio_ = {RaggioNumero::riga, {}, std::fabs(passo) / 2}; }

  void mozzo(const QPainter& p, QPointF c, double r) {
    if (!aperta_) return;
    facce_.back().mozzo = posto(p, c);
    facce_.back().r_mozzo = r;
  }

  // A text drawn by `p` with its current font in `riquadro`: recorded with its ink box.
  void scritta(const QPainter& p, const QRectF& riquadro, int allineamento, const QString& testo, bool numero = false,
               QPointF tacca = {}) {
    if (!aperta_ || testo.isEmpty() || p.worldTransform().type() > QTransform::TxTranslate) return;
    const QPointF d = posto(p, riquadro.topLeft());
    const QRect box = inchiostro_testo(p.font(), QRectF(d, riquadro.size()), allineamento, testo);
    if (box.isEmpty()) return;
    facce_.back().scritte.push_back(
        {testo, box, numero, numero ? posto(p, tacca) : QPointF(), numero ? raggio_ : RaggioNumero{}});
  }

  // One line per record: «faccia "nome" "immagine" x y r» (the hub), then the face's
  // «numero "testo" x y w h tx ty» (followed by «tondo cx cy mezzo_passo» or «riga
  // mezzo_passo», the ray it is read on) and «scritta "testo" x y w h».
  std::string testo() const {
    std::string s;
    char riga[512];
    for (const FacciaRegistrata& f : facce_) {
      std::snprintf(riga, sizeof riga, "faccia \"%s\" \"%s\" %.2f %.2f %.2f\n", f.nome.c_str(), f.immagine.c_str(),
                    f.mozzo.x(), f.mozzo.y(), f.r_mozzo);
      s += riga;
      for (const ScrittaFaccia& t : f.scritte) {
        const QRect& b = t.scatola;
        const std::string testo = t.testo.toStdString();
        if (t.numero) {
          std::snprintf(riga, sizeof riga, "numero \"%s\" %d %d %d %d %.2f %.2f", testo.c_str(), b.x(), b.y(), b.width(),
                        b.height(), t.tacca.x(), t.tacca.y());
          s += riga;
          if (t.raggio.tipo == RaggioNumero::tondo)
            std::snprintf(riga, sizeof riga, " tondo %.2f %.2f %.5f\n", t.raggio.centro.x(), t.raggio.centro.y(),
                          t.raggio.mezzo_passo);
          else if (t.raggio.tipo == RaggioNumero::riga)
            std::snprintf(riga, sizeof riga, " riga %.3f\n", t.raggio.mezzo_passo);
          else
            std::snprintf(riga, sizeof riga, "\n");
        } else
          std::snprintf(riga, sizeof riga, "scritta \"%s\" %d %d %d %d\n", testo.c_str(), b.x(), b.y(), b.width(),
                        b.height());
        s += riga;
      }
    }
    return s;
  }

 private:
  std::vector<FacciaRegistrata> facce_;
  QPointF spostamento_;
  bool aperta_ = false;
  RaggioNumero raggio_;
};

// The one record of a generator run.
inline RegistroQuadranti registro_quadranti;

}  // namespace primitive_banco
