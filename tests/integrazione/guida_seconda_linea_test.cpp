// The second line driven end to end, headless on the test clock: the E.444R with the regional
// 6231 from Borgonuovo Scalo up to the terminus of Roccalta, nine stations, two tunnels (two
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
#include "vehicles/e444r/corsa.h"
#include "vehicles/e444r/stato_e444r.h"

namespace vardomix {
namespace {

// Key codes of the installed key file 444r/tasti_444r.txt (shift bits: 1 Shift, 2 Ctrl).
struct tasto_guida {
  int16_t codice;
  int16_t shift;
};
constexpr tasto_guida RS_RICONOSCIMENTO{32, 0};  // (15) space
constexpr tasto_guida RS_RIARMO{82, 2};          // (14) Ctrl+R
constexpr tasto_guida INVERTITORE_AVANTI{38, 2}; // (21) Ctrl+Up
constexpr tasto_guida INVERTITORE_ZERO{78, 0};   // (20) N
// On the E.444R binding (23) lowers the brake valve's pressure (brakes) and (24) raises it.
constexpr tasto_guida FRENO_FRENA{69, 0};        // (23) E, held
constexpr tasto_guida FRENO_SFRENA{68, 0};       // (24) D, held
constexpr tasto_guida MODERABILE_SFRENA{87, 0};  // (25) W, held
constexpr tasto_guida COMBINAZIONE_ZERO{112, 0}; // (27) F1
constexpr tasto_guida COMBINAZIONE_SERIE{114, 0};     // (28) F3
constexpr tasto_guida COMBINAZIONE_PARALLELO{115, 0}; // (29) F4
constexpr tasto_guida REGOLAZIONE_SU{38, 0};     // (30) Up, held
constexpr tasto_guida PANTOGRAFO_T1{49, 0};      // (34) 1
constexpr tasto_guida GS{51, 0};                 // (36) 3
constexpr tasto_guida REC{54, 0};                // (38) 6
constexpr tasto_guida IR_APERTURA{79, 0};        // (39) O
constexpr tasto_guida IR_CHIUSURA{73, 0};        // (40) I, held
constexpr tasto_guida FARI{70, 0};               // (41) F
constexpr tasto_guida PANNELLO{77, 0};           // (43) M
constexpr tasto_guida BATTERIE{66, 0};           // (44) B
constexpr tasto_guida PRIMO_ALZAMENTO{55, 0};    // (45) 7
constexpr tasto_guida FRENO_A_MANO{76, 0};       // (46) L
constexpr tasto_guida CC{57, 0};                 // (49) 9

void premi(tasto_guida t) {
  int16_t k = t.codice;
  Form_KeyDown(k, t.shift);
}
void rilascia(tasto_guida t) {
  int16_t k = t.codice;
  Form_KeyUp(k, t.shift);
}
// A key typed: pressed now, released at the next frame, so that the models see it held for
// one frame as they would see a real key stroke.
std::vector<tasto_guida> da_rilasciare;
void batti(tasto_guida t) {
  premi(t);
  da_rilasciare.push_back(t);
}
void rilascia_battuti() {
  for (tasto_guida t : da_rilasciare) rilascia(t);
  da_rilasciare.clear();
}

double kmh() { return velocita_treno * 3.6; }
double ora() { return ora_simulata; }
constexpr double hms(int h, int m, int s) { return h * 3600.0 + m * 60 + s; }

// The cold locomotive: the default scenario's record with everything off, the main reservoirs
// down to 3 bar, the brake pipe empty, hand brake and direct brake on; the crew arrives five
// minutes before the departure.
void scenario_a_freddo(tipo_scenario& s) {
  tipo_condizioni_iniziali& c = s.condizioni_iniziali;
  c.batteria = 0;
  c.carica_batterie = 80;
  c.pantografo1 = c.pantografo2 = 0;
  c.interruttore_gs = c.interruttore_cd = c.interruttore_cc = c.interruttore_vr = 0;
  c.interruttore_compressori = 0;
  c.rec_comando = c.interruttore_rapido = 0;
  c.interruttore_fari_bassi = c.interruttore_fari_alti = 0;
  c.pressione_primo_alzamento = 0;
  c.pressione_serbatoi_principali = 3;
  c.pressione_condotta_principale = 3;
  c.pressione_cilindri = 0;  // the brake pipe
  c.pressione_volume_freno = 0;
  c.tempo_precarica = 0;
  c.freno_a_mano = 1;
  c.leva_freno_moderabile = 100;
  c.parametri[13] = 1;  // the desk key is in
  s.ore = 6;
  s.minuti = 8;
  s.secondi = 0;
}

// One step of the script: it waits until `quando` holds, then `fai` presses keys.
struct passo {
  std::string nome;
  std::function<bool()> quando;
  std::function<void()> fai;
};

// What the test records at the milestones.
struct traguardo {
  std::string nome;
  double ora, posizione, velocita;
  double penalita, errori, punti;
};

class GuidaSecondaLinea : public ::testing::Test {
 protected:
  void SetUp() override {
    tipo_scenario s;
    const std::string file = cartella.nativo("scenari/Borgonuovo_Roccalta_6231.si3");
    ASSERT_TRUE(leggi_file_scenario(file, s).letto);
    scenario_a_freddo(s);
    ASSERT_TRUE(scrivi_file_scenario(file, s));
    // The program starts with this scenario.
    ASSERT_TRUE(cartella.scrivi("scenari/percorso_iniziale.inf", "\"Borgonuovo_Roccalta\",\"6231\"\r\n"));
    azzera_finestre_richieste();
    imposta_risposta_finestre([](const std::string& prompt, int stile, const std::string&) {
      std::printf("finestra: %s\n", prompt.c_str());
      // A run-ending question is answered "No": the program ends and the test sees why.
      return prompt == testi(42) ? vbYes : (stile & 7) == vbYesNo ? vbNo : risposta_predefinita(stile);
    });
  }
  void TearDown() override {
    osservatore_corsa = nullptr;
    imposta_risposta_finestre(nullptr);
  }
  CartellaProva cartella;
};

// --- the driver's habits ------------------------------------------------------------------

enum class modo_guida { fermo, marcia, arresto };

struct autista {
  modo_guida modo = modo_guida::fermo;
  int stazione_arresto = 0;  // station to stop at in modo arresto
  bool freno_tenuto = false, sfreno_tenuto = false;
  double pressione_obiettivo = 5.0;  // brake valve the driver aims at
  int riconoscimenti = 0;
  bool avviamento = true;
  double ripresa_dopo = 0;  // no traction before this time (after a wheel slip)
  int slittamenti = 0;
  bool frenatura_in_marcia = false;
  int tratto_neutro = 0;    // 0 before, 1 breaker open for the neutral section, 2 closed again
  double velocita_massima = 0;

  // The limit ahead: line speed and the slow-down, km/h, as the driver knows the line.
  static double limite(double x) {
    struct tratto { double da, a, v; };
    static const tratto t[] = {
        {0, 1200, 60},        {1200, 1900, 85},     {1900, 3200, 100},    {3200, 3800, 80},     {3800, 5300, 100},
        {5300, 6000, 75},     {6000, 6500, 90},     {6500, 7300, 85},     {7300, 8400, 100},    {8400, 8700, 95},
        {8700, 9700, 100},    {9700, 10500, 80},    {10500, 14000, 110},  {14000, 14700, 95},   {14700, 16000, 110},
        {16000, 16700, 100},  {16700, 18400, 110},  {18400, 20400, 100},  {20400, 21000, 80},   {21000, 22600, 95},
        {22600, 23300, 75},   {23300, 24200, 95},   {24200, 24900, 80},   {24900, 26900, 100},  {26900, 27600, 85},
        {27600, 28200, 95},   {28200, 28900, 90},   {28900, 31500, 110},  {31500, 32200, 85},   {32200, 33500, 100},
        {33500, 34300, 75},   {34300, 35000, 90},   {35000, 35700, 80},   {35700, 36700, 90},   {36700, 40000, 60}};
    double v = 200;
    for (const auto& r : t)
      if (r.da <= x && x < r.a) v = r.v;
    // The slow-down for works lies inside the other ranges: it wins there.
    if (23500 <= x && x < 23900) v = 60;
    return v;
  }
  // The lowest limit from the head to 800 m ahead, with room to brake to it.
  double obiettivo() const {
    const double x = posizione_treno;
    double v = std::min(limite(x), limite(x - lunghezza_treno));
    for (double d = 50; d <= 1200; d += 50) {
      const double w = limite(x + d);
      // 0.3 m/s² is an easy service brake.
      const double consentita = std::sqrt(std::pow(w / 3.6, 2) + 2 * 0.25 * std::max(0.0, d - 150)) * 3.6;
      v = std::min(v, consentita);
    }
    // The speed in force as the desk shows it, and the cab signal's warnings ahead.
    if (velocita_ammessa > 0) v = std::min<double>(v, velocita_ammessa);
    if (codice_rs == 180) v = std::min(v, 70.0);
    // Code 75 or 120: the next signal is at stop.
    if (codice_rs >= 0 && codice_rs <= 120) v = std::min(v, 50.0);
    return v - 7;
  }

  void tieni_freno(bool frena, bool sfrena) {
    if (frena != freno_tenuto) {
      frena ? premi(FRENO_FRENA) : rilascia(FRENO_FRENA);
      freno_tenuto = frena;
    }
    if (sfrena != sfreno_tenuto) {
      sfrena ? premi(FRENO_SFRENA) : rilascia(FRENO_SFRENA);
      sfreno_tenuto = sfrena;
    }
  }
  void porta_valvola(double p) {
    const double r = pressione_rubinetto_freno;
    tieni_freno(r > p + 0.03, r < p - 0.03);
  }
  // F1 twice from parallel: the first press goes through the transition.
  void trazione_via() {
    if (combinazione_richiesta != 0) batti(COMBINAZIONE_ZERO);
  }
  void trazione_su() {
    // Straight into parallel only well above its minimum speed (up to 72 km/h at 3,700 V).
    if (combinazione_richiesta == 0) batti(kmh() > 76 ? COMBINAZIONE_PARALLELO : COMBINAZIONE_SERIE);
  }

  static double punto_fermata(int s) {
    const tipo_stazione& st = scenario.stazioni[static_cast<size_t>(s)];
    if (st.caratteristica_2 == 1) return st.fine - 170;  // the terminus
    const double da_fine = st.fine - (st.caratteristica_3 == 1 ? 71 : 64);
    return std::min(da_fine, std::nearbyint(st.centro + lunghezza_treno / 2));
  }

  void ogni_quadro() {
    velocita_massima = std::max(velocita_massima, kmh());
    // The alarm asks for the acknowledgement: the space bar at once.
    if (allarme_rs == 2 && rs_frenatura == 0) {
      batti(RS_RICONOSCIMENTO);
      ++riconoscimenti;
    }
    if (rs_frenatura == 2) batti(RS_RIARMO);
    // The first-raising compressor is kept between 5 and 6 bar until the main compressors run.
    if (interruttore_primo_alzamento == 1 && pressione_primo_alzamento > 6.0) batti(PRIMO_ALZAMENTO);
    if (avviamento && interruttore_primo_alzamento == 0 && pressione_primo_alzamento < 5 && stato_banco < 4)
      batti(PRIMO_ALZAMENTO);
    // In the parallel grouping from 75 km/h.
    if (combinazione_richiesta == 2 && kmh() > 75) batti(COMBINAZIONE_PARALLELO);

    switch (modo) {
      case modo_guida::fermo:
        break;
      case modo_guida::marcia: {
        const double v = kmh(), o = obiettivo();
        // The neutral section at 24,010 m is passed without current.
        const bool neutro = posizione_treno > 23850 && posizione_treno < 24070 + lunghezza_treno;
        // A slipping axle: traction off at once, back after a few seconds.
        bool slitta = false;
        for (int i = 1; i <= 4; ++i) slitta = slitta || assi_slittanti[i] != 0 || assi_antislittante[i] != 0;
        if (slitta && combinazione_richiesta != 0) {
          trazione_via();
          ripresa_dopo = ora() + 4;
          ++slittamenti;
        }
        // The neutral section: the breaker opened before it (no arc with the train supply on),
        // closed again past it.
        if (tratto_neutro == 0 && posizione_treno > 23900) {
          batti(IR_APERTURA);
          tratto_neutro = 1;
        } else if (tratto_neutro == 1 && posizione_treno > 24070 + lunghezza_treno) {
          premi(IR_CHIUSURA);
          tratto_neutro = 2;
        } else if (tratto_neutro == 2 && ir_chiuso == 1) {
          rilascia(IR_CHIUSURA);
          tratto_neutro = 3;
        }
        // Traction only with the brake valve in the running position (5.0 bar or more).
        if (v < o - 6 && !neutro && ora() > ripresa_dopo && ir_chiuso == 1 && pressione_condotta > 4.8 &&
            pressione_rubinetto_freno >= 5.05)
          trazione_su();
        if (v > o - 1 || neutro) trazione_via();
        // The train brake only for a clear excess, held steady until the speed is back: every
        // change of brake force under way costs service points.
        if (v > o + 6) frenatura_in_marcia = true;
        if (v < o) frenatura_in_marcia = false;
        porta_valvola(frenatura_in_marcia ? 4.6 : 5.1);
        break;
      }
      case modo_guida::arresto: {
        trazione_via();
        const double d = punto_fermata(stazione_arresto) - posizione_treno;
        const double v = velocita_treno;
        const double a = v * v / (2 * std::max(1.0, d));
        // From the needed deceleration to a brake-valve pressure: 0.5 bar for about
        // 0.3 m/s², with some lead at low speed where the blocks bite harder.
        double p = 5.1;
        if (a > 0.12) p = 5.0 - std::clamp(a * 1.7, 0.35, 1.4);
        if (v < 0.01) p = 4.5;  // at rest the brake holds the train
        // The brake test: release, apply below 4.3 bar for 10 s, release again.
        if (stato_prova_freno == 2 || stato_prova_freno == 4) p = 5.1;
        if (stato_prova_freno == 3) p = 3.9;
        porta_valvola(p);
        break;
      }
    }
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
  // The eight further stops: braking starts when the stop board needs 0.22 m/s².
  for (int s = 2; s <= 9; ++s) {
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
    if (s == 9) break;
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
                                                    scenario.stazioni[9].orario);
                       // Up to Roccalta a clean drive: no service points, no penalty points.
                       EXPECT_DOUBLE_EQ(penalita_prima_della_fermata, 0);
                       EXPECT_DOUBLE_EQ(punti_penalita, 0);
                       EXPECT_LT(errori_conduzione, 2);
                     }});
  copione.push_back({"valutazione", [] { return tempo_fine_scenario > 6; }, [] {}});

  // Watched every frame.
  auto sorveglia = [&] {
    if (a.modo == modo_guida::fermo) return;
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
    if (x > 17400 && x < 17800) EXPECT_EQ(stazione_corrente, 5);
    if (x > 21700 && x < 21950) EXPECT_EQ(stazione_corrente, 6);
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
  // The slow-down: kept below 60 km/h, no speed points there.
  EXPECT_GT(vmax_rallentamento, 30);
  EXPECT_LE(vmax_rallentamento, 60);
  EXPECT_DOUBLE_EQ(penalita_fine_rallentamento, penalita_inizio_rallentamento);
  EXPECT_LE(a.velocita_massima, 110);
  EXPECT_EQ(a.slittamenti, 0);
  // The run ended at Roccalta, on time, with the counters the evaluation shows.
  EXPECT_EQ(arrivo_registrato, 1);
  EXPECT_GT(posizione_treno, scenario.stazioni[9].inizio);
  EXPECT_LE(ritardo, 0) << "late at Roccalta";
  std::printf("valutazione: penalita %.0f errori %.0f punti %.0f arrivo %02d:%02d:%02d\n", std::floor(penalita_servizio),
              std::floor(errori_conduzione), std::floor(punti_penalita), ore_arrivo, minuti_arrivo, secondi_arrivo);
}

}  // namespace
}  // namespace vardomix
