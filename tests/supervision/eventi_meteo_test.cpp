// Weather, obstacle and signal events: the weather targets and how the values follow them, the
// obstacle that sets the train back, the unguarded level crossing, the consent to pass a
// closed signal and the arming of a sudden closing.
#include <gtest/gtest.h>

#include <cmath>

#include "supervision/eventi_meteo.h"
#include "supervision/esiti_corsa.h"
#include "tests/support/veicolo_prova.h"
#include "tests/supervision/eventi_prova.h"

namespace vardomix::prova::prova_eventi_meteo {
namespace {

// Checks how objects placed on the line change the run: rain, fog, an obstacle, a level crossing
// and signal events. A test puts an object into a 50 m section, sets the position (2010 lies in
// section 40), calls the handler and reads the global state it leaves. One obstacle test goes
// through whole simulated frames instead. Since the handlers work on globals, the base set-up must
// run first, and passo_tempo must be set before stepping because it fixes how far one call moves a
// value.
class Meteo : public ProvaEventi {
 protected:
  void SetUp() override {
    ProvaEventi::SetUp();
    posizione_treno = 2010;  // section 40
    passo_tempo = 0.01;
  }
  // Frames of the weather step for `secondi`.
  static void per(double secondi) {
    // Rounded, not truncated: 1.99 / 0.01 can land just under 199 and would lose a frame.
    for (int i = 0, n = static_cast<int>(std::lround(secondi / passo_tempo)); i < n; ++i) ogg_nebbia_neve_pioggia();
  }
};

// The first word is capped at 100 and the second is a percentage taken off the factor, 1 - 40/100
// = 0.6. The opening call and the 199 frames of per(1.99) make 2 s.
TEST_F(Meteo, RainTargetsAndTheirApproach) {
  aggiungi_oggetto(40, 81, 150, 40);
  ogg_nebbia_neve_pioggia();
  EXPECT_EQ(intensita_precipitazione_obiettivo, 100);
  EXPECT_DOUBLE_EQ(fattore_meteo_obiettivo, 0.6);
  per(1.99);
  EXPECT_NEAR(intensita_precipitazione, 10, 1e-9);  // 5 per second
  EXPECT_NEAR(fattore_meteo, 0.98, 1e-9);           // 0.01 per second
  posizione_treno = 2500;                           // out of the section: the targets stay
  per(30);
  // The linear part takes 19 s to reach 95. The last 5 then shrink exponentially over the other 13
  // of the 32 s.
  EXPECT_NEAR(intensita_precipitazione, 100 - 5 * std::exp(-(30 + 2 - 19)), 0.2);
  EXPECT_EQ(intensita_precipitazione_obiettivo, 100);
}

TEST_F(Meteo, FogJumpsInThenFollowsTheNextTarget) {
  // Only the low byte of each colour word counts: 0x12C8 gives red 0xC8.
  aggiungi_oggetto(40, 80, 300, 0, 0x12C8, 0x01D0, 0xD8);
  ogg_nebbia_neve_pioggia();
  EXPECT_EQ(intensita_nebbia, 300);  // no fog before: at once
  EXPECT_EQ(colore_nebbia_rgb.rosso, 0xC8);
  EXPECT_EQ(colore_nebbia_rgb.verde, 0xD0);
  EXPECT_EQ(colore_nebbia_rgb.blu, 0xD8);

  aggiungi_oggetto(41, 80, 100);
  posizione_treno = 2050;
  ogg_nebbia_neve_pioggia();
  // Starts at one step, as the call above has already moved the fog once.
  double t = 0.01;
  while (intensita_nebbia > 115 + 1e-9 && t < 30) {
    ogg_nebbia_neve_pioggia();
    t += passo_tempo;
  }
  // From 300 to 115 at 15 per second is 185 / 15 = 12.33 s.
  EXPECT_NEAR(t, 185.0 / 15, 0.02);
  per(3);  // then the difference shrinks in proportion to itself
  EXPECT_NEAR(intensita_nebbia, 100 + 15 * std::exp(-3.0), 0.1);
}

// A negative value fades at the usual 15 per second, so 200 becomes 185 after 1 s. Zero skips the
// fade and ignores the colour words, which is why red stays 0 despite the 255.
TEST_F(Meteo, FogValueZeroClearsAtOnceANegativeOneFades) {
  intensita_nebbia = intensita_nebbia_obiettivo = 200;
  aggiungi_oggetto(40, 80, -1);
  per(1);
  EXPECT_NEAR(intensita_nebbia, 185, 1e-9);
  togli_oggetti(40, 80);
  aggiungi_oggetto(40, 80, 0, 0, 255, 255, 255);
  ogg_nebbia_neve_pioggia();
  EXPECT_EQ(intensita_nebbia, 0);
  EXPECT_EQ(colore_nebbia_rgb.rosso, 0);
}

class Ostacolo : public ProvaEventi {};

TEST_F(Ostacolo, TrainReachingItIsSetBackOntoItAndTheRunEnds) {
  aggiungi_oggetto(100, 64, 0, 0, 0, 20);
  VeicoloProva::metti(5010);
  VeicoloProva treno(0.05);
  ASSERT_TRUE(treno.marcia(8, 1.2));  // frames of 0.4 m up to 5,019.6 m: runs on
  EXPECT_LT(posizione_treno, 5020);
  // Adding up steps of 0.4 m may stop a hair short of 5020, so a few frames are allowed for the
  // hit.
  for (int i = 0; i < 3 && treno.fotogramma(8); ++i) {
  }
  EXPECT_EQ(treno.testo_fine_corsa(), 414);
  EXPECT_EQ(posizione_treno, 5020);
  EXPECT_EQ(velocita_treno, 0);
}

// The obstacle stands at 20 m. At 20.5 and 26.0 the train is already past it, yet nothing happens;
// the limit itself is excluded.
TEST_F(Ostacolo, NearTheLineStartLookedForOnlyBeyond26Metres) {
  std::vector<esito_supervisione> esiti;
  gancio_esiti_supervisione = [&](const esito_supervisione& e) { esiti.push_back(e); };
  aggiungi_oggetto(0, 64, 0, 0, 0, 20);
  for (double p : {20.5, 26.0}) {
    posizione_treno = p;
    ogg_ostacolo();
    EXPECT_EQ(posizione_treno, p);
  }
  EXPECT_TRUE(esiti.empty());
  posizione_treno = 26.5;
  velocita_treno = 2;
  ogg_ostacolo();
  EXPECT_EQ(posizione_treno, 20);
  EXPECT_EQ(velocita_treno, 0);
  ASSERT_EQ(esiti.size(), 1u);
  EXPECT_EQ(esiti[0].testo, 414);
  // The hook holds a reference to the local vector, so it must not outlive this test.
  gancio_esiti_supervisione = nullptr;
}

// Offset 0 in section 0. Positions 30 and 60 lie beyond the 26 m limit, so that limit is not what
// spares the train here.
TEST_F(Ostacolo, AtTheSectionStartOfTheLineNeverHit) {
  aggiungi_oggetto(0, 64);
  for (double p : {10.0, 30.0, 60.0}) {
    posizione_treno = p;
    ogg_ostacolo();
    EXPECT_EQ(posizione_treno, p);
  }
  EXPECT_EQ(esci_scenario, 0);
}

class Segnali : public ProvaEventi {
 protected:
  void SetUp() override {
    ProvaEventi::SetUp();
    posizione_treno = 2010;
    passo_tempo = 0.1;
  }
};

// With second word 1 the fast train gets state 1, and slowing to 14.9 km/h makes it 2 even outside
// section 40. With 0 the state is 2 straight away.
TEST_F(Segnali, UnguardedLevelCrossing) {
  aggiungi_oggetto(40, 55, 0, 1);
  velocita_treno = 80 / 3.6;
  ogg_segnale_pl_senza_barriere();
  EXPECT_EQ(stato_pl_senza_barriere, 1);
  posizione_treno = 2200;
  velocita_treno = 14.9 / 3.6;
  ogg_segnale_pl_senza_barriere();
  EXPECT_EQ(stato_pl_senza_barriere, 2);

  stato_pl_senza_barriere = 0;
  togli_oggetti(40, 55);
  aggiungi_oggetto(40, 55, 0, 0);
  posizione_treno = 2010;
  velocita_treno = 80 / 3.6;
  ogg_segnale_pl_senza_barriere();
  EXPECT_EQ(stato_pl_senza_barriere, 2);
}

TEST_F(Segnali, ConsentAtOnceOrFromTheNextStop) {
  aggiungi_oggetto(40, 42, 1);
  ogg_consenso_supero_segnale_chiuso();
  EXPECT_EQ(consenso_supero_tipo_1, 1);
  EXPECT_EQ(consenso_supero_segnale_chiuso, 0);
  togli_oggetti(40, 42);
  aggiungi_oggetto(40, 42, 0);
  ogg_consenso_supero_segnale_chiuso();
  EXPECT_EQ(consenso_supero_segnale_chiuso, 1);
}

TEST_F(Segnali, SuddenClosingWordsGiveMessagesHeightAndDocument) {
  // The third word packs two documents in base 40: 125 = 5 + 40 * 3, document 5 now and 3 after
  // the signal is passed.
  aggiungi_oggetto(40, 40, 4, 3285, 5 + 40 * 3, 2, 0);
  velocita_treno = 80 / 3.6;  // a standing train lifts the suspension again in the same step
  ogg_chiusura_improvvisa_segnale();
  EXPECT_EQ(chiusura_segnale_attivata, 1);
  EXPECT_EQ(chiusura_segnale_armata, 1);
  EXPECT_EQ(controllo_velocita_sospeso, 1);
  // The arming call also counts down its own 0.1 s step.
  EXPECT_EQ(tempo_alla_chiusura_segnale, 10000000 - 0.1);  // byte 0: never runs out
  EXPECT_DOUBLE_EQ(durata_chiusura_segnale, 8);          // 4^1.5
  EXPECT_EQ(messaggio_scenario, 5);
  EXPECT_EQ(messaggio_dopo_superamento, 2);
  EXPECT_EQ(altezza_messaggio_scenario, 20);
  EXPECT_EQ(messaggio_attesa_arresto, 1);
  EXPECT_EQ(documenti_da_consegnare[0], 5);
  EXPECT_EQ(documento_dopo_superamento, 3);
  EXPECT_EQ(ritardo_consegna_chiusura, 3);  // 2^1.5 rounded
  EXPECT_EQ(consegna_con_autorizzazione, 1);
  // Once per run.
  messaggio_scenario = 0;
  // With the number cleared, a second arming would show up as message 5.
  ogg_chiusura_improvvisa_segnale();
  EXPECT_EQ(messaggio_scenario, 0);
}

TEST_F(Segnali, SuddenClosingWaitsAwayFromSignalsAndExcludedStations) {
  aggiungi_oggetto(62, 40, 1, 0, 0, 0, 9);  // 120 m past the protection signal of section 60
  posizione_treno = 3120;
  ogg_chiusura_improvvisa_segnale();
  EXPECT_EQ(chiusura_segnale_attivata, 0);

  aggiungi_oggetto(40, 40, 1, 0, 0, 0, 9);
  posizione_treno = 2010;
  stazione_corrente = 1;
  // These departure times block the arming, while 50 below lets it through.
  for (int tempo : {0, 1, 101}) {
    stazione_prova(1).tempo_partenza = static_cast<uint8_t>(tempo);
    ogg_chiusura_improvvisa_segnale();
    EXPECT_EQ(chiusura_segnale_attivata, 0);
  }
  stazione_prova(1).tempo_partenza = 50;
  stazione_prova(1).chiusura_esclusa = 1;
  ogg_chiusura_improvvisa_segnale();
  EXPECT_EQ(chiusura_segnale_attivata, 0);
  stazione_prova(1).chiusura_esclusa = 0;
  // The refused attempts have not used up the single arming of the run.
  ogg_chiusura_improvvisa_segnale();
  EXPECT_EQ(chiusura_segnale_attivata, 1);
  EXPECT_NEAR(tempo_alla_chiusura_segnale, 27 + 2 - 0.1, 1e-9);  // 9^1.5 + 2, counting down
  EXPECT_EQ(consegna_con_autorizzazione, 0);
  stazione_corrente = 0;
}

}  // namespace
}  // namespace vardomix::prova::prova_eventi_meteo
