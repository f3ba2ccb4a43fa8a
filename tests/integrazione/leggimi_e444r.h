#pragma once
// The manual's E.444R driver: a scenario started as shipped, driven at the program's default
// 70 frames a second through the main window's key handlers with the installed key file's
// codes, looking only at what the manual tells the driver to look at: the texts drawn on the
// view (the stop and departure panel, the information rows), the speedometer, the brake
// valve and brake pipe gauges, the cab signal's alarm.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "documents/informazioni.h"
#include "frame/avvio.h"
#include "frame/form1.h"
#include "frame/orologio_simulato.h"
#include "frame/stato_frame.h"
#include "frame/testi.h"
#include "platform/finestre_messaggio.h"
#include "platform/orologio.h"
#include "scenario/stato_scenario.h"
#include "scenery/stations/stato_stations.h"
#include "supervision/codici_oggetti.h"
#include "supervision/ricerca_oggetti.h"
#include "supervision/stato_supervision.h"
#include "tests/integrazione/guida_tasti.h"
#include "tests/integrazione/leggimi_valutazione.h"
#include "tests/integrazione/lettore_banco.h"
#include "tests/support/cartella_prova.h"
#include "vehicles/e444r/corsa_e444r.h"
#include "vehicles/e444r/stato_e444r.h"

namespace vardomix::leggimi_e444r {
namespace {

// The installed key file 444r/tasti_444r.txt (shift bits: 1 Shift, 2 Ctrl).
constexpr tasto_guida SPAZIO{32, 0};               // (15) acknowledge
constexpr tasto_guida CTRL_R{82, 2};               // (14) cab-signal brake reset
constexpr tasto_guida CTRL_F6{117, 2};             // (6) information row: penalties
constexpr tasto_guida CTRL_F8{119, 2};             // (8) information row: permitted speed
constexpr tasto_guida CTRL_F9{120, 2};             // (9) information row: line speed 1,000 m ahead
constexpr tasto_guida CTRL_F10{121, 2};            // (10) information row: chainage
constexpr tasto_guida CTRL_SU{38, 2};              // (21) reverser forward
constexpr tasto_guida TASTO_E{69, 0};              // (23) brake valve towards braking, held
constexpr tasto_guida TASTO_D{68, 0};              // (24) brake valve towards release, held
constexpr tasto_guida TASTO_W{87, 0};              // (25) straight air brake: release, held
constexpr tasto_guida TASTO_O{79, 0};              // (39) open the main breaker
constexpr tasto_guida TASTO_I{73, 0};              // (40) close the main breaker, held
constexpr tasto_guida TASTO_F1{112, 0};            // (27) combination 0
constexpr tasto_guida TASTO_F3{114, 0};            // (28) series
constexpr tasto_guida TASTO_F4{115, 0};            // (29) parallel
constexpr tasto_guida FRECCIA_SU{38, 0};           // (30) more starting current, held
constexpr tasto_guida FRECCIA_GIU{40, 0};          // (31) less starting current, held
constexpr tasto_guida FRECCIA_DESTRA{39, 0};       // (32) field weakening one step more

constexpr double quadro_ms = 1000.0 / 70;  // the default frame rate

double adesso() { return ora_simulata; }
constexpr double hms(int h, int m, int s) { return h * 3600.0 + m * 60 + s; }

// The texts drawn on the view this frame, as drawn.
bool pannello_mostra(const std::string& t) { return lettore_banco::pannello_mostra(t); }
bool partenza_consentita_mostrata() { return pannello_mostra(testi(138)); }
bool attendere_mostrato() { return pannello_mostra(testi(188)); }
// The stop-distance row, "Punto di fermata m N": N, or a large number when it is not shown.
double punto_fermata_mostrato() { return lettore_banco::punto_fermata(); }
// An information row's value, by its caption: "  <caption>   <value>".
double riga_informazioni(int voce) { return lettore_banco::riga(voce); }
double velocita_ammessa_mostrata() { return riga_informazioni(120); }
double progressiva_mostrata() { return riga_informazioni(124); }

class LeggimiE444R : public ::testing::Test {
 protected:
  // `iniziale`: the first-scenario file to write, empty for the program's own default.
  void prepara(const std::string& iniziale) {
    if (!iniziale.empty()) { ASSERT_TRUE(cartella.scrivi("scenari/percorso_iniziale.inf", iniziale)); }
  }
  void SetUp() override {
    rispondi_come_la_guida();
  }
  void TearDown() override {
    fine_della_guida();
  }
  CartellaProva cartella;
};

// One step of the manual: it waits until `quando` holds (what the driver sees), then acts. At
// a person's pace the action comes a reaction time after the cue was first seen; a held key
// let go at a reading (`alla_lettura`) is let go at the reading.
struct passo_leggimi {
  std::string nome;
  std::function<bool()> quando;
  std::function<void()> fai;
  bool alla_lettura = false;
};

// The speed the manual's braking table gives for a distance to the stopping point: an even
// braking of about 0.33 m/s² (300 m 50 km/h, 200 m 41, 100 m 29, 50 m 21, 20 m 13).
double velocita_tabella(double metri) { return 3.6 * std::sqrt(2 * 0.33 * std::max(0.0, metri)); }

// The hand: every key the driver uses, held at least 0.2 s, let go when due.
lettore_banco::mano& mano_e444r() {
  static lettore_banco::mano m;
  return m;
}
lettore_banco::tasto_mano& tasto(tasto_guida t) { return mano_e444r().tasto(t); }
// A key struck: pressed, let go 0.2 s on.
void colpo(tasto_guida t) { mano_e444r().batti(t); }

// What the E.444R's desk shows, as the driver reads it: the needles and the levers on their
// scales once a frame, as a person looks at them (lettore_banco).
struct banco_letto {
  double v = 0;          // speedometer, km/h
  double valvola = 5.1;  // the FRENO CONTINUO handle on its quadrant, bar
  double condotta = 5;   // the double gauge's brake-pipe needle, bar
  double cilindri = 0;   // CIL. gauges, bar
  double regol = 300;    // the REGOL. A handle on its scale, A
  double inv = 0;        // the INV. lever: 0 IND, 0.5 at 0, 1 AV
  double comb = 0;       // the COMB. lever: 0 … 1 in quarters
  void leggi() {
    namespace b = lettore_banco::e444r_banco;
    v = b::tachimetro();
    valvola = b::freno_continuo();
    condotta = b::condotta();
    cilindri = b::cilindri();
    regol = b::regolazione_avviamento();
    inv = b::leva_invertitore();
    comb = b::leva_combinazione();
  }
};
banco_letto letto;

// Each drive that includes this header reads only some of these; the others stay unused there.
[[maybe_unused]] double tachimetro_letto() { return letto.v; }
[[maybe_unused]] bool fermo_letto() { return lettore_banco::al_segno(letto.v, 0, lettore_banco::divisioni_e444r.tachimetro); }
[[maybe_unused]] double condotta_letta() { return letto.condotta; }
[[maybe_unused]] bool cilindri_a_zero() { return lettore_banco::al_segno(letto.cilindri, 0, lettore_banco::divisioni_e444r.cilindri); }
bool riga_mostrata(int voce) { return lettore_banco::riga_mostrata(voce); }
bool spia_ric_accesa() { return rs_spia_riconoscimento_disegnata == 1; }   // RIC, yellow
[[maybe_unused]] bool spia_ria_accesa() { return rs_spia_riarmo_freno_disegnata == 1; }  // RIA, blue
[[maybe_unused]] bool spia_ir_ap_accesa() { return ir_chiuso_disegnato == 0; }  // IR AP, red
[[maybe_unused]] bool spia_rec_accesa() { return spia_rec_disegnata == 1; }      // REC, yellow
bool invertitore_in_av() { return lettore_banco::al_segno(letto.inv, 1, 0.5); }      // INV. lever at AV
bool combinatore_a_0() { return lettore_banco::al_segno(letto.comb, 0, 0.25); }      // COMB. lever at 0
[[maybe_unused]] bool combinatore_in_s() { return lettore_banco::al_segno(letto.comb, 0.5, 0.25); }  // COMB. lever at S
// The REGOL. A handle at its 300 and 650 marks.
bool regolazione_a_300() { return lettore_banco::al_segno(letto.regol, 300, lettore_banco::e444r_scala_regolazione); }
bool regolazione_a_650() { return lettore_banco::al_segno(letto.regol, 650, lettore_banco::e444r_scala_regolazione); }
// The notch display: the notch digits, or the blinking bar of the traction interlock.
int tacca_mostrata() { return trazione_inserita == 1 ? tacca : 0; }
[[maybe_unused]] bool blocco_trazione_mostrato() { return display_interdizione_trazione == 1; }
// The brake valve's handle in its green running band past the 5.0 tick: running.
bool rubinetto_in_marcia() { return letto.valvola >= 5.05; }
// The arrival time drawn in the evaluation ("Arrivo alla stazione finale alle ore  H : M : S"),
// in seconds of the day; -1 when not drawn.
[[maybe_unused]] double arrivo_disegnato(const std::vector<chiamata_gdi>& disegni) {
  const std::string c = testi(98) + "  ";
  for (const chiamata_gdi& k : disegni) {
    if (k.tipo != tipo_chiamata_gdi::testo || k.testo.rfind(c, 0) != 0) continue;
    int h = 0, m = 0, sec = 0;
    if (std::sscanf(k.testo.c_str() + c.size(), "%d : %d : %d", &h, &m, &sec) == 3) return hms(h, m, sec);
  }
  return -1;
}

// The brake valve brought to a setting read on its quadrant. The handle runs 0.8 bar a second
// while E or D is held and stops when the key goes up, 0.3 s after the hand sees the reading:
// some 0.24 bar further. So the key is held until the handle reads a quarter bar short of the
// setting (E let go as the handle leaves the green band rests at step 2), or, back to running,
// until it reaches the 5.0 tick; a step under 0.3 bar is the shortest touch (0.2 s, some
// 0.16 bar, one step of the quadrant), and a reading within 0.1 bar of the setting is left alone.
struct mano_rubinetto {
  double obiettivo = 0;  // the setting the hand works towards, bar; 0: none
  static lettore_banco::tasto_mano& E() { return tasto(TASTO_E); }
  static lettore_banco::tasto_mano& D() { return tasto(TASTO_D); }
  void verso(double bar) { obiettivo = bar; }
  bool ferma() const { return obiettivo == 0 && !E().giu && !D().giu; }
  // A touch of E (firmer, -1) or D (lighter, +1).
  void tocco(int senso) {
    lettore_banco::tasto_mano& k = senso < 0 ? E() : D();
    k.premi();
    k.lascia();
  }
  void ogni_quadro() {
    if (obiettivo == 0) return;
    lettore_banco::tasto_mano &e = E(), &d = D();
    if (e.giu || d.giu) {
      if (e.tenuto() && letto.valvola <= obiettivo + 0.25) e.lascia_alla_lettura();
      // To running the handle is let go at the green band's 5.0 tick: it runs on to 5.1 by
      // itself, where let go short of the tick it would stay below 5.0, traction locked.
      const double lascia_d = obiettivo >= 5.05 ? 4.95 : obiettivo - 0.25;
      if (d.tenuto() && letto.valvola >= lascia_d) d.lascia_alla_lettura();
      return;
    }
    const double scarto = letto.valvola - obiettivo;
    if (std::abs(scarto) < 0.1) {
      obiettivo = 0;
      return;
    }
    lettore_banco::tasto_mano& k = scarto > 0 ? e : d;
    k.premi();
    if (std::abs(scarto) < 0.3) k.lascia();
  }
};

// The manual's driver. The steps are built from the manual's paragraphs: the start from a
// station, the braking for a stop; between the steps he answers the cab signal's alarm with
// Space, and holds the keys the steps leave held. He acts a reaction time
// (VARDOMIX_REAZIONE_S) after each cue; a held key is let go 0.3 s after its reading.
struct guida_leggimi {
  std::vector<passo_leggimi> passi;
  double t0 = 0;
  int fermate = 0;        // stops made within 10 m
  std::vector<double> scarti;  // the stop-distance row at each stop
  int quadri = 0;
  bool frenatura = false;  // the braking table is being followed
  bool fino = false;       // the end of the braking: the valve left alone
  double prossima_correzione = 0;  // no change of the valve before this (the brake takes hold)
  double prossima_stampa = 0;
  mano_rubinetto rubinetto;
  lettore_banco::tasto_mano& su = tasto(FRECCIA_SU);
  lettore_banco::tasto_mano& giu = tasto(FRECCIA_GIU);
  bool lento = false;      // coarse frames allowed (cruising)
  bool tieni_sotto = false;  // F1 at the permitted speed less margine_f1 km/h, F3 again margine_f3 below it
  double margine_f1 = 5, margine_f3 = 15;
  bool con_linea_avanti = false;  // the limit held is the lower of the permitted speed and the line speed ahead
  double tetto = 1e9;             // a limit the manual gives over a stretch, besides the rows
  bool crescente = false;         // the chainage grows along the line
  double ora_fine = 0;     // the drive gives up at this time of day
  std::function<void()> ogni_quadro_prova = [] {};  // the test's own checks, every frame
  // The braking after the first application, when a drive's train wants its own method (the
  // table of segui_tabella otherwise).
  std::function<void()> segui_frenata;
  // The table segui_tabella follows (km/h against the metres to go) and where the driver reads
  // the metres to go: the first line's table on the stop-distance row, unless a drive sets its own.
  std::function<double(double)> tabella_frenata = velocita_tabella;
  std::function<double()> metri_frenata = punto_fermata_mostrato;
  bool in_attesa = false;  // standing, waiting for "Partenza consentita": coarse frames
  bool risponde_rs = true;  // RIC answered with Space (a test may leave a cue unanswered)
  double km_tacca_1 = 0;   // the chainage row when notch 1 came in
  leggimi_valutazione::reazione r_passo, r_rs, r_f1, r_f3;

  // A cue that must still hold when the hand acts: ready a reaction time after it was first
  // seen, forgotten as soon as it no longer holds.
  bool su_spunto(leggimi_valutazione::reazione& r, bool visto) {
    if (!visto) {
      r.azzera();
      return false;
    }
    return r.pronto(true, adesso());
  }

  std::function<bool()> dopo(double s) {
    return [this, s] { return adesso() >= t0 + s; };
  }
  void aggiungi(std::vector<passo_leggimi> p) { passi.insert(passi.end(), p.begin(), p.end()); }
  void valvola(double p) { rubinetto.verso(p); }
  bool valvola_ferma() const { return rubinetto.ferma(); }

  // A note of the drive itself, not the driver's: taken in the frame its cue holds.
  void nota(const std::string& nome, std::function<bool()> quando, std::function<void()> fai = [] {}) {
    aggiungi({{nome, std::move(quando), std::move(fai), true}});
  }
  // "Before your first drive": the penalty, permitted-speed (and line-speed) and chainage rows,
  // each key pressed only when its row is not already showing.
  void righe(bool linea_avanti = false) {
    struct riga { tasto_guida tasto; int voce; };
    std::vector<riga> r{{CTRL_F6, 116}, {CTRL_F8, 120}};
    if (linea_avanti) r.push_back({CTRL_F9, 122});
    r.push_back({CTRL_F10, 124});
    std::function<bool()> spunto = [] { return true; };  // the view is up
    for (const riga& k : r) {
      aggiungi({{"riga " + std::to_string(k.voce), spunto, [k] {
                   if (!riga_mostrata(k.voce)) colpo(k.tasto);
                 }}});
      spunto = [k] { return riga_mostrata(k.voce); };
    }
    nota("righe mostrate", spunto, [this] { in_attesa = true; });
  }
  void partenza_consentita(const std::string& stazione) {
    nota("partenza consentita a " + stazione, [] { return partenza_consentita_mostrata(); }, [this] {
      lento = false;
      in_attesa = false;
      frenatura = fino = false;
    });
  }
  // Away on notch 1, the starting current raised 50 m on to the REGOL. A handle's 650 mark;
  // after a stop first the handle back to 300 and the brake valve to running. From then on 5
  // to 15 km/h below the permitted-speed row. `su_quando`: the handle raised only once that
  // shows, and below the rows from notch 1; `piano`: under a low limit, no cruising at 40.
  void avvio(bool dopo_fermata, std::function<bool()> su_quando = nullptr, bool piano = false) {
    if (dopo_fermata)
      aggiungi({
          {"giu: REGOL. A a 300", [] { return true; }, [this] { giu.premi(); }},
          {"REGOL. A a 300", [] { return regolazione_a_300(); }, [this] { giu.lascia_alla_lettura(); }, true},
          {"D: rubinetto in marcia", [this] { return !giu.giu; }, [this] { valvola(5.1); }},
      });
    else
      aggiungi({{"invertitore avanti", [] { return true; }, [] { colpo(CTRL_SU); }}});
    aggiungi({
        {"F3", dopo_fermata ? std::function<bool()>([this] { return valvola_ferma() && rubinetto_in_marcia(); })
                            : std::function<bool()>([] { return invertitore_in_av(); }),
         [] { colpo(TASTO_F3); }},
        {"tacca 1", [] { return tacca_mostrata() == 1; }, [this, su_quando] {
           km_tacca_1 = progressiva_mostrata();
           if (su_quando) tieni_sotto = true;
         }, true},
        {su_quando ? "su" : "50 m: su",
         su_quando ? su_quando : [this] { return std::abs(progressiva_mostrata() - km_tacca_1) >= 0.050; },
         [this] { su.premi(); }},
        {"REGOL. A a 650", [] { return regolazione_a_650(); }, [this] {
           su.lascia_alla_lettura();
           tieni_sotto = true;
         }, true},
    });
    if (!piano) nota("40 km/h", [] { return tachimetro_letto() >= 40; }, [this] { lento = true; });
  }
  // Braking for a stop from the chainage `km`: F1 and the brake valve to 4.6 bar, the table
  // from the stop-distance row on; `km` 0: a train already coasting brakes at the row.
  // Stopped, the brake held at 4.5 bar. `registro`: the last station, where the evaluation
  // follows the stop. `sotto_alla_fine`: the km/h kept under the table in the last 100 m.
  void frenata(const std::string& stazione, double km, int numero,
               leggimi_valutazione::registro_valutazione* registro = nullptr, double sotto_alla_fine = 1) {
    auto inizio = [this, registro, sotto_alla_fine] {
      sotto_fine = sotto_alla_fine;
      lento = false;
      tieni_sotto = false;
      if (registro) registro->avvia();
    };
    if (km > 0) {
      aggiungi({{"km " + std::to_string(km) + " per " + stazione + ": F1 ed E",
                 [this, km] { return crescente ? progressiva_mostrata() >= km : progressiva_mostrata() <= km; },
                 [this, inizio] {
                   inizio();
                   colpo(TASTO_F1);
                   valvola(4.6);
                 }}});
      nota("riga del punto di fermata", [] { return punto_fermata_mostrato() < 1e8; }, [this] { frenatura = true; });
    } else {
      aggiungi({{"riga del punto di fermata per " + stazione + ": E", [] { return punto_fermata_mostrato() < 1e8; },
                 [this, inizio] {
                   inizio();
                   valvola(4.6);
                   frenatura = true;
                 }}});
    }
    arrivo(stazione, numero, registro);
  }
  // Out of Vaiano, as the 544's card takes it: F1 and O at once at the neutral section's board
  // (km 70.890), I held past the section until IR AP goes out, coasting up the grade; then the
  // stop at Carmignanello on the 11 per mille climb, which stops the train by itself: the last
  // metres on the band's edge, however near the table.
  void sezione_neutra_e_carmignanello() {
    lettore_banco::tasto_mano& I = tasto(TASTO_I);
    aggiungi({{"km 70.890: F1", [] { return progressiva_mostrata() <= 70.890; }, [this] {
                 lento = false;
                 tieni_sotto = false;
                 colpo(TASTO_F1);
               }},
              {"COMB. a 0: O", [] { return combinatore_a_0(); }, [] { colpo(TASTO_O); }}});
    nota("IR AP accesa", [] { return spia_ir_ap_accesa(); });
    aggiungi({{"km 70.500: I", [] { return progressiva_mostrata() <= 70.500; }, [&I] { I.premi(); }},
              {"IR AP spenta", [] { return !spia_ir_ap_accesa(); }, [&I] { I.lascia_alla_lettura(); }, true}});
    nota("REC accesa", [] { return spia_rec_accesa(); }, [this] { lento = true; });
    nota("salita: ultimi metri al bordo della fascia", [] { return true; }, [this] { fine_leggera_sotto = -100; });
    frenata("Carmignanello", 0, 3);
    nota("ultimi metri: di nuovo al gradino 1", [] { return true; }, [this] { fine_leggera_sotto = 3; });
  }
  // The brake test, as the 544's card gives it: "Prova freno: sfrenare", the valve to running;
  // "Prova freno: frenare", to just past step 4; "sfrenare" again, to running.
  void prova_freno() {
    aggiungi({{"prova freno: sfrenare", [] { return pannello_mostra(testi(166)); }, [this] { valvola(5.1); }},
              {"prova freno: frenare", [] { return pannello_mostra(testi(164)); }, [this] { valvola(4.2); }},
              {"prova freno: sfrenare di nuovo", [] { return pannello_mostra(testi(166)); }, [this] { valvola(5.1); }}});
    nota("prova freno eseguita", [] { return pannello_mostra(testi(168)); });
  }
  // Each stop judged: within 10 m of its stopping point, and counted. A run that only brings the
  // train somewhere for other steps (the card-step test's) leaves that to the drives.
  bool giudica_fermate = true;
  // Stopped at a station: the brake held at 4.5 bar, the stop-distance row read. `registro`:
  // the last station, where the evaluation follows.
  void arrivo(const std::string& stazione, int numero, leggimi_valutazione::registro_valutazione* registro = nullptr) {
    aggiungi({{"fermo a " + stazione, [] { return fermo_letto(); }, [this, stazione, numero] {
                 frenatura = fino = ultimi_metri = false;
                 in_attesa = true;
                 valvola(4.5);
                 const double d = punto_fermata_mostrato();
                 std::printf("fermata %d a %s: punto di fermata m %.0f\n", numero, stazione.c_str(), d);
                 scarti.push_back(d);
                 if (!giudica_fermate) return;
                 EXPECT_LE(std::abs(d), 10) << stazione;
                 if (std::abs(d) <= 10) ++fermate;
                 EXPECT_EQ(fermate, numero);
               }, true}});
    if (!registro) nota("attendere la partenza a " + stazione, [] { return attendere_mostrato(); });
  }

  // What the desk shows that the drive's log follows: the cab signal's lamps, the traction
  // interlock, the line voltage and the REC lamp.
  void sorveglia() const {
    static int codice = -3, ric = -3, blocco = -3, rec = -3, linea = -3, ammessa = -3;
    if (ammessa != velocita_ammessa) {
      ammessa = velocita_ammessa;
      std::printf("  velocita ammessa %d a %.1f m %.1f km/h\n", ammessa, posizione_treno, kmh());
    }
    const int l = tensione_voltmetro > 1000 ? 1 : 0;
    if (codice != codice_rs_visualizzato || ric != rs_spia_riconoscimento_disegnata ||
        blocco != display_interdizione_trazione || rec != spia_rec || linea != l) {
      std::printf("  banco: codice %d RIC %d blocco %d REC %d linea %.0f V a %.1f m %.1f km/h\n", codice_rs_visualizzato,
                  rs_spia_riconoscimento_disegnata, display_interdizione_trazione, spia_rec, tensione_voltmetro,
                  posizione_treno, kmh());
      codice = codice_rs_visualizzato;
      ric = rs_spia_riconoscimento_disegnata;
      blocco = display_interdizione_trazione;
      rec = spia_rec;
      linea = l;
    }
  }

  // The table's braking, read on the speedometer against the stop-distance row. The driver
  // looks twice a second and moves the valve by single touches between its steps 2 (firm,
  // 4.6 bar) and 1 (light, 4.75): more than 1 km/h over the table, firm; more than 2 under,
  // light; far under the table beyond 100 m the band's edge, till it is near the table again;
  // beyond 100 m and far over it step 3; the touch a reaction time after the look, the next look
  // 2 s after a touch (the brake takes hold). At 15 m to go or at 10 km/h the valve brought to
  // step 1 (a train stopped on a firm brake jolts), or to the band's edge if the train is then
  // more than 3 km/h under the table (else it stops short), and then left alone.
  double tocco_alle = -1;
  int tocco_senso = 0;
  // Where the firmer and the lighter-still settings serve: beyond `oltre_da` metres, more than
  // `oltre_di` km/h over the table; beyond `sotto_da_m`, more than `sotto_di` under it. A person
  // reacting 2 s late brings a train that drifts under the table between 200 and 100 m to go
  // short of the point on the light brake: the band's edge serves there too.
  double oltre_da = 100, oltre_di = 4;
  double sotto_fine = 1;  // km/h the train is kept under the table in the last 100 m
  double sotto_da_m = 100, sotto_di = 5;
  // After each touch the valve is left alone this long while the brake takes hold (s).
  double attesa_tocco = 2;
  // The last metres begin at `fine_m` to go or at `fine_kmh` on the speedometer.
  double fine_m = 15, fine_kmh = 10;
  bool ultimi_metri = false;
  // The last metres begun more than `fine_leggera_sotto` km/h under the table: the valve
  // lighter still (the band's edge), where the train allows it.
  bool fine_leggera_ammessa = true, fine_leggera = false;
  double fine_leggera_sotto = 3;
  // The light setting once the needle is more than this many km/h under the table.
  double sotto_leggera = 2;
  // A driver who watches the needle for a few seconds (`anticipo_s` > 0) rather than glancing
  // at it: he reads where it stands from the last seconds' glances, and judges the brake by
  // where the needle and the train will be `anticipo_s` on at the rate the needle falls, against
  // the table there (the brake answers seconds after a touch: the table is met ahead, not
  // where the train stands). 0: one glance, against the table here.
  double anticipo_s = 0;
  lettore_banco::ago_osservato tachimetro_osservato;
  void segui_tabella() {
    const double d = metri_frenata(), q = letto.valvola;
    double v = tachimetro_letto(), v_avanti = v, d_avanti = d;
    if (anticipo_s > 0) {
      const lettore_banco::ago_osservato::retta r = tachimetro_osservato.linea();
      v = r.ora;
      v_avanti = std::max(0.0, v + r.pendenza * anticipo_s);
      d_avanti = d - (v + v_avanti) / 2 / 3.6 * anticipo_s;
    }
    if (adesso() >= prossima_stampa) {
      prossima_stampa = adesso() + 1;
      std::printf("   freno d %.0f v %.1f (%.1f) tab %.1f rub %.2f (%.2f) cond %.2f avanti %.0f %.1f tab %.1f\n", d, v, kmh(),
                  tabella_frenata(d), q, pressione_rubinetto_freno, pressione_condotta, d_avanti, v_avanti,
                  tabella_frenata(d_avanti));
    }
    if ((d <= fine_m || v <= fine_kmh) && !ultimi_metri) {
      // The last metres: the valve brought to the light setting touch by touch (eased from
      // firmer, or firmer from the all-but-off edge of the band), then left alone, so that the
      // train comes to rest on a light brake.
      ultimi_metri = true;
      // A touch towards the light brake already on its way goes on: it is what the last metres
      // want.
      if (tocco_senso < 0) tocco_alle = -1;
      fine_leggera = fine_leggera_ammessa && v < tabella_frenata(d) - fine_leggera_sotto;
    }
    if (tocco_alle >= 0) {
      if (adesso() < tocco_alle) return;
      rubinetto.tocco(tocco_senso);
      tocco_alle = -1;
      if (!ultimi_metri) prossima_correzione = adesso() + attesa_tocco;
      return;
    }
    if (ultimi_metri) {
      if (!valvola_ferma()) return;
      const bool a_posto = fine_leggera ? q >= 4.85 : q >= 4.7 && q < 4.85;
      if (a_posto) {
        fino = true;
        return;
      }
      tocco_senso = q < (fine_leggera ? 4.85 : 4.7) ? +1 : -1;
      tocco_alle = adesso() + leggimi_valutazione::reazione_s();
      return;
    }
    if (adesso() < prossima_correzione || !valvola_ferma()) return;
    prossima_correzione = adesso() + 0.5;
    // Two settings: firm (the handle at 4.6 bar) and light (4.75); beyond 100 m to go
    // (`oltre_da`), with the train well over the table, a firmer one (4.45). In the last 100 m
    // the train kept a little under the table (`sotto_fine`): a brake takes seconds to bite,
    // and a train late there runs past.
    const double tab = tabella_frenata(d_avanti) - (d < 100 ? sotto_fine : 0);
    v = v_avanti;
    const bool molto_oltre = d > oltre_da && v > tab + oltre_di;
    const double piu_ferma = molto_oltre ? 4.45 : 4.6;
    int senso = 0;
    if (q < piu_ferma - 0.12) senso = +1;  // (the firmer touch reads 4.35 to 4.45)
    else if (v > tab + 1 && q > piu_ferma + 0.08) senso = -1;
    else if (v < tab - sotto_leggera && q < 4.68) senso = +1;
    // Far under the table with more than 100 m to go (`sotto_da_m`), lighter still (the handle
    // at the green band's edge, the brake all but off), light again once the needle is within
    // 4 km/h of it or 100 m are left.
    else if (d > sotto_da_m && v < tab - sotto_di && q < 4.85) senso = +1;
    else if (q >= 4.85 && (v > tab - sotto_di + 1 || d <= sotto_da_m)) senso = -1;
    if (senso == 0) return;
    tocco_senso = senso;
    tocco_alle = adesso() + leggimi_valutazione::reazione_s();
  }

  // The log of a braking and of its release, once a second while the brake pipe is below
  // running or the valve away from it and the train moves: what the brake does, for the manual's
  // bite and release times.
  double prossimo_registro_freno = 0;
  void registra_freno() const {
    if (kmh() < 0.5 || (pressione_condotta > 4.97 && pressione_rubinetto_freno > 5.05 && pressione_manometro_cilindri < 0.01))
      return;
    std::printf("   aria %.1f s v %.2f km/h rub %.2f cond %.2f cil %.2f\n", adesso(), kmh(), pressione_rubinetto_freno,
                pressione_condotta, pressione_manometro_cilindri);
  }
  void ogni_quadro() {
    letto.leggi();
    tachimetro_osservato.guarda(adesso(), letto.v);
    sorveglia();
    if (adesso() >= prossimo_registro_freno) {
      prossimo_registro_freno = adesso() + 1;
      registra_freno();
    }
    rilascia_battuti();
    mano_e444r().ogni_quadro();
    if (risponde_rs && su_spunto(r_rs, spia_ric_accesa())) {
      colpo(SPAZIO);
      r_rs.azzera();
    }
    if (tieni_sotto && valvola_ferma()) {
      double limite = velocita_ammessa_mostrata();
      if (con_linea_avanti) limite = std::min(limite, riga_informazioni(122));
      limite = std::min(limite, tetto);
      const double v = tachimetro_letto();
      if (su_spunto(r_f1, v >= limite - margine_f1 && !combinatore_a_0())) colpo(TASTO_F1);
      if (su_spunto(r_f3, v < limite - margine_f3 && combinatore_a_0())) colpo(TASTO_F3);
    }
    if (frenatura && !fino) {
      if (segui_frenata) segui_frenata();
      else segui_tabella();
    }
    rubinetto.ogni_quadro();
  }

  // The manual's E.444R driver at a person's pace.
  static guida_leggimi a_passo_di_persona() { return guida_leggimi{}; }

  void stampa_passo(const std::string& nome) const {
    std::printf("%-34s %8.1f s %7.1f m %5.1f km/h rubinetto %.2f condotta %.2f RS %d tacca %d REGOL %.0f penalita %.1f errori %.2f cpu %.1f\n",
                nome.c_str(), adesso(), posizione_treno, kmh(), pressione_rubinetto_freno, pressione_condotta,
                codice_rs_visualizzato, tacca, corrente_regolazione, penalita_servizio, errori_conduzione,
                std::clock() / double(CLOCKS_PER_SEC));
  }
  // The worst stop, m from the stopping point.
  double peggiore() const {
    double m = 0;
    for (double d : scarti) m = std::max(m, std::abs(d));
    return m;
  }

  void guida() {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::printf("reazione %.2f s\n", leggimi_valutazione::reazione_s());
    lettore_banco::seme();  // the seed printed before the drive
    size_t prossimo = 0;
    static std::function<void(passo_corsa)> osserva;
    osserva = [&](passo_corsa p) {
      if (p == passo_corsa::avvio_finito) {
        t0 = adesso();
        // Where the line's departure signals stand (the sections holding one), for the cards.
        std::printf("segnali di partenza ai metri:");
        for (int k = 0; k < 2000; ++k)
          if (tratto_contiene(k, oggetto_segnale_partenza)) std::printf(" %d", k * 50);
        std::printf("\n");
      }
      if (p == passo_corsa::pausa) {
        esci_scenario = 1;
        tipo_mezzo = "";
        richiesta_carica_scenario = 0;
      }
      if (p != passo_corsa::attesa) return;
      ++quadri;
      ogni_quadro();
      ogni_quadro_prova();
      while (prossimo < passi.size()) {
        const passo_leggimi& passo = passi[prossimo];
        const bool visto = passo.quando();
        if (!(!passo.alla_lettura ? r_passo.pronto(visto, adesso()) : visto)) break;
        passo.fai();
        r_passo.azzera();
        if (!passo.nome.empty()) stampa_passo(passo.nome);
        t0 = adesso();
        ++prossimo;
      }
      static double pen = 0, err = 0;
      if (penalita_servizio != pen || errori_conduzione != err) {
        std::printf("  penalita %.1f errori %.2f a %.1f m %.1f km/h\n", penalita_servizio, errori_conduzione,
                    posizione_treno, kmh());
        pen = penalita_servizio;
        err = errori_conduzione;
      }
      // 70 frames a second while a hand is on a key or the notches move; cruising 4, standing
      // for the dwell 10; otherwise the eye's 20.
      const bool fermo_in_attesa = kmh() == 0 && ((fermate > 0 && attendere_mostrato()) || (in_attesa && valvola_ferma()));
      static int tacca_vista = -1;
      static double ora_tacca = -100;
      if (tacca != tacca_vista) {
        tacca_vista = tacca;
        ora_tacca = adesso();
      }
      const bool tacche_in_moto = adesso() - ora_tacca < 2;
      const bool mani_ferme = !mano_e444r().occupata() && valvola_ferma();
      orologio_prova_avanza(!mani_ferme || tacche_in_moto ? quadro_ms
                            : lento                      ? 250
                            : fermo_in_attesa            ? 100
                                                         : lettore_banco::sguardo_ms);
      if (prossimo == passi.size() || adesso() > ora_fine) {
        esci_scenario = 1;
        tipo_mezzo = "";
        richiesta_carica_scenario = 0;
      }
    };
    osservatore_corsa = [](passo_corsa p) { osserva(p); };
    Form_Load();
    EXPECT_EQ(prossimo, passi.size()) << "stuck at: " << (prossimo < passi.size() ? passi[prossimo].nome : "");
    EXPECT_FALSE(fine_programma);
    std::printf("peggiore fermata %.0f m\n", peggiore());
  }
};

}  // namespace
}  // namespace vardomix::leggimi_e444r
