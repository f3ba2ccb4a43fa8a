// The TAF regional 4212 driven headless on the test clock, from its stabling at Prato Centrale
// to the stop at Prato Santa Lucia and away again. Every command goes through the main
// window's key and mouse handlers with the codes of the installed key file, while the real
// run procedure turns its frames: the driver powers the unit on from the further-controls
// panel, inserts the desk key, raises the pantograph, closes the breaker, switches the
// converter on, releases the spring brake, waits for the air, leaves on the clear signal with
// the manual torque lever, brakes to the stop board, works the doors, and leaves again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "frame/avvio.h"
#include "frame/form1.h"
#include "frame/stato_frame.h"
#include "frame/tastiera_mouse.h"
#include "platform/finestre_messaggio.h"
#include "platform/orologio.h"
#include "scenario/stato_scenario.h"
#include "scenery/stations/stato_stations.h"
#include "supervision/stato_supervision.h"
#include "tests/integrazione/guida_tasti.h"
#include "tests/support/cartella_prova.h"
#include "vehicles/e444r/corsa_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/taf/stato_taf.h"

namespace vardomix::prova_guida_taf {
namespace {

// Key codes of the installed key file Taf/tasti_TAF.txt (shift bits: 1 Shift, 2 Ctrl).
constexpr tasto_guida PANNELLO{77, 0};          // (43) M
constexpr tasto_guida BIPOLARE{66, 0};          // (44) B
constexpr tasto_guida ACCENSIONE{122, 0};       // (74) F11, held
constexpr tasto_guida PANTOGRAFO_T1{49, 0};     // (34) 1
constexpr tasto_guida GS{51, 0};                // (36) 3
constexpr tasto_guida IR_CHIUSURA{73, 0};       // (40) I, held
constexpr tasto_guida FRENO_A_MOLLA{76, 0};     // (46) L
constexpr tasto_guida FARI{70, 0};              // (41) F
constexpr tasto_guida INVERTITORE_AVANTI{38, 2};  // (21) Ctrl+Up
constexpr tasto_guida COPPIA_SU{39, 2};         // (63) Ctrl+Right, held
constexpr tasto_guida COPPIA_GIU{37, 2};        // (62) Ctrl+Left, held
constexpr tasto_guida FRENO_FRENA{69, 0};       // (23) E, held
constexpr tasto_guida FRENO_SFRENA{68, 0};      // (24) D, held
constexpr tasto_guida PORTE_APRI_SX{100, 0};    // (70)
constexpr tasto_guida PORTE_APRI_DX{102, 0};    // (71)
constexpr tasto_guida RS_RICONOSCIMENTO{32, 0}; // (15)
constexpr tasto_guida RS_RIARMO{82, 2};         // (14)

constexpr double hms(int h, int m, int s) { return h * 3600.0 + m * 60 + s; }

// The line speeds of Prato - Vaiano as the driver knows them (km/h).
double limite(double x) {
  if (x < 1300) return 60;
  if (x < 2000) return 100;
  return 120;
}

// The place of the desk key on this test's desk (the cab layout is not read here).
constexpr POINTAPI chiave{620, 520};
constexpr POINTAPI chiudi_sx{660, 520};

struct passo {
  std::string nome;
  std::function<bool()> quando;
  std::function<void()> fai;
};

TEST(GuidaTaf, DallaSostaAPratoSantaLuciaConLePorte) {
  CartellaProva cartella;
  ASSERT_TRUE(cartella.scrivi("scenari/percorso_iniziale.inf", "\"Prato_Vaiano\",\"4212\"\r\n"));
  azzera_finestre_richieste();
  bool domanda = false;
  imposta_risposta_finestre([&domanda](const std::string& prompt, int stile, const std::string&) {
    std::printf("finestra: %s\n", prompt.c_str());
    if ((stile & 7) == vbYesNo) domanda = true;
    return (stile & 7) == vbYesNo ? vbNo : risposta_predefinita(stile);
  });

  tasto_tenuto coppia_su{COPPIA_SU}, coppia_giu{COPPIA_GIU}, frena{FRENO_FRENA}, sfrena{FRENO_SFRENA};
  tasto_tenuto accensione{ACCENSIONE}, chiusura_ir{IR_CHIUSURA};
  enum class modo { fermo, marcia, arresto, fine } m = modo::fermo;
  double obiettivo_leva = 0, obiettivo_valvola = 5.1;
  double t0 = 0, penalita_prima = -1;
  bool porte_aperte_a_santa_lucia = false, valutata = false;
  int stazione_fermata = 0;

  auto porta_valvola = [&](double p) {
    frena.tieni(pressione_rubinetto_freno > p + 0.04);
    sfrena.tieni(pressione_rubinetto_freno < p - 0.04);
  };
  auto porta_leva = [&](double l) {
    coppia_su.tieni(leva_coppia_manuale < l - 0.03);
    coppia_giu.tieni(leva_coppia_manuale > l + 0.03 || (l == 0 && leva_coppia_manuale > 0));
  };
  auto clic_chiave = [] {
    Form_MouseDown(1, 0, chiave.x + 10, chiave.y + 10);
    Form_MouseUp(1, 0, chiave.x + 10, chiave.y + 10);
  };
  auto dopo = [&t0](double s) { return [&t0, s] { return ora_simulata >= t0 + s; }; };
  auto punto_fermata = [](int s) {
    const tipo_stazione& st = scenario.stazioni[static_cast<size_t>(s)];
    if (st.distanza_fermata > 0) return static_cast<double>(st.fine - st.distanza_fermata);  // written by the scenario
    return std::min(st.fine - 64.0, std::nearbyint(st.centro + lunghezza_treno / 2));
  };

  const std::vector<passo> copione = {
      // --- power-on from the panel: battery switch, then the power-on button held ---
      {"pannello", dopo(2), [] { batti(PANNELLO); }},
      {"bipolare", dopo(0.5), [] { batti(BIPOLARE); }},
      {"accensione", dopo(0.5), [&] { accensione.tieni(true); }},
      {"batterie inserite", [] { return batterie_inserite == 1; }, [&] {
         accensione.tieni(false);
         batti(PANNELLO);
         EXPECT_EQ(sequenza_accensione, 1);
         EXPECT_NEAR(durata_sequenza_accensione, 13, 1);  // the key is still out
       }},
      {"chiave", dopo(1), [&] { clic_chiave(); }},
      {"circuiti di comando", [] { return circuiti_comando_alimentati == 1 && chiave_banco == 1; }, [] {}},
      {"fine sequenza", [] { return sequenza_accensione == 0; }, [] { batti(PANTOGRAFO_T1); }},
      {"pantografo alzato", [] { return pantografo_1_alzato == 1; }, [&] { chiusura_ir.tieni(true); }},
      {"interruttore chiuso", [] { return ir_chiuso == 1; }, [&] {
         EXPECT_GT(tensione_linea, 2300);
         chiusura_ir.tieni(false);
         batti(GS);
         batti(FARI);
       }},
      {"banco pronto", [] { return stato_banco == 4; }, [] { batti(FRENO_A_MOLLA); }},
      {"aria", [] { return pressione_condotta > 4.9 && pressione_serbatoi_principali > 7.5 && freno_a_mano == 0; }, [] {
         EXPECT_LT(ora_simulata, hms(7, 10, 0)) << "ready before the departure";
         EXPECT_EQ(spia_freno_a_molla, 0);
         EXPECT_EQ(sospensioni_alimentate, 1);
       }},
      // --- the doors at Prato, closed again before the departure ---
      // --- the doors: opened for the passengers, closed before the departure ---
      {"porte a Prato", [] { return ora_simulata >= hms(7, 6, 30); }, [] {
         EXPECT_EQ(stazione_corrente, 1);
         batti(scenario.stazioni[1].lato_porte == 1 || scenario.stazioni[1].lato_porte == 6 ? PORTE_APRI_DX
                                                                                          : PORTE_APRI_SX);
       }},
      {"chiusura porte", [] { return ora_simulata >= hms(7, 11, 20); }, [&] {
         EXPECT_DOUBLE_EQ(penalita_servizio, 0);
         Form_MouseDown(1, 0, chiudi_sx.x + 5, chiudi_sx.y + 5);
         Form_MouseUp(1, 0, chiudi_sx.x + 5, chiudi_sx.y + 5);
       }},
      {"porte chiuse", [] { return porte_chiuse == 1; }, [] {}},
      // --- departure on the clear signal ---
      {"invertitore avanti", [] { return ora_simulata >= hms(7, 12, 0) && partenza_libera == 1; },
       [] { batti(INVERTITORE_AVANTI); }},
      {"partenza", dopo(1), [&] {
         m = modo::marcia;
         penalita_prima = penalita_servizio;
       }},
      {"in marcia", [] { return posizione_treno > 900; }, [] {
         EXPECT_GT(forza_trazione_unita_1, 0);
         EXPECT_GT(forza_trazione_unita_2, 0);
         EXPECT_GT(corrente_amperometro, 50);
       }},
      // --- the stop at Prato Santa Lucia ---
      {"frenatura", [&] {
         return posizione_treno > 1800 &&
                velocita_treno * velocita_treno / (2 * std::max(1.0, punto_fermata(2) - posizione_treno)) > 0.2;
       }, [&] { m = modo::arresto; stazione_fermata = 2; }},
      {"fermo", [] { return velocita_treno == 0 && fermata_effettuata == 1; }, [&] {
         EXPECT_EQ(stazione_corrente, 2);
         EXPECT_LE(errore_fermata, 10);
         // A gentle stop: no penalty for its harshness.
         EXPECT_DOUBLE_EQ(penalita_servizio, penalita_prima);
         valutata = true;
       }},
      {"porte", dopo(1), [] {
         batti(scenario.stazioni[2].lato_porte == 1 || scenario.stazioni[2].lato_porte == 6 ? PORTE_APRI_DX
                                                                                          : PORTE_APRI_SX);
       }},
      {"porte aperte", [] { return porte_aperte == 1 && porte_chiuse == 0; }, [&] { porte_aperte_a_santa_lucia = true; }},
      {"partenza da Santa Lucia", [] { return partenza_libera == 1 && porte_chiuse == 1; }, [&] {
         m = modo::marcia;
         EXPECT_LT(penalita_servizio - penalita_prima, 5);
       }},
      {"ripartito", [] { return posizione_treno > 3300; }, [&] { m = modo::fine; }},
  };

  size_t prossimo = 0;
  int quadri = 0;
  static std::function<void(passo_corsa)> osserva;
  osserva = [&](passo_corsa p) {
    if (p == passo_corsa::avvio_finito) {
      t0 = ora_simulata;
      EXPECT_EQ(tipo_mezzo, "TAF");
      EXPECT_EQ(batterie_inserite, 0);
      EXPECT_EQ(chiave_banco, 0);
      EXPECT_EQ(ir_chiuso, 0);
      posizione_chiave_banco = chiave;
      posizione_pulsante_chiusura_porte_sx = chiudi_sx;
    }
    if (p == passo_corsa::pausa) {
      esci_scenario = 1;
      tipo_mezzo = "";
    }
    if (p != passo_corsa::attesa) return;
    ++quadri;
    rilascia_battuti();
    if (allarme_rs == 2 && rs_frenatura == 0) batti(RS_RICONOSCIMENTO);
    if (rs_frenatura == 2) batti(RS_RIARMO);
    switch (m) {
      case modo::fermo:
        break;
      case modo::marcia: {
        double o = 200;
        for (double d = 0; d <= 800; d += 50) {
          const double w = limite(posizione_treno + d);
          o = std::min(o, std::sqrt(std::pow(w / 3.6, 2) + 2 * 0.3 * std::max(0.0, d - 100)) * 3.6);
        }
        o = std::min(o, limite(posizione_treno - lunghezza_treno)) - 8;
        // After a brake application the traction waits for both levers at rest.
        if (kmh() < o - 4 && blocco_trazione_leve == 0 && pressione_rubinetto_freno >= 4.9) obiettivo_leva = 0.6;
        if (kmh() > o - 1) obiettivo_leva = 0;
        obiettivo_valvola = kmh() > o + 6 ? 4.75 : 5.1;
        porta_leva(obiettivo_leva);
        porta_valvola(obiettivo_valvola);
        break;
      }
      case modo::arresto: {
        obiettivo_leva = 0;
        porta_leva(0);
        const double d = punto_fermata(stazione_fermata) - posizione_treno;
        const double a = velocita_treno * velocita_treno / (2 * std::max(1.0, d));
        // Above 35 km/h the brake valve's bands ask the electric brake for 25, 50 or 75 kN
        // (about 0.1, 0.2, 0.3 m/s²) before the air brake acts; below it the air brake gives
        // about 1.1 m/s² per bar below 4.6 bar. Near the board, and standing, the brake holds
        // the train on the gradient.
        double p = 5.1;
        if (kmh() > 38) {
          if (a > 0.08) p = 4.84;
          if (a > 0.17) p = 4.74;
          if (a > 0.27) p = 4.64;
        } else if (a > 0.03) {
          p = std::clamp(4.6 - a / 1.1, 4.3, 4.58);
        }
        if (kmh() < 3) p = 4.45;
        porta_valvola(p);
        break;
      }
      case modo::fine:
        esci_scenario = 1;
        tipo_mezzo = "";
        break;
    }
    while (prossimo < copione.size() && copione[prossimo].quando()) {
      copione[prossimo].fai();
      std::printf("%-26s %8.1f s %8.1f m %5.1f km/h banco %d IR %d condotta %.2f serbatoi %.2f penalita %.1f\n",
                  copione[prossimo].nome.c_str(), ora_simulata, posizione_treno, kmh(), stato_banco, ir_chiuso,
                  pressione_condotta, pressione_serbatoi_principali, penalita_servizio);
      t0 = ora_simulata;
      ++prossimo;
    }
    orologio_prova_avanza(velocita_treno == 0 ? 250 : 100);
    if (quadri > 60000 || ora_simulata > hms(7, 40, 0)) {
      esci_scenario = 1;
      tipo_mezzo = "";
    }
  };
  osservatore_corsa = [](passo_corsa p) { osserva(p); };
  // The sound tick reads the tick counter at every call, dozens of times a frame; at the
  // default millisecond a read the frames would stretch and the scripted handles overshoot.
  orologio_prova_passo_lettura(0.02);
  Form_Load();
  orologio_prova_passo_lettura(1);
  osservatore_corsa = nullptr;
  imposta_risposta_finestre(nullptr);
  std::printf("quadri %d passi %zu/%zu\n", quadri, prossimo, copione.size());
  EXPECT_EQ(prossimo, copione.size()) << "script stuck at: " << (prossimo < copione.size() ? copione[prossimo].nome : "");
  EXPECT_TRUE(porte_aperte_a_santa_lucia);
  EXPECT_TRUE(valutata);
  EXPECT_FALSE(domanda);
  EXPECT_FALSE(fine_programma);
}

}  // namespace
}  // namespace vardomix::prova_guida_taf
