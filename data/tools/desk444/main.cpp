// Draws the E.444R cab desk and writes its data set into the program folder's 444r/ folder:
// the desk pictures (full on-screen desk and the variant for a physical desk), every sprite
// the desk code loads (lamps, buttons and switches lit or set, cab-signal lamps and key, lever
// tracks and knobs, notch-display glyphs, the further-controls panel and its sprites), the cab
// layout files that place every element where it is drawn, and the instrument colour file.
//
// The window is 797 × 558 pixels of drawing area; the view ahead is 600 px wide from column
// 98 and 242 px high, and the desk picture is near-white (transparent through its mask)
// where the view must show. Every dial is graduated by the same rule its needle painter uses
// (angle = a0 + k · value, radians clockwise from the right), and every "off" look a
// sprite's patch is cut from is painted at exactly the sprite's position and size.
//
// Usage: strumento_desk444 <program folder>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "data/tools/comune/file_banco.h"
#include "data/tools/comune/primitive.h"
#include "data/tools/comune/quadrante_scala.h"
#include "vehicles/e444r/scale_e444r.h"

namespace desk444 {
using namespace primitive_banco;
namespace {

constexpr int larghezza = 797;
constexpr int altezza = 558;
constexpr int finestra_x = 98;   // first desk column of the view
constexpr int larghezza_vista = 600;
constexpr int altezza_scena = 242;

// Colours of the desk.
const QColor col_soffitto(52, 58, 55);
const QColor col_parete(78, 90, 82);
const QColor col_cornice(40, 46, 43);
const QColor col_pannello(82, 98, 87);     // sloped instrument panel, grey-green
const QColor col_tavolo(68, 82, 72);       // the desk top, a shade darker
const QColor col_nero(27, 29, 28);         // plates carrying lamps, buttons and switches
const QColor col_binario(52, 56, 54);      // lever tracks
const QColor col_display(12, 16, 13);      // notch display window
const QColor col_led(255, 168, 40);        // notch display glyphs
const QColor col_scritta(236, 234, 220);

// Light colours.
const QColor luce_rossa(240, 40, 28);
const QColor luce_gialla(255, 204, 20);
const QColor luce_verde(40, 220, 90);
const QColor luce_bianca(246, 244, 226);
const QColor luce_ambra(255, 150, 20);
const QColor luce_blu(60, 140, 255);
const QColor lente_spenta(120, 118, 104);  // the one look of every unlit code lamp

struct Rettangolo {
  std::string cosa;
  QRect r;
};

class Generatore {
 public:
  explicit Generatore(bool fisico) : fisico_(fisico) {}

  // Everything: the desk picture, the sprites, the layout.
  void disegna();

  const QImage& banco() const { return banco_; }
  const std::vector<Voce>& layout() const { return layout_; }
  const std::map<std::string, QImage>& file() const { return file_; }
  const std::vector<Rettangolo>& occupati() const { return occupati_; }

 private:
  void posizione(const std::string& nome, int x, int y) { layout_.push_back({nome, x, y}); }
  void occupa(const std::string& cosa, QRect r) { occupati_.push_back({cosa, r}); }
  // A two-state element: its sprite file, its layout record, and the off look painted in the
  // desk at the same place.
  void due_stati(const std::string& chiave, int x, int y, const std::string& file, const QImage& acceso,
                 const QImage& spento) {
    if (!file.empty()) file_[file] = acceso;
    posizione(chiave, x, y);
    sopra_.push_back({QPoint(x, y), spento});
    occupa(chiave, QRect(x, y, spento.width(), spento.height()));
  }
  void incolla_alla_fine(int x, int y, const QImage& im) { sopra_.push_back({QPoint(x, y), im}); }
  // The face of the instrument `chiave` is drawn next, into the desk picture.
  void apri_faccia(const std::string& chiave) const {
    registro_quadranti.apri(chiave, fisico_ ? "444r/bmp/444r_banco_cabina.bmp" : "444r/bmp/444r_cabina.bmp");
  }

  void cabina(QPainter& p);
  void cruscotto(QPainter& p);
  void strumenti_pneumatici(QPainter& p);
  void tachimetro(QPainter& p);
  void strumenti_elettrici(QPainter& p);
  void orologi(QPainter& p);
  void ripetizione_segnali(QPainter& p);
  void display(QPainter& p);
  void freni(QPainter& p);
  void pulsantiera(QPainter& p);
  void leve(QPainter& p);
  void apertura_finestra(QPainter& p);
  void pannello_altri_comandi();

  bool fisico_;
  QImage banco_;
  std::vector<Voce> layout_;
  std::map<std::string, QImage> file_;
  std::vector<Rettangolo> occupati_;
  struct Incolla {
    QPoint dove;
    QImage im;
  };
  std::vector<Incolla> sopra_;
};

// --- the cab around the view -----------------------------------------------------------------

void Generatore::cabina(QPainter& p) {
  // Ceiling and walls.
  QLinearGradient soffitto(0, 0, 0, altezza_scena);
  soffitto.setColorAt(0.0, mescola(col_soffitto, Qt::black, 0.3));
  soffitto.setColorAt(0.5, col_soffitto);
  soffitto.setColorAt(1.0, col_parete);
  p.fillRect(QRect(0, 0, larghezza, altezza_scena + 10), soffitto);

  // Left: the side window, seen at a slant, with its sliding pane and latch.
  QPainterPath laterale;
  laterale.moveTo(8, 30);
  laterale.lineTo(84, 18);
  laterale.lineTo(84, 214);
  laterale.lineTo(8, 224);
  laterale.closeSubpath();
  p.save();
  p.setPen(QPen(QColor(20, 22, 21), 3));
  p.setBrush(col_cornice);
  p.drawPath(laterale);
  QPainterPath vetro;
  vetro.moveTo(15, 37);
  vetro.lineTo(78, 27);
  vetro.lineTo(78, 207);
  vetro.lineTo(15, 216);
  vetro.closeSubpath();
  QLinearGradient cielo(0, 20, 0, 216);
  cielo.setColorAt(0.0, QColor(118, 146, 170));
  cielo.setColorAt(0.62, QColor(168, 186, 194));
  cielo.setColorAt(0.66, QColor(112, 124, 104));
  cielo.setColorAt(1.0, QColor(84, 96, 74));
  p.setPen(Qt::NoPen);
  p.setBrush(cielo);
  p.drawPath(vetro);
  p.setBrush(QColor(255, 255, 255, 34));
  QPainterPath riflesso;
  riflesso.moveTo(24, 40);
  riflesso.lineTo(40, 37);
  riflesso.lineTo(22, 120);
  riflesso.lineTo(16, 121);
  riflesso.closeSubpath();
  p.drawPath(riflesso);
  p.setPen(QPen(QColor(26, 28, 27), 3));
  p.drawLine(QPointF(46, 32), QPointF(46, 212));  // the sliding pane's edge
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(150, 152, 146));
  p.drawRoundedRect(QRectF(40, 112, 12, 22), 3, 3);  // latch
  p.restore();

  // Right: the cab wall with the train radio.
  p.save();
  piastra(p, QRectF(708, 40, 80, 116), QColor(46, 50, 48), 4);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(18, 20, 19));
  p.drawRoundedRect(QRectF(716, 50, 64, 30), 3, 3);
  p.setBrush(QColor(40, 110, 70));
  p.drawRect(QRectF(720, 54, 56, 14));
  testo_centrato(p, QPointF(748, 61), QStringLiteral("CANALE 12"), carattere(8, true, true), QColor(170, 255, 190));
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) {
      QRectF t(718 + c * 16, 88 + r * 14, 12, 10);
      p.setBrush(QColor(200, 200, 190));
      p.drawRoundedRect(t, 2, 2);
    }
  etichetta(p, QPointF(748, 146), QStringLiteral("TERRA-TRENO"), 8);
  // The handset on its hook.
  p.setBrush(QColor(22, 24, 23));
  p.drawRoundedRect(QRectF(724, 164, 48, 14), 6, 6);
  p.drawRoundedRect(QRectF(718, 160, 14, 22), 5, 5);
  p.drawRoundedRect(QRectF(764, 160, 14, 22), 5, 5);
  p.restore();

  // The window frame of the cab front around the view's opening.
  p.save();
  p.setPen(Qt::NoPen);
  QLinearGradient montante(finestra_x - 8, 0, finestra_x + 10, 0);
  montante.setColorAt(0, QColor(30, 34, 32));
  montante.setColorAt(1, col_cornice);
  p.setBrush(montante);
  p.drawRect(QRectF(finestra_x - 12, 0, 22, altezza_scena));
  QLinearGradient montante2(finestra_x + larghezza_vista + 8, 0, finestra_x + larghezza_vista - 10, 0);
  montante2.setColorAt(0, QColor(30, 34, 32));
  montante2.setColorAt(1, col_cornice);
  p.setBrush(montante2);
  p.drawRect(QRectF(finestra_x + larghezza_vista - 10, 0, 22, altezza_scena));
  p.setBrush(col_cornice);
  p.drawRect(QRectF(finestra_x - 12, 0, larghezza_vista + 24, 14));
  // The rubber gasket, a little wider than the opening drawn last.
  p.setBrush(QColor(14, 15, 14));
  p.drawRoundedRect(QRectF(finestra_x + 3, 5, larghezza_vista - 6, 240), 22, 22);
  p.restore();
}

// The opening itself: pure white without anti-aliasing, so that its edge is binary and no
// light fringe is left opaque over the view.
void Generatore::apertura_finestra(QPainter& p) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255));
  QPainterPath apertura;
  apertura.addRoundedRect(QRectF(finestra_x + 6, 8, larghezza_vista - 12, 240), 19, 19);
  QPainterPath sopra_cruscotto;
  sopra_cruscotto.addRect(QRectF(0, 0, larghezza, 236));
  p.drawPath(apertura.intersected(sopra_cruscotto));
  // The two wipers, parked along the foot of the windscreen: arm and blade.
  for (double perno : {finestra_x + 220.0, finestra_x + 480.0}) {
    p.setPen(QPen(QColor(20, 21, 20), 2.2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(perno, 235), QPointF(perno - 128, 229));
    p.setPen(QPen(QColor(8, 8, 8), 3, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(perno - 20, 231.5), QPointF(perno - 140, 227.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(24, 26, 25));
    p.drawEllipse(QPointF(perno, 235), 4, 3);
  }
  p.restore();
}

// --- the sloped instrument panel -------------------------------------------------------------

void Generatore::cruscotto(QPainter& p) {
  // The panel.
  QLinearGradient g(0, 248, 0, 406);
  g.setColorAt(0, mescola(col_pannello, Qt::black, 0.12));
  g.setColorAt(0.2, col_pannello);
  g.setColorAt(1, mescola(col_pannello, Qt::white, 0.06));
  p.fillRect(QRect(0, 246, larghezza, 162), g);
  // The desk top below it.
  QLinearGradient t(0, 406, 0, altezza);
  t.setColorAt(0, mescola(col_tavolo, Qt::white, 0.1));
  t.setColorAt(0.08, col_tavolo);
  t.setColorAt(1, mescola(col_tavolo, Qt::black, 0.18));
  p.fillRect(QRect(0, 406, larghezza, altezza - 406), t);
  // The edge between panel and desk top, and the rounded front edge.
  p.fillRect(QRect(0, 404, larghezza, 2), QColor(34, 40, 36));
  p.fillRect(QRect(0, 406, larghezza, 1), mescola(col_tavolo, Qt::white, 0.3));
  QLinearGradient bordo(0, altezza - 7, 0, altezza);
  bordo.setColorAt(0, QColor(40, 44, 42));
  bordo.setColorAt(1, QColor(14, 16, 15));
  p.fillRect(QRect(0, altezza - 7, larghezza, 7), bordo);

  // The padded coaming along the foot of the windscreen.
  QLinearGradient c(0, 232, 0, 250);
  c.setColorAt(0.0, QColor(46, 50, 48));
  c.setColorAt(0.35, QColor(30, 33, 31));
  c.setColorAt(1.0, QColor(12, 13, 12));
  p.fillRect(QRect(0, 232, larghezza, 17), c);
  p.fillRect(QRect(0, 232, larghezza, 1), QColor(70, 76, 72));

  for (int x : {6, 400, 790}) vite(p, QPointF(x, 398));
}

// --- pneumatic gauges: double gauge, brake cylinders, main reservoirs ------------------------

namespace {
// The pneumatic and the electrical dials share their scale; only the face and ink differ.
StileQuadrante stile_quadrante(double r, QColor fondo, QColor inchiostro) {
  StileQuadrante s;
  s.fondo = fondo;
  s.inchiostro = inchiostro;
  s.r_tacche_esterno = r - 2;
  s.lung_minore = 2.5;
  s.lung_medio = 3.5;
  s.lung_maggiore = 5;
  s.r_numeri = r - 11;
  s.pixel_numeri = 8;
  return s;
}
// A rest number beyond the bezel (r to r + ghiera, and its dark rim), in the panel's engraved
// lettering, its tick drawn out to the face's rim.
void fuori_dalla_ghiera(StileQuadrante& st, double r, double ghiera) {
  st.r_riposo = r + ghiera + 1.2 + 1.5;
  st.inchiostro_riposo = QColor(232, 230, 214);
  st.r_tacca_riposo = r - 0.5;
}
StileQuadrante stile_manometro(double r) { return stile_quadrante(r, QColor(236, 232, 216), QColor(24, 24, 24)); }
StileQuadrante stile_elettrico(double r) { return stile_quadrante(r, QColor(22, 22, 22), QColor(238, 236, 226)); }
QString intero(double v) { return QString::number(int(std::lround(v))); }
}  // namespace

void Generatore::strumenti_pneumatici(QPainter& p) {
  // Double gauge: equalising reservoir (black) and brake pipe (red, 0.008 rad ahead of it);
  // the 5 bar running pressure marked in red. Both needles rest on 0 and reach the ticks: its
  // number stands on its ray beyond the bezel, engraved on the panel, its tick drawn out to the
  // rim; the legend of the two needles fills the foot of the face between 0 and 10.
  {
    apri_faccia("doppio manometro");
    const QPointF c = centro_pixel(58, 318);
    const double r = 40;
    ghiera(p, c, r, r + 4.5);
    Scala s = scala_quadrante(vardomix::scala_e444r_barilotto, 0.2, 1, 1, 1, intero);
    StileQuadrante st = stile_manometro(r);
    st.fasce = {{4.9, 5.1, QColor(210, 30, 24)}};
    st.r_fasce_interno = r - 8;
    st.r_fasce_esterno = r - 2;
    st.pixel_numeri = 8;
    st.distacco = 2.5;
    st.riposo = 0;
    fuori_dalla_ghiera(st, r, 4.5);
    quadrante(p, c, r, s, st);
    testo_centrato(p, c + QPointF(0, -13), QStringLiteral("bar"), carattere(7, true), QColor(60, 60, 60));
    // Each needle's colour beside its name.
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 20, 20));
    p.drawRect(QRectF(c.x() - 18, c.y() + 7.7, 5, 1.6));
    p.setBrush(QColor(210, 20, 20));
    p.drawRect(QRectF(c.x() - 17, c.y() + 13.7, 5, 1.6));
    p.restore();
    testo_centrato(p, c + QPointF(2.5, 8.5), QStringLiteral("BARILOTTO"), carattere(5, true, true), QColor(40, 40, 40));
    testo_centrato(p, c + QPointF(2.5, 14.5), QStringLiteral("CONDOTTA"), carattere(5, true, true), QColor(170, 20, 20));
    mozzo(p, c, 4.5);
    registro_quadranti.chiudi();
    posizione("doppio manometro", 58, 318);
    occupa("doppio manometro", QRect(58 - 33, 318 - 33, 66, 66));
  }
  // Brake cylinders 1 and 2 (needle 23 px); main reservoirs (needle 20 px) with the working
  // band 8..10 bar in green. Their needles rest on 0, so near the rim that its number stands
  // beyond the bezel; the titles are engraved on the panel under the bezels, where the foot of
  // the faces leaves no room.
  struct Piccolo {
    const char* chiave;
    int x, y;
    Scala s;
    double r_tacche;
    QString titolo;
    std::vector<Fascia> fasce;
    double y_bar;  // the unit's place, clear of the numbers
  };
  const Piccolo piccoli[] = {
      {"manometro cilindri freno 1", 146, 295, scala_quadrante(vardomix::scala_e444r_cilindri, 0.5, 1, 1, 2, intero), 26,
       "CIL. 1", {}, 9},
      {"manometro cilindri freno 2", 210, 295, scala_quadrante(vardomix::scala_e444r_cilindri, 0.5, 1, 1, 2, intero), 26,
       "CIL. 2", {}, 9},
      {"manometro serbatoi", 274, 295, scala_quadrante(vardomix::scala_e444r_serbatoi, 0.5, 1, 2, 2, intero), 25, "SERB.",
       {{8, 10, QColor(40, 150, 60)}}, -7},
  };
  for (const Piccolo& m : piccoli) {
    apri_faccia(m.chiave);
    const QPointF c = centro_pixel(m.x, m.y);
    const double r = 28;
    ghiera(p, c, r, r + 3.5);
    StileQuadrante st = stile_manometro(r);
    st.r_tacche_esterno = m.r_tacche;
    st.pixel_numeri = 7;
    st.lung_maggiore = 4.5;
    st.fasce = m.fasce;
    st.r_fasce_interno = m.r_tacche - 4;
    st.r_fasce_esterno = m.r_tacche;
    st.distacco = 2;
    st.riposo = 0;
    fuori_dalla_ghiera(st, r, 3.5);
    quadrante(p, c, r, m.s, st);
    testo_centrato(p, c + QPointF(0, m.y_bar), QStringLiteral("bar"), carattere(6, true, true), QColor(70, 70, 70));
    etichetta(p, c + QPointF(0, 36), m.titolo, 6.5);
    mozzo(p, c, 3.5);
    registro_quadranti.chiudi();
    posizione(m.chiave, m.x, m.y);
    occupa(m.chiave, QRect(m.x - 26, m.y - 26, 52, 52));
  }
}

// --- speedometer and recorder, 0..250 km/h ---------------------------------------------------

void Generatore::tachimetro(QPainter& p) {
  const QPointF c = centro_pixel(382, 314);
  const double r = 60;
  // The recorder's housing behind the dial.
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(20, 22, 21));
  p.drawRoundedRect(QRectF(c.x() - 68, c.y() - 64, 136, 132), 14, 14);
  p.setBrush(QColor(36, 40, 38));
  p.drawRoundedRect(QRectF(c.x() - 66, c.y() - 62, 132, 128), 12, 12);
  p.restore();
  apri_faccia("tachimetro");
  ghiera(p, c, r, r + 5);
  // The needle reads m/s, the face km/h.
  Scala s = scala_quadrante(vardomix::scala_e444r_tachimetro, 5, 10, 50, 20, intero, 3.6);
  StileQuadrante st = stile_elettrico(r);
  st.fondo = QColor(16, 16, 16);
  st.r_tacche_esterno = 53;
  st.lung_minore = 3;
  st.lung_medio = 5;
  st.lung_maggiore = 8;
  // The numbers every 20 km/h in the recorder's narrow figures, a ring clear of the long ticks;
  // the 0 on its ray beyond the tip of the needle at rest (49 px), the ticks there stopping
  // short of it.
  st.pixel_numeri = 8;
  st.distacco = 2;
  st.riposo = 0;
  st.r_punta = 49;
  st.fasce = {{200, 250, QColor(200, 30, 24)}};
  st.r_fasce_interno = 54;
  st.r_fasce_esterno = 57;
  quadrante(p, c, r, s, st);
  testo_centrato(p, c + QPointF(0, -16), QStringLiteral("km/h"), carattere(8, true), QColor(238, 236, 226));
  // The recorder's odometer window.
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(60, 62, 60));
  p.drawRect(QRectF(c.x() - 17, c.y() + 17, 34, 11));
  p.setBrush(QColor(6, 6, 6));
  p.drawRect(QRectF(c.x() - 16, c.y() + 18, 32, 9));
  const char* cifre = "04471";
  for (int i = 0; i < 5; ++i) {
    p.setBrush(i == 4 ? QColor(200, 200, 190) : QColor(24, 24, 24));
    p.drawRect(QRectF(c.x() - 15.5 + i * 6.3, c.y() + 18.5, 5.6, 8));
    testo_centrato(p, QPointF(c.x() - 12.7 + i * 6.3, c.y() + 22.5), QString(QChar(cifre[i])),
                   carattere(7, true, true), i == 4 ? QColor(10, 10, 10) : QColor(230, 230, 220));
  }
  p.restore();
  testo_centrato(p, c + QPointF(0, 44.5), QStringLiteral("REGISTRATORE"), carattere(5.5, true, true),
                 QColor(190, 190, 180));
  mozzo(p, c, 5.5);
  registro_quadranti.chiudi();
  posizione("tachimetro", 382, 314);
  occupa("tachimetro", QRect(382 - 51, 314 - 51, 102, 102));
}

// --- electrical instruments ------------------------------------------------------------------

void Generatore::strumenti_elettrici(QPainter& p) {
  auto kv = [](double v) { return QString::number(int(std::lround(v / 1000))); };
  auto centinaia = [](double v) { return QString::number(int(std::lround(v / 100))); };
  struct Elettrico {
    const char* chiave;
    int x, y;
    Scala s;
    double r_tacche;
    QString titolo, unita;
    std::vector<Fascia> fasce;
    double punta;              // the needle's length
    bool titolo_fuori = true;  // engraved on the panel below the dial, where the scale leaves no room
    double y_unita = 9;        // the unit's place below the hub
  };
  const Elettrico elettrici[] = {
      // Line voltmeter 0..4.5 kV, needle 24 px.
      {"voltmetro linea", 490, 292, scala_quadrante(vardomix::scala_e444r_voltmetro_linea, 100, 500, 1000, 1000, kv), 26,
       "LINEA  kV", "",
       {{2000, 3600, QColor(40, 150, 60)}}, 24},
      // Line ammeters to 1230 A (numbered to 1200), needle 24 px.
      {"amperometro linea 1", 554, 292,
       scala_quadrante(vardomix::scala_e444r_amperometro_linea, 50, 100, 200, 200, centinaia), 26, "MOT. 1  A x100", "",
       {{1000, 1230, QColor(200, 30, 24)}}, 24},
      {"amperometro linea 2", 618, 292,
       scala_quadrante(vardomix::scala_e444r_amperometro_linea, 50, 100, 200, 200, centinaia), 26, "MOT. 2  A x100", "",
       {{1000, 1230, QColor(200, 30, 24)}}, 24},
      // Static converter voltmeters 0..500 V, needle 23 px.
      {"voltmetro gs 1", 682, 292, scala_quadrante(vardomix::scala_e444r_voltmetro_gs, 10, 50, 100, 100, centinaia), 25,
       "GS 1  V x100", "", {{360, 400, QColor(40, 150, 60)}}, 23},
      {"voltmetro gs 2", 746, 292, scala_quadrante(vardomix::scala_e444r_voltmetro_gs, 10, 50, 100, 100, centinaia), 25,
       "GS 2  V x100", "", {{360, 400, QColor(40, 150, 60)}}, 23},
      // Battery voltmeter 0..40 V, needle 18 px.
      {"voltmetro batteri", 618, 368, scala_quadrante(vardomix::scala_e444r_voltmetro_batterie, 1, 5, 10, 10, intero),
       22.5, "BATT.", "V", {{24, 30, QColor(40, 150, 60)}}, 18, false, 11},
      // Battery ammeter −200..+200 A with 0 A straight up, needle 18 px.
      {"amperometro batteri", 682, 368,
       scala_quadrante(vardomix::scala_e444r_amperometro_batterie, 10, 50, 100, 100, centinaia), 22.5, "BATT.", "A x100",
       {{-200, 0, QColor(200, 30, 24)}}, 18, false, 11.5},
  };
  for (const Elettrico& e : elettrici) {
    apri_faccia(e.chiave);
    const QPointF c = centro_pixel(e.x, e.y);
    const double r = 28;
    ghiera(p, c, r, r + 3.5);
    StileQuadrante st = stile_elettrico(r);
    st.r_tacche_esterno = e.r_tacche;
    st.pixel_numeri = e.r_tacche < 24 ? 6.5 : 7;
    st.lung_maggiore = 4.5;
    st.fasce = e.fasce;
    st.r_fasce_interno = e.r_tacche - 3;
    st.r_fasce_esterno = e.r_tacche;
    st.distacco = 2;
    // The needle rests on 0, at the start of the scale or, on the battery ammeter, straight up:
    // its number on its ray beyond the needle's tip, among the ticks of the short battery
    // needles and beyond the bezel of the others.
    st.riposo = 0;
    st.r_punta = e.punta;
    if (e.punta > 20) fuori_dalla_ghiera(st, r, 3.5);
    quadrante(p, c, r, e.s, st);
    if (!e.unita.isEmpty())
      testo_centrato(p, c + QPointF(0, e.y_unita), e.unita, carattere(5.5, true, true), QColor(210, 208, 196));
    if (e.titolo_fuori)
      etichetta(p, c + QPointF(0, 37), e.titolo, 6.5);
    else
      testo_centrato(p, c + QPointF(0, 20), e.titolo, carattere(6, true, true), QColor(236, 234, 220));
    mozzo(p, c, 3.5, QColor(60, 60, 60));
    registro_quadranti.chiudi();
    posizione(e.chiave, e.x, e.y);
    occupa(e.chiave, QRect(e.x - 26, e.y - 26, 52, 52));
  }
}

// --- clocks ----------------------------------------------------------------------------------

void Generatore::orologi(QPainter& p) {
  // Digital read-out: a black window 90 × 20 px; the program writes hh:mm:ss in it.
  const QRect digitale(478, 360, 90, 20);
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(16, 18, 17));
  p.drawRoundedRect(QRectF(digitale).adjusted(-4, -4, 4, 4), 4, 4);
  p.fillRect(digitale, QColor(6, 6, 5));
  p.restore();
  etichetta(p, QPointF(digitale.center().x() + 0.5, digitale.bottom() + 12), QStringLiteral("ORA"), 7);
  posizione("orologio digitale", digitale.x(), digitale.y());
  occupa("orologio digitale", digitale);

  // Analogue clock, 52 × 52 patch: white face, hour marks.
  apri_faccia("orologio a lancette");
  const QPointF c = centro_pixel(746, 368);
  const double r = 26;
  ghiera(p, c, r, r + 3.5);
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(240, 238, 230));
  p.drawEllipse(c, r, r);
  for (int i = 0; i < 60; ++i) {
    const double a = vardomix::scala_e444r_orologio_ore.angolo(i / 5.0);
    const bool ora = i % 5 == 0;
    p.setPen(QPen(QColor(20, 20, 20), ora ? 1.6 : 0.7, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(polare(c, ora ? r - 5.5 : r - 2.5, a), polare(c, r - 0.8, a));
  }
  const QFont f = carattere(6.5, true, true);
  registro_quadranti.scala_tonda(p, c, vardomix::scala_e444r_orologio_ore.angolo_unita / 5);
  for (int h = 1; h <= 12; ++h)
    if (h % 3 == 0)
      testo_centrato(p, polare(c, r - 10, vardomix::scala_e444r_orologio_ore.angolo(h)), QString::number(h), f,
                     QColor(20, 20, 20), polare(c, r - 5.5, vardomix::scala_e444r_orologio_ore.angolo(h)));
  p.restore();
  mozzo(p, c, 2.5, QColor(20, 20, 20));
  registro_quadranti.chiudi();
  posizione("orologio a lancette", 746, 368);
  occupa("orologio a lancette", QRect(746 - 26, 368 - 26, 52, 52));
}

// --- cab signalling: code lamps on the panel; key, buttons and PMF lamps on the desk top -----

namespace {
// An unlit or lit code lamp, 18 × 18; lit lamps show their aspect and number.
QImage lampada_codice(bool accesa, QColor alto, QColor basso, const QString& testo, bool lampeggio = false) {
  return immagine(18, 18, col_nero, [&](QPainter& p) {
    QRectF box(0, 0, 18, 18);
    if (!accesa) {
      lente(p, box, lente_spenta, false, col_nero);
      return;
    }
    lente(p, box, alto, true, col_nero);
    if (alto != basso) {
      p.save();
      QPainterPath meta;
      meta.addEllipse(QPointF(9, 9), 6.2, 6.2);
      QPainterPath sotto;
      sotto.addRect(QRectF(0, 9, 18, 9));
      p.setPen(Qt::NoPen);
      QRadialGradient g(QPointF(8, 11), 8);
      g.setColorAt(0, mescola(basso, QColor(255, 255, 238), 0.5));
      g.setColorAt(1, basso);
      p.setBrush(g);
      p.drawPath(meta.intersected(sotto));
      p.restore();
    }
    if (lampeggio) {
      p.save();
      p.setPen(QPen(QColor(255, 250, 200), 1.2, Qt::DotLine));
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(QPointF(9, 9), 7.6, 7.6);
      p.restore();
    }
    const QFont f = carattere(testo.size() > 2 ? 6.5 : 7.5, true, true);
    testo_centrato(p, QPointF(9, 9.5), testo, f, QColor(30, 20, 10));
  });
}

QImage lampada(int w, int h, QColor colore, bool accesa, QColor fondo = col_nero) {
  return immagine(w, h, fondo, [&](QPainter& p) { lente(p, QRectF(0, 0, w, h), colore, accesa, fondo); });
}

QImage bottone(int w, int h, QColor colore, bool premuto, bool luce, QColor fondo = col_nero) {
  return immagine(w, h, fondo, [&](QPainter& p) { pulsante(p, QRectF(0, 0, w, h), colore, premuto, luce); });
}

// The cab-signalling key switch, 18 × 22: off vertical, on at 45°, pass-at-danger at 90°.
// 16 px wide: the pass-at-danger lamp right of it lies in the key's press area, while the
// key's own picture stays out of the lamp's.
QImage chiave_rs(int modo) {
  return immagine(16, 22, col_nero, [&](QPainter& p) {
    const QPointF c(8, 12);
    p.setPen(Qt::NoPen);
    QLinearGradient anello(QPointF(0, 4), QPointF(16, 20));
    anello.setColorAt(0, QColor(200, 202, 196));
    anello.setColorAt(1, QColor(56, 58, 56));
    p.setBrush(anello);
    p.drawEllipse(c, 7.8, 7.8);
    p.setBrush(modo == 2 ? QColor(120, 20, 16) : QColor(36, 36, 34));
    p.drawEllipse(c, 5.8, 5.8);
    // The key's bow, turned.
    p.save();
    p.translate(c);
    p.rotate(modo * 45.0);
    QLinearGradient ottone(QPointF(-4, 0), QPointF(4, 0));
    ottone.setColorAt(0, QColor(236, 206, 120));
    ottone.setColorAt(1, QColor(140, 106, 40));
    p.setBrush(ottone);
    p.drawRoundedRect(QRectF(-3, -9, 6, 18), 2.5, 2.5);
    p.setBrush(QColor(60, 44, 16));
    p.drawEllipse(QPointF(0, -6.5), 1.2, 1.2);
    p.restore();
  });
}
}  // namespace

void Generatore::ripetizione_segnali(QPainter& p) {
  // Code lamps on the panel, below the pneumatic gauges: AC, 75, 120, 180, 270, VM, SV.
  piastra(p, QRectF(104, 340, 188, 58), col_nero, 4);
  etichetta(p, QPointF(198, 348), QStringLiteral("RIPETIZIONE SEGNALI"), 7);
  struct Codice {
    const char* chiave;
    const char* file;
    QColor alto, basso;
    QString testo;
  };
  const Codice codici[] = {
      {"rs spia AC", "444r_rs_spia_ac_on.bmp", luce_rossa, luce_rossa, "AC"},
      {"rs spia 75", "444r_rs_spia_75.bmp", luce_gialla, luce_gialla, "75"},
      {"rs spia 120", "444r_rs_spia_120.bmp", luce_gialla, luce_verde, "120"},
      {"rs spia 180", "444r_rs_spia_180.bmp", luce_verde, luce_gialla, "180"},
      {"rs spia 270", "444r_rs_spia_270.bmp", luce_verde, luce_verde, "270"},
      {"rs spia vm", "444r_rs_spia_vm.bmp", QColor(80, 230, 200), QColor(80, 230, 200), "VM"},
      {"rs spia sv", "444r_rs_spia_sv.bmp", luce_bianca, luce_bianca, "SV"},
  };
  const QImage spenta = lampada_codice(false, lente_spenta, lente_spenta, "");
  for (int i = 0; i < 7; ++i) {
    const int x = 112 + i * 25, y = 356;
    const Codice& k = codici[i];
    due_stati(k.chiave, x, y, k.file, lampada_codice(true, k.alto, k.basso, k.testo), spenta);
    etichetta(p, QPointF(x + 9, y + 27), k.testo, 7);
  }
  file_["444r_rs_spia_75_lampeggiante.bmp"] = lampada_codice(true, luce_gialla, luce_gialla, "75", true);

  // Key, lamps and buttons on the desk top, in front of the driver.
  piastra(p, QRectF(214, 412, 132, 62), col_nero, 4);
  due_stati("rs chiave", 222, 428, "444r_rs_chiave_on.bmp", chiave_rs(1), chiave_rs(0));
  file_["444r_rs_chiave_sr.bmp"] = chiave_rs(2);
  // The key's positions printed round it: 0 up, 1 at 45°, and the pass-at-danger lamp where
  // the key turns to 90°, inside the key's reach.
  etichetta(p, QPointF(231, 421), QStringLiteral("0"), 6.5);
  etichetta(p, QPointF(243, 423), QStringLiteral("1"), 6.5);
  due_stati("rs spia supero rosso", 241, 432, "444r_rs_spia_supero_rosso_on.bmp", lampada(8, 8, luce_rossa, true),
            lampada(8, 8, luce_rossa, false));
  etichetta(p, QPointF(245, 447), QStringLiteral("SR"), 6, col_scritta, true);
  etichetta(p, QPointF(231, 459), QStringLiteral("RS"), 7);
  due_stati("rs spia ripetizione accesa", 258, 431, "444r_rs_spia_ripetizione_accesa_on.bmp",
            lampada(10, 10, luce_verde, true), lampada(10, 10, luce_verde, false));
  etichetta(p, QPointF(263, 423), QStringLiteral("RIP"), 6, col_scritta, true);
  struct Tasto {
    const char* chiave;
    const char* file;
    int x;
    QColor colore;
    QString etichetta;
  };
  const Tasto tasti[] = {
      {"rs riconoscimento", "444r_rs_spia_riconoscimento_on.bmp", 276, luce_gialla, "RIC"},
      {"rs prericonoscimento", "444r_rs_spia_prericonoscimento_on.bmp", 296, luce_bianca, "PRE"},
      {"rs riarmo freno", "444r_rs_spia_riarmo_freno_on.bmp", 316, luce_blu, "RIA"},
  };
  for (const Tasto& t : tasti) {
    due_stati(t.chiave, t.x, 430, t.file, bottone(12, 12, t.colore, false, true),
              bottone(12, 12, mescola(t.colore, Qt::black, 0.45), false, false));
    etichetta(p, QPointF(t.x + 6, 422), t.etichetta, 6, col_scritta, true);
  }

  // The braked-mass (PMF) lamps: one unlit look and one lit look for all four.
  const QImage pmf_spenta = lampada(10, 10, luce_ambra, false);
  const QImage pmf_accesa = lampada(10, 10, luce_ambra, true);
  const struct {
    const char* chiave;
    int x;
    const char* testo;
  } pmf[] = {{"rs spia pmf 105", 276, "105"}, {"spia pmf 125", 293, "125"}, {"spia pmf 130", 310, "130"},
             {"spia pmf 135", 327, "135"}};
  for (const auto& l : pmf) {
    due_stati(l.chiave, l.x, 451, "444r_rs_spia_pmf_on.bmp", pmf_accesa, pmf_spenta);
    etichetta(p, QPointF(l.x + 5, 467), l.testo, 6, col_scritta, true);
  }
  etichetta(p, QPointF(260, 456), QStringLiteral("PMF"), 6.5);
}

// --- notch display ---------------------------------------------------------------------------

namespace {
QImage glifo(int w, const QString& testo, double pixel = 13, bool stretto = false) {
  return immagine(w, 14, col_display, [&](QPainter& p) {
    const QFont f = carattere(pixel, true, stretto);
    p.setFont(f);
    p.setPen(col_led);
    p.drawText(QRectF(0, -1, w, 16), Qt::AlignCenter, testo);
  });
}
}  // namespace

void Generatore::display(QPainter& p) {
  const QRect d(289, 388, 187, 14);
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(14, 16, 15));
  p.drawRoundedRect(QRectF(d).adjusted(-4, -3, 4, 3), 3, 3);
  p.fillRect(d, col_display);
  p.restore();
  posizione("display", d.x(), d.y());
  occupa("display", d);

  for (int c = 0; c <= 9; ++c) file_["444r_cifra_" + std::to_string(c) + ".bmp"] = glifo(10, QString::number(c));
  file_["444r_lettera_barra.bmp"] = immagine(12, 14, col_display, [](QPainter& p) {
    p.fillRect(QRectF(1.5, 6, 9, 2.2), col_led);
  });
  file_["444r_lettera_s.bmp"] = glifo(12, "S");
  file_["444r_lettera_p.bmp"] = glifo(12, "P");
  file_["444r_lettera_m.bmp"] = glifo(13, "M");
  file_["444r_lettera_ppiccola.bmp"] = glifo(10, "p");
  file_["444r_lettera_vm.bmp"] = glifo(21, "VM");
  file_["444r_lettera_c.bmp"] = glifo(12, "C");
  file_["444r_lettera_vr.bmp"] = glifo(24, "VR");
  file_["444r_lettera_mte.bmp"] = glifo(40, "MTE");
}

// --- brake handles ---------------------------------------------------------------------------

void Generatore::freni(QPainter& p) {
  // Automatic brake valve: pivot at (24, 482); the handle turns to the right between
  // 2.73 bar (−1.17 rad, emergency, up) and 5.3 bar (1.28 rad, overcharge, down).
  {
    const QPointF c = centro_pixel(24, 482);
    auto a = [](double bar) { return vardomix::scala_e444r_freno_continuo.angolo(bar); };
    if (!fisico_) {
      p.save();
      // The quadrant plate.
      QPainterPath settore;
      settore.moveTo(c);
      settore.arcTo(QRectF(c.x() - 72, c.y() - 72, 144, 144), -(a(2.6)) * 180 / pi, -(a(5.42) - a(2.6)) * 180 / pi);
      settore.closeSubpath();
      p.setPen(QPen(QColor(14, 15, 14), 1));
      QRadialGradient g(c, 72);
      g.setColorAt(0, QColor(64, 68, 66));
      g.setColorAt(1, QColor(38, 42, 40));
      p.setBrush(g);
      p.drawPath(settore);
      // Position bands at the rim: running (green), service braking (yellow), emergency (red).
      auto fascia = [&](double da, double a_, QColor col) {
        QPainterPath f;
        const int n = 16;
        for (int i = 0; i <= n; ++i) {
          const QPointF q = polare(c, 70, a(da) + (a(a_) - a(da)) * i / n);
          if (i == 0) f.moveTo(q); else f.lineTo(q);
        }
        for (int i = n; i >= 0; --i) f.lineTo(polare(c, 64, a(da) + (a(a_) - a(da)) * i / n));
        f.closeSubpath();
        p.fillPath(f, col);
      };
      fascia(2.62, 2.85, QColor(200, 30, 24));
      fascia(3.3, 4.7, QColor(220, 180, 30));
      fascia(4.9, 5.1, QColor(40, 160, 70));
      fascia(5.18, 5.4, QColor(60, 120, 200));
      p.setPen(QPen(QColor(220, 220, 210), 1));
      for (double bar : {3.0, 3.5, 4.0, 5.0}) p.drawLine(polare(c, 58, a(bar)), polare(c, 63, a(bar)));
      // The service steps the driver brakes by, numbered from running: 1 a light brake (4.75
      // bar), 2 a firm one (4.6), 3 firmer (4.45, also the hold at a stand), 4 the brake
      // test's application (4.3). Evenly 0.15 bar apart from the running band's edge at 4.9,
      // longer and brighter than the plain ticks so that a setting is named by its number.
      p.setPen(QPen(QColor(246, 244, 232), 1.4));
      for (int passo = 1; passo <= 4; ++passo) {
        const double bar = 4.9 - 0.15 * passo;
        p.drawLine(polare(c, 55, a(bar)), polare(c, 63, a(bar)));
      }
      p.restore();
      for (int passo = 1; passo <= 4; ++passo)
        etichetta(p, polare(c, 49.5, a(4.9 - 0.15 * passo)), QString::number(passo), 6.5, QColor(246, 244, 232));
      // The valve body.
      corpo_valvola(p, c, 16, 7, 5, 22);
      etichetta(p, polare(c, 46, a(2.85)), QStringLiteral("R"), 8);
      etichetta(p, polare(c, 46, a(4.0)), QStringLiteral("F"), 8);
      etichetta(p, polare(c, 46, a(5.0)), QStringLiteral("M"), 8);
      etichetta(p, polare(c, 46, a(5.3)) + QPointF(-2, 1), QStringLiteral("S"), 7);
    }
    if (!fisico_) {
      p.save();
      p.translate(7, 482);
      p.rotate(-90);
      etichetta(p, QPointF(0, 0), QStringLiteral("FRENO CONTINUO"), 7);
      p.restore();
    }
    if (fisico_) {
      posizione("freno continuo", 0, 0);
    } else {
      posizione("freno continuo", 24, 482);
      occupa("freno continuo", QRect(24, 482 - 68, 70, 136));
    }
  }
  // Straight-air brake: pivot at (134, 492); 0 (released) at 0.785 rad, full at −0.669 rad,
  // 1.08 (spring-return stop) at −0.785 rad.
  {
    const QPointF c = centro_pixel(134, 492);
    auto a = [](double v) { return vardomix::scala_e444r_freno_moderabile.angolo(v); };
    if (!fisico_) {
      p.save();
      QPainterPath settore;
      settore.moveTo(c);
      settore.arcTo(QRectF(c.x() - 60, c.y() - 60, 120, 120), -(a(1.15)) * 180 / pi, -(a(-0.07) - a(1.15)) * 180 / pi);
      settore.closeSubpath();
      p.setPen(QPen(QColor(14, 15, 14), 1));
      QRadialGradient g(c, 60);
      g.setColorAt(0, QColor(64, 68, 66));
      g.setColorAt(1, QColor(38, 42, 40));
      p.setBrush(g);
      p.drawPath(settore);
      p.setPen(QPen(QColor(220, 220, 210), 1));
      for (int i = 0; i <= 4; ++i) p.drawLine(polare(c, 50, a(i * 0.25)), polare(c, 58, a(i * 0.25)));
      p.setPen(QPen(QColor(200, 30, 24), 2));
      p.drawLine(polare(c, 50, a(1.08)), polare(c, 58, a(1.08)));
      p.restore();
      corpo_valvola(p, c, 12, 5, 4, 18);
      etichetta(p, polare(c, 40, a(0.04)), QStringLiteral("0"), 7.5);
      etichetta(p, polare(c, 38, a(1.04)), QStringLiteral("MAX"), 6.5, col_scritta, true);
    }
    if (fisico_) {
      piastra(p, QRectF(6, 414, 192, 130), QColor(40, 46, 43), 5);
      etichetta(p, QPointF(102, 470), QStringLiteral("FRENI SUL BANCO"), 9);
      etichetta(p, QPointF(102, 486), QStringLiteral("DI GUIDA COLLEGATO"), 9);
      posizione("freno moderabile", 0, 0);
    } else {
      etichetta(p, QPointF(128, 542), QStringLiteral("FRENO MODERABILE"), 6.5, col_scritta, true);
      posizione("freno moderabile", 134, 492);
      occupa("freno moderabile", QRect(134, 492 - 43, 60, 86));
    }
  }
}

// --- switches, buttons and lamps of the desk top ---------------------------------------------

namespace {
QImage bilanciere(bool acceso) {  // rocker 14 × 19: dipped headlights and the anti-slip test
  return immagine(14, 19, col_nero, [&](QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(10, 10, 10));
    p.drawRoundedRect(QRectF(0.5, 0.5, 13, 18), 2.5, 2.5);
    QLinearGradient g(0, 0, 0, 19);
    if (acceso) {
      g.setColorAt(0.0, QColor(40, 40, 38));
      g.setColorAt(0.5, QColor(70, 70, 66));
      g.setColorAt(1.0, QColor(24, 24, 22));
    } else {
      g.setColorAt(0.0, QColor(96, 96, 92));
      g.setColorAt(0.5, QColor(40, 40, 38));
      g.setColorAt(1.0, QColor(28, 28, 26));
    }
    p.setBrush(g);
    p.drawRoundedRect(QRectF(2, 2, 10, 15), 1.5, 1.5);
    p.setBrush(acceso ? luce_verde : QColor(30, 60, 36));
    p.drawRoundedRect(QRectF(4.5, acceso ? 12 : 4, 5, 2.5), 1, 1);
  });
}

QImage chiave_banco(bool inserita) {  // 18 × 18
  return immagine(18, 18, col_nero, [&](QPainter& p) {
    const QPointF c(9, 9);
    p.setPen(Qt::NoPen);
    QLinearGradient anello(QPointF(0, 0), QPointF(18, 18));
    anello.setColorAt(0, QColor(210, 212, 206));
    anello.setColorAt(1, QColor(60, 62, 60));
    p.setBrush(anello);
    p.drawEllipse(c, 8.6, 8.6);
    p.setBrush(QColor(50, 52, 50));
    p.drawEllipse(c, 6, 6);
    if (!inserita) {
      p.setBrush(QColor(6, 6, 6));
      p.drawRoundedRect(QRectF(8, 4, 2, 10), 1, 1);
      return;
    }
    p.save();
    p.translate(c);
    p.rotate(90);
    QLinearGradient ottone(QPointF(-4, 0), QPointF(4, 0));
    ottone.setColorAt(0, QColor(236, 206, 120));
    ottone.setColorAt(1, QColor(140, 106, 40));
    p.setBrush(ottone);
    p.drawRoundedRect(QRectF(-3.5, -8.5, 7, 17), 3, 3);
    p.setBrush(QColor(60, 44, 16));
    p.drawEllipse(QPointF(0, -5.5), 1.3, 1.3);
    p.restore();
  });
}

QImage interruttore(bool su, QColor punta) {  // bat switch 12 × 22
  return immagine(12, 22, col_nero, [&](QPainter& p) { levetta(p, QRectF(0, 0, 12, 22), su, punta); });
}
}  // namespace

void Generatore::pulsantiera(QPainter& p) {
  // The five switches of the pantographs, converter, CD and blowers share one sprite and one
  // patch, so they are painted alike; CC has its own red-tipped switch.
  piastra(p, QRectF(214, 480, 158, 46), col_nero, 4);
  const QImage sw_off = interruttore(false, QColor(30, 30, 30));
  const QImage sw_on = interruttore(true, QColor(30, 30, 30));
  const struct {
    const char* chiave;
    const char* testo;
  } leve_sw[] = {{"interruttore t1", "T1"}, {"interruttore t2", "T2"}, {"interruttore gs", "GS"},
                 {"interruttore cd", "CD"}, {"interruttore vr", "VR"}};
  for (int i = 0; i < 5; ++i) {
    const int x = 222 + i * 24, y = 496;
    due_stati(leve_sw[i].chiave, x, y, i == 0 ? "444r_interruttori_banco_on.bmp" : "", sw_on, sw_off);
    etichetta(p, QPointF(x + 6, 488), leve_sw[i].testo, 7);
  }
  due_stati("interruttore cc", 346, 496, "444r_interruttore_cc_on.bmp", interruttore(true, QColor(170, 30, 24)),
            interruttore(false, QColor(170, 30, 24)));
  etichetta(p, QPointF(352, 488), QStringLiteral("CC"), 7);

  // Main breaker, desk key and REC.
  piastra(p, QRectF(380, 480, 168, 46), col_nero, 4);
  due_stati("chiave banco", 388, 498, "444r_chiave_banco_on.bmp", chiave_banco(true), chiave_banco(false));
  etichetta(p, QPointF(397, 488), QStringLiteral("CHIAVE"), 6.5, col_scritta, true);
  due_stati("ir comando chiusura", 414, 498, "444r_pulsante_chiusura_ir_on.bmp", bottone(18, 18, luce_verde, true, true),
            bottone(18, 18, QColor(30, 120, 50), false, false));
  due_stati("ir comando apertura", 440, 498, "444r_pulsante_apertura_ir_on.bmp", bottone(18, 18, luce_rossa, true, true),
            bottone(18, 18, QColor(150, 24, 18), false, false));
  etichetta(p, QPointF(423, 488), QStringLiteral("IR I"), 6.5, col_scritta, true);
  etichetta(p, QPointF(449, 488), QStringLiteral("IR O"), 6.5, col_scritta, true);
  due_stati("spia ir aperto", 464, 500, "444r_spia_ir_aperto.bmp", lampada(14, 14, luce_rossa, true),
            lampada(14, 14, luce_rossa, false));
  etichetta(p, QPointF(471, 490), QStringLiteral("IR AP."), 6, col_scritta, true);
  due_stati("rec comando", 490, 498, "444r_recc.bmp", bottone(18, 18, luce_bianca, true, true),
            bottone(18, 18, QColor(130, 130, 124), false, false));
  etichetta(p, QPointF(499, 488), QStringLiteral("REC"), 6.5, col_scritta, true);
  due_stati("rec spia", 518, 500, "444r_rec.bmp", lampada(14, 14, luce_gialla, true), lampada(14, 14, luce_gialla, false));
  etichetta(p, QPointF(525, 490), QStringLiteral("REC"), 6, col_scritta, true);

  // Anti-slip: device lamp, slip lamp per axle, action lamp per axle, test button.
  piastra(p, QRectF(354, 412, 122, 62), col_nero, 4);
  etichetta(p, QPointF(415, 420), QStringLiteral("ANTISLITTANTE"), 6.5);
  due_stati("antislittante spia", 362, 440, "444r_as_spia_antislittante_attivo.bmp", lampada(10, 10, luce_verde, true),
            lampada(10, 10, luce_verde, false));
  for (int i = 1; i <= 4; ++i) {
    const int x = 380 + (i - 1) * 16;
    due_stati("antislittante asse " + std::to_string(i), x, 432,
              "444r_as_spia_asse_slittante_" + std::to_string(i) + "_on.bmp", lampada(10, 10, luce_gialla, true),
              lampada(10, 10, luce_gialla, false));
    due_stati("antislittante intervento asse " + std::to_string(i), x, 448,
              "444r_as_spia_intervento_asse_" + std::to_string(i) + "_on.bmp", lampada(10, 10, luce_rossa, true),
              lampada(10, 10, luce_rossa, false));
    etichetta(p, QPointF(x + 5, 465), QString::number(i), 6);
  }
  const QImage rocker_off = bilanciere(false), rocker_on = bilanciere(true);
  due_stati("antislittante prova", 450, 436, "", rocker_on, rocker_off);
  etichetta(p, QPointF(457, 462), QStringLiteral("PROVA"), 6, col_scritta, true);

  // Horn, whistle and sanders.
  piastra(p, QRectF(484, 412, 82, 62), col_nero, 4);
  const struct {
    const char* chiave;
    const char* file;
    int x;
    const char* testo;
    QColor colore;
  } avvisatori[] = {{"tromba", "444r_pulsante_tromba_on.bmp", 492, "TROMBA", QColor(34, 34, 34)},
                    {"fischio", "444r_fischio_on.bmp", 518, "FISCHIO", QColor(34, 34, 34)},
                    {"sabbiere", "444r_sabbiere_on.bmp", 544, "SABBIA", QColor(190, 150, 40)}};
  for (const auto& a : avvisatori) {
    due_stati(a.chiave, a.x, 434, a.file, bottone(14, 14, a.colore, true, false), bottone(14, 14, a.colore, false, false));
    etichetta(p, QPointF(a.x + 7, 424), a.testo, 5.5, col_scritta, true);
  }

  // Headlights: the high-beam switch's desk look is its "on" look (the program shows the
  // picture's own look at 1 and the sprite at 0), the dipped beams on the rocker.
  piastra(p, QRectF(214, 531, 110, 21), col_nero, 3);
  due_stati("interruttore faro", 262, 533, "444r_pulsante_faro_on.bmp", bottone(18, 18, QColor(110, 110, 104), false, false),
            bottone(18, 18, luce_bianca, true, true));
  etichetta(p, QPointF(245, 542), QStringLiteral("FARI"), 6.5, col_scritta, true);
  due_stati("interruttore fari bassi", 288, 533, "444r_interruttori_on.bmp", rocker_on, rocker_off);
  incolla_alla_fine(308, 536, lampada(12, 12, luce_blu, false));
  posizione("spia fari", 308, 536);
  occupa("spia fari", QRect(308, 536, 12, 12));

  // The button that opens the further-controls panel.
  {
    const QRectF b(430, 529, 108, 24);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(14, 15, 14));
    p.drawRoundedRect(b.adjusted(-1, -1, 1, 1), 4, 4);
    QLinearGradient g(b.topLeft(), b.bottomLeft());
    g.setColorAt(0, QColor(120, 126, 118));
    g.setColorAt(1, QColor(60, 64, 60));
    p.setBrush(g);
    p.drawRoundedRect(b, 3, 3);
    p.restore();
    etichetta(p, b.center(), QStringLiteral("ALTRI COMANDI"), 8.5);
    posizione("altri comandi", 430, 528);
    occupa("altri comandi", QRect(430, 528, 110, 30));
  }
}

// --- sliding levers --------------------------------------------------------------------------

namespace {
QImage binario(int w, int h, int manopola) {
  return immagine(w, h, col_binario, [&](QPainter& p) {
    QLinearGradient g(0, 0, w, 0);
    g.setColorAt(0, mescola(col_binario, Qt::white, 0.14));
    g.setColorAt(1, mescola(col_binario, Qt::black, 0.3));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRect(QRectF(0, 0, w, h));
    p.setBrush(col_binario);
    p.drawRect(QRectF(1, 1, w - 2, h - 2));
    // The slot the lever runs in.
    const double sx = w / 2.0 - 2.5;
    p.setBrush(QColor(6, 6, 6));
    p.drawRoundedRect(QRectF(sx, manopola / 2.0 - 2, 5, h - manopola + 4), 2.5, 2.5);
    p.setBrush(QColor(90, 96, 92));
    p.drawRect(QRectF(sx + 5, manopola / 2.0 - 2, 1, h - manopola + 4));
  });
}

QImage manopola(int w, int h, QColor fascia) {
  return sprite_su_bianco(w, h, col_binario, [&](QPainter& p) {
    QRectF r(0.5, 0.5, w - 1, h - 1);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0.0, QColor(120, 122, 118));
    g.setColorAt(0.25, QColor(44, 44, 42));
    g.setColorAt(1.0, QColor(12, 12, 12));
    p.setPen(QPen(QColor(6, 6, 6), 1));
    p.setBrush(g);
    p.drawRoundedRect(r, h * 0.35, h * 0.35);
    p.setPen(Qt::NoPen);
    p.setBrush(fascia);
    p.drawRect(QRectF(3, h / 2.0 - 1.5, w - 6, 3));
    p.setBrush(QColor(200, 200, 196, 120));
    p.drawRoundedRect(QRectF(4, 2, w - 8, 2), 1, 1);
  });
}
}  // namespace

void Generatore::leve(QPainter& p) {
  struct Leva {
    const char* chiave;
    const char* traccia;
    const char* pomello;
    int x, y, w, h, hm;
    QColor fascia;
    std::vector<std::pair<double, QString>> tacche;  // lever value → label
    QString titolo;
  };
  const Leva leve_[] = {
      {"leva invertitore", "444r_lin.bmp", "444r_lin_manopola.bmp", 588, 428, 22, 86, 18, QColor(200, 40, 30),
       {{1, "AV"}, {0.5, "0"}, {0, "IND"}}, "INV."},
      {"leva combinazione", "444r_lcomb.bmp", "444r_lcomb_manopola.bmp", 634, 420, 24, 110, 20, QColor(230, 230, 220),
       {{1, "P"}, {0.75, "T"}, {0.5, "S"}, {0.25, "M"}, {0, "0"}}, "COMB."},
      {"leva regolazione avviamento", "444r_lpot.bmp", "444r_lpot_manopola.bmp", 684, 416, 30, 120, 24,
       QColor(60, 170, 80), {{1, "1000"}, {0.5, "650"}, {0, "300"}}, "REGOL. A"},
      {"leva indebolimento campi", "444r_lic.bmp", "444r_lic_manopola.bmp", 734, 428, 22, 86, 18, QColor(230, 190, 40),
       {{1, "+"}, {0.5, "o"}, {0, "-"}}, "IND. C."},
      {"leva comando manuale", "444r_lcman.bmp", "444r_lcman_manopola.bmp", 770, 428, 22, 86, 18, QColor(70, 130, 220),
       {{1, "+"}, {0.5, "o"}, {0, "-"}}, "MAN."},
  };
  for (const Leva& l : leve_) {
    if (fisico_) {
      posizione(l.chiave, 0, 0);
      continue;
    }
    const QImage traccia = binario(l.w, l.h, l.hm);
    file_[l.traccia] = traccia;
    file_[l.pomello] = manopola(l.w, l.hm, l.fascia);
    // The track is the lever's background: the desk shows it where the program lays it.
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(16, 18, 17));
    p.drawRoundedRect(QRectF(l.x - 2, l.y - 2, l.w + 4, l.h + 4), 3, 3);
    p.restore();
    incolla_alla_fine(l.x, l.y, traccia);
    const double corsa = l.h - l.hm;
    for (const auto& [v, testo] : l.tacche) {
      const double y = l.y + (1 - v) * corsa + l.hm / 2.0;
      p.setPen(QPen(col_scritta, 1));
      p.drawLine(QPointF(l.x - 4, y), QPointF(l.x - 1, y));
      etichetta(p, QPointF(l.x - 6 - 2.2 * testo.size(), y), testo, 6.5, col_scritta, true);
    }
    etichetta(p, QPointF(l.x + l.w / 2.0, l.y + l.h + 9), l.titolo, 6, col_scritta, true);
    posizione(l.chiave, l.x, l.y);
    occupa(l.chiave, QRect(l.x, l.y, l.w, l.h));
  }
}

// --- the further-controls panel --------------------------------------------------------------

namespace {
constexpr int pannello_w = 300, pannello_h = 250;
const QColor col_pannello_ac(88, 102, 92);

QImage batterie(bool inserite) {  // the battery switch, 56 × 56, a rotary handle on its plate
  return immagine(56, 56, col_pannello_ac, [&](QPainter& p) {
    const QPointF c(28, 28);
    manopola_batterie(p, c, inserite, luce_verde, luce_rossa, QColor(70, 74, 72), true);
    mozzo(p, c, 5, QColor(50, 50, 50));
  });
}

QImage selettore_pmf(int valore) {  // 56 × 36: the knob points at the chosen value
  return immagine(56, 36, col_pannello_ac, [&](QPainter& p) {
    const QPointF c(28, 24);
    const int valori[] = {105, 125, 130, 135};
    const double angoli[] = {-pi + 0.35, -pi / 2 - 0.45, -pi / 2 + 0.45, -0.35};
    for (int i = 0; i < 4; ++i) {
      const bool scelto = valori[i] == valore;
      testo_centrato(p, polare(c, 19, angoli[i]) + QPointF(0, 1), QString::number(valori[i]),
                     carattere(7, true, true), scelto ? QColor(255, 220, 120) : QColor(220, 220, 206));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(16, 16, 16));
    p.drawEllipse(c, 10, 10);
    QRadialGradient g(c - QPointF(3, 3), 12);
    g.setColorAt(0, QColor(90, 90, 88));
    g.setColorAt(1, QColor(20, 20, 20));
    p.setBrush(g);
    p.drawEllipse(c, 9, 9);
    int k = 0;
    while (valori[k] != valore) ++k;
    p.setPen(QPen(QColor(250, 250, 240), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(polare(c, 2, angoli[k]), polare(c, 9, angoli[k]));
  });
}

QImage esclusione_motori(bool esclusi) {  // 110 × 70
  return immagine(110, 70, col_pannello_ac, [&](QPainter& p) {
    piastra(p, QRectF(1, 1, 108, 68), QColor(30, 32, 31), 4);
    const QPointF c(55, 42);
    etichetta(p, QPointF(55, 10), QStringLiteral("ESCLUSIONE MOTORI"), 7);
    etichetta(p, polare(c, 24, -pi + 0.45) + QPointF(-6, 0), QStringLiteral("NORM."), 6.5,
              esclusi ? col_scritta : QColor(140, 255, 160), true);
    etichetta(p, polare(c, 24, -0.45) + QPointF(6, 0), QStringLiteral("ESCL."), 6.5,
              esclusi ? QColor(255, 170, 120) : col_scritta, true);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(12, 12, 12));
    p.drawEllipse(c, 14, 14);
    p.save();
    p.translate(c);
    p.rotate(esclusi ? 45 : -45);
    QLinearGradient h(QPointF(-5, 0), QPointF(5, 0));
    h.setColorAt(0, QColor(110, 112, 108));
    h.setColorAt(1, QColor(36, 36, 34));
    p.setBrush(h);
    p.drawRoundedRect(QRectF(-5, -17, 10, 34), 4, 4);
    p.setBrush(QColor(240, 240, 230));
    p.drawRect(QRectF(-1, -15, 2, 8));
    p.restore();
    p.setBrush(esclusi ? luce_ambra : QColor(70, 50, 20));
    p.drawEllipse(QPointF(98, 60), 4, 4);
  });
}

QImage compressore_pa(bool acceso) {  // 21 × 26 toggle
  return immagine(21, 26, col_pannello_ac, [&](QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(24, 26, 25));
    p.drawRoundedRect(QRectF(0.5, 0.5, 20, 25), 3, 3);
    levetta(p, QRectF(3, 2, 15, 22), acceso, QColor(200, 40, 30));
  });
}
}  // namespace

void Generatore::pannello_altri_comandi() {
  QImage pannello(pannello_w, pannello_h, QImage::Format_RGB32);
  pannello.fill(col_pannello_ac);
  QPainter p(&pannello);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  cornice_pannello(p, pannello_w, pannello_h, col_pannello_ac, QStringLiteral("ALTRI COMANDI"));

  // Battery switch.
  const QImage batt_off = batterie(false);
  p.drawImage(QPoint(22, 46), batt_off);
  etichetta(p, QPointF(50, 36), QStringLiteral("BIPOLARE BATTERIE"), 7);
  etichetta(p, QPointF(30, 108), QStringLiteral("DIS."), 6.5);
  etichetta(p, QPointF(70, 108), QStringLiteral("INS."), 6.5);
  file_["444r_batterie_on.bmp"] = batterie(true);
  posizione("bipolare", 22, 46);

  // First-raising compressor switch.
  p.drawImage(QPoint(112, 58), compressore_pa(false));
  etichetta(p, QPointF(122, 42), QStringLiteral("COMPR."), 6.5);
  etichetta(p, QPointF(122, 50), QStringLiteral("1° ALZ."), 6.5);
  file_["444r_compressore_pa_on.bmp"] = compressore_pa(true);
  posizione("interruttore primo alzamento", 112, 58);

  // Braked-mass selector: its four looks, the panel shows 105.
  p.drawImage(QPoint(196, 50), selettore_pmf(105));
  etichetta(p, QPointF(224, 40), QStringLiteral("SELETTORE PMF"), 7);
  file_["444r_rs_selettore pmf135.bmp"] = selettore_pmf(135);
  file_["444r_rs_selettore pmf130.bmp"] = selettore_pmf(130);
  file_["444r_rs_selettore pmf125.bmp"] = selettore_pmf(125);
  file_["444r_rs_selettore pmf105.bmp"] = selettore_pmf(105);
  posizione("selettore pmf", 196, 50);

  // Hand-brake wheel: the program draws the wheel over a round plate; click left of it to
  // release, right to apply.
  {
    const QPointF c = centro_pixel(84, 176);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(22, 24, 23));
    p.drawEllipse(c, 52, 52);
    QRadialGradient g(c - QPointF(12, 14), 70);
    g.setColorAt(0, QColor(118, 128, 120));
    g.setColorAt(1, QColor(60, 66, 62));
    p.setBrush(g);
    p.drawEllipse(c, 50, 50);
    p.setBrush(QColor(40, 44, 42));
    p.drawEllipse(c, 36, 36);
    p.setBrush(QColor(70, 76, 72));
    p.drawEllipse(c, 34, 34);
    p.restore();
    etichetta(p, QPointF(84, 128 - 8), QStringLiteral("FRENO A MANO"), 7);
    etichetta(p, QPointF(18, 240), QStringLiteral("< ALLENTA"), 6.5, col_scritta, true);
    etichetta(p, QPointF(150, 240), QStringLiteral("STRINGE >"), 6.5, col_scritta, true);
    posizione("freno a mano", 84, 176);
  }

  // Motor cut-out switch.
  p.drawImage(QPoint(176, 150), esclusione_motori(false));
  file_["444r_motore_escluso.bmp"] = esclusione_motori(true);
  posizione("esclusione motori", 176, 150);
  etichetta(p, QPointF(231, 232), QStringLiteral("Clic su ALTRI COMANDI per chiudere"), 6.5, col_scritta, true);
  p.end();
  file_["444r_altri_comandi.bmp"] = pannello;
}

// --- the whole desk --------------------------------------------------------------------------

void Generatore::disegna() {
  banco_ = QImage(larghezza, altezza, QImage::Format_RGB32);
  banco_.fill(col_pannello);
  QPainter p(&banco_);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);

  posizione("finestra esterna", finestra_x, 0);
  cabina(p);
  cruscotto(p);
  strumenti_pneumatici(p);
  tachimetro(p);
  strumenti_elettrici(p);
  orologi(p);
  ripetizione_segnali(p);
  display(p);
  freni(p);
  pulsantiera(p);
  leve(p);
  if (fisico_) {
    // On the physical desk the handles and levers are real: the screen shows their place.
    p.save();
    piastra(p, QRectF(574, 414, 220, 130), QColor(40, 46, 43), 5);
    etichetta(p, QPointF(684, 470), QStringLiteral("LEVE SUL BANCO"), 9);
    etichetta(p, QPointF(684, 486), QStringLiteral("DI GUIDA COLLEGATO"), 9);
    p.restore();
  }
  // The signal inset's top-left corner on the view (scene pixels), in the lower left of the
  // windscreen.
  posizione("ridisegna segnale", 14, 96);

  // The unlit looks, pasted exactly so that the patches cut at these places equal them.
  p.setCompositionMode(QPainter::CompositionMode_Source);
  for (const Incolla& s : sopra_) p.drawImage(s.dove, s.im);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  apertura_finestra(p);
  p.end();

  pannello_altri_comandi();
}

// --- files -----------------------------------------------------------------------------------

// The instrument colours, chosen for the dials drawn above (dark faces: light needles; cream
// faces: black needles, the brake pipe red).
const std::vector<Colore> colori = unisci({
    {{"tachimetro lancetta", 255, 140, 30}, {"indicatore tetto velocità rs", 60, 200, 255}},
    manometri({{20, 20, 20}, {210, 20, 20}, {20, 20, 20}, {20, 20, 20}, {20, 20, 20}}),
    {{"voltmetro linea lancetta", 240, 238, 226},
     {"amperometro linea lancetta", 240, 238, 226},
     {"voltmetro linea digitale", 0, 255, 80},
     {"amperometro linea digitale", 0, 255, 80},
     {"voltmetro batterie lancetta", 240, 238, 226},
     {"amperometro batterie lancetta", 240, 238, 226},
     {"orologio cifre", 255, 170, 0},
     {"orologio lancetta ore", 20, 20, 20},
     {"orologio lancetta minuti", 20, 20, 20},
     {"orologio lancetta secondi", 210, 0, 0},
     {"voltmetro lancetta gs1", 240, 238, 226},
     {"voltmetro lancetta gs2", 240, 238, 226}},
    maniglie_freno({{0, 0, 0}, {0, 0, 0}, {72, 72, 72}, {220, 255, 255},  // straight-air brake
                    {48, 48, 48}, {196, 200, 204}, {96, 96, 96}, {12, 12, 12}}),  // automatic brake
});

int esegui(const std::string& cartella) {
  Generatore completo(false), fisico(true);
  completo.disegna();
  fisico.disegna();

  // Development guard: no two drawn or restored rectangles may overlap, or one element's
  // redraw would erase another's.
  const auto& occ = completo.occupati();
  int sovrapposti = 0;
  for (size_t i = 0; i < occ.size(); ++i)
    for (size_t j = i + 1; j < occ.size(); ++j)
      if (occ[i].r.intersects(occ[j].r)) {
        std::fprintf(stderr, "sovrapposti: %s e %s\n", occ[i].cosa.c_str(), occ[j].cosa.c_str());
        ++sovrapposti;
      }
  if (sovrapposti) return 1;

  const std::string bmp = cartella + "/444r/bmp/";
  QDir().mkpath(QString::fromStdString(bmp));
  bool ok = scrivi_immagine(completo.banco(), bmp + "444r_cabina.bmp") &&
            scrivi_immagine(fisico.banco(), bmp + "444r_banco_cabina.bmp");
  for (const auto& [nome, im] : completo.file()) ok = ok && scrivi_immagine(im, bmp + nome);

  // The physical-desk layout names every element again: the levers and brake handles are
  // then at (0, 0), not on this desk.
  ok = ok && scrivi_testo(cartella + "/444r/cabina_444r.txt", testo_layout(completo.layout()));
  ok = ok && scrivi_testo(cartella + "/444r/banco_cabina_444r.txt", testo_layout(fisico.layout()));
  ok = ok && scrivi_testo(cartella + "/444r/colori_444r.txt", testo_colori(colori));
  if (!ok) {
    std::fprintf(stderr, "impossibile scrivere i file in %s\n", (cartella + "/444r").c_str());
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace desk444

int main(int argc, char** argv) {
  return scrittura::principale(argc, argv, "<cartella del programma>", desk444::esegui);
}
