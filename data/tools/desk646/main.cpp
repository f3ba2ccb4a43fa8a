// The further-controls panel of the E.646 or of the E.645 (the second argument), drawn with the
// desk generator's primitives: a dark green steel panel (its size and the places of its
// controls are in veicolo.h) hung at the right edge of the window, with the battery bipolar
// switch, the first-raising compressor toggle, the round plate the program draws the
// hand-brake wheel on, the combination drum (CEM) of the motor groupings with its numbered
// disc, and under it the two electro-valve push buttons that turn it back and forward, below
// the band in which a press turns the hand-brake wheel. The disc pictures are square, one for
// each of the drum's 16 main positions, turned by 22.5° from one to the next, with the marker
// of the grouping and cut-out each stands for. The E.645's panel has its own tint, title and
// running-number plate.
#include <QDir>
#include <QGuiApplication>
#include <QPen>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "data/tools/comune/file_banco.h"
#include "data/tools/comune/primitive.h"
#include "data/tools/comune/quadrante_scala.h"
#include "data/tools/desk646/veicolo.h"

namespace desk646 {
std::string banco(const Veicolo& v, std::map<std::string, QImage>& file);
std::string colori();
}  // namespace desk646

namespace {

using namespace primitive_banco;

const desk646::Veicolo* veicolo = &desk646::e646;
QColor col_pannello;
const QColor col_scritta(232, 230, 214);
const QColor luce_verde(90, 230, 110);
const QColor luce_rossa(235, 60, 40);
using desk646::pannello_altezza;
using desk646::pannello_larghezza;
constexpr int pannello_w = pannello_larghezza, pannello_h = pannello_altezza;
constexpr int lato_cem = 84;  // px, square
const QPointF centro_cem(desk646::pannello_cem_disco);

QImage bipolare(bool inserite) {  // 56 × 56, a rotary knife-switch handle on its plate
  return immagine(56, 56, col_pannello, [&](QPainter& p) {
    const QPointF c(28, 28);
    manopola_batterie(p, c, inserite, luce_verde, luce_rossa, QColor(72, 76, 74), false);
    mozzo(p, c, 6);
  });
}

QImage compressore_pa(bool acceso) {  // 21 × 26 toggle
  return immagine(21, 26, col_pannello, [&](QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(24, 26, 25));
    p.drawRoundedRect(QRectF(0.5, 0.5, 20, 25), 3, 3);
    levetta(p, QRectF(3, 2, 15, 22), acceso, QColor(200, 40, 30));
  });
}

// 54 × 38 push button with its arrow, pointing right (`avanti`) or left. The arrow is drawn, not
// a glyph: the desk's lettering face has no arrows, and a fallback face differs from machine to
// machine.
QImage valvola(bool premuta, bool avanti) {
  return immagine(54, 38, col_pannello, [&](QPainter& p) {
    pulsante(p, QRectF(2, 2, 50, 34), QColor(36, 96, 160), premuta, premuta);
    const double x = 27, y = 19 + (premuta ? 1 : 0), s = avanti ? 1 : -1;
    const QPointF punte[3] = {{x + s * 6, y}, {x - s * 5, y - 6.5}, {x - s * 5, y + 6.5}};
    p.setPen(Qt::NoPen);
    p.setBrush(col_scritta);
    p.drawPolygon(punte, 3);
  });
}

// The drum disc at main position k (0…15): 16 sectors numbered 1…16 around a hub, the black
// index at the top, the whole face turned by k × 22.5°. Position k stands for grouping k mod 4
// (S, SP, P, SPP for k = 0…3; S, SP, P with the cut-out motors beyond).
QImage disco_cem(int k) {
  return immagine(lato_cem, lato_cem, col_pannello, [&](QPainter& p) {
    const QPointF c(lato_cem / 2.0, lato_cem / 2.0);
    const double r = lato_cem / 2.0 - 2;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(18, 20, 19));
    p.drawEllipse(c, r + 1, r + 1);
    QRadialGradient g(c - QPointF(10, 10), r * 1.6);
    g.setColorAt(0, QColor(206, 200, 180));
    g.setColorAt(1, QColor(150, 144, 126));
    p.setBrush(g);
    p.drawEllipse(c, r - 1, r - 1);
    p.save();
    p.translate(c);
    p.rotate(k * 22.5);
    static const char* gruppi[16] = {"S", "SP", "P", "SPP", "S", "SP", "P", "1", "S", "SP", "P", "2",
                                     "S", "SP", "P", "3"};
    for (int i = 0; i < 16; ++i) {
      p.save();
      p.rotate(-i * 22.5);
      p.setPen(QPen(QColor(40, 40, 36), 1.2));
      p.drawLine(QPointF(0, -r + 1), QPointF(0, -r + 7));
      p.setPen(Qt::NoPen);
      testo_centrato(p, QPointF(0, -r + 14), QString::fromLatin1(gruppi[i]), carattere(7.5, true, true),
                     i == 0 ? QColor(170, 24, 18) : QColor(30, 30, 28));
      p.restore();
    }
    p.setBrush(QColor(170, 24, 18));
    QPainterPath indice;
    indice.moveTo(0, -r + 22);
    indice.lineTo(-5, -8);
    indice.lineTo(5, -8);
    indice.closeSubpath();
    p.drawPath(indice);
    p.restore();
    mozzo(p, c, 9);
  });
}

QImage pannello() {
  return immagine(pannello_w, pannello_h, col_pannello, [&](QPainter& p) {
    cornice_pannello(p, pannello_w, pannello_h, col_pannello,
                     QStringLiteral("ALTRI COMANDI ") + QString::fromLatin1(veicolo->sigla));

    const QPoint b = desk646::pannello_bipolare;
    p.drawImage(b, bipolare(false));
    etichetta(p, QPointF(b.x() + 28, b.y() - 10), QStringLiteral("BIPOLARE BATTERIE"), 7);
    etichetta(p, QPointF(b.x() + 8, b.y() + 62), QStringLiteral("DIS."), 6.5);
    etichetta(p, QPointF(b.x() + 48, b.y() + 62), QStringLiteral("INS."), 6.5);

    const QPoint c = desk646::pannello_primo_alzamento;
    p.drawImage(c, compressore_pa(false));
    etichetta(p, QPointF(c.x() + 10, c.y() - 18), QStringLiteral("COMPR."), 6.5);
    etichetta(p, QPointF(c.x() + 10, c.y() - 10), QStringLiteral("1° ALZ."), 6.5);

    // The hand-brake wheel's plate: the program draws the wheel over it.
    const QPointF f = centro_pixel(desk646::pannello_freno_a_mano);
    p.setBrush(QColor(22, 24, 23));
    p.drawEllipse(f, 52, 52);
    QRadialGradient g(f - QPointF(12, 14), 70);
    g.setColorAt(0, QColor(118, 128, 120));
    g.setColorAt(1, QColor(60, 66, 62));
    p.setBrush(g);
    p.drawEllipse(f, 50, 50);
    etichetta(p, f + QPointF(0, -59), QStringLiteral("FRENO A MANO"), 7);
    etichetta(p, f + QPointF(-44, 64), QStringLiteral("< ALLENTA"), 6.5, col_scritta, true);
    etichetta(p, f + QPointF(44, 64), QStringLiteral("STRINGE >"), 6.5, col_scritta, true);

    // The combination drum in its bezel, the valve buttons under it.
    ghiera(p, centro_cem, lato_cem / 2.0, lato_cem / 2.0 + 6);
    p.drawImage(QPointF(centro_cem.x() - lato_cem / 2.0, centro_cem.y() - lato_cem / 2.0), disco_cem(0));
    etichetta(p, QPointF(centro_cem.x(), 32), QStringLiteral("COMBINATORE CEM"), 7);
    const QPoint sx = desk646::pannello_valvola_sx, dx = desk646::pannello_valvola_dx;
    p.drawImage(sx, valvola(false, false));
    p.drawImage(dx, valvola(false, true));
    etichetta(p, QPointF(sx.x() + 27, sx.y() + 45), QStringLiteral("EV INDIETRO"), 6.5);
    etichetta(p, QPointF(dx.x() + 27, dx.y() + 45), QStringLiteral("EV AVANTI"), 6.5);
    if (veicolo->segni_propri) {
      // The running number on an aluminium plate under the drum.
      const QRectF targa(centro_cem.x() - 46, centro_cem.y() + 54, 92, 14);
      piastra(p, targa, QColor(196, 198, 192), 2);
      testo_centrato(p, targa.center() + QPointF(0, 0.5), QString::fromLatin1(veicolo->numero), carattere(8.5, true, true),
                     QColor(30, 30, 30));
    }
  });
}

int esegui(const std::string& radice, const desk646::Veicolo& v) {
  veicolo = &v;
  col_pannello = v.pannello;
  const std::string pre = v.prefisso;
  std::map<std::string, QImage> file;
  file[pre + "_altri_comandi.bmp"] = pannello();
  file[pre + "_batterie_on.bmp"] = bipolare(true);
  file[pre + "_compressore_paon.bmp"] = compressore_pa(true);
  file[pre + "_cem_evsx_on.bmp"] = valvola(true, false);
  file[pre + "_cem_evdx_on.bmp"] = valvola(true, true);
  for (int k = 0; k < 16; ++k) {
    char n[8];
    std::snprintf(n, sizeof n, "%02d", k + 1);
    file[pre + "_cem" + n + ".bmp"] = disco_cem(k);
  }
  const std::string cabina = desk646::banco(v, file);
  const std::string cartella = radice + "/" + pre + "/bmp";
  QDir().mkpath(QString::fromStdString(cartella));
  // The E.645 takes its instrument colours from the E.646's file.
  std::vector<std::pair<std::string, std::string>> testi = {{"cabina_" + pre + ".txt", cabina}};
  if (&v == &desk646::e646) testi.emplace_back("colori_646.txt", desk646::colori());
  int errori = 0;
  for (const auto& [nome, testo] : testi) {
    const std::string percorso = radice + "/" + pre + "/" + nome;
    if (scrivi_testo(percorso, testo)) continue;
    std::fprintf(stderr, "impossibile scrivere %s\n", percorso.c_str());
    ++errori;
  }
  for (const auto& [nome, im] : file) {
    if (scrivi_immagine(im, cartella + "/" + nome)) continue;
    std::fprintf(stderr, "impossibile scrivere %s/%s\n", cartella.c_str(), nome.c_str());
    ++errori;
  }
  return errori == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mezzo = argc >= 3 ? argv[2] : "646";
  if (argc < 2 || argc > 4 || (mezzo != "646" && mezzo != "645")) {
    std::fprintf(stderr, "uso: %s <cartella del programma> [646|645 [<file dei quadranti>]]\n", argv[0]);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const int esito = esegui(argv[1], mezzo == "645" ? desk646::e645 : desk646::e646);
  if (esito == 0 && argc == 4 && !scrittura::scrivi_quadranti(argv[3])) return 1;
  return esito;
}
