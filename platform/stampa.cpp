#include "platform/stampa.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QStringList>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>
#include <QTextFrame>

#include <memory>
#include <optional>
#include <string_view>

#include "platform/file_vb.h"
#include "platform/orologio.h"
#include "platform/percorsi.h"
#include "platform/rtf.h"
#include "platform/testo.h"

namespace vardomix {

namespace {

// Larger files are not text the program prints.
constexpr qint64 dimensione_massima_file = qint64(32) << 20;

struct StatoStampa {
  QString stampante_scelta;                 // from the set-up dialog
  std::optional<QPageLayout> impaginazione; // from the set-up dialog
  int copie = 1;
  QPrinter::ColorMode colore = QPrinter::Color;
  QString cartella_pdf;
  QString ultimo_pdf;
  std::function<bool()> risposta;
};

StatoStampa& stato() {
  static StatoStampa s;
  return s;
}

// The printer that printing uses: the chosen one while it exists, else the default.
QString nome_stampante() {
  const QStringList nomi = QPrinterInfo::availablePrinterNames();
  if (nomi.isEmpty()) return {};
  if (!stato().stampante_scelta.isEmpty() && nomi.contains(stato().stampante_scelta)) return stato().stampante_scelta;
  const QString predefinita = QPrinterInfo::defaultPrinterName();
  if (!predefinita.isEmpty() && nomi.contains(predefinita)) return predefinita;
  return nomi.first();
}

std::string da_qt(const QString& testo) { return cp1252_da_utf8(testo.toStdString()); }

// "yyyymmdd" of today, from the program's clock.
QString data_file() {
  const QDate data = QDate::fromString(QString::fromStdString(data_breve()), QStringLiteral("dd/MM/yyyy"));
  return (data.isValid() ? data : QDate::currentDate()).toString(QStringLiteral("yyyyMMdd"));
}

const QMarginsF margini_mm(15, 15, 15, 15);

// The PDF writer does not notice a failed write (a full disk cuts the file short without a
// word): the job is written to a temporary beside the file, and only a whole PDF, flushed to
// disk, takes the file's name.
QString temporaneo_pdf(const QString& file) {
  return QString::fromStdString(nuovo_temporaneo(file.toStdString()));
}

// A whole PDF: its header, and at its end the cross-reference offset pointing at the table.
bool pdf_intero(const std::vector<uint8_t>& dati) {
  const std::string_view t(reinterpret_cast<const char*>(dati.data()), dati.size());
  if (t.substr(0, 5) != "%PDF-") return false;
  size_t fine = t.size();
  while (fine > 0 && std::string_view(" \t\r\n").find(t[fine - 1]) != std::string_view::npos) --fine;
  if (fine < 5 || t.substr(fine - 5, 5) != "%%EOF") return false;
  const size_t startxref = t.rfind("startxref", fine);
  if (startxref == std::string_view::npos) return false;
  size_t i = startxref + 9;
  while (i < fine && std::string_view(" \t\r\n").find(t[i]) != std::string_view::npos) ++i;
  uint64_t posizione = 0;
  size_t cifre = 0;
  for (; i < fine && t[i] >= '0' && t[i] <= '9' && cifre < 19; ++i, ++cifre) posizione = posizione * 10 + uint64_t(t[i] - '0');
  return cifre > 0 && posizione < startxref && t.substr(size_t(posizione), 4) == "xref";
}

// The end of a job printed to PDF: the temporary becomes the file when the job went well and
// the PDF is whole on disk; otherwise it goes, and the job failed.
bool chiudi_pdf(const QString& temporaneo, bool riuscita) {
  const std::string t = temporaneo.toStdString();
  if (t.empty()) return false;
  if (!riuscita) {
    elimina_file(t);
    return false;
  }
  const std::string destinazione = destinazione_temporaneo(t);
  if (destinazione.empty() || !conferma_temporaneo(t, pdf_intero)) return false;
  stato().ultimo_pdf = QString::fromStdString(destinazione);
  return true;
}

// A job that ends before its output: its temporary goes.
bool scarta_pdf(const QPrinter& stampante) {
  if (stampante.outputFormat() == QPrinter::PdfFormat && !stampante.outputFileName().isEmpty())
    elimina_file(stampante.outputFileName().toStdString());
  return false;
}

// Points the printer at the real printer or at a new PDF file. False when neither is possible.
bool prepara(QPrinter& stampante) {
  stato().ultimo_pdf.clear();
  const QString nome = nome_stampante();
  if (!nome.isEmpty()) {
    stampante.setPrinterName(nome);
    if (stato().impaginazione && nome == stato().stampante_scelta) {
      stampante.setPageLayout(*stato().impaginazione);
      stampante.setCopyCount(stato().copie);
      stampante.setColorMode(stato().colore);
    } else {
      stampante.setPageMargins(margini_mm, QPageLayout::Millimeter);
    }
    return true;
  }
  QString cartella = stato().cartella_pdf;
  if (cartella.isEmpty()) cartella = QString::fromStdString(cartella_base_nativa());
  if (cartella.isEmpty()) cartella = QCoreApplication::applicationDirPath();
  const QDir dir(cartella);
  if (!dir.exists()) return false;
  const QString radice = QStringLiteral("stampa_") + data_file() + QStringLiteral("_");
  QString file;
  for (int n = 1; n <= 100000; ++n) {
    const QString candidato = dir.filePath(radice + QString::number(n) + QStringLiteral(".pdf"));
    if (!QFileInfo::exists(candidato)) {
      file = candidato;
      break;
    }
  }
  if (file.isEmpty()) return false;
  const QString temporaneo = temporaneo_pdf(file);
  if (temporaneo.isEmpty()) return false;
  stampante.setOutputFormat(QPrinter::PdfFormat);
  stampante.setOutputFileName(temporaneo);
  stampante.setPageSize(QPageSize(QPageSize::A4));
  stampante.setPageMargins(margini_mm, QPageLayout::Millimeter);
  return true;
}

// Ends the job; a PDF takes its name once it is whole on disk, and records where it went.
bool concludi(QPrinter& stampante, QPainter& pittore, bool finora = true) {
  const bool riuscita = pittore.end() && stampante.printerState() != QPrinter::Error && finora;
  if (stampante.outputFormat() != QPrinter::PdfFormat) return riuscita;
  return chiudi_pdf(stampante.outputFileName(), riuscita);
}

QSizeF area_pagina(const QPrinter& stampante) {
  return stampante.pageLayout().paintRectPixels(stampante.resolution()).size();
}

// Lays out a copy of the document on the printer's pages, less `margine` device pixels on
// every side, and paints it page after page. The copy keeps the document on screen in its
// own layout. The margin is the painter's offset, not the document frame's: the layout
// would scale a frame margin by the printer's resolution over the screen's (12.5 times at
// 1200 dpi), leaving a sliver of page for the text. False when a new page failed.
bool disegna_impaginato(const QTextDocument& documento, QPrinter& stampante, QPainter& pittore, double margine) {
  std::unique_ptr<QTextDocument> copia(documento.clone());
  // The application font is sized in screen pixels; on a 1200 dpi page that would be a
  // few hundredths of an inch, so it becomes the same size in points (96 dpi screen).
  QFont carattere = copia->defaultFont();
  if (carattere.pixelSize() > 0) {
    carattere.setPointSizeF(carattere.pixelSize() * 72.0 / 96.0);
    copia->setDefaultFont(carattere);
  }
  copia->documentLayout()->setPaintDevice(&stampante);
  QTextFrameFormat cornice = copia->rootFrame()->frameFormat();
  cornice.setMargin(0);
  copia->rootFrame()->setFrameFormat(cornice);
  const QSizeF area = area_pagina(stampante);
  const QSizeF pagina(area.width() - 2 * margine, area.height() - 2 * margine);
  copia->setPageSize(pagina);

  const int pagine = copia->pageCount();
  for (int i = 0; i < pagine; ++i) {
    if (i > 0 && !stampante.newPage()) return false;
    const QRectF vista(0, i * pagina.height(), pagina.width(), pagina.height());
    pittore.save();
    pittore.translate(margine, margine - vista.top());
    pittore.setClipRect(vista);
    QAbstractTextDocumentLayout::PaintContext contesto;
    contesto.clip = vista;
    contesto.palette.setColor(QPalette::Text, Qt::black);
    copia->documentLayout()->draw(&pittore, contesto);
    pittore.restore();
  }
  return true;
}

}  // namespace

std::vector<std::string> elenco_stampanti() {
  std::vector<std::string> elenco;
  for (const QString& nome : QPrinterInfo::availablePrinterNames()) elenco.push_back(da_qt(nome));
  return elenco;
}

bool stampante_installata() { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

std::string stampante_corrente() { return da_qt(nome_stampante()); }

bool mostra_impostazione_stampante() {
  if (!stampante_installata()) return false;
  if (stato().risposta) return stato().risposta();
  QPrinter stampante(QPrinter::HighResolution);
  if (!prepara(stampante)) return false;
  QPrintDialog dialogo(&stampante, QApplication::activeWindow());
  if (dialogo.exec() != QDialog::Accepted) return false;
  stato().stampante_scelta = stampante.printerName();
  stato().impaginazione = stampante.pageLayout();
  stato().copie = stampante.copyCount();
  stato().colore = stampante.colorMode();
  return true;
}

void imposta_risposta_impostazione_stampante(std::function<bool()> risposta) {
  stato().risposta = std::move(risposta);
}

void imposta_cartella_pdf(const std::string& cartella_nativa) {
  stato().cartella_pdf = QString::fromStdString(cartella_nativa);
}

std::string ultimo_file_pdf() { return stato().ultimo_pdf.toStdString(); }

bool stampa_documento(const QTextDocument& documento) {
  QPrinter stampante(QPrinter::HighResolution);
  if (!prepara(stampante)) return false;
  QPainter pittore;
  if (!pittore.begin(&stampante)) return scarta_pdf(stampante);
  // The page margins are the printer's.
  if (!disegna_impaginato(documento, stampante, pittore, 0)) {
    pittore.end();
    return scarta_pdf(stampante);
  }
  return concludi(stampante, pittore);
}

bool stampa_file_testo(const std::string& percorso_nativo) {
  QFile file(QString::fromStdString(percorso_nativo));
  const QFileInfo info(file);
  if (!info.isFile() || info.size() > dimensione_massima_file || !file.open(QIODevice::ReadOnly)) return false;
  const QByteArray dati = file.read(dimensione_massima_file + 1);
  if (dati.size() > dimensione_massima_file) return false;

  QTextDocument documento;
  QFont carattere;
  if (info.suffix().compare(QStringLiteral("rtf"), Qt::CaseInsensitive) == 0) {
    if (!carica_rtf(documento, dati)) return false;
    carattere = QFont(QStringLiteral("Times New Roman"));
    carattere.setPointSizeF(12);
  } else {
    carica_testo_semplice(documento, dati);
    carattere = QFont(QStringLiteral("Courier New"));
    carattere.setPointSizeF(10);
    carattere.setStyleHint(QFont::Monospace);
  }
  documento.setDefaultFont(carattere);
  return stampa_documento(documento);
}

bool stampa_superficie(const Superficie& superficie) {
  if (superficie.vuota()) return false;
  const QImage immagine(reinterpret_cast<const uchar*>(superficie.dati()), superficie.larghezza(),
                        superficie.altezza(), qsizetype(superficie.larghezza()) * 4, QImage::Format_RGB32);
  QPrinter stampante(QPrinter::HighResolution);
  if (!prepara(stampante)) return false;
  QPainter pittore;
  if (!pittore.begin(&stampante)) return scarta_pdf(stampante);
  const QSizeF area = area_pagina(stampante);
  const double scala = std::min(area.width() / immagine.width(), area.height() / immagine.height());
  const QSizeF dimensione(immagine.width() * scala, immagine.height() * scala);
  pittore.drawImage(QRectF(QPointF((area.width() - dimensione.width()) / 2, 0), dimensione), immagine);
  return concludi(stampante, pittore);
}

}  // namespace vardomix

// --- the printer object -------------------------------------------------------------------

namespace vardomix {

namespace {

constexpr double mm_per_pollice = 25.4;
constexpr double larghezza_a4_mm = 210;
constexpr double altezza_a4_mm = 297;

QString da_1252(const std::string& s) { return QString::fromStdString(utf8_da_cp1252(s)); }

// Tabs to the next column of eight, as a fixed-pitch printout expects.
QString espandi_tabulazioni(const QString& riga) {
  if (!riga.contains(QLatin1Char('\t'))) return riga;
  QString r;
  for (const QChar c : riga) {
    if (c == QLatin1Char('\t')) {
      do r += QLatin1Char(' ');
      while (r.size() % 8 != 0);
    } else {
      r += c;
    }
  }
  return r;
}

}  // namespace

struct OggettoStampante::Lavoro {
  QPrinter stampante{QPrinter::HighResolution};
  QPainter pittore;
  bool disegna = false;          // the painter is on the job
  bool pagina_in_sospeso = false; // a new page is due before the next output
  bool errore = false;
};

OggettoStampante Printer;

OggettoStampante::OggettoStampante() = default;
OggettoStampante::~OggettoStampante() = default;

void OggettoStampante::ScaleMode(int modo) {
  modo_scala_ = modo;
  ScaleLeft = 0;
  ScaleTop = 0;
}

double OggettoStampante::mm_per_unita() const {
  switch (modo_scala_) {
    case vbMillimeters: return 1.0;
    case vbPixels: return mm_per_pollice / 96.0;
    default: return mm_per_pollice / 1440.0;  // twips
  }
}

// The real printer's printable area; the whole sheet for PDF output and for the recorder.
double OggettoStampante::larghezza_area_mm() const {
  if (registro_ || !stampante_installata()) return larghezza_a4_mm;
  QPrinter p;
  const QString pdf = stato().ultimo_pdf;
  if (!prepara(p)) return larghezza_a4_mm;
  stato().ultimo_pdf = pdf;
  return p.pageLayout().paintRect(QPageLayout::Millimeter).width();
}

double OggettoStampante::altezza_area_mm() const {
  if (registro_ || !stampante_installata()) return altezza_a4_mm;
  QPrinter p;
  const QString pdf = stato().ultimo_pdf;
  if (!prepara(p)) return altezza_a4_mm;
  stato().ultimo_pdf = pdf;
  return p.pageLayout().paintRect(QPageLayout::Millimeter).height();
}

double OggettoStampante::ScaleWidth() const { return larghezza_area_mm() / mm_per_unita(); }
double OggettoStampante::ScaleHeight() const { return altezza_area_mm() / mm_per_unita(); }

OggettoStampante::Lavoro& OggettoStampante::lavoro() {
  if (!lavoro_) lavoro_ = std::make_unique<Lavoro>();
  return *lavoro_;
}

// Starts the job's painting when it has not yet begun, and turns a pending page.
bool OggettoStampante::pronto_a_disegnare() {
  Lavoro& l = lavoro();
  if (l.errore) return false;
  if (!l.disegna) {
    if (!prepara(l.stampante)) {
      l.errore = true;
      return false;
    }
    if (l.stampante.outputFormat() == QPrinter::PdfFormat) l.stampante.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    else l.stampante.setFullPage(false);
    if (!l.pittore.begin(&l.stampante)) {
      l.errore = true;
      return false;
    }
    l.disegna = true;
    l.pagina_in_sospeso = false;
  }
  if (l.pagina_in_sospeso) {
    l.pagina_in_sospeso = false;
    if (!l.stampante.newPage()) {
      l.errore = true;
      return false;
    }
  }
  return true;
}

std::vector<std::pair<size_t, size_t>> pezzi_riga_stampata(std::u16string_view riga, const std::vector<double>& larghezze,
                                                         double prima, double seguenti) {
  const auto bianco = [&](size_t i) { return QChar(riga[i]).isSpace(); };
  std::vector<std::pair<size_t, size_t>> pezzi;
  size_t inizio = 0, fine = riga.size();
  double spazio_disponibile = prima;
  for (;;) {
    // The longest start that fits, and the last blank after its first character up to the
    // first character that does not fit.
    size_t n = inizio;
    double x = 0;
    size_t blank = std::u16string_view::npos;
    while (n < fine && x + larghezze[n] <= spazio_disponibile) {
      if (riga[n] == u' ' && n > inizio) blank = n;
      x += larghezze[n++];
    }
    if (n >= fine || spazio_disponibile <= 0) {
      pezzi.emplace_back(inizio, fine);
      return pezzi;
    }
    if (n == inizio) n = inizio + 1;
    if (n < fine && riga[n] == u' ') blank = n;
    if (blank != std::u16string_view::npos) n = blank;
    pezzi.emplace_back(inizio, n);
    inizio = n;
    while (inizio < fine && bianco(inizio)) ++inizio;
    while (fine > inizio && bianco(fine - 1)) --fine;
    if (inizio >= fine) return pezzi;
    spazio_disponibile = seguenti;
  }
}

void OggettoStampante::Print(const std::string& testo) {
  QFont carattere(da_1252(FontName));
  carattere.setPointSizeF(FontSize > 0 ? FontSize : 10);
  carattere.setBold(FontBold);
  if (FontName.find("Courier") != std::string::npos) carattere.setStyleHint(QFont::Monospace);
  // Line height in mm: the spacing of the usual printer fonts (1.15 em), the same on every
  // printer and for the recorder.
  const double altezza_riga_mm = carattere.pointSizeF() * 1.15 / 72.0 * mm_per_pollice;
  const double unita = mm_per_unita();

  // The printable area, asked of the printer once for the whole text.
  const double area_larghezza = larghezza_area_mm(), area_altezza = altezza_area_mm();
  const QString tutto = da_1252(testo);
  const QStringList righe = tutto.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
  std::vector<double> larghezze;
  for (const QString& grezza : righe) {
    const QString riga = espandi_tabulazioni(grezza);
    // A line wider than the paper goes on below, broken at a blank where it can be: the
    // chunks are found once, from the width of each character, before anything is drawn.
    std::vector<std::pair<size_t, size_t>> pezzi{{0, size_t(riga.size())}};
    if (!registro_ && !riga.isEmpty() && pronto_a_disegnare()) {
      Lavoro& l = lavoro();
      const double px = l.stampante.resolution() / mm_per_pollice;
      const QFontMetricsF m(carattere, &l.stampante);
      larghezze.resize(size_t(riga.size()));
      for (qsizetype i = 0; i < riga.size(); ++i) larghezze[size_t(i)] = m.horizontalAdvance(riga[i]);
      // The room from the current position, and from the left edge for the lines below.
      const double prima = (area_larghezza - (CurrentX - ScaleLeft) * unita - 2) * px;
      const double seguenti = (area_larghezza - (0 - ScaleLeft) * unita - 2) * px;
      pezzi = pezzi_riga_stampata(std::u16string_view(reinterpret_cast<const char16_t*>(riga.utf16()), size_t(riga.size())),
                                  larghezze, prima, seguenti);
    }
    for (const auto& [da, a] : pezzi) {
      const QString pezzo = riga.mid(qsizetype(da), qsizetype(a - da));
      double x_mm = (CurrentX - ScaleLeft) * unita;
      double y_mm = (CurrentY - ScaleTop) * unita;
      if (!pezzo.isEmpty()) {
        if (y_mm + altezza_riga_mm > area_altezza && y_mm > 0) {
          NewPage();
          CurrentY = ScaleTop;
          y_mm = (CurrentY - ScaleTop) * unita;
          x_mm = (CurrentX - ScaleLeft) * unita;
        }
        if (registro_) {
          operazione_stampa o;
          o.tipo = operazione_stampa::testo;
          o.x = x_mm;
          o.y = y_mm;
          o.contenuto = cp1252_da_utf8(pezzo.toStdString());
          o.font = FontName + " " + std::to_string(int(FontSize)) + (FontBold ? " bold" : "");
          registro_->push_back(o);
        } else if (pronto_a_disegnare()) {
          Lavoro& l = lavoro();
          const double px = l.stampante.resolution() / mm_per_pollice;
          l.pittore.setFont(carattere);
          l.pittore.setPen(QColor(rosso_di(ForeColor), verde_di(ForeColor), blu_di(ForeColor)));
          const QFontMetricsF m(carattere, &l.stampante);
          l.pittore.drawText(QPointF(x_mm * px, y_mm * px + m.ascent()), pezzo);
        }
      }
      CurrentX = 0;
      CurrentY += altezza_riga_mm / unita;
    }
  }
}

void OggettoStampante::PaintPicture(const Superficie& immagine, double x, double y, double larghezza,
                                    double altezza) {
  const double unita = mm_per_unita();
  const double x_mm = (x - ScaleLeft) * unita, y_mm = (y - ScaleTop) * unita;
  const double l_mm = larghezza * unita, a_mm = altezza * unita;
  if (registro_) {
    operazione_stampa o;
    o.tipo = operazione_stampa::immagine;
    o.x = x_mm;
    o.y = y_mm;
    o.larghezza = l_mm;
    o.altezza = a_mm;
    registro_->push_back(o);
    return;
  }
  if (immagine.vuota() || !pronto_a_disegnare()) return;
  const QImage q(reinterpret_cast<const uchar*>(immagine.dati()), immagine.larghezza(), immagine.altezza(),
                 qsizetype(immagine.larghezza()) * 4, QImage::Format_RGB32);
  Lavoro& l = lavoro();
  const double px = l.stampante.resolution() / mm_per_pollice;
  l.pittore.setRenderHint(QPainter::SmoothPixmapTransform, true);
  l.pittore.drawImage(QRectF(x_mm * px, y_mm * px, l_mm * px, a_mm * px), q);
}

void OggettoStampante::stampa_testo_ricco(const QTextDocument& documento) {
  if (registro_) {
    operazione_stampa o;
    o.tipo = operazione_stampa::testo_ricco;
    o.contenuto = cp1252_da_utf8(documento.toPlainText().toStdString());
    registro_->push_back(o);
    return;
  }
  if (!pronto_a_disegnare()) return;
  Lavoro& l = lavoro();
  // The sheet of PDF output has no margins of its own: the rich text keeps 15 mm.
  const double margine =
      l.stampante.outputFormat() == QPrinter::PdfFormat ? 15 * l.stampante.resolution() / mm_per_pollice : 0;
  if (!disegna_impaginato(documento, l.stampante, l.pittore, margine)) l.errore = true;
}

void OggettoStampante::NewPage() {
  if (registro_) {
    operazione_stampa o;
    o.tipo = operazione_stampa::nuova_pagina;
    registro_->push_back(o);
  } else if (pronto_a_disegnare()) {
    lavoro().pagina_in_sospeso = true;
  }
  CurrentX = 0;
  CurrentY = 0;
}

bool OggettoStampante::EndDoc() {
  CurrentX = 0;
  CurrentY = 0;
  if (registro_) {
    operazione_stampa o;
    o.tipo = operazione_stampa::fine;
    registro_->push_back(o);
    return true;
  }
  // A job that drew nothing wrote no file either: the last print's file is no longer this one.
  stato().ultimo_pdf.clear();
  if (!lavoro_) return true;
  Lavoro& l = *lavoro_;
  bool riuscita = !l.errore;
  if (l.disegna) riuscita = concludi(l.stampante, l.pittore, riuscita);
  else if (l.errore) scarta_pdf(l.stampante);
  lavoro_.reset();
  return riuscita;
}

void OggettoStampante::registra_in(std::vector<operazione_stampa>* registro) { registro_ = registro; }

int numero_stampanti() { return int(QPrinterInfo::availablePrinterNames().size()); }

bool stampa_disponibile() { return true; }

}  // namespace vardomix
