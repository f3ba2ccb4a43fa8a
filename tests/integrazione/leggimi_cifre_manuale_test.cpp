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
#include <sstream>
#include <string>
#include <vector>

#include "frame/avvio.h"
#include "frame/form1.h"
#include "frame/stato_frame.h"
#include "frame/testi.h"
#include "platform/finestre_messaggio.h"
#include "platform/orologio.h"
#include "scenario/stato_scenario.h"
#include "supervision/stato_supervision.h"
#include "tests/integrazione/guida_tasti.h"
#include "tests/integrazione/leggimi_e646_famiglia.h"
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
// ⅔), "9:12:50" or "7:03" a time of day in seconds from midnight, "2½ minutes" 150 (s). Digits
// right after a letter or a point (T1, F3, E.444R) are names, not numbers.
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
  size_t i = 0;
  while (i < t.size()) {
    double fr = 0;
    if (const size_t n = frazione_a(i, fr)) {
      r.push_back(fr);
      i += n;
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
      }
      v = s;
    } else if (const size_t n = frazione_a(i, fr)) {
      v += fr;
      i += n;
    }
    // A duration in minutes counts in seconds, as every other duration.
    for (const char* unita : {" minutes", " minute", " min"})
      if (t.compare(i, std::strlen(unita), unita) == 0) {
        v *= 60;
        break;
      }
    if (!nome) r.push_back(v);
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
  uint64_t seme = 0;  // the program's random numbers seeded so before the load (0: as it starts)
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
    if (seme != 0) Randomize_seme(seme);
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
    azzera_finestre_richieste();
    imposta_risposta_finestre([](const std::string& prompt, int stile, const std::string&) {
      std::printf("finestra: %s\n", prompt.c_str());
      return prompt == testi(42) ? vbYes : (stile & 7) == vbYesNo ? vbNo : risposta_predefinita(stile);
    });
  }
  void TearDown() override {
    osservatore_corsa = nullptr;
    imposta_risposta_finestre(nullptr);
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
    {"e444r.md", "About 7:42:10 the departure signal clears", 0, nel_campo, "partenze.544_segnale", 10},
    {"e444r.md", "from 30 s to 2½ minutes later \"Partenza consentita\" blinks", 0, tra,
     "partenze.544_dopo_il_segnale_prima", 0},
    {"e444r.md", "from 30 s to 2½ minutes later \"Partenza consentita\" blinks", 0, tra,
     "partenze.544_dopo_il_segnale_ultima", 0},
    {"regole.md", "comes earlier, from 30 s to 2½ minutes before the notice", 0, tra,
     "partenze.544_dopo_il_segnale_prima", 0},
    {"regole.md", "comes earlier, from 30 s to 2½ minutes before the notice", 0, tra,
     "partenze.544_dopo_il_segnale_ultima", 0},
    {"e444r.md", "at \"Partenza consentita\" (about 8:00:35)", 0, nel_campo, "partenze.94541", 10},
    {"e444r.md", "at \"Partenza consentita\" (about 6:13:50)", 0, nel_campo, "partenze.6231", 10},
    {"e646.md", "\"Partenza consentita\" (about 9:12:50, blinking)", 0, nel_campo, "partenze.2310", 10},
    {"e646.md", "\"Partenza consentita\" (about 10:10:35)", 0, nel_campo, "partenze.53417", 10},
    {"e646.md", "\"Partenza consentita\" about 20:47:30", 0, nel_campo, "partenze.2398", 10},
    {"e646.md", "| Vaiano, 21:12 | \"Partenza consentita\"", 0, oltre, "partenze.56212_prima", 59},
    {"e646.md", "| Vaiano, 21:12 | \"Partenza consentita\"", 0, oltre, "partenze.56212_ultima", 59},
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
    {"e444r.md", "the CIL. gauges read 0 (about 14 s)", 1, circa, "94541.moderabile_s", 2},
    {"e444r.md", "is released in about 14 s (the CIL. gauges to 0)", 0, circa, "94541.moderabile_s", 2},
    {"e444r.md", "(the CIL. gauges to 0 in about 14 s)", 1, circa, "94541.moderabile_s", 2},
    {"e444r.md", "50 m on (km 69.416, about 25 km/h)", 2, circa, "94541.a_50_m_kmh", 4},
    {"e444r.md", "maximum-current relay ends the run. In series the train runs up to about 78 km/h", 0, circa,
     "94541.serie_kmh", 4},
    {"e444r.md", "the engine goes on slowing to about 30 km/h", 0, circa, "94541.dopo_il_rallentamento_kmh", 5},
    {"e444r.md", "from about 90 km/h, at km 64.500", 0, circa, "94541.a_64500_kmh", 5},
    {"e444r.md", "from 90 km/h it is down to 20 km/h in about 800 m on step 2", 2, circa, "94541.da_90_a_20_m", 80},
    {"e444r.md", "it slows to walking pace some 550 to 600 m before the coaches", 0, tra, "94541.passo_d_uomo_m", 40},
    {"e444r.md", "| 94541 (the engine alone) | about 2 s | about 4 s | about 9 s | about 3 s | about 6 s |", 1, circa,
     "94541.morde_s", 1},
    {"e444r.md", "| 94541 (the engine alone) | about 2 s | about 4 s | about 9 s | about 3 s | about 6 s |", 2, circa,
     "94541.meta_s", 1},
    {"e444r.md", "| 94541 (the engine alone) | about 2 s | about 4 s | about 9 s | about 3 s | about 6 s |", 3, circa,
     "94541.pieno_s", 1.5},
    {"e444r.md", "| 94541 (the engine alone) | about 2 s | about 4 s | about 9 s | about 3 s | about 6 s |", 4, circa,
     "94541.rilascio_meta_s", 1},
    {"e444r.md", "| 94541 (the engine alone) | about 2 s | about 4 s | about 9 s | about 3 s | about 6 s |", 5, circa,
     "94541.rilascio_via_s", 1.5},
    // --- E.444R: the regional 6231 ---
    {"e444r.md", "in series the train makes about 78 km/h", 0, circa, "6231.serie_kmh", 4},
    {"e444r.md", "from about 75 km/h, at km 16.600", 0, circa, "6231.a_16600_kmh", 5},
    {"e444r.md", "| 6231, 6201 (three coaches) | about 3 s | about 5 s | 11 to 13 s | about 3 s | about 5 s (from step 1) |",
     2, circa, "6231.morde_s", 1},
    {"e444r.md", "| 6231, 6201 (three coaches) | about 3 s | about 5 s | 11 to 13 s | about 3 s | about 5 s (from step 1) |",
     3, circa, "6231.meta_s", 1},
    {"e444r.md", "| 6231, 6201 (three coaches) | about 3 s | about 5 s | 11 to 13 s | about 3 s | about 5 s (from step 1) |",
     4, tra, "6231.pieno_s", 1},
    {"e444r.md", "| 6231, 6201 (three coaches) | about 3 s | about 5 s | 11 to 13 s | about 3 s | about 5 s (from step 1) |",
     6, circa, "6231.rilascio_meta_s", 1},
    {"e444r.md", "| 6231, 6201 (three coaches) | about 3 s | about 5 s | 11 to 13 s | about 3 s | about 5 s (from step 1) |",
     7, circa, "6231.rilascio_via_s", 1.5},
    // --- E.646: the brake valve and the half bar, on the 2310 ---
    {"e646.md", "E and D move the brake valve 0.8 bar a second while held", 0, circa, "2310.rubinetto_bar_al_s", 0.05},
    {"e646.md", "each takes about 0.16 bar off the valve from running", 0, circa, "2310.colpo_bar", 0.02},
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
  EXPECT_EQ(numeri("1,000 m, 2½ minutes, 9:12:50 and 7:03, T1 at 0.16 bar, 1⅓ s"),
            (std::vector<double>{1000, 150, hms(9, 12, 50), hms(7, 3, 0), 0.16, 1 + 1.0 / 3}));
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
  // The slow-down: F1 and step 2 at km 67.200, D to the 5.0 tick at 55 km/h; the engine slows on.
  prima_applicazione(c, "km 67.200", [] { return lb::progressiva() <= 67.2; }, curva_rallentamento, [&] {
    limite.attivo = false;
    km_rallentamento = lb::progressiva();
    misura("94541.serie_kmh", v_serie);
  });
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
  // Vernio: F1 and step 2 at km 64.500, REGOL. A back to 300; D to the 5.0 tick below 20 km/h.
  prima_applicazione(c, "km 64.500", [] { return lb::progressiva() <= 64.5; }, curva, [&] {
    limite.attivo = false;
    registra = true;
    x_64500 = posizione_treno;
    misura("94541.a_64500_kmh", velocita_treno * 3.6);
  });
  c.tieni_fino("REGOL. A a 300", GIU, [] {
    return lb::al_segno(lb::e444r_banco::regolazione_avviamento(), 300, lb::e444r_scala_regolazione);
  });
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

// The departures from the first station: the time "Partenza consentita" first shows, the
// driver only switching the rows on. Its dwell and the passengers' boarding are drawn from the
// program's random numbers, which a run takes up where the run before it left them (a scenario
// started again, another chosen): so each scenario is loaded afresh with a few different
// seeds, and the earliest and the latest are what a driver may meet.
TEST_F(CifreManuale, PartenzeDallaPrimaStazione) {
  struct partenza {
    const char *linea, *treno;
  };
  const partenza partenze[] = {{"Prato_Vaiano", "544"},  {"Prato_Vaiano", "94541"},        {"Prato_Vaiano", "2310"},
                               {"Prato_Vaiano", "53417"}, {"Borgonuovo_Roccalta", "6231"}, {"Prato_Vaiano", "2398"},
                               {"Prato_Vaiano", "56212"}};
  for (const partenza& p : partenze) {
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
