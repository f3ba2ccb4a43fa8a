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

namespace vardomix {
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
}  // namespace vardomix
