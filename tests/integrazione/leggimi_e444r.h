#pragma once
// The README's E.444R driver: a scenario started as shipped, driven at the program's default
// 70 frames a second through the main window's key handlers with the installed key file's
// codes, looking only at what the README tells the driver to look at: the texts drawn on the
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
#include "supervision/stato_supervision.h"
#include "tests/integrazione/guida_tasti.h"
#include "tests/integrazione/leggimi_valutazione.h"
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

// The texts drawn on the view this frame.
bool pannello_mostra(const std::string& t) {
  for (const testo_scena& r : righe_fermata_partenza())
    if (r.testo.find(t) != std::string::npos) return true;
  return false;
}
bool partenza_consentita_mostrata() { return pannello_mostra(testi(138)); }
bool attendere_mostrato() { return pannello_mostra(testi(188)); }
// The stop-distance row, "Punto di fermata m N": N, or a large number when it is not shown.
double punto_fermata_mostrato() {
  const std::string d = testi(140);
  for (const testo_scena& r : righe_fermata_partenza()) {
    const auto k = r.testo.find(d);
    if (k != std::string::npos) return std::stod(r.testo.substr(k + d.size()));
  }
  return 1e9;
}
// An information row's value, by its caption: "  <caption>   <value>".
double riga_informazioni(int voce) {
  const std::string c = testi(voce);
  for (const testo_scena& r : righe_informazioni()) {
    const auto k = r.testo.find(c);
    if (k != std::string::npos) return std::stod(r.testo.substr(k + c.size()));
  }
  return -1;
}
double velocita_ammessa_mostrata() { return riga_informazioni(120); }
double progressiva_mostrata() { return riga_informazioni(124); }

class LeggimiE444R : public ::testing::Test {
 protected:
  // `iniziale`: the first-scenario file to write, empty for the program's own default.
  void prepara(const std::string& iniziale) {
    if (!iniziale.empty()) { ASSERT_TRUE(cartella.scrivi("scenari/percorso_iniziale.inf", iniziale)); }
  }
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
  CartellaProva cartella;
};

// One step of the README: it waits until `quando` holds (what the driver sees), then acts. At
// a person's pace the action comes a reaction time after the cue was first seen; a held key
// let go at a reading (`alla_lettura`) is let go at the reading.
struct passo_leggimi {
  std::string nome;
  std::function<bool()> quando;
  std::function<void()> fai;
  bool alla_lettura = false;
};

// The speed the README's braking table gives for a distance to the stopping point: an even
// braking of about 0.33 m/s² (300 m 50 km/h, 200 m 41, 100 m 29, 50 m 21, 20 m 13).
double velocita_tabella(double metri) { return 3.6 * std::sqrt(2 * 0.33 * std::max(0.0, metri)); }

// What the E.444R's desk shows, as the driver reads it.
// Each drive that includes this header reads only some of these; the others stay unused there.
bool riga_mostrata(int voce) {
  const std::string c = testi(voce);
  for (const testo_scena& r : righe_informazioni())
    if (r.testo.find(c) != std::string::npos) return true;
  return false;
}
bool spia_ric_accesa() { return rs_spia_riconoscimento_disegnata == 1; }   // RIC, yellow
bool invertitore_in_av() { return leva_invertitore >= 1; }                  // INV. lever at AV
bool combinatore_a_0() { return leva_combinazione <= 0; }                   // COMB. lever at 0
[[maybe_unused]] bool combinatore_in_s() { return std::abs(leva_combinazione - 0.5) < 1e-9; }  // COMB. lever at S
// The notch display: the notch digits, or the blinking bar of the traction interlock.
int tacca_mostrata() { return trazione_inserita == 1 ? tacca : 0; }
[[maybe_unused]] bool blocco_trazione_mostrato() { return display_interdizione_trazione == 1; }
// The brake valve gauge's needle past the 5 mark: 5.1 bar, the running position.
bool rubinetto_in_marcia() { return pressione_rubinetto_freno >= 5.09; }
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

// The README's driver. The steps are built from the README's paragraphs: the start from a
// station, the braking for a stop; between the steps he answers the cab signal's alarm with
// Space, as the README says, and holds the keys the steps leave held.
struct guida_leggimi {
  std::vector<passo_leggimi> passi;
  double t0 = 0;
  int fermate = 0;        // stops made: "Attendere la partenza" shown after the train stood
  int quadri = 0;
  bool frenatura = false;  // the braking table is being followed
  bool fino = false;       // the end of the braking: the brake eased
  double prossima_correzione = 0;
  double obiettivo = 0;    // the brake-valve pressure the driver holds E / D towards, 0: none
  tasto_tenuto E{TASTO_E}, D{TASTO_D}, su{FRECCIA_SU}, giu{FRECCIA_GIU};
  bool lento = false;      // coarse frames allowed (cruising)
  bool tieni_sotto = false;  // F1 at the permitted speed less 5 km/h, F3 again 15 below it
  bool con_linea_avanti = false;  // the limit held is the lower of the permitted speed and the line speed ahead
  bool crescente = false;         // the chainage grows along the line
  double ora_fine = 0;     // the drive gives up at this time of day
  std::function<void()> ogni_quadro_prova = [] {};  // the test's own checks, every frame
  // A person's pace: every action a reaction time (VARDOMIX_REAZIONE_S) after its cue, the
  // cab signal answered on the RIC lamp; otherwise each action in the frame of its cue.
  bool a_passo_umano = false;
  bool in_attesa = false;
  double km_tacca_1 = 0;   // the chainage row when notch 1 came in  // standing, waiting for "Partenza consentita": coarse frames
  leggimi_valutazione::reazione r_passo, r_rs, r_f1, r_f3, r_piu, r_meno, r_fino;

  // A cue that must still hold when the hand acts: ready a reaction time after it was first
  // seen, forgotten as soon as it no longer holds.
  bool su_spunto(leggimi_valutazione::reazione& r, bool visto) {
    if (!a_passo_umano) return visto;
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
  void valvola(double p) { obiettivo = p; }
  bool valvola_ferma() const { return obiettivo == 0; }

  // Starting from a station: the README's steps; `di_nuovo` after a stop, with the brake
  // valve back to running and the starting current back to 300 A first.
  void partenza(const std::string& stazione, bool di_nuovo) {
    aggiungi({{"partenza consentita a " + stazione, [] { return partenza_consentita_mostrata(); }, [this] {
                 lento = false;
                 frenatura = fino = false;
               }}});
    if (di_nuovo)
      aggiungi({
          {"rubinetto in marcia", [] { return true; }, [this] { valvola(5.1); }},
          {"condotta a 4.9", [this] { return valvola_ferma() && pressione_condotta >= 4.9; },
           [this] { giu.tieni(true); }},
          {"REGOL. A a 300", [] { return corrente_regolazione <= 300; }, [this] { giu.tieni(false); }},
      });
    aggiungi({
        {"invertitore avanti", [] { return true; }, [] { batti(CTRL_SU); }},
        {"F3", dopo(0.5), [] { batti(TASTO_F3); }},
        {"10 km/h: su", [] { return kmh() >= 10; }, [this] { su.tieni(true); }},
        {"", dopo(1), [this] { su.tieni(false); }},
        {"40 km/h", [] { return kmh() >= 40; }, [this] { lento = true; }},
    });
  }
  // Braking for a stop from the chainage `km`.
  void fermata(const std::string& stazione, double km, int numero) {
    aggiungi({
        {"km " + std::to_string(km) + " per " + stazione,
         [this, km] { return crescente ? progressiva_mostrata() >= km : progressiva_mostrata() <= km; },
         [this] {
           lento = false;
           tieni_sotto = false;
           batti(TASTO_F1);
           valvola(4.6);
         }},
        {"riga del punto di fermata", [] { return punto_fermata_mostrato() < 1e8; }, [this] { frenatura = true; }},
        {"fermo a " + stazione, [] { return kmh() == 0; }, [this] {
           frenatura = fino = false;
           valvola(4.5);
         }},
        {"attendere la partenza", [] { return attendere_mostrato(); }, [this, numero] {
           ++fermate;
           EXPECT_EQ(fermate, numero);
         }},
    });
  }

  // --- The steps of the README's E.444R drives, at a person's pace ---------------------------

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
                   if (!riga_mostrata(k.voce)) batti(k.tasto);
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
  // to 15 km/h below the permitted-speed row.
  void avvio(bool dopo_fermata) {
    if (dopo_fermata)
      aggiungi({
          {"giu: REGOL. A a 300", [] { return true; }, [this] { giu.tieni(true); }},
          {"REGOL. A a 300", [] { return corrente_regolazione <= 300; }, [this] { giu.tieni(false); }, true},
          {"D: rubinetto in marcia", [] { return corrente_regolazione <= 300; }, [this] { valvola(5.1); }},
      });
    else
      aggiungi({{"invertitore avanti", [] { return true; }, [] { batti(CTRL_SU); }}});
    aggiungi({
        {"F3", dopo_fermata ? std::function<bool()>([] { return rubinetto_in_marcia(); })
                            : std::function<bool()>([] { return invertitore_in_av(); }),
         [] { batti(TASTO_F3); }},
        {"tacca 1", [] { return tacca_mostrata() == 1; }, [this] { km_tacca_1 = progressiva_mostrata(); }, true},
        {"50 m: su", [this] { return std::abs(progressiva_mostrata() - km_tacca_1) >= 0.050; }, [this] { su.tieni(true); }},
        {"REGOL. A a 650", [] { return corrente_regolazione >= 650; }, [this] {
           su.tieni(false);
           tieni_sotto = true;
         }, true},
    });
    nota("40 km/h", [] { return kmh() >= 40; }, [this] { lento = true; });
  }
  // Braking for a stop from the chainage `km`: F1 and the brake valve to 4.6 bar, the table
  // from the stop-distance row on; `km` 0: a train already coasting
  // brakes at the row. Stopped, the brake held at 4.5 bar. `registro`: the last station, where
  // the evaluation follows the stop.
  void frenata(const std::string& stazione, double km, int numero,
               leggimi_valutazione::registro_valutazione* registro = nullptr) {
    auto inizio = [this, registro] {
      lento = false;
      tieni_sotto = false;
      if (registro) registro->avvia();
    };
    if (km > 0) {
      aggiungi({{"km " + std::to_string(km) + " per " + stazione + ": F1 ed E",
                 [this, km] { return crescente ? progressiva_mostrata() >= km : progressiva_mostrata() <= km; },
                 [this, inizio] {
                   inizio();
                   batti(TASTO_F1);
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
    aggiungi({{"fermo a " + stazione, [] { return kmh() == 0; }, [this, stazione, numero, registro] {
                 frenatura = fino = false;
                 in_attesa = true;
                 valvola(4.5);
                 const double d = punto_fermata_mostrato();
                 std::printf("fermata %d a %s: punto di fermata m %.0f\n", numero, stazione.c_str(), d);
                 EXPECT_LE(std::abs(d), 10) << stazione;
                 if (std::abs(d) <= 10) ++fermate;
                 EXPECT_EQ(fermate, numero);
               }}});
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

  void ogni_quadro() {
    if (a_passo_umano) sorveglia();

    rilascia_battuti();
    if (a_passo_umano ? su_spunto(r_rs, spia_ric_accesa()) : allarme_rs == 2) {
      batti(SPAZIO);
      r_rs.azzera();
    }
    if (tieni_sotto && valvola_ferma()) {
      double limite = velocita_ammessa_mostrata();
      if (con_linea_avanti) limite = std::min(limite, riga_informazioni(122));
      if (su_spunto(r_f1, kmh() >= limite - 5 && combinazione_richiesta != 0)) batti(TASTO_F1);
      if (su_spunto(r_f3, kmh() < limite - 15 && combinazione_richiesta == 0)) batti(TASTO_F3);
    }
    if (frenatura && !fino && valvola_ferma()) {
      // The speed against the table: faster, the firm brake (4.6 bar); more than 3 km/h slower,
      // the light one (4.8 bar); below 10 km/h the light one to the stop.
      const double d = punto_fermata_mostrato(), v = kmh(), p = pressione_rubinetto_freno;
      if (adesso() >= prossima_correzione) {
        prossima_correzione = adesso() + 1;
        std::printf("   freno d %.0f v %.1f tab %.1f rub %.2f cond %.2f\n", d, v, velocita_tabella(d), p,
                    pressione_condotta);
      }
      if (a_passo_umano) {
        // On the table the valve at 4.7 bar, 0.05 bar firmer for each km/h above it and 0.05
        // bar lighter for each km/h below it, between 4.5 and 4.95 bar (from 50 m to go no
        // firmer than 4.65), each change made once the brake pipe needle has joined the
        // valve's; from 5 m to go the valve is left alone.
        const double tab = velocita_tabella(d);
        const bool assestato = std::abs(pressione_condotta - p) < 0.05;
        const double giusta = std::clamp(4.7 - 0.05 * (v - tab), d <= 50 ? 4.65 : 4.5, 4.95);
        if (su_spunto(r_fino, d <= 5)) {
          fino = true;
        } else if (su_spunto(r_piu, assestato && giusta <= p - 0.05)) {
          valvola(giusta);
        } else if (su_spunto(r_meno, assestato && giusta >= p + 0.05)) {
          valvola(giusta);
        }
      } else if (su_spunto(r_fino, kmh() < 10)) {
        fino = true;
        valvola(4.8);
      } else if (su_spunto(r_piu, v > velocita_tabella(d) && p > 4.7)) {
        valvola(4.6);
      } else if (su_spunto(r_meno, v < velocita_tabella(d) - 3 && p < 4.7)) {
        valvola(4.8);
      }
    }
    if (obiettivo > 0) {
      const double p = pressione_rubinetto_freno;
      E.tieni(p > obiettivo + 0.02);
      D.tieni(p < obiettivo - 0.02);
      if (!E.giu && !D.giu) obiettivo = 0;
    }
  }

  // The README's E.444R driver at a person's pace.
  static guida_leggimi a_passo_di_persona() {
    guida_leggimi g;
    g.a_passo_umano = true;
    return g;
  }

  void stampa_passo(const std::string& nome) const {
    std::printf("%-34s %8.1f s %7.1f m %5.1f km/h rubinetto %.2f condotta %.2f RS %d tacca %d penalita %.1f errori %.2f cpu %.1f\n",
                nome.c_str(), adesso(), posizione_treno, kmh(), pressione_rubinetto_freno, pressione_condotta,
                codice_rs_visualizzato, tacca, penalita_servizio, errori_conduzione, std::clock() / double(CLOCKS_PER_SEC));
  }

  void guida() {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    size_t prossimo = 0;
    static std::function<void(passo_corsa)> osserva;
    osserva = [&](passo_corsa p) {
      if (p == passo_corsa::avvio_finito) t0 = adesso();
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
        if (!(a_passo_umano && !passo.alla_lettura ? r_passo.pronto(visto, adesso()) : visto)) break;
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
      // 70 frames a second; cruising between a start and the next braking, 4.
      const bool fermo_in_attesa = kmh() == 0 && ((fermate > 0 && attendere_mostrato()) || (in_attesa && valvola_ferma()));
      // At a person's pace the notches moving (up or down) take 70 frames a second too.
      static int tacca_vista = -1;
      static double ora_tacca = -100;
      if (tacca != tacca_vista) {
        tacca_vista = tacca;
        ora_tacca = adesso();
      }
      const bool tacche_in_moto = a_passo_umano && adesso() - ora_tacca < 2;
      orologio_prova_avanza(lento && !tacche_in_moto ? 250 : fermo_in_attesa ? 100 : quadro_ms);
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
  }
};

}  // namespace
}  // namespace vardomix::leggimi_e444r
