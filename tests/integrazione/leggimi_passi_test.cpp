// The cards' fixed sequences run from the cards' own words. Every numbered list of doc/*.md
// under a "passi" comment (tests/integrazione/passi_scheda.h reads them) is done on the running
// program as its words say, at 2.5, 5 and 10 s of scenario time between one action and the
// next, each key a real key event queued to the main window (its press, the window system's
// auto-repeat while it is held, its release; Ctrl and Shift pressed around it as a keyboard
// does), each click a real mouse press and release, taken by the program at the end of a
// frame. Each step's lamp, needle, lever or notice is read off the drawn desk and view by the
// desk reader (lettore_banco.h and the drives' readers): a wait that does not end within its
// bound, a step that costs driving errors or penalty points, a cue the program times (Space
// within 3 s) left unanswered, or a sequence not done by its time of day fails, naming the
// page and line of the step.
//
// Where a sequence begins: at the load, standing at a stop after the drive's own driver has
// brought the train there (the braking stays the drives'), just come to rest at one, at a
// chainage, after a cab-signal brake or a trip, or after another sequence. The
// program is started once a scenario; at each place a sequence begins the process forks, and
// each pace runs in a child of its own from the same frame.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/tasti.h"
#include "supervision/quantita_linea.h"
#include "tests/integrazione/leggimi_ale642.h"
#include "tests/integrazione/leggimi_e444r.h"
#include "tests/integrazione/leggimi_2310.h"
#include "tests/integrazione/leggimi_2398.h"
#include "tests/integrazione/leggimi_53417.h"
#include "tests/integrazione/leggimi_56212.h"
#include "tests/integrazione/leggimi_e444r_94541.h"
#include "tests/integrazione/leggimi_e444r_seconda_linea.h"
#include "tests/integrazione/leggimi_e646_famiglia.h"
#include "tests/integrazione/leggimi_taf.h"
#include "tests/integrazione/passi_scheda.h"
#include "tests/support/testo_file.h"

namespace vardomix::prova_leggimi_passi {
namespace {

namespace fs = std::filesystem;
namespace ps = passi_scheda;
namespace lb = lettore_banco;

// The manual's pages, beside the test fixtures in the source tree.
const fs::path cartella_doc = fs::path(VARDOMIX_FIXTURES) / ".." / ".." / "doc";

// Seconds of scenario time between one action and the next.
constexpr double passi_s[] = {2.5, 5, 10};
// A wait the card does not bound ("within …") gives up after this long; a key held until a
// reading, after a minute.
constexpr double attesa_massima_s = 300;
constexpr double tenuta_massima_s = 60;
// A lamp read as lit steady: lit for this long without going dark (a blinking one is dark
// within a second).
constexpr double fisso_s = 1.5;
// The frames: the program's own 70 a second while a hand is on a key or about to be; the
// eye's coarser ones while it only watches.
constexpr double quadro_ms = 1000.0 / 70;
constexpr double sguardo_lungo_ms = 250;

// --- keys and clicks as the window system gives them --------------------------------------------

struct evento_x {
  int chiave = 0;
  QString testo;
  quint32 codice = 0;  // the X key code, where the program looks at it (the digit row)
  Qt::KeyboardModifiers modificatori;
};

// The key event that a key of the chapters makes on an X keyboard.
evento_x evento_di(const ps::tasto_scheda& t) {
  evento_x e;
  if (t.shift & 1) e.modificatori |= Qt::ShiftModifier;
  if (t.shift & 2) e.modificatori |= Qt::ControlModifier;
  if (t.shift & 4) e.modificatori |= Qt::AltModifier;
  const int k = t.codice;
  if (k >= 'A' && k <= 'Z') {
    e.chiave = Qt::Key_A + (k - 'A');
    const char c = (t.shift & 2) ? char(k - 'A' + 1) : char((t.shift & 1) ? k : k + 32);
    e.testo = QString(QChar(c));
  } else if (k >= '0' && k <= '9') {
    e.chiave = Qt::Key_0 + (k - '0');
    e.codice = k == '0' ? 19 : quint32(9 + k - '0');
    e.testo = QString(QChar(k));
  } else if (k >= 96 && k <= 105) {
    static const quint32 tastierino[] = {90, 87, 88, 89, 83, 84, 85, 79, 80, 81};
    e.chiave = Qt::Key_0 + (k - 96);
    e.codice = tastierino[k - 96];
    e.modificatori |= Qt::KeypadModifier;
    e.testo = QString(QChar('0' + k - 96));
  } else if (k >= 112 && k <= 123) {
    e.chiave = Qt::Key_F1 + (k - 112);
  } else {
    static const std::map<int, int> altri = {{32, Qt::Key_Space}, {33, Qt::Key_PageUp}, {34, Qt::Key_PageDown},
                                             {35, Qt::Key_End},   {36, Qt::Key_Home},   {37, Qt::Key_Left},
                                             {38, Qt::Key_Up},    {39, Qt::Key_Right},  {40, Qt::Key_Down},
                                             {19, Qt::Key_Pause}, {13, Qt::Key_Return}, {27, Qt::Key_Escape}};
    const auto i = altri.find(k);
    if (i != altri.end()) e.chiave = i->second;
    if (k == 32) e.testo = " ";
  }
  return e;
}

// The key the program reads from that event, as its key translation gives it: the test can
// type a key only when this is the key meant.
bool si_batte(const ps::tasto_scheda& t) {
  const evento_x e = evento_di(t);
  const TastoTradotto d = traduci_tasto(e.chiave, unsigned(e.modificatori.toInt()), e.codice, true);
  return e.chiave != 0 && d.KeyCode == t.codice && d.Shift == t.shift;
}

QWidget* finestra() { return Form1.widget_esistente(); }

void accoda_tasto(int chiave, Qt::KeyboardModifiers m, quint32 codice, const QString& testo, bool giu, bool ripetuto) {
  QWidget* f = finestra();
  if (f == nullptr || f->windowHandle() == nullptr) return;
  QCoreApplication::postEvent(f->windowHandle(), new QKeyEvent(giu ? QEvent::KeyPress : QEvent::KeyRelease, chiave, m,
                                                                codice, 0, 0, testo, ripetuto));
}

// The driver's hands on the keyboard and the mouse. A held key repeats as X repeats it (after
// 660 ms, 25 a second: a release and a press, both marked as repeats).
struct mani {
  struct giu {
    ps::tasto_scheda t;
    double premuto_alle = 0;
    double ripeti_alle = 0;
  };
  std::vector<giu> tasti;
  double mouse_su_alle = -1;
  QPoint mouse_dove;

  void premi(const ps::tasto_scheda& t) {
    const evento_x e = evento_di(t);
    if (t.shift & 2) accoda_tasto(Qt::Key_Control, Qt::ControlModifier, 37, {}, true, false);
    if (t.shift & 1) accoda_tasto(Qt::Key_Shift, e.modificatori & Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::ControlModifier), 50, {}, true, false);
    accoda_tasto(e.chiave, e.modificatori, e.codice, e.testo, true, false);
    tasti.push_back({t, ora_simulata, ora_simulata + 0.66});
  }
  void rilascia(const ps::tasto_scheda& t) {
    const evento_x e = evento_di(t);
    accoda_tasto(e.chiave, e.modificatori, e.codice, e.testo, false, false);
    if (t.shift & 1) accoda_tasto(Qt::Key_Shift, e.modificatori & Qt::KeyboardModifiers(Qt::ControlModifier), 50, {}, false, false);
    if (t.shift & 2) accoda_tasto(Qt::Key_Control, Qt::NoModifier, 37, {}, false, false);
    tasti.erase(std::remove_if(tasti.begin(), tasti.end(),
                               [&t](const giu& g) { return g.t.codice == t.codice && g.t.shift == t.shift; }),
                tasti.end());
  }
  bool tiene(const ps::tasto_scheda& t) const {
    return std::any_of(tasti.begin(), tasti.end(), [&t](const giu& g) { return g.t.codice == t.codice && g.t.shift == t.shift; });
  }
  // A press and, 0.2 s on, the release of the left button on a point of the main form.
  void clic(const POINTAPI& p) {
    QWidget* f = finestra();
    QWidget* area = Form1.area_disegno();  // the form's own coordinates: its area below the menu bar
    if (f == nullptr || f->windowHandle() == nullptr || area == nullptr) return;
    mouse_dove = area->mapTo(f->window(), QPoint(p.x, p.y));
    const QPointF g = f->window()->mapToGlobal(QPointF(mouse_dove));
    QCoreApplication::postEvent(f->window()->windowHandle(),
                                new QMouseEvent(QEvent::MouseButtonPress, QPointF(mouse_dove), g, Qt::LeftButton,
                                                Qt::LeftButton, Qt::NoModifier));
    mouse_su_alle = ora_simulata + 0.2;
  }
  // Once a frame: the auto-repeat of the held keys, the mouse button let go when due.
  void ogni_quadro() {
    for (giu& g : tasti)
      if (ora_simulata >= g.ripeti_alle) {
        const evento_x e = evento_di(g.t);
        accoda_tasto(e.chiave, e.modificatori, e.codice, e.testo, false, true);
        accoda_tasto(e.chiave, e.modificatori, e.codice, e.testo, true, true);
        g.ripeti_alle = std::max(g.ripeti_alle + 0.04, ora_simulata);
      }
    if (mouse_su_alle >= 0 && ora_simulata >= mouse_su_alle) {
      QWidget* f = finestra();
      if (f != nullptr && f->window()->windowHandle() != nullptr)
        QCoreApplication::postEvent(f->window()->windowHandle(),
                                    new QMouseEvent(QEvent::MouseButtonRelease, QPointF(mouse_dove),
                                                    f->window()->mapToGlobal(QPointF(mouse_dove)), Qt::LeftButton,
                                                    Qt::NoButton, Qt::NoModifier));
      mouse_su_alle = -1;
    }
  }
  bool occupate() const { return !tasti.empty() || mouse_su_alle >= 0; }
};

// --- the desks as the cards name them --------------------------------------------------------------

// A lamp (lit or not), a needle, lever or printed row (its reading, in `unita`, its scale's
// smallest division, its named marks), or an element with states of its own ("the desk key
// is in"). The names are the cards', without "the"; a lamp is also "<name> lamp".
struct elemento_banco {
  std::vector<std::string> nomi;
  std::function<bool()> accesa;
  std::function<double()> lettura;
  double divisione = 0;
  std::string unita;
  std::vector<std::pair<std::string, double>> segni;
  std::vector<std::pair<std::string, std::function<bool()>>> stati;
};
elemento_banco lampada(std::vector<std::string> nomi, std::function<bool()> f) {
  elemento_banco e;
  for (const std::string& n : std::vector<std::string>(nomi)) nomi.push_back(n + " lamp");
  e.nomi = std::move(nomi);
  e.accesa = std::move(f);
  return e;
}
elemento_banco ago(std::vector<std::string> nomi, std::function<double()> f, double divisione, std::string unita,
                   std::vector<std::pair<std::string, double>> segni = {}) {
  elemento_banco e;
  e.nomi = std::move(nomi);
  e.lettura = std::move(f);
  e.divisione = divisione;
  e.unita = std::move(unita);
  e.segni = std::move(segni);
  return e;
}
elemento_banco con_stati(std::vector<std::string> nomi, std::vector<std::pair<std::string, std::function<bool()>>> s) {
  elemento_banco e;
  e.nomi = std::move(nomi);
  e.stati = std::move(s);
  return e;
}

elemento_banco con_stati(elemento_banco e, std::vector<std::pair<std::string, std::function<bool()>>> s) {
  e.stati = std::move(s);
  return e;
}

struct punto_banco {
  std::vector<std::string> nomi;
  std::function<POINTAPI()> dove;  // a point inside the element on the main form
};

struct banco_scheda {
  std::string file_tasti;  // the vehicle's key file below the program folder
  std::vector<elemento_banco> elementi;
  std::vector<punto_banco> clic;
};

// The texts drawn over the view while a child runs its chain: the evaluation among them.
leggimi_valutazione::registro_valutazione disegni_del_figlio;

// What every desk shows the same way: the rows over the view (printed, read as printed), and
// the evaluation drawn over the view at the end of the run.
// A row not shown reads nothing (no condition on it holds).
double riga_mostrata(int voce) { return lb::riga_mostrata(voce) ? lb::riga(voce) : NAN; }
void righe_comuni(banco_scheda& b) {
  b.elementi.push_back(ago({"chainage row", "\"Progressiva km\" row"}, [] { return riga_mostrata(124); }, 0.001, "km"));
  b.elementi.push_back(ago({"permitted-speed row", "\"Velocità ammessa km/h\" row"}, [] { return riga_mostrata(120); }, 1,
                           "km/h"));
  b.elementi.push_back(con_stati({"evaluation"}, {{"shows", [] { return disegni_del_figlio.disegnata(); }}}));
}

banco_scheda banco_e444r() {
  namespace b4 = lb::e444r_banco;
  banco_scheda b;
  b.file_tasti = "444r/tasti_444r.txt";
  const double q = lb::e444r_quadrante_freno_continuo;
  b.elementi = {
      // The handle stops at the red band's end, 2.73 bar, below the quadrant's 3.0 tick.
      con_stati(ago({"FRENO CONTINUO handle", "brake valve's handle", "handle"}, [] { return b4::freno_continuo(); }, q, "bar",
                    {{"the 5.0 tick", 5.0}, {"the green band's 5.0 tick", 5.0}, {"running", 5.1}, {"the green band's edge", 4.9},
                     {"step 1", 4.75}, {"step 2", 4.6}, {"step 3", 4.45}, {"step 4", 4.3}, {"the 3.0 tick", 3.0}}),
                {{"stands at its stop", [] { return b4::freno_continuo() <= 2.76; }}}),
      ago({"FRENO MODERABILE handle", "straight-air handle"}, [] { return b4::freno_moderabile(); },
          lb::e444r_quadrante_freno_moderabile, ""),
      ago({"REGOL. A", "REGOL. A handle", "REGOL. A lever"}, [] { return b4::regolazione_avviamento(); },
          lb::e444r_scala_regolazione, "A", {{"the 300 mark", 300}, {"the 650 mark", 650}, {"the 1000 mark", 1000}}),
      ago({"brake pipe needle", "CONDOTTA needle"}, [] { return b4::condotta(); }, lb::divisioni_e444r.doppio_manometro, "bar"),
      ago({"BARILOTTO needle"}, [] { return b4::barilotto(); }, lb::divisioni_e444r.doppio_manometro, "bar"),
      ago({"SERB. needle"}, [] { return b4::serbatoi(); }, lb::divisioni_e444r.serbatoi, "bar"),
      ago({"CIL. needles", "CIL. gauges", "CIL. 1 gauge"}, [] { return b4::cilindri(); }, lb::divisioni_e444r.cilindri, "bar"),
      ago({"LINEA kV"}, [] { return b4::voltmetro_linea() / 1000; }, lb::divisioni_e444r.voltmetro_linea / 1000, "kV"),
      ago({"speedometer"}, [] { return b4::tachimetro(); }, lb::divisioni_e444r.tachimetro, "km/h"),
      ago({"battery voltmeter"}, [] { return b4::voltmetro_batterie(); }, lb::divisioni_e444r.voltmetro_batterie, "V"),
      con_stati({"notch display"},
                {{"shows S 01", [] { return leggimi_e444r::tacca_mostrata() == 1 && lb::al_segno(b4::leva_combinazione(), 0.5, 0.25); }},
                 {"shows no notch", [] { return leggimi_e444r::tacca_mostrata() == 0; }},
                 {"blinks its bar", leggimi_e444r::blocco_trazione_mostrato},
                 {"shows M", [] { return display_modo == 4; }},
                 {"shows M 01", [] { return display_modo == 4 && leggimi_e444r::tacca_mostrata() == 1; }},
                 {"shows M 02", [] { return display_modo == 4 && leggimi_e444r::tacca_mostrata() == 2; }},
                 {"shows M 03", [] { return display_modo == 4 && leggimi_e444r::tacca_mostrata() == 3; }},
                 {"shows M 04", [] { return display_modo == 4 && leggimi_e444r::tacca_mostrata() == 4; }},
                 {"shows M 05", [] { return display_modo == 4 && leggimi_e444r::tacca_mostrata() == 5; }},
                 {"shows M 06", [] { return display_modo == 4 && leggimi_e444r::tacca_mostrata() == 6; }}}),
      con_stati({"field-weakening digits"}, {{"read pp", [] { return indebolimento_campo == 0; }},
                                             {"read 55", [] { return indebolimento_campo == 5; }}}),
      con_stati({"COMB. lever"}, {{"is at 0", [] { return lb::al_segno(b4::leva_combinazione(), 0, 0.25); }},
                                  {"is at S", [] { return lb::al_segno(b4::leva_combinazione(), 0.5, 0.25); }},
                                  {"is at P", [] { return lb::al_segno(b4::leva_combinazione(), 1, 0.25); }}}),
      con_stati({"INV. lever"}, {{"is at AV", [] { return lb::al_segno(b4::leva_invertitore(), 1, 0.5); }},
                                 {"is at 0", [] { return lb::al_segno(b4::leva_invertitore(), 0.5, 0.5); }}}),
      con_stati({"hand-brake wheel"}, {{"stands off", lb::freno_a_mano_tolto}, {"stands on", lb::freno_a_mano_dato}}),
      lampada({"RIC", "yellow RIC"}, [] { return rs_spia_riconoscimento_disegnata == 1; }),
      lampada({"RIA", "blue RIA"}, [] { return rs_spia_riarmo_freno_disegnata == 1; }),
      lampada({"IR AP", "red IR AP"}, [] { return leggimi_e444r::spia_ir_ap_accesa(); }),
      lampada({"REC", "yellow REC"}, [] { return leggimi_e444r::spia_rec_accesa(); }),
      con_stati({"desk key"}, {{"is out", [] { return chiave_banco_disegnata == 0; }}, {"is in", [] { return chiave_banco_disegnata == 1; }}}),
  };
  b.clic = {{{"desk key"}, [] { return POINTAPI{posizione_chiave_banco.x + 8, posizione_chiave_banco.y + 8}; }}};
  righe_comuni(b);
  return b;
}

banco_scheda banco_e646(const char* file_tasti) {
  namespace b6 = leggimi_e646_famiglia::banco_e646;
  banco_scheda b;
  b.file_tasti = file_tasti;
  const double bar = lb::divisioni_e646.doppio_manometro;
  b.elementi = {
      ago({"white needle"}, [] { return b6::ago_bianco(); }, bar, "bar"),
      ago({"red needle"}, [] { return b6::ago_rosso(); }, bar, "bar"),
      ago({"SERB. needle"}, [] { return lb::e646_banco::serbatoi(); }, lb::divisioni_e646.serbatoi, "bar"),
      ago({"CIL needle"}, [] { return lb::e646_banco::cilindri(); }, lb::divisioni_e646.cilindri, "bar"),
      ago({"kV LINEA", "kV LINEA needle"}, [] { return lb::e646_banco::voltmetro_linea() / 1000; },
          lb::divisioni_e646.voltmetro_linea / 1000, "kV"),
      ago({"A MOTORI", "A MOTORI needle"}, [] { return b6::amperometro(); }, lb::divisioni_e646.amperometro_linea, "A"),
      ago({"speedometer"}, [] { return b6::tachimetro(); }, lb::divisioni_e646.tachimetro, "km/h"),
      ago({"COMBINATORE handle"}, [] { return lb::e646_banco::combinatore(); }, 1, "", {{"notch 0", 0}}),
      con_stati({"hand-brake wheel"}, {{"stands off", lb::freno_a_mano_tolto}, {"stands on", lb::freno_a_mano_dato}}),
      lampada({"breaker lamp", "lamp right of INT. RAPIDO"}, leggimi_e646_famiglia::lampada_interruttore),
      lampada({"lamp beside REC", "lamp right of REC"}, [] { return spia_rec == 1; }),
      lampada({"RIC", "blue RIC"}, leggimi_e646_famiglia::lampada_ric),
      lampada({"RIARMO", "red RIARMO"}, [] { return rs_spia_riarmo_freno_disegnata == 1; }),
      // The four grouping lamps (S, SP, P and the second SP) looked at together: lit while any is.
      lampada({"every grouping lamp"}, [] { return !b6::gruppi_spenti(); }),
      ago({"V BATT.", "V BATT. needle"}, [] { return lb::voltmetro_batterie(lb::divisioni_e646); },
          lb::divisioni_e646.voltmetro_batterie, "V"),
      // The block signal after Prato as the view shows it (its top lamp: 2 red, 3 and more a proceed aspect).
      con_stati({"block signal"}, {{"shows red", [] { return vista_segnali::lampada_segnale(46) == 2; }},
                                   {"shows green", [] { return vista_segnali::lampada_segnale(46) >= 3; }}}),
      // What the driver hears of the shunter's work between the cars.
      con_stati({"coaches' brake pipe"}, {{"is heard blown down", [] { return leggimi_sera::suona(buffer_taglio_scarica); }}}),
      con_stati({"link"}, {{"is heard dropping", [] { return leggimi_sera::suona(buffer_taglio_maglia); }},
                           {"is heard made", [] { return leggimi_sera::suona(buffer_aggancio_maglia); }}}),
  };
  righe_comuni(b);
  return b;
}

banco_scheda banco_taf() {
  namespace t = leggimi_taf;
  banco_scheda b;
  b.file_tasti = "Taf/tasti_TAF.txt";
  b.elementi = {
      lampada({"ATT", "yellow ATT"}, t::spia_attesa),
      lampada({"IR", "red IR"}, t::spia_ir_aperto),
      lampada({"FM", "red FM"}, t::spia_freno_a_molla_accesa),
      lampada({"CF", "red CF"}, t::spia_carrello_frenato_accesa),
      lampada({"P", "green P"}, t::spia_porte_chiuse),
      lampada({"F", "blue F"}, t::spia_fari_accesa),
      lampada({"small white lamp", "white cab-signal lamp"}, t::spia_rs_accesa),
      lampada({"blue button", "blue re-arm button"}, t::riarmo_acceso),
      lampada({"yellow button", "yellow acknowledge button"}, t::riconoscimento_acceso),
      con_stati({"gold bar"}, {{"stands in the keyhole", t::chiave_inserita}, {"is gone from the keyhole", [] { return !t::chiave_inserita(); }}}),
      con_stati({"desk key"}, {{"is in", t::chiave_inserita}, {"is out", [] { return !t::chiave_inserita(); }}}),
      con_stati({"left screen"}, {{"lights", t::schermo_sinistro_acceso},
                                  {"lights on its first page", [] { return pagina_monitor_sx_disegnata == 1; }},
                                  {"goes black", [] { return !t::schermo_sinistro_acceso(); }}}),
      ago({"left screen's needle", "needle of the left screen"}, [] { return t::tensione_letta() / 1000; }, 0.25, "kV"),
      ago({"red needle", "red needle of the brake gauge"}, t::condotta_letta, 0.5, "bar"),
      ago({"SP needle"}, t::serbatoi_letti, 0.5, "bar"),
      ago({"brake valve's handle", "red handle"}, t::valvola_letta, 0.1, "bar", {{"running", 5.1}}),
      con_stati({"brake valve's red handle"}, {{"stops at the end of its travel", t::valvola_a_fondo}}),
      con_stati({"blue knob"}, {{"is at the bottom", t::leva_a_zero},
                                {"is at the first mark", t::leva_al_primo_segno},
                                {"is at the middle mark", t::leva_a_meta}}),
      con_stati({"straight-air handle"}, {{"is fully over", t::moderabile_a_fondo}, {"is back", t::moderabile_sfrenato}}),
      ago({"kN needle"}, t::ago_kn, lb::taf_chilonewton, "kN"),
      ago({"speedometer"}, t::tachimetro, 5, "km/h"),
      ago({"V imp"}, t::velocita_impostata_letta, 5, "km/h"),
  };
  b.clic = {{{"desk key", "black ring of the desk key"}, [] { return POINTAPI{posizione_chiave_banco.x + 10, posizione_chiave_banco.y + 10}; }}};
  righe_comuni(b);
  return b;
}

banco_scheda banco_ale642() {
  namespace a = leggimi_ale642;
  const lb::divisioni_banco& d = lb::divisioni_ale642;
  banco_scheda b;
  b.file_tasti = "642/tasti_ale642.txt";
  b.elementi = {
      lampada({"IR CH", "red IR CH"}, a::spia_ir_ch),
      lampada({"IR AP", "green IR AP"}, [] { return a::bipolare() && ir_chiuso == 0; }),
      lampada({"AT1", "amber AT1"}, a::spia_at1),
      lampada({"VENT", "yellow VENT"}, a::spia_vent),
      lampada({"TRAZ", "green TRAZ"}, a::spia_traz),
      lampada({"COAST", "white COAST"}, a::spia_coast),
      lampada({"PORTE", "PORTE lamps", "two PORTE lamps"}, a::spia_porte),
      lampada({"RS", "white RS"}, a::spia_rs),
      lampada({"RIC", "yellow RIC"}, a::spia_ric),
      lampada({"RIARMO", "red RIARMO"}, a::spia_riarmo),
      lampada({"FRENO MANO", "panel's FRENO MANO"}, a::spia_freno_a_mano),
      lampada({"GS", "yellow GS"}, a::spia_gs),
      lampada({"FREN", "amber FREN"}, a::spia_fren),
      con_stati({"further-controls panel"}, {{"shows", a::pannello_aperto}, {"is gone", [] { return !a::pannello_aperto(); }}}),
      ago({"CONDOTTA needle"}, a::condotta, d.doppio_manometro, "bar"),
      ago({"SERBATOI needle"}, a::serbatoi, d.serbatoi, "bar"),
      ago({"kV bar"}, [] { return a::voltmetro() / 1000; }, d.voltmetro_linea / 1000, "kV"),
      ago({"speedometer"}, a::tachimetro, d.tachimetro, "km/h"),
      // The handle stops at its emergency end, 2.7 bar.
      con_stati(ago({"brake valve", "brake valve's handle"}, a::valvola, 0.1, "bar", {{"running", 5.1}}),
                {{"stops at its emergency end", [] { return a::valvola() <= 2.75; }}}),
      con_stati({"MANIP. knob", "torque lever"}, {{"is at the top", a::leva_in_cima}, {"is at 0", a::leva_a_zero}}),
      con_stati({"INVERT. lever"}, {{"is at 0", a::invertitore_a_zero}, {"is at A", a::invertitore_avanti}}),
      con_stati({"straight-air handle"}, {{"is off", a::moderabile_sfrenato}, {"is fully on", a::moderabile_a_fondo}}),
      con_stati({"BANCO knob"}, {{"is turned in", a::chiave_inserita}, {"is turned back", [] { return !a::chiave_inserita(); }}}),
      con_stati({"BIPOLARE switch"}, {{"is on", a::bipolare}}),
  };
  b.clic = {{{"BANCO knob"}, [] { return POINTAPI{posizione_chiave_banco.x + 10, posizione_chiave_banco.y + 10}; }}};
  righe_comuni(b);
  return b;
}

// The scenarios the cards' sequences name, their vehicle's desk.
std::optional<banco_scheda> banco_dello_scenario(const std::string& scenario) {
  static const std::set<std::string> e444r = {"Prato_Vaiano_544", "Prato_Vaiano_94541", "Borgonuovo_Roccalta_6231",
                                              "Borgonuovo_Roccalta_6201", "Borgonuovo_Roccalta_6201B"};
  if (e444r.count(scenario)) return banco_e444r();
  if (scenario == "Prato_Vaiano_2310" || scenario == "Prato_Vaiano_2398") return banco_e646("646/tasti_646.txt");
  if (scenario == "Prato_Vaiano_53417" || scenario == "Prato_Vaiano_56212") return banco_e646("645/tasti_645.txt");
  if (scenario == "Prato_Vaiano_4212" || scenario == "Borgonuovo_Roccalta_6235") return banco_taf();
  if (scenario == "Prato_Vaiano_18560" || scenario == "Prato_Vaiano_18562") return banco_ale642();
  return std::nullopt;
}

// --- conditions read on the desk -----------------------------------------------------------------

// A condition made live: `inizia` when its wait begins (it may take a reading to compare with),
// `vale` in each frame, `letto` what the desk showed of it at the last look.
struct condizione_viva {
  std::function<void()> inizia = [] {};
  std::function<bool()> vale;
  std::function<std::string()> letto = [] { return std::string(); };
};

std::string numero(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.6g", v);
  return b;
}

// The texts written over the view this frame: the information rows and the stop panel.
bool scritto_sulla_vista(const std::string& t) {
  for (const auto& righe : {righe_informazioni(), righe_fermata_partenza()})
    for (const testo_scena& r : righe)
      if (r.testo.find(t) != std::string::npos) return true;
  return false;
}

std::optional<condizione_viva> condizione_notizia(const std::string& testo, std::string& errore) {
  const size_t chiusa = testo.find('"', 1);
  if (chiusa == std::string::npos) {
    errore = "an unclosed quote";
    return std::nullopt;
  }
  const std::string t = testo.substr(1, chiusa - 1);
  std::string resto = ps::senza_spazi_ai_lati(testo.substr(chiusa + 1));
  if (ps::inizia(resto, "row ")) resto = resto.substr(4);
  condizione_viva c;
  auto visto = std::make_shared<bool>(false);
  if (resto == "shows" || resto == "is shown" || resto == "shows again") {
    // A notice that blinks has shown once it has been seen.
    c.inizia = [visto] { *visto = false; };
    c.vale = [t, visto] { return *visto = *visto || scritto_sulla_vista(t); };
  } else if (resto == "is gone" || resto == "goes") {
    c.vale = [t] { return !scritto_sulla_vista(t); };
  } else {
    errore = "a notice \"" + t + "\" " + resto + "?";
    return std::nullopt;
  }
  c.letto = [t] { return "\"" + t + "\" " + (scritto_sulla_vista(t) ? "shown" : "not shown"); };
  return c;
}

// A value of a needle's condition: a number with the needle's unit or none, or one of its marks.
std::optional<double> valore_scritto(const elemento_banco& e, const std::string& s, std::string& errore) {
  for (const auto& [nome, v] : e.segni)
    if (s == nome) return v;
  char* fine = nullptr;
  const double v = std::strtod(s.c_str(), &fine);
  if (fine == s.c_str()) {
    errore = "\"" + s + "\" is no reading of the " + e.nomi[0];
    return std::nullopt;
  }
  const std::string unita = ps::senza_spazi_ai_lati(fine);
  if (!unita.empty() && unita != e.unita) {
    errore = "the " + e.nomi[0] + " reads " + e.unita + ", not " + unita;
    return std::nullopt;
  }
  return v;
}

std::optional<condizione_viva> condizione_ago(const elemento_banco& e, const std::string& stato, std::string& errore) {
  const double q = e.divisione / 4;  // a reading at a mark is within a quarter division of it
  const std::string nome = e.nomi[0], unita = e.unita;
  auto lettura = e.lettura;
  auto ultima = std::make_shared<double>(NAN);
  auto leggi = [lettura, ultima] { return *ultima = lettura(); };
  condizione_viva c;
  c.letto = [nome, ultima, unita] { return "the " + nome + " read " + numero(*ultima) + (unita.empty() ? "" : " " + unita); };
  struct forma {
    const char* prima;
    const char* dopo;
    int confronto;  // 0 at, 1 at or more, -1 at or less, 2 more than, -2 less than, 3 reaches
  };
  static const forma forme[] = {
      {"reads below ", "", -2}, {"falls below ", "", -2}, {"is below ", "", -2}, {"reads above ", "", 2},
      {"is above ", "", 2},     {"is past ", "", 2},      {"rises past ", "", 2}, {"reads more than ", "", 2},
      {"reaches ", "", 3},      {"reads ", " or more", 1}, {"reads ", " or less", -1}, {"reads ", "", 0},
      {"is at ", "", 0},
  };
  for (const forma& f : forme) {
    if (!ps::inizia(stato, f.prima) || !ps::finisce(stato, f.dopo)) continue;
    const std::string v = stato.substr(std::strlen(f.prima), stato.size() - std::strlen(f.prima) - std::strlen(f.dopo));
    const std::optional<double> x = valore_scritto(e, v, errore);
    if (!x) return std::nullopt;
    const double m = *x;
    switch (f.confronto) {
      case 0: c.vale = [leggi, m, q] { return std::abs(leggi() - m) <= q + 1e-9; }; break;
      case 1: c.vale = [leggi, m, q] { return leggi() >= m - q - 1e-9; }; break;
      case -1: c.vale = [leggi, m, q] { return leggi() <= m + q + 1e-9; }; break;
      case 2: c.vale = [leggi, m] { return leggi() > m; }; break;
      case -2: c.vale = [leggi, m] { return leggi() < m; }; break;
      default: {
        // From where it stood when the wait began, to the mark or past it.
        auto sopra = std::make_shared<bool>(true);
        c.inizia = [leggi, m, sopra] { *sopra = leggi() > m; };
        c.vale = [leggi, m, q, sopra] {
          const double r = leggi();
          return *sopra ? r <= m + q + 1e-9 : r >= m - q - 1e-9;
        };
      }
    }
    return c;
  }
  // "falls by 10 m" ("rises by"): the reading that much lower (higher) than when the wait began (a
  // chainage in km, the metres written): the train gone on that far the way the chainage runs.
  for (const char* verso : {"falls by ", "rises by "})
    if (ps::inizia(stato, verso) && ps::finisce(stato, " m") && e.unita == "km") {
      const double metri = std::atof(stato.c_str() + std::strlen(verso)) * (verso[0] == 'f' ? 1 : -1);
      auto da = std::make_shared<double>(0);
      c.inizia = [leggi, da] { *da = leggi(); };
      c.vale = [leggi, da, metri] { return (*da - leggi()) * 1000 * (metri > 0 ? 1 : -1) >= std::abs(metri) - 1e-6; };
      return c;
    }
  // "is 50 m on": moved that far since the wait began (a chainage in km, the metres written).
  if (ps::inizia(stato, "is ") && ps::finisce(stato, " m on") && e.unita == "km") {
    const double metri = std::atof(stato.c_str() + 3);
    auto da = std::make_shared<double>(0);
    c.inizia = [leggi, da] { *da = leggi(); };
    c.vale = [leggi, da, metri] { return std::abs(leggi() - *da) * 1000 >= metri - 1e-6; };
    return c;
  }
  errore = "the " + nome + " " + stato + "?";
  return std::nullopt;
}

std::optional<condizione_viva> condizione_lampada(const elemento_banco& e, const std::string& stato, std::string& errore) {
  auto accesa = e.accesa;
  const std::string nome = e.nomi[0];
  condizione_viva c;
  c.letto = [accesa, nome] { return nome + (accesa() ? " lit" : " dark"); };
  // Two lamps of one name ("the PORTE lamps") go out and light together.
  if (stato == "lights" || stato == "light" || stato == "is lit" || stato == "are lit" || stato == "comes on") {
    c.vale = accesa;
  } else if (stato == "goes out" || stato == "go out" || stato == "is dark" || stato == "are dark" || stato == "is out" ||
             stato == "goes dark") {
    c.vale = [accesa] { return !accesa(); };
  } else if (stato == "is lit steady" || stato == "stays lit" || stato == "lights steady" || stato == "stays dark") {
    // Lit (or dark) that long without a blink: a flashing lamp has stopped.
    const bool luce = stato != "stays dark";
    auto dal = std::make_shared<double>(-1);
    c.inizia = [dal] { *dal = -1; };
    c.vale = [accesa, dal, luce] {
      if (accesa() != luce) *dal = -1;
      else if (*dal < 0) *dal = ora_simulata;
      return *dal >= 0 && ora_simulata - *dal >= fisso_s;
    };
  } else {
    errore = nome + " " + stato + "?";
    return std::nullopt;
  }
  return c;
}

// One condition of a desk, by its words; nullopt and the reason where they name nothing of it.
std::optional<condizione_viva> condizione_semplice(const banco_scheda& b, std::string t, std::string& errore) {
  if (ps::inizia(t, "the ")) t = t.substr(4);
  if (!t.empty() && t[0] == '"') return condizione_notizia(t, errore);
  const elemento_banco* scelto = nullptr;
  size_t lungo = 0;
  for (const elemento_banco& e : b.elementi)
    for (const std::string& n : e.nomi)
      if (n.size() > lungo && t.size() > n.size() && ps::inizia(t, n) && t[n.size()] == ' ') {
        scelto = &e;
        lungo = n.size();
      }
  if (scelto == nullptr) {
    errore = "\"" + t + "\" names nothing of this desk";
    return std::nullopt;
  }
  const std::string stato = t.substr(lungo + 1);
  for (const auto& [frase, f] : scelto->stati)
    if (stato == frase) {
      condizione_viva c;
      c.vale = f;
      const std::string nome = scelto->nomi[0];
      auto g = f;
      c.letto = [nome, frase = frase, g] { return "the " + nome + (g() ? " " : " not: ") + frase; };
      return c;
    }
  if (scelto->accesa) return condizione_lampada(*scelto, stato, errore);
  if (scelto->lettura) return condizione_ago(*scelto, stato, errore);
  errore = "the " + scelto->nomi[0] + " " + stato + "?";
  return std::nullopt;
}

// A condition, or several joined by "and", all of which must hold.
std::optional<condizione_viva> condizione(const banco_scheda& b, const std::string& t, std::string& errore) {
  if (auto c = condizione_semplice(b, t, errore)) return c;
  const std::string primo_errore = errore;
  std::vector<condizione_viva> parti;
  for (size_t da = 0;;) {
    const size_t e = t.find(" and ", da);
    std::optional<condizione_viva> c = condizione_semplice(b, t.substr(da, e == std::string::npos ? std::string::npos : e - da), errore);
    if (!c) {
      if (parti.empty()) errore = primo_errore;
      return std::nullopt;
    }
    parti.push_back(*c);
    if (e == std::string::npos) break;
    da = e + 5;
  }
  if (parti.size() < 2) {
    errore = primo_errore;
    return std::nullopt;
  }
  condizione_viva c;
  c.inizia = [parti] {
    for (const condizione_viva& p : parti) p.inizia();
  };
  // Every part looked at each frame (a steady lamp counts its time).
  c.vale = [parti] {
    bool tutte = true;
    for (const condizione_viva& p : parti) tutte = p.vale() && tutte;
    return tutte;
  };
  c.letto = [parti] {
    std::string s;
    for (const condizione_viva& p : parti) s += (s.empty() ? "" : ", ") + p.letto();
    return s;
  };
  return c;
}

const punto_banco* punto_di_clic(const banco_scheda& b, const std::string& nome) {
  for (const punto_banco& p : b.clic)
    if (std::find(p.nomi.begin(), p.nomi.end(), nome) != p.nomi.end()) return &p;
  return nullptr;
}

// The keys a key file binds (shift bits, key code).
std::set<std::pair<int, int>> tasti_legati(const std::string& file) {
  std::set<std::pair<int, int>> l;
  std::istringstream in(prova::leggi_file(file));
  for (std::string r; std::getline(in, r);) {
    if (r.rfind("\"(", 0) != 0) continue;
    const size_t chiusa = r.rfind('"');
    int shift = 0, codice = 0;
    if (std::sscanf(r.c_str() + chiusa + 1, " , %d , %d", &shift, &codice) == 2) l.insert({shift, codice});
  }
  return l;
}

// Everything of a sequence that its desk cannot read or its keyboard cannot type, "<file>:<line>: …".
std::vector<std::string> cio_che_non_si_legge(const ps::sequenza& q) {
  std::vector<std::string> e = q.errori;
  const std::optional<banco_scheda> b = banco_dello_scenario(q.attributo("scenario"));
  if (!b) {
    e.push_back(q.file + ":" + std::to_string(q.riga) + ": no desk table for scenario " + q.attributo("scenario"));
    return e;
  }
  const std::set<std::pair<int, int>> legati = tasti_legati(std::string(VARDOMIX_PROGRAMMA_BUILD) + "/" + b->file_tasti);
  std::function<void(const ps::azione&)> verifica = [&](const ps::azione& a) {
    const std::string dove = q.file + ":" + std::to_string(a.riga) + ": \"" + a.testo + "\": ";
    for (const ps::tasto_scheda& t : a.tasti) {
      if (!legati.count({t.shift, t.codice})) e.push_back(dove + t.nome + " is bound to nothing in " + b->file_tasti);
      if (!si_batte(t)) e.push_back(dove + "the test cannot type " + t.nome);
    }
    if (a.tipo == ps::tipo_azione::clic && punto_di_clic(*b, a.elemento) == nullptr)
      e.push_back(dove + "\"" + a.elemento + "\" is nothing to click on this desk");
    if (ps::ha_condizione(a) || a.tipo == ps::tipo_azione::ogni_volta) {
      std::string errore;
      if (!condizione(*b, a.condizione.testo, errore)) e.push_back(dove + errore);
    }
    for (const ps::azione& d : a.dopo) verifica(d);
  };
  for (const ps::passo& p : q.passi)
    for (const ps::azione& a : p.azioni) verifica(a);
  return e;
}

// Every sequence of the manual's pages.
std::vector<ps::sequenza> tutte_le_sequenze() {
  std::vector<ps::sequenza> s;
  std::vector<fs::path> pagine;
  for (const fs::directory_entry& f : fs::directory_iterator(cartella_doc))
    if (f.path().extension() == ".md") pagine.push_back(f.path());
  std::sort(pagine.begin(), pagine.end());
  for (const fs::path& p : pagine) {
    std::vector<ps::sequenza> q = ps::sequenze_della_pagina(prova::leggi_file(p.string()), "doc/" + p.filename().string());
    s.insert(s.end(), q.begin(), q.end());
  }
  return s;
}

// --- a sequence done ------------------------------------------------------------------------------

std::string ora_scritta(double s) {
  char b[40];
  const long n = std::lround(s);
  std::snprintf(b, sizeof b, "%ld:%02ld:%02ld", n / 3600, n / 60 % 60, n % 60);
  return b;
}
double ora_del_giorno() { return ore * 3600.0 + minuti * 60 + secondi; }

// The chain of sequences one child does at one pace, step by step, action by action.
class esecuzione {
 public:
  esecuzione(std::vector<const ps::sequenza*> catena, banco_scheda banco, double passo)
      : catena_(std::move(catena)), banco_(std::move(banco)), passo_(passo) {}

  std::vector<std::string> guasti;
  bool finita() const { return finita_; }

  // Once a frame, after the program's events; the frame to come, ms.
  double quadro() {
    if (finita_) return sguardo_lungo_ms;
    disegni_del_figlio.sfoltisci();
    mani_.ogni_quadro();
    regole();
    if (!guasti.empty()) return chiudi();
    if (!avanza()) return chiudi();
    const bool vicino = prossima_azione_alle_ - ora_simulata < 1 || std::any_of(regole_.begin(), regole_.end(), [](const regola& r) {
                          return r.batti_alle >= 0;
                        });
    // An engine pressing a standing train's buffers is a stiff spring, which the program follows
    // only at its own frame rate: there no long looks.
    const bool respingenti = compressione_respingenti < 0;
    return mani_.occupate() || vicino || respingenti ? quadro_ms : sguardo_lungo_ms;
  }

 private:
  struct regola {
    const ps::azione* a;
    condizione_viva c;
    double visto_alle = -1, batti_alle = -1, battuto_alle = -1, su_alle = -1;
  };
  std::vector<const ps::sequenza*> catena_;
  banco_scheda banco_;
  double passo_;
  mani mani_;
  std::vector<regola> regole_;
  size_t sequenza_ = 0, passo_n_ = 0, azione_ = 0;
  // The action in hand: begun, its condition, its key down since, let go at.
  bool iniziata_ = false, finita_ = false;
  const ps::azione* in_corso_ = nullptr;  // the action, or a "when"'s action once its condition held
  condizione_viva c_;
  double pronta_alle_ = 0, inizio_ = 0, giu_alle_ = -1, su_alle_ = -1;
  size_t colpo_ = 0;
  double fine_ultima_ = -1e9;  // the last action ended (a key let go, a condition met)
  double prossima_azione_alle_ = 1e18;
  double errori_passo_ = 0, punti_passo_ = 0;
  double inizio_catena_ = 0;
  bool passo_iniziato_ = false;

  const ps::sequenza& seq() const { return *catena_[sequenza_]; }
  const ps::passo& passo_corrente() const { return seq().passi[passo_n_]; }
  std::string dove(const ps::azione& a) const {
    return seq().file + ":" + std::to_string(a.riga) + ": step " + std::to_string(passo_corrente().numero) + ", \"" + a.testo + "\"";
  }
  void nota(const std::string& s) const {
    std::printf("  %8.1f s  %s  %s\n", ora_simulata - inizio_catena_, ora_scritta(ora_del_giorno()).c_str(), s.c_str());
  }
  void guasto(const std::string& s) {
    guasti.push_back(s);
    nota("FAILED: " + s);
  }
  double chiudi() {
    for (const mani::giu& g : std::vector<mani::giu>(mani_.tasti)) mani_.rilascia(g.t);
    finita_ = true;
    return sguardo_lungo_ms;
  }
  // When a key action may begin after the one before ended.
  double ritardo(const ps::azione& a) const {
    if (a.subito) return 0.5;
    if (a.entro_s > 0) return std::min(passo_, a.entro_s / 2);
    return passo_;
  }
  condizione_viva vivi(const ps::azione& a) {
    std::string errore;
    std::optional<condizione_viva> c = condizione(banco_, a.condizione.testo, errore);
    if (!c) {
      guasto(dove(a) + ": " + errore);
      return condizione_viva{[] {}, [] { return false; }, [] { return std::string(); }};
    }
    return *c;
  }
  double limite(const ps::azione& a) const {
    if (a.condizione.entro_s > 0) return a.condizione.entro_s;
    if (a.tipo == ps::tipo_azione::tieni_fino) return tenuta_massima_s;
    // A wait the step does not bound may run to the sequence's own time of day (a departure
    // awaited from well before it), if that is later than the default.
    const std::string entro = seq().attributo("by");
    const double fino = entro.empty() ? -1 : ps::ora_del_giorno(entro) - ora_del_giorno();
    return std::max(attesa_massima_s, fino + (ora_simulata - inizio_));
  }

  // The "whenever" rules: each cue answered a pace after it shows (or within the card's time),
  // and the cue gone by then.
  void regole() {
    for (regola& r : regole_) {
      const ps::azione& k = r.a->dopo[0];
      // The key struck for the cue goes up on time, also when the cue went out as it went down.
      if (r.su_alle >= 0 && ora_simulata >= r.su_alle) {
        mani_.rilascia(k.tasti[0]);
        r.su_alle = -1;
      }
      const bool vale = r.c.vale();
      if (r.visto_alle < 0) {
        if (vale) {
          r.visto_alle = ora_simulata;
          r.batti_alle = ora_simulata + std::max(0.3, ritardo(k));
          nota("seen: " + r.a->condizione.testo);
        }
        continue;
      }
      if (r.batti_alle >= 0 && ora_simulata >= r.batti_alle && !mani_.tiene(k.tasti[0])) {
        mani_.premi(k.tasti[0]);
        r.battuto_alle = ora_simulata;
        r.su_alle = ora_simulata + lb::tenuta_minima_s;
        r.batti_alle = -1;
        nota(k.tasti[0].nome + " (" + r.a->testo + ")");
      }
      if (!vale && r.battuto_alle >= 0) {
        r.visto_alle = r.battuto_alle = -1;
        continue;
      }
      if (k.entro_s > 0 && ora_simulata > r.visto_alle + k.entro_s + 0.5 && r.battuto_alle >= 0) {
        guasto(seq().file + ":" + std::to_string(r.a->riga) + ": \"" + r.a->testo + "\": " + r.c.letto() + " " +
               numero(ora_simulata - r.visto_alle) + " s after it came, " + k.tasti[0].nome + " struck after " +
               numero(r.battuto_alle - r.visto_alle) + " s");
        r.visto_alle = r.battuto_alle = -1;
      }
    }
  }

  // The step's penalties: none may come while it is done.
  void controlla_passo() {
    if (!passo_iniziato_) return;
    const double e = errori_conduzione - errori_passo_, p = punti_penalita - punti_passo_;
    if (e > 0 || p > 0)
      guasto(seq().file + ":" + std::to_string(passo_corrente().riga) + ": step " + std::to_string(passo_corrente().numero) +
             " cost " + numero(e) + " driving errors and " + numero(p) + " penalty points");
    passo_iniziato_ = false;
  }

  // The next action that is due, or the one in hand carried on; false once all is done (or failed).
  bool avanza() {
    for (;;) {
      if (sequenza_ >= catena_.size()) return false;
      if (passo_n_ >= seq().passi.size()) {
        controlla_passo();
        const double entro = seq().attributo("by").empty() ? -1 : ps::ora_del_giorno(seq().attributo("by"));
        nota("done: " + seq().nome() + " at " + ora_scritta(ora_del_giorno()));
        if (entro >= 0 && ora_del_giorno() > entro)
          guasto(seq().file + ":" + std::to_string(seq().riga) + ": " + seq().nome() + " done at " +
                 ora_scritta(ora_del_giorno()) + ", not by " + seq().attributo("by"));
        ++sequenza_;
        passo_n_ = azione_ = 0;
        regole_.clear();
        continue;
      }
      if (azione_ >= passo_corrente().azioni.size()) {
        controlla_passo();
        ++passo_n_;
        azione_ = 0;
        continue;
      }
      if (!passo_iniziato_) {
        passo_iniziato_ = true;
        errori_passo_ = errori_conduzione;
        punti_passo_ = punti_penalita;
      }
      const ps::azione& a = passo_corrente().azioni[azione_];
      const int esito = fai(a);
      if (esito < 0) return false;
      if (esito == 0) return true;
      ++azione_;
      iniziata_ = false;
      in_corso_ = nullptr;
    }
  }

  // The action in hand this frame: 0 still going, 1 done, -1 failed.
  int fai(const ps::azione& a) {
    if (!iniziata_) {
      iniziata_ = true;
      in_corso_ = &a;
      inizio_ = ora_simulata;
      giu_alle_ = su_alle_ = -1;
      colpo_ = 0;
      if (a.tipo == ps::tipo_azione::ogni_volta) {
        regole_.push_back({&a, vivi(a)});
        regole_.back().c.inizia();
        return 1;
      }
      if (ps::ha_condizione(a)) {
        c_ = vivi(a);
        if (!guasti.empty()) return -1;
        c_.inizia();
      }
      pronta_alle_ = fine_ultima_ + ritardo(a);
    }
    if (a.tipo == ps::tipo_azione::attendi || (a.tipo == ps::tipo_azione::quando && in_corso_ == &a)) {
      prossima_azione_alle_ = 1e18;
      if (c_.vale()) {
        nota(dove(a) + ": " + c_.letto());
        fine_ultima_ = ora_simulata;
        if (a.tipo == ps::tipo_azione::attendi) return 1;
        // The "when"'s action, a pace (or its own time) after the condition.
        in_corso_ = &a.dopo[0];
        pronta_alle_ = ora_simulata + ritardo(*in_corso_);
        if (ps::ha_condizione(*in_corso_)) {
          c_ = vivi(*in_corso_);
          c_.inizia();
        }
        return fai_tasto(*in_corso_);
      }
      if (ora_simulata > inizio_ + limite(a) ||
          (a.condizione.entro_ora >= 0 && ora_del_giorno() > a.condizione.entro_ora)) {
        guasto(dove(a) + ": not within " + numero(ora_simulata - inizio_) + " s (" + c_.letto() + ")");
        return -1;
      }
      return 0;
    }
    return fai_tasto(*in_corso_);
  }

  // A key action (or a click): struck, held until, held for.
  int fai_tasto(const ps::azione& a) {
    prossima_azione_alle_ = giu_alle_ < 0 ? pronta_alle_ : 1e18;
    if (ora_simulata < pronta_alle_) return 0;
    switch (a.tipo) {
      case ps::tipo_azione::premi: {
        const size_t colpi = a.tasti.size() * size_t(a.volte);
        const ps::tasto_scheda& t = a.tasti[colpo_ / size_t(a.volte)];
        if (giu_alle_ < 0) {
          mani_.premi(t);
          giu_alle_ = ora_simulata;
          return 0;
        }
        if (ora_simulata < giu_alle_ + lb::tenuta_minima_s) return 0;
        mani_.rilascia(t);
        giu_alle_ = -1;
        nota(dove(a) + ": " + t.nome);
        fine_ultima_ = ora_simulata;
        if (++colpo_ >= colpi) return 1;
        // The same key again at a stroke's pace, the next key at the sequence's.
        const double stesso = a.ogni_s > 0 ? std::max(lb::dopo_lettura_s, a.ogni_s - lb::tenuta_minima_s) : lb::dopo_lettura_s;
        pronta_alle_ = ora_simulata + (colpo_ % size_t(a.volte) != 0 ? stesso : ritardo(a));
        return 0;
      }
      case ps::tipo_azione::clic: {
        if (giu_alle_ < 0) {
          const punto_banco* p = punto_di_clic(banco_, a.elemento);
          if (p == nullptr) {
            guasto(dove(a) + ": nothing to click");
            return -1;
          }
          mani_.clic(p->dove());
          giu_alle_ = ora_simulata;
          return 0;
        }
        if (mani_.mouse_su_alle >= 0) return 0;
        nota(dove(a) + ": clicked");
        fine_ultima_ = ora_simulata;
        return 1;
      }
      case ps::tipo_azione::tieni_per:
      case ps::tipo_azione::tieni_fino: {
        const ps::tasto_scheda& t = a.tasti[0];
        if (giu_alle_ < 0) {
          mani_.premi(t);
          giu_alle_ = ora_simulata;
          return 0;
        }
        if (su_alle_ < 0) {
          if (a.tipo == ps::tipo_azione::tieni_per) {
            su_alle_ = giu_alle_ + a.per_s;
          } else if (c_.vale()) {
            // Let go on the reading: the hand follows it 0.3 s later, and no key is held under 0.2 s.
            su_alle_ = std::max(giu_alle_ + lb::tenuta_minima_s, ora_simulata + lb::dopo_lettura_s);
            nota(dove(a) + ": " + c_.letto());
          } else if (ora_simulata > giu_alle_ + limite(a)) {
            mani_.rilascia(t);
            guasto(dove(a) + ": " + t.nome + " held " + numero(ora_simulata - giu_alle_) + " s, " + c_.letto());
            return -1;
          }
        }
        if (su_alle_ < 0 || ora_simulata < su_alle_ - 1e-9) return 0;
        mani_.rilascia(t);
        nota(dove(a) + ": " + t.nome + " let go after " + numero(ora_simulata - giu_alle_) + " s");
        fine_ultima_ = ora_simulata;
        return 1;
      }
      default:
        return 1;
    }
  }

 public:
  void parti() {
    disegni_del_figlio.avvia();
    inizio_catena_ = ora_simulata;
    fine_ultima_ = ora_simulata;
  }
  double durata() const { return ora_simulata - inizio_catena_; }
};

// --- the program run once a scenario, forked at each place a sequence begins ----------------------

// The places a sequence begins at: one, or several written with commas between them (the same
// steps done at each, as the re-arm after a cab-signal brake on the level and on a climb).
std::vector<std::string> inizi_di(const ps::sequenza& q) {
  std::vector<std::string> v;
  std::string s = q.attributo("start");
  for (size_t v0 = 0;;) {
    const size_t k = s.find(',', v0);
    v.push_back(s.substr(v0, k == std::string::npos ? std::string::npos : k - v0));
    if (k == std::string::npos) break;
    v0 = k + 1;
  }
  return v;
}

struct catena {
  std::string inizio;  // "load", "stop:<station>", "rs:<km>"
  std::vector<const ps::sequenza*> sequenze;
  std::string nome() const {
    std::string n;
    for (const ps::sequenza* q : sequenze) n += (n.empty() ? "" : " + ") + q->nome();
    // A sequence done at several places: which one.
    if (inizi_di(*sequenze[0]).size() > 1) n += " (" + inizio + ")";
    return n;
  }
};

// The chains of a scenario: each sequence that begins at a place, with those that follow it
// ("start=after:<name>").
std::vector<catena> catene(const std::vector<ps::sequenza>& tutte, const std::string& scenario) {
  std::vector<catena> c;
  for (const ps::sequenza& q : tutte) {
    if (q.attributo("scenario") != scenario) continue;
    for (const std::string& inizio : inizi_di(q)) {
      if (ps::inizia(inizio, "after:")) continue;
      catena k{inizio, {&q}};
      for (bool ancora = true; ancora;) {
        ancora = false;
        for (const ps::sequenza& d : tutte)
          if (d.attributo("scenario") == scenario && d.attributo("start") == "after:" + k.sequenze.back()->nome()) {
            k.sequenze.push_back(&d);
            ancora = true;
            break;
          }
      }
      c.push_back(k);
    }
  }
  return c;
}

// A child's report to its parent: one line a failure.
int tubo_al_padre = -1;
std::unique_ptr<esecuzione> in_figlio;
std::string messaggio_figlio;

// A child process with a pipe to its parent: the child (0 returned) gets the end to write to in
// `scrivi`, the parent the end to read from in `leggi`; -1 with no pipe.
pid_t figlio_con_tubo(int& leggi, int& scrivi) {
  std::fflush(stdout);
  int tubo[2];
  if (pipe(tubo) != 0) {
    ADD_FAILURE() << "no pipe";
    return -1;
  }
  const pid_t p = fork();
  if (p == 0) {
    close(tubo[0]);
    scrivi = tubo[1];
  } else {
    close(tubo[1]);
    leggi = tubo[0];
  }
  return p;
}

// The child's last words to its parent, and its end.
[[noreturn]] void scrivi_ed_esci(int tubo, const std::string& s) {
  for (size_t fatti = 0; fatti < s.size();) {
    const ssize_t n = write(tubo, s.data() + fatti, s.size() - fatti);
    if (n <= 0) break;
    fatti += size_t(n);
  }
  close(tubo);
  std::fflush(stdout);
  _exit(0);
}

// A child's report, a line at a time until it closes its end; false if it cannot be read.
bool leggi_righe(int tubo, const std::function<void(const std::string&)>& riga_letta) {
  FILE* f = fdopen(tubo, "r");
  if (f == nullptr) {
    close(tubo);
    return false;
  }
  char* riga = nullptr;
  size_t spazio = 0;
  for (ssize_t n; (n = getline(&riga, &spazio, f)) > 0;) riga_letta(std::string(riga, size_t(riga[n - 1] == '\n' ? n - 1 : n)));
  std::free(riga);
  std::fclose(f);
  return true;
}

void riferisci_ed_esci(const std::vector<std::string>& righe) {
  std::string s = "durata " + std::to_string(in_figlio ? in_figlio->durata() : 0) + "\n";
  for (const std::string& r : righe) s += r + "\n";
  scrivi_ed_esci(tubo_al_padre, s);
}

void osserva_figlio(passo_corsa p) {
  // The run paused on the evaluation: a wait for it ends there.
  if (p == passo_corsa::pausa) {
    in_figlio->quadro();
    if (in_figlio->finita()) riferisci_ed_esci(in_figlio->guasti);
  }
  if (p == passo_corsa::uscita || p == passo_corsa::pausa) {
    std::vector<std::string> g = in_figlio->guasti;
    g.push_back(std::string("the run ") + (p == passo_corsa::pausa ? "paused" : "ended") + " before the sequence was done" +
                (messaggio_figlio.empty() ? "" : " (\"" + messaggio_figlio + "\")"));
    riferisci_ed_esci(g);
  }
  if (p != passo_corsa::attesa) return;
  const double ms = in_figlio->quadro();
  if (in_figlio->finita()) riferisci_ed_esci(in_figlio->guasti);
  orologio_prova_avanza(ms);
}

// What each pace of a chain did, for the parent's report.
struct esito_catena {
  std::string catena;
  double passo = 0;
  std::vector<std::string> guasti;
  double secondi_scenario = 0, secondi_processore = 0;
};
std::vector<esito_catena> esiti;

// At a place where chains begin: each chain at each pace in a child of its own, from this frame.
// Returns true in the child, which goes on with the run doing its chain.
bool biforca(const std::vector<catena>& tutte, const std::string& inizio, const std::string& scenario) {
  for (const catena& c : tutte) {
    if (c.inizio != inizio) continue;
    for (double passo : passi_s) {
      int dal_figlio = -1;
      const pid_t figlio = figlio_con_tubo(dal_figlio, tubo_al_padre);
      if (figlio < 0) return false;
      if (figlio == 0) {
        std::printf("--- %s: %s at %.1f s between actions, from %s\n", scenario.c_str(), c.nome().c_str(), passo,
                    ora_scritta(ora_del_giorno()).c_str());
        in_figlio = std::make_unique<esecuzione>(c.sequenze, *banco_dello_scenario(scenario), passo);
        in_figlio->parti();
        orologio_prova_passo_lettura(0);
        osservatore_corsa = &osserva_figlio;
        return true;
      }
      esito_catena e{c.nome(), passo, {}, 0, 0};
      const bool letto = leggi_righe(dal_figlio, [&e](const std::string& r) {
        if (ps::inizia(r, "durata ")) e.secondi_scenario = std::atof(r.c_str() + 7);
        else if (!r.empty()) e.guasti.push_back(r);
      });
      if (!letto) e.guasti.push_back("the child's report could not be read");
      int stato = 0;
      struct rusage uso {};
      wait4(figlio, &stato, 0, &uso);
      e.secondi_processore = double(uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) + (uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e6;
      if (!WIFEXITED(stato) || WEXITSTATUS(stato) != 0) e.guasti.push_back("the child did not end normally");
      esiti.push_back(e);
    }
  }
  return false;
}

// The program started on a scenario, and at the load the children of the chains that begin there.
void dal_carico(const std::vector<catena>& c, const std::string& scenario) {
  static std::function<void(passo_corsa)> osserva;
  int quadri = 0;
  osserva = [&](passo_corsa p) {
    if (p != passo_corsa::attesa) return;
    // The second frame: the desk drawn once.
    if (++quadri == 2) {
      if (biforca(c, "load", scenario)) return;
      esci_scenario = 1;
      tipo_mezzo = "";
      richiesta_carica_scenario = 0;
    }
    orologio_prova_avanza(quadro_ms);
  };
  osservatore_corsa = [](passo_corsa p) { osserva(p); };
  Form_Load();
}

// --- a detour taken by a scout ---------------------------------------------------------------------

// A place the run reaches only by a detour that would spoil the rest of it (the cab signal let
// brake the train): a scout process takes the detour from this frame and forks the chains'
// children where it ends. Their results come back through a pipe, and the run that forked the
// scout goes on as if nothing had happened. True in the scout.
int tubo_esploratore = -1;

bool esplora() {
  int dallo_esploratore = -1;
  const pid_t esploratore = figlio_con_tubo(dallo_esploratore, tubo_esploratore);
  if (esploratore < 0) return false;
  if (esploratore == 0) {
    esiti.clear();
    return true;
  }
  // "esito <pace> <scenario s> <processor s> <chain>", then that chain's failures, a line each.
  leggi_righe(dallo_esploratore, [](const std::string& r) {
    if (ps::inizia(r, "esito\t")) {
      esito_catena e;
      char nome[512] = {};
      if (std::sscanf(r.c_str() + 6, "%lf\t%lf\t%lf\t%511[^\n]", &e.passo, &e.secondi_scenario, &e.secondi_processore, nome) ==
          4)
        e.catena = nome;
      esiti.push_back(e);
    } else if (ps::inizia(r, "guasto\t") && !esiti.empty()) {
      esiti.back().guasti.push_back(r.substr(7));
    }
  });
  int stato = 0;
  waitpid(esploratore, &stato, 0);
  if (!WIFEXITED(stato) || WEXITSTATUS(stato) != 0) ADD_FAILURE() << "the scout did not end normally";
  return false;
}

// The scout's report: what its children did.
[[noreturn]] void riferisci_esploratore() {
  std::string s;
  for (const esito_catena& e : esiti) {
    char b[128];
    std::snprintf(b, sizeof b, "esito\t%g\t%.1f\t%.2f\t", e.passo, e.secondi_scenario, e.secondi_processore);
    s += b + e.catena + "\n";
    for (const std::string& g : e.guasti) s += "guasto\t" + g + "\n";
  }
  scrivi_ed_esci(tubo_esploratore, s);
}

// The 544 driven by its card's driver (tests/integrazione/leggimi_e444r.h) to each stop a chain
// begins at (Carmignanello past the neutral section, up the climb), forking there once the
// train stands on its brake; and out of Vaiano to each place where a chain begins after the
// cab signal's brake ("rs:<km>"): there a scout leaves RIC unanswered from that chainage on,
// presses F1 as RIA lights, and the chains begin once the train stands, while the drive goes
// on unbraked.
void il_544_alle_fermate(const std::vector<catena>& c, const std::string& scenario) {
  using namespace leggimi_e444r;
  std::set<std::string> fermate;
  std::vector<std::string> frenate_rs;
  for (const catena& k : c) {
    if (ps::inizia(k.inizio, "stop:")) fermate.insert(k.inizio.substr(5));
    if (ps::inizia(k.inizio, "rs:") && std::find(frenate_rs.begin(), frenate_rs.end(), k.inizio.substr(3)) == frenate_rs.end())
      frenate_rs.push_back(k.inizio.substr(3));
  }
  // Down the chainage, as the train meets them.
  std::sort(frenate_rs.begin(), frenate_rs.end(), [](const std::string& a, const std::string& b) { return std::atof(a.c_str()) > std::atof(b.c_str()); });
  // The comment writes a station's name with underscores for its spaces.
  auto scritta = [](std::string n) {
    std::replace(n.begin(), n.end(), ' ', '_');
    return n;
  };
  guida_leggimi g = guida_leggimi::a_passo_di_persona();
  g.ora_fine = hms(8, 30, 0);
  bool finito = false;
  int rimaste = int(fermate.size() + frenate_rs.size());
  auto ferma_qui = [&](const std::string& nome) {
    const std::string stazione = scritta(nome);
    if (!fermate.count(stazione)) return;
    g.nota("chains at " + stazione,
           [&g] { return g.valvola_ferma() && !mano_e444r().occupata() && fermo_letto(); },
           [&, stazione] {
             if (biforca(c, "stop:" + stazione, scenario)) return;
             if (--rimaste == 0) finito = true;
           });
  };
  g.nota("load", [] { return true; }, [&] {
    if (biforca(c, "load", scenario)) return;
    if (rimaste == 0) finito = true;
  });
  g.righe();
  g.partenza_consentita("Prato Centrale");
  g.avvio(false, [] { return velocita_ammessa_mostrata() >= 100; });
  g.frenata("Prato Santa Lucia", 79.400, 1);
  ferma_qui("Prato Santa Lucia");
  const bool a_carmignanello = fermate.count(scritta("Carmignanello")) > 0;
  if (fermate.count(scritta("Vaiano")) || !frenate_rs.empty() || a_carmignanello) {
    g.partenza_consentita("Prato Santa Lucia");
    g.avvio(true);
    g.frenata("Vaiano", 73.970, 2);
    ferma_qui("Vaiano");
  }
  bool via_da_vaiano = false;
  if (!frenate_rs.empty() || a_carmignanello) {
    g.prova_freno();
    g.partenza_consentita("Vaiano");
    g.nota("away from Vaiano", [] { return true; }, [&via_da_vaiano] { via_da_vaiano = true; });
    g.avvio(true);
  }
  // Through the neutral section to the stop up the climb.
  if (a_carmignanello) {
    g.sezione_neutra_e_carmignanello();
    ferma_qui("Carmignanello");
  }
  // Out of Vaiano, at each such chainage, the scout's detour; in the scout: RIC left
  // unanswered, F1 as RIA lights (and no more traction), the chains once the train stands.
  size_t prossima_rs = 0;
  std::string esplorato;
  double esplorato_dal = 0;
  bool f1_dato = false;
  g.ogni_quadro_prova = [&] {
    if (!esplorato.empty()) {
      g.risponde_rs = false;
      if (!f1_dato && spia_ria_accesa()) {
        f1_dato = true;
        g.tieni_sotto = false;
        g.lento = false;
        colpo(TASTO_F1);
      }
      if (f1_dato && fermo_letto() && g.valvola_ferma() && !mano_e444r().occupata()) {
        if (biforca(c, "rs:" + esplorato, scenario)) return;
        riferisci_esploratore();
      }
      // No cab-signal brake where one was meant: the chains report that they never began.
      if (ora_simulata > esplorato_dal + 900) riferisci_esploratore();
      return;
    }
    if (prossima_rs >= frenate_rs.size() || !via_da_vaiano) return;
    const std::string km = frenate_rs[prossima_rs];
    if (progressiva_mostrata() > std::atof(km.c_str())) return;
    ++prossima_rs;
    if (esplora()) {
      esplorato = km;
      esplorato_dal = ora_simulata;
      return;
    }
    if (--rimaste == 0) finito = true;
  };
  g.nota("the chains done", [&finito] { return finito; });
  g.guida();
}

// A train of the second line driven by its card's driver (tests/integrazione/leggimi_e444r_seconda_linea.h,
// `corsa` from the load) to each place a chain begins at: a stop ("stop:<station>", forking once
// the train stands on its brake) or a chainage on the way ("km:<km>", forking once the chainage
// row has reached it with the driver's hands free); no further than the last of them.
void lungo_la_seconda_linea(const std::vector<catena>& c, const std::string& scenario,
                            void (*corsa)(leggimi_e444r_seconda_linea::autista_seconda_linea&,
                                          const leggimi_e444r_seconda_linea::luogo_corsa&)) {
  using namespace leggimi_e444r_seconda_linea;
  std::set<std::string> luoghi;
  for (const catena& k : c)
    if (k.inizio != "load") luoghi.insert(k.inizio);
  autista_seconda_linea g;
  g.ora_fine = hms(7, 45, 0);
  // How near each stop it comes to rest is the drives' to judge (walking in at sight to Molino
  // del Sasso this driver stops a few metres either side of the 10 m as its timing shifts).
  g.giudica_fermate = false;
  // The places still to come as the route is written, and as the train reaches them.
  size_t da_incontrare = luoghi.size(), rimaste = luoghi.size();
  bool finito = false;
  g.nota("load", [] { return true; }, [&] {
    if (biforca(c, "load", scenario)) return;
    if (rimaste == 0) finito = true;
  });
  if (!luoghi.empty())
    corsa(g, [&](const std::string& dove) {
      if (!luoghi.count(dove)) return true;
      std::function<bool()> qui = [&g] { return g.valvola_ferma() && !mano_e444r().occupata() && fermo_letto(); };
      if (ps::inizia(dove, "km:")) {
        const double km = std::atof(dove.c_str() + 3);
        qui = [&g, km] { return progressiva_mostrata() >= km && g.valvola_ferma() && !mano_e444r().occupata(); };
      }
      g.nota("chains at " + dove, qui, [&, dove] {
        if (biforca(c, dove, scenario)) return;
        if (--rimaste == 0) finito = true;
      });
      return --da_incontrare > 0;
    });
  g.nota("the chains done", [&finito] { return finito; });
  g.guida();
}
// The 6231 from Borgonuovo Scalo; the 6201 from cold to the fallen fir, where the chained 6201B
// loads ("chained"), and on in the 6201B to Roccalta.
void il_6231_lungo_la_linea(const std::vector<catena>& c, const std::string& scenario) {
  lungo_la_seconda_linea(c, scenario, [](leggimi_e444r_seconda_linea::autista_seconda_linea& g,
                                         const leggimi_e444r_seconda_linea::luogo_corsa& qui) { corsa_6231(g, qui); });
}
void il_6201_fino_alla_catena(const std::vector<catena>& c, const std::string& scenario) {
  lungo_la_seconda_linea(c, scenario, [](leggimi_e444r_seconda_linea::autista_seconda_linea& g,
                                         const leggimi_e444r_seconda_linea::luogo_corsa& qui) {
    // The 6201's driver looks again 2 s after a touch of the valve, as on the first line.
    g.attesa_tocco = 2;
    if (corsa_6201_all_abete(g, qui)) corsa_6201b(g, qui);
  });
}
// The 94541 driven by its card's driver (tests/integrazione/leggimi_e444r_94541.h) from the load,
// forking there, up to the coaches' buffers in Vernio's stub track ("stop:Vernio"), forking
// once it stands against them with the driver's hands free.
void il_94541_alle_carrozze(const std::vector<catena>& c, const std::string& scenario) {
  using namespace leggimi_e444r;
  guida_leggimi g = guida_leggimi::a_passo_di_persona();
  g.ora_fine = hms(8, 30, 0);
  bool finito = false;
  g.nota("load", [] { return true; }, [&] { biforca(c, "load", scenario); });
  leggimi_e444r_94541::corsa_94541 corsa{g};
  corsa.alla_partenza();
  corsa.alle_carrozze();
  g.nota("chains at the buffers", [&g] { return g.valvola_ferma() && !mano_e444r().occupata() && leggimi_e444r_94541::ai_respingenti(); },
         [&] {
           if (biforca(c, "stop:Vernio", scenario)) return;
           finito = true;
         });
  g.ogni_quadro_prova = [&corsa] { corsa.quadro(); };
  g.nota("the chains done", [&finito] { return finito; });
  g.guida();
}

// The places a drive's chains begin at, looked at once a frame: at a place reached the chains'
// children fork; a place reached only by a detour sends a scout there, which forks them where
// the detour ends and reports.
struct posti_delle_catene {
  const std::vector<catena>& c;
  std::string scenario;
  std::vector<std::string> posti;
  std::set<std::string> fatti;
  std::string esplorato;  // in the scout: its place
  double esplorato_dal = 0;
  posti_delle_catene(const std::vector<catena>& catene, std::string s) : c(catene), scenario(std::move(s)) {
    for (const catena& k : c)
      if (std::find(posti.begin(), posti.end(), k.inizio) == posti.end()) posti.push_back(k.inizio);
  }
  // `qui`: the place is reached. `deviazione`: -1 no detour's place, 0 one whose detour does not
  // begin yet, 1 one whose detour begins now, `parti` then setting the scout on it; in the scout
  // `giunto` says when the detour has ended. True once every place is done.
  bool guarda(const std::function<bool(const std::string&)>& qui, const std::function<int(const std::string&)>& deviazione,
              const std::function<void(const std::string&)>& parti, const std::function<bool()>& giunto) {
    if (!esplorato.empty()) {
      if (giunto()) {
        if (biforca(c, esplorato, scenario)) return false;
        riferisci_esploratore();
      }
      // No detour's end where one was meant: the chains report that they never began.
      if (ora_simulata > esplorato_dal + 900) riferisci_esploratore();
      return false;
    }
    for (const std::string& p : posti) {
      if (fatti.count(p)) continue;
      const int d = deviazione(p);
      if (d == 0) continue;
      if (d > 0) {
        fatti.insert(p);
        if (esplora()) {
          esplorato = p;
          esplorato_dal = ora_simulata;
          parti(p);
          return false;
        }
        continue;
      }
      if (!qui(p)) continue;
      fatti.insert(p);
      if (biforca(c, p, scenario)) return false;
    }
    return fatti.size() == posti.size();
  }
};

// The TAF's drives (4212, 6235) by their card's driver (tests/integrazione/leggimi_taf.h) to
// each place a chain begins at:
//  - stop:<station>: standing there with the doors open, the hands free, before whatever the
//    driver does next (the brake test, the closing of the breaker, the departure, the change
//    of cab, the stabling);
//  - arrival:<station>: just come to rest there, the speedometer at 0 and the brake valve's
//    handle at the stopping setting, before the doors (the unit may still creep);
//  - rs:<chainage>: a scout leaves the yellow button alone from that chainage on, and the chains
//    begin once the cab signal has braked the unit to a stand (the blue button lit) and the
//    hands are free.
void il_taf_ai_posti(const std::vector<catena>& c, const std::string& scenario) {
  using namespace leggimi_taf;
  macchinista_taf m;
  note_corsa n;
  if (scenario == "Prato_Vaiano_4212") {
    corsa_4212(m, n);
  } else {
    corsa_6235(m, n);
    m.ora_limite = hms(9, 45, 0);
  }
  posti_delle_catene posti(c, scenario);
  auto indice = [&m](const std::string& nome) {
    for (size_t i = 0; i < m.copione.size(); ++i)
      if (m.copione[i].nome == nome) return i;
    return m.copione.size();
  };
  // The comment writes a station's name with underscores for its spaces.
  auto stazione = [](std::string nome) {
    std::replace(nome.begin(), nome.end(), '_', ' ');
    return nome;
  };
  m.ogni_quadro = [&] {
    const bool fatto = posti.guarda(
        [&](const std::string& p) {
          if (p == "load") return m.quadri >= 2;  // the desk drawn once
          if (ps::inizia(p, "arrival:"))
            return m.mani_libere() && m.prossimo == indice("fermo a " + stazione(p.substr(8))) && lb::al_segno(tachimetro(), 0, 5);
          return ps::inizia(p, "stop:") && m.mani_libere() && !spia_porte_chiuse() &&
                 m.prossimo > indice("porte aperte a " + stazione(p.substr(5)));
        },
        [&](const std::string& p) { return !ps::inizia(p, "rs:") ? -1 : m.passato(1000 * std::atof(p.c_str() + 3)) ? 1 : 0; },
        [&](const std::string&) { m.senza_riconoscimento = m.senza_riarmo = true; },
        [&] { return m.mani_libere() && riarmo_acceso() && m.fermo(); });
    if (fatto) {
      esci_scenario = 1;
      tipo_mezzo = "";
    }
  };
  m.corri("\"" + scenario.substr(0, scenario.rfind('_')) + "\",\"" + scenario.substr(scenario.rfind('_') + 1) + "\"\r\n");
}

// The ALe 642's drives (18560, 18562) by their card's driver (tests/integrazione/leggimi_ale642.h)
// to each place a chain begins at:
//  - stop:<station>: standing there, the doors open and the straight-air brake fully on, the
//    hands free, before whatever the driver does next (the brake test, the departure, the
//    stabling, the change of cab);
//  - km:<chainage>: running, once the chainage row reads that or less, the hands free and the
//    brake valve at running;
//  - rs:<chainage>, rs:load: a scout leaves unanswered every RIC from that chainage on (or from
//    the load, the cab signal's switching on among them), and the chains begin once the cab signal has braked the unit to a stand (RIARMO
//    lit; what running on with the brake pipe vented costs is the late acknowledgement's), the
//    driver's preparation done up to the wait for the air and his hands free;
//  - at1:<chainage>: a scout brings the lever to 0 and the brake valve to 4.5 bar from the
//    moment IR CH lights past that chainage (too soon after a neutral section), and the chains
//    begin once AT1 has tripped and the hands are free.
void l_ale642_ai_posti(const std::vector<catena>& c, const std::string& scenario) {
  using namespace leggimi_ale642;
  guida_ale642 g;
  if (scenario == "Prato_Vaiano_18560") corsa_18560(g);
  else corsa_18562(g);
  posti_delle_catene posti(c, scenario);
  int quadri = 0;
  auto indice = [&g](const std::string& nome) {
    for (size_t i = 0; i < g.copione.size(); ++i)
      if (g.copione[i].nome == nome) return i;
    return g.copione.size();
  };
  auto chilometri = [](const std::string& inizio) { return 1000 * std::atof(inizio.c_str() + inizio.find(':') + 1); };
  g.osserva_quadro = [&] {
    ++quadri;
    const bool fatto = posti.guarda(
        [&](const std::string& p) {
          if (p == "load") return quadri >= 2;
          if (ps::inizia(p, "stop:")) {
            std::string stazione = p.substr(5);
            std::replace(stazione.begin(), stazione.end(), '_', ' ');
            const size_t fermo = indice("fermo a " + stazione);
            return fermo < g.copione.size() && g.prossimo == fermo + 1 && g.libere() && !spia_porte() && moderabile_a_fondo();
          }
          return ps::inizia(p, "km:") && !std::isnan(g.km) && g.km <= chilometri(p) && g.libere() && valvola() >= 4.95 &&
                 g.a.f == fase::marcia;
        },
        [&](const std::string& p) {
          if (!ps::inizia(p, "rs:") && !ps::inizia(p, "at1:")) return -1;
          // Where the train is, also before the driver shows the rows.
          calcola_progressiva();
          return quadri < 2 || (p != "rs:load" && progressiva_corrente > chilometri(p)) ? 0 : 1;
        },
        [&](const std::string&) { g.a.senza_riconoscimento = true; },
        [&] {
          const bool rs = ps::inizia(posti.esplorato, "rs:");
          if (!rs && spia_ir_ch()) g.a.frena_comunque = true;
          const bool giunto = rs ? spia_riarmo() && tachimetro() < 1 && kmh() == 0 : g.a.frena_comunque && spia_at1();
          return giunto && g.libere() && g.prossimo >= indice("aria");
        });
    if (fatto) g.finito = true;
  };
  g.corri();
}

// The E.646's and E.645's drives by their cards' drivers (leggimi_2310.h and the others) to each
// place a chain begins at:
//  - load: the first frame, nothing struck yet;
//  - stop:<name>: standing there on the touch (two strokes in), the hands free, before the
//    departure (or the cutting off at Vaiano, the push against the wagons);
//  - km:<chainage>: running, once the chainage row reads that or less, the hands free;
//  - rs:<chainage>: a scout leaves unanswered every cue of the cab signal from that chainage on,
//    takes power off as the cab signal brakes, and the chains begin once the train stands, the
//    hands free.
using guida_e646 = void (*)(leggimi_e646_famiglia::presa_guida&);
void il_treno_e646(const std::vector<catena>& c, const std::string& scenario, guida_e646 guida) {
  using leggimi_e646_famiglia::momento_guida;
  std::vector<std::string> posti;
  for (const catena& k : c)
    if (std::find(posti.begin(), posti.end(), k.inizio) == posti.end()) posti.push_back(k.inizio);
  std::set<std::string> fatti;
  std::string esplorato;  // in the scout: its place
  double esplorato_dal = 0;
  auto chilometri = [](const std::string& s) { return 1000 * std::atof(s.c_str() + s.find(':') + 1); };
  leggimi_e646_famiglia::presa_guida presa;
  presa.prendi = [&](const momento_guida& q) {
    if (!esplorato.empty()) {
      if (q.frenato_rs && q.mani_libere) {
        if (biforca(c, esplorato, scenario)) return true;
        riferisci_esploratore();
      }
      // No cab-signal brake where one was meant: the chains report that they never began.
      if (ora_simulata > esplorato_dal + 900) riferisci_esploratore();
      return false;
    }
    for (const std::string& p : posti) {
      if (fatti.count(p)) continue;
      std::string fermata = q.fermo_a;
      std::replace(fermata.begin(), fermata.end(), ' ', '_');
      const bool sul_posto = q.km > 1000 && q.km <= chilometri(p);
      bool qui = false;
      if (p == "load") qui = q.al_carico;
      else if (ps::inizia(p, "stop:")) qui = !fermata.empty() && p.substr(5) == fermata;
      else if (ps::inizia(p, "km:")) qui = sul_posto && q.mani_libere;
      else if (ps::inizia(p, "rs:") && sul_posto) {
        fatti.insert(p);
        if (esplora()) {
          esplorato = p;
          esplorato_dal = ora_simulata;
          presa.lascia_ric_da = chilometri(p);
          return false;
        }
        continue;
      }
      if (!qui) continue;
      fatti.insert(p);
      if (biforca(c, p, scenario)) return true;
    }
    if (fatti.size() < posti.size()) return false;
    esci_scenario = 1;
    tipo_mezzo = "";
    return true;
  };
  guida(presa);
  if (!esplorato.empty()) riferisci_esploratore();
}

// One E.646 or E.645 scenario's card driver, whatever its drive reports at the end.
template <auto guida>
void il_treno_e646_di(const std::vector<catena>& c, const std::string& scenario) {
  il_treno_e646(c, scenario, [](leggimi_e646_famiglia::presa_guida& p) { guida(p); });
}

// The drives that bring a scenario's train to the places its chains begin at.
using avvicinamento = void (*)(const std::vector<catena>&, const std::string&);
avvicinamento avvicinamento_di(const std::string& scenario, const std::vector<catena>& c) {
  const bool solo_carico = std::all_of(c.begin(), c.end(), [](const catena& k) { return k.inizio == "load"; });
  if (solo_carico) return dal_carico;
  if (scenario == "Prato_Vaiano_544") return il_544_alle_fermate;
  if (scenario == "Prato_Vaiano_94541") return il_94541_alle_carrozze;
  if (scenario == "Borgonuovo_Roccalta_6231") return il_6231_lungo_la_linea;
  if (scenario == "Borgonuovo_Roccalta_6201") return il_6201_fino_alla_catena;
  if (scenario == "Prato_Vaiano_4212" || scenario == "Borgonuovo_Roccalta_6235") return il_taf_ai_posti;
  if (scenario == "Prato_Vaiano_18560" || scenario == "Prato_Vaiano_18562") return l_ale642_ai_posti;
  if (scenario == "Prato_Vaiano_2310") return il_treno_e646_di<leggimi_2310::guida_2310>;
  if (scenario == "Prato_Vaiano_2398") return il_treno_e646_di<leggimi_2398::guida_2398>;
  if (scenario == "Prato_Vaiano_53417") return il_treno_e646_di<leggimi_53417::guida_53417>;
  if (scenario == "Prato_Vaiano_56212") return il_treno_e646_di<leggimi_56212::guida_56212>;
  return nullptr;
}

// --- the tests --------------------------------------------------------------------------------------

const std::vector<ps::sequenza>& sequenze() {
  static const std::vector<ps::sequenza> s = tutte_le_sequenze();
  return s;
}

std::vector<std::string> scenari_delle_sequenze() {
  std::vector<std::string> s;
  for (const ps::sequenza& q : sequenze())
    if (std::find(s.begin(), s.end(), q.attributo("scenario")) == s.end() && !q.attributo("scenario").empty())
      s.push_back(q.attributo("scenario"));
  return s;
}

// Every sequence reads: each clause that acts is one of the vocabulary's, each key is bound in
// the vehicle's key file, each lamp, needle, notice and click is one of its desk's.
TEST(SequenzeDelleSchede, OgniSequenzaSiLegge) {
  ASSERT_FALSE(sequenze().empty()) << "no sequences in " << cartella_doc;
  std::set<std::string> nomi;
  for (const ps::sequenza& q : sequenze()) {
    for (const std::string& e : cio_che_non_si_legge(q)) ADD_FAILURE() << e;
    EXPECT_TRUE(nomi.insert(q.nome()).second) << q.file << ":" << q.riga << ": a second sequence named " << q.nome();
    const std::string inizio = q.attributo("start");
    for (const std::string& i : inizi_di(q)) {
      if (ps::inizia(i, "after:"))
        EXPECT_TRUE(std::any_of(sequenze().begin(), sequenze().end(), [&](const ps::sequenza& d) { return d.nome() == i.substr(6); }))
            << q.file << ":" << q.riga << ": it follows no sequence named " << i.substr(6);
      else
        EXPECT_TRUE(i == "load" || i == "chained" || ps::inizia(i, "stop:") || ps::inizia(i, "km:") || ps::inizia(i, "rs:") ||
                    ps::inizia(i, "at1:") || ps::inizia(i, "arrival:"))
            << q.file << ":" << q.riga << ": start=" << i << "?";
    }
    std::printf("%s:%d %s (%s, %s): %zu steps\n", q.file.c_str(), q.riga, q.nome().c_str(), q.attributo("scenario").c_str(),
                inizio.c_str(), q.passi.size());
    // What the reader took from each step: the clauses that act, as it reads them.
    static const char* const tipi[] = {"press", "hold until", "hold for", "click", "wait", "when", "whenever"};
    for (const ps::passo& p : q.passi)
      for (const ps::azione& a : p.azioni)
        std::printf("  %d. [%s] %s\n", p.numero, tipi[int(a.tipo)], a.testo.c_str());
  }
}

class PassiDelleSchede : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    azzera_finestre_richieste();
    imposta_risposta_finestre([](const std::string& prompt, int stile, const std::string&) {
      std::printf("finestra: %s\n", prompt.c_str());
      messaggio_figlio = prompt;
      return prompt == testi(42) ? vbYes : (stile & 7) == vbYesNo ? vbNo : risposta_predefinita(stile);
    });
  }
  void TearDown() override {
    osservatore_corsa = nullptr;
    imposta_risposta_finestre(nullptr);
  }
};

TEST_P(PassiDelleSchede, SiFannoComeDiconoATrePassi) {
  const std::string scenario = GetParam();
  for (const ps::sequenza& q : sequenze())
    if (q.attributo("scenario") == scenario && !cio_che_non_si_legge(q).empty())
      GTEST_SKIP() << q.nome() << " does not read (see SequenzeDelleSchede.OgniSequenzaSiLegge)";
  const std::vector<catena> c = catene(sequenze(), scenario);
  const avvicinamento via = avvicinamento_di(scenario, c);
  ASSERT_NE(via, nullptr) << "no drive brings " << scenario << " to where its sequences begin";
  CartellaProva cartella;
  const size_t sotto = scenario.rfind('_');
  ASSERT_TRUE(cartella.scrivi("scenari/percorso_iniziale.inf",
                              "\"" + scenario.substr(0, sotto) + "\",\"" + scenario.substr(sotto + 1) + "\"\r\n"));
  esiti.clear();
  via(c, scenario);
  // A child whose run went on past the point it was to stop at (it returns here): its report.
  if (in_figlio) riferisci_ed_esci(in_figlio->guasti);
  if (tubo_esploratore >= 0) riferisci_esploratore();
  EXPECT_EQ(esiti.size(), c.size() * std::size(passi_s)) << "not every chain began: its place was not reached";
  for (const esito_catena& e : esiti) {
    std::printf("%s at %.1f s between actions: %s in %.0f s of scenario time, %.1f s of processor\n", e.catena.c_str(),
                e.passo, e.guasti.empty() ? "done" : "FAILED", e.secondi_scenario, e.secondi_processore);
    for (const std::string& g : e.guasti) ADD_FAILURE() << "at " << e.passo << " s between actions: " << g;
  }
}

INSTANTIATE_TEST_SUITE_P(Scenari, PassiDelleSchede, ::testing::ValuesIn(scenari_delle_sequenze()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

}  // namespace
}  // namespace vardomix::prova_leggimi_passi
