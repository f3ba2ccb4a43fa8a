#pragma once
// What the ALe 642 drives of the manual (doc/ale642.md) share: the keys of the installed key
// file 642/tasti_ale642.txt, the desk and the rows as the driver reads them, his hands, and the
// driver who follows a card's steps one after the other on their cues: the start from cold of
// "Starting it", the running of "Running by the limit", the stops by the method of "Its
// brakes" (begin at the table's distance for the speed, the braking position on the table,
// firmer above it and lighter below, eased under 10 km/h), the stabling or the change of cab.
//
// Every reading goes through lettore_banco.h: a needle to half its dial's smallest division
// with an error within a quarter division, the brake valve off its handle to a tenth of a bar,
// the levers on their scales, lamps lit or not, the rows and the stop panel as drawn. Each
// step comes a reaction time after its cue (VARDOMIX_REAZIONE_S); a key is held at least
// 0.2 s, and a held key is let go 0.3 s after the reading it waits for shows: the brake valve,
// 0.8 bar a second, is let go a quarter bar short of the setting wanted, and a smaller change
// is a stroke. The frames are 1/70 s wherever the frame time matters (the start-up, every key
// held, starting, stopping), longer while the driver only waits or runs with his hands still.
#include <gtest/gtest.h>


#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "documents/informazioni.h"
#include "frame/avvio.h"
#include "frame/form1.h"
#include "frame/orologio_simulato.h"
#include "frame/stato_frame.h"
#include "frame/tastiera_mouse.h"
#include "frame/testi.h"
#include "platform/finestre_messaggio.h"
#include "platform/orologio.h"
#include "scenario/stato_scenario.h"
#include "scenery/stations/stato_stations.h"
#include "supervision/stato_supervision.h"
#include "tests/integrazione/foto_manuale.h"
#include "tests/integrazione/guida_tasti.h"
#include "tests/integrazione/leggimi_valutazione.h"
#include "tests/integrazione/lettore_banco.h"
#include "tests/support/cartella_prova.h"
#include "vehicles/ale642/stato_ale642.h"
#include "vehicles/e444r/corsa_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/taf/stato_taf.h"

namespace vardomix::leggimi_ale642 {
namespace {

using leggimi_valutazione::reazione_s;
namespace lb = lettore_banco;

// The manual's key table (642/tasti_ale642.txt; shift bits 1 Shift, 2 Ctrl).
constexpr tasto_guida PANNELLO{77, 0};           // M
constexpr tasto_guida BATTERIE{66, 0};           // B
constexpr tasto_guida CC{57, 0};                 // 9
constexpr tasto_guida T1{49, 0};                 // 1
constexpr tasto_guida GS{51, 0};                 // 3
constexpr tasto_guida COMPRESSORI{52, 0};        // 4
constexpr tasto_guida FARI{70, 0};               // F
constexpr tasto_guida RS_ESCLUSA{48, 2};         // Ctrl+0
constexpr tasto_guida RS_MODO_1{49, 2};          // Ctrl+1
constexpr tasto_guida IR_CHIUSURA{73, 0};        // I
constexpr tasto_guida IR_APERTURA{79, 0};        // O
constexpr tasto_guida FRENO_A_MANO{76, 0};       // L
constexpr tasto_guida FRENO_FRENA{69, 0};        // E, held
constexpr tasto_guida FRENO_SFRENA{68, 0};       // D, held
constexpr tasto_guida RS_RICONOSCIMENTO{32, 0};  // Space
constexpr tasto_guida RS_RIARMO{82, 2};          // Ctrl+R
constexpr tasto_guida INVERTITORE_ZERO{78, 0};   // N
constexpr tasto_guida INVERTITORE_AVANTI{38, 2}; // Ctrl+Up
constexpr tasto_guida COPPIA_PIU{38, 0};         // Up, held
constexpr tasto_guida COPPIA_MENO{40, 0};        // Down, held
constexpr tasto_guida MODERABILE_SFRENA{87, 0};  // W, held
constexpr tasto_guida MODERABILE_FRENA{83, 0};   // S, held
constexpr tasto_guida SBLOCCO_PORTE{101, 0};     // keypad 5
constexpr tasto_guida APERTURA_SX{100, 0};       // keypad 4
constexpr tasto_guida APERTURA_DX{102, 0};       // keypad 6
constexpr tasto_guida RIGA_PENALITA{117, 2};     // Ctrl+F6
constexpr tasto_guida RIGA_VELOCITA_AMMESSA{119, 2};  // Ctrl+F8
constexpr tasto_guida RIGA_PROGRESSIVA{121, 2};  // Ctrl+F10

constexpr double quadro_ms = 1000.0 / 70;  // the default frame rate
double ora() { return ora_simulata; }

// --- what the driver reads ------------------------------------------------------------------

const lb::divisioni_banco& d_ = lb::divisioni_ale642;
double tachimetro() { return lb::tachimetro(d_); }
double condotta() { return lb::condotta(d_); }
double serbatoi() { return lb::serbatoi(d_); }
// The kV bar, volts.
double voltmetro() { return lb::voltmetro_linea(d_); }
// The brake valve off its handle's swing (about 5° for each 0.1 bar): a tenth of a bar.
double valvola() { return lb::ago(pressione_rubinetto_freno, 0.1); }
// The MANIP. knob on its scale, 0 at the bottom to 1 at the top, read to a sixth.
double leva() { return lb::ago(leva_coppia_manuale, 1.0 / 6); }
bool leva_a_zero() { return leva() <= 0.05; }
bool leva_in_cima() { return leva() >= 0.95; }
// The straight-air handle, 0 off to 1 fully on, in quarters of its travel.
double moderabile() { return lb::ago(leva_freno_moderabile, 0.25); }
bool moderabile_a_fondo() { return moderabile() >= 0.93; }
bool moderabile_sfrenato() { return moderabile() <= 0.07; }
// The INVERT. lever at 0 or at A.
bool invertitore_avanti() { return senso_marcia == 1; }
bool invertitore_a_zero() { return senso_marcia == 0; }

// The desk's lamps, lit or not.
bool spia_at1() { return spia_intervento_protezione_at1 == 1; }
bool spia_ir_ch() { return ir_chiuso == 1; }
bool spia_porte() { return porte_chiuse == 1; }
bool spia_freno_a_mano() { return freno_a_mano_inserito == 1; }
bool spia_traz() { return spia_inserita_trazione == 1; }
bool spia_coast() { return spia_coasting == 1; }
bool spia_ric() { return rs_spia_riconoscimento == 1; }
bool spia_riarmo() { return rs_spia_riarmo_freno == 1; }
bool spia_rs() { return rs_spia_ripetizione_accesa == 1; }
bool spia_fren() { return spia_inserita_frenatura == 1; }
bool spia_vent() { return spia_mancanza_ventilazione == 1; }
// GS blinks (lit 0.4 s of each second) while the desk powers up or down.
bool spia_gs() { return spia_avaria_gruppo_statico == 1; }
// The code lamp lit: its code (75, 120, 180, 270; 0 for AC), -1 when none.
int codice_acceso() { return codice_rs; }
// The BIPOLARE switch turned on the panel; the desk lamps lit.
bool bipolare() { return batterie_inserite == 1 && tensione_batterie > soglia_tensione_batterie; }
// The desk key's knob turned in.
bool chiave_inserita() { return chiave_banco == 1; }
bool pannello_aperto() { return Form1.Picture_comandi.Visible(); }

// The rows over the view: the chainage (m), the permitted speed; the stop panel's distance.
double progressiva_m() {
  const double km = lb::progressiva();
  return km < 0 ? NAN : km * 1000;
}
bool partenza_consentita() { return lb::pannello_mostra(testi(138)) && !lb::pannello_mostra(testi(188)); }

// The manual's picture of the window at this place of the section.
inline void fotografa(const std::string& nome) { foto_manuale::fotografa_finestra(nome); }

// --- the section's tables -------------------------------------------------------------------

// A stop: its stopping point (chainage, m) and the platform side (keypad 4 left, 6 right).
struct fermata {
  const char* nome;
  double punto_m;
  tasto_guida porte;
};
// A lower limit ahead: where to start braking for it (m), the limit (km/h) and where it begins.
struct riduzione {
  double frena_m, limite, da_m;
};
// The stop table: the speed a steady 0.3 m/s² braking ends on the point with, km/h.
double tabella_fermata(double d) { return 3.6 * std::sqrt(2 * 0.3 * std::max(1.0, d)); }

// --- the hand on a handle --------------------------------------------------------------------

// A handle moved by a pair of held keys to a reading: pressed once the reading has stood away
// from the one wanted for the reaction time (at once when a step has just asked for it), let go
// 0.3 s after the reading shows the handle `anticipo` short of it; a change smaller than
// `colpo` is a stroke of 0.2 s, one under `banda` is left alone. At an end of its travel the
// handle stops by itself: the key is let go once the reading is there.
// Each time a key of the pair goes up, how long it was held and how far the reading moved: the
// rates the manual gives a driver to judge ("Its brakes", what the hands do).
struct tenuta {
  double secondi, da, a;
};
struct maniglia {
  lb::tasto_mano &meno, &piu;
  double banda, colpo, anticipo, minimo, massimo, tolleranza;
  double visto_dal = -1;
  double voluta = NAN;
  bool subito_ = false;
  std::vector<tenuta> tenute_meno{}, tenute_piu{};
  bool meno_giu = false, piu_giu = false;
  double premuto_dal = 0, lettura_dal = 0;
  // Notes the holds as the keys go down and up, with the reading as the driver sees it.
  void misura(double lettura) {
    for (auto [k, era, v] : {std::tuple{&meno, &meno_giu, &tenute_meno}, std::tuple{&piu, &piu_giu, &tenute_piu}}) {
      if (k->giu && !*era) {
        premuto_dal = ora();
        lettura_dal = lettura;
      }
      if (!k->giu && *era) v->push_back({ora() - premuto_dal, lettura_dal, lettura});
      *era = k->giu;
    }
  }
  void chiedi(double v) {
    if (v == voluta) return;
    voluta = v;
    subito_ = true;
  }
  bool ferma() const { return !meno.giu && !piu.giu; }
  void verso(double lettura) {
    if (std::isnan(voluta)) return;
    const double scarto = lettura - voluta;
    // A held key: let go on the reading.
    if (meno.tenuto()) {
      const bool fine = voluta <= minimo ? lettura <= minimo + tolleranza : scarto <= anticipo;
      if (fine) meno.lascia_alla_lettura();
      return;
    }
    if (piu.tenuto()) {
      const bool fine = voluta >= massimo ? lettura >= massimo - tolleranza : -scarto <= anticipo;
      if (fine) piu.lascia_alla_lettura();
      return;
    }
    if (!ferma()) return;
    const bool lontana = std::fabs(scarto) >= banda;
    if (!lontana) {
      visto_dal = -1;
      subito_ = false;
      return;
    }
    if (visto_dal < 0) visto_dal = ora();
    if (!subito_ && ora() < visto_dal + reazione_s()) return;
    subito_ = false;
    visto_dal = -1;
    lb::tasto_mano& t = scarto > 0 ? meno : piu;
    const bool estremo = scarto > 0 ? voluta <= minimo : voluta >= massimo;
    if (!estremo && std::fabs(scarto) < colpo) {
      t.batti();
    } else {
      t.premi();
    }
  }
};

struct passo {
  std::string nome;
  std::function<bool()> quando;
  std::function<void()> fai;
};

enum class fase { preparazione, marcia, arresto, sosta };

// The ALe 642's driver: the section's steps, the running by the limit, the braking for a stop by
// the table, the cab signal's buttons, and at the end the stabling or the change of cab.
struct macchinista {
  lb::mano mano;
  // The brake valve: 0.8 bar a second, from its emergency end (2.7 bar) to the top of the
  // overcharge range (5.3 bar); a stroke of 0.2 s moves it 0.16 bar.
  maniglia valvola_m{mano.tasto(FRENO_FRENA), mano.tasto(FRENO_SFRENA), 0.1, 0.3, 0.24, 2.75, 5.3, 0.05};
  maniglia leva_m{mano.tasto(COPPIA_MENO), mano.tasto(COPPIA_PIU), 0.1, 0, 0.08, 0, 1, 0.05};
  maniglia moderabile_m{mano.tasto(MODERABILE_SFRENA), mano.tasto(MODERABILE_FRENA), 0.1, 0, 0, 0, 1, 0.07};
  bool valvola_libera = true;  // nobody works the valve yet
  fase f = fase::preparazione;
  std::vector<fermata> fermate;
  std::vector<riduzione> riduzioni;
  int fermata_ = 0;
  size_t riduzione_ = 0;
  int riduzione_frenata = -1;
  int codice_frenato = -2;
  bool in_riduzione = false;
  bool in_frenata = false;
  bool in_neutro = false;
  int passi = 0;  // the stop's valve setting, 0.2 bar steps under 4.5 bar
  double prossima_correzione = 0;
  leggimi_valutazione::reazione su, giu, taglio, ric, riarmo_r, s_riduzione, s_180, s_fine;
  double riarmo_dal = -1;
  // RIC left unanswered (a place where the card's sequence begins after the cab signal's brake).
  bool senza_riconoscimento = false;
  // The lever at 0 and the brake valve at 4.5 bar whatever comes (where a card's sequence begins
  // after braking too soon).
  bool frena_comunque = false;
  int riconoscimenti = 0, riarmi = 0;
  double velocita_massima = 0;

  static void annota(const std::string& s) {
    std::printf("%9.1f s %8.1f m %5.1f km/h  %s\n", ora(), posizione_treno, kmh(), s.c_str());
  }
  void chiedi_valvola(double p) { valvola_m.chiedi(p); }
  void chiedi_leva(double x) { leva_m.chiedi(x); }
  void chiedi_moderabile(double h) { moderabile_m.chiedi(h); }
  bool mani_ferme() const { return !mano.occupata(); }

  // The cab signal, every frame: Space when RIC lights; Ctrl+R once RIARMO has stopped
  // flashing and stays lit (for more than a flash, 1 s).
  void ripetizione() {
    if (ric.pronto(spia_ric(), ora())) {
      ric.azzera();
      if (spia_ric() && !senza_riconoscimento) {
        mano.batti(RS_RICONOSCIMENTO);
        ++riconoscimenti;
      }
    }
    if (spia_riarmo()) {
      if (riarmo_dal < 0) riarmo_dal = ora();
    } else {
      riarmo_dal = -1;
    }
    if (riarmo_r.pronto(riarmo_dal >= 0 && ora() - riarmo_dal > 1.0, ora())) {
      riarmo_r.azzera();
      if (spia_riarmo()) {
        mano.batti(RS_RIARMO);
        ++riarmi;
        annota("Ctrl+R");
      }
    }
  }

  // Running, by the limit: the permitted speed row, at most the unit's 120 km/h, at most 100
  // with the 180 lamp (or a lower code) lit, and a lower limit ahead from its braking point. The
  // lever back to 0 when 8 km/h under the limit, to the top again when 13 under; braking (lever
  // at 0, valve at 4.5 bar) for a lower limit ahead from its braking point, and for the 180
  // lamp lit above 95 km/h, until 5 under.
  void marcia(double km) {
    if (frena_comunque) {
      chiedi_leva(0);
      chiedi_valvola(4.5);
      chiedi_moderabile(0);
      return;
    }
    const double v = tachimetro();
    const double ammessa = lb::velocita_ammessa();
    double o = std::min(ammessa < 0 ? 120.0 : ammessa, 120.0) - 5;
    const int c = codice_acceso();
    if (c >= 0 && c <= 180) o = std::min(o, 95.0);
    while (riduzione_ < riduzioni.size() && km < riduzioni[riduzione_].da_m) ++riduzione_;
    if (riduzione_ < riduzioni.size() && km <= riduzioni[riduzione_].frena_m) {
      const double nuovo = riduzioni[riduzione_].limite - 5;
      o = std::min(o, nuovo);
      if (!in_riduzione && s_riduzione.pronto(riduzione_frenata < int(riduzione_) && v > nuovo, ora())) {
        s_riduzione.azzera();
        in_riduzione = true;
        riduzione_frenata = int(riduzione_);
        annota("braking for " + std::to_string(int(riduzioni[riduzione_].limite)));
      }
    }
    const bool lampada = c >= 0 && c <= 180 && c != codice_frenato;
    if (lampada && v <= 95) codice_frenato = c;
    if (!in_riduzione && s_180.pronto(lampada && v > 95, ora())) {
      s_180.azzera();
      codice_frenato = c;
      in_riduzione = true;
      annota("braking for the code lamp");
    }
    if (c > 180) codice_frenato = c;
    if (in_riduzione && s_fine.pronto(v <= o, ora())) {
      s_fine.azzera();
      in_riduzione = false;
    }
    // TRAZ dark and COAST lit with the lever up: traction is cut; lever back to 0, then up.
    const bool tagliata = taglio.pronto(leva_in_cima() && !spia_traz() && spia_coast(), ora());
    if (tagliata) taglio.azzera();
    if (in_riduzione) {
      chiedi_leva(0);
      chiedi_valvola(4.5);
    } else {
      chiedi_valvola(5.1);
      if (in_neutro || tagliata) {
        chiedi_leva(0);
        su.azzera();
        giu.azzera();
      } else if (leva_m.voluta > 0 && giu.pronto(v >= o - 3, ora())) {
        giu.azzera();
        chiedi_leva(0);
      } else if (leva_m.voluta == 0 && su.pronto(v < o - 8 && valvola() >= 4.95, ora())) {
        su.azzera();
        chiedi_leva(1);
      }
    }
    chiedi_moderabile(0);
  }

  // Braking for a stop by the manual's table: on it the valve at 4.5 bar; 0.2 bar lower for
  // each 10 % the speed is over it (not below 4.1 bar), 0.2 bar higher 10 % under it; 30 %
  // under it, running until back within 20 %; each correction once the last has bitten (2 s).
  // Under 10 km/h 4.6 bar to the stop, or, about to stop more than 8 m short, running and a
  // third of the lever until the train creeps on.
  void arresto(double km) {
    double d = km - fermate[fermata_].punto_m;
    const double dr = lb::punto_fermata();
    if (dr < lb::non_mostrato) d = dr;
    const double v = tachimetro();
    const double r = v / tabella_fermata(d);
    if (r > 0.8) in_frenata = true;
    if (r < 0.7) in_frenata = false;
    if (ora() >= prossima_correzione) {
      const int k = std::clamp(static_cast<int>(std::lround((r - 1) / 0.1)), -1, 2);
      if (k != passi) {
        passi = k;
        prossima_correzione = ora() + 2;
      }
    }
    double p = in_frenata ? 4.5 - 0.2 * passi : 5.1;
    const bool corto = v < 4 && d > 8;
    if (v < 10) p = corto ? 5.1 : 4.6;
    chiedi_valvola(p);
    chiedi_leva(corto && valvola() >= 4.95 ? 0.33 : 0);
    chiedi_moderabile(0);
  }

  void ogni_quadro(double km) {
    mano.ogni_quadro();
    ripetizione();
    velocita_massima = std::max(velocita_massima, kmh());
    switch (f) {
      case fase::preparazione:
        break;
      case fase::sosta:
        // The brake test as the panel asks for it: "sfrenare" to running, "frenare" 3.9 bar.
        if (lb::pannello_mostra(testi(166))) chiedi_valvola(5.1);
        if (lb::pannello_mostra(testi(164))) chiedi_valvola(3.9);
        break;
      case fase::marcia:
        marcia(km);
        break;
      case fase::arresto:
        arresto(km);
        break;
    }
    if (!valvola_libera) valvola_m.verso(valvola());
    leva_m.verso(leva());
    moderabile_m.verso(moderabile());
    valvola_m.misura(valvola());
    leva_m.misura(leva());
    moderabile_m.misura(moderabile());
  }
};

// A drive of the manual: its stops and limits, and what it does after the last stop.
struct guida_ale642 {
  std::string percorso_iniziale;
  std::vector<fermata> fermate;
  std::vector<riduzione> riduzioni;
  // The stops after which the brake test runs, and the one before the neutral section.
  int prova_freno_dopo = -1;
  int neutro_dopo = -1;
  double neutro_apri_m = 0, neutro_chiudi_m = 0;
  enum class fine { stazionamento, cambio_banco } compito = fine::stazionamento;
  double durata_massima_s = 3000;

  macchinista a;
  std::vector<passo> copione;
  size_t prossimo = 0;
  int fermate_fatte = 0;
  // The distance row at each stop: as it reads when the train stands, or as last read where
  // the task that follows takes the row off as the train comes to rest (the stabling).
  std::vector<double> distanze;
  double ultima_riga = lb::non_mostrato;
  leggimi_valutazione::registro_valutazione registro;
  leggimi_valutazione::valutazione_letta valutazione;
  bool finito = false, domanda = false;
  double ora_avvio = 0, ora_fine_compito = -1;
  double km = NAN;
  double gs_acceso_alle = 0;
  // A drive's own watching, each frame after the steps.
  std::function<void()> osserva_quadro;

  void registra(const std::string& nome) {
    char b[256];
    std::snprintf(b, sizeof b, "%s: serbatoi %.2f condotta %.2f valvola %.2f leva %.2f RS %d porte %d pen %.1f err %.2f",
                  nome.c_str(), pressione_serbatoi_principali, pressione_condotta, pressione_rubinetto_freno,
                  leva_coppia_manuale, codice_rs, porte_chiuse, penalita_servizio, errori_conduzione);
    a.annota(b);
  }
  static void clic_chiave() {
    const POINTAPI c = posizione_chiave_banco;
    Form_MouseDown(1, 0, c.x + 10, c.y + 10);
    Form_MouseUp(1, 0, c.x + 10, c.y + 10);
  }
  bool libere() const { return a.mani_ferme(); }

  // The preparation of the stabled unit, the manual's steps 1 to 11: the doors first.
  void preparazione() {
    auto& m = a.mano;
    copione = {
        {"M", [] { return true; }, [&m] { m.batti(PANNELLO); }},
        {"B", [this] { return pannello_aperto() && libere(); }, [&m] { m.batti(BATTERIE); }},
        {"M", [this] { return bipolare() && libere(); }, [&m] { m.batti(PANNELLO); }},
        {"tastierino 5", [this] { return !pannello_aperto() && libere(); }, [&m] { m.batti(SBLOCCO_PORTE); }},
        {"tastierino 6", [this] { return libere(); }, [&m] { m.batti(APERTURA_DX); }},
        {"9", [this] { return !spia_porte() && libere(); }, [&m] { m.batti(CC); }},
        {"chiave del banco", [this] { return interruttore_cc == 1 && libere(); }, clic_chiave},
        {"1", [this] { return spia_at1() && libere(); }, [&m] { m.batti(T1); }},
        {"3", [this] { return voltmetro() > 3000 && libere(); }, [&m] { m.batti(GS); }},
        {"4", [this] { return libere(); }, [&m] { m.batti(COMPRESSORI); }},
        {"F", [this] { return libere(); }, [&m] { m.batti(FARI); }},
        {"Ctrl+1", [this] { return libere(); }, [&m] { m.batti(RS_MODO_1); }},
        {"I", [this] { return !spia_at1() && voltmetro() > 3000 && libere(); }, [&m] { m.batti(IR_CHIUSURA); }},
        {"M", [this] { return spia_ir_ch() && libere(); }, [&m] { m.batti(PANNELLO); }},
        {"L", [this] { return pannello_aperto() && libere(); }, [&m] { m.batti(FRENO_A_MANO); }},
        {"M", [this] { return !spia_freno_a_mano() && libere(); }, [&m] { m.batti(PANNELLO); }},
        {"Ctrl+F6", [this] { return !pannello_aperto() && libere(); }, [&m] { m.batti(RIGA_PENALITA); }},
        {"Ctrl+F8", [this] { return libere(); }, [&m] { m.batti(RIGA_VELOCITA_AMMESSA); }},
        {"Ctrl+F10", [this] { return libere(); }, [&m] { m.batti(RIGA_PROGRESSIVA); }},
        {"D", [this] { return libere(); }, [this] {
           a.valvola_libera = false;
           a.chiedi_valvola(5.1);
         }},
        {"aria", [] { return condotta() >= 4.95 && serbatoi() >= 6.0; }, [] {}},
        {"Ctrl+Up", [this] { return partenza_consentita() && spia_porte() && libere(); },
         [&m] { m.batti(INVERTITORE_AVANTI); }},
        {"leva su", [this] { return invertitore_avanti() && libere(); }, [this] {
           a.f = fase::marcia;
           a.chiedi_leva(1);
         }},
    };
  }

  // The stops of the section, each braked for by the table, and what comes between them.
  void soste() {
    const int n = static_cast<int>(fermate.size());
    for (int s = 0; s < n; ++s) {
      if (s == neutro_dopo) {
        copione.push_back({"neutro: leva a 0", [this] { return km <= neutro_apri_m + 0.5; }, [this] {
                             a.in_neutro = true;
                             a.chiedi_leva(0);
                           }});
        copione.push_back({"neutro: O", [this] { return leva_a_zero() && libere(); },
                           [this] { a.mano.batti(IR_APERTURA); }});
        copione.push_back({"neutro: I", [this] { return km <= neutro_chiudi_m + 0.5 && !spia_ir_ch() && libere(); },
                           [this] { a.mano.batti(IR_CHIUSURA); }});
        copione.push_back({"neutro: IR CH", [] { return spia_ir_ch(); }, [] {}});
        // Nothing, lever or brake valve, until GS has flashed as the desk powers up and stays
        // dark: traction or electric braking begun with VENT lit before that trips AT1.
        copione.push_back({"neutro: GS lampeggia", [] { return spia_gs(); }, [this] { gs_acceso_alle = ora(); }});
        copione.push_back({"neutro: GS spenta", [this] {
                             if (spia_gs()) gs_acceso_alle = ora();
                             return ora() - gs_acceso_alle > 1.5;
                           },
                           [] {}});
      }
      copione.push_back({std::string("frenatura per ") + fermate[s].nome,
                         [this, s] {
                           // (km/h)² / 8 metres from the stopping point.
                           const double d = km - fermate[s].punto_m;
                           const double v = tachimetro();
                           return a.f == fase::marcia && d > 0 && d <= v * v / 8;
                         },
                         [this, s] {
                           a.f = fase::arresto;
                           a.fermata_ = s;
                           a.in_frenata = true;
                           a.passi = 0;
                           a.prossima_correzione = 0;
                           a.arresto(km);
                         }});
      const bool capolinea = s == n - 1;
      copione.push_back({std::string("fermo a ") + fermate[s].nome,
                         [capolinea] { return tachimetro() < 1 && kmh() == 0 && (capolinea || lb::pannello_mostra(testi(188))); },
                         [this, s, capolinea] {
                           const double d = lb::punto_fermata();
                           distanze.push_back(d < lb::non_mostrato ? d : ultima_riga);
                           ++fermate_fatte;
                           a.f = fase::sosta;
                           a.mano.batti(fermate[s].porte);
                           a.chiedi_moderabile(1);
                           a.chiedi_valvola(4.5);
                           EXPECT_EQ(stazione_corrente, s + 2);
                           EXPECT_LE(errore_fermata, 10) << fermate[s].nome;
                           if (capolinea) registro.avvia();
                         }});
      if (capolinea) break;
      if (s == prova_freno_dopo) {
        copione.push_back({"prova freno in corso", [] { return lb::pannello_mostra(testi(170)); }, [] {}});
        copione.push_back({"prova eseguita", [] { return lb::pannello_mostra(testi(168)); }, [] {}});
      }
      copione.push_back({std::string("partenza da ") + fermate[s].nome,
                         [] { return partenza_consentita() && spia_porte(); }, [this] {
                           a.chiedi_valvola(5.1);
                           a.chiedi_moderabile(0);
                         }});
      copione.push_back({std::string("leva su a ") + fermate[s].nome,
                         [this] { return valvola() >= 4.95 && moderabile_sfrenato() && libere(); }, [this] {
                           a.f = fase::marcia;
                           a.in_neutro = false;
                           a.chiedi_leva(1);
                         }});
    }
  }

  // At the end the unit is stabled: GS off, T1 down, the brake valve to 3.4 bar; with the
  // brake pipe down to 3.5 bar the hand brake from the panel; with its lamp lit the battery off.
  void stazionamento() {
    auto& m = a.mano;
    copione.push_back({"ricovero: 3", [this] { return libere(); }, [&m] { m.batti(GS); }});
    copione.push_back({"ricovero: 1", [this] { return libere(); }, [this] {
                         a.mano.batti(T1);
                         a.chiedi_valvola(3.4);
                       }});
    copione.push_back({"condotta a 3,5: M", [this] { return condotta() <= 3.5 && libere(); }, [&m] { m.batti(PANNELLO); }});
    copione.push_back({"L", [this] { return pannello_aperto() && libere(); }, [&m] { m.batti(FRENO_A_MANO); }});
    copione.push_back({"FRENO MANO: B", [this] { return spia_freno_a_mano() && libere(); }, [&m] { m.batti(BATTERIE); }});
    copione.push_back({"M", [this] { return libere(); }, [this] {
                         a.mano.batti(PANNELLO);
                         ora_fine_compito = ora();
                       }});
  }
  // The change of cab: the reverser at 0, the straight-air brake off, the brake valve held
  // towards braking until the CONDOTTA needle is at 0; the cab signal off; GS, the compressors
  // and pantograph T1 off, the door release off, the desk key out. The batteries stay on for
  // the other cab.
  void cambio_banco() {
    auto& m = a.mano;
    copione.push_back({"cambio di banco: N", [this] { return libere(); }, [&m] { m.batti(INVERTITORE_ZERO); }});
    copione.push_back({"cambio di banco: W", [this] { return invertitore_a_zero() && libere(); },
                       [this] { a.chiedi_moderabile(0); }});
    copione.push_back({"cambio di banco: E", [this] { return moderabile_sfrenato() && libere(); },
                       [this] { a.chiedi_valvola(0); }});
    copione.push_back({"cambio di banco: Ctrl+0", [this] { return lb::a_zero(pressione_condotta, d_.doppio_manometro) && libere(); },
                       [&m] { m.batti(RS_ESCLUSA); }});
    copione.push_back({"cambio di banco: 3", [this] { return !spia_rs() && libere(); }, [&m] { m.batti(GS); }});
    copione.push_back({"cambio di banco: 4", [this] { return libere(); }, [&m] { m.batti(COMPRESSORI); }});
    copione.push_back({"cambio di banco: 1", [this] { return libere(); }, [&m] { m.batti(T1); }});
    copione.push_back({"cambio di banco: tastierino 5", [this] { return libere(); }, [&m] { m.batti(SBLOCCO_PORTE); }});
    copione.push_back({"cambio di banco: chiave", [this] { return voltmetro() <= 250 && libere(); }, clic_chiave});
    copione.push_back({"cambio di banco: chiave tolta", [] { return !chiave_inserita(); },
                       [this] { ora_fine_compito = ora(); }});
  }

  void costruisci() {
    a.fermate = fermate;
    a.riduzioni = riduzioni;
    preparazione();
    soste();
    if (compito == fine::stazionamento) stazionamento();
    else cambio_banco();
  }

  // The whole drive, to the evaluation.
  void corri() {
    costruisci();
    CartellaProva cartella;
    ASSERT_TRUE(cartella.scrivi("scenari/percorso_iniziale.inf", percorso_iniziale));
    azzera_finestre_richieste();
    imposta_risposta_finestre([this](const std::string& prompt, int stile, const std::string&) {
      std::printf("finestra: %s\n", prompt.c_str());
      if ((stile & 7) == vbYesNo && prompt != testi(42)) domanda = true;
      return prompt == testi(42) ? vbYes : (stile & 7) == vbYesNo ? vbNo : risposta_predefinita(stile);
    });
    std::printf("reazione %.2f s\n", reazione_s());
    lb::seme();
    orologio_prova_passo_lettura(0.02);

    leggimi_valutazione::reazione pronto;
    long quadri = 0, quadri_brevi = 0;
    double pen_prima = 0, err_prima = 0, punti_prima = 0;
    int rs_prima = -99, porte_prima = -1, ir_prima = -1;
    static std::function<void(passo_corsa)> osserva;
    osserva = [&](passo_corsa p) {
      if (p == passo_corsa::avvio_finito) {
        ora_avvio = ora();
        registra("avvio");
      }
      if (p == passo_corsa::pausa) {
        registro.sfoltisci();
        if (registro.disegnata()) finito = true;
        esci_scenario = 1;
        tipo_mezzo = "";
        richiesta_carica_scenario = 0;
      }
      if (p != passo_corsa::attesa) return;
      ++quadri;
      registro.sfoltisci();
      rilascia_battuti();
      km = progressiva_m();
      if (lb::punto_fermata() < lb::non_mostrato) ultima_riga = lb::punto_fermata();
      if (codice_rs != rs_prima) a.annota("RS " + std::to_string(codice_rs));
      if (porte_chiuse != porte_prima) a.annota("PORTE " + std::to_string(porte_chiuse));
      if (ir_chiuso != ir_prima) a.annota("IR CH " + std::to_string(ir_chiuso));
      rs_prima = codice_rs;
      porte_prima = porte_chiuse;
      ir_prima = ir_chiuso;
      if (penalita_servizio != pen_prima || errori_conduzione != err_prima || punti_penalita != punti_prima) {
        registra("penalità");
        pen_prima = penalita_servizio;
        err_prima = errori_conduzione;
        punti_prima = punti_penalita;
      }
      a.ogni_quadro(km);
      while (prossimo < copione.size() && pronto.pronto(copione[prossimo].quando(), ora())) {
        copione[prossimo].fai();
        registra(copione[prossimo].nome);
        pronto.azzera();
        ++prossimo;
      }
      if (osserva_quadro) osserva_quadro();
      const bool mani = ora() < ora_avvio + 30 || prossimo < 8 || !a.mani_ferme();
      const bool guarda = (a.f == fase::arresto && kmh() < 25) || (a.f == fase::marcia && kmh() < 30);
      if (mani || guarda) ++quadri_brevi;
      orologio_prova_avanza(mani ? quadro_ms : guarda ? lb::sguardo_ms : velocita_treno == 0 ? 400 : 250);
      if (finito || ora() > ora_avvio + durata_massima_s) {
        esci_scenario = 1;
        tipo_mezzo = "";
        richiesta_carica_scenario = 0;
      }
    };
    osservatore_corsa = [](passo_corsa p) { osserva(p); };
    Form_Load();
    orologio_prova_passo_lettura(1);
    osservatore_corsa = nullptr;
    imposta_risposta_finestre(nullptr);
    registro.ferma();
    valutazione = registro.leggi();
    std::printf("quadri %ld (brevi %ld) vmax %.1f riconoscimenti %d riarmi %d\n", quadri, quadri_brevi,
                a.velocita_massima, a.riconoscimenti, a.riarmi);
    double peggiore = 0;
    for (size_t i = 0; i < distanze.size(); ++i) {
      std::printf("fermata %zu: %.0f m dal punto\n", i + 1, distanze[i]);
      peggiore = std::max(peggiore, std::fabs(distanze[i]));
    }
    std::printf("fermata peggiore: %.0f m\n", peggiore);
  }

  // The rates "Its brakes" gives, as this drive's hands met them: the brake valve 0.8 bar a
  // second held (a stroke 0.15 to 0.2 bar), the torque lever from 0 to the top in about 3 s, the
  // straight-air handle from off to fully on in about 1.25 s; each hold ends 0.3 s after the
  // reading showed, which the figures include.
  void verifica_ritmi() const {
    double bar = 0, secondi = 0, colpi = 0;
    int n_colpi = 0;
    for (const tenuta& t : a.valvola_m.tenute_meno) {
      if (t.a <= 2.8) continue;  // at the emergency end the handle stops
      if (t.secondi >= 0.45) {
        bar += t.da - t.a;
        secondi += t.secondi;
      } else if (t.secondi < 0.25) {
        colpi += t.da - t.a;
        ++n_colpi;
      }
    }
    ASSERT_GT(secondi, 0);
    std::printf("valvola: E tenuto %.1f s in tutto, %.2f bar al secondo; %d colpi, %.2f bar l'uno\n", secondi, bar / secondi,
                n_colpi, n_colpi ? colpi / n_colpi : 0.0);
    EXPECT_NEAR(bar / secondi, 0.8, 0.1);
    if (n_colpi > 0) {
      EXPECT_GE(colpi / n_colpi, 0.1);
      EXPECT_LE(colpi / n_colpi, 0.25);
    }
    bool leva_vista = false, moderabile_visto = false;
    for (const tenuta& t : a.leva_m.tenute_piu)
      if (!leva_vista && t.da <= 0.05 && t.a >= 0.95) {
        leva_vista = true;
        std::printf("leva: freccia su da 0 in cima in %.1f s\n", t.secondi);
        EXPECT_GE(t.secondi, 2.8);
        EXPECT_LE(t.secondi, 4.0);
      }
    for (const tenuta& t : a.moderabile_m.tenute_piu)
      if (!moderabile_visto && t.da <= 0.07 && t.a >= 0.93) {
        moderabile_visto = true;
        std::printf("moderabile: S da sfrenato a fondo in %.1f s\n", t.secondi);
        EXPECT_GE(t.secondi, 1.0);
        EXPECT_LE(t.secondi, 2.0);
      }
    EXPECT_TRUE(leva_vista);
    EXPECT_TRUE(moderabile_visto);
  }

  // What every drive of the manual must end with: every step and stop made, each stop within
  // 10 m, no question that ends the run, the evaluation drawn with every row at 0.
  void verifica() {
    EXPECT_EQ(prossimo, copione.size()) << "stuck at: " << (prossimo < copione.size() ? copione[prossimo].nome : "");
    EXPECT_EQ(fermate_fatte, static_cast<int>(fermate.size()));
    for (double d : distanze) EXPECT_LE(std::fabs(d), 10);
    EXPECT_FALSE(domanda);
    EXPECT_TRUE(valutazione.disegnata);
    EXPECT_EQ(valutazione.servizio, 0);
    EXPECT_EQ(valutazione.errori, 0);
    EXPECT_EQ(valutazione.punti, 0);
    leggimi_valutazione::stampa_valutazione(fermate_fatte, static_cast<int>(fermate.size()), valutazione);
  }
};

// The 18560 from Prato to Vernio, where it ends with the stabling: its stops, its slowing, the
// brake test at Vaiano, the neutral section after it (the lever to 0 and the breaker open from
// km 71.300, coasting to Carmignanello; the breaker closed again at km 70.500).
inline void corsa_18560(guida_ale642& g) {
  g.percorso_iniziale = "\"Prato_Vaiano\",\"18560\"\r\n";
  g.fermate = {{"Prato Santa Lucia", 78761, APERTURA_SX},
               {"Vaiano", 73261, APERTURA_DX},
               {"Carmignanello", 69460, APERTURA_SX},
               {"Vernio", 62860, APERTURA_DX}};
  g.riduzioni = {{76050, 115, 75750}, {71700, 95, 71050}, {67600, 60, 66450}};
  g.prova_freno_dopo = 1;
  g.neutro_dopo = 2;
  g.neutro_apri_m = 71300;
  g.neutro_chiudi_m = 70500;
  g.compito = guida_ale642::fine::stazionamento;
}

// The 18562 from Prato to Vaiano, where it ends with the change of cab: its stops and its slowing.
inline void corsa_18562(guida_ale642& g) {
  g.percorso_iniziale = "\"Prato_Vaiano\",\"18562\"\r\n";
  g.fermate = {{"Prato Santa Lucia", 78761, APERTURA_SX}, {"Vaiano", 73261, APERTURA_DX}};
  g.riduzioni = {{76050, 115, 75750}};
  g.compito = guida_ale642::fine::cambio_banco;
  g.durata_massima_s = 1800;
}

}  // namespace
}  // namespace vardomix::leggimi_ale642
