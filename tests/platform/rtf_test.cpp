// Reading rich text written by a word processor and by hand, and plain text.
#include "platform/rtf.h"

#include <QFile>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextFragment>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vardomix::prova_rtf {
namespace {

QByteArray leggi_fixture(const char* nome) {
  QFile file(QStringLiteral(VARDOMIX_FIXTURES "/rtf/") + QLatin1String(nome));
  // ASSERT cannot be used in a function that returns a value. If the file does not open, the
  // result is empty, and the callers' ASSERT on carica_rtf then stops the test.
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << nome;
  return file.readAll();
}

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

// The text of every paragraph, exactly as held (no-break spaces and line separators kept).
QStringList paragrafi(const QTextDocument& d) {
  // toPlainText would turn no-break spaces into plain ones and line separators into newlines, so
  // the blocks are read directly.
  QStringList righe;
  for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) righe << b.text();
  return righe;
}

// The text of the runs whose format passes the test, each run merged with the next one
// when they touch inside one paragraph.
template <typename Prova>
QStringList sequenze(const QTextDocument& d, Prova prova) {
  QStringList trovate;
  for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
    // Declared inside the block loop, so a run cannot continue into the next paragraph.
    QString corrente;
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      if (prova(f.charFormat())) {
        // Qt starts a new fragment at each change of format. A bold phrase that changes colour
        // halfway is two fragments, and still one bold run here.
        corrente += f.text();
      } else if (!corrente.isEmpty()) {
        trovate << corrente;
        corrente.clear();
      }
    }
    // A run that reaches the end of the paragraph has no later fragment to close it.
    if (!corrente.isEmpty()) trovate << corrente;
  }
  return trovate;
}

// Gives the format of the first fragment that holds the whole text, so a text spread over two
// formats is not found. In that case the test is marked as failed and continues with an empty
// format.
QTextCharFormat formato_di(const QTextDocument& d, const QString& testo) {
  for (QTextBlock b = d.begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it)
      if (it.fragment().text().contains(testo)) return it.fragment().charFormat();
  ADD_FAILURE() << "not found: " << testo.toStdString();
  return {};
}

const auto grassetto = [](const QTextCharFormat& f) { return f.fontWeight() >= QFont::Bold; };
const auto corsivo = [](const QTextCharFormat& f) { return f.fontItalic(); };
const auto sottolineato = [](const QTextCharFormat& f) { return f.fontUnderline(); };

TEST(Rtf, DocumentWrittenByAWordProcessor) {
  QTextDocument d;
  ASSERT_TRUE(carica_rtf(d, leggi_fixture("avviso_libreoffice.rtf")));
  const QStringList righe = paragrafi(d);
  // Must stop the test when it fails, because first() and last() need a list that is not empty.
  ASSERT_GE(righe.size(), 8);
  EXPECT_EQ(righe.first(), u("Avviso al personale di macchina n. 17"));
  EXPECT_EQ(righe.last(), u("Il capo deposito, Sede di Borgo Vardo"));
  EXPECT_EQ(d.begin().blockFormat().alignment(), Qt::AlignHCenter);
  EXPECT_EQ(d.lastBlock().blockFormat().alignment(), Qt::AlignRight);

  const QString testo = d.toPlainText();
  for (const char* parole : {"Castel Domi, è attivo un rallentamento a 30 km/h", "Il macchinista è tenuto",
                             "Nella stazione di Pièvola il binario 2 è interrotto: perché i treni pari",
                             "così come i merci", "Più avanti però la città di Oltrù resta servita."})
    EXPECT_TRUE(testo.contains(u(parole))) << parole;

  // The table: one line per row, cells separated by a tab.
  EXPECT_TRUE(righe.contains(u("Località\tVelocità massima")));
  EXPECT_TRUE(righe.contains(u("Borgo Vardo\t60 km/h")));
  EXPECT_TRUE(righe.contains(u("Castel Domi\t30 km/h")));

  // Comparing the complete list also proves that no other text is bold, as would happen if a
  // format outlived its group.
  EXPECT_EQ(sequenze(d, grassetto), QStringList({u("Avviso al personale di macchina n. 17"), u("la velocità indicata")}));
  EXPECT_EQ(sequenze(d, corsivo), QStringList({u("interrotto")}));
  EXPECT_EQ(sequenze(d, sottolineato), QStringList({u("Sede di Borgo Vardo")}));
  const QTextCharFormat attenzione = formato_di(d, u("Attenzione: rispettare"));
  EXPECT_EQ(attenzione.foreground().color(), QColor(192, 0, 0));
  EXPECT_EQ(attenzione.fontPointSize(), 12.0);
  EXPECT_EQ(attenzione.fontFamilies().toStringList(), QStringList({u("Liberation Serif")}));
  // Text without a colour must carry no foreground property at all, not an explicit black, so the
  // view's own text colour applies.
  EXPECT_FALSE(formato_di(d, u("Il macchinista")).hasProperty(QTextFormat::ForegroundBrush));

  // The picture (in two forms), the style sheet, the page styles, the document
  // information and the generator leave nothing behind: only the empty paragraph that
  // held the picture.
  for (const char* assente : {"89504e47", "0100090000", "wzName", "picscale", "Normal", "Default Page Style",
                              "LibreOffice", "Liberation", "Times New Roman"})
    EXPECT_FALSE(testo.contains(u(assente))) << assente;
  // Qt stores an inline image as this character, so its absence shows that no image was inserted.
  EXPECT_FALSE(testo.contains(QChar::ObjectReplacementCharacter));
  EXPECT_EQ(righe.count(QString()), 1);
}

TEST(Rtf, HandWrittenDocumentWithEscapesAndSkippedDestinations) {
  QTextDocument d;
  ASSERT_TRUE(carica_rtf(d, leggi_fixture("prescrizione_a_mano.rtf")));
  // The whole document is compared, so text leaking from a skipped group would appear as a
  // difference. A forced line break stays within its paragraph as U+2028, and the special space
  // and hyphen keep their own characters, U+00A0 and U+2011.
  EXPECT_EQ(paragrafi(d), QStringList({
                              u("Prescrizione di movimento"),
                              u("Treno 2241: rallentamento a 60\u00a0km/h tra Vardò e Domière."),
                              u("Motivo: lavori; binario pari chiuso.\u2028Seconda riga\tfine."),
                              u("Pericolo e codice AB\u201112 (sillabe)."),
                              u("Parola."),
                              u("Unicode: € 5, é, \u2019fine"),
                              u("Dopo oggetto"),
                              u("Binario non dati"),
                          }));
  EXPECT_EQ(d.begin().blockFormat().alignment(), Qt::AlignHCenter);
  // The centring of the title must not carry over to the next paragraph.
  EXPECT_EQ(d.begin().next().blockFormat().alignment(), Qt::AlignLeft);
  EXPECT_EQ(sequenze(d, grassetto), QStringList({u("Prescrizione di movimento")}));
  EXPECT_EQ(sequenze(d, corsivo), QStringList({u("Motivo:")}));
  EXPECT_EQ(sequenze(d, sottolineato), QStringList({u("binario pari")}));

  const QTextCharFormat titolo = formato_di(d, u("Prescrizione"));
  // RTF states font sizes in half points, while Qt uses points, so the reader has to halve them.
  EXPECT_EQ(titolo.fontPointSize(), 16.0);
  EXPECT_EQ(titolo.fontFamilies().toStringList(), QStringList({u("Arial")}));
  EXPECT_EQ(formato_di(d, u("Treno")).fontPointSize(), 10.0);
  EXPECT_EQ(formato_di(d, u("Pericolo")).foreground().color(), QColor(255, 0, 0));
  const QTextCharFormat codice = formato_di(d, u("codice AB"));
  EXPECT_EQ(codice.foreground().color(), QColor(0, 0, 255));
  EXPECT_EQ(codice.fontFamilies().toStringList(), QStringList({u("Courier New")}));
}

TEST(Rtf, DamagedAndHostileInputNeverBreaksTheReader) {
  struct Caso {
    const char* rtf;
    bool riconosciuto;
    const char* testo;  // UTF-8, paragraphs joined by '\n'
  };
  const Caso casi[] = {
      {"", false, ""},
      {"Testo semplice", false, ""},
      {"{\\rt", false, ""},
      {"  \r\n{\\rtf1 avanti}", true, "avanti"},
      {"{\\rtf1", true, ""},
      {"{\\rtf1 {\\b grassetto", true, "grassetto"},          // braces never closed
      {"{\\rtf1 a}}} b}", true, "a b"},                        // braces closed too often
      {"{\\rtf1 abc\\'", true, "abc"},                         // escape cut short
      {"{\\rtf1 abc\\'e", true, "abce"},
      {"{\\rtf1 x\\'zz}", true, "xzz"},
      {"{\\rtf1 a\\", true, "a"},
      {"{\\rtf1 a\\u", true, "a"},
      {"{\\rtf1 a\\u99999999999999 b}", true, "a"},            // out of range, then one skipped
      {"{\\rtf1 \\u-4064?x}", true, "\xef\x80\xa0x"},          // negative means +65536
      {"{\\rtf1 \\fs99999999999999 big}", true, "big"},
      {"{\\rtf1 a\\bin999999 tutto}", true, "a"},
      {"{\\rtf1 a\\bin-5 b}", true, "ab"},
      {"{\\rtf1 {\\pict {\\b x}} y}", true, " y"},
      {"{\\rtf1 \\cf99 x\\cf-3 y}", true, "xy"},               // colours outside the table
      {"{\\rtf1 \\abcdefghijklmnopqrstuvwxyzabcdefghijklmnop x}", true, "x"},
      {"{\\rtf1 a\\cell\\cell c\\cell\\row d}", true, "a\t\tc\nd"},
      {"{\\rtf1 \\intbl uno\\par due\\cell\\row}", true, "uno due"},
      {"{\\rtf1 riga\\\r\naltra}", true, "riga\naltra"},
      {"{\\rtf1 \\{graffe\\} e \\\\}", true, "{graffe} e \\"},
  };
  for (const Caso& caso : casi) {
    // A new document for each row. An empty one still has one empty block, so refused input
    // compares equal to "".
    QTextDocument d;
    const QByteArray rtf(caso.rtf);
    EXPECT_EQ(carica_rtf(d, rtf), caso.riconosciuto) << caso.rtf;
    EXPECT_EQ(paragrafi(d).join(QLatin1Char('\n')), u(caso.testo)) << caso.rtf;
  }

  // Deep nesting, and every cut of a real document.
  QTextDocument d;
  // With 200000 open groups, a reader that called itself once per group would run out of stack.
  // The space before "fine" comes after the closing braces and is ordinary text.
  const QByteArray profondo = "{\\rtf1 " + QByteArray(200000, '{') + "fondo" + QByteArray(200000, '}') + " fine}";
  ASSERT_TRUE(carica_rtf(d, profondo));
  EXPECT_EQ(d.toPlainText(), u("fondo fine"));
  const QByteArray avviso = leggi_fixture("avviso_libreoffice.rtf");
  // Cuts at 0, 13, 26 and so on end the input in the middle of control words, escapes and groups.
  // The result is not examined: the reader only has to return from each one.
  for (qsizetype n = 0; n <= avviso.size(); n += 13) carica_rtf(d, avviso.left(n));
}

TEST(TestoSemplice, Cp1252LinesWithAnyLineEnd) {
  QTextDocument d;
  // Earlier content must be replaced, not added to.
  d.setPlainText(u("da sostituire"));
  const char grezzo[] = "Velocit\xe0 \x80 5\r\nriga 2\rriga 3\nfine\x00.";
  // The explicit size keeps the zero byte inside the text and leaves out only the closing one. The
  // reader then drops that byte, giving "fine.", and counts "\r\n" as one line end, not two.
  const QByteArray testo(grezzo, sizeof grezzo - 1);
  ASSERT_TRUE(carica_testo_semplice(d, testo));
  EXPECT_EQ(paragrafi(d), QStringList({u("Velocità € 5"), u("riga 2"), u("riga 3"), u("fine.")}));
  // Markup is not interpreted.
  ASSERT_TRUE(carica_testo_semplice(d, QByteArray("{\\rtf1 \\b no}")));
  EXPECT_EQ(d.toPlainText(), u("{\\rtf1 \\b no}"));
}

}  // namespace
}  // namespace vardomix::prova_rtf
