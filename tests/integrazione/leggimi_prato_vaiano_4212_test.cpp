// The TAF regional 4212 driven the way its README section tells a newcomer ("Driving the
// TAF"), at the program's default 70 frames a second: from the stabled unit at Prato Centrale,
// powered on and made ready with the README's keys in the README's order, each step waiting
// for what the README says the driver sees (a lamp as drawn on the desk, the left screen lit,
// the line voltage read-out, the stop panel), to the stops at Prato Santa Lucia and Vaiano.
// Every key goes through the main window's key and mouse handlers with the codes of the
// installed key file Taf/tasti_TAF.txt.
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
#include "frame/testi.h"
#include "platform/finestre_messaggio.h"
#include "platform/orologio.h"
#include "scenario/stato_scenario.h"
#include "scenario/tipi_scenario.h"
#include "scenery/stations/stato_stations.h"
#include "supervision/quantita_linea.h"
#include "supervision/stato_supervision.h"
#include "tests/integrazione/guida_tasti.h"
#include "tests/support/cartella_prova.h"
#include "vehicles/e444r/corsa_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/ale642/stato_banco_ale642.h"
#include "vehicles/taf/stato_taf.h"

namespace vardomix::prova_leggimi_prato_vaiano_4212 {
namespace {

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
constexpr tasto_guida INVERTITORE_AVANTI{38, 2};  // (21) Ctrl+Up
constexpr tasto_guida COPPIA_SU{39, 2};           // (63) Ctrl+Right, held
constexpr tasto_guida COPPIA_GIU{37, 2};          // (62) Ctrl+Left, held
constexpr tasto_guida FRENO_FRENA{69, 0};         // (23) E, held
constexpr tasto_guida FRENO_SFRENA{68, 0};        // (24) D, held
constexpr tasto_guida PORTE_APRI_SX{100, 0};      // (70) keypad 4
constexpr tasto_guida PORTE_APRI_DX{102, 0};      // (71) keypad 6
constexpr tasto_guida PORTE_CHIUDI_SX{97, 0};     // (72) keypad 1
constexpr tasto_guida PORTE_CHIUDI_DX{99, 0};     // (73) keypad 3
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
bool schermo_sinistro_acceso() { return pagina_monitor_sx_disegnata >= 1; }
bool riarmo_acceso() { return rs_spia_riarmo_freno_disegnata == 1; }
bool riconoscimento_acceso() { return rs_spia_riconoscimento_disegnata == 1; }
// The line voltage the left screen's needle shows (pantograph T1), volts; the digital read-out
// under it is pantograph T2's.
double tensione_letta() { return tensione_voltmetro; }
// "Partenza consentita" on the stop panel over the scene: the flag its painter shows it by.
bool partenza_consentita() { return partenza_libera == 1; }

struct passo {
  std::string nome;
  std::function<bool()> quando;
  std::function<void()> fai;
};

// The README's braking table: at most 2.5 × √(distance to the stopping point, m) km/h.
double velocita_di_tabella(double metri) { return 2.5 * std::sqrt(std::max(0.0, metri)); }

TEST(LeggimiTaf, Prato_Vaiano_4212_DueFermate) {
  CartellaProva cartella;
  ASSERT_TRUE(cartella.scrivi("scenari/percorso_iniziale.inf", "\"Prato_Vaiano\",\"4212\"\r\n"));
  azzera_finestre_richieste();
  bool domanda = false;
  imposta_risposta_finestre([&domanda](const std::string& prompt, int stile, const std::string&) {
    std::printf("finestra: %s\n", prompt.c_str());
    if ((stile & 7) == vbYesNo) domanda = true;
    return (stile & 7) == vbYesNo ? vbNo : risposta_predefinita(stile);
  });

  tasto_tenuto accensione{ACCENSIONE}, chiusura_ir{IR_CHIUSURA}, coppia_su{COPPIA_SU}, coppia_giu{COPPIA_GIU};
  tasto_tenuto frena{FRENO_FRENA}, sfrena{FRENO_SFRENA};
  enum class modo { fermo, partenza, marcia, arresto } m = modo::fermo;
  double t0 = 0, riarmo_da = -1, valvola = 5.1;
  int fermate = 0, riarmi = 0, riconoscimenti = 0;
  double velocita_massima = 0;
  auto dopo = [&t0](double s) { return [&t0, s] { return ora_simulata >= t0 + s; }; };
  auto clic_chiave = [] {
    const POINTAPI c = posizione_chiave_banco;
    Form_MouseDown(1, 0, c.x + 10, c.y + 10);
    Form_MouseUp(1, 0, c.x + 10, c.y + 10);
  };
  // The README's limits up to Vaiano: 60 km/h until the speed-in-force row shows more, then
  // no more than 80 km/h.
  auto limite = [] { return velocita_ammessa > 60 ? 80.0 : 58.0; };
  // The chainage (metres, as its row shows it) where the README brakes for each stop.
  auto frenatura_a = [&fermate] { return fermate == 0 ? 79500 : 74200; };
  auto fermo_in_stazione = [&fermate](int n) {
    return [&fermate, n] { return velocita_treno == 0 && fermate == n; };
  };

  const std::vector<passo> copione = {
      // --- powering on: panel, battery switch, power-on button until the waiting lamp lights ---
      {"righe", dopo(1), [] { batti(RIGA_VELOCITA); }},
      {"progressiva", dopo(0.5), [] { batti(RIGA_PROGRESSIVA); }},
      {"pannello", dopo(1), [] { batti(PANNELLO); }},
      {"bipolare", dopo(0.5), [] { batti(BIPOLARE); }},
      {"accensione", dopo(0.5), [&] { accensione.tieni(true); }},
      {"lampada d'attesa", [] { return spia_attesa(); }, [&] { accensione.tieni(false); }},
      {"pannello chiuso", dopo(1), [] { batti(PANNELLO); }},
      {"chiave", dopo(1), [&] { clic_chiave(); }},
      // --- the start-up sequence ends: the waiting lamp out, the left screen lit ---
      {"schermo sinistro", [] { return schermo_sinistro_acceso() && !spia_attesa(); }, [] { batti(PANTOGRAFO_T1); }},
      {"tensione di linea", [] { return tensione_letta() > 3000; }, [&] { chiusura_ir.tieni(true); }},
      {"interruttore chiuso", [] { return !spia_ir_aperto(); }, [&] {
         chiusura_ir.tieni(false);
         batti(GS);
       }},
      {"fari", dopo(1), [] { batti(FARI); }},
      {"freno a molla", dopo(1), [] { batti(FRENO_A_MOLLA); }},
      // --- the air: the spring-brake lamp out, then the bogie-braked lamp ---
      {"spia freno a molla spenta", [] { return !spia_freno_a_molla_accesa(); }, [] {}},
      {"carrello frenato spento", [] { return !spia_carrello_frenato_accesa(); }, [] {}},
      // --- the doors: open by 7:07 on the platform side (right), closed at 7:11:30 ---
      {"porte aperte", [] { return ora_simulata >= hms(7, 6, 30); }, [] { batti(PORTE_APRI_DX); }},
      {"porte chiuse", [] { return ora_simulata >= hms(7, 11, 30); }, [] { batti(PORTE_CHIUDI_DX); }},
      {"partenza consentita", [] { return porte_chiuse == 1 && partenza_consentita(); }, [&] {
         EXPECT_GE(ora_simulata, hms(7, 12, 0));
         batti(INVERTITORE_AVANTI);
         m = modo::partenza;
       }},
      {"Prato Santa Lucia", fermo_in_stazione(1), [&] { m = modo::fermo; }},
      {"porte a Santa Lucia", dopo(1), [] { batti(PORTE_APRI_SX); }},
      {"porte chiuse a Santa Lucia", [] { return ora_simulata >= hms(7, 15, 50); }, [] { batti(PORTE_CHIUDI_SX); }},
      {"partenza da Santa Lucia", [] { return porte_chiuse == 1 && partenza_consentita(); }, [&] { m = modo::partenza; }},
      {"Vaiano", fermo_in_stazione(2), [&] { m = modo::fermo; }},
      {"porte a Vaiano", dopo(1), [] { batti(PORTE_APRI_DX); }},
      {"fine", dopo(5), [] { esci_scenario = 1; tipo_mezzo = ""; }},
  };

  size_t prossimo = 0;
  long quadri = 0;
  double stampa = 0;
  bool frenata_fine = false;
  static std::function<void(passo_corsa)> osserva;
  osserva = [&](passo_corsa p) {
    if (p == passo_corsa::avvio_finito) {
      t0 = ora_simulata;
    }
    if (p == passo_corsa::pausa) {
      esci_scenario = 1;
      tipo_mezzo = "";
    }
    if (p != passo_corsa::attesa) return;
    ++quadri;
    rilascia_battuti();
    velocita_massima = std::max(velocita_massima, kmh());
    // The cab signal: acknowledge while its lamp asks; re-arm once the re-arm lamp stays lit.
    if (riconoscimento_acceso()) {
      batti(RS_RICONOSCIMENTO);
      ++riconoscimenti;
    }
    if (riarmo_acceso()) {
      if (riarmo_da < 0) riarmo_da = ora_simulata;
      if (ora_simulata - riarmo_da > 2) {
        batti(RS_RIARMO);
        ++riarmi;
        riarmo_da = -1;
      }
    } else {
      riarmo_da = -1;
    }
    // The brake valve handle held towards the pressure the driver aims at.
    auto porta_valvola = [&](double v) {
      frena.tieni(pressione_rubinetto_freno > v + 0.03);
      sfrena.tieni(pressione_rubinetto_freno < v - 0.03);
    };
    // The stop panel's distance, shown below 10,000 m.
    const double d = mostra_distanza_fermata == 1 && distanza_punto_fermata < 10000 ? distanza_punto_fermata : 1e9;
    switch (m) {
      case modo::fermo:
        coppia_su.tieni(false);
        coppia_giu.tieni(leva_coppia_manuale > 0);
        porta_valvola(velocita_treno == 0 && fermate > 0 ? 4.5 : 5.1);
        break;
      case modo::partenza:
      case modo::marcia: {
        // The brake released first (the bogie-braked lamp out); then the torque lever to about
        // half, back to 0 at the limit, up again 10 km/h below it.
        porta_valvola(5.1);
        const double v = kmh();
        if (m == modo::partenza && v > 5) m = modo::marcia;
        const bool su = v < limite() - 10 && !spia_carrello_frenato_accesa(), giu = v > limite() - 2;
        coppia_su.tieni(su && leva_coppia_manuale < 0.5);
        coppia_giu.tieni(giu && leva_coppia_manuale > 0);
        if (m == modo::marcia && progressiva_corrente <= frenatura_a()) {
          m = modo::arresto;
          valvola = 4.65;
          frenata_fine = false;
        }
        break;
      }
      case modo::arresto: {
        coppia_su.tieni(false);
        coppia_giu.tieni(leva_coppia_manuale > 0);
        const double v = kmh(), o = velocita_di_tabella(d);
        // Once the stop panel shows the distance: 4.4 bar at the table's speed, 0.1 bar less for
        // every 3 km/h above it, 0.1 bar more for every 3 km/h below, within 4.3 … 4.8 bar.
        if (d < 1e8) valvola = std::clamp(4.4 - (v - o) / 30, 4.3, 4.8);
        if (v < 5 && !frenata_fine) frenata_fine = true;
        porta_valvola(frenata_fine ? 4.5 : valvola);
        if (velocita_treno == 0 && fermata_effettuata == 1) {
          ++fermate;
          m = modo::fermo;
        }
        break;
      }
    }
    while (prossimo < copione.size() && copione[prossimo].quando()) {
      copione[prossimo].fai();
      std::printf("%-26s %8.1f s %7.1f m %5.1f km/h banco %d IR %d cond %.2f serb %.2f V %.0f pen %.1f err %.1f\n",
                  copione[prossimo].nome.c_str(), ora_simulata - hms(7, 0, 0), posizione_treno, kmh(), stato_banco,
                  ir_chiuso, pressione_condotta, pressione_serbatoi_principali, tensione_letta(), penalita_servizio,
                  errori_conduzione);
      t0 = ora_simulata;
      ++prossimo;
    }
    if (ora_simulata > stampa) {
      stampa = ora_simulata + (m == modo::fermo ? 20 : 5);
      std::printf("  %6.0f s %7.1f m %5.1f km/h d %.0f km %d leva %.2f valv %.2f cond %.2f pen %.1f err %.1f amm %d\n",
                  ora_simulata - hms(7, 0, 0), posizione_treno, kmh(), d, progressiva_corrente, leva_coppia_manuale, pressione_rubinetto_freno,
                  pressione_condotta, penalita_servizio, errori_conduzione, velocita_ammessa);
    }
    // The default 70 frames a second while the driver works the desk, leaves and brakes;
    // coarser frames while he only waits or runs at an even speed. Through the start-up
    // sequence and while the air releases the brakes his hands only answer the cab signal:
    // the unit counts its own time, and the lamps he waits for are looked at every frame.
    const bool aspetta = prossimo < copione.size() && (copione[prossimo].nome == "schermo sinistro" ||
                                                       copione[prossimo].nome == "spia freno a molla spenta" ||
                                                       copione[prossimo].nome == "carrello frenato spento");
    // Under way, 70 frames a second while a hand is on the torque lever or the brake valve
    // below 40 km/h and all through the braking below it.
    const bool mani = coppia_su.giu || coppia_giu.giu || frena.giu || sfrena.giu;
    const bool attivo = (prossimo <= 14 && !aspetta) || m == modo::partenza ||
                        (m == modo::arresto && (kmh() < 40 || mani)) || (m == modo::marcia && kmh() < 40 && mani);
    orologio_prova_avanza(attivo ? quadro_ms : (velocita_treno == 0 ? 500 : 100));
    if (quadri > 200000 || ora_simulata > hms(7, 40, 0)) {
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
  std::printf("quadri %ld passi %zu/%zu riarmi %d riconoscimenti %d massima %.1f km/h\n", quadri, prossimo,
              copione.size(), riarmi, riconoscimenti, velocita_massima);
  EXPECT_EQ(prossimo, copione.size()) << "script stuck at: " << (prossimo < copione.size() ? copione[prossimo].nome : "");
  EXPECT_EQ(fermate, 2);
  EXPECT_EQ(penalita_servizio, 0);
  EXPECT_EQ(errori_conduzione, 0);
  EXPECT_FALSE(domanda);
  EXPECT_FALSE(fine_programma);
}

}  // namespace
}  // namespace vardomix::prova_leggimi_prato_vaiano_4212
