// Speed supervision: the speed in force, the three strictness levels at their thresholds, the
// excess penalty, the 30 km/h rule after a sequence of signals and the cab-signal ceilings.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "frame/ganci_finestra.h"
#include "frame/stato_frame.h"
#include "scenario/stato_scenario.h"
#include "sound/stato_sound.h"
#include "supervision/codici_oggetti.h"
#include "supervision/controllo_velocita.h"
#include "supervision/stato_supervision.h"
#include "tests/support/linea_prova.h"
#include "tests/support/veicolo_prova.h"

namespace vardomix::prova_controllo_velocita {
namespace {

class ControlloVelocita : public ::testing::Test {
 protected:
  void SetUp() override { carica_linea_prova(); }
};

// One stretch of a run: the speed (km/h) for a time.
struct Tratto {
  double kmh;
  double secondi;
};

// Runs the stretches from 2,100 m (line speed byte 12, 60 km/h) at the level; the text that
// ended the run, 0 when it did not end.
int guida(int32_t livello, const std::vector<Tratto>& tratti) {
  carica_linea_prova();
  livello_controllo_velocita = livello;
  VeicoloProva::metti(2100, tratti.front().kmh / 3.6);
  VeicoloProva treno;
  for (const auto& t : tratti)
    if (!treno.marcia(t.kmh / 3.6, t.secondi)) break;
  return treno.testo_fine_corsa();
}

TEST_F(ControlloVelocita, SogliePerLivello) {
  // Line speed 60 km/h; supervised limit S = 60 km/h + 0.3 m/s = 61.08 km/h.
  struct Caso {
    const char* nome;
    int32_t livello;
    std::vector<Tratto> tratti;
    int atteso;
  };
  const Caso casi[] = {
      {"strict just below S", controllo_rigoroso, {{61.07, 5}}, 0},
      {"strict just above S", controllo_rigoroso, {{61.09, 0.2}}, 68},
      {"tolerant 4 % above S at once", controllo_tollerante, {{61.08 * 1.04, 0.2}}, 70},
      {"tolerant 3 % above S is still tolerated", controllo_tollerante, {{61.08 * 1.029, 9.5}}, 0},
      {"tolerant 2 % above S for 9.5 s", controllo_tollerante, {{61.08 * 1.02, 9.5}}, 0},
      {"tolerant 2 % above S for 10.5 s", controllo_tollerante, {{61.08 * 1.02, 10.5}}, 72},
      {"tolerant: a return within S restarts the 10 s",
       controllo_tollerante,
       {{61.08 * 1.02, 6}, {59, 1}, {61.08 * 1.02, 6}},
       0},
      {"no check", controllo_assente, {{90, 10}}, 0},
  };
  for (const auto& c : casi) EXPECT_EQ(guida(c.livello, c.tratti), c.atteso) << c.nome;
}

TEST_F(ControlloVelocita, VelocitaAmmessaELimiti) {
  struct Caso {
    const char* nome;
    int32_t posizione;
    int32_t atteso;  // km/h shown
  };
  velocita_deviate[1] = {1000, 1200, 6};  // 30 km/h, both ends inclusive
  const Caso casi[] = {
      {"open line", 500, 100},        {"speed limit (byte 12)", 2500, 60}, {"diverging route start", 1000, 30},
      {"diverging route end", 1200, 30}, {"past it", 1201, 100},
  };
  for (const auto& c : casi) {
    VeicoloProva::metti(c.posizione);
    indice_velocita_deviate = 0;
    controllo_velocita();  // moves the cursor onto the entry
    controllo_velocita();
    EXPECT_EQ(velocita_ammessa, c.atteso) << c.nome;
  }
  // The level-crossing cap and the cap of a sudden closure.
  VeicoloProva::metti(500);
  velocita_passaggio_livello = 40;
  controllo_velocita();
  EXPECT_EQ(velocita_ammessa, 40);
  limite_30_chiusura_segnale = 1;
  controllo_velocita();
  EXPECT_EQ(velocita_ammessa, 30);
}

TEST_F(ControlloVelocita, PenalitaPerEccesso) {
  struct Caso {
    double kmh;     // at 60 km/h of line speed, no check
    double attesa;  // after 12 s: three checks 5 s apart
  };
  const Caso casi[] = {{70, 3 * ((70 - 61.08 - 0.5) + 1)}, {61.08 + 0.49, 0}, {61.08 + 0.6, 3 * 1.1}, {50, 0}};
  for (const auto& c : casi) {
    guida(controllo_assente, {{c.kmh, 12}});
    EXPECT_NEAR(penalita_servizio, c.attesa, 0.01) << c.kmh;
  }
  // Outside passenger service the excess costs nothing.
  carica_linea_prova();
  servizio_viaggiatori = 1;
  livello_controllo_velocita = controllo_assente;
  VeicoloProva::metti(2100, 70 / 3.6);
  VeicoloProva treno;
  treno.marcia(70 / 3.6, 12);
  EXPECT_EQ(penalita_servizio, 0);
}

TEST_F(ControlloVelocita, ControlloSospeso) {
  controllo_velocita_sospeso = 1;
  livello_controllo_velocita = controllo_rigoroso;
  VeicoloProva::metti(2100, 100 / 3.6);
  VeicoloProva treno;
  treno.marcia(100 / 3.6, 6);
  EXPECT_FALSE(treno.corsa_terminata());
  EXPECT_EQ(penalita_servizio, 0);
  EXPECT_EQ(velocita_ammessa, 60);
  EXPECT_EQ(treno_lento, 0);
}

TEST_F(ControlloVelocita, TrenoLento) {
  const struct {
    double v;
    int32_t prima, dopo;
  } casi[] = {{6.9, 0, 1}, {7.5, 0, 0}, {7.5, 1, 1}, {8.1, 1, 0}};
  for (const auto& c : casi) {
    velocita_treno = c.v;
    treno_lento = c.prima;
    controllo_velocita();
    EXPECT_EQ(treno_lento, c.dopo) << c.v;
  }
}

TEST_F(ControlloVelocita, Regola30DopoUnaSequenzaDiSegnali) {
  // The tracker: a signal armed at 2,000 m counts once the train is 50 m past it.
  struct Passo {
    int32_t tipo;  // class of the signal armed
    int32_t conteggio;
  };
  const Passo passi[] = {{1, 1}, {1, 2}, {2, 1}, {1, 2}, {0, 0}};
  for (const auto& p : passi) {
    VeicoloProva::metti(1990);
    stato_segnale_gg = 1;
    posizione_segnale_gg = 2000;
    velocita_gg30();            // still armed
    VeicoloProva::metti(2051);
    velocita_gg30();            // 50 m past: state 2
    tipo_segnale_gg = p.tipo;
    velocita_gg30();            // counted
    EXPECT_EQ(conteggio_segnali_gg, p.conteggio) << p.tipo;
    EXPECT_EQ(stato_segnale_gg, 0);
  }

  // With two signals counted, a track-count object makes a 30 km/h zone of train length + 100 m.
  aggiungi_oggetto(80, oggetto_numero_binari, 1, 2);  // word 1 = 1: the zone starts 70 m earlier
  conteggio_segnali_gg = 2;
  struct Caso {
    double posizione;
    double atteso;
  };
  const Caso casi[] = {{3990, 30 / 3.6}, {4010, 30 / 3.6}, {4179, 30 / 3.6}, {4185, 10000}};
  VeicoloProva::metti(4000);
  EXPECT_DOUBLE_EQ(velocita_gg30(), 30 / 3.6);  // the look-up in section 80 sets the zone
  EXPECT_EQ(zona_gg30, 4000 - 70);
  for (const auto& c : casi) {
    VeicoloProva::metti(c.posizione);
    EXPECT_DOUBLE_EQ(velocita_gg30(), c.atteso) << c.posizione;
  }
  conteggio_segnali_gg = 1;
  VeicoloProva::metti(4000);
  EXPECT_EQ(velocita_gg30(), 10000);
}

TEST_F(ControlloVelocita, TettiDeiCodici) {
  struct Caso {
    int32_t classe;
    double t290, t280, t270, t180;  // km/h
  };
  const Caso casi[] = {{140, 250, 230, 180, 115}, {135, 250, 230, 180, 115}, {134, 250, 225, 175, 110},
                       {130, 250, 225, 175, 110}, {129, 245, 220, 170, 110}, {125, 245, 220, 170, 110},
                       {124, 230, 200, 160, 100}, {0, 230, 200, 160, 100}};
  for (const auto& c : casi) {
    velocita_massima_treno = c.classe;
    inizializza_tetti_velocita();
    EXPECT_DOUBLE_EQ(tetto_velocita_290 * 3.6, c.t290) << c.classe;
    EXPECT_DOUBLE_EQ(tetto_velocita_280 * 3.6, c.t280) << c.classe;
    EXPECT_DOUBLE_EQ(tetto_velocita_270 * 3.6, c.t270) << c.classe;
    EXPECT_DOUBLE_EQ(tetto_velocita_180 * 3.6, c.t180) << c.classe;
  }
}

TEST_F(ControlloVelocita, VociDelMenu) {
  std::map<std::string, bool> spunte;
  gancio_proprieta_controllo = [&](std::string_view nome, int16_t, proprieta_controllo p, bool valore) {
    if (p == proprieta_controllo::Checked) spunte[std::string(nome)] = valore;
  };
  struct Caso {
    void (*voce)();
    int32_t livello;
    const char* spuntata;
  };
  const Caso casi[] = {{v_rigoroso_Click, controllo_rigoroso, "v_rigoroso"},
                       {v_nessun_controllo_Click, controllo_assente, "v_nessun_controllo"},
                       {v_tollerante_Click, controllo_tollerante, "v_tollerante"}};
  for (const auto& c : casi) {
    c.voce();
    EXPECT_EQ(livello_controllo_velocita, c.livello);
    for (const char* voce : {"v_rigoroso", "v_tollerante", "v_nessun_controllo"})
      EXPECT_EQ(spunte.at(voce), std::string(voce) == c.spuntata) << voce;
  }
  gancio_proprieta_controllo = nullptr;
}

}  // namespace
}  // namespace vardomix::prova_controllo_velocita
