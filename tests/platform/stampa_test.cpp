// Printing where the system has no printer: the output becomes PDF files in the folder given.
#include "platform/stampa.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vardomix::prova_stampa {
namespace {

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

// The text pdftotext finds in the file, pages separated by form feeds; empty QString() when
// the tool is missing.
QString testo_pdf(const std::string& percorso, bool& disponibile) {
  const QString programma = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  disponibile = !programma.isEmpty();
  if (!disponibile) {
    std::cout << "pdftotext is not installed: the text of the PDF is not checked\n";
    return {};
  }
  QProcess p;
  p.start(programma, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), QString::fromStdString(percorso), QStringLiteral("-")});
  EXPECT_TRUE(p.waitForFinished(60000));
  return QString::fromUtf8(p.readAllStandardOutput());
}

bool inizia_come_pdf(const std::string& percorso) {
  QFile f(QString::fromStdString(percorso));
  return f.open(QIODevice::ReadOnly) && f.read(5) == "%PDF-";
}

class StampaTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (stampante_installata()) GTEST_SKIP() << "this system has a printer; PDF output is not used";
    ASSERT_TRUE(cartella.isValid());
    imposta_cartella_pdf(cartella.path().toStdString());
  }
  QTemporaryDir cartella;
};

TEST_F(StampaTest, DocumentGoesToNumberedPdfFilesWithAllItsPages) {
  EXPECT_TRUE(elenco_stampanti().empty());
  EXPECT_EQ(stampante_corrente(), "");
  QTextDocument documento;
  QString testo = u("Foglio di corsa: velocità massima 90 km/h, fermata a Pièvola.\n");
  for (int i = 1; i <= 150; ++i) testo += QStringLiteral("Riga %1 del foglio\n").arg(i);
  documento.setPlainText(testo);

  ASSERT_TRUE(stampa_documento(documento));
  const std::string primo = ultimo_file_pdf();
  const QFileInfo info(QString::fromStdString(primo));
  EXPECT_EQ(info.absolutePath(), QFileInfo(cartella.path()).absoluteFilePath());
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^stampa_\\d{8}_1\\.pdf$")).match(info.fileName()).hasMatch())
      << primo;
  ASSERT_TRUE(inizia_come_pdf(primo));

  ASSERT_TRUE(stampa_documento(documento));
  const std::string secondo = ultimo_file_pdf();
  EXPECT_EQ(QString::fromStdString(secondo), QString::fromStdString(primo).replace(QStringLiteral("_1.pdf"), QStringLiteral("_2.pdf")));
  EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(primo))) << "the first file is kept";

  bool disponibile = false;
  const QString letto = testo_pdf(primo, disponibile);
  if (disponibile) {
    EXPECT_TRUE(letto.simplified().contains(u("velocità massima 90 km/h, fermata a Pièvola")));
    EXPECT_TRUE(letto.contains(QStringLiteral("Riga 150 del foglio")));
    EXPECT_GE(letto.count(QLatin1Char('\f')), 2) << "150 lines fill more than one page";
  }
}

TEST_F(StampaTest, RichAndPlainTextFiles) {
  ASSERT_TRUE(stampa_file_testo(VARDOMIX_FIXTURES "/rtf/avviso_libreoffice.rtf"));
  const std::string rtf = ultimo_file_pdf();
  const QString txt_percorso = cartella.filePath(QStringLiteral("note.TXT"));
  {
    QFile f(txt_percorso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Nota di linea: la citt\xe0 di Oltr\xf9.\r\nSeconda riga\r\n");
  }
  ASSERT_TRUE(stampa_file_testo(txt_percorso.toStdString()));
  const std::string txt = ultimo_file_pdf();
  EXPECT_NE(rtf, txt);

  bool disponibile = false;
  const QString da_rtf = testo_pdf(rtf, disponibile);
  if (disponibile) {
    EXPECT_TRUE(da_rtf.contains(u("Avviso al personale di macchina n. 17")));
    EXPECT_TRUE(da_rtf.contains(u("Castel Domi")));
    EXPECT_TRUE(da_rtf.simplified().contains(u("la velocità indicata anche con segnale")));
    EXPECT_FALSE(da_rtf.contains(u("Default Page Style")));
    const QString da_txt = testo_pdf(txt, disponibile);
    EXPECT_TRUE(da_txt.contains(u("Nota di linea: la città di Oltrù.")));
    EXPECT_TRUE(da_txt.contains(u("Seconda riga")));
  }
}

TEST_F(StampaTest, PictureIsPrintedAndFailuresReportFalse) {
  Superficie immagine(40, 30, RGB(0, 128, 0));
  ASSERT_TRUE(stampa_superficie(immagine));
  EXPECT_TRUE(inizia_come_pdf(ultimo_file_pdf()));

  EXPECT_FALSE(stampa_superficie(Superficie()));
  EXPECT_FALSE(stampa_file_testo(cartella.filePath(QStringLiteral("manca.rtf")).toStdString()));
  EXPECT_FALSE(stampa_file_testo(cartella.path().toStdString())) << "a folder";
  {
    QFile f(cartella.filePath(QStringLiteral("falso.rtf")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("non sono rtf");
  }
  EXPECT_FALSE(stampa_file_testo(cartella.filePath(QStringLiteral("falso.rtf")).toStdString()));
  const int file_prima = int(QDir(cartella.path()).entryList(QDir::Files).size());

  imposta_cartella_pdf(cartella.filePath(QStringLiteral("non_esiste")).toStdString());
  QTextDocument documento(QStringLiteral("x"));
  EXPECT_FALSE(stampa_documento(documento));
  EXPECT_EQ(ultimo_file_pdf(), "");
  EXPECT_EQ(int(QDir(cartella.path()).entryList(QDir::Files).size()), file_prima);
}

TEST_F(StampaTest, PrinterObjectJobsPagesAndLongLines) {
  // Only empty lines: no sheet, no file.
  Printer.Print("");
  EXPECT_TRUE(Printer.EndDoc());
  EXPECT_EQ(ultimo_file_pdf(), "");
  EXPECT_TRUE(QDir(cartella.path()).entryList(QDir::Files).isEmpty());

  // A page each, the page turned at the end of the job gives no blank sheet; a line wider
  // than the paper goes on below it, every word kept.
  Printer.FontName = "Courier New";
  Printer.FontSize = 10;
  std::string lunga;
  for (int i = 1; i <= 40; ++i) lunga += "parola" + std::to_string(i) + " ";
  Printer.Print("Prima pagina: velocit\xE0 " + lunga);
  Printer.NewPage();
  Printer.Print("Seconda pagina");
  Printer.NewPage();
  ASSERT_TRUE(Printer.EndDoc());
  const std::string pdf = ultimo_file_pdf();
  ASSERT_TRUE(inizia_come_pdf(pdf));
  bool disponibile = false;
  const QString letto = testo_pdf(pdf, disponibile);
  if (disponibile) {
    const QStringList pagine = letto.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(pagine.size(), 2) << letto.toStdString();
    EXPECT_TRUE(pagine[0].simplified().contains(u("velocità parola1 parola2")));
    EXPECT_TRUE(pagine[0].simplified().contains(QStringLiteral("parola39 parola40")));
    EXPECT_GE(pagine[0].count(QLatin1Char('\n')), 2) << "the long line is broken";
    EXPECT_TRUE(pagine[1].contains(QStringLiteral("Seconda pagina")));
  }
  // A later job of only empty lines wrote nothing: the last print has no file.
  Printer.Print("");
  EXPECT_TRUE(Printer.EndDoc());
  EXPECT_EQ(ultimo_file_pdf(), "");
}

TEST(PezziRigaStampata, PezziDellaRigaTroppoLarga) {
  // Characters one unit wide (the last column of each case: the room of the lines below).
  const struct {
    const char16_t* riga;
    double prima, seguenti;
    std::vector<std::pair<size_t, size_t>> pezzi;
  } casi[] = {
      {u"", 10, 10, {{0, 0}}},
      {u"abc def", 7, 7, {{0, 7}}},                              // exactly as wide as the room
      {u"aaa bbb ccc", 7, 7, {{0, 7}, {8, 11}}},                 // the blank just after the chunk
      {u"aaa bbb ccc", 6, 6, {{0, 3}, {4, 7}, {8, 11}}},         // back to the last blank
      {u"abcdefghij", 4, 4, {{0, 4}, {4, 8}, {8, 10}}},          // no blank: cut at the room
      {u" abcdefgh", 4, 4, {{0, 4}, {4, 8}, {8, 9}}},            // a blank first is no break
      {u"aa   bb", 4, 4, {{0, 4}, {5, 7}}},                      // the blanks after a chunk go
      {u"aaa bbb   ", 8, 8, {{0, 8}}},                           // and so do blanks at the end
      {u"aaa bbb \u00a0 ", 8, 8, {{0, 7}}},                     // only a blank breaks, any space goes
      {u"abc", 0.5, 0.5, {{0, 1}, {1, 2}, {2, 3}}},              // one character at least
      {u"abc def", 0, 0, {{0, 7}}},                              // no room: the line whole
      {u"abc def", -3, 2, {{0, 7}}},
      {u"abc def ghi", 3, 7, {{0, 3}, {4, 11}}},                 // the first chunk has less room
      {u"abc def ghi jkl", 9, 0, {{0, 7}, {8, 15}}},             // no room below: the rest whole
  };
  for (const auto& c : casi) {
    const std::u16string_view riga(c.riga);
    const std::vector<double> larghezze(riga.size(), 1.0);
    EXPECT_EQ(pezzi_riga_stampata(riga, larghezze, c.prima, c.seguenti), c.pezzi)
        << QString::fromStdU16String(std::u16string(riga)).toStdString() << " " << c.prima;
  }
  // Widths of their own: a chunk fits while the sum of its widths is within the room.
  const std::u16string_view riga(u"ab cd ef");
  const std::vector<double> larghezze{1, 1, 0.5, 2, 2, 0.5, 1, 1};
  EXPECT_EQ(pezzi_riga_stampata(riga, larghezze, 6.5, 6.5), (std::vector<std::pair<size_t, size_t>>{{0, 5}, {6, 8}}));
  EXPECT_EQ(pezzi_riga_stampata(riga, larghezze, 6.4, 6.4),
            (std::vector<std::pair<size_t, size_t>>{{0, 2}, {3, 5}, {6, 8}}));
}

// A long text document: 550 lines, 63 KB, lines of one word up to one of 1,867 characters,
// a few words longer than a printed line.
std::string documento_lungo() {
  std::string testo;
  uint32_t seme = 12345;
  const auto caso = [&](uint32_t n) {
    seme = seme * 1103515245u + 12345u;
    return (seme >> 16) % n;
  };
  for (int r = 0; r < 550; ++r) {
    const size_t lunghezza = r == 300 ? 1867 : 20 + caso(180);
    std::string riga;
    while (riga.size() < lunghezza) {
      if (!riga.empty()) riga += ' ';
      const size_t parola = r % 97 == 5 && riga.empty() ? 130 : 1 + caso(11);
      for (size_t k = 0; k < parola; ++k) riga += char('a' + caso(26));
    }
    riga.resize(lunghezza);
    if (riga.back() == ' ') riga.back() = 'z';
    testo += riga + "\r\n";
  }
  return testo;
}

TEST_F(StampaTest, UnDocumentoLungoSiSpezzaAlleParoleInUnaPassata) {
  const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  ASSERT_FALSE(pdftotext.isEmpty()) << "pdftotext is missing: run ./test, which installs poppler-utils";
  const std::string testo = documento_lungo();
  ASSERT_GE(testo.size(), 62000u);
  ASSERT_LE(testo.size(), 64000u);
  // As the viewer prints a text document: fixed pitch, a left margin of 1/40 of the width.
  Printer.FontName = "Courier New";
  Printer.FontSize = 10;
  Printer.FontBold = false;
  Printer.ScaleLeft = -Printer.ScaleWidth() / 40;
  Printer.CurrentX = Printer.CurrentY = 0;
  Printer.Print(testo);
  ASSERT_TRUE(Printer.EndDoc());
  Printer.ScaleLeft = 0;

  QProcess p;
  p.start(pdftotext, {QStringLiteral("-layout"), QString::fromStdString(ultimo_file_pdf()), QStringLiteral("-")});
  ASSERT_TRUE(p.waitForFinished(120000));
  QStringList stampate;
  for (const QString& r : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
    if (!r.trimmed().isEmpty()) stampate << r.trimmed().remove(QLatin1Char('\f'));
  // The room of a printed line in characters: the longest printed line.
  qsizetype colonne = 0;
  for (const QString& r : stampate) colonne = std::max(colonne, r.size());
  EXPECT_GE(colonne, 90);
  EXPECT_LE(colonne, 100);

  // Line by line, the source lines are printed as the rule breaks them with that room.
  size_t k = 0, spezzate = 0;
  for (const QString& sorgente : QString::fromStdString(testo).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
    const std::u16string riga = sorgente.toStdU16String();
    const auto pezzi = pezzi_riga_stampata(riga, std::vector<double>(riga.size(), 1.0), double(colonne), double(colonne));
    spezzate += pezzi.size() > 1 ? 1 : 0;
    for (const auto& [da, a] : pezzi) {
      ASSERT_LT(k, size_t(stampate.size()));
      ASSERT_EQ(stampate[qsizetype(k)].toStdString(), sorgente.mid(qsizetype(da), qsizetype(a - da)).trimmed().toStdString())
          << "printed line " << k;
      ++k;
    }
  }
  EXPECT_EQ(k, size_t(stampate.size()));
  EXPECT_GT(spezzate, 200u);
}

TEST_F(StampaTest, SetupDialogWithoutPrinterShowsNothing) {
  bool chiesto = false;
  imposta_risposta_impostazione_stampante([&] {
    chiesto = true;
    return true;
  });
  EXPECT_FALSE(mostra_impostazione_stampante());
  EXPECT_FALSE(chiesto);
  imposta_risposta_impostazione_stampante({});
}

}  // namespace
}  // namespace vardomix::prova_stampa
