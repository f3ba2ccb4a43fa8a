// What each installed scenario's papers say, held against the scenario the program loads: the
// train sheet's service, consist, masses and length against the record's rolling stock and the
// masses the program drives the train with; the timetable's stations and times against the
// record's stations; the slow-down notice against the slow-downs of the object table that the
// train meets, at the chainage the driver is shown; the traction sheet against the vehicle.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "documents/stampa_documenti.h"
#include "documents/stato_documents.h"
#include "documents/testi_guida.h"
#include "documents/visore_documenti.h"
#include "frame/menu.h"
#include "frame/stato_frame.h"
#include "platform/file_vb.h"
#include "platform/finestre_messaggio.h"
#include "platform/numeri.h"
#include "platform/stampa.h"
#include "platform/testo.h"
#include "scenario/caricamento.h"
#include "scenario/controlli_configurazione.h"
#include "scenario/progressiva.h"
#include "scenario/stato_scenario.h"
#include "supervision/codici_oggetti.h"
#include "tests/support/programma_prova.h"

namespace vardomix::prova_carte_scenari {
namespace {

std::vector<std::pair<std::string, std::string>> scenari_installati() {
  namespace fs = std::filesystem;
  std::vector<std::pair<std::string, std::string>> v;
  for (const auto& voce : fs::directory_iterator(fs::path(VARDOMIX_PROGRAMMA_BUILD) / "scenari")) {
    if (voce.path().extension() != ".si3") continue;
    tipo_scenario s;
    if (!leggi_file_scenario(voce.path().string(), s).letto) continue;
    v.emplace_back(s.titolo_linea, s.titolo_treno);
  }
  std::sort(v.begin(), v.end());
  return v;
}

// The lines of a paper of the scenario folder, in UTF-8.
std::vector<std::string> righe(const std::string& nome) {
  const auto dati = leggi_file_intero((std::filesystem::path(VARDOMIX_PROGRAMMA_BUILD) / "scenari" / nome).string(), 1 << 20);
  std::vector<std::string> v;
  if (!dati) return v;
  std::istringstream in(utf8_da_cp1252(std::string(dati->begin(), dati->end())));
  std::string r;
  while (std::getline(in, r)) {
    if (!r.empty() && r.back() == '\r') r.pop_back();
    v.push_back(r);
  }
  return v;
}

bool inizia(const std::string& s, const std::string& p) { return s.rfind(p, 0) == 0; }
bool ha(const std::string& s, const std::string& p) { return s.find(p) != std::string::npos; }

// The line that holds the text, or "".
std::string riga_con(const std::vector<std::string>& t, const std::string& p) {
  for (const auto& r : t)
    if (ha(r, p)) return r;
  return "";
}

// The number written after `dopo` in the line ("12,5" read as 12.5), NaN when there is none.
double numero_dopo(const std::string& riga, const std::string& dopo) {
  const size_t p = riga.find(dopo);
  if (p == std::string::npos) return std::nan("");
  std::string n;
  for (size_t i = p + dopo.size(); i < riga.size(); ++i) {
    const char c = riga[i];
    if (c == ' ' && n.empty()) continue;
    if ((c >= '0' && c <= '9') || c == ',') n += c == ',' ? '.' : c;
    else break;
  }
  return n.empty() ? std::nan("") : std::stod(n);
}

// "07.45½" of a time in s.
std::string ora(int32_t s) {
  char b[16];
  std::snprintf(b, sizeof b, "%02d.%02d", (s / 3600) % 24, (s / 60) % 60);
  return std::string(b) + (s % 60 == 30 ? "½" : "");
}
// "81+650" of a chainage in m.
std::string km(int32_t m) {
  char b[32];
  std::snprintf(b, sizeof b, "%d+%03d", m / 1000, m % 1000);
  return b;
}

struct rallentamento {
  std::string da, a;
  int velocita;
  bool operator<(const rallentamento& o) const { return std::tie(da, a, velocita) < std::tie(o.da, o.a, o.velocita); }
  bool operator==(const rallentamento& o) const { return std::tie(da, a, velocita) == std::tie(o.da, o.a, o.velocita); }
};

class CarteScenari : public ProvaProgramma {
 protected:
  void SetUp() override { prepara_finestre(); }
  void TearDown() override { rilascia_finestre(); }
  // Loads the scenario as the program does.
  void carica(const std::string& linea, const std::string& treno) {
    nome_percorso = linea;
    nome_treno = treno;
    ASSERT_EQ(carica_scenario(), 0);
    esci_scenario = 0;
  }
  // The stations of the train's run, in line order: the loaded record's and, when the train
  // runs on into its next scenario while it runs (object 106), that record's after the station
  // it starts from: the same train, whose papers go on to its arrival.
  std::vector<const tipo_stazione*> stazioni() {
    std::vector<const tipo_stazione*> v;
    for (size_t i = 1; i < scenario.stazioni.size() && scenario.stazioni[i].tipo != 0; ++i) v.push_back(&scenario.stazioni[i]);
    bool in_corsa = false;
    for (const auto& s : segmenti_linea)
      for (const auto& o : s.oggetti) in_corsa = in_corsa || o.codice == oggetto_cambio_scenario;
    const std::string& nome = scenario.scritte[numero_scritte_scenario - 1];
    const auto file = std::filesystem::path(VARDOMIX_PROGRAMMA_BUILD) / "scenari" / (nome + ".si3");
    if (!in_corsa || nome.size() < 3 || !leggi_file_scenario(file.string(), seguito).letto) return v;
    std::vector<const tipo_stazione*> dopo;
    for (size_t i = 1; i < seguito.stazioni.size() && seguito.stazioni[i].tipo != 0; ++i) dopo.push_back(&seguito.stazioni[i]);
    const auto giunzione =
        std::find_if(v.begin(), v.end(), [&](const tipo_stazione* s) { return !dopo.empty() && s->nome == dopo.front()->nome; });
    EXPECT_NE(giunzione, v.end()) << "the next scenario starts from a station of the train's";
    if (giunzione == v.end()) return v;
    v.erase(giunzione + 1, v.end());
    v.insert(v.end(), dopo.begin() + 1, dopo.end());
    return v;
  }
  tipo_scenario seguito;  // the record the train runs on in
};

TEST_F(CarteScenari, LaSchedaTrenoDiceIlTrenoCheIlProgrammaGuida) {
  for (const auto& [linea, treno] : scenari_installati()) {
    SCOPED_TRACE(linea + "_" + treno);
    carica(linea, treno);
    const auto t = righe(linea + "_" + treno + "_scheda_treno.txt");
    ASSERT_FALSE(t.empty());
    EXPECT_NE(riga_con(t, "Treno n. " + treno + " "), "");

    // The service: a multiple unit or coaches carry passengers, wagons make a freight, nothing
    // behind the locomotive a light engine.
    std::vector<const tipo_rotabile*> righe_rotabili;
    for (const auto& r : scenario.rotabili)
      if (!r.tipo.empty() && Val(r.numero) > 0) righe_rotabili.push_back(&r);
    const bool elettrotreno = ha(scenario.mezzi, "(");
    bool carri = false;
    for (const auto* r : righe_rotabili) carri = carri || !ha(LCase(r->viaggiatori), "vettur");
    const std::string categoria = elettrotreno || (!righe_rotabili.empty() && !carri) ? "Regionale"
                                  : righe_rotabili.empty()                              ? "Locomotiva isolata"
                                                                                        : "Merci";
    EXPECT_NE(riga_con(t, "Categoria: " + categoria), "") << categoria;

    // The consist, row by row, with the catalogue's values the record carries.
    for (const auto* r : righe_rotabili) {
      const std::string riga = riga_con(t, "  " + r->numero + " x " + r->tipo + " ");
      ASSERT_NE(riga, "") << r->tipo;
      EXPECT_DOUBLE_EQ(numero_dopo(riga, "massa"), Val(r->m)) << riga;
      EXPECT_DOUBLE_EQ(numero_dopo(riga, "massa frenata"), Val(r->mf)) << riga;
      EXPECT_DOUBLE_EQ(numero_dopo(riga, "lungh"), Val(r->l)) << riga;
    }
    if (elettrotreno) {
      // Every vehicle of the unit, in its order.
      std::string composizione = scenario.mezzi.substr(scenario.mezzi.find('('));
      size_t dopo = 0;
      std::string nome;
      for (char c : composizione + "+") {
        if (c != '(' && c != ')' && c != '+') {
          nome += c;
          continue;
        }
        nome = Trim(nome);
        if (nome.empty()) continue;
        size_t trovata = t.size();
        for (size_t i = dopo; i < t.size() && trovata == t.size(); ++i)
          if (inizia(t[i], "  1 x " + nome + " ")) trovata = i;
        EXPECT_LT(trovata, t.size()) << nome;
        dopo = trovata + 1;
        nome.clear();
      }
    } else if (righe_rotabili.empty()) {
      EXPECT_NE(riga_con(t, "nessun veicolo rimorchiato"), "");
      EXPECT_EQ(riga_con(t, "carrozz"), "");
      EXPECT_DOUBLE_EQ(numero_dopo(riga_con(t, "Veicoli rimorchiati:"), "Veicoli rimorchiati:"), 0);
    }
    if (carri) {
      EXPECT_NE(riga_con(t, "CARRI"), "");
      EXPECT_NE(riga_con(t, "regime merci"), "");
      EXPECT_EQ(riga_con(t, "carrozz"), "");
    }

    // The masses and the length the program computed from the same record.
    EXPECT_NEAR(numero_dopo(riga_con(t, "Massa complessiva del treno:"), "treno:"), massa_treno / 1000, 0.05);
    EXPECT_NEAR(numero_dopo(riga_con(t, "Massa frenata:"), "Massa frenata:"), massa_frenata_treno / 1000, 0.05);
    EXPECT_DOUBLE_EQ(numero_dopo(riga_con(t, "Lunghezza del treno:"), "treno:"), std::ceil(lunghezza_treno - 1e-9));

    // The first departure and the last arrival are the record's.
    const auto st = stazioni();
    ASSERT_GE(st.size(), 2u);
    const std::string partenza = riga_con(t, "Partenza da ");
    EXPECT_TRUE(ha(partenza, "Partenza da " + utf8_da_cp1252(st.front()->nome) + " ore " + ora(st.front()->orario))) << partenza;
    EXPECT_TRUE(ha(partenza, "Arrivo a " + utf8_da_cp1252(st.back()->nome) + " ore " + ora(st.back()->orario))) << partenza;
  }
}

// The braked-mass percentage of the train sheet is the one the train configuration shows and
// the program sets its speed ceilings from, and the tonnes printed beside it give it: the
// driven masses, or the ALe 642's nominal ones, from which the program reckons its percentage.
TEST_F(CarteScenari, LaPercentualeDiMassaFrenataEQuellaDelProgramma) {
  for (const auto& [linea, treno] : scenari_installati()) {
    SCOPED_TRACE(linea + "_" + treno);
    carica(linea, treno);
    const auto t = righe(linea + "_" + treno + "_scheda_treno.txt");
    const std::string riga = riga_con(t, "Percentuale di massa frenata:");
    ASSERT_NE(riga, "");
    const double scritta = numero_dopo(riga, "frenata:");
    const double arrotondata = numero_dopo(riga, "arrotondata a");
    const std::string codice = scenario.mezzi.substr(0, scenario.mezzi.find(' '));
    double massa = numero_dopo(riga_con(t, "Massa complessiva del treno:"), "treno:");
    double frenata = numero_dopo(riga_con(t, "Massa frenata:"), "Massa frenata:");
    if (codice == "TAF") {
      // Its percentage comes from a table by the bogies cut out, shown as a whole number.
      EXPECT_DOUBLE_EQ(scritta, Val(Text_treno_pmf(2).Text()));
      EXPECT_TRUE(std::isnan(arrotondata)) << riga;
    } else {
      EXPECT_NEAR(scritta, percentuale_massa_frenata, 0.05) << riga;
      EXPECT_EQ(arrotondata, velocita_massima_treno) << riga;
      if (codice == "642") {
        // The configuration shows it only rounded down to 5.
        EXPECT_DOUBLE_EQ(arrotondata, Val(Text_treno_pmf(1).Text())) << Text_treno_pmf(1).Text();
        const std::string nominali = riga_con(t, "masse nominali");
        ASSERT_NE(nominali, "");
        frenata = numero_dopo(nominali, "elettrotreno:");
        massa = numero_dopo(nominali, "frenate su");
      } else {
        EXPECT_DOUBLE_EQ(scritta, Val(Text_treno_pmf(0).Text())) << Text_treno_pmf(0).Text();
        EXPECT_DOUBLE_EQ(arrotondata, Val(Text_treno_pmf_arrotondata(0).Text())) << Text_treno_pmf_arrotondata(0).Text();
      }
    }
    ASSERT_GT(massa, 0);
    EXPECT_NEAR(100 * frenata / massa, scritta, 0.05) << frenata << " t of " << massa << " t";
  }
}

TEST_F(CarteScenari, LOrarioHaLeStazioniELeOreDelloScenario) {
  for (const auto& [linea, treno] : scenari_installati()) {
    SCOPED_TRACE(linea + "_" + treno);
    carica(linea, treno);
    const auto t = righe(linea + "_" + treno + "_orario.txt");
    ASSERT_FALSE(t.empty());
    // One row per station, in the record's order, each with its time (a passing time for a
    // station the train runs through, the departure for the others, the arrival at the last).
    size_t dopo = 0;
    for (const tipo_stazione* s : stazioni()) {
      const std::string nome = utf8_da_cp1252(UCase(s->nome));
      size_t trovata = t.size();
      for (size_t i = dopo; i < t.size() && trovata == t.size(); ++i)
        if (ha(t[i], "  " + nome + "  ")) trovata = i;
      ASSERT_LT(trovata, t.size()) << nome;
      EXPECT_TRUE(ha(t[trovata], " " + ora(s->orario))) << t[trovata];
      dopo = trovata + 1;
    }
    // No other station rows.
    int righe_stazioni = 0;
    for (const auto& r : t) righe_stazioni += r.size() > 10 && r[2] != '-' && std::isdigit(static_cast<unsigned char>(r[7])) ? 1 : 0;
    EXPECT_EQ(righe_stazioni, static_cast<int>(stazioni().size()));
  }
}

TEST_F(CarteScenari, IlBollettinoHaIRallentamentiCheIlTrenoIncontra) {
  for (const auto& [linea, treno] : scenari_installati()) {
    SCOPED_TRACE(linea + "_" + treno);
    carica(linea, treno);
    const auto st = stazioni();
    ASSERT_GE(st.size(), 2u);
    const int32_t da = st.front()->inizio, a = st.back()->fine;
    // The slow-downs of the object table on the train's run: start and end boards with their
    // speed, at the chainage of their first and last metre.
    std::set<rallentamento> attesi;
    for (size_t k = 1; k < segmenti_linea.size(); ++k)
      for (const auto& o : segmenti_linea[k].oggetti) {
        if (o.codice != oggetto_inizio_rallentamento) continue;
        const int32_t inizio = static_cast<int32_t>(k - 1) * 50;
        int32_t fine = -1;
        for (size_t j = k + 1; j < segmenti_linea.size() && fine < 0; ++j)
          for (const auto& f : segmenti_linea[j].oggetti)
            if (f.codice == oggetto_fine_rallentamento && f.parametri[1] == o.parametri[1]) fine = static_cast<int32_t>(j - 1) * 50;
        ASSERT_GT(fine, inizio);
        if (fine <= da || inizio >= a) continue;
        attesi.insert({km(progressiva_di(scenario.progressive, inizio)), km(progressiva_di(scenario.progressive, fine)), o.parametri[1]});
      }
    std::set<rallentamento> scritti;
    const auto t = righe(linea + "_" + treno + "_rallentamenti.txt");
    ASSERT_FALSE(t.empty());
    for (const auto& r : t) {
      if (!ha(r, "dal km ")) continue;
      const size_t p = r.find("dal km ") + 7, q = r.find(" al km ");
      ASSERT_NE(q, std::string::npos) << r;
      const std::string fine = r.substr(q + 7, r.find(' ', q + 7) - q - 7);
      scritti.insert({r.substr(p, q - p), fine, static_cast<int>(numero_dopo(r, "velocità massima"))});
    }
    EXPECT_EQ(scritti.size(), attesi.size());
    EXPECT_TRUE(scritti == attesi);
    // A notice without slow-downs says so, and the program leaves it out of the menu.
    const bool vuoto = riga_con(t, "NESSUNA PRESCRIZIONE") != "";
    EXPECT_EQ(vuoto, attesi.empty());
    EXPECT_EQ(std::count(documenti_treno.begin(), documenti_treno.end(), "rallentamenti"), attesi.empty() ? 0 : 1);
  }
}

// The bulletin is handed over where the train sets off: a station's dispatcher signs it for
// the station the train leaves from (a line run from its central office, by that office). No
// text paper leaves two blank lines in a row.
TEST_F(CarteScenari, IlBollettinoEFirmatoDaChiLoConsegna) {
  int firmati_dalla_stazione = 0;
  for (const auto& [linea, treno] : scenari_installati()) {
    SCOPED_TRACE(linea + "_" + treno);
    carica(linea, treno);
    const auto t = righe(linea + "_" + treno + "_rallentamenti.txt");
    ASSERT_FALSE(t.empty());
    const std::string firma = t.back();
    ASSERT_TRUE(inizia(firma, "Il Dirigente ")) << firma;
    const std::string di_stazione = "Il Dirigente Movimento di ";
    if (inizia(firma, di_stazione)) {
      EXPECT_EQ(firma.substr(di_stazione.size()), utf8_da_cp1252(stazioni().front()->nome));
      ++firmati_dalla_stazione;
    }
    for (const char* carta : {"scheda_treno.txt", "orario.txt", "rallentamenti.txt"}) {
      const auto c = righe(linea + "_" + treno + "_" + carta);
      for (size_t i = 1; i < c.size(); ++i) EXPECT_FALSE(Trim(c[i - 1]).empty() && Trim(c[i]).empty()) << carta << " line " << i;
    }
  }
  EXPECT_GE(firmati_dalla_stazione, 1);
}

// The bulletin and the notes name the neutral sections of the train's own wire on its run, as
// the pantographs meet them, and no other: a section cut in the other track's wire only is
// passed under live wire.
TEST_F(CarteScenari, ITrattiNeutriSonoQuelliDelFiloDelTreno) {
  for (const auto& [linea, treno] : scenari_installati()) {
    SCOPED_TRACE(linea + "_" + treno);
    carica(linea, treno);
    const auto st = stazioni();
    ASSERT_GE(st.size(), 2u);
    std::set<std::string> attesi;
    for (size_t k = 0; k < segmenti_linea.size(); ++k)
      for (const auto& o : segmenti_linea[k].oggetti) {
        if (o.codice != oggetto_tratto_neutro || o.parametri[4] % 10 == 0) continue;
        const int32_t inizio = static_cast<int32_t>(k) * 50 + o.parametri[1], fine = static_cast<int32_t>(k) * 50 + o.parametri[2];
        if (inizio <= st.front()->inizio || inizio >= st.back()->fine) continue;
        attesi.insert("Tratto neutro tra il km " + km(progressiva_di(scenario.progressive, inizio)) + " e il km " +
                      km(progressiva_di(scenario.progressive, fine)) + " (" + std::to_string(fine - inizio) + " m)");
      }
    std::set<std::string> scritti;
    for (const auto& r : righe(linea + "_" + treno + "_rallentamenti.txt"))
      if (ha(r, "ratto neutro")) scritti.insert(r.substr(0, r.find(':')));
    EXPECT_EQ(scritti, attesi);
    const auto note = cartella.leggi("scenari/" + linea + "_" + treno + "_note.rtf");
    ASSERT_TRUE(note.has_value());
    size_t nelle_note = 0;
    for (size_t p = note->find("ratto neutro"); p != std::string::npos; p = note->find("ratto neutro", p + 1)) ++nelle_note;
    EXPECT_EQ(nelle_note, attesi.size());
    for (const auto& a : attesi) EXPECT_TRUE(ha(*note, a)) << a;
  }
}

// A run that ends on a coupling says so in its train sheet, its timetable and its notes, with
// the station and the chainage of the standing vehicles' buffers; no other run speaks of one.
TEST_F(CarteScenari, LAggancioDelServizioEDettoNelleCarte) {
  int con_aggancio = 0;
  for (const auto& [linea, treno] : scenari_installati()) {
    SCOPED_TRACE(linea + "_" + treno);
    carica(linea, treno);
    int32_t respingenti = -1;
    for (size_t k = 0; k < segmenti_linea.size() && respingenti < 0; ++k)
      for (const auto& o : segmenti_linea[k].oggetti)
        if (o.codice == oggetto_aggancio) respingenti = static_cast<int32_t>(k) * 50;
    const auto scheda = righe(linea + "_" + treno + "_scheda_treno.txt");
    const auto orario = righe(linea + "_" + treno + "_orario.txt");
    const auto note = cartella.leggi("scenari/" + linea + "_" + treno + "_note.rtf");
    ASSERT_TRUE(note.has_value());
    if (respingenti < 0) {
      EXPECT_EQ(riga_con(scheda, "aggancio"), "");
      EXPECT_EQ(riga_con(orario, "aggancio"), "");
      continue;
    }
    ++con_aggancio;
    const auto st = stazioni();
    const std::string dove = "A " + utf8_da_cp1252(st.back()->nome) + " aggancio ";
    const std::string km_respingenti = "respingenti al km " + km(progressiva_di(scenario.progressive, respingenti));
    EXPECT_NE(riga_con(scheda, dove), "");
    EXPECT_NE(riga_con(scheda, km_respingenti), "");
    EXPECT_EQ(riga_con(scheda, "Nessuna prescrizione"), "");
    EXPECT_NE(riga_con(orario, dove), "");
    EXPECT_NE(riga_con(orario, km_respingenti), "");
    EXPECT_TRUE(ha(*note, dove)) << *note;
    EXPECT_TRUE(ha(*note, km_respingenti));
  }
  EXPECT_GE(con_aggancio, 1);
}

TEST_F(CarteScenari, IDatiDelMezzoSonoQuelliDelVeicoloDelloScenario) {
  for (const auto& [linea, treno] : scenari_installati()) {
    SCOPED_TRACE(linea + "_" + treno);
    carica(linea, treno);
    // The vehicle's code, as the record names it ("TAF (ALe 426 + ...)" → "TAF").
    const std::string codice = scenario.mezzi.substr(0, scenario.mezzi.find(' '));
    ASSERT_FALSE(documenti_mezzo[0].empty());
    EXPECT_EQ(documenti_mezzo[0], codice + " dati principali");
    EXPECT_TRUE(documenti_mezzo[1].empty());
    // The sheet shows the vehicle the train sheet describes.
    const auto t = righe(linea + "_" + treno + "_scheda_treno.txt");
    const std::string mezzo = riga_con(t, ha(scenario.mezzi, "(") ? "  Elettrotreno " : "  Locomotiva ");
    ASSERT_NE(mezzo, "");
    if (ha(scenario.mezzi, "(")) { EXPECT_TRUE(ha(mezzo, scenario.mezzi.substr(scenario.mezzi.find('(')))) << mezzo; }
    // A picture the viewer opens.
    QImage im(QString::fromStdString(
        (std::filesystem::path(VARDOMIX_PROGRAMMA_BUILD) / "scenari" / (linea + "_" + treno + "_dmdt" + documenti_mezzo[0] + ".bmp")).string()));
    EXPECT_EQ(im.width(), 790);
    EXPECT_EQ(im.height(), 590);
  }
}

// Words of a text, whitespace ignored.
std::vector<std::string> parole(const QString& t) {
  std::vector<std::string> v;
  for (const QString& p : t.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) v.push_back(p.toStdString());
  return v;
}

// With VARDOMIX_CARTE_PDF naming a folder, each printed page is kept there for a person to look at.
void conserva(const std::string& pdf, const std::string& nome) {
  const char* cartella = std::getenv("VARDOMIX_CARTE_PDF");
  if (cartella == nullptr || *cartella == 0) return;
  std::error_code e;
  std::filesystem::copy_file(pdf, std::filesystem::path(cartella) / (nome + ".pdf"),
                             std::filesystem::copy_options::overwrite_existing, e);
}

QString testo_pdf(const std::string& percorso) {
  QProcess p;
  p.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")),
          {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), QString::fromStdString(percorso),
           QStringLiteral("-")});
  EXPECT_TRUE(p.waitForFinished(60000));
  return QString::fromUtf8(p.readAllStandardOutput());
}

// Each text paper printed from the viewer, and the route notes from their window, come out on
// the page whole: the PDF written without a printer reads back with the paper's words.
TEST_F(CarteScenari, LeCarteStampateDiconoQuelloCheSiLegge) {
  if (stampante_installata()) GTEST_SKIP() << "this system has a printer";
  ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "run ./test, which installs poppler-utils";
  risposta_si_no = vbYes;  // "Stampare il documento?"
  for (const auto& [linea, treno] : scenari_installati()) {
    SCOPED_TRACE(linea + "_" + treno);
    carica(linea, treno);
    tipo_mezzo = scenario.mezzi.substr(0, scenario.mezzi.find(' '));
    menu_attiva();
    int stampati = 0;
    for (int k = 0; k < static_cast<int>(documenti_treno.size()) && !documenti_treno[static_cast<size_t>(k)].empty(); ++k) {
      const std::string voce = documenti_treno[static_cast<size_t>(k)];
      const auto testo = cartella.leggi("scenari/" + linea + "_" + treno + "_" + voce + ".txt");
      if (!testo) continue;
      cambio_pagina_in_corso = 0;
      d__Click(static_cast<int16_t>(k));
      Command6_Click();
      const std::string pdf = ultimo_file_pdf();
      ASSERT_FALSE(pdf.empty()) << voce;
      conserva(pdf, linea + "_" + treno + "_" + voce);
      EXPECT_EQ(parole(testo_pdf(pdf)), parole(QString::fromStdString(utf8_da_cp1252(*testo)))) << voce;
      // No line is cut in two on the page: each fits the printed width.
      for (const auto& r : righe(linea + "_" + treno + "_" + voce + ".txt"))
        EXPECT_LE(QString::fromStdString(r).size(), 90) << voce << ": " << r;
      ++stampati;
    }
    EXPECT_GE(stampati, 2);
    // The notes: their window prints what it shows.
    note_percorso_Click();
    Command9_Click();
    const std::string pdf = ultimo_file_pdf();
    ASSERT_FALSE(pdf.empty());
    conserva(pdf, linea + "_" + treno + "_note");
    const QString note = testo_pdf(pdf).simplified();
    EXPECT_TRUE(note.contains(QStringLiteral("Note dello scenario"))) << note.toStdString();
    EXPECT_TRUE(note.contains(QString::fromStdString("Treno " + treno + " "))) << note.toStdString();
  }
}

}  // namespace
}  // namespace vardomix::prova_carte_scenari
