#pragma once
// The E.646 and E.645 driven the way their manual sections tell a newcomer, and nothing more:
// every key is one the section names, pressed when the section says, and every wait looks at
// what the driver sees — the information rows and the stop panel as they are written over the
// scene, the needles (speedometer, motor ammeter, the red needle of the brake gauge that the
// brake valve sets, its white brake-pipe needle), the handle of the master controller and the
// grouping lamps as the desk draws them, the RIC and RIARMO lamps of the cab-signal panel and
// the breaker lamp. An action started on a cue comes a person's reaction time after the cue
// was first seen (leggimi_valutazione.h); a held key is let go at the reading that ends it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "documents/informazioni.h"
#include "frame/avvio.h"
#include "frame/form1.h"
#include "frame/form2.h"
#include "frame/orologio_simulato.h"
#include "frame/stato_frame.h"
#include "frame/tastiera_mouse.h"
#include "frame/testi.h"
#include "platform/finestre_messaggio.h"
#include "platform/gdi.h"
#include "platform/orologio.h"
#include "scenario/stato_scenario.h"
#include "scenery/stations/stato_stations.h"
#include "supervision/stato_supervision.h"
#include "tests/integrazione/guida_tasti.h"
#include "tests/integrazione/leggimi_valutazione.h"
#include "tests/integrazione/lettore_banco.h"
#include "tests/support/cartella_prova.h"
#include "vehicles/e444r/corsa_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e646/stato_e646.h"

namespace vardomix::leggimi_e646_famiglia {
namespace {

using leggimi_valutazione::reazione;

// The keys the manual sections name, as the installed key files bind them (646/tasti_646.txt;
// 645/tasti_645.txt binds the same), with the binding's number in brackets.
constexpr tasto_guida SPAZIO{32, 0};               // (15) cab signal: acknowledge
constexpr tasto_guida SHIFT_SPAZIO{32, 1};         // (16) cab signal: pre-acknowledge
constexpr tasto_guida CTRL_R{82, 2};               // (14) cab signal: brake reset
constexpr tasto_guida CTRL_SU{38, 2};              // (21) reverser forward
constexpr tasto_guida TASTO_E{69, 0};              // (23) brake valve towards braking, held
constexpr tasto_guida TASTO_D{68, 0};              // (24) brake valve towards release, held
constexpr tasto_guida TASTO_F1{112, 0};            // (63) master controller, command 1: one notch
constexpr tasto_guida TASTO_F4{115, 0};            // (60) command 4: down, held
constexpr tasto_guida TASTO_F7{118, 0};            // (66) command 7: across a transition
constexpr tasto_guida TASTO_O{79, 0};              // (39) breaker open
constexpr tasto_guida TASTO_I{73, 0};              // (40) breaker close, held
constexpr tasto_guida TASTO_3{51, 0};              // (36) blowers
constexpr tasto_guida TASTO_Z{90, 0};              // (79) compressor 1
constexpr tasto_guida TASTO_X{88, 0};              // (80) compressor 2
constexpr tasto_guida CTRL_F6{117, 2};             // (6) row: penalties
constexpr tasto_guida CTRL_F8{119, 2};             // (8) row: permitted speed
constexpr tasto_guida CTRL_F9{120, 2};             // (9) row: line speed 1000 m ahead
constexpr tasto_guida CTRL_F10{121, 2};            // (10) row: chainage

constexpr double quadro_ms = 1000.0 / 70;  // the default 70 frames a second

// The test clock on by the frame the drive gives. Clock readings do not move it (they do by
// default), so that a frame lasts exactly what the drive gives it.
struct passo_quadri {
  passo_quadri() { orologio_prova_passo_lettura(0); }
  ~passo_quadri() { orologio_prova_passo_lettura(1); }
};

// --- what the driver reads -----------------------------------------------------------------

// The texts written over the scene this frame: the information rows and the stop panel.
std::vector<std::string> testi_sulla_vista() {
  std::vector<std::string> t;
  for (const testo_scena& r : righe_informazioni()) t.push_back(r.testo);
  for (const testo_scena& r : righe_fermata_partenza()) t.push_back(r.testo);
  return t;
}
// The value written after a caption (text number), or NaN when no row shows it.
double valore_riga(const std::vector<std::string>& testi_vista, int voce) {
  const std::string didascalia = testi(voce);
  for (const std::string& t : testi_vista) {
    const size_t p = t.find(didascalia);
    if (p == std::string::npos) continue;
    return std::strtod(t.c_str() + p + didascalia.size(), nullptr);
  }
  return std::nan("");
}
bool mostrato(const std::vector<std::string>& testi_vista, int voce) {
  for (const std::string& t : testi_vista)
    if (t.find(testi(voce)) != std::string::npos) return true;
  return false;
}
// The chainage row "Progressiva km 81.650", in metres.
double progressiva_m(const std::vector<std::string>& testi_vista) { return valore_riga(testi_vista, 124) * 1000; }

// The needles and the handle, from the values the desk draws them from.
double tachimetro() { return std::abs(velocita_treno) * 3.6; }   // km/h (no wheel slips in these drives)
double amperometro_motori() { return corrente_amperometro; }      // A
double ago_rosso() { return pressione_barilotto; }                // bar: the needle the brake valve sets
int tacca_disegnata() { return tacca_roncola; }                    // the handle's notch on its dial
double maniglia() { return leva_roncola; }                         // the handle's place on its dial
// The grouping lamps as the desk draws them: series (S), series-parallel (SP), parallel,
// super-parallel. They blink on a notch that is not the end of a grouping.
int spia_aggruppamento(int g) {
  return g == 0 ? spia_serie : g == 1 ? spia_serie_parallelo : g == 2 ? spia_parallelo : spia_super_parallelo;
}
int spie_aggruppamento_accese() { return spia_serie + spia_serie_parallelo + spia_parallelo + spia_super_parallelo; }
// The breaker lamp right of the INT. RAPIDO buttons: lit with the breaker closed or closing.
bool lampada_interruttore() { return circuiti_comando_alimentati == 1 && (ir_chiuso == 1 || armamento_ir > 0); }
// The cab-signal panel: the blue RIC button lit asks for Space; the red RIARMO lit steady
// after a brake allows Ctrl+R.
bool lampada_ric() { return rs_spia_riconoscimento == 1; }
bool riarmo_fisso() { return rs_frenatura == 2 && rs_spia_riarmo_freno == 1; }
// The code lamp of the RS panel's upper row that the desk picture shows lit (AC, 75, 120, 180,
// 270), "" when every one is dark: the desk's pixels against each lamp's lit picture.
std::string lampada_codice_accesa() {
  struct lampada {
    const char* nome;
    const POINTAPI* posizione;
    int accesa;
  };
  static const lampada lampade[] = {{"AC", &posizione_rs_spia_ac, 117},
                                    {"75", &posizione_rs_spia_75, 119},
                                    {"120", &posizione_rs_spia_120, 121},
                                    {"180", &posizione_rs_spia_180, 123},
                                    {"270", &posizione_rs_spia_270, 125}};
  for (const lampada& l : lampade) {
    PictureBox& s = Form2.Picture13(l.accesa);
    bool uguale = s.larghezza() > 0 && s.altezza() > 0;
    for (int j = 0; uguale && j < s.altezza(); ++j)
      for (int i = 0; uguale && i < s.larghezza(); ++i)
        uguale = GetPixel(&s, i, j) == GetPixel(&Form1, l.posizione->x + i, l.posizione->y + j);
    if (uguale) return l.nome;
  }
  return "";
}

// A cue that holds: the hand moves once the cue has been seen for the reaction time; the cue
// gone, the next sight of it starts the count again.
struct occhio {
  reazione r;
  bool pronto(bool visto) {
    if (!visto) {
      r.azzera();
      return false;
    }
    return r.pronto(true, ora_simulata);
  }
  // A cue that passes or blinks ("Partenza consentita", a chainage reached): once seen, the hand
  // moves after the reaction time.
  bool visto(bool visto) { return r.pronto(visto, ora_simulata); }
  void azzera() { r.azzera(); }
};

// Keys struck one after the other, as a hand does, a few tenths of a second apart.
struct sequenza_tasti {
  std::vector<tasto_guida> coda;
  double ora_ultimo = -1e9;
  void aggiungi(std::initializer_list<tasto_guida> t) { coda.insert(coda.end(), t.begin(), t.end()); }
  bool vuota() const { return coda.empty(); }
  void batti_prossimo() {
    if (coda.empty() || ora_simulata < ora_ultimo + 0.3) return;
    batti(coda.front());
    coda.erase(coda.begin());
    ora_ultimo = ora_simulata;
  }
};

// A manual table of two rows read between its columns, as a driver does: the value of the
// second row for `x` in the first (rising), held at either end.
template <int N>
double tra_colonne(const double (&t)[N][2], double x) {
  if (x <= t[0][0]) return t[0][1];
  for (int i = 1; i < N; ++i)
    if (x <= t[i][0]) return t[i - 1][1] + (x - t[i - 1][0]) / (t[i][0] - t[i - 1][0]) * (t[i][1] - t[i - 1][1]);
  return t[N - 1][1];
}

// The cab signal as both drivers answer it: Space once the RIC lamp is lit, Ctrl+R once RIARMO
// is lit steady; the eye then goes to the code lamps to see the new code. `batti` strikes a key
// with the driver's hand.
template <class M, class B>
void rispondi_ripetizione_segnali(M& m, B&& batti) {
  if (m.guarda_fino >= 0) {
    const std::string l = lampada_codice_accesa();
    if (!l.empty() || ora_simulata > m.guarda_fino) {
      m.lampade_ai_riconoscimenti.push_back(l);
      m.annota("code lamp " + (l.empty() ? std::string("none") : l) + " lit");
      m.guarda_fino = -1;
    }
  }
  if (m.vede_ric.pronto(lampada_ric())) {
    if (m.guarda_fino >= 0) m.lampade_ai_riconoscimenti.push_back("");
    batti(SPAZIO);
    ++m.riconoscimenti;
    m.vede_ric.azzera();
    m.annota("Space (RIC lit)");
    m.guarda_fino = ora_simulata + 1.4;
  }
  if (m.vede_riarmo.pronto(riarmo_fisso())) {
    batti(CTRL_R);
    ++m.riarmi;
    m.vede_riarmo.azzera();
    m.annota("Ctrl+R");
  }
}

// --- the manual's driver -----------------------------------------------------------------

struct macchinista_leggimi {
  // What the section sets.
  double corrente_salita = 300;          // A: F1 (and F7 at the end of a grouping) only below it
  double corrente_transizione = 300;     // A: F7 only below it
  double corrente_dopo_transizione = 250;  // A: after the new grouping comes in, F1 again only below it
  int tacca_massima = 43;                // the last notch the section takes
  double secondi_tra_tacche = 1;         // F1 at most once a second

  // What the driver keeps.
  tasto_tenuto f4{TASTO_F4}, e{TASTO_E}, d{TASTO_D};
  occhio vede_salita, vede_f4, vede_ric, vede_riarmo;
  double ora_passo = -1e9;     // the last F1
  bool in_transizione = false;  // F7 struck: nothing until the new grouping's lamp is lit alone
  bool dopo_transizione = false;  // the new grouping in: F1 again only below its current, and falling
  double picco = 0;               // the needle's highest reading since the new grouping came in
  int aggruppamento_atteso = 0;
  double maniglia_prima = 0;    // the handle at the last frame (F4 held: let go once it stops)
  int riconoscimenti = 0, riarmi = 0, transizioni = 0;
  // The code lamp seen lit at each Space ("" for none), looked for during a blink of the 75
  // after the stroke.
  std::vector<std::string> lampade_ai_riconoscimenti;
  double guarda_fino = -1;

  void annota(const std::string& s) {
    char b[64];
    std::snprintf(b, sizeof b, "%02d:%02d:%02d ", ore, minuti, secondi);
    std::printf("%s%s\n", b, s.c_str());
  }

  // The brake valve, worked by the red needle, which follows the handle a second late: a touch
  // is E (or D) held until the needle starts to move, 0.05 bar from where it rested; it then
  // goes on by itself and comes to rest further on (from running, about 4.6 bar). To running:
  // D held until the red needle is back at 5 bar. A touch is decided on a cue and starts after
  // the reaction time, and only with the needle at rest.
  enum class tocco { nessuno, piu, meno, marcia };
  tocco deciso = tocco::nessuno, in_corso = tocco::nessuno;
  double rosso_partenza = 0, rosso_prima = 0;
  int tocchi = 0;
  double ora_decisione = 0;
  // A touch decided on at its cue: the hand moves the reaction time later, with the needle at rest.
  void vuoi(tocco t) {
    if (deciso == tocco::nessuno && in_corso == tocco::nessuno) {
      deciso = t;
      ora_decisione = ora_simulata;
    }
  }
  // At rest to the eye: moving less than 0.02 bar a second (a third of a pixel).
  double ora_prima = 0;
  bool rosso_fermo() const {
    const double dt = ora_simulata - ora_prima;
    return std::abs(ago_rosso() - rosso_prima) <= 0.02 * std::max(dt, 1.0 / 70);
  }
  bool valvola_ferma() const { return deciso == tocco::nessuno && in_corso == tocco::nessuno && rosso_fermo(); }
  void mano_valvola() {
    const double a = ago_rosso();
    if (in_corso == tocco::nessuno && deciso != tocco::nessuno &&
        ora_simulata >= ora_decisione + leggimi_valutazione::reazione_s() && rosso_fermo()) {
      in_corso = deciso;
      deciso = tocco::nessuno;
      rosso_partenza = a;
      ++tocchi;
    }
    bool giu = false, su = false;
    if (in_corso == tocco::piu) giu = a > rosso_partenza - 0.05;
    if (in_corso == tocco::meno) su = a < std::min(rosso_partenza + 0.05, 5.0);
    if (in_corso == tocco::marcia) su = a < 5.0;
    e.tieni(giu);
    d.tieni(su);
    if (!giu && !su) in_corso = tocco::nessuno;
  }

  // The cab signal (see rispondi_ripetizione_segnali).
  void ripetizione_segnali() {
    rispondi_ripetizione_segnali(*this, [this](const tasto_guida& t) { batti(t); });
  }

  // Power off: F4 held until the handle has come to rest with every grouping lamp dark. Notch 1
  // lies a hair above 0 on the dial, so the handle alone does not tell it; the S lamp stays lit
  // (steady on notch 1) until notch 0. Any other key struck meanwhile stops the handle where it
  // is: F4 is then let go and pressed again.
  void mano_f4() {
    if (!f4.giu) return;
    if (maniglia() == maniglia_prima && ora_simulata > ora_f4 + 0.1) {
      f4.tieni(false);
      if (spie_aggruppamento_accese() > 0)
        annota("the handle stopped at notch " + std::to_string(tacca_disegnata()) + ": F4 again");
    }
  }
  double ora_f4 = 0;
  void fine_quadro() {
    maniglia_prima = maniglia();
    rosso_prima = ago_rosso();
    ora_prima = ora_simulata;
  }
  // Power off as the desk shows it: F4 let go, the handle at rest, no grouping lamp lit and the
  // A MOTORI needle at 0 (a lamp dark in its blink on a notch between the running notches is
  // not notch 0: the needle still shows the current there).
  bool a_zero() const {
    return !f4.giu && maniglia() == maniglia_prima && spie_aggruppamento_accese() == 0 && amperometro_motori() < 5;
  }

  // Power towards a speed the section gives: notches (F1, F7 at the end of a grouping) while the
  // speedometer is more than 8 km/h under `obiettivo` and the ammeter below the section's
  // current; F4 held to 0 once the needle reaches `obiettivo`. `obiettivo` 0: power off;
  // `nuove_tacche` false: the notch held, none taken.
  void trazione(double obiettivo, bool nuove_tacche = true) {
    const double v = tachimetro();
    mano_f4();
    if (f4.giu) return;
    const bool accesa = !a_zero();
    if (vede_f4.pronto(accesa && v >= obiettivo)) {
      f4.tieni(true);
      ora_f4 = ora_simulata;
      vede_f4.azzera();
      in_transizione = dopo_transizione = false;
      return;
    }
    if (in_transizione) {
      // Nothing until the lamp of the new grouping is lit alone.
      if (spia_aggruppamento(aggruppamento_atteso) == 1 && spie_aggruppamento_accese() == 1) {
        in_transizione = false;
        dopo_transizione = true;
        picco = amperometro_motori();
        annota("grouping lamp " + std::to_string(aggruppamento_atteso) + " alone, " +
               std::to_string(amperometro_motori()) + " A");
      }
      return;
    }
    const int n = tacca_disegnata();
    const bool fine_gruppo = n == 32 || n == 43 || n == 52;
    double limite = fine_gruppo ? corrente_transizione : corrente_salita;
    // After a transition the needle jumps up as the new grouping comes in: F1 again once it is
    // falling back, 10 A under its peak, and below the section's current.
    picco = std::max(picco, amperometro_motori());
    bool ricade = true;
    if (dopo_transizione) {
      limite = corrente_dopo_transizione;
      ricade = amperometro_motori() < picco - 10;
    }
    // Between the running notches (the grouping lamps blink) the starting resistors heat: there
    // the notching goes on to the running notch whatever the speed.
    const bool di_marcia = n == 0 || n == 32 || n == 43 || n == 52 || n == 60;
    const bool sale = nuove_tacche && (v < obiettivo - 8 || !di_marcia) && n < tacca_massima &&
                      amperometro_motori() < limite && ricade;
    if (!vede_salita.pronto(sale) || ora_simulata < ora_passo + secondi_tra_tacche) return;
    dopo_transizione = false;
    ora_passo = ora_simulata;
    if (fine_gruppo) {
      batti(TASTO_F7);
      aggruppamento_atteso = n == 32 ? 1 : n == 43 ? 2 : 3;
      ++transizioni;
      in_transizione = true;
      annota("F7 at notch " + std::to_string(n) + ", " + std::to_string(v) + " km/h, " +
             std::to_string(amperometro_motori()) + " A");
    } else {
      batti(TASTO_F1);
    }
  }

  // A hand on a key or a moving handle: the frame time matters.
  bool mani_occupate() const {
    return f4.giu || e.giu || d.giu || in_corso != tocco::nessuno || maniglia() != maniglia_prima || !rosso_fermo();
  }
};

// The neutral section after Vaiano as the sections give it: at the first chainage power off
// (F4, the sign of notch 0), then 3, Z, X and O struck one after the other; at the second, I
// held until the breaker lamp lights; once the lamp beside REC is lit, 3, Z and X again.
struct tratto_neutro_leggimi {
  tratto_neutro_leggimi(double km_prima, double km_dopo) : prima(km_prima), dopo(km_dopo) {}
  double prima, dopo;  // m of chainage
  // 0 before it, 1 power off, 2 breaker open, 3 closing, 4 closed, 5 loads on again.
  int fase = 0;
  tasto_tenuto chiudi{TASTO_I};
  occhio vede_km, vede_zero, vede_rec;
  sequenza_tasti mano;
  bool passato() const { return fase == 5; }
  // Once a frame on the move; false while power must stay off.
  bool passo(macchinista_leggimi& m, double km) {
    mano.batti_prossimo();
    if (fase == 0 && vede_km.visto(km <= prima)) {
      fase = 1;
      vede_km.azzera();
    }
    if (fase == 1) {
      if (m.a_zero() && vede_zero.pronto(true)) {
        mano.aggiungi({TASTO_3, TASTO_Z, TASTO_X, TASTO_O});
        fase = 2;
        m.annota("breaker open at " + std::to_string(km));
      }
    } else if (fase == 2) {
      if (mano.vuota() && vede_km.visto(km <= dopo)) {
        chiudi.tieni(true);
        fase = 3;
      }
    } else if (fase == 3) {
      if (lampada_interruttore()) {
        chiudi.tieni(false);
        fase = 4;
      }
    } else if (fase == 4) {
      if (vede_rec.pronto(spia_rec == 1)) {
        mano.aggiungi({TASTO_3, TASTO_Z, TASTO_X});
        fase = 5;
        m.annota("breaker closed at " + std::to_string(km));
      }
    }
    return fase == 0 || fase == 5;
  }
};

// --- the driver who reads the desk as a person does ------------------------------------------
//
// The drives of doc/e646.md as a person takes them: every reading through the desk reader
// (needles to half their smallest division with a person's error, lamps lit or not, the rows
// and the stop panel as printed), every key in the hand (held at least 0.2 s, let go 0.3 s after
// the reading it waits for), every action on a cue a reaction time after the cue.

namespace banco_e646 {
namespace lb = lettore_banco;
// The speedometer (a tick every 5 km/h), the A MOTORI needle (every 50 A), the brake gauge's
// red needle (set by the brake valve) and white needle (the brake pipe), every 0.5 bar.
inline double tachimetro() { return lb::e646_banco::tachimetro(); }
inline double amperometro() { return lb::e646_banco::amperometro_motori(); }
inline double ago_rosso() { return lb::e646_banco::barilotto(); }
inline double ago_bianco() { return lb::e646_banco::condotta(); }
// The speedometer's needle at its 0; A MOTORI at its 0.
inline bool tachimetro_a_zero() { return lb::al_segno(tachimetro(), 0, lb::divisioni_e646.tachimetro); }
inline bool amperometro_a_zero() { return lb::al_segno(amperometro(), 0, lb::divisioni_e646.amperometro_linea); }
// The grouping lamps, each lit or dark as drawn this frame.
inline bool gruppi_spenti() { return spie_aggruppamento_accese() == 0; }
inline bool solo_gruppo(int g) { return spia_aggruppamento(g) == 1 && spie_aggruppamento_accese() == 1; }
// The rows over the view: chainage in metres (printed to the metre), the permitted speed and the
// line speed 1,000 m ahead (-1 while not shown), the stop panel.
inline double progressiva_m() { return std::round(lb::progressiva() * 1000); }
inline double velocita_ammessa() { return lb::velocita_ammessa(); }
inline double velocita_linea() { return lb::velocita_linea(); }
inline double punto_fermata() { return lb::punto_fermata(); }
inline bool partenza_consentita() { return lb::pannello_mostra(testi(138)); }
}  // namespace banco_e646

// Keys struck one after the other by one hand: each held 0.2 s, the next pressed 0.3 s after the
// last went up. Keys added on a cue wait for the reaction time.
struct sequenza_mano {
  explicit sequenza_mano(lettore_banco::mano& m) : mano(m) {}
  lettore_banco::mano& mano;
  std::deque<tasto_guida> coda;
  tasto_guida ultimo{0, 0};
  bool battendo = false;
  double prossimo_alle = -1e9;
  double ultimo_su = -1e9;  // s: when the last key of the sequence went up
  void aggiungi(std::initializer_list<tasto_guida> t, bool su_segnale = true) {
    if (coda.empty() && !battendo && su_segnale)
      prossimo_alle = std::max(prossimo_alle, ora_simulata + leggimi_valutazione::reazione_s());
    coda.insert(coda.end(), t.begin(), t.end());
  }
  void aggiungi_n(tasto_guida t, int n, bool su_segnale = true) {
    for (int i = 0; i < n; ++i) aggiungi({t}, su_segnale);
  }
  bool vuota() const { return coda.empty() && !battendo; }
  // Once a frame, after the hand's own.
  void ogni_quadro() {
    if (battendo && !mano.tasto(ultimo).giu) {
      battendo = false;
      ultimo_su = ora_simulata;
      prossimo_alle = std::max(prossimo_alle, ora_simulata + lettore_banco::dopo_lettura_s);
    }
    if (!battendo && !coda.empty() && ora_simulata >= prossimo_alle - 1e-9) {
      ultimo = coda.front();
      coda.pop_front();
      mano.tasto(ultimo).batti();
      battendo = true;
    }
  }
};

struct macchinista_banco {
  // What the section sets.
  double corrente_tacche_lampeggianti = 400;  // A: F1 on a blinking notch only below it, once a second
  double corrente_tacca_marcia = 300;         // A: F1 from a running notch only below it
  double corrente_transizione = 200;          // A: F7 on notch 32 (43) only at or under it
  int tacca_massima = 43;                     // the last notch the section takes
  double secondi_tra_tacche = 1;

  lettore_banco::mano mano;
  sequenza_mano valvola{mano};  // the right hand on E and D
  occhio vede_ric, vede_riarmo, vede_f4, vede_salita;
  int riconoscimenti = 0, riarmi = 0, transizioni = 0;
  std::vector<std::string> lampade_ai_riconoscimenti;
  double guarda_fino = -1;

  void annota(const std::string& s) {
    char b[64];
    std::snprintf(b, sizeof b, "%02d:%02d:%02d ", ore, minuti, secondi);
    std::printf("%s%s\n", b, s.c_str());
  }

  // Every frame, first: the hand lets go what is due, the valve hand strikes its next stroke.
  void inizio_quadro() {
    mano.ogni_quadro();
    valvola.ogni_quadro();
  }

  // --- the brake valve, by counted strokes ---------------------------------------------------
  // A stroke of E (held 0.2 s) lowers the valve's setting about 0.16 bar from running; the red
  // needle follows a second late. Two strokes are the touch (about 4.8 bar), three a firmer
  // application (about 4.6). A stroke of D gives one back. To running: one stroke of D more than
  // the E strokes in (the valve stops at running by itself).
  int colpi = 0;  // E strokes in, counted from running
  void colpi_e(int n) {
    valvola.aggiungi_n(TASTO_E, n);
    colpi += n;
  }
  void colpi_d(int n) {
    valvola.aggiungi_n(TASTO_D, n);
    colpi = std::max(0, colpi - n);
  }
  void a_marcia() {
    if (colpi > 0) {
      valvola.aggiungi_n(TASTO_D, colpi + 1);
      colpi = 0;
    }
  }
  void verso(int c) {
    if (c > colpi) colpi_e(c - colpi);
    else if (c == 0) a_marcia();
    else if (c < colpi) colpi_d(colpi - c);
  }
  // The hand off the valve, and its last stroke two seconds ago (the red needle has followed).
  bool valvola_ferma() const { return valvola.vuota() && ora_simulata > valvola.ultimo_su + 2; }

  // --- the cab signal --------------------------------------------------------------------------
  void ripetizione_segnali() {
    rispondi_ripetizione_segnali(*this, [this](const tasto_guida& t) { mano.batti(t); });
  }

  // --- the master controller -----------------------------------------------------------------
  // The notch the driver has counted: one up for each stroke of F1 or F7, 0 once F4 has brought
  // the handle down with every grouping lamp dark.
  int tacca_contata = 0;
  bool in_transizione = false;
  int aggruppamento_atteso = 0;
  double ora_passo = -1e9;
  double buio_dal = -1;  // s: every grouping lamp dark since then, F4 held
  double f4_premuto = -1;
  bool tacca_di_marcia() const { return tacca_contata == 0 || tacca_contata == 32 || tacca_contata == 43; }

  // F4 held until every grouping lamp has stayed dark longer than a blink (1.2 s) with A MOTORI
  // at 0, let go on that reading. A key struck meanwhile stops the handle: F4 is pressed again.
  void mano_f4() {
    lettore_banco::tasto_mano& f4 = mano.tasto(TASTO_F4);
    if (!f4.tenuto()) return;
    for (const lettore_banco::tasto_mano& k : mano.tasti)
      if (k.t.codice != TASTO_F4.codice && k.giu && k.premuto_alle > f4.premuto_alle) {
        f4.lascia();
        ripremi_f4 = true;
        buio_dal = -1;
        return;
      }
    const bool buio = banco_e646::gruppi_spenti() && banco_e646::amperometro_a_zero();
    if (!buio) buio_dal = -1;
    else if (buio_dal < 0) buio_dal = ora_simulata;
    if (buio_dal >= 0 && ora_simulata >= buio_dal + 1.2) {
      f4.lascia_alla_lettura();
      tacca_contata = 0;
      buio_dal = -1;
      in_transizione = false;
    }
  }
  bool ripremi_f4 = false;
  // Power off as the desk shows it: F4 up, every grouping lamp dark and A MOTORI at 0.
  bool giu(tasto_guida t) const {
    return std::any_of(mano.tasti.begin(), mano.tasti.end(),
                       [t](const lettore_banco::tasto_mano& k) { return k.t.codice == t.codice && k.t.shift == t.shift && k.giu; });
  }
  bool a_zero() const {
    return !giu(TASTO_F4) && !ripremi_f4 && tacca_contata == 0 && banco_e646::gruppi_spenti() &&
           banco_e646::amperometro_a_zero();
  }

  // Power towards `obiettivo` km/h on the speedometer: notches while it reads more than 8 km/h
  // under it; F4 to 0 once it reads `obiettivo`. 0: power off. `nuove_tacche` false: from a
  // running notch none is taken.
  void trazione(double obiettivo, bool nuove_tacche = true) {
    lettore_banco::tasto_mano& f4 = mano.tasto(TASTO_F4);
    if (ripremi_f4 && !f4.giu) {
      f4.premi();
      ripremi_f4 = false;
    }
    mano_f4();
    if (f4.giu) return;
    const double v = banco_e646::tachimetro();
    const bool accesa = !(tacca_contata == 0 && banco_e646::gruppi_spenti());
    if (vede_f4.pronto(accesa && v >= obiettivo)) {
      f4.premi();
      vede_f4.azzera();
      annota("F4 at " + std::to_string(v) + " km/h, notch " + std::to_string(tacca_contata) + " (handle " +
             std::to_string(tacca_roncola) + ")");
      return;
    }
    const double a = banco_e646::amperometro();
    if (in_transizione) {
      if (banco_e646::solo_gruppo(aggruppamento_atteso)) {
        in_transizione = false;
        annota("grouping lamp " + std::to_string(aggruppamento_atteso) + " alone, " + std::to_string(a) + " A");
      }
      return;
    }
    const int n = tacca_contata;
    const bool fine_gruppo = n == 32 || n == 43;
    bool sale;
    if (!tacca_di_marcia()) {
      // On a blinking notch the starting resistors heat: on to the running notch.
      sale = obiettivo > 0 && a < corrente_tacche_lampeggianti;
    } else if (fine_gruppo) {
      sale = nuove_tacche && n < tacca_massima && v < obiettivo - 8 && a <= corrente_transizione;
    } else {
      sale = nuove_tacche && v < obiettivo - 8 && a < corrente_tacca_marcia;
    }
    if (!vede_salita.pronto(sale) || ora_simulata < ora_passo + secondi_tra_tacche || giu(TASTO_F1) || giu(TASTO_F7))
      return;
    ora_passo = ora_simulata;
    vede_salita.azzera();
    if (fine_gruppo) {
      mano.batti(TASTO_F7);
      aggruppamento_atteso = n == 32 ? 1 : 2;
      ++transizioni;
      in_transizione = true;
      annota("F7 at notch " + std::to_string(n) + " (handle " + std::to_string(tacca_roncola) + "), " +
             std::to_string(v) + " km/h, " + std::to_string(a) + " A");
    } else {
      mano.batti(TASTO_F1);
    }
    ++tacca_contata;
  }

  // A key down, strokes waiting or the handle moving: the frame time matters.
  double maniglia_prima = 0;
  bool mani_occupate() const {
    return mano.occupata() || !valvola.vuota() || ripremi_f4 || leva_roncola != maniglia_prima ||
           ora_simulata < valvola.ultimo_su + 2;
  }
  void fine_quadro() { maniglia_prima = leva_roncola; }
};

// The neutral section as the sections give it: at the first chainage power off, then 3, Z, X
// and O one after the other; at the second, I held until the breaker lamp lights (let go on
// it); once the lamp right of REC is lit, 3, Z and X again.
struct tratto_neutro_banco {
  tratto_neutro_banco(lettore_banco::mano& m, double km_prima, double km_dopo)
      : sequenza(m), prima(km_prima), dopo(km_dopo) {}
  sequenza_mano sequenza;
  double prima, dopo;  // m of chainage
  int fase = 0;        // 0 before it, 1 power off, 2 breaker open, 3 closing, 4 closed, 5 loads on
  occhio vede_km, vede_zero, vede_lampada, vede_rec;
  bool passato() const { return fase == 5; }
  bool chiudendo() const { return fase == 3; }
  // Once a frame on the move; false while power must stay off.
  bool passo(macchinista_banco& m, double km) {
    sequenza.ogni_quadro();
    if (fase == 0 && vede_km.visto(km <= prima)) {
      fase = 1;
      vede_km.azzera();
    }
    if (fase == 1) {
      if (vede_zero.pronto(m.a_zero())) {
        sequenza.aggiungi({TASTO_3, TASTO_Z, TASTO_X, TASTO_O}, false);
        fase = 2;
        m.annota("breaker open at " + std::to_string(km) + ", " + std::to_string(banco_e646::tachimetro()) +
                 " km/h");
      }
    } else if (fase == 2) {
      if (sequenza.vuota() && vede_km.visto(km <= dopo)) {
        m.mano.tasto(TASTO_I).premi();
        fase = 3;
      }
    } else if (fase == 3) {
      if (lampada_interruttore()) {
        m.mano.tasto(TASTO_I).lascia_alla_lettura();
        fase = 4;
      }
    } else if (fase == 4) {
      if (vede_rec.pronto(spia_rec == 1)) {
        sequenza.aggiungi({TASTO_3, TASTO_Z, TASTO_X}, false);
        fase = 5;
        m.annota("breaker closed at " + std::to_string(km) + ", " + std::to_string(banco_e646::tachimetro()) +
                 " km/h");
      }
    }
    return fase == 0 || fase == 5;
  }
};

// The program on Prato–Vaiano with one train; any run-ending question is answered no.
class guida_leggimi : public ::testing::Test {
 protected:
  explicit guida_leggimi(std::string treno) : treno_(std::move(treno)) {}
  void SetUp() override {
    ASSERT_TRUE(cartella.scrivi("scenari/percorso_iniziale.inf", "\"Prato_Vaiano\",\"" + treno_ + "\"\r\n"));
    azzera_finestre_richieste();
    imposta_risposta_finestre([](const std::string& prompt, int stile, const std::string&) {
      std::printf("finestra: %s\n", prompt.c_str());
      return (stile & 7) == vbYesNo ? vbNo : risposta_predefinita(stile);
    });
  }
  void TearDown() override {
    osservatore_corsa = nullptr;
    imposta_risposta_finestre(nullptr);
  }
  CartellaProva cartella;

 private:
  std::string treno_;
};

void guida_leggimi_corsa(std::function<void(passo_corsa)> osservatore) {
  static std::function<void(passo_corsa)> osserva;
  osserva = std::move(osservatore);
  osservatore_corsa = [](passo_corsa p) { osserva(p); };
  Form_Load();
}

}  // namespace
}  // namespace vardomix::leggimi_e646_famiglia
