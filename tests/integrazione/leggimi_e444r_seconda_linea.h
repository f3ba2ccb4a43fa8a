#pragma once
// The manual's E.444R driver on the second line, at a person's pace: the regional 6231 (and
// the 6201) from Borgonuovo Scalo up to the terminus of Roccalta. He is the first line's
// driver (leggimi_e444r.h: the same hand, the same readings through the desk reader, the same
// steps), with what this line asks besides: the RS panel's PRE lamp and its pre-
// acknowledgement, the neutral section taken by hand, the light brake down a fall, the light
// train's own braking table, and the locomotive stabled or left for the other cab.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/form1.h"
#include "frame/stato_frame.h"
#include "tests/integrazione/leggimi_e444r.h"
#include "tests/integrazione/leggimi_valutazione.h"
#include "tests/integrazione/lettore_banco.h"
#include "view/stato_view.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e444r/tastiera_e444r.h"

namespace vardomix::leggimi_e444r_seconda_linea {
namespace {
using namespace leggimi_e444r;

// The installed key file 444r/tasti_444r.txt (shift bits: 1 Shift, 2 Ctrl).
constexpr tasto_guida PRERICONOSCI{32, 1};  // (16) Shift+Space: cab signal pre-acknowledge
constexpr tasto_guida T1{49, 0};            // (34) 1: pantograph switch T1
constexpr tasto_guida T2{50, 0};            // (35) 2: pantograph switch T2
constexpr tasto_guida GS{51, 0};            // (36) 3: switch GS
constexpr tasto_guida REC{54, 0};           // (38) 6: REC
constexpr tasto_guida PANNELLO{77, 0};      // (43) M: further-controls panel
constexpr tasto_guida BATTERIE{66, 0};      // (44) B: battery switch, panel open
constexpr tasto_guida FRENO_A_MANO{76, 0};  // (46) L: hand brake, panel open
constexpr tasto_guida INV_ZERO{78, 0};      // (20) N: reverser to 0
constexpr tasto_guida RS_MODO_0{48, 2};     // (11) Ctrl+0: cab signal off

// The desk as the driver reads it, besides what the first line's driver reads.
bool lampada_pre() { return rs_spia_prericonoscimento_disegnata == 1; }  // PRE, white, beside RIC
bool lampada_ria() { return rs_spia_riarmo_freno_disegnata == 1; }       // RIA, blue, beside PRE
// LINEA kV at 0: no pantograph on the wire.
bool linea_a_zero() {
  return lettore_banco::a_zero(tensione_voltmetro, lettore_banco::divisioni_e444r.voltmetro_linea);
}
// The brake pipe's needle of the double gauge, read now (bar).
double condotta_ora() { return lettore_banco::e444r_banco::condotta(); }

// The light train's braking table (the locomotive and three coaches): the speed on the
// speedometer against the metres to the stopping point, for the firm setting (4.6 bar) held.
// Such a short train's brake grips harder as the train slows: the table falls more steeply at
// the end than the first line's even one.
struct riga_tabella {
  double metri, kmh;
};
constexpr riga_tabella tabella_leggera[] = {{0, 0},     {5, 7},     {10, 10},   {15, 13},   {20, 15},
                                            {30, 18},   {40, 21},   {50, 23},   {75, 28},   {100, 32},
                                            {150, 38},  {200, 43},  {250, 48},  {300, 52},  {400, 59},
                                            {500, 67},  {600, 75},  {800, 88},  {1000, 100}};
double velocita_tabella_leggera(double metri) {
  const double m = std::max(0.0, metri);
  for (size_t i = 1; i < std::size(tabella_leggera); ++i) {
    const riga_tabella &a = tabella_leggera[i - 1], &b = tabella_leggera[i];
    if (m <= b.metri) return a.kmh + (b.kmh - a.kmh) * (m - a.metri) / (b.metri - a.metri);
  }
  return tabella_leggera[std::size(tabella_leggera) - 1].kmh;
}

// How the cold locomotive is woken (avvio_da_freddo): the 6201's start, or the older order of
// its card with the valve left at running, T1 after 7 and GS before 7 off, or no re-arm at all.
struct avvio_freddo {
  bool rubinetto_al_fermo = true;     // E held to the valve's stop first, D to running after Ctrl+R
  bool primo_alzamento_breve = true;  // 1 before 7, and at LINEA kV past 2.5 kV 7 off before 3
  bool riarmo = true;                 // Ctrl+R once RIA stays lit
};

struct autista_seconda_linea : guida_leggimi {
  leggimi_valutazione::registro_valutazione registro;
  double discesa = 0;  // down a fall, the limit held with the light brake: on 2 below, off 6 below
  leggimi_valutazione::reazione r_piu, r_meno, r_applica;
  // The braking for a stop: the stopping point's chainage (from the timetable's table), and
  // whether the first application has been made.
  double km_punto = 0;
  bool applicata = false;
  // A train running in under the table makes its first application once the needle is within
  // this many km/h of it; one walking in at sight within `entro_a_passo` (its brake takes as
  // long to bite).
  double entro_alla_riga = 3, entro_a_passo = 8;

  autista_seconda_linea() {
    con_linea_avanti = true;
    crescente = true;
    segui_frenata = [this] { segui_tabella_leggera(); };
    tabella_frenata = tabella_prudente;
    oltre_da = sotto_da_m = 30;
    // The light train's brake answers very differently up and down a grade, some seconds
    // after each touch: the driver watches the needle for a few seconds and judges by where it
    // and the train will be his reaction and 2 s more on; the light setting once it will be
    // more than 1 km/h under the table there. He brings the last metres in at 13 km/h, so that
    // the light step is in before the train is down to 10 (stopped on a firmer brake it jolts),
    // and only a train then far under the table (5 km/h) takes the band's edge.
    anticipo_s = leggimi_valutazione::reazione_s() + 2;
    tachimetro_osservato.finestra_s = 5;
    sotto_leggera = 1;
    fine_kmh = 13;
    fine_leggera_sotto = 5;
    // The light train's brake bites harder as it slows: a touch is left a little longer.
    attesa_tocco = 2.5;
    metri_frenata = [this] { return metri_al_punto(); };
    ogni_quadro_prova = [this] {
      registro.sfoltisci();
      luce_in_discesa();
    };
  }

  // A cue in kilometres, on the chainage row.
  static std::function<bool()> al_km(double km) {
    return [km] { return progressiva_mostrata() >= km - 1e-9; };
  }
  void aggiungi(const std::string& nome, std::function<bool()> quando, std::function<void()> fai) {
    guida_leggimi::aggiungi({{nome, std::move(quando), std::move(fai)}});
  }
  using guida_leggimi::aggiungi;

  // From a chainage on, below `kmh_tetto` as well as below the rows, up to the next braking.
  void sotto_da(double km, double kmh_tetto) {
    nota("km " + std::to_string(km) + ": sotto " + std::to_string(int(kmh_tetto)), al_km(km),
         [this, kmh_tetto] { tetto = kmh_tetto; });
  }
  // From `km_da` to `km_a`, down a fall, the light brake to hold `kmh_limite`.
  void freno_in_discesa(double km_da, double km_a, double kmh_limite) {
    nota("km " + std::to_string(km_da) + ": discesa", al_km(km_da), [this, kmh_limite] { discesa = kmh_limite; });
    aggiungi("km " + std::to_string(km_a) + ": fine discesa", al_km(km_a), [this] {
      discesa = 0;
      if (!rubinetto_in_marcia()) valvola(5.1);
    });
  }
  void luce_in_discesa() {
    if (discesa <= 0 || !valvola_ferma()) return;
    const double v = tachimetro_letto();
    if (su_spunto(r_piu, v >= discesa - 2 && rubinetto_in_marcia())) valvola(4.8);
    if (su_spunto(r_meno, v <= discesa - 6 && !rubinetto_in_marcia())) valvola(5.1);
  }
  // The pre-acknowledgement at a chainage, with PRE lit.
  void prericonoscimento(double km) {
    aggiungi("km " + std::to_string(km) + ", PRE accesa: Maiusc+Spazio", [km] { return al_km(km)() && lampada_pre(); },
             [] { colpo(PRERICONOSCI); });
  }
  // The neutral section: F1 at `km_f1`, coasting to the board, O there with the COMB. lever at
  // 0, I held past it until IR AP goes out, then F3.
  void tratto_neutro(double km_f1, double km_tabella, double km_chiusura) {
    lettore_banco::tasto_mano& I = tasto(TASTO_I);
    aggiungi("F1: in deriva fino alla sezione", al_km(km_f1), [this] {
      tieni_sotto = false;
      lento = false;
      colpo(TASTO_F1);
    });
    aggiungi("tabella, COMB. a 0: O", [km_tabella] { return al_km(km_tabella)() && combinatore_a_0(); }, [] { colpo(TASTO_O); });
    aggiungi("km chiusura: I", al_km(km_chiusura), [&I] { I.premi(); });
    guida_leggimi::aggiungi({{"IR AP spenta", [] { return !spia_ir_ap_accesa(); }, [&I] { I.lascia_alla_lettura(); }, true}});
    aggiungi("F3", [] { return true; }, [this] {
      colpo(TASTO_F3);
      tieni_sotto = true;
    });
  }

  // Braking for a stop (its stopping point at `km_punto` on the chainage row): at the braking
  // chainage `km` F1 and the first application, the table followed from there on the chainage
  // row against the stopping point, then on the stop-distance row. `km` 0: the train runs in
  // under the table; F1 when the stop-distance row appears, the application once the needle
  // comes within 3 km/h of the table (a train walking in at sight walks on under power, F1
  // and the application once within 8 km/h). `sotto_alla_fine`: the km/h kept under the
  // table in the last 100 m (more where the braking runs down a fall).
  void frenata_leggera(const std::string& stazione, double km, double punto, int numero, bool ultima = false,
                       double sotto_alla_fine = 1) {
    // `a_passo`: a train walking in at sight (under 30 km/h, F1 and F3 about it) walks on so
    // up to the first application: coasting at that pace it could stop short.
    auto inizio = [this, punto, sotto_alla_fine](bool a_passo = false) {
      sotto_fine = sotto_alla_fine;
      lento = false;
      km_punto = punto;
      tocco_alle = -1;
      ultimi_metri = false;
      frenatura = true;
      if (a_passo) return;
      tieni_sotto = false;
      tetto = 1e9;
      colpo(TASTO_F1);
    };
    if (km > 0) {
      aggiungi("km " + std::to_string(km) + " per " + stazione + ": F1 ed E", al_km(km), [this, inizio] {
        inizio();
        applicata = true;
        valvola(4.6);
        prossima_correzione = adesso() + 6;
      });
    } else {
      aggiungi("riga del punto di fermata per " + stazione + ": F1", [] { return punto_fermata_mostrato() < 1e8; },
               [this, inizio] {
                 inizio(tetto <= 30);
                 applicata = false;
               });
    }
    arrivo(stazione, numero, ultima ? &registro : nullptr);
    if (ultima) nota("alla fermata: valutazione registrata", [] { return true; }, [this] { registro.avvia(); });
  }
  // The metres to the stopping point: the stop-distance row, or before it the chainage row
  // against the stopping point's chainage.
  double metri_al_punto() const {
    const double d = punto_fermata_mostrato();
    if (d < 1e8) return d;
    return (km_punto - progressiva_mostrata()) * 1000;
  }

  // The light train's table, followed as the first line's (segui_tabella: firm and light
  // settings by single touches), on a table a twentieth under the light train's own, with the
  // needle watched for a few seconds and met ahead (anticipo_s): a hand that reads the needle
  // a few km/h out and touches a reaction time late keeps the train at or under the table,
  // rarely over it. Before 700 m to go the first application is held as it is: far out a gap
  // of a few km/h is made up by the table's steep part at the end. The light train's brake
  // bites harder as it slows, so the firmer and the lighter-still settings serve down to 30 m
  // to go. A train that ran in under the table brakes once the needle comes within 3 km/h of
  // it (8 for one walking in at sight: its brake takes as long to bite).
  static double tabella_prudente(double metri) { return 0.95 * velocita_tabella_leggera(metri); }
  void segui_tabella_leggera() {
    const double d = metri_al_punto(), v = tachimetro_letto();
    if (!valvola_ferma()) return;
    if (!applicata) {
      if (su_spunto(r_applica, v >= tabella_prudente(d) - (tieni_sotto ? entro_a_passo : entro_alla_riga))) {
        if (tieni_sotto) {
          tieni_sotto = false;
          tetto = 1e9;
          colpo(TASTO_F1);
        }
        applicata = true;
        valvola(4.6);
        prossima_correzione = adesso() + 6;
      }
      return;
    }
    if (d > 700) return;
    segui_tabella();
  }

  // At the terminus, the locomotive stabled for the day: REC off, the brake valve to 3.4 bar
  // and the pipe down to it, GS and the raised pantograph's switch off, the hand brake wound
  // on, the batteries off, the panel closed.
  void stazionamento() {
    aggiungi("6: REC spento", [] { return fermo_letto(); }, [] { colpo(REC); });
    aggiungi("E: rubinetto a 3,4 bar", [] { return !spia_rec_accesa(); }, [this] { valvola(3.4); });
    aggiungi("condotta a 3,5 bar: 3 (GS)", [this] { return valvola_ferma() && condotta_letta() <= 3.5; }, [] { colpo(GS); });
    aggiungi("2 (T2) o 1 (T1)", [] { return true; }, [] { pantografi_giu(); });
    aggiungi("LINEA kV a 0: M", [] { return linea_a_zero(); }, [] { colpo(PANNELLO); });
    aggiungi("L: freno a mano", [] { return true; }, [] { colpo(FRENO_A_MANO); });
    aggiungi("B: batterie", [] { return lettore_banco::freno_a_mano_dato(); }, [] { colpo(BATTERIE); });
    aggiungi("M: pannello chiuso", [] { return true; }, [] { colpo(PANNELLO); });
    nota("valutazione", [this] { return registro.disegnata(); });
  }
  // At the terminus, the cab left for the other end: REC off, reverser to 0, the brake valve
  // to the emergency stop and the pipe empty, the cab signal off, GS and the raised
  // pantograph's switch off, the desk key taken out (a click on it); the batteries stay on for
  // the other cab.
  void cambio_banco() {
    aggiungi("6: REC spento", [] { return fermo_letto(); }, [] { colpo(REC); });
    aggiungi("N: invertitore a 0", [] { return !spia_rec_accesa(); }, [] { colpo(INV_ZERO); });
    aggiungi("E: rubinetto in rapida", [] { return !invertitore_in_av(); }, [this] { valvola(2.75); });
    aggiungi("condotta vuota: Ctrl+0", [this] {
      return valvola_ferma() && lettore_banco::al_segno(condotta_letta(), 0, lettore_banco::divisioni_e444r.doppio_manometro);
    }, [] { colpo(RS_MODO_0); });
    aggiungi("3 (GS)", [] { return true; }, [] { colpo(GS); });
    aggiungi("2 (T2) o 1 (T1)", [] { return true; }, [] { pantografi_giu(); });
    aggiungi("LINEA kV a 0: clic sulla chiave del banco", [] { return linea_a_zero(); }, [] {
      e444r_mouse_premuto(1, 0, float(posizione_chiave_banco.x + 8), float(posizione_chiave_banco.y + 8));
      e444r_mouse_rilasciato(1, 0, 0, 0);
    });
    nota("valutazione", [this] { return registro.disegnata(); });
  }
  // The cold locomotive woken, from the valve to the re-arm. The cab signal, powered with the
  // battery, brakes for its first minute (RIA blinking, then steady): with the brake valve at
  // running it feeds the vented pipe from the main reservoirs, so the valve is held at its
  // emergency stop first (E, the handle below the quadrant's 3.0 tick) and brought to running
  // (D) only after Ctrl+R. M, B, 9 once the battery voltmeter is past 18 V, 1 (T1), 7 (the
  // first-raising compressor: the panel has no gauge of its reservoir; with T1 up first it
  // passes 6.5 bar some 20 s after 7, while LINEA kV passes 2.5 kV some 11 s after it), 7 off
  // and 3 (GS) once LINEA kV is past 2.5 kV, I held until IR AP goes out, REC and F, the hand
  // brake off, M once its wheel has stopped, W held until the straight-air handle reads off,
  // Ctrl+R once RIA has been steady 1.5 s, then D. `al_riarmo` runs as Ctrl+R is struck.
  void avvio_da_freddo(avvio_freddo o = {}, std::function<void()> al_riarmo = [] {}) {
    constexpr tasto_guida cc{57, 0};               // (49) 9: control circuits
    constexpr tasto_guida primo_alzamento{55, 0};  // (45) 7: first-raising compressor, panel open
    constexpr tasto_guida fari{70, 0};             // (41) F: dipped headlights
    namespace b = lettore_banco::e444r_banco;
    lettore_banco::tasto_mano& W = tasto(TASTO_W);
    lettore_banco::tasto_mano& I = tasto(TASTO_I);
    lettore_banco::tasto_mano& E = tasto(TASTO_E);
    if (o.rubinetto_al_fermo) {
      aggiungi("E tenuto", [] { return true; }, [&E] { E.premi(); });
      aggiungi({{"rubinetto al fermo", [] { return b::freno_continuo() < 2.9; }, [&E] { E.lascia_alla_lettura(); }, true}});
    }
    aggiungi("M: pannello", [] { return true; }, [] { colpo(PANNELLO); });
    aggiungi("B: batterie", [] { return true; }, [] { colpo(BATTERIE); });
    aggiungi("9: CC", [] { return b::voltmetro_batterie() > 18; }, [] { colpo(cc); });
    if (o.primo_alzamento_breve) aggiungi("1: T1", [] { return true; }, [] { colpo(T1); });
    aggiungi("7: primo alzamento", [] { return true; }, [] { colpo(primo_alzamento); });
    if (!o.primo_alzamento_breve) aggiungi("1: T1", [] { return true; }, [] { colpo(T1); });
    if (o.primo_alzamento_breve) {
      aggiungi("LINEA kV su: 7 spento", [] { return b::voltmetro_linea() > 2500; }, [] { colpo(primo_alzamento); });
      aggiungi("3 (GS)", [] { return true; }, [] { colpo(GS); });
    } else {
      aggiungi("LINEA kV su: 3 (GS)", [] { return b::voltmetro_linea() > 2500; }, [] { colpo(GS); });
      aggiungi("7: primo alzamento spento", [] { return true; }, [] { colpo(primo_alzamento); });
    }
    aggiungi("I tenuto", [] { return true; }, [&I] { I.premi(); });
    aggiungi({{"IR AP spenta", [] { return !spia_ir_ap_accesa(); }, [&I] { I.lascia_alla_lettura(); }, true}});
    aggiungi("6: REC, F: fari", [] { return true; }, [] {
      colpo(REC);
      colpo(fari);
    });
    aggiungi("L: freno a mano", [] { return true; }, [] { colpo(FRENO_A_MANO); });
    aggiungi("M: pannello chiuso", [] { return lettore_banco::freno_a_mano_tolto(); }, [] { colpo(PANNELLO); });
    aggiungi("W tenuto", [] { return true; }, [&W] { W.premi(); });
    aggiungi({{"moderabile sfrenato",
               [] { return lettore_banco::al_segno(b::freno_moderabile(), 0, lettore_banco::e444r_quadrante_freno_moderabile); },
               [&W] { W.lascia_alla_lettura(); }, true}});
    if (!o.riarmo) return;
    auto ria_da = std::make_shared<double>(-1);
    aggiungi("RIA fissa: Ctrl+R", [ria_da] {
      if (!lampada_ria()) *ria_da = -1;
      else if (*ria_da < 0) *ria_da = adesso();
      return *ria_da >= 0 && adesso() - *ria_da > 1.5;
    }, [al_riarmo] {
      colpo(CTRL_R);
      al_riarmo();
    });
    // Re-armed: the valve back to running (D held to the green band's 5.0 tick).
    if (o.rubinetto_al_fermo) aggiungi("D: rubinetto in marcia", [] { return true; }, [this] { valvola(5.1); });
  }
  // The pantograph switches that are on (their levers up on the desk), turned off.
  static void pantografi_giu() {
    if (interruttore_t1 == 1) colpo(T1);
    if (interruttore_t2 == 1) colpo(T2);
  }
};

// Where a caller's own steps go in along a run (corsa_6231): called with
// "stop:<station>" (its spaces written "_") once the arrival at each stop is in the steps, and
// with "km:36.000", where the train coasts to the neutral section from; the run goes no further
// once it returns false.
using luogo_corsa = std::function<bool(const std::string&)>;
inline bool ovunque(const std::string&) { return true; }

// From the departure out of Faggeto to the stop at Roccalta, as the 6231's and the 6201's cards
// drive it: Ca' di Lupo braked for from `km_ca_di_lupo`, the neutral section, the loops, the
// pre-acknowledgements and the light brake down the fall, the stops numbered on from Faggeto's
// fourth. False where `qui` stopped it.
bool da_faggeto_a_roccalta(autista_seconda_linea& g, double km_ca_di_lupo, const luogo_corsa& qui) {
  struct fermata_leggimi { const char* nome; double km, punto; };
  const fermata_leggimi fermate[] = {{"Ca' di Lupo", km_ca_di_lupo, 34.298}, {"Rocca Vecchia", 0, 38.736},
                                     {"Poggio Alto", 41.990, 43.275}, {"Roccalta Scalo", 0, 47.986},
                                     {"Roccalta", 0, 49.830}};
  for (int s = 0; s < 5; ++s) {
    if (s == 1) {
      g.sotto_da(35.000, 60);
      if (!qui("km:36.000")) return false;
      g.tratto_neutro(36.000, 36.110, 36.500);
      g.prericonoscimento(36.950);
    }
    if (s == 2) g.freno_in_discesa(40.600, 41.300, 90);
    if (s == 3) g.prericonoscimento(46.050);
    if (s == 4) g.prericonoscimento(48.650);
    // Poggio Alto is braked for down the 8 per mille fall: there the last 100 m 2 km/h under
    // the table.
    g.frenata_leggera(fermate[s].nome, fermate[s].km, fermate[s].punto, s + 5, s == 4, s == 2 ? 2 : 1);
    std::string nome = fermate[s].nome;
    std::replace(nome.begin(), nome.end(), ' ', '_');
    if (!qui("stop:" + nome)) return false;
    if (s == 4) break;
    g.partenza_consentita(fermate[s].nome);
    // Out of Rocca Vecchia's loop REGOL. A stays at 300 through the 30 of the turnouts, and
    // out of Roccalta Scalo's up to km 48.250, past them.
    if (s == 1)
      g.avvio(true, [] { return velocita_ammessa_mostrata() > 60; });
    else if (s == 3)
      g.avvio(true, [] { return progressiva_mostrata() >= 48.250; });
    else
      g.avvio(true);
  }
  return true;
}

// The 6231 as its card drives it, from the load at Borgonuovo Scalo to the stop at Roccalta
// (the stabling left to the caller): the rows, the start, the nine stops on the light train's
// table, the limits.
void corsa_6231(autista_seconda_linea& g, const luogo_corsa& qui = ovunque) {
  g.righe(true);
  g.partenza_consentita("Borgonuovo Scalo");
  g.avvio(false);
  // The braking points, and each station's stopping point, from the timetable's table.
  struct fermata_leggimi { const char* nome; double km, punto; };
  static const fermata_leggimi fermate[] = {{"Pieve Sant'Andrea", 16.600, 17.248}, {"Castagneto", 20.945, 21.698},
                                            {"Molino del Sasso", 25.065, 25.848}, {"Faggeto", 29.370, 30.148}};
  for (int s = 0; s < 4; ++s) {
    g.frenata_leggera(fermate[s].nome, fermate[s].km, fermate[s].punto, s + 1);
    std::string nome = fermate[s].nome;
    std::replace(nome.begin(), nome.end(), ' ', '_');
    if (!qui("stop:" + nome)) return;
    g.partenza_consentita(fermate[s].nome);
    g.avvio(true);
  }
  da_faggeto_a_roccalta(g, 33.710, qui);
}

constexpr tasto_guida ESC{27, 0};  // closes the document

bool documento_aperto_con(const char* testo) { return Form1.Text1.Visible() && Form1.Text1.Text().find(testo) != std::string::npos; }
bool messaggio_aperto_con(const char* testo) {
  return Form1.RichTextBox2.Visible() && Form1.RichTextBox2.Text().find(testo) != std::string::npos;
}
// The fallen fir come round the curve: its picture loaded and drawn ahead.
bool abete_in_vista() {
  if (progressiva_mostrata() <= 22.6) return false;
  for (size_t k = 1; k <= 20; ++k)
    if (immagini_attive[k] != 0) return true;
  return false;
}

// The 6201 as its card drives it, from the cold locomotive at Borgonuovo Scalo to the stop
// before the fallen fir and the chained 6201B's load there, five minutes later: the start from
// cold, the rows, the written order at Pieve Sant'Andrea read and put away (Esc), the
// pre-acknowledgement over the cab-signal works, Castagneto, then at sight below 30 until the
// fir shows. `qui` as in corsa_6231, called with "ready" once the cold start's steps are in,
// "stop:Pieve_Sant'Andrea" once the order is on the screen, "stop:fir" once the train stands
// before the tree and "chained" once the 6201B has loaded.
bool corsa_6201_all_abete(autista_seconda_linea& g, const luogo_corsa& qui = ovunque) {
  g.avvio_da_freddo();
  if (!qui("ready")) return false;
  g.righe(true);
  g.partenza_consentita("Borgonuovo Scalo");
  g.avvio(false);
  g.frenata_leggera("Pieve Sant'Andrea", 16.500, 17.248, 1);
  g.nota("messaggio del DCO", [] { return messaggio_aperto_con("prescrizione"); });
  g.nota("prescrizione consegnata", [] { return documento_aperto_con("PRESCRIZIONE DI MOVIMENTO"); });
  if (!qui("stop:Pieve_Sant'Andrea")) return false;
  g.aggiungi("letta: Esc", [] { return true; }, [] { colpo(ESC); });
  g.partenza_consentita("Pieve Sant'Andrea");
  g.avvio(true);
  // The imposed 120 (RIC acknowledged as always), PRE at the NC board, the drop to no code.
  g.prericonoscimento(19.150);
  g.frenata_leggera("Castagneto", 20.945, 21.698, 2);
  g.partenza_consentita("Castagneto");
  // Below the order's 30 from the start: its stretch begins 100 m on.
  g.nota("sotto 30 dalla partenza", [] { return true; }, [&g] { g.tetto = 30; });
  g.avvio(true, nullptr, true);
  g.aggiungi("l'abete oltre la curva: F1 ed E", abete_in_vista, [&g] {
    g.lento = false;
    g.tieni_sotto = false;
    colpo(TASTO_F1);
    g.valvola(4.6);
  });
  g.nota("fermo davanti all'abete", [] { return fermo_letto(); }, [&g] { g.valvola(4.5); });
  if (!qui("stop:fir")) return false;
  // The chained 6201B: the same place, five minutes later, the straight-air brake on.
  g.nota("6201B caricato", [] { return nome_treno == "6201B"; }, [&g] { g.in_attesa = false; });
  return qui("chained");
}

// The 6201B as the 6201's card drives it, from its load before the fallen fir (the straight-air
// brake on) to the stop at Roccalta (the change of cab left to the caller): at sight below 30 to
// Molino del Sasso, Faggeto, Ca' di Lupo's protecting signal closing in front of the train and
// passed with the dispatcher's consent, then as the 6231 (`qui` as there). Its stops are
// numbered on from the 6201's two.
void corsa_6201b(autista_seconda_linea& g, const luogo_corsa& qui = ovunque) {
  lettore_banco::tasto_mano& W = tasto(TASTO_W);
  g.nota("a vista: sotto i 30", [] { return true; }, [&g] { g.tetto = 30; });
  // Away as from a grade (the brake valve loads at running): notch 1 while the straight-air
  // brake still holds the train, then that brake off; at sight, below 30 km/h, up to Molino del
  // Sasso.
  g.aggiungi({
      {"invertitore avanti", [] { return rubinetto_in_marcia(); }, [] { colpo(CTRL_SU); }},
      {"F3", [] { return invertitore_in_av(); }, [] { colpo(TASTO_F3); }},
      {"tacca 1: W", [] { return tacca_mostrata() == 1; }, [&g, &W] {
         g.km_tacca_1 = progressiva_mostrata();
         W.premi();
       }},
      {"moderabile sfrenato",
       [] { return lettore_banco::al_segno(lettore_banco::e444r_banco::freno_moderabile(), 0, lettore_banco::e444r_quadrante_freno_moderabile); },
       [&W] { W.lascia_alla_lettura(); }, true},
      {"50 m: su", [&g] { return std::abs(progressiva_mostrata() - g.km_tacca_1) >= 0.050; }, [&g] { g.su.premi(); }},
      {"REGOL. A a 650", [] { return regolazione_a_650(); }, [&g] {
         g.su.lascia_alla_lettura();
         g.tieni_sotto = true;
       }, true},
  });
  // In at the 30 of the order, walking on past the stop-distance row, the application once
  // the needle comes within 8 km/h of the table.
  g.frenata_leggera("Molino del Sasso", 0, 25.848, 3);
  g.partenza_consentita("Molino del Sasso");
  g.avvio(true);
  // Faggeto, in the tunnel, braked for 50 m earlier than in the 6231: from 29.370 a driver who
  // answers 2 s late can run past it.
  g.frenata_leggera("Faggeto", 29.320, 30.148, 4);
  g.partenza_consentita("Faggeto");
  g.avvio(true);
  g.aggiungi("75 dopo l'avviso di Ca' di Lupo: F1 ed E", [] { return progressiva_mostrata() > 31.9 && codice_rs_visualizzato == 75; },
             [&g] {
               g.lento = false;
               g.tieni_sotto = false;
               colpo(TASTO_F1);
               g.valvola(4.6);
             });
  g.aggiungi("sotto i 30: E a 4,8", [] { return tachimetro_letto() < 30; }, [&g] { g.valvola(4.8); });
  g.nota("fermo davanti al segnale chiuso", [] { return fermo_letto(); }, [&g] { g.valvola(4.5); });
  g.nota("messaggio della chiusura", [] { return messaggio_aperto_con("via impedita"); });
  g.sotto_da(32.000, 30);
  g.avvio(true, nullptr, true);
  // Past the signal with the whole train, below 60 to Ca' di Lupo, braked for from 33.800 (500 m
  // out: at 60 the table is met early, with room to ease in the last 100 m).
  g.sotto_da(32.950, 60);
  da_faggeto_a_roccalta(g, 33.800, qui);
}

}  // namespace
}  // namespace vardomix::leggimi_e444r_seconda_linea
