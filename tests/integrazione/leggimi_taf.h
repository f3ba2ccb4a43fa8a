#pragma once
// What the TAF drives of the manual (doc/taf.md) share: the keys of the installed key file
// Taf/tasti_TAF.txt, what the driver reads on the desk and over the view, and the driver who
// follows a section's steps one after the other on their cues.
//
// The driver reads as a person does: a needle to half its dial's smallest division with an
// error within a quarter division, lamps lit or not as drawn, the levers' knobs on their marks,
// the rows and the stop panel written over the view. Each step comes a reaction time after its
// cue (VARDOMIX_REAZIONE_S); every key is held at least 0.2 s; a held key is let go 0.3 s after
// the reading it waits for shows, so the brake valve is let go that much early (the handle runs
// 0.8 bar a second). Every key goes through the main window's key and mouse handlers, at the
// program's default 70 frames a second while a key is held, the train starts or comes to rest.
#include <gtest/gtest.h>


#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "documents/informazioni.h"
#include "frame/avvio.h"
#include "frame/form1.h"
#include "frame/stato_frame.h"
#include "frame/tastiera_mouse.h"
#include "frame/testi.h"
#include "platform/finestre_messaggio.h"
#include "platform/orologio.h"
#include "scenario/stato_scenario.h"
#include "scenario/tipi_scenario.h"
#include "scenery/stations/stato_stations.h"
#include "supervision/stato_supervision.h"
#include "tests/integrazione/foto_manuale.h"
#include "tests/integrazione/guida_tasti.h"
#include "tests/integrazione/leggimi_valutazione.h"
#include "tests/integrazione/lettore_banco.h"
#include "tests/support/cartella_prova.h"
#include "vehicles/ale642/stato_banco_ale642.h"
#include "vehicles/e444r/corsa_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/taf/stato_taf.h"

namespace vardomix::leggimi_taf {
namespace {

using leggimi_valutazione::reazione;
using leggimi_valutazione::reazione_s;
using leggimi_valutazione::registro_valutazione;

// Key codes of the installed key file Taf/tasti_TAF.txt (shift bits: 1 Shift, 2 Ctrl).
constexpr tasto_guida PANNELLO{77, 0};            // (43) M
constexpr tasto_guida BIPOLARE{66, 0};            // (44) B
constexpr tasto_guida ACCENSIONE{122, 0};         // (74) F11, held
constexpr tasto_guida SPEGNIMENTO{123, 0};        // (75) F12, held
constexpr tasto_guida PANTOGRAFO_T1{49, 0};       // (34) 1
constexpr tasto_guida GS{51, 0};                  // (36) 3
constexpr tasto_guida IR_CHIUSURA{73, 0};         // (40) I, held
constexpr tasto_guida FRENO_A_MOLLA{76, 0};       // (46) L
constexpr tasto_guida FARI{70, 0};                // (41) F
constexpr tasto_guida RS_ESCLUSA{48, 2};          // (11) Ctrl+0, the cab signal off
constexpr tasto_guida RS_RICONOSCIMENTO{32, 0};   // (15) Space
constexpr tasto_guida RS_RIARMO{82, 2};           // (14) Ctrl+R
constexpr tasto_guida INVERTITORE_ZERO{78, 0};    // (20) N
constexpr tasto_guida INVERTITORE_AVANTI{38, 2};  // (21) Ctrl+Up
constexpr tasto_guida FRENO_FRENA{69, 0};         // (23) E, held
constexpr tasto_guida FRENO_SFRENA{68, 0};        // (24) D, held
constexpr tasto_guida MODERABILE_SFRENA{87, 0};   // (25) W, held
constexpr tasto_guida MODERABILE_FRENA{83, 0};    // (26) S, held
constexpr tasto_guida VELOCITA_SU{38, 0};         // (65) Up, held
constexpr tasto_guida VELOCITA_MINIMO{35, 0};     // (60) End, held: the speed lever back to its minimum
constexpr tasto_guida COPPIA_SU{39, 0};           // (64) Right, held: automatic torque lever
constexpr tasto_guida COPPIA_GIU{37, 0};          // (61) Left, held
constexpr tasto_guida PORTE_APRI_SX{100, 0};      // (70) keypad 4
constexpr tasto_guida PORTE_APRI_DX{102, 0};      // (71) keypad 6
constexpr tasto_guida RIGA_PENALITA{117, 2};      // (6) Ctrl+F6, penalties rows
constexpr tasto_guida RIGA_VELOCITA{119, 2};      // (8) Ctrl+F8, speed-in-force row
constexpr tasto_guida RIGA_PROGRESSIVA{121, 2};   // (10) Ctrl+F10, chainage row

constexpr double hms(int h, int m, int s) { return h * 3600.0 + m * 60 + s; }
constexpr double quadro_ms = 1000.0 / 70;  // the default frame rate

// --- a needle as a person reads it ----------------------------------------------------------
// Rounded to half its dial's smallest division, with a seeded error within a quarter division
// (the desk reader's, seed VARDOMIX_SEME).
using lettore_banco::ago;

// --- what the driver sees on the desk ---------------------------------------------------------
// A desk lamp is lit as drawn when its painter last drew it with its lit state; a lamp without
// supply is drawn dark (its drawn value -1).
bool spia_ir_aperto() { return ir_chiuso_disegnato == 0; }
bool spia_attesa() { return sequenza_accensione_disegnata == 1; }
bool spia_freno_a_molla_accesa() { return spia_freno_a_molla_disegnata == 1; }
bool spia_carrello_frenato_accesa() { return spia_carrello_frenato_disegnata == 1; }
bool spia_porte_chiuse() { return porte_chiuse_disegnato == 1; }
bool spia_fari_accesa() { return interruttore_fari_bassi_disegnato == 1; }
bool schermo_sinistro_acceso() { return pagina_monitor_sx_disegnata >= 1; }
// The cab signal: the small white lamp (cab signal on), the yellow acknowledge and the blue
// re-arm buttons.
bool spia_rs_accesa() { return rs_spia_ripetizione_accesa_disegnata == 1; }
bool riarmo_acceso() { return rs_spia_riarmo_freno_disegnata == 1; }
bool riconoscimento_acceso() { return rs_spia_riconoscimento_disegnata == 1; }
// The desk key: its gold bar in the keyhole.
bool chiave_inserita() { return chiave_banco_disegnata == 1; }
// The speedometer (km/h, a tick every 5 km/h).
double tachimetro() { return ago(velocita_disegnata * 3.6, 5); }
// The line voltage the left screen's needle shows (pantograph T1), volts: a tick every 0.25 kV.
double tensione_letta() { return ago(tensione_voltmetro, 250); }
// The left screen's "V imp" read-out (km/h), on its first page.
double velocita_impostata_letta() { return pagina_monitor_sx_disegnata == 1 ? velocita_impostata_disegnata : NAN; }
// The automatic torque lever's blue knob as drawn on its track: 0 at the bottom mark, 0.5 at
// the middle one (the knob is redrawn once it has moved by a fiftieth of a pixel).
bool leva_a_zero() { return leva_coppia_automatica_disegnata <= 0.005; }
bool leva_a_meta() { return leva_coppia_automatica_disegnata >= 0.495; }
// Its first mark, a quarter of the track up.
bool leva_al_primo_segno() { return leva_coppia_automatica_disegnata >= 0.245; }
// The brake valve, read on its red handle's swing (0.95 rad a bar): a tenth of a bar as the
// handle's smallest step a person tells apart.
double valvola_letta() { return ago(pressione_rubinetto_freno_disegnata, 0.1); }
// The handle at the end of its travel towards braking: the emergency position, where it stops.
bool valvola_a_fondo() { return pressione_rubinetto_freno_disegnata <= 2.8; }
// The double gauge's red needle, the brake pipe (bar, a tick every half bar).
double condotta_letta() { return ago(pressione_condotta_disegnata, 0.5); }
// The straight-air brake handle as drawn (0 released, 1.08 fully over, against its stops).
bool moderabile_a_fondo() { return leva_freno_moderabile_disegnata >= 1.07; }
bool moderabile_sfrenato() { return leva_freno_moderabile_disegnata <= 0.01; }
// The kN gauge (kN, a tick every 20 kN): its needle (the units' effort) and the triangle on its
// rim (the effort asked for).
double ago_kn() { return ago(forza_trazione_unita_disegnata / 1000, 20); }
double indice_kn() { return ago(forza_trazione_totale_disegnata / 1000, 20); }
// The main-reservoir gauge SP (bar, a tick every half bar).
double serbatoi_letti() { return ago(pressione_serbatoi_principali_disegnata, 0.5); }

// The texts written over the view, read once a frame: the information rows and the stop panel.
struct vista {
  std::vector<testo_scena> righe, pannello;
  void leggi() {
    righe = righe_informazioni();
    pannello = righe_fermata_partenza();
  }
  // An information row's value, by its caption: "  <caption>   <value>"; NaN when not shown.
  double riga(int voce) const {
    const std::string c = testi(voce);
    for (const testo_scena& r : righe) {
      const auto k = r.testo.find(c);
      if (k != std::string::npos) return std::stod(r.testo.substr(k + c.size()));
    }
    return NAN;
  }
  double velocita_ammessa() const { return riga(120); }
  // "Progressiva km 80.940": metres.
  double progressiva() const { return std::round(riga(124) * 1000); }
  bool mostra(int voce) const {
    const std::string t = testi(voce);
    return std::any_of(pannello.begin(), pannello.end(), [&t](const testo_scena& r) { return r.testo.find(t) != std::string::npos; });
  }
  // "Punto di fermata m N": N, or a large number when the row is not shown.
  double punto_fermata() const {
    const std::string d = testi(140);
    for (const testo_scena& r : pannello) {
      const auto k = r.testo.find(d);
      if (k != std::string::npos) return std::stod(r.testo.substr(k + d.size()));
    }
    return 1e9;
  }
};
vista v_;

// The manual's picture of the window at this place of the section.
inline void fotografa(const std::string& nome) { foto_manuale::fotografa_finestra(nome); }

// The manual's braking table: 2.5 × √(distance to the stopping point, m) km/h.
double velocita_di_tabella(double metri) { return 2.5 * std::sqrt(std::max(0.0, metri)); }

// One step of a section: what the driver waits for, and what he does a reaction time later.
struct passo {
  std::string nome;
  std::function<bool()> quando;
  std::function<void()> fai;
};

// A stop of the section: where to brake (the chainage row, m) and the platform side (the
// door-opening key).
struct fermata {
  const char* nome;
  double frenatura_km;
  tasto_guida porte;
  double prima_frenata = 4.65;  // the setting the braking begins with, bar
};

// The TAF's driver: his hands (the keys he holds and lets go), his braking for a stop, the cab
// signal's buttons, and the steps of the section.
struct macchinista_taf {
  // The chainage grows along the run (+1) or falls (-1).
  double verso = -1;
  // The clock time the run is given up at, and that the prints count from.
  double ora_limite = 0, ora_zero = 0;
  std::vector<passo> copione;
  registro_valutazione valutazione;

  // --- the hands -----------------------------------------------------------------------------
  // A key held from now until 0.3 s after the reading it waits for shows, and at least 0.2 s.
  struct presa {
    tasto_tenuto tasto;
    std::function<bool()> fino;
    double premuto_alle = 0, lascia_alle = -1;
  };
  std::vector<presa> prese;
  // A desk click: the button let go 0.2 s after it went down.
  double clic_su_alle = -1;
  POINTAPI clic_dove{0, 0};

  void tieni_fino(tasto_guida t, std::function<bool()> fino) {
    presa p{tasto_tenuto{t}, std::move(fino), ora_simulata, -1};
    p.tasto.tieni(true);
    prese.push_back(std::move(p));
  }
  // A key struck: let go as soon as the hand follows, 0.3 s after it went down.
  void batti(tasto_guida t) {
    presa p{tasto_tenuto{t}, [] { return true; }, ora_simulata, -1};
    p.tasto.tieni(true);
    prese.push_back(std::move(p));
  }
  // A touch: the key held 0.2 s.
  void tocca(tasto_guida t) {
    presa p{tasto_tenuto{t}, [] { return true; }, ora_simulata, ora_simulata + 0.2};
    p.tasto.tieni(true);
    prese.push_back(std::move(p));
  }
  bool tiene(tasto_guida t) const {
    return std::any_of(prese.begin(), prese.end(),
                       [t](const presa& p) { return p.tasto.t.codice == t.codice && p.tasto.t.shift == t.shift; });
  }
  bool mani_libere() const { return prese.empty() && clic_su_alle < 0; }
  void clic(const POINTAPI& c) {
    clic_dove = POINTAPI{c.x + 10, c.y + 10};
    Form_MouseDown(1, 0, clic_dove.x, clic_dove.y);
    clic_su_alle = ora_simulata + 0.2;
  }
  void clic_chiave() { clic(posizione_chiave_banco); }
  void mani() {
    for (auto it = prese.begin(); it != prese.end();) {
      if (it->lascia_alle < 0 && it->fino()) it->lascia_alle = ora_simulata + 0.3;
      if (it->lascia_alle >= 0 && ora_simulata >= std::max(it->lascia_alle, it->premuto_alle + 0.2)) {
        it->tasto.tieni(false);
        it = prese.erase(it);
      } else {
        ++it;
      }
    }
    if (clic_su_alle >= 0 && ora_simulata >= clic_su_alle) {
      Form_MouseUp(1, 0, clic_dove.x, clic_dove.y);
      clic_su_alle = -1;
    }
  }

  // The brake valve brought to a reading. The handle runs 0.8 bar a second and stops 0.3 s
  // after the hand sees the reading, so E (or D) is held until the reading is a quarter bar
  // short of the one wanted; a step smaller than that is a touch of 0.2 s (0.16 bar), and one
  // under a twelfth of a bar is left alone.
  void valvola_a(double bar) {
    if (tiene(FRENO_FRENA) || tiene(FRENO_SFRENA)) return;
    const double letta = valvola_letta(), scarto = letta - bar;
    if (std::fabs(scarto) < 0.08) return;
    const tasto_guida t = scarto > 0 ? FRENO_FRENA : FRENO_SFRENA;
    if (std::fabs(scarto) < 0.32) {
      tocca(t);
    } else if (scarto > 0) {
      tieni_fino(t, [bar] { return valvola_letta() <= bar + 0.24; });
    } else {
      tieni_fino(t, [bar] { return valvola_letta() >= bar - 0.24; });
    }
  }
  // The release: D held until the valve reads a quarter bar short of 5.1 bar, where the handle
  // then stays by itself.
  void sfrena() {
    if (valvola_letta() < 4.85) tieni_fino(FRENO_SFRENA, [] { return valvola_letta() >= 4.86; });
  }
  bool sfrenato() const { return !tiene(FRENO_SFRENA) && valvola_letta() >= 4.95; }
  void leva_su() { tieni_fino(COPPIA_SU, leva_a_meta); }
  void leva_al_primo() { tieni_fino(COPPIA_SU, leva_al_primo_segno); }
  // Away on the straight-air brake, as the next steps: the knob to its first mark (too little
  // to drag the unit through the brake), W until the handle is back, the knob to the middle.
  std::vector<passo> via_dal_moderabile(const std::string& nome, std::function<bool()> quando) {
    return {{nome + ": leva al primo segno", std::move(quando), [this] { leva_al_primo(); }},
            {nome + ": W", [this] { return mani_libere(); }, [this] { tieni_fino(MODERABILE_SFRENA, moderabile_sfrenato); }},
            {nome + ": leva", [this] { return mani_libere(); }, [this] { leva_su(); }}};
  }
  void leva_giu() { tieni_fino(COPPIA_GIU, leva_a_zero); }
  // The set speed brought to a reading of the V imp read-out. Up raises it by 5 km/h as the
  // lever is pushed and then by 5 every second, End lowers it the same way (Down would pull
  // the lever to the bottom, where the set speed drops to 0): a long way is held until 10 km/h
  // short, the rest struck 5 at a time, each touch once the read-out has shown the last.
  double velocita_voluta = NAN, ultimo_tocco = -1e9;
  void imposta(double kmh_) { velocita_voluta = kmh_; }
  bool impostata() const { return std::isnan(velocita_voluta); }
  void regola_velocita() {
    if (std::isnan(velocita_voluta) || tiene(VELOCITA_SU) || tiene(VELOCITA_MINIMO)) return;
    const double letta = velocita_impostata_letta();
    if (std::isnan(letta)) return;
    const double voluta = velocita_voluta, scarto = voluta - letta;
    if (scarto == 0) {
      velocita_voluta = NAN;
      return;
    }
    if (ora_simulata < ultimo_tocco + reazione_s()) return;
    ultimo_tocco = ora_simulata;
    if (scarto >= 20) tieni_fino(VELOCITA_SU, [voluta] { return velocita_impostata_letta() >= voluta - 10; });
    else if (scarto <= -20) tieni_fino(VELOCITA_MINIMO, [voluta] { return velocita_impostata_letta() <= voluta + 10; });
    else batti(scarto > 0 ? VELOCITA_SU : VELOCITA_MINIMO);
  }

  // --- what he is looking at -----------------------------------------------------------------
  double progressiva() const { return v_.progressiva(); }
  // The chainage row has reached a chainage along the run.
  bool passato(double metri) const {
    const double km = progressiva();
    return !std::isnan(km) && verso * (km - metri) >= 0;
  }
  std::function<bool()> dopo(double s) {
    return [this, s] { return ora_simulata >= t0 + s; };
  }
  bool fermo() const { return kmh() == 0; }
  // The departure: "Partenza consentita" on the panel (it blinks: seen once while the panel no
  // longer says "Attendere la partenza") and the doors-locked lamp.
  bool partenza_vista = false;
  bool partenza_consentita() {
    if (v_.mostra(138)) partenza_vista = true;
    if (v_.mostra(188)) partenza_vista = false;
    return partenza_vista && spia_porte_chiuse();
  }

  // --- braking for a stop --------------------------------------------------------------------
  // One application at the chainage, then the table once the stop panel shows the distance,
  // below 5 km/h 4.4 bar until the train stands, and while it stands.
  enum class frenata { no, prima, tabella, ultima, tenuta } fr = frenata::no;
  reazione vista_correzione;
  double obiettivo_correzione = 0, prossima_lettura = 0;
  // With a name, a picture of each station 150 m before its stopping point (VARDOMIX_FOTO).
  std::string foto_arrivi;
  int foto_arrivo_fatta = -1;
  void frena_per_fermata(double prima_frenata) {
    leva_giu();
    fr = frenata::prima;
    valvola_a(prima_frenata);
  }
  void frenatura(double adesso, double v) {
    if (fr == frenata::no) return;
    const double d = v_.punto_fermata();
    if (fr == frenata::prima && d < 1e8) {
      fr = frenata::tabella;
      std::printf("punto di fermata a %.0f m, %.1f km/h\n", d, v);
    }
    if (!foto_arrivi.empty() && d < 150 && foto_arrivo_fatta != fatte) {
      foto_arrivo_fatta = fatte;
      fotografa((foto_arrivi + std::to_string(fatte + 1)).c_str());
    }
    if (fr == frenata::tabella && v < 5) {
      fr = frenata::ultima;
      vista_correzione.azzera();
    }
    if (fr == frenata::tabella && vista_correzione.visto_alle < 0 && adesso >= prossima_lettura) {
      obiettivo_correzione = std::clamp(4.4 - (v - velocita_di_tabella(d)) / 30, 4.3, 4.8);
      prossima_lettura = adesso + 2;
      vista_correzione.pronto(true, adesso);
    }
    if (fr == frenata::ultima) obiettivo_correzione = 4.4;
    if (vista_correzione.pronto(fr == frenata::ultima, adesso)) {
      vista_correzione.azzera();
      valvola_a(obiettivo_correzione);
      if (fr == frenata::ultima) fr = frenata::tenuta;
    }
    if (fr == frenata::tenuta && fermo()) fr = frenata::no;
  }

  // --- the section's stops -------------------------------------------------------------------
  int fatte = 0;                       // stops made after the first station
  std::vector<double> errori_fermata;  // m from the stopping point at each stop
  double ora_ultima_fermata = -1;
  // The braking and the stop, the doors opened on the platform side; at the last stop the
  // evaluation's rows start being kept.
  void fermata_a(const fermata& f, bool ultima) {
    const std::string n = f.nome;
    copione.push_back({"frenatura per " + n, [this, &f] { return passato(f.frenatura_km); }, [this, &f] { frena_per_fermata(f.prima_frenata); }});
    copione.push_back({"fermo a " + n, [this] { return fermo(); }, [this, &f, ultima] {
                         ++fatte;
                         errori_fermata.push_back(distanza_punto_fermata);
                         partenza_vista = false;
                         batti(f.porte);
                         if (ultima) {
                           ora_ultima_fermata = ora_simulata;
                           valutazione.avvia();
                         }
                       }});
    porte_aperte(f.porte, "porte aperte a " + n);
  }
  // The doors opened: the doors-locked lamp goes out; if it is still lit two seconds after the
  // key (the train had not quite stood), the key again.
  void porte_aperte(tasto_guida porte, const std::string& nome) {
    copione.push_back({nome, [this] { return mani_libere() && (!spia_porte_chiuse() || ora_simulata >= t0 + 2); },
                       [this, porte] {
                         if (!spia_porte_chiuse()) return;
                         batti(porte);
                         ripeti_passo = true;
                       }});
  }
  // Away from a stop: with "Partenza consentita" and the doors-locked lamp, D to 5.1 bar, then
  // the blue knob to the middle mark.
  void partenza_da(const char* nome) {
    copione.push_back({std::string("partenza da ") + nome, [this] { return partenza_consentita(); }, [this] { sfrena(); }});
    copione.push_back({std::string("leva da ") + nome, [this] { return sfrenato(); }, [this] { leva_su(); }});
  }

  // --- the cab left at the end of the run ----------------------------------------------------
  // The change of cab: the reverser at neutral, the brake valve to its emergency position and
  // the brake pipe emptied, the cab signal off, GS and pantograph T1 off, the desk key out; the
  // batteries stay on for the other cab. Once the desk has stood so for 4 s, the end follows.
  double ora_cambio_banco = -1;
  void cambio_banco() {
    copione.push_back({"cambio di banco: N", [this] { return mani_libere(); }, [this] { batti(INVERTITORE_ZERO); }});
    copione.push_back({"cambio di banco: E a fondo", [this] { return mani_libere(); },
                       [this] { tieni_fino(FRENO_FRENA, valvola_a_fondo); }});
    copione.push_back({"cambio di banco: condotta a 0", [this] { return mani_libere() && condotta_letta() <= 0.1; },
                       [this] { batti(RS_ESCLUSA); }});
    copione.push_back({"cambio di banco: GS", [this] { return mani_libere() && !spia_rs_accesa(); }, [this] { batti(GS); }});
    copione.push_back({"cambio di banco: T1", [this] { return mani_libere(); }, [this] { batti(PANTOGRAFO_T1); }});
    copione.push_back({"cambio di banco: chiave", [this] { return mani_libere() && tensione_letta() <= 50; },
                       [this] { clic_chiave(); }});
    copione.push_back({"cambio di banco: chiave tolta", [this] { return mani_libere() && !chiave_inserita(); },
                       [this] { ora_cambio_banco = ora_simulata; }});
  }
  // The stabling: the reverser at neutral, the brake valve to its emergency position, the
  // spring brake on, the headlights off, GS and pantograph T1 off, the desk key out, then on
  // the further-controls panel the power-off button held until the left screen goes dark and
  // the battery switch off. Once all has stood so for 4 s, the end follows.
  double ora_stazionamento = -1;
  void stazionamento() {
    copione.push_back({"stazionamento: N", [this] { return mani_libere(); }, [this] { batti(INVERTITORE_ZERO); }});
    copione.push_back({"stazionamento: E a fondo", [this] { return mani_libere(); },
                       [this] { tieni_fino(FRENO_FRENA, valvola_a_fondo); }});
    copione.push_back({"stazionamento: freno a molla", [this] { return mani_libere(); }, [this] { batti(FRENO_A_MOLLA); }});
    copione.push_back({"stazionamento: fari", [this] { return mani_libere() && spia_freno_a_molla_accesa(); },
                       [this] { batti(FARI); }});
    copione.push_back({"stazionamento: GS", [this] { return mani_libere() && !spia_fari_accesa(); }, [this] { batti(GS); }});
    copione.push_back({"stazionamento: T1", [this] { return mani_libere(); }, [this] { batti(PANTOGRAFO_T1); }});
    copione.push_back({"stazionamento: chiave", [this] { return mani_libere() && tensione_letta() <= 50; },
                       [this] { clic_chiave(); }});
    // Pantograph T1 down opens the breaker, and ATT lights for about 10 s: the power-off button
    // works only after it, and held during it holds it back.
    copione.push_back({"stazionamento: ATT", [] { return !chiave_inserita() && spia_attesa(); }, [] {}});
    copione.push_back({"stazionamento: pannello", [this] { return mani_libere() && !spia_attesa(); },
                       [this] { batti(PANNELLO); }});
    copione.push_back({"stazionamento: spegnimento", [this] { return mani_libere(); },
                       [this] { tieni_fino(SPEGNIMENTO, [] { return !schermo_sinistro_acceso(); }); }});
    copione.push_back({"stazionamento: bipolare", [this] { return mani_libere(); }, [this] { batti(BIPOLARE); }});
    copione.push_back({"stazionamento: pannello chiuso", [this] { return mani_libere(); }, [this] {
                         batti(PANNELLO);
                         ora_stazionamento = ora_simulata;
                       }});
  }

  // --- the run -------------------------------------------------------------------------------
  size_t prossimo = 0;
  bool ripeti_passo = false;  // the step just done is to be done again on its cue
  int riarmi = 0, riconoscimenti = 0;
  // A driver who misses the cab signal's acknowledgements (the yellow button left alone) and
  // re-arms its brake only when a step of the section says so.
  bool senza_riconoscimento = false, senza_riarmo = false;
  double velocita_massima = 0, oltre_ammessa = 0, indietro = 0;
  double t0 = 0;  // the clock time of the last step done
  bool finito = false, domanda = false;
  double ora_valutazione = -1;
  long quadri = 0, quadri_fini = 0;
  // Called once a frame after the step and before the clock moves: a drive's own watching.
  std::function<void()> ogni_quadro;

  void corri(const std::string& percorso_iniziale) {
    CartellaProva cartella;
    ASSERT_TRUE(cartella.scrivi("scenari/percorso_iniziale.inf", percorso_iniziale));
    azzera_finestre_richieste();
    imposta_risposta_finestre([this](const std::string& prompt, int stile, const std::string&) {
      std::printf("finestra: %s\n", prompt.c_str());
      if ((stile & 7) == vbYesNo) domanda = true;
      return (stile & 7) == vbYesNo ? vbNo : risposta_predefinita(stile);
    });
    std::printf("reazione %.2f s\n", reazione_s());
    lettore_banco::seme();  // the seed printed before the drive

    reazione vista_passo, vista_riconoscimento, vista_riarmo;
    double riarmo_da = -1, avvio_da = -1, stampa = 0;
    static std::function<void(passo_corsa)> osserva;
    osserva = [&](passo_corsa p) {
      if (p == passo_corsa::avvio_finito) t0 = ora_simulata;
      if (p == passo_corsa::pausa) {
        // The evaluation stops the clock: the run is over.
        valutazione.sfoltisci();
        finito = valutazione.disegnata();
        esci_scenario = 1;
        tipo_mezzo = "";
      }
      if (p != passo_corsa::attesa) return;
      ++quadri;
      rilascia_battuti();
      valutazione.sfoltisci();
      if (ora_valutazione < 0 && valutazione.disegnata()) ora_valutazione = ora_simulata;
      v_.leggi();
      const double adesso = ora_simulata, v = tachimetro();
      velocita_massima = std::max(velocita_massima, kmh());
      indietro = std::min(indietro, kmh());
      const double ammessa = v_.velocita_ammessa();
      if (!std::isnan(ammessa) && kmh() > ammessa + 0.5) oltre_ammessa = std::max(oltre_ammessa, kmh() - ammessa);
      mani();
      regola_velocita();
      // The cab signal: Space while the yellow acknowledge button is lit; Ctrl+R once the blue
      // re-arm button stays lit (it blinks first).
      if (vista_riconoscimento.pronto(riconoscimento_acceso(), adesso)) {
        vista_riconoscimento.azzera();
        if (riconoscimento_acceso() && !tiene(RS_RICONOSCIMENTO) && !senza_riconoscimento) {
          batti(RS_RICONOSCIMENTO);
          ++riconoscimenti;
          std::printf("riconoscimento %7.1f s km %.3f codice %d\n", adesso - ora_zero, progressiva() / 1000, codice_rs);
        }
      }
      if (riarmo_acceso()) {
        if (riarmo_da < 0) riarmo_da = adesso;
      } else {
        riarmo_da = -1;
      }
      if (vista_riarmo.pronto(riarmo_da >= 0 && adesso - riarmo_da > 1.5, adesso)) {
        vista_riarmo.azzera();
        if (riarmo_acceso() && !tiene(RS_RIARMO) && !senza_riarmo) {
          batti(RS_RIARMO);
          ++riarmi;
        }
      }
      frenatura(adesso, v);
      // The steps of the section, each a reaction time after its cue.
      if (prossimo < copione.size() && vista_passo.pronto(copione[prossimo].quando(), adesso)) {
        vista_passo.azzera();
        copione[prossimo].fai();
        std::printf("%-34s %7.1f s %7.1f m %5.1f km/h km %.3f vimp %.0f leva %.2f valv %.2f cond %.2f pen %.1f err %.1f rs %d ir %d\n",
                    copione[prossimo].nome.c_str(), ora_simulata - ora_zero, posizione_treno, kmh(), progressiva() / 1000,
                    velocita_impostata_letta(), leva_coppia_automatica_disegnata, pressione_rubinetto_freno,
                    pressione_condotta, penalita_servizio, errori_conduzione, codice_rs, ir_chiuso);
        t0 = ora_simulata;
        if (ripeti_passo) ripeti_passo = false;
        else ++prossimo;
      }
      if (ogni_quadro) ogni_quadro();
      if (ora_simulata > stampa) {
        stampa = ora_simulata + (fermo() ? 20 : 5);
        std::printf("  %6.0f s %7.1f m %5.1f km/h amm %.0f d %.0f km %.3f vimp %.0f leva %.2f valv %.2f cond %.2f pen %.1f err %.1f rs %d\n",
                    ora_simulata - ora_zero, posizione_treno, kmh(), ammessa, v_.punto_fermata(), progressiva() / 1000,
                    velocita_impostata_letta(), leva_coppia_automatica_disegnata, pressione_rubinetto_freno,
                    pressione_condotta, penalita_servizio, errori_conduzione, codice_rs);
      }
      // The default 70 frames a second while a key is held, as the train starts (from the
      // lever to walking pace) and as it comes to rest; coarser frames while the driver waits
      // or runs with his hands still.
      if (avvio_da < 0 && !leva_a_zero() && kmh() < 5) avvio_da = adesso;
      if (kmh() >= 5 || leva_a_zero()) avvio_da = -1;
      const bool fine = !mani_libere() || avvio_da >= 0 || (fr != frenata::no && kmh() < 10);
      if (fine) ++quadri_fini;
      // Running at the set speed with nothing to do (no braking, no key, above 20 km/h): the
      // longest frames, as standing.
      const bool crociera = fr == frenata::no && kmh() >= 20;
      orologio_prova_avanza(fine ? quadro_ms : fermo() || crociera ? 500 : 250);
      if (ora_simulata > ora_limite) {
        esci_scenario = 1;
        tipo_mezzo = "";
      }
    };
    osservatore_corsa = [](passo_corsa p) { osserva(p); };
    orologio_prova_passo_lettura(0.02);
    Form_Load();
    orologio_prova_passo_lettura(1);
    osservatore_corsa = nullptr;
    imposta_risposta_finestre(nullptr);
    valutazione.ferma();
    std::printf("quadri %ld (%ld a 70 al secondo) passi %zu/%zu riarmi %d riconoscimenti %d massima %.1f km/h, "
                "oltre l'ammessa %.1f km/h, indietro %.2f km/h\n",
                quadri, quadri_fini, prossimo, copione.size(), riarmi, riconoscimenti, velocita_massima, oltre_ammessa,
                indietro);
    for (size_t i = 0; i < errori_fermata.size(); ++i) std::printf("fermata %zu: %.0f m dal punto\n", i + 1, errori_fermata[i]);
  }
};

// --- the chapter's two runs, as their cards drive them ----------------------------------------
// What a run's steps leave for its drive's checks.
struct note_corsa {
  double partenza_alle = -1;           // the first departure, clock seconds
  std::function<void()> alla_partenza;  // called as the unit leaves its first station
  bool visto_60 = false;               // the 4212: the works slow-down's 60 seen on the speed row
};

// Away from the first station, the doors open: the set speed for the way out, the reverser
// forward on "Partenza consentita" with the doors-locked lamp, the blue knob to the middle mark.
inline std::vector<passo> via_dalla_prima(macchinista_taf& m, note_corsa& n, double velocita_uscita) {
  return {{"V imp di uscita", [&m] { return m.mani_libere(); }, [&m, velocita_uscita] { m.imposta(velocita_uscita); }},
          {"partenza consentita", [&m] { return m.partenza_consentita() && m.impostata(); },
           [&m, &n] {
             n.partenza_alle = ora_simulata;
             if (n.alla_partenza) n.alla_partenza();
             m.batti(INVERTITORE_AVANTI);
           }},
          {"leva", [&m] { return m.mani_libere(); }, [&m] { m.leva_su(); }}};
}

// Regional 4212 (doc/taf.md, "Its drive: regional 4212"), from cold at Prato Centrale to the
// change of cab at Vernio: powered on and made ready in the card's order, the doors on the
// platform side at each stop, V imp 55 out of Prato and 85 on the line, the brake test at
// Vaiano with the unit held on the straight-air brake, the neutral section with the converter
// off and the breaker left open to Carmignanello (braked there on the air alone, from the
// stopping setting, and the breaker closed again standing), the works slow-down, the cab left
// for the other end.
inline void corsa_4212(macchinista_taf& m, note_corsa& n) {
  m.verso = -1;
  m.ora_zero = hms(7, 0, 0);
  m.ora_limite = hms(7, 44, 0);
  static const fermata fermate[] = {{"Prato Santa Lucia", 79600, PORTE_APRI_SX},
                                    {"Vaiano", 74200, PORTE_APRI_DX},
                                    // the breaker still open from the neutral section: no
                                    // electric brake, the stopping setting to begin with
                                    {"Carmignanello", 70200, PORTE_APRI_SX, 4.4},
                                    {"Vernio", 63750, PORTE_APRI_DX}};
  constexpr double velocita_uscita = 55, velocita_linea = 85;
  constexpr double neutro_km = 71000, avviso_rallentamento_km = 67450;
  m.copione = {
      // --- powering on: rows, panel, battery switch, power-on button until the waiting lamp ---
      {"righe", m.dopo(1), [&m] { m.batti(RIGA_PENALITA); }},
      {"velocita ammessa", [&m] { return m.mani_libere(); }, [&m] { m.batti(RIGA_VELOCITA); }},
      {"progressiva", [&m] { return m.mani_libere(); }, [&m] { m.batti(RIGA_PROGRESSIVA); }},
      {"pannello", [&m] { return m.mani_libere(); }, [&m] { m.batti(PANNELLO); }},
      {"bipolare", [&m] { return m.mani_libere(); }, [&m] { m.batti(BIPOLARE); }},
      {"accensione", [&m] { return m.mani_libere(); }, [&m] { m.tieni_fino(ACCENSIONE, spia_attesa); }},
      {"pannello chiuso", [&m] { return spia_attesa() && m.mani_libere(); }, [&m] { m.batti(PANNELLO); }},
      {"chiave", [&m] { return m.mani_libere(); }, [&m] { m.clic_chiave(); }},
      // --- the start-up sequence ends: the waiting lamp out, the left screen lit ---
      {"schermo sinistro", [&m] { return schermo_sinistro_acceso() && !spia_attesa() && m.mani_libere(); },
       [&m] { m.batti(PANTOGRAFO_T1); }},
      {"tensione di linea", [] { return tensione_letta() > 3000; },
       [&m] { m.tieni_fino(IR_CHIUSURA, [] { return !spia_ir_aperto(); }); }},
      {"interruttore chiuso", [&m] { return !spia_ir_aperto() && m.mani_libere(); }, [&m] { m.batti(GS); }},
      {"fari", [&m] { return m.mani_libere(); }, [&m] { m.batti(FARI); }},
      {"freno a molla", [&m] { return m.mani_libere(); }, [&m] { m.batti(FRENO_A_MOLLA); }},
      // --- the air: the spring-brake lamp out, then the bogie-braked lamp ---
      {"spia freno a molla spenta", [] { return !spia_freno_a_molla_accesa(); }, [] {}},
      {"carrello frenato spento", [] { return !spia_carrello_frenato_accesa(); }, [] {}},
      // --- standing at Prato Centrale: the doors opened on the platform side (right), the set
      // speed for the way out of the station ---
      {"porte aperte", [&m] { return m.mani_libere(); }, [&m] { m.batti(PORTE_APRI_DX); }},
  };
  for (const passo& p : via_dalla_prima(m, n, velocita_uscita)) m.copione.push_back(p);
  // Once the speed row shows more than 60.
  m.copione.push_back({"V imp 85", [] { return v_.velocita_ammessa() == 100; }, [&m] { m.imposta(velocita_linea); }});
  for (const fermata& f : fermate) {
    const bool ultima = &f == &fermate[std::size(fermate) - 1];
    const std::string nome = f.nome;
    m.fermata_a(f, ultima);
    if (ultima) break;
    if (nome == "Vaiano") {
      // The brake test the stop panel asks for, the train held meanwhile by the straight-air
      // brake: release, apply, release.
      m.copione.push_back({"prova freno: moderabile", [] { return v_.mostra(166); },
                           [&m] { m.tieni_fino(MODERABILE_FRENA, moderabile_a_fondo); }});
      m.copione.push_back({"prova freno: sfrenare", [&m] { return moderabile_a_fondo() && m.mani_libere(); },
                           [&m] { m.sfrena(); }});
      m.copione.push_back({"prova freno: frenare", [] { return v_.mostra(164); }, [&m] { m.valvola_a(4.0); }});
      m.copione.push_back({"prova freno: sfrenare ancora", [] { return v_.mostra(166); }, [&m] { m.sfrena(); }});
      m.copione.push_back({"prova freno eseguita", [] { return v_.mostra(168); }, [] {}});
      // The brake released by the test, the unit away on the straight-air brake.
      for (const passo& p : m.via_dal_moderabile("partenza da " + nome, [&m] { return m.partenza_consentita() && m.sfrenato(); }))
        m.copione.push_back(p);
      // The neutral section at km 70.590: passed with no current at all, the converter off;
      // the breaker opens in it and stays open to Carmignanello.
      m.copione.push_back({"tratto neutro: leva a 0", [&m] { return m.passato(neutro_km); }, [&m] { m.leva_giu(); }});
      m.copione.push_back({"tratto neutro: GS", [&m] { return leva_a_zero() && m.mani_libere(); }, [&m] { m.batti(GS); }});
    } else if (nome == "Carmignanello") {
      // Standing, the breaker closed again, the converter on, the reverser forward for the
      // departure.
      m.copione.push_back({"Carmignanello: N", [&m] { return m.mani_libere() && !spia_attesa(); },
                           [&m] { m.batti(INVERTITORE_ZERO); }});
      m.copione.push_back({"Carmignanello: I", [&m] { return m.mani_libere(); },
                           [&m] { m.tieni_fino(IR_CHIUSURA, [] { return !spia_ir_aperto(); }); }});
      m.copione.push_back({"Carmignanello: GS", [&m] { return !spia_ir_aperto() && m.mani_libere(); }, [&m] { m.batti(GS); }});
      m.copione.push_back({"Carmignanello: avanti", [&m] { return m.mani_libere() && m.partenza_consentita(); },
                           [&m] { m.batti(INVERTITORE_AVANTI); }});
      m.partenza_da(f.nome);
      // The works slow-down (60 km/h, km 66.450 to 65.950): the set speed down to 55 at its
      // warning board, back to 85 once the speed row shows more than 60 again.
      m.copione.push_back({"avviso del rallentamento: V imp 55", [&m] { return m.passato(avviso_rallentamento_km); },
                           [&m] { m.imposta(velocita_uscita); }});
      m.copione.push_back({"fine del rallentamento: V imp 85", [&n] {
                             if (v_.velocita_ammessa() <= 60) n.visto_60 = true;
                             return n.visto_60 && v_.velocita_ammessa() == 110;
                           },
                           [&m] { m.imposta(velocita_linea); }});
    } else {
      m.partenza_da(f.nome);
    }
  }
  // At Vernio the cab is changed for the way back.
  m.cambio_banco();
}

// Regional 6235 (doc/taf.md, "The regional 6235"), found ready at Borgonuovo Scalo, to its last
// stop at Molino del Sasso: the doors on the left and V imp 55 to leave, 75 once the speed row
// shows more than 60, the doors on the platform side at Pieve Sant'Andrea and Castagneto. The
// drive adds what is done at Molino.
inline void corsa_6235(macchinista_taf& m, note_corsa& n) {
  m.verso = 1;
  m.ora_zero = hms(9, 0, 0);
  m.ora_limite = hms(9, 40, 0);
  static const fermata fermate[] = {{"Pieve Sant'Andrea", 16600, PORTE_APRI_SX},
                                    {"Castagneto", 20950, PORTE_APRI_DX},
                                    {"Molino del Sasso", 25100, PORTE_APRI_DX}};
  constexpr double velocita_uscita = 55, velocita_linea = 75;
  m.copione = {
      {"righe", m.dopo(1), [&m] { m.batti(RIGA_PENALITA); }},
      {"velocita ammessa", [&m] { return m.mani_libere(); }, [&m] { m.batti(RIGA_VELOCITA); }},
      {"progressiva", [&m] { return m.mani_libere(); }, [&m] { m.batti(RIGA_PROGRESSIVA); }},
      // The unit is ready: the left screen lit, the line voltage on its needle, the breaker
      // closed (the IR lamp out), the headlights on.
      {"pronto", [&m] { return m.mani_libere() && schermo_sinistro_acceso() && tensione_letta() > 3000 && !spia_ir_aperto(); },
       [&m] { m.batti(PORTE_APRI_SX); }},
      {"porte aperte", [&m] { return m.mani_libere() && !spia_porte_chiuse(); }, [] {}},
  };
  for (const passo& p : via_dalla_prima(m, n, velocita_uscita)) m.copione.push_back(p);
  // Once the speed row shows more than 60.
  m.copione.push_back({"V imp 75", [] { return v_.velocita_ammessa() > 60; }, [&m] { m.imposta(velocita_linea); }});
  for (const fermata& f : fermate) {
    const bool ultima = &f == &fermate[std::size(fermate) - 1];
    m.fermata_a(f, ultima);
    if (!ultima) m.partenza_da(f.nome);
  }
}

}  // namespace
}  // namespace vardomix::leggimi_taf
