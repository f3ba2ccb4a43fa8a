// Draws the ALe 642 motor-coach desk and writes its data set into the program folder's 642/
// folder: the desk picture (grey-green panels, white-faced round gauges, edgewise voltmeter
// and ammeters, rows of square lamps with Italian labels), every sprite the desk code loads,
// the cab layout file that places every element where it is drawn, and the colour file.
//
// The drawing area is 797 × 558; the view ahead is 600 px wide from column 98 and 287 px high
// and is pure white in the desk picture (transparent through its mask); nothing else on the
// desk is near-white. Every "off" look is painted at exactly its sprite's place and size.
//
// Usage: strumento_desk642 <program folder>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/tools/comune/facce_taf_ale642.h"
#include "data/tools/comune/file_banco.h"
#include "data/tools/comune/primitive.h"

namespace desk642 {
using namespace primitive_banco;
namespace {

constexpr int larghezza = 797;
constexpr int altezza = 558;
constexpr int finestra_x = 98;
constexpr int larghezza_vista = 600;
constexpr int altezza_scena = 287;

const QColor col_cornice(44, 52, 47);
const QColor col_pannello(92, 108, 96);  // grey-green instrument panel
const QColor col_tavolo(74, 88, 78);
const QColor col_nero(30, 32, 31);
const QColor col_binario(50, 54, 52);
const QColor luce_rossa(236, 44, 30), luce_gialla(250, 200, 30), luce_verde(48, 214, 92);
const QColor luce_bianca(240, 238, 220), luce_blu(70, 140, 250), luce_ambra(250, 150, 30);

// A picture painted with `disegna` into a w × h box at the origin.
using Pittore = std::function<void(QPainter&, QRectF)>;

struct Generatore {
  QImage banco{larghezza, altezza, QImage::Format_RGB32};
  std::vector<Voce> layout;
  std::map<std::string, QImage> file;
  std::vector<std::pair<QPoint, QImage>> spento;  // off looks laid on the desk

  void voce(const std::string& nome, int x, int y) { layout.push_back({nome, x, y}); }

  // A two-state element: the lit sprite to file, the off look onto the desk at (x, y).
  void due_stati(const std::string& nome, const std::string& bmp, int x, int y, int w, int h, Pittore acceso,
                 Pittore spento_p, QColor fondo = col_nero) {
    if (!nome.empty()) voce(nome, x, y);
    file[bmp] = immagine(w, h, fondo, [&](QPainter& p) { acceso(p, QRectF(0, 0, w, h)); });
    spento.push_back({QPoint(x, y), immagine(w, h, fondo, [&](QPainter& p) { spento_p(p, QRectF(0, 0, w, h)); })});
  }

  // A square lamp; `spenta` is the unlit lens when it is not the lamp's own colour darkened.
  void spia(const std::string& nome, const std::string& bmp, int x, int y, QColor colore, const QString& scritta,
            int w = 14, int h = 12, std::optional<QColor> spenta = std::nullopt) {
    const QColor buia = spenta.value_or(mescola(colore, Qt::black, 0.72));
    auto lampada = [colore, buia](bool acc) {
      return [colore, buia, acc](QPainter& p, QRectF r) {
        p.fillRect(r, QColor(22, 24, 23));
        p.fillRect(r.adjusted(2, 2, -2, -2), acc ? colore : buia);
        if (acc) p.fillRect(r.adjusted(3, 3, -r.width() / 2, -r.height() / 2), mescola(colore, QColor(255, 255, 230), 0.5));
      };
    };
    due_stati(nome, bmp, x, y, w, h, lampada(true), lampada(false));
    etichette.push_back({QPointF(x + w / 2.0, y + 18), scritta});
  }
  std::vector<std::pair<QPointF, QString>> etichette;

  void pulsante_d(const std::string& nome, const std::string& bmp, int x, int y, QColor colore, const QString& s,
                  bool luce = false, int lato = 16) {
    due_stati(nome, bmp, x, y, lato, lato, [=](QPainter& p, QRectF r) { pulsante(p, r, colore, true, luce); },
              [=](QPainter& p, QRectF r) { pulsante(p, r, colore, false); });
    etichette.push_back({QPointF(x + lato / 2.0, y + 22), s});
  }
  // A 14 px button whose cap is a lamp (the cab signal's), dark when unlit.
  void pulsante_spia_d(const std::string& nome, const std::string& bmp, int x, int y, QColor colore, const QString& s) {
    due_stati(nome, bmp, x, y, 14, 14, [=](QPainter& p, QRectF r) { pulsante_spia(p, r, colore, true); },
              [=](QPainter& p, QRectF r) { pulsante_spia(p, r, colore, false); });
    etichette.push_back({QPointF(x + 7, y + 22), s});
  }

  // A toggle switch, bat up when on: 12 wide and 20 high, inside the narrowest press area of
  // the desk's switches.
  void interruttore(const std::string& nome, const std::string& bmp, int x, int y, const QString& s) {
    due_stati(nome, bmp, x, y, 12, 20, [](QPainter& p, QRectF r) { levetta(p, r, true); },
              [](QPainter& p, QRectF r) { levetta(p, r, false); });
    etichette.push_back({QPointF(x + 6, y + 27), s});
  }

  void disegna();
  void pannello();
};

// The further-controls panel (panel pixels): the clean picture of each version and the
// sprites of the elements switched on. The hand-brake wheel is drawn by the desk code over a
// light mounting plate; pressing beside its rim (41 to 89 px from the hub, across) turns it,
// so nothing else stands within that reach of it.
void Generatore::pannello() {
  const QColor fondo(86, 100, 90);
  const QColor lampada_spenta(40, 30, 20);
  // The driving trailer's cab has no CE selector.
  auto base = [&](const QString& titolo, bool con_ce) {
    return immagine(360, 180, fondo, [&](QPainter& q) {
      q.setRenderHint(QPainter::Antialiasing, true);
      q.setPen(QPen(col_cornice, 3));
      q.drawRect(1, 1, 357, 177);
      etichetta(q, QPointF(180, 10), titolo, 8);
      piastra(q, QRectF(18, 28, 60, 60), col_nero);
      ghiera(q, QPointF(48, 58), 14, 20);
      q.setPen(QPen(QColor(120, 122, 118), 6, Qt::SolidLine, Qt::RoundCap));
      q.drawLine(QPointF(30, 58), QPointF(66, 58));
      etichetta(q, QPointF(48, 96), "BIPOLARE", 6);
      const struct { int x, y; const char* t; } l[] = {{100, 30, "C.P.A."}, {140, 30, "F.E."}, {180, 30, "KC"},
                                                      {220, 30, "CE"}, {100, 100, "SCHL"}, {150, 100, "SCHM"}};
      for (const auto& e : l) {
        if (!con_ce && std::string(e.t) == "CE") continue;
        levetta(q, QRectF(e.x, e.y, 21, 26), false);
        etichetta(q, QPointF(e.x + 11, e.y + 34), e.t, 6);
      }
      for (int i = 0; i < 3; ++i) q.fillRect(QRect(20 + 20 * i, 118, 12, 12), lampada_spenta);
      etichetta(q, QPointF(46, 138), "COMPRESSORI", 6);
      q.fillRect(QRect(20, 150, 12, 12), lampada_spenta);
      etichetta(q, QPointF(56, 168), "FRENO MANO", 6);
      for (int i = 0; i < 4; ++i) q.fillRect(QRect(100 + 20 * i, 150, 12, 12), lampada_spenta);
      etichetta(q, QPointF(136, 168), "MOTORI ESCLUSI", 6);
      q.setPen(QPen(col_cornice, 2));
      q.setBrush(QColor(150, 156, 148));
      q.drawEllipse(QPointF(290, 112), 52, 52);
      etichetta(q, QPointF(290, 172), "FRENO A MANO", 6);
    });
  };
  file["642_altri_comandi.bmp"] = base("ALTRI COMANDI - MOTRICE", true);
  file["682_altri_comandi.bmp"] = base("ALTRI COMANDI - RIMORCHIO PILOTA", false);
  auto lampada = [](QColor c) { return immagine(12, 12, c, [](QPainter&) {}); };
  file["642_altri_comandi_spia_freno_a_mano_on.bmp"] = lampada(luce_rossa);
  file["682_altri_comandi_spia_freno_a_mano_on.bmp"] = lampada(luce_rossa);
  file["642_altri_comandi_spia_compressore_on.bmp"] = lampada(luce_verde);
  file["642_altri_comandi_spia_compressore_pa_on.bmp"] = lampada(luce_verde);
  file["642_altri_comandi_spia_esclusi_motori12_on.bmp"] = lampada(luce_gialla);
  file["642_altri_comandi_spia_esclusi_motori34_on.bmp"] = lampada(luce_gialla);
  file["642_altri_comandi_bipolare_on.bmp"] = immagine(56, 56, col_nero, [](QPainter& q) {
    q.setRenderHint(QPainter::Antialiasing, true);
    ghiera(q, QPointF(28, 28), 14, 20);
    q.setPen(QPen(luce_rossa, 6, Qt::SolidLine, Qt::RoundCap));
    q.drawLine(QPointF(28, 10), QPointF(28, 46));
  });
  for (const char* n : {"642_altri_comandi_esclusione_frenatura_elettrica_on.bmp",
                        "642_altri_comandi_compressore_primo_alzamento_on.bmp", "642_altri_comandi_kc_in.bmp",
                        "642_altri_comandi_schl_schm_ea.bmp", "642_altri_comandi_ce_es.bmp"})
    file[n] = immagine(21, 26, QColor(86, 100, 90), [](QPainter& q) {
      q.setRenderHint(QPainter::Antialiasing, true);
      levetta(q, QRectF(0, 0, 21, 26), true);
    });
  for (const std::string pre : {"altri comandi ", "altri comandi pilota "}) {
    voce(pre + "bipolare", 20, 30);
    voce(pre + "interruttore primo alzamento", 100, 30);
    voce(pre + "interruttore frenatura elettrica", 140, 30);
    voce(pre + "commutatore kc", 180, 30);
    voce(pre + "commutatore schl", 100, 100);
    voce(pre + "commutatore schm", 150, 100);
    voce(pre + "spia compressore 1", 20, 118);
    voce(pre + "spia compressore 2", 40, 118);
    voce(pre + "spia compressore primo alzamento", 60, 118);
    voce(pre + "freno a mano", 290, 112);
    voce(pre + "spia freno a mano", 20, 150);
    for (int i = 1; i <= 4; ++i) voce(pre + "spia " + std::to_string(i) + " motori12 esclusi", 80 + 20 * i, 150);
  }
  voce("altri comandi commutatore ce", 220, 30);
}

namespace scale = vardomix::scale_taf_ale642;

// An edgewise meter face, w × 58: the bar runs over columns 1 to 14; each scale's ticks sit on
// the rows of the bar at its values, its numbers beside them.
QImage faccia_verticale(int w, const std::function<void(QPainter&)>& scale_faccia) {
  return immagine(w, 58, QColor(228, 226, 210), [&](QPainter& p) {
    scale_faccia(p);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(col_nero, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(0, 0, w - 1, 57);
  });
}

QImage faccia_una_scala(int w, const scale::striscia& s) {
  return faccia_verticale(w, [&](QPainter& p) {
    facce_taf_ale642::tacche_striscia(p, s, 9, 17, QColor(20, 20, 20));
    facce_taf_ale642::numeri_striscia(p, s, 18, 17, QColor(20, 20, 20), 58);
  });
}

// The face of the edgewise meter `chiave`, laid on the desk at (x, 310).
QImage faccia_sul_banco(const std::string& chiave, int x, const std::function<QImage()>& faccia) {
  registro_quadranti.apri(chiave, "642/bmp/642_cabina.bmp", QPointF(x, 310));
  QImage im = faccia();
  registro_quadranti.chiudi();
  return im;
}

// A round gauge in its bezel, the face of the instrument `chiave`, graduated from its needle's
// scale. The unit stands at `unita_r` × r from the centre, clear of the numbers, and the title
// under the bezel. The needle rests on 0 and reaches the ticks' outer end: its number stands on
// its own ray beyond the bezel, engraved on the panel like the titles, its tick drawn out to the
// rim.
// The brake gauges' needles: the double gauge's reservoir needle black over the red brake-pipe
// one, the cylinders' first needle black and second red, the main reservoirs' black.
constexpr ColoriManometri aghi_manometri{{20, 20, 20}, {210, 20, 20}, {20, 20, 20}, {200, 20, 20}, {20, 20, 20}};

// A round gauge; a pressure gauge's needle has its counterweight hidden under a cap of radius
// `r_cappuccio` in the needle's colour `cappuccio`.
void gauge(QPainter& p, const std::string& chiave, int x, int y, double r, const scale::quadrante& q,
           const QString& unita, QPointF unita_r, const QString& titolo, double y_titolo, double pixel_titolo = 6,
           double r_cappuccio = 0, Rgb cappuccio = {}) {
  const bool piccolo = r < 28;
  registro_quadranti.apri(chiave, "642/bmp/642_cabina.bmp");
  const QPointF c = facce_taf_ale642::centro(x, y);
  StileQuadrante st;
  st.fondo = QColor(236, 234, 222);
  st.inchiostro = QColor(20, 20, 20);
  st.r_tacche_esterno = piccolo ? r - 1.5 : r - 2;
  st.lung_minore = 3, st.lung_medio = piccolo ? 4 : 5, st.lung_maggiore = piccolo ? 5 : 6;
  st.pixel_numeri = std::max(6.0, r / 5);
  st.distacco = r < 35 ? 1.5 : 2;
  st.riposo = 0;
  st.r_riposo = r + 3 + 1.2 + 1.5;
  st.inchiostro_riposo = QColor(232, 230, 214);
  st.r_tacca_riposo = r - 0.5;
  ghiera(p, c, r, r + 3);
  quadrante(p, c, r, facce_taf_ale642::scala(q), st);
  etichetta(p, c + unita_r * r, unita, std::max(6.0, r / 6), QColor(20, 20, 20));
  // The small gauges' titles in narrow letters, clear of the 0 beyond the bezel.
  etichetta(p, QPointF(x, y_titolo), titolo, pixel_titolo, QColor(232, 230, 214), piccolo);
  if (r_cappuccio > 0) cappuccio_lancetta(p, c, r_cappuccio, QColor(cappuccio.r, cappuccio.g, cappuccio.b));
  registro_quadranti.chiudi();
}

void Generatore::disegna() {
  banco.fill(col_tavolo);
  QPainter p(&banco);
  p.setRenderHint(QPainter::Antialiasing, true);
  // Cab walls and the sloped instrument panel.
  p.fillRect(0, 0, larghezza, altezza_scena + 8, col_cornice);
  p.fillRect(0, 295, larghezza, 110, col_pannello);
  p.fillRect(0, 405, larghezza, 4, mescola(col_pannello, Qt::black, 0.4));
  p.fillRect(0, 409, larghezza, altezza - 409, col_tavolo);
  p.fillRect(0, 395, larghezza, 14, mescola(col_pannello, Qt::black, 0.2));

  // Round gauges: speedometer, double gauge, main reservoirs, brake cylinders.
  // The small dials carry their unit below the numbers at the ends of the scale, the double
  // gauge above them.
  gauge(p, "tachimetro", 400, 345, 40, scale::ale642_tachimetro, "km/h", {0, 0.2}, "VELOCITA'", 396, 7);
  gauge(p, "doppio manometro", 310, 345, 30, scale::doppio_manometro_condotta, "bar", {-0.05, 0.3},
        "CONDOTTA / BARILOTTO", 386, 6, cappuccio_coda_8, aghi_manometri.condotta);
  gauge(p, "manometro serbatoi", 235, 345, 25, scale::manometro_serbatoi, "bar", {0, 0.72}, "SERBATOI", 380, 6,
        cappuccio_coda_7, aghi_manometri.serbatoi);
  gauge(p, "manometro cilindri", 170, 345, 25, scale::manometro_cilindri, "bar", {0, 0.72}, "CILINDRI", 380, 6,
        cappuccio_coda_8, aghi_manometri.cilindri_1);
  voce("tachimetro", 400, 345);
  voce("doppio manometro", 310, 345);
  voce("manometro serbatoi", 235, 345);
  voce("manometro cilindri", 170, 345);

  // Edgewise meters: line voltage, total current (zero mid-way), branch current, and the
  // battery's voltage (left scale) or current (right scale, while its button is held).
  const struct {
    const char* nome;
    const char* bmp;
    int x;
    const char* etichetta;
    QImage faccia;
  } strisce[] = {
      {"voltmetro linea", "642_voltmetro_linea.bmp", 452, "kV",
       faccia_sul_banco("voltmetro linea", 452, [] { return faccia_una_scala(26, scale::ale642_voltmetro_linea); })},
      {"amperometro totale", "642_amperometro_totale.bmp", 484, "A TOT",
       faccia_sul_banco("amperometro totale", 484,
                        [] { return faccia_una_scala(36, scale::ale642_amperometro_totale); })},
      {"amperometro ramo", "642_amperometro_ramo.bmp", 526, "A RAMO",
       faccia_sul_banco("amperometro ramo", 526, [] { return faccia_una_scala(32, scale::ale642_amperometro_ramo); })},
      {"voltmetro amperometro batterie", "642_voltmetro_amperometro_batterie.bmp", 564, "V  BATT  A",
       faccia_sul_banco("voltmetro amperometro batterie", 564, [] {
         return faccia_verticale(48, [](QPainter& q) {
           facce_taf_ale642::tacche_striscia(q, scale::ale642_batterie_volt, 9, 17, QColor(20, 20, 20));
           facce_taf_ale642::numeri_striscia(q, scale::ale642_batterie_volt, 18, 17, QColor(20, 20, 20), 58);
           facce_taf_ale642::tacche_striscia(q, scale::ale642_batterie_ampere, 29, 34, QColor(150, 30, 24));
           facce_taf_ale642::numeri_striscia(q, scale::ale642_batterie_ampere, 35, 34, QColor(150, 30, 24), 58);
         });
       })},
  };
  for (const auto& s : strisce) {
    file[s.bmp] = s.faccia;
    spento.push_back({QPoint(s.x, 310), s.faccia});
    voce(s.nome, s.x, 310);
    etichette.push_back({QPointF(s.x + s.faccia.width() / 2.0, 374), s.etichetta});
  }

  // Clock window.
  p.fillRect(QRect(624, 318, 90, 20), QColor(14, 18, 15));
  voce("orologio", 624, 318);
  etichetta(p, QPointF(669, 346), "ORA", 7);

  // Starting-current selector (four pictures, shown whole).
  const char* correnti[] = {"min", "mb", "ma", "max"};
  for (int i = 0; i < 4; ++i)
    file[std::string("642_corrente_impostata_") + correnti[i] + ".bmp"] =
        immagine(20, 20, col_pannello, [i](QPainter& q) {
          ghiera(q, QPointF(10, 10), 6, 9);
          const double a = -2.356 + i * 1.5708 / 1.5;
          q.setPen(QPen(luce_bianca, 2));
          q.drawLine(polare(QPointF(10, 10), 2, a), polare(QPointF(10, 10), 7, a));
        });
  voce("selettore corrente di avviamento", 740, 312);
  etichetta(p, QPointF(750, 340), "CORR. AVV.", 6);
  // The button that opens the further controls.
  piastra(p, QRectF(740, 360, 48, 18), col_nero);
  etichetta(p, QPointF(764, 369), "ALTRI", 7);

  // Lamps along the lower edge of the panel, in two rows.
  const struct { const char* nome; const char* bmp; QColor c; const char* t; } lampade[] = {
      {"spia ir aperto", "642_spia_ir_aperto_on.bmp", luce_verde, "IR AP"},
      {"spia ir chiuso", "642_spia_ir_chiuso_on.bmp", luce_rossa, "IR CH"},
      {"spia relè differenziale", "642_spia_rele_differenziale_on.bmp", luce_rossa, "DIFF"},
      {"spia relè max rec", "642_spia_rele_massima_rec_on.bmp", luce_rossa, "MAX R"},
      {"spia armoniche 50hz", "642_spia_armoniche_50hz_on.bmp", luce_gialla, "50Hz"},
      {"spia avaria gruppo statico", "642_spia_avaria_gruppo_statico_on.bmp", luce_gialla, "GS"},
      {"spia mancanza ventilazione", "642_spia_mancanza_ventilazione_on.bmp", luce_gialla, "VENT"},
      {"spia compressori", "642_spia_compressore_on.bmp", luce_verde, "COMPR"},
      {"spia carica batterie", "642_spia_carica_batterie_on.bmp", luce_rossa, "BATT"},
      {"spia sospensioni pneumatiche", "642_spia_sospensioni_pneumatiche_on.bmp", luce_gialla, "SOSP"},
      {"spia carrello frenato", "642_spia_carrello_frenato_on.bmp", luce_gialla, "CARR"},
      {"spia slittamento", "642_spia_slittamento_on.bmp", luce_gialla, "SLITT"},
      {"spia antislittante guasto", "642_spia_antislittante_guasto_on.bmp", luce_rossa, "AS G"},
      {"spia incendio", "642_spia_incendio_on.bmp", luce_rossa, "INC"},
      {"spia intervento protezione at1", "642_spia_intervento_protezione_at1_on.bmp", luce_ambra, "AT1"},
      {"spia intervento protezione at2", "642_spia_intervento_protezione_at2_on.bmp", luce_ambra, "AT2"},
      {"spia intervento protezione at3", "642_spia_intervento_protezione_at3_on.bmp", luce_ambra, "AT3"},
      {"spia intervento protezione at4", "642_spia_intervento_protezione_at4_on.bmp", luce_ambra, "AT4"},
      {"spia max corrente motori 12", "642_spia_massima_corrente_motori12_on.bmp", luce_rossa, "MC12"},
      {"spia max corrente motori 34", "642_spia_massima_corrente_motori34_on.bmp", luce_rossa, "MC34"},
      {"spia inserita trazione", "642_spia_inserita_trazione_on.bmp", luce_verde, "TRAZ"},
      {"spia inserita frenatura", "642_spia_inserita_frenatura_on.bmp", luce_ambra, "FREN"},
      {"spia coasting", "642_spia_coasting_on.bmp", luce_bianca, "COAST"},
      {"spia sx porte chiuse", "642_spia_porte_chiuse_on.bmp", luce_verde, "PORTE"},
      {"spia faro", "642_spia_faro_on.bmp", luce_blu, "FARO"},
  };
  int i = 0;
  for (const auto& l : lampade) {
    spia(l.nome, l.bmp, 100 + 27 * (i % 13), 418 + 34 * (i / 13), l.c, l.t);
    ++i;
  }
  voce("spia dx porte chiuse", 100 + 27 * 12, 452);
  etichette.push_back({QPointF(100 + 27 * 12 + 7, 470), "PORTE"});
  spento.push_back({QPoint(100 + 27 * 12, 452), spento[spento.size() - 2].second});

  // Cab-signal lamps, buttons and key, right of the lamps. The code lamps share one smoked
  // lens when unlit: with a steady 75 lamp its dark look is the desk at the 180 lamp, so the two
  // must look the same. The pass-at-danger lamp is small, inside its narrow press area.
  const QColor lente_fumo(38, 40, 38);
  const struct { const char* nome; const char* bmp; QColor c; const char* t; bool codice; } rs[] = {
      {"rs spia ripetizione accesa", "642_rs_spia_ripetizione_accesa_on.bmp", luce_bianca, "RS", false},
      {"rs spia supero rosso", "642_rs_spia_supero_rosso_on.bmp", luce_rossa, "SR", false},
      {"rs spia AC", "642_rs_spia_ac.bmp", luce_rossa, "AC", true},
      {"rs spia 75", "642_rs_spia_75.bmp", luce_gialla, "75", true},
      {"rs spia 120", "642_rs_spia_120.bmp", luce_gialla, "120", true},
      {"rs spia 180", "642_rs_spia_180.bmp", luce_verde, "180", true},
      {"rs spia 270", "642_rs_spia_270.bmp", luce_verde, "270", true},
  };
  i = 0;
  for (const auto& l : rs) {
    const int x = 452 + 22 * i;
    if (i == 1)
      spia(l.nome, l.bmp, x, 419, l.c, l.t, 9, 9);
    else
      spia(l.nome, l.bmp, x, 418, l.c, l.t, 14, 12, l.codice ? std::optional<QColor>(lente_fumo) : std::nullopt);
    ++i;
  }
  // The flashing 75 lamp: the yellow lens inside a lit amber ring, so that its blinking reads
  // apart from the steady code.
  file["642_rs_spia_75_lampeggiante.bmp"] = immagine(14, 12, QColor(22, 24, 23), [](QPainter& q) {
    q.setRenderHint(QPainter::Antialiasing, false);
    q.fillRect(QRect(0, 0, 14, 12), luce_ambra);
    q.fillRect(QRect(2, 2, 10, 8), luce_gialla);
    q.fillRect(QRect(4, 4, 6, 4), mescola(luce_gialla, QColor(255, 255, 230), 0.6));
  });
  pulsante_spia_d("rs riconoscimento", "642_rs_riconoscimento_on.bmp", 496, 450, luce_gialla, "RIC");
  pulsante_spia_d("rs prericonoscimento", "642_rs_prericonoscimento_on.bmp", 522, 450, luce_bianca, "PRE");
  pulsante_spia_d("rs riarmo freno", "642_rs_riarmo_freno_on.bmp", 548, 450, luce_rossa, "RIARMO");
  auto chiave = [](double a) {
    return [a](QPainter& q, QRectF r) {
      ghiera(q, r.center(), 6, 9);
      q.setPen(QPen(QColor(200, 196, 170), 3));
      q.drawLine(polare(r.center(), -6, a), polare(r.center(), 6, a));
    };
  };
  due_stati("rs chiave", "642_rs_chiave_on.bmp", 578, 448, 20, 20, chiave(0), chiave(-1.5708));
  file["642_rs_chiave_supero_rosso.bmp"] = immagine(20, 20, col_nero, [&](QPainter& q) { chiave(0.7854)(q, QRectF(0, 0, 20, 20)); });
  etichette.push_back({QPointF(588, 475), "CHIAVE RS"});

  // Switches and buttons on the desk top, each clear of its neighbours' press areas (the horn
  // and whistle answer 30 px across, so the next element starts 32 px on).
  interruttore("interruttore t1", "642_interruttori_banco_on.bmp", 100, 488, "T1");
  voce("interruttore t2", 126, 488);
  voce("interruttore compressori", 152, 488);
  voce("interruttore gs", 178, 488);
  voce("interruttore faro", 204, 488);
  for (int k = 1; k < 5; ++k) spento.push_back({QPoint(100 + 26 * k, 488), spento.back().second});
  const char* nomi_int[] = {"T2", "COMPR", "GS", "FARO"};
  for (int k = 0; k < 4; ++k) etichette.push_back({QPointF(132 + 26 * k, 515), nomi_int[k]});
  interruttore("interruttore fari", "642_interruttore_fari_on.bmp", 230, 488, "FARI");
  interruttore("interruttore cc", "642_interruttore_cc_on.bmp", 256, 488, "CC");
  interruttore("interruttore porte", "642_interruttore_porte_on.bmp", 282, 488, "PORTE");
  pulsante_d("ir comando chiusura", "642_pulsante_chiusura_ir_on.bmp", 312, 490, luce_verde, "IR CH");
  pulsante_d("ir comando apertura", "642_pulsante_apertura_ir_on.bmp", 338, 490, luce_rossa, "IR AP");
  pulsante_d("pulsante prova lampade", "642_pulsante_prova_spie_on.bmp", 364, 492, luce_bianca, "PROVA", false, 12);
  pulsante_d("fischio", "642_fischio_on.bmp", 388, 488, QColor(60, 60, 60), "FISCHIO", false, 20);
  pulsante_d("tromba", "642_tromba_on.bmp", 420, 488, QColor(60, 60, 60), "TROMBA", false, 20);
  pulsante_d("sabbiere", "642_sabbiere_on.bmp", 454, 490, QColor(140, 110, 60), "SABB.");
  pulsante_d("pulsante volt amper batterie", "642_pulsante_volt_amper_batterie.bmp", 480, 490, QColor(60, 60, 60), "V/A");
  pulsante_d("pulsante apertura porte sx", "642_pulsante_apertura_porte_sx_on.bmp", 100, 526, luce_verde, "AP SX");
  pulsante_d("pulsante chiusura porte sx", "642_pulsante_chiusura_porte_sx_on.bmp", 126, 526, luce_rossa, "CH SX");
  pulsante_d("pulsante sx prova blocco porte", "642_pulsante_sx_prova_blocco_porte_on.bmp", 152, 526, luce_bianca, "BL SX");
  pulsante_d("pulsante dx prova blocco porte", "642_pulsante_dx_prova_blocco_porte_on.bmp", 178, 526, luce_bianca, "BL DX");
  pulsante_d("pulsante apertura porte dx", "642_pulsante_apertura_porte_dx_on.bmp", 204, 526, luce_verde, "AP DX");
  pulsante_d("pulsante chiusura porte dx", "642_pulsante_chiusura_porte_dx_on.bmp", 230, 526, luce_rossa, "CH DX");
  due_stati("chiave banco", "642_chiave_banco_on.bmp", 510, 488, 20, 20, chiave(0), chiave(-1.5708));
  etichette.push_back({QPointF(520, 514), "BANCO"});
  due_stati("commutatore motori 12/34", "642_selettore_indicazione_motori_posizione_1.bmp", 548, 488, 20, 20,
            chiave(-0.7854), chiave(0.7854));
  etichette.push_back({QPointF(558, 514), "MOT 12/34"});

  // Levers at the left end: the manual torque lever, then the reverser; their tracks are
  // drawn by their sprites.
  file["642_lc.bmp"] = immagine(30, 120, col_tavolo, [](QPainter& q) {
    q.fillRect(QRect(11, 2, 8, 116), col_binario);
    q.setPen(QPen(QColor(200, 200, 180), 1));
    for (int k = 0; k <= 10; ++k) q.drawLine(3, 10 + k * 10, 8, 10 + k * 10);
  });
  file["642_lc_manopola.bmp"] = sprite_su_bianco(30, 20, col_binario, [](QPainter& q) {
    q.setPen(Qt::NoPen);
    q.setBrush(QColor(30, 30, 30));
    q.drawRoundedRect(QRectF(2, 3, 26, 14), 6, 6);
    q.setBrush(QColor(150, 30, 24));
    q.drawEllipse(QPointF(15, 10), 5, 5);
  });
  voce("leva di coppia manuale", 8, 420);
  etichette.push_back({QPointF(23, 548), "MANIP."});
  file["642_lin.bmp"] = immagine(30, 80, col_tavolo, [](QPainter& q) {
    q.fillRect(QRect(11, 2, 8, 76), col_binario);
    etichetta(q, QPointF(4, 10), "A", 7);
    etichetta(q, QPointF(4, 40), "0", 7);
    etichetta(q, QPointF(4, 70), "I", 7);
  });
  file["642_lin_manopola.bmp"] = sprite_su_bianco(30, 16, col_binario, [](QPainter& q) {
    q.setPen(Qt::NoPen);
    q.setBrush(QColor(36, 36, 36));
    q.drawRoundedRect(QRectF(3, 2, 24, 12), 4, 4);
  });
  voce("leva invertitore", 52, 440);
  etichette.push_back({QPointF(67, 528), "INVERT."});
  // Brake valves at the right end, each handle turning about its valve body; the two handles'
  // press areas meet without overlapping, and nothing else lies in them.
  corpo_valvola(p, QPointF(628, 480), 14, 4, 4, 20);
  voce("freno continuo", 628, 480);
  corpo_valvola(p, QPointF(736, 480), 11, 3, 3, 14);
  voce("freno moderabile", 736, 480);
  voce("finestra esterna", finestra_x, 0);
  pannello();
  // The panel button after the panel's own records, which begin with the same words.
  voce("altri comandi", 740, 360);

  // Lay the off looks and the labels, then open the window.
  p.setCompositionMode(QPainter::CompositionMode_Source);
  for (const auto& [dove, im] : spento) p.drawImage(dove, im);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  for (const auto& [c, t] : etichette) etichetta(p, c, t, 6);
  p.end();
  // No near-white anywhere on the desk except the window.
  for (int y = 0; y < altezza; ++y)
    for (int x = 0; x < larghezza; ++x) {
      const QRgb c = banco.pixel(x, y);
      if (qRed(c) >= 248 && qGreen(c) >= 248 && qBlue(c) >= 248) banco.setPixel(x, y, qRgb(240, 240, 232));
    }
  for (int y = 0; y < altezza_scena; ++y)
    for (int x = finestra_x; x < finestra_x + larghezza_vista; ++x) banco.setPixel(x, y, qRgb(255, 255, 255));
}

const std::vector<Colore> colori = unisci({
    {{"tachimetro lancetta", 20, 20, 20}},
    manometri(aghi_manometri),
    {{"voltmetro linea lancetta", 200, 20, 20},
     {"amperometro totale lancetta", 200, 20, 20},
     {"amperometro ramo lancetta", 200, 20, 20},
     {"voltmetro amperometro batterie lancetta", 200, 20, 20},
     {"orologio cifre", 255, 170, 0}},
    maniglie_freno({{0, 0, 0}, {0, 0, 0}, {72, 72, 72}, {180, 184, 188},  // straight-air brake
                    {48, 48, 48}, {196, 200, 204}, {96, 96, 96}, {12, 12, 12}}),  // automatic brake
});

int esegui(const std::string& cartella) {
  Generatore g;
  g.disegna();
  const std::string bmp = cartella + "/642/bmp/";
  QDir().mkpath(QString::fromStdString(bmp));
  bool ok = scrivi_immagine(g.banco, bmp + "642_cabina.bmp");
  for (const auto& [nome, im] : g.file) ok = ok && scrivi_immagine(im, bmp + nome);
  ok = ok && scrivi_testo(cartella + "/642/cabina_ale642.txt", testo_layout(g.layout));
  ok = ok && scrivi_testo(cartella + "/642/colori_ale642.txt", testo_colori(colori));
  if (!ok) {
    std::fprintf(stderr, "impossibile scrivere i file in %s/642\n", cartella.c_str());
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace desk642

int main(int argc, char** argv) {
  return scrittura::principale(argc, argv, "<cartella del programma>", desk642::esegui);
}
