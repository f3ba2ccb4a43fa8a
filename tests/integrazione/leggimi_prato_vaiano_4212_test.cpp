// The TAF regional 4212 driven the way its README section tells a newcomer ("Driving the
// TAF"), from the stabled unit at Prato Centrale to the final evaluation at Vernio: powered on
// and made ready with the README's keys in the README's order, the doors worked on the
// platform side at each stop, the automatic regulation set to the README's speeds, the stops
// at Prato Santa Lucia, Vaiano (with its brake test, the train held on the straight-air brake)
// and Carmignanello, the neutral section with the converter off, the works slow-down, Vernio.
// Each step waits for what the README says the driver sees (a lamp as drawn on the desk, the
// left screen and its set-speed read-out, the line voltage needle, the speedometer, the brake
// valve gauge, a lever's knob on its marks, the rows and the stop panel written over the view)
// and comes a person's reaction time after it (VARDOMIX_REAZIONE_S); a held key is let go at
// the reading the README gives. Every key goes through the main window's key and mouse
// handlers with the codes of the installed key file Taf/tasti_TAF.txt, at the program's default
// 70 frames a second while a key is held, the train starts or comes to rest.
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
#include "frame/stato_frame.h"
#include "frame/tastiera_mouse.h"
#include "frame/testi.h"
#include "platform/finestre_messaggio.h"
#include "platform/orologio.h"
#include "scenario/stato_scenario.h"
#include "scenario/tipi_scenario.h"
#include "scenery/stations/stato_stations.h"
#include "supervision/stato_supervision.h"
#include "tests/integrazione/guida_tasti.h"
#include "tests/integrazione/leggimi_valutazione.h"
#include "tests/support/cartella_prova.h"
#include "vehicles/ale642/stato_banco_ale642.h"
#include "vehicles/e444r/corsa_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/taf/stato_taf.h"

namespace vardomix::prova_leggimi_prato_vaiano_4212 {
namespace {

using leggimi_valutazione::reazione;
using leggimi_valutazione::reazione_s;
using leggimi_valutazione::registro_valutazione;
using leggimi_valutazione::stampa_valutazione;

// Key codes of the installed key file Taf/tasti_TAF.txt (shift bits: 1 Shift, 2 Ctrl).
constexpr tasto_guida PANNELLO{77, 0};            // (43) M
constexpr tasto_guida BIPOLARE{66, 0};            // (44) B
constexpr tasto_guida ACCENSIONE{122, 0};         // (74) F11, held
constexpr tasto_guida PANTOGRAFO_T1{49, 0};       // (34) 1
constexpr tasto_guida GS{51, 0};                  // (36) 3
constexpr tasto_guida IR_CHIUSURA{73, 0};         // (40) I, held
constexpr tasto_guida FRENO_A_MOLLA{76, 0};       // (46) L
constexpr tasto_guida FARI{70, 0};                // (41) F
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

// --- what the driver sees ------------------------------------------------------------------
// A desk lamp is lit as drawn when its painter last drew it with its lit state; a lamp without
// supply is drawn dark (its drawn value -1).
bool spia_ir_aperto() { return ir_chiuso_disegnato == 0; }
bool spia_attesa() { return sequenza_accensione_disegnata == 1; }
bool spia_freno_a_molla_accesa() { return spia_freno_a_molla_disegnata == 1; }
bool spia_carrello_frenato_accesa() { return spia_carrello_frenato_disegnata == 1; }
bool spia_porte_chiuse() { return porte_chiuse_disegnato == 1; }
bool schermo_sinistro_acceso() { return pagina_monitor_sx_disegnata >= 1; }
// The cab signal's buttons: yellow acknowledge, blue re-arm.
bool riarmo_acceso() { return rs_spia_riarmo_freno_disegnata == 1; }
bool riconoscimento_acceso() { return rs_spia_riconoscimento_disegnata == 1; }
// The line voltage the left screen's needle shows (pantograph T1), volts; the digital read-out
// under it is pantograph T2's.
double tensione_letta() { return tensione_voltmetro; }
// The left screen's "V imp" read-out (km/h), on its first page.
double velocita_impostata_letta() { return pagina_monitor_sx_disegnata == 1 ? velocita_impostata_disegnata : NAN; }
// The automatic torque lever's blue knob as drawn on its track: 0 at the bottom mark, 0.5 at
// the middle one (the knob is redrawn once it has moved by a fiftieth of a pixel).
bool leva_a_zero() { return leva_coppia_automatica_disegnata <= 0.005; }
bool leva_a_meta() { return leva_coppia_automatica_disegnata >= 0.495; }
// The brake valve gauge (bar).
double valvola_letta() { return pressione_rubinetto_freno; }
// The straight-air brake handle as drawn (0 released, 1.08 fully over).
double moderabile_letto() { return leva_freno_moderabile_disegnata; }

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

// The README's braking table: 2.5 × √(distance to the stopping point, m) km/h.
double velocita_di_tabella(double metri) { return 2.5 * std::sqrt(std::max(0.0, metri)); }

// A key held from now until the reading the README gives for letting go.
struct presa {
  tasto_tenuto tasto;
  std::function<bool()> fino;
};

// One step of the README: what the driver waits for, and what he does a reaction time later.
struct passo {
  std::string nome;
  std::function<bool()> quando;
  std::function<void()> fai;
};

// The README's stops after Prato Centrale: where to brake (chainage, m, as its row shows it)
// and the platform side (the door-opening key).
struct fermata {
  const char* nome;
  double frenatura_km;
  tasto_guida porte;
};

TEST(LeggimiTaf, Prato_Vaiano_4212_FinoAllaValutazione) {
  CartellaProva cartella;
  ASSERT_TRUE(cartella.scrivi("scenari/percorso_iniziale.inf", "\"Prato_Vaiano\",\"4212\"\r\n"));
  azzera_finestre_richieste();
  bool domanda = false;
  imposta_risposta_finestre([&domanda](const std::string& prompt, int stile, const std::string&) {
    std::printf("finestra: %s\n", prompt.c_str());
    if ((stile & 7) == vbYesNo) domanda = true;
    return (stile & 7) == vbYesNo ? vbNo : risposta_predefinita(stile);
  });
  std::printf("reazione %.2f s\n", reazione_s());

  const fermata fermate[] = {{"Prato Santa Lucia", 79600, PORTE_APRI_SX},
                             {"Vaiano", 74200, PORTE_APRI_DX},
                             {"Carmignanello", 70200, PORTE_APRI_SX},
                             {"Vernio", 63750, PORTE_APRI_DX}};
  constexpr int numero_fermate = 4;
  // The README's set speeds and places.
  constexpr double velocita_uscita = 55, velocita_linea = 85;
  constexpr double neutro_km = 70900, avviso_rallentamento_km = 67450;
  std::vector<double> errori_fermata;  // m from the stopping point at each stop

  std::vector<presa> prese;
  auto tieni_fino = [&prese](tasto_guida t, std::function<bool()> fino) {
    if (fino()) return;
    presa p{tasto_tenuto{t}, std::move(fino)};
    p.tasto.tieni(true);
    prese.push_back(std::move(p));
  };
  auto tiene = [&prese](tasto_guida t) {
    return std::any_of(prese.begin(), prese.end(),
                       [t](const presa& p) { return p.tasto.t.codice == t.codice && p.tasto.t.shift == t.shift; });
  };
  // The brake valve brought to a reading: E held until it reads no more, D until no less.
  auto valvola_a = [&](double bar) {
    if (tiene(FRENO_FRENA) || tiene(FRENO_SFRENA)) return;
    if (valvola_letta() > bar + 0.02) tieni_fino(FRENO_FRENA, [bar] { return valvola_letta() <= bar + 0.01; });
    else if (valvola_letta() < bar - 0.02) tieni_fino(FRENO_SFRENA, [bar] { return valvola_letta() >= bar - 0.01; });
  };
  auto leva_su = [&] { tieni_fino(COPPIA_SU, leva_a_meta); };
  auto leva_giu = [&] { tieni_fino(COPPIA_GIU, leva_a_zero); };
  // The set speed brought to a reading of the V imp read-out: Up held raises it, End held
  // lowers it (Down would pull the lever to the bottom, where the set speed drops to 0).
  auto imposta = [&](double kmh_) {
    const double letta = velocita_impostata_letta();
    if (letta < kmh_) tieni_fino(VELOCITA_SU, [kmh_] { return velocita_impostata_letta() >= kmh_; });
    else if (letta > kmh_) tieni_fino(VELOCITA_MINIMO, [kmh_] { return velocita_impostata_letta() <= kmh_; });
  };

  // Braking for a stop: one application at the chainage, then the table once the stop panel
  // shows the distance, below 5 km/h the lighter setting until the train stands.
  enum class frenata { no, prima, tabella, ultima, tenuta } fr = frenata::no;
  reazione vista_correzione;
  double obiettivo_correzione = 0, prossima_lettura = 0;

  int fatte = 0;  // stops made after Prato Centrale
  int riarmi = 0, riconoscimenti = 0;
  double velocita_massima = 0, oltre_ammessa = 0, indietro = 0;
  double t0 = 0;
  auto dopo = [&t0](double s) { return [&t0, s] { return ora_simulata >= t0 + s; }; };
  auto clic_chiave = [] {
    const POINTAPI c = posizione_chiave_banco;
    Form_MouseDown(1, 0, c.x + 10, c.y + 10);
    Form_MouseUp(1, 0, c.x + 10, c.y + 10);
  };
  auto fermo = [] { return kmh() == 0; };
  // The departure: "Partenza consentita" on the panel (it blinks: seen once while the panel
  // no longer says "Attendere la partenza") and the doors-locked lamp.
  bool partenza_vista = false;
  auto partenza_consentita = [&] {
    if (v_.mostra(138)) partenza_vista = true;
    if (v_.mostra(188)) partenza_vista = false;
    return partenza_vista && spia_porte_chiuse();
  };
  // The works slow-down: the speed row first shows 60, then more.
  bool visto_60 = false;
  registro_valutazione valutazione;

  std::vector<passo> copione = {
      // --- powering on: rows, panel, battery switch, power-on button until the waiting lamp ---
      {"righe", dopo(1), [] { batti(RIGA_PENALITA); }},
      {"velocita ammessa", dopo(0), [] { batti(RIGA_VELOCITA); }},
      {"progressiva", dopo(0), [] { batti(RIGA_PROGRESSIVA); }},
      {"pannello", dopo(0), [] { batti(PANNELLO); }},
      {"bipolare", dopo(0), [] { batti(BIPOLARE); }},
      {"accensione", dopo(0), [&] { tieni_fino(ACCENSIONE, spia_attesa); }},
      {"pannello chiuso", [&] { return spia_attesa() && !tiene(ACCENSIONE); }, [] { batti(PANNELLO); }},
      {"chiave", dopo(0), [&] { clic_chiave(); }},
      // --- the start-up sequence ends: the waiting lamp out, the left screen lit ---
      {"schermo sinistro", [] { return schermo_sinistro_acceso() && !spia_attesa(); }, [] { batti(PANTOGRAFO_T1); }},
      {"tensione di linea", [] { return tensione_letta() > 3000; },
       [&] { tieni_fino(IR_CHIUSURA, [] { return !spia_ir_aperto(); }); }},
      {"interruttore chiuso", [&] { return !spia_ir_aperto() && !tiene(IR_CHIUSURA); }, [] { batti(GS); }},
      {"fari", dopo(0), [] { batti(FARI); }},
      {"freno a molla", dopo(0), [] { batti(FRENO_A_MOLLA); }},
      // --- the air: the spring-brake lamp out, then the bogie-braked lamp ---
      {"spia freno a molla spenta", [] { return !spia_freno_a_molla_accesa(); }, [] {}},
      {"carrello frenato spento", [] { return !spia_carrello_frenato_accesa(); }, [] {}},
      // --- standing at Prato Centrale: the doors opened on the platform side (right), the set
      // speed for the way out of the station ---
      {"porte aperte", dopo(0), [] { batti(PORTE_APRI_DX); }},
      {"V imp 55", dopo(0), [&] { imposta(velocita_uscita); }},
      {"partenza consentita", partenza_consentita, [&] {
         EXPECT_GE(ora_simulata, hms(7, 12, 0));
         batti(INVERTITORE_AVANTI);
       }},
      {"leva", dopo(0), leva_su},
      // --- once the speed row shows more than 60 ---
      {"V imp 85", [] { return v_.velocita_ammessa() == 100; }, [&] { imposta(velocita_linea); }},
  };
  for (int i = 0; i < numero_fermate; ++i) {
    const fermata& f = fermate[i];
    const bool ultima = i == numero_fermate - 1;
    const std::string n = f.nome;
    copione.push_back({"frenatura per " + n, [&f] { return v_.progressiva() <= f.frenatura_km; }, [&] {
                         leva_giu();
                         fr = frenata::prima;
                         valvola_a(4.65);
                       }});
    copione.push_back({"fermo a " + n, fermo, [&f, &fatte, &errori_fermata, ultima, &valutazione] {
                         ++fatte;
                         errori_fermata.push_back(distanza_punto_fermata);
                         batti(f.porte);
                         if (ultima) valutazione.avvia();
                       }});
    if (ultima) break;
    if (n == "Vaiano") {
      // The brake test the stop panel asks for, the train held meanwhile by the straight-air
      // brake: release, apply, release.
      copione.push_back({"prova freno: moderabile", [] { return v_.mostra(166); },
                         [&] { tieni_fino(MODERABILE_FRENA, [] { return moderabile_letto() >= 1.07; }); }});
      copione.push_back({"prova freno: sfrenare", [&] { return moderabile_letto() >= 1.07 && !tiene(MODERABILE_FRENA); },
                         [&] { valvola_a(5.1); }});
      copione.push_back({"prova freno: frenare", [] { return v_.mostra(164); }, [&] { valvola_a(4.0); }});
      copione.push_back({"prova freno: sfrenare ancora", [] { return v_.mostra(166); }, [&] { valvola_a(5.1); }});
      copione.push_back({"prova freno eseguita", [] { return v_.mostra(168); }, [] {}});
      // The brake released by the test: the lever, then the straight-air brake off.
      copione.push_back({"partenza da " + n, partenza_consentita, leva_su});
      copione.push_back({"moderabile sfrenato", [&] { return leva_a_meta() && !tiene(COPPIA_SU); },
                         [&] { tieni_fino(MODERABILE_SFRENA, [] { return moderabile_letto() <= 0.01; }); }});
      // The neutral section at km 70.590: passed with no current at all, the converter off;
      // the breaker opens in it and is closed again past it.
      copione.push_back({"tratto neutro: leva a 0", [] { return v_.progressiva() <= neutro_km; }, leva_giu});
      copione.push_back({"tratto neutro: GS", [&] { return leva_a_zero() && !tiene(COPPIA_GIU); }, [] { batti(GS); }});
      copione.push_back({"dopo il tratto neutro: N",
                         [] { return spia_ir_aperto() && !spia_attesa() && tensione_letta() > 3000; },
                         [] { batti(INVERTITORE_ZERO); }});
      copione.push_back({"dopo il tratto neutro: I", dopo(0), [&] { tieni_fino(IR_CHIUSURA, [] { return !spia_ir_aperto(); }); }});
      copione.push_back({"dopo il tratto neutro: GS", [&] { return !spia_ir_aperto() && !tiene(IR_CHIUSURA); }, [] { batti(GS); }});
      copione.push_back({"dopo il tratto neutro: avanti", dopo(0), [] { batti(INVERTITORE_AVANTI); }});
    } else {
      copione.push_back({"partenza da " + n, partenza_consentita, [&] { valvola_a(5.1); }});
      copione.push_back({"leva da " + n, [&] { return valvola_letta() >= 5.09 && !tiene(FRENO_SFRENA); }, leva_su});
    }
    if (n == "Carmignanello") {
      // The works slow-down (60 km/h, km 66.450 to 65.950): the set speed down to 55 at its
      // warning board, back to 85 once the speed row shows more than 60 again.
      copione.push_back({"avviso del rallentamento: V imp 55", [] { return v_.progressiva() <= avviso_rallentamento_km; },
                         [&] { imposta(velocita_uscita); }});
      copione.push_back({"fine del rallentamento: V imp 85", [&] {
                           if (v_.velocita_ammessa() <= 60) visto_60 = true;
                           return visto_60 && v_.velocita_ammessa() == 110;
                         },
                         [&] { imposta(velocita_linea); }});
    }
  }

  size_t prossimo = 0;
  reazione vista_passo, vista_riconoscimento, vista_riarmo;
  double riarmo_da = -1, avvio_da = -1;
  long quadri = 0, quadri_fini = 0;
  double stampa = 0;
  bool finito = false;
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
    v_.leggi();
    const double adesso = ora_simulata, v = kmh();
    velocita_massima = std::max(velocita_massima, v);
    indietro = std::min(indietro, v);
    const double ammessa = v_.velocita_ammessa();
    if (!std::isnan(ammessa) && v > ammessa + 0.5) oltre_ammessa = std::max(oltre_ammessa, v - ammessa);
    // Held keys let go at their readings.
    for (auto it = prese.begin(); it != prese.end();) {
      if (it->fino()) {
        it->tasto.tieni(false);
        it = prese.erase(it);
      } else {
        ++it;
      }
    }
    // The cab signal: Space while the yellow acknowledge button is lit; Ctrl+R once the blue
    // re-arm button stays lit (it blinks first).
    if (vista_riconoscimento.pronto(riconoscimento_acceso(), adesso)) {
      vista_riconoscimento.azzera();
      if (riconoscimento_acceso()) {
        batti(RS_RICONOSCIMENTO);
        ++riconoscimenti;
        std::printf("riconoscimento %7.1f s km %.3f codice %d\n", adesso - hms(7, 0, 0), v_.progressiva() / 1000, codice_rs);
      }
    }
    if (riarmo_acceso()) {
      if (riarmo_da < 0) riarmo_da = adesso;
    } else {
      riarmo_da = -1;
    }
    if (vista_riarmo.pronto(riarmo_da >= 0 && adesso - riarmo_da > 1.5, adesso)) {
      vista_riarmo.azzera();
      if (riarmo_acceso()) {
        batti(RS_RIARMO);
        ++riarmi;
      }
    }
    // Braking: the valve read against the speed every two seconds and set a reaction time
    // later; below 5 km/h the lighter setting until the train stands.
    if (fr != frenata::no) {
      const double d = v_.punto_fermata();
      if (fr == frenata::prima && d < 1e8) {
        fr = frenata::tabella;
        std::printf("punto di fermata a %.0f m, %.1f km/h\n", d, v);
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
      if (fr == frenata::ultima) obiettivo_correzione = 4.5;
      if (vista_correzione.pronto(fr == frenata::ultima, adesso)) {
        vista_correzione.azzera();
        valvola_a(obiettivo_correzione);
        if (fr == frenata::ultima) fr = frenata::tenuta;
      }
      if (fr == frenata::tenuta && fermo()) fr = frenata::no;
    }
    // The steps of the README, each a reaction time after its cue.
    if (prossimo < copione.size() && vista_passo.pronto(copione[prossimo].quando(), adesso)) {
      vista_passo.azzera();
      copione[prossimo].fai();
      std::printf("%-34s %7.1f s %7.1f m %5.1f km/h km %.3f vimp %.0f leva %.2f valv %.2f pen %.1f err %.1f rs %d ir %d\n",
                  copione[prossimo].nome.c_str(), ora_simulata - hms(7, 0, 0), posizione_treno, v,
                  v_.progressiva() / 1000, velocita_impostata_letta(), leva_coppia_automatica_disegnata, valvola_letta(),
                  penalita_servizio, errori_conduzione, codice_rs, ir_chiuso);
      t0 = ora_simulata;
      ++prossimo;
    }
    if (ora_simulata > stampa) {
      stampa = ora_simulata + (fermo() ? 20 : 5);
      std::printf("  %6.0f s %7.1f m %5.1f km/h amm %.0f d %.0f km %.3f vimp %.0f leva %.2f valv %.2f pen %.1f err %.1f rs %d\n",
                  ora_simulata - hms(7, 0, 0), posizione_treno, v, ammessa, v_.punto_fermata(), v_.progressiva() / 1000,
                  velocita_impostata_letta(), leva_coppia_automatica_disegnata, valvola_letta(), penalita_servizio,
                  errori_conduzione, codice_rs);
    }
    // The default 70 frames a second while a key is held, as the train starts (from the lever
    // to walking pace) and as it comes to rest; coarser frames while the driver waits or runs
    // with his hands still.
    if (avvio_da < 0 && !leva_a_zero() && v < 5) avvio_da = adesso;
    if (v >= 5 || leva_a_zero()) avvio_da = -1;
    const bool fine = !prese.empty() || avvio_da >= 0 || (fr != frenata::no && v < 10);
    if (fine) ++quadri_fini;
    // Running at the set speed with nothing to do (no braking, no key, above 20 km/h): the
    // longest frames, as standing.
    const bool crociera = fr == frenata::no && v >= 20;
    orologio_prova_avanza(fine ? quadro_ms : fermo() || crociera ? 500 : 250);
    if (ora_simulata > hms(7, 42, 0)) {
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
              quadri, quadri_fini, prossimo, copione.size(), riarmi, riconoscimenti, velocita_massima, oltre_ammessa, indietro);
  for (size_t i = 0; i < errori_fermata.size(); ++i) std::printf("fermata %zu: %.0f m dal punto\n", i + 1, errori_fermata[i]);
  EXPECT_EQ(prossimo, copione.size()) << "script stuck at: " << (prossimo < copione.size() ? copione[prossimo].nome : "");
  EXPECT_TRUE(finito);
  EXPECT_EQ(fatte, numero_fermate);
  for (double e : errori_fermata) EXPECT_LE(std::fabs(e), 10);
  const auto letta = valutazione.leggi();
  EXPECT_EQ(letta.servizio, 0);
  EXPECT_EQ(letta.errori, 0);
  EXPECT_EQ(letta.punti, 0);
  EXPECT_FALSE(domanda);
  stampa_valutazione(fatte, numero_fermate, letta);
}

}  // namespace
}  // namespace vardomix::prova_leggimi_prato_vaiano_4212
