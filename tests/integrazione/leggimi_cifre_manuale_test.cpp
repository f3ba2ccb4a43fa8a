// The manual's figures measured on the program. Every time, speed, rate and wait that a chapter
// or a card of doc/ gives for a drive stands in the table below with a few words of the manual
// that hold it, how it is measured and the tolerance it is held to. The test finds the words in
// the manual (a figure whose words changed fails, naming the file and line), reads the figure
// from them, measures it on the running program and compares. So the manual and the program
// cannot drift apart unseen.
//
// The measurements run the shipped scenarios through the main window's key handling as the
// window system delivers keys: each press and release a key event posted to the program's
// window, a held key repeating its press as the X server does (from 660 ms, 25 a second), every
// key held at least 0.2 s, on the test clock; at the program's 70 frames a second wherever a key
// is held or a time is taken, at coarser frames while the measurement only waits. What a person
// goes by (a lamp, a notice, a needle at a mark) is read through the desk reader; the figure
// itself is taken from the quantity the desk element shows (a needle's or a lever's value, the
// clock, the chainage, the speed), finer than any eye reads it, so that the tolerance is the
// manual's "about" and not a reading error.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "frame/avvio.h"
#include "frame/form1.h"
#include "frame/tastiera_mouse.h"
#include "frame/stato_frame.h"
#include "frame/testi.h"
#include "platform/finestre_messaggio.h"
#include "platform/orologio.h"
#include "scenario/stato_scenario.h"
#include "scenario/tipi_scenario.h"
#include "supervision/aspetti_segnali.h"
#include "supervision/ricerca_oggetti.h"
#include "supervision/stato_supervision.h"
#include "tests/integrazione/guida_tasti.h"
#include "tests/integrazione/leggimi_ale642.h"
#include "tests/integrazione/leggimi_e646_famiglia.h"
#include "tests/integrazione/leggimi_taf.h"
#include "tests/integrazione/lettore_banco.h"
#include "tests/support/cartella_prova.h"
#include "vehicles/e444r/aiuti_e444r.h"
#include "vehicles/e444r/corsa_e444r.h"
#include "vehicles/e444r/stato_e444r.h"

namespace vardomix::prova_cifre_manuale {
namespace {

namespace fs = std::filesystem;
namespace lb = lettore_banco;
constexpr double quadro_ms = 1000.0 / 70;
double adesso() { return ora_simulata; }
constexpr double hms(int h, int m, int s) { return h * 3600.0 + m * 60 + s; }

// ============================================================================================
// The manual's words and the figures in them
// ============================================================================================

// A page of the manual as one line of words (every run of white space one space), with the
// line of the file each character came from.
struct pagina {
  std::string testo;
  std::vector<int> riga;
  bool letta = false;
};
const pagina& leggi_pagina(const std::string& nome) {
  static std::map<std::string, pagina> lette;
  pagina& p = lette[nome];
  if (p.letta) return p;
  p.letta = true;
  std::ifstream f(fs::path(__FILE__).parent_path().parent_path().parent_path() / "doc" / nome, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  const std::string t = s.str();
  int riga = 1;
  bool spazio = false;
  for (char ch : t) {
    if (ch == '\n') ++riga;
    if (ch == ' ' || ch == '\n' || ch == '\r' || ch == '\t') {
      spazio = true;
      continue;
    }
    if (spazio && !p.testo.empty()) {
      p.testo += ' ';
      p.riga.push_back(riga);
    }
    spazio = false;
    p.testo += ch;
    p.riga.push_back(riga);
  }
  return p;
}

// The numbers of a phrase, in order: "1,000" is a thousand, "2½" two and a half (also ¼, ¾, ⅓,
// ⅔), "9:12:50" or "7:03" a time of day in seconds from midnight ("7:03¼" a quarter of a minute
// on), "2½ minutes" 150 (and "3 to 3½ minutes" 180 to 210) and "a minute" 60 (s). Digits right
// after a letter or a point (T1, F3, E.444R) are names, not numbers.
std::vector<double> numeri(const std::string& t) {
  struct frazione { const char* utf8; double v; };
  static const frazione frazioni[] = {{"\xc2\xbd", 0.5}, {"\xc2\xbc", 0.25}, {"\xc2\xbe", 0.75},
                                      {"\xe2\x85\x93", 1.0 / 3}, {"\xe2\x85\x94", 2.0 / 3}};
  auto frazione_a = [&](size_t i, double& v) -> size_t {
    for (const frazione& f : frazioni) {
      const size_t n = std::strlen(f.utf8);
      if (t.compare(i, n, f.utf8) == 0) {
        v = f.v;
        return n;
      }
    }
    return 0;
  };
  auto cifra = [&](size_t i) { return i < t.size() && t[i] >= '0' && t[i] <= '9'; };
  std::vector<double> r;
  // The number just before " to ", which takes the unit of the number after it.
  size_t a_da = std::string::npos;
  size_t i = 0;
  while (i < t.size()) {
    double fr = 0;
    if (const size_t n = frazione_a(i, fr)) {
      r.push_back(fr);
      i += n;
      continue;
    }
    // "about a minute", "half a minute": in seconds.
    if (t.compare(i, 13, "half a minute") == 0 && (i == 0 || t[i - 1] == ' ' || t[i - 1] == '(')) {
      r.push_back(30);
      i += 13;
      continue;
    }
    if (t.compare(i, 8, "a minute") == 0 && (i == 0 || t[i - 1] == ' ' || t[i - 1] == '(')) {
      r.push_back(60);
      i += 8;
      continue;
    }
    if (!cifra(i)) {
      ++i;
      continue;
    }
    const bool nome = i > 0 && (std::isalpha(static_cast<unsigned char>(t[i - 1])) || t[i - 1] == '.');
    double v = 0;
    while (true) {
      while (cifra(i)) v = v * 10 + (t[i++] - '0');
      // "1,000": a comma before exactly three digits.
      if (i + 3 < t.size() + 1 && t[i] == ',' && cifra(i + 1) && cifra(i + 2) && cifra(i + 3) && !cifra(i + 4)) {
        ++i;
        continue;
      }
      break;
    }
    if (i + 1 < t.size() && t[i] == '.' && cifra(i + 1)) {
      ++i;
      double peso = 0.1;
      while (cifra(i)) {
        v += peso * (t[i++] - '0');
        peso /= 10;
      }
    } else if (t[i] == ':' && cifra(i + 1) && cifra(i + 2)) {
      // A time of day: h:mm, or h:mm:ss.
      double s = v * 3600 + ((t[i + 1] - '0') * 10 + (t[i + 2] - '0')) * 60;
      i += 3;
      if (i < t.size() && t[i] == ':' && cifra(i + 1) && cifra(i + 2)) {
        s += (t[i + 1] - '0') * 10 + (t[i + 2] - '0');
        i += 3;
      } else if (const size_t n = frazione_a(i, fr)) {
        s += fr * 60;
        i += n;
      }
      v = s;
    } else if (const size_t n = frazione_a(i, fr)) {
      v += fr;
      i += n;
    }
    // A duration in minutes counts in seconds, as every other duration.
    bool minuti = false;
    for (const char* unita : {" minutes", " minute", " min"})
      if (t.compare(i, std::strlen(unita), unita) == 0) {
        v *= 60;
        minuti = true;
        break;
      }
    if (nome) continue;
    if (minuti && a_da != std::string::npos && a_da + 1 == r.size()) r[a_da] *= 60;
    r.push_back(v);
    a_da = !minuti && t.compare(i, 4, " to ") == 0 ? r.size() - 1 : std::string::npos;
  }
  return r;
}

// How a figure is held against its measurement.
enum class forma {
  circa,       // "about X": the measurement within the tolerance of X
  tra,         // "X to Y": the measurement from X less the tolerance to Y plus it
  al_massimo,  // "X at most", "within X": the measurement not above X plus the tolerance
  oltre,       // "just past X": from X to X plus the tolerance
  nel_campo,   // "about X" of a time that varies from run to run: X within the tolerance of the
               // earliest and the latest measured ("<measurement>_prima", "_ultima")
};

// A row of the table: the manual's page, its words that hold the figure, which of their
// numbers it is (from 0; for `tra` the first of the two), how it is held, the measurement
// ("<run>.<quantity>", in the figure's own unit) and the tolerance, in that unit.
struct cifra {
  const char* pagina;
  const char* frase;
  int indice;
  forma come;
  const char* misura;
  double tolleranza;
};

// Where a phrase stands in its page: the line, 0 when it is not there, -1 when it is there more
// than once.
int riga_della_frase(const cifra& c) {
  const pagina& p = leggi_pagina(c.pagina);
  const size_t k = p.testo.find(c.frase);
  if (k == std::string::npos) return 0;
  if (p.testo.find(c.frase, k + 1) != std::string::npos) return -1;
  return p.riga[k];
}

// The measurements taken so far, by name.
std::map<std::string, double>& misure() {
  static std::map<std::string, double> m;
  return m;
}
void misura(const std::string& nome, double valore) {
  misure()[nome] = valore;
  std::printf("misura %-32s %.3f\n", nome.c_str(), valore);
}

// ============================================================================================
// The keyboard as the window system gives it
// ============================================================================================

// A key of the key file (its Windows code and shift bits: 1 Shift, 2 Ctrl) as the X keyboard
// sends it to the program's window: the toolkit's key, its text, its hardware code and the
// modifiers.
struct tasto_x {
  int chiave = 0;
  QString testo;
  quint32 codice = 0;
  Qt::KeyboardModifiers modificatori = Qt::NoModifier;
};
tasto_x tasto_x_di(tasto_guida t) {
  tasto_x x;
  const int c = t.codice;
  const bool ctrl = (t.shift & 2) != 0;
  if (t.shift & 1) x.modificatori |= Qt::ShiftModifier;
  if (ctrl) x.modificatori |= Qt::ControlModifier;
  // The letter rows' hardware codes: q … p from 24, a … l from 38, z … m from 52.
  static const char* righe[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  static const quint32 inizi[] = {24, 38, 52};
  if (c >= 'A' && c <= 'Z') {
    x.chiave = Qt::Key_A + (c - 'A');
    const char l = char(c - 'A' + 'a');
    for (int r = 0; r < 3; ++r)
      if (const char* p = std::strchr(righe[r], l)) x.codice = inizi[r] + quint32(p - righe[r]);
    if (!ctrl) x.testo = QString(QChar(t.shift & 1 ? c : l));
  } else if (c >= '0' && c <= '9') {
    x.chiave = Qt::Key_0 + (c - '0');
    x.codice = quint32(c == '0' ? 19 : 10 + (c - '1'));
    if (!ctrl) x.testo = QString(QChar(c));
  } else if (c >= 0x70 && c <= 0x7b) {  // F1 … F12
    x.chiave = Qt::Key_F1 + (c - 0x70);
    x.codice = quint32(c <= 0x79 ? 67 + (c - 0x70) : 95 + (c - 0x7a));
  } else if (c >= 0x60 && c <= 0x69) {  // the keypad's digits, NumLock on
    static const quint32 codici[] = {90, 87, 88, 89, 83, 84, 85, 79, 80, 81};
    x.chiave = Qt::Key_0 + (c - 0x60);
    x.modificatori |= Qt::KeypadModifier;
    x.codice = codici[c - 0x60];
    x.testo = QString(QChar('0' + (c - 0x60)));
  } else {
    struct fisso {
      int vk, chiave;
      quint32 codice;
      const char* testo;
    };
    static const fisso fissi[] = {{32, Qt::Key_Space, 65, " "}, {37, Qt::Key_Left, 113, ""},
                                  {38, Qt::Key_Up, 111, ""},     {39, Qt::Key_Right, 114, ""},
                                  {40, Qt::Key_Down, 116, ""},   {35, Qt::Key_End, 115, ""}};
    for (const fisso& f : fissi)
      if (f.vk == c) {
        x.chiave = f.chiave;
        x.codice = f.codice;
        if (!ctrl) x.testo = QString::fromLatin1(f.testo);
      }
  }
  return x;
}
void accoda(const tasto_x& t, bool premuto, bool ripetuto = false) {
  QWidget* finestra = Form1.widget_esistente();
  if (finestra == nullptr || finestra->windowHandle() == nullptr) {
    ADD_FAILURE() << "no window to take the key";
    return;
  }
  QCoreApplication::postEvent(finestra->windowHandle(),
                              new QKeyEvent(premuto ? QEvent::KeyPress : QEvent::KeyRelease, t.chiave, t.modificatori,
                                            t.codice, 0, 0, t.testo, ripetuto));
}
// The keys held down, for the X server's auto-repeat.
struct tenuto {
  tasto_guida t;
  double dal;
  int ripetizioni;
};
std::vector<tenuto> tenuti;
double ultimo_rilascio = -1;
void giu_x(tasto_guida t) {
  accoda(tasto_x_di(t), true);
  tenuti.push_back({t, adesso(), 0});
}
void su_x(tasto_guida t) {
  accoda(tasto_x_di(t), false);
  ultimo_rilascio = adesso();
  std::erase_if(tenuti, [t](const tenuto& k) { return k.t.codice == t.codice && k.t.shift == t.shift; });
}
void ripeti_tenuti() {
  for (tenuto& k : tenuti)
    while (adesso() >= k.dal + 0.66 + k.ripetizioni * 0.04) {
      const tasto_x x = tasto_x_di(k.t);
      accoda(x, false, true);
      accoda(x, true, true);
      ++k.ripetizioni;
    }
}

// ============================================================================================
// A measuring run: a shipped scenario, steps taken on their cues, watchers every frame
// ============================================================================================

struct passo {
  std::string nome;
  std::function<bool()> quando;
  std::function<void()> fai;
};

struct corsa {
  std::vector<passo> passi;
  size_t prossimo = 0;
  double t_passo = 0;  // when the last step was taken
  lb::mano mano;
  std::vector<std::function<void()>> osservatori;  // every frame, before the steps
  std::function<bool()> ric_acceso = [] { return false; };
  tasto_guida spazio{32, 0};
  double ric_visto = -1;
  double lento_ms = 100;  // the frame while nothing needs the program's own
  bool fine = false;      // the program's 70 frames a second throughout
  double ora_limite = 0;
  // The program's random numbers seeded so before the load: a run measures the same whichever
  // runs came before it in the process.
  uint64_t seme = 1;
  std::function<bool()> occupato = [] { return false; };  // another hand on the keys (a vehicle's driver)

  void poi(std::string nome, std::function<bool()> quando, std::function<void()> fai = [] {}) {
    passi.push_back({std::move(nome), std::move(quando), std::move(fai)});
  }
  std::function<bool()> dopo(double s) {
    return [this, s] { return adesso() >= t_passo + s - 1e-9; };
  }
  void ogni_quadro(std::function<void()> f) { osservatori.push_back(std::move(f)); }
  lb::tasto_mano& tasto(tasto_guida t) { return mano.tasto(t); }
  // A stroke: pressed, let go 0.2 s on.
  void colpo(tasto_guida t) { mano.batti(t); }
  // A key held `s` seconds from the step's cue; the next step waits for it up.
  void tieni(const std::string& nome, tasto_guida t, double s, std::function<void()> al_rilascio = [] {}) {
    poi(nome, [] { return true; }, [this, t, s] {
      tasto(t).premi();
      tasto(t).lascia_dopo(s);
    });
    poi(nome + ": su", [this, t] { return !tasto(t).giu; }, std::move(al_rilascio));
  }
  // A key held until `finche` reads true, let go as the hand follows the reading (0.3 s on).
  void tieni_fino(const std::string& nome, tasto_guida t, std::function<bool()> finche,
                  std::function<void()> al_rilascio = [] {}) {
    poi(nome, [] { return true; }, [this, t] { tasto(t).premi(); });
    poi(nome + ": letto", std::move(finche), [this, t] { tasto(t).lascia_alla_lettura(); });
    poi(nome + ": su", [this, t] { return !tasto(t).giu; }, std::move(al_rilascio));
  }

  void esegui() {
    static corsa* in_corso;
    in_corso = this;
    tenuti.clear();
    ultimo_rilascio = -1;
    osservatore_corsa = [](passo_corsa p) {
      corsa& c = *in_corso;
      if (p != passo_corsa::attesa) return;
      c.mano.ogni_quadro();
      ripeti_tenuti();
      // The cab signal's acknowledgement: Space a second after its lamp lights.
      if (c.ric_acceso()) {
        if (c.ric_visto < 0) c.ric_visto = adesso();
        if (adesso() >= c.ric_visto + 1 && !c.tasto(c.spazio).giu) {
          c.colpo(c.spazio);
          c.ric_visto = -1;
        }
      } else {
        c.ric_visto = -1;
      }
      for (auto& o : c.osservatori) o();
      while (c.prossimo < c.passi.size() && c.passi[c.prossimo].quando()) {
        c.passi[c.prossimo].fai();
        std::printf("  %-44s %9.2f s  %8.1f m  %5.1f km/h\n", c.passi[c.prossimo].nome.c_str(), adesso(),
                    posizione_treno, velocita_treno * 3.6);
        c.t_passo = adesso();
        ++c.prossimo;
      }
      // The program's own frames while a key is down and until its release has been taken.
      const bool mani = c.mano.occupata() || c.occupato() || adesso() < ultimo_rilascio + 0.2;
      orologio_prova_avanza(mani || c.fine ? quadro_ms : c.lento_ms);
      if (c.prossimo == c.passi.size() || (c.ora_limite > 0 && adesso() > c.ora_limite)) {
        esci_scenario = 1;
        tipo_mezzo = "";
        richiesta_carica_scenario = 0;
      }
    };
    lb::tasto_giu = giu_x;
    lb::tasto_su = su_x;
    Randomize_seme(seme);
    // A frame lasts exactly what the run gives it: reading the clock does not move it.
    orologio_prova_passo_lettura(0);
    Form_Load();
    orologio_prova_passo_lettura(1);
    osservatore_corsa = nullptr;
    lb::tasto_giu = vardomix::premi;
    lb::tasto_su = vardomix::rilascia;
    EXPECT_EQ(prossimo, passi.size()) << "the run stopped waiting for: "
                                      << (prossimo < passi.size() ? passi[prossimo].nome : "");
  }
};

// The first moment a condition holds, in s of the clock (-1 until then).
struct istante {
  double t = -1;
  void se(bool c) {
    if (c && t < 0) t = adesso();
  }
};

// A brake's application and release, followed once a frame from the key: the deceleration the
// brake gives the train (its braking forces over the train's mass, m/s²) against the clock and
// the distance run. Its full effect is the most it gives before the release (the locomotive's
// share eases as the train slows); it begins to bite once it is at a tenth of that, is at half,
// and is full within a tenth of it. Released, it is at half of what it gave at the release key,
// and gone below a tenth of that.
struct curva_freno {
  struct punto {
    double t, x, v, q;
  };
  std::vector<punto> punti;
  double t_applicato = -1, t_rilasciato = -1;
  void registra(double q) { punti.push_back({adesso(), posizione_treno, std::abs(velocita_treno), q}); }
  void applica() { t_applicato = adesso(); }
  void rilascia() { t_rilasciato = adesso(); }
  double pieno() const {
    double m = 0;
    for (const punto& p : punti)
      if (p.t >= t_applicato && p.t < t_rilasciato) m = std::max(m, p.q);
    return m;
  }
  double al_rilascio() const {
    for (const punto& p : punti)
      if (p.t >= t_rilasciato) return p.q;
    return 0;
  }
  // Seconds from `da` to the first moment the effect is past `quota` (rising) or below it
  // (falling); -1 if never.
  double quando(double da, double quota, bool sale) const {
    for (const punto& p : punti) {
      if (p.t < da) continue;
      if (sale ? p.q >= quota : p.q <= quota) return p.t - da;
    }
    return -1;
  }
  double morde() const { return quando(t_applicato, 0.1 * pieno(), true); }
  double meta() const { return quando(t_applicato, 0.5 * pieno(), true); }
  double pieno_s() const { return quando(t_applicato, 0.9 * pieno(), true); }
  double rilascio_meta() const { return quando(t_rilasciato, 0.5 * al_rilascio(), false); }
  double rilascio_via() const { return quando(t_rilasciato, 0.1 * al_rilascio(), false); }
  // The metres a train at `kmh` runs from `da` to `s` seconds after it, slowed by this brake's
  // effect alone: the same application at another speed.
  double metri_a(double kmh, double da, double s) const {
    double v = kmh / 3.6, d = 0;
    for (size_t i = 1; i < punti.size(); ++i) {
      const punto &p = punti[i - 1], &q = punti[i];
      if (q.t <= da) continue;
      if (p.t >= da + s) break;
      const double dt = q.t - std::max(p.t, da);
      d += v * dt;
      v = std::max(0.0, v - p.q * dt);
    }
    return d;
  }
  double velocita_al(double t) const {
    for (const punto& p : punti)
      if (p.t >= t) return p.v * 3.6;
    return 0;
  }
  // The run's figures under `nome`: the times; the metres run to the bite, the half and the full
  // effect by a train at each of `a_kmh` ("<nome>.pieno_m_a_80"), and those run while it lets go
  // by one at `rilascio_kmh`.
  void misura_tutto(const std::string& nome, std::vector<double> a_kmh = {}, double rilascio_kmh = 0) const {
    misura(nome + ".morde_s", morde());
    misura(nome + ".meta_s", meta());
    misura(nome + ".pieno_s", pieno_s());
    misura(nome + ".rilascio_meta_s", rilascio_meta());
    misura(nome + ".rilascio_via_s", rilascio_via());
    misura(nome + ".pieno_ms2", pieno());
    misura(nome + ".kmh_al_tasto", velocita_al(t_applicato));
    misura(nome + ".kmh_al_rilascio", velocita_al(t_rilasciato));
    for (double v : a_kmh) {
      const std::string a = "_a_" + std::to_string(int(v));
      misura(nome + ".morde_m" + a, metri_a(v, t_applicato, morde()));
      misura(nome + ".meta_m" + a, metri_a(v, t_applicato, meta()));
      misura(nome + ".pieno_m" + a, metri_a(v, t_applicato, pieno_s()));
    }
    if (rilascio_kmh > 0) {
      // While it lets go the train slows by what is left of the brake.
      misura(nome + ".rilascio_meta_m", metri_a(rilascio_kmh, t_rilasciato, rilascio_meta()));
      misura(nome + ".rilascio_via_m", metri_a(rilascio_kmh, t_rilasciato, rilascio_via()));
    }
  }
};

// The braking the E.444R's and the E.646's brakes give, m/s²: the train brake and the
// locomotive's, over the train's mass.
double frenatura_locomotiva() { return (forza_frenante + lavoro_frenatura) / massa_treno; }

class CifreManuale : public ::testing::Test {
 protected:
  void SetUp() override {
    rispondi_come_la_guida();
  }
  void TearDown() override {
    fine_della_guida();
  }
  void scenario(const std::string& linea, const std::string& treno) {
    ASSERT_TRUE(cartella.scrivi("scenari/percorso_iniziale.inf", "\"" + linea + "\",\"" + treno + "\"\r\n"));
  }
  // Every row of the table measured by the run `nome`, against its measurement.
  void confronta(const std::string& nome);
  CartellaProva cartella;
};

// ============================================================================================
// The table
// ============================================================================================

using enum forma;
const cifra cifre[] = {
    // --- E.444R: the handles, measured standing at Prato Centrale (train 544) ---
    {"e444r.md", "from 300 to the 650 mark in about 0.8 s", 2, circa, "544.regol_a_650_s", 0.1},
    {"e444r.md", "(held 1.0 s it is at about 750)", 1, circa, "544.regol_1_s", 40},
    {"e444r.md", "the whole travel to 1,000 in about 1.6 s", 1, circa, "544.regol_a_1000_s", 0.15},
    {"e444r.md", "(300 to 1,000 A), about 450 A a second", 2, circa, "544.regol_a_al_s", 30},
    {"e444r.md", "The REGOL. A handle moves about 450 A a second", 0, circa, "544.regol_a_al_s", 30},
    {"e444r.md", "towards release, 0.8 bar a second (a numbered step of the quadrant in 0.2 s)", 0, circa,
     "544.rubinetto_bar_al_s", 0.05},
    {"e444r.md", "towards release, 0.8 bar a second (a numbered step of the quadrant in 0.2 s)", 1, circa,
     "544.passo_quadrante_s", 0.03},
    {"e444r.md", "E and D held move the handle 0.8 bar a second", 0, circa, "544.rubinetto_bar_al_s", 0.05},
    {"e444r.md", "let go as the handle leaves the green band: it comes to rest at step 2", 0, circa,
     "544.uscita_banda_passo", 0.5},
    {"e444r.md", "hold E and let go at step 3: it stops just past step 4", 1, oltre, "544.passo_3_passo", 0.8},
    {"e444r.md", "it goes on to running (5.1) by itself", 0, circa, "544.d_tacca_rubinetto", 0.03},
    {"regole.md", "E lowers the valve's setting 0.8 bar a second, D raises it 0.8 bar a second", 0, circa,
     "544.rubinetto_bar_al_s", 0.05},
    {"regole.md", "E lowers the valve's setting 0.8 bar a second, D raises it 0.8 bar a second", 1, circa,
     "544.d_bar_al_s", 0.05},
    {"regole.md", "(a touch of 0.2 s is 0.16 bar)", 1, circa, "544.tocco_bar", 0.02},
    {"regole.md", "follows the setting at 0.7 bar a second at most", 0, al_massimo, "544.barilotto_bar_al_s", 0.02},
    {"regole.md", "| E for 2.0 s from running | 3.5 bar | 4.13 bar | at 3.5 bar, about 2 s later |", 1, circa,
     "544.e2_rubinetto", 0.05},
    {"regole.md", "| E for 2.0 s from running | 3.5 bar | 4.13 bar | at 3.5 bar, about 2 s later |", 2, circa,
     "544.e2_barilotto", 0.05},
    {"regole.md", "| E for 2.0 s from running | 3.5 bar | 4.13 bar | at 3.5 bar, about 2 s later |", 3, circa,
     "544.e2_barilotto_fermo", 0.05},
    {"regole.md", "| E for 2.0 s from running | 3.5 bar | 4.13 bar | at 3.5 bar, about 2 s later |", 4, circa,
     "544.e2_assestato_s", 0.7},
    {"regole.md", "| E until the needle reads 4.6 bar (1.26 s) | 4.09 bar | 4.6 bar | at 4.09 bar", 1, circa, "544.e46_s",
     0.1},
    {"regole.md", "| E until the needle reads 4.6 bar (1.26 s) | 4.09 bar | 4.6 bar | at 4.09 bar", 2, circa,
     "544.e46_rubinetto", 0.05},
    {"regole.md", "| E until the needle reads 4.6 bar (1.26 s) | 4.09 bar | 4.6 bar | at 4.09 bar", 4, circa,
     "544.e46_barilotto_fermo", 0.05},
    {"regole.md", "| D for 1.9 s from 3.5 bar | 5.0 bar | 4.38 bar | at 5.0 bar |", 2, circa, "544.d19_rubinetto", 0.05},
    {"regole.md", "| D for 1.9 s from 3.5 bar | 5.0 bar | 4.38 bar | at 5.0 bar |", 3, circa, "544.d19_barilotto", 0.05},
    {"regole.md", "| D for 1.9 s from 3.5 bar | 5.0 bar | 4.38 bar | at 5.0 bar |", 4, circa, "544.d19_barilotto_fermo",
     0.05},
    {"regole.md", "(0.5 bar: about 0.6 s)", 1, circa, "544.mezzo_bar_s", 0.1},
    // --- the departures from the first station, over a few runs ---
    {"e444r.md", "about 7:42:10 the departure signal clears", 0, nel_campo, "partenze.544_segnale", 10},
    {"e444r.md", "the notice blinks from 30 s to 2½ minutes later", 0, tra, "partenze.544_dopo_il_segnale_prima", 1},
    {"e444r.md", "the notice blinks from 30 s to 2½ minutes later", 0, tra, "partenze.544_dopo_il_segnale_ultima", 1},
    {"e444r.md", "30 s to 2½ minutes after the departure signal clears", 0, tra, "partenze.6231_dopo_il_segnale_prima", 1},
    {"e444r.md", "30 s to 2½ minutes after the departure signal clears", 0, tra, "partenze.6231_dopo_il_segnale_ultima", 1},
    {"regole.md", "comes earlier, from 20 s (a freight) to 2½ minutes before the notice", 0, tra,
     "partenze.544_dopo_il_segnale_prima", 1},
    {"regole.md", "comes earlier, from 20 s (a freight) to 2½ minutes before the notice", 0, tra,
     "partenze.544_dopo_il_segnale_ultima", 1},
    {"regole.md", "comes earlier, from 20 s (a freight) to 2½ minutes before the notice", 0, tra, "partenze.2310_dopo_il_segnale_prima", 1},
    {"regole.md", "comes earlier, from 20 s (a freight) to 2½ minutes before the notice", 0, tra, "partenze.2310_dopo_il_segnale_ultima", 1},
    {"regole.md", "comes earlier, from 20 s (a freight) to 2½ minutes before the notice", 0, tra, "partenze.53417_dopo_il_segnale_prima", 1},
    {"regole.md", "comes earlier, from 20 s (a freight) to 2½ minutes before the notice", 0, tra, "partenze.53417_dopo_il_segnale_ultima", 1},
    {"regole.md", "comes earlier, from 20 s (a freight) to 2½ minutes before the notice", 0, tra, "partenze.6231_dopo_il_segnale_prima", 1},
    {"regole.md", "comes earlier, from 20 s (a freight) to 2½ minutes before the notice", 0, tra, "partenze.6231_dopo_il_segnale_ultima", 1},
    {"regole.md", "comes earlier, from 20 s (a freight) to 2½ minutes before the notice", 0, tra, "partenze.4212_dopo_il_segnale_prima", 1},
    {"regole.md", "comes earlier, from 20 s (a freight) to 2½ minutes before the notice", 0, tra, "partenze.4212_dopo_il_segnale_ultima", 1},
    {"regole.md", "comes earlier, from 20 s (a freight) to 2½ minutes before the notice", 0, tra, "partenze.6235_dopo_il_segnale_prima", 1},
    {"regole.md", "comes earlier, from 20 s (a freight) to 2½ minutes before the notice", 0, tra, "partenze.6235_dopo_il_segnale_ultima", 1},
    {"e444r.md", "by 8:01:30 (between about 8:00:30 and 8:00:45)", 1, tra, "partenze.94541_prima", 5},
    {"e444r.md", "by 8:01:30 (between about 8:00:30 and 8:00:45)", 1, tra, "partenze.94541_ultima", 5},
    {"e444r.md", "by 6:15 (about 6:13:40)", 1, nel_campo, "partenze.6231", 10},
    {"e646.md", "by 10:11:30 (about 10:10:35)", 1, nel_campo, "partenze.53417", 10},
    {"e646.md", "by 20:49 (it blinks, from about 20:47:50)", 1, nel_campo, "partenze.2398", 15},
    {"e646.md", "by 21:13 (at 21:12)", 1, oltre, "partenze.56212_prima", 59},
    {"e646.md", "by 21:13 (at 21:12)", 1, oltre, "partenze.56212_ultima", 59},
    // --- E.444R: train 544's dispatcher's message, the series, the brake ---
    {"e444r.md", "half the speedometer for about 20 s and closes by itself", 0, circa, "544.messaggio_s", 5},
    {"regole.md", "it closes by itself after about 20 s", 0, circa, "544.messaggio_s", 5},
    {"e444r.md", "maximum-current relay ends the run. In series the train runs up to about 78 km/h", 0, circa,
     "544.serie_kmh", 4},
    {"e444r.md", "In series the train runs up to about 78 km/h: nothing to do", 0, circa, "544.serie_kmh", 4},
    {"e444r.md", "| 544 (six coaches) | about 3 s | about 6 s | 12 to 14 s | about 6 s | about 10 s |", 1, circa,
     "544.morde_s", 1},
    {"e444r.md", "| 544 (six coaches) | about 3 s | about 6 s | 12 to 14 s | about 6 s | about 10 s |", 2, circa,
     "544.meta_s", 1.5},
    {"e444r.md", "| 544 (six coaches) | about 3 s | about 6 s | 12 to 14 s | about 6 s | about 10 s |", 3, tra,
     "544.pieno_s", 1},
    {"e444r.md", "| 544 (six coaches) | about 3 s | about 6 s | 12 to 14 s | about 6 s | about 10 s |", 5, circa,
     "544.rilascio_meta_s", 1.5},
    {"e444r.md", "| 544 (six coaches) | about 3 s | about 6 s | 12 to 14 s | about 6 s | about 10 s |", 6, circa,
     "544.rilascio_via_s", 2.5},
    {"e444r.md", "At 80 km/h the train runs some 60 m before the brake begins to bite and 250 m before it is full", 1,
     circa, "544.morde_m_a_80", 20},
    {"e444r.md", "At 80 km/h the train runs some 60 m before the brake begins to bite and 250 m before it is full", 2,
     circa, "544.pieno_m_a_80", 40},
    // --- E.444R: the light engine 94541 ---
    {"e444r.md", "Hold W until the CIL. 1 gauge reads 0 (about 14 s)", 2, circa, "94541.moderabile_s", 2},
    {"e444r.md", "is released in about 14 s (the CIL. gauges to 0)", 0, circa, "94541.moderabile_s", 2},
    {"e444r.md", "(the CIL. gauges to 0 in about 14 s)", 1, circa, "94541.moderabile_s", 2},
    {"e444r.md", "is 50 m on (about 25 km/h)", 1, circa, "94541.a_50_m_kmh", 4},
    {"e444r.md", "In series the train runs up to about 78 km/h (the engine alone about 95)", 1, circa, "94541.serie_kmh", 4},
    {"e444r.md", "the engine goes on slowing to about 40 km/h", 0, circa, "94541.dopo_il_rallentamento_kmh", 5},
    {"e444r.md", "from about 90 km/h, at km 64.500", 0, circa, "94541.a_64500_kmh", 5},
    {"e444r.md", "from 90 km/h it is down to 20 km/h in about 800 m on step 2", 2, circa, "94541.da_90_a_20_m", 80},
    {"e444r.md", "When the needle falls below 20 km/h (some 660 m before the coaches)", 1, circa, "94541.sotto_20_m", 40},
    {"e444r.md", "| 94541 (the engine alone) | about 2 s | about 4 s | about 11 s | about 3 s | about 8.5 s |", 1, circa,
     "94541.morde_s", 1},
    {"e444r.md", "| 94541 (the engine alone) | about 2 s | about 4 s | about 11 s | about 3 s | about 8.5 s |", 2, circa,
     "94541.meta_s", 1},
    {"e444r.md", "| 94541 (the engine alone) | about 2 s | about 4 s | about 11 s | about 3 s | about 8.5 s |", 3, circa,
     "94541.pieno_s", 1.5},
    {"e444r.md", "| 94541 (the engine alone) | about 2 s | about 4 s | about 11 s | about 3 s | about 8.5 s |", 4, circa,
     "94541.rilascio_meta_s", 1},
    {"e444r.md", "| 94541 (the engine alone) | about 2 s | about 4 s | about 11 s | about 3 s | about 8.5 s |", 5, circa,
     "94541.rilascio_via_s", 1.5},
    // --- E.444R: the regional 6231 ---
    {"e444r.md", "in series the train makes about 78 km/h", 0, circa, "6231.serie_kmh", 4},
    {"e444r.md", "from about 75 km/h, at km 16.600", 0, circa, "6231.a_16600_kmh", 5},
    {"e444r.md", "| 6231, 6201 (three coaches) | about 3 s | about 5 s | 11 to 13 s | about 4.5 s | about 10 s (from step 1) |",
     2, circa, "6231.morde_s", 1},
    {"e444r.md", "| 6231, 6201 (three coaches) | about 3 s | about 5 s | 11 to 13 s | about 4.5 s | about 10 s (from step 1) |",
     3, circa, "6231.meta_s", 1},
    {"e444r.md", "| 6231, 6201 (three coaches) | about 3 s | about 5 s | 11 to 13 s | about 4.5 s | about 10 s (from step 1) |",
     4, tra, "6231.pieno_s", 1},
    {"e444r.md", "| 6231, 6201 (three coaches) | about 3 s | about 5 s | 11 to 13 s | about 4.5 s | about 10 s (from step 1) |",
     6, circa, "6231.rilascio_meta_s", 1},
    {"e444r.md", "| 6231, 6201 (three coaches) | about 3 s | about 5 s | 11 to 13 s | about 4.5 s | about 10 s (from step 1) |",
     7, circa, "6231.rilascio_via_s", 1.5},
    // --- E.646: the brake valve and the half bar, on the 2310 ---
    {"e646.md", "E and D move the brake valve 0.8 bar a second while held", 0, circa, "2310.rubinetto_bar_al_s", 0.05},
    {"e646.md", "each takes about 0.16 bar off the valve from running", 0, circa, "2310.colpo_bar", 0.02},
    {"e646.md", "a stroke held 0.4 s takes 0.32 bar", 1, circa, "2310.colpo_lungo_bar", 0.03},
    {"e646.md", "| 1 | about 4.95 bar |", 1, circa, "2310.colpi_1_ago_rosso", 0.05},
    {"e646.md", "| 2 | about 4.8 bar |", 1, circa, "2310.colpi_2_ago_rosso", 0.05},
    {"e646.md", "| 3 | about 4.6 bar |", 1, circa, "2310.colpi_3_ago_rosso", 0.05},
    {"e646.md", "to about 5.3 bar on the red needle", 0, circa, "2310.d_ago_rosso_massimo", 0.1},
    {"e646.md", "(E held 0.6 s from running: about 4.6 bar on the red needle)", 1, circa, "2310.mezzo_bar_ago_rosso", 0.05},
    {"e646.md", "| E.646, 2310 (six coaches): time after the key | about 3 s | 6.5 to 8 s | 13 to 17 s | about 6 s | about 11 s |",
     1, circa, "2310.morde_s", 1},
    {"e646.md", "| E.646, 2310 (six coaches): time after the key | about 3 s | 6.5 to 8 s | 13 to 17 s | about 6 s | about 11 s |",
     2, tra, "2310.meta_s", 0.5},
    {"e646.md", "| E.646, 2310 (six coaches): time after the key | about 3 s | 6.5 to 8 s | 13 to 17 s | about 6 s | about 11 s |",
     4, tra, "2310.pieno_s", 1},
    {"e646.md", "| E.646, 2310 (six coaches): time after the key | about 3 s | 6.5 to 8 s | 13 to 17 s | about 6 s | about 11 s |",
     6, circa, "2310.rilascio_meta_s", 1.5},
    {"e646.md", "| E.646, 2310 (six coaches): time after the key | about 3 s | 6.5 to 8 s | 13 to 17 s | about 6 s | about 11 s |",
     7, circa, "2310.rilascio_via_s", 2},
    {"e646.md", "| distance run at 80 km/h | about 60 m | about 140 m | about 265 m |", 1, circa, "2310.morde_m_a_80", 15},
    {"e646.md", "| distance run at 80 km/h | about 60 m | about 140 m | about 265 m |", 2, circa, "2310.meta_m_a_80", 25},
    {"e646.md", "| distance run at 80 km/h | about 60 m | about 140 m | about 265 m |", 3, circa, "2310.pieno_m_a_80", 40},
    {"e646.md", "| distance run at 40 km/h | about 30 m | about 80 m | about 150 m |", 1, circa, "2310.morde_m_a_40", 8},
    {"e646.md", "| distance run at 40 km/h | about 30 m | about 80 m | about 150 m |", 2, circa, "2310.meta_m_a_40", 15},
    {"e646.md", "| distance run at 40 km/h | about 30 m | about 80 m | about 150 m |", 3, circa, "2310.pieno_m_a_40", 25},
    {"e646.md", "| distance run while released, from 45 km/h | – | – | – | about 70 m | about 115 m |", 1, circa,
     "2310.rilascio_meta_m", 15},
    {"e646.md", "| distance run while released, from 45 km/h | – | – | – | about 70 m | about 115 m |", 2, circa,
     "2310.rilascio_via_m", 25},
    {"e646.md", "the half bar adds about 0.38 m/s² of braking to the 2310", 0, circa, "2310.pieno_ms2", 0.04},
    // --- E.645: freight 53417 (690 t) ---
    {"e646.md", "| E.645, 53417 (690 t): time after the key | about 3 s | 7 to 8 s | 14 to 17 s | about 6.5 s | about 12 s |",
     2, circa, "53417.morde_s", 1},
    {"e646.md", "| E.645, 53417 (690 t): time after the key | about 3 s | 7 to 8 s | 14 to 17 s | about 6.5 s | about 12 s |",
     3, tra, "53417.meta_s", 0.5},
    {"e646.md", "| E.645, 53417 (690 t): time after the key | about 3 s | 7 to 8 s | 14 to 17 s | about 6.5 s | about 12 s |",
     5, tra, "53417.pieno_s", 1},
    {"e646.md", "| E.645, 53417 (690 t): time after the key | about 3 s | 7 to 8 s | 14 to 17 s | about 6.5 s | about 12 s |",
     7, circa, "53417.rilascio_meta_s", 1.5},
    {"e646.md", "| E.645, 53417 (690 t): time after the key | about 3 s | 7 to 8 s | 14 to 17 s | about 6.5 s | about 12 s |",
     8, circa, "53417.rilascio_via_s", 2},
    {"e646.md", "| distance run at 80 km/h | about 65 m | about 145 m | about 365 m |", 1, circa, "53417.morde_m_a_80", 15},
    {"e646.md", "| distance run at 80 km/h | about 65 m | about 145 m | about 365 m |", 2, circa, "53417.meta_m_a_80", 25},
    {"e646.md", "| distance run at 80 km/h | about 65 m | about 145 m | about 365 m |", 3, circa, "53417.pieno_m_a_80", 40},
    {"e646.md", "| distance run at 40 km/h | about 35 m | about 80 m | about 155 m |", 1, circa, "53417.morde_m_a_40", 8},
    {"e646.md", "| distance run at 40 km/h | about 35 m | about 80 m | about 155 m |", 2, circa, "53417.meta_m_a_40", 15},
    {"e646.md", "| distance run at 40 km/h | about 35 m | about 80 m | about 155 m |", 3, circa, "53417.pieno_m_a_40", 25},
    {"e646.md", "| distance run while released, from 53 km/h | – | – | – | about 85 m | about 175 m |", 1, circa,
     "53417.rilascio_meta_m", 15},
    {"e646.md", "| distance run while released, from 53 km/h | – | – | – | about 85 m | about 175 m |", 2, circa,
     "53417.rilascio_via_m", 25},
    {"e646.md", "0.25 to 0.3 m/s² to the heavy freight", 0, tra, "53417.pieno_ms2", 0.02},
    // --- E.646: regional 2398 (four coaches) ---
    {"e646.md", "| E.646, 2398 (four coaches): time after the key | about 3 s | about 6 s | 12 to 15 s | 4 to 5 s | about 11 s |",
     1, circa, "2398.morde_s", 1},
    {"e646.md", "| E.646, 2398 (four coaches): time after the key | about 3 s | about 6 s | 12 to 15 s | 4 to 5 s | about 11 s |",
     2, circa, "2398.meta_s", 1},
    {"e646.md", "| E.646, 2398 (four coaches): time after the key | about 3 s | about 6 s | 12 to 15 s | 4 to 5 s | about 11 s |",
     3, tra, "2398.pieno_s", 1},
    {"e646.md", "| E.646, 2398 (four coaches): time after the key | about 3 s | about 6 s | 12 to 15 s | 4 to 5 s | about 11 s |",
     5, tra, "2398.rilascio_meta_s", 0.5},
    {"e646.md", "| E.646, 2398 (four coaches): time after the key | about 3 s | about 6 s | 12 to 15 s | 4 to 5 s | about 11 s |",
     7, circa, "2398.rilascio_via_s", 2},
    {"e646.md", "| distance run at 80 km/h | about 65 m | about 130 m | about 260 m |", 1, circa, "2398.morde_m_a_80", 15},
    {"e646.md", "| distance run at 80 km/h | about 65 m | about 130 m | about 260 m |", 2, circa, "2398.meta_m_a_80", 25},
    {"e646.md", "| distance run at 80 km/h | about 65 m | about 130 m | about 260 m |", 3, circa, "2398.pieno_m_a_80", 40},
    {"e646.md", "| distance run at 40 km/h | about 35 m | about 65 m | about 130 m |", 1, circa, "2398.morde_m_a_40", 8},
    {"e646.md", "| distance run at 40 km/h | about 35 m | about 65 m | about 130 m |", 2, circa, "2398.meta_m_a_40", 15},
    {"e646.md", "| distance run at 40 km/h | about 35 m | about 65 m | about 130 m |", 3, circa, "2398.pieno_m_a_40", 25},
    {"e646.md", "| distance run while released, from 51 km/h | – | – | – | about 60 m | about 140 m |", 1, circa,
     "2398.rilascio_meta_m", 15},
    {"e646.md", "| distance run while released, from 51 km/h | – | – | – | about 60 m | about 140 m |", 2, circa,
     "2398.rilascio_via_m", 25},
    {"e646.md", "about 0.39 to the 2398's four coaches", 0, circa, "2398.pieno_ms2", 0.04},
    {"e646.md", "shows green, by 20:51:30 (about 20:51:10)", 1, circa, "2398.blocco_verde", 20},
    {"e646.md", "At km 77.950 the supply is cut for about 15 s", 1, circa, "2398.taglio_s", 3},
    // --- E.645: the light engine 56212 ---
    {"e646.md", "| E.645 light, 56212: time after the key | about 2.5 s | about 5 s | 11 to 12 s | about 5 s | about 11 s |",
     1, circa, "56212.morde_s", 1},
    {"e646.md", "| E.645 light, 56212: time after the key | about 2.5 s | about 5 s | 11 to 12 s | about 5 s | about 11 s |",
     2, circa, "56212.meta_s", 1},
    {"e646.md", "| E.645 light, 56212: time after the key | about 2.5 s | about 5 s | 11 to 12 s | about 5 s | about 11 s |",
     3, tra, "56212.pieno_s", 1},
    {"e646.md", "| E.645 light, 56212: time after the key | about 2.5 s | about 5 s | 11 to 12 s | about 5 s | about 11 s |",
     5, circa, "56212.rilascio_meta_s", 1.5},
    {"e646.md", "| E.645 light, 56212: time after the key | about 2.5 s | about 5 s | 11 to 12 s | about 5 s | about 11 s |",
     6, circa, "56212.rilascio_via_s", 2},
    {"e646.md", "| distance run at 66 km/h | about 45 m | about 90 m | about 200 m |", 1, circa, "56212.morde_m_a_66", 12},
    {"e646.md", "| distance run at 66 km/h | about 45 m | about 90 m | about 200 m |", 2, circa, "56212.meta_m_a_66", 20},
    {"e646.md", "| distance run at 66 km/h | about 45 m | about 90 m | about 200 m |", 3, circa, "56212.pieno_m_a_66", 35},
    {"e646.md", "| distance run at 40 km/h | about 30 m | about 55 m | about 130 m |", 1, circa, "56212.morde_m_a_40", 8},
    {"e646.md", "| distance run at 40 km/h | about 30 m | about 55 m | about 130 m |", 2, circa, "56212.meta_m_a_40", 15},
    {"e646.md", "| distance run at 40 km/h | about 30 m | about 55 m | about 130 m |", 3, circa, "56212.pieno_m_a_40", 25},
    {"e646.md", "| distance run while released, from 37 km/h | – | – | – | about 45 m | about 90 m |", 1, circa,
     "56212.rilascio_meta_m", 12},
    {"e646.md", "| distance run while released, from 37 km/h | – | – | – | about 45 m | about 90 m |", 2, circa,
     "56212.rilascio_via_m", 20},
    {"e646.md", "about 0.35 to the light E.645", 0, circa, "56212.pieno_ms2", 0.04},
    // --- the TAF, regional 4212 from cold ---
    {"taf.md", "From F11 to the closed breaker takes about 65 s, to the air 3 to 3½ minutes", 0, circa,
     "4212.f11_interruttore_s", 10},
    {"taf.md", "From F11 to the closed breaker takes about 65 s, to the air 3 to 3½ minutes", 0, circa,
     "4212_lenta.f11_interruttore_s", 10},
    {"taf.md", "From F11 to the closed breaker takes about 65 s, to the air 3 to 3½ minutes", 1, tra, "4212.f11_aria_s", 5},
    {"taf.md", "From F11 to the closed breaker takes about 65 s, to the air 3 to 3½ minutes", 1, tra,
     "4212_lenta.f11_aria_s", 5},
    {"taf.md", "ready at about 7:04 on the clock (7:03¼ at a brisk hand, 7:04 at an unhurried one)", 1, circa,
     "4212.pronto", 15},
    {"taf.md", "ready at about 7:04 on the clock (7:03¼ at a brisk hand, 7:04 at an unhurried one)", 2, circa,
     "4212_lenta.pronto", 15},
    {"taf.md", "(closing: hold about 1.5 s, with GS off", 0, circa, "4212.i_tenuto_s", 0.3},
    {"taf.md", "E and D move the brake valve's red handle 0.8 bar a second; its shortest press, a stroke of about 0.2 s, moves it 0.16 bar",
     0, circa, "4212.valvola_bar_al_s", 0.05},
    {"taf.md", "E and D move the brake valve's red handle 0.8 bar a second; its shortest press, a stroke of about 0.2 s, moves it 0.16 bar",
     2, circa, "4212.colpo_bar", 0.02},
    {"taf.md", "S and W take the straight-air handle fully over or back in about 1.4 s", 0, circa, "4212.moderabile_s", 0.15},
    {"taf.md", "S and W take the straight-air handle fully over or back in about 1.4 s", 0, circa, "4212.moderabile_via_s",
     0.15},
    {"taf.md", "| light | ½ s | 4.7 bar | stays at 5 | 0.21 m/s² (electric only) |", 1, circa, "4212.leggera_valvola", 0.05},
    {"taf.md", "| light | ½ s | 4.7 bar | stays at 5 | 0.21 m/s² (electric only) |", 2, circa, "4212.leggera_ago_nero", 0.05},
    {"taf.md", "| light | ½ s | 4.7 bar | stays at 5 | 0.21 m/s² (electric only) |", 3, circa, "4212.sopra_leggera_ms2", 0.03},
    {"taf.md", "| stopping | just under 1 s | 4.4 bar | 4.7 | 0.5 m/s² | 0.22 m/s² |", 1, circa, "4212.fermata_valvola", 0.05},
    {"taf.md", "| stopping | just under 1 s | 4.4 bar | 4.7 | 0.5 m/s² | 0.22 m/s² |", 2, circa, "4212.fermata_ago_nero", 0.05},
    {"taf.md", "| stopping | just under 1 s | 4.4 bar | 4.7 | 0.5 m/s² | 0.22 m/s² |", 3, circa, "4212.sopra_fermata_ms2", 0.05},
    {"taf.md", "| stopping | just under 1 s | 4.4 bar | 4.7 | 0.5 m/s² | 0.22 m/s² |", 3, circa,
     "4212.sopra_fermata_sotto_36_ms2", 0.05},
    {"taf.md", "| stopping | just under 1 s | 4.4 bar | 4.7 | 0.5 m/s² | 0.22 m/s² |", 4, circa, "4212.sotto_fermata_ms2", 0.03},
    {"taf.md", "| firm | a little over 1 s | 4.2 bar | 4.4 | 0.8 m/s² | 0.43 m/s² |", 1, circa, "4212.decisa_valvola", 0.05},
    {"taf.md", "| firm | a little over 1 s | 4.2 bar | 4.4 | 0.8 m/s² | 0.43 m/s² |", 2, circa, "4212.decisa_ago_nero", 0.05},
    {"taf.md", "| firm | a little over 1 s | 4.2 bar | 4.4 | 0.8 m/s² | 0.43 m/s² |", 3, circa, "4212.sopra_decisa_ms2", 0.05},
    {"taf.md", "| firm | a little over 1 s | 4.2 bar | 4.4 | 0.8 m/s² | 0.43 m/s² |", 3, circa,
     "4212.sopra_decisa_sotto_36_ms2", 0.05},
    {"taf.md", "| firm | a little over 1 s | 4.2 bar | 4.4 | 0.8 m/s² | 0.43 m/s² |", 4, circa, "4212.sotto_decisa_ms2", 0.03},
    {"taf.md", "gauge left of 0: 25 kN just below 4.9 bar, 50 at the light setting, 75 at the stopping one, 100 below 4.3 bar",
     1, circa, "4212.lasciato_kn", 3},
    {"taf.md", "gauge left of 0: 25 kN just below 4.9 bar, 50 at the light setting, 75 at the stopping one, 100 below 4.3 bar",
     3, circa, "4212.sopra_leggera_kn", 3},
    {"taf.md", "gauge left of 0: 25 kN just below 4.9 bar, 50 at the light setting, 75 at the stopping one, 100 below 4.3 bar",
     4, circa, "4212.sopra_fermata_kn", 3},
    {"taf.md", "gauge left of 0: 25 kN just below 4.9 bar, 50 at the light setting, 75 at the stopping one, 100 below 4.3 bar",
     5, circa, "4212.sopra_decisa_kn", 3},
    {"taf.md", "with the air applied it brakes on, as hard, down to 10 km/h", 0, circa, "4212.fine_elettrico_kmh", 2.5},
    {"taf.md", "The brake bites a quarter of its force about 1.4 s after E, half at 2 s and nine tenths at 3 s (at 80 km/h some 30, 45 and 65 m on); applied below 36 km/h, half at 2.3 s",
     0, circa, "4212.quarto_s", 0.2},
    {"taf.md", "The brake bites a quarter of its force about 1.4 s after E, half at 2 s and nine tenths at 3 s (at 80 km/h some 30, 45 and 65 m on); applied below 36 km/h, half at 2.3 s",
     1, circa, "4212.meta_s", 0.3},
    {"taf.md", "The brake bites a quarter of its force about 1.4 s after E, half at 2 s and nine tenths at 3 s (at 80 km/h some 30, 45 and 65 m on); applied below 36 km/h, half at 2.3 s",
     2, circa, "4212.nove_decimi_s", 0.4},
    {"taf.md", "The brake bites a quarter of its force about 1.4 s after E, half at 2 s and nine tenths at 3 s (at 80 km/h some 30, 45 and 65 m on); applied below 36 km/h, half at 2.3 s",
     4, circa, "4212.quarto_m", 8},
    {"taf.md", "The brake bites a quarter of its force about 1.4 s after E, half at 2 s and nine tenths at 3 s (at 80 km/h some 30, 45 and 65 m on); applied below 36 km/h, half at 2.3 s",
     5, circa, "4212.meta_m", 8},
    {"taf.md", "The brake bites a quarter of its force about 1.4 s after E, half at 2 s and nine tenths at 3 s (at 80 km/h some 30, 45 and 65 m on); applied below 36 km/h, half at 2.3 s",
     6, circa, "4212.nove_decimi_m", 10},
    {"taf.md", "The brake bites a quarter of its force about 1.4 s after E, half at 2 s and nine tenths at 3 s (at 80 km/h some 30, 45 and 65 m on); applied below 36 km/h, half at 2.3 s",
     8, circa, "4212.sotto_fermata_meta_s", 0.3},
    {"taf.md", "the air half gone at 1.7 s and wholly at 2.6 s", 0, circa, "4212.rilascio_aria_meta_s", 0.3},
    {"taf.md", "the air half gone at 1.7 s and wholly at 2.6 s", 1, circa, "4212.rilascio_aria_via_s", 0.3},
    {"taf.md", "left below 4.9 bar it keeps the traction cut and, from above 36 km/h, 25 kN of electric brake on down to 35 km/h",
     2, circa, "4212.lasciato_kn", 3},
    {"taf.md", "left below 4.9 bar it keeps the traction cut and, from above 36 km/h, 25 kN of electric brake on down to 35 km/h",
     3, circa, "4212.lasciato_fino_kmh", 2},
    {"taf.md", "E about 0.6 s from running, a little past the light setting (4.65 bar)", 1, circa, "4212.frenata_valvola",
     0.05},
    {"taf.md", "until the blue knob is at the middle mark, about 1.6 s", 0, circa, "4212.leva_a_meta_s", 0.2},
    {"taf.md", "to the middle mark, a brisk start, in about 1.6 s", 0, circa, "4212.leva_a_meta_s", 0.2},
    {"taf.md", "the brakes let go some 2½ s after D and the unit pulls about 2 s after the knob starts moving", 0, circa,
     "4212.rilascio_aria_via_s", 0.5},
    {"taf.md", "the brakes let go some 2½ s after D and the unit pulls about 2 s after the knob starts moving", 1, circa,
     "4212.tira_dopo_la_leva_s", 0.5},
    {"taf.md", "the set speed (V imp) 5 km/h up at once, then 5 a second after 2 s", 0, circa, "4212.su_passo_kmh", 0},
    {"taf.md", "the set speed (V imp) 5 km/h up at once, then 5 a second after 2 s", 1, circa, "4212.su_kmh_al_s", 0.5},
    {"taf.md", "the set speed (V imp) 5 km/h up at once, then 5 a second after 2 s", 2, circa, "4212.su_secondo_s", 0.3},
    {"taf.md", "the set speed 5 km/h down at once, then 5 a second after 2 s", 0, circa, "4212.fine_passo_kmh", 0},
    {"taf.md", "the set speed 5 km/h down at once, then 5 a second after 2 s", 1, circa, "4212.fine_kmh_al_s", 0.5},
    {"taf.md", "the set speed 5 km/h down at once, then 5 a second after 2 s", 2, circa, "4212.fine_secondo_s", 0.3},
    {"taf.md", "each press 5 km/h, held 5 km/h a second more after 2 s", 1, circa, "4212.su_kmh_al_s", 0.5},
    {"taf.md", "lights again as they lock by themselves, some 5 s after", 0, circa, "4212.porte_dopo_la_notizia", 1.5},
    // --- the TAF, regional 6235: the stops and the cab signal's brake on the climb ---
    {"taf.md", "(the 4212's Carmignanello). The unit comes to the platform at 35–60 km/h", 1, tra, "6235.al_marciapiede_kmh", 0},
    {"taf.md", "(the 4212's Carmignanello). The unit comes to the platform at 35–60 km/h", 1, tra,
     "6235.al_marciapiede_castagneto_kmh", 0},
    {"taf.md", "the brakes let go as the red needle comes back to 5 bar, some 6 s after Ctrl+R", 1, circa, "6235.freno_via_s",
     1.5},
    // (at a brisk hand: with Ctrl+R 10 s after the blue button steadied, the red needle has taken up to
    // 20 s, waiting on the main reservoirs)
    {"taf.md", "within about 75 s: the red needle some 6 s after Ctrl+R", 1, circa, "6235_scheda.condotta_a_5_s", 1.5},
    {"taf.md", "the unit then runs back, 200 m in a minute on the 15 ‰, 100 m on the 8 ‰, 25 m even on a 2 ‰ platform", 0,
     circa, "6235.indietro_in_un_minuto_m", 30},
    {"taf.md", "the unit then runs back, 200 m in a minute on the 15 ‰, 100 m on the 8 ‰, 25 m even on a 2 ‰ platform", 2,
     circa, "6235.pendenza_per_mille", 0.5},
    {"taf.md", "the unit then runs back, 200 m in a minute on the 15 ‰, 100 m on the 8 ‰, 25 m even on a 2 ‰ platform", 5,
     circa, "6235.indietro_al_marciapiede_m", 5},
    {"taf.md", "the unit then runs back, 200 m in a minute on the 15 ‰, 100 m on the 8 ‰, 25 m even on a 2 ‰ platform", 6,
     circa, "6235.pendenza_al_marciapiede_per_mille", 0.5},
    {"taf.md", "costs some 25 driving errors and 75 service penalties; a roll back stopped with the straight-air brake costs as much again",
     0, circa, "6235.frenatura_rs_errori", 10},
    {"taf.md", "costs some 25 driving errors and 75 service penalties; a roll back stopped with the straight-air brake costs as much again",
     1, circa, "6235.frenatura_rs_penalita", 15},
    {"taf.md", "costs some 25 driving errors and 75 service penalties; a roll back stopped with the straight-air brake costs as much again",
     0, circa, "6235.indietro_errori", 10},
    {"taf.md", "costs some 25 driving errors and 75 service penalties; a roll back stopped with the straight-air brake costs as much again",
     1, circa, "6235.indietro_penalita", 20},
    {"taf.md", "with Ctrl+R within 10 s of the blue button steadying they fall to about 5 bar", 1, circa,
     "6235_scheda.serbatoi_minimi", 0.3},
    {"taf.md", "with Ctrl+R within 10 s of the blue button steadying they fall to about 5 bar", 1, circa,
     "6235_scheda_lenta.serbatoi_minimi", 0.3},
    {"taf.md", "the compressors take 65 to 80 s from Ctrl+R to bring them past 6½", 0, tra, "6235_scheda.serbatoi_a_6_5_s", 3},
    {"taf.md", "the compressors take 65 to 80 s from Ctrl+R to bring them past 6½", 0, tra,
     "6235_scheda_lenta.serbatoi_a_6_5_s", 3},
    {"taf.md", "acknowledge: Space (or a click) within 3 s", 0, circa, "6235.avviso_frenatura_s", 0.5},
    {"regole.md", "from that moment the driver has 3 s to press Space", 0, circa, "6235.avviso_frenatura_s", 0.5},
    {"regole.md", "wait until the re-arm lamp stays lit (about a minute from the warning)", 0, circa, "6235.avviso_riarmo_s",
     10},
    // --- the departures of the TAF ---
    {"taf.md", "after the departure signal clears at 7:12 (the 75 lamp out, 270 lit)", 0, nel_campo, "partenze.4212_segnale",
     30},
    {"taf.md", "the dwell and the boarding take 30 s to about 1¼ minutes, then the notice blinks", 0, tra,
     "partenze.4212_dopo_il_segnale_prima", 3},
    {"taf.md", "the dwell and the boarding take 30 s to about 1¼ minutes, then the notice blinks", 0, tra,
     "partenze.4212_dopo_il_segnale_ultima", 3},
    {"taf.md", "after the departure signal clears at 9:05", 0, nel_campo, "partenze.6235_segnale", 30},
    // --- the ALe 642, regional 18560 from cold ---
    {"ale642.md", "E swings it up, 0.8 bar a second", 0, circa, "18560.valvola_bar_al_s", 0.05},
    {"ale642.md", "(5.0 bar at running, 4.7 at 4.6, 4.55 at 4.5)", 0, circa, "18560.ago_a_5.1", 0.05},
    {"ale642.md", "(5.0 bar at running, 4.7 at 4.6, 4.55 at 4.5)", 1, circa, "18560.ago_a_4.6", 0.05},
    {"ale642.md", "(5.0 bar at running, 4.7 at 4.6, 4.55 at 4.5)", 3, circa, "18560.ago_a_4.5", 0.05},
    {"ale642.md", "| E / D held | 0.8 bar a second, the handle about 40° a second (5° for each 0.1 bar); a short stroke (0.2 s) 0.15 to 0.2 bar",
     0, circa, "18560.valvola_bar_al_s", 0.05},
    {"ale642.md", "| E / D held | 0.8 bar a second, the handle about 40° a second (5° for each 0.1 bar); a short stroke (0.2 s) 0.15 to 0.2 bar",
     5, tra, "18560.colpo_bar", 0.01},
    {"ale642.md", "held half a second, 0.4 bar (20°)", 0, circa, "18560.mezzo_secondo_bar", 0.03},
    {"ale642.md", "the braking position brakes about 0.47 m/s² in all", 0, circa, "18560.a_4.5.pieno_con_elettrico_ms2", 0.04},
    {"ale642.md", "the valve to 4.6 bar about 0.39 m/s², until", 1, circa, "18560.a_4.6.pieno_con_elettrico_ms2", 0.04},
    {"ale642.md", "a third of its scale a second: 0 to the top in about 3 s", 1, circa, "18560.leva_in_cima_s", 0.3},
    {"ale642.md", "off to fully on in about 1.25 s", 0, circa, "18560.moderabile_s", 0.1},
    {"ale642.md", "| 60° below level | 5.1 bar, running | 5.0 |", 2, circa, "18560.ago_a_5.1", 0.05},
    {"ale642.md", "| 40° below level | 4.7 bar | 4.8 |", 2, circa, "18560.ago_a_4.7", 0.05},
    {"ale642.md", "| 35° below level | 4.6 bar | 4.7 |", 2, circa, "18560.ago_a_4.6", 0.05},
    {"ale642.md", "| 30° below level, halfway to level | 4.5 bar | 4.55 |", 2, circa, "18560.ago_a_4.5", 0.05},
    {"ale642.md", "| 20° below level | 4.3 bar | 4.3 |", 2, circa, "18560.ago_a_4.3", 0.05},
    {"ale642.md", "| 10° below level | 4.1 bar | 4.0 |", 2, circa, "18560.ago_a_4.1", 0.05},
    {"ale642.md", "| level | 3.9 bar | 3.7 |", 1, circa, "18560.ago_a_3.9", 0.05},
    {"ale642.md", "| the valve to 4.6 bar (about 0.2 m/s²): time after the key | about 1.5 s | about 2.5 s | 5 to 6 s | about 2.5 s | about 4 s |",
     1, circa, "18560.a_4.6.pieno_ms2", 0.03},
    {"ale642.md", "| the valve to 4.6 bar (about 0.2 m/s²): time after the key | about 1.5 s | about 2.5 s | 5 to 6 s | about 2.5 s | about 4 s |",
     2, circa, "18560.a_4.6.morde_s", 0.5},
    {"ale642.md", "| the valve to 4.6 bar (about 0.2 m/s²): time after the key | about 1.5 s | about 2.5 s | 5 to 6 s | about 2.5 s | about 4 s |",
     3, circa, "18560.a_4.6.meta_s", 0.5},
    {"ale642.md", "| the valve to 4.6 bar (about 0.2 m/s²): time after the key | about 1.5 s | about 2.5 s | 5 to 6 s | about 2.5 s | about 4 s |",
     4, tra, "18560.a_4.6.pieno_s", 0.5},
    {"ale642.md", "| the valve to 4.6 bar (about 0.2 m/s²): time after the key | about 1.5 s | about 2.5 s | 5 to 6 s | about 2.5 s | about 4 s |",
     6, circa, "18560.a_4.6.rilascio_meta_s", 0.5},
    {"ale642.md", "| the valve to 4.6 bar (about 0.2 m/s²): time after the key | about 1.5 s | about 2.5 s | 5 to 6 s | about 2.5 s | about 4 s |",
     7, circa, "18560.a_4.6.rilascio_via_s", 0.5},
    {"ale642.md", "| the valve to 4.5 bar (about 0.26 m/s²): time after the key | about 1.5 s | about 3 s | about 5 s | about 2.5 s | about 4 s |",
     1, circa, "18560.a_4.5.pieno_ms2", 0.03},
    {"ale642.md", "| the valve to 4.5 bar (about 0.26 m/s²): time after the key | about 1.5 s | about 3 s | about 5 s | about 2.5 s | about 4 s |",
     2, circa, "18560.a_4.5.morde_s", 0.5},
    {"ale642.md", "| the valve to 4.5 bar (about 0.26 m/s²): time after the key | about 1.5 s | about 3 s | about 5 s | about 2.5 s | about 4 s |",
     3, circa, "18560.a_4.5.meta_s", 0.5},
    {"ale642.md", "| the valve to 4.5 bar (about 0.26 m/s²): time after the key | about 1.5 s | about 3 s | about 5 s | about 2.5 s | about 4 s |",
     4, circa, "18560.a_4.5.pieno_s", 0.7},
    {"ale642.md", "| the valve to 4.5 bar (about 0.26 m/s²): time after the key | about 1.5 s | about 3 s | about 5 s | about 2.5 s | about 4 s |",
     5, circa, "18560.a_4.5.rilascio_meta_s", 0.5},
    {"ale642.md", "| the valve to 4.5 bar (about 0.26 m/s²): time after the key | about 1.5 s | about 3 s | about 5 s | about 2.5 s | about 4 s |",
     6, circa, "18560.a_4.5.rilascio_via_s", 0.7},
    {"ale642.md", "| distance run meanwhile at 80 km/h | about 30 m | about 60 m | about 110 m |", 1, circa,
     "18560.a_4.5.morde_m_a_80", 8},
    {"ale642.md", "| distance run meanwhile at 80 km/h | about 30 m | about 60 m | about 110 m |", 2, circa,
     "18560.a_4.5.meta_m_a_80", 12},
    {"ale642.md", "| distance run meanwhile at 80 km/h | about 30 m | about 60 m | about 110 m |", 3, circa,
     "18560.a_4.5.pieno_m_a_80", 20},
    {"ale642.md", "| distance run meanwhile at 40 km/h | about 15 m | about 30 m | about 65 m |", 1, circa,
     "18560.a_4.5.morde_m_a_40", 5},
    {"ale642.md", "| distance run meanwhile at 40 km/h | about 15 m | about 30 m | about 65 m |", 2, circa,
     "18560.a_4.5.meta_m_a_40", 8},
    {"ale642.md", "| distance run meanwhile at 40 km/h | about 15 m | about 30 m | about 65 m |", 3, circa,
     "18560.a_4.5.pieno_m_a_40", 12},
    {"ale642.md", "7:02 (the 270 lamp), then \"Partenza consentita\"", 0, circa, "18560.segnale", 30},
    // The passengers' boarding is drawn at random: one run, within the range the card gives.
    {"ale642.md", "PORTE lamps lighting as the doors close (between about 7:02:40 and 7:03:15", 0, tra, "18560.partenza", 5},
};

void CifreManuale::confronta(const std::string& nome) {
  const std::string prefisso = nome + ".";
  for (const cifra& c : cifre) {
    const std::string m = c.misura;
    if (m.rfind(prefisso, 0) != 0) continue;
    const int r = riga_della_frase(c);
    const std::string dove = std::string("doc/") + c.pagina + ":" + std::to_string(r) + " \"" + c.frase + "\"";
    if (r <= 0) {
      ADD_FAILURE() << "not in the manual: " << dove;
      continue;
    }
    const std::vector<double> n = numeri(c.frase);
    const size_t k = size_t(c.indice);
    if (k >= n.size() || (c.come == tra && k + 1 >= n.size())) {
      ADD_FAILURE() << "no figure " << c.indice << " in " << dove;
      continue;
    }
    const bool campo = c.come == nel_campo;
    const auto v = misure().find(campo ? m + "_prima" : m), w = misure().find(campo ? m + "_ultima" : m);
    if (v == misure().end() || w == misure().end()) {
      ADD_FAILURE() << "not measured: " << m << " for " << dove;
      continue;
    }
    const double x = v->second, y = w->second, a = n[k], b = c.come == tra ? n[k + 1] : a, t = c.tolleranza;
    bool giusto = x >= a - t && x <= b + t;
    if (c.come == al_massimo) giusto = x <= a + t;
    if (c.come == oltre) giusto = x >= a && x <= a + t;
    if (campo) giusto = a >= x - t && a <= y + t;
    char misurato[64];
    std::snprintf(misurato, sizeof misurato, campo ? "%.3f to %.3f" : "%.3f", x, y);
    char detta[64];
    std::snprintf(detta, sizeof detta, c.come == tra ? "%g to %g" : "%g", a, b);
    std::printf("cifra %s %s: %s, misurato %s (tolleranza %g)\n", giusto ? "giusta" : "SBAGLIATA", dove.c_str(), detta,
                misurato, t);
    EXPECT_TRUE(giusto) << dove << ": the manual says " << detta << ", the program " << misurato << " (" << m
                        << ", tolerance " << t << ")";
  }
}

// Every row's words are in the manual once, with the figure where the row takes it.
TEST(CifreManualeTesto, OgniFraseStaNelManualeUnaVoltaConLaSuaCifra) {
  EXPECT_EQ(numeri("1,000 m, 2½ minutes, 9:12:50 and 7:03, T1 at 0.16 bar, 1⅓ s, half a minute or a minute"),
            (std::vector<double>{1000, 150, hms(9, 12, 50), hms(7, 3, 0), 0.16, 1 + 1.0 / 3, 30, 60}));
  EXPECT_EQ(numeri("7:03¼, 3 to 3½ minutes, 65 to 80 s, 30 s to 2½ minutes"),
            (std::vector<double>{hms(7, 3, 15), 180, 210, 65, 80, 30, 150}));
  for (const cifra& c : cifre) {
    const int r = riga_della_frase(c);
    EXPECT_NE(r, 0) << "not in doc/" << c.pagina << ": \"" << c.frase << "\"";
    EXPECT_NE(r, -1) << "more than once in doc/" << c.pagina << ": \"" << c.frase << "\"";
    EXPECT_LT(size_t(c.indice) + (c.come == tra ? 1 : 0), numeri(c.frase).size()) << c.frase;
  }
}

// ============================================================================================
// The runs
// ============================================================================================

// The E.444R's keys (444r/tasti_444r.txt).
namespace e444r_tasti {
constexpr tasto_guida E{69, 0}, D{68, 0}, W{87, 0}, SU{38, 0}, GIU{40, 0}, F1{112, 0}, F3{114, 0},
    CTRL_SU{38, 2};
}

// Information rows, as the cards switch them on.
constexpr tasto_guida CTRL_F8{119, 2}, CTRL_F9{120, 2}, CTRL_F10{121, 2};
void righe(corsa& c, bool linea_avanti = false) {
  struct riga {
    tasto_guida t;
    int voce;
  };
  std::vector<riga> r{{CTRL_F8, 120}, {CTRL_F10, 124}};
  if (linea_avanti) r.push_back({CTRL_F9, 122});
  for (const riga& k : r) {
    c.poi("riga " + std::to_string(k.voce), [] { return true; }, [&c, k] {
      if (!lb::riga_mostrata(k.voce)) c.colpo(k.t);
    });
    c.poi("riga " + std::to_string(k.voce) + " mostrata", [k] { return lb::riga_mostrata(k.voce); });
  }
}
bool partenza_consentita() { return lb::pannello_mostra(testi(138)); }

// The E.444R's desk as the driver reads it.
namespace e444r_letto {
namespace b = lb::e444r_banco;
bool comb_a_0() { return lb::al_segno(b::leva_combinazione(), 0, 0.25); }
bool inv_av() { return lb::al_segno(b::leva_invertitore(), 1, 0.5); }
bool regol_a_650() { return lb::al_segno(b::regolazione_avviamento(), 650, lb::e444r_scala_regolazione); }
bool regol_a_300() { return lb::al_segno(b::regolazione_avviamento(), 300, lb::e444r_scala_regolazione); }
// The brake valve's handle: out of the green band, at step 3, at the 5.0 tick.
// Out of the band: read below its edge by more than a quarter division; at step 3: read
// within a quarter division of it or past it.
bool fuori_dalla_banda() { return b::freno_continuo() < 4.9 - 0.0375; }
bool al_passo_3() { return b::freno_continuo() <= 4.45 + 0.0375; }
bool alla_tacca_5() { return b::freno_continuo() >= 4.95; }
double passi_quadrante(double bar) { return (4.9 - bar) / 0.15; }
}  // namespace e444r_letto

// A line of the run's log every 250 m: the speed, the notch, the gradient.
void traccia() {
  static int ultimo = 0;
  if (int(posizione_treno / 250) == ultimo) return;
  ultimo = int(posizione_treno / 250);
  std::printf("   km %.3f %.1f km/h tacca %d pendenza %.0f\n", lb::progressiva(), velocita_treno * 3.6, tacca,
              100.0 - pendenza_tratto(int(posizione_treno / 50)));
}

// The E.444R's driver keeping below the permitted-speed row: F1 at `sopra` km/h under it, F3
// again at `sotto` under it, a second after he sees it.
struct sotto_al_limite {
  bool attivo = false;
  double sopra = 5, sotto = 15;
  bool con_linea = false;  // the lower of the permitted speed and the line speed 1,000 m ahead
  double visto = -1;
  void ogni_quadro(corsa& c) {
    using namespace e444r_tasti;
    if (!attivo) return;
    double l = lb::velocita_ammessa();
    if (con_linea) l = std::min(l, lb::velocita_linea());
    const double v = lb::e444r_banco::tachimetro();
    const bool f1 = v >= l - sopra && !e444r_letto::comb_a_0(), f3 = v < l - sotto && e444r_letto::comb_a_0();
    if (!(f1 || f3)) {
      visto = -1;
      return;
    }
    if (visto < 0) visto = adesso();
    if (adesso() >= visto + 1) {
      c.colpo(f1 ? F1 : F3);
      visto = -1;
    }
  }
};

// The E.444R away from a stand: the reverser forward, F3, 50 m on ↑ to the REGOL. A handle's
// 650 mark.
void via_in_serie(corsa& c, sotto_al_limite& l) {
  using namespace e444r_tasti;
  static double km_1 = 0;
  c.poi("condotta a 5", [] { return lb::e444r_banco::condotta() >= 4.9; }, [&c] { c.colpo(CTRL_SU); });
  c.poi("F3", [] { return e444r_letto::inv_av(); }, [&c] { c.colpo(F3); });
  c.poi("tacca 1", [] { return tacca == 1 && trazione_inserita == 1; }, [] { km_1 = lb::progressiva(); });
  c.poi("50 m: su", [] { return std::abs(lb::progressiva() - km_1) >= 0.050; }, [&c] { c.tasto(SU).premi(); });
  c.poi("650", [] { return e444r_letto::regol_a_650(); }, [&c, &l] {
    c.tasto(SU).lascia_alla_lettura();
    l.attivo = true;
  });
}

// Train 544 standing at Prato Centrale, then away in series: the handles' rates, the brake
// valve, the departure, the dispatcher's message, the top speed in series, the brake's bite and
// release on the open line.
TEST_F(CifreManuale, E444R_544) {
  using namespace e444r_tasti;
  using namespace e444r_letto;
  scenario("Prato_Vaiano", "544");
  corsa c;
  c.ric_acceso = [] { return rs_spia_riconoscimento_disegnata == 1; };
  c.ora_limite = hms(8, 0, 0);
  istante notizia, messaggio_aperto, messaggio_chiuso;
  double barilotto_prima = 0, velocita_barilotto = 0;
  bool misura_velocita_barilotto = false;
  sotto_al_limite limite;
  double v_massima = 0;
  curva_freno forza;
  bool curva = false;
  c.ogni_quadro([&] {
    notizia.se(partenza_consentita());
    messaggio_aperto.se(posizione_treno > 800 && Form1.RichTextBox2.Visible());
    messaggio_chiuso.se(messaggio_aperto.t > 0 && !Form1.RichTextBox2.Visible());
    if (misura_velocita_barilotto)
      velocita_barilotto = std::max(velocita_barilotto, std::abs(pressione_barilotto - barilotto_prima) / passo_tempo);
    barilotto_prima = pressione_barilotto;
    limite.ogni_quadro(c);
    const double km = lb::progressiva();
    if (km > 0 && km <= 80.0 && km > 76.65 && combinazione == 2) v_massima = std::max(v_massima, velocita_treno * 3.6);
    traccia();
    if (curva) forza.registra(frenatura_locomotiva());
  });
  righe(c);
  c.poi("2 s", c.dopo(2));
  // REGOL. A: held 0.8 and 1.0 s; then held on, the times to 650 and to 1,000 A.
  c.tieni("su 1.0 s", SU, 1.0, [] { misura("544.regol_1_s", corrente_regolazione); });
  c.tieni("giu", GIU, 2.5);
  istante a_650, a_1000;
  double su_dal = 0;
  c.poi("su fino a 1000", [] { return true; }, [&] {
    su_dal = adesso();
    c.tasto(SU).premi();
  });
  c.ogni_quadro([&] {
    if (su_dal > 0) {
      a_650.se(corrente_regolazione >= 650);
      a_1000.se(corrente_regolazione >= 999.5);
    }
  });
  c.poi("1000 A", [&] { return a_1000.t > 0; }, [&] {
    c.tasto(SU).lascia();
    misura("544.regol_a_650_s", a_650.t - su_dal);
    misura("544.regol_a_1000_s", a_1000.t - su_dal);
    misura("544.regol_a_al_s", 700 / (a_1000.t - su_dal));
  });
  c.tieni("giu", GIU, 2.5);
  // The brake valve, each time from running as the scenario starts it: E for 2.0 s; D for 1.9 s
  // from there; E until the needle reads 4.6. Between them D only until the handle is back at
  // 5.0, short of the overcharge it would leave past 5.2.
  double rilascio = 0, da = 0;
  std::vector<std::pair<double, double>> barilotto_dopo;
  c.ogni_quadro([&] {
    if (rilascio > 0 && adesso() < rilascio + 8) barilotto_dopo.emplace_back(adesso() - rilascio, pressione_barilotto);
  });
  // Where the needle settles after `rilascio` and from when it stays within 0.02 bar there.
  const auto assestato = [&](const std::string& nome) {
    const double fermo = barilotto_dopo.back().second;
    double t = 0;
    for (const auto& [dt, b] : barilotto_dopo)
      if (std::abs(b - fermo) > 0.02) t = dt;
    misura("544." + nome + "_barilotto_fermo", fermo);
    misura("544." + nome + "_assestato_s", t);
    barilotto_dopo.clear();
  };
  const auto in_marcia = [&](const std::string& nome) {
    c.poi(nome + ": D", [] { return true; }, [&] { c.tasto(D).premi(); });
    c.poi(nome + ": 5.0", [] { return pressione_rubinetto_freno >= 5.0; }, [&] { c.tasto(D).lascia(); });
    c.poi(nome + ": su", [&] { return !c.tasto(D).giu; });
    c.poi(nome + ": 8 s", c.dopo(8));
  };
  c.poi("E 2 s", c.dopo(3), [&] {
    misura_velocita_barilotto = true;
    c.tasto(E).premi();
    c.tasto(E).lascia_dopo(2.0);
  });
  c.poi("E su", [&] { return !c.tasto(E).giu; }, [&] {
    rilascio = adesso();
    misura("544.e2_rubinetto", pressione_rubinetto_freno);
    misura("544.e2_barilotto", pressione_barilotto);
  });
  c.poi("8 s", c.dopo(8), [&] {
    assestato("e2");
    misura("544.barilotto_bar_al_s", velocita_barilotto);
    misura_velocita_barilotto = false;
    da = pressione_rubinetto_freno;
    c.tasto(D).premi();
    c.tasto(D).lascia_dopo(1.9);
  });
  c.poi("D su", [&] { return !c.tasto(D).giu; }, [&] {
    rilascio = adesso();
    misura("544.d19_rubinetto", pressione_rubinetto_freno);
    misura("544.d19_barilotto", pressione_barilotto);
    misura("544.d_bar_al_s", (pressione_rubinetto_freno - da) / 1.9);
  });
  c.poi("8 s", c.dopo(8), [&] { assestato("d19"); });
  c.poi("E fino a 4.6", c.dopo(4), [&] {
    da = adesso();
    c.tasto(E).premi();
  });
  c.poi("barilotto 4.6", [] { return pressione_barilotto <= 4.6; }, [&] {
    c.tasto(E).lascia();
    misura("544.e46_s", adesso() - da);
  });
  c.poi("E su", [&] { return !c.tasto(E).giu; }, [&] {
    rilascio = adesso();
    misura("544.e46_rubinetto", pressione_rubinetto_freno);
  });
  c.poi("8 s", c.dopo(8), [&] { assestato("e46"); });
  in_marcia("dopo 4.6");
  // E held 1.0 s from running; a touch of 0.2 s.
  c.poi("E 1 s", [] { return true; }, [&] {
    da = pressione_rubinetto_freno;
    c.tasto(E).premi();
    c.tasto(E).lascia_dopo(1.0);
  });
  c.poi("E su", [&] { return !c.tasto(E).giu; });
  c.poi("0.5 s", c.dopo(0.5), [&] {
    misura("544.rubinetto_bar_al_s", da - pressione_rubinetto_freno);
    misura("544.passo_quadrante_s", 0.15 / (da - pressione_rubinetto_freno));
    misura("544.mezzo_bar_s", 0.5 / (da - pressione_rubinetto_freno));
  });
  in_marcia("dopo 1 s");
  c.poi("tocco", [] { return true; }, [&] {
    da = pressione_rubinetto_freno;
    c.colpo(E);
  });
  c.poi("tocco su", [&] { return !c.tasto(E).giu; });
  c.poi("0.5 s", c.dopo(0.5), [&] {
    misura("544.tocco_bar", da - pressione_rubinetto_freno);
    misura("544.tocco_passi", (da - pressione_rubinetto_freno) / 0.15);
  });
  in_marcia("dopo il tocco");
  // By the quadrant, as the card's hand: let go as the handle leaves the green band, back to
  // the 5.0 tick, let go at step 3.
  c.tieni_fino("E fuori dalla banda", E, fuori_dalla_banda);
  c.poi("2 s", c.dopo(2), [] { misura("544.uscita_banda_passo", passi_quadrante(pressione_rubinetto_freno)); });
  c.tieni_fino("D alla tacca 5.0", D, alla_tacca_5);
  c.poi("2 s", c.dopo(2), [] { misura("544.d_tacca_rubinetto", pressione_rubinetto_freno); });
  c.tieni_fino("E al passo 3", E, al_passo_3);
  c.poi("2 s", c.dopo(2), [] { misura("544.passo_3_passo", passi_quadrante(pressione_rubinetto_freno)); });
  c.tieni_fino("D alla tacca 5.0", D, alla_tacca_5);
  // The departure.
  c.poi("partenza consentita", [&] { return notizia.t > 0; });
  via_in_serie(c, limite);
  c.poi("messaggio chiuso", [&] { return messaggio_chiuso.t > 0; },
        [&] { misura("544.messaggio_s", messaggio_chiuso.t - messaggio_aperto.t); });
  // The first application at km 76.600, and its release 25 s later.
  c.poi("km 76.600: F1", [] { return lb::progressiva() <= 76.6; }, [&] {
    limite.attivo = false;
    misura("544.serie_kmh", v_massima);
    c.colpo(F1);
    curva = true;
  });
  c.poi("COMB. a 0: E", comb_a_0, [&] {
    forza.applica();
    c.tasto(E).premi();
  });
  c.poi("fuori dalla banda", fuori_dalla_banda, [&] { c.tasto(E).lascia_alla_lettura(); });
  c.poi("25 s: D", [&] { return adesso() >= forza.t_applicato + 25; }, [&] {
    forza.rilascia();
    c.tasto(D).premi();
  });
  c.poi("alla tacca 5.0", alla_tacca_5, [&] { c.tasto(D).lascia_alla_lettura(); });
  c.poi("20 s", c.dopo(20), [&] { forza.misura_tutto("544", {80}); });
  c.esegui();
  confronta("544");
}

// The first application (step 2) on the E.444R, once the COMB. lever is at 0 after F1: E held
// until the handle leaves the green band, let go on that reading.
void prima_applicazione(corsa& c, const std::string& nome, std::function<bool()> quando, curva_freno& k,
                        std::function<void()> prima = [] {}) {
  using namespace e444r_tasti;
  c.poi(nome + ": F1", std::move(quando), [&c, prima] {
    prima();
    c.colpo(F1);
  });
  c.poi(nome + ": COMB. a 0, E", e444r_letto::comb_a_0, [&c, &k] {
    k.applica();
    c.tasto(E).premi();
  });
  c.poi(nome + ": fuori dalla banda", e444r_letto::fuori_dalla_banda, [&c] { c.tasto(E).lascia_alla_lettura(); });
}
// D held to the 5.0 tick, let go on it: running.
void in_marcia_alla_tacca(corsa& c, const std::string& nome, std::function<bool()> quando, curva_freno& k) {
  using namespace e444r_tasti;
  c.poi(nome + ": D", std::move(quando), [&c, &k] {
    k.rilascia();
    c.tasto(D).premi();
  });
  c.poi(nome + ": alla tacca 5.0", e444r_letto::alla_tacca_5, [&c] { c.tasto(D).lascia_alla_lettura(); });
}

// The light engine 94541 from the grade at Carmignanello to walking pace before the coaches at
// Vernio: the straight air brake's release, the start, the top speed in series, the slow-down,
// the braking for Vernio and the run-in.
TEST_F(CifreManuale, E444R_94541) {
  using namespace e444r_tasti;
  using namespace e444r_letto;
  scenario("Prato_Vaiano", "94541");
  corsa c;
  c.ric_acceso = [] { return rs_spia_riconoscimento_disegnata == 1; };
  c.ora_limite = hms(8, 20, 0);
  sotto_al_limite limite;
  double v_serie = 0, t_w = 0, v_min = 1e9, km_rallentamento = -1, x_64500 = -1;
  bool rallentamento = false;
  istante a_50_m, a_20, a_passo_d_uomo;
  curva_freno curva_rallentamento, curva;
  bool registra = false;
  c.ogni_quadro([&] {
    limite.ogni_quadro(c);
    traccia();
    const double km = lb::progressiva(), v = velocita_treno * 3.6;
    if (combinazione == 2 && km_rallentamento < 0) v_serie = std::max(v_serie, v);
    if (km > 0 && km <= 69.416 && a_50_m.t < 0) {
      a_50_m.se(true);
      misura("94541.a_50_m_kmh", v);
    }
    if (rallentamento) v_min = std::min(v_min, v);
    curva_rallentamento.registra(frenatura_locomotiva());
    if (registra) {
      curva.registra(frenatura_locomotiva());
      if (a_20.t < 0 && v <= 20) {
        a_20.se(true);
        misura("94541.da_90_a_20_m", std::abs(posizione_treno - x_64500));
        misura("94541.sotto_20_m", std::abs(km - 63.050) * 1000);
      }
    }
    if (a_20.t > 0 && a_passo_d_uomo.t < 0 && v <= 5) {
      a_passo_d_uomo.se(true);
      misura("94541.passo_d_uomo_m", std::abs(km - 63.050) * 1000);
    }
  });
  righe(c);
  c.poi("partenza consentita", partenza_consentita, [&c] { c.colpo(CTRL_SU); });
  c.poi("F3", inv_av, [&c] { c.colpo(F3); });
  c.poi("tacca 1: W", [] { return tacca == 1 && trazione_inserita == 1; }, [&] {
    t_w = adesso();
    c.tasto(W).premi();
  });
  c.poi("CIL. a 0", [] { return pressione_manometro_cilindri < 0.05; }, [&] {
    c.tasto(W).lascia_alla_lettura();
    misura("94541.moderabile_s", adesso() - t_w);
  });
  c.poi("50 m: su", [&] { return a_50_m.t > 0; }, [&c] { c.tasto(SU).premi(); });
  c.poi("650", regol_a_650, [&] {
    c.tasto(SU).lascia_alla_lettura();
    limite.attivo = true;
  });
  // The slow-down: F1 and step 2 at km 67.200, REGOL. A to 300, D to the 5.0 tick at 55 km/h; the
  // engine slows on. Through the slow-down F1 at 50 and F3 below 40; REGOL. A back to 650 as the
  // row shows 110.
  prima_applicazione(c, "km 67.200", [] { return lb::progressiva() <= 67.2; }, curva_rallentamento, [&] {
    limite.attivo = false;
    km_rallentamento = lb::progressiva();
    misura("94541.serie_kmh", v_serie);
  });
  c.tieni_fino("rallentamento: REGOL. A a 300", GIU, regol_a_300);
  in_marcia_alla_tacca(c, "55 km/h", [] { return lb::e444r_banco::tachimetro() <= 55; }, curva_rallentamento);
  c.poi("in marcia", [] { return pressione_rubinetto_freno >= 5.05; }, [&] { rallentamento = true; });
  c.poi("riga 60", [] { return lb::velocita_ammessa() == 60; }, [&] {
    limite.sopra = 10;
    limite.sotto = 20;
    limite.attivo = true;
  });
  c.poi("F3 di nuovo", [] { return combinazione == 2; }, [&] {
    rallentamento = false;
    misura("94541.dopo_il_rallentamento_kmh", v_min);
  });
  c.poi("riga 110", [] { return lb::velocita_ammessa() == 110; }, [&] {
    limite.sopra = 5;
    limite.sotto = 15;
  });
  c.tieni_fino("riga 110: REGOL. A a 650", SU, regol_a_650);
  // Vernio: F1 and step 2 at km 64.500, REGOL. A back to 300; D to the 5.0 tick below 20 km/h.
  prima_applicazione(c, "km 64.500", [] { return lb::progressiva() <= 64.5; }, curva, [&] {
    limite.attivo = false;
    registra = true;
    x_64500 = posizione_treno;
    misura("94541.a_64500_kmh", velocita_treno * 3.6);
  });
  c.tieni_fino("REGOL. A a 300", GIU, regol_a_300);
  in_marcia_alla_tacca(c, "sotto i 20 km/h", [] { return lb::e444r_banco::tachimetro() < 20; }, curva);
  c.poi("passo d'uomo", [&] { return a_passo_d_uomo.t > 0; }, [&] {
    curva_rallentamento.misura_tutto("94541");
  });
  c.esegui();
  confronta("94541");
}

// The regional 6231 away from Borgonuovo Scalo in series, braking for Pieve Sant'Andrea at its
// braking point: step 2, step 1 once it is full, then running.
TEST_F(CifreManuale, E444R_6231) {
  using namespace e444r_tasti;
  using namespace e444r_letto;
  scenario("Borgonuovo_Roccalta", "6231");
  corsa c;
  c.ric_acceso = [] { return rs_spia_riconoscimento_disegnata == 1; };
  c.ora_limite = hms(6, 30, 0);
  sotto_al_limite limite;
  limite.con_linea = true;
  double v_serie = 0;
  curva_freno applicazione, rilascio;
  bool registra = false;
  c.ogni_quadro([&] {
    limite.ogni_quadro(c);
    traccia();
    if (combinazione == 2 && !registra) v_serie = std::max(v_serie, velocita_treno * 3.6);
    if (registra) {
      applicazione.registra(frenatura_locomotiva());
      rilascio.registra(frenatura_locomotiva());
    }
  });
  righe(c, true);
  c.poi("partenza consentita", partenza_consentita);
  via_in_serie(c, limite);
  prima_applicazione(c, "km 16.600", [] { return lb::progressiva() >= 16.6; }, applicazione, [&] {
    limite.attivo = false;
    registra = true;
    misura("6231.serie_kmh", v_serie);
    misura("6231.a_16600_kmh", velocita_treno * 3.6);
  });
  c.poi("18 s: passo 1", [&] { return adesso() >= applicazione.t_applicato + 18; }, [&] {
    applicazione.rilascia();
    c.colpo(D);
  });
  in_marcia_alla_tacca(c, "12 s", c.dopo(12), rilascio);
  c.poi("10 s", c.dopo(10), [&] {
    applicazione.misura_tutto("6231");
    misura("6231.rilascio_meta_s", rilascio.rilascio_meta());
    misura("6231.rilascio_via_s", rilascio.rilascio_via());
  });
  c.esegui();
  confronta("6231");
}

// The E.646's and the E.645's driver of the manual (leggimi_e646_famiglia.h): the cab signal
// answered, notch by notch up to notch 43 towards a speed 5 km/h under the permitted-speed row
// (or `obiettivo`, 0 for power off).
struct guida_e646 {
  leggimi_e646_famiglia::macchinista_banco m;
  bool sotto_al_limite = false;
  double obiettivo = 0;
  void ogni_quadro() {
    m.inizio_quadro();
    m.ripetizione_segnali();
    if (sotto_al_limite) obiettivo = lb::velocita_ammessa() - 5;
    m.trazione(obiettivo);
    m.fine_quadro();
  }
  void collega(corsa& c) {
    c.ogni_quadro([this] { ogni_quadro(); });
    c.occupato = [this] { return m.mani_occupate(); };
  }
};
namespace e646_tasti {
constexpr tasto_guida E{69, 0}, D{68, 0}, CTRL_SU{38, 2};
}

// The half-bar application of the bite-and-release table on the open line: power off at the
// chainage `km`, once the handle is at 0 E held 0.6 s from running; 25 s later D held 0.8 s,
// back to running.
void mezzo_bar(corsa& c, guida_e646& g, double km, curva_freno& k, std::function<void()> prima = [] {},
               const std::string& nome = "") {
  using namespace e646_tasti;
  c.poi("km " + std::to_string(km) + ": trazione via", [km] { return lb::progressiva() * 1000 <= km; }, [&g, prima] {
    prima();
    g.sotto_al_limite = false;
    g.obiettivo = 0;
  });
  c.poi("tacca 0: E 0.6 s", [&g] { return g.m.a_zero(); }, [&c, &k] {
    k.applica();
    c.tasto(E).premi();
    c.tasto(E).lascia_dopo(0.6);
  });
  c.poi("25 s: D 0.8 s", [&k] { return adesso() >= k.t_applicato + 25; }, [&c, &k, nome] {
    if (!nome.empty()) misura(nome + ".mezzo_bar_ago_rosso", pressione_barilotto);
    k.rilascia();
    c.tasto(D).premi();
    c.tasto(D).lascia_dopo(0.8);
  });
}

// Regional 2310 at Prato Centrale: the valve by counted strokes and held, standing; then away,
// and the half-bar application on the open line.
TEST_F(CifreManuale, E646_2310) {
  using namespace e646_tasti;
  scenario("Prato_Vaiano", "2310");
  corsa c;
  c.ora_limite = hms(9, 40, 0);
  guida_e646 g;
  g.collega(c);
  curva_freno curva;
  bool registra = false;
  c.ogni_quadro([&] {
    traccia();
    if (registra) curva.registra(frenatura_locomotiva());
  });
  righe(c);
  // Strokes of E from running, one after the other a third of a second apart; the red needle
  // settled 10 s later; as many strokes of D back to running.
  double da = 0;
  for (int n : {1, 2, 3}) {
    c.poi(std::to_string(n) + " colpi", c.dopo(2), [&] { da = pressione_rubinetto_freno; });
    for (int k = 0; k < n; ++k) {
      c.poi("E", c.dopo(k == 0 ? 0 : 0.3), [&c] { c.colpo(E); });
      c.poi("E su", [&c] { return !c.tasto(E).giu; });
    }
    c.poi("10 s", c.dopo(10), [&, n] {
      misura("2310.colpi_" + std::to_string(n) + "_ago_rosso", pressione_barilotto);
      if (n == 1) misura("2310.colpo_bar", da - pressione_rubinetto_freno);
    });
    for (int k = 0; k < n; ++k) {
      c.poi("D", c.dopo(0.3), [&c] { c.colpo(D); });
      c.poi("D su", [&c] { return !c.tasto(D).giu; });
    }
  }
  // A stroke held twice as long as a moment: the valve moves as long as the key is down.
  c.poi("E 0.4 s", c.dopo(2), [&] {
    da = pressione_rubinetto_freno;
    c.tasto(E).premi();
    c.tasto(E).lascia_dopo(0.4);
  });
  c.poi("E 0.4 s su", [&c] { return !c.tasto(E).giu; },
        [&] { misura("2310.colpo_lungo_bar", da - pressione_rubinetto_freno); });
  c.poi("D 0.6 s", c.dopo(0.3), [&c] {
    c.tasto(D).premi();
    c.tasto(D).lascia_dopo(0.6);
  });
  c.poi("D 0.6 s su", [&c] { return !c.tasto(D).giu; });
  c.poi("10 s", c.dopo(10));
  // Away at "Partenza consentita", and on the open line the half-bar application.
  c.poi("partenza consentita", partenza_consentita, [&] { c.colpo(CTRL_SU); });
  c.poi("avanti", c.dopo(1), [&] { g.sotto_al_limite = true; });
  mezzo_bar(c, g, 77400, curva, [&] { registra = true; }, "2310");
  c.poi("20 s", c.dopo(20), [&] {
    curva.misura_tutto("2310", {80, 40}, 45);
  });
  // E and D held; from a brake pipe at 3.5 bar, D held until the red needle reads 5.
  c.poi("E 1 s", c.dopo(2), [&] {
    da = pressione_rubinetto_freno;
    c.tasto(E).premi();
    c.tasto(E).lascia_dopo(1.0);
  });
  c.poi("E su", [&c] { return !c.tasto(E).giu; }, [&] { misura("2310.rubinetto_bar_al_s", da - pressione_rubinetto_freno); });
  c.poi("E fino a 3.5", c.dopo(1), [&c] { c.tasto(E).premi(); });
  c.poi("rubinetto 3.5", [] { return pressione_rubinetto_freno <= 3.5; }, [&c] { c.tasto(E).lascia(); });
  c.poi("condotta a 3.5", [] { return lb::al_segno(lb::e646_banco::condotta(), 3.5, 0.5); });
  c.poi("20 s", c.dopo(20));
  double ago_massimo = 0;
  bool guarda_ago = false;
  c.ogni_quadro([&] {
    if (guarda_ago) ago_massimo = std::max(ago_massimo, pressione_barilotto);
  });
  c.poi("D fino al 5", [] { return true; }, [&] {
    da = pressione_rubinetto_freno;
    c.tasto(D).premi();
  });
  c.poi("ago rosso al 5", [] { return lb::al_segno(lb::e646_banco::barilotto(), 5, 0.5); }, [&] {
    c.tasto(D).lascia_alla_lettura();
    guarda_ago = true;
  });
  c.poi("20 s", c.dopo(20), [&] {
    misura("2310.d_ago_rosso_massimo", ago_massimo);
    guarda_ago = false;
  });

  c.esegui();
  confronta("2310");
}

// Freight 53417 (the E.645, 690 t) away from Prato Centrale, notch 43 at most, and the half-bar
// application on the open line.
TEST_F(CifreManuale, E645_53417) {
  using namespace e646_tasti;
  scenario("Prato_Vaiano", "53417");
  corsa c;
  c.ora_limite = hms(10, 40, 0);
  guida_e646 g;
  g.collega(c);
  curva_freno curva;
  bool registra = false;
  c.ogni_quadro([&] {
    traccia();
    if (registra) curva.registra(frenatura_locomotiva());
  });
  righe(c);
  c.poi("partenza consentita", partenza_consentita, [&] { c.colpo(CTRL_SU); });
  c.poi("avanti", c.dopo(1), [&] { g.sotto_al_limite = true; });
  mezzo_bar(c, g, 77400, curva, [&] { registra = true; });
  c.poi("20 s", c.dopo(20), [&] { curva.misura_tutto("53417", {80, 40}, 53); });
  c.esegui();
  confronta("53417");
}

// The E.645 light, freight 56212, away from Vaiano, and the half-bar application before the
// neutral section.
TEST_F(CifreManuale, E645_56212) {
  using namespace e646_tasti;
  scenario("Prato_Vaiano", "56212");
  corsa c;
  c.ora_limite = hms(21, 30, 0);
  guida_e646 g;
  g.collega(c);
  curva_freno curva;
  bool registra = false;
  c.ogni_quadro([&] {
    traccia();
    if (registra) curva.registra(frenatura_locomotiva());
  });
  righe(c);
  c.poi("partenza consentita", partenza_consentita, [&] { c.colpo(CTRL_SU); });
  c.poi("avanti", c.dopo(1), [&] { g.sotto_al_limite = true; });
  mezzo_bar(c, g, 72200, curva, [&] { registra = true; });
  c.poi("20 s", c.dopo(20), [&] { curva.misura_tutto("56212", {66, 40}, 37); });
  c.esegui();
  confronta("56212");
}

// The block signal after Prato Centrale (section 46) as its aspect procedure gives it, wherever
// the train is: 2 red, 3 yellow, 4 green.
int lampada_blocco_2398() {
  int32_t slot = 0;
  if (!cerca_oggetto_tratto(46, 1, slot)) return 0;
  mt_aspetto_segnale_linea(46, slot);
  return aspetto_segnale[0] / 10;
}

// Regional 2398 found ready (the 2310's locomotive state in its scenario, so that the run
// starts where the cold start leaves it): standing at Prato Centrale until the block signal
// turns green, away; the half-bar application on the climb; the supply cut at km 77.950.
TEST_F(CifreManuale, E646_2398) {
  using namespace e646_tasti;
  {
    tipo_scenario pronto, s;
    ASSERT_TRUE(leggi_file_scenario(cartella.nativo("scenari/Prato_Vaiano_2310.si3"), pronto).letto);
    const std::string file = cartella.nativo("scenari/Prato_Vaiano_2398.si3");
    ASSERT_TRUE(leggi_file_scenario(file, s).letto);
    const double posizione = s.condizioni_iniziali.posizione_iniziale;
    s.condizioni_iniziali = pronto.condizioni_iniziali;
    s.condizioni_iniziali.posizione_iniziale = posizione;
    ASSERT_TRUE(scrivi_file_scenario(file, s));
  }
  scenario("Prato_Vaiano", "2398");
  corsa c;
  c.lento_ms = 250;
  c.ora_limite = hms(21, 0, 0);
  guida_e646 g;
  g.collega(c);
  curva_freno curva;
  bool registra = false;
  istante verde, senza_tensione, con_tensione;
  c.ogni_quadro([&] {
    traccia();
    if (registra) curva.registra(frenatura_locomotiva());
    const int l = lampada_blocco_2398();
    verde.se(l == 4 && adesso() > hms(20, 48, 0));
    if (lb::progressiva() <= 77.960 && lb::progressiva() > 0) {
      senza_tensione.se(tensione_voltmetro < 100);
      if (senza_tensione.t > 0) con_tensione.se(tensione_voltmetro > 2500);
    }
  });
  righe(c);
  c.poi("partenza consentita", partenza_consentita);
  c.poi("blocco verde", [&] { return verde.t > 0; }, [&] {
    misura("2398.blocco_verde", verde.t);
    c.colpo(CTRL_SU);
  });
  c.poi("avanti", c.dopo(1), [&] { g.sotto_al_limite = true; });
  mezzo_bar(c, g, 79250, curva, [&] { registra = true; });
  c.poi("avanti di nuovo", c.dopo(1), [&] { g.sotto_al_limite = true; });
  c.poi("20 s", c.dopo(19), [&] { curva.misura_tutto("2398", {80, 40}, 51); });
  c.poi("km 78.150: trazione via", [] { return lb::progressiva() <= 78.15; }, [&] {
    g.sotto_al_limite = false;
    g.obiettivo = 0;
  });
  c.poi("tensione di nuovo", [&] { return con_tensione.t > 0; },
        [&] { misura("2398.taglio_s", con_tensione.t - senza_tensione.t); });
  c.esegui();
  confronta("2398");
}

// ============================================================================================
// The TAF
// ============================================================================================

namespace taf_tasti {
constexpr tasto_guida M{77, 0}, B{66, 0}, F11{122, 0}, T1{49, 0}, GS{51, 0}, I{73, 0}, FARI{70, 0}, L{76, 0},
    CTRL_R{82, 2}, CTRL_SU{38, 2}, E{69, 0}, D{68, 0}, S{83, 0}, W{87, 0}, SU{38, 0}, FINE{35, 0}, DESTRA{39, 0},
    SINISTRA{37, 0}, PORTE_DX{102, 0};
}
namespace tl = leggimi_taf;

// The braking a TAF's brakes give, m/s²: the air brake's forces, and the units' electric brake
// (their effort while below 0), over the train's mass.
double frenatura_aria_taf() { return (forza_frenante + lavoro_frenatura) / massa_treno; }
double frenatura_elettrica_taf() { return std::max(0.0, -forza_trazione) / massa_treno; }
double frenatura_taf() { return frenatura_aria_taf() + frenatura_elettrica_taf(); }
// The units' electric brake, kN (the kN gauge's needle left of 0).
double freno_elettrico_kn() {
  return std::max(0.0, -(forza_trazione_unita_1 + forza_trazione_unita_2) / 1000);
}

// The TAF's cab signal and its re-arm as the cards answer them: Space a second after the yellow
// button lights (the run's own), Ctrl+R once the blue button has stayed lit 1.5 s.
void riarmo_taf(corsa& c, const bool* attivo = nullptr) {
  c.ric_acceso = tl::riconoscimento_acceso;
  auto dal = std::make_shared<double>(-1);
  c.ogni_quadro([&c, dal, attivo] {
    if (!tl::riarmo_acceso() || (attivo != nullptr && !*attivo)) {
      *dal = -1;
      return;
    }
    if (*dal < 0) *dal = adesso();
    if (adesso() >= *dal + 1.5 && !c.tasto(taf_tasti::CTRL_R).giu) {
      c.colpo(taf_tasti::CTRL_R);
      *dal = adesso() + 5;
    }
  });
}

// The TAF's brake valve back to running: D held until the handle stops there by itself.
void taf_in_marcia(corsa& c, const std::string& nome, std::function<bool()> quando = [] { return true; },
                   std::function<void()> prima = [] {}) {
  using namespace taf_tasti;
  c.poi(nome + ": D", std::move(quando), [&c, prima] {
    prima();
    c.tasto(D).premi();
  });
  c.poi(nome + ": in marcia", [] { return pressione_rubinetto_freno >= 5.095; }, [&c] { c.tasto(D).lascia(); });
  c.poi(nome + ": D su", [&c] { return !c.tasto(D).giu; });
}

// Regional 4212 from cold at Prato Centrale: the start's waits, the brake valve, the
// straight-air brake and the speed lever standing; the departure; then the brake's settings
// applied below and above 36 km/h on the way to Vaiano, and the braking for Vaiano.
// A cue seen `s` seconds ago: a hand at that pace acts on it then.
std::function<bool()> visto_da(double s, std::function<bool()> segno) {
  auto dal = std::make_shared<double>(-1);
  return [s, segno = std::move(segno), dal] {
    if (!segno()) {
      *dal = -1;
      return false;
    }
    if (*dal < 0) *dal = adesso();
    return adesso() >= *dal + s - 1e-9;
  };
}

// The TAF's start from cold as its card gives it, `pausa` seconds between one key and the next
// (and after each cue), the waits measured under `nome`. The desk key is a click. The cab
// signal's brake that the key brings is re-armed where the card does it, after the spring brake:
// `riarma` (the run's re-arm, riarmo_taf) stays off until then.
void avvio_da_freddo_taf(corsa& c, double pausa, const std::string& nome, bool& riarma) {
  using namespace taf_tasti;
  auto clic_su = std::make_shared<double>(-1);
  c.occupato = [clic_su] { return *clic_su >= 0; };
  c.ogni_quadro([clic_su] {
    if (*clic_su >= 0 && adesso() >= *clic_su) {
      Form_MouseUp(1, 0, float(posizione_chiave_banco.x + 10), float(posizione_chiave_banco.y + 10));
      *clic_su = -1;
    }
  });
  static double t_f11, t_i;
  c.poi("M", [] { return true; }, [&c] { c.colpo(M); });
  c.poi("B", c.dopo(pausa), [&c] { c.colpo(B); });
  c.poi("F11", c.dopo(pausa), [&c] {
    t_f11 = adesso();
    c.tasto(F11).premi();
  });
  c.poi("ATT", tl::spia_attesa, [&c] { c.tasto(F11).lascia_alla_lettura(); });
  c.poi("M di nuovo", c.dopo(pausa), [&c] { c.colpo(M); });
  c.poi("chiave", c.dopo(pausa), [clic_su] {
    Form_MouseDown(1, 0, float(posizione_chiave_banco.x + 10), float(posizione_chiave_banco.y + 10));
    *clic_su = adesso() + 0.2;
  });
  c.poi("schermo sinistro", visto_da(pausa, [] { return tl::schermo_sinistro_acceso() && !tl::spia_attesa(); }),
        [&c] { c.colpo(T1); });
  c.poi("tensione", visto_da(pausa, [] { return tl::tensione_letta() > 3000; }), [&c] {
    t_i = adesso();
    c.tasto(I).premi();
  });
  c.poi("IR spenta", [] { return !tl::spia_ir_aperto(); }, [&c, nome] {
    c.tasto(I).lascia();
    misura(nome + ".i_tenuto_s", adesso() - t_i);
    misura(nome + ".f11_interruttore_s", adesso() - t_f11);
  });
  c.poi("GS", c.dopo(pausa), [&c] { c.colpo(GS); });
  c.poi("fari", c.dopo(pausa), [&c] { c.colpo(FARI); });
  c.poi("freno a molla", c.dopo(pausa), [&c] { c.colpo(L); });
  // "Once the blue button is lit steady": lit 1.5 s without a blink, then a pace.
  c.poi("Ctrl+R", visto_da(1.5 + pausa, tl::riarmo_acceso), [&c, &riarma] {
    c.colpo(CTRL_R);
    riarma = true;
  });
  c.poi("FM spenta", [] { return !tl::spia_freno_a_molla_accesa(); });
  c.poi("CF spenta", [] { return !tl::spia_carrello_frenato_accesa(); }, [nome] {
    misura(nome + ".f11_aria_s", adesso() - t_f11);
    misura(nome + ".pronto", adesso());
  });
}

// The same start from cold at a slow hand, ten seconds over each step: when the unit is ready.
TEST_F(CifreManuale, TAF_4212_mano_lenta) {
  scenario("Prato_Vaiano", "4212");
  corsa c;
  c.lento_ms = 250;
  c.ora_limite = hms(7, 20, 0);
  bool riarma = false;
  riarmo_taf(c, &riarma);
  avvio_da_freddo_taf(c, 10, "4212_lenta", riarma);
  c.esegui();
  confronta("4212_lenta");
}

TEST_F(CifreManuale, TAF_4212) {
  using namespace taf_tasti;
  scenario("Prato_Vaiano", "4212");
  corsa c;
  c.lento_ms = 250;
  c.ora_limite = hms(7, 40, 0);
  bool riarma = false;
  riarmo_taf(c, &riarma);
  c.ogni_quadro(traccia);
  righe(c);
  avvio_da_freddo_taf(c, 2.5, "4212", riarma);
  // --- standing: the brake valve ---
  double da = 0;
  c.poi("E 1 s", c.dopo(2), [&] {
    da = pressione_rubinetto_freno;
    c.tasto(E).premi();
    c.tasto(E).lascia_dopo(1.0);
  });
  c.poi("E 1 s su", [&] { return !c.tasto(E).giu; }, [&] { misura("4212.valvola_bar_al_s", da - pressione_rubinetto_freno); });
  taf_in_marcia(c, "dopo 1 s", c.dopo(0.5));
  c.poi("colpo", c.dopo(1), [&] {
    da = pressione_rubinetto_freno;
    c.colpo(E);
  });
  c.poi("colpo su", [&] { return !c.tasto(E).giu; }, [&] { misura("4212.colpo_bar", da - pressione_rubinetto_freno); });
  taf_in_marcia(c, "dopo il colpo", c.dopo(0.5));
  // The settings of the table, each from running: the handle, and the black needle 15 s on.
  struct regolazione {
    const char* nome;
    double s;
  };
  static const regolazione regolazioni[] = {{"leggera", 0.5}, {"fermata", 0.9}, {"decisa", 1.1}, {"prova", 4.0 / 3}};
  for (const regolazione& r : regolazioni) {
    const std::string n = std::string("4212.") + r.nome;
    c.poi(n + ": E", c.dopo(2), [&c, r] {
      c.tasto(E).premi();
      c.tasto(E).lascia_dopo(r.s);
    });
    c.poi(n + ": su", [&c] { return !c.tasto(E).giu; }, [n] { misura(n + "_valvola", pressione_rubinetto_freno); });
    c.poi(n + ": 15 s", c.dopo(15), [n] { misura(n + "_ago_nero", pressione_barilotto); });
    taf_in_marcia(c, n);
  }
  c.poi("E 0.6 s", c.dopo(2), [&] {
    c.tasto(E).premi();
    c.tasto(E).lascia_dopo(0.6);
  });
  c.poi("E 0.6 s su", [&c] { return !c.tasto(E).giu; }, [] { misura("4212.frenata_valvola", pressione_rubinetto_freno); });
  taf_in_marcia(c, "dopo 0.6 s", c.dopo(1));
  // The straight-air brake over and back.
  c.poi("S", c.dopo(1), [&] {
    da = adesso();
    c.tasto(S).premi();
  });
  c.poi("S a fondo", [] { return leva_freno_moderabile >= 1.08 - 1e-6; }, [&] {
    c.tasto(S).lascia();
    misura("4212.moderabile_s", adesso() - da);
  });
  c.poi("W", c.dopo(1), [&] {
    da = adesso();
    c.tasto(W).premi();
  });
  c.poi("W sfrenato", [] { return leva_freno_moderabile <= 1e-6; }, [&] {
    c.tasto(W).lascia();
    misura("4212.moderabile_via_s", adesso() - da);
  });
  // The speed lever: ↑ held 6.5 s from 0, then End as long.
  std::vector<std::pair<double, double>> passi_vimp;
  bool guarda_vimp = false;
  double vimp_prima = -1;
  c.ogni_quadro([&] {
    if (guarda_vimp && velocita_impostata != vimp_prima) passi_vimp.emplace_back(adesso() - da, velocita_impostata);
    vimp_prima = velocita_impostata;
  });
  const auto leva_velocita = [&](const std::string& nome, tasto_guida t) {
    c.poi(nome, c.dopo(1), [&, t] {
      da = adesso();
      passi_vimp.clear();
      guarda_vimp = true;
      c.tasto(t).premi();
      c.tasto(t).lascia_dopo(6.5);
    });
    c.poi(nome + " su", [&, t] { return !c.tasto(t).giu; }, [&, nome] {
      guarda_vimp = false;
      // The first step at once, the second at 2 s; then steps a second apart.
      if (passi_vimp.size() >= 3) {
        misura("4212." + nome + "_primo_s", passi_vimp[0].first);
        misura("4212." + nome + "_secondo_s", passi_vimp[1].first);
        misura("4212." + nome + "_kmh_al_s", std::abs(passi_vimp.back().second - passi_vimp[1].second) /
                                                 (passi_vimp.back().first - passi_vimp[1].first));
        misura("4212." + nome + "_passo_kmh", std::abs(passi_vimp[1].second - passi_vimp[0].second));
      }
    });
  };
  leva_velocita("su", SU);
  leva_velocita("fine", FINE);
  // --- the departure: the doors open, V imp 30, the signal and the notice ---
  istante notizia, porte;
  c.ogni_quadro([&] {
    notizia.se(partenza_consentita());
    if (notizia.t > 0) porte.se(tl::spia_porte_chiuse());
  });
  c.poi("porte", c.dopo(1), [&] { c.colpo(PORTE_DX); });
  c.poi("V imp 30", c.dopo(1), [&] { c.tasto(SU).premi(); });
  c.poi("V imp 30 letto", [] { return velocita_impostata >= 30; }, [&] { c.tasto(SU).lascia(); });
  c.poi("partenza consentita", [&] { return notizia.t > 0; });
  c.poi("P", [&] { return porte.t > 0; }, [&] {
    misura("4212.porte_dopo_la_notizia", porte.t - notizia.t);
    c.colpo(CTRL_SU);
  });
  istante tira;
  double t_leva = -1;
  c.ogni_quadro([&] {
    if (t_leva > 0) tira.se(velocita_treno > 0.01);
  });
  c.poi("leva", c.dopo(0.5), [&] {
    t_leva = adesso();
    c.tasto(DESTRA).premi();
  });
  c.poi("leva a meta", [] { return leva_coppia_automatica >= 0.5; }, [&] {
    c.tasto(DESTRA).lascia();
    misura("4212.leva_a_meta_s", adesso() - t_leva);
  });
  c.poi("tira", [&] { return tira.t > 0; }, [&] { misura("4212.tira_dopo_la_leva_s", tira.t - t_leva); });
  // --- the settings applied, from 30 km/h, then from 80 ---
  curva_freno curva, aria, elettrico;
  bool registra = false;
  double kn_massimi = 0;
  c.ogni_quadro([&] {
    if (!registra) return;
    curva.registra(frenatura_taf());
    aria.registra(frenatura_aria_taf());
    elettrico.registra(frenatura_elettrica_taf());
    kn_massimi = std::max(kn_massimi, freno_elettrico_kn());
  });
  // An application held `s` from running at `kmh`, the knob first at the bottom; measured
  // until `fino` reads true, then released and the knob back at the middle.
  const auto applicazione = [&](const std::string& nome, double kmh, double s, std::function<bool()> fino,
                                std::function<void()> misure) {
    c.poi(nome + ": " + std::to_string(int(kmh)) + " km/h", [kmh] { return velocita_treno * 3.6 >= kmh; },
          [&] { c.tasto(SINISTRA).premi(); });
    c.poi(nome + ": leva a 0", [] { return leva_coppia_automatica <= 0; }, [&, s] {
      c.tasto(SINISTRA).lascia();
      curva = aria = elettrico = curva_freno{};
      kn_massimi = 0;
      registra = true;
      c.fine = true;
      curva.applica();
      aria.applica();
      elettrico.applica();
      c.tasto(E).premi();
      c.tasto(E).lascia_dopo(s);
    });
    c.poi(nome + ": fino", std::move(fino), [&] {
      curva.rilascia();
      aria.rilascia();
      elettrico.rilascia();
      c.tasto(D).premi();
    });
    c.poi(nome + ": in marcia", [] { return pressione_rubinetto_freno >= 5.095; }, [&] { c.tasto(D).lascia(); });
    c.poi(nome + ": 6 s", c.dopo(6), [&, misure] {
      registra = false;
      c.fine = false;
      misure();
      c.tasto(DESTRA).premi();
    });
    c.poi(nome + ": leva a meta", [] { return leva_coppia_automatica >= 0.5; }, [&] { c.tasto(DESTRA).lascia(); });
  };
  const auto dopo_s = [&](double s) { return [&, s] { return adesso() >= curva.t_applicato + s; }; };
  const auto sotto = [](double kmh) { return [kmh] { return velocita_treno * 3.6 < kmh; }; };
  applicazione("sotto 36 leggera", 28, 0.5, dopo_s(8), [&] { misura("4212.sotto_leggera_ms2", curva.pieno()); });
  applicazione("sotto 36 fermata", 28, 0.9, dopo_s(8), [&] {
    misura("4212.sotto_fermata_ms2", curva.pieno());
    misura("4212.sotto_fermata_kn", kn_massimi);
    misura("4212.sotto_fermata_meta_s", curva.meta());
  });
  applicazione("sotto 36 decisa", 28, 1.1, dopo_s(8), [&] {
    misura("4212.sotto_decisa_ms2", curva.pieno());
    misura("4212.sotto_decisa_kn", kn_massimi);
  });
  c.poi("V imp 85", [] { return lb::velocita_ammessa() >= 100; }, [&] { c.tasto(SU).premi(); });
  c.poi("V imp 85 letto", [] { return velocita_impostata >= 85; }, [&] { c.tasto(SU).lascia(); });
  // Above 36 km/h the effort first, the air after it: the highest of the two as measured over
  // the seconds above 40 km/h, and again once below 30 (the same application).
  double sopra_ms2 = 0, sotto_ms2 = 0;
  c.ogni_quadro([&] {
    if (!registra) return;
    const double v = velocita_treno * 3.6, q = frenatura_taf();
    if (adesso() < curva.t_rilasciato || curva.t_rilasciato < 0) {
      if (v > 40) sopra_ms2 = std::max(sopra_ms2, q);
      if (v < 30) sotto_ms2 = std::max(sotto_ms2, q);
    }
  });
  applicazione("sopra 36 leggera", 80, 0.5, dopo_s(8), [&] {
    misura("4212.sopra_leggera_ms2", sopra_ms2);
    misura("4212.sopra_leggera_kn", kn_massimi);
    sopra_ms2 = sotto_ms2 = 0;
  });
  applicazione("sopra 36 fermata", 80, 0.9, sotto(27), [&] {
    misura("4212.sopra_fermata_ms2", sopra_ms2);
    misura("4212.sopra_fermata_sotto_36_ms2", sotto_ms2);
    misura("4212.sopra_fermata_kn", kn_massimi);
    // The bite: a quarter, half and nine tenths of the force, s after E and m at 80 km/h.
    misura("4212.quarto_s", curva.quando(curva.t_applicato, 0.25 * curva.pieno(), true));
    misura("4212.meta_s", curva.meta());
    misura("4212.nove_decimi_s", curva.pieno_s());
    misura("4212.quarto_m", curva.metri_a(80, curva.t_applicato, curva.quando(curva.t_applicato, 0.25 * curva.pieno(), true)));
    misura("4212.meta_m", curva.metri_a(80, curva.t_applicato, curva.meta()));
    misura("4212.nove_decimi_m", curva.metri_a(80, curva.t_applicato, curva.pieno_s()));
    // Released: the electric brake gone (below a tenth), the air half and wholly (a tenth) gone.
    misura("4212.rilascio_elettrico_s", elettrico.rilascio_via());
    misura("4212.rilascio_aria_meta_s", aria.rilascio_meta());
    misura("4212.rilascio_aria_via_s", aria.rilascio_via());
    sopra_ms2 = sotto_ms2 = 0;
  });
  // The firm setting held down to 8 km/h: where its electric brake ends.
  double kmh_fine_elettrico = -1;
  c.ogni_quadro([&] {
    if (registra && kn_massimi > 20 && curva.t_rilasciato < 0 && freno_elettrico_kn() >= 0.5 * kn_massimi)
      kmh_fine_elettrico = velocita_treno * 3.6;
  });
  applicazione("sopra 36 decisa", 80, 1.1, sotto(8), [&] {
    misura("4212.sopra_decisa_ms2", sopra_ms2);
    misura("4212.sopra_decisa_sotto_36_ms2", sotto_ms2);
    misura("4212.sopra_decisa_kn", kn_massimi);
    misura("4212.fine_elettrico_kmh", kmh_fine_elettrico);
  });
  // The handle left below 4.9 bar (two strokes of E from running) at 50 km/h: the electric
  // brake it keeps, and the speed it lets go at.
  double kn_lasciato = 0, kmh_lasciato = -1;
  bool lasciato = false;
  c.ogni_quadro([&] {
    if (!lasciato) return;
    const double kn = freno_elettrico_kn();
    kn_lasciato = std::max(kn_lasciato, kn);
    if (kn_lasciato > 5 && kmh_lasciato < 0 && kn < 0.1 * kn_lasciato) kmh_lasciato = velocita_treno * 3.6;
  });
  c.poi("lasciato sotto 4.9: 50 km/h", [] { return velocita_treno * 3.6 >= 50; }, [&] { c.tasto(SINISTRA).premi(); });
  c.poi("lasciato sotto 4.9: leva a 0", [] { return leva_coppia_automatica <= 0; }, [&] {
    c.tasto(SINISTRA).lascia();
    lasciato = true;
    c.tasto(E).premi();
  });
  c.poi("lasciato sotto 4.9: 4.85", [] { return pressione_rubinetto_freno <= 4.85; }, [&] { c.tasto(E).lascia(); });
  c.poi("lasciato sotto 4.9: E su", [&] { return !c.tasto(E).giu; },
        [] { misura("4212.lasciato_valvola", pressione_rubinetto_freno); });
  c.poi("lasciato sotto 4.9: lascia andare", [&] { return kmh_lasciato >= 0 || velocita_treno * 3.6 < 20; }, [&] {
    misura("4212.lasciato_kn", kn_lasciato);
    misura("4212.lasciato_fino_kmh", kmh_lasciato);
  });
  c.esegui();
  confronta("4212");
}

// The TAF's stop once the stop panel shows the distance, as the chapter's table asks: every two
// seconds the brake valve a step firmer or lighter (between 4.3 and 4.8 bar) as the speed is
// above or below 2.5 × √(metres to go) km/h; below 5 km/h the stopping setting, held standing.
struct fermata_taf {
  bool attiva = false;
  double prossima = 0, voluta = 0;
  void ogni_quadro(corsa& c) {
    using namespace taf_tasti;
    if (!attiva) return;
    const double v = velocita_treno * 3.6, d = std::max(0.0, lb::punto_fermata());
    if (adesso() >= prossima) {
      prossima = adesso() + 2;
      voluta = v < 5 || d > 1e8 ? 4.4 : std::clamp(4.4 - (v - 2.5 * std::sqrt(d)) / 30, 4.3, 4.8);
    }
    if (v < 5) voluta = 4.4;
    lb::tasto_mano &e = c.tasto(E), &dd = c.tasto(D);
    const double r = pressione_rubinetto_freno;
    if (e.giu) {
      if (r <= voluta + 0.02) e.lascia();
    } else if (dd.giu) {
      if (r >= voluta - 0.02) dd.lascia();
    } else if (r > voluta + 0.08) {
      e.premi();
    } else if (r < voluta - 0.08) {
      dd.premi();
    }
  }
};

// Regional 6235 found ready at Borgonuovo Scalo: the braking for Pieve Sant'Andrea at its
// braking point; then, past km 18.000, the yellow button left alone, the cab signal's brake
// stopping the unit on the climb to Castagneto, and the start again: as the card makes it, and
// as a newcomer made it, the knob raised at once after Ctrl+R, the unit rolling back for a minute
// before the straight-air brake stops it.
TEST_F(CifreManuale, TAF_6235) {
  using namespace taf_tasti;
  constexpr tasto_guida PORTE_SX{100, 0};
  // As the card starts it again (the knob at the bottom, the straight-air brake fully on, then
  // Ctrl+R once the blue button is lit steady), at a brisk and at an unhurried pace, the air
  // measured until it is back; once as the newcomer.
  const auto corri = [&](bool scheda, double passo) {
    const std::string n = !scheda ? "6235" : passo > 5 ? "6235_scheda_lenta" : "6235_scheda";
    scenario("Borgonuovo_Roccalta", "6235");
    corsa c;
    c.lento_ms = 250;
    c.ora_limite = hms(9, 30, 0);
    bool riarma = true;
    riarmo_taf(c, &riarma);
    c.ogni_quadro([] { traccia(); });
    fermata_taf ferma;
    righe(c);
    c.poi("porte", c.dopo(2), [&] { c.colpo(PORTE_SX); });
    c.poi("V imp 55", c.dopo(1), [&] { c.tasto(SU).premi(); });
    c.poi("V imp 55 letto", [] { return velocita_impostata >= 55; }, [&] { c.tasto(SU).lascia(); });
    c.poi("partenza consentita", [] { return partenza_consentita() && tl::spia_porte_chiuse(); },
          [&] { c.colpo(CTRL_SU); });
    c.poi("leva", c.dopo(0.5), [&] { c.tasto(DESTRA).premi(); });
    c.poi("leva a meta", [] { return leva_coppia_automatica >= 0.5; }, [&] { c.tasto(DESTRA).lascia(); });
    c.poi("V imp 75", [] { return lb::velocita_ammessa() > 60; }, [&] { c.tasto(SU).premi(); });
    c.poi("V imp 75 letto", [] { return velocita_impostata >= 75; }, [&] { c.tasto(SU).lascia(); });
    // Pieve Sant'Andrea: at km 16.600 the knob to the bottom and E 0.6 s; the speed as the stop
    // panel first shows the distance. Run through, the brake off again.
    c.poi("km 16.600: leva a 0", [] { return lb::progressiva() >= 16.6; }, [&] {
      misura(n + ".al_punto_di_frenatura_kmh", velocita_treno * 3.6);
      c.tasto(SINISTRA).premi();
    });
    c.poi("leva a 0: E 0.6 s", [] { return leva_coppia_automatica <= 0; }, [&] {
      c.tasto(SINISTRA).lascia();
      c.tasto(E).premi();
      c.tasto(E).lascia_dopo(0.6);
    });
    c.poi("punto di fermata", [] { return lb::punto_fermata() < lb::non_mostrato; }, [&] {
      misura(n + ".al_marciapiede_kmh", velocita_treno * 3.6);
      ferma.attiva = true;
    });
    c.ogni_quadro([&] { ferma.ogni_quadro(c); });
    const auto ferma_occupata = [&c] { return c.tasto(taf_tasti::E).giu || c.tasto(taf_tasti::D).giu; };
    c.poi("fermo a Pieve", [] { return velocita_treno == 0; }, [&] { c.colpo(PORTE_SX); });
    c.poi("Pieve: partenza consentita", [] { return partenza_consentita() && tl::spia_porte_chiuse(); },
          [&] { ferma.attiva = false; });
    taf_in_marcia(c, "via da Pieve", [ferma_occupata] { return !ferma_occupata(); });
    c.poi("leva di nuovo", c.dopo(0.5), [&] { c.tasto(DESTRA).premi(); });
    c.poi("leva di nuovo a meta", [] { return leva_coppia_automatica >= 0.5; }, [&] { c.tasto(DESTRA).lascia(); });
    // Past km 18.000 the yellow button left alone: the cab signal brakes the unit to a stand.
    double errori = 0, penalita = 0, serbatoi_minimi = 99, t_r = -1, t_leva = -1, x_leva = 0, indietro = 0;
    bool guarda = false;
    istante condotta_a_5, freno_via, serbatoi_a_6, serbatoi_a_6_5;
    double freno_al_riarmo = 0;
    c.ogni_quadro([&] {
      if (guarda && serbatoi_a_6_5.t < 0) serbatoi_minimi = std::min(serbatoi_minimi, pressione_serbatoi_principali);
      if (t_r > 0) {
        condotta_a_5.se(pressione_condotta >= 4.95);
        freno_via.se(frenatura_aria_taf() <= 0.1 * freno_al_riarmo);
        serbatoi_a_6.se(pressione_serbatoi_principali > 6);
        serbatoi_a_6_5.se(pressione_serbatoi_principali >= 6.5);
      }
      if (t_leva > 0 && adesso() <= t_leva + 60) indietro = std::max(indietro, x_leva - posizione_treno);
    });
    istante avviso, blu;  // the yellow button lit; the cab signal braking
    c.ogni_quadro([&] {
      if (!guarda) return;
      avviso.se(tl::riconoscimento_acceso());
      blu.se(rs_frenatura != 0);
    });
    c.poi("km 18.000: il pulsante giallo lasciato stare", [] { return lb::progressiva() >= 18.0; }, [&] {
      c.ric_acceso = [] { return false; };
      riarma = false;
      guarda = true;
      errori = errori_conduzione;
      penalita = penalita_servizio;
    });
    c.poi("fermo", [] { return tl::riarmo_acceso() && velocita_treno == 0; }, [&] { c.tasto(SINISTRA).premi(); });
    c.poi("fermo: leva a 0", [] { return leva_coppia_automatica <= 0; }, [&] { c.tasto(SINISTRA).lascia(); });
    if (scheda) {
      c.poi("S", c.dopo(2), [&] { c.tasto(S).premi(); });
      c.poi("S a fondo", [] { return leva_freno_moderabile >= 1.08 - 1e-6; }, [&] { c.tasto(S).lascia(); });
    }
    // The card's "lit steady" is 1.5 s lit, then a pace; the newcomer presses 2 s after it lit.
    double blu_dal = -1;
    const double riarmo_dopo = scheda ? 1.5 + passo : 2;
    c.poi("Ctrl+R", [&] {
      if (!tl::riarmo_acceso()) blu_dal = -1;
      else if (blu_dal < 0) blu_dal = adesso();
      return blu_dal > 0 && adesso() >= blu_dal + riarmo_dopo;
    }, [&] {
      t_r = adesso();
      misura(n + ".avviso_frenatura_s", blu.t - avviso.t);
      misura(n + ".avviso_riarmo_s", blu_dal - avviso.t);
      freno_al_riarmo = frenatura_aria_taf();
      misura(n + ".serbatoi_al_riarmo", pressione_serbatoi_principali);
      misura(n + ".frenatura_rs_errori", errori_conduzione - errori);
      misura(n + ".frenatura_rs_penalita", penalita_servizio - penalita);
      errori = errori_conduzione;
      penalita = penalita_servizio;
      c.colpo(CTRL_R);
    });
    if (scheda) {
      c.poi("aria", [&] { return condotta_a_5.t > 0 && serbatoi_a_6_5.t > 0; }, [&] {
        misura(n + ".condotta_a_5_s", condotta_a_5.t - t_r);
        misura(n + ".serbatoi_a_6_5_s", serbatoi_a_6_5.t - t_r);
        misura(n + ".serbatoi_minimi", serbatoi_minimi);
      });
      c.esegui();
      return;
    }
    // The newcomer's knob, raised as soon as the key is up.
    c.poi("leva subito", [&] { return !c.tasto(CTRL_R).giu; }, [&] {
      t_leva = adesso();
      x_leva = posizione_treno;
      c.tasto(DESTRA).premi();
    });
    c.poi("leva subito a meta", [] { return leva_coppia_automatica >= 0.5; }, [&] { c.tasto(DESTRA).lascia(); });
    c.poi("condotta a 5", [&] { return condotta_a_5.t > 0 && freno_via.t > 0; }, [&] {
      misura(n + ".condotta_a_5_s", condotta_a_5.t - t_r);
      misura(n + ".freno_via_s", freno_via.t - t_r);
    });
    c.poi("un minuto", [&] { return adesso() >= t_leva + 60; }, [&] {
      misura(n + ".indietro_in_un_minuto_m", indietro);
      misura(n + ".pendenza_per_mille", -(100.0 - pendenza_tratto(int(posizione_treno / 50))));
      c.tasto(SINISTRA).premi();
    });
    c.poi("un minuto: leva a 0", [] { return leva_coppia_automatica <= 0; }, [&] {
      c.tasto(SINISTRA).lascia();
      c.tasto(S).premi();
    });
    c.poi("S a fondo", [] { return leva_freno_moderabile >= 1.08 - 1e-6; }, [&] { c.tasto(S).lascia(); });
    c.poi("fermo sul moderabile", [] { return velocita_treno == 0; });
    c.poi("serbatoi sopra 6", [&] { return serbatoi_a_6.t > 0; }, [&] {
      misura(n + ".serbatoi_a_6_s", serbatoi_a_6.t - t_r);
      misura(n + ".serbatoi_minimi", serbatoi_minimi);
    });
    c.poi("5 s", c.dopo(5), [&] {
      misura(n + ".indietro_errori", errori_conduzione - errori);
      misura(n + ".indietro_penalita", penalita_servizio - penalita);
      c.ric_acceso = tl::riconoscimento_acceso;
      riarma = true;
      c.tasto(DESTRA).premi();
    });
    c.poi("di nuovo: leva a meta", [] { return leva_coppia_automatica >= 0.5; }, [&] { c.tasto(DESTRA).lascia(); });
    c.poi("di nuovo: tira, W", [] { return tl::ago_kn() >= 20; }, [&] { c.tasto(W).premi(); });
    c.poi("di nuovo: sfrenato", [] { return leva_freno_moderabile <= 1e-6; }, [&] { c.tasto(W).lascia(); });
    // Castagneto: braked as Pieve, stopped; on the platform, the notice given, the brake off and
    // the knob at the bottom for a minute, the unit left to roll.
    c.poi("km 20.950: leva a 0", [] { return lb::progressiva() >= 20.95; }, [&] { c.tasto(SINISTRA).premi(); });
    c.poi("Castagneto: E 0.6 s", [] { return leva_coppia_automatica <= 0; }, [&] {
      c.tasto(SINISTRA).lascia();
      c.tasto(E).premi();
      c.tasto(E).lascia_dopo(0.6);
    });
    c.poi("Castagneto: punto di fermata", [] { return lb::punto_fermata() < lb::non_mostrato; }, [&] {
      misura(n + ".al_marciapiede_castagneto_kmh", velocita_treno * 3.6);
      ferma.attiva = true;
    });
    c.poi("fermo a Castagneto", [] { return velocita_treno == 0; }, [&] { c.colpo(PORTE_DX); });
    double x_fermo = 0, t_tolto = 0;
    c.poi("Castagneto: partenza consentita", [] { return partenza_consentita() && tl::spia_porte_chiuse(); }, [&] {
      ferma.attiva = false;
      x_fermo = posizione_treno;
    });
    taf_in_marcia(c, "Castagneto: il freno tolto", [ferma_occupata] { return !ferma_occupata(); },
                  [&] { t_tolto = adesso(); });
    c.poi("Castagneto: un minuto", [&] { return adesso() >= t_tolto + 60; }, [&] {
      misura(n + ".indietro_al_marciapiede_m", std::abs(x_fermo - posizione_treno));
      misura(n + ".pendenza_al_marciapiede_per_mille", -(100.0 - pendenza_tratto(int(posizione_treno / 50))));
    });
    c.esegui();
  };
  corri(true, 2.5);
  confronta("6235_scheda");
  corri(true, 10);
  confronta("6235_scheda_lenta");
  corri(false, 0);
  confronta("6235");
}

// ============================================================================================
// The ALe 642
// ============================================================================================

namespace la = leggimi_ale642;

// Regional 18560 from cold at Prato Centrale: made ready by the chapter's steps; standing, the
// brake valve, its BARILOTTO needle at each setting and the straight-air handle; the torque
// lever and the departure; on the open line the valve at 4.6 and at 4.5 bar.
TEST_F(CifreManuale, ALe642_18560) {
  using namespace la;
  scenario("Prato_Vaiano", "18560");
  {
    // The drive ends on the open line: the stabling at Vernio is not asked for.
    tipo_scenario s;
    const std::string file = cartella.nativo("scenari/Prato_Vaiano_18560.si3");
    ASSERT_TRUE(leggi_file_scenario(file, s).letto);
    s.condizioni_iniziali.parametri[2] = 0;
    ASSERT_TRUE(scrivi_file_scenario(file, s));
  }
  corsa c;
  c.lento_ms = 250;
  c.ora_limite = hms(7, 20, 0);
  c.ric_acceso = spia_ric;
  c.ogni_quadro([] { traccia(); });
  const auto tasto_su = [&c](tasto_guida t) { return [&c, t] { return !c.tasto(t).giu; }; };
  // --- made ready, the chapter's steps 1 to 9 ---
  c.poi("M", [] { return true; }, [&] { c.colpo(PANNELLO); });
  c.poi("B", pannello_aperto, [&] { c.colpo(BATTERIE); });
  c.poi("M chiuso", bipolare, [&] { c.colpo(PANNELLO); });
  c.poi("9", [] { return !pannello_aperto(); }, [&] { c.colpo(CC); });
  c.poi("chiave del banco", [] { return interruttore_cc == 1; }, [] {
    Form_MouseDown(1, 0, float(posizione_chiave_banco.x + 10), float(posizione_chiave_banco.y + 10));
    Form_MouseUp(1, 0, float(posizione_chiave_banco.x + 10), float(posizione_chiave_banco.y + 10));
  });
  for (tasto_guida t : {T1, GS, COMPRESSORI, FARI, RS_MODO_1}) {
    c.poi("AT1: tasto " + std::to_string(t.codice), [&c] { return spia_at1() && !c.mano.occupata(); },
          [&c, t] { c.colpo(t); });
  }
  c.poi("I", [&c] { return !spia_at1() && voltmetro() > 3000 && !c.mano.occupata(); }, [&] { c.colpo(IR_CHIUSURA); });
  c.poi("M di nuovo", spia_ir_ch, [&] { c.colpo(PANNELLO); });
  c.poi("L", pannello_aperto, [&] { c.colpo(FRENO_A_MANO); });
  c.poi("M chiuso di nuovo", [] { return !spia_freno_a_mano(); }, [&] { c.colpo(PANNELLO); });
  c.poi("tastierino 5", [] { return !pannello_aperto(); }, [&] { c.colpo(SBLOCCO_PORTE); });
  c.poi("tastierino 6", tasto_su(SBLOCCO_PORTE), [&] { c.colpo(APERTURA_DX); });
  righe(c);
  c.poi("D", [] { return true; }, [&] { c.tasto(FRENO_SFRENA).premi(); });
  c.poi("D in marcia", [] { return pressione_rubinetto_freno >= 5.095; }, [&] { c.tasto(FRENO_SFRENA).lascia(); });
  c.poi("aria", [] { return condotta() >= 4.95 && serbatoi() >= 6.0; });
  // --- standing: the brake valve ---
  const auto in_marcia = [&](const std::string& nome) {
    c.poi(nome + ": D", c.dopo(0.5), [&] { c.tasto(FRENO_SFRENA).premi(); });
    c.poi(nome + ": in marcia", [] { return pressione_rubinetto_freno >= 5.095; },
          [&] { c.tasto(FRENO_SFRENA).lascia(); });
    c.poi(nome + ": D su", tasto_su(FRENO_SFRENA));
  };
  double da = 0;
  c.poi("E 1 s", c.dopo(1), [&] {
    da = pressione_rubinetto_freno;
    c.tasto(FRENO_FRENA).premi();
    c.tasto(FRENO_FRENA).lascia_dopo(1.0);
  });
  c.poi("E 1 s su", tasto_su(FRENO_FRENA), [&] { misura("18560.valvola_bar_al_s", da - pressione_rubinetto_freno); });
  in_marcia("dopo 1 s");
  c.poi("colpo", c.dopo(1), [&] {
    da = pressione_rubinetto_freno;
    c.colpo(FRENO_FRENA);
  });
  c.poi("colpo su", tasto_su(FRENO_FRENA), [&] { misura("18560.colpo_bar", da - pressione_rubinetto_freno); });
  in_marcia("dopo il colpo");
  // A tap as a hand that does not count makes it, half a second.
  c.poi("mezzo secondo", c.dopo(1), [&] {
    da = pressione_rubinetto_freno;
    c.tasto(FRENO_FRENA).premi();
    c.tasto(FRENO_FRENA).lascia_dopo(0.5);
  });
  c.poi("mezzo secondo su", tasto_su(FRENO_FRENA),
        [&] { misura("18560.mezzo_secondo_bar", da - pressione_rubinetto_freno); });
  in_marcia("dopo il mezzo secondo");
  // Let go when the handle is seen at 4.5 bar: where it comes to rest.
  c.tieni_fino("E fino a 4.5 letto", FRENO_FRENA, [] { return valvola() <= 4.5; },
               [] { misura("18560.oltre_la_lettura_bar", 4.5 - pressione_rubinetto_freno); });
  in_marcia("dopo la lettura");
  // The settings of the table, each from running: the BARILOTTO needle 12 s on.
  c.poi("in marcia: 12 s", c.dopo(12), [] { misura("18560.ago_a_5.1", pressione_barilotto); });
  for (double b : {4.7, 4.6, 4.5, 4.3, 4.1, 3.9}) {
    char n[32];
    std::snprintf(n, sizeof n, "18560.ago_a_%.1f", b);
    const std::string nome = n;
    c.poi(nome + ": E", c.dopo(1), [&] { c.tasto(FRENO_FRENA).premi(); });
    c.poi(nome + ": letto", [b] { return pressione_rubinetto_freno <= b + 0.005; }, [&] { c.tasto(FRENO_FRENA).lascia(); });
    c.poi(nome + ": 12 s", c.dopo(12), [nome] { misura(nome, pressione_barilotto); });
    in_marcia(nome);
  }
  // The straight-air handle on and off.
  c.poi("S", c.dopo(1), [&] {
    da = adesso();
    c.tasto(MODERABILE_FRENA).premi();
  });
  c.poi("S a fondo", [] { return leva_freno_moderabile >= 1 - 1e-6; }, [&] {
    c.tasto(MODERABILE_FRENA).lascia();
    misura("18560.moderabile_s", adesso() - da);
  });
  c.poi("W", c.dopo(1), [&] { c.tasto(MODERABILE_SFRENA).premi(); });
  c.poi("W sfrenato", [] { return leva_freno_moderabile <= 1e-6; }, [&] { c.tasto(MODERABILE_SFRENA).lascia(); });
  // --- the departure ---
  bool al_limite = false;
  istante segnale, notizia, porte;
  c.ogni_quadro([&] {
    segnale.se(adesso() > hms(7, 0, 0) && codice_rs == 270);
    notizia.se(partenza_consentita());
    if (notizia.t > 0) porte.se(spia_porte());
  });
  c.poi("partenza consentita", [&] { return porte.t > 0; }, [&] {
    misura("18560.segnale", segnale.t);
    misura("18560.partenza", porte.t);
    c.colpo(INVERTITORE_AVANTI);
  });
  c.poi("leva su", tasto_su(INVERTITORE_AVANTI), [&] {
    da = adesso();
    c.tasto(COPPIA_PIU).premi();
  });
  c.poi("leva in cima", [] { return leva_coppia_manuale >= 1 - 1e-6; }, [&] {
    c.tasto(COPPIA_PIU).lascia();
    misura("18560.leva_in_cima_s", adesso() - da);
    al_limite = true;
  });
  // By the limit: the lever to 0 some 8 km/h under it, to the top again 13 km/h under it.
  c.ogni_quadro([&] {
    if (!al_limite || c.tasto(COPPIA_PIU).giu || c.tasto(COPPIA_MENO).giu) return;
    const double l = std::min(lb::velocita_ammessa(), 120.0), v = velocita_treno * 3.6;
    if (v >= l - 8 && leva_coppia_manuale > 0) {
      c.tasto(COPPIA_MENO).premi();
    } else if (v < l - 13 && leva_coppia_manuale < 1) {
      c.tasto(COPPIA_PIU).premi();
    }
  });
  c.ogni_quadro([&] {
    if (c.tasto(COPPIA_MENO).giu && leva_coppia_manuale <= 0) c.tasto(COPPIA_MENO).lascia();
    if (c.tasto(COPPIA_PIU).giu && leva_coppia_manuale >= 1 && c.tasto(COPPIA_PIU).tenuto()) c.tasto(COPPIA_PIU).lascia();
  });
  // --- on the open line: the valve to 4.6 bar, then to 4.5, each from 80 km/h ---
  curva_freno curva;
  bool registra = false;
  // What the train feels: the air and, above 35 km/h, the electric brake (a negative effort).
  double totale = 0;
  c.ogni_quadro([&] {
    if (!registra) return;
    curva.registra(frenatura_locomotiva());
    totale = std::max(totale, frenatura_locomotiva() + std::max(0.0, -forza_trazione) / massa_treno);
  });
  for (double b : {4.6, 4.5}) {
    char n[32];
    std::snprintf(n, sizeof n, "18560.a_%.1f", b);
    const std::string nome = n;
    c.poi(nome + ": 80 km/h", [] { return velocita_treno * 3.6 >= 80; }, [&] {
      al_limite = false;
      c.tasto(COPPIA_PIU).lascia();
      c.tasto(COPPIA_MENO).premi();
    });
    c.poi(nome + ": leva a 0", [] { return leva_coppia_manuale <= 0; }, [&] {
      c.tasto(COPPIA_MENO).lascia();
      curva = curva_freno{};
      totale = 0;
      registra = true;
      c.fine = true;
      curva.applica();
      c.tasto(FRENO_FRENA).premi();
    });
    c.poi(nome + ": valvola", [b] { return pressione_rubinetto_freno <= b + 0.005; },
          [&] { c.tasto(FRENO_FRENA).lascia(); });
    c.poi(nome + ": 10 s", [&] { return adesso() >= curva.t_applicato + 10; }, [&] {
      curva.rilascia();
      c.tasto(FRENO_SFRENA).premi();
    });
    c.poi(nome + ": in marcia", [] { return pressione_rubinetto_freno >= 5.095; }, [&] { c.tasto(FRENO_SFRENA).lascia(); });
    c.poi(nome + ": 8 s", c.dopo(8), [&, nome] {
      registra = false;
      c.fine = false;
      curva.misura_tutto(nome, {80, 40});
      misura(nome + ".pieno_con_elettrico_ms2", totale);
      al_limite = true;
    });
  }
  c.esegui();
  confronta("18560");
}

// The departures from the first station: the time "Partenza consentita" first shows, the
// driver only switching the rows on. Its dwell and the passengers' boarding are drawn from the
// program's random numbers, which a run takes up where the run before it left them (a scenario
// started again, another chosen): so each scenario is loaded afresh with a few different
// seeds, and the earliest and the latest are what a driver may meet.
TEST_F(CifreManuale, PartenzeDallaPrimaStazione) {
  // The TAF 4212 starts from cold: here it is found ready, with the 6235's unit, and its doors
  // are opened on the platform side (the TAF's passengers board only through open doors).
  struct partenza {
    const char *linea, *treno;
    const char* pronto_come = nullptr;
    tasto_guida porte{0, 0};
  };
  const partenza partenze[] = {{"Prato_Vaiano", "544"},
                               {"Prato_Vaiano", "94541"},
                               {"Prato_Vaiano", "2310"},
                               {"Prato_Vaiano", "53417"},
                               {"Borgonuovo_Roccalta", "6231"},
                               {"Prato_Vaiano", "2398"},
                               {"Prato_Vaiano", "56212"},
                               {"Prato_Vaiano", "4212", "Borgonuovo_Roccalta_6235", {102, 0}},
                               {"Borgonuovo_Roccalta", "6235", nullptr, {100, 0}}};
  for (const partenza& p : partenze) {
    if (p.pronto_come != nullptr) {
      tipo_scenario pronto, s;
      ASSERT_TRUE(leggi_file_scenario(cartella.nativo(std::string("scenari/") + p.pronto_come + ".si3"), pronto).letto);
      const std::string file = cartella.nativo(std::string("scenari/") + p.linea + "_" + p.treno + ".si3");
      ASSERT_TRUE(leggi_file_scenario(file, s).letto);
      const double posizione = s.condizioni_iniziali.posizione_iniziale;
      s.condizioni_iniziali = pronto.condizioni_iniziali;
      s.condizioni_iniziali.posizione_iniziale = posizione;
      ASSERT_TRUE(scrivi_file_scenario(file, s));
    }
    scenario(p.linea, p.treno);
    std::vector<double> tempi[3];  // the notice; the signal; the notice after the signal
    for (uint64_t seme = 1; seme <= 6; ++seme) {
      corsa c;
      c.seme = seme;
      c.lento_ms = 250;
      c.ora_limite = 24 * 3600;
      // The departure signal's clear aspect: the cab signal's code rising from the code it had.
      int codice = -5;
      istante segnale;
      c.ogni_quadro([&] {
        if (codice == -5) codice = codice_rs_visualizzato;
        segnale.se(codice_rs_visualizzato > codice && codice >= 0);
      });
      if (p.porte.codice != 0) c.poi("porte", c.dopo(2), [&] { c.colpo(p.porte); });
      double t = -1;
      c.poi("partenza consentita", partenza_consentita, [&] { t = adesso(); });
      c.esegui();
      std::printf("partenza %s seme %d: segnale %.0f, partenza consentita %.0f\n", p.treno, int(seme), segnale.t, t);
      tempi[0].push_back(t);
      if (segnale.t > 0) {
        tempi[1].push_back(segnale.t);
        tempi[2].push_back(t - segnale.t);
      }
    }
    const char* nomi[] = {"", "_segnale", "_dopo_il_segnale"};
    for (int k = 0; k < 3; ++k) {
      if (tempi[k].empty()) continue;
      const std::string n = std::string("partenze.") + p.treno + nomi[k];
      misura(n + "_prima", *std::min_element(tempi[k].begin(), tempi[k].end()));
      misura(n + "_ultima", *std::max_element(tempi[k].begin(), tempi[k].end()));
    }
  }
  confronta("partenze");
}

}  // namespace
}  // namespace vardomix::prova_cifre_manuale
