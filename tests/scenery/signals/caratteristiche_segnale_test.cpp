#include "scenery/signals/caratteristiche_segnale.h"

#include <array>

#include "scenario/stato_scenario.h"
#include "scenery/stations/stato_stations.h"
#include "supervision/stato_supervision.h"
#include "tests/scenery/signals/ambiente_segnali.h"
#include "view/colori_scena.h"

namespace prova_signals_caratteristiche_segnale {

using namespace vardomix;

namespace {

class Caratteristiche : public prova::AmbienteSegnali {
 protected:
  // The features object (code 101 left, 102 right, 110 departure) of section 100 drawn from a
  // cursor at (300, 40) with L pixels per metre.
  void disegna(uint8_t codice, int16_t p1, int16_t p2, int16_t p3, int16_t p4, double L, int32_t lato = 0) {
    slot(100, 0, codice, p1, p2, p3, p4);
    registro.clear();
    proiezione_x = 300;
    proiezione_y = 40;
    proiezione_larghezza = L;
    distanza_segnale = 0;
    if (codice == 110)
      disegna_segnale_partenza_altre_caratteristiche(100, 3, 0);
    else
      disegna_segnale_altre_caratteristiche(100, 0, lato);
  }
};

bool uguali(const tipo_caratteristiche_segnale& a, const tipo_caratteristiche_segnale& b) {
  return a.numero == b.numero && a.suffisso_d == b.suffisso_d &&
         a.indicatore_permissivo == b.indicatore_permissivo && a.itinerario == b.itinerario &&
         a.tabella_triangolare == b.tabella_triangolare && a.avanzamento == b.avanzamento &&
         a.avvio == b.avvio && a.cartello_interno_esterno == b.cartello_interno_esterno &&
         a.testo_interno_esterno == b.testo_interno_esterno && a.progressiva_km == b.progressiva_km &&
         a.passaggi_livello == b.passaggi_livello && a.prefisso_km == b.prefisso_km &&
         a.progressiva_rossa == b.progressiva_rossa && a.progressiva_m == b.progressiva_m &&
         a.bis_ter == b.bis_ter;
}

}  // namespace

TEST(CodificaCaratteristiche, AndataERitornoDiOgniCampo) {
  // Every field through its whole range, the others at values of their own, packs into the
  // four words and reads back the same; one past either end is refused.
  struct campo {
    int32_t tipo_caratteristiche_segnale::*membro;
    int32_t minimo, massimo;
  };
  const campo campi[] = {
      {&tipo_caratteristiche_segnale::numero, -999, 999},
      {&tipo_caratteristiche_segnale::suffisso_d, 0, 1},
      {&tipo_caratteristiche_segnale::indicatore_permissivo, 0, 13},
      {&tipo_caratteristiche_segnale::itinerario, 0, 19},
      {&tipo_caratteristiche_segnale::tabella_triangolare, 0, 2},
      {&tipo_caratteristiche_segnale::avanzamento, 0, 3},
      {&tipo_caratteristiche_segnale::avvio, 0, 3},
      {&tipo_caratteristiche_segnale::cartello_interno_esterno, 0, 2},
      {&tipo_caratteristiche_segnale::testo_interno_esterno, 0, 5},
      {&tipo_caratteristiche_segnale::progressiva_km, -999, 999},
      {&tipo_caratteristiche_segnale::passaggi_livello, 0, 4},
      {&tipo_caratteristiche_segnale::prefisso_km, 0, 1},
      {&tipo_caratteristiche_segnale::progressiva_rossa, 0, 1},
      {&tipo_caratteristiche_segnale::progressiva_m, -999, 999},
      {&tipo_caratteristiche_segnale::bis_ter, 0, 2},
  };
  tipo_caratteristiche_segnale base;
  base.numero = 12;
  base.suffisso_d = 1;
  base.indicatore_permissivo = 7;
  base.itinerario = 11;
  base.tabella_triangolare = 2;
  base.avanzamento = 1;
  base.avvio = 2;
  base.cartello_interno_esterno = 1;
  base.testo_interno_esterno = 4;
  base.progressiva_km = 81;
  base.passaggi_livello = 3;
  base.prefisso_km = 1;
  base.progressiva_rossa = 1;
  base.progressiva_m = 650;
  base.bis_ter = 2;
  for (const auto& c : campi) {
    for (int32_t v = c.minimo; v <= c.massimo; ++v) {
      tipo_caratteristiche_segnale r = base;
      r.*c.membro = v;
      std::array<int16_t, 4> p{};
      ASSERT_TRUE(codifica_caratteristiche(r, p)) << v;
      EXPECT_TRUE(uguali(decodifica_caratteristiche(p[0], p[1], p[2], p[3]), r)) << v;
    }
    for (const int32_t fuori : {c.minimo - 1, c.massimo + 1}) {
      tipo_caratteristiche_segnale r = base;
      r.*c.membro = fuori;
      std::array<int16_t, 4> p{1, 2, 3, 4};
      EXPECT_FALSE(codifica_caratteristiche(r, p)) << fuori;
      EXPECT_EQ(p, (std::array<int16_t, 4>{1, 2, 3, 4}));
    }
  }
  // The worked examples: p2 = 10560 is a departure-coloured board "INT." over N.2.
  const auto e = decodifica_caratteristiche(0, 10560, 0, 0);
  EXPECT_EQ(e.cartello_interno_esterno, 2);
  EXPECT_EQ(e.testo_interno_esterno, 3);
  // A negative p1 switches the number off but keeps the letter board.
  const auto n = decodifica_caratteristiche(-(2000 * 7 + 1000 + 7), 0, 0, 0);
  EXPECT_EQ(n.numero, -7);
  EXPECT_EQ(n.indicatore_permissivo, 7);
  EXPECT_EQ(n.suffisso_d, 1);
}

TEST(CodificaCaratteristiche, TestoDellaProgressiva) {
  EXPECT_EQ(testo_progressiva(12, 45, true), "Km 12+045");
  EXPECT_EQ(testo_progressiva(12, 45, false), " 12+045");
  EXPECT_EQ(testo_progressiva(3, 1234 % 1000, false), " 3+234");
  EXPECT_EQ(testo_progressiva(12, -7, false), " 12+-007");
  // p3 = 5012, p4 = 45: "Km " on a main signal, a blank on a departure signal.
  const auto principale = decodifica_caratteristiche(0, 0, 5012, 45);
  const auto partenza = decodifica_caratteristiche(0, 0, 5012, 45, false);
  EXPECT_EQ(
      testo_progressiva(principale.progressiva_km, principale.progressiva_m, principale.prefisso_km == 1),
      "Km 12+045");
  EXPECT_EQ(testo_progressiva(partenza.progressiva_km, partenza.progressiva_m, partenza.prefisso_km == 1),
            " 12+045");
}

TEST_F(Caratteristiche, ProgressivaSullaTabellaInformativa) {
  // Main signal: the chainage line is written only above 14.6 px per metre; departure signal
  // above 11, and without "Km ".
  for (const double L : {14.6, 15.0}) {
    disegna(101, 0, 0, 5012, 45, L);
    EXPECT_EQ(scritto("Km 12+045"), L > 14.6) << L;
  }
  disegna(110, 0, 0, 5012, 45, 12);
  EXPECT_TRUE(scritto(" 12+045"));
  EXPECT_FALSE(scritto("Km 12+045"));
  // Red lettering with k = 1 (p3 = 10012).
  disegna(101, 0, 0, 10012, 45, 20);
  const chiamata_gdi* t = testo(" 12+045");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->penna, colore_segnale_tabella_informazioni_scritta_rossa);
}

TEST_F(Caratteristiche, TavoleETesti) {
  struct caso {
    int16_t p1, p2, p3, p4;
    std::vector<std::string> testi;
  };
  orologio_prova_imposta(0, 36000.9);  // flash phase on (tenth 9 of 16)
  const caso casi[] = {
      {2000 * 7 + 1000 + 7, 0, 0, 0, {"A", "7d"}},  // flashing "A", number line 7d
      {-(2000 * 7 + 1000 + 7), 0, 0, 0, {"A"}},     // the same board, no number line
      {2000 * 4 + 1000 + 7, 0, 0, 0, {"P", "7d"}},  // flashing "P" board
      {2000 * 3, 0, 0, 0, {"P"}},                   // lit "P" board
      {2000 * 2, 0, 0, 0, {}},                      // dark "P": the board only
      {2000, 0, 0, 0, {"P"}},                       // a "P" line on the information board
      {0, 20, 0, 0, {}},                            // triangular board without figure
      {0, 40, 0, 0, {"60"}},                        // with "60"
      {0, 0, 3000, 0, {"3PL"}},                     // level-crossing line
      {0, 0, 1000, 0, {"PL"}},
      {12, 0, 0, 1000, {"12Bis"}},        // number with "Bis"
      {0, 10560, 0, 0, {"INT.", "N.2"}},  // internal/external board
      {0, 960, 0, 0, {"EST."}},           // protection colours, "EST."
      {0, 2880 + 960, 0, 0, {"INT."}},
  };
  for (const auto& k : casi) {
    disegna(101, k.p1, k.p2, k.p3, k.p4, 40);
    EXPECT_EQ(testi(), k.testi) << k.p1 << " " << k.p2 << " " << k.p3;
  }
  // Off phase: the flashing "A" is not drawn; with the A/D letters dark even the lit one is not.
  orologio_prova_imposta(0, 36000.5);
  disegna(101, 2000 * 7, 0, 0, 0, 40);
  EXPECT_TRUE(testi().empty());
  orologio_prova_imposta(0, 36000.9);
  indicatori_ad_spenti = -1;
  disegna(101, 2000 * 6, 0, 0, 0, 40);
  EXPECT_TRUE(testi().empty());
  // No triangular board and no space taken at L ≤ 2.4.
  disegna(101, 0, 20, 0, 0, 2.4);
  EXPECT_TRUE(chiamate(tipo_chiamata_gdi::polilinee).empty());
}

TEST_F(Caratteristiche, NumeroDiItinerario) {
  // A left-hand route board shows its number only while the signal is open; the right-hand
  // one always; 19 is a board without a number; a departure signal hides it on red alone.
  aspetto_segnale[3] = 0;
  disegna(101, 0, 12, 0, 0, 30, 0);
  EXPECT_TRUE(testi().empty());
  disegna(102, 0, 12, 0, 0, 30, 1);
  EXPECT_EQ(testi(), std::vector<std::string>{"12"});
  aspetto_segnale[3] = 1;
  disegna(101, 0, 12, 0, 0, 30, 0);
  EXPECT_EQ(testi(), std::vector<std::string>{"12"});
  EXPECT_EQ(aspetto_segnale[3], 0);  // no start/advance indicator: the open aspect lapses
  aspetto_segnale[3] = 1;
  disegna(101, 0, 19, 0, 0, 30, 0);
  EXPECT_TRUE(testi().empty());
  slot(100, 0, 110, 0, 5, 0, 0);
  for (const auto& [l1, l2, numero] : {std::tuple{2, 0, false}, {2, 1, false}, {2, 3, true}, {3, 0, true}}) {
    registro.clear();
    proiezione_x = 300;
    proiezione_y = 40;
    proiezione_larghezza = 30;
    disegna_segnale_partenza_altre_caratteristiche(100, l1, l2);
    EXPECT_EQ(scritto("5"), numero) << l1 << " " << l2;
  }
}

TEST_F(Caratteristiche, IndicatoreAvvioAvanzamento) {
  const int32_t avvio = colore_segnale_avvio_luci, avanzamento = colore_segnale_avanzamento_luci;
  orologio_prova_imposta(0, 36000.0);  // flash phase off
  struct caso {
    int16_t p2;
    int32_t lato, aperto, luce;
  };
  const caso casi[] = {
      {120, 1, 0, avanzamento},  // c = 2: right head always lit
      {120, 0, 1, avanzamento},  // left head lit while open
      {120 + 480, 1, 0, avvio},  // c = 2, d = 2: the start colour wins
      {720, 1, 0, avvio},        // d = 3 flashing, lit in the off phase
  };
  for (const auto& k : casi) {
    aspetto_segnale[3] = static_cast<int16_t>(k.aperto);
    disegna(k.lato == 0 ? 101 : 102, 0, k.p2, 0, 0, 30, k.lato);
    EXPECT_EQ(ellissi_di(k.luce).size(), 2u) << k.p2 << " " << k.lato;
  }
  aspetto_segnale[3] = 0;
  disegna(101, 0, 120, 0, 0, 30, 0);
  EXPECT_TRUE(ellissi_di(avanzamento).empty());
  orologio_prova_imposta(0, 36000.9);
  disegna(102, 0, 720, 0, 0, 30, 1);
  EXPECT_TRUE(ellissi_di(avvio).empty());
  // A departure signal's lamps light only once the departure signals are assigned.
  segnale_partenza_assegnato = 0;
  disegna(110, 0, 120, 0, 0, 30);
  EXPECT_TRUE(ellissi_di(avanzamento).empty());
  segnale_partenza_assegnato = 1;
  disegna(110, 0, 120, 0, 0, 30);
  EXPECT_EQ(ellissi_di(avanzamento).size(), 2u);
  segnale_partenza_assegnato = 0;
}

TEST_F(Caratteristiche, LuciProvaFreno) {
  // Departure signal 2 of station 1 (centre 4,900 m: section 98 + 2 = 100) carries the board.
  stazione_corrente = 1;
  scenario.stazioni[1].centro = 4900;
  scenario.stazioni[1].informazioni_fermata = {0, 0, 1, 0, 0, 0};
  const int32_t luce = colore_segnale_luci_prova_freno_luci;
  struct caso {
    int32_t stato, eseguita;
    size_t lampade;
  };
  for (const auto& k : {caso{2, 0, 0}, caso{3, 0, 1}, caso{4, 0, 2}, caso{0, 1, 3}}) {
    stato_prova_freno = k.stato;
    prova_freno_eseguita = k.eseguita;
    disegna(110, 0, 0, 0, 0, 30);
    EXPECT_EQ(ellissi_di(luce).size(), k.lampade) << k.stato << " " << k.eseguita;
  }
  // Another signal of the station (index 3) has no board.
  scenario.stazioni[1].informazioni_fermata = {0, 0, 0, 1, 0, 0};
  disegna(110, 0, 0, 0, 0, 30);
  EXPECT_TRUE(ellissi_di(luce).empty());
  // A section that is not one of the five departure signals (index 6 here) reads no flag
  // beyond the five and draws no board.
  scenario.stazioni[1].informazioni_fermata = {1, 1, 1, 1, 1, 1};
  scenario.stazioni[1].centro = 4700;
  prova_freno_eseguita = 1;
  disegna(110, 0, 0, 0, 0, 30);
  EXPECT_TRUE(ellissi_di(luce).empty());
  stato_prova_freno = 0;
  prova_freno_eseguita = 0;
  stazione_corrente = 0;
  scenario.stazioni[1] = tipo_stazione{};
}

TEST_F(Caratteristiche, SenzaOggettoNienteEIlCursoreResta) {
  proiezione_x = 300;
  proiezione_y = 40;
  proiezione_larghezza = 30;
  disegna_segnale_altre_caratteristiche(100, 0, 0);
  disegna_segnale_partenza_altre_caratteristiche(100, 3, 0);
  EXPECT_TRUE(registro.empty());
  EXPECT_EQ(proiezione_y, 40);
  // With an object the cursor moves down past what was drawn (the empty information board
  // takes no height).
  disegna(101, 0, 20, 0, 0, 30);
  EXPECT_NEAR(proiezione_y, 40 + 0.65 * 30, 1e-9);
}

}  // namespace prova_signals_caratteristiche_segnale
