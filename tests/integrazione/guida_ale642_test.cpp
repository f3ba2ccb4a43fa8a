// The ALe 642 regional 18560 driven end to end, headless on the test clock: from the stabled
// multiple unit at Prato Centrale (batteries off, pantographs down, breaker open, desk key out,
// hand brake on, brake pipe empty) through the cold start, the departure, the stops at every
// station with the doors, to the evaluation at Vernio. Every command goes through the main
// window's key and mouse handlers with the codes of the installed key file 642/tasti_ale642.txt.
// Then a save and restore of the run state gives back every field the ALe 642 binds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "frame/avvio.h"
#include "frame/form1.h"
#include "frame/orologio_simulato.h"
#include "frame/stato_frame.h"
#include "frame/tastiera_mouse.h"
#include "frame/testi.h"
#include "platform/finestre_messaggio.h"
#include "platform/orologio.h"
#include "scenario/stato_salvato_corsa.h"
#include "scenario/stato_scenario.h"
#include "scenario/tipi_scenario.h"
#include "scenery/stations/stato_stations.h"
#include "sound/stato_sound.h"
#include "supervision/stato_supervision.h"
#include "tests/integrazione/guida_tasti.h"
#include "tests/support/cartella_prova.h"
#include "vehicles/ale642/stato_ale642.h"
#include "vehicles/e444r/corsa_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/taf/stato_taf.h"

namespace vardomix::prova_guida_ale642 {
namespace {

// Bindings of 642/tasti_ale642.txt (shift bits: 1 Shift, 2 Ctrl).
constexpr tasto_guida RS_MODO_1{49, 2};         // (12) Ctrl+1
constexpr tasto_guida RS_RICONOSCIMENTO{32, 0}; // (15) space
constexpr tasto_guida RS_RIARMO{82, 2};         // (14) Ctrl+R
constexpr tasto_guida INVERTITORE_AVANTI{38, 2};// (21) Ctrl+Up
constexpr tasto_guida FRENO_FRENA{69, 0};       // (23) E, held: the valve's pressure down
constexpr tasto_guida FRENO_SFRENA{68, 0};      // (24) D, held: the valve's pressure up
constexpr tasto_guida COPPIA_PIU{38, 0};        // (63) Up, held
constexpr tasto_guida COPPIA_MENO{40, 0};       // (62) Down, held
constexpr tasto_guida MODERABILE_SFRENA{87, 0};  // (25) W, held
constexpr tasto_guida MODERABILE_FRENA{83, 0};   // (26) S, held
constexpr tasto_guida SBLOCCO_PORTE{101, 0};    // (81) keypad 5
constexpr tasto_guida APERTURA_SX{100, 0};      // (70) keypad 4
constexpr tasto_guida APERTURA_DX{102, 0};      // (71) keypad 6
constexpr tasto_guida T1{49, 0};                // (34) 1
constexpr tasto_guida GS{51, 0};                // (36) 3
constexpr tasto_guida COMPRESSORI{52, 0};       // (37) 4
constexpr tasto_guida IR_APERTURA{79, 0};       // (39) O
constexpr tasto_guida IR_CHIUSURA{73, 0};       // (40) I
constexpr tasto_guida FARI{70, 0};              // (41) F
constexpr tasto_guida PANNELLO{77, 0};          // (43) M
constexpr tasto_guida BATTERIE{66, 0};          // (44) B
constexpr tasto_guida FRENO_A_MANO{76, 0};      // (46) L
constexpr tasto_guida CC{57, 0};                // (49) 9

double ora() { return ora_simulata; }
constexpr double hms(int h, int m, int s) { return h * 3600.0 + m * 60 + s; }

// Where the desk key is when the cab layout leaves it unplaced.
constexpr POINTAPI chiave{700, 560};

struct passo {
  std::string nome;
  std::function<bool()> quando;
  std::function<void()> fai;
};

// The line's speeds as the driver knows them, km/h.
double limite(double x) {
  struct r {
    double da, a, v;
  };
  static const r tratti[] = {{0, 1300, 60},       {1300, 2000, 100},   {2000, 4000, 120},   {4000, 5900, 130},
                             {5900, 6700, 115},   {6700, 8600, 120},   {8600, 9200, 100},   {9200, 10600, 120},
                             {10600, 11100, 95},  {11100, 12500, 120}, {12500, 13200, 110}, {13200, 14950, 120},
                             {14950, 15450, 90},  {15450, 16750, 110}, {16750, 30000, 120}, {15200, 15700, 60}};
  double v = 200;
  for (const r& t : tratti)
    if (t.da <= x && x < t.a) v = t.v;
  return v;
}

enum class modo_guida { fermo, pronto, marcia, arresto };

struct autista {
  modo_guida modo = modo_guida::fermo;
  int stazione = 0;
  bool frena = false, sfrena = false, su = false, giu = false;
  double velocita_massima = 0;
  int riconoscimenti = 0;
  bool frenatura_in_marcia = false;
  bool frenata = false;
  bool mfrena = false, msfrena = false;
  int tratto_neutro = 0;
  int quadri_chiusura = 0;
  int riarmi_protezioni = 0;
  double senza_trazione = 0;  // s with the controller up and no traction
  bool riarmo_trazione = false;

  double obiettivo() const {
    const double x = posizione_treno;
    double v = std::min(limite(x), limite(x - lunghezza_treno));
    for (double d = 50; d <= 1200; d += 50) {
      const double w = limite(x + d);
      v = std::min(v, std::sqrt(std::pow(w / 3.6, 2) + 2 * 0.3 * std::max(0.0, d - 120)) * 3.6);
    }
    if (velocita_ammessa > 0) v = std::min<double>(v, velocita_ammessa);
    if (codice_rs == 180) v = std::min(v, 70.0);
    if (codice_rs >= 0 && codice_rs <= 120) v = std::min(v, 50.0);
    return v - 6;
  }
  void tieni(tasto_guida t, bool& tenuto, bool voglio) {
    if (voglio == tenuto) return;
    voglio ? premi(t) : rilascia(t);
    tenuto = voglio;
  }
  // Releasing either key of a pair stops the handle, so a key is let go before the other
  // one is pressed.
  void coppia(tasto_guida meno, bool& tenuto_meno, bool voglio_meno, tasto_guida piu, bool& tenuto_piu, bool voglio_piu) {
    if (!voglio_meno) tieni(meno, tenuto_meno, false);
    if (!voglio_piu) tieni(piu, tenuto_piu, false);
    if (voglio_meno) tieni(meno, tenuto_meno, true);
    if (voglio_piu) tieni(piu, tenuto_piu, true);
  }
  void porta_valvola(double p) {
    const double r = pressione_rubinetto_freno;
    coppia(FRENO_FRENA, frena, r > p + 0.03, FRENO_SFRENA, sfrena, r < p - 0.03);
  }
  // The straight-air brake holds the train at the stops (and through the brake test).
  void moderabile(bool applicato) {
    const double h = leva_freno_moderabile;
    coppia(MODERABILE_SFRENA, msfrena, !applicato && h > 0.02, MODERABILE_FRENA, mfrena, applicato && h < 0.98);
  }
  bool moderabile_allentato() const { return leva_freno_moderabile < 0.02 && lavoro_frenatura < 1000; }
  void porta_leva(double x) {
    const double l = leva_coppia_manuale;
    coppia(COPPIA_MENO, giu, x < 0.05 ? l > 0.001 : l > x + 0.03, COPPIA_PIU, su, l < x - 0.03);
  }
  static double punto_fermata(int s) {
    const tipo_stazione& st = scenario.stazioni[static_cast<size_t>(s)];
    if (st.distanza_fermata > 0) return st.fine - st.distanza_fermata;  // written by the scenario
    const double da_fine = st.fine - (st.caratteristica_3 == 1 ? 71 : 64);
    return std::min(da_fine, std::nearbyint(st.centro + lunghezza_treno / 2));
  }

  void ogni_quadro() {
    velocita_massima = std::max(velocita_massima, kmh());
    if (allarme_rs == 2 && rs_frenatura == 0) {
      batti(RS_RICONOSCIMENTO);
      ++riconoscimenti;
    }
    if (rs_frenatura == 2) batti(RS_RIARMO);
    // The neutral section of Carmignanello: the breaker opened before it, so that the
    // pantograph leaves the live wire without current and without an arc; closed again past it.
    if (tratto_neutro == 0 && posizione_treno > 11060 - 150) {
      batti(IR_APERTURA);
      tratto_neutro = 1;
    } else if (tratto_neutro == 1 && posizione_treno > 11060 + 60 + lunghezza_treno && leva_coppia_manuale < 0.03) {
      // One press at a time: the breaker closes when the button is let go.
      if (++quadri_chiusura % 4 == 1) batti(IR_CHIUSURA);
      if (ir_chiuso == 1) tratto_neutro = 2;
    }
    // Tripped protections (flashing) are reset with the breaker's closing button.
    if (spia_intervento_protezione_at1 == 1 && lampeggio_spie_protezione == 1 && ir_chiuso == 1 &&
        leva_coppia_manuale < 0.03 && ++quadri_chiusura % 4 == 1) {
      batti(IR_CHIUSURA);
      ++riarmi_protezioni;
    }
    switch (modo) {
      case modo_guida::fermo:
        break;
      case modo_guida::pronto:
        porta_leva(0);
        porta_valvola(5.1);
        moderabile(false);
        break;
      case modo_guida::marcia: {
        const double v = kmh(), o = obiettivo();
        // The neutral section of Carmignanello is coasted through.
        const bool neutro = posizione_treno > 11060 - 200 && posizione_treno < 11060 + 60 + lunghezza_treno;
        if (v > o + 5) frenatura_in_marcia = true;
        if (v < o - 2) frenatura_in_marcia = false;
        // Traction once cut out (a low brake valve, pipe or reservoirs) stays out until the
        // controller comes back to zero: with it up and no traction for 3 s, back to zero and
        // up again; so too when the train rolls back.
        senza_trazione = leva_coppia_manuale > 0.3 && trazione_inserita == 0 ? senza_trazione + passo_tempo : 0;
        if (senza_trazione > 3) riarmo_trazione = true;
        if (riarmo_trazione && leva_coppia_manuale < 0.05) riarmo_trazione = false;
        if (neutro || frenatura_in_marcia || v > o - 1 || ir_chiuso == 0 || spia_intervento_protezione_at1 == 1 ||
            riarmo_trazione || velocita_treno < -0.05) {
          porta_leva(0);
        } else if (v < o - 4 && pressione_rubinetto_freno >= 5.05 && moderabile_allentato() && ir_chiuso == 1) {
          porta_leva(1.0);
        }
        moderabile(false);
        // Never rolling back: a train that starts backwards is braked at once.
        porta_valvola(velocita_treno < -0.05 ? 4.3 : (frenatura_in_marcia ? 4.6 : 5.1));
        if (senso_marcia == 0) porta_leva(0);
        break;
      }
      case modo_guida::arresto: {
        const double d = punto_fermata(stazione) - posizione_treno;
        const double v = std::fabs(velocita_treno);
        const double a = v * v / (2 * std::max(1.0, d));
        // About 0.6 m/s² of the train brake per bar of pipe drop: the valve from the
        // deceleration the stop board needs, released while it needs little.
        double p = 5.1;
        if (a > 0.15 || d < 5) frenata = true;
        if (a < 0.08 && d > 5) frenata = false;
        if (frenata) p = 4.95 - std::clamp(a * 1.4, 0.25, 0.9);
        // The last metres under a light brake, so that the stop itself is gentle; a train
        // that falls short creeps on under a little current.
        bool avanza = false;
        if (v < 2.5 && d > 3) {
          p = a > 0.3 ? 4.5 : 5.1;
          avanza = v < 1.2 && d > 8;
        }
        if (v < 2.5 && d <= 3) p = 4.6;
        if (velocita_treno == 0 && d <= 8) p = 4.5;
        if (stato_prova_freno == 2 || stato_prova_freno == 4) p = 5.1;
        if (stato_prova_freno == 3) p = 3.9;
        porta_leva(avanza && pressione_rubinetto_freno >= 5.05 ? 0.3 : 0);
        porta_valvola(p);
        moderabile(velocita_treno == 0);
        break;
      }
    }
  }
};

class GuidaAle642 : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sound tick reads the tick counter at every call, dozens of times a frame; at the
    // default millisecond a read the frames would stretch and the scripted handles overshoot.
    orologio_prova_passo_lettura(0.02);
    ASSERT_TRUE(cartella.scrivi("scenari/percorso_iniziale.inf", "\"Prato_Vaiano\",\"18560\"\r\n"));
    // This drive ends at the arrival: the stabling the installed 18560 asks for at Vernio is
    // driven by the manual's drive of the 18560.
    tipo_scenario s;
    const std::string file = cartella.nativo("scenari/Prato_Vaiano_18560.si3");
    ASSERT_TRUE(leggi_file_scenario(file, s).letto);
    s.condizioni_iniziali.parametri[2] = 0;
    ASSERT_TRUE(scrivi_file_scenario(file, s));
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

// The door side a station asks for: left for the rules 0, 2, 4, 5; right for 1, 3, 6.
tasto_guida porte_lato(int s) {
  const int lato = scenario.stazioni[static_cast<size_t>(s)].lato_porte;
  return (lato == 1 || lato == 3 || lato == 6) ? APERTURA_DX : APERTURA_SX;
}

TEST_F(GuidaAle642, DaPratoAVernioDalRicovero) {
  autista a;
  double t0 = 0;
  auto dopo = [&](double s) { return [&t0, s] { return ora() >= t0 + s; }; };
  auto registra = [&](const std::string& nome) {
    std::printf("%-26s %8.1f s %8.1f m %5.1f km/h banco %d IR %d condotta %.2f serbatoi %.2f RS %d penalita %.1f "
                "errori %.2f punti %.1f\n",
                nome.c_str(), ora(), posizione_treno, kmh(), stato_banco, ir_chiuso, pressione_condotta,
                pressione_serbatoi_principali, codice_rs, penalita_servizio, errori_conduzione, punti_penalita);
  };
  double penalita_prima = 0;
  std::vector<passo> copione = {
      {"batterie", dopo(2), [] { batti(PANNELLO); batti(BATTERIE); }},
      {"pannello chiuso", dopo(0.5), [] {
         EXPECT_EQ(batterie_inserite, 1);
         batti(PANNELLO);
       }},
      {"circuiti di comando", dopo(1), [] { batti(CC); }},
      {"chiave del banco", [] { return circuiti_comando_alimentati == 1; }, [] {
         const POINTAPI c = posizione_chiave_banco;
         Form_MouseDown(1, 0, c.x + 10, c.y + 10);
         Form_MouseUp(1, 0, c.x + 10, c.y + 10);
       }},
      // Inserting the key tests the protection lamps of the motor coach for 3 s.
      {"prova protezioni", [] { return spia_intervento_protezione_at1 == 1; }, [] { EXPECT_EQ(chiave_banco, 1); }},
      {"pantografo e servizi", dopo(0.5), [] {
         batti(T1);
         batti(GS);
         batti(COMPRESSORI);
         batti(FARI);
         batti(RS_MODO_1);
       }},
      {"pantografo alzato", [] { return pantografo_1_alzato == 1; }, [] {}},
      {"interruttore rapido", [] { return spia_intervento_protezione_at1 == 0; }, [] { batti(IR_CHIUSURA); }},
      {"IR chiuso", [] { return ir_chiuso == 1; }, [] { EXPECT_GT(tensione_linea, 3000); }},
      {"banco alimentato", [] { return stato_banco == 4; }, [] {}},
      {"freno a mano", dopo(0.5), [] {
         batti(PANNELLO);
         batti(FRENO_A_MANO);
       }},
      {"freno a mano allentato", [] { return freno_a_mano == 0; }, [] { batti(PANNELLO); }},
      {"porte", dopo(0.5), [] {
         batti(SBLOCCO_PORTE);
         batti(porte_lato(1));
       }},
      {"", dopo(0.5), [&] { a.modo = modo_guida::pronto; }},
      {"condotta carica", [] { return pressione_condotta > 4.9 && pressione_serbatoi_principali > 7; }, [] {
         EXPECT_EQ(spia_compressore_1, 1);
         EXPECT_LT(ora(), hms(7, 2, 0));
       }},
      {"invertitore avanti",
       [] { return ora() >= hms(7, 2, 0) && partenza_libera == 1 && porte_chiuse == 1 && codice_rs >= 180; },
       [] { batti(INVERTITORE_AVANTI); }},
      {"partenza", [] { return senso_marcia == 1 && pressione_rubinetto_freno >= 5.05; }, [&] {
         a.modo = modo_guida::marcia;
         penalita_prima = penalita_servizio;
       }},
      {"partito da Prato", [] { return posizione_treno > 900; }, [] {
         EXPECT_GT(velocita_treno, 0);
         EXPECT_EQ(trazione_inserita + spia_coasting, 1);
       }},
  };
  for (int s = 2; s <= 5; ++s) {
    copione.push_back({"arresto a " + std::to_string(s),
                       [s] {
                         return posizione_treno > scenario.stazioni[s].inizio - 1500 &&
                                std::pow(velocita_treno, 2) /
                                        (2 * std::max(1.0, autista::punto_fermata(s) - posizione_treno)) > 0.3;
                       },
                       [&, s] {
                         a.modo = modo_guida::arresto;
                         a.stazione = s;
                       }});
    copione.push_back({"fermo a " + std::to_string(s), [] { return fermata_effettuata == 1 && velocita_treno == 0; },
                       [&, s] {
                         EXPECT_EQ(stazione_corrente, s);
                         EXPECT_LE(errore_fermata, 10) << "station " << s;
                         EXPECT_LE(penalita_arresto_brusco, 0.5) << "station " << s;
                         // The stop at the board and gentle: no service points for it (at the
                         // terminus the lateness is paid, checked below).
                         if (s < 5) { EXPECT_DOUBLE_EQ(penalita_servizio, penalita_prima) << "station " << s; }
                         batti(porte_lato(s));
                       }});
    if (s == 5) break;
    copione.push_back({"partenza da " + std::to_string(s),
                       [] { return partenza_libera == 1 && porte_chiuse == 1 && salita_completata == 1; },
                       [&, s] {
                         a.modo = modo_guida::marcia;
                         // Dwell, doors and boarding cost nothing.
                         EXPECT_DOUBLE_EQ(penalita_servizio, penalita_prima) << "station " << s;
                         if (s == 3) {
                           EXPECT_EQ(prova_freno_eseguita, 1);  // the brake test at Vaiano
                         }
                       }});
  }
  copione.push_back({"arrivo registrato", [] { return arrivo_registrato == 1; }, [&] {
                       // At Vernio only the lateness is paid, one point per second.
                       const double ritardo = differenza_secondi(ore_arrivo * 3600 + minuti_arrivo * 60 + secondi_arrivo,
                                                                 scenario.stazioni[5].orario);
                       EXPECT_DOUBLE_EQ(penalita_servizio, penalita_prima + std::max(0.0, ritardo));
                       EXPECT_DOUBLE_EQ(punti_penalita, 0);
                       EXPECT_LT(errori_conduzione, 1);
                     }});
  copione.push_back({"valutazione", [] { return tempo_fine_scenario > 6; }, [] {}});

  size_t prossimo = 0;
  int quadri = 0;
  bool valutazione_in_pausa = false;
  double errori_slittamento = 0;
  static std::function<void(passo_corsa)> osserva;
  osserva = [&](passo_corsa p) {
    if (p == passo_corsa::avvio_finito) {
      t0 = ora();
      registra("avvio");
      // The stabled unit as the scenario leaves it.
      EXPECT_EQ(chiave_banco, 0);
      EXPECT_EQ(batterie_inserite, 0);
      EXPECT_EQ(pantografo_1_alzato + pantografo_2_alzato, 0);
      EXPECT_EQ(stato_banco, 0);
      EXPECT_DOUBLE_EQ(posizione_treno, 684);
    }
    if (p == passo_corsa::pausa) {
      valutazione_in_pausa = tempo_fine_scenario > 6 && pausa_attiva == -1 && richiesta_carica_scenario == -1;
      esci_scenario = 1;
      tipo_mezzo = "";
      richiesta_carica_scenario = 0;
    }
    if (p != passo_corsa::attesa) return;
    ++quadri;
    rilascia_battuti();
    a.ogni_quadro();
    if (tempi_slittamento[1] > 0) errori_slittamento += passo_tempo;
    while (prossimo < copione.size() && copione[prossimo].quando()) {
      copione[prossimo].fai();
      if (!copione[prossimo].nome.empty()) registra(copione[prossimo].nome);
      t0 = ora();
      ++prossimo;
    }
    const double passo_ms = velocita_treno == 0 ? 400 : (kmh() < 20 && a.modo == modo_guida::arresto ? 100 : 250);
    orologio_prova_avanza(passo_ms);
    if (quadri > 60000 || ora() > hms(8, 0, 0)) {
      esci_scenario = 1;
      tipo_mezzo = "";
      richiesta_carica_scenario = 0;
    }
  };
  osservatore_corsa = [](passo_corsa p) { osserva(p); };
  if (posizione_chiave_banco.x == 0 && posizione_chiave_banco.y == 0) posizione_chiave_banco = chiave;
  Form_Load();
  bool domanda_di_fine_corsa = false;
  for (const auto& f : finestre_richieste())
    if ((f.stile & 7) == vbYesNo && f.prompt != testi(42)) domanda_di_fine_corsa = true;
  std::printf("quadri %d passi %zu/%zu vmax %.1f riconoscimenti %d\n", quadri, prossimo, copione.size(),
              a.velocita_massima, a.riconoscimenti);
  registra("fine");
  EXPECT_EQ(prossimo, copione.size()) << "script stuck at: " << (prossimo < copione.size() ? copione[prossimo].nome : "");
  EXPECT_TRUE(valutazione_in_pausa);
  EXPECT_FALSE(domanda_di_fine_corsa);
  EXPECT_EQ(arrivo_registrato, 1);
  EXPECT_LE(a.velocita_massima, 125);
  EXPECT_DOUBLE_EQ(errori_slittamento, 0);
  std::printf("valutazione: penalita %.1f errori %.2f punti %.1f\n", penalita_servizio, errori_conduzione,
              punti_penalita);

  // The run state as the drive left it, saved, wiped and restored: every field the ALe 642
  // binds is read into its variable and comes back byte for byte. (The consist computation
  // that runs while the state is read sets a few of its own fields afresh; those are the
  // consist's, not the unit's.)
  const std::set<std::string> chiavi_ale642 = {
      "ale642_leva_a", "ale642_leva_b", "ale642_pannello", "ale642_lampeggio_protezione", "ale642_suoni",
      "ale642_contatto_linea_a", "ale642_contatto_linea_b", "ale642_interruttori_pannello_0",
      "ale642_interruttori_pannello_1", "ale642_interruttori_pannello_2", "ale642_interruttori_pannello_3",
      "ale642_interruttori_pannello_4", "leve_locomotive_b", "blocco_trazione_cilindri", "unita_multiple_trazione_c",
      "unita_multiple_trazione_rs", "unita_multiple_trazione_stato", "freno_locomotive_c", "freno_a", "freno_b",
      "freno_c", "freno_d", "freno_diretto_a", "freno_diretto_b", "freno_locomotive_b", "freno_locomotive_f",
      "forza_frenante_moto", "serbatoi_principali_a", "compressore_646_642", "unita_multiple_spia_compressori",
      "unita_multiple_spia_freno", "moto_fermata", "aderenza_a", "unita_multiple_linea", "pantografi_linea_a",
      "pantografi_linea_b", "pantografi_linea_c", "arco_pantografo", "unita_multiple_pantografi"};
  const auto campi = campi_stato_corsa();
  for (const auto& c : campi)
    if (chiavi_ale642.count(c.nome)) { EXPECT_TRUE(c.collegato) << c.nome; }
  const std::vector<uint8_t> salvato = componi_stato_corsa();
  ASSERT_TRUE(stato_corsa_valido(salvato));
  // Zeros over every field but the consist dialog's, so that the consist stays the same.
  std::vector<uint8_t> zeri(byte_stato_corsa_fissi, 0);
  for (size_t k = byte_stato_corsa_fissi - 12; k < byte_stato_corsa_fissi; ++k) zeri[k] = 0xFF;
  size_t p = 0;
  for (const auto& c : campi) {
    if (c.array_byte) break;
    const bool controllo = c.nome.rfind("Combo", 0) == 0 || c.nome.rfind("Check", 0) == 0 || c.nome == "Option1" ||
                           c.nome == "registrazione_zona";
    if (controllo) std::copy(salvato.begin() + p, salvato.begin() + p + c.larghezza, zeri.begin() + p);
    p += c.larghezza;
  }
  ASSERT_TRUE(applica_stato_corsa(zeri));
  const std::vector<uint8_t> azzerato = componi_stato_corsa();
  ASSERT_TRUE(applica_stato_corsa(salvato));
  const std::vector<uint8_t> riletto = componi_stato_corsa();
  size_t pos = 0, non_nulli = 0;
  for (const auto& c : campi) {
    if (c.array_byte) break;
    if (chiavi_ale642.count(c.nome)) {
      const std::vector<uint8_t> prima(salvato.begin() + pos, salvato.begin() + pos + c.larghezza);
      EXPECT_EQ(std::vector<uint8_t>(azzerato.begin() + pos, azzerato.begin() + pos + c.larghezza),
                std::vector<uint8_t>(c.larghezza, 0))
          << c.nome << " is not read into its variable";
      EXPECT_EQ(std::vector<uint8_t>(riletto.begin() + pos, riletto.begin() + pos + c.larghezza), prima) << c.nome;
      non_nulli += std::any_of(prima.begin(), prima.end(), [](uint8_t b) { return b != 0; }) ? 1 : 0;
    }
    pos += c.larghezza;
  }
  // The drive left many of them away from zero, so the round trip carried real values.
  EXPECT_GT(non_nulli, 15u);
}

}  // namespace
}  // namespace vardomix::prova_guida_ale642
