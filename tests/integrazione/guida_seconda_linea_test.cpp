// The second line driven end to end, headless on the test clock: the E.444R with the regional
// 6231 from Borgonuovo Scalo up to the terminus of Roccalta, ten stations, two tunnels (two
// stations inside them), single and double track, on time. The locomotive starts cold; every command goes
// through the main window's key handlers (Form_KeyDown / Form_KeyUp) with the codes of the
// installed key file, as a driver's keys would, while the real run procedure turns its frames.
// The script is a list of steps, each waiting for its moment (a time, a place, a pressure)
// and then pressing or releasing keys; between the steps the driver's habits run every frame:
// answering the cab-signal alarm, holding the speed below the limit ahead, opening the breaker
// over the neutral section and braking to the stop board at each station.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "frame/avvio.h"
#include "frame/form1.h"
#include "frame/form2.h"
#include "frame/orologio_simulato.h"
#include "frame/stato_frame.h"
#include "frame/tastiera_mouse.h"
#include "frame/testi.h"
#include "platform/finestre_messaggio.h"
#include "platform/orologio.h"
#include "scenario/stato_scenario.h"
#include "scenario/tipi_scenario.h"
#include "scenery/stations/stato_stations.h"
#include "scenery/track/stato_track.h"
#include "supervision/stato_supervision.h"
#include "tests/support/cartella_prova.h"
#include "vehicles/e444r/corsa_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "tests/integrazione/guida_prova.h"

namespace vardomix::prova_guida_seconda_linea {
using namespace guida_prova;
namespace {

constexpr tasto_guida RS_PRERICONOSCIMENTO{32, 1};  // (16) Shift+space

const linea_guida& questa_linea() {
  static const linea_guida l{
      .scenario = "scenari/Borgonuovo_Roccalta_6231.si3",
      .percorso_iniziale = "\"Borgonuovo_Roccalta\",\"6231\"\r\n",
      .ore = 6,
      .minuti = 8,
      .limiti = {{0, 1200, 60},       {1200, 1900, 85},    {1900, 3200, 100},   {3200, 3800, 80},
                 {3800, 5300, 100},   {5300, 6000, 75},    {6000, 6500, 90},    {6500, 7300, 85},
                 {7300, 8400, 100},   {8400, 8700, 95},    {8700, 9700, 100},   {9700, 10500, 80},
                 {10500, 14000, 110}, {14000, 14700, 95},  {14700, 16000, 110}, {16000, 16700, 100},
                 {16700, 18400, 110}, {18400, 20400, 100}, {20400, 21000, 80},  {21000, 22600, 95},
                 {22600, 23300, 75},  {23300, 24200, 95},  {24200, 24900, 80},  {24900, 26900, 100},
                 {26900, 27600, 85},  {27600, 28200, 95},  {28200, 28900, 90},  {28900, 31500, 110},
                 {31500, 32200, 85},  {32200, 33500, 100}, {33500, 34300, 75},  {34300, 35000, 80},
                 {35000, 36700, 90},  {36700, 40000, 60},
                 // The diverging routes of the stations entered on their second track: 60 km/h
                 // from the protecting signal to the end; out of Rocca Vecchia 30 km/h, out of
                 // Roccalta Scalo 60 km/h (its departure signal shows the rappel).
                 {24561, 26450, 60},  {26401, 26717, 30},  {33661, 35700, 60},  {35651, 35967, 60},
                 {36261, 40000, 60}},
      .rallentamento = {23500, 23900, 60},
      // Straight into parallel only well above its minimum speed (up to 72 km/h at 3,700 V).
      .parallelo_sopra = 76,
      .capolinea = true,
      .tratto_neutro = 24010,
  };
  return l;
}

class GuidaSecondaLinea : public GuidaProva {
  const linea_guida& linea() const override { return questa_linea(); }

 protected:
  // This drive from a cold locomotive ends at the arrival: the stabling the installed 6231
  // asks for at Roccalta is driven by the manual's drive of the 6231.
  void SetUp() override {
    GuidaProva::SetUp();
    tipo_scenario s;
    const std::string file = cartella.nativo(questa_linea().scenario);
    ASSERT_TRUE(leggi_file_scenario(file, s).letto);
    s.condizioni_iniziali.parametri[2] = 0;
    ASSERT_TRUE(scrivi_file_scenario(file, s));
  }
};

TEST_F(GuidaSecondaLinea, DaBorgonuovoARoccaltaInOrario) {
  autista a;
  std::vector<traguardo> traguardi;
  auto registra = [&](const std::string& nome) {
    traguardi.push_back({nome, ora(), posizione_treno, kmh(), penalita_servizio, errori_conduzione, punti_penalita});
    std::printf("%-28s %8.1f s %8.1f m %5.1f km/h  condotta %.2f serbatoi %.2f  RS %d  penalita %.0f errori %.2f punti %.1f\n",
                nome.c_str(), ora(), posizione_treno, kmh(), pressione_condotta, pressione_serbatoi_principali,
                codice_rs, penalita_servizio, errori_conduzione, punti_penalita);
  };
  double t0 = 0;
  auto dopo = [&](double s) { return [&t0, s] { return ora() >= t0 + s; }; };

  // What the checks along the way record.
  int frenature_rs_in_marcia = 0;   // cab-signal brake interventions once under way
  double vmax_rallentamento = 0, penalita_inizio_rallentamento = -1, penalita_fine_rallentamento = -1;
  double penalita_prima_della_fermata = 0;
  int rs_frenatura_precedente = 0;
  int codice_precedente = -2, cambi_restrittivi = 0;
  bool domanda_di_fine_corsa = false;

  auto fermo_in_stazione = [&](int s) {
    EXPECT_EQ(stazione_corrente, s);
    EXPECT_EQ(fermata_effettuata, 1);
    EXPECT_DOUBLE_EQ(velocita_treno, 0);
    // Inside the stopping window: no points for the stopping error.
    EXPECT_LE(errore_fermata, 10) << "station " << s;
    // The E.444R's consist has door type 3: the doors count as open at every stop.
    EXPECT_EQ(porte_aperte, 1);
    EXPECT_EQ(ir_chiuso, 1);
    EXPECT_GT(pressione_serbatoi_principali, 7);
  };

  std::vector<passo> copione = {
      // --- cold start: battery, control circuits, first-raising compressor, pantograph, GS,
      // breaker, REC and headlights, then the hand brake and the direct brake off ---
      {"pannello e batterie", dopo(2), [] { batti(PANNELLO); batti(BATTERIE); }},
      {"circuiti di comando", dopo(1), [] { batti(CC); }},
      {"compressore primo alzamento", dopo(1), [] {
         EXPECT_GT(tensione_batterie, 18);
         batti(PRIMO_ALZAMENTO);
       }},
      {"pantografo", [] { return pressione_primo_alzamento > 4.5; }, [] { batti(PANTOGRAFO_T1); }},
      {"GS", [] { return pantografo_1_alzato == 1; }, [] { batti(GS); }},
      {"chiusura IR", dopo(1), [] { premi(IR_CHIUSURA); }},
      {"IR chiuso", [] { return ir_chiuso == 1; }, [] { rilascia(IR_CHIUSURA); batti(REC); batti(FARI); }},
      {"banco acceso", [] { return stato_banco == 4; }, [&a] { a.avviamento = false; }},
      {"freno a mano", dopo(1), [] { batti(FRENO_A_MANO); batti(PANNELLO); }},
      {"freno diretto allentato", dopo(0.5), [] { premi(MODERABILE_SFRENA); }},
      {"", dopo(3), [] { rilascia(MODERABILE_SFRENA); }},
      {"condotta carica", [] { return pressione_condotta > 4.9 && pressione_serbatoi_principali > 7.5; }, [] {
         EXPECT_EQ(ir_chiuso, 1);
         EXPECT_EQ(spia_rec, 1);
         EXPECT_EQ(rs_attiva, 1);
         EXPECT_EQ(rs_frenatura, 0);  // the power-up intervention has been re-armed
         EXPECT_LT(freno_a_mano, 0.01);
         EXPECT_DOUBLE_EQ(posizione_treno, 784);
         EXPECT_LT(ora(), hms(6, 13, 0));  // ready before the departure time
         // The departure signal is still at stop: the cab signal shows 75.
         EXPECT_EQ(codice_rs, 75);
       }},
      // --- departure from Borgonuovo Scalo on the clear signal ---
      {"invertitore avanti", [] { return ora() >= hms(6, 13, 0) && partenza_libera == 1 && codice_rs == 290; },
       [] { batti(INVERTITORE_AVANTI); }},
      {"corrente", dopo(1), [] { premi(REGOLAZIONE_SU); }},
      {"", [] { return corrente_regolazione >= 450; }, [&] { rilascia(REGOLAZIONE_SU); a.modo = modo_guida::marcia; }},
      {"partito da Borgonuovo", [] { return posizione_treno > 1000; }, [] {
         EXPECT_GT(velocita_treno, 0);
         EXPECT_DOUBLE_EQ(penalita_servizio, 0);
       }},
  };
  // The nine further stops: braking starts when the stop board needs 0.22 m/s².
  const int ultima = 10;  // the terminus
  for (int s = 2; s <= ultima; ++s) {
    copione.push_back({"arresto a " + std::to_string(s),
                       [s] {
                         return posizione_treno > scenario.stazioni[s].inizio - 1400 &&
                                std::pow(velocita_treno, 2) /
                                        (2 * std::max(1.0, autista::punto_fermata(s) - posizione_treno)) > 0.22;
                       },
                       [&, s] {
                         a.modo = modo_guida::arresto;
                         a.stazione_arresto = s;
                         penalita_prima_della_fermata = penalita_servizio;
                       }});
    copione.push_back({"fermo a " + std::to_string(s), [] { return fermata_effettuata == 1 && velocita_treno == 0; },
                       [&, s] { fermo_in_stazione(s); }});
    if (s == ultima) break;
    copione.push_back({"partenza da " + std::to_string(s), [] { return partenza_libera == 1 && salita_completata == 1; },
                       [&, s] {
                         a.modo = modo_guida::marcia;
                         // The stop and the dwell cost nothing.
                         EXPECT_DOUBLE_EQ(penalita_servizio, penalita_prima_della_fermata) << "station " << s;
                       }});
  }
  double ritardo = 0;
  copione.push_back({"arrivo registrato", [] { return arrivo_registrato == 1; }, [&] {
                       ritardo = differenza_secondi(ore_arrivo * 3600 + minuti_arrivo * 60 + secondi_arrivo,
                                                    scenario.stazioni[ultima].orario);
                       // Up to Roccalta a clean drive: no service points, no penalty points.
                       EXPECT_DOUBLE_EQ(penalita_prima_della_fermata, 0);
                       EXPECT_DOUBLE_EQ(punti_penalita, 0);
                       EXPECT_LT(errori_conduzione, 2);
                     }});
  copione.push_back({"valutazione", [] { return tempo_fine_scenario > 6; }, [] {}});

  // Watched every frame.
  int prericonoscimenti = 0;
  double segnale_prericonosciuto = 0;
  auto sorveglia = [&] {
    if (a.modo == modo_guida::fermo) return;
    // Under code 120, in the last seconds before the protecting signal of a station entered on
    // its second track (Rocca Vecchia, Roccalta Scalo, Roccalta), whose route carries no code,
    // the drop to no code is pre-acknowledged.
    for (double segnale : {24590.0, 33690.0, 36290.0}) {
      const double d = segnale - posizione_treno;
      if (codice_rs == 120 && d > 0 && d < std::max(10.0, velocita_treno * 8) && segnale != segnale_prericonosciuto) {
        batti(RS_PRERICONOSCIMENTO);
        segnale_prericonosciuto = segnale;
        ++prericonoscimenti;
      }
    }
    if (rs_frenatura == 1 && rs_frenatura_precedente == 0) ++frenature_rs_in_marcia;
    if (codice_rs >= 0 && codice_rs < codice_precedente) {
      ++cambi_restrittivi;
      std::printf("RS %d -> %d a %.0f m\n", codice_precedente, codice_rs, posizione_treno);
    }
    codice_precedente = codice_rs;
    rs_frenatura_precedente = rs_frenatura;
    // The slow-down for works, 60 km/h from 23,500 to 23,900 m, with the whole train.
    const double x = posizione_treno;
    if (x >= 23500 && penalita_inizio_rallentamento < 0) penalita_inizio_rallentamento = penalita_servizio;
    if (x >= 23500 && x < 23900 + lunghezza_treno) vmax_rallentamento = std::max(vmax_rallentamento, kmh());
    if (x >= 23900 + lunghezza_treno && penalita_fine_rallentamento < 0) penalita_fine_rallentamento = penalita_servizio;
    // Stations in tunnels and on single track are current where they stand.
    if (x > 17400 && x < 17800) { EXPECT_EQ(stazione_corrente, 5); }
    if (x > 21700 && x < 21950) { EXPECT_EQ(stazione_corrente, 6); }
  };
  size_t prossimo = 0;
  int quadri = 0;
  bool valutazione_in_pausa = false;
  osservatore_corsa = [](passo_corsa) {};
  static std::function<void(passo_corsa)> osserva;
  osserva = [&](passo_corsa p) {
    if (p == passo_corsa::avvio_finito) {
      t0 = ora();
      registra("avvio");
    }
    if (p == passo_corsa::pausa) {
      // The evaluation is on the scene and the run paused, a reload asked for: leave the
      // program.
      valutazione_in_pausa = tempo_fine_scenario > 6 && pausa_attiva == -1 && richiesta_carica_scenario == -1;
      std::printf("pausa: fine %.1f pausa %d ricarica %d stazione %d\n", tempo_fine_scenario, pausa_attiva,
                  richiesta_carica_scenario, stazione_corrente);
      esci_scenario = 1;
      tipo_mezzo = "";
      richiesta_carica_scenario = 0;
    }
    if (p != passo_corsa::attesa) return;
    ++quadri;
    rilascia_battuti();
    a.ogni_quadro();
    while (prossimo < copione.size() && copione[prossimo].quando()) {
      copione[prossimo].fai();
      if (!copione[prossimo].nome.empty()) registra(copione[prossimo].nome);
      t0 = ora();
      ++prossimo;
    }
    sorveglia();
    // The frame's real time: longer while standing, shorter while braking.
    const double passo_ms = velocita_treno == 0 ? 500 : (kmh() < 20 && a.modo == modo_guida::arresto ? 100 : 300);
    orologio_prova_avanza(passo_ms);
    if (quadri > 60000 || ora() > hms(7, 40, 0)) {
      esci_scenario = 1;
      tipo_mezzo = "";
      richiesta_carica_scenario = 0;
    }
  };
  osservatore_corsa = [](passo_corsa p) { osserva(p); };
  Form_Load();
  for (const auto& f : finestre_richieste())
    if ((f.stile & 7) == vbYesNo && f.prompt != testi(42)) domanda_di_fine_corsa = true;
  std::printf("quadri %d passi %zu/%zu riconoscimenti %d vmax %.1f\n", quadri, prossimo, copione.size(), a.riconoscimenti,
              a.velocita_massima);
  EXPECT_EQ(prossimo, copione.size()) << "script stuck at: " << (prossimo < copione.size() ? copione[prossimo].nome : "");
  EXPECT_TRUE(valutazione_in_pausa);
  EXPECT_FALSE(domanda_di_fine_corsa);
  EXPECT_FALSE(fine_programma);
  // The cab signal: restrictive changes acknowledged in time, never a brake intervention.
  EXPECT_GE(a.riconoscimenti, 4);
  EXPECT_GE(cambi_restrittivi, 2);  // e.g. 290 → 180 at each distant signal
  EXPECT_EQ(frenature_rs_in_marcia, 0);
  EXPECT_EQ(prericonoscimenti, 3);
  // The slow-down: kept below 60 km/h, no speed points there.
  EXPECT_GT(vmax_rallentamento, 30);
  EXPECT_LE(vmax_rallentamento, 60);
  EXPECT_DOUBLE_EQ(penalita_fine_rallentamento, penalita_inizio_rallentamento);
  EXPECT_LE(a.velocita_massima, 110);
  EXPECT_EQ(a.slittamenti, 0);
  // The run ended at Roccalta, on time, with the counters the evaluation shows.
  EXPECT_EQ(arrivo_registrato, 1);
  EXPECT_GT(posizione_treno, scenario.stazioni[ultima].inizio);
  EXPECT_LE(ritardo, 0) << "late at Roccalta";
  std::printf("valutazione: penalita %.0f errori %.0f punti %.0f arrivo %02d:%02d:%02d\n", std::floor(penalita_servizio),
              std::floor(errori_conduzione), std::floor(punti_penalita), ore_arrivo, minuti_arrivo, secondi_arrivo);
}

}  // namespace
}  // namespace vardomix::prova_guida_seconda_linea
