// Draws the TAF cab desk and writes its data set into the program folder's Taf/ folder: the
// desk picture, every sprite the desk code loads (lamps and buttons lit, switches set, the
// cab-signal lamps and key, lever tracks and knobs, the monitor pages and the right monitor's
// power-on text, the further-controls panel and its sprites), the cab layout file that places
// every element where it is drawn, and the instrument colour file.
//
// The double-deck unit's cab: an anthracite moulded console under the 600 × 287 view opening,
// two monitors (left: line voltage and current, motor units, set current; right: start-up
// text), the kN gauge beside the speedometer, vertical torque and speed levers, the reverser
// and the cab-signal panel. Every dial is graduated by the rule its needle painter uses
// (angle = a0 + k · value, radians clockwise from the right) and every "off" look a sprite's
// patch is cut from is painted at exactly the sprite's position and size.
//
// Usage: strumento_desktaf <program folder>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "data/tools/comune/facce_taf_ale642.h"
#include "data/tools/comune/file_banco.h"
#include "data/tools/comune/primitive.h"

namespace desktaf {
using namespace primitive_banco;
namespace {

constexpr int larghezza = 797;
constexpr int altezza = 558;
constexpr int finestra_x = 98;
constexpr int larghezza_vista = 600;
constexpr int altezza_scena = 287;

const QColor col_antracite(46, 48, 52);
const QColor col_console(58, 61, 66);
const QColor col_cruscotto(38, 40, 44);
const QColor col_parete(92, 96, 102);
const QColor col_schermo(14, 20, 30);
const QColor col_scritta(228, 230, 224);
const QColor luce_rossa(240, 40, 28), luce_gialla(255, 204, 20), luce_verde(40, 220, 90);
const QColor luce_bianca(246, 244, 226), luce_ambra(255, 150, 20), luce_blu(60, 140, 255);
const QColor lente_spenta(104, 104, 98);

// The brake gauges' needles: the double gauge's reservoir needle black over the red brake-pipe
// one, the cylinders' first needle black and second red, the main reservoirs' black.
constexpr ColoriManometri aghi_manometri{{20, 20, 20}, {210, 20, 20}, {20, 20, 20}, {210, 20, 20}, {20, 20, 20}};
QColor qcolore(Rgb c) { return QColor(c.r, c.g, c.b); }

// Sizes of the desk elements (the mouse boxes of the run code fit them).
constexpr int lampada_w = 20, lampada_h = 14;
constexpr int schermo_w = 150, schermo_h = 100;

class Generatore {
 public:
  void disegna();
  const QImage& banco() const { return banco_; }
  const std::vector<Voce>& layout() const { return layout_; }
  const std::map<std::string, QImage>& file() const { return file_; }

 private:
  void posizione(const std::string& nome, int x, int y) { layout_.push_back({nome, x, y}); }
  void due_stati(const std::string& chiave, int x, int y, const std::string& nome, const QImage& acceso,
                 const QImage& spento) {
    if (!nome.empty()) file_[nome] = acceso;
    if (!chiave.empty()) posizione(chiave, x, y);
    sopra_.push_back({QPoint(x, y), spento});
  }
  QImage lampada(int w, int h, QColor c, bool accesa, const QString& scritta = {});
  QImage bottone(int w, int h, QColor c, bool premuto);
  QImage leva_su(int w, int h, bool su);
  void cabina(QPainter& p);
  void strumenti(QPainter& p);
  void monitor();
  void spie();
  void rs();
  void comandi();
  void leve();
  void pannello();

  QImage banco_;
  std::vector<Voce> layout_;
  std::map<std::string, QImage> file_;
  struct Incolla {
    QPoint dove;
    QImage im;
  };
  std::vector<Incolla> sopra_;
};

QImage Generatore::lampada(int w, int h, QColor c, bool accesa, const QString& scritta) {
  return immagine(w, h, col_cruscotto, [&](QPainter& p) {
    lente(p, QRectF(1, 1, w - 2, h - 2), accesa ? c : lente_spenta, accesa, col_cruscotto);
    if (!scritta.isEmpty()) testo_centrato(p, QPointF(w / 2.0, h / 2.0), scritta, carattere(7, true, true),
                                           accesa ? QColor(20, 20, 20) : QColor(40, 40, 40));
  });
}

QImage Generatore::bottone(int w, int h, QColor c, bool premuto) {
  return immagine(w, h, col_cruscotto, [&](QPainter& p) { pulsante(p, QRectF(1, 1, w - 2, h - 2), c, premuto, premuto); });
}

QImage Generatore::leva_su(int w, int h, bool su) {
  return immagine(w, h, col_cruscotto, [&](QPainter& p) { levetta(p, QRectF(0, 0, w, h), su); });
}

void Generatore::cabina(QPainter& p) {
  // Walls and roof round the view; the opening itself is pure white (the view shows through).
  QLinearGradient parete(0, 0, 0, altezza_scena);
  parete.setColorAt(0, mescola(col_parete, Qt::black, 0.35));
  parete.setColorAt(1, col_parete);
  p.fillRect(QRect(0, 0, larghezza, altezza_scena + 6), parete);
  p.fillRect(QRect(finestra_x - 10, 0, larghezza_vista + 20, altezza_scena), QColor(28, 30, 32));
  // The moulded console: a sloped top with a rounded front edge.
  QLinearGradient console(0, altezza_scena, 0, altezza);
  console.setColorAt(0, col_console);
  console.setColorAt(0.08, col_antracite);
  console.setColorAt(1, mescola(col_antracite, Qt::black, 0.3));
  QPainterPath bordo;
  bordo.moveTo(0, altezza_scena + 8);
  bordo.quadTo(larghezza / 2.0, altezza_scena - 6, larghezza, altezza_scena + 8);
  bordo.lineTo(larghezza, altezza);
  bordo.lineTo(0, altezza);
  bordo.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(console);
  p.drawPath(bordo);
  p.setPen(QPen(QColor(90, 94, 100), 2));
  p.setBrush(Qt::NoBrush);
  p.drawPath(bordo);
  // Instrument cluster and control plates.
  piastra(p, QRectF(100, 292, 560, 112), col_cruscotto, 8);
  piastra(p, QRectF(662, 300, 130, 140), col_cruscotto, 8);
  piastra(p, QRectF(100, 406, 500, 90), col_cruscotto, 6);
  piastra(p, QRectF(2, 292, 96, 262), col_cruscotto, 6);
  piastra(p, QRectF(602, 416, 190, 140), col_cruscotto, 6);
  etichetta(p, QPointF(400, 548), QStringLiteral("TAF  -  BANCO DI MANOVRA"), 8, QColor(150, 150, 150));
  // On the left wall, the button that redraws the signal ahead.
  piastra(p, QRectF(8, 90, 70, 40), QColor(60, 64, 70), 4);
  pulsante(p, QRectF(14, 96, 24, 24), QColor(200, 200, 190), false);
  etichetta(p, QPointF(58, 108), QStringLiteral("SEGN."), 7);
  posizione("ridisegna segnale", 14, 96);
}

void Generatore::strumenti(QPainter& p) {
  namespace scale = vardomix::scale_taf_ale642;
  using facce_taf_ale642::centro;
  using facce_taf_ale642::scala;
  // The numbers clear of the long ticks. Each needle rests on 0, whose number stands on its own
  // ray just beyond the face's rim (the needles reach the ticks' outer end), in the desk's
  // lettering; `r_punta` is how far the needle at rest reaches.
  auto stile = [](QColor fondo, QColor inchiostro, double r_tacche, double minore, double medio, double maggiore,
                  double pixel, double r_faccia) {
    StileQuadrante st{fondo, inchiostro, r_tacche, minore, medio, maggiore, 0, pixel, true, {}};
    st.distacco = 2;
    st.riposo = 0;
    st.r_riposo = r_faccia + 1.5;
    st.inchiostro_riposo = col_scritta;
    st.r_tacca_riposo = r_faccia - 0.5;
    return st;
  };
  StileQuadrante nero = stile(QColor(18, 18, 20), col_scritta, 40, 3, 5, 7, 8, 42);
  // Speedometer, km/h.
  {
    registro_quadranti.apri("tachimetro", "Taf/bmp/Taf_cabina.bmp");
    quadrante(p, centro(330, 350), 42, scala(scale::taf_tachimetro), nero);
    etichetta(p, centro(330, 374), QStringLiteral("km/h"), 7);
    mozzo(p, centro(330, 350), 5);
    registro_quadranti.chiudi();
    posizione("tachimetro", 330, 350);
  }
  // Tractive effort, kN: traction turns up from the left, braking down.
  {
    registro_quadranti.apri("chilonewton", "Taf/bmp/Taf_cabina.bmp");
    // The set effort's mark at rest reaches the rim: the 0 stands clear of it too.
    StileQuadrante st = nero;
    st.r_riposo = 43;
    quadrante(p, centro(430, 350), 42, scala(scale::taf_chilonewton), st);
    etichetta(p, centro(440, 372), QStringLiteral("kN"), 7);
    mozzo(p, centro(430, 350), 5);
    registro_quadranti.chiudi();
    posizione("chilonewton", 430, 350);
  }
  const StileQuadrante crema = stile(QColor(236, 232, 214), QColor(20, 20, 20), 31, 2, 4, 6, 7, 32);
  // Double gauge (brake pipe and equalising reservoir), bar.
  {
    registro_quadranti.apri("doppio manometro", "Taf/bmp/Taf_cabina.bmp");
    quadrante(p, centro(697, 337), 32, scala(scale::doppio_manometro_condotta), crema);
    // The brake-pipe needle's counterweight under a cap of its colour.
    cappuccio_lancetta(p, centro(697, 337), cappuccio_coda_8, qcolore(aghi_manometri.condotta));
    registro_quadranti.chiudi();
    posizione("doppio manometro", 697, 337);
  }
  const StileQuadrante piccolo = stile(QColor(236, 232, 214), QColor(20, 20, 20), 25, 2, 3, 5, 6, 25);
  {  // Brake cylinders, bar: a half turn from the lower left, the title in the free lower right.
    registro_quadranti.apri("manometro cilindri", "Taf/bmp/Taf_cabina.bmp");
    quadrante(p, centro(760, 337), 25, scala(scale::manometro_cilindri), piccolo);
    etichetta(p, centro(770, 350), QStringLiteral("CF"), 6, QColor(20, 20, 20));
    cappuccio_lancetta(p, centro(760, 337), cappuccio_coda_8, qcolore(aghi_manometri.cilindri_1));
    registro_quadranti.chiudi();
    posizione("manometro cilindri", 760, 337);
  }
  {  // Main reservoirs, bar.
    registro_quadranti.apri("manometro serbatoi", "Taf/bmp/Taf_cabina.bmp");
    quadrante(p, centro(760, 396), 25, scala(scale::manometro_serbatoi), piccolo);
    etichetta(p, centro(760, 416), QStringLiteral("SP"), 6, QColor(20, 20, 20));
    cappuccio_lancetta(p, centro(760, 396), cappuccio_coda_7, qcolore(aghi_manometri.serbatoi));
    registro_quadranti.chiudi();
    posizione("manometro serbatoi", 760, 396);
  }
  {  // Battery voltmeter: the bar moves on a vertical scale inside the 17 × 59 face; the numbers
     // stand beside it, on the desk.
    const int x = 682, y = 372;
    registro_quadranti.apri("voltmetro batterie", "Taf/bmp/Taf_cabina.bmp");
    const auto& s = scale::taf_voltmetro_batterie;
    p.fillRect(QRect(x, y, 17, 59), QColor(230, 228, 210));
    p.fillRect(QRect(x + 1, y + facce_taf_ale642::riga_barra(s, 30), 3,
                     facce_taf_ale642::riga_barra(s, 22) - facce_taf_ale642::riga_barra(s, 30)),
               QColor(40, 160, 60));
    p.save();
    p.translate(x, y);
    facce_taf_ale642::tacche_striscia(p, s, 9, 17, QColor(20, 20, 20));
    facce_taf_ale642::numeri_striscia(p, s, 19, 17, col_scritta);
    p.restore();
    etichetta(p, QPointF(x + 12, y + 66), QStringLiteral("V BATT"), 6);
    registro_quadranti.chiudi();
    posizione("voltmetro batterie", x, y);
  }
  // The digital clock.
  p.fillRect(QRect(6, 298, 90, 20), QColor(10, 10, 10));
  posizione("orologio", 6, 298);
}

void Generatore::monitor() {
  // Left monitor: page 1 is the desk itself (line voltmeter, ammeter, three read-outs).
  const int mx = 110, my = 298;
  QImage pagina1 = immagine(schermo_w, schermo_h, col_schermo, [&](QPainter& p) {
    p.setPen(QPen(QColor(70, 90, 120), 1));
    p.drawRect(0, 0, schermo_w - 1, schermo_h - 1);
    namespace scale = vardomix::scale_taf_ale642;
    using facce_taf_ale642::centro;
    StileQuadrante blu{QColor(20, 30, 48), QColor(200, 220, 240), 25, 2, 3, 5, 0, 6, true, {}};
    blu.distacco = 2;
    blu.riposo = 0;
    blu.r_riposo = 26.5;  // beyond the rim: the needle reaches into the ticks
    blu.r_tacca_riposo = 24.5;
    registro_quadranti.apri("voltmetro linea lancetta", "Taf/bmp/Taf_cabina.bmp", QPointF(mx, my));
    quadrante(p, centro(35, 40), 25, facce_taf_ale642::scala(scale::taf_voltmetro_linea), blu);
    etichetta(p, centro(35, 56), QStringLiteral("kV"), 6);
    registro_quadranti.chiudi();
    // Zero at the top: traction current to the right, braking current to the left.
    registro_quadranti.apri("amperometro linea", "Taf/bmp/Taf_cabina.bmp", QPointF(mx, my));
    quadrante(p, centro(110, 40), 25, facce_taf_ale642::scala(scale::taf_amperometro_linea), blu);
    etichetta(p, centro(110, 56), QStringLiteral("kA"), 6);
    registro_quadranti.chiudi();
    etichetta(p, QPointF(22, 71), QStringLiteral("I imp"), 6);
    etichetta(p, QPointF(63, 71), QStringLiteral("V imp"), 6);
    etichetta(p, QPointF(113, 71), QStringLiteral("V linea"), 6);
    for (int i = 0; i < 3; ++i) p.fillRect(QRect(5 + i * 45, 78, 36, 13), QColor(4, 8, 14));
  });
  sopra_.push_back({QPoint(mx, my), pagina1});
  posizione("monitor sx", mx, my);
  posizione("voltmetro linea lancetta", mx + 35, my + 40);
  posizione("amperometro linea", mx + 110, my + 40);
  posizione("corrente impostata", mx + 5, my + 78);
  posizione("velocità impostata", mx + 50, my + 78);
  posizione("voltmetro linea digitale", mx + 95, my + 78);
  // Page keys under the screen: 24 × 9 keys centred on their points (each answers within 15 px
  // across and 10 px up and down of its point).
  {
    QPainter p(&banco_);
    p.setRenderHint(QPainter::Antialiasing, true);
    for (int i = 0; i < 3; ++i) {
      const int cx = mx + 25 + i * 50, cy = my + schermo_h + 4;
      const QRectF tasto(cx - 12, cy - 4, 24, 9);
      p.setPen(QPen(QColor(12, 14, 18), 1));
      p.setBrush(QColor(70, 76, 86));
      p.drawRoundedRect(tasto.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
      testo_centrato(p, tasto.center(), QStringLiteral("F%1").arg(i + 1), carattere(6, true, true), col_scritta);
      posizione("sensore f" + std::to_string(i + 1), cx, cy);
    }
  }
  file_["Taf_schermo_spento.bmp"] = immagine(schermo_w, schermo_h, QColor(6, 8, 10), [](QPainter& p) {
    p.setPen(QPen(QColor(40, 44, 50), 1));
    p.drawRect(0, 0, schermo_w - 1, schermo_h - 1);
  });
  auto pagina = [](const QString& titolo, const QStringList& voci) {
    return immagine(schermo_w, schermo_h, col_schermo, [&](QPainter& p) {
      p.setPen(QPen(QColor(70, 90, 120), 1));
      p.drawRect(0, 0, schermo_w - 1, schermo_h - 1);
      p.fillRect(QRect(1, 1, schermo_w - 2, 14), QColor(30, 60, 110));
      testo_centrato(p, QPointF(schermo_w / 2.0, 8), titolo, carattere(8), col_scritta);
      p.setFont(carattere(8, false));
      p.setPen(col_scritta);
      for (int i = 0; i < voci.size(); ++i) p.drawText(QPointF(28, 29 + i * 18), voci[i]);
    });
  };
  file_["Taf_schermo_esclusioni.bmp"] =
      pagina(QStringLiteral("ESCLUSIONI"), {QStringLiteral("Unit\u00e0 motrice 1"), QStringLiteral("Unit\u00e0 motrice 2"),
                                            QStringLiteral("Freno elettrico")});
  file_["Taf_schermo_corrente.bmp"] = pagina(
      QStringLiteral("CORRENTE DI AVVIAMENTO"),
      {QStringLiteral("1500 A"), QStringLiteral("1300 A"), QStringLiteral("1000 A"), QStringLiteral("600 A")});
  for (int i = 0; i < 4; ++i) posizione("casella attivazione " + std::to_string(i + 1), mx + 10, my + 19 + i * 18);
  file_["Taf_schermo_spunta_off.bmp"] = immagine(12, 12, col_schermo, [](QPainter& p) {
    p.setPen(QPen(col_scritta, 1));
    p.drawRect(0, 0, 11, 11);
  });
  file_["Taf_schermo_spunta_on.bmp"] = immagine(12, 12, col_schermo, [](QPainter& p) {
    p.setPen(QPen(col_scritta, 1));
    p.drawRect(0, 0, 11, 11);
    p.setPen(QPen(luce_verde, 2));
    p.drawLine(2, 6, 5, 9);
    p.drawLine(5, 9, 10, 2);
  });

  // Right monitor: dark, then the start-up text one step at a time.
  const int dx = 500, dy = 298;
  posizione("monitor dx", dx, dy);
  file_["Taf_schermo_dx_spento.bmp"] = file_["Taf_schermo_spento.bmp"];
  sopra_.push_back({QPoint(dx, dy), file_["Taf_schermo_spento.bmp"]});
  const QStringList righe = {QStringLiteral("DIAGNOSTICA TAF"),   QStringLiteral("Test memoria ... OK"),
                             QStringLiteral("Rete treno ... OK"), QStringLiteral("Convertitore 1 ... OK"),
                             QStringLiteral("Convertitore 2 ... OK"), QStringLiteral("Ausiliari ... OK"),
                             QStringLiteral("Freno ... OK"),      QStringLiteral("Porte ... OK"),
                             QStringLiteral("Climatizzazione OK"), QStringLiteral("PRONTO")};
  auto testo = [&](int n) {
    return immagine(schermo_w, schermo_h, col_schermo, [&](QPainter& p) {
      p.setPen(QPen(QColor(70, 90, 120), 1));
      p.drawRect(0, 0, schermo_w - 1, schermo_h - 1);
      p.setFont(carattere(7, false, true));
      p.setPen(QColor(120, 255, 140));
      for (int i = 0; i < n && i < righe.size(); ++i) p.drawText(QPointF(5, 10 + i * 9), righe[i]);
    });
  };
  for (int k = 1; k <= 10; ++k) file_["Taf_schermo_dx_scritte_" + std::to_string(k) + ".bmp"] = testo(k);
  file_["Taf_schermo_scritte_sequenza_accensione.bmp"] = testo(10);
}

void Generatore::spie() {
  struct L {
    const char* chiave;
    const char* file;
    QColor c;
    const char* scritta;
  };
  const L lampade[] = {
      {"spia ir aperto", "Taf_spia_ir_aperto.bmp", luce_rossa, "IR"},
      {"spia porte chiuse", "Taf_spia_blocco_porte.bmp", luce_verde, "P"},
      {"spia freno a molla", "Taf_spia_freno_a_mano.bmp", luce_rossa, "FM"},
      {"spia attesa", "Taf_spia_attesa.bmp", luce_gialla, "ATT"},
      {"spia sospensioni", "Taf_spia_sospensioni.bmp", luce_ambra, "SOS"},
      {"spia slittamento", "Taf_spia_slittamento.bmp", luce_gialla, "SL"},
      {"spia carrello frenato", "Taf_spia_carrello_frenato.bmp", luce_rossa, "CF"},
      {"spia fari", "Taf_spia_fari_accesi.bmp", luce_blu, "F"},
  };
  int x = 110;
  for (const L& l : lampade) {
    due_stati(l.chiave, x, 412, l.file, lampada(lampada_w, lampada_h, l.c, true, QString::fromUtf8(l.scritta)),
              lampada(lampada_w, lampada_h, l.c, false, QString::fromUtf8(l.scritta)));
    x += 24;
  }
}

void Generatore::rs() {
  const int y = 412;
  struct C {
    const char* chiave;
    const char* file;
    QColor c;
    const char* scritta;
    int x;
  };
  const C codici[] = {{"rs spia AC", "taf_rs_spia_ac.bmp", luce_verde, "AC", 320},
                      {"rs spia 75", "", luce_gialla, "75", 340},
                      {"rs spia 120", "taf_rs_spia_120.bmp", luce_gialla, "120", 360},
                      {"rs spia 180", "taf_rs_spia_180.bmp", luce_verde, "180", 380},
                      {"rs spia 270", "taf_rs_spia_270.bmp", luce_verde, "270", 400}};
  // Unlit, every code lamp is the same grey lens (the steady 75 lamp's off look is cut at the
  // 180 lamp's place).
  for (const C& c : codici)
    due_stati(c.chiave, c.x, y, c.file, lampada(18, 12, c.c, true, QString::fromUtf8(c.scritta)), lampada(18, 12, c.c, false));
  file_["taf_rs_spia_75.bmp"] = lampada(18, 12, luce_gialla, true, QStringLiteral("75"));
  file_["taf_rs_spia_75_lampeggiante.bmp"] = lampada(18, 12, luce_ambra, true, QStringLiteral("75"));
  due_stati("rs spia ripetizione accesa", 425, y, "taf_rs_spia_ripetizione_accesa_on.bmp",
            lampada(12, 12, luce_bianca, true), lampada(12, 12, luce_bianca, false));
  due_stati("rs spia supero rosso", 442, y + 1, "taf_rs_spia_supero_rosso_on.bmp", lampada(10, 10, luce_rossa, true),
            lampada(10, 10, luce_rossa, false));
  auto chiave = [](bool girata, QColor c) {
    return immagine(22, 24, col_cruscotto, [&](QPainter& p) {
      p.setPen(QPen(QColor(20, 20, 20), 1));
      p.setBrush(QColor(170, 170, 160));
      p.drawEllipse(QRectF(1, 3, 20, 20));
      p.setBrush(c);
      p.save();
      p.translate(11, 13);
      p.rotate(girata ? 90 : 0);
      p.drawRoundedRect(QRectF(-2.5, -9, 5, 18), 2, 2);
      p.restore();
    });
  };
  due_stati("rs chiave", 460, 406, "taf_rs_chiave_on.bmp", chiave(true, QColor(200, 170, 60)), chiave(false, QColor(200, 170, 60)));
  file_["taf_rs_chiave_supero_rosso.bmp"] = chiave(true, luce_rossa);
  auto spia = [](QColor c, bool accesa) {
    return immagine(14, 14, col_cruscotto, [&](QPainter& p) { pulsante_spia(p, QRectF(1, 1, 12, 12), c, accesa); });
  };
  due_stati("rs riconoscimento", 490, 410, "taf_rs_riconoscimento_on.bmp", spia(luce_gialla, true),
            spia(luce_gialla, false));
  due_stati("rs prericonoscimento", 510, 410, "taf_rs_prericonoscimento_on.bmp", spia(luce_bianca, true),
            spia(luce_bianca, false));
  due_stati("rs riarmo freno", 530, 410, "taf_rs_riarmo_freno_on.bmp", spia(luce_blu, true), spia(luce_blu, false));
}

void Generatore::comandi() {
  const int y = 452;
  // The row of the four 12 px switches T1, T2, CD and GS.
  const int x_interruttori = 165, passo_interruttori = 16;
  // The desk key.
  auto chiave = [](bool dentro) {
    return immagine(24, 24, col_cruscotto, [&](QPainter& p) {
      ghiera(p, QPointF(12, 12), 6, 11);
      if (dentro) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(210, 180, 70));
        p.drawRoundedRect(QRectF(9, 0, 6, 24), 2, 2);
      }
    });
  };
  due_stati("chiave banco", 110, y, "taf_chiave_banco_on.bmp", chiave(true), chiave(false));
  due_stati("interruttore cc", 140, y + 2, "taf_interruttore_cc_on.bmp", leva_su(18, 20, true), leva_su(18, 20, false));
  file_["taf_interruttori_banco_on.bmp"] = leva_su(12, 24, true);
  const char* tp[] = {"interruttore t1", "interruttore t2", "interruttore cd", "interruttore gs"};
  for (int i = 0; i < 4; ++i) due_stati(tp[i], x_interruttori + i * passo_interruttori, y, "", QImage(), leva_su(12, 24, false));
  due_stati("ir comando chiusura", 232, y + 2, "taf_pulsante_chiusura_ir_on.bmp", bottone(20, 20, luce_verde, true),
            bottone(20, 20, luce_verde, false));
  due_stati("ir comando apertura", 256, y + 2, "taf_pulsante_apertura_ir_on.bmp", bottone(20, 20, luce_rossa, true),
            bottone(20, 20, luce_rossa, false));
  file_["taf_interruttori_on.bmp"] = leva_su(10, 22, true);
  const char* lv[] = {"interruttore fari bassi", "interruttore fari alti", "interruttore test", "interruttore freno a molla"};
  for (int i = 0; i < 4; ++i) due_stati(lv[i], 288 + i * 16, y, "", QImage(), leva_su(10, 22, false));
  due_stati("fischio", 360, y, "taf_fischio_on.bmp", bottone(26, 26, QColor(60, 60, 64), true), bottone(26, 26, QColor(60, 60, 64), false));
  due_stati("tromba", 390, y, "taf_tromba_on.bmp", bottone(26, 26, QColor(30, 30, 34), true), bottone(26, 26, QColor(30, 30, 34), false));
  due_stati("sabbiere", 420, y, "taf_sabbiere_on.bmp", bottone(26, 26, luce_ambra, true), bottone(26, 26, luce_ambra, false));
  const int py = 470;
  due_stati("pulsante apertura porte sx", 10, py, "taf_pulsante_apertura_porte_sx_on.bmp", bottone(18, 18, luce_verde, true),
            bottone(18, 18, luce_verde, false));
  due_stati("pulsante chiusura porte sx", 32, py, "taf_pulsante_chiusura_porte_sx_on.bmp", bottone(18, 18, luce_rossa, true),
            bottone(18, 18, luce_rossa, false));
  due_stati("pulsante apertura porte dx", 54, py, "taf_pulsante_apertura_porte_dx_on.bmp", bottone(18, 18, luce_verde, true),
            bottone(18, 18, luce_verde, false));
  due_stati("pulsante chiusura porte dx", 76, py, "taf_pulsante_chiusura_porte_dx_on.bmp", bottone(18, 18, luce_rossa, true),
            bottone(18, 18, luce_rossa, false));
  // The desk button that opens the further controls.
  sopra_.push_back({QPoint(6, 520), immagine(90, 26, col_cruscotto, [](QPainter& p) {
                      pulsante(p, QRectF(1, 1, 88, 24), QColor(80, 84, 90), false);
                      testo_centrato(p, QPointF(45, 13), QStringLiteral("ALTRI COMANDI"), carattere(7, true, true), col_scritta);
                    })});
  posizione("altri comandi", 6, 520);
  // The brake handles turn over bare console.
  posizione("freno continuo", 612, 488);
  // Their press areas meet without overlapping, wherever the automatic handle stands.
  posizione("freno moderabile", 724, 496);
  // Labels: each switch's name over it.
  QPainter p(&banco_);
  const char* nomi[] = {"T1", "T2", "CD", "GS"};
  for (int i = 0; i < 4; ++i)
    etichetta(p, QPointF(x_interruttori + i * passo_interruttori + 6, 446), QString::fromLatin1(nomi[i]), 6);
}

void Generatore::leve() {
  struct D {
    const char* chiave;
    const char* traccia;
    const char* manopola;
    int x, y, h, kh;
    QColor c;
  };
  const D leve[] = {{"leva invertitore", "taf_lin.bmp", "taf_lin_manopola.bmp", 460, 432, 60, 18, QColor(40, 40, 40)},
                    {"leva di coppia manuale", "Taf_lcm.bmp", "Taf_lcm_manopola.bmp", 500, 428, 64, 14, QColor(200, 60, 40)},
                    {"leva di coppia automatica", "Taf_lca.bmp", "Taf_lca_manopola.bmp", 530, 428, 64, 14, QColor(40, 90, 190)},
                    {"leva velocità", "Taf_lvi.bmp", "Taf_lvi_manopola.bmp", 560, 428, 44, 14, QColor(230, 200, 40)}};
  for (const D& d : leve) {
    const int w = 26;
    QImage traccia = immagine(w, d.h, col_cruscotto, [&](QPainter& p) {
      p.fillRect(QRect(w / 2 - 3, 2, 6, d.h - 4), QColor(12, 12, 14));
      p.setPen(QPen(QColor(150, 150, 150), 1));
      for (int k = 0; k <= 4; ++k) p.drawLine(1, 3 + k * (d.h - 6) / 4, 5, 3 + k * (d.h - 6) / 4);
    });
    file_[d.traccia] = traccia;
    file_[d.manopola] = sprite_su_bianco(w, d.kh, col_cruscotto, [&](QPainter& p) {
      p.setPen(QPen(QColor(10, 10, 10), 1));
      p.setBrush(d.c);
      p.drawRoundedRect(QRectF(2, 1, w - 4, d.kh - 2), 4, 4);
    });
    sopra_.push_back({QPoint(d.x, d.y), traccia});
    posizione(d.chiave, d.x, d.y);
  }
}

void Generatore::pannello() {
  const int w = 200, h = 140;
  auto base = [&](QPainter& p) {
    piastra(p, QRectF(0, 0, w, h), QColor(60, 64, 70), 4);
    etichetta(p, QPointF(w / 2.0, 10), QStringLiteral("ALTRI COMANDI"), 8);
    etichetta(p, QPointF(40, 88), QStringLiteral("BIPOLARE"), 6);
    etichetta(p, QPointF(105, 74), QStringLiteral("ACCENS."), 6);
    etichetta(p, QPointF(155, 74), QStringLiteral("SPEGN."), 6);
    etichetta(p, QPointF(105, 130), QStringLiteral("COMPR. P.A."), 6);
  };
  QImage pannello = immagine(w, h, QColor(60, 64, 70), base);
  auto incolla = [&](int x, int y, const QImage& im) {
    QPainter p(&pannello);
    p.drawImage(x, y, im);
  };
  auto bip = [](bool su) {
    return immagine(40, 50, QColor(60, 64, 70), [&](QPainter& p) {
      ghiera(p, QPointF(20, 25), 8, 18);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(200, 30, 30));
      p.save();
      p.translate(20, 25);
      p.rotate(su ? 0 : 90);
      p.drawRoundedRect(QRectF(-4, -17, 8, 34), 3, 3);
      p.restore();
    });
  };
  auto tasto = [](QColor c, bool premuto) {
    return immagine(30, 30, QColor(60, 64, 70), [&](QPainter& p) { pulsante(p, QRectF(1, 1, 28, 28), c, premuto, premuto); });
  };
  incolla(20, 30, bip(false));
  file_["taf_bipolare_on.bmp"] = bip(true);
  incolla(90, 40, tasto(luce_verde, false));
  file_["taf_batterie_accensione_on.bmp"] = tasto(luce_verde, true);
  incolla(140, 40, tasto(luce_rossa, false));
  file_["taf_batterie_spegnimento_on.bmp"] = tasto(luce_rossa, true);
  incolla(90, 96, tasto(luce_gialla, false));
  file_["taf_compressore_pa_on.bmp"] = tasto(luce_gialla, true);
  file_["taf_altri_comandi.bmp"] = pannello;
  posizione("bipolare", 20, 30);
  posizione("interruttore accensione", 90, 40);
  posizione("interruttore spegnimento", 140, 40);
  posizione("interruttore primo alzamento", 90, 96);
}

void Generatore::disegna() {
  banco_ = QImage(larghezza, altezza, QImage::Format_RGB32);
  banco_.fill(QColor(0, 0, 0));
  posizione("finestra esterna", finestra_x, 0);
  {
    QPainter p(&banco_);
    p.setRenderHint(QPainter::Antialiasing, true);
    cabina(p);
    strumenti(p);
  }
  monitor();
  spie();
  rs();
  comandi();
  leve();
  pannello();
  QPainter p(&banco_);
  for (const Incolla& i : sopra_) p.drawImage(i.dove, i.im);
  // The view's opening: pure white, the scene shows through it.
  p.fillRect(QRect(finestra_x, 0, larghezza_vista, altezza_scena), QColor(255, 255, 255));
}

const std::vector<Colore> colori = unisci({
    {{"tachimetro lancetta", 255, 255, 255},
     {"chilonewton lancetta", 255, 255, 255},
     {"chilonewton forza impostata", 255, 170, 0}},
    manometri(aghi_manometri),
    {{"voltmetro linea lancetta", 255, 220, 60},
     {"amperometro linea lancetta", 255, 220, 60},
     {"voltmetro linea digitale", 120, 255, 140},
     {"amperometro linea digitale", 120, 255, 140},
     {"velocità impostata", 120, 255, 140},
     {"corrente impostata", 120, 255, 140},
     {"voltmetro batterie lancetta", 200, 20, 20},
     {"orologio cifre", 255, 120, 20}},
    maniglie_freno({{12, 12, 12}, {0, 0, 0}, {40, 40, 40}, {150, 154, 160},  // straight-air brake
                    {40, 40, 40}, {180, 184, 190}, {0, 0, 0}, {170, 20, 20}}),  // automatic brake
});

int esegui(const std::string& cartella) {
  Generatore g;
  g.disegna();
  const std::string bmp = cartella + "/Taf/bmp/";
  QDir().mkpath(QString::fromStdString(bmp));
  bool ok = scrivi_immagine(g.banco(), bmp + "Taf_cabina.bmp");
  for (const auto& [nome, im] : g.file()) ok = ok && scrivi_immagine(im, bmp + nome);
  ok = ok && scrivi_testo(cartella + "/Taf/cabina_TAF.txt", testo_layout(g.layout()));
  // The physical desk carries its own levers and brake handles: the same picture, and a
  // layout that names them at (0, 0), not on this desk.
  ok = ok && scrivi_immagine(g.banco(), bmp + "Taf_banco_cabina.bmp");
  std::vector<Voce> fisico = g.layout();
  for (Voce& v : fisico)
    if (v.nome.rfind("leva ", 0) == 0 || v.nome.rfind("freno ", 0) == 0) v.x = v.y = 0;
  ok = ok && scrivi_testo(cartella + "/Taf/banco_cabina_TAF.txt", testo_layout(fisico));
  ok = ok && scrivi_testo(cartella + "/Taf/colori_taf.txt", testo_colori(colori));
  if (!ok) {
    std::fprintf(stderr, "impossibile scrivere i file in %s\n", (cartella + "/Taf").c_str());
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace desktaf

int main(int argc, char** argv) {
  return scrittura::principale(argc, argv, "<cartella del programma>", desktaf::esegui);
}
