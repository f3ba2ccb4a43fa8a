// Draws the two zone-chart templates: a strip of speed-recorder paper one hour and a little
// long, printed in a pale red-brown on cream, with perforations along both edges. The program
// draws the recording over it in blue ink and letters the hours in black, so the printing
// must stay light and must sit exactly on the chart's coordinates:
//
//   x 55                    start of the recording; 1/1.3 px per 2-s sample (1,384.6 px an hour)
//   y 20…40                 hour band (the hours are lettered here, turned a quarter turn)
//   y 53/55 … 133/135       distance band: the marker from 500 m (top) to 0 m
//   y 141/144 … 377/375     speed: 1.05 / 1.25 px per km/h, ceiling 225 / 185 km/h
//   y 400, 426, 452 (±8)    cab-signal rows 1 to 3; y 478 the plain running row
//
// Zona220.bmp (E.444R): speed 0 at y 377, 1.05 px per km/h; distance 0 m at y 133.
// Zona180.bmp (other vehicles): speed 0 at y 375, 1.25 px per km/h; distance 0 m at y 135.
//
// Usage: strumento_zona <output folder>
#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <cmath>
#include <cstdio>
#include <string>

#include "data/tools/comune/scrittura.h"

namespace {

constexpr int LARGHEZZA = 1480;
constexpr int ALTEZZA = 500;
constexpr int X0 = 55;
constexpr double PX_ORA = 3600.0 / 2 / 1.3;  // 1,384.6 px

const QColor CARTA(250, 245, 226);
const QColor STAMPA(206, 128, 104);        // grid lines
const QColor STAMPA_FORTE(178, 84, 62);    // main lines and figures
const QColor STAMPA_CHIARA(236, 200, 182); // minor grid
const QColor FORO(120, 116, 104);

struct modello {
  const char* nome;
  int y_velocita_zero;
  double scala;  // px per km/h
  int tetto;     // km/h: the last figure of the scale
  int soffitto;  // km/h: where the pen stops for higher speeds (the scale's top line)
  int y_distanza_zero;
  const char* didascalia;
};

QFont carattere(int pixel, bool grassetto = false) {
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPixelSize(pixel);
  f.setBold(grassetto);
  f.setHintingPreference(QFont::PreferFullHinting);
  return f;
}

void riga(QPainter& p, int x1, int y, int x2, const QColor& c) {
  p.setPen(QPen(c, 0));
  p.drawLine(x1, y, x2, y);
}

void colonna(QPainter& p, int x, int y1, int y2, const QColor& c) {
  p.setPen(QPen(c, 0));
  p.drawLine(x, y1, x, y2);
}

void testo(QPainter& p, QRect r, int allinea, const QString& t, int pixel, const QColor& c, bool grassetto = false) {
  p.setFont(carattere(pixel, grassetto));
  p.setPen(c);
  p.drawText(r, allinea, t);
}

int x_minuti(double minuti) { return X0 + static_cast<int>(std::lround(minuti * PX_ORA / 60.0)); }

QImage disegna(const modello& m) {
  QImage img(LARGHEZZA, ALTEZZA, QImage::Format_RGB32);
  img.fill(CARTA);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setRenderHint(QPainter::TextAntialiasing, true);

  const int y_tetto = m.y_velocita_zero - static_cast<int>(std::lround(m.soffitto * m.scala));
  const int y_d0 = m.y_distanza_zero;
  const int y_d500 = y_d0 - 80;

  // Time grid: a minute line through the bands, every fifth stronger, labelled every ten.
  for (int minuto = 0; x_minuti(minuto) < LARGHEZZA; ++minuto) {
    const int x = x_minuti(minuto);
    const QColor& c = minuto % 5 == 0 ? STAMPA : STAMPA_CHIARA;
    colonna(p, x, y_d500, y_d0, c);
    colonna(p, x, y_tetto, m.y_velocita_zero, c);
    colonna(p, x, 392, 486, minuto % 5 == 0 ? STAMPA_CHIARA : CARTA);
    if (minuto % 10 == 0 && minuto > 0)
      testo(p, QRect(x - 15, m.y_velocita_zero + 2, 30, 12), Qt::AlignCenter, QString::number(minuto) + "'", 9,
            STAMPA_FORTE);
  }

  // Hour band.
  riga(p, X0, 18, LARGHEZZA - 1, STAMPA);
  riga(p, X0, 42, LARGHEZZA - 1, STAMPA);
  testo(p, QRect(2, 18, X0 - 6, 24), Qt::AlignRight | Qt::AlignVCenter, "Ora", 10, STAMPA_FORTE, true);

  // Distance band: the marker's saw-tooth, a corner every 500 m.
  riga(p, X0, y_d500, LARGHEZZA - 1, STAMPA);
  riga(p, X0, y_d500 + 40, LARGHEZZA - 1, STAMPA_CHIARA);
  riga(p, X0, y_d0, LARGHEZZA - 1, STAMPA_FORTE);
  testo(p, QRect(2, y_d500 - 7, X0 - 6, 14), Qt::AlignRight | Qt::AlignVCenter, "500 m", 9, STAMPA_FORTE);
  testo(p, QRect(2, y_d500 + 33, X0 - 6, 14), Qt::AlignRight | Qt::AlignVCenter, "250", 9, STAMPA_FORTE);
  testo(p, QRect(2, y_d0 - 7, X0 - 6, 14), Qt::AlignRight | Qt::AlignVCenter, "0 m", 9, STAMPA_FORTE);
  testo(p, QRect(X0 + 6, y_d500 - 13, 300, 12), Qt::AlignLeft | Qt::AlignVCenter,
        "Spazio percorso (un dente ogni 500 m)", 9, STAMPA_FORTE);

  // Speed scale: a line every 10 km/h, stronger every 50, figures every 20.
  for (int v = 0; v <= m.tetto; v += 10) {
    const int y = m.y_velocita_zero - static_cast<int>(std::lround(v * m.scala));
    riga(p, X0, y, LARGHEZZA - 1, v == 0 ? STAMPA_FORTE : (v % 50 == 0 ? STAMPA : STAMPA_CHIARA));
    if (v % 20 == 0)
      testo(p, QRect(2, y - 7, X0 - 6, 14), Qt::AlignRight | Qt::AlignVCenter, QString::number(v), 10, STAMPA_FORTE,
            v % 100 == 0);
  }
  riga(p, X0, y_tetto, LARGHEZZA - 1, STAMPA);
  testo(p, QRect(X0 + 6, y_tetto + 2, 400, 12), Qt::AlignLeft | Qt::AlignVCenter,
        QString("Velocità km/h (oltre %1 km/h il pennino resta al fondo scala)").arg(m.soffitto), 9, STAMPA_FORTE);
  colonna(p, X0, y_tetto, m.y_velocita_zero, STAMPA_FORTE);

  // Cab-signal rows: each row's ink moves up or down by 8 px with its flags.
  struct riga_rs {
    int y;
    const char* nome;
    const char* su;
    const char* giu;
  };
  const riga_rs righe[4] = {{400, "RS", "ripetizione riconosciuta", "frenatura RS"},
                            {426, "Codici", "codice assente", "codice 75"},
                            {452, "Cod. 180", "codice 180", ""},
                            {478, "Marcia", "", ""}};
  for (const riga_rs& r : righe) {
    riga(p, X0, r.y, LARGHEZZA - 1, STAMPA_CHIARA);
    if (r.su[0] != 0) {
      for (int x = X0; x < LARGHEZZA; x += 6) p.drawPoint(x, r.y - 8);
    }
    if (r.giu[0] != 0) {
      for (int x = X0 + 3; x < LARGHEZZA; x += 6) p.drawPoint(x, r.y + 8);
    }
    testo(p, QRect(2, r.y - 7, X0 - 6, 14), Qt::AlignRight | Qt::AlignVCenter, r.nome, 9, STAMPA_FORTE, true);
  }
  testo(p, QRect(X0 + 40, 386, 300, 10), Qt::AlignLeft | Qt::AlignVCenter, "su: ripetizione riconosciuta", 8, STAMPA);
  testo(p, QRect(X0 + 40, 410, 300, 10), Qt::AlignLeft | Qt::AlignVCenter, "giù: frenatura RS, supero velocità",
        8, STAMPA);
  testo(p, QRect(X0 + 40, 412 + 24, 300, 10), Qt::AlignLeft | Qt::AlignVCenter, "su: codice assente  giù: codice 75",
        8, STAMPA);
  testo(p, QRect(X0 + 240, 412 + 24, 300, 10), Qt::AlignLeft | Qt::AlignVCenter, "riga Cod. 180 su: codice 180", 8, STAMPA);

  // Perforations along both edges, as on the paper strip of the recorder.
  p.setPen(Qt::NoPen);
  p.setBrush(FORO);
  for (int x = 12; x < LARGHEZZA; x += 24) {
    p.drawEllipse(QPoint(x, 7), 3, 3);
    p.drawEllipse(QPoint(x, ALTEZZA - 8), 3, 3);
  }

  // The strip's printed title, at the bottom right.
  testo(p, QRect(LARGHEZZA - 520, 488 - 6, 500, 12), Qt::AlignRight | Qt::AlignVCenter, m.didascalia, 9, STAMPA_FORTE,
        true);
  p.end();
  return img;
}

}  // namespace

int main(int argc, char** argv) {
  return scrittura::principale(argc, argv, "<cartella bmp>", [](const std::string& cartella) {
    const modello m220{"Zona220.bmp", 377, 1.05, 220, 225, 133,
                       "Zona del registratore di velocità - E.444R - scala 0-220 km/h - 1 ora"};
    const modello m180{"Zona180.bmp", 375, 1.25, 180, 185, 135,
                       "Zona del registratore di velocità - scala 0-180 km/h - 1 ora"};
    bool ok = scrittura::salva_bmp(disegna(m220), cartella + "/" + m220.nome);
    ok = scrittura::salva_bmp(disegna(m180), cartella + "/" + m180.nome) && ok;
    return ok ? 0 : 1;
  });
}
