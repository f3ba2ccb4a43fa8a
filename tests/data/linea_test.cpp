// The route builder and the default scenario it makes: the files in the program folder load,
// the geometry keeps its one-metre steps, stations and objects are where the program expects
// them, and faulty descriptions stop with their line number.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "frame/messaggi.h"
#include "frame/stato_frame.h"
#include "platform/file_vb.h"
#include "platform/finestre_messaggio.h"
#include "platform/percorsi.h"
#include "scenario/caricamento.h"
#include "scenario/stato_scenario.h"
#include "supervision/ricerca_oggetti.h"
#include "tests/support/cartella_prova.h"

// The builder is a data tool, not part of the core library: it is compiled into this test.
#include "data/tools/linea/compilatore_linea.h"
#include "platform/numeri.h"
#include "scenery/signals/caratteristiche_segnale.h"

namespace vardomix::prova_linea {
namespace {

// The build passes VARDOMIX_FIXTURES, and the root of the sources lies two levels above it.
// Descriptions and catalogue are read from there, while the installed files are read through
// CartellaProva.
const std::string radice_sorgenti = std::string(VARDOMIX_FIXTURES) + "/../..";

// A file that cannot be read gives an empty string and no error here, so a wrong path shows up
// only in what the caller does with the text.
std::string leggi_testo(const std::string& percorso) {
  const auto b = leggi_file_intero(percorso);
  return b ? std::string(b->begin(), b->end()) : std::string();
}

// Returns the largest distance from one metre, in either direction, between neighbouring points: a
// step of 1.002 m gives 0.002. With fewer than two points it returns 0, so a small result says
// nothing about how many points there are.
double passo_massimo_fuori_metro(const std::vector<tipo_punto>& p) {
  double peggiore = 0;
  for (size_t i = 1; i < p.size(); ++i)
    peggiore = std::max(peggiore, std::fabs(std::hypot(p[i].x - p[i - 1].x, p[i].y - p[i - 1].y) - 1.0));
  return peggiore;
}

// Stops at the first object with the code. The pointer handed back leads into the section's own
// table, so it is good only while that section lives unchanged. When nothing is found it is left
// as it was, which is why callers start it at nullptr.
bool ha_codice(const tipo_segmento& s, int codice, const tipo_oggetto** trovato = nullptr) {
  for (const auto& o : s.oggetti)
    if (o.codice == codice) {
      if (trovato) *trovato = &o;
      return true;
    }
  return false;
}

// --- the default scenario ------------------------------------------------------------------



class LineaPredefinita : public ::testing::Test {
 protected:
  // Runs once for the whole suite, because compiling every train of the line is work the tests can
  // share. They must therefore only read the three static trains: a change made by one test would
  // reach the next.
  static void SetUpTestSuite() {
    tipo_catalogo catalogo;
    std::string problema;
    ASSERT_TRUE(leggi_catalogo_sorgente(radice_sorgenti + "/data/catalogo/treno.txt", catalogo, problema)) << problema;
    errore_linea errore;
    std::vector<linea_compilata> treni;
    ASSERT_TRUE(compila_treni(leggi_testo(radice_sorgenti + "/data/linee/prato_vaiano.txt"), &catalogo, treni, errore))
        << errore.messaggio;
    // The line carries several trains: the regional 544 and the TAF regional 4212 among them.
    for (const auto& t : treni) {
      // The trains are picked by title and not by position, so their order in the description is
      // free. They are copied whole because the vector ends with this function.
      if (t.scenario.titolo_treno == "544") linea_ = t;
      if (t.scenario.titolo_treno == "4212") taf_ = t;
      if (t.scenario.titolo_treno == "53417") merci_ = t;
    }
    // A title that never matched would leave an empty train behind, and the tests would then fail
    // in confusing ways. The freight train's title is checked in its own test.
    ASSERT_EQ(linea_.scenario.titolo_treno, "544");
    ASSERT_EQ(taf_.scenario.titolo_treno, "4212");
  }
  static linea_compilata linea_;
  static linea_compilata taf_;
  static linea_compilata merci_;
};
// The class only declares its static members, so each needs this one definition.
linea_compilata LineaPredefinita::linea_;
linea_compilata LineaPredefinita::taf_;
linea_compilata LineaPredefinita::merci_;

// The E.645 freight: its wagons, no passenger service, through the two halts without a stop,
// on the loop at Vaiano, installed as described.
TEST_F(LineaPredefinita, IlMerciTransitaDalleFermateESostaSulBinarioDiVaiano) {
  const tipo_scenario& s = merci_.scenario;
  ASSERT_EQ(s.titolo_treno, "53417");
  EXPECT_EQ(s.mezzi, "645");
  EXPECT_EQ(s.servizio_viaggiatori, 1);
  EXPECT_EQ(s.rotabili[0].tipo, "Habbins carico");
  EXPECT_EQ(s.rotabili[1].tipo, "Sgns carico");
  // Stations count from 1 and the list of stops from 0, so station i is stop i − 1. A halt run
  // through has departure code 0, no arrival (−1), and its passing time as the scheduled time.
  for (int i : {2, 4}) {
    EXPECT_EQ(s.stazioni[i].tempo_partenza, 0) << i;
    EXPECT_EQ(merci_.fermate[static_cast<size_t>(i - 1)].arrivo, -1) << i;
    EXPECT_EQ(s.stazioni[i].orario, merci_.fermate[static_cast<size_t>(i - 1)].transito) << i;
  }
  EXPECT_EQ(s.stazioni[3].binario_laterale, 1);
  EXPECT_EQ(s.stazioni[5].nome, "Vernio");
  CartellaProva cartella;
  tipo_scenario installato;
  ASSERT_TRUE(leggi_file_scenario(cartella.nativo("scenari/Prato_Vaiano_53417.si3"), installato).letto);
  // The whole record is compared byte by byte. Any change to the description, or to what the
  // builder writes for it, needs the installed files made again before this passes.
  EXPECT_EQ(byte_di(installato), byte_di(s)) << "the installed scenario is older than its description";
}

// The TAF regional: its own consist in the vehicle field, 104 m long, stabled at Prato with
// the desk key out and the batteries off, calling at the same five stations.
TEST_F(LineaPredefinita, IlRegionaleTafInSostaAPrato) {
  const tipo_scenario& s = taf_.scenario;
  EXPECT_EQ(s.titolo_treno, "4212");
  EXPECT_EQ(s.mezzi, "TAF (ALe 426 + Le 736 + Le 736 + ALe 506)");
  // Four cars at 26 m each.
  EXPECT_DOUBLE_EQ(taf_.lunghezza_treno, 104);
  const tipo_condizioni_iniziali& c = s.condizioni_iniziali;
  // One sum checks five switches: it is zero when all are off, provided none of them can be
  // negative.
  EXPECT_EQ(c.pantografo1 + c.pantografo2 + c.interruttore_gs + c.interruttore_rapido + c.batteria, 0);
  EXPECT_EQ(c.parametri[13], 0);
  EXPECT_EQ(c.parametri[17], 0);
  EXPECT_EQ(s.tipo_porte, 5);
  // Both trains run on the same line, so the names must agree station by station, while the times
  // belong to each train. The next check makes sure the timetable was not taken over from the 544.
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(s.stazioni[i].nome, linea_.scenario.stazioni[i].nome);
  EXPECT_NE(s.stazioni[1].orario, linea_.scenario.stazioni[1].orario);
  CartellaProva cartella;
  tipo_scenario installato;
  ASSERT_TRUE(leggi_file_scenario(cartella.nativo("scenari/Prato_Vaiano_4212.si3"), installato).letto);
  EXPECT_EQ(byte_di(installato), byte_di(s)) << "the installed scenario is older than its description";
}

TEST_F(LineaPredefinita, IFileInstallatiSonoQuelliDellaDescrizioneESiRileggono) {
  CartellaProva cartella;
  tipo_scenario s;
  const auto esito = leggi_file_scenario(cartella.nativo("scenari/Prato_Vaiano_544.si3"), s);
  ASSERT_TRUE(esito.letto);
  EXPECT_FALSE(esito.troncato);
  EXPECT_EQ(s.titolo_linea, "Prato_Vaiano");
  EXPECT_EQ(s.titolo_treno, "544");
  EXPECT_EQ(byte_di(s), byte_di(linea_.scenario)) << "the installed scenario is older than its description";

  // The buffer must have its size before the reading, and that size comes from the length in the
  // scenario just read. This is why the scenario file is loaded first.
  std::vector<tipo_punto> punti(static_cast<size_t>(numero_punti_per_lunghezza(s.lunghezza)) + 1);
  const auto ep = leggi_file_punti(cartella.nativo("scenari/Prato_Vaiano_linea.da3"), punti);
  ASSERT_TRUE(ep.letto);
  EXPECT_FALSE(ep.troncato);
  // The file holds one point per metre of the line, 7,000 more for the margin, and the point at
  // metre 0, at 16 bytes each. For 19,800 m that is 26,801 points and 428,816 bytes.
  EXPECT_EQ(dimensione_file(cartella.nativo("scenari/Prato_Vaiano_linea.da3")), (s.lunghezza + 7001LL) * 16);
  // The tolerance is far below a millimetre, so the steps must survive the writing and reading of
  // the file without being rounded.
  EXPECT_LT(passo_massimo_fuori_metro(punti), 1e-9);

  std::vector<tipo_segmento> segmenti(static_cast<size_t>(numero_tratti_per_lunghezza(s.lunghezza)) + 1);
  const auto es = leggi_file_segmenti(cartella.nativo("scenari/Prato_Vaiano_544.da3"), segmenti);
  ASSERT_TRUE(es.letto);
  EXPECT_FALSE(es.troncato);
  // A section takes 156 bytes in the file. The exact size also shows that nothing follows the last
  // section.
  EXPECT_EQ(dimensione_file(cartella.nativo("scenari/Prato_Vaiano_544.da3")), static_cast<long long>(segmenti.size()) * 156);
  // ASSERT stops at the first section that differs. One early difference could otherwise repeat
  // for hundreds of sections and bury its cause.
  for (size_t k = 0; k < segmenti.size(); ++k) ASSERT_EQ(byte_di(segmenti[k]), byte_di(linea_.segmenti[k])) << "section " << k;

  // The program's starting choice is the line and the train, each in quotes, closed by a carriage
  // return and a line feed.
  EXPECT_EQ(cartella.leggi("scenari/percorso_iniziale.inf"), std::optional<std::string>("\"Prato_Vaiano\",\"544\"\r\n"));
}

TEST_F(LineaPredefinita, IlProgrammaLaCaricaConLeSueTabelle) {
  CartellaProva cartella;
  // From here on the test works on the program's global variables, which the whole test process
  // shares. Those the loading depends on are set before the call, so that values left by another
  // test do not decide the result.
  percorso_programma = cartella_base();
  std::vector<std::string> errori;
  // Fatal errors are gathered in a local list, so the test can afterwards require that there were
  // none.
  gancio_errore_fatale = [&errori](const std::string& t) { errori.push_back(t); };
  // Every message window is answered at once with the default for its style; nobody is there to
  // press a button during a test.
  imposta_risposta_finestre([](const std::string&, int stile, const std::string&) { return risposta_predefinita(stile); });
  scenario_successivo_caricato = 0;
  zona_registrazione_attiva = 0;
  nome_percorso = "Prato_Vaiano";
  nome_treno = "544";
  ASSERT_EQ(carica_scenario(), 0);
  // The hook holds a reference to the local list of errors, so it has to be removed before the
  // list goes out of scope. The answers to the windows are put back in the same place.
  gancio_errore_fatale = nullptr;
  imposta_risposta_finestre(nullptr);
  EXPECT_TRUE(errori.empty());
  EXPECT_EQ(numero_punti_linea, 19800 + 7000);
  // 16.9 m plus six times 26.1 m makes 173.5 m. The comparison has a tolerance because these
  // decimals are not exact in binary.
  EXPECT_NEAR(lunghezza_treno, 16.9 + 6 * 26.1, 1e-9);
  EXPECT_EQ(scenario.condizioni_iniziali.stato_rs, 1);
  // A regional train through the main tracks: no diverging-route restriction anywhere.
  EXPECT_EQ(velocita_deviate[1].inizio, 0);
  // One slow-down at 60 km/h from 15,200 m.
  EXPECT_EQ(rallentamenti[1].inizio, 15200);
  // Speeds are kept in units of 5 km/h, so 60 km/h is 12.
  EXPECT_EQ(rallentamenti[1].velocita, 12);
  // The end may be stored as described or moved on by the length of the train, so that the whole
  // train has left the stretch. Both forms are accepted.
  EXPECT_TRUE(rallentamenti[1].fine == 15702 || rallentamenti[1].fine == 15702 + CLng(lunghezza_treno));
  // The table is read from index 1, and a start of 0 marks a free entry: there is no second
  // slow-down.
  EXPECT_EQ(rallentamenti[2].inizio, 0);
  // Five tunnels: Colle, Sofignano, the ridge of Cerreto, Gricigliana, La Foresta.
  const int32_t inizi[] = {5650, 9200, 10700, 12450, 13450}, fini[] = {6050, 10600, 10900, 12800, 14150};
  // The mountain number expected in the first section of each tunnel, in the order of the starts
  // above. The program's own tables count from 1, hence k + 1 below. The starts are multiples of
  // 50, so the division finds the section exactly: 5650 / 50 = 113.
  const uint8_t montagne[] = {2, 17, 3, 16, 4};
  ASSERT_EQ(numero_montagne, 5);
  for (size_t k = 0; k < 5; ++k) {
    EXPECT_EQ(inizi_montagne[k + 1], inizi[k]) << k;
    EXPECT_EQ(fini_montagne[k + 1], fini[k]) << k;
    EXPECT_EQ(segmenti_linea[static_cast<size_t>(inizi[k] / 50)].galleria, montagne[k]) << k;
  }
  EXPECT_TRUE(tratto_contiene(9200 / 50, 90));  // Sofignano's portal stone
  int32_t garitte = 0;
  for (const auto& t : segmenti_linea)
    for (const auto& o : t.oggetti) garitte += o.codice == 11;
  EXPECT_EQ(garitte, 5);
}

TEST_F(LineaPredefinita, GeometriaAPassiDiUnMetroConCurveRealistiche) {
  // One point per metre, with both ends of the line and its margin counted.
  ASSERT_EQ(linea_.punti.size(), 19800u + 7001u);
  EXPECT_LT(passo_massimo_fuori_metro(linea_.punti), 1e-9);
  // Radius of the tightest bend, from three points 20 m apart: none below 400 m.
  double raggio_minimo = 1e12;
  // The window of 20 m on each side moves on by 10 m and stays within the 19,800 m described, so
  // the margin after them is left out.
  for (size_t i = 20; i + 20 < 19800; i += 10) {
    const auto& a = linea_.punti[i - 20];
    const auto& b = linea_.punti[i];
    const auto& c = linea_.punti[i + 20];
    // Twice the area of the triangle formed by the three points, from the cross product of two of
    // its sides.
    const double area2 = std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
    // On a straight the three points line up and the area is almost nothing. The division below
    // would then give a huge or infinite radius.
    if (area2 < 1e-9) continue;
    // The radius of the circle through three points is the product of the sides divided by four
    // times the area, which is twice area2. For (−1, 0), (0, 1) and (1, 0) the product is 4 and
    // area2 is 2, so the radius is 4 / (2 × 2) = 1.
    const double r = std::hypot(b.x - a.x, b.y - a.y) * std::hypot(c.x - b.x, c.y - b.y) * std::hypot(c.x - a.x, c.y - a.y) / (2 * area2);
    raggio_minimo = std::min(raggio_minimo, r);
  }
  EXPECT_GT(raggio_minimo, 395.0);
  // The upper limit shows that the loop really met a bend of about 400 m. Without it a line made
  // of straights alone would pass.
  EXPECT_LT(raggio_minimo, 420.0);
}

TEST_F(LineaPredefinita, StazioniInOrdineConSegnaliDiPartenzaEOrario) {
  const auto& sc = linea_.scenario;
  const std::vector<std::string> nomi = {"Prato Centrale", "Prato Santa Lucia", "Vaiano", "Carmignanello", "Vernio"};
  for (size_t i = 0; i < nomi.size(); ++i) {
    const auto& s = sc.stazioni[i + 1];
    SCOPED_TRACE(nomi[i]);
    EXPECT_EQ(s.nome, nomi[i]);
    EXPECT_GT(s.tipo, 0);
    EXPECT_LT(s.inizio, s.fine);
    EXPECT_LE(s.fine, sc.lunghezza);
    if (i > 0) {
      // Two stations may touch but not overlap, and the scheduled times must rise strictly along
      // the line.
      EXPECT_GE(s.inizio, sc.stazioni[i].fine);
      EXPECT_GT(s.orario, sc.stazioni[i].orario);
    }
    // Where the train's departure signal stands on the line, at the end of the station.
    const auto& sezione = linea_.segmenti[static_cast<size_t>((s.fine - 50) / 50)];
    const tipo_oggetto* partenza = nullptr;
    // A value other than 0 marks a halt, which has no departure signal. The other branch makes
    // sure that none was put there.
    if (s.caratteristica_3 == 0) {
      ASSERT_TRUE(ha_codice(sezione, 10, &partenza));
      // The signal carries the number of its station, counted from 1, and so is tied to the right
      // one.
      EXPECT_EQ(partenza->parametri[1], static_cast<int16_t>(i + 1));
      EXPECT_TRUE(ha_codice(sezione, 110));
      // The signal's section can be reached from the centre as well as from the end, and the two
      // must agree. With the centre at 450 and the end at 600, 9 + 2 and 550 / 50 both give
      // section 11.
      EXPECT_EQ(CLng(s.centro / 50.0) + 2, (s.fine - 50) / 50);
      EXPECT_GE(s.binari[2][1], 3) << "the train's own departure signal clears";
    } else {
      EXPECT_FALSE(ha_codice(sezione, 10));
    }
  }
  // Type 0 marks a station entry that is not in use, so the list ends after the fifth.
  EXPECT_EQ(sc.stazioni[6].tipo, 0) << "five stations";
  EXPECT_EQ(sc.stazioni[1].tempo_partenza, 1);
  // Times are seconds from midnight: 07:42 is 27,720. The scenario opens at 07:41, one minute
  // before the departure.
  EXPECT_EQ(sc.stazioni[1].orario, 7 * 3600 + 42 * 60);
  EXPECT_EQ(sc.ore * 3600 + sc.minuti * 60 + sc.secondi, 7 * 3600 + 41 * 60);
  // The timetable leaves a margin over normal driving between every two stops.
  ASSERT_EQ(linea_.fermate.size(), 5u);
  // The first stop has no run leading to it, so the loop starts from the second. The time allowed
  // must exceed the estimate by more than 15 percent: an estimate of 100 s needs over 115 s.
  for (size_t i = 1; i < linea_.fermate.size(); ++i)
    EXPECT_GT(linea_.fermate[i].percorrenza_prevista, 1.15 * linea_.fermate[i].percorrenza_stimata) << linea_.fermate[i].nome;
}

// Every stop of every shipped train leaves an overlap before its exit signal: a driver who
// runs past the stopping point stops on the platform and pays for the metres, where a signal
// standing close ahead would end the run with no evaluation. The signal stands 50 m before the
// station's end; at a terminus the buffer-stop rule, 10 m past the stopping point, ends the run.
TEST(LineeInstallate, OgniFermataLasciaAlmeno50MetriPrimaDelSegnaleDiPartenza) {
  tipo_catalogo catalogo;
  std::string problema;
  ASSERT_TRUE(leggi_catalogo_sorgente(radice_sorgenti + "/data/catalogo/treno.txt", catalogo, problema)) << problema;
  // Counts the stops that reach the signal checks. The loop skips many stations, and without a
  // count it could pass having checked nothing.
  int fermate_viste = 0;
  for (const char* file : {"prato_vaiano.txt", "borgonuovo_roccalta.txt"}) {
    errore_linea errore;
    std::vector<linea_compilata> treni;
    ASSERT_TRUE(compila_treni(leggi_testo(radice_sorgenti + "/data/linee/" + file), &catalogo, treni, errore)) << errore.messaggio;
    for (const auto& t : treni)
      for (size_t i = 1; i < t.fermate.size(); ++i) {
        // Stop i belongs to station i + 1, because stations count from 1. The first stop, where
        // the train starts, is not looked at.
        const fermata_linea& f = t.fermate[i];
        const tipo_stazione& s = t.scenario.stazioni[i + 1];
        SCOPED_TRACE(t.scenario.titolo_treno + " a " + f.nome);
        if (f.transito >= 0 || s.caratteristica_3 != 0) continue;  // passed, or a halt without signal
        // The stopping point is that of the head of the train. Taking away the length gives the
        // tail, which must still be inside the station.
        EXPECT_GE(f.punto_fermata - t.lunghezza_treno, s.inizio);
        // A terminus is the last station and is measured against its buffers, 160 m before the
        // end, instead of a signal. If the station ends at 3800, the buffers are at 3640 and the
        // head must stop by 3630.
        if (s.caratteristica_2 == 1) {
          EXPECT_GE(s.fine - 160 - f.punto_fermata, 10);
          continue;
        }
        const tipo_oggetto* segnale = nullptr;
        ASSERT_TRUE(ha_codice(t.segmenti[static_cast<size_t>((s.fine - 50) / 50)], 10, &segnale));
        EXPECT_EQ(segnale->parametri[1], static_cast<int16_t>(i + 1));
        // For a station that ends at 4600 the signal is at 4550, and the head must stop by 4500.
        EXPECT_GE(s.fine - 50 - f.punto_fermata, 50);
        ++fermate_viste;
      }
  }
  EXPECT_GE(fermate_viste, 30);
}

TEST_F(LineaPredefinita, SezioniConOggettiNotiELineaAlimentata) {
  // The object codes this test accepts. When the line starts to use another kind of object, its
  // code has to be added here, or the check below names the code and its section.
  const std::set<int> noti = {1,  2,  3,  4,  5,  6,  10, 11, 12, 13, 14,  30,  31,  32,  33,  40,  42,  44,  45, 46, 47,
                              48, 50, 51, 52, 55, 56, 57, 58, 59, 60, 61,  62,  63,  64,  70,  71,  75,  76,  80, 81, 85,
                              86, 87, 88, 90, 92, 95, 99, 100, 101, 102, 103, 104, 105, 106, 110, 120, 125, 126, 127, 130};
  // Gathers the codes really found, so that the second half can require certain kinds of object to
  // be present. The first half only rules out unknown ones.
  std::set<int> usati;
  int gallerie = 0;
  for (size_t k = 0; k < linea_.segmenti.size(); ++k) {
    const auto& s = linea_.segmenti[k];
    for (const auto& o : s.oggetti)
      if (o.codice != 0) {
        EXPECT_TRUE(noti.count(o.codice)) << "code " << int(o.codice) << " in section " << k;
        usati.insert(o.codice);
      }
    EXPECT_GT(s.velocita, 0) << k;
    // The voltage is stored in units of 25 V, so the 3,000 V of the line needs at least 120. The
    // loop also covers the margin after the end, which must be powered too.
    EXPECT_GE(s.tensione * 25, 3000) << k;
    EXPECT_GT(s.aderenza, 0) << k;
    // Gradients are stored with 100 added, so 100 is level and the accepted values run from 88 to
    // 112.
    EXPECT_LE(std::abs(s.pendenza - 100), 12) << k;
    // A tunnel is counted where a section inside follows one outside. Two tunnels with no open
    // section between them would count as one.
    if (k > 0 && s.galleria != 0 && linea_.segmenti[k - 1].galleria == 0) ++gallerie;
  }
  EXPECT_EQ(gallerie, 5);
  // Signals, slow-down boards, a level crossing and its signal, a neutral section, a bridge
  // over a river, an overpass, catenary poles, cab-signal zones.
  for (int c : {1, 2, 3, 4, 10, 30, 57, 86, 87, 88, 103, 130}) EXPECT_TRUE(usati.count(c)) << c;
  const tipo_oggetto* pali = nullptr;
  ASSERT_TRUE(ha_codice(linea_.segmenti[1], 130, &pali));
  EXPECT_EQ(pali->parametri[1], 1);
  // The first cab-signal zone must begin at metre 0 and carry a code, so the train is covered from
  // the start.
  EXPECT_EQ(linea_.scenario.tratte_rs[0].inizio, 0);
  EXPECT_GT(linea_.scenario.tratte_rs[0].codice, 0);
}

// --- the builder on small descriptions -----------------------------------------------------

const std::string descrizione_base =
    "linea Prova\n"                                            // 1
    "treno 1\n"                                                // 2
    "lunghezza 3000\n"                                         // 3
    "ora_inizio 08:00:00\n"                                    // 4
    "rettilineo 3000\n"                                        // 5
    "velocita 0 3000 100\n"                                    // 6
    "stazione \"Alfa\" 2 100 600 partenza=08:01:00\n"         // 7
    "stazione \"Beta\" 4 2200 2800 arrivo=08:10:00\n";        // 8

// No catalogue is passed here: a description that names no vehicle compiles without one.
TEST(CompilatoreLinea, UnaDescrizioneMinimaDaUnoScenarioCompleto) {
  linea_compilata l;
  errore_linea e;
  ASSERT_TRUE(compila_linea(descrizione_base, nullptr, l, e)) << e.messaggio;
  EXPECT_EQ(l.scenario.titolo_linea, "Prova");
  EXPECT_EQ(l.scenario.versione, 4000);
  EXPECT_EQ(l.segmenti.size(), static_cast<size_t>(numero_tratti_per_lunghezza(3000)) + 1);
  // 100 km/h in units of 5. The last section lies in the margin, beyond the stretch the speed
  // statement covers.
  EXPECT_EQ(l.segmenti.back().velocita, 20) << "the margin keeps the last line speed";
  EXPECT_EQ(l.scenario.stazioni[2].orario, 8 * 3600 + 10 * 60);
  // Converted-form feature bytes of layout code 2.
  EXPECT_EQ(l.scenario.stazioni[1].codice_scambi, 1);
  EXPECT_EQ(l.scenario.stazioni[1].lato_porte, 1);
  // Not the midpoint of metres 100 to 600, which would be 350. The departure signal is looked for
  // two sections after the centre, and only 450 leads to metre 550, which is 50 m before the end.
  EXPECT_EQ(l.scenario.stazioni[1].centro, 450);
}

struct caso_errato {
  const char* nome;
  std::string testo;
  int riga;
  std::string messaggio;
};

// A station run through: no arrival nor departure, its passing time as the scheduled time, and
// the departure code the program lets a train through on (0 at a halt, which never holds it;
// 100 at a station with a departure signal, which clears as the train enters and leaves it free
// when no stop was made). The run to the next stop is checked through it, at speed.
TEST(CompilatoreLinea, StazioniDiTransitoSenzaFermata) {
  // Station A starts the run and E ends it. B is a halt without a departure signal, C and D have
  // one, and D is passed on the side track. This gives both departure codes for stations run
  // through.
  const std::string testo = "linea T\ntreno 1\nlunghezza 9000\nora_inizio 08:00:00\nrettilineo 9000\n"
                            "velocita 0 9000 100\n"
                            "stazione A 2 100 600 partenza=08:01:00\n"
                            "stazione B 27 2000 2400 transito=08:03:00\n"
                            "stazione C 12 4000 4600 transito=08:04:30\n"
                            "stazione D 12 6000 6600 transito=08:06:00 laterale\n"
                            "stazione E 4 8200 8800 arrivo=08:09:00\n";
  linea_compilata l;
  errore_linea e;
  ASSERT_TRUE(compila_linea(testo, nullptr, l, e)) << e.messaggio;
  struct atteso {
    int stazione, tempo_partenza, orario;
  };
  // E, where the train does stop, is in the list to show that an ordinary stop keeps another code,
  // 4.
  for (const atteso& a : {atteso{2, 0, 8 * 3600 + 180}, atteso{3, 100, 8 * 3600 + 270}, atteso{4, 100, 8 * 3600 + 360},
                          atteso{5, 4, 8 * 3600 + 540}}) {
    SCOPED_TRACE(a.stazione);
    EXPECT_EQ(l.scenario.stazioni[a.stazione].tempo_partenza, a.tempo_partenza);
    EXPECT_EQ(l.scenario.stazioni[a.stazione].orario, a.orario);
  }
  ASSERT_EQ(l.fermate.size(), 5u);
  EXPECT_EQ(l.fermate[1].transito, 8 * 3600 + 180);
  EXPECT_EQ(l.fermate[1].arrivo, -1);
  // The times to the stations run through grow along the run to E, whose arrival is reckoned
  // from the departure at A.
  EXPECT_GT(l.fermate[2].percorrenza_stimata, l.fermate[1].percorrenza_stimata);
  EXPECT_GT(l.fermate[3].percorrenza_stimata, l.fermate[2].percorrenza_stimata);
  EXPECT_GT(l.fermate[4].percorrenza_stimata, l.fermate[3].percorrenza_stimata);
  // From 08:01 to 08:09 is 480 s. The count starts at the departure from A, since no stop lies
  // between.
  EXPECT_DOUBLE_EQ(l.fermate[4].percorrenza_prevista, 480);
  EXPECT_EQ(l.scenario.stazioni[4].binario_laterale, 1);
  const auto r = riepilogo_linea(l);
  EXPECT_NE(r[2].find("transito al metro"), std::string::npos) << r[2];

  // Faults of a station run through stop at its line.
  const std::string capo = "linea T\ntreno 1\nlunghezza 9000\nora_inizio 08:00:00\nrettilineo 9000\nvelocita 0 9000 100\n";
  const std::string a = "stazione A 2 100 600 partenza=08:01:00\n";      // line 7
  const std::string e_fine = "stazione E 4 8200 8800 arrivo=08:09:00\n";  // line 9
  const std::vector<caso_errato> casi = {
      {"transito con arrivo", capo + a + "stazione C 12 4000 4600 transito=08:04:30 arrivo=08:04:00\n" + e_fine, 8,
       "non ha arrivo né partenza"},
      {"transito alla partenza", capo + "stazione A 2 100 600 transito=08:01:00\n" + e_fine, 7,
       "dalla stazione di partenza"},
      {"transito all'arrivo", capo + a + "stazione E 4 8200 8800 transito=08:09:00\n", 8, "dalla stazione di arrivo"},
      {"transito trattenuto", capo + a + "stazione C 12 4000 4600 transito=08:04:30 tempo_partenza=4\n" + e_fine, 8,
       "il treno sarebbe trattenuto"},
      {"transito con punto di fermata", capo + a + "stazione C 12 4000 4600 transito=08:04:30 fermata=100\n" + e_fine, 8,
       "non ha punto di fermata"},
      {"transito prima della partenza", capo + a + "stazione C 12 4000 4600 transito=08:00:30\n" + e_fine, 8,
       "non segue la partenza o il transito"},
      {"transito troppo presto", capo + a + "stazione C 12 4000 4600 transito=08:02:00\n" + e_fine, 8,
       "orario troppo stretto: da 'A' a 'C'"},
      {"arrivo troppo presto dopo il transito", capo + a + "stazione C 12 4000 4600 transito=08:07:50\n" + e_fine, 9,
       "dal transito da 'C' a 'E'"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    linea_compilata m;
    ASSERT_FALSE(compila_linea(c.testo, nullptr, m, e));
    EXPECT_EQ(e.riga, c.riga) << e.messaggio;
    EXPECT_NE(e.messaggio.find(c.messaggio), std::string::npos) << e.messaggio;
  }
}

TEST(CompilatoreLinea, CurveIntegrateConRaccordiEArchiCircolari) {
  // The pieces add up to the 3,000 m declared: the first curve from metre 100 to 1100, a straight
  // to 2100, the second curve to 2900, then 100 m straight. The metres sampled below depend on
  // these limits.
  const std::string testo = "linea G\ntreno 1\nlunghezza 3000\nora_inizio 8:00\norigine 0 0 90\n"
                            "rettilineo 100\ncurva 1000 500 sinistra raccordo=100\nrettilineo 1000\n"
                            "curva 800 400 destra\nrettilineo 100\nvelocita 0 3000 80\n"
                            "stazione A 2 100 600 partenza=08:01:00\nstazione B 4 2300 2900 arrivo=08:20:00\n";
  linea_compilata l;
  errore_linea e;
  ASSERT_TRUE(compila_linea(testo, nullptr, l, e)) << e.messaggio;
  const auto& p = l.punti;
  EXPECT_LT(passo_massimo_fuori_metro(p), 1e-9);
  EXPECT_NEAR(p[1].x, 1.0, 1e-12);  // bearing 90: due east
  EXPECT_NEAR(p[1].y, 0.0, 1e-12);
  // The heading of one single step, in radians, counterclockwise from east. It is sampled on the
  // straights after each curve, at 1500 and 2950, where the whole turn is complete and the heading
  // no longer changes.
  auto direzione = [&](size_t i) { return std::atan2(p[i + 1].y - p[i].y, p[i + 1].x - p[i].x); };
  // With its transitions the first curve turns by (1,000 − 100) / 500 rad to the left.
  EXPECT_NEAR(direzione(1500), 1.8, 1e-6);
  // The second, a plain arc, turns 2 rad to the right; its points keep 400 m from the centre.
  EXPECT_NEAR(direzione(2950), -0.2, 1e-6);
  const double c = 1.8;  // heading at its start, metre 2100
  // The curve bends to the right, so its centre lies 400 m from the starting point along the
  // right-hand normal of the heading, (sin c, −cos c).
  const double cx = p[2100].x + 400 * std::sin(c), cy = p[2100].y - 400 * std::cos(c);
  for (size_t i = 2100; i <= 2900; i += 50) EXPECT_NEAR(std::hypot(p[i].x - cx, p[i].y - cy), 400.0, 1e-3) << i;
  // Past the description the line goes on straight to the end of the margin.
  EXPECT_NEAR(direzione(p.size() - 2), -0.2, 1e-9);
}

// --- several trains on one line ------------------------------------------------------------

// The line: route, line speeds, a gradient and a block signal shared by both trains.
const std::string parte_linea =
    "linea Prova\n"
    "lunghezza 3000\n"
    "origine 0 0 30\n"
    "rettilineo 1000\n"
    "curva 1000 800 sinistra raccordo=100\n"
    "rettilineo 1000\n"
    "velocita 0 3000 100\n"
    "pendenza 1000 2000 6\n"
    "segnale 1500 verde\n";
// Two trains with their own times, traction, a slower stretch, a board and a side track.
const std::string blocco_a =
    "treno A1\n"
    "ora_inizio 08:00:00\n"
    "stazione \"Alfa\" 2 100 600 partenza=08:01:00\n"
    "stazione \"Beta\" 4 2200 2800 arrivo=08:10:00\n";
// The second train differs from the first in each kind of statement a train may add. Its slower
// stretch covers section 25, metre 1250, which is read below for both trains. The first names no
// vehicle and shows the default.
const std::string blocco_b =
    "treno B2\n"
    "ora_inizio 09:30:00\n"
    "mezzo 646\n"
    "velocita 1000 1500 80\n"
    "cartello 2000 \"ZONA|B\"\n"
    "stazione \"Alfa\" 2 100 600 partenza=09:31:00\n"
    "stazione \"Beta\" 4 2200 2800 arrivo=09:42:00 laterale\n";

// Every line of these texts ends with a line feed, so the count plus one is the number of the
// first line appended after them. The expected error lines follow from it when the blocks change.
int righe_di(const std::string& testo) { return static_cast<int>(std::count(testo.begin(), testo.end(), '\n')); }

TEST(CompilatoreLinea, DueTreniSuUnaLineaComeDueDescrizioniSeparate) {
  CartellaProva cartella;
  errore_linea e;
  std::string problema;
  // Each train is first built alone, as a description of its own, to have something to compare
  // with. The joint build must then give the same bytes, file by file.
  for (const auto& [cartella_treno, blocco] : {std::pair{"sola_a", blocco_a}, std::pair{"sola_b", blocco_b}}) {
    linea_compilata l;
    ASSERT_TRUE(compila_linea(parte_linea + blocco, nullptr, l, e)) << e.messaggio;
    ASSERT_TRUE(scrivi_linea(l, cartella.nativo(cartella_treno), false, problema)) << problema;
  }
  std::vector<linea_compilata> treni;
  ASSERT_TRUE(compila_treni(parte_linea + blocco_a + blocco_b, nullptr, treni, e)) << e.messaggio;
  ASSERT_EQ(treni.size(), 2u);
  ASSERT_TRUE(scrivi_treni(treni, cartella.nativo("insieme"), true, problema)) << problema;

  std::set<std::string> scritti;
  for (const auto& f : std::filesystem::directory_iterator(cartella.nativo("insieme"))) scritti.insert(f.path().filename().string());
  // The list is exact: one file of points for the line, shared by the trains, and two files for
  // each train. It also shows that the files compared below do exist in this folder.
  EXPECT_EQ(scritti, (std::set<std::string>{"Prova_linea.da3", "Prova_A1.si3", "Prova_A1.da3", "Prova_B2.si3", "Prova_B2.da3",
                                            "percorso_iniziale.inf"}));
  for (const char* file : {"Prova_A1.si3", "Prova_A1.da3", "Prova_linea.da3"})
    EXPECT_EQ(cartella.leggi(std::string("insieme/") + file), cartella.leggi(std::string("sola_a/") + file)) << file;
  for (const char* file : {"Prova_B2.si3", "Prova_B2.da3", "Prova_linea.da3"})
    EXPECT_EQ(cartella.leggi(std::string("insieme/") + file), cartella.leggi(std::string("sola_b/") + file)) << file;
  // The trains really differ, and a block's statements stay in its own train.
  EXPECT_NE(cartella.leggi("insieme/Prova_A1.si3"), cartella.leggi("insieme/Prova_B2.si3"));
  // Without these two checks the comparisons above would also pass if both trains came out the
  // same.
  EXPECT_NE(cartella.leggi("insieme/Prova_A1.da3"), cartella.leggi("insieme/Prova_B2.da3"));
  // The 80 km/h stretch belongs to B2 alone, so its section has 16 while A1 keeps the line's 100
  // km/h, which is 20.
  EXPECT_EQ(treni[0].segmenti[25].velocita, 20);
  EXPECT_EQ(treni[1].segmenti[25].velocita, 16);
  EXPECT_EQ(treni[0].scenario.mezzi, "444R");
  EXPECT_EQ(treni[1].scenario.mezzi, "646");
  // The program starts with the first train of the description.
  EXPECT_EQ(cartella.leggi("insieme/percorso_iniziale.inf"), std::optional<std::string>("\"Prova\",\"A1\"\r\n"));
}

TEST(CompilatoreLinea, SegnaliConCaratteristicheTabelleRsEMarmotte) {
  // Nearly every feature gets a value other than zero, so a field that was lost or written in
  // another's place shows up. Options that start with destra_ go to the right head.
  const std::string testo = descrizione_base +
                            "segnale 1000 verde secondo=rosso palo=308 numero=7 suffisso_d permissivo=7 itinerario=12 "
                            "triangolare=2 avanzamento=1 avvio=2 cartello_ie=2 testo_ie=3 passaggi=2 bis=1 progressiva "
                            "progressiva_rossa destra_numero=5 destra_avanzamento=3\n"
                            "tabella_rs 1000 2\n"
                            "marmotta 1510 2 1 condizione=120\n";
  linea_compilata l;
  errore_linea e;
  ASSERT_TRUE(compila_linea(testo, nullptr, l, e)) << e.messaggio;
  const auto& s = l.segmenti[20];
  // The signal, then the board after it (so that it hangs on the signal's post), then the
  // features of the two heads.
  EXPECT_EQ(s.oggetti[0].codice, 1);
  EXPECT_EQ(s.oggetti[0].parametri[1], 42);  // green left, red right
  EXPECT_EQ(s.oggetti[0].parametri[4], 308);
  // The place in the table matters here as well as the presence: the board must come straight
  // after its signal.
  EXPECT_EQ(s.oggetti[1].codice, 61);
  EXPECT_EQ(s.oggetti[1].parametri[1], 2);
  const tipo_oggetto* sinistra = nullptr;
  const tipo_oggetto* destra = nullptr;
  ASSERT_TRUE(ha_codice(s, 101, &sinistra));
  ASSERT_TRUE(ha_codice(s, 102, &destra));
  // The words are read back with the program's own decoder and not compared as numbers. The
  // builder's packing and the program's unpacking are thus held to the same layout.
  const auto f = decodifica_caratteristiche(sinistra->parametri[1], sinistra->parametri[2], sinistra->parametri[3],
                                            sinistra->parametri[4]);
  EXPECT_EQ(f.numero, 7);
  EXPECT_EQ(f.suffisso_d, 1);
  EXPECT_EQ(f.indicatore_permissivo, 7);
  EXPECT_EQ(f.itinerario, 12);
  EXPECT_EQ(f.tabella_triangolare, 2);
  EXPECT_EQ(f.avanzamento, 1);
  EXPECT_EQ(f.avvio, 2);
  EXPECT_EQ(f.cartello_interno_esterno, 2);
  EXPECT_EQ(f.testo_interno_esterno, 3);
  EXPECT_EQ(f.passaggi_livello, 2);
  EXPECT_EQ(f.bis_ter, 1);
  EXPECT_EQ(f.prefisso_km, 1);
  EXPECT_EQ(f.progressiva_rossa, 1);
  EXPECT_EQ(f.progressiva_km, 1);  // no chainage given: the line metre, km 1+000
  EXPECT_EQ(f.progressiva_m, 0);
  const auto g = decodifica_caratteristiche(destra->parametri[1], destra->parametri[2], destra->parametri[3],
                                            destra->parametri[4]);
  EXPECT_EQ(g.numero, 5);
  EXPECT_EQ(g.avanzamento, 3);
  // The chainage was asked for on the left head only, so the three fields of the right one stay at
  // zero.
  EXPECT_EQ(g.progressiva_km + g.progressiva_m + g.prefisso_km, 0);
  const tipo_oggetto* nana = nullptr;
  // Metre 1510 belongs to section 30. The two aspects go in the first words and the condition in
  // the byte.
  ASSERT_TRUE(ha_codice(l.segmenti[30], 104, &nana));
  EXPECT_EQ(nana->parametri[1], 2);
  EXPECT_EQ(nana->parametri[2], 1);
  EXPECT_EQ(nana->valore, 120);
}

TEST(CompilatoreLinea, GallerieSenzaMontagnaColoriDelPortaleEGaritte) {
  // The second tunnel uses mountain 3, the ridge, which is accepted only when the tunnel before it
  // ends 50 to 200 m earlier. Here 1300 − 1200 = 100 m. Moving either tunnel can make the
  // description invalid.
  const std::string testo = descrizione_base +
                            "galleria 1000 1200 montagna=nessuna\n"
                            "galleria 1300 1500 montagna=3 portale=150,140,120 bordo_portale=90,80,70\n"
                            "garitta 1000\n";
  linea_compilata l;
  errore_linea e;
  ASSERT_TRUE(compila_linea(testo, nullptr, l, e)) << e.messaggio;
  // A tunnel without a mountain has its own value, 5, in the first section, and the plain tunnel
  // value, 1, in the next.
  EXPECT_EQ(l.segmenti[20].galleria, 5);
  EXPECT_EQ(l.segmenti[21].galleria, 1);
  EXPECT_EQ(l.segmenti[26].galleria, 3);
  const tipo_oggetto* colore = nullptr;
  // Starts at −1 so that the first record found is number 0. The bytes must then be 2 for the
  // portal and 3 for its edge, in that order.
  int record = -1;
  for (const auto& o : l.segmenti[26].oggetti)
    if (o.codice == 90) {
      colore = &o;
      ++record;
      EXPECT_EQ(o.valore, 2 + record);
    }
  ASSERT_NE(colore, nullptr);
  EXPECT_EQ(record, 1);
  // After the loop the pointer is left on the last record, the edge of the portal, so the values
  // are those of 90,80,70.
  EXPECT_EQ(colore->parametri[1], 90);
  EXPECT_EQ(colore->parametri[3], 70);
  // The hut stands 51 to 53 m before the start of its section: section 21 for metre 1,000.
  bool garitta = false;
  for (const auto& o : l.segmenti[21].oggetti) garitta = garitta || o.codice == 11;
  EXPECT_TRUE(garitta);
}

// A multiple unit names one line of its catalogue list: the vehicle field carries the code and
// the line, the train counts 26 m per car; a bare code, a line not in the list, or a consist
// for a locomotive stop the builder on the 'mezzo' line.
TEST(CompilatoreLinea, MezzoMultiploConLaComposizioneDelCatalogo) {
  // The real catalogue is needed here, because a consist is accepted only if it matches a line of
  // the list for that vehicle.
  tipo_catalogo catalogo;
  std::string problema;
  ASSERT_TRUE(leggi_catalogo_sorgente(radice_sorgenti + "/data/catalogo/treno.txt", catalogo, problema)) << problema;
  struct caso {
    std::string mezzo;
    std::string campo;  // expected vehicle field; empty = refused
    double lunghezza;
    std::string messaggio;
  };
  const std::vector<caso> casi = {
      {"mezzo TAF \"(ALe 426 + Le 736 + Le 736 + ALe 506)\"", "TAF (ALe 426 + Le 736 + Le 736 + ALe 506)", 104, ""},
      {"mezzo TAF \"(ALe 426 + Le 736 + Le 736 + ALe 506) + (ALe 506 + Le 736 + Le 736 + ALe 426)\"",
       "TAF (ALe 426 + Le 736 + Le 736 + ALe 506) + (ALe 506 + Le 736 + Le 736 + ALe 426)", 208, ""},
      {"mezzo 642 \"(Ale 642 + R 562 + Sp 763)\"", "642 (Ale 642 + R 562 + Sp 763)", 78, ""},
      {"mezzo 642 \"(Ale 642 + R 562 + Sp 763) (Ale 642 + R 562 + Sp 763)\"",
       "642 (Ale 642 + R 562 + Sp 763) (Ale 642 + R 562 + Sp 763)", 156, ""},
      {"mezzo 642", "", 0, "errore 704"},
      {"mezzo TAF", "", 0, "errore 703"},
      {"mezzo 642 \"(Ale 642 + R 562)\"", "", 0, "non è nella lista"},
      {"mezzo TAF \"(Ale 642 + R 562 + Sp 763)\"", "", 0, "non è nella lista"},
      {"mezzo 444R \"(Ale 642 + R 562 + Sp 763)\"", "", 0, "la composizione va con 'rotabile'"},
      {"mezzo 642 Ale", "", 0, "comincia con '('"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.mezzo);
    linea_compilata l;
    errore_linea e;
    const bool ok = compila_linea(descrizione_base + c.mezzo + "\n", &catalogo, l, e);
    if (c.campo.empty()) {
      ASSERT_FALSE(ok);
      EXPECT_EQ(e.riga, 9);
      EXPECT_NE(e.messaggio.find(c.messaggio), std::string::npos) << e.messaggio;
    } else {
      ASSERT_TRUE(ok) << e.messaggio;
      EXPECT_EQ(l.scenario.mezzi, c.campo);
      // The length is 26 m for each car named: three make 78, four 104, six 156 and eight 208.
      // These are whole numbers, so they can be compared without a tolerance.
      EXPECT_DOUBLE_EQ(l.lunghezza_treno, c.lunghezza);
    }
  }
}

TEST(CompilatoreLinea, DescrizioniErrateSiFermanoConLaRiga) {
  std::string sedici;
  for (int i = 0; i < 16; ++i) sedici += "oggetto 1000 11\n";
  std::string senza_beta = descrizione_base.substr(0, descrizione_base.find("stazione \"Beta\""));
  // 301 tunnels of 50 m from line 9: the last one at line 309.
  std::string troppe_gallerie = "linea P\ntreno 1\nlunghezza 40000\nora_inizio 8:00\nrettilineo 40000\n"
                                "velocita 0 40000 100\nstazione A 2 100 600 partenza=08:01:00\n"
                                "stazione B 4 39000 39600 arrivo=09:00:00\n";
  // The last tunnel runs from 31000 to 31050, well within the 40,000 m. The number of tunnels is
  // then the only fault, and not their position.
  for (int k = 0; k <= 300; ++k)
    troppe_gallerie += "galleria " + std::to_string(1000 + 100 * k) + " " + std::to_string(1050 + 100 * k) + "\n";
  const std::vector<caso_errato> casi = {
      {"parola sconosciuta", descrizione_base + "binario_morto 100\n", 9, "parola chiave sconosciuta 'binario_morto'"},
      {"opzione sconosciuta", descrizione_base + "segnale 1000 verde colore=blu\n", 9, "opzione sconosciuta 'colore'"},
      {"aspetto ignoto", descrizione_base + "segnale 1000 viola\n", 9, "aspetto del segnale non riconosciuto"},
      {"stazioni sovrapposte", senza_beta + "stazione \"Beta\" 4 500 1100 arrivo=08:10:00\n", 8, "si sovrappone alla stazione 'Alfa' (riga 7)"},
      {"stazione oltre la linea", senza_beta + "stazione \"Beta\" 4 2600 3200 arrivo=08:10:00\n", 8, "oltre la fine della linea"},
      {"oggetto oltre la linea", descrizione_base + "segnale 3100 verde\n", 9, "oggetto oltre la fine della linea"},
      {"sedici oggetti", descrizione_base + sedici, 24, "più di 15 oggetti nella sezione dei metri 1000-1050"},
      {"intervallo fuori passo", descrizione_base + "pendenza 10 500 5\n", 9, "multipli di 50"},
      {"numero errato", descrizione_base + "pendenza 0 500 cinque\n", 9, "'cinque' non è un numero intero"},
      {"orario troppo stretto", senza_beta + "stazione \"Beta\" 4 2200 2800 arrivo=08:01:30\n", 8, "orario troppo stretto"},
      {"velocita mancante", "linea P\ntreno 1\nlunghezza 3000\nora_inizio 8:00\nrettilineo 3000\nvelocita 0 2000 100\n"
                            "stazione A 2 100 600 partenza=08:01:00\n", 0, "manca la velocità di linea dal metro 2000"},
      {"geometria corta", "linea P\ntreno 1\nlunghezza 3000\nora_inizio 8:00\nrettilineo 2000\nvelocita 0 3000 100\n"
                          "stazione A 2 100 600 partenza=08:01:00\n", 0, "la geometria descrive 2000 m"},
      {"caratteristica fuori codifica", descrizione_base + "segnale 1000 verde itinerario=20\n", 9,
       "itinerario 20 fuori dai limiti (0 .. 19)"},
      {"caratteristica destra fuori codifica", descrizione_base + "segnale 1000 verde palo=8 destra_bis=3\n", 9,
       "destra_bis 3 fuori dai limiti"},
      {"progressiva oltre la codifica", descrizione_base + "progressiva 0 1200+000\nsegnale 1000 verde progressiva\n", 10,
       "la progressiva supera 999 km"},
      {"marmotta senza aspetti", descrizione_base + "marmotta 1500 2\n", 9, "l'aspetto di destra"},
      {"virgolette aperte", descrizione_base + "cartello 500 \"VAIANO\n", 9, "virgolette non chiuse"},
      {"treno chiamato linea", "linea P\ntreno LINEA\n" + descrizione_base.substr(descrizione_base.find("lunghezza")), 2,
       "non può chiamarsi 'linea'"},
      {"tracciato nel blocco di un treno", parte_linea + blocco_a + "treno B2\ncurva 200 900 destra\n",
       righe_di(parte_linea + blocco_a) + 2, "con più treni 'curva' va prima del primo 'treno'"},
      {"treno ripetuto", parte_linea + blocco_a + blocco_a, righe_di(parte_linea + blocco_a) + 1,
       "treno 'A1' ripetuto (riga " + std::to_string(righe_di(parte_linea) + 1) + ")"},
      {"guasto nel secondo treno", parte_linea + blocco_a + blocco_b + "binario_morto 100\n",
       righe_di(parte_linea + blocco_a + blocco_b) + 1, "treno B2: parola chiave sconosciuta 'binario_morto'"},
      {"guasto nella parte della linea", parte_linea + "binario_morto 100\n" + blocco_a + blocco_b, righe_di(parte_linea) + 1,
       "riga " + std::to_string(righe_di(parte_linea) + 1) + ": parola chiave sconosciuta"},  // no train named
      {"due treni dove se ne vuole uno", parte_linea + blocco_a + blocco_b, 0, "la descrizione ha 2 treni, non uno"},
      {"montagna 0", descrizione_base + "galleria 1000 1500 montagna=0\n", 9, "montagna 0 non disegnabile"},
      {"montagna 5", descrizione_base + "galleria 1000 1500 montagna=5\n", 9, "montagna 5 non disegnabile"},
      {"montagna 30", descrizione_base + "galleria 1000 1500 montagna=30\n", 9, "montagna 30 non disegnabile"},
      {"crinale senza galleria", descrizione_base + "galleria 1000 1500 montagna=3\n", 9, "montagna 3 (crinale)"},
      {"crinale lontano", descrizione_base + "galleria 1000 1200\ngalleria 1450 1700 montagna=3\n", 10,
       "la galleria precedente deve finire da 50 a 200 m prima"},
      {"colore del portale", descrizione_base + "galleria 1000 1500 portale=10,20\n", 9, "portale: tre valori"},
      {"troppe gallerie", troppe_gallerie, 309, "più di 300 gallerie"},
      {"binari del tratto neutro", descrizione_base + "tratto_neutro 1000 25 binari=12\n", 9, "fino a quattro cifre 0 o 1"},
      {"testa non ultima", senza_beta.substr(0, senza_beta.find("stazione \"Alfa\"")) +
                               "stazione \"Alfa\" 2 100 600 partenza=08:01:00 caratteristica_2=1\n"
                               "stazione \"Beta\" 4 2200 2800 arrivo=08:10:00\n", 7, "deve essere l'ultima della linea"},
      {"codice 119", senza_beta + "stazione \"Beta\" 119 2200 2800 arrivo=08:10:00\n", 8, "i codici 119 e 120"},
      {"codice 120", senza_beta + "stazione \"Beta\" 120 2200 2800 arrivo=08:10:00\n", 8, "i codici 119 e 120"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    linea_compilata l;
    errore_linea e;
    // A single error object is expected per description, with the first fault met; an accepted
    // description ends the test.
    ASSERT_FALSE(compila_linea(c.testo, nullptr, l, e));
    EXPECT_EQ(e.riga, c.riga) << e.messaggio;
    EXPECT_NE(e.messaggio.find(c.messaggio), std::string::npos) << e.messaggio;
    if (c.riga > 0) {
      EXPECT_EQ(e.messaggio.rfind("riga " + std::to_string(c.riga) + ": ", 0), 0u) << e.messaggio;
    }
  }
}

}  // namespace
}  // namespace vardomix::prova_linea
