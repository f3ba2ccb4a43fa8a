// Settling at the start position: what lies within the replayed range is registered (weather,
// bridges ahead, consents, the sounds near the line start, the pole type), what lies beyond
// it is not, and the transient state is cleared.
#include <gtest/gtest.h>

#include <algorithm>

#include "frame/form2.h"
#include "scenery/track/stato_track.h"
#include "supervision/stabilizzazione.h"
#include "tests/supervision/eventi_prova.h"

namespace vardomix::prova::prova_stabilizzazione {
namespace {

class Stabilizzazione : public ProvaEventi {
 protected:
  static void a(double P) {
    posizione_treno = P;
    scenario_stabilizza();
    EXPECT_EQ(posizione_treno, P);
  }
  static bool ponte_registrato(int32_t inizio) {
    return std::find(ponti_inizio.begin(), ponti_inizio.end(), inizio) != ponti_inizio.end();
  }
};

TEST_F(Stabilizzazione, WeatherBehindTheStartArrivesAtOnceWeatherAheadDoesNot) {
  aggiungi_oggetto(10, 80, 200, 0, 180, 190, 200);
  aggiungi_oggetto(20, 81, 50, 20);
  aggiungi_oggetto(50, 80, 400);
  a(2000);
  EXPECT_EQ(intensita_nebbia, 200);
  EXPECT_EQ(intensita_precipitazione, 50);
  EXPECT_DOUBLE_EQ(fattore_meteo, 0.8);
  EXPECT_EQ(colore_nebbia_rgb.rosso, 180);
  EXPECT_TRUE(fatali.empty());
}

TEST_F(Stabilizzazione, BridgeWithinThousandMetresAheadIsRegistered) {
  aggiungi_oggetto(58, 86, 40, 0, 0, 0, 1);  // 900 m ahead of 2,000 m
  aggiungi_oggetto(62, 86, 40, 0, 0, 0, 1);  // 1,100 m ahead
  ponti_inizio.fill(0);
  ponti_inizio[3] = 123;  // left from elsewhere on the line
  a(2000);
  EXPECT_TRUE(ponte_registrato(58 * 50 - 90));
  EXPECT_FALSE(ponte_registrato(62 * 50 - 90));
  EXPECT_FALSE(ponte_registrato(123));
}

TEST_F(Stabilizzazione, ConsentsOfTheLastFiveHundredMetres) {
  aggiungi_oggetto(32, 42, 1);  // 400 m behind, valid from the next stop
  scenario.condizioni_iniziali.velocita_iniziale = 0;
  a(2000);
  EXPECT_EQ(consenso_supero_tipo_1, 1);
  EXPECT_EQ(consenso_supero_segnale_chiuso, 1);  // a standing start counts as that stop

  consenso_supero_tipo_1 = consenso_supero_segnale_chiuso = 0;
  togli_oggetti(32, 42);
  aggiungi_oggetto(28, 42, 0);  // 600 m behind
  a(2000);
  EXPECT_EQ(consenso_supero_segnale_chiuso, 0);
}

TEST_F(Stabilizzazione, SoundsOfTheLineStartOnlyWhenStartingNearIt) {
  aggiungi_oggetto(0, 48, 1, 0, 10, 0);  // kind 0 at 0 m, 100 ms delay
  a(1200);
  EXPECT_EQ(eventi_suono_scenario[1].numero_suono, 0);
  EXPECT_FALSE(Form2.Timer_suono_scenario_start[1].Enabled());
  EXPECT_EQ(ultima_sezione_suoni, 0);

  a(0);
  EXPECT_EQ(eventi_suono_scenario[1].numero_suono, 1);
  EXPECT_TRUE(Form2.Timer_suono_scenario_start[1].Enabled());
  EXPECT_EQ(ultima_sezione_suoni, 0);

  // A queue left from elsewhere is emptied.
  for (auto& t : Form2.Timer_suono_scenario_start) t.Enabled(false);
  eventi_suono_scenario[7] = {3, 0, 0, 99, 0, 0, 0};
  a(3000);
  EXPECT_EQ(eventi_suono_scenario[7].numero_suono, 0);
}

TEST_F(Stabilizzazione, DefaultPoleTypeWhenTheLineStartHasNone) {
  a(2000);
  EXPECT_EQ(tabella_paloni.posizioni[0], 50);
  EXPECT_EQ(tabella_paloni.tipi[0], 1);

  aggiungi_oggetto(1, 130, 2);
  a(2000);
  EXPECT_EQ(tabella_paloni.posizioni[0], 50);
  EXPECT_EQ(tabella_paloni.tipi[0], 2);
}

TEST_F(Stabilizzazione, TransientStateIsCleared) {
  const int32_t slot = aggiungi_oggetto(70, 71, 3, 0, 0, 0, 4);
  immagini_attive[4] = 4;
  stato_aggancio = 3;
  forza_aggancio = -200000;
  Form2.timer_aggancio_fine.Enabled(true);
  Form2.Timer_taglio_scarica2.Enabled(true);
  fermata_effettuata = 1;
  partenza_libera = 0;
  velocita_treno = 10;
  a(2000);
  EXPECT_EQ(segmenti_linea[70].oggetti[static_cast<size_t>(slot)].valore, 0);
  EXPECT_EQ(immagini_attive[4], 0);
  EXPECT_EQ(stato_aggancio, 0);
  EXPECT_EQ(forza_aggancio, 0);
  EXPECT_FALSE(Form2.timer_aggancio_fine.Enabled());
  EXPECT_FALSE(Form2.Timer_taglio_scarica2.Enabled());
  EXPECT_EQ(fermata_effettuata, 0);
  EXPECT_EQ(partenza_libera, 1);
}

}  // namespace
}  // namespace vardomix::prova::prova_stabilizzazione
