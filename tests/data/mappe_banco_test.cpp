// The desk maps of the manual (doc/mappe/), made by the build's strumento_mappe: every callout
// ends on its element, at the position the installed cab layout file gives it and inside the
// element's picture; the manual's copies are those the build made; every key in the tables is
// bound in the installed key file.
#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QImage>
#include <QRect>
#include <QString>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/testo_file.h"

namespace vardomix::prova_mappe_banco {
namespace {

const std::string programma = VARDOMIX_PROGRAMMA_BUILD;
const std::string mappe_build = VARDOMIX_MAPPE_BUILD;
const std::string mappe_doc = std::string(VARDOMIX_SORGENTI) + "/doc/mappe";
constexpr const char* rinfresca = "refresh the manual's copies with: cmake --build <build folder> --target aggiorna_mappe";

std::string leggi(const std::string& percorso) { return prova::leggi_file(percorso); }
using prova::da_1252;

std::string tra_virgolette(const std::string& s, size_t& da) {
  const size_t a = s.find('"', da), b = s.find('"', a + 1);
  da = b + 1;
  return s.substr(a + 1, b - a - 1);
}

// The installed layout file, read here on its own: one record a line, the name quoted or bare.
std::map<std::string, std::pair<int, int>> layout(const std::string& percorso) {
  std::map<std::string, std::pair<int, int>> l;
  std::istringstream righe(da_1252(leggi(percorso)));
  for (std::string riga; std::getline(righe, riga);) {
    const size_t v2 = riga.rfind(','), v1 = riga.rfind(',', v2 - 1);
    if (v2 == std::string::npos || v1 == std::string::npos) continue;
    std::string nome = riga.substr(0, v1);
    nome.erase(0, nome.find_first_not_of(" \""));
    nome.erase(nome.find_last_not_of(" \"") + 1);
    l[nome] = {std::stoi(riga.substr(v1 + 1)), std::stoi(riga.substr(v2 + 1))};
  }
  return l;
}

struct richiamo {
  int numero = 0;
  std::string piano, nome, figura, file;
  int x = 0, y = 0, rx = 0, ry = 0, rw = 0, rh = 0;
  double fx = 0, fy = 0, dx = 0, dy = 0;
  double angolo = 0, raggio = 0;  // a painted handle: its knob at this angle and reach from the pivot
};

struct mappa {
  int scala = 0;
  std::string layout, bmp, tasti;
  std::map<std::string, std::pair<int, int>> origine;  // desk, panel
  std::vector<richiamo> richiami;
};

mappa leggi_mappa(const std::string& nome) {
  mappa m;
  std::istringstream righe(leggi(mappe_build + "/" + nome + ".txt"));
  for (std::string riga; std::getline(righe, riga);) {
    std::istringstream r(riga);
    std::string primo;
    r >> primo;
    if (primo == "#" || primo.empty()) continue;
    if (primo == "sheet") {
      std::string parola;
      int w, h;
      r >> w >> h >> parola >> m.scala;
      size_t da = 0;
      m.layout = tra_virgolette(riga, da);
      m.bmp = tra_virgolette(riga, da);
      m.tasti = tra_virgolette(riga, da);
    } else if (primo == "desk" || primo == "panel") {
      int x, y;
      r >> x >> y;
      m.origine[primo] = {x, y};
    } else {
      richiamo c;
      c.numero = std::stoi(primo);
      r >> c.piano;
      size_t da = 0;
      c.nome = tra_virgolette(riga, da);
      std::istringstream resto(riga.substr(da));
      std::string sep;
      resto >> c.x >> c.y >> sep >> c.figura;
      if (c.figura == "sprite" || c.figura == "knob") {
        std::string parola;
        while (resto >> parola && parola != "|") c.file += (c.file.empty() ? "" : " ") + parola;
      } else {
        // The figure's own numbers: a box's or pivot's offset, a handle's angle and reach.
        std::string parola;
        std::vector<double> numeri;
        while (resto >> parola && parola != "|") numeri.push_back(std::stod(parola));
        if (numeri.size() == 2) c.angolo = numeri[0], c.raggio = numeri[1];
      }
      resto >> c.rx >> c.ry >> c.rw >> c.rh >> sep >> c.fx >> c.fy >> sep >> c.dx >> c.dy;
      m.richiami.push_back(c);
    }
  }
  return m;
}

class MappeBanco : public ::testing::TestWithParam<const char*> {};

// Each callout's leader ends on its element: at its layout position (the same as the installed
// layout file's), inside the rectangle of its picture (the installed sprite at that position,
// or the painted area round it), and the map shows the leader's end and the disc there.
TEST_P(MappeBanco, OgniRichiamoSulSuoElemento) {
  const std::string nome = GetParam();
  const mappa m = leggi_mappa(nome);
  ASSERT_EQ(m.scala, 2) << nome;
  ASSERT_FALSE(m.richiami.empty()) << nome;
  const auto posizioni = layout(programma + "/" + m.layout);
  const QImage png(QString::fromStdString(mappe_build + "/" + nome + ".png"));
  ASSERT_FALSE(png.isNull()) << nome;
  std::set<int> numeri;
  for (const richiamo& c : m.richiami) {
    SCOPED_TRACE(nome + " " + std::to_string(c.numero) + " \"" + c.nome + "\"");
    EXPECT_TRUE(numeri.insert(c.numero).second);
    auto p = posizioni.find(c.nome);
    ASSERT_NE(p, posizioni.end()) << "not in " << m.layout;
    EXPECT_EQ(c.x, p->second.first);
    EXPECT_EQ(c.y, p->second.second);
    if (c.figura == "sprite") {
      const QImage s(QString::fromStdString(programma + "/" + m.bmp + "/" + c.file));
      ASSERT_FALSE(s.isNull()) << c.file;
      EXPECT_EQ(c.rx, c.x);
      EXPECT_EQ(c.ry, c.y);
      EXPECT_EQ(c.rw, s.width());
      EXPECT_EQ(c.rh, s.height());
    } else if (c.figura == "knob") {
      // A lever's knob, drawn on its track (the element's sprite, its corner at the position) where
      // it stands at a ready start.
      const QImage s(QString::fromStdString(programma + "/" + m.bmp + "/" + c.file));
      ASSERT_FALSE(s.isNull()) << c.file;
      EXPECT_EQ(c.rx, c.x);
      EXPECT_GE(c.ry, c.y);
      EXPECT_EQ(c.rw, s.width());
      EXPECT_EQ(c.rh, s.height());
    } else {
      // A painted element's area holds its position (a dial's centre, a handle's pivot, a read-out's corner).
      EXPECT_TRUE(c.x >= c.rx - 1 && c.x <= c.rx + c.rw && c.y >= c.ry - 1 && c.y <= c.ry + c.rh);
    }
    const auto o = m.origine.at(c.piano);
    const double ex = (c.fx - o.first) / m.scala, ey = (c.fy - o.second) / m.scala;
    EXPECT_TRUE(ex >= c.rx && ex <= c.rx + c.rw && ey >= c.ry && ey <= c.ry + c.rh) << "the leader ends at " << ex << "," << ey;
    if (c.figura == "pivot") {
      EXPECT_DOUBLE_EQ(ex, c.x);
      EXPECT_DOUBLE_EQ(ey, c.y);
    } else if (c.figura == "handle") {
      // A handle the program paints: the leader ends on its knob.
      EXPECT_NEAR(ex, c.x + c.raggio * std::cos(c.angolo), 0.1);
      EXPECT_NEAR(ey, c.y + c.raggio * std::sin(c.angolo), 0.1);
    } else {
      EXPECT_DOUBLE_EQ(ex, c.rx + c.rw / 2.0);
      EXPECT_DOUBLE_EQ(ey, c.ry + c.rh / 2.0);
    }
    // The yellow dot at the leader's end and the yellow disc, in the picture.
    for (const auto& [x, y] : {std::pair{c.fx, c.fy}, std::pair{c.dx - 10, c.dy}}) {
      const QColor k = png.pixelColor(int(std::lround(x)), int(std::lround(y)));
      EXPECT_TRUE(k.red() > 200 && k.green() > 170 && k.blue() < 110) << "no callout colour at " << x << "," << y;
    }
  }
  // Discs never overlap.
  for (size_t i = 0; i < m.richiami.size(); ++i)
    for (size_t j = i + 1; j < m.richiami.size(); ++j)
      EXPECT_GE(std::hypot(m.richiami[i].dx - m.richiami[j].dx, m.richiami[i].dy - m.richiami[j].dy), 25.0)
          << nome << ": discs " << m.richiami[i].numero << " and " << m.richiami[j].numero;
  // Every element of the layout file has a callout or is named among those without one.
  const std::string md = leggi(mappe_build + "/" + nome + ".md");
  for (const auto& voce : posizioni) {
    const std::string& elemento = voce.first;
    const bool segnato = std::any_of(m.richiami.begin(), m.richiami.end(), [&](const richiamo& c) { return c.nome == elemento; });
    EXPECT_TRUE(segnato || md.find("- `" + elemento + "`: ") != std::string::npos) << nome << ": \"" << elemento << "\"";
  }
}

// Every callout points at something the driver sees: on the map without its callouts, the
// element's picture is no bare stretch of one colour (a lamp, a switch, a dial), and where a
// leader ends on a handle's knob or a pivot the program paints at run time, that is drawn there.
TEST_P(MappeBanco, OgniRichiamoIndicaQualcosa) {
  const std::string nome = GetParam();
  const mappa m = leggi_mappa(nome);
  const QImage spoglia(QString::fromStdString(mappe_build + "/" + nome + "_senza_richiami.png"));
  ASSERT_FALSE(spoglia.isNull()) << nome;
  for (const richiamo& c : m.richiami) {
    const auto o = m.origine.at(c.piano);
    // A handle's knob or a pivot: 20 px of the sheet (10 of the desk) round the leader's end, which
    // reach past the knob's rim; any other element: its picture and 3 px of the desk round it (a
    // dark lamp's frame against the desk).
    QRect zona = c.figura == "handle" || c.figura == "pivot"
                     ? QRect(int(c.fx) - 20, int(c.fy) - 20, 41, 41)
                     : QRect(o.first + (c.rx - 3) * m.scala, o.second + (c.ry - 3) * m.scala, (c.rw + 6) * m.scala,
                             (c.rh + 6) * m.scala);
    zona = zona.intersected(spoglia.rect());
    int minimo[3] = {255, 255, 255}, massimo[3] = {0, 0, 0};
    for (int y = zona.top(); y <= zona.bottom(); ++y)
      for (int x = zona.left(); x <= zona.right(); ++x) {
        const QColor k = spoglia.pixelColor(x, y);
        const int v[3] = {k.red(), k.green(), k.blue()};
        for (int i = 0; i < 3; ++i) minimo[i] = std::min(minimo[i], v[i]), massimo[i] = std::max(massimo[i], v[i]);
      }
    int contrasto = 0;
    for (int i = 0; i < 3; ++i) contrasto = std::max(contrasto, massimo[i] - minimo[i]);
    EXPECT_GT(contrasto, 24) << nome << " " << c.numero << " \"" << c.nome << "\" (" << c.figura
                             << ") points at a bare stretch of desk round " << c.fx << "," << c.fy;
  }
}

// The manual's copies are the build's: the table as text, the picture pixel by pixel.
TEST_P(MappeBanco, IlManualeHaLeMappeDellaCompilazione) {
  const std::string nome = GetParam();
  EXPECT_EQ(leggi(mappe_doc + "/" + nome + ".md"), leggi(mappe_build + "/" + nome + ".md"))
      << "doc/mappe/" << nome << ".md differs from the build's " << mappe_build << "/" << nome << ".md: " << rinfresca;
  const QImage doc(QString::fromStdString(mappe_doc + "/" + nome + ".png"));
  const QImage build(QString::fromStdString(mappe_build + "/" + nome + ".png"));
  ASSERT_FALSE(build.isNull());
  EXPECT_TRUE(!doc.isNull() && doc.convertToFormat(QImage::Format_RGB32) == build.convertToFormat(QImage::Format_RGB32))
      << "doc/mappe/" << nome << ".png differs from the build's " << mappe_build << "/" << nome << ".png: " << rinfresca;
}

// A key name of the tables back to its shift state and key code.
std::pair<int, int> codice(std::string t) {
  int maiusc = 0;
  for (const auto& [prefisso, bit] : {std::pair{std::string("Ctrl+"), 2}, {std::string("Alt+"), 4}, {std::string("Shift+"), 1}})
    if (t.rfind(prefisso, 0) == 0) {
      maiusc |= bit;
      t = t.substr(prefisso.size());
    }
  static const std::map<std::string, int> nomi = {
      {"Backspace", 8}, {"Tab", 9}, {"Enter", 13}, {"Pause", 19}, {"Space", 32}, {"Page Up", 33}, {"Page Down", 34},
      {"End", 35}, {"Home", 36}, {"←", 37}, {"↑", 38}, {"→", 39}, {"↓", 40}, {"Insert", 45}, {"Delete", 46}};
  if (auto n = nomi.find(t); n != nomi.end()) return {maiusc, n->second};
  if (t.size() == 1) return {maiusc, t[0]};
  if (t.rfind("Keypad ", 0) == 0 && t.size() == 8 && std::isdigit(static_cast<unsigned char>(t[7]))) return {maiusc, 96 + t[7] - '0'};
  if (t[0] == 'F' && t.size() <= 3) return {maiusc, 111 + std::stoi(t.substr(1))};
  return {maiusc, -1};
}

std::vector<std::string> dividi(const std::string& s, const std::string& sep) {
  std::vector<std::string> parti;
  size_t da = 0;
  for (size_t i; (i = s.find(sep, da)) != std::string::npos; da = i + sep.size()) parti.push_back(s.substr(da, i - da));
  parti.push_back(s.substr(da));
  return parti;
}

// Every key the table names is bound in the installed key file.
TEST_P(MappeBanco, OgniTastoNelFileDeiTasti) {
  const std::string nome = GetParam();
  const mappa m = leggi_mappa(nome);
  std::set<std::pair<int, int>> legati;
  std::istringstream righe(leggi(programma + "/" + m.tasti));
  for (std::string riga; std::getline(righe, riga);) {
    if (riga.rfind("\"(", 0) != 0) continue;
    const std::vector<std::string> numeri = dividi(riga.substr(riga.rfind('"') + 1), ",");
    if (numeri.size() == 3) legati.insert({std::stoi(numeri[1]), std::stoi(numeri[2])});
  }
  ASSERT_FALSE(legati.empty()) << m.tasti;
  int tasti = 0;
  std::istringstream md(leggi(mappe_build + "/" + nome + ".md"));
  for (std::string riga; std::getline(md, riga);) {
    const std::vector<std::string> celle = dividi(riga, " | ");
    if (celle.size() != 4 || riga.rfind("| ", 0) != 0 || !std::isdigit(static_cast<unsigned char>(riga[2]))) continue;
    std::string tasto = celle[3];
    tasto = tasto.substr(0, tasto.size() - 2);  // " |"
    if (tasto == "—") continue;
    for (const std::string& comando : dividi(tasto, " / "))
      for (const std::string& t : dividi(comando, " or ")) {
        ++tasti;
        EXPECT_TRUE(legati.count(codice(t))) << nome << ": \"" << t << "\" (" << riga << ") is bound to nothing in " << m.tasti;
      }
  }
  EXPECT_GT(tasti, 10) << nome;
}

INSTANTIATE_TEST_SUITE_P(Banchi, MappeBanco, ::testing::Values("e444r", "e646", "e645", "taf", "ale642"));

}  // namespace
}  // namespace vardomix::prova_mappe_banco
