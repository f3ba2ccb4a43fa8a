// The desk maps of the manual: for each desk, the installed desk picture (and its further-controls
// panel) with a numbered callout on every element the driver uses, and the table that goes with
// it. The elements and their places come from the installed cab layout file, their sizes from the
// installed sprites, their keys from the installed key file; what each one is called on the desk
// and what it does comes from our tables in data/mappe/. A layout element with no line in the
// table, or a line for an element the layout file does not have, stops the build.
//
//   strumento_mappe <program folder> <data/mappe> <output folder>
//
// Writes <output folder>/<desk>.png, <desk>.md, <desk>.txt (the callouts as numbers, read by the
// tests) and <desk>_senza_richiami.png (the same sheet without callouts, for the tests) for
// e444r, e646, e645, taf and ale642.
#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFont>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "data/tools/comune/primitive.h"
#include "data/tools/comune/scrittura.h"

namespace mappe {

namespace {

constexpr int scala = 2;           // the desk drawn at twice its size
constexpr int margine = 64;        // the band round each picture that holds the numbers
constexpr double raggio = 12.5;    // a numbered disc
constexpr double passo = 2 * raggio + 5;  // the grid of places for the discs

[[noreturn]] void errore(const std::string& messaggio) {
  std::fprintf(stderr, "strumento_mappe: %s\n", messaggio.c_str());
  std::exit(1);
}

std::string leggi_file(const std::string& percorso) {
  QFile f(QString::fromStdString(percorso));
  if (!f.open(QIODevice::ReadOnly)) errore("cannot read " + percorso);
  const QByteArray b = f.readAll();
  return std::string(b.constData(), size_t(b.size()));
}

// The program's files are in code page 1252; letters above 127 are the accented ones.
std::string da_1252(const std::string& s) { return QString::fromLatin1(s.data(), qsizetype(s.size())).toStdString(); }

std::string spazi_via(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

std::vector<std::string> dividi(const std::string& s, const std::string& sep) {
  std::vector<std::string> parti;
  size_t da = 0;
  for (size_t i; (i = s.find(sep, da)) != std::string::npos; da = i + sep.size()) parti.push_back(spazi_via(s.substr(da, i - da)));
  parti.push_back(spazi_via(s.substr(da)));
  return parti;
}

// --- the installed files -----------------------------------------------------------------------

struct voce_layout {
  std::string nome;  // as written in the file (UTF-8)
  int x = 0, y = 0;
};

// The cab layout file: fields separated by commas and line ends, a name in double quotes or bare.
std::vector<voce_layout> leggi_layout(const std::string& percorso) {
  const std::string testo = da_1252(leggi_file(percorso));
  std::vector<std::string> campi;
  std::string campo;
  bool virgolette = false, aperto = false;
  for (char c : testo) {
    if (c == '"') {
      virgolette = !virgolette;
      aperto = true;
    } else if (!virgolette && (c == ',' || c == '\n')) {
      if (aperto || !spazi_via(campo).empty()) campi.push_back(spazi_via(campo));
      campo.clear();
      aperto = false;
    } else if (c != '\r') {
      campo += c;
      if (c != ' ' && c != '\t') aperto = true;
    }
  }
  if (aperto || !spazi_via(campo).empty()) campi.push_back(spazi_via(campo));
  std::vector<voce_layout> voci;
  for (size_t i = 0; i + 2 < campi.size(); i += 3) {
    voce_layout v{campi[i], std::stoi(campi[i + 1]), std::stoi(campi[i + 2])};
    // A later record for the same element overrides the earlier one.
    auto stesso = std::find_if(voci.begin(), voci.end(), [&](const voce_layout& w) { return w.nome == v.nome; });
    if (stesso != voci.end())
      *stesso = v;
    else
      voci.push_back(v);
  }
  return voci;
}

// The name of a key as the manual writes it, from the key file's shift state and key code.
std::string nome_tasto(int maiusc, int codice) {
  std::string t;
  if (maiusc & 2) t += "Ctrl+";
  if (maiusc & 4) t += "Alt+";
  if (maiusc & 1) t += "Shift+";
  static const std::map<int, std::string> nomi = {
      {8, "Backspace"}, {9, "Tab"},         {13, "Enter"},      {19, "Pause"},    {32, "Space"},
      {33, "Page Up"},  {34, "Page Down"},  {35, "End"},        {36, "Home"},     {37, "←"},
      {38, "↑"},        {39, "→"},          {40, "↓"},          {45, "Insert"},   {46, "Delete"},
      {106, "Keypad *"}, {107, "Keypad +"}, {109, "Keypad -"},  {110, "Keypad ."}, {111, "Keypad /"},
  };
  if (auto n = nomi.find(codice); n != nomi.end())
    t += n->second;
  else if ((codice >= '0' && codice <= '9') || (codice >= 'A' && codice <= 'Z'))
    t += char(codice);
  else if (codice >= 96 && codice <= 105)
    t += "Keypad " + std::to_string(codice - 96);
  else if (codice >= 112 && codice <= 123)
    t += "F" + std::to_string(codice - 111);
  else
    t += "key " + std::to_string(codice);
  return t;
}

// The key file: command number → the names of its keys, in the file's order.
std::map<int, std::vector<std::string>> leggi_tasti(const std::string& percorso) {
  std::map<int, std::vector<std::string>> tasti;
  std::istringstream righe(da_1252(leggi_file(percorso)));
  for (std::string riga; std::getline(righe, riga);) {
    if (riga.size() < 3 || riga[0] != '"' || riga[1] != '(') continue;
    const size_t chiusa = riga.find(')'), fine = riga.rfind('"');
    if (chiusa == std::string::npos || fine == 0) continue;
    const std::vector<std::string> numeri = dividi(riga.substr(fine + 1), ",");
    if (numeri.size() != 3) continue;
    const int comando = std::stoi(riga.substr(2, chiusa - 2));
    const std::string nome = nome_tasto(std::stoi(numeri[1]), std::stoi(numeri[2]));
    auto& elenco = tasti[comando];
    if (std::find(elenco.begin(), elenco.end(), nome) == elenco.end()) elenco.push_back(nome);
  }
  return tasti;
}

// --- our table ---------------------------------------------------------------------------------

enum class piano { banco, pannello };

struct voce_tabella {
  std::string nome;
  bool segnato = true;  // false: no callout (not a control or lamp of the desk's driver)
  piano dove = piano::banco;
  std::string sprite;        // the element's picture, its corner at the layout position …
  int dx = 0, dy = 0, w = 0, h = 0;  // … or the rectangle round the position
  bool al_perno = false;  // the leader ends at the position itself (a handle's pivot), not the centre
  std::string scritta, significato;
  std::vector<int> comandi;
  int riga = 0;
  std::string gruppo;  // the panel of the desk it stands on: the callouts are numbered panel by panel
  // What the program paints there at run time, drawn on the map in its place at a ready start:
  // a handle (an arm from the pivot and a 12-sided knob at its end, as the brake valves and the
  // master controller are painted), a knob sprite on the element's track (the levers), the
  // element's own sprite (drawn at every start, as a whistle pull), the digital clock's figures,
  // a read-out's figures, or glyphs laid on a display strip.
  enum class forma { niente, maniglia, pomo, figura, orologio, lettura, glifi } disegno = forma::niente;
  QColor colore_cifre;
  std::string testo;                                 // a read-out's figures
  std::vector<std::pair<std::string, int>> glifi;    // a display's glyphs: file, offset from the corner
  double angolo = 0, r0 = 0, r = 0, r_pomo = 0;  // rad (y downwards, as the desk's painters turn), px
  QColor leva_bordo, leva_interno, pomo_bordo, pomo_interno;
  std::string sprite_pomo;
  double posizione_pomo = 0;  // 0 the bottom of the track, 1 the top
};

struct tabella {
  std::string file, titolo, banco, pannello, layout, tasti, cartella_bmp;
  std::vector<voce_tabella> voci;
};

QColor colore(const std::string& t, const std::string& dove) {
  const QColor c(QString::fromStdString(t));
  if (!c.isValid()) errore(dove + "\"" + t + "\" is not a colour (#rrggbb)");
  return c;
}

// The optional sixth field: what the program paints on the element at run time.
//   handle <angle> <r0> <r> <knob radius> <arm edge> <arm fill> <knob edge> <knob fill>
//   knob <sprite file> <position 0–1 on the track>
//   sprite (the element's own sprite, which the program draws at every start)
//   clock <figures' colour> (hh : mm : ss, as the desks' clocks write them)
//   readout <figures' colour> <figures> (centred in the box, as the TAF's screen writes them)
//   glyphs <file> <offset> [<file> <offset> …] (laid on the display strip from its corner)
void leggi_disegno(voce_tabella& v, const std::string& campo, const std::string& dove) {
  std::istringstream d(campo);
  std::string parola;
  d >> parola;
  if (parola == "handle") {
    std::string c[4];
    if (!(d >> v.angolo >> v.r0 >> v.r >> v.r_pomo >> c[0] >> c[1] >> c[2] >> c[3]))
      errore(dove + "handle <angle> <r0> <r> <knob radius> <arm edge> <arm fill> <knob edge> <knob fill>");
    v.disegno = voce_tabella::forma::maniglia;
    v.leva_bordo = colore(c[0], dove);
    v.leva_interno = colore(c[1], dove);
    v.pomo_bordo = colore(c[2], dove);
    v.pomo_interno = colore(c[3], dove);
  } else if (parola == "knob") {
    if (!(d >> v.sprite_pomo >> v.posizione_pomo) || v.sprite.empty())
      errore(dove + "knob <sprite> <position>, on an element drawn as its track's sprite");
    v.disegno = voce_tabella::forma::pomo;
  } else if (parola == "sprite") {
    if (v.sprite.empty()) errore(dove + "sprite, on an element drawn as a sprite");
    v.disegno = voce_tabella::forma::figura;
  } else if (parola == "clock" || parola == "readout") {
    std::string c;
    if (!(d >> c) || v.w <= 0) errore(dove + parola + " <colour>, on an element drawn as a box");
    v.colore_cifre = colore(c, dove);
    v.disegno = parola == "clock" ? voce_tabella::forma::orologio : voce_tabella::forma::lettura;
    if (parola == "readout" && !(d >> v.testo)) errore(dove + "readout <colour> <figures>");
  } else if (parola == "glyphs") {
    std::string file;
    int dx;
    while (d >> file >> dx) v.glifi.emplace_back(file, dx);
    if (v.glifi.empty() || v.w <= 0) errore(dove + "glyphs <file> <offset> …, on an element drawn as a box");
    v.disegno = voce_tabella::forma::glifi;
  } else if (!parola.empty()) {
    errore(dove + "what is painted at run time is handle, knob, sprite, clock, readout or glyphs");
  }
}

// A line of a table: "name" | picture | on the desk | what it shows or does | commands.
//   picture: sprite <file> | box <dx> <dy> <w> <h> | pivot <dx> <dy> <w> <h> (a box whose leader
//   ends at the layout position, a handle's pivot) | none, with "panel" before it for the
//   further-controls panel's elements; then, optionally, | what the program paints there at run
//   time (leggi_disegno). Headings: title, desk, panel, layout, keys, bmp (the installed files),
//   base <table> (start from another desk's lines), rename <from> <to>, group <name> (the panel
//   of the desk the lines below stand on).
tabella leggi_tabella(const std::string& cartella, const std::string& nome_file) {
  tabella t;
  t.file = "data/mappe/" + nome_file;
  std::istringstream righe(leggi_file(cartella + "/" + nome_file));
  int n = 0;
  std::string gruppo;
  for (std::string riga; std::getline(righe, riga);) {
    ++n;
    riga = spazi_via(riga);
    if (riga.empty() || riga[0] == '#') continue;
    const std::string dove = t.file + ":" + std::to_string(n) + ": ";
    if (riga[0] != '"') {
      const size_t sp = riga.find(' ');
      const std::string chiave = riga.substr(0, sp), valore = sp == std::string::npos ? "" : spazi_via(riga.substr(sp));
      if (chiave == "base") {
        // The lines of another desk's table, each of which a later line of this one replaces.
        t.voci = leggi_tabella(cartella, valore).voci;
      } else if (chiave == "rename") {
        // The base's sprites under this desk's names: "rename 646_ 645_".
        const std::vector<std::string> da_a = dividi(valore, " ");
        if (da_a.size() != 2) errore(dove + "rename <prefix of the base's files> <this desk's prefix>");
        for (voce_tabella& v : t.voci)
          if (v.sprite.rfind(da_a[0], 0) == 0) v.sprite = da_a[1] + v.sprite.substr(da_a[0].size());
      } else if (chiave == "title") t.titolo = valore;
      else if (chiave == "desk") t.banco = valore;
      else if (chiave == "panel") t.pannello = valore;
      else if (chiave == "layout") t.layout = valore;
      else if (chiave == "keys") t.tasti = valore;
      else if (chiave == "bmp") t.cartella_bmp = valore;
      else if (chiave == "group") gruppo = valore;
      else errore(dove + "unknown heading \"" + chiave + "\"");
      continue;
    }
    const size_t chiusa = riga.find('"', 1);
    if (chiusa == std::string::npos) errore(dove + "the element's name has no closing quote");
    voce_tabella v;
    v.nome = riga.substr(1, chiusa - 1);
    v.riga = n;
    v.gruppo = gruppo;
    std::vector<std::string> campi = dividi(riga.substr(chiusa + 1), "|");
    if ((campi.size() != 5 && campi.size() != 6) || !campi[0].empty())
      errore(dove + "a line is \"name\" | picture | on the desk | what it shows or does | commands [| painted]");
    std::istringstream figura(campi[1]);
    std::string parola;
    figura >> parola;
    if (parola == "panel") {
      v.dove = piano::pannello;
      figura >> parola;
    }
    if (parola == "sprite") {
      figura >> v.sprite;
      // A file name may hold spaces: the rest of the field.
      std::string resto;
      std::getline(figura, resto);
      v.sprite = spazi_via(v.sprite + resto);
    } else if (parola == "box" || parola == "pivot") {
      v.al_perno = parola == "pivot";
      if (!(figura >> v.dx >> v.dy >> v.w >> v.h) || v.w <= 0 || v.h <= 0) errore(dove + "box <dx> <dy> <w> <h>");
    } else if (parola == "none") {
      v.segnato = false;
    } else {
      errore(dove + "the picture is sprite <file>, box or pivot <dx> <dy> <w> <h>, or none");
    }
    v.scritta = campi[2];
    v.significato = campi[3];
    if (v.significato.empty()) errore(dove + "\"" + v.nome + "\" says nothing of what it shows or does");
    for (const std::string& c : dividi(campi[4], ","))
      if (!c.empty()) v.comandi.push_back(std::stoi(c));
    if (campi.size() == 6) leggi_disegno(v, campi[5], dove);
    auto stesso = std::find_if(t.voci.begin(), t.voci.end(), [&](const voce_tabella& w) { return w.nome == v.nome; });
    // A line that replaces a base's line keeps its panel unless it names one.
    if (stesso != t.voci.end() && v.gruppo.empty()) v.gruppo = stesso->gruppo;
    if (stesso != t.voci.end())
      *stesso = v;
    else
      t.voci.push_back(v);
  }
  return t;
}

// --- placing the callouts ------------------------------------------------------------------------

struct richiamo {
  const voce_tabella* voce = nullptr;
  voce_layout posizione;
  QRect rettangolo;  // the element, pixels of its picture (desk or panel)
  QPointF fine;      // where the leader ends: the rectangle's centre, canvas pixels
  QPointF disco;     // the disc's centre, canvas pixels
  int numero = 0;
  std::vector<std::string> tasti;
};

struct superficie {
  piano dove;
  QImage immagine;
  QPoint origine;  // its top-left corner on the canvas
  QRect sul_foglio() const { return QRect(origine, immagine.size() * scala); }
  QPointF foglio(QPointF p) const { return QPointF(origine) + p * scala; }
};

bool incrociano(QPointF a, QPointF b, QPointF c, QPointF d) {
  auto lato = [](QPointF p, QPointF q, QPointF r) {
    return (q.x() - p.x()) * (r.y() - p.y()) - (q.y() - p.y()) * (r.x() - p.x());
  };
  const double d1 = lato(c, d, a), d2 = lato(c, d, b), d3 = lato(a, b, c), d4 = lato(a, b, d);
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// How much of the segment a–b runs through the rectangle r (canvas pixels), shrunk a little.
double dentro(QPointF a, QPointF b, QRectF r) {
  r.adjust(2, 2, -2, -2);
  if (r.isEmpty()) return 0;
  int n = 0;
  for (int i = 0; i <= 32; ++i)
    if (r.contains(a + (b - a) * (i / 32.0))) ++n;
  return n / 33.0 * std::hypot(b.x() - a.x(), b.y() - a.y());
}

double distanza_segmento(QPointF p, QPointF a, QPointF b) {
  const QPointF ab = b - a;
  const double l2 = ab.x() * ab.x() + ab.y() * ab.y();
  double t = l2 > 0 ? ((p.x() - a.x()) * ab.x() + (p.y() - a.y()) * ab.y()) / l2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  const QPointF q = a + ab * t - p;
  return std::hypot(q.x(), q.y());
}

// A place on a picture where a disc may stand: one flat colour under the whole disc (the view's
// white opening, a bare stretch of the desk), touching no element.
bool piatto(const QImage& im, QRectF r) {
  if (r.left() < 0 || r.top() < 0 || r.right() >= im.width() || r.bottom() >= im.height()) return false;
  const QRgb c0 = im.pixel(int(r.left()), int(r.top()));
  for (double y = r.top(); y <= r.bottom(); y += 1)
    for (double x = r.left(); x <= r.right(); x += 1) {
      const QRgb c = im.pixel(int(x), int(y));
      if (std::abs(qRed(c) - qRed(c0)) + std::abs(qGreen(c) - qGreen(c0)) + std::abs(qBlue(c) - qBlue(c0)) > 12) return false;
    }
  return true;
}

// A leader from `disco` to `fine` runs over neither the other callout's disc nor its leader's
// end, nor does the disc stand on the other's leader.
bool sgombro(QPointF disco, QPointF fine, const richiamo& o) {
  return distanza_segmento(o.disco, disco, fine) >= raggio + 3 && distanza_segmento(o.fine, disco, fine) >= 6 &&
         distanza_segmento(disco, o.disco, o.fine) >= raggio + 3;
}

void colloca(std::vector<richiamo>& richiami, const std::vector<superficie>& superfici, QSize foglio,
             const std::vector<QRectF>& vietati) {
  std::vector<QRectF> elementi;
  for (const richiamo& r : richiami) {
    const superficie& s = *std::find_if(superfici.begin(), superfici.end(), [&](const superficie& t) { return t.dove == r.voce->dove; });
    elementi.push_back(QRectF(s.foglio(r.rettangolo.topLeft()), QSizeF(r.rettangolo.size()) * scala));
  }
  // The free places: the sheet outside the pictures, and their flat stretches.
  std::vector<QPointF> posti;
  for (double y = raggio + 3; y <= foglio.height() - raggio - 3; y += passo)
    for (double x = raggio + 3; x <= foglio.width() - raggio - 3; x += passo) {
      const QRectF disco(x - raggio - 3, y - raggio - 3, 2 * raggio + 6, 2 * raggio + 6);
      bool libero = std::none_of(vietati.begin(), vietati.end(), [&](const QRectF& v) { return v.intersects(disco); }) &&
                    std::none_of(elementi.begin(), elementi.end(), [&](const QRectF& e) { return e.intersects(disco); });
      for (const superficie& s : superfici) {
        if (!libero) break;
        if (!QRectF(s.sul_foglio()).adjusted(-2, -2, 2, 2).intersects(disco)) continue;
        const QRectF sotto((disco.topLeft() - QPointF(s.origine)) / scala, disco.size() / scala);
        libero = piatto(s.immagine, sotto);
      }
      if (libero) posti.emplace_back(x, y);
    }

  // The elements farthest from any free place first: the ones near the margins have choices left.
  auto piu_vicino = [&](QPointF p) {
    double d = 1e9;
    for (QPointF q : posti) d = std::min(d, std::hypot(q.x() - p.x(), q.y() - p.y()));
    return d;
  };
  std::vector<size_t> ordine(richiami.size());
  for (size_t i = 0; i < ordine.size(); ++i) ordine[i] = i;
  std::vector<double> lontananza(richiami.size());
  for (size_t i = 0; i < richiami.size(); ++i) lontananza[i] = piu_vicino(richiami[i].fine);
  std::stable_sort(ordine.begin(), ordine.end(), [&](size_t a, size_t b) { return lontananza[a] > lontananza[b]; });

  // How much a leader from `d` to element i's end runs over the other elements.
  auto sopra_elementi = [&](size_t i, QPointF d) {
    double c = 0;
    for (size_t j = 0; j < elementi.size(); ++j)
      if (j != i) c += 2 * dentro(d, richiami[i].fine, elementi[j]);
    return c;
  };
  std::vector<bool> preso(posti.size(), false);
  std::vector<size_t> collocati;
  for (size_t i : ordine) {
    richiamo& r = richiami[i];
    double migliore = 1e18;
    size_t scelto = posti.size();
    for (size_t k = 0; k < posti.size(); ++k) {
      if (preso[k]) continue;
      const QPointF d = posti[k];
      const double lunghezza = std::hypot(d.x() - r.fine.x(), d.y() - r.fine.y());
      if (lunghezza > migliore) continue;
      double costo = lunghezza;
      bool ammesso = true;
      for (size_t j : collocati) {
        const richiamo& o = richiami[j];
        if (!sgombro(d, r.fine, o)) {
          ammesso = false;
          break;
        }
        if (incrociano(d, r.fine, o.disco, o.fine)) costo += 350;
      }
      if (!ammesso) continue;
      costo += sopra_elementi(i, d);
      if (costo < migliore) {
        migliore = costo;
        scelto = k;
      }
    }
    if (scelto == posti.size()) errore("no room left for the callout of \"" + r.voce->nome + "\"");
    r.disco = posti[scelto];
    for (size_t k = 0; k < posti.size(); ++k)
      if (std::hypot(posti[k].x() - r.disco.x(), posti[k].y() - r.disco.y()) < 2 * raggio + 4) preso[k] = true;
    collocati.push_back(i);
  }

  // Placed one by one, the callouts placed first keep leaders that later ones must cross (on the
  // ALe 642's crowded desk 22 crossings, 17 on the E.646's). Two crossing leaders untangle when
  // their discs change places, and a disc may move to a free place no other disc stands near:
  // make any such move that lowers the crossings (and the leaders' length and run over the
  // elements), while every leader still clears the other discs and ends, until none helps
  // (one crossing is left on each of those two desks).
  auto costo_di = [&](size_t i) {
    const richiamo& r = richiami[i];
    return std::hypot(r.disco.x() - r.fine.x(), r.disco.y() - r.fine.y()) + sopra_elementi(i, r.disco);
  };
  auto incroci_di = [&](size_t i) {
    int n = 0;
    for (size_t j = 0; j < richiami.size(); ++j)
      if (j != i && incrociano(richiami[i].disco, richiami[i].fine, richiami[j].disco, richiami[j].fine)) ++n;
    return n;
  };
  auto libero_di = [&](size_t i) {
    const richiamo& r = richiami[i];
    for (size_t j = 0; j < richiami.size(); ++j)
      if (j != i && !sgombro(r.disco, r.fine, richiami[j])) return false;
    return true;
  };
  for (int giro = 0; giro < 50; ++giro) {
    bool migliorato = false;
    // A disc may also move to a free place that no other disc stands near.
    for (size_t i = 0; i < richiami.size(); ++i) {
      const QPointF qui = richiami[i].disco;
      double migliore_qui = 350.0 * incroci_di(i) + costo_di(i);
      for (const QPointF& d : posti) {
        bool vicino = false;
        for (size_t j = 0; j < richiami.size() && !vicino; ++j)
          vicino = j != i && std::hypot(richiami[j].disco.x() - d.x(), richiami[j].disco.y() - d.y()) < 2 * raggio + 4;
        if (vicino) continue;
        // The leader's length alone already costing more: no better (the cheap test first).
        const double lunghezza = std::hypot(d.x() - richiami[i].fine.x(), d.y() - richiami[i].fine.y());
        if (lunghezza >= migliore_qui - 1) continue;
        const QPointF prima = richiami[i].disco;
        richiami[i].disco = d;
        const double c = 350.0 * incroci_di(i) + costo_di(i);
        if (c < migliore_qui - 1 && libero_di(i)) {
          migliore_qui = c;
        } else {
          richiami[i].disco = prima;
        }
      }
      if (richiami[i].disco != qui) migliorato = true;
    }
    for (size_t i = 0; i < richiami.size(); ++i)
      for (size_t j = i + 1; j < richiami.size(); ++j) {
        const double prima = 350.0 * (incroci_di(i) + incroci_di(j)) + costo_di(i) + costo_di(j);
        std::swap(richiami[i].disco, richiami[j].disco);
        const double dopo = 350.0 * (incroci_di(i) + incroci_di(j)) + costo_di(i) + costo_di(j);
        if (dopo < prima - 1 && libero_di(i) && libero_di(j)) {
          migliorato = true;
        } else {
          std::swap(richiami[i].disco, richiami[j].disco);
        }
      }
    if (!migliorato) break;
  }
}

// Numbers run panel by panel, the desk's panels first in the order the table gives them, then
// the further-controls panel's; within a panel in reading order (rows of 40 desk pixels, top
// to bottom, each left to right), by where the leader ends.
void numera(std::vector<richiamo>& richiami, const std::vector<voce_tabella>& voci) {
  std::vector<std::string> gruppi;
  for (int d : {int(piano::banco), int(piano::pannello)})
    for (const voce_tabella& v : voci)
      if (v.segnato && int(v.dove) == d && std::find(gruppi.begin(), gruppi.end(), v.gruppo) == gruppi.end())
        gruppi.push_back(v.gruppo);
  std::vector<richiamo*> ordinati;
  for (richiamo& r : richiami) ordinati.push_back(&r);
  auto chiave = [&](const richiamo* r) {
    const auto g = std::find(gruppi.begin(), gruppi.end(), r->voce->gruppo) - gruppi.begin();
    const QPointF c = QRectF(r->rettangolo).center();
    return std::tuple{int(r->voce->dove), g, int(std::floor(c.y() / 40)), c.x()};
  };
  std::stable_sort(ordinati.begin(), ordinati.end(), [&](const richiamo* a, const richiamo* b) { return chiave(a) < chiave(b); });
  for (size_t i = 0; i < ordinati.size(); ++i) ordinati[i]->numero = int(i) + 1;
}

QImage carica(const std::string& percorso);

// --- what the program paints at run time ------------------------------------------------------

QPointF polare(QPointF c, double r, double a) { return c + QPointF(r * std::cos(a), r * std::sin(a)); }

void poligono(QPainter& p, const std::vector<QPointF>& punti, const QColor& bordo, const QColor& interno) {
  p.setPen(QPen(bordo, 1));
  p.setBrush(interno);
  p.drawPolygon(punti.data(), int(punti.size()));
}

// Where a lever's knob stands on its track: at the track's left edge, (1 − position) of the
// travel (the track's height less the knob's) below the track's top.
QRect rettangolo_pomo(const voce_tabella& v, const voce_layout& l, const std::string& cartella_bmp) {
  const QImage pomo = carica(cartella_bmp + "/" + v.sprite_pomo), traccia = carica(cartella_bmp + "/" + v.sprite);
  const int corsa = std::max(1, traccia.height() - pomo.height());
  return QRect(l.x, int(std::lround((1 - v.posizione_pomo) * corsa + l.y)), pomo.width(), pomo.height());
}

// The element as the desk shows it at a ready start, painted into its picture (desk pixels).
void dipingi(QImage& immagine, const voce_tabella& v, const voce_layout& l, const std::string& cartella_bmp) {
  QPainter p(&immagine);
  const QPointF c(l.x, l.y);
  if (v.disegno == voce_tabella::forma::maniglia) {
    const double a = v.angolo;
    poligono(p, {polare(c, v.r0, a + 0.25), polare(c, v.r0, a - 0.25), polare(c, v.r, a - 0.03), polare(c, v.r, a + 0.03)},
             v.leva_bordo, v.leva_interno);
    if (v.r_pomo > 0) {
      std::vector<QPointF> pomo;
      for (int k = 0; k < 12; ++k) pomo.push_back(polare(polare(c, v.r, a), v.r_pomo, k * 0.5236));
      poligono(p, pomo, v.pomo_bordo, v.pomo_interno);
    }
  } else if (v.disegno == voce_tabella::forma::pomo) {
    // The knob laid through its mask: its near-white pixels let the track show.
    QImage pomo = carica(cartella_bmp + "/" + v.sprite_pomo).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < pomo.height(); ++y)
      for (int x = 0; x < pomo.width(); ++x) {
        const QRgb k = pomo.pixel(x, y);
        if (qRed(k) >= 248 && qGreen(k) >= 248 && qBlue(k) >= 248) pomo.setPixel(x, y, qRgba(0, 0, 0, 0));
      }
    p.drawImage(rettangolo_pomo(v, l, cartella_bmp).topLeft(), pomo);
  } else if (v.disegno == voce_tabella::forma::figura) {
    // Laid through its mask as the knobs are: its near-white pixels let the desk show.
    QImage figura = carica(cartella_bmp + "/" + v.sprite).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < figura.height(); ++y)
      for (int x = 0; x < figura.width(); ++x) {
        const QRgb k = figura.pixel(x, y);
        if (qRed(k) >= 248 && qGreen(k) >= 248 && qBlue(k) >= 248) figura.setPixel(x, y, qRgba(0, 0, 0, 0));
      }
    p.drawImage(QPoint(l.x, l.y), figura);
  } else if (v.disegno == voce_tabella::forma::orologio || v.disegno == voce_tabella::forma::lettura) {
    // Arial, bold 12 points for a clock and 8 for a read-out, at the program's 96 dots an inch.
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(v.disegno == voce_tabella::forma::orologio ? 16 : 11);
    f.setBold(v.disegno == voce_tabella::forma::orologio);
    p.setFont(f);
    p.setPen(v.colore_cifre);
    const int x = l.x + v.dx, y = l.y + v.dy;
    if (v.disegno == voce_tabella::forma::lettura) {
      p.drawText(QRect(x, y, v.w, 13), Qt::AlignCenter, QString::fromStdString(v.testo));
    } else {
      // A ready start's morning, in the places the clocks write hours, minutes and seconds.
      const std::tuple<const char*, int, int> pezzi[] = {{"08", 0, 20}, {":", 16, 36}, {"00", 35, 55}, {":", 52, 72}, {"00", 70, 90}};
      for (const auto& [t, da, a] : pezzi) p.drawText(QRect(x + da, y, a - da, 20), Qt::AlignCenter, QString::fromLatin1(t));
    }
  } else if (v.disegno == voce_tabella::forma::glifi) {
    for (const auto& [file, dx] : v.glifi) p.drawImage(QPoint(l.x + v.dx + dx, l.y + v.dy), carica(cartella_bmp + "/" + file));
  }
}

// --- drawing and writing -------------------------------------------------------------------------

const QColor giallo(255, 214, 32);

// Where the panel's caption stands, above it.
QRectF riquadro_titolo(const superficie& s) {
  return QRectF(s.origine.x(), s.origine.y() - 30, 560, 24);
}

void disegna(QImage& foglio, const std::vector<superficie>& superfici, const std::vector<richiamo>& richiami,
             const std::string& titolo_pannello) {
  foglio.fill(QColor(236, 236, 232));
  QPainter p(&foglio);
  for (const superficie& s : superfici) {
    p.drawImage(s.sul_foglio(), s.immagine);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(s.sul_foglio()).adjusted(-0.5, -0.5, 0.5, 0.5));
    if (s.dove == piano::pannello) {
      p.setFont(primitive_banco::carattere(15));
      p.setPen(QColor(40, 40, 40));
      p.drawText(riquadro_titolo(s), Qt::AlignLeft | Qt::AlignVCenter,
                 QString::fromStdString(titolo_pannello));
    }
  }
  p.setRenderHint(QPainter::Antialiasing, true);
  auto inizio = [](const richiamo& r) {
    const QPointF d = r.fine - r.disco;
    const double l = std::hypot(d.x(), d.y());
    return l > raggio ? r.disco + d * (raggio / l) : r.disco;
  };
  // The leaders first, with a light edge that shows them on the dark desk, then the discs.
  for (const richiamo& r : richiami) {
    p.setPen(QPen(QColor(255, 255, 255), 4.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(inizio(r), r.fine);
  }
  for (const richiamo& r : richiami) {
    p.setPen(QPen(QColor(0, 0, 0), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(inizio(r), r.fine);
  }
  for (const richiamo& r : richiami) {
    p.setPen(QPen(QColor(0, 0, 0), 1.5));
    p.setBrush(giallo);
    p.drawEllipse(r.fine, 3.5, 3.5);
    p.drawEllipse(r.disco, raggio, raggio);
    p.setPen(QColor(0, 0, 0));
    p.setFont(primitive_banco::carattere(r.numero >= 100 ? 11 : 14));
    p.drawText(QRectF(r.disco.x() - raggio, r.disco.y() - raggio, 2 * raggio, 2 * raggio), Qt::AlignCenter,
               QString::number(r.numero));
  }
}

std::string cella(const std::string& s) {
  std::string t;
  for (char c : s) t += c == '|' ? std::string("\\|") : std::string(1, c);
  return t;
}

std::string nome_gruppo(const voce_tabella& v) {
  if (!v.gruppo.empty()) return v.gruppo;
  return v.dove == piano::pannello ? "The further-controls panel (ALTRI COMANDI)" : "The desk";
}

std::string scrivi_md(const std::string& nome, const tabella& t, const std::vector<richiamo>& richiami) {
  std::ostringstream o;
  o << "<!-- Made by the build (strumento_mappe) from " << t.file << " and the installed desk: "
    << "edit the table, not this page. -->\n";
  o << "# The " << t.titolo << " desk\n\n";
  o << "![The " << t.titolo << " desk with a numbered callout on each element](" << nome << ".png)\n\n";
  // A table per panel, the numbers running on from one to the next.
  std::string gruppo = "\n";
  for (const richiamo& r : richiami) {
    const std::string g = nome_gruppo(*r.voce);
    if (g != gruppo) {
      gruppo = g;
      o << (r.numero == 1 ? "" : "\n") << "## " << g << "\n\n| No. | On the desk | What it shows or does | Key |\n| --- | --- | --- | --- |\n";
    }
    std::string tasti;
    for (const std::string& k : r.tasti) tasti += (tasti.empty() ? "" : " / ") + k;
    o << "| " << r.numero << " | " << (r.voce->scritta.empty() ? "—" : cella(r.voce->scritta)) << " | "
      << cella(r.voce->significato) << " | " << (tasti.empty() ? "—" : cella(tasti)) << " |\n";
  }
  std::string senza;
  for (const voce_tabella& v : t.voci)
    if (!v.segnato) senza += "- `" + v.nome + "`: " + v.significato + "\n";
  if (!senza.empty()) o << "\nEntries of the layout file `" << t.layout << "` without a callout:\n\n" << senza;
  return o.str();
}

std::string scrivi_richiami(const std::vector<superficie>& superfici, const std::vector<richiamo>& richiami, QSize foglio,
                            const tabella& t) {
  std::ostringstream o;
  o << "# number plane \"element\" layout-x layout-y | picture | rectangle x y w h | leader end x y | disc x y\n";
  o << "sheet " << foglio.width() << " " << foglio.height() << " scale " << scala << " layout \"" << t.layout << "\" bmp \""
    << t.cartella_bmp << "\" keys \"" << t.tasti << "\"\n";
  for (const superficie& s : superfici)
    o << (s.dove == piano::banco ? "desk " : "panel ") << s.origine.x() << " " << s.origine.y() << " " << s.immagine.width()
      << " " << s.immagine.height() << "\n";
  char riga[512];
  for (const richiamo& r : richiami) {
    char maniglia[64];
    std::snprintf(maniglia, sizeof maniglia, "handle %.4f %.1f", r.voce->angolo, r.voce->r);
    const std::string figura = r.voce->disegno == voce_tabella::forma::pomo       ? "knob " + r.voce->sprite_pomo
                               : r.voce->disegno == voce_tabella::forma::maniglia ? std::string(maniglia)
                               : r.voce->sprite.empty()
                                   ? (r.voce->al_perno ? "pivot " : "box ") + std::to_string(r.voce->dx) + " " +
                                         std::to_string(r.voce->dy)
                                   : "sprite " + r.voce->sprite;
    std::snprintf(riga, sizeof riga, "%d %s \"%s\" %d %d | %s | %d %d %d %d | %.1f %.1f | %.1f %.1f\n", r.numero,
                  r.voce->dove == piano::banco ? "desk" : "panel", r.voce->nome.c_str(), r.posizione.x, r.posizione.y,
                  figura.c_str(), r.rettangolo.x(), r.rettangolo.y(), r.rettangolo.width(), r.rettangolo.height(),
                  r.fine.x(), r.fine.y(), r.disco.x(), r.disco.y());
    o << riga;
  }
  return o.str();
}


QImage carica(const std::string& percorso) {
  QImage im(QString::fromStdString(percorso));
  if (im.isNull()) errore("cannot read the picture " + percorso);
  return im.convertToFormat(QImage::Format_RGB32);
}

void mappa(const std::string& programma, const std::string& sorgenti, const std::string& uscita, const std::string& nome) {
  const tabella t = leggi_tabella(sorgenti, nome + ".txt");
  for (const std::string* campo : {&t.titolo, &t.banco, &t.layout, &t.tasti, &t.cartella_bmp})
    if (campo->empty()) errore(t.file + ": the headings title, desk, layout, keys and bmp are all needed");
  const std::vector<voce_layout> layout = leggi_layout(programma + "/" + t.layout);
  const std::map<int, std::vector<std::string>> tasti = leggi_tasti(programma + "/" + t.tasti);

  // The table and the layout file name the same elements.
  std::string mancanti;
  for (const voce_layout& l : layout)
    if (std::none_of(t.voci.begin(), t.voci.end(), [&](const voce_tabella& v) { return v.nome == l.nome; }))
      mancanti += "\n  the layout file " + t.layout + " has \"" + l.nome + "\", which " + t.file + " does not describe";
  for (const voce_tabella& v : t.voci)
    if (std::none_of(layout.begin(), layout.end(), [&](const voce_layout& l) { return v.nome == l.nome; }))
      mancanti += "\n  " + t.file + ":" + std::to_string(v.riga) + " describes \"" + v.nome + "\", which the layout file " +
                  t.layout + " does not have";
  if (!mancanti.empty()) errore("the desk table and the layout file disagree:" + mancanti);

  std::vector<superficie> superfici;
  const QImage banco = carica(programma + "/" + t.banco);
  superfici.push_back({piano::banco, banco, QPoint(margine, margine)});
  const bool con_pannello = std::any_of(t.voci.begin(), t.voci.end(),
                                        [](const voce_tabella& v) { return v.segnato && v.dove == piano::pannello; });
  if (con_pannello) {
    if (t.pannello.empty()) errore(t.file + ": elements on the panel, and no panel heading");
    const QImage pannello = carica(programma + "/" + t.pannello);
    superfici.push_back({piano::pannello, pannello, QPoint(margine, margine + banco.height() * scala + margine + 36)});
  }
  int larghezza = 0, altezza = 0;
  for (const superficie& s : superfici) {
    larghezza = std::max(larghezza, s.sul_foglio().right() + 1 + margine);
    altezza = std::max(altezza, s.sul_foglio().bottom() + 1 + margine);
  }
  const QSize foglio(larghezza, altezza);

  std::vector<richiamo> richiami;
  for (const voce_layout& l : layout) {
    const voce_tabella& v = *std::find_if(t.voci.begin(), t.voci.end(), [&](const voce_tabella& w) { return w.nome == l.nome; });
    if (!v.segnato) continue;
    richiamo r;
    r.voce = &v;
    r.posizione = l;
    if (v.disegno == voce_tabella::forma::pomo) {
      // A lever's callout ends on its knob, where it stands at a ready start.
      r.rettangolo = rettangolo_pomo(v, l, programma + "/" + t.cartella_bmp);
    } else if (!v.sprite.empty()) {
      const QImage s = carica(programma + "/" + t.cartella_bmp + "/" + v.sprite);
      r.rettangolo = QRect(l.x, l.y, s.width(), s.height());
    } else {
      r.rettangolo = QRect(l.x + v.dx, l.y + v.dy, v.w, v.h);
    }
    const superficie& s = *std::find_if(superfici.begin(), superfici.end(), [&](const superficie& u) { return u.dove == v.dove; });
    if (!QRect(QPoint(0, 0), s.immagine.size()).contains(r.rettangolo))
      errore(t.file + ":" + std::to_string(v.riga) + ": \"" + v.nome + "\" lies outside its picture");
    r.fine = v.al_perno ? s.foglio(QPointF(l.x, l.y)) : s.foglio(QRectF(r.rettangolo).center());
    // A painted handle's callout ends on its knob, where the driver takes it.
    if (v.disegno == voce_tabella::forma::maniglia) r.fine = s.foglio(polare(QPointF(l.x, l.y), v.r, v.angolo));
    for (int c : v.comandi) {
      auto k = tasti.find(c);
      if (k == tasti.end())
        errore(t.file + ":" + std::to_string(v.riga) + ": command (" + std::to_string(c) + ") is not in " + t.tasti);
      std::string nomi;
      for (const std::string& n : k->second) nomi += (nomi.empty() ? "" : " or ") + n;
      r.tasti.push_back(nomi);
    }
    richiami.push_back(r);
  }
  for (const voce_layout& l : layout) {
    const voce_tabella& v = *std::find_if(t.voci.begin(), t.voci.end(), [&](const voce_tabella& w) { return w.nome == l.nome; });
    if (v.disegno == voce_tabella::forma::niente) continue;
    superficie& s = *std::find_if(superfici.begin(), superfici.end(), [&](const superficie& u) { return u.dove == v.dove; });
    dipingi(s.immagine, v, l, programma + "/" + t.cartella_bmp);
  }
  std::vector<QRectF> vietati;
  for (const superficie& s : superfici)
    if (s.dove == piano::pannello) vietati.push_back(riquadro_titolo(s));
  colloca(richiami, superfici, foglio, vietati);
  numera(richiami, t.voci);
  std::sort(richiami.begin(), richiami.end(), [](const richiamo& a, const richiamo& b) { return a.numero < b.numero; });

  QImage im(foglio, QImage::Format_RGB32);
  disegna(im, superfici, richiami, "The further-controls panel (ALTRI COMANDI)");
  // The same sheet without the callouts, for the tests: what each callout points at.
  QImage spoglia(foglio, QImage::Format_RGB32);
  disegna(spoglia, superfici, {}, "The further-controls panel (ALTRI COMANDI)");
  QDir().mkpath(QString::fromStdString(uscita));
  const std::string base = uscita + "/" + nome;
  if (!scrittura::scrivi_immagine(im, base + ".png", "PNG") ||
      !scrittura::scrivi_immagine(spoglia, base + "_senza_richiami.png", "PNG") || !scrittura::scrivi_testo(base + ".md", scrivi_md(nome, t, richiami)) ||
      !scrittura::scrivi_testo(base + ".txt", scrivi_richiami(superfici, richiami, foglio, t)))
    errore("cannot write " + base + ".png, _senza_richiami.png, .md or .txt");
}

}  // namespace

}  // namespace mappe

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "uso: %s <cartella del programma> <data/mappe> <cartella delle mappe>\n", argv[0]);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  for (const char* nome : {"e444r", "e646", "e645", "taf", "ale642"}) mappe::mappa(argv[1], argv[2], argv[3], nome);
  return 0;
}
