/*
 * Maps a requested font name to one of three Liberation families, turns a size in points into
 * pixels, and hands out fonts with their metrics from a cache. A request becomes a key of family,
 * pixel height, weight and slant, and a font is built just for a key not met before. The
 * registration of the font files and the cache both remember the application object they were made
 * under, so a different one starts afresh. A guard object raises two counters around each build:
 * one for preparations now open, one for those begun so far.
 */
#include "platform/caratteri.h"

#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>

namespace vardomix {

namespace {

constexpr const char* cartella_liberation = "/usr/share/fonts/truetype/liberation";

enum class Famiglia { sans, mono, serif };

// Font names are plain ASCII; compared without case.
bool stesso_nome(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i] != 0; ++i) {
    const auto minuscola = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
    if (minuscola(static_cast<unsigned char>(a[i])) != minuscola(static_cast<unsigned char>(b[i]))) return false;
  }
  // Both names must end together: "Courier" against "Courier New" leaves the loop at the space of
  // the longer one and compares unequal.
  return i == a.size() && b[i] == 0;
}

Famiglia famiglia_di(const std::string& nome) {
  if (stesso_nome(nome, "Courier New") || stesso_nome(nome, "Courier")) return Famiglia::mono;
  if (stesso_nome(nome, "Times New Roman") || stesso_nome(nome, "Times")) return Famiglia::serif;
  return Famiglia::sans;
}

const char* nome_famiglia(Famiglia f) {
  switch (f) {
    case Famiglia::mono: return "Liberation Mono";
    case Famiglia::serif: return "Liberation Serif";
    default: return "Liberation Sans";
  }
}

QFont::StyleHint suggerimento(Famiglia f) {
  switch (f) {
    case Famiglia::mono: return QFont::Monospace;
    case Famiglia::serif: return QFont::Serif;
    default: return QFont::SansSerif;
  }
}

const QCoreApplication* applicazione_registrata = nullptr;

// The Carattere refers to the two members beside it, so a Voce must stay where it was built; the
// cache holds it by unique_ptr for that. The members are initialised in declaration order: the
// metrics need the font, and the Carattere needs both.
struct Voce {
  explicit Voce(const QFont& f) : font(f), metriche(f), carattere{font, metriche, metriche.ascent() + metriche.descent(), metriche.ascent()} {}
  QFont font;
  QFontMetrics metriche;
  Carattere carattere;
};

using Chiave = std::tuple<int, int, bool, bool>;
struct Cache {
  const QCoreApplication* applicazione = nullptr;
  std::map<Chiave, std::unique_ptr<Voce>> caratteri;
};
// Never destroyed: fonts must not outlive the application's font machinery at exit, and a
// cache built under an earlier application object is simply abandoned.
Cache* cache = nullptr;

bool applicazione_grafica() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

}  // namespace

void registra_caratteri() {
  if (!applicazione_grafica()) return;
  const QCoreApplication* app = QCoreApplication::instance();
  if (applicazione_registrata == app) return;
  applicazione_registrata = app;
  const QDir cartella(QString::fromUtf8(cartella_liberation));
  const QStringList file = cartella.entryList({QStringLiteral("Liberation*.ttf")}, QDir::Files, QDir::Name);
  for (const QString& nome : file) QFontDatabase::addApplicationFont(cartella.filePath(nome));
}

std::string famiglia_carattere(const std::string& nome) { return nome_famiglia(famiglia_di(nome)); }

int pixel_da_punti(double punti) {
  // Written as a negation so that NaN also ends here instead of reaching the cast to int.
  if (!(punti > 0)) return 1;
  // 8 points: 8 * 96 / 72 = 10.67, plus 0.5 is 11.17, so 11 pixels.
  const double pixel = std::floor(punti * 96.0 / 72.0 + 0.5);
  if (pixel < 1) return 1;
  // The upper limit also keeps an infinite or huge size within the range of the cast.
  if (pixel > 4096) return 4096;
  return static_cast<int>(pixel);
}

const Carattere& trova_carattere(const std::string& nome, double punti, bool grassetto, bool corsivo) {
  registra_caratteri();
  const QCoreApplication* app = QCoreApplication::instance();
  if (cache == nullptr || cache->applicazione != app) {
    cache = new Cache;
    cache->applicazione = app;
  }
  const Famiglia famiglia = famiglia_di(nome);
  const int pixel = pixel_da_punti(punti);
  // The key holds what the font is built from, not what was asked: "Arial" at 8 points and
  // "Tahoma" at 8.2 both come to Liberation Sans at 11 pixels and share one entry.
  const Chiave chiave{static_cast<int>(famiglia), pixel, grassetto, corsivo};
  auto trovato = cache->caratteri.find(chiave);
  if (trovato != cache->caratteri.end()) return trovato->second->carattere;

  GuardiaPreparazioneTesto guardia;
  QFont font(QString::fromLatin1(nome_famiglia(famiglia)));
  font.setStyleHint(suggerimento(famiglia));
  font.setPixelSize(pixel);
  font.setBold(grassetto);
  font.setItalic(corsivo);
  // Text is laid out glyph after glyph, without kerning pairs.
  font.setKerning(false);
  // The entry lives on the heap under its unique_ptr, so the returned reference stays valid while
  // further fonts are added to the map.
  return cache->caratteri.emplace(chiave, std::make_unique<Voce>(font)).first->second->carattere;
}

const Carattere* carattere_pronto(const std::string& nome, double punti, bool grassetto, bool corsivo) {
  if (cache == nullptr || cache->applicazione != QCoreApplication::instance()) return nullptr;
  const Chiave chiave{static_cast<int>(famiglia_di(nome)), pixel_da_punti(punti), grassetto, corsivo};
  const auto trovato = cache->caratteri.find(chiave);
  return trovato != cache->caratteri.end() ? &trovato->second->carattere : nullptr;
}

namespace {
int profondita_preparazioni = 0;
long long preparazioni_fatte = 0;
}  // namespace

GuardiaPreparazioneTesto::GuardiaPreparazioneTesto() {
  // The depth falls again when the guard goes, while the total keeps growing; comparing two
  // readings of the total shows whether a preparation began in between.
  ++profondita_preparazioni;
  ++preparazioni_fatte;
}
GuardiaPreparazioneTesto::~GuardiaPreparazioneTesto() { --profondita_preparazioni; }
int preparazioni_testo_in_corso() { return profondita_preparazioni; }
long long preparazioni_testo_fatte() { return preparazioni_fatte; }

std::string famiglia_usata(const Carattere& carattere) { return QFontInfo(carattere.font).family().toStdString(); }

}  // namespace vardomix
