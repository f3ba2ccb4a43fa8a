// Regional 18560 with the ALe 642 driven exactly as the README's section "Driving the ALe 642"
// tells a newcomer: the same keys in the same order, each wait on what the driver sees (a
// desk lamp as the painter draws it, a needle's value, the notices and rows over the scene),
// from the stabled unit at Prato Centrale through the stops at Prato Santa Lucia and Vaiano
// (with its brake test) to the departure from Vaiano. The frames are those a user gets by
// default, 1/70 s, all the way. At the end the record is clean: no service penalties and no
// driving errors.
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
#include "tests/support/cartella_prova.h"
#include "vehicles/ale642/stato_ale642.h"
#include "vehicles/e444r/corsa_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/taf/stato_taf.h"

namespace vardomix::prova_leggimi_prato_vaiano_18560 {
namespace {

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
constexpr tasto_guida RIGA_PROGRESSIVA{121, 2};  // Ctrl+F10
constexpr tasto_guida RIGA_VELOCITA_AMMESSA{119, 2};  // Ctrl+F8

constexpr double quadro_ms = 1000.0 / 70;  // the default frame rate
double ora() { return ora_simulata; }
constexpr double hms(int h, int m, int s) { return h * 3600.0 + m * 60 + s; }

// --- what the driver reads ------------------------------------------------------------------

// The texts drawn over the scene this frame: the information rows and the stop panel.
bool mostrato(const std::string& testo) {
  for (const auto& t : righe_fermata_partenza())
    if (t.testo.find(testo) != std::string::npos) return true;
  for (const auto& t : righe_informazioni())
    if (t.testo.find(testo) != std::string::npos) return true;
  return false;
}
// The chainage row (Ctrl+F10): "  Progressiva km   79.050" read back as metres.
double progressiva_letta() {
  const std::string didascalia = testi(124);
  for (const auto& t : righe_informazioni()) {
    const size_t p = t.testo.find(didascalia);
    if (p == std::string::npos) continue;
    const std::string v = t.testo.substr(p + didascalia.size());
    return std::stod(v) * 1000;
  }
  return -1;
}
// The stop-distance row "Punto di fermata m N", when shown.
bool distanza_letta(double& d) {
  const std::string didascalia = testi(140);
  for (const auto& t : righe_fermata_partenza()) {
    const size_t p = t.testo.find(didascalia);
    if (p == std::string::npos) continue;
    d = std::stod(t.testo.substr(p + didascalia.size()));
    return true;
  }
  return false;
}
// The line's kilometres fall from 81.650 at Prato: a chainage as a distance along the line.
double metri_da_progressiva(double p) { return 81650 - p; }

// The README's limits up to Vaiano, by chainage (km from, km to, km/h).
double limite(double x) {
  struct r {
    double da, a, v;
  };
  static const r tratti[] = {{0, 1300, 60},    {1300, 2000, 100}, {2000, 4000, 120},
                             {4000, 5900, 130}, {5900, 6700, 115}, {6700, 30000, 120}};
  double v = 200;
  for (const r& t : tratti)
    if (t.da <= x && x < t.a) v = t.v;
  return v;
}

// The stopping points the README gives, km.
constexpr double km_santa_lucia = 78.761, km_vaiano = 73.261;

struct autista {
  bool frena = false, sfrena = false, su = false, giu = false, mfrena = false, msfrena = false;
  double riarmo_acceso = 0;  // s the re-arm lamp has stayed lit
  int riconoscimenti = 0, riarmi = 0;
  double velocita_massima = 0;
  bool in_frenata = false;

  void tieni(tasto_guida t, bool& tenuto, bool voglio) {
    if (voglio == tenuto) return;
    voglio ? premi(t) : rilascia(t);
    tenuto = voglio;
  }
  void coppia(tasto_guida a, bool& ta, bool va, tasto_guida b, bool& tb, bool vb) {
    if (!va) tieni(a, ta, false);
    if (!vb) tieni(b, tb, false);
    if (va) tieni(a, ta, true);
    if (vb) tieni(b, tb, true);
  }
  // The brake valve's gauge read while E or D is held.
  void valvola(double p) {
    const double r = pressione_rubinetto_freno;
    coppia(FRENO_FRENA, frena, r > p + 0.03, FRENO_SFRENA, sfrena, r < p - 0.03);
  }
  // The straight-air brake handle held to full application or to release.
  void moderabile(bool applicato) {
    const double h = leva_freno_moderabile;
    coppia(MODERABILE_SFRENA, msfrena, !applicato && h > 0.02, MODERABILE_FRENA, mfrena, applicato && h < 0.98);
  }
  bool mani_ferme() const { return !frena && !sfrena && !su && !giu && !mfrena && !msfrena; }
  // The torque lever held up or brought back to 0.
  void leva(double x) {
    const double l = leva_coppia_manuale;
    coppia(COPPIA_MENO, giu, x < 0.05 ? l > 0.001 : l > x + 0.03, COPPIA_PIU, su, l < x - 0.03);
  }
  // The cab signal, every frame: Space while the RIC lamp is lit, Ctrl+R once the RIARMO
  // lamp has stopped flashing and stays lit.
  void ripetizione() {
    if (rs_spia_riconoscimento == 1) {
      batti(RS_RICONOSCIMENTO);
      ++riconoscimenti;
    }
    riarmo_acceso = rs_spia_riarmo_freno == 1 ? riarmo_acceso + passo_tempo : 0;
    if (riarmo_acceso > 1.5) {
      batti(RS_RIARMO);
      ++riarmi;
      riarmo_acceso = 0;
    }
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

struct passo {
  std::string nome;
  std::function<bool()> quando;
  std::function<void()> fai;
};

// Before step 8 the driver's hands are off the handles (nulla).
enum class fase { nulla, ferma, marcia, arresto, sosta };

TEST_F(LeggimiAle642, DalRicoveroAVaianoComeDiceIlLeggimi) {
  autista a;
  fase f = fase::nulla;
  double km_fermata = 0;   // the stop being braked for
  double valvola_ferma = 5.1;
  bool moderabile_su = false;  // the straight-air brake holding the standing train
  double ora_avvio = 0;
  double t0 = 0;
  int fermate = 0;
  bool porte_aperte_vaiano = false;
  auto dopo = [&](double s) { return [&t0, s] { return ora() >= t0 + s; }; };
  auto registra = [&](const std::string& nome) {
    std::printf("%-28s %8.1f s %7.1f m %5.1f km/h serbatoi %.2f condotta %.2f valvola %.2f leva %.2f RS %d "
                "porte %d/%d pen %.1f err %.2f\n",
                nome.c_str(), ora(), posizione_treno, kmh(), pressione_serbatoi_principali, pressione_condotta,
                pressione_rubinetto_freno, leva_coppia_manuale, codice_rs, porte_chiuse, porte_aperte,
                penalita_servizio, errori_conduzione);
  };

  std::vector<passo> copione = {
      // 1. Battery: panel, B, panel closed.
      {"pannello, batterie", dopo(2), [] { batti(PANNELLO); batti(BATTERIE); }},
      {"pannello chiuso", dopo(0.5), [] { batti(PANNELLO); }},
      // 2. Control circuits.
      {"CC", dopo(0.5), [] { batti(CC); }},
      // 3. The desk key: the four protection lamps light for the test.
      {"chiave del banco", dopo(0.5), [] {
         const POINTAPI c = posizione_chiave_banco;
         Form_MouseDown(1, 0, c.x + 10, c.y + 10);
         Form_MouseUp(1, 0, c.x + 10, c.y + 10);
       }},
      {"prova delle protezioni", [] { return spia_intervento_protezione_at1 == 1; }, [] {}},
      // 4. T1, GS, compressors, headlights, cab signal.
      {"T1 GS CD fari RS", dopo(0.5), [] {
         batti(T1);
         batti(GS);
         batti(COMPRESSORI);
         batti(FARI);
         batti(RS_MODO_1);
       }},
      // 5. The protection lamps out and the line voltmeter up: the breaker.
      {"interruttore rapido",
       [] { return spia_intervento_protezione_at1 == 0 && tensione_voltmetro > 3000; },
       [] { batti(IR_CHIUSURA); }},
      {"IR CH acceso", [] { return ir_chiuso == 1; }, [] {}},
      // 6. The hand brake from the panel.
      {"freno a mano", dopo(1), [] {
         batti(PANNELLO);
         batti(FRENO_A_MANO);
       }},
      {"pannello chiuso", dopo(0.5), [] { batti(PANNELLO); }},
      // 7. The doors open for the boarding: the release switch, then the right-hand doors
      // (the platform of Prato Centrale is on the right; the two door lamps go dark).
      {"porte a Prato", dopo(0.5), [] {
         batti(SBLOCCO_PORTE);
         batti(APERTURA_DX);
       }},
      {"spie porte spente", [] { return porte_chiuse == 0; }, [] {}},
      // 8. The brake valve to running, 5.1 bar; the information rows.
      {"rubinetto in marcia", dopo(0.5), [&] {
         f = fase::ferma;
         valvola_ferma = 5.1;
         batti(RIGA_PROGRESSIVA);
         batti(RIGA_VELOCITA_AMMESSA);
       }},
      // 9. The pipe charged (the pipe needle at 5 bar) and the reservoirs past 6 bar.
      {"condotta e serbatoi",
       [] { return pressione_condotta >= 4.95 && pressione_serbatoi_principali >= 6.0; },
       [] {}},
      // 10. Departure: "Partenza consentita" shown, "Attendere la partenza" gone, the door
      // lamps lit again (the doors closed by themselves after the boarding).
      {"partenza consentita", [] { return mostrato(testi(138)) && !mostrato(testi(188)) && porte_chiuse == 1; },
       [] { batti(INVERTITORE_AVANTI); }},
      {"leva di coppia", dopo(0.5), [&] { f = fase::marcia; }},
  };
  // Stops at Prato Santa Lucia and Vaiano.
  for (int s : {2, 3}) {
    const double km = s == 2 ? km_santa_lucia : km_vaiano;
    copione.push_back({"frenatura per " + std::to_string(s),
                       [&, km] {
                         const double d = (progressiva_letta() - km * 1000);
                         const double v = velocita_treno;
                         return f == fase::marcia && d > 0 && d < 2000 && v * v / (2 * d) > 0.3;
                       },
                       [&, km] {
                         f = fase::arresto;
                         km_fermata = km;
                       }});
    copione.push_back({"fermo a " + std::to_string(s), [] { return velocita_treno == 0 && mostrato(testi(188)); },
                       [&, s] {
                         ++fermate;
                         f = fase::sosta;
                         moderabile_su = true;
                         valvola_ferma = 4.5;
                         EXPECT_EQ(stazione_corrente, s);
                         EXPECT_LE(errore_fermata, 10) << "station " << s;
                         EXPECT_EQ(penalita_servizio, 0) << "station " << s;
                       }});
    copione.push_back({"porte " + std::to_string(s), dopo(0.5), [&, s] {
                         // Santa Lucia's platform on the left, Vaiano's on the right.
                         batti(s == 2 ? APERTURA_SX : APERTURA_DX);
                         if (s == 3) porte_aperte_vaiano = true;
                       }});
    if (s == 3) {
      // The brake test: release, brake below 4.3 bar, release, as the panel asks.
      copione.push_back({"prova freno", [] { return stato_prova_freno >= 2 || prova_freno_eseguita == 1; },
                         [] {}});
      copione.push_back({"prova eseguita", [] { return mostrato(testi(168)); }, [] {}});
    }
    copione.push_back({"partenza da " + std::to_string(s),
                       [] { return mostrato(testi(138)) && !mostrato(testi(188)) && porte_chiuse == 1; },
                       [&] {
                         valvola_ferma = 5.1;
                         moderabile_su = false;
                       }});
    copione.push_back({"ripartenza da " + std::to_string(s),
                       [&] { return pressione_rubinetto_freno >= 5.05 && a.mani_ferme() && leva_freno_moderabile < 0.02; },
                       [&] { f = fase::marcia; }});
    copione.push_back({"partito da " + std::to_string(s), [s] { return posizione_treno > scenario.stazioni[s].fine + 30; },
                       [] {}});
  }

  size_t prossimo = 0;
  int quadri = 0;
  static std::function<void(passo_corsa)> osserva;
  osserva = [&](passo_corsa p) {
    if (p == passo_corsa::avvio_finito) {
      t0 = ora_avvio = ora();
      registra("avvio");
      // The doors the README speaks of: opened by the driver at a standstill, closing by
      // themselves after the boarding; Prato's and Vaiano's platforms on the right.
      EXPECT_EQ(tipo_porte, 5);
      EXPECT_EQ(sblocco_porte, 0);
      EXPECT_EQ(scenario.stazioni[1].lato_porte, 1);
      EXPECT_EQ(scenario.stazioni[2].lato_porte, 0);
      EXPECT_EQ(scenario.stazioni[3].lato_porte, 1);
    }
    if (p == passo_corsa::pausa) {
      esci_scenario = 1;
      tipo_mezzo = "";
      richiesta_carica_scenario = 0;
    }
    if (p != passo_corsa::attesa) return;
    ++quadri;
    rilascia_battuti();
    a.ripetizione();
    a.velocita_massima = std::max(a.velocita_massima, kmh());
    const double x = metri_da_progressiva(progressiva_letta());
    switch (f) {
      case fase::nulla:
        break;
      case fase::ferma:
      case fase::sosta: {
        a.leva(0);
        double p = valvola_ferma;
        // The brake test as the panel asks for it.
        if (mostrato(testi(166))) p = 5.1;
        if (mostrato(testi(164))) p = 3.9;
        a.valvola(p);
        a.moderabile(moderabile_su);
        break;
      }
      case fase::marcia: {
        // Keep 5 km/h under the limit in force and be down to a lower one when reaching it.
        const double v = kmh();
        double o = std::min(limite(x), limite(x - lunghezza_treno));
        for (double d = 50; d <= 1200; d += 50)
          o = std::min(o, std::sqrt(std::pow(limite(x + d) / 3.6, 2) + 2 * 0.3 * std::max(0.0, d - 120)) * 3.6);
        if (codice_rs == 180) o = std::min(o, 70.0);
        if (codice_rs >= 0 && codice_rs <= 120) o = std::min(o, 50.0);
        o -= 5;
        if (v > o + 4) a.in_frenata = true;
        if (v < o - 2) a.in_frenata = false;
        // No traction (TRAZ dark, COAST lit) with the lever up: back to 0, then up again.
        const bool senza = leva_coppia_manuale > 0.3 && spia_inserita_trazione == 0 && spia_coasting == 1;
        if (a.in_frenata || v > o - 1 || senza) a.leva(0);
        else if (v < o - 3) a.leva(1.0);
        a.valvola(a.in_frenata ? 4.6 : 5.1);
        a.moderabile(false);
        break;
      }
      case fase::arresto: {
        double d = (progressiva_letta() - km_fermata * 1000);
        double dr;
        if (distanza_letta(dr)) d = dr;
        const double v = std::fabs(velocita_treno);
        // The speed against the table: a 0.3 m/s² braking from here ends on the point.
        const double tabella = std::sqrt(2 * 0.3 * std::max(1.0, d));
        const double r = v / tabella;
        if (r > 0.9 || d < 5) a.in_frenata = true;
        if (r < 0.7 && d > 5) a.in_frenata = false;
        double p = a.in_frenata ? std::clamp(4.5 - 2 * (r - 1), 4.1, 4.7) : 5.1;
        bool avanza = false;
        if (v < 10 / 3.6 && d > 3) {
          p = r > 1 ? 4.5 : 5.1;
          avanza = v < 4 / 3.6 && d > 8;
        }
        if (d <= 3) p = 4.6;
        a.leva(avanza && pressione_rubinetto_freno >= 5.05 ? 0.3 : 0);
        a.valvola(p);
        break;
      }
    }
    while (prossimo < copione.size() && copione[prossimo].quando()) {
      copione[prossimo].fai();
      registra(copione[prossimo].nome);
      t0 = ora();
      ++prossimo;
    }
    // The frames a user gets, 1/70 s, through the start-up, while the hands are on a handle,
    // while starting, through every braking below 40 km/h and the brake test; while the train
    // only stands waiting (for the air, the departure), runs on at its speed or slows from
    // speed with the brake valve left where it is, longer frames keep the drive short.
    const bool fini = ora() < ora_avvio + 30 || !a.mani_ferme() || (f == fase::arresto && kmh() < 40) ||
                      (f == fase::marcia && kmh() < 30) || mostrato(testi(170));
    orologio_prova_avanza(fini ? quadro_ms : velocita_treno == 0 ? 400 : 250);
    if (prossimo == copione.size() || ora() > hms(7, 30, 0) || penalita_servizio > 0 || errori_conduzione > 0) {
      if (prossimo < copione.size()) registra("fermato");
      esci_scenario = 1;
      tipo_mezzo = "";
      richiesta_carica_scenario = 0;
    }
  };
  osservatore_corsa = [](passo_corsa p) { osserva(p); };
  Form_Load();
  registra("fine");
  std::printf("quadri %d vmax %.1f riconoscimenti %d riarmi %d\n", quadri, a.velocita_massima, a.riconoscimenti,
              a.riarmi);
  EXPECT_EQ(prossimo, copione.size()) << "stuck at: " << (prossimo < copione.size() ? copione[prossimo].nome : "");
  EXPECT_EQ(fermate, 2);
  EXPECT_TRUE(porte_aperte_vaiano);
  EXPECT_EQ(penalita_servizio, 0);
  EXPECT_EQ(errori_conduzione, 0);
  EXPECT_EQ(punti_penalita, 0);
}

}  // namespace
}  // namespace vardomix::prova_leggimi_prato_vaiano_18560
