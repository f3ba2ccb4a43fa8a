// The second line, Borgonuovo Scalo - Roccalta: its description builds, its stations and track
// changes are laid out as the scene needs them, the program loads the installed files, and the
// builder refuses a faulty station with the line number.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "frame/messaggi.h"
#include "frame/stato_frame.h"
#include "platform/file_vb.h"
#include "platform/finestre_messaggio.h"
#include "platform/percorsi.h"
#include "scenario/caricamento.h"
#include "scenario/stato_scenario.h"
#include "tests/support/cartella_prova.h"

// The builder is a data tool, not part of the core library: it is compiled into this test.
#include "data/tools/linea/compilatore_linea.h"
#include "platform/numeri.h"

namespace vardomix::prova_seconda_linea {
namespace {

const std::string radice_sorgenti = std::string(VARDOMIX_FIXTURES) + "/../..";

std::string descrizione() {
  const auto b = leggi_file_intero(radice_sorgenti + "/data/linee/borgonuovo_roccalta.txt");
  return b ? std::string(b->begin(), b->end()) : std::string();
}

// The description carries several trains; the checks below are those of the regional 6231.
bool compila_6231(const std::string& testo, const tipo_catalogo* catalogo, linea_compilata& linea, errore_linea& errore) {
  std::vector<linea_compilata> treni;
  if (!compila_treni(testo, catalogo, treni, errore)) return false;
  for (auto& t : treni)
    if (t.scenario.titolo_treno == "6231") {
      linea = std::move(t);
      return true;
    }
  errore.messaggio = "nessun treno 6231";
  return false;
}

class SecondaLinea : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string problema;
    ASSERT_TRUE(leggi_catalogo_sorgente(radice_sorgenti + "/data/catalogo/treno.txt", catalogo_, problema)) << problema;
    errore_linea errore;
    ASSERT_TRUE(compila_6231(descrizione(), &catalogo_, linea_, errore)) << errore.messaggio;
  }
  static tipo_catalogo catalogo_;
  static linea_compilata linea_;
};
tipo_catalogo SecondaLinea::catalogo_;
linea_compilata SecondaLinea::linea_;

TEST_F(SecondaLinea, StazioniSulPassoDi50Metri) {
  const struct {
    const char* nome;
    int tipo, inizio, fine;
  } attese[] = {{"Borgonuovo Scalo", 52, 200, 900},     {"Pieve Sant'Andrea", 111, 4500, 4950},
                {"Castagneto", 91, 8800, 9400},         {"Molino del Sasso", 85, 12900, 13550},
                {"Faggeto", 11, 17300, 17850},          {"Ca' di Lupo", 113, 21600, 22000},
                {"Rocca Vecchia", 101, 25800, 26450},   {"Poggio Alto", 75, 30400, 31000},
                {"Roccalta Scalo", 2, 35000, 35700},    {"Roccalta", 46, 36900, 37600}};
  const auto& sc = linea_.scenario;
  EXPECT_EQ(sc.lunghezza, 37600);
  EXPECT_EQ(sc.titolo_linea, "Borgonuovo_Roccalta");
  EXPECT_EQ(sc.titolo_treno, "6231");
  for (size_t i = 0; i < std::size(attese); ++i) {
    const tipo_stazione& s = sc.stazioni[i + 1];
    SCOPED_TRACE(attese[i].nome);
    EXPECT_EQ(s.nome, attese[i].nome);
    EXPECT_EQ(s.tipo, attese[i].tipo);
    EXPECT_EQ(s.inizio, attese[i].inizio);
    EXPECT_EQ(s.fine, attese[i].fine);
    EXPECT_EQ(s.centro % 50, 0);
    EXPECT_GE(s.fine - s.inizio, 400);
    // The passenger building's modules stand on walk metres.
    if (s.caratteristica_5 != 0 && s.caratteristica_1 != 1) { EXPECT_EQ((s.centro + 100) % 50, 0); }
  }
  EXPECT_EQ(sc.stazioni[11].fine, 0);
  // The terminus: the line ends at its end.
  EXPECT_EQ(sc.stazioni[10].caratteristica_2, 1);
  EXPECT_EQ(sc.stazioni[10].fine, sc.lunghezza);
}

TEST_F(SecondaLinea, SempliceBinarioConTreTrattiDoppiEDueGallerie) {
  std::vector<std::pair<int, int>> cambi;  // metre, tracks
  int gallerie = 0;
  for (size_t k = 0; k < linea_.segmenti.size(); ++k) {
    const auto& s = linea_.segmenti[k];
    for (const auto& o : s.oggetti)
      if (o.codice == 120) cambi.push_back({int(k) * 50, o.parametri[1]});
    if (k > 0 && s.galleria != 0 && linea_.segmenti[k - 1].galleria == 0) ++gallerie;
    EXPECT_GE(s.tensione * 25, 3000) << k;
  }
  const std::vector<std::pair<int, int>> attesi = {{50, 1}, {11000, 2}, {19500, 1}, {28500, 2}, {33000, 1}, {35700, 2}};
  EXPECT_EQ(cambi, attesi);
  // The view keeps only the nearest change: they stand farther apart than it reaches.
  for (size_t i = 1; i < cambi.size(); ++i) EXPECT_GT(cambi[i].first - cambi[i - 1].first, 1500);
  EXPECT_EQ(gallerie, 2);
  // Faggeto and Ca' di Lupo lie in their tunnels, reference section included.
  for (int i : {5, 6}) {
    const tipo_stazione& s = linea_.scenario.stazioni[static_cast<size_t>(i)];
    for (int m = s.inizio; m < s.fine; m += 50) EXPECT_NE(linea_.segmenti[static_cast<size_t>(m / 50)].galleria, 0) << m;
    EXPECT_NE(linea_.segmenti[static_cast<size_t>(CLng(s.centro / 50.0))].galleria, 0);
  }
}

TEST_F(SecondaLinea, IlProgrammaCaricaIFileInstallati) {
  CartellaProva cartella;
  tipo_scenario s;
  const auto esito = leggi_file_scenario(cartella.nativo("scenari/Borgonuovo_Roccalta_6231.si3"), s);
  ASSERT_TRUE(esito.letto);
  EXPECT_EQ(byte_di(s), byte_di(linea_.scenario)) << "the installed scenario is older than its description";

  percorso_programma = cartella_base();
  std::vector<std::string> errori;
  gancio_errore_fatale = [&errori](const std::string& t) { errori.push_back(t); };
  imposta_risposta_finestre([](const std::string&, int stile, const std::string&) { return risposta_predefinita(stile); });
  scenario_successivo_caricato = 0;
  zona_registrazione_attiva = 0;
  nome_percorso = "Borgonuovo_Roccalta";
  nome_treno = "6231";
  ASSERT_EQ(carica_scenario(), 0);
  gancio_errore_fatale = nullptr;
  imposta_risposta_finestre(nullptr);
  EXPECT_TRUE(errori.empty());
  EXPECT_EQ(numero_punti_linea, 37600 + 7000);
  EXPECT_NEAR(lunghezza_treno, 16.9 + 3 * 26.1, 1e-9);
  EXPECT_EQ(numero_montagne, 2);
  EXPECT_EQ(inizi_montagne[1], 16400);
  EXPECT_EQ(fini_montagne[2], 22400);
}

// A station line of the description replaced; the builder must stop at that line.
std::string con_riga(const std::string& testo, const std::string& vecchia, const std::string& nuova) {
  std::string t = testo;
  const size_t i = t.find(vecchia);
  EXPECT_NE(i, std::string::npos) << vecchia;
  if (i != std::string::npos) t.replace(i, vecchia.size(), nuova);
  return t;
}

int riga_di(const std::string& testo, const std::string& pezzo) {
  const size_t i = testo.find(pezzo);
  return i == std::string::npos ? -1 : 1 + int(std::count(testo.begin(), testo.begin() + long(i), '\n'));
}

TEST_F(SecondaLinea, StazioniErrateSiFermanoConLaRiga) {
  const std::string base = descrizione();
  const std::string castagneto = "stazione \"Castagneto\"          91  8800  9400";
  const struct {
    const char* nome;
    std::string vecchia, nuova;
    const char* messaggio;
  } casi[] = {
      {"fuori ordine", castagneto, "stazione \"Castagneto\"          91  3800  4400", "si sovrappone alla stazione 'Pieve Sant'Andrea'"},
      {"sovrapposta", castagneto, "stazione \"Castagneto\"          91  4900  5400", "si sovrappone"},
      {"nome fuori code page", "stazione \"Castagneto\"", "stazione \"Castagneto \xe2\x98\x83\"", "fuori dalla code page 1252"},
      {"centro fuori passo", castagneto + "  arrivo", castagneto + "  centro=9125 arrivo",
       "il centro di una stazione deve essere un multiplo di 50 m"},
  };
  const int riga = riga_di(base, castagneto);
  ASSERT_GT(riga, 0);
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    linea_compilata l;
    errore_linea e;
    ASSERT_FALSE(compila_6231(con_riga(base, c.vecchia, c.nuova), &catalogo_, l, e));
    EXPECT_EQ(e.riga, riga) << e.messaggio;
    EXPECT_NE(e.messaggio.find(c.messaggio), std::string::npos) << e.messaggio;
    EXPECT_EQ(e.messaggio.rfind("riga " + std::to_string(riga) + ": ", 0), 0u) << e.messaggio;
  }
  // A centre on the grid is taken as given.
  linea_compilata l;
  errore_linea e;
  ASSERT_TRUE(compila_6231(con_riga(base, castagneto + "  arrivo", castagneto + "  centro=9250 arrivo"), &catalogo_, l, e))
      << e.messaggio;
  EXPECT_EQ(l.scenario.stazioni[3].centro, 9250);
}

TEST_F(SecondaLinea, FaggetoSotterraneaEPoggioAltoConMarciapiediAccorciati) {
  const auto& sc = linea_.scenario;
  // Faggeto: the tunnel reaches at least 200 m beyond both ends, the wall boards are asked for.
  const tipo_stazione& f = sc.stazioni[5];
  for (int m = f.inizio - 200; m <= f.fine + 200; m += 50)
    EXPECT_NE(linea_.segmenti[static_cast<size_t>(m / 50)].galleria, 0) << m;
  EXPECT_NE(f.binari[5][1], 0);
  EXPECT_NE(f.lato_marciapiede, 0);  // its station tracks
  EXPECT_NE(f.caratteristica_5, 0);  // the building in the tunnel wall
  // Poggio Alto: wire joins, shortened platforms, posts in the station, and the two central
  // turnout zones (20 m from centro − 100 and from centro + 30) inside the station.
  const tipo_stazione& p = sc.stazioni[8];
  EXPECT_EQ(p.scambi_esterni, 1);
  EXPECT_EQ(p.opzione_1, 1);
  EXPECT_EQ(p.scambi_centrali, 1);
  EXPECT_GT(p.centro - 100, p.inizio);
  EXPECT_LT(p.centro + 30 + 20, p.fine);
}

}  // namespace
}  // namespace vardomix::prova_seconda_linea
