// Regional 18560 with the ALe 642 driven exactly as the README's section "Driving the ALe 642"
// tells a newcomer, from the stabled unit at Prato Centrale to the unit stabled again and the
// evaluation at Vernio: the
// same keys in the same order, each action on what the section tells the driver to watch (a
// desk lamp as the painter draws it, a handle's or a needle's reading, the rows and the panel
// over the scene) and only after a person's reaction time (VARDOMIX_REAZIONE_S, 1 s by
// default), a held key let go on the reading the section gives. The frames are 1/70 s wherever
// the frame time matters (the start-up, every key held, starting, stopping), longer while the
// driver only waits or runs on with his hands still. It passes with the four stops made, each
// within 10 m of its point, the stabling done, and the evaluation drawn with every row at 0
// (the run ends only once the unit is stabled); the last line printed
// is that evaluation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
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
#include "tests/integrazione/guida_tasti.h"
#include "tests/integrazione/leggimi_valutazione.h"
#include "tests/support/cartella_prova.h"
#include "vehicles/ale642/stato_ale642.h"
#include "vehicles/e444r/corsa_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/taf/stato_taf.h"

namespace vardomix::prova_leggimi_prato_vaiano_18560 {
namespace {

using leggimi_valutazione::reazione_s;

// The README's key table (642/tasti_ale642.txt; shift bits 1 Shift, 2 Ctrl).
constexpr tasto_guida PANNELLO{77, 0};           // M
constexpr tasto_guida BATTERIE{66, 0};           // B
constexpr tasto_guida CC{57, 0};                 // 9
constexpr tasto_guida T1{49, 0};                 // 1
constexpr tasto_guida GS{51, 0};                 // 3
constexpr tasto_guida COMPRESSORI{52, 0};        // 4
constexpr tasto_guida FARI{70, 0};               // F
constexpr tasto_guida RS_MODO_1{49, 2};          // Ctrl+1
constexpr tasto_guida IR_CHIUSURA{73, 0};        // I
constexpr tasto_guida IR_APERTURA{79, 0};        // O
constexpr tasto_guida FRENO_A_MANO{76, 0};       // L
constexpr tasto_guida FRENO_FRENA{69, 0};        // E, held
constexpr tasto_guida FRENO_SFRENA{68, 0};       // D, held
constexpr tasto_guida RS_RICONOSCIMENTO{32, 0};  // Space
constexpr tasto_guida RS_RIARMO{82, 2};          // Ctrl+R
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

// The texts drawn over the scene this frame: the information rows and the stop panel.
bool mostrato(const std::string& testo) {
  for (const auto& t : righe_fermata_partenza())
    if (t.testo.find(testo) != std::string::npos) return true;
  for (const auto& t : righe_informazioni())
    if (t.testo.find(testo) != std::string::npos) return true;
  return false;
}
// The number after a caption in a row over the scene, NaN when the row is not drawn.
double valore_riga(int voce) {
  const std::string didascalia = testi(voce);
  auto cerca = [&](const std::vector<testo_scena>& righe, double& v) {
    for (const auto& t : righe) {
      const size_t p = t.testo.find(didascalia);
      if (p == std::string::npos) continue;
      v = std::stod(t.testo.substr(p + didascalia.size()));
      return true;
    }
    return false;
  };
  double v = NAN;
  if (!cerca(righe_informazioni(), v)) cerca(righe_fermata_partenza(), v);
  return v;
}
// The chainage row (Ctrl+F10), "Progressiva km   79.050", in metres.
double progressiva_letta() { return valore_riga(124) * 1000; }
// The permitted speed row (Ctrl+F8), km/h.
double ammessa_letta() { return valore_riga(120); }
// The panel's distance row "Punto di fermata m N", when shown.
bool distanza_letta(double& d) {
  const double v = valore_riga(140);
  if (std::isnan(v)) return false;
  d = v;
  return true;
}
bool partenza_consentita() { return mostrato(testi(138)) && !mostrato(testi(188)); }

// --- the README's tables ----------------------------------------------------------------------

// The stopping points, km, and the platform side of each stop (keypad 4 left, 6 right).
struct fermata {
  const char* nome;
  double km;
  tasto_guida porte;
};
const fermata fermate[] = {{"Prato Santa Lucia", 78.761, APERTURA_SX},
                           {"Vaiano", 73.261, APERTURA_DX},
                           {"Carmignanello", 69.460, APERTURA_SX},
                           {"Vernio", 62.860, APERTURA_DX}};
constexpr int numero_fermate = 4;

// A lower limit ahead: where to start braking for it (km), the limit (km/h) and where it
// begins (km).
struct riduzione {
  double frena_km, limite, da_km;
};
const riduzione riduzioni[] = {{76.050, 115, 75.750}, {71.700, 95, 71.050}, {67.600, 60, 66.450}};

// The neutral section after Vaiano: lever to 0 and breaker open at km 70.800, closed again at
// km 70.500.
constexpr double neutro_apri_km = 70.800, neutro_chiudi_km = 70.500;

// The stop table: the speed a steady 0.3 m/s² braking ends on the point with, m/s.
double tabella_fermata(double d) { return std::sqrt(2 * 0.3 * std::max(1.0, d)); }

// --- the hand --------------------------------------------------------------------------------

// A cue still there when the hand moves: seen without a break for the reaction time.
struct spunto {
  double dal = -1;
  bool operator()(bool visto) {
    if (!visto) {
      dal = -1;
      return false;
    }
    if (dal < 0) dal = ora();
    return ora() >= dal + reazione_s();
  }
  void subito() { dal = -1e9; }
};

// A handle moved by a pair of held keys towards a reading: a key is pressed once the reading has
// stood away from the one wanted for the reaction time (at once when a step has just asked for
// the new reading), and let go as the reading gets there.
struct maniglia {
  maniglia(tasto_guida m, tasto_guida p, double b) : meno(m), piu(p), banda(b) {}
  tasto_guida meno, piu;
  double banda;  // how far off the wanted reading the driver notices it
  bool giu_meno = false, giu_piu = false;
  spunto s_meno, s_piu;
  void tieni(tasto_guida t, bool& tenuto, bool voglio) {
    if (voglio == tenuto) return;
    voglio ? premi(t) : rilascia(t);
    tenuto = voglio;
  }
  void verso(double lettura, double voluta) {
    const bool alto = giu_meno ? lettura > voluta + 0.004 : s_meno(lettura > voluta + banda);
    const bool basso = giu_piu ? lettura < voluta - 0.004 : s_piu(lettura < voluta - banda);
    if (!alto) tieni(meno, giu_meno, false);
    if (!basso) tieni(piu, giu_piu, false);
    if (alto) tieni(meno, giu_meno, true);
    if (basso) tieni(piu, giu_piu, true);
  }
  void subito() {
    s_meno.subito();
    s_piu.subito();
  }
  bool ferma() const { return !giu_meno && !giu_piu; }
};

struct passo {
  std::string nome;
  std::function<bool()> quando;
  std::function<void()> fai;
};

enum class fase { preparazione, marcia, arresto, sosta };

struct macchinista {
  maniglia valvola{FRENO_FRENA, FRENO_SFRENA, 0.05};            // the brake valve handle, bar
  maniglia leva{COPPIA_MENO, COPPIA_PIU, 0.05};                 // MANIP., 0 to the top (1)
  maniglia moderabile{MODERABILE_SFRENA, MODERABILE_FRENA, 0.1};  // straight-air handle, 0 to full (1)
  double valvola_voluta = 3.5, leva_voluta = 0, moderabile_voluto = 0;
  bool valvola_libera = true;  // nobody works the valve yet (before step 8)
  fase f = fase::preparazione;
  int fermata = 0;  // the next stop (index in fermate)
  int riduzione = 0, riduzione_frenata = -1;
  int codice_rs_frenato = -2;
  bool in_riduzione = false;
  bool in_frenata = false;
  spunto su, giu, taglio, ric, s_riduzione, s_180, s_fine_riduzione;
  int passi = 0;  // the stop's valve setting in 0.1 bar steps under 4.5 bar
  double riarmo_acceso = 0;
  spunto riarmo;
  int riconoscimenti = 0, riarmi = 0;
  double velocita_massima = 0;
  bool in_neutro = false;  // from the neutral section's first step to the next stop

  // The drive's record: time, position, speed and what happened.
  static void annota(const std::string& s) {
    std::printf("%9.1f s %8.1f m %5.1f km/h  %s\n", ora(), posizione_treno, kmh(), s.c_str());
  }
  void chiedi_valvola(double p) {
    if (p == valvola_voluta) return;
    valvola_voluta = p;
    valvola.subito();
  }
  void chiedi_leva(double x) {
    if (x == leva_voluta) return;
    leva_voluta = x;
    leva.subito();
  }
  void chiedi_moderabile(double h) {
    if (h == moderabile_voluto) return;
    moderabile_voluto = h;
    moderabile.subito();
  }
  // A new valve reading asked for by a text the driver reads: the hand moves after the reaction.
  void chiedi_valvola_vista(double p) { valvola_voluta = p; }
  bool mani_ferme() const { return valvola.ferma() && leva.ferma() && moderabile.ferma(); }

  // The cab signal, every frame: Space when RIC lights; Ctrl+R once RIARMO has stopped flashing
  // and stays lit (lit for more than a flash, 1 s).
  void ripetizione() {
    if (ric(rs_spia_riconoscimento == 1)) {
      batti(RS_RICONOSCIMENTO);
      ++riconoscimenti;
      ric.dal = -1;
    }
    riarmo_acceso = rs_spia_riarmo_freno == 1 ? riarmo_acceso + passo_tempo : 0;
    if (riarmo(riarmo_acceso > 1.0)) {
      batti(RS_RIARMO);
      ++riarmi;
      annota("Ctrl+R");
      riarmo_acceso = 0;
      riarmo.dal = -1;
    }
  }

  // Running, by the limit: the permitted speed row, at most the unit's 120 km/h, at most 100 with
  // the 180 lamp (or a lower code) lit, and a lower limit ahead from its braking point. The lever
  // back to 0 when 8 km/h under the limit, to the top again when 13 under; braking (lever at 0,
  // valve at 4.6 bar) for a lower limit ahead from its braking point, and for the 180 lamp lit
  // above 95 km/h, until 5 under.
  void marcia(double km) {
    const double v = kmh();
    double o = std::min(ammessa_letta(), 120.0) - 5;
    if (codice_rs >= 0 && codice_rs <= 180) o = std::min(o, 95.0);
    // A lower limit ahead: from its braking point lever to 0 and the valve at 4.6 bar until
    // 5 km/h under it, then running again.
    while (riduzione < std::ssize(riduzioni) && km < riduzioni[riduzione].da_km * 1000) ++riduzione;
    if (riduzione < std::ssize(riduzioni) && km <= riduzioni[riduzione].frena_km * 1000) {
      const double nuovo = riduzioni[riduzione].limite - 5;
      o = std::min(o, nuovo);
      if (!in_riduzione && s_riduzione(riduzione_frenata < riduzione && v > nuovo)) {
        in_riduzione = true;
        riduzione_frenata = riduzione;
        annota("braking for " + std::to_string(int(riduzioni[riduzione].limite)));
      }
    }
    // The 180 lamp (or a lower code) lights above 95 km/h: down to 95 km/h the same way (the cab
    // signal allows 100 from 1,200 m on).
    const bool lampada = codice_rs >= 0 && codice_rs <= 180 && codice_rs != codice_rs_frenato;
    if (lampada && v <= 95) codice_rs_frenato = codice_rs;
    if (!in_riduzione && s_180(lampada && v > 95)) {
      codice_rs_frenato = codice_rs;
      in_riduzione = true;
      annota("braking for the 180 lamp");
    }
    if (codice_rs > 180) codice_rs_frenato = codice_rs;
    if (in_riduzione && s_fine_riduzione(v <= o)) in_riduzione = false;
    // TRAZ dark and COAST lit with the lever up: traction is cut; lever back to 0, then up again.
    const bool tagliata = taglio(leva_coppia_manuale > 0.9 && spia_inserita_trazione == 0 && spia_coasting == 1);
    if (in_riduzione) {
      chiedi_leva(0);
      chiedi_valvola(4.6);
    } else {
      chiedi_valvola(5.1);
      // The neutral section: lever at 0 from its first step until the next stop.
      if (in_neutro || tagliata) {
        chiedi_leva(0);
      } else if (leva_voluta > 0 && giu(v >= o - 3)) {
        chiedi_leva(0);
      } else if (leva_voluta == 0 && su(v < o - 8) && pressione_rubinetto_freno >= 5.05) {
        chiedi_leva(1);
      }
    }
    chiedi_moderabile(0);
  }

  // Braking for a stop by the README's table: the valve moved 0.1 bar each time the speed
  // crosses a 5 % mark of the table (on it 4.5 bar, 4.1 to 4.7 bar); 30 % under it, running
  // until back within 20 %; under 10 km/h 4.6 bar to the stop, or, about to stop more than 8 m
  // short, running and a third of the lever until the train creeps on.
  void arresto(double km) {
    double d = km - fermate[fermata].km * 1000;
    double dr;
    if (distanza_letta(dr)) d = dr;
    const double v = std::fabs(velocita_treno);
    const double r = v / tabella_fermata(d);
    const double x = (r - 1) / 0.05;
    if (x >= passi + 1) passi = static_cast<int>(std::floor(x));
    if (x <= passi - 1) passi = static_cast<int>(std::ceil(x));
    passi = std::clamp(passi, -2, 4);
    if (r > 0.8) in_frenata = true;
    if (r < 0.7) in_frenata = false;
    double p = in_frenata ? 4.5 - 0.1 * passi : 5.1;
    const bool corto = v < 4 / 3.6 && d > 8;
    if (v < 10 / 3.6) p = corto ? 5.1 : 4.6;
    valvola_voluta = p;
    leva_voluta = corto && pressione_rubinetto_freno >= 5.05 ? 0.33 : 0;
    chiedi_moderabile(0);
  }

  void ogni_quadro(double km) {
    ripetizione();
    velocita_massima = std::max(velocita_massima, kmh());
    switch (f) {
      case fase::preparazione:
        break;
      case fase::sosta:
        // The brake test as the panel asks for it: "sfrenare" 5.1 bar, "frenare" 3.9 bar.
        if (mostrato(testi(166))) chiedi_valvola_vista(5.1);
        if (mostrato(testi(164))) chiedi_valvola_vista(3.9);
        break;
      case fase::marcia:
        marcia(km);
        break;
      case fase::arresto:
        arresto(km);
        break;
    }
    if (!valvola_libera) valvola.verso(pressione_rubinetto_freno, valvola_voluta);
    leva.verso(leva_coppia_manuale, leva_voluta);
    moderabile.verso(leva_freno_moderabile, moderabile_voluto);
  }
};

class LeggimiAle642 : public ::testing::Test {
 protected:
  void SetUp() override {
    orologio_prova_passo_lettura(0.02);
    ASSERT_TRUE(cartella.scrivi("scenari/percorso_iniziale.inf", "\"Prato_Vaiano\",\"18560\"\r\n"));
    azzera_finestre_richieste();
    imposta_risposta_finestre([](const std::string& prompt, int stile, const std::string&) {
      std::printf("finestra: %s\n", prompt.c_str());
      return prompt == testi(42) ? vbYes : (stile & 7) == vbYesNo ? vbNo : risposta_predefinita(stile);
    });
  }
  void TearDown() override {
    orologio_prova_passo_lettura(1);
    osservatore_corsa = nullptr;
    imposta_risposta_finestre(nullptr);
  }
  CartellaProva cartella;
};

TEST_F(LeggimiAle642, DalRicoveroAVernioComeDiceIlLeggimi) {
  macchinista a;
  double ora_avvio = 0;
  int fermate_fatte = 0;
  std::vector<double> distanze;  // the distance row at each stop
  leggimi_valutazione::registro_valutazione registro;
  bool finito = false;
  double km = NAN;
  double ultima_distanza = NAN;  // the distance row as last read
  auto registra = [&](const std::string& nome) {
    char b[256];
    std::snprintf(b, sizeof b, "%s: serbatoi %.2f condotta %.2f valvola %.2f leva %.2f RS %d porte %d pen %.1f err %.2f",
                  nome.c_str(), pressione_serbatoi_principali, pressione_condotta, pressione_rubinetto_freno,
                  leva_coppia_manuale, codice_rs, porte_chiuse, penalita_servizio, errori_conduzione);
    a.annota(b);
  };
  auto clic_chiave = [] {
    const POINTAPI c = posizione_chiave_banco;
    Form_MouseDown(1, 0, c.x + 10, c.y + 10);
    Form_MouseUp(1, 0, c.x + 10, c.y + 10);
  };
  auto pannello_aperto = [] { return Form1.Picture_comandi.Visible(); };

  std::vector<passo> copione = {
      // 1. Batteries: M (the panel opens), B (BIPOLARE on, the desk lamps light), M.
      {"M", [] { return true; }, [] { batti(PANNELLO); }},
      {"B", pannello_aperto, [] { batti(BATTERIE); }},
      {"M", [] { return batterie_inserite == 1 && tensione_batterie > soglia_tensione_batterie; },
       [] { batti(PANNELLO); }},
      // 2. Control circuits.
      {"9", [=] { return !pannello_aperto(); }, [] { batti(CC); }},
      // 3. The desk key, once CC is up: the protection lamps light for their test.
      {"chiave del banco", [] { return interruttore_cc == 1; }, clic_chiave},
      // 4. T1, GS, compressors, headlights, cab signal, while AT1 is lit.
      {"1 3 4 F Ctrl+1", [] { return spia_intervento_protezione_at1 == 1; }, [] {
         batti(T1);
         batti(GS);
         batti(COMPRESSORI);
         batti(FARI);
         batti(RS_MODO_1);
       }},
      // 5. AT1 dark and the kV bar at the line voltage: I; IR CH lights.
      {"I", [] { return spia_intervento_protezione_at1 == 0 && tensione_voltmetro > 3000; },
       [] { batti(IR_CHIUSURA); }},
      // 6. The hand brake from the panel, once IR CH is lit: M, L; M when FRENO MANO goes out.
      {"M L", [] { return ir_chiuso == 1; }, [] {
         batti(PANNELLO);
         batti(FRENO_A_MANO);
       }},
      {"M", [] { return freno_a_mano_inserito == 0; }, [] { batti(PANNELLO); }},
      // 7. The doors: keypad 5, keypad 6; the PORTE lamps go dark.
      {"tastierino 5 e 6", [=] { return !pannello_aperto(); }, [] {
         batti(SBLOCCO_PORTE);
         batti(APERTURA_DX);
       }},
      // 8. The rows, then D held to running (5.1 bar).
      {"Ctrl+F6 Ctrl+F8 Ctrl+F10 D", [] { return porte_chiuse == 0; }, [&] {
         batti(RIGA_PENALITA);
         batti(RIGA_VELOCITA_AMMESSA);
         batti(RIGA_PROGRESSIVA);
         a.valvola_libera = false;
         a.chiedi_valvola(5.1);
       }},
      // 9. The air: CONDOTTA at 5 bar, SERBATOI at 6 bar.
      {"aria", [] { return pressione_condotta >= 4.95 && pressione_serbatoi_principali >= 6.0; }, [] {}},
      // 10, 11. "Partenza consentita" with the PORTE lamps lit: Ctrl+Up, then the lever to the top
      // once INVERT. is at A.
      {"Ctrl+Up", [] { return partenza_consentita() && porte_chiuse == 1; },
       [] { batti(INVERTITORE_AVANTI); }},
      {"leva su", [] { return leva_invertitore > 0.99; }, [&] {
         a.f = fase::marcia;
         a.chiedi_leva(1);
       }},
  };
  for (int s = 0; s < numero_fermate; ++s) {
    const fermata& fe = fermate[s];
    if (s == 2) {
      // The neutral section: at km 70.800 the lever to 0 and O; at km 70.500 I.
      copione.push_back({"neutro: leva a 0", [&] { return km <= neutro_apri_km * 1000 + 0.5; }, [&] {
                           a.in_neutro = true;
                           a.chiedi_leva(0);
                         }});
      copione.push_back({"neutro: O", [&] { return leva_coppia_manuale < 0.001; }, [] { batti(IR_APERTURA); }});
      copione.push_back({"neutro: I", [&] { return km <= neutro_chiudi_km * 1000 + 0.5 && ir_chiuso == 0; },
                         [] { batti(IR_CHIUSURA); }});
      copione.push_back({"neutro: IR CH", [] { return ir_chiuso == 1; }, [] {}});
    }
    copione.push_back({std::string("frenatura per ") + fe.nome,
                       [&, s] {
                         // (km/h)² / 8 metres from the stopping point.
                         const double d = km - fermate[s].km * 1000;
                         return a.f == fase::marcia && d > 0 && d <= kmh() * kmh() / 8;
                       },
                       [&, s] {
                         a.f = fase::arresto;
                         a.fermata = s;
                         a.in_frenata = true;
                         a.passi = 0;
                         a.arresto(km);
                         a.valvola.subito();
                         a.leva.subito();
                       }});
    // Stopped: the speedometer at 0 and, but at the terminus, "Attendere la partenza".
    const bool capolinea = s == numero_fermate - 1;
    copione.push_back({std::string("fermo a ") + fe.nome,
                       [capolinea] { return velocita_treno == 0 && (capolinea || mostrato(testi(188))); },
                       [&, s] {
                         // At Vernio the stabling that follows takes the row off as the train
                         // comes to rest: its last reading.
                         double d = ultima_distanza;
                         distanza_letta(d);
                         distanze.push_back(d);
                         ++fermate_fatte;
                         a.f = fase::sosta;
                         batti(fermate[s].porte);
                         a.chiedi_moderabile(1);
                         a.chiedi_valvola(4.5);
                         EXPECT_EQ(stazione_corrente, s + 2);
                         EXPECT_LE(errore_fermata, 10) << fermate[s].nome;
                         if (s == numero_fermate - 1) registro.avvia();
                       }});
    if (s == numero_fermate - 1) break;
    if (s == 1) {
      copione.push_back({"prova freno in corso", [] { return mostrato(testi(170)); }, [] {}});
      copione.push_back({"prova eseguita", [] { return mostrato(testi(168)); }, [] {}});
    }
    copione.push_back({std::string("partenza da ") + fe.nome, [] { return partenza_consentita() && porte_chiuse == 1; },
                       [&] {
                         a.chiedi_valvola(5.1);
                         a.chiedi_moderabile(0);
                       }});
    copione.push_back({std::string("leva su a ") + fe.nome,
                       [&] { return pressione_rubinetto_freno >= 5.05 && leva_freno_moderabile < 0.02; },
                       [&] {
                         a.f = fase::marcia;
                         a.in_neutro = false;
                         a.chiedi_leva(1);
                       }});
  }

  // At Vernio the unit is stabled: GS off, T1 down, the brake valve to 3.4 bar; with the brake
  // pipe down to 3.5 bar the hand brake from the panel; with its lamp lit the battery off.
  copione.push_back({"ricovero: 3, 1, E a 3,4", [] { return true; }, [&] {
                       batti(GS);
                       batti(T1);
                       a.chiedi_valvola(3.4);
                     }});
  copione.push_back({"condotta a 3,5: M, L", [] { return pressione_condotta <= 3.5; }, [] {
                       batti(PANNELLO);
                       batti(FRENO_A_MANO);
                     }});
  copione.push_back({"FRENO MANO: B, M", [] { return freno_a_mano_inserito == 1; }, [] {
                       batti(BATTERIE);
                       batti(PANNELLO);
                     }});

  size_t prossimo = 0;
  leggimi_valutazione::reazione pronto;
  long quadri = 0, quadri_brevi = 0;
  double pen_prima = 0, err_prima = 0, punti_prima = 0;
  int rs_prima = -99, ric_prima = 0, riarmo_prima = 0, porte_prima = -1, ir_prima = -1, at_prima = -1;
  static std::function<void(passo_corsa)> osserva;
  osserva = [&](passo_corsa p) {
    if (p == passo_corsa::avvio_finito) {
      ora_avvio = ora();
      registra("avvio");
      EXPECT_EQ(tipo_porte, 5);
      EXPECT_EQ(scenario.stazioni[numero_fermate + 1].nome, "Vernio");
      EXPECT_EQ(scenario.stazioni[numero_fermate + 2].tipo, 0);
    }
    if (p == passo_corsa::pausa) {
      if (registro.disegnata()) finito = true;
      esci_scenario = 1;
      tipo_mezzo = "";
      richiesta_carica_scenario = 0;
    }
    if (p != passo_corsa::attesa) return;
    ++quadri;
    registro.sfoltisci();
    rilascia_battuti();
    km = progressiva_letta();
    distanza_letta(ultima_distanza);
    // What changed on the desk and in the rows, for the record.
    if (codice_rs != rs_prima) a.annota("RS " + std::to_string(codice_rs));
    if (rs_spia_riconoscimento != ric_prima) a.annota(std::string("RIC ") + (rs_spia_riconoscimento ? "on" : "off"));
    if (rs_frenatura != riarmo_prima) a.annota("RS brake " + std::to_string(rs_frenatura));
    if (porte_chiuse != porte_prima) a.annota("PORTE " + std::to_string(porte_chiuse));
    if (ir_chiuso != ir_prima) a.annota("IR CH " + std::to_string(ir_chiuso));
    if (spia_intervento_protezione_at1 != at_prima) a.annota("AT1 " + std::to_string(spia_intervento_protezione_at1));
    rs_prima = codice_rs;
    ric_prima = rs_spia_riconoscimento;
    riarmo_prima = rs_frenatura;
    porte_prima = porte_chiuse;
    ir_prima = ir_chiuso;
    at_prima = spia_intervento_protezione_at1;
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
    // The frames a user gets, 1/70 s, through the start-up, while a key is held, starting (under
    // 30 km/h) and stopping (under 25 km/h); while the train only stands waiting (the dwells, the
    // brake test's timed phases) or runs on with the hands still, longer frames keep the drive
    // short.
    const bool fini = ora() < ora_avvio + 30 || prossimo < 8 || !a.mani_ferme() ||
                      (a.f == fase::arresto && kmh() < 25) || (a.f == fase::marcia && kmh() < 30);
    if (fini) ++quadri_brevi;
    orologio_prova_avanza(fini ? quadro_ms : velocita_treno == 0 ? 400 : 250);
    if (finito || ora() > ora_avvio + 3000) {
      esci_scenario = 1;
      tipo_mezzo = "";
      richiesta_carica_scenario = 0;
    }
  };
  osservatore_corsa = [](passo_corsa p) { osserva(p); };
  Form_Load();
  registro.ferma();
  std::printf("quadri %ld (brevi %ld) vmax %.1f riconoscimenti %d riarmi %d\n", quadri, quadri_brevi,
              a.velocita_massima, a.riconoscimenti, a.riarmi);
  EXPECT_EQ(prossimo, copione.size()) << "stuck at: " << (prossimo < copione.size() ? copione[prossimo].nome : "");
  EXPECT_EQ(fermate_fatte, numero_fermate);
  for (double d : distanze) {
    std::printf("fermata a %.0f m dal punto\n", d);
    EXPECT_LE(std::fabs(d), 10);
  }
  // No question that ends the run was asked.
  for (const auto& f : finestre_richieste()) EXPECT_TRUE((f.stile & 7) != vbYesNo || f.prompt == testi(42)) << f.prompt;
  const leggimi_valutazione::valutazione_letta v = registro.leggi();
  EXPECT_TRUE(v.disegnata);
  EXPECT_EQ(v.servizio, 0);
  EXPECT_EQ(v.errori, 0);
  EXPECT_EQ(v.punti, 0);
  leggimi_valutazione::stampa_valutazione(fermate_fatte, numero_fermate, v);
}

}  // namespace
}  // namespace vardomix::prova_leggimi_prato_vaiano_18560
