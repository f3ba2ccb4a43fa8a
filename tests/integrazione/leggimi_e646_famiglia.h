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

// A manual table of two rows read between its columns, as a driver does: the value of the
// second row for `x` in the first (rising), held at either end.
template <int N>
double tra_colonne(const double (&t)[N][2], double x) {
  if (x <= t[0][0]) return t[0][1];
  for (int i = 1; i < N; ++i)
    if (x <= t[i][0]) return t[i - 1][1] + (x - t[i - 1][0]) / (t[i][0] - t[i - 1][0]) * (t[i][1] - t[i - 1][1]);
  return t[N - 1][1];
}

// The cab signal as the driver answers it: Space once the RIC lamp is lit, Ctrl+R once RIARMO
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
  if (m.lascia_ric) return;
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
  // A cue of the cab signal left unanswered, on purpose: from then on the driver answers none.
  bool lascia_ric = false;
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

// The neutral section as the sections give it: at the first chainage power off, then O (the
// breaker open before anything else: with it closed the coaches' heating draws current into
// the section), then 3, Z and X one after the other; at the second, I held until the breaker
// lamp lights (let go on it); once the lamp right of REC is lit, 3, Z and X again.
struct tratto_neutro_banco {
  tratto_neutro_banco(lettore_banco::mano& m, double km_prima, double km_dopo)
      : sequenza(m), prima(km_prima), dopo(km_dopo) {}
  sequenza_mano sequenza;
  double prima, dopo;  // m of chainage
  int fase = 0;        // 0 before it, 1 power off, 2 breaker open, 3 closing, 4 closed, 5 loads on
  double km_aperto = -1;  // m of chainage: the breaker lamp seen dark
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
        sequenza.aggiungi({TASTO_O, TASTO_3, TASTO_Z, TASTO_X}, false);
        fase = 2;
        m.annota("power off, O at " + std::to_string(km) + ", " + std::to_string(banco_e646::tachimetro()) +
                 " km/h");
      }
    } else if (fase == 2) {
      if (km_aperto < 0 && !lampada_interruttore()) {
        km_aperto = km;
        m.annota("breaker lamp dark at " + std::to_string(km));
      }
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

// The first drive's step 7 by counted strokes (doc/e646.md), as the drives of the E.646 stop by it:
// the braking point for the speed, the touch (two strokes of E), then the speedometer against
// the table at each of its distances.
constexpr double inizio_colpi[][2] = {{30, 195}, {40, 300}, {50, 450}, {60, 640}, {70, 850}, {80, 1040}};
[[maybe_unused]] double inizio_frenata_colpi(double kmh) { return tra_colonne(inizio_colpi, kmh); }
constexpr double arresto_colpi[][2] = {{0, 0},     {10, 8},   {20, 11.5}, {30, 14},  {50, 18},
                                       {70, 21},   {100, 25}, {150, 30},  {200, 34}, {300, 42}};
[[maybe_unused]] double tabella_colpi(double metri) { return tra_colonne(arresto_colpi, metri); }
struct frenata_colpi {
  static constexpr double distanze[] = {300, 250, 200, 175, 150, 125, 100, 85, 70, 60, 50, 40, 30, 20, 15};
  static constexpr int numero = 15;
  int prossimo = 0;          // the next of `distanze`
  int sopra = 0, sotto = 0;  // readings in a row over (under) the table by more than 2 km/h
  bool finale = false;       // the last metres: the brake eased
  int sotto_in_fila = 2;     // readings in a row under the table that give a stroke of D
  bool terzo_fino_alla_tabella = false;  // the third stroke kept past 70 m while over the table
  double ultima_correzione = 15;  // m: the last distance of the table a stroke of D (or E back) is given at
  double ultimo_terzo = 100;      // m: the last distance of the table a third stroke is given at
  // > 0: a third stroke given back this many seconds after it at the latest, whatever the
  // speedometer shows (its brake builds all that time and fades as slowly).
  double resa_terzo_s = 0;
  double terzo_dal = -1;  // s: the third stroke's key went up, -1 while none is in
  std::function<std::string()> nota_in_piu;  // more for the note at each distance of the table
  // The touch at the braking point, `dist` metres before the stopping point.
  void avvia(macchinista_banco& m, double dist) {
    m.verso(2);
    prossimo = 0;
    sopra = sotto = 0;
    finale = false;
    terzo_dal = -1;
    while (prossimo < numero && distanze[prossimo] >= dist) ++prossimo;
  }
  // Once a frame while braking; `fino_a` the last distance the table is read at (m).
  void passo(macchinista_banco& m, double dist, double v, double fino_a = 0) {
    const double t = tabella_colpi(dist);
    if (resa_terzo_s > 0 && m.colpi >= 3 && m.valvola.vuota()) {
      if (terzo_dal < 0) terzo_dal = m.valvola.ultimo_su;
      if (ora_simulata >= terzo_dal + resa_terzo_s) {
        m.valvola.aggiungi({TASTO_D}, false);
        --m.colpi;
        terzo_dal = -1;
        m.annota("third stroke given back after " + std::to_string(resa_terzo_s) + " s at " + std::to_string(dist) +
                 " m, " + std::to_string(v) + " km/h");
      }
    }
    if (!finale && dist <= 8) {
      finale = true;
      if (v <= 7.5 && m.colpi >= 2) m.colpi_d(1);
      m.annota("final at " + std::to_string(dist) + " m, " + std::to_string(v) + " km/h, strokes " +
               std::to_string(m.colpi));
    } else if (!finale && prossimo < numero && dist <= distanze[prossimo]) {
      const double a = distanze[prossimo];
      ++prossimo;
      if (a < fino_a) return;
      if (m.valvola.vuota() && ora_simulata > m.valvola.ultimo_su + 8) {
        sopra = v > t + 2 ? sopra + 1 : 0;
        sotto = v < t - 2 ? sotto + 1 : 0;
      } else {
        sopra = sotto = 0;
      }
      if (m.valvola.vuota() && ora_simulata > m.valvola.ultimo_su + 4) {
        if (m.colpi >= 3 && (v <= t + 1 || (a <= 70 && !(terzo_fino_alla_tabella && v > t + 2)))) {
          m.colpi_d(1);
          terzo_dal = -1;
        } else if (m.colpi == 2 && sopra >= 2 && a >= ultimo_terzo) m.colpi_e(1);
        else if (m.colpi == 2 && sotto >= sotto_in_fila && a >= ultima_correzione) m.colpi_d(1);
        else if (m.colpi == 1 && v >= t && a >= ultima_correzione) m.colpi_e(1);
      }
      m.annota("at " + std::to_string(a) + " m: " + std::to_string(v) + " km/h, table " + std::to_string(t) +
               ", strokes " + std::to_string(m.colpi) + (nota_in_piu ? nota_in_piu() : std::string()));
    }
  }
};

// The long walk-in of "Their brakes" (doc/e646.md): from speed the train is brought down early,
// by the stop's table moved back by `scarto` metres, to a walking pace by the walking board; the
// valve goes back to running once the speedometer reads the pace + 5, and the train coasts at
// that pace to the final board for the speed it reads, where the final application begins the
// stop: three strokes, the third given back six seconds later, then the touch left as it is.
// At 20 km/h the speedometer's half division is worth some 9 m of the touch's stopping
// distance, at 30 km/h some 14; the firmer start takes a few more off, its stop being shorter.
// So the walk is at 20, but where a card walks faster up a steep climb and stops on the touch.
struct andatura {
  double kmh;        // the walking pace
  double tabellone;  // m: the walking board, the pace reached by it
  double scarto;     // m the stop's table is moved back by on the way down to the pace
  int colpi_finali;  // strokes of E at the final board: 3 (the third given back), or the touch
};
constexpr andatura passo_normale{20, 200, 140, 3};  // the table reads 19.5 km/h at 60 m
constexpr andatura passo_salita{30, 300, 150, 2};   // the table reads 30 km/h at 150 m
constexpr double resa_finale_s = 6;  // s: the final application's third stroke given back
// The final board (m before the stopping point) for the speed read at walking pace.
constexpr double tocco_dal_passo[][2] = {{10, 25}, {15, 43}, {20, 72}, {25, 115}, {30, 160}, {35, 215}};
[[maybe_unused]] double tocco_al_passo(double kmh) { return tra_colonne(tocco_dal_passo, kmh); }
// The braking point for the walk-in: from above the walking pace, the table's point moved back;
// at the pace or under it (away from a stop close behind), power off a little before the final
// board, to watch the speedometer up to it as when walking.
[[maybe_unused]] bool sopra_il_passo(double kmh, const andatura& a = passo_normale) { return kmh > a.kmh + 5; }
// `in_piu`: the metres a stop's card adds to its final board.
// `tocco`: the final boards, where a card gives its own for a steep climb.
[[maybe_unused]] double inizio_avvicinamento(double kmh, double in_piu, double (*tocco)(double) = tocco_al_passo,
                                             const andatura& a = passo_normale) {
  return sopra_il_passo(kmh, a) ? inizio_frenata_colpi(kmh) + a.scarto : tocco(kmh) + in_piu + 40;
}
struct frenata_passo {
  frenata_colpi colpi;
  int fase = 0;  // 0 slowing to the pace, 1 walking with the brake off, 2 the final stop
  double in_piu = 0;  // m the stop's card adds to the final board
  double (*tocco)(double) = tocco_al_passo;  // the final boards for the speed read
  andatura passo_a = passo_normale;
  double velocita_al_tocco = 0;
  double terzo_finale_dal = -1;  // s: the final application's third stroke in since, -1 once given back
  void avvia(macchinista_banco& m, double dist, double v) {
    if (sopra_il_passo(v, passo_a)) {
      fase = 0;
      colpi.avvia(m, dist - passo_a.scarto);
    } else {
      fase = 1;
    }
  }
  void passo(macchinista_banco& m, double dist, double v) {
    // From walking pace the touch stays in, as it is, to the 8 m ease: a stroke of D leaves next
    // to no brake and a third one over-brakes, each acting only once the train has run on.
    colpi.ultima_correzione = fase == 2 ? 1e9 : 15;
    colpi.ultimo_terzo = fase == 2 ? 1e9 : 100;
    if (fase == 0) {
      colpi.passo(m, dist - passo_a.scarto, v);
      if (v <= passo_a.kmh + 5 || dist <= passo_a.tabellone) {
        m.a_marcia();
        fase = 1;
        m.annota("walking pace: valve to running at " + std::to_string(dist) + " m, " + std::to_string(v) + " km/h");
      }
    } else if (fase == 1) {
      if (dist <= tocco(v) + in_piu) {
        velocita_al_tocco = v;
        colpi.avvia(m, dist);
        fase = 2;
        terzo_finale_dal = -1;
        if (passo_a.colpi_finali > 2) {
          m.verso(passo_a.colpi_finali);
          terzo_finale_dal = ora_simulata;
        }
        m.annota("final board: the touch at " + std::to_string(dist) + " m, " + std::to_string(v) + " km/h");
      }
    } else if (terzo_finale_dal >= 0) {
      // Counted from the strokes: six seconds, then one of D, and the touch stays.
      if (ora_simulata >= terzo_finale_dal + resa_finale_s && m.valvola.vuota()) {
        m.colpi_d(1);
        terzo_finale_dal = -1;
        m.annota("final application's third stroke given back at " + std::to_string(dist) + " m, " +
                 std::to_string(v) + " km/h");
      }
    } else {
      colpi.passo(m, dist, v);
    }
  }
};

// Where another test takes the desk over from a card's driver (the cards' own sequences,
// leggimi_passi_test.cpp): at the start of each frame the driver drives, before his hands act,
// `prendi` is shown the moment; true, and the driver lets go of the desk for good, this frame
// included.
struct momento_guida {
  double km = 0;             // the chainage row, m
  std::string fermo_a;       // the stop the train stands at, held on the touch (two strokes), the hands idle
  bool mani_libere = false;  // no key down, no stroke waiting, no step of a section under way
  bool frenato_rs = false;   // the train stopped by the cab signal's brake (RIARMO seen lit) after a cue left unanswered
  bool al_carico = false;    // the first frame after the load, nothing done yet
};
struct presa_guida {
  std::function<bool(const momento_guida&)> prendi;
  // Chainage (m): from there on the driver leaves the cab signal's cues unanswered.
  double lascia_ric_da = -1;
  // Seen by the driver: the cab signal brakes after its cue was left. He takes power off and
  // lets the train stop.
  bool frenato = false;
  // Called once a frame by the drive; true: the drive stops here.
  bool guarda(macchinista_banco& m, momento_guida q) {
    if (!prendi) return false;
    if (lascia_ric_da >= 0 && q.km > 1000 && q.km <= lascia_ric_da && !m.lascia_ric) {
      m.lascia_ric = true;
      m.annota("the cab signal's cues left unanswered from " + std::to_string(q.km));
    }
    if (m.lascia_ric && rs_spia_riarmo_freno_disegnata == 1) frenato = true;
    q.frenato_rs = frenato && banco_e646::tachimetro_a_zero();
    return prendi(q);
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
