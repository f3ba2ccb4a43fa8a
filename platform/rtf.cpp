/*
 * Fills a QTextDocument from rich text or from plain code page 1252 text. The rich text reader
 * goes through the bytes once, keeping a stack of group states: an opening brace copies the top
 * state, control words change it, and the closing brace drops it. Characters go where the current
 * destination sends them: to the document, the font table, the colour table or nowhere. Document
 * text is gathered into runs of one format and inserted when the format, group or paragraph
 * changes, so anything that moves to another block must flush the pending run first.
 */
#include "platform/rtf.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

namespace vardomix {

namespace {

// Code page 1252 bytes 0x80–0x9F; the five unassigned ones keep their own value.
constexpr char16_t cp1252_alto[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Outside 0x80–0x9F the code page agrees with Unicode, so the byte is the code: 0xE0 is U+00E0,
// while 0x80 becomes U+20AC through the table.
QChar da_cp1252(uint8_t b) { return b >= 0x80 && b < 0xA0 ? QChar(cp1252_alto[b - 0x80]) : QChar(char16_t(b)); }

bool lettera(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool cifra(char c) { return c >= '0' && c <= '9'; }
int valore_esadecimale(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Destinations whose content is not text of the document: pictures, embedded objects,
// document information, style and list tables, headers, footers, notes, field codes,
// drawing shapes and the word processors' private tables.
bool destinazione_saltata(const char* nome) {
  static const char* const nomi[] = {
      "pict",       "object",        "objdata",    "info",          "stylesheet", "header",
      "headerl",    "headerr",       "headerf",    "footer",        "footerl",    "footerr",
      "footerf",    "footnote",      "annotation", "atnid",         "atnauthor",  "fldinst",
      "listtable",  "listoverridetable", "revtbl", "rsidtbl",       "xmlnstbl",   "themedata",
      "colorschememapping", "latentstyles", "datastore", "generator", "shp",      "shpinst",
      "shppict",    "nonshppict",    "pgdsctbl",   "userprops",     "docvar",     "filetbl",
      "bkmkstart",  "bkmkend",       "txe",        "xe",            "tc",         "template",
      "pn",         "ftnsep",        "ftnsepc",    "aftnsep",       "aftnsepc",   "do",
      "picprop",    "blipuid",       "panose",     "falt",          "mmathPr",    "sp",
  };
  for (const char* n : nomi)
    if (std::strcmp(n, nome) == 0) return true;
  return false;
}

enum class Destinazione { testo, salta, tabella_font, tabella_colori };

// Everything a group carries and restores at its end.
struct Stato {
  Destinazione destinazione = Destinazione::testo;
  bool grassetto = false;
  bool corsivo = false;
  bool sottolineato = false;
  bool barrato = false;
  int apice = 0;            // 1 superscript, −1 subscript
  int mezzi_punti = 24;     // character size in half-points (12 points unless stated)
  int colore = 0;           // index in the colour table; 0 = automatic
  int font = -1;            // number in the font table; −1 = the default font
  int salto_unicode = 1;    // characters after \uN that stand in for it
  Qt::Alignment allineamento = Qt::AlignLeft;
  bool in_tabella = false;

  // Compares just what formato turns into character format. Alignment, table state and destination
  // are left out, as they must not split a run.
  bool stesso_formato(const Stato& o) const {
    return grassetto == o.grassetto && corsivo == o.corsivo && sottolineato == o.sottolineato &&
           barrato == o.barrato && apice == o.apice && mezzi_punti == o.mezzi_punti && colore == o.colore &&
           font == o.font;
  }
};

// Reads one document in one pass. The stack starts with a base state below the outer group and is
// never emptied, so stato() is always valid. The byte array must outlive the reader, which keeps
// only a pointer into it.
class LettoreRtf {
public:
  // inizio: the position of the outer group's opening brace.
  LettoreRtf(QTextDocument& documento, const QByteArray& rtf, qsizetype inizio)
      : cursore_(&documento), dati_(rtf.constData()), n_(size_t(rtf.size())), i_(size_t(inizio)) {
    pila_.emplace_back();
  }

  void leggi() {
    while (i_ < n_) {
      const char c = dati_[i_++];
      if (c == '{') apri_gruppo();
      else if (c == '}') chiudi_gruppo();
      else if (c == '\\') controllo();
      else if (c != '\r' && c != '\n') carattere(uint8_t(c));
    }
    scarica();
    // The last paragraph mark ends the last paragraph; it opens no new one.
    if (!paragrafo_ha_testo_ && cursore_.document()->blockCount() > 1) {
      cursore_.movePosition(QTextCursor::End);
      cursore_.deletePreviousChar();
    }
  }

private:
  static constexpr size_t profondita_massima = 4096;
  static constexpr int lunghezza_massima_parola = 32;

  Stato& stato() { return pila_.back(); }

  void apri_gruppo() {
    scarica();
    da_saltare_ = 0;
    if (pila_.size() < profondita_massima) pila_.push_back(pila_.back());
    else ++gruppi_oltre_limite_;
  }

  void chiudi_gruppo() {
    scarica();
    da_saltare_ = 0;
    if (gruppi_oltre_limite_ > 0) {
      --gruppi_oltre_limite_;
      return;
    }
    if (pila_.size() <= 1) return;  // a closing brace too many
    // Catches a font name that lacks its closing semicolon. It must come before the pop, after
    // which the destination may be another one.
    if (stato().destinazione == Destinazione::tabella_font) registra_font();
    pila_.pop_back();
  }

  // A backslash has been read.
  void controllo() {
    if (i_ >= n_) return;
    const char c = dati_[i_];
    if (!lettera(c)) {
      ++i_;
      simbolo(c);
      return;
    }
    char nome[lunghezza_massima_parola + 1];
    int lunghezza = 0;
    while (i_ < n_ && lettera(dati_[i_])) {
      // A longer name is cut to fit the buffer but still read to its end, so its tail does not
      // appear as text.
      if (lunghezza < lunghezza_massima_parola) nome[lunghezza++] = dati_[i_];
      ++i_;
    }
    nome[lunghezza] = '\0';
    bool ha_parametro = false;
    bool negativo = false;
    int64_t parametro = 0;
    // A minus sign belongs to the word only when a digit follows; otherwise it is text.
    if (i_ < n_ && dati_[i_] == '-' && i_ + 1 < n_ && cifra(dati_[i_ + 1])) {
      negativo = true;
      ++i_;
    }
    while (i_ < n_ && cifra(dati_[i_])) {
      ha_parametro = true;
      // The last step allowed, from 999999999, can reach 9999999999, which is why the sum has 64
      // bits.
      if (parametro < 1000000000) parametro = parametro * 10 + (dati_[i_] - '0');
      ++i_;
    }
    // One space ends the word and is not text: "\fs24 Ciao" gives the word "fs" with 24 and then
    // "Ciao".
    if (i_ < n_ && dati_[i_] == ' ') ++i_;
    // Numbers beyond any meaningful value are held at a limit that no control word accepts.
    parametro = std::min<int64_t>(parametro, 1000000000);
    parola(nome, ha_parametro, int(negativo ? -parametro : parametro));
  }

  void simbolo(char c) {
    if (c == '\'') {
      int valore = -1;
      // For \'e0 the digits are 14 and 0, so the value is 224, the letter à. Without two valid
      // digits nothing is consumed, and what follows is read as ordinary text.
      if (i_ + 2 <= n_) {
        const int alto = valore_esadecimale(dati_[i_]);
        const int basso = valore_esadecimale(dati_[i_ + 1]);
        if (alto >= 0 && basso >= 0) {
          valore = alto * 16 + basso;
          i_ += 2;
        }
      }
      if (da_saltare_ > 0) {
        --da_saltare_;
        return;
      }
      if (valore >= 0) testo_destinazione(da_cp1252(uint8_t(valore)));
      return;
    }
    if (da_saltare_ > 0) {
      --da_saltare_;
      return;
    }
    switch (c) {
      case '*':
        // An ignorable destination: nothing in it is text we show.
        if (pila_.size() > 1) stato().destinazione = Destinazione::salta;
        break;
      case '{': case '}': case '\\': testo_destinazione(QChar(char16_t(uint8_t(c)))); break;
      case '~': testo_destinazione(QChar(char16_t(0x00A0))); break;   // no-break space
      case '_': testo_destinazione(QChar(char16_t(0x2011))); break;   // no-break hyphen
      case '-': break;                                                // optional hyphen
      case '\n': case '\r': if (stato().destinazione == Destinazione::testo) paragrafo(); break;
      default: break;
    }
  }

  void parola(const char* nome, bool ha_parametro, int parametro) {
    if (std::strcmp(nome, "bin") == 0) {
      // Raw binary data follows; it is never text.
      if (ha_parametro && parametro > 0) i_ += std::min(size_t(parametro), n_ - i_);
      return;
    }
    if (da_saltare_ > 0) {
      --da_saltare_;
      return;
    }
    // The reference holds for the whole method, since nothing called from here pushes or pops a
    // state.
    Stato& s = stato();
    if (s.destinazione == Destinazione::salta) return;
    if (destinazione_saltata(nome)) {
      // The group's own state is marked, so its closing brace brings the previous destination back
      // and inner groups inherit the skipping.
      if (pila_.size() > 1) s.destinazione = Destinazione::salta;
      return;
    }
    const auto e = [nome](const char* parola) { return std::strcmp(nome, parola) == 0; };
    // A switch word is on without a number or with one other than 0: \b and \b1 turn bold on, \b0
    // turns it off.
    const bool acceso = !ha_parametro || parametro != 0;

    if (e("fonttbl")) { s.destinazione = Destinazione::tabella_font; font_in_lettura_ = -1; nome_font_.clear(); return; }
    if (e("colortbl")) { s.destinazione = Destinazione::tabella_colori; colore_in_lettura_ = {}; return; }
    if (s.destinazione == Destinazione::tabella_font) {
      if (e("f")) {
        // Entries may follow each other without braces, so a new number first stores the name
        // gathered for the one before.
        registra_font();
        font_in_lettura_ = parametro;
      }
      return;
    }
    if (s.destinazione == Destinazione::tabella_colori) {
      const int componente = std::clamp(parametro, 0, 255);
      if (e("red")) colore_in_lettura_.r = componente;
      else if (e("green")) colore_in_lettura_.g = componente;
      else if (e("blue")) colore_in_lettura_.b = componente;
      else return;
      colore_in_lettura_.definito = true;
      return;
    }

    // Text and its formatting.
    if (e("par") || e("sect") || e("page")) paragrafo();
    else if (e("line")) aggiungi(QChar(char16_t(0x2028)));
    else if (e("tab")) aggiungi(QChar('\t'));
    else if (e("cell") || e("nestcell")) cella();
    else if (e("row") || e("nestrow")) riga();
    else if (e("u")) {
      if (parametro >= -32768 && parametro <= 65535) {
        const int codice = parametro < 0 ? parametro + 65536 : parametro;
        if (codice != 0) testo_destinazione(QChar(char16_t(codice)));
      }
      da_saltare_ = s.salto_unicode;
    } else if (e("uc")) s.salto_unicode = std::clamp(parametro, 0, 16);
    else if (e("b")) s.grassetto = acceso;
    else if (e("i")) s.corsivo = acceso;
    else if (e("ulnone")) s.sottolineato = false;
    else if (std::strncmp(nome, "ul", 2) == 0 && !e("ulc")) s.sottolineato = acceso;
    else if (e("strike")) s.barrato = acceso;
    else if (e("super")) s.apice = 1;
    else if (e("sub")) s.apice = -1;
    else if (e("nosupersub")) s.apice = 0;
    else if (e("fs")) s.mezzi_punti = ha_parametro ? std::clamp(parametro, 2, 3200) : 24;
    else if (e("cf")) s.colore = std::max(parametro, 0);
    else if (e("f")) s.font = parametro;
    else if (e("deff")) font_predefinito_ = parametro;
    else if (e("plain")) {
      s.grassetto = s.corsivo = s.sottolineato = s.barrato = false;
      s.apice = 0;
      s.mezzi_punti = 24;
      s.colore = 0;
      s.font = -1;
    } else if (e("pard")) {
      s.allineamento = Qt::AlignLeft;
      s.in_tabella = false;
    } else if (e("ql")) s.allineamento = Qt::AlignLeft;
    else if (e("qc")) s.allineamento = Qt::AlignHCenter;
    else if (e("qr")) s.allineamento = Qt::AlignRight;
    else if (e("qj")) s.allineamento = Qt::AlignJustify;
    else if (e("intbl")) s.in_tabella = true;
    else if (e("emdash")) aggiungi(QChar(char16_t(0x2014)));
    else if (e("endash")) aggiungi(QChar(char16_t(0x2013)));
    else if (e("bullet")) aggiungi(QChar(char16_t(0x2022)));
    else if (e("lquote")) aggiungi(QChar(char16_t(0x2018)));
    else if (e("rquote")) aggiungi(QChar(char16_t(0x2019)));
    else if (e("ldblquote")) aggiungi(QChar(char16_t(0x201C)));
    else if (e("rdblquote")) aggiungi(QChar(char16_t(0x201D)));
    else if (e("emspace")) aggiungi(QChar(char16_t(0x2003)));
    else if (e("enspace")) aggiungi(QChar(char16_t(0x2002)));
    // Every other control word is formatting we do not show, or unknown: ignored.
  }

  void carattere(uint8_t b) {
    if (da_saltare_ > 0) {
      --da_saltare_;
      return;
    }
    // The tab is the one control byte that counts as text.
    if (b < 0x20 && b != '\t') return;
    testo_destinazione(da_cp1252(b));
  }

  // A character as the current destination takes it.
  void testo_destinazione(QChar c) {
    switch (stato().destinazione) {
      case Destinazione::testo: aggiungi(c); break;
      case Destinazione::salta: break;
      case Destinazione::tabella_font:
        // The semicolon ends a name, and registra_font clears the buffer, so the closing brace
        // right after it finds nothing to store.
        if (c == QLatin1Char(';')) registra_font();
        else nome_font_ += c;
        break;
      case Destinazione::tabella_colori:
        if (c == QLatin1Char(';')) {
          const auto& k = colore_in_lettura_;
          // An entry without components becomes an invalid colour, meaning automatic.
          // ";\red255\green0\blue0;" thus gives automatic at index 0 and red at index 1, the one
          // \cf1 selects.
          colori_.push_back(k.definito ? QColor(k.r, k.g, k.b) : QColor());
          colore_in_lettura_ = {};
        }
        break;
    }
  }

  void registra_font() {
    const QString nome = nome_font_.trimmed();
    if (font_in_lettura_ >= 0 && !nome.isEmpty()) font_[font_in_lettura_] = nome;
    nome_font_.clear();
  }

  // Text of the document, collected into runs of one format.
  void aggiungi(QChar c) {
    const Stato& s = stato();
    // Flushed before the new character joins, so the pending text always has a single format.
    if (!in_sospeso_.isEmpty() && !s.stesso_formato(formato_in_sospeso_)) scarica();
    if (in_sospeso_.isEmpty()) formato_in_sospeso_ = s;
    // The first character fixes the paragraph's alignment; the cursor is already in its block,
    // since nuovo_blocco flushed the text before.
    if (!paragrafo_ha_testo_) {
      imposta_allineamento(s.allineamento);
      paragrafo_ha_testo_ = true;
    }
    // Cells ended before this text are separated from it by tabs.
    for (; celle_in_sospeso_ > 0; --celle_in_sospeso_) in_sospeso_ += QLatin1Char('\t');
    in_sospeso_ += c;
  }

  void scarica() {
    if (in_sospeso_.isEmpty()) return;
    cursore_.insertText(in_sospeso_, formato(formato_in_sospeso_));
    in_sospeso_.clear();
  }

  QTextCharFormat formato(const Stato& s) const {
    QTextCharFormat f;
    f.setFontWeight(s.grassetto ? QFont::Bold : QFont::Normal);
    f.setFontItalic(s.corsivo);
    f.setFontUnderline(s.sottolineato);
    f.setFontStrikeOut(s.barrato);
    if (s.apice != 0)
      f.setVerticalAlignment(s.apice > 0 ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignSubScript);
    f.setFontPointSize(s.mezzi_punti / 2.0);
    // Looked up when the run is inserted, so a \deff that stands before the font table still finds
    // its font. A number not in the table sets no family, and the document's default font applies.
    const auto font = font_.find(s.font >= 0 ? s.font : font_predefinito_);
    if (font != font_.end()) f.setFontFamilies(QStringList{font->second});
    if (s.colore > 0 && size_t(s.colore) < colori_.size() && colori_[size_t(s.colore)].isValid())
      f.setForeground(colori_[size_t(s.colore)]);
    return f;
  }

  void imposta_allineamento(Qt::Alignment allineamento) {
    QTextBlockFormat blocco = cursore_.blockFormat();
    // insertBlock carries the previous block's format over, so a paragraph after a centred one
    // starts centred and must be set back.
    if (blocco.alignment() != allineamento) {
      blocco.setAlignment(allineamento);
      cursore_.setBlockFormat(blocco);
    }
  }

  void paragrafo() {
    if (stato().in_tabella) {
      // A cell's paragraphs stay on the row's line.
      aggiungi(QLatin1Char(' '));
      return;
    }
    nuovo_blocco();
  }

  void nuovo_blocco() {
    scarica();
    // A paragraph without text never passed through aggiungi, so it gets its alignment here.
    if (!paragrafo_ha_testo_) imposta_allineamento(stato().allineamento);
    cursore_.insertBlock();
    paragrafo_ha_testo_ = false;
    celle_in_sospeso_ = 0;
  }

  void cella() {
    scarica();
    ++celle_in_sospeso_;
  }

  void riga() {
    celle_in_sospeso_ = 0;  // the row's last cell needs no separator
    nuovo_blocco();
  }

  QTextCursor cursore_;
  const char* dati_;
  size_t n_;
  size_t i_;
  std::vector<Stato> pila_;
  size_t gruppi_oltre_limite_ = 0;
  int da_saltare_ = 0;

  std::map<int, QString> font_;
  int font_predefinito_ = -1;
  int font_in_lettura_ = -1;
  QString nome_font_;

  struct ColoreInLettura {
    int r = 0, g = 0, b = 0;
    bool definito = false;
  } colore_in_lettura_;
  std::vector<QColor> colori_;

  QString in_sospeso_;
  Stato formato_in_sospeso_;
  bool paragrafo_ha_testo_ = false;
  int celle_in_sospeso_ = 0;
};

// Position of the opening "{\rtf" after leading blanks, −1 when the data is not rich text.
qsizetype inizio_rtf(const QByteArray& dati) {
  qsizetype i = 0;
  while (i < dati.size() && (dati[i] == ' ' || dati[i] == '\t' || dati[i] == '\r' || dati[i] == '\n')) ++i;
  // Compares five bytes only, so any version digit after "rtf" is accepted. Data too short gives a
  // shorter piece and therefore −1.
  return dati.mid(i, 5) == "{\\rtf" ? i : -1;
}

}  // namespace

bool carica_rtf(QTextDocument& documento, const QByteArray& rtf) {
  const bool annulla = documento.isUndoRedoEnabled();
  // Keeps the loading out of the undo history; the caller's setting is put back at the end.
  documento.setUndoRedoEnabled(false);
  documento.clear();
  const qsizetype inizio = inizio_rtf(rtf);
  const bool riconosciuto = inizio >= 0;
  if (riconosciuto) {
    LettoreRtf lettore(documento, rtf, inizio);
    lettore.leggi();
  }
  documento.setUndoRedoEnabled(annulla);
  // On false the document has been emptied, not left as it was.
  return riconosciuto;
}

bool carica_testo_semplice(QTextDocument& documento, const QByteArray& cp1252) {
  QString testo;
  testo.reserve(cp1252.size());
  for (qsizetype i = 0; i < cp1252.size(); ++i) {
    const uint8_t b = uint8_t(cp1252[i]);
    // "a\r\nb\rc" becomes three lines: a carriage return gives the line break and swallows a line
    // feed right after it. A lone line feed passes through as itself, and null bytes are dropped.
    if (b == '\r') {
      testo += QLatin1Char('\n');
      if (i + 1 < cp1252.size() && cp1252[i + 1] == '\n') ++i;
    } else if (b != 0) {
      testo += da_cp1252(b);
    }
  }
  const bool annulla = documento.isUndoRedoEnabled();
  documento.setUndoRedoEnabled(false);
  documento.setPlainText(testo);
  documento.setUndoRedoEnabled(annulla);
  return true;
}

}  // namespace vardomix
