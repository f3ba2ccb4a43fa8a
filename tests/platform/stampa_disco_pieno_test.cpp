// Printing to a PDF that cannot be written whole (a full disk, a failed flush, a file cut short
// on its way to the disk): the print says it failed and leaves no file, not even a part of one.
// The full disk is the process's file size limit, which stops every write beyond it as a full
// disk does and binds root too.
#include "platform/stampa.h"

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>

#include <csignal>
#include <functional>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "platform/file_vb.h"

namespace vardomix::prova_stampa_disco_pieno {
namespace {

// Runs f with the process unable to write files beyond `byte` bytes.
bool con_disco_pieno(rlim_t byte, const std::function<bool()>& f) {
  rlimit prima{};
  EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &prima), 0);
  const auto gestore = std::signal(SIGXFSZ, SIG_IGN);
  rlimit stretto = prima;
  stretto.rlim_cur = byte;
  EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &stretto), 0);
  const bool r = f();
  ::setrlimit(RLIMIT_FSIZE, &prima);
  std::signal(SIGXFSZ, gestore);
  return r;
}

QTextDocument& documento_lungo() {
  static QTextDocument d;
  if (d.isEmpty()) {
    QString testo;
    for (int i = 1; i <= 300; ++i) testo += QStringLiteral("Riga %1 del foglio di corsa, fermata a Pievola\n").arg(i);
    d.setPlainText(testo);
  }
  return d;
}

bool stampa_testo_lungo() { return stampa_documento(documento_lungo()); }
bool stampa_immagine() {
  Superficie s(300, 200, RGB(0, 96, 0));
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 300; ++x) s.riga(y)[x] = pixel_da_colore(RGB(x, y, (x * y) & 255));
  return stampa_superficie(s);
}
bool stampa_con_la_stampante() {
  Printer.FontName = "Courier New";
  Printer.FontSize = 10;
  for (int p = 0; p < 3; ++p) {
    for (int i = 0; i < 40; ++i) Printer.Print("Pagina " + std::to_string(p) + ", riga " + std::to_string(i));
    Printer.NewPage();
  }
  return Printer.EndDoc();
}

struct modo_di_stampa {
  const char* nome;
  bool (*stampa)();
};
const modo_di_stampa modi[] = {
    {"documento", &stampa_testo_lungo},
    {"immagine", &stampa_immagine},
    {"oggetto stampante", &stampa_con_la_stampante},
};

class StampaDiscoPieno : public ::testing::Test {
 protected:
  void SetUp() override {
    if (stampante_installata()) GTEST_SKIP() << "this system has a printer; PDF output is not used";
    ASSERT_TRUE(cartella.isValid());
    imposta_cartella_pdf(cartella.path().toStdString());
  }
  void TearDown() override {
    imposta_scarico_su_disco_prova({});
    imposta_cartella_pdf("");
  }
  // Every file in the folder, hidden ones too.
  QStringList file() const { return QDir(cartella.path()).entryList(QDir::Files | QDir::Hidden); }
  QTemporaryDir cartella;
};

TEST_F(StampaDiscoPieno, UnaStampaCheNonSiPuoScrivereNonRiesceENonLasciaFile) {
  for (const modo_di_stampa& m : modi) {
    // Each print makes more than 4,096 bytes of PDF.
    ASSERT_TRUE(m.stampa()) << m.nome;
    const std::string intero = ultimo_file_pdf();
    ASSERT_GT(QFile(QString::fromStdString(intero)).size(), 4096) << m.nome;
    ASSERT_TRUE(QFile::remove(QString::fromStdString(intero)));

    for (const rlim_t spazio : {rlim_t(0), rlim_t(1000), rlim_t(4096)}) {
      SCOPED_TRACE(std::string(m.nome) + ", " + std::to_string(spazio) + " bytes free");
      EXPECT_FALSE(con_disco_pieno(spazio, m.stampa));
      EXPECT_EQ(ultimo_file_pdf(), "");
      EXPECT_TRUE(file().isEmpty()) << file().join(QStringLiteral(", ")).toStdString();
    }
    // With room again the same print is written whole.
    ASSERT_TRUE(m.stampa()) << m.nome;
    EXPECT_EQ(file(), QStringList{QFileInfo(QString::fromStdString(ultimo_file_pdf())).fileName()});
    ASSERT_TRUE(QFile::remove(QString::fromStdString(ultimo_file_pdf())));
  }
}

// The file is flushed to disk under another name and only then takes its own; a flush that
// fails, or a file that the disk holds cut short, fails the print and leaves nothing.
TEST_F(StampaDiscoPieno, IlPdfPrendeIlSuoNomeSoloInteroSulDisco) {
  constexpr qint64 tutto = std::numeric_limits<qint64>::max();
  struct caso {
    const char* nome;
    bool scarico;      // the flush's answer
    qint64 tenuti;     // bytes the disk holds: from the start when >= 0, all but that many when < 0
    bool riuscita;
  };
  const caso casi[] = {
      {"scarico riuscito", true, tutto, true}, {"scarico non riuscito", false, tutto, false},
      {"vuoto", true, 0, false},                {"primi 4096 byte", true, 4096, false},
      {"senza la fine", true, -20, false},      {"senza gli ultimi 3 byte", true, -3, false},
  };
  for (const caso& c : casi) {
    SCOPED_TRACE(c.nome);
    std::string scaricato;
    bool intero_allo_scarico = false;
    imposta_scarico_su_disco_prova([&](const std::string& temporaneo) {
      scaricato = temporaneo;
      QFile f(QString::fromStdString(temporaneo));
      EXPECT_TRUE(f.open(QIODevice::ReadWrite));
      const QByteArray dati = f.readAll();
      intero_allo_scarico = dati.startsWith("%PDF-") && dati.trimmed().endsWith("%%EOF");
      if (c.tenuti != tutto) f.resize(c.tenuti >= 0 ? c.tenuti : dati.size() + c.tenuti);
      return c.scarico;
    });
    const bool riuscita = stampa_testo_lungo();
    imposta_scarico_su_disco_prova({});
    EXPECT_EQ(riuscita, c.riuscita);
    EXPECT_TRUE(intero_allo_scarico) << "the flush sees the whole file";
    ASSERT_FALSE(scaricato.empty());
    const QFileInfo temporaneo(QString::fromStdString(scaricato));
    EXPECT_EQ(temporaneo.absolutePath(), QFileInfo(cartella.path()).absoluteFilePath()) << "beside the file";
    EXPECT_FALSE(temporaneo.exists());
    if (c.riuscita) {
      const QString pdf = QString::fromStdString(ultimo_file_pdf());
      EXPECT_NE(temporaneo.fileName(), QFileInfo(pdf).fileName());
      EXPECT_EQ(file(), QStringList{QFileInfo(pdf).fileName()});
      ASSERT_TRUE(QFile::remove(pdf));
    } else {
      EXPECT_EQ(ultimo_file_pdf(), "");
      EXPECT_TRUE(file().isEmpty()) << file().join(QStringLiteral(", ")).toStdString();
    }
  }
}

}  // namespace
}  // namespace vardomix::prova_stampa_disco_pieno
