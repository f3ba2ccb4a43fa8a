// A scripted run on the test line, driven by keys: the E.444R with 400 t starts from rest,
// notches up in series and parallel to 100 km/h, shuts off and brakes to a stop. The energy
// of the train must match the work of the forces, and times, distances and the brake force
// must agree with a hand calculation from the mass and the brake settings.
#include <gtest/gtest.h>

#include <cmath>

#include "frame/aiuti_numerici.h"
#include "frame/tasti.h"
#include "tests/vehicles/e444r_prova.h"
#include "vehicles/e444r/tastiera_e444r.h"

namespace vardomix::prova_e444r_corsa {
namespace {

using namespace prova_e444r;

enum : int16_t { K_AVANTI = 87, K_REG_SU, K_SERIE, K_PARALLELO, K_ZERO, K_FRENO };

void premi(int16_t k) {
  int16_t shift = 0;
  e444r_tasto_premuto(k, shift);
}
void rilascia(int16_t k) {
  int16_t shift = 0;
  e444r_tasto_rilasciato(k, shift);
}

struct lavori {
  double trazione = 0;
  double resistenze = 0;  // running resistance, train brake, locomotive brake
  double pendenza = 0;
};

// One frame with the work of every force over the distance run in it.
void fotogramma_con_lavori(lavori& w) {
  const double prima = posizione_treno;
  fotogramma(0.05);
  const double dx = posizione_treno - prima - variazione_allungamento_aggancio;
  w.trazione += forza_trazione * dx;
  w.pendenza += forza_pendenza * dx;
  w.resistenze += (resistenza_avanzamento + forza_frenante + lavoro_frenatura) * dx;
}

TEST(E444rCorsa, DaFermoACentoOrariEArresto) {
  prepara(400);
  azzera_tasti();
  aggiungi_tasto(tasto_invertitore_avanti, 0, K_AVANTI);
  aggiungi_tasto(tasto_regolazione_su, 0, K_REG_SU);
  aggiungi_tasto(tasto_combinazione_2, 0, K_SERIE);
  aggiungi_tasto(tasto_combinazione_4, 0, K_PARALLELO);
  aggiungi_tasto(tasto_combinazione_zero, 0, K_ZERO);
  aggiungi_tasto(tasto_freno_continuo_meno, 0, K_FRENO);
  ASSERT_EQ(stato_banco, 4);
  ASSERT_EQ(pantografo_1_alzato, 1);
  ASSERT_EQ(ir_chiuso, 1);
  errori_conduzione = penalita_servizio = punti_penalita = 0;

  // Reverser forward; a low starting current for a gentle start (notching fast at low speed
  // is a driving error), raised to 800 A once the train runs.
  premi(K_AVANTI);
  per(1);
  ASSERT_EQ(senso_marcia, 1);
  auto corrente_a = [](double obiettivo) {
    premi(K_REG_SU);
    for (int i = 0; i < 100 && corrente_regolazione < obiettivo; ++i) fotogramma();
    rilascia(K_REG_SU);
  };
  corrente_a(420);
  ASSERT_NEAR(corrente_regolazione, 420, 30);
  // Series, then parallel from 75 km/h, up to 100 km/h.
  const double partenza = posizione_treno;
  const double ora_partenza = ora_simulata;
  premi(K_SERIE);
  lavori w;
  double corrente_massima = 0;
  int32_t tacca_massima = 0;
  while (velocita_treno * 3.6 < 100 && ora_simulata - ora_partenza < 600) {
    if (velocita_treno > 3 && corrente_regolazione < 790) {
      premi(K_REG_SU);
    } else if (velocita_leva_regolazione != 0) {
      rilascia(K_REG_SU);
      EXPECT_NEAR(corrente_regolazione, 800, 30);
    }
    if (velocita_treno * 3.6 >= 75 && combinazione_richiesta == 2) premi(K_PARALLELO);
    fotogramma_con_lavori(w);
    corrente_massima = massimo(corrente_massima, corrente_motori);
    tacca_massima = massimo(tacca_massima, tacca);
  }
  const double tempo_100 = ora_simulata - ora_partenza;
  const double spazio_100 = posizione_treno - partenza;
  const double energia = 0.5 * massa_treno * velocita_treno * velocita_treno;
  ASSERT_GE(velocita_treno * 3.6, 100);
  EXPECT_GT(tacca_massima, 50);          // it reached the parallel notches
  EXPECT_LT(corrente_massima, 1080);     // no current relay
  EXPECT_LT(errori_conduzione, 1);  // gentle start, parallel above the voltage's minimum speed
  // ½ m v² is the work of the effort less the resistances (the integration keeps it exactly).
  EXPECT_NEAR(energia, w.trazione + w.pendenza - w.resistenze, 0.002 * energia);
  // Hand figures: 154 MJ at 100 km/h; a mean effort of energy / distance below the 800 A
  // effort of 27 × 800^1.3 ≈ 161 kN, and a time between that of a constant 161 kN and
  // that of a third of it.
  EXPECT_NEAR(energia, 0.5 * 400000 * std::pow(100 / 3.6, 2), 0.03 * energia);
  const double sforzo_800 = 27 * std::pow(800.0, 1.3);
  EXPECT_LT(w.trazione / spazio_100, sforzo_800 * 1.05);
  EXPECT_GT(tempo_100, massa_treno * (100 / 3.6) / sforzo_800);
  EXPECT_LT(tempo_100, 3 * massa_treno * (100 / 3.6) / sforzo_800);

  // Shut off: out of parallel through the transition, then the combinator to 0.
  premi(K_ZERO);
  for (int i = 0; i < 400 && (tacca != 0 || trazione_inserita != 0); ++i) fotogramma_con_lavori(w);
  ASSERT_EQ(tacca, 0);
  premi(K_ZERO);
  fotogramma_con_lavori(w);
  EXPECT_EQ(combinazione_richiesta, 0);
  EXPECT_DOUBLE_EQ(forza_trazione, 0);

  // Brake: valve from 5.1 to 4.5 bar.
  premi(K_FRENO);
  for (int i = 0; i < 100 && pressione_rubinetto_freno > 4.5; ++i) fotogramma_con_lavori(w);
  rilascia(K_FRENO);
  EXPECT_NEAR(pressione_rubinetto_freno, 4.5, 0.05);
  const double v_frenatura = velocita_treno;
  const double inizio_frenatura = posizione_treno;
  double forza_a_10 = 0;
  double condotta_a_10 = 0;
  for (int i = 0; i < 6000 && velocita_treno > 0; ++i) {
    const double v = velocita_treno;
    fotogramma_con_lavori(w);
    if (v >= 10 && velocita_treno < 10) {
      forza_a_10 = forza_frenante;
      condotta_a_10 = pressione_volume_b;
    }
  }
  EXPECT_EQ(velocita_treno, 0);
  EXPECT_TRUE(Form2.Timer_mt_fermata_treno.Enabled() || fermata_effettuata == 1);
  const double spazio_frenatura = posizione_treno - inizio_frenatura;
  const double decelerazione_media = v_frenatura * v_frenatura / (2 * spazio_frenatura);
  EXPECT_GT(decelerazione_media, 0.15);
  EXPECT_LT(decelerazione_media, 0.6);

  // Hand figure of the train brake at 10 m/s with the train side of the pipe at 4.5 bar:
  // braked mass × 0.7285 × (5.0 − 4.5), half with fixed friction, half × the block friction
  // 1.2 at 10 m/s × the low-speed factor 0.7.
  EXPECT_NEAR(condotta_a_10, 4.5, 0.05);
  const double attesa = massa_frenata_treno * 0.7285 * (5.0 - condotta_a_10) * (0.5 + 0.5 * 1.2 * 0.7);
  EXPECT_NEAR(forza_a_10, attesa, 0.05 * attesa);

  // At rest all the work of the effort went into the resistances and the brakes.
  EXPECT_NEAR(w.trazione + w.pendenza, w.resistenze, 0.002 * w.trazione);
  EXPECT_LT(temperatura_reostato_1, 800);
}

}  // namespace
}  // namespace vardomix::prova_e444r_corsa

// =====================================================================================
// The run procedure itself, inside the whole program on a copy of the program folder with
// the default scenario: set-up, frames in their order, the pause loop, the exits.
// =====================================================================================
#include <functional>
#include <string>
#include <vector>

#include "frame/avvio.h"
#include "frame/finestra_principale.h"
#include "frame/form1.h"
#include "frame/messaggi.h"
#include "frame/pausa.h"
#include "platform/finestre_messaggio.h"
#include "scenario/stato_scenario.h"
#include "scenery/stations/stato_stations.h"
#include "supervision/stato_supervision.h"
#include "tests/support/cartella_prova.h"
#include "vehicles/e444r/corsa_e444r.h"
#include "vehicles/e444r/ridisegno_e444r.h"

namespace vardomix::prova_e444r_corsa {
namespace {

std::vector<passo_corsa> passi;
// What the observer does at each point (the test's script); set by each test.
std::function<void(passo_corsa, int quadri)> copione;
int quadri_finiti = 0;

void registra(passo_corsa p) {
  passi.push_back(p);
  if (p == passo_corsa::attesa) ++quadri_finiti;
  if (copione) copione(p, quadri_finiti);
}

// Leaves the run and the program as the menu item "Fine" would after its question.
void lascia_il_programma() {
  esci_scenario = 1;
  tipo_mezzo = "";
  richiesta_carica_scenario = 0;
}

class CorsaE444r : public ::testing::Test {
 protected:
  void SetUp() override {
    azzera_finestre_richieste();
    imposta_risposta_finestre([](const std::string& prompt, int stile, const std::string&) {
      return prompt == testi(42) ? vbYes : risposta_predefinita(stile);
    });
    dimentica_immagine_attesa();
    passi.clear();
    quadri_finiti = 0;
    osservatore_corsa = &registra;
  }
  void TearDown() override {
    osservatore_corsa = nullptr;
    copione = nullptr;
    imposta_risposta_finestre(nullptr);
  }
  bool chiesto(const std::string& prompt) const {
    for (const auto& f : finestre_richieste())
      if (f.prompt == prompt) return true;
    return false;
  }
  // The frames' points in order, each frame reduced to the points it reached.
  static std::vector<std::vector<passo_corsa>> quadri() {
    std::vector<std::vector<passo_corsa>> q;
    for (passo_corsa p : passi) {
      if (p == passo_corsa::inizio_quadro) q.emplace_back();
      if (!q.empty() && p != passo_corsa::uscita) q.back().push_back(p);
    }
    return q;
  }

  CartellaProva cartella;
};

using P = passo_corsa;

TEST_F(CorsaE444r, QualcheCentinaioDiQuadriNellOrdineEUscita) {
  double ora_inizio = -1, ora_fine = -1;
  bool cabina_sulla_vista = false, vista_disegnata = false;
  copione = [&](P p, int n) {
    if (p == P::avvio_finito) ora_inizio = ora_simulata;
    if (p == P::attesa && n == 300) {
      ora_fine = ora_simulata;
      // The desk's frame covers the view where the desk is opaque; the opening shows a scene.
      const PictureBox& vista = Form1.Picture2;
      const Superficie& banco = Form1.Picture();
      const int y = scostamento_vista;
      cabina_sulla_vista = GetPixel(const_cast<PictureBox*>(&vista), 0, y) ==
                               GetPixel(const_cast<Superficie*>(&banco), posizione_finestra_esterna, 0) &&
                           GetPixel(const_cast<PictureBox*>(&vista), 300, y + 241) ==
                               GetPixel(const_cast<Superficie*>(&banco), posizione_finestra_esterna + 300, 241);
      vista_disegnata = GetPixel(const_cast<PictureBox*>(&vista), 300, y + 120) != RGB(255, 255, 255);
      lascia_il_programma();
    }
  };
  Form_Load();

  ASSERT_FALSE(passi.empty());
  EXPECT_EQ(passi.front(), P::avvio_finito);
  EXPECT_EQ(passi.back(), P::uscita);
  const auto q = quadri();
  ASSERT_EQ(q.size(), 300u);
  for (const auto& quadro : q)
    EXPECT_EQ(quadro, (std::vector<P>{P::inizio_quadro, P::orologio, P::modelli, P::suoni, P::moto, P::disegno, P::attesa}));
  EXPECT_GT(ora_fine, ora_inizio);
  EXPECT_TRUE(cabina_sulla_vista);
  EXPECT_TRUE(vista_disegnata);
  EXPECT_FALSE(fine_programma);
  for (const auto& f : finestre_richieste())
    EXPECT_TRUE(f.prompt == testi(42) || f.prompt == testi(48) || f.prompt == testi(321)) << f.prompt;
}

TEST_F(CorsaE444r, LaRichiestaDiPausaValeAlQuadroSuccessivoPrimaDeiModelli) {
  int passaggi_pausa = 0;
  copione = [&](P p, int n) {
    if (p == P::attesa && n == 20) richiesta_pausa = -1;
    if (p == P::pausa && ++passaggi_pausa == 3) riprendi_simulazione();
    if (p == P::attesa && n == 25) lascia_il_programma();
  };
  Form_Load();
  const auto q = quadri();
  ASSERT_EQ(q.size(), 25u);
  EXPECT_EQ(q[20], (std::vector<P>{P::inizio_quadro, P::pausa, P::pausa, P::pausa, P::orologio, P::modelli, P::suoni,
                                   P::moto, P::disegno, P::attesa}));
  EXPECT_EQ(q[21].size(), 7u);
  EXPECT_EQ(passaggi_pausa, 3);
}

TEST_F(CorsaE444r, UscitaDallInternoDellaPausa) {
  copione = [&](P p, int n) {
    if (p == P::attesa && n == 10) richiesta_pausa = -1;
    if (p == P::pausa) lascia_il_programma();
  };
  Form_Load();
  const auto q = quadri();
  ASSERT_EQ(q.size(), 11u);
  EXPECT_EQ(q.back(), (std::vector<P>{P::inizio_quadro, P::pausa}));
  EXPECT_EQ(passi.back(), P::uscita);
}

TEST_F(CorsaE444r, CambioDelModoRsDa2A1RiconosceSenzaAzzerare) {
  double prericonoscimento = 0;
  copione = [&](P p, int n) {
    if (p == P::attesa && n == 5) scenario.condizioni_iniziali.stato_rs = 2;
    if (p == P::attesa && n == 7) {
      ora_prericonoscimento = 5;
      scenario.condizioni_iniziali.stato_rs = 1;
    }
    if (p == P::moto && n == 7) prericonoscimento = ora_prericonoscimento;
    if (p == P::attesa && n == 9) lascia_il_programma();
  };
  Form_Load();
  EXPECT_EQ(prericonoscimento, 1000000);
  EXPECT_EQ(rs_modo_disegnato, 1);
}

TEST_F(CorsaE444r, FileDeiColoriTroncatoFinisceIlProgrammaPrimaDeiQuadri) {
  ASSERT_TRUE(cartella.scrivi("444r/colori_444r.txt", "\"tachimetro lancetta\",255,40,0\r\n\"orologio cifre\",1,2\r\n"));
  copione = [](P, int) { lascia_il_programma(); };
  Form_Load();
  EXPECT_TRUE(chiesto(testi(12) + "  1526\r\n" + testi(90)));
  EXPECT_TRUE(fine_programma);
  EXPECT_TRUE(quadri().empty());
  EXPECT_EQ(passi, (std::vector<P>{P::uscita}));
}

TEST_F(CorsaE444r, IlRidisegnoCompletoRimetteLeGuideSoloSulBancoCompleto) {
  // A mark on the reverser's track, at a corner the knob never covers at mid travel.
  COLORREF con_banco_fisico = 0, con_banco_completo = 0, guida = 0;
  const COLORREF segno = RGB(255, 0, 255);
  copione = [&](P p, int n) {
    if (p != P::attesa || n != 5) return;
    leva_invertitore = 0.5;
    guida = GetPixel(&Form2.Picture13(133), 0, 0);
    layout_banco_completo = 0;
    SetPixel(&Form1, leva_invertitore_x, leva_invertitore_y, segno);
    e444r_disegna_una_volta();
    con_banco_fisico = GetPixel(&Form1, leva_invertitore_x, leva_invertitore_y);
    layout_banco_completo = -1;
    e444r_disegna_una_volta();
    con_banco_completo = GetPixel(&Form1, leva_invertitore_x, leva_invertitore_y);
    lascia_il_programma();
  };
  Form_Load();
  EXPECT_EQ(con_banco_fisico, segno);
  EXPECT_EQ(con_banco_completo, guida);
  EXPECT_NE(guida, segno);
}

TEST_F(CorsaE444r, UnaStazioneSenzaFamigliaLasciaSoloLoSfondo) {
  const int32_t prima = stazione_corrente;
  for (uint8_t codice : {uint8_t{9}, uint8_t{13}, uint8_t{200}}) {
    scenario.stazioni[5].tipo = codice;
    stazione_corrente = 5;
    EXPECT_FALSE(e444r_disegna_paesaggio(nullptr)) << int(codice);
  }
  stazione_corrente = 400;  // outside the table: nothing either
  EXPECT_FALSE(e444r_disegna_paesaggio(nullptr));
  stazione_corrente = prima;
}

}  // namespace
}  // namespace vardomix::prova_e444r_corsa
