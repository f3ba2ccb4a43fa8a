// The cab desk of the E.646 and of the E.645, one family of the same builders: the desk
// picture at the window's drawing-area size, every sprite of the desk, the cab layout file and
// the instrument colour file (the E.645 reads the E.646's). The two desks share the layout and
// every sprite size, so that the program cuts the same patches from both; the E.645's has its
// own tint, its running-number plate, the red band of its 120 km/h top speed on the
// speedometer and the freight locomotive's markings.
//
// The drawing area is 797 × 558 pixels. The view ahead shows through the opening from column
// 100, 600 px wide and 297 px high: the windscreen there is pure white (transparent through
// the overlay's mask) down to the dashboard ledge at row 212; the ledge inside the opening
// holds what the program repaints into the view every frame (cab-signal panel, door buttons,
// the first two grouping lamps, the cylinder and reservoir gauges, the whistle pull). Below
// the opening lies the grey-green desk with the dials, the button row, the handles. Every
// element, with what the program draws over it (the sickle handle at every notch, the brake
// handles at their stops), lies inside the drawing area, and every control drawn lies inside
// the program's press area for it and outside every other control's.
//
// Every element is drawn in the desk picture exactly as its "off" sprite would be, at the top
// left corner the layout file gives and with the sprite's size, because the program cuts the
// off looks from the desk picture there. The unlit cab-signal lamps share one look, so that
// the steady 75 lamp, which the program paints with the unlit 180's look, cannot be told
// from the others.
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/tools/comune/file_banco.h"
#include "data/tools/comune/primitive.h"
#include "data/tools/comune/quadrante_scala.h"
#include "data/tools/desk646/veicolo.h"
#include "vehicles/e646/scale_e646.h"

namespace desk646 {
using namespace primitive_banco;

const Veicolo e646{"646", "E.646", "E.646.118", QColor(86, 104, 92), QColor(70, 86, 76), QColor(46, 62, 54), false};
const Veicolo e645{"645", "E.645", "E.645.082", QColor(92, 100, 94), QColor(76, 84, 80), QColor(52, 60, 56), true};

namespace {

const Veicolo* veicolo = &e646;

// The plates the lamps and buttons sit on: the E.645's are of a warmer, browner finish.
QColor fondo(QColor c) { return veicolo->segni_propri ? mescola(c, QColor(128, 108, 84), 0.14) : c; }

// The file name of an element's sprite for the vehicle being drawn.
std::string f(const std::string& nome) { return std::string(veicolo->prefisso) + "_" + nome + ".bmp"; }

constexpr int larghezza = 797, altezza = 558;
constexpr int finestra_x = 100, finestra_w = 600, altezza_vista = 297, ciglio = 212;

QColor col_banco;      // the desk top, the vehicle's tint
QColor col_cruscotto;  // the ledge under the windscreen
const QColor col_cornice(38, 44, 40);     // window pillars and frame
const QColor col_scritta(232, 230, 214);
const QColor col_quadrante(14, 14, 14);   // black dial faces
const QColor col_tacche(240, 240, 236);   // white scales
const QColor spenta(120, 120, 110);       // the common unlit lens
constexpr Rgb lancetta_manometro{250, 250, 245};  // the pressure gauges' white needles
const QColor col_lancetta_manometro(lancetta_manometro.r, lancetta_manometro.g, lancetta_manometro.b);

using Disegno = std::function<void(QPainter&, QRectF, bool)>;

struct Elemento {
  std::string chiave;     // layout key
  QPoint angolo;          // top-left corner
  QSize dimensione;
  QColor fondo;           // what the element lies on
  Disegno disegno;
  std::string file_on;    // lit/pressed sprite ("" = none)
  std::vector<std::string> altri_on = {};  // further sprites of the same element, drawn "on"
};

Disegno lampada(QColor c) {
  return [c](QPainter& p, QRectF r, bool on) { lente(p, r.adjusted(0.5, 0.5, -0.5, -0.5), on ? c : spenta, on, QColor()); };
}
Disegno bottone(QColor c, bool luminoso = false) {
  return [c, luminoso](QPainter& p, QRectF r, bool on) { pulsante(p, r.adjusted(0.5, 0.5, -0.5, -0.5), c, on, luminoso && on); };
}
// A button whose cap is a lamp (the cab signal's): dark glass when unlit.
Disegno bottone_spia(QColor c) {
  return [c](QPainter& p, QRectF r, bool on) { pulsante_spia(p, r.adjusted(0.5, 0.5, -0.5, -0.5), c, on); };
}
Disegno interruttore() {
  return [](QPainter& p, QRectF r, bool on) { levetta(p, r, on); };
}

// A lamp with a figure: the lit glass shows its number.
Disegno lampada_numero(QColor c, QString testo) {
  return [c, testo](QPainter& p, QRectF r, bool on) {
    lente(p, r.adjusted(0.5, 0.5, -0.5, -0.5), on ? c : spenta, on, QColor());
    if (on) testo_centrato(p, r.center(), testo, carattere(r.height() * 0.45), QColor(40, 30, 10));
  };
}

class Banco {
 public:
  std::map<std::string, QImage>& file;
  std::string cabina;

  explicit Banco(std::map<std::string, QImage>& f) : file(f) {}

  void posizione(const std::string& chiave, int x, int y) {
    cabina += chiave + ", " + std::to_string(x) + ", " + std::to_string(y) + "\r\n";
  }

  // Draws the element off into the desk, writes its sprites and its layout record.
  void elemento(QPainter& p, const Elemento& e) {
    const QRectF r(e.angolo, e.dimensione);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(e.fondo);
    p.drawRect(r);
    e.disegno(p, r, false);
    p.restore();
    auto sprite = [&](bool on) {
      return immagine(e.dimensione.width(), e.dimensione.height(), e.fondo,
                      [&](QPainter& q) { e.disegno(q, QRectF(QPointF(0, 0), QSizeF(e.dimensione)), on); });
    };
    if (!e.file_on.empty()) file[e.file_on] = sprite(true);
    for (const auto& n : e.altri_on) file[n] = sprite(true);
    if (!e.chiave.empty()) posizione(e.chiave, e.angolo.x(), e.angolo.y());
  }

  // The picture the desk's faces are installed in.
  static std::string immagine_banco() {
    return std::string(veicolo->prefisso) + "/bmp/" + veicolo->prefisso + "_cabina.bmp";
  }

  // A round dial about the pixel at `perno`, the face of the instrument `chiave`: bezel, black
  // face, white scale, the title under the hub. The needle rests on 0: its number stands on its
  // own ray beyond the needle's tip, `punta` px from the centre: on the face among the ticks
  // where the face leaves room for it there, otherwise beyond the bezel, engraved on the desk,
  // with its tick drawn out to the rim. `r_tacche` is the ticks' outer end (0: 3 px inside the
  // rim) and `ghiera` the bezel's width.
  void quadrante_tondo(QPainter& p, const std::string& chiave, QPoint perno, double r, const Scala& s,
                       const QString& titolo, double pixel_numeri, double y_titolo, double punta, bool fuori,
                       std::vector<Fascia> fasce = {}, double ghiera_larga = 5, double r_tacche = 0,
                       double r_cappuccio = 0) {
    registro_quadranti.apri(chiave, immagine_banco());
    const QPointF c = centro_pixel(perno);
    ghiera(p, c, r, r + ghiera_larga);
    if (r_tacche <= 0) r_tacche = r - 3;
    // The small gauges' long ticks a pixel shorter: their numbers then stand clear of the
    // needle's counterweight, each on its ray.
    StileQuadrante st{col_quadrante, col_tacche,    r_tacche, 3, 5, r < 30 ? 7.0 : 8.0, r_tacche - 13,
                      pixel_numeri,  true,         {},       0, 0};
    st.fasce = std::move(fasce);
    st.r_fasce_interno = r_tacche - 2;
    st.r_fasce_esterno = r_tacche + 1;
    st.distacco = 2;
    st.riposo = 0;
    st.r_punta = punta;
    if (fuori) {
      st.r_riposo = r + ghiera_larga + 1.2 + 1.5;
      st.inchiostro_riposo = col_scritta;
      st.r_tacca_riposo = r;
    }
    if (r < 30) st.r_coda = 7;  // the small gauges' needle and its short counterweight
    quadrante(p, c, r, s, st);
    testo_centrato(p, c + QPointF(0, y_titolo), titolo, carattere(std::max(6.0, r * 0.16)), col_tacche);
    if (r_cappuccio > 0) cappuccio_lancetta(p, c, r_cappuccio, col_lancetta_manometro);
    registro_quadranti.chiudi();
  }

  // A sector meter: pivot at the pixel `perno`, the arc of the scale above it inside the box
  // from 45 to 12 px above the pivot and 35 px either side, where the program erases and draws
  // its needle. The needle rests on 0 with its tip 43.3 px out: its number stands on its ray
  // beyond the tip and the ticks' ends, where the window reaches 4 px further either side (and
  // `alto` px above the pivot) than that box.
  void strumento_settore(QPainter& p, const std::string& chiave, QPoint perno, const Scala& s, const QString& titolo,
                         int alto = 45) {
    registro_quadranti.apri(chiave, immagine_banco());
    const QPointF c = centro_pixel(perno);
    const QRectF finestra(perno.x() - 39, perno.y() - alto, 78, alto - 12);
    piastra(p, finestra.adjusted(-4, -4, 4, 16), QColor(50, 56, 52), 4);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(col_quadrante);
    p.drawRect(finestra);
    p.setClipRect(finestra);
    for (double v = s.minimo; v <= s.massimo + 1e-9; v += s.passo_minore) {
      const bool grande = multiplo(v, s.passo_maggiore);
      p.setPen(QPen(col_tacche, grande ? 1.4 : 0.8));
      p.drawLine(polare(c, grande ? 36 : 39, s.angolo(v)), polare(c, 43, s.angolo(v)));
    }
    // The numbers on an arc inside the ticks.
    StileQuadrante st{col_quadrante, col_tacche, 43, 4, 4, 7, 29, 6.5, true, {}, 0, 0};
    st.riposo = 0;
    st.r_riposo = 46;
    numeri_quadrante(p, c, s, st);
    p.restore();
    etichetta(p, QPointF(perno.x(), perno.y() - 4), titolo, 6.5, col_scritta, true);
    registro_quadranti.chiudi();
  }

  void disegna();
};

QString intero(double v) { return QString::number(int(std::lround(v))); }

void Banco::disegna() {
  QImage banco(larghezza, altezza, QImage::Format_RGB32);
  banco.fill(col_banco);
  QPainter p(&banco);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);

  // --- cab front: pillars, the windscreen opening, the ledge ------------------------------------
  posizione("finestra esterna", finestra_x, 0);
  p.fillRect(QRect(0, 0, larghezza, altezza_vista), col_cornice);
  p.fillRect(QRect(finestra_x, 0, finestra_w, ciglio), Qt::white);
  {
    QLinearGradient g(QPointF(0, ciglio), QPointF(0, altezza_vista));
    g.setColorAt(0, mescola(col_cruscotto, Qt::white, 0.12));
    g.setColorAt(1, col_cruscotto);
    p.fillRect(QRect(finestra_x - 4, ciglio, finestra_w + 8, altezza_vista - ciglio), g);
    p.fillRect(QRect(finestra_x - 4, ciglio, finestra_w + 8, 2), QColor(20, 24, 22));
  }
  p.fillRect(QRect(0, altezza_vista, larghezza, 3), QColor(24, 28, 26));

  // --- in the ledge: the elements repainted into the view -------------------------------------
  const QColor fondo_ciglio = col_cruscotto;
  // Brake-cylinder and main-reservoir gauges (0…10 bar over 300°).
  const Scala bar = scala_quadrante(vardomix::scala_e646_manometro, 0.5, 1, 2, 2, intero);
  // The three gauges side by side inside the ledge, bezels apart. The small ones stand high
  // enough for the 0 beyond their bezels to keep clear of the ledge's foot; the double gauge,
  // the ledge's full height, has a thin bezel round a face wide enough for its 0 between the
  // needles' tips and the rim.
  // Each pressure needle's counterweight is hidden under a cap of its colour.
  quadrante_tondo(p, "manometro cilindri", QPoint(285, 254), 27, bar, QStringLiteral("CIL"), 6, 19, 23, true, {}, 5, 0,
                  cappuccio_coda_7);
  posizione("manometro cilindri", 285, 254);
  quadrante_tondo(p, "manometro serbatoi", QPoint(219, 254), 27, bar, QStringLiteral("SERB"), 6, 19, 23, true, {}, 5, 0,
                  cappuccio_coda_7);
  posizione("manometro serbatoi", 219, 254);
  // The double brake gauge (brake pipe and equalising reservoir), repainted into the view.
  quadrante_tondo(p, "doppio manometro", QPoint(143, 255), 40.5, bar, QStringLiteral("bar"), 7, 15, 30, false,
                  {{5, 5.2, QColor(220, 40, 30)}}, 1, 33, cappuccio_coda_8);
  posizione("doppio manometro", 143, 255);
  // The first two grouping lamps.
  elemento(p, {"spia serie", {320, 238}, {14, 14}, fondo_ciglio, lampada(QColor(245, 190, 40)), f("spia_serie")});
  elemento(p, {"spia serie parallelo", {320, 264}, {14, 14}, fondo_ciglio, lampada(QColor(245, 190, 40)),
               f("spia_serie_parallelo")});
  etichetta(p, QPointF(320 + 7, 230), QStringLiteral("S"), 6);
  etichetta(p, QPointF(320 + 7, 287), QStringLiteral("SP"), 6);
  // Cab-signal panel.
  constexpr int rs = 14;  // the panel and what follows it in the ledge, moved right of the gauges
  piastra(p, QRectF(322 + rs, 230, 250, 62), fondo(QColor(34, 38, 36)), 4);
  etichetta(p, QPointF(347 + rs, 287), QStringLiteral("RS"), 6.5);
  elemento(p, {"rs chiave", {334 + rs, 240}, {26, 26}, fondo(QColor(34, 38, 36)),
               [](QPainter& q, QRectF r, bool on) {
                 ghiera(q, r.center(), 8, 12.5);
                 q.save();
                 q.translate(r.center());
                 q.rotate(on ? 0 : -45);
                 q.setPen(Qt::NoPen);
                 q.setBrush(QColor(200, 180, 90));
                 q.drawRoundedRect(QRectF(-2.5, -10, 5, 20), 2, 2);
                 q.restore();
               },
               f("rs_chiave_on")});
  file[f("rs_chiave_supero_rosso")] = immagine(26, 26, fondo(QColor(34, 38, 36)), [](QPainter& q) {
    ghiera(q, QPointF(13, 13), 8, 12.5);
    q.translate(13, 13);
    q.rotate(45);
    q.setPen(Qt::NoPen);
    q.setBrush(QColor(200, 180, 90));
    q.drawRoundedRect(QRectF(-2.5, -10, 5, 20), 2, 2);
  });
  const QColor fondo_rs(34, 38, 36);
  struct Codice {
    const char* chiave;
    std::string file;
    QColor colore;
    const char* scritta;
  };
  const Codice codici[] = {
      {"rs spia AC", f("rs_spia_ac"), QColor(250, 250, 240), "AC"},
      {"rs spia 75", f("rs_spia_75"), QColor(245, 200, 40), "75"},
      {"rs spia 120", f("rs_spia_120"), QColor(245, 200, 40), "120"},
      {"rs spia 180", f("rs_spia_180"), QColor(80, 220, 90), "180"},
      {"rs spia 270", f("rs_spia_270"), QColor(80, 220, 90), "270"},
  };
  for (int i = 0; i < 5; ++i) {
    const Codice& c = codici[i];
    const QPoint a(372 + rs + 26 * i, 236);
    Elemento e{c.chiave, a, {20, 20}, fondo_rs, lampada_numero(c.colore, QString::fromLatin1(c.scritta)), c.file};
    if (i == 1) e.altri_on = {f("rs_spia_75_lampeggiante")};
    elemento(p, e);
  }
  elemento(p, {"rs spia ripetizione accesa", {506 + rs, 238}, {16, 16}, fondo_rs, lampada(QColor(250, 250, 240)),
               f("rs_spia_ripetizione_accesa_on")});
  // The pass-at-danger lamp is small: a press acts on it only within 9 px of its corner.
  elemento(p, {"rs spia supero rosso", {537 + rs, 241}, {10, 10}, fondo_rs, lampada(QColor(235, 50, 35)),
               f("rs_spia_supero_rosso_on")});
  elemento(p, {"rs riconoscimento", {372 + rs, 264}, {22, 22}, fondo_rs, bottone_spia(QColor(40, 90, 180)),
               f("rs_riconoscimento_on")});
  elemento(p, {"rs prericonoscimento", {406 + rs, 264}, {22, 22}, fondo_rs, bottone_spia(QColor(200, 170, 40)),
               f("rs_prericonoscimento_on")});
  elemento(p, {"rs riarmo freno", {440 + rs, 264}, {22, 22}, fondo_rs, bottone_spia(QColor(190, 40, 30)),
               f("rs_riarmo_freno_on")});
  etichetta(p, QPointF(383 + rs, 291), QStringLiteral("RIC"), 5.5, col_scritta, true);
  etichetta(p, QPointF(417 + rs, 291), QStringLiteral("PRE"), 5.5, col_scritta, true);
  etichetta(p, QPointF(451 + rs, 291), QStringLiteral("RIARMO"), 5.5, col_scritta, true);
  // The whistle pull: a lever hanging from the ledge, drawn into the view over the desk.
  file[f("fischio")] = sprite_su_bianco(18, 40, fondo_ciglio, [](QPainter& q) {
    q.setPen(Qt::NoPen);
    q.setBrush(QColor(40, 40, 38));
    q.drawRoundedRect(QRectF(7, 0, 4, 30), 2, 2);
    q.setBrush(QColor(200, 40, 30));
    q.drawEllipse(QPointF(9, 32), 7, 7);
  });
  posizione("fischio", 578 + rs, 238);
  etichetta(p, QPointF(587 + rs, 283), QStringLiteral("FISCHIO"), 5.5, col_scritta, true);
  // Door buttons, left pair and right pair, each inside its 20 × 20 press box.
  elemento(p, {"pulsante apertura porte sx", {610 + rs, 237}, {20, 20}, fondo_ciglio, bottone(QColor(60, 170, 70), true),
               f("pulsante_apertura_porte_sx_on")});
  elemento(p, {"pulsante chiusura porte sx", {610 + rs, 265}, {20, 20}, fondo_ciglio, bottone(QColor(200, 60, 40), true),
               f("pulsante_chiusura_porte_sx_on")});
  elemento(p, {"pulsante apertura porte dx", {664 + rs, 237}, {20, 20}, fondo_ciglio, bottone(QColor(60, 170, 70), true),
               f("pulsante_apertura_porte_dx_on")});
  elemento(p, {"pulsante chiusura porte dx", {664 + rs, 265}, {20, 20}, fondo_ciglio, bottone(QColor(200, 60, 40), true),
               f("pulsante_chiusura_porte_dx_on")});
  etichetta(p, QPointF(647 + rs, 247), QStringLiteral("APRE"), 5.5, col_scritta, true);
  etichetta(p, QPointF(647 + rs, 275), QStringLiteral("CHIUDE"), 5.5, col_scritta, true);

  // --- side columns: sector meters, clock, panel button ----------------------------------------
  const Scala kv = scala_quadrante(vardomix::scala_e646_voltmetro_linea, 250, 500, 1000, 1000,
                                   [](double v) { return QString::number(int(v / 1000)); });
  strumento_settore(p, "voltmetro linea", QPoint(50, 70), kv, QStringLiteral("kV LINEA"));
  posizione("voltmetro linea", 50, 70);
  const Scala amp = scala_quadrante(vardomix::scala_e646_amperometro_motori, 50, 100, 200, 200, intero);
  strumento_settore(p, "amperometro motori", QPoint(50, 140), amp, QStringLiteral("A MOTORI"));
  posizione("amperometro motori", 50, 140);
  const Scala aux = scala_quadrante(vardomix::scala_e646_amperometro_ausiliari, 2, 5, 10, 10, intero);
  strumento_settore(p, "amperometro ausiliari", QPoint(50, 210), aux, QStringLiteral("A AUSIL."));
  posizione("amperometro ausiliari", 50, 210);
  const Scala vb = scala_quadrante(vardomix::scala_e646_voltmetro_batterie, 2, 5, 10, 10, intero);
  strumento_settore(p, "voltmetro batterie", QPoint(748, 70), vb, QStringLiteral("V BATT."));
  posizione("voltmetro batterie", 748, 70);
  // Zero in the middle, straight up: numbered at the ends and the middle.
  const Scala ab = scala_quadrante(vardomix::scala_e646_amperometro_batterie, 5, 10, 25, 50, intero);
  strumento_settore(p, "amperometro batteria", QPoint(748, 140), ab, QStringLiteral("A BATT."), 54);
  posizione("amperometro batteria", 748, 140);
  piastra(p, QRectF(702, 168, 94, 26), QColor(20, 20, 20), 3);
  p.fillRect(QRect(704, 172, 90, 20), QColor(12, 10, 8));
  posizione("orologio", 704, 172);
  // The inset that repeats the departure signal: its corner in view pixels, low on the left
  // of the windscreen (the program draws it into the view, down to the ledge).
  posizione("ridisegna segnale", 14, 72);

  // --- the desk below the opening ----------------------------------------------------------------
  // Relay lamps and their reset.
  piastra(p, QRectF(10, 302, 186, 28), fondo(QColor(60, 72, 64)), 3);
  const char* rmx[] = {"spia rmx generale", "spia rmx 123", "spia rmx 456", "spia rmx 789", "spia rm 101112",
                       "spia rmx differenziale", "spia rmx rec"};
  const char* rmx_scritte[] = {"G", "1-3", "4-6", "7-9", "10-12", "D", "REC"};
  for (int i = 0; i < 7; ++i) {
    elemento(p, {rmx[i], {16 + 22 * i, 305}, {14, 14}, fondo(QColor(60, 72, 64)), lampada(QColor(235, 60, 40)),
                 f("spia_rmx" + std::to_string(i + 1))});
    etichetta(p, QPointF(23 + 22 * i, 325), QString::fromLatin1(rmx_scritte[i]), 5, col_scritta, true);
  }
  elemento(p, {"pulsante reset spie rmx", {172, 305}, {18, 18}, fondo(QColor(60, 72, 64)), bottone(QColor(30, 30, 30)),
               f("pulsante_reset_spie")});
  // The other two grouping lamps, door lock, its test button.
  elemento(p, {"spia parallelo", {250, 306}, {14, 14}, col_banco, lampada(QColor(245, 190, 40)), f("spia_parallelo")});
  elemento(p, {"spia super parallelo", {272, 306}, {14, 14}, col_banco, lampada(QColor(245, 190, 40)),
               f("spia_super_parallelo")});
  etichetta(p, QPointF(257, 326), QStringLiteral("P"), 6);
  etichetta(p, QPointF(279, 326), QStringLiteral("SP"), 6);
  elemento(p, {"spia blocco porte", {380, 306}, {14, 14}, col_banco, lampada(QColor(80, 220, 90)),
               f("spia_blocco_porte")});
  elemento(p, {"pulsante prova blocco porte", {400, 304}, {18, 18}, col_banco, bottone(QColor(30, 30, 30)),
               f("pulsante_prova_blocco_porte")});
  etichetta(p, QPointF(399, 330), QStringLiteral("BLOCCO PORTE"), 5.5, col_scritta, true);

  // Speedometer 0…160 km/h: the needle reads m/s, the face km/h.
  const Scala kmh = scala_quadrante(vardomix::scala_e646_tachimetro, 5, 10, 20, 20, intero, 3.6);
  // The E.645's top speed of 120 km/h is marked in red on its scale.
  std::vector<Fascia> oltre_massima;
  if (veicolo->segni_propri) oltre_massima = {{120, 160, QColor(200, 34, 24)}};
  quadrante_tondo(p, "tachimetro", QPoint(180, 400), 56, kmh, QStringLiteral("km/h"), 8, 23.5, 54, true,
                  oltre_massima);
  posizione("tachimetro", 180, 400);

  // The E.645's plates between the speedometer and the field-weakening lamps: the running
  // notches of its groupings with its top speed, and its running number.
  if (veicolo->segni_propri) {
    const QColor alluminio(200, 202, 196), inciso(34, 34, 32);
    piastra(p, QRectF(252, 346, 104, 62), alluminio, 2);
    testo_centrato(p, QPointF(304, 355), QStringLiteral("TACCHE DI MARCIA"), carattere(6.5, true, true), inciso);
    p.setPen(QPen(inciso, 0.8));
    p.drawLine(QPointF(258, 362), QPointF(350, 362));
    p.setPen(Qt::NoPen);
    testo_centrato(p, QPointF(304, 371), QStringLiteral("S 32   SP 43"), carattere(7, true, true), inciso);
    testo_centrato(p, QPointF(304, 382), QStringLiteral("P 52   SPP 60"), carattere(7, true, true), inciso);
    testo_centrato(p, QPointF(304, 398), QStringLiteral("V MAX 120 km/h"), carattere(6.5, true, true), QColor(170, 24, 18));
    for (QPointF v : {QPointF(256, 350), QPointF(352, 350), QPointF(256, 404), QPointF(352, 404)}) vite(p, v, 1.6);
    piastra(p, QRectF(252, 416, 104, 26), QColor(24, 28, 26), 2);
    testo_centrato(p, QPointF(304, 429), QString::fromLatin1(veicolo->numero), carattere(11, true, true), alluminio);
  }

  // Anti-slip lamps of the six axles and the test lamp.
  piastra(p, QRectF(14, 466, 176, 30), fondo(QColor(60, 72, 64)), 3);
  for (int i = 1; i <= 6; ++i) {
    elemento(p, {"antislittante asse " + std::to_string(i), {20 + 22 * (i - 1), 470}, {14, 14}, fondo(QColor(60, 72, 64)),
                 lampada(QColor(245, 190, 40)), f("as" + std::to_string(i))});
    etichetta(p, QPointF(27 + 22 * (i - 1), 490), QString::number(i), 5.5);
  }
  elemento(p, {"antislittante prova", {162, 468}, {18, 18}, fondo(QColor(60, 72, 64)), bottone(QColor(245, 190, 40), true),
               f("asp")});

  // The button row: eight identical buttons on identical plates, each inside its 20 px wide
  // press box.
  const char* tasti[] = {"cc", "t1", "t2", "c1", "c2", "cd", "v", "s"};
  const char* tasti_scritte[] = {"CC", "T1", "T2", "C1", "C2", "CD", "V", "S"};
  piastra(p, QRectF(14, 502, 248, 50), fondo(QColor(44, 50, 46)), 4);
  for (int i = 0; i < 8; ++i) {
    elemento(p, {std::string("pulsantiera pulsante ") + tasti[i], {24 + 30 * i, 512}, {20, 20}, fondo(QColor(44, 50, 46)),
                 bottone(QColor(30, 30, 30)), i == 0 ? f("pulsante_on") : ""});
    etichetta(p, QPointF(34 + 30 * i, 543), QString::fromLatin1(tasti_scritte[i]), 6.5);
  }
  // REC and the main breaker.
  piastra(p, QRectF(272, 502, 166, 50), fondo(QColor(44, 50, 46)), 4);
  elemento(p, {"rec comando", {280, 510}, {24, 24}, fondo(QColor(44, 50, 46)),
               [](QPainter& q, QRectF r, bool on) { levetta(q, r, on, QColor(150, 30, 20)); }, f("rec_on"),
               {f("rec_off")}});
  {
    // The REC switch thrown down (off) as its own sprite.
    file[f("rec_off")] = immagine(24, 24, fondo(QColor(44, 50, 46)),
                                       [](QPainter& q) { levetta(q, QRectF(0, 0, 24, 24), false, QColor(150, 30, 20)); });
  }
  elemento(p, {"rec spia", {310, 514}, {14, 14}, fondo(QColor(44, 50, 46)), lampada(QColor(235, 60, 40)), f("rec_spia_on")});
  elemento(p, {"ir comando chiusura", {340, 510}, {24, 24}, fondo(QColor(44, 50, 46)), bottone(QColor(40, 130, 60)),
               f("ir_chiusura_on")});
  elemento(p, {"ir comando apertura", {372, 510}, {24, 24}, fondo(QColor(44, 50, 46)), bottone(QColor(190, 40, 30)),
               f("ir_apertura_on")});
  elemento(p, {"ir spia", {406, 514}, {14, 14}, fondo(QColor(44, 50, 46)), lampada(QColor(235, 60, 40)), f("ir_spia_on")});
  etichetta(p, QPointF(292, 543), QStringLiteral("REC"), 6.5);
  etichetta(p, QPointF(368, 543), QStringLiteral("INT. RAPIDO"), 6.5);

  // Horn, sanding; the four switches (headlights 1 and 2, lamp test, spring brake) between the
  // speedometer and the button row.
  elemento(p, {"tromba", {380, 466}, {24, 24}, col_banco, bottone(QColor(30, 30, 30)), f("tromba_on")});
  elemento(p, {"sabbiere", {412, 466}, {24, 24}, col_banco, bottone(QColor(150, 110, 50)), f("sabbiere_on")});
  etichetta(p, QPointF(392, 496), QStringLiteral("TROMBA"), 5.5, col_scritta, true);
  etichetta(p, QPointF(424, 496), QStringLiteral("SABBIA"), 5.5, col_scritta, true);
  for (int i = 1; i <= 4; ++i) {
    elemento(p, {"interruttore " + std::to_string(i) + " alto", {236 + 22 * (i - 1), 466}, {16, 24}, col_banco,
                 interruttore(), i == 1 ? f("interruttore_on") : ""});
  }
  etichetta(p, QPointF(255, 496), QStringLiteral("FARI"), 5.5, col_scritta, true);

  // Field weakening: the knob and its lamps PC, 1…5; the reverser beside it.
  const char* ic[] = {"indebolimenti campo PC", "indebolimenti campo 1", "indebolimenti campo 2", "indebolimenti campo 3",
                      "indebolimenti campo 4", "indebolimenti campo 5"};
  const std::string ic_file[] = {f("ic_spia_pc"), f("ic_spia_1"), f("ic_spia_2"),
                           f("ic_spia_3"),  f("ic_spia_4"), f("ic_spia_5")};
  const char* ic_scritte[] = {"PC", "1", "2", "3", "4", "5"};
  for (int i = 0; i < 6; ++i) {
    elemento(p, {ic[i], {360 + 15 * i, 348}, {12, 12}, col_banco, lampada(QColor(245, 190, 40)), ic_file[i]});
    etichetta(p, QPointF(366 + 15 * i, 366), QString::fromLatin1(ic_scritte[i]), 5.5);
  }
  auto pomello = [](double giro) {
    return [giro](QPainter& q, QRectF r, bool) {
      const QPointF c = r.center();
      ghiera(q, c, 10, 15);
      q.save();
      q.translate(c);
      q.rotate(giro);
      q.setPen(Qt::NoPen);
      q.setBrush(QColor(30, 30, 30));
      q.drawRoundedRect(QRectF(-4, -14, 8, 28), 3, 3);
      q.setBrush(QColor(230, 230, 220));
      q.drawRect(QRectF(-1, -13, 2, 6));
      q.restore();
    };
  };
  elemento(p, {"pomello indebolimenti campi", {364, 384}, {36, 36}, col_banco, pomello(0), ""});
  file[f("ic_aumenta")] = immagine(36, 36, col_banco, [&](QPainter& q) { pomello(35)(q, QRectF(0, 0, 36, 36), true); });
  file[f("ic_diminuisci")] = immagine(36, 36, col_banco, [&](QPainter& q) { pomello(-35)(q, QRectF(0, 0, 36, 36), true); });
  etichetta(p, QPointF(382, 428), QStringLiteral("IND. CAMPO"), 5.5, col_scritta, true);
  auto invertitore = [](int verso) {
    return [verso](QPainter& q, QRectF r, bool) {
      const QPointF c(r.center().x(), r.bottom() - 14);
      q.save();
      q.setPen(Qt::NoPen);
      q.setBrush(QColor(40, 46, 42));
      q.drawEllipse(c, 12, 12);
      if (verso != 0) {
        q.setPen(QPen(QColor(150, 150, 146), 6, Qt::SolidLine, Qt::RoundCap));
        q.drawLine(c, c + QPointF(verso * 10, -30));
        q.setPen(Qt::NoPen);
        q.setBrush(QColor(20, 20, 20));
        q.drawEllipse(c + QPointF(verso * 10, -32), 6, 6);
      }
      mozzo(q, c, 5);
      q.restore();
    };
  };
  elemento(p, {"leva invertitore", {408, 384}, {40, 60}, col_banco, invertitore(0), ""});
  file[f("invertitore_avanti")] = immagine(40, 60, col_banco, [&](QPainter& q) { invertitore(1)(q, QRectF(0, 0, 40, 60), true); });
  file[f("invertitore_indietro")] = immagine(40, 60, col_banco, [&](QPainter& q) { invertitore(-1)(q, QRectF(0, 0, 40, 60), true); });
  etichetta(p, QPointF(428, 452), QStringLiteral("INVERTITORE"), 5.5, col_scritta, true);

  // The sickle handle: the notch marks along its sweep (from up-left at notch 0, down past
  // the left, to down-right at the top notch), each where the handle's long arm points on that
  // notch, just beyond the combination button's reach; the running notch of each grouping in
  // yellow. The press area left of the pivot is marked: above it the handle comes down, below
  // it the handle goes up. The cover of the pivot is the plate sprite, white where the
  // handle, drawn under it, shows through. Everything lies inside the patch the program cuts
  // around the pivot and inside the window.
  const QPoint perno_banco(570, 425);
  const QPointF perno = centro_pixel(perno_banco);
  posizione("roncola perno", perno_banco.x(), perno_banco.y());
  {
    p.save();
    // The arm's angle: the far side of the handle's angle.
    auto braccio = [](double leva) { return vardomix::scala_e646_roncola.angolo(leva) + pi; };
    QPainterPath arco;
    for (int i = 0; i <= 63; ++i) {
      const QPointF q = polare(perno, 115, braccio(i / 63.0));
      if (i == 0) arco.moveTo(q); else arco.lineTo(q);
    }
    p.setPen(QPen(QColor(40, 46, 42), 8, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(arco);
    for (int t = 0; t <= 60; ++t) {
      const double a = braccio(vardomix::e646_posizione_tacca(t));
      const bool marcia = t == 0 || t == 32 || t == 43 || t == 52 || t == 60;
      p.setPen(QPen(marcia ? QColor(245, 190, 40) : col_tacche, marcia ? 2 : 0.8));
      p.drawLine(polare(perno, marcia ? 111.5 : 113, a), polare(perno, 118.5, a));
    }
    p.restore();
    etichetta(p, perno + QPointF(-58, -34), QStringLiteral("\u2212"), 9);
    etichetta(p, perno + QPointF(-58, 34), QStringLiteral("+"), 9);
  }
  auto copri_perno = [](QPainter& q, QPointF c) {
    q.save();
    q.setPen(Qt::NoPen);
    QRadialGradient g(c - QPointF(5, 5), 26);
    g.setColorAt(0, QColor(150, 152, 146));
    g.setColorAt(1, QColor(44, 46, 44));
    q.setBrush(g);
    q.drawEllipse(c, 19, 19);
    q.setBrush(QColor(30, 30, 30));
    q.drawEllipse(c, 5, 5);
    q.restore();
  };
  const QRect semicerchio(perno_banco.x() - 22, perno_banco.y() - 22, 44, 44);
  copri_perno(p, perno);
  file[f("banco_roncola")] = sprite_su_bianco(semicerchio.width(), semicerchio.height(), col_banco,
                                                   [&](QPainter& q) { copri_perno(q, perno - QPointF(semicerchio.topLeft())); });
  posizione("roncola semicerchio", int(semicerchio.left()), int(semicerchio.top()));
  etichetta(p, QPointF(604, 312), QStringLiteral("COMBINATORE"), 6);

  // The button that opens the further-controls panel, at the top right of the desk, where the
  // open panel does not cover it.
  piastra(p, QRectF(698, 302, 82, 20), QColor(60, 70, 64), 3);
  etichetta(p, QPointF(739, 312), QStringLiteral("ALTRI COMANDI"), 6, col_scritta, true);
  posizione("altri comandi", 698, 302);

  // The brake valve handles on their bodies.
  corpo_valvola(p, QPointF(686, 410), 26, 6, 8, 40);
  posizione("freno continuo", 650, 410);
  etichetta(p, QPointF(686, 486), QStringLiteral("FRENO AUTOM."), 5.5, col_scritta, true);
  corpo_valvola(p, QPointF(760, 480), 18, 5, 6, 30);
  posizione("freno moderabile", 730, 480);
  etichetta(p, QPointF(760, 530), QStringLiteral("FRENO DIRETTO"), 5.5, col_scritta, true);

  // Further-controls panel positions (panel pixels).
  for (const auto& [chiave, q] : {std::pair{"bipolare", pannello_bipolare},
                                  {"interruttore primo alzamento", pannello_primo_alzamento},
                                  {"freno a mano", pannello_freno_a_mano}, {"cem disco", pannello_cem_disco},
                                  {"cem eletrovalvalvola sx", pannello_valvola_sx},
                                  {"cem eletrovalvalvola dx", pannello_valvola_dx}})
    posizione(chiave, q.x(), q.y());

  for (int x : {6, 780}) {
    vite(p, QPointF(x + 5, 306));
    vite(p, QPointF(x + 5, 552));
  }
  p.end();
  file[f("cabina")] = banco;
}

}  // namespace

// The instrument colours.
std::string colori() {
  using namespace primitive_banco;
  static const std::vector<Colore> c = unisci({
      {{"tachimetro lancetta", 255, 255, 255},
       {"doppio manometro lancetta barilotto", 220, 30, 20},
       colore("doppio manometro lancetta condotta", lancetta_manometro),
       colore("manometro lancetta cilindri freno", lancetta_manometro),
       colore("manometro lancetta serbatoi principali", lancetta_manometro),
       {"chilovoltmetro lancetta", 250, 250, 245},
       {"amperometro lancetta", 250, 250, 245},
       {"amperometro ausiliari lancetta", 250, 250, 245},
       {"voltmetro batterie lancetta", 250, 250, 245},
       {"amperometro batterie lancetta", 250, 250, 245},
       {"orologio cifre", 255, 160, 0},
       {"roncola barra fondo", 70, 70, 70},
       {"roncola barra bordo", 30, 30, 30},
       {"roncola maniglia fondo", 40, 40, 40},
       {"roncola maniglia bordo", 10, 10, 10},
       {"roncola maniglia perno", 150, 150, 150},
       {"roncola puntone combinazione", 120, 120, 120},
       {"roncola pulsante combinazione", 170, 30, 30},
       {"roncola puntone esclusione", 120, 120, 120}},
      maniglie_freno({{30, 30, 30}, {0, 0, 0}, {0, 0, 0}, {90, 90, 90},  // straight-air brake
                      {0, 0, 0}, {90, 90, 90}, {0, 0, 0}, {30, 30, 30}}),  // automatic brake
  });
  return testo_colori(c, ", ");
}

// Draws the vehicle's desk into `file` and returns the cab layout file's text.
std::string banco(const Veicolo& v, std::map<std::string, QImage>& file) {
  veicolo = &v;
  col_banco = v.banco;
  col_cruscotto = v.cruscotto;
  Banco b(file);
  b.disegna();
  return b.cabina;
}

}  // namespace desk646
