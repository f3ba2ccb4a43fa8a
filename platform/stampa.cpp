#include "platform/stampa.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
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

#include "platform/orologio.h"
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
  stampante.setOutputFormat(QPrinter::PdfFormat);
  stampante.setOutputFileName(file);
  stampante.setPageSize(QPageSize(QPageSize::A4));
  stampante.setPageMargins(margini_mm, QPageLayout::Millimeter);
  return true;
}

// Records where the PDF went once the job has ended well.
bool concludi(QPrinter& stampante, QPainter& pittore) {
  const bool riuscita = pittore.end() && stampante.printerState() != QPrinter::Error;
  if (riuscita && stampante.outputFormat() == QPrinter::PdfFormat) stato().ultimo_pdf = stampante.outputFileName();
  return riuscita;
}

QSizeF area_pagina(const QPrinter& stampante) {
  return stampante.pageLayout().paintRectPixels(stampante.resolution()).size();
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
  if (!pittore.begin(&stampante)) return false;

  // A copy laid out for the printer's resolution and page, so the document on screen keeps
  // its own layout.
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
  cornice.setMargin(0);  // the page margins are the printer's
  copia->rootFrame()->setFrameFormat(cornice);
  const QSizeF pagina = area_pagina(stampante);
  copia->setPageSize(pagina);

  const int pagine = copia->pageCount();
  for (int i = 0; i < pagine; ++i) {
    if (i > 0 && !stampante.newPage()) {
      pittore.end();
      return false;
    }
    const QRectF vista(0, i * pagina.height(), pagina.width(), pagina.height());
    pittore.save();
    pittore.translate(0, -vista.top());
    pittore.setClipRect(vista);
    QAbstractTextDocumentLayout::PaintContext contesto;
    contesto.clip = vista;
    contesto.palette.setColor(QPalette::Text, Qt::black);
    copia->documentLayout()->draw(&pittore, contesto);
    pittore.restore();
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
  if (!pittore.begin(&stampante)) return false;
  const QSizeF area = area_pagina(stampante);
  const double scala = std::min(area.width() / immagine.width(), area.height() / immagine.height());
  const QSizeF dimensione(immagine.width() * scala, immagine.height() * scala);
  pittore.drawImage(QRectF(QPointF((area.width() - dimensione.width()) / 2, 0), dimensione), immagine);
  return concludi(stampante, pittore);
}

}  // namespace vardomix
